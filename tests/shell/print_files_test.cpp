// The print files of the six reference components, byte for byte: the
// program runs the batch of the quick start (calculate, view, print with the
// options confirmed, end with saving) on a copy of each component kept in
// tests/shell/print_files/<component>/beam-.INP, and the print list, its
// result part and the calculation's message file must equal the ones kept
// beside it. The inputs are copies of their own, so that a change of a
// sample component under examples/ does not move these files; a change of
// the program that changes a print file shows here. (The rendered HTML is
// not compared: its drawing may change where the print file does not.)

#include <gtest/gtest.h>

#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace print_files_tests {
namespace {

struct Component {
    const char* folder;
    int application;
};

// The shipped batch of the quick start as it stood when the files were kept.
constexpr const char* Batch = "press 5\npress 7\npress 8\npress 9\npress 1\n";

std::string kept(const char* folder, const char* file) {
    return Read_All(std::string(BRTH_SOURCE_DIR) + "/tests/shell/print_files/" + folder + "/" + file);
}

// The first line where two texts differ, for the failure message.
std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t line_start = at == 0 ? 0 : a.rfind('\n', at - 1) + 1;
    std::size_t line = 1;
    for (std::size_t i = 0; i < line_start && i < a.size(); ++i) line += a[i] == '\n';
    auto line_of = [&](const std::string& t) {
        if (line_start >= t.size()) return std::string("<end>");
        return t.substr(line_start, t.find('\n', line_start) - line_start);
    };
    return "line " + std::to_string(line) + ":\n  kept: " + line_of(a) + "\n  now:  " + line_of(b);
}

class PrintFilesTest : public ::testing::TestWithParam<Component> {};

TEST_P(PrintFilesTest, BatchRunWritesTheKeptPrintFiles) {
    const Component& c = GetParam();
    TestFolder work;
    const std::string input = kept(c.folder, "beam-.INP");
    ASSERT_FALSE(input.empty());
    Write_All(work / "beam-.INP", input);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Batch;
    o.application = c.application;
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    for (const char* file : {"beam_VUR.KAV", "beam_ERG.KAV", "beamCMSG.KAV"}) {
        SCOPED_TRACE(file);
        const std::string expected = kept(c.folder, file);
        ASSERT_FALSE(expected.empty());
        const std::string now = Read_All(work / file);
        EXPECT_TRUE(now == expected) << first_difference(expected, now);
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceComponents, PrintFilesTest,
                         ::testing::Values(Component{"two-span", 171}, Component{"two-span-din1052", 171},
                                           Component{"floor-joists", 173}, Component{"clt-floor", 173},
                                           Component{"three-span-nailed", 172},
                                           Component{"cantilever-plates", 171}),
                         [](const ::testing::TestParamInfo<Component>& info) {
                             std::string name = info.param.folder;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace print_files_tests
