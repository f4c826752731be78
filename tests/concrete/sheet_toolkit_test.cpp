// The sheet toolkit: text widths and styles, input items with factors,
// limits and shadows, tooltips, frames (placement, cancel, confirm checks),
// sketches and the grade parameter pages, run through the scripted backend.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/message_sink.h"
#include "concrete/concrete_grades.h"
#include "concrete/grade_pages.h"
#include "concrete/sheet_frames.h"
#include "concrete/sheet_hover.h"
#include "concrete/sheet_items.h"
#include "concrete/sheet_sketch.h"
#include "concrete/sheet_text.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

// Each test starts from freshly reset global state, then drives the sheet code in one of two ways.
// Some draw straight onto an open view area and read the recorded items back; others queue button
// presses as script text and let a frame run through them. Values under test are mostly local
// variables handed over by address, so a sheet changes them in place while it is shown and changes
// them back when it closes. Results are read from those variables, the item list and the platform
// log.
class SheetToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Prop_Sheets();
        Reset_Script();
        Set_Script_Text("");
        Reset_Input();
        Clear_Answers();
        Platform_Log_Clear();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        Reset_View_Areas();
        Reset_Sheet_Text();
        Reset_Sheet_Values();
        Reset_Sheet_Hover();
        Reset_Sheet_Frames();
        Reset_Sketch();
        Reset_Grade_Pages();
        Reset_Message_Sink();
    }
    // Only sheets, view areas and the message sink are reset here; the remaining globals keep
    // their values until the next SetUp.
    void TearDown() override {
        Reset_Prop_Sheets();
        Reset_View_Areas();
        Reset_Message_Sink();
    }
    // A view area on an open sheet, selected as the text target.
    int open_area() {
        Define_Prop_Sheet(100, 100, 700, 600, 0, 0, "Test", 100, 1);
        const int va = Define_View_Area(110, 140, 690, 590, 0, 0);
        Select_Sheet_Text_Style(va);
        return va;
    }
    // Counts over everything recorded on the area so far, so later expectations in a test must
    // include the shapes drawn earlier.
    static int count_kind(int va, int kind) {
        int n = 0;
        for (const auto& it : View_Area_Record(va)->items) n += it->kind == kind ? 1 : 0;
        return n;
    }
};

// The Pop call selects the font and the Push call closes the pair, so the measurement has to stay
// between them.
int text_width(const char* text) {
    Pop_RFont(0x1000);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

TEST_F(SheetToolkitTest, TextWidthsAndStyle) {
    EXPECT_EQ(Sheet_Text_Width("", 0x1000), 0);
    // The extra bit 0x10000 in the style adds 2 to the width even when there is no text.
    EXPECT_EQ(Sheet_Text_Width("", 0x11000), 2);
    // abc, a colour piece "4 red" and its closing code: abc and red measured.
    Pop_RFont(0x1000);
    // The literals are split after \xCE because a hex escape takes in every hex digit that
    // follows, and the C would become part of it.
    const int coded = Text_Width_With_Codes("abc\xCE" "C4 red\xCE" "C");
    const int plain = Text_Width("abc") + Text_Width("red");
    const int open_end = Text_Width_With_Codes("abc\xCE");
    const int abc = Text_Width("abc");
    Push_RFont();
    EXPECT_EQ(coded, plain);
    EXPECT_EQ(open_end, abc);
    // Without a target nothing is drawn.
    EXPECT_EQ(Draw_Sheet_Text(0, 0, "abc", nullptr), 0);
    EXPECT_EQ(Draw_Sheet_Text_Bold(0, 0, "abc", nullptr), 0);

    const int va = open_area();
    EXPECT_EQ(Sheet_Text_Style.origin_x, -1000);   // no registered window
    const int w = Draw_Sheet_Text(10, 20, "abc", nullptr);
    EXPECT_EQ(w, text_width("abc") + 3);
    // Centred at x: the text starts half its returned width to the left.
    const int wc = Draw_Sheet_Text_Aligned(100, 40, "Breite", 3, 4, nullptr);
    const auto& items = View_Area_Record(va)->items;
    // lround rounds halves away from zero: a returned width of 41 gives 20.5, hence 21, and the
    // text starts at 79.
    EXPECT_EQ(items.back()->x1, 100 - static_cast<int>(std::lround(wc / 2.0)));

    // Level colours: black below offset + step, brown up to offset + 2 step, then blue.
    Reset_Level_Layout();
    // The limits 30 and 50 correspond to a step of 20 and an offset of 10, which also gives
    // position 10 + 2·20 = 50 for level 2.
    EXPECT_EQ(Level_Colour_A(29), Nearest_RGB_Color(0, 0, 0));
    EXPECT_EQ(Level_Colour_A(30), Nearest_RGB_Color(132, 97, 66));
    EXPECT_EQ(Level_Colour_A(50), Nearest_RGB_Color(64, 128, 192));
    EXPECT_EQ(Level_Position(2), 50);
}

TEST_F(SheetToolkitTest, InputItemsFactorsLimitsAndShadows) {
    open_area();
    int active = 1;
    // Limit notes: 2.0004 against 2.0 at 3 decimals is no note, 2.0006 is one.
    auto notes = [] {
        // Joins all log entries since SetUp, so the check that no note exists must come before the
        // input that writes one.
        std::string all;
        for (const auto& e : Platform_Log_Entries()) all += e + "\n";
        return all;
    };
    double v = 2.0004;
    Add_Sheet_Checked_Input(10, 20, &v, 1, 8, 3, 0, 2.0, "Wert", &active);
    // The value is cut to the limit even when the excess is too small for a note: 2.0004 reads
    // 2.000 at 3 decimals, while 2.0006 reads 2.001.
    EXPECT_DOUBLE_EQ(v, 2.0);
    EXPECT_EQ(notes().find("darf den Wert"), std::string::npos);
    v = 2.0006;
    Add_Sheet_Checked_Input(10, 40, &v, 1, 8, 3, 0, 2.0, "Wert", &active);
    EXPECT_NE(notes().find("Wert darf den Wert 2.000 nicht"), std::string::npos) << notes();
    EXPECT_DOUBLE_EQ(v, 2.0);

    // Display factors: 1 registers nothing; 0.001 shows 25000 as 25, once.
    double a = 3, b = 25000;
    Add_Sheet_Scaled_Input(10, 60, &a, 1, 8, 2, &active);
    EXPECT_TRUE(Sheet_Values.Sheet_Value_Factors.empty());
    Add_Sheet_Scaled_Input(10, 80, &b, 0.001, 8, 2, &active);
    // The second call with the same address, as on a page rebuild, must not scale again; otherwise
    // 25 would become 0.025.
    Add_Sheet_Scaled_Input(10, 80, &b, 0.001, 8, 2, &active);
    EXPECT_DOUBLE_EQ(b, 25);
    Write_Back_Sheet_Level(1, false);
    EXPECT_DOUBLE_EQ(b, 25000);

    // Densities are kept between 500 and 2200.
    double d = 450;
    Add_Density_Input(10, 100, &d, &active);
    EXPECT_DOUBLE_EQ(d, 500);
    d = 2500;
    // Only the address is passed, so the limits come from the registration made by the density
    // input above.
    Clamp_To_Range(&d);
    EXPECT_DOUBLE_EQ(d, 2200);

    int n = 7, other = 3;
    EXPECT_EQ(Get_Int_Shadow_Value(&other), -99999999);
    Add_Sheet_Int_Input_Limited(10, 120, &n, 4, 10, 20, &active);
    EXPECT_DOUBLE_EQ(*Int_Shadow(&n), 10);
    Set_Int_Shadow(&n, 12.6);
    // Setting the shadow also updates the integer, rounding 12.6 to 13 rather than truncating to
    // 12.
    EXPECT_EQ(n, 13);

    EXPECT_EQ(Add_Sheet_List_Choice(10, 140, {"a", "b"}, nullptr, 1, 2, &n, &active), 0);
    GradeChoiceList list;
    Build_Concrete_Grade_List(list, true, 1 | 2);
    int index = 5;   // the separator after the old grades
    Add_Sheet_Grade_Choice(10, 160, list, &index, &active);
    EXPECT_EQ(index, 4);
}

TEST_F(SheetToolkitTest, TooltipsAndMouseHandler) {
    int esc_dx = 0, esc_dy = 0;
    const int va = open_area();
    Register_Sheet_Window(1, va, 110, 140, 690, 590, &esc_dx, &esc_dy);
    EXPECT_EQ(Sheet_Mouse_Installed, 1);
    int active = 1;
    double v = 1;
    Add_Sheet_Double_Input(10, 20, &v, 8, 2, &active);
    Attach_Tooltip("Werte aus VUR-Bauteil\nimportieren", 1, 0);
    ASSERT_EQ(Sheet_Tooltips.size(), 1u);
    EXPECT_EQ(Sheet_Tooltips[0].height, 30);
    Attach_Tooltip(std::string(120, 'x').c_str(), 0, 3);
    ASSERT_EQ(Sheet_Tooltips.size(), 2u);
    // Text without blanks is cut hard after 99 characters, leaving 120 − 99 = 21 for the second
    // line. The ASSERT guards the indexing below.
    ASSERT_EQ(Sheet_Tooltips[1].lines.size(), 2u);
    EXPECT_EQ(Sheet_Tooltips[1].lines[0].size(), 99u);
    EXPECT_EQ(Sheet_Tooltips[1].lines[1].size(), 21u);
    Unregister_Sheet_Window();
    EXPECT_EQ(Sheet_Mouse_Installed, 0);
    Register_Sheet_Window(1, va, 110, 140, 690, 590, &esc_dx, &esc_dy);
    EXPECT_EQ(Sheet_Mouse_Installed, 1);
    Unregister_Sheet_Window();
}

TEST_F(SheetToolkitTest, FramePlacementAndClosing) {
    SheetFrame f;
    SheetPage p;
    f.kind = 2;
    auto g = Sheet_Frame_Geometry(f, 1, p);
    EXPECT_EQ(g.content_bottom, g.y2 - 8);   // no bottom row
    f.kind = 0;
    f.width = 5000;
    g = Sheet_Frame_Geometry(f, 1, p);
    // The requested 5000 is cut to the screen: 8 + 1249 + 8 = 1265 pixels at a screen width of
    // 1280.
    EXPECT_EQ(g.x2 - g.x1 + 1, 8 + (NPIXEL_X - 8 - 8 - 15) + 8);

    // Cancel: a value shown with factor 0.001 and edited on the page keeps
    // its stored value.
    f = SheetFrame{};
    double stored = 25000;
    int builds = 0;
    p.content = [&](int, int, int) {
        Add_Sheet_Scaled_Input(10, 20, &stored, 0.001, 8, 2, &Sheet_Active_Flag);
        // The edit comes after the scaling, so 31 is a display value. It is made on the first
        // build only, so a rebuild has to preserve it by itself.
        if (builds++ == 0) stored = 31;   // the user's edit
    };
    Set_Script_Text("press 100\n");
    EXPECT_EQ(Run_Sheet_Frame(f, p), 0);
    EXPECT_DOUBLE_EQ(stored, 25000);

    // Confirm: the edit is kept; a close check of 3 keeps the frame open once.
    builds = 0;
    int checks = 0;
    // The first confirm is refused with 3 and the second accepted with 0, which is why the script
    // needs two presses.
    p.close_check = [&](int) { return checks++ == 0 ? 3 : 0; };
    Set_Script_Text("press 200\npress 200\n");
    EXPECT_EQ(Run_Sheet_Frame(f, p), 1);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(builds, 2);   // shown again after the refusal
    // 31 / 0.001 = 31000; a second scaling during the rebuild would have broken this.
    EXPECT_DOUBLE_EQ(stored, 31000);
    EXPECT_EQ(Current_Sheet_Level(), 0);
}

TEST_F(SheetToolkitTest, SketchTransformAndShapes) {
    Set_Sketch_Transform(10, 0, 0, 2);
    double x = 10, y = 5;
    World_To_Sheet(x, y);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 10);
    // Both conversions work in place, so this call takes the result of the first and must return
    // the starting point.
    Sheet_To_World(x, y);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 5);
    Set_Sketch_Transform(0, 0, 0, 1);

    const int va = open_area();
    Set_Sketch_Lines(0);
    Sketch_Rectangle(0, 0, 10, 10);
    Sketch_Filled_Rectangle(0, 0, 10, 10);
    // With lines switched off the outline records nothing, while the fill is still drawn.
    EXPECT_EQ(count_kind(va, VA_LINE), 0);
    EXPECT_EQ(count_kind(va, VA_FILLED_RECT), 1);
    Set_Sketch_Lines(1);
    Sketch_Circle(50, 50, 0);
    EXPECT_EQ(count_kind(va, VA_LINE), 72);
    Sketch_Filled_Disc(0, 0, 9.9);
    EXPECT_EQ(count_kind(va, VA_FILLED_RECT), 1 + 16);   // steps of π/32 below 90°
    Sketch_Filled_Disc(0, 0, 10);
    // From 10 on, the disc takes 32 strips instead of 16; the leading 1 is the filled rectangle
    // from above.
    EXPECT_EQ(count_kind(va, VA_FILLED_RECT), 1 + 16 + 32);
}

TEST_F(SheetToolkitTest, FreeConcreteGradeOnItsOwnSheet) {
    ConcreteGrade c;
    // Cancelled: the grade stays C25/30.
    const char* shot = std::getenv("BRTH_SHEET_SHOT");
    // With the environment variable set, the sheet is also saved as a picture at that path before
    // the same cancel.
    Set_Script_Text(shot ? std::string("screenshot ") + shot + "\npress 100\n" : std::string("press 100\n"));
    EXPECT_EQ(Edit_Free_Concrete(c), 0);
    EXPECT_EQ(c.name, "C25/30");
    EXPECT_DOUBLE_EQ(c.fck, 25000);

    // Confirmed: the shown values go back to the stored units.
    double shown_fck = 0, shown_eps = 0, shown_ecm = 0;
    SheetFrame probe;
    Set_Script_Text("press 200\n");
    ConcreteGrade d;
    // Look at the shown values through the page that the sheet builds.
    Init_Concrete_Grade(d, 3, 0, 2200);
    SheetPage page;
    page.content = [&](int, int va, int) {
        // The first call turns the stored values into display values, 25000 into 25 and −0.002
        // into 2.0. They are copied inside the callback because closing the frame converts them
        // back.
        Concrete_Parameter_Block(va, 20, 0, d);
        shown_fck = d.fck;
        shown_eps = d.eps_c2;
        d.fck = 30;   // the user types 30 MN/m²
        // The second call derives Ecm from the typed 30 and must not rescale the fields already
        // shown.
        Concrete_Parameter_Block(va, 20, 0, d);
        shown_ecm = d.Ecm;
    };
    EXPECT_EQ(Run_Sheet_Frame(probe, page), 1);
    EXPECT_DOUBLE_EQ(shown_fck, 25);
    EXPECT_DOUBLE_EQ(shown_eps, 2.0);
    EXPECT_NEAR(shown_ecm, 28309.4, 0.1);
    EXPECT_DOUBLE_EQ(d.fck, 30000);
    EXPECT_DOUBLE_EQ(d.eps_c2, -0.002);
    EXPECT_NEAR(d.Ecm, 28309361, 5);
}

TEST_F(SheetToolkitTest, GradeRowsAndNotesPage) {
    const int va = open_area();
    GradeChoiceList list;
    Build_Concrete_Grade_List(list, true, 1 | 2 | 4);
    ConcreteGrade c;
    Init_Concrete_Grade(c, 3, 0, 2200);
    int index = Find_Grade_List_Entry(list, 20, 0);   // "frei"
    EXPECT_EQ(Concrete_Grade_Row(va, 100, 20, c, list, &index), 183);
    long link = 0;
    Set_Free_Definition_Mode(&link);
    EXPECT_EQ(Concrete_Grade_Row(va, 100, 20, c, list, &index), 23);
    // The mode was given the address of a local variable, so it is cleared before that variable
    // goes out of scope.
    Set_Free_Definition_Mode(nullptr);
    GradeChoiceList steel;
    Build_Steel_Grade_List(steel, 1);
    ReinforcingSteelGrade s;
    int sindex = Find_Grade_List_Entry(steel, 5, 0);
    EXPECT_EQ(Steel_Grade_Row(va, 10, 300, s, steel, &sindex), 107);

    // Removes the texts of the grade rows, so the search below sees the notes page alone.
    Clear_View_Area(va);
    // Two entries are 1 and two are 0, hence the words for four and two in the expected text.
    std::array<int, 4> notes{1, 0, 1, 0};
    Program_Notes_Page(va, notes, 500);
    std::string all;
    for (const auto& it : View_Area_Record(va)->items) all += it->text + "|" + it->text2 + "\n";
    // Recorded text is in code page 850, so the string with the umlaut is converted first; the
    // others are plain ASCII.
    EXPECT_NE(all.find(Cp850("Von insgesamt vier möglichen Programmhinweisen sind")), std::string::npos) << all;
    EXPECT_NE(all.find("zwei|"), std::string::npos);
    EXPECT_NE(all.find("deaktiviert."), std::string::npos);
    EXPECT_NE(all.find("2 Hinweise wieder aktivieren"), std::string::npos);
}

}  // namespace
