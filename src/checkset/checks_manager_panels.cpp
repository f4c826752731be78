// The checks manager's panels: the right-hand side of the sheet showing the
// check, extremisation rule, load collective or generation rule selected in
// the tree, and the helpers that draw them.
#include "checkset/checks_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/textfile.h"
#include "checkset/check_panels.h"
#include "checkset/checks_manager_sheet.h"
#include "checkset/check_settings_dialog.h"
#include "checkset/checks_tree.h"
#include "checkset/xnchw_block.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

// An option marker of 11 × 11 pixels from its top left corner: 1 ticked
// box, 2 empty box, 3 selected radio button, 4 unselected one; greyed in
// the menu colour when the option does not apply.
void Draw_Option_Marker(int x, int y, int marker, int colour) {
    // The menu colour is the signal for a greyed option: the outline and the mark turn dark grey,
    // while the inside stays white.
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
            // The tick is drawn twice, the second time one pixel higher, to make its strokes
            // thicker.
            pxLine(x + 2, y + 5, x + 4, y + 8);
            pxLine(x + 4, y + 8, x + 8, y + 2);
            pxLine(x + 2, y + 4, x + 4, y + 7);
            pxLine(x + 4, y + 7, x + 8, y + 1);
        }
        return;
    }
    const int cx = x + 5, cy = y + 5;
    int xs[12], ys[12], xi[12], yi[12];
    // A radio button is built from twelve-cornered polygons, one corner every 30 degrees. For k =
    // 0 the corners lie 6, 5 and 3 pixels right of the centre (5.5, 4.5 and 2.5 rounded away from
    // zero).
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265358979 / 6;
        xs[k] = cx + static_cast<int>(std::lround(5.5 * std::cos(a)));
        ys[k] = cy + static_cast<int>(std::lround(5.5 * std::sin(a)));
        xi[k] = cx + static_cast<int>(std::lround(2.5 * std::cos(a)));
        yi[k] = cy + static_cast<int>(std::lround(2.5 * std::sin(a)));
    }
    // Painted from the outside in: a full disc in ink, then a smaller white one that leaves only a
    // ring, then the dot of a selected button. Another order would cover the ring or the dot.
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

}  // namespace

namespace nchw_manager {

Sheet& Sh() {
    // The one record of the sheet's items, field values and drawing list. It lives as long as the
    // program, so the panel functions can fill it even while no sheet is open.
    static Sheet s;
    return s;
}

NchwModelState& M() { return Nchw_Model_State(); }
NchwManagerState& S() { return Nchw_Manager_State(); }

std::string T(const char* utf8) { return Cp850(utf8); }

void Copy_Name(char* buf, std::size_t size, const std::string& name) {
    // Cuts a name that is too long for the buffer and always ends it with a zero.
    std::snprintf(buf, size, "%s", name.c_str());
}

// Panel drawing: positions relative to the property-area origin.
int PX() { return S().x1 + 80; }
int PY() { return S().y1; }

// Repaints the whole panel from the drawing list, in the order the entries were added, so a
// background box must be added before the text that stands on it. The origin is read from the
// manager's state at each call, which lets the panel follow a moved sheet without changing the
// stored positions.
int Paint_Panel(const ScrollPaint&) {
    const NchwManagerState& s = S();
    const int ox = s.x1 + 80, oy = s.y1;
    pxFgc(MENUE_CI);
    pxRect(ox + 263, oy + 73, ox + 599, oy + 424);
    for (const PanelDraw& d : Sh().draws) {
        // A negative colour stands for the default, black.
        const int colour = d.colour < 0 ? BLACK_CI : d.colour;
        pxFgc(colour);
        switch (d.kind) {
        case PanelDraw::Text:
            // A font with nothing but the four bits of 0xF000 set is used as it is; anything
            // beyond them adds the bold bit. So 4096 (0x1000) stays unchanged, while 4098 (0x1002)
            // becomes bold. Show_Nchw_Type_Info applies the same test.
            Pop_RFont((d.font & ~0xF000) == 0 ? d.font : d.font | FONT_BOLD_BIT);
            pxFgc(colour);
            pxText(ox + d.x1, oy + d.y1, d.text.c_str(), -1);
            Push_RFont();
            break;
        case PanelDraw::Line: pxLine(ox + d.x1, oy + d.y1, ox + d.x2, oy + d.y2); break;
        case PanelDraw::Box: pxRect(ox + d.x1, oy + d.y1, ox + d.x2, oy + d.y2); break;
        case PanelDraw::Icon: Draw_TreeViewImage(Nchw_Tree_Icon(0), ox + d.x1, oy + d.y1, MENUE_CI); break;
        }
    }
    return 0;
}

// The area would paint over the panel's items: the sheet is drawn anew (the
// area first, the items on top, the pictures last) by hiding and showing an
// escape area that draws nothing of its own.
void Refresh_Panel() {
    // Nothing happens until the sheet is open and both the area and the escape area exist. The
    // drawing list is kept in any case, so a later repaint shows the current state.
    if (!S().open || !Sh().area || !Sh().it.refresh) return;
    Change_Activity_PS(Sh().it.refresh, 0);
    Change_Activity_PS(Sh().it.refresh, 1);
}

void Text(int x, int y, const std::string& cp850, int font, int colour) {
    PanelDraw d;
    d.kind = PanelDraw::Text;
    d.x1 = x;
    d.y1 = y;
    d.font = font;
    d.colour = colour;
    d.text = cp850;
    Sh().draws.push_back(std::move(d));
}
void Line(int x1, int y1, int x2, int y2, int colour) {
    Sh().draws.push_back({PanelDraw::Line, x1, y1, x2, y2, colour, 0, {}});
}
void Heading(int x, int y, const char* utf8) {
    const std::string s = T(utf8);
    // The first word is drawn a second time one pixel to the right, which makes it bold: of
    // "Nachweis   (Nummer und Bezeichnung)" only "Nachweis" is doubled. A heading without a blank
    // would be doubled as a whole.
    Text(x, y, s);
    Text(x + 1, y, s.substr(0, s.find(' ')));
}
void Clear_Area(bool) {
    // Removes only the drawn texts and lines. Fields and buttons are items of the sheet and have
    // to be switched off one by one through Act.
    Sh().draws.clear();
    Refresh_Panel();
}
void Act(int item, int activity) {
    // Item 0 and a closed sheet are passed over, so the panel functions can run without a sheet.
    // Of the activities used, 1 makes an item usable, 0 takes it off the panel and -1 is for an
    // item that belongs to the panel but does not apply at the moment.
    if (S().open && item) Change_Activity_PS(item, activity);
}

// ---------------------------------------------------------------- clearing panels

void Clear_Nchw_Panel() {
    Items& it = Sh().it;
    for (int i : {it.c_number, it.c_name, it.c_active, it.c_help, it.c_options}) Act(i, 0);
    if (S().open) Set_View_Area_Activity(it.c_info, 0);
    for (int k = 0; k < 3; ++k) {
        Act(it.c_scope[k], 0);
        Act(it.c_select[k], 0);
    }
    Clear_Area(false);
    // Setting the current object to null is part of clearing: Clear_Others tells from this pointer
    // whether the panel is up. A caller that still needs the object must copy the pointer first.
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
    // The argument names the panel to keep: 1 check, 2 extremisation rule, 3 collective, 4
    // generation rule, 0 none. The kept panel is not cleared, so its Show function must set every
    // value and item again that may differ between two objects.
    if (keep != 1 && M().Cur_Nchw) Clear_Nchw_Panel();
    if (keep != 2 && M().Cur_Nchw_Extr) Clear_Extr_Panel();
    if (keep != 3 && M().Cur_Nchw_Lkom) Clear_Lkom_Panel();
    if (keep != 4 && M().Cur_Nchw_Gen_Rule) Clear_Lkom_Gen_Panel();
}
// The numbers the next build selects. A record's panel keeps its check's
// number beside its own: the builder finds a record only under the
// remembered check.
void Select(int kind, int number, const Nchw* owner) {
    auto& sel = Nchw_Tree_State().Nchw_Tree_Selection;
    // The four places hold the numbers of check, extremisation rule, collective and generation
    // rule, -1 meaning none. Rule 3 of check 7 gives {7, 3, -1, -1}; kind -1 leaves all four at
    // -1. For a record without its owner the check's place stays empty.
    sel = {-1, -1, -1, -1};
    if (kind >= 0) sel[static_cast<std::size_t>(kind)] = number;
    if (kind > 0 && owner) sel[0] = owner->number;
}

// Refills a table column by column; rows beyond the new count are zeroed
// (a zero load case marks an unused row).
void Fill_Column(int column, int row, double value) { if (S().open && column) ReSet_Doub_Column_of_Tabel(column, row, value); }
// A closed sheet or a missing table counts as length 0, so the panels' loops then run over the
// record's own rows only.
int Table_Length(int table) { return S().open && table ? Inquire_Tabel_Length(table) : 0; }

// ---------------------------------------------------------------- tree helpers

void Rebuild_Tree() {
    Clear_Nchw_Tree(1);
    Build_Nchw_Tree(0);
    // The drawing is renewed only if the build really gave a tree and the sheet is open; the
    // tree's data is rebuilt either way.
    if (Nchw_Tree_State().Nchw_Tree_Exists && Nchw_Tree_State().Nchw_Tree && S().open)
        redrawTreeView(Nchw_Tree_State().Nchw_Tree);
}
// A record keeps its tree element as an integer, with 0 for none. It is turned back into a pointer
// here, after Select_Element has ruled out 0.
TreeElement* Element(long handle) { return reinterpret_cast<TreeElement*>(static_cast<std::intptr_t>(handle)); }
void Select_Element(long handle) {
    // Marks the element and brings it into view, but shows no panel; callers do that themselves.
    // The handle must come from the current tree, so read treeItem only after Build_Nchw_Tree.
    if (handle && Nchw_Tree_State().Nchw_Tree) {
        setTreeViewSelection(Nchw_Tree_State().Nchw_Tree, Element(handle));
        showTreeViewElement(Nchw_Tree_State().Nchw_Tree, Element(handle), 1);
    }
}

void Message(std::initializer_list<const char*> utf8_lines) {
    Init_Message();
    // The lines are written in UTF-8 in the source and converted to code page 850 for the message
    // box. The same holds for the texts that the panels pass through T.
    for (const char* l : utf8_lines) Fill_Message(T(l));
    Draw_Message();
}
int Ask(std::initializer_list<const char*> utf8_lines) {
    return Nchw_Manager_Question(std::vector<const char*>(utf8_lines));
}

// The typed number of a record: refused (message, field restored) when zero,
// negative or another record's; else the integer part.
bool Take_Number(double& typed, int& number, const std::vector<int>& others, int field) {
    const std::string refusal = Number_Refusal(typed, others);
    if (!refusal.empty()) {
        Init_Message();
        Fill_Message(refusal);
        Draw_Message();
        // The typed value is put back to the record's number, and the field is activated again to
        // show it.
        typed = number;
        if (S().open && field) Change_Activity_PS(field, 1);
        return false;
    }
    // Returns true only when the number really changed. With record number 3, a typed 4.7 that is
    // not refused becomes 4 and gives true; 3.6 becomes 3 and gives false, as nothing needs to be
    // renumbered.
    const int n = static_cast<int>(typed);
    typed = n;
    if (n == number) return false;
    number = n;
    return true;
}

std::string Take_Name(const char* buf, std::size_t width) {
    // The apostrophes are replaced before the width is set, so the result has exactly the wanted
    // width whatever the replacement does to the length.
    std::string s = Replace_Apostrophes(buf);
    s.resize(width, ' ');
    return s;
}

}  // namespace nchw_manager

// The names of the manager's sheet (nchw_manager) are taken in by the
// functions that use them: at file scope they would reach the library's
// other files compiled in the same unity batch.

// ---------------------------------------------------------------- panels

void Show_Nchw_Hint_Panel() {
    using namespace nchw_manager;
    Clear_Others(0);
    // Needed beside Clear_Others, which does nothing when no object is current: an earlier hint
    // would otherwise remain in the drawing list and be drawn along with the new one.
    Clear_Area(false);
    // The hint's lines stand at their places in the small font: in the
    // sheet's font the longest of them ran to the pane's edge.
    Text(340, 145, T("Klicken Sie auf den nebenstehend"), FONT_SMALL);
    Text(340, 160, T("dargestellten Button, um einen"), FONT_SMALL);
    Text(340, 175, T("neuen Nachweis zu erzeugen."), FONT_SMALL);
    Sh().draws.push_back({PanelDraw::Icon, 320, 141, 0, 0, -1, 0, {}});
    // Two double lines of eight pixels form a plus sign in front of the icon.
    Line(301, 136, 308, 136);
    Line(301, 137, 308, 137);
    Line(304, 133, 304, 140);
    Line(305, 133, 305, 140);
    // The second hint and its arrow, pointing left to the tree, make sense only once there is a
    // check to click on.
    if (!Nchw_List().empty()) {
        Text(340, 220, T("Klicken Sie im Baumfenster auf einen"), FONT_SMALL);
        Text(340, 235, T("der bereits eingerichteten Nachweise,"), FONT_SMALL);
        Text(340, 250, T("um dessen Eigenschaften zu bearbeiten."), FONT_SMALL);
        Line(270, 217, 330, 217);
        Line(270, 217, 279, 214);
        Line(270, 217, 279, 220);
    }
    Select(-1, 0);
    // No object is current, so there is nothing to delete.
    S().Nchw_Delete_Locked = 1;
    Refresh_Panel();
}

void Show_Nchw_Panel(Nchw* c) {
    using namespace nchw_manager;
    if (!c) return;
    Clear_Others(1);
    Values& v = Sh().v;
    Items& it = Sh().it;
    v.c_number = c->number;
    Copy_Name(v.c_name, sizeof v.c_name, c->name);
    // Only bit 0 tells whether the check is active.
    v.c_active = c->active & 1;
    for (int k = 0; k < 3; ++k) {
        // The number of scope lists depends on the type, so all three are taken off first and only
        // those the new check needs come back. Otherwise lists of the check shown before could
        // remain.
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
        // The layout maps an object slot of the type to a row of the panel; a negative row means
        // the slot has no list. Model values are therefore read with k, while sheet items and
        // field values use row.
        const int row = l.listRow[k];
        if (row < 0 || !c->type) continue;
        // The mode is used as an index into the list and is kept within 0 to 2, so a stored 5
        // shows as 2. Only mode 2 makes the selection button beside the list usable.
        v.scope[row] = std::clamp(c->objectMode[k], 0, 2);
        if (S().open) {
            Truncate_Stringlist_of_PS(it.c_scope[row], 0, 0);
            for (const std::string& e : Nchw_Scope_Entries(c->type->objectLabel[k]))
                Fill_Stringlist_of_PS(it.c_scope[row], BLACK_CI, e.c_str());
        }
        Act(it.c_scope[row], 1);
        Act(it.c_select[row], v.scope[row] == 2 ? 1 : -1);
        // These two types, when they have a single object kind, always show the first entry and
        // lock the list. Only the displayed value is set; the check's objectMode stays as it was.
        if ((c->type->id == 48 || c->type->id == 98) && n == 1) {
            v.scope[row] = 0;
            Act(it.c_scope[row], -1);
        }
    }
    if (S().open) {
        // The information area is switched off while it gets its new height, which depends on how
        // many lists stand above it. Show_Nchw_Type_Info switches it on again, but only for a
        // check with a type.
        Set_View_Area_Activity(it.c_info, 0);
        Reshape_View_Area(it.c_info, PX() + 275, PY() + 195, PX() + 570, PY() + l.infoBottom);
    }
    // Must be set before Show_Nchw_Type_Info, which takes its check from here and not from an
    // argument.
    M().Cur_Nchw = c;
    Show_Nchw_Type_Info();
    Select(0, c->number);
    // Each kind of object has a flag of its own that locks its deletion: 0x02 for checks, 0x04 for
    // extremisation rules, 0x08 for collectives and 0x800 for generation rules.
    S().Nchw_Delete_Locked = (S().flags & 0x02) ? 1 : 0;
    Refresh_Panel();
}

namespace {

// The option markers of the type information, drawn by the area: each
// kind plain and greyed.
struct MarkerKind {
    int marker;
    bool greyed;
};
// The area gets a pointer to one of these entries and hands it to the drawing callback later, so
// they must outlive the function that adds the boxes. Plain markers come first, greyed ones four
// places on: greyed marker 3 has index 3 - 1 + 4 = 6.
constexpr MarkerKind kMarkers[8] = {{1, false}, {2, false}, {3, false}, {4, false},
                                    {1, true},  {2, true},  {3, true},  {4, true}};
void Draw_Marker_Box(int x1, int y1, int, int, void* data) {
    const MarkerKind* k = static_cast<const MarkerKind*>(data);
    Draw_Option_Marker(x1, y1, k->marker, k->greyed ? MENUE_CI : -1);
}

}  // namespace

void Show_Nchw_Type_Info() {
    using namespace nchw_manager;
    if (!S().open) return;
    const int slot = Sh().it.c_info;
    Clear_View_Area(slot);
    const Nchw* c = M().Cur_Nchw;
    // Without a check or type the emptied area is updated but not switched on.
    if (!c || !c->type) {
        Update_View_Area(slot);
        return;
    }
    for (const NchwPanelText& t : Nchw_Type_Info_Rows(*c)) {
        if (t.marker >= 1 && t.marker <= 4) {
            const MarkerKind* k = &kMarkers[static_cast<std::size_t>(t.marker - 1 + (t.colour == 3 ? 4 : 0))];
            // The cast only fits the pointer to the callback's untyped argument; Draw_Marker_Box
            // reads the entry and never writes to it.
            Add_Draw_Box_to_View_Area(slot, t.x, t.y, t.x + 10, t.y + 10, const_cast<MarkerKind*>(k), Draw_Marker_Box);
            continue;
        }
        const int colour = t.colour == 1   ? Nearest_Color_Index(50, 170, 50)
                           : t.colour == 2 ? RED_CI
                           : t.colour == 3 ? MENUE_CI
                                           : BLACK_CI;
        const int font = (t.font & ~0xF000) == 0 ? t.font : t.font | VA_FONT_BOLD;
        Add_Text_to_View_Area(slot, t.x, t.y, t.text.c_str(), font, colour, 0);
    }
    Set_View_Area_Scroll(slot, 0, 0);
    Update_View_Area(slot);
    Set_View_Area_Activity(slot, 1);
}

void Show_Extr_Panel(NchwExtr* e) {
    using namespace nchw_manager;
    // A rule without an owner is not shown, as the panel needs the check's name and its number for
    // the selection.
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
    // Both subscripts depend on the first: if that is empty, neither is drawn.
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
    // Showing a rule may change it. An automatic rule is set to standard here, and the buttons for
    // standard, user and more are taken away, leaving a text that describes its class.
    if (g.autoExtrRules != 0 && e->autoClass != 0) {
        e->kind = NCHW_EXTR_STANDARD;
        Text(320, 180, Nchw_Auto_Extr_Text(e->autoClass));
        Act(it.e_standard, 0);
        Act(it.e_user, 0);
        Act(it.e_more, 0);
    } else {
        // With automatic rules switched off, a class left from before is dropped, and the rule can
        // be edited like any other.
        if (g.autoExtrRules == 0) e->autoClass = 0;
        // If the check has automatic rules, a rule added by hand can only be a user rule, so the
        // standard button is locked and the kind is set to match.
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
    // Kind 1 shows its figures without letting them be edited; any other kind opens the columns.
    // Under rule 8 the two ψ columns are taken off altogether, whatever the kind.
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
    using namespace nchw_manager;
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
        // Two nested rectangles one pixel apart. The two shades change places between the top left
        // and the bottom right sides, which gives the sunken look.
        Line(554 + k, 273 + k, 593 - k, 273 + k, c);
        Line(554 + k, 273 + k, 554 + k, 305 - k, c);
        Line(593 - k, 273 + k, 593 - k, 305 - k, GetVURColor(k == 0 ? -2 : -3));
        Line(554 + k, 305 - k, 593 - k, 305 - k, GetVURColor(k == 0 ? -2 : -3));
    }
    // Each table line reads: load case, ψ · γF = factor.
    for (int k = 0; k < 16; ++k) {
        Text(465, 196 + 14 * k, "=");
        // Two single pixels, one above the other, form the multiplication dot of each line. The
        // step of 14 is the height of a table line, so the last equals sign stands at 196 + 14 ·
        // 15 = 406.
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
    // Which columns can be edited depends on the table mode, which belongs to the manager and not
    // to the collective, so it stays the same from one collective to the next. The inactive colour
    // is set before the activity, so that the column is drawn with it.
    const LkomColumnState cs = Lkom_Column_State(S().Lkom_Table_Mode);
    for (int k = 0; k < 4; ++k) {
        if (S().open && it.l_col[k])
            Set_Column_Deactiv_Color(it.l_col[k], cs.invisible[k] ? GetVURColor(-1) : BLACK_CI);
        Act(it.l_col[k], cs.activity[k]);
        Act(it.l_mode[k], cs.modeButton[k]);
    }
    const auto& list = l->owner->lkoms;
    // The place in the owner's list decides which arrows work: the first of three collectives has
    // only a next one, the last only a previous one, and a single collective has neither.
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
    using namespace nchw_manager;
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
    // Drawn again one pixel to the right to make the name bold; the count below is doubled in the
    // same way.
    Text(387, 141, g->owner->name);
    Text(324, 231, T("Entsprechend der aktuellen optionalen"));
    Text(317, 251, T("Einstellungen der Generierungsvorschrift"));
    Text(339, 271, T("ergeben sich"));
    bool many = false;
    const std::string count = Lkom_Gen_Count_Text(g->n_collectives, Lkom_Limits().max_generated, &many);
    // When the count is reported as too many, it stands in white on a red box. The box must be
    // added before the two texts, or it would be painted over them.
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
    // Events without bit 1 or 2, and events outside any element, go straight to the tree's own
    // handler and leave the panel alone.
    if (!(event & 3) || !element) return Default_TreeView_Check_Event_Fct(tree, element, event, extra);
    setTreeViewSelection(tree, element);
    const NchwTreeObject o = Nchw_Tree_Object(element);
    // An element that stands for no object brings back the hint and so clears the current object.
    if (!o.object) {
        Show_Nchw_Hint_Panel();
    } else if (o.kind == NCHW_TREE_CHECK) {
        Nchw* c = static_cast<Nchw*>(o.object);
        Show_Nchw_Panel(c);
        // Stores the opposite of the present state, 0 for an expanded element and 2 for a
        // collapsed one, because the default handler runs only after this. Reading the state after
        // that call would turn the meaning round.
        if (event & 2) c->treeState = (element->item.state & TREE_EXPANDED) ? 0 : 2;
    } else if (o.kind == NCHW_TREE_EXTR) {
        Show_Extr_Panel(static_cast<NchwExtr*>(o.object));
    } else if (o.kind == NCHW_TREE_LKOM) {
        Show_Lkom_Panel(static_cast<NchwLkom*>(o.object));
    } else if (o.kind == NCHW_TREE_GEN) {
        Show_Lkom_Gen_Panel(static_cast<NchwLkomGenRule*>(o.object));
    }
    // Only events with bit 2 are passed on to the default handler; a plain selection ends here
    // with 0.
    return (event & 2) ? Default_TreeView_Check_Event_Fct(tree, element, event, extra) : 0;
}
