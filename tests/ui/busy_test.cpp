/*
 * Checks the wait animation, zoom outlines, progress bars, sand clock, saved box and picture
 * notice through their counters and through pixels read back from the screen. The fixture replaces
 * the clock with its own number, so the timed tests step that number, call the tick function and
 * look at the frame. This state lives outside the fixture, which therefore calls Reset_Busy before
 * and after each test.
 */
#include "ui/busy.h"
#include "ui/ui_fixture.h"

namespace {

class BusyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Reset_Busy();
        Set_Busy_Clock([this] { return now; });
    }
    void TearDown() override {
        Reset_Busy();
        UiTest::TearDown();
    }
    // Packs a colour the way Screen_Pixel returns it: Rgb(32, 96, 192) is 0x2060C0.
    static int Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
    double now = 100.0;
};

TEST_F(BusyTest, WaitAnimationCentresAndRestoresTheScreen) {
    Start_Wait_Animation(-1, 200);
    EXPECT_EQ(Wait_Animation().x, NPIXEL_X / 2 - 41);
    EXPECT_EQ(Wait_Animation().y, NPIXEL_Y / 2 - 41);
    // Frames advance only after 100 ms of the clock.
    Tick_Wait_Animation();
    EXPECT_EQ(Wait_Animation().frame, 0);
    for (int i = 1; i <= 12; ++i) {
        now += 0.1;
        Tick_Wait_Animation();
    }
    EXPECT_EQ(Wait_Animation().frame, 0);  // twelve frames, then from the start
    Stop_Wait_Animation();
    EXPECT_EQ(Wait_Animation().running, 0);
}

TEST_F(BusyTest, ZoomDrawsElevenOutlinesAndLeavesNothing) {
    const int before = Screen_Pixel(100, 100);
    Zoom_Rectangle(100, 100, 120, 110, 300, 300, 500, 400);
    EXPECT_EQ(Zoom_Outline_Count(), 11);
    EXPECT_EQ(Screen_Pixel(100, 100), before);  // drawn twice in exclusive-or: removed
    // A setting of 3 gives four outlines, one more than the number; -1 brings back the eleven
    // drawn before any setting.
    Set_Zoom_Animation(3, 0);
    Zoom_Rectangle(100, 100, 120, 110, 300, 300, 500, 400);
    EXPECT_EQ(Zoom_Outline_Count(), 4);
    Set_Zoom_Animation(-1, 0);
    Zoom_Rectangle(100, 100, 120, 110, 300, 300, 500, 400);
    EXPECT_EQ(Zoom_Outline_Count(), 11);
}

TEST_F(BusyTest, ProgressBars) {
    int slots[6];
    for (int i = 0; i < 6; ++i) EXPECT_EQ(slots[i] = Open_Progress_Bar(100, 100 + 20 * i, 100, 0), i);
    EXPECT_EQ(Open_Progress_Bar(100, 300, 100, 0), -1);
    const int bar_colour = Rgb(32, 96, 192);
    struct Case {
        double fraction;
        int drawn;
    };
    // Fractions outside 0 to 1 are held to the bar's width of 100. The order matters: 0.3 must
    // come last, right after 0.8, for the pixels below to show a bar that shrank.
    for (const Case c : {Case{1.5, 100}, Case{-0.2, 0}, Case{0.8, 80}, Case{0.3, 30}}) {
        Update_Progress_Bar(slots[0], c.fraction);
        EXPECT_EQ(Progress_Bar(slots[0])->drawn, c.drawn) << c.fraction;
    }
    // Shrunk from 80 to 30: fill up to x + 30, black end line there, trough behind.
    EXPECT_EQ(Screen_Pixel(129, 100), bar_colour);
    EXPECT_EQ(Screen_Pixel(130, 103), 0);
    EXPECT_EQ(Screen_Pixel(150, 100), Rgb(235, 245, 225));
    Close_Progress_Bar(slots[0]);
    EXPECT_EQ(Progress_Bar(slots[0]), nullptr);
    EXPECT_EQ(Open_Progress_Bar(100, 100, 100, 1), 0);  // the freed slot
    Update_Progress_Bar(9, 0.5);                          // nothing
}

TEST_F(BusyTest, FramedBarPutsTheScreenBack) {
    // This one colour is compared with two points, so the screen must start out the same at both:
    // (95, 95) lies outside the bar's corner, (120, 103) in its filled half.
    const int before = Screen_Pixel(95, 95);
    const int slot = Open_Progress_Bar(100, 100, 100, 1);
    Update_Progress_Bar(slot, 0.5);
    Close_Progress_Bar(slot);
    EXPECT_EQ(Screen_Pixel(95, 95), before);
    EXPECT_EQ(Screen_Pixel(120, 103), before);
}

TEST_F(BusyTest, SandClockFollowsTheSharedDeadline) {
    Start_Sand_Clock(10, 10, WHITE_CI);
    Tick_Sand_Clock();
    EXPECT_EQ(Sand_Clock_Frame(), 1);
    now += 0.02;
    Tick_Sand_Clock();  // within 0.05 s: nothing
    EXPECT_EQ(Sand_Clock_Frame(), 1);
    now += 0.03;
    Tick_Sand_Clock();
    EXPECT_EQ(Sand_Clock_Frame(), 2);
    // Called at 100.05, this puts the deadline at 101.05, so the tick at 100.55 draws nothing.
    Set_Deadline(1.0);  // moves the sand clock's next frame too
    now += 0.5;
    Tick_Sand_Clock();
    EXPECT_EQ(Sand_Clock_Frame(), 2);
    EXPECT_EQ(Deadline_Passed(), 0);
    // The first round, at 101.55, is past the deadline, and each tick then sets it 0.05 s ahead.
    // Ten frames on from 2 make 12, which wraps to 0.
    for (int i = 0; i < 10; ++i) {
        now += 1.0;
        Tick_Sand_Clock();
    }
    EXPECT_EQ(Sand_Clock_Frame(), 0);  // frames 0 to 11, then again
    EXPECT_EQ(Deadline_Passed(), 0);
    now += 0.05;
    EXPECT_EQ(Deadline_Passed(), 1);
}

TEST_F(BusyTest, SaveBoxFillsAndRestores) {
    const int before = Screen_Pixel(50, 50);
    Save_Box(40, 40, 60, 60);
    int r, g, b;
    pxQCR(GetVURColor(-1), &r, &g, &b);
    EXPECT_EQ(Screen_Pixel(50, 50), Rgb(r, g, b));
    Restore_Box();
    EXPECT_EQ(Screen_Pixel(50, 50), before);
}

TEST_F(BusyTest, PictureNoticeWaitsForItsButton) {
    // The script is queued first because the notice waits for a button.
    Set_Script_Text("press 1");
    Show_Picture_Notice("Hinweis", "nothing.bmp", 100, 50);
    EXPECT_EQ(Prop_Sheet_Depth(), 1);  // only the fixture's sheet is left
}

}  // namespace
