#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_sink.h"
#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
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

// Records what mode 4 draws.
struct Drawing {
    std::vector<std::string> calls;
    void install() {
        auto& h = Message_Sink.hooks;
        h.set_text_flags = [this](int style) { calls.push_back("style " + std::to_string(style)); };
        h.draw_text = [this](int x, int y, std::string_view t) {
            calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(t));
            return static_cast<int>(t.size()) * 10;
        };
        h.draw_text_marked = [this](int x, int y, std::string_view t) {
            calls.push_back("marked " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(t));
            return static_cast<int>(t.size()) * 10;
        };
        h.set_text_color = [this](int c) { calls.push_back("colour " + std::to_string(c)); };
        h.get_text_color = [] { return 7; };
        h.text_width = [](std::string_view t, int) { return static_cast<int>(t.size()) * 10; };
    }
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

TEST_F(MessageSinkTest, ModeFourDrawsStyledLines) {
    Drawing d;
    d.install();
    Set_Message_Mode(4);
    Output_Message("^b^2fett\n");
    Output_Message("^pnormal");
    Output_Message("^xohne");
    EXPECT_EQ(d.calls, (std::vector<std::string>{"style 69632", "text 15,20 fett", "style 0", "text 15,28 normal",
                                                  "style 4096", "text 15,44 ohne"}));
    EXPECT_EQ(Message_Sink.y, 60);
}

TEST_F(MessageSinkTest, CodedTexts) {
    Drawing d;
    d.install();
    struct Case {
        std::string text;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"Wert \xCE" "C12 zwei Worte\xCE!",
         {"text 0,5 Wert ", "colour 12", "text 50,5 zwei Worte", "colour 7", "text 150,5 !"}},
        {"a\xCE" "Bmarkiert\xCE" "b", {"text 0,5 a", "marked 10,5 markiert", "text 90,5 b"}},
        {"a\xCE" "C3 x\xCE" "b", {"text 0,5 a", "colour 3", "colour 7", "text 10,5 b"}},   // one letter is not drawn
        {"a\xCE" "Cxy\xCE" "b", {"text 0,5 a", "text 10,5 b"}},                            // no colour index
        {"a\xCE" "Zegal\xCE" "b", {"text 0,5 a", "text 10,5 b"}},                          // unknown code
        {"a\xCE" "Boffen", {"text 0,5 a", "marked 10,5 offen"}},                         // no closing mark
        {"a\xCE", {"text 0,5 a"}},
    };
    for (const auto& c : cases) {
        d.calls.clear();
        Draw_Coded_Text(0, 5, c.text);
        EXPECT_EQ(d.calls, c.calls) << c.text;
    }
}

TEST_F(MessageSinkTest, MessageWindowWithCheckLine) {
    Drawing d;
    d.install();
    MessageWindowHooks::Window shown;
    auto& hooks = Message_Sink.hooks;
    std::string check;
    hooks.add_check_box = [&](int x, int y, std::string_view text, bool grey, int& ticked) {
        check = std::to_string(x) + "," + std::to_string(y) + " " + std::string(text) + (grey ? " grey" : " black");
        ticked = 1;
    };
    hooks.show_window = [&](const MessageWindowHooks::Window& w) {
        shown = w;
        Draw_Message_Window();
    };
    const int slot = Open_Message_Slot();
    Set_Message_Slot_Title(slot, "Hinweise");
    Collect_Message("%s", std::string(30, 'a').c_str());
    Collect_Message("kurz");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 0);   // ticked
    EXPECT_EQ(shown.title, "Hinweise");
    EXPECT_EQ(shown.content_width, 340);
    EXPECT_EQ(shown.content_height, 16 * 2 + 70);
    EXPECT_FALSE(shown.horizontal_slider);
    // Lines at y 20 and 36; the check line 25 below the next line position.
    EXPECT_EQ(check, "48,77 Diesen Hinweis nicht nochmal anzeigen grey");
    EXPECT_EQ(Message_Sink.MESSAGE_MODE, 4);

    Collect_Message("%s", std::string(120, 'b').c_str());
    EXPECT_EQ(Show_Current_Slot_With_Check("Merken"), 1);
    EXPECT_EQ(shown.content_width, 800);
    EXPECT_TRUE(shown.horizontal_slider);
    EXPECT_EQ(check.substr(check.find(' ')), " Merken black");

    Close_Message_Slot(slot);
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
}

TEST_F(MessageSinkTest, WindowWithoutTheSheetLayerFallsBackToTheBox) {
    Message_Sink.hooks.show_window = nullptr;
    Open_Message_Slot();
    Collect_Message("Hinweis");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "[message]\n  Hinweis");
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

TEST_F(PlatformWindowTest, LinesAreDrawnAndTheCheckLineTicks) {
    // Every line drawn through the platform puts black text on the screen.
    std::vector<std::string> drawn;
    auto& hooks = Message_Sink.hooks;
    const auto draw = hooks.draw_text;
    hooks.draw_text = [&](int x, int y, std::string_view text) {
        const int before = Black_Pixels();
        const int width = draw(x, y, text);
        if (Black_Pixels() > before && width > 0) drawn.push_back(std::string(text));
        return width;
    };
    const int slot = Open_Message_Slot();
    Set_Message_Slot_Title(slot, "Hinweise");
    Collect_Message("Erste Zeile");
    Collect_Message("Zweite Zeile");
    Set_Script_Text("set #4 1\npress 1\n");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 0);  // ticked
    EXPECT_EQ(drawn, (std::vector<std::string>{"Erste Zeile", "Zweite Zeile"}));
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
    Set_Script_Text("");  // closed through the close box
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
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
