#pragma once
// How a load looks: its screen fields, its reach beside the bar, its colour
// and the drawing of one line or point load (shell/load_drawing.cpp).

struct LineLoad;
struct PointLoad;

// Bits of scr_flags.
enum LOAD_SCREEN_FLAGS {
    SCR_OTHER_SIDE = 0x1,      // drawn on the other side of the bar
    SCR_REVERSED = 0x2,        // acts against the default direction
    SCR_MOMENT_REVERSED = 0x4, // the moment arc turns the other way
};

// The factors a layout works with: pixels per load unit of line loads
// (`line_scale`) and of point loads (`point_scale`), and the scale setting
// of lengths beside the bar (`length_factor`).
struct LoadLayoutScale {
    double line_scale = 1;
    double point_scale = 1;
    double length_factor = 1;
};

// Screen fields of one load in a row, from the current frame of the system
// graphic (X_To_Pixel). `row_flags` of the load's row: ROW_MIRRORED and
// ROW_TITLE_VERTICAL are used.
void Layout_Line_Load(LineLoad& load, const LoadLayoutScale& scale, int row_flags);
void Layout_Point_Load(PointLoad& load, const LoadLayoutScale& scale, int row_flags);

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

