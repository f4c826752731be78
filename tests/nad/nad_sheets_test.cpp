// The editing sheet of the timber parameters in a view area, driven by
// script: editable inputs change the block, read-only ones do not, and the
// crack-factor inputs follow the rule in force.

#include <gtest/gtest.h>

#include <string>

#include "nad/nad_prints.h"
#include "nad/nad_sheets.h"
#include "nad_fixture.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "ui/view_area.h"

namespace {

class NadSheets : public NadTree {
protected:
    int area = -1;
    NadEC5Params block;
    void SetUp() override {
        NadTree::SetUp();
        Reset_Screen();
        Reset_View_Areas();
        Reset_Script();
        Nad_Reset_Sheets();
        Nad_Init_EC5_Block(&block);
        area = Define_View_Area(0, 0, 420, 700, 0, 1);
    }
    void TearDown() override {
        Reset_View_Areas();
        Reset_Script();
        Nad_Reset_Sheets();
        NadTree::TearDown();
    }
    const ViewAreaItem* Item_Of(const double* field) const {
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_NUMBER_INPUT && item->number == field) return item.get();
        return nullptr;
    }
    // Clicks into the input of the field and types the value.
    void Type_Into(const double* field, const char* value) {
        const ViewAreaItem* item = Item_Of(field);
        ASSERT_NE(item, nullptr);
        Set_Script_Text("click " + std::to_string(item->x1 + 4) + " " + std::to_string(item->y1 - 4) + "\ntype " +
                        value + "\n");
        Handle_View_Area_Event(area);
    }
};

TEST_F(NadSheets, EditableInputsChangeTheBlockAndReadOnlyOnesDoNot) {
    Nad_EC5_Sheet(area, &block, 1);
    Type_Into(&block.gamma_M_solid, "1.25");
    EXPECT_DOUBLE_EQ(block.gamma_M_solid, 1.25);

    Nad_EC5_Sheet(area, &block, 0);
    ASSERT_NE(Item_Of(&block.gamma_M_glulam), nullptr);
    EXPECT_FALSE(Item_Of(&block.gamma_M_glulam)->is_active());
    Type_Into(&block.gamma_M_glulam, "1.55");
    EXPECT_DOUBLE_EQ(block.gamma_M_glulam, 1.30);
}

TEST_F(NadSheets, CrackFactorInputsFollowTheRule) {
    block.kcr_rule = 1;
    Nad_EC5_Sheet(area, &block, 1);
    ASSERT_NE(Item_Of(&block.kcr_solid_glulam), nullptr);
    EXPECT_TRUE(Item_Of(&block.kcr_solid_glulam)->is_active());
    block.kcr_rule = 2;
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_FALSE(Item_Of(&block.kcr_solid_glulam)->is_active());
    EXPECT_FALSE(Item_Of(&block.kcr_other)->is_active());
    // Choosing the Eurocode rule in the sheet opens the inputs at once.
    for (const auto& item : View_Area_Record(area)->items)
        if (item->kind == VA_OPTION && item->variable == &block.kcr_rule && item->aux == 1 && item->change) {
            block.kcr_rule = 1;
            item->change(1);
        }
    EXPECT_TRUE(Item_Of(&block.kcr_other)->is_active());
}

TEST_F(NadSheets, SectionsFollowTheRowFlags) {
    Nad_Registry.Nad_Registry_Built = 1;
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_NE(Item_Of(&block.kshape_max), nullptr);
    EXPECT_NE(Item_Of(&block.gamma_M_clt), nullptr);
    Write(exec / "PROG" / "APP0171.DEF", "#NADS -1\n 1 0 0 0 0 000000001 0 0 0 0\n");
    ::setenv("VUR_APPLICATION", "171", 1);
    Nad_Reset_Common_State();
    Nad_Build_App_Registry();
    Nad_EC5_Sheet(area, &block, 1);
    EXPECT_NE(Item_Of(&block.kshape_max), nullptr);
    EXPECT_EQ(Item_Of(&block.gamma_M_clt), nullptr);
    EXPECT_EQ(Item_Of(&block.gamma_M_solid), nullptr);
    ::unsetenv("VUR_APPLICATION");
}

TEST_F(NadSheets, MasonryAndAluminiumSheetsBindTheirFactors) {
    Nad_Registry.Nad_Registry_Built = 1;
    NadEC6Params masonry;
    NadEC9Params aluminium;
    Nad_Build_EC6_Sheet(area, &masonry, 1);
    EXPECT_NE(Item_Of(&masonry.gamma_M_seismic), nullptr);
    Type_Into(&masonry.gamma_M_persistent, "1.7");
    EXPECT_DOUBLE_EQ(masonry.gamma_M_persistent, 1.7);

    Nad_Build_EC9_Sheet(area, &aluminium, 0);
    ASSERT_NE(Item_Of(&aluminium.gamma_Mp_ser), nullptr);
    Type_Into(&aluminium.gamma_M0, "1.3");
    EXPECT_DOUBLE_EQ(aluminium.gamma_M0, 1.10);
    Nad_Build_EC9_Sheet(area, &aluminium, 1);
    Type_Into(&aluminium.gamma_M0, "1.3");
    EXPECT_DOUBLE_EQ(aluminium.gamma_M0, 1.3);
}

}  // namespace
