#pragma once
// Bar diagrams of the support forces and of the forces and moments of the
// fasteners that join a lateral reinforcement to the main beam: the values
// of the selected load case, the minimum and maximum of the selected
// action's envelope, or the minimum and maximum over a check run's load
// collectives. One static record per diagram serves all three; the
// availability callback fills and measures it, the draw callback titles and
// draws it.

struct BarDiagram;
struct ResultBuffer;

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

// Records filled from a check buffer's head (its support or condition
// points) and its arrays, with load-case count and stride 1, then measured:
// each answers the height, 0 when the head has no such points or an array
// is missing.
// Minimum and maximum support forces (type 2, three decimals).
int Setup_Support_Force_Bars(BarDiagram& r, const ResultBuffer& head, const double* minimum, const double* maximum);
// Minimum and maximum fastener forces from the first two, fastener moments
// from the second two of four arrays (type 2, two decimals).
int Setup_Fastener_Force_Bars(BarDiagram& r, const ResultBuffer& head, const double* const arrays[4]);
int Setup_Fastener_Moment_Bars(BarDiagram& r, const ResultBuffer& head, const double* const arrays[4]);
// Utilisation bars (type 3) on the fixed scale of 65 pixels per unit: at the
// support points with three decimals, at the condition points with two.
int Setup_Support_Utilisation_Bars(BarDiagram& r, const ResultBuffer& head, const double* values);
int Setup_Fastener_Utilisation_Bars(BarDiagram& r, const ResultBuffer& head, const double* values);
