// Geometry of a wall line: point, tangent and natural coordinates (u along the
// line from -1 to +1, w across from -1 on the right face to +1 on the left
// face, scaled by the local half thickness), and the intersection of two wall
// faces solved with cminpack's hybrj.

#include "sections/thinwall_geometry.h"

#include <cminpack-1/cminpack.h>

#include <array>
#include <cmath>

// Turns two end points, a rise and two end thicknesses into a local frame, and maps between that
// frame and section coordinates. Dwqb_Set_Line_Geometry has to fill the record first; the point,
// tangent and inverse mappings then read it, taking n_arc == 0 as a straight line. The
// intersection solver hands the point and tangent mappings to hybrj as residual and Jacobian
// through one shared static context, whose curves, faces and tolerance must be set before a solve.
void Dwqb_Set_Line_Geometry(double y1, double z1, double y2, double z2, double f, double t1, double t2,
                            double tolerance, DwqbLineGeometry* g) {
    if (!g) return;
    *g = DwqbLineGeometry{};
    g->tolerance = tolerance;
    g->y1 = y1;
    g->z1 = z1;
    g->y2 = y2;
    g->z2 = z2;
    g->rise = f;
    g->My = (y1 + y2) / 2;
    g->Mz = (z1 + z2) / 2;
    // The local half thickness is h0 + h1 * u: t1 = 8 and t2 = 12 give h0 = 5 and h1 = 1, so 4 at
    // u = -1 and 6 at u = +1.
    g->h0 = (t1 + t2) / 4;
    g->h1 = (t2 - t1) / 4;
    const double dy = y2 - y1, dz = z2 - z1;
    const double c2 = dy * dy + dz * dz;
    const double c = std::sqrt(c2);
    g->length = c;
    if (!(c2 > 0)) return;
    g->direction = std::atan2(dz, dy);
    g->cos = dy / c;
    g->sin = dz / c;
    if (std::fabs(f) <= tolerance * c) {
        g->half_length = c / 2;
        return;
    }
    // phi is half the opening angle, from tan(phi / 2) = 2f / c. A chord of 2 with rise 1 gives
    // cphi = 0, phi = pi / 2 and R = 1, a half circle.
    const double cphi = (c2 - 4 * f * f) / (c2 + 4 * f * f);
    const double phi0 = std::atan2(std::sqrt(std::max(0.0, 1 - cphi * cphi)), cphi);
    g->phi = f < 0 ? -phi0 : phi0;
    g->R = (c2 + 4 * f * f) / (8 * f);
    // The centre lies f - R from the chord's midpoint along the left normal, so a positive rise
    // bulges to the left.
    const double k = (f - g->R) / c;
    g->My = (y1 + y2) / 2 - dz * k;
    g->Mz = (z1 + z2) / 2 + dy * k;
    // Rounding down to an even count puts a vertex at u = 0; a very flat arc still gets one
    // segment, since 0 would mark it as straight.
    const int n = 2 * static_cast<int>(phi0 / (2 * std::sqrt(6 * tolerance)));
    g->n_arc = n < 1 ? 1 : n;
    g->length = std::fabs(2 * g->R * g->phi);
}

void Dwqb_Geometry_Point(double u, double w, const DwqbLineGeometry* g, double* y, double* z) {
    double yy = 0, zz = 0;
    if (g) {
        double gg = g->R + w * (g->h0 + g->h1 * u);
        double a;
        if (g->n_arc == 0) {
            a = u * g->half_length;
        } else {
            // R and phi share their sign, so an arc with negative rise still runs from point 1 to
            // point 2 and w = +1 stays on the left.
            const double th = u * g->phi;
            a = gg * std::sin(th);
            gg = gg * std::cos(th);
        }
        yy = g->My + a * g->cos - gg * g->sin;
        zz = g->Mz + a * g->sin + gg * g->cos;
    }
    if (y) *y = yy;
    if (z) *z = zz;
}

// Derivative of Dwqb_Geometry_Point by u at fixed w, not normalised. The h1 terms come from the
// taper, which tilts a face against the centre line.
void Dwqb_Geometry_Tangent(double u, double w, const DwqbLineGeometry* g, double* dy, double* dz) {
    double A = 0, G = 0;
    if (g) {
        if (g->n_arc == 0) {
            A = g->half_length;
            G = w * g->h1;
        } else {
            const double th = u * g->phi;
            const double gg = g->R + w * (g->h0 + g->h1 * u);
            const double p = gg * g->phi;
            A = p * std::cos(th) + w * g->h1 * std::sin(th);
            G = w * g->h1 * std::cos(th) - p * std::sin(th);
        }
    }
    const double c = g ? g->cos : 1, s = g ? g->sin : 0;
    if (dy) *dy = A * c - G * s;
    if (dz) *dz = A * s + G * c;
}

void Dwqb_Geometry_Local(double y, double z, const DwqbLineGeometry* g, double* u_out, double* w_out) {
    double u = 0, w = 0;
    if (g) {
        const double Dy = y - g->My, Dz = z - g->Mz;
        if (g->n_arc == 0) {
            if (g->half_length > 0) {
                u = (Dy * g->cos + Dz * g->sin) / g->half_length;
                const double h = g->h0 + g->h1 * u;
                w = h != 0 ? (Dz * g->cos - Dy * g->sin) / h : 0;
            }
        } else {
            double d = std::sqrt(Dy * Dy + Dz * Dz);
            double p = Dy * g->cos + Dz * g->sin;
            double q = Dz * g->cos - Dy * g->sin;
            // Points of an arc with negative R have a negative radius in the mapping; flipping the
            // signs brings the angle back to 0 at mid-arc and makes d comparable with R.
            if (g->R < 0) {
                d = -d;
                p = -p;
                q = -q;
            }
            const double angle = (p == 0 && q == 0) ? 0 : std::atan2(p, q);
            u = g->phi != 0 ? angle / g->phi : 0;
            const double h = g->h0 + g->h1 * u;
            w = h != 0 ? (d - g->R) / h : 0;
        }
    }
    if (u_out) *u_out = u;
    if (w_out) *w_out = w;
}

DwqbIntersectionContext& Dwqb_Intersection_Context() {
    static DwqbIntersectionContext context;
    return context;
}

void Dwqb_Outline_Intersection_Residual(const double x[2], double F[2], double J[4], int* request) {
    DwqbIntersectionContext& c = Dwqb_Intersection_Context();
    if (!request) return;
    if (*request == 1) {
        ++c.evaluations;
        double ya, za, yb, zb;
        Dwqb_Geometry_Point(x[0], c.wA, &c.A, &ya, &za);
        Dwqb_Geometry_Point(x[1], c.wB, &c.B, &yb, &zb);
        F[0] = ya - yb;
        F[1] = za - zb;
        // The test is on the squared distance, so 1e-10 means a gap of 1e-5. The point is kept
        // here because hybrj evaluates trial points outside the caller's x.
        if (F[0] * F[0] + F[1] * F[1] <= c.tolerance) {
            *request = -1;
            c.solved[0] = x[0];
            c.solved[1] = x[1];
        }
    } else if (*request == 2) {
        double ta_y, ta_z, tb_y, tb_z;
        Dwqb_Geometry_Tangent(x[0], c.wA, &c.A, &ta_y, &ta_z);
        Dwqb_Geometry_Tangent(x[1], c.wB, &c.B, &tb_y, &tb_z);
        // column-major: column 0 = dF/du, column 1 = dF/dv
        J[0] = ta_y;
        J[1] = ta_z;
        J[2] = -tb_y;
        J[3] = -tb_z;
    }
}

namespace {

int Intersection_Callback(void*, int, const double* x, double* fvec, double* fjac, int, int iflag) {
    int request = iflag;
    if (iflag == 1) {
        Dwqb_Outline_Intersection_Residual(x, fvec, nullptr, &request);
        return request < 0 ? -1 : 0;
    }
    if (iflag == 2) Dwqb_Outline_Intersection_Residual(x, nullptr, fjac, &request);
    return 0;
}

}  // namespace

int Dwqb_Solve_Outline_Intersection(double* u, double* v, double u0, double v0) {
    DwqbIntersectionContext& c = Dwqb_Intersection_Context();
    c.evaluations = 0;
    std::array<double, 2> x{u0, v0}, fvec{};
    std::array<double, 4> fjac{};
    // the work array of 15: diag, r (n(n+1)/2), qtf and four work vectors
    std::array<double, 15> work{};
    double* diag = work.data();
    double* r = diag + 2;
    double* qtf = r + 3;
    double* wa1 = qtf + 2;
    int nfev = 0, njev = 0;
    const double xtol = 0.001 * std::sqrt(c.tolerance);
    const int info = hybrj(Intersection_Callback, nullptr, 2, x.data(), fvec.data(), fjac.data(), 2, xtol, 50, diag, 1,
                           100.0, 0, &nfev, &njev, r, 3, qtf, wa1, wa1 + 2, wa1 + 4, wa1 + 6);
    // a stop from the residual leaves x at the last accepted iterate: the
    // point that met the tolerance is the solution
    if (info == -1) {
        x[0] = c.solved[0];
        x[1] = c.solved[1];
    }
    if (u) *u = x[0];
    if (v) *v = x[1];
    return info == 1 || info == -1 ? 1 : 0;
}

int Dwqb_Walk_Geometry(const DwqbLineGeometry* g, int m, int (*edge)(double, double, double, double, double, double, void*),
                       void* user) {
    if (!g || !edge) return 0;
    if (m < 0) m = g->n_arc;
    if (m < 1) m = 1;
    int result = 0;
    double ua = -1, ya = g->y1, za = g->z1;
    for (int i = 1; i <= m; ++i) {
        double ub, yb, zb;
        // Taking the last end from the stored coordinates closes the chain on the node without
        // rounding error. With m = 4 the inner stops are u = -0.5, 0 and 0.5.
        if (i == m) {
            ub = 1;
            yb = g->y2;
            zb = g->z2;
        } else {
            ub = -1 + 2.0 * i / m;
            Dwqb_Geometry_Point(ub, 0, g, &yb, &zb);
        }
        result = edge(ya, za, yb, zb, ua, ub, user);
        if (result == 0) return 0;
        ua = ub;
        ya = yb;
        za = zb;
    }
    return result;
}
