// Print files of the writers compared byte for byte with golden files that
// were checked by hand. A golden file is never rewritten to make this pass.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "golden_samples.h"
#include "support/test_folder.h"

namespace {

void expect_golden(const KavStream& out, const char* name) {
    std::string path = std::string(BRTH_TEST_DIR) + "/golden/" + name;
    if (std::getenv("BRTH_WRITE_GOLDEN")) {
        // Only for writing a new golden file once, to be checked by hand.
        out.Save(path);
        return;
    }
    std::string golden = Read_All(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(out.Text(), golden) << name;
}

}  // namespace

using GoldenTest = PrintListTest;

TEST_F(GoldenTest, TextParts) {
    Write_Sample_Text(&out);
    expect_golden(out, "text.KAV");
}

TEST_F(GoldenTest, ColumnTable) {
    Write_Sample_Table(&out);
    expect_golden(out, "table.KAV");
}

TEST_F(GoldenTest, GraphicWithEveryPrimitive) {
    Write_Sample_Graphic(&out);
    expect_golden(out, "graphic.KAV");
}
