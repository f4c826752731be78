#pragma once
// The drawings of the beam below the system graphic in the graphics area
// (elevations with the lateral reinforcements and their fasteners, the parts
// of a built-up section, the main beam of a floor), and the value accessors
// of the bar diagrams.

struct BarDiagram;

// ---- accessors: point i, sub-value j; write the abscissa x[i] and one value
// or a minimum and maximum; 1 when the point has a value.
int Bar_Value_Offset(int i, int j, BarDiagram* record, double* x, double* values);
int Bar_Value_Component(int i, int j, BarDiagram* record, double* x, double* values);
int Bar_Value_MinMax_Offset(int i, int j, BarDiagram* record, double* x, double* values);
int Bar_Value_MinMax_Arrays(int i, int j, BarDiagram* record, double* x, double* values);
int Bar_Value_Array(int i, int j, BarDiagram* record, double* x, double* values);

// ---- drawings (draw callbacks of the section-drawing menus)
void Draw_Beam_Rear_View(int x0, int y0, int x1, int y1);   // left reinforcement, variant 0
void Draw_Beam_Front_View(int x0, int y0, int x1, int y1);  // right reinforcement, variant 0
void Draw_Built_Up_View(int x0, int y0, int x1, int y1);    // variant 1
void Draw_Beam_Section_View(int x0, int y0, int x1, int y1);  // variant 2
// Availability of all four: the section height drawn to the beam's scale
// plus 60 pixels.
int Layout_Section_Drawing();

// Whether the fastener at position `position` (counted over the bar's
// positions from 0) in row k of n rows is drawn in the front view (true) or
// the rear view (false) when nails or screws alternate.
bool Fastener_In_Front_View(int position, int k, int n);
