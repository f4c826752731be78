#include "checkset/checks_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/textfile.h"
#include "checkset/check_panels.h"
#include "checkset/check_settings_dialog.h"
#include "checkset/checks_tree.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_types.h"
#include "checkset/sheet_pictures.h"
#include "checkset/type_description.h"
#include "checkset/type_dialog.h"
#include "checkset/nchw_options_sheet.h"
#include "checkset/state_check.h"
#include "checkset/xnchw_block.h"
#include "combination/auto_rules.h"
#include "combination/selection_lists.h"
#include "nad/nad_apply_ec0.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"

namespace {

// Events of the manager's sheet.
enum : int {
    EV_NEW_CHECK = 1, EV_NEW_EXTR = 2, EV_NEW_LKOM = 3, EV_SETTINGS = 4, EV_GENERATE = 5, EV_DELETE = 6,
    EV_STATE = 7, EV_CANCEL = 8, EV_KEY = 9, EV_HELP = 10, EV_END = 11, EV_MOVED = 12,
    EV_C_NUMBER = 13, EV_COMMENTS = 14, EV_C_NAME = 15, EV_C_ACTIVE = 16, EV_C_HELP = 17, EV_C_OPTIONS = 18,
    EV_SCOPE = 19, EV_SELECT = 22,
    EV_E_NUMBER = 25, EV_E_NAME = 26, EV_E_STANDARD = 27, EV_E_USER = 28, EV_E_MORE = 29, EV_E_TABLE = 30,
    EV_L_NUMBER = 31, EV_L_NAME = 32, EV_L_NEXT = 33, EV_L_PREV = 34, EV_L_DUP = 35, EV_L_OVERVIEW = 36,
    EV_L_MODE0 = 37, EV_L_GENERATE = 38, EV_L_MODE1 = 39, EV_L_MODE2 = 40, EV_L_MODE3 = 41, EV_L_TABLE = 42,
    EV_G_NUMBER = 43, EV_G_NAME = 44, EV_G_LIST = 45, EV_G_EDIT = 46, EV_EXTRA = 47, EV_TREE = 51,
};

struct Items {
    int b_help = 0;
    int refresh = 0;  // an escape area without events, hidden and shown to redraw the sheet
    int b_new_check = 0, b_new_extr = 0, b_new_lkom = 0, b_generate = 0, b_comments = 0, b_delete = 0,
        b_settings = 0;
    int c_number = 0, c_name = 0, c_active = 0, c_help = 0, c_options = 0;
    std::array<int, 3> c_scope{}, c_select{};
    int e_number = 0, e_name = 0, e_standard = 0, e_user = 0, e_more = 0, e_table = 0;
    std::array<int, 5> e_col{};
    int l_number = 0, l_name = 0, l_table = 0;
    std::array<int, 4> l_col{};
    int l_next = 0, l_prev = 0, l_dup = 0, l_overview = 0, l_generate = 0;
    std::array<int, 4> l_mode{};
    int g_number = 0, g_name = 0, g_list = 0, g_edit = 0;
};

struct Values {
    double c_number = 0, e_number = 0, l_number = 0, g_number = 0;
    char c_name[NCHW_NAME_WIDTH + 1]{};
    char e_name[NCHW_RULE_NAME_WIDTH + 1]{};
    char l_name[NCHW_RULE_NAME_WIDTH + 1]{};
    char g_name[NCHW_RULE_NAME_WIDTH + 1]{};
    int c_active = 0;
    int e_kind = 1;
    std::array<int, 3> scope{};
};

// What the property area shows besides its items: texts, lines, filled
// boxes and the check icon, painted by the area on every redraw.
struct PanelDraw {
    enum Kind { Text, Line, Box, Icon, Marker } kind = Text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;  // -1: black
    int font = 4096;
    std::string text;
};

struct Sheet {
    Items it;
    Values v;
    TreeLayout layout;
    int area = 0;
    std::vector<PanelDraw> draws;
};
Sheet& Sh() {
    static Sheet s;
    return s;
}

NchwModelState& M() { return Nchw_Model_State(); }
NchwManagerState& S() { return Nchw_Manager_State(); }

std::string T(const char* utf8) { return Cp850(utf8); }

void Copy_Name(char* buf, std::size_t size, const std::string& name) {
    std::snprintf(buf, size, "%s", name.c_str());
}

// Panel drawing: positions relative to the property-area origin.
int PX() { return S().x1 + 80; }
int PY() { return S().y1; }

// An option marker of 11 × 11 pixels from its top left corner: 1 ticked
// box, 2 empty box, 3 selected radio button, 4 unselected one; greyed in
// the menu colour when the option does not apply.
void Draw_Option_Marker(int x, int y, int marker, int colour) {
    const int ink = colour == MENUE_CI ? DGREY_CI : BLACK_CI;
    if (marker == 1 || marker == 2) {
        pxFgc(WHITE_CI);
        pxRect(x, y, x + 10, y + 10);
        pxFgc(ink);
        pxLine(x, y, x + 10, y);
        pxLine(x + 10, y, x + 10, y + 10);
        pxLine(x + 10, y + 10, x, y + 10);
        pxLine(x, y + 10, x, y);
        if (marker == 1) {
            pxLine(x + 2, y + 5, x + 4, y + 8);
            pxLine(x + 4, y + 8, x + 8, y + 2);
            pxLine(x + 2, y + 4, x + 4, y + 7);
            pxLine(x + 4, y + 7, x + 8, y + 1);
        }
        return;
    }
    const int cx = x + 5, cy = y + 5;
    int xs[12], ys[12], xi[12], yi[12];
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265358979 / 6;
        xs[k] = cx + static_cast<int>(std::lround(5.5 * std::cos(a)));
        ys[k] = cy + static_cast<int>(std::lround(5.5 * std::sin(a)));
        xi[k] = cx + static_cast<int>(std::lround(2.5 * std::cos(a)));
        yi[k] = cy + static_cast<int>(std::lround(2.5 * std::sin(a)));
    }
    pxFgc(ink);
    pxFill(12, xs, ys);
    for (int k = 0; k < 12; ++k) {
        xs[k] = cx + static_cast<int>(std::lround(4.5 * std::cos(k * 3.14159265358979 / 6)));
        ys[k] = cy + static_cast<int>(std::lround(4.5 * std::sin(k * 3.14159265358979 / 6)));
    }
    pxFgc(WHITE_CI);
    pxFill(12, xs, ys);
    if (marker == 3) {
        pxFgc(ink);
        pxFill(12, xi, yi);
    }
}

int Paint_Panel(const ScrollPaint&) {
    const NchwManagerState& s = S();
    const int ox = s.x1 + 80, oy = s.y1;
    pxFgc(MENUE_CI);
    pxRect(ox + 263, oy + 73, ox + 599, oy + 424);
    for (const PanelDraw& d : Sh().draws) {
        const int colour = d.colour < 0 ? BLACK_CI : d.colour;
        pxFgc(colour);
        switch (d.kind) {
        case PanelDraw::Text:
            Pop_RFont((d.font & ~0xF000) == 0 ? d.font : d.font | FONT_BOLD_BIT);
            pxFgc(colour);
            pxText(ox + d.x1, oy + d.y1, d.text.c_str(), -1);
            Push_RFont();
            break;
        case PanelDraw::Line: pxLine(ox + d.x1, oy + d.y1, ox + d.x2, oy + d.y2); break;
        case PanelDraw::Box: pxRect(ox + d.x1, oy + d.y1, ox + d.x2, oy + d.y2); break;
        case PanelDraw::Icon: Draw_TreeViewImage(Nchw_Tree_Icon(0), ox + d.x1, oy + d.y1, MENUE_CI); break;
        case PanelDraw::Marker: Draw_Option_Marker(ox + d.x1, oy + d.y1, d.x2, d.colour); break;
        }
    }
    return 0;
}

// The area would paint over the panel's items: the sheet is drawn anew (the
// area first, the items on top, the pictures last) by hiding and showing an
// escape area that draws nothing of its own.
void Refresh_Panel() {
    if (!S().open || !Sh().area || !Sh().it.refresh) return;
    Change_Activity_PS(Sh().it.refresh, 0);
    Change_Activity_PS(Sh().it.refresh, 1);
}

void Text(int x, int y, const std::string& cp850, int font = 4096, int colour = -1) {
    PanelDraw d;
    d.kind = PanelDraw::Text;
    d.x1 = x;
    d.y1 = y;
    d.font = font;
    d.colour = colour;
    d.text = cp850;
    Sh().draws.push_back(std::move(d));
}
void Line(int x1, int y1, int x2, int y2, int colour = -1) {
    Sh().draws.push_back({PanelDraw::Line, x1, y1, x2, y2, colour, 0, {}});
}
void Heading(int x, int y, const char* utf8) {
    const std::string s = T(utf8);
    Text(x, y, s);
    Text(x + 1, y, s.substr(0, s.find(' ')));
}
void Clear_Area(bool) {
    Sh().draws.clear();
    Refresh_Panel();
}
void Act(int item, int activity) {
    if (S().open && item) Change_Activity_PS(item, activity);
}

// ---------------------------------------------------------------- clearing panels

void Clear_Nchw_Panel() {
    Items& it = Sh().it;
    for (int i : {it.c_number, it.c_name, it.c_active, it.c_help, it.c_options}) Act(i, 0);
    for (int k = 0; k < 3; ++k) {
        Act(it.c_scope[k], 0);
        Act(it.c_select[k], 0);
    }
    Clear_Area(false);
    M().Cur_Nchw = nullptr;
}
void Clear_Extr_Panel() {
    Items& it = Sh().it;
    for (int i : {it.e_number, it.e_name, it.e_standard, it.e_user, it.e_more}) Act(i, 0);
    for (int c : it.e_col) Act(c, 0);
    Clear_Area(false);
    M().Cur_Nchw_Extr = nullptr;
}
void Clear_Lkom_Panel() {
    Items& it = Sh().it;
    for (int i : {it.l_number, it.l_name, it.l_next, it.l_prev, it.l_dup, it.l_overview, it.l_generate}) Act(i, 0);
    for (int c : it.l_col) Act(c, 0);
    for (int b : it.l_mode) Act(b, 0);
    Clear_Area(false);
    M().Cur_Nchw_Lkom = nullptr;
}
void Clear_Lkom_Gen_Panel() {
    Items& it = Sh().it;
    for (int i : {it.g_number, it.g_name, it.g_list, it.g_edit}) Act(i, 0);
    Clear_Area(false);
    M().Cur_Nchw_Gen_Rule = nullptr;
}
void Clear_Others(int keep) {
    if (keep != 1 && M().Cur_Nchw) Clear_Nchw_Panel();
    if (keep != 2 && M().Cur_Nchw_Extr) Clear_Extr_Panel();
    if (keep != 3 && M().Cur_Nchw_Lkom) Clear_Lkom_Panel();
    if (keep != 4 && M().Cur_Nchw_Gen_Rule) Clear_Lkom_Gen_Panel();
}
// The numbers the next build selects. A record's panel keeps its check's
// number beside its own: the builder finds a record only under the
// remembered check.
void Select(int kind, int number, const Nchw* owner = nullptr) {
    auto& sel = Nchw_Tree_State().Nchw_Tree_Selection;
    sel = {-1, -1, -1, -1};
    if (kind >= 0) sel[static_cast<std::size_t>(kind)] = number;
    if (kind > 0 && owner) sel[0] = owner->number;
}

// Refills a table column by column; rows beyond the new count are zeroed
// (a zero load case marks an unused row).
void Fill_Column(int column, int row, double value) { if (S().open && column) ReSet_Doub_Column_of_Tabel(column, row, value); }
int Table_Length(int table) { return S().open && table ? Inquire_Tabel_Length(table) : 0; }

// ---------------------------------------------------------------- tree helpers

void Rebuild_Tree() {
    Clear_Nchw_Tree(1);
    Build_Nchw_Tree(0);
    if (Nchw_Tree_State().Nchw_Tree_Exists && Nchw_Tree_State().Nchw_Tree && S().open)
        redrawTreeView(Nchw_Tree_State().Nchw_Tree);
}
TreeElement* Element(long handle) { return reinterpret_cast<TreeElement*>(static_cast<std::intptr_t>(handle)); }
void Select_Element(long handle) {
    if (handle && Nchw_Tree_State().Nchw_Tree) {
        setTreeViewSelection(Nchw_Tree_State().Nchw_Tree, Element(handle));
        showTreeViewElement(Nchw_Tree_State().Nchw_Tree, Element(handle), 1);
    }
}

void Message(std::initializer_list<const char*> utf8_lines) {
    Init_Message();
    for (const char* l : utf8_lines) Fill_Message(T(l));
    Draw_Message();
}
int Ask(std::initializer_list<const char*> utf8_lines) {
    const std::vector<const char*> lines(utf8_lines);
    if (Nchw_Manager_Hooks().ask) return Nchw_Manager_Hooks().ask(lines);
    return Nchw_Manager_Question(lines);
}

// The typed number of a record: refused (message, field restored) when zero,
// negative or another record's; else the integer part.
bool Take_Number(double& typed, int& number, const std::vector<int>& others, int field) {
    const std::string refusal = Number_Refusal(typed, others);
    if (!refusal.empty()) {
        Init_Message();
        Fill_Message(refusal);
        Draw_Message();
        typed = number;
        if (S().open && field) Change_Activity_PS(field, 1);
        return false;
    }
    const int n = static_cast<int>(typed);
    typed = n;
    if (n == number) return false;
    number = n;
    return true;
}

std::string Take_Name(const char* buf, std::size_t width) {
    std::string s = Replace_Apostrophes(buf);
    s.resize(width, ' ');
    return s;
}

}  // namespace

NchwManagerHooks& Nchw_Manager_Hooks() {
    static NchwManagerHooks h;
    return h;
}

int Nchw_Select_Check_Objects(Nchw* check, int slot) {
    if (!check || !check->type || slot < 0 || slot >= check->type->objectKindCount ||
        slot >= NCHW_MAX_OBJECT_KINDS)
        return 0;
    const auto k = static_cast<std::size_t>(slot);
    check->objectList[k] =
        Nchw_Object_Select_Dialog(check->type->objectKind[k], check->type->objectLabel[k].c_str(), check->objectList[k]);
    return 1;
}

int Nchw_Manager_Question(const std::vector<const char*>& utf8_lines) {
    Init_Message();
    for (const char* l : utf8_lines) Fill_Message(T(l));
    return Answer_is_Yes(1);
}
NchwManagerState& Nchw_Manager_State() {
    static NchwManagerState s;
    return s;
}
void Reset_Nchw_Manager() {
    S() = NchwManagerState{};
    Sh() = Sheet{};
}

// ---------------------------------------------------------------- panels

void Show_Nchw_Hint_Panel() {
    Clear_Others(0);
    Clear_Area(false);
    // The hint's lines stand at their places in the small font: in the
    // sheet's font the longest of them ran to the pane's edge.
    Text(340, 145, T("Klicken Sie auf den nebenstehend"), FONT_SMALL);
    Text(340, 160, T("dargestellten Button, um einen"), FONT_SMALL);
    Text(340, 175, T("neuen Nachweis zu erzeugen."), FONT_SMALL);
    Sh().draws.push_back({PanelDraw::Icon, 320, 141, 0, 0, -1, 0, {}});
    Line(301, 136, 308, 136);
    Line(301, 137, 308, 137);
    Line(304, 133, 304, 140);
    Line(305, 133, 305, 140);
    if (!Nchw_List().empty()) {
        Text(340, 220, T("Klicken Sie im Baumfenster auf einen"), FONT_SMALL);
        Text(340, 235, T("der bereits eingerichteten Nachweise,"), FONT_SMALL);
        Text(340, 250, T("um dessen Eigenschaften zu bearbeiten."), FONT_SMALL);
        Line(270, 217, 330, 217);
        Line(270, 217, 279, 214);
        Line(270, 217, 279, 220);
    }
    Select(-1, 0);
    S().Nchw_Delete_Locked = 1;
    Refresh_Panel();
}

void Show_Nchw_Panel(Nchw* c) {
    if (!c) return;
    Clear_Others(1);
    Values& v = Sh().v;
    Items& it = Sh().it;
    v.c_number = c->number;
    Copy_Name(v.c_name, sizeof v.c_name, c->name);
    v.c_active = c->active & 1;
    for (int k = 0; k < 3; ++k) {
        Act(it.c_scope[k], 0);
        Act(it.c_select[k], 0);
    }
    Clear_Area(true);
    Heading(270, 96, "Nachweis   (Nummer und Bezeichnung)");
    Text(538, 96, T("aktiviert"));
    Text(272, 145, T("Typ:"));
    if (c->type) Text(305, 145, c->type->name);
    Text(272, 180, T("optionale Einstellungen"));
    for (int i : {it.c_number, it.c_name, it.c_active, it.c_help}) Act(i, 1);
    Act(it.c_options, c->type && c->type->optionCount > 0 ? 1 : -1);
    const int n = c->type ? c->type->objectKindCount : 0;
    const NchwScopeLayout l = Nchw_Scope_Layout(n, S().flags);
    if (l.captionY >= 0) Text(272, l.captionY, T("Der Nachweis wird geführt ......."));
    for (int k = 0; k < 3; ++k) {
        const int row = l.listRow[k];
        if (row < 0 || !c->type) continue;
        v.scope[row] = std::clamp(c->objectMode[k], 0, 2);
        if (S().open) {
            Truncate_Stringlist_of_PS(it.c_scope[row], 0, 0);
            for (const std::string& e : Nchw_Scope_Entries(c->type->objectLabel[k]))
                Fill_Stringlist_of_PS(it.c_scope[row], BLACK_CI, e.c_str());
        }
        Act(it.c_scope[row], 1);
        Act(it.c_select[row], v.scope[row] == 2 ? 1 : -1);
        if ((c->type->id == 48 || c->type->id == 98) && n == 1) {
            v.scope[row] = 0;
            Act(it.c_scope[row], -1);
        }
    }
    M().Cur_Nchw = c;
    for (const NchwPanelText& t : Nchw_Type_Info_Rows(*c))
        if (t.marker != 0 && t.y + 195 < l.infoBottom)
            Sh().draws.push_back({PanelDraw::Marker, 275 + t.x, 195 + t.y, t.marker, 0, t.colour == 3 ? MENUE_CI : -1,
                                  0, {}});
    for (const NchwPanelText& t : Nchw_Type_Info_Rows(*c))
        if (t.marker == 0 && t.y + 195 < l.infoBottom)
            Text(275 + t.x, 195 + t.y, t.text, t.font,
                 t.colour == 1   ? Nearest_Color_Index(50, 170, 50)
                 : t.colour == 2 ? RED_CI
                 : t.colour == 3 ? MENUE_CI
                                 : -1);
    Select(0, c->number);
    S().Nchw_Delete_Locked = (S().flags & 0x02) ? 1 : 0;
    Refresh_Panel();
}

void Show_Extr_Panel(NchwExtr* e) {
    if (!e || !e->owner) return;
    Clear_Others(2);
    Values& v = Sh().v;
    Items& it = Sh().it;
    v.e_number = e->number;
    Copy_Name(v.e_name, sizeof v.e_name, e->name);
    Clear_Area(true);
    Heading(270, 96, "Extremierungsvorschrift   (Nummer und Bezeichnung)");
    Text(272, 145, T("zum Nachweis:"));
    Text(372, 145, e->owner->name);
    Text(291, 180, T("Typ:"));
    Text(291, 214, T("Überlagerungsregel:"));
    Text(291, 231, T("formuliert auf der Basis von"));
    Text(469, 231, T(e->basis ? "Lastfällen" : "Einwirkungen"));
    if (e->basis) Text(305, 259, "Lf.");
    else Text(296, 259, "Einw.");
    if (e->rule != 8) {
        Text(351, 258, "\xB8");
        Text(402, 258, "\xB8");
    }
    Text(459, 256, "\xC0");
    Text(467, 261, "F");
    Text(474, 262, "sup", 4098);
    Text(510, 256, "\xC0");
    Text(518, 261, "F");
    Text(526, 262, "inf", 4098);
    Text(469, 214, Nchw_Extr_Rule_Name(e->rule));
    const std::array<std::string, 2> sub = Nchw_Extr_Subscripts(e->rule);
    if (!sub[0].empty()) {
        Text(360, 261, sub[0], 4098);
        Text(411, 261, sub[1], 4098);
    }
    // Under the characteristic rule the ψ columns are hidden: grey lines
    // stand in their place.
    if (e->rule == 8)
        for (int k = 0; k < 9; ++k)
            Sh().draws.push_back({PanelDraw::Line, 341, 282 + 14 * k, 440, 282 + 14 * k, Nearest_Color_Index(140, 140, 140),
                                  4096, {}});
    Act(it.e_number, 1);
    Act(it.e_name, 1);
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    if (g.autoExtrRules != 0 && e->autoClass != 0) {
        e->kind = NCHW_EXTR_STANDARD;
        Text(320, 180, Nchw_Auto_Extr_Text(e->autoClass));
        Act(it.e_standard, 0);
        Act(it.e_user, 0);
        Act(it.e_more, 0);
    } else {
        if (g.autoExtrRules == 0) e->autoClass = 0;
        if (Nchw_Has_Auto_Extr_Rules(e->owner)) {
            Act(it.e_standard, -1);
            e->kind = NCHW_EXTR_USER;
        } else {
            Act(it.e_standard, 1);
        }
        Act(it.e_user, 1);
        Act(it.e_more, e->kind != 1 ? 1 : -1);
    }
    v.e_kind = e->kind;
    const int len = Table_Length(it.e_table);
    for (int r = 0; r < std::max(len, e->rowCount()); ++r) {
        const bool row = r < e->rowCount();
        const NchwExtrRow x = row ? e->rows[static_cast<std::size_t>(r)] : NchwExtrRow{};
        Fill_Column(it.e_col[0], r, x.number);
        Fill_Column(it.e_col[1], r, x.psiDom);
        Fill_Column(it.e_col[2], r, x.psiSub);
        Fill_Column(it.e_col[3], r, x.gammaSup);
        Fill_Column(it.e_col[4], r, x.gammaInf);
    }
    const int a = e->kind != 1 ? 1 : -1;
    Act(it.e_col[0], a);
    Act(it.e_col[3], a);
    Act(it.e_col[4], a);
    Act(it.e_col[1], e->rule == 8 ? 0 : a);
    Act(it.e_col[2], e->rule == 8 ? 0 : a);
    M().Cur_Nchw_Extr = e;
    Select(1, e->number, e->owner);
    S().Nchw_Delete_Locked = (S().flags & 0x04) ? 1 : 0;
    Refresh_Panel();
}

void Show_Lkom_Panel(NchwLkom* l) {
    if (!l || !l->owner) return;
    Clear_Others(3);
    Values& v = Sh().v;
    Items& it = Sh().it;
    v.l_number = l->number;
    Copy_Name(v.l_name, sizeof v.l_name, l->name);
    Clear_Area(true);
    Text(285, 173, T("Lastf."));
    Text(489, 173, T("Faktor"));
    Heading(272, 92, "Lastkollektiv   (Nummer und Bezeichnung)");
    Text(272, 141, T("zum Nachweis:"));
    Text(372, 141, l->owner->name);
    Text(422, 171, "\xC0");
    Text(430, 176, "F");
    Text(358, 173, "\xB8");
    Line(275, 153, 588, 153);
    // An etched frame around "Tabelleninhalt (neu) erzeugen".
    for (int k = 0; k < 2; ++k) {
        const int c = GetVURColor(k == 0 ? -3 : -2);
        Line(554 + k, 273 + k, 593 - k, 273 + k, c);
        Line(554 + k, 273 + k, 554 + k, 305 - k, c);
        Line(593 - k, 273 + k, 593 - k, 305 - k, GetVURColor(k == 0 ? -2 : -3));
        Line(554 + k, 305 - k, 593 - k, 305 - k, GetVURColor(k == 0 ? -2 : -3));
    }
    // Each table line reads: load case, ψ · γF = factor.
    for (int k = 0; k < 16; ++k) {
        Text(465, 196 + 14 * k, "=");
        Sh().draws.push_back({PanelDraw::Box, 396, 192 + 14 * k, 396, 192 + 14 * k, GetVURColor(-3), 4096, {}});
        Sh().draws.push_back({PanelDraw::Box, 396, 191 + 14 * k, 396, 191 + 14 * k, GetVURColor(-2), 4096, {}});
    }
    const int len = Table_Length(it.l_table);
    for (int r = 0; r < std::max(len, l->rowCount()); ++r) {
        const NchwLkomRow x = r < l->rowCount() ? l->rows[static_cast<std::size_t>(r)] : NchwLkomRow{};
        Fill_Column(it.l_col[0], r, x.number);
        Fill_Column(it.l_col[1], r, x.psi);
        Fill_Column(it.l_col[2], r, x.gamma);
        Fill_Column(it.l_col[3], r, x.factor);
    }
    Act(it.l_number, 1);
    Act(it.l_name, 1);
    const LkomColumnState cs = Lkom_Column_State(S().Lkom_Table_Mode);
    for (int k = 0; k < 4; ++k) {
        if (S().open && it.l_col[k])
            Set_Column_Deactiv_Color(it.l_col[k], cs.invisible[k] ? GetVURColor(-1) : BLACK_CI);
        Act(it.l_col[k], cs.activity[k]);
        Act(it.l_mode[k], cs.modeButton[k]);
    }
    const auto& list = l->owner->lkoms;
    const auto pos = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == l; }) - list.begin();
    Act(it.l_next, pos + 1 < static_cast<long>(list.size()) ? 1 : -1);
    Act(it.l_prev, pos > 0 ? 1 : -1);
    for (int b : {it.l_dup, it.l_overview, it.l_generate}) Act(b, 1);
    M().Cur_Nchw_Lkom = l;
    Select(2, l->number, l->owner);
    S().Nchw_Delete_Locked = (S().flags & 0x08) ? 1 : 0;
    Refresh_Panel();
}

void Show_Lkom_Gen_Panel(NchwLkomGenRule* g) {
    if (!g || !g->owner) return;
    Clear_Others(4);
    Values& v = Sh().v;
    Items& it = Sh().it;
    v.g_number = g->number;
    Copy_Name(v.g_name, sizeof v.g_name, g->name);
    Clear_Area(true);
    Heading(272, 92, "Lastkollektiv-Generierungsvorschrift  (Nr und Bez.)");
    Text(274, 141, T("für den Nachweis:"));
    Text(386, 141, g->owner->name);
    Text(387, 141, g->owner->name);
    Text(324, 231, T("Entsprechend der aktuellen optionalen"));
    Text(317, 251, T("Einstellungen der Generierungsvorschrift"));
    Text(339, 271, T("ergeben sich"));
    int limits[4]{};
    Get_Lkom_Limits(&limits[0], &limits[1], &limits[2], &limits[3]);
    bool many = false;
    const std::string count = Lkom_Gen_Count_Text(g->generatedCount, limits[1], &many);
    if (many) Sh().draws.push_back({PanelDraw::Box, 415, 259, 550, 275, RED_CI, 0, {}});
    Text(417, 271, count, 4096, many ? WHITE_CI : -1);
    Text(418, 271, count, 4096, many ? WHITE_CI : -1);
    for (int i : {it.g_number, it.g_name, it.g_list, it.g_edit}) Act(i, 1);
    M().Cur_Nchw_Gen_Rule = g;
    Select(3, g->number, g->owner);
    S().Nchw_Delete_Locked = (S().flags & 0x800) ? 1 : 0;
    Refresh_Panel();
}

// ---------------------------------------------------------------- tree events

int Nchw_Tree_Event(TreeView* tree, TreeElement* element, int event, int extra) {
    if (!(event & 3) || !element) return Default_TreeView_Check_Event_Fct(tree, element, event, extra);
    setTreeViewSelection(tree, element);
    const NchwTreeObject o = Nchw_Tree_Object(element);
    if (!o.object) {
        Show_Nchw_Hint_Panel();
    } else if (o.kind == NCHW_TREE_CHECK) {
        Nchw* c = static_cast<Nchw*>(o.object);
        Show_Nchw_Panel(c);
        if (event & 2) c->treeState = (element->item.state & TREE_EXPANDED) ? 0 : 2;
    } else if (o.kind == NCHW_TREE_EXTR) {
        Show_Extr_Panel(static_cast<NchwExtr*>(o.object));
    } else if (o.kind == NCHW_TREE_LKOM) {
        Show_Lkom_Panel(static_cast<NchwLkom*>(o.object));
    } else if (o.kind == NCHW_TREE_GEN) {
        Show_Lkom_Gen_Panel(static_cast<NchwLkomGenRule*>(o.object));
    }
    return (event & 2) ? Default_TreeView_Check_Event_Fct(tree, element, event, extra) : 0;
}

// ---------------------------------------------------------------- new collectives and rules

int Nchw_Can_Take(const Nchw* c, int kind) {
    if (!c || !c->type) return 0;
    return ((kind == 1 ? c->type->extrMask : c->type->lkomMask) & 1) ? 1 : 0;
}

NchwNewTarget Nchw_New_Target(int kind) {
    NchwNewTarget t;
    NchwModelState& m = M();
    t.candidate = m.Cur_Nchw                                     ? m.Cur_Nchw
                  : m.Cur_Nchw_Extr && m.Cur_Nchw_Extr->owner    ? m.Cur_Nchw_Extr->owner
                  : m.Cur_Nchw_Lkom && m.Cur_Nchw_Lkom->owner    ? m.Cur_Nchw_Lkom->owner
                  : !Nchw_List().empty()                        ? Nchw_List().front().get()
                                                                : nullptr;
    if (t.candidate && Nchw_Can_Take(t.candidate, kind)) {
        t.preselected = t.candidate;
    } else {
        for (auto& c : Nchw_List())
            if (Nchw_Can_Take(c.get(), kind)) {
                t.preselected = c.get();
                break;
            }
    }
    if (t.candidate) t.number = Next_Free_Number(Nchw_Record_Numbers(*t.candidate, kind == 1 ? 1 : 2));
    return t;
}

namespace {

struct DialogCentre {
    int x = -1, y = -1;
};

// The small dialog of a new collective or extremisation rule; the check
// chosen, or null when cancelled.
Nchw* New_Record_Dialog(int kind, DialogCentre& centre, double& number, char* name, std::size_t name_size) {
    const NchwNewTarget t = Nchw_New_Target(kind);
    if (!t.preselected) {
        if (kind == 2)
            Message({"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                     "Lastkollektiv zugeordnet werden kann."});
        else
            Message({"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus eine",
                     "Extremierung zugeordnet werden kann."});
        return nullptr;
    }
    auto& list = Nchw_List();
    auto index_of = [&](const Nchw* c) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c) return static_cast<int>(i);
        return 0;
    };
    int value = index_of(t.preselected);
    number = t.number;
    char buf[64];
    std::snprintf(buf, sizeof buf, kind == 2 ? "Lastkollektiv %d" : "Extremierung %d", t.number);
    std::string proposed = buf;
    proposed.resize(NCHW_RULE_NAME_WIDTH, ' ');
    std::snprintf(name, name_size, "%s", proposed.c_str());
    if (centre.x < 0) {
        centre.x = NPIXEL_X / 2;
        centre.y = NPIXEL_Y / 2;
    }
    int x1 = centre.x - 138, y1 = centre.y - 94, x2 = centre.x + 138, y2 = centre.y + 93;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0,
                      T(kind == 2 ? "ein neues Lastkollektiv hinzufügen" : "eine neue Extremierung hinzufügen").c_str(),
                      6, 0);
    Set_Windows_Break_Button(2);
    Draw_Funny_Text_to_PS(x1 + 17, y1 + 58, "Nummer", 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 82, y1 + 58, "Bezeichnung", 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 17, y1 + 109, T("für den Nachweis").c_str(), 4096, 2);
    Add_Float_to_PS(x1 + 18, y1 + 65, 5, "%5.0f", 1, 0, &number);
    Add_Text_to_PS(x1 + 82, y1 + 65, NCHW_RULE_NAME_WIDTH, 1, 0, name);
    const int lst = Add_Stringlist_to_PS(x1 + 18, y1 + 116, 1, 3, 26, 10, 99, &value);
    auto fill = [&] {
        Truncate_Stringlist_of_PS(lst, 0, 0);
        for (auto& c : list) Fill_Stringlist_of_PS(lst, Nchw_Can_Take(c.get(), kind) ? BLACK_CI : RED_CI, c->name.c_str());
    };
    fill();
    Add_Single_Button_to_PS(x1 + 17, y1 + 159, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 127, y1 + 159, 1, 0, "?", kind == 2 ? "XNCHW_NEWLKOM" : "XNCHW_NEWEXTR");
    Add_Single_Button_to_PS(x1 + 235, y1 + 159, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    msStCu(x1 + 245, y1 + 167);
    Activate_Prop_Sheet();
    int event = 0;
    for (;;) {
        event = Edit_Prop_Sheet();
        if (event == 3) {
            const Nchw* chosen = value >= 0 && value < static_cast<int>(list.size()) ? list[value].get() : nullptr;
            if (!Nchw_Can_Take(chosen, kind)) {
                if (kind == 2)
                    Message({"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                             "kein Lastkollektiv zugeordnet werden!"});
                else
                    Message({"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                             "keine Extremalbildungsvorschrift", "zugeordnet werden!"});
                value = index_of(t.preselected);
                fill();
            }
            continue;
        }
        if (event == 1 || event == 2) break;
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    centre.x += dx;
    centre.y += dy;
    Undefine_Prop_Sheet();
    if (event != 1) return nullptr;
    Nchw* chosen = value >= 0 && value < static_cast<int>(list.size()) ? list[value].get() : nullptr;
    if (!Nchw_Can_Take(chosen, kind)) return nullptr;
    // A number of another record of the chosen check, zero or negative is
    // refused: the dialog proposes the next free one, nothing is created.
    const std::string refusal = Number_Refusal(number, Nchw_Record_Numbers(*chosen, kind == 1 ? 1 : 2));
    if (!refusal.empty()) {
        Init_Message();
        Fill_Message(refusal);
        Draw_Message();
        return nullptr;
    }
    return chosen;
}

DialogCentre& Lkom_Centre() {
    static DialogCentre c;
    return c;
}
DialogCentre& Extr_Centre() {
    static DialogCentre c;
    return c;
}

}  // namespace

int Nchw_New_Lkom_Basis(const NchwType& type) {
    if (type.stdRule != 4) return 0;
    int variable = 0;
    for (const CombEinw& e : Comb_List_State().Comb_Einw_List.entries) variable += e.category > 1 ? 1 : 0;
    return variable <= 1 ? 1 : 0;
}

void New_Lkom_Dialog() {
    double number = 1;
    char name[NCHW_RULE_NAME_WIDTH + 1]{};
    Nchw* c = New_Record_Dialog(2, Lkom_Centre(), number, name, sizeof name);
    if (!c) return;
    NchwLkom* l = New_Nchw_Lkom(c);
    if (!l) {
        Report_Lkom_Alloc_Error();
        return;
    }
    l->name = name;
    l->name.resize(NCHW_RULE_NAME_WIDTH, ' ');
    l->number = static_cast<int>(number);
    l->owner = c;
    const NchwType& t = *c->type;
    l->rule = l->stdRule = t.stdRule;
    l->checkKind = l->stdCheckKind = t.stdCheckKind;
    l->combination = l->stdCombination = t.stdCombination;
    l->extra = {Nchw_Global_Settings().gammaGChoice - 1, Nchw_Global_Settings().gammaGChoice - 1};
    l->basis = l->stdBasis = Nchw_New_Lkom_Basis(t);
    if (Nchw_Manager_Hooks().lkom_table_dialog) Nchw_Manager_Hooks().lkom_table_dialog(c, l);
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_lkoms) Nchw_Manager_Hooks().sort_lkoms(c);
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(l->treeItem);
    Show_Lkom_Panel(l);
}

void New_Extr_Dialog() {
    double number = 1;
    char name[NCHW_RULE_NAME_WIDTH + 1]{};
    Nchw* c = New_Record_Dialog(1, Extr_Centre(), number, name, sizeof name);
    if (!c) return;
    NchwExtr* e = New_Nchw_Extr(c);
    if (!e) {
        Report_Extr_Alloc_Error();
        return;
    }
    e->autoClass = 0;
    e->name = name;
    e->name.resize(NCHW_RULE_NAME_WIDTH, ' ');
    e->number = static_cast<int>(number);
    e->owner = c;
    e->kind = Nchw_Global_Settings().autoExtrRules != 0 ? NCHW_EXTR_USER : NCHW_EXTR_STANDARD;
    const NchwStdRows std_rows = Nchw_Standard_Rows(c);
    e->rows = std_rows.rows;
    e->rule = e->stdRule = std_rows.rule;
    e->basis = e->stdBasis = std_rows.basis;
    e->checkKind = e->stdCheckKind = std_rows.checkKind;
    e->combination = e->stdCombination = std_rows.combination;
    e->extra = {Nchw_Global_Settings().gammaGChoice - 1, Nchw_Global_Settings().gammaGChoice - 1};
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_extrs) Nchw_Manager_Hooks().sort_extrs(c);
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(e->treeItem);
    Show_Extr_Panel(e);
}

// ---------------------------------------------------------------- new checks

namespace {
DialogCentre& Check_Centre() {
    static DialogCentre c;
    return c;
}
std::vector<const NchwType*> Offered_Types() {
    std::vector<const NchwType*> out;
    for (const NchwType* t : Nchw_Type_List())
        if (!S().filter || S().filter(t->id)) out.push_back(t);
    return out;
}
}  // namespace

void New_Nchw_Dialog() {
    double number = Next_Free_Number(Nchw_Numbers());
    char name[NCHW_NAME_WIDTH + 1]{};
    std::memset(name, ' ', NCHW_RULE_NAME_WIDTH);
    const NchwType* type = nullptr;
    const std::vector<const NchwType*> types = Offered_Types();
    if (Nchw_Type_State().Nchw_Has_Type_Structure) {
        type = Select_Nchw_Type_Dialog();
        if (!type) return;
    } else {
        DialogCentre& centre = Check_Centre();
        if (centre.x < 0) {
            centre.x = NPIXEL_X / 2;
            centre.y = NPIXEL_Y / 2;
        }
        int x1 = centre.x - 172, y1 = centre.y - 185, x2 = centre.x + 172, y2 = centre.y + 184;
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, T("einen neuen Nachweis hinzufügen").c_str(), 7, 0);
        Set_Windows_Break_Button(12);
        Draw_Funny_Text_to_PS(x1 + 17, y1 + 58, "Zuordnung zum Nachweistyp", 4096, 2);
        Draw_Funny_Text_to_PS(x1 + 18, y1 + 58, "Zuordnung", 4096, 2);
        int value = 0;
        const int lst = Add_Stringlist_to_PS(x1 + 18, y1 + 65, 1, 1, 35, 18, 999, &value);
        for (const NchwType* t : types)
            Fill_Stringlist_of_PS(lst, Nearest_Color_Index(t->colourRed, t->colourGreen, t->colourBlue), t->name.c_str());
        Draw_Funny_Text_to_PS(x1 + 17, y1 + 109, "Nummer und Bezeichung des neuen Nachweises", 4096, 2);
        Add_Float_to_PS(x1 + 18, y1 + 116, 4, "%4.0f", 1, 0, &number);
        const int name_item = Add_Text_to_PS(x1 + 74, y1 + 116, NCHW_NAME_WIDTH, 1, 0, name);
        const int take = Add_Single_Button_to_PS(x1 + 299, y1 + 99, 1, 2, "T", nullptr, 0);
        Set_Comment_to_Button_PS(take, T("Bezeichnung des\nNachweistyps als\nNachweisbezeichnung\nübernehmen").c_str());
        Add_Single_Button_to_PS(x1 + 15, y2 - 28, 1, 12, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Help_to_PS(x1 + 161, y2 - 28, 1, 0, "?", "XNCHW_NEWNCHW");
        Add_Single_Button_to_PS(x1 + 305, y2 - 28, 1, 11, nullptr, SYMBOLIC_OK_RASTER, 0);
        msStCu(x1 + 100, y1 + 75);
        Activate_Prop_Sheet();
        int event = 0;
        for (;;) {
            const NchwType* shown = value >= 0 && value < static_cast<int>(types.size()) ? types[value] : nullptr;
            if (shown) Draw_Nchw_Type_Description(x1 + 18, y1 + 147, x1 + 330, y1 + 326, value);
            event = Edit_Prop_Sheet();
            if (event == 2 && shown) {
                std::snprintf(name, sizeof name, "%s", shown->name.c_str());
                Change_Activity_PS(name_item, 1);
            }
            if (event == 11 || event == 12) break;
        }
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        centre.x += dx;
        centre.y += dy;
        Undefine_Prop_Sheet();
        if (event != 11) return;
        type = value >= 0 && value < static_cast<int>(types.size()) ? types[value]
               : Nchw_Type_List().empty()                           ? nullptr
                                                                    : Nchw_Type_List().front();
        if (!type) return;
    }
    // Zero, negative and taken numbers are refused; nothing is created.
    const std::string refusal = Number_Refusal(number, Nchw_Numbers());
    if (!refusal.empty()) {
        Init_Message();
        Fill_Message(refusal);
        Draw_Message();
        return;
    }
    std::string nm = name;
    if (nm.find_first_not_of(' ') == std::string::npos) nm = type->name;
    Nchw* c = New_Nchw_Of_Type(type, static_cast<int>(number), nm);
    if (!c) return;
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_checks) Nchw_Manager_Hooks().sort_checks();
    if (type->extrMask & 1) {
        if (Nchw_Has_Auto_Extr_Rules(c)) {
            Rebuild_Auto_Extr_Rules(c);
        } else if (NchwExtr* e = New_Nchw_Extr(c)) {
            e->name = "Standardkombination";
            e->name.resize(NCHW_RULE_NAME_WIDTH, ' ');
            e->number = 1;
            e->kind = NCHW_EXTR_STANDARD;
            e->autoClass = 0;
            e->owner = c;
            const NchwStdRows std_rows = Nchw_Standard_Rows(c);
            e->rows = std_rows.rows;
            e->rule = e->stdRule = std_rows.rule;
            e->basis = e->stdBasis = std_rows.basis;
            e->checkKind = e->stdCheckKind = std_rows.checkKind;
            e->combination = e->stdCombination = std_rows.combination;
            e->extra = {0, 0};
        } else {
            Report_Extr_Alloc_Error();
        }
    } else if (M().Nchw_Auto_Generation && Nchw_Manager_Hooks().generation_dialog) {
        Nchw_Manager_Hooks().generation_dialog(c, nullptr, 0x10000);
    }
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(c->treeItem);
    Show_Nchw_Panel(c);
}

// ---------------------------------------------------------------- deletion

void Delete_Current_Nchw_Object() {
    NchwModelState& m = M();
    if (m.Cur_Nchw) {
        if (!Ask({"aktuellen Nachweis löschen?"})) return;
        Nchw* c = m.Cur_Nchw;
        Clear_Nchw_Tree(1);
        Clear_Nchw_Panel();
        auto& list = Nchw_List();
        const int i = Get_Nchw_Index(c);
        const int next_i = i + 1 < static_cast<int>(list.size()) ? i + 1 : i - 1;
        const int next_number = next_i >= 0 ? list[static_cast<std::size_t>(next_i)]->number : -1;
        Delete_Nchw(c);
        Select(0, next_number);
        Build_Nchw_Tree(0);
        Nchw* next = next_number >= 0 ? Find_Nchw_By_Number(next_number) : nullptr;
        if (next && next->treeItem) {
            Select_Element(next->treeItem);
            Show_Nchw_Panel(next);
        } else {
            Show_Nchw_Hint_Panel();
        }
        return;
    }
    auto neighbour = [](auto& list, const void* record) -> decltype(list.front().get()) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == record) {
                if (i + 1 < list.size()) return list[i + 1].get();
                if (i > 0) return list[i - 1].get();
            }
        return nullptr;
    };
    auto after = [](Nchw* check, long handle, auto show_record, auto* record) {
        Build_Nchw_Tree(0);
        if (record && record->treeItem) {
            Select_Element(record->treeItem);
            show_record(record);
        } else if (check && check->treeItem) {
            Select_Element(check->treeItem);
            Show_Nchw_Panel(check);
        } else {
            Show_Nchw_Hint_Panel();
        }
        (void)handle;
    };
    // Deletes the current record of a check after the question, then shows
    // its neighbour in the rebuilt tree.
    auto remove = [&](auto* record, const char* question, auto list, void (*clear_panel)(), auto free_record,
                      auto show_record) {
        if (!Ask({question})) return;
        Nchw* c = record->owner;
        auto* next = c ? neighbour(list(c), record) : nullptr;
        Clear_Nchw_Tree(1);
        clear_panel();
        free_record(record);
        Select(0, c ? c->number : -1);
        after(c, 0, show_record, next);
    };
    if (NchwExtr* e = m.Cur_Nchw_Extr)
        remove(e, "aktuelle Extremalbildungsvorschrift löschen?", [](Nchw* c) -> auto& { return c->extrs; },
               Clear_Extr_Panel, Free_Extr, Show_Extr_Panel);
    else if (NchwLkom* l = m.Cur_Nchw_Lkom)
        remove(l, "aktuelles Lastkollektiv löschen?", [](Nchw* c) -> auto& { return c->lkoms; }, Clear_Lkom_Panel,
               Delete_Nchw_Lkom, Show_Lkom_Panel);
    else if (NchwLkomGenRule* g = m.Cur_Nchw_Gen_Rule)
        remove(g, "aktuelle Lastkollektiv-Generierungsvorschrift löschen?",
               [](Nchw* c) -> auto& { return c->gens; }, Clear_Lkom_Gen_Panel, Delete_Lkom_Gen_Rule,
               Show_Lkom_Gen_Panel);
}

// ---------------------------------------------------------------- the sheet

namespace {

void Define_Items() {
    Items& it = Sh().it;
    Values& v = Sh().v;
    const int x = S().x1, y = S().y1, X = PX(), Y = PY();
    auto bar = [&](int bx, int code, const char* tip, int activity) {
        const int b = Add_Single_Button_to_PS(x + bx, y + 38, activity, code, nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, T(tip).c_str());
        return b;
    };
    const int f = S().flags;
    it.b_new_check = bar(10, EV_NEW_CHECK, "einen neuen\nNachweis erzeugen", (f & 0x02) ? -1 : 1);
    it.b_new_extr = bar(47, EV_NEW_EXTR, "eine neue\nExtremierungsvorschrift\nhinzufügen", (f & 0x04) ? -1 : 1);
    it.b_new_lkom = bar(84, EV_NEW_LKOM, "ein neues\nLastkollektiv\nhinzufügen", (f & 0x08) ? -1 : 1);
    it.b_generate = bar(121, EV_GENERATE, "Lastkollektive generieren", (f & 0x20) ? -1 : 1);
    it.b_comments = bar(163, EV_COMMENTS, "benutzerdefinierte\nAnmerkungen", -1);
    it.b_delete = bar(200, EV_DELETE, "aktuelles Objekt\nlöschen", -1);
    it.b_settings = bar(242, EV_SETTINGS, "allgemeine Nachweiseinstellungen",
                        Nchw_Global_Settings().sectionMask ? 1 : -1);
    bar(279, EV_STATE, "aktuellen\nZustand\nüberprüfen", 1);
    bar(321, EV_CANCEL, "Nachweisbearbeitung\nabbrechen", 1);
    it.b_help = bar(358, EV_HELP, "Hilfe", 1);
    it.refresh = Add_Escape_Area_to_PS(x, y, x, y, 1, 0);
    bar(395, EV_END, "Ende Nachweise", 1);
    const auto& extra = M().Extra_Buttons;
    for (std::size_t i = 0; i < extra.size() && i < 4; ++i) {
        const int bx = 693 - 10 - 37 * static_cast<int>(extra.size() - i);
        const int b = Add_Single_Button_to_PS(x + bx, y + 38, 1, EV_EXTRA + static_cast<int>(i), nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, extra[i].comment.c_str());
        // The button's picture file is its label.
        if (!extra[i].label.empty()) Add_Sheet_Picture(extra[i].label.c_str(), x + bx, y + 38, -1, -1);
    }
    // Check panel.
    it.c_number = Add_Float_to_PS(X + 273, Y + 105, 4, "%4.0f", 0, EV_C_NUMBER, &v.c_number);
    it.c_name = Add_Text_to_PS(X + 329, Y + 105, NCHW_NAME_WIDTH, 0, EV_C_NAME, v.c_name);
    it.c_active = Add_Logical_Button_to_PS(X + 520, Y + 85, 0, EV_C_ACTIVE, &v.c_active, 0, 1, nullptr, nullptr);
    it.c_help = Add_Single_Button_to_PS(X + 562, Y + 130, 0, EV_C_HELP, "?", nullptr, 0);
    it.c_options = Add_Single_Button_to_PS(X + 414, Y + 166, 0, EV_C_OPTIONS, nullptr, SYMBOLIC_MORE_RASTER, 0);
    for (int k = 0; k < 3; ++k) {
        it.c_scope[k] = Add_Stringlist_to_PS(X + 273, Y + Nchw_Scope_List_Y(k), 0, EV_SCOPE + k, 31, 5, 10, &v.scope[k]);
        it.c_select[k] =
            Add_Single_Button_to_PS(X + 562, Y + 337 + 26 * k, 0, EV_SELECT + k, nullptr, SYMBOLIC_MORE_RASTER, 0);
    }
    // Extremisation panel.
    it.e_number = Add_Float_to_PS(X + 273, Y + 105, 4, "%4.0f", 0, EV_E_NUMBER, &v.e_number);
    it.e_name = Add_Text_to_PS(X + 329, Y + 105, NCHW_RULE_NAME_WIDTH, 0, EV_E_NAME, v.e_name);
    it.e_standard = Add_Alternativ_Button_to_PS(X + 327, Y + 169, 0, EV_E_STANDARD, &v.e_kind, 1, 1, nullptr);
    Add_Connected_Text_to_Button_of_PS(it.e_standard, "standard");
    it.e_user = Add_Alternativ_Button_to_PS(X + 406, Y + 169, 0, EV_E_USER, &v.e_kind, 2, 1, nullptr);
    Add_Connected_Text_to_Button_of_PS(it.e_user, "benutzerdefiniert");
    it.e_more = Add_Single_Button_to_PS(X + 531, Y + 165, 0, EV_E_MORE, nullptr, SYMBOLIC_MORE_RASTER, 0);
    it.e_table = Add_Tabel_to_PS(0, 9, 0);
    const int ex[5] = {291, 341, 395, 449, 503};
    for (int k = 0; k < 5; ++k) {
        it.e_col[k] = Add_Doub_Column_to_Tabel(X + ex[k], Y + 271, 0, it.e_table, k ? 4 : 3, k ? "%4.2f" : "%3.0f",
                                               k ? 1.0 : 0.0);
        Set_Tabel_Column_ReturnCode(it.e_col[k], EV_E_TABLE);
    }
    // Collective panel.
    it.l_number = Add_Float_to_PS(X + 273, Y + 101, 3, "%3.0f", 0, EV_L_NUMBER, &v.l_number);
    it.l_name = Add_Text_to_PS(X + 331, Y + 101, NCHW_RULE_NAME_WIDTH, 0, EV_L_NAME, v.l_name);
    it.l_table = Add_Tabel_to_PS(0, 13, 0);  // the lines of this platform are 17 pixels high
    const int lx[4] = {280, 334, 401, 480};
    for (int k = 0; k < 4; ++k) {
        it.l_col[k] = Add_Doub_Column_to_Tabel(X + lx[k], Y + 182, 0, it.l_table, k ? 5 : 3, k ? "%5.3f" : "%3.0f",
                                               k ? 1.0 : 0.0);
        Set_Tabel_Column_ReturnCode(it.l_col[k], EV_L_TABLE);
    }
    auto side = [&](int bx, int by, int code, const char* tip) {
        const int b = Add_Single_Button_to_PS(X + bx, Y + by, 0, code, nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, T(tip).c_str());
        return b;
    };
    it.l_next = side(556, 181, EV_L_NEXT, "nächstes\nLastkollektiv\nbearbeiten");
    it.l_prev = side(574, 181, EV_L_PREV, "vorangegangenes\nLastkollektiv\nbearbeiten");
    it.l_dup = side(556, 204, EV_L_DUP, "Lastkollektiv duplizieren");
    it.l_overview = side(556, 233, EV_L_OVERVIEW, "Übersicht über alle\nLastkollektive zum\naktuellen Nachweis");
    it.l_generate = side(556, 275, EV_L_GENERATE, "Tabelleninhalt (neu) erzeugen");
    it.l_mode[0] = side(556, 318, EV_L_MODE0, "Tabelle nicht bearbeiten");
    it.l_mode[1] = side(556, 343, EV_L_MODE1, "\xB8/\xC0-Spalten bearbeiten");
    it.l_mode[2] = side(556, 368, EV_L_MODE2, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf \xB8)");
    it.l_mode[3] = side(556, 393, EV_L_MODE3, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf \xC0)");
    // Generation-rule panel.
    it.g_number = Add_Float_to_PS(X + 273, Y + 101, 3, "%3.0f", 0, EV_G_NUMBER, &v.g_number);
    it.g_name = Add_Text_to_PS(X + 331, Y + 101, NCHW_RULE_NAME_WIDTH, 0, EV_G_NAME, v.g_name);
    it.g_list = side(375, 311, EV_G_LIST, "Lastkollektive\nauflisten");
    it.g_edit = side(446, 311, EV_G_EDIT, "Generierungsvorschrift\nbearbeiten");
}

void Read_Lkom_Table(NchwLkom* l) {
    const Items& it = Sh().it;
    const int n = Inquire_Tabel_Length(it.l_table);
    std::vector<double> col[4];
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < n; ++r) col[k].push_back(Get_Doub_Column_of_Tabel(it.l_col[k], r));
    std::vector<NchwLkomRow> rows = Lkom_Rows_From_Table(l->rows, col[0], col[1], col[2], col[3], S().Lkom_Table_Mode);
    // Unused lines of the table carry load case 0.
    std::erase_if(rows, [](const NchwLkomRow& r) { return r.number == 0; });
    l->rows = std::move(rows);
    Show_Lkom_Panel(l);
}

void Read_Extr_Table(NchwExtr* e) {
    const Items& it = Sh().it;
    const int n = Inquire_Tabel_Length(it.e_table);
    e->rows.clear();
    for (int r = 0; r < n; ++r) {
        const double num = Get_Doub_Column_of_Tabel(it.e_col[0], r);
        if (!std::isfinite(num) || std::trunc(num) == 0) continue;
        e->rows.push_back({static_cast<int>(std::clamp(num, -1e9, 1e9)), Get_Doub_Column_of_Tabel(it.e_col[1], r),
                           Get_Doub_Column_of_Tabel(it.e_col[2], r), Get_Doub_Column_of_Tabel(it.e_col[3], r),
                           Get_Doub_Column_of_Tabel(it.e_col[4], r)});
    }
}

void Duplicate_Lkom(NchwLkom* l) {
    Nchw* c = l->owner;
    if (!c) return;
    const int number = Next_Free_Number(Nchw_Record_Numbers(*c, 2));
    NchwLkom* copy = New_Nchw_Lkom(c);
    if (!copy) {
        Message({"Speicherallokierungsfehler", "Lastkollektiv kann nicht erzeugt werden!"});
        return;
    }
    const NchwTreeItem keep = 0;
    *copy = *l;
    copy->treeItem = keep;
    copy->owner = c;
    copy->number = number;
    copy->name = Lkom_Duplicate_Name(number);
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_lkoms) Nchw_Manager_Hooks().sort_lkoms(c);
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(copy->treeItem);
    Show_Lkom_Panel(copy);
}

void Dispatch(int ev) {
    NchwModelState& m = M();
    Values& v = Sh().v;
    Items& it = Sh().it;
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    switch (ev) {
    case EV_NEW_CHECK: New_Nchw_Dialog(); break;
    case EV_NEW_EXTR: New_Extr_Dialog(); break;
    case EV_NEW_LKOM: New_Lkom_Dialog(); break;
    case EV_SETTINGS:
        if (h.settings_dialog) h.settings_dialog();
        else Nchw_Global_Settings_Sheet();
        Nad_Apply_EC0_Factors();
        break;
    case EV_GENERATE:
        if (h.generation_dialog) h.generation_dialog(m.Cur_Nchw, nullptr, S().flags & 0x800);
        break;
    case EV_DELETE: Delete_Current_Nchw_Object(); break;
    case EV_HELP: Helpview("XNCHW_GLOBAL"); break;
    case EV_STATE: Nchw_State_Check_Dialog(); break;
    case EV_MOVED: {
        // The property area follows the sheet; the tree moves with it.
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        S().x1 = S().base_x1 + dx;
        S().y1 = S().base_y1 + dy;
        if (Nchw_Tree_State().Nchw_Tree) redrawTreeView(Nchw_Tree_State().Nchw_Tree);
        Refresh_Panel();
        break;
    }
    case EV_COMMENTS:
        if (m.Cur_Nchw && h.edit_comment && h.edit_comment(m.Cur_Nchw)) Show_Nchw_Panel(m.Cur_Nchw);
        break;
    case EV_C_OPTIONS:
        if (m.Cur_Nchw && m.Cur_Nchw->type && m.Cur_Nchw->type->optionCount > 0 &&
            Nchw_Options_Sheet(*m.Cur_Nchw->type, m.Cur_Nchw->optionValue))
            Show_Nchw_Panel(m.Cur_Nchw);
        break;
    case EV_C_NUMBER:
        if (m.Cur_Nchw && Take_Number(v.c_number, m.Cur_Nchw->number, Nchw_Numbers(m.Cur_Nchw), it.c_number)) {
            if (h.sort_checks) h.sort_checks();
            Select(0, m.Cur_Nchw->number);
            Rebuild_Tree();
        }
        break;
    case EV_C_NAME:
        if (m.Cur_Nchw) {
            const std::string name = Take_Name(v.c_name, NCHW_NAME_WIDTH);
            if (name != m.Cur_Nchw->name) {
                m.Cur_Nchw->name = name;
                Copy_Name(v.c_name, sizeof v.c_name, name);
                if (h.sort_checks) h.sort_checks();
                Select(0, m.Cur_Nchw->number);
                Rebuild_Tree();
            }
        }
        break;
    case EV_C_ACTIVE:
        if (m.Cur_Nchw) {
            m.Cur_Nchw->active = (m.Cur_Nchw->active & ~1) | (v.c_active ? 1 : 0);
            Show_Nchw_Panel(m.Cur_Nchw);
        }
        break;
    case EV_C_HELP:
        if (m.Cur_Nchw && m.Cur_Nchw->type) Helpview(m.Cur_Nchw->type->helpKey.c_str());
        break;
    case EV_SCOPE:
    case EV_SCOPE + 1:
    case EV_SCOPE + 2:
        if (!(S().flags & 0x80) && m.Cur_Nchw && m.Cur_Nchw->type) {
            const int row = ev - EV_SCOPE;
            const int n = m.Cur_Nchw->type->objectKindCount;
            const int kind = row - (3 - n);
            if (kind >= 0 && kind < n) {
                m.Cur_Nchw->objectMode[static_cast<std::size_t>(kind)] = v.scope[row];
                Act(it.c_select[row], v.scope[row] == 2 ? 1 : -1);
            }
        }
        break;
    case EV_SELECT:
    case EV_SELECT + 1:
    case EV_SELECT + 2:
        if (!(S().flags & 0x80) && m.Cur_Nchw && h.object_select) h.object_select(m.Cur_Nchw, ev - EV_SELECT);
        break;
    case EV_E_NUMBER:
        if (NchwExtr* e = m.Cur_Nchw_Extr) {
            if (Take_Number(v.e_number, e->number, Nchw_Record_Numbers(*e->owner, 1, e), it.e_number)) {
                if (h.sort_extrs) h.sort_extrs(e->owner);
                Select(0, e->owner->number);
                Nchw_Tree_State().Nchw_Tree_Selection[1] = e->number;
                Rebuild_Tree();
            }
        }
        break;
    case EV_E_NAME:
        if (NchwExtr* e = m.Cur_Nchw_Extr) {
            const std::string name = Take_Name(v.e_name, NCHW_RULE_NAME_WIDTH);
            if (name != e->name) {
                e->name = name;
                Nchw_Tree_State().Nchw_Tree_Selection = {e->owner->number, e->number, -1, -1};
                Rebuild_Tree();
            }
        }
        break;
    case EV_E_STANDARD:
        if (NchwExtr* e = m.Cur_Nchw_Extr) {
            const NchwStdRows std_rows = Nchw_Standard_Rows(e->owner);
            if (std_rows.applies && Compare_Nchw_Extr_Rows(e->rows, std_rows.rows)) {
                if (Ask({"Soll der Tabelleninhalt auf", "\"Standard\"", "zurückgesetzt werden?"})) {
                    e->rows = std_rows.rows;
                    e->kind = NCHW_EXTR_STANDARD;
                } else {
                    v.e_kind = e->kind;
                }
            } else {
                e->kind = NCHW_EXTR_STANDARD;
            }
            Show_Extr_Panel(e);
        }
        break;
    case EV_E_USER:
        if (m.Cur_Nchw_Extr) {
            m.Cur_Nchw_Extr->kind = NCHW_EXTR_USER;
            Show_Extr_Panel(m.Cur_Nchw_Extr);
        }
        break;
    case EV_E_MORE:
        if (m.Cur_Nchw_Extr && h.extr_table_dialog) {
            h.extr_table_dialog(m.Cur_Nchw_Extr->owner, m.Cur_Nchw_Extr);
            Show_Extr_Panel(m.Cur_Nchw_Extr);
        }
        break;
    case EV_E_TABLE:
        if (m.Cur_Nchw_Extr) Read_Extr_Table(m.Cur_Nchw_Extr);
        break;
    case EV_L_NUMBER:
        if (NchwLkom* l = m.Cur_Nchw_Lkom) {
            if (Take_Number(v.l_number, l->number, Nchw_Record_Numbers(*l->owner, 2, l), it.l_number)) {
                if (h.sort_lkoms) h.sort_lkoms(l->owner);
                Nchw_Tree_State().Nchw_Tree_Selection = {l->owner->number, -1, l->number, -1};
                Rebuild_Tree();
            }
        }
        break;
    case EV_L_NAME:
        if (NchwLkom* l = m.Cur_Nchw_Lkom) {
            const std::string name = Take_Name(v.l_name, NCHW_RULE_NAME_WIDTH);
            if (name != l->name) {
                l->name = name;
                Nchw_Tree_State().Nchw_Tree_Selection = {l->owner->number, -1, l->number, -1};
                Rebuild_Tree();
            }
        }
        break;
    case EV_L_NEXT:
    case EV_L_PREV:
        if (NchwLkom* l = m.Cur_Nchw_Lkom) {
            auto& list = l->owner->lkoms;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].get() != l) continue;
                NchwLkom* to = ev == EV_L_NEXT ? (i + 1 < list.size() ? list[i + 1].get() : nullptr)
                                               : (i > 0 ? list[i - 1].get() : nullptr);
                if (to) {
                    Select_Element(to->treeItem);
                    Show_Lkom_Panel(to);
                }
                break;
            }
        }
        break;
    case EV_L_DUP:
        if (m.Cur_Nchw_Lkom) Duplicate_Lkom(m.Cur_Nchw_Lkom);
        break;
    case EV_L_OVERVIEW:
        if (h.lkom_overview_dialog) h.lkom_overview_dialog(m.Cur_Nchw_Lkom ? m.Cur_Nchw_Lkom->owner : m.Cur_Nchw);
        break;
    case EV_L_MODE0:
    case EV_L_MODE1:
    case EV_L_MODE2:
    case EV_L_MODE3:
        if (m.Cur_Nchw_Lkom) {
            S().Lkom_Table_Mode = ev == EV_L_MODE0 ? 0 : ev - EV_L_MODE1 + 1;
            Show_Lkom_Panel(m.Cur_Nchw_Lkom);
        }
        break;
    case EV_L_GENERATE:
        if (m.Cur_Nchw_Lkom && h.lkom_table_dialog) {
            h.lkom_table_dialog(m.Cur_Nchw_Lkom->owner, m.Cur_Nchw_Lkom);
            Show_Lkom_Panel(m.Cur_Nchw_Lkom);
        }
        break;
    case EV_L_TABLE:
        if (m.Cur_Nchw_Lkom) Read_Lkom_Table(m.Cur_Nchw_Lkom);
        break;
    case EV_G_NUMBER:
        if (NchwLkomGenRule* g = m.Cur_Nchw_Gen_Rule) {
            if (Take_Number(v.g_number, g->number, Nchw_Record_Numbers(*g->owner, 3, g), it.g_number)) {
                if (h.sort_gens) h.sort_gens(g->owner);
                Nchw_Tree_State().Nchw_Tree_Selection = {g->owner->number, -1, -1, g->number};
                Rebuild_Tree();
            }
        }
        break;
    case EV_G_NAME:
        if (NchwLkomGenRule* g = m.Cur_Nchw_Gen_Rule) {
            g->name = Take_Name(v.g_name, NCHW_RULE_NAME_WIDTH);
            Nchw_Tree_State().Nchw_Tree_Selection = {g->owner->number, -1, -1, g->number};
            Rebuild_Tree();
        }
        break;
    case EV_G_LIST:
        if (m.Cur_Nchw_Gen_Rule && h.list_generated) h.list_generated(m.Cur_Nchw_Gen_Rule->owner, m.Cur_Nchw_Gen_Rule);
        break;
    case EV_G_EDIT:
        if (m.Cur_Nchw_Gen_Rule && h.generation_dialog)
            h.generation_dialog(m.Cur_Nchw_Gen_Rule->owner, m.Cur_Nchw_Gen_Rule, S().flags & 0x800);
        break;
    default:
        if (ev >= EV_EXTRA && ev < EV_EXTRA + 4) {
            const std::size_t i = static_cast<std::size_t>(ev - EV_EXTRA);
            if (i < m.Extra_Buttons.size() && m.Extra_Buttons[i].callback) m.Extra_Buttons[i].callback();
            Nad_Apply_EC0_Factors();
        } else if (ev >= EV_TREE && Nchw_Tree_State().Nchw_Tree) {
            updateTreeView(Nchw_Tree_State().Nchw_Tree, 0, 0, ev);
        }
        break;
    }
}

void Notify_Redraw(int kind, void* record) {
    if (kind == 1) Show_Nchw_Panel(static_cast<Nchw*>(record));
    if (kind == 2) Show_Extr_Panel(static_cast<NchwExtr*>(record));
    if (kind == 3) Show_Lkom_Panel(static_cast<NchwLkom*>(record));
    if (kind == 4) Show_Lkom_Gen_Panel(static_cast<NchwLkomGenRule*>(record));
}
void Notify_Refill(NchwExtr* rule) {
    if (rule && rule == M().Cur_Nchw_Extr) Show_Extr_Panel(rule);
}
void Notify_Freed(int kind, void* record) {
    NchwModelState& m = M();
    if (kind == 1 && record == m.Cur_Nchw) m.Cur_Nchw = nullptr;
    if (kind == 2 && record == m.Cur_Nchw_Extr) m.Cur_Nchw_Extr = nullptr;
    if (kind == 3 && record == m.Cur_Nchw_Lkom) m.Cur_Nchw_Lkom = nullptr;
    if (kind == 4 && record == m.Cur_Nchw_Gen_Rule) m.Cur_Nchw_Gen_Rule = nullptr;
}

}  // namespace

std::vector<TreeElement*> Nchw_Tree_Rows(TreeElement* root) {
    std::vector<TreeElement*> rows;
    if (!root) return rows;
    auto walk = [&](auto&& self, TreeElement* e) -> void {
        rows.push_back(e);
        if (!(e->item.state & TREE_EXPANDED)) return;
        for (const auto& c : e->children()) self(self, c.get());
    };
    walk(walk, root);
    return rows;
}

TreeElement* Nchw_Tree_Neighbour(TreeElement* root, TreeElement* from, int step) {
    const std::vector<TreeElement*> rows = Nchw_Tree_Rows(root);
    const auto at = std::find(rows.begin(), rows.end(), from);
    if (at == rows.end()) return rows.empty() ? nullptr : rows.front();
    const long i = (at - rows.begin()) + step;
    return i >= 0 && i < static_cast<long>(rows.size()) ? rows[static_cast<std::size_t>(i)] : nullptr;
}

void Nchw_Tree_Step(int step) {
    NchwTreeState& t = Nchw_Tree_State();
    if (!t.Nchw_Tree || !t.root) return;
    TreeElement* to = Nchw_Tree_Neighbour(t.root, getTreeViewSelection(t.Nchw_Tree), step);
    if (!to) return;
    showTreeViewElement(t.Nchw_Tree, to, 0);
    Nchw_Tree_Event(t.Nchw_Tree, to, TREE_EVENT_CHECK, 0);
}

int Nchw_Main_Sheet(NchwEditArgs* args) {
    if (!Load_Nchw_Definitions()) return 0;
    NchwManagerState& s = S();
    NchwModelState& m = M();
    TreeColours saved_colours;
    getTreeViewColours(&saved_colours);
    const NchwEditArgs defaults;
    const NchwEditArgs& a = args ? *args : defaults;
    s.flags = a.flags;
    s.filter = a.filter;
    Nchw_Tree_State().Nchw_Type_Filter = a.filter;
    Nchw_Tree_State().Nchw_Tree_Selection = a.open;
    NchwGlobalSettings& g = Nchw_Global_Settings();
    if (s.flags & 0x40) g.sectionMask &= 0x1e;
    if (s.centre_x < 0) {
        s.centre_x = NPIXEL_X / 2;
        s.centre_y = NPIXEL_Y / 2;
    }
    int x1 = s.centre_x - 346, y1 = s.centre_y - 220, x2 = s.centre_x + 346, y2 = s.centre_y + 219;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    s.centre_x = (x1 + x2) / 2;
    s.centre_y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Verwaltung der Nachweise", 200, 1);
    s.x1 = s.base_x1 = x1;
    s.y1 = s.base_y1 = y1;
    s.open = true;
    Draw_Funny_Area_to_PS(4, x1 + 341, y1 + 71, x1 + 681, y1 + 426, 0);
    Add_Sheet_Picture("nchwbuts.bmp", x1 + 12, y1 + 40, -1, -1);
    Sh().area = Add_Scrollable_Area_to_PS(x1 + 80 + 263, y1 + 73, x1 + 80 + 599, y1 + 424, 1, 0, 336, 351,
                                          Paint_Panel, nullptr, 0);
    Define_Items();
    Add_Sheet_Picture("nchwlkom.bmp", x1 + 80 + 557, y1 + 182, x1 + 80 + 600, y1 + 430, 192, 192, 192,
                      [] { return Nchw_Model_State().Cur_Nchw_Lkom != nullptr; });
    Add_Sheet_Picture("nchwrule.bmp", x1 + 80 + 375, y1 + 311, x1 + 80 + 500, y1 + 351, 192, 192, 192,
                      [] { return Nchw_Model_State().Cur_Nchw_Gen_Rule != nullptr; });
    Sheet& sh = Sh();
    sh.layout = TreeLayout{};
    sh.layout.words[1] = x1 + 11;
    sh.layout.words[2] = y1 + 71;
    sh.layout.words[3] = x1 + 332;
    sh.layout.words[4] = y1 + 427;
    sh.layout.words[9] = EV_TREE;
    // The small font: the checks' names with their standards fit the tree.
    sh.layout.words[0] |= 0x100;
    sh.layout.check_event = Nchw_Tree_Event;
    Set_Nchw_Tree_Images(&sh.layout);
    TreeColours colours = saved_colours;
    colours.words[0] = Nearest_Color_Index(255, 251, 240);
    setTreeViewColours(&colours);
    Nchw_Tree_State().Nchw_Tree_Exists = 1;
    Build_Nchw_Tree(1);
    if (Nchw_Tree_State().Nchw_Tree) activateTreeView(Nchw_Tree_State().Nchw_Tree, &sh.layout);
    Nad_Apply_EC0_Factors();
    NchwNotify saved_notify = Nchw_Notify();
    Nchw_Notify() = {Notify_Redraw, Notify_Refill, Notify_Freed};
    const NchwRefreshHooks saved_refresh = Nchw_Refresh_Hooks();
    Nchw_Refresh_Hooks().clear_tree = [] { Clear_Nchw_Tree(1); };
    Nchw_Refresh_Hooks().build_tree = [] { Build_Nchw_Tree(0); };
    Set_Windows_Break_Button(EV_CANCEL);
    Set_MoveButton_ReturnCode(EV_MOVED);
    Set_KeyboardBreakEvent_to_PS(EV_KEY);
    Set_ShortKeyOK_Returnvalue(EV_END);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    Activate_Prop_Sheet();
    int result = -1;
    {
        int y = 120;
        for (const char* l : {"Da den einzelnen Nachweisen Extremierungen", "und Lastkollektive zugeordnet werden müssen,",
                              "die auf bestehende Einwirkungen und Lastfälle", "Bezug nehmen, ist es unbedingt sinnvoll,",
                              "zunächst Einwirkungen und Lastfälle komplett", "zu beschreiben.", "",
                              "Weitere Informationen zu diesem Themenbereich:", "siehe Online-Hilfe"})
            Text(290, y += 15, T(l));
        Refresh_Panel();
    }
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    if (h.count_actions && h.count_actions() == 0) {
        Message({"Es sind aktuell", "(noch) keine", "Einwirkungen", "definiert!"});
        result = 0;
    } else if (h.count_load_cases && h.count_load_cases() == 0) {
        Message({"Es sind aktuell", "(noch) keine", "Lastfälle", "definiert!"});
        result = 0;
    }
    if (result < 0) {
        if (s.flags & 0x40) Snow_Above_1000m() = 0;
        TreeElement* sel = Nchw_Tree_State().shown;
        if (sel) Nchw_Tree_Event(Nchw_Tree_State().Nchw_Tree, sel, TREE_EVENT_CHECK, 0);
        else Show_Nchw_Hint_Panel();
        if (Nchw_List().empty()) {
            if (h.settings_dialog) h.settings_dialog();
            else Nchw_Global_Settings_Sheet();
        }
    }
    while (result < 0) {
        const bool auto_rule = m.Cur_Nchw_Extr && m.Cur_Nchw_Extr->autoClass != 0 && g.autoExtrRules != 0;
        const int delete_state = auto_rule || s.Nchw_Delete_Locked ? -1 : 1;
        if (Activity_of_PS_Item(sh.it.b_delete) != delete_state) {
            Act(sh.it.b_delete, delete_state);
            Refresh_Panel();  // the bar's picture over the button again
        }
        Act(sh.it.b_comments, -1);
        const int ev = Edit_Prop_Sheet();
        if (ev == EV_CANCEL) result = 0;
        else if (ev == EV_END) result = 1;
        else if (ev == EV_KEY) {
            const int key = getkey();
            if (key == 256 + 83 && !s.Nchw_Delete_Locked && !auto_rule) Delete_Current_Nchw_Object();
            if (key == 256 + 72 || key == 256 + 80) Nchw_Tree_Step(key == 256 + 72 ? -1 : 1);
        } else Dispatch(ev);
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    s.centre_x += dx;
    s.centre_y += dy;
    if (result == 1) Check_Lkom_Limit();
    const auto remembered = Nchw_Tree_State().Nchw_Tree_Selection;
    if (m.Cur_Nchw) Clear_Nchw_Panel();
    if (m.Cur_Nchw_Extr) Clear_Extr_Panel();
    if (m.Cur_Nchw_Lkom) Clear_Lkom_Panel();
    if (m.Cur_Nchw_Gen_Rule) Clear_Lkom_Gen_Panel();
    if (Nchw_Tree_State().Nchw_Tree) deactivateTreeView(Nchw_Tree_State().Nchw_Tree);
    Clear_Nchw_Tree(0);
    Delete_Nchw_Tree();
    Undefine_Prop_Sheet();
    Nchw_Tree_State().Nchw_Tree_Exists = 0;
    Nchw_Tree_State().Nchw_Tree_Selection = remembered;
    setTreeViewColours(&saved_colours);
    Nchw_Notify() = saved_notify;
    Nchw_Refresh_Hooks().clear_tree = saved_refresh.clear_tree;
    Nchw_Refresh_Hooks().build_tree = saved_refresh.build_tree;
    s.open = false;
    sh = Sheet{};
    if (args && result == 1) {
        args->open[0] = remembered[0];
        args->open[1] = remembered[1];
        args->open[2] = remembered[2];
    }
    s.filter = nullptr;
    Nchw_Tree_State().Nchw_Type_Filter = nullptr;
    return result;
}

int Run_Nchw_Manager() { return Nchw_Main_Sheet(nullptr); }
