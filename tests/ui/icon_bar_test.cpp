/*
 * Runs a bar of three icon buttons, the last with a sub-bar below it, against scripted mouse moves
 * and clicks, and checks which button's value comes back, 0 standing for none. The fixture builds
 * both bars and supplies the clock; Run places the pointer, queues the script and hands over to
 * the bar. The last tests draw buttons directly and check where the tip box is placed.
 */
#include "ui/busy.h"
#include "ui/icon_bar.h"
#include "ui/ui_fixture.h"

#include <vector>

namespace {

class IconBarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Reset_Icon_Bars();
        Reset_Busy();
        Set_Busy_Clock([this] { return now; });
        sub.left = 155;
        sub.top = 45;
        sub.right = 195;
        sub.bottom = 100;
        sub.bitmap = "none.bmp";
        // On the screen this is x 160 ... 184, y 50 ... 74, so the scripts' click at (170, 60)
        // hits it.
        sub.buttons.push_back(button(5, 5, 31, 1));
        bar.left = 100;
        bar.top = 10;
        bar.right = 300;
        bar.bottom = 40;
        bar.bitmap = "none.bmp";
        bar.buttons.push_back(button(2, 3, 11, 1));   // x 102 ... 126
        bar.buttons.push_back(button(32, 3, 12, 0));  // inactive, x 132 ... 156
        bar.buttons.push_back(button(62, 3, 13, 1));  // with the sub-bar, x 162 ... 186
        bar.buttons.back().sub_bar = &sub;
        bar.buttons.back().tip = "nie";
    }
    void TearDown() override {
        Reset_Busy();
        UiTest::TearDown();
    }
    static IconButton button(int dx, int dy, int value, int activity) {
        IconButton b;
        b.width = b.height = 24;
        b.dx = dx;
        b.dy = dy;
        b.value = value;
        b.activity = activity;
        b.highlighted_x = 24;
        b.pressed_x = 48;
        b.inactive_x = 72;
        return b;
    }
    int Run(int x, int y, const char* script) {
        M_XPOS = x;
        M_YPOS = y;
        Set_Script_Text(script);
        return Run_Icon_Bar(&bar);
    }
    IconBar bar, sub;
    double now = 10.0;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct RunCase {
    const char* name;
    int x, y;
    const char* script;
    int result;
};

class IconBarRun : public IconBarTest, public testing::WithParamInterface<RunCase> {};

TEST_P(IconBarRun, Answers) {
    EXPECT_EQ(Run(GetParam().x, GetParam().y, GetParam().script), GetParam().result);
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_FALSE(Icon_Sub_Bar_Open());
}

// The sub-bar opens while the pointer is on the third button, and a click there answers 0, not 13.
// Sideways distance counts from the sub-bar's edge at x 195: 201 is six pixels beyond and keeps it
// open, 203 is eight beyond and closes it. Rows 39 and 38 both lie below the button, which ends at
// 37, so there it is the step upwards that closes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconBarRun,
    testing::Values(RunCase{"ClickOnAButton", 110, 20, "move 110 20\nclick 110 20", 11},
                    RunCase{"ClickOnAnInactiveButton", 140, 20, "click 140 20", 0},
                    RunCase{"ClickBetweenButtons", 128, 20, "click 128 20", 0},
                    RunCase{"MouseLeavesTheBar", 110, 20, "move 110 20\nmove 110 200\nclick 110 200", 0},
                    RunCase{"SubBarButtonOnlyPins", 170, 35, "move 170 35\nclick 170 35", 0},
                    RunCase{"ClickInTheSubBarReturnsThroughTheLevels", 170, 35,
                            "move 170 35\nclick 170 35\nmove 170 60\nclick 170 60", 31},
                    RunCase{"StraightDownKeepsTheSubBar", 170, 35, "move 170 35\nmove 170 42\nclick 170 60", 31},
                    RunCase{"WithinSevenPixelsSidewaysKeepsIt", 170, 35, "move 170 35\nmove 201 42\nclick 170 60", 31},
                    RunCase{"FurtherSidewaysClosesIt", 170, 35, "move 170 35\nmove 203 42\nclick 170 60", 0},
                    RunCase{"UpwardsClosesIt", 170, 35, "move 170 35\nmove 170 39\nmove 170 38\nclick 170 60", 0},
                    RunCase{"PinnedClosesOnAClickElsewhere", 170, 35,
                            "move 170 35\nclick 170 35\nmove 250 20\nclick 250 20\nclick 170 60", 0}),
    [](const testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

// A rest of two seconds on the button after the sub-bar opened, then the
// pointer down to it: the sub-bar stays open while the pointer crosses the
// rows between the button and it, and the first click in it answers. Left
// standing between them for two seconds, it closes.
TEST_F(IconBarTest, SubBarWaitsFromWhenThePointerLeavesTheButton) {
    // The clock read n-th (the sub-bar opened, the pointer left the button,
    // ...) moves on by the n-th step after it was read.
    std::vector<double> steps;
    std::size_t read = 0;
    // The step is added after the reading is taken, so it shows from the next read on. With one
    // step of 2.0 the opening reads 10 and the leaving 12: the rest on the button does not count
    // towards the wait.
    Set_Busy_Clock([&] {
        const double t = now;
        if (read < steps.size()) now += steps[read];
        ++read;
        return t;
    });
    const char* script = "move 170 35\nmove 170 42\nmove 170 44\nclick 170 60";
    steps = {2.0};
    EXPECT_EQ(Run(170, 35, script), 31);
    EXPECT_FALSE(Icon_Sub_Bar_Open());
    // Now the two seconds pass after the pointer has left the button, so the sub-bar is gone
    // before the click. The read count must restart for these steps to apply; the clock may run
    // on, as only differences matter.
    steps = {0.0, 2.0};
    read = 0;
    EXPECT_EQ(Run(170, 35, script), 0);
    EXPECT_FALSE(Icon_Sub_Bar_Open());
    // The clock above refers to locals that end with this test, so it is replaced before TearDown
    // runs.
    Set_Busy_Clock([this] { return now; });
}

TEST_F(IconBarTest, ButtonStatesAndInactiveImage) {
    Draw_Icon_Bar(&bar);
    EXPECT_EQ(Icon_Button_Last_State(11), ICON_NORMAL);
    EXPECT_EQ(Icon_Button_Last_State(12), ICON_INACTIVE);
    // A button with activity 0 stays inactive even when the pressed image is asked for.
    Draw_Icon_Button(bar.left, bar.top, &bar.buttons[1], &bar, ICON_PRESSED);
    EXPECT_EQ(Icon_Button_Last_State(12), ICON_INACTIVE);
    Draw_Icon_Button(bar.left, bar.top, &bar.buttons[0], &bar, ICON_PRESSED);
    EXPECT_EQ(Icon_Button_Last_State(11), ICON_PRESSED);
}

TEST_F(IconBarTest, TipNearTheCornerEndsFivePixelsBeforeTheEdges) {
    int x1, y1, x2, y2;
    Icon_Tip_Box("Speichern\nder Eingabe", NPIXEL_X - 10, NPIXEL_Y - 10, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x2, NPIXEL_X - 5);
    EXPECT_EQ(y2, NPIXEL_Y - 5);
    // With room to spare the box keeps the given x and starts 20 pixels below the given y.
    Icon_Tip_Box("kurz", 100, 100, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(y1, 120);
}

}  // namespace
