// The input sheets as a user meets them in the real window under Xvfb,
// driven by xdotool: the supports sheet's fixity buttons, the display
// options' choice of chapters and diagrams, and every sheet's texts within
// their boxes.

#include "window_run.h"

namespace sheet_window::window_sheets_tests {
namespace {

using Image = std::vector<std::vector<std::uint32_t>>;

bool dark(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 0x50 && ((rgb >> 8) & 0xFF) < 0x50 && (rgb & 0xFF) < 0x50; }

// Dark pixels in the rectangle from (x1, y1) to (x2, y2).
int Dark_Pixels(const Image& p, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2 && y < static_cast<int>(p.size()); ++y)
        for (int x = x1; x <= x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x)
            if (dark(p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])) ++n;
    return n;
}

// Pixels in the rectangle that are not the sheet's face colour (that of its
// corner (x1, y1)).
int Drawn_Pixels(const Image& p, int x1, int y1, int x2, int y2) {
    const std::uint32_t face = p[static_cast<std::size_t>(y1)][static_cast<std::size_t>(x1)];
    int n = 0;
    for (int y = y1; y <= y2 && y < static_cast<int>(p.size()); ++y)
        for (int x = x1; x <= x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x)
            if (p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != face) ++n;
    return n;
}

// The ink of a text line: from its leftmost to its rightmost dark pixel
// between x1 and x2 in the rows y1 to y2; 0 when there is none.
int Ink_Width(const Image& p, int x1, int y1, int x2, int y2) {
    int left = -1, right = -1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (dark(p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
    return left < 0 ? 0 : right - left + 1;
}

// The supports sheet of node B (from the object tree): each fixity button
// of the displacement and the rotation row shows its picture (a support, a
// spring, a free node; a clamping, a spiral spring, a free node); a click on
// the spring picture chooses the spring and makes Cf editable.
TEST_F(SheetWindowRun, SupportsSheetFixityButtonsShowTheirPictures) {
    Start();
    Begin();
    OpenTree();
    int wait = DoubleClick(146, 174);
    ASSERT_GT(wait, 0);
    Shot(wait, "supports_sheet.png");
    Image p = Pixels(wait);
    ASSERT_FALSE(p.empty());
    for (int row = 0; row < 2; ++row)
        for (int f = 0; f < 3; ++f) {
            const int x = 375 + 36 * f, y = row == 0 ? 387 : 462;
            EXPECT_GE(Dark_Pixels(p, x + 3, y + 3, x + 29, y + 28), 45) << "row " << row << " button " << f;
        }
    // Cf greys out with any fixity but the spring.
    EXPECT_NE(p[392][580], 0xFFFFFFu);
    wait = Click(427, 402);
    p = Pixels(wait);
    EXPECT_EQ(p[392][580], 0xFFFFFFu) << "Cf not editable after the spring was chosen";
    EXPECT_EQ(Text_Faults(), "");
}

// "Darstellungsoptionen (Bildschirm)" and "(Drucker)" show the selection
// tree of their lists: the chapters as buttons and their diagrams as check
// boxes, which a click unticks.
TEST_F(SheetWindowRun, DisplayOptionsShowTheChoiceOfChaptersAndDiagrams) {
    Start();
    Begin();
    int wait = Click(490, 22);
    ASSERT_GT(wait, 0);
    Shot(wait, "screen_options.png");
    Image p = Pixels(wait);
    // The tree area of the sheet (425 pixels wide, centred).
    const int x1 = 438, y1 = 60, x2 = 825, y2 = 850;
    EXPECT_GT(Drawn_Pixels(p, x1, y1, x2, y2), 20000) << "the tree area is empty";
    // The first diagram's check box: a click unticks it.
    const int ticked = Dark_Pixels(p, 450, 284, 465, 298);
    wait = Click(458, 291);
    p = Pixels(wait);
    EXPECT_LT(Dark_Pixels(p, 450, 284, 465, 298), ticked);
    // Cancel, then the printer's sheet from the print button's bar.
    Click(460, 948);
    Click(534, 21);
    wait = Click(542, 63);
    Shot(wait, "printer_options.png");
    p = Pixels(wait);
    EXPECT_GT(Drawn_Pixels(p, x1, y1, x2, y2), 20000) << "the tree area is empty";
    EXPECT_EQ(Text_Faults(), "");
}

// The sheets' texts measured against their boxes while a user goes through
// them: the global settings with their four pages, the supports sheet, a
// section's sheet with its five pages and a line load's sheet; nothing runs
// past its sheet, into a control or another text, and no tab or button
// cuts its text. The load sheet writes its value heading in the sheet's
// font: "Lastgeometrie" (an m among its letters) is wider than
// "Lastordinaten", as it is in the sheet font and not in a font of fixed
// width.
TEST_F(SheetWindowRun, EverySheetsTextsFitTheirBoxes) {
    Start();
    Begin();
    Click(20, 22);
    for (int x : {560, 690, 830}) Click(x, 160);
    Click(406, 859);
    OpenTree();
    DoubleClick(146, 174);
    Click(393, 651);
    DoubleClick(146, 94);
    for (int x : {660, 800, 915, 1000}) Click(x, 226);
    Click(225, 795);
    const int wait = DoubleClick(209, 334);
    Shot(wait, "line_load_sheet.png");
    const Image p = Pixels(wait);
    ASSERT_FALSE(p.empty());
    const int geometry = Ink_Width(p, 370, 447, 560, 460), ordinates = Ink_Width(p, 370, 551, 560, 564);
    EXPECT_GT(geometry, 60);
    EXPECT_GT(ordinates, 60);
    EXPECT_GE(geometry - ordinates, 2) << geometry << " " << ordinates;
    EXPECT_EQ(Text_Faults(), "");
}

// The floor's global settings: four tabs, "Brandnw./Schwingnw." among them,
// each with its whole text.
TEST_F(SheetWindowRun, FloorSettingsTabsFitTheirTexts) {
    Start("clt-floor", "173");
    Begin();
    // User-defined checks in the global settings, then their manager.
    Click(20, 22);
    Click(690, 160);
    Click(740, 457);
    const int wait = Click(556, 457);
    Shot(wait, "floor_settings.png");
    for (int x : {560, 690, 830}) Click(x, 160);
    EXPECT_EQ(Text_Faults(), "");
}

}  // namespace
}  // namespace sheet_window::window_sheets_tests

namespace sheet_window::window_sheets_tests {
namespace {

bool green(std::uint32_t rgb) {
    return ((rgb >> 8) & 0xFF) > 110 && ((rgb >> 16) & 0xFF) < 90 && (rgb & 0xFF) < 90;
}

// Green pixels (the support symbols' colour) in the rectangle.
int Green_Pixels(const std::vector<std::vector<std::uint32_t>>& p, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2 && y < static_cast<int>(p.size()); ++y)
        for (int x = x1; x <= x2 && x < static_cast<int>(p[static_cast<std::size_t>(y)].size()); ++x)
            if (green(p[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])) ++n;
    return n;
}

// The pixel column at a fraction of the beam's length in the graphics
// area beside a tree panel `tree` pixels wide: the beam runs from 65 pixels
// right of the panel to column 1211.
int Beam_Column(int tree, double at) { return static_cast<int>(tree + 65 + at * (1211 - tree - 65)); }

// A component opens with its static system in view (the tree panel shown
// beside it): the graphics area
// shows the supports' symbols at the nodes (fractions `nodes` of the beam's
// length), not a load row scrolled past them.
// The number of that first wait.
int Expect_Supports_In_View(SheetWindowRun& run, const std::vector<double>& nodes, const char* shot) {
    const int wait = run.Begin();
    EXPECT_GT(wait, 0);
    run.Shot(wait, shot);
    const auto p = run.Pixels(wait);
    const int tree = run.Tree_Panel_Width(wait);
    EXPECT_GE(tree, 360);
    for (double at : nodes) {
        const int node = Beam_Column(tree, at);
        EXPECT_GE(Green_Pixels(p, node - 14, 45, node + 14, 215), 20) << "node at " << node;
    }
    return wait;
}

TEST_F(SheetWindowRun, TwoSpanBeamOpensWithItsSupportsInView) {
    Start("two-span", "171");
    Expect_Supports_In_View(*this, {0.0, 0.5, 1.0}, "system_two_span.png");
}

// The tree panel opens wide enough for the actions' and load cases' names:
// "1: Ständige Einwirkung: Eigengewicht, Dach" of the two-span beam ran past
// the panel's 360 pixels ("... Eigengewicht, Da"); it stands whole, clear of
// the panel's edge.
TEST_F(SheetWindowRun, TreePanelShowsTheLongestNamesWhole) {
    Start("two-span", "171");
    const int wait = Begin();
    const Image p = Pixels(wait);
    const int tree = Tree_Panel_Width(wait);
    ASSERT_GT(tree, 360);
    // The action's row: its name reaches past 363, where the narrow panel
    // ended, and ends 6 pixels before this panel's edge.
    EXPECT_GT(Dark_Pixels(p, 364, 228, tree - 6, 240), 10) << "the name's end is not there";
    EXPECT_EQ(Dark_Pixels(p, tree - 5, 228, tree + 3, 240), 0) << "the name runs to the panel's edge";
}

bool blue(std::uint32_t rgb) { return (rgb & 0xFF) > 0x60 && ((rgb >> 16) & 0xFF) < 0x50 && ((rgb >> 8) & 0xFF) < 0x50; }

// The floor is used to 0.99 along the whole beam (its vibration check): the
// "Max. AUSNUTZUNG" curve at the top of its range is drawn inside the frame,
// clear of the frame's top line, not on it.
TEST_F(SheetWindowRun, CltFloorOpensWithItsSupportsInView) {
    Start("clt-floor", "173");
    const int wait = Expect_Supports_In_View(*this, {0.0, 1.0}, "system_clt_floor.png");
    const auto p = Pixels(wait);
    ASSERT_GT(p.size(), 300u);
    // Down the middle of the beam: the curve's row and the frame's top line
    // above it.
    const auto column = static_cast<std::size_t>(Beam_Column(Tree_Panel_Width(wait), 0.3));
    std::size_t curve = 236;  // below the areas' splitter
    while (curve < 300 && !blue(p[curve][column])) ++curve;
    ASSERT_LT(curve, 300u) << "no curve";
    std::size_t frame = curve;
    while (frame > 232 && !dark(p[frame][column])) --frame;
    EXPECT_GE(curve - frame, 2u) << "the curve lies on the frame";
}

// The actions manager of a component with checks: the notice on the
// defined checks stands whole under the tree (it lay under the tree, which
// covered it), and going from the hint pane to a load case and back leaves
// no text of one pane among the controls of the other.
TEST_F(SheetWindowRun, ActionsManagerNoticeAndPanesLeaveNoTextsBehind) {
    Start();
    Begin();
    int wait = Click(130, 22);
    ASSERT_GT(wait, 0);
    Shot(wait, "actions_manager.png");
    EXPECT_GE(Dark_Pixels(Pixels(wait), 365, 672, 570, 770), 300) << "the notice is not in view";
    Click(433, 359);
    wait = Click(425, 324);
    EXPECT_GE(Dark_Pixels(Pixels(wait), 365, 672, 570, 770), 300) << "the notice is not in view";
    EXPECT_EQ(Text_Faults(), "");
}

// The load case's "keine" box (no action) stands whole right of the action
// list, clear of the list's drop-down button: in the row through the box's
// middle the list's button ends (its white highlight at column 859), the
// sheet's face shows between, then the box's grey frame and its white
// inside of 14 pixels. Before, the box sat 12 pixels further left, half
// behind the list's button.
TEST_F(SheetWindowRun, ActionsManagerNoneBoxStandsRightOfTheActionList) {
    Start();
    Begin();
    Click(130, 22);
    const int wait = Click(434, 358);  // load case "1: g"
    Shot(wait, "actions_manager_load_case.png");
    const auto p = Pixels(wait);
    ASSERT_GT(p.size(), 400u);
    const auto& row = p[386];
    constexpr std::uint32_t face = 0xD4D0C8, white = 0xFFFFFF, frame = 0x808080;
    EXPECT_EQ(row[859], white) << "the list's button";
    for (std::size_t x = 860; x < 868; ++x) EXPECT_EQ(row[x], face) << x;
    EXPECT_EQ(row[868], frame);
    for (std::size_t x = 869; x < 883; ++x) EXPECT_EQ(row[x], white) << x;
    // A click on the box ticks it.
    const auto q = Pixels(Click(875, 386));
    long ticked = 0;
    for (std::size_t y = 379; y < 393; ++y)
        for (std::size_t x = 869; x < 883; ++x)
            if (p[y][x] != q[y][x]) ++ticked;
    EXPECT_GT(ticked, 10) << "the box took no tick";
}

// The actions manager's check of the current state: its legend shows its
// picture (the sample lines of the four kinds of message) beside the legend's
// lines, and the legend's texts, the bold line with its umlauts among them,
// fit the sheet.
TEST_F(SheetWindowRun, StateCheckLegendShowsItsPictureAndFits) {
    Start();
    Begin();
    Click(130, 22);
    const int wait = Click(745, 271);
    ASSERT_GT(wait, 0);
    Shot(wait, "state_check.png");
    const Image p = Pixels(wait);
    ASSERT_GT(p.size(), 430u);
    // Left of the legend's texts, below the title bar.
    EXPECT_GE(Drawn_Pixels(p, 345, 376, 384, 428), 60) << "the legend's picture is not drawn";
    // The report's status lines ("Einwirkungen ✓", "Lastfälle ✓" ...) in
    // the status colour the legend gives them, green.
    int green = 0;
    for (std::size_t y = 520; y < 590 && y < p.size(); ++y)
        for (std::size_t x = 340; x < 700; ++x) {
            const std::uint32_t c = p[y][x];
            if (((c >> 8) & 0xFF) > 0x60 && ((c >> 16) & 0xFF) < 0x40 && (c & 0xFF) < 0x40) ++green;
        }
    EXPECT_GE(green, 100) << "the status lines are not green";
    EXPECT_EQ(Text_Faults(), "");
}

// The checks manager "Verwaltung der Nachweise" from the part bar: its
// hint and the tree of checks each within its pane, every check's name
// whole, and the tree's items with their pictures.
TEST_F(SheetWindowRun, ChecksManagerTextsFitTheirPanes) {
    Start();
    Begin();
    // User-defined checks in the global settings, then their manager.
    Click(20, 22);
    Click(690, 160);
    Click(740, 457);
    const int wait = Click(556, 457);
    ASSERT_GT(wait, 0);
    Shot(wait, "checks_manager.png");
    const Image p = Pixels(wait);
    ASSERT_GT(p.size(), 730u);
    // The tree (305 to 626) and the hint's pane (ending at 973): the third
    // check's name "3: Brandschutznachweis DIN EN 1995-1-2" stands whole,
    // clear of the tree's edge, and the hint ends clear of the pane's.
    EXPECT_EQ(Dark_Pixels(p, 619, 444, 625, 462), 0) << "the third check's name is cut by the tree's edge";
    EXPECT_GT(Dark_Pixels(p, 560, 444, 618, 462), 20) << "the third check's name is not there";
    EXPECT_EQ(Dark_Pixels(p, 967, 365, 972, 715), 0) << "the hint runs to the pane's edge";
    // The first check's name "1: Tragfähigkeitsnachweise DIN EN 1995-1-1",
    // the longest, ends clear of the tree's edge too (its last digit ran
    // into the frame).
    EXPECT_EQ(Dark_Pixels(p, 621, 384, 625, 399), 0) << "the first check's name is cut by the tree's edge";
    EXPECT_GT(Dark_Pixels(p, 560, 384, 620, 399), 20) << "the first check's name is not there";
    // Each check's item shows its picture with its black outline, beside
    // its label (the first check's row).
    EXPECT_GE(Dark_Pixels(p, 346, 380, 373, 400), 30) << "the check's picture is not drawn";
    // The seven rows' pictures (the root, three checks, their three
    // combinations) each stand apart from the next, a blank line between
    // them: seven runs of drawn lines in the pictures' band.
    const std::uint32_t ground = p[500][450];
    int runs = 0;
    bool drawn_before = false;
    for (std::size_t y = 365; y < 500; ++y) {
        bool drawn = false;
        for (std::size_t x = 336; x <= 390; ++x) drawn = drawn || p[y][x] != ground;
        if (drawn && !drawn_before) ++runs;
        drawn_before = drawn;
    }
    EXPECT_EQ(runs, 7) << "pictures of neighbouring rows touch";
    EXPECT_EQ(Text_Faults(), "");
}

// The printer's display options: the "..." buttons of "Linientabellen" and
// "Ploteinstellungen" stand apart, rows of the sheet's face between them
// (they touched).
TEST_F(SheetWindowRun, PrinterOptionsMoreButtonsStandApart) {
    Start();
    Begin();
    Click(534, 21);
    const int wait = Click(542, 63);
    const Image p = Pixels(wait);
    ASSERT_GT(p.size(), 930u);
    const std::uint32_t face = p[880][440];
    // Down the buttons' left edges (column 728): their light and dark
    // borders, and between them the face.
    int gap = 0;
    for (std::size_t y = 870; y <= 905; ++y)
        if (p[y][728] == face) ++gap;
    EXPECT_GE(gap, 3) << "the buttons touch";
    EXPECT_EQ(Text_Faults(), "");
}

}  // namespace
}  // namespace sheet_window::window_sheets_tests
