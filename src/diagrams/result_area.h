#pragma once
// The result area and the graphics area of the main window as the result
// diagrams see them: which menu each shows, and what the window above lends
// the diagrams (its system graphic, its load graphics, its load scale, its
// beam line and its paper colour). The window fills `Diagram_Host_Hooks` at start-up;
// unset entries hide the items that need them.

#include <functional>

struct ResultMenu;

// Filled by shell at start-up: diagrams cannot link shell, which owns the
// main sheet.
struct DiagramHostHooks {
    // The system graphic at the head of every section-drawing menu.
    std::function<int()> layout_system_graphic;
    std::function<void(int x1, int y1, int x2, int y2)> draw_system_graphic;
    // The loads of the selected load case or action at the head of the
    // load-case and action menus.
    std::function<int()> layout_load_case_graphic, layout_action_graphic;
    std::function<void(int x1, int y1, int x2, int y2)> draw_load_case_graphic, draw_action_graphic;
    // Pixels per unit of load of the system graphic (1.0 when unset).
    std::function<double()> load_drawing_scale;
    // The system graphic's beam line at height y of the current band, in
    // the mode (1: turned as a mirrored row) and style (the axis flags:
    // 98 the line with the span lengths on it) of the system graphic.
    std::function<void(int y, int mode, int style)> draw_load_diagram;
    // Background colour of the areas (white when unset).
    std::function<int()> paper_colour;
};
DiagramHostHooks& Diagram_Host_Hooks();

// The menu of the graphics area (null until the menus were set up).
ResultMenu* Current_Graphics_Menu();
// The menu of the result view selected in the result-view list: the
// whole-system, load-case or action menu by the view's kind, the menu of the
// published check view for kind 4; null when no view is selected.
ResultMenu* Current_Result_Menu();
