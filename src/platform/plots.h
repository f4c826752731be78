#pragma once
// The simple XY plot of result curves, the ruler along a drawing, and the
// colour settings of picture and contour drawing.

#include <array>
#include <cstdio>

struct XYPlotSimple;
// Segment i of a row: row -1 the node numbers of points i and i + 1 (-1:
// none), row 0 their abscissas, rows 1 ... 5 the curve values (already
// multiplied by the factor).
using XYPlotDataFct = int (*)(int row, int i, XYPlotSimple* record, double* first, double* second);

struct XYPlotSimple {
    int reserved0 = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // frame
    int last = 0;                                  // last point index (= number of segments)
    int curves = 0;                                // at most 5
    XYPlotDataFct data = nullptr;
    void* argument = nullptr;
    int reserved1 = 0;
    float length = 0.0f;   // abscissas run from 0 to length
    float vmin = -0.1f, vmax = 0.1f;
    int flags = 0;         // 0x20: node rows; 0x1000000: on the screen
    const double* x = nullptr;
    std::array<const double*, 5> curve{};
    double factor = 1.0;
    std::array<int, 5> stride{};
};

// Draws the frame, the zero line, node ticks and the curves (segments asked
// from the data callback) into the record's frame.
void drawXYPlotSimpleFrame(XYPlotSimple* record);
// The curves keep this many pixels inside the frame's top and bottom lines
// (when the frame is high enough), so that a curve at the end of the value
// range is not hidden in the frame.
inline constexpr int XY_PLOT_INSET = 3;
int XY_Plot_Inset(const XYPlotSimple& record);
// The print form: no print list of this program uses it; it writes nothing.
void printXYPlotSimpleHeader(std::FILE* target, XYPlotSimple* record, int a, int b, float width, float height, int c, int d);
void printXYPlotSimpleFrame(std::FILE* target, XYPlotSimple* record, int c);

// The curve colours (palette indices): 8 entries, curves use the first five,
// the frame the sixth, the zero line the seventh and node ticks the eighth.
struct XYPlotColours {
    std::array<int, 8> colours{};
};
void getXYPlotColours(XYPlotColours* colours);
void setXYPlotColours(const XYPlotColours* colours);

// The ruler: type bits 1 top, 2 left, 4 bottom, 8 right; two colours
// (background, marks); a viewport (width of the ruler bands in pixels and the
// drawing's rectangle) and the transforms between world and pixels.
using LinealToPixel = int (*)(double value);
using LinealToWorld = double (*)(int pixel);
void Set_Lineal_Type(int type);
void Set_Lineal_Color(int background, int marks, int flag);
void Set_Lineal_Viewport(int band, int x1, int y1, int x2, int y2);
void Set_Lineal_Transform(LinealToPixel x_to_pixel, LinealToPixel y_to_pixel, LinealToWorld pixel_to_x,
                          LinealToWorld pixel_to_y);
// Draws the rulers around the viewport with round steps and labels.
void Draw_Lineal();

// Colour scheme of the following picture drawing; kept (this program's
// pictures take their colours from it only where a Part says so).
void Set_RPC_Color(int a, int b, int c, int d, int e, int f, int g);
// Contour colouring handed to the graphics; no drawing of this program uses
// it, so it is kept and has no effect.
void pxSCnt(int kind, int levels, const double* values, int colour_count, const int* colours, int shades);
