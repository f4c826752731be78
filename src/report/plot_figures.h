#pragma once
// Figures of the plot writer for drawings of members and diagrams: the
// ordinate diagram of a quantity along a straight member, an XY diagram
// frame with its ticks, value profiles and point-list dimension chains. They
// write into the graphic block the caller has opened with
// Plot_Begin_Graphic; coordinates are drawing units.

#include <string>
#include <utility>
#include <vector>

class KavStream;

// The diagram of a quantity along a member.
struct MemberDiagram {
    std::string name;  // at most 11 characters
    int pen = 11;      // fill pen of the area; negative: none
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int draw_fibre = 1;  // the dashed line beside the member
    int mode = 2;
    int count = 0;
    std::vector<double> positions;  // from the member start, drawing units
    std::vector<double> values;
    double value_scale = 1.0;   // drawing units per unit of value
    double label_offset = 0.3;  // cm on paper beyond the ordinate's end
    int decimals = 2;
    int negative_side = 1;  // positive values to the right of the member
};
void Init_Member_Diagram(MemberDiagram& d, int n);
void Copy_Member_Diagram(MemberDiagram& target, const MemberDiagram& source);
void Free_Member_Diagram(MemberDiagram& d);
void Plot_Member_Diagram(const MemberDiagram& d);
// Indices of the turning points of a row of values (where the slope
// changes between falling and not falling).
std::vector<int> Member_Diagram_Turning_Points(const std::vector<double>& values);

// A small XY diagram as a graphic block of its own.
struct XyDiagramFrame {
    double width = 5.0, height = 5.0;  // cm
    double margin_top = 0.5, margin_right = 0.5, margin_bottom = 0.5, margin_left = 0.5;
    double x_min = 0, x_max = 100, y_min = 0, y_max = 100;
    int x_direction = 1;  // 1 forwards; 3 also anchors the title differently
    int y_direction = 0;  // 0 upwards; 2 also anchors the title differently
    double x_step = -1, y_step = -1;  // no ticks when not positive
    int grid = 0;
    std::string x_title, y_title;  // at most 99 characters each
};
void Init_Xy_Diagram_Frame(XyDiagramFrame& f);
// 0 when the block was opened and the frame drawn; 1 when a range is empty
// (nothing written; the following end mark is left out too).
int Plot_Begin_Xy_Diagram(KavStream* stream, const XyDiagramFrame& f);
void Plot_End_Xy_Diagram();
// Tick values of an axis: negative ticks from -step while above the
// minimum, then positive ones while below the maximum; never 0.
std::vector<double> Xy_Tick_Values(double min, double max, double step);
// Decimals of the tick labels of a step: 2 below 0.1, 1 below 1, else 0.
int Xy_Tick_Decimals(double step);
// A complete block of one polyline (ranges including 0, 1 cm around).
void Plot_Quick_Xy_Graphic(KavStream* stream, int n, const double* xs, const double* ys, int x_flag, int y_flag,
                           double width, double height);

// Value profiles: values over positions that run upwards in a box (cm).
// 1 when drawn, 0 when nothing was written.
int Plot_Value_Profile(double x0, double y0, double x1, double y1, std::vector<double> positions,
                       std::vector<double>& values, int n, const std::string& title, const std::string& caption,
                       double h);
// The same with the n values spread evenly from p_start (at the bottom of
// the box) to p_end (at its top).
int Plot_Value_Profile_Equidistant(double x0, double y0, double x1, double y1, double p_start, double p_end,
                                   std::vector<double>& values, int n, const std::string& title,
                                   const std::string& caption, double h);
// The step of the value axis for a range R and the decimals of its labels.
struct ProfileStep {
    double step = 0;
    int decimals = 0;
};
ProfileStep Value_Profile_Step(double range);

// A point list for the dimension chains; a chain consumes it.
struct PlotPoint {
    double x = 0, y = 0;
};
using PlotPointList = std::vector<PlotPoint>;
int Add_Plot_Point(PlotPointList& list, double x, double y);
// Dimensions along a line through (x0, y0) at the angle (radians): the
// points are projected onto it and dimensioned in ascending x. The largest
// extra text offset of the dimensions; 0 for fewer than two points.
double Plot_Max_Label_Extent(PlotPointList& list, const char* unit_text, double x0, double y0, double angle,
                             double h, double u, int placement);
// Dimensions along a horizontal (orders 0 descending, 2 ascending x) or
// vertical line (1 descending, 3 ascending y) at the cross coordinate c.
double Plot_Axis_Dimension_Chain(PlotPointList& list, const char* unit_text, int order, double c, double h,
                                 double u, int placement);
// The pairs a chain dimensions, in order (for tests and callers that plan room).
std::vector<std::pair<PlotPoint, PlotPoint>> Axis_Dimension_Pairs(PlotPointList list, int order, double c);
void Plot_Text_Bold(double x, double y, const std::string& text);

// Arrows, forces, moments and loads (angles in radians, lengths in drawing
// units; text heights in cm). Each but the member loads is one group.
void Plot_Arrow(double x, double y, double angle, double length, double head_length, double head_width, int style);
void Plot_Arrow_Labelled(double x, double y, double angle, double length, double head_length, double head_width,
                         int style, double text_height, const std::string& text);
void Plot_Arrow_Between(double x1, double y1, double x2, double y2, double head_length, double head_width, int style);
void Plot_Moment_Arrow(double x, double y, double r, double a1, double a2, double head_length, double head_width,
                       int style, double text_height, const std::string& text);
void Plot_Force_Arrow_Vertical(double x, double y, double length, const std::string& text);
void Plot_Force_Arrow_Horizontal(double x, double y, double length, const std::string& text);
void Plot_Uniform_Load_Block(double x1, double y1, double x2, double y2, double q, double text_height,
                             const std::string& text);
void Plot_Linear_Load_Block(double x1, double y1, double x2, double y2, double q1, double q2, double text_height,
                            const std::string& text);
// Arrows of a line load along an inclined member: along the member, in x,
// in y, normal to it.
void Plot_Member_Load_Axial(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Member_Load_X(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Member_Load_Y(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Member_Load_Normal(double x1, double y1, double x2, double y2, double q1, double q2);
// The text anchors (vertical, horizontal) of a labelled arrow by its angle.
std::pair<int, int> Arrow_Label_Anchor(double angle);
// Arrows of a uniform load block: one every 0.2 cm of paper, at least 2 steps.
int Uniform_Load_Steps(double dx, double scale_max);

// A dash-dot cut line with labelled arrows at its ends (t: arrow length in
// cm, its sign the side; a null text: no arrow at that end).
void Plot_Section_Line(double x1, double y1, double x2, double y2, double t, const char* text1, const char* text2);
// A hatched strip of width d beside a line; kind 0..3 the side.
void Plot_Hatched_Strip(double x1, double y1, double x2, double y2, double d, int kind);
// Eight small detail symbols around (x, y) of size s; l used by kinds 4, 5.
void Plot_Detail_Symbol(int reserved, int kind, double s, double x, double y, double l);

// A line from (x1, y1) to an underlined text at (x2, y2) (text height h in
// cm); the marked form ends the text with a small triangle unless no_marker.
void Plot_Leader_Label(double x1, double y1, double x2, double y2, double h, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void Plot_Leader_Label_Marked(double x1, double y1, double x2, double y2, int no_marker, double h, const char* format,
                              ...) __attribute__((format(printf, 7, 8)));
