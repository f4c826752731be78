// Intersections of lines, segments, rays, circles and polylines, and the
// overlap of two circles and of two parallel segments.
//
// Lines are taken in slope form: a line whose x difference is zero is
// vertical (slope 1e100); two lines are parallel when both are vertical or
// their slopes differ by less than 1e-5.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/point_array_internal.h"

namespace {

// The line y = m·x + b. For a vertical line b carries no position, so the x must be taken from one
// of its points.
struct Slope {
    bool vertical;
    double m, b;
};

Slope slope_of(double x1, double y1, double x2, double y2) {
    if (point_array::is_zero(x1 - x2)) return {true, point_array::Vertical_Slope, 0};
    const double m = (y2 - y1) / (x2 - x1);
    return {false, m, y1 - x1 * m};
}

bool same_at(double a, double b, int k) { return point_array::zero_at(a - b, k); }

}  // namespace

// Returns 0 when a crossing was found and 1 when the lines are parallel or coincide, the reverse
// of the sense used by Intersect_Segments. On 1 the outputs are set to 0.
int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4, double& xs, double& ys) {
    const Slope l1 = slope_of(x1, y1, x2, y2);
    if (point_array::is_zero(x3 - x4)) {
        if (l1.vertical) {
            xs = ys = 0;
            return 1;
        }
        xs = x3;
        ys = l1.m * x3 + l1.b;
        return 0;
    }
    const Slope l2 = slope_of(x3, y3, x4, y4);
    if (std::fabs(l1.m - l2.m) < 1e-5) {
        xs = ys = 0;
        return 1;
    }
    if (l1.vertical) {
        xs = x1;
        ys = l2.m * x1 + l2.b;
        return 0;
    }
    // The bracket is −b of the first line, so this is (b2 − b1)/(m1 − m2). For y = x and y = −x +
    // 4 it gives 4/2 = 2, and ys is 2.
    xs = ((x1 * l1.m - y1) + l2.b) / (l1.m - l2.m);
    ys = l1.m * xs + l1.b;
    return 0;
}

// Crosses the unbounded lines, then accepts the point only if it lies within both segments at 5
// decimals, ends included. Parallel segments give 0 even when they overlap. On 0 the outputs may
// still hold a crossing outside the segments, so read them only on 1.
int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double& xs, double& ys) {
    if (Intersect_Lines(x1, y1, x2, y2, x3, y3, x4, y4, xs, ys) != 0) return 0;
    return point_array::between(x1, xs, x2, 5) && point_array::between(y1, ys, y2, 5) &&
                   point_array::between(x3, xs, x4, 5) && point_array::between(y3, ys, y4, 5)
               ? 1
               : 0;
}

namespace {

// The length that stands in for infinity when a ray is turned into a segment: at least 1,000,000,
// and 2,500,000 when the largest coordinate is 2500.
double far_reach(std::initializer_list<double> coords) {
    double m = 1000;
    for (double c : coords) m = std::max(m, c);
    return 1000 * m;
}

}  // namespace

// The ray starts at the first point and runs through the second; it becomes a long segment, so the
// result and the tolerance are those of Intersect_Segments.
int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& xs, double& ys) {
    double fx = 0, fy = 0;
    Point_Along_Line(x1, y1, x2, y2, far_reach({x1, y1, x2, y2, x3, y3, x4, y4}), 0, fx, fy);
    return Intersect_Segments(x1, y1, fx, fy, x3, y3, x4, y4, xs, ys);
}

// Returns 1 for a crossing within the segment, 0 for none and 2 when the segment is parallel to
// the line and its first point lies on it at 8 decimals. With 2 there is no single point, and the
// outputs are 0.
int Intersect_Line_Segment(double& xs, double& ys, const Line2& xa, const Line2& ya,
                           const Line2& xb, const Line2& yb) {
    if (Intersect_Lines(xa[0], ya[0], xa[1], ya[1], xb[0], yb[0], xb[1], yb[1], xs, ys) != 0) {
        xs = ys = 0;
        return point_array::zero_at(Point_Line_Distance(xb[0], yb[0], xa[0], ya[0], xa[1], ya[1]), 8) ? 2 : 0;
    }
    return point_array::between(xb[0], xs, xb[1], 8) && point_array::between(yb[0], ys, yb[1], 8) ? 1 : 0;
}

int Parallel_Segments_Overlap(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double& xs, double& ys, double& xe, double& ye) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x3 > x4) std::swap(x3, x4);
    if (y3 > y4) std::swap(y3, y4);
    const double m1 = point_array::is_zero(x2 - x1) ? point_array::Vertical_Slope : (y2 - y1) / (x2 - x1);
    const double m2 = point_array::is_zero(x4 - x3) ? point_array::Vertical_Slope : (y4 - y3) / (x4 - x3);
    if (std::fabs(m1 - m2) >= 1e-5) return 0;
    // With each pair sorted, the shared range runs from the larger start to the smaller end: 0..4
    // and 2..6 share 2..4. Ranges that only touch pass as a single point.
    double start = std::max(x1, x3), end = std::min(x2, x4);
    if (start > end) return 0;
    // Written before the y test, so a result of 0 can leave xs and xe changed.
    xs = start;
    xe = end;
    if (std::fabs(m1) >= 1e-5) {
        start = std::max(y1, y3);
        end = std::min(y2, y4);
        if (start > end) return 0;
        ys = start;
        ye = end;
    } else {
        // Horizontal segments have no y range to share, so their y values must match exactly,
        // without a tolerance.
        if (y1 != y3) return 0;
        ys = ye = y1;
    }
    return 1;
}

// Works in the line's frame, where uc is the foot of the perpendicular from the centre and delta
// the signed distance. For r = 5 around the origin and the line y = 3 running towards +x, delta is
// −3 and h is 4, giving (−4,3) and then (4,3). The two points come in the direction of the line.
int Intersect_Circle_Line(double x0, double y0, double r, const Line2& xl, const Line2& yl,
                          Line2& ox, Line2& oy) {
    const point_array::Frame f = point_array::line_frame(xl[0], yl[0], xl[1], yl[1]);
    const double vl = f.v(xl[0], yl[0]);
    const double uc = f.u(x0, y0);
    const double delta = f.v(x0, y0) - vl;
    const double gap = std::fabs(delta) - r;
    // Rounding at 5 decimals decides between a miss, a touch and a cut. A miss leaves the outputs
    // untouched; a touch puts the same point in both slots.
    if (point_array::positive_at(gap, 5)) return 0;
    if (point_array::zero_at(std::fabs(gap), 5)) {
        ox[0] = ox[1] = f.x(uc, vl);
        oy[0] = oy[1] = f.y(uc, vl);
        return 1;
    }
    const double h = std::sqrt(std::max(0.0, r * r - delta * delta));
    ox[0] = f.x(uc - h, vl);
    oy[0] = f.y(uc - h, vl);
    ox[1] = f.x(uc + h, vl);
    oy[1] = f.y(uc + h, vl);
    return 2;
}

int Intersect_Circle_Segment(double x0, double y0, double r, const Line2& xs, const Line2& ys,
                             int withEnds, Line2& ox, Line2& oy) {
    // Cleared before the segment is read, so ox and oy must not be the arrays passed as xs and ys.
    // Slots without a point stay 0.
    ox = {0, 0};
    oy = {0, 0};
    Line2 px{}, py{};
    // A line that merely touches the circle returns 1 and therefore counts as no intersection
    // here.
    if (Intersect_Circle_Line(x0, y0, r, xs, ys, px, py) < 2) return 0;
    int k = 0;
    for (int i = 0; i < 2; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        if (!point_array::between(xs[0], px[ui], xs[1], 5) || !point_array::between(ys[0], py[ui], ys[1], 5))
            continue;
        if (withEnds == 0) {
            // Without ends, the first candidate is dropped when it is the
            // segment's first end, the second when it is its second end.
            if (same_at(px[ui], xs[ui], 5) && same_at(py[ui], ys[ui], 5)) continue;
        }
        // Accepted points are packed to the front: for r = 5 around the origin and the segment
        // (0,3)→(10,3), the candidate (−4,3) is rejected and (4,3) goes into slot 0.
        const auto uk = static_cast<std::size_t>(k++);
        ox[uk] = px[ui];
        oy[uk] = py[ui];
    }
    return k;
}

int Intersect_Circle_Segment_Ends(double x0, double y0, double r, const Line2& xs, const Line2& ys,
                                  Line2& ox, Line2& oy) {
    return Intersect_Circle_Segment(x0, y0, r, xs, ys, 1, ox, oy);
}

int Intersect_Circle_Ray(double x0, double y0, double r, const Line2& xs, const Line2& ys,
                         Line2& ox, Line2& oy) {
    double fx = 0, fy = 0;
    // Only the second point is replaced by a far one, so the ray's start remains a true end and
    // counts if it lies on the circle.
    Point_Along_Line(xs[0], ys[0], xs[1], ys[1], far_reach({xs[0], ys[0], xs[1], ys[1]}), 0, fx, fy);
    return Intersect_Circle_Segment_Ends(x0, y0, r, {xs[0], fx}, {ys[0], fy}, ox, oy);
}

namespace {

// Calls fn(x1, y1, x2, y2) for the segments of a polyline, with the closing
// segment when closed is set.
template <class F>
void for_each_segment(ConstCoords x, ConstCoords y, bool closed, F fn) {
    const std::size_t n = point_array::count(x, y);
    // fn returns false to stop the walk, which also skips the closing segment.
    for (std::size_t i = 1; i < n; ++i)
        if (!fn(x[i - 1], y[i - 1], x[i], y[i])) return;
    if (closed && n > 0) fn(x[n - 1], y[n - 1], x[0], y[0]);
}

}  // namespace

// Points come in segment order. A vertex lying on the circle can appear twice, once for each
// segment that shares it, since ends count and repeats are not filtered.
int Intersect_Circle_Polyline(ConstCoords x, ConstCoords y, int, double x0, double y0, double r,
                              std::vector<double>& ox, std::vector<double>& oy) {
    ox.clear();
    oy.clear();
    // The closing segment of a closed polyline is not intersected.
    for_each_segment(x, y, false, [&](double x1, double y1, double x2, double y2) {
        Line2 px{}, py{};
        const int k = Intersect_Circle_Segment_Ends(x0, y0, r, {x1, x2}, {y1, y2}, px, py);
        for (std::size_t i = 0; i < static_cast<std::size_t>(k); ++i) {
            ox.push_back(px[i]);
            oy.push_back(py[i]);
        }
        return true;
    });
    return static_cast<int>(ox.size());
}

int Intersect_Circle_Polyline_Fixed(ConstCoords x, ConstCoords y, int, double x0, double y0,
                                    double r, Coords ox, Coords oy) {
    const std::size_t room = point_array::count(ox, oy);
    std::size_t n = 0;
    for_each_segment(x, y, false, [&](double x1, double y1, double x2, double y2) {
        Line2 px{}, py{};
        const int k = Intersect_Circle_Segment_Ends(x0, y0, r, {x1, x2}, {y1, y2}, px, py);
        for (std::size_t i = 0; i < static_cast<std::size_t>(k) && n < room; ++i, ++n) {
            ox[n] = px[i];
            oy[n] = py[i];
        }
        // The limit is tested after a whole segment, so 9 points and a segment with two more give
        // 11. The room in the arrays is checked for each point and is never exceeded.
        return !(k > 0 && n >= 10) && n < room;
    });
    return static_cast<int>(n);
}

namespace {

// Line with polyline; counted points that repeat the previous one at dupDecimals
// (a vertex two segments share) count once. Stops at limit points.
template <class Put>
int line_polyline(ConstCoords x, ConstCoords y, bool closed, const Line2& xa, const Line2& ya,
                  int dupDecimals, std::size_t limit, Put put) {
    std::size_t n = 0;
    double lx = 0, ly = 0;
    for_each_segment(x, y, closed, [&](double x1, double y1, double x2, double y2) {
        double sx = 0, sy = 0;
        // A segment lying on the line returns 2 and adds nothing itself; its end points can still
        // come from the neighbouring segments that cross the line there.
        if (Intersect_Line_Segment(sx, sy, xa, ya, {x1, x2}, {y1, y2}) != 1) return true;
        // Compares with the last stored point only, so on a closed polyline the closing segment
        // can still repeat the very first point.
        const bool repeat = n > 0 && same_at(sx, lx, dupDecimals) && same_at(sy, ly, dupDecimals);
        if (repeat) return true;
        put(n++, sx, sy);
        lx = sx;
        ly = sy;
        // Tested after storing, so limit must be at least 1; the fixed forms return early when
        // there is no room.
        return n < limit;
    });
    return static_cast<int>(n);
}

}  // namespace

int Intersect_Line_Polyline(ConstCoords x, ConstCoords y, int closed, const Line2& xa,
                            const Line2& ya, std::vector<double>& ox, std::vector<double>& oy) {
    ox.clear();
    oy.clear();
    return line_polyline(x, y, closed != 0, xa, ya, 6, SIZE_MAX,
                         [&](std::size_t, double sx, double sy) {
                             ox.push_back(sx);
                             oy.push_back(sy);
                         });
}

int Intersect_Line_Polyline_Fixed(ConstCoords x, ConstCoords y, int closed, const Line2& xa,
                                  const Line2& ya, Coords ox, Coords oy) {
    const std::size_t room = std::min<std::size_t>(point_array::count(ox, oy), 10);
    if (room == 0) return 0;
    // Repeats are matched at 5 decimals here but at 6 in the growing form, so two hits 0.000003
    // apart are merged here and kept there.
    return line_polyline(x, y, closed != 0, xa, ya, 5, room,
                         [&](std::size_t i, double sx, double sy) {
                             ox[i] = sx;
                             oy[i] = sy;
                         });
}

namespace {

template <class Put>
std::size_t segment_polyline(ConstCoords x, ConstCoords y, bool closed, double x1, double y1,
                             double x2, double y2, std::size_t limit, Put put) {
    std::size_t n = 0;
    for_each_segment(x, y, closed, [&](double a1, double b1, double a2, double b2) {
        double sx = 0, sy = 0;
        // No filter for repeats: a crossing at a shared vertex is reported by both segments.
        if (Intersect_Segments(a1, b1, a2, b2, x1, y1, x2, y2, sx, sy) == 1) put(n++, sx, sy);
        return n < limit;
    });
    return n;
}

}  // namespace

int Intersect_Segment_Polyline(ConstCoords x, ConstCoords y, int closed, double x1, double y1,
                               double x2, double y2, std::vector<double>& ox,
                               std::vector<double>& oy) {
    ox.clear();
    oy.clear();
    segment_polyline(x, y, closed != 0, x1, y1, x2, y2, SIZE_MAX,
                     [&](std::size_t, double sx, double sy) {
                         ox.push_back(sx);
                         oy.push_back(sy);
                     });
    // On a closed polyline the closing edge can find again the first point.
    if (closed && ox.size() >= 2 && ox.back() == ox.front() && oy.back() == oy.front()) {
        ox.pop_back();
        oy.pop_back();
    }
    return static_cast<int>(ox.size());
}

int Intersect_Segment_Polyline_Fixed(ConstCoords x, ConstCoords y, int closed, double x1,
                                     double y1, double x2, double y2, Coords ox, Coords oy) {
    const std::size_t room = std::min<std::size_t>(point_array::count(ox, oy), 10);
    if (room == 0) return 0;
    // The repeat of the first point by a closing edge is not removed here, so the count can be one
    // higher than from Intersect_Segment_Polyline.
    return static_cast<int>(segment_polyline(x, y, closed != 0, x1, y1, x2, y2, room,
                                             [&](std::size_t i, double sx, double sy) {
                                                 ox[i] = sx;
                                                 oy[i] = sy;
                                             }));
}

int Intersect_Polylines(ConstCoords xA, ConstCoords yA, int closedA, ConstCoords xB,
                        ConstCoords yB, int closedB, std::vector<double>& ox,
                        std::vector<double>& oy) {
    ox.clear();
    oy.clear();
    std::vector<double> sx, sy;
    // Takes the segments of A in order; the hits within one of them follow the order of B's
    // segments, not the distance along A. sx and sy are reused, as each call clears them first.
    for_each_segment(xA, yA, closedA != 0, [&](double x1, double y1, double x2, double y2) {
        const int k = Intersect_Segment_Polyline(xB, yB, closedB, x1, y1, x2, y2, sx, sy);
        for (std::size_t i = 0; i < static_cast<std::size_t>(k); ++i) {
            // A crossing at a vertex of A can end one segment's hits and start the next one's;
            // only this adjacent, exactly equal repeat is dropped.
            if (i == 0 && !ox.empty() && sx[0] == ox.back() && sy[0] == oy.back()) continue;
            ox.push_back(sx[i]);
            oy.push_back(sy[i]);
        }
        return true;
    });
    return static_cast<int>(ox.size());
}

// Returns 0 outside, 1 inside and 2 on the rim, judged by the distance to the rim at 5 decimals:
// for r = 5 around the origin, (3,4) gives 2 and (3,3) gives 1.
int Point_In_Circle(double x0, double y0, double r, double x, double y) {
    const double e = std::sqrt((x0 - x) * (x0 - x) + (y0 - y) * (y0 - y)) - r;
    if (point_array::zero_at(std::fabs(e), 5)) return 2;
    return Round_To_Decimals(e, 5) < 0 ? 1 : 0;
}

int Circle_Overlap(double r1, double r2, double d, double& area, double& depth, double& chord) {
    area = depth = chord = 0;
    const double w = r1 + r2 - d;
    // Circles that just touch from outside have w = 0 and go on, giving 1 with no area.
    if (w < 0) return 0;
    depth = w;
    // A circle lying wholly inside the other (concentric or not) overlaps
    // with its whole area; the lens formula below holds only for circles
    // whose rims cross.
    if (r1 + d <= r2) {
        area = point_array::Pi * r1 * r1;
        // Replaces the w stored above, which is too large here: radii 1 and 5 with d = 0 give w =
        // 6, yet the small circle is only 2 across.
        depth = chord = 2 * r1;
        return 1;
    }
    if (r2 + d <= r1) {
        area = point_array::Pi * r2 * r2;
        depth = chord = 2 * r2;
        return 1;
    }
    const double s = (r1 + r2 + d) / 2;
    // Heron's formula gives the area of the triangle with sides r1, r2 and d, and half the chord
    // is its height over d. For r1 = r2 = 5 and d = 6, s is 8, the root is 12 and the chord 8.
    // Division by d is possible because concentric circles have already returned.
    chord = (4 / d) * std::sqrt(std::max(0.0, s * (s - r1) * (s - r2) * (s - d)));
    const double alpha = 2 * std::asin(std::min(1.0, chord / (2 * r1)));
    const double beta = 2 * std::asin(std::min(1.0, chord / (2 * r2)));
    // Each circle adds the segment cut off by the chord, r²/2·(angle − sin angle), where alpha and
    // beta are the central angles, at most π.
    double s1 = r1 * r1 / 2 * (alpha - std::sin(alpha));
    double s2 = r2 * r2 / 2 * (beta - std::sin(beta));
    const double reach = std::sqrt(d * d + chord * chord / 4);
    // True when the smaller circle's centre lies on the larger one's side of the chord, so that
    // more than half of the smaller circle is covered.
    if (r2 < r1 && reach < r1) {
        const double q = std::sin(alpha / 4);
        depth = 2 * r1 * q * q + r2;
        // The formula gave the minor segment, but the overlap holds the major one. With r1 = 5, r2
        // = √10 and d = 3, reach is about 4.24 and s2 goes from 9.49 to 31.42 − 9.49 = 21.93.
        s2 = point_array::Pi * r2 * r2 - s2;
    } else if (r1 < r2 && reach < r2) {
        const double q = std::sin(beta / 4);
        depth = 2 * r2 * q * q + r1;
        s1 = point_array::Pi * r1 * r1 - s1;
    }
    area = s1 + s2;
    return 1;
}

// Circles that lie apart give 0, because Circle_Overlap clears its outputs before it returns.
double Circle_Overlap_Area(double r1, double r2, double d) {
    double area = 0, depth = 0, chord = 0;
    Circle_Overlap(r1, r2, d, area, depth, chord);
    return area;
}
