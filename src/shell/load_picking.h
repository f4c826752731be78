#pragma once
// Picking in the graphics area: the pick classes of the loads (labels and
// bodies) and what a click on a span, a support, an action heading or a load
// does (select or deselect it; a double click opens its editor). The loads
// and their pick rectangles are drawn by shell/load_drawing.h.

// Set by the graphics area's click when the click was a double click; the
// pick callbacks consume it.
bool& Double_Click_Pending();

void Register_Line_Load_Pick_Classes();
void Register_Point_Load_Pick_Classes();
int Pick_Line_Load(void* load, int x, int y);
int Pick_Line_Load_Label(void* load, int x, int y);
int Pick_Point_Load(void* load, int x, int y);
int Pick_Point_Load_Label(void* load, int x, int y);

// A click (area 0: the graphics area) or a drawn rectangle of the main
// sheet picks the objects there; a changed selection refreshes the tree.
void Pick_Main_At_Point(int x, int y, int area);
void Pick_Main_In_Rect(int x0, int y0, int x1, int y1, int area);
// After the main sheet's areas were defined: the graphics area tells the
// picking whether its click was a double click.
void Add_Graphics_Double_Click_Area();
// The model's pick actions and the load pictures' pick classes.
void Install_Load_Picking();
