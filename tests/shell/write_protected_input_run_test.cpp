// An input file that its owner protected, or that the user may not write, is
// not replaced by the save: the rename of a new file over it would be allowed
// by the folder alone. The run ends with 73, the log names the file and the
// cause, the file keeps its bytes and the reports say at their top that their
// input was not saved. In a folder with the sticky bit the cause named is
// the sticky bit.
//
// The cases of another user run the program as the user "nobody" and need
// the test to run as root; otherwise they are skipped.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace write_protected_input_tests {
namespace {

constexpr int kNobody = 65534;

TEST(WriteProtectedInput, IsNotReplacedAndTheRunSaysWhy) {
    struct Case {
        const char* name;
        bool other_user;    // the program runs as "nobody"
        mode_t folder_mode;
        mode_t file_mode;
        bool file_of_runner;  // the file belongs to the user the program runs as
        int code;
        const char* cause;
    } const cases[] = {
        {"own file, mode 0444", false, 0755, 0444, true, 73, "die Datei ist schreibgeschützt"},
        {"another user's 0644 file in a 0777 folder", true, 0777, 0644, false, 73,
         "keine Schreibberechtigung für die Datei"},
        {"another user's 0444 file in a 0777 folder", true, 0777, 0444, false, 73, "die Datei ist schreibgeschützt"},
        {"another user's 0666 file in a sticky 1777 folder", true, 01777, 0666, false, 73,
         "der Ordner hat das Sticky-Bit, und die Datei gehört einem anderen Benutzer"},
        {"own file in a sticky 1777 folder", true, 01777, 0644, true, 0, nullptr},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.other_user && !root) {
            std::printf("skipped (needs root to run as another user): %s\n", c.name);
            continue;
        }
        TestFolder work;
        const std::string input = work / "beam-.INP";
        const std::string example = Example_Input("two-span");
        Write_All(input, example);
        if (c.other_user && c.file_of_runner) {
            ASSERT_EQ(chown(input.c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod(input.c_str(), c.file_mode), 0);
        ASSERT_EQ(chmod(work.path().c_str(), c.folder_mode), 0);
        RunOptions o = Batch_Options(work);
        if (c.other_user) o.user = kNobody;
        const RunResult r = Run_Program(work, o);
        EXPECT_EQ(r.code, c.code) << r.log;
        // The file of the runner is saved: a new file (the example saves to
        // its own bytes).
        if (!c.cause) continue;
        EXPECT_NE(r.log.find(input + "\n  wurde nicht gespeichert: " + c.cause), std::string::npos) << r.log;
        EXPECT_EQ(Read_All(input), example);
        struct stat st {};
        ASSERT_EQ(stat(input.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.file_mode);
        EXPECT_EQ(st.st_uid, c.other_user && c.file_of_runner ? static_cast<uid_t>(kNobody) : geteuid());
        EXPECT_NE(Read_All(work / "beamVIEW.html").find("Eingabedaten nicht gespeichert:"), std::string::npos);
    }
}

}  // namespace
}  // namespace write_protected_input_tests
