/*
 * Prints small tables through KavTabelle and the functions around it and compares the records
 * written, down to the blanks. A test fills column descriptors, passes them with a set of flag
 * bits and reads the result either whole or through body_rows, which cuts out the data rows. Cell
 * widths matter throughout: a numeric cell takes its column's width plus one blank. Footnotes and
 * the table switch are state kept outside the descriptors, so they act on later KavTabelle calls.
 */
#include <sstream>

#include "fixture.h"
#include "platform/process.h"
#include "printlist/kav_layout.h"

namespace {

// Fields not set here keep KavColumn's defaults; tests set sums, extremes or footnotes afterwards.
KavColumn numeric(const char* heading, const char* unit, int width, int decimals, std::vector<double> values) {
    KavColumn c;
    c.heading = heading;
    c.unit = unit;
    c.width = width;
    c.decimals = decimals;
    c.values = std::move(values);
    return c;
}

// The rows of the table body (between the heading lines and "#END_OF_TEXT").
std::vector<std::string> body_rows(const std::string& text, size_t heading_lines) {
    auto l = lines_of(text);
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == "#SHOWTABLE") start = i;
    // The 3 passes the marker, counts and format lines. A table of several columns also has a
    // boundary line, which the caller must include in heading_lines: 3 for EA and u means
    // boundaries, headings and units.
    size_t first = start + 3 + heading_lines;  // counts, format, boundaries
    for (size_t i = first; i < l.size() && l[i] != "#END_OF_TEXT"; ++i) rows.push_back(l[i]);
    return rows;
}

}  // namespace

using KavTableTest = PrintListTest;

TEST_F(KavTableTest, OneColumnHasNoBoundaries) {
    std::vector<KavColumn> cols;
    Kav_Alloc_Columns(1, cols);
    cols[0] = numeric("M", "kNm", 6, 2, {1.5, -2.25});
    // Flags 0 frame the table with two #SETYPOS records, which 0x4 leaves out in the tests below.
    // The last number of the format line is the boundary count, one fewer than the columns.
    ASSERT_EQ(KavTabelle(&out, 1, 2, cols, {}, {}, 0, 0, {}, {}, {}), 1);
    EXPECT_EQ(out.Text(),
              "#SETYPOS\n1 0.100000\n#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 0\n" +
                  K("    ╬rM\n   ╬rkNm\n   1.50\n  -2.25\n#END_OF_TEXT\n#SETYPOS\n1 -0.400000\n"));
}

// A value wider than its column's width widens the column: the next
// boundary lies past the whole number, so no rendering cuts it.
TEST_F(KavTableTest, ValuesWiderThanTheirColumnWidenIt) {
    std::vector<KavColumn> cols;
    Kav_Alloc_Columns(2, cols);
    cols[0] = numeric("EA", "N", 6, 3, {1320000000.0, 1.5});
    cols[1] = numeric("u", "-", 5, 2, {0.5, 0.25});
    KavTabelle(&out, 2, 2, cols, {}, {}, 0, 0x4, {}, {}, {});
    const std::vector<std::string> l = lines_of(out.Text());
    ASSERT_GE(l.size(), 8u);
    // "1320000000.000" is 14 characters: cell of 15 with its blank.
    EXPECT_EQ(l[3], " 15.000000");
    const auto rows = body_rows(out.Text(), 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], " 1320000000.000  0.50");
    EXPECT_EQ(rows[1], "          1.500  0.25");
}

TEST_F(KavTableTest, RowNumbersHeadingsBoundariesAndSum) {
    std::vector<KavColumn> cols;
    Kav_Alloc_Columns(3, cols);
    // 2e100 prints as "n.e." and makes the column's sum "n.e." too, while the other column still
    // adds up to 6.0.
    cols[1] = numeric("V", "kN", 6, 1, {1.0, 2.0, 2e100});
    cols[2] = numeric("-Last", "kN", 6, 1, {1.0, 2.0, 3.0});
    cols[2].sum = 1;
    cols[1].sum = 1;
    const int counts[] = {0, 1, 0};
    const std::string headers[] = {"Titel"};
    // Column 0 was left as allocated, so it numbers the rows. It is 5 wide and V adds 6 + 1, which
    // puts the boundaries at 5 and 12.
    KavTabelle(&out, 3, 3, cols, {}, {}, 0, 0x4, counts, headers, {});
    EXPECT_EQ(out.Text(),
              "#SHOWTABLE\n 0 1 0\n Titel\n 1 1 -1 -1 2\n 5.000000 12.000000\n" +
                  K("  ╬rNr      ╬rV   ╬rLast\n"
                    "         ╬rkN     ╬rkN\n"
                    "    1    1.0    1.0\n"
                    "    2    2.0    2.0\n"
                    "    3  n.e.     3.0\n"
                    "    \xB2  n.e.     6.0 ╬{╬L 0 -1 -1 0.000000 0.000000 }\n"
                    "#END_OF_TEXT\n"));
}

TEST_F(KavTableTest, ZzCountsFromDecimals) {
    std::vector<KavColumn> cols(1);
    // In a column without values, decimals sets the first row number: 0 starts at 1, and 7 starts
    // at 7.
    cols[0].decimals = 0;
    KavTabelle(&out, 1, 2, cols, {}, {}, 0, 0x5, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1), (std::vector<std::string>{"    1", "    2"}));
    out.Clear();
    cols[0].decimals = 7;
    KavTabelle(&out, 1, 1, cols, {}, {}, 0, 0x5, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1), (std::vector<std::string>{"    7"}));
}

TEST_F(KavTableTest, SpecialValues) {
    // These magnitudes are markers, not quantities: 3e100 prints "auto", -3e100 an empty cell and
    // -2e100 "---", each still filling the 7 characters of the cell.
    std::vector<KavColumn> cols = {numeric("x", "m", 6, 2, {-1e100, 1e100, 2e100, 3e100, -3e100, -2e100})};
    KavTabelle(&out, 1, 6, cols, {}, {}, 0, 0x5, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1),
              (std::vector<std::string>{"   -\xEC  ", "    \xEC  ", "  n.e. ", "   auto", "       ", "    ---"}));
}

TEST_F(KavTableTest, ExtremesAndTurningPointsSelectRows) {
    // Monotonic column: only first, last, minimum and maximum rows.
    std::vector<KavColumn> cols = {numeric("x", "m", 5, 1, {1, 2, 3, 4, 5, 6})};
    // In a rising column the first row is also the minimum and the last the maximum, so two rows
    // remain of six.
    KavTabelle(&out, 1, 6, cols, {}, {}, 0, 0x15, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1), (std::vector<std::string>{"   1.0", "   6.0"}));
    out.Clear();
    // A turning point at row 2 and a change of sign between rows 4 and 5.
    cols[0].values = {1, 2, 3, 2, 1, -1, -2};
    // Both rows beside the change of sign are kept, 1.0 and -1.0; the 2.0 on either side of the
    // peak is dropped.
    KavTabelle(&out, 1, 7, cols, {}, {}, 0, 0x15, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1),
              (std::vector<std::string>{"   1.0", "   3.0", "   1.0", "  -1.0", "  -2.0"}));
    out.Clear();
    // Only the extremes (0x100); the caller's print rows drop one of them.
    const int print_rows[] = {1, 1, 1, 1, 1, 1, 0};
    // The extremes are 3 and -2. The zero in print_rows belongs to the row of -2, so the caller's
    // choice further narrows the selection made by the flags.
    KavTabelle(&out, 1, 7, cols, print_rows, {}, 0, 0x105, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1), (std::vector<std::string>{"   3.0"}));
}

TEST_F(KavTableTest, MarkedCellsAndRules) {
    std::vector<KavColumn> cols = {numeric("x", "m", 5, 1, {1, -4, 3})};
    cols[0].extreme_mode_1 = 1;
    cols[0].extreme_mode_2 = -1;
    // Each row asks for a rule, but the last row gets none.
    const int rules[] = {1, 1, 1};
    KavTabelle(&out, 1, 3, cols, {}, rules, 0, 0x5, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1),
              (std::vector<std::string>{K("   1.0 ╬{╬L 0 -1 -1 1.000000 1.000000 }"),
                                        K(" ╬b -4.0╬r ╬{╬L 0 -1 -1 1.000000 1.000000 }"), K(" ╬u  3.0╬r")}));
}

TEST_F(KavTableTest, LongTableFlags) {
    std::vector<KavColumn> cols = {numeric("x", "m", 5, 1, std::vector<double>(150, 1.0))};
    KavTabelle(&out, 1, 150, cols, {}, {}, 0, 0x4, {}, {}, {});
    EXPECT_EQ(out.Text().substr(0, 16), "#SETFLAGS\n 640\n#");
    EXPECT_EQ(out.Text().find(" 896"), std::string::npos);
    out.Clear();
    // 0x40 adds the closing #SETFLAGS record; without it a long table writes only the opening one.
    KavTabelle(&out, 1, 150, cols, {}, {}, 0, 0x44, {}, {}, {});
    EXPECT_EQ(out.Text().substr(out.Text().size() - 15), "#SETFLAGS\n 896\n");
}

TEST_F(KavTableTest, TooFewColumnsFailsWithMessageAndLivesOn) {
    // Must come before the failing call, so that an attempt to end the process does not take the
    // test run with it.
    Intercept_Process_Exit();
    std::vector<KavColumn> cols;
    Kav_Alloc_Columns(2, cols);
    EXPECT_EQ(KavTabelle(&out, 3, 1, cols, {}, {}, 0, 0, {}, {}, {}), 0);
    EXPECT_EQ(out.Text(), "");
    ASSERT_FALSE(Platform_Log_Entries().empty());
    EXPECT_NE(Platform_Log_Entries().back().find("zu wenig Spalten"), std::string::npos);
    // A caller that grew its descriptors itself is served.
    cols.resize(3);
    EXPECT_EQ(KavTabelle(&out, 3, 1, cols, {}, {}, 0, 0, {}, {}, {}), 1);
    EXPECT_EQ(Kav_Table_State().Allocated_Columns, 3);
    Set_Process_Exit_Handler({});
}

TEST_F(KavTableTest, TextAndBarCells) {
    KavColumn t;
    t.heading = "-Name";
    t.unit = "TXT";
    t.width = 6;
    // Inline codes take no width, so BSH is padded like plain text. The cell has 7 characters, two
    // of them leading blanks here, and Brettschichtholz is cut to its first five letters.
    t.texts = {"Holz", K("╬bBSH╬r"), "Brettschichtholz"};
    KavColumn g;
    g.heading = "As";
    g.unit = "GEW";
    g.width = 12;
    // A count of -1 prints "---" and a count of 0 leaves the 13 characters of the cell blank.
    g.bars = {{2, 0, 3}, {-1, 0, 0}, {0, 0, 0}};
    std::vector<KavColumn> cols = {t, g};
    KavTabelle(&out, 2, 3, cols, {}, {}, 0, 0x5, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 2),
              (std::vector<std::string>{K("  Holz        ╬b╬u2 \x8C 12╬r"), K("  ╬bBSH╬r          ---  "),
                                        "  Brett             "}));
}

TEST_F(KavTableTest, FootnotesMarkCellsAndFollowTheTable) {
    EXPECT_EQ(Kav_Add_Footnote(1, "1)", "erste"), 1);
    // A mark or a key that is already taken adds nothing, so the count stays at 1.
    EXPECT_EQ(Kav_Add_Footnote(2, "1)", "doppelt"), 0);
    EXPECT_NE(Kav_Add_Footnote(1, "2)", "gleicher Schluessel"), 0);
    EXPECT_EQ(Kav_Footnote_Count(), 1);
    std::vector<KavColumn> cols = {numeric("x", "m", 5, 1, {1, 2})};
    // Key 0 means no footnote. That cell still gets two blanks, the printed width of "1)", so that
    // the column stays aligned.
    cols[0].footnote_keys = {0, 1};
    KavTabelle(&out, 1, 2, cols, {}, {}, 0, 0x5, {}, {}, {});
    EXPECT_EQ(body_rows(out.Text(), 1), (std::vector<std::string>{"   1.0  ", K("   2.0╬/1)╬r")}));
    EXPECT_NE(out.Text().find(K("#SETYPOS\n1 -0.114000\n\n#SHOWPARA\n0x0\n3\n-1\n ╬/1)╬r erste\n")), std::string::npos);
}

TEST_F(KavTableTest, CellFrameCodes) {
    Kav_Cell_Frame_Line(&out, 1, 2, 3, -1);
    Kav_Cell_Frame_Rule(&out, 2);
    // The limits 0.8 and 0.2 are given in falling order and written in rising order.
    Kav_Cell_Fill(&out, true, 70, 0, 1, 0.8, 0.2);
    Kav_Cell_Fill_Full(&out, false, 5);
    EXPECT_EQ(out.Text(), K(" ╬{╬L 0 1.000000 2.000000 1.000000 0.000000 } "
                            " ╬{╬L 0 -1 -1 1.000000 1.000000 }"
                            " ╬{╬R 3840 0.000000 1.000000 0.200000 0.800000 } "
                            " ╬{╬R 5 -1 -1 -1 -1} "));
}

TEST_F(KavTableTest, NothingWithoutRowsOrColumns) {
    std::vector<KavColumn> cols(1);
    EXPECT_EQ(KavTabelle(&out, 1, 0, cols, {}, {}, 0, 0, {}, {}, {}), 0);
    EXPECT_EQ(KavTabelle(nullptr, 1, 1, cols, {}, {}, 0, 0, {}, {}, {}), 0);
    // Comes last because no table is written once the switch is off, whatever the arguments.
    Kav_Set_Tables_On(false);
    EXPECT_EQ(KavTabelle(&out, 1, 1, cols, {}, {}, 0, 0, {}, {}, {}), 0);
    EXPECT_EQ(out.Text(), "");
}


TEST_F(KavTableTest, CombinationTexts) {
    KavCombinationTable t;
    Kav_Init_Combination_Table(4, 2, t);
    // Combination 0: 1.35 x (Lf1 + Lf2), Lf3 unfactored, Lf4 left out.
    t.factor_1 = {1.35, 1.35, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0};
    // Four entries per combination, so the second half belongs to combination 1: Lf2 gets 1.5 and
    // the 0.0 removes Lf4. Load cases with equal factors are grouped, in the order of each group's
    // first member, and a factor of 1 is not printed.
    t.factor_2 = {1.0, 1.0, 1.0, 1.0, 1.0, 1.5, 1.0, 0.0};
    t.situations = {"st\x84ndig", "vor\x81" "b."};
    Kav_Print_Combination_Table(&out, t);
    EXPECT_STREQ(Kav_Combination_Text(0), K(" 1.35╬/.╬r(Lf1+Lf2)+Lf3").c_str());
    EXPECT_STREQ(Kav_Combination_Text(1), K("Lf1+Lf3+ 1.50╬/.╬rLf2").c_str());
    EXPECT_STREQ(Kav_Combination_Text(2), "???");
    EXPECT_EQ(out.Text().substr(0, 16), "#SETFLAGS\n 640\n#");
    EXPECT_NE(out.Text().find(" 1 0 -1 -1 2\n"), std::string::npos);
    EXPECT_EQ(out.Text().substr(out.Text().size() - 15), "#SETFLAGS\n 896\n");
}

TEST_F(KavTableTest, ValueTableOfNamedRows) {
    KavValueRecord e;
    e.name = "E";
    e.unit = "N/mm\xFD";
    // The name cell is 2 wide and the unit cell 7, giving boundaries 2 and 9. The unit shown comes
    // from the record; the column's own "N/mm" does not appear.
    KavColumn v = numeric("", "N/mm", 7, 0, {11500});
    e.cells = {v};
    KavValueRecord g = e;
    g.name = "G";
    g.cells[0].values = {650};
    const KavValueRecord records[] = {e, g};
    Kav_Print_Value_Table(&out, records);
    EXPECT_EQ(out.Text(), K("#SETYPOS\n1 0.100000\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 2\n 2.000000 9.000000\n"
                            " ╬bE╬r  N/mm\xFD╬r   11500 ╬{╬L 0 -1 -1 1.000000 1.000000 }\n"
                            " ╬bG╬r  N/mm\xFD╬r     650\n#END_OF_TEXT\n#SETYPOS\n1 -0.400000\n"));
}
