// The panes of the generation dialog: item windows whose load cases,
// imperfections and groupings are moved with the mouse between windows — on the
// page "Lastfallgruppierungen" from the independent items (window 31) into two
// of the nine groupings (windows 32 and 33, chosen by a horizontal strip), on
// the page "Die Lastfälle wirken ..." between the effect modes "günstig und
// ungünstig" (21), "...

#include "sheets/lkom_gen_panes.h"

#include <algorithm>
#include <cstdio>

#include "calc/lkom_gen.h"
#include "checkset/nchw_model.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

// Extent of an item window in pixels. The state holds only each window's top left corner, so
// Drag_Comb_Item needs these two to find the window under the release point.
constexpr int kWindowW = 128, kWindowH = 194;

// Maps a window number to its slot 0 to 5, the index for the scroll offsets and area handles.
// Windows 21 to 23 and 31 to 33 share three rectangles: 22 has slot 1 and 32 has slot 4, and both
// give place 1. An unknown window gives -1, which must be tested before it is used as an index.
int Slot_Of(int window) {
    switch (window) {
        case 21: return 0;
        case 22: return 1;
        case 23: return 2;
        case 31: return 3;
        case 32: return 4;
        case 33: return 5;
        default: return -1;
    }
}
// Left (0), middle (1) or right (2) rectangle.
int Place_Of(int window) { return Slot_Of(window) < 0 ? -1 : Slot_Of(window) % 3; }

// Finds where an item's effect mode is stored, so callers can read or write it in place. Kind 1 is
// a grouping, 2 a load case, 3 an imperfection; an index out of range gives null. The pointer
// leads into vectors that Init_Comb_Item_Tables resizes, so it must not be kept.
int* Mode_Of(const CombItem& item) {
    auto& g = Lkom_Gen_State();
    if (item.kind == 2 && item.index >= 0 && item.index < static_cast<int>(g.lf.size()))
        return &g.lf[static_cast<std::size_t>(item.index)].mode;
    if (item.kind == 3 && item.index >= 0 && item.index < static_cast<int>(g.imperf.size()))
        return &g.imperf[static_cast<std::size_t>(item.index)].mode;
    if (item.kind == 1 && item.index >= 0 && item.index < LKOM_GEN_GROUPINGS)
        return &g.grouping_mode[static_cast<std::size_t>(item.index)];
    return nullptr;
}
// Same lookup for the grouping number. A grouping itself belongs to no grouping, so kind 1 gives
// null here.
int* Grouping_Of(const CombItem& item) {
    auto& g = Lkom_Gen_State();
    if (item.kind == 2 && item.index >= 0 && item.index < static_cast<int>(g.lf.size()))
        return &g.lf[static_cast<std::size_t>(item.index)].grouping;
    if (item.kind == 3 && item.index >= 0 && item.index < static_cast<int>(g.imperf.size()))
        return &g.imperf[static_cast<std::size_t>(item.index)].grouping;
    return nullptr;
}

// Used by Item_At when the caller passes no width function. It measures in the font currently set,
// which is why Drag_Comb_Item selects font 0x1000 before it asks for a hit.
int Default_Width(const std::string& text) { return Text_Width(text); }

// The small icons of the three kinds, 11 × 11 around (x, y).
void Draw_Item_Icon(int kind, int x, int y) {
    if (kind == 1) {
        pxFgc(Nearest_Color_Index(0, 0, 255));
        pxRect(x - 5, y - 5, x + 1, y + 1);
        pxFgc(Nearest_Color_Index(255, 0, 0));
        pxRect(x - 1, y - 1, x + 5, y + 5);
    } else if (kind == 3) {
        pxFgc(Nearest_Color_Index(200, 200, 170));
        pxRect(x - 6, y - 5, x + 5, y + 5);
        pxFgc(Nearest_Color_Index(0, 128, 0));
        pxLine(x - 5, y + 4, x + 4, y - 4);
        pxLine(x - 5, y + 3, x + 3, y - 4);
    } else {
        pxFgc(Nearest_Color_Index(128, 128, 128));
        pxRect(x - 5, y - 5, x + 5, y + 5);
        pxFgc(Nearest_Color_Index(255, 255, 255));
        pxRect(x - 4, y - 4, x + 4, y + 4);
        pxFgc(Nearest_Color_Index(0, 0, 255));
        pxRect(x - 3, y - 1, x + 3, y + 1);
    }
}

// Sorts by kind first, then by index: grouping index 3 gives 100003, load case 0 gives 200000,
// imperfection 0 gives 300000. The kinds stay apart as long as an index is below 100000.
int Position_Key(const CombItem& i) { return i.kind * 100000 + i.index; }

}  // namespace

GenPaneState& Gen_Pane_State() {
    static GenPaneState s;
    return s;
}
void Reset_Gen_Panes() { Gen_Pane_State() = GenPaneState{}; }

// Empties the tables and clears the flag, so Item_Window_Table returns null until they are built
// again. The chosen pair, scroll offsets and area handles stay as they are.
void Free_Comb_Item_Tables() {
    GenPaneState& p = Gen_Pane_State();
    for (auto& t : p.mode_items) t.clear();
    for (auto& t : p.group_items) t.clear();
    p.free_items.clear();
    p.tables = false;
}

// Rebuilds the tables from the current load case and imperfection lists. Without from_state each
// item starts with mode 3 and no grouping; with it, the stored grouping numbers decide which table
// an item enters.
void Init_Comb_Item_Tables(bool from_state) {
    Free_Comb_Item_Tables();
    GenPaneState& p = Gen_Pane_State();
    auto& g = Lkom_Gen_State();
    const int nl = Comb_List_State().Comb_Lf_List.count(), ni = Comb_List_State().Comb_Imperf_List.count();
    // The state vectors must match the lists before the loops below take addresses of their
    // elements. Entries beyond the new count are dropped.
    g.lf.resize(static_cast<std::size_t>(nl));
    g.imperf.resize(static_cast<std::size_t>(ni));
    auto place = [&](CombItem item, int* mode, int* grouping) {
        if (!from_state) {
            *mode = 3;
            *grouping = 0;
        }
        // Grouping numbers are stored from 1, tables are indexed from 0: grouping 3 goes to
        // group_items[2]. Zero or a number out of range makes the item independent.
        if (*grouping >= 1 && *grouping <= LKOM_GEN_GROUPINGS)
            p.group_items[static_cast<std::size_t>(*grouping - 1)].push_back(item);
        else
            p.free_items.push_back(item);
    };
    for (int i = 0; i < nl; ++i) place({2, i}, &g.lf[static_cast<std::size_t>(i)].mode, &g.lf[static_cast<std::size_t>(i)].grouping);
    for (int i = 0; i < ni; ++i)
        place({3, i}, &g.imperf[static_cast<std::size_t>(i)].mode, &g.imperf[static_cast<std::size_t>(i)].grouping);
    if (!from_state) g.grouping_mode.fill(3);
    p.mode_items[0] = p.free_items;  // before the first sync: all in "günstig und ungünstig"
    if (from_state) Sync_Mode_Items();
    p.tables = true;
}

// Carries changes between the two pages. It first reads the effect windows back into the modes,
// then rebuilds those windows from the groupings and independent items, and finally hands each
// grouping's mode to its members.
void Sync_Mode_Items() {
    GenPaneState& p = Gen_Pane_State();
    const int modes[3] = {3, 2, 1};
    for (int t = 0; t < 3; ++t) {
        // Move_Comb_Item shifts only table entries and leaves the mode values alone, so the modes
        // must be taken from the tables here, before these are cleared.
        for (const CombItem& item : p.mode_items[static_cast<std::size_t>(t)])
            if (int* m = Mode_Of(item)) *m = modes[t];
        p.mode_items[static_cast<std::size_t>(t)].clear();
    }
    auto table_of = [&](int mode) -> std::vector<CombItem>* {
        if (mode < 1 || mode > 3) return nullptr;
        // The inverse of the modes array above: mode 3 is table 0, mode 2 is table 1, mode 1 is
        // table 2.
        return &p.mode_items[static_cast<std::size_t>(3 - mode)];
    };
    for (int k = 0; k < LKOM_GEN_GROUPINGS; ++k) {
        // An empty grouping is not offered in the effect windows, but its stored mode remains for
        // when it gets members again.
        if (p.group_items[static_cast<std::size_t>(k)].empty()) continue;
        if (auto* t = table_of(Lkom_Gen_State().grouping_mode[static_cast<std::size_t>(k)])) t->push_back({1, k});
    }
    // An independent item keeps its own mode. One that has just left a grouping therefore still
    // has the mode it received as a member at an earlier sync.
    for (const CombItem& item : p.free_items) {
        if (int* g = Grouping_Of(item)) *g = 0;
        if (const int* m = Mode_Of(item))
            if (auto* t = table_of(*m)) t->push_back(item);
    }
    for (int k = 0; k < LKOM_GEN_GROUPINGS; ++k)
        for (const CombItem& item : p.group_items[static_cast<std::size_t>(k)]) {
            // Members act with their grouping: if the third grouping (k = 2) has mode 1, each
            // member gets mode 1 and grouping number 3.
            if (int* m = Mode_Of(item)) *m = Lkom_Gen_State().grouping_mode[static_cast<std::size_t>(k)];
            if (int* g = Grouping_Of(item)) *g = k + 1;
        }
}

std::vector<CombItem>* Item_Window_Table(int window) {
    GenPaneState& p = Gen_Pane_State();
    if (!p.tables) return nullptr;
    switch (window) {
        case 21: return &p.mode_items[0];
        case 22: return &p.mode_items[1];
        case 23: return &p.mode_items[2];
        case 31: return &p.free_items;
        // The pair stops at 7 because window 33 shows the table after it; pair 7 gives indices 7
        // and 8, the last two of the nine groupings.
        case 32: return &p.group_items[static_cast<std::size_t>(std::clamp(p.pair, 0, 7))];
        case 33: return &p.group_items[static_cast<std::size_t>(std::clamp(p.pair, 0, 7) + 1)];
        default: return nullptr;
    }
}

// A pair spans 500 units of the strip, and the 150 added moves the switch ahead of the full step:
// offset 349 gives pair 0, 350 gives pair 1, 3350 and above give 7.
int Pair_Of_Strip_Offset(int offset) { return offset >= 3850 ? 7 : std::clamp((offset + 150) / 500, 0, 7); }

// Moves one entry and returns false, with both tables unchanged, if the move is not possible. The
// item's mode and grouping values follow only at the next Sync_Mode_Items.
bool Move_Comb_Item(int from_window, int position, int to_window) {
    std::vector<CombItem>* from = Item_Window_Table(from_window);
    std::vector<CombItem>* to = Item_Window_Table(to_window);
    if (!from || !to || from == to || position < 0 || position >= static_cast<int>(from->size())) return false;
    // Groupings move only between the effect windows.
    const bool effect_from = from_window / 10 == 2, effect_to = to_window / 10 == 2;
    // Load cases and imperfections cannot cross either. An independent item is listed on both
    // pages, so crossing would double it on one and lose it on the other.
    if (effect_from != effect_to) return false;
    // Copied, because erase invalidates references into the table.
    const CombItem item = (*from)[static_cast<std::size_t>(position)];
    from->erase(from->begin() + position);
    to->push_back(item);
    // Keeps a fixed order in the target, whatever the order in which items were dropped.
    std::stable_sort(to->begin(), to->end(),
                     [](const CombItem& a, const CombItem& b) { return Position_Key(a) < Position_Key(b); });
    return true;
}

std::string Comb_Item_Text(const CombItem& item) {
    if (item.kind == 2 && item.index >= 0 && item.index < Comb_List_State().Comb_Lf_List.count())
        return Comb_List_State().Comb_Lf_List.entries[static_cast<std::size_t>(item.index)].text;
    if (item.kind == 3 && item.index >= 0 && item.index < Comb_List_State().Comb_Imperf_List.count())
        return Comb_List_State().Comb_Imperf_List.entries[static_cast<std::size_t>(item.index)].text;
    if (item.kind == 1) return "Gruppierung " + std::to_string(item.index + 1);
    return {};
}

// Returns the table position of the item under the mouse, or -1. The geometry must match
// Draw_Item_Window: with top 100 and no scrolling, item 1 has its base line at 133 and is hit from
// y 123 to 135. That leaves a gap of three pixels between rows.
int Item_At(int window, int mx, int my, int (*width)(const std::string&)) {
    const GenPaneState& p = Gen_Pane_State();
    const std::vector<CombItem>* t = Item_Window_Table(window);
    const int place = Place_Of(window);
    if (!t || place < 0) return -1;
    const int x1 = p.window[static_cast<std::size_t>(place)][0], top = p.window[static_cast<std::size_t>(place)][1];
    // The offset stored at the last drawing, so the hit test agrees with what is on the screen.
    const int scroll = p.scroll[static_cast<std::size_t>(Slot_Of(window))];
    if (!width) width = Default_Width;
    for (int i = 0; i < static_cast<int>(t->size()); ++i) {
        const int base = top + 17 - scroll + 16 * i;
        // Rows whose base line is scrolled above the window's top edge cannot be picked.
        if (base < top) continue;
        const int w = width(Comb_Item_Text((*t)[static_cast<std::size_t>(i)]));
        if (mx >= x1 + 6 && mx <= x1 + 43 + w && my >= base - 10 && my <= base + 2) return i;
    }
    return -1;
}

// y_scrolled is the window's top minus the scroll offset. The return for a missing table comes
// before Pop_RFont, so that call and Push_RFont stay paired.
void Draw_Item_Window(int window, int x, int y_scrolled, int x1, int y1, int x2, int y2) {
    const std::vector<CombItem>* t = Item_Window_Table(window);
    if (!t) return;
    Pop_RFont(0x1000);
    int vx1, vy1, vx2, vy2;
    // The previous view is read before it is replaced, and put back after drawing.
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    pxView(x1, y1, x2, y2);
    pxFgc(Nearest_Color_Index(255, 251, 240));
    pxRect(x1, y1, x2, y2);
    if (window == 32 || window == 33) {
        // The grouping's digit is cut from a strip of cells 48 pixels wide: k = 2 takes columns 96
        // to 143. It is drawn before the items so that their texts lie on top.
        const int k = Gen_Pane_State().pair + (window == 33 ? 1 : 0);
        pxDrawPartialTransparentDIB("bigdigit.bmp", 48 * k, 0, 48 * k + 47, 72, x1 + 40, y1 + 55, x1 + 88, y1 + 128, 0,
                                    0, 255, 255, 255);
    }
    for (std::size_t i = 0; i < t->size(); ++i) {
        const int base = y_scrolled + 17 + 16 * static_cast<int>(i);
        Draw_Item_Icon((*t)[i].kind, x + 12, base - 4);
        const std::string text = Comb_Item_Text((*t)[i]);
        pxFgc(BLACK_CI);
        pxText(x + 24, base, text.c_str(), static_cast<int>(text.size()));
    }
    pxView(vx1, vy1, vx2, vy2);
    Push_RFont();
}

int Item_Window_Draw_Callback(const ScrollPaint& paint) {
    const int window = paint.datum ? *static_cast<const int*>(paint.datum) : 0;
    const int slot = Slot_Of(window);
    if (slot < 0) return 0;
    // Kept for Item_At and Drag_Comb_Item, which have no access to the scroll area's own position.
    Gen_Pane_State().scroll[static_cast<std::size_t>(slot)] = paint.origin_y;
    Draw_Item_Window(window, paint.x1, paint.y1 - paint.origin_y, paint.x1, paint.y1, paint.x2, paint.y2);
    return 0;
}

int Pair_Strip_Callback(const ScrollPaint& paint) {
    GenPaneState& p = Gen_Pane_State();
    const int pair = Pair_Of_Strip_Offset(paint.origin_x);
    const bool changed = pair != p.pair;
    // Stored before the refresh, because redrawing windows 32 and 33 looks up their tables through
    // this pair.
    p.pair = pair;
    if (paint.flag != 0 && changed)
        for (int s : {4, 5})
            if (p.area[static_cast<std::size_t>(s)]) Refresh_Scrollable_Area_PS(p.area[static_cast<std::size_t>(s)]);
    return 0;
}

// Runs the whole drag in one call: finds the item under the mouse, moves its image until the
// button is released, then changes the tables and refreshes the windows concerned. Each way out
// after Pop_RFont must call Push_RFont.
void Drag_Comb_Item(int window) {
    GenPaneState& p = Gen_Pane_State();
    const int place = Place_Of(window);
    if (place < 0 || !Item_Window_Table(window)) return;
    Pop_RFont(0x1000);
    const int hit = Item_At(window, M_XPOS, M_YPOS);
    if (hit < 0) {
        Push_RFont();
        return;
    }
    const std::string text = Comb_Item_Text((*Item_Window_Table(window))[static_cast<std::size_t>(hit)]);
    const int kind = (*Item_Window_Table(window))[static_cast<std::size_t>(hit)].kind;
    const int w = Text_Width(text);
    const int x1 = p.window[static_cast<std::size_t>(place)][0];
    const int top = p.window[static_cast<std::size_t>(place)][1];
    const int base = top + 17 - p.scroll[static_cast<std::size_t>(Slot_Of(window))] + 16 * hit;
    // Distance from the mouse to the start of the text, so the image does not jump when the drag
    // begins.
    const int off_x = M_XPOS - (x1 + 24), off_y = M_YPOS - base;
    // The drag image follows the mouse while the button is held.
    int sx1 = 0, sy1 = 0, sx2 = -1, sy2 = -1;
    int last_x = M_XPOS, last_y = M_YPOS;
    while (M_LEFT) {
        Get_Mouse_Event();
        if (M_XPOS == last_x && M_YPOS == last_y) continue;
        last_x = M_XPOS;
        last_y = M_YPOS;
        // The background under the old image has to return before the next rectangle is saved, or
        // the old image would be saved with it. sx2 is -1 until something has been saved.
        if (sx2 >= 0) Restore_Screen_Rectangle(sx1, sy1, sx2, sy2);
        const int tx = M_XPOS - off_x, ty = M_YPOS - off_y;
        sx1 = tx - 19;
        sy1 = ty - 11;
        sx2 = tx + w + 20;
        sy2 = ty + 3;
        Save_Screen_Rectangle(sx1, sy1, sx2, sy2);
        Draw_Item_Icon(kind, tx - 12, ty - 4);
        pxFgc(BLACK_CI);
        pxText(tx, ty, text.c_str(), static_cast<int>(text.size()));
        pxFlsh();
    }
    if (sx2 >= 0) Restore_Screen_Rectangle(sx1, sy1, sx2, sy2);
    Push_RFont();
    // The target: the window of the same page that strictly holds the release point.
    const int first = window / 10 * 10 + 1;
    int target = 0;
    for (int w2 = first; w2 < first + 3; ++w2) {
        const auto& r = p.window[static_cast<std::size_t>(Place_Of(w2))];
        if (M_XPOS > r[0] && M_XPOS < r[0] + kWindowW && M_YPOS > r[1] && M_YPOS < r[1] + kWindowH) target = w2;
    }
    // With no target, or a release over the source window, the item stays where it was.
    if (target && target != window) Move_Comb_Item(window, hit, target);
    for (int w2 : {window, target})
        if (w2 && p.area[static_cast<std::size_t>(Slot_Of(w2))])
            Refresh_Scrollable_Area_PS(p.area[static_cast<std::size_t>(Slot_Of(w2))]);
}

// ---------------------------------------------------------------- factor pane

namespace {
// Handed by address to the view area as activity flags, so they are variables with static storage
// instead of literals.
int kActive = 1, kInactive = 0;
// Shown in place of the factors of a row that is switched off, so the row's own values are not
// touched.
double kNoValue = 0.0;
// Check types for which the pane presets the design situation and leaves no choice.
bool Fixed_Situation_Type(int id) { return id == 71 || id == 72 || id == 81 || id == 82 || id == 124; }
}  // namespace

// Rebuilds the pane from the generator state and adjusts that state on the way: factor mode,
// factor basis and situation can change here. The layout depends on the choices, so a changed
// choice shows its new layout only after another call.
void Build_Gen_Factor_Pane(int area) {
    auto& g = Lkom_Gen_State();
    const GenPaneState& p = Gen_Pane_State();
    Clear_View_Area(area);
    const int band = Nearest_Color_Index(235, 245, 225), band2 = Nearest_Color_Index(223, 217, 204);
    Add_Filled_Rect_to_View_Area(area, 10, 10, 425, 33, band2);
    Add_Text_to_View_Area(area, 15, 25, "Definition:", 0x1000, BLACK_CI, 0);
    // Without a check the mode is set to user-defined at each build.
    if (!p.factor_check) g.factor_mode = 2;
    Add_Choice_to_View_Area(area, 115, 25, "standard", 0x1000, BLACK_CI, 1, &g.factor_mode, &kActive);
    Add_Choice_to_View_Area(area, 230, 25, "benutzerdefiniert", 0x1000, BLACK_CI, 2, &g.factor_mode, &kActive);
    // Base line of the first factor row. The column headings are placed upwards from it, so each
    // branch below sets it to suit the height of its block.
    int r = 105;
    // The situation is offered only for standard factors, and then only with superposition rule 2,
    // or with rule 0 or 1 when the combination type is 0.
    if (g.factor_mode == 1 && (g.superpos_rule == 2 || ((g.superpos_rule == 0 || g.superpos_rule == 1) && g.comb_type == 0))) {
        g.factor_basis = 1;
        Add_Filled_Rect_to_View_Area(area, 10, 33, 425, 85, band);
        // Static because their addresses go to the view area along with the choices.
        static int accidental_active = 0, seismic_active = 0, first_active = 1;
        const int id = p.factor_check && p.factor_check->type ? p.factor_check->type->id : 0;
        // Situation 1 is forced and the other two choices are locked.
        if (Fixed_Situation_Type(id)) {
            g.situation = 1;
            first_active = 0;
            accidental_active = 1;
            seismic_active = 0;
        } else {
            first_active = 1;
            accidental_active = g.has_accidental ? 1 : 0;
            // The seismic situation needs a seismic action and rule 0 or 1; with rule 2 it stays
            // locked.
            seismic_active = g.has_seismic && (g.superpos_rule == 0 || g.superpos_rule == 1) ? 1 : 0;
        }
        Add_Choice_to_View_Area(area, 115, 47, Cp850("ständige und vorübergehende Bemessungssituation").c_str(), 0x1000,
                                BLACK_CI, 0, &g.situation, &first_active);
        Add_Choice_to_View_Area(area, 115, 63, Cp850("außergewöhnliche Bemessungssituation").c_str(), 0x1000, BLACK_CI, 1,
                                &g.situation, &accidental_active);
        Add_Choice_to_View_Area(area, 115, 79, "Erdbeben-Bemessungssituation", 0x1000, BLACK_CI, 2, &g.situation,
                                &seismic_active);
        r = 142;
    } else if (g.factor_mode == 1) {
        g.factor_basis = 1;
        r = 85;
    } else {
        // Only user-defined factors let the engineer choose the basis; both standard branches set
        // it to 1, the actions.
        Add_Filled_Rect_to_View_Area(area, 10, 33, 425, 55, band);
        Add_Text_to_View_Area(area, 15, 47, "Basis:", 0x1000, BLACK_CI, 0);
        Add_Choice_to_View_Area(area, 115, 47, "Einwirkungen", 0x1000, BLACK_CI, 1, &g.factor_basis, &kActive);
        Add_Choice_to_View_Area(area, 230, 47, Cp850("Lastfälle").c_str(), 0x1000, BLACK_CI, 2, &g.factor_basis, &kActive);
        r = 105;
    }
    // Rule 3 uses no psi factors. Their two columns stay blank and the gamma columns keep their
    // places.
    const bool psi = g.superpos_rule != 3;
    if (psi) {
        const char* sub[2] = {g.superpos_rule == 2 ? "NK" : "dom", g.superpos_rule == 2 ? "HK" : "sub"};
        for (int k = 0; k < 2; ++k) {
            Add_Text_to_View_Area(area, 195 + 60 * k, r - 31, "\xB8", 0x1000, BLACK_CI, 0);
            Add_Text_to_View_Area(area, 204 + 60 * k, r - 28, sub[k], 0x1002, BLACK_CI, 0);
        }
    }
    for (int k = 0; k < 2; ++k) {
        Add_Text_to_View_Area(area, 311 + 63 * k, r - 34, "\xC0", 0x1000, BLACK_CI, 0);
        Add_Text_to_View_Area(area, 320 + 63 * k, r - 27, "F", 0x1000, BLACK_CI, 0);
    }
    Add_Text_to_View_Area(area, 327, r - 26, "sup", 0x1002, BLACK_CI, 0);
    Add_Text_to_View_Area(area, 391, r - 26, "inf", 0x1002, BLACK_CI, 0);
    Add_Text_to_View_Area(area, 15, r - 31, g.factor_basis == 1 ? "Einwirkung" : "Lastfall", 0x1000, BLACK_CI, 0);
    Add_Line_to_View_Area(area, 15, r - 20, 420, r - 20, BLACK_CI);
    Add_Line_to_View_Area(area, 15, r - 19, 420, r - 19, BLACK_CI);
    // A reference, since the fields below receive addresses inside these rows and edit them
    // directly.
    std::vector<CombFactorRow>& rows = g.factor_basis == 1 ? g.einw_rows : g.lf_rows;
    // Standard factors are shown but locked, while the check box of each row remains usable.
    int* values_active = g.factor_basis == 1 && g.factor_mode != 2 ? &kInactive : &kActive;
    int y = r;
    for (CombFactorRow& row : rows) {
        Add_Logical_to_View_Area(area, 35, y, row.name.c_str(), 0x1000, BLACK_CI, &row.valid, &kActive);
        double* fields[4] = {&row.psi_dom, &row.psi_sub, &row.gamma_sup, &row.gamma_inf};
        // Columns lie at x = 192, 252, 312 and 372; without psi the loop starts at the third. A
        // row that is off shows 0.00 in locked fields and keeps its stored values for when it is
        // switched on again.
        for (int k = psi ? 0 : 2; k < 4; ++k)
            Add_Float_Input_to_View_Area(area, 192 + 60 * k, y, row.valid ? fields[k] : &kNoValue, "%4.2f", 0x1000, BLACK_CI,
                                         row.valid ? values_active : &kInactive);
        y += 18;
    }
    // The block follows the last factor row: with r = 105 and three rows y is 159, so the heading
    // stands at 175 and the first imperfection at 206.
    if (p.imperf_factors && !g.imperf_rows.empty()) {
        Add_Text_to_View_Area(area, 15, y + 16, "Imperfektion", 0x1000, BLACK_CI, 0);
        Add_Text_to_View_Area(area, 195, y + 13, "Faktor", 0x1000, BLACK_CI, 0);
        Add_Line_to_View_Area(area, 15, y + 25, 420, y + 25, BLACK_CI);
        Add_Line_to_View_Area(area, 15, y + 26, 420, y + 26, BLACK_CI);
        // In standard mode the check boxes are locked here too, unlike those of the factor rows
        // above.
        int* user = g.factor_mode == 2 ? &kActive : &kInactive;
        int yi = y + 47;
        for (CombFactorRow& row : g.imperf_rows) {
            Add_Logical_to_View_Area(area, 35, yi, row.name.c_str(), 0x1000, BLACK_CI, &row.valid, user);
            // An imperfection has a single factor, held in gamma_sup; the other fields of the row
            // are not shown.
            Add_Float_Input_to_View_Area(area, 192, yi, row.valid ? &row.gamma_sup : &kNoValue, "%4.2f", 0x1000, BLACK_CI,
                                         row.valid ? user : &kInactive);
            yi += 18;
        }
    }
    Update_View_Area(area);
}
