// The report a run leaves beside the component tells the truth about that
// run, run as the quick start runs it: a report whose result part could not
// be written gives no verdict and says at its top that it is incomplete and
// why (and that it replaced the report of an earlier run); the log says what
// was written. A report computed from input that could not be saved says so
// at its top.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "edit_during_run.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace report_truth_run_tests {
namespace {

namespace fs = std::filesystem;

const std::string kMetHtml = "Alle Nachweise erfüllt!";
const std::string kMetKav = "Alle Nachweise erf\x81llt!";
const std::string kIncompleteHtml = "Druckliste unvollständig: ";
const std::string kIncompleteKav = "Druckliste unvollst\x84ndig: ";
const std::string kReplacesHtml = "Sie ersetzt die Druckliste eines früheren Laufs.";
const std::string kNotSavedHtml = "Eingabedaten nicht gespeichert:";

// A limit of the file size that the PDF of the two-span beam's report (about
// 110 kB) stays under and its HTML (about 400 kB) does not.
constexpr rlim_t kPdfFitsHtmlNot = 200 * 1024;

// The text of a PDF, as pdftotext gives it.
std::string pdf_text(const std::string& path) {
    std::string out;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> p(::popen(("pdftotext -layout '" + path + "' - 2>&1").c_str(), "r"),
                                                      ::pclose);
    if (!p) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p.get())) > 0;) out.append(buffer, n);
    return out;
}

// The two-span beam, with the report of a complete earlier run beside it
// or without any.
struct ReportedComponent {
    TestFolder work;
    RunResult first;
    explicit ReportedComponent(bool earlier_report) {
        Write_All(work / "beam-.INP", Example_Input("two-span"));
        if (earlier_report) first = Run_Program(work, options());
    }
    RunOptions options() const {
        RunOptions o;
        o.args = {work / "beam"};
        o.script = Shipped_Script();
        return o;
    }
    std::string html() const { return Read_All(work / "beamVIEW.html"); }
};

// A program folder: the shipped data with one file left out, or put in
// with other bytes.
struct ProgramFolderWithout {
    TestFolder folder;
    explicit ProgramFolderWithout(const std::string& name, const std::optional<std::string>& bytes = std::nullopt) {
        for (const auto& entry : fs::directory_iterator(BRTH_DATA_DIR))
            if (entry.path().filename() != name) fs::create_symlink(entry.path(), folder / entry.path().filename().string());
        if (bytes) Write_All(folder / name, *bytes);
    }
};

std::string shipped_formats() { return Read_All(std::string(BRTH_DATA_DIR) + "/BORTTAB.DEF"); }

// The result part cannot be written (a full disk: a limit of the file size
// that the other files stay under; the table formats missing), or tables
// are left out of it (the table formats cut: in the middle of a format, or
// at the start of one). The run fails, and every report it writes says at
// its top that it is incomplete, why, and that it replaced the complete
// report of the earlier run where there was one; none gives a verdict. The
// log names what was written.
TEST(ReportOfAFailedRun, SaysAtItsTopThatItIsIncompleteAndGivesNoVerdict) {
    struct Case {
        const char* name;
        int code;
        bool earlier_report;
        std::function<void(RunOptions&)> prepare;
        const char* reason = "Ergebnisse fehlen";
    };
    ProgramFolderWithout no_formats("BORTTAB.DEF");
    const std::string formats = shipped_formats();
    ProgramFolderWithout half_formats("BORTTAB.DEF", formats.substr(0, formats.size() / 2));
    const std::size_t block = formats.find("\n#", formats.size() / 2);
    ASSERT_NE(block, std::string::npos);
    ProgramFolderWithout formats_to_a_block("BORTTAB.DEF", formats.substr(0, block + 1));
    const auto full_disk = [](RunOptions& o) { o.file_size_limit = 100000; };
    const Case cases[] = {
        {"full disk", 73, true, full_disk},
        {"full disk, a new component", 73, false, full_disk},
        {"table formats missing", 1, true,
         [&](RunOptions& o) { o.env["VUR_PROGRAM_PATH"] = no_formats.folder.path(); }},
        {"table formats cut in half", 1, true,
         [&](RunOptions& o) { o.env["VUR_PROGRAM_PATH"] = half_formats.folder.path(); }, "Tabellen fehlen"},
        {"table formats cut before a format", 1, true,
         [&](RunOptions& o) { o.env["VUR_PROGRAM_PATH"] = formats_to_a_block.folder.path(); }, "Tabellen fehlen"},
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
        const std::size_t notice = html.find(kIncompleteHtml + k.reason);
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
        EXPECT_NE(kept.find(kIncompleteKav + k.reason), std::string::npos);
        EXPECT_EQ(kept.find(kMetKav), std::string::npos);
        EXPECT_NE(r.log.find(std::string("Druckliste unvollst\xC3\xA4ndig (") + k.reason), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.work / "beamVIEW.html"), std::string::npos) << r.log;
    }
}

// A check that cannot be made at its points (the joint of the first span
// of the nailed girder given split-ring connectors, which the catalogue has
// no values for): the verdict says that it could not be determined, and no
// table of the result part prints the stand-in utilisation 99 in place of a
// value; the points' other values are printed.
TEST(ReportOfACheckNotMade, PrintsNoStandInForTheUtilisation) {
    TestFolder work;
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/three-span-nailed/beam-.INP");
    const std::string nails = "\n0 0 30.000000 0.000000\n";
    const std::size_t at = input.find(nails);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, nails.size(), "\n25 0 30.000000 0.000000\n");
    Write_All(work / "beam-.INP", input);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    o.application = 172;
    const RunResult r = Run_Program(work, o);
    const std::string list = Read_All(work / "beam_VUR.KAV");
    EXPECT_NE(list.find("Nachweis der Tragf\x84higkeit nicht bestimmbar"), std::string::npos) << r.log;
    EXPECT_EQ(list.find(kMetKav), std::string::npos);
    const std::string results = Read_All(work / "beam_ERG.KAV");
    ASSERT_FALSE(results.empty()) << r.log;
    EXPECT_EQ(results.find("99.00"), std::string::npos);
    // The load-bearing table of the main beam: stresses with the
    // utilisation's field filled with dashes. Every evaluation carries the
    // same stand-in, so the row keeps the values of the first one, the
    // permanent load alone (k_mod 0.6), not the larger shear stress 0.52 of
    // another collective.
    EXPECT_NE(results.find("  A    0.000   0.60     0.00     0.24   ----"), std::string::npos);
}

// A save refused because another program changed the input meanwhile (75):
// the report of the run, computed from the run's input, says at its top that
// this input was not saved. Saved after all (the user says yes): no such word.
TEST(ReportOfARefusedSave, SaysThatItsInputWasNotSaved) {
    std::string edited = Example_Input("two-span");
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
        Write_All(work / "beam-.INP", Example_Input("two-span"));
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

// A limit of the file size under which the print's PDF fits and the view's
// HTML does not (as under `ulimit -f 200`): the run ends with 73, and the PDF
// it wrote says at its top that the run failed and what failed, so that it
// does not read as the run's whole verdict: written so when the HTML failed
// first (the shipped script), written again at the run's end when the PDF
// came first. The HTML of this run is not there.
TEST(ReportBesideAFailedRun, SaysThatTheRunFailed) {
    struct Case {
        const char* name;
        const char* script;
        bool written_again;
    };
    for (const Case& k : {Case{"view first", "press 5\npress 7\npress 8\npress 9\npress 1\n", false},
                          Case{"print first", "press 7\npress 8\npress 5\npress 9\npress 1\n", true}}) {
        SCOPED_TRACE(k.name);
        ReportedComponent c(false);
        RunOptions o = c.options();
        o.script = k.script;
        o.file_size_limit = kPdfFitsHtmlNot;
        const RunResult r = Run_Program(c.work, o);
        EXPECT_EQ(r.code, 73) << r.log;
        EXPECT_FALSE(fs::exists(c.work / "beamVIEW.html"));
        const std::string pdf = pdf_text(c.work / "beamVIEW.pdf");
        const std::size_t notice = pdf.find("Lauf fehlgeschlagen: nicht geschrieben: " + (c.work / "beamVIEW.html"));
        EXPECT_NE(notice, std::string::npos) << pdf.substr(0, 2000) << "\n" << r.log;
        EXPECT_LT(notice, pdf.find("Berechnungsoptionen"));
        EXPECT_EQ(r.log.find("Lauf fehlgeschlagen, die Druckliste sagt es: " + (c.work / "beamVIEW.pdf")) !=
                      std::string::npos,
                  k.written_again)
            << r.log;
        // The input is saved as it was read.
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), Example_Input("two-span"));
    }
}

}  // namespace
}  // namespace report_truth_run_tests
