// Angles of lines, local frames, transforms of point arrays, positions along
// lines, projections, distances and orientation of point arrays.

#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/point_array_internal.h"

// A leftward line gets half a turn added to its atan, so results start near −π/2 instead of 0:
// (0,0)→(1,−1) gives −π/4 and (0,0)→(−1,−1) gives 5π/4. Coinciding points count as vertical and
// give 3π/2.
double Line_Angle(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    if (point_array::is_zero(dx)) return y2 > y1 ? point_array::Pi / 2 : 3 * point_array::Pi / 2;
    double t = std::atan((y2 - y1) / dx);
    if (x2 < x1) t += point_array::Pi;
    return t;
}

// Unlike Line_Angle, negative results are raised by a full turn: (0,0)→(1,−1) gives 7π/4. Snapping
// a near-zero dy keeps a rightward line at 0 when dy is a tiny negative number, which would
// otherwise land near 2π.
double Line_Direction_Angle(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (point_array::is_zero(dx)) return dy > 0 ? point_array::Pi / 2 : 3 * point_array::Pi / 2;
    if (point_array::is_zero(dy)) return dx > 0 ? 0.0 : point_array::Pi;
    double t = std::atan2(dy, dx);
    if (t < 0) t += point_array::Two_Pi;
    return t;
}

// The angle is unsigned, from 0 to π, so swapping the lines changes nothing, while reversing one
// of them turns an angle a into π − a.
double Angle_Between_Lines(double x1, double y1, double x2, double y2,
                           double x3, double y3, double x4, double y4) {
    const double ux = x2 - x1, uy = y2 - y1, vx = x4 - x3, vy = y4 - y3;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    // A line without length has no direction: no angle to it.
    if (!(lengths > 0)) return 0.0;
    // Rounding can push the cosine of (anti)parallel lines just beyond ±1.
    const double c = std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0);
    return std::atan2(std::sqrt(1 - c * c), c);
}

namespace {

// Adds whole turns until a is not negative at the given decimals. Far
// negative values are first brought within one turn, so that the loop is
// short; a value that is not finite stays as it is.
double raise_by_turns(double a, double turn, int decimals) {
    if (!std::isfinite(a)) return a;
    // fmod keeps the sign: −1000 with a turn of 360 becomes −280, and one pass of the loop makes
    // it 80. Without this step a huge negative value could absorb each added turn and the loop
    // would not end.
    if (a < -turn) a = std::fmod(a, turn);
    while (Round_To_Decimals(a, decimals) < 0) a += turn;
    return a;
}

}  // namespace

// Takes the middle of the shorter arc between two directions. For 350 and 10 the plain middle is
// 180, but they lie 340 apart, so half a turn comes off and the result is 0. Exactly opposite
// directions keep the plain middle: 0 and 180 give 90. Inputs should lie below one turn, since
// raise_by_turns takes no turns off.
double Mean_Direction_Degrees(double a, double b) {
    a = raise_by_turns(a, 360.0, 3);
    b = raise_by_turns(b, 360.0, 3);
    if (b > a) std::swap(a, b);
    double m = b + (a - b) / 2;
    if (Round_To_Decimals((a - b) - 180, 3) > 0) m -= 180;
    return raise_by_turns(m, 360.0, 3);
}

double Mean_Direction_Radians(double a, double b) {
    return Mean_Direction_Degrees(a * 57.29577951308232, b * 57.29577951308232) *
           0.017453292519943295;
}

// Only raises: −1 becomes about 5.2832, while 7 stays 7. A negative value that rounds to 0 at 4
// decimals also stays.
double Normalize_Angle_Radians(double a) { return raise_by_turns(a, point_array::Two_Pi, 4); }

// Shifts, then turns by −angle, then scales. With origin (1,1), angle π/2 and scale 2, the point
// (1,3) becomes (4,0).
void Transform_Points_To_Local(Coords x, Coords y, double x0, double y0, double angle, double scale) {
    const double c = std::cos(angle), s = std::sin(angle);
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        // Both differences are taken before x[i] is overwritten, because the new y needs the old
        // x.
        const double dx = x[i] - x0, dy = y[i] - y0;
        x[i] = (dx * c + dy * s) * scale;
        y[i] = (dy * c - dx * s) * scale;
    }
}

// Inverse of Transform_Points_To_Local for the same arguments, so it undoes the steps in reverse
// order; scale must not be zero.
void Transform_Points_To_Global(Coords x, Coords y, double x0, double y0, double angle, double scale) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double inv = 1.0 / scale;
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        const double X = x[i] * inv, Y = y[i] * inv;
        x[i] = x0 + X * c - Y * s;
        y[i] = y0 + X * s + Y * c;
    }
}

namespace {

// 2.5 gives 3 and −2.5 gives −3. NaN becomes 0 and large values are clamped, because converting a
// double that int cannot hold is undefined.
int round_half_away(double v) {
    const double r = v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    if (!(r == r)) return 0;
    return static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

void Transform_Points_To_Local_Rounded(Coords x, Coords y, double x0, double y0, double angle,
                                       double scale, std::span<int> ix, std::span<int> iy) {
    // The caller's x and y are left in local coordinates, unrounded.
    Transform_Points_To_Local(x, y, x0, y0, angle, scale);
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n && i < ix.size(); ++i) ix[i] = round_half_away(x[i]);
    for (std::size_t i = 0; i < n && i < iy.size(); ++i) iy[i] = round_half_away(y[i]);
}

// In the line's frame v is constant and u grows from the first point to the second, so moving by d
// only changes u. A positive d keeps that direction from either start: on (0,0)→(10,0), d = 3 from
// the second point gives (13,0).
void Point_Along_Line(double x1, double y1, double x2, double y2, double d, int fromSecond,
                      double& ox, double& oy) {
    const point_array::Frame f = point_array::line_frame(x1, y1, x2, y2);
    const double w = f.v(x1, y1);
    const double u = fromSecond == 0 ? f.u(x1, y1) : f.u(x2, y2);
    ox = f.x(u + d, w);
    oy = f.y(u + d, w);
}

// A positive d is measured from the first point, otherwise back from the second: on (0,0)→(10,0),
// −3 gives (7,0). The result 1 says that |d| exceeds the length; the point is written all the
// same.
int Point_Along_Segment(double x1, double y1, double x2, double y2, double d,
                        double& ox, double& oy) {
    Point_Along_Line(x1, y1, x2, y2, d, d > 0 ? 0 : 1, ox, oy);
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)) < std::fabs(d) ? 1 : 0;
}

int Is_Point_On_Line(double x1, double y1, double x2, double y2, double x, double y, int decimals) {
    // A vertical line holds exactly the points of its x.
    if (x2 == x1 && y2 != y1) return point_array::zero_at(std::fabs(x - x1), decimals) ? 1 : 0;
    // The tolerance applies to the difference in y at the given x, not to the perpendicular
    // distance.
    const double yl = x2 != x1 ? y1 + (y2 - y1) / (x2 - x1) * (x - x1) : y2;
    return point_array::zero_at(std::fabs(yl - y), decimals) ? 1 : 0;
}

// A positive d moves the segment to the left of its direction: (0,0)→(10,0) with d = 2 moves to y
// = 2.
void Offset_Segment(double& x1, double& y1, double& x2, double& y2, double d) {
    const point_array::Frame f = point_array::line_frame(x1, y1, x2, y2);
    const double u1 = f.u(x1, y1), v1 = f.v(x1, y1) + d;
    const double u2 = f.u(x2, y2), v2 = f.v(x2, y2) + d;
    x1 = f.x(u1, v1);
    y1 = f.y(u1, v1);
    x2 = f.x(u2, v2);
    y2 = f.y(u2, v2);
}

void Project_Points_On_Line(Coords x, Coords y, double x1, double y1, double x2, double y2) {
    const point_array::Frame f = point_array::line_frame(x1, y1, x2, y2);
    // The v shared by the whole line; each point keeps its u and takes this v, which drops it
    // perpendicularly, even beyond the two given points.
    const double w = y1 * f.c - x1 * f.s;
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = f.u(x[i], y[i]);
        x[i] = f.x(u, w);
        y[i] = f.y(u, w);
    }
}

// The difference between the v of the point and that of the line, which is treated as unbounded.
double Point_Line_Distance(double px, double py, double x1, double y1, double x2, double y2) {
    const point_array::Frame f = point_array::line_frame(x1, y1, x2, y2);
    return std::fabs(f.s * (x2 - px) + f.c * (py - y2));
}

// Needs at least one point; with none the starting limits remain and 2e100 comes back.
double Points_Extent_In_Direction(ConstCoords x, ConstCoords y, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    double lo = 1e100, hi = -1e100;
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        const double p = x[i] * c + y[i] * s;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
    return std::fabs(hi - lo);
}

namespace {

// Shoelace sum, positive for counter-clockwise order; the modulo joins the last vertex to the
// first.
double signed_area(ConstCoords x, ConstCoords y) {
    const std::size_t n = point_array::count(x, y);
    double a = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        a += 0.5 * (x[i] * y[j] - x[j] * y[i]);
    }
    return a;
}

}  // namespace

// Only the lowest bit of flag counts: odd asks for counter-clockwise, even for clockwise.
// Reversing also makes the last vertex the first, and a zero area leaves the order alone.
void Orient_Points(Coords x, Coords y, int flag) {
    const double a = signed_area(x, y);
    if ((a < 0 && (flag & 1)) || (a > 0 && !(flag & 1))) {
        const std::size_t n = point_array::count(x, y);
        std::reverse(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
        std::reverse(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

void Orient_Counterclockwise(Coords x, Coords y) { Orient_Points(x, y, 1); }
void Orient_Clockwise(Coords x, Coords y) { Orient_Points(x, y, 0); }

void Mirror_Points_And_Orient(ConstCoords x, ConstCoords y, double c, Coords xo, Coords yo) {
    const std::size_t n = std::min(point_array::count(x, y), point_array::count(xo, yo));
    for (std::size_t i = 0; i < n; ++i) {
        xo[i] = x[i];
        yo[i] = c - y[i];
    }
    // Mirroring flips the turning sense, so a counter-clockwise input is reversed here and output
    // indices no longer match input indices.
    Orient_Counterclockwise(xo.first(n), yo.first(n));
}

double Reflect_Value(double a, double b) { return 2 * b - a; }

void Make_Rectangle_Points(double w, double h, double cx, double cy,
                           std::span<double, 4> xo, std::span<double, 4> yo) {
    xo[0] = cx - w / 2; yo[0] = cy - h / 2;
    xo[1] = cx + w / 2; yo[1] = cy - h / 2;
    xo[2] = cx + w / 2; yo[2] = cy + h / 2;
    xo[3] = cx - w / 2; yo[3] = cy + h / 2;
}

int Make_Equal_Area_Polygon(double r, double cx, double cy, Coords xo, Coords yo) {
    const std::size_t n = point_array::count(xo, yo);
    if (n < 1) return 0;
    const double t = point_array::Two_Pi / static_cast<double>(n);
    // n triangles of area R²·sin(t)/2 must add up to π·r², hence R² = r²·t/sin(t); for n = 4, R is
    // about 1.2533·r. This needs n of at least 3.
    const double R = r * std::sqrt(t / std::sin(t));
    for (std::size_t k = 0; k < n; ++k) {
        xo[k] = cx + R * std::cos(static_cast<double>(k) * t);
        yo[k] = cy + R * std::sin(static_cast<double>(k) * t);
    }
    return 0;
}

// Without points the minima stay at 1e100 and the maxima at −1e100; the return value is 0 in
// either case.
int Points_Bounding_Box(ConstCoords x, ConstCoords y, double& xmin, double& ymin,
                        double& xmax, double& ymax) {
    xmin = ymin = 1e100;
    xmax = ymax = -1e100;
    const std::size_t n = point_array::count(x, y);
    for (std::size_t i = 0; i < n; ++i) {
        xmin = std::min(xmin, x[i]);
        xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i]);
        ymax = std::max(ymax, y[i]);
    }
    return 0;
}
