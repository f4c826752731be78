// How a run without a window ends tells a script what happened, run as the
// quick start runs it (the program on a copy of an example with the shipped
// batch script): a calculation that failed ends with 2, a check-definition
// file or national-annex set of the installation that is missing or cut
// with 1 (the file named, nothing written), and a component whose files
// could not be named on the file system is refused with 64 before anything
// is calculated.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace exit_codes_run_tests {
namespace {

namespace fs = std::filesystem;

// The shipped data folder under `work`/data as links to its files, except
// the file `name` (a path below it): left out when `bytes` is nullopt, else
// written with them.
std::string data_with(const TestFolder& work, const fs::path& name, const std::optional<std::string>& bytes) {
    const fs::path data = work / "data";
    fs::path from = BRTH_DATA_DIR, to = data;
    fs::create_directories(to);
    for (const fs::path& part : name) {
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != part) fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= part;
        to /= part;
        if (fs::is_directory(from)) fs::create_directory(to);
    }
    if (bytes) Write_All(to.string(), *bytes);
    return data.string();
}

// The support record of a node: translation rigid and switched on, rotation
// and the third direction free; and the same with the translation off.
const char* const SUPPORT = "\n1 1 0 0.000000\n3 0 0 0.000000\n";
const char* const FREE = "\n1 0 0 0.000000\n3 0 0 0.000000\n";

// A calculation that fails leaves a report without results and verdict;
// the run does not pass for a finished design: it ends with 2 and the log
// gives the reason.
TEST(FailedCalculationRun, EndsWithTwoAndTheReason) {
    struct Case {
        const char* name;
        const char* folder;
        int application;
        std::string input;
    };
    const Case cases[] = {
        // The supports' translation switched off at all three nodes: nothing
        // holds the beam.
        {"kinematic system", "two-span", 171,
         Replaced(Replaced(Replaced(Example_Input("two-span"), SUPPORT, FREE), SUPPORT, FREE), SUPPORT, FREE)},
        // Maker 17, a product number the catalogue does not have.
        {"CLT product not in the catalogue", "clt-floor", 173,
         Replaced(Example_Input("clt-floor"), "\n0 17 13 0 0\n", "\n0 17 999 0 0\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.input.empty());
        TestFolder work;
        Write_All(work / "beam-.INP", c.input);
        RunOptions o;
        o.args = {work / "beam"};
        o.application = c.application;
        o.script = Shipped_Script();
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 2) << r.log;
        EXPECT_NE(r.log.find("[exit] failed: das Bauteil ist nicht berechnet: "), std::string::npos) << r.log;
        const std::string print = Read_All(work / "beam_VUR.KAV");
        EXPECT_NE(print.find("Ergebnisse fehlen"), std::string::npos) << r.log;
        EXPECT_EQ(print.find("Alle Nachweise erf"), std::string::npos);
    }
}

// A data file of the installation the run cannot do without — the check
// definitions of the component's design code, the national-annex set it
// links — missing, cut or empty: the run is refused with 1 and the file
// named before anything is calculated, written or saved. A check
// definition missing would otherwise leave the checks out and report the
// beam as met; a cut one would blame the component's file (65).
TEST(DamagedDataRun, IsRefusedWithOneNamingTheFile) {
    const std::string definitions = Read_All(std::string(BRTH_DATA_DIR) + "/NACH1171.DEF");
    ASSERT_GT(definitions.size(), 400u);
    struct Case {
        const char* name;
        const char* variable;
        const char* file;
        std::optional<std::string> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"check definitions missing", "VUR_PRIVATE_DATA", "NACH1171.DEF", std::nullopt, "fehlt oder ist nicht lesbar"},
        {"check definitions cut", "VUR_PRIVATE_DATA", "NACH1171.DEF", definitions.substr(0, definitions.size() / 2),
         "ist unvollständig oder beschädigt"},
        {"check definitions empty", "VUR_PRIVATE_DATA", "NACH1171.DEF", std::string(),
         "ist unvollständig oder beschädigt"},
        {"national-annex set missing", "DATA", "NAD/Deutschland.NAD", std::nullopt,
         "Deutschland.NAD fehlt oder ist nicht lesbar (nicht die Eingabedatei)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder work;
        Write_All(work / "beam-.INP", Example_Input("two-span"));
        const auto before = Folder_Files(work.path());
        RunOptions o;
        o.args = {work / "beam"};
        o.script = Shipped_Script();
        o.env[c.variable] = data_with(work, c.file, c.bytes);
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 1) << r.log;
        EXPECT_NE(r.log.find(fs::path(c.file).filename().string()), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.message), std::string::npos) << r.log;
        fs::remove_all(work / "data");
        EXPECT_EQ(Folder_Files(work.path()), before) << "the run wrote into the component folder";
    }
}

// The base name of a component names every file beside it with a suffix
// ("VIEW.html" the longest), and a save writes each file first under a
// temporary name ("." + the name + "." + six characters): both must fit into
// the 255 bytes of a file name. A longer base name is refused at the start
// (64, nothing written) instead of failing after the calculation; the
// longest that fits runs and writes its report.
TEST(BaseNameRun, TooLongForItsFilesIsRefusedAtTheStart) {
    struct Case {
        std::size_t length;
        int code;
    };
    for (const Case c : {Case{238, 0}, Case{239, 64}, Case{250, 64}}) {
        SCOPED_TRACE(c.length);
        TestFolder work;
        const std::string base(c.length, 'b');
        Write_All(work / (base + "-.INP"), Example_Input("two-span"));
        const auto before = Folder_Files(work.path());
        RunOptions o;
        // Relative to the component's folder: the whole identification is
        // the base name, well within its own limit.
        o.cwd = work.path();
        o.args = {base};
        o.script = Shipped_Script();
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, c.code) << r.log;
        if (c.code == 0) {
            EXPECT_TRUE(fs::exists(work / (base + "VIEW.html"))) << r.log;
        } else {
            EXPECT_NE(r.log.find("Bauteilname zu lang (mehr als 238 Bytes"), std::string::npos) << r.log;
            EXPECT_EQ(Folder_Files(work.path()), before) << "the run wrote into the component folder";
        }
    }
}

}  // namespace
}  // namespace exit_codes_run_tests
