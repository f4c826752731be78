// The printed report of the CLT floor (examples/clt-floor) read as a checking
// engineer reads it. CLT 200/5s: five layers of 40 mm C24, the outer and the
// middle one along the span; one span L = 5.5 m, a strip 1 m wide, fire 60
// min from below. Loads per m²: build-up with the CLT's weight g = 1.5 + 0.2
// × 4.2 kN/m², imposed load q = 1.5 kN/m² (category A, psi2 = 0.3).
//  - Stiffness: only the layers along the span carry bending (E0,mean 11000
//    N/mm²); the shear stiffness is κ Σ G_i A_i with G = 690 N/mm² along the
//    span and the rolling-shear modulus 50 N/mm² of the maker's rule across,
//    κ = (EI)² / (Σ G_i A_i ∫ S(z)² / (G(z) b) dz) of the layered section.
//  - Load-bearing: 1.35 G + 1.5 Q, kmod 0.8, gamma_M 1.3; bending on the
//    layers along the span, rolling shear in the first cross layer
//    (f_vR,k = 1.3 N/mm²), bearing on 120 mm walls with l_ef = a + 30 mm and
//    kc90 = 1.0 (DIN EN 1995-1-1, 6.1.5, no increase for CLT).
//  - Deflections: 5 q L^4 / 384 EI + q L² / 8 GA, w_fin with kdef 0.6 as the
//    annex table of the report prints it, limits l/300, l/200, l/300.
//  - Vibration: f1 = pi / (2 L²) sqrt(EI / m) (DIN EN 1995-1-1, (7.5)) on
//    the mass of the permanent load, without shear deformation as the report
//    states.
//  - Fire: the first layer chars through at 40 / 0.7 min and falls off, the
//    next at twice the rate; d_ef = d_char + k0 d0 with k0 = 1, d0 = 7 mm
//    (DIN EN 1995-1-2, 4.2.2); G + psi2 Q on the residual section against
//    kfi fm,k with kfi = 1.15, gamma_M,fi = 1.0.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "example_report_rows.h"

namespace example_clt_floor_report_tests {
namespace {

using namespace example_report;

// A CLT section of a strip 1000 mm wide, layers top down with their
// direction (true: along the span).
struct Clt {
    std::vector<std::pair<double, bool>> layers;
    double E = 11000, G = 690, G_R = 50;

    double height() const {
        double h = 0;
        for (const auto& l : layers) h += l.first;
        return h;
    }
    double E_at(std::size_t i) const { return layers[i].second ? E : 0.0; }
    double G_at(std::size_t i) const { return layers[i].second ? G : G_R; }
    // Centroid of the layers along the span, from the top (mm).
    double centroid() const {
        double z = 0, S = 0, A = 0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const double t = layers[i].first;
            S += E_at(i) * t * (z + t / 2);
            A += E_at(i) * t;
            z += t;
        }
        return S / A;
    }
    double I() const {  // mm4 of the layers along the span
        const double zc = centroid();
        double z = 0, I = 0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const double t = layers[i].first;
            if (layers[i].second) I += 1000 * (t * t * t / 12 + t * (z + t / 2 - zc) * (z + t / 2 - zc));
            z += t;
        }
        return I;
    }
    // First moment (mm³) of the layers along the span above depth `depth`
    // about the centroid.
    double S(double depth) const {
        const double zc = centroid();
        double z = 0, S = 0;
        for (std::size_t i = 0; i < layers.size() && z < depth; ++i) {
            const double t = std::min(layers[i].first, depth - z);
            if (layers[i].second) S += 1000 * t * (zc - (z + t / 2));
            z += layers[i].first;
        }
        return S;
    }
    double sum_GA() const {  // N
        double s = 0;
        for (std::size_t i = 0; i < layers.size(); ++i) s += G_at(i) * layers[i].first * 1000;
        return s;
    }
    // Shear correction factor by numerical integration over the depth.
    double kappa() const {
        const double EI = E * I() / 1000, zc = centroid(), h = height();
        const int n = 200000;
        const double dz = h / n;
        double S = 0, integral = 0, z0 = 0;
        std::size_t i = 0;
        for (int k = 0; k < n; ++k) {
            const double z = (k + 0.5) * dz;
            while (z > z0 + layers[i].first) z0 += layers[i++].first;
            S += E_at(i) * (z - zc) * dz;
            integral += S * S / G_at(i) * dz;
        }
        return EI * EI / (sum_GA() / 1000 * integral);
    }
};

TEST(ExampleCltFloorReport, PrintsTheHandValuesOfEveryCheck) {
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Example("clt-floor", 173, r));
    const double L = 5.5, g = 1.5 + 0.2 * 4.2, q = 1.5, kmod = 0.8, gamma_M = 1.3;
    const Clt clt{{{40, true}, {40, false}, {40, true}, {40, false}, {40, true}}};
    const double EI = clt.E * clt.I() * 1e-9;      // kNm² per m
    const double kappa = clt.kappa();
    const double GA = kappa * clt.sum_GA() / 1e3;  // kN per m

    // The section as the report states it: κ, EI_eff and GA_eff cold and in
    // fire (d_ef = 51 mm from below leaves 40/40/40/29 mm).
    EXPECT_NEAR(Numbers(r.print.substr(r.print.find("Schubkorrekturfaktor"), 60)).back(), kappa, 1e-5);
    const Clt fire{{{40, true}, {40, false}, {40, true}, {29, false}}};
    // x_A, x_E, l, l_v, ("-"), EI, GA, EA cold and in fire, z_s,fire.
    const auto section = Row_After(r.print, "Tr\x84gerabschnitte", "   1 ");
    ASSERT_EQ(section.size(), 11u);
    EXPECT_NEAR(section[4], EI, 5e-3);
    EXPECT_NEAR(section[5], GA * 1e3, 1e-4 * GA * 1e3);
    EXPECT_NEAR(section[7], fire.E * fire.I() * 1e-9, 5e-3);
    EXPECT_NEAR(section[8], fire.kappa() * fire.sum_GA(), 1e-4 * fire.sum_GA());
    EXPECT_NEAR(section[10], fire.height() - fire.centroid(), 0.05);

    // Load-bearing: M_d = q_d L² / 8 on W = I / z of the layers along the
    // span; the support's shear as rolling shear in the first cross layer.
    const double qd = 1.35 * g + 1.5 * q, Md = qd * L * L / 8, Vd = qd * L / 2;
    const double sigma = Md * 1e6 * clt.centroid() / clt.I();
    const double tau_0 = Vd * 1e3 * clt.S(clt.centroid()) / (clt.I() * 1000);   // at the centroid
    const double tau_R = Vd * 1e3 * clt.S(40) / (clt.I() * 1000);               // at the first glue line
    const double fm_d = kmod * 24 / gamma_M, fvR_d = kmod * 1.3 / gamma_M;
    const auto uls = Row_After(r.results, "Tragf\x84higkeit Haupttr\x84ger", " max");
    ASSERT_EQ(uls.size(), 5u);
    EXPECT_NEAR(uls[1], kmod, 1e-9);
    EXPECT_NEAR(uls[2], sigma, 0.006);
    EXPECT_NEAR(uls[3], tau_0, 0.006);
    EXPECT_NEAR(uls[4], sigma / fm_d, 0.006);
    const auto at_support = Row_After(r.results, "Tragf\x84higkeit Haupttr\x84ger", "  A ");
    ASSERT_EQ(at_support.size(), 5u);
    EXPECT_NEAR(at_support[4], tau_R / fvR_d, 0.006);

    // Bearing on 120 mm walls: l_ef = 150 mm, the strip's reaction.
    const double A_ef = 1000 * 150.0, fc90_d = kmod * 2.5 / gamma_M, u_bearing = Vd * 1e3 / A_ef / fc90_d;
    for (const char* support : {"  A ", "  B "}) {
        const auto row = Row_After(r.print, "Nachweis der Lagerpressung\n", support);
        ASSERT_EQ(row.size(), 7u) << support;   // l_ef, A_ef, F, (kc90 "1.00*"), kmod, fc90,d, sigma, u
        EXPECT_NEAR(row[0], 150, 0.5);
        EXPECT_NEAR(row[1], A_ef, 0.5);
        EXPECT_NEAR(row[2], Vd * 1e3, 1.0);
        EXPECT_NEAR(row[3], kmod, 1e-9);
        EXPECT_NEAR(row[4], fc90_d, 0.006);
        EXPECT_NEAR(row[5], Vd * 1e3 / A_ef, 0.006);
        EXPECT_NEAR(row[6], u_bearing, 0.006);
    }
    EXPECT_NE(r.print.find("  1.00*  "), std::string::npos);
    EXPECT_NE(r.print.find("(u = " + Fixed(u_bearing, 3) + ") erf\x81llt"), std::string::npos);

    // Deflections with the CLT's shear deformation.
    auto w_mid = [&](double load) { return 1e3 * (5 * load * std::pow(L, 4) / (384 * EI) + load * L * L / (8 * GA)); };
    const double wG = w_mid(g), wQ = w_mid(q), kdef = 0.6, psi2 = 0.3;
    EXPECT_NEAR(Row_After(r.results, "Lastfall 1: g", " max").back(), wG, 0.006);
    const auto deflection = Row_After(r.results, "winst,z    wfin-", "       2.750");
    ASSERT_EQ(deflection.size(), 10u);
    const double w_fin = wG * (1 + kdef) + wQ * (1 + psi2 * kdef);
    EXPECT_NEAR(deflection[1], wG + wQ, 0.01);
    EXPECT_NEAR(deflection[2], L * 1e3 / 300, 0.006);
    EXPECT_NEAR(deflection[4], w_fin, 0.01);
    EXPECT_NEAR(deflection[5], L * 1e3 / 200, 0.006);
    EXPECT_NEAR(deflection[7], w_fin, 0.01);   // no precamber: w_net,fin = w_fin
    EXPECT_NEAR(deflection[9], std::max({(wG + wQ) / (L * 1e3 / 300), w_fin / (L * 1e3 / 200), w_fin / (L * 1e3 / 300)}),
                0.006);

    // Vibration: f1 on the mass of the permanent load; the frequency
    // criterion 8 Hz / f1 is the governing utilisation of the floor.
    const double m = g * 1e3 / 9.81, f1 = M_PI / (2 * L * L) * std::sqrt(EI * 1e3 / m);
    EXPECT_NEAR(Value_After(r.results, ", m = "), m, 0.05);
    EXPECT_NEAR(Value_After(r.results, "f\xce\\e\xcer = "), f1, 5e-4);
    EXPECT_NEAR(Value_After(r.results, "EI\xce\\l\x84ngs\xcer = "), EI / 1e3, 5e-6);
    const auto summary = Row_After(r.results, "Ausnutzung aller Nachweise", " max   5.500");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NEAR(summary[0], 8 / f1, 0.006);
    EXPECT_GT(8 / f1, std::max({sigma / fm_d, w_fin / (L * 1e3 / 300), u_bearing}));

    // Fire: charring depth, d_ef and the residual section's bending.
    const double beta = 0.7, t = 60, layer = 40;
    const double d_char = layer + 2 * beta * (t - layer / beta), d_ef = d_char + 1.0 * 7;
    EXPECT_NEAR(d_char, 44.0, 1e-9);
    const std::string fire_line = From(r.print, "unten: Abbrandtiefe");
    EXPECT_NE(fire_line.find("= " + Fixed(d_char, 2) + " mm, d"), std::string::npos);
    EXPECT_NE(fire_line.find("= " + Fixed(d_ef, 2) + " mm"), std::string::npos);
    const double M_fi = (g + psi2 * q) * L * L / 8;
    const double sigma_fi = M_fi * 1e6 * fire.centroid() / fire.I();
    const auto cold_end = r.results.find("Brandschutznachweisergebnisse");
    ASSERT_NE(cold_end, std::string::npos);
    const auto fire_uls = Row_After(r.results.substr(cold_end), "Tragf\x84higkeit Haupttr\x84ger", " max");
    ASSERT_EQ(fire_uls.size(), 5u);
    EXPECT_NEAR(fire_uls[1], 1.0, 1e-9);
    EXPECT_NEAR(fire_uls[2], sigma_fi, 0.006);
    EXPECT_NEAR(fire_uls[4], sigma_fi / (1.15 * 24 / 1.0), 0.006);
    // The fire chapter prints the residual section sigma_m,fi comes from: a
    // strip of 1 m, 200 - d_ef = 149 mm thick, and d_ef with its parts.
    const std::string chapter = r.results.substr(cold_end);
    EXPECT_NEAR(Value_After(chapter, "h\xce\\r\xcer = 1000.0 \x9e "), 200 - d_ef, 0.05);
    EXPECT_NE(chapter.find(" unten: d\xce\\ef\xcer = d\xce\\char,n\xcer + k\xce\\0\xcer d\xce\\0\xcer = " +
                           Fixed(d_char, 2) + " + 1.00 \x9e 7.00 = " + Fixed(d_ef, 2) + " mm"),
              std::string::npos);

    Expect_No_Verdict_On_Zero(r.print);
    Expect_No_Verdict_On_Zero(r.results);
}

// The example run on a copy of its input in which `from` (one whole line)
// is replaced by `to`.
void Run_Edited_Example(const std::string& from, const std::string& to, Printed& out) {
    TestFolder work;
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/clt-floor/beam-.INP");
    const auto at = input.find("\n" + from + "\n");
    ASSERT_NE(at, std::string::npos) << from;
    input.replace(at + 1, from.size(), to);
    Write_All(work / "beam-.INP", input);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
    o.application = 173;
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    out.print = Read_All(work / "beam_VUR.KAV");
    out.results = Read_All(work / "beam_ERG.KAV");
    ASSERT_FALSE(out.results.empty());
}

// The floor's permanent load given as a weight density over the CLT's
// thickness: gamma = 11.7 kN/m³ over d = 200 mm of CLT 200/5s is the same
// g = 2.34 kN/m² as the example's area load. The input still stores the
// default section height of 30 cm, which is not the product's: the solver's
// load (gamma A) and the vibration mass (gamma d / g) must both take the
// 200 mm of the product, so bending and f1 are the hand values of the
// example; with 300 mm the mass would be 357.8 kg/m² and f1 6.6 Hz.
TEST(ExampleCltFloorReport, WeightDensityActsOverTheProductsThickness) {
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Edited_Example(
        "1280 0 1 0.000000 0.000000 2.340000 2.340000 0.000000 5.500000 1",
        "256 0 1 0.000000 0.000000 11.700000 11.700000 0.000000 5.500000 1", r));
    const double L = 5.5, gamma = 11.7, d = 0.200, q = 1.5;
    const double g = gamma * d;  // kN/m²
    const Clt clt{{{40, true}, {40, false}, {40, true}, {40, false}, {40, true}}};
    ASSERT_NEAR(clt.height(), d * 1e3, 1e-9);
    const double EI = clt.E * clt.I() * 1e-9;  // kNm² per m

    // Load-bearing: M_d = (1.35 g + 1.5 q) L² / 8 on the layers along the span.
    const double Md = (1.35 * g + 1.5 * q) * L * L / 8;
    const auto uls = Row_After(r.results, "Tragf\x84higkeit Haupttr\x84ger", " max");
    ASSERT_EQ(uls.size(), 5u);
    EXPECT_NEAR(uls[2], Md * 1e6 * clt.centroid() / clt.I(), 0.006);

    // Vibration: m = gamma d / g_n and f1 = pi / (2 L²) sqrt(EI / m).
    const double m = g * 1e3 / 9.81, f1 = M_PI / (2 * L * L) * std::sqrt(EI * 1e3 / m);
    EXPECT_NEAR(Value_After(r.results, ", m = "), m, 0.05);
    EXPECT_NEAR(Value_After(r.results, "f\xce\\e\xcer = "), f1, 5e-4);
}

// The imposed load on the top face: within the support zone, half the wall
// (120 / 2 mm) plus half the floor's depth (200 / 2 mm of the product, not
// the stored 30 cm), it goes straight into the wall, so the shear force of
// its load case at A is q (L / 2 - a) with a = 0.16 m (3.885 kN; 3.81 kN
// with a = 0.21 m), while the reaction stays q L / 2.
TEST(ExampleCltFloorReport, SupportZoneOfATopFaceLoadSpansHalfTheProductsThickness) {
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Edited_Example(
        "1280 0 1 0.000000 0.000000 1.500000 1.500000 0.000000 5.500000 1",
        "1280 0 1 0.000000 0.000000 1.500000 1.500000 0.000000 5.500000 3", r));
    const double L = 5.5, q = 1.5, a = 0.120 / 2 + 0.200 / 2;
    const std::string load_case = From(r.results, "Lastfall 1: q");
    const auto forces = Row_After(load_case, "Pkt       x         M         V", "  A ");
    ASSERT_EQ(forces.size(), 3u);
    EXPECT_NEAR(forces[2], q * (L / 2 - a), 0.006);
    EXPECT_NEAR(Row_After(load_case, "Lagerkr\x84" "fte", "  A ").back(), -q * L / 2, 0.006);
}

// A slab 1 m wide and 200 mm deep does not tip (k_crit = 1, DIN EN 1995-1-1,
// 6.3.3): the check list does not claim a lateral-torsional buckling check,
// cold or in fire, and the section table has no l_ef and k_m columns that
// would stand there with zeros.
TEST(ExampleCltFloorReport, ClaimsNoLateralTorsionalBucklingOfTheSlab) {
    Printed r;
    ASSERT_NO_FATAL_FAILURE(Run_Example("clt-floor", 173, r));
    EXPECT_EQ(r.print.find("Kippsicherheit"), std::string::npos);
    const std::string table = From(r.print, "Tr\x84gerabschnitte");
    const std::string head = table.substr(0, table.find("#END_OF_TEXT"));
    EXPECT_EQ(head.find("l\xCE\\ef\xCEr"), std::string::npos) << head;
    EXPECT_EQ(head.find("k\xCE\\m\xCEr"), std::string::npos) << head;
    // The columns still there: x_A, x_E, l, l_v of the span and the CLT's
    // stiffnesses, nothing printed as 0.
    const auto row = Row_After(r.print, "Tr\x84gerabschnitte", "   1 ");
    ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(row[0], 0.0);  // x_A
    for (std::size_t i = 1; i < row.size(); ++i) EXPECT_GT(row[i], 0.0) << i;
    EXPECT_NEAR(row[3], 5.5, 1e-9);  // l_v: the span
}

}  // namespace
}  // namespace example_clt_floor_report_tests
