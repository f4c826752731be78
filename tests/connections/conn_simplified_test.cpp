// The simplified method: a factor times the mode of two plastic hinges
// sqrt(2 My,k fh,k d) (DIN EN 1995-1-1/NA NA.8.2.4, NA.8.2.5; DIN 1052
// 12.2(2)), evaluated here from the standards' embedding strengths and
// yield moments.

#include <cmath>

#include <gtest/gtest.h>

#include "conn_test_support.h"
#include "connections/conn_modes.h"
#include "connections/conn_thickness.h"

namespace simplified_tests {

namespace {

double Hinges(double My, double fh, double d) { return std::sqrt(2 * My * fh * d); }
double Fh_Bolt(double rho, double d, double alpha, double k90) {
    return 0.082 * (1 - 0.01 * d) * rho / (k90 * std::pow(std::sin(alpha), 2) + std::pow(std::cos(alpha), 2));
}
double Beta_Factor(double f1, double f2) { return std::sqrt(2 * (f2 / f1) / (1 + f2 / f1)); }

TEST(Simplified, NailsBesideASteelPlateByPlateClass) {
    for (Code code : {Code::kEc5, Code::kDin1052}) {
        DesignCodeScope scope(code);
        struct Case {
            double t1;
            int cls;
            double q, t_req;
        };
        const Case cases[] = {{2, 0, 1.0, 36}, {4, 2, 1.4, 40}, {3, 1, 1.2, 38}};
        for (const Case& c : cases) {
            ConnectionResult out;
            const double R = Calc_Steel_Plate_Fastener_Simplified(0, 1, 4, 100, 90, 80, 0, 0, c.t1, 0, 600, 12, 0, -1, 5,
                                                                  350, &out);
            EXPECT_NEAR(R, c.q * Hinges(My_Round(600, 4), Fh_Nail(350, 4), 4), 1e-6) << c.t1;
            EXPECT_EQ(out.plate_class, c.cls);
            EXPECT_NEAR(out.plate_factor, c.q, 1e-12);
            EXPECT_NEAR(out.t_req_2, c.t_req, 1e-12);
            EXPECT_NEAR(out.reduction_t, 1.0, 1e-12);
        }
        // Connector nails keep 0.6 and 8 d; kind 46 its tabled moment.
        ConnectionResult out;
        const double R = Calc_Steel_Plate_Fastener_Simplified(46, 1, 4, 100, 90, 80, 0, 0, 2, 0, 600, 12, 0, -1, 5, 350,
                                                              &out);
        EXPECT_NEAR(R, 0.6 * Hinges(3500, Fh_Nail(350, 4), 4), 1e-6);
        EXPECT_NEAR(out.t_req_2, 32, 1e-12);
        EXPECT_EQ(out.plate_psi, -1.0);
    }
    // Aluminium plates count the cube root of 3 on d; special nails of
    // class 3 are thick from 2 s.
    DesignCodeScope scope(Code::kEc5);
    ConnectionResult out;
    Calc_Steel_Plate_Fastener_Simplified(0, 1, 4, 100, 90, 80, 0, 0, 4 * 1.4422495703074083 - 0.0004, 0, 600, 16, 0,
                                         -1, 5, 350, &out);
    EXPECT_EQ(out.plate_class, 2);
    Calc_Steel_Plate_Fastener_Simplified(0, 1, 4, 100, 90, 80, 0, 0, 5.7, 0, 600, 16, 0, -1, 5, 350, &out);
    EXPECT_EQ(out.plate_class, 1);
    Calc_Steel_Plate_Fastener_Simplified(23, 1, 4, 100, 90, 80, 0, 0, 2.8844991406148166, 0, 600, 16, 0, -1, 5, 350,
                                         &out);
    EXPECT_EQ(out.plate_class, 2);
}

TEST(Simplified, StaplesAndPanels) {
    DesignCodeScope scope(Code::kDin1052);
    const double d = 1.53, My = My_Round(800, d);
    ConnectionResult out;
    // Two softwood members: two legs, no beta factor.
    const double R = Calc_Staple_Simplified(1, d, 60, 800, 24, 60, 350, 350, 0, 0, 5, 5, nullptr, &out);
    EXPECT_NEAR(R, 2 * Hinges(My, out.fh_1, d), 1e-9);
    EXPECT_NEAR(out.fh_1, Fh_Nail(350, d), 1e-9);
    // Glulam member 1: the beta factor enters.
    const double Rg = Calc_Staple_Simplified(1, d, 60, 800, 24, 60, 400, 350, 2, 0, 5, 5, nullptr, &out);
    EXPECT_NEAR(Rg, 2 * Beta_Factor(out.fh_1, out.fh_2) * Hinges(My, out.fh_1, d), 1e-9);
    EXPECT_EQ(Calc_Staple_Simplified(1, d, 60, 800, 24, 60, 400, 350, 13, 0, 0, 5, nullptr, &out), 0.0);

    // Nails through plywood of grade 3: A = 0.8 with the plywood's embedding
    // strength when it is member 1 ...
    const double dn = 3.1, Myn = My_Round(600, dn);
    double Rp = Calc_Nail_Panel_Simplified(1, dn, 120, 600, 0, 30, 90, 600, 350, 0, 0, 6, 0, 3, 5, nullptr, &out);
    EXPECT_NEAR(out.panel_factor, 0.8, 1e-12);
    EXPECT_NEAR(Rp, 0.8 * Hinges(Myn, out.fh_1, dn), 1e-9);
    // ... and member 2's when the panel is member 2 (grade 1: 0.9).
    Rp = Calc_Nail_Panel_Simplified(1, dn, 100, 600, 0, 40, 40, 350, 600, 0, 0, 0, 6, 5, 1, nullptr, &out);
    EXPECT_NEAR(out.panel_factor, 0.9, 1e-12);
    EXPECT_NEAR(Rp, 0.9 * Hinges(Myn, out.fh_2, dn), 1e-9);

    // Gypsum fibre board 12.5 mm with d = 2.8: (12.5/19.6) (2.5/2.8) kt of
    // 0.7 times the hinge mode, kt of the penetration rules.
    const double dg = 2.8;
    const auto kt_of = [&](double t1) {
        double p = 0, kt = 0, t1_min = 0, t2_req = 0;
        int n = 0;
        Calc_Penetration_Case(0, 600, 1, dg, 80, 90, 0, 0, 0, 0, t1, 80, 1000, 350, 9, 0, 0, 5, nullptr, nullptr, &p,
                              &n, &kt, &t1_min, &t2_req);
        return kt;
    };
    const double Rgf = Calc_Nail_Gypsum_Fibre_Simplified(dg, 80, 600, 0, 12.5, 80, 1000, 350, 9, 0, 0, 5, &out);
    const double k = 12.5 / 19.6 * 2.5 / 2.8 * kt_of(12.5);
    EXPECT_NEAR(out.reduction_t, k, 1e-12);
    EXPECT_NEAR(Rgf, 0.7 * k * Hinges(My_Round(600, dg), out.fh_1, dg), 1e-9);
    // A 15 mm board: only the 7 d rule.
    Calc_Nail_Gypsum_Fibre_Simplified(dg, 80, 600, 0, 15, 80, 1000, 350, 9, 0, 0, 5, &out);
    EXPECT_NEAR(out.reduction_t, 15 / 19.6 * kt_of(15), 1e-12);
    const double Rs = Calc_Staple_Gypsum_Fibre_Simplified(1.53, 60, 800, 12.5, 60, 1000, 350, 9, 0, 0, 5, &out);
    EXPECT_NEAR(Rs, 2 * 0.7 * out.reduction_t * Hinges(My_Round(800, 1.53), out.fh_1, 1.53), 1e-9);
    EXPECT_NEAR(out.reduction_t, 1.0, 1e-12);
}

TEST(Simplified, WoodAndApprovedScrews) {
    DesignCodeScope scope(Code::kEc5);
    ConnectionResult out;
    const double d = 5;
    const double R = Calc_Wood_Screw_Simplified(1, d, 140, 400, 0, 60, 100, 350, 420, 0, 0, 0, 0, 5, 9, nullptr, &out);
    // Nail rules up to d = 6: fh of the smaller density in both members.
    EXPECT_NEAR(out.fh_1, Fh_Nail(350, d), 1e-9);
    EXPECT_NEAR(R, Beta_Factor(out.fh_1, out.fh_2) * Hinges(0.15 * 400 * std::pow(d, 2.6), out.fh_1, d), 1e-9);
    // Countersunk screw system under DIN EN 1995-1-1: My = 90 d^2.6, f_u 400.
    const double Ra = Calc_Approved_Screw_Simplified(1, 11, 8, 160, 90, 0, 0, 60, 120, 350, 350, 0, 0, 0, 0, 5, 5,
                                                     nullptr, &out);
    EXPECT_NEAR(out.My_k, 90 * std::pow(8, 2.6), 1e-6);
    EXPECT_EQ(out.f_uk_used, 400.0);
    EXPECT_NEAR(Ra, Hinges(90 * std::pow(8, 2.6), Fh_Nail(350, 8), 8), 1e-6);
}

TEST(Simplified, DowelsAndBolts) {
    for (Code code : {Code::kEc5, Code::kDin1052}) {
        DesignCodeScope scope(code);
        const double d = 12, fu = 360, k90 = 1.35 + 0.015 * 13;
        ConnectionResult out;
        // A bolt with clearance is embedded at d + 1 with the moment of d.
        const double R = Calc_Dowel_Simplified(1, d, 0, 0, 0, 200, 200, 420, 350, 0, 0, 5, 9, fu, M_PI / 2, 0, nullptr,
                                               &out);
        const double f1 = Fh_Bolt(350, 13, M_PI / 2, k90), f2 = Fh_Bolt(420, 13, 0, 1);
        EXPECT_NEAR(out.fh_1, f1, 1e-9);
        EXPECT_NEAR(out.fh_2, f2, 1e-9);
        EXPECT_NEAR(R, Beta_Factor(f1, f2) * Hinges(My_Round(fu, d), f1, d), 1e-6);
        EXPECT_EQ(out.reduction_t, 1.0);
        // Single shear: t2,req = 1.15 (2 sqrt(1/(1 + beta)) + 2) sqrt(My/(fh2 d))
        // with the dowel's own diameter.
        const double g1 = Fh_Bolt(350, d, M_PI / 2, 1.35 + 0.015 * d), g2 = Fh_Bolt(420, d, 0, 1);
        const double t2_req = 1.15 * (2 * std::sqrt(1 / (1 + g2 / g1)) + 2) * std::sqrt(My_Round(fu, d) / (g2 * d));
        EXPECT_NEAR(out.t_req_2, t2_req, 1e-9);
        // Thin members: the smaller of the two thickness ratios.
        const double t1_req = out.t_req_1;
        ConnectionResult thin;
        Calc_Dowel_Simplified(1, d, 0, 0, 0, 0.8 * t1_req, 0.9 * t2_req, 420, 350, 0, 0, 5, 9, fu, M_PI / 2, 0, nullptr,
                              &thin);
        EXPECT_NEAR(thin.reduction_t, 0.8, 1e-9);
        // Threaded rod d = 16: thread diameter 14.8 for the moment.
        Calc_Dowel_Simplified(2, 16, 0, 1, 1, 100, 200, 350, 350, 0, 0, 5, 5, 400, 0, 0, nullptr, &out);
        EXPECT_NEAR(out.My_k, My_Round(400, 14.8), 1e-6);
    }
}

TEST(Simplified, ThickPlatesAndPlateClassesOfDowels) {
    {
        DesignCodeScope scope(Code::kDin1052);
        ConnectionResult out;
        Calc_Thick_Plate_Simplified(30, 8, 200, 0, 0, 1, 0, M_PI / 2, 400, 0, 5, 350, nullptr, &out);
        EXPECT_EQ(out.k90, 1.0);
        const double R = Calc_Thick_Plate_Simplified(30, 10, 200, 0, 0, 1, 0, M_PI / 2, 400, 0, 5, 350, nullptr, &out);
        EXPECT_NEAR(out.k90, 1.5, 1e-12);
        EXPECT_NEAR(R, std::sqrt(2.0) * Hinges(My_Round(400, 10), Fh_Bolt(350, 10, M_PI / 2, 1.5), 10), 1e-6);
        // A member without k90 across the grain gives no capacity, not an
        // infinite one.
        const double Rpanel = Calc_Thick_Plate_Simplified(30, 10, 200, 0, 0, 1, 0, M_PI / 2, 400, 6, 0, 450, nullptr, &out);
        EXPECT_EQ(Rpanel, 0.0);
        EXPECT_TRUE(std::isfinite(Rpanel));
    }
    DesignCodeScope scope(Code::kEc5);
    ConnectionResult out;
    // Under DIN EN 1995-1-1 k90 = 1 up to d = 8 only for dowels.
    Calc_Thick_Plate_Simplified(30, 8, 200, 0, 0, 1, 0, 0, 400, 0, 5, 350, nullptr, &out);
    EXPECT_NEAR(out.k90, 1.35 + 0.12, 1e-12);
    Calc_Thick_Plate_Simplified(29, 8, 200, 0, 0, 1, 0, 0, 400, 0, 5, 350, nullptr, &out);
    EXPECT_EQ(out.k90, 1.0);
    // A 12 mm aluminium plate beside a 12 mm bolt lies between thin and thick.
    ConnectionResult alu, steel;
    const double Ra = Calc_Steel_Plate_Dowel_Simplified(30, 1, 12, 100, 0, 0, 1, 0, 12, 0, 400, 16, 0, -1, 5, 350, &alu);
    const double Rs = Calc_Steel_Plate_Dowel_Simplified(30, 1, 12, 100, 0, 0, 1, 0, 12, 0, 400, 12, 0, -1, 5, 350, &steel);
    EXPECT_EQ(alu.plate_class, 1);
    EXPECT_NEAR(alu.plate_psi, 2 / 1.4422495703074083 - 1, 1e-12);
    EXPECT_EQ(steel.plate_class, 2);
    EXPECT_NEAR(Rs, std::sqrt(2.0) * Hinges(My_Round(400, 12), Fh_Bolt(350, 12, 0, 1), 12) * steel.reduction_t, 1e-6);
    EXPECT_LT(Ra, Rs);
    EXPECT_GT(Ra, 0.0);
}

// The module's small functions that the calculation itself does not call.
TEST(Simplified, FunctionsWithoutCaller) {
    DesignCodeScope scope(Code::kEc5);
    // Nails between two timber members: the wood-screw formula with the
    // round-wire moment 0.3 f_uk d^2.6 and the nail's embedding strength.
    ConnectionResult out;
    const double d = 4;
    const double R = Calc_Nail_Timber_Simplified(1, d, 120, 600, 0, 60, 100, 350, 420, 0, 0, 0, 0, 5, 9, nullptr, &out);
    EXPECT_NEAR(out.fh_1, Fh_Nail(350, d), 1e-9);
    EXPECT_NEAR(out.My_k, My_Round(600, d), 1e-9);
    EXPECT_NEAR(R, Beta_Factor(out.fh_1, out.fh_2) * out.reduction_t * Hinges(My_Round(600, d), out.fh_1, d), 1e-9);
    EXPECT_NEAR(out.Rk, R, 1e-12);

    struct Strength {
        double x;
        int code;
        double f;
    };
    for (const Strength& c : {Strength{3.0, 0, 800}, Strength{1.0, 5, 950}, Strength{1.25, 5, 950},
                              Strength{1.3, 5, 680}, Strength{1.6, 5, 680}, Strength{1.7, 5, 0},
                              Strength{0.9, 5, 0}})
        EXPECT_EQ(Get_Default_Tensile_Strength(c.x, c.code), c.f) << c.x << " " << c.code;

    // Plate classes of a steel plate for d = 4: 2 mm thin, 3 mm between
    // (psi = 2 t/d - 1 = 0.5), 4 mm thick; connector nails count thick with
    // psi -1; an aluminium plate takes s = 3^(1/3) on d.
    double psi = 9;
    EXPECT_EQ(Get_Plate_Thickness_Class(0, 12, 4, 2, &psi), 0);
    EXPECT_EQ(psi, 0.0);
    EXPECT_EQ(Get_Plate_Thickness_Class(0, 12, 4, 3, &psi), 1);
    EXPECT_NEAR(psi, 0.5, 1e-12);
    EXPECT_EQ(Get_Plate_Thickness_Class(0, 12, 4, 4, &psi), 2);
    EXPECT_EQ(psi, 1.0);
    EXPECT_EQ(Get_Plate_Thickness_Class(45, 12, 4, 1, &psi), 2);
    EXPECT_EQ(psi, -1.0);
    EXPECT_EQ(Get_Plate_Thickness_Class(0, 16, 4, 5.7, &psi), 1);
    EXPECT_EQ(Get_Plate_Thickness_Class(23, 16, 4, 2.8844991406148166, nullptr), 2);

    // gamma_M of a failure mode: 1.0 in case 2, the annex's 1.3 for
    // connections under DIN EN 1995, the mode's factor under DIN 1052.
    EXPECT_EQ(Get_Joint_GammaM(1, 2), 1.0);
    EXPECT_NEAR(Get_Joint_GammaM(6, 0), 1.3, 1e-12);
    DesignCodeScope din(Code::kDin1052);
    EXPECT_EQ(Get_Joint_GammaM(1, 0), 1.3);
    EXPECT_EQ(Get_Joint_GammaM(6, 0), 1.1);
    EXPECT_EQ(Get_Joint_GammaM(4, 0), 1.2);
    EXPECT_EQ(Get_Joint_GammaM(30, 0), -1.0);
    EXPECT_EQ(Get_Joint_GammaM(30, 2), 1.0);
}

}  // namespace

}  // namespace simplified_tests
