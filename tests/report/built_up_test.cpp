// Built-up sections: the detail point print and the web-buckling limits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../support/print_selection.h"
#include "checks/builtup_check.h"
#include "checks/detail_points.h"
#include "checks/utilisation_rows.h"
#include "connections/conn_bar_slots.h"
#include "connections/conn_messages.h"
#include "materials/fastener_catalogue.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/built_up.h"
#include "report/print_list.h"

namespace {

struct BuiltUpPointTest : ::testing::Test {
    Print_Selection selection;
    NadEC5Params annex;
    UtilisationRow row;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Kav_Writer_Reset_State();
        Reset_Bar_List();
        BeamBar* b = Insert_Bar(nullptr);
        b->length = 5.0;
        Insert_Bar(b);
        Renumber_Bars();
        row.point.bar = Bar_At_Index(0);
        row.point.x = 2.03;
        row.point.envelope[2] = -3.5;  // M min
        row.point.envelope[3] = 12.25;
        row.point.envelope[4] = -9.0;  // V min
        row.point.envelope[5] = 8.0;
        row.utilisation = 0.734;
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Bar_List();
        Kav_Writer_Reset_State();
    }
    std::string print() { return print_row(row); }
    static std::string print_row(const UtilisationRow& r) {
        KavStream out;
        Dru_Print_Built_Up_Point_Check(&out, r);
        return out.Text();
    }
    static bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
    // The first bar of a built-up section joined by nails 5.5 x 140 in rows.
    static TimberElement& nailed_bar(int rows) {
        Component_Settings().Component_Variant = VARIANT_BUILT_UP;
        TimberElement& e = *Bar_At_Index(0)->element;
        e.fastener_kind = kFastenerNail;
        e.d = 5.5;
        e.l = 140;
        e.rows = rows;
        return e;
    }
    static std::string printed_system() {
        KavStream out;
        Dru_Print_System_Built_Up_Section(&out);
        return out.Text();
    }
};

TEST_F(BuiltUpPointTest, NoGoverningExtremeGivesForcesAndResultOnly) {
    Component_Settings().section_kind = 2;
    row.governing = 2;
    const std::string t = print();
    EXPECT_TRUE(has(t, Cp850("Nachweis der Tragfähigkeit bei x = 2.03 m")));
    EXPECT_TRUE(has(t, Cp850("Schnittgrößen")));
    EXPECT_TRUE(has(t, "M\xCE\\1\xCEr"));  // kind 2 shows the parts
    EXPECT_FALSE(has(t, "Spannungen"));
    EXPECT_TRUE(has(t, "u\xCE\\res\xCEr\xCE" "b = 0.734"));
}

TEST_F(BuiltUpPointTest, SinglePartStressRowsOfTheGoverningExtreme) {
    Component_Settings().section_kind = 0;
    row.governing = 1;  // the maximum: states 1 (initial) and 3 (final)
    row.params.part_kmod[0] = 0.9;
    auto& b = row.stresses[0][1];
    b.sigma_My_top = -8.5;
    b.sigma_N = -1.25;
    b.tau_V = 0.75;
    b.eta_c = 0.61;
    b.eta_t = 0.2;
    b.eta_tau = 0.33;
    const std::string t = print();
    EXPECT_TRUE(has(t, "Spannungen und Ausnutzung"));
    // Anfang: |sigma_m| 8.50, |sigma_c| 1.25, u_sigma = max(0.61, 0.2), tau 0.75, u_tau 0.33, u 0.61.
    for (const char* cell : {"8.50", "1.25", "0.61", "0.75", "0.33"}) EXPECT_TRUE(has(t, cell)) << cell;
    EXPECT_FALSE(has(t, "M\xCE\\1\xCEr"));  // kind 0 shows no part forces
}

// The numbers of the row "Anfang" of the table under `title`.
std::vector<double> First_Row(const std::string& t, const std::string& title) {
    const std::size_t at = t.find(title);
    if (at == std::string::npos) return {};
    const std::size_t line = t.find("\n  Anfang", at);
    if (line == std::string::npos) return {};
    std::istringstream in(t.substr(line + 9, t.find('\n', line + 1) - line - 9));
    std::vector<double> v;
    for (std::string cell; in >> cell;) {
        char* end = nullptr;
        const double x = std::strtod(cell.c_str(), &end);
        if (end != cell.c_str()) v.push_back(x);
    }
    return v;
}

// k_mod of each part as the check took it, with two decimals: service class
// 3 gives 0.55 (long-term) and 0.65 (medium-term) in DIN EN 1995-1-1 Table
// 3.1 and DIN 1052:2008 Table F.1.
TEST_F(BuiltUpPointTest, EachPartsKmodWithTwoDecimals) {
    Component_Settings().section_kind = 2;
    row.governing = 0;
    row.params.part_kmod = {0.65, 0.55, 0.9};
    const std::string t = print();
    const std::vector<double> web = First_Row(t, "Spannungen und Ausnutzung Steg");
    ASSERT_EQ(web.size(), 7u) << t;  // k_mod,2, sigma_m, sigma_c, u_sigma, tau, u_tau, u
    EXPECT_DOUBLE_EQ(web[0], 0.65);
    const std::vector<double> flanges = First_Row(t, "Spannungen und Ausnutzung Gurte");
    ASSERT_EQ(flanges.size(), 8u) << t;  // k_mod,1, sigma_m, sigma_c, u, then of the lower flange
    EXPECT_DOUBLE_EQ(flanges[0], 0.55);
    EXPECT_DOUBLE_EQ(flanges[4], 0.9);
    EXPECT_TRUE(has(t, " 0.90 ")) << t;
}

TEST_F(BuiltUpPointTest, WebTooSlenderPrintsItsFailure) {
    ComponentSettings& cs = Component_Settings();
    cs.section_kind = 4;
    cs.web_buckling_check = 1;
    cs.part_width[0] = 0.5;   // b_w 5 mm
    cs.part_height[0] = 50;   // h_w = 50 - 10 = 40 cm > 70 × 0.5 = 35 cm
    cs.part_height[1] = 10;
    row.governing = 0;
    // As the check keeps it: h_w = 40 cm, b_w = 0.5 cm, 40 / 35 = 1.14.
    row.web.h_w = 40;
    row.web.b_w = 0.5;
    row.web.s = row.web.e = 40 / 35.0;
    const std::string t = print();
    EXPECT_TRUE(has(t, "mit bw/hw = 5/400 mm"));
    EXPECT_TRUE(has(t, Cp850(" Gl. (9.8) h╬\\w╬r = 40 > 70 b╬\\w╬r = 35, u = 1.14 nicht erfüllt!")));
    EXPECT_FALSE(has(t, "Gl. (9.9)"));
    EXPECT_FALSE(has(t, "Spannungen"));  // kind 4: no stress table
}

}  // namespace

namespace {

// The fastener rows of a nailed section warn with the texts of the joints'
// design codes; the element's connection results of a built-up section hold
// the joints' shear planes (1 here), which are no message.
TEST_F(BuiltUpPointTest, FastenerRowsWarnWithTheJointCodesOnly) {
    ComponentSettings& c = Component_Settings();
    c.section_kind = 3;
    c.part_width = {12, 30, 0};
    c.part_height = {24, 5, 0};
    TimberElement& e = nailed_bar(3);
    e.connection_results = {1, 1};
    const std::string first = Get_Connection_Error_Text(1);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(has(printed_system(), first));
    e.connections.joint_1.code = 1;
    EXPECT_TRUE(has(printed_system(), first));
}

// The bars' table prints the stability factor the check took: a single
// rectangle (kind 0) is checked for lateral torsional buckling, so its
// factor is headed k_crit (DIN EN 1995) or k_m (DIN 1052) and no
// column-buckling values stand beside it, not even where the k_c of the
// same length would be the same number (1 over a short length). A jointed
// section keeps k_c.
TEST_F(BuiltUpPointTest, BarsTableHeadsTheFactorTheCheckTook) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.flange_buckling_check = 1;
    c.part_width = {10, 10, 10};
    c.part_height = {40, 4, 4};
    TimberElement& e = *Bar_At_Index(0)->element;
    e.kcrit_formula = 1;
    e.compression_flange = 0;
    const std::string kcrit = "k\xCE\\crit\xCEr", km = "k\xCE\\m\xCEr", kc = "k\xCE\\c\xCEr";
    struct Case {
        int kind;
        bool en;
        double lef, factor;
        const std::string* heading;
    };
    for (const Case k : {Case{0, true, 8.0, 0.8147, &kcrit}, Case{0, true, 0.1, 1.0, &kcrit},
                         Case{0, false, 8.0, 0.6991, &km}, Case{0, false, 0.1, 1.0, &km},
                         Case{2, true, 0.1, 1.0, &kc}, Case{2, false, 0.1, 1.0, &kc}}) {
        SCOPED_TRACE(testing::Message() << k.kind << " " << k.en << " " << k.lef);
        c.section_kind = k.kind;
        Design_EC5_Nad_Params = k.en ? &annex : nullptr;
        Component_Settings().Design_Norm = k.en ? NORM_EC5 : NORM_DIN1052;
        e.lef = k.lef;
        e.kc = {k.factor, k.factor, k.factor};
        const std::string t = printed_system();
        for (const std::string* h : {&kcrit, &km, &kc}) EXPECT_EQ(has(t, *h), h == k.heading) << *h;
        EXPECT_TRUE(has(t, Kav_Format_String("%.4f", k.factor))) << t;
        // i_z = 0.289 b = 28.9 mm of the column buckling only where k_c is printed
        EXPECT_EQ(has(t, "28.9000"), k.heading == &kc) << t;
    }
    Design_EC5_Nad_Params = &annex;
}

// The joints of a three-part section (flanges to web, top and bottom) are
// described apart when they came out differently, each under its flange; a
// two-part section has one joint, and equal joints are described once.
TEST_F(BuiltUpPointTest, DifferentTopAndBottomJointsAreDescribedApart) {
    ComponentSettings& c = Component_Settings();
    c.part_width = {12, 4, 12};
    c.part_height = {4, 30, 4};
    TimberElement& e = nailed_bar(2);
    e.distances[0] = 0.06;
    for (ConnectionSlot* j : {&e.connections.joint_1, &e.connections.joint_2}) {
        j->input.fastener_kind = kFastenerNail;
        j->input.shear_planes = 1;
        j->result.Rk = j->result.Rk_sum = 1000;
        j->result.gamma_M = 1.3;
        j->result.K_ser = 900;
    }
    const std::string top = Cp850("Gurt Oben: 2-reihig mit a╬\\1╬r╬b = 60.0 mm");
    const std::string bottom = Cp850("Gurt Unten: 2-reihig mit a╬\\1╬r╬b = 60.0 mm");
    struct Case {
        int kind;
        double bottom_rk;
        bool apart;
    };
    for (const Case k : {Case{2, 1000, false}, Case{2, 1250, true}, Case{6, 1250, true}, Case{3, 1250, false}}) {
        c.section_kind = k.kind;
        e.connections.joint_2.result.Rk_sum = k.bottom_rk;
        const std::string t = printed_system();
        EXPECT_EQ(has(t, top), k.apart) << k.kind << " " << k.bottom_rk;
        EXPECT_EQ(has(t, bottom), k.apart) << k.kind << " " << k.bottom_rk;
        EXPECT_TRUE(has(t, "1000.0 N")) << k.kind;
        EXPECT_EQ(has(t, "1250.0 N"), k.apart) << k.kind << " " << k.bottom_rk;
    }
}

}  // namespace

namespace {

// A detail point of a glued I-section (flanges 12 x 4, web 4 x 30 cm, GL24h
// with E = 11500 N/mm², gamma = 1) checked and printed: the row of the point
// carries the parts' forces and stresses of the check, and the print states
// them. By DIN EN 1995-1-1, Annex B with M = 40 kNm: (EI)ef by (B.1), the
// flange's mean stress (B.7) sigma_1 = E a_1 M/(EI)ef with a_1 = 17 cm and
// its bending stress (B.8) sigma_m,1 = 0.5 E h_1 M/(EI)ef, the web's bending
// stress 0.5 E h_2 M/(EI)ef; as forces of the flange N_1 = sigma_1 A_1 and
// M_1 = sigma_m,1 b h²/6.
TEST_F(BuiltUpPointTest, DetailRowCarriesAndPrintsTheForcesAndStressesOfTheCheck) {
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_BUILT_UP;
    cs.section_kind = 2;
    Reset_Utilisation_Rows();
    Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
    Reset_Detail_Points();
    DetailBarPoint dp;
    dp.bar = Bar_At_Index(0)->number;
    dp.s = 2.5;
    Detail_Points().bar_points.push_back(dp);

    BuiltUpSection s;
    s.kind = 2;
    s.b = {4, 12, 12};
    s.h = {30, 4, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        s.A[i] = s.b[i] * s.h[i];
        s.I[i] = s.b[i] * std::pow(s.h[i], 3) / 12;
    }
    s.connection = -1;
    s.glue_width = {0, 4, 4};
    for (auto& st : s.state) {
        st.gamma = {1, 1, 1};
        st.a = {0, -17, 17};
        st.E = {11500, 11500, 11500};
    }
    Ec5CheckInputs in;
    in.variant = 1;
    in.service_class = 1;
    in.check_gamma_m = 1.3;
    for (auto& p : in.part) p = {2, 2, 0, 0, 24, 19.2, 24, 3.5, 3.5, 9600, 540, 0.7, 0, 0};  // GL24h
    in.annex = &annex;
    // V small enough that the flange at the moment maximum governs, so that
    // the row prints the states of that moment (with V = 30 kN the web's
    // shear on k_cr b_w would govern, the same at either moment).
    const double M = 40, V = 20;
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 2.5;
    p.envelope = {0, 0, 0, M, -V, 0.8 * V, 0, 0};
    PointCheckParams params;
    params.gamma_m = 1.3;
    params.duration_class = 2;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, nullptr), 1);
    const auto& rows = Utilisation_Rows();
    ASSERT_EQ(rows.count, UTILISATION_SUMMARY_ROWS + 1);
    const UtilisationRow& r = rows[rows.count - 1];

    const double E = 11500;
    const double ei = E * (4 * 27000.0 / 12 + 2 * (12 * 64.0 / 12) + 2 * 48 * 17 * 17);  // (B.1), N/mm² cm⁴
    const double sigma1 = 1000 * E * 17 * M / ei, sigma_m1 = 1000 * 0.5 * E * 4 * M / ei;  // N/mm²
    const double sigma_m2 = 1000 * 0.5 * E * 30 * M / ei;
    const double N1 = sigma1 * 4800, M1 = sigma_m1 * 120 * 40 * 40 / 6;  // N, Nmm
    for (int k = 0; k < 2; ++k) {
        const int state = 2 * k + 1;  // the moment maximum of either stiffness state
        EXPECT_NEAR(std::fabs(r.forces[1][static_cast<std::size_t>(state)].N) * 1000, N1, 1e-6 * N1) << state;
        EXPECT_NEAR(std::fabs(r.forces[1][static_cast<std::size_t>(state)].My) * 1e6, M1, 1e-6 * M1) << state;
        EXPECT_NEAR(std::fabs(r.stresses[0][static_cast<std::size_t>(state)].sigma_My_top), sigma_m2, 1e-9) << state;
        EXPECT_EQ(r.forces[1][static_cast<std::size_t>(2 * k)].N, 0.0);  // M minimum = 0
    }
    const std::string t = print_row(r);
    EXPECT_TRUE(has(t, Kav_Format_String("%.0f", N1))) << t;
    EXPECT_TRUE(has(t, Kav_Format_String("%.0f", M1))) << t;
    EXPECT_TRUE(has(t, Kav_Format_String("%.2f", sigma_m2))) << t;

    // The glue line as the check kept it: S = γ A a of the flange, τ of the
    // larger shear force |V_min|, f_v,d = k_cr k_mod f_v,k / γM with the
    // recommended k_cr = 0.67 of DIN EN 1995-1-1, 6.1.7(2).
    Bar_At_Index(0)->element->fastener_kind = kFastenerGlued;
    ASSERT_NE(annex.kcr_rule, 2);
    ASSERT_EQ(annex.kcr_solid_glulam, 0.67);
    const double fvd = 0.67 * 0.8 * 3.5 / 1.3, tau_glue = 10 * E * 48 * 17 * V / (ei * 4);
    const std::string glued = print_row(r);
    EXPECT_TRUE(has(glued, Kav_Format_String("Klebefuge mit fv1,d = %.3lf N/mm", fvd))) << glued;
    EXPECT_TRUE(has(glued, Kav_Format_String("%.0f", 48.0 * 17))) << glued;
    EXPECT_TRUE(has(glued, Kav_Format_String("%.4f", tau_glue))) << glued;
    EXPECT_TRUE(has(glued, Kav_Format_String("%.2f", tau_glue / fvd))) << glued;
    // A glue line without strength fails the point; its print shows the
    // failed utilisation the check gave, not a joint without load.
    in.part[1].fj = 0;
    ASSERT_EQ(NchwEC5_Check_Built_Up(in, s, CHECK_KIND_EC5_ULS, p, params, nullptr), 1);
    const std::string failed = print_row(rows[rows.count - 1]);
    EXPECT_TRUE(has(failed, "Klebefuge mit fv1,d = 0.000 N/mm")) << failed;
    EXPECT_TRUE(has(failed, Kav_Format_String("%.2f", FAILED_UTILISATION))) << failed;
    Reset_Detail_Points();
}

}  // namespace

namespace {

// A web with one doubling (kind 1) whose second bar goes without it: the
// bars' table marks that bar in a column of its own, the net section table
// leaves it out, and the fastener rows say of it only that it has no
// doubling. Where every bar has its doubling the column is not printed;
// where none has, the net section table is not.
TEST_F(BuiltUpPointTest, BarWithoutItsDoublingIsMarkedAndHasNoJoint) {
    ComponentSettings& c = Component_Settings();
    c.section_kind = 1;
    c.part_width = {10, 20, 0};
    c.part_height = {24, 6, 0};
    Reset_Bar_List();
    BeamBar* first = Insert_Bar(nullptr);
    first->length = 2.5;
    BeamBar* second = Insert_Bar(first);
    second->length = 2.5;
    Insert_Bar(second);
    Renumber_Bars();
    for (int i = 0; i < 2; ++i) {
        TimberElement& e = *Bar_At_Index(i)->element;
        e.fastener_kind = kFastenerNail;
        e.d = 5.5;
        e.l = 140;
        e.rows = 2;
        e.distances[0] = 0.06;
    }
    nailed_bar(2);
    const std::string column = "Querschnittsausfall", net = "Nettoquerschnittswerte";
    const std::string without =
        Cp850("╬bAbschnitt 2 von x╬\\A╬r╬b = 2.50 m bis x╬\\E╬r╬b = 5.00, keine Aufdoppelung");
    const std::string rows = Cp850("2-reihig mit a╬\\1╬r╬b = 60.0 mm");
    struct Case {
        int first, second;  // the bars' doubling
        bool column, net, without;
        int rows;    // fastener descriptions
        int marked;  // "keine Aufdoppelung": in the column and in the fastener rows
    };
    for (const Case k : {Case{1, 0, true, true, true, 1, 2}, Case{1, 1, false, true, false, 2, 0},
                         Case{0, 0, true, false, true, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << k.first << " " << k.second);
        Bar_At_Index(0)->element->doubling = k.first;
        Bar_At_Index(1)->element->doubling = k.second;
        const std::string t = printed_system();
        EXPECT_EQ(has(t, column), k.column);
        EXPECT_EQ(has(t, net), k.net);
        EXPECT_EQ(has(t, without), k.without) << t;
        auto count = [&](const std::string& p) {
            int n = 0;
            for (std::size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count(rows), k.rows) << t;
        EXPECT_EQ(count("keine Aufdoppelung"), k.marked) << t;
    }
}

}  // namespace
