// Save as through the program's road: a batch run on a component below the
// environment's ROOT folder presses the part bar's save-as button, names the
// new component in the dialog and ends without saving again. The new
// component's input file holds the same model; the old files stay byte for
// byte as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace save_as_run_tests {
namespace {

// The part bar starts at x = 472; its save-as button is 35 pixels wide at
// offset 154, the buttons' row at y = 5.
const char* const SAVE_AS_CLICK = "move 640 22\nclick 640 22\n";

struct Component {
    TestFolder work;
    std::filesystem::path folder = std::filesystem::path(work.path()) / "ROOT" / "Dach";
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP");

    Component() {
        std::filesystem::create_directories(folder);
        Write_All((folder / "beam-.INP").string(), input);
        Write_All((folder / "beam.HIS").string(), "history of the component\n");
    }
    RunResult run(const std::string& script) {
        RunOptions o;
        o.args = {(folder / "beam").string()};
        o.script = script;
        o.cwd = folder.string();  // HOME is the test folder: ROOT lies below it
        return Run_Program(work, o);
    }
};

TEST(SaveAsRun, PartBarButtonWritesTheNewComponentAndLeavesTheOldOne) {
    Component c;
    // The dialog's name field, then OK; the end dialog without saving.
    const RunResult r = c.run(std::string(SAVE_AS_CLICK) + "set #1 Neu\npress 1\npress 9\npress 0\n");
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_NE(r.log.find("[environment] new component \"Neu"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("Kommunikationsfehler"), std::string::npos) << r.log;
    // The new component: the same model, its own history with the save.
    ASSERT_TRUE(std::filesystem::exists(c.folder / "Neu-.INP")) << r.log;
    EXPECT_EQ(Read_All((c.folder / "Neu-.INP").string()), c.input);
    const std::string history = Read_All((c.folder / "Neu.HIS").string());
    EXPECT_EQ(history.rfind("history of the component\n", 0), 0u);
    EXPECT_GT(history.size(), std::string("history of the component\n").size());
    // The old component as it was.
    EXPECT_EQ(Read_All((c.folder / "beam-.INP").string()), c.input);
    EXPECT_EQ(Read_All((c.folder / "beam.HIS").string()), "history of the component\n");
}

TEST(SaveAsRun, CancelAndExternalComponentWriteNoNewComponent) {
    struct Case {
        const char* what;
        std::string script;
        bool external;
        const char* logged;
    } cases[] = {
        {"cancel", std::string(SAVE_AS_CLICK) + "press 2\npress 9\npress 0\n", false, nullptr},
        {"external", std::string(SAVE_AS_CLICK) + "press 9\npress 0\n", true, "deaktiviert!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Component c;
        RunOptions o;
        o.args = {(c.folder / "beam").string()};
        o.script = k.script;
        o.cwd = c.folder.string();
        if (k.external) o.env["HOME"] = (c.folder / "elsewhere").string();
        const RunResult r = Run_Program(c.work, o);
        EXPECT_EQ(r.code, 0) << r.log;
        if (k.logged) {
            EXPECT_NE(r.log.find(k.logged), std::string::npos) << r.log;
        }
        EXPECT_EQ(r.log.find("[environment] new component"), std::string::npos) << r.log;
        for (const auto& e : std::filesystem::directory_iterator(c.folder))
            EXPECT_EQ(e.path().filename().string().rfind("beam", 0), 0u) << e.path();
        EXPECT_EQ(Read_All((c.folder / "beam-.INP").string()), c.input);
    }
}

}  // namespace
}  // namespace save_as_run_tests
