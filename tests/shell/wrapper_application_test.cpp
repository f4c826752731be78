// The application number of a run: brth.sh gives the program the number of
// the component's own variant when VUR_APPLICATION is unset, so that every
// example runs with `./brth.sh examples/<name>/beam` alone; and the program
// refuses a component run under another application number than its own,
// before anything is calculated or written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"
#include "wrapper_run.h"

namespace wrapper_application_tests {
namespace {

struct Example {
    const char* folder;
    int application;  // the number the example was made under
};

// The variants of the examples: 171 beam, 172 built-up section, 173 floor.
const Example EXAMPLES[] = {
    {"two-span", 171},         {"two-span-din1052", 171},  {"cantilever-plates", 171},
    {"three-span-nailed", 172}, {"floor-joists", 173},      {"clt-floor", 173},
};

// A copy of the wrapper whose program is the one built for these tests and
// whose data folder is the repository's.
void Use_Built_Program(const WrapperCopy& copy) {
    namespace fs = std::filesystem;
    for (const char* dir : {"src", "app", "cmake", "build/app"}) fs::create_directories(copy.root() + "/" + dir);
    Write_All(copy.root() + "/CMakeLists.txt", "");
    fs::create_directory_symlink(BRTH_DATA_DIR, copy.root() + "/data");
    // Made after the sources: the wrapper takes the program as built.
    fs::create_symlink(BRTH_APP, copy.root() + "/build/app/brth");
}

TEST(WrapperApplication, EachExampleRunsUnderItsOwnNumberWithoutBeingTold) {
    for (const Example& e : EXAMPLES) {
        SCOPED_TRACE(e.folder);
        TestFolder folder;
        WrapperCopy copy(folder);
        Use_Built_Program(copy);
        const std::string input = Example_Input(e.folder);
        ASSERT_FALSE(input.empty());
        const std::string component = folder / "beam";
        Write_All(component + "-.INP", input);

        const ScriptRun told = copy.Run("./brth.sh " + component, "VUR_APPLICATION=" + std::to_string(e.application));
        ASSERT_EQ(told.code, 0) << told.err;
        const std::string told_print = Read_All(component + "_VUR.KAV");
        const std::string told_report = Read_All(component + "VIEW.html");
        ASSERT_FALSE(told_print.empty());
        ASSERT_FALSE(told_report.empty());
        std::filesystem::remove(component + "_VUR.KAV");
        std::filesystem::remove(component + "VIEW.html");
        Write_All(component + "-.INP", input);

        const ScriptRun own = copy.Run("./brth.sh " + component);
        ASSERT_EQ(own.code, 0) << own.err;
        EXPECT_NE(own.out.find("report: " + component + "VIEW.html"), std::string::npos) << own.out;
        EXPECT_TRUE(Read_All(component + "_VUR.KAV") == told_print) << "the print file differs";
        EXPECT_TRUE(Read_All(component + "VIEW.html") == told_report) << "the report differs";
        // No message of a component read as another variant (an unknown
        // check type among them).
        EXPECT_EQ(own.err, told.err);
    }
}

TEST(WrapperApplication, AComponentUnderAnotherNumberIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* folder;
        int own;
        int run;
    } const cases[] = {{"clt-floor", 173, 171}, {"three-span-nailed", 172, 173}, {"two-span", 171, 172}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        TestFolder work;
        Write_All(work / "beam-.INP", Example_Input(c.folder));
        const auto before = Folder_Files(work.path());
        RunOptions o;
        o.args = {work / "beam"};
        o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
        o.application = c.run;
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 64) << r.log;
        const std::string message = "gehört zur Anwendung " + std::to_string(c.own) + ", dieser Lauf hat die " +
                                    "Anwendungsnummer " + std::to_string(c.run);
        EXPECT_NE(r.log.find(message), std::string::npos) << r.log;
        // Nothing calculated, nothing written.
        EXPECT_EQ(r.log.find("nicht erfüllt"), std::string::npos) << r.log;
        EXPECT_TRUE(Folder_Files(work.path()) == before) << "the run changed the component's folder";
    }
}

TEST(WrapperApplication, TheWrapperPassesANumberItIsGivenAndTheRefusalIsNamed) {
    TestFolder folder;
    WrapperCopy copy(folder);
    Use_Built_Program(copy);
    const std::string component = folder / "beam";
    Write_All(component + "-.INP", Example_Input("clt-floor"));
    const ScriptRun r = copy.Run("./brth.sh " + component, "VUR_APPLICATION=171");
    EXPECT_EQ(r.code, 64);
    EXPECT_NE(r.err.find("Anwendung 173"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Anwendungsnummer 171"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("brth.sh: running failed"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("report:"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(component + "VIEW.html"));
}

}  // namespace
}  // namespace wrapper_application_tests
