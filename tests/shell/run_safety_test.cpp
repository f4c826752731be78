// Runs of the program that must neither lose the engineer's data nor pass
// for a success when they failed, run as a subprocess as the quick start
// runs it: a component that another run is editing, an input file changed
// on disk during the run, pipes in place of component files, a script or a
// program folder that is not there, and the memory running out.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <atomic>
#include <optional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/component_files.h"
#include "edit_during_run.h"
#include "platform/signals.h"
#include "shell/component_lock.h"
#include "run_program.h"
#include "support/signalled_child.h"
#include "support/test_folder.h"

namespace run_safety_tests {
namespace {

namespace fs = std::filesystem;

// A component folder with the two-span beam and a history of its own.
struct Component {
    TestFolder work;
    Component() {
        Write_All(work / "beam-.INP", Example_Input("two-span"));
        Write_All(work / "beam.HIS", "history of the component\n");
    }
    RunOptions options(const std::string& script) const {
        RunOptions o;
        o.args = {work / "beam"};
        o.script = script;
        return o;
    }
};

// ---------------------------------------------------------------- the lock

// A signal right after the lock file was made, before the run registered it
// for removal (the test hook raises it there, in a process of its own): the
// run ends by the signal and leaves no lock file. Where another run holds
// the lock, the file this run opened is that run's, and it stays.
TEST(ComponentLockRun, ASignalRightAfterTheLockFileWasMadeLeavesNoLock) {
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
        for (const bool other_run : {false, true}) {
            SCOPED_TRACE(std::to_string(sig) + (other_run ? " beside another run's lock" : ""));
            Component c;
            const std::string lock = c.work / "beam.LCK";
            int held = -1;
            if (other_run) {
                held = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
                ASSERT_GE(held, 0);
                ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
            }
            const int status = Run_In_Signalled_Child([&] {
                Set_Component_Identification((c.work / "beam").c_str());
                File_Made_Hook() = [sig](const std::string&) { ::raise(sig); };
                const ComponentLock taken = Lock_Component();
                return taken == (other_run ? ComponentLock::InUse : ComponentLock::Held) ? 2 : 1;
            });
            ASSERT_TRUE(Ended_By_Signal(status, sig)) << status;
            EXPECT_EQ(fs::exists(lock), other_run);
            if (held >= 0) ::close(held);
        }
    }
}

// While another run holds the component (its lock), a run says so, ends
// with 75 and writes nothing; once the lock is free the run works and
// leaves no lock file behind.
TEST(ComponentLockRun, ASecondRunOfTheComponentIsRefused) {
    Component c;
    const int held = ::open((c.work / "beam.LCK").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto before = Folder_Files(c.work.path());
    const RunResult refused = Run_Program(c.work, c.options(Shipped_Script()));
    EXPECT_EQ(refused.code, 75) << refused.log;
    EXPECT_NE(refused.log.find("wird von einem anderen Programmlauf bearbeitet"), std::string::npos) << refused.log;
    EXPECT_EQ(Folder_Files(c.work.path()), before);
    ::close(held);

    const RunResult r = Run_Program(c.work, c.options(Shipped_Script()));
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_NE(Read_All(c.work / "beam.HIS").find("Eingabedaten gespeichert"), std::string::npos);
    EXPECT_FALSE(fs::exists(c.work / "beam.LCK"));
}

// The lock file removed while a run holds it (a user clearing the lock of a
// killed run may take a live one's): before it saves, the run finds that
// its lock is no longer the component's lock file and says so. Where
// another run has started on the component meanwhile and holds the lock at
// the name, the first run does not save (75) and the other saves; where no
// run holds it, the first takes it anew and saves. No lock file is left.
TEST(ComponentLockRun, ALockFileRemovedDuringTheRunIsFoundBeforeTheSave) {
    const std::string until_view = "press 5\n";
    const std::string to_the_save = "press 7\npress 8\npress 9\npress 1\n";
    for (const bool other_run : {true, false}) {
        SCOPED_TRACE(other_run ? "another run holds the lock at the name" : "no other run");
        Component c;
        HeldRun first(c.work, c.options(""), until_view, to_the_save);
        ASSERT_TRUE(first.Wait_Held());
        ASSERT_TRUE(fs::remove(c.work / "beam.LCK"));
        TestFolder harness;
        RunOptions o;
        o.args = {c.work / "beam"};
        std::optional<HeldRun> second;
        if (other_run) {
            second.emplace(harness, o, until_view, to_the_save);
            ASSERT_TRUE(second->Wait_Held());
        }
        const RunResult r = first.Finish();
        EXPECT_NE(r.log.find("Die Sperrdatei\n  " + (c.work / "beam.LCK") +
                             "\n  wurde während der Bearbeitung gelöscht oder ersetzt"),
                  std::string::npos)
            << r.log;
        if (other_run) {
            EXPECT_EQ(r.code, 75) << r.log;
            EXPECT_NE(r.log.find("und ein anderer Lauf bearbeitet das Bauteil jetzt"), std::string::npos) << r.log;
            EXPECT_EQ(Read_All(c.work / "beam.HIS"), "history of the component\n");
            const RunResult r2 = second->Finish();
            EXPECT_EQ(r2.code, 0) << r2.log;
            EXPECT_EQ(r2.log.find("Die Sperrdatei"), std::string::npos) << r2.log;
        } else {
            EXPECT_EQ(r.code, 0) << r.log;
            EXPECT_NE(r.log.find("sie ist vor dem Speichern neu angelegt worden"), std::string::npos) << r.log;
        }
        EXPECT_NE(Read_All(c.work / "beam.HIS").find("Eingabedaten gespeichert"), std::string::npos);
        EXPECT_FALSE(fs::exists(c.work / "beam.LCK"));
    }
}

// ---------------------------------------------------------------- changed on disk

RunResult run_with_edit_during(const Component& c, const std::string& after_pause, const std::string& edit) {
    return Run_With_Edit_During(c.work, c.options(""), "press 5\n", after_pause, c.work / "beam-.INP", edit);
}

TEST(ChangedOnDiskRun, AnEditSavedDuringTheRunIsNotOverwrittenWithoutAWord) {
    std::string edited = Example_Input("two-span");
    const std::size_t at = edited.find("\xAESchnee\xAF");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 8, "\xAE" "Neuschnee\xAF");
    {
        SCOPED_TRACE("the run's question gets its default: no");
        Component c;
        const RunResult r = run_with_edit_during(c, "press 9\npress 1\n", edited);
        EXPECT_EQ(r.code, 75) << r.log;
        EXPECT_NE(r.log.find("wurde seit dem Lesen von einem anderen Programm"), std::string::npos) << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), edited);
        EXPECT_EQ(Read_All(c.work / "beam.HIS"), "history of the component\n");
    }
    {
        SCOPED_TRACE("the user answers yes: the run's data are saved");
        Component c;
        const RunResult r = run_with_edit_during(c, "press 9\npress 1\nanswer yes\n", edited);
        EXPECT_EQ(r.code, 0) << r.log;
        EXPECT_NE(r.log.find("wurde seit dem Lesen von einem anderen Programm"), std::string::npos) << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP").find("Neuschnee"), std::string::npos);
    }
}

// ---------------------------------------------------------------- pipes

// A pipe in place of a component file is not waited for: the input file is
// a read error (65) and stays as it is, the others are left aside.
TEST(PipeInPlaceOfAComponentFile, IsRefusedAndNeverWaitedFor) {
    struct Case {
        const char* file;
        int code;
    };
    for (const Case& k : {Case{"beam-.INP", 65}, Case{"beamS000.PSL", 0}, Case{"beam_TX0.LST", 0},
                          Case{"beam.HIS", 0}}) {
        SCOPED_TRACE(k.file);
        Component c;
        const std::string pipe = c.work / k.file;
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const RunResult r = Run_Program(c.work, c.options(Shipped_Script()));
        EXPECT_EQ(r.code, k.code) << r.log;
        if (k.code != 65) continue;
        EXPECT_NE(r.log.find("Lesefehler !!!"), std::string::npos) << r.log;
        struct stat st {};
        ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_EQ(Read_All(c.work / "beam.HIS"), "history of the component\n");
    }
}

// ---------------------------------------------------------------- environment

// A script that was named but cannot be read, or no program folder: the
// run ends with 1 after its message and writes nothing.
TEST(UnusableEnvironmentRun, EndsWithOneAndWritesNothing) {
    struct Case {
        const char* name;
        const char* variable;
        std::optional<std::string> value;
        const char* message;
    };
    const Case cases[] = {
        {"script missing", "VUR_SCRIPT", "/nonexistent/run.script", "kann nicht gelesen werden"},
        {"program folder unset", "VUR_PROGRAM_PATH", std::nullopt, "(Programmordner VUR_PROGRAM_PATH unbekannt)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Component c;
        const auto before = Folder_Files(c.work.path());
        RunOptions o = c.options(Shipped_Script());
        o.env[k.variable] = k.value;
        const RunResult r = Run_Program(c.work, o);
        EXPECT_EQ(r.code, 1) << r.log;
        EXPECT_NE(r.log.find(k.message), std::string::npos) << r.log;
        EXPECT_EQ(Folder_Files(c.work.path()), before);
    }
}

// A folder standing for the program folder: the shipped data, one file
// replaced (or left out with an empty text of nullopt).
struct ProgramFolder {
    TestFolder folder;
    ProgramFolder(const std::string& name, const std::optional<std::string>& bytes) {
        for (const auto& entry : fs::directory_iterator(BRTH_DATA_DIR))
            if (entry.path().filename() != name) fs::create_symlink(entry.path(), folder / entry.path().filename().string());
        if (bytes) Write_All(folder / name, *bytes);
    }
};

std::string data_file(const char* name) { return Read_All(std::string(BRTH_DATA_DIR) + "/" + name); }

// A data file of the program folder that the report needs, missing, empty
// or cut: the report would go without results or verdict. The run says
// which and ends with 1; the input file is as it was.
TEST(UnusableEnvironmentRun, AProgramDataFileOfTheReportMissingOrCutEndsWithOne) {
    struct Case {
        const char* file;
        std::optional<std::string> bytes;
        const char* message;
    };
    const std::string formats = data_file("BORTTAB.DEF");
    const std::string control = data_file("OBJS0271.PSL");
    const Case cases[] = {
        {"BORTTAB.DEF", std::nullopt, "BORTTAB.DEF kann nicht"},
        // A cut file: the formats before the cut stay, the block cut names it.
        {"BORTTAB.DEF", formats.substr(0, formats.size() / 2), "BORTTAB.DEF: #"},
        {"OBJS0271.PSL", std::nullopt, "Steuerdatei (Ausgabe)\nnicht vorhanden"},
        {"OBJS0271.PSL", control.substr(0, 200), "der Eingabedaten (Ausgabesteuerung)"},
        {"S0271.PSL", std::nullopt, "Auswahldatei (Druckausgabe)\nnicht vorhanden"},
        {"S0271.PSL", std::string(), "der Auswahldatei (Druckausgabe)"},
        // The print and screen control files: the log names the file.
        {"L0271.PSL", std::nullopt, "failed: Steuerdatei L0271.PSL"},
        {"X0271.PSL", std::nullopt, "failed: Steuerdatei X0271.PSL"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.file) + (k.bytes ? " cut" : " missing"));
        const ProgramFolder program(k.file, k.bytes);
        Component c;
        RunOptions o = c.options(Shipped_Script());
        o.env["VUR_PROGRAM_PATH"] = program.folder.path();
        const RunResult r = Run_Program(c.work, o);
        EXPECT_EQ(r.code, 1) << r.log;
        EXPECT_NE(r.log.find(k.message), std::string::npos) << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), Example_Input("two-span"));
    }
}

// A full disk that leaves the result part of the print list unwritten (here
// a limit of the file size that the other files stay under): the report
// says the results are missing, the run says so too and ends with 73.
TEST(ReportNotWholeRun, AResultPartNotWrittenEndsWithSeventyThree) {
    Component c;
    RunOptions o = c.options(Shipped_Script());
    o.file_size_limit = 100000;
    const RunResult r = Run_Program(c.work, o);
    EXPECT_EQ(r.code, 73) << r.log;
    EXPECT_NE(r.log.find("Der Ergebnisteil der Druckliste"), std::string::npos) << r.log;
    EXPECT_NE(Read_All(c.work / "beam_VUR.KAV").find("Ergebnisse fehlen"), std::string::npos);
}

// A component whose input assistant is pending (a new one, without loads)
// meets it first; a script that does not answer it has entered nothing:
// the run says so and ends with 4 (the component exists: not 66), the input
// file as it was.
TEST(PendingInputAssistantRun, UnansweredEndsWithFour) {
    const std::string template_bytes = data_file("BRTH0171.INP");
    TestFolder work;
    Write_All(work / "beam-.INP", template_bytes);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 4) << r.log;
    EXPECT_NE(r.log.find("Der Eingabeassistent wurde nicht abgeschlossen"), std::string::npos) << r.log;
    EXPECT_EQ(Read_All(work / "beam-.INP"), template_bytes);
    EXPECT_FALSE(fs::exists(work / "beam.HIS"));
}

// ---------------------------------------------------------------- memory

// The memory running out anywhere ends the run with the out-of-memory
// message and 71, never an abort; the input file is as it was and no lock
// of the component is left. Limits of
// the address space from where the program's libraries can just be loaded
// to where the run has room enough: at least one of them runs out.
TEST(OutOfMemoryRun, EndsWithItsMessageAndLeavesTheInput) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any of the limits";
#else
    int ran_out = 0;
    for (rlim_t mib = 22; mib <= 34; mib += 2) {
        SCOPED_TRACE(std::to_string(mib) + " MiB");
        Component c;
        RunOptions o = c.options(Shipped_Script());
        o.address_space_limit = mib << 20;
        const RunResult r = Run_Program(c.work, o);
        if (r.code == 127) continue;  // the libraries could not be loaded
        // Enough room, out of memory, or a report that could not be made
        // for want of it (said, 73).
        EXPECT_TRUE(r.code == 0 || r.code == 71 || r.code == 73) << r.code << "\n" << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), Example_Input("two-span"));
        EXPECT_FALSE(fs::exists(c.work / "beam.LCK"));
        if (r.code != 71) continue;
        ++ran_out;
        EXPECT_NE(r.log.find("Die Aktion erfordert eine Speicherkapazit"), std::string::npos) << r.log;
    }
    EXPECT_GT(ran_out, 0);
#endif
}

// ---------------------------------------------------------------- hostile runs

// Something else than a regular file of this user at the lock file's name
// (a pipe, a folder, a link to a file, a dangling link, a link to
// /dev/null, another user's file) is no lock: the run refuses with 75, names
// the lock file and writes nothing.
TEST(ComponentLockRun, ALockFileThatIsNoOwnRegularFileIsARefusal) {
    struct Case {
        const char* name;
        void (*make)(const std::string& lock, const std::string& folder);
    };
    const Case cases[] = {
        {"pipe", [](const std::string& lock, const std::string&) { ::mkfifo(lock.c_str(), 0600); }},
        {"folder", [](const std::string& lock, const std::string&) { fs::create_directory(lock); }},
        {"link to a file",
         [](const std::string& lock, const std::string& folder) {
             Write_All(folder + "/other", "x");
             fs::create_symlink(folder + "/other", lock);
         }},
        {"dangling link", [](const std::string& lock, const std::string& folder) {
             fs::create_symlink(folder + "/nowhere", lock);
         }},
        {"link to /dev/null", [](const std::string& lock, const std::string&) { fs::create_symlink("/dev/null", lock); }},
        {"another user's file",
         [](const std::string& lock, const std::string&) {
             Write_All(lock, "");
             if (::chown(lock.c_str(), 65534, 65534) != 0) ::unlink(lock.c_str());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Component c;
        const std::string lock = c.work / "beam.LCK";
        k.make(lock, c.work.path());
        if (!fs::exists(fs::symlink_status(lock))) {
            ADD_FAILURE() << "no such lock file could be made here (chown needs root)";
            continue;
        }
        const RunResult r = Run_Program(c.work, c.options(Shipped_Script()));
        EXPECT_EQ(r.code, 75) << r.log;
        EXPECT_NE(r.log.find("Die Sperrdatei"), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(lock), std::string::npos) << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), Example_Input("two-span"));
        EXPECT_EQ(Read_All(c.work / "beam.HIS"), "history of the component\n");
        EXPECT_FALSE(fs::exists(c.work / "beamVIEW.html"));
    }
}

// A script the program does not understand, line by line, is refused before
// the run starts (1, the line named); a run that ends without a print list
// made, the input saved or a screenshot written — its script at its end,
// the window closed before the rest of it, or its only screenshot not
// written — did nothing it was meant for and does not end with 0 either.
// Neither saves nor writes a report.
TEST(ScriptRun, AScriptNotUnderstoodOrWithoutEffectDoesNotEndWithZero) {
    struct Case {
        const char* name;
        std::string script;
        const char* message;
    };
    std::string random_bytes;
    for (int i = 0; i < 400; ++i) random_bytes += static_cast<char>((i * 193 + 71) % 256);
    const Case cases[] = {
        {"a line not understood", "press 5\npresss 7\npress 9\npress 1\n", "Zeile 2 wird nicht verstanden: presss 7"},
        {"random bytes", random_bytes, "Zeile 1 wird nicht verstanden"},
        {"only a dialog opened", "press 1\n", "ohne dass eine Druckliste ausgegeben"},
        {"nothing but the window closed", "close\n", "ohne dass eine Druckliste ausgegeben"},
        {"the window closed first", "close\n" + Shipped_Script(), "ohne dass eine Druckliste ausgegeben"},
        {"the window closed first, with a word after", "close now\n" + Shipped_Script(),
         "ohne dass eine Druckliste ausgegeben"},
        {"only a screenshot that could not be written", "screenshot /proc/brth-no-such-folder/a.png\n",
         "ohne dass eine Druckliste ausgegeben"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Component c;
        const RunResult r = Run_Program(c.work, c.options(k.script));
        EXPECT_EQ(r.code, 1) << r.log;
        EXPECT_NE(r.log.find(k.message), std::string::npos) << r.log;
        EXPECT_EQ(Read_All(c.work / "beam-.INP"), Example_Input("two-span"));
        EXPECT_EQ(Read_All(c.work / "beam.HIS"), "history of the component\n");
        EXPECT_FALSE(fs::exists(c.work / "beamVIEW.html"));
    }
}

// An application number the user gave that is none of this program's is
// refused with 64 and named, instead of running under 171; so is a
// component identification with a line end, which would cut the report's
// include lines. Nothing is written.
TEST(UsageRun, AnApplicationNumberOrIdentificationThatCannotBeUsedIsRefused) {
    for (const char* value : {"0", "999", "-1", "abc", "171abc", ""}) {
        SCOPED_TRACE(std::string("VUR_APPLICATION=") + value);
        Component c;
        const auto before = Folder_Files(c.work.path());
        RunOptions o = c.options(Shipped_Script());
        o.env["VUR_APPLICATION"] = value;
        const RunResult r = Run_Program(c.work, o);
        EXPECT_EQ(r.code, 64) << r.log;
        EXPECT_NE(r.log.find(std::string("VUR_APPLICATION=\"") + value + "\""), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("Anwendungsnummer 171"), std::string::npos) << r.log;
        EXPECT_EQ(Folder_Files(c.work.path()), before);
    }
    {
        SCOPED_TRACE("identification with a line end");
        Component c;
        Write_All(c.work / "be\nam-.INP", Example_Input("two-span"));
        const auto before = Folder_Files(c.work.path());
        RunOptions o = c.options(Shipped_Script());
        o.args = {c.work / "be\nam"};
        const RunResult r = Run_Program(c.work, o);
        EXPECT_EQ(r.code, 64) << r.log;
        EXPECT_NE(r.log.find("Bauteilkennung mit einem Zeilenende"), std::string::npos) << r.log;
        EXPECT_EQ(Folder_Files(c.work.path()), before);
    }
}

// A floor file damaged as a bad copy leaves it — one number added, one
// removed 74 lines further on — would read one place off with every value in
// its range, and its variant as a beam's, whose checks do not know the
// floor's vibration check. The line with the number added is refused (65,
// the line named) with that one message — no warning beside it that the
// unknown check is kept —, nothing is calculated and the file is not saved
// as a beam.
TEST(DamagedCopyRun, ACheckThisApplicationCannotMakeIsAReadError) {
    std::string floor = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < floor.size();) {
        const std::size_t end = std::min(floor.find('\n', at), floor.size());
        lines.push_back(floor.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_GT(lines.size(), 150u);
    ASSERT_EQ(lines[72], " 0 0 0");
    ASSERT_EQ(lines[73].substr(0, 2), "2 ");  // the floor's variant
    ASSERT_EQ(lines[146], "0");
    lines[72] += " 0";
    lines[146] = "";
    std::string damaged;
    for (const std::string& l : lines) damaged += l + "\n";
    TestFolder work;
    Write_All(work / "beam-.INP", damaged);
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    o.application = 171;  // what the damaged variant tells the wrapper
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 65) << r.log;
    EXPECT_NE(r.log.find("Lesefehler [globale Daten] !!!"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Zeile 73: 4 Werte statt 3"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("unverändert erhalten"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("[message]"), r.log.rfind("[message]")) << r.log;
    EXPECT_EQ(Read_All(work / "beam-.INP"), damaged);
    EXPECT_FALSE(fs::exists(work / "beamVIEW.html"));
    EXPECT_FALSE(fs::exists(work / "beam.HIS"));
}

// A line load of length 0 carries nothing: the run takes it and says which
// one it is.
TEST(ZeroLengthLineLoadRun, IsTakenWithAWarningNamingTheLoad) {
    std::string input = Example_Input("two-span");
    const std::string field_1 = "0 0 1 0.000000 0.000000 1.780000 1.780000 0.000000 6.000000 1";
    const std::size_t at = input.find(field_1);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, field_1.size(), "0 1 1 0.000000 0.000000 1.780000 1.780000 6.000000 0.000000 1");
    Component c;
    Write_All(c.work / "beam-.INP", input);
    const RunResult r = Run_Program(c.work, c.options(Shipped_Script()));
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_NE(r.log.find("Linienlast bei x = 6.000 m im Lastfall 2 \"s, Feld 1\""), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("hat die Länge 0 m und wirkt nicht"), std::string::npos) << r.log;
}

}  // namespace
}  // namespace run_safety_tests
