// Named copies of the print or screen selection in key files: the sheet
// "SPEICHERN / LADEN" stores the current selection under a name in the
// component's key file (component-specific) or in the desk-wide key file of the
// program (RUDA folder), or loads one; the selection text travels through the
// temporary file "_PSL.TMP" beside the component.

#include "diagrams/selection_archive.h"

#include <cmath>
#include <cstdio>

#include "base/component_files.h"
#include "diagrams/selection_files.h"
#include "diagrams/view_trees.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keyfile.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"

namespace {
// Storing and loading build the same path from this suffix, so the two must not run at once for
// one component.
constexpr const char* TEMP_SUFFIX = "_PSL.TMP";
// Sizes the name buffer and is also the limit passed to Edit_CopyAction_of_PS; both must stay the
// same value.
constexpr int ARCHIVE_NAME_SIZE = 261;
}  // namespace

// One state for the whole process, created at the first call. The reference stays valid, so
// changes made through it are seen by later callers.
PslArchiveState& Psl_Archive_State() {
    static PslArchiveState state;
    return state;
}

// The handle has to be closed before the assignment, which overwrites it with -1 and would leave
// the file open.
void Reset_Psl_Archive() {
    PslArchiveState& s = Psl_Archive_State();
    if (s.desk_handle >= 0) VURKeyFileClose(s.desk_handle);
    s = PslArchiveState{};
}

// The signature is the one qsort expects. A plain comparison with NaN is false both ways and would
// make NaN equal to every number, which gives no consistent order. Examples: 1.5 against 2 gives
// -1, NaN against 2 gives 1, NaN against NaN gives 0.
int Compare_Floats(const void* a, const void* b) {
    const float x = *static_cast<const float*>(a);
    const float y = *static_cast<const float*>(b);
    const bool nx = std::isnan(x), ny = std::isnan(y);
    if (nx || ny) return nx == ny ? 0 : nx ? 1 : -1;
    return x < y ? -1 : x > y ? 1 : 0;
}

// An unset or empty RUDA and a missing program name both give the empty path, which callers test
// before opening anything.
std::string Desk_Key_File_Path() {
    const char* ruda = VURGetEnv("RUDA");
    const char* program = CurOb_Programname();
    if (!ruda || !*ruda || !program) return {};
    return Join_Path(ruda, program);
}

// The handle is kept after the first success. A failed attempt leaves it negative, so the next
// call tries again.
int Open_Desk_Key_File() {
    PslArchiveState& s = Psl_Archive_State();
    if (s.desk_handle >= 0) return s.desk_handle;
    const std::string path = Desk_Key_File_Path();
    if (path.empty()) return s.desk_handle;
    s.desk_handle = VURKeyFileOpen(path.c_str());
    return s.desk_handle;
}

// The key file takes its entry from a file on disk, so the text is first written to the temporary
// file and committed, and only then archived by path. When writing or committing fails, the key
// file is not touched. VURKeyFileArchive reports success as 0, which is turned into 1 here.
int Psl_Archive_To_Key_File(int handle, int key, const char* name, const PslOutputList* list, int desk) {
    const auto temp = Component_Filename(TEMP_SUFFIX);
    if (!temp || !name || !list) return 0;
    // A new file replaces whatever has the name (a link is not followed).
    AtomicFileWriter f(*temp);
    if (!f.stream()) return 0;
    const int written = Psl_Write_Selection(f.stream(), list, desk);
    int result = 0;
    if (written && f.Commit()) result = VURKeyFileArchive(handle, key, name, temp->c_str()) == 0 ? 1 : 0;
    // Reached after success and after a failed write alike, so the temporary file is not left for
    // the next run.
    std::remove(temp->c_str());
    return result;
}

// The list is marked unread only once the entry has been extracted, so an unknown name leaves the
// current selection as it was.
int Psl_Extract_From_Key_File(int handle, int key, const char* name, PslOutputList* list, int desk) {
    const auto temp = Component_Filename(TEMP_SUFFIX);
    if (!temp || !name || !list) return 0;
    if (VURKeyFileExtract(handle, key, name, temp->c_str()) != 0) return 0;
    // The reader fills only values that are -1; without this step the old choices would stay and
    // the loaded ones would be ignored.
    Psl_Mark_Unread(list);
    int result = 0;
    if (std::FILE* f = std::fopen(temp->c_str(), "rb")) {
        result = Psl_Read_Selection(f, list, desk) ? 1 : 0;
        std::fclose(f);
    }
    std::remove(temp->c_str());
    // Also needed after a failed read: the list would otherwise keep -1 in the places the text did
    // not reach.
    Psl_Apply_Defaults(list);
    return result;
}

// The sheet works on local copies of the choice and writes them to the shared state when the copy
// action has been run. Cancelling keeps the remembered scope and updates only the position.
void Psl_Save_Load_Sheet(PslOutputList* list, int key) {
    PslArchiveState& s = Psl_Archive_State();
    if (!s.centre_set) {
        s.centre_x = NPIXEL_X / 2;
        s.centre_y = NPIXEL_Y / 2;
        s.centre_set = true;
    }
    int x1 = s.centre_x - 112, y1 = s.centre_y - 67, x2 = s.centre_x + 111, y2 = s.centre_y + 67;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The frame runs from centre - 112 to centre + 111, so the 1 makes up for the uneven halves.
    // With centre 400 the edges are 288 and 511, and (288 + 511 + 1) / 2 is 400 again; without it
    // the sheet would creep left by a pixel at each opening. The y offsets are equal and need no
    // correction.
    s.centre_x = (x1 + x2 + 1) / 2;
    s.centre_y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "SPEICHERN / LADEN", 5, 1);
    // Closing the sheet's window cancels.
    Set_Windows_Break_Button(3);
    Draw_Funny_Text_to_PS(x1 + 44, y1 + 82, "schreibtisch-global", 0x1000, 2);
    Draw_Funny_Text_to_PS(x1 + 44, y1 + 58, "bauteil-spezifisch", 0x1000, 2);
    Add_Single_Button_to_PS(x1 + 174, y1 + 106, 1, 1, nullptr, SYMBOLIC_COPY_RASTER, 0);
    Add_Help_to_PS(x1 + 92, y1 + 106, 1, 0, nullptr, "PSL:SPEICHERN");
    Add_Single_Button_to_PS(x1 + 14, y1 + 106, 1, 3, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    // The two flags are opposites throughout. The buttons receive their addresses, so both
    // variables must live as long as the sheet.
    int component = s.scope == 1 ? 1 : 0;
    int desk = component ? 0 : 1;
    const int desk_button =
        Add_Logical_Button_to_PS(x1 + 18, y1 + 71, 1, 4, &desk, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    const int component_button = Add_Logical_Button_to_PS(x1 + 18, y1 + 47, 1, 5, &component, 0, 0,
                                                          SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    msStCu(x1 + 191, y1 + 114);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    int scope = s.scope;
    for (;;) {
        const int event = Edit_Prop_Sheet();
        // The clicked flag has already changed and the other one is set to its opposite. Clicking
        // the desk button with scope 1 gives desk 1, component 0 and scope 2; clicking it again
        // switches back to the component.
        if (event == 4) {
            component = desk ? 0 : 1;
            scope = desk ? 2 : 1;
            Change_Activity_PS(desk_button, 1);
            Change_Activity_PS(component_button, 1);
        } else if (event == 5) {
            if (component) {
                scope = 1;
                desk = 0;
            } else {
                scope = 2;
                desk = 1;
            }
            Change_Activity_PS(desk_button, 1);
            Change_Activity_PS(component_button, 1);
        } else if (event == 3) {
            s.centre_x += dx;
            s.centre_y += dy;
            break;
        } else if (event == 1) {
            s.centre_x += dx;
            s.centre_y += dy;
            int handle = -1;
            // Declared outside the branches because title_text points into it and is still used by
            // the copy action below.
            std::string title;
            const char* title_text = nullptr;
            if (scope == 1) {
                if (const auto path = Component_Filename("DATA")) handle = VURKeyFileOpen(path->c_str());
                title_text = "Bauteil";
            } else {
                // The key file's path has its own buffer; the name buffer
                // only ever holds the entry's name.
                const std::string path = Desk_Key_File_Path();
                if (!path.empty()) {
                    handle = VURKeyFileOpen(path.c_str());
                    if (const char* program = CurOb_Programname()) title = program;
                    title_text = title.c_str();
                }
            }
            char name[ARCHIVE_NAME_SIZE] = {};
            // Action 1 stores and action 2 loads; another result leaves both list and key file
            // alone. The last argument of both calls is true for the desk-wide scope, where
            // component-specific entries are left out.
            const int action = Edit_CopyAction_of_PS(handle, key, name, title_text, ARCHIVE_NAME_SIZE);
            if (action == 1) {
                if (!Psl_Archive_To_Key_File(handle, key, name, list, scope == 2)) PrintMessage("Fehler beim Speichern !!!");
            } else if (action == 2) {
                if (!Psl_Extract_From_Key_File(handle, key, name, list, scope == 2)) PrintMessage("Fehler beim Laden !!!");
            }
            // This handle was opened just for the sheet and is separate from the one kept in
            // desk_handle, which stays open.
            if (handle >= 0) VURKeyFileClose(handle);
            // The scope is remembered even when storing or loading failed.
            s.scope = scope;
            break;
        }
    }
    Undefine_Prop_Sheet();
}
