// The plastic services on sections analysed in outline mode: the
// triangulation with the analysis' own point factors, the line-record table
// whose unit shear flows resolve to the unit forces, and the plastic limit
// state of a flat bar and an I against f_y Wpl.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_triangulated.h"
#include "sections/thinwall_unit_flows.h"
#include "steel/massive_numerics.h"
#include "steel/thinwall_plastic_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace outline_analysed_section_tests {

constexpr double kFd = 23.5, kE = 21000.0;

DwqbLineInput Wall(double t) {
    DwqbLineInput in;
    in.t1 = in.t2 = t;
    return in;
}

struct Line {
    int a, b;
    double t;
};

class AnalysedSection : public ::testing::Test {
protected:
    void SetUp() override {
        Install_Dwqb_Massive_Hooks();
        Reset_Massive_Section_State();
        Dwqb_Force_Triangulation = 1;
    }
    void TearDown() override {
        Dwqb_Force_Triangulation = 0;
        Dwqb_Init_Definition();
        Reset_Section_Outline();
        Reset_Massive_Section_State();
    }
    // Defines and analyses the section; the outline's wall list as the steel
    // section computation writes it.
    static int Analyse(const std::vector<std::pair<double, double>>& nodes, const std::vector<Line>& lines) {
        Dwqb_Init_Definition();
        Reset_Section_Outline();
        int k = 1;
        for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const DwqbLineInput in = Wall(lines[i].t);
            Dwqb_Add_Line(static_cast<int>(i) + 1, 0, lines[i].a, lines[i].b, &in);
            Section_Outline.wall_number[i] = static_cast<int>(i) + 1;
        }
        Section_Outline.n_walls = static_cast<int>(lines.size());
        return Dwqb_Calc_Section();
    }
    // An I without fillets, z downwards from the top flange's centre line
    // at -(h - tf)/2; flanges split at the web.
    static int Analyse_I(double h, double b, double tf, double tw) {
        const double zt = -(h - tf) / 2, zb = (h - tf) / 2;
        return Analyse({{-b / 2, zt}, {b / 2, zt}, {0, zt}, {0, zb}, {-b / 2, zb}, {b / 2, zb}},
                       {{1, 3, tf}, {2, 3, tf}, {3, 4, tw}, {5, 4, tf}, {6, 4, tf}});
    }
    static PloLimits Limits() { return {0, kFd, kE, 150, 0.001, 0, 0}; }
};

constexpr double kH = 30, kB = 15, kTf = 1.07, kTw = 0.71;

TEST_F(AnalysedSection, TriangulationCarriesTheAnalysisFactors) {
    ASSERT_EQ(Analyse_I(kH, kB, kTf, kTw), 0);
    auto t = Build_Outline_Triangulation(nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    const double A = 2 * kB * kTf + (kH - 2 * kTf) * kTw;
    double area = 0;
    for (const OutlineTriangle& tr : t->triangles) {
        const auto& P = t->nodes[static_cast<std::size_t>(tr.nodes[0])];
        const auto& Q = t->nodes[static_cast<std::size_t>(tr.nodes[1])];
        const auto& R = t->nodes[static_cast<std::size_t>(tr.nodes[2])];
        area += std::fabs((Q.y - P.y) * (R.z - P.z) - (Q.z - P.z) * (R.y - P.y)) / 2;
    }
    EXPECT_NEAR(area, A, 1e-9 * A);
    // pure N: N / A at every node, no shear
    const NodeStressForces N{-100, 0, 0, 0, 0, 0, 0, 0};
    std::array<double, 3> lo{}, hi{};
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(t.get(), &N, &lo, &hi), 1);
    EXPECT_NEAR(lo[0], -100 / A, 1e-9);
    EXPECT_NEAR(hi[0], -100 / A, 1e-9);
    EXPECT_EQ(lo[1], 0);
    EXPECT_EQ(hi[1], 0);
    EXPECT_NEAR(hi[2], 100 / A, 1e-9);
    // My: the outer fibres at h/2 carry My / (Iy / (h / 2))
    const double Iy = kB * kH * kH * kH / 12 - (kB - kTw) * std::pow(kH - 2 * kTf, 3) / 12;
    const NodeStressForces My{0, 1000, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(t.get(), &My, &lo, &hi), 1);
    EXPECT_NEAR(hi[0], 1000 / (Iy / (kH / 2)), 1e-6);
    EXPECT_NEAR(lo[0], -1000 / (Iy / (kH / 2)), 1e-6);
}

TEST_F(AnalysedSection, LineRecordResultantsAreTheUnitForces) {
    ASSERT_EQ(Analyse_I(kH, kB, kTf, kTw), 0);
    std::unique_ptr<DwqbLineRecordTable> table;
    ASSERT_EQ(Dwqb_Build_Line_Record_Table(table, 0), 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count, 5);
    const auto& S = table->sums;
    EXPECT_NEAR(S[0], 1, 1e-5);   // int q_y dy of unit Vy
    EXPECT_NEAR(S[5], 1, 1e-5);   // int q_z dz of unit Vz
    EXPECT_NEAR(S[1], 0, 1e-5);
    EXPECT_NEAR(S[4], 0, 1e-5);
    // flows that resolve within 1e-5 are kept as the records give them
    for (int i = 0; i < table->count; ++i) {
        DwqbLineRecord own;
        ASSERT_EQ(Dwqb_Make_Line_Record(i, &own), 1);
        const DwqbLineRecord* r = nullptr;
        for (const DwqbLineRecord& x : table->records)
            if (x.number == own.number) r = &x;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->flows, own.flows);
    }
    // a second build with a smaller minimum keeps the block
    const DwqbLineRecord* block = table->records.data();
    ASSERT_EQ(Dwqb_Build_Line_Record_Table(table, 2), 1);
    EXPECT_EQ(table->records.data(), block);
    // sorted by line number
    std::swap(table->records[0], table->records[4]);
    EXPECT_EQ(Dwqb_Sort_Line_Record_Table(table.get()), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table->records[static_cast<std::size_t>(i)].number, i + 1);
    // off outline mode: nothing
    Dwqb_Force_Triangulation = 0;
    EXPECT_EQ(Dwqb_Build_Line_Record_Table(table, 0), 0);
}

// Flat bar b x h and the I: the limit state of the analysed section against
// f_d Wpl, under My and under N + My.
TEST_F(AnalysedSection, PlasticLimitAgainstClosedForms) {
    constexpr double kMesh = 3e-3;
    {
        const double b = 1, h = 20;
        ASSERT_EQ(Analyse({{0, -h / 2}, {0, h / 2}}, {{1, 2, b}}), 0);
        const double Mpl = kFd * b * h * h / 4, Npl = kFd * b * h;
        const PloLimits L = Limits();
        for (const double N : {0.0, 120.0}) {
            SCOPED_TRACE(N);
            const double M = 1000;
            const TsvForces F{N, 0, 0, 0, M, 0, 0, 0};
            PloResult r;
            ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
            // M / Mpl = 1 - (N / Npl)^2 along the load path
            const double a = Mpl * N * N / (Npl * Npl);
            const double lambda = a == 0 ? Mpl / M : (-M + std::sqrt(M * M + 4 * a * Mpl)) / (2 * a);
            EXPECT_NEAR(r.f_sigma, lambda, kMesh * lambda);
            EXPECT_TRUE(r.flags & PLO_NO_SHEAR);
        }
    }
    {
        ASSERT_EQ(Analyse_I(kH, kB, kTf, kTw), 0);
        // the flanges overlap the web over tf / 2 at each junction: the web
        // between the flanges' inner faces
        const double Wpl = kB * kTf * (kH - kTf) + kTw * (kH - 2 * kTf) * (kH - 2 * kTf) / 4;
        const double Mpl = kFd * Wpl;
        const PloLimits L = Limits();
        const TsvForces F{0, 0, 0, 0, 5000, 0, 0, 0};
        PloResult r;
        ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
        EXPECT_NEAR(r.f_sigma, Mpl / 5000, kMesh * Mpl / 5000);
        // N + My with the neutral axis in the web
        const double N = 100, M = 5000;
        const TsvForces G{N, 0, 0, 0, M, 0, 0, 0};
        ASSERT_EQ(Calc_Plo_Limit_State(&G, &L, nullptr, &r, nullptr), 1);
        const double a = N * N / (4 * kTw * kFd);
        const double lambda = (-M + std::sqrt(M * M + 4 * a * Mpl)) / (2 * a);
        ASSERT_LT(lambda * N, kFd * kTw * (kH - 2 * kTf));
        EXPECT_NEAR(r.f_sigma, lambda, kMesh * lambda);
    }
}

// A flat bar at 30 degrees to y under a moment about its own strong axis:
// f_d t h2 / 4 whatever the section's principal angle, since the polygonal
// section and the line records are in the section's y/z axes.
TEST_F(AnalysedSection, InclinedFlatBarUnderItsStrongAxisMoment) {
    const double t = 1, h = 20, theta = 30 * std::numbers::pi / 180;
    const double c = std::cos(theta), s = std::sin(theta);
    ASSERT_EQ(Analyse({{0, 0}, {h * c, h * s}}, {{1, 2, t}}), 0);
    ASSERT_GT(std::fabs(Dwqb_Section_Values.alpha), 0.1);
    const double M = 1000, Mpl = kFd * t * h * h / 4;
    // sigma ~ (y c + z s): My = int sigma z ~ s, Mz = -int sigma y ~ -c
    const TsvForces F{0, 0, 0, 0, M * s, -M * c, 0, 0};
    const PloLimits L = Limits();
    PloResult r;
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
    EXPECT_NEAR(r.f_sigma, Mpl / M, 3e-3 * Mpl / M);
    EXPECT_NEAR(r.M_y, M * s * r.f_sigma, 1e-3 * M * r.f_sigma);
    EXPECT_NEAR(r.M_z, -M * c * r.f_sigma, 1e-3 * M * r.f_sigma);
}

// With the analysis' own warping ordinates the flanges of an I get the
// planes of w = -+ y z0 (z0 the flange's centre line, in metres), the web none.
TEST_F(AnalysedSection, FlangesOfAnICarryTheirWarpingPlanes) {
    ASSERT_EQ(Analyse_I(kH, kB, kTf, kTw), 0);
    ASSERT_EQ(Dwqb_Build_Tsg_Section(nullptr), 1);
    const MassiveSection* s = Dwqb_Tsg_Model(0);
    ASSERT_NE(s, nullptr);
    const double z0 = (kH - kTf) / 2 * 0.01;
    for (int line : {1, 2, 4, 5}) {
        SCOPED_TRACE(line);
        const PrestrainPlane& p = Find_Section_Group(s, line)->prestrain;
        EXPECT_EQ(p.flags, PRESTRAIN_ACTIVE);
        EXPECT_NEAR(std::fabs(p.ky), z0, 0.02 * z0);
        EXPECT_NEAR(p.kz, 0, 0.01 * z0);   // the fit runs over the outline, the ordinates over the centre line
    }
    EXPECT_NEAR(Find_Section_Group(s, 1)->prestrain.ky, -Find_Section_Group(s, 4)->prestrain.ky, 1e-9);
    EXPECT_NEAR(Find_Section_Group(s, 3)->prestrain.ky, 0, 1e-9);
}

// An I under a bimoment alone: each flange at its plastic moment about its
// own strong axis, B_pl = f_d tf b2 (h - tf) / 4.
TEST_F(AnalysedSection, BimomentOfAnIWithWarpingEquilibrium) {
    ASSERT_EQ(Analyse_I(kH, kB, kTf, kTw), 0);
    ASSERT_GT(Dwqb_Section_Values.Iw, Dwqb_Section_Values.It * 100 * 100 / 2.4e6);
    const double Bpl = kFd * kTf * kB * kB * (kH - kTf) / 4;
    const TsvForces F{0, 0, 0, 0, 0, 0, 0, 20000};
    const PloLimits L = Limits();
    PloResult r;
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
    EXPECT_FALSE(r.flags & PLO_NO_WARPING);
    EXPECT_NEAR(r.f_sigma, Bpl / 20000, 3e-3 * Bpl / 20000);
    EXPECT_NEAR(r.B_R, 20000 * r.f_sigma, 0.01 * 20000 * r.f_sigma);
}

// Vz and My on the I: the common factor is a fixed point below both the
// shear limit 1/u_tau and the bending factor without shear; the walls are
// listed by line number with their shear utilisation.
TEST_F(AnalysedSection, ShearAndBendingOfAnIMeetAtTheFixedPoint) {
    ASSERT_EQ(Analyse_I(kH, kB, kTf, kTw), 0);
    const PloLimits L = Limits();
    PloResult bending, both;
    const TsvForces M{0, 0, 0, 0, 5000, 0, 0, 0};
    ASSERT_EQ(Calc_Plo_Limit_State(&M, &L, nullptr, &bending, nullptr), 1);
    const TsvForces F{0, 0, 120, 0, 5000, 0, 0, 0};
    std::unique_ptr<PloLineList> lines;
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &both, &lines), 1);
    EXPECT_FALSE(both.flags & (PLO_NO_NORMAL | PLO_NO_SHEAR));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count, 5);
    double u_tau = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines->records[static_cast<std::size_t>(i)].number, i + 1);
        u_tau = std::max(u_tau, lines->records[static_cast<std::size_t>(i)].values[8]);
    }
    // the web carries Vz: at least its mean shear stress
    const double A_web = (kH - 2 * kTf) * kTw;
    EXPECT_GT(u_tau, 0.8 * 120 / A_web * std::sqrt(3.0) / kFd);
    EXPECT_NEAR(both.f_tau, both.f_sigma, 0.001 * both.f_tau * 2);
    EXPECT_LT(both.f_sigma, bending.f_sigma);
    EXPECT_LE(both.f_tau, 1 / u_tau);
    EXPECT_NEAR(both.V_z, 120 * both.f_tau, 1e-9);
    EXPECT_NEAR(both.U_pl, 1 / std::min(both.f_tau, both.f_sigma), 1e-12);
}

std::string Report(const TsvForces& F, const PloResult& r, const PloLineList* lines) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buffer, &size);
    Write_DWQB_PLO_Report(f, 0, "  ", &F, &r, lines);
    std::fclose(f);
    std::string out(buffer, size);
    std::free(buffer);
    return out;
}

// At the limit state of a flat bar under My its outer fibres reach the limit
// strain and the design strength; the report says so, line by line.
TEST_F(AnalysedSection, NodeResultsAndReportOfTheLimitState) {
    const double b = 1, h = 20;
    ASSERT_EQ(Analyse({{0, -h / 2}, {0, h / 2}}, {{1, 2, b}}), 0);
    const TsvForces F{0, 0, 0, 0, 1000, 0, 0, 0};
    const PloLimits L = Limits();
    PloResult r;
    std::unique_ptr<PloLineList> lines;
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, &lines), 1);
    ASSERT_NE(lines, nullptr);
    auto t = Build_Outline_Triangulation(nullptr, nullptr);
    ASSERT_NE(t, nullptr);
    double e_lo = 0, e_hi = 0;
    std::array<double, 3> lo{}, hi{};
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(t.get(), &r, lines.get(), &e_lo, &e_hi, &lo, &hi), 1);
    EXPECT_NEAR(e_lo, -150, 0.5);
    EXPECT_NEAR(e_hi, 150, 0.5);
    EXPECT_NEAR(lo[0], -kFd, 1e-3);
    EXPECT_NEAR(hi[0], kFd, 1e-3);
    EXPECT_EQ(hi[1], 0);
    // a line number no node carries
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(t.get(), 9, &r, lines.get(), &e_lo, &e_hi, &lo, &hi), 1);
    EXPECT_EQ(hi, (std::array<double, 3>{}));

    const std::string text = Report(F, r, lines.get());
    char line[160];
    std::snprintf(line, sizeof line, "  max. Lastfaktor der Normalspannungen (plast.): f\xCE\\\xCC,pl\xCEr = %.3f\n", r.f_sigma);
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_NE(text.find("  Keine Schubspannungen vorhanden.\n"), std::string::npos);
    EXPECT_NE(text.find("  Grenznormalspannungen des Querschnitts (plast.):  \xCC\xCE\\min\xCEr = -235.00 MN/m\xCE/2\xCEr, "
                        "\xCC\xCE\\max\xCEr = 235.00 MN/m\xCE/2\xCEr\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    1:  \xCC\xCE\\min\xCEr = -235.00,  \xCC\xCE\\max\xCEr = 235.00,  \xD6 = 0.00"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" (ohne Verw\x94lbungsgleichgewicht):  U\xCE\\\xCC,pl\xCEr = "), std::string::npos) << text;
    EXPECT_EQ(text.find("Verdrillungsableitung"), std::string::npos);
    // no result: nothing
    EXPECT_EQ(Write_DWQB_PLO_Report(nullptr, 0, "", &F, &r, nullptr), 0);
}

}  // namespace outline_analysed_section_tests
