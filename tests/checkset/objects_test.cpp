// The registry of objects for checks and the selection dialog.

#include "checkset/checks_manager.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "checkset/nchw_types.h"
#include "ck_fixture.h"
#include "platform/screen.h"
#include "platform/script.h"

namespace {

class Objects : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        Reset_Nchw_Object_Registry();
        Reset_Nchw_Object_Kind(2, 45);
        for (int i = 1; i <= 45; ++i) Add_Nchw_Object(2, 100 + i, ("  Stab " + std::to_string(i) + " ").c_str());
    }
    void TearDown() override {
        Reset_Script();
        Reset_Nchw_Object_Registry();
        CheckLib::TearDown();
    }
};

TEST_F(Objects, EntriesAreLabelledAndBoundedAndLookedUpByKind) {
    const auto& k = Nchw_Object_Registry().kinds[2];
    EXPECT_EQ(k.entries[0].label, "101: Stab 1");
    Add_Nchw_Object(2, 999, "voll");  // no room left
    EXPECT_EQ(Has_Nchw_Object(999, 2), 0);
    EXPECT_EQ(Has_Nchw_Object(101, 2), 1);
    EXPECT_EQ(Has_Nchw_Object(101, 3), 0);
    EXPECT_EQ(Has_Nchw_Object(101, 9), 0);
    Reset_Nchw_Object_Kind(3, 1);
    Add_Nchw_Object(3, 1, std::string(60, 'n').c_str());
    EXPECT_EQ(Nchw_Object_Registry().kinds[3].entries[0].label.size(), 30u);
}

TEST_F(Objects, FilteringDropsIdsThatAreNotRegistered) {
    auto kept = Filter_Nchw_Object_List(std::vector<int>{107, 5000, 103}, 2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (std::vector<int>{103, 107}));
    EXPECT_FALSE(Filter_Nchw_Object_List(std::vector<int>{5000}, 2));
    EXPECT_FALSE(Filter_Nchw_Object_List(std::vector<int>{1}, 4));  // an empty kind
}

TEST_F(Objects, FortyFiveEntriesStandInThreeColumnsOfTwenty) {
    EXPECT_EQ(Nchw_Object_Columns(45), 3);
    Nchw_Object_Registry().current = 2;
    const int width = Nchw_Object_Registry().kinds[2].widest + 30;
    // The first row of the second and of the third column: entries 21 and 41.
    Toggle_Nchw_Objects_In(30 + width, 16, 30 + width, 16);
    Toggle_Nchw_Objects_In(30 + 2 * width, 16, 30 + 2 * width, 16);
    auto selected = Collect_Selected_Nchw_Objects();
    ASSERT_TRUE(selected);
    EXPECT_EQ(*selected, (std::vector<int>{121, 141}));
    // A band over the first rows of all columns toggles three entries.
    Toggle_Nchw_Objects_In(0, 10, 30 + 2 * width, 16);
    EXPECT_EQ(*Collect_Selected_Nchw_Objects(), (std::vector<int>{101}));
}

TEST_F(Objects, TheDialogInvertsConfirmsAndCancels) {
    Set_Script_Text("press 5\npress 5\npress 1\n");
    auto list = Nchw_Object_Select_Dialog(2, "Stäbe", std::vector<int>{102, 5000});
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, std::vector<int>{102});  // inverted twice; the unknown id dropped
    Set_Script_Text("press 3\npress 2\n");
    auto kept = Nchw_Object_Select_Dialog(2, "Stäbe", std::vector<int>{104});
    EXPECT_EQ(*kept, std::vector<int>{104});  // cancel keeps the old list
    Set_Script_Text("press 4\npress 1\n");
    EXPECT_FALSE(Nchw_Object_Select_Dialog(2, "Stäbe", std::vector<int>{104}));
    EXPECT_FALSE(Nchw_Object_Select_Dialog(5, "Lager", std::vector<int>{1}));  // no objects of the kind
    bool told = false;
    for (const auto& e : Platform_Log_Entries()) told = told || e.find("Nachweisobjekte vom Typ") != std::string::npos;
    EXPECT_TRUE(told);
}

// The manager's selection button of an object slot: the check's list of
// that slot is the dialog's result, for the kind and label of the slot.
TEST_F(Objects, TheManagersSelectionReplacesTheChecksListOfTheSlot) {
    NchwType type;
    type.objectKindCount = 2;
    type.objectKind = {5, 2};
    type.objectLabel = {"Lager", "St\xE4" "be"};
    Nchw check;
    check.type = &type;
    check.objectList[1] = std::vector<int>{104};
    Set_Script_Text("press 5\npress 1\n");  // invert: every bar but 104
    ASSERT_EQ(Nchw_Select_Check_Objects(&check, 1), 1);
    ASSERT_TRUE(check.objectList[1]);
    EXPECT_EQ(check.objectList[1]->size(), 44u);
    check.objectList[0] = std::vector<int>{1};
    EXPECT_EQ(Nchw_Select_Check_Objects(&check, 0), 1);  // no registered supports: none selected
    EXPECT_FALSE(check.objectList[0]);
    EXPECT_EQ(Nchw_Select_Check_Objects(&check, 2), 0);  // the type has no third slot
    EXPECT_EQ(Nchw_Select_Check_Objects(nullptr, 0), 0);
}

TEST_F(Objects, AFramedBoxWithoutFrameFillAndTextLeavesColourAndRegion) {
    pxFgc(RED_CI);
    int a1, b1, a2, b2;
    pxQVwp(&a1, &b1, &a2, &b2);
    Draw_Framed_Text_Box(10, 10, 100, 40, "x", 0, 0, -1, -10000, -10000);
    int c1, d1, c2, d2;
    pxQVwp(&c1, &d1, &c2, &d2);
    EXPECT_EQ(pxQFgc(), RED_CI);
    EXPECT_EQ(std::tie(a1, b1, a2, b2), std::tie(c1, d1, c2, d2));
}

}  // namespace
