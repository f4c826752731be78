#include "diagrams/startup_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "diagrams/property_records.h"
#include "diagrams/result_tables.h"
#include "diagrams/view_lists.h"
#include "platform/codepage.h"

namespace {

TEST(ResultStartupData, TwentyTwoListsWithTheirRows) {
    Init_Result_Startup_Data();
    // Rows per list as tabled: plot lists 1, 5, 9, 12, 14, 16, 18, 20; list 17 empty.
    const int counts[22] = {2, 5, 4, 3, 4, 6, 4, 3, 1, 6, 3, 1, 2, 1, 2, 2, 0, 1, 2, 1, 1, 1};
    for (int n = 1; n <= 22; ++n) {
        const ViewSelectionList* l = Result_Selection_List(n);
        ASSERT_NE(l, nullptr) << n;
        EXPECT_STREQ(l->title, "BORTH");
        EXPECT_EQ(l->visibleLines, 20);
        EXPECT_EQ(l->x, 100);
        EXPECT_EQ(l->y, 50);
        EXPECT_EQ(l->count, counts[n - 1]) << n;
        for (int i = 0; i < l->count; ++i) {
            const ViewSelectionListRow* r = l->rowAt(i);
            EXPECT_EQ(r->state, 1);
            EXPECT_EQ(r->key, -1);
            const ResultItemRow* item = Result_Selection_Item(n, i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->longName, r->longName);
            // Plot rows (id -1) carry a key text and a plot; table rows none
            // and the table of their result id.
            if (r->id == -1) {
                EXPECT_NE(r->shortName, nullptr) << n << " " << i;
                EXPECT_NE(item->plot, nullptr) << n << " " << i;
            } else {
                EXPECT_EQ(r->shortName, nullptr);
                ASSERT_NE(item->table, nullptr) << n << " " << i;
                EXPECT_EQ(item->table->resultId, r->id);
            }
        }
    }
    EXPECT_EQ(Result_Selection_List(0), nullptr);
    EXPECT_EQ(Result_Selection_List(23), nullptr);
    // List 2: five rows, codes 0x8000 to 0x8004, in the order of the table.
    const ViewSelectionList& two = *Result_Selection_List(2);
    const char* labels[] = {"Durchbiegung", "Schnittgrößen", "Schnittgrößen", "Schnittgrößen", "Schnittgrößen"};
    const char* formats[] = {"B_DURCH", "B_SCHNI_H_L_R", "B_SCHNI_H_L", "B_SCHNI_H_R", "B_SCHNI_H"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(two.rowAt(i)->id, 0x8000 + i);
        EXPECT_EQ(std::string(two.rowAt(i)->longName), Cp850(labels[i]));
        EXPECT_STREQ(Result_Selection_Item(2, i)->table->formatName, formats[i]);
    }
    EXPECT_STREQ(Result_Selection_List(16)->rowAt(1)->shortName, "kmod,...");
    EXPECT_STREQ(Result_Selection_Item(22, 0)->table->formatName, "S_XU");
    EXPECT_STREQ(Result_Selection_Item(5, 3)->plot->formatName, "XY_BEAM_XSchni");
    // Rows reset by the lists' own reset get their items again.
    Reset_Result_Selection_Lists();
    EXPECT_EQ(Result_Selection_Item(2, 0), nullptr);
    Attach_Result_Selection_Items();
    EXPECT_STREQ(Result_Selection_Item(2, 0)->table->formatName, "B_DURCH");
}

TEST(ResultStartupData, MenuAndWindowRecords) {
    Init_Result_Startup_Data();
    const ViewSelectionListRow& none = No_Selection_Row();
    EXPECT_STREQ(none.shortName, "<kein>");
    EXPECT_STREQ(none.longName, "<keine Darstellung>");
    EXPECT_EQ(none.state, 1);
    EXPECT_EQ(none.id, -1);
    EXPECT_EQ(none.key, -1);
    for (const ResultWindowRecord& r : Result_Window_Records()) {
        EXPECT_EQ(r.empty, 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.window[i], 0.0f);
            EXPECT_EQ(r.grid[i], 0.0f);
        }
    }
}

// The print options' "Linientabellen" button opens the editor of the result
// tables' settings, for the three result tables only.
TEST(OutputListHooks, LineTableButtonOpensTheTableEditor) {
    static int edits = 0;
    edits = 0;
    Set_Table_Record_Edit_Hook([](void* record, bool line, int) -> void* {
        if (line) ++edits;
        return record;
    });
    EXPECT_EQ(Open_Result_Table_Editor(0), 1);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Open_Result_Table_Editor(3), 0);
    EXPECT_EQ(edits, 1);
    Set_Table_Record_Edit_Hook(nullptr);
}

}  // namespace
