// The nailed girder in a window of 800 x 600 under Xvfb, by mouse and keys:
// segment 1's rows given the spacing a2 = 0 on its page
// "Verbindungsmittel", which stands for the least spacing the code allows:
// the rows take it, no message names the spacing, the bar
// "Verbindungsmittel" stays green as the report written with the save
// says, which prints the spacing taken, and the saved file holds the 0.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "reference_components.h"
#include "window_run.h"

namespace fastener_spacing_window_tests {
namespace {

class FastenerSpacing800 : public sheet_window::SheetWindowRun {
public:
    std::string ScreenSize() const override { return "800x600x24"; }
    // Red (255, 0, 0) and green pixels in the bar of the row at y of the
    // utilisation bars.
    std::pair<long, long> Bar_Colours(int wait, int y) const {
        const auto p = Pixels(wait);
        long red = 0, green = 0;
        for (int yy = y - 4; yy <= y + 4; ++yy)
            for (int x = 592; x < 736; ++x) {
                const std::uint32_t c = p[static_cast<std::size_t>(yy)][static_cast<std::size_t>(x)] & 0xFFFFFF;
                red += c == 0xFF0000u;
                green += (c >> 16) == 0 && ((c >> 8) & 0xFF) > 80 && (c & 0xFF) == 0;
            }
        return {red, green};
    }
};

TEST_F(FastenerSpacing800, RowsWithoutSpacingTakeTheLeastSpacingInTheBarsAsInTheReport) {
    Start("three-span-nailed", "172");
    const std::string original = Read_All(work / "beam-.INP");
    int wait = Begin();
    ASSERT_GT(wait, 0);
    // The bars as the example has them: "Verbindungsmittel" (the third
    // row, y 397) green.
    EXPECT_EQ(Bar_Colours(wait, 397).first, 0);
    EXPECT_GT(Bar_Colours(wait, 397).second, 50);
    // Segment 1 (its row of the tree), the page "Verbindungsmittel", the
    // box of a2 ticked, 0 typed into its field, OK.
    DoubleClick(150, 94);
    Click(418, 44);
    Click(213, 336);
    Click(258, 341);
    wait = Keys({"0", "Return"});
    Shot(wait, "spacing-a2-zero-800.png");
    wait = Click(643, 568);
    Shot(wait, "spacing-bars-800.png");
    const auto [red, green] = Bar_Colours(wait, 397);
    EXPECT_EQ(red, 0) << "the bar of the fasteners passes";
    EXPECT_GT(green, 50);
    // Saved, closed: the report says what the bar says.
    Click(202, 23);
    CloseAndEnd();
    const std::string report = Read_All(work / "beam_VUR.KAV");
    ASSERT_FALSE(report.empty()) << Log();
    EXPECT_EQ(report.find("Mindestabstand a2"), std::string::npos);
    EXPECT_EQ(report.find("Nachweis der Verbindungsmittel nicht erf\x81llt"), std::string::npos);
    // Nails of 5.5 mm, not predrilled, in C24 (rho_k = 350 kg/m3 <= 420):
    // a2,min = 5 d = 27.5 mm (DIN EN 1995-1-1 Table 8.2).
    EXPECT_NE(report.find("a\xCE\\2\xCEr = 27.5 mm (minimal)"), std::string::npos) << Log();
    // The file: segment 1's row spacing 0 (it was 30 mm) and its box
    // "entered" set, nothing else.
    const auto changed = reference_components::Changed_Lines(original, Read_All(work / "beam-.INP"));
    std::string lines;
    for (const auto& c : changed) lines += c.text() + "\n";
    EXPECT_EQ(lines, "130: 0 0 30.000000 0.000000 -> 0 0 0.000000 0.000000\n"
                     "153: 0 0 0      0 -> 1 0 0      0\n");
}

}  // namespace
}  // namespace fastener_spacing_window_tests
