/*
 * Runs the heading, text, legend, column, message and version functions and compares the records
 * they write to the fixture's output with the exact text expected. These functions keep their
 * state between calls: heading counters, left margin, column tabs, stored positions, legend,
 * literature and message lists. The order of calls within a test therefore matters, and
 * out.Clear() drops the records of the setup so that only the last step is compared. First values
 * such as slot 0 or literature number 1 hold only if a test starts from fresh state.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "printlist/kav_layout.h"
#include "../support/test_folder.h"

using KavWriterTest = PrintListTest;

// The counters run on across calls: one heading of level 1 and two of level 2 give "1.2.". The
// number is kept with its closing dot.
TEST_F(KavWriterTest, SecondLevelTwoHeadingOfThePrintList) {
    Kav_Init_Headings(3, 2, 1);
    Kav_Heading(&out, 1, "Eingabe");
    out.Clear();
    Kav_Heading(&out, 2, "System");
    out.Clear();
    Kav_Heading(&out, 2, "Lasten");
    EXPECT_EQ(out.Text(),
              "#SETYPOS\n1 0.254000\n#RESERVESPACE\n3.000000\n#BOOKMARK\n0\n \xCE@1.2. Lasten\n"
              "\n#SHOWPARA\n0x0\n4\n-1\n \xCE" "H\xCE@1.2. Lasten\xCEr\n#END_OF_TEXT\n0x0\n-1\n");
    EXPECT_STREQ(Kav_Last_Heading_Number(), "1.2.");
}

TEST_F(KavWriterTest, LevelOneHeadingsOpenAndCloseGroups) {
    Kav_Init_Headings(3, 2, 1);
    Kav_Heading(&out, 1, "A");
    Kav_Heading(&out, 2, "a");
    out.Clear();
    Kav_Heading(&out, 1, "B");
    const std::string& t = out.Text();
    // Record 17 closes the group of "A" and record 16 opens that of "B"; the close must come
    // first, or "B" would be nested under "A".
    size_t close = t.find("#BOOKMARK\n17\n \n"), open = t.find("#BOOKMARK\n16\n \xCE@2. B\n");
    // A text not found gives npos, the largest size_t, so without these asserts a missing open
    // record would still pass the comparison of places below.
    ASSERT_NE(close, std::string::npos);
    ASSERT_NE(open, std::string::npos);
    EXPECT_LT(close, open);
    // A new heading of level 1 sets the counter of the level below back to 0, so the next one
    // there begins at 1 again.
    EXPECT_EQ(Kav_Get_Heading_Counter(2), 0);
    EXPECT_NE(t.find(" \xCE@2. B\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n#SETYPOS\n1 0.100000\n#SETYPOS\n1 -0.190000\n"),
              std::string::npos);
    out.Clear();
    // Only the group of "B" is still open here, since that of "A" was closed by the second
    // heading; so exactly one closing record is due.
    Kav_Close_Bookmarks(&out);
    EXPECT_EQ(out.Text(), "#BOOKMARK\n17\n \n");
}

TEST_F(KavWriterTest, HangingIndentWithDeeperLevels) {
    Kav_Init_Headings(3, 1, 0);
    // Levels 1 to 3 have had no heading yet and count as 0, which makes the number "0.0.0.1.".
    Kav_Heading(&out, 4, "Tief");
    EXPECT_EQ(Kav_Writer_State().deepest_level, 4);
    // Four narrow numbers of 0.28 cm and the gap 0.2 cm of four levels.
    EXPECT_NEAR(Kav_Get_Left_Margin(), 4 * 0.28 + 0.2, 1e-6);
    // The tab of the heading's own paragraph and the margin set for the text after it are both
    // 1.32, so following text lines up with the title.
    EXPECT_NE(out.Text().find("0x40\n4\n0x0 1\n1 1.32\n-1\n \xCE" "H\xCE@0.0.0.1.\xCEtTief\xCEr\n"), std::string::npos);
    EXPECT_NE(out.Text().find("#SETMARGINS\n1 1.320000 0.000000\n"), std::string::npos);
}

TEST_F(KavWriterTest, UnnumberedHeadingAndNumberingOff) {
    // Level 0 writes the title alone, with neither number nor bookmark.
    Kav_Heading(&out, 0, "Frei");
    EXPECT_EQ(out.Text(), "#SETYPOS\n1 0.114000\n\n#SHOWPARA\n0x0\n4\n-1\n \xCE" "HFrei\xCEr\n#END_OF_TEXT\n0x0\n-1\n");
    Kav_Numbering_Off();
    // With numbering off the last number is a null pointer, not an empty string, so callers have
    // to test it before use.
    EXPECT_EQ(Kav_Last_Heading_Number(), nullptr);
    out.Clear();
    // A null output and a negative level are both accepted and write nothing.
    Kav_Heading(nullptr, 1, "x");
    Kav_Heading(&out, -1, "x");
    EXPECT_EQ(out.Text(), "");
}

TEST_F(KavWriterTest, TextMarkersAndPercentSign) {
    // The percent sign arrives through an argument and must come out unchanged: the finished text
    // may not be taken as a format a second time.
    Kav_Text(&out, "%s", "50 % von N/mm\xFD");
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x0\n7\n-1\n 50 % von N/mm\xCE/2\xCEr\n#END_OF_TEXT\n0x0\n-1\n");
    // The code that ends the superscript ends bold as well, so bold is opened again for the text
    // that follows. In the next case bold was already closed before the superscript, and nothing
    // is reopened.
    EXPECT_EQ(Kav_Convert_Markers(K("╬bN/mm\xFD") + " x"), K("╬bN/mm╬/2╬r╬b x"));
    EXPECT_EQ(Kav_Convert_Markers(K("╬bN╬r m\xFA")), K("╬bN╬r m╬/3╬r"));
}

TEST_F(KavWriterTest, ZeroTrimming) {
    // Zeros are cut only after a point with digits on both sides: 12.500 becomes 12.5, and 12.000
    // loses its point too. The forms .50 and 3. stay as they are, and 10 keeps its zero because it
    // has no point.
    EXPECT_EQ(Kav_Trim_Zeros("12.500 m, 12.000 m, .50, 3., 1.05, 10"), "12.5 m, 12 m, .50, 3., 1.05, 10");
}

TEST_F(KavWriterTest, SmallTextOffStillReturnsLength) {
    Kav_Set_Small_Text_On(false);
    // The return value is the length of the formatted text even when nothing is written; the
    // variant called further down ignores the switch.
    EXPECT_EQ(Kav_Text_Small(&out, "%s", "abc"), 3);
    EXPECT_EQ(out.Text(), "");
    Kav_Text_Small_Always(&out, "x");
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x0\n3\n-1\n x\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(KavWriterTest, RelationCharacters) {
    struct Case { double a, b; int dec; double tol; char exact, approx; };
    // 1.004 and 1.0 are equal at two decimals. 0.98 is 0.02 below 1.0, within the tolerance 0.05,
    // and gives the approximate sign; 0.90 is 0.10 below and stays '<'. The exact form has no
    // tolerance and gives '<' for both.
    for (Case c : {Case{1.004, 1.0, 2, 0, '=', '='}, Case{1.2, 1.0, 2, 0, '>', '>'}, Case{0.98, 1.0, 2, 0.05, '<', '\xF7'},
                   Case{0.90, 1.0, 2, 0.05, '<', '<'}}) {
        EXPECT_EQ(Kav_Relation_Char_Exact(c.a, c.b, c.dec), c.exact) << c.a;
        EXPECT_EQ(Kav_Relation_Char(c.a, c.b, c.dec, c.tol), c.approx) << c.a;
    }
    // The greater case gets a tail that repeats the first value under its symbol; the smaller
    // case, called with a null unit, prints just the two numbers.
    EXPECT_EQ(Kav_Format_Comparison(2.0, 1.5, 2, 0, 2, "M", "kNm"), "2.00 kNm > 1.50 kNm  \x88 M = 2.00 kNm");
    EXPECT_EQ(Kav_Format_Comparison(1.0, 1.5, 1, 0, 2, "M", nullptr), "1.0 < 1.5");
}

TEST_F(KavWriterTest, FailedCheckLineCarriesTheMark) {
    // The condition asked for is "<=", but the line shows the relation that really holds, 1.20 >
    // 1.00, and uses the last text, in bold.
    EXPECT_FALSE(Kav_Print_Check_Line(&out, "\xCE\\d", 1.2, "<=", 1.0, 2, "Ausnutzung", "ok", "nicht ok"));
    const std::string& t = out.Text();
    EXPECT_NE(t.find(K(" ╬\\d ╬b1.20 > 1.00  \x88  ╬\\d = 1.00╬r Ausnutzung ╬bnicht ok\n")), std::string::npos);
    // The mark belongs beside the line just written: the place goes back up by 0.38 and the margin
    // moves out to 17 before "!!" is printed.
    EXPECT_NE(t.find("#SETYPOS\n1 -0.380000\n#SETMARGINS\n1 17.000000 0.000000\n"), std::string::npos);
    EXPECT_NE(t.find(K(" ╬b!!\n")), std::string::npos);
    out.Clear();
    EXPECT_TRUE(Kav_Print_Check_Line(&out, "x", 0.5, "<=", 1.0, 2, "t", "ok", "nicht ok"));
    EXPECT_EQ(out.Text().find("!!"), std::string::npos);
}

TEST_F(KavWriterTest, PositionSlots) {
    // There are ten slots, 0 to 9; a further store returns -1 and writes no record.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Kav_Store_Y_Position(&out), i);
    out.Clear();
    EXPECT_EQ(Kav_Store_Y_Position(&out), -1);
    EXPECT_EQ(out.Text(), "");
    Kav_Restore_Y_Position(&out, 3);
    // Restoring frees the slot, so a second restore of 3 writes nothing, like the slot number 42
    // that is out of range. The next store then gets 3 again.
    Kav_Restore_Y_Position(&out, 3);
    Kav_Restore_Y_Position(&out, 42);
    EXPECT_EQ(out.Text(), "#RESTOREYPOS\n3\n");
    EXPECT_EQ(Kav_Store_Y_Position(&out), 3);
    EXPECT_EQ(Kav_Store_Y_Position(nullptr), -1);
}

TEST_F(KavWriterTest, CharactersPerLine) {
    Kav_Set_Left_Margin(nullptr, 8.5);
    EXPECT_EQ(Kav_Chars_Per_Line(7), 53);
    EXPECT_EQ(Kav_Chars_Per_Line(42), 48);
}

TEST_F(KavWriterTest, PictureBlocks) {
    Kav_Set_Picture_Prefix("P_");
    // The prefix goes directly before the file name, after the %FONT% folder.
    Kav_Print_Picture(&out, 5, 2.5, "LOADDEF.OCM");
    EXPECT_EQ(out.Text(), "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5.0 0 2.5\n 27 0 2.5 %FONT%\\P_LOADDEF.OCM\n-1\n"
                          "#SETYPOS\n1 -0.300000\n");
}

TEST_F(KavWriterTest, LegendEntries) {
    Kav_Add_Symbol("a", "erste %d", 1);
    // A symbol already in the legend is refused with 0 and keeps its first text.
    EXPECT_EQ(Kav_Add_Symbol("a", "zweite"), 0);
    Kav_Add_Symbol("b", "zwei");
    Kav_Add_Symbol("c", "drei");
    EXPECT_EQ(Kav_Writer_State().legend[0].line, K("a╬r - erste 1╬r"));
    // 83 different symbols are offered in all, and the legend stops at 75.
    for (int i = 0; i < 80; ++i) Kav_Add_Symbol(("s" + std::to_string(i)).c_str(), "x");
    EXPECT_EQ(Kav_Symbol_Count(), 75);
    // Dropping takes entries from the end: of 75, the first three remain, as the printed text
    // below shows.
    Kav_Drop_Symbols(72);
    EXPECT_EQ(Kav_Symbol_Count(), 3);
    Kav_Print_Symbol_Runin(&out);
    EXPECT_EQ(out.Text(), K("\n#SHOWPARA\n0x0\n3\n-1\n a╬r - erste 1╬r     b╬r - zwei╬r     c╬r - drei╬r  \n"
                            "#END_OF_TEXT\n0x0\n-1\n#SETYPOS\n1 0.400000\n"));
}

TEST_F(KavWriterTest, RunInLegendWrapsBeforeAnEntryWouldPassTheLine) {
    // 160 characters a line at no margin; each entry is 54 bytes and counts
    // 58: two fit (116), a third would pass the line and starts the next one
    // whole instead of being cut at 159 characters.
    const std::string text(45, 'x');
    for (const char* symbol : {"s1", "s2", "s3", "s4"}) Kav_Add_Symbol(symbol, "%s", text.c_str());
    Kav_Print_Symbol_Runin(&out);
    // 5 bytes before the text, 45 of text and 2 after it make 52; with the two bytes of the symbol
    // an entry has 54.
    const std::string entry = K("╬r - ") + text + K("╬r");
    const std::string tail = "\n#END_OF_TEXT\n0x0\n-1\n#SETYPOS\n1 0.400000\n";
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x0\n3\n-1\n s1" + entry + "     s2" + entry + "  " + tail +
                              "\n#SHOWPARA\n0x0\n3\n-1\n s3" + entry + "     s4" + entry + "  " + tail);
}

TEST_F(KavWriterTest, LiteratureNumbers) {
    EXPECT_EQ(Kav_Add_Literature("DIN EN 1995-1-1"), 1);
    EXPECT_EQ(Kav_Add_Literature("DIN 1052"), 2);
    // A title already listed returns its old number instead of taking a new one.
    EXPECT_EQ(Kav_Add_Literature("DIN EN 1995-1-1"), 1);
    for (int i = 0; i < 30; ++i) Kav_Add_Literature(("Ref " + std::to_string(i)).c_str());
    // 32 different titles have been offered and 20 are kept; 0 means that the list is full, which
    // is why numbers begin at 1.
    EXPECT_EQ(Kav_Add_Literature("one more"), 0);
    EXPECT_EQ(Kav_Writer_State().literature.size(), 20u);
}

TEST_F(KavWriterTest, ColumnListWithoutFirstTab) {
    // A first tab of 0 is left out of the tab list, and rows begin without a tab code. After two
    // texts the row is full, so "c" starts the next one.
    Kav_Begin_Columns2(0, 5);
    Kav_Column_Text(&out, "a");
    Kav_Column_Text(&out, "b");
    Kav_Column_Text(&out, "c");
    Kav_Column_Text(&out, "d");
    Kav_End_Columns(&out);
    EXPECT_EQ(out.Text(), K("\n#SHOWPARA\n0x40\n7\n0x0 1\n2 5\n-1\n a╬tb\n c╬td\n#END_OF_TEXT\n0x0\n-1\n"));
}

TEST_F(KavWriterTest, NewColumnListKeepsItsTabsAfterClosingTheOld) {
    Kav_Begin_Columns2(1, 5);
    Kav_Column_Text(&out, "a");
    Kav_Column_Text(&out, "b");
    // This call has no output to write to, so the old list, still open, is closed only by the next
    // column text. That closing must not clear the new tabs 3 and 6 set here.
    Kav_Begin_Columns3(0, 3, 6);
    out.Clear();
    Kav_Column_Text(&out, "x");
    Kav_Column_Text(&out, "y");
    Kav_Column_Text(&out, "z");
    Kav_End_Columns(&out);
    EXPECT_EQ(out.Text(), K("#END_OF_TEXT\n0x0\n-1\n\n#SHOWPARA\n0x40\n7\n0x0 2\n2 3\n2 6\n-1\n x╬ty╬tz\n"
                            "#END_OF_TEXT\n0x0\n-1\n"));
}

TEST_F(KavWriterTest, MessageListForms) {
    Kav_Open_Message_List(2);
    Kav_Add_Message(2, "Erste %d", 1);
    // A leading "+" continues the message before it: the line is indented and has no bullet. Blank
    // messages print as an empty line, and both kinds count as entries.
    Kav_Add_Message(2, "+weiter");
    Kav_Add_Message(2, "   ");
    Kav_Add_Message(2, "Zweite");
    EXPECT_EQ(Kav_Message_Count(2), 4);
    Kav_Print_Message_Lines(2, 1, &out);
    EXPECT_EQ(out.Text(), K("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n ╬/o╬r Erste 1\n   weiter\n \n ╬/o╬r Zweite\n#END_OF_TEXT\n"));
    out.Clear();
    Kav_Print_Message_Lines(2, 1, &out);
    EXPECT_EQ(out.Text(), "");
    EXPECT_STREQ(Kav_Message_Text(2, 0), "?????");
    EXPECT_STREQ(Kav_Message_Text(11, 0), "?????");
    Kav_Open_Message_List(3);
    // A list holds 100 messages; the 101st is dropped.
    for (int i = 0; i < 101; ++i) Kav_Add_Message(3, "m%d", i);
    EXPECT_EQ(Kav_Message_Count(3), 100);
    Kav_Open_Message_List(4);
    Kav_Add_Message(4, "a");
    Kav_Add_Message(4, "+b");
    // Form 4 prints the first message as a plain paragraph and leaves out the continuation.
    Kav_Print_Message_Lines(4, 4, &out);
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x0\n3\n-1\n a\n#END_OF_TEXT\n0x0\n-1\n");
    out.Clear();
    Kav_Open_Message_List(5);
    Kav_Add_Message(5, "x");
    Kav_Print_Message_Lines(5, 2, &out);
    // The list was used up by the print before and has to be opened again; only "y" appears in the
    // second table.
    Kav_Open_Message_List(5);
    Kav_Add_Message(5, "y");
    Kav_Print_Message_Lines(5, 3, &out);
    EXPECT_EQ(out.Text(), "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n  0 x\n#END_OF_TEXT\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n >>> y !\n#END_OF_TEXT\n");
}

TEST_F(KavWriterTest, FramedMessageHeight) {
    Kav_Open_Message_List(0);
    Kav_Add_Message(0, "Eins");
    Kav_Add_Message(0, " ");
    Kav_Add_Message(0, "Zwei");
    Kav_Print_Framed_Message_Normal(&out, 0, 10);
    const std::string& t = out.Text();
    // (2 + 0.8) * 0.38 + 1 * 0.38 = 1.444 cm; reserved 1.944 cm.
    EXPECT_EQ(t.substr(0, 38), "#RESERVESPACE\n1.944000\n#STOREYPOS\n0\n#S");
    // The frame has the height of the text alone; the reserved space is 0.5 more.
    EXPECT_NE(t.find("-1\n0.000000 10.000000 0.000000 1.444000\n"), std::string::npos);
    // After the frame is drawn the stored place is restored, so that the messages are set inside
    // it, 0.19 down and 0.3 in from its edge.
    EXPECT_NE(t.find(" -1\n#RESTOREYPOS\n0\n#SETYPOS\n1 0.190000\n#SETMARGINS\n1 0.300000 0.000000\n#SHOWTABLE"),
              std::string::npos);
    EXPECT_EQ(Kav_Message_List_Open(0), 0);
}

TEST_F(KavWriterTest, LiteratureListBlocks) {
    Kav_Add_Literature("DIN EN 1995-1-1");
    // Heading and entries are separate tables. Conversion is switched on just for the entries and
    // off again after them.
    Kav_Print_Literature(&out);
    EXPECT_EQ(out.Text(), "#RESERVESPACE\n1.144000\n#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n0 0 -1 -1\n#END_OF_TEXT\n"
                          "#SETYPOS\n1 -0.800000\n#SETCONVERSION\n1\n#SHOWTABLE\n 0 0 1\n  [1] DIN EN 1995-1-1\n0 0 -1 -1\n"
                          "#END_OF_TEXT\n#SETCONVERSION\n0\n");
}

TEST_F(KavWriterTest, OlderFormsBelowProtocolLevel335) {
    Plot_Set_Protocol_Level(334);
    Kav_Init_Headings(3, 1, 0);
    Kav_Heading(&out, 1, "Eingabe");
    // The title is drawn twice, 0.01 apart in height. The literals are split after \xAE because a
    // following "1" or "E" would be read as a further hex digit.
    EXPECT_EQ(out.Text(),
              "#SETMARGINS\n1 0.000000 0.000000\n#RESERVESPACE\n3.000000\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n"
              " 0.000000 17.000000 0.000000 0.800000\n 7 5\n"
              " 2 0.000000 0.200000 \xAE" "1.\xAF\n 2 1.140000 0.200000 \xAE" "Eingabe\xAF\n"
              " 2 0.000000 0.210000 \xAE" "1.\xAF\n 2 1.140000 0.210000 \xAE" "Eingabe\xAF\n -1\n"
              "#BOOKMARK\n16\n \xCE@1. Eingabe\n#BOOKMARK\n15\n \n#SETYPOS\n1 -0.600000\n#SETMARGINS\n1 1.140000 0.000000\n");
    out.Clear();
    Kav_Text(&out, "a%sb", "\xCE_");
    Kav_Text_Small(&out, "klein");
    Kav_Text_Highlight(&out, "hell");
    // Plain, small and highlighted text differ in the first line of the table: 0 0 0, 0 0 1 and 1
    // 0 0.
    EXPECT_EQ(out.Text(),
              "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n a\xCE_b\n \n#END_OF_TEXT\n#SETYPOS\n1 -0.380000\n#SETYPOS\n1 -0.601133\n"
              "#SHOWTABLE\n 0 0 1\n klein\n 0 0 0 0\n#SETYPOS\n1 -0.850000\n"
              "#SHOWTABLE\n 1 0 0\n hell\n 0 0 0 0\n#SETYPOS\n1 -0.900000\n");
}

TEST_F(KavWriterTest, TextAtTabAndValueRowVerdict) {
    Kav_Text_At_Tab(&out, 12, "a\xCEtb");
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x40\n7\n0x0 1\n2 12\n-1\n a\xCEtb\n#END_OF_TEXT\n0x0\n-1\n");
    out.Clear();
    Kav_Begin_Columns3(1, 4, 8);
    // The false verdict ends the row's paragraph and sets "!!" at 17, moved by -0.38. The three
    // tabs are repeated there because the new paragraph carries its own tab list.
    Kav_Print_Value_Row_Verdict(&out, "x", "y", "%.2f", 1.5, '<', "%.1f", 1.0, false, "zu gro\xE1");
    Kav_End_Columns(&out);
    EXPECT_EQ(out.Text(), K("\n#SHOWPARA\n0x40\n7\n0x0 3\n2 1\n2 4\n2 8\n-1\n ╬tx╬ty╬t╬b1.50╬b < ╬b1.0╬b  zu gro\xE1\n"
                            "#END_OF_TEXT\n0x1004\n2 -0.38\n0x60\n7\n2 17 2 0\n0x0 3\n2 1\n2 4\n2 8\n-1\n ╬b!!\n"
                            "#END_OF_TEXT\n0x0\n-1\n"));
}

TEST_F(KavWriterTest, VersionLineWithoutVersionFile) {
    Kav_Print_Version(&out, "brth");
    // 17 + 1 - 0.13333 * 17 characters of "BRTH Version: ???".
    EXPECT_EQ(out.Text().substr(0, 33), "#SETMARGINS\n1 15.733390 0.000000\n");
    EXPECT_NE(out.Text().find(" BRTH Version: ???\n"), std::string::npos);
    // The margin used for right alignment is set back to 0 afterwards, or later text would start
    // far to the right.
    EXPECT_EQ(out.Text().substr(out.Text().size() - 32), "#SETMARGINS\n1 0.000000 0.000000\n");
}

TEST_F(KavWriterTest, OpenCodesAtAPlace) {
    const std::string t = K("╬bfett ╬\\tief╬r normal ╬_unter");
    // Each marker is one byte: place 5 is the last letter of "fett", 12 the last of "tief", and 20
    // lies in "normal", after the code that ends both. The length of the text is a valid place too
    // and asks what is open at its end.
    EXPECT_TRUE(Kav_Bold_Open_At(t, 5));
    EXPECT_TRUE(Kav_Subscript_Open_At(t, 12));
    EXPECT_FALSE(Kav_Bold_Open_At(t, 20));
    EXPECT_TRUE(Kav_Low_Line_Open_At(t, t.size()));
    EXPECT_FALSE(Kav_Superscript_Open_At(t, t.size()));
    EXPECT_FALSE(Kav_Code_S_Open_At(t, t.size()));
    // Bold is opened again after the replacement, in case the inserted text ended it.
    EXPECT_EQ(Kav_Replace_Marker(K("╬b#x"), '#', "[]", 100), K("╬b[]╬bx"));
    // The limit 6 leaves 5 characters of text, and the cut may fall inside a replacement: of
    // "a--b--c" only "a--b-" remains.
    EXPECT_EQ(Kav_Replace_Marker("a#b#c", '#', "--", 6), "a--b-");
}

// The version line prints the version text of the program's VERSION file
// with the release digits of its later "<" lines patched in: "P Version
// 2.10" and "<47" give "P Version 2.47", 14 characters, right-aligned at
// 17 + 1 - 0.13333 * 14 = 16.13338 cm (a single-precision margin).
TEST_F(KavWriterTest, VersionLineWithThePatchOfALaterLine) {
    TestFolder exec;
    std::filesystem::create_directories(exec / "P");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. Of the two "<" lines the later one, 47, counts.
    std::ofstream(exec / "P/VERSION") << "P Version 2.10\nfoo <31 bar\nbaz <47\n";
    ::setenv("EXEC", exec.path().c_str(), 1);
    // EXEC must be set before this call. It applies to the whole process and is removed right
    // after, so that other tests do not find this folder.
    Kav_Print_Version(&out, "P");
    ::unsetenv("EXEC");
    EXPECT_EQ(out.Text().substr(0, 33), "#SETMARGINS\n1 16.133381 0.000000\n");
    EXPECT_NE(out.Text().find(" P Version 2.47\n"), std::string::npos);
    EXPECT_EQ(out.Text().find("2.10"), std::string::npos);
}
