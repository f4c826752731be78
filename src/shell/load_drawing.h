#pragma once
// How a load looks and where it was drawn: its reach beside the bar, its
// colour, the painting of one line or point load, and the loads of the
// system graphic and of the result area's single views drawn at their rows,
// with the places they were drawn at and their pick rectangles there (the
// clicks on them: shell/load_picking.h; their screen fields and rows:
// shell/load_layout.h).

#include <vector>

#include "shell/load_layout.h"

struct LineLoad;
struct PointLoad;
struct Lastfall;
struct Einwirkung;

// Set while a double-click edit is in progress: the object is drawn in the
// highlight colour.
bool& Double_Click_Highlight();

// The colour of a load: red when selected, blue when not, cyan while a
// double-click edit is in progress.
int Load_Colour(const void* selection);

// What the drawing of one load reports (hatch-symbol counts and rectangles,
// for tests and the pick rectangles). The load-case label is centred on the
// symbol row of self weight, temperature and longitudinal loads; other line
// loads have it beyond their top line on their side, point loads 10 pixels
// beyond the arrow end.
struct LoadDrawing {
    int symbols = 0;  // hatch symbols of self weight and temperature
    int body_x0 = 0, body_y0 = 0, body_x1 = 0, body_y1 = 0;
    bool label = false;
    int label_x = 0, label_y = 0;  // middle of the label
};
// Where a load lies beside the bar of its row: `side` -1 above the axis, +1
// below it, 0 on the bar line (longitudinal loads and forces along the
// beam); `near` and `far` its distances from the axis in pixels. Ordinate
// loads and forces lie beyond the symbol strips on their side, temperature
// beyond the self-weight strip, self weight and settlements at the bar.
struct LoadReach {
    int side = 0;
    int near = 0, far = 0;
};
LoadReach Line_Load_Reach(const LineLoad& load, double scale, int row_flags);
LoadReach Point_Load_Reach(const PointLoad& load, double scale, int row_flags);

// One load drawn at a base line (y of the bar) of a row with `row_flags`
// (its side and the mirrored row): the model record `m` in the colour given,
// the pixels per load unit and the length factor handed in (`px`), the
// positions along the beam from the frame of the system graphic
// (X_To_Pixel); the label's box into `box` when a label is drawn.
struct LoadLabelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
LoadDrawing Paint_Line_Load(const LineLoad* m, int base_y, const LoadLayoutScale& px, int row_flags, int colour,
                            LoadLabelBox* box);
LoadDrawing Paint_Point_Load(const PointLoad* m, int base_y, const LoadLayoutScale& px, int row_flags, int colour,
                             LoadLabelBox* box);

// The model record a display copy shows (the load itself when it is one).
template <class Load>
Load* Model_Record_Of(Load* load) {
    return load && load->model ? load->model : load;
}

// Drawing of one load at a base line (y of the bar), in the colour of its
// selection; `scale` gives pixels per load unit (`Paint_Line_Load`,
// `Paint_Point_Load`). With `keep_place` the place is kept as where the
// load is drawn (`Last_Drawn_Place`), from which its pick rectangles are
// registered (`Register_Line_Load_Pick_Areas`); without it (the result
// area's single views, a redraw) the load is only drawn.
LoadDrawing Draw_Line_Load(LineLoad* load, int base_y, double scale, bool keep_place = true, int row_flags = 0);
LoadDrawing Draw_Point_Load(PointLoad* load, int base_y, double scale, bool keep_place = true, int row_flags = 0);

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
// of its load case (tags 5 and 2) or of its action (tags 5 and 8), line
// loads then point loads; no rectangles.
void Draw_Loads_Of_Load_Case_View(const Lastfall* load_case);
void Draw_Loads_Of_Action_View(const Einwirkung* action);
// The records through which the graphics area shows a model record now:
// its drawn display copies (and the record itself when it was drawn).
std::vector<LineLoad*> Drawn_Line_Loads(LineLoad* model);
std::vector<PointLoad*> Drawn_Point_Loads(PointLoad* model);

// Where the graphics area's last drawing put a load (its base line and
// scale); forgotten at the start of every drawing of the system graphic.
bool Last_Drawn_Place(const void* load, int* base_y, double* scale, int* row_flags = nullptr);
void Forget_Drawn_Loads();
void Forget_Drawn_Load(const void* load);
