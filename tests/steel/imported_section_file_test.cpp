// The cross-section input file written from imported sections is read back
// by the steel side's block reader: nodes, walls, the program's wall shapes
// and the given torsion, warping and shear-centre values arrive unchanged.
#include "steel/imported_profile_text.h"

#include "base/component_files.h"
#include "base/textfile.h"
#include "sections/imported_exchange.h"
#include "sections/imported_sections.h"
#include "sections/section_input_file.h"
#include "sections/steel_section_shared.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

namespace {

std::string Q(const std::string& name) { return "\xAE" + name + "\xAF"; }

struct Readback : ::testing::Test {
    void SetUp() override { Reset_Imported_Sections(); }
    void TearDown() override {
        Reset_Imported_Sections();
        Cross_Section_Program_Available_Hook = nullptr;
    }
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open_Bytes(const std::string& bytes) {
    File f(std::tmpfile(), &std::fclose);
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    std::rewind(f.get());
    return f;
}

TEST_F(Readback, BlocksReadBackByTheSteelReader) {
    const std::string angle = "\nOBJECT\n1 0 1\n" + Q("Winkel 200x100          ") +
                              "\n\nNODES 3\n1 0 0\n2 0 20\n3 10 20\n"
                              "\nLINES 2\n1 1 2 1\n2 2 3 0.8\n"
                              "\nNEWLINES\n1 1 2 0 0 1 1 0 3 0 0 0 0 1 90 0 0\n -1\n"
                              "\nFEMVALUES\n11 1.5 2.5 3 4 5 6 7 8 9 10\n";
    ASSERT_EQ(Read_Exchange_Text(New_Imported_Section().get(), angle), 1);
    ASSERT_EQ(Read_Exchange_Text(New_Imported_Section().get(),
                                 "\nOBJECT\n1 0 2\n" + Q("Blech                   ") +
                                     "\n\nNODES 2\n4 0 0\n9 0 12.5\n\nLINES 1\n3 4 9 1.2\n"),
              1);
    Cross_Section_Program_Available_Hook = [] { return true; };
    const File f = Open_Bytes(Format_Section_File(1));

    ASSERT_EQ(Find_Keyword_Line(f.get(), "#Q000001", true), 1);
    std::vector<int> types;
    std::vector<WallValues> walls;
    int flags = -1;
    ASSERT_EQ(Read_Imported_Profile_Text(f.get(), nullptr, &types, &walls, &flags), 0);
    const SectionOutlineRecord& O = Section_Outline;
    EXPECT_EQ(O.name, "Winkel 200x100          ");
    ASSERT_EQ(O.n_nodes, 3);
    ASSERT_EQ(O.n_walls, 2);
    EXPECT_FLOAT_EQ(O.node_z[2], 20);
    EXPECT_FLOAT_EQ(O.node_y[2], 10);
    EXPECT_EQ(O.wall_start[1], 1);
    EXPECT_EQ(O.wall_end[1], 2);
    EXPECT_FLOAT_EQ(O.wall_t[1], 0.8f);
    // The first wall takes the program's shape: k 3, the seven reals, the
    // angles in radians; the second, without a new line, stays plain.
    EXPECT_EQ(types[0], 3);
    EXPECT_EQ(types[1], 0);
    EXPECT_NEAR(walls[0][7], std::numbers::pi / 2, 1e-6);
    EXPECT_DOUBLE_EQ(walls[1][0], 0.8f);
    // Code 44: torsion, warping and the shear centre given.
    EXPECT_EQ(O.given_flags, GIVEN_IT | GIVEN_IW | GIVEN_SHEAR_CENTRE);
    EXPECT_DOUBLE_EQ(Dwqb_Section_Values.It, 1.5);
    EXPECT_DOUBLE_EQ(Dwqb_Section_Values.Iw, 2.5);
    EXPECT_DOUBLE_EQ(Dwqb_Section_Values.yM, 6);
    EXPECT_DOUBLE_EQ(Dwqb_Section_Values.zM, 7);

    ASSERT_EQ(Find_Keyword_Line(f.get(), "#Q000002", true), 1);
    ASSERT_EQ(Read_Imported_Profile_Text(f.get(), nullptr, &types, &walls, &flags), 0);
    EXPECT_EQ(O.name, "Blech                   ");
    ASSERT_EQ(O.n_walls, 1);
    EXPECT_EQ(O.node_number[1], 9);
    EXPECT_FLOAT_EQ(O.node_z[1], 12.5f);
    EXPECT_EQ(O.given_flags, 0);
}

// A block that could not be converted reads as a section without nodes.
TEST_F(Readback, FailedBlockIsRefusedByTheReader) {
    ASSERT_EQ(Read_Exchange_Text(New_Imported_Section().get(),
                                 "\nOBJECT\n1 0 1\n" + Q("Kaputt                  ") + "\n\nNODES 2\n1 0 0\n"),
              1);
    const File f = Open_Bytes(Format_Section_File(0));
    ASSERT_EQ(Find_Keyword_Line(f.get(), "#Q000001", true), 1);
    EXPECT_EQ(Read_Imported_Profile_Text(f.get(), nullptr, nullptr, nullptr, nullptr), 1);
}

}  // namespace
