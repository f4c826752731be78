// The wrapper brth.sh names a report only when the run wrote it and ended
// with success: a report left from an earlier run is never announced. The
// wrapper runs on a copy of the repository's scripts with a stand-in for the
// program that writes the report or not and ends with a given code.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/test_folder.h"

namespace wrapper_report_tests {
namespace {

struct WrapperRun {
    int code = -1;
    std::string out;
};

// Runs `brth.sh <root>/beam` in a copy of the wrapper under `root`; the
// stand-in program writes beamVIEW.html when `writes` and ends with `code`.
WrapperRun Run_Wrapper(const TestFolder& root, bool writes, int code) {
    namespace fs = std::filesystem;
    for (const char* name : {"brth.sh", "tools.sh"})
        fs::copy_file(std::string(BRTH_SOURCE_DIR) + "/" + name, root / name, fs::copy_options::overwrite_existing);
    for (const char* dir : {"src", "app", "cmake", "build/app"}) fs::create_directories(root / dir);
    Write_All(root / "CMakeLists.txt", "");
    // Written after src/ and app/: the wrapper takes it as built.
    const std::string program = root / "build/app/brth";
    Write_All(program, std::string("#!/bin/sh\n") + (writes ? "echo new > \"$1VIEW.html\"\n" : "") + "exit " +
                           std::to_string(code) + "\n");
    chmod(program.c_str(), 0755);
    const std::string command = "cd '" + root.path() + "' && RUDA='" + (root / "ruda") + "' TEMP='" + root.path() +
                                "' bash ./brth.sh '" + (root / "beam") + "' 2>&1";
    WrapperRun run;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) run.out += buffer;
    const int status = pclose(p);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(WrapperReport, NamesOnlyTheReportThisRunWrote) {
    struct Case {
        const char* name;
        bool writes;
        int code;
        bool named;
    } const cases[] = {
        {"written", true, 0, true},
        {"stale report of an earlier run", false, 0, false},
        {"written but the run failed", true, 73, false},
        {"written but the calculation failed", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder root;
        std::filesystem::create_directories(root / "ruda");
        Write_All(root / "beamVIEW.html", "old\n");
        // The old report is clearly older than the run.
        const auto old_time = std::filesystem::last_write_time(root / "beamVIEW.html") - std::chrono::hours(1);
        std::filesystem::last_write_time(root / "beamVIEW.html", old_time);
        const WrapperRun r = Run_Wrapper(root, c.writes, c.code);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_EQ(r.out.find("report: ") != std::string::npos, c.named) << r.out;
    }
}

}  // namespace
}  // namespace wrapper_report_tests
