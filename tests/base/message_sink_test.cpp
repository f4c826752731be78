#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/message_sink.h"
#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/messages.h"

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
    Open_Message_Slot();
    Collect_Message("Hinweis");
    EXPECT_EQ(Show_Current_Slot_Offer_Hide(), 1);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "[message]\n  Hinweis");
}

}  // namespace
