// Outline mode: section values from area integrals, warping integrals of
// lines and parts with their normalisation, and the final values with the
// caller's given values.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_topology.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace thinwall_outline_values_tests {

namespace V = dwqb_v;

// ------------------------------------------------------------------ rectangles

struct Rect {
    double y1, y2, z1, z2;
};

// int y^m z^n dA over a rectangle.
double Moment(const Rect& r, int m, int n) {
    auto f = [](double a, double b, int k) { return (std::pow(b, k + 1) - std::pow(a, k + 1)) / (k + 1); };
    return f(r.y1, r.y2, m) * f(r.z1, r.z2, n);
}

// The raw integral record of a union of rectangles (no thickness extents).
std::array<double, 16> Raw(const std::vector<Rect>& rs) {
    static constexpr int p[10][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {3, 0}, {2, 1}, {1, 2}, {0, 3}};
    std::array<double, 16> r{};
    for (int i = 0; i < 10; ++i)
        for (const Rect& x : rs) r[static_cast<std::size_t>(i)] += Moment(x, p[i][0], p[i][1]);
    r[10] = r[12] = 1e300;
    r[11] = r[13] = -1e300;
    for (const Rect& x : rs) {
        r[10] = std::min(r[10], x.y1);
        r[11] = std::max(r[11], x.y2);
        r[12] = std::min(r[12], x.z1);
        r[13] = std::max(r[13], x.z2);
    }
    return r;
}

DwqbSectionValues Values_Of(const std::vector<Rect>& rs) {
    const std::array<double, 16> raw = Raw(rs);
    DwqbSectionValues v;
    Dwqb_Calc_Section_Values(nullptr, std::span<const double, 16>(raw), &v);
    return v;
}

TEST(OutlineValues, UnitSquare) {
    const DwqbSectionValues v = Values_Of({{0, 1, 0, 1}});
    EXPECT_DOUBLE_EQ(v.A, 1);
    EXPECT_DOUBLE_EQ(v.yc, 0.5);
    EXPECT_DOUBLE_EQ(v.zc, 0.5);
    EXPECT_DOUBLE_EQ(v.Izz0, 1.0 / 3);
    EXPECT_NEAR(v.Iy, 1.0 / 12, 1e-15);
    EXPECT_NEAR(v.Iz, 1.0 / 12, 1e-15);
    EXPECT_NEAR(v.Iyz, 0, 1e-15);
    EXPECT_EQ(v.alpha, 0);
    EXPECT_NEAR(v.Wy_min, -1.0 / 6, 1e-15);
    EXPECT_NEAR(v.Wy_max, 1.0 / 6, 1e-15);
    EXPECT_NEAR(v.r_eta, 0, 1e-14);
    EXPECT_NEAR(v.r_zeta, 0, 1e-14);
}

struct AngleCase {
    const char* name;
    std::vector<Rect> rects;
    bool eta_is_larger;   // the principal axis nearer y carries the larger moment
};

class OutlineAngles : public testing::TestWithParam<AngleCase> {};

TEST_P(OutlineAngles, PrincipalAxisNearestToY) {
    const AngleCase& c = GetParam();
    const DwqbSectionValues v = Values_Of(c.rects);
    EXPECT_LE(std::fabs(v.alpha), std::numbers::pi / 4 + 1e-15);
    const double s = std::sin(v.alpha), co = std::cos(v.alpha);
    // the moment about eta is int zeta^2 with zeta = -s y + c z, and the
    // product moment of the principal axes vanishes
    EXPECT_NEAR(v.I_eta, s * s * v.Iz + co * co * v.Iy - 2 * s * co * v.Iyz, 1e-9 * v.I_eta);
    EXPECT_NEAR(v.I_zeta, co * co * v.Iz + s * s * v.Iy + 2 * s * co * v.Iyz, 1e-9 * v.I_zeta);
    EXPECT_NEAR(-s * co * v.Iz + (co * co - s * s) * v.Iyz + s * co * v.Iy, 0, 1e-9 * v.I_eta);
    EXPECT_EQ(v.I_eta > v.I_zeta, c.eta_is_larger);
    // centroidal moments from the rectangles by the parallel-axis theorem
    double A = 0, Sy = 0, Sz = 0;
    for (const Rect& r : c.rects) {
        A += Moment(r, 0, 0);
        Sy += Moment(r, 1, 0);
        Sz += Moment(r, 0, 1);
    }
    double Iy = 0, Iyz = 0;
    for (const Rect& r : c.rects) {
        const double a = Moment(r, 0, 0), ym = (r.y1 + r.y2) / 2 - Sy / A, zm = (r.z1 + r.z2) / 2 - Sz / A;
        Iy += (r.y2 - r.y1) * std::pow(r.z2 - r.z1, 3) / 12 + a * zm * zm;
        Iyz += a * ym * zm;
    }
    EXPECT_NEAR(v.Iy, Iy, 1e-9 * Iy);
    EXPECT_NEAR(v.Iyz, Iyz, 1e-9 * std::fabs(Iyz));
}

INSTANTIATE_TEST_SUITE_P(Sections, OutlineAngles,
                         testing::Values(AngleCase{"LongLegUp", {{0, 1, 0, 10}, {1, 5, 0, 1}}, true},
                                         AngleCase{"LongLegAlongY", {{0, 10, 0, 1}, {0, 1, 1, 5}}, false}),
                         [](const testing::TestParamInfo<AngleCase>& i) { return std::string(i.param.name); });

TEST(OutlineValues, EqualMomentsWithProductMomentTurnByExactlyAQuarter) {
    // an equal-leg angle: Iy = Iz by its symmetry about y = z, Iyz < 0
    const DwqbSectionValues v = Values_Of({{0, 10, 0, 1}, {0, 1, 1, 10}});
    ASSERT_EQ(v.Iy, v.Iz);
    ASSERT_LT(v.Iyz, 0);
    EXPECT_EQ(v.alpha, std::numbers::pi / 4);
    // eta along the diagonal: I_eta = (Iy + Iz)/2 - Iyz, the larger one
    EXPECT_NEAR(v.I_eta, v.Iy - v.Iyz, 1e-9 * v.I_eta);
    EXPECT_NEAR(v.I_zeta, v.Iy + v.Iyz, 1e-9 * v.I_eta);
}

TEST(OutlineValues, GroupWithoutAreaReportsMomentsAboutTheOrigin) {
    std::array<double, 16> raw{};
    raw[3] = 4;   // int y^2
    raw[4] = 1;   // int yz
    raw[5] = 9;   // int z^2
    DwqbSectionValues v;
    Dwqb_Calc_Section_Values(nullptr, std::span<const double, 16>(raw), &v);
    EXPECT_EQ(v.yc, 0);
    EXPECT_EQ(v.zc, 0);
    EXPECT_EQ(v.Iy, 9);
    EXPECT_EQ(v.Iz, 4);
    EXPECT_EQ(v.Iyz, 1);
    Dwqb_Calc_Section_Values(nullptr, std::span<const double, 16>(raw), nullptr);   // nothing to fill
}

// ------------------------------------------------------------------ models

DwqbLineInput Wall(double t) {
    DwqbLineInput in;
    in.t1 = in.t2 = t;
    return in;
}

struct Line {
    int a, b;
    DwqbLineInput in;
};

int Calc(const std::vector<std::pair<double, double>>& nodes, const std::vector<Line>& lines, int options) {
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    for (std::size_t i = 0; i < lines.size(); ++i)
        Dwqb_Add_Line(static_cast<int>(i) + 1, 0, lines[i].a, lines[i].b, &lines[i].in);
    Dwqb_Model().description.options = options;
    return Dwqb_Calc_Section();
}

TEST(OutlineValues, TSectionWithItsExtremeFibres) {
    // flange 10 x 2 centred on z = 0, web 1 thick up to z = 10: the outline
    // is the flange rectangle and the web rectangle above it
    ASSERT_EQ(Calc({{-5, 0}, {5, 0}, {0, 0}, {0, 10}}, {{1, 3, Wall(2)}, {2, 3, Wall(2)}, {3, 4, Wall(1)}},
                   DWQB_OPT_OUTLINE),
              0);
    const DwqbSectionValues* v = Dwqb_Whole_Values();
    ASSERT_NE(v, nullptr);
    const std::vector<Rect> rs = {{-5, 5, -1, 1}, {-0.5, 0.5, 1, 10}};
    const DwqbSectionValues e = Values_Of(rs);
    EXPECT_NEAR(v->A, 29, 1e-9);
    EXPECT_NEAR(v->zc, e.zc, 1e-12);
    EXPECT_NEAR(v->Iy, e.Iy, 1e-9 * e.Iy);
    EXPECT_NEAR(v->Iz, e.Iz, 1e-9 * e.Iz);
    EXPECT_EQ(v->alpha, 0);
    // the monosymmetry value r_zeta = int zeta (eta^2 + zeta^2) dA / I_eta, by
    // a midpoint grid over the two rectangles
    double S = 0;
    for (const Rect& r : rs) {
        const int n = 400;
        const double dy = (r.y2 - r.y1) / n, dz = (r.z2 - r.z1) / n;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const double y = r.y1 + (i + 0.5) * dy, z = r.z1 + (j + 0.5) * dz - e.zc;
                S += z * (y * y + z * z) * dy * dz;
            }
    }
    EXPECT_NEAR(v->r_zeta, S / e.Iy, 1e-3 * std::fabs(S / e.Iy));
    EXPECT_NEAR(v->r_eta, 0, 1e-9);
    // extreme fibres and moduli
    EXPECT_NEAR(v->zeta_min, -1 - e.zc, 1e-12);
    EXPECT_NEAR(v->zeta_max, 10 - e.zc, 1e-12);
    EXPECT_NEAR(v->eta_min, -5, 1e-12);
    EXPECT_NEAR(v->W_eta_min, e.Iy / (-1 - e.zc), 1e-9);
    EXPECT_NEAR(v->W_eta_max, e.Iy / (10 - e.zc), 1e-9);
    EXPECT_NEAR(v->My_min, e.Iy / (-1 - e.zc), 1e-9);
    EXPECT_NEAR(v->My_max, e.Iy / (10 - e.zc), 1e-9);
    EXPECT_NEAR(v->Mz_min, -e.Iz / 5, 1e-9);
    EXPECT_NEAR(v->Mz_max, e.Iz / 5, 1e-9);
    // the result record
    EXPECT_NEAR(Dwqb_Section_Values.A, 29, 1e-9);
    EXPECT_NEAR(Dwqb_Section_Values.I1, e.Iy, 1e-9 * e.Iy);
    EXPECT_NEAR(Dwqb_Section_Values.W1_top, e.Iy / (10 - e.zc), 1e-9);
}

// ------------------------------------------------------------------ warping integrals

// Sectorial coordinates about the pole (py, pz) at the nodes of an open
// model, spread from the first node along the lines, written to the line
// records as their end ordinates.
void Set_Ordinates(double py, double pz) {
    const DwqbModel& m = Dwqb_Model();
    std::vector<double> w(m.nodes.size(), 0);
    std::vector<char> known(m.nodes.size(), 0);
    known[0] = 1;
    for (std::size_t pass = 0; pass < m.lines.size(); ++pass)
        for (const DwqbLine& L : m.lines) {
            const auto a = static_cast<std::size_t>(L.start), b = static_cast<std::size_t>(L.end);
            const DwqbNode& A = m.nodes[a];
            const DwqbNode& B = m.nodes[b];
            const double d = (A.y - py) * (B.z - pz) - (A.z - pz) * (B.y - py);
            if (known[a] && !known[b]) w[b] = w[a] + d, known[b] = 1;
            else if (known[b] && !known[a]) w[a] = w[b] - d, known[a] = 1;
        }
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
        DwqbPartNode* r = Dwqb_Line_Record(static_cast<int>(i));
        r->samples.warp_start = w[static_cast<std::size_t>(m.lines[i].start)] + 3.5;   // any constant
        r->samples.warp_end = w[static_cast<std::size_t>(m.lines[i].end)] + 3.5;
    }
}

// The ordinates of the line records are sectorial coordinates about the
// input origin; about another pole P the shear centre comes out relative to
// P, and Iw is the same.
TEST(OutlineWarping, ChannelShearCentreAndIwDoNotDependOnThePole) {
    // a channel on its centre lines: web h = 20 at y = 0, flanges b = 8
    const double h = 20, b = 8, tf = 1.2, tw = 0.8;
    ASSERT_EQ(Calc({{b, -h / 2}, {0, -h / 2}, {0, h / 2}, {b, h / 2}},
                   {{1, 2, Wall(tf)}, {2, 3, Wall(tw)}, {3, 4, Wall(tf)}}, DWQB_OPT_OUTLINE),
              0);
    const double e = 3 * b * b * tf / (6 * b * tf + h * tw);
    const double Iw = tf * b * b * b * h * h / 12 * (3 * b * tf + 2 * h * tw) / (6 * b * tf + h * tw);
    for (auto [py, pz] : {std::pair{0.0, 0.0}, std::pair{3.0, -7.0}, std::pair{-2.0, 5.0}}) {
        SCOPED_TRACE(testing::Message() << "pole " << py << ", " << pz);
        Set_Ordinates(py, pz);
        ASSERT_EQ(Dwqb_Calc_Warping_Integrals(), 1);
        const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
        ASSERT_NE(S, nullptr);
        EXPECT_NEAR((*S)[0], -e - py, 1e-9);
        EXPECT_NEAR((*S)[1], -pz, 1e-9);
        EXPECT_NEAR((*S)[4], Iw, 1e-9 * Iw);
        // every part's ordinates have mean zero after the normalisation
        EXPECT_NEAR(Dwqb_Part_Tree_Root()->children[0]->v[V::W], 0, 1e-9);
    }
}

TEST(OutlineWarping, SeveralPartsReferToOneShearCentre) {
    // the two flanges of an I without its web: two parts, each with its own
    // free constant of the ordinates. Flange k has the second moment
    // I_k = tf b_k^3 / 12 about its own centre; the shear centre lies on the
    // line of the flange centres at z_M = (I1 z1 + I2 z2)/(I1 + I2), and
    // Iw = I1 I2 d^2 / (I1 + I2).
    struct Flanges {
        double y1a, y1b, y2a, y2b;
    };
    const double tf = 1, d = 12;
    for (const Flanges& f : {Flanges{-5, 5, -5, 5}, Flanges{0, 10, 2, 8}}) {
        SCOPED_TRACE(testing::Message() << f.y2a << " " << f.y2b);
        ASSERT_EQ(Calc({{f.y1a, -d / 2}, {f.y1b, -d / 2}, {f.y2a, d / 2}, {f.y2b, d / 2}},
                       {{1, 2, Wall(tf)}, {3, 4, Wall(tf)}}, DWQB_OPT_OUTLINE),
                  0);
        ASSERT_EQ(Dwqb_Part_Tree_Root()->child_count(), 2);
        // sectorial coordinates about the origin: w = (d/2) y + c on the
        // lower plate, -(d/2) y + c' on the upper one, any c, c'
        Dwqb_Line_Record(0)->samples.warp_start = 5 + d / 2 * f.y1a;
        Dwqb_Line_Record(0)->samples.warp_end = 5 + d / 2 * f.y1b;
        Dwqb_Line_Record(1)->samples.warp_start = -9 - d / 2 * f.y2a;
        Dwqb_Line_Record(1)->samples.warp_end = -9 - d / 2 * f.y2b;
        ASSERT_EQ(Dwqb_Calc_Warping_Integrals(), 1);
        const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
        const double I1 = tf * std::pow(f.y1b - f.y1a, 3) / 12, I2 = tf * std::pow(f.y2b - f.y2a, 3) / 12;
        EXPECT_NEAR((*S)[0], (f.y1a + f.y1b) / 2, 1e-9);
        EXPECT_NEAR((*S)[1], (I1 * -d / 2 + I2 * d / 2) / (I1 + I2), 1e-9);
        const double Iw = I1 * I2 * d * d / (I1 + I2);
        EXPECT_NEAR((*S)[4], Iw, 1e-9 * Iw);
    }
}

// int f ds along a line's centre line by the midpoint rule, with the
// ordinate spread from w1 by int (y dz - z dy).
struct Numeric {
    double Sw = 0, Swy = 0, Swz = 0, Sww = 0, Swyy = 0, Swyz = 0, Swzz = 0;
};
Numeric Integrate(const DwqbLine& L, double w1) {
    const int n = 20000;
    Numeric r;
    double w = w1, yp = 0, zp = 0;
    Dwqb_Geometry_Point(-1, 0, &L.geometry, &yp, &zp);
    double wp = w1;
    for (int i = 0; i < n; ++i) {
        const double u0 = -1 + 2.0 * i / n, u1 = -1 + 2.0 * (i + 1) / n, um = (u0 + u1) / 2;
        double ya, za, yb, zb, y, z;
        Dwqb_Geometry_Point(u0, 0, &L.geometry, &ya, &za);
        Dwqb_Geometry_Point(u1, 0, &L.geometry, &yb, &zb);
        Dwqb_Geometry_Point(um, 0, &L.geometry, &y, &z);
        const double ds = std::hypot(yb - ya, zb - za);
        const double wm = wp + (ya * (z - za) - za * (y - ya));   // ordinate at the midpoint
        w = wp + (ya * zb - za * yb);
        const double t = L.t1 + (L.t2 - L.t1) * (um + 1) / 2;
        r.Sw += wm * t * ds;
        r.Swy += wm * y * t * ds;
        r.Swz += wm * z * t * ds;
        r.Sww += wm * wm * t * ds;
        r.Swyy += wm * y * y * t * ds;
        r.Swyz += wm * y * z * t * ds;
        r.Swzz += wm * z * z * t * ds;
        wp = w;
        (void)yp;
        (void)zp;
    }
    return r;
}

TEST(OutlineWarping, LineIntegralsAgainstNumericIntegration) {
    struct Case {
        double y1, z1, y2, z2, t1, t2, rise;
    };
    // constant straight (closed form), tapered straight and an arc (quadrature)
    for (const Case& c : {Case{1, 2, 9, 5, 1, 1, 0}, Case{1, 2, 9, 5, 1, 2.5, 0}, Case{2, -1, 8, 3, 0.8, 0.8, 1.5}}) {
        SCOPED_TRACE(testing::Message() << c.t2 << " " << c.rise);
        DwqbLineInput in = Wall(c.t1);
        in.t2 = c.t2;
        in.rise = c.rise;
        ASSERT_EQ(Calc({{c.y1, c.z1}, {c.y2, c.z2}}, {{1, 2, in}}, DWQB_OPT_OUTLINE), 0);
        const DwqbLine& L = Dwqb_Model().lines[0];
        DwqbPartNode* r = Dwqb_Line_Record(0);
        const Numeric n = Integrate(L, 0.7);
        // the end ordinate spread along the line
        double w2 = 0.7;
        for (int i = 0; i < 20000; ++i) {
            double ya, za, yb, zb;
            Dwqb_Geometry_Point(-1 + 2.0 * i / 20000, 0, &L.geometry, &ya, &za);
            Dwqb_Geometry_Point(-1 + 2.0 * (i + 1) / 20000, 0, &L.geometry, &yb, &zb);
            w2 += ya * zb - za * yb;
        }
        r->samples.warp_start = 0.7;
        r->samples.warp_end = w2;
        r->samples.cell_term = 0;
        Dwqb_Line_Warping_Integrals(*r);
        const double tol = 1e-6;
        EXPECT_NEAR(r->v[V::W], n.Sw, tol * std::fabs(n.Sw) + 1e-9);
        EXPECT_NEAR(r->v[V::WY], n.Swy, tol * std::fabs(n.Swy) + 1e-9);
        EXPECT_NEAR(r->v[V::WZ], n.Swz, tol * std::fabs(n.Swz) + 1e-9);
        EXPECT_NEAR(r->v[V::WW], n.Sww, tol * std::fabs(n.Sww) + 1e-9);
        EXPECT_NEAR(r->v[V::WYY], n.Swyy, tol * std::fabs(n.Swyy) + 1e-9);
        EXPECT_NEAR(r->v[V::WYZ], n.Swyz, tol * std::fabs(n.Swyz) + 1e-9);
        EXPECT_NEAR(r->v[V::WZZ], n.Swzz, tol * std::fabs(n.Swzz) + 1e-9);
    }
}

TEST(OutlineWarping, CellTermTakesTheCirculationOut) {
    // a straight wall from the origin: its swept area is 0, so with a cell
    // term psi the ordinate is w1 - psi int ds/t from the start
    DwqbLineInput in = Wall(1);
    in.t2 = 2;
    ASSERT_EQ(Calc({{0, 0}, {3, 4}}, {{1, 2, in}}, DWQB_OPT_OUTLINE), 0);
    DwqbPartNode* r = Dwqb_Line_Record(0);
    r->samples.warp_start = 1;
    r->samples.cell_term = 0.25;
    Dwqb_Line_Warping_Integrals(*r);
    // t = 1 + s/5 over s in [0, 5]: int ds/t from 0 to s = 5 ln(1 + s/5);
    // Sw = int (1 - 0.25 * 5 ln(1 + s/5)) (1 + s/5) ds
    const int n = 100000;
    double Sw = 0;
    for (int i = 0; i < n; ++i) {
        const double s = (i + 0.5) * 5.0 / n, t = 1 + s / 5;
        Sw += (1 - 0.25 * 5 * std::log(t)) * t * 5.0 / n;
    }
    EXPECT_NEAR(r->v[V::W], Sw, 1e-7);
}

TEST(OutlineWarping, NormalisationKeepsAPartWithMeanZeroOrWithoutArea) {
    DwqbPartNode parent, part;
    parent.kind = part.kind = DWQB_NODE_GROUP;
    part.v[V::A2] = 4;
    part.v[V::Y2] = 2;
    part.v[V::WY] = 3;
    part.v[V::WW] = 5;
    parent.v = part.v;
    DwqbNormaliseContext c;
    c.parent = &parent;
    c.parts = 1;
    Dwqb_Normalise_Part_Warping(&part, &c);
    EXPECT_EQ(c.mean, 0);
    EXPECT_EQ(part.v, parent.v);
    EXPECT_EQ(part.v[V::WW], 5);
    // a part with A' = 0 stays as it is
    DwqbPartNode empty;
    empty.kind = DWQB_NODE_GROUP;
    empty.v[V::W] = 2;
    Dwqb_Normalise_Part_Warping(&empty, &c);
    EXPECT_EQ(empty.v[V::W], 2);
    // a mean ordinate of 2 comes out of the part and of its parent alike
    part.v[V::W] = 8;
    parent.v[V::W] = 8;
    Dwqb_Normalise_Part_Warping(&part, &c);
    EXPECT_EQ(c.mean, 2);
    EXPECT_EQ(part.v[V::W], 0);
    EXPECT_EQ(parent.v[V::W], 0);
    EXPECT_EQ(part.v[V::WY], 3 - 2 * 2);
    EXPECT_EQ(part.v[V::WW], 5 + 2 * (2 * 4 - 2 * 8));
    // with one part the fourteen sums stay untouched
    for (double s : c.sums) EXPECT_EQ(s, 0);
}

// ------------------------------------------------------------------ final values

TEST(OutlineFinals, GivenValuesReplaceComputedOnes) {
    auto plate = [](int options) {
        Dwqb_Init_Definition();
        Dwqb_Add_Node(1, 0, -5);
        Dwqb_Add_Node(2, 0, 5);
        DwqbLineInput in = Wall(2);
        Dwqb_Add_Line(1, 0, 1, 2, &in);
        Dwqb_Model().description.options = DWQB_OPT_OUTLINE | options;
    };
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    // given area values with alpha = 0: the centroidal moments are I1, I2
    plate(DWQB_OPT_GIVEN_AREA);
    S.A = 25;
    S.ys = 1;
    S.zs = 2;
    S.I1 = 7;
    S.I2 = 3;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_EQ(S.A, 25);
    EXPECT_EQ(S.Iy, 7);
    EXPECT_EQ(S.Iz, 3);
    EXPECT_EQ(S.Iyz, 0);
    EXPECT_EQ(S.Iy_ref, 7 + 25 * 4);
    EXPECT_EQ(S.Sz0, 50);
    // a given It of 0 leaves the computed one, a positive one replaces it
    plate(DWQB_OPT_GIVEN_IT);
    S.It = 0;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_NEAR(S.It, 10 * 8 / 3.0, 1e-12);
    plate(DWQB_OPT_GIVEN_IT);
    S.It = 4.5;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_EQ(S.It, 4.5);
    // plastic moduli are replaced only as a pair
    plate(DWQB_OPT_GIVEN_WPL);
    S.Wpl_y = 11;
    S.Wpl_z = 0;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_NEAR(S.Wpl_y, 2 * 10 * 10 / 4.0, 1e-3);   // t h^2 / 4 of the wall strip
    plate(DWQB_OPT_GIVEN_WPL);
    S.Wpl_y = 11;
    S.Wpl_z = 12;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_EQ(S.Wpl_y, 11);
    EXPECT_EQ(S.Wpl_z, 12);
    // a given warping constant; Iw_c the larger of it and it with the cross terms
    plate(DWQB_OPT_GIVEN_IW);
    S.Iw = 40;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    EXPECT_EQ(S.Iw, 40);
    EXPECT_GE(S.Iw_c, 40);
}

TEST(OutlineFinals, WithoutPartTreeOnlyTheCellCountIsReset) {
    Dwqb_Init_Definition();
    Reset_Dwqb_Result_Buffer();
    Reset_Dwqb_Outline_State();
    Dwqb_Section_Values.A = 12;
    Dwqb_Section_Values.n_cells = 3;
    Dwqb_Finish_Section_Values();
    EXPECT_EQ(Dwqb_Section_Values.A, 12);
    EXPECT_EQ(Dwqb_Section_Values.n_cells, 0);
}

}  // namespace thinwall_outline_values_tests
