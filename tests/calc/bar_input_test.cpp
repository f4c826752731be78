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
// hinge is a cantilever (twice its length), whichever side of the span the
// hinge lies on; the part that carries is the one whose support the beam
// goes on over, the shorter one where both could. The part hung on the
// hinge is a single span (its length) where its support ends the beam, and
// the end span of a continuous beam (0.8 of its length) where the beam goes
// on over its support; a part between two hinges is a single span. Each
// length names its rule.
TEST_F(EffectiveLength, ContinuousBeamsTakeFourFifthsOfTheSpan) {
    struct Case {
        const char* name;
        std::vector<double> spans;
        std::vector<int> free;         // nodes without support
        std::vector<int> hinges;       // nodes with a hinge
        double hinge_degree;
        std::vector<double> expected;  // mm, per bar
        std::vector<GammaLengthRule> rules;
    };
    using R = GammaLengthRule;
    const Case cases[] = {
        {"single span", {5.0}, {}, {}, 0, {5000}, {R::SingleSpan}},
        {"single span with a cantilever", {5.0, 2.0}, {2}, {}, 0, {5000, 2 * 2000}, {R::SingleSpan, R::Cantilever}},
        {"two spans", {4.0, 5.0}, {}, {}, 0, {0.8 * 4000, 0.8 * 5000}, {R::Continuous, R::Continuous}},
        {"three spans", {4.5, 5.0, 4.5}, {}, {}, 0, {0.8 * 4500, 0.8 * 5000, 0.8 * 4500}, {}},
        {"cantilever and two spans", {1.5, 4.0, 5.0}, {0}, {}, 0, {2 * 1500, 0.8 * 4000, 0.8 * 5000}, {}},
        // Both parts of the middle span could carry the hinge (the beam goes
        // on over B and over D): the shorter one, 1.0 m, does; the 4.0 m hung
        // on it goes on over D to E, the end span of the continuous beam
        // C-D-E.
        {"hinge inside the middle span", {4.5, 1.0, 4.0, 4.5}, {2}, {2}, 100,
         {0.8 * 4500, 2 * 1000, 0.8 * 4000, 0.8 * 4500},
         {R::Continuous, R::CarriesHinge, R::HungEndSpan, R::Continuous}},
        // The end support E holds no moment: the part from the hinge to E
        // hangs on the 1.0 m that carries it.
        {"hinge in the last span", {4.5, 5.0, 1.0, 3.0}, {3}, {3}, 100, {0.8 * 4500, 0.8 * 5000, 2 * 1000, 3000},
         {R::Continuous, R::Continuous, R::CarriesHinge, R::HungSingle}},
        {"hinge in the first span", {3.0, 1.0, 5.0, 4.5}, {1}, {1}, 100, {3000, 2 * 1000, 0.8 * 5000, 0.8 * 4500},
         {R::HungSingle, R::CarriesHinge, R::Continuous, R::Continuous}},
        // A suspended part between two hinges on two cantilevers.
        {"two hinges in the middle span", {4.0, 1.0, 3.0, 1.0, 4.0}, {2, 3}, {2, 3}, 100,
         {0.8 * 4000, 2 * 1000, 3000, 2 * 1000, 0.8 * 4000},
         {R::Continuous, R::CarriesHinge, R::HungSingle, R::CarriesHinge, R::Continuous}},
        {"partial hinge inside the span", {4.5, 1.0, 4.0, 4.5}, {2}, {2}, 50,
         {0.8 * 4500, 0.8 * 5000, 0.8 * 5000, 0.8 * 4500}, {}},
        {"full hinge over the support", {4.0, 5.0}, {}, {1}, 100, {4000, 5000}, {R::SingleSpan, R::SingleSpan}},
        {"partial hinge over the support", {4.0, 5.0}, {}, {1}, 50, {0.8 * 4000, 0.8 * 5000}, {}},
        {"full hinge over one of three supports", {4.0, 5.0, 3.0}, {}, {1}, 100, {4000, 0.8 * 5000, 0.8 * 3000}, {}},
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
            for (std::size_t i = 0; i < c.rules.size(); ++i)
                EXPECT_EQ(Effective_Length(Bar_At_Index(static_cast<int>(i))).rule, c.rules[i]) << i;
        }
    }
}

// A three-span nailed T-section girder (web C24 12/24 cm, flange C24 30/5
// cm on top, nails d = 5.5 mm not predrilled in three rows at a1 = 70 mm: s
// = 70/3 mm) with a full hinge 1.0 m into a span of 4.0 m. By hand, DIN EN
// 1995-1-1 (B.5), (B.6), (B.1): K_ser = 420^1.5 5.5^0.8 / 30 = 1122.13 N/mm,
// gamma_1 = 1 / (1 + pi^2 E A_1 s / (K l^2)), a_2 = gamma_1 E A_1 (h_1 +
// h_2) / (2 (gamma_1 E A_1 + E A_2)), (EI)_ef = E (I_1 + gamma_1 A_1 a_1^2)
// + E (I_2 + A_2 a_2^2) with E = 11000 N/mm2; the web's shear area is 120 x
// 240 mm2 with G = 690 N/mm2.
//  - The hinge in the last span 4.5 / 5.0 / 4.0 m: the part from the inner
//    support to the hinge is a cantilever, l = 2 x 1.0 m: gamma_1 =
//    0.105646, a_2 = 7.562 mm, (EI)_ef = 1.90240e12 N mm2; the part hung on
//    the hinge ends at the end support, a single span, l = 3.0 m: 0.209974,
//    14.294 mm, 2.21163e12 N mm2.
//  - examples/three-span-nailed, 4.5 / 5.0 / 4.5 m with the hinge C in the
//    middle span and the spring support D: the 4.0 m C-D hung on the hinge
//    goes on over D to E, the end span of the continuous beam C-D-E, l = 0.8
//    x 4.0 = 3.2 m (Annex B): gamma_1 = 1 / (1 + 3.30688) = 0.232187, a_2 =
//    15.643 mm, (EI)_ef = 2.27360e12 N mm2 = 2273.6 kNm2 (a single span
//    of 4.0 m would give 0.3209 and 2508.8 kNm2).
TEST_F(CalcTest, NailedTSectionBesideAHingeTakesItsPartsLengths) {
    struct Part {
        int bar;
        double l, gamma, a2, EI;  // mm, -, mm, N mm2
    };
    struct Beam {
        std::vector<double> spans;
        int hinge, spring;  // nodes (spring -1: none)
        std::vector<Part> parts;
    } const beams[] = {
        {{4.5, 5.0, 1.0, 3.0}, 3, -1, {{2, 2000, 0.105646, 7.562, 1.90240e12}, {3, 3000, 0.209974, 14.294, 2.21163e12}}},
        {{4.5, 1.0, 4.0, 4.5}, 2, 3, {{1, 2000, 0.105646, 7.562, 1.90240e12}, {2, 3200, 0.232187, 15.643, 2.27360e12}}},
    };
    for (const Beam& beam : beams) {
        SCOPED_TRACE(beam.hinge);
        Make_Beam(beam.spans);
        Free(beam.hinge);
        El(beam.hinge).hinge = 1;
        El(beam.hinge).hinge_degree = 100;
        if (beam.spring >= 0) Spring(beam.spring, 4000);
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
        for (const Part& p : beam.parts) {
            SCOPED_TRACE(p.bar);
            const BarDerivedValues* v = Get_Bar_Derived_Values(Bar_At_Index(p.bar));
            ASSERT_NE(v, nullptr);
            EXPECT_NEAR(v->built_up.l_mm, p.l, 1e-9);
            const double gamma = 1 / (1 + pi2 * E * A1 * (70.0 / 3) / (K * p.l * p.l));
            const double a2 = gamma * E * A1 * (50 + 240) / (2 * (gamma * E * A1 + E * A2)), a1 = 145 - a2;
            const double EI =
                E * (300.0 * 50 * 50 * 50 / 12 + gamma * A1 * a1 * a1) + E * (120.0 * 240 * 240 * 240 / 12 + A2 * a2 * a2);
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

TEST_F(CalcTest, SupportValuesPerComponent) {
    Make_Beam({4.0});
    std::array<double, RC_COUNT> v{};
    Free(0);
    EXPECT_EQ(Define_Bar_Support_Input(*Bar_At_Index(0), v), 0);
    Spring(0, 1500);
    ASSERT_EQ(Define_Bar_Support_Input(*Bar_At_Index(0), v), 1);
    EXPECT_EQ(v[RC_DEFLECTION], 1500);
    EXPECT_EQ(v[RC_LEFT_W], 0);
    EXPECT_EQ(v[RC_RIGHT_W], 0);
    El(0).fixity = {FIXITY_RIGID, FIXITY_RIGID, FIXITY_NONE};
    El(0).translation_on = {1, 1, 1};
    El(0).rotation_on = {0, 1, 0};
    ASSERT_EQ(Define_Bar_Support_Input(*Bar_At_Index(0), v), 1);
    EXPECT_EQ(v[RC_DEFLECTION], -1);
    EXPECT_EQ(v[RC_LEFT_W], -1);
    EXPECT_EQ(v[RC_RIGHT_W], -1);
    EXPECT_EQ(v[RC_ROTATION_Y], 0);
    EXPECT_EQ(v[RC_RIGHT_ROTATION], -1);
}

TEST_F(CalcTest, RemovedMainBeamKeepsItsReinforcementOnly) {
    Make_Beam({4.0});
    El(0).main_beam_state = MAIN_BEAM_MISSING;
    El(0).left.kind = REINF_PLATE;
    El(0).left.h = 20;
    El(0).left.b = 1;
    StdSectionInput in;
    Init_Section_Input(in);
    Define_Bar_Section_Input(*Bar_At_Index(0), in);
    EXPECT_EQ(in.v[SI_IY_START], 0);
    EXPECT_EQ(in.v[SI_A_START], 0);
    EXPECT_NEAR(in.v[static_cast<int>(SI_LEFT) + SR_A_START], 20 * 1 / 1e4, 1e-15);
    EXPECT_NEAR(in.v[static_cast<int>(SI_LEFT) + SR_I_START], 1 * 20.0 * 20 * 20 / 12 / 1e8, 1e-18);
    EXPECT_NEAR(in.v[static_cast<int>(SI_LEFT) + SR_H_START], 0.2, 1e-15);
}

// A U-profile reinforcement takes the profile record's area and second
// moment (U 100: A = 13.5 cm², Iy = 206 cm⁴), not its static moment.
TEST_F(CalcTest, ProfileReinforcementTakesAreaAndSecondMoment) {
    Make_Beam({4.0});
    El(0).main_beam_state = MAIN_BEAM_MISSING;
    El(0).left.kind = REINF_U;
    El(0).left.profile.values = {10, 5, 0.6, 0.85, 206, 2.81, 24.5, 13.5};
    StdSectionInput in;
    Init_Section_Input(in);
    Define_Bar_Section_Input(*Bar_At_Index(0), in);
    EXPECT_NEAR(in.v[static_cast<int>(SI_LEFT) + SR_A_START], 13.5 / 1e4, 1e-15);
    EXPECT_NEAR(in.v[static_cast<int>(SI_LEFT) + SR_I_START], 206 / 1e8, 1e-18);
    EXPECT_NEAR(in.v[static_cast<int>(SI_LEFT) + SR_H_START], 0.1, 1e-15);
}

// Loads on a left reinforcement that spans bars 1 and 3 but not bar 2: the
// middle piece of a line load moves to the main beam; that of a self weight
// is dropped. All loads reach the supports of the main beam through the
// fastener springs (inside the bars, so that the plates' ends are free).
TEST_F(CalcTest, LoadsOffReinforcementsThatAreNotThere) {
    for (int type : {LOAD_LINE, LOAD_SELF_WEIGHT}) {
        reset();
        Make_Beam({2.0, 2.0, 2.0});
        for (int i : {0, 2}) {
            El(i).left.kind = REINF_PLATE;
            El(i).left.h = 20;
            El(i).left.b = 1;
            El(i).fastener_kind = 0;
            El(i).d = 4;
            El(i).rows = 2;
            El(i).a2 = 40;
            El(i).positions = {0.5, 1.0, 1.5};
        }
        Lastfall* lc = Add_Case(1, 1);
        Line(lc, type << 8, 0, 3, 0, 0, 3.0, 3.0, PART_LEFT_REINFORCEMENT);
        ASSERT_EQ(Run_Calculation(), 1) << type;
        double sum = 0;
        for (double x : {0.0, 2.0, 4.0, 6.0}) sum += R(lc, x);
        // Self weight: 3 kN/m3 times the plate's area over 4 m.
        const double expected = type == LOAD_LINE ? 3.0 * 6 : 3.0 * 0.002 * 4;
        EXPECT_NEAR(sum, expected, 1e-9) << type;
    }
}

// A temperature difference on a reinforcement cut at bar boundaries keeps
// its full value on every piece. The right plate sits on bars 1 and 3 (not
// on bar 2); on bar 1 it is clamped at its start and free at its end, a
// cantilever whose tip deflects by k L^2 / 2 with k = alpha dT / h.
TEST_F(CalcTest, TemperatureLoadKeepsItsDifferenceOnEveryPiece) {
    Make_Beam({2.0, 2.0, 2.0});
    for (int i : {0, 2}) {
        El(i).right.kind = REINF_PLATE;
        El(i).right.h = 20;
        El(i).right.b = 1;
        El(i).fastener_kind = -2;  // not connected: the plate bends on its own
    }
    El(0).fixity = {FIXITY_RIGID, FIXITY_RIGID, FIXITY_NONE};
    El(0).translation_on = {1, 1, 0};
    El(0).rotation_on = {0, 1, 0};
    El(2).translation_on = {1, 1, 0};
    El(3).translation_on = {1, 1, 0};
    Lastfall* lc = Add_Case(1, 1);
    Line(lc, LOAD_TEMPERATURE << 8, 0, 3, 0, 0, 0.0, 20.0, PART_RIGHT_REINFORCEMENT);
    ASSERT_EQ(Run_Calculation(), 1);
    const double k = Component_Settings().alpha_t_steel * 20 / 0.2;
    EXPECT_NEAR(std::fabs(Beam_Value(lc, 2.0, RC_RIGHT_W, 0, true)), k * 2 * 2 / 2, 1e-12);
}

}  // namespace

namespace {

// A CLT floor of the user's product 40/20/40 mm (cover layers along the
// span): the solver's bending stiffness is that of the two longitudinal
// layers about the plate's centre, E * sum(t^3/12 + t z^2) with z = 30 mm,
// over the strip width, divided by the partial factor of stiffness; the
// self weight is 500 kg/m3 over the 100 mm plate.
TEST_F(CalcTest, CltFloorStiffnessAndSelfWeightFromItsLayers) {
    Make_Beam({4.0});
    ComponentSettings& s = Component_Settings();
    s.Component_Variant = VARIANT_FLOOR;
    s.floor_kind = 0;
    s.user_clt_material = 1;
    s.top_layer_direction = 0;
    s.section_width = 100;  // cm strip
    const double E = 11e6;  // kN/m2
    s.clt.layer_count = 3;
    const int directions[3] = {0, 1, 0};
    const double thickness[3] = {40, 20, 40};
    for (int i = 0; i < 3; ++i) {
        CltLayer& l = s.clt.layers[static_cast<std::size_t>(i)];
        l.material_type = 0;
        l.grade = 5;
        l.direction = directions[i];
        l.thickness = thickness[i];
        l.e0_mean = E;
        l.g_mean = 690000;
    }
    StdSectionInput in;
    Define_Bar_Section_Input(*Bar_At_Index(0), in);
    const double t = 0.04, z = 0.03;
    const double EI = E * 2 * (t * t * t / 12 + t * z * z);  // kNm2 per m of width
    EXPECT_NEAR(in.v[SI_E] * in.v[SI_IY_START] * Stiffness_Partial_Factor(), EI * 1.0, 1e-9 * EI);
    EXPECT_DOUBLE_EQ(in.v[SI_H_START], 0.1);
    EXPECT_DOUBLE_EQ(in.v[SI_A_START], 0.1);
    EXPECT_GT(in.v[SI_SHEAR_AREA_START], 0) << "shear deformation with the product's correction factor";
    EXPECT_LT(in.v[SI_SHEAR_AREA_START], in.v[SI_A_START]);
    // 500 kg/m3 * 0.1 m * 1.0 m = 50 kg/m, 0.5 kN/m.
    EXPECT_NEAR(Get_Floor_Self_Weight(), 0.5, 1e-12);
    // Without a product nothing is invented.
    s.clt.layer_count = 0;
    EXPECT_EQ(Get_Floor_Self_Weight(), 0.0);
}

}  // namespace

namespace {

// The connection geometry of a built-up T section (kind 3) of C24 (rho_k
// 350 kg/m3): a column of two rows of nails d = 4 mm without predrilling,
// loaded along the grain, requires a1 = (5 + 5 cos 0) d = 40 mm, a2 = 5 d =
// 20 mm and an edge distance a4c = 5 d = 20 mm (DIN EN 1995-1-1 Table 8.2,
// rho_k <= 420 kg/m3, d < 5 mm); each message with the bar's number.
// A glued I of flange pieces beside a web 2.5/30 cm: the glue line of the
// 12 cm flange takes (10/12)^0.8, that of the 8 cm flange 1; nailed, both 1.
TEST_F(CalcTest, BuiltUpBarKeepsTheGlueLineFactors) {
    Make_Beam({4.0});
    ComponentSettings& s = Component_Settings();
    s.Component_Variant = VARIANT_BUILT_UP;
    s.section_kind = 6;
    s.part_width = {2.5, 6, 6};
    s.part_height = {30, 12, 8};
    for (std::size_t i = 0; i < 3; ++i) {
        s.part_area[i] = s.part_width[i] * s.part_height[i];
        s.part_inertia[i] = s.part_width[i] * std::pow(s.part_height[i], 3) / 12;
    }
    El(0).fastener_kind = kFastenerGlued;
    Derive_Bar_Values();
    const BarDerivedValues* glued = Get_Bar_Derived_Values(Bar_At_Index(0));
    ASSERT_NE(glued, nullptr);
    EXPECT_EQ(glued->built_up.glue_factor[0], 1.0);
    EXPECT_NEAR(glued->built_up.glue_factor[1], 0.8642811, 1e-7);
    EXPECT_EQ(glued->built_up.glue_factor[2], 1.0);
    El(0).fastener_kind = kFastenerNail;
    Derive_Bar_Values();
    const BarDerivedValues* nailed = Get_Bar_Derived_Values(Bar_At_Index(0));
    ASSERT_NE(nailed, nullptr);
    EXPECT_EQ(nailed->built_up.glue_factor, (std::array<double, 3>{1.0, 1.0, 1.0}));
}

// The slip modulus of a built-up section's joint is the connection
// design's K_ser of one fastener (N/mm) between web and flange, both C24:
// DIN EN 1995-1-1 Table 7.1 with the mean density (EN 338: 420 kg/m3),
// nails without predrilling rho_m^1.5 d^0.8 / 30, with predrilling and
// dowels rho_m^1.5 d / 23; DIN 1052 Table 11 with the characteristic
// density (350 kg/m3), rho_k^1.5 d^0.8 / 25 and rho_k^1.5 d / 20. K_u is
// 2/3 K_ser.
TEST_F(CalcTest, BuiltUpJointTakesTheSlipModulusOfItsFasteners) {
    const double rho_m = 420, rho_k = 350;
    struct Case {
        const char* name;
        int norm, kind, predrilled;
        double d, K_ser;
    };
    const Case cases[] = {
        {"nail", NORM_EC5, kFastenerNail, 0, 4.0, std::pow(rho_m, 1.5) * std::pow(4.0, 0.8) / 30},
        {"nail_predrilled", NORM_EC5, kFastenerNail, 1, 4.0, std::pow(rho_m, 1.5) * 4.0 / 23},
        {"dowel", NORM_EC5, kFastenerDowel, 0, 12.0, std::pow(rho_m, 1.5) * 12.0 / 23},
        {"din_nail", NORM_DIN1052, kFastenerNail, 0, 4.0, std::pow(rho_k, 1.5) * std::pow(4.0, 0.8) / 25},
        {"din_dowel", NORM_DIN1052, kFastenerDowel, 0, 12.0, std::pow(rho_k, 1.5) * 12.0 / 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make_Beam({4.0});
        C24_Built_Up(c.norm, 3, {8, 20, 0}, {24, 6, 0});
        TimberElement& e = El(0);
        e.fastener_kind = c.kind;
        e.predrilled = c.predrilled;
        e.d = c.d;
        e.rows = 1;
        e.distances[0] = 0.1;
        Derive_Bar_Values();
        const BarDerivedValues* v = Get_Bar_Derived_Values(Bar_At_Index(0));
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->built_up.K_ser[0], c.K_ser, 1e-9 * c.K_ser);
        EXPECT_NEAR(v->built_up.K_u[0], 2.0 / 3.0 * c.K_ser, 1e-9 * c.K_ser);
    }
}

TEST_F(CalcTest, BuiltUpConnectionGeometryMessages) {
    struct Case {
        const char* name;
        double along_m, within_mm, web_cm;
        int rows;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"all_kept", 0.04, 20, 8, 2, {}},
        {"along_below_a1", 0.035, 20, 8, 2, {22}},
        {"along_within_tolerance", 0.039995, 20, 8, 2, {}},
        {"rows_below_a2", 0.04, 15, 8, 2, {23}},
        {"one_row_no_a2", 0.04, 15, 8, 1, {}},
        // 2 * 20 + 1 * 20 = 60 mm across a 5.5 cm web
        {"web_too_narrow", 0.04, 20, 5.5, 2, {124}},
        {"web_just_wide_enough", 0.04, 20, 6, 2, {}},
        {"all_three", 0.03, 15, 5, 2, {22, 124, 23}},
        // No spacing entered: the rows lie a2,min = 5 d = 20 mm apart.
        {"rows_without_spacing", 0.04, 0, 8, 2, {}},
        {"rows_without_spacing_narrow_web", 0.04, 0, 5.5, 2, {124}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make_Beam({4.0});
        ComponentSettings& s = Component_Settings();
        s.Component_Variant = VARIANT_BUILT_UP;
        s.section_kind = 3;
        s.part_width = {c.web_cm, 20, 0};
        s.part_height = {20, 6, 0};
        TimberElement& e = El(0);
        e.fastener_kind = kFastenerNail;
        e.d = 4;
        e.distances[0] = c.along_m;
        e.a2 = c.within_mm;
        e.rows = c.rows;
        Clear_Conn_Message_Register();
        Check_Built_Up_Connection_Geometry(*Bar_At_Index(0));
        std::vector<int> codes;
        for (const ConnMessageEntry& m : Conn_Message_Register().entries) {
            codes.push_back(m.code);
            EXPECT_EQ(m.key, Bar_At_Index(0)->number);
        }
        EXPECT_EQ(codes, c.codes);
    }
    // A glued section has no fasteners to check.
    El(0).fastener_kind = kFastenerGlued;
    Clear_Conn_Message_Register();
    Check_Built_Up_Connection_Geometry(*Bar_At_Index(0));
    EXPECT_TRUE(Conn_Message_Register().entries.empty());
}

// Fastener rows of a built-up section without a spacing entered (0, "minimal")
// lie the least spacing across the grain apart that DIN EN 1995-1-1 allows
// for a load along the grain (alpha = 0), of the web's and flange's material
// (C24, rho_k = 350 kg/m3): nails not predrilled 5 d (Table 8.2, rho_k <= 420),
// predrilled (3 + |sin alpha|) d = 3 d (Table 8.2), bolts 4 d (Table 8.4),
// dowels 3 d (Table 8.5). An entered spacing stands; one row has none.
// "(minimal)" only where the spacing taken is the least and was not typed:
// a spacing the fastener page put in (its box "entered" cleared) that is no
// longer the least (30 mm where 5 d = 20 mm, or 12 mm below it) is not.
// Predrilled is the page's "vorgebohrt" (`flag_v17`, "page") or, for a
// plain nail, the hole within the core (`predrilled`, "core").
TEST_F(CalcTest, BuiltUpRowsWithoutSpacingTakeTheLeastTheCodeAllows) {
    struct Case {
        const char* name;
        int kind, predrilled;
        double d, a2, expected;
        int rows, entered;
        bool minimal;
        int page_predrilled = 0;
    };
    const Case cases[] = {
        {"nail", kFastenerNail, 0, 4, 0, 20, 2, 1, true},
        {"nail_predrilled_core", kFastenerNail, 1, 4, 0, 12, 3, 1, true},
        {"nail_predrilled_page", kFastenerNail, 0, 4, 0, 12, 3, 1, true, 1},
        {"bolt", kFastenerBolt, 0, 12, 0, 48, 2, 1, true},
        {"dowel", kFastenerDowel, 0, 12, 0, 36, 2, 1, true},
        {"nail_entered", kFastenerNail, 0, 4, 25, 25, 2, 1, false},
        {"nail_entered_the_least", kFastenerNail, 0, 4, 20, 20, 2, 1, false},
        {"nail_minimal_by_the_sheet", kFastenerNail, 0, 4, 20, 20, 2, 0, true},
        {"nail_by_the_sheet_above_the_least", kFastenerNail, 0, 4, 30, 30, 2, 0, false},
        {"nail_by_the_sheet_below_the_least", kFastenerNail, 0, 4, 12, 12, 2, 0, false},
        {"one_row", kFastenerNail, 0, 4, 0, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make_Beam({4.0});
        C24_Built_Up(NORM_EC5, 3, {8, 20, 0}, {24, 6, 0});
        TimberElement& e = El(0);
        e.fastener_kind = c.kind;
        e.predrilled = c.predrilled;
        e.flag_v17 = c.page_predrilled;
        e.d = c.d;
        e.a2 = c.a2;
        e.rows = c.rows;
        e.a2_minimal = c.entered;
        bool minimal = !c.minimal;
        EXPECT_NEAR(Built_Up_Row_Spacing(e, &minimal), c.expected, 1e-9);
        EXPECT_EQ(minimal, c.minimal);
    }
}

}  // namespace

namespace {

// The automatic self weight of floors and built-up sections is the sum over
// the parts of area times density, a timber part's density taken as at
// least 500 kg/m3 (100 kg/m3 taken as 1 kN/m3): C24 joists 10/24 cm (rho_k
// 350, EN 338) at 0.625 m with 18 mm OSB (550 kg/m3) over the spacing,
// (0.10 x 0.24 x 500 + 0.625 x 0.018 x 550) / 100 kN/m per joist; a
// built-up section of C24 web 12/24 and flange 30/5 with a plywood part
// (350 kg/m3, a panel keeps its own density).
TEST_F(CalcTest, SelfWeightIsTheSumOverThePartsOfAreaTimesDensity) {
    ComponentSettings& s = Component_Settings();
    s.Component_Variant = VARIANT_FLOOR;
    s.material_type = {MT_SOFTWOOD, MT_SOFTWOOD, MT_SOFTWOOD};
    s.grade = {5, 5, 5};  // C24
    s.section_width = 10;
    s.section_height = 24;
    s.joist_spacing = 0.625;
    s.sheathing_material = MT_OSB;
    s.sheathing_grade = 0;
    s.sheathing_thickness = 18;
    double rho_osb = 0;
    ASSERT_EQ(Get_Material_Density(MT_OSB, 0, 18, &rho_osb, nullptr), 1);
    ASSERT_EQ(rho_osb, 550);
    s.floor_kind = 2;
    EXPECT_NEAR(Get_Floor_Self_Weight(), (0.10 * 0.24 * 500 + 0.625 * 0.018 * 550) / 100, 1e-12);
    s.floor_kind = -1;
    EXPECT_NEAR(Get_Floor_Self_Weight(), 0.10 * 0.24 * 500 / 100, 1e-12);

    s.Component_Variant = VARIANT_BUILT_UP;
    s.section_kind = 3;  // web and one flange
    s.part_area = {12 * 24, 30 * 5, 0};
    EXPECT_NEAR(Get_Built_Up_Self_Weight(), (0.12 * 0.24 + 0.30 * 0.05) * 500 / 100, 1e-12);
    s.material_type[1] = MT_PLYWOOD;
    s.grade[1] = 0;
    double rho_ply = 0;
    ASSERT_EQ(Get_Material_Density(MT_PLYWOOD, 0, 0, &rho_ply, nullptr), 1);
    ASSERT_EQ(rho_ply, 350);
    EXPECT_NEAR(Get_Built_Up_Self_Weight(), (0.12 * 0.24 * 500 + 0.30 * 0.05 * 350) / 100, 1e-12);
}

}  // namespace

namespace {

// Two spans, 6.0 m of 14/44 cm and 4.0 m weakened to 14/30 cm, under q: the
// weakened span bends with its own rectangle, I_2 = b h_2^3 / 12, and the
// support moment and the weakened span's deflection follow the three-moment
// equation: M_B = q (L1^3 / I1 + L2^3 / I2) / (8 (L1 / I1 + L2 / I2)); at the
// middle of span 2, w = 5 q L2^4 / (384 E I2) - M_B L2^2 / (16 E I2). (With
// the global area times h_2^2 / 12 the span would be 1.47 times too stiff,
// M_B 7.9 % high and w 32 % low.)
TEST_F(CalcTest, WeakenedSpanBendsWithItsOwnHeight) {
    const double L1 = 6.0, L2 = 4.0, q = 10.0, b = 0.14, h1 = 0.44, h2 = 0.30;
    for (int norm : {NORM_EC5, NORM_DIN1052}) {
        SCOPED_TRACE(norm);
        reset();
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = norm;
        s.section_width = 100 * b;
        s.section_height = 100 * h1;
        Make_Beam({L1, L2});
        El(1).main_beam_state = MAIN_BEAM_WEAKENED;
        El(1).own_height = 100 * h2;
        Calc_Section_Values();
        const double E = s.part[0].e0_mean;  // kN/m2, mean
        ASSERT_GT(E, 0);
        const double I1 = b * h1 * h1 * h1 / 12, I2 = b * h2 * h2 * h2 / 12;
        StdSectionInput in;
        Init_Section_Input(in);
        Define_Bar_Section_Input(*Bar_At_Index(1), in);
        EXPECT_NEAR(in.v[SI_IY_START], I2, 1e-12 * I2);
        EXPECT_NEAR(in.v[SI_A_START], b * h2, 1e-15);
        Lastfall* lc = Add_Case(1, 1);
        Uniform(lc, 0, 2, q);
        ASSERT_EQ(Run_Calculation(), 1);
        const double MB = q * (L1 * L1 * L1 / I1 + L2 * L2 * L2 / I2) / (8 * (L1 / I1 + L2 / I2));
        EXPECT_NEAR(std::fabs(M(lc, L1)), MB, 1e-9 * MB);
        const double w = 5 * q * std::pow(L2, 4) / (384 * E * I2) - MB * L2 * L2 / (16 * E * I2);
        EXPECT_NEAR(std::fabs(W(lc, L1 + L2 / 2)), w, 1e-9 * w);
    }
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
