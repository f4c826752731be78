// Printing user comments: wrapping by pixel width, the symbol block, texts
// that print nothing.

#include <filesystem>
#include <iterator>

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "actions/xeinw.h"
#include "checkset/checks_manager.h"
#include "checkset/nchw_model.h"
#include "printlist/kav_stream.h"
#include "shell/startup.h"
#include "shell/user_comment.h"
#include "shell_fixture.h"
#include "ui/view_area.h"

namespace user_comment_tests {
namespace {

// Ten pixels per character: breaks can be counted by hand.
int ten_per_char(const std::string& s) { return static_cast<int>(s.size()) * 10; }

TEST(UserCommentWrap, Cases) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"kurz", 100, {"kurz"}},
        {"eins zwei drei", 100, {"eins zwei ", "drei"}},        // the blank stays at the end
        {"abcdefghijklmno", 100, {"abcdefghij", "klmno"}},       // a longer word is cut at the width
        {"a\n\nb", 100, {"a", " ", "b"}},                         // an empty line prints one blank
        {"ab cdefghijklmnop", 100, {"ab ", "cdefghijkl", "mnop"}},
        {" abcdefghijklm", 100, {" abcdefghi", "jklm"}},          // a blank at position 0 is no break
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Wrap_Comment_Lines(c.text, c.width, ten_per_char), c.lines);
    }
}

TEST(UserCommentWrap, LinesFitThePrintFontWidth) {
    Pop_RFont(4096);
    const std::string text =
        "Die Durchlauftraeger werden mit den Lasten aus dem Dach und der Decke bemessen; die Auflager sind "
        "als gelenkig angenommen und die Verbindungsmittel nach Zulassung angeordnet.";
    const auto lines = Wrap_Comment_Lines(text, 600, Comment_Text_Width);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_LE(Comment_Text_Width(lines[k]), 600) << lines[k];
        if (k + 1 < lines.size()) {
            EXPECT_EQ(lines[k].back(), ' ');
            // The next word would not have fitted.
            const std::string next = lines[k + 1].substr(0, lines[k + 1].find(' '));
            EXPECT_GT(Comment_Text_Width(lines[k] + next), 600);
        }
        joined += lines[k];
    }
    EXPECT_EQ(joined, text);
    Push_RFont();
}

// In a view area the lines become text items measured in the item's font
// (its shading bit aside); an empty paragraph takes its line without an item.
TEST(UserCommentWrap, IntoAViewArea) {
    constexpr int font = 0x1003 | VA_FONT_LIGHT_SHADED;
    Pop_RFont(0x1003);
    const int width = Text_Width("eins zwei ");
    const bool third_word_fits = Text_Width("eins zwei d") <= width;
    Push_RFont();
    ASSERT_FALSE(third_word_fits);
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    ASSERT_GE(slot, 0);
    int y = 20;
    Wrap_Text_Into_View_Area(slot, 7, width, y, "eins zwei drei\n\nvier", font, 5, 12);
    EXPECT_EQ(y, 20 + 4 * 12);
    const struct {
        const char* text;
        int y;
    } expected[] = {{"eins zwei ", 20}, {"drei", 32}, {"vier", 56}};
    const auto& items = View_Area_Record(slot)->items;
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t k = 0; k < items.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(items[k]->kind, VA_TEXT);
        EXPECT_EQ(items[k]->text, expected[k].text);
        EXPECT_EQ(items[k]->x1, 7);
        EXPECT_EQ(items[k]->y1, expected[k].y);
        EXPECT_EQ(items[k]->colour, 5);
    }
    Undefine_View_Area(slot);
}

TEST(UserCommentPrint, SymbolBlockAndEmptyTexts) {
    KavStream stream;
    for (const char* nothing : {static_cast<const char*>(nullptr), "", " ", "\n"}) Print_User_Comment(stream, nothing);
    EXPECT_TRUE(stream.Text().empty());
    Print_User_Comment(stream, "Hinweis");
    const std::string& t = stream.Text();
    EXPECT_NE(t.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n"),
              std::string::npos);
    EXPECT_NE(t.find("Hinweis\n"), std::string::npos);
    EXPECT_EQ(Print_Wrap_Width(), 600);
    KavStream plain;
    Print_User_Comment_Plain(plain, "Hinweis");
    EXPECT_EQ(plain.Text().find("#SHOWGRAFIC"), std::string::npos);
    EXPECT_EQ(Print_Wrap_Width(), 675);
}

TEST(UserCommentDialog, WidthFollowsTheScreen) {
    EXPECT_EQ(User_Comment_Sheet_Width(640, 480), 430);  // 590, then limited by the height: 480 - 50
    EXPECT_EQ(User_Comment_Sheet_Width(1024, 768), 600);
    EXPECT_EQ(User_Comment_Sheet_Width(649, 1000), 599);
    EXPECT_EQ(User_Comment_Sheet_Width(1024, 649), 599);  // 649 - 49 = 600 is not larger than 600
}

class UserCommentDialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Reset_User_Comment_Dialog();
        const int width = User_Comment_Sheet_Width(NPIXEL_X, NPIXEL_Y);
        left = NPIXEL_X / 2 - width / 2 + 5;  // the view area
        top = NPIXEL_Y / 2 - 200 + 34;
        right = left + width - 10;
    }
    void TearDown() override {
        Reset_User_Comment_Dialog();
        ShellTest::TearDown();
    }
    // A click on the bitmap button `from_right` pixels left of the area's right edge.
    std::string button(int from_right) const {
        return "click " + std::to_string(right - from_right + 18) + " " + std::to_string(top + 33) + "\n";
    }
    std::string into_editor() const {
        return "click " + std::to_string(left + 40) + " " + std::to_string(top + 120) + "\n";
    }
    // The editing mode takes one key per entry.
    static std::string keys(const std::string& text) {
        std::string script;
        for (char c : text) script += c == ' ' ? std::string("key Space\n") : "type " + std::string(1, c) + "\n";
        return script;
    }
    int left = 0, top = 0, right = 0;
};

TEST_F(UserCommentDialogTest, ConfirmTakesTheEditedTextCancelAndCloseKeepIt) {
    const std::string shot = std::getenv("BRTH_SHOT_DIR") ? std::string(std::getenv("BRTH_SHOT_DIR")) + "/comment.png" : folder / "comment.png";
    std::optional<std::string> text = std::string("Erste Zeile\n");
    Set_Script_Text(into_editor() + "key Ctrl+End\nkey Enter\n" + keys("Zweite Zeile") + "screenshot " + shot + "\n" + button(40));
    EXPECT_EQ(Edit_User_Comment(text, "Anmerkung"), 1);
    EXPECT_EQ(text, std::string("Erste Zeile\nZweite Zeile\n"));
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(Prop_Sheet_Depth(), 0);

    // Cancel and the close box: edits are dropped.
    for (const std::string& end : {button(120), std::string("close\n")}) {
        SCOPED_TRACE(end);
        Set_Script_Text(into_editor() + keys("xyz") + end);
        EXPECT_EQ(Edit_User_Comment(text, "Anmerkung"), 0);
        EXPECT_EQ(text, std::string("Erste Zeile\nZweite Zeile\n"));
    }
    // No comment yet: the editor starts on one line feed; confirming
    // unchanged gives it back.
    std::optional<std::string> none;
    Set_Script_Text(button(40));
    EXPECT_EQ(Edit_User_Comment(none, "Anmerkung"), 1);
    EXPECT_EQ(none, std::string("\n"));
}

TEST_F(UserCommentDialogTest, HelpOpensTheCommentPageAndKeepsWaiting) {
    std::optional<std::string> text = std::string("abc\n");
    Platform_Log_Clear();
    Set_Script_Text(button(80) + button(40));
    EXPECT_EQ(Edit_User_Comment(text, "Anmerkung"), 1);
    std::string log;
    for (const std::string& entry : Platform_Log_Entries()) log += entry + "\n";
    EXPECT_NE(log.find("USER_COMMENT"), std::string::npos) << log;
}

// The checks manager's comment button edits the current check's comment
// through the shell's dialog; cancel keeps it.
TEST_F(UserCommentDialogTest, ChecksManagerEditsTheCommentOfTheCurrentCheck) {
    Install_Shell_Hooks();
    ASSERT_NE(Nchw_Manager_Hooks().edit_comment, nullptr);
    Nchw check;
    check.number = 3;
    check.name = "Biegung" + std::string(43, ' ');
    Set_Script_Text(into_editor() + keys("neu") + button(40));
    EXPECT_EQ(Nchw_Manager_Hooks().edit_comment(&check), 1);
    EXPECT_EQ(check.comment, std::string("neu\n"));  // the editor ends its text with a line end
    Set_Script_Text("close\n");
    EXPECT_EQ(Nchw_Manager_Hooks().edit_comment(&check), 0);
    EXPECT_EQ(check.comment, std::string("neu\n"));  // the editor ends its text with a line end
    EXPECT_EQ(Nchw_Manager_Hooks().edit_comment(nullptr), 0);
}

// The actions editor's comment button reaches the same dialog.
TEST_F(UserCommentDialogTest, ActionsEditorEditsCommentsInTheSameDialog) {
    Install_Shell_Hooks();
    ASSERT_NE(XEinw_Host_Hooks.edit_comment, nullptr);
    std::optional<std::string> comment;
    Set_Script_Text(into_editor() + keys("Sog") + button(40));
    EXPECT_EQ(XEinw_Host_Hooks.edit_comment(comment, "Anmerkungen zur Einwirkung 1: Wind"), 1);
    EXPECT_EQ(comment, std::string("Sog\n"));
    XEinw_Host_Hooks = XEinwHostHooks{};
}

}  // namespace
}  // namespace user_comment_tests
