// The sheet "Freies Material" run by scripts, alone and from the floor's
// material page of "Globale Einstellungen".

#include "sheets/clt_user_sheet.h"

#include <cstdio>
#include <cstdlib>

#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "sheets/settings_sheet.h"
#include "sheets_fixture.h"

namespace {

class CltUserSheetTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        Reset_User_Clt_Sheet();
        Reset_Globals_Sheet();
        User_Clt_Sheet_Hooks() = UserCltSheetHooks{};
    }
    void TearDown() override {
        Reset_User_Clt_Sheet();
        Reset_Globals_Sheet();
        User_Clt_Sheet_Hooks() = UserCltSheetHooks{};
        Design_EC5_Nad_Params = nullptr;
        Nad_Reset_Set_State();
        SheetTest::TearDown();
    }
    // A floor with its own CLT product switched on.
    static ComponentSettings& Floor(const CltProduct& product) {
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_FLOOR;
        c.floor_kind = 0;
        c.user_clt_material = 1;
        c.clt = product;
        return c;
    }
};

// Three layers appended to an empty product (30 x, 40 z, 30 x mm of C24,
// the cross layer of C20),
// confirmed on both sheets: the component keeps the layers, the page has
// recomputed the positions from the carrying layers' centroid at 50 mm, and
// the plate is 10 cm thick.
TEST_F(CltUserSheetTest, LayersEnteredOnTheSheetReachTheComponent) {
    ComponentSettings& c = Floor(CltProduct{});
    Script("press 10003\npress 31\npress 990\npress 990\npress 990\nset 1003 30\nset 1012 1\nset 1013 40\n"
           "set 1023 30\nset 1011 3\nset 22 0\nset 21 2.5\nscreenshot " + Shot("clt_user_sheet.png") +
           "\npress 8\nscreenshot " + Shot("clt_user_page.png") + "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Shot_Written("clt_user_sheet.png"));
    EXPECT_TRUE(Shot_Written("clt_user_page.png"));
    EXPECT_EQ(c.user_clt_material, 1);
    const CltProduct& p = c.clt;
    EXPECT_EQ(p.name, "Neues Material     ");
    ASSERT_EQ(p.layer_count, 3);
    const double t[3] = {30, 40, 30}, z[3] = {35, 0, -35};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.layers[i].material_type, 0);
        EXPECT_EQ(p.layers[i].grade, i == 1 ? 3 : 5);
        EXPECT_EQ(p.layers[i].direction, i == 1 ? 1 : 0);
        EXPECT_DOUBLE_EQ(p.layers[i].thickness, t[i]);
        EXPECT_DOUBLE_EQ(p.layers[i].z, z[i]);
        // EN 338: E0,mean of C24 11 000 N/mm², of C20 9 500 N/mm².
        EXPECT_DOUBLE_EQ(p.layers[i].e0_mean, i == 1 ? 9.5e6 : 11e6);
    }
    EXPECT_DOUBLE_EQ(p.fv_k, 2.5);
    EXPECT_DOUBLE_EQ(p.fr_k, 0.01);
    EXPECT_DOUBLE_EQ(p.total_thickness, 100);
    EXPECT_DOUBLE_EQ(c.section_height, 10);
}

// Cancel leaves the product and switches the own product off; a top layer
// in z is refused with its message and the sheet stays open.
TEST_F(CltUserSheetTest, CancelSwitchesTheOwnProductOffAndZOnTopIsRefused) {
    CltProduct own;
    own.name = "Eigene Platte";
    own.layer_count = 1;
    own.layers[0].thickness = 50;
    own.layers[0].grade = 5;
    ComponentSettings& c = Floor(own);
    Script("press 10003\npress 31\nset 1002 1\npress 8\nset 1003 80\npress 9\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Logged("Die Decklage muss immer in x-Richtung zeigen!"));
    EXPECT_EQ(c.user_clt_material, 0);
    EXPECT_EQ(c.clt.name, "Eigene Platte");
    EXPECT_DOUBLE_EQ(c.clt.layers[0].thickness, 50);
    EXPECT_EQ(c.clt.layers[0].direction, 0);
}

// The table holds 18 rows at most: no append and no duplicate then; a
// duplicated row follows its original, a deleted one is gone.
TEST_F(CltUserSheetTest, TableRowsAddedDuplicatedDeletedUpToEighteen) {
    CltProduct p;
    p.layer_count = 17;
    for (int i = 0; i < 17; ++i) p.layers[static_cast<std::size_t>(i)].thickness = 10 + i;
    Script("press 1005\npress 990\npress 1045\npress 1024\npress 8\n");
    ASSERT_EQ(Edit_User_Clt_Material(&p), 1);
    EXPECT_TRUE(Logged("990"));  // the append button is gone at 18 rows
    ASSERT_EQ(p.layer_count, 17);
    EXPECT_DOUBLE_EQ(p.layers[0].thickness, 10);
    EXPECT_DOUBLE_EQ(p.layers[1].thickness, 10);  // the duplicate of row 1 ...
    EXPECT_DOUBLE_EQ(p.layers[2].thickness, 12);  // ... its successor's original gone
    EXPECT_DOUBLE_EQ(p.layers[16].thickness, 26);
}

// Storing hands the rows as they stand to the store's writer; loading a
// stored version-1 product replaces the table and the fields it carries.
TEST_F(CltUserSheetTest, StoreAndLoadGoThroughTheDataSetDialog) {
    std::string written;
    User_Clt_Sheet_Hooks().edit_data_sets = [&written](const std::string& kind, const std::string& title,
                                                       const CltDataSetIo& read, const CltDataSetIo& write) {
        EXPECT_EQ(kind, "BRETTSPERRHOLZ");
        EXPECT_EQ(title, "Brettsperrholz");
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        EXPECT_EQ(write(out), 1);
        std::fclose(out);
        written.assign(buffer, size);
        std::free(buffer);
        std::string stored = " 1\n Alt\n 1  2.0 0.5 2\n 0  2 3  45.0\n 1  2 3  25.0\n";
        std::FILE* in = fmemopen(stored.data(), stored.size(), "r");
        read(in);
        std::fclose(in);
        return 1;
    };
    CltProduct p;
    p.fr_k = 1.25;
    Script("press 990\nset 1003 33\npress 98\npress 8\n");
    ASSERT_EQ(Edit_User_Clt_Material(&p), 1);
    EXPECT_NE(written.find(" 0  0 5  33.000000\n"), std::string::npos) << written;
    EXPECT_EQ(p.name, "Alt");
    ASSERT_EQ(p.layer_count, 2);
    EXPECT_EQ(p.layers[0].material_type, 2);
    EXPECT_DOUBLE_EQ(p.layers[1].thickness, 25);
    EXPECT_DOUBLE_EQ(p.fv_k, 2.0);
    EXPECT_DOUBLE_EQ(p.ftor_k, 0.5);
    EXPECT_DOUBLE_EQ(p.fr_k, 1.25);  // not in a version-1 product
}

}  // namespace
