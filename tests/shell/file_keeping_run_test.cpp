// What the input file says is what a run keeps, run as a subprocess as the
// quick start runs it: a design code changed in the file by hand does not
// replace the checks defined under the other one; a component the program
// saved before its loads were entered opens in the next run and ends with a
// code of its own, never with 0; empty settings, and EXEC or TEMP naming no
// folder, count as not set; a write beyond the file-size limit and a run
// ended by a signal leave neither a temporary file nor the lock; an input file that is a symbolic link is
// saved through the link, a loop of links is named as one; a second argument
// is refused.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "edit_during_run.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace file_keeping_run_tests {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The files a run left beside the component that are none of its own
// results: temporary files of saves (".<name>.XXXXXX") and the lock.
std::vector<std::string> left_behind(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.') names.push_back(name);
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".LCK") == 0) names.push_back(name);
    }
    return names;
}

// A component folder holding `input` as its input file, and a run on it
// with the shipped script.
struct Component {
    TestFolder work;
    std::string input;
    RunOptions options;
    explicit Component(std::string bytes, int application = 171) : input(std::move(bytes)) {
        Write_All(work / "beam-.INP", input);
        options.args = {work / "beam"};
        options.script = Shipped_Script();
        options.application = application;
    }
    // The folder holds the input file alone, as it was.
    void Expect_Untouched() const {
        const std::map<std::string, std::string> expected{{"beam-.INP", input}};
        EXPECT_EQ(Folder_Files(work.path()), expected);
    }
};

// The design-code line of the settings ("1" DIN EN 1995-1-1, "0" DIN 1052)
// stands before the national annex's link.
const std::string CODE_EC5 = "\n1\n\n\nACTIV_NADNAME";
const std::string CODE_DIN = "\n0\n\n\nACTIV_NADNAME";

std::string with_code(const std::string& input, const std::string& from, const std::string& to) {
    const std::size_t at = input.find(from);
    if (at == std::string::npos) return {};
    return input.substr(0, at) + to + input.substr(at + from.size());
}

// ---------------------------------------------------------------- long names

// Names longer than the checks editor's fields, through which every run
// passes the checks (a collective's 30 characters, a check's 50), as every
// other name up to the 199 characters a header keeps: the run ends with 0,
// the file is saved as it was read, byte for byte, and the report prints the
// whole names. The first collective of the two-span beam ("Standardkombination")
// given 40 characters, the load-bearing check 60.
TEST(LongNamesRun, ACollectivesAndAChecksNameAreKeptWhole) {
    const std::string collective = "Kombination aus Eigengewicht und Schnee1";                        // 40
    const std::string check = "Tragfaehigkeitsnachweise DIN EN 1995-1-1 mit Kippen, Feld 1+";       // 60
    ASSERT_EQ(collective.size(), 40u);
    ASSERT_EQ(check.size(), 60u);
    std::string input = Example_Input("two-span");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\xAEStandardkombination\xAF", collective},
                                   {"\xAETragf\x84higkeitsnachweise DIN EN 1995-1-1\xAF", check}}) {
        const std::size_t at = input.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        input.replace(at, from.size(), "\xAE" + to + "\xAF");
    }
    Component c(input);
    const RunResult r = Run_Program(c.work, c.options);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_EQ(Read_All(c.work / "beam-.INP"), input);
    const std::string html = Read_All(c.work / "beamVIEW.html");
    EXPECT_TRUE(has(html, collective)) << r.log;
    EXPECT_TRUE(has(html, check)) << r.log;
}

// ---------------------------------------------------------------- design code

// The design-code line of a component changed by hand: its checks belong to
// the other code, and brought in line they would be replaced by the default
// checks of the new one without a question. The file is refused (65) with
// the checks and both codes named; nothing is calculated, written or saved.
TEST(CodeChangedInTheFileRun, IsRefusedNamingTheChecksAndBothCodes) {
    struct Case {
        const char* folder;
        int application;
        std::string from, to;
        const char* checks;
        const char* own;
        const char* other;
    };
    const Case cases[] = {
        {"two-span", 171, CODE_EC5, CODE_DIN, "Nachweis 1: Nachweistyp 221, Nachweis 2: Nachweistyp 222", "DIN 1052",
         "DIN EN 1995-1-1"},
        {"three-span-nailed", 172, CODE_EC5, CODE_DIN, "Nachweis 1: Nachweistyp 221", "DIN 1052", "DIN EN 1995-1-1"},
        {"cantilever-plates", 171, CODE_EC5, CODE_DIN, "Nachweis 1: Nachweistyp 221", "DIN 1052", "DIN EN 1995-1-1"},
        {"two-span-din1052", 171, CODE_DIN, CODE_EC5, "Nachweis 1: Nachweistyp 121", "DIN EN 1995-1-1", "DIN 1052"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Component component(with_code(Example_Input(c.folder), c.from, c.to), c.application);
        ASSERT_FALSE(component.input.empty());
        const RunResult r = Run_Program(component.work, component.options);
        EXPECT_EQ(r.code, 65) << r.log;
        EXPECT_TRUE(has(r.log, "Lesefehler [Nachweise] !!!")) << r.log;
        EXPECT_TRUE(has(r.log, c.checks)) << r.log;
        EXPECT_TRUE(has(r.log, std::string(" gehören zur Norm ") + c.other + ", das Bauteil ist nach " + c.own))
            << r.log;
        EXPECT_FALSE(has(r.log, "Alle Nachweise erfüllt!")) << r.log;
        // One message for the one decision: no warning before the refusal
        // that the checks are kept.
        EXPECT_FALSE(has(r.log, "unverändert erhalten")) << r.log;
        EXPECT_FALSE(has(r.log, "Warnung")) << r.log;
        EXPECT_EQ(r.log.find("[message]"), r.log.rfind("[message]")) << r.log;
        component.Expect_Untouched();
    }
}

// In the window the code is changed on the settings page (opened from the
// start bar's first button), with a question: "no" keeps the code and the
// checks, "yes" puts the new code's checks in place of the others, as the
// question says.
TEST(CodeChangedOnTheSettingsPageRun, IsAskedBeforeAnyCheckIsDropped) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Component c(Example_Input("two-span"));
        c.options.script =
            std::string("click 20 25\nset 20 0\nanswer ") + (yes ? "yes" : "no") + "\npress 12\n" + Shipped_Script();
        const RunResult r = Run_Program(c.work, c.options);
        EXPECT_EQ(r.code, 0) << r.log;
        EXPECT_TRUE(has(r.log, "Soll die Norm geändert werden ?")) << r.log;
        const std::string saved = Read_All(c.work / "beam-.INP");
        if (!yes) {
            EXPECT_EQ(saved, c.input);
            continue;
        }
        EXPECT_TRUE(has(saved, CODE_DIN));
        EXPECT_TRUE(has(saved, "\n121\n"));
        EXPECT_FALSE(has(saved, "\n221\n"));
    }
}

// ---------------------------------------------------------------- a component without loads

// A new component made by a script whose input assistant was accepted
// without loads: nothing is calculated. The report says that its results
// are missing and gives no verdict, and the run ends with 4, not 0; the
// component is saved. Its next run opens it: the assistant, pending again,
// is left unanswered and the run ends with 4 once more (not 66, which says
// that the component does not exist), the file as it was. A floor's
// assistant that the script does not answer closes with its default: the
// same end.
TEST(ComponentWithoutLoadsRun, NeverEndsWithZeroAndOpensInTheNextRun) {
    struct Case {
        const char* name;
        int application;
        const char* first_script;
    };
    const Case cases[] = {
        {"beam, assistant accepted", 171, "create\npress 19\n"},
        {"floor, assistant not answered", 173, "create\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder work;
        RunOptions o;
        o.args = {work / "beam"};
        o.application = c.application;
        o.script = c.first_script + Shipped_Script();
        const RunResult first = Run_Program(work, o);
        EXPECT_EQ(first.code, 4) << first.log;
        const std::string report = Read_All(work / "beamVIEW.html");
        ASSERT_FALSE(report.empty()) << first.log;
        const std::size_t top = report.find("Druckliste unvollst");
        EXPECT_NE(top, std::string::npos);
        EXPECT_LT(top, report.find("Ergebnisse fehlen: das Bauteil ist nicht berechnet."));
        EXPECT_FALSE(has(report, "Alle Nachweise erf"));
        const std::string saved = Read_All(work / "beam-.INP");
        ASSERT_FALSE(saved.empty()) << first.log;
        EXPECT_TRUE(left_behind(work.path()).empty());

        o.script = Shipped_Script();
        const RunResult next = Run_Program(work, o);
        EXPECT_EQ(next.code, 4) << next.log;
        EXPECT_FALSE(has(next.log, "existiert nicht")) << next.log;
        EXPECT_EQ(Read_All(work / "beam-.INP"), saved);
        EXPECT_TRUE(left_behind(work.path()).empty());
    }
}

// ---------------------------------------------------------------- environment

// An empty DATA, EXEC or TEMP names no folder: the run is refused as for
// one that is not set, and writes nothing.
TEST(EmptySettingRun, CountsAsNotSet) {
    for (const char* variable : {"DATA", "EXEC", "TEMP"}) {
        SCOPED_TRACE(variable);
        Component c(Example_Input("two-span"));
        c.options.env[variable] = "";
        const RunResult r = Run_Program(c.work, c.options);
        EXPECT_EQ(r.code, 1) << r.log;
        EXPECT_TRUE(has(r.log, "(DATA, EXEC oder/und TEMP unbekannt)")) << r.log;
        c.Expect_Untouched();
    }
}

// EXEC (the environment's programs and the national-annex registry) and
// TEMP (the run's temporary files) that name no folder — none there, or a
// file — are refused as unset ones, with the folder named and what stands
// there instead; nothing is written.
TEST(MissingSettingFolderRun, IsRefusedNamingTheFolder) {
    TestFolder elsewhere;
    Write_All(elsewhere / "plain", "x");
    const std::string missing = elsewhere / "missing", plain = elsewhere / "plain";
    const std::pair<const char*, std::string> cases[] = {
        {"EXEC", missing}, {"TEMP", missing}, {"EXEC", plain}, {"TEMP", plain}};
    for (const auto& [variable, folder] : cases) {
        SCOPED_TRACE(std::string(variable) + "=" + folder);
        Component c(Example_Input("two-span"));
        c.options.env[variable] = folder;
        const RunResult r = Run_Program(c.work, c.options);
        EXPECT_EQ(r.code, 1) << r.log;
        const std::string what = folder == plain ? ") ist eine Datei, kein Ordner." : ") existiert nicht.";
        EXPECT_TRUE(has(r.log, "ABBRUCH\n  VUR ist nicht korrekt installiert\n  (DATA, EXEC oder/und TEMP unbekannt)\n"
                               "  Der Ordner " + folder + " (" + variable + what))
            << r.log;
        c.Expect_Untouched();
        EXPECT_EQ(Read_All(plain), "x");
        EXPECT_FALSE(fs::exists(missing));
    }
}

// ---------------------------------------------------------------- file-size limit and signals

// A write beyond the file-size limit fails like a full disk's: the run says
// which file could not be written and ends with 73; no temporary file and no
// lock is left, and the input file is as it was.
TEST(FileSizeLimitRun, IsAWriteFailureThatLeavesNothingBehind) {
    for (const rlim_t limit : {rlim_t{64} << 10, rlim_t{200} << 10}) {
        SCOPED_TRACE(limit);
        Component c(Example_Input("two-span"));
        c.options.file_size_limit = limit;
        const RunResult r = Run_Program(c.work, c.options);
        EXPECT_EQ(r.code, 73) << r.log;
        EXPECT_TRUE(has(r.log, "[exit] not written: ")) << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), c.input);
        EXPECT_EQ(left_behind(c.work.path()), std::vector<std::string>{});
    }
}

// An interrupt, a hang-up or a termination in the middle of a run (held in
// a screenshot after the view was written): the run ends by the signal and
// leaves neither its lock nor a temporary file; the input file is as it was.
TEST(SignalRun, LeavesNoLockAndNoTemporaryFile) {
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(sig);
        Component c(Example_Input("two-span"));
        std::atomic<pid_t> pid{0};
        c.options.started = [&pid](pid_t p) { pid = p; };
        HeldRun run(c.work, c.options, "press 5\n", "press 7\npress 8\npress 9\npress 1\n");
        ASSERT_TRUE(run.Wait_Held());
        EXPECT_TRUE(fs::exists(c.work / "beam.LCK"));
        ASSERT_GT(pid.load(), 0);
        ::kill(pid, sig);
        const RunResult& r = run.Finish();
        EXPECT_EQ(r.code, 128 + sig) << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), c.input);
        EXPECT_EQ(left_behind(c.work.path()), std::vector<std::string>{});
    }
}

// ---------------------------------------------------------------- links and arguments

// An input file that is a symbolic link to the engineer's file elsewhere:
// the save replaces that file (here written with CR LF, saved with LF) and
// the link stays a link; no temporary file is left in either folder.
TEST(LinkedInputFileRun, IsSavedThroughTheLink) {
    const std::string input = Example_Input("two-span");
    std::string crlf;
    for (const char ch : input) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    TestFolder work, real;
    Write_All(real / "beam-.INP", crlf);
    fs::create_symlink(real / "beam-.INP", work / "beam-.INP");
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_TRUE(fs::is_symlink(work / "beam-.INP"));
    EXPECT_EQ(fs::read_symlink(work / "beam-.INP"), fs::path(real / "beam-.INP"));
    EXPECT_EQ(Read_All(real / "beam-.INP"), input);
    EXPECT_EQ(left_behind(work.path()), std::vector<std::string>{});
    EXPECT_EQ(left_behind(real.path()), std::vector<std::string>{});
}

// A loop of symbolic links, or a chain longer than the system follows, at
// the input file's name or at the component folder is no missing component
// (66), nor one the template makes (a script with "create"): the run says
// which name is the loop and ends with 65; the links stay as they were and
// nothing is written beside them.
TEST(LinkLoopRun, IsNamedAsALoopAndNothingIsWritten) {
    struct Case {
        const char* what;
        bool folder_loop;
        int chain;  // links from the input file's name to a real file (0: the name points to itself)
    };
    const Case cases[] = {{"self", false, 0}, {"chain", false, 45}, {"folder", true, 0}};
    for (const Case& c : cases) {
        for (const char* script : {"", "create\n"}) {
            SCOPED_TRACE(std::string(c.what) + (*script ? " create" : ""));
            TestFolder work;
            std::string component = work / "beam", named = work / "beam-.INP";
            if (c.folder_loop) {
                fs::create_symlink("loop", work / "loop");
                component = work / "loop/beam";
                named = work / "loop";
            } else if (c.chain == 0) {
                fs::create_symlink("beam-.INP", work / "beam-.INP");
            } else {
                Write_All(work / "real", Example_Input("two-span"));
                std::string previous = "real";
                for (int i = 1; i <= c.chain; ++i) {
                    const std::string link = "l" + std::to_string(i);
                    fs::create_symlink(previous, work / link);
                    previous = link;
                }
                fs::create_symlink(previous, work / "beam-.INP");
            }
            // Every name in the folder with what it is: a link's target or a file's bytes.
            const auto listing = [&work] {
                std::map<std::string, std::string> names;
                for (const auto& entry : fs::directory_iterator(work.path())) {
                    const std::string name = entry.path().filename().string();
                    // The run's own files and the user's data folder (RUDA).
                    if (name == "run.log" || name == "run.script" || name == ".ruda") continue;
                    names[name] = fs::is_symlink(entry.symlink_status()) ? "-> " + fs::read_symlink(entry.path()).string()
                                                                         : Read_All(entry.path().string());
                }
                return names;
            };
            const auto before = listing();
            RunOptions o;
            o.args = {component};
            o.script = std::string(script) + Shipped_Script();
            const RunResult r = Run_Program(work, o);
            EXPECT_EQ(r.code, 65) << r.log;
            EXPECT_TRUE(has(r.log, std::string(c.folder_loop ? "Der Bauteilordner\n" : "Die Eingabedatei\n") + named +
                                       "\nist eine Schleife symbolischer Verknüpfungen oder eine zu lange Kette von "
                                       "Verknüpfungen !!!"))
                << r.log;
            EXPECT_FALSE(has(r.log, "existiert nicht")) << r.log;
            EXPECT_EQ(listing(), before);
        }
    }
}

// A run edits one component: a second argument is refused (64, named) before
// anything is read or written.
TEST(SecondArgumentRun, IsRefusedNamingIt) {
    Component c(Example_Input("two-span"));
    c.options.args.push_back("bar/beam");
    const RunResult r = Run_Program(c.work, c.options);
    EXPECT_EQ(r.code, 64) << r.log;
    EXPECT_TRUE(has(r.log, "\"bar/beam\"")) << r.log;
    c.Expect_Untouched();
}

}  // namespace
}  // namespace file_keeping_run_tests
