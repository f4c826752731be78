// The two text buttons of the view areas and the wait box's animation.

#include "ui/flat_buttons.h"

#include <cstdlib>

#include "base/message_sink.h"
#include "platform/input.h"
#include "platform/script.h"
#include "ui/busy.h"
#include "ui/ui_fixture.h"

namespace {

int Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

class FlatButtonTest : public UiTest {
protected:
    int slot = -1;
    ViewAreaValue target = 0;
    void SetUp() override {
        UiTest::SetUp();
        slot = Define_View_Area(0, 0, 400, 300, 0, 0);
        Set_View_Area_Background(slot, WHITE_CI);
    }
};

TEST_F(FlatButtonTest, ActiveButtonTakesAClickAndShowsItsColours) {
    Draw_Flat_Button(slot, 50, 100, 120, -1, -1, "Weiter", FONT_NORMAL, BLACK_CI, 1, 42, &target);
    Update_View_Area(slot);
    int x0 = 0, y0 = 0;
    Inquire_View_Area_Position(slot, &x0, &y0);
    // Fill inside, frame edges, white inner frame (x + 1 .. x + width - 1,
    // y - 12 .. y + 5).
    EXPECT_EQ(Screen_Pixel(x0 + 60, y0 + 100 - 8), Rgb(212, 210, 204));
    EXPECT_EQ(Screen_Pixel(x0 + 50, y0 + 100), 0x000000);
    EXPECT_EQ(Screen_Pixel(x0 + 170, y0 + 100), 0x000000);
    EXPECT_EQ(Screen_Pixel(x0 + 51, y0 + 100), 0xFFFFFF);
    EXPECT_EQ(Screen_Pixel(x0 + 100, y0 + 100 - 12), 0xFFFFFF);
    EXPECT_EQ(Screen_Pixel(x0 + 100, y0 + 100 + 5), 0xFFFFFF);
    // Its hot spot covers (x, y - 13) to (x + width, y + 6).
    Set_Script_Text("click " + std::to_string(x0 + 55) + " " + std::to_string(y0 + 100 - 13) + "\n");
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(target, 42);
}

TEST_F(FlatButtonTest, InactiveButtonIsGreyAndTakesNoClick) {
    Draw_Flat_Button(slot, 50, 100, 120, -1, -1, "Weiter", FONT_NORMAL, BLACK_CI, 0, 42, &target);
    Update_View_Area(slot);
    int x0 = 0, y0 = 0;
    Inquire_View_Area_Position(slot, &x0, &y0);
    EXPECT_EQ(Screen_Pixel(x0 + 60, y0 + 100 - 8), Rgb(230, 228, 222));
    EXPECT_EQ(Screen_Pixel(x0 + 50, y0 + 100), Rgb(188, 186, 180));
    Set_Script_Text("click " + std::to_string(x0 + 60) + " " + std::to_string(y0 + 100) + "\n");
    Handle_View_Area_Event(slot);
    EXPECT_EQ(target, 0);
}

TEST_F(FlatButtonTest, TextIsCentredOnTheButton) {
    // Measured without the 3 pixels that Text_Width_In_Font adds: the text's
    // ink is centred within a pixel or two of the button's middle.
    Draw_Flat_Button(slot, 50, 100, 200, Rgb(255, 255, 255), -1, "MMMM", FONT_NORMAL, BLACK_CI, 1, 1, &target);
    Update_View_Area(slot);
    int x0 = 0, y0 = 0;
    Inquire_View_Area_Position(slot, &x0, &y0);
    int left = 10000, right = -1;
    for (int x = x0 + 53; x < x0 + 248; ++x)
        for (int y = y0 + 90; y < y0 + 103; ++y)
            if (Screen_Pixel(x, y) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GT(right, left);
    EXPECT_NEAR((left + right) / 2.0, x0 + 150, 4.0);
}

TEST_F(FlatButtonTest, Button300CutToItsWidthAndGreyWhenInactive) {
    setenv("VUR_PROGRAM_PATH", BRTH_DATA_DIR, 1);
    // Active: the picture, its right edge drawn again in the frame colour
    // with the corner point, and a hot spot.
    Draw_Button_300(slot, 20, 100, 150, "Speichern", FONT_NORMAL, BLACK_CI, 1, 7, &target);
    Draw_Button_300(slot, 20, 150, 150, "Laden", FONT_NORMAL, BLACK_CI, 0, 8, &target);
    Update_View_Area(slot);
    int x0 = 0, y0 = 0;
    Inquire_View_Area_Position(slot, &x0, &y0);
    EXPECT_EQ(Screen_Pixel(x0 + 170, y0 + 100 - 5), Rgb(176, 176, 176));
    EXPECT_EQ(Screen_Pixel(x0 + 170, y0 + 100 + 5), Rgb(240, 247, 240));
    EXPECT_EQ(Screen_Pixel(x0 + 170, y0 + 150 - 5), Rgb(206, 206, 206));
    // The picture itself is there (not the white background).
    EXPECT_NE(Screen_Pixel(x0 + 90, y0 + 100 - 11), 0xFFFFFF);
    Set_Script_Text("click " + std::to_string(x0 + 30) + " " + std::to_string(y0 + 150) + "\nclick " +
                    std::to_string(x0 + 30) + " " + std::to_string(y0 + 100) + "\n");
    Handle_View_Area_Event(slot);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(Handle_View_Area_Event(slot), 1);
    EXPECT_EQ(target, 7);
    unsetenv("VUR_PROGRAM_PATH");
}

// The wait box "Bitte etwas Geduld" runs the animation by the injected clock:
// a frame each 100 ms at the polls for input, none without time passing, and
// the screen under it restored when the box closes.
TEST_F(FlatButtonTest, WaitBoxRunsItsAnimationFromTheWaitsByTheClock) {
    Reset_Message_Sink();
    Reset_Busy();
    double now = 10.0;
    Set_Busy_Clock([&now] { return now; });
    Install_Wait_Box_Animation();
    Wait_Box("Schritt %d", 1);
    ASSERT_EQ(Wait_Animation().running, 1);
    EXPECT_EQ(Wait_Animation().x, NPIXEL_X / 2 - 48);
    EXPECT_EQ(Wait_Animation().y, NPIXEL_Y / 2 - 62);
    VURMessage m;
    GetVURMessage(0, &m);
    EXPECT_EQ(Wait_Animation().frame, 0);
    now += 0.1;
    GetVURMessage(0, &m);
    EXPECT_EQ(Wait_Animation().frame, 1);
    now += 0.1;
    Update_Wait_Box("Schritt %d", 2);
    EXPECT_EQ(Wait_Animation().frame, 2);
    Close_Wait_Box();
    EXPECT_EQ(Wait_Animation().running, 0);
    // Closed: the polls draw nothing more.
    now += 1.0;
    GetVURMessage(0, &m);
    EXPECT_EQ(Wait_Animation().frame, 2);
    Set_Busy_Clock(nullptr);
    Reset_Busy();
    Reset_Message_Sink();
}

}  // namespace
