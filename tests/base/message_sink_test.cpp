#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheet_model_internal.h"
#include "platform/sheets.h"

namespace {

class MessageSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Message_Sink();
        Platform_Log_Clear();
        Clear_Answers();
    }
    void TearDown() override { Reset_Message_Sink(); }
    static const std::vector<std::string>& log() { return Platform_Log_Entries(); }
    static std::vector<std::string> lines(int slot) { return Message_Sink.slots[static_cast<std::size_t>(slot)].lines; }
};

TEST_F(MessageSinkTest, ModeZeroShowsTheNoticeWithoutStyleCodes) {
    Report_Error("Wert %d zu gro%s", 5, "\xE1");
    Report_Warning_In_Mode(-1, "Achtung");
    Report_Notice_In_Mode(0, "fertig");
    Output_Message("%s", "");   // an empty text goes nowhere
    ASSERT_EQ(log().size(), 3u);
    EXPECT_EQ(log()[0], "[note] FEHLER: Wert 5 zu groß!");
    EXPECT_EQ(log()[1], "[note] WARNUNG: Achtung!");
    EXPECT_EQ(log()[2], "[note] HINWEIS: fertig.");
}

TEST_F(MessageSinkTest, ModeOneStandardOutputModeThreeDropsAndTheSwitch) {
    Set_Message_Mode(1);
    testing::internal::CaptureStdout();
    Report_Error("kaputt");
    Output_Message("^p^2%d%%", 50);
    Set_Message_Mode(3);
    Output_Message("weg");
    Set_Message_Mode(0);
    Disable_Messages();
    Output_Message("aus");
    Report_Error("aus");
    Enable_Messages();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FEHLER: kaputt!\n50%\n");
    EXPECT_TRUE(log().empty());

    // Redirected, a message in mode 0 switches the sink to standard output for good.
    Redirect_Messages(true);
    testing::internal::CaptureStdout();
    Output_Message("eins");
    Redirect_Messages(false);
    Output_Message("zwei");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "eins\nzwei\n");
    EXPECT_EQ(Message_Sink.MESSAGE_MODE, 1);
    EXPECT_TRUE(log().empty());
}

TEST_F(MessageSinkTest, CollectingStoresEachLongerTextOnce) {
    ASSERT_EQ(Open_Message_Slot(), 0);
    Set_Message_Mode(2);
    Output_Message("abc");
    Output_Message("abc");
    Output_Message("ab");
    Output_Message("ab");
    Output_Message("abcd");   // begins like a stored line, but is another text
    Output_Message("%s", "a%d");
    EXPECT_EQ(lines(0), (std::vector<std::string>{"abc\n", "ab\n", "ab\n", "abcd\n", "a%d\n"}));
    EXPECT_EQ(Current_Slot_Count(), 5);
    // A text that a stored line begins with is dropped as well.
    Output_Message("Lastfall 12");
    Output_Message("Lastfall 1");
    Output_Message("La");  // two characters: never looked for
    EXPECT_EQ(lines(0), (std::vector<std::string>{"abc\n", "ab\n", "ab\n", "abcd\n", "a%d\n", "Lastfall 12\n", "La\n"}));

    // A text of 500 characters keeps room for its newline.
    Output_Message("%s", std::string(600, 'x').c_str());
    EXPECT_EQ(lines(0).back(), std::string(499, 'x') + "\n");

    // Without an open slot the text is dropped.
    Close_Message_Slot(0);
    Output_Message("nirgends");
    EXPECT_EQ(Message_Slot_Count(0), 0);
}

TEST_F(MessageSinkTest, InModeRestoresTheModeAndThePosition) {
    Open_Message_Slot();
    Set_Message_Mode(4);
    Message_Sink.y = 99;
    Collect_Message("%d Meldungen", 3);
    Output_Message_In_Mode(2, "%s", "100%");   // handed on as a text, not as a format
    EXPECT_EQ(lines(0), (std::vector<std::string>{"3 Meldungen\n", "100%\n"}));
    EXPECT_EQ(Message_Sink.MESSAGE_MODE, 4);
    EXPECT_EQ(Message_Sink.x, 15);
    EXPECT_EQ(Message_Sink.y, 20);
    Report_Error_In_Mode(2, "x");
    EXPECT_EQ(lines(0).back(), "^bFEHLER: x!\n");
}

TEST_F(MessageSinkTest, SlotTable) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Open_Message_Slot(), i);
    EXPECT_EQ(Open_Message_Slot(), -1);
    Close_Message_Slot(3);
    EXPECT_EQ(Select_Message_Slot(3), 1);
    EXPECT_EQ(Select_Message_Slot(10), 2);
    EXPECT_EQ(Set_Message_Slot_Title(10, "x"), 2);
    EXPECT_EQ(Set_Message_Slot_Title(3, "x"), 1);
    EXPECT_EQ(Set_Message_Slot_Symbol(3, 1), 1);
    EXPECT_EQ(Open_Message_Slot(), 3);
    EXPECT_EQ(Message_Sink.current_slot, 3);
    EXPECT_EQ(Set_Message_Slot_Title(3, std::string(250, 't')), 0);
    EXPECT_EQ(Message_Sink.slots[3].title.size(), 199u);
    EXPECT_EQ(Select_Message_Slot(5), 0);
    EXPECT_EQ(Message_Sink.current_slot, 5);
}

TEST_F(MessageSinkTest, ShowingAndAskingASlotReachesThePerson) {
    const int slot = Open_Message_Slot();
    Set_Message_Mode(2);
    Output_Message("^bErste Zeile");
    Output_Message("zweite %s", "Zeile");
    Set_Message_Slot_Symbol(slot, 2);
    Show_Current_Slot(0);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "[message]\n  Erste Zeile\n  zweite Zeile");
    EXPECT_EQ(Message_Sink.MESSAGE_MODE, 0);   // the show type stays the mode

    Queue_Answer(false);
    EXPECT_EQ(Ask_Current_Slot_Yes(), 0);
    EXPECT_EQ(Ask_Current_Slot_No(), 0);   // default of the question
    Queue_Answer(true);
    EXPECT_NE(Ask_Current_Slot_No(), 0);
    ASSERT_EQ(log().size(), 4u);
    EXPECT_NE(log()[1].find("zweite Zeile"), std::string::npos);

    // Type 1 prints the lines as texts; a percent sign in them stays.
    Open_Message_Slot();
    Set_Message_Mode(2);
    Output_Message("%s", "100% %s");
    testing::internal::CaptureStdout();
    Show_Current_Slot(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100% %s\n");
    EXPECT_EQ(Ask_Current_Slot_Yes(), 0);   // never asked on standard output

    Disable_Messages();
    Platform_Log_Clear();
    Show_Current_Slot(0);
    EXPECT_TRUE(log().empty());
}

// The message window of the platform: a sheet with the lines drawn in its
// scrollable area and the check line as a check box the script can tick.
class PlatformWindowTest : public MessageSinkTest {
protected:
    void SetUp() override {
        MessageSinkTest::SetUp();
        Reset_Script();
        Reset_Prop_Sheets();
        Reset_Screen();
        Init_Grafik_Mode();
    }
    void TearDown() override {
        MessageSinkTest::TearDown();
        Reset_Prop_Sheets();
        Reset_Script();
    }
    static int Black_Pixels() {
        int n = 0;
        for (int y = 0; y < NPIXEL_Y; ++y)
            for (int x = 0; x < NPIXEL_X; ++x) n += Screen_Pixel(x, y) == 0;
        return n;
    }
};

// What the message window shows while it is open, looked at from the
// sheet's own loop: its title, its area's content and sliders, the check
// box (its place in the content, its text and colour) and the ink of the
// area's lines, one count per line of 16 pixels from y 8.
struct SeenWindow {
    std::string title;
    int content_width = 0, content_height = 0;
    bool horizontal_slider = false;
    bool check_box = false;
    int box_x = 0, box_y = 0;
    std::string box_text;
    int box_colour = -2;
    std::vector<int> line_ink;
};
SeenWindow& Seen() {
    static SeenWindow seen;
    return seen;
}
void Look_At_The_Window() {
    const sheet_impl::Sheet* sheet = sheet_impl::current();
    if (!sheet) return;
    SeenWindow w;
    w.title = sheet->title;
    const sheet_impl::Item* area = nullptr;
    for (const auto& i : sheet->items) {
        if (i->kind == sheet_impl::Kind::Scroll) area = i.get();
        if (i->kind == sheet_impl::Kind::HSlider) w.horizontal_slider = true;
    }
    if (!area) return;
    w.content_width = area->content_w;
    w.content_height = area->content_h;
    const int ox = area->x1 - area->ox, oy = area->y1 - area->oy;  // the content's origin on the screen
    for (const auto& i : sheet->items)
        if (i->kind == sheet_impl::Kind::Logical) {
            w.check_box = true;
            w.box_x = i->x1 - ox;
            w.box_y = i->y1 - oy;
            w.box_text = i->label;
            w.box_colour = i->label_colour;
        }
    for (int top = oy + 8; top + 16 <= std::min(area->y2, oy + 8 + 16 * 4); top += 16) {
        int ink = 0;
        for (int y = top; y < top + 16; ++y)
            for (int x = area->x1; x <= area->x2 - 20; ++x) ink += Screen_Pixel(x, y) == 0;
        w.line_ink.push_back(ink);
    }
    Seen() = w;
}

TEST_F(PlatformWindowTest, LinesAreDrawnAndTheCheckLineTicks) {
    const int slot = Open_Message_Slot();
    Set_Message_Slot_Title(slot, "Hinweise");
    Collect_Message("Erste Zeile");
    Collect_Message("Zweite Zeile");
    Set_CallSometimesFunc_to_PS(Look_At_The_Window);
    Set_Script_Text("set #4 1\npress 1\n");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 0);  // ticked
    // Black text on the lines at y 20 and 36, none below them.
    ASSERT_GE(Seen().line_ink.size(), 3u);
    EXPECT_GT(Seen().line_ink[0], 20);
    EXPECT_GT(Seen().line_ink[1], 20);
    EXPECT_EQ(Seen().line_ink[2], 0);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    Set_CallSometimesFunc_to_PS(Look_At_The_Window);
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
    Set_CallSometimesFunc_to_PS(Look_At_The_Window);
    Set_Script_Text("");  // closed through the close box
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// The window is as wide as its widest line and 40 pixels, at most 800 with
// a horizontal slider, and 16 pixels a line high and 70 with the check line;
// the check line lies 25 pixels below the next line's place, centred on 245
// pixels, its standard text grey, a caller's black.
TEST_F(PlatformWindowTest, MessageWindowWithCheckLine) {
    const int slot = Open_Message_Slot();
    Set_Message_Slot_Title(slot, "Hinweise");
    Collect_Message("%s", std::string(30, 'a').c_str());
    Collect_Message("kurz");
    const int width = Message_Text_Width(std::string(30, 'a'), 0x1000) + 40;
    ASSERT_GT(width, 245);
    ASSERT_LT(width, 800);
    Set_CallSometimesFunc_to_PS(Look_At_The_Window);
    Set_Script_Text("set #4 1\npress 1\n");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 0);  // ticked
    const SeenWindow first = Seen();
    EXPECT_EQ(first.title, "Hinweise");
    EXPECT_EQ(first.content_width, width);
    EXPECT_EQ(Message_Sink.window_width, width);
    EXPECT_EQ(first.content_height, 16 * 2 + 70);
    EXPECT_FALSE(first.horizontal_slider);
    // Lines at y 20 and 36; the check line at 36 + 16 + 25 = 77, its box
    // 12 pixels above.
    ASSERT_TRUE(first.check_box);
    EXPECT_EQ(first.box_x, static_cast<int>(std::lround((width - 245) / 2.0)));
    EXPECT_EQ(first.box_y, 77 - 12);
    EXPECT_EQ(first.box_text, "Diesen Hinweis nicht nochmal anzeigen");
    EXPECT_EQ(first.box_colour, Nearest_RGB_Color(130, 130, 130));
    EXPECT_EQ(Message_Sink.MESSAGE_MODE, 4);

    Collect_Message("%s", std::string(120, 'b').c_str());
    Set_CallSometimesFunc_to_PS(Look_At_The_Window);
    Set_Script_Text("set #5 1\npress 1\n");  // the horizontal slider comes before the box
    EXPECT_EQ(Show_Current_Slot_With_Check("Merken"), 1);
    EXPECT_EQ(Seen().content_width, 800);
    EXPECT_TRUE(Seen().horizontal_slider);
    EXPECT_EQ(Seen().box_text, "Merken");
    EXPECT_EQ(Seen().box_colour, BLACK_CI);

    Close_Message_Slot(slot);
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
}

// The pixels of the screen's top left 640 x 100 after `draw`, drawn on
// white.
std::vector<int> Drawn(const std::function<void()>& draw) {
    pxFgc(WHITE_CI);
    pxRect(0, 0, 639, 99);
    draw();
    std::vector<int> pixels;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(Screen_Pixel(x, y));
    return pixels;
}

int Ink(const std::vector<int>& pixels) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](int p) { return p != 0xFFFFFF; }));
}

// Mode 4 reads the style codes of each line: "^b" bold, "^2" a half line
// step, "^p" the normal style toggled, any other code nothing. The lines
// are drawn as the same texts drawn in their styles one under the other.
TEST_F(PlatformWindowTest, ModeFourDrawsStyledLines) {
    const std::vector<int> drawn = Drawn([] {
        Set_Message_Mode(4);
        Output_Message("^b^2fett\n");
        Output_Message("^pnormal");
        Output_Message("^xohne");
    });
    EXPECT_EQ(Message_Sink.y, 60);
    const std::vector<int> expected = Drawn([] {
        Set_Message_Text_Style(0x11000);
        Draw_Message_Text(15, 20, "fett");
        Set_Message_Text_Style(0);
        Draw_Message_Text(15, 28, "normal");
        Set_Message_Text_Style(0x1000);
        Draw_Message_Text(15, 44, "ohne");
    });
    EXPECT_GT(Ink(expected), 100);
    EXPECT_TRUE(drawn == expected);
    // Bold is not the normal style.
    EXPECT_FALSE(Drawn([] {
                     Set_Message_Text_Style(0x11000);
                     Draw_Message_Text(15, 20, "fett");
                 }) == Drawn([] {
                     Set_Message_Text_Style(0x1000);
                     Draw_Message_Text(15, 20, "fett");
                 }));
}

// A coded text is drawn as its parts one after the other: plain parts in
// the colour set, "C<index> text" in that colour (the colour set again
// after it), "B<text>" marked; codes that are not understood draw nothing.
TEST_F(PlatformWindowTest, CodedTexts) {
    int r = 0, g = 0, b = 0;
    pxQCR(12, &r, &g, &b);
    ASSERT_NE(r + g + b, 0) << "colour 12 must not be black";
    struct Part {
        std::string text;
        int colour;  // -1 the colour set
        bool marked;
    };
    struct Case {
        std::string text;
        std::vector<Part> parts;
    };
    const std::vector<Case> cases = {
        {"Wert \xCE" "C12 zwei Worte\xCE!", {{"Wert ", -1, false}, {"zwei Worte", 12, false}, {"!", -1, false}}},
        {"a\xCE" "Bmarkiert\xCE" "b", {{"a", -1, false}, {"markiert", -1, true}, {"b", -1, false}}},
        {"a\xCE" "C3 x\xCE" "b", {{"a", -1, false}, {"b", -1, false}}},  // one letter is not drawn
        {"a\xCE" "Cxy\xCE" "b", {{"a", -1, false}, {"b", -1, false}}},   // no colour index
        {"a\xCE" "Zegal\xCE" "b", {{"a", -1, false}, {"b", -1, false}}}, // unknown code
        {"a\xCE" "Boffen", {{"a", -1, false}, {"offen", -1, true}}},     // no closing mark
        {"a\xCE", {{"a", -1, false}}},
    };
    Set_Message_Text_Style(0x1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<int> drawn = Drawn([&] { Draw_Coded_Text(0, 20, c.text); });
        const std::vector<int> expected = Drawn([&] {
            int x = 0;
            for (const Part& p : c.parts) {
                Set_Message_Text_Colour(p.colour < 0 ? BLACK_CI : p.colour);
                x += Draw_Message_Text(x, 20, p.text, p.marked);
            }
            Set_Message_Text_Colour(-1);
        });
        EXPECT_GT(Ink(expected), 0);
        EXPECT_TRUE(drawn == expected);
    }
}

// Window 300 pixels wide with two jobs, centred on the 1280 x 1024 screen:
// the sheet from (483, 428), its view area from (497, 470); job i at
// y = 30 + 47 i in the area, its bar from x 20 to 260 and y + 7 to y + 22.
TEST_F(PlatformWindowTest, ProgressWindow) {
    ASSERT_EQ(NPIXEL_X, 1280);
    ASSERT_EQ(NPIXEL_Y, 1024);
    ProgressSpec spec;
    Init_Progress_Spec(spec, 2);
    spec.title = "Berechnung";
    spec.width = 300;
    spec.jobs[0] = {"Lesen", 10, false};
    spec.jobs[1].name = "Rechnen";
    Open_Progress_Window(spec);
    EXPECT_EQ(Progress_Window_Open(), 1);
    EXPECT_EQ(Prop_Sheet_Depth(), 1);
    Set_Progress_Value(0, 5);
    const int ax = 497, ay = 470;
    // Half of 236 pixels from x 22: 118 pixels of the bar colour RGB(0, 88,
    // 176) shaded in strips, lightness 0.345 -> 0.411 (10 %) in the top row
    // and -> 0.804 (70 %) in the two bottom rows.
    EXPECT_EQ(Screen_Pixel(ax + 22, ay + 30 + 9), 0x0069D1);
    EXPECT_EQ(Screen_Pixel(ax + 22 + 117, ay + 30 + 9), 0x0069D1);
    EXPECT_EQ(Screen_Pixel(ax + 22, ay + 30 + 19), 0x9BCDFF);
    EXPECT_EQ(Screen_Pixel(ax + 22 + 117, ay + 30 + 20), 0x9BCDFF);
    EXPECT_EQ(Screen_Pixel(ax + 22 + 118, ay + 30 + 15), 0xFFFFE1);
    EXPECT_EQ(Screen_Pixel(ax + 20, ay + 30 + 15), 0x000000);  // the frame
    // The job without a maximum: an empty grey bar.
    EXPECT_EQ(Screen_Pixel(ax + 30, ay + 77 + 15), 0xE1E1E1);
    EXPECT_EQ(Screen_Pixel(ax + 20, ay + 77 + 15), 0x505050);
    Step_Progress(0);
    Step_Progress_Text(0, "Datei 7");
    EXPECT_EQ(Get_Progress_Value(0), 7);
    Step_Progress(1);  // no maximum: no count
    EXPECT_EQ(Get_Progress_Value(1), 0);
    Set_Progress_Max(1, 4);
    Set_Progress_Value(1, 4);
    EXPECT_EQ(Screen_Pixel(ax + 22 + 235, ay + 77 + 9), 0x0069D1);  // full
    Remove_Progress_Bar(1);
    EXPECT_EQ(Get_Progress_Value(1), 0);
    EXPECT_EQ(Get_Progress_Value(5), -1);
    Set_Progress_Value(1, 3);  // removed: no maximum
    EXPECT_EQ(Get_Progress_Value(1), 0);
    Close_Progress_Window();
    EXPECT_EQ(Progress_Window_Open(), 0);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    Disable_Progress_Window();
    Open_Progress_Window(spec);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    Enable_Progress_Window();
}

TEST_F(PlatformWindowTest, WaitBox) {
    Update_Wait_Box("nichts");  // no box open: nothing
    EXPECT_TRUE(log().empty());
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    auto strip_has_text = [&] {
        for (int y = cy + 47; y <= cy + 59; ++y)
            for (int x = cx - 131; x <= cx + 123; ++x)
                if (Screen_Pixel(x, y) == 0) return true;
        return false;
    };
    Wait_Box("Schritt %d von %d", 1, 3);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("................... Bitte etwas Geduld ..................."), std::string::npos);
    EXPECT_TRUE(strip_has_text());
    Update_Wait_Box("%s", "");  // the strip is cleared for the new text
    EXPECT_FALSE(strip_has_text());
    Update_Wait_Box("Schritt %d von %d", 2, 3);
    EXPECT_TRUE(strip_has_text());
    EXPECT_EQ(log().size(), 1u);  // one box for every status text
    Close_Wait_Box();
    Update_Wait_Box("danach");
    EXPECT_EQ(log().size(), 1u);
}

}  // namespace
