// The check options print: factor lines, the options of each active check
// and its lists, the vibration verdict text.

#include <gtest/gtest.h>

#include <string>

#include "combination/checkset.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/check_options.h"
#include "sheetdata/check_params.h"

namespace {

struct CheckOptionsTest : ::testing::Test {
    NadEC5Params annex;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Combination_State();
        Reset_Check_Option_Hooks();
        Kav_Writer_Reset_State();
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Combination_State();
        Reset_Check_Option_Hooks();
        Kav_Writer_Reset_State();
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(CheckOptionsTest, ActiveChecksWithOptionsAndLists) {
    auto& set = Nchw_Check_Set();
    set = Create_NchwCheckSet();
    CalcNchw* uls = Add_New_CalcNchw(set.get(), NCHW_HAS_LKOM | NCHW_HAS_EXTR, 1, 1, "Tragf\x84higkeit", 221, nullptr);
    CalcNchw* off = Add_New_CalcNchw(set.get(), 0, 2, 2, "aus", 224, nullptr);
    Set_CalcNchw_Active(off, 0);
    CalcNchw* defl = Add_New_CalcNchw(set.get(), 0, 3, 3, "", 222, nullptr);
    ASSERT_TRUE(uls && defl);
    Add_New_CalcLkom(uls, 0, 1, 1, "");        // no name: the colon becomes a blank
    Add_New_CalcExtr(uls, 0, 1, 2, "");        // keeps colon and blank
    Add_New_CalcExtr(uls, 0, 2, 3, "Schnee");
    ComponentSettings& cs = Component_Settings();
    cs.ltb_check = 1;
    cs.bearing_check = 1;
    cs.recommended_limits = 0;
    cs.span_limits = {300, 200, 250};
    cs.cantilever_limits = {150, 100, 125};
    KavStream out;
    EXPECT_EQ(Dru_Print_Check_Options(&out), 1);
    const std::string& t = out.Text();
    // ä 0x84, ü 0x81, ¾ (0xF3) the less-or-equal sign of the print font.
    EXPECT_TRUE(has(t, " \n \xCE" "b  1: Tragf\x84higkeit\xCEr\n     Kippsicherheit wird nachgewiesen\n"
                       "     Nachweis der Auflagerpressung DIN EN 1995, 6.1.5 wird gef\x81hrt\n"
                       "     Extremierung 1  \n     Lastkollektiv 2: \n     Lastkollektiv 3: Schnee\n"))
        << t;
    EXPECT_FALSE(has(t, "aus"));
    EXPECT_TRUE(has(t, " \n \xCE" "b  2: \xCEr\n     \xCE" "bGrenzwerte f\x81r Verformungen vom Benutzer definiert!\xCEr\n"
                       "     w\xCE\\inst   \xCEr \xF3 l\xCE\\v\xCEr / 300, Kragarm: l\xCE\\v\xCEr / 150\n"
                       "     w\xCE\\fin    \xCEr \xF3 l\xCE\\v\xCEr / 200, Kragarm: l\xCE\\v\xCEr / 100\n"
                       "     w\xCE\\net,fin\xCEr \xF3 l\xCE\\v\xCEr / 250, Kragarm: l\xCE\\v\xCEr / 125\n"))
        << t;
    EXPECT_TRUE(has(t, "#END_OF_TEXT\n#BOOKMARK\n15\n"));

    KavStream failing;
    failing.Set_Failing(true);
    EXPECT_EQ(Dru_Print_Check_Options(&failing), 0);
}

TEST_F(CheckOptionsTest, FactorsNotByTheCode) {
    CheckParamPtrs p = Get_Check_Params();
    ASSERT_TRUE(p.gamma_by_code && p.gamma_m_persistent && p.kmod);
    *p.gamma_by_code = 0;
    *p.gamma_m_persistent = 1.3;
    *p.gamma_m_earthquake = 1.0;
    *p.gamma_m_accidental = 1.05;
    KavStream out;
    Dru_Print_Check_Options(&out);
    // └ (0xC0) is the print font's gamma, ß 0xE1.
    EXPECT_TRUE(has(out.Text(), "\xC0\xCE\\M,st\x84ndig+vor\x81" "berg.\xCEr = 1.30, \xC0\xCE\\M,Erdb.\xCEr = 1.00, "
                                "\xC0\xCE\\M,Au\xE1" "ergew.\xCEr = 1.05"))
        << out.Text();
    EXPECT_FALSE(has(out.Text(), "Modifikationsbeiwerte"));
}

TEST(VibrationVerdict, RedText) {
    EXPECT_EQ(Dru_Vibration_Not_Met_Text(), "\xCE{C 1 255 0 0}\xCEHKriterium nicht erf\x81llt!!!\xCE{C 768}");
}

}  // namespace
