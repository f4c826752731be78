// Save as with a fake environment: the test creates the shared request block
// and answers through the program's pause, on a fake clock.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/script.h"
#include "shell/save_as.h"
#include "shell_fixture.h"

namespace save_as_tests {
namespace {

// Returns a reference, so the same helper both reads a 32-bit field and writes it; the offset
// counts bytes, not integers.
std::int32_t& at(unsigned char* block, std::size_t offset) {
    return *reinterpret_cast<std::int32_t*>(block + offset);
}

// The environment's side: the block it owns and how it answers.
struct FakePeer {
    std::string name;
    unsigned char* block = nullptr;
    // One entry is used per pause. Once the list is used up the status keeps its last value, so an
    // empty list plays an environment that never answers.
    std::vector<int> answers;  // statuses written on the passes after a command, in turn
    std::size_t next = 0;
    int object_id = 4711;
    std::vector<int> commands;
    std::chrono::steady_clock::time_point clock{};

    // Process id plus a running number keep the names of parallel test processes and of successive
    // peers apart. With create false the block stays null, which stands for an environment that is
    // not running.
    explicit FakePeer(bool create) {
        static int serial = 0;
        name = "/brth-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        if (!create) return;
        const int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
        EXPECT_GE(fd, 0);
        // A new shared memory object has length zero, so it needs its size before the mapping is
        // touched. The added bytes read as zero, hence owner, command and status all start at 0.
        EXPECT_EQ(ftruncate(fd, SHARED_BLOCK_SIZE), 0);
        block = static_cast<unsigned char*>(mmap(nullptr, SHARED_BLOCK_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
        // The mapping stays valid after the descriptor is closed; only munmap ends it.
        close(fd);
    }
    ~FakePeer() {
        if (block) munmap(block, SHARED_BLOCK_SIZE);
        shm_unlink(name.c_str());
    }
    // One pause of the program: time goes on, the environment reacts.
    void on_pause(int ms) {
        // The fake clock moves nowhere else, so waiting times run out without real delay. It
        // advances before the block test because time must also pass when there is no block.
        clock += std::chrono::milliseconds(ms);
        if (!block) return;
        const int command = at(block, SHARED_OFFSET_COMMAND);
        // A non-zero command is a new request: it is recorded once, cleared, and the answers start
        // again from the front. The first answer follows in the same pause, so {0, 1, 1, 2}
        // reports done on the fourth pause, counting the one that picked the command up.
        if (command != 0) {
            commands.push_back(command);
            at(block, SHARED_OFFSET_COMMAND) = 0;
            next = 0;
        }
        if (next < answers.size()) {
            at(block, SHARED_OFFSET_STATUS) = answers[next++];
            if (at(block, SHARED_OFFSET_STATUS) == SHARED_DONE) at(block, SHARED_OFFSET_OBJECT_ID) = object_id;
        }
    }
    // Both lambdas capture this peer, so it must stay alive for as long as the program may call
    // the hooks.
    void install() {
        SaveAsHooks& h = Save_As_Hooks();
        h.block_name = name;
        // No environment at all: not even the platform's block stands in.
        if (!block) h.mapping_name = "no environment";
        h.now = [this] { return clock; };
        h.sleep = [this](int ms) { on_pause(ms); };
    }
};

class SaveAsTest : public ShellTest {
protected:
    // The save puts real component files into the folder for the requests to copy. beam2-.INP
    // shares the prefix "beam" without belonging to the component, which catches a copy that
    // matches too loosely. The log is cleared last so that messages from the setup cannot satisfy
    // a later check.
    void SetUp() override {
        ShellTest::SetUp();
        Reset_Save_As();
        start_new_component();
        App_State().Recalc_State = 0;
        ASSERT_TRUE(Save_Input_File());
        Write_All(folder / "beam2-.INP", "another component\n");
        Platform_Log_Clear();
        Reset_Script();
    }
    void TearDown() override {
        Reset_Save_As();
        Reset_Script();
        ShellTest::TearDown();
    }
    // The text goes into the name field unchanged, outer blanks included, and the dialog is then
    // confirmed.
    int request(const std::string& typed) {
        Set_Script_Text("set #1 " + typed + "\npress 1\n");
        return Request_New_Component(nullptr);
    }
};

// A proposal fills 25 characters. "Kopie von Dach" has 14 and gets 11 blanks; "Kopie von
// Dachpfette Achse" has 26, one too many, so its first 21 are kept, followed by a blank and three
// dots.
TEST(SaveAsNames, ProposalCheckedNameAndRootTest) {
    EXPECT_EQ(Save_As_Proposal("Dach"), "Kopie von Dach           ");
    EXPECT_EQ(Save_As_Proposal("Dachpfette Achse"), "Kopie von Dachpfette  ...");
    EXPECT_EQ(Save_As_Proposal("Dachpfette Achse").size(), 25u);
    // Outer blanks are trimmed and inner ones kept; an empty result means the name is refused. The
    // literal "\xAE" "a" is split because the hex escape would otherwise take in the letter a.
    struct Case {
        const char* name;
        const char* checked;
    } cases[] = {{"  Neu 1   ", "Neu 1"}, {"../x", ""}, {"a/b", ""}, {"a\\b", ""}, {"a\x01", ""},
                 {"\xAE" "a", ""},       {"   ", ""},    {"a..b", ""}};
    for (const Case& c : cases) EXPECT_EQ(Checked_Component_Name(c.name), c.checked) << c.name;
    EXPECT_TRUE(Is_Below_Environment_Root("/home/u/ROOT/p/b", "/home/u"));
    EXPECT_TRUE(Is_Below_Environment_Root("/home/u/ROOT", "/home/u/"));
    EXPECT_FALSE(Is_Below_Environment_Root("/home/x/ROOT/p", "/home/u"));  // another HOME of the same length
    // ROOT has to match as a whole path element, not just as a prefix.
    EXPECT_FALSE(Is_Below_Environment_Root("/home/u/ROOTS/p", "/home/u"));
    EXPECT_FALSE(Is_Below_Environment_Root("/home/u", "/home/u"));
    EXPECT_FALSE(Is_Below_Environment_Root("/home/u/ROOT/p", ""));
}

TEST_F(SaveAsTest, DoneCopiesEveryComponentFileAndTakesTheNewName) {
    FakePeer peer(true);
    peer.answers = {0, 1, 1, 2};
    peer.install();
    const std::string old_input = file("-.INP");
    const std::string old_history = file(".HIS");
    ASSERT_EQ(request("  Neu  "), 1);
    EXPECT_EQ(peer.commands, std::vector<int>{SHARED_NEW_COMPONENT});
    // The block carries the name as typed, while the files below use the trimmed form.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(peer.block + SHARED_OFFSET_TEXT1)), "  Neu  ");
    EXPECT_EQ(at(peer.block, SHARED_OFFSET_OWNER), 0);
    EXPECT_EQ(Get_Component_Identification(), folder / "Neu");
    EXPECT_STREQ(CurOb_Basicname(), "Neu");
    EXPECT_EQ(CurOb_Object_Id(), 4711);
    EXPECT_EQ(Read_All(folder / "Neu-.INP"), old_input);
    EXPECT_EQ(Read_All(folder / "Neu.HIS"), old_history);
    EXPECT_TRUE(std::filesystem::exists(folder / "Neu.MSK"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Neu2-.INP"));  // another component's file stays its own
    // Saved anew there; the old component stays as it was.
    ASSERT_TRUE(Save_Input_File());
    const std::string history = Read_All(folder / "Neu.HIS");
    // One line came over with the copied history, the other was added by the save just made.
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 2);
    EXPECT_EQ(file("-.INP"), old_input);
    EXPECT_EQ(file(".HIS"), old_history);
}

TEST_F(SaveAsTest, FailuresShowTheirBoxAndWriteNothing) {
    struct Case {
        const char* what;
        bool block;
        int owner;
        std::vector<int> answers;
        int stale_status;
        const char* box;
    } cases[] = {
        {"no block", false, 0, {}, 0, "Kommunikationsfehler"},
        {"busy", true, 77, {}, 0, "VUR ist gerade besch"},
        {"no answer", true, 0, {}, 0, "VUR reagiert nicht"},
        {"status 3", true, 0, {0, 3}, 0, "Der Versuch, ein neues VUR-Bauteil anzulegen,"},
        {"status 4", true, 0, {0, 4}, 0, "VUR ist gerade besch"},
        // A status left by an earlier exchange is no answer.
        {"stale done", true, 0, {}, 2, "VUR reagiert nicht"},
        {"name refused", true, 0, {0, 2}, 0, "ist fehlgeschlagen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so state and log are reset here to keep one case's
        // box from counting for the next.
        Reset_Save_As();
        Platform_Log_Clear();
        FakePeer peer(c.block);
        peer.answers = c.answers;
        // Set before the request starts: owner 77 means somebody else holds the block, and status
        // 2 is a leftover done.
        if (peer.block) {
            at(peer.block, SHARED_OFFSET_OWNER) = c.owner;
            at(peer.block, SHARED_OFFSET_STATUS) = c.stale_status;
        }
        peer.install();
        const auto before = std::filesystem::directory_iterator(folder.path());
        const std::size_t files = std::distance(before, std::filesystem::directory_iterator());
        // In the refused case the environment does answer done, yet "../up" fails the name check,
        // so the request still returns 0.
        EXPECT_EQ(request(std::string(c.what) == "name refused" ? "../up" : "Neu"), 0);
        EXPECT_TRUE(logged(c.box));
        EXPECT_EQ(Get_Component_Identification(), folder / "beam");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
                  static_cast<long>(files));
        // A request that took the block must give it back as 0, and one that found it busy must
        // leave the foreign 77 in place.
        if (peer.block) {
            EXPECT_EQ(at(peer.block, SHARED_OFFSET_OWNER), c.owner);
        }
    }
}

TEST_F(SaveAsTest, CancelChangesNothing) {
    FakePeer peer(true);
    peer.install();
    Set_Script_Text("press 2\n");
    EXPECT_EQ(Request_New_Component(nullptr), 0);
    EXPECT_TRUE(peer.commands.empty());
    // Both checks are needed: on_pause clears a command it sees, so one followed by a pause shows
    // only in the list and one without a pause only in the block.
    EXPECT_EQ(at(peer.block, SHARED_OFFSET_COMMAND), 0);
}

TEST_F(SaveAsTest, SaveAsRefusedOutsideTheEnvironmentRoot) {
    FakePeer peer(true);
    peer.install();
    const char* home = std::getenv("HOME");
    // Copied into a string because setenv may invalidate the pointer from getenv.
    const std::string saved_home = home ? home : "";
    setenv("HOME", "/nonexistent-home", 1);
    Save_Component_As();
    setenv("HOME", saved_home.c_str(), 1);
    EXPECT_TRUE(logged("deaktiviert!"));
    EXPECT_TRUE(peer.commands.empty());
}

TEST_F(SaveAsTest, SavedNoticeAndDescribedCreation) {
    FakePeer peer(true);
    peer.answers = {0, 1, 2};
    peer.install();
    EXPECT_EQ(Notify_Component_Saved(), 1);
    EXPECT_EQ(peer.commands, std::vector<int>{SHARED_SAVED});
    // The read position still stands past the end of this shorter list, so nothing is answered
    // until the next command sets it back to 0.
    peer.answers = {0, 2};
    const char* path = Request_Component_Creation_Unnamed(5, "a", "b", "c");
    ASSERT_NE(path, nullptr);
    EXPECT_NE(std::string(path).find("????"), std::string::npos);
    EXPECT_STREQ(reinterpret_cast<char*>(peer.block + SHARED_OFFSET_TEXT3), "c");
    EXPECT_EQ(at(peer.block, SHARED_OFFSET_OBJECT_ID), 4711);
    EXPECT_EQ(at(peer.block, SHARED_OFFSET_OWNER), 0);
    // With a foreign owner in the block the notice is not delivered and returns 0.
    at(peer.block, SHARED_OFFSET_OWNER) = 9;
    EXPECT_EQ(Notify_Component_Saved(), 0);
}

}  // namespace
}  // namespace save_as_tests
