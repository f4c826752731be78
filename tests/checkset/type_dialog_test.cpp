// The choice of a check type in the tree of the definition file.

#include <cstdlib>
#include <vector>

#include "checkset/nchw_hooks.h"
#include "checkset/type_dialog.h"
#include "ck_fixture.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

class TypeDialog : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        ASSERT_EQ(load_def("«»\n221 12 1 0 2 2 9 1 2 2 1\n«Tragfähigkeit» «B» «XK»\n0 0 0\n-1\n0\n1.0\n"
                           "#COLORS\n0 0 0 0\n-1\n#STRUCTURE\n* «Gruppe» (1 0 0 1 0)\n{\n+ 221 (0 0 0 1 0)\n"
                           "+ 999 (0 0 0 1 0)\n}\n#\n"),
                  1);
    }
    void TearDown() override {
        Reset_Script();
        CheckLib::TearDown();
    }
};

TEST_F(TypeDialog, AGroupOpensAndClosesAndOnlyATypeCanBeChosen) {
    auto rows = Nchw_Type_Tree_Rows();
    ASSERT_EQ(rows.size(), 1u);  // the closed group
    EXPECT_EQ(rows[0].y, 43);
    Select_Nchw_Type_Node(Nchw_Type_Tree_Hit(43));
    rows = Nchw_Type_Tree_Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].node->label, "????????");
    EXPECT_EQ(rows[1].level, 1);
    EXPECT_EQ(rows[1].y, 57);
    // A group selected: OK gives no type.
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Select_Nchw_Type_Dialog(), nullptr);
    // A type node whose id names no type gives none either.
    Select_Nchw_Type_Node(rows[2].node);
    Set_Script_Text("press 1\n");
    EXPECT_EQ(Select_Nchw_Type_Dialog(), nullptr);
    Select_Nchw_Type_Node(rows[1].node);
    Set_Script_Text("press 1\n");
    const NchwType* t = Select_Nchw_Type_Dialog();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->id, 221);
    Set_Script_Text("press 2\n");
    EXPECT_EQ(Select_Nchw_Type_Dialog(), nullptr);
    Select_Nchw_Type_Node(Nchw_Type_Tree_Hit(43));
    EXPECT_EQ(Nchw_Type_Tree_Rows().size(), 1u);
}

// A group of 30 types is taller than the tree's area: the area's extent
// takes every row (the slider scrolls to them), each row has its hot spot,
// and clicks in the dialog open the group and pick a type.
TEST_F(TypeDialog, TheTreeLivesInAScrolledAreaAndClicksPickItsRows) {
    std::string structure = "* «Gruppe» (1 0 0 1 0)\n{\n+ 221 (0 0 0 1 0)\n";
    for (int id = 901; id < 930; ++id) structure += "+ " + std::to_string(id) + " (0 0 0 1 0)\n";
    ASSERT_EQ(load_def("«»\n221 12 1 0 2 2 9 1 2 2 1\n«Tragfähigkeit» «B» «XK»\n0 0 0\n-1\n0\n1.0\n"
                       "#COLORS\n0 0 0 0\n-1\n#STRUCTURE\n" + structure + "}\n#\n"),
              1);
    Reset_View_Areas();
    Reset_Prop_Sheets();
    const int left = NPIXEL_X / 2 - 295 + 8, top = NPIXEL_Y / 2 - 193 + 39;
    auto row = [&](int baseline) {
        return "press 3\nclick " + std::to_string(left + 100) + " " + std::to_string(top + baseline - 4) + "\n";
    };
    Set_Script_Text(row(43) + row(57) + "press 1\n");
    const NchwType* t = Select_Nchw_Type_Dialog();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->id, 221);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    ASSERT_EQ(Nchw_Type_Tree_Rows().size(), 31u);  // the group opened

    const int area = Define_View_Area(10, 10, 324, 315, 0, 1);
    Draw_Nchw_Type_Tree(area);
    const ViewArea* a = View_Area_Record(area);
    ASSERT_NE(a, nullptr);
    EXPECT_GE(a->extent_h, 43 + 30 * 14 + 3);
    EXPECT_GT(a->extent_h, 315 - 10);
    std::vector<const ViewAreaItem*> spots;
    for (const auto& item : a->items)
        if (item->kind == VA_HOT_SPOT) spots.push_back(item.get());
    const auto rows = Nchw_Type_Tree_Rows();
    ASSERT_EQ(spots.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(spots[k]->y1, rows[k].y - 10);
        EXPECT_EQ(spots[k]->y2, rows[k].y + 3);
        EXPECT_EQ(spots[k]->value, reinterpret_cast<ViewAreaValue>(rows[k].node));
    }
    Undefine_View_Area(area);
}

TEST_F(TypeDialog, TheDescriptionNamesValuesOutsideTheTablesAndKeepsThem) {
    NchwType& t = *Nchw_Type_State().types[0];
    const auto lines = Describe_Nchw_Type(t);
    EXPECT_EQ(t.material, 63);
    EXPECT_EQ(t.combination, 7);
    auto has = [&](const char* utf8) { return std::find(lines.begin(), lines.end(), Cp850(utf8)) != lines.end(); };
    EXPECT_TRUE(has("alle Materialien"));
    EXPECT_TRUE(has("frei wählbar"));
    EXPECT_TRUE(has("Extremierungen erforderlich"));
    EXPECT_TRUE(has("Lastkollektive nicht möglich"));
    EXPECT_TRUE(has("Eurocode"));
    EXPECT_TRUE(has("keine"));
    EXPECT_TRUE(has("lineare Schnittgrößenberechnung"));
    EXPECT_TRUE(has("interne Nummer = 221"));
}

TEST_F(TypeDialog, CategoryPredicates) {
    for (int code = 100; code <= 130; ++code) {
        const bool own = code == 110 || code == 111 || code == 115 || code == 118 || code == 119 || code == 120 ||
                         code == 121;
        EXPECT_EQ(Is_Own_Slot_Category(code), own ? 1 : 0) << code;
    }
    EXPECT_EQ(Category_Situation_Code(119), 2);
    EXPECT_EQ(Category_Situation_Code(120), 1);
    EXPECT_EQ(Category_Situation_Code(121), 0);
    ::setenv("VUR_APPLICATION", "171", 1);
    Reset_CurOb();
    Set_Accidental_Seismic_Flag(1);
    EXPECT_EQ(Accidental_Seismic_Flag(), 0);
    ::setenv("VUR_APPLICATION", "173", 1);
    Reset_CurOb();
    Set_Accidental_Seismic_Flag(1);
    EXPECT_EQ(Accidental_Seismic_Flag(), 0);  // only the applications 114 and 115 keep it
    ::unsetenv("VUR_APPLICATION");
    Reset_CurOb();
}

// No extension data is made for the actions editor's records; data an
// extension attached is released.
TEST_F(TypeDialog, NoExtensionDataIsMade) {
    EXPECT_EQ(New_Lf_User_Data(), nullptr);
    EXPECT_EQ(New_Imp_User_Data(), nullptr);
    Free_Lf_User_Data(nullptr);
    Free_Imp_User_Data(std::malloc(16));  // an extension's data is released
}

}  // namespace
