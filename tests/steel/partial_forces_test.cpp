// Partial internal forces of plate models against the plastic interaction
// of three plates, the round bar and the flat bar formed here; the plate
// models of rolled profiles and shape codes.
#include "steel/partial_forces.h"

#include "sections/profile_table.h"
#include "steel/plate_models.h"
#include "steel/steel_section_values.h"
#include "steel_data_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace {

constexpr double fy = 23.5;
const TsvLimits kLimits{fy, fy};

// doubly symmetric three-plate I: flanges b x t at +-a, web hs x ts
TsvSection Three_Plates(double b, double t, double a, double hs, double ts) {
    TsvSection s;
    s.kind = TSV_TWO_FLANGES;
    // y0, z0, yo, zo, bo, to, yu, zu, bu, tu, ys, zs, hs, ts
    s.model = {0, 0, 0, -a, b, t, 0, a, b, t, 0, 0, hs, ts};
    return s;
}

TsvForces Forces(double N, double Vy, double Vz, double Mxp, double My, double Mz) {
    return TsvForces{N, Vy, Vz, Mxp, My, Mz, 0, 0};
}

// IPE 300 as three plates: flange centres 28.93 apart, web h - t
constexpr double b = 15, t = 1.07, hs = 28.93, ts = 0.71, a = hs / 2;

TEST(PartialForces, PureBendingGivesTheShapeFactor) {
    const TsvSection s = Three_Plates(b, t, a, hs, ts);
    const double Wpl = b * t * hs + ts * hs * hs / 4;
    const double I = 2 * b * t * a * a + 2 * b * t * t * t / 12 + ts * hs * hs * hs / 12;
    const double Wel = I / (a + t / 2);
    const TsvForces F = Forces(0, 0, 0, 0, fy * Wel, 0);
    TsvResult r;
    int search = -1;
    ASSERT_EQ(Calc_Tsv_Utilisation(&F, &kLimits, &s, &r, &search), 1);
    EXPECT_EQ(search, 1);
    EXPECT_EQ(r.flags, 0x100001F | TSV_RF_TOP | TSV_RF_BOTTOM | TSV_RF_WEB);
    EXPECT_NEAR(r.U, Wel / Wpl, 1e-12);
    EXPECT_NEAR(r.M_max_S, fy * Wpl, 1e-9);
    // the search scales up to the band and keeps the direct value
    ASSERT_EQ(Calc_Tsv_Load_Increase(&F, &kLimits, &s, &r), 1);
    EXPECT_TRUE(Tsv_Search_Stats.band_reached);
    EXPECT_NEAR(r.U, Wel / Wpl, 0.005 * Wel / Wpl);
}

TEST(PartialForces, NormalForceAndMomentAgainstTheExactInteraction) {
    const TsvSection s = Three_Plates(b, t, a, hs, ts);
    const double Nf = b * t * fy, Ns = hs * ts * fy, Npl = 2 * Nf + Ns;
    // exact limit moment of the three plates with the neutral axis in the web
    auto M_limit = [&](double N) { return 2 * a * Nf + hs / 4 * (Ns * Ns - N * N) / Ns; };
    const double N = 0.25 * Ns, M = 0.6 * M_limit(N);
    const TsvForces F = Forces(N, 0, 0, 0, M, 0);
    TsvResult r;
    Calc_Tsv_Utilisation(&F, &kLimits, &s, &r, nullptr);
    EXPECT_NEAR(r.U_N, N / Npl, 1e-12);
    EXPECT_NEAR(r.U_My, 0.6, 1e-12);
    EXPECT_NEAR(r.M_max_O, M_limit(N), 1e-9);
    // load factor lambda on the interaction: lambda M = M_limit(lambda N)
    const double A = hs / 4 * N * N / Ns, B = M, C = -(2 * a * Nf + hs / 4 * Ns);
    const double lambda = (-B + std::sqrt(B * B - 4 * A * C)) / (2 * A);
    ASSERT_LT(lambda * N, Ns);
    Calc_Tsv_Load_Increase(&F, &kLimits, &s, &r);
    EXPECT_TRUE(Tsv_Search_Stats.band_reached);
    EXPECT_NEAR(r.U, 1 / lambda, 0.006 / lambda);
    EXPECT_GT(r.U, 0.6);
    // the search ended inside the band
    const TsvForces G = Forces(N * Tsv_Search_Stats.lambda, 0, 0, 0, M * Tsv_Search_Stats.lambda, 0);
    TsvResult g;
    Calc_Tsv_Utilisation(&G, &kLimits, &s, &g, nullptr);
    EXPECT_GE(g.U, 0.995);
    EXPECT_LE(g.U, 1.0);
    // from above: twice the forces come back into the band as well
    const TsvForces H = Forces(2.2 * N, 0, 0, 0, 2.2 * M, 0);
    Calc_Tsv_Load_Increase(&H, &kLimits, &s, &r);
    EXPECT_TRUE(Tsv_Search_Stats.band_reached);
    EXPECT_NEAR(Tsv_Search_Stats.lambda * 2.2, lambda, 0.006 * lambda);
}

TEST(PartialForces, TorsionSharedByStiffnessAndShearReducesThePlates) {
    const TsvSection s = Three_Plates(b, t, a, hs, ts);
    const TsvForces F = Forces(0, 0, 0, 10, 0, 0);
    TsvResult r;
    Calc_Tsv_Utilisation(&F, &kLimits, &s, &r, nullptr);
    const double It_f = b * t * t * t, It_w = hs * ts * ts * ts, sum = 2 * It_f + It_w;
    EXPECT_NEAR(r.Mxp_o, 10 * It_f / sum, 1e-12);
    EXPECT_NEAR(r.Mxp_u, 10 * It_f / sum, 1e-12);
    EXPECT_NEAR(r.Mxp_s, 10 * It_w / sum, 1e-12);
    // web shear: tau = V/A_s, rho = sqrt(1 - U^2)
    const double V = 60;
    const TsvForces G = Forces(0, 0, V, 0, 0, 0);
    Calc_Tsv_Utilisation(&G, &kLimits, &s, &r, nullptr);
    const double U = V / (hs * ts) * std::sqrt(3.0) / fy;
    EXPECT_NEAR(r.U_tau_s, U, 1e-12);
    EXPECT_NEAR(r.rho_s, std::sqrt(1 - U * U), 1e-12);
    EXPECT_NEAR(r.Ns_max, hs * ts * fy * std::sqrt(1 - U * U), 1e-9);
}

TEST(PartialForces, OneFlangeTakesTheMinorAxisForces) {
    TsvSection s;
    s.kind = TSV_ONE_FLANGE;
    s.model = {0, 0, 0, -5, 10, 1, 0, 0, 0, 0, 0, 0, 10, 0.6};
    const TsvForces F = Forces(0, 3, 0, 0, 0, 40);
    TsvResult r;
    Calc_Tsv_Utilisation(&F, &kLimits, &s, &r, nullptr);
    EXPECT_EQ(r.V_o, 3);
    EXPECT_EQ(r.V_u, 0);
    // M_z* = M_z - y_c N with N = 0
    EXPECT_EQ(r.MSa_o, 40);
    EXPECT_TRUE(r.flags & TSV_RF_TOP);
    EXPECT_FALSE(r.flags & TSV_RF_BOTTOM);
    // no flange at all: the template
    s.model[4] = 0;
    Calc_Tsv_Utilisation(&F, &kLimits, &s, &r, nullptr);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.U, 0);
    EXPECT_EQ(r.U_tau, -1);
}

TEST(PartialForces, RoundBarAndFlatBar) {
    TsvSection s;
    s.kind = TSV_ROUND;
    const double D = 4;
    s.model[12] = D;
    s.model[13] = D / 2;
    const double Npl = std::numbers::pi * fy * D * D / 4, Mpl = fy * D * D * D / 6;
    for (double n : {0.0, 0.3, 0.7}) {
        SCOPED_TRACE(n);
        const TsvForces F = Forces(n * Npl, 0, 0, 0, std::cos(std::numbers::pi * n / 2) * Mpl, 0);
        TsvResult r;
        Calc_Tsv_Utilisation(&F, &kLimits, &s, &r, nullptr);
        EXPECT_NEAR(r.U, 1.0, 1e-9);
        EXPECT_EQ(r.flags, 0x1C0001F);
        // with the search the plastic utilisation stays within the band
        Calc_Tsv_Load_Increase(&F, &kLimits, &s, &r);
        EXPECT_NEAR(r.U, 1.0, 0.006);
    }
    // flat bar 10 x 2 with My and Mz: nested utilisations, no search
    TsvSection f;
    f.kind = TSV_RECTANGLE;
    f.model[12] = 10;
    f.model[13] = 2;
    const TsvForces F = Forces(50, 0, 0, 0, 300, 20);
    TsvResult r;
    int search = -1;
    Calc_Tsv_Utilisation(&F, &kLimits, &f, &r, &search);
    EXPECT_EQ(search, 0);
    const double N = fy * 20, n = 50 / N, ma = 2 * 300 / (10 * N), mb = 2 * 20 / (2 * N);
    const double U1 = std::sqrt(n * n + ma * ma) + ma, U2 = std::sqrt(U1 * U1 + mb * mb) + mb;
    EXPECT_NEAR(r.U, U2, 1e-12);
    EXPECT_NEAR(r.U_My, U1, 1e-12);
    EXPECT_EQ(r.flags, 0x148001F);
}

class PlateModels : public SteelDataTest {};

TEST_F(PlateModels, ModelKindsOfProfilesAndShapeCodes) {
    struct Row {
        const char* name;
        int kind;      // TSV model kind, 0 = not applicable
        bool top, bottom;
    };
    const Row rows[] = {{"IPE300", 3, true, true}, {"T50X50X6", 2, true, false}, {"L100X10", 2, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProfileValues P{};
        SteelSectionDescription d;
        d.kind = SECTION_KIND_PROFILE;
        d.grade = 5;
        d.profile_number = Profil_Lookup(row.name, &P, nullptr);
        ASSERT_GT(d.profile_number, 0);
        SteelSectionRequest q;
        const SteelSectionName name = std::string("    ") + row.name;
        ASSERT_EQ(Prepare_Tsv_Plate_Model(1, &d, &q, &name), 3);
        EXPECT_EQ(q.shape_word, 16 + row.kind + TSV_SHAPE_MODEL_FILLED);
        EXPECT_EQ(q.extension[TSV_BO] > 0, row.top);
        EXPECT_EQ(q.extension[TSV_BU] > 0, row.bottom);
        EXPECT_EQ(q.extension[TSV_Y0], q.extension[TSV_YS]);
        if (row.kind == 3) {
            EXPECT_FLOAT_EQ(q.extension[TSV_HS], P[PV_H] - P[PV_T]);
            // alpha_pl,y = Wpl / W of the three plates under the section's elastic
            // modulus, as far as the search's band 0.995 ... 1 resolves it
            const double h = P[PV_H] - P[PV_T];
            const double Wpl = P[PV_B] * P[PV_T] * h + P[PV_S] * h * h / 4;
            const double W = std::min(std::fabs(Dwqb_Section_Values.W1_top), std::fabs(Dwqb_Section_Values.W1_bottom));
            EXPECT_NEAR(q.extension[TSV_ALPHA_PL_Y], Wpl / W, 0.005 * Wpl / W);
            EXPECT_GT(q.extension[TSV_ALPHA_PL_Z], 1.0f);
        }
    }
    // shape code 1: web depth h - 2t
    SteelSectionDescription d;
    d.kind = 1;
    d.grade = 5;
    SteelSectionRequest q;
    const float dims[4] = {30, 15, 0.71f, 1.07f};
    std::copy(dims, dims + 4, q.values.begin() + kRequestDimsField);
    const SteelSectionName name = "    ";
    ASSERT_EQ(Prepare_Tsv_Plate_Model(1, &d, &q, &name), 3);
    EXPECT_FLOAT_EQ(q.extension[TSV_HS], 30 - 2 * 1.07f);
    // not applicable: imported sections, the box shape without the option bit
    for (int kind : {SECTION_KIND_IMPORTED, 8, 0}) {
        d.kind = kind;
        EXPECT_EQ(Prepare_Tsv_Plate_Model(1, &d, &q, &name), 2) << kind;
        EXPECT_EQ(q.shape_word, 0);
    }
}

}  // namespace

namespace {

TEST(PartialForces, ReportOfAPlateModel) {
    const TsvSection s = Three_Plates(b, t, a, hs, ts);
    const TsvForces F = Forces(100, 0, 50, 0, 5000, 0);
    TsvResult r;
    Calc_Tsv_Load_Increase(&F, &kLimits, &s, &r);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Write_Tsv_Report(f, 0, "  ", &r), 1);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    EXPECT_NE(text.find("  Teilschnittgr\x94\xE1" "en Hauptbiegung (Schwerpunkt):  N = 100.00 kN,  M\xCE\\y,s\xCEr = 50.00 kNm\n"),
              std::string::npos);
    EXPECT_NE(text.find("  Ausnutzung aus Schub:  U\xCE\\\xD6,o\xCEr = 0.000,  U\xCE\\\xD6,u\xCEr = 0.000,  U\xCE\\\xD6,s\xCEr = "),
              std::string::npos);
    EXPECT_NE(text.find("  Ausnutzung aus Laststeigerung der Teilschnittgr\x94\xE1" "en:  U\xCE\\\xCC,pl\xCEr = "), std::string::npos);
    EXPECT_EQ(Write_Tsv_Report(nullptr, 0, "", &r), 0);
}

}  // namespace

namespace {

// The plates of an angle L 100 x 10 in the principal axes of its section
// values: the two plates 100 x 10 and 90 x 10 mm without fillets have, from
// their geometry, the plastic moduli W_pl,v = 32.2 cm3 about the weak axis
// (I = 73 cm4) and W_pl,u = 63.9 cm3 about the strong one (I = 280 cm4).
// The shape factors of the plate model times the section's elastic moduli
// lie between those moduli and these; an exchange of the axes gave the weak
// axis the strong one's 63.
TEST_F(PlateModels, AngleShapeFactorsAboutItsPrincipalAxes) {
    ProfileValues P{};
    SteelSectionDescription d;
    d.kind = SECTION_KIND_PROFILE;
    d.grade = 5;
    d.profile_number = Profil_Lookup("L100X10", &P, nullptr);
    ASSERT_GT(d.profile_number, 0);
    SteelSectionRequest q;
    const SteelSectionName name = "    L100X10";
    ASSERT_EQ(Prepare_Tsv_Plate_Model(1, &d, &q, &name), 3);
    const DwqbSectionValuesRecord& D = Dwqb_Section_Values;
    EXPECT_NEAR(D.I1, 73.0, 0.5);
    EXPECT_NEAR(D.I2, 280.0, 1.0);
    const double W1 = std::min(std::fabs(D.W1_top), std::fabs(D.W1_bottom));
    const double W2 = std::min(std::fabs(D.W2_pos), std::fabs(D.W2_neg));
    const double Wpl_weak = q.extension[TSV_ALPHA_PL_Y] * W1, Wpl_strong = q.extension[TSV_ALPHA_PL_Z] * W2;
    EXPECT_GT(Wpl_weak, W1);
    EXPECT_LE(Wpl_weak, 32.2);
    EXPECT_GT(Wpl_strong, W2);
    EXPECT_LE(Wpl_strong, 63.9);
}

}  // namespace
