// Print files and their includes above the size limit are refused before they
// are read, with a message; the rest of the including file is still shown.
// The large files are sparse, so they take no room on the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "printlist/kav_reader.h"
#include "support/test_folder.h"

namespace {

bool Logged(const std::string& what) {
    for (const std::string& e : Platform_Log_Entries())
        if (e.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(KavBoundedRead, PrintFilesAndIncludesAboveTheLimitAreRefused) {
    TestFolder dir;
    Platform_Log_Clear();
    const std::string big = dir / "big.KAV";
    Write_All(big, "#SHOWTEXT\n x\n#END_OF_TEXT\n");
    std::filesystem::resize_file(big, 64u * 1024u * 1024u + 1);
    KavDocument doc;
    EXPECT_FALSE(Kav_Read_Document(big, KavReadOptions{}, doc));
    EXPECT_TRUE(doc.blocks.empty());
    EXPECT_TRUE(Logged("Druckliste zu gro"));

    Platform_Log_Clear();
    const std::string main = dir / "main.KAV";
    // Included from the print file's own folder.
    Write_All(main, "#INCLUDE\n%PROJ%big.KAV\n#SHOWTEXT\n after\n#END_OF_TEXT\n");
    KavDocument with_include;
    KavReadOptions own;
    own.project_folder = dir.path();
    ASSERT_TRUE(Kav_Read_Document(main, own, with_include));
    ASSERT_EQ(with_include.missing_includes.size(), 1u);
    EXPECT_EQ(with_include.missing_includes[0], big);
    ASSERT_EQ(with_include.blocks.size(), 1u);
    EXPECT_EQ(with_include.blocks[0].kind, KavBlock::Text);
    EXPECT_TRUE(Logged("eingebundene Datei zu gro"));
}
