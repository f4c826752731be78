// Triangle and quadrilateral parameters in the plane.

#include "geometry/plane_params.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/single_precision.h"

namespace {

// The coordinates are widened to double before multiplying, so the products are exact. The result
// is positive when v lies counterclockwise from u, and the inside and side tests below rest on
// that sign.
double crossd(const Vec2f& u, const Vec2f& v) {
    return static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
}

Vec2f lerp(const Vec2f& a, const Vec2f& b, double f) {
    return {fl(a.x + f * (b.x - a.x)), fl(a.y + f * (b.y - a.y))};
}

// All below zero or all above zero: the origin lies outside their range.
bool one_sided(double a, double b, double c, double d = NAN) {
    // NaN marks the absent fourth value of a triangle. Comparing with it would yield false and
    // block both results, hence the has_d guards. A zero counts for neither side.
    const bool has_d = !std::isnan(d);
    const bool neg = a < 0 && b < 0 && c < 0 && (!has_d || d < 0);
    const bool pos = a > 0 && b > 0 && c > 0 && (!has_d || d > 0);
    return neg || pos;
}

}  // namespace

// The three weights sum to 1, so st outside the triangle extrapolates. For st = (0.25, 0.5) they
// are 0.25, 0.25 and 0.5.
Vec2f& linearTriangle2D(Vec2f& out, const Vec2f& p1, const Vec2f& p2, const Vec2f& p3, const Vec2f& st) {
    const double s = st.x, t = st.y, r = 1 - s - t;
    out = {fl(r * p1.x + s * p2.x + t * p3.x), fl(r * p1.y + s * p2.y + t * p3.y)};
    return out;
}

// Each parameter is the share of the subtriangle opposite its corner in S, twice the signed area;
// the sign cancels, so either winding works. With a = (-1, -1), b = (3, -1), c = (-1, 3): g = 4,
// cc = 8, bb = 4, S = 16, giving (0.25, 0.25). A flat triangle yields (0, 0).
Vec2f& inverseLinearTriangle2D(Vec2f& out, const Vec2f& a, const Vec2f& b, const Vec2f& c) {
    const double g = crossd(a, b), cc = crossd(b, c), bb = crossd(c, a);
    const double S = cc + g + bb;
    out = S != 0 ? Vec2f{fl(bb / S), fl(g / S)} : Vec2f{0, 0};
    return out;
}

bool triangleParamsOfPoint(const Vec2f& a, const Vec2f& b, const Vec2f& c, Vec2f* out) {
    // This is more than a shortcut: for the corners (1, 0), (2, 0), (3, 0) all cross products are
    // 0 and would pass the test below, although the point is not between them.
    if (one_sided(a.x, b.x, c.x) || one_sided(a.y, b.y, c.y)) return false;
    const double g = crossd(a, b), cc = crossd(b, c), bb = crossd(c, a);
    // A point on an edge counts as inside for counterclockwise corners only. On false, out stays
    // untouched.
    const bool inside = (g < 0 && cc < 0 && bb < 0) || (g >= 0 && cc >= 0 && bb >= 0);
    if (!inside) return false;
    if (out) inverseLinearTriangle2D(*out, a, b, c);
    return true;
}

TriangleParamMap::TriangleParamMap(const Vec2f& c1, const Vec2f& c2, const Vec2f& c3) {
    const double D = crossd(c2 - c1, c3 - c1);
    // The zero coefficients stay, so paramsOf gives (0, 0) and interpolate gives the first
    // corner's value.
    if (D == 0) return;
    // Solved by Cramer's rule so that s is 0 at c1 and c3 and 1 at c2. For (1, 1), (3, 1), (1, 5),
    // D is 8 and s = 0.5x - 0.5.
    a1 = fl((static_cast<double>(c3.y) - c1.y) / D);
    a2 = fl((static_cast<double>(c1.x) - c3.x) / D);
    a3 = fl((static_cast<double>(c3.x) * c1.y - static_cast<double>(c3.y) * c1.x) / D);
    b1 = fl((static_cast<double>(c1.y) - c2.y) / D);
    b2 = fl((static_cast<double>(c2.x) - c1.x) / D);
    b3 = fl((static_cast<double>(c2.y) * c1.x - static_cast<double>(c2.x) * c1.y) / D);
}

Vec2f TriangleParamMap::paramsOf(const Vec2f& p) const {
    return {fl(static_cast<double>(a1) * p.x + static_cast<double>(a2) * p.y + a3),
            fl(static_cast<double>(b1) * p.x + static_cast<double>(b2) * p.y + b3)};
}

float TriangleParamMap::interpolate(const Vec2f& p, float a, float b, float c) const {
    const Vec2f st = paramsOf(p);
    return fl(a + static_cast<double>(st.x) * (b - a) + static_cast<double>(st.y) * (c - a));
}

bool triangleRowCut2D(const Vec2f& p1, const Vec2f& p2, const Vec2f& p3, float y, Box1D* range,
                      Vec2f* stLo, Vec2f* stHi) {
    struct Corner { Vec2f p, st; };
    // Each corner carries its parameters through the sort, so the results still refer to p1, p2,
    // p3 in the caller's order.
    std::array<Corner, 3> k{{{p1, Vec2f_Zero}, {p2, Vec2f_X_Axis}, {p3, Vec2f_Y_Axis}}};
    std::stable_sort(k.begin(), k.end(), [](const Corner& a, const Corner& b) { return a.p.y < b.p.y; });
    const Corner &lo = k[0], &mid = k[1], &hi = k[2];
    if (y < lo.p.y || y > hi.p.y) return false;
    if (!range && !stLo && !stHi) return true;

    // The crossing of the row with the edge from u to w (u.y ≤ y ≤ w.y).
    auto crossing = [y](const Corner& u, const Corner& w) -> Corner {
        // These exact returns also keep the division below away from a horizontal edge, whose two
        // ends both equal y here.
        if (y == u.p.y) return u;
        if (y == w.p.y) return w;
        const double f = (static_cast<double>(y) - u.p.y) / (static_cast<double>(w.p.y) - u.p.y);
        return {lerp(u.p, w.p, f), lerp(u.st, w.st, f)};
    };
    Corner a, b;
    if (lo.p.y == hi.p.y) {
        // A flat triangle: the row spans its corners.
        auto [mn, mx] = std::minmax_element(k.begin(), k.end(),
                                            [](const Corner& u, const Corner& w) { return u.p.x < w.p.x; });
        a = *mn;
        b = *mx;
    } else {
        // The edge from lowest to highest corner meets every row; the other end lies on one of the
        // two shorter edges. For (0, 0), (4, 2), (0, 4) and y = 1 the ends are x = 0 and x = 2,
        // with parameters (0, 0.25) and (0.5, 0).
        a = crossing(lo, hi);
        b = y < mid.p.y ? crossing(lo, mid) : y > mid.p.y ? crossing(mid, hi) : mid;
    }
    if (a.p.x > b.p.x) std::swap(a, b);
    if (range) *range = Box1D(a.p.x, b.p.x, 0);
    if (stLo) *stLo = a.st;
    if (stHi) *stHi = b.st;
    return true;
}

bool triangleCut2D(const Vec2f& p, const Vec2f& q, const Vec2f& a, const Vec2f& b, const Vec2f& c,
                   TriangleCut* out, int mode) {
    const Vec2f delta = q - p;
    std::array<Vec2f, 3> corner{a, b, c};
    std::array<double, 3> side{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Positive for a corner to the left of the direction from p to q. If p equals q, all sides
        // stay 0 and the triangle counts as missed.
        side[i] = crossd(delta, corner[i] - p);
        if (side[i] == 0) {
            // A corner on the line is nudged to its left, off the line.
            corner[i] = corner[i] + 1e-6 * Vec2f{-delta.y, delta.x};
            side[i] = crossd(delta, corner[i] - p);
        }
    }
    const bool left = side[0] > 0;
    if ((side[1] > 0) == left && (side[2] > 0) == left) return false;
    // Up to here the unbounded line is tested. Only a call with out and mode ≥ 1 goes on to limit
    // it to the segment, so the answer can differ between the two kinds of call.
    if (!out || mode < 1) return true;

    struct Crossing { double lambda; Vec2f st; };
    std::array<Crossing, 2> cr{};
    std::size_t n = 0;
    const double dd = dot(delta, delta);
    for (std::size_t i = 0; i < 3 && n < 2; ++i) {
        const std::size_t j = (i + 1) % 3;
        if ((side[i] > 0) == (side[j] > 0)) continue;
        // The two sides differ in sign class, so the divisor is never 0. Sides 3 and -1 put the
        // crossing at 0.75 of the edge.
        const double mu = side[i] / (side[i] - side[j]);
        const Vec2f x = lerp(corner[i], corner[j], mu);
        const float m = fl(mu);
        const Vec2f st = i == 0 ? Vec2f{m, 0} : i == 1 ? Vec2f{1 - m, m} : Vec2f{0, 1 - m};
        // lambda is the position along the line, 0 at p and 1 at q.
        cr[n++] = {dd > 0 ? dot(x - p, delta) / dd : 0.0, st};
    }
    if (cr[0].lambda > cr[1].lambda) std::swap(cr[0], cr[1]);
    Crossing en = cr[0], ex = cr[1];
    // A segment that merely touches the triangle with an end point is rejected too.
    if (ex.lambda <= 0 || en.lambda >= 1) return false;
    const double span = ex.lambda - en.lambda;
    if (en.lambda < 0) {
        // Both clips interpolate between the unclipped crossings in cr, so the first does not
        // disturb the second. For lambda from -0.5 to 1.5 the span is 2, and the weights are 0.25
        // at p and 0.75 at q.
        en = {0, lerp(cr[0].st, cr[1].st, (0 - cr[0].lambda) / span)};
    }
    if (ex.lambda > 1) {
        ex = {1, lerp(cr[0].st, cr[1].st, (1 - cr[0].lambda) / span)};
    }
    const double len = std::sqrt(dd);
    *out = {fl(en.lambda * len), en.st.x, en.st.y, fl(ex.lambda * len), ex.st.x, ex.st.y};
    return true;
}

bool cutSegmentTriangle2D(const Vec2f& p, const Vec2f& q, const Vec2f& a, const Vec2f& b,
                          const Vec2f& c, float* entry, Vec2f* stEntry, float* exit, Vec2f* stExit) {
    // Passing a record with mode 1 makes this a test of the segment, not of the line. On a miss
    // the outputs keep their old values.
    TriangleCut cut;
    if (!triangleCut2D(p, q, a, b, c, &cut, 1)) return false;
    if (entry) *entry = cut.entry;
    if (stEntry) *stEntry = {cut.entryS, cut.entryT};
    if (exit) *exit = cut.exit;
    if (stExit) *stExit = {cut.exitS, cut.exitT};
    return true;
}

// b and c are first moved by one turn when more than 180 away from a. With a = 10, b = 350, c = 10
// and st = (0.75, 0), b becomes -10, the sum is -5 and the result 355.
float interpolateAngleTriangle(float a, float b, float c, const Vec2f& st) {
    auto near_a = [a](double v) {
        if (a - v > 180) return v + 360;
        if (v - a > 180) return v - 360;
        return v;
    };
    const double bb = near_a(b), cc = near_a(c), s = st.x, t = st.y;
    double d = a * (1 - s - t) + bb * s + cc * t;
    if (d < 0) d += 360;
    return fl(d);
}

Vec2f& bilinear2D(Vec2f& out, const Vec2f& q1, const Vec2f& q2, const Vec2f& q3, const Vec2f& q4,
                  const Vec2f& st) {
    const double s = st.x, t = st.y;
    const double w1 = (1 - s) * (1 - t), w2 = s * (1 - t), w3 = s * t, w4 = (1 - s) * t;
    out = {fl(w1 * q1.x + w2 * q2.x + w3 * q3.x + w4 * q4.x), fl(w1 * q1.y + w2 * q2.y + w3 * q3.y + w4 * q4.y)};
    return out;
}

// Solves A + s·AB + t·AD + s·t·E = 0, the point being the origin. Eliminating s leaves l·t² + k·t
// + c0 = 0.
Vec2f& inverseBilinear2D(Vec2f& out, const Vec2f& A, const Vec2f& B, const Vec2f& C, const Vec2f& D) {
    const Vec2f AB = B - A, AD = D - A;
    const Vec2f E = A - B + C - D;
    const double l = crossd(E, AD);
    const double k = crossd(AB, AD) + crossd(E, A);
    const double c0 = -crossd(A, AB);
    double t = 0;
    bool root = false;
    // E vanishes for a parallelogram and l with it; a tiny l is treated as the linear case instead
    // of being divided by.
    if (std::fabs(l) > 1e-6 * std::sqrt(dot(AD, AD) + dot(AB, AB))) {
        const double t0 = -k / (2 * l);
        const double disc = t0 * t0 - c0 / l;
        if (disc >= 0) {
            // -k / l is the sum of both roots. From 1 upwards the smaller is taken, otherwise the
            // larger: 0.5 out of 0.5 and 2.5, and 0.5 out of -2 and 0.5.
            t = -k / l >= 1 ? t0 - std::sqrt(disc) : t0 + std::sqrt(disc);
            root = true;
        }
    } else if (k != 0) {
        t = -c0 / k;
        root = true;
    }
    const double mx = root ? AB.x + t * E.x : AB.x;
    const double my = root ? AB.y + t * E.y : AB.y;
    double s = 0;
    // Dividing by the larger component avoids a near-zero divisor; if both are 0, s stays 0.
    if (std::fabs(mx) > std::fabs(my))
        s = -(A.x + t * AD.x) / mx;
    else if (my != 0)
        s = -(A.y + t * AD.y) / my;
    out = {fl(s), fl(t)};
    return out;
}

bool quadParamsOfPoint(const Vec2f& a, const Vec2f& b, const Vec2f& c, const Vec2f& d, Vec2f* out) {
    if (one_sided(a.x, b.x, c.x, d.x) || one_sided(a.y, b.y, c.y, d.y)) return false;
    const double k[4] = {crossd(a, b), crossd(b, c), crossd(c, d), crossd(d, a)};
    const bool neg = k[0] < 0 && k[1] < 0 && k[2] < 0 && k[3] < 0;
    const bool pos = k[0] >= 0 && k[1] >= 0 && k[2] >= 0 && k[3] >= 0;
    if (!neg && !pos) return false;
    if (out) inverseBilinear2D(*out, a, b, c, d);
    return true;
}

int cutSegmentQuad2D(const Vec2f& p, const Vec2f& q, const Vec2f& c1, const Vec2f& c2, const Vec2f& c3,
                     const Vec2f& c4, std::span<TriangleCut> out, int mode) {
    TriangleCut first, second;
    // The quadrilateral is split along the diagonal c1–c3. Mode 1 is passed whatever the caller's
    // mode, so even a mere count refers to the segment.
    const bool has1 = triangleCut2D(p, q, c1, c2, c3, &first, 1);
    const bool has2 = triangleCut2D(p, q, c1, c3, c4, &second, 1);
    // Triangle parameters (u, v) as quadrilateral parameters.
    first = {first.entry, first.entryS + first.entryT, first.entryT,
             first.exit, first.exitS + first.exitT, first.exitT};
    // Here c3 has the triangle parameters (1, 0) and c4 (0, 1), which become (1, 1) and (0, 1).
    second = {second.entry, second.entryS, second.entryS + second.entryT,
              second.exit, second.exitS, second.exitS + second.exitT};
    const int pieces = (has1 ? 1 : 0) + (has2 ? 1 : 0);
    if (pieces == 0) return 0;
    // Without room or with mode below 1 the result is the number of triangles hit, and nothing is
    // written.
    const bool write = !out.empty() && mode >= 1;
    if (pieces == 1) {
        if (write) out[0] = has1 ? first : second;
        return 1;
    }
    if (!write) return 2;
    const bool firstEarlier = first.entry <= second.entry;
    const TriangleCut& early = firstEarlier ? first : second;
    const TriangleCut& late = firstEarlier ? second : first;
    // Mode 1 joins both pieces into one record, from the earlier entry to the later exit; higher
    // modes keep them apart, in order of entry.
    if (mode == 1) {
        out[0] = {early.entry, early.entryS, early.entryT, late.exit, late.exitS, late.exitT};
        return 1;
    }
    out[0] = early;
    if (out.size() < 2) return 1;
    out[1] = late;
    return 2;
}
