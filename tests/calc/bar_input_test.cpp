// Section values, the gamma method, effective lengths, fastener springs and
// the loads on reinforcements against values computed here from the
// formulas of DIN EN 1995-1-1 and structural analysis.

#include <numbers>

#include "calc_fixture.h"
#include "model/loads.h"

namespace {

constexpr double pi2 = std::numbers::pi * std::numbers::pi;

// A built-up section of the given kind, every part C24, widths and heights
// of the parts in cm (web first), under the given design code.
ComponentSettings& C24_Built_Up(int norm, int kind, const std::array<double, 3>& width,
                                const std::array<double, 3>& height) {
    ComponentSettings& s = Component_Settings();
    s.Design_Norm = norm;
    s.Component_Variant = VARIANT_BUILT_UP;
    s.section_kind = kind;
    s.material_type = {MT_SOFTWOOD, MT_SOFTWOOD, MT_SOFTWOOD};
    s.grade = {5, 5, 5};  // C24
    s.part_width = width;
    s.part_effective_width = width;
    s.part_height = height;
    return s;
}

TEST(SectionValues, TorsionConstantOfTheSection) {
    // b = 10 cm, h = 24 cm: r = 2.4, eta = 0.229 + (0.263 - 0.229) * 0.4 = 0.2426
    EXPECT_NEAR(Rectangle_Torsion_Constant(10, 24), 0.2426 * 0.24 * 0.1 * 0.1 * 0.1, 1e-15);
    EXPECT_NEAR(Rectangle_Torsion_Constant(24, 10), 0.2426 * 0.24 * 0.1 * 0.1 * 0.1, 1e-15);
    EXPECT_NEAR(Rectangle_Torsion_Constant(20, 30), 0.196 * 0.3 * 0.2 * 0.2 * 0.2, 1e-15);  // 4.704e-4
    EXPECT_EQ(Rectangle_Torsion_Constant(20, 0), 0.0);
}

TEST(FastenerSprings, RotationalStiffnessOfAColumn) {
    const double K = 1234.0;
    EXPECT_NEAR(Column_Rotational_Stiffness(3, 40, K), 2 * 40.0 * 40.0 * K / 3 / 1e6, 1e-12);
    EXPECT_NEAR(Column_Rotational_Stiffness(4, 40, K), 2 * (20.0 * 20.0 + 60.0 * 60.0) * K / 4 / 1e6, 1e-12);
    EXPECT_EQ(Column_Rotational_Stiffness(1, 40, K), 0.0);
}

// EN 1995-1-1 Annex B in its own notation (parts 1 top, 2 web, 3 bottom;
// N and mm), against the code's parts 1, 0, 2 in cm.
struct AnnexB {
    double E[3], A[3], I[3], h[3], s[3], K[3];
    double gamma[3], a[3], EI;
    void solve(double l, bool three) {
        gamma[1] = 1;
        for (int i : {0, 2}) gamma[i] = (i == 2 && !three) ? 0 : 1 / (1 + pi2 * E[i] * A[i] * s[i] / (K[i] * l * l));
        double den = 0;
        for (int i = 0; i < 3; ++i) den += gamma[i] * E[i] * A[i];
        a[1] = (gamma[0] * E[0] * A[0] * (h[0] + h[1]) - gamma[2] * E[2] * A[2] * (h[1] + h[2])) / (2 * den);
        a[0] = (h[0] + h[1]) / 2 - a[1];
        a[2] = (h[1] + h[2]) / 2 + a[1];
        EI = 0;
        for (int i = 0; i < 3; ++i) EI += E[i] * I[i] + gamma[i] * E[i] * A[i] * a[i] * a[i];
    }
};

TEST(GammaMethod, TwoAndThreePartSectionsAgainstAnnexB) {
    const double l = 5000;  // mm
    for (bool three : {false, true}) {
        // web 4 x 20 cm, flanges 8 x 6 cm; E in N/mm2, K in N/mm, s in mm
        AnnexB b{};
        const double Ew = 11000, Ef = 12000, K = 800, s = 100;
        const double bw = 40, hw = 200, bf = 80, hf = 60;  // mm
        b.E[1] = Ew;
        b.A[1] = bw * hw;
        b.I[1] = bw * hw * hw * hw / 12;
        b.h[1] = hw;
        for (int i : {0, 2}) {
            b.E[i] = Ef;
            b.A[i] = (i == 2 && !three) ? 0 : bf * hf;
            b.I[i] = (i == 2 && !three) ? 0 : bf * hf * hf * hf / 12;
            b.h[i] = (i == 2 && !three) ? 0 : hf;
            b.s[i] = s;
            b.K[i] = K;
        }
        b.solve(l, three);
        std::array<GammaPart, 3> p{};
        p[0] = GammaPart{Ew, 80, 4.0 * 20 * 20 * 20 / 12, 20, 0, 0, 0};
        for (int i : {1, 2}) p[i] = GammaPart{Ef, 48, 8.0 * 6 * 6 * 6 / 12, 6, K, s, 0};
        const GammaResult r = Gamma_Method(three ? 2 : 1, p, l);
        EXPECT_NEAR(r.gamma[1], b.gamma[0], 1e-12) << three;
        if (three) {
            EXPECT_NEAR(r.gamma[2], b.gamma[2], 1e-12);
        }
        EXPECT_NEAR(std::fabs(r.a[0]) * 10, std::fabs(b.a[1]), 1e-9) << three;
        EXPECT_NEAR(std::fabs(r.a[1]) * 10, b.a[0], 1e-9) << three;
        EXPECT_NEAR(r.EI_ef * 1e4, b.EI, 1e-6 * b.EI) << three;
    }
}

TEST(GammaMethod, GluedAndUnconnectedParts) {
    std::array<GammaPart, 3> p{};
    p[0] = GammaPart{10000, 80, 2666.67, 20, 0, 0, 0};
    p[1] = GammaPart{10000, 48, 144, 6, 0, 100, -1};
    GammaResult glued = Gamma_Method(1, p, 4000);
    EXPECT_EQ(glued.gamma[1], 1.0);
    // Rigid composite: the neutral axis from the first moments of area.
    const double yc = (48 * (10 + 3)) / (80 + 48.0);  // cm from the web centre towards the flange
    EXPECT_NEAR(std::fabs(glued.a[0]), yc, 1e-12);
    EXPECT_NEAR(std::fabs(glued.a[1]), 13 - yc, 1e-12);
    EXPECT_NEAR(glued.EI_ef, 10000 * (2666.67 + 144 + 80 * yc * yc + 48 * (13 - yc) * (13 - yc)), 1e-6);
    p[1].connection = -2;
    GammaResult none = Gamma_Method(1, p, 4000);
    EXPECT_EQ(none.gamma[1], 0.0);
    EXPECT_EQ(none.a[0], 0.0);
    EXPECT_NEAR(none.EI_ef, 10000 * 2666.67 + 10000 * 144, 1e-9);
}

// The glue line of a flange of height h_f on a web of width b (cm) carries
// (4 b / h_f)^0.8 of its strength when h_f > 4 b (DIN EN 1995-1-1, 9.1.1):
// 12 cm on 2.5 cm gives (10/12)^0.8 = 0.86428; the values are worked by hand.
TEST(GlueLine, FactorOfTallFlangesOnAThinWeb) {
    struct Case {
        double b, h_f, factor;
    } const cases[] = {
        {2.5, 12, 0.8642811}, {2.5, 8, 1.0}, {2.5, 10, 1.0},  // 4 b itself is not above
        {10, 60, 0.7229812},  {0, 12, 1.0},  {2.5, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "b " << c.b << " h_f " << c.h_f);
        EXPECT_NEAR(Glue_Line_Factor(c.b, c.h_f), c.factor, 1e-7);
    }
}

// Effective lengths of the gamma method (mm).
class EffectiveLength : public CalcTest {};

TEST_F(EffectiveLength, BetweenSupportsCantileversAndElasticEnds) {
    // Supports at 0 and 6, a node at 2 without support, a cantilever 6..8.
    Make_Beam({2.0, 4.0, 2.0});
    Free(1);
    Free(3);
    EXPECT_NEAR(Effective_Length_Mm(Bar_At_Index(0)), 6000, 1e-9);
    EXPECT_NEAR(Effective_Length_Mm(Bar_At_Index(1)), 6000, 1e-9);
    EXPECT_NEAR(Effective_Length_Mm(Bar_At_Index(2)), 2 * 2000, 1e-9);  // no right support
    // Cantilever at the left end: twice the distance to its support.
    Make_Beam({1.5, 4.0});
    Free(0);
    EXPECT_NEAR(Effective_Length_Mm(Bar_At_Index(0)), 2 * 1500, 1e-9);
    // An interior span whose left support is elastic off the main beam keeps
    // its length; ending at the terminal node it is doubled.
    // (A span of a continuous beam: 0.8 of it.)
    Make_Beam({3.0, 4.0, 5.0});
    El(1).fixity[0] = FIXITY_SPRING;
    El(1).translation_on = {0, 1, 0};
    EXPECT_NEAR(Effective_Length_Mm(Bar_At_Index(1)), 0.8 * 4000, 1e-9);
    Make_Beam({3.0, 4.0});
    El(1).fixity[0] = FIXITY_SPRING;
    El(1).translation_on = {0, 1, 0};
    EXPECT_NEAR(Effective_Length_Mm(Bar_At_Index(1)), 2 * 4000, 1e-9);
}

// DIN EN 1995-1-1, Annex B: l = the span of a single-span beam, 0.8 of the
// span for the end and interior spans of a continuous beam, twice the
// length of a cantilever; DIN 1052 takes the same 4/5 of the span. A full
// hinge over a support ends the continuity there. A full hinge inside a
// span divides it: the part from the support to the hinge that carries the
// hinge is a cantilever (twice its length), the part hung on the hinge a
// single span (its length), whichever side of the span the hinge lies on;
// the part that carries is the one whose support the beam goes on over,
// the shorter one where both could; a part between two hinges is a single
// span.
TEST_F(EffectiveLength, ContinuousBeamsTakeFourFifthsOfTheSpan) {
    struct Case {
        const char* name;
        std::vector<double> spans;
        std::vector<int> free;         // nodes without support
        std::vector<int> hinges;       // nodes with a hinge
        double hinge_degree;
        std::vector<double> expected;  // mm, per bar
    };
    const Case cases[] = {
        {"single span", {5.0}, {}, {}, 0, {5000}},
        {"single span with a cantilever", {5.0, 2.0}, {2}, {}, 0, {5000, 2 * 2000}},
        {"two spans", {4.0, 5.0}, {}, {}, 0, {0.8 * 4000, 0.8 * 5000}},
        {"three spans", {4.5, 5.0, 4.5}, {}, {}, 0, {0.8 * 4500, 0.8 * 5000, 0.8 * 4500}},
        {"cantilever and two spans", {1.5, 4.0, 5.0}, {0}, {}, 0, {2 * 1500, 0.8 * 4000, 0.8 * 5000}},
        // Both parts of the middle span could carry the hinge (the beam goes
        // on over B and over D): the shorter one, 1.0 m, does.
        {"hinge inside the middle span", {4.5, 1.0, 4.0, 4.5}, {2}, {2}, 100, {0.8 * 4500, 2 * 1000, 4000, 0.8 * 4500}},
        // The end support E holds no moment: the part from the hinge to E
        // hangs on the 1.0 m that carries it.
        {"hinge in the last span", {4.5, 5.0, 1.0, 3.0}, {3}, {3}, 100, {0.8 * 4500, 0.8 * 5000, 2 * 1000, 3000}},
        {"hinge in the first span", {3.0, 1.0, 5.0, 4.5}, {1}, {1}, 100, {3000, 2 * 1000, 0.8 * 5000, 0.8 * 4500}},
        // A suspended part between two hinges on two cantilevers.
        {"two hinges in the middle span", {4.0, 1.0, 3.0, 1.0, 4.0}, {2, 3}, {2, 3}, 100,
         {0.8 * 4000, 2 * 1000, 3000, 2 * 1000, 0.8 * 4000}},
        {"partial hinge inside the span", {4.5, 1.0, 4.0, 4.5}, {2}, {2}, 50,
         {0.8 * 4500, 0.8 * 5000, 0.8 * 5000, 0.8 * 4500}},
        {"full hinge over the support", {4.0, 5.0}, {}, {1}, 100, {4000, 5000}},
        {"partial hinge over the support", {4.0, 5.0}, {}, {1}, 50, {0.8 * 4000, 0.8 * 5000}},
        {"full hinge over one of three supports", {4.0, 5.0, 3.0}, {}, {1}, 100, {4000, 0.8 * 5000, 0.8 * 3000}},
    };
    for (int norm : {NORM_EC5, NORM_DIN1052}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " norm " << norm);
            Make_Beam(c.spans);
            Component_Settings().Design_Norm = norm;
            for (int node : c.free) Free(node);
            for (int node : c.hinges) {
                El(node).hinge = 1;
                El(node).hinge_degree = c.hinge_degree;
            }
            ASSERT_EQ(static_cast<std::size_t>(Count_Bars() - 1), c.expected.size());
            for (std::size_t i = 0; i < c.expected.size(); ++i)
                EXPECT_NEAR(Effective_Length_Mm(Bar_At_Index(static_cast<int>(i))), c.expected[i], 1e-9) << i;
        }
    }
}

// A three-span nailed T-section girder (web C24 12/24 cm, flange C24 30/5
// cm on top, nails d = 5.5 mm not predrilled in three rows at a1 = 70 mm: s
// = 70/3 mm) whose third span, 4.0 m, holds a hinge 1.0 m from its inner
// support: the part from the support to the hinge is a cantilever, l = 2 x
// 1.0 m, the part hung on the hinge a single span, l = 3.0 m (0.8 x 4.0 =
// 3.2 m each before). By hand, DIN EN 1995-1-1 (B.5), (B.6), (B.1): K_ser =
// 420^1.5 5.5^0.8 / 30 = 1122.13 N/mm, gamma_1 = 1 / (1 + pi^2 E A_1 s /
// (K l^2)) = 0.105646 (l = 2.0 m), 0.209974 (3.0 m); a_2 = gamma_1 E A_1
// (h_1 + h_2) / (2 (gamma_1 E A_1 + E A_2)) = 7.562 and 14.294 mm;
// (EI)_ef = 1.90240e12 and 2.21163e12 N mm2 (E = 11000 N/mm2). The web's
// shear area is 120 x 240 mm2 with G = 690 N/mm2.
TEST_F(CalcTest, NailedTSectionBesideAHingeTakesItsPartsLengths) {
    Make_Beam({4.5, 5.0, 1.0, 3.0});
    Free(3);
    El(3).hinge = 1;
    El(3).hinge_degree = 100;
    ComponentSettings& s = C24_Built_Up(NORM_EC5, 3, {12, 30, 0}, {24, 5, 0});
    Calc_Section_Values();
    for (int i = 0; i < Count_Bars(); ++i) {
        El(i).fastener_kind = kFastenerNail;
        El(i).d = 5.5;
        El(i).rows = 3;
        El(i).distances[0] = 0.07;
    }
    Derive_Bar_Values();
    const double E = 11000, K = std::pow(420.0, 1.5) * std::pow(5.5, 0.8) / 30, A1 = 300.0 * 50, A2 = 120.0 * 240;
    ASSERT_NEAR(K, 1122.13, 0.01);
    ASSERT_NEAR(s.part[0].e0_mean, 1000 * E, 1e-6);
    struct Part {
        int bar;
        double l, gamma, a2, EI;  // mm, -, mm, N mm2
    } const parts[] = {{2, 2000, 0.105646, 7.562, 1.90240e12}, {3, 3000, 0.209974, 14.294, 2.21163e12}};
    for (const Part& p : parts) {
        SCOPED_TRACE(p.bar);
        const BarDerivedValues* v = Get_Bar_Derived_Values(Bar_At_Index(p.bar));
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->built_up.l_mm, p.l, 1e-9);
        const double gamma = 1 / (1 + pi2 * E * A1 * (70.0 / 3) / (K * p.l * p.l));
        const double a2 = gamma * E * A1 * (50 + 240) / (2 * (gamma * E * A1 + E * A2)), a1 = 145 - a2;
        const double EI = E * (300.0 * 50 * 50 * 50 / 12 + gamma * A1 * a1 * a1) + E * (120.0 * 240 * 240 * 240 / 12 + A2 * a2 * a2);
        EXPECT_NEAR(gamma, p.gamma, 1e-6);
        EXPECT_NEAR(a2, p.a2, 1e-3);
        EXPECT_NEAR(EI, p.EI, 1e-5 * p.EI);
        const GammaResult& g = v->built_up.state[0];
        EXPECT_NEAR(g.gamma[1], gamma, 1e-9);
        EXPECT_NEAR(std::fabs(g.a[0]) * 10, a2, 1e-6);
        EXPECT_NEAR(g.EI_ef * 1e4, EI, 1e-9 * EI);
        EXPECT_NEAR(v->built_up.GA_web, 690.0 * 12 * 24, 1e-6);
    }
}

// The webs' shear area of each section kind (cm²): the webs between the
// flanges, n_w b_w h_w; none for rectangles.
TEST(WebShearArea, WebsBetweenTheFlanges) {
    const std::array<double, 3> width{4, 20, 20}, height{36, 8, 6};
    struct Case {
        int kind;
        double area;
    } const cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 4 * 36}, {5, 4 * 36}, {7, 2 * 4 * 36},
                       {4, 4 * (36 - 8)}, {6, 4 * (36 - 8 - 6)}, {8, 2 * 4 * (36 - 8 - 6)}};
    for (const Case& c : cases) EXPECT_NEAR(Built_Up_Web_Shear_Area_Cm2(c.kind, width, height), c.area, 1e-12) << c.kind;
}

// The gamma method of a nailed I-section (C24 web 6/30 cm, C24 flanges 16/6
// cm, nails d = 4 mm not predrilled, one row at 50 mm: s_ef = 2 s = 100 mm
// for the three parts) by hand, DIN EN 1995-1-1 (B.5): gamma = 1 / (1 +
// pi^2 E A s / (K l^2)) with l = the span of a single span, 0.8 of the span
// in a continuous beam; K_ser = rho_m^1.5 d^0.8 / 30 with rho_m = 420 kg/m3
// (EN 338, C24); DIN 1052: the same length, K_ser = rho_k^1.5 d^0.8 / 25
// with rho_k = 350. (EI)_ef = E (I_w + 2 I_f) + 2 gamma E A_f a^2, a = 180 mm.
TEST_F(CalcTest, NailedISectionTakesTheLengthOfItsSpan) {
    struct Case {
        const char* name;
        std::vector<double> spans;
        int bar;
        double l;  // mm
    };
    const Case cases[] = {
        {"single span", {5.0}, 0, 5000},
        {"two spans, first", {5.0, 5.0}, 0, 4000},
        {"two spans, second", {5.0, 5.0}, 1, 4000},
        {"three spans, middle", {4.0, 6.0, 4.0}, 1, 4800},
    };
    const double E = 11000, d = 4, s_ef = 100;                   // N/mm2, mm
    const double A_f = 160.0 * 60, I_f = 160.0 * 60 * 60 * 60 / 12, I_w = 60.0 * 300 * 300 * 300 / 12, a = 180;
    for (int norm : {NORM_EC5, NORM_DIN1052}) {
        const double K = norm == NORM_EC5 ? std::pow(420.0, 1.5) * std::pow(d, 0.8) / 30
                                          : std::pow(350.0, 1.5) * std::pow(d, 0.8) / 25;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " norm " << norm);
            reset();
            Make_Beam(c.spans);
            ComponentSettings& s = C24_Built_Up(norm, 5, {6, 16, 16}, {30, 6, 6});
            Calc_Section_Values();
            ASSERT_NEAR(s.part[1].e0_mean, 1000 * E, 1e-6);
            for (int i = 0; i < Count_Bars(); ++i) {
                El(i).fastener_kind = kFastenerNail;
                El(i).d = d;
                El(i).rows = 1;
                El(i).distances[0] = 0.05;
            }
            Derive_Bar_Values();
            const BarDerivedValues* v = Get_Bar_Derived_Values(Bar_At_Index(c.bar));
            ASSERT_NE(v, nullptr);
            EXPECT_NEAR(v->built_up.l_mm, c.l, 1e-9);
            const double gamma = 1 / (1 + pi2 * E * A_f * s_ef / (K * c.l * c.l));
            const GammaResult& g = v->built_up.state[0];
            EXPECT_NEAR(g.gamma[1], gamma, 1e-12);
            EXPECT_NEAR(g.gamma[2], gamma, 1e-12);
            const double EI = E * (I_w + 2 * I_f) + 2 * gamma * E * A_f * a * a;  // N mm2
            EXPECT_NEAR(g.EI_ef * 1e4, EI, 1e-9 * EI);
        }
    }
}

}  // namespace
