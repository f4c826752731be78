#pragma once
// The two drawing areas of the main sheet: bands of diagrams stacked from
// top to bottom, each drawn by its own callback, scrolled vertically; the
// clicks in the areas, the splitter between them and the tree splitter.

#include <functional>
#include <vector>

// One diagram of a result menu: state 0 not shown, positive shown, negative
// shown and drawn even off screen; its size (or size callback, 0 = the
// diagram does not apply); the band limits set by the layout.
struct ResultMenuItem {
    int state = 1;
    int size = 0;
    int top = 0, bottom = 0;
    std::function<void(int x1, int y1, int x2, int y2)> draw;
    std::function<int()> size_fct;
};

struct ResultMenu {
    std::vector<ResultMenuItem> items;
    std::function<int(ResultMenu* menu, int scroll, int x1, int y1, int x2, int y2)> prepare;
    std::function<int(ResultMenu* menu, int scroll, int x1, int y1, int x2, int y2)> finish;
};

inline constexpr int DIAGRAM_GAP = 6;

void Draw_Main_Areas(int mask);
// area 0 graphics, 1 results. Answers the total extent of the bands.
int Layout_Area_Diagrams(int area, std::vector<ResultMenuItem>& items);
void Draw_Area_Diagrams(std::vector<ResultMenuItem>& items, int scroll, int x1, int y1, int x2, int y2);
void Graphics_Area_Scrolled(int origin_x, int origin_y);
void Result_Area_Scrolled(int origin_x, int origin_y);
// The strip the last scroll redrew (y1, y2 in screen pixels; whole area when
// the shift was larger than the area), for tests.
struct ScrollRedraw {
    int y1 = 0, y2 = -1;
    bool moved = false;
};
const ScrollRedraw& Last_Scroll_Redraw();
void Area_Click(int x1, int y1, int x2, int y2, int area);
void Drag_Area_Splitter();
void Draw_Area_Splitter(int dragging);
int Drag_Tree_Splitter();
void Draw_Tree_Splitter();

// The stale notice of the result area.
inline constexpr const char* STALE_NOTICE = "neue Berechnung erforderlich";
