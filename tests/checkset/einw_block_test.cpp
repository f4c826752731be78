// The actions exchange block on the calculation side: identity, deletion,
// moves and versions.

#include "actions/xeinw.h"
#include "actions/xeinw_block.h"
#include "checkset/einw_block.h"
#include "ck_fixture.h"
#include "combination/nchw_payloads.h"
#include "loads/loadmodel.h"
#include "platform/files.h"
#include "support/fuzz_streams.h"

namespace {

// Sends the actions through the exchange block between the calculation and the actions editor and
// checks what happens to the existing records. The calculation writes its block, the editor's
// reader fills the XEinw lists, a test may change those lists, and the editor's block is then read
// back into the calculation. The fixture keeps plain pointers to the records it created, so
// comparing pointers shows that a record was kept and not replaced. A check set that refers to two
// load cases shows whether such references survive or go with their load case. Both sides work on
// global state, which is why the editor's globals are reset before and after each test.
class EinwBlock : public CheckLib {
protected:
    Einwirkung *g = nullptr, *q = nullptr;
    Lastfall *g1 = nullptr, *q1 = nullptr, *q2 = nullptr;
    void SetUp() override {
        CheckLib::SetUp();
        Reset_XEinw_Globals();
        auto m = Create_LoadModel();
        g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        g1 = Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
        q1 = Add_Lf_To_Einw(q, 1, 2, 2, "q1", 0, nullptr, nullptr);
        // q2 gets the type word 30 and the id 3, unlike the other two load cases, whose type word
        // is 1.
        q2 = Add_Lf_To_Einw(q, 30, 3, 3, "q2", 0, nullptr, nullptr);
        // Two pictures, so that a move of q2 must call the move hook exactly twice.
        Add_Lastbild_To_Lf(q2, 0, nullptr);
        Add_Lastbild_To_Lf(q2, 0, nullptr);
        // Only ownership moves here. The records stay where they are, so g, q and the load case
        // pointers remain valid.
        Einw_Action_List() = std::move(m);
        auto set = Create_NchwCheckSet();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 1, 1, "C", 221, nullptr);
        CalcExtr* x = Add_New_CalcExtr(c, TERM_LOAD_CASE, 1, 1, "LK");
        // The entries refer to the load case records themselves, q1 first and g1 second. Deleting
        // q1 must therefore remove its entry and bring g1 to index 0.
        Add_CalcExtr_Entry(x, TERM_LOAD_CASE, q1, 1.5, 1.0);
        Add_CalcExtr_Entry(x, TERM_LOAD_CASE, g1, 1.35, 1.0);
        Nchw_Check_Set() = std::move(set);
    }
    void TearDown() override {
        Reset_XEinw_Globals();
        CheckLib::TearDown();
    }
    // The block as the actions editor writes it back after reading ours.
    std::string Through_Editor() {
        const std::string ours = Written(Write_Einw_Block);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function returns a string.
        EXPECT_EQ(Read_XEinw_Block(Stream_Of(ours).get()), XEINW_READ_COMPLETE);
        return Written(Write_XEinw_Block);
    }
};

TEST_F(EinwBlock, ARoundTripThroughTheEditorKeepsEveryRecord) {
    const std::string back = Through_Editor();
    ASSERT_EQ(Read_Einw_Block(Stream_Of(back).get()), 1);
    const LoadModel* m = Einw_Action_List().get();
    EXPECT_EQ(Get_Einw_At(m, 0), g);
    EXPECT_EQ(Get_Einw_At(m, 1), q);
    EXPECT_EQ(Find_Lf_By_Id(m, 2), q1);
    EXPECT_EQ(Find_Lf_By_Id(m, 3), q2);
    // The editor keeps a kind of its own in place of this word, so 30 has to be restored on the
    // way back.
    EXPECT_EQ(q2->head.type_word, 30);
    EXPECT_EQ(Count_CalcExtr_Entries(Get_CalcNchw_Extr(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), 0)), 2);
    // Writing must not change the model, so two writes in a row give the same text.
    EXPECT_EQ(Written(Write_Einw_Block), Written(Write_Einw_Block));
}

TEST_F(EinwBlock, ADeletedLoadCaseLosesItsCheckReferences) {
    ASSERT_EQ(Read_XEinw_Block(Stream_Of(Written(Write_Einw_Block)).get()), XEINW_READ_COMPLETE);
    // The editor drops q1 (its record is the one whose number is q1's).
    for (int i = 0; i < XEinw_Load_Cases.count(); ++i)
        if (XEinw_Load_Cases.at(i)->id == q1->head.value) {
            XEinw_Load_Cases.unlink(XEinw_Load_Cases.at(i));
            // Unlinking changes the count and the positions the loop relies on, so it ends here.
            break;
        }
    ASSERT_EQ(Read_Einw_Block(Stream_Of(Written(Write_XEinw_Block)).get()), 1);
    // Looked up by its id 2 and not through q1, whose record is expected to be gone.
    EXPECT_EQ(Find_Lf_By_Id(Einw_Action_List().get(), 2), nullptr);
    const CalcExtr* x = Get_CalcNchw_Extr(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), 0);
    ASSERT_EQ(Count_CalcExtr_Entries(x), 1);
    EXPECT_EQ(Get_CalcExtr_Entry(x, 0)->object, g1);
}

TEST_F(EinwBlock, AMovedLoadCaseKeepsItsRecordAndLinksEachPictureOnce) {
    // Static, so that the lambda reaches it without a capture. The assignment below starts the
    // count at 0 again when the test is repeated in one process.
    static int moved = 0;
    moved = 0;
    Einw_Exchange_State().Lastbild_Move_Hook = [](Lastbild*) { ++moved; };
    ASSERT_EQ(Read_XEinw_Block(Stream_Of(Written(Write_Einw_Block)).get()), XEINW_READ_COMPLETE);
    // Only the action pointer is changed. The editor's action 0 is G, so the written block lists
    // q2 under G.
    for (int i = 0; i < XEinw_Load_Cases.count(); ++i)
        if (XEinw_Load_Cases.at(i)->id == q2->head.value) XEinw_Load_Cases.at(i)->action = XEinw_Actions.at(0);
    ASSERT_EQ(Read_Einw_Block(Stream_Of(Written(Write_XEinw_Block)).get()), 1);
    EXPECT_EQ(q2->action, g);
    // q2 is placed behind g1, which keeps index 0.
    EXPECT_EQ(Index_Of_Lf_In_Einw(g, q2), 1);
    EXPECT_EQ(moved, 2);
}

TEST_F(EinwBlock, AMalformedBlockDeletesNothing) {
    std::string block = Written(Write_Einw_Block);
    // Half a block ends before its lists are complete. The reader must report 0 without having
    // removed actions, load cases or check entries that it had simply not reached yet.
    block.resize(block.size() / 2);
    EXPECT_EQ(Read_Einw_Block(Stream_Of(block).get()), 0);
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 2);
    EXPECT_EQ(Count_Lf(q), 2);
    EXPECT_EQ(Count_CalcExtr_Entries(Get_CalcNchw_Extr(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), 0)), 2);
}

// One block text with the duration and the vibration flag expected on the action after reading it.
struct EinwVersionCase {
    const char* name;
    std::string block;
    int duration;
    int flags;
};

class EinwVersions : public EinwBlock, public ::testing::WithParamInterface<EinwVersionCase> {};

TEST_P(EinwVersions, Read) {
    const EinwVersionCase& v = GetParam();
    // The texts are UTF-8 in the source and are converted to code page 850, the encoding the
    // reader expects, which matters for the « » around names.
    ASSERT_EQ(Read_Einw_Block(Stream_Of(Cp850(v.block)).get()), 1);
    // The fixture starts with two actions and the block names only number 1, so Q is dropped while
    // G keeps its record.
    ASSERT_EQ(Count_Einw(Einw_Action_List().get()), 1);
    EXPECT_EQ(Get_Einw_At(Einw_Action_List().get(), 0), g);  // number 1 keeps the record
    EXPECT_EQ(g->duration, v.duration);
    // Masked, so that other flags of the action do not affect the comparison.
    EXPECT_EQ(g->flags & EINW_VIBRATIONS, v.flags);
    EXPECT_EQ(Find_Lf_By_Id(Einw_Action_List().get(), 1), g1);
}

// The part all versions share: it closes the open list, gives the one load case g1 and ends the
// remaining lists with -1.
const std::string Lists = " -1\n 1 1 1 1 0 0 «g1»\n -1\n -1\n";

// The second line of numbers grows with the version. Version 4 adds a fifth number, where 1 sets
// the vibration flag. Version 5 adds the duration as the sixth, here 3. Version 6 adds a seventh,
// where 1 yields DURATION_AUTOMATIC | 3. What an older block lacks reads as 0. Version 7 keeps
// this line and appends comments.
INSTANTIATE_TEST_SUITE_P(
    Versions, EinwVersions,
    ::testing::Values(EinwVersionCase{"V3", "\nEINWIRK-2003 3\n 1 1 1 1 0 0 0 0\n 1 1 1 1 2 «G»\n -1\n" + Lists, 0, 0},
                      EinwVersionCase{"V4", "\nEINWIRK-2003 4\n 1 1 1 1 0 0 0 0\n 1 1 1 1 1 2 «G»\n -1\n" + Lists, 0,
                                  EINW_VIBRATIONS},
                      EinwVersionCase{"V5", "\nEINWIRK-2003 5\n 1 1 1 1 0 0 0 0\n 1 1 1 1 0 3 2 «G»\n -1\n" + Lists, 3, 0},
                      EinwVersionCase{"V6", "\nEINWIRK-2003 6\n 1 1 1 1 0 0 0 0\n 1 1 1 1 0 3 1 2 «G»\n -1\n" + Lists,
                                  DURATION_AUTOMATIC | 3, 0},
                      EinwVersionCase{"V7", "\nEINWIRK-2003 7\n 1 1 1 1 0 0 0 0\n 1 1 1 1 0 2 0 2 «G»\n -1\n" + Lists +
                                            " 0 «»\n -1\n 1 0 TXB4\n«Text»\n -1\n",
                                  2, 0},
                      // Any negative object kind ends the comments.
                      EinwVersionCase{"V7CommentsEndNegative", "\nEINWIRK-2003 7\n 1 1 1 1 0 0 0 0\n 1 1 1 1 0 2 0 2 «G»\n -1\n" +
                                                               Lists + " 0 «»\n -1\n 1 0 TXB4\n«Text»\n -3\n",
                                  2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EinwBlock, ImperfectionsTravelWithTheirParameterBlock) {
    Lastfall* imp = nullptr;
    {
        Einwirkung* ia = Add_Einw_To_List(Einw_Action_List().get(), 1, 0, 0, IMPERFECTION_ACTION_ID,
                                          IMPERFECTION_ACTION_ID, "Imperfektionen", 0, nullptr);
        // Added to the flags the action already has, not assigned over them.
        ia->flags |= EINW_IMPERFECTIONS;
        imp = Add_Lf_To_Einw(ia, 1, 50003, 50003, "I3", 0, nullptr, nullptr);
        VURParamData block;
        Init_Imperfection_Param_Block_N(block, 1);
        // One integer and one floating-point value are set after the initialisation, so both
        // arrays of the block are checked at the end.
        block.ints[5] = 2;
        block.doubles[2] = 0.004;
        Set_Imperfection_Param_Block(*imp, block);
    }
    const std::string back = Through_Editor();
    ASSERT_EQ(Read_Einw_Block(Stream_Of(back).get()), 1);
    EXPECT_EQ(Find_Lf_By_Id(Einw_Action_List().get(), 50003), imp);
    ASSERT_TRUE(imp->params);
    EXPECT_EQ(imp->params->ints[5], 2);
    EXPECT_DOUBLE_EQ(imp->params->doubles[2], 0.004);
}

// Every action numbers its load cases from 1, as the components' files do: a
// load case is known by its action and its number.
class EinwBlockPerAction : public EinwBlock {
protected:
    // Second names for q1 and q2, used where they count as load cases 1 and 2 of their own action.
    Lastfall *s1 = nullptr, *s2 = nullptr;
    void SetUp() override {
        EinwBlock::SetUp();
        // Q's load cases numbered 1 and 2 like G's g1.
        q1->head.value = 1;
        // Number 1 now belongs to both g1 and q1, so a lookup by number alone is ambiguous. The
        // tests below therefore find load cases by their position in an action.
        q2->head.value = 2;
        s1 = q1;
        s2 = q2;
        Add_Lastbild_To_Lf(g1, 0, nullptr);
        Add_Lastbild_To_Lf(s1, 0, nullptr);
    }
    // Finds a load case by the position of its action in the editor's list and by its number, and
    // returns null if there is none. After an edit has changed the action, the same arguments no
    // longer find it.
    XEinwLf* Editor_Lf(int action, int number) {
        for (int i = 0; i < XEinw_Load_Cases.count(); ++i) {
            XEinwLf* lf = XEinw_Load_Cases.at(i);
            if (lf->action == XEinw_Actions.at(action) && lf->id == number) return lf;
        }
        return nullptr;
    }
};

TEST_F(EinwBlockPerAction, ARoundTripKeepsEveryLoadCaseInItsAction) {
    const std::string before = Written(Write_Einw_Block);
    ASSERT_EQ(Read_Einw_Block(Stream_Of(Through_Editor()).get()), 1);
    // Equal text covers every written field at once. The pointer comparisons below add that the
    // records themselves were kept.
    EXPECT_EQ(Written(Write_Einw_Block), before);
    ASSERT_EQ(Count_Lf(g), 1);
    ASSERT_EQ(Count_Lf(q), 2);
    EXPECT_EQ(Get_Lf_At_Index(g, 0), g1);
    EXPECT_EQ(Get_Lf_At_Index(q, 0), s1);
    EXPECT_EQ(Get_Lf_At_Index(q, 1), s2);
    EXPECT_EQ(g1->head.name, "g1");
    // The two entries refer to g1 and q1, which share the number 1. Matching by number alone could
    // lose or mix them up.
    EXPECT_EQ(Count_CalcExtr_Entries(Get_CalcNchw_Extr(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), 0)), 2);
}

TEST_F(EinwBlockPerAction, AnEditOfTheSecondActionsLoadCaseOneLandsThereAlone) {
    ASSERT_EQ(Read_XEinw_Block(Stream_Of(Written(Write_Einw_Block)).get()), XEINW_READ_COMPLETE);
    XEinwLf* edited = Editor_Lf(1, 1);
    ASSERT_NE(edited, nullptr);
    edited->name = "q1 neu";
    // The editor's kind 2 comes back as type word 30, replacing the 1 that q1 had.
    edited->kind = 2;
    ASSERT_EQ(Read_Einw_Block(Stream_Of(Written(Write_XEinw_Block)).get()), 1);
    EXPECT_EQ(Get_Lf_At_Index(q, 0), s1);
    EXPECT_EQ(s1->head.name, "q1 neu");
    EXPECT_EQ(s1->head.type_word, 30);
    EXPECT_EQ(Get_Lf_At_Index(g, 0), g1);
    // g1 has the same number as the edited load case, so it would show the new name and type if
    // the action were ignored.
    EXPECT_EQ(g1->head.name, "g1");
    EXPECT_EQ(g1->head.type_word, 1);
}

// Moved into an action that has a load case of the same number, a load case
// keeps its record, and so does the one it joins.
TEST_F(EinwBlockPerAction, AMovedLoadCaseKeepsItsRecordBesideOneOfTheSameNumber) {
    static int moved = 0;
    moved = 0;
    Einw_Exchange_State().Lastbild_Move_Hook = [](Lastbild*) { ++moved; };
    ASSERT_EQ(Read_XEinw_Block(Stream_Of(Written(Write_Einw_Block)).get()), XEINW_READ_COMPLETE);
    XEinwLf* q_1 = Editor_Lf(1, 1);
    ASSERT_NE(q_1, nullptr);
    // G now holds two load cases that were both numbered 1. The reader still has to match each to
    // its own record, with s1 placed behind g1.
    q_1->action = XEinw_Actions.at(0);
    ASSERT_EQ(Read_Einw_Block(Stream_Of(Written(Write_XEinw_Block)).get()), 1);
    EXPECT_EQ(s1->action, g);
    ASSERT_EQ(Count_Lf(g), 2);
    EXPECT_EQ(Get_Lf_At_Index(g, 0), g1);
    EXPECT_EQ(Get_Lf_At_Index(g, 1), s1);
    EXPECT_EQ(g1->head.name, "g1");
    EXPECT_EQ(s1->head.name, "q1");
    ASSERT_EQ(Count_Lf(q), 1);
    // s2 moves up to index 0 once s1 has left Q.
    EXPECT_EQ(Get_Lf_At_Index(q, 0), s2);
    // Only the one picture of s1 counts. The picture of g1 did not move and must not reach the
    // hook.
    EXPECT_EQ(moved, 1);
}

}  // namespace
