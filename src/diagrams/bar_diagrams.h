#pragma once
// Bar diagrams of the support forces and of the forces and moments of the
// fasteners that join a lateral reinforcement to the main beam: the values
// of the selected load case, the minimum and maximum of the selected
// action's envelope, or the minimum and maximum over a check run's load
// collectives. One static record per diagram serves all three; the
// availability callback fills and measures it, the draw callback titles and
// draws it.

struct BarDiagram;

enum FORCE_BARS { BARS_SUPPORT, BARS_FORCE_LEFT, BARS_FORCE_RIGHT, BARS_MOMENT_LEFT, BARS_MOMENT_RIGHT, FORCE_BARS_COUNT };

BarDiagram& Force_Bar_Record(int member);

// Load-case view.
int Layout_Load_Case_Bars(int member);
void Draw_Load_Case_Bars(int member, int x0, int y0, int x1, int y1);
// Action view.
int Layout_Action_Bars(int member);
void Draw_Action_Bars(int member, const char* title, int x0, int y0, int x1, int y1);
// Check view of a design code (1 DIN EN 1995, 2 DIN 1052).
int Layout_Check_Bars(int code, int member);
void Draw_Check_Bars(int member, const char* title, int x0, int y0, int x1, int y1);
