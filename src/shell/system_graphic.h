#pragma once
// The system graphic of the graphics area, as far as it is built: the beam
// axis with node letters, span lengths and the dimension chain, the support
// and hinge symbols, and one block per action with its line and point
// loads. Offered to the graphics area as a result menu of one diagram.

struct ResultMenu;

int Measure_System_Graphic();
void Draw_System_Graphic(int x1, int y1, int x2, int y2);
// The menu of the graphics area (one item: the system graphic).
ResultMenu* System_Graphic_Menu();

// Pixel column of an abscissa (m) in the last drawing; length in pixels.
int X_To_Pixel(double x);
int Length_To_Pixels(double length);
// Largest absolute load ordinate gives 50 pixels; 1 without loads.
double Load_Drawing_Scale();
