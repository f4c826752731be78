// Floor vibration check: the floor mass, the spans, the closed-form and the
// plate solution, the criteria of DIN EN 1995-1-1, 7.3.3 (7.3)–(7.7) with
// figure 7.2, and the evaluation of both methods.
#include "checks/vibration_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "base/message_sink.h"
#include "checks/check_runs.h"
#include "checks/plate_model.h"
#include "checks/plate_search.h"
#include "checks/plate_solvers.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "materials/clt.h"

namespace vibration_check_tests {

constexpr double pi = std::numbers::pi;
constexpr double E_C24 = 11000.0;  // N/mm², EN 338 C24 E0,mean

// b of DIN EN 1995-1-1 figure 7.2 (straight lines through (0.5, 150),
// (1, 120), (2, 80), (4, 50)).
double Figure_7_2_b(double a) {
    if (a <= 1.0) return 150.0 - (a - 0.5) / 0.5 * 30.0;
    if (a <= 2.0) return 120.0 - (a - 1.0) * 40.0;
    return 80.0 - (a - 2.0) / 2.0 * 30.0;
}

class FloorVibrationTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Floor_Vibration_State();
        Reset_Plate_Module_State();
        Reset_Plate_Solver_State();
        Reset_Plate_Search_State();
        Reset_Loads_State();
        Reset_Load_Counts();
        Reset_Bar_List();
        Reset_Component_Settings();
        Reset_Message_Sink();
        Set_Message_Mode(3);
        Install_Beam_Load_Types();
        Einw_Action_List() = Create_LoadModel();
    }

    // A joist floor of C24 10/20 at 0.625 m in a room of the given width.
    static void Joist_Floor(double room_mm = 3125.0) {
        ComponentSettings& s = Component_Settings();
        s.Component_Variant = VARIANT_FLOOR;
        s.floor_kind = 2;
        s.material_type = {0, 0, 0};
        s.grade = {5, 5, 5};
        s.section_height = 20;
        s.section_width = 10;
        s.joist_spacing = 0.625;
        s.room_width = room_mm;
        s.vibration_check = 1;
        s.vibration_method = 0;
        s.vibration_solution = 1;
        s.value_a = 1.5;
        s.damping_ratio = 0.01;
    }
    static void Screed(double d_mm, double E, int plate_action) {
        ComponentSettings& s = Component_Settings();
        s.screed_stiffness = 1;
        s.screed_thickness = d_mm;
        s.screed_modulus = E;
        s.vibration_options[0] = plate_action;
    }
    // Bars of the given lengths; supported marks which nodes carry a rigid
    // support (all when empty).
    static void Beam(std::initializer_list<double> lengths, std::initializer_list<int> unsupported = {}) {
        Reset_Bar_List();
        BeamBar* last = nullptr;
        for (double l : lengths) {
            last = Insert_Bar(last);
            last->length = l;
        }
        Insert_Bar(last);
        Renumber_Bars();
        for (int i = 0; i < Count_Bars(); ++i) Bar_At_Index(i)->element->fixity[0] = FIXITY_RIGID;
        for (int i : unsupported) Bar_At_Index(i)->element->fixity[0] = FIXITY_NONE;
    }
    // An action (head type 0 permanent, 1 variable) with one load case.
    static Lastfall* Case(int kind, int psi_type = 1) {
        LoadModel* m = Einw_Action_List().get();
        Einwirkung* a = Add_Einw_To_List(m, kind, 0, psi_type, Max_Einw_Id(m) + 1, Max_Einw_Number(m) + 1, "E", 0,
                                         nullptr);
        return Add_Lf_To_Einw(a, LF_ADDITIVE, 1, 1, "L", 0, nullptr, nullptr);
    }
    static LineLoad* Load(Lastfall* lc, int group, double x0, double x1, double qa, double qe) {
        LineLoad* l = Line_Load_Of(Add_Lastbild_To_Lf(lc, LINE_LOAD_TYPE_ID, nullptr));
        l->kind = group << 8 | SHAPE_PARTIAL_TRAPEZOID;
        l->x_start = x0;
        l->length = x1 - x0;
        l->qa = qa;
        l->qe = qe;
        return l;
    }
    // A permanent area load q [kN/m²] over the whole beam.
    static void Area_Load(double q) { Load(Case(0), LOAD_AREA, 0.0, Bar_List_State().Beam_Total_Length, q, q); }

    static double Mass(double q) { return q * 1000.0 / 9.81; }  // kg/m² of an area load [kN/m²]
    static double Joist_EI_per_m() { return E_C24 * 0.1 * 0.2 * 0.2 * 0.2 / 12.0 / 0.625; }  // MNm²/m

    static std::array<double, 8> Run() {
        std::array<double, 8> v{};
        Nchw_Floor_Vibration_Check(v);
        return v;
    }
    static const FloorVibrationResults& R() { return Floor_Vibration_State().results; }
};

// ---- floor mass

TEST_F(FloorVibrationTest, FloorMassIntegratesLineLoadsPerBar) {
    Joist_Floor();
    Beam({2.0, 2.0, 2.0});
    // a trapezoid from 1 to 3 m crossing the bar from 2 to 4 m counts there from 2 to 3 m only
    Load(Case(0), LOAD_AREA, 1.0, 3.0, 1.0, 3.0);
    double G = 0, Q = 0;
    EXPECT_TRUE(Sum_Floor_Loads(&G, &Q, 0));
    const auto& st = Floor_Vibration_State();
    EXPECT_NEAR(st.permanent_load_sum[0], 0.5 * (1.0 + 2.0) * 1.0, 1e-12);
    EXPECT_NEAR(st.permanent_load_sum[1], 0.5 * (2.0 + 3.0) * 1.0, 1e-12);
    EXPECT_NEAR(st.permanent_load_sum[2], 0.0, 1e-12);
    EXPECT_NEAR(G, 4.0 * 10000.0, 1e-9);
    EXPECT_EQ(Q, 0.0);
    // a line load per metre of beam is divided by the joist spacing
    Reset_Loads_State();
    Install_Beam_Load_Types();
    Einw_Action_List() = Create_LoadModel();
    Load(Case(0), LOAD_LINE, 0.0, 6.0, 0.625, 0.625);
    EXPECT_TRUE(Sum_Floor_Loads(&G, nullptr, 0));
    EXPECT_NEAR(G, 6.0 * 10000.0, 1e-9);
    // self weight by weight density counts over every bar, whatever its extent
    Reset_Loads_State();
    Install_Beam_Load_Types();
    Einw_Action_List() = Create_LoadModel();
    Load(Case(0), LOAD_SELF_WEIGHT, 0.0, 1.0, 5.0, 5.0);
    EXPECT_TRUE(Sum_Floor_Loads(&G, nullptr, 0));
    EXPECT_NEAR(G, 5.0 * (0.2 * 0.1) / 0.625 * 6.0 * 10000.0, 1e-9);
}

// The automatic self weight is the floor's own: a joist 10/20 at the fixed
// 500 kg/m³ weighs 0.1 kN/m, over the spacing 0.625 m; a component that is
// no floor has no floor self weight to count.
TEST_F(FloorVibrationTest, FloorMassOfTheAutomaticSelfWeight) {
    Joist_Floor();
    Component_Settings().sheathing_thickness = 0;
    Beam({4.0});
    Load(Case(0), LOAD_SELF_WEIGHT_AUTO, 0.0, 4.0, 0.0, 0.0);
    double G = 0;
    EXPECT_TRUE(Sum_Floor_Loads(&G, nullptr, 0));
    EXPECT_NEAR(G, 0.1 / 0.625 * 4.0 * 10000.0, 1e-9);
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    EXPECT_FALSE(Sum_Floor_Loads(&G, nullptr, 0));
    EXPECT_EQ(G, 0.0);
}

TEST_F(FloorVibrationTest, FloorMassTestCases) {
    Joist_Floor();
    Beam({1.0});
    double G = -1, Q = -1;
    // point loads only: no mass
    PointLoad* p = Point_Load_Of(Add_Lastbild_To_Lf(Case(0), POINT_LOAD_TYPE_ID, nullptr));
    p->value_1 = 10.0;
    EXPECT_FALSE(Sum_Floor_Loads(&G, &Q, 1));
    EXPECT_EQ(G, 0.0);
    // imposed loads only count with the quasi-permanent option; ψ types 4 and up never
    Load(Case(1, 4), LOAD_AREA, 0.0, 1.0, 2.0, 2.0);  // snow-like action
    EXPECT_FALSE(Sum_Floor_Loads(&G, &Q, 1));
    EXPECT_EQ(Q, 0.0);
    Load(Case(1, 1), LOAD_AREA, 0.0, 1.0, 2.0, 2.0);
    EXPECT_FALSE(Sum_Floor_Loads(&G, &Q, 0));
    EXPECT_NEAR(Q, 20000.0, 1e-9);
    EXPECT_TRUE(Sum_Floor_Loads(&G, &Q, 1));
    // 0.005 kN/m² on 1 m is enough (G = 50)
    Load(Case(0), LOAD_AREA, 0.0, 1.0, 0.005, 0.005);
    EXPECT_TRUE(Sum_Floor_Loads(&G, &Q, 0));
    EXPECT_NEAR(G, 50.0, 1e-9);
    // the mass per area, quasi-permanent share with ψ2 = 0.3 (no annex set)
    EXPECT_NEAR(Floor_Mass_Per_Area(1, Floor_Spans()), Mass(0.005 + 0.3 * 2.0), 1e-9);
}

// ---- spans

TEST_F(FloorVibrationTest, BarsWithoutSupportBetweenThemAreOneSpan) {
    Beam({2.5, 2.5}, {1});
    FloorSpans s = Floor_Spans();
    ASSERT_EQ(s.spans.size(), 1u);
    EXPECT_DOUBLE_EQ(s.spans[0].length, 5.0);
    EXPECT_DOUBLE_EQ(s.total, 5.0);
    Beam({4.0, 3.0, 2.0}, {2});
    s = Floor_Spans();
    ASSERT_EQ(s.spans.size(), 2u);
    EXPECT_DOUBLE_EQ(s.longest, 5.0);
    EXPECT_DOUBLE_EQ(s.shortest, 4.0);
    EXPECT_DOUBLE_EQ(s.spans[1].start_x, 4.0);
    EXPECT_EQ(s.spans[1].start_spring, -1.0);
    // a spring support ends a span too and hands its constant to the plate's line
    Bar_At_Index(1)->element->fixity[0] = FIXITY_SPRING;
    Bar_At_Index(1)->element->springs[0] = 500.0;
    s = Floor_Spans();
    ASSERT_EQ(s.spans.size(), 2u);
    EXPECT_EQ(s.spans[1].start_spring, 500.0);
}

TEST_F(FloorVibrationTest, SingleSpanOfTwoBarsGivesTheSameResultsAsOneBar) {
    Joist_Floor();
    Beam({5.0});
    Area_Load(1.0);
    const std::array<double, 8> one = Run();
    const FloorVibrationResults r1 = R();
    Einw_Action_List() = Create_LoadModel();
    Beam({2.5, 2.5}, {1});
    Area_Load(1.0);
    const std::array<double, 8> two = Run();
    EXPECT_NEAR(R().frequency, r1.frequency, 1e-9);
    EXPECT_NEAR(R().velocity, r1.velocity, 1e-12);  // span-ratio factor 0.912, not 2.0
    EXPECT_NEAR(two[7], one[7], 1e-9);
    // joist floor without transverse stiffness: v = 1/(k·m·s·L/2 + 50) with k = 0.912
    EXPECT_NEAR(R().velocity, 1.0 / (0.912 * Mass(1.0) * 0.625 * 5.0 / 2.0 + 50.0), 1e-6 * R().velocity);
}

// ---- approximation against DIN EN 1995-1-1 7.3.3

TEST_F(FloorVibrationTest, ApproximationSingleSpanJoistFloorWithScreed) {
    Joist_Floor(3125.0);
    Screed(50.0, 25000.0, 1);
    Beam({4.5});
    Area_Load(1.5);
    const std::array<double, 8> v = Run();

    const double L = 4.5, B = 3.125, s = 0.625, m = Mass(1.5), zeta = 0.01, a = 1.5;
    const double EIs = 25000.0 * 0.05 * 0.05 * 0.05 / 12.0;
    const double EIl = Joist_EI_per_m() + EIs, EIq = EIs;
    // (7.5) with the two-way factor of the annex
    const double f1 = pi / (2 * L * L) * std::sqrt(EIl * 1e6 / m) * std::sqrt(1 + std::pow(L / B, 4) * EIq / EIl);
    const double bef = std::max(s, L / 1.1 * std::pow(EIq / EIl, 0.25));
    const double w = L * L * L / (48.0 * EIl * bef);  // mm under 1 kN
    const double n40 = std::pow((std::pow(40.0 / f1, 2) - 1) * std::pow(B / L, 4) * EIl / EIq, 0.25);  // (7.7)
    const double vel = 4 * (0.4 + 0.6 * n40) / (m * B * L + 200);                                      // (7.6)
    const double b = Figure_7_2_b(a);
    const double vlim = std::pow(b, f1 * zeta - 1);  // (7.4)

    EXPECT_NEAR(R().frequency, f1, 1e-4 * f1);
    EXPECT_NEAR(R().effective_width, bef, 1e-9);
    EXPECT_NEAR(R().deflection, w, 1e-6 * w);
    EXPECT_NEAR(R().n40, n40, 1e-4 * n40);
    EXPECT_NEAR(R().velocity, vel, 1e-4 * vel);
    EXPECT_NEAR(R().velocity_limit, vlim, 1e-4 * vlim);
    EXPECT_NEAR(R().mass, m, 1e-9 * m);
    ASSERT_GE(f1, 8.0);
    ASSERT_LE(w, a);
    EXPECT_NEAR(v[7], std::max(8.0 / f1, vel / vlim), 1e-3);
    EXPECT_EQ(Floor_Vibration_State().refusal, "");
}

TEST_F(FloorVibrationTest, ApproximationTwoSpansTakesTheSpanRatioPolynomial) {
    Joist_Floor();
    Beam({4.0, 5.0});
    Area_Load(1.0);
    Run();
    const double r = 0.8;
    const double k = 1.55743 - 1.763639 * r + 5.954181 * r * r - 11.35562 * std::pow(r, 3) +
                     10.29283 * std::pow(r, 4) - 3.685897 * std::pow(r, 5);
    const double f = pi / (2 * 25.0) * std::sqrt(Joist_EI_per_m() * 1e6 / Mass(1.0)) * k;
    EXPECT_NEAR(R().span_factor, k, 1e-12);
    EXPECT_NEAR(R().frequency, f, 1e-4 * f);
    // criteria: the piecewise factor at L_min/L = 0.8 is 1.15
    EXPECT_NEAR(R().velocity, 1.0 / (1.15 * Mass(1.0) * 0.625 * 5.0 / 2.0 + 50.0), 1e-6);
}

// ---- plate model against the closed forms

TEST_F(FloorVibrationTest, PlateModelAgreesWithTheBeamFormulas) {
    Joist_Floor(3125.0);  // five joists
    Beam({4.5});
    Area_Load(1.5);
    Component_Settings().vibration_solution = 0;
    Run();
    const double L = 4.5, m = Mass(1.5);
    const double f = pi / (2 * L * L) * std::sqrt(Joist_EI_per_m() * 1e6 / m);
    EXPECT_NEAR(R().frequency, f, 0.005 * f);
    // no transverse stiffness: one joist carries the load, w = FL³/(48EI)
    const double EIj = E_C24 * 1000.0 * 0.1 * 0.008 / 12.0;  // kNm²
    const double w = 1.0 * L * L * L / (48.0 * EIj) * 1000.0;
    EXPECT_NEAR(R().deflection, w, 0.01 * w);
    EXPECT_NEAR(R().max_load_x, 225.0, 1.0);
    // the longitudinal stiffness is printed per metre, as the closed forms give it
    EXPECT_NEAR(R().EIl, Joist_EI_per_m(), 1e-9);
    // and the approximation agrees
    const double f_plate = R().frequency;
    Component_Settings().vibration_solution = 1;
    Run();
    EXPECT_NEAR(R().frequency, f_plate, 0.01 * f_plate);
}

TEST_F(FloorVibrationTest, PlateModelIntermediateSupportRaisesTheFrequency) {
    Joist_Floor(1875.0);
    Beam({4.0, 4.0});
    Area_Load(1.0);
    Component_Settings().vibration_solution = 0;
    Run();
    // two equal spans on a stiff middle line: the first mode of a 4 m span
    const double f = pi / (2 * 16.0) * std::sqrt(Joist_EI_per_m() * 1e6 / Mass(1.0));
    EXPECT_NEAR(R().frequency, f, 0.03 * f);
    // the stiff line decouples the spans: the second mode has the same frequency
    EXPECT_NEAR(R().frequencies[1], R().frequencies[0], 0.01 * f);
}

TEST_F(FloorVibrationTest, PlateDeflectionWithAndWithoutContinuity) {
    Joist_Floor(3125.0);
    Beam({4.0, 5.0});
    Area_Load(1.0);
    Component_Settings().vibration_solution = 0;
    Run();
    // without continuity: a single span of the longer length, one joist carries the load
    const double EIj = E_C24 * 1000.0 * 0.1 * 0.008 / 12.0;
    const double w_single = 125.0 / (48.0 * EIj) * 1000.0;
    EXPECT_NEAR(R().deflection, w_single, 0.01 * w_single);
    EXPECT_NEAR(R().max_load_x, 250.0, 1.0);
    // with continuity the whole floor: the load in the longer span, a continuous
    // beam of 4 + 5 m (load at x from the end support, stiff middle support)
    Component_Settings().continuity = 1;
    Run();
    EXPECT_LT(R().deflection, w_single);
    EXPECT_GT(R().max_load_x, 400.0);
    EXPECT_LT(R().max_load_x, 900.0);
}

TEST_F(FloorVibrationTest, NarrowRoomScalesTheJoistsToTheEffectiveWidth) {
    Joist_Floor(1875.0);  // three joists; B = 1.875 m < 0.6 · 4.5 m
    Screed(50.0, 25000.0, 1);
    Beam({4.5});
    Area_Load(1.5);
    Component_Settings().vibration_solution = 0;
    Run();
    const double L = 4.5, B = 1.875, s = 0.625;
    const double EIs = 25000.0 * 0.05 * 0.05 * 0.05 / 12.0;  // MNm²/m
    const double t = (B / L) * std::pow((Joist_EI_per_m() + EIs) / EIs, 0.25);
    const double bef = std::min(B, B / 1.1 / t);
    EXPECT_NEAR(R().effective_width, bef, 1e-9);
    // per metre: the joists over their spacing and the screed
    EXPECT_NEAR(R().EIl, Joist_EI_per_m() + EIs, 1e-9);
    // each joist with its share of the screed, times b_ef/s, no stiffness across
    const double EIj = E_C24 * 1000.0 * 0.1 * 0.008 / 12.0 + 25e6 * (62.5 * 125.0 / 12.0) * 1e-8;  // kNm²
    const double w = L * L * L / (48.0 * EIj * bef / s) * 1000.0;
    EXPECT_NEAR(R().deflection, w, 0.01 * w);
}

TEST_F(FloorVibrationTest, WalkingAccelerationOfTheResearchReportMethod) {
    Joist_Floor(4000.0);
    Component_Settings().vibration_method = 1;
    Component_Settings().between_units = 1;  // within one dwelling unit
    Beam({4.5});
    Area_Load(1.5);
    Run();
    FloorVibrationState& st = Floor_Vibration_State();
    const double m = Mass(1.5), Mstar = m * (4.5 / 2) * (4.0 / 2), zeta = 0.01;
    struct Band {
        double f, alpha, fe;
    };
    // at 3.41 Hz the walking frequency meets the floor's: the root is 2ζ
    for (const Band& b : {Band{3.4, 0.06, 6.9}, Band{3.41, 0.2, 3.41}, Band{6.0, 0.06, 6.0}, Band{9.0, 0.06, 6.9}}) {
        st.results.frequency = b.f;
        Calc_Vibration_Criteria(0, b.f);
        const double q = b.f / b.fe;
        const double a = 0.4 * 700.0 * b.alpha / (Mstar * std::sqrt((q * q - 1) * (q * q - 1) + 4 * zeta * zeta * q * q));
        EXPECT_NEAR(R().acceleration, a, 1e-9 * a) << b.f;
        EXPECT_EQ(st.work.accel_limit, 0.1);
    }
    // several spans: a = 56/(k·m·B·L·ζ) with the span-ratio factor
    Einw_Action_List() = Create_LoadModel();
    Beam({4.5, 4.5});
    Area_Load(1.5);
    Run();
    st.results.frequency = 7.0;
    Calc_Vibration_Criteria(0, 7.0);
    EXPECT_NEAR(R().acceleration, 56.0 / (2.0 * m * 4.0 * 4.5 * zeta), 1e-9);
}

// ---- evaluation

struct EvalCase {
    const char* name;
    int method;
    double f, w, limit_w, f_min, v_ratio, heel_ratio, acc, acc_limit;
    double U;
};

class FloorVibrationEval : public ::testing::TestWithParam<EvalCase> {};

TEST_P(FloorVibrationEval, GivesTheGoverningRatio) {
    const EvalCase& c = GetParam();
    FloorVibrationWork work;
    work.stiffness_limit = c.limit_w;
    work.min_frequency = c.f_min;
    work.accel_limit = c.acc_limit;
    FloorVibrationResults r;
    r.frequency = c.f;
    r.deflection = c.w;
    r.velocity = c.v_ratio;
    r.velocity_limit = 1.0;
    r.heel_velocity = c.heel_ratio;
    r.heel_velocity_limit = 1.0;
    r.acceleration = c.acc;
    std::array<double, 8> v{};
    EXPECT_NEAR(Evaluate_Floor_Vibration(c.method, work, r, v), c.U, 1e-3);
    EXPECT_NEAR(v[7], c.U, 1e-3);
    EXPECT_NEAR(v[2], c.U, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloorVibrationEval,
    ::testing::Values(
        // EC5: stiffness met, velocity decides
        EvalCase{"Ec5VelocityGoverns", 0, 10.0, 0.8, 1.0, 8.0, 0.9, 5.0, 5.0, 0.7, 0.9},
        // EC5: stiffness not met, no velocity criterion
        EvalCase{"Ec5StiffnessGoverns", 0, 10.0, 1.2, 1.0, 8.0, 5.0, 5.0, 5.0, 0.7, 1.2},
        // EC5 below 8 Hz: heel drop while it is met, then the larger with acceleration
        EvalCase{"Ec5HeelDropMet", 0, 7.0, 0.5, 1.0, 8.0, 5.0, 0.6, 5.0, 0.7, 0.6},
        EvalCase{"Ec5HeelDropThenAcceleration", 0, 7.0, 0.5, 1.0, 8.0, 5.0, 1.1, 1.4, 0.7, 2.0},
        // TU within a dwelling unit (6 Hz, 1.0 mm under 2 kN, 0.1 m/s²): w = 0.3 doubles to 0.6
        EvalCase{"TuAccelerationMet", 1, 5.0, 0.3, 1.0, 6.0, 5.0, 5.0, 0.08, 0.1, 0.8},
        EvalCase{"TuBelowFourPointFive", 1, 4.4, 0.3, 1.0, 6.0, 5.0, 5.0, 0.08, 0.1, 6.0 / 4.4},
        EvalCase{"TuAtFourPointFive", 1, 4.5, 0.6, 1.0, 6.0, 5.0, 5.0, 0.12, 0.1, 1.2},
        EvalCase{"TuFrequencyAndStiffness", 1, 10.0, 0.6, 1.0, 8.0, 5.0, 5.0, 5.0, 0.05, 1.2}),
    [](const ::testing::TestParamInfo<EvalCase>& i) { return std::string(i.param.name); });

// ---- faults mended

TEST_F(FloorVibrationTest, AboveFortyHertzNoModeBelowFortyAndEquationSevenSix) {
    Joist_Floor(3125.0);
    Screed(50.0, 25000.0, 1);
    Beam({4.5});
    Area_Load(1.5);
    Run();
    ASSERT_GT(R().n40, 0.0);
    Calc_Vibration_Criteria(0, 45.0);
    const double m = Mass(1.5), B = 3.125, L = 4.5;
    EXPECT_EQ(R().n40, 0.0);
    EXPECT_NEAR(R().velocity, 4 * 0.4 / (m * B * L + 200), 1e-12);
    const double EIs = 25000.0 * 0.05 * 0.05 * 0.05 / 12.0;
    const double EIl = Joist_EI_per_m() + EIs;
    // heel drop recomputed for 45 Hz, not kept from the run before
    const double heel = (B / L) * std::pow(EIl / EIs, 0.25) * 950.0 / (B * L * 45.0 * m * 0.912);
    EXPECT_NEAR(R().heel_velocity, heel, 1e-6 * heel);
}

TEST_F(FloorVibrationTest, ValueAOutsideFigureSevenTwoIsRefused) {
    Joist_Floor();
    Beam({4.5});
    Area_Load(1.5);
    for (double a : {0.4, 4.5, std::nan("")}) {
        Component_Settings().value_a = a;
        const std::array<double, 8> v = Run();
        EXPECT_EQ(v[7], 99.0) << a;
        EXPECT_NE(Floor_Vibration_State().refusal.find("Bild 7.2"), std::string::npos);
    }
    for (double a : {0.5, 4.0}) {
        Component_Settings().value_a = a;
        const std::array<double, 8> v = Run();
        EXPECT_LT(v[7], 99.0) << a;
        EXPECT_TRUE(std::isfinite(v[7]));
    }
}

TEST_F(FloorVibrationTest, DegenerateFloorsGiveNinetyNineNotNaN) {
    Joist_Floor(0.0);  // no room width
    Beam({4.5});
    Area_Load(1.5);
    std::array<double, 8> v = Run();
    EXPECT_EQ(v[7], 99.0);
    EXPECT_FALSE(Floor_Vibration_State().refusal.empty());
    for (double x : {R().n40, R().velocity, R().velocity_limit, R().heel_velocity, R().acceleration, R().frequency})
        EXPECT_EQ(x, 0.0);
    Joist_Floor();
    Component_Settings().section_height = 0;  // no stiffness
    for (int solution : {0, 1}) {
        Component_Settings().vibration_solution = solution;
        v = Run();
        EXPECT_EQ(v[7], 99.0) << solution;
        for (double x : v) EXPECT_TRUE(std::isfinite(x));
    }
}

TEST_F(FloorVibrationTest, PlateModelBeyondItsSizeIsRefused) {
    Joist_Floor(3125.0);
    Component_Settings().joist_spacing = 0.01;  // 312 joists
    Component_Settings().vibration_solution = 0;
    Beam({4.5});
    Area_Load(1.5);
    const std::array<double, 8> v = Run();
    EXPECT_EQ(v[7], 99.0);
    EXPECT_NE(Floor_Vibration_State().refusal.find("numerischen"), std::string::npos);
    Component_Settings().room_width = 1e300;
    EXPECT_EQ(Run()[7], 99.0);
}

TEST_F(FloorVibrationTest, StackedPlankFloorsAreRefused) {
    Joist_Floor();
    Component_Settings().floor_kind = 1;
    Beam({4.5});
    Area_Load(1.5);
    const std::array<double, 8> v = Run();
    EXPECT_EQ(v[7], 99.0);
    EXPECT_NE(Floor_Vibration_State().refusal.find("Brettstapeldecken"), std::string::npos);
}

TEST_F(FloorVibrationTest, NoMassNoCheck) {
    Joist_Floor();
    Beam({4.5});
    std::array<double, 8> v{};
    v.fill(3.0);
    EXPECT_FALSE(Nchw_Floor_Vibration_Check(v));
    EXPECT_EQ(v[7], 0.0);
    EXPECT_NE(Floor_Vibration_State().refusal.find("Eigengewichtsmasse"), std::string::npos);
}

TEST_F(FloorVibrationTest, TheCheckOverwritesNoUserInput) {
    Joist_Floor();
    Beam({4.5});
    Area_Load(1.5);
    ComponentSettings& s = Component_Settings();
    s.vibration_method = 1;
    s.between_units = 0;
    s.continuity = 1;
    s.value_a = 1.7;
    s.vibration_options[0] = 1;  // plate action without screed stiffness
    Run();
    EXPECT_EQ(s.value_a, 1.7);
    EXPECT_EQ(s.continuity, 1);
    EXPECT_EQ(s.vibration_options[0], 1);
    const FloorVibrationWork& w = Floor_Vibration_State().work;
    EXPECT_EQ(w.stiffness_limit, 0.5);
    EXPECT_EQ(w.min_frequency, 8.0);
    EXPECT_EQ(w.accel_limit, 0.05);
    EXPECT_EQ(w.continuity, 0);
    EXPECT_EQ(w.plate_action, 0);
    // back to the EC5 method: the user's a is used
    s.vibration_method = 0;
    Run();
    EXPECT_EQ(Floor_Vibration_State().work.stiffness_limit, 1.7);
}

TEST_F(FloorVibrationTest, TheEnRunCallsTheCheckForFloorsOnly) {
    Joist_Floor();
    Beam({4.5});
    Area_Load(1.5);
    std::array<double, 8> v{};
    ASSERT_TRUE(EC5_Point_Checks().floor_vibration);
    EXPECT_TRUE(EC5_Point_Checks().floor_vibration(v));
    EXPECT_GT(v[7], 0.0);
    Component_Settings().Component_Variant = VARIANT_REINFORCED_BEAM;
    EXPECT_FALSE(EC5_Point_Checks().floor_vibration(v));
}

TEST_F(FloorVibrationTest, CltCriteriaTakeTheEffectiveStiffnessOfTheWholeLength) {
    NadEC5Params annex{};
    Nad_Init_EC5_Block(&annex);
    Design_EC5_Nad_Params = &annex;
    Joist_Floor(4000.0);
    ComponentSettings& s = Component_Settings();
    s.floor_kind = 0;
    s.section_width = 100;  // load width 1 m
    s.user_clt_material = 1;
    s.top_layer_direction = 0;
    s.shear_deformation = 1;
    CltProduct p;
    for (auto [t, d] : {std::pair{40.0, 0}, {20.0, 1}, {40.0, 0}}) {
        CltLayer& l = p.layers[static_cast<std::size_t>(p.layer_count++)];
        l.thickness = t;
        l.direction = d;
        l.material_type = 0;
        l.grade = 5;
    }
    Refresh_Clt_Layers(&p);
    s.clt = p;
    Beam({4.0});
    Area_Load(1.0);
    Run();
    Design_EC5_Nad_Params = nullptr;

    // 40/20/40 of C24 over 4 m by the gamma method of DIN EN 1995-1-1 annex B
    const double E = 11000e3, G = 690e3, GR = 69e3, t = 0.040, L = 4.0;
    const double EA = E * t, EI_self = E * t * t * t / 12;
    const double gamma = 1 / (1 + pi * pi * EA * (0.020 / GR + t / G) / (L * L));
    const double a2 = gamma * EA * 0.060 / (gamma * EA + EA), a1 = 0.060 - a2;
    const double EIl = (2 * EI_self + gamma * EA * a1 * a1 + EA * a2 * a2) / 1000.0;  // MNm²/m
    const double EIq = E * 0.02 * 0.02 * 0.02 / 12 / 1000.0;  // the cross layer alone
    const double m = Mass(1.0), B = 4.0;
    const double f1 = pi / (2 * L * L) * std::sqrt(EIl * 1e6 / m);
    EXPECT_NEAR(R().EIl, EIl, 1e-6 * EIl);
    EXPECT_NEAR(R().frequency, f1, 1e-4 * f1);
    EXPECT_NEAR(R().effective_width, L / 1.1 * std::pow(EIq / EIl, 0.25), 1e-9);
    // heel drop with the same stiffness as the frequency, not the one of span 0
    const double heel = (B / L) * std::pow(EIl / EIq, 0.25) * 950.0 / (B * L * f1 * m * 0.912);
    EXPECT_NEAR(R().heel_velocity, heel, 1e-4 * heel);
    // the plate model of the CLT strip gives the same first frequency
    s.vibration_solution = 0;
    Run();
    EXPECT_NEAR(R().frequency, f1, 0.005 * f1);
    EXPECT_NEAR(R().EIl, EIl, 1e-6 * EIl);
}

}  // namespace vibration_check_tests
