#include "diagrams/selection_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/output_catalogue_test.h"
#include "diagrams/selection_files.h"
#include "ui/view_area.h"

namespace {

// Print list: group 2 holds a switch of level 1 (key 900), a table (901) and
// a graphic (902); entries "LF 1" and "LF 2" of group 2; the group entry
// and entry "Eigen" of component group 7 (one table, 950).
class SelectionTree : public ::testing::Test {
protected:
    PslFolder dir;
    int area = -1;
    void SetUp() override {
        Reset_View_Areas();
        Reset_Psl_Tree();
        dir.write("OBJS0171.PSL", Catalog_Text({0}));
        dir.write("LP.PSL", Print_Control(" 3 0\n 1 1 1 2 1 " + Q("LF 1") + " 0 0\n 1 2 1 2 2 " + Q("LF 2") +
                                          " 0 0\n 1 3 1 7 1 " + Q("Eigen") + " 0 0\n"));
        dir.write("LS.PSL", Print_Control(" 0 0\n"));
        ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
        Psl_Reset_Output_Lists();
        Psl_Read_Selection_Files(0);
        list = Psl_Lists().Psl_Print_List.get();
        area = Define_View_Area(0, 0, 400, 600, 0, 1);
    }
    void TearDown() override {
        Psl_Commit_Tree();
        Reset_View_Areas();
        Reset_Psl_Tree();
    }
    // Texts of the items of a kind, in order.
    std::vector<const ViewAreaItem*> items(int kind) const {
        std::vector<const ViewAreaItem*> out;
        for (const auto& i : View_Area_Record(area)->items)
            if (i->kind == kind) out.push_back(i.get());
        return out;
    }
    std::vector<std::string> texts(int kind) const {
        std::vector<std::string> out;
        for (const ViewAreaItem* i : items(kind)) out.push_back(i->text);
        return out;
    }
    PslOutputList* list = nullptr;
};

TEST_F(SelectionTree, AllEntriesShownWithSwitchGating) {
    // Switch of LF 1 on, of LF 2 off: LF 2's table and graphic are hidden.
    list->entries[1]->sub_entries[0].state = 1;
    list->entries[2]->sub_entries[0].state = 0;
    Psl_Init_Tree_Area(area, 0, 10, 10, nullptr);
    // Buttons: all, then the entries with objects in list order (the group
    // entry of group 7 first).
    const auto hot = items(VA_HOT_SPOT);
    ASSERT_EQ(hot.size(), 5u);
    EXPECT_EQ(hot[0]->value, PSL_CHOICE_ALL);
    const std::vector<std::string> headings_and_buttons = texts(VA_TEXT);
    const std::vector<std::string> expected = {"ALLES ANZEIGEN", "Eigene Gruppe", "LF 1", "LF 2", "Eigen",
                                               "Eigene Gruppe", "LF 1", "LF 2", "Eigen"};
    EXPECT_EQ(headings_and_buttons, expected);
    const auto boxes = items(VA_CHECK_BOX);
    const std::vector<std::string> names = texts(VA_CHECK_BOX);
    EXPECT_EQ(names, (std::vector<std::string>{"Eigene Tabelle", "Schalter", "Tabelle", "Grafik", "Schalter",
                                               "Eigene Tabelle"}));
    // After a switch of level 1 the boxes are indented by 16 and linked to it.
    EXPECT_EQ(boxes[1]->x1 + 16, boxes[2]->x1);
    EXPECT_EQ(boxes[2]->active, boxes[1]->variable);
    EXPECT_EQ(boxes[0]->x1, 10 + 24);
    // Check items exist for every object, drawn or not.
    EXPECT_EQ(Psl_Tree_State().checks.size(), 8u);
}

TEST_F(SelectionTree, OneChosenEntryDrawsOnlyItsHeading) {
    Psl_Init_Tree_Area(area, 0, 10, 10, nullptr);
    Psl_Tree_State().remembered[0] = 2 + 2;  // LF 2
    Psl_Redraw_Tree(area, nullptr);
    const auto t = texts(VA_TEXT);
    ASSERT_EQ(t.size(), 6u);  // five buttons and one heading
    EXPECT_EQ(t.back(), "LF 2");
    EXPECT_EQ(texts(VA_CHECK_BOX).size(), 1u);  // its switch is off (no selection read)
    EXPECT_EQ(Psl_Tree_State().checks.size(), 8u);
}

TEST_F(SelectionTree, CancelRestoresTheStatesOfTheOpening) {
    list->entries[1]->sub_entries[1].state = 1;
    Psl_Init_Tree_Area(area, 0, 10, 10, nullptr);
    Psl_Save_Tree_State();
    PslTreeState& t = Psl_Tree_State();
    for (PslCheckItem& c : t.checks) c.checked = c.checked ? 0 : 1;
    Psl_Apply_Check_Items();
    EXPECT_EQ(list->entries[1]->sub_entries[1].state, 0);
    Psl_Restore_Tree_State();
    Psl_Commit_Tree();
    EXPECT_EQ(list->entries[1]->sub_entries[1].state, 1);
    EXPECT_EQ(list->entries[2]->sub_entries[1].state, 0);
    EXPECT_EQ(Psl_Tree_State().remembered[0], PSL_CHOICE_NONE);
}

TEST_F(SelectionTree, NoListDrawsNothing) {
    Reset_Psl_Lists();
    Psl_Init_Tree_Area(area, 0, 10, 10, nullptr);
    EXPECT_TRUE(View_Area_Record(area)->items.empty());
    EXPECT_EQ(Psl_Save_Load_Selection(0), 0);
}

}  // namespace
