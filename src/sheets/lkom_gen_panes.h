#pragma once
// The panes of the generation dialog: item windows whose load cases,
// imperfections and groupings are moved with the mouse between windows —
// on the page "Lastfallgruppierungen" from the independent items (window
// 31) into two of the nine groupings (windows 32 and 33, chosen by a
// horizontal strip), on the page "Die Lastfälle wirken ..." between the
// effect modes "günstig und ungünstig" (21), "... immer ungünstig" (22) and
// "... immer günstig" (23) — and the factor pane of the page
// "Faktorisierung". The tables hold what the windows show; the generator's
// state (modes and groupings of load cases and imperfections) takes them
// over through Sync_Mode_Items.

#include <array>
#include <string>
#include <vector>

struct Nchw;

struct CombItem {
    int kind = 0;   // 1 grouping, 2 load case, 3 imperfection
    int index = 0;  // grouping 0..8, or the position in its selection list
    bool operator==(const CombItem&) const = default;
};

struct GenPaneState {
    // The item tables: modes 3, 2, 1 (windows 21, 22, 23), the independent
    // items (31) and the nine groupings.
    std::array<std::vector<CombItem>, 3> mode_items;
    std::vector<CombItem> free_items;
    std::array<std::vector<CombItem>, 9> group_items;
    bool tables = false;
    int pair = 0;  // the grouping windows show groupings pair + 1 and pair + 2
    std::array<int, 6> scroll{};  // last vertical offsets of the windows 21, 22, 23, 31, 32, 33
    std::array<int, 6> area{};    // their scrollable areas on the dialog's sheet
    // Window rectangles in screen pixels: left, middle, right (128 × 194).
    std::array<std::array<int, 2>, 3> window{};
    const Nchw* factor_check = nullptr;
    int imperf_factors = 0;
};
GenPaneState& Gen_Pane_State();
void Reset_Gen_Panes();

// Every load case and imperfection independent with mode 3, no grouping,
// the groupings with mode 3; with `from_state` the load cases and
// imperfections go into the groupings and modes the generator's state holds
// (an edited rule).
void Init_Comb_Item_Tables(bool from_state = false);
void Free_Comb_Item_Tables();
// Commits the three effect windows into the modes and rebuilds them:
// non-empty groupings first, then the independent items in list order;
// members take their grouping's mode and number.
void Sync_Mode_Items();
// The table a window shows (null for another id or without tables).
std::vector<CombItem>* Item_Window_Table(int window);
// The grouping pair shown for a strip offset.
int Pair_Of_Strip_Offset(int offset);
// Moves item `position` of one window's table into another's (appended,
// then sorted by kind and list position). False when nothing moved.
bool Move_Comb_Item(int from_window, int position, int to_window);
// The item under a point of a window, −1 for none: base lines 17 pixels
// below the window top minus the scroll offset, 16 apart; an item is hit
// from 6 pixels right of the window to 43 beyond its text width, from 10
// above to 2 below its base line.
int Item_At(int window, int mouse_x, int mouse_y, int (*width)(const std::string&) = nullptr);
// The text of an item: the label of a load case or imperfection, the name
// of a grouping ("Gruppierung %d").
std::string Comb_Item_Text(const CombItem& item);

// Draws a window (origin x, y_scrolled; visible rectangle).
void Draw_Item_Window(int window, int x, int y_scrolled, int x1, int y1, int x2, int y2);
struct ScrollPaint;
int Item_Window_Draw_Callback(const ScrollPaint& paint);
int Pair_Strip_Callback(const ScrollPaint& paint);
// A left-button press in the window: drags the item under the mouse.
void Drag_Comb_Item(int window);
// Fills the view area of the page "Faktorisierung".
void Build_Gen_Factor_Pane(int area);
