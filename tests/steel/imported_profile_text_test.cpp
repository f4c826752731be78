/*
 * Feeds hand-written section blocks to the reader through temporary files and checks what it
 * stores. Results arrive partly in the caller's vectors and flags and partly in the globals
 * Section_Outline and Dwqb_Section_Values. Whether the extended part of a block is read depends on
 * a global hook, so the test that sets the hook also clears it again.
 */
#include "steel/imported_profile_text.h"

#include "sections/steel_section_shared.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The rewind is needed because writing leaves the position at the end, where the reader would find
// nothing. The file closes itself with the returned pointer.
File Text(const std::string& s) {
    File f(std::tmpfile(), &std::fclose);
    std::fputs(s.c_str(), f.get());
    std::rewind(f.get());
    return f;
}

// Writes the header, the quoted name, the counted nodes and the counted edges. Every edge runs
// from node 1 to end_node, so the block is valid only if that node is among those written; the
// default needs at least two.
std::string Block(int nodes, int edges, int end_node = 2) {
    std::string s = " 7 1\n 'Blech 1' rest\n " + std::to_string(nodes) + "\n";
    for (int i = 1; i <= nodes; ++i) s += " " + std::to_string(i) + " " + std::to_string(i) + ".5 0\n";
    s += " " + std::to_string(edges) + "\n";
    for (int i = 1; i <= edges; ++i) s += " " + std::to_string(i) + " 1 " + std::to_string(end_node) + " 0.8\n";
    return s;
}

TEST(ImportedProfileText, CountsNamesAndNodes) {
    std::vector<int> types;
    std::vector<WallValues> values;
    // Starts at a non-zero value so that the 0 expected below proves the reader resets it.
    int flags = 7;
    auto f = Text(Block(100, 100));
    ASSERT_EQ(Read_Imported_Profile_Text(f.get(), nullptr, &types, &values, &flags), 0);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(Section_Outline.n_nodes, 100);
    EXPECT_EQ(Section_Outline.n_walls, 100);
    EXPECT_EQ(Section_Outline.name, "Blech 1");
    EXPECT_EQ(Section_Outline.code, 7);
    // Exact comparison needs the float literal, since 0.8 rounded to float differs from 0.8
    // rounded to double.
    EXPECT_EQ(values[0][0], 0.8f);
    auto report = File(std::tmpfile(), &std::fclose);
    // One node more than the 100 accepted above.
    auto g = Text(Block(101, 1));
    EXPECT_EQ(Read_Imported_Profile_Text(g.get(), report.get(), &types, &values, &flags), 1);
    std::rewind(report.get());
    char line[80] = {};
    std::fgets(line, sizeof line, report.get());
    EXPECT_STREQ(line, " Es sind zuviele Knoten im 5M-ZENT-Profil vorhanden.\n");
    // The refused block must not leave the 100 nodes of the earlier one behind.
    EXPECT_EQ(Section_Outline.n_nodes, 0);
    auto h = Text(Block(3, 1, 9));   // end node not among the nodes
    EXPECT_EQ(Read_Imported_Profile_Text(h.get(), nullptr, &types, &values, &flags), 1);
    auto k = Text(" 7\n no quotes\n 0\n 0\n");
    EXPECT_EQ(Read_Imported_Profile_Text(k.get(), nullptr, &types, &values, &flags), 0);
    EXPECT_EQ(Section_Outline.name, " ?????");
    // The header's numbers may be written in octal or hexadecimal notation.
    for (const char* head : {" 0x0A 0\n", " 012 0\n"}) {
        // 0x0A and 012 (8 + 2) both mean 10; read as decimal, the second would give 12.
        auto m = Text(std::string(head) + " 'x'\n 0\n 0\n");
        EXPECT_EQ(Read_Imported_Profile_Text(m.get(), nullptr, &types, &values, &flags), 0) << head;
        EXPECT_EQ(Section_Outline.code, 10) << head;
    }
}

TEST(ImportedProfileText, ExtendedPart) {
    Cross_Section_Program_Available_Hook = [] { return true; };
    std::vector<int> types;
    std::vector<WallValues> values;
    int flags;
    // count 3 > m = 2: two extended lines; flag 0x0C with one value sets It only.
    std::string s = Block(2, 2) + " 3\n 4 0 0 0 1 2 3 4 5 6 7 8 9\n 5 0 0 0 1 2 3 4 5 6 7 8 9\n 12 3.5\n";
    // Cleared first, so that It cannot hold a matching value from elsewhere.
    Dwqb_Section_Values = DwqbSectionValuesRecord{};
    auto f = Text(s);
    ASSERT_EQ(Read_Imported_Profile_Text(f.get(), nullptr, &types, &values, &flags), 0);
    EXPECT_EQ(types[1], 5);
    // The second extended line starts with its type 5; after three zeros follow nine values, the
    // last of them at index 8.
    EXPECT_EQ(values[1][8], 9);
    EXPECT_EQ(Dwqb_Section_Values.It, 3.5);
    EXPECT_EQ(Section_Outline.given_flags, GIVEN_IT);
    Cross_Section_Program_Available_Hook = nullptr;
    EXPECT_FALSE(Cross_Section_Program_Available());
    // Without the program the announced part is not read.
    auto g = Text(s);
    ASSERT_EQ(Read_Imported_Profile_Text(g.get(), nullptr, &types, &values, &flags), 0);
    // The same vector held 5 after the previous read, so 0 also shows that old types do not
    // survive.
    EXPECT_EQ(types[1], 0);
    // The program is asked once per block, and only when the block announces
    // its extended part.
    static int asked;
    // A static variable keeps its value when the test is repeated in one process, hence the
    // explicit reset.
    asked = 0;
    // Always answers yes, and counts the questions as it does so.
    Cross_Section_Program_Available_Hook = [] { return ++asked > 0; };
    auto h = Text(s);
    ASSERT_EQ(Read_Imported_Profile_Text(h.get(), nullptr, &types, &values, &flags), 0);
    EXPECT_EQ(asked, 1);
    // Replaces the first five characters, " 7 1" and its line end, by a header without the second
    // number. Nothing is announced then, and the count stays at 1.
    auto plain = Text(Block(2, 2).replace(0, 5, " 7\n"));
    ASSERT_EQ(Read_Imported_Profile_Text(plain.get(), nullptr, &types, &values, &flags), 0);
    EXPECT_EQ(asked, 1);
    Cross_Section_Program_Available_Hook = nullptr;
}

}  // namespace
