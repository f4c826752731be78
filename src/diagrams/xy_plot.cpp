// XY plots of result values along the edges of one part of the result view (the
// beam sections of the beam view): one "#SHOWXYPLOT" block of the print file
// with the plot's header from a table format, the plot parameters, the segments
// with their stations and node numbers, and per curve its scale range, style
// code, header and the values at both ends of every segment.

#include "diagrams/xy_plot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/number_format.h"
#include "diagrams/line_tables.h"
#include "diagrams/view_lists.h"
#include "geometry/curves.h"
#include "geometry/geo_group.h"
#include "geometry/points.h"
#include "objects/errors.h"
#include "views/beam_view.h"
#include "views/view_positions.h"

Geometric* Plotted_Part = nullptr;

namespace {

// Writes with one of the program's own formats; false when the write failed.
template <class... Args>
bool Put(TableOutput out, const char* format, Args... args) {
    std::array<char, 256> buffer{};
    const int n = Num_Snprintf(buffer.data(), buffer.size(), format, args...);
    if (n < 0) return false;
    return out.write(std::string_view(buffer.data(), std::min<std::size_t>(static_cast<std::size_t>(n), buffer.size() - 1)));
}

// "%.6g" of v at p (at most 13 bytes); the end.
char* general6(double v, char* p) { return Num_General(p, p + 16, v, 6); }

// The curves' value pairs, "a b\n" as "%.6g %.6g\n" writes them, are most
// of a plot. A curve goes on where its last segment ended: the start of a
// segment is mostly the end before it, formed once.
class PairWriter {
public:
    explicit PairWriter(std::string& text) : text_(text) {}
    void add(double a, double b) {
        std::array<char, 80> buffer{};
        char* p = buffer.data();
        if (have_ && std::memcmp(&a, &last_, sizeof a) == 0) {
            std::memcpy(p, lastText_.data(), lastLength_);
            p += lastLength_;
        } else {
            p = general6(a, p);
        }
        *p++ = ' ';
        char* const second = p;
        p = general6(b, p);
        lastLength_ = static_cast<std::size_t>(p - second);
        std::memcpy(lastText_.data(), second, lastLength_);
        last_ = b;
        have_ = true;
        *p++ = '\n';
        text_.append(buffer.data(), static_cast<std::size_t>(p - buffer.data()));
    }

private:
    std::string& text_;
    bool have_ = false;
    double last_ = 0;
    std::array<char, 40> lastText_{};
    std::size_t lastLength_ = 0;
};

// Appends a segment of the plot's axis as "%d %.6g %d %.6g\n" writes it.
void Add_Station(std::string& text, int start, double start_station, int end, double end_station) {
    std::array<char, 112> buffer{};
    char* const last = buffer.data() + buffer.size();
    char* p = std::to_chars(buffer.data(), last, start).ptr;
    *p++ = ' ';
    p = general6(start_station, p);
    *p++ = ' ';
    p = std::to_chars(p, last, end).ptr;
    *p++ = ' ';
    p = general6(end_station, p);
    *p++ = '\n';
    text.append(buffer.data(), static_cast<std::size_t>(p - buffer.data()));
}

// The value ranges of the part being plotted, by value code: a plot asks the
// range of each curve three times (has it values, its scale, its block), and
// every ask walks all members of the part. Active only while one plot is
// written, when the values cannot change.
struct RangeMemo {
    const Geometric* part = nullptr;
    struct Entry {
        std::int32_t code;
        VALUE_STATUS status;
        Box1D range;
    };
    std::vector<Entry> entries;
};

// The segments of the last group plotted, kept while the groups stay as
// they are and each edge as it was (every plot of a results print walks the
// same beam); their vertex numbers are read again each time.
struct KeptSegments {
    const GeoGroup* group = nullptr;
    std::uint64_t generation = 0;
    std::vector<XYPlotLineSegment> segments;
    // The axis text written from them and the numbers it was written with.
    std::vector<int> numbers;
    std::string axis;
};

// What the plot writer keeps between its calls: the range memo in force
// while a plot is written, and the segments of the last group plotted.
struct PlotMemory {
    RangeMemo* range_memo = nullptr;
    KeptSegments kept_segments;
};
PlotMemory Plot_Memory;

class RangeMemoScope {
public:
    explicit RangeMemoScope(const Geometric* part) : previous_(Plot_Memory.range_memo) {
        memo_.part = part;
        Plot_Memory.range_memo = &memo_;
    }
    ~RangeMemoScope() { Plot_Memory.range_memo = previous_; }
    RangeMemoScope(const RangeMemoScope&) = delete;
    RangeMemoScope& operator=(const RangeMemoScope&) = delete;

private:
    RangeMemo memo_;
    RangeMemo* previous_;
};

Box1D Part_Range(const Geometric* part, VALUE_STATUS* status, std::int32_t code) {
    RangeMemo* memo = Plot_Memory.range_memo;
    if (!memo || memo->part != part) return part->valueRange(status, code, 0);
    for (const RangeMemo::Entry& e : memo->entries)
        if (e.code == code) {
            *status = e.status;
            return e.range;
        }
    VALUE_STATUS s = Value_Missing;
    const Box1D range = part->valueRange(&s, code, 0);
    memo->entries.push_back({code, s, range});
    *status = s;
    return range;
}

const ResultPlotDescriptor* Descriptor_Of(const ViewSelectionListRow* row) {
    return row ? static_cast<const ResultPlotDescriptor*>(row->data) : nullptr;
}

int Plot_Vertex_Number(const Point* vertex) {
    if (!vertex) return 0;
    VALUE_STATUS s = Value_Missing;
    const float v = vertex->value(&s, 2, 0);
    return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0;
}

bool Collect_Plot_Segment(Geometric* object, void* data) {
    if (!object->isKindOf(LineSegment::Class_Desc())) return true;
    auto& segments = *static_cast<std::vector<XYPlotLineSegment>*>(data);
    const auto* edge = static_cast<const LineSegment*>(object);
    XYPlotLineSegment s;
    s.index = static_cast<int>(segments.size());
    s.edge = edge;
    s.startStation = edge->startParameter().x;
    s.startVertex = edge->start;
    s.startNumber = Plot_Vertex_Number(edge->start);
    s.endStation = edge->endParameter().x;
    s.endVertex = edge->end;
    s.endNumber = Plot_Vertex_Number(edge->end);
    segments.push_back(s);
    return true;
}

const std::vector<XYPlotLineSegment>& Plot_Segments(GeoGroup* group) {
    KeptSegments& k = Plot_Memory.kept_segments;
    const auto unchanged = [](const XYPlotLineSegment& s) {
        return s.edge->start == s.startVertex && s.edge->end == s.endVertex &&
               s.edge->startParameter().x == s.startStation && s.edge->endParameter().x == s.endStation;
    };
    if (k.group == group && k.generation == Group_Structure_Generation() &&
        std::all_of(k.segments.begin(), k.segments.end(), unchanged)) {
        for (XYPlotLineSegment& s : k.segments) {
            s.startNumber = Plot_Vertex_Number(s.startVertex);
            s.endNumber = Plot_Vertex_Number(s.endVertex);
        }
        return k.segments;
    }
    k = KeptSegments();
    group->visit(Collect_Plot_Segment, &k.segments, true, false);
    k.group = group;
    k.generation = Group_Structure_Generation();
    return k.segments;
}

// "count smin smax" and a line per segment: its numbers and stations.
const std::string& Plot_Axis_Text(const GeoGroup* group, const std::vector<XYPlotLineSegment>& segments) {
    KeptSegments& k = Plot_Memory.kept_segments;
    std::vector<int> numbers;
    numbers.reserve(segments.size() * 2);
    for (const XYPlotLineSegment& s : segments) {
        numbers.push_back(s.startNumber);
        numbers.push_back(s.endNumber);
    }
    if (k.group == group && &segments == &k.segments && !k.axis.empty() && numbers == k.numbers) return k.axis;
    float smin = 0, smax = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i == 0) {
            smin = segments[i].startStation;
            smax = segments[i].endStation;
        } else {
            smin = std::min(smin, segments[i].startStation);
            smax = std::max(smax, segments[i].endStation);
        }
    }
    std::array<char, 96> head{};
    const int n = Num_Snprintf(head.data(), head.size(), "%d %.6g %.6g\n", static_cast<int>(segments.size()),
                                static_cast<double>(smin), static_cast<double>(smax));
    std::string text(head.data(), static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(head.size()) - 1)));
    for (const XYPlotLineSegment& s : segments)
        Add_Station(text, s.startNumber, static_cast<double>(s.startStation), s.endNumber,
                    static_cast<double>(s.endStation));
    k.numbers = std::move(numbers);
    k.axis = std::move(text);
    return k.axis;
}

float Span(const CurveRange& r) { return std::fabs(r.hi - r.lo); }

// The range of the given span about a centre, oriented as `like`.
CurveRange Centred(const CurveRange& like, float centre, float span) {
    CurveRange r = like;
    if (like.lo <= like.hi) {
        r.lo = centre - span / 2;
        r.hi = centre + span / 2;
    } else {
        r.lo = centre + span / 2;
        r.hi = centre - span / 2;
    }
    return r;
}

void Fill_Plot_Header(TableFormat* format, Geometric* part) {
    int group = 1, line = 0;
    if (TableFormat::findCell(format, 0, group, line)) {
        std::array<char, 80> label{};
        const char* text = part->getLabel(label);
        if (part->isKindOf(FEViewLineCut::Class_Desc())) {
            Fill_Cut_Description_Cell(format, group, line, static_cast<const FEViewLineCut*>(part));
        } else if (part->number() > 0 && text && *text) {
            VALUE_STATUS s = Value_Missing;
            const double value = part->value(&s, 1, 0);
            const char* name = part->name();
            TableFormat::printHeaderLine(format, group, line, Format_Args(text, name ? name : "", value));
        } else {
            TableFormat::clearHeaderLine(format, group, line);
        }
    }
    group = 2;
    line = 0;
    if (TableFormat::findCell(format, 1, group, line)) TableFormat::clearHeaderLine(format, group, line);
}

// The values a curve's legend shows: minimum, maximum, mean and integral.
struct LegendValues {
    double lo = 0, hi = 0;
    std::optional<double> mean, integral;
};

// Fills the legend cells (min, max, mean, integral) of a curve's format that
// the flags ask for and empties the others: formats are shared by the plots
// of every load case, and a cell left as it was would show the values of
// the curve printed before.
void Fill_Legend_Cells(TableFormat* format, std::int32_t flags, const LegendValues& values) {
    const std::array<std::pair<std::int32_t, std::optional<double>>, 4> cells{{{CURVE_SHOW_MIN, values.lo},
                                                                               {CURVE_SHOW_MAX, values.hi},
                                                                               {CURVE_SHOW_MEAN, values.mean},
                                                                               {CURVE_SHOW_INTEGRAL, values.integral}}};
    for (int c = 0; c < 4; ++c) {
        int group = 2, line = c;
        if (!TableFormat::findCell(format, c, group, line)) continue;
        TableFormat::clearHeaderLine(format, group, line);
        const auto& [flag, value] = cells[static_cast<std::size_t>(c)];
        if ((flags & flag) && value) TableFormat::printHeaderLine(format, group, line, Format_Args(*value));
    }
}

// The minimum and maximum of an envelope: the lowest value of its curves
// and the highest, over the curves with values.
LegendValues Envelope_Legend(const XYPlotCurve* curve) {
    LegendValues v;
    bool none = true;
    for (int k = 0; k < curve->subCurveCount && curve->subCurves && Plotted_Part; ++k) {
        const XYPlotCurve* sub = curve->subCurves[k];
        if (!sub) continue;
        VALUE_STATUS status = Value_Missing;
        const Box1D range = Plotted_Part->valueRange(&status, sub->code, 0);
        if (status != Value_Present || range.empty) continue;
        v.lo = none ? range.lo : std::min<double>(v.lo, range.lo);
        v.hi = none ? range.hi : std::max<double>(v.hi, range.hi);
        none = false;
    }
    return v;
}

}  // namespace

std::int32_t Curve_Style_Code(std::int32_t flags) {
    std::int32_t code = 0x38;
    if (flags & CURVE_STYLE_1) code |= 0x1;
    if (flags & CURVE_STYLE_2) code |= 0x2;
    if (flags & CURVE_STYLE_4) code |= 0x4;
    if (flags & CURVE_STYLE_2000) code |= 0x2000;
    if (flags & CURVE_STYLE_4000) code |= 0x4000;
    return code;
}

bool Curve_Has_Values(Geometric* part, const XYPlotCurve* curve) {
    if (!part || !curve) return false;
    if (curve->flags & CURVE_COMPOUND) {
        for (int i = 0; i < curve->subCurveCount && curve->subCurves; ++i)
            if (curve->subCurves[i] && Curve_Has_Values(part, curve->subCurves[i])) return true;
        return false;
    }
    VALUE_STATUS status = Value_Missing;
    Part_Range(part, &status, curve->code);
    return status == Value_Present;
}

bool Curve_Has_Values_Guarded(Geometric* part, const XYPlotCurve* curve) {
    return part && curve && Curve_Has_Values(part, curve);
}

int Count_Curves_With_Values(Geometric* part, const ResultPlotDescriptor* descriptor) {
    if (!part || !descriptor || !descriptor->curves) return 0;
    int n = 0;
    for (int i = 0; i < descriptor->curveCount; ++i)
        if (Curve_Has_Values(part, descriptor->curves[i])) ++n;
    return n;
}

int Count_Plot_Curves_With_Values(Geometric* part, const ViewSelectionListRow* plotRow) {
    return Count_Curves_With_Values(part, Descriptor_Of(plotRow));
}

CurveRange Curve_Range(const XYPlotCurve* curve) {
    CurveRange r;
    if (!curve || !Plotted_Part) return r;
    VALUE_STATUS status = Value_Missing;
    const Box1D range = Part_Range(Plotted_Part, &status, curve->code);
    r.status = status;
    r.lo = range.empty ? 0.0f : range.lo;
    r.hi = range.empty ? 0.0f : range.hi;
    if (curve->flags & CURVE_LOWER_BOUND) r.lo = std::min(r.lo, curve->lower);
    if (curve->flags & CURVE_UPPER_BOUND) r.hi = std::max(r.hi, curve->upper);
    const float m = std::max(std::fabs(r.lo), std::fabs(r.hi));
    if (curve->flags & CURVE_MAGNITUDE) {
        r.lo = 0;
        r.hi = m;
    } else if (curve->flags & CURVE_NEGATED) {
        r.lo = -m;
        r.hi = -0.0f;
    }
    return r;
}

int GArray_XYPlotLineSegment_Index_Error() {
    return errReport(TOOLERR_GENCLASS, 3, "GArray(XYPlotLineSegment)", "Unzulaessiger Index");
}

void Sort_XY_Plot_Segments(std::vector<XYPlotLineSegment>& segments, std::size_t n, XYPlotSegmentCompare compare,
                           void* user) {
    if (!compare) return;
    const auto end = segments.begin() + static_cast<std::ptrdiff_t>(std::min(n, segments.size()));
    std::stable_sort(segments.begin(), end, [&](const XYPlotLineSegment& a, const XYPlotLineSegment& b) {
        return compare(a, b, user) < 0;
    });
}

bool Write_Curve_Block(TableOutput out, const XYPlotCurve* curve, const std::vector<XYPlotLineSegment>& segments) {
    if (!curve) return true;
    TableFormat* format = curve->formatName ? TableFormat::find(curve->formatName) : nullptr;
    bool ok = true;
    if (!format) {
        ok = out.write("0 0 0\n");
    } else {
        VALUE_STATUS status = Value_Missing;
        const Box1D range = Plotted_Part ? Part_Range(Plotted_Part, &status, curve->code) : Box1D{};
        // The integral walks the whole part: asked only when the legend shows
        // it or the mean.
        const bool shown = (curve->flags & (CURVE_SHOW_MEAN | CURVE_SHOW_INTEGRAL)) != 0;
        const ValueIntegral aggregate =
            Plotted_Part && shown ? Plotted_Part->valueIntegral(curve->code, 0) : ValueIntegral{};
        const double mean = aggregate.measure != 0 ? static_cast<double>(aggregate.integral) / aggregate.measure : 0.0;
        Fill_Legend_Cells(format, curve->flags, {range.lo, range.hi, mean, aggregate.integral});
        ok = TableFormat::writeHeaderGroups(format, out);
    }
    ok = Put(out, "0x%x\n", static_cast<unsigned>(curve->flags)) && ok;
    const bool negated = (curve->flags & CURVE_NEGATED) != 0;
    // The values at the segments' ends, read at once where the view can (a
    // missing end counts 0).
    const std::size_t n = segments.size();
    static std::vector<const Point*> ends;  // room kept from curve to curve
    static std::vector<float> values;
    static std::vector<VALUE_STATUS> statuses;
    ends.resize(2 * n);
    values.resize(2 * n);
    statuses.resize(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        ends[2 * i] = segments[i].startVertex;
        ends[2 * i + 1] = segments[i].endVertex;
    }
    if (!Beam_Vertex_Values(ends, curve->code, values.data(), statuses.data()))
        for (std::size_t i = 0; i < 2 * n; ++i) {
            VALUE_STATUS status = Value_Missing;
            values[i] = ends[i] ? ends[i]->value(&status, curve->code, 0) : 0.0f;
        }
    std::string pairs;
    pairs.reserve(n * 24);
    PairWriter writer(pairs);
    for (std::size_t i = 0; i < n; ++i) {
        double a = values[2 * i];
        double b = values[2 * i + 1];
        if (negated) {
            a = -a;
            b = -b;
        }
        writer.add(a, b);
    }
    return out.write(pairs) && ok;
}

bool Write_XY_Plot_Descriptor(TableOutput out, Geometric* part, const ResultPlotDescriptor* descriptor,
                              const XYPlotParameters& parameters) {
    Plotted_Part = part;
    if (!out || !part) return false;
    const RangeMemoScope memo(part);
    GeoGroup* group = part->asGeoGroup();
    if (!group || Count_Curves_With_Values(part, descriptor) == 0) return true;

    bool ok = true;
    TableFormat* format = descriptor->formatName ? TableFormat::find(descriptor->formatName) : nullptr;
    if (format) {
        Fill_Plot_Header(format, part);
        ok = out.write("#SHOWXYPLOT\n") && TableFormat::writeHeaderGroups(format, out);
    } else {
        ok = out.write("#SHOWXYPLOT\n0 0 0\n");
    }
    ok = Put(out, "%d %.2f %.2f %.2f\n", parameters.mode, static_cast<double>(parameters.a),
             static_cast<double>(parameters.b), static_cast<double>(parameters.c)) && ok;

    const std::vector<XYPlotLineSegment>& segments = Plot_Segments(group);
    ok = out.write(Plot_Axis_Text(group, segments)) && ok;

    const int count = descriptor->curves ? descriptor->curveCount : 0;
    if (count <= 0) return Put(out, "0 0\n") && ok;

    // Ranges of the curves; a curve without values is left out.
    std::vector<CurveRange> ranges(static_cast<std::size_t>(count));
    std::vector<bool> empty(static_cast<std::size_t>(count), true);
    std::vector<int> leader(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const XYPlotCurve* curve = descriptor->curves[i];
        if (!curve) continue;
        CurveRange r;
        bool none = true;
        if (curve->flags & CURVE_COMPOUND) {
            for (int k = 0; k < curve->subCurveCount && curve->subCurves; ++k) {
                const XYPlotCurve* sub = curve->subCurves[k];
                if (!sub) continue;
                const CurveRange sr = Curve_Range(sub);
                if (sr.status != Value_Present) continue;
                if (none) {
                    r = sr;
                } else {
                    r.lo = std::min(r.lo, sr.lo);
                    r.hi = std::max(r.hi, sr.hi);
                }
                none = false;
            }
        } else {
            r = Curve_Range(curve);
            none = r.status != Value_Present;
        }
        if (curve->flags & CURVE_LOWER_BOUND) r.lo = std::min(r.lo, curve->lower);
        if (curve->flags & CURVE_UPPER_BOUND) r.hi = std::max(r.hi, curve->upper);
        bool raisedMinimum = false;
        if (curve->flags & CURVE_WITH_ZERO) {
            if (r.lo > 0) {
                r.lo = 0;
                raisedMinimum = true;
            } else if (r.hi < 0) {
                r.hi = 0;
            }
        }
        const float m = raisedMinimum ? std::fabs(r.hi) : std::max(std::fabs(r.lo), std::fabs(r.hi));
        if (curve->flags & CURVE_SYMMETRIC) {
            r.lo = -m;
            r.hi = m;
        }
        ranges[static_cast<std::size_t>(i)] = r;
        empty[static_cast<std::size_t>(i)] = none;
    }
    for (int i = 0; i < count; ++i) {
        const XYPlotCurve* curve = descriptor->curves[i];
        if (!curve || !(curve->flags & (CURVE_GROUP_UNION | CURVE_GROUP_SPAN))) continue;
        for (int j = 0; j < i; ++j) {
            const XYPlotCurve* other = descriptor->curves[j];
            if (!other || other->scaleGroup != curve->scaleGroup) continue;
            leader[static_cast<std::size_t>(i)] = j;
            CurveRange& lead = ranges[static_cast<std::size_t>(j)];
            const CurveRange& own = ranges[static_cast<std::size_t>(i)];
            if (curve->flags & CURVE_GROUP_UNION) {
                lead.lo = std::min(lead.lo, own.lo);
                lead.hi = std::max(lead.hi, own.hi);
            } else if (Span(own) > Span(lead)) {
                lead = Centred(lead, (lead.lo + lead.hi) / 2, Span(own));
            }
            break;
        }
    }
    const int shown = static_cast<int>(std::count(empty.begin(), empty.end(), false));
    ok = Put(out, "0x%x %d\n", static_cast<unsigned>(descriptor->flags), shown) && ok;
    for (int i = 0; i < count; ++i) {
        const XYPlotCurve* curve = descriptor->curves[i];
        if (!curve || empty[static_cast<std::size_t>(i)]) continue;
        const std::int32_t style = Curve_Style_Code(curve->flags);
        CurveRange r = ranges[static_cast<std::size_t>(i)];
        if (const int j = leader[static_cast<std::size_t>(i)]; j >= 0) {
            const CurveRange& lead = ranges[static_cast<std::size_t>(j)];
            r = (curve->flags & CURVE_GROUP_SPAN) ? Centred(r, (r.lo + r.hi) / 2, Span(lead)) : lead;
        }
        if (curve->flags & CURVE_COMPOUND) {
            TableFormat* cf = curve->formatName ? TableFormat::find(curve->formatName) : nullptr;
            if (cf) Fill_Legend_Cells(cf, curve->flags, Envelope_Legend(curve));
            ok = (cf ? TableFormat::writeHeaderGroups(cf, out) : out.write("0 0 0\n")) && ok;
            int subs = 0;
            for (int k = 0; k < curve->subCurveCount && curve->subCurves; ++k) subs += curve->subCurves[k] != nullptr;
            ok = Put(out, "0x%x %d\n", static_cast<unsigned>(style), subs) && ok;
            ok = Put(out, "%.6g %.6g\n", static_cast<double>(r.lo), static_cast<double>(r.hi)) && ok;
            for (int k = 0; k < curve->subCurveCount && curve->subCurves; ++k)
                if (curve->subCurves[k]) ok = Write_Curve_Block(out, curve->subCurves[k], segments) && ok;
        } else {
            ok = out.write("0 0 0\n") && ok;
            ok = Put(out, "0x%x 1\n", static_cast<unsigned>(style)) && ok;
            ok = Put(out, "%.6g %.6g\n", static_cast<double>(r.lo), static_cast<double>(r.hi)) && ok;
            ok = Write_Curve_Block(out, curve, segments) && ok;
        }
    }
    return ok;
}

bool Write_XY_Plot(TableOutput out, Geometric* part, const ViewSelectionListRow* plotRow,
                   const XYPlotParameters& parameters) {
    return Write_XY_Plot_Descriptor(out, part, Descriptor_Of(plotRow), parameters);
}

bool Write_XY_Plot_Default(TableOutput out, Geometric* part, const ViewSelectionListRow* plotRow) {
    return Write_XY_Plot(out, part, plotRow, XYPlotParameters{});
}
