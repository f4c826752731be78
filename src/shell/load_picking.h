#pragma once
// Picking in the graphics area: the pick classes of the loads (labels and
// bodies), what a click on a span, a support, an action heading or a load
// does (select or deselect it; a double click opens its editor), and the
// drawing of one line or point load with its pick rectangles (how a load
// looks: shell/load_drawing.h).

#include <vector>

#include "shell/load_drawing.h"

struct LineLoad;
struct PointLoad;

// Set by the graphics area's click when the click was a double click; the
// pick callbacks consume it.
bool& Double_Click_Pending();
// Set while a double-click edit is in progress: the object is drawn in the
// highlight colour.
bool& Double_Click_Highlight();

void Register_Line_Load_Pick_Classes();
void Register_Point_Load_Pick_Classes();
int Pick_Line_Load(void* load, int x, int y);
int Pick_Line_Load_Label(void* load, int x, int y);
int Pick_Point_Load(void* load, int x, int y);
int Pick_Point_Load_Label(void* load, int x, int y);

// Drawing of one load at a base line (y of the bar), in the colour of its
// selection; `scale` gives pixels per load unit (`Paint_Line_Load`,
// `Paint_Point_Load`). The pick rectangles of the body and of the load-case
// label are registered anew. Without `picks` (the result area's single
// views) the load is only drawn and its rectangles stay.
LoadDrawing Draw_Line_Load(LineLoad* load, int base_y, double scale, bool picks = true, int row_flags = 0);
LoadDrawing Draw_Point_Load(PointLoad* load, int base_y, double scale, bool picks = true, int row_flags = 0);

// The loads of the system graphic: every display copy of tag 5 at the row
// of its action's block and its load target; the pick rectangles of its
// body and its load-case label from where it was drawn; their release.
void Draw_Line_Load_In_System(LineLoad* copy);
void Draw_Point_Load_In_System(PointLoad* copy);
void Draw_All_Line_Loads();
void Draw_All_Point_Loads();
void Register_Line_Load_Pick_Areas(LineLoad* load);
void Register_Point_Load_Pick_Areas(PointLoad* load);
void Register_All_Line_Load_Pick_Areas();
void Register_All_Point_Load_Pick_Areas();
// Releases one load's mouse areas (queued, or only forgotten while the main
// sheet is laid out again) and removes its pick rectangles.
void Release_Load_Pick_Areas(LineLoad& load);
void Release_Load_Pick_Areas(PointLoad& load);
void Release_All_Line_Load_Pick_Areas();
void Release_All_Point_Load_Pick_Areas();
// The loads of the selected result view in the result area's rows: those
// of its load case (tags 5 and 2) or of its action (tags 5 and 8); no
// rectangles.
void Draw_Line_Loads_Of_Lf_View();
void Draw_Point_Loads_Of_Lf_View();
void Draw_Line_Loads_Of_Extremisation_View();
void Draw_Point_Loads_Of_Extremisation_View();
// The records through which the graphics area shows a model record now:
// its drawn display copies (and the record itself when it was drawn).
std::vector<LineLoad*> Drawn_Line_Loads(LineLoad* model);
std::vector<PointLoad*> Drawn_Point_Loads(PointLoad* model);

// Where the graphics area's last drawing put a load (its base line and
// scale); forgotten at the start of every drawing of the system graphic.
bool Last_Drawn_Place(const void* load, int* base_y, double* scale, int* row_flags = nullptr);
void Forget_Drawn_Loads();
void Forget_Drawn_Load(const void* load);

// A click (area 0: the graphics area) or a drawn rectangle of the main
// sheet picks the objects there; a changed selection refreshes the tree.
void Pick_Main_At_Point(int x, int y, int area);
void Pick_Main_In_Rect(int x0, int y0, int x1, int y1, int area);
// After the main sheet's areas were defined: the graphics area tells the
// picking whether its click was a double click.
void Add_Graphics_Double_Click_Area();
// The model's pick actions and the load pictures' pick classes.
void Install_Load_Picking();
