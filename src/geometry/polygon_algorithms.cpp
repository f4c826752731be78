// Polygon algorithms on point arrays: point in polygon, length of a polyline
// inside a polygon, approximate common area, clipping by a line, scaling,
// growing and offsetting, and clean-up of reflex vertices, duplicate points
// and self-intersections.

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/point_array_internal.h"

namespace {

// Cuts the array to the n points in use before searching, so a longer array cannot supply the
// maximum. n must be at least 1, as an empty span has no element to index.
double max_of(ConstCoords v, std::size_t n) {
    const ConstCoords head = v.first(n);
    return head[static_cast<std::size_t>(Index_Of_Extreme(head, 1))];
}

// Closed interval test that accepts the ends in either order, since edges run both ways: within(4,
// 3, 0) holds through the second half. There is no tolerance.
bool within(double a, double p, double b) { return (a <= p && p <= b) || (b <= p && p <= a); }

}  // namespace

// Returns 0 for outside or no points, 1 for inside and 2 for on the boundary, so callers testing
// != 0 count the boundary as inside. Counts the edges crossed by a ray from the point to a
// reference point; an odd number means inside. For the square (0,0), (4,0), (4,4), (0,4) and the
// point (1,2), the reference is (8,8), the ray meets only the top edge, at x = 3.33, and the
// result is 1.
int Point_In_Polygon(ConstCoords x, ConstCoords y, double px, double py) {
    const std::size_t n = point_array::count(x, y);
    if (n < 1) return 0;
    const double mx = max_of(x, n), my = max_of(y, n);
    // The reference point lies beyond the largest x and y, hence outside the polygon: a maximum
    // above 0.5 is doubled, and a smaller or negative one gives 1.
    double rx = mx > 0.5 ? 2 * mx : 1;
    double ry = my > 0.5 ? 2 * my : 1;

    // A ray through a vertex cannot tell entering from touching; it is then
    // turned (by moving its reference point) until it misses every vertex.
    // Each vertex blocks only one direction, so a few turns suffice; the
    // bound only guards against rounding.
    const std::size_t max_turns = n + 64;
    for (std::size_t turn = 0;; ++turn) {
        // A vertical ray has no finite slope; m stays 0 and the branches below work from px alone.
        const bool vertical = point_array::is_zero(px - rx);
        const double m = vertical ? 0.0 : (ry - py) / (rx - px);
        const double b = py - px * m;
        int crossings = 0;
        bool hit_vertex = false;
        for (std::size_t i = 1; i <= n; ++i) {
            const double xa = x[i - 1], ya = y[i - 1], xc = x[i % n], yc = y[i % n];
            const bool edge_vertical = point_array::is_zero(xa - xc);
            double sx = 0, sy = 0;
            if (vertical) {
                if (edge_vertical) continue;
                const double me = (yc - ya) / (xc - xa);
                sx = px;
                sy = ya + me * (px - xa);
            } else if (edge_vertical) {
                sx = xa;
                sy = m * xa + b;
            } else {
                const double me = (yc - ya) / (xc - xa);
                // Nearly parallel lines are skipped because the division by m - me below would
                // blow up.
                if (std::fabs(me - m) < 1e-5) continue;
                const double be = ya - xa * me;
                sx = (be - b) / (m - me);
                sy = me * sx + be;
            }
            const bool at_a = sx == xa && sy == ya;
            const bool at_c = sx == xc && sy == yc;
            // Once the turns are used up, a vertex hit is treated as an ordinary crossing, so the
            // loop is sure to end.
            if ((at_a || at_c) && turn < max_turns) {
                // No turn can help when the point is itself a vertex, since every ray starts
                // there; it is reported as boundary at once.
                if ((at_a && px == xa && py == ya) || (at_c && px == xc && py == yc)) return 2;
                hit_vertex = true;
                break;
            }
            if (within(xa, sx, xc) && within(ya, sy, yc)) {
                if (Point_Line_Distance(px, py, xa, ya, xc, yc) < 1e-5) return 2;
                // The intersection was found on the whole line, so only the half going from the
                // point towards the reference point is counted.
                if (vertical ? sy >= py : (sx >= px && sy >= py)) ++crossings;
            }
        }
        if (!hit_vertex) return crossings % 2 == 1 ? 1 : 0;
        // Doubling the height does not turn a vertical ray: move it sideways.
        if (vertical)
            rx += std::max(1.0, std::fabs(rx));
        else
            ry *= 2;
    }
}

// Adds up, edge by edge, the parts of A that lie in B. The edge from A's last point back to its
// first is included, so A is measured as a closed outline.
double Polyline_Length_Inside_Polygon(ConstCoords xA, ConstCoords yA, ConstCoords xB,
                                      ConstCoords yB) {
    const std::size_t na = point_array::count(xA, yA), nb = point_array::count(xB, yB);
    double length = 0;
    std::vector<std::pair<double, double>> q;
    for (std::size_t i = 0; i < na; ++i) {
        const std::size_t p = i == 0 ? na - 1 : i - 1;
        const double x0 = xA[p], y0 = yA[p], x1 = xA[i], y1 = yA[i];
        const bool in_prev = Point_In_Polygon(xB, yB, x0, y0) != 0;
        const bool in_cur = Point_In_Polygon(xB, yB, x1, y1) != 0;
        q.clear();
        for (std::size_t j = 0; j < nb; ++j) {
            const std::size_t k = (j + 1) % nb;
            double sx = 0, sy = 0;
            if (Intersect_Segments(xB[j], yB[j], xB[k], yB[k], x0, y0, x1, y1, sx, sy) == 1)
                q.emplace_back(sx, sy);
        }
        // A crossing at B's first vertex is found by both its first and its last edge, which puts
        // it at the two ends of q. This must happen before sorting, while q is still in edge
        // order.
        if (q.size() >= 2 && q.back() == q.front()) q.pop_back();
        auto dist = [](double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); };
        if (q.empty()) {
            if (in_prev && in_cur) length += dist(x0, y0, x1, y1);
            continue;
        }
        // The pieces inside alternate with those outside along the edge, so
        // the crossings are taken in their order from the edge's start.
        std::stable_sort(q.begin(), q.end(), [&](const auto& a, const auto& b) {
            return dist(x0, y0, a.first, a.second) < dist(x0, y0, b.first, b.second);
        });
        // If the edge starts inside, the first crossing ends a piece and the pairs begin at index
        // 1. For an edge from 0 to 10 with crossings at 3 and 7, ends outside give 7 - 3 = 4,
        // while ends inside give 3 + 3 = 6.
        std::size_t start = 0;
        if (in_prev) {
            length += dist(x0, y0, q[0].first, q[0].second);
            start = 1;
        }
        for (std::size_t k = start; k + 1 < q.size(); k += 2)
            length += dist(q[k].first, q[k].second, q[k + 1].first, q[k + 1].second);
        if (in_cur) length += dist(q.back().first, q.back().second, x1, y1);
    }
    return length;
}

// Estimates the common area by testing cell centres of a grid laid over both polygons' joint
// bounding box. Returns 1 if a common area was found, otherwise 0. width and height span the
// outermost common centres, so a single cell gives 0; without a common cell they hold leftovers of
// the start limits and must not be used.
int Polygon_Overlap_Raster(ConstCoords xA, ConstCoords yA, ConstCoords xB, ConstCoords yB,
                           double& area, double& width, double& height) {
    double xmin = 1e100, ymin = 1e100, xmax = -1e100, ymax = -1e100;
    for (auto [xs, ys] : {std::pair{xA, yA}, std::pair{xB, yB}}) {
        double a, b, c, d;
        Points_Bounding_Box(xs, ys, a, b, c, d);
        xmin = std::min(xmin, a);
        ymin = std::min(ymin, b);
        xmax = std::max(xmax, c);
        ymax = std::max(ymax, d);
    }
    const double W = xmax - xmin, H = ymax - ymin;
    area = 0;
    double bx0 = 1e100, by0 = 1e100, bx1 = -1e100, by1 = -1e100;
    int cols = 0, rows = 0;
    double dx = 0, dy = 0;
    // Point sets without extent in either direction (or no points at all)
    // have no grid to scan.
    if (W >= 0 && H >= 0 && (W > 0 || H > 0)) {
        // The shorter side gets 100 cells and the longer one proportionally more, up to 200. For W
        // = 2 and H = 3 this gives 100 by 150 cells of 0.02 by 0.02; for W = 1 and H = 5 the limit
        // makes them 0.01 by 0.025. With W = 0 the quotient is infinite and is cut to 200, and the
        // cell area of 0 leads to result 0.
        if (W <= H) {
            cols = 100;
            dx = W * 0.01;
            rows = static_cast<int>(std::trunc(std::min(100 * H / W, 200.0)));
            dy = H / rows;
        } else {
            rows = 100;
            dy = H * 0.01;
            cols = static_cast<int>(std::trunc(std::min(100 * W / H, 200.0)));
            dx = W / cols;
        }
    }
    if (cols > 0 && rows > 0) {
        const double cell = dx * dy;
        double sy = ymin + dy / 2;
        for (int r = 0; r < rows; ++r, sy += dy) {
            double sx = xmin + dx / 2;
            for (int c = 0; c < cols; ++c, sx += dx) {
                if (Point_In_Polygon(xA, yA, sx, sy) == 0) continue;
                if (Point_In_Polygon(xB, yB, sx, sy) == 0) continue;
                area += cell;
                bx0 = std::min(bx0, sx);
                by0 = std::min(by0, sy);
                bx1 = std::max(bx1, sx);
                by1 = std::max(by1, sy);
            }
        }
    }
    width = bx1 - bx0;
    height = by1 - by0;
    return area > 0 ? 1 : 0;
}

double Polygon_Overlap_Area(ConstCoords xA, ConstCoords yA, ConstCoords xB, ConstCoords yB) {
    double area = 0, w = 0, h = 0;
    return Polygon_Overlap_Raster(xA, yA, xB, yB, area, w, h) == 1 ? area : 0.0;
}

// Keeps the part to the left of the line directed from its first to its second point, and returns
// 1 if an edge was crossed. The outputs are cleared before the inputs are read, so they must not
// be the same storage.
int Clip_Polygon_By_Line(ConstCoords x, ConstCoords y, const Line2& xa, const Line2& ya,
                         std::vector<double>& ox, std::vector<double>& oy) {
    const std::size_t n = point_array::count(x, y);
    ox.clear();
    oy.clear();
    int crossed = 0;
    const double t = Line_Angle(xa[0], ya[0], xa[1], ya[1]);
    const double c = std::cos(t), s = std::sin(t);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // Signed distance from the line, positive on the left. Each vertex goes out before the
        // crossing on its outgoing edge, which keeps the outline in order: the square with corners
        // 0 and 4, cut by (-1,2) to (5,2), gives (4,2), (4,4), (0,4), (0,2).
        if (point_array::positive_at((y[i] - ya[0]) * c + (xa[0] - x[i]) * s, 4)) {
            ox.push_back(x[i]);
            oy.push_back(y[i]);
        }
        double sx = 0, sy = 0;
        if (Intersect_Line_Segment(sx, sy, xa, ya, {x[i], x[j]}, {y[i], y[j]}) == 1) {
            ox.push_back(sx);
            oy.push_back(sy);
            crossed = 1;
        }
    }
    return crossed;
}

// Scales in place about the centroid: with cx = 2 and f = 2, x = 4 becomes 6. The outline needs a
// non-zero signed area, because the centroid is divided by it.
int Scale_Polygon(Coords x, Coords y, double f) {
    double cx = 0, cy = 0;
    Polygon_Centroid(x, y, cx, cy);
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = cx + f * (x[i] - cx);
        y[i] = cy + f * (y[i] - cy);
    }
    return 0;
}

// Moves each coordinate away from the centroid by a fixed amount per axis, not along the edge
// normals: a centred 4 by 2 rectangle with dx = 1 and dy = 0 becomes 6 by 2. Coordinates level
// with the centroid to 4 decimals keep their place.
int Grow_Polygon(Coords x, Coords y, double dx, double dy) {
    double cx = 0, cy = 0;
    Polygon_Centroid(x, y, cx, cy);
    auto grow = [](double v, double by) {
        if (Round_To_Decimals(v, 4) < 0) v -= by;
        if (Round_To_Decimals(v, 4) > 0) v += by;
        return v;
    };
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = cx + grow(x[i] - cx, dx);
        y[i] = cy + grow(y[i] - cy, dy);
    }
    return 0;
}

int Offset_Polygon_Vertices(Coords x, Coords y, double d) {
    const std::size_t n = point_array::count(x, y);
    if (n < 1) return 0;
    double cx = 0, cy = 0;
    Polygon_Centroid(x, y, cx, cy);
    // All angles and inside tests use this centred copy. Reading x and y instead would mix in
    // neighbours that were already moved.
    std::vector<double> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) {
        xs[i] = x[i] - cx;
        ys[i] = y[i] - cy;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = i == 0 ? n - 1 : i - 1;
        const std::size_t q = (i + 1) % n;
        const double a_prev = Line_Angle(xs[p], ys[p], xs[i], ys[i]);
        const double a_next = Line_Angle(xs[q], ys[q], xs[i], ys[i]);
        const double m = (a_prev + a_next) / 2;
        // Both directions point into the vertex: their mean points away from
        // the corner along its bisector (or straight into it, which the
        // inside test turns round).
        const double ox = d * std::cos(m), oy = d * std::sin(m);
        // For d = 1 the corner (0,0) of a square with side 4 moves to (-0.71, -0.71): d is the
        // distance along the bisector, not between the edges.
        if (Point_In_Polygon(xs, ys, xs[i] + ox, ys[i] + oy) != 0) {
            x[i] = xs[i] - ox + cx;
            y[i] = ys[i] - oy + cy;
        } else {
            x[i] = xs[i] + ox + cx;
            y[i] = ys[i] + oy + cy;
        }
    }
    return 0;
}

// Shifts a line of |n| points sideways in place, to the left of its direction for positive d.
// Positive n treats it as closed, negative n as open; counts outside 2 to 99 or beyond the arrays
// leave them unchanged. The square (0,0), (4,0), (4,4), (0,4) with d = 1 becomes (1,1), (3,1),
// (3,3), (1,3) for n = 4, while n = -4 starts at (0,1) and ends at (0,3).
void Offset_Polyline(Coords x, Coords y, int n, double d) {
    const int an = n < 0 ? -n : n;
    if (an <= 1 || an > 99 || static_cast<std::size_t>(an) > point_array::count(x, y)) return;
    const auto N = static_cast<std::size_t>(an);
    const bool closed = n > 0;
    // The original points are still needed after x and y are overwritten, because the closing
    // segment is shifted last.
    const std::vector<double> px(x.begin(), x.begin() + an), py(y.begin(), y.begin() + an);

    struct Seg { double ax, ay, bx, by; };
    auto shifted = [&](std::size_t i, std::size_t j) {
        double sx = 0, sy = 0;
        if (std::fabs(d) >= 1e-5) {
            const double len = std::hypot(px[j] - px[i], py[j] - py[i]);
            // Repeated points have no direction; a shift along x avoids dividing by zero.
            if (len == 0) {
                sx = d;
            } else {
                sx = -d * (py[j] - py[i]) / len;
                sy = d * (px[j] - px[i]) / len;
            }
        }
        return Seg{px[i] + sx, py[i] + sy, px[j] + sx, py[j] + sy};
    };
    // Where two shifted segments meet: their lines' intersection, or the
    // midpoint of the two shifted positions of the vertex when parallel.
    auto meet = [](const Seg& s, const Seg& t, double& ox, double& oy) {
        if (Intersect_Lines(s.ax, s.ay, s.bx, s.by, t.ax, t.ay, t.bx, t.by, ox, oy) != 0) {
            ox = (s.bx + t.ax) / 2;
            oy = (s.by + t.ay) / 2;
        }
    };
    std::vector<Seg> segs;
    for (std::size_t k = 0; k + 1 < N; ++k) segs.push_back(shifted(k, k + 1));
    x[0] = segs[0].ax;
    y[0] = segs[0].ay;
    x[1] = segs[0].bx;
    y[1] = segs[0].by;
    if (N == 2) return;
    for (std::size_t k = 1; k + 1 < N; ++k) meet(segs[k - 1], segs[k], x[k], y[k]);
    x[N - 1] = segs.back().bx;
    y[N - 1] = segs.back().by;
    // The end points set above are those of an open line; here both are replaced by the corners
    // with the closing segment.
    if (closed) {
        const Seg closing = shifted(N - 1, 0);
        meet(closing, segs[0], x[0], y[0]);
        meet(segs.back(), closing, x[N - 1], y[N - 1]);
    }
}

namespace {

// Moves the kept points to the front, in order; returns their number.
int compact(Coords x, Coords y, const std::vector<bool>& keep) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < keep.size(); ++i) {
        if (!keep[i]) continue;
        x[k] = x[i];
        y[k] = y[i];
        ++k;
    }
    return static_cast<int>(k);
}

}  // namespace

int Remove_Reflex_Vertices(Coords x, Coords y) {
    const std::size_t n = point_array::count(x, y);
    std::vector<bool> keep(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = i == 0 ? n - 1 : i - 1, q = (i + 1) % n;
        // Cross product of the incoming and outgoing edge: left turns and straight points stay, so
        // the outline must run counterclockwise. In (0,0), (4,0), (4,4), (2,1), (0,4) the fourth
        // point gives -12 and goes. All flags come from the original neighbours, in one pass.
        keep[i] = (y[q] - y[i]) * (x[i] - x[p]) - (x[q] - x[i]) * (y[i] - y[p]) >= 0;
    }
    if (std::none_of(keep.begin(), keep.end(), [](bool b) { return b; })) return 0;
    return compact(x, y, keep);
}

int Remove_Duplicate_Points(Coords x, Coords y) {
    const std::size_t n = point_array::count(x, y);
    std::vector<bool> keep(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t q = (i + 1) % n;
        // A point equal to its successor is dropped, so the last of a run stays. The successor of
        // the last point is the first, which also removes a repeated closing point; equal points
        // that are not neighbours remain.
        keep[i] = !(point_array::zero_at(x[i] - x[q], 5) && point_array::zero_at(y[i] - y[q], 5));
    }
    return compact(x, y, keep);
}

// Counts crossing pairs of segments, so three segments through one point count three times. The
// closed outline (0,0), (4,4), (4,0), (0,4) gives 1, at (2,2). A non-zero closed adds the edge
// from last to first.
int Count_Self_Intersections(ConstCoords x, ConstCoords y, int closed) {
    const std::size_t n = point_array::count(x, y);
    struct Seg { double x1, y1, x2, y2; };
    std::vector<Seg> segs;
    for (std::size_t i = 1; i < n; ++i) segs.push_back({x[i - 1], y[i - 1], x[i], y[i]});
    if (closed && n > 0) segs.push_back({x[n - 1], y[n - 1], x[0], y[0]});
    int crossings = 0;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        for (std::size_t j = i + 1; j < segs.size(); ++j) {
            const Seg& a = segs[i];
            const Seg& b = segs[j];
            double sx = 0, sy = 0;
            if (Intersect_Lines(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, sx, sy) != 0) continue;
            if (!(point_array::between(a.x1, sx, a.x2, 5) && point_array::between(a.y1, sy, a.y2, 5) &&
                  point_array::between(b.x1, sx, b.x2, 5) && point_array::between(b.y1, sy, b.y2, 5)))
                continue;
            auto at = [&](double px, double py) {
                return point_array::zero_at(sx - px, 5) && point_array::zero_at(sy - py, 5);
            };
            // Neighbouring segments meet at their common vertex, which is no crossing. Only the
            // ends of the earlier segment are compared, so a later one that ends in its interior
            // still counts.
            if (at(a.x1, a.y1) || at(a.x2, a.y2)) continue;
            ++crossings;
        }
    }
    return crossings;
}
