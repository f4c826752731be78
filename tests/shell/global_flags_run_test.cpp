// The flags word of "globale Daten" (the input file's second line: bit 0
// the input assistant pending, bit 1 a format version follows) run as the
// quick start runs it, on each example. A value with any other bit is damage:
// a read error naming the value and its range (65), never a component sent
// to the input assistant, and every file of the component as it was.

#include <gtest/gtest.h>

#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace global_flags_run_tests {
namespace {

struct Example {
    const char* folder;
    int application;
};

constexpr Example EXAMPLES[] = {
    {"two-span", 171}, {"three-span-nailed", 172}, {"clt-floor", 173}, {"floor-joists", 173}};

TEST(GlobalFlagsRun, AValueOutsideTheFlagsIsAReadErrorNamingIt) {
    for (const Example& e : EXAMPLES) {
        const std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + e.folder + "/beam-.INP");
        // Line 1 is the version line, line 2 the flags word.
        const std::string head = "1 1\n2\n";
        ASSERT_EQ(input.rfind(head, 0), 0u) << e.folder;
        for (const char* value : {"-1", "4", "7", "-2147483648"}) {
            SCOPED_TRACE(std::string(e.folder) + ": " + value);
            TestFolder work;
            const std::string damaged = "1 1\n" + std::string(value) + "\n" + input.substr(head.size());
            Write_All(work / "beam-.INP", damaged);
            const auto before = Folder_Files(work.path());

            RunOptions o;
            o.args = {work / "beam"};
            o.application = e.application;
            o.script = Shipped_Script();
            const RunResult r = Run_Program(work, o);
            EXPECT_EQ(r.code, 65) << r.log;
            EXPECT_NE(r.log.find("Lesefehler [globale Daten] !!!"), std::string::npos) << r.log;
            EXPECT_NE(r.log.find("Kennung der globalen Daten = " + std::string(value) + " (erlaubt: 0 bis 3)"),
                      std::string::npos)
                << r.log;
            EXPECT_EQ(r.log.find("Eingabeassistent"), std::string::npos) << r.log;
            EXPECT_TRUE(Folder_Files(work.path()) == before) << "the run wrote into the component folder";
        }
    }
}

}  // namespace
}  // namespace global_flags_run_tests
