// The sheet "Freies Material": name, product strengths, charring rate, the two
// flags and the board layers of the component's own CLT product, with storing
// and loading named data sets of the kind "BRETTSPERRHOLZ".

#include "sheets/clt_user_sheet.h"

#include <algorithm>
#include <array>
#include <vector>

#include "materials/material_catalogue.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/clt_user_rules.h"
#include "sheets/sheet_common.h"

namespace {

// Strength codes run from 21 to 24 in the order of the fields, directly followed by 25 for the
// adhesive flag, so a fifth strength would need other numbers. Each layer row takes ten codes from
// 1000 on: the thickness of the third row is 1000 + 20 + 3 = 1023.
constexpr int CODE_CLT_OK = 8, CODE_CLT_CANCEL = 9, CODE_STORE = 98, CODE_NAME = 20, CODE_STRENGTH_FIRST = 21,
              CODE_ADHESIVE = 25, CODE_GLUED = 26, CODE_APPEND = 990, CODE_ROW_FIRST = 1000, ROW_CODES = 10;
// Offsets of a row's controls from its first code.
constexpr int ROW_TYPE = 0, ROW_GRADE = 1, ROW_DIRECTION = 2, ROW_THICKNESS = 3, ROW_CLT_DELETE = 4, ROW_CLT_DUPLICATE = 5;
constexpr int ROW_HEIGHT = 24, NAME_LENGTH = 26;

// The controls get pointers into copy, rows and name, so this state must outlive the open sheet.
// Adding or removing a row can move the elements of rows, after which the sheet has to be rebuilt.
struct UserCltSheetState {
    CltProduct copy;
    std::vector<UserCltLayerRow> rows;
    std::array<char, 256> name{};
    SheetPlace place;
};
// Edit_User_Clt_Material fills copy, rows and name anew at each start, while place carries over
// from one call to the next.
UserCltSheetState& Clt_Sheet_State() {
    static UserCltSheetState state;
    return state;
}

void Name_To_Buffer(UserCltSheetState& s) {
    // Clearing first and copying at most 255 characters keeps a closing zero in the buffer; a
    // longer name is cut.
    s.name.fill(0);
    std::copy_n(s.copy.name.begin(), std::min(s.copy.name.size(), s.name.size() - 1), s.name.begin());
}

// The copy's layers as the table shows them (for storing a data set).
void Rows_To_Copy(UserCltSheetState& s) {
    // Entries of layers beyond this count keep their old values. Row_Event holds rows it adds to
    // within USER_CLT_MAX_ROWS, and layers must have room for that many.
    s.copy.layer_count = static_cast<int>(s.rows.size());
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        CltLayer& l = s.copy.layers[i];
        l.material_type = s.rows[i].material_type;
        l.grade = s.rows[i].grade;
        l.direction = s.rows[i].direction;
        l.thickness = s.rows[i].thickness;
    }
}

int Check_Box(int x, int y, const std::string& text_cp850, int* value, int code) {
    // The returned item number is what ties the caption to its button.
    const int item =
        Add_Logical_Button_to_PS(x, y, 1, code, value, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    return item;
}

// The row must be the element held in the sheet state, not a copy, because the lists and the
// number field write straight into it.
void Row(int x, int y, std::size_t i, UserCltLayerRow& row, bool full) {
    // Row_Event takes this code apart again by division: index 2 gives the codes 1020 to 1029.
    const int code = CODE_ROW_FIRST + ROW_CODES * static_cast<int>(i);
    Add_Single_Button_to_PS(x - 20, y, 1, code + ROW_CLT_DELETE, "-", nullptr, 0);
    if (!full) Add_Single_Button_to_PS(x + 6, y, 1, code + ROW_CLT_DUPLICATE, "+", nullptr, 0);
    int width = 12, count = 0;
    // The four timber kinds; their list positions are the type codes 0 to 3.
    if (const auto* kinds = Get_Material_Grade_List(-1, &width, &count, BLACK_CI)) {
        const int list = Add_Stringlist_to_PS(x + 50, y + 2, 1, code + ROW_TYPE, 12, std::max(count, 1),
                                              std::max(count, 1), &row.material_type);
        for (const ChoiceItem& k : *kinds) Fill_Stringlist_of_PS(list, k.colour, k.text ? k.text : "");
    }
    // The grades offered depend on the row's timber kind, so the sheet must be rebuilt when the
    // kind changes; Row_Event asks for that.
    if (const auto* grades = Get_Material_Grade_List(row.material_type, &width, &count, BLACK_CI)) {
        // The first count is capped at 12, the second is not: 20 grades give 12 and 20, an empty
        // list gives 1 and 1.
        const int list = Add_Stringlist_to_PS(x + 187, y + 2, 1, code + ROW_GRADE, 10, std::min(std::max(count, 1), 12),
                                              std::max(count, 1), &row.grade);
        for (const ChoiceItem& g : *grades) Fill_Stringlist_of_PS(list, g.colour, g.text ? g.text : "");
    }
    const int direction = Add_Stringlist_to_PS(x + 307, y + 2, 1, code + ROW_DIRECTION, 8, 2, 2, &row.direction);
    // The order of these two entries matters, since the chosen position is what the row stores as
    // its direction.
    Fill_Stringlist_of_PS(direction, BLACK_CI, "x-Richtung");
    Fill_Stringlist_of_PS(direction, BLACK_CI, "z-Richtung");
    Add_Float_to_PS(x + 411, y + 2, 5, "%4.1f", 1, code + ROW_THICKNESS, &row.thickness);
}

// The content: name, strengths, flags, the layer table.
void Content(int x0, int y0) {
    // Adds to the sheet being defined, so it has to run between Define_Prop_Sheet and
    // Activate_Prop_Sheet.
    UserCltSheetState& s = Clt_Sheet_State();
    Draw_Funny_Text_to_PS(x0 + 20, y0 + 30, "Name", 0x11000, 0);
    Add_Text_to_PS(x0 + 76, y0 + 16, NAME_LENGTH, 1, CODE_NAME, s.name.data());
    const std::string labels[4] = {"Schubfestigkeit", "Rollschubfestigkeit", "Torsionsschubfestigkeit",
                                   T("Ideelle Abbrandgeschw. ") + "\xBB"};
    // Labels, fields and codes go together by position: k = 2 is the torsional shear strength with
    // code 23, drawn at y0 + 105. The event loop relies on the same four codes.
    double* values[4] = {&s.copy.fv_k, &s.copy.fr_k, &s.copy.ftor_k, &s.copy.charring_rate};
    for (int k = 0; k < 4; ++k) {
        const int y = y0 + 55 + 25 * k;
        Draw_Funny_Text_to_PS(x0 + 20, y, labels[k].c_str(), 0x1000, 0);
        Add_Float_to_PS(x0 + 180, y - 14, 5, "%5.2lf", 1, CODE_STRENGTH_FIRST + k, values[k]);
        Draw_Funny_Text_to_PS(x0 + 235 + 10, y, k < 3 ? T("[N/mm²]").c_str() : "[mm/min]", 0x1000, 0);
    }
    Check_Box(x0 + 306, y0 + 16, "Klebstoff temperaturbest.", &s.copy.adhesive_temperature_resistant, CODE_ADHESIVE);
    Check_Box(x0 + 306, y0 + 41, T("Schmalflächen verleimt"), &s.copy.narrow_faces_glued, CODE_GLUED);
    Draw_Funny_Text_to_PS(x0 + 70, y0 + 165, "Brettlagen", 0x11000, 0);
    Draw_Funny_Text_to_PS(
        x0 + 70, y0 + 182,
        T("Holzart                         Holzgüte                 Ausrichtung        d [mm]").c_str(), 0x1000, 0);
    // At the limit both ways of adding a layer, "+" in the rows and "+ Brettlage", are left out.
    const bool full = static_cast<int>(s.rows.size()) >= USER_CLT_MAX_ROWS;
    int y = y0 + 190;
    for (std::size_t i = 0; i < s.rows.size(); ++i, y += ROW_HEIGHT) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d", static_cast<int>(i) + 1);
        Draw_Funny_Text_to_PS(x0 + 2 + 34, y + 16, number, 0x1000, 0);
        Row(x0 + 22, y, i, s.rows[i], full);
    }
    // After the loop y stands one row below the last layer: with three rows it is y0 + 190 + 72,
    // which puts the button at y0 + 264.
    if (!full) Add_Single_Button_to_PS(x0 + 22 + 3, y + 2, 1, CODE_APPEND, "+ Brettlage", nullptr, 0);
}

// Handles a code of the layer table; true when the table changed.
bool Row_Event(int code) {
    UserCltSheetState& s = Clt_Sheet_State();
    if (code == CODE_APPEND) {
        // The limit is tested again here, independently of the button being hidden. The result is
        // true even if nothing was added, which merely costs a redraw.
        if (static_cast<int>(s.rows.size()) < USER_CLT_MAX_ROWS) s.rows.push_back(UserCltLayerRow{});
        return true;
    }
    if (code < CODE_ROW_FIRST) return false;
    // The code 1025, for example, gives row index 2 and offset 5, the duplicate button of the
    // third row.
    const std::size_t i = static_cast<std::size_t>((code - CODE_ROW_FIRST) / ROW_CODES);
    const int what = (code - CODE_ROW_FIRST) % ROW_CODES;
    // Must come before the iterator is formed, which would otherwise point past the end.
    if (i >= s.rows.size()) return false;
    const auto at = s.rows.begin() + static_cast<std::ptrdiff_t>(i);
    if (what == ROW_CLT_DELETE) {
        s.rows.erase(at);
    } else if (what == ROW_CLT_DUPLICATE) {
        // The copy goes directly below its original. Inserting may move the rows, so the iterator
        // must not be used afterwards.
        if (static_cast<int>(s.rows.size()) < USER_CLT_MAX_ROWS) s.rows.insert(at + 1, *at);
    } else if (what == ROW_TYPE) {
        // A grade beyond the new kind's list becomes its last one.
        int width = 0, count = 0;
        // The list has already written the new kind into the row. With five grades a held 9
        // becomes 4; without any the grade stays, because clamp must not get an upper bound of -1.
        if (Get_Material_Grade_List(at->material_type, &width, &count, BLACK_CI) && count > 0)
            at->grade = std::clamp(at->grade, 0, count - 1);
    }
    // Direction and thickness end here too, so each of their codes also leads to a redraw.
    return true;
}

}  // namespace

UserCltSheetHooks& User_Clt_Sheet_Hooks() {
    static UserCltSheetHooks hooks;
    return hooks;
}

// Also forgets the remembered sheet place. Not to be called while the sheet is open, as its
// controls point into this state.
void Reset_User_Clt_Sheet() { Clt_Sheet_State() = UserCltSheetState{}; }

// Works on a copy and writes to the product only after OK. Returns 1 when the product was stored,
// 0 on cancel or a null product.
int Edit_User_Clt_Material(CltProduct* product) {
    if (!product) return 0;
    UserCltSheetState& s = Clt_Sheet_State();
    s.copy = User_Clt_Working_Copy(*product);
    s.rows = User_Clt_Rows(s.copy);
    Name_To_Buffer(s);
    int result = -1;
    // Each pass builds the sheet once and the inner loop handles its events. A result of -1 means
    // undecided; a rebuild leaves only the inner loop, so the edited values survive.
    while (result < 0) {
        const SheetRect r = Place_Sheet(s.place, 510, std::min(NPIXEL_Y - 60, 745));
        Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, "Freies Material", 200, 1);
        Set_Windows_Break_Button(CODE_CLT_CANCEL);
        Set_Prop_Sheet_Edit_Float_Auto_Mode();
        const int row = r.y2 - 29;
        Add_Single_Button_to_PS(r.x1 + 14, row, 1, CODE_CLT_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Single_Button_to_PS(r.x1 + 155, row, 1, CODE_STORE, "Speichern/Laden", nullptr, 0);
        const int help = Add_Help_to_PS(r.x2 - 185, row, 1, 0, "Hilfe", "bsph_frei");
        Add_Single_Button_to_PS(r.x2 - 40 - 24, row, 1, CODE_CLT_OK, nullptr, SYMBOLIC_OK_RASTER, 0);
        Content(r.x1 + 10, r.y1 + 42);
        Activate_Prop_Sheet();
        Move_Mouse_Cursor_to_Button_of_PS(help);
        bool rebuild = false;
        while (result < 0 && !rebuild) {
            const int code = Edit_Prop_Sheet();
            // The text field writes to the buffer only, so the name is taken over after each
            // event, before a store or OK can use the copy.
            s.copy.name.assign(s.name.data());
            // A code from any one of the strength fields limits all four values.
            for (double* v : {&s.copy.fv_k, &s.copy.fr_k, &s.copy.ftor_k, &s.copy.charring_rate})
                if (code >= CODE_STRENGTH_FIRST && code < CODE_STRENGTH_FIRST + 4) Limit_Clt_Strength_Input(v);
            switch (code) {
                case 0: Helpview("Haupt"); break;
                case CODE_CLT_OK:
                    // If the cover layer is not in x, the result stays -1 and the same sheet goes
                    // on waiting for input.
                    if (User_Clt_Cover_Layer_In_X(s.rows)) {
                        result = 1;
                    } else {
                        Init_Message();
                        Set_Message_Title("Achtung!");
                        Fill_Message("Die Decklage muss immer in x-Richtung zeigen!");
                        Draw_Message();
                    }
                    break;
                case CODE_CLT_CANCEL: result = 0; break;
                case CODE_STORE: {
                    const UserCltSheetHooks& h = User_Clt_Sheet_Hooks();
                    // Without an installed hook the button does nothing, and the sheet is not
                    // rebuilt.
                    if (!h.edit_data_sets) break;
                    // The write callback saves the copy, whose layers do not follow the table by
                    // themselves; without this step a data set would get outdated layers.
                    Rows_To_Copy(s);
                    const int loaded = h.edit_data_sets(
                        "BRETTSPERRHOLZ", "Brettsperrholz",
                        [&s](std::FILE* f) { return Read_User_Clt_Material(f, &s.copy) ? 1 : 0; },
                        [&s](std::FILE* f) {
                            Write_User_Clt_Material(f, &s.copy);
                            return 1;
                        });
                    if (loaded) {
                        // Rows and name buffer are separate from the copy and must follow it after
                        // loading. Otherwise the next event would put the old name back into the
                        // copy.
                        s.rows = User_Clt_Rows(s.copy);
                        Name_To_Buffer(s);
                    }
                    rebuild = true;
                    break;
                }
                // Name and flag codes fall through here without effect, because their controls
                // have already written the value.
                default:
                    // Strengths show their least value; the table redraws.
                    if (Row_Event(code) || (code >= CODE_STRENGTH_FIRST && code < CODE_STRENGTH_FIRST + 4))
                        rebuild = true;
                    break;
            }
        }
        // Done before the sheet is removed, so that a rebuilt one can be placed from the
        // remembered position.
        Remember_Sheet_Place(s.place);
        Undefine_Prop_Sheet();
    }
    if (result != 1) return 0;
    // The rows are passed along because the layers in the copy are brought up to date only by
    // Speichern/Laden.
    Store_User_Clt_Working_Copy(s.copy, s.rows, *product);
    return 1;
}
