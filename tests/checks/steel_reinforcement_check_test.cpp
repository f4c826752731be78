// The steel check of plate and profile reinforcements: the factor slots of
// both codes, the section at a point with its holes, the four force cases
// folded into the point, and a plate reinforcement through a calculated beam
// against sigma = M/W and tau = 1.5 V/A.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calc_fixture.h"
#include "checks/check_factors.h"
#include "checks/check_install.h"
#include "checks/check_runs.h"
#include "checks/check_sync.h"
#include "checks/steel_reinforcement_check.h"
#include "checks/utilisation_rows.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"
#include "sections/profile_table.h"
#include "steel/steel_section_values.h"
#include "shipped_definitions.h"

namespace {

// Section values are kept in single precision: results agree to about 1e-7.
double Tol(double expected) { return 1e-6 * std::max(1.0, std::fabs(expected)); }

// A flat bar h x t (cm) under M [kNm] and V [kN]: edge stress M/W and the
// largest shear stress 1.5 V/A of the rectangle, in N/mm2.
struct Rect {
    double h, t;
    double A() const { return h * t; }
    double W() const { return t * h * h / 6; }
    double sigma(double M) const { return M * 100 / W() * 10; }
    double tau(double V) const { return 1.5 * V / A() * 10; }
};

class SteelPartTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        Use_Shipped_Check_Definitions(NORM_EC5);
        // The collectives below are the engineer's own.
        Component_Settings().checks_user_defined = 1;
        Reset_Check_Run_State();
        Reset_Check_Factor_State();
        Reset_Utilisation_Rows();
        Reset_Norm_Factor_Slots();
        Reset_Steel_Part_Check_Settings();
        saved_ec3 = Design_EC3_Nad_Params;
        saved_ec5 = Design_EC5_Nad_Params;
        Install_Design_Check_Hooks();
        Check_Factor_State().Nchw_Reconcile_Pending = 0;
    }
    void TearDown() override {
        Design_EC3_Nad_Params = saved_ec3;
        Design_EC5_Nad_Params = saved_ec5;
        Reset_Check_Run_State();
        Reset_Check_Factor_State();
        Forget_Check_Definitions();
        CalcTest::TearDown();
    }
    NadEC3Params* saved_ec3 = nullptr;
    NadEC5Params* saved_ec5 = nullptr;

    // One bar of 4 m with a plate of 20 x 1 cm on the right, grade S235.
    void Plate_Beam(int norm) {
        Make_Beam({4.0});
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = norm;
        Use_Shipped_Check_Definitions(norm);
        s.Component_Variant = VARIANT_REINFORCED_BEAM;
        El(0).right.kind = REINF_PLATE;
        El(0).right.h = 20;
        El(0).right.b = 1;
        El(0).steel_grade_right = 5;
        El(0).left.kind = REINF_TIMBER;
        El(0).left.h = 20;
        El(0).left.b = 6;
        Update_Result_Availability();
    }
    // Hole diameter and area in the side member, as the connection step of
    // the bar keeps them with the side's joint.
    static void Holes(int side, double d_mm, double area_mm2) {
        ConnectionResult& r = (side == SIDE_LEFT ? El(0).connections.left : El(0).connections.right).result;
        r.caller_values[HOLE_D_SIDE] = d_mm;
        r.caller_values[HOLE_AREA_SIDE] = area_mm2;
    }
    static PointCheckRecord Record(int side, double x, double m_min, double m_max, double v_min, double v_max) {
        PointCheckRecord r;
        r.bar = Bar_At_Index(0);
        r.x = x;
        r.side = side;
        r.envelope[2] = m_min;
        r.envelope[3] = m_max;
        r.envelope[4] = v_min;
        r.envelope[5] = v_max;
        r.r.fill(7.0);  // stale values are cleared
        return r;
    }
};

TEST_F(SteelPartTest, FactorSlotsOfBothCodes) {
    Design_EC3_Nad_Params = nullptr;
    Design_EC5_Nad_Params = nullptr;
    const double din[7] = {0, 1.3, 1.1, 210000000.0, 1.0, 1.1, 0};
    const double en[7] = {0, 1.3, 1.0, 210000000.0, 1.0, 1.0, 0};
    for (int slot = 0; slot <= 6; ++slot) {
        EXPECT_EQ(Nchw1052_Get_Norm_Factor(slot), din[slot]) << slot;
        EXPECT_EQ(NchwEC5_Get_Norm_Factor(slot), en[slot]) << slot;
    }
    // The annex blocks answer at once: gamma_M0 of the EC3 block cold and in
    // fire, the connection factor of the EC5 block.
    NadEC3Params ec3;
    ec3.part1.gamma_M_persistent = {1.05, 1.1, 1.25};
    NadEC5Params ec5;
    ec5.gamma_M_connections = 1.25;
    Design_EC3_Nad_Params = &ec3;
    Design_EC5_Nad_Params = &ec5;
    EXPECT_EQ(NchwEC5_Get_Norm_Factor(4), 1.05);
    EXPECT_EQ(NchwEC5_Get_Norm_Factor(5), 1.05);
    EXPECT_EQ(NchwEC5_Get_Norm_Factor(1), 1.25);
    EXPECT_EQ(NchwEC5_Get_Norm_Factor(2), 1.0);
    // The norm dispatch chooses the module by the design code.
    Component_Settings().Design_Norm = NORM_EC5;
    EXPECT_EQ(Nchw_Get_Norm_Factor(5), 1.05);
    Component_Settings().Design_Norm = 0;
    EXPECT_EQ(Nchw_Get_Norm_Factor(5), 1.1);
    EXPECT_EQ(Nchw_Get_Norm_Factor(4), 1.0);
    // Changed slots are set back at the start of a calculation.
    Norm_Factor_Slots().din1052[4] = 2.0;
    Update_Result_Availability();
    EXPECT_EQ(Nchw1052_Get_Norm_Factor(5), 1.1);
}

TEST_F(SteelPartTest, SectionOfAPlateWithItsFactorsAndHoles) {
    Design_EC3_Nad_Params = nullptr;
    Plate_Beam(0);
    ReinforcementSection s;
    ASSERT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, false, Bar_At_Index(0), 1.0, s), 1);
    EXPECT_EQ(s.record.type, 10);
    EXPECT_EQ(s.record.ints[0], 1);
    EXPECT_EQ(s.record.start[0], 20);
    EXPECT_EQ(s.record.start[1], 1);
    EXPECT_EQ(s.record.grade, 5);
    EXPECT_EQ(s.gamma_M, 1.1);  // DIN 1052 cold: slot 5
    EXPECT_EQ(s.factor_percent, 110);
    EXPECT_DOUBLE_EQ(s.x_rel, 0.25);
    ASSERT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, true, Bar_At_Index(0), 1.0, s), 1);
    EXPECT_EQ(s.gamma_M, 1.0);  // in fire: slot 4
    Component_Settings().Design_Norm = NORM_EC5;
    for (bool fire : {false, true}) {
        ASSERT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, fire, Bar_At_Index(0), 1.0, s), 1);
        EXPECT_EQ(s.gamma_M, 1.0) << fire;  // gamma_M0 of the standard EC3 set, cold and in fire
        EXPECT_EQ(s.factor_percent, 100);
    }

    // Not checked: a timber side, the main beam, a missing bar, another variant.
    EXPECT_EQ(Build_Reinforcement_Section(SIDE_LEFT, false, Bar_At_Index(0), 1.0, s), 0);
    EXPECT_EQ(Build_Reinforcement_Section(SIDE_MAIN, false, Bar_At_Index(0), 1.0, s), 0);
    EXPECT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, false, nullptr, 1.0, s), 0);
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    EXPECT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, false, Bar_At_Index(0), 1.0, s), 0);
    Component_Settings().Component_Variant = VARIANT_REINFORCED_BEAM;

    // A hole of 12 mm and 120 mm2 at 1.0 m: within 6 mm the plate's net area
    // is 20 - 1.2 cm2; farther away the section is whole.
    El(0).positions = {0.5, 1.0};
    Holes(SIDE_RIGHT, 12, 120);
    ASSERT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, false, Bar_At_Index(0), 1.005, s), 1);
    EXPECT_NEAR(s.record.start[0] * s.record.start[1], 20 - 1.2, Tol(20 - 1.2));
    EXPECT_NEAR(s.net_factor, 18.8 / 20, Tol(18.8 / 20));
    ASSERT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, false, Bar_At_Index(0), 1.007, s), 1);
    EXPECT_EQ(s.record.start[1], 1);
    EXPECT_EQ(s.net_factor, 1.0);
}

// The elastic check of a plate: sigma = M/W at the edges, tau = 1.5 V/A, and
// the utilisation as the largest of sigma/f_d, tau/(f_d/sqrt 3) and the
// comparison stress at the edge sqrt(sigma^2 + 3 tau^2) / f_d, with f_d =
// f_y/gamma_M of S235 (240 N/mm2 under DIN 18800, 235 under DIN EN 1993-1-1).
TEST_F(SteelPartTest, PlateWithoutHolesAgainstElasticStresses) {
    const Rect p{20, 1};
    struct Case {
        int norm, selector;
        double fy, gamma_M;
    };
    for (const Case c : {Case{0, 0, 240, 1.1}, Case{NORM_EC5, 1, 235, 1.0}}) {
        Plate_Beam(c.norm);
        ReinforcementSection s;
        ASSERT_EQ(Build_Reinforcement_Section(SIDE_RIGHT, false, Bar_At_Index(0), 2.0, s), 1);
        for (const auto& [M, V] : {std::pair{10.0, 30.0}, std::pair{-6.0, 12.0}, std::pair{0.0, -40.0}}) {
            SteelPartForces f{};
            f[SPF_MY] = M;
            f[SPF_VZ] = V;
            SteelCheckResult r{};
            unsigned word = 0;
            ASSERT_EQ(Run_Steel_Section_Check(f, s, r, c.selector, &word), 1);
            EXPECT_EQ(word & STEEL_CHECK_FAILED, 0u);
            const double sig = p.sigma(M), tau = p.tau(std::fabs(V));
            EXPECT_NEAR(r[0], -sig, Tol(-sig)) << M;  // +My compresses the upper edge
            EXPECT_NEAR(r[1], sig, Tol(sig)) << M;
            EXPECT_NEAR(r[2], tau, Tol(tau)) << V;
            const double fd = c.fy / c.gamma_M;
            const double sv = std::sqrt(sig * sig + 3 * tau * tau);
            EXPECT_NEAR(r[3], sv, Tol(sv));
            const double U = std::max({sig / fd, tau / (fd / std::sqrt(3.0)), sv / fd});
            EXPECT_NEAR(r[8], U, Tol(U));
            EXPECT_EQ(r[6], 0);  // a flat bar is not classified by c/t
            EXPECT_EQ(r[7], 0);
        }
    }
}

// The four cases of a point folded into its ten values: the extreme edge
// stresses over all cases, the largest shear stress, utilisation U as value
// 7 and the total as value 10; DIN 1052 with gamma_M 1.1 cold and 1.0 in fire.
TEST_F(SteelPartTest, FourForceCasesFoldIntoThePoint) {
    const Rect p{20, 1};
    Plate_Beam(0);
    for (int kind : {CHECK_KIND_DIN_ULS, CHECK_KIND_DIN_FIRE}) {
        PointCheckRecord r = Record(SIDE_RIGHT, 2.0, -4.0, 10.0, -20.0, 30.0);
        ASSERT_EQ(Nchw1052_Check_Steel_Part(kind, r), 1);
        EXPECT_NEAR(r.r[0], -p.sigma(10), Tol(-p.sigma(10)));  // upper edge under M max
        EXPECT_NEAR(r.r[1], p.sigma(10), Tol(p.sigma(10)));
        EXPECT_NEAR(r.r[2], p.sigma(10), Tol(p.sigma(10)));
        EXPECT_NEAR(r.r[3], p.tau(30), Tol(p.tau(30)));
        EXPECT_EQ(r.r[4], 0);
        const double sv = std::sqrt(std::pow(p.sigma(10), 2) + 3 * std::pow(p.tau(30), 2));
        EXPECT_NEAR(r.r[5], sv, Tol(sv));
        const double fd = 240 / (kind == CHECK_KIND_DIN_FIRE ? 1.0 : 1.1);
        EXPECT_NEAR(r.r[6], sv / fd, Tol(sv / fd)) << kind;
        EXPECT_EQ(r.r[7], 0);
        EXPECT_EQ(r.r[8], 0);
        EXPECT_NEAR(r.r[9], sv / fd, Tol(sv / fd));
    }
    // A negative moment alone: the upper edge in tension.
    PointCheckRecord r = Record(SIDE_RIGHT, 2.0, -6.0, -6.0, 1.0, 1.0);
    ASSERT_EQ(NchwEC5_Check_Steel_Part(CHECK_KIND_EC5_ULS, r), 1);
    EXPECT_NEAR(r.r[0], -p.sigma(6), Tol(-p.sigma(6)));
    EXPECT_NEAR(r.r[1], p.sigma(6), Tol(p.sigma(6)));
    // The timber side is not a steel check.
    PointCheckRecord t = Record(SIDE_LEFT, 2.0, -4.0, 10.0, -20.0, 30.0);
    EXPECT_EQ(Nchw1052_Check_Steel_Part(CHECK_KIND_DIN_ULS, t), 0);
    EXPECT_EQ(t.r[0], 7.0);
}

// Two steel results through the fold read as the point keeps them.
TEST_F(SteelPartTest, SteelResultsReadByTheFold) {
    PointResults r{};
    int first = 0;
    const SteelCheckResult a{-120, 80, 30, 150, 0, 0, 0.2, 0.3, 0.7};
    const SteelCheckResult b{-60, 140, 20, 160, 0, 0, 0.4, 0.1, 0.6};
    Update_Extreme_Record(r, Steel_Result_Fold_Values(a), first);
    Update_Extreme_Record(r, Steel_Result_Fold_Values(b), first);
    const PointResults expected{-120, 140, 140, 30, 0, 160, 0.7, 0.4, 0.3, 0.7};
    EXPECT_EQ(r, expected);
}

// A section the steel computation cannot compute (a channel or a plate whose
// holes take its whole area: walls of no thickness, which the thin-walled
// analysis rejects) fails the point with the failed-check utilisation: it
// never passes.
TEST_F(SteelPartTest, SectionThatCannotBeComputedFailsThePoint) {
    const std::string old = std::getenv("DATA") ? std::getenv("DATA") : "";
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
    Plate_Beam(NORM_EC5);
    El(0).left.kind = REINF_U;
    El(0).left.profile.name = "U100";
    El(0).positions = {2.0};
    Update_Result_Availability();
    Holes(SIDE_LEFT, 20, 1500);  // more than the channel's 1350 mm2
    PointCheckRecord r = Record(SIDE_LEFT, 2.0, -4.0, 10.0, -20.0, 30.0);
    ASSERT_EQ(NchwEC5_Check_Steel_Part(CHECK_KIND_EC5_ULS, r), 1);
    EXPECT_EQ(r.r[6], FAILED_UTILISATION);
    EXPECT_EQ(r.r[9], FAILED_UTILISATION);
    EXPECT_EQ(r.r[0], 0);

    El(0).positions = {2.0};
    Holes(SIDE_RIGHT, 20, 2500);  // more than the plate's 2000 mm2
    r = Record(SIDE_RIGHT, 2.0, -4.0, 10.0, -20.0, 30.0);
    ASSERT_EQ(NchwEC5_Check_Steel_Part(CHECK_KIND_EC5_ULS, r), 1);
    EXPECT_EQ(r.r[9], FAILED_UTILISATION);
    ::setenv("DATA", old.c_str(), 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
}

// A U100 on the left through the thin-walled analysis: the largest
// edge stress is M/W_y of the profile table (W_y = 41.2 cm3 by the maker's
// tables) within 2 per cent, the shear stress is carried by the web.
TEST_F(SteelPartTest, ChannelWithTheThinWalledAnalysis) {
    const std::string old = std::getenv("DATA") ? std::getenv("DATA") : "";
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
    Plate_Beam(NORM_EC5);
    El(0).left.kind = REINF_U;
    El(0).left.profile.name = "U100";
    Update_Result_Availability();
    ProfileValues P{};
    ASSERT_GT(Profil_Lookup("U100", &P, nullptr), 0);
    const double W = std::fabs(P[PV_W1_TOP]);
    EXPECT_NEAR(W, 41.2, 0.5);
    PointCheckRecord r = Record(SIDE_LEFT, 2.0, 0.0, 5.0, -10.0, 10.0);
    ASSERT_EQ(NchwEC5_Check_Steel_Part(CHECK_KIND_EC5_ULS, r), 1);
    const double sigma = 5.0 * 100 / W * 10;
    EXPECT_NEAR(r.r[2], sigma, 0.02 * sigma);
    EXPECT_GT(r.r[3], 0);
    EXPECT_LT(r.r[9], 1.0);
    EXPECT_GE(r.r[9], sigma / 235 - 0.02);
    ::setenv("DATA", old.c_str(), 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
}

// The method of the check: a rolled channel or angle by the partial
// internal forces of its plates, a plate by its elastic stresses, with no
// "unknown error" in the check's text. Under pure bending the channel's
// limit moment lies between its elastic and its plastic resistance, W_el,y
// f_y / gamma_M and W_pl,y f_y / gamma_M with W_el,y = 41.2 cm3 and W_pl,y =
// 2 S_y = 49.0 cm3 of U 100 by DIN 1026-1 (the flange bending of the channel
// lowers it below the plastic one); under DIN 18800 the method's utilisation
// is the check's, between M / M_pl,d and M / M_el,d, also at the point.
TEST_F(SteelPartTest, RolledProfilesByThePartialInternalForcesMethod) {
    const std::string old = std::getenv("DATA") ? std::getenv("DATA") : "";
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
    const double W_el = 41.2, W_pl = 49.0, M = 8.0;
    double U_din = 0;
    struct Code {
        int norm, selector;
        double fy, gamma_M;
    };
    for (const Code c : {Code{NORM_DIN1052, 0, 240, 1.1}, Code{NORM_EC5, 1, 235, 1.0}}) {
        SCOPED_TRACE(c.norm);
        Plate_Beam(c.norm);
        El(0).left.kind = REINF_U;
        El(0).left.profile.name = "U100";
        Update_Result_Availability();
        const double M_pl_d = W_pl * c.fy / 10 / c.gamma_M / 100;  // kNm
        const double M_el_d = W_el * c.fy / 10 / c.gamma_M / 100;
        struct Side {
            int side, kind;
            const char* profile;
            bool plastic;
        };
        for (const Side sd : {Side{SIDE_LEFT, REINF_U, "U100", true}, Side{SIDE_LEFT, REINF_L, "L100X10", true},
                              Side{SIDE_RIGHT, REINF_PLATE, "", false}}) {
            SCOPED_TRACE(sd.profile);
            if (sd.side == SIDE_LEFT) {
                El(0).left.kind = sd.kind;
                El(0).left.profile.name = sd.profile;
                Update_Result_Availability();
            }
            ReinforcementSection s;
            ASSERT_EQ(Build_Reinforcement_Section(sd.side, false, Bar_At_Index(0), 2.0, s), 1);
            SteelPartForces f{};
            f[SPF_MY] = M;
            SteelCheckResult r{};
            unsigned word = 0;
            std::FILE* text = std::tmpfile();
            ASSERT_TRUE(text);
            Steel_Check_Report_Stream = text;
            ASSERT_EQ(Run_Steel_Section_Check(f, s, r, c.selector, &word), 1);
            Steel_Check_Report_Stream = nullptr;
            std::string t(static_cast<std::size_t>(std::ftell(text)), '\0');
            std::rewind(text);
            EXPECT_EQ(std::fread(t.data(), 1, t.size(), text), t.size());
            std::fclose(text);
            EXPECT_EQ(t.find("Unbekannter Fehler"), std::string::npos) << t;
            EXPECT_EQ(word & STEEL_CHECK_ELASTIC_FALLBACK, 0u) << std::hex << word;
            EXPECT_EQ(static_cast<bool>(word & STEEL_CHECK_LIMIT_MOMENT), sd.plastic) << std::hex << word;
            if (!sd.plastic) {
                EXPECT_EQ(r[5], 0);
                continue;
            }
            EXPECT_NE(t.find("Ausnutzung"), std::string::npos) << t;
            if (sd.kind != REINF_U) continue;
            EXPECT_GE(r[5], M_el_d);
            EXPECT_LE(r[5], 1.005 * M_pl_d);
            if (c.selector == 0) {
                EXPECT_GT(r[8], M / M_pl_d);
                EXPECT_LT(r[8], M / M_el_d);
                U_din = r[8];
            }
        }
        // Through the point: the channel's plastic utilisation as value 7.
        El(0).left.kind = REINF_U;
        El(0).left.profile.name = "U100";
        Update_Result_Availability();
        if (c.selector == 0) {
            PointCheckRecord r = Record(SIDE_LEFT, 2.0, 0.0, M, 0.0, 0.0);
            ASSERT_EQ(Nchw1052_Check_Steel_Part(CHECK_KIND_DIN_ULS, r), 1);
            EXPECT_NEAR(r.r[6], U_din, 1e-12);
        }
    }
    ::setenv("DATA", old.c_str(), 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
}

// A plate on the right, not joined to the beam and supported at both ends,
// carries a line load of its own: through the calculation and the
// load-bearing run of each code its stored values are those of a simply
// supported beam, M = 1.35 q L^2 / 8 at mid-span and V = 1.35 q L / 2 at the
// supports, against f_d = 235/1.0 (DIN EN 1993-1-1) and 240/1.1 (DIN 18800).
TEST_F(SteelPartTest, PlateThroughACalculatedBeam) {
    const Rect p{20, 1};
    const double L = 4.0, q = 2.0, gG = 1.35;
    struct Code {
        int norm, type;
        double fd;
    };
    for (const Code code : {Code{NORM_EC5, CHECK_TYPE_EC5_ULS, 235 / 1.0}, Code{NORM_DIN1052, CHECK_TYPE_DIN_ULS, 240 / 1.1}}) {
        SCOPED_TRACE(code.norm);
        reset();
        Component_Settings().checks_user_defined = 1;
        Reset_Check_Run_State();
        Install_Design_Check_Hooks();
        Check_Factor_State().Nchw_Reconcile_Pending = 0;
        CalcTest::Make_Beam({L});
        ComponentSettings& s = Component_Settings();
        s.Design_Norm = code.norm;
        Use_Shipped_Check_Definitions(code.norm);
        s.Component_Variant = VARIANT_REINFORCED_BEAM;
        s.uls_check = 1;
        s.ltb_check = 0;
        s.material_type[0] = 2;
        s.grade[0] = 2;
        s.section_width = 12;
        s.section_height = 24;
        for (int node : {0, 1}) El(node).translation_on = {1, 1, 0};
        El(0).right.kind = REINF_PLATE;
        El(0).right.h = p.h;
        El(0).right.b = p.t;
        El(0).steel_grade_right = 5;
        El(0).fastener_kind = -2;  // not joined: the plate bends on its own
        Lastfall* lc = Add_Case(0, 1);
        Uniform(lc, 0, 1, q, PART_RIGHT_REINFORCEMENT);
        Einwirkung* g = lc->action;
        g->duration = 0;

        auto& set = Nchw_Check_Set();
        set = Create_NchwCheckSet();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 1, 1, "Tragfaehigkeit", code.type, nullptr);
        CalcLkom* l = Add_New_CalcLkom(c, 0, 1, 1, "G");
        Add_CalcLkom_Entry(l, TERM_ACTION, g, gG, 1.0, 1.0, 1.0);
        l->owner_check = c;
        ASSERT_EQ(Run_Calculation(), 1);
        Run_Design_Checks(1);

        const ResultBuffer& b =
            code.norm == NORM_EC5 ? Check_Run_State().EC5_Results : Check_Run_State().Din1052_Results;
        const ResultBlock* blk = b.Block(code.type);
        ASSERT_TRUE(blk);
        const double M = gG * q * L * L / 8, V = gG * q * L / 2;
        int mid = -1, support = -1;
        for (int i = 0; i < b.n_b; ++i) {
            if (std::fabs(b.x_beam[i] - L / 2) < 1e-9) mid = i;
            if (std::fabs(b.x_beam[i]) < 1e-9) support = i;
        }
        ASSERT_GE(mid, 0);
        ASSERT_GE(support, 0);
        auto v = [&](int value, int i) { return (*blk)[STORE_STEEL_RIGHT + value][static_cast<std::size_t>(i)]; };
        EXPECT_NEAR(v(2, mid), p.sigma(M), Tol(p.sigma(M)));
        EXPECT_NEAR(v(0, mid), -p.sigma(M), Tol(-p.sigma(M)));
        EXPECT_NEAR(v(1, mid), p.sigma(M), Tol(p.sigma(M)));
        EXPECT_NEAR(v(3, support), p.tau(V), Tol(p.tau(V)));
        EXPECT_NEAR(v(2, support), 0, Tol(0));
        EXPECT_NEAR(v(6, mid), p.sigma(M) / code.fd, Tol(p.sigma(M) / code.fd));
        EXPECT_NEAR(v(9, mid), p.sigma(M) / code.fd, Tol(p.sigma(M) / code.fd));
        // The point's largest utilisation includes the steel side.
        EXPECT_GE((*blk)[MAX_BEAM][static_cast<std::size_t>(mid)], p.sigma(M) / code.fd - 1e-8);
    }
}

}  // namespace

namespace {

// An angle L 100 x 10 (S 235) held by the beam, bent about the axis of its
// leg: A = 19.2 cm2, I_y = 177 cm4, e = 2.82 cm of the profile table, so
// W_el,y = I_y / (h - e) = 24.65 cm3; the plastic modulus with the neutral
// axis parallel to the leg, from the geometry with the root and toe radii,
// W_pl,y = 44.9 cm3; under the restraint's ratio of the elastic stresses,
// M_z / M_y = -I_yz / I_y = 0.587, the fully plastic section carries
// M_y = 44.0 cm3 f_y. The plates of the partial internal forces method take
// the same forces as the elastic stresses, in the same axes: their
// utilisation lies between the fully plastic and the elastic one, and N
// alone uses the two plates' area 10 x 1 + 9 x 1 cm2 (the fillet left out).
TEST_F(SteelPartTest, AnglePlasticallyNeverAboveElastically) {
    const std::string old = std::getenv("DATA") ? std::getenv("DATA") : "";
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
    const double A = 19.2, W_el = 177 / (10 - 2.82), W_pl = 44.9, W_pl_plane = 44.0, A_plates = 19.0;
    struct Code {
        int norm, selector;
        double f_d;  // kN/cm2
    };
    struct Case {
        double N, Vz, My;
    };
    for (const Code c : {Code{NORM_EC5, 1, 23.5}, Code{NORM_DIN1052, 0, 24.0 / 1.1}}) {
        for (const bool limited : {true, false}) {
            Plate_Beam(c.norm);
            El(0).left.kind = REINF_L;
            El(0).left.profile.name = "L100X10";
            Update_Result_Availability();
            ReinforcementSection s;
            ASSERT_EQ(Build_Reinforcement_Section(SIDE_LEFT, false, Bar_At_Index(0), 2.0, s), 1);
            // the option "without redistribution": no limit on the moments
            if (!limited) s.settings.option_words[3] = 0x10001000;
            for (const Case k : {Case{0, 0, 5}, Case{0, 0, -5}, Case{200, 0, 0}, Case{-200, 0, 0}, Case{0, 100, 0},
                                 Case{50, 40, 3}}) {
                SCOPED_TRACE(testing::Message() << c.norm << (limited ? " limited" : " free") << " N=" << k.N
                                                << " Vz=" << k.Vz << " My=" << k.My);
                SteelPartForces f{};
                f[SPF_N] = k.N;
                f[SPF_VZ] = k.Vz;
                f[SPF_MY] = k.My;
                SteelCheckResult r{};
                unsigned word = 0;
                ASSERT_EQ(Run_Steel_Section_Check(f, s, r, c.selector, &word), 1);
                ASSERT_TRUE(word & STEEL_CHECK_LIMIT_MOMENT) << std::hex << word;
                ASSERT_TRUE(Last_I_Partial_Result.flags & TSV_RF_U_VALID);
                const double U_pl = Last_I_Partial_Result.U;
                // elastic: edge stresses and the comparison stress [N/mm2]
                const double sigma = std::max(std::fabs(r[0]), std::fabs(r[1]));
                const double sigma_hand = 10 * (std::fabs(k.N) / A + std::fabs(k.My) * 100 / W_el);
                if (k.Vz == 0) {
                    EXPECT_NEAR(sigma, sigma_hand, 0.01 * sigma_hand);
                }
                const double U_el = r[3] / (10 * c.f_d);
                // the plates leave the fillets out: at most A / A_plates above
                EXPECT_LE(U_pl, U_el * A / A_plates);
                if (k.N == 0 && k.Vz == 0) {
                    EXPECT_GE(U_pl, std::fabs(k.My) * 100 / (W_pl * c.f_d));
                    // without the limit of the moments: the fully plastic
                    // section under the same ratio M_z / M_y = -I_yz / I_y
                    if (!limited) {
                        EXPECT_NEAR(U_pl, std::fabs(k.My) * 100 / (W_pl_plane * c.f_d), 0.01 * U_pl);
                    }
                }
                if (k.My == 0 && k.Vz == 0) {
                    EXPECT_NEAR(U_pl, std::fabs(k.N) / (A_plates * c.f_d), 0.006);
                }
            }
        }
    }
    ::setenv("DATA", old.c_str(), 1);
    Reset_Profile_Table();
    Invalidate_Steel_Section_Cache();
}

}  // namespace
