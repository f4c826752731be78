// The print-list text buffers and the printing of the message sink's current
// slot through buffer 4.
#include "printlist/kav_textbuf.h"

#include <string>

#include "fixture.h"
#include "platform/codepage.h"

using TextBufferTest = PrintListTest;

namespace {

// The text lines of the table block inside a written text block.
std::string table_lines(const std::string& text) {
    const std::string head = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n";
    const size_t from = text.find(head);
    const size_t to = text.find("#END_OF_TEXT\n");
    if (from == std::string::npos || to == std::string::npos || to < from) return "<no table>";
    return text.substr(from + head.size(), to - from - head.size());
}

}  // namespace

TEST_F(TextBufferTest, WritesTheLinesAsOneFramedBlock) {
    Begin_Print_Text(1);
    Add_Print_Text_Line(1, "Zeile %d", 1);
    Add_Print_Text_Line(1, "Zweite Zeile %s", Cp850("ist länger").c_str());
    Write_Print_Text(&out, 1, -1);
    // Two lines of 0.38 cm plus 0.8 of a line: 1.064 cm high, 1.564 cm
    // reserved; the longest line has 23 printed characters: 4.14 cm wide.
    const std::string expected =
        "#RESERVESPACE\n1.564000\n"
        "#STOREYPOS\n0\n"
        "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 4.140000 0.000000 1.064000\n"
        " 1  0.000000 0.000000 0.000000 1.064000\n"
        " 1  0.000000 1.064000 4.140000 1.064000\n"
        " 1  4.140000 1.064000 4.140000 0.000000\n"
        " 1  4.140000 0.000000 0.000000 0.000000\n"
        " -1\n"
        "#RESTOREYPOS\n0\n"
        "#SETYPOS\n1 0.190000\n"
        "#SETMARGINS\n1 0.300000 0.000000\n"
        "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile 1\n Zweite Zeile ist l\x84nger\n#END_OF_TEXT\n"
        "#SETMARGINS\n1 0.000000 0.000000\n";
    EXPECT_EQ(out.Text(), expected);
}

TEST_F(TextBufferTest, GivenWidthAndInlineCodes) {
    // Inline codes take no width; a given width is taken as it is.
    Begin_Print_Text(0);
    Add_Print_Text_Line(0, "%s", K("╬bfett╬r").c_str());
    Write_Print_Text(&out, 0, 6.5);
    EXPECT_NE(out.Text().find("0.000000 6.500000 0.000000 0.684000\n"), std::string::npos) << out.Text();
    out.Clear();
    Begin_Print_Text(0);
    Add_Print_Text_Line(0, "%s", K("╬bfett╬r").c_str());
    Write_Print_Text(&out, 0, -1);
    EXPECT_NE(out.Text().find("0.000000 0.720000 0.000000 0.684000\n"), std::string::npos) << out.Text();
}

TEST_F(TextBufferTest, BufferNumbersLinesAndLengthsAreBounded) {
    // Buffers outside 0 to 10 do nothing at all.
    for (int buffer : {-1, 11}) {
        Begin_Print_Text(buffer);
        Add_Print_Text_Line(buffer, "x");
        Write_Print_Text(&out, buffer, -1);
    }
    EXPECT_EQ(out.Text(), "");

    // Lines of a buffer not begun are dropped.
    Add_Print_Text_Line(10, "verloren");
    Write_Print_Text(&out, 10, 1);
    EXPECT_EQ(table_lines(out.Text()), "<no table>");
    out.Clear();

    // At most 100 lines; a line is cut to the 300-byte slot with its end.
    Begin_Print_Text(10);
    Add_Print_Text_Line(10, "%s", std::string(400, 'x').c_str());
    for (int i = 1; i < 101; ++i) Add_Print_Text_Line(10, "z%d", i);
    Write_Print_Text(&out, 10, 1);
    const std::vector<std::string> lines = lines_of(table_lines(out.Text()));
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), " " + std::string(299, 'x'));
    EXPECT_EQ(lines.back(), " z99");
    // (100 + 0.8) x 0.38 cm high.
    EXPECT_NE(out.Text().find("#RESERVESPACE\n38.804000\n"), std::string::npos);
}

TEST_F(TextBufferTest, BeginEmptiesTheBuffer) {
    Begin_Print_Text(3);
    Add_Print_Text_Line(3, "alt");
    Begin_Print_Text(3);
    Add_Print_Text_Line(3, "neu");
    Write_Print_Text(&out, 3, -1);
    EXPECT_EQ(table_lines(out.Text()), " neu\n");
    // Written once, the buffer is out of use until it is begun again.
    out.Clear();
    Add_Print_Text_Line(3, "danach");
    Write_Print_Text(&out, 3, -1);
    EXPECT_EQ(table_lines(out.Text()), "<no table>");
}

TEST_F(TextBufferTest, CurrentSlotIsPrintedBoldThroughBufferFour) {
    ASSERT_EQ(Open_Message_Slot(), 0);
    Report_Error_In_Mode(2, "Wert %d zu gro\xE1", 7);
    Collect_Message("zweite Zeile");
    // Whatever buffer 4 held before is replaced.
    Begin_Print_Text(4);
    Add_Print_Text_Line(4, "alt");
    Print_Current_Slot(&out);
    // "FEHLER: Wert 7 zu groß!" has 23 printed characters: 4.14 cm.
    EXPECT_EQ(table_lines(out.Text()), K(" ╬bFEHLER: Wert 7 zu gro\xE1!\n ╬bzweite Zeile\n"));
    EXPECT_NE(out.Text().find("0.000000 4.140000 0.000000 1.064000\n"), std::string::npos) << out.Text();
    // The slot itself is left as it was.
    EXPECT_EQ(Current_Slot_Count(), 2);
}

TEST_F(TextBufferTest, NothingIsPrintedWhileTheSinkIsOff) {
    Open_Message_Slot();
    Collect_Message("Hinweis");
    Disable_Messages();
    Print_Current_Slot(&out);
    EXPECT_EQ(out.Text(), "");
    Enable_Messages();
}
