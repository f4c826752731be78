// The named data-set store: labelled copies of one record of the caller in a
// per-program file of the user's folder (RUDA), several kinds in one file.

#include "shell/data_set_store.h"

#include <algorithm>
#include <cstring>

#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheet_texts.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "shell/tree_images.h"
#include "ui/view_area.h"

// Keeps an index of the data sets in memory and edits the file by writing it anew.
// Build_Data_Set_Index notes where each set starts; deleting and renaming mark entries of that
// shared index, and Rewrite_Data_Set_File turns the marks into a new file, with one new set
// appended on request. The offsets hold for the file as indexed, so the index has to be built
// again after a rewrite before the next one. Edit_Data_Sets puts a dialog over this: saving or
// confirming writes the pending marks, loading or cancelling drops them.
DataSetStore& Data_Set_Store() {
    static DataSetStore store;
    return store;
}

// Empty unless a caller sets it; Rewrite_Data_Set_File then takes the system time for the new
// set's time line.
std::function<std::time_t()>& Data_Set_Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

// An empty path means there is no store: without RUDA or a program name the index stays empty and
// a rewrite returns 0.
std::string Data_Set_Path() {
    const char* ruda = VURGetEnv("RUDA");
    const char* program = CurOb_Programstring();
    if (!ruda || !program || !*program) return {};
    return Join_Path(ruda, std::string(program) + ".PSC");
}

// Turns the seconds kept in the file into the German line shown under a label, in the local time
// zone of the machine that displays it.
std::string Data_Set_Display_Text(unsigned long saved) {
    static const char* const days[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    const std::time_t t = static_cast<std::time_t>(saved);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[96];
    // The tm fields count from other origins: tm_wday 0 is Sunday, hence the order of the table,
    // and tm_mon 0 with tm_year 124 prints as "1. 2024". Minutes get two digits, hours do not, as
    // in "9:05".
    std::snprintf(buffer, sizeof buffer, "gespeichert am %s, %d. %d. %d %d:%02d Uhr", days[local.tm_wday % 7],
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min);
    return buffer;
}

namespace {

// Both prefixes are six characters long, blank included; starts() and the substr(6) and + 6 in the
// index rely on that length. A prefix of another length needs all of them changed.
constexpr const char* KIND_PREFIX = "##### ";
constexpr const char* LABEL_PREFIX = "~~~~~ ";

bool starts(const std::string& line, const char* prefix) { return line.compare(0, 6, prefix) == 0; }

// One line of at most 499 characters without its line end; false at the end.
bool read_line(std::FILE* f, std::string& line) {
    auto l = Read_Line_Stripped(500, f);
    if (!l) return false;
    line = *l;
    return true;
}

// Cuts kinds and labels by bytes to the length that the dialog's text buffers hold.
std::string cut(std::string s) {
    if (s.size() > DATA_SET_NAME_MAX) s.resize(DATA_SET_NAME_MAX);
    return s;
}

// Three lines open every set: kind, label, time. Kind "K", label "A" and time 1700000000 give
// "##### K", "~~~~~ A" and "~~~~~ 1700000000". Build_Data_Set_Index and skip_header expect just
// this order and number of lines.
bool write_header(std::FILE* f, const std::string& kind, const std::string& label, unsigned long saved) {
    return std::fprintf(f, "%s%s\n%s%s\n%s%lu\n", KIND_PREFIX, kind.c_str(), LABEL_PREFIX, label.c_str(), LABEL_PREFIX,
                        saved) >= 0;
}

// Copies the bytes [from, to) of the old file (to < 0: to its end).
bool copy_range(std::FILE* in, std::FILE* out, long from, long to) {
    // The range must not run backwards, since a negative rest would count as "to the end"; the
    // index keeps its positions in ascending order, so neighbouring entries fit.
    if (std::fseek(in, from, SEEK_SET) != 0) return false;
    char buffer[4096];
    // -1 stands for an open end and is never counted down, so the loop then stops at the end of
    // the file. A closed range such as 100 to 5000 starts with 4900 and is read as 4096 and 804
    // bytes.
    long left = to < 0 ? -1 : to - from;
    while (left != 0) {
        const std::size_t want = left < 0 ? sizeof buffer : std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(left));
        const std::size_t n = std::fread(buffer, 1, want, in);
        // Nothing read is either the end of the file or a read error; the ferror at the return
        // tells them apart, and an end before the range is full counts as success.
        if (n == 0) break;
        if (std::fwrite(buffer, 1, n, out) != n) return false;
        if (left > 0) left -= static_cast<long>(n);
    }
    return !std::ferror(in);
}

// Skips the three header lines at the current position; the offset after them.
long skip_header(std::FILE* in) {
    std::string line;
    for (int k = 0; k < 3; ++k)
        if (!read_line(in, line)) break;
    return std::ftell(in);
}

}  // namespace

// Reads the whole file and enters the sets of every kind, since each set ends where the next one
// starts and a rewrite has to carry the other kinds along. The kind asked for must not be longer
// than DATA_SET_NAME_MAX, because the kinds from the file are cut to that before they are
// compared. Pending deletions and renames are dropped.
void Build_Data_Set_Index(const std::string& kind) {
    DataSetStore& s = Data_Set_Store();
    s.entries.clear();
    s.changed = false;
    const std::string path = Data_Set_Path();
    if (path.empty()) return;
    // Opened in binary so that the offsets from ftell are plain byte counts, which copy_range
    // subtracts from each other.
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return;
    std::string line;
    // Offset of the line about to be read; for a kind line it becomes the start of the set.
    long at = std::ftell(f.get());
    while (read_line(f.get(), line)) {
        // Lines of a set's record end up here and are passed over. A record must therefore not
        // contain a kind line followed by two label-prefixed lines of its own, or it would be
        // split into two sets.
        if (!starts(line, KIND_PREFIX)) {
            at = std::ftell(f.get());
            continue;
        }
        DataSetRecord r;
        r.position = at;
        r.kind = cut(line.substr(6));
        std::string label, time;
        const long after_kind = std::ftell(f.get());
        // A kind line counts when both lines after it carry the label prefix. Otherwise the
        // following line may itself be the kind line of a real set, so it is read again; the
        // rejected line stays part of the bytes of the set before it.
        if (read_line(f.get(), label) && starts(label, LABEL_PREFIX) && read_line(f.get(), time) &&
            starts(time, LABEL_PREFIX)) {
            r.label = cut(label.substr(6));
            // A time line without digits gives 0.
            r.saved = std::strtoul(time.c_str() + 6, nullptr, 10);
            r.display = Data_Set_Display_Text(r.saved);
            r.state = r.kind == kind ? DATA_SET_SAME_KIND : DATA_SET_OTHER_KIND;
            s.entries.push_back(r);
            at = std::ftell(f.get());
        } else {
            // Scanning goes on with the line after the kind line.
            std::fseek(f.get(), after_kind, SEEK_SET);
            at = after_kind;
        }
    }
}

// Builds the new file from the old one in index order, leaving out deleted sets and exchanging the
// headers of renamed ones, then appends a set when label is given. With a null label neither kind
// nor write is used. Returns 1 when the new file has taken the old one's place. The index must
// stem from the file as it is now.
int Rewrite_Data_Set_File(const std::string& kind, const std::string* label, const DataSetWriter& write) {
    DataSetStore& s = Data_Set_Store();
    const std::string path = Data_Set_Path();
    if (path.empty()) return 0;
    FilePtr in(std::fopen(path.c_str(), "rb"));
    AtomicFileWriter out(path);
    if (!out.stream()) return 0;
    std::FILE* o = out.stream();
    bool ok = true;
    // Without an old file there is nothing to carry over, and the new set becomes the first one.
    if (in) {
        // What stands before the first data set is kept too.
        const long first = s.entries.empty() ? -1 : s.entries.front().position;
        // With no set in the index the end is -1 and the whole old file is kept; a first set at
        // offset 0 has nothing before it.
        if (first != 0) ok = copy_range(in.get(), o, 0, first);
        for (std::size_t k = 0; ok && k < s.entries.size(); ++k) {
            const DataSetRecord& r = s.entries[k];
            // A set reaches up to the next entry, even when that entry is deleted. With sets at 0,
            // 120 and 300 and the second deleted, the bytes 0 to 120 and 300 to the end are
            // copied.
            const long next = k + 1 < s.entries.size() ? s.entries[k + 1].position : -1;
            if (r.state == DATA_SET_DELETED) continue;
            long from = r.position;
            if (r.state == DATA_SET_RENAMED) {
                // The new header may differ in length from the old one, so it is written afresh
                // and the copying starts behind the three old lines. The time of saving stays the
                // old one.
                ok = write_header(o, r.kind, r.label, r.saved);
                if (std::fseek(in.get(), r.position, SEEK_SET) != 0) ok = false;
                from = skip_header(in.get());
            }
            ok = ok && copy_range(in.get(), o, from, next);
        }
    }
    // The new set goes to the end, also when it replaces one of the same name. A writer that
    // reports failure gives up the whole rewrite, while an empty one leaves a set of header lines
    // alone. The closing line end makes the next header start on its own line, whatever the writer
    // ended with.
    if (ok && label) {
        const std::time_t now = Data_Set_Clock() ? Data_Set_Clock()() : std::time(nullptr);
        ok = write_header(o, kind, Trim_To_Buffer(*label), static_cast<unsigned long>(now)) && (!write || write(o)) &&
             std::fputc('\n', o) != EOF;
    }
    if (!ok) return 0;  // the old store stays as it was
    in.reset();
    if (!out.Commit()) return 0;
    // The marks are now in the file, but the entries still carry their old states and offsets.
    s.changed = false;
    return 1;
}

// Returns 1 when the set was written; 0 when the name is blank, the user declines to overwrite or
// the rewrite fails. The label is compared without its padding, since the dialog hands over a
// field filled up with blanks.
int Save_Data_Set(const std::string& kind, const std::string& label, const DataSetWriter& write) {
    const std::string trimmed = Trim_To_Buffer(label);
    if (trimmed.empty()) {
        Init_Message();
        Fill_Message("Bitte geben Sie einen lesbaren Namen");
        Fill_Message(Cp850("für das zu speichernde Lastschema ein."));
        Draw_Message();
        return 0;
    }
    for (DataSetRecord& r : Data_Set_Store().entries) {
        if (r.state <= 0 || r.label != trimmed) continue;
        Init_Message();
        Fill_Message("Der Datensatz mit der Bezeichnung");
        Fill_Message(trimmed);
        Fill_Message("existiert bereits!");
        Fill_Message(Cp850("Soll der Datensatz überschrieben werden?"));
        if (!Answer_is_Yes(1)) return 0;
        // The old set is just marked here; it leaves the file in the same rewrite that appends its
        // successor, so a failed rewrite loses neither.
        r.state = DATA_SET_DELETED;
    }
    return Rewrite_Data_Set_File(kind, &trimmed, write);
}

// Places the stream behind the header lines and hands it to read. The reader has to stop at the
// end of its own record, for the stream runs on into the next sets. The 1 says that the set was
// found, not that its content could be read.
int Load_Data_Set(int index, const DataSetReader& read) {
    const auto& entries = Data_Set_Store().entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) return 0;
    FilePtr f(std::fopen(Data_Set_Path().c_str(), "rb"));
    if (!f || std::fseek(f.get(), entries[static_cast<std::size_t>(index)].position, SEEK_SET) != 0) return 0;
    skip_header(f.get());
    if (read) read(f.get());
    return 1;
}

void Delete_Data_Set(int index) {
    auto& entries = Data_Set_Store().entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    // The entry stays in the list: its position still bounds the set before it, and the indices of
    // the others, which the hot spots and the selection use, do not shift.
    entries[static_cast<std::size_t>(index)].state = DATA_SET_DELETED;
    Data_Set_Store().changed = true;
}

// A blank name changes nothing. Until the rewrite the file keeps the old header, which
// Load_Data_Set skips by its line count without looking at the label.
void Rename_Data_Set(int index, const std::string& label) {
    auto& entries = Data_Set_Store().entries;
    const std::string trimmed = Trim_To_Buffer(label);
    if (index < 0 || index >= static_cast<int>(entries.size()) || trimmed.empty()) return;
    entries[static_cast<std::size_t>(index)].label = cut(trimmed);
    entries[static_cast<std::size_t>(index)].state = DATA_SET_RENAMED;
    Data_Set_Store().changed = true;
}

// ---- the dialog --------------------------------------------------------------

namespace {

// Codes given to the controls and returned by Edit_Prop_Sheet; cancel and confirm serve both the
// main sheet and the rename sheet.
enum { kCancel = 1, kConfirm = 4, kInput = 5, kSave = 11, kLoad = 21, kDelete = 22, kRename = 23, kList = 30 };
enum { kModeSave = 1, kModeLoad = 2, kModeEdit = 3 };
// A member's code is this base plus its mode, so 42 means mode 2, loading.
constexpr int kModeCode = 40;  // register members: 41, 42, 43

// Mode and sheet positions outlast an opening, so the dialog comes back as it was left. A centre
// of -1 means not placed yet and is replaced by the middle of the screen.
struct DataSetDialog {
    int mode = kModeSave;
    int centre_x = -1, centre_y = -1;
    int rename_x = -1, rename_y = -1;
    // Per opening.
    int selected = -1;
    int slot = -1;
    // Pixels by which the sheet is lower than its full 561; the list's picture moves up by as
    // much.
    int shortfall = 0;
    // The rows' symbol, made on first use.
    TreeImage icon;
    bool icon_made = false;
};
DataSetDialog& Data_Set_Dialog() {
    static DataSetDialog d;
    return d;
}

int colour(int r, int g, int b) { return Nearest_RGB_Color(r, g, b); }

// The entry a click on a row chose (index + 1; 0 none).
ViewAreaValue& list_choice() {
    static ViewAreaValue chosen = 0;
    return chosen;
}

// The rename sheet: true when the entry got a new label.
bool rename_entry(int index) {
    DataSetDialog& d = Data_Set_Dialog();
    auto& entries = Data_Set_Store().entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) return false;
    if (d.rename_x < 0) {
        d.rename_x = NPIXEL_X / 2;
        d.rename_y = NPIXEL_Y / 2;
    }
    const int x1 = d.rename_x - 215, y1 = d.rename_y - 70, x2 = x1 + 430, y2 = y1 + 140;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Datensatz umbenennen", 8, 1);
    const std::string& old = entries[static_cast<std::size_t>(index)].label;
    // Drawn twice, one pixel apart, which makes the strokes bolder.
    for (int dx : {0, 1}) {
        Draw_Funny_Text_to_PS(x1 + 20 + dx, y1 + 50, Cp850("neuer Name für").c_str(), 0x1000, 0);
        Draw_Funny_Text_to_PS(x1 + 140 + dx, y1 + 50, old.c_str(), 0x1000, 0);
    }
    char text[DATA_SET_NAME_MAX + 1];
    // The sheet edits this buffer in place. It starts as the old name filled up with blanks, so
    // the result has to be trimmed before it is tested or stored.
    std::snprintf(text, sizeof text, "%-48.48s", old.c_str());
    Add_Text_to_PS(x1 + 20, y1 + 62, static_cast<int>(DATA_SET_NAME_MAX), 1, 5, text);
    Add_Single_Button_to_PS(x1 + 20, y2 - 36, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(x2 - 60, y2 - 36, 1, kConfirm, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(kCancel);
    Activate_Prop_Sheet();
    bool renamed = false;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kCancel) break;
        if (code == kConfirm) {
            // A blank name closes the sheet as cancelling does.
            if (!Trim_To_Buffer(text).empty()) {
                Rename_Data_Set(index, text);
                renamed = true;
            }
            break;
        }
    }
    int dx = 0, dy = 0;
    // Asked before the sheet is undefined; added to the centre, it makes the next opening appear
    // where the user moved this one.
    Prop_Sheet_Displacement(&dx, &dy);
    d.rename_x += dx;
    d.rename_y += dy;
    Undefine_Prop_Sheet();
    return renamed;
}

}  // namespace

// Puts mode, positions and symbol back to their first state. It also forgets the view area's slot
// without releasing it, so it belongs outside an open dialog.
void Reset_Data_Set_Dialog() { Data_Set_Dialog() = DataSetDialog{}; }

// The pointer leads into the dialog's static state and stays valid for the run; a reset changes
// the image behind it.
const TreeImage* Init_Data_Set_Icon() {
    DataSetDialog& d = Data_Set_Dialog();
    if (!d.icon_made) {
        d.icon = Closed_Folder_Image();
        d.icon_made = true;
    }
    return &d.icon;
}

// A reference, so a caller can choose the page before opening. Values are 1 to 3, and the register
// is preset with the mode less one.
int& Data_Set_Mode() { return Data_Set_Dialog().mode; }

void Draw_Data_Set_List(int slot) {
    DataSetDialog& d = Data_Set_Dialog();
    Clear_View_Area(slot);
    const int white = Get_View_Area_Background(slot);
    const int s = d.shortfall;
    struct Picture {
        const char* file;
        int x1, y1, x2, y2;
    };
    static const Picture pictures[] = {{"Save_PSC_Data.bmp", 280, 170, 400, 342},
                                       {"Load_PSC_Data.bmp", 250, 210, 388, 382},
                                       {"Work_PSC_Data.bmp", 245, 220, 400, 382}};
    // The clamp keeps the table index within 0 to 2 whatever mode was set from outside.
    const Picture& p = pictures[std::clamp(d.mode, 1, 3) - 1];
    Add_Bitmap_to_View_Area(slot, p.file, p.x1, p.y1 - s, p.x2, p.y2 - s, white);
    Set_View_Area_Bitmap_Fixed(slot);
    const auto& entries = Data_Set_Store().entries;
    int row = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const DataSetRecord& r = entries[k];
        if (r.state <= 0) continue;
        // Rows are counted apart from entries, so skipped ones leave no gap: if entry 1 of three
        // is hidden, entries 0 and 2 stand at 24 and 55.
        const int y = 24 + 31 * row++;
        const bool selected = static_cast<int>(k) == d.selected;
        if (selected) Add_Filled_Rect_to_View_Area(slot, 9, y - 11, 290, y + 15, colour(160, 224, 128));
        Add_Tree_Image_to_View_Area(slot, Init_Data_Set_Icon(), 12, y - 11, 28, y + 3, -1);
        Add_Text_to_View_Area(slot, 32, y, r.label.c_str(), selected ? 69635 : 266243, colour(0, 0, 0), 0);
        // The value is the entry's index plus one, not its row, so that 0 can mean no choice;
        // entry 2 yields 3 even in the second row.
        Add_Hot_Spot_to_View_Area(slot, 9, y - 11, 290, y + 15, static_cast<ViewAreaValue>(k) + 1, &list_choice());
        Add_Text_to_View_Area(slot, 32, y + 13, r.display.c_str(), selected ? 4102 : 266246,
                              selected ? colour(0, 0, 0) : colour(130, 130, 130), 0);
    }
    Update_View_Area(slot);
}

// Returns 1 when a set was loaded into the caller's record, and 0 after saving, confirming or
// cancelling. A selection is an index into the store's entries, and since each rewrite that
// succeeds closes the dialog, indices and offsets stay valid while it is open.
int Edit_Data_Sets(const std::string& kind, const std::string& title, const DataSetReader& read,
                   const DataSetWriter& write) {
    DataSetDialog& d = Data_Set_Dialog();
    d.selected = -1;
    Build_Data_Set_Index(kind);
    DataSetStore& store = Data_Set_Store();
    if (d.centre_x < 0) {
        d.centre_x = NPIXEL_X / 2;
        d.centre_y = NPIXEL_Y / 2;
    }
    // On low screens the sheet shrinks: 480 pixels give a height of 440 and a shortfall of 121,
    // together again 561.
    const int height = NPIXEL_Y > 600 ? 561 : NPIXEL_Y - 40;
    d.shortfall = NPIXEL_Y > 600 ? 0 : 601 - NPIXEL_Y;
    const int x1 = d.centre_x - 232, y1 = d.centre_y - height / 2, x2 = x1 + 464, y2 = y1 + height;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, (title + " speichern und laden").c_str(), 20, 1);

    const int reg = Add_Register_to_PS(x1 + 20, y1 + 30, x2 - 20, y1 + 52, 1);
    const char* const members[] = {"speichern", "laden", "bearbeiten"};
    for (int k = 0; k < 3; ++k)
        Add_Member_to_Register(reg, x1 + 20 + 100 * k, y1 + 30, x1 + 118 + 100 * k, y1 + 52, 1, kModeCode + 1 + k,
                               members[k]);

    const int list_left = x1 + 32, list_top = y1 + 80, list_right = list_left + 400;
    // Worked out anew at each use, as the mode may have changed: saving needs room for the name
    // field and its label, the other modes let the list reach 41 pixels lower.
    auto list_bottom = [&] { return y2 - (d.mode == kModeSave ? 104 : 63); };
    // Covers the same rectangle as the view area, so a click in the list ends Edit_Prop_Sheet with
    // kList and can be passed on to the view area.
    const int escape = Add_Escape_Area_to_PS(list_left, list_top, list_right, list_bottom(), 1, kList);
    d.slot = Define_View_Area(list_left, list_top, list_right, list_bottom(), 0, 1);
    Set_View_Area_Background(d.slot, colour(255, 255, 255));

    char input[DATA_SET_NAME_MAX + 1] = {};
    const int field = Add_Text_to_PS(x1 + 32, y2 - 74, static_cast<int>(DATA_SET_NAME_MAX), 1, kInput, input);
    // Save and load share one place; set_activities gives the one that does not belong to the mode
    // activity 0.
    const int save = Add_Single_Button_to_PS(x2 - 120, y2 - 48, 1, kSave, " speichern", nullptr, 0);
    const int load = Add_Single_Button_to_PS(x2 - 120, y2 - 48, 1, kLoad, "  laden   ", nullptr, 0);
    const int rename = Add_Single_Button_to_PS(x2 - 262, y2 - 48, 1, kRename, "umbenennen", nullptr, 0);
    const int remove = Add_Single_Button_to_PS(x2 - 150, y2 - 48, 1, kDelete, Cp850("löschen").c_str(), nullptr, 0);
    for (int b : {save, load, rename})
        Set_TextStyle_of_Button_PS(b, 0, 0, colour(0, 0, 0), GetVURColor(-5));
    const int cancel = Add_Single_Button_to_PS(x1 + 20, y2 - 36 - 12, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    const int confirm = Add_Single_Button_to_PS(x2 - 60, y2 - 36 - 12, 1, kConfirm, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(kCancel);
    // Selected after the controls were added: they belong to no page and
    // stay shown in every mode.
    Set_Selected_Register_Member(reg, d.mode - 1);
    Activate_Prop_Sheet();

    const int heading_y = y1 + 72;
    // Gives 0 to controls foreign to the mode, -1 to those that belong to it but lack a name, a
    // selection or a change, and 1 to usable ones. It has to run after whatever alters one of
    // these.
    auto set_activities = [&] {
        const bool named = !Trim_To_Buffer(input).empty();
        const bool chosen = d.selected >= 0 && d.selected < static_cast<int>(store.entries.size()) &&
                            store.entries[static_cast<std::size_t>(d.selected)].state > 0;
        const int m = d.mode;
        Change_Activity_PS(field, m == kModeSave ? 1 : 0);
        Change_Activity_PS(save, m == kModeSave ? (named ? 1 : -1) : 0);
        Change_Activity_PS(load, m == kModeLoad ? (chosen ? 1 : -1) : 0);
        Change_Activity_PS(remove, m == kModeEdit ? (chosen ? 1 : -1) : 0);
        Change_Activity_PS(rename, m == kModeEdit ? (chosen ? 1 : -1) : 0);
        Change_Activity_PS(confirm, m == kModeEdit ? (store.changed ? 1 : -1) : 0);
        Change_Activity_PS(cancel, 1);
        Change_Activity_PS(escape, 1);
    };
    // Fits the open sheet to d.mode. The user may have moved the sheet, so the view area and the
    // direct drawing, which work in screen coordinates, need the displacement added, while the
    // calls on the sheet itself keep the coordinates it was defined with.
    auto enter_mode = [&] {
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        Resize_Escape_Area_of_PS(escape, list_left, list_top, list_right, list_bottom());
        Reshape_View_Area(d.slot, list_left + dx, list_top + dy, list_right + dx, list_bottom() + dy);
        Set_View_Area_Scroll(d.slot, 0.0, 0.0);
        {
            ScreenDrawGuard guard;
            pxFgc(GetVURColor(-1));
            pxRect(x1 + 20 + dx, heading_y - 14 + dy, x2 - 20 + dx, heading_y + 4 + dy);
            pxRect(x1 + 20 + dx, y2 - 100 + dy, x2 - 20 + dx, y2 - 80 + dy);
        }
        // The texts of the mode before go with it: the sheet would draw
        // them again, the label of the input over the longer list.
        Forget_Prop_Sheet_Statics(x1 + 20, heading_y - 14, x2 - 20, heading_y + 4);
        Forget_Prop_Sheet_Statics(x1 + 20, y2 - 100, x2 - 20, y2 - 80);
        Draw_Funny_Text_to_PS(x1 + 32, heading_y, ("aktuell gespeicherte " + title).c_str(), 0x1000, 0);
        if (d.mode == kModeSave)
            Draw_Funny_Text_to_PS(x1 + 32, y2 - 86, ("Bezeichnung der zu speichernden " + title).c_str(), 0x1000, 0);
        set_activities();
        Draw_Data_Set_List(d.slot);
    };
    enter_mode();

    int result = 0;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kCancel) break;
        if (code > kModeCode && code <= kModeCode + 3) {
            d.mode = code - kModeCode;
            enter_mode();
        } else if (code == kInput) {
            set_activities();
        } else if (code == kList) {
            // Cleared first, because an event that hits no row would otherwise leave the earlier
            // choice standing and select it again.
            list_choice() = 0;
            if (Handle_View_Area_Event(d.slot) && list_choice() > 0) {
                d.selected = static_cast<int>(list_choice() - 1);
                // A click while saving proposes that set's name, the quick way to overwrite it;
                // Save_Data_Set still asks.
                if (d.mode == kModeSave)
                    std::snprintf(input, sizeof input, "%-48.48s",
                                  store.entries[static_cast<std::size_t>(d.selected)].label.c_str());
                set_activities();
                Draw_Data_Set_List(d.slot);
            }
        } else if (code == kSave) {
            // After a refusal or a failed write the dialog stays open, so the user can try another
            // name.
            if (Save_Data_Set(kind, input, write)) break;
            set_activities();
            Draw_Data_Set_List(d.slot);
        } else if (code == kLoad) {
            // Reads from the file as it was indexed, and leaves without writing pending deletions
            // or renames.
            if (d.selected >= 0 && Load_Data_Set(d.selected, read)) {
                result = 1;
                break;
            }
        } else if (code == kDelete) {
            if (d.selected >= 0 && d.selected < static_cast<int>(store.entries.size())) {
                Delete_Data_Set(d.selected);
                // The entry that follows in the file, or the one before the last.
                const int count = static_cast<int>(store.entries.size());
                int next = -1;
                for (int k = d.selected + 1; k < count && next < 0; ++k)
                    if (store.entries[static_cast<std::size_t>(k)].state != DATA_SET_DELETED) next = k;
                for (int k = d.selected - 1; k >= 0 && next < 0; --k)
                    if (store.entries[static_cast<std::size_t>(k)].state != DATA_SET_DELETED) next = k;
                d.selected = next;
                set_activities();
                Draw_Data_Set_List(d.slot);
            }
        } else if (code == kRename) {
            if (rename_entry(d.selected)) {
                set_activities();
                Draw_Data_Set_List(d.slot);
            }
        } else if (code == kConfirm) {
            // The null label asks for the marks alone, with no new set, and an unchanged store is
            // not rewritten.
            if (store.changed) Rewrite_Data_Set_File(kind, nullptr, write);
            break;
        }
    }
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    d.centre_x += dx;
    d.centre_y += dy;
    Undefine_View_Area(d.slot);
    d.slot = -1;
    Undefine_Prop_Sheet();
    return result;
}
