// The bearing-pressure table of the print list, filled from the result buffer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "checks/bearing_check.h"
#include "checks/bearing_support.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "model/bars.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/bearing_print.h"

namespace {

struct BearingPrintTest : ::testing::Test {
    NadEC5Params annex;
    ResultBlock* block = nullptr;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Kav_Writer_Reset_State();
        ResultBuffer& b = Check_Run_State().EC5_Results;
        Alloc_Result_Buffer(b, BufferCode::EC5, {0.0, 3.0, 6.0}, {0.0, 2.0, 4.0, 6.0}, {});
        block = b.Block(CHECK_TYPE_EC5_ULS);
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Check_Run_State();
        Reset_Component_Settings();
        Kav_Writer_Reset_State();
    }
    // A support's result row and its bearing record: a negative kc90 is
    // one the user entered; l_ef = l + 0 at the beam's end + 30 mm.
    void support(int i, double lef, double width, double force_kn, double kmod, double kc90, double fc90d) {
        auto at = [&](int r) -> double& { return (*block)[STORE_SUPPORT + r][static_cast<std::size_t>(i)]; };
        at(SR_CONTACT) = lef;
        at(SR_WIDTH) = width;
        at(SR_FORCE) = force_kn;
        at(SR_KMOD_1) = kmod;
        at(SR_KC90_1) = std::fabs(kc90);
        SupportBearing& r = Check_Run_State().EC5_Results.bearing.at(static_cast<std::size_t>(i));
        r.evaluated = true;
        r.kc90 = {std::fabs(kc90), std::fabs(kc90)};
        r.kc90_entered = kc90 < 0;
        r.kc90_condition = r.kc90_entered ? "" : "Wert des Werkstoffs";
        r.contact = Effective_Contact(lef - 30, 30, {0, 1000}, {KC90_NO_NEIGHBOUR, KC90_NO_NEIGHBOUR});
        at(SR_FC90D_1) = fc90d;
        // DIN EN 1995-1-1 (6.3): sigma = F / A_ef, u = sigma / (kc90 fc90d).
        const double sigma = force_kn * 1000.0 / (lef * width);
        at(SR_SIGMA) = sigma;
        at(SR_UTILISATION) = sigma / (std::fabs(kc90) * fc90d);
    }
    static bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
};

TEST_F(BearingPrintTest, SkippedSupportsUserFactorAndVerdict) {
    ASSERT_NE(block, nullptr);
    // A: 100 mm × 140 mm, 20 kN: sigma = 1.429 N/mm², u = 1.429 / (1.25 × 1.73) = 0.661.
    support(0, 100, 140, 20.0, 0.9, -1.25, 1.73);
    support(2, 120, 140, 25.0, 0.9, 1.0, 1.73);  // C: sigma = 1.488, u = 0.860
    KavStream out;
    Dru_Print_Bearing_Pressure(&out);
    const std::string& t = out.Text();
    EXPECT_TRUE(has(t, "1.25*"));
    EXPECT_TRUE(has(t, "1.00 "));
    EXPECT_TRUE(has(t, "Kein Nachweis von Lager B, D!"));
    EXPECT_TRUE(has(t, "* =  benutzerdefinierter Wert"));
    const double u_c = 25000.0 / (120 * 140) / 1.73;
    EXPECT_TRUE(has(t, Kav_Format_String("f\x81r den Haupttr\x84ger(u = %.3lf) erf\x81llt!", u_c)));
    EXPECT_TRUE(has(t, " 14000")) << "A_ef = 100 mm × 140 mm";
    EXPECT_TRUE(has(t, " 20000")) << "A_P in N";
    // l_ef with its parts, for every support with a row.
    EXPECT_TRUE(has(t, " l\xCE\\ef\xCEr nach DIN EN 1995-1-1, 6.1.5: l + je Seite min(30 mm; a; l; l\xCE\\1\xCEr/2)"));
    EXPECT_TRUE(has(t, " l\xCE\\ef\xCEr an Lager A: l = 70 mm, links + 0 mm (Holz \x81" "ber den Lagerrand a = 0 mm), "
                       "rechts + 30 mm (h\x94" "chstens 30 mm): l\xCE\\ef\xCEr = 100 mm"))
        << t;
    EXPECT_TRUE(has(t, " l\xCE\\ef\xCEr an Lager C: l = 90 mm,"));
    // The rule's line only beside a value the program chose.
    EXPECT_FALSE(has(t, "c,90\xCEr = 1.25 an Lager A"));
    EXPECT_TRUE(has(t, "c,90\xCEr = 1.00 an Lager C: Wert des Werkstoffs"));
}

// "Entered by hand" is the record's flag, not a sign of the stored value.
TEST_F(BearingPrintTest, EnteredFactorMarkedByTheRecord) {
    ASSERT_NE(block, nullptr);
    support(1, 150, 140, 20.0, 0.9, 1.5, 1.73);
    KavStream automatic;
    Dru_Print_Bearing_Pressure(&automatic);
    EXPECT_TRUE(has(automatic.Text(), "1.50 ")) << automatic.Text();
    EXPECT_FALSE(has(automatic.Text(), "1.50*"));
    Check_Run_State().EC5_Results.bearing.at(1).kc90_entered = true;
    KavStream entered;
    Dru_Print_Bearing_Pressure(&entered);
    EXPECT_TRUE(has(entered.Text(), "1.50*")) << entered.Text();
    EXPECT_TRUE(has(entered.Text(), "* =  benutzerdefinierter Wert"));
    EXPECT_FALSE(has(entered.Text(), "an Lager B: Wert des Werkstoffs"));
}

TEST_F(BearingPrintTest, LimitAndNoCheckAtAll) {
    ASSERT_NE(block, nullptr);
    support(1, 100, 100, 10.0, 1.0, 1.0, 1.0);
    (*block)[STORE_SUPPORT + SR_UTILISATION][1] = 1.0001;
    KavStream out;
    Dru_Print_Bearing_Pressure(&out);
    EXPECT_TRUE(has(out.Text(), "(u = 1.000) erf\x81llt!"));
    EXPECT_FALSE(has(out.Text(), "nicht erf\x81llt"));
    EXPECT_FALSE(has(out.Text(), "benutzerdefiniert"));
    // No support with a bearing length: all skipped, no verdict.
    (*block)[STORE_SUPPORT + SR_CONTACT][1] = 0.01;
    KavStream none;
    Dru_Print_Bearing_Pressure(&none);
    EXPECT_TRUE(has(none.Text(), "Kein Nachweis von Lager A, B, C, D!"));
    EXPECT_FALSE(has(none.Text(), "erf\x81llt"));
}

TEST_F(BearingPrintTest, FailedSupportSaysNotMet) {
    ASSERT_NE(block, nullptr);
    support(3, 50, 100, 20.0, 0.9, 1.0, 1.73);  // sigma = 4.0, u = 2.312
    KavStream out;
    Dru_Print_Bearing_Pressure(&out);
    EXPECT_TRUE(has(out.Text(), Kav_Format_String("(u = %.3lf) nicht erf\x81llt!", 4.0 / 1.73)));
}

// A utilisation that is no number (or an infinite one) is never counted
// as met, whatever the other supports give: no verdict, the reason instead.
TEST_F(BearingPrintTest, UtilisationThatIsNoNumberGivesNoVerdict) {
    ASSERT_NE(block, nullptr);
    for (double bad : {std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(bad);
        for (int first : {0, 2}) {
            support(0, 100, 140, 20.0, 0.9, 1.0, 1.73);  // u = 0.826
            support(2, 120, 140, 25.0, 0.9, 1.0, 1.73);
            (*block)[STORE_SUPPORT + SR_UTILISATION][static_cast<std::size_t>(first)] = bad;
            KavStream out;
            Dru_Print_Bearing_Pressure(&out);
            EXPECT_FALSE(has(out.Text(), "erf\x81llt")) << out.Text();
            EXPECT_TRUE(has(out.Text(), "nicht bestimmbar")) << out.Text();
        }
    }
}

TEST_F(BearingPrintTest, SupportsAreNamedByTheirNode) {
    ASSERT_NE(block, nullptr);
    // A beam whose nodes 2 and 5 carry no support (the start of a
    // reinforcement, a hinge): its supports are the nodes A, C, D and F.
    std::vector<BeamBar> bars(4);
    const int nodes[] = {1, 3, 4, 6};
    ResultBuffer& b = Check_Run_State().EC5_Results;
    b.bar_support.clear();
    for (std::size_t k = 0; k < bars.size(); ++k) {
        bars[k].number = nodes[k];
        b.bar_support.push_back(&bars[k]);
    }
    support(0, 100, 140, 20.0, 0.9, 1.0, 1.73);
    support(2, 120, 140, 25.0, 0.9, 1.0, 1.73);
    KavStream out;
    Dru_Print_Bearing_Pressure(&out);
    const std::string& t = out.Text();
    EXPECT_TRUE(has(t, "\n  A ") || has(t, "\n  A  ")) << t;
    EXPECT_TRUE(has(t, "\n  D ")) << t;
    EXPECT_FALSE(has(t, "\n  B ")) << t;
    EXPECT_TRUE(has(t, "Kein Nachweis von Lager C, F!")) << t;
}

}  // namespace
