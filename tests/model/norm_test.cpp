/*
 * Checks what the model answers once a design code, a component variant and the check switches are
 * set: span lengths, calls passed on to EC5 or DIN 1052 functions, result flags, file names,
 * connection messages and data types. Most tests build a beam with Make_Beam, change the shared
 * settings or a bar's element, and then query the model. Those settings are module state, so a
 * value set in a test stays in force for its later calls until it is changed or the fixture resets
 * it.
 */
#include <string>
#include <vector>

#include "combination/nchw_payloads.h"
#include "model/norm.h"
#include "model_fixture.h"
#include "platform/log.h"

namespace {

// The tests overwrite function pointers in the dispatch table, so it is reset on both sides of
// each test; otherwise one test's stubs would answer in the next.
class NormTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Reset_Norm_Dispatch();
    }
    void TearDown() override {
        Reset_Norm_Dispatch();
        ModelTest::TearDown();
    }
};

// Index n is the node where bar n starts, and the end node follows the last span. The lookup is
// not checked for null, so the beam must already have that index.
void support(int index, int fixity) { Bar_At_Index(index)->element->fixity[0] = fixity; }


TEST_F(NormTest, SpanLengthRunsBetweenTranslationSupports) {
    // The supports stand at 0 m and at 2 + 4 + 3 = 9 m, and the spring counts like the rigid one.
    // Bars 0 to 2 therefore share a 9 m span, and bar 3 is the 1.5 m end.
    Make_Beam({2.0, 4.0, 3.0, 1.5});
    support(0, FIXITY_RIGID);
    support(3, FIXITY_SPRING);
    // Starts at a value that is neither 0 nor 1, so the first check also proves that the call
    // writes it.
    int free_end = -1;
    // Bars 0 and 1 lie in the span 0 .. 6 m, bar 2 in 6 .. 9 m, bar 3 in the
    // cantilever 9 .. 10.5 m, which ends free.
    EXPECT_DOUBLE_EQ(Get_Span_Length(Bar_At_Index(0), &free_end), 9.0);
    EXPECT_EQ(free_end, 0);
    EXPECT_DOUBLE_EQ(Get_Span_Length(Bar_At_Index(2), &free_end), 9.0);
    EXPECT_DOUBLE_EQ(Get_Span_Length(Bar_At_Index(3), &free_end), 1.5);
    EXPECT_EQ(free_end, 1);
    EXPECT_DOUBLE_EQ(Get_Span_Length(Bar_At_Index(4), &free_end), -1.0);  // end node

    // Only the left end supported: every bar runs to the last node.
    Make_Beam({2.0, 4.0});
    support(0, FIXITY_RIGID);
    EXPECT_DOUBLE_EQ(Get_Span_Length(Bar_At_Index(1), &free_end), 6.0);
    EXPECT_EQ(free_end, 1);

    // Two bars forming one span of 6 m count twice.
    Make_Beam({2.5, 3.5});
    support(0, FIXITY_RIGID);
    support(2, FIXITY_RIGID);
    EXPECT_DOUBLE_EQ(Sum_Span_Lengths(), 12.0);
    Reset_Bar_List();
    EXPECT_EQ(Sum_Span_Lengths(), 0.0);
}

TEST_F(NormTest, DesignNormSwitchesTheCodeModule) {
    auto& d = Norm_Dispatch();
    // The stubs return values that tell the modules apart: slot 2 gives 3 from EC5 and 102 from
    // DIN 1052.
    d.ec5.norm_factor = [](int slot) { return 1.0 + slot; };
    d.din1052.norm_factor = [](int slot) { return 100.0 + slot; };
    d.ec5.bar_connections = [](TimberElement&, double, int* a, int* b) { *a = 5, *b = 1; };
    d.din1052.bar_connections = [](TimberElement&, double, int* a, int* b) { *a = 1052, *b = 2; };
    // The comma expression fills both output lengths and then returns true as the result.
    d.ec5.result_element_lengths = [](int, double& l, double& linked) { return l = 2.0, linked = 0.5, true; };
    d.din1052.result_element_lengths = [](int, double& l, double& linked) { return l = 3.0, linked = -1, true; };
    TimberElement e;
    int a = 0, b = 0;
    Component_Settings().Design_Norm = NORM_EC5;
    EXPECT_EQ(Nchw_Get_Norm_Factor(2), 3.0);
    Nchw_Dispatch_Bar_Connections(e, 90, &a, &b);
    EXPECT_EQ(a, 5);
    // min(2000, 800) + min(500, 800)
    EXPECT_EQ(Get_Limited_Length_By_Norm(0, 800), 1300.0);
    // Codes 2 and -1 are expected to end up at DIN 1052 too. Its lengths give min(3000, 800) =
    // 800, and the linked length of -1 adds nothing.
    for (int norm : {NORM_DIN1052, 2, -1}) {
        Component_Settings().Design_Norm = norm;
        EXPECT_EQ(Nchw_Get_Norm_Factor(2), 102.0);
        Nchw_Dispatch_Bar_Connections(e, 90, &a, &b);
        EXPECT_EQ(a, 1052);
        EXPECT_EQ(Get_Limited_Length_By_Norm(0, 800), 800.0);
    }
}

TEST_F(NormTest, ResultAvailabilityByVariantCodeAndSwitches) {
    struct Case {
        const char* name;
        int variant, norm;
        int uls, fire, vib, winst, wfin, wnet, rare, qp;
        int left_kind, right_kind, doubling;
        int flags;
        std::vector<int> available;  // kinds 1..21 that answer 1
    };
    // The values follow the member order of Case. Each flag bit goes with one kind: 0x4100 in the
    // first row is 0x100 for kind 12 and 0x4000 for kind 20.
    const Case cases[] = {
        {"EC5 defaults, no reinforcement", 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0x4100, {12, 20}},
        {"EC5, U left, timber right", 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, REINF_U, REINF_TIMBER, 0,
         0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x40 | 0x100 | 0x200 | 0x400 | 0x4000 | 0x8000,
         {1, 2, 3, 4, 6, 7, 12, 15, 16, 20, 21}},
        {"EC5, plate right, fire only", 0, 1, 0, 1, 0, 0, 0, 1, 1, 1, REINF_NONE, REINF_PLATE, 0,
         0x2 | 0x4 | 0x80 | 0x1000 | 0x10000 | 0x4000 | 0x8000, {2, 3, 8, 13, 18, 20, 21}},
        {"DIN 1052, rare only", 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0x200 | 0x400 | 0x800 | 0x4000,
         {15, 16, 17, 20}},
        {"built-up type 5, vibration", 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, REINF_U, 0, 5,
         0x20000 | 0x40000 | 0x80000 | 0x100 | 0x100000 | 0x4000, {9, 10, 11, 12, 14, 20}},
        {"built-up type 3", 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 3, 0x20000 | 0x80000, {9, 11}},
        {"floor", 2, 1, 1, 1, 0, 0, 0, 0, 1, 1, REINF_U, 0, 2, 0x100 | 0x10000 | 0x4000, {12, 13, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make_Beam({3.0, 2.0});
        auto& s = Component_Settings();
        s.Component_Variant = c.variant;
        s.Design_Norm = c.norm;
        s.uls_check = c.uls;
        s.fire_check = c.fire;
        s.vibration_check = c.vib;
        s.winst_check = c.winst;
        s.wfin_check = c.wfin;
        s.wnet_fin_check = c.wnet;
        s.rare_check = c.rare;
        s.quasi_permanent_check = c.qp;
        // Only the second bar gets reinforcement and doubling, so the flags of the whole component
        // must take in bars beyond the first.
        TimberElement& e = *Bar_At_Index(1)->element;
        e.left.kind = c.left_kind;
        e.right.kind = c.right_kind;
        e.doubling = c.doubling;
        Result_Availability().reserved = 1;  // cleared by every update
        Update_Result_Availability();
        EXPECT_EQ(Get_Result_Availability_Flags(), c.flags);
        std::vector<int> available;
        // Runs one past either end of the kinds, so 0 and 22 must answer as not available.
        for (int kind = 0; kind <= 22; ++kind)
            if (Is_Result_Available(kind)) available.push_back(kind);
        EXPECT_EQ(available, c.available);
    }
}

TEST_F(NormTest, BarFlagsComeFromTheBarAndTheSwitches) {
    Make_Beam({3.0, 2.0});
    auto& s = Component_Settings();
    s.uls_check = 1;
    s.rare_check = s.quasi_permanent_check = 0;
    TimberElement& last = *Bar_At_Index(1)->element;
    last.left.kind = REINF_TIMBER;
    // The end node answers for the last span; "both" is never set per bar.
    EXPECT_EQ(Get_Bar_Result_Flags(Bar_At_Index(2)), 0x10 | 0x1 | 0x4 | 0x4100 | 0x8000);
    EXPECT_EQ(Get_Bar_Result_Flags(Bar_At_Index(0)), 0x4100);
    // From here the settings build on each other: each step changes a few values and keeps the
    // rest, so the order of the steps matters.
    s.uls_check = 0;
    s.wfin_check = 1;
    EXPECT_EQ(Get_Bar_Result_Flags(Bar_At_Index(1)), 0x10 | 0x1 | 0x4 | 0x4a00);
    s.Design_Norm = NORM_DIN1052;
    s.quasi_permanent_check = 1;
    EXPECT_EQ(Get_Bar_Result_Flags(Bar_At_Index(1)), 0x10 | 0x1 | 0x4 | 0x5000);
    // The timber reinforcement is still set on the bar, but its bits 0x10, 0x1 and 0x4 must vanish
    // for a built-up component, where the doubling decides instead.
    s.Component_Variant = VARIANT_BUILT_UP;
    last.doubling = 4;
    EXPECT_EQ(Get_Bar_Result_Flags(Bar_At_Index(1)), 0x20000 | 0x5000);
    last.doubling = 7;
    EXPECT_EQ(Get_Bar_Result_Flags(Bar_At_Index(1)), 0x60000 | 0x5000);
    EXPECT_EQ(Get_Bar_Result_Flags(nullptr), 0);
}

TEST_F(NormTest, OutputControlFileByVariantAndCode) {
    struct Case {
        int variant, norm;
        const char* name;
    };
    // The variant gives the first digit after OBJS. The second is 2 for norm 1 and 1 for norm 0,
    // except that variant 2 has the same name under both.
    const Case cases[] = {{0, 1, "OBJS0271.PSL"}, {0, 0, "OBJS0171.PSL"}, {1, 1, "OBJS1271.PSL"},
                          {1, 0, "OBJS1171.PSL"}, {2, 0, "OBJS2271.PSL"}, {2, 1, "OBJS2271.PSL"}};
    for (const Case& c : cases) {
        Component_Settings().Component_Variant = c.variant;
        Component_Settings().Design_Norm = c.norm;
        EXPECT_EQ(Get_Output_Control_File_Name(), c.name);
        // Asking the file name leaves the code as it was.
        EXPECT_EQ(Component_Settings().Design_Norm, c.norm);
    }
}

TEST_F(NormTest, ConnectionMessagesAreUniqueAndBounded) {
    // The repeated call adds nothing, while a different third argument makes a new entry, which
    // leaves two.
    Find_Or_Add_Key_Entry(CONN_A1_TOO_SMALL, 1, -1, 0);
    Find_Or_Add_Key_Entry(CONN_A1_TOO_SMALL, 1, -1, 0);
    Find_Or_Add_Key_Entry(CONN_A1_TOO_SMALL, 1, 0, 0);
    EXPECT_EQ(Conn_Message_Register().entries.size(), 2u);
    // Emptied first so that only messages from the loop are counted; the 102 refused entries must
    // log just once.
    Platform_Log_Clear();
    for (int i = 0; i < 600; ++i) Find_Or_Add_Key_Entry(CONN_WEB_TOO_NARROW, i, 1, 0);
    EXPECT_EQ(Platform_Log_Entries().size(), 1u);
    EXPECT_EQ(Conn_Message_Register().entries.size(), static_cast<std::size_t>(CONN_MESSAGE_CAPACITY));
    // The two earlier entries take up room as well, so keys 0 to 497 bring the register to 500 and
    // later keys are dropped.
    EXPECT_EQ(Conn_Message_Register().entries.back().key, 497);
}

TEST_F(NormTest, CheckDataTypesOfTheCombinationLibrary) {
    EXPECT_EQ(Get_Check_Set_Data_Type(100), Get_NchwParam_Type());
    EXPECT_EQ(Get_Lkom_Gen_Data_Type(100), Get_NchwParam_Type());
    EXPECT_EQ(Get_Lkom_Gen_Data_Type(0), Find_Load_Target_Type(0));
    EXPECT_EQ(Get_Lkom_Gen_Data_Type(7), nullptr);
    EXPECT_EQ(Get_Check_Set_Data_Type(3), Get_Load_Target_Ops(3));
    // Static because the check types hold their addresses, which must not dangle after the test
    // body ends.
    static const TypeOps list{3}, check{4};
    Component_Check_Types() = {&list, &check};
    Install_Check_Data_Types();
    EXPECT_EQ(Find_Nchw_Set_Type(3), &list);
    EXPECT_EQ(Find_Nchw_Set_Type(100), Get_NchwParam_Type());
    EXPECT_EQ(Find_Nchw_Check_Type(0), &check);
    EXPECT_EQ(Find_Nchw_Rule_Type(100), Get_NchwParam_Type());
    // The fixture's own code does not undo the installed types, so the test has to do it here.
    Reset_Combination_State();
}

}  // namespace
