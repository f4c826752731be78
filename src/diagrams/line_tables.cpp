// Line tables: result values along a line of the result view, one row per
// vertex met along the edges of a part (the beam sections of the beam view, or
// a straight cut), with the vertex's station as the first value column and its
// node number as the row's integer.

#include "diagrams/line_tables.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "diagrams/value_tables.h"
#include "diagrams/view_lists.h"
#include "geometry/curves.h"
#include "geometry/geo_group.h"
#include "geometry/points.h"
#include "objects/errors.h"
#include "views/beam_view.h"
#include "views/view_positions.h"

namespace {

// Writes header, rows and footer of a table of values along a line. Write_Line_Table fills the
// header cells, reads the part's edge ends once, derives a threshold and a tolerance per code from
// their largest magnitudes and then traverses the part. Write_Line_Rows passes a group to
// Tabulate_Group, which collects its points, marks those to keep when options are given and sends
// them to Emit_Row. LineVisit carries the shared state through these steps: the tolerances must be
// final before the traversal starts, and the footer ranges are complete only after it.
constexpr float Station_Equal = 0.001f;

// State of one table. Write_Line_Table fills the fields up to ranges by position, so their order
// must not change. The vectors for last values, tolerances, thresholds and statuses have one entry
// per code, while ranges has n columns, which may be fewer than the codes.
struct LineVisit {
    TableOutput out;
    TableFormat* format;
    std::span<const int> codes;
    int n;
    PointFilterFn lookup;
    const LineTableOptions* options;
    const Box2D* window;
    GeoGroup* part;
    LineGroupCallback pre;
    void* userValue;
    Box1D stationRange;
    RangeArray ranges;
    float lastStation = FLT_MAX;
    std::vector<float> lastValues{};
    bool haveLast = false;
    std::vector<float> tolerances{};
    std::vector<float> thresholds{};
    std::vector<std::int32_t> statusUnion{};
    const Geometric* lastPart = nullptr;
    bool headings = false;
    bool failed = false;
    std::vector<CutPoint> points{};
    // Every edge end of the whole part with its values, read once for the
    // column maxima and the part's own rows; `anyStatus` folds each end's
    // statuses. Taken by the part's rows (then `ends` is empty).
    std::vector<CutPoint> ends{};
    std::vector<std::int32_t> anyStatus{};
    bool endsRead = false;
};

bool Present(std::int32_t s) { return (s & Value_Present) != 0; }

// The vertex at one end of an edge, null when there is none or it lies
// outside the clipping window.
Point* End_Vertex(LineVisit& v, Point* end) {
    if (!end) return nullptr;
    Point* vertex = v.lookup(end);
    if (!vertex) return nullptr;
    if (v.window) {
        const Vec3f p = vertex->position();
        if (!v.window->contains(p.x, p.y)) return nullptr;
    }
    return vertex;
}

// Reads the node number as value code 2 of the vertex. A value that is not finite gives 0, and
// Emit_Row treats a number below 1 as no node.
int Line_Vertex_Number(const Point* vertex) {
    VALUE_STATUS s = Value_Missing;
    const float code2 = vertex->value(&s, 2, 0);
    return std::isfinite(code2) ? static_cast<int>(std::trunc(code2)) : 0;
}

// Neighbouring edges share an end, so the same vertex can turn up twice in a row; this finds the
// repetition. Stations 2.0 and 2.0005 count as equal, and with a largest magnitude of 50 a value
// may differ by 0.005.
bool Equal_To_Last(const LineVisit& v, float station, const float* values) {
    if (!v.haveLast || std::fabs(v.lastStation - station) > Station_Equal) return false;
    for (std::size_t i = 0; i < v.codes.size(); ++i)
        if (std::fabs(values[i] - v.lastValues[i]) > v.tolerances[i]) return false;
    return true;
}

// One present value that reaches its threshold is enough for the row. With thresholds of 0 a
// present zero passes as well, but a row without a present value is still refused.
bool Reaches_Threshold(const LineVisit& v, const float* values, const std::int32_t* status) {
    for (std::size_t i = 0; i < v.codes.size(); ++i)
        if (Present(status[i]) && std::fabs(values[i]) >= v.thresholds[i]) return true;
    return false;
}

// Heading, equality and the row itself; false when a heading or the row
// could not be written.
enum class RowResult { Written, Passed, Failed };
// Tests the threshold before the heading, so that a part whose rows are too small gets no heading.
// Passed means the row was left out on purpose and is no error.
RowResult Emit_Row(LineVisit& v, float station, int number, const float* values, const std::int32_t* status,
                   const Geometric* part) {
    const bool equal = Equal_To_Last(v, station, values);
    if (!Reaches_Threshold(v, values, status)) return RowResult::Passed;
    // A change of part prints its heading and then the row even if it equals the last one;
    // otherwise the new part would lose its first row at a shared vertex.
    if (v.headings && part != v.lastPart) {
        if (!Write_Part_Heading_Row(v.out, v.format, part)) return RowResult::Failed;
        v.lastPart = part;
    } else if (equal) {
        return RowResult::Passed;
    }
    const std::size_t count = v.codes.size();
    // The comparison base moves only with rows that get this far. Values that creep by less than
    // the tolerance are therefore measured against the last row put out, not against the last
    // vertex seen, and a slow drift still produces a row.
    v.lastStation = station;
    std::copy(values, values + count, v.lastValues.begin());
    v.haveLast = true;
    std::array<float, LINE_TABLE_MAX_CODES + 1> row{};
    std::array<std::int32_t, LINE_TABLE_MAX_CODES + 1> rowStatus{};
    // The station takes slot 0 and the values follow from slot 1, hence arrays one longer than the
    // largest number of codes. Write_Line_Table cuts the codes to that limit beforehand.
    row[0] = station;
    rowStatus[0] = ROW_VALUE_PRESENT;
    std::copy(values, values + count, row.begin() + 1);
    std::copy(status, status + count, rowStatus.begin() + 1);
    // A vertex without a node number passes no integer at all, so that 0 is not handed on as a
    // number.
    const bool ok = number >= 1 ? Write_Table_Row(v.out, v.format, 0, &number, 1, row.data(),
                                                  static_cast<int>(count + 1), rowStatus.data())
                                : Write_Table_Row(v.out, v.format, 1, nullptr, 0, row.data(),
                                                  static_cast<int>(count + 1), rowStatus.data());
    Table_Row_Written();
    return ok ? RowResult::Written : RowResult::Failed;
}

// One row for an edge end met singly.
bool Write_Vertex_Row(LineVisit& v, Point* vertex, float station, int number, const Geometric* part) {
    const std::size_t count = v.codes.size();
    std::array<float, LINE_TABLE_MAX_CODES> values{};
    std::array<std::int32_t, LINE_TABLE_MAX_CODES> status{};
    // Stop makes the whole table fail, whereas Skip drops this vertex and lets the traversal go
    // on.
    switch (Read_Object_Values(vertex, v.codes, values.data(), status.data())) {
    case ValueRead::Stop:
        return false;
    case ValueRead::Skip:
        return true;
    case ValueRead::Ok:
        break;
    }
    const RowResult r = Emit_Row(v, station, number, values.data(), status.data(), part);
    // Here the footer ranges grow by written rows alone; in Tabulate_Group they grow by each
    // collected point, whether its row is written or not.
    if (r == RowResult::Written) {
        v.stationRange.extend(station);
        Widen_Column_Ranges(v.ranges, v.n, values.data(), status.data(), static_cast<int>(count));
    }
    return r != RowResult::Failed;
}

// ---- collecting -------------------------------------------------------------------

// The point of an edge end with the values of all codes; any gets its
// statuses folded.
CutPoint Read_Cut_Point(const LineVisit& v, Point* vertex, int number, float station, Geometric* part,
                        std::int32_t& any) {
    CutPoint p;
    p.station = station;
    p.number = number;
    p.part = part;
    any = 0;
    for (std::size_t i = 0; i < v.codes.size(); ++i) {
        VALUE_STATUS s = Value_Missing;
        p.values[i] = vertex->value(&s, v.codes[i], 0);
        p.status[i] = s;
        any |= s;
    }
    return p;
}

// Reads the point's codes; appended when a value is present. False when an
// error value stops the collection.
bool Add_Cut_Point(LineVisit& v, Point* vertex, int number, float station, Geometric* part) {
    std::int32_t any = 0;
    CutPoint p = Read_Cut_Point(v, vertex, number, station, part, any);
    // The point is stored before the error is reported. The false return then ends the collection,
    // and Tabulate_Group writes no rows for that group.
    if (any & Value_Present) v.points.push_back(p);
    return !(any & Value_Error);
}

// An edge of a part as it was found: its ends and their vertices (null
// where none), stations and the edge's parent.
struct PartSegment {
    LineSegment* segment;
    Point* start;
    Point* end;
    Point* startVertex;
    Point* endVertex;
    float startStation, endStation;
    Geometric* parent;

    // The edge still joins the same ends at the same stations.
    bool unchanged() const {
        // The stations are compared exactly on purpose: the kept copy must be given up at the
        // slightest change.
        return segment->start == start && segment->end == end && segment->startParameter().x == startStation &&
               segment->endParameter().x == endStation && segment->parent() == parent;
    }
};

// The edges of the last part tabulated without a window, kept while the
// groups stay as they are and each edge as it was: every table of a results
// print walks the same beam.
struct PartEdges {
    const GeoGroup* part = nullptr;
    PointFilterFn lookup = nullptr;
    std::uint64_t generation = 0;
    std::vector<PartSegment> segments;
};
// Holds one part at a time; a walk without a window over another part, or with another lookup,
// replaces it. The pointers in it are borrowed and may be followed only after the generation has
// been compared.
PartEdges Kept_Part_Edges;

struct EdgesWalk {
    LineVisit* v;
    std::vector<PartSegment>* segments;
};

bool Find_Part_Segments(Geometric* object, void* data) {
    auto& w = *static_cast<EdgesWalk*>(data);
    // Returns true for other objects too, so that the walk goes on past them. Vertices are
    // resolved here, which means that the window has already been applied to the collected ends.
    if (!object->isKindOf(LineSegment::Class_Desc())) return true;
    auto* seg = static_cast<LineSegment*>(object);
    w.segments->push_back({seg, seg->start, seg->end, End_Vertex(*w.v, seg->start), End_Vertex(*w.v, seg->end),
                           seg->startParameter().x, seg->endParameter().x, seg->parent()});
    return true;
}

// The ends as Read_Segment_Ends reads them, each code's values at all of
// them asked of the beam view at once; false, with nothing read, where the
// view cannot answer so.
bool Read_Ends_At_Once(LineVisit& v, const std::vector<PartSegment>& segments) {
    // The three lists run in parallel, one entry per end that has a vertex: start before end, edge
    // by edge. The reading one by one in Read_Segment_Ends keeps the same order, so both ways give
    // the same rows.
    std::vector<const Point*> vertices;
    std::vector<float> stations;
    std::vector<Geometric*> parents;
    vertices.reserve(segments.size() * 2);
    for (const PartSegment& s : segments) {
        if (s.startVertex) {
            vertices.push_back(s.startVertex);
            stations.push_back(s.startStation);
            parents.push_back(s.parent);
        }
        if (s.endVertex) {
            vertices.push_back(s.endVertex);
            stations.push_back(s.endStation);
            parents.push_back(s.parent);
        }
    }
    const std::size_t n = vertices.size(), codes = v.codes.size();
    std::vector<float> values(n * codes);
    std::vector<VALUE_STATUS> status(n * codes);
    // Values are stored code after code: code i at vertex j is at i * n + j, so with 3 vertices
    // code 1 at vertex 2 is at 5. A refusal returns before v.ends is touched, and the caller can
    // start afresh.
    for (std::size_t i = 0; i < codes; ++i)
        if (!Beam_Vertex_Values(vertices, v.codes[i], values.data() + i * n, status.data() + i * n)) return false;
    for (std::size_t j = 0; j < n; ++j) {
        CutPoint p;
        p.station = stations[j];
        p.number = Line_Vertex_Number(vertices[j]);
        p.part = parents[j];
        std::int32_t any = 0;
        for (std::size_t i = 0; i < codes; ++i) {
            p.values[i] = values[i * n + j];
            p.status[i] = status[i * n + j];
            any |= p.status[i];
        }
        v.ends.push_back(p);
        v.anyStatus.push_back(any);
    }
    return true;
}

// Every edge end of the part with its values, in the order the part's rows
// take them.
void Read_Segment_Ends(LineVisit& v) {
    std::vector<PartSegment> found;
    const std::vector<PartSegment>* segments = &found;
    PartEdges& kept = Kept_Part_Edges;
    // The order of these tests matters. unchanged() follows the kept edge pointers, so part,
    // lookup and generation have to match before it is called.
    if (!v.window && kept.part == v.part && kept.lookup == v.lookup &&
        kept.generation == Group_Structure_Generation() &&
        std::all_of(kept.segments.begin(), kept.segments.end(), [](const PartSegment& s) { return s.unchanged(); })) {
        segments = &kept.segments;
    } else {
        EdgesWalk walk{&v, &found};
        v.part->visit(Find_Part_Segments, &walk, true, false);
        // A walk with a window is not kept, because its vertices outside the window are null and
        // would be missing from a later table without one.
        if (!v.window) {
            kept.part = v.part;
            kept.lookup = v.lookup;
            kept.generation = Group_Structure_Generation();
            kept.segments = found;
            segments = &kept.segments;
        }
    }
    v.ends.reserve(segments->size() * 2);
    v.anyStatus.reserve(segments->size() * 2);
    if (Read_Ends_At_Once(v, *segments)) return;
    auto read = [&v](Point* vertex, float station, Geometric* parent) {
        if (!vertex) return;
        std::int32_t any = 0;
        v.ends.push_back(Read_Cut_Point(v, vertex, Line_Vertex_Number(vertex), station, parent, any));
        v.anyStatus.push_back(any);
    };
    for (const PartSegment& s : *segments) {
        read(s.startVertex, s.startStation, s.parent);
        read(s.endVertex, s.endStation, s.parent);
    }
}

// The largest magnitude of each code over the ends read, and the union of
// their statuses, as the ends' values are met one by one: an end's codes
// count up to the first that has neither a value nor an empty one.
void Max_Abs_Of_Segment_Vertices(LineVisit& v) {
    for (const CutPoint& p : v.ends)
        for (std::size_t i = 0; i < v.codes.size(); ++i) {
            const std::int32_t s = p.status[i];
            v.statusUnion[i] |= s;
            if (!(s & (Value_Present | Value_Empty))) break;
            // During this pass the tolerances hold the largest magnitudes; Write_Line_Table turns
            // them into thresholds and real tolerances afterwards.
            if (s & Value_Present) v.tolerances[i] = std::max(v.tolerances[i], std::fabs(p.values[i]));
        }
}

// The part's own points from the ends read: those with a value, up to the
// first end with an error value (false).
bool Take_Part_Points(LineVisit& v) {
    // The ends can be used once, since they are moved or cleared below. If the same group came
    // round again it would be collected by a walk.
    v.endsRead = false;
    const bool all = std::all_of(v.anyStatus.begin(), v.anyStatus.end(), [](std::int32_t any) {
        return (any & Value_Present) && !(any & Value_Error);
    });
    // When each end has a value and no error, the whole list changes hands without copying. An
    // empty list also takes this way and leaves no points.
    if (all) {
        v.points.swap(v.ends);
        v.ends.clear();
        return true;
    }
    v.points.reserve(v.ends.size());
    for (std::size_t k = 0; k < v.ends.size(); ++k) {
        // As in Add_Cut_Point, an end with both a value and an error is still added before the
        // collection stops.
        if (v.anyStatus[k] & Value_Present) v.points.push_back(v.ends[k]);
        if (v.anyStatus[k] & Value_Error) return false;
    }
    v.ends.clear();
    return true;
}

// Collects the points of a group whose ends were not read in advance. The false return on an error
// value ends the walk and makes the table fail.
bool Collect_Segment_Points(Geometric* object, void* data) {
    auto& v = *static_cast<LineVisit*>(data);
    if (!object->isKindOf(LineSegment::Class_Desc())) return true;
    auto* seg = static_cast<LineSegment*>(object);
    for (int end = 0; end < 2; ++end) {
        Point* vertex = End_Vertex(v, end == 0 ? seg->start : seg->end);
        if (!vertex) continue;
        const float station = end == 0 ? seg->startParameter().x : seg->endParameter().x;
        if (!Add_Cut_Point(v, vertex, Line_Vertex_Number(vertex), station, seg->parent())) return false;
    }
    return true;
}

// ---- marking ----------------------------------------------------------------------

bool Any_Present(const CutPoint& p) { return std::any_of(p.status.begin(), p.status.end(), Present); }

// Marks the points between a and b that straight lines between the kept points would not
// reproduce. It looks for the point farthest from the line a to b, marks it, treats the left part
// by recursion and goes on with the right part in the loop. Points a and b themselves are not
// marked here; the caller has done that.
void Mark_Deviating_Points(LineVisit& v, int a, int b, const RangeArray& local) {
    const LineTableOptions& o = *v.options;
    const double d = std::fabs(o.deviationPercent) * 0.01;
    const double e = std::max(std::fabs(static_cast<double>(o.deviationAbsolute)), 0.001);
    const std::size_t count = v.codes.size();
    std::vector<double> u(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Box1D& r = local.at(static_cast<int>(i) % std::max(v.n, 1));
        const double span = r.empty ? 0.0 : static_cast<double>(r.hi) - r.lo;
        // The permitted deviation of a code is the largest of its tolerance, the absolute limit
        // (at least 0.001) and the percentage of the column's span. With 5 percent, a range of -20
        // to 60 and an absolute limit of 1 it is 4.
        u[i] = std::max({static_cast<double>(v.tolerances[i]), e, span * d});
    }
    auto& pts = v.points;
    for (int guard = 0; guard < static_cast<int>(pts.size()) + 1; ++guard) {
        if (b - a < 2) return;
        const double xa = pts[static_cast<std::size_t>(a)].station, xb = pts[static_cast<std::size_t>(b)].station;
        const double g = xa == xb ? 0.5 : 1.0 / (xb - xa);
        double best = 0;
        int c = -1;
        for (int p = a + 1; p < b; ++p) {
            const CutPoint& cp = pts[static_cast<std::size_t>(p)];
            for (std::size_t i = 0; i < count; ++i) {
                if (!Present(cp.status[i]) || u[i] <= 0) continue;
                // Distance of the value from the line through a and b. With 0 at station 0 and 8
                // at station 4 the line has 2 at station 1, so a value of 5 there deviates by 3.
                const double w = std::fabs(cp.values[i] - g * pts[static_cast<std::size_t>(b)].values[i] * (cp.station - xa) -
                                           g * pts[static_cast<std::size_t>(a)].values[i] * (xb - cp.station));
                // Dividing by the permitted deviation makes codes of different units comparable.
                // The first point wins a tie.
                if (w / u[i] > best) {
                    best = w / u[i];
                    c = p;
                }
            }
        }
        // No point between a and b exceeds its permitted deviation, so the straight line is good
        // enough and the rest stays unmarked.
        if (best <= 1 || c < 0) return;
        pts[static_cast<std::size_t>(c)].flags |= CUT_POINT_INTERMEDIATE;
        if (a + 1 < c) Mark_Deviating_Points(v, a, c, local);
        if (c >= b - 1) return;
        a = c;
    }
}

// Tells whether a value lies within t of either end of the range. By magnitude the signs are
// ignored: in a range of -50 to 20 a value of 50 then matches the lower end.
bool Is_Extreme(double v, const Box1D& r, double t, bool magnitude) {
    if (r.empty) return false;
    if (magnitude)
        return std::fabs(std::fabs(v) - std::fabs(r.lo)) <= t || std::fabs(std::fabs(v) - std::fabs(r.hi)) <= t;
    return std::fabs(v - r.lo) <= t || std::fabs(v - r.hi) <= t;
}

// Decides which points s to k, both included, get a row. The steps build on each other: the
// extremes are flagged first, the intermediate points are then sought between flagged points, and
// the marking at the end looks at rows flagged as extremes. Node flags must already be set by
// Marking_Pass.
void Process_Stretch(LineVisit& v, int s, int k, const RangeArray& local) {
    const LineTableOptions& o = *v.options;
    const std::uint32_t f = o.lineBits;
    const long g = o.formatFlags;
    const bool magnitude = (g & LINE_EXTREMES_BY_MAGNITUDE) != 0;
    const std::size_t count = v.codes.size();
    const int n = std::max(v.n, 1);
    auto& pts = v.points;
    auto at = [&](int i) -> CutPoint& { return pts[static_cast<std::size_t>(i)]; };

    if (f & LINE_KEEP_EXTREMES) {
        // The points of the stretch kept so far, in their order: an extreme
        // is looked for among them only, not among all rows of the stretch
        // for every extreme value.
        std::vector<int> kept;
        for (int j = s; j <= k; ++j)
            if (at(j).flags != 0) kept.push_back(j);
        for (int r = s; r <= k; ++r) {
            for (std::size_t i = 0; i < count; ++i) {
                const double val = at(r).values[i];
                const double t = v.tolerances[i];
                // A value within its tolerance of zero is not treated as an extreme, which keeps
                // columns that are practically zero from claiming rows.
                if (!Present(at(r).status[i]) || std::fabs(val) <= t) continue;
                if (!Is_Extreme(val, local.at(static_cast<int>(i) % n), t, magnitude)) continue;
                int q = -1;
                // A point that is already kept and shows the same value takes over the extreme
                // flag. On a plateau of 10, 10, 10 this leaves one row instead of three, and a
                // node is preferred to an extra point.
                for (const int j : kept) {
                    const double other = at(j).values[i];
                    const double diff = magnitude ? std::fabs(std::fabs(other) - std::fabs(val)) : std::fabs(other - val);
                    if (diff <= t) {
                        q = j;
                        break;
                    }
                }
                if (q >= 0) {
                    at(q).flags |= CUT_POINT_EXTREME;
                    continue;
                }
                // Inserted in sorted place, because the search above takes the first match along
                // the line. A point that already had a flag is in the list from the start.
                if (at(r).flags == 0) kept.insert(std::upper_bound(kept.begin(), kept.end(), r), r);
                at(r).flags |= CUT_POINT_EXTREME;
                // The flag applies to the whole row, so the remaining codes of this point need no
                // further look.
                break;
            }
        }
    }
    if (f & LINE_ADD_INTERMEDIATE) {
        // Bits 8 to 11 of the line bits choose the method: 1 keeps points that deviate from a
        // straight line, 2 adds none, and other values keep each point that has a value. Line bits
        // with 0x100 set and the other three bits clear give 1.
        const std::uint32_t m = (f >> 8) & 0xF;
        int h = s;
        for (int j = s; j <= k; ++j) {
            // The stretch is split at points that already have a flag; its last point closes the
            // final piece even without one.
            const bool step = (j > h && at(j).flags != 0) || (j == k && k >= h);
            if (!step) continue;
            if (m == 1) {
                // The straight line needs ends with data, so a is the first point of the piece
                // that is flagged or has a value, and b the last such point after it. Both are
                // flagged, because the points left out are judged against them.
                int a = -1;
                for (int p = h; p <= j; ++p)
                    if (at(p).flags != 0 || Any_Present(at(p))) {
                        if (at(p).flags == 0) at(p).flags |= CUT_POINT_INTERMEDIATE;
                        a = p;
                        break;
                    }
                int b = -1;
                if (a >= 0)
                    for (int p = j; p > a; --p)
                        if (at(p).flags != 0 || Any_Present(at(p))) {
                            if (at(p).flags == 0) at(p).flags |= CUT_POINT_INTERMEDIATE;
                            b = p;
                            break;
                        }
                if (a >= 0 && b >= 0) Mark_Deviating_Points(v, a, b, local);
            } else if (m != 2) {
                for (int p = h; p <= j; ++p)
                    if (Any_Present(at(p))) at(p).flags |= CUT_POINT_INTERMEDIATE;
            }
            // The closing point also opens the next piece, so that neighbouring pieces join
            // without a gap.
            h = j;
        }
    }
    if (g & LINE_MARK_EXTREMES) {
        for (int r = s; r <= k; ++r) {
            // Only rows flagged by the first step are considered; without LINE_KEEP_EXTREMES
            // nothing is marked here.
            if (!(at(r).flags & CUT_POINT_EXTREME)) continue;
            for (std::size_t i = 0; i < count; ++i) {
                if (!Present(at(r).status[i])) continue;
                const double val = at(r).values[i];
                const double t = v.tolerances[i];
                const Box1D& range = local.at(static_cast<int>(i) % n);
                if (range.empty) continue;
                // A minimum is marked only if it is negative and a maximum only if it is positive,
                // both beyond the tolerance. In a range of 5 to 80 the 80 is marked and the 5 is
                // not; in -30 to 80 both ends are. A column with practically constant values gets
                // no marks.
                if (t < std::fabs(val) && t < std::fabs(static_cast<double>(range.hi) - range.lo) &&
                    ((val <= -t && std::fabs(val - range.lo) <= t) || (val >= t && std::fabs(val - range.hi) <= t)))
                    at(r).status[i] |= ROW_VALUE_MARKED;
            }
        }
    }
}

// Cuts the points into stretches from node to node and lets Process_Stretch handle each with
// ranges of its own, so that extremes are found per stretch and not for the whole line. A point
// counts as a node when its number is above 0.
void Marking_Pass(LineVisit& v) {
    const std::uint32_t f = v.options->lineBits;
    const int count = static_cast<int>(v.points.size());
    RangeArray local(v.n);
    int s = 0;
    for (int k = 0; k < count; ++k) {
        CutPoint& p = v.points[static_cast<std::size_t>(k)];
        Widen_Column_Ranges(local, v.n, p.values.data(), p.status.data(), static_cast<int>(v.codes.size()));
        const bool node = p.number > 0;
        bool processed = false;
        if (node) {
            if (f & LINE_KEEP_NODES) p.flags |= CUT_POINT_NODE;
            // A node at the very start of a stretch opens it instead of closing it. For the points
            // N1, p, p, N2, N2, q, N3 the stretches are 0 to 3 and 4 to 6: the repeated N2 begins
            // the second one.
            if (s < k) {
                Process_Stretch(v, s, k, local);
                processed = true;
            }
        }
        // Handles the remainder at the end of the line: points after the last node, or a single
        // node left over.
        if (!processed && (!node || s >= k) && k == count - 1) {
            Process_Stretch(v, s, k, local);
            processed = true;
        }
        if (processed) {
            s = k + 1;
            local = RangeArray(v.n);
        }
    }
}

// ---- visiting ---------------------------------------------------------------------

std::int32_t Tabulate_Group(LineVisit& v, GeoGroup* group) {
    if (v.pre) {
        // The callback can take a group out of the table or have it descended into: an answer with
        // one of these bits is returned at once, and any other lets the group be tabulated.
        const int answer = v.pre(group, v.userValue);
        if (answer & (GeoGroup::Stop | GeoGroup::Descend | GeoGroup::Skip_Rest)) return answer;
    }
    v.points.clear();
    // Only the part itself can use the ends read in advance; groups below it are walked here.
    const bool collected = v.endsRead && group == v.part ? Take_Part_Points(v)
                                                         : group->visit(Collect_Segment_Points, &v, true, false);
    if (!collected) {
        v.failed = true;
        return GeoGroup::Stop;
    }
    if (v.points.empty()) return 0;
    const int count = static_cast<int>(v.codes.size());
    // The ranges are widened before marking and thresholds, so the footer also covers points whose
    // rows are left out.
    for (const CutPoint& p : v.points) {
        v.stationRange.extend(p.station);
        Widen_Column_Ranges(v.ranges, v.n, p.values.data(), p.status.data(), count);
    }
    if (v.options) Marking_Pass(v);
    for (const CutPoint& p : v.points) {
        // With options only flagged points go on, and a point may still be dropped by Emit_Row.
        // Without options the flags are not looked at.
        if (v.options && p.flags == 0) continue;
        if (Emit_Row(v, p.station, p.number, p.values.data(), p.status.data(), p.part) == RowResult::Failed) {
            v.failed = true;
            return GeoGroup::Stop;
        }
    }
    return 0;
}

std::int32_t Write_Line_Rows(Geometric* object, void* data) {
    auto& v = *static_cast<LineVisit*>(data);
    // A group is tabulated as a whole, including the marking. An edge met on its own goes straight
    // to rows for its two ends, where the options do not thin out points but threshold and
    // equality still apply.
    if (GeoGroup* group = object->asGeoGroup()) return Tabulate_Group(v, group);
    if (!object->isKindOf(LineSegment::Class_Desc())) return GeoGroup::Descend;  // ignored
    auto* seg = static_cast<LineSegment*>(object);
    for (int end = 0; end < 2; ++end) {
        Point* vertex = End_Vertex(v, end == 0 ? seg->start : seg->end);
        if (!vertex) continue;
        const float station = end == 0 ? seg->startParameter().x : seg->endParameter().x;
        if (!Write_Vertex_Row(v, vertex, station, Line_Vertex_Number(vertex), seg->parent())) {
            v.failed = true;
            return GeoGroup::Stop;
        }
    }
    return 0;
}

}  // namespace

bool Write_Line_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                      PointFilterFn vertexLookup, const LineTableOptions* options, LineGroupCallback preCallback,
                      void* userValue) {
    // Refused before anything is written. An empty list of codes is not refused, and neither is n
    // = 0.
    if (!out || !format || !part || !vertexLookup || n < 0) return false;
    bool complete = true;
    // Too many codes do not prevent the table: it is written with the first ones that fit, and the
    // result is false at the end. The fixed arrays in Emit_Row and Write_Vertex_Row depend on this
    // cut.
    if (codes.size() > static_cast<std::size_t>(LINE_TABLE_MAX_CODES)) {
        Report_Refused("Write_Line_Table(...)", "mehr als 30 Werte je Zeile");
        codes = codes.first(LINE_TABLE_MAX_CODES);
        n = std::min(n, LINE_TABLE_MAX_CODES);
        complete = false;
    }
    const std::size_t count = codes.size();
    LineVisit v{out,  format,         codes,    n, vertexLookup, options, options ? options->window : nullptr,
                part, preCallback, userValue, Box1D{}, RangeArray(n)};
    v.lastValues.assign(count, 0.0f);
    v.tolerances.assign(count, 0.0f);
    v.thresholds.assign(count, 0.0f);
    v.statusUnion.assign(count, 0);

    int group = 1, line = 0;
    if (part->isKindOf(FEViewLineCut::Class_Desc()) && TableFormat::findCell(format, 0, group, line))
        Fill_Cut_Description_Cell(format, group, line, static_cast<const FEViewLineCut*>(part));
    else
        Fill_Part_Name_Cell(format, part);
    Fill_Path_Cell(format);
    const float percent = options ? options->limitPercent : 0.0f;
    const float absolute = options ? options->limitAbsolute : 0.0f;
    Fill_Tolerance_Cell(format, percent, absolute);
    // The option takes the station out of the column count of the header and out of the footer;
    // the rows from Emit_Row still carry it as their first value.
    const bool stationColumn = !(options && (options->formatFlags & LINE_FOOTER_NO_STATION));
    bool ok = Write_Table_Header(out, format, (stationColumn ? 1 : 0) + n);

    // Headings inside the table are for a part without a number of its own, whose rows may come
    // from several numbered parts.
    v.headings = part->number() <= 0;
    // The ends are read once: for the maxima here and for the rows of the
    // part as a whole below.
    Read_Segment_Ends(v);
    v.endsRead = true;
    Max_Abs_Of_Segment_Vertices(v);
    for (std::size_t i = 0; i < count; ++i) {
        // With a largest magnitude of 250 and a limit of 2 percent the threshold is 5 and the
        // tolerance 0.025; an absolute limit of 8 would raise the threshold to 8. The maximum has
        // to be saved first, since the tolerance overwrites it.
        const float maximum = v.tolerances[i];
        v.thresholds[i] = static_cast<float>(maximum * percent * 0.01);
        v.tolerances[i] = static_cast<float>(maximum * 0.0001);
        if (absolute > 0) v.thresholds[i] = std::max(v.thresholds[i], absolute);
    }
    if (ok) part->traverse(Write_Line_Rows, &v);

    std::vector<float> minima, maxima;
    if (stationColumn) {
        minima.push_back(v.stationRange.empty ? 0.0f : v.stationRange.lo);
        maxima.push_back(v.stationRange.empty ? 0.0f : v.stationRange.hi);
    }
    for (int i = 0; i < n; ++i) {
        const Box1D& r = v.ranges.at(i);
        // A column without values shows 0 for both limits, so the footer has the same number of
        // columns as the header.
        minima.push_back(r.empty ? 0.0f : r.lo);
        maxima.push_back(r.empty ? 0.0f : r.hi);
    }
    Format_Footer_Lines(format, static_cast<int>(minima.size()), minima.data(), maxima.data());
    // The footer call stands before the test of ok, so it is attempted even after a failed header;
    // the earlier failure still decides the result.
    ok = TableFormat::writeFooter(format, out) && ok;
    return ok && !v.failed && complete;
}

bool Write_Line_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                           PointFilterFn vertexLookup, const LineTableOptions* options, LineGroupCallback preCallback,
                           void* userValue) {
    return Write_Line_Table(out, format, codes, static_cast<int>(codes.size()), part, vertexLookup, options,
                            preCallback, userValue);
}

bool Write_Line_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                             PointFilterFn vertexLookup, const LineTableOptions* options,
                             LineGroupCallback preCallback, void* userValue) {
    // Two codes share a column: with 6 codes n is 3, and codes 1 and 4 both belong to column 1. An
    // odd count is rounded down.
    return Write_Line_Table(out, format, codes, static_cast<int>(codes.size()) / 2, part, vertexLookup, options,
                            preCallback, userValue);
}

// ---- headings and cut descriptions ------------------------------------------------------

bool Write_Part_Heading_Row(TableOutput out, const TableFormat* format, const Geometric* part) {
    // Having nothing to print counts as success, here and in the returns below; false is left for
    // a failed write, which makes Emit_Row give up.
    if (!part || part->number() <= 0) return true;
    std::array<char, 80> label{};
    const char* text = part->getLabel(label);
    if (!text || !*text) return true;
    std::string prefix;
    if (const Geometric* parent = part->parent(); parent && parent->number() > 0) {
        std::array<char, 78> parentLabel{};
        const char* p = parent->getLabel(parentLabel);
        if (p && *p) prefix = std::string(p) + ": ";
    }
    if (format && (format->options & FORMAT_NO_PART_HEADINGS)) return true;
    const char* name = part->name();
    const std::string instance = name ? name : "";
    // The literals are split after the hexadecimal escape because a following b is itself a
    // hexadecimal digit and would be read as part of it.
    const std::string line = " \xCE{\xCER0xf00} \xCE" "b" + prefix + text + (instance.empty() ? "" : ": ") +
                             "\xCE" "r" + instance + "\n";
    return out.write(line);
}

namespace {
// An empty text stands for a missing row as well as for a failed format, so callers can simply go
// on to their next choice.
std::string Formatted_Row(const TableFormat* format, int index, const std::vector<FormatArg>& args) {
    if (!format || index < 0 || index >= static_cast<int>(format->rows.size())) return {};
    std::string text;
    if (!format->rows[static_cast<std::size_t>(index)].templ.format(args, text, 299)) return {};
    return text;
}
}  // namespace

// Tries the descriptions from the most to the least specific. A cut with a reference object uses
// rows 2 or 3 of the format XY_CUT_DESC, depending on whether it has a number itself; a labelled
// cut otherwise uses the header line's own template; what remains gets row 0 with coordinates and
// length. If that fails too, the line is cleared so that no unfilled cell stays in the header.
void Fill_Cut_Description_Cell(TableFormat* format, int group, int line, const FEViewLineCut* cut) {
    if (!format || !cut) return;
    if (format->options & FORMAT_NO_PART_CELL) {
        TableFormat::clearHeaderLine(format, group, line);
        return;
    }
    const Vec3f a = cut->start, b = cut->end;
    // The length includes z, although only x and y of the ends are printed: a cut from (0, 0, 0)
    // to (3, 0, 4) is shown with length 5.
    const double length = std::sqrt(static_cast<double>(b.x - a.x) * (b.x - a.x) +
                                    static_cast<double>(b.y - a.y) * (b.y - a.y) +
                                    static_cast<double>(b.z - a.z) * (b.z - a.z));
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    const Geometric* reference = cut->linkedObject;
    const TableFormat* description = TableFormat::find("XY_CUT_DESC");
    std::array<char, 300> cutLabel{};
    const char* label = cut->getLabel(cutLabel);
    const bool labelled = cut->number() > 0 && label && *label;
    const char* cutName = cut->name();
    // Prints into the header line's own template, whereas setText replaces the line with a
    // finished text and reports false for an empty one, leaving the line as it was.
    auto ownLine = [&]() {
        return TableFormat::printHeaderLine(format, group, line,
                                            Format_Args(label, cutName ? cutName : "", x1, y1, x2, y2, length));
    };
    auto setText = [&](const std::string& text) {
        if (text.empty()) return false;
        TableFormat::setHeaderLine(format, group, line, text.c_str());
        return true;
    };
    if (!reference || !description) {
        if (labelled) {
            ownLine();
            return;
        }
        if (!description) {
            TableFormat::clearHeaderLine(format, group, line);
            return;
        }
    } else {
        std::array<char, 100> refBuffer{};
        const char* refLabel = reference->getLabel(refBuffer);
        const char* refName = reference->name();
        if (!refLabel || !*refLabel) {
            if (labelled) {
                ownLine();
                return;
            }
        } else if (cut->number() <= 0) {
            if (setText(Formatted_Row(description, 2, Format_Args(refLabel, refName ? refName : "", x1, y1, x2, y2,
                                                                    length))))
                return;
        } else {
            std::array<char, 100> shortLabel{};
            const char* l = cut->getLabel(shortLabel);
            if (setText(Formatted_Row(description, 3,
                                      Format_Args(l ? l : "", cutName ? cutName : "", refLabel,
                                                  refName ? refName : "", x1, y1, x2, y2, length))))
                return;
            // A numbered cut falls back to its own line, not to the bare coordinates, so its label
            // is not lost.
            ownLine();
            return;
        }
    }
    if (!setText(Formatted_Row(description, 0, Format_Args(x1, y1, x2, y2, length))))
        TableFormat::clearHeaderLine(format, group, line);
}
