// The main sheet of the actions editor and its property panes.

#include "actions/xeinw_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "actions/xeinw_classify.h"
#include "actions/xeinw_describe.h"
#include "actions/xeinw_edit.h"
#include "actions/xeinw_query.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheet_texts.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "platform/tree_view.h"

// Declared outside the unnamed namespace so that it names the function with external linkage that
// Reset_XEinw_Sheets calls at the end.
void Reset_XEinw_Tree_State();

namespace {

// Event codes of the main sheet.
enum : int {
    // Codes that Edit_Prop_Sheet returns. EV_TREE_FIRST must stay the largest: Dispatch hands the
    // codes from it upwards to the tree, so a new sheet event needs a number below it, and the
    // start of the tree's range moves up.
    EV_LIBRARY = 1, EV_NEW_EINW = 2, EV_NEW_LF = 3, EV_NEW_IMPERF = 4, EV_DELETE = 5, EV_RENUMBER = 6,
    EV_NEW_FOLDER = 7, EV_OVERVIEW = 8, EV_CHECK = 9, EV_CANCEL = 10, EV_HELP = 11, EV_FINISH = 12,
    EV_IMPORT = 13, EV_GROUP_NAMES = 14, EV_MOVED = 15, EV_KEY = 16, EV_VIEW = 17, EV_COMMENT = 18,
    EV_E_NUMBER = 19, EV_E_NAME = 20, EV_E_CATEGORY = 21, EV_E_PSI = 22, EV_E_FATIGUE = 23,
    EV_O_NAME = 24, EV_O_ACTION = 25, EV_O_KIND = 26, EV_O_PARENT = 27, EV_O_BRIDGE = 28,
    EV_L_NUMBER = 29, EV_L_NAME = 30, EV_L_ACTION = 31, EV_L_NONE = 32, EV_E_FATIGUE_NOTE = 33,
    EV_L_KIND = 34, EV_L_GROUP = 35, EV_L_FOLDER = 36, EV_E_DURATION = 37, EV_E_DURATION_NOTE = 38,
    EV_I_NUMBER = 39, EV_I_NAME = 40, EV_I_TYPE = 41, EV_E_AUTO = 42, EV_I_OPTION = 43, EV_I_EIGEN = 44,
    EV_I_ECC = 45, EV_I_CREEP = 46, EV_I_ROWS = 47, EV_TREE_FIRST = 48,
};

constexpr int SHEET_W = 629, SHEET_H = 529;
// Room under the tree for the notice on defined checks.
constexpr int NOTICE_HEIGHT = 110;
constexpr int IMPERF_ROWS = 8;

// The edit buffers behind the sheet's items. The layout functions pass the addresses of these
// fields to the items, the Show functions copy a record in, and Dispatch copies a changed field
// back. The struct must therefore stay in place while the sheet is open. Record numbers are
// doubles here because the number items edit doubles.
struct Values {
    double e_number = 0;
    char e_name[XEINW_NAME_LENGTH + 1] = {};
    int e_category = 1, e_psi = 1, e_fatigue = 0, e_auto = 0, e_duration = 0;
    char o_name[XEINW_FOLDER_NAME_LENGTH + 1] = {};
    // List positions, not record values: o_kind is a place in list_c and o_parent a folder's
    // running number, where 0 means no parent.
    int o_action = 0, o_parent = 0, o_kind = 0, o_bridge = 0;
    double l_number = 0;
    char l_name[XEINW_NAME_LENGTH + 1] = {};
    // l_kind is likewise a place in list_b, while l_group is the group itself, counted from 1.
    int l_action = 0, l_none = 0, l_folder = 0, l_kind = 0, l_group = 1;
    double i_number = 0;
    char i_name[XEINW_NAME_LENGTH + 1] = {};
    int i_type = 1;
    double i_option = 1, i_eigen = 1, i_ecc = 0, i_creep = 2.5;
};

// Item handles, where 0 means not yet made. Arrays have one element more than options, so that the
// index is the category, type or group itself; element 0 stays 0 and Act passes over it.
struct SheetItems {
    // action pane
    int e_number = 0, e_name = 0, e_fatigue = 0, e_fatigue_note = 0, e_auto = 0, e_duration = 0,
        e_duration_note = 0;
    std::array<int, 8> e_category{};
    std::array<int, 12> e_psi{};
    // folder pane
    int o_name = 0, o_action = 0, o_parent = 0, o_kind = 0, o_bridge = 0;
    // load-case pane
    int l_number = 0, l_name = 0, l_action = 0, l_none = 0, l_folder = 0, l_kind = 0;
    std::array<int, 11> l_group{};
    // imperfection pane
    int i_number = 0, i_name = 0, i_eigen = 0, i_ecc = 0, i_creep = 0, i_table = 0, i_col_lf = 0, i_col_factor = 0;
    std::array<int, 3> i_type{};
    // buttons
    int b_library = 0, b_new_einw = 0, b_new_folder = 0, b_new_lf = 0, b_new_imperf = 0, b_comment = 0,
        b_delete = 0, b_view = 0, b_overview = 0, b_renumber = 0, b_check = 0;
};

// State of the one main sheet. pane_x and pane_y are the origin of all property panes, and dx and
// dy hold how far the sheet was moved.
struct Sheet {
    bool open = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int dx = 0, dy = 0;
    int pane_x = 0, pane_y = 0;
    Values v;
    SheetItems it;
    TreeLayout layout;
    int protect_einw = -1, protect_lf = -1, protect_imperf = -1;
    int delete_locked = 0;
    // The offered norms, load-case kinds and folder kinds, in this order. The two choice lists for
    // kinds follow the latter two, so a position chosen there stands for the kind at that place.
    std::vector<int> list_a, list_b, list_c;
    // the button row: its picture strip's corner and the buttons under it
    int strip_x = 0, strip_y = 0;
    // The k-th button lies under the k-th picture of the strip, so the order of creation counts.
    std::vector<int> buttons;
    // positions of the folders in the parent and folder lists (running numbers)
};

Sheet sh;

// Kept for the process.
struct Remembered {
    int centre_x = -1, centre_y = -1;
    // Taken over by the next new load case or folder, as long as the request still offers the
    // kind.
    int last_lf_kind = 1, last_group = 1, last_folder_kind = 0;
    int eigen_note_shown = 0;
};
Remembered rem;

// Used when the request brings no list of its own. Default folder kinds are 0 to 2, load-case
// kinds 1 and 2, norms 0 to 5.
std::vector<int>& Default_List(int which) {
    static std::vector<int> a{0, 1, 2, 3, 4, 5}, b{1, 2}, c{0, 1, 2};
    return which == 0 ? a : which == 1 ? b : c;
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// -1 when absent; the panes then show the first entry and leave the record as it is.
int Position(const std::vector<int>& v, int x) {
    auto it = std::find(v.begin(), v.end(), x);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// The same code means different things: 1 is alternative for a folder but additive for a load
// case, so the flag must match the record.
std::string Kind_Name(int kind, bool folder) {
    if (folder) {
        switch (kind) {
        case 0: return "allgemein additiv";
        case 1: return "allgemein alternativ";
        case 2: return Cp850("brückenbauspezifisch");
        case 999: return "aufteilen";
        default: return "?????";
        }
    }
    switch (kind) {
    case 1: return "additiv";
    case 2: return "alternativ";
    case 999: return "aufteilen";
    default: return "?????";
    }
}

// Activities as used here: 1 enables an item, -1 leaves it visible but locked, 0 hides it. The
// test lets panes be hidden before their items exist.
void Act(int item, int activity) {
    if (item) Change_Activity_PS(item, activity);
}

void Sheet_Label(int x, int y, const char* utf8, int style = 0x1000) {
    Draw_Funny_Text_to_PS(sh.pane_x + x, sh.pane_y + y, Cp850(utf8).c_str(), style, 2);
}

void Clear_Pane_Area() {
    if (!sh.open) return;
    pxFgc(MENUE_CI);
    pxRect(sh.pane_x - 5, sh.pane_y - 5, sh.x2 - 5, sh.y2 - 5);
    // The last pane's texts go with it: a redraw of the sheet shows only
    // the new pane's.
    Forget_Prop_Sheet_Statics(sh.pane_x - 5, sh.pane_y - 20, sh.x2 - 5, sh.y2 - 5);
}

// strncpy writes no end mark when the text fills the buffer, hence the explicit one. A longer name
// is cut to size - 1 characters.
void Set_Text(char* buffer, std::size_t size, const std::string& text) {
    std::string t = XEinw_Trimmed(text);
    std::strncpy(buffer, t.c_str(), size - 1);
    buffer[size - 1] = '\0';
}

void Refill(int list, const std::vector<std::string>& entries) {
    if (!list) return;
    Truncate_Stringlist_of_PS(list, 0, 0);
    Resize_Stringlist_of_PS(list, static_cast<int>(entries.size()) + 1);
    int used = 0;
    for (const std::string& e : entries) {
        // Tested before an entry is added, with each entry counted as its length plus 1. The list
        // is cut at the end, so the positions of the entries before stay right.
        if (used > 2950) break;
        Fill_Stringlist_of_PS(list, BLACK_CI, e.c_str());
        used += static_cast<int>(e.size()) + 1;
    }
}

std::vector<std::string> Action_Entries() {
    std::vector<std::string> out;
    for (auto& e : XEinw_Actions.items) out.push_back(std::to_string(e->number) + ": " + XEinw_Trimmed(e->name));
    return out;
}

// A folder counts as below itself, and a null folder lies below none. The walk up ends because
// parent chains have no loops, which EV_O_PARENT keeps so by refusing a parent that lies below the
// folder.
bool Below(const XEinwOrdner* o, const XEinwOrdner* ancestor) {
    for (const XEinwOrdner* p = o; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

// "kein Lastfallordner" and the folders of the action; an edited folder and
// every folder below it are left out. Each listed folder gets its place in
// the list as running number (0 for those not listed).
void Fill_LfOrdner_Choice(int list, const XEinwOrdner* edited, const XEinw* action) {
    // The entry for no folder takes place 0, so the first listed folder gets 1 and the position
    // chosen in the list equals the running number to look up.
    std::vector<std::string> entries{"kein Lastfallordner"};
    for (auto& o : XEinw_Folders.items) {
        // Reset for every folder, listed or not; a number left from an earlier fill would make
        // Find_XEinwOrdner_By_Running_Number return a folder of another action.
        o->running_number = 0;
        if (o->action != action || (edited && Below(o.get(), edited))) continue;
        o->running_number = static_cast<int>(entries.size());
        entries.push_back(XEinw_Trimmed(o->name));
    }
    Refill(list, entries);
}

// Each Hide function also clears its list's current object. Callers that still need one must save
// it first, and a Show function may set its own only after this call.
void Hide_All_Panes() {
    Hide_XEinw_Pane();
    Hide_XEinwOrdner_Pane();
    Hide_XEinwLf_Pane();
    Hide_XEinwImperf_Pane();
    XEinw_Unassigned_Selected = 0;
}

void Set_Selection(int einw, int lf, int imperf) {
    Set_XEinw_Selected_Einw(einw);
    Set_XEinw_Selected_Lf(lf);
    Set_XEinw_Selected_Imperf(imperf);
}

// ---------------------------------------------------------------- layout

// The items of the action pane at the pane origin.
void Layout_XEinw_Pane() {
    // All panes are laid out over one another at the same origin with activity 0; the Show
    // functions switch on the items of one pane.
    const int x = sh.pane_x, y = sh.pane_y;
    SheetItems& it = sh.it;
    Values& v = sh.v;
    it.e_number = Add_Float_to_PS(x, y + 20, 4, "%3.0f", 0, EV_E_NUMBER, &v.e_number);
    it.e_name = Add_Text_to_PS(x + 50, y + 20, XEINW_NAME_LENGTH, 0, EV_E_NAME, v.e_name);
    // Rows run from y + 58 to y + 166. The button for category c writes c itself into
    // v.e_category, so no translation is needed. The labels depend on the norm and come later from
    // Set_XEinw_Category_Labels.
    for (int c = 1; c <= 7; ++c)
        it.e_category[static_cast<std::size_t>(c)] =
            Add_Alternativ_Button_to_PS(x, y + 40 + 18 * c, 0, EV_E_CATEGORY, &v.e_category, c, 1, RADIO_BUTTON_LAYOUT);
    // Eleven rows from y + 206 to y + 366, which leaves room above the fatigue box at y + 390.
    for (int p = 1; p <= 11; ++p)
        it.e_psi[static_cast<std::size_t>(p)] =
            Add_Alternativ_Button_to_PS(x + 20, y + 190 + 16 * p, 0, EV_E_PSI, &v.e_psi, p, 2, RADIO_BUTTON_LAYOUT);
    it.e_fatigue = Add_Logical_Button_to_PS(x, y + 390, 0, EV_E_FATIGUE, &v.e_fatigue, 0, 0, CHBOX_BUTTON_LAYOUT,
                                            CHBOX_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(it.e_fatigue, "Schwingungserzeugend nach EC2");
    it.e_fatigue_note = Add_Single_Button_to_PS(x + 300, y + 388, 0, EV_E_FATIGUE_NOTE, "?", nullptr, 0);
    // "KLED:", then the "auto" box and the class list beside it.
    it.e_auto = Add_Logical_Button_to_PS(x + 50, y + 412, 0, EV_E_AUTO, &v.e_auto, 0, 0, CHBOX_BUTTON_LAYOUT,
                                         CHBOX_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(it.e_auto, "auto");
    it.e_duration = Add_Stringlist_to_PS(x + 120, y + 410, 0, EV_E_DURATION, 12, 5, 5, &v.e_duration);
    // The position is the stored duration class, from 0 for permanent to 4 for very short, so the
    // order of these entries must not change.
    Refill(it.e_duration, {Cp850("ständig"), "lang", "mittel", "kurz", "sehr kurz"});
    it.e_duration_note = Add_Single_Button_to_PS(x + 300, y + 410, 0, EV_E_DURATION_NOTE, "?", nullptr, 0);
}

// The items of the folder pane.
void Layout_XEinwOrdner_Pane() {
    // The action, parent and kind lists stay empty here, as their entries depend on the folder
    // shown. The bridge types are fixed and are filled in at once.
    const int x = sh.pane_x, y = sh.pane_y;
    SheetItems& it = sh.it;
    Values& v = sh.v;
    it.o_name = Add_Text_to_PS(x, y + 20, XEINW_FOLDER_NAME_LENGTH, 0, EV_O_NAME, v.o_name);
    it.o_action = Add_Stringlist_to_PS(x, y + 60, 0, EV_O_ACTION, 30, 8, 400, &v.o_action);
    it.o_parent = Add_Stringlist_to_PS(x, y + 100, 0, EV_O_PARENT, 30, 8, 400, &v.o_parent);
    it.o_kind = Add_Stringlist_to_PS(x, y + 160, 0, EV_O_KIND, 24, 4, 10, &v.o_kind);
    it.o_bridge = Add_Stringlist_to_PS(x, y + 200, 0, EV_O_BRIDGE, 30, 10, 27, &v.o_bridge);
    std::vector<std::string> bridge;
    // Position and bridge type are the same number, 0 to 26.
    for (int t = 0; t < 27; ++t) bridge.push_back(XEinw_Bridge_Type_Name(t));
    Refill(it.o_bridge, bridge);
}

// The items of the load-case pane.
void Layout_XEinwLf_Pane() {
    const int x = sh.pane_x, y = sh.pane_y;
    SheetItems& it = sh.it;
    Values& v = sh.v;
    it.l_number = Add_Float_to_PS(x, y + 20, 5, "%4.0f", 0, EV_L_NUMBER, &v.l_number);
    it.l_name = Add_Text_to_PS(x + 60, y + 20, XEINW_NAME_LENGTH, 0, EV_L_NAME, v.l_name);
    it.l_action = Add_Stringlist_to_PS(x, y + 60, 0, EV_L_ACTION, 30, 8, 400, &v.l_action);
    // "keine" right of the list (30 characters: 264 pixels), not under it.
    it.l_none = Add_Logical_Button_to_PS(x + 272, y + 60, 0, EV_L_NONE, &v.l_none, 0, 0, CHBOX_BUTTON_LAYOUT,
                                         CHBOX_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(it.l_none, "keine");
    it.l_folder = Add_Stringlist_to_PS(x, y + 100, 0, EV_L_FOLDER, 30, 8, 400, &v.l_folder);
    it.l_kind = Add_Stringlist_to_PS(x, y + 160, 0, EV_L_KIND, 16, 3, 10, &v.l_kind);
    // Groups count from 1 and their names from 0: group 1 takes name 0. The last of ten buttons
    // stands at y + 380.
    for (int g = 1; g <= XEINW_GROUP_COUNT; ++g) {
        it.l_group[static_cast<std::size_t>(g)] = Add_Alternativ_Button_to_PS(
            x, y + 200 + 18 * g, 0, EV_L_GROUP, &v.l_group, g, 3, RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(it.l_group[static_cast<std::size_t>(g)],
                                           XEinw_Group_Names[static_cast<std::size_t>(g - 1)].c_str());
    }
}

// The items of the imperfection pane (made with the main sheet).
void Layout_XEinwImperf_Items() {
    const int x = sh.pane_x, y = sh.pane_y;
    SheetItems& it = sh.it;
    Values& v = sh.v;
    it.i_number = Add_Float_to_PS(x, y + 20, 5, "%4.0f", 0, EV_I_NUMBER, &v.i_number);
    it.i_name = Add_Text_to_PS(x + 60, y + 20, XEINW_NAME_LENGTH, 0, EV_I_NAME, v.i_name);
    it.i_type[1] = Add_Alternativ_Button_to_PS(x, y + 70, 0, EV_I_TYPE, &v.i_type, 1, 4, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(it.i_type[1], "manuell");
    it.i_type[2] = Add_Alternativ_Button_to_PS(x + 120, y + 70, 0, EV_I_TYPE, &v.i_type, 2, 4, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(it.i_type[2], "Eigenwert");
    it.i_eigen = Add_Float_to_PS(x + 230, y + 130, 6, "%5.0f", 0, EV_I_EIGEN, &v.i_eigen);
    it.i_ecc = Add_Float_to_PS(x + 230, y + 160, 6, "%5.2f", 0, EV_I_ECC, &v.i_ecc);
    it.i_creep = Add_Float_to_PS(x + 230, y + 190, 6, "%5.2f", 0, EV_I_CREEP, &v.i_creep);
    // The two columns form pairs by row, load-case number and factor. Both report the same event,
    // because Dispatch reads the whole table again after any edit.
    it.i_table = Add_Tabel_to_PS(0, IMPERF_ROWS, 0);
    it.i_col_lf = Add_Doub_Column_to_Tabel(x, y + 240, 0, it.i_table, 6, "%4.0f", 0.0);
    it.i_col_factor = Add_Doub_Column_to_Tabel(x + 70, y + 240, 0, it.i_table, 8, "%5.3f", 0.0);
    Set_Tabel_Column_ReturnCode(it.i_col_lf, EV_I_ROWS);
    Set_Tabel_Column_ReturnCode(it.i_col_factor, EV_I_ROWS);
}

void Layout_Panes() {
    Layout_XEinw_Pane();
    Layout_XEinwOrdner_Pane();
    Layout_XEinwLf_Pane();
    Layout_XEinwImperf_Items();
}

// Labels of categories and ψ types under the current norm; one blank marks
// an option that the norm does not offer.
const char* Psi_Label(int p) {
    // The type codes keep their meaning under both norms with labels: 7 is snow and 8 is wind in
    // each. Norm 1 therefore has gaps, such as 4 to 6, which appear as blanks.
    const int n = XEinw_View_Norm;
    if (n == 0) {
        static const char* const labels[] = {"Nutzlast: Wohn-, Büroräume", "Nutzlast: Versammlungs-, Verkaufsräume",
                                             "Nutzlast: Lagerräume", "Verkehrslast: Fahrzeug bis 30 kN",
                                             "Verkehrslast: Fahrzeug bis 160 kN", "Verkehrslast: Dachlasten",
                                             "Schneelast", "Windlast", "Temperatur", "Baugrundsetzung",
                                             "sonstige Einwirkungen"};
        return p >= 1 && p <= 11 ? labels[p - 1] : " ";
    }
    if (n == 1) {
        switch (p) {
        case 1: return "- Wohn-, Büroräume";
        case 2: return "- Versammlungs-, Verkaufsräume";
        case 3: return "- Lagerräume";
        case 7: return "Schneelasten";
        case 8: return "Windlasten";
        case 11: return "sonstige Einwirkungen";
        default: return " ";
        }
    }
    return " ";
}

const char* Category_Label(int c) {
    const int n = XEinw_View_Norm;
    // The blanks must agree with the activities that Show_XEinw_Pane sets, which locks or hides a
    // category without a label. Category 4, for example, has a label under norms 0 and 3 and is
    // enabled under the same two.
    switch (c) {
    case 1: return "ständige Lasten";
    case 2: return "veränderliche Lasten";
    case 3: return n == 0 ? "Flüssigkeitsdruck/Maschinenlasten" : " ";
    case 4: return n == 0 || n == 3 ? "Zwang" : " ";
    case 5: return n == 0 || n == 5 ? "Vorspannung" : " ";
    case 6: return n == 0 || n == 1 || n == 2 || n == 5 ? "Sonderlast" : " ";
    case 7: return n == 0 ? "Erdbeben" : " ";
    default: return " ";
    }
}

}  // namespace

// ---------------------------------------------------------------- panes

void Set_XEinw_Category_Labels(int draw) {
    if (!draw) return;
    SheetItems& it = sh.it;
    for (int c = 1; c <= 7; ++c) {
        const int colour = c == 6 ? RED_CI : c == 7 ? BLUE_CI : -1;
        Add_Aligned_Connected_Text_to_Button_of_PS(it.e_category[static_cast<std::size_t>(c)],
                                                   Cp850(Category_Label(c)).c_str(), FONT_NORMAL, colour);
    }
    for (int p = 1; p <= 11; ++p)
        Add_Connected_Text_to_Button_of_PS(it.e_psi[static_cast<std::size_t>(p)], Cp850(Psi_Label(p)).c_str());
}

void Hide_XEinw_Pane() {
    SheetItems& it = sh.it;
    for (int h : {it.e_number, it.e_name, it.e_fatigue, it.e_fatigue_note, it.e_auto, it.e_duration,
                  it.e_duration_note})
        Act(h, 0);
    for (int h : it.e_category) Act(h, 0);
    for (int h : it.e_psi) Act(h, 0);
    XEinw_Actions.current = nullptr;
}

void Hide_XEinwOrdner_Pane() {
    SheetItems& it = sh.it;
    for (int h : {it.o_name, it.o_action, it.o_parent, it.o_kind, it.o_bridge}) Act(h, 0);
    XEinw_Folders.current = nullptr;
}

void Hide_XEinwLf_Pane() {
    SheetItems& it = sh.it;
    for (int h : {it.l_number, it.l_name, it.l_action, it.l_none, it.l_folder, it.l_kind}) Act(h, 0);
    for (int h : it.l_group) Act(h, 0);
    XEinw_Load_Cases.current = nullptr;
}

void Hide_XEinwImperf_Pane() {
    SheetItems& it = sh.it;
    for (int h : {it.i_number, it.i_name, it.i_eigen, it.i_ecc, it.i_creep, it.i_col_lf, it.i_col_factor})
        Act(h, 0);
    for (int h : it.i_type) Act(h, 0);
    XEinw_Imperfections.current = nullptr;
}

// The return value tells whether the object is locked against deletion, as with the other Show
// functions; callers keep it in delete_locked. Null leads to the hint pane.
int Show_XEinw_Pane(XEinw* e) {
    if (!e) return Show_XEinw_Hint_Pane();
    Hide_All_Panes();
    Clear_Pane_Area();
    SheetItems& it = sh.it;
    Values& v = sh.v;
    // The class as the calculation takes it, from the first look (actions
    // made by the assistant carry the creator's class until then).
    e->duration = Effective_Duration_Class(*e);
    // The buffers are loaded before the items are enabled, so that no item comes up with the
    // values of the record before.
    v.e_number = e->number;
    Set_Text(v.e_name, sizeof v.e_name, e->name);
    v.e_category = e->category;
    v.e_psi = e->psi_type;
    v.e_fatigue = e->vibrations;
    v.e_auto = e->auto_duration;
    v.e_duration = e->duration;
    Sheet_Label(0, 10, "Einwirkung   (Nummer und Bezeichnung)");
    Set_XEinw_Category_Labels(1);
    Act(it.e_number, 1);
    Act(it.e_name, 1);
    const int n = XEinw_View_Norm;
    for (int c = 1; c <= 7; ++c) {
        const int h = it.e_category[static_cast<std::size_t>(c)];
        // The default is locked. Categories 1 and 2 are open under every norm. Norm 5 also opens 5
        // and 6 and hides 3, 4 and 7, while the other norms lock what they do not offer; norm 3,
        // for example, opens 4 and locks 3, 5, 6 and 7.
        int a = -1;
        if (c <= 2) a = 1;
        else if (n == 5) a = c == 5 || c == 6 ? 1 : 0;
        else if (c == 3 || c == 7) a = n == 0 ? 1 : -1;
        else if (c == 4) a = n == 0 || n == 3 ? 1 : -1;
        else if (c == 5) a = n == 0 ? 1 : -1;
        else if (c == 6) a = n <= 2 ? 1 : -1;
        Act(h, a);
    }
    for (int p = 1; p <= 11; ++p) {
        // Under norm 0, types 1 to 8 need category 2, while 9 to 11 are also open for category 4.
        // Norm 1 opens its labelled types for every category but 1 and 6. Norm 5 hides them all,
        // as its explanatory text takes their place; the other norms leave them locked.
        int a = -1;
        if (n == 5) a = 0;
        else if (n == 0) {
            if (p <= 8) a = e->category == 2 ? 1 : -1;
            else a = e->category == 2 || e->category == 4 ? 1 : -1;
        } else if (n == 1) {
            const bool offered = p <= 3 || p == 7 || p == 8 || p == 11;
            a = offered && e->category != 1 && e->category != 6 ? 1 : -1;
        }
        Act(it.e_psi[static_cast<std::size_t>(p)], a);
    }
    if (n == 5) {
        int y = 210;
        for (const char* l : {"Bei den Nachweisen im Brückenbau", "nach EC2-2, FB101/102 und DIN 1072/4227",
                              "werden die überlagerungstechnischen", "Eigenschaften der Lastfälle allein",
                              "über die Lastfallordner und deren", "brückenbauspezifischen Typisierungen",
                              "gesteuert."})
            Sheet_Label(20, y += 15, l);
    } else if (n == 2) {
        Sheet_Label(20, 215, "nach DIN 18800 ist");
        Sheet_Label(20, 230, "eine Klassifizierung ");
        Sheet_Label(20, 245, "veränderlicher Lasten");
        Sheet_Label(20, 260, "nicht erforderlich.");
    }
    // 0 hides the box and its help button when the options leave fatigue out.
    const int fatigue = XEinw_Options.fatigue ? 1 : 0;
    Act(it.e_fatigue, fatigue);
    Act(it.e_fatigue_note, fatigue);
    if (XEinw_Options.duration) {
        Sheet_Label(0, 424, "KLED:");  // left of the "auto" box
        Act(it.e_auto, 1);
        Act(it.e_duration, e->auto_duration ? -1 : 1);
        Act(it.e_duration_note, 1);
    }
    // Set last, because Hide_All_Panes above cleared it.
    XEinw_Actions.current = e;
    Set_Selection(e->id, -1, -1);
    // The lock on new actions also bars deletion. The test of the identifier against 0 keeps the
    // -1 for no protection from matching a record.
    return XEinw_No_New_Einw || (e->id == sh.protect_einw && e->id >= 0) ? 1 : 0;
}

int Show_XEinwOrdner_Pane(XEinwOrdner* o) {
    if (!o) return Show_XEinw_Hint_Pane();
    Hide_All_Panes();
    Clear_Pane_Area();
    SheetItems& it = sh.it;
    Values& v = sh.v;
    Set_Text(v.o_name, sizeof v.o_name, o->name);
    Refill(it.o_action, Action_Entries());
    v.o_action = std::max(0, XEinw_Actions.index_of(o->action));
    std::vector<std::string> kinds;
    // The entries follow list_c, so that EV_O_KIND can turn the chosen position back into a kind.
    // A kind that is not offered shows as entry 0 without a change to the record.
    for (int k : sh.list_c) kinds.push_back(Kind_Name(k, true));
    Refill(it.o_kind, kinds);
    const int pos = Position(sh.list_c, o->kind);
    v.o_kind = pos >= 0 ? pos : 0;
    v.o_bridge = std::clamp(o->bridge_type, 0, 26);
    // Must come before the next line, which reads the running number that this call gives the
    // parent. The folder itself and those below it are missing from the list, so they cannot be
    // chosen as parent.
    Fill_LfOrdner_Choice(it.o_parent, o, o->action);
    v.o_parent = o->parent ? o->parent->running_number : 0;
    Sheet_Label(0, 10, "Lastfallordnerbezeichnung");
    Sheet_Label(0, 50, "gehört zur Einwirkung");
    Sheet_Label(0, 90, "in Lastfallordner");
    Act(it.o_name, 1);
    Act(it.o_action, 1);
    Act(it.o_parent, 1);
    // Under norm 5 the kind cannot be chosen: the list is locked and the label names the
    // bridge-specific kind.
    if (XEinw_View_Norm == 5) {
        Act(it.o_kind, -1);
        Sheet_Label(200, 172, "brückenbauspezifisch");
    } else {
        Act(it.o_kind, 1);
    }
    Act(it.o_bridge, o->kind == XEINW_FOLDER_BRIDGE ? 1 : -1);
    XEinw_Folders.current = o;
    Set_Selection(o->action ? o->action->id : -1, -1, -1);
    return 0;
}

int Show_XEinwLf_Pane(XEinwLf* lf) {
    if (!lf) return Show_XEinw_Hint_Pane();
    Hide_All_Panes();
    Clear_Pane_Area();
    SheetItems& it = sh.it;
    Values& v = sh.v;
    v.l_number = lf->number;
    Set_Text(v.l_name, sizeof v.l_name, lf->name);
    Refill(it.l_action, Action_Entries());
    // Without an action the list shows its first entry but is locked. Clearing the "keine" box
    // makes EV_L_NONE assign just that entry.
    v.l_action = std::max(0, XEinw_Actions.index_of(lf->action));
    v.l_none = lf->action ? 0 : 1;
    std::vector<std::string> kinds;
    for (int k : sh.list_b) kinds.push_back(Kind_Name(k, false));
    Refill(it.l_kind, kinds);
    const int pos = Position(sh.list_b, lf->kind);
    v.l_kind = pos >= 0 ? pos : 0;
    v.l_group = lf->group;
    Fill_LfOrdner_Choice(it.l_folder, nullptr, lf->action);
    v.l_folder = lf->folder ? lf->folder->running_number : 0;
    Sheet_Label(0, 10, "Lastfall   (Nummer und Bezeichnung)");
    Sheet_Label(0, 50, "gehört zur Einwirkung");
    Sheet_Label(0, 90, "in Lastfallordner");
    const int with_action = lf->action ? 1 : -1;
    Act(it.l_number, 1);
    Act(it.l_name, 1);
    Act(it.l_action, with_action);
    Act(it.l_none, 1);
    Act(it.l_folder, with_action);
    const bool norm5 = XEinw_View_Norm == 5;
    // A folder decides the kind of the load cases in it, and norm 5 works through folders alone,
    // so kind and groups are hidden in both cases.
    if (norm5 || lf->folder) {
        Act(it.l_kind, 0);
        for (int h : it.l_group) Act(h, 0);
        if (lf->folder) Sheet_Label(0, 150, ("Lastfalltyp siehe Ordner " + XEinw_Trimmed(lf->folder->name)).c_str());
    } else {
        Act(it.l_kind, with_action);
        const int g = lf->kind == XEINW_LF_ALTERNATIVE && lf->action ? 1 : -1;
        for (int h : it.l_group) Act(h, g);
        Sheet_Label(0, 150, "Lastfalltyp:");
        Sheet_Label(0, 205, "Gruppenzuordnung");
    }
    XEinw_Load_Cases.current = lf;
    Set_Selection(lf->action ? lf->action->id : -1, lf->id, -1);
    return lf->id == sh.protect_lf && lf->id >= 0 ? 1 : 0;
}

int Show_XEinwImperf_Pane(XEinwImperf* im) {
    if (!im) return Show_XEinw_Hint_Pane();
    Hide_All_Panes();
    Clear_Pane_Area();
    SheetItems& it = sh.it;
    Values& v = sh.v;
    v.i_number = im->number;
    Set_Text(v.i_name, sizeof v.i_name, im->name);
    v.i_type = im->type;
    v.i_option = im->option;
    v.i_eigen = im->eigenmode;
    v.i_ecc = im->eccentricity;
    v.i_creep = im->creep;
    // The table may have grown for an earlier imperfection, so every row is blanked first.
    // Otherwise old rows would stand below a shorter new list.
    for (int r = 0; r < Inquire_Tabel_Length(it.i_table); ++r) {
        ReSet_Doub_Column_of_Tabel(it.i_col_lf, r, 0.0);
        ReSet_Doub_Column_of_Tabel(it.i_col_factor, r, 0.0);
    }
    for (std::size_t r = 0; r < im->rows.size(); ++r) {
        const int row = static_cast<int>(r);
        // Existing rows are overwritten and further ones appended. With ten pairs and the eight
        // rows at the start, pairs 9 and 10 are appended.
        if (row < Inquire_Tabel_Length(it.i_table)) {
            ReSet_Doub_Column_of_Tabel(it.i_col_lf, row, im->rows[r].load_case);
            ReSet_Doub_Column_of_Tabel(it.i_col_factor, row, im->rows[r].factor);
        } else {
            Fill_Doub_Column_of_Tabel(it.i_col_lf, im->rows[r].load_case);
            Fill_Doub_Column_of_Tabel(it.i_col_factor, im->rows[r].factor);
        }
    }
    Sheet_Label(0, 10, "Imperfektion   (Nummer und Bezeichnung)");
    Sheet_Label(0, 60, "Imperfektionstyp");
    Act(it.i_number, 1);
    Act(it.i_name, 1);
    // Value 1 in the view flags offers the manual type and value 2 the eigenmode type; a type that
    // is not offered is locked.
    Act(it.i_type[1], XEinw_View_Flags & 1 ? 1 : -1);
    Act(it.i_type[2], XEinw_View_Flags & 2 ? 1 : -1);
    // The fields and the table belong to the eigenmode type; for the manual type they are locked
    // but stay visible.
    const int eigen = im->type == XEINW_IMPERF_EIGENMODE ? 1 : -1;
    for (int h : {it.i_eigen, it.i_ecc, it.i_creep, it.i_col_lf, it.i_col_factor}) Act(h, eigen);
    XEinw_Imperfections.current = im;
    Set_Selection(-1, -1, im->id);
    return im->id == sh.protect_imperf && im->id >= 0 ? 1 : 0;
}

int Show_Unassigned_Lf_Pane() {
    Hide_All_Panes();
    Clear_Pane_Area();
    int y = 20;
    for (const char* l : {"Dieser Ordner enthält Lastfälle", "ohne Einwirkungszuordnung. Diese",
                          "werden von den Nachweisen ignoriert.", "", "Klicken Sie auf das Mülleimersymbol,",
                          "um den Ordner mit all seinen Last-", "fällen zu löschen. Bedenken Sie, dass",
                          "dabei gegebenenfalls auch die den", "Lastfällen zugeordneten Lastbilder",
                          "verloren gehen."})
        Sheet_Label(0, y += 16, l);
    // Must follow Hide_All_Panes, which resets it. Together with the result 0 it lets the delete
    // button act on the whole group of unassigned load cases.
    XEinw_Unassigned_Selected = 1;
    Set_Selection(-1, -1, -1);
    return 0;
}

int Show_XEinw_Hint_Pane() {
    Hide_All_Panes();
    Clear_Pane_Area();
    Sheet_Label(40, 36, "Klicken Sie auf den nebenstehend");
    Sheet_Label(40, 52, "dargestellten Button, um eine");
    Sheet_Label(40, 68, "neue Einwirkung zu erzeugen.");
    if (!XEinw_Actions.empty()) {
        Sheet_Label(40, 100, "Klicken Sie im Baumfenster auf");
        Sheet_Label(40, 116, "eine der bereits eingerichteten");
        Sheet_Label(40, 132, "Einwirkungen, um ihre Eigenschaften");
        Sheet_Label(40, 148, "zu bearbeiten.");
    }
    Set_Selection(-1, -1, -1);
    return 1;
}

// ---------------------------------------------------------------- main sheet

namespace {

void Rebuild_And_Show() {
    Build_XEinw_Tree(0);
    if (sh.open && XEinw_Tree()) redrawTreeView(XEinw_Tree());
}

// After a structural change: rebuild the tree and show the current object.
void After_Change() {
    // Copied first, since the Show functions clear the four current pointers before they set one.
    XEinw* e = XEinw_Actions.current;
    XEinwOrdner* o = XEinw_Folders.current;
    XEinwLf* lf = XEinw_Load_Cases.current;
    XEinwImperf* im = XEinw_Imperfections.current;
    if (lf) Set_Selection(lf->action ? lf->action->id : -1, lf->id, -1);
    else if (im) Set_Selection(-1, -1, im->id);
    else if (e) Set_Selection(e->id, -1, -1);
    else Set_Selection(-1, -1, -1);
    Rebuild_And_Show();
    if (lf) sh.delete_locked = Show_XEinwLf_Pane(lf);
    else if (o) sh.delete_locked = Show_XEinwOrdner_Pane(o);
    else if (im) sh.delete_locked = Show_XEinwImperf_Pane(im);
    else if (e) sh.delete_locked = Show_XEinw_Pane(e);
    else sh.delete_locked = Show_XEinw_Hint_Pane();
}

template <class T>
int Largest_Number(const XEinwList<T>& list) {
    // Starting at 0 gives the first record of an empty list the number 1.
    int n = 0;
    for (auto& r : list.items) n = std::max(n, r->number);
    return n;
}

void Focus_Name(int item) {
    Quick_Mark_Next_WinTextBuffer(item);
    Set_Forced_Next_Event_to_Prop_Sheet(0);
}

void New_Action() {
    // Read before the record is created, as the new one would count as well.
    const bool first = XEinw_Actions.empty();
    const int number = Largest_Number(XEinw_Actions) + 1;
    XEinw* e = Create_XEinw();
    if (!e) return;
    e->id = ++XEinw_Actions.last_id;
    e->number = number;
    e->name = XEinw_Padded("neue Einwirkung", XEINW_NAME_LENGTH);
    e->category = first ? EINW_PERMANENT : EINW_VARIABLE;
    e->psi_type = XEinw_Last_Psi_Type;
    e->vibrations = 1;
    e->auto_duration = 1;
    // Worked out from the record, so it must follow the category, ψ type and automatic flag.
    e->duration = Effective_Duration_Class(*e);
    e->tree_state = XEINW_TREE_EXPANDED;
    // Clears the old current object, so that After_Change finds the new one alone. Setting the
    // pointer before this call would lose it.
    Hide_All_Panes();
    XEinw_Actions.current = e;
    After_Change();
    Focus_Name(sh.it.e_name);
}

void New_Folder() {
    if (XEinw_Actions.empty()) {
        Init_Message();
        Fill_Message("Erzeugen Sie bitte zunächst eine Einwirkung");
        Draw_Message();
        return;
    }
    // A new folder goes to the current action at its top level, into the current folder, or beside
    // the current load case in that one's folder. With none of these it goes to the first action.
    XEinw* action = XEinw_Actions.head();
    XEinwOrdner* parent = nullptr;
    if (XEinw_Actions.current) {
        action = XEinw_Actions.current;
    } else if (XEinw_Folders.current) {
        action = XEinw_Folders.current->action;
        parent = XEinw_Folders.current;
    } else if (XEinw_Load_Cases.current && XEinw_Load_Cases.current->action) {
        action = XEinw_Load_Cases.current->action;
        parent = XEinw_Load_Cases.current->folder;
    }
    int kind;
    // Norm 5 takes bridge-specific folders alone. Otherwise the kind chosen last is used if the
    // request offers it, else the first one offered; -1 when none is offered.
    if (XEinw_View_Norm == 5) kind = XEINW_FOLDER_BRIDGE;
    else if (Contains(sh.list_c, rem.last_folder_kind)) kind = rem.last_folder_kind;
    else kind = sh.list_c.empty() ? -1 : sh.list_c.front();
    XEinwOrdner* o = Create_XEinwOrdner();
    if (!o) return;
    o->name = XEinw_Padded(Cp850("Ordner für Lastfälle"), XEINW_FOLDER_NAME_LENGTH);
    o->action = action;
    o->parent = parent;
    o->kind = kind;
    o->bridge_type = 0;
    o->tree_state = XEINW_TREE_EXPANDED;
    Hide_All_Panes();
    XEinw_Folders.current = o;
    After_Change();
    Focus_Name(sh.it.o_name);
}

void New_Load_Case() {
    // Both stay null when none of the three is current, and the load case is then unassigned.
    // Beside a current load case the new one takes over its action and folder.
    XEinw* action = nullptr;
    XEinwOrdner* folder = nullptr;
    if (XEinw_Actions.current) {
        action = XEinw_Actions.current;
    } else if (XEinw_Load_Cases.current) {
        action = XEinw_Load_Cases.current->action;
        folder = XEinw_Load_Cases.current->folder;
    } else if (XEinw_Folders.current) {
        action = XEinw_Folders.current->action;
        folder = XEinw_Folders.current;
    }
    const int number = Largest_Number(XEinw_Load_Cases) + 1;
    XEinwLf* lf = Create_XEinwLf();
    if (!lf) return;
    lf->id = ++XEinw_Load_Cases.last_id;
    lf->number = number;
    lf->name = XEinw_Padded("neuer Lastfall", XEINW_NAME_LENGTH);
    lf->action = action;
    lf->folder = folder;
    if (Contains(sh.list_b, rem.last_lf_kind)) lf->kind = rem.last_lf_kind;
    else lf->kind = sh.list_b.empty() ? -1 : sh.list_b.front();
    lf->group = lf->kind == XEINW_LF_ALTERNATIVE ? rem.last_group : 1;
    rem.last_lf_kind = lf->kind;
    rem.last_group = lf->group;
    Hide_All_Panes();
    XEinw_Load_Cases.current = lf;
    After_Change();
    Focus_Name(sh.it.l_name);
}

void New_Imperfection() {
    const int number = Largest_Number(XEinw_Imperfections) + 1;
    XEinwImperf* im = Create_XEinwImperf();
    if (!im) return;
    im->id = ++XEinw_Imperfections.last_id;
    im->number = number;
    im->name = XEinw_Padded("neue Imperfektion", XEINW_NAME_LENGTH);
    // The eigenmode values are preset even for this type, so a later switch starts from mode 1,
    // eccentricity 0 and creep 2.5.
    im->type = XEINW_IMPERF_MANUAL;
    im->rows.clear();
    im->option = 1;
    im->eigenmode = 1;
    im->eccentricity = 0.0;
    im->creep = 2.5;
    Hide_All_Panes();
    XEinw_Imperfections.current = im;
    After_Change();
    Focus_Name(sh.it.i_name);
}

// A new number: ignored when unchanged, refused when 0 or less.
template <class T>
bool Take_Number(T* r, double& field) {
    if (!r) return false;
    // Decimals are cut off: 7.9 counts as 7. True tells the caller that the list must be sorted
    // again, and a refused value puts the old number back into the field.
    const int n = static_cast<int>(field);
    if (n == r->number) return false;
    if (n <= 0) {
        field = r->number;
        return false;
    }
    r->number = n;
    return true;
}

void Take_Name(std::string& name, const char* buffer, int length) {
    // Padded to the stored length before comparison, since names in the records carry their
    // padding.
    const std::string n = XEinw_Padded(Replace_XEinw_Apostrophes(buffer), length);
    if (n != name) name = n;
}

void Show_Eigen_Note() {
    Init_Message();
    for (const char* l :
         {"Hinweis zum Imperfektionstyp \"Eigenwert\" bei Stahlbetonnachweisen:", " ",
          "Beim Imperfektionstyp \"Eigenwert\" wird eine Vorverformung ermittelt,",
          "mit der die Auswirkung des Kriechens beim Knicknachweis berücksichtigt",
          "werden kann. Wir empfehlen stattdessen, Kriechen über die Modifikation",
          "der Spannungs-Dehnungslinie (entspr. EC 2, 3.1.4) zu berücksichtigen.", " ",
          "Zur Aktivierung siehe Stabbezogene Bemessungsoptionen, Register Eurocode 2,",
          "Schalttafel \"Kriechen und Schwinden\". Diese gilt dann auch für die",
          "Gebrauchtstauglichkeitsnachweise und berücksichtigt zudem den Schwindeinfluss.", " ",
          "Auf keinen Fall sollten beide Ansätze gleichzeitig verwendet werden!"})
        Fill_Message(Cp850(l));
    Draw_Message();
}

// The current object may not be deleted: actions under the request's lock or
// with the protected identifier, load cases and imperfections with theirs;
// nothing current but the hint pane.
int Delete_Lock() {
    if (const XEinw* e = XEinw_Actions.current) return XEinw_No_New_Einw || e->id == sh.protect_einw ? 1 : 0;
    if (const XEinwLf* lf = XEinw_Load_Cases.current) return lf->id == sh.protect_lf ? 1 : 0;
    if (const XEinwImperf* im = XEinw_Imperfections.current) return im->id == sh.protect_imperf ? 1 : 0;
    if (XEinw_Folders.current || XEinw_Unassigned_Selected) return 0;
    return 1;
}

// The picture strip over the row of buttons: each button shows its picture,
// the button's face shines through the strip's background, and an inactive
// button is dotted over in the face colour.
constexpr int BUTTON_STEP = 36, BUTTON_SIZE = 24;

void Draw_Button_Strip() {
    if (!sh.open) return;
    ScreenDrawGuard guard;
    // As many pictures as there are buttons (the strip's last one belongs to
    // the import button, which only some hosts offer).
    const int width = BUTTON_STEP * static_cast<int>(sh.buttons.size());
    pxDrawPartialTransparentDIB("Einwbuts.bmp", 0, 0, width - 1, BUTTON_STEP - 1, sh.strip_x, sh.strip_y,
                                sh.strip_x + width - 1, sh.strip_y + BUTTON_STEP - 1, 0, 0, 255, 251, 240);
    pxFgc(GetVURColor(-4));
    for (std::size_t k = 0; k < sh.buttons.size(); ++k) {
        if (Activity_of_PS_Item(sh.buttons[k]) == 1) continue;
        // The strip starts 3 pixels left of and 5 above the first button (x1 + 5 against x1 + 8,
        // y1 + 5 against y1 + 10), so these offsets lead from the picture back to the button.
        const int x = sh.strip_x + 3 + BUTTON_STEP * static_cast<int>(k), y = sh.strip_y + 5;
        // Every second pixel, shifted by one on odd rows, gives a chequered pattern of 12 dots in
        // each of the 24 rows.
        for (int yy = y; yy < y + BUTTON_SIZE; ++yy)
            for (int xx = x + (yy & 1); xx < x + BUTTON_SIZE; xx += 2) pxDot(xx, yy);
    }
}

// Runs before each wait for input, so the buttons match the records and the current object after
// any event.
void Apply_Activity() {
    SheetItems& it = sh.it;
    sh.delete_locked = Delete_Lock();
    // A current imperfection does not count, as it gives no action or folder for a new load case.
    const bool any_current = XEinw_Actions.current || XEinw_Load_Cases.current || XEinw_Folders.current;
    int new_lf = 1;
    if (XEinw_No_New_Lf) new_lf = -1;
    else if (XEinw_Lf_Needs_Current) new_lf = any_current ? 1 : -1;
    Act(it.b_new_lf, new_lf);
    Act(it.b_new_folder, XEinw_No_New_Folders ? -1 : 1);
    Act(it.b_delete, sh.delete_locked ? -1 : 1);
    const bool lfs = !XEinw_Load_Cases.empty();
    Act(it.b_overview, lfs ? 1 : -1);
    Act(it.b_check, lfs ? 1 : -1);
    Act(it.b_renumber, lfs || !XEinw_Actions.empty() || !XEinw_Imperfections.empty() ? 1 : -1);
    // The four comment options stand for action, folder, load case and imperfection in this order.
    // With nothing current the button stays locked.
    int comment = -1;
    if (XEinw_Actions.current) comment = XEinw_Options.comments[0] ? 1 : -1;
    else if (XEinw_Folders.current) comment = XEinw_Options.comments[1] ? 1 : -1;
    else if (XEinw_Load_Cases.current) comment = XEinw_Options.comments[2] ? 1 : -1;
    else if (XEinw_Imperfections.current) comment = XEinw_Options.comments[3] ? 1 : -1;
    Act(it.b_comment, comment);
    Draw_Button_Strip();  // a button drawn anew lies over its picture
}

int Collect(TreeElement* element, void* data, int) {
    static_cast<std::vector<TreeElement*>*>(data)->push_back(element);
    return 1;
}

// Delete deletes the current object; cursor up and down select the previous
// or next element of the tree and show its pane.
void Handle_Key() {
    constexpr int KEY_UP = 328, KEY_DOWN = 336, KEY_DELETE = 339;
    const int key = getkey();
    if (key == KEY_DELETE) {
        // The key does not pass through the button, so its lock must be tested here.
        if (!sh.delete_locked) Delete_XEinw_Object();
        return;
    }
    if ((key != KEY_UP && key != KEY_DOWN) || !XEinw_Tree()) return;
    std::vector<TreeElement*> all;
    applyToTreeViewElements(XEinw_Tree(), -1, nullptr, Collect, &all);
    if (all.empty()) return;
    const auto at = std::find(all.begin(), all.end(), getTreeViewSelection(XEinw_Tree()));
    // Without a selection the count starts at the first element, so down goes to the second and up
    // does nothing. There is no wrap at either end.
    std::ptrdiff_t i = at == all.end() ? 0 : at - all.begin();
    i += key == KEY_UP ? -1 : 1;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(all.size())) return;
    TreeElement* next = all[static_cast<std::size_t>(i)];
    XEinw_Tree_Event(XEinw_Tree(), next, TREE_EVENT_CHECK, 0);
    showTreeViewElement(XEinw_Tree(), next, 1);
}

void Dispatch(int code) {
    Values& v = sh.v;
    // Taken before the event runs, since After_Change and the Show functions change the current
    // objects. The pointers for the kinds not shown are null, so the cases below test theirs
    // before they write through it.
    XEinw* e = XEinw_Actions.current;
    XEinwOrdner* o = XEinw_Folders.current;
    XEinwLf* lf = XEinw_Load_Cases.current;
    XEinwImperf* im = XEinw_Imperfections.current;
    switch (code) {
    case EV_LIBRARY: XEinw_Library_Dialog(); break;
    case EV_NEW_EINW: New_Action(); break;
    case EV_NEW_FOLDER: New_Folder(); break;
    case EV_NEW_LF: New_Load_Case(); break;
    case EV_NEW_IMPERF: New_Imperfection(); break;
    case EV_DELETE:
        if (!sh.delete_locked) Delete_XEinw_Object();
        break;
    case EV_RENUMBER: Renumber_XEinw(); break;
    case EV_OVERVIEW: Show_XEinwLf_Overview(); break;
    case EV_CHECK: Check_XEinw_State(); break;
    case EV_HELP: Helpview(XEinw_Help_Key.c_str()); break;
    case EV_IMPORT:
        if (XEinw_Host_Hooks.import_lfs) XEinw_Host_Hooks.import_lfs();
        After_Change();
        break;
    case EV_GROUP_NAMES: Edit_XEinw_Group_Names(); break;
    case EV_VIEW: Edit_XEinw_View_Options(); break;
    case EV_KEY: Handle_Key(); break;
    case EV_E_NUMBER:
        if (Take_Number(e, v.e_number)) {
            Sort_XEinw_By_Number();
            After_Change();
        }
        break;
    case EV_L_NUMBER:
        if (Take_Number(lf, v.l_number)) {
            Sort_XEinwLf_By_Number();
            After_Change();
        }
        break;
    case EV_I_NUMBER:
        if (Take_Number(im, v.i_number)) {
            std::stable_sort(XEinw_Imperfections.items.begin(), XEinw_Imperfections.items.end(),
                             [](const auto& a, const auto& b) { return a->number < b->number; });
            After_Change();
        }
        break;
    case EV_E_NAME:
        if (e) Take_Name(e->name, v.e_name, XEINW_NAME_LENGTH), After_Change();
        break;
    case EV_O_NAME:
        if (o) Take_Name(o->name, v.o_name, XEINW_FOLDER_NAME_LENGTH), After_Change();
        break;
    case EV_L_NAME:
        if (lf) Take_Name(lf->name, v.l_name, XEINW_NAME_LENGTH), After_Change();
        break;
    case EV_I_NAME:
        if (im) Take_Name(im->name, v.i_name, XEINW_NAME_LENGTH), After_Change();
        break;
    case EV_E_CATEGORY:
        // The category decides which ψ types are open, so the pane is built anew after a change.
        if (Change_XEinw_Category(v.e_category)) sh.delete_locked = Show_XEinw_Pane(e);
        break;
    case EV_E_PSI:
        Change_XEinw_Psi_Type(v.e_psi);
        // The new type can change the automatic duration class, so the list's buffer takes it
        // over.
        if (e) v.e_duration = e->duration;
        break;
    case EV_E_AUTO:
        Change_XEinw_Auto_Duration(v.e_auto);
        if (e) {
            v.e_duration = e->duration;
            Act(sh.it.e_duration, e->auto_duration ? -1 : 1);
        }
        break;
    case EV_E_FATIGUE: Change_XEinw_Fatigue(v.e_fatigue); break;
    case EV_E_DURATION: Change_XEinw_Duration(v.e_duration); break;
    case EV_E_FATIGUE_NOTE: Show_Fatigue_Note(); break;
    case EV_E_DURATION_NOTE: Show_Duration_Note(); break;
    case EV_O_ACTION:
        if (o) {
            Set_XEinwOrdner_Einw(o, XEinw_Actions.at(v.o_action));
            After_Change();
        }
        break;
    case EV_O_KIND:
        if (o) {
            // A position outside the offered kinds falls back to kind 0.
            o->kind = v.o_kind >= 0 && v.o_kind < static_cast<int>(sh.list_c.size())
                          ? sh.list_c[static_cast<std::size_t>(v.o_kind)]
                          : 0;
            rem.last_folder_kind = o->kind;
            sh.delete_locked = Show_XEinwOrdner_Pane(o);
        }
        break;
    case EV_O_PARENT:
        if (o) {
            // The position in the parent list is the running number that Fill_LfOrdner_Choice gave
            // for this pane; 0 finds nothing and puts the folder at the top level. Numbering the
            // folders anew between the two would pick a wrong parent.
            XEinwOrdner* p = Find_XEinwOrdner_By_Running_Number(v.o_parent);
            // A parent at or below the folder would close a loop and keep Below from ending.
            if (!p || !Below(p, o)) o->parent = p;
            After_Change();
        }
        break;
    case EV_O_BRIDGE:
        if (o) o->bridge_type = std::clamp(v.o_bridge, 0, 26);
        break;
    case EV_L_ACTION:
        if (lf) {
            lf->action = XEinw_Actions.at(v.l_action);
            // The old folder belongs to the action before, and a load case and its folder must
            // share one action.
            lf->folder = nullptr;
            After_Change();
        }
        break;
    case EV_L_NONE:
        if (lf) {
            if (v.l_none) {
                lf->action = nullptr;
                lf->folder = nullptr;
                Init_Message();
                Set_Message_Title("Warnung");
                Set_Message_Symbol(2, 0, 0, 0);
                Fill_Message("Ein Lastfall ohne");
                Fill_Message("Einwirkungszuordnung");
                Fill_Message(Cp850("kann bei den Nachweisen"));
                Fill_Message(Cp850("nicht berücksichtigt werden!"));
                Draw_Message();
            } else {
                lf->action = XEinw_Actions.at(v.l_action);
            }
            After_Change();
        }
        break;
    case EV_L_KIND:
        if (lf) {
            lf->kind = v.l_kind >= 0 && v.l_kind < static_cast<int>(sh.list_b.size())
                           ? sh.list_b[static_cast<std::size_t>(v.l_kind)]
                           : 0;
            rem.last_lf_kind = lf->kind;
            sh.delete_locked = Show_XEinwLf_Pane(lf);
        }
        break;
    case EV_L_GROUP:
        if (lf) {
            lf->group = v.l_group;
            rem.last_group = v.l_group;
        }
        break;
    case EV_L_FOLDER:
        if (lf) {
            lf->folder = Find_XEinwOrdner_By_Running_Number(v.l_folder);
            After_Change();
        }
        break;
    case EV_I_TYPE:
        if (im) {
            im->type = v.i_type;
            // The note comes up once, until Reset_XEinw_Sheets clears the mark.
            if (im->type == XEINW_IMPERF_EIGENMODE && !rem.eigen_note_shown) {
                rem.eigen_note_shown = 1;
                Show_Eigen_Note();
            }
            sh.delete_locked = Show_XEinwImperf_Pane(im);
        }
        break;
    case EV_I_OPTION:
        if (im) im->option = static_cast<int>(v.i_option);
        break;
    case EV_I_EIGEN:
        if (im) im->eigenmode = static_cast<int>(v.i_eigen);
        break;
    case EV_I_ECC:
        if (im) im->eccentricity = v.i_ecc;
        break;
    case EV_I_CREEP:
        if (im) im->creep = v.i_creep;
        break;
    case EV_I_ROWS:
        if (im) {
            // The record's list is built anew from the table. Rows with load case 0 are blank and
            // are passed over, so gaps in the table close up when the pane is next shown.
            im->rows.clear();
            const int n = Inquire_Tabel_Length(sh.it.i_table);
            for (int r = 0; r < n; ++r) {
                const int lfn = static_cast<int>(Get_Doub_Column_of_Tabel(sh.it.i_col_lf, r));
                if (lfn == 0) continue;
                im->rows.push_back({lfn, Get_Doub_Column_of_Tabel(sh.it.i_col_factor, r)});
            }
        }
        break;
    case EV_COMMENT: {
        // One pointer serves all four record types; null means that nothing is current and the
        // event has no effect.
        std::optional<std::string>* c = e ? &e->comment : o ? &o->comment : lf ? &lf->comment : im ? &im->comment : nullptr;
        if (!c) break;
        if (!XEinw_Host_Hooks.edit_comment) {
            // Without the host's comment dialog the comment keeps its text.
            PrintMessage("%s", Cp850("Der Anmerkungseditor steht hier nicht zur Verfügung.").c_str());
            break;
        }
        XEinw_Host_Hooks.edit_comment(*c, XEinw_Comment_Title().c_str());
        break;
    }
    default:
        // Codes from 48 on come from the tree, which gets the sheet's displacement along with the
        // code.
        if (code >= EV_TREE_FIRST && XEinw_Tree()) updateTreeView(XEinw_Tree(), sh.dx, sh.dy, code);
        break;
    }
}

}  // namespace

std::string XEinw_Comment_Title() {
    // snprintf cuts a long title to 119 characters and keeps the end mark. With nothing current
    // the result is empty.
    char title[120];
    if (const XEinw* e = XEinw_Actions.current)
        std::snprintf(title, sizeof title, "Anmerkungen zur Einwirkung %d: %s", e->number, XEinw_Trimmed(e->name).c_str());
    else if (const XEinwOrdner* o = XEinw_Folders.current)
        std::snprintf(title, sizeof title, "Anmerkungen zum Lastfallordner %s", XEinw_Trimmed(o->name).c_str());
    else if (const XEinwLf* lf = XEinw_Load_Cases.current)
        std::snprintf(title, sizeof title, "Anmerkungen zum Lastfall %d: %s", lf->number, XEinw_Trimmed(lf->name).c_str());
    else if (const XEinwImperf* im = XEinw_Imperfections.current)
        std::snprintf(title, sizeof title, "Anmerkungen zur Imperfektion %d: %s", im->number,
                      XEinw_Trimmed(im->name).c_str());
    else
        return {};
    return title;
}

const std::vector<int>& XEinw_Offered_Norms() { return sh.list_a; }

int XEinw_Main_Sheet(XEinwArgs* request) {
    const XEinwArgs defaults;
    const XEinwArgs& a = request ? *request : defaults;
    Set_Selection(a.select_einw, a.select_lf, a.select_imperf);
    const bool protect = a.flags & XEINW_ARG_PROTECTED;
    // Without the flag the identifiers are ignored and -1 locks none.
    sh.protect_einw = protect ? a.protect_einw : -1;
    sh.protect_lf = protect ? a.protect_lf : -1;
    sh.protect_imperf = protect ? a.protect_imperf : -1;
    sh.list_a = (a.flags & XEINW_ARG_LIST_A) ? a.list_a : Default_List(0);
    sh.list_b = (a.flags & XEINW_ARG_LIST_B) ? a.list_b : Default_List(1);
    sh.list_c = (a.flags & XEINW_ARG_LIST_C) ? a.list_c : Default_List(2);
    XEinw_No_New_Einw = (a.flags & XEINW_ARG_NO_NEW_EINW) ? 1 : 0;
    XEinw_No_New_Lf = (a.flags & XEINW_ARG_NO_NEW_LF) ? 1 : 0;
    XEinw_No_Imperfections = (a.flags & XEINW_ARG_NO_NEW_IMPERF) ? 1 : 0;
    XEinw_Lf_Needs_Current = (a.flags & XEINW_ARG_LF_NEEDS_CURRENT) ? 1 : 0;
    XEinw_No_New_Folders = (a.flags & XEINW_ARG_NO_NEW_FOLDERS) ? 1 : 0;
    // The current norm must be among the offered ones, else the first one takes its place, or -1
    // when the list is empty.
    if (!Contains(sh.list_a, XEinw_View_Norm)) XEinw_View_Norm = sh.list_a.empty() ? -1 : sh.list_a.front();
    Update_Auto_Duration_Classes();

    // The centre is remembered rather than the corner. On a screen 1920 pixels wide the first
    // centre is 960, and the sheet runs from 960 - 314 = 646 to 1275.
    if (rem.centre_x < 0) {
        rem.centre_x = NPIXEL_X / 2;
        rem.centre_y = NPIXEL_Y / 2;
    }
    if (a.flags & XEINW_ARG_FULL_SCREEN) {
        sh.x1 = 0, sh.y1 = 0, sh.x2 = NPIXEL_X - 1, sh.y2 = NPIXEL_Y - 1;
    } else {
        sh.x1 = rem.centre_x - SHEET_W / 2;
        sh.y1 = rem.centre_y - SHEET_H / 2;
        sh.x2 = sh.x1 + SHEET_W;
        sh.y2 = sh.y1 + SHEET_H;
        // Gets the corners by address, so positions must be derived from them after this call.
        Check_Prop_Sheet_Frames(&sh.x1, &sh.y1, &sh.x2, &sh.y2);
    }
    Define_Prop_Sheet(sh.x1, sh.y1, sh.x2, sh.y2, 1, 1, "Verwaltung der Einwirkungen", 200, 1);
    // Clear_Pane_Area and Draw_Button_Strip draw nothing until this is set.
    sh.open = true;
    sh.pane_x = sh.x1 + 270;
    sh.pane_y = sh.y1 + 70;
    sh.strip_x = sh.x1 + 5;
    sh.strip_y = sh.y1 + 5;
    sh.buttons.clear();
    SheetItems& it = sh.it;
    int bx = sh.x1 + 8;
    // Each call places a button 36 pixels right of the one before. The calls must keep the order
    // of the pictures in the strip.
    auto button = [&](int code, const char* tip_utf8, int activity) {
        const int b = Add_Single_Button_to_PS(bx, sh.y1 + 10, activity, code, nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, Cp850(tip_utf8).c_str());
        sh.buttons.push_back(b);
        bx += BUTTON_STEP;
        return b;
    };
    // Either type of imperfection is enough, hence the mask 3 = 1 + 2.
    const bool imperf_offered = !XEinw_No_Imperfections && (XEinw_View_Flags & 3);
    it.b_library = button(EV_LIBRARY, "speichern und laden", (a.flags & XEINW_ARG_NO_LIBRARY) ? -1 : 1);
    it.b_new_einw = button(EV_NEW_EINW, "eine neue\nEinwirkung\nhinzufügen", XEinw_No_New_Einw ? -1 : 1);
    it.b_new_folder = button(EV_NEW_FOLDER, "einen neuen\nLastfallordner\nhinzufügen", XEinw_No_New_Folders ? -1 : 1);
    it.b_new_lf = button(EV_NEW_LF, "einen neuen\nLastfall\nhinzufügen", 1);
    it.b_new_imperf = button(EV_NEW_IMPERF, "eine neue\nImperfektion\nhinzufügen", imperf_offered ? 1 : -1);
    it.b_comment = button(EV_COMMENT, "benutzerdefinierte\nAnmerkungen", -1);
    it.b_delete = button(EV_DELETE, "Objekt löschen", 1);
    it.b_view = button(EV_VIEW, "Darstellungseigenschaften\nder Einwirkungsattribute", sh.list_a.size() >= 2 ? 1 : -1);
    it.b_overview = button(EV_OVERVIEW, "aktuelle\nLastfalleigenschaften\nim Überblick", 1);
    it.b_renumber = button(EV_RENUMBER, "Objekte neu\ndurchnumerieren", 1);
    button(EV_GROUP_NAMES, "Bezeichnungen der\nalternativen\nLastfallgruppen\nbearbeiten", 1);
    it.b_check = button(EV_CHECK, "Zustand überprüfen", 1);
    button(EV_CANCEL, "Bearbeitung\nabbrechen", 1);
    button(EV_HELP, "Hilfe", 1);
    button(EV_FINISH, "Bearbeitung\nbeenden", 1);
    // Last in the row, so its absence moves no other button away from its picture.
    if (XEinw_Host_Hooks.import_lfs) button(EV_IMPORT, "Lastfälle importieren", 1);
    {
        // Drawn after the buttons whenever the sheet is drawn.
        SheetCustomArea strip;
        strip.x1 = sh.strip_x;
        strip.y1 = sh.strip_y;
        strip.x2 = bx;
        strip.y2 = sh.strip_y + BUTTON_STEP - 1;
        strip.draw = Draw_Button_Strip;
        strip.moved = [](int dx, int dy) {
            sh.strip_x += dx;
            sh.strip_y += dy;
        };
        Sheet_Add_Custom_Area(std::move(strip));
    }
    Layout_Panes();

    Build_XEinw_Tree(1);
    sh.layout = TreeLayout{};
    // Left, top and right edge of the tree; it ends 15 pixels left of the pane's origin at x1 +
    // 270.
    sh.layout.words[1] = sh.x1 + 8;
    sh.layout.words[2] = sh.y1 + 60;
    sh.layout.words[3] = sh.x1 + 255;
    // The notice on defined checks stands under the tree.
    const bool checks_notice = XEinw_Host_Hooks.count_checks && XEinw_Host_Hooks.count_checks() > 0;
    sh.layout.words[4] = checks_notice ? sh.y2 - NOTICE_HEIGHT : sh.y2 - 10;
    sh.layout.words[9] = EV_TREE_FIRST;
    sh.layout.check_event = XEinw_Tree_Event;
    Install_XEinw_Tree_Images(sh.layout);
    TreeColours saved_colours;
    // The colours are not set for one tree alone, so the old ones are kept and put back at the
    // end.
    getTreeViewColours(&saved_colours);
    TreeColours colours = saved_colours;
    colours.words[0] = Nearest_Color_Index(255, 251, 240);
    setTreeViewColours(&colours);
    if (XEinw_Tree()) activateTreeView(XEinw_Tree(), &sh.layout);
    Refresh_XEinw_Picture_Counts();
    Set_Windows_Break_Button(EV_CANCEL);
    Set_MoveButton_ReturnCode(EV_MOVED);
    Set_KeyboardBreakEvent_to_PS(EV_KEY);
    Set_ShortKeyOK_Returnvalue(EV_FINISH);
    Activate_Prop_Sheet();
    Prop_Sheet_Displacement(&sh.dx, &sh.dy);

    if (checks_notice) {
        // In the small font, so that it keeps within the tree's column.
        const int x = sh.x1 + 8, y = sh.y2 - NOTICE_HEIGHT + 5;
        // The picture is drawn with the sheet, whenever it is drawn.
        SheetCustomArea spot;
        spot.x1 = x;
        spot.y1 = y;
        spot.x2 = x + 30;
        spot.y2 = y + 30;
        // Shared by both lambdas: a move changes the position that the next draw reads. Captured
        // by value, each would have a copy of its own.
        auto at = std::make_shared<std::pair<int, int>>(x, y);
        spot.draw = [at] { pxDrawTransparentDIB("infospot.bmp", at->first, at->second, -1, -1, 0, 0, 255, 251, 240); };
        spot.moved = [at](int dx, int dy) {
            at->first += dx;
            at->second += dy;
        };
        Sheet_Add_Custom_Area(std::move(spot));
        // The sheet is already active at this point, so the picture is drawn once by hand.
        pxDrawTransparentDIB("infospot.bmp", x, y, -1, -1, 0, 0, 255, 251, 240);
        Draw_Funny_Text_to_PS(x + 32, y + 10, "Es sind bereits Nachweise definiert!", FONT_SMALL2, 2);
        Draw_Funny_Text_to_PS(x + 33, y + 10, "Es sind bereits Nachweise definiert!", FONT_SMALL2, 2);
        // Six lines follow from y + 24 to y + 94, which is 11 pixels above the sheet's lower edge.
        int ty = y + 10;
        for (const char* l : {"Wenn Sie bei den Einwirkungen und", "Lastfällen strukturelle oder inhaltliche",
                              "Änderungen vornehmen, sollten Sie die", "Extremalbildungsvorschriften und",
                              "Lastkollektive der bereits beschriebenen", "Nachweise überprüfen."})
            Draw_Funny_Text_to_PS(x + 32, ty += 14, Cp850(l).c_str(), FONT_SMALL2, 2);
    }
    // Show the pane of the selected item.
    XEinw_Unassigned_Selected = 0;
    TreeElement* sel = XEinw_Tree() ? getTreeViewSelection(XEinw_Tree()) : nullptr;
    // The tree's event handler shows the pane that fits the selected element.
    if (sel) XEinw_Tree_Event(XEinw_Tree(), sel, TREE_EVENT_CHECK, 0);
    else sh.delete_locked = Show_XEinw_Hint_Pane();
    // An empty structure opens the wizard at once; its actions reach the tree and pane through
    // After_Change.
    if (XEinw_Actions.empty()) {
        Load_Structure_Wizard();
        if (!XEinw_Actions.empty()) After_Change();
    }
    // Lets editing functions refresh this sheet after a change; it is cleared below before the
    // sheet goes, since After_Change works on an open one.
    XEinw_After_Structure_Change = After_Change;

    int result = -1;
    // A negative result keeps the loop going. Cancel differs from finish in the result and in the
    // selection handed back: the events have already written to the records, and this function
    // does not take those edits back.
    while (result < 0) {
        Apply_Activity();
        const int code = Edit_Prop_Sheet();
        if (code == EV_CANCEL) result = 0;
        else if (code == EV_FINISH) result = 1;
        else Dispatch(code);
    }
    // The corners are those at opening, so the displacement is added to remember where the sheet
    // was left.
    rem.centre_x = (sh.x1 + sh.x2) / 2 + sh.dx;
    rem.centre_y = (sh.y1 + sh.y2) / 2 + sh.dy;
    Warn_Lf_Limit();
    // The tree is taken off the sheet first, then its items go, then the sheet itself.
    if (XEinw_Tree()) deactivateTreeView(XEinw_Tree());
    Remove_XEinw_Tree_Items(0);
    XEinw_After_Structure_Change = nullptr;
    Undefine_Prop_Sheet();
    setTreeViewColours(&saved_colours);
    sh.open = false;
    if (result == 1 && request) {
        request->select_einw = Get_XEinw_Selected_Einw();
        request->select_lf = Get_XEinw_Selected_Lf();
        request->select_imperf = Get_XEinw_Selected_Imperf();
    }
    sh.protect_einw = sh.protect_lf = sh.protect_imperf = -1;
    // The records may be freed or changed between two runs, so no current object is left behind.
    XEinw_Actions.current = nullptr;
    XEinw_Folders.current = nullptr;
    XEinw_Load_Cases.current = nullptr;
    XEinw_Imperfections.current = nullptr;
    return result;
}

int Run_XEinw_Main_Sheet() { return XEinw_Main_Sheet(nullptr); }

// Back to the state before the first opening: the handles are 0 again, so Act passes over them,
// and the remembered position, kinds and eigenmode note are forgotten.
void Reset_XEinw_Sheets() {
    Reset_XEinw_Tree_State();
    sh = Sheet{};
    rem = Remembered{};
}
