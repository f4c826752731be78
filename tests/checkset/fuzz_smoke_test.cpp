// The fuzz targets' bodies over valid documents and every damaged form that
// cutting and byte changes make of them: no reader may crash, and what a
// reader accepts must write back to the same bytes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "checkset/checkset_state.h"
#include "combination/checkset.h"
#include "fuzz_harness.h"
#include "loads/loadmodel.h"
#include "model/norm.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/log.h"
#include <gtest/gtest.h>

namespace {

// Pairs a reader's target with a document it accepts. The target returns true if it took the
// input.
struct FuzzCase {
    const char* name;
    bool (*target)(const std::string&);
    std::string seed;  // UTF-8, stored as code page 850
};

// Every cut and a set of byte changes of the seed.
std::vector<std::string> Damaged(const std::string& seed) {
    // The intact seed and the empty input are always among the results.
    std::vector<std::string> out{seed, ""};
    // Cuts after every third byte: a seed of 10 bytes gives the lengths 0, 3, 6 and 9.
    for (std::size_t n = 0; n < seed.size(); n += 3) out.push_back(seed.substr(0, n));
    // A list of single characters, not a string, so sizeof is 8 and counts no closing zero.
    const char replacements[] = {'-', '9', ' ', '\n', '\xAE', '\xAF', 'x', '0'};
    // Changes one byte in five, one per copy. As 5 and 8 have no common factor, the index i % 8
    // runs through 0, 5, 2, 7, 4, 1, 6, 3, and each replacement gets its turn in a seed of more
    // than 35 bytes.
    for (std::size_t i = 0; i < seed.size(); i += 5) {
        std::string s = seed;
        s[i] = replacements[i % sizeof replacements];
        out.push_back(s);
    }
    return out;
}

// The targets fill global state themselves, so the fixture needs no SetUp and only clears up,
// which keeps later tests from seeing types, load model or log entries of the last input.
class FuzzSmoke : public ::testing::TestWithParam<FuzzCase> {
protected:
    void TearDown() override {
        Reset_Checkset_State();
        Reset_Combination_State();
        Einw_Action_List().reset();
        Component_Check_Types() = ComponentCheckTypes{};
        ::unsetenv("VUR_PRIVATE_DATA");
        Reset_CurOb();
        Platform_Log_Clear();
    }
};

TEST_P(FuzzSmoke, DamagedInputsNeitherCrashNorChangeWhatWasAccepted) {
    const std::string seed = Cp850(GetParam().seed);
    // If the variable names a folder, each seed is also stored there in a subfolder per target, in
    // the same code page 850 bytes that the test uses, ready as a starting corpus.
    if (const char* dir = std::getenv("BRTH_WRITE_FUZZ_SEEDS")) {
        std::filesystem::create_directories(std::string(dir) + "/" + GetParam().name);
        std::ofstream(std::string(dir) + "/" + GetParam().name + "/seed", std::ios::binary) << seed;
    }
    // A refused seed would make the damaged forms pointless, since most would be turned away
    // before the round trip.
    EXPECT_TRUE(GetParam().target(seed)) << "the seed itself is accepted";
    // Either answer is fine for a damaged input; a violation aborts the process inside the target.
    for (const std::string& input : Damaged(seed)) GetParam().target(input);
}

// Mixes forms the loader has to cope with: a hexadecimal number, lists in brackets, a colour
// section and a structure that names 999, a type the text does not define.
const char* Def = "«»\n221 4 0x1 1 1 1 0 0 2 2 1\n«T» «D» «H»\n0 0 0\n1 L 1 # 10 «a»\n0 Y 5\n2 A 0 4 1 (1 0) 10 «b»\n"
                  "3 T 0 0 10 «t»\n-1\n1\n5 2 «Stäbe»\n1.0\n#COLORS\n0 0 0 0\n-1\n#STRUCTURE\n* «G» (1 0 0 1 0)\n{\n"
                  "+ 221 (0 0 0 1 0)\n+ 999\n}\n#\n";
// Type 221, actions 1 and 2 and the imperfection -3 all exist in what Fresh sets up; otherwise the
// calculation side would refuse the seed.
const char* Calc = "\nNACHWEISE-2003 1\n5\n 1 221 1 1 1 1 0 0 0 «C»\n 0 0 0\n1\n1\n"
                   " 3 2 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «E»\n 1 1.000000 1.000000 1.350000 1.000000\n"
                   " 2 1.000000 0.700000 1.500000 0.000000\n"
                   " 4 2 -1 -1 0 0 -1 -1 -1 -1 0 0 «L»\n 1 1 1.000000 1.350000\n -3 1 1.000000 1.000000\n"
                   "9 6 1 -1 -1 -1 0 0 0 1 0 «G»\n1 2 3 4\n1 1 1 1 0\n2 1 5.0000 6.0000 7.0000 8.0000\n"
                   "1 0 1.2346 2.0000 3.0000 4.0000\nTXB4\n«Text»\nSnow: 0\n"
                   "Para: 4 1 1.50 1.15 1.30 1.00 1.50 1.15 1.50 1.15\n"
                   "Holz: 0 1 1 1 1.30 1.30 1.00 0.60 0.60 0.70 0.80 0.90 1.10\nmore: 1 300 150 200 100 200 100\n"
                   "rest: 1 0\n";
// Gives the generation factors without decimals, which is harmless because the target compares
// only texts that the writer produced.
const char* Editor = "\nNACHWEISE-2003 1\n5\n 1 221 1 1 1 1 2 0 0 «C»\n     2 4 5\n     0\n     0\n     1 1\n"
                     "     3 1 1 2 2 0 0 1 1 0 0 0 0 «E»\n          1 1.000000 1.000000 1.350000 1.000000\n"
                     "     4 1 -1 -1 1 1 -1 -1 -1 -1 0 0 «L»\n          -3 1 1.000000 1.000000\n"
                     "     9 6 1 0 -1 -1 0 0 0 1 0 «G»\n          1 2 3 4\n1 1 1 1 0\n 2 1 5 6 7 8\n 1 0 1 2 3 4\n"
                     "TXB0\nSnow: 1\nPara: 4 1 1.50 1.15 1.30 1.00 1.50 1.15 1.50 1.15\n"
                     "Holz: 0 1 1 1 1.30 1.30 1.00 0.60 0.60 0.70 0.80 0.90 1.10\nmore: 1 300 150 200 100 200 100\n"
                     "rest: 3 0\n";
const char* Args = "\nNACHWEISE-ARGS 0\n32\n3 1 -1 2\n-1 -1 -1 -1\n";
const char* State = "\nNACHWEISE-STATE 0\n25\n3000 3000 3000 3000\n0\n0 0 0 0 0\n0\n«NACH1171.DEF»\n"
                    "«nachweis.val»\n0\n«XNCHW_GLOBAL»\n-1\n«BRTH»\n";
const char* Einw = "\nEINWIRK-2003 7\n 2 2 3 3 1 3 1 0\n 1 1 1 1 0 0 1 2 «G»\n 2 2 2 1 1 2 0 2 «Q»\n -1\n"
                   " 1 0 0 0 0 1 2 «Ordner»\n -1\n 1 1 1 1 0 0 «g1»\n 2 2 1 1 1 1 «q1»\n 3 3 2 2 1 0 «q2»\n -1\n"
                   " 3 3 2 1 1 1 0.100000 2.500000 «I3»\n     2 0.004000\n -1\n 0 «»\n -1\n 1 0 TXB4\n«Text»\n -1\n";
// The rule data alone, without the quoted name and the text block that surround it in a check
// block.
const char* LkomGen = "4 6 1 -1 -1 -1 0 0 0 1 0\n1 2 3 4\n1 1 1 1 1\n1 0 1.0000 2.0000 3.0000 4.0000\n"
                      "2 1 5.0000 6.0000 7.0000 8.0000\n3 0 0.5000 0.5000 0.5000 0.5000\n";

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSmoke,
                         ::testing::Values(FuzzCase{"def_loader", Fuzz_Def_Loader, Def},
                                           FuzzCase{"nchw_block", Fuzz_Nchw_Block, Calc},
                                           FuzzCase{"xnchw_block", Fuzz_XNchw_Block, Editor},
                                           FuzzCase{"xnchw_args", Fuzz_XNchw_Args, Args},
                                           FuzzCase{"xnchw_state", Fuzz_XNchw_State, State},
                                           FuzzCase{"einw_block", Fuzz_Einw_Block, Einw},
                                           FuzzCase{"lkomgen_data", Fuzz_LkomGen_Data, LkomGen}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
