#pragma once
// The two drawing areas of the main sheet: bands of diagrams stacked from
// top to bottom, each drawn by its own callback, scrolled vertically; the
// clicks in the areas, the splitter between them and the tree splitter.

#include <functional>
#include <vector>

// The menus and their items are the result diagrams'.
#include "diagrams/result_menus.h"

inline constexpr int DIAGRAM_GAP = 6;

void Draw_Main_Areas(int mask);
// Lends the result diagrams the system graphic, the load scale and the paper
// colour, and lets the global settings set their menus up.
void Install_Result_Area_Hooks();
// area 0 graphics, 1 results. Answers the total extent of the bands.
int Layout_Area_Diagrams(int area, std::vector<ResultMenuItem>& items);
void Draw_Area_Diagrams(std::vector<ResultMenuItem>& items, int scroll, int x1, int y1, int x2, int y2);
void Graphics_Area_Scrolled(int origin_x, int origin_y);
void Result_Area_Scrolled(int origin_x, int origin_y);
// The strip the last scroll redrew (y1, y2 in screen pixels; whole area when
// the shift was larger than the area or titles written upwards follow the
// view), for tests.
struct ScrollRedraw {
    int y1 = 0, y2 = -1;
    bool moved = false;
};
void Area_Click(int x1, int y1, int x2, int y2, int area);
// Events 13 and 14: a press in the graphics area or in the result area.
void Click_Graphics_Area();
void Click_Result_Area();
// Event 15: the splitter between the stacked areas dragged (the graphics
// area above the result area).
void Drag_Area_Splitter();
void Drag_Splitter_Stacked();
void Draw_Area_Splitter(int dragging);
int Drag_Tree_Splitter();
void Draw_Tree_Splitter();
// The tree splitter's strip and mark alone (its mouse area stays).
void Paint_Tree_Splitter();
// What lies between the tree panel and the areas drawn anew from the
// window's state (a sheet closed over it): the strip, both splitters.
void Paint_Window_Between_Areas();

// The stale notice of the result area.
inline constexpr const char* STALE_NOTICE = "neue Berechnung erforderlich";
