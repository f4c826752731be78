// The calculation road on fixture components against closed forms of
// structural analysis (simple and continuous beams, springs, hinges).

#include "calc_fixture.h"
#include "model/app_hooks.h"
#include "platform/codepage.h"

namespace {

constexpr double q = 10.0;

// Two equal spans under uniform load: M_B = -qL^2/8, R_B = 1.25 qL,
// R_A = 0.375 qL.
TEST_F(CalcTest, TwoSpansUnderUniformLoad) {
    const double L = 5.0;
    Make_Beam({L, L});
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 2, q);
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_EQ(Calc_State().Results_Current, 1);
    EXPECT_NEAR(M(lc, L), -q * L * L / 8, 1e-9);
    EXPECT_NEAR(R(lc, L), 1.25 * q * L, 1e-9);
    EXPECT_NEAR(R(lc, 0.0), 0.375 * q * L, 1e-9);
    EXPECT_NEAR(R(lc, 2 * L), 0.375 * q * L, 1e-9);
}

// One solve holds every load case; each equals the solve of itself alone.
TEST_F(CalcTest, OneSolveForAllLoadCasesEqualsSingleSolves) {
    const double L = 4.0;
    auto build = [&](int which, std::vector<Lastfall*>& cases) {
        reset();
        Make_Beam({L, L, L});
        cases.clear();
        cases.push_back(Add_Case(1, 1));
        cases.push_back(Add_Case(1, 2));
        cases.push_back(Add_Case(1, 3));
        if (which < 0 || which == 0) Uniform(cases[0], 0, 1, q);
        if (which < 0 || which == 1) Point(cases[1], 1, 2.0, 7.0);
        if (which < 0 || which == 2) Line(cases[2], SHAPE_TRAPEZOID, 1, 3, 0, 0, 2.0, 6.0);
    };
    std::vector<Lastfall*> cases;
    std::vector<std::vector<double>> single(3);
    const std::vector<double> xs{0.0, 2.0, 4.0, 6.0, 8.0, 10.0, 12.0};
    for (int k = 0; k < 3; ++k) {
        build(k, cases);
        ASSERT_EQ(Run_Calculation(), 1);
        for (double x : xs) single[k].push_back(M(cases[k], x));
    }
    build(-1, cases);
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_EQ(Get_Solver_Load_Case_Count(), 3);
    for (int k = 0; k < 3; ++k)
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(M(cases[k], xs[i]), single[k][i], 1e-9);
}

// An elastic middle support of stiffness k under two spans of q takes
// R = w0 / (f + 1/k) with w0 = 5 q (2L)^4 / (384 EI) and f = (2L)^3 / (48 EI).
TEST_F(CalcTest, ElasticSupport) {
    const double L = 4.0, k = 2000.0;
    Make_Beam({L, L});
    Spring(1, k);
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 2, q);
    ASSERT_EQ(Run_Calculation(), 1);
    const double EI = EI_Main();
    ASSERT_GT(EI, 0);
    const double w0 = 5 * q * std::pow(2 * L, 4) / (384 * EI), f = std::pow(2 * L, 3) / (48 * EI);
    const double Rk = w0 / (f + 1 / k);
    EXPECT_NEAR(R(lc, L), Rk, 1e-9 * Rk);
    EXPECT_NEAR(W(lc, L), Rk / k, 1e-12);
}

// Gerber beam: supports at 0, 6 and 10 m, a hinge at 8 m, q over all. The
// suspended span 8..10 carries q*2/2 into the cantilever tip.
TEST_F(CalcTest, GerberHinge) {
    Make_Beam({6.0, 2.0, 2.0});
    Free(2);
    El(2).hinge = 1;
    El(2).hinge_degree = 100;
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 3, q);
    ASSERT_EQ(Run_Calculation(), 1);
    const double F = q * 2 / 2;                 // hinge force
    const double MB = -(q * 2 * 2 / 2 + F * 2);  // moment over the support at 6
    EXPECT_NEAR(M(lc, 8.0), 0.0, 1e-9);
    EXPECT_NEAR(M(lc, 6.0), MB, 1e-9);
    EXPECT_NEAR(R(lc, 10.0), F, 1e-9);
    const double RA = (q * 6 * 3 + MB) / 6;
    EXPECT_NEAR(R(lc, 0.0), RA, 1e-9);
    EXPECT_NEAR(R(lc, 6.0), q * 10 - RA - F, 1e-9);
}

// A load on the top face inside the support zones goes straight into the
// supports: the shear force ignores it. Zone half width = support width/2
// + h/2 = 0.05 + 0.15 m; the single span of 4 m keeps 3.6 m of its load in
// the shear force.
TEST_F(CalcTest, TopFaceLoadInSupportZoneLeavesTheShearForce) {
    const double L = 4.0;
    Make_Beam({L});
    El(0).support_width = El(1).support_width = 100;  // mm
    Component_Settings().section_height = 30;
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 1, q, PART_TOP_FACE);
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_EQ(Load_Input_State().Support_Zones.size(), 2u);
    EXPECT_NEAR(Load_Input_State().Support_Zones[0].right, 0.2, 1e-12);
    EXPECT_NEAR(Load_Input_State().Support_Zones[1].left, 3.8, 1e-12);
    const double Vz = q * (L - 0.4) / 2;  // shear inside the zones
    EXPECT_NEAR(std::fabs(V(lc, 0.0, true)), Vz, 1e-9);
    EXPECT_NEAR(std::fabs(V(lc, 0.1)), Vz, 1e-9);
    EXPECT_NEAR(std::fabs(V(lc, 1.0)), q * L / 2 - q * 1.0, 1e-9);  // outside: unchanged
    EXPECT_NEAR(V(lc, 2.0), 0.0, 1e-9);
    // Reactions and moments keep the whole load.
    EXPECT_NEAR(R(lc, 0.0), q * L / 2, 1e-9);
    EXPECT_NEAR(M(lc, 2.0), q * L * L / 8, 1e-9);
    // The companion is solved in its own slot, and is rebuilt by the next run.
    ASSERT_EQ(Load_Input_State().Companions.size(), 1u);
    EXPECT_GE(Slot(Load_Input_State().Companions[0].companion.get()), 0);
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_EQ(Load_Input_State().Companions.size(), 1u);
    EXPECT_NEAR(std::fabs(V(lc, 0.1)), Vz, 1e-9);
}

// Floors: the zone half width is support width/2 + floor height/2, except
// for solid and joist floors of I-joist products, which get no zone.
TEST_F(CalcTest, FloorSupportZonesByFloorKindAndMaterial) {
    struct Case {
        int floor_kind;
        int material;
        bool zones;
    } cases[] = {
        {-1, MT_SOFTWOOD, true},      {2, MT_GLULAM_EC, true},      {-1, MT_STEICO_JOIST, false},
        {2, MT_STEICO_JOIST, false},  {2, MT_STEICO_WALL, false},   {1, MT_STEICO_JOIST, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.floor_kind << ", material " << c.material);
        reset();
        Make_Beam({4.0});
        El(0).support_width = El(1).support_width = 100;  // mm
        ComponentSettings& s = Component_Settings();
        s.Component_Variant = VARIANT_FLOOR;
        s.floor_kind = c.floor_kind;
        s.material_type[0] = c.material;
        s.section_height = 24;  // cm
        ASSERT_EQ(Calc_Support_Edge_Positions(), 1);
        const auto& zones = Load_Input_State().Support_Zones;
        if (!c.zones) {
            EXPECT_TRUE(zones.empty());
            continue;
        }
        ASSERT_EQ(zones.size(), 2u);
        EXPECT_NEAR(zones[0].right, 0.05 + 0.12, 1e-12);
        EXPECT_NEAR(zones[1].left, 4.0 - 0.17, 1e-12);
    }
}

// Self weight from a specific weight: q = gamma * b * h on the main beam.
TEST_F(CalcTest, SelfWeightFromSpecificWeight) {
    const double L = 5.0, gamma = 5.0;
    Make_Beam({L});
    Component_Settings().section_width = 20;
    Component_Settings().section_height = 30;
    Lastfall* lc = Add_Case(0, 1);
    Line(lc, LOAD_SELF_WEIGHT << 8, 0, 1, 0, 0, gamma, gamma);
    ASSERT_EQ(Run_Calculation(), 1);
    const double g = gamma * 0.2 * 0.3;
    // Without a check set the permanent sum carries the permanent load.
    ASSERT_TRUE(model()->permanent_sum);
    const Lastfall* sum = model()->permanent_sum->load_cases.at(0).get();
    EXPECT_EQ(Slot(lc), -1);
    EXPECT_NEAR(M(sum, 2.5), g * L * L / 8, 1e-9);
}

// A ramp load with a = 0.5 m, b = 0 over 3 m: a ramp 0 -> q over 0.5 m and
// q over 2.5 m.
TEST_F(CalcTest, RampLoadPieces) {
    Make_Beam({3.0});
    Lastfall* lc = Add_Case(1, 1);
    Line(lc, SHAPE_RAMPS, 0, 1, 0.5, 0.0, q, q);
    ASSERT_EQ(Run_Calculation(), 1);
    // Resultants: ramp q*0.5/2 at 1/3 m, block q*2.5 at 1.75 m.
    const double F1 = q * 0.25, x1 = 0.5 * 2 / 3, F2 = q * 2.5, x2 = 0.5 + 1.25;
    EXPECT_NEAR(R(lc, 3.0), (F1 * x1 + F2 * x2) / 3.0, 1e-9);
    EXPECT_NEAR(R(lc, 0.0), F1 + F2 - (F1 * x1 + F2 * x2) / 3.0, 1e-9);
}

// A support displacement of 10 mm reaches w as 0.01 m.
TEST_F(CalcTest, SupportDisplacementInMetres) {
    Make_Beam({4.0, 4.0});
    Lastfall* lc = Add_Case(1, 1);
    Point(lc, 1, 0.0, 10.0, POINT_SUPPORT_DEFORMATION);
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_NEAR(W(lc, 4.0), 0.01, 1e-12);
    // Two spans, middle support settles by s: R_B = -6 EI s / L^3.
    EXPECT_NEAR(R(lc, 4.0), -6 * EI_Main() * 0.01 / 64, 1e-6);
}

// Result 0, results not current and a protocol line when the system cannot
// be solved (no support, or no section), and no check runs on it.
TEST_F(CalcTest, UnsolvableBeamLeavesNoResults) {
    for (int variant = 0; variant < 2; ++variant) {
        reset();
        Make_Beam({4.0}, variant == 1);
        if (variant == 1) Component_Settings().section_height = 0;
        int check_runs = 0;
        Design_Check_Hooks().run_ec5 = [&] { ++check_runs; };
        Lastfall* lc = Add_Case(1, 1);
        Uniform(lc, 0, 1, q);
        EXPECT_EQ(Run_Calculation(), 0) << variant;
        EXPECT_EQ(Calc_State().Results_Current, 0);
        EXPECT_EQ(check_runs, 0);
        bool line = false;
        for (const auto& l : Calc_Protocol_Log()) line |= l.text == Calc_Failed_Line();
        EXPECT_TRUE(line) << variant;
        for (int i = 0; i < Count_Result_Views(); ++i) EXPECT_EQ(Get_Result_View_Kind(i), VIEW_SYSTEM);
    }
}

// A calculation whose results are no finite numbers, whose loads the solver
// could not place, or whose checks computed a value that is no number is
// not current and names the reason in the protocol; the solver writes
// nothing to standard output.
TEST_F(CalcTest, ResultsThatCannotBeTrustedAreNotCurrent) {
    struct Case {
        const char* name;
        void (*build)();
    } const cases[] = {
        {"load overflowing the results", [] { Uniform(Add_Case(1, 1), 0, 1, 1e308); }},
        {"point load beyond the beam",
         [] {
             Uniform(Add_Case(1, 1), 0, 1, q);
             Point(Add_Case(1, 2), 1, 0.0, 5.0)->x = 50.0;
         }},
        {"check value that is no number",
         [] {
             Uniform(Add_Case(1, 1), 0, 1, q);
             Design_Check_Hooks().run_ec5 = [] {};
             Design_Check_Hooks().results_finite = [] { return false; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        Make_Beam({4.0});
        c.build();
        testing::internal::CaptureStdout();
        EXPECT_EQ(Run_Calculation(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(Calc_State().Results_Current, 0);
        const std::string reason = Calc_State().Failure_Reason;
        EXPECT_FALSE(reason.empty());
        // The reason among the protocol's lines, in its code page 850.
        bool in_protocol = false;
        for (const auto& l : Calc_Protocol_Log()) in_protocol |= !reason.empty() && l.text == Cp850(reason);
        EXPECT_TRUE(in_protocol) << reason;
    }
    // The same beam with a sound load is current again, without a reason.
    reset();
    Make_Beam({4.0});
    Uniform(Add_Case(1, 1), 0, 1, q);
    EXPECT_EQ(Run_Calculation(), 1);
    EXPECT_TRUE(Calc_State().Failure_Reason.empty());
}

// A beam without loads: nothing on the solver, the checks run, result 0.
TEST_F(CalcTest, BeamWithoutLoads) {
    Make_Beam({4.0});
    int check_runs = 0;
    Design_Check_Hooks().run_ec5 = [&] { ++check_runs; };
    EXPECT_EQ(Run_Calculation(), 0);
    EXPECT_EQ(check_runs, 1);
    EXPECT_EQ(Calc_State().Results_Current, 0);
    EXPECT_EQ(Get_Solver_Load_Case_Count(), 0);
    EXPECT_TRUE(Solver_Module.Solver_Element_List.empty());
}

// The checks see results: the hook runs after the solve, under the chosen code.
TEST_F(CalcTest, DesignChecksRunThroughTheHooksOfTheCode) {
    Make_Beam({4.0});
    Uniform(Add_Case(1, 1), 0, 1, q);
    std::vector<std::string> calls;
    Design_Check_Hooks().run_ec5 = [&] { calls.push_back(Get_Beam_Results().count > 0 ? "ec5" : "ec5-empty"); };
    Design_Check_Hooks().run_din1052 = [&] { calls.push_back("din"); };
    Design_Check_Hooks().apply_output_scope = [&] { calls.push_back("scope"); };
    ASSERT_EQ(Run_Calculation(), 1);
    Component_Settings().Design_Norm = NORM_DIN1052;
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"ec5", "scope", "din", "scope"}));
}

// With a check set the permanent sum does not exist during or after the
// calculation; without one it is rebuilt by every calculation.
TEST_F(CalcTest, PermanentSumFollowsTheCheckSet) {
    Make_Beam({4.0});
    Lastfall* g = Add_Case(0, 1);
    Uniform(g, 0, 1, 2.0);
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_TRUE(model()->permanent_sum);
    EXPECT_EQ(Get_Solver_Load_Case_Count(), 1);
    Nchw_Check_Set() = std::make_unique<NchwCheckSet>();
    ASSERT_EQ(Run_Calculation(), 1);
    EXPECT_FALSE(model()->permanent_sum);
    EXPECT_GE(Slot(g), 0);
    EXPECT_EQ(Calc_State().Checks_Present, 1);
}

// The order in which a component reaches the solver: sections of every
// span with its start conditions, then the supports of every node (the end
// node included), then the loads.
struct Recorder {
    static inline std::vector<std::string> calls;
    static inline SolverDefinitionHooks saved;
};

TEST_F(CalcTest, ComponentReachesTheSolverInOrder) {
    Make_Beam({3.0, 4.0});
    El(1).hinge = 1;
    Uniform(Add_Case(1, 1), 0, 2, q);
    auto& calls = Recorder::calls;
    calls.clear();
    auto& h = Solver_Definition_Hooks();
    Recorder::saved = h;
    h.fill_section = [](const BeamBar& b, StdSectionInput& in) {
        Recorder::calls.push_back("section " + std::to_string(b.number));
        Recorder::saved.fill_section(b, in);
    };
    h.define_start_conditions = [](const BeamBar& b) {
        Recorder::calls.push_back("start " + std::to_string(b.number));
        Recorder::saved.define_start_conditions(b);
    };
    h.fill_support = [](const BeamBar& b, std::array<double, RC_COUNT>& v) {
        Recorder::calls.push_back("support " + std::to_string(b.number));
        return Recorder::saved.fill_support(b, v);
    };
    Design_Check_Hooks().add_detail_points = [&] { calls.push_back("details"); };
    ASSERT_EQ(Run_Calculation(), 1);
    h = Recorder::saved;
    EXPECT_EQ(calls, (std::vector<std::string>{"section 1", "start 1", "section 2", "start 2", "support 1",
                                               "support 2", "support 3", "details"}));
}

}  // namespace

namespace {

// The other variants reach the solver too. A built-up section of one part
// (kind 0) and a solid floor (kind -1): simple span, q L^2 / 8 at midspan;
// the automatic self weight of the built-up part is its area times its
// density (at least 500 kg/m3), 100 kg/m3 taken as 1 kN/m3.
TEST_F(CalcTest, BuiltUpAndFloorVariantsReachTheSolver) {
    const double L = 4.0;
    for (int variant : {VARIANT_BUILT_UP, VARIANT_FLOOR}) {
        reset();
        ComponentSettings& s = Component_Settings();
        s.Component_Variant = variant;
        s.section_kind = 0;
        s.part_width = {10, 0, 0};
        s.part_height = {24, 0, 0};
        s.floor_kind = -1;
        Make_Beam({L});
        Lastfall* lc = Add_Case(1, 1);
        Uniform(lc, 0, 1, q);
        Lastfall* g = Add_Case(1, 2);
        Line(g, LOAD_SELF_WEIGHT_AUTO << 8, 0, 1, 0, 0, 0, 0);
        ASSERT_EQ(Run_Calculation(), 1) << variant;
        EXPECT_NEAR(M(lc, L / 2), q * L * L / 8, 1e-9) << variant;
        double g_expected = 0;
        if (variant == VARIANT_BUILT_UP) {
            double rho = 0;
            Get_Material_Density(s.material_type[0], s.grade[0], 0, &rho, nullptr);
            g_expected = 10.0 * 24.0 / 1e4 * std::max(rho, 500.0) / 100.0;
        } else {
            g_expected = s.section_height * s.section_width / 1e4 * 500.0 / 100.0;
        }
        EXPECT_NEAR(M(g, L / 2), g_expected * L * L / 8, 1e-9) << variant;
        EXPECT_GT(g_expected, 0);
    }
}

}  // namespace

#include "connections/conn_messages.h"
#include "platform/codepage.h"
#include "platform/log.h"
#include "sheetdata/section_values.h"

namespace {

// The message list of the bars: one line per entry, by variant and code,
// each the connection design's text of its code; logged in batch runs.
TEST_F(CalcTest, ErrorListLinesByVariantAndCode) {
    const std::string a3t = Get_Connection_Error_Text(CONN_A3T_TOO_SMALL), a1 = Get_Connection_Error_Text(CONN_A1_TOO_SMALL),
                      a2 = Get_Connection_Error_Text(CONN_A2_TOO_SMALL), short_one = Get_Connection_Error_Text(7);
    EXPECT_EQ(short_one, Cp850("Verbindungsmittel ist zu kurz für zweischnittige Verbindung"));
    Find_Or_Add_Key_Entry(CONN_A3T_TOO_SMALL, 3, -1, 0);
    Find_Or_Add_Key_Entry(CONN_A1_TOO_SMALL, 2, 4, 2);
    Find_Or_Add_Key_Entry(7, 1, 0, 1);
    EXPECT_EQ(Error_List_Lines(), (std::vector<std::string>{a3t + Cp850(" an Stab 3, Verstärkung links (Anfang)"),
                                                           a1 + Cp850(" an Stab 2, 4'te Verbindungsmittelspalte "
                                                                      "(Verstärkung rechts)"),
                                                           short_one + " an Stab 1"}));
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    Clear_Conn_Message_Register();
    Find_Or_Add_Key_Entry(CONN_A3T_TOO_SMALL, 5, 1, 1);
    Find_Or_Add_Key_Entry(CONN_A2_TOO_SMALL, 5, 1, 2);
    EXPECT_EQ(Error_List_Lines(),
              (std::vector<std::string>{a3t + " an Stab 5 Gurt oben (Ende)", a2 + " an Stab 5 (Gurt unten)"}));
    Platform_Log_Clear();
    Show_Error_List_Sheet();
    const auto& log = Platform_Log_Entries();
    ASSERT_GE(log.size(), 3u);
    EXPECT_NE(log[log.size() - 1].find(To_Utf8(a2 + " an Stab 5 (Gurt unten)", CodePage::CP850)), std::string::npos);
    Clear_Conn_Message_Register();
}

}  // namespace

namespace {

// Envelope of one action over its load cases after the calculation: a
// variable action with one load case per span of a two-span beam; over the
// middle support both give -qL^2/16 (two-span table: load on one span), so
// min = -qL^2/8 and max = 0; a permanent action adds to both sides.
TEST_F(CalcTest, ActionEnvelopesOverTheLoadCases) {
    const double L = 4.0;
    Make_Beam({L, L});
    Einwirkung* a = Add_Case(1, 1)->action;
    Uniform(a->load_cases[0].get(), 0, 1, q);
    Uniform(Add_Case_To(a, 2), 1, 2, q);
    Lastfall* g = Add_Case(0, 3);
    Uniform(g, 0, 2, q);
    Nchw_Check_Set() = std::make_unique<NchwCheckSet>();  // keeps the permanent action itself
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_EQ(Get_Extremisation_Count(), 2);
    const EnvelopeView v = Get_Beam_Envelopes();
    const int vpp = Get_Beam_Result_Stride();
    const int m = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    int point = -1;
    for (int j = 0; j < v.points; ++j)
        if (std::fabs(v.x[static_cast<std::size_t>(j)] - L) < 1e-9) point = j;
    ASSERT_GE(point, 0);
    auto value = [&](int e, bool max) {
        const std::size_t at = static_cast<std::size_t>(e) * v.points * v.stride +
                               static_cast<std::size_t>(point) * v.stride + (max ? vpp * vpp : 0) +
                               static_cast<std::size_t>(m) * vpp + m;
        return v.envelopes[at];
    };
    const int ev = Find_Extremisation(a), eg = Find_Extremisation(g->action);
    EXPECT_NEAR(value(ev, false), -q * L * L / 8, 1e-9);
    EXPECT_NEAR(value(ev, true), 0.0, 1e-9);
    EXPECT_NEAR(value(eg, false), -q * L * L / 8, 1e-9);
    EXPECT_NEAR(value(eg, true), -q * L * L / 8, 1e-9);
}

}  // namespace

namespace {

// A glued two-part section (web 10 x 24 cm, flange 20 x 6 cm on top) acts
// as one rigid section: midspan deflection 5 q L^4 / (384 EI) with EI of the
// composite about its own neutral axis (both parts of one material). As a
// T-section (kind 3) its web carries the shear and adds q L^2 / (8 G A_w),
// A_w = 10 x 24 cm; as two rectangles stacked (kind 1) it deflects like a
// solid rectangle, without shear deformation.
TEST_F(CalcTest, GluedTwoPartSectionDeflectsAsOneSection) {
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        reset();
        const double L = 5.0;
        ComponentSettings& s = Component_Settings();
        s.Component_Variant = VARIANT_BUILT_UP;
        s.section_kind = kind;
        s.material_type = {0, 0, 0};
        s.grade = {5, 5, 5};
        s.part_width = {10, 20, 0};
        s.part_height = {24, 6, 0};
        s.part_effective_width = {10, 20, 0};
        Make_Beam({L});
        El(0).fastener_kind = -1;  // glued
        El(0).doubling = 1;        // the bar has its doubling
        Lastfall* lc = Add_Case(1, 1);
        Uniform(lc, 0, 1, q);
        ASSERT_EQ(Run_Calculation(), 1);
        const double E = Component_Settings().part[0].e0_mean;  // kN/m2
        const double G = Component_Settings().part[0].g_mean;   // kN/m2
        ASSERT_GT(E, 0);
        ASSERT_NEAR(G, 690e3, 1e-6);  // C24, EN 338
        const double A0 = 0.10 * 0.24, A1 = 0.20 * 0.06;
        const double y = (A1 * (0.12 + 0.03)) / (A0 + A1);  // neutral axis above the web's centre
        const double I = 0.10 * std::pow(0.24, 3) / 12 + 0.20 * std::pow(0.06, 3) / 12 + A0 * y * y +
                         A1 * std::pow(0.15 - y, 2);
        const double shear = kind == 3 ? q * L * L / (8 * G * A0) : 0.0;
        EXPECT_NEAR(W(lc, L / 2), 5 * q * std::pow(L, 4) / (384 * E * I) + shear, 1e-9);
        const BarDerivedValues* d = Get_Bar_Derived_Values(Bar_At_Index(0));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->built_up.state[0].gamma[1], 1.0);
        EXPECT_NEAR(d->built_up.l_mm, 5000, 1e-9);
        // Glued, one material: the section creeps with the timber's kdef,
        // its bending and its web's shear alike.
        ASSERT_GT(Derived_Material_Values().part_kdef[0], 0);
        EXPECT_NEAR(d->built_up.Bending_Creep(), Derived_Material_Values().part_kdef[0], 1e-12);
        EXPECT_EQ(d->built_up.kdef_web, Derived_Material_Values().part_kdef[0]);
    }
}

}  // namespace

namespace {

// The creep increments of a glued box girder continuous over two spans of
// 7.0 m (two webs OSB/3 18/400 mm between flanges GL24h 160/60 mm, kind 7)
// under q on both spans, under both codes: the system solved again with the
// final moduli, E / (1 + kdef) of each part for the bending and G / (1 +
// kdef) of the web for the webs' shear (DIN EN 1995-1-1, 2.3.2.2 (1); DIN
// 1052 likewise with its kdef), less the initial results. By hand, span 1 of
// the two-span beam with shear deformation by the force method (R_B from
// the simple beam of 2 l): R_B = (5 q L^4 / (384 EI) + q L^2 / (8 GA)) /
// (L^3 / (48 EI) + L / (4 GA)), M_B = R_A l - q l^2 / 2, w(x) = q x (l^3 - 2
// l x^2 + x^3) / (24 EI) + M_B x (l^2 - x^2) / (6 EI l) + q x (l - x) / (2
// GA); the ratio of the increment to the initial deflection at x = 3.5 m
// (the solver's stiffnesses carry gamma_M, which the ratio leaves out).
// The glulam creeps with 0.6, the OSB/3 with 1.5 (service class 1), so
// the webs' shear more than the bending: 0.9055 with EN's values, against
// 0.805 of one factor weighted as a single span.
TEST_F(CalcTest, CreepIncrementsOfAContinuousGluedBoxGirder) {
    for (int norm : {NORM_EC5, NORM_DIN1052}) {
        SCOPED_TRACE(norm);
        reset();
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = norm;
        s.Component_Variant = VARIANT_BUILT_UP;
        s.service_class = 1;
        s.section_kind = 7;
        s.material_type = {MT_OSB, MT_GLULAM_EC, MT_GLULAM_EC};
        s.grade = {1, 2, 2};  // OSB/3, GL24h
        s.loading_mode = {8, 8, 8};
        s.part_width = {1.8, 16, 16};
        s.part_height = {40, 6, 6};
        s.part_effective_width = {1.8, 16, 16};
        Make_Beam({7.0, 7.0});
        for (int i : {0, 1}) {
            El(i).fastener_kind = -1;  // glued
            El(i).doubling = 1;
        }
        Lastfall* lc = Add_Case(1, 1);
        Uniform(lc, 0, 2, 2.7);
        ASSERT_EQ(Run_Calculation(), 1);
        // The moduli (N/mm²) and kdef the section took.
        const double E_w = s.part[0].e0_mean / 1000, G_w = s.part[0].g_mean / 1000, E_f = s.part[1].e0_mean / 1000;
        const double k_w = Derived_Material_Values().part_kdef[0], k_f = Derived_Material_Values().part_kdef[1];
        if (norm == NORM_EC5) {
            EXPECT_EQ(E_w, 3800);  // OSB/3 in its plane, EN 12369-1 Table 2
            EXPECT_EQ(G_w, 1080);
            EXPECT_EQ(E_f, 11500);  // GL24h, EN 14080
            EXPECT_EQ(k_w, 1.5);    // DIN EN 1995-1-1 Table 3.2, service class 1
            EXPECT_EQ(k_f, 0.6);
        }
        ASSERT_GT(k_w, k_f);
        auto EI = [&](double ew, double ef) {  // (B.1), gamma = 1; N mm²
            return ew * 2 * 18 * std::pow(400.0, 3) / 12 + 2 * ef * (160 * std::pow(60.0, 3) / 12 + 160 * 60 * 230.0 * 230);
        };
        const double GA = G_w * 2 * 18 * 400, l = 7000, q = 2.7, x = 3500;  // mm
        auto w = [&](double ei, double ga) {
            const double L = 2 * l;
            const double R_B = (5 * q * std::pow(L, 4) / (384 * ei) + q * L * L / (8 * ga)) /
                               (std::pow(L, 3) / (48 * ei) + L / (4 * ga));
            const double M_B = (q * L / 2 - R_B / 2) * l - q * l * l / 2;
            return q * x * (l * l * l - 2 * l * x * x + x * x * x) / (24 * ei) + M_B * x * (l * l - x * x) / (6 * ei * l) +
                   q * x * (l - x) / (2 * ga);
        };
        const double w_inst = w(EI(E_w, E_f), GA), w_fin = w(EI(E_w / (1 + k_w), E_f / (1 + k_f)), GA / (1 + k_w));
        if (norm == NORM_EC5) {
            EXPECT_NEAR(w_fin / w_inst - 1, 0.9055, 0.0001);
        }
        const double initial = W(lc, x / 1000);
        ASSERT_GT(initial, 0);
        double increment = NAN;
        ASSERT_EQ(Run_On_Creep_Increments([&] {
                      increment = W(lc, x / 1000);
                      return 1;
                  }),
                  1);
        EXPECT_NEAR(increment / initial, w_fin / w_inst - 1, 1e-6);
        // Afterwards the initial system's results stand again.
        EXPECT_EQ(W(lc, x / 1000), initial);
    }
}

}  // namespace
