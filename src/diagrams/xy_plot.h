#pragma once
// XY plots of result values along the edges of one part of the result view
// (the beam sections of the beam view): one "#SHOWXYPLOT" block of the print
// file with the plot's header from a table format, the plot parameters, the
// segments with their stations and node numbers, and per curve its scale
// range, style code, header and the values at both ends of every segment.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "diagrams/table_formats.h"

class Geometric;
class LineSegment;
class Point;
struct ViewSelectionListRow;

// Curve flags.
constexpr std::int32_t CURVE_SHOW_MIN = 0x1;
constexpr std::int32_t CURVE_SHOW_MAX = 0x2;
constexpr std::int32_t CURVE_SHOW_INTEGRAL = 0x4;
constexpr std::int32_t CURVE_SHOW_MEAN = 0x8;
constexpr std::int32_t CURVE_STYLE_2000 = 0x20;
constexpr std::int32_t CURVE_STYLE_4000 = 0x40;
constexpr std::int32_t CURVE_MAGNITUDE = 0x800;
constexpr std::int32_t CURVE_NEGATED = 0x1000;
constexpr std::int32_t CURVE_STYLE_1 = 0x10000;
constexpr std::int32_t CURVE_STYLE_2 = 0x20000;
constexpr std::int32_t CURVE_WITH_ZERO = 0x40000;
constexpr std::int32_t CURVE_SYMMETRIC = 0x80000;
constexpr std::int32_t CURVE_LOWER_BOUND = 0x100000;
constexpr std::int32_t CURVE_UPPER_BOUND = 0x200000;
constexpr std::int32_t CURVE_STYLE_4 = 0x400000;
constexpr std::int32_t CURVE_GROUP_UNION = 0x800000;
constexpr std::int32_t CURVE_GROUP_SPAN = 0x1000000;
constexpr std::int32_t CURVE_COMPOUND = 0x40000000;

struct XYPlotCurve {
    int code = 0;                       // value code
    const char* formatName = nullptr;   // table format of the curve's header
    std::int32_t flags = 0;
    float lower = 0, upper = 0;         // bounds the range reaches with 0x100000, 0x200000
    const XYPlotCurve* const* subCurves = nullptr;  // compound curves; null entries allowed
    int subCurveCount = 0;
    int scaleGroup = 0;
};

// The descriptor a plot row of the result selection lists carries as data.
struct ResultPlotDescriptor {
    const void* lead0 = nullptr;  // the shared property set of the plots; not read here
    int lead1 = -1;               // not read here
    const char* formatName = nullptr;
    const XYPlotCurve* const* curves = nullptr;  // null entries allowed
    int curveCount = 0;
    std::int32_t flags = 0;
};

struct XYPlotParameters {
    int mode = 0;
    float a = 0, b = 0, c = 0;
};

// One edge of the plotted part.
struct XYPlotLineSegment {
    int index = 0;
    const LineSegment* edge = nullptr;
    float startStation = 0;
    const Point* startVertex = nullptr;
    int startNumber = 0;
    float endStation = 0;
    const Point* endVertex = nullptr;
    int endNumber = 0;
};

// Sorts the first min(n, size) segments by a comparator that answers less
// than 0, 0 or more than 0 for two segments and the caller's value; the rest
// keep their places. Equal segments keep their order.
// The index error of the segment array: TOOLERR GENCLASS at severity 3
// with "GArray(XYPlotLineSegment)" and "Unzulaessiger Index"; the handler's
// answer.
int GArray_XYPlotLineSegment_Index_Error();

using XYPlotSegmentCompare = int (*)(const XYPlotLineSegment& a, const XYPlotLineSegment& b, void* user);
void Sort_XY_Plot_Segments(std::vector<XYPlotLineSegment>& segments, std::size_t n, XYPlotSegmentCompare compare,
                           void* user);

struct CurveRange {
    float lo = 0, hi = 0;
    std::int32_t status = 0;
};

// The part of the running (or last) plot.
extern Geometric* Plotted_Part;

// False when the output or the part is missing, or when a write failed;
// true otherwise, also when nothing was written (a part that is not a group,
// no curve with values).
bool Write_XY_Plot(TableOutput out, Geometric* part, const ViewSelectionListRow* plotRow,
                   const XYPlotParameters& parameters);
bool Write_XY_Plot_Default(TableOutput out, Geometric* part, const ViewSelectionListRow* plotRow);
// The same for a descriptor given directly.
bool Write_XY_Plot_Descriptor(TableOutput out, Geometric* part, const ResultPlotDescriptor* descriptor,
                              const XYPlotParameters& parameters);

int Count_Plot_Curves_With_Values(Geometric* part, const ViewSelectionListRow* plotRow);
int Count_Curves_With_Values(Geometric* part, const ResultPlotDescriptor* descriptor);
bool Curve_Has_Values(Geometric* part, const XYPlotCurve* curve);
bool Curve_Has_Values_Guarded(Geometric* part, const XYPlotCurve* curve);
// The plotted part's range of the curve's code with the bound and
// magnitude flags applied.
CurveRange Curve_Range(const XYPlotCurve* curve);
// The style code written for a curve.
std::int32_t Curve_Style_Code(std::int32_t flags);
bool Write_Curve_Block(TableOutput out, const XYPlotCurve* curve, const std::vector<XYPlotLineSegment>& segments);
