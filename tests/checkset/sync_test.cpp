// The checks section of the input file and the synchronisation through the
// checks editor's model.

#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "actions/xeinw.h"
#include "base/component_files.h"
#include "checkset/checks_body.h"
#include "checkset/einw_block.h"
#include "checkset/exchange_file.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_sync.h"
#include "ck_fixture.h"
#include "combination/nchw_payloads.h"
#include "loads/loadmodel.h"
#include "model/checks_body.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "nad/nad_apply_ec0.h"
#include "nad/nad_legacy.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "support/fuzz_streams.h"
#include "support/signalled_child.h"

namespace {

class Sync : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Reset_XEinw_Globals();
        Install_Check_Data_Types();
        Install_Checkset_Hooks();
        put("NACH1171.DEF", "«»\n221 4 1 1 1 1 0 0 2 2 1\n«Tragfähigkeit» «B» «XK»\n0 0 0\n-1\n0\n1.0\n");
        Set_Component_Identification((folder / "balken").c_str());
        auto m = Create_LoadModel();
        Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 7, 2, 2, "S", 0, nullptr);
        Add_Lf_To_Einw(q, 1, 2, 2, "s1", 0, nullptr, nullptr);
        Einw_Action_List() = std::move(m);
    }
    void TearDown() override {
        Component_Check_Types() = ComponentCheckTypes{};
        Checks_Body_Hooks() = ChecksBodyHooks{};
        Nchw_Normalise_Hook() = nullptr;
        Nad_Count_Active_Checks_Hook = nullptr;
        Reset_Component_Files();
        Reset_XEinw_Globals();
        ::unsetenv("DATA");
        CheckLib::TearDown();
    }
    bool exchange_file_left() const { return std::filesystem::exists(folder / "balkenMLPO.TMP"); }

    // One check of type 221 with a standard rule, a collective and a rule of
    // kind 100; optionally a second check of a type the file lacks.
    std::unique_ptr<NchwCheckSet> Make_Set(bool with_unknown) {
        auto set = Create_NchwCheckSet();
        const LoadModel* m = Einw_Action_List().get();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 1, 1, "LT", 221, nullptr);
        CalcLkom* l = Add_New_CalcLkom(c, LKOM_EDITOR_FLAG | TERM_ACTION, 1, 1, "Standard");
        Add_CalcLkom_Entry(l, TERM_ACTION, Find_Einw_By_Id(m, 1), 1, 1.35, 1, 1);
        CalcExtr* x = Add_New_CalcExtr(c, TERM_LOAD_CASE, 2, 1000001, "LK");
        Add_CalcExtr_Entry(x, TERM_LOAD_CASE, Find_Lf_By_Id(m, 2), 1.5, 1.0);
        auto data = New_LkomGen_Rule_Data_Sized(1, 1, 0, 0);
        data->entries[0] = {1, 1, 0, 0};
        data->generated = 4;
        Add_New_CalcLkomGen(c, 0, 3, 1000002, "Gen", 100, std::move(data));
        if (with_unknown) {
            CalcNchw* u = Add_New_CalcNchw(set.get(), 0, 2, 2, "Fremd", 555, nullptr);
            Add_New_CalcLkom(u, TERM_ACTION, 1, 1, "X");
        }
        return set;
    }
};

TEST_F(Sync, AKindHundredBodyReadsSynchronisesAndWritesBackByteForByte) {
    Nchw_Check_Set() = Make_Set(false);
    ASSERT_EQ(Sync_Nchw_Models(), 1);
    const std::string body = Written([](std::FILE* f) { Write_Checks_Body(f); });
    ASSERT_NE(body.find("4 1 -1 -1 -1 0 0 0 1 0"), std::string::npos) << body;  // the rule's data, count kept
    Nchw_Check_Set().reset();
    ASSERT_EQ(Read_Checks_Body(Stream_Of(body).get()), 1);
    EXPECT_FALSE(exchange_file_left());
    const CalcLkomGen* g = Get_CalcNchw_LkomGen(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), 0);
    ASSERT_NE(Get_LkomGen_Rule_Data(g), nullptr);
    EXPECT_EQ(Get_LkomGen_Rule_Data(g)->state & 1, 0);  // not current: no generator
    EXPECT_EQ(Written([](std::FILE* f) { Write_Checks_Body(f); }), body);
}

TEST_F(Sync, TheStandardRuleGetsItsRowsFromTheActions) {
    Nchw_Check_Set() = Make_Set(false);
    ASSERT_EQ(Sync_Nchw_Models(), 1);
    const CalcLkom* l = Get_CalcNchw_Lkom(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), 0);
    ASSERT_NE(l, nullptr);
    // Eurocode, persistent (DIN EN 1990 Table A.1.2(B)): G γ 1.35/1.0, snow
    // as the only variable action γ 1.5/0 with ψ0 = 0.5 (DIN EN 1990/NA
    // Table NA.A.1.1, up to NN + 1000 m). Entry factors: f1 γinf, f2 γsup,
    // f3 ψ accompanying, f4 ψ leading.
    ASSERT_EQ(l->entries.size(), 2u);
    EXPECT_FLOAT_EQ(l->entries[0]->f2, 1.35f);  // single precision on this side
    EXPECT_DOUBLE_EQ(l->entries[0]->f1, 1.0);
    EXPECT_DOUBLE_EQ(l->entries[1]->f2, 1.5);
    EXPECT_DOUBLE_EQ(l->entries[1]->f1, 0.0);
    EXPECT_DOUBLE_EQ(l->entries[1]->f3, 0.5);
    EXPECT_DOUBLE_EQ(l->entries[1]->f4, 1.0);
}

TEST_F(Sync, AnEmptyBodyIsAnEmptySetAndAnUnreadableOneAReadError) {
    ASSERT_EQ(Read_Checks_Body(Stream_Of("\n  \n").get()), 1);
    ASSERT_TRUE(Nchw_Check_Set());
    EXPECT_EQ(Count_CalcNchw(Nchw_Check_Set().get()), 0);
    EXPECT_EQ(Read_Checks_Body(Stream_Of("3 100\nMüll").get()), 0);
    EXPECT_FALSE(Nchw_Check_Set());
    // Without a set an empty set is written, and it reads back.
    const std::string body = Written([](std::FILE* f) { EXPECT_EQ(Write_Checks_Body(f), 1); });
    ASSERT_EQ(Read_Checks_Body(Stream_Of(body + "\nfolgender Abschnitt\n").get()), 1);
    ASSERT_TRUE(Nchw_Check_Set());
    EXPECT_EQ(Count_CalcNchw(Nchw_Check_Set().get()), 0);
}

TEST_F(Sync, AMissingDefinitionFileKeepsTheChecksAndIsReportedOnce) {
    Nchw_Check_Set() = Make_Set(false);
    std::filesystem::remove(folder / "NACH1171.DEF");
    const NchwCheckSet* before = Nchw_Check_Set().get();
    EXPECT_EQ(Sync_Nchw_Models(), 0);
    EXPECT_EQ(Sync_Nchw_Models(), 0);
    EXPECT_EQ(Nchw_Check_Set().get(), before);
    EXPECT_EQ(Count_CalcNchw(before), 1);
    int reports = 0;
    for (const auto& e : Platform_Log_Entries())
        if (e.find("Dateieröffungsfehler:") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(exchange_file_left());
}

TEST_F(Sync, ACheckOfAnUnknownTypeIsKeptWithOneWarning) {
    Nchw_Check_Set() = Make_Set(true);
    ASSERT_EQ(Sync_Nchw_Models(), 1);
    ASSERT_EQ(Count_CalcNchw(Nchw_Check_Set().get()), 2);
    const CalcNchw* u = Get_CalcNchw_At(Nchw_Check_Set().get(), 1);
    EXPECT_EQ(u->object_kind, 555);
    EXPECT_EQ(Count_CalcNchw_Lkom(u), 1);
    int warnings = 0;
    for (const auto& e : Platform_Log_Entries())
        if (e.find("Nachweistyp 555") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Read from a component's file, checks of a type the definitions lack are
// left to the file's reader, which refuses the file and names them: no
// warning that they are kept stands beside that refusal, and the set is
// read as it stands.
TEST_F(Sync, ReadFromTheFileAnUnknownTypeIsLeftToTheReaderWithoutAWarning) {
    Nchw_Check_Set() = Make_Set(true);
    const std::string body = Written([](std::FILE* f) { Write_Checks_Body(f); });
    Nchw_Check_Set().reset();
    ASSERT_EQ(Read_Checks_Body(Stream_Of(body).get()), 1);
    ASSERT_EQ(Count_CalcNchw(Nchw_Check_Set().get()), 2);
    EXPECT_EQ(Get_CalcNchw_At(Nchw_Check_Set().get(), 1)->object_kind, 555);
    for (const auto& e : Platform_Log_Entries()) {
        EXPECT_EQ(e.find("Nachweistyp 555"), std::string::npos) << e;
        EXPECT_EQ(e.find("unverändert erhalten"), std::string::npos) << e;
    }
    EXPECT_FALSE(exchange_file_left());
}

TEST_F(Sync, EveryFailedStepKeepsTheSetAndLeavesNoExchangeFile) {
    int failures = 0;
    Nchw_Exchange_State().Nchw_Edit_Failed_Hook = [](int code) {
        EXPECT_EQ(code, 3);
    };
    // A component path whose exchange file name exceeds 260 characters.
    Nchw_Check_Set() = Make_Set(false);
    const NchwCheckSet* before = Nchw_Check_Set().get();
    Set_Component_Identification((folder.path() + "/" + std::string(250, 'x')).c_str());
    EXPECT_EQ(Sync_Nchw_Models(), 0);
    EXPECT_EQ(Nchw_Check_Set().get(), before);
    ++failures;
    // A component folder that does not exist: the file cannot be created.
    Set_Component_Identification((folder / "fehlt/balken").c_str());
    EXPECT_EQ(Sync_Nchw_Models(), 0);
    EXPECT_EQ(Nchw_Check_Set().get(), before);
    ++failures;
    // The final read fails: the editor model names an action that the
    // calculation side does not know.
    Set_Component_Identification((folder / "balken").c_str());
    Nchw_Refresh_Hooks().build_tree = [] {
        Nchw_List()[0]->extrs[0]->rows.push_back({77, 1, 1, 1, 1});
    };
    EXPECT_EQ(Sync_Nchw_Models(), 0);
    EXPECT_EQ(Nchw_Check_Set().get(), before);
    EXPECT_FALSE(exchange_file_left());
    ++failures;
    Nchw_Refresh_Hooks().build_tree = nullptr;
    EXPECT_EQ(Sync_Nchw_Models(), 1);
    EXPECT_NE(Nchw_Check_Set().get(), before);
    EXPECT_FALSE(exchange_file_left());
    EXPECT_EQ(failures, 3);
}

TEST_F(Sync, NormalisingLeavesTheGlobalsAndTheGivenSet) {
    Nchw_Check_Set() = Make_Set(false);
    auto given = Make_Set(false);
    const std::string given_bytes = Written([&](std::FILE* f) { Write_NchwCheckSet(f, given.get()); });
    const NchwCheckSet* current = Nchw_Check_Set().get();
    const LoadModel* actions = Einw_Action_List().get();
    const NchwTypeHooks* hooks = Combination_State().Nchw_Type_Hooks;
    auto result = Normalise_NchwCheckSet(given.get(), Einw_Action_List().get());
    ASSERT_TRUE(result);
    EXPECT_EQ(Count_CalcNchw(result.get()), 1);
    EXPECT_EQ(Nchw_Check_Set().get(), current);
    EXPECT_EQ(Einw_Action_List().get(), actions);
    EXPECT_EQ(Combination_State().Nchw_Type_Hooks, hooks);
    EXPECT_EQ(Written([&](std::FILE* f) { Write_NchwCheckSet(f, given.get()); }), given_bytes);
    EXPECT_FALSE(exchange_file_left());
    Set_Component_Identification((folder / "fehlt/balken").c_str());
    EXPECT_FALSE(Normalise_NchwCheckSet(given.get(), Einw_Action_List().get()));
}

TEST_F(Sync, AMergeAppendsTheSectionsChecksAndSynchronisesOnce) {
    Nchw_Check_Set() = Make_Set(false);
    ASSERT_EQ(Sync_Nchw_Models(), 1);
    const std::string body = Written([](std::FILE* f) { Write_Checks_Body(f); });
    ASSERT_EQ(Merge_Checks_Body(Stream_Of(body).get()), 1);
    EXPECT_EQ(Count_CalcNchw(Nchw_Check_Set().get()), 2);
    EXPECT_FALSE(exchange_file_left());
}

TEST_F(Sync, ActiveChecksOfATypeAreCountedForTheNationalAnnexPages) {
    Nchw_Check_Set() = Make_Set(false);
    ASSERT_EQ(Load_Nchw_Editor_Model(), 1);
    ASSERT_NE(Nad_Count_Active_Checks_Hook, nullptr);
    EXPECT_EQ(Nad_Count_Active_Checks_Hook(221), 1);
    EXPECT_EQ(Nad_Count_Active_Checks_Hook(222), 0);
}

// The exchange file after it took its name and before the round trip removes
// it again (the block written, read back by the other side): a signal that
// ends the run there leaves no exchange file, and the process ends by it.
TEST_F(Sync, ASignalBetweenTheExchangeFilesWritingAndItsRemovalLeavesNoFile) {
    for (const int sig : {SIGINT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(sig);
        const int status = Run_In_Signalled_Child([&] {
            ExchangeFile file(Nchw_Exchange_Filename());
            std::FILE* f = file.open("w");
            if (!f || std::fputs("NACHWEISE-2003\n", f) < 0 || !file.close() || !exchange_file_left()) return 1;
            ::raise(sig);
            return 2;
        });
        ASSERT_TRUE(Ended_By_Signal(status, sig)) << status;
        EXPECT_FALSE(exchange_file_left());
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            EXPECT_EQ(e.path().filename().string().find("MLPO"), std::string::npos) << e.path();
    }
}

}  // namespace
