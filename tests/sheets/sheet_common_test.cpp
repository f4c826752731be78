// Texts of the input pages wrapped by the width the sheet font gives them.

#include "sheets/sheet_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

class WrapTest : public ::testing::Test {
protected:
    void SetUp() override { Init_Grafik_Mode(); }
    static int W(const std::string& s) { return Prop_Sheet_Text_Width(s, 0x1000); }
};

// The same number of characters wraps by what the letters measure: fifteen
// wide letters in three words take three lines of a ten-W limit, fifteen
// narrow ones one line.
TEST_F(WrapTest, WrapsByPixelsNotCharacters) {
    const int limit = W("WWWWWWWWWW") + 1;
    ASSERT_GE(W("WWWWW WWWWW"), limit);
    ASSERT_LT(W("iiiii iiiii iiiii"), limit);
    EXPECT_EQ(Wrap_Sheet_Text("WWWWW WWWWW WWWWW", limit), (std::vector<std::string>{"WWWWW", "WWWWW", "WWWWW"}));
    EXPECT_EQ(Wrap_Sheet_Text("iiiii iiiii iiiii", limit), (std::vector<std::string>{"iiiii iiiii iiiii"}));
    // Blanks at the ends and runs of blanks do not make lines.
    EXPECT_EQ(Wrap_Sheet_Text("  iiiii   iiiii  ", limit), (std::vector<std::string>{"iiiii iiiii"}));
    EXPECT_TRUE(Wrap_Sheet_Text("   ", limit).empty());
}

// A real message: every line is narrower than the limit, no word is cut,
// and each line could not take the next word.
TEST_F(WrapTest, MessageLinesKeepTheirWords) {
    const std::string text = T("Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (8.18) berechnet "
                               "werden, sofern die Randabstände senkrecht zur Faser erhöht werden ");
    const int limit = 195;
    const std::vector<std::string> lines = Wrap_Sheet_Text(text, limit);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_LT(W(lines[k]), limit) << lines[k];
        EXPECT_NE(lines[k].front(), ' ');
        EXPECT_NE(lines[k].back(), ' ');
        if (k + 1 < lines.size()) {
            const std::string next_word = lines[k + 1].substr(0, lines[k + 1].find(' '));
            EXPECT_GE(W(lines[k] + " " + next_word), limit) << lines[k];
        }
        joined += (k ? " " : "") + lines[k];
    }
    EXPECT_EQ(joined + " ", text);
}

// A word wider than the line is cut where the line is full; the pieces
// give the word back and an inline code stays with the byte after it.
TEST_F(WrapTest, OnlyWordsWiderThanTheLineAreCut) {
    const int limit = W("WWWW") + 1;
    EXPECT_EQ(Wrap_Sheet_Text("ab WWWWWWWWWW WWW", limit),
              (std::vector<std::string>{"ab", "WWWW", "WWWW", "WW", "WWW"}));
    const std::string code = "a\xCE\\1,min\xCEr";
    for (const std::string& line : Wrap_Sheet_Text(code, W("a") + 2))
        EXPECT_NE(static_cast<unsigned char>(line.back()), 0xCE) << line;
}

}  // namespace
