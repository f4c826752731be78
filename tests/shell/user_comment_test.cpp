// Printing user comments: wrapping by pixel width, the symbol block, texts
// that print nothing.

#include "platform/screen.h"
#include "printlist/kav_stream.h"
#include "shell/user_comment.h"
#include "shell_fixture.h"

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

}  // namespace
