// The colours of the input sheets' texts, read back from screenshots: group
// bands in their colour with white titles, hints in the band colour, errors
// and the fire band in the error colour, captions of inactive inputs grey.

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "materials/material_keys.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "sheets/fire_subsheets.h"
#include "sheets/print_sheets.h"
#include "sheets/settings_sheet.h"
#include "sheets/support_sheet.h"
#include "sheets_fixture.h"
#include "shot_pixels.h"

namespace sheet_colours_tests {

namespace {

constexpr int BAND = 0x7E5901;   // (126, 89, 1)
constexpr int ERROR = 0xB41414;  // (180, 20, 20)
constexpr int GREY = 0xBEBEBE;   // (190, 190, 190)
constexpr int WHITE = 0xFFFFFF;
constexpr int BLACK = 0x000000;

// One look at a page of the global settings sheet: the component set up,
// the tab pressed, and what one colour must show: so many bands (each with
// a white title) and at least so many lines of text in it (none for 0), with
// no black pixel among them.
struct ColourCase {
    const char* name;
    std::function<void(ComponentSettings&)> setup;
    int tab;
    int rgb;
    int bands;
    int texts;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

ComponentSettings& Floor(ComponentSettings& c, int kind) {
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = kind;
    c.material_type[0] = 0;
    c.Design_Norm = NORM_EC5;
    return c;
}
void Kerto_Q_Floor(ComponentSettings& c, double height_cm) {
    Floor(c, -1);
    c.material_type[0] = MT_KERTO_Q;
    c.grade[0] = 1;
    c.loading_mode[0] = 4;
    c.section_width = 10;
    c.section_height = height_cm;
}
void Beam_Fire(ComponentSettings& c, double width_cm) {
    c.fire_check = 1;
    c.fire_duration = 60;
    c.charring_auto = 1;
    c.section_width = width_cm;
    c.section_height = 60;
}

void Protected_Side(ComponentSettings& c, int shown) {
    Floor(c, -1).fire_check = 1;
    c.charring_auto = 1;
    c.user_charring = 1;
    c.fire_exposure[0][0] = c.fire_exposure[1][0] = c.fire_exposure[2][0] = 1;
    c.fire_durations_4[0] = 0.73;
    c.fire_options_2[0] = shown;
}

const ColourCase CASES[] = {
    {"NormPageBandsWithTheGlobalHint", [](ComponentSettings&) {}, 1, BAND, 2, 1},
    {"MaterialCaptionsGreyWhileAutomatic", [](ComponentSettings& c) { c.recommended_limits = 0; }, 3, GREY, 0, 3},
    // Typed values: only f_c,90,k stays grey, the grade's own.
    {"MaterialCaptionsBlackWhenTyped",
     [](ComponentSettings& c) {
         c.recommended_limits = 0;
         c.part[0].auto_values = 0;
     },
     3, GREY, 0, 1},
    {"RecommendedLimitsGrey",
     [](ComponentSettings& c) {
         c.recommended_limits = 1;
         c.part[0].auto_values = 0;
     },
     3, GREY, 0, 3},
    {"DepthFactorShownGrey",
     [](ComponentSettings& c) {
         c.recommended_limits = 0;
         c.part[0].auto_values = 0;
         c.material_type[0] = 2;
         c.part[0].kh_option = 1;
     },
     3, GREY, 0, 1},
    {"JoistProductValuesShownGrey",
     [](ComponentSettings& c) {
         Floor(c, -1).material_type[0] = MT_STEICO_JOIST;
         c.recommended_limits = 0;
     },
     // Black letters on a white list may blend into one stray row of the grey.
     3, GREY, 0, 3},
    {"OwnCltProductGreysMakerAndType",
     [](ComponentSettings& c) {
         Floor(c, 0).user_clt_material = 1;
         c.recommended_limits = 0;
     },
     3, GREY, 0, 2},
    {"CatalogueCltProductKeepsCaptionsBlack",
     [](ComponentSettings& c) {
         Floor(c, 0).user_clt_material = 0;
         c.recommended_limits = 0;
     },
     3, GREY, 0, 0},
    {"KertoQSeventyMillimetresIsRed", [](ComponentSettings& c) { Kerto_Q_Floor(c, 7.0); }, 3, ERROR, 0, 1},
    {"KertoQSixtyNineMillimetresIsBlack", [](ComponentSettings& c) { Kerto_Q_Floor(c, 6.9); }, 3, ERROR, 0, 0},
    {"BeamFireBandInTheErrorColour", [](ComponentSettings& c) { Beam_Fire(c, 30); }, 4, ERROR, 1, 0},
    {"BeamFireHintsInTheBandColour", [](ComponentSettings& c) { Beam_Fire(c, 30); }, 4, BAND, 0, 3},
    // 60 min at 0.8 mm/min: d = 5.5 cm, case 0 takes 2 d = 110 mm of 100.
    {"ResidualSectionTooSmallIsRed", [](ComponentSettings& c) { Beam_Fire(c, 10); }, 4, ERROR, 1, 1},
    {"FloorFireBandRedVibrationBandBrown",
     [](ComponentSettings& c) {
         Floor(c, -1).fire_check = 1;
         c.vibration_check = 1;
     },
     4, ERROR, 1, 0},
    {"FloorVibrationBandAndFireHints",
     [](ComponentSettings& c) {
         Floor(c, -1).fire_check = 1;
         c.vibration_check = 1;
     },
     4, BAND, 1, 2},
    {"FloorFireRateCaptionsGreyWhileNotOwn",
     [](ComponentSettings& c) {
         Floor(c, -1).fire_check = 1;
         c.charring_auto = 1;
         c.user_charring = 0;
     },
     4, GREY, 0, 1},
    // A protected side with its own t_f: k2 is grey until the row was shown once.
    {"FloorK2GreyUntilShown", [](ComponentSettings& c) { Protected_Side(c, 0); }, 4, GREY, 0, 1},
    {"FloorK2BlackOnceShown", [](ComponentSettings& c) { Protected_Side(c, 1); }, 4, GREY, 0, 0},
};

class SheetColoursTest : public SheetTest, public ::testing::WithParamInterface<ColourCase> {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        Reset_Globals_Sheet();
        Design_EC5_Nad_Params = nullptr;
    }
    void TearDown() override {
        Reset_Globals_Sheet();
        Design_EC5_Nad_Params = nullptr;
        Nad_Reset_Set_State();
        SheetTest::TearDown();
    }
};

TEST_P(SheetColoursTest, SettingsPage) {
    const ColourCase& k = GetParam();
    Beam({5});
    k.setup(Component_Settings());
    const std::string png = std::string(k.name) + ".png";
    Script("press " + std::to_string(10000 + k.tab) + "\nscreenshot " + Shot(png) + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    const ::Shot shot = Load(Shot(png));
    ASSERT_GT(shot.width, 0);
    int bands = 0, texts = 0;
    std::string seen;
    for (const Group& g : Groups(shot, k.rgb)) {
        seen += " (" + std::to_string(g.x1) + "," + std::to_string(g.y1) + ")-(" + std::to_string(g.x2) + "," +
                std::to_string(g.y2) + ")";
        if (g.Band()) {
            ++bands;
            EXPECT_GT(Count_In(shot, g, WHITE), 50) << "a band's title is white";
            continue;
        }
        ++texts;
        EXPECT_EQ(Count_In(shot, g, BLACK), 0) << "black among the text at y " << g.y1;
    }
    EXPECT_EQ(bands, k.bands);
    // Anti-aliased letters in a light colour keep few pixels of the exact
    // colour, so a line may show as several runs of rows: at least as many
    // runs as lines, and none where no text is in the colour.
    if (k.texts == 0)
        EXPECT_EQ(texts, 0) << seen;
    else
        EXPECT_GE(texts, k.texts) << seen;
}

INSTANTIATE_TEST_SUITE_P(Pages, SheetColoursTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

class SubSheetColoursTest : public SheetTest {};

// A spring's caption greys with its input: rigid displacement, spring
// rotation shows "Cf in kN/m" in the inactive grey and "Cm in kNm/-" black;
// the other way round the other way.
TEST_F(SubSheetColoursTest, SupportSpringCaptionsFollowTheirInputs) {
    constexpr int INACTIVE = 0x808080;
    for (int spring_row : {0, 1}) {
        auto bars = Beam({4, 5});
        TimberElement& e = *bars[1]->element;
        e.fixity[0] = spring_row == 0 ? FIXITY_SPRING : FIXITY_RIGID;
        e.fixity[1] = spring_row == 1 ? FIXITY_SPRING : FIXITY_RIGID;
        const std::string png = "supports_spring_" + std::to_string(spring_row) + ".png";
        Script("screenshot " + Shot(png) + "\npress 6\n");
        EXPECT_EQ(Edit_Support_Hinge_Sheet(0, bars[1]), 0);
        const ::Shot shot = Load(Shot(png));
        const Origin o = Sheet_Origin(shot);
        ASSERT_GE(o.x, 0);
        for (int row : {0, 1}) {
            // The caption's box: right of the fixity buttons, left of the input.
            const int x = o.x + 15 + 105, base = o.y + 20 + 75 * row + 34;
            const int black = Count_Box(shot, x, base - 12, x + 80, base + 3, BLACK);
            const int grey = Count_Box(shot, x, base - 12, x + 80, base + 3, INACTIVE);
            if (row == spring_row) {
                EXPECT_GT(black, 5) << png << " row " << row;
                EXPECT_EQ(grey, 0) << png << " row " << row;
            } else {
                EXPECT_EQ(black, 0) << png << " row " << row;
                EXPECT_GT(grey, 5) << png << " row " << row;
            }
        }
    }
}

// "Druckeinstellungen" has its header strip of 361 x 21 pixels in
// (203, 248, 235) under "Plotabmessungen"; "Brandschutzplatte" shows k2 on a
// light panel (255, 251, 240).
TEST_F(SubSheetColoursTest, HeaderStripAndK2Panel) {
    Script("screenshot " + Shot("print_settings.png") + "\npress 9\n");
    Edit_Print_Settings_Sheet();
    const ::Shot print = Load(Shot("print_settings.png"));
    const std::vector<Group> strip = Groups(print, 0xCBF8EB);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0].x2 - strip[0].x1 + 1, 361);
    EXPECT_EQ(strip[0].y2 - strip[0].y1 + 1, 21);
    // The bold title leaves black pixels on the strip.
    EXPECT_GT(Count_In(print, strip[0], BLACK), 30);
    EXPECT_GT(strip[0].count, 361 * 21 * 3 / 4);

    int kind = 0;
    double d = 15, k2 = 0;
    Script("screenshot " + Shot("board.png") + "\npress 9\n");
    Edit_Protection_Board_Sheet(kind, d, k2);
    const ::Shot board = Load(Shot("board.png"));
    const std::vector<Group> panel = Groups(board, 0xFFFBF0);
    ASSERT_EQ(panel.size(), 1u);
    // "k2 =" is black on the panel.
    EXPECT_GT(Count_In(board, panel[0], BLACK), 2);
}

}  // namespace

}  // namespace sheet_colours_tests
