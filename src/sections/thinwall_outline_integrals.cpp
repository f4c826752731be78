// Section values of the outline mode from area integrals, the extreme
// fibres from the outline points, the warping integrals of the wall lines
// and their normalisation per part, and the shear centre of the section.

#include "sections/thinwall_geometry.h"
#include "sections/thinwall_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns raw area moments into centroid, principal axes, extreme fibres and moduli, and integrates
// the warping of the included wall lines over their area. The line integrals are summed into
// groups, then a first tree walk takes the mean warping out of the groups; with several parts a
// second walk shifts them again by terms of a common pair Py, Pz. The shear centre comes last
// because it reads the root's normalised sums. It lands in this one static state object, which the
// accessors expose and the reset clears.
DwqbOutlineState g_state;

// Central moments int (y - a)^p (z - b)^q dA, p + q <= 3, from the raw moments.
double Central(std::span<const double, 16> r, int p, int q, double a, double b) {
    // The table is indexed by the power of y first, so raw(1, 2) reads slot 8, the yzz moment. The
    // -1 entries lie beyond third order and are not reached while p + q <= 3.
    auto raw = [&](int i, int j) -> double {
        // A, y, z, yy, yz, zz, yyy, yyz, yzz, zzz
        static constexpr int idx[4][4] = {{0, 2, 5, 9}, {1, 4, 8, -1}, {3, 7, -1, -1}, {6, -1, -1, -1}};
        const int k = idx[i][j];
        return k < 0 ? 0.0 : r[static_cast<std::size_t>(k)];
    };
    static constexpr int binom[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    double s = 0;
    // For p = 2, q = 0 this expands to a*a*A - 2*a*r[1] + r[3]. std::pow(0, 0) is 1, so a = 0
    // needs no special case.
    for (int i = 0; i <= p; ++i)
        for (int j = 0; j <= q; ++j)
            s += binom[p][i] * binom[q][j] * std::pow(-a, p - i) * std::pow(-b, q - j) * raw(i, j);
    return s;
}

// Centroid, rotation and coefficients must be set before the first Point call, since a later
// change would mix extremes from different systems. The first point sets the ranges outright, as
// starting from zero would hide a range on one side of zero.
struct OutlineExtremesWalk {
    DwqbSectionValues* V;
    bool seen = false;
    bool rotated = false;
    double yc = 0, zc = 0, c = 1, ms = 0;   // cos alpha, -sin alpha
    double ay = 0, by = 0, az = 0, bz = 0;  // bending coefficients
    void Point(double y, double z) {
        const double dy = y - yc, dz = z - zc;
        // The coupled bending formula holds without rotating to principal axes. Iy = 2, Iz = 8,
        // Iyz = 0 give ay = 0.5 and bz = -0.125, so dy = 4, dz = 2 yields a = 1 and b = -0.5.
        const double a = ay * dz + by * dy;   // unit stress of My
        const double b = az * dz + bz * dy;   // unit stress of Mz
        double eta = dy, zeta = dz;
        if (rotated) {
            const double s = -ms;
            eta = c * dy + s * dz;
            zeta = -s * dy + c * dz;
        }
        DwqbSectionValues& v = *V;
        if (!seen) {
            v.My_min = v.My_max = a;
            v.Mz_min = v.Mz_max = b;
            v.eta_min = v.eta_max = eta;
            v.zeta_min = v.zeta_max = zeta;
            seen = true;
            return;
        }
        v.My_min = std::min(v.My_min, a);
        v.My_max = std::max(v.My_max, a);
        v.Mz_min = std::min(v.Mz_min, b);
        v.Mz_max = std::max(v.Mz_max, b);
        v.eta_min = std::min(v.eta_min, eta);
        v.eta_max = std::max(v.eta_max, eta);
        v.zeta_min = std::min(v.zeta_min, zeta);
        v.zeta_max = std::max(v.zeta_max, zeta);
    }
};

// The outline walk of the section values: the extreme fibres in the
// principal system and the extreme unit stresses of biaxial bending over
// every outline point of the included lines under the node.
void Dwqb_Outline_Extremes(const DwqbPartNode* node, OutlineExtremesWalk& walk, int depth) {
    // A node that is not a group adds no points, so a single line passed as the root yields no
    // extremes. The depth limit also ends the descent in a tree that loops back on itself.
    if (!node || !node->is_group() || depth > 8) return;
    const DwqbModel& m = Dwqb_Model();
    for (const DwqbPartNode* c : node->children) {
        if (!c) continue;
        if (c->is_group()) {
            Dwqb_Outline_Extremes(c, walk, depth + 1);
            continue;
        }
        if (!c->is_line() || c->included != 1 || c->line < 0 || c->line >= static_cast<int>(m.lines.size())) continue;
        for (const DwqbOutlineSegment& s : m.lines[static_cast<std::size_t>(c->line)].outline) {
            if (!Dwqb_Segment_Used(s)) continue;
            if (!(s.flags & SEG_ARC)) {
                walk.Point(s.y1, s.z1);
                walk.Point(s.y2, s.z2);
                continue;
            }
            // An arc with n = 0 still contributes its two ends. The last parameter is written as
            // 1.0 so that rounding cannot miss the end.
            const int n = std::max(1, 2 * s.n);
            for (int i = 0; i <= n; ++i) {
                double y = 0, z = 0;
                Dwqb_Segment_Point(i == n ? 1.0 : -1.0 + 2.0 * i / n, &s, &y, &z);
                walk.Point(y, z);
            }
        }
    }
}

}  // namespace

DwqbOutlineState& Dwqb_Outline_State() { return g_state; }
void Reset_Dwqb_Outline_State() { g_state = DwqbOutlineState{}; }
const DwqbSectionValues* Dwqb_Whole_Values() { return g_state.whole_set ? &g_state.whole : nullptr; }
const DwqbShearCentreRecord* Dwqb_Shear_Centre_Values() {
    return g_state.shear_centre_set ? &g_state.shear_centre : nullptr;
}

// Slots 0 to 9 of r hold the moments in the order Central reads them, 10 to 13 the smallest and
// largest y and z, 14 and 15 the thickness range. A null node ends the work before the values that
// need outline points.
void Dwqb_Calc_Section_Values(const DwqbPartNode* node, std::span<const double, 16> r, DwqbSectionValues* out) {
    if (!out) return;
    DwqbSectionValues& v = *out;
    v = DwqbSectionValues{};
    v.A = r[0];
    v.Sy = r[1];
    v.Sz = r[2];
    v.Iyy0 = r[3];
    v.Iyz0 = r[4];
    v.Izz0 = r[5];
    const double A = r[0];
    if (A > 0) {
        v.yc = r[1] / A;
        v.zc = r[2] / A;
        // Iyy0 is the integral of y*y, but Iy is the moment about the y axis and so comes from
        // r[5], the zz integral. A = 10, zc = 3 and r[5] = 120 give Iy = 30.
        v.Iy = r[5] - v.zc * v.zc * A;
        v.Iz = r[3] - v.yc * v.yc * A;
        v.Iyz = r[4] - A * v.yc * v.zc;
    } else {
        v.Iy = r[5];
        v.Iz = r[3];
        v.Iyz = r[4];
    }
    // R and S are the central integrals of y*(y*y + z*z) and z*(y*y + z*z). They turn with the
    // axes like a vector, because y*y + z*z does not change under rotation.
    const double R = Central(r, 3, 0, v.yc, v.zc) + Central(r, 1, 2, v.yc, v.zc);
    const double S = Central(r, 2, 1, v.yc, v.zc) + Central(r, 0, 3, v.yc, v.zc);
    const double Iy = v.Iy, Iz = v.Iz, Iyz = v.Iyz;
    // The test is relative to Iy + Iz and so independent of units. It keeps rounding noise in a
    // section with Iy = Iz from choosing an arbitrary angle.
    if (std::fabs(Iyz) <= 1e-6 * (std::fabs(Iy) + std::fabs(Iz))) {
        v.alpha = 0;
        v.I_eta = Iy;
        v.I_zeta = Iz;
        v.r_eta = Iz > 0 ? R / Iz : 0;
        v.r_zeta = Iy > 0 ? S / Iy : 0;
    } else {
        // Folding theta into -45 to 45 degrees and swapping the moments keeps eta the axis nearest
        // to y. Iy = 1, Iz = 3, Iyz = 1 give phi = -135 and theta = -67.5 degrees, folded to 22.5,
        // with I_eta = 0.586 and I_zeta = 3.414 after the swap.
        const double phi = std::atan2(-2 * Iyz, Iy - Iz);
        double theta = phi / 2;
        const double W = std::sqrt((Iy - Iz) * (Iy - Iz) + 4 * Iyz * Iyz);
        double I1 = (Iy + Iz + W) / 2, I2 = (Iy + Iz - W) / 2;
        if (theta < -std::numbers::pi / 4) {
            theta += std::numbers::pi / 2;
            std::swap(I1, I2);
        } else if (theta > std::numbers::pi / 4) {
            theta -= std::numbers::pi / 2;
            std::swap(I1, I2);
        }
        v.alpha = theta;
        v.I_eta = I1;
        v.I_zeta = I2;
        const double c = std::cos(theta), s = std::sin(theta);
        const double Rp = R * c + S * s, Sp = S * c - R * s;
        v.r_eta = v.I_zeta > 0 ? Rp / v.I_zeta : 0;
        v.r_zeta = v.I_eta > 0 ? Sp / v.I_eta : 0;
    }
    v.dy_min = r[10] - v.yc;
    v.dy_max = r[11] - v.yc;
    v.dz_min = r[12] - v.zc;
    v.dz_max = r[13] - v.zc;
    v.t_min = r[14];
    v.t_max = r[15];
    v.Wy_min = Quotient_Or_Zero(Iy, v.dz_min);
    v.Wy_max = Quotient_Or_Zero(Iy, v.dz_max);
    v.Wz_min = Quotient_Or_Zero(Iz, v.dy_min);
    v.Wz_max = Quotient_Or_Zero(Iz, v.dy_max);
    if (!node) return;
    OutlineExtremesWalk walk{&v};
    walk.yc = v.yc;
    walk.zc = v.zc;
    if (std::fabs(v.alpha) > 1e-6) {
        walk.rotated = true;
        walk.c = std::cos(v.alpha);
        walk.ms = -std::sin(v.alpha);
    }
    // With det = 0 the coefficients stay zero, so the unit stresses are zero too and the inversion
    // below leaves them alone.
    const double det = Iy * Iz - Iyz * Iyz;
    if (det != 0) {
        walk.ay = Iz / det;
        walk.by = -Iyz / det;
        walk.az = Iyz / det;
        walk.bz = -Iy / det;
    }
    Dwqb_Outline_Extremes(node, walk, 0);
    // The walk stored stresses per unit moment; their reciprocals are moduli, so 0.25 becomes 4.
    for (double* x : {&v.My_min, &v.My_max, &v.Mz_min, &v.Mz_max})
        if (*x != 0) *x = 1 / *x;
    v.W_eta_min = Quotient_Or_Zero(v.I_eta, v.zeta_min);
    v.W_eta_max = Quotient_Or_Zero(v.I_eta, v.zeta_max);
    v.W_zeta_min = Quotient_Or_Zero(v.I_zeta, v.eta_min);
    v.W_zeta_max = Quotient_Or_Zero(v.I_zeta, v.eta_max);
}

// ------------------------------------------------------------------ warping integrals

DwqbShearIntegrals Dwqb_Node_Shear_Integrals(const DwqbPartNode& n) {
    namespace V = dwqb_v;
    // Two runs of slots are copied, ten from A2 and seven from W, so the order of the dwqb_v
    // enumerators matters: a slot inserted within a run would shift the integrals behind it.
    DwqbShearIntegrals I{};
    for (int i = 0; i < 10; ++i) I[static_cast<std::size_t>(i)] = n.v[static_cast<std::size_t>(V::A2 + i)];
    for (int i = 0; i < 7; ++i) I[static_cast<std::size_t>(10 + i)] = n.v[static_cast<std::size_t>(V::W + i)];
    I[17] = n.v[V::OPEN_TORSION];
    I[18] = n.v[V::AFTER_TORSION];
    return I;
}

// The end ordinates and the cell term must already be in rec.samples. The sums are assigned, not
// added, so a repeated call replaces them.
void Dwqb_Line_Warping_Integrals(DwqbPartNode& rec) {
    namespace V = dwqb_v;
    const DwqbModel& m = Dwqb_Model();
    if (rec.line < 0 || rec.line >= static_cast<int>(m.lines.size())) return;
    const DwqbLine& Ln = m.lines[static_cast<std::size_t>(rec.line)];
    const DwqbLineGeometry& g = Ln.geometry;
    const double w1 = rec.samples.warp_start, w2 = rec.samples.warp_end;
    const double psi = rec.samples.cell_term;
    const double L = g.length;
    double Sw = 0, Swy = 0, Swz = 0, Sww = 0, Swyy = 0, Swzz = 0, Swyz = 0;
    if (g.n_arc == 0 && std::fabs(g.h1) <= 0.0001 * std::fabs(g.h0)) {
        // t is the mean thickness and dt its change from start to end. Position, warping and
        // thickness are linear here, so odd powers cancel, and x^2 and x^4 integrated over -1/2 to
        // 1/2 give the 1/12 and 1/80.
        const double t = 2 * g.h0, dt = 4 * g.h1;
        const double wb = (w1 + w2) / 2, dw = w2 - w1;
        const double yb = (g.y1 + g.y2) / 2, zb = (g.z1 + g.z2) / 2;
        const double dy = g.y2 - g.y1, dz = g.z2 - g.z1;
        Sw = (wb * t + dt * dw / 12) * L;
        Swy = (yb * t * wb + (dy * t * dw + (dy * wb + yb * dw) * dt) / 12) * L;
        Swz = (zb * t * wb + (dz * t * dw + (dz * wb + zb * dw) * dt) / 12) * L;
        Sww = (wb * wb * t + dw * (dw * t + 2 * dt * wb) / 12) * L;
        Swyy = (dy * dy * dt * dw / 80 + yb * yb * wb * t +
                ((2 * dy * yb * dw + dy * dy * wb) * t + (yb * yb * dw + 2 * wb * dy * yb) * dt) / 12) *
               L;
        Swzz = (dz * dz * dt * dw / 80 + zb * zb * wb * t +
                ((2 * dz * zb * dw + dz * dz * wb) * t + (zb * zb * dw + 2 * wb * dz * zb) * dt) / 12) *
               L;
        Swyz = ((((dy * zb + yb * dz) * dw + wb * dy * dz) * t + ((dy * zb + yb * dz) * wb + dw * yb * zb) * dt) / 12 +
                t * wb * yb * zb + dy * dz * dt * dw / 80) *
               L;
    } else {
        // Curved or tapered walls get one to four equal pieces with five Gauss points each. Two
        // pieces are centred at u = -0.5 and 0.5.
        const int pieces = std::min(std::max(g.n_arc, 1), 4);
        auto thick = [&](double u) { return 2 * (g.h0 + g.h1 * u); };
        const double y1 = g.y1, z1 = g.z1;
        for (int k = 1; k <= pieces; ++k)
            for (int j = 0; j < 5; ++j) {
                const double u = (2.0 * k - 1) / pieces - 1 + DWQB_GAUSS5_X[j] / pieces;
                const double wgt = DWQB_GAUSS5_W[j] / pieces;
                double y = 0, z = 0;
                Dwqb_Geometry_Point(u, 0, &g, &y, &z);
                double sigma;
                if (g.n_arc == 0) {
                    sigma = ((g.z2 - g.z1) * y1 - (g.y2 - g.y1) * z1) * (1 + u) / 2;
                } else {
                    // cross(C, P(u) - P1) - R^2 phi (1 + u)
                    sigma = g.My * (z - z1) - g.Mz * (y - y1) - g.R * g.R * g.phi * (1 + u);
                }
                double c = 0;
                if (psi != 0) {
                    double J = 0;
                    for (int q = 0; q < 5; ++q) {
                        // Inner quadrature from the wall's start to u: J averages 1 / thickness
                        // over that stretch, and zero thickness is skipped to avoid the division.
                        const double tv = thick(-1 + (1 + DWQB_GAUSS5_X[q]) * (1 + u) / 2);
                        if (tv != 0) J += DWQB_GAUSS5_W[q] / tv;
                    }
                    c = psi * L * ((1 + u) / 2) * J;
                }
                const double w = w1 + sigma - c;
                const double f = wgt * thick(u) * L;
                Sw += f * w;
                Swy += f * w * y;
                Swz += f * w * z;
                Sww += f * w * w;
                Swyy += f * w * y * y;
                Swzz += f * w * z * z;
                Swyz += f * w * y * z;
            }
    }
    rec.v[V::W] = Sw;
    rec.v[V::WY] = Swy;
    rec.v[V::WZ] = Swz;
    rec.v[V::WW] = Sww;
    rec.v[V::WYY] = Swyy;
    rec.v[V::WYZ] = Swyz;
    rec.v[V::WZZ] = Swzz;
}

void Dwqb_Normalise_Part_Warping(DwqbPartNode* node, DwqbNormaliseContext* ctx) {
    namespace V = dwqb_v;
    if (!node || !ctx) return;
    auto& p = node->v;
    const double A = p[V::A2];
    double mean = A != 0 ? p[V::W] / A : 0;
    const double yc = A != 0 ? p[V::Y2] / A : 0, zc = A != 0 ? p[V::Z2] / A : 0;
    // In mode 1 the part's own mean gains a term from the offset between its centroid and the
    // parent's. Without a parent the call returns before it changes anything.
    if (ctx->mode == 1) {
        if (!ctx->parent) return;
        const auto& q = ctx->parent->v;
        const double inv = q[V::A2] != 0 ? 1 / q[V::A2] : 0;
        const double yp = q[V::Y2] * inv, zp = q[V::Z2] * inv;
        mean += (zp - zc) * ctx->Py + (yc - yp) * ctx->Pz;
        ctx->yc = yp;
        ctx->zc = zp;
    } else {
        ctx->yc = yc;
        ctx->zc = zc;
    }
    ctx->mean = mean;
    const double a = mean;
    auto shift = [&](std::array<double, dwqb_v::COUNT>& s) {
        // WW must be updated before W, because for the part itself the formula needs the unshifted
        // p[W]. A = 2, W = 6, WW = 20 give a = 3 and WW = 20 + 3 * (6 - 12) = 2.
        s[V::WW] += a * (a * A - 2 * p[V::W]);
        s[V::W] -= a * A;
        s[V::WY] -= a * p[V::Y2];
        s[V::WZ] -= a * p[V::Z2];
        s[V::WYY] -= a * p[V::YY2];
        s[V::WYZ] -= a * p[V::YZ2];
        s[V::WZZ] -= a * p[V::ZZ2];
    };
    // The parent goes first, since its change is computed from the part's values before they move.
    // A node that is itself ctx->parent is shifted only once.
    if (ctx->parent && ctx->parent != node) shift(ctx->parent->v);
    shift(p);
    // The part must already be shifted, as its shear centre is read from the normalised integrals.
    // Slots 0 to 6 of the sums use the principal record's moments, 7 to 13 the same products with
    // those of the section values.
    if (ctx->mode != 1 && ctx->parts > 1) {
        DwqbPrincipalRecord pr{};
        const double second[6] = {p[V::A2], p[V::Y2], p[V::Z2], p[V::YY2], p[V::YZ2], p[V::ZZ2]};
        Dwqb_Calc_Principal_Record(second, &pr);
        DwqbSectionValues sv;
        Dwqb_Calc_Section_Values(node, node->raw(), &sv);
        DwqbShearCentreRecord sc{};
        Dwqb_Calc_Shear_Centre(Dwqb_Node_Shear_Integrals(*node), p[V::OMEGA_MIN], p[V::OMEGA_MAX], &sc);
        const double ym = sc[0], zm = sc[1];
        const double Iy2 = pr[8], Iz2 = pr[9], Iyz2 = pr[10];
        const double add[14] = {Iz2,       Iy2,        Iyz2,       Iy2 * ym,  Iyz2 * ym, Iyz2 * zm, Iz2 * zm,
                                sv.Iz,     sv.Iy,      sv.Iyz,     sv.Iy * ym, sv.Iyz * ym, sv.Iyz * zm, sv.Iz * zm};
        for (std::size_t i = 0; i < 14; ++i) ctx->sums[i] += add[i];
    }
}

int Dwqb_Normalise_Part_Warping_Visit(DwqbPartNode* node, void* context) {
    if (node && context) Dwqb_Normalise_Part_Warping(node, static_cast<DwqbNormaliseContext*>(context));
    return 1;
}

namespace {

// Passes on the mean and centroid that Dwqb_Normalise_Part_Warping last left in the context, so a
// line relies on its group having been handled before it.
int Shift_Member(DwqbShearSlot* member, void* context) {
    const DwqbNormaliseContext& c = *static_cast<const DwqbNormaliseContext*>(context);
    DwqbWarpShift s{c.mean, c.yc, c.zc};
    return Dwqb_Shift_Line_Warping(member, &s);
}

void Normalise_Walk(DwqbNormaliseContext& ctx) {
    DwqbPartVisitor v;
    v.group_pre = [](DwqbPartNode* g, void* u) { return Dwqb_Normalise_Part_Warping_Visit(g, u); };
    v.member = Shift_Member;
    v.user2 = &ctx;
    v.user4 = &ctx;
    Dwqb_Visit_Part_Tree(v);
}

}  // namespace

int Dwqb_Calc_Warping_Integrals() {
    namespace V = dwqb_v;
    DwqbPartNode* all = Dwqb_All_Lines_Group();
    if (!all || all->children.empty()) return 1;
    for (DwqbPartNode* rec : all->children)
        if (rec && rec->is_line() && rec->included == 1 && rec->line >= 0) Dwqb_Line_Warping_Integrals(*rec);
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    if (!root) return 1;
    // the groups' warping sums are formed afresh
    for (DwqbPartNode* part : root->children)
        if (part) std::fill(part->v.begin() + V::W, part->v.begin() + V::W + 7, 0.0);
    std::fill(root->v.begin() + V::W, root->v.begin() + V::W + 7, 0.0);
    Dwqb_Sum_Group_Warping(root);
    // One context serves both walks, because the sums gathered in the first yield Py and Pz for
    // the second. It is new for each calculation, as the sums are added to.
    DwqbNormaliseContext ctx;
    ctx.parent = root;
    ctx.parts = root->child_count();
    Normalise_Walk(ctx);
    if (root->child_count() > 1) {
        const auto& S = ctx.sums;
        // Py and Pz solve a 2x2 system with the summed moments as matrix and the moment-weighted
        // shear centres as right side. Without Iyz, and with d the inverse determinant, parts of
        // Iy = 1 and 3 at ym = 0 and 4 give Py = 12 / 4 = 3.
        double a = S[1], b = S[0], c = S[2], d = 0;
        if (Dwqb_Regularise_2x2(&a, &b, &c, &d)) {
            ctx.Py = (S[0] * (S[3] - S[5]) + S[2] * (S[6] - S[4])) * d;
            ctx.Pz = (S[1] * (S[6] - S[4]) + S[2] * (S[3] - S[5])) * d;
        } else {
            // If the first system is rejected, the same equations are formed from the second set
            // of sums, seven slots further on.
            a = S[8];
            b = S[7];
            c = S[9];
            Dwqb_Regularise_2x2(&a, &b, &c, &d);
            ctx.Py = (S[7] * (S[10] - S[12]) + S[9] * (S[13] - S[11])) * d;
            ctx.Pz = (S[8] * (S[13] - S[11]) + S[9] * (S[10] - S[12])) * d;
        }
        ctx.mode = 1;
        Normalise_Walk(ctx);
    }
    DwqbOutlineState& st = Dwqb_Outline_State();
    Dwqb_Calc_Shear_Centre(Dwqb_Node_Shear_Integrals(*root), root->v[V::OMEGA_MIN], root->v[V::OMEGA_MAX],
                           &st.shear_centre);
    st.shear_centre_set = true;
    return 1;
}
