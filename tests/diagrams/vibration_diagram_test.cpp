// The floor-vibration verdict: which lines each method and branch draws,
// the verdict, and the texts byte for byte (code page 850 with the screen
// font's symbols 0xF2 ≥, 0xF3 ≤, 0xFD ², 0x88 →).

#include "diagram_frame_fixture.h"
#include "diagrams/vibration_diagram.h"
#include "model/settings.h"

namespace {

// One case's inputs: the frequency and its limit are numbers to be compared, while each flag says
// whether that criterion is to be met.
struct Values {
    double f, f_lim;
    bool stiffness, impulse, heel, accel;
};

// The measured values stay fixed and a flag moves only the limit to one side of them. With a
// deflection of 1.0, stiffness true gives a limit of 1.5 (met) and false gives 0.5 (failed). The
// limits are spread over the results and work parts of the state, so a new criterion must be set
// in the part the drawing reads.
void Set_Values(const Values& v) {
    FloorVibrationState& s = Floor_Vibration_State();
    s.results.frequency = v.f;
    s.work.min_frequency = v.f_lim;
    s.results.deflection = 1.0;
    s.work.stiffness_limit = v.stiffness ? 1.5 : 0.5;
    s.results.velocity = 0.012;
    s.results.velocity_limit = v.impulse ? 0.02 : 0.01;
    s.results.heel_velocity = 0.010;
    s.results.heel_velocity_limit = v.heel ? 0.02 : 0.005;
    s.results.acceleration = 0.2;
    s.work.accel_limit = v.accel ? 0.4 : 0.1;
}

// First word of each line drawn, the verdict last.
std::vector<std::string> Diagram_Lines() {
    std::vector<std::string> out;
    // Cutting at a blank, equals sign or bracket turns "w(1kN) = 1.000 mm" into "w". A text
    // without any of these is kept whole, because substr accepts npos as the length.
    for (const auto& t : Diagram_Trace().texts) out.push_back(t.substr(0, t.find_first_of(" =(")));
    return out;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The verdict is 1 for met, 0 for not met and -1 when the method has no criterion
// here.
struct MatrixCase {
    const char* name;
    int method;
    Values v;
    int detail;
    std::vector<std::string> lines;
    int verdict;
};

class VibrationMatrix : public DiagramTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(VibrationMatrix, DrawsTheLinesOfItsBranchAndTheVerdict) {
    const MatrixCase& c = GetParam();
    Component_Settings().vibration_method = c.method;
    Set_Values(c.v);
    EXPECT_EQ(Draw_Frequency_Criterion(0, 0, 800, 180, c.detail), c.verdict);
    // The whole trace is compared, so a missing, extra or reordered line fails the case. The last
    // word is the same for a good and a bad verdict; the return value above tells them apart.
    EXPECT_EQ(Diagram_Lines(), c.lines);
}

const std::string F = "Eigenfrequenz", W1 = "w", U = "Einheitsimpulsgeschwindigkeit", H = "Fersenauftritt",
                  A = "Beschleunigung/Resonanz", OK = "Nachweis", MIN = "Mindestfrequenz";

// Method 0 with the frequency met needs stiffness and impulse; the short form stops after a failed
// stiffness. Below the limit the heel value decides, and the acceleration is consulted only if the
// heel fails; detail 1 draws all lines regardless. Method 1 needs only stiffness at 8 of 8 Hz.
// From 4.5 Hz up to the limit it needs acceleration first, then stiffness, and at 4.4 Hz it fails
// at once.
INSTANTIATE_TEST_SUITE_P(
    Branches, VibrationMatrix,
    ::testing::Values(
        MatrixCase{"EN_FrequencyMet_AllMet_Detail", 0, {8, 8, true, true, true, true}, 1, {F, W1, U, H, A, OK}, 1},
        MatrixCase{"EN_FrequencyMet_AllMet_Short", 0, {9, 8, true, true, true, true}, 0, {F, W1, U, OK}, 1},
        MatrixCase{"EN_ImpulseFailed", 0, {9, 8, true, false, true, true}, 0, {F, W1, U, OK}, 0},
        MatrixCase{"EN_StiffnessFailed_Detail", 0, {9, 8, false, true, true, true}, 1, {F, W1, U, H, A, OK}, 0},
        MatrixCase{"EN_StiffnessFailed_Short", 0, {9, 8, false, true, true, true}, 0, {F, W1, OK}, 0},
        MatrixCase{"EN_LowFrequency_HeelMet_Short", 0, {7, 8, false, false, true, false}, 0, {F, H, OK}, 1},
        MatrixCase{"EN_LowFrequency_HeelMet_Detail", 0, {7, 8, false, false, true, false}, 1, {F, W1, U, H, A, OK}, 1},
        MatrixCase{"EN_LowFrequency_AccelDecides", 0, {7, 8, true, true, false, true}, 0, {F, H, A, OK}, 1},
        MatrixCase{"EN_LowFrequency_AllFailed", 0, {7, 8, true, true, false, false}, 0, {F, H, A, OK}, 0},
        MatrixCase{"TU_FrequencyMet", 1, {8, 8, true, false, false, false}, 1, {F, W1, OK}, 1},
        MatrixCase{"TU_FrequencyMet_StiffnessFailed", 1, {8, 8, false, true, true, true}, 1, {F, W1, OK}, 0},
        MatrixCase{"TU_AtMinimumFrequency", 1, {4.5, 8, true, false, false, true}, 1, {F, MIN, A, W1, OK}, 1},
        MatrixCase{"TU_AccelerationFailed", 1, {6, 8, true, false, false, false}, 1, {F, MIN, A, OK}, 0},
        MatrixCase{"TU_BelowMinimumFrequency", 1, {4.4, 8, true, true, true, true}, 1, {F, MIN, OK}, 0},
        MatrixCase{"OtherMethod", 2, {9, 8, true, true, true, true}, 1, {"Schwingnachweis"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiagramTest, CriterionTextsByteForByte) {
    Component_Settings().vibration_method = 0;
    Set_Values({9, 8, true, true, true, true});
    FloorVibrationState& s = Floor_Vibration_State();
    // A value equal to its limit meets the criterion: "≤".
    s.results.velocity = s.results.velocity_limit = 0.012;
    // Value and limit are the same literal, so the comparison is exact. 0.3 is also the upper edge
    // of the comfort text expected in t[4].
    s.results.acceleration = 0.3;
    s.work.accel_limit = 0.3;
    Draw_Frequency_Criterion(0, 0, 800, 180, 1);
    // A reference, not a copy: after the trace is cleared and drawn again below, t shows the
    // second drawing.
    const auto& t = Diagram_Trace().texts;
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0], "Eigenfrequenz f = 9.000 Hz \xF2 8.000 Hz \x88 Kriterium erf\x81llt");
    EXPECT_EQ(t[1], "w(1kN) = 1.000 mm \xF3 1.500 mm \x88 Kriterium erf\x81llt");
    // The state holds metres per second and the text shows millimetres per second: 0.012 becomes
    // 12.000.
    EXPECT_EQ(t[2], "Einheitsimpulsgeschwindigkeit v = 12.000 mm/s \xF3 12.000 mm/s \x88 Kriterium erf\x81llt");
    EXPECT_EQ(t[3], "Fersenauftritt v = 10.000 mm/s \xF3 20.000 mm/s \x88 Kriterium erf\x81llt");
    EXPECT_EQ(t[4], "Beschleunigung/Resonanz a = 0.300 m/s\xFD \xF3 0.300 m/s\xFD \x88 (a \xF3 0.3 m/s\xFD \x88 Wohlbefinden)");
    EXPECT_EQ(t[5], "Nachweis erf\x81llt");
    const auto& colours = Diagram_Trace().text_colours;
    for (int c : colours) EXPECT_EQ(c, GREEN_CI);
    // Positions: the frequency line at y0 + 20, the others 25 apart from y0 + 45.
    EXPECT_EQ(Diagram_Trace().text_positions[0][1], 20);
    EXPECT_EQ(Diagram_Trace().text_positions[1][1], 45);
    // The verdict is the fifth line after the frequency line: 45 + 4 * 25 = 145.
    EXPECT_EQ(Diagram_Trace().text_positions[5][1], 145);
    EXPECT_EQ(Diagram_Trace().text_positions[1][0], 20);

    // Without clearing, the second drawing would be appended and the indexes below would still
    // read the first one. The positions are left alone because they are not read again.
    Diagram_Trace().texts.clear();
    Diagram_Trace().text_colours.clear();
    Component_Settings().vibration_method = 1;
    // 5.0 Hz lies between 4.5 and the limit of 8, so method 1 goes on to the acceleration. That is
    // met with 0.35 against 0.4, and stiffness then fails with 1.0 against 0.5.
    s.results.frequency = 5.0;
    s.work.stiffness_limit = 0.5;
    s.results.acceleration = 0.35;
    s.work.accel_limit = 0.4;
    Draw_Frequency_Criterion(0, 0, 800, 180, 1);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0], "Eigenfrequenz f = 5.000 Hz < 8.000 Hz \x88 Kriterium nicht erf\x81llt");
    // The literal is split after \x81 because the following b is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(t[1], "Mindestfrequenz = 4,5 Hz \x81" "berschritten \x88 Beschleunigungskriterium muss untersucht werden");
    // The remark in brackets depends on the fixed value 0.3, not on the limit: 0.35 meets the
    // limit of 0.4 and still gets the weaker remark.
    EXPECT_EQ(t[2], "Beschleunigung/Resonanz a = 0.350 m/s\xFD \xF3 0.400 m/s\xFD \x88 (a > 0.3 m/s\xFD \x88 Sp\x81rbar, nicht st\x94rend)");
    EXPECT_EQ(t[3], "w(2kN) = 1.000 mm > 0.500 mm \x88 Kriterium nicht erf\x81llt");
    EXPECT_EQ(t[4], "Nachweis nicht erf\x81llt");
    EXPECT_EQ(Diagram_Trace().text_colours[3], RED_CI);
}

// Both forms selected: in one pass the detailed form is drawn and the short
// one stays empty; a pass that uncovers only the short form draws it.
TEST_F(DiagramTest, ShortFormStaysEmptyOnlyBesideTheDetailedForm) {
    Component_Settings().vibration_method = 0;
    Set_Values({9, 8, true, true, true, true});
    ResultMenu& m = Result_Menu(MENU_VIBRATION_EC5);
    m.items[0].state = m.items[1].state = 1;
    m.items[0].top = 6;
    m.items[0].bottom = 186;
    m.items[1].top = 192;
    m.items[1].bottom = 322;
    // The view covers both forms, so both would be due for drawing in this pass.
    pxView(0, 0, 1000, 1000);
    Draw_Vibration_Detailed(6, 6, 800, 186);
    EXPECT_EQ(Vibration_Diagram_State().Vibration_Detail_Drawn, 1);
    const std::size_t after_detail = Diagram_Trace().texts.size();
    // The flag left by the detailed form keeps this call from drawing, and the call clears it
    // again. The order of the two calls therefore matters.
    Draw_Vibration_Short(6, 192, 800, 322);
    EXPECT_EQ(Diagram_Trace().texts.size(), after_detail);
    EXPECT_EQ(Vibration_Diagram_State().Vibration_Detail_Drawn, 0);
    // A later pass drawing only the strip of the short form.
    pxView(0, 190, 1000, 330);
    Draw_Vibration_Short(6, 192, 800, 322);
    EXPECT_GT(Diagram_Trace().texts.size(), after_detail);
    // The short form alone (the detailed one not selected).
    m.items[0].state = 0;
    // With no height taken by the detailed form, the short one moves up to 6 and keeps its height:
    // 136 - 6 = 322 - 192 = 130.
    m.items[0].size = 0;
    const std::size_t before = Diagram_Trace().texts.size();
    pxView(0, 0, 1000, 1000);
    Draw_Vibration_Short(6, 6, 800, 136);
    EXPECT_GT(Diagram_Trace().texts.size(), before);
    // Selects the detailed form again, with the height of 180 that its box from 6 to 186 has.
    m.items[0].state = 1;
    m.items[0].size = 180;
}

}  // namespace
