/*
 * Exercises the paragraph writer and its helpers for graphics, pictures, viewer files and
 * character codes. Settings such as font, indent, space and tabs are only remembered when set; the
 * next KavText_Printf writes them into an opening record, and KavText_End_Paragraph closes the
 * body. Because this state lives between calls, the order of setting, printing and closing decides
 * the output. The remaining tests check helpers on their own, mainly for overlong, malformed or
 * missing input.
 */
#include "support/test_folder.h"
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "printlist/kav_layout.h"

using KavTextTest = PrintListTest;

TEST_F(KavTextTest, ParagraphOpenedAndClosedAtOnce) {
    KavText_Printf(&out, "Hallo\n");
    EXPECT_EQ(KavText_End_Paragraph(&out), 0);
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x0\n4\n-1\n Hallo\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(KavTextTest, GraphicFlagIsCarriedIntoTheClose) {
    KavText_Set_Paragraph_Flag();
    KavText_Printf(&out, "x\n");
    KavText_End_Paragraph(&out);
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x2000\n4\n-1\n x\n#END_OF_TEXT\n0x2000\n-1\n");
}

TEST_F(KavTextTest, TextsShareOneBodyUntilAttributesChange) {
    KavText_Printf(&out, "a");
    KavText_Printf(&out, "b\n");
    KavText_Printf(&out, "c\nd\n");
    // The new font closes the body and opens another; 0x4 in the closing record marks that a
    // paragraph follows directly. Space added after the last text has no opening record to go
    // into, so it is written in the final close as 0x1000.
    KavText_Set_Font(3);
    KavText_Printf(&out, "e\n");
    KavText_Add_Space(0.1);
    KavText_End_Paragraph(&out);
    EXPECT_EQ(out.Text(),
              "\n#SHOWPARA\n0x0\n4\n-1\n ab\n c\n d\n"
              "#END_OF_TEXT\n0x4\n0x0\n3\n-1\n e\n"
              "#END_OF_TEXT\n0x1000\n2 0.1\n-1\n");
}

TEST_F(KavTextTest, ChangeInMidLineEndsTheLineFirst) {
    KavText_Printf(&out, "a");
    // The line "a" is still unfinished here. It has to be ended before #END_OF_TEXT, or the marker
    // would land in the middle of a text line.
    KavText_Set_Left_Indent(1.5);
    KavText_Printf(&out, "b");
    KavText_End_Paragraph(&out);
    EXPECT_EQ(out.Text(),
              "\n#SHOWPARA\n0x0\n4\n-1\n a\n#END_OF_TEXT\n0x4\n0x20\n4\n2 1.5 2 0\n-1\n b\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(KavTextTest, SpaceBeforeAndTabStopsInTheOpeningRecord) {
    KavText_Add_Space(0.25);
    const double stops[] = {1.0, 2.5};
    const int units[] = {1, 0};
    // The flags add up: 0x10 for the space and 0x40 for tabs make 0x50. Unit 0 is written as 4,
    // unit 1 as it is.
    KavText_Set_Tabs(2, units, stops);
    KavText_Printf(&out, "x%sy\n", K("╬t").c_str());
    KavText_End_Paragraph(&out);
    EXPECT_EQ(out.Text(),
              "\n#SHOWPARA\n0x50\n4\n2 0.25\n0x0 2\n1 1\n4 2.5\n-1\n x" + K("╬t") + "y\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(KavTextTest, TabsSetBeforeFirstUseAreDiscarded) {
    // A tab call does not count as first use, so the first print still starts from fresh settings.
    // After KavText_Reset_Paragraph, or after KavText_Add_Space as above, the tabs survive.
    KavText_Set_Regular_Tab(2, 0.5);
    KavText_Printf(&out, "a\n");
    KavText_End_Paragraph(&out);
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x0\n4\n-1\n a\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(KavTextTest, RegularTabAndClearedList) {
    KavText_Reset_Paragraph();
    KavText_Set_Regular_Tab(2, 0.5);
    KavText_Printf(&out, "a\n");
    // Clearing is itself a change: the next opening record keeps 0x40 and lists zero stops, which
    // replaces the regular tab.
    KavText_Clear_Tabs();
    KavText_Printf(&out, "b\n");
    KavText_End_Paragraph(&out);
    EXPECT_EQ(out.Text(),
              "\n#SHOWPARA\n0x40\n4\n0x2\n2 0.5\n-1\n a\n#END_OF_TEXT\n0x4\n0x40\n4\n0x0 0\n-1\n b\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(KavTextTest, AtMostHundredTabStopsAreKept) {
    std::vector<double> stops(130);
    for (size_t i = 0; i < stops.size(); ++i) stops[i] = static_cast<double>(i);
    KavText_Set_Tabs(2, {}, stops);
    EXPECT_EQ(Kav_Text_State().tab_count, 100);
    EXPECT_EQ(Kav_Text_State().tab_positions[99], 99.0);
}

TEST_F(KavTextTest, ClosingWithoutParagraphAndNullStream) {
    EXPECT_EQ(KavText_End_Paragraph(&out), -1);
    EXPECT_EQ(KavText_Printf(nullptr, "x"), -1);
    EXPECT_EQ(out.Text(), "");
    std::string big(1000, 'a');
    // Text too long to format is refused whole; not even the paragraph opening reaches the stream.
    EXPECT_EQ(KavText_Printf(&out, "%s", big.c_str()), -1);
    EXPECT_EQ(out.Text(), "");
}

// The formatted print of the platform's stdio table: the C locale, the
// bytes written, and a negative result for a null or failing stream.
TEST_F(KavTextTest, StdioTableFormattedPrint) {
    EXPECT_EQ(VUR_STDIO_FCT.fprintf(&out, "%d %.2f %s\n", 7, 2.5, "m"), 9);
    EXPECT_EQ(out.Text(), "7 2.50 m\n");
    EXPECT_LT(VUR_STDIO_FCT.fprintf(nullptr, "%d", 1), 0);
    out.Set_Failing(true);
    EXPECT_LT(VUR_STDIO_FCT.fprintf(&out, "%d", 1), 0);
    EXPECT_EQ(out.Text(), "7 2.50 m\n");
}

TEST_F(KavTextTest, FailedOpeningLeavesTheParagraphUnopened) {
    out.Set_Failing(true);
    EXPECT_EQ(KavText_Printf(&out, "x\n"), -1);
    // The state still says unopened, so the retry writes the complete opening record and not just
    // the text.
    EXPECT_EQ(Kav_Text_State().paragraph_state, 1);
    out.Set_Failing(false);
    KavText_Printf(&out, "x\n");
    KavText_End_Paragraph(&out);
    EXPECT_EQ(out.Text(), "\n#SHOWPARA\n0x0\n4\n-1\n x\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(KavTextTest, GraphicHeaderForms) {
    KavText_Begin_Graphic(&out, nullptr);
    KavText_End_Graphic(&out);
    KavGraphicHeader h;
    // A header with these fields set uses the longer form starting with -999, where 0x10000
    // appears in decimal as 65536.
    h.flags = 0x10000;
    h.mode = 3;
    h.second_box[1] = 2;
    KavText_Begin_Graphic(&out, &h);
    EXPECT_EQ(out.Text(),
              "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n1\n0 10 0 5\n0\n\n"
              "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n-999 65536 3\n0 2 0 0\n0 10 0 5\n50\n");
}

TEST_F(KavTextTest, EmbeddedPictureBytesInHexLines) {
    auto path = Test_Temp_Path("kav_pic_130.OCM");
    {
        std::ofstream f(path, std::ios::binary);
        for (int i = 0; i < 130; ++i) f.put(static_cast<char>(i));
    }
    KavPictureOptions o;
    o.flags = 0x1000;
    ASSERT_EQ(KavText_Embed_Picture(&out, 2, 1, path.c_str(), &o), 0);
    std::string t = out.Text();
    EXPECT_EQ(t.substr(0, 20), "75 4096 2 1 \xAE.OCM\xAF\n{");
    size_t brace = t.find('{');
    std::string hex = t.substr(brace + 1);
    // A line holds 64 bytes as 128 digits. The 130 bytes fill two lines, and with the line breaks
    // the last two bytes, 80 and 81, start at offset 2 * 129 = 258.
    EXPECT_EQ(hex.find('\n'), 128u);
    EXPECT_EQ(hex.substr(129).find('\n'), 128u);
    EXPECT_EQ(hex.substr(258), "8081}\n");
    std::filesystem::remove(path);
    EXPECT_EQ(KavText_Embed_Picture(&out, 2, 1, "/no/such/file.OCM", &o), -1);
}

TEST_F(KavTextTest, PictureInfoRoundTripAndBadInput) {
    KavPictureInfo info;
    info.format_name = "PNG";
    info.width = 640;
    info.height = 480;
    info.size_x = 5.5;
    KavText_Write_Picture_Info(&out, &info);
    EXPECT_EQ(out.Text(), "KAV_GRAPHIC_Picture_Info\n\xAEPNG\xAF\n640 480\n300\n5.5000 0.0000\n");
    KavPictureInfo back;
    ASSERT_EQ(KavText_Read_Picture_Info_Text(out.Text(), &back), 1);
    EXPECT_EQ(back.format_name, "PNG");
    EXPECT_EQ(back.height, 480);
    for (std::string bad : std::vector<std::string>{"", "KAV_GRAPHIC_Picture_Info\n", "Other\n\xAEPNG\xAF\n1 2\n3\n4 5\n",
                            "KAV_GRAPHIC_Picture_Info\n\xAE" + std::string(30, 'x') + "\xAF\n1 2\n3\n4 5\n",
                            "KAV_GRAPHIC_Picture_Info\n\xAEPNG\xAF\n1 x\n"}) {
        EXPECT_EQ(KavText_Read_Picture_Info_Text(bad, &back), 0) << bad;
        // A failed read also resets the name, so the "PNG" from the successful read cannot be
        // mistaken for a result.
        EXPECT_EQ(back.format_name, "???");
    }
}

TEST_F(KavTextTest, RelationSignsAndStripCodes) {
    EXPECT_STREQ(KavText_Relation_Sign_Le(1, 2), "<");
    EXPECT_STREQ(KavText_Relation_Sign_Le(2, 2), "\xF3");
    EXPECT_STREQ(KavText_Relation_Sign_Ge(2, 2), "\xF2");
    EXPECT_STREQ(KavText_Relation_Sign_Ge(3, 2), ">");
    // An unclosed group is removed only up to the end of its line, so the line break and "next"
    // survive; the lone code sign at the end goes as well.
    std::string t = K("a╬bb╬r c╬{╬L 0 1 2 } d╬{open\nnext╬");
    KavText_Strip_Codes(t, true, false);
    EXPECT_EQ(t, "ab c d\nnext");
    // Letters change code page, while box-drawing characters become plain substitutes such as -
    // and +.
    std::string c = "\x84\xC4\xB3\xDA\xFF\x15";
    KavText_Strip_Codes(c, false, true);
    EXPECT_EQ(c, "\xE4-\xA6+ \xA7");
}

TEST_F(KavTextTest, FormatBufferOfHundredCharacters) {
    EXPECT_STREQ(KavText_Format("%d", 42), "42");
    std::string long_text(120, 'x');
    // Overlong text gives an empty string, not the first hundred characters.
    EXPECT_STREQ(KavText_Format("%s", long_text.c_str()), "");
}

TEST_F(KavTextTest, UserTextCannotOpenCodesOrEndQuotes) {
    // The literals are split after the hex escapes because A and b are hex digits and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(Kav_Plain_Text("Tr\x84ger \xAE" "A\xAF \xCE" "b"), "Tr\x84ger \"A\" +b");
    KAV_setBookmark(&out, 0, "a\nb\xAF");
    EXPECT_EQ(out.Text(), "#BOOKMARK\n0\n a b\"\n");
}

TEST_F(KavTextTest, ShowingFilesInTheViewer) {
    auto dir = Test_Temp_Path("kav_show");
    std::filesystem::create_directories(dir);
    Platform_Log_Clear();
    KavText_Show_File((dir / "missing.txt").string(), "Protokoll");
    ASSERT_FALSE(Platform_Log_Entries().empty());
    EXPECT_NE(Platform_Log_Entries().back().find("Fehler beim Anzeigen der Datei"), std::string::npos);
    auto file = dir / "CMSG.KAV";
    std::ofstream(file, std::ios::binary) << "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Warnung 1\n#END_OF_TEXT\n";
    KavText_Show_Table_File(file.string(), "Protokoll");
    auto no_table = dir / "TEXT.KAV";
    std::ofstream(no_table, std::ios::binary) << "#SHOWTEXT\n x\n#END_OF_TEXT\n";
    Platform_Log_Clear();
    // The file exists but holds no table block, which is reported with a different message from
    // that for a missing file.
    KavText_Show_Table_File(no_table.string(), "Text");
    ASSERT_FALSE(Platform_Log_Entries().empty());
    EXPECT_NE(Platform_Log_Entries().back().find("Fehler beim Anzeigen der Tabelle"), std::string::npos);
    auto html = dir / "CMSG.html";
    // Showing CMSG.KAV as a table left an HTML file of the same base name beside it.
    ASSERT_TRUE(std::filesystem::exists(html));
    std::ifstream in(html);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Warnung 1"), std::string::npos);
    std::filesystem::remove_all(dir);
}
