// The wrappers' set-up on a machine where build packages are missing, and
// their failures: every step that fails (installing, configuring, building,
// running) ends with a non-zero exit code and a line on standard error that
// names the step and its log, never with no word. The scripts run in a copy
// with stand-ins for the package tools, cmake, ctest and the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/test_folder.h"
#include "wrapper_run.h"

namespace wrapper_setup_tests {
namespace {

// One package dpkg never heard of, one it knows as removed (its
// configuration kept) and one whose installation broke off halfway.
const char* const THREE_MISSING =
    "libcminpack-dev unknown\n"
    "xdotool deinstall ok config-files\n"
    "poppler-utils install reinstreq half-installed\n";

const std::set<std::string> THREE_NAMES = {"libcminpack-dev", "xdotool", "poppler-utils"};

std::set<std::string> Install_Arguments(const std::string& call) {
    std::istringstream words(call);
    std::set<std::string> packages;
    std::string w;
    words >> w;
    if (w != "install") return {};
    while (words >> w)
        if (w.empty() || w[0] != '-') packages.insert(w);
    return packages;
}

const char* const DEPENDENCY_STEP = "set -euo pipefail; source ./tools.sh; brth_install_dependencies";

TEST(WrapperSetup, AsRootTheDependencyStepInstallsExactlyTheMissingPackages) {
    TestFolder folder;
    WrapperCopy copy(folder);
    copy.Set_Packages(THREE_MISSING);
    copy.Set_Uid(0);
    const ScriptRun r = copy.Run(DEPENDENCY_STEP);
    EXPECT_EQ(r.code, 0) << r.err;
    const auto calls = copy.Apt_Calls();
    const auto install = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("install", 0) == 0;
    });
    ASSERT_NE(install, calls.end()) << "apt-get install was not called";
    EXPECT_EQ(Install_Arguments(*install), THREE_NAMES) << *install;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("install", 0) == 0; }),
              1);
    // Found complete afterwards: the next run need not ask dpkg again.
    EXPECT_TRUE(std::filesystem::exists(folder / "stamp"));
    for (const std::string& name : THREE_NAMES) EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
}

TEST(WrapperSetup, AsAnotherUserTheDependencyStepNamesTheMissingPackagesAndFails) {
    TestFolder folder;
    WrapperCopy copy(folder);
    copy.Set_Packages(THREE_MISSING);
    copy.Set_Uid(1000);
    const ScriptRun r = copy.Run(DEPENDENCY_STEP);
    EXPECT_NE(r.code, 0);
    for (const std::string& name : THREE_NAMES) EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("apt-get install"), std::string::npos) << "the command to install them: " << r.err;
    EXPECT_TRUE(copy.Apt_Calls().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "stamp"));
}

TEST(WrapperSetup, AFailedInstallationNamesTheStepAndItsLog) {
    TestFolder folder;
    WrapperCopy copy(folder);
    copy.Set_Packages("xdotool unknown\n");
    // apt-get cannot reach the registry.
    copy.Write_Tool("apt-get", "echo 'E: Unable to locate package xdotool'\nexit 100\n");
    for (const char* wrapper : {"./brth.sh examples/two-span/beam", "./test.sh"}) {
        SCOPED_TRACE(wrapper);
        const ScriptRun r = copy.Run(wrapper);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find("installing failed"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(folder / "logs/install.log"), std::string::npos) << r.err;
        EXPECT_NE(Read_All(folder / "logs/install.log").find("Unable to locate package"), std::string::npos);
    }
}

// A stand-in cmake that configures (making build.ninja) and builds (making
// a program that ends with the code in the file `program-code`), unless the
// file `fail` names its step; ctest ends with the code in `ctest-code`.
void Stand_In_Build(const WrapperCopy& copy) {
    const std::string bin = copy.bin();
    copy.Write_Tool("cmake",
                    "step=configure; [ \"$1\" = --build ] && step=build\n"
                    "if [ \"$(cat '" + bin + "/fail' 2>/dev/null)\" = \"$step\" ]; then\n"
                    "  echo \"stand-in $step error\"; exit 1\n"
                    "fi\n"
                    "if [ $step = configure ]; then mkdir -p \"$4\" && : >\"$4/build.ninja\"; exit 0; fi\n"
                    "mkdir -p \"$2/app\"\n"
                    "printf '#!/bin/sh\\nexit %s\\n' \"$(cat '" + bin + "/program-code' 2>/dev/null || echo 0)\" "
                    ">\"$2/app/brth\"\n"
                    "chmod +x \"$2/app/brth\"\n");
    copy.Write_Tool("ctest", "exit $(cat '" + bin + "/ctest-code' 2>/dev/null || echo 0)\n");
    std::filesystem::create_directories(copy.root() + "/src");
}

TEST(WrapperSetup, EveryFailedStepEndsWithItsNameAndLog) {
    struct Case {
        const char* name;
        const char* command;
        const char* fail;          // the stand-in step that fails
        const char* program_code;  // the program's exit code
        const char* ctest_code;
        const char* message;       // the words of the failure's line
        const char* log;           // the log it names ("" none)
        const char* log_holds;     // what that log holds
    } const cases[] = {
        {"brth.sh, configuring", "./brth.sh examples/two-span/beam", "configure", "0", "0", "configuring failed",
         "configure.log", "stand-in configure error"},
        {"brth.sh, building", "./brth.sh examples/two-span/beam", "build", "0", "0", "building failed", "build.log",
         "stand-in build error"},
        {"brth.sh, running", "./brth.sh examples/two-span/beam", "", "65", "0", "running failed", "", ""},
        {"test.sh, configuring", "./test.sh", "configure", "0", "0", "configuring failed", "configure.log",
         "stand-in configure error"},
        {"test.sh, building", "./test.sh", "build", "0", "0", "building failed", "build.log", "stand-in build error"},
        {"test.sh, running", "./test.sh", "", "0", "8", "running failed", "LastTest.log", ""},
        {".ci/run, building", "bash .ci/run", "build", "0", "0", "building failed", "build.log",
         "stand-in build error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        WrapperCopy copy(folder);
        Stand_In_Build(copy);
        Write_All(copy.bin() + "/fail", c.fail);
        Write_All(copy.bin() + "/program-code", c.program_code);
        Write_All(copy.bin() + "/ctest-code", c.ctest_code);
        const ScriptRun r = copy.Run(c.command);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (*c.log) {
            // The log named on the failure's own line.
            const std::size_t line = r.err.find(c.message);
            const std::size_t at = r.err.find("log: ", line);
            ASSERT_NE(at, std::string::npos) << r.err;
            const std::string path = r.err.substr(at + 5, r.err.find('\n', at) - at - 5);
            EXPECT_NE(path.find(c.log), std::string::npos) << path;
            if (*c.log_holds) {
                EXPECT_NE(Read_All(path).find(c.log_holds), std::string::npos) << path;
            }
        }
    }
}

TEST(WrapperSetup, BrthWithoutAComponentSaysHowToCallIt) {
    TestFolder folder;
    WrapperCopy copy(folder);
    Stand_In_Build(copy);
    for (const char* command : {"./brth.sh", "./brth.sh --window"}) {
        SCOPED_TRACE(command);
        const ScriptRun r = copy.Run(command);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find("no component given"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace wrapper_setup_tests
