/*
 * Checks how texts and numbers are written to and read back from the text format: quoted and
 * delimited strings, lines, keywords, text blocks, code page conversion and the range checks of
 * values read. Most tests write to a temporary stream, compare its bytes through Contents and then
 * read from the same stream. They depend on Contents leaving the stream at its start, so the order
 * of these steps matters. Limits are tested from both sides, and after a cut the rest of the
 * stream shows where the next reader would begin.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/read_ranges.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "stream_helpers.h"

namespace {

// The repeating alphabet makes a wrong cut visible: the byte at 100 is 'w' (100 = 3 * 26 + 22), so
// a chunk starting one byte off no longer matches.
std::string Letters(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
}

}  // namespace

// ---------------------------------------------------------------- quoted strings

TEST(QuotedString, LengthsAroundTheLimitRoundTrip) {
    // The limit is 99 bytes, so 98 and 99 pass whole while 100 and 180 are cut.
    for (std::size_t n : {0u, 1u, 98u, 99u, 100u, 180u}) {
        auto f = Empty_Stream();
        const std::string text = Letters(n);
        ASSERT_EQ(Write_Quoted_String(f.get(), text), 0);
        std::fputs("\n" "\xAE" "next" "\xAF", f.get());
        // The writer cuts where the reader stops, so what is written reads back whole.
        const std::string kept = text.substr(0, 99);
        // Contents also rewinds the stream, and the reads below rely on that.
        EXPECT_EQ(Contents(f.get()), Quoted(kept) + "\n" + Quoted("next")) << n;
        std::string got;
        EXPECT_EQ(Read_Quoted_String(f.get(), got), static_cast<int>(kept.size())) << n;
        EXPECT_EQ(got, kept);
        EXPECT_EQ(Read_Quoted_String(f.get(), got), 4) << "the next string starts right after " << n;
        EXPECT_EQ(got, "next");
    }
}

TEST(QuotedString, ReaderCutsAHundredBytesAndLeavesTheClosingQuote) {
    const std::string hundred = Letters(100);
    // Put together by hand, because Write_Quoted_String would have cut the text to 99 bytes
    // already.
    auto f = Stream_With(Quoted(hundred) + "x");
    std::string got;
    EXPECT_EQ(Read_Quoted_String(f.get(), got), 99);
    EXPECT_EQ(got, hundred.substr(0, 99));
    EXPECT_EQ(std::getc(f.get()), 0xAF);  // the 100th byte was read and dropped
    EXPECT_EQ(Rest(f.get()), "x");
}

TEST(QuotedString, QuoteBytesInsideATextAreReplacedWhenWritten) {
    auto f = Empty_Stream();
    // Either quote byte inside a text would confuse a reader, so both become a plain double quote.
    // One byte replaces one byte, and the length stays 5.
    ASSERT_EQ(Write_Quoted_String(f.get(), "a\xAF" "b\xAE" "c"), 0);
    EXPECT_EQ(Contents(f.get()), Quoted("a\"b\"c"));
    std::string got;
    EXPECT_EQ(Read_Quoted_String(f.get(), got), 5);
    EXPECT_EQ(got, "a\"b\"c");
    EXPECT_EQ(Write_Quoted_String(nullptr, "x"), 1);
}

TEST(QuotedString, EmptyMissingAndUnterminated) {
    std::string got = "old";
    auto f = Stream_With(" \t\n" + Quoted("") + " xy");
    // An empty string and a missing one both give 0, and the old contents are cleared in either
    // case. Only Read_Quoted_Line tells a missing string apart, with -1.
    EXPECT_EQ(Read_Quoted_String(f.get(), got), 0);
    EXPECT_EQ(got, "");
    got = "old";
    EXPECT_EQ(Read_Quoted_String(f.get(), got), 0);  // 'x' is no opening quote: consumed
    EXPECT_EQ(got, "");
    EXPECT_EQ(Rest(f.get()), "y");

    auto g = Stream_With("xy");
    // The byte that should have been the opening quote is consumed here as well; a second try
    // starts at the y.
    EXPECT_EQ(Read_Quoted_Line(g.get(), got), -1);
    EXPECT_EQ(Rest(g.get()), "y");

    auto h = Stream_With("\xAE" "abc");  // the end of the file ends the string
    EXPECT_EQ(Read_Quoted_String(h.get(), got), 3);
    EXPECT_EQ(got, "abc");
    EXPECT_EQ(Read_Quoted_String(nullptr, got), 0);
    EXPECT_EQ(Read_Quoted_Line(nullptr, got), -1);
}

TEST(QuotedString, QuotedLineKeeps255AndLeavesTheRest) {
    const std::string long_text = Letters(256);
    auto f = Stream_With(Quoted(long_text));
    std::string got;
    EXPECT_EQ(Read_Quoted_Line(f.get(), got), 255);
    EXPECT_EQ(got, long_text.substr(0, 255));
    // The 256th letter stays in the stream, unlike with Read_Quoted_String, which swallows the
    // byte that no longer fits.
    EXPECT_EQ(Rest(f.get()), long_text.substr(255) + "\xAF");
}

TEST(QuotedString, WriterDropsCarriageReturnsTheReaderWouldDrop) {
    auto f = Empty_Stream();
    // The whole run of carriage returns before a line end goes. Those before another character or
    // at the end of the text stay, because the reader keeps them too.
    ASSERT_EQ(Write_Quoted_String(f.get(), "a\r\r\nb\rc\r"), 0);
    EXPECT_EQ(Contents(f.get()), Quoted("a\nb\rc\r"));
    std::string got;
    Read_Quoted_String(f.get(), got);
    EXPECT_EQ(got, "a\nb\rc\r");
    // The cut comes after: the reader's 99 bytes are what is kept.
    EXPECT_EQ(Quotable_Text(std::string(50, 'x') + "\r\n" + std::string(60, 'y'), 99),
              std::string(50, 'x') + "\n" + std::string(48, 'y'));
}

TEST(QuotedString, CarriageReturnsBeforeLineEndsAreDropped) {
    // Carriage returns and line ends between strings are skipped like blanks; inside a string only
    // the carriage return before a line end is lost.
    auto f = Stream_With("\r\n \r\n" + Quoted("a\r\nb") + "\r\n" + Quoted("c\rd"));
    std::string got;
    EXPECT_EQ(Read_Quoted_String(f.get(), got), 3);
    EXPECT_EQ(got, "a\nb");
    EXPECT_EQ(Read_Quoted_String(f.get(), got), 3);
    EXPECT_EQ(got, "c\rd");  // a lone CR is content
}

// ---------------------------------------------------------------- delimited strings

TEST(DelimitedString, CutsAtTheSizeAndSkipsTheRest) {
    auto f = Stream_With("  \r\n\f<abcdef> <xy>");
    std::string got;
    // The size counts a closing zero, so 4 leaves three characters. The rest up to '>' is skipped,
    // and the next call therefore finds "<xy>" and not "def>".
    EXPECT_EQ(Read_Delimited_String(f.get(), got, 4, '<', '>'), 3);
    EXPECT_EQ(got, "abc");
    EXPECT_EQ(Read_Delimited_String(f.get(), got, 4, '<', '>'), 2);
    EXPECT_EQ(got, "xy");

    auto g = Stream_With(" [x]");
    // A wrong opening character is consumed and gives 0 like an empty string; -1 is kept for a
    // size of 0 or a missing stream.
    EXPECT_EQ(Read_Delimited_String(g.get(), got, 10, '<', '>'), 0);
    EXPECT_EQ(Rest(g.get()), "x]");
    EXPECT_EQ(Read_Delimited_String(g.get(), got, 0, '<', '>'), -1);
    EXPECT_EQ(Read_Delimited_String(nullptr, got, 10, '<', '>'), -1);
}

TEST(DelimitedString, WriterReplacesTheClosingCharacter) {
    auto f = Empty_Stream();
    // Only '>' would end the string early, so '<' stays as it is.
    EXPECT_EQ(Write_Delimited_String(f.get(), "a>b<c", '<', '>'), 0);
    // The usual substitute is the double quote; where that is the closing character itself, an
    // apostrophe takes its place.
    EXPECT_EQ(Write_Delimited_String(f.get(), "say \"hi\"", '"', '"'), 0);
    // With the two quote bytes of the format as delimiters the opening one is replaced too, unlike
    // '<' above.
    EXPECT_EQ(Write_Delimited_String(f.get(), "q\xAE" "r\xAF", '\xAE', '\xAF'), 0);
    EXPECT_EQ(Contents(f.get()), "<a\"b<c>\"say 'hi'\"" "\xAE" "q\"r\"" "\xAF");
    std::string got;
    EXPECT_EQ(Read_Delimited_String(f.get(), got, 100, '<', '>'), 5);
    EXPECT_EQ(got, "a\"b<c");
    EXPECT_EQ(Write_Delimited_String(nullptr, "x", '<', '>'), 1);
}

// ---------------------------------------------------------------- blanks and lines

TEST(Lines, SkipBlanksSkipLineAndReadLine) {
    auto f = Stream_With(" \t\r\n x rest of line\r\nabcdef\nlast");
    EXPECT_EQ(Skip_Blanks(f.get()), 'x');
    EXPECT_EQ(Skip_Line(f.get()), '\n');
    std::string line;
    // The result is the number of characters kept plus one: 4 for "abc", 5 for "last", and 1 for
    // the empty line of a missing stream.
    EXPECT_EQ(Read_Line(f.get(), line, 4), 4);  // three characters kept, the rest of the line dropped
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(Read_Line(f.get(), line, 100), 5);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(Skip_Line(f.get()), EOF);
    EXPECT_EQ(Read_Line(f.get(), line, 0), -1);
    EXPECT_EQ(Read_Line(nullptr, line, 10), 1);
    EXPECT_EQ(line, "");
}

TEST(Lines, ReadLineStrippedSplitsLongLines) {
    auto f = Stream_With("abcdef\r\nabc\n\nxyz");
    EXPECT_EQ(Read_Line_Stripped(4, f.get()), "abc");
    EXPECT_EQ(Read_Line_Stripped(4, f.get()), "def");  // the line end behind a full piece is taken with it
    // The line end directly behind a full piece is consumed with it, so the empty piece that
    // follows is the real empty line and not a leftover of this one.
    EXPECT_EQ(Read_Line_Stripped(4, f.get()), "abc");
    EXPECT_EQ(Read_Line_Stripped(4, f.get()), "");
    EXPECT_EQ(Read_Line_Stripped(4, f.get()), "xyz");
    // The end of the data gives no value, which keeps it apart from an empty line.
    EXPECT_EQ(Read_Line_Stripped(4, f.get()), std::nullopt);
    EXPECT_EQ(Read_Line_Stripped(1, f.get()), std::nullopt);
    EXPECT_EQ(Read_Line_Stripped(10, nullptr), std::nullopt);
}

TEST(Numbers, DecimalIntsAndDoubles) {
    auto f = Stream_With(" 010 -7 +3 2147483647 -2147483648 2147483648 x");
    int v = 0;
    // The leading zero of "010" does not make it octal: 10 comes out, not 8. The smallest int is
    // written as a difference because 2147483648 alone does not fit an int.
    for (int expected : {10, -7, 3, 2147483647, -2147483647 - 1}) {
        ASSERT_TRUE(Scan_Decimal_Int(f.get(), v));
        EXPECT_EQ(v, expected);
    }
    EXPECT_FALSE(Scan_Decimal_Int(f.get(), v));  // too large for an int
    // The number that was too large has been consumed, so this call fails at the x, which stays in
    // the stream.
    EXPECT_FALSE(Scan_Decimal_Int(f.get(), v));
    EXPECT_EQ(Rest(f.get()), "x");

    auto g = Stream_With(" 1.500000e+00\n-2.5e-03 +7 1e999 abc");
    double d = 0;
    ASSERT_TRUE(Scan_Double(g.get(), d));
    EXPECT_EQ(d, 1.5);
    ASSERT_TRUE(Scan_Double(g.get(), d));
    EXPECT_EQ(d, -0.0025);
    ASSERT_TRUE(Scan_Double(g.get(), d));
    EXPECT_EQ(d, 7.0);
    // 1e999 is beyond the range of a double and is refused rather than handed on as infinity.
    EXPECT_FALSE(Scan_Double(g.get(), d));
    EXPECT_FALSE(Scan_Double(g.get(), d));
}

// ---------------------------------------------------------------- keywords

TEST(Keywords, FindKeywordLineComparesAtMostAHundredCharacters) {
    const std::string key150 = std::string(100, 'K') + Letters(50);
    auto f = Stream_With("x\n" + std::string(100, 'K') + "different tail\nnext\n");
    // Key and line agree in their first 100 characters and differ after that, which counts as
    // found. The stream then stands behind the whole line, not behind the key.
    EXPECT_EQ(Find_Keyword_Line(f.get(), key150, true), 1);
    EXPECT_EQ(Rest(f.get()), "next\n");
}

TEST(Keywords, LineDirectlyAfterAShorterLineIsFound) {
    auto f = Stream_With("#EO\n#EOC\r\nafter\n#EOC tail\nlast");
    // The comparison breaks off at the line end of "#EO". The search has to go on with the very
    // next character, or it would miss the keyword that begins there.
    EXPECT_EQ(Find_Keyword_Line(f.get(), "#EOC", false), 1);
    std::string line;
    Read_Line(f.get(), line, 100);
    EXPECT_EQ(line, "after");
    // The keyword only has to begin the line: "#EOC tail" is a hit, and its tail is skipped with
    // it.
    EXPECT_EQ(Find_Keyword_Line(f.get(), "#EOC", false), 1);  // from the current position
    EXPECT_EQ(Rest(f.get()), "last");
    EXPECT_EQ(Find_Keyword_Line(f.get(), "#EOC", false), 0);
    EXPECT_EQ(Find_Keyword_Line(f.get(), "#EOC", true), 1);   // from the start again
    // An empty keyword would match any line and is treated as not found.
    EXPECT_EQ(Find_Keyword_Line(f.get(), "", true), 0);
    EXPECT_EQ(Find_Keyword_Line(nullptr, "#EOC", true), 0);

    auto g = Stream_With("#EOC");  // keyword line at the end without newline
    EXPECT_EQ(Find_Keyword_Line(g.get(), "#EOC", false), 1);
}

TEST(Keywords, FindKeywordValue) {
    auto f = Stream_With("#OTHER 5\n#VERSION   010\n#VERSION 3\n#FLAG\n");
    int value = -1;
    // The first line with the keyword wins, so the later 3 is not seen, and "010" is read as
    // decimal.
    EXPECT_EQ(Find_Keyword_Value("#VERSION", f.get(), &value), 1);
    EXPECT_EQ(value, 10);
    value = -1;
    EXPECT_EQ(Find_Keyword_Value("#FLAG", f.get(), &value), 1);
    EXPECT_EQ(value, -1);  // no number behind the keyword: the result is not touched
    EXPECT_EQ(Find_Keyword_Value("#MISSING", f.get(), &value), 0);
    // "#OTHER" stands before the lines found so far, so each call must start again at the top.
    // Without a pointer only the presence is asked.
    EXPECT_EQ(Find_Keyword_Value("#OTHER", f.get()), 1);
}

// ---------------------------------------------------------------- trimming and padding

TEST(Trimming, TrimCopyPadAndLength) {
    std::string s = " \t ab c \n";
    // The new length is returned: nine characters less the blank and the line end at the back. The
    // start is left alone until it is asked for.
    EXPECT_EQ(Trim_Blanks(s, TRIM_END), 7);
    EXPECT_EQ(s, " \t ab c");
    EXPECT_EQ(Trim_Blanks(s, TRIM_START), 4);
    EXPECT_EQ(s, "ab c");
    s = "  \t ";
    EXPECT_EQ(Trim_Blanks(s, TRIM_START | TRIM_END), 0);

    std::string dest = "unchanged";
    // A size of 8 leaves seven characters beside the closing zero; the text is trimmed first and
    // then filled up to those seven.
    EXPECT_EQ(Copy_Trimmed("  ab  ", dest, 8, TRIM_START | TRIM_END | PAD_TO_SIZE), 7);
    EXPECT_EQ(dest, "ab     ");
    EXPECT_EQ(Copy_Trimmed("abcdefgh", dest, 4, 0), 3);
    EXPECT_EQ(dest, "abc");
    // With no room at all nothing is written, and the target keeps its old text.
    EXPECT_EQ(Copy_Trimmed("abc", dest, 0, 0), 0);
    EXPECT_EQ(dest, "abc");

    // Only blanks are trimmed here, so the tab stays at the end, whereas Trim_Blanks removes tabs
    // as well.
    EXPECT_EQ(Trim_To_Buffer("  a b \t "), "a b \t");
    EXPECT_EQ(Trim_To_Buffer(std::string(600, 'x')).size(), 511u);
    EXPECT_EQ(Pad_To_Buffer("abc", 5), "abc  ");
    EXPECT_EQ(Pad_To_Buffer("abcdef", 2), "ab");
    // A requested width is limited like an overlong text, to 511 characters; a negative one gives
    // an empty text.
    EXPECT_EQ(Pad_To_Buffer("abc", 600).size(), 511u);
    EXPECT_EQ(Pad_To_Buffer("abc", -3), "");
    // The blanks behind the tab do not count, but the tab does: a, b, blank and tab make 4.
    EXPECT_EQ(Trimmed_Length("ab \t  "), 4);
    EXPECT_EQ(Trimmed_Length("   "), 0);
}

// ---------------------------------------------------------------- text blocks

TEST(TextBlock, TwoHundredFiftyBytesAreThreeChunks) {
    const std::string text = Letters(250);
    auto f = Empty_Stream();
    ASSERT_EQ(Write_Text_Block(f.get(), text), 0);
    // The header gives the length of the whole text, and the chunks follow on lines of their own:
    // 100, 100 and the remaining 50 bytes.
    EXPECT_EQ(Contents(f.get()), "TXB250\n" + Quoted(text.substr(0, 100)) + "\n" + Quoted(text.substr(100, 100)) +
                                     "\n" + Quoted(text.substr(200)) + "\n");
    EXPECT_EQ(Read_Text_Block(f.get()), text);
    // Reading stops at the last closing quote, so the line end behind it is still there for the
    // next reader.
    EXPECT_EQ(Rest(f.get()), "\n");
}

TEST(TextBlock, ChunkBoundariesRoundTrip) {
    for (std::size_t n : {1u, 99u, 100u, 101u, 200u, 201u}) {
        auto f = Empty_Stream();
        const std::string text = Letters(n);
        ASSERT_EQ(Write_Text_Block(f.get(), text), 0);
        const std::string file = Contents(f.get());
        // One line for the header and one for each chunk begun: 100 bytes give 1 + 199 / 100 = 2
        // lines, 101 bytes give 1 + 200 / 100 = 3.
        EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(1 + (n + 99) / 100)) << n;
        EXPECT_EQ(Read_Text_Block(f.get()), text) << n;
    }
}

TEST(TextBlock, NewlinesAreStoredAsByteOne) {
    auto f = Empty_Stream();
    ASSERT_EQ(Write_Text_Block(f.get(), "line 1\nline 2\n"), 0);
    // With line ends stored as another byte a chunk always stays on one line. The 14 counts them
    // like other characters, twice 7.
    EXPECT_EQ(Contents(f.get()), "TXB14\n" + Quoted("line 1\x01line 2\x01") + "\n");
    EXPECT_EQ(Read_Text_Block(f.get()), "line 1\nline 2\n");

    auto g = Stream_With("TXB3\n" + Quoted("a\x01" "b") + "\n");
    EXPECT_EQ(Read_Text_Block(g.get()), "a\nb");
}

TEST(TextBlock, QuoteBytesInsideTheTextAreReplaced) {
    auto f = Empty_Stream();
    ASSERT_EQ(Write_Text_Block(f.get(), "x\xAF" "y\xAE"), 0);
    // Replacing keeps the number of bytes, so the length in the header stays right.
    EXPECT_EQ(Contents(f.get()), "TXB4\n" + Quoted("x\"y\"") + "\n");
    EXPECT_EQ(Read_Text_Block(f.get()), "x\"y\"");
}

TEST(TextBlock, EmptyAndAbsentTextsAreTxb0AndReadAsNoText) {
    auto f = Empty_Stream();
    ASSERT_EQ(Write_Text_Block(f.get(), std::nullopt), 0);
    ASSERT_EQ(Write_Text_Block(f.get(), ""), 0);
    EXPECT_EQ(Contents(f.get()), "TXB0\nTXB0\n");
    EXPECT_EQ(Read_Text_Block(f.get()), std::nullopt);
    // The first read left its line end behind; this one must get past it to find the second
    // header.
    EXPECT_EQ(Read_Text_Block(f.get()), std::nullopt);
    EXPECT_EQ(Write_Text_Block(nullptr, "x"), 1);
}

TEST(TextBlock, DamagedBlocks) {
    struct Case {
        std::string file;
        std::optional<std::string> text;
    };
    // A header that is malformed, negative or far too large gives no text. With a good header
    // whatever can be read is kept, up to the stated length: for TXB4, "abc" gives three bytes and
    // "defgh" only its d.
    const Case cases[] = {
        {"", std::nullopt},
        {"\tTXB3\n" + Quoted("abc"), std::nullopt},            // tabs are not skipped
        {"TXA3\n" + Quoted("abc"), std::nullopt},
        {"TXB\n" + Quoted("abc"), std::nullopt},
        {"TXB-5\n", std::nullopt},
        {"TXB999999999\n" + Quoted("abc"), std::nullopt},        // refused before anything is allocated
        {"TXB99999999999999999999\n", std::nullopt},
        {"TXB10\n" + Quoted("abc") + "\n#EOC\n", "abc"},       // chunks missing: what was there
        {"TXB4\n" + Quoted("abc") + "\n" + Quoted("defgh") + "\n", "abcd"},  // cut at the length
        {"TXB3\n" + Quoted("abcdef") + "\n" + Quoted("x") + "\n", "abc"},
        {"TXB2\n\xAE" "abc", "ab"},                              // end of file inside a chunk
    };
    for (const auto& c : cases) {
        auto f = Stream_With(c.file);
        EXPECT_EQ(Read_Text_Block(f.get()), c.text) << c.file;
    }
}

TEST(TextBlock, TextStorageHelpers) {
    EXPECT_EQ(Dup_Text_N("abcdef", 3), "abc");
    EXPECT_EQ(Dup_Text_N("ab", 5), "ab");
    // A missing text becomes a single line end, not an empty text.
    EXPECT_EQ(Dup_Text_N(std::nullopt, 5), "\n");
    // The size includes one place for a closing zero; a missing text needs none.
    EXPECT_EQ(Text_Size(std::string("abc")), 4);
    EXPECT_EQ(Text_Size(std::nullopt), 0);
    // The temporary stream lives until the end of this statement, long enough for the call to read
    // from it.
    std::optional<std::string> text = Read_Text_Block(Stream_With("TXB3\n\xAE" "abc\xAF\n").get());
    ASSERT_EQ(text, "abc");
    // The argument is cleared and an empty optional returned, so freeing the same text again does
    // no harm.
    EXPECT_EQ(Free_Text(text), std::nullopt);
    EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(Free_Text(text), std::nullopt);
    EXPECT_EQ(Text_Size(text), 0);
}

// ---------------------------------------------------------------- code pages

TEST(CodePageHelpers, UmlautsBothWaysAndHtml) {
    // The last byte is an accented letter outside the seven umlauts and must pass through
    // unchanged in both directions.
    const std::string ansi = "\xC4\xD6\xDC\xDF\xE4\xF6\xFC" "a\xE9";
    const std::string oem = "\x8E\x99\x9A\xE1\x84\x94\x81" "a\xE9";
    EXPECT_EQ(Ansi_To_Oem_Umlauts(ansi), oem);
    EXPECT_EQ(Oem_To_Ansi_Umlauts(oem), ansi);
    EXPECT_EQ(Oem_Umlauts_To_Html("Gr\x94\xE1" "e \x8E\x99\x9A\x84\x81"),
              "Gr&ouml;&szlig;e &Auml;&Ouml;&Uuml;&auml;&uuml;");
    EXPECT_EQ(Ansi_To_Oem_Umlauts(std::string(600, 'x')).size(), 511u);
    // Stops as soon as more than 503 characters are out.
    EXPECT_EQ(Oem_Umlauts_To_Html(std::string(502, 'x') + "\x81\x81"), std::string(502, 'x') + "&uuml;");
    // The length is checked after each character is put out; plain ones therefore stop at the
    // 504th.
    EXPECT_EQ(Oem_Umlauts_To_Html(std::string(600, 'x')).size(), 504u);
    EXPECT_EQ(Replace_Apostrophes("it's"), "it\xB4s");
}

TEST(Streams, OpenFileClosesByItself) {
    EXPECT_EQ(Open_File("/nonexistent-folder/x", "r"), nullptr);
    const std::string path = testing::TempDir() + "textfile_open_test.txt";
    {
        // Leaving the block closes the stream and writes out its buffer, without which the second
        // opening could find an empty file.
        FilePtr f = Open_File(path, "w");
        ASSERT_NE(f, nullptr);
        Write_Quoted_String(f.get(), "abc");
    }
    FilePtr g = Open_File(path, "r");
    std::string got;
    EXPECT_EQ(Read_Quoted_String(g.get(), got), 3);
    std::remove(path.c_str());
}

// ---------------------------------------------------------------- range checks of values read

// A refused value is named as it was read (never rounded into its range)
// with its range; an accepted one leaves no refusal behind.
TEST(ReadRanges, RefusalsNameTheValueAsReadAndTheRange) {
    // The flag after the lower limit excludes it: 0.01 is accepted with false and refused with
    // true, and the message says "über" instead of "ab". Upper limits belong to the range, as the
    // accepted 3 of 1 to 3 shows.
    struct Case {
        bool accepted;
        // Each check sits in a lambda without captures, so it runs only inside the loop, after the
        // refusal of the case before has been cleared.
        bool (*check)();
        const char* refusal;
    } cases[] = {
        {true, [] { return Check_Read_Range("l", 0.01, 0.01, false, 1, "m"); }, ""},
        {false, [] { return Check_Read_Range("l", 0.0099999999, 0.01, false, 1, "m"); },
         "l = 0.0099999999 m (erlaubt: ab 0.01 bis 1 m)"},
        {false, [] { return Check_Read_Range("l", 0.01, 0.01, true, 1, "m"); }, "l = 0.01 m (erlaubt: über 0.01 bis 1 m)"},
        {false, [] { return Check_Read_Range("k", 1e308, 0, false, 4, ""); }, "k = 1e+308 (erlaubt: ab 0 bis 4)"},
        {false, [] { return Check_Read_Range("f", 1e-300, 1, false, 1e6, "kN/m²"); },
         "f = 1e-300 kN/m² (erlaubt: ab 1 bis 1e+06 kN/m²)"},
        {true, [] { return Check_Read_Int("n", 3, 1, 3); }, ""},
        {false, [] { return Check_Read_Int("n", 99999, 1, 3); }, "n = 99999 (erlaubt: 1 bis 3)"},
        {false, [] { return Check_Read_Switch("s", -1); }, "s = -1 (erlaubt: 0 bis 1)"},
        {false, [] { return Check_Read_Count("Anzahl", -1, 10); }, "Anzahl = -1 (erlaubt: 0 bis 10)"},
        {true, [] { return Check_Read_Code("c", 9, {4, 5, 8, 9}); }, ""},
        {false, [] { return Check_Read_Code("c", 7, {4, 5, 8, 9}); }, "c = 7 (erlaubt: 4, 5, 8, 9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // The refusal is kept between calls; without this an accepted value would seem to have
        // left the message of an earlier one.
        Clear_Read_Refusal();
        EXPECT_EQ(c.check(), c.accepted);
        // The refusal is a line of a message box: code page 850.
        EXPECT_EQ(Read_Refusal(), Cp850(c.refusal));
    }
    // The short form that still names the value is wanted. With six digits 0.0099999999 would
    // appear as 0.01, and the message would refuse a value that it calls allowed.
    EXPECT_EQ(Value_As_Read(0.1), "0.1");
    EXPECT_EQ(Value_As_Read(-6), "-6");
}
