#pragma once
// Where the loads go on screen: the frame of the system graphic's beam line
// (abscissae to pixel columns), the pixel scale of the loads, the screen
// fields of one load (`Layout_Line_Load`, `Layout_Point_Load`) and of every
// load of the model, laid out before the loads are drawn, the label offsets
// and the rows' geometry that the drawing and the pick rectangles work
// from. Calls none of the other load-graphics files.

#include <vector>

#include "model/app_hooks.h"
#include "model/bars.h"
#include "shell/main_sheet.h"

struct LineLoad;
struct PointLoad;
struct Einwirkung;

// Flags of a load row (beam or load target row of an action block).
enum LOAD_ROW_FLAGS {
    ROW_SELF_WEIGHT_STRIP = 0x0002,   // a strip of self-weight symbols (24 px)
    ROW_TEMPERATURE_STRIP = 0x0004,   // a strip of temperature symbols (17 px)
    ROW_DEFORMATION_STRIP = 0x0008,   // a strip of support-deformation symbols (25 px)
    ROW_MIRRORED = 0x1000,            // loads drawn below the bar, letters below
    ROW_TITLE_VERTICAL = 0x2000,      // title written vertically at the left
    ROW_SIDES_EXCHANGED = 0x4000,
};
inline constexpr int LOAD_STRIP_GAP = 5;
inline constexpr int SELF_WEIGHT_STRIP = 24;
inline constexpr int TEMPERATURE_STRIP = 17;
inline constexpr int DEFORMATION_STRIP = 25;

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

// The frame of the system graphic's beam line: the pixel column of x = 0,
// the width in pixels of the beam's total length, the total length (m); the
// y of the system row's axis in the last drawing (-1 before) and whether
// that row was mirrored. Set by the system graphic, read by the layout,
// the drawing and the picking of loads.
struct SystemFrame {
    int origin = 0;
    int width = 0;
    double total = 0;
    int system_axis = -1;  // y of the system row in the last drawing; -1 before
    bool system_mirrored = false;
};
SystemFrame& System_Graphic_Frame();

// The rectangle cut to the area; false when nothing of it is inside.
bool Clip_Rectangle(int* x1, int* y1, int* x2, int* y2, const Rect& area);
// A special mouse-layout area (type 18, flag 1) over the part of the
// rectangle inside the graphics or result area `area`; 0 (none) when it lies
// outside. The rotated form takes the rectangle through the view rotation
// first.
inline constexpr int CLIPPED_AREA_TYPE = 18;
AreaHandle Create_Clipped_Area(int x1, int y1, int x2, int y2, const Rect& area);
AreaHandle Create_Rotated_Clipped_Area(int x1, int y1, int x2, int y2, const Rect& area);
// Pixel column of an abscissa (m) in the last drawing; length in pixels.
int X_To_Pixel(double x);
int Length_To_Pixels(double length);
// Rounded, with the sign of the length.
int Signed_Length_To_Pixels(double length);
// Largest absolute load ordinate gives 50 pixels; 1 without loads.
double Load_Drawing_Scale();
// What the system graphic's Draw_Beam_Axis draws in a row.
enum AXIS_FLAGS {
    AXIS_NODES = 0x01,             // node ticks and letters
    AXIS_SPAN_LENGTHS = 0x02,      // span lengths where they fit
    AXIS_DOUBLE = 0x04,            // lines beside the axis
    AXIS_DIMENSIONS_ABOVE = 0x08,  // the dimension chain
    AXIS_DIMENSIONS_BELOW = 0x10,
    AXIS_LETTERS_ON_AXIS = 0x20,
    AXIS_LINE = 0x40,
};
inline constexpr int AXIS_ROW_FLAGS = 71;  // the rows of loads
// The record of a load target's row (its title and whether it is mirrored).
GraphicRecord Load_Row_Record(int panel, int target_code);

// The actions shown below the system row, each with its number and loads
// (not the imperfections), at most as many as 500 rows hold.
struct ActionLoads {
    const Einwirkung* action = nullptr;
    int number = 0;
    std::vector<const LineLoad*> lines;
    std::vector<const PointLoad*> points;
};
std::vector<ActionLoads> Shown_Action_Loads();

// The scale of the model's loads now: Load_Drawing_Scale times the scale
// settings' factors (2 line loads, 1 point loads, 0 lengths).
LoadLayoutScale Current_Load_Layout_Scale();

// Fills the screen fields of every load of the load model (display tag 5,
// row its running number). Nothing for a beam of length 0.
void Layout_Load_Graphics();

// How far a load's label sits from the bar: 0 for longitudinal loads, else
// the load's extent on its side plus the symbol strips the row shows there.
// `above` and `below` are the row's extents.
int Load_Label_Offset(const LineLoad& load, int row_flags, int above, int below);
int Load_Label_Offset(const PointLoad& load, int row_flags, int above, int below);

// Calls the callbacks for every laid-out line load, then every point load,
// whose display tag shares a bit with `mask`; a callback answering 0 stops
// the walk, which then answers 0; else 1.
int ForEach_Load_Graphic(int (*line)(LineLoad*, void*), int (*point)(PointLoad*, void*), void* user, int mask);

// Row geometry of the last drawing of the system graphic: the y of the bar
// of a load target row of an action block and its extents above and below
// the bar; an action index beyond the shown blocks is taken as the last
// one, a target index beyond the rows as the last target. -1 before any
// drawing. The single views (result area) keep their own rows.
int Get_Load_Row_Geometry(int action_index, int target_index, int* above, int* below);
int Get_Load_Row_Flags(int action_index, int target_index);
int Get_View_Row_Geometry(int target_index, int* above, int* below);
int Get_View_Row_Flags(int target_index);

// Recorded by the drawings: one row of an action block (or of the single
// view when `action_index` is -1).
void Record_Load_Row(int action_index, int target_index, int base_y, int above, int below, int flags);
void Clear_Load_Rows(bool view);
// The actions whose blocks the last drawing of the system graphic showed,
// in block order, and the block index of an action (-1 when not shown).
void Set_Shown_Load_Actions(const std::vector<const Einwirkung*>& actions);
int Shown_Load_Action_Index(const Einwirkung* action);
// The row of a load target among the rows of a drawing: its position in
// the variant's list of targets (0 when the variant lists none), -1 when
// no row shows it.
int Load_Row_Of_Target(int load_target);
// Forgets every recorded row (start state).
void Reset_Load_Rows();
