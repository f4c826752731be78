// Deflection checks of both codes: the limit record of a bar, the folds of
// the evaluations, and whole runs on solved beams (single span, two spans,
// cantilever) under permanent, imposed (category A) and snow loads, against
// the closed-form deflections with the creep factors of DIN EN 1995-1-1
// 2.3.2.2 and of DIN 1052 9.3.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "check_run_fixture.h"
#include "checks/deflection_check.h"
#include "combination/nchw_payloads.h"
#include "combination/timber_params.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "shipped_definitions.h"

namespace deflection_check_tests {

class DeflectionCheck : public CheckRunCalcTest {
protected:
    void SetUp() override {
        CheckRunCalcTest::SetUp();
        saved_params = Check_Lib_Timber_Params();
    }
    void TearDown() override {
        Check_Lib_Timber_Params() = saved_params;
        CheckRunCalcTest::TearDown();
    }
    CheckLibTimberParams saved_params;

    static void Use_Code(bool ec5) {
        Component_Settings().Design_Norm = ec5 ? NORM_EC5 : NORM_DIN1052;
        Use_Shipped_Check_Definitions(ec5 ? NORM_EC5 : NORM_DIN1052);
        Nad_Set_Design_Pointers(ec5 ? 1 : 0);
    }
    static DeflectionPointRecord Point(int bar, double w_min, double w_max) {
        DeflectionPointRecord r;
        r.bar = Bar_At_Index(bar);
        r.w_min = w_min;
        r.w_max = w_max;
        return r;
    }
    static PointCheckParams Criterion(int flag) {
        PointCheckParams p;
        p.gamma_m = p.kmod = 1.0;
        p.flags = flag;
        return p;
    }
};

// The worked limits: a 5.0 m span with w = 12 mm uses 12 / (5000 / 300) =
// 0.72; a 2.0 m cantilever 12 / (2000 / 150) = 0.90 (DIN 1052 defaults).
TEST_F(DeflectionCheck, LimitsAndUtilisationsOfSpanAndCantilever) {
    Make_Beam({5.0, 2.0});
    Free(2);
    El(1).cantilever = 1;
    Use_Code(false);
    DeflectionPointRecord span = Point(0, -3.0, 12.0);
    ASSERT_EQ(Nchw1052_Check_Deflection_Rare(span, Criterion(DEFLECTION_PART_A)), 1);
    EXPECT_DOUBLE_EQ(span.Values()[0], -3.0);
    EXPECT_DOUBLE_EQ(span.Values()[1], 12.0);
    EXPECT_NEAR(span.Values()[2], 5000.0 / 300, 1e-12);
    EXPECT_NEAR(span.Values()[6], 0.72, 1e-12);
    for (int v : {3, 4, 5}) EXPECT_EQ(span.Values()[v], 0.0);  // part B group untouched

    DeflectionPointRecord cant = Point(1, -12.0, 1.0);  // a negative deflection counts by its size
    ASSERT_EQ(Nchw1052_Check_Deflection_Rare(cant, Criterion(DEFLECTION_PART_A)), 1);
    EXPECT_NEAR(cant.Values()[2], 2000.0 / 150, 1e-12);
    EXPECT_NEAR(cant.Values()[6], 0.90, 1e-12);

    // Part B goes to the second group with the span's l/200.
    DeflectionPointRecord b = Point(0, 2.0, 8.0);
    ASSERT_EQ(Nchw1052_Check_Deflection_Rare(b, Criterion(DEFLECTION_PART_B)), 1);
    EXPECT_EQ(b.Values()[0], 0.0);
    EXPECT_DOUBLE_EQ(b.Values()[3], 2.0);
    EXPECT_DOUBLE_EQ(b.Values()[4], 8.0);
    EXPECT_NEAR(b.Values()[5], 25.0, 1e-12);
    EXPECT_NEAR(b.Values()[6], 8.0 / 25.0, 1e-12);

    // Quasi-permanent: l/200 under DIN 1052.
    DeflectionPointRecord q = Point(0, 1.0, 20.0);
    ASSERT_EQ(Nchw1052_Check_Deflection_Quasi(q, Criterion(DEFLECTION_PART_C)), 1);
    EXPECT_DOUBLE_EQ(q.Values()[0], 1.0);
    EXPECT_DOUBLE_EQ(q.Values()[1], 20.0);
    EXPECT_NEAR(q.Values()[2], 25.0, 1e-12);
    EXPECT_EQ(q.Values()[3], 0.0);
    EXPECT_NEAR(q.Values()[4], 0.8, 1e-12);

    // Under DIN EN 1995 with the standard annex limits the net final
    // deflection is limited to l/300.
    Use_Code(true);
    Component_Settings().recommended_limits = 1;
    DeflectionPointRecord e = Point(0, 1.0, 20.0);
    ASSERT_EQ(NchwEC5_Check_Deflection(e, Criterion(DEFLECTION_PART_C)), 1);
    EXPECT_DOUBLE_EQ(e.Values()[6], 1.0);
    EXPECT_DOUBLE_EQ(e.Values()[7], 20.0);
    EXPECT_NEAR(e.Values()[8], 5000.0 / 300, 1e-12);
    EXPECT_EQ(e.Values()[9], 0.0);
    EXPECT_NEAR(e.Values()[10], 20.0 / (5000.0 / 300), 1e-12);
    for (int v : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(e.Values()[v], 0.0);
}

TEST_F(DeflectionCheck, ReferenceLengthAndPointsNotChecked) {
    Make_Beam({5.0, 4.0});
    Use_Code(false);
    // Own reference length 0 with the automatic option off: the span length.
    El(0).ref_length_auto = 0;
    El(0).ref_length = 0;
    DeflectionPointRecord r = Point(0, 0.0, 10.0);
    ASSERT_EQ(Nchw1052_Check_Deflection_Rare(r, Criterion(DEFLECTION_PART_A)), 1);
    EXPECT_NEAR(r.Values()[2], 5000.0 / 300, 1e-12);
    // A given reference length replaces it.
    El(0).ref_length = 6.0;
    ASSERT_EQ(Nchw1052_Check_Deflection_Rare(r, Criterion(DEFLECTION_PART_A)), 1);
    EXPECT_NEAR(r.Values()[2], 6000.0 / 300, 1e-12);

    // Reinforcement sides are not checked; a bar without element is not checked.
    DeflectionPointRecord side = Point(0, 0.0, 10.0);
    side.side = SIDE_LEFT;
    EXPECT_EQ(Nchw1052_Check_Deflection_Rare(side, Criterion(DEFLECTION_PART_A)), 0);
    DeflectionPointRecord none = Point(1, 0.0, 10.0);
    Bar_At_Index(1)->element.reset();
    Use_Code(true);
    EXPECT_EQ(NchwEC5_Check_Deflection(none, Criterion(DEFLECTION_PART_A)), 0);
    // Floors are not checked under DIN 1052.
    Use_Code(false);
    Component_Settings().Component_Variant = VARIANT_FLOOR;
    DeflectionPointRecord floor = Point(0, 0.0, 10.0);
    EXPECT_EQ(Nchw1052_Check_Deflection_Rare(floor, Criterion(DEFLECTION_PART_A)), 0);
    EXPECT_EQ(Nchw1052_Check_Deflection_Quasi(floor, Criterion(DEFLECTION_PART_C)), 0);
    // Without a criterion the values stay 0.
    Component_Settings().Component_Variant = VARIANT_REINFORCED_BEAM;
    DeflectionPointRecord none2 = Point(0, 0.0, 10.0);
    none2.inst = none2.fin = none2.net_fin = {5.0, 5.0, 5.0};
    none2.utilisation = 5.0;
    EXPECT_EQ(Nchw1052_Check_Deflection_Rare(none2, Criterion(0)), 1);
    EXPECT_EQ(none2.Values(), std::vector<double>(7, 0.0));
}

// ---------------------------------------------------------------- whole runs

// Shape of the deflection line of a unit load: w(x) = q f(x) / EI.
struct BeamCase {
    const char* name;
    std::vector<double> spans;
    bool cantilever;   // one bar clamped at its start, free at its end
    double x;          // point compared
    std::function<double(double)> f;  // x in m, m⁴
    double ref;        // span length of the limit, m
};

std::vector<BeamCase> Beam_Cases() {
    const double L = 5.0, a = 2.0;
    return {
        {"SingleSpan", {L}, false, L / 2, [L](double) { return 5 * std::pow(L, 4) / 384; }, L},
        // a span of two equal spans under load on both: the propped
        // cantilever's line w = q x (L³ − 3 L x² + 2 x³) / 48 EI
        {"TwoSpans", {L, L}, false, 2.0,
         [L](double x) { return x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / 48; }, L},
        {"Cantilever", {a}, true, a, [a](double) { return std::pow(a, 4) / 8; }, a},
    };
}

class DeflectionRun : public DeflectionCheck, public ::testing::WithParamInterface<BeamCase> {
protected:
    const double g = 2.0, q = 3.0, sn = 4.0;  // kN/m
    Einwirkung *G = nullptr, *Q = nullptr, *S = nullptr;
    double EI = 0;

    void Build(bool ec5) {
        const BeamCase& c = GetParam();
        if (c.spans.size() == 1) Make_Beam({c.spans[0]});
        else Make_Beam({c.spans[0], c.spans[1]});
        if (c.cantilever) {
            Clamped(0);
            Free(1);
            El(0).cantilever = 1;
        }
        ComponentSettings& s = Component_Settings();
        s.Component_Variant = VARIANT_REINFORCED_BEAM;
        s.material_type[0] = 2;  // GL24h
        s.grade[0] = 2;
        s.section_width = 12;
        s.section_height = 24;
        s.uls_check = 0;
        s.fire_check = 0;
        s.vibration_check = 0;
        s.winst_check = s.wfin_check = s.wnet_fin_check = ec5;
        s.rare_check = s.quasi_permanent_check = !ec5;
        Use_Code(ec5);
        Check_Lib_Timber_Params().service_class = 1;  // service class 2
        Check_Lib_Timber_Params().kdef = 0.8;
        const int last = static_cast<int>(c.spans.size());
        Lastfall* lg = Add_Case(0, 1);
        Uniform(lg, 0, last, g);
        Lastfall* lq = Add_Case(1, 2);
        Uniform(lq, 0, last, q);
        Lastfall* ls = Add_Case(1, 3);
        Uniform(ls, 0, last, sn);
        G = lg->action;
        Q = lq->action;
        S = ls->action;
        Q->category = 2;
        Q->psi_type = 1;  // category A: ψ2 = 0.3
        S->category = 2;
        S->psi_type = 7;  // snow up to NN + 1000 m: ψ2 = 0
        EI = EI_Main();
    }
    // Collectives of a check: G + Q and G + S (characteristic), or with the
    // quasi-permanent ψ2 of the variable actions.
    void Check(int type, double psi_q, double psi_s) {
        auto& set = Nchw_Check_Set();
        if (!set) set = Create_NchwCheckSet();
        // service class 2; DIN 1052 Table F.2: kdef of glulam in class 2 is 0.8
        if (auto* p = set->data_kind == 100 ? dynamic_cast<NchwParam*>(set->data.get()) : nullptr) {
            p->service_class = 1;
            p->kdef = 0.8;
        }
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, type, type, "w", type, nullptr);
        CalcLkom* l1 = Add_New_CalcLkom(c, 0, 1, 1, "G+Q");
        Add_CalcLkom_Entry(l1, TERM_ACTION, G, 1.0, 1.0, 1.0, 1.0);
        Add_CalcLkom_Entry(l1, TERM_ACTION, Q, 1.0, 0.0, psi_q, psi_q);
        CalcLkom* l2 = Add_New_CalcLkom(c, 0, 2, 2, "G+S");
        Add_CalcLkom_Entry(l2, TERM_ACTION, G, 1.0, 1.0, 1.0, 1.0);
        Add_CalcLkom_Entry(l2, TERM_ACTION, S, 1.0, 0.0, psi_s, psi_s);
        l1->owner_check = l2->owner_check = c;
    }
    // Largest deflection (mm) of a group at the compared point.
    static double Largest(const ResultBlock& b, int min_value, int i) {
        return std::max(std::fabs(b[b.Result_Array(min_value)][i]), std::fabs(b[b.Result_Array(min_value + 1)][i]));
    }
    static int Index_Of(const ResultBuffer& b, double x) {
        int found = -1;
        for (int i = 0; i < b.n_b; ++i)
            if (std::fabs(b.x_beam[i] - x) < 1e-9) found = i;  // the last: the bar ending there
        return found;
    }
    double W(double load) const { return load * GetParam().f(GetParam().x) / EI * 1000; }  // mm
};

TEST_P(DeflectionRun, Ec5PartsEqualClosedFormsWithCreep) {
    Build(true);
    // The factor the solver divides the stiffness by is undone by the run.
    Norm_Dispatch().ec5.norm_factor = [](int slot) { return slot == 1 ? 1.25 : 0.0; };
    Check(CHECK_TYPE_EC5_DEFLECTION, 1.0, 1.0);
    const double kdef = 0.8, psi2_q = 0.3, psi2_s = 0.0;  // GL24h in service class 2 (Table 3.2)
    const double L = GetParam().ref;
    const double n_inst = GetParam().cantilever ? 150 : 300, n_fin = GetParam().cantilever ? 100 : 200,
                 n_net = GetParam().cantilever ? 150 : 300;
    for (int option : {1, 0}) {
        Nad_Get_EC5_Params()->net_deflection_rule = option;
        ASSERT_EQ(Run_Calculation(), 1);
        const ResultBuffer& b = Check_Run_State().EC5_Results;
        ASSERT_TRUE(Check_Run_State().Check_Result_Flags & RESULT_FLAG_EC5_DEFLECTION);
        const ResultBlock& blk = *b.Block(CHECK_TYPE_EC5_DEFLECTION);
        const int i = Index_Of(b, GetParam().x);
        ASSERT_GE(i, 0);
        const double inst = std::max(W(g + q), W(g + sn));
        const double fin = std::max(W(g) * (1 + kdef) + W(q) * (1 + psi2_q * kdef),
                                    W(g) * (1 + kdef) + W(sn) * (1 + psi2_s * kdef));
        // Net final: the characteristic combination (option 1) or the
        // quasi-permanent one with creep, (1 + kdef)(G + ψ2 Q).
        const double net = option == 1 ? fin
                                       : std::max((1 + kdef) * (W(g) + psi2_q * W(q)),
                                                  (1 + kdef) * (W(g) + psi2_s * W(sn)));
        EXPECT_NEAR(Largest(blk, 0, i), inst, 1e-6 * inst) << option;
        EXPECT_NEAR(Largest(blk, 3, i), fin, 1e-6 * fin) << option;
        EXPECT_NEAR(Largest(blk, 6, i), net, 1e-6 * net) << option;
        EXPECT_NEAR(blk[blk.Result_Array(2)][i], 1000 * L / n_inst, 1e-9);
        EXPECT_NEAR(blk[blk.Result_Array(5)][i], 1000 * L / n_fin, 1e-9);
        EXPECT_NEAR(blk[blk.Result_Array(8)][i], 1000 * L / n_net, 1e-9);
        const double u = std::max({inst / (1000 * L / n_inst), fin / (1000 * L / n_fin), net / (1000 * L / n_net)});
        EXPECT_NEAR(blk[blk.Result_Array(10)][i], u, 1e-6 * u);
        EXPECT_NEAR(blk[blk.Max_Beam()][i], u, 1e-6 * u);
        EXPECT_NEAR(b.total_beam[i], u, 1e-6 * u);
    }
}

TEST_P(DeflectionRun, Din1052PartsEqualClosedFormsWithCreep) {
    Build(false);
    Check(CHECK_TYPE_DIN_RARE, 1.0, 1.0);
    Check(CHECK_TYPE_DIN_QUASI, 0.3, 0.0);  // the quasi-permanent collectives with ψ2
    const double kdef = 0.8, psi2_q = 0.3, psi2_s = 0.0;
    const double L = GetParam().ref;
    const bool c = GetParam().cantilever;
    ASSERT_EQ(Run_Calculation(), 1);
    const ResultBuffer& b = Check_Run_State().Din1052_Results;
    const int flags = Check_Run_State().Check_Result_Flags;
    ASSERT_TRUE(flags & RESULT_FLAG_DIN_RARE);
    ASSERT_TRUE(flags & RESULT_FLAG_DIN_QUASI);
    const int i = Index_Of(b, GetParam().x);
    ASSERT_GE(i, 0);
    // Teil A: the variable actions alone; Teil B: w_fin − w_G,inst =
    // kdef G + (1 + ψ2 kdef) Q.
    const ResultBlock& rare = *b.Block(CHECK_TYPE_DIN_RARE);
    const double a = std::max(W(q), W(sn));
    const double bb = std::max(kdef * W(g) + (1 + psi2_q * kdef) * W(q), kdef * W(g) + (1 + psi2_s * kdef) * W(sn));
    EXPECT_NEAR(Largest(rare, 0, i), a, 1e-6 * a);
    EXPECT_NEAR(Largest(rare, 3, i), bb, 1e-6 * bb);
    const double lim_a = 1000 * L / (c ? 150 : 300), lim_b = 1000 * L / (c ? 100 : 200);
    EXPECT_NEAR(rare[rare.Result_Array(2)][i], lim_a, 1e-9);
    EXPECT_NEAR(rare[rare.Result_Array(5)][i], lim_b, 1e-9);
    const double u_rare = std::max(a / lim_a, bb / lim_b);
    EXPECT_NEAR(rare[rare.Result_Array(6)][i], u_rare, 1e-6 * u_rare);
    // Type 123: (1 + kdef)(G + ψ2 Q), limit l/200 (cantilever l/100).
    const ResultBlock& quasi = *b.Block(CHECK_TYPE_DIN_QUASI);
    const double w = (1 + kdef) * std::max(W(g) + psi2_q * W(q), W(g) + psi2_s * W(sn));
    EXPECT_NEAR(Largest(quasi, 0, i), w, 1e-6 * w);
    const double lim = 1000 * L / (c ? 100 : 200);
    EXPECT_NEAR(quasi[quasi.Result_Array(2)][i], lim, 1e-9);
    EXPECT_NEAR(quasi[quasi.Result_Array(4)][i], w / lim, 1e-6 * w / lim);
    EXPECT_NEAR(b.total_beam[i], std::max(u_rare, w / lim), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Beams, DeflectionRun, ::testing::ValuesIn(Beam_Cases()),
                         [](const ::testing::TestParamInfo<BeamCase>& p) { return std::string(p.param.name); });

}  // namespace deflection_check_tests
