// Plastic limit state of thin-walled sections on hand-built wall sections:
// the flat bar and the I against the plastic moduli f_y Wpl and their M-N
// interaction in closed form, shear reduction by sqrt(1 - h2), the fixed
// point of shear and normal load factor, and the result flags.
#include "steel/thinwall_plastic_limit.h"

#include "sections/steel_section_shared.h"
#include "sections/thinwall_model.h"
#include "steel/massive_numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace outline_plastic_limit_tests {

constexpr double kFd = 23.5, kE = 21000.0;   // kN/cm2
// A rectangular wall y1..y2, z1..z2 [cm] with its line number.
struct Wall {
    int line;
    double y1, z1, y2, z2;
    double area() const { return (y2 - y1) * (z2 - z1); }
};

std::unique_ptr<MassiveSection> g_section;
std::vector<PartialSection> g_items;

MassiveSection* Section(const double*) { return g_section.get(); }
MassiveSection* Current() { return g_section.get(); }
int Partial_Set(PartialSectionSet* out) {
    out->items = g_items;
    return 1;
}

class PlasticLimit : public ::testing::Test {
protected:
    void SetUp() override {
        Plo_Services = {&Section, &Partial_Set, &Current};
        Reset_Massive_Section_State();
        Dwqb_Section_Values = DwqbSectionValuesRecord{};
        Dwqb_Section_Values.It = 1;   // no warping stiffness: without warping equilibrium
    }
    void TearDown() override {
        Reset_Plo_Services();
        g_section.reset();
        g_items.clear();
        Reset_Massive_Section_State();
        Dwqb_Section_Values = DwqbSectionValuesRecord{};
    }
    // The walls as polygon groups with the bilinear law of the limits.
    static void Build(const std::vector<Wall>& walls, double r = 0.001) {
        g_section = Create_Massive_Section(1, 0);
        g_items.clear();
        for (const Wall& w : walls) {
            LawValues v;
            Define_Bilinear_Steel_Law(10 * kE, 10 * kFd, 150, r * (10 * kFd * 1000 / 150), &v);
            auto law = Create_Stress_Strain_Law(w.line, 2, "DWQB", &v);
            StressStrainLaw* lp = law.get();
            Add_Section_Law(g_section.get(), std::move(law));
            auto g = Create_Area_Group(w.line, lp);
            const double c[4][2] = {{w.y1, w.z1}, {w.y2, w.z1}, {w.y2, w.z2}, {w.y1, w.z2}};
            std::vector<SectionNode*> nodes;
            for (const auto& p : c) {
                auto n = Create_Section_Node(0, p[0] * 0.01, p[1] * 0.01);
                nodes.push_back(n.get());
                Add_Section_Node(g_section.get(), std::move(n));
            }
            for (std::size_t i = 0; i < 4; ++i) {
                auto e = Create_Section_Edge(0, nodes[i], nodes[(i + 1) % 4], 0);
                Add_Group_Edge(g.get(), e.get());
                Add_Section_Edge(g_section.get(), std::move(e));
            }
            Add_Section_Group(g_section.get(), std::move(g));
            // the wall carries Vz as its mean shear stress Vz / A
            PartialSection item;
            item.data.code = w.line;
            item.data.values = {(w.y1 + w.y2) / 2, (w.z1 + w.z2) / 2, 0};
            item.data.c[3] = 1;
            item.data.c[11] = 1 / w.area();
            g_items.push_back(item);
        }
    }
    static PloLimits Limits() { return {kFd * 1.1 / 10, kFd, kE, 150, 0.001, 0, 0}; }
};

// Load factor lambda of (N, M) on M/Mpl = 1 - (N/Npl)^2 (rectangle).
double Rectangle_Factor(double N, double M, double Npl, double Mpl) {
    const double a = Mpl * N * N / (Npl * Npl), b = M;
    return a == 0 ? Mpl / M : (-b + std::sqrt(b * b + 4 * a * Mpl)) / (2 * a);
}

constexpr double kMesh = 3e-3;   // the bilinear law's elastic core and hardening

TEST_F(PlasticLimit, FlatBarAgainstFyWpl) {
    const double b = 1, h = 20;
    Build({{1, -b / 2, -h / 2, b / 2, h / 2}});
    const double Mpl = kFd * b * h * h / 4, Npl = kFd * b * h;
    struct Case {
        double N, My;
    };
    for (const Case c : {Case{0, 1000}, Case{0, -1500}, Case{100, 1000}, Case{-250, 800}}) {
        SCOPED_TRACE(c.N);
        SCOPED_TRACE(c.My);
        const TsvForces F{c.N, 0, 0, 0, c.My, 0, 0, 0};
        PloResult r;
        const PloLimits L = Limits();
        ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
        const double expected = Rectangle_Factor(std::fabs(c.N), std::fabs(c.My), Npl, Mpl);
        EXPECT_NEAR(r.f_sigma, expected, kMesh * expected);
        EXPECT_NEAR(r.U_pl, 1 / expected, kMesh / expected);
        EXPECT_EQ(r.flags & (PLO_COMPUTED | PLO_NO_SHEAR | PLO_NO_WARPING | PLO_NORMAL_FACTOR),
                  PLO_COMPUTED | PLO_NO_SHEAR | PLO_NO_WARPING | PLO_NORMAL_FACTOR);
        EXPECT_DOUBLE_EQ(r.f_tau, 100 / 0.001);
        EXPECT_DOUBLE_EQ(r.f_pl, r.f_sigma);
        // the limit state's resultants are the loads times the factor
        EXPECT_NEAR(r.M_y, c.My * r.f_sigma, 1e-3 * std::fabs(c.My * r.f_sigma));
        EXPECT_NEAR(r.N_R, c.N * r.f_sigma, 1e-3 * Npl);
    }
}

TEST_F(PlasticLimit, ISectionAgainstFyWpl) {
    const double b = 20, tf = 1.5, h = 30, tw = 1;
    Build({{1, -b / 2, h / 2 - tf, b / 2, h / 2}, {2, -tw / 2, -h / 2 + tf, tw / 2, h / 2 - tf},
           {3, -b / 2, -h / 2, b / 2, -h / 2 + tf}});
    const double Wpl = b * tf * (h - tf) + tw * (h - 2 * tf) * (h - 2 * tf) / 4;
    const double Mpl = kFd * Wpl;
    // My alone
    TsvForces F{0, 0, 0, 0, 10000, 0, 0, 0};
    PloResult r;
    const PloLimits L = Limits();
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
    EXPECT_NEAR(r.f_sigma, Mpl / 10000, kMesh * Mpl / 10000);
    // N + My with the neutral axis in the web: M = Mpl - (lambda N)^2 / (4 tw fd)
    const double N = 200, M = 10000;
    F = {N, 0, 0, 0, M, 0, 0, 0};
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
    const double a = N * N / (4 * tw * kFd);
    const double lambda = (-M + std::sqrt(M * M + 4 * a * Mpl)) / (2 * a);
    ASSERT_LT(lambda * N, kFd * tw * (h - 2 * tf));
    EXPECT_NEAR(r.f_sigma, lambda, kMesh * lambda);
    // the neutral axis lies at z = -lambda N / (2 tw fd) (compression on top for +My)
    EXPECT_NEAR(std::fabs(r.z0), lambda * N / (2 * tw * kFd), 0.05);
}

TEST_F(PlasticLimit, ShearOnlyGivesTheShearFactor) {
    Build({{1, -0.5, -10, 0.5, 10}});
    const TsvForces F{0, 0, 100, 0, 0, 0, 0, 0};
    PloResult r;
    std::unique_ptr<PloLineList> list;
    const PloLimits L = Limits();
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, &list), 1);
    const double u = 100.0 / 20 * std::sqrt(3.0) / kFd;
    EXPECT_TRUE(r.flags & PLO_NO_NORMAL);
    EXPECT_NEAR(r.f_tau, 1 / u, 1e-12);
    EXPECT_NEAR(r.f_pl, 1 / u, 1e-12);
    EXPECT_NEAR(r.V_z, 100 / u, 1e-9);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 1);
    EXPECT_EQ(list->records[0].number, 1);
    EXPECT_NEAR(list->records[0].values[8], u, 1e-12);
    EXPECT_NE(Find_Plo_Line(list.get(), 1), nullptr);
    EXPECT_EQ(Find_Plo_Line(list.get(), 2), nullptr);
}

// Vz and My on a flat bar: x = f_sigma(x) with f_sigma(x) = m sqrt(1 - (x u)^2),
// m = Mpl / M, u the shear utilisation at load factor 1.
TEST_F(PlasticLimit, ShearAndBendingMeetAtTheFixedPoint) {
    const double b = 1, h = 20;
    Build({{1, -b / 2, -h / 2, b / 2, h / 2}});
    const double V = 150, M = 1000;
    const TsvForces F{0, 0, V, 0, M, 0, 0, 0};
    const double m = kFd * b * h * h / 4 / M, u = V / (b * h) * std::sqrt(3.0) / kFd;
    const double x = m / std::sqrt(1 + m * m * u * u);
    PloResult r;
    const PloLimits L = Limits();
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
    EXPECT_FALSE(r.flags & (PLO_NO_NORMAL | PLO_NO_SHEAR | PLO_NO_ITERATION));
    EXPECT_NEAR(r.f_tau, x, 5e-3 * x);
    EXPECT_NEAR(r.f_sigma, x, 5e-3 * x);
    EXPECT_NEAR(r.U_pl, 1 / x, 5e-3 / x);

    // without iteration: x = 1/u (or 1 + (sqrt(1/u) - 1)/2 above 1), then the
    // two utilisations combine
    PloOptions o;
    o.word = PLO_OPT_NO_ITERATION;
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, &o, &r, nullptr), 1);
    EXPECT_TRUE(r.flags & PLO_NO_ITERATION);
    double xs = 1 / u;
    if (xs > 1) xs = 1 + (std::sqrt(xs) - 1) / 2;
    const double fs = m * std::sqrt(1 - xs * u * xs * u);
    EXPECT_NEAR(r.f_tau, xs, 1e-12);
    EXPECT_NEAR(r.f_sigma, fs, kMesh * fs);
    const double u1 = 1 / xs, u2 = 1 / r.f_sigma;
    const double combined = (u1 < 1 && u2 < 1) ? std::max(u1, std::sqrt(u1 * u1 + (1 - u1 * u1) * u2 * u2))
                                               : std::max(u1, u2);
    EXPECT_NEAR(r.U_pl, combined, 1e-12);
}

TEST_F(PlasticLimit, FullyShearedWallKeepsTheSmallestStrength) {
    Build({{1, -0.5, -10, 0.5, 10}});
    PartialSectionResults R;
    R.count = 1;
    R.entries.push_back({1, 0, 0, 0, 0, 0, 0, 0, 2.0});
    const double params[5] = {kFd, kE, 150, 0.001, 0};
    MassiveSection* s = Get_DWQB_PLO_TSG_Querschnitt(params, &R, 1.0);
    ASSERT_NE(s, nullptr);
    const StressStrainLaw* law = Find_Section_Law(s, 1);
    ASSERT_NE(law, nullptr);
    // the law reaches its strength at the limit strain
    const LawValues& v = law->values;
    const double at_limit = v[LAW_BETA_Z] + v[LAW_SLOPE] * (v[LAW_EPS_U] - v[LAW_EPS_Z]);
    EXPECT_NEAR(at_limit, 1000 * 10 * kFd * std::sqrt(1 - 0.9999995 * 0.9999995), 1e-6);
    // a wall that is not in the section is reported and left
    R.entries[0][0] = 7;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Get_DWQB_PLO_TSG_Querschnitt(params, &R, 0.0), s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** Get_DWQB_PLO_TSG_Querschnitt: Linie 7 nicht gefunden !!!\n");
}

TEST_F(PlasticLimit, WarpingEquilibriumByIwAgainstIt) {
    Build({{1, -0.5, -10, 0.5, 10}});
    const TsvForces F{0, 0, 0, 0, 1000, 0, 0, 0};
    const PloLimits L = Limits();
    PloResult r;
    // Iw above L2 It / 2.4e6 counts
    Dwqb_Section_Values.It = 1;
    Dwqb_Section_Values.Iw = 100.0 * 100.0 / 2.4e6 * 1.01;
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
    EXPECT_FALSE(r.flags & PLO_NO_WARPING);
    Dwqb_Section_Values.Iw = 100.0 * 100.0 / 2.4e6 * 0.99;
    ASSERT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 1);
    EXPECT_TRUE(r.flags & PLO_NO_WARPING);
    // the module state is restored
    EXPECT_EQ(Get_Massive_Section_Mode() & MASSIVE_MODE_PRESTRAIN, 0);
    EXPECT_EQ(Get_Force_Factors(nullptr), nullptr);
}

TEST_F(PlasticLimit, MissingSectionOrSetFails) {
    const TsvForces F{0, 0, 0, 0, 1000, 0, 0, 0};
    const PloLimits L = Limits();
    PloResult r;
    EXPECT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 0);   // no section
    EXPECT_EQ(r.U_pl, -1.0);
    Build({{1, -0.5, -10, 0.5, 10}});
    Plo_Services.partial_set = nullptr;
    EXPECT_EQ(Calc_Plo_Limit_State(&F, &L, nullptr, &r, nullptr), 0);
    EXPECT_EQ(Calc_Plo_Limit_State(nullptr, &L, nullptr, &r, nullptr), 0);
}

TEST_F(PlasticLimit, PreparationOfARequestOnlyWithTheSwitch) {
    SteelSectionDescription d;
    d.kind = SECTION_KIND_IMPORTED;
    SteelSectionRequest q;
    q.extension.fill(9.0f);
    const SteelSectionName name = "    #Q000001";
    EXPECT_EQ(Prepare_Plo(nullptr, &d, &q, &name), 2);
    EXPECT_EQ(q.extension[0], 9.0f);
    Dwqb_Force_Triangulation = 1;
    EXPECT_EQ(Prepare_Plo(nullptr, &d, &q, &name), 4);
    EXPECT_EQ(q.shape_word, PLO_NORMAL_FACTOR);
    const std::array<float, 6> defaults{1.0f, 1.0f, 0.001f, 150.0f, 0.001f, 1.0f};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(q.extension[k], defaults[k]) << k;
    EXPECT_EQ(q.extension[6], 9.0f);
    PloParameters p;
    p.word = 0x7654321;
    p.tolerance = 0.01;
    EXPECT_EQ(Prepare_Plo(&p, &d, &q, &name), 4);
    EXPECT_EQ(q.shape_word, 0x54321 | PLO_NORMAL_FACTOR);
    EXPECT_EQ(q.extension[2], 0.01f);
    Dwqb_Force_Triangulation = 0;
}

}  // namespace outline_plastic_limit_tests
