#pragma once
// The plot writer of the print list: drawing operations that write figures
// as numbered graphic records into a "#SHOWGRAFIC" block, through a window
// with two scales and a rotation. While the plot-file writer has an output
// open, every primitive is mirrored as an entity line of the CAD-exchange
// dialect.
//
// Drawing coordinates are in drawing units; records are in centimetres on
// paper. Angles of the state are radians, angles of arcs degrees; circles,
// arcs, rings and sectors take a diameter.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printlist/kav_stream.h"

// What a group saves and its close restores: the text angle, the rotation
// and, while the CAD stream is open, the plot-file writer's settings.
struct KavPlotGroupSave {
    double text_angle = 0.0;
    double rotation = 0.0;
    int font = 0;
    int line_type = 0;
    int filling = -1;
    int pen = 1;
};

struct KavPlotState {
    KavStream* stream = nullptr;
    KavStream* saved_stream = nullptr;
    double scale_x = 1.0;
    double scale_y = 1.0;
    double scale_max = 1.0;
    double rotation = 0.0;
    double text_angle = 0.0;
    double text_angle_sign = 1.0;
    int x_direction = 1;
    int y_mirror = 0;
    int y_down = 0;
    double y_reference = 0.0;
    std::array<double, 4> extent = {1e100, 1e100, -1e100, -1e100};  // x min, y min, x max, y max
    int colour_switch = 1;
    int fill_pen_switch = 1;
    int protocol_level = 338;
    int fill_red = 0, fill_green = 0, fill_blue = 0;
    double fill_shading = 0.0;
    int line_red = 0, line_green = 0, line_blue = 0;
    double line_shading = 0.0;
    int dimension_options = 0;
    int dimension_stagger = 1;
    int stagger_toggle = 0;
    // Saves of the open groups, innermost last: nested groups each restore
    // what their own open saved.
    std::vector<KavPlotGroupSave> group_save;
};
KavPlotState& Kav_Plot_State();

// The plot-file writer's state that the CAD-exchange dialect reads and
// counts on. Its output is opened and closed by the plot-file writer.
struct PlotFileState {
    KavStream* output = nullptr;
    int font = 0;
    int line_type = 0;
    int filling = -1;
    int pen = 1;
    double scale = 0;          // drawing units to paper units; written as 1 : 100/scale
    int colour_count = 5;      // colours of the file's tables: 7 pens and 3 fillings each
};
PlotFileState& Plot_State();

// Numbers of the next CAD point and element record; every plot-file header
// sets both back to 1.
struct PlotEntityCounters {
    int point = 1;
    int element = 1;
};
PlotEntityCounters& Plot_Entity_Counters();
// Colours of the plot file's tables (5 at start): 7 pens and 3 fillings each.
int& Plot_Colour_Count();

// Tests: both back to their state at program start.
void Plot_Reset_State();

// The stream ends: the graphic writer and the plot-file writer no longer
// write into it.
void Plot_Forget_Stream(const KavStream* stream);

// Titles of a block: three title lines, then three footer lines; an empty
// text is an absent line.
struct KavPlotTitles {
    std::array<std::string, 6> lines;
};

// State and transform.
void Plot_Begin_Graphic(KavStream* stream, double x1, double y1, double x2, double y2, double scale_x,
                        double scale_y, double angle, const KavPlotTitles* titles);
void Plot_Begin_Graphic_Uniform(KavStream* stream, double x1, double y1, double x2, double y2, double scale,
                                double angle, const KavPlotTitles* titles);
void Plot_Push_Stream(KavStream* stream);
void Plot_Pop_Stream();
void Plot_Open_Group();
void Plot_Close_Group();
void Plot_Enable_Colour(int on);
int Plot_Colour_Enabled();
void Plot_Enable_Fill_Pens(int on);
void Plot_Set_Protocol_Level(int level);
int Plot_Get_Protocol_Level();
void Plot_Set_Text_Angle(double radians);
double Plot_Get_Text_Angle();
void Plot_Cm_To_Drawing(double cm, double* x, double* y);
void Plot_Drawing_To_Paper(double x, double y, double* px, double* py);
// Index of the first denominator at which the drawing fits the paper; -1
// with a message when none does.
int Plot_Select_Scale(double paper_width, double paper_height, double drawing_width, double drawing_height,
                      std::span<const double> denominators);
void Plot_Reset_Extent();
void Plot_Get_Extent(double* x_min, double* y_min, double* x_max, double* y_max);
// Writes a raw record line (setting records the callers write directly:
// " 4 %d\n", " 6 %lf\n", " 13 %lf\n" ...) when a stream is current.
void Plot_Record(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Lines and outlines.
void Plot_Line(double x1, double y1, double x2, double y2);
void Plot_Line_Offset(double x1, double y1, double x2, double y2, double dx, double dy);
void Plot_Polyline(int n, std::span<const double> x, std::span<const double> y);
void Plot_Rectangle_Outline(double x1, double y1, double x2, double y2);
void Plot_Centred_Rectangle_Outline(double xc, double yc, double width, double height);
void Plot_Arrow_Line(double tip_x, double tip_y, double end_x, double end_y, double head_length, double head_width);
void Plot_Arc(double xc, double yc, double diameter, double start_deg, double sweep_deg);
void Plot_Arc_Offset(double xc, double yc, double diameter, double start_deg, double sweep_deg);
void Plot_Slot_Outline(double xc, double yc, double length_x, double length_y);
void Plot_Thick_Line(double x1, double y1, double x2, double y2, double width, int outline);

// Areas.
void Plot_Polygon(int n, std::span<double> x, std::span<double> y);
void Plot_Triangle(std::span<double> x, std::span<double> y);
void Plot_Quadrilateral(std::span<double> x, std::span<double> y);
void Plot_Area_If_Enabled(int n, std::span<double> x, std::span<double> y);
void Plot_Filled_Rectangle(double x1, double y1, double x2, double y2);
void Plot_Centred_Filled_Rectangle(double xc, double yc, double width, double height);
void Plot_Filled_Rectangle_With_Hole(double ox1, double oy1, double ox2, double oy2, double ix1, double iy1,
                                     double ix2, double iy2);
void Plot_Sector(double xc, double yc, double diameter, double start_deg, double sweep_deg);
void Plot_Filled_Slot(double xc, double yc, double length_x, double length_y);
void Plot_Filled_Circle(double xc, double yc, double diameter);
void Plot_Filled_Round_Circle(double xc, double yc, double diameter);
void Plot_Filled_Ring(double xc, double yc, double outer_diameter, double inner_diameter);
// Holes: `hole_counts` points each, one after the other in hole_x/hole_y;
// circular holes by centre and area.
void Plot_Polygon_With_Holes(int n, std::span<double> x, std::span<double> y, std::span<const int> hole_counts,
                             std::span<double> hole_x, std::span<double> hole_y, std::span<const double> circle_x,
                             std::span<const double> circle_y, std::span<const double> circle_area);

// Texts (code page 850 bytes).
void Plot_Text(double x, double y, std::string_view text);
void Plot_Text_Rotated(double x, double y, std::string_view text);
void Plot_Text_Rotated_Centred(double x, double y, std::string_view text);
void Plot_Text_Rotated_Aligned(double x, double y, int vertical, int horizontal, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void Plot_Text_Aligned(double x, double y, int vertical, int horizontal, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void Plot_Text_Right_Middle(double x, double y, std::string_view text);
void Plot_Text_Centred(double x, double y, std::string_view text);
void Plot_Text_Vertical_Centred(double x, double y, std::string_view text);
void Plot_Text_Centre_Top(double x, double y, std::string_view text);
void Plot_Text_Centre_Bottom(double x, double y, std::string_view text);
// Anchor code of records 9 and 10 and the CAD anchor from the two anchors.
int Plot_Anchor_Code(int vertical, int horizontal);
int Plot_Cad_Anchor(int vertical, int horizontal);

// Pens and line types.
void Plot_Set_Pen(int pen);
void Plot_Set_Line_Type(int type);

// Colours.
void Plot_Set_Fill_Colour_Shaded(int packed);
void Plot_Set_Fill_RGB(int red, int green, int blue);
void Plot_Set_Fill_Shading(double percent);
void Plot_Set_Line_Colour_Shaded(int packed);
void Plot_Set_Line_RGB(int red, int green, int blue);
void Plot_Set_Line_Shading(double percent);
int Plot_Lighten_Colour(int packed, double percent);
int Plot_Darken_Colour(int packed, double percent);
int Plot_Make_RGB(int red, int green, int blue);
void Plot_Split_RGB(int packed, int* red, int* green, int* blue);
// The colour with its lightness times `factor` (hue, saturation, lightness).
std::array<int, 3> Plot_Shade_RGB(int red, int green, int blue, double factor);
// Nearest colour of the print device for a packed colour; the print devices
// here are true colour, so the nearest colour is the colour itself.
int Plot_Nearest_Colour(int packed);
void Plot_Begin_Colour_Only();
void Plot_Begin_Monochrome();
void Plot_End_Colour_Alternative();
void Plot_Set_Colour_Index_Or_Pen(int colour_index, int pen);

// Labels.
void Plot_Framed_Label(std::string_view text, double x, double y, double text_height, double divisor);
void Plot_Framed_Label_Pen2(double x, double y, double text_height, double divisor, std::string_view text);
void Plot_Framed_Label_Sized(double x, double y, double text_height, std::string_view text);
void Plot_Framed_Number(double x, double y, double text_height, int number);
void Plot_Circled_Label(double x, double y, double text_height, double divisor, std::string_view text);
void Plot_Circled_Number(double x, double y, double text_height, double divisor, int number);
void Plot_Write_Fill_Pattern_Sample(KavStream* stream);
void Plot_Show_Fill_Pattern_Sample();

// Dimensions.
void Plot_Set_Dimension_Options(int options);
void Plot_Enable_Dimension_Stagger();
void Plot_Disable_Dimension_Stagger();
double Plot_Dimension(double x1, double y1, double x2, double y2, double h, std::string_view text,
                      std::string_view index, double min_length, int placement);
double Plot_Dimension_Length(int placement, double x1, double y1, double x2, double y2, double h, double unit);
double Plot_Dimension_Length_If_Unit(double x1, double y1, double x2, double y2, double h, double unit,
                                     int placement);
double Plot_Dimension_Metres(double x1, double y1, double x2, double y2, double h);
double Plot_Dimension_Decimal(double x1, double y1, double x2, double y2, double h, int placement);
double Plot_Dimension_Decimal_Offset(double x1, double y1, double x2, double y2, double distance, double h,
                                     int placement);
void Plot_Dimension_Chain(std::span<const double> x, std::span<const double> y, double x1, double y1, double x2,
                          double y2, double h);

// Symbols and marks, each one group sized by s (cm on paper). Support
// angles are degrees clockwise; axis angles radians.
void Plot_Level_Mark(double x, double y, std::string_view text, int filled, double s);
void Plot_Ground_Level_Mark(double x, double y, std::string_view text, double s);
void Plot_Level_Mark_Labelled(double x, double y, double length_factor, std::string_view value_text,
                              std::string_view second_text, int fill_pen, double s);
void Plot_Pinned_Support(double x, double y, double angle, int fill_pen, int hinge, int base, double s);
void Plot_Fixed_Support_Hatch(double x, double y, double angle, double s);
void Plot_Axis_Cross(double x, double y, std::string_view first_label, std::string_view second_label, double s,
                     double angle);
void Plot_Axis_Arrow(double x, double y, std::string_view label, double angle, double s);
void Plot_Measure_Arrow_Line(double x1, double y1, double x2, double y2, const char* upper_text,
                             const char* lower_text);
void Plot_Rebar_Label(double x1, double y1, double x2, double y2, double h, int grade_index, int diameter_index,
                      double spacing, double area, double cover, double second_value, int position_number);
