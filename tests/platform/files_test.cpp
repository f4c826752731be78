#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/signals.h"
#include "support/signalled_child.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

using Folder = TestFolder;

// Names of a folder's entries other than the given ones.
std::vector<std::string> others(const std::string& folder, std::initializer_list<std::string> known) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
    }
    return names;
}

std::size_t entries(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(PlatformFiles, UniqueFilesAreCreatedAtOnce) {
    Folder f;
    const auto a = Create_Unique_File(f.path(), "VUR");
    const auto b = Create_Unique_File(f.path(), "VUR");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(fs::exists(*a));
    EXPECT_EQ(fs::path(*a).filename().string().substr(0, 3), "VUR");
    EXPECT_FALSE(Create_Unique_File(f / "missing", "VUR"));
}

TEST(PlatformFiles, ReplacingAFileIsAllOrNothing) {
    Folder f;
    const std::string target = f / "beam-.INP";
    Write_All(target, "alt");
    ::chmod(target.c_str(), 0640);
    {
        AtomicFileWriter w(target);
        ASSERT_NE(w.stream(), nullptr);
        std::fputs("halb", w.stream());
        // not committed: the old file stays and the temporary file goes
    }
    EXPECT_EQ(Read_All(target), "alt");
    EXPECT_EQ(entries(f.path()), 1u);
    {
        AtomicFileWriter w(target);
        std::fputs("neu", w.stream());
        EXPECT_TRUE(w.Commit());
        EXPECT_FALSE(w.Commit());
    }
    EXPECT_EQ(Read_All(target), "neu");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(f.path()), 1u);

    AtomicFileWriter nowhere(f / "missing/x");
    EXPECT_EQ(nowhere.stream(), nullptr);
    EXPECT_FALSE(nowhere.Commit());
}

TEST(PlatformFiles, ALinkAtTheTargetIsReplacedNotFollowed) {
    Folder f, elsewhere;
    const std::string victim = elsewhere / "victim";
    Write_All(victim, "fremd");
    const std::string target = f / "beamVIEW.pdf";
    fs::create_symlink(victim, target);
    ASSERT_TRUE(Write_File_Atomically(target, "neu"));
    EXPECT_EQ(Read_All(victim), "fremd");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(Read_All(target), "neu");
    // Appending neither follows a link at the name.
    const std::string history = f / "beam.HIS";
    fs::create_symlink(victim, history);
    EXPECT_EQ(Open_For_Append(history), nullptr);
    EXPECT_EQ(Read_All(victim), "fremd");
    fs::remove(history);
    Write_All(history, "alt\n");
    {
        FilePtr h = Open_For_Append(history);
        ASSERT_NE(h, nullptr);
        std::fputs("neu\n", h.get());
    }
    EXPECT_EQ(Read_All(history), "alt\nneu\n");
}

TEST(PlatformFiles, AKilledSaveLeavesTheOldFileAndTheNextSaveRemovesItsTemporary) {
    Folder f;
    const std::string target = f / "beam-.INP";
    Write_All(target, "alt");
    // A save killed in the middle of its writing: the child writes half of
    // the new content and is killed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFileWriter w(target);
        if (!w.stream()) ::_exit(1);
        std::fputs("ha", w.stream());
        std::fflush(w.stream());
        ::kill(::getpid(), SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read_All(target), "alt");
    const auto left = others(f.path(), {"beam-.INP"});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".beam-.INP.", 0), 0u) << left[0];
    // A writer that lives keeps its temporary file: the next save of the
    // same file removes only the killed one's.
    AtomicFileWriter living(target);
    ASSERT_NE(living.stream(), nullptr);
    Write_All(f / ".other.abcdef", "x");  // not a temporary file of this target
    {
        AtomicFileWriter next(target);
        ASSERT_NE(next.stream(), nullptr);
        std::fputs("neu", next.stream());
        EXPECT_TRUE(next.Commit());
    }
    EXPECT_EQ(Read_All(target), "neu");
    EXPECT_EQ(others(f.path(), {"beam-.INP", ".other.abcdef"}).size(), 1u);  // the living writer's
    EXPECT_TRUE(fs::exists(f / ".other.abcdef"));
}

// A save ended by SIGINT, SIGHUP or SIGTERM in the middle of its writing
// (the run's handlers installed): the temporary file goes, the old file
// stays, and the process ends by the signal. A temporary file that another
// program put at the writer's name meanwhile is not the writer's and stays.
TEST(PlatformFiles, ASaveEndedByASignalLeavesNoTemporaryFile) {
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(sig);
        for (const bool replaced : {false, true}) {
            Folder f;
            const std::string target = f / "beam-.INP";
            Write_All(target, "alt");
            const int status = Run_In_Signalled_Child([&] {
                AtomicFileWriter w(target);
                if (!w.stream() || Signal_Removals_Registered() != 1) return 1;
                std::fputs("ha", w.stream());
                std::fflush(w.stream());
                if (replaced) {
                    // Another file at the temporary name.
                    for (const auto& e : fs::directory_iterator(f.path())) {
                        const std::string name = e.path().filename().string();
                        if (name.rfind(".beam-.INP.", 0) != 0) continue;
                        fs::remove(e.path());
                        Write_All(e.path().string(), "fremd");
                    }
                }
                ::raise(sig);
                return 2;
            });
            ASSERT_TRUE(Ended_By_Signal(status, sig)) << status;
            EXPECT_EQ(Read_All(target), "alt");
            EXPECT_EQ(others(f.path(), {"beam-.INP"}).size(), replaced ? 1u : 0u);
        }
    }
}

// A signal in the windows of a save: right after the temporary file was
// made, before it was registered for removal (the test hook raises it
// there), and right after the new file took the old one's name by a swap,
// while the temporary name holds the old file (raised by the comparison
// that looks at it). Each waits until the file is registered or removed:
// no temporary file is left, and the process ends by the signal.
TEST(PlatformFiles, ASignalInTheWindowsOfASaveLeavesNoTemporaryFile) {
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
        for (const bool at_swap : {false, true}) {
            SCOPED_TRACE(std::to_string(sig) + (at_swap ? " at the swap" : " at the making"));
            Folder f;
            const std::string target = f / "beam-.INP";
            Write_All(target, "alt");
            const int status = Run_In_Signalled_Child([&] {
                if (!at_swap) File_Made_Hook() = [sig](const std::string&) { ::raise(sig); };
                AtomicFileWriter w(target);
                if (!w.stream()) return 1;
                std::fputs("neu", w.stream());
                int looks = 0;
                w.Commit_If_Unchanged([&](const std::string& path) {
                    if (++looks == 2) ::raise(sig);
                    return Read_All(path) == "alt";
                });
                return 2;
            });
            ASSERT_TRUE(Ended_By_Signal(status, sig)) << status;
            EXPECT_EQ(Read_All(target), at_swap ? "neu" : "alt");
            EXPECT_TRUE(others(f.path(), {"beam-.INP"}).empty());
        }
    }
}

TEST(PlatformFiles, CopyAndSearch) {
    Folder f;
    const std::string big(200000, 'z');
    Write_All(f / "a.KAV", big);
    EXPECT_NE(VURCopyFile((f / "a.KAV").c_str(), (f / "b.kav").c_str(), 0), 0);
    EXPECT_EQ(Read_All(f / "b.kav"), big);
    EXPECT_EQ(VURCopyFile((f / "none").c_str(), (f / "c").c_str(), 0), 0);
    EXPECT_FALSE(fs::exists(f / "c"));
    fs::create_directory(f / "dir.KAV");

    DOSFindRecord r;
    std::vector<std::string> found;
    for (int rc = DOSFindFirstFile((f / "?.KAV").c_str(), &r); rc == 0; rc = DOSFindNext(&r)) found.push_back(r.name);
    DOSFindClose(&r);
    EXPECT_EQ(found, (std::vector<std::string>{"a.KAV", "b.kav"}));   // no folders
    EXPECT_NE(DOSFindFirstFile((f / "*.none").c_str(), &r), 0);
    DOSFindClose(&r);
    EXPECT_NE(DOSFindFirstFile((f / "x/*").c_str(), &r), 0);
    EXPECT_NE(DOSFindNext(&r), 0);
}

// A commit that replaces its target only while the target holds what the
// caller read: an edit that another program writes at the worst moment —
// after the last look, before the names change — is found in the file the
// swap displaced and stays at the target's name; without an edit the target
// is replaced. A target that appears where there was none is not replaced
// either. No temporary file is left in any case.
TEST(PlatformFiles, AConditionalCommitKeepsAnEditWrittenAfterItsLastLook) {
    struct Case {
        const char* name;
        std::optional<std::string> old;  // the target as read (nullopt: none)
        std::optional<std::string> edit;  // written right after the first look
        AtomicFileWriter::Outcome outcome;
        int looks;
    };
    const Case cases[] = {
        {"unchanged", "alt", std::nullopt, AtomicFileWriter::Outcome::Replaced, 2},
        {"edited after the look", "alt", "bearbeitet", AtomicFileWriter::Outcome::TargetChanged, 2},
        {"new file", std::nullopt, std::nullopt, AtomicFileWriter::Outcome::Replaced, 1},
        {"made elsewhere meanwhile", std::nullopt, "fremd", AtomicFileWriter::Outcome::TargetChanged, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Folder f;
        const std::string target = f / "beam-.INP";
        if (k.old) Write_All(target, *k.old);
        int looks = 0;
        const auto unchanged = [&](const std::string& path) {
            const bool holds = k.old ? fs::exists(path) && Read_All(path) == *k.old : !fs::exists(path);
            if (++looks == 1 && k.edit) Write_All(target, *k.edit);
            return holds;
        };
        {
            AtomicFileWriter w(target);
            ASSERT_NE(w.stream(), nullptr);
            std::fputs("neu", w.stream());
            EXPECT_EQ(w.Commit_If_Unchanged(unchanged), k.outcome);
        }
        EXPECT_EQ(looks, k.looks);
        EXPECT_EQ(Read_All(target), k.edit ? *k.edit : "neu");
        EXPECT_EQ(entries(f.path()), 1u);
    }
}
