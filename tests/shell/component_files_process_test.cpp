// The files the program writes beside a component, run as a subprocess on
// the two-span example: a symbolic link planted at any of their names is
// replaced or refused, never followed; a killed save's temporary file goes
// with the next save; an identification too long for its files is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"

namespace component_files_process_tests {
namespace fs = std::filesystem;

namespace {

// The shipped batch run: calculate, print list as HTML and PDF, end saving.
std::string report_script() { return Read_All(std::string(BRTH_DATA_DIR) + "/scripts/report.script"); }

TEST(ComponentFilesProcess, LinksAtTheFixedNamesAreNeverFollowed) {
    TestFolder work, elsewhere;
    Write_All(work / "beam-.INP", Example_Input("two-span"));
    const char* names[] = {"VIEW.pdf.tmp~", "MLPO.TMP", "CMSG.KAV", ".HIS", "VIEW.pdf", "VIEW.html",
                           ".TMP",          "TAB.TMP",  "_PSL.TMP", "VIEW.KAV", "-.KAV", "_VUR.KAV"};
    for (const char* suffix : names) {
        const std::string victim = elsewhere / (std::string("victim") + suffix);
        Write_All(victim, "fremd");
        fs::create_symlink(victim, work / (std::string("beam") + suffix));
    }
    RunOptions o;
    o.args = {work / "beam"};
    o.script = report_script();
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 0) << r.log;
    for (const char* suffix : names) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(Read_All(elsewhere / (std::string("victim") + suffix)), "fremd");
    }
    // The files this run writes are regular files of the folder now.
    for (const char* suffix : {"CMSG.KAV", "VIEW.pdf", "VIEW.html", "-.INP"}) {
        SCOPED_TRACE(suffix);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work / (std::string("beam") + suffix))));
    }
    EXPECT_EQ(Read_All(work / "beamVIEW.pdf").rfind("%PDF", 0), 0u);
    EXPECT_NE(Read_All(work / "beamCMSG.KAV").find("#SHOWTABLE"), std::string::npos);
    // The history is appended in place only: its link stays a link.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work / "beam.HIS")));
}

TEST(ComponentFilesProcess, TheNextSaveRemovesWhatAKilledSaveLeft) {
    TestFolder work;
    Write_All(work / "beam-.INP", Example_Input("two-span"));
    // What a save killed before its rename leaves: a temporary file of the
    // input file (no writer holds it any more), one of the print list, and
    // one of a file this run does not write.
    Write_All(work / ".beam-.INP.Ab12Cd", "halb");
    Write_All(work / ".beam_VUR.KAV.x9Y8z7", "halb");
    Write_All(work / ".beamS0171.PSL.a1B2c3", "halb");
    // Not this program's temporaries: kept.
    Write_All(work / ".beam-.INP.bak", "eigen");
    Write_All(work / ".other-.INP.Ab12Cd", "eigen");
    RunOptions o;
    o.args = {work / "beam"};
    o.script = report_script();
    const RunResult r = Run_Program(work, o);
    EXPECT_EQ(r.code, 0) << r.log;
    const auto files = Folder_Files(work.path());
    EXPECT_FALSE(files.count(".beam-.INP.Ab12Cd"));
    EXPECT_FALSE(files.count(".beam_VUR.KAV.x9Y8z7"));
    EXPECT_FALSE(files.count(".beamS0171.PSL.a1B2c3"));
    EXPECT_TRUE(files.count(".beam-.INP.bak"));
    EXPECT_TRUE(files.count(".other-.INP.Ab12Cd"));
    for (const auto& [name, bytes] : files)
        EXPECT_FALSE(name.rfind(".beam", 0) == 0 && name != ".beam-.INP.bak") << name;
}

TEST(ComponentFilesProcess, AnIdentificationTooLongForItsFilesIsRefused) {
    TestFolder work;
    // The folder's path plus a name up to the limit of 251 characters, and
    // one over it.
    const std::string folder = work.path() + "/";
    const std::string fits = folder + std::string(251 - folder.size(), 'b');
    const std::string over = fits + "b";
    {
        RunOptions o;
        o.args = {over};
        o.script = report_script();
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 64);
        EXPECT_NE(r.log.find("Bauteilkennung zu lang"), std::string::npos) << r.log;
        EXPECT_TRUE(Folder_Files(work.path()).empty());
        EXPECT_FALSE(fs::exists("CMSG.KAV"));
    }
    {
        // The limit counts bytes: fewer letters than the limit, two bytes each.
        std::string wide = folder;
        while (wide.size() <= 251) wide += "\xC3\xA4";
        ASSERT_LE(folder.size() + (wide.size() - folder.size()) / 2, 251u) << "characters within the limit";
        RunOptions o;
        o.args = {wide};
        o.script = report_script();
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 64);
        EXPECT_NE(r.log.find("Bauteilkennung zu lang (mehr als 251 Bytes)"), std::string::npos) << r.log;
        EXPECT_TRUE(Folder_Files(work.path()).empty());
    }
    {
        Write_All(fits + "-.INP", Example_Input("two-span"));
        RunOptions o;
        o.args = {fits};
        o.script = report_script();
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, 0) << r.log;
        EXPECT_TRUE(fs::exists(fits + "CMSG.KAV"));
        EXPECT_TRUE(fs::exists(fits + "VIEW.html"));
    }
}

}  // namespace
}  // namespace component_files_process_tests
