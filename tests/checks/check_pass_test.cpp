// The load-bearing pass over several load collectives and load-duration
// classes against each part computed alone: the merged buffer holds, point by
// point, the largest utilisation with the kmod of the part that governs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "check_fixtures.h"
#include "checks/check_runs.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"

namespace {

// Characteristic moment and shear of each action along the beam.
struct Field {
    double m0, v0;
    double M(double x) const { return m0 * std::sin(1.1 * x + 0.3 * m0); }
    double V(double x) const { return v0 * std::cos(0.7 * x); }
};

struct PassFixture : ::testing::Test {
    std::unique_ptr<Einwirkung> g = Action(0, 1, 0, 0);
    std::unique_ptr<Einwirkung> q = Action(1, 2, 1, 3);
    std::unique_ptr<Einwirkung> wind = Action(1, 2, 8, 3 | (1 << 24));
    std::map<const HeadRecord*, Field> fields;
    std::vector<double> xs;
    const CalcLkom* current = nullptr;

    void SetUp() override {
        Make_Beam({3.0, 2.0});
        fields[g.get()] = {10, 8};
        fields[q.get()] = {-14, 5};
        fields[wind.get()] = {9, -6};
        for (int i = 0; i <= 50; ++i) xs.push_back(0.1 * i);
    }
    void TearDown() override { Reset_Bar_List(); }

    // Envelope of a collective: each value on the max side with the factor
    // that makes it largest, on the min side with the one that makes it smallest.
    std::pair<double, double> Env(const CalcLkom& c, double x, bool moment) const {
        double lo = 0, hi = 0;
        for (const auto& e : c.entries) {
            const Field& f = fields.at(e->object);
            const double v = moment ? f.M(x) : f.V(x);
            const double a = e->f1 * e->f3 * v, b = e->f2 * e->f3 * v;
            lo += std::min(a, b);
            hi += std::max(a, b);
        }
        return {lo, hi};
    }
    EnvelopeSource Source() {
        EnvelopeSource s;
        s.calc = [this](const CalcLkom& c) {
            current = &c;
            return 1;
        };
        s.fill = [this](ResultBuffer& b, ResultBlock& block, bool, bool) {
            for (int i = 0; i < b.n_b; ++i) {
                auto [ml, mh] = Env(*current, b.x_beam[i], true);
                auto [vl, vh] = Env(*current, b.x_beam[i], false);
                block[GROUP_MAIN + PAIR_M][i] = ml;
                block[GROUP_MAIN + PAIR_M + 1][i] = mh;
                block[GROUP_MAIN + PAIR_V][i] = vl;
                block[GROUP_MAIN + PAIR_V + 1][i] = vh;
            }
        };
        return s;
    }
};

// A stand-in point check: bending against 100 kNm, shear against 60 kN, both
// times kmod / γM.
int Stand_In_Check(int, PointCheckRecord& p, PointCheckParams& params) {
    const double r = params.kmod / params.gamma_m;
    const double m = std::max(std::abs(p.M_min()), std::abs(p.M_max()));
    const double v = std::max(std::abs(p.V_min()), std::abs(p.V_max()));
    p.r = {};
    p.r[RV_KMOD] = params.kmod;
    p.r[RV_SIGMA_MIN] = p.M_min();
    p.r[RV_SIGMA_MAX] = p.M_max();
    p.r[RV_SIGMA_ABS] = m;
    p.r[RV_ETA_SECTION] = m / (100 * r);
    p.r[RV_ETA_SHEAR] = v / (60 * r);
    p.r[RV_ETA_TOTAL] = std::max(p.r[RV_ETA_SECTION], p.r[RV_ETA_SHEAR]);
    return 1;
}

TEST_F(PassFixture, MergedBufferEqualsTheMaximumOverTheParts) {
    auto check = Create_CalcNchw(0, 1, 1, "uls", 221, nullptr);
    CalcLkom* c1 = Add_New_CalcLkom(check.get(), 0, 1, 1, "G");
    Add_CalcLkom_Entry(c1, TERM_ACTION, g.get(), 1.35, 1.0, 1.0, 1.0);
    CalcLkom* c2 = Add_New_CalcLkom(check.get(), 0, 2, 2, "G+Q");
    Add_CalcLkom_Entry(c2, TERM_ACTION, g.get(), 1.35, 1.0, 1.0, 1.0);
    Add_CalcLkom_Entry(c2, TERM_ACTION, q.get(), 1.5, 0.0, 1.0, 1.0);
    CalcLkom* c3 = Add_New_CalcLkom(check.get(), 0, 3, 3, "G+W");
    Add_CalcLkom_Entry(c3, TERM_ACTION, g.get(), 1.35, 1.0, 1.0, 1.0);
    Add_CalcLkom_Entry(c3, TERM_ACTION, wind.get(), 1.5, 0.0, 1.0, 1.0);
    CalcLkom* c4 = Add_New_CalcLkom(check.get(), LKOM_ACCIDENTAL, 4, 4, "accidental");
    Add_CalcLkom_Entry(c4, TERM_ACTION, g.get(), 1.0, 1.0, 1.0, 1.0);
    Add_CalcLkom_Entry(c4, TERM_ACTION, q.get(), 1.0, 0.0, 0.5, 0.5);

    for (int mean : {0, 1}) {
        SCOPED_TRACE(mean);
        ResultBuffer first(BufferCode::EC5), scratch(BufferCode::EC5);
        Alloc_Result_Buffer(first, BufferCode::EC5, xs, {0.0, 3.0, 5.0}, {});
        Alloc_Result_Buffer(scratch, BufferCode::EC5, xs, {0.0, 3.0, 5.0}, {});
        DesignCodeContext ctx;
        ctx.results = &first;
        ctx.scratch = &scratch;
        ctx.factors.ec5 = true;
        ctx.factors.kmod = {0.6, 0.7, 0.8, 0.9, 1.1, 1.0};
        ctx.factors.mean_option = mean;
        ctx.checks.beam_point = Stand_In_Check;
        ctx.envelopes = Source();
        ASSERT_EQ(Run_Check_Pass(ctx, *check, CHECK_KIND_EC5_ULS, CHECK_TYPE_EC5_ULS), 1);

        // Each part alone, as the standard asks: only the actions of class k
        // or longer, kmod of class k, γM 1.3; the accidental collective once
        // with kmod 1.1 and γM 1.0.
        const ResultBlock& b = *first.Block(CHECK_TYPE_EC5_ULS);
        for (int i = 0; i < first.n_b; ++i) {
            const double x = xs[static_cast<std::size_t>(i)];
            double best = -1, best_kmod = 0;
            auto part = [&](std::initializer_list<std::tuple<const Einwirkung*, double, double>> terms, double kmod,
                            double gamma) {
                double ml = 0, mh = 0, vl = 0, vh = 0;
                for (auto [a, f1, psi] : terms) {
                    const Field& f = fields.at(a);
                    const double f2 = a == g.get() ? 1.0 : 0.0;
                    ml += std::min(f1 * psi * f.M(x), f2 * psi * f.M(x));
                    mh += std::max(f1 * psi * f.M(x), f2 * psi * f.M(x));
                    vl += std::min(f1 * psi * f.V(x), f2 * psi * f.V(x));
                    vh += std::max(f1 * psi * f.V(x), f2 * psi * f.V(x));
                }
                const double r = kmod / gamma;
                const double eta = std::max(std::max(std::abs(ml), std::abs(mh)) / (100 * r),
                                            std::max(std::abs(vl), std::abs(vh)) / (60 * r));
                if (eta > best) {
                    best = eta;
                    best_kmod = kmod;
                }
            };
            part({{g.get(), 1.35, 1.0}}, 0.6, 1.3);                       // G, class 0
            part({{g.get(), 1.35, 1.0}}, 0.6, 1.3);                       // G+Q, class 0
            part({{g.get(), 1.35, 1.0}, {q.get(), 1.5, 1.0}}, 0.9, 1.3);  // G+Q, class 3
            part({{g.get(), 1.35, 1.0}}, 0.6, 1.3);                       // G+W, class 0
            if (mean) {
                part({{g.get(), 1.35, 1.0}, {wind.get(), 1.5, 1.0}}, 1.0, 1.3);  // class 5
            } else {
                part({{g.get(), 1.35, 1.0}, {wind.get(), 1.5, 1.0}}, 0.9, 1.3);  // class 3
            }
            part({{g.get(), 1.0, 1.0}, {q.get(), 1.0, 0.5}}, 1.1, 1.0);  // accidental
            EXPECT_NEAR(b[STORE_MAIN + RV_ETA_TOTAL][i], best, 1e-12) << "x = " << x;
            EXPECT_EQ(b[STORE_MAIN + RV_KMOD][i], best_kmod) << "x = " << x;
            EXPECT_NEAR(b[MAX_BEAM][i], best, 1e-12);
            EXPECT_EQ(b[STORE_LEFT + RV_ETA_TOTAL][i], 0.0);  // no reinforcement
        }
    }
}

TEST_F(PassFixture, FailedEnvelopeEndsThePassAndEmptyCollectiveLeavesZeros) {
    auto check = Create_CalcNchw(0, 1, 1, "uls", 221, nullptr);
    Add_New_CalcLkom(check.get(), 0x20001, 1, 1, "");  // the default collective: no entries
    ResultBuffer first(BufferCode::EC5), scratch(BufferCode::EC5);
    Alloc_Result_Buffer(first, BufferCode::EC5, xs, {}, {});
    Alloc_Result_Buffer(scratch, BufferCode::EC5, xs, {}, {});
    DesignCodeContext ctx;
    ctx.results = &first;
    ctx.scratch = &scratch;
    ctx.checks.beam_point = Stand_In_Check;
    ctx.envelopes = Source();
    EXPECT_EQ(Run_Check_Pass(ctx, *check, CHECK_KIND_EC5_ULS, CHECK_TYPE_EC5_ULS), 1);
    for (double v : first.block) EXPECT_EQ(v, 0.0);

    CalcLkom* c = Add_New_CalcLkom(check.get(), 0, 2, 2, "G");
    Add_CalcLkom_Entry(c, TERM_ACTION, g.get(), 1.35, 1.0, 1.0, 1.0);
    ctx.envelopes.calc = [](const CalcLkom&) { return 0; };
    EXPECT_EQ(Run_Check_Pass(ctx, *check, CHECK_KIND_EC5_ULS, CHECK_TYPE_EC5_ULS), 0);
}

}  // namespace

namespace {

// Both codes side by side on the same check: the DIN 1052 context counts the
// flagged wind action in its own class (kmod 0.9); the DIN EN 1995 context
// with the annex option gives it a part of its own with the mean kmod 1.0.
TEST_F(PassFixture, BothCodesSideBySide) {
    auto check = Create_CalcNchw(0, 1, 1, "uls", 221, nullptr);
    CalcLkom* c = Add_New_CalcLkom(check.get(), 0, 1, 1, "G+W");
    Add_CalcLkom_Entry(c, TERM_ACTION, g.get(), 1.35, 1.0, 1.0, 1.0);
    Add_CalcLkom_Entry(c, TERM_ACTION, wind.get(), 1.5, 0.0, 1.0, 1.0);
    auto run = [&](bool ec5, ResultBuffer& first, ResultBuffer& scratch) {
        Alloc_Result_Buffer(first, ec5 ? BufferCode::EC5 : BufferCode::DIN1052, xs, {}, {});
        Alloc_Result_Buffer(scratch, ec5 ? BufferCode::EC5 : BufferCode::DIN1052, xs, {}, {});
        DesignCodeContext ctx;
        ctx.ec5 = ec5;
        ctx.results = &first;
        ctx.scratch = &scratch;
        ctx.factors = ec5 ? EC5_Pass_Factors() : DIN1052_Pass_Factors();
        ctx.factors.mean_option = ec5 ? 1 : 0;
        ctx.checks.beam_point = Stand_In_Check;
        ctx.envelopes = Source();
        return Run_Check_Pass(ctx, *check, ec5 ? CHECK_KIND_EC5_ULS : CHECK_KIND_DIN_ULS, ec5 ? 221 : 121);
    };
    ResultBuffer e1(BufferCode::EC5), e2(BufferCode::EC5), d1(BufferCode::DIN1052), d2(BufferCode::DIN1052);
    ASSERT_EQ(run(true, e1, e2), 1);
    ASSERT_EQ(run(false, d1, d2), 1);
    const ResultBlock& be = *e1.Block(221);
    const ResultBlock& bd = *d1.Block(121);
    int wind_governs = 0;
    for (int i = 0; i < e1.n_b; ++i) {
        const double ke = be[STORE_MAIN + RV_KMOD][i], kd = bd[STORE_MAIN + RV_KMOD][i];
        if (ke == 1.0) {
            ++wind_governs;
            EXPECT_EQ(kd, 0.9);
            // the same forces against a larger kmod: utilisation in the ratio 0.9 / 1.0
            EXPECT_NEAR(be[STORE_MAIN + RV_ETA_TOTAL][i], bd[STORE_MAIN + RV_ETA_TOTAL][i] * 0.9, 1e-12);
        }
        if (kd == 0.6) {
            EXPECT_EQ(ke, 0.6);
            EXPECT_EQ(be[STORE_MAIN + RV_ETA_TOTAL][i], bd[STORE_MAIN + RV_ETA_TOTAL][i]);
        }
    }
    EXPECT_GT(wind_governs, 0);
}

}  // namespace
