// Property sheets driven by the scripted backend.

#include "support/test_folder.h"
#include <cstring>
#include <filesystem>

#include "platform/codepage.h"
#include "platform_test_support.h"

namespace {

constexpr int kOk = 12, kCancel = 13;

struct Form {
    double thickness = 2.5;
    int fire = 0;
    int autosave = 0;
    int grade = 1;
    int list = 0, number = 0, logical = 0, autosave_button = 0, ok = 0, cancel = 0;
};

// A small settings sheet: number input (event 5), check box (event 6), check
// box that toggles without ending the wait (event 0), list (event 7), OK and cancel.
void define_form(Form& f) {
    Define_Prop_Sheet(100, 100, 500, 400, 1, 1, "Einstellungen", 20, 1);
    f.number = Add_Float_to_PS(120, 120, 8, "%8.3f", 1, 5, &f.thickness);
    Add_SingleStep_to_Float(f.number, 0.0, 0.5, 4.0);
    f.logical = Add_Logical_Button_to_PS(120, 160, 1, 6, &f.fire, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    f.autosave_button = Add_Logical_Button_to_PS(120, 190, 1, 0, &f.autosave, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    f.list = Add_Stringlist_to_PS(120, 230, 1, 7, 16, 5, 10, &f.grade);
    for (const char* t : {"C16", "C24", "C30", "GL24h"}) Fill_Stringlist_of_PS(f.list, BLACK_CI, t);
    f.cancel = Add_Single_Button_to_PS(120, 360, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    f.ok = Add_Single_Button_to_PS(440, 360, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
}

}  // namespace

TEST_F(PlatformTest, SheetControlsWriteTheirVariablesAndReturnTheirCodes) {
    Form f;
    Set_Script_Text(
        "set 5 3.75\n"
        "press 6\n"
        "set #3 1\n"        // the third control: the check box with event 0
        "set 7 3\n"
        "set 99 1\n"        // no such control: logged, the wait goes on
        "press 12\n");
    define_form(f);
    EXPECT_EQ(Edit_Prop_Sheet(), 5);
    EXPECT_DOUBLE_EQ(f.thickness, 3.75);
    EXPECT_EQ(Edit_Prop_Sheet(), 6);
    EXPECT_EQ(f.fire, 1);
    // The event-0 box changes its variable without ending the wait.
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    EXPECT_EQ(f.autosave, 1);
    EXPECT_EQ(f.grade, 3);
    EXPECT_EQ(Edit_Prop_Sheet(), kOk);
    EXPECT_TRUE(LogHas("no active control 99"));
    Undefine_Prop_Sheet();
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// A sheet for which the rest of the script holds nothing (a warning the
// script did not expect) closes with its default, logged, and leaves the
// entries to the sheet they are for. A sheet that has a later line skips the
// entries before it, as before; a program that opens the unanswered sheet
// again and again gets the entries after the third time.
TEST_F(PlatformTest, ASheetTheRestOfTheScriptDoesNotAnswerClosesWithItsDefault) {
    Form f;
    Set_Script_Text("press 99\nanswer yes\npress 98\n");
    define_form(f);
    EXPECT_EQ(Edit_Prop_Sheet(), kOk);
    EXPECT_TRUE(LogHas("\"Einstellungen\" not answered by the rest of the script (from line 1): closed with its "
                       "default (code 12)"));
    Undefine_Prop_Sheet();
    ASSERT_NE(Script_Peek(), nullptr);
    EXPECT_EQ(Script_Peek()->code, 99);  // still there for the sheet that has it

    Define_Prop_Sheet(100, 100, 300, 200, 1, 1, "ohne Vorgabe", 20, 1);
    Add_Single_Button_to_PS(120, 120, 1, 99, "Weiter", nullptr, 0);
    Add_Single_Button_to_PS(120, 150, 1, 98, "Fertig", nullptr, 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(Edit_Prop_Sheet(), 99);
    EXPECT_EQ(Edit_Prop_Sheet(), 98);  // the answer meant nothing to it: skipped
    Undefine_Prop_Sheet();

    // A later line for the sheet: the entries before it are skipped.
    Set_Script_Text("press 99\npress 6\n");
    define_form(f);
    EXPECT_EQ(Edit_Prop_Sheet(), 6);
    EXPECT_TRUE(LogHas("no control with code 99"));
    Undefine_Prop_Sheet();

    Set_Script_Text("press 97\n");
    for (int i = 0; i < 3; ++i) {
        define_form(f);
        EXPECT_EQ(Edit_Prop_Sheet(), kOk) << i;
        Undefine_Prop_Sheet();
    }
    define_form(f);
    EXPECT_EQ(Edit_Prop_Sheet(), kOk);  // the entry skipped, then the script has run out
    EXPECT_TRUE(LogHas("no control with code 97"));
    EXPECT_TRUE(Script_Exhausted());
    Undefine_Prop_Sheet();
}

TEST_F(PlatformTest, ClicksHitTheControlsWhereTheyAreDrawn) {
    Form f;
    define_form(f);
    // Step button up (upper half right of the input), the check box, then a
    // list entry from its drop-down, then cancel.
    std::string script;
    script += "click 195 123\n";   // upper step button of the number input (x2 - 7)
    script += "click 127 167\n";   // the check box
    script += "click 140 240\n";   // opens the list
    script += "click 140 " + std::to_string(250 + 18 * 0 + 5) + "\n";  // first row shown
    script += "click 140 372\n";   // cancel
    Set_Script_Text(script);
    EXPECT_EQ(Edit_Prop_Sheet(), 5);
    EXPECT_DOUBLE_EQ(f.thickness, 3.0);
    EXPECT_EQ(Edit_Prop_Sheet(), 6);
    EXPECT_EQ(f.fire, 1);
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    EXPECT_EQ(f.grade, 0);  // the drop-down of 4 entries starts at the first
    EXPECT_EQ(Edit_Prop_Sheet(), kCancel);
    EXPECT_EQ(M_XPOS, 140);
    EXPECT_EQ(M_YPOS, 372);
}

TEST_F(PlatformTest, InactiveHiddenAndRefusedValuesChangeNothing) {
    Form f;
    define_form(f);
    Change_Activity_PS(f.logical, -1);
    Change_Activity_PS(f.number, 0);
    Set_Script_Text(
        "press 6\n"          // inactive: refused
        "set 5 9\n"          // hidden: refused
        "set 7 17\n"         // no such entry
        "set 7 C24\n"        // not a number
        "press 13\n");
    EXPECT_EQ(Edit_Prop_Sheet(), kCancel);
    EXPECT_EQ(f.fire, 0);
    EXPECT_DOUBLE_EQ(f.thickness, 2.5);
    EXPECT_EQ(f.grade, 1);
    EXPECT_TRUE(LogHas("is not active"));
    EXPECT_TRUE(LogHas("no list entry 17"));
}

TEST_F(PlatformTest, TextInputsStayWithinTheirLength) {
    char buffer[12];
    std::memset(buffer, 'x', sizeof buffer);
    buffer[0] = '\0';
    Define_Prop_Sheet(10, 30, 400, 200, 1, 1, "Name", 5, 1);
    Add_Text_to_PS(20, 40, 8, 1, 3, buffer);
    Activate_Prop_Sheet();
    Set_Script_Text("set 3 Durchlaufträger mit Kragarm\nclick 25 45\ntype Pfette\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 3);
    EXPECT_EQ(std::string(buffer), Cp850("Durchlau"));
    EXPECT_EQ(buffer[9], 'x');  // nothing written past length + 1
    EXPECT_EQ(Edit_Prop_Sheet(), 3);  // the click gives the input the focus
    EXPECT_EQ(Edit_Prop_Sheet(), 3);
    EXPECT_STREQ(buffer, "Pfette");
}

TEST_F(PlatformTest, NumberFormatsThatAreNotOneNumberAreNotUsed) {
    // A format with a text conversion or two conversions would read past the
    // one double handed over; such inputs show the value with "%g".
    double v = 1.5;
    Define_Prop_Sheet(10, 30, 400, 200, 1, 1, "", 5, 1);
    for (const char* format : std::initializer_list<const char*>{"%s", "%f %f", "%n", "%500.1f", nullptr}) Add_Float_to_PS(20, 40, 8, format, 1, 1, &v);
    Activate_Prop_Sheet();
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
}

TEST_F(PlatformTest, NestedSheetsRestoreTheScreenAndReturnToTheOuterLoop) {
    int inner_value = 0;
    int outer_done = 0;
    Define_Prop_Sheet(0, 0, 1279, 1023, 0, 0, "", 100, -2);
    Add_Single_Button_to_PS(20, 20, 1, 4, "Einstellungen", nullptr, 0);
    Add_Single_Button_to_PS(20, 60, 1, 9, "Ende", nullptr, 0);
    Activate_Prop_Sheet();
    const int before = Screen_Pixel(400, 290);  // under the inner sheet's title bar
    Set_Script_Text(
        "press 4\n"
        "press 8\n"      // the inner sheet's OK
        "press 4\n"
        "set 3 1\n"      // inner check box; then the close box of the inner sheet
        "close\n"
        "press 9\n");
    int opened = 0;
    while (true) {
        const int code = Edit_Prop_Sheet();
        if (code == 9) break;
        if (code != 4) continue;
        ++opened;
        Define_Prop_Sheet(300, 300, 700, 600, 1, 1, "Innen", 10, 1);
        Set_Windows_Break_Button(2);
        Add_Logical_Button_to_PS(320, 320, 1, 3, &inner_value, 0, 0, CHBOX_BUTTON_LAYOUT, CHBOX_BUTTON_LAYOUT);
        Add_Single_Button_to_PS(620, 560, 1, 8, nullptr, SYMBOLIC_OK_RASTER, 0);
        Activate_Prop_Sheet();
        EXPECT_NE(Screen_Pixel(400, 290), before);
        int inner;
        do {
            inner = Edit_Prop_Sheet();
        } while (inner != 8 && inner != 2);
        Undefine_Prop_Sheet();
        EXPECT_EQ(Screen_Pixel(400, 290), before);
        EXPECT_EQ(Prop_Sheet_Depth(), 1);
        outer_done += inner == 8 ? 1 : 0;
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(outer_done, 1);
    EXPECT_EQ(inner_value, 1);
}

namespace {
struct PaintLog {
    int calls = 0;
    ScrollPaint last;
    int clip_x1 = 0, clip_x2 = 0;
};

int paint(const ScrollPaint& p) {
    auto* log = static_cast<PaintLog*>(p.datum);
    ++log->calls;
    log->last = p;
    pxQVwp(&log->clip_x1, nullptr, &log->clip_x2, nullptr);
    pxFgc(RED_CI);
    pxRect(p.x1 - 50, p.y1, p.x2 + 50, p.y2);  // wider than the area: the clip holds it
    return 0;
}
// Static sheet texts in a colour: a grey label's pixels range from the grey
// (190, 190, 190) to the background, none darker; a red one has red pixels;
// the plain call stays black. The text width of the sheet font is the width
// it draws with: a longer text is wider, inline codes draw nothing.
TEST_F(PlatformTest, StaticTextsTakeTheirColour) {
    Init_Grafik_Mode();
    Define_Prop_Sheet(100, 100, 500, 300, 1, 1, "Farben", 20, 1);
    const int grey = Nearest_RGB_Color(190, 190, 190), red = Nearest_RGB_Color(255, 0, 0);
    Draw_Coloured_Text_to_PS(120, 150, "MMMM grau", 0x1000, 2, grey);
    Draw_Coloured_Text_to_PS(120, 200, "MMMM rot", 0x1000, 2, red);
    Draw_Funny_Text_to_PS(120, 250, "MMMM schwarz", 0x1000, 2);
    Activate_Prop_Sheet();
    const int width = Prop_Sheet_Text_Width("MMMM grau", 0x1000);
    ASSERT_GT(width, 20);
    // Darkest channel sum and reddest pixel of the box above each baseline.
    auto scan = [&](int baseline, int* darkest, int* reddest) {
        *darkest = 3 * 255;
        *reddest = -255;
        for (int y = baseline - 12; y <= baseline; ++y)
            for (int x = 120; x < 120 + width; ++x) {
                const int p = Screen_Pixel(x, y), r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                *darkest = std::min(*darkest, r + g + b);
                *reddest = std::max(*reddest, r - g);
            }
    };
    int darkest = 0, reddest = 0;
    scan(150, &darkest, &reddest);
    EXPECT_NEAR(darkest, 3 * 190, 6);
    EXPECT_LT(reddest, 10);
    scan(200, &darkest, &reddest);
    EXPECT_GT(reddest, 200);
    scan(250, &darkest, &reddest);
    EXPECT_LT(darkest, 60);
    EXPECT_GT(Prop_Sheet_Text_Width("MMMM grau und mehr", 0x1000), width);
    EXPECT_EQ(Prop_Sheet_Text_Width("a\xCE\\1\xCEr", 0x1000) > Prop_Sheet_Text_Width("a", 0x1000), true);
    EXPECT_LT(Prop_Sheet_Text_Width("a\xCE\\1\xCEr", 0x1000), Prop_Sheet_Text_Width("a\\1r", 0x1000));
    Undefine_Prop_Sheet();
}

// A filled static area takes its colour edge to edge and lies under the
// texts added after it: a white title on a brown band leaves white and
// brown pixels inside the band and nothing of the sheet face.
TEST_F(PlatformTest, FilledStaticAreasLieUnderLaterTexts) {
    Init_Grafik_Mode();
    Define_Prop_Sheet(100, 100, 500, 300, 1, 1, "Band", 20, 1);
    const int brown = Nearest_RGB_Color(126, 89, 1), white = Nearest_RGB_Color(255, 255, 255);
    Draw_Coloured_Area_to_PS(120, 140, 400, 158, brown);
    Draw_Coloured_Text_to_PS(124, 154, "\xCE" "bMMMM Titel\xCE" "b", 0x11000, 0, white);
    Activate_Prop_Sheet();
    int band = 0, title = 0, other = 0;
    for (int y = 140; y <= 158; ++y)
        for (int x = 120; x <= 400; ++x) {
            const int p = Screen_Pixel(x, y) & 0xFFFFFF;
            if (p == 0x7E5901) ++band;
            else if (p == 0xFFFFFF) ++title;
            else ++other;
        }
    EXPECT_GT(title, 40);
    // Anti-aliased edges of the letters blend white into brown; the rest is band.
    EXPECT_GT(band, 281 * 19 * 3 / 4);
    EXPECT_LT(other, 3 * title);
    // Nothing outside the rectangle: the face just left of and below it.
    EXPECT_NE(Screen_Pixel(119, 150) & 0xFFFFFF, 0x7E5901);
    EXPECT_NE(Screen_Pixel(200, 159) & 0xFFFFFF, 0x7E5901);
    EXPECT_EQ(Screen_Pixel(120, 140) & 0xFFFFFF, 0x7E5901);
    EXPECT_EQ(Screen_Pixel(400, 158) & 0xFFFFFF, 0x7E5901);
    Undefine_Prop_Sheet();
}

// An active number input given a text colour shows its value in it and
// stays editable; without one the value is black.
TEST_F(PlatformTest, ActiveInputTakesItsValueColour) {
    Init_Grafik_Mode();
    Define_Prop_Sheet(100, 100, 500, 300, 1, 1, "Wert", 20, 1);
    double grey_value = 888.888, plain_value = 888.888;
    const int grey = Nearest_RGB_Color(190, 190, 190);
    const int field = Add_Float_to_PS(120, 140, 8, "%8.3f", 1, 7, &grey_value);
    Set_TextStyle_of_Button_PS(field, 0, 0, grey, -1);
    Add_Float_to_PS(120, 200, 8, "%8.3f", 1, 8, &plain_value);
    Activate_Prop_Sheet();
    auto darkest = [](int y1, int y2) {
        int least = 3 * 255;
        for (int y = y1; y <= y2; ++y)
            for (int x = 125; x < 190; ++x) {
                const int p = Screen_Pixel(x, y);
                least = std::min(least, ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255));
            }
        return least;
    };
    EXPECT_NEAR(darkest(143, 157), 3 * 190, 6);
    EXPECT_LT(darkest(203, 217), 60);
    EXPECT_EQ(Activity_of_PS_Item(field), 1);
    Undefine_Prop_Sheet();
}

}  // namespace

TEST_F(PlatformTest, ScrollableAreasPaintThroughTheirCallback) {
    PaintLog log;
    Define_Prop_Sheet(100, 100, 700, 600, 1, 1, "Ansicht", 10, 1);
    const int area = Add_Scrollable_Area_to_PS(120, 120, 520, 420, 1, 0, 400, 2000, paint, &log, 1);
    const int slider = Add_VSlider_to_Scrollable_Area(area, 5, 10, 1, 0);
    Set_VSlider_Speed(slider, 0.1, 0.0);
    Add_Single_Button_to_PS(600, 560, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    ASSERT_EQ(log.calls, 1);
    EXPECT_EQ(log.last.area, area);
    EXPECT_EQ(log.last.origin_y, 0);
    EXPECT_EQ(log.last.x1, 121);
    EXPECT_EQ(log.last.x2, 520 - 1 - 17);  // inside the frame, left of the slider
    EXPECT_EQ(log.clip_x1, 121);
    EXPECT_EQ(log.clip_x2, 502);
    EXPECT_EQ(Screen_Pixel(118, 200), Screen_Pixel(110, 200));  // nothing painted outside

    const int view_h = 420 - 1 - 121 + 1;
    Set_Script_Text("wheel 300 300 -2\nclick 510 420\npress 12\n");
    EXPECT_EQ(Edit_Prop_Sheet(), kOk);
    EXPECT_EQ(log.calls, 3);  // the wheel and the slider each repaint
    int x = -1, y = -1;
    Inquire_Scrollable_Area_PS(area, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 2000 - view_h);  // the slider's end: the last window of the content

    Set_Scrollable_Area_PS(area, -50, 99999);  // clamped to the content
    Inquire_Scrollable_Area_PS(area, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 2000 - view_h);
    EXPECT_EQ(log.last.origin_y, 2000 - view_h);
    // An area added to the shown sheet paints at once.
    const int before = log.calls;
    Add_Scrollable_Area_to_PS(530, 120, 690, 420, 1, 0, 100, 100, paint, &log, 1);
    EXPECT_EQ(log.calls, before + 1);
}

TEST_F(PlatformTest, EscapeAreasReportPressesMovesAndKeysWithTheMouseCurrent) {
    Define_Prop_Sheet(0, 30, 800, 600, 1, 1, "", 10, 1);
    const int area = Add_Escape_Area_to_PS(100, 100, 300, 300, 1, 1);
    Set_Escape_Area_to_MouseMoveEvent(area, 1);
    Activate_Prop_Sheet();
    Set_Script_Text("move 50 50\nmove 150 160\ndown 120 130\nup 120 130\nkey Delete\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 1);  // the move outside is not the area's
    EXPECT_EQ(M_XPOS, 150);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(M_LEFT, 1);
    // The program follows the drag with its own waits.
    Get_Mouse_Event();
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(getkey(), 339);
}

TEST_F(PlatformTest, RegisterTabsReturnTheirCodesAndShowOnlyTheirPage) {
    double a = 1, b = 2;
    Define_Prop_Sheet(100, 100, 600, 500, 1, 1, "Globale Einstellungen", 30, 1);
    const int reg = Add_Register_to_PS(110, 110, 590, 130, 1);
    const int m1 = Add_Member_to_Register(reg, 110, 110, 250, 130, 1, 10001, "Norm/Globale Werte");
    const int m2 = Add_Member_to_Register(reg, 250, 110, 400, 130, 1, 10002, "Material");
    Set_Selected_Register_Member(reg, m1);
    Add_Float_to_PS(120, 150, 8, "%6.2f", 1, 21, &a);
    Set_Selected_Register_Member(reg, m2);
    Add_Float_to_PS(120, 150, 8, "%6.2f", 1, 22, &b);
    Set_Selected_Register_Member(reg, 10001);
    Activate_Prop_Sheet();
    Set_Script_Text("set 22 5\nclick 300 120\nset 22 5\nset 21 7\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 10002);  // the hidden page's input refused the value
    EXPECT_DOUBLE_EQ(b, 2);
    EXPECT_EQ(Edit_Prop_Sheet(), 22);
    EXPECT_DOUBLE_EQ(b, 5);
    Set_Script_Text("set 21 7\npress 10001\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 10001);
    EXPECT_DOUBLE_EQ(a, 1);
}

TEST_F(PlatformTest, TablesKeepTheirCellsAndReportChanges) {
    Define_Prop_Sheet(100, 100, 600, 500, 1, 1, "Stützweiten", 30, 1);
    const int table = Add_Tabel_to_PS(0, 5, -1);
    Add_Count_Column_to_Tabel(110, 120, 3, table);
    const int length = Add_Doub_Column_to_Tabel(150, 120, 1, table, 10, "%10.3f", 1.0);
    const int name = Add_Text_Column_to_Tabel(250, 120, 1, table, 10);
    Set_Tabel_Column_ReturnCode(length, 47);
    for (double v : {4.5, 6.0}) Fill_Doub_Column_of_Tabel(length, v);
    for (const char* t : {"Feld 1", "Feld 2"}) Fill_Text_Column_of_Tabel(name, t);
    Activate_Prop_Sheet();
    EXPECT_EQ(Inquire_Tabel_Length(table), 2);
    Set_Script_Text("set #3 1 5.25\nset #3 2 3\nset #3 x 3\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 47);
    EXPECT_EQ(Edit_Prop_Sheet(), 47);
    EXPECT_DOUBLE_EQ(Get_Doub_Column_of_Tabel(length, 1), 5.25);
    EXPECT_EQ(Inquire_Tabel_Length(table), 3);  // a new row; its text cell is empty
    EXPECT_STREQ(Get_Text_Column_of_Tabel(name, 2), "");
    EXPECT_STREQ(Get_Text_Column_of_Tabel(name, 99), "");
    EXPECT_DOUBLE_EQ(Get_Doub_Column_of_Tabel(length, 7), 1.0);  // beyond the rows: the default
    // Five rows shown: the wheel scrolls one row a step, as far as one empty row after the last.
    for (int k = 0; k < 5; ++k) Fill_Doub_Column_of_Tabel(length, 10.0 + k);
    Set_Script_Text("wheel 160 130 -2\nset #3 0 4.5\nwheel 160 130 -9\nset #3 0 4.5\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 47);
    EXPECT_EQ(Inquire_Tabel_Scroll(table), 2);
    EXPECT_EQ(Edit_Prop_Sheet(), 47);
    EXPECT_EQ(Inquire_Tabel_Scroll(table), 8 + 1 - 5);
}

TEST_F(PlatformTest, ReturnFlagResizeAndDisplacement) {
    static int relayout = 0;
    static int seen_w = 0, seen_h = 0;
    relayout = 0;
    VURSetSizeFct([](int w, int h) {
        seen_w = w;
        seen_h = h;
        NPIXEL_X = w;
        NPIXEL_Y = h;
        relayout = 1;
        return 0;
    });
    Set_Prop_Sheet_ReturnFlag(&relayout);
    int dx = -1, dy = -1;
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Verschieben", 5, 1);
    Prop_Sheet_Displacement(&dx, &dy);
    Set_MoveButton_ReturnCode(15);
    Activate_Prop_Sheet();
    EXPECT_EQ(dx, 0);
    Set_Script_Text("resize 1024 768\ndrag 200 90 260 130\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 0);
    EXPECT_EQ(seen_w, 1024);
    EXPECT_EQ(seen_h, 768);
    EXPECT_EQ(NPIXEL_X, 1024);
    EXPECT_EQ(Edit_Prop_Sheet(), 0);  // still 0 while the word is set
    relayout = 0;
    EXPECT_EQ(Edit_Prop_Sheet(), 15);
    EXPECT_EQ(dx, 60);
    EXPECT_EQ(dy, 40);
    Set_Prop_Sheet_ReturnFlag(nullptr);
}

TEST_F(PlatformTest, CommentsShowWhileThePointerRestsOnTheButton) {
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "", 5, 1);
    const int b = Add_Single_Button_to_PS(120, 120, 1, 9, "Start", nullptr, 0);
    Set_Comment_to_Button_PS(b, "Berechnung starten\n(F9)");
    Activate_Prop_Sheet();
    const int under = Screen_Pixel(125, 160);
    const auto png = Test_Temp_Path("brth_tooltip.png");
    Set_Script_Text("move 130 130\nscreenshot " + png.string() + "\npress 9\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 9);
    EXPECT_EQ(Screen_Pixel(125, 160), under);  // gone again when the wait ended
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(PlatformTest, CheckFramesKeepsSheetsOnTheScreen) {
    struct Case { int x1, y1, x2, y2, ex1, ey1; };
    const Case cases[] = {
        {1200, 900, 1500, 1100, 979, 823},  // off the bottom right
        {-50, -10, 250, 190, 0, 20},        // off the top left: the title bar stays visible
        {10, 40, 310, 240, 10, 40},         // already on the screen
    };
    for (const auto& c : cases) {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        EXPECT_EQ(x1, c.ex1);
        EXPECT_EQ(y1, c.ey1);
        EXPECT_EQ(x2 - x1, c.x2 - c.x1);
        EXPECT_EQ(y2 - y1, c.y2 - c.y1);
    }
}

TEST_F(PlatformTest, HelpButtonsAndHelpKeyOpenTheHelp) {
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "", 5, 1);
    Add_Help_to_PS(120, 260, 1, 0, "Hilfe", "NAD_SELECTION_SHEET");
    Add_Single_Button_to_PS(300, 260, 1, 9, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    Set_Script_Text("click 130 270\nkey F1\npress 9\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 9);
    int opened = 0;
    for (const auto& e : Platform_Log_Entries()) opened += e == "[help] NAD_SELECTION_SHEET";
    EXPECT_EQ(opened, 2);
}

TEST_F(PlatformTest, PopupListsAndMenusTakeTheirChoiceFromTheScript) {
    int choice = 0;
    Define_Prop_Sheet(100, 100, 400, 300, 1, 0, "", 1, 0);
    const int list = Add_Stringlist_to_PS(110, 110, 1, 1, 12, 5, 5, &choice);
    for (const char* t : {"eins", "zwei", "drei"}) Fill_Stringlist_of_PS(list, BLACK_CI, t);
    Fill_Stringlist_of_PS(list, BLACK_CI, STRING_LIST_SEPARATOR);
    Set_Script_Text("set #1 2\nkey Esc\nmenu 2\nmenu 1\nmenu 9\n");
    EXPECT_EQ(Quick_Edit_Prop_Sheet(list), 2);
    EXPECT_EQ(choice, 2);
    EXPECT_LT(Quick_Edit_Prop_Sheet(list), 0);
    EXPECT_EQ(choice, 2);

    static int handled = 0;
    const MEN_TEXT_t sub_entries[] = {{"aufsteigend", 1, nullptr, nullptr, 11, [](int v) { return handled = v; }},
                                      {"absteigend", 1, nullptr, nullptr, 12, nullptr}};
    const MenuHeader sub{2, 11, 1, 0, 0, sub_entries};
    const MEN_TEXT_t entries[] = {{"Spalte belegen", 1, nullptr, nullptr, 5, nullptr},
                                  {"Spalte sortieren", 1, &sub, nullptr, 0, nullptr}};
    const MenuHeader menu{2, 16, 0, 1, 0, entries};
    EXPECT_EQ(Menue_Manager(&menu), 11);
    EXPECT_EQ(handled, 11);
    EXPECT_EQ(Menue_Manager(&menu), -1);  // no such entry
    EXPECT_EQ(Menue_Manager(&menu), -1);  // nothing left
}

namespace {

// The pixels of a rectangle of the screen, row by row.
std::vector<int> Screen_Rect(int x1, int y1, int x2, int y2) {
    std::vector<int> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(Screen_Pixel(x, y));
    return out;
}

}  // namespace

// On a screen of 800 x 600 a list near the bottom drops its rows above its
// box, and a list of more rows than either side holds shows what fits and
// scrolls the rest in: by the wheel, by its bar, by the cursor keys. Each
// way reaches the last entry. The keys go to the open list, not to the
// sheet that takes every key; Escape closes the list and changes nothing;
// closing puts back what the rows covered.
TEST_F(PlatformTest, DropDownsStayOnASmallScreenAndReachTheirLastEntry) {
    NPIXEL_X = 800;
    NPIXEL_Y = 600;
    Reset_Screen();
    int low = 0, longest = 0;
    Define_Prop_Sheet(50, 40, 750, 580, 1, 1, "Listen", 20, 1);
    const int low_list = Add_Stringlist_to_PS(100, 540, 1, 7, 12, 5, 5, &low);
    for (const char* t : {"ständig", "lang", "mittel", "kurz", "sehr kurz"}) Fill_Stringlist_of_PS(low_list, BLACK_CI, Cp850(t).c_str());
    const int long_list = Add_Stringlist_to_PS(400, 280, 1, 8, 16, 40, 40, &longest);
    for (int k = 0; k < 40; ++k) Fill_Stringlist_of_PS(long_list, BLACK_CI, ("Eintrag " + std::to_string(k)).c_str());
    Set_KeyboardBreakEvent_to_PS(77);
    Activate_Prop_Sheet();
    // The low list's five rows go above its box (rows 450 to 539); the long
    // list shows 16 rows below its box (300 to 587) and scrolls.
    const std::vector<int> above = Screen_Rect(100, 450, 251, 539), below = Screen_Rect(400, 300, 551, 587);
    const std::string last_low = "click 110 " + std::to_string(450 + 4 * 18 + 5) + "\n";
    struct Way {
        const char* name;
        std::string script;
        int code;
    };
    const Way ways[] = {
        {"a click on the row above the box", "click 110 548\n" + last_low, 7},
        {"the keys", "click 410 290\nkey down\nkey down\nkey end\nkey return\n", 8},
        {"the wheel", "click 410 290\nwheel 410 400 -5\nwheel 410 400 -5\nclick 410 575\n", 8},
        {"the bar", "click 410 290\nclick 548 580\nclick 548 580\nclick 410 575\n", 8},
    };
    for (const Way& w : ways) {
        low = longest = 0;
        Set_Script_Text(w.script);
        EXPECT_EQ(Edit_Prop_Sheet(), w.code) << w.name;
        EXPECT_EQ(w.code == 7 ? low : longest, w.code == 7 ? 4 : 39) << w.name;
        EXPECT_EQ(Screen_Rect(100, 450, 251, 539), above) << w.name;
        EXPECT_EQ(Screen_Rect(400, 300, 551, 587), below) << w.name;
    }
    // Escape closes the open list with its value kept; the next key is the
    // sheet's again.
    longest = 3;
    Set_Script_Text("click 410 290\nkey down\nkey esc\nkey x\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 77);
    EXPECT_EQ(longest, 3);
    EXPECT_EQ(Screen_Rect(400, 300, 551, 587), below);
    Undefine_Prop_Sheet();
}
