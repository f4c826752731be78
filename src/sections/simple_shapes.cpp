// Closed-form section values of simple solid shapes (rectangle, T and double-T
// of rectangles, circle and ring, given values) and of thin-plate steel shapes
// (I, T, channel, rectangular hollow, angle, Z, round tube, unequal I), with
// the Saint-Venant torsion of a solid rectangle.

#include "sections/simple_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Turns a shape number and a flat list of dimensions into areas, second moments, edge moduli and
// torsion values. Two separate paths do this: Simple_Shape_Values fills a value array, with solid
// T and double-T shapes summed as stacked rectangles, while Calc_Shape_Code_Values fills a struct
// for plate shapes, by summing rectangles or by closed formulas, in groups the caller selects.
// Dimensions missing from the list read as 0, and divisions through Quot then give 0 instead of
// infinity. The calculations keep no state between calls; the one global is the text hook at the
// end.
double Dim(std::span<const float> dims, std::size_t i) { return i < dims.size() ? static_cast<double>(dims[i]) : 0.0; }

// A quotient whose divisor is 0 is left at 0.
double Quot(double a, double b) { return b != 0.0 ? a / b : 0.0; }

using Values = std::array<double, SSV_COUNT>;

// Sign convention of the value array: the bottom edge has the positive modulus, the top edge the
// negative one. Callers pass both distances as positive lengths from the centroid; a distance of 0
// gives a modulus of 0.
void Set_Y_Moduli(Values& v, double Iy, double dist_top, double dist_bottom) {
    v[SSV_WY_POS] = Quot(Iy, dist_bottom);
    v[SSV_WY_NEG] = -Quot(Iy, dist_top);
}

void Set_Z_Moduli(Values& v, double Iz, double half_width) {
    v[SSV_WZ_POS] = Quot(Iz, half_width);
    v[SSV_WZ_NEG] = -Quot(Iz, half_width);
}

// Here z runs downwards from the top edge of the section, so a centroid height found from these
// rectangles is its distance from the top.
struct Rect {
    double y, z, w, h;   // centre, width (along y), height (along z)
};

// The rectangles must share the axis y = 0, because Iz sums only their own moments with no offset
// term. IT, WT and AV_Z stay 0 and are filled by the caller. For a T with a 10 x 2 flange over a 2
// x 10 web, A = 40 and Sz = 20 * 1 + 20 * 7 = 160, so zc = 4 and Iy = 186.7 + 346.7 = 533.3.
Values Stacked_Rectangles(const std::vector<Rect>& rects, double total_height, double width) {
    Values v{};
    double A = 0, Sz = 0;
    for (const Rect& r : rects) {
        A += r.w * r.h;
        Sz += r.w * r.h * r.z;
    }
    const double zc = Quot(Sz, A);
    double Iy = 0, Iz = 0;
    for (const Rect& r : rects) {
        const double a = r.w * r.h;
        Iy += a * ((r.z - zc) * (r.z - zc) + r.h * r.h / 12.0);
        Iz += r.h * r.w * r.w * r.w / 12.0;
    }
    v[SSV_A] = A;
    v[SSV_IY] = Iy;
    v[SSV_IZ] = Iz;
    // zc is measured from the top edge, so it is the top distance as it stands and the rest of the
    // height is the bottom distance.
    Set_Y_Moduli(v, Iy, zc, total_height - zc);
    Set_Z_Moduli(v, Iz, width / 2.0);
    v[SSV_AV_Y] = 2.0 * A / 3.0;
    v[SSV_YC] = 0.0;
    v[SSV_ZC] = zc;
    v[SSV_Y_MIN] = -width / 2.0;
    v[SSV_Y_MAX] = width / 2.0;
    v[SSV_Z_MIN] = 0.0;
    v[SSV_Z_MAX] = total_height;
    return v;
}

// The sides may come in either order, since the torsion function sorts them itself.
void Set_Rectangle_Torsion(Values& v, double a, double b) {
    double It = 0;
    v[SSV_WT] = Calc_Rectangle_Torsion(a, b, &It);
    v[SSV_IT] = It;
}

}  // namespace

// Sums the odd terms of the Saint-Venant series with t the shorter side. It returns the torsion
// modulus and writes the constant only if It_out is not null; a side of 0 or less gives 0 for
// both. For a square of side t, s1 is about 0.922 and s2 about 0.401, hence It = 0.141 t^4 and Wt
// = 0.208 t^3.
double Calc_Rectangle_Torsion(double a, double b, double* It_out) {
    const double t = std::min(a, b);
    const double h = std::max(a, b);
    double It = 0, Wt = 0;
    if (t > 0.0 && h > 0.0) {
        double s1 = 0, s2 = 0;
        // As h >= t, x is at least n * pi / 2 and tanh is close to 1, so the first term falls
        // roughly as 1 / n^5. It drops below 1e-5 at n = 11 (1 / 161051), which ends the loop well
        // before 29.
        for (int n = 1; n <= 29; n += 2) {
            const double x = n * std::numbers::pi * h / (2.0 * t);
            const double n5 = std::pow(static_cast<double>(n), 5);
            const double term1 = std::tanh(x) / n5;
            // cosh overflows to infinity for large x: the term is then 0.
            const double term2 = 1.0 / (static_cast<double>(n) * n * std::cosh(x));
            s1 += term1;
            s2 += term2;
            if (std::fabs(term1) < 1e-5 && term2 < 1e-5) break;
        }
        It = t * t * t * h / 3.0 * (1.0 - 192.0 / std::pow(std::numbers::pi, 5) * (t / h) * s1);
        Wt = It / t / (1.0 - 8.0 / (std::numbers::pi * std::numbers::pi) * s2);
    }
    if (It_out) *It_out = It;
    return Wt;
}

// Entries a case does not set stay 0 from the initial clearing; the rectangle and circle rely on
// this for YC and Z_MIN, their top edge being z = 0.
std::array<double, SSV_COUNT> Simple_Shape_Values(int shape, std::span<const float> dims) {
    Values v{};
    switch (shape) {
    case SIMPLE_SHAPE_RECTANGLE: {
        const double b = Dim(dims, 0), h = Dim(dims, 1);
        v[SSV_A] = b * h;
        v[SSV_IY] = b * h * h * h / 12.0;
        v[SSV_IZ] = h * b * b * b / 12.0;
        Set_Rectangle_Torsion(v, b, h);
        Set_Y_Moduli(v, v[SSV_IY], h / 2.0, h / 2.0);
        Set_Z_Moduli(v, v[SSV_IZ], b / 2.0);
        v[SSV_AV_Z] = v[SSV_AV_Y] = 2.0 * v[SSV_A] / 3.0;
        v[SSV_ZC] = h / 2.0;
        v[SSV_Y_MIN] = -b / 2.0;
        v[SSV_Y_MAX] = b / 2.0;
        v[SSV_Z_MAX] = h;
        break;
    }
    case SIMPLE_SHAPE_T: {
        const double bf = Dim(dims, 0), hw = Dim(dims, 1), tw = Dim(dims, 2), tf = Dim(dims, 3);
        const double H = tf + hw;
        const double width = std::max(bf, tw);
        v = Stacked_Rectangles({{0, tf / 2.0, bf, tf}, {0, tf + hw / 2.0, tw, hw}}, H, width);
        // Torsion is taken from one rectangle, web thickness by full height; the flange overhangs
        // do not enter it.
        Set_Rectangle_Torsion(v, tw, H);
        const double e = H - v[SSV_ZC];   // web's free end to the centroid
        // The shear area is Iy * tw / S at the centroid, with S = tw * e^2 / 2 for the web below
        // it, so tw cancels. With the T of H = 12, zc = 4 and Iy = 533.3, e = 8 and the result is
        // 1066.7 / 64 = 16.7.
        v[SSV_AV_Z] = Quot(2.0 * v[SSV_IY], e * e);
        break;
    }
    case SIMPLE_SHAPE_DOUBLE_T: {
        const double tt = Dim(dims, 0), bt = Dim(dims, 1), hw = Dim(dims, 2), tw = Dim(dims, 3), tb = Dim(dims, 4),
                     bb = Dim(dims, 5);
        const double H = tt + hw + tb;
        const double width = std::max({bt, tw, bb});
        v = Stacked_Rectangles({{0, tt / 2.0, bt, tt}, {0, tt + hw / 2.0, tw, hw}, {0, tt + hw + tb / 2.0, bb, tb}}, H,
                               width);
        Set_Rectangle_Torsion(v, tw, H);
        const double e = tt + hw - v[SSV_ZC];   // web's lower end to the centroid
        const double Ab = bb * tb, Aw = tw * hw;
        // Same quotient Iy * tw / S, but S now also holds the bottom flange, Ab * (e + tb / 2). Ab
        // / Aw * hw is Ab / tw written through the web area; if the web area is 0, the flange term
        // drops out.
        v[SSV_AV_Z] = Quot(2.0 * v[SSV_IY], e * e + Quot(Ab, Aw) * hw * (2.0 * e + tb));
        break;
    }
    case SIMPLE_SHAPE_CIRCLE: {
        const double D = Dim(dims, 0), d = Dim(dims, 1);
        // An inner diameter of 0 or less means a solid circle.
        const double r = D / 2.0, ri = d > 0.0 ? d / 2.0 : 0.0;
        const double I = (r * r * r * r - ri * ri * ri * ri) * std::numbers::pi / 4.0;
        v[SSV_A] = (r * r - ri * ri) * std::numbers::pi;
        v[SSV_IY] = v[SSV_IZ] = I;
        v[SSV_IT] = 2.0 * I;
        v[SSV_WT] = Quot(2.0 * I, r);
        v[SSV_WY_POS] = v[SSV_WZ_POS] = Quot(I, r);
        v[SSV_WY_NEG] = v[SSV_WZ_NEG] = -Quot(I, r);
        // Shear area factor: 3/4 of the area for the solid circle, 1/2 for a ring, whatever its
        // wall thickness.
        v[SSV_AV_Z] = v[SSV_AV_Y] = (d <= 0.0 ? 0.75 : 0.5) * v[SSV_A];
        v[SSV_ZC] = r;
        v[SSV_Y_MIN] = -r;
        v[SSV_Y_MAX] = r;
        v[SSV_Z_MAX] = D;
        break;
    }
    case SIMPLE_SHAPE_GIVEN: {
        // Values in metres converted to centimetres. The given moduli belong to
        // the top (P9), bottom (P10), +y (P11) and -y (P12) edges; a modulus of 0
        // takes the half height or width as its edge distance.
        v[SSV_A] = Dim(dims, 0) * 1e4;
        v[SSV_IY] = Dim(dims, 1) * 1e8;
        v[SSV_IZ] = Dim(dims, 2) * 1e8;
        v[SSV_IT] = Dim(dims, 3) * 1e8;
        const double width = Dim(dims, 4) * 100.0, height = Dim(dims, 5) * 100.0;
        // Converts a given modulus back to an edge distance, so that the setters below apply the
        // usual signs whatever sign was entered. I = 2000 cm4 with W = 0.0001 m3 (100 cm3) gives
        // 20 cm, and 2000 / 20 restores 100.
        auto distance = [](double I, double W, double half) {
            return W != 0.0 ? std::fabs(I / (W * 1e6)) : half;
        };
        const double d_top = distance(v[SSV_IY], Dim(dims, 9), height / 2.0);
        const double d_bottom = distance(v[SSV_IY], Dim(dims, 10), height / 2.0);
        const double d_pos = distance(v[SSV_IZ], Dim(dims, 11), width / 2.0);
        const double d_neg = distance(v[SSV_IZ], Dim(dims, 12), width / 2.0);
        Set_Y_Moduli(v, v[SSV_IY], d_top, d_bottom);
        v[SSV_WZ_POS] = Quot(v[SSV_IZ], d_pos);
        v[SSV_WZ_NEG] = -Quot(v[SSV_IZ], d_neg);
        v[SSV_AV_Z] = v[SSV_AV_Y] = 2.0 * v[SSV_A] / 3.0;
        v[SSV_ZC] = height / 2.0;
        v[SSV_Y_MIN] = -width / 2.0;
        v[SSV_Y_MAX] = width / 2.0;
        v[SSV_Z_MAX] = height;
        break;
    }
    // Every other shape number lands here. Second moments and edges stay 0, and the moduli are
    // forced to the bottom-positive, top-negative convention.
    default:
        // Given area and moduli: P0 A [m2], P2 W bottom, P3 W top [m3].
        v[SSV_A] = Dim(dims, 0) * 1e4;
        v[SSV_WY_POS] = std::fabs(Dim(dims, 2) * 1e6);
        v[SSV_WY_NEG] = -std::fabs(Dim(dims, 3) * 1e6);
        break;
    }
    return v;
}

// Writes no further than the span or the count, whichever is smaller; a negative count writes
// nothing. Requested places beyond the value array are set to 0, while places beyond the count
// keep their old content. The result is always 0.
int Calc_Simple_Shape_Values(int shape, std::span<const float> dims, std::span<double> out, int count) {
    const Values v = Simple_Shape_Values(shape, dims);
    const std::size_t n = std::min(out.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < n; ++i) out[i] = i < v.size() ? v[i] : 0.0;
    return 0;
}

namespace {

// Edges instead of centre and size, with y0 <= y1 and z0 <= z1 expected, since a reversed pair
// would give a negative area. The callers put the origin at the middle of the bounding box, with z
// pointing down.
struct PlateRect {
    double y0, y1, z0, z1;
};

// Areas are added without regard to overlap, so the rectangles must only touch. The corners serve
// just for the extreme distances and have to include the outermost points in every direction the
// axes can take. Without principal, the axes stay parallel to y and z and I1, I2 are Iy, Iz.
void Values_Of_Rectangles(const std::vector<PlateRect>& rects, const std::vector<std::pair<double, double>>& corners,
                          bool principal, ShapeCodeValues* out) {
    double A = 0, Sy = 0, Sz = 0;
    for (const PlateRect& r : rects) {
        const double a = (r.y1 - r.y0) * (r.z1 - r.z0);
        A += a;
        Sy += a * (r.y0 + r.y1) / 2.0;
        Sz += a * (r.z0 + r.z1) / 2.0;
    }
    const double yc = Quot(Sy, A), zc = Quot(Sz, A);
    double Iy = 0, Iz = 0, Iyz = 0;
    for (const PlateRect& r : rects) {
        const double w = r.y1 - r.y0, h = r.z1 - r.z0, a = w * h;
        const double dy = (r.y0 + r.y1) / 2.0 - yc, dz = (r.z0 + r.z1) / 2.0 - zc;
        Iy += w * h * h * h / 12.0 + a * dz * dz;
        Iz += h * w * w * w / 12.0 + a * dy * dy;
        // A rectangle has no product moment about its own centre, so only the offset term counts.
        Iyz += a * dy * dz;
    }
    double alpha = 0.0;
    // The relative threshold keeps rounding residue in Iyz from turning the axes of a section that
    // is in effect symmetric.
    if (principal && std::fabs(Iyz) > 1e-6 * (std::fabs(Iy) + std::fabs(Iz))) {
        alpha = 0.5 * std::atan2(-2.0 * Iyz, Iz - Iy);
        // Folds the angle into -45 to 45 degrees, so that I1 stays with the axis nearer to y and
        // may be the larger or the smaller principal value. The margin of 1e-12 keeps an equal-leg
        // angle, which sits right at 45 degrees, from flipping through rounding.
        if (alpha > std::numbers::pi / 4.0 + 1e-12) alpha -= std::numbers::pi / 2.0;
        else if (alpha < -std::numbers::pi / 4.0 - 1e-12) alpha += std::numbers::pi / 2.0;
    }
    const double c = std::cos(alpha), s = std::sin(alpha);
    // First axis eta turned by alpha; a point's coordinates along the axes.
    const double I1 = Iy * c * c + Iz * s * s + Iyz * 2.0 * s * c;
    // The sum of the two second moments does not change under rotation.
    const double I2 = Iy + Iz - I1;
    double zeta_min = 0, zeta_max = 0, eta_min = 0, eta_max = 0;
    for (const auto& [py, pz] : corners) {
        const double dy = py - yc, dz = pz - zc;
        const double eta = dy * c - dz * s;
        const double zeta = dy * s + dz * c;
        zeta_min = std::min(zeta_min, zeta);
        zeta_max = std::max(zeta_max, zeta);
        eta_min = std::min(eta_min, eta);
        eta_max = std::max(eta_max, eta);
    }
    out->A = A;
    out->ys = yc;
    out->zs = zc;
    out->alpha = alpha;
    out->I1 = I1;
    out->I2 = I2;
    // The signs come from the distances: the minimum is negative, so the _neg moduli are negative
    // without an explicit minus.
    out->W1_pos = Quot(I1, zeta_max);
    out->W1_neg = Quot(I1, zeta_min);
    out->W2_pos = Quot(I2, eta_max);
    out->W2_neg = Quot(I2, eta_min);
}

std::vector<std::pair<double, double>> Box_Corners(double b, double h) {
    return {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
}

// D is the diameter of the circle that touches the outer flange face and passes through both
// web-flange corners, with no fillet: (s / 2)^2 + t^2 = D * t. For s = 6 and t = 10, D = 109 / 10
// = 10.9 and the factor is 0.145 * 0.6 = 0.087.
double Rolled_It_Alpha_D_I(double s, double t, double* D) {
    const double m = std::min(t, s), M = std::max(t, s);
    *D = t != 0.0 ? (s * s / 4.0 + t * t) / t : 0.0;
    return M != 0.0 ? 0.145 * m / M : 0.0;
}

// Counterpart for an L-shaped junction: the circle touches both outer faces and passes through the
// inner corner. For s = t = 10, D = 2 * (20 - 14.14) = 11.7. The max keeps the root real if one
// thickness is negative.
double Rolled_It_Alpha_D_U(double s, double t, double* D) {
    const double m = std::min(t, s), M = std::max(t, s);
    *D = 2.0 * (s + t - std::sqrt(std::max(2.0 * s * t, 0.0)));
    return M != 0.0 ? 0.076 * m / M : 0.0;
}

}  // namespace

// Returns 0 without touching the result when out is null or dims is empty, and 0 with a cleared
// result for an unlisted code; otherwise 1. The flags tell which groups were computed, and fields
// of a group not requested stay 0.
int Calc_Shape_Code_Values(int code, std::span<const float> dims, int groups, ShapeCodeValues* out) {
    if (!out || dims.empty()) return 0;
    *out = ShapeCodeValues{};
    if (code != 1 && code != 2 && code != 3 && code != 4 && code != 5 && code != 6 && code != 7 && code != 13)
        return 0;
    const double h = Dim(dims, 0), b = Dim(dims, 1), s = Dim(dims, 2);
    double t = Dim(dims, 3);
    if (code == 5 && std::fabs(t) < 0.01) t = s;   // equal-thickness angle
    if (groups & SHAPE_CODE_GROUP_VALUES) {
        switch (code) {
        case 1:   // I: flanges b x t, web s x (h - 2t)
            Values_Of_Rectangles({{-b / 2, b / 2, -h / 2, -h / 2 + t},
                                  {-s / 2, s / 2, -h / 2 + t, h / 2 - t},
                                  {-b / 2, b / 2, h / 2 - t, h / 2}},
                                 Box_Corners(b, h), false, out);
            break;
        case 2:   // T: flange b x t on top, web s x (h - t)
            Values_Of_Rectangles({{-b / 2, b / 2, -h / 2, -h / 2 + t}, {-s / 2, s / 2, -h / 2 + t, h / 2}},
                                 Box_Corners(b, h), false, out);
            break;
        case 3: {  // channel: web set off by (b - s)/2 from the flange centres
            const double yw = -(b - s) / 2.0;
            Values_Of_Rectangles({{-b / 2, b / 2, -h / 2, -h / 2 + t},
                                  {yw - s / 2, yw + s / 2, -h / 2 + t, h / 2 - t},
                                  {-b / 2, b / 2, h / 2 - t, h / 2}},
                                 Box_Corners(b, h), false, out);
            break;
        }
        case 5:   // angle: leg h x s along y = b/2, leg (b - s) x t along z = h/2
            Values_Of_Rectangles({{b / 2 - s, b / 2, -h / 2, h / 2}, {-b / 2, b / 2 - s, h / 2 - t, h / 2}},
                                 {{b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}, {-b / 2, h / 2 - t},
                                  {b / 2 - s, h / 2 - t}, {b / 2 - s, -h / 2}},
                                 true, out);
            break;
        // Here b is the overall width across both flanges: each runs from the far web face to b /
        // 2, which gives (b + s) / 2.
        case 6:   // Z: flanges ((b + s)/2) x t, web s x (h - 2t) centred
            Values_Of_Rectangles({{-s / 2, b / 2, -h / 2, -h / 2 + t},
                                  {-s / 2, s / 2, -h / 2 + t, h / 2 - t},
                                  {-b / 2, s / 2, h / 2 - t, h / 2}},
                                 {{b / 2, -h / 2}, {b / 2, -h / 2 + t}, {s / 2, -h / 2 + t}, {s / 2, h / 2},
                                  {-b / 2, h / 2}, {-b / 2, h / 2 - t}, {-s / 2, h / 2 - t}, {-s / 2, -h / 2}},
                                 true, out);
            break;
        // Outer rectangle minus the inner one. The centroid lies at the origin, so ys, zs and
        // alpha keep their cleared 0.
        case 4: {  // rectangular hollow: s the vertical walls, t the horizontal ones
            out->A = h * b - (h - 2 * t) * (b - 2 * s);
            out->I1 = (h * h * h * b - std::pow(h - 2 * t, 3) * (b - 2 * s)) / 12.0;
            out->I2 = (b * b * b * h - std::pow(b - 2 * s, 3) * (h - 2 * t)) / 12.0;
            out->W1_pos = Quot(out->I1, h / 2);
            out->W1_neg = -out->W1_pos;
            out->W2_pos = Quot(out->I2, b / 2);
            out->W2_neg = -out->W2_pos;
            break;
        }
        case 7: {  // round tube D, -, t
            const double D = h, tt = s, di = D - 2 * tt;
            out->A = std::numbers::pi * (D * D / 4 - di * di / 4);
            out->I1 = out->I2 = out->A * (D * D / 4 + di * di / 4) / 4;
            out->W1_pos = out->W2_pos = Quot(2 * out->I1, D);
            out->W1_neg = out->W2_neg = -out->W1_pos;
            break;
        }
        // With unequal flanges the centroid leaves mid-height, and zs is positive when it lies
        // towards the bottom flange.
        case 13: {  // unequal I: h, t top, t bottom, web s, b top, b bottom
            const double t1 = Dim(dims, 1), t2 = Dim(dims, 2), sw = Dim(dims, 3), b1 = Dim(dims, 4), b2 = Dim(dims, 5);
            const double bmax = std::max({b1, b2, sw});
            Values_Of_Rectangles({{-b1 / 2, b1 / 2, -h / 2, -h / 2 + t1},
                                  {-sw / 2, sw / 2, -h / 2 + t1, h / 2 - t2},
                                  {-b2 / 2, b2 / 2, h / 2 - t2, h / 2}},
                                 Box_Corners(bmax, h), false, out);
            break;
        }
        default:
            break;
        }
        out->flags |= SHAPE_CODE_GROUP_VALUES;
    }
    if (groups & SHAPE_CODE_GROUP_IT) {
        double D = 0, alpha = 0;
        switch (code) {
        case 1:
            alpha = Rolled_It_Alpha_D_I(s, t, &D);
            out->It = 2 * alpha * std::pow(D, 4) + (2 * (b - 0.63 * t) * t * t * t + (h - 2 * t) * s * s * s) / 3;
            break;
        case 2:
            alpha = Rolled_It_Alpha_D_I(s, t, &D);
            out->It = alpha * std::pow(D, 4) + (((h - t) - 0.315 * s) * s * s * s + (b - 0.63 * t) * t * t * t) / 3;
            break;
        case 3:
            alpha = Rolled_It_Alpha_D_U(s, t, &D);
            out->It = 2 * alpha * std::pow(D, 4) + (2 * (b - 0.315 * t) * t * t * t + (h - 2 * t) * s * s * s) / 3;
            break;
        case 5:
            alpha = Rolled_It_Alpha_D_U(s, t, &D);
            out->It = alpha * std::pow(D, 4) + (((h - t) - 0.315 * s) * s * s * s + (b - 0.315 * t) * t * t * t) / 3;
            break;
        case 6:
            alpha = Rolled_It_Alpha_D_U(s, t, &D);
            out->It = 2 * alpha * std::pow(D, 4) +
                      (2 * ((b + s) / 2 - 0.315 * t) * t * t * t + (h - 2 * t) * s * s * s) / 3;
            break;
        // Closed thin-walled cell: 4 * Am^2 over the sum of length / thickness, with Am = (h - t)
        // * (b - s) inside the wall centre lines. A 100 x 100 box with walls of 10 gives 200 *
        // 8100^2 / 1800 = 7.29e6.
        case 4: {
            const double den = t * (h - t) + s * (b - s);
            out->It = Quot(2 * s * t * std::pow((h - t) * (b - s), 2), den);
            break;
        }
        case 7: {
            const double r = h / 2, ri = h / 2 - s;
            out->It = (std::pow(r, 4) - std::pow(ri, 4)) * std::numbers::pi / 2;
            break;
        }
        // Each flange has its own junction circle; with equal flanges the sum equals that of code
        // 1.
        case 13: {
            const double t1 = Dim(dims, 1), t2 = Dim(dims, 2), sw = Dim(dims, 3), b1 = Dim(dims, 4), b2 = Dim(dims, 5);
            double D1 = 0, D2 = 0;
            const double a1 = Rolled_It_Alpha_D_I(sw, t1, &D1), a2 = Rolled_It_Alpha_D_I(sw, t2, &D2);
            out->It = (sw * sw * sw * (h - t1 - t2) + (b1 - 0.63 * t1) * t1 * t1 * t1 + (b2 - 0.63 * t2) * t2 * t2 * t2) / 3 +
                      a1 * std::pow(D1, 4) + a2 * std::pow(D2, 4);
            break;
        }
        default:
            break;
        }
        out->flags |= SHAPE_CODE_GROUP_IT;
    }
    out->b = (code == 7) ? h : (code == 13 ? std::max(Dim(dims, 4), Dim(dims, 5)) : b);
    out->h = h;
    return 1;
}

// A b of 0, including negative zero, counts as positive, unlike std::copysign; a NaN b gives the
// negative result.
double Copy_Sign(double a, double b) { return b >= 0.0 ? std::fabs(a) : -std::fabs(a); }

// A null key or a record too short to hold the word counts as no match.
int Match_Second_Word(std::span<const int> record, const int* key) {
    return key && record.size() > 1 && record[1] == *key ? 1 : 0;
}

int Match_Third_Word(std::span<const int> record, const int* key) {
    return key && record.size() > 2 && record[2] == *key ? 1 : 0;
}

// Null means that no hook is installed; whoever sets it must keep to the signature used by the
// call below.
SectionTextHook Section_Text_Hook = nullptr;

// Without a hook the result is 0 and the three outputs are left untouched, so callers need to set
// them beforehand or check the result.
int Call_Section_Text_Hook(int key, void* out1, void* out2, void* out3) {
    return Section_Text_Hook ? Section_Text_Hook(key, out1, out2, out3) : 0;
}

void Reset_Section_Hooks() { Section_Text_Hook = nullptr; }
