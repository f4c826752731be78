// Editing the checks in this process: the manager's result is read back,
// cancel leaves the calculation side byte-identical and no exchange file.

#include <filesystem>

#include "actions/xeinw.h"
#include "actions/xeinw_block.h"
#include "actions/xeinw_sheet.h"
#include "base/component_files.h"
#include "checkset/checks_body.h"
#include "checkset/checks_manager.h"
#include "checkset/checks_tree.h"
#include "checkset/edit_requests.h"
#include "checkset/editor_round_trips.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_sync.h"
#include "ck_fixture.h"
#include "loads/loadmodel.h"
#include "model/checks_body.h"
#include "model/norm.h"
#include "nad/nad_legacy.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "printlist/kav_stream.h"

namespace {

// Serialises the current check set through a temporary stream and returns the bytes. Tests take it
// before and after an edit and compare the two strings, which catches a change in whatever the
// block writer puts out, not only in fields a test names. The rewind is needed because writing and
// reading share one file position.
std::string Body() {
    FilePtr f(std::tmpfile());
    Write_Nchw_Block(f.get());
    std::fflush(f.get());
    std::rewind(f.get());
    std::string s;
    // The character stays an int until after the comparison, so that a byte 0xFF in the block is
    // not taken for EOF.
    for (int c; (c = std::getc(f.get())) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}

// Last code the failure hook received, 0 if it has not been called. It stands outside the fixture
// because the hook's lambda captures nothing.
int failed_code = 0;

// Starts each test from one action "G" with load case "g1" and one check of type 221 that has
// already passed through the editor's models once. The sets live in process-wide state, so the
// tests reach them through the accessors and SetUp and TearDown both reset them.
class RoundTrip : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Reset_XEinw_Globals();
        Install_Check_Data_Types();
        Install_Checkset_Hooks();
        Reset_Round_Trip_State();
        Reset_Nchw_Manager();
        Reset_Nchw_Tree_State();
        Reset_Prop_Sheets();
        // The actions editor's tree goes with the tree views: a tree another
        // test left would be freed under it.
        Reset_XEinw_Sheets();
        Reset_Tree_Views();
        Reset_Script();
        NPIXEL_X = 1280;
        NPIXEL_Y = 1024;
        Reset_Screen();
        // Set before any editor runs, so that a request to end the process does not end the test
        // run. TearDown takes it back with an empty handler.
        Intercept_Process_Exit();
        failed_code = 0;
        Nchw_Exchange_State().Nchw_Edit_Failed_Hook = [](int code) { failed_code = code; };
        // Defines type 221, which the check below refers to. It must be on disk before the
        // synchronisation: without the definition file Sync_Nchw_Models returns 0.
        put("NACH1171.DEF", "«»\n221 4 1 1 1 1 0 0 2 2 1\n«Tragfähigkeit» «B» «XK»\n0 0 0\n-1\n0\n1.0\n");
        // The exchange file's name is formed from this path, here "balken" plus "MLPO.TMP", which
        // is the name exchange_file_left looks for.
        Set_Component_Identification((folder / "balken").c_str());
        auto m = Create_LoadModel();
        Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        // Moves ownership only: m is null from here on, while the records keep their addresses.
        Einw_Action_List() = std::move(m);
        auto set = Create_NchwCheckSet();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 4, 1, "LT", 221, nullptr);
        Add_New_CalcExtr(c, TERM_LOAD_CASE, 2, 1000001, "LK");
        Nchw_Check_Set() = std::move(set);
        // A failure here skips the test body, but TearDown still runs and clears the global state.
        ASSERT_EQ(Sync_Nchw_Models(), 1);
    }
    // Takes back the hooks and global state set above, so that the next test finds none of it. The
    // base class goes last, mirroring SetUp, where it goes first.
    void TearDown() override {
        Nchw_Exchange_State().Nchw_Edit_Failed_Hook = nullptr;
        Component_Check_Types() = ComponentCheckTypes{};
        Checks_Body_Hooks() = ChecksBodyHooks{};
        Nchw_Normalise_Hook() = nullptr;
        Nad_Count_Active_Checks_Hook = nullptr;
        Reset_Component_Files();
        Reset_XEinw_Globals();
        Reset_XEinw_Sheets();  // the actions editor's tree goes with the tree views
        Reset_Round_Trip_State();
        Reset_Nchw_Manager();
        Reset_Nchw_Tree_State();
        Reset_Prop_Sheets();
        Reset_Tree_Views();
        Reset_Script();
        Set_Process_Exit_Handler({});
        ::unsetenv("DATA");
        CheckLib::TearDown();
    }
    bool exchange_file_left() const { return std::filesystem::exists(folder / "balkenMLPO.TMP"); }
};

// Field 13 gets the same new number as in the next test, where button 11 stores it. Equal bytes
// therefore show that button 8 dropped a real edit.
TEST_F(RoundTrip, CancelLeavesTheSetByteIdenticalAndNoFile) {
    const std::string before = Body();
    Set_Script_Text("set 13 9\npress 8\n");
    EXPECT_EQ(Edit_Nachweise(Get_CalcNchw_At(Nchw_Check_Set().get(), 0)), 0);
    EXPECT_EQ(Body(), before);
    EXPECT_FALSE(exchange_file_left());
}

TEST_F(RoundTrip, EndWritesBackAndRenewsTheRequestsCheck) {
    NchwEditRequest r;
    r.flags = Round_Trip_State().Nchw_Edit_Flags;
    r.check = Get_CalcNchw_At(Nchw_Check_Set().get(), 0);
    Set_Script_Text("set 13 9\npress 11\n");  // renumber the check, then "Ende Nachweise"
    EXPECT_EQ(Edit_Nachweise_Request(&r), 1);
    EXPECT_FALSE(exchange_file_left());
    // Fatal on null, because the record is dereferenced below.
    ASSERT_NE(r.check, nullptr);
    EXPECT_EQ(r.check, Get_CalcNchw_At(Nchw_Check_Set().get(), 0));  // the new record
    EXPECT_EQ(r.check->head.id, 9);
    // The extra buttons are registered once per run.
    const std::size_t buttons = Nchw_Model_State().Extra_Buttons.size();
    EXPECT_EQ(buttons, 1u);  // options 9: the detail-points button
    // The second run starts from the request as the first one left it, so r.check has to point
    // into the renewed set by now.
    Set_Script_Text("press 11\n");
    EXPECT_EQ(Edit_Nachweise_Request(&r), 1);
    EXPECT_LE(Nchw_Model_State().Extra_Buttons.size(), buttons);
}

TEST_F(RoundTrip, ASeparateEditorIsNotAvailableAndChangesNothing) {
    const std::string before = Body();
    NchwEditRequest r;
    r.flags = NCHW_EDIT_SEPARATE_PROGRAM;
    EXPECT_EQ(Edit_Nachweise_Request(&r), 0);
    EXPECT_EQ(failed_code, 2);
    EXPECT_EQ(Body(), before);
    EXPECT_FALSE(exchange_file_left());
}

// Checks only how a request is turned into editor arguments; no editor runs and no script is
// needed.
TEST_F(RoundTrip, ActionsEditorArgumentsFromTheRequest) {
    Einwirkung* g = Einw_Action_List()->actions.front().get();
    EinwEditRequest r;
    r.flags = 0x28 | 0xa40;
    r.suboption = 0x11;
    r.action = g;
    r.load_case = g->load_cases.front().get();
    r.first_list = {1, 999, 2};
    r.second_list = {0, 999, 1};
    XEinwArgs a = Einw_Edit_Args(r);
    // The result keeps the request's bits and gains 0x9e0: 0xa68 becomes 0xbe8.
    EXPECT_EQ(a.flags, 0x28 | 0xa40 | 0x9e0);
    EXPECT_EQ(a.select_einw, g->head.id);
    EXPECT_EQ(a.protect_lf, r.load_case->head.id);
    EXPECT_EQ(a.select_imperf, -1);
    EXPECT_EQ(a.list_a, (std::vector<int>{0, 4}));  // one family per bit of 0x11
    EXPECT_EQ(a.list_b, r.first_list);
    EXPECT_EQ(a.list_c, r.second_list);
    r.flags = 0;
    r.suboption = 3;
    r.action = nullptr;
    r.load_case = nullptr;
    a = Einw_Edit_Args(r);
    EXPECT_EQ(a.select_einw, -1);
    // With flags 0 the suboption is taken as a plain number: 3 gives {3}, where reading it by bits
    // would give {0, 1}.
    EXPECT_EQ(a.list_a, (std::vector<int>{3}));
    EXPECT_EQ(a.list_b, (std::vector<int>{1, 999, 2}));
    // The request's second list is still {0, 999, 1}; the trailing 2 is added during the
    // conversion.
    EXPECT_EQ(a.list_c, (std::vector<int>{0, 999, 1, 2}));
}

TEST_F(RoundTrip, ActionsEditReadsBackAndTheChecksFollow) {
    Einwirkung* g = Einw_Action_List()->actions.front().get();
    EinwEditRequest r;
    r.flags = 0x28 | 0xa40;
    r.action = g;
    // Field 20 holds the action's name, and button 12 takes the edit over.
    Set_Script_Text("set 20 Eigenlast\npress 12\n");
    EXPECT_EQ(Edit_Einw_Request(&r), 1);
    EXPECT_FALSE(exchange_file_left());
    ASSERT_EQ(Einw_Action_List()->actions.size(), 1u);
    EXPECT_EQ(Einw_Action_List()->actions.front()->head.name, "Eigenlast");
    // The request holds the action's first load case and the action.
    ASSERT_NE(r.load_case, nullptr);
    EXPECT_EQ(r.load_case->head.name, "g1");
    EXPECT_EQ(r.action, Einw_Action_List()->actions.front().get());
    // The check set was passed through the editors again: its check is there.
    ASSERT_NE(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), nullptr);
    EXPECT_EQ(failed_code, 0);
}

// Covers two ways of ending without a result. Both return 0, report code 1 and leave the action's
// name as it was.
TEST_F(RoundTrip, ActionsEditCancelledOrSeparateChangesNothing) {
    const std::string before = Body();
    Set_Script_Text("set 20 Anders\npress 10\n");
    EXPECT_EQ(Edit_Einw(), 0);
    EXPECT_EQ(Einw_Action_List()->actions.front()->head.name, "G");
    EXPECT_EQ(Body(), before);
    EXPECT_FALSE(exchange_file_left());
    EXPECT_EQ(failed_code, 1);
    // Cleared so that the 1 expected below can only come from the second call.
    failed_code = 0;
    EinwEditRequest r;
    r.flags = EINW_EDIT_SEPARATE_PROGRAM;
    EXPECT_EQ(Edit_Einw_Request(&r), 0);
    EXPECT_EQ(failed_code, 1);
    EXPECT_EQ(Einw_Action_List()->actions.front()->head.name, "G");
}

TEST_F(RoundTrip, ChecksAndActionsPrintThroughTheEditors) {
    KavStream k;
    EXPECT_EQ(Print_Nchw_Via_Editor(k), 1);
    EXPECT_NE(k.Text().find("LT"), std::string::npos);
    // The same set printed successfully just before, so the 0 comes from the failing stream.
    k.Set_Failing(true);
    EXPECT_EQ(Print_Nchw_Via_Editor(k), 0);
    FilePtr f(std::tmpfile());
    EXPECT_EQ(Print_Einw_Via_Editor(f.get()), 1);
    // Writing moves the file position, so a value above 0 shows that something was printed.
    EXPECT_GT(std::ftell(f.get()), 0L);
    EXPECT_FALSE(exchange_file_left());
}

}  // namespace
