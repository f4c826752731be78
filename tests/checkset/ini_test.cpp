// The shipped check-settings files: each is what the writer makes of its
// definition file, and each reads as a checks section.

#include <cstdlib>

#include "checkset/checks_body.h"
#include "checkset/nchw_ini.h"
#include "checkset/nchw_sync.h"
#include "ck_fixture.h"
#include "combination/nchw_payloads.h"
#include "model/checks_body.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "base/textfile.h"
#include "platform/files.h"

namespace {

// Compares each shipped INI file byte for byte with what the writer makes of its definition file,
// then reads the file back as a check set and looks into every check. A case names the two files
// and the number of checks expected in the set. The fixture installs the check data types before a
// case runs and clears them after it. A plain test at the end covers how the file names are
// formed.
struct IniCase {
    const char* def;
    const char* ini;
    int checks;
};

class ShippedIni : public CheckLib, public ::testing::WithParamInterface<IniCase> {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        Install_Check_Data_Types();
        use_folder(BRTH_DATA_DIR);
    }
    void TearDown() override {
        Component_Check_Types() = ComponentCheckTypes{};
        CheckLib::TearDown();
    }
};

TEST_P(ShippedIni, IsTheWritersOutputAndReads) {
    const IniCase& c = GetParam();
    Set_Nchw_Def_Filename(c.def);
    ASSERT_EQ(Load_Nchw_Definitions(), 1);
    FilePtr out(std::tmpfile());
    ASSERT_EQ(Write_Nchw_Ini_File(out.get()), 1);
    std::fflush(out.get());
    std::rewind(out.get());
    std::string written;
    // ch is an int so that EOF stays distinct from a byte 0xFF in the text.
    for (int ch; (ch = std::getc(out.get())) != EOF;) written.push_back(static_cast<char>(ch));
    const std::string path = std::string(BRTH_DATA_DIR) + "/" + c.ini;
    // With the variable set, the shipped file is overwritten first. The temporary stream closes at
    // the end of the statement, so the comparison below reads the complete new text.
    if (std::getenv("BRTH_WRITE_SHIPPED_INI")) std::ofstream(path, std::ios::binary) << written;
    EXPECT_EQ(Read_All(path), written);

    FilePtr in = Open_File(path, "r");
    ASSERT_TRUE(in);
    int first = 0;
    // Read_NchwCheckSet gets the stream behind the format number, so the number has to be consumed
    // here first.
    ASSERT_EQ(std::fscanf(in.get(), " %d", &first), 1);
    EXPECT_EQ(first, NCHW_INI_FORMAT);
    auto set = Read_NchwCheckSet(in.get(), nullptr);
    ASSERT_TRUE(set);
    ASSERT_EQ(Count_CalcNchw(set.get()), c.checks);
    for (const auto& check : set->checks) {
        SCOPED_TRACE(check->object_kind);
        ASSERT_NE(Find_Nchw_Type(check->object_kind), nullptr);
        ASSERT_EQ(Count_CalcNchw_Lkom(check.get()), 1);
        EXPECT_TRUE(Get_CalcNchw_Lkom(check.get(), 0)->head.type_word & LKOM_EDITOR_FLAG);
        const NchwItemTable* t = Get_Nchw_Data(check.get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Get_NchwItem(t->store.get(), 0)[0], 1);
    }
}

// The suffix of a test name is the INI name cut to 8 characters, such as NACH0171, because a test
// name may not hold the dot.
INSTANTIATE_TEST_SUITE_P(Data, ShippedIni,
                         ::testing::Values(IniCase{"NACH0171.DEF", "NACH0171.INI", 4},
                                           IniCase{"NACH0172.DEF", "NACH0172.INI", 4},
                                           IniCase{"NACH0173.DEF", "NACH0173.INI", 4},
                                           IniCase{"NACH1171.DEF", "NACH1171.INI", 3},
                                           IniCase{"NACH1172.DEF", "NACH1172.INI", 3},
                                           IniCase{"NACH1173.DEF", "NACH1173.INI", 4}),
                         [](const auto& info) { return std::string(info.param.ini).substr(0, 8); });

TEST_F(CheckLib, FileNamesFollowTheDesignCodeAndTheApplication) {
    ASSERT_EQ(Select_Nchw_File_Names(1, 172), 1);
    EXPECT_EQ(Nchw_File_Names().def, "NACH1172.DEF");
    EXPECT_EQ(Nchw_File_Names().ini, "NACH1172.INI");
    ASSERT_EQ(Select_Nchw_File_Names(0, 173), 1);
    EXPECT_EQ(Nchw_File_Names().def, "NACH0173.DEF");
    EXPECT_EQ(Select_Nchw_File_Names(0, 2000000000), 1);  // still fits 32 bytes
    // NACH and .DEF take 8 of the 18 characters, which leaves ten for 2000000000: the design code
    // 0 adds no digit of its own.
    EXPECT_EQ(Nchw_File_Names().def.size(), 18u);
}

}  // namespace
