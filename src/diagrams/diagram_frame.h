#pragma once
// The drawing layer under every result diagram: curve diagrams of up to five
// curves along the beam, handed to the platform's simple XY-plot frame with a
// data callback, and bar diagrams of one narrow bar per support or fastener,
// laid out, scaled and drawn here.
//
// A band rectangle begins one item gap inside its area; the frame keeps the
// same margins as the system graphic's beam line, so that a diagram spans
// exactly the beam as drawn in the graphics area.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/plots.h"

struct DiagramFrameState {
    int Diagram_Left_Margin = 30;
    int Diagram_Right_Margin = 30;
    // Node index table of the last curve diagram: per point the number
    // (from 1) of the beam node at its abscissa, or -1.
    std::vector<int> Node_Index_Table;
    // The band whose abscissa mapping the bar diagrams and drawings use.
    int band_x0 = 0, band_x1 = 0;
    // The record of the last curve diagram (its data pointers are only valid
    // while it is drawn; the numbers stay).
    XYPlotSimple Last_Plot;
    // Colours, looked up once.
    bool colours_ready = false;
    int blue = 0, red = 0, type3 = 0, white = 0, black = 0, yellow = 0;
};
DiagramFrameState& Diagram_Frame_State();
void Reset_Diagram_Frame();

// ---- what the diagrams drew, for tests (off unless switched on)
struct DiagramTraceBar {
    int type = 0, x = 0, baseline = 0;
    double v0 = 0, v1 = 0, scale = 0;
    int decimals = 0;
    std::vector<double> labels;  // values that got a label, in drawing order
    std::vector<int> ends;       // bar ends drawn (pixel rows), in drawing order
};
struct DiagramTrace {
    bool on = false;
    std::vector<XYPlotSimple> plots;                    // every curve record handed to the frame
    std::vector<XYPlotSimple> printed;                  // every record of the print form (header or frame)
    std::vector<std::vector<std::vector<double>>> curves;  // per plot, per curve, its values × factor
    std::vector<DiagramTraceBar> bars;
    std::vector<std::string> texts;                     // texts drawn by the diagrams (bytes)
    std::vector<int> text_colours;
    std::vector<std::array<int, 2>> text_positions;
    // The value labels beside the curve frames: text, pixel row, and the
    // rows the text covers.
    struct ScaleLabel {
        std::string text;
        int row = 0;
        int top = 0, bottom = 0;
    };
    std::vector<ScaleLabel> scale_labels;
};
DiagramTrace& Diagram_Trace();
void Trace_Text(int x, int y, int colour, const std::string& text);

// Pixel column of an abscissa (m) in the band being drawn: the band's left
// edge plus the left margin, then the drawing width times x over the beam
// length (the system graphic's mapping).
int Diagram_X_To_Pixel(double x);
// Pixels of a length (m) along the band being drawn, rounded.
int Diagram_Length_To_Pixels(double length);
// Sets the band the two mappings use.
void Set_Diagram_Band(int x0, int x1);
// The beam's total length in metres.
double Diagram_Beam_Length();

// Title at the band's left end and a second text (the unit) at its right
// end, in the small font standing 4 pixels above the band's bottom.
void Draw_Bar_End_Labels(int x0, int y0, int x1, int y1, const char* title, const char* second);
// Pixels per unit of load of the system graphic: 50 over the largest
// absolute load ordinate drawn in it, 1.0 without loads (or without the
// window that draws them).
double Get_Load_Drawing_Scale();
// The system graphic's beam line with its bar divisions at height y of the
// current band, drawn by the window in the system graphic's mode and style
// (nothing without the window).
void Draw_Load_Diagram(int y, int mode, int style);

// ---- curve diagrams
// Curves of the current view's solver result set (curve arrays replace the
// view's block for single curves; offsets default to 0, strides to the set's
// values per point, or 1 for a given array).
int Draw_View_Result_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                            int curve_count, const double* const* arrays, const int* offsets, const int* strides,
                            double factor, double extra_min, double extra_max);
// Curves of explicit arrays: a null array is skipped, the next takes its place.
int Draw_Array_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                      int curve_count, int point_count, const double* x, const double* const* arrays,
                      const int* offsets, const int* strides, double factor, double extra_min, double extra_max);
// Ranges over the same curves the drawing would draw; both start at 0.
void Get_View_Result_Curves_Range(int curve_count, const double* const* arrays, const int* offsets,
                                  const int* strides, double factor, double* minimum, double* maximum);
void Get_Array_Curves_Range(int curve_count, int point_count, const double* const* arrays, const int* offsets,
                            const int* strides, double factor, double* minimum, double* maximum);
// The plot's data callback: row -1 node numbers, 0 abscissas, 1..5 values.
int Result_Diagram_Point(int row, int i, XYPlotSimple* record, double* first, double* second);
// Rebuilds the node index table for the abscissas.
void Update_Node_Index_Table(const double* x, int point_count);

// The view's solver set for curves: x, data block of the view index, count,
// values per point; false when the view has no data.
struct ViewResultBlock {
    const double* x = nullptr;
    const double* data = nullptr;
    int points = 0;
    int stride = 0;
};
bool Get_View_Result_Block(ViewResultBlock& out);

// A result record that carries its own abscissas and data: points of
// values_per_point values, rows of values_per_row values.
struct ResultSetCurves {
    const double* x = nullptr;
    const double* data = nullptr;
    int points = 0;
    int values_per_point = 0;
    int values_per_row = 0;
};
// The curve diagram of one row of such a record (at most five curves, each
// reading the row at its offset with the record's values per point).
int Draw_Result_Set_Curves(const ResultSetCurves* set, int row, int x0, int y0, int x1, int y1, int flags,
                           const char* title, const char* unit, int curve_count, const int* offsets, double factor,
                           double extra_min, double extra_max);
void Get_Result_Set_Curves_Range(const ResultSetCurves* set, int row, int curve_count, const int* offsets,
                                 double factor, double* minimum, double* maximum);
// The range of explicit curves with strides and offsets (all curves given).
void Get_Strided_Curves_Range(int curve_count, int point_count, const int* strides, const int* offsets,
                              const double* const* arrays, double factor, double* minimum, double* maximum);

// The print form of a curve diagram: the same records in a frame of 600 x
// 100 units, written through the plot library's print calls (the print list
// of this program draws its own graphics).
void Print_Array_Plot_Header(std::FILE* target, int flags, int point_count, const double* x, int a, int b);
void Print_Array_Curves(std::FILE* target, int flags, int caller, int curve_count, int point_count, const double* x,
                        const double* const* arrays, const int* offsets, const int* strides, double factor);
void Print_Array_Curves_Ranged(std::FILE* target, int flags, int caller, int curve_count, int point_count,
                               const double* x, const double* const* arrays, const int* offsets, const int* strides,
                               double factor, double extra_min, double extra_max);
void Print_View_Plot_Header(std::FILE* target, int flags, int a, int b);
void Print_View_Result_Curves(std::FILE* target, int flags, int caller, int curve_count, const double* const* arrays,
                              const int* offsets, const int* strides, double factor, double extra_min,
                              double extra_max);

// ---- bar diagrams
struct BarDiagram;
using BarAccessor = int (*)(int i, int j, BarDiagram* record, double* x, double* values);

inline constexpr int BAR_SINGLE = 1, BAR_MINMAX = 2, BAR_UTILISATION = 3;
inline constexpr int BAR_STACK = 0x1000, BAR_FIXED_SCALE = 0x2000, BAR_OWN_DECIMALS = 0x4000;

struct BarDiagram {
    int flags = 0;
    int point_count = 0;
    int values_per_point = 0;
    BarAccessor accessor = nullptr;
    const char* title = nullptr;
    const char* subtitle = nullptr;
    void* user = nullptr;
    int decimals = 3;
    int baseline = 0;
    double scale = 1.0;
    const double* x = nullptr;
    const double* values = nullptr;
    const double* second = nullptr;
    std::array<int, 6> offsets{};
    int load_case_count = 0;
    int stride = 1;
};

int Layout_Bar_Diagram(BarDiagram* record, int* baseline, double* scale);
void Draw_Bar_Diagram(int x0, int y0, int x1, int y1, BarDiagram* record, int baseline, double scale);
void Sum_Bar_Diagram(const BarDiagram* record, int j, double* sums);
void Draw_Value_Bar(int type, int x, int y, const double* values, double scale, int decimals);
