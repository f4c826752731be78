// The check matrix of built-up sections (tests/README.md): a simply
// supported girder of a T-section (web C24 12/24 cm under a flange C24 30/5
// cm) or an I-section (the same web between two such flanges), nailed (nails
// 5.5 x 140 mm in three rows at a1 = 70 mm) or glued, span l = 4.5 m, run as
// the quick start runs it under DIN EN 1995-1-1/NA and under DIN
// 1052:2008-12, with detail check points at the support and at midspan. The
// printed report is compared with a calculation by hand:
//  - g = 2.184 kN/m, q = 1.875 kN/m (category A: psi0 0.7, psi2 0.3);
//    1.35 g + 1.5 q, M = q_d l²/8 at midspan, V = q_d l/2 at the supports;
//    kmod 0.8 (medium-term action, service class 1), gamma_M 1.3;
//  - the gamma method (DIN EN 1995-1-1 Annex B; the same in DIN 1052):
//    gamma_i = 1 / (1 + pi² E A_i s / (K l²)) (B.5) for a nailed flange, 1
//    for a glued one and for the web; the neutral axis from sum gamma E A z
//    / sum gamma E A (B.6); (EI)ef (B.1); the stresses of the parts (B.7),
//    (B.8); the largest shear stress of the web (B.9); the force on one nail
//    (B.10); the glue-line shear V S / (I b);
//  - slip moduli of nails not predrilled: DIN EN 1995-1-1 Table 7.1 K_ser =
//    rho_m^1.5 d^0.8 / 30 with rho_m = 420 kg/m³; DIN 1052 Table G.1 K_ser =
//    rho_k^1.5 d^0.8 / 25 with rho_k = 350 kg/m³; K_u = 2/3 K_ser;
//  - the ultimate final state of DIN EN 1995-1-1, 2.3.2.2 (2): E / (1 + psi2
//    kdef), K_u / (1 + 2 psi2 kdef), with the component's psi2 = 1.0 and
//    kdef = 0.6 (Table 3.2);
//  - the nail's capacity by the simplified method of the German annex
//    (NA.8.2.4), the same in DIN 1052: R_k = sqrt(2 M_y,Rk f_h,k d), M_y,Rk =
//    0.3 f_u d^2.6, f_h,k = 0.082 rho_k d^-0.3, f_u = 600 N/mm², R_d = kmod
//    R_k / 1.1;
//  - web buckling (DIN EN 1995-1-1, 9.1.1 (7), (9.8), (9.9); DIN 1052 (101),
//    (102)): h_w <= 70 b_w, F_v <= b_w h_w (1 + 0.5 (h_f,t + h_f,c) / h_w)
//    f_v,0,d;
//  - the deflections 5 q l^4 / (384 (EI)ef) with K_ser and the web's shear
//    q l^2 / (8 G A_w), the bending creeping as the parts and joints make
//    it, the shear with the web's kdef; bearing by 6.1.5.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "builtup_matrix_component.h"

namespace check_matrix_composite_builtup_tests {
namespace {

using namespace builtup_matrix;

class BuiltUpMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(BuiltUpMatrix, PrintsTheHandValues) {
    const Case& c = GetParam();
    Printed run;
    ASSERT_NO_FATAL_FAILURE(Run_Input(Component(c), 172, run));

    const States states3 = Jointed_States(c);
    const double K_ser = states3.K_ser, kdef = KDEF;
    const Jointed &ser = states3.ser, &uls = states3.uls, &fin = states3.fin;
    struct State {
        const char* title;
        const Jointed& j;
    };
    for (const State& s : {State{"Steifigkeitswerte Gebrauchsf\x84higkeit Anfangszustand", ser},
                           State{"Steifigkeitswerte Tragf\x84higkeit Anfangszustand", uls},
                           State{"Steifigkeitswerte Tragf\x84higkeit Endzustand", fin}}) {
        SCOPED_TRACE(s.title);
        // DIN 1052: the final stiffness depends on the creep of the nails,
        // which the program takes as that of the members; not compared.
        if (c.din && &s.j == &fin) continue;
        const auto row = Row_After(run.print, s.title, "   1");
        // l (m: the single span's own length), gamma_2, a_2, K_1, gamma_1,
        // a_1, [K_3, gamma_3, a_3,] EI, ...
        ASSERT_GE(row.size(), c.three_parts ? 10u : 7u);
        EXPECT_NEAR(row[0], L / 1000, 0.006);
        EXPECT_NEAR(row[1], 1.0, 5e-5);
        EXPECT_NEAR(row[2], s.j.a[0], 0.06);
        EXPECT_NEAR(row[3], s.j.K, 0.6);
        EXPECT_NEAR(row[4], s.j.gamma[1], 6e-5);
        EXPECT_NEAR(row[5], -s.j.a[1], 0.06);
        std::size_t ei = 6;
        if (c.three_parts) {
            EXPECT_NEAR(row[6], s.j.K, 0.6);
            EXPECT_NEAR(row[7], s.j.gamma[2], 6e-5);
            EXPECT_NEAR(row[8], s.j.a[2], 0.06);
            ei = 9;
        }
        EXPECT_NEAR(row[ei], s.j.EI / 1e9, 1e-4 * s.j.EI / 1e9 + 0.05);
    }

    // The design values: 1.35 g + 1.5 q, kmod 0.8, gamma_M 1.3.
    const double q_d = 1.35 * G_LOAD + 1.5 * Q_LOAD;        // kN/m = N/mm
    const double M = q_d * L * L / 8, V = q_d * L / 2;      // Nmm, N
    const double kmod = 0.8;
    // C24: f_t,0,k = 14.5 N/mm² (EN 338), 14 N/mm² (DIN 1052 Table F.5).
    const double fm_d = kmod * 24 / 1.3, ft_d = kmod * (c.din ? 14.0 : 14.5) / 1.3, fc_d = kmod * 21 / 1.3;

    // Midspan: the stresses of the parts in both states, (6.17) for the web
    // in tension and (6.19) for the flange in compression when nailed;
    // glued, each flange's edge stress against f_m,d and its mean stress
    // against f_t,0,d or f_c,0,d (DIN EN 1995-1-1, 9.1.1, 9.1.2), while the
    // web of solid timber is a member by (6.17), (6.19) (DIN 1052, 10.2).
    const std::string mid = Point_Text(run.print, "2.25");
    auto u_part = [&](const Jointed& j, int i) {
        const double s = j.sigma(i, M), m = j.sigma_m(i, M);
        if (c.glued && i != 0) return std::max((std::fabs(s) + m) / fm_d, s < 0 ? -s / fc_d : s / ft_d);
        return s < 0 ? (s / fc_d) * (s / fc_d) + m / fm_d : s / ft_d + m / fm_d;
    };
    const std::array<const Jointed*, 2> states{&uls, &fin};
    if (c.three_parts) {
        const auto web = State_Rows(mid, "Spannungen und Ausnutzung Steg");
        const auto flanges = State_Rows(mid, "Spannungen und Ausnutzung Gurte");
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "initial" : "final");
            const Jointed& j = *states[k];
            ASSERT_GE(web[k].size(), 4u);
            ASSERT_GE(flanges[k].size(), 8u);
            EXPECT_NEAR(web[k][1], j.sigma_m(0, M), 0.011);
            EXPECT_NEAR(web[k][2], std::fabs(j.sigma(0, M)), 0.011);
            EXPECT_NEAR(web[k][3], u_part(j, 0), 0.011);
            EXPECT_NEAR(flanges[k][1], j.sigma_m(1, M), 0.011);
            EXPECT_NEAR(flanges[k][2], j.sigma(1, M), 0.011);
            EXPECT_NEAR(flanges[k][3], u_part(j, 1), 0.011);
            EXPECT_NEAR(flanges[k][5], j.sigma_m(2, M), 0.011);
            EXPECT_NEAR(flanges[k][6], j.sigma(2, M), 0.011);
            EXPECT_NEAR(flanges[k][7], u_part(j, 2), 0.011);
        }
    } else {
        const auto rows = State_Rows(mid, "Spannungen und Ausnutzung");
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "initial" : "final");
            const Jointed& j = *states[k];
            // kmod, sigma_m, sigma_c, u of the flange, then of the web
            ASSERT_GE(rows[k].size(), 8u);
            EXPECT_NEAR(rows[k][0], kmod, 1e-9);
            EXPECT_NEAR(rows[k][1], j.sigma_m(1, M), 0.011);
            EXPECT_NEAR(rows[k][2], j.sigma(1, M), 0.011);
            EXPECT_NEAR(rows[k][3], u_part(j, 1), 0.011);
            EXPECT_NEAR(rows[k][5], j.sigma_m(0, M), 0.011);
            EXPECT_NEAR(rows[k][6], std::fabs(j.sigma(0, M)), 0.011);
            EXPECT_NEAR(rows[k][7], u_part(j, 0), 0.011);
        }
    }

    // The support: the joints under V.
    const std::string end = Point_Text(run.print, "0.00");
    if (c.glued) {
        // The glue line of the web's width: tau = V S / (I b), S = A_1 a_1.
        const auto rows = State_Rows(end, "Klebefuge mit fv1,d");
        for (std::size_t k = 0; k < 2; ++k) {
            const Jointed& j = *states[k];
            for (int joint = 1; joint < j.parts; ++joint) {
                const std::size_t at = 3 * static_cast<std::size_t>(joint - 1);
                ASSERT_GE(rows[k].size(), at + 3);
                const auto p = static_cast<std::size_t>(joint);
                EXPECT_NEAR(rows[k][at], j.b[p] * j.h[p] * std::fabs(j.a[p]) / 1e3, 0.6);
                EXPECT_NEAR(rows[k][at + 1], j.glue(joint, V), 5e-4);
                // Under DIN 1052 against f_v,d = kmod f_v,k / gamma_M with
                // f_v,k = 2.0 N/mm² of C24 (Table F.5). Under the German
                // annex the program takes f_v,k = 4.0 N/mm² without k_cr
                // here; that strength is not compared (see the matrix).
                if (c.din) {
                    EXPECT_NEAR(rows[k][at + 2], j.glue(joint, V) / (kmod * 2.0 / 1.3), 0.006);
                }
            }
        }
        if (c.din) {
            EXPECT_NEAR(Value_After(end, "Klebefuge mit fv1,d = "), kmod * 2.0 / 1.3, 5e-4);
        }
    } else {
        // The nail by the simplified method, gamma_M = 1.1.
        const double R_k = std::sqrt(2 * 0.3 * 600 * std::pow(D_NAIL, 2.6) * 0.082 * 350 * std::pow(D_NAIL, -0.3) * D_NAIL);
        const double R_d = kmod * R_k / 1.1;
        const auto rows = State_Rows(end, "Verbindungsmittel\n");
        for (std::size_t k = 0; k < 2; ++k) {
            const Jointed& j = *states[k];
            for (int joint = 1; joint < j.parts; ++joint) {
                const std::size_t at = 3 * static_cast<std::size_t>(joint - 1);
                ASSERT_GE(rows[k].size(), at + 3);
                EXPECT_NEAR(rows[k][at], j.nail(joint, V), 0.6);
                EXPECT_NEAR(rows[k][at + 1], R_d, 0.6);
                EXPECT_NEAR(rows[k][at + 2], j.nail(joint, V) / R_d, 0.006);
            }
        }
        // The governing nail of the whole girder: x, state, F, R, u.
        const double F = std::max(uls.nail(1, V), fin.nail(1, V));
        std::istringstream in(From(run.print, "Ma\xe1gebende Kraft je Verbindungsmittel"));
        std::vector<double> governing;
        for (std::string line; governing.empty() && std::getline(in, line);)
            if (line.find("  Anfang  ") != std::string::npos || line.find("  End  ") != std::string::npos)
                governing = Numbers(line);
        ASSERT_EQ(governing.size(), 4u);
        EXPECT_NEAR(governing[1], F, 0.6);
        EXPECT_NEAR(governing[2], R_d, 0.6);
        EXPECT_NEAR(governing[3], F / R_d, 0.006);
    }

    // Shear of the web under DIN 1052 (the web's shear under DIN EN
    // 1995-1-1 with k_cr has tests of its own, BuiltUpWebShear):
    // tau of (B.9) against f_v,d = kmod f_v,k / gamma_M, f_v,k = 2.0 N/mm²
    // of C24 (DIN 1052 Table F.5).
    if (c.din) {
        const std::string title = c.three_parts ? "Spannungen und Ausnutzung Steg" : "Spannungen und Ausnutzung";
        const auto rows = State_Rows(end, title);
        const std::size_t at = c.three_parts ? 4 : 8;
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "initial" : "final");
            ASSERT_GE(rows[k].size(), at + 2);
            EXPECT_NEAR(rows[k][at], states[k]->web_shear(V), 0.006);
            EXPECT_NEAR(rows[k][at + 1], states[k]->web_shear(V) / (kmod * 2.0 / 1.3), 0.006);
        }
    }

    // Web buckling: h_w = 240 mm <= 70 b_w ((9.8), (101)); the shear force
    // against b_w h_w (1 + 0.5 (h_f,t + h_f,c) / h_w) f_v,0,d ((9.9), (102))
    // with f_v,0,d of the web. Under DIN 1052 f_v,k = 2.0 N/mm² of C24
    // (Table F.5); under the German annex the web's effective shear strength
    // k_cr f_v,k = 2.0 N/mm² (NCI to 6.1.7).
    const double h_f = c.three_parts ? 100 : 50;
    const double limit = 120 * 240 * (1 + 0.5 * h_f / 240) * kmod * 2.0 / 1.3;
    EXPECT_NE(end.find(c.din ? " Gl. (101) h\xce\\w\xcer = 24 \xf3 70 b\xce\\w\xcer = 840"
                             : " Gl. (9.8) h\xce\\w\xcer = 24 \xf3 70 b\xce\\w\xcer = 840"),
              std::string::npos);
    const std::string web = From(end, c.din ? " Gl. (102) V" : " Gl. (9.9) V");
    EXPECT_NEAR(Value_After(web, " = "), V / 1e3, 0.006);
    const std::size_t than = web.find(" kN ");
    ASSERT_NE(than, std::string::npos);
    EXPECT_NEAR(std::strtod(web.c_str() + than + 5, nullptr), limit / 1e3, 0.006);

    // The instantaneous deflection at midspan with K_ser, and the web's
    // shear deformation q l² / (8 G A_w), G = 690 N/mm² of C24 (EN 338; DIN
    // 1052 Table F.5), A_w = 120 x 240 mm² (the web between the flanges).
    const double shear = L * L / (8 * 690.0 * 120 * 240);
    const double b_g = 5 * G_LOAD * std::pow(L, 4) / (384 * ser.EI), b_q = 5 * Q_LOAD * std::pow(L, 4) / (384 * ser.EI);
    const double w_g = b_g + G_LOAD * shear, w_q = b_q + Q_LOAD * shear;
    if (!c.din) {
        // The final deflection: the bending creeps as the parts with E / (1
        // + kdef) and the nails with K_ser / (1 + 2 kdef) (2.3.2.2 (1), (3))
        // make it, the web's shear with the web's kdef; the permanent load
        // in full, the imposed load with psi2 = 0.3; against l/300 and l/200
        // (NCI to 7.2).
        Jointed creep;
        creep.parts = ser.parts;
        creep.E = E0 / (1 + kdef);
        creep.K = K_ser / (1 + 2 * kdef);
        const double k_section = ser.EI / creep.solved().EI - 1;
        const double w_fin = b_g * (1 + k_section) + G_LOAD * shear * (1 + kdef) + b_q * (1 + 0.3 * k_section) +
                             Q_LOAD * shear * (1 + 0.3 * kdef);
        const auto w = Row_After(From(run.results, "Durchbiegungsnachweisergebnisse"), "winst,z    wfin-", " max");
        ASSERT_GE(w.size(), 7u);
        EXPECT_NEAR(w[2], w_g + w_q, 0.02);
        EXPECT_NEAR(w[3], L / 300, 0.006);
        EXPECT_NEAR(w[5], w_fin, 0.02);
        EXPECT_NEAR(w[6], L / 200, 0.006);

        // Bearing pressure at A (6.1.5): l_ef = 120 + 30 mm under the part
        // that rests on the support (the web of the T, the lower flange of
        // the I), k_c,90 = 1.5 of solid softwood, f_c,90,k = 2.5 N/mm².
        const double A_ef = (c.three_parts ? 300.0 : 120.0) * 150, fc90_d = kmod * 2.5 / 1.3;
        const auto bearing = Row_After(run.print, "Nachweis der Lagerpressung\n", "  A");
        ASSERT_EQ(bearing.size(), 7u);
        EXPECT_NEAR(bearing[1], A_ef, 0.5);
        EXPECT_NEAR(bearing[2], V, 2.0);
        EXPECT_NEAR(bearing[4], fc90_d, 0.006);
        EXPECT_NEAR(bearing[6], V / A_ef / (1.5 * fc90_d), 0.006);
    } else {
        // The rare combination: w_Q,inst against l/300; w_fin - w_G,inst
        // against l/200 (its creep not compared, as above).
        const auto w = Row_After(From(run.results, "Durchbiegungsnachweisergebnisse (selten)"),
                                 "Pkt       x   wA min", " max");
        ASSERT_EQ(w.size(), 8u);
        EXPECT_NEAR(w[2], w_q, 0.02);
        EXPECT_NEAR(w[3], L / 300, 0.006);
        EXPECT_NEAR(w[6], L / 200, 0.006);
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, BuiltUpMatrix, ::testing::ValuesIn(kAllSections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace check_matrix_composite_builtup_tests
