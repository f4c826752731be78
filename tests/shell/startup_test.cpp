// Starts of the program as a subprocess: usage, environment check, a new
// component from each variant's template, damaged input files, saving and
// ending under the scripted backend.

#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace startup_tests {
namespace {

std::string template_bytes(int n) {
    return Read_All(std::string(BRTH_DATA_DIR) + "/BRTH0" + std::to_string(n) + ".INP");
}

TEST(StartupProcess, NoArgumentPrintsTheUsageAndEndsWithZero) {
    TestFolder work;
    const RunResult r = Run_Program(work, {});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, std::string("usage: ") + BRTH_APP + " Bauteilkennung\n");
}

TEST(StartupProcess, MissingEnvironmentFolderShowsTheMessageAndEndsWithOne) {
    for (const char* variable : {"EXEC", "DATA", "TEMP", "VUR_PRIVATE_DATA"}) {
        SCOPED_TRACE(variable);
        TestFolder work;
        RunOptions o;
        o.args = {work / "beam"};
        o.env[variable] = std::nullopt;
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.log.find("ABBRUCH\n  VUR ist nicht korrekt installiert\n  (DATA, EXEC oder/und TEMP unbekannt)"),
                  std::string::npos)
            << r.log;
        EXPECT_TRUE(Folder_Files(work.path()).empty());
    }
}

TEST(StartupProcess, NewComponentOfEachVariantReadsItsTemplateAndEnds) {
    for (int n : {171, 172, 173}) {
        SCOPED_TRACE(n);
        TestFolder work;
        RunOptions o;
        o.args = {work / "beam"};
        o.application = n;
        o.script = "create\n";
        const RunResult r = Run_Program(work, o);
        // The script leaves the new component's input assistant unanswered:
        // nothing was entered, and the run says so (4).
        EXPECT_EQ(r.code, 4) << r.log;
        EXPECT_NE(r.log.find("Der Eingabeassistent wurde nicht abgeschlossen"), std::string::npos) << r.log;
        // The end without a save: the close question; the input data are
        // not written (the first pass calculates and leaves its protocol).
        EXPECT_NE(r.log.find("Datensicherung?"), std::string::npos);
        EXPECT_EQ(r.log.find("Lesefehler"), std::string::npos);
        const auto files = Folder_Files(work.path());
        EXPECT_FALSE(files.count("beam-.INP"));
        EXPECT_FALSE(files.count("beam.HIS"));
    }
}

TEST(StartupProcess, NoInputFileAndNoTemplateEndsWithSixtySix) {
    TestFolder work;
    RunOptions o;
    o.args = {work / "beam"};
    TestFolder program;  // a program folder without templates
    o.env["VUR_PROGRAM_PATH"] = program.path();
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 66);
    EXPECT_NE(r.log.find("existiert nicht !!!"), std::string::npos);
    EXPECT_TRUE(Folder_Files(work.path()).empty());
}

// A run without a window works on the component it names: a missing input
// file or folder ends with 66 and writes nothing, whatever the script does
// next; the script's line "create" makes the component from the template.
TEST(StartupProcess, MissingComponentInABatchRunEndsWithSixtySixUnlessTheScriptCreatesIt) {
    const std::string script = "press 5\npress 7\npress 8\npress 9\npress 1\n";
    for (const bool folder_exists : {true, false}) {
        SCOPED_TRACE(folder_exists ? "no input file" : "no folder");
        TestFolder work;
        RunOptions o;
        o.args = {folder_exists ? work / "beam" : work / "missing/beam"};
        o.script = script;
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 66) << r.log;
        EXPECT_NE(r.log.find("existiert nicht !!!"), std::string::npos) << r.log;
        for (const auto& [name, bytes] : Folder_Files(work.path())) ADD_FAILURE() << "written: " << name;
    }
    TestFolder work;
    RunOptions o;
    o.args = {work / "beam"};
    o.script = "create\npress 19\npress 9\npress 1\n";
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_TRUE(Folder_Files(work.path()).count("beam-.INP")) << r.log;
}

TEST(StartupProcess, InputFileCutInsideEachSectionEndsWithSixtyFiveAndTouchesNothing) {
    const std::string bytes = template_bytes(171);
    struct Case {
        const char* section;
        std::size_t at;
    };
    const std::size_t tail = bytes.rfind("96 96 96 96 96 96 96\n0\n41\n") + 21;
    const Case cases[] = {{"Versionsnummer", 0},
                          {"globale Daten", 9},
                          {"Abschnitte", bytes.find("\n2\n5.000000\n") + 11},
                          {"Einwirkungen", tail},
                          {"Nachweise", tail + 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        TestFolder work;
        Write_All(work / "beam-.INP", bytes.substr(0, c.at));
        Write_All(work / "beam.HIS", "old history\n");
        const auto before = Folder_Files(work.path());
        RunOptions o;
        o.args = {work / "beam"};
        o.script = "press 16\n";
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 65);
        EXPECT_NE(r.log.find(std::string("Lesefehler [") + c.section + "] !!!"), std::string::npos) << r.log;
        // One message box per read error: the section's, not a second one
        // without it.
        EXPECT_EQ(r.log.find("Lesefehler !!!"), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("Lesefehler"), r.log.rfind("Lesefehler")) << r.log;
        EXPECT_EQ(Folder_Files(work.path()), before);
    }
}

TEST(StartupProcess, NewComponentSavedUnchangedGivesTheTemplateBytes) {
    TestFolder work;
    RunOptions o;
    o.args = {work / "beam"};
    // A new component meets the input assistant first: accepted as it is.
    // The save icon becomes active from the second pass on (no snapshot
    // ".BAK" yet): two passes with the calculation switch toggled back.
    o.script = "create\npress 19\npress 10\npress 10\npress 16\npress 9\npress 1\n";
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 0) << r.log;
    const auto files = Folder_Files(work.path());
    ASSERT_TRUE(files.count("beam-.INP"));
    // The graphics area's scroll position of the template (30000: the end)
    // is pulled back to the drawing's extent by the first layout; the rest
    // of the file keeps the template's bytes.
    const auto without_scroll = [](std::string bytes) {
        const std::size_t at = bytes.find("\n180 1 0 0 ");
        if (at != std::string::npos) bytes.erase(at + 11, bytes.find(' ', at + 11) - (at + 11));
        return bytes;
    };
    EXPECT_EQ(without_scroll(files.at("beam-.INP")), without_scroll(template_bytes(171)));
    // Two saves: the button and the end dialog with "save" on.
    const std::string history = files.at("beam.HIS");
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 2);
    EXPECT_NE(history.find(") - Eingabedaten gespeichert.\n"), std::string::npos);
    // The variant's mask file and the print list follow the save.
    EXPECT_TRUE(files.count("beam.MSK"));
    EXPECT_TRUE(files.count("beam_VUR.KAV"));
    // A beam without loads cannot be calculated: the print list of the save
    // says so; the calculation left its protocol.
    ASSERT_TRUE(files.count("beam-.KAV"));
    EXPECT_NE(files.at("beam-.KAV").find("Ergebnisse fehlen"), std::string::npos);
    EXPECT_TRUE(files.count("beamCMSG.KAV"));
}

TEST(StartupProcess, EndDialogCancelledGoesOnAndEndWithoutSavingWritesNothing) {
    TestFolder work;
    RunOptions o;
    o.args = {work / "beam"};
    // The input assistant accepted; end, cancel; end again with "save"
    // switched off, OK.
    o.script = "create\npress 19\npress 9\npress 2\npress 9\nset #4 0\npress 1\n";
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 0) << r.log;
    const auto files = Folder_Files(work.path());
    EXPECT_FALSE(files.count("beam-.INP"));
    EXPECT_FALSE(files.count("beam.HIS"));
    EXPECT_EQ(r.log.find("Datensicherung?"), std::string::npos);
}

TEST(StartupProcess, SaveBeyondTheFileSizeLimitKeepsTheOldInputFile) {
    TestFolder work;
    std::string old = template_bytes(171);
    const std::size_t settings = old.find("180 1 0 0 30000 0\n");
    old.replace(settings, 3, "222");
    Write_All(work / "beam-.INP", old);
    RunOptions o;
    o.args = {work / "beam"};
    // The template has no loads: the input assistant comes first.
    o.script = "press 19\npress 10\npress 10\npress 16\n";
    o.file_size_limit = 2000;
    const RunResult r = Run_Program(work, o);
    // A save that failed is no success: the run ends with 73.
    EXPECT_EQ(r.code, 73) << r.log;
    EXPECT_NE(r.log.find("Schreibfehler !!!"), std::string::npos) << r.log;
    const auto files = Folder_Files(work.path());
    EXPECT_EQ(files.at("beam-.INP"), old);
    EXPECT_FALSE(files.count("beam.HIS"));
    // No temporary file is left beside it.
    for (const auto& [name, bytes] : files) EXPECT_TRUE(name.rfind("beam", 0) == 0) << name;
}

}  // namespace
}  // namespace startup_tests
