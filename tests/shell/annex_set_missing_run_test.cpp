// A component names its national-annex set in its input file. A run without
// a window computes it only on that set: a set that is not installed here
// (another machine's or another user's own set) ends the run with 1 and a
// message that names the set and the folders it was looked for in; the input
// file stays as it was and no report is written. The name of the shipped
// file "Standard" names the built-in set "EC-Standardparameter", and a user's
// own set in RUDA/NADS is found by its name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace annex_set_missing_tests {
namespace {

// The two-span beam linked to the set `name` (given in UTF-8, written in the
// file's code page CP850).
std::string linked_to(const std::string& cp850_name) {
    return Replaced(Example_Input("two-span"), "\xAE" "Deutschland\xAF", "\xAE" + cp850_name + "\xAF");
}

TEST(AnnexSetNotInstalled, EndsABatchRunWith1NamingTheSetAndWhereItWasSought) {
    struct Case {
        const char* utf8;
        const char* cp850;
    } const cases[] = {{"Österreich", "\x99sterreich"},
                       {"Mein NAD (Büro)", "Mein NAD (B\x81ro)"},
                       // The local definition of the earlier releases, kept here as no set.
                       {"lokale Definitionen", "lokale Definitionen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        TestFolder work;
        const std::string input = linked_to(c.cp850);
        ASSERT_FALSE(input.empty());
        Write_All(work / "beam-.INP", input);
        const RunResult r = Run_Program(work, Batch_Options(work));
        EXPECT_EQ(r.code, 1) << r.log;
        EXPECT_NE(r.log.find(std::string("Nationaler Anhang \"") + c.utf8 +
                             "\" ist hier nicht installiert; gesucht unter den mitgelieferten Anhängen in " +
                             BRTH_DATA_DIR + "/NAD und den eigenen in " + (work / ".ruda") + "/NADS."),
                  std::string::npos)
            << r.log;
        EXPECT_EQ(r.log.find("umgeschaltet"), std::string::npos) << r.log;
        EXPECT_EQ(Read_All(work / "beam-.INP"), input);
        EXPECT_FALSE(std::filesystem::exists(work / "beamVIEW.html"));
        EXPECT_FALSE(std::filesystem::exists(work / "beamVIEW.pdf"));
    }
}

// "Standard", the shipped file's name, and a user's own set of RUDA (the
// shipped Deutschland.NAD under the user's name) are installed sets: the
// run computes on them, says which one in the report, and saves the name as
// the component gave it.
TEST(AnnexSetNotInstalled, TheShippedStandardFileAndAUserSetAreFound) {
    struct Case {
        const char* cp850;
        bool user_set;
        const char* report_line;
    } const cases[] = {
        {"Standard", false, "Berechnung DIN EN 1995:2010, EC-Standardparameter"},
        {"Mein NAD (B\x81ro)", true, "Berechnung DIN EN 1995:2010, Mein NAD (Büro) (benutzerdefiniert)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp850);
        TestFolder work;
        Write_All(work / "beam-.INP", linked_to(c.cp850));
        if (c.user_set) {
            std::filesystem::create_directories(work / ".ruda/NADS");
            const std::string set = Read_All(std::string(BRTH_DATA_DIR) + "/NAD/Deutschland.NAD");
            Write_All(work / ".ruda/NADS/1.NAD",
                      Replaced(set, "\xAE" "Deutschland\xAF", std::string("\xAE") + c.cp850 + "\xAF"));
        }
        const RunResult r = Run_Program(work, Batch_Options(work));
        EXPECT_EQ(r.code, 0) << r.log;
        EXPECT_EQ(r.log.find("nicht installiert"), std::string::npos) << r.log;
        EXPECT_NE(Read_All(work / "beamVIEW.html").find(c.report_line), std::string::npos);
        EXPECT_EQ(Read_All(work / "beamVIEW.html").find("Nationaler Anhang ersetzt"), std::string::npos);
        // Saved naming the set as the file named it.
        EXPECT_EQ(Read_All(work / "beam-.INP"), linked_to(c.cp850));
    }
}

}  // namespace
}  // namespace annex_set_missing_tests
