// The floor-vibration check print and its criterion lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/vibration.h"

namespace {

struct VibrationTest : ::testing::Test {
    void SetUp() override {
        Reset_Component_Settings();
        Reset_Vibration_Results();
        Kav_Writer_Reset_State();
        Dru_Set_Plain_Verdicts(false);
        ComponentSettings& cs = Component_Settings();
        cs.Component_Variant = VARIANT_FLOOR;
        cs.vibration_check = 1;
    }
    void TearDown() override {
        Reset_Component_Settings();
        Reset_Vibration_Results();
        Kav_Writer_Reset_State();
        Dru_Set_Plain_Verdicts(false);
    }
    static std::string print(int code = 0) {
        KavStream out;
        Dru_Print_Vibration_Check(&out, code);
        return out.Text();
    }
    static bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
    // The headings in the order written (from their bookmarks).
    static std::vector<std::string> headings(const std::string& t) {
        std::vector<std::string> out;
        for (std::size_t at = t.find("#BOOKMARK\n"); at != std::string::npos; at = t.find("#BOOKMARK\n", at + 1)) {
            const auto from = t.find('\n', t.find('\n', at) + 1);
            const std::string line = t.substr(from + 1, t.find('\n', from + 1) - from - 1);
            for (const char* h : {"Eigenfrequenz", "Steifigkeitskriterium", "Einheitsimpulsgeschwindigkeit",
                                  "Fersenauftritt", "Beschleunigung/Resonanz", "Konstruktive Anforderungen"})
                if (line.find(h) != std::string::npos) out.push_back(h);
        }
        return out;
    }
};

TEST_F(VibrationTest, NothingOutsideFloorsOrWithTheCheckOff) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    EXPECT_EQ(print(), "");
    Component_Settings().Component_Variant = VARIANT_FLOOR;
    Component_Settings().vibration_check = 0;
    EXPECT_EQ(print(), "");
}

TEST_F(VibrationTest, StiffnessCriterionAtItsLimitIsMet) {
    VibrationResults& r = Vibration_Results();
    r.w = r.w_limit = 1.5;
    KavStream out;
    EXPECT_EQ(Dru_Print_Stiffness_Criterion(&out, 0, "w(1kN)"), 1);
    EXPECT_TRUE(has(out.Text(), "w(1kN) = 1.50 mm \xF3 w\xCE\\grenz\xCEr = 1.5 mm \x88 " + Dru_Criterion_Met_Text()));
    Dru_Set_Plain_Verdicts(true);
    KavStream plain;
    Dru_Print_Stiffness_Criterion(&plain, 0, "w(1kN)");
    EXPECT_TRUE(has(plain.Text(), "= 1.5 mm \x88 \n"));
}

TEST_F(VibrationTest, AccelerationAtComfortLimitAndAboveItsLimit) {
    VibrationResults& r = Vibration_Results();
    r.a = 0.3;
    r.a_limit = 0.5;
    KavStream out;
    EXPECT_EQ(Dru_Print_Acceleration_Criterion(&out), 1);
    EXPECT_TRUE(has(out.Text(), Cp850("a = 0.3000 m/s╬/2╬r > 0.3 m/s╬/2╬r ê Spürbar, nicht störend")));
    r.a = 0.6;
    KavStream over;
    EXPECT_EQ(Dru_Print_Acceleration_Criterion(&over), 0);
    EXPECT_TRUE(has(over.Text(), Cp850("a = 0.6000 m/s╬/2╬r > a╬\\grenz╬r = 0.5000 m/s╬/2╬r ê ") + Dru_Criterion_Not_Met_Text()));
}

TEST_F(VibrationTest, EurocodeSequences) {
    VibrationResults& r = Vibration_Results();
    r.frequency = r.frequency_limit = 8.0;  // equal: met
    r.w = 1.0;
    r.w_limit = 1.5;
    r.v = 0.01;
    r.v_limit = 0.02;
    std::string t = print();
    EXPECT_TRUE(has(t, Cp850("f╬\\e╬r = 8.000 Hz ") + "\xF2" + Cp850(" f╬\\e╬r = 8 Hz")));
    EXPECT_EQ(headings(t), (std::vector<std::string>{"Eigenfrequenz", "Steifigkeitskriterium", "Einheitsimpulsgeschwindigkeit"}));
    EXPECT_TRUE(has(t, Cp850("Nachweis erfüllt!")));
    // Stiffness not met: the unit impulse is not looked at.
    r.w = 2.0;
    t = print();
    EXPECT_EQ(headings(t), (std::vector<std::string>{"Eigenfrequenz", "Steifigkeitskriterium"}));
    EXPECT_TRUE(has(t, Cp850("Nachweis nicht erfüllt!")));
    // Below the limit frequency: heel impact, then acceleration only when it fails.
    r.frequency = 6.0;
    r.heel_v = 0.05;
    r.heel_v_limit = 0.04;
    r.a = 0.1;
    r.a_limit = 0.2;
    t = print();
    EXPECT_EQ(headings(t), (std::vector<std::string>{"Eigenfrequenz", "Fersenauftritt", "Beschleunigung/Resonanz"}));
    EXPECT_TRUE(has(t, Cp850("Nachweis erfüllt!")));
}

TEST_F(VibrationTest, ResearchMethodSequences) {
    Component_Settings().vibration_method = 1;
    VibrationResults& r = Vibration_Results();
    r.frequency = 4.4;
    r.frequency_limit = 8.0;
    std::string t = print();
    EXPECT_TRUE(has(t, "Genauere Untersuchung"));
    EXPECT_TRUE(has(t, "f\xCE\\e\xCEr = 4.400 Hz < f\xCE\\e\xCEr = 4.5 Hz"));
    EXPECT_EQ(headings(t), (std::vector<std::string>{"Eigenfrequenz"}));
    EXPECT_TRUE(has(t, Cp850("Nachweis nicht erfüllt!")));
    r.frequency = 6.0;
    r.a = r.a_limit = 0.05;
    r.w = 0.5;
    r.w_limit = 1.0;
    // the intermediate values the detailed form states
    r.e_longitudinal = r.e_transverse = 11000;
    r.i_longitudinal = r.i_transverse = 1e5;
    r.ei_longitudinal = r.ei_transverse = 1.1;
    r.mass = 150;
    r.k_f = r.alpha = r.f_alpha = 1;
    r.b_ef = r.x_max_f = r.x_max_w = r.w_max = 0.5;
    t = print(VIBRATION_EXPLAIN_CODE);
    EXPECT_TRUE(has(t, Cp850("a = 0.05000 m/s╬/2╬r ") + "\xF3" + Cp850(" a╬\\grenz╬r = 0.05 m/s╬/2╬r")));
    EXPECT_EQ(headings(t), (std::vector<std::string>{"Eigenfrequenz", "Steifigkeitskriterium", "Konstruktive Anforderungen"}));
    EXPECT_TRUE(has(t, "Nach [\"Schwingungs- und D\x84mpfungsverhalten"));
    EXPECT_TRUE(has(t, Cp850("Nachweis erfüllt!")));
}

TEST_F(VibrationTest, ApproximationWithoutStiffnessesLeavesTheEiLineOut) {
    Component_Settings().vibration_solution = 1;
    VibrationResults& r = Vibration_Results();
    r.ei_longitudinal = r.ei_transverse = r.mass = 0;
    const std::string t = print(VIBRATION_EXPLAIN_CODE);
    EXPECT_TRUE(has(t, "m = 0.0 kG/m"));
    EXPECT_FALSE(has(t, "MNm"));
}

// A check that computed nothing (not run, refused, no mass) is never met:
// every value it would state is named as not computed, and so is the check.
TEST_F(VibrationTest, UncomputedValuesAreNamedAndTheCheckIsNotDone) {
    const std::string missing = Cp850("nicht berechnet");
    for (int code : {0, VIBRATION_EXPLAIN_CODE}) {
        Reset_Vibration_Results();
        std::string t = print(code);
        EXPECT_TRUE(has(t, Cp850("Nachweis nicht geführt!"))) << code;
        EXPECT_FALSE(has(t, Cp850("erfüllt!"))) << code;
        EXPECT_TRUE(has(t, missing)) << code;
        // The frequency is named with its subscript in the print codes, not
        // with the bytes of the source text.
        EXPECT_TRUE(has(t, Cp850("f╬\\e╬r nicht berechnet"))) << code;
        EXPECT_FALSE(has(t, "\xE2\x95\xAC")) << code;
        // The refusal is stated with it.
        Vibration_Results().refusal = "Schwingnachweis kann nicht geführt werden, da keine Eigengewichtsmasse vorhanden ist";
        t = print(code);
        EXPECT_TRUE(has(t, Cp850("da keine Eigengewichtsmasse vorhanden ist"))) << code;
        EXPECT_FALSE(has(t, Cp850("erfüllt!"))) << code;
    }
    // The frequency and the stiffness criterion met, the unit-impulse
    // velocity not computed: not met, not done.
    VibrationResults& r = Vibration_Results();
    r.frequency = 9.0;
    r.frequency_limit = 8.0;
    r.w = 1.0;
    r.w_limit = 1.5;
    const std::string t = print();
    EXPECT_TRUE(has(t, "v " + missing));
    EXPECT_FALSE(has(t, Cp850("Nachweis erfüllt!")));
    EXPECT_TRUE(has(t, Cp850("Nachweis nicht geführt!")));
    // With it computed the check is met.
    r.v = 0.01;
    r.v_limit = 0.02;
    EXPECT_TRUE(has(print(), Cp850("Nachweis erfüllt!")));
    // The detailed form names every value it states: a missing mass leaves
    // the check not done although its criteria are met.
    Component_Settings().vibration_solution = 1;
    EXPECT_TRUE(has(print(VIBRATION_EXPLAIN_CODE), Cp850("m = nicht berechnet")));
    EXPECT_TRUE(has(print(VIBRATION_EXPLAIN_CODE), Cp850("Nachweis nicht geführt!")));
}

// The unit-impulse and heel-impact lines, velocities printed in mm/s. With
// the explaining code n40 is stated before v, unless v was found without it
// (a joist floor without transverse stiffness, v = 1/D): there is no n40 to
// state and v is complete. A heel impact above its limit stops there; met,
// the comfort line follows, 0.3 m/s² itself already noticeable.
TEST_F(VibrationTest, UnitImpulseAndHeelImpactLines) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double n40, v_ms, v_limit;
        int code, met;
        const char* n40_line;  // nullptr: no n40 line
        const char* v, * relation, * limit;
    };
    const Case cases[] = {
        {0.5, 0.010, 0.012, VIBRATION_EXPLAIN_CODE, 1, "n╬\\40╬r = 0.5000", "v = 10.000 mm/s", "\xF3", "12.000 mm/s"},
        {0.5, 0.012, 0.012, 0, 1, nullptr, "v = 12.000 mm/s", "\xF3", "12.000 mm/s"},
        {nan, 0.020, 0.012, VIBRATION_EXPLAIN_CODE, 0, nullptr, "v = 20.000 mm/s", ">", "12.000 mm/s"},
    };
    for (const Case& c : cases) {
        VibrationResults& r = Vibration_Results();
        r.n40 = c.n40;
        r.v = c.v_ms;
        r.v_limit = c.v_limit;
        KavStream out;
        EXPECT_EQ(Dru_Print_Unit_Impulse_Criterion(&out, c.code), c.met) << c.v_ms;
        const std::string t = out.Text();
        EXPECT_EQ(has(t, Cp850("n╬\\40")), c.n40_line != nullptr) << c.v_ms;
        if (c.n40_line) {
            EXPECT_TRUE(has(t, Cp850(c.n40_line))) << c.v_ms;
        }
        const std::string verdict = c.met ? Dru_Criterion_Met_Text() : Dru_Criterion_Not_Met_Text();
        EXPECT_TRUE(has(t, Cp850(c.v) + " " + c.relation + Cp850(" v╬\\grenz╬r = ") + Cp850(c.limit + std::string(" ê ")) + verdict))
            << c.v_ms;
        EXPECT_FALSE(has(t, Cp850("nicht berechnet"))) << c.v_ms;
    }
    VibrationResults& r = Vibration_Results();
    r.heel_v = 0.05;
    r.heel_v_limit = 0.04;
    r.a = 0.3;
    KavStream over;
    EXPECT_EQ(Dru_Print_Heel_Impact_Criterion(&over), 0);
    EXPECT_TRUE(has(over.Text(), Cp850("v = 50.000 mm/s > v╬\\grenz╬r = 40.000 mm/s ê ") + Dru_Criterion_Not_Met_Text()));
    EXPECT_FALSE(has(over.Text(), "Beschleunigung"));
    r.heel_v_limit = 0.05;
    KavStream met;
    EXPECT_EQ(Dru_Print_Heel_Impact_Criterion(&met), 1);
    EXPECT_TRUE(has(met.Text(), "Beschleunigung/Resonanz"));
    EXPECT_TRUE(has(met.Text(), Cp850("a = 0.300000 m/s╬/2╬r > 0.3 m/s╬/2╬r ê Spürbar, nicht störend")));
}

// A joist floor whose build-up is not counted across the joists takes the
// velocity of one joist: EI_quer is stated as taken as 0 with the reason
// (the screed's stiffness not chosen, or its plate action not), in both
// solutions; n40, which that velocity does not use, is not stated even where
// the check left a value; and the criterion names k with the values v rests
// on. Two spans 3.6 and 4.5 m: L_min/L = 0.80, k = 1.15; m = 152.9 kg/m²,
// w_L = 0.625 m, L = 4.5 m give v = 1/(1.15·152.9·0.625·4.5/2 + 50) =
// 1/297.27 = 3.364 mm/s.
TEST_F(VibrationTest, JoistFloorWithoutTransverseStiffnessSaysWhyAndNamesK) {
    struct Case {
        int solution, screed, plate;
        double thickness;
        const char* why;
    };
    const Case cases[] = {
        {1, 0, 0, 0, "die Steifigkeit des Estrichs ist nicht berücksichtigt"},
        {1, 0, 0, 18, "die Steifigkeit des Estrichs (t = 18 mm) ist nicht berücksichtigt"},
        {0, 1, 0, 18, "die Plattenwirkung des Estrichs (t = 18 mm) (Steifigkeit in Querrichtung) ist nicht "
                      "berücksichtigt"},
    };
    const double v = 1 / (1.15 * 152.9 * 0.625 * 4.5 / 2 + 50);
    ASSERT_NEAR(1000 * v, 3.364, 0.0005);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ComponentSettings& cs = Component_Settings();
        cs.vibration_method = 0;
        cs.vibration_solution = c.solution;
        cs.screed_stiffness = c.screed;
        cs.screed_thickness = c.thickness;
        VibrationResults& r = Vibration_Results();
        r = VibrationResults{};
        r.plate_action = c.plate;
        r.single_joist_velocity = true;
        r.ei_longitudinal = 2.02752;
        r.ei_transverse = 0;
        r.n40 = 0;  // left by the plate model, not used
        r.k = 1.15;
        r.span_ratio = 3.6 / 4.5;
        r.criteria_mass = 152.9;
        r.load_width = 0.625;
        r.span = 4.5;
        r.frequency = 8.93;
        r.frequency_limit = 8.0;
        r.v = v;
        r.v_limit = 0.02;
        const std::string t = print(VIBRATION_EXPLAIN_CODE);
        EXPECT_TRUE(has(t, Cp850("EI╬\\quer╬r = 0 angesetzt"))) << t;
        EXPECT_TRUE(has(t, Cp850(std::string("EI╬\\quer╬r = 0: Balkendecke, ") + c.why +
                                 "; ohne Quersteifigkeit trägt ein Balken allein")))
            << t;
        EXPECT_FALSE(has(t, "0.000000 MNm")) << t;
        EXPECT_FALSE(has(t, Cp850("n╬\\40"))) << t;
        EXPECT_TRUE(has(t, Cp850("v = 3.364 mm/s"))) << t;
        EXPECT_TRUE(has(t, Cp850("k = 1.150 (Beiwert des Stützweitenverhältnisses L╬\\min╬r/L = 0.80), m = 152.9 "
                                 "kg/m╬/2╬r, w╬\\L╬r = 0.625 m, L = 4.50 m")))
            << t;
    }
    // With the board counted across the joists the floor's own values stand.
    VibrationResults& r = Vibration_Results();
    r.single_joist_velocity = false;
    r.ei_transverse = 0.0017;
    r.n40 = 2.5;
    const std::string t = print(VIBRATION_EXPLAIN_CODE);
    EXPECT_TRUE(has(t, Cp850("EI╬\\quer╬r = 0.001700 MNm"))) << t;
    EXPECT_TRUE(has(t, Cp850("n╬\\40╬r = 2.5000"))) << t;
    EXPECT_FALSE(has(t, "Beiwert")) << t;
}

}  // namespace
