// Outline polygons of profiles: the real outline of a wall model (faces,
// fillets and arcs from the thin-walled section model) joined around the nodes
// into closed rings, sorted into polygons with holes, relative to the section's
// centroid; or rings given by a caller, or a circle.

#include "sections/profile_outlines.h"

#include "sections/thinwall_analysis.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_line_values.h"
#include "sections/thinwall_topology.h"
#include "sections/thinwall_unit_stresses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

// Builds closed outline rings and groups them into polygons with holes, all in this one global
// set, so each new build replaces the last. For a wall model, Profile_Outline_Build clears the
// set, Profile_Outline_Faces samples two polylines per line and Profile_Outline_Chain walks them
// round the nodes into rings. Caller rings go through Begin, then Next_Ring, Add_Point and
// Close_Ring for each ring, then Finish. Both ways end in Build_Polygons, which relies on the sign
// of the ring areas; the circle fills the set directly. Profile_Model_Outline samples the same
// thin-walled model but writes to the wall model and leaves the set alone.
ProfileOutlineSetState Profile_Outline_Set;

namespace {

constexpr double kJoin = 0.001;   // points this close continue a ring

ProfileOutlineSetState& S() { return Profile_Outline_Set; }

bool Counts(const DwqbOutlineSegment& seg) { return (seg.flags & SEG_DEFINED) && !(seg.flags & SEG_UNSET); }
// An arc with n of 1 or less is sampled like a straight segment, by its start point alone.
bool Subdivided(const DwqbOutlineSegment& seg) { return (seg.flags & SEG_ARC) && seg.n > 1; }

// Defines the thin-walled model from the wall model and computes the
// outline segments of its walls; false when there is none. With a summary
// the analysis runs on the real wall outlines and its section summary is
// kept there; it stays empty when the analysis gave none.
bool Define_Model(const ProfileModel* model, std::optional<DwqbSectionSummary>* summary = nullptr) {
    // Everything below replaces the definition held in the shared thin-walled model, so whatever
    // reads Dwqb_Model() afterwards sees this profile.
    if (!model || model->lines.empty()) return false;
    Dwqb_Reset_Model();
    Dwqb_Init_Definition();
    if (summary) Dwqb_Model().description.options |= DWQB_OPT_OUTLINE;
    for (int i = 0; i < model->node_count(); ++i) {
        const ProfileModelNode& n = model->nodes[static_cast<std::size_t>(i)];
        // Unused nodes are left out but the others keep their index as id, so the start and end of
        // the lines still match without renumbering.
        if (n.use_count != 0) Dwqb_Add_Node(i, n.x, n.y);
    }
    constexpr double kRad = 0.017453292519943295;
    for (int i = 0; i < model->line_count(); ++i) {
        const ProfileModelLine& L = model->lines[static_cast<std::size_t>(i)];
        DwqbLineInput in;
        in.t1 = L.t1;
        in.t2 = L.t2;
        in.rise = L.rise;
        // The wall model holds its angles in degrees; the line input gets radians.
        in.angle_start = L.angle_start * kRad;
        in.angle_end = L.angle_end * kRad;
        in.r_start_left = L.r_start_left;
        in.r_start_right = L.r_start_right;
        in.r_end_left = L.r_end_left;
        in.r_end_right = L.r_end_right;
        Dwqb_Add_Line(i, 0, L.start, L.end, &in);
    }
    // The analysis of the model also marks the steel section computation's
    // cached result stale; the outlines are taken whatever it answers.
    const int rc = Dwqb_Calc_Section_And_Invalidate();
    // An analysis that stopped early leaves the previous section's summary
    // in place: only a successful one counts.
    if (summary && rc == 0) {
        DwqbSectionSummary record;
        if (Dwqb_Section_Summary(&record)) *summary = record;
    }
    // Only an unknown node makes the function fail. After another analysis error the outlines are
    // still computed and the caller gets true, so a caller that needs section values has to test
    // the summary as well.
    if (Dwqb_Model().state == DWQB_ERR_UNKNOWN_NODE) return false;
    Dwqb_Winged_Edge_Structure();
    Dwqb_Set_Line_Outlines();
    return true;
}

double Dist2(const OutlinePoint& a, const OutlinePoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

void Bounds_Of_Rings() {
    ProfileOutlineSetState& st = S();
    // The first point seeds all four limits; starting from zero would stretch the box of a shape
    // that lies away from the origin.
    bool first = true;
    for (const OutlineRing& r : st.rings)
        for (const OutlinePoint& p : r.points) {
            if (first) {
                st.min_x = st.max_x = p.x;
                st.min_y = st.max_y = p.y;
                first = false;
            }
            st.min_x = std::min(st.min_x, p.x);
            st.max_x = std::max(st.max_x, p.x);
            st.min_y = std::min(st.min_y, p.y);
            st.max_y = std::max(st.max_y, p.y);
        }
    if (first) st.min_x = st.max_x = st.min_y = st.max_y = 0;
}

// Rings of positive area become polygons; a ring of negative area becomes a
// hole of the first polygon whose outer ring holds its first point.
int Build_Polygons() {
    ProfileOutlineSetState& st = S();
    st.polygons.clear();
    st.total_area = 0;
    for (int i = 0; i < static_cast<int>(st.rings.size()); ++i) {
        const OutlineRing& r = st.rings[static_cast<std::size_t>(i)];
        // A ring of exactly zero area becomes neither a polygon nor a hole; it stays in rings but
        // no accessor reaches it.
        if (r.area > 0 && !r.points.empty()) {
            st.polygons.push_back(OutlinePolygon{i, {}, r.area});
            st.total_area += r.area;
        }
    }
    // Marks holes already given away, so that a hole lying inside two outer rings is subtracted
    // once, from the earlier polygon.
    std::vector<char> used(st.rings.size(), 0);
    for (OutlinePolygon& p : st.polygons) {
        const OutlineRing& outer = st.rings[static_cast<std::size_t>(p.outer)];
        for (std::size_t i = 0; i < st.rings.size(); ++i) {
            const OutlineRing& r = st.rings[i];
            if (used[i] || !(r.area < 0) || r.points.empty()) continue;
            if (!Point_In_Polygon(outer.points, r.points.front().x, r.points.front().y)) continue;
            used[i] = 1;
            p.holes.push_back(static_cast<int>(i));
            // The hole's area is already negative, so adding it gives the net value: an outer ring
            // of 100 with a hole of -36 leaves 64.
            p.area += r.area;
            st.total_area += r.area;
        }
    }
    return static_cast<int>(st.polygons.size());
}

// Maps the public numbering to a ring: n = 0 is the outer ring, n = 1 the first entry of holes.
// Out-of-range numbers give null. The pointer leads into the set's ring vector and is good only
// until the set is next changed.
const OutlineRing* Ring_Of(int a, int n) {
    const ProfileOutlineSetState& st = S();
    if (a < 0 || a >= static_cast<int>(st.polygons.size())) return nullptr;
    const OutlinePolygon& p = st.polygons[static_cast<std::size_t>(a)];
    if (n < 0 || n > static_cast<int>(p.holes.size())) return nullptr;
    const int index = n == 0 ? p.outer : p.holes[static_cast<std::size_t>(n - 1)];
    return &st.rings[static_cast<std::size_t>(index)];
}

// Direction in which line j leaves node v (the tangent of an arc).
double Departure_Angle(const ProfileModel* model, int j, int v) {
    const ProfileModelLine& L = model->lines[static_cast<std::size_t>(j)];
    const bool from_start = L.start == v;
    const DwqbModel& m = Dwqb_Model();
    if (L.rise != 0 && j < static_cast<int>(m.lines.size())) {
        double dy = 0, dz = 0;
        Dwqb_Geometry_Tangent(from_start ? -1 : 1, 0, &m.lines[static_cast<std::size_t>(j)].geometry, &dy, &dz);
        // The tangent runs from start to end, so at the end node it is negated to point away from
        // the node, back along the line.
        return from_start ? std::atan2(dz, dy) : std::atan2(-dz, -dy);
    }
    const ProfileModelNode& a = model->nodes[static_cast<std::size_t>(from_start ? L.start : L.end)];
    const ProfileModelNode& b = model->nodes[static_cast<std::size_t>(from_start ? L.end : L.start)];
    return std::atan2(b.y - a.y, b.x - a.x);
}

// The face polyline that follows polyline q at the node where q ends.
int Next_Face(const ProfileModel* model, int q) {
    const int line = q / 2;
    const ProfileModelLine& L = model->lines[static_cast<std::size_t>(line)];
    const int v = q % 2 == 0 ? L.end : L.start;
    struct Leaving {
        double angle;
        int line;
    };
    std::vector<Leaving> at;
    for (int j = 0; j < model->line_count(); ++j) {
        const ProfileModelLine& K = model->lines[static_cast<std::size_t>(j)];
        if (K.start == v || K.end == v) at.push_back({Departure_Angle(model, j, v), j});
    }
    // The stable sort keeps lines that leave at the same angle in index order, so the walk is
    // repeatable.
    std::stable_sort(at.begin(), at.end(), [](const Leaving& a, const Leaving& b) { return a.angle < b.angle; });
    std::size_t pos = 0;
    while (pos < at.size() && at[pos].line != line) ++pos;
    // The modulo wraps from the largest angle to the smallest: with lines leaving at 0, 90 and 180
    // degrees, arriving on the 180 degree line continues on the one at 0.
    const int next = at.empty() ? line : at[(pos + 1) % at.size()].line;
    return model->lines[static_cast<std::size_t>(next)].start == v ? 2 * next : 2 * next + 1;
}

}  // namespace

// ------------------------------------------------------------------ geometry

double Arc_Segment_Area(double x1, double y1, double x2, double y2, double f) {
    const double c2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    // Chords shorter than 0.0001 count as no piece at all, which also keeps the divisions by c
    // below away from zero.
    if (c2 < 1e-8 || f == 0) return 0;
    const double c = std::sqrt(c2);
    const double af = std::fabs(f);
    double area;
    // A half circle within a relative 0.0001 is taken directly, since there the arcsine's argument
    // is close to 1 and its result very sensitive to rounding.
    if (std::fabs(c - 2 * af) / c < 0.0001) {
        area = std::numbers::pi * f * f / 2;
    } else {
        // Radius from chord and rise, then the segment as sector minus triangle. A chord of 2 with
        // a rise of 0.5 gives R = 1.25, theta = 2 asin(0.8) = 1.855 and an area of about 0.70. The
        // min keeps rounding from pushing the arcsine's argument above 1.
        const double R = (c2 / 4 + f * f) / (2 * af);
        double theta = 2 * std::asin(std::min(1.0, c / (2 * R)));
        // The arcsine yields at most half a turn; a rise beyond half the chord means the longer
        // arc, so the rest of the full circle is taken.
        if (af > c / 2) theta = 2 * std::numbers::pi - theta;
        area = R * R / 2 * (theta - std::sin(theta));
    }
    return f < 0 ? area : -area;
}

// Shoelace sum over consecutive pairs, without wrapping from last to first, so the closing point
// must already be there. Arc areas are doubled because the whole sum is halved at the end. Fewer
// than two points give 0.
double Profile_Outline_Ring_Area(std::span<const OutlinePoint> ring) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const OutlinePoint& a = ring[i];
        const OutlinePoint& b = ring[i + 1];
        sum += a.x * b.y - b.x * a.y;
        if (a.s != 0) sum += 2 * Arc_Segment_Area(a.x, a.y, b.x, b.y, a.s);
    }
    return sum / 2;
}

int Point_In_Polygon(std::span<const OutlinePoint> ring, double x, double y) {
    const long long X = static_cast<long long>(1000 * x), Y = static_cast<long long>(1000 * y);
    // The test line lies half a unit off the integer grid, so no vertex can fall on it: each edge
    // is clearly crossed or not, horizontal edges drop out and the division below never meets a
    // zero height.
    const double Yt = static_cast<double>(Y) + 0.5;
    const std::size_t n = ring.size();
    if (n == 0) return 0;
    int crossings = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const long long X1 = static_cast<long long>(1000 * ring[i].x), Y1 = static_cast<long long>(1000 * ring[i].y);
        if (std::llabs(X1 - X) <= 1 && std::llabs(Y1 - Y) <= 1) return 0;
        // Wrapping round accepts rings with or without a closing point; a repeated one only adds
        // an edge of no length that is never crossed. The rise s is ignored, so arc pieces are
        // tested by their chords.
        const OutlinePoint& b = ring[(i + 1) % n];
        const long long X2 = static_cast<long long>(1000 * b.x), Y2 = static_cast<long long>(1000 * b.y);
        if ((static_cast<double>(Y1) < Yt) == (static_cast<double>(Y2) < Yt)) continue;
        const double xc = static_cast<double>(X1) + (Yt - static_cast<double>(Y1)) * static_cast<double>(X2 - X1) /
                                                        static_cast<double>(Y2 - Y1);
        // Only crossings to the left of the point count, and an odd number means inside. For a
        // unit square and the point (0.5, 0.5), the left edge at 0 counts and the right edge at
        // 1000 does not, giving 1.
        if (xc < static_cast<double>(X)) ++crossings;
    }
    return crossings % 2;
}

// ------------------------------------------------------------------ model outlines

void Profile_Model_Outline(ProfileModel* model) {
    if (!model) return;
    // Buffers and box are reset before the model is defined, so a failed definition leaves an
    // empty outline rather than the previous one.
    for (ProfileModelLine& L : model->lines) {
        L.outline_x.clear();
        L.outline_y.clear();
    }
    model->min_x = model->max_x = model->min_y = model->max_y = 0;
    if (!Define_Model(model)) return;
    const DwqbModel& m = Dwqb_Model();
    bool first = true;
    for (int i = 0; i < model->line_count() && i < static_cast<int>(m.lines.size()); ++i) {
        ProfileModelLine& L = model->lines[static_cast<std::size_t>(i)];
        const auto& outline = m.lines[static_cast<std::size_t>(i)].outline;
        for (std::size_t slot = 0; slot < outline.size(); ++slot) {
            const DwqbOutlineSegment& seg = outline[slot];
            if (!Counts(seg)) continue;
            int n = 1;
            if (Subdivided(seg)) n = slot == 2 || slot == 7 ? 2 * seg.n : seg.n;
            for (int j = 0; j < n; ++j) {
                double x, y;
                // The parameter runs from -1 to 1 along the segment and the end at 1 is left out:
                // n = 4 gives -1, -0.5, 0 and 0.5. The coordinates stay those of the model; only
                // the polygon set is shifted to the centroid.
                Dwqb_Segment_Point(-1 + 2.0 * j / n, &seg, &x, &y);
                L.outline_x.push_back(x);
                L.outline_y.push_back(y);
                if (first) {
                    model->min_x = model->max_x = x;
                    model->min_y = model->max_y = y;
                    first = false;
                }
                model->min_x = std::min(model->min_x, x);
                model->max_x = std::max(model->max_x, x);
                model->min_y = std::min(model->min_y, y);
                model->max_y = std::max(model->max_y, y);
            }
        }
    }
}

// ------------------------------------------------------------------ polygon set

void Profile_Outline_Clear() {
    ProfileOutlineSetState& st = S();
    // The mode outlives the reset; everything else returns to its defaults.
    const int mode = st.mode;
    st = ProfileOutlineSetState{};
    st.mode = mode;
}

// Samples each line into two polylines and returns their number, 0 when there is no outline. It
// neither clears old rings nor stores the mode; Profile_Outline_Build does both beforehand.
int Profile_Outline_Faces(ProfileModel* model, int mode) {
    ProfileOutlineSetState& st = S();
    st.faces.clear();
    st.face_exists.clear();
    std::optional<DwqbSectionSummary> summary;
    if (!Define_Model(model, &summary)) return 0;
    // The points are kept relative to the centroid of the section summary;
    // a section the analysis gave no values for has no outline.
    if (!summary) return 0;
    const double cx = summary->value(25), cy = summary->value(26);
    const DwqbModel& m = Dwqb_Model();
    const int lines = model->line_count();
    st.faces.assign(static_cast<std::size_t>(2 * lines), {});
    st.face_exists.assign(static_cast<std::size_t>(2 * lines), 1);
    for (int i = 0; i < lines && i < static_cast<int>(m.lines.size()); ++i) {
        std::vector<OutlinePoint>* face = &st.faces[static_cast<std::size_t>(2 * i)];
        const auto& outline = m.lines[static_cast<std::size_t>(i)].outline;
        for (std::size_t slot = 1; slot < outline.size(); ++slot) {
            // Slots 0 and 5 belong to neither face. Slot 5 marks the change from the start-to-end
            // polyline 2i to the returning one, 2i + 1.
            if (slot == 5) {
                face = &st.faces[static_cast<std::size_t>(2 * i + 1)];
                continue;
            }
            const DwqbOutlineSegment& seg = outline[slot];
            if (!Counts(seg)) continue;
            int n = 1;
            double step = 2;
            if (Subdivided(seg)) {
                if (slot == 2 || slot == 7) {
                    if (mode == 1) {
                        n = 2 * seg.n;
                        step = 2.0 / n;
                    } else if (mode == 2) {
                        // Three pieces of two steps each: the points lie at -1, -2/3, -1/3, 0, 1/3
                        // and 2/3, and every second one is the middle of a piece.
                        n = 6;
                        step = 1.0 / 3;
                    } else {
                        n = seg.n;
                        step = 2.0 / n;
                    }
                } else if (mode == 0 || mode == 2) {
                    n = 2;
                    step = 1;
                } else {
                    n = seg.n;
                    step = 2.0 / n;
                }
            }
            for (int j = 0; j < n; ++j) {
                OutlinePoint p;
                Dwqb_Segment_Point(-1 + j * step, &seg, &p.x, &p.y);
                p.x -= cx;
                p.y -= cy;
                // In mode 2 s is for now just a mark on the middle point of an arc piece;
                // Profile_Outline_Chain turns it into a real rise on the point before and drops
                // the middle point.
                p.s = mode == 2 && j % 2 == 1 ? 1 : 0;
                face->push_back(p);
            }
        }
    }
    return 2 * lines;
}

// Joins the polylines left by Profile_Outline_Faces into rings and returns the number of polygons.
// Next_Face reads arc tangents from the shared thin-walled model, so that must still hold the same
// profile. New rings are appended to the set, and the faces are used up.
int Profile_Outline_Chain(ProfileModel* model, int mode) {
    ProfileOutlineSetState& st = S();
    const int count = static_cast<int>(st.faces.size());
    // A face count that does not fit the model means the faces were not built for it, and indexing
    // by line would go astray.
    if (!model || count == 0 || count != 2 * model->line_count()) return 0;
    // 1. rings round the nodes
    for (int p = 0; p + 1 < count; ++p) {
        if (!st.face_exists[static_cast<std::size_t>(p)]) continue;
        OutlineRing ring;
        ring.points = st.faces[static_cast<std::size_t>(p)];
        st.face_exists[static_cast<std::size_t>(p)] = 0;
        int q = p;
        // The guard bounds the walk, so inconsistent connections cannot keep it running for ever.
        for (int guard = 0; guard <= 4 * count + 4; ++guard) {
            int next = Next_Face(model, q);
            for (int skip = 0; next != p && !st.face_exists[static_cast<std::size_t>(next)] && skip <= count; ++skip)
                next = Next_Face(model, next);
            if (next != p && !st.face_exists[static_cast<std::size_t>(next)]) break;   // no way back
            const std::vector<OutlinePoint>& first = st.faces[static_cast<std::size_t>(p)];
            if (next == p) {
                // The polylines omit their end points, so the ring is usually still open here; the
                // first point is added unless the last one already lies within kJoin of it.
                if (!first.empty() && (ring.points.empty() || std::sqrt(Dist2(ring.points.back(), first.front())) >= kJoin)) {
                    OutlinePoint c = first.front();
                    c.s = 0;
                    ring.points.push_back(c);
                }
                break;
            }
            const std::vector<OutlinePoint>& add = st.faces[static_cast<std::size_t>(next)];
            std::size_t from = 0;
            // A first point that coincides with the ring's end is skipped. No arc mark is lost,
            // because the first point of a polyline never carries one.
            if (!add.empty() && !ring.points.empty() && std::sqrt(Dist2(ring.points.back(), add.front())) < kJoin) from = 1;
            ring.points.insert(ring.points.end(), add.begin() + static_cast<std::ptrdiff_t>(from), add.end());
            st.face_exists[static_cast<std::size_t>(next)] = 0;
            q = next;
        }
        st.rings.push_back(std::move(ring));
    }
    // 2. points that repeat their predecessor
    for (OutlineRing& r : st.rings) {
        std::vector<OutlinePoint> kept;
        for (const OutlinePoint& p : r.points)
            if (kept.empty() || Dist2(kept.back(), p) >= 1e-10) kept.push_back(p);
        r.points = std::move(kept);
    }
    // 3. bounds
    Bounds_Of_Rings();
    // 4. arcs as pieces with their rise
    if (mode == 2) {
        for (OutlineRing& r : st.rings) {
            std::vector<OutlinePoint> out;
            for (std::size_t i = 0; i < r.points.size(); ++i) {
                const OutlinePoint& P = r.points[i];
                if (P.s > 0 && !out.empty() && i + 1 < r.points.size()) {
                    OutlinePoint& A = out.back();
                    const OutlinePoint& B = r.points[i + 1];
                    const double chord = std::hypot(B.x - A.x, B.y - A.y);
                    // Signed distance of the middle point P from the chord A-B, positive when P
                    // lies to the left: A (0, 0), B (2, 0) and P (1, 0.5) give 0.5.
                    A.s = chord > 0 ? ((P.y - A.y) * (B.x - A.x) - (P.x - A.x) * (B.y - A.y)) / chord : 0;
                    continue;
                }
                OutlinePoint q = P;
                if (q.s > 0) q.s = 0;
                out.push_back(q);
            }
            r.points = std::move(out);
        }
    }
    // 5. areas, polygons and holes
    for (OutlineRing& r : st.rings) r.area = Profile_Outline_Ring_Area(r.points);
    const int polygons = Build_Polygons();
    // 6. counts without the closing point; the faces are done with
    for (OutlineRing& r : st.rings) r.point_count = std::max(0, static_cast<int>(r.points.size()) - 1);
    st.faces.clear();
    st.face_exists.clear();
    return polygons;
}

int Profile_Outline_Build(ProfileModel* model, int mode) {
    Profile_Outline_Clear();
    S().mode = mode;
    if (!model) return 0;
    if (Profile_Outline_Faces(model, mode) == 0) return 0;
    return Profile_Outline_Chain(model, mode);
}

// Prints something only between Profile_Outline_Faces and Profile_Outline_Chain, since the latter
// empties the faces.
void Profile_Outline_Dump_Faces() {
    const ProfileOutlineSetState& st = S();
    std::printf("%s\n", std::string(57, '-').c_str());
    for (std::size_t i = 0; i < st.faces.size(); ++i) {
        if (st.faces[i].empty()) continue;
        std::printf("TMP POLY %d:\n", static_cast<int>(i));
        int k = 0;
        for (const OutlinePoint& p : st.faces[i]) std::printf("    (%2d) -> %7.3f %7.3f s=%f\n", k++, p.x, p.y, p.s);
    }
}

// ------------------------------------------------------------------ caller rings

int Profile_Outline_Begin(int ring_count, int mode) {
    Profile_Outline_Clear();
    ProfileOutlineSetState& st = S();
    st.mode = mode;
    st.ring_limit = std::max(0, ring_count);
    st.rings.reserve(static_cast<std::size_t>(st.ring_limit));
    st.current_ring = 0;
    return 1;
}

int Profile_Outline_Next_Ring() {
    ProfileOutlineSetState& st = S();
    // After Close_Ring the number is negative, so the absolute value makes -1 lead to 2. Past the
    // announced limit the number still grows, but Add_Point and Close_Ring then do nothing.
    st.current_ring = std::abs(st.current_ring) + 1;
    if (st.current_ring <= st.ring_limit && static_cast<int>(st.rings.size()) < st.current_ring)
        st.rings.resize(static_cast<std::size_t>(st.current_ring));
    return st.current_ring;
}

// The rise belongs to the piece from this point to the next; on the last point it describes the
// piece back to the first. Calls without an open ring are ignored.
void Profile_Outline_Add_Point(double x, double y, double rise) {
    ProfileOutlineSetState& st = S();
    if (st.current_ring <= 0 || st.current_ring > st.ring_limit) return;
    st.rings[static_cast<std::size_t>(st.current_ring - 1)].points.push_back({x, y, rise});
}

namespace {

// Replaces every arc piece of a closed ring by straight pieces.
void Flatten_Arcs(std::vector<OutlinePoint>& pts, int mode) {
    std::vector<OutlinePoint> out;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        OutlinePoint a = pts[i];
        const OutlinePoint& b = pts[i + 1];
        const double f = a.s;
        a.s = 0;
        out.push_back(a);
        const double c = std::hypot(b.x - a.x, b.y - a.y);
        if (f == 0 || c < 1e-12) continue;
        const double R = (4 * f * f + c * c) / (8 * f);   // signed as the rise
        // Opening angle of the arc. A rise beyond half the chord makes R - f change sign, so arcs
        // over half a turn come out right; for a negative rise the result is the complement and is
        // turned round on the next line.
        double phi = 2 * std::atan2(c / 2, R - f);
        if (f < 0) phi = 2 * std::numbers::pi - phi;
        const double per = mode == 1 ? 6.0 : 15.0;
        // k is the number of points put between the ends, giving k + 1 pieces. An arc of 100
        // degrees in mode 0 gets k = 7 and steps of 12.5 degrees; in mode 1 it gets k = 17 and
        // steps of about 5.6.
        const int k = std::max(1, static_cast<int>(1 + phi * 180 / std::numbers::pi / per));
        const double delta = phi / (k + 1);
        // Chords inside the arc would lose area, so the inner points move out slightly. The factor
        // approximates the square root of delta / sin(delta), the ratio of sector to triangle
        // area; at 12.5 degrees it is about 1.004. The end points stay where they are.
        const double factor = 1 + (delta / std::sin(delta) - 1) / 2;
        // left normal of the chord; the arc's centre lies R - f behind the bulge
        const double nx = -(b.y - a.y) / c, ny = (b.x - a.x) / c;
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        const double cx = mx + (f - R) * nx, cy = my + (f - R) * ny;
        const double a0 = std::atan2(a.y - cy, a.x - cx);
        const double turn = f > 0 ? -1 : 1;   // bulging to the left turns clockwise
        const double radius = std::fabs(R) * factor;
        for (int j = 1; j <= k; ++j) {
            const double t = a0 + turn * j * delta;
            out.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t), 0});
        }
    }
    if (!pts.empty()) {
        OutlinePoint last = pts.back();
        last.s = 0;
        out.push_back(last);
    }
    pts = std::move(out);
}

}  // namespace

// Closes the open ring, turns it counter-clockwise for a positive orientation or clockwise for a
// negative one, and keeps its direction for 0. Build_Polygons takes the sign as outer ring or
// hole, so the orientation decides the ring's role.
void Profile_Outline_Close_Ring(int orientation) {
    ProfileOutlineSetState& st = S();
    if (st.current_ring <= 0 || st.current_ring > st.ring_limit) return;
    OutlineRing& r = st.rings[static_cast<std::size_t>(st.current_ring - 1)];
    if (!r.points.empty()) {
        OutlinePoint c = r.points.front();
        r.points.push_back(c);
        // Measured before the arcs are flattened, so modes 0 and 1 also keep the area of the true
        // arcs.
        r.area = Profile_Outline_Ring_Area(r.points);
        if ((orientation > 0 && r.area < 0) || (orientation < 0 && r.area > 0)) {
            const std::size_t m = r.points.size() - 1;
            std::vector<OutlinePoint> rev(m + 1);
            for (std::size_t k = 0; k < m; ++k) {
                rev[k] = r.points[(m - k) % m];
                // The first point stays first, and each piece now begins at its former end. The
                // rise therefore comes from the point before in the old order, negated because
                // left and right swap: with m = 4 the order is 0, 3, 2, 1 and the new first piece
                // takes the rise of old point 3.
                rev[k].s = -r.points[(2 * m - k - 1) % m].s;
            }
            rev[m] = rev[0];
            r.points = std::move(rev);
            r.area = -r.area;
        }
        if (st.mode == 0 || st.mode == 1) Flatten_Arcs(r.points, st.mode);
        // The closing point was copied from the first together with its rise, but no piece starts
        // there.
        r.points.back().s = 0;
    }
    r.point_count = std::max(0, static_cast<int>(r.points.size()) - 1);
    // The negative number makes further points or a second close do nothing, while Next_Ring can
    // still count on from it.
    st.current_ring = -st.current_ring;
}

// Call after the last Close_Ring: a ring left open still has an area of 0 and so would join no
// polygon.
int Profile_Outline_Finish() {
    Bounds_Of_Rings();
    return Build_Polygons();
}

void Profile_Outline_Circle(double d, int mode) {
    Profile_Outline_Clear();
    ProfileOutlineSetState& st = S();
    st.mode = mode;
    const double r = d / 2;
    OutlineRing ring;
    if (mode == 2) {
        // Two half circles run counter-clockwise. Each bulges to the right of its chord, hence the
        // negative rise of a full radius.
        ring.points = {{r, 0, -r}, {-r, 0, -r}};
    } else {
        const int n = mode == 1 ? 60 : 24;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            ring.points.push_back({r * std::cos(a), r * std::sin(a), 0});
        }
    }
    ring.points.push_back({r, 0, 0});
    ring.point_count = static_cast<int>(ring.points.size()) - 1;
    // The area is that of the true circle in all modes, not of the 24- or 60-sided polygon: a
    // diameter of 10 gives 78.5398.
    ring.area = d * d * 0.785398;
    st.rings.push_back(std::move(ring));
    st.polygons.push_back(OutlinePolygon{0, {}, d * d * 0.785398});
    st.total_area = d * d * 0.785398;
    st.min_x = st.min_y = -r;
    st.max_x = st.max_y = r;
}

// ------------------------------------------------------------------ accessors

int Profile_Outline_Polygon_Count() { return static_cast<int>(S().polygons.size()); }

// Returns 0 and leaves the outputs untouched when there is no polygon. Null pointers are skipped,
// so a caller can ask for single limits.
int Profile_Outline_Bounds(double* min_x, double* max_x, double* min_y, double* max_y) {
    const ProfileOutlineSetState& st = S();
    if (st.polygons.empty()) return 0;
    if (min_x) *min_x = st.min_x;
    if (max_x) *max_x = st.max_x;
    if (min_y) *min_y = st.min_y;
    if (max_y) *max_y = st.max_y;
    return 1;
}

int Profile_Outline_Hole_Count(int a) {
    const ProfileOutlineSetState& st = S();
    if (a < 0 || a >= static_cast<int>(st.polygons.size())) return 0;
    return static_cast<int>(st.polygons[static_cast<std::size_t>(a)].holes.size());
}

int Profile_Outline_Ring_Size(int a, int n) {
    const OutlineRing* r = Ring_Of(a, n);
    return r ? r->point_count : 0;
}

int Profile_Outline_Point(int a, int n, int k, double* x, double* y, double* s) {
    const OutlineRing* r = Ring_Of(a, n);
    // point_count excludes the closing point, so k stops at the last distinct point and a caller
    // wraps to 0 for the final piece.
    if (!r || k < 0 || k >= r->point_count || k >= static_cast<int>(r->points.size())) return 0;
    const OutlinePoint& p = r->points[static_cast<std::size_t>(k)];
    if (x) *x = p.x;
    if (y) *y = p.y;
    if (s) *s = p.s;
    return 1;
}

// The result is dropped, so for an invalid polygon or ring the outputs keep whatever the caller
// put in them.
void Profile_Outline_First_Point(int a, int n, double* x, double* y, double* s) {
    Profile_Outline_Point(a, n, 0, x, y, s);
}

double Profile_Outline_Polygon_Area(int a) {
    const ProfileOutlineSetState& st = S();
    if (a < 0 || a >= static_cast<int>(st.polygons.size())) return 0;
    return st.polygons[static_cast<std::size_t>(a)].area;
}

double Profile_Outline_Total_Area() { return S().total_area; }
