// The report a run leaves beside the component tells the truth about that
// run, run as the quick start runs it: a report whose result part could not
// be written gives no verdict and says at its top that it is incomplete and
// why (and that it replaced the report of an earlier run); the log says what
// was written. A report computed from input that could not be saved says so
// at its top.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "edit_during_run.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

std::string two_span() { return Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP"); }
std::string shipped_script() { return Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script"); }

const std::string kMetHtml = "Alle Nachweise erfüllt!";
const std::string kMetKav = "Alle Nachweise erf\x81llt!";
const std::string kIncompleteHtml = "Druckliste unvollständig: Ergebnisse fehlen";
const std::string kIncompleteKav = "Druckliste unvollst\x84ndig: Ergebnisse fehlen";
const std::string kReplacesHtml = "Sie ersetzt die Druckliste eines früheren Laufs.";
const std::string kNotSavedHtml = "Eingabedaten nicht gespeichert:";

// The two-span beam, with the report of a complete earlier run beside it
// or without any.
struct ReportedComponent {
    TestFolder work;
    RunResult first;
    explicit ReportedComponent(bool earlier_report) {
        Write_All(work / "beam-.INP", two_span());
        if (earlier_report) first = Run_Program(work, options());
    }
    RunOptions options() const {
        RunOptions o;
        o.args = {work / "beam"};
        o.script = shipped_script();
        return o;
    }
    std::string html() const { return Read_All(work / "beamVIEW.html"); }
};

// A program folder: the shipped data with one file left out.
struct ProgramFolderWithout {
    TestFolder folder;
    explicit ProgramFolderWithout(const std::string& name) {
        for (const auto& entry : fs::directory_iterator(BRTH_DATA_DIR))
            if (entry.path().filename() != name) fs::create_symlink(entry.path(), folder / entry.path().filename().string());
    }
};

// The result part cannot be written (a full disk: a limit of the file size
// that the other files stay under; the table formats missing). The run
// fails, and every report it writes says at its top that it is incomplete,
// why, and that it replaced the complete report of the earlier run where
// there was one; none gives a verdict. The log names what was written.
TEST(ReportOfAFailedRun, SaysAtItsTopThatItIsIncompleteAndGivesNoVerdict) {
    struct Case {
        const char* name;
        int code;
        bool earlier_report;
        std::function<void(RunOptions&)> prepare;
    };
    ProgramFolderWithout no_formats("BORTTAB.DEF");
    const auto full_disk = [](RunOptions& o) { o.file_size_limit = 100000; };
    const Case cases[] = {
        {"full disk", 73, true, full_disk},
        {"full disk, a new component", 73, false, full_disk},
        {"table formats missing", 1, true,
         [&](RunOptions& o) { o.env["VUR_PROGRAM_PATH"] = no_formats.folder.path(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ReportedComponent c(k.earlier_report);
        if (k.earlier_report) {
            ASSERT_EQ(c.first.code, 0) << c.first.log;
            ASSERT_NE(c.html().find(kMetHtml), std::string::npos);
        }
        RunOptions o = c.options();
        k.prepare(o);
        const RunResult r = Run_Program(c.work, o);
        EXPECT_EQ(r.code, k.code) << r.log;
        const std::string html = c.html();
        const std::size_t notice = html.find(kIncompleteHtml);
        ASSERT_NE(notice, std::string::npos) << r.log;
        // Above the input part: before the first chapter of the list (not
        // its entry in the table of contents).
        const std::size_t first_chapter = html.find("<span>1. Berechnungsoptionen</span>");
        ASSERT_NE(first_chapter, std::string::npos);
        EXPECT_LT(notice, first_chapter);
        EXPECT_EQ(html.find(kReplacesHtml) != std::string::npos, k.earlier_report);
        EXPECT_EQ(html.find(kMetHtml), std::string::npos);
        // The list kept with the saved input is incomplete in the same way.
        const std::string kept = Read_All(c.work / "beam_VUR.KAV");
        EXPECT_NE(kept.find(kIncompleteKav), std::string::npos);
        EXPECT_EQ(kept.find(kMetKav), std::string::npos);
        EXPECT_NE(r.log.find("Druckliste unvollst\xC3\xA4ndig (Ergebnisse fehlen"), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.work / "beamVIEW.html"), std::string::npos) << r.log;
    }
}

// A save refused because another program changed the input meanwhile (75):
// the report of the run, computed from the run's input, says at its top that
// this input was not saved. Saved after all (the user says yes): no such word.
TEST(ReportOfARefusedSave, SaysThatItsInputWasNotSaved) {
    std::string edited = two_span();
    const std::size_t at = edited.find("\xAESchnee\xAF");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 8, "\xAE" "Neuschnee\xAF");
    struct Case {
        const char* answer;
        int code;
        bool marked;
    };
    for (const Case& k : {Case{"", 75, true}, Case{"answer yes\n", 0, false}}) {
        SCOPED_TRACE(k.code);
        TestFolder work;
        Write_All(work / "beam-.INP", two_span());
        RunOptions o;
        o.args = {work / "beam"};
        const std::string after = std::string("press 7\npress 8\npress 9\npress 1\n") + k.answer;
        const RunResult r = Run_With_Edit_During(work, o, "press 5\n", after, work / "beam-.INP", edited);
        EXPECT_EQ(r.code, k.code) << r.log;
        EXPECT_EQ(Read_All(work / "beamVIEW.html").find(kNotSavedHtml) != std::string::npos, k.marked) << r.log;
        // Both reports of the run, the view's and the print's, were written again.
        for (const char* report : {"beamVIEW.html", "beamVIEW.pdf"})
            EXPECT_EQ(r.log.find("Eingabedaten nicht gespeichert, die Druckliste sagt es: " + (work / report)) !=
                          std::string::npos,
                      k.marked)
                << report << "\n" << r.log;
    }
}

}  // namespace
