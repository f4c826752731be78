// The input sheets' layout, read back from screenshots: texts stay inside
// the sheet, headers and units stay clear of their neighbours.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "sheets/fire_subsheets.h"
#include "sheets/print_sheets.h"
#include "sheets/settings_sheet.h"
#include "sheets/support_sheet.h"
#include "sheets_fixture.h"
#include "shot_pixels.h"

namespace {

constexpr int WHITE_RGB = 0xFFFFFF;

class SheetLayoutTest : public SheetTest {};

// The rock-wool option is wider than the protection board sheet: its
// melting point goes on a second line, every letter left of the sheet's
// right edge.
TEST_F(SheetLayoutTest, BoardOptionTextsInsideTheSheet) {
    int kind = 1;
    double d = 20, k2 = 0;
    Script("screenshot " + Shot("board_layout.png") + "\npress 9\n");
    Edit_Protection_Board_Sheet(kind, d, k2);
    const ::Shot shot = Load(Shot("board_layout.png"));
    const Origin o = Sheet_Origin(shot);
    const int right = Sheet_Right(shot);
    ASSERT_GE(o.x, 0);
    // The two options and the second line, above the thickness row; the
    // sheet's own frame (2 pixels) is left out.
    const Box options = Dark_Box(shot, o.x + 2, o.y + 2, right - 3, o.y + 62);
    ASSERT_FALSE(options.Empty());
    EXPECT_LT(options.x2, right - 8) << "letters reach the sheet's right edge";
    // The second line starts under the label, right of the button.
    const Box second = Dark_Box(shot, o.x + 2, o.y + 50, right - 3, o.y + 62);
    ASSERT_FALSE(second.Empty());
    EXPECT_GT(second.x1, o.x + 25);
}

// The heads of the floor fire table stand apart: "Seite", "Brandbean-/
// spruchung", "geschützt/mit t_ch [min]", "t_f/(t_f = t_ch)", "k_2",
// "Abbrandtiefe/d_ef [mm]" are six runs of letters with at least 8 empty
// columns between any two (a blank inside a head is narrower).
TEST_F(SheetLayoutTest, FloorFireHeadsApart) {
    Reset_Globals_Sheet();
    Design_EC5_Nad_Params = nullptr;
    Beam({5});
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = -1;
    c.material_type[0] = 0;
    c.Design_Norm = NORM_EC5;
    c.fire_check = 1;
    c.charring_auto = 1;
    c.user_charring = 1;
    Script("press 10004\nscreenshot " + Shot("floor_fire_heads.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    const ::Shot shot = Load(Shot("floor_fire_heads.png"));
    const Origin o = Sheet_Origin(shot);
    ASSERT_GE(o.x, 0);
    // The two head lines lie between the rate's line and the first side row.
    const std::vector<Box> heads = Dark_Runs(shot, o.x + 10, o.y + 148, Sheet_Right(shot) - 10, o.y + 181, 8);
    std::string seen;
    for (const Box& b : heads) seen += " " + std::to_string(b.x1 - o.x) + ".." + std::to_string(b.x2 - o.x);
    EXPECT_EQ(heads.size(), 6u) << seen;
    Reset_Globals_Sheet();
    Nad_Reset_Set_State();
}

// A unit right of its input: the sheet run, and the input's top left
// corner from the sheet's corner below the title bar. The input's white
// face is followed to its right end (along its second row, above the
// digits); past the border and any stepper, the unit's letters must start
// at least 3 pixels clear of the input.
struct UnitCase {
    const char* name;
    std::function<void(BeamBar*)> run;  // on the middle support of a two-span beam
    const char* png;
    const char* cancel;
    int x, y;
    int skip;  // pixels of border and stepper right of the white face
};
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

void Run_Supports(BeamBar* bar) { Edit_Support_Hinge_Sheet(0, bar); }
void Run_Print_Settings(BeamBar*) { Edit_Print_Settings_Sheet(); }

const UnitCase UNIT_CASES[] = {
    {"SupportWidthMillimetres", Run_Supports, "units_supports.png", "press 6", 115, 215, 1},
    {"BearingFactorDash", Run_Supports, "units_supports.png", "press 6", 115, 245, 1 + 14},
    {"PrintWidthCentimetres", Run_Print_Settings, "units_print.png", "press 9", 64, 64, 1},
    {"PrintHeightCentimetres", Run_Print_Settings, "units_print.png", "press 9", 234, 64, 1},
};

class SheetUnitsTest : public SheetTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(SheetUnitsTest, UnitClearOfItsInput) {
    const UnitCase& k = GetParam();
    std::vector<BeamBar*> bars = Beam({4, 5});
    Script(std::string("screenshot ") + Shot(k.png) + "\n" + k.cancel + "\n");
    k.run(bars[1]);
    const ::Shot shot = Load(Shot(k.png));
    const Origin o = Sheet_Origin(shot);
    ASSERT_GE(o.x, 0);
    int face_end = o.x + k.x + 3;
    ASSERT_EQ(shot.at(face_end, o.y + k.y + 2), WHITE_RGB) << "not inside the input";
    while (shot.at(face_end + 1, o.y + k.y + 2) == WHITE_RGB) ++face_end;
    const int edge = face_end + k.skip;
    const Box unit = Dark_Box(shot, edge + 1, o.y + k.y, edge + 40, o.y + k.y + 19);
    ASSERT_FALSE(unit.Empty()) << "no unit right of the input ending at x " << edge - o.x;
    EXPECT_GE(unit.x1, edge + 1 + 3) << "the unit touches the input ending at x " << edge - o.x;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetUnitsTest, ::testing::ValuesIn(UNIT_CASES),
                         [](const ::testing::TestParamInfo<UnitCase>& info) { return info.param.name; });

}  // namespace
