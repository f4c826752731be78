// One stiffness basis for the whole analysis. The solver gets the design
// stiffnesses E/gamma_M and the deformations are read back times 1/gamma_M;
// springs of supports and joints and imposed deformations must stand on the
// same basis, so that forces and deformations of the load cases are those
// of the mean stiffnesses with the springs as given. The closed forms below
// use the mean E of the fixture's main beam and the springs as entered.
// Slip of the joints of lateral reinforcements: deformations with K_ser,
// forces with K_u = 2/3 K_ser (DIN EN 1995-1-1, 2.2.2 and 7.1).

#include "calc_fixture.h"

namespace {

constexpr double kGammaM = 1.3;  // gamma_M of timber, DIN EN 1995-1-1/NA Table NA.2
constexpr double kSteelE = 2.1e8;  // kN/m2

double Norm_Factor(int slot) { return slot == 1 ? kGammaM : slot == 3 ? kSteelE : 0.0; }

class StiffnessBasis : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        Norm_Dispatch().ec5.norm_factor = Norm_Factor;
        Norm_Dispatch().din1052.norm_factor = Norm_Factor;
    }
    // Deformation of a load case as it is shown: the solver's value / gamma_M.
    static double Shown_W(const Lastfall* lc, double x, int component = RC_DEFLECTION) {
        return Beam_Value(lc, x, component, 0) / kGammaM;
    }
};

// Two spans L under q, the middle support a spring c: R = w0 / (f + 1/c)
// with w0 = 5 q (2L)^4 / (384 EI), f = (2L)^3 / (48 EI); the support sinks
// by R / c.
TEST_F(StiffnessBasis, SpringSupportSinksByItsReactionOverItsStiffness) {
    const double L = 4.0, q = 10.0;
    for (double c : {500.0, 4000.0, 40000.0}) {
        reset();
        SetUp();
        Make_Beam({L, L});
        Spring(1, c);
        Lastfall* lc = Add_Case(1, 1);
        Uniform(lc, 0, 2, q);
        ASSERT_EQ(Run_Calculation(), 1);
        const double EI = EI_Main();
        const double w0 = 5 * q * std::pow(2 * L, 4) / (384 * EI), f = std::pow(2 * L, 3) / (48 * EI);
        const double Rc = w0 / (f + 1 / c);
        EXPECT_NEAR(R(lc, L), Rc, 1e-9 * Rc) << c;
        EXPECT_NEAR(R(lc, 0.0), q * L - Rc / 2, 1e-9 * q * L) << c;
        EXPECT_NEAR(std::fabs(Shown_W(lc, L)), Rc / c, 1e-9 * Rc / c) << c;
        // The moment over the spring: M = R_A L - q L^2 / 2.
        const double MB = (q * L - Rc / 2) * L - q * L * L / 2;
        EXPECT_NEAR(M(lc, L), MB, 1e-9 * q * L * L) << c;
    }
}

// A rotational spring at the end of a propped cantilever: a single span L
// under q, pinned at the right, the left end held by c_phi. The end moment
// M = q L^3 / (24 EI) / (1/c_phi + L / (3 EI)) (slope-deflection).
TEST_F(StiffnessBasis, RotationalSpringOnTheSameBasis) {
    const double L = 5.0, q = 6.0, c_phi = 3000.0;
    Make_Beam({L});
    El(0).fixity = {FIXITY_RIGID, FIXITY_SPRING, FIXITY_NONE};
    El(0).springs[1] = c_phi;
    El(0).rotation_on = {1, 0, 0};
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 1, q);
    ASSERT_EQ(Run_Calculation(), 1);
    const double EI = EI_Main();
    const double M0 = q * L * L * L / (24 * EI) / (1 / c_phi + L / (3 * EI));
    EXPECT_NEAR(std::fabs(M(lc, 0.0, true)), M0, 1e-9 * M0);
    EXPECT_NEAR(std::fabs(Shown_W(lc, 0.0, RC_ROTATION_Y)), M0 / c_phi, 1e-9 * M0 / c_phi);
}

// Imposed deformations are deformations of the mean system. The middle
// support of two spans L settles by d: it is shown sinking by d, and it is
// relieved by the force that bends a simple beam of 2L by d,
// R = 48 EI d / (2L)^3.
TEST_F(StiffnessBasis, SupportSettlementIsShownAsGivenWithItsMeanRestraint) {
    const double L = 3.0, d_mm = 10.0;
    Make_Beam({L, L});
    Lastfall* lc = Add_Case(1, 1);
    Point(lc, 1, 0.0, d_mm, POINT_SUPPORT_DEFORMATION);
    ASSERT_EQ(Run_Calculation(), 1);
    const double EI = EI_Main();
    const double Rd = 48 * EI * d_mm / 1000 / std::pow(2 * L, 3);
    EXPECT_NEAR(std::fabs(Shown_W(lc, L)), d_mm / 1000, 1e-12);
    EXPECT_NEAR(std::fabs(R(lc, L)), Rd, 1e-9 * Rd);
    EXPECT_NEAR(std::fabs(R(lc, 0.0)), Rd / 2, 1e-9 * Rd);
}

// A temperature difference dT over the height h bends the beam with
// k = alpha_T dT / h: a simple span deflects by k L^2 / 8; on two spans the
// middle support takes R = 48 EI (k (2L)^2 / 8) / (2L)^3 = 3 EI k / L.
TEST_F(StiffnessBasis, TemperatureDeformationAndRestraintOnTheMeanBasis) {
    const double L = 4.0, dT = 20.0;
    for (int spans : {1, 2}) {
        reset();
        SetUp();
        spans == 1 ? Make_Beam({2 * L}) : Make_Beam({L, L});
        Lastfall* lc = Add_Case(1, 1);
        Line(lc, LOAD_TEMPERATURE << 8, 0, spans, 0, 0, 0.0, dT);
        ASSERT_EQ(Run_Calculation(), 1);
        const double k = Component_Settings().alpha_t_timber * dT / (Component_Settings().section_height / 100);
        if (spans == 1) {
            EXPECT_NEAR(std::fabs(Shown_W(lc, L)), k * 4 * L * L / 8, 1e-12);
        } else {
            const double Rt = 3 * EI_Main() * k / L;
            EXPECT_NEAR(std::fabs(R(lc, L)), Rt, 1e-9 * Rt);
            EXPECT_NEAR(Shown_W(lc, L), 0.0, 1e-12);
        }
    }
}

// A steel plate hangs on the main beam by one dowel column at midspan
// (one dowel: no rotational spring); beam and plate are both simply
// supported over L. P at midspan on the beam; the dowel carries
// S = f_m P / (f_m + f_p + 1/K) with f = L^3 / (48 EI). The beam's moment
// is (P - S) L / 4 with K_u = 2/3 K_ser, its deflection f_m (P - S) with
// K_ser, the plate's f_p S with K_ser. The dowel d = 12 mm in the C24 beam
// (mean density 420 kg/m3, EN 338) has K_ser = rho_m^1.5 d / 23, twice that
// from steel to timber (DIN EN 1995-1-1 Table 7.1 and 7.1(3)).
TEST_F(StiffnessBasis, ReinforcementJointDeformsWithKserAndCarriesWithKu) {
    const double L = 4.0, P = 20.0;  // kN
    const double K_ser = 2 * std::pow(420.0, 1.5) * 12 / 23;  // N/mm = kN/m
    Make_Beam({L / 2, L / 2});
    for (int i : {0, 1}) {
        El(i).left.kind = REINF_PLATE;
        El(i).left.b = 1;   // cm thick
        El(i).left.h = 16;  // cm high
        El(i).fastener_kind = kFastenerDowel;
        El(i).d = 12;
        El(i).rows = 1;
    }
    El(1).positions = {0.0};
    Free(1);
    for (int i : {0, 2}) El(i).translation_on = {1, 0, 1};  // the supports hold beam and plate
    Lastfall* lc = Add_Case(1, 1);
    Point(lc, 1, 0.0, P);
    ASSERT_EQ(Run_Calculation(), 1);
    const double EIm = EI_Main(), EIp = kSteelE * 0.01 * std::pow(0.16, 3) / 12;
    const double fm = std::pow(L, 3) / (48 * EIm), fp = std::pow(L, 3) / (48 * EIp);
    auto S = [&](double K) { return fm * P / (fm + fp + 1 / K); };
    const double S_u = S(2.0 / 3.0 * K_ser), S_ser = S(K_ser);
    ASSERT_GT(std::fabs(S_ser - S_u), 0.02 * S_u) << "the slip state must matter";
    EXPECT_NEAR(std::fabs(M(lc, L / 2)), (P - S_u) * L / 4, 1e-9 * P * L);
    EXPECT_NEAR(std::fabs(Beam_Value(lc, L / 2, RC_LEFT_ROTATION, 1)), S_u * L / 4, 1e-9 * P * L);
    EXPECT_NEAR(std::fabs(Shown_W(lc, L / 2)), fm * (P - S_ser), 1e-9 * fm * P);
    EXPECT_NEAR(std::fabs(Shown_W(lc, L / 2, RC_LEFT_W)), fp * S_ser, 1e-9 * fm * P);
    // The reactions are those of the forces' state.
    EXPECT_NEAR(R(lc, 0.0), (P - S_u) / 2, 1e-9 * P);
}

}  // namespace
