// The selection list that the collective and extremisation dialogs share: a
// scrollable area of the current sheet listing the actions, or the load cases
// (and imperfections), each with a mark the user toggles by a click or by a
// rubber band.

#include "sheets/comb_list_view.h"

#include <algorithm>
#include <cstdlib>

#include "base/small_helpers.h"
#include "base/textfile.h"
#include "calc/lkom_gen.h"
#include "checkset/nchw_types.h"
#include "checkset/sheet_pictures.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheets/dialog_pictures.h"
#include "sheets/sheet_place.h"

namespace {

// Lays the chosen entries out in columns, hit-tests and draws them from that same layout, and
// writes the marks straight into the selection lists or through the dialog's own mark hook. The
// layout is rebuilt for each draw and each press, so nothing has to be kept in step when options
// or texts change. Drawing stores the scroll offset in the shared view state, and tracking a press
// uses it to turn screen into list coordinates. A dialog sets its options in the state first, then
// adds the area, fetches events through Edit_Comb_Sheet and ends with Close_Comb_Sheet.
constexpr int kLineStep = 16;
constexpr int kFirstLine = 21;
constexpr int kIndent = 30;

// A dialog's own hook takes precedence and gets the index unchecked. Without it, an index outside
// the action list gives null, so callers have to test the pointer.
int* Action_Mark(int i) {
    CombListViewState& v = Comb_List_View();
    if (v.action_mark) return v.action_mark(i);
    auto& e = Comb_List_State().Comb_Einw_List.entries;
    return i >= 0 && i < static_cast<int>(e.size()) ? &e[static_cast<std::size_t>(i)].selected : nullptr;
}

// Load case and imperfection indices are used unchecked: the entry must come from a layout built
// on the present lists. The result points into the list, so it must not be kept across a change of
// that list.
int* Mark_Of(const CombListEntry& e) {
    switch (e.kind) {
        case CombListEntry::Action: return Action_Mark(e.index);
        case CombListEntry::LoadCase:
            return &Comb_List_State().Comb_Lf_List.entries[static_cast<std::size_t>(e.index)].selected;
        case CombListEntry::Imperfection:
            return &Comb_List_State().Comb_Imperf_List.entries[static_cast<std::size_t>(e.index)].selected;
        default: return nullptr;
    }
}

bool Symbol_Rule(int rule) { return rule == 0 || rule == 1 || rule == 2 || rule == 5; }

// A load case without an action counts as not permanent and so gets no symbol.
bool Permanent(const CombLf& lf) {
    const CombEinw* a = Comb_Lf_Action(lf);
    return a && a->category == COMB_CATEGORY_PERMANENT;
}

// Two rectangles meet when their ranges overlap on both axes. The corners are sorted first because
// a band may be dragged left or upwards: 100 to 70 becomes 70 to 100 and meets a box from 12 to
// 80. Edges count as inside, so a band of a single point works too.
bool Meets(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2) {
    if (ax1 > ax2) std::swap(ax1, ax2);
    if (ay1 > ay2) std::swap(ay1, ay2);
    if (bx1 > bx2) std::swap(bx1, bx2);
    if (by1 > by2) std::swap(by1, by2);
    return ax1 <= bx2 && bx1 <= ax2 && ay1 <= by2 && by1 <= ay2;
}

struct Colours {
    int background, grey, selected;
};
Colours Get_Colours() {
    return {Nearest_Color_Index(255, 251, 240), Nearest_Color_Index(144, 144, 144), Nearest_Color_Index(160, 224, 128)};
}

// The mark box before an entry: a framed square, ticked when marked.
void Draw_Mark(int x, int y, bool marked) {
    // The white fill covers the row colour that was painted under the box beforehand.
    pxFgc(WHITE_CI);
    pxRect(x - 15, y - 10, x - 6, y - 1);
    pxFgc(marked ? BLACK_CI : Nearest_Color_Index(144, 144, 144));
    pxLine(x - 15, y - 10, x - 6, y - 10);
    pxLine(x - 6, y - 10, x - 6, y - 1);
    pxLine(x - 6, y - 1, x - 15, y - 1);
    pxLine(x - 15, y - 1, x - 15, y - 10);
    if (marked) {
        pxLine(x - 13, y - 6, x - 11, y - 3);
        pxLine(x - 11, y - 3, x - 8, y - 9);
        // The same tick one pixel lower makes the strokes two pixels thick.
        pxLine(x - 13, y - 5, x - 11, y - 2);
        pxLine(x - 11, y - 2, x - 8, y - 8);
    }
}

// The symbol of a permanent load case: a filled red arrow down
// (unfavourable) or a green outline arrow up (favourable).
void Draw_Effect_Symbol(int x, int y, bool unfavourable) {
    if (unfavourable) {
        pxFgc(Nearest_Color_Index(200, 0, 0));
        pxRect(x + 2, y - 10, x + 6, y - 5);
        // Each line is one pixel shorter at both ends, from x to x + 8 at the top down to the
        // single point x + 4 at the tip.
        for (int k = 0; k < 5; ++k) pxLine(x + k, y - 5 + k, x + 8 - k, y - 5 + k);
    } else {
        pxFgc(Nearest_Color_Index(0, 128, 0));
        // Here the tip comes first: the lines widen from x + 4 alone to x through x + 8, and the
        // shaft follows below.
        for (int k = 0; k < 5; ++k) pxLine(x + 4 - k, y - 10 + k, x + 4 + k, y - 10 + k);
        pxRect(x + 2, y - 5, x + 6, y);
    }
}

}  // namespace

CombListViewState& Comb_List_View() {
    static CombListViewState s;
    return s;
}

// Also drops the mark hook and the area handle, so a dialog has to set its options after this
// call.
void Reset_Comb_List_View() { Comb_List_View() = CombListViewState{}; }

// Works in three steps: collect the entries, measure them, then place them. The widest text
// decides the column width, so no x can be set before all the texts are measured.
CombListLayout Comb_List_Layout(const std::function<int(const std::string&)>& width_of) {
    const CombListViewState& v = Comb_List_View();
    auto width = [&](const std::string& t) { return width_of ? width_of(t) : Text_Width(t); };
    CombListLayout out;
    std::vector<CombListEntry> items;
    if (v.Comb_List_Basis == 0) {
        const auto& e = Comb_List_State().Comb_Einw_List.entries;
        for (std::size_t i = 0; i < e.size(); ++i) {
            // A skipped action leaves no gap in the list, but the others keep their index in the
            // full action list, and through it their mark is found.
            if (v.Comb_List_Leading_Only && (e[i].category < 2 || e[i].category > 4)) continue;
            items.push_back({CombListEntry::Action, static_cast<int>(i), 0, 0, 0, e[i].text, 0});
        }
    } else {
        const auto& l = Comb_List_State().Comb_Lf_List.entries;
        const bool symbols = v.symbols && Symbol_Rule(v.Comb_List_Rule);
        for (std::size_t i = 0; i < l.size(); ++i)
            items.push_back({CombListEntry::LoadCase, static_cast<int>(i), 0, 0, 0, l[i].text,
                             symbols && Permanent(l[i]) ? 1 : 0});
        if (v.imperfections) {
            const auto& m = Comb_List_State().Comb_Imperf_List.entries;
            // The heading appears only when there are imperfections. Its index of -1 refers to no
            // list entry, and Mark_Of gives null for it.
            if (!m.empty()) items.push_back({CombListEntry::Heading, -1, 0, 0, 0, "Imperfektionen:", 0});
            for (std::size_t i = 0; i < m.size(); ++i)
                items.push_back({CombListEntry::Imperfection, static_cast<int>(i), 0, 0, 0, m[i].text, 0});
        }
    }
    int widest = 0;
    for (CombListEntry& e : items) {
        e.width = width(e.text);
        widest = std::max(widest, e.width);
        out.legend = out.legend || e.symbol;
    }
    const bool wide = v.symbols || v.imperfections;
    // A fixed width is taken as it is, even when a text is longer. Otherwise the extra room keeps
    // the next column clear of the symbol: with a text 100 wide the symbol ends at 114, and the
    // next row background starts 18 before its text, at 122 with 40 extra but at 112 with 30.
    out.column_width = v.Comb_List_Column_Width > 0 ? v.Comb_List_Column_Width : widest + (wide ? 40 : 30);
    // With 0 rows each entry would open a new column and leave the first one empty, so at least
    // one row is assumed.
    const int rows = std::max(1, v.Comb_List_Rows);
    int column = 0, line = 0;
    for (CombListEntry& e : items) {
        // The heading opens a new column when fewer than 5 lines are left.
        if (e.kind == CombListEntry::Heading && line > 0 && rows - line < 5) {
            // With 14 rows a heading after 10 entries finds 4 lines left and moves on, while after
            // 9 entries it finds 5 and stays. At the top of a column it never moves, which would
            // leave an empty column behind.
            ++column;
            line = 0;
        }
        // Tested before placing and not after, so that a list that exactly fills its last column
        // does not open an empty one.
        if (line >= rows) {
            ++column;
            line = 0;
        }
        e.x = kIndent + column * out.column_width;
        e.y = kFirstLine + line * kLineStep;
        if (static_cast<int>(out.per_column.size()) <= column) out.per_column.resize(static_cast<std::size_t>(column) + 1);
        ++out.per_column[static_cast<std::size_t>(column)];
        ++line;
        out.entries.push_back(std::move(e));
    }
    // An empty list has 0 columns.
    out.columns = static_cast<int>(out.per_column.size());
    return out;
}

// The layout must be built from the present lists, because its indices lead straight to the marks
// and flags that are changed here.
int Toggle_Comb_List_Band(const CombListLayout& layout, int x1, int y1, int x2, int y2) {
    const bool point = x1 == x2 && y1 == y2;
    int changed = 0;
    for (const CombListEntry& e : layout.entries) {
        if (e.kind == CombListEntry::Heading) continue;
        // The symbol is drawn 6 to 14 pixels behind the text, and the hit zone reaches 2 pixels
        // further on both sides. A real band never changes the symbol, only marks.
        if (point && e.symbol && x1 >= e.x + e.width + 4 && x1 <= e.x + e.width + 16 && y1 >= e.y - 10 && y1 <= e.y) {
            CombLf& lf = Comb_List_State().Comb_Lf_List.entries[static_cast<std::size_t>(e.index)];
            lf.unfavourable = lf.unfavourable ? 0 : 1;
            ++changed;
            continue;
        }
        if (!Meets(e.x - 18, e.y - 10, e.x + e.width, e.y, x1, y1, x2, y2)) continue;
        // An entry for which the hook gives no mark is passed over and not counted.
        if (int* m = Mark_Of(e)) {
            *m = *m ? 0 : 1;
            ++changed;
        }
    }
    return changed;
}

void Draw_Comb_Selection_List(int x, int y, int x1, int y1, int x2, int y2) {
    // Must come before the layout, which measures its texts in the current font. The matching
    // Push_RFont stands at the end.
    Pop_RFont(0x1000);
    const CombListLayout layout = Comb_List_Layout();
    // Toggling comes before drawing so that the new marks are painted. The layout stays valid,
    // since marks do not influence any position. The band arrives in screen coordinates and is
    // shifted to list coordinates.
    if (!(x1 == -1 && y1 == -1 && x2 == -1 && y2 == -1)) Toggle_Comb_List_Band(layout, x1 - x, y1 - y, x2 - x, y2 - y);
    const Colours c = Get_Colours();
    for (const CombListEntry& e : layout.entries) {
        const int tx = x + e.x, ty = y + e.y;
        if (e.kind == CombListEntry::Heading) {
            pxFgc(BLACK_CI);
            pxText(tx - 18, ty, e.text.c_str(), static_cast<int>(e.text.size()));
            // The second copy one pixel to the right makes the heading bold.
            pxText(tx - 17, ty, e.text.c_str(), static_cast<int>(e.text.size()));
            continue;
        }
        const int* m = Mark_Of(e);
        const bool marked = m && *m;
        // Unmarked rows are painted too, in the background colour, so that a cleared entry loses
        // its highlight when it is drawn over an older picture.
        pxFgc(marked ? c.selected : c.background);
        pxRect(tx - 18, ty - 12, tx + e.width + 2, ty + 3);
        Draw_Mark(tx, ty, marked);
        pxFgc(marked ? BLACK_CI : c.grey);
        pxText(tx, ty, e.text.c_str(), static_cast<int>(e.text.size()));
        if (e.symbol)
            Draw_Effect_Symbol(
                tx + e.width + 6, ty,
                Comb_List_State().Comb_Lf_List.entries[static_cast<std::size_t>(e.index)].unfavourable != 0);
    }
    if (layout.legend) {
        // The legend stands where the next column would begin. The 195 pixels added to the scroll
        // width make room for it.
        const int lx = x + kIndent + layout.columns * layout.column_width;
        int ly = y + kFirstLine;
        pxFgc(BLACK_CI);
        auto line = [&](const char* utf8, int dx = 0) {
            const std::string t = Cp850(utf8);
            pxText(lx + dx, ly, t.c_str(), static_cast<int>(t.size()));
            ly += kLineStep;
        };
        line("Das Symbol hinter den");
        line("Eigengewichtslastfällen");
        line("bedeutet:");
        Draw_Effect_Symbol(lx, ly, true);
        // Drawing the symbol changed the colour, so black is set again before the text that stands
        // 16 pixels to the right on the same line.
        pxFgc(BLACK_CI);
        line("ungünstig wirkend", 16);
        Draw_Effect_Symbol(lx, ly, false);
        pxFgc(BLACK_CI);
        line("günstig wirkend", 16);
        ly += 8;
        line("Sie können den aktuellen");
        line("Zustand des Symbols durch");
        line("Anklicken verändern.");
    }
    Push_RFont();
}

// The list origin on screen is the corner of the area less the scroll offset: an area at x 200
// scrolled by 150 draws from x 50. The offset is stored for Track_Comb_List_Selection, and the
// four -1 keep a mere repaint from toggling anything.
int Comb_Selection_List_Draw_Callback(const ScrollPaint& p) {
    CombListViewState& v = Comb_List_View();
    v.scroll_x = p.origin_x;
    v.scroll_y = p.origin_y;
    pxFgc(Get_Colours().background);
    pxRect(p.x1, p.y1, p.x2, p.y2);
    Draw_Comb_Selection_List(p.x1 - p.origin_x, p.y1 - p.origin_y, -1, -1, -1, -1);
    return 0;
}

void Redraw_Comb_Selection_List() {
    CombListViewState& v = Comb_List_View();
    if (!v.area) return;
    const CombListLayout l = Comb_List_Layout();
    // A vertical list keeps the width of the area and grows by 16 pixels per entry, while a
    // horizontal one keeps the height and grows by columns: 2 columns of 150 give 495.
    if (v.vertical)
        Resize_Origin_of_Scrollable_Area_PS(v.area, v.x2 - v.x1, 16 * static_cast<int>(l.entries.size()) + 30);
    else
        Resize_Origin_of_Scrollable_Area_PS(v.area, l.columns * l.column_width + 195, v.y2 - v.y1);
    Refresh_Scrollable_Area_PS(v.area);
}

int Add_Comb_List_Area(int x1, int y1, int x2, int y2, int code) {
    CombListViewState& v = Comb_List_View();
    Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, code);
    const CombListLayout l = Comb_List_Layout();
    // The place at the time of adding is kept apart from the current one, because
    // Comb_List_View_Follow counts from it.
    v.x1 = v.base_x1 = x1;
    v.y1 = v.base_y1 = y1;
    v.x2 = x2;
    v.y2 = y2;
    v.scroll_x = 0;
    v.area = Add_Scrollable_Area_to_PS(x1, y1, x2, y2, 1, 0, l.columns * l.column_width + 195, y2 - y1,
                                       Comb_Selection_List_Draw_Callback, nullptr, 0);
    Add_HSlider_to_Scrollable_Area(v.area, 0, 0, 1, 0);
    return v.area;
}

void Comb_List_View_Follow(int dx, int dy) {
    CombListViewState& v = Comb_List_View();
    // The size is taken before the corner is overwritten. dx and dy are the whole displacement
    // since the area was added, so repeated calls with the same values do not add up.
    const int w = v.x2 - v.x1, h = v.y2 - v.y1;
    v.x1 = v.base_x1 + dx;
    v.y1 = v.base_y1 + dy;
    v.x2 = v.x1 + w;
    v.y2 = v.y1 + h;
}

void Track_Comb_List_Selection(int x1, int y1, int x2, int y2) {
    CombListViewState& v = Comb_List_View();
    const int px = M_XPOS, py = M_YPOS;
    int ex = px, ey = py;
    // If the button is already up again, the end point stays at the press point and the press
    // counts as a click.
    if (M_LEFT) {
        Pop_Mouse_Move_Restriction(x1, y1, x2, y2);  // confine the band to the area
        Drag_Rubber_Band(px, py, &ex, &ey);
        Push_Mouse_Move_Restriction();
    }
    // The same origin that the draw callback used, so a press meets the entry seen under it at any
    // scroll position.
    const int ox = x1 - v.scroll_x, oy = y1 - v.scroll_y;
    const CombListLayout layout = Comb_List_Layout();
    // A move of exactly 8 pixels is still a click. The press point is then passed twice, and only
    // such a band of one point can reach a symbol.
    if (std::abs(ex - px) > 8 || std::abs(ey - py) > 8)
        Toggle_Comb_List_Band(layout, px - ox, py - oy, ex - ox, ey - oy);
    else
        Toggle_Comb_List_Band(layout, px - ox, py - oy, px - ox, py - oy);
    Redraw_Comb_Selection_List();
}

namespace {
// Sets (1), clears (2) or inverts (3) the marks of the shown list, then
// redraws it.
void Apply_To_Comb_Marks(int how) {
    auto apply = [how](int& m) { m = how == 1 ? 1 : how == 2 ? 0 : (m ? 0 : 1); };
    const CombListViewState& v = Comb_List_View();
    if (v.Comb_List_Basis == 1) {
        for (CombLf& l : Comb_List_State().Comb_Lf_List.entries) apply(l.selected);
        for (CombImperf& m : Comb_List_State().Comb_Imperf_List.entries) apply(m.selected);
    } else {
        // Goes through Action_Mark so that the marks of a dialog with its own hook are changed,
        // not those of the action list.
        for (int i = 0; i < Comb_List_State().Comb_Einw_List.count(); ++i)
            if (int* m = Action_Mark(i)) apply(*m);
    }
    Redraw_Comb_Selection_List();
}

int Menu_Handler(int value) {
    if (value == 1) Select_All_Comb_Entries();
    else if (value == 2) Clear_Comb_Selection();
    else Invert_Comb_Selection();
    return value;
}
}  // namespace

void Select_All_Comb_Entries() { Apply_To_Comb_Marks(1); }
void Clear_Comb_Selection() { Apply_To_Comb_Marks(2); }
void Invert_Comb_Selection() { Apply_To_Comb_Marks(3); }

// The menu entries hold bare pointers into the strings. These are therefore static and declared
// first.
const MenuHeader* Comb_List_Menu() {
    static const std::string all = Cp850("alle auswählen"), none = Cp850("alle abwählen"), invert = "invertieren";
    static const MEN_TEXT_t entries[3] = {{all.c_str(), 1, nullptr, nullptr, 1, Menu_Handler},
                                          {none.c_str(), 1, nullptr, nullptr, 2, Menu_Handler},
                                          {invert.c_str(), 1, nullptr, nullptr, 3, Menu_Handler}};
    static const MenuHeader menu{3, 14, 0, 0, 0, entries};
    return &menu;
}

void Show_Not_Allowed_Message(const NchwType* type) {
    Init_Message();
    Fill_Message("Rot dargestellte Listenelemente");
    Fill_Message("sind im aktuellen Nachweis");
    // Without a type the line stays empty.
    Fill_Message(type ? Trim_To_Buffer(type->name.c_str()) : std::string());
    Fill_Message("nicht erlaubt!");
    Draw_Message();
}

bool Check_Type_Allows(const NchwType* type, int list, int index) {
    if (!type || index < 0) return false;
    const int mask = list == 0 ? type->rule : list == 1 ? type->checkKind : type->combination;
    // A mask of 5, binary 101, allows entries 0 and 2 and refuses entry 1.
    return ((mask >> index) & 1) != 0;
}

void Fill_Allowed_Entries(const NchwType* type, int string_list, int list, std::initializer_list<const char*> entries) {
    int i = 0;
    for (const char* e : entries) {
        // A refused entry is only coloured and still added, so positions in the list stay equal to
        // bit numbers. The order of the entries must therefore follow the bits of the mask.
        const int colour = list < 0 || Check_Type_Allows(type, list, i) ? BLACK_CI : RED_CI;
        Fill_Stringlist_of_PS(string_list, colour, Cp850(e).c_str());
        ++i;
    }
}

void Comb_Sheet_Text(int x0, int y0, int x, int y, const char* utf8, int font) {
    Draw_Funny_Text_to_PS(x0 + x, y0 + y, Cp850(utf8).c_str(), font, 0);
}

void Comb_Sheet_Standard_Label(int x0, int y0, const char* first_line) {
    constexpr int small = 0x1002;
    Comb_Sheet_Text(x0, y0, 19, 260, first_line, small);
    Comb_Sheet_Text(x0, y0, 19, 275, "auf Standard setzen", small);
    // The small font must be current while "auf " is measured, otherwise the second "Standard"
    // would not lie over the first.
    Pop_RFont(small);
    const int standard_x = 19 + Text_Width(Cp850("auf ")) - 1;
    Push_RFont();
    Comb_Sheet_Text(x0, y0, standard_x, 275, "Standard", small);
}

CombSheetLists Add_Check_Kind_Lists(const NchwType* type, int x1, int y1, int kind_code, int comb_code, int* kind,
                                    int* comb, int* gamma) {
    CombSheetLists l;
    l.kind = Add_Stringlist_to_PS(x1 + 17, y1 + 164, 1, kind_code, 16, 4, 2, kind);
    Fill_Allowed_Entries(type, l.kind, 1, {"Tragfähigkeit", "Gebrauchstauglichkeit"});
    l.comb = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, comb_code, 16, 4, 3, comb);
    Fill_Allowed_Entries(type, l.comb, 2, {"selten", "häufig", "quasiständig"});
    l.gamma = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, 0, 16, 4, 3, gamma);
    for (const char* g : {"(G) = 1.00 / 1.35", "(G) = 0.90 / 1.10", "(G) = 0.95 / 1.05"})
        Fill_Stringlist_of_PS(l.gamma, BLACK_CI, (std::string("\xC0") + g).c_str());
    return l;
}

void Add_Comb_Sheet_Area_And_Buttons(int x1, int y1, const char* generate_label) {
    Draw_Funny_Area_to_PS(4, x1 + 191, y1 + 66, x1 + 574, y1 + 311, 0);
    // The selection area lies 2 pixels inside its frame. Its scroll width comes from the layout at
    // this moment, so the view options have to be set beforehand.
    Add_Comb_List_Area(x1 + 193, y1 + 68, x1 + 572, y1 + 309, CS_AREA);
    Picture_Button(x1 + 144, y1 + 250, 32, 25, CS_STANDARD, nullptr);
    Picture_Button(x1 + 16, y1 + 301, 40, 25, CS_CANCEL, "abbrechen");
    Picture_Button(x1 + 64, y1 + 301, 40, 25, CS_HELP, "Hilfe");
    Picture_Button(x1 + 112, y1 + 301, 64, 25, CS_GENERATE, generate_label);
    Add_Sheet_Picture("nchwexud.bmp", x1 + 16, y1 + 250, x1 + 200, y1 + 350);
    Set_Windows_Break_Button(CS_CANCEL);
    Set_MoveButton_ReturnCode(CS_MOVED);
    Connect_Menue_to_Property_Sheet(Comb_List_Menu());
}

// The displacement is read after each event and before the caller handles it, so that a press in a
// moved sheet is compared with the right rectangle.
int Edit_Comb_Sheet() {
    const int ev = Edit_Prop_Sheet();
    int mx = 0, my = 0;
    Prop_Sheet_Displacement(&mx, &my);
    Comb_List_View_Follow(mx, my);
    return ev;
}

// Only ever sets store to true and open to false, so the caller must give both their starting
// values. The code of the standard button changes nothing here and is left to the caller.
void Comb_Sheet_Event(int event, const char* help, bool& store, bool& open) {
    const CombListViewState& view = Comb_List_View();
    switch (event) {
        case CS_AREA: Track_Comb_List_Selection(view.x1, view.y1, view.x2, view.y2); break;
        case CS_HELP: Helpview(help); break;
        case CS_GENERATE: store = true; open = false; break;
        case CS_CANCEL: open = false; break;
        default:
            if (event < 0) open = false;
            break;
    }
}

// The centre is brought up to date while the sheet still exists. With the area handle at 0, a
// later Redraw_Comb_Selection_List does nothing.
void Close_Comb_Sheet(int& centre_x, int& centre_y) {
    Follow_Sheet_Displacement(centre_x, centre_y);
    Undefine_Prop_Sheet();
    Comb_List_View().area = 0;
}
