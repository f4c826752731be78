/*
 * Checks the I-joist tables, the wall table being material type -12 and the joist table type -13.
 * The first test pins row counts, names and computed sections by position, because a product's row
 * index serves as its grade in the general material lookups. The second walks every row of both
 * tables and holds the name, the geometry and those lookups against one another. The last covers
 * the type codes themselves: which count as LVL panels and how old codes map to new ones.
 */
#include <gtest/gtest.h>

#include "material_test_util.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"

namespace {

TEST(IJoist, TablesListsAndLookups) {
    const I_Joist_Table& wall = Ensure_I_Joist_Wall_Table(1000);
    const I_Joist_Table& joist = Ensure_I_Joist_Joist_Table(1000);
    EXPECT_EQ(wall.count, 8);
    EXPECT_EQ(joist.count, 23);
    EXPECT_EQ(wall.products[0].name, "SW LVL,HB 45/160");
    EXPECT_EQ(joist.products[17].name, "SJ LVL,HB 90/400");
    EXPECT_EQ(joist.products[22].name, "SJ LVL,HB 60/500");
    // The search takes depth first, then flange width, so 300, 60 finds "SJ LVL,HB 60/300" in row
    // 10. No match gives -1, and so does an empty table.
    EXPECT_EQ(Find_I_Joist_Product(joist, 300, 60), 10);
    EXPECT_EQ(Find_I_Joist_Product(joist, 300, 75), 3);
    EXPECT_EQ(Find_I_Joist_Product(joist, 310, 45), -1);
    EXPECT_EQ(Find_I_Joist_Product(I_Joist_Table{}, 300, 60), -1);
    EXPECT_EQ(Get_I_Joist_Flange_Area(wall, 0), 3510);  // 2 * 39 * 45
    // Index 8 equals the row count, one past the last product, and yields 0.
    EXPECT_EQ(Get_I_Joist_Flange_Area(wall, 8), 0);
    // 2 hf b rho_flange + hw tw rho_web
    EXPECT_EQ(Get_I_Joist_Mass(joist, 17), 2 * 39 * 90 * 480.0 + 322 * 6 * 900.0);
    double a1 = 0, a2 = 0, a3 = 0;
    // The web is 160 - 2 * 39 = 82 high. a1 is 78 * 105 + 18 * 82 = 9666 and a3 comes to the same,
    // while a2 has 50 in place of one 30: 78 * 125 + 1476 = 11226.
    EXPECT_EQ(Get_I_Joist_Bearing_Areas(wall, 0, 10, 50, &a1, &a2, &a3), 1);
    EXPECT_EQ(a1, 2 * 39 * (45 + 30 + 30) + 3 * 6 * 82);
    EXPECT_EQ(a2, 2 * 39 * (45 + 30 + 50) + 3 * 6 * 82);
    EXPECT_EQ(a3, 2 * 39 * (45 + 60) + 3 * 6 * 82);
    EXPECT_EQ(Get_I_Joist_Bearing_Areas(wall, -1, 10, 50, &a1, nullptr, nullptr), 0);
    EXPECT_EQ(joist.flange_modulus[0], 13800e3);
    EXPECT_EQ(joist.products[17].value43, 13687e3);
    int width = 0, count = 0;
    const auto& list = Get_I_Joist_Joist_List(&width, &count, 3);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(count, 23);
    EXPECT_STREQ(list[20].text, "SJ LVL,HB 45/160");
    EXPECT_EQ(Get_I_Joist_Wall_List(nullptr, nullptr, 5)[7].colour, 5);
}

// Every product's name gives its flange width and depth; the shipped maker
// rows reproduce their bending stiffness as iy x E (value 43).
TEST(IJoist, EveryProductReadableAndShippedRowsConsistent) {
    DesignCode code(true);
    for (int type : {-12, -13}) {
        const I_Joist_Table* table = I_Joist_Table_Of_Type(type);
        ASSERT_NE(table, nullptr);
        for (const I_Joist_Product& p : table->products) {
            // The text after the last blank is the size, "45/160" in "SW LVL,HB 45/160". The casts
            // below drop the decimals that std::to_string would print for a double.
            const std::string size = p.name.substr(p.name.rfind(' ') + 1);
            EXPECT_EQ(size, std::to_string(static_cast<int>(p.b)) + "/" + std::to_string(static_cast<int>(p.h)));
            EXPECT_EQ(p.hf, 39);
            EXPECT_EQ(p.hw, p.h - 78);
            double rho = 0, k = 0;
            EXPECT_EQ(Get_Material_Density(type, p.position, 0, &rho, nullptr), 1);
            EXPECT_EQ(Get_Material_Kmod(type, p.position, 1, 0, &k, nullptr), 1);
            EXPECT_GT(Get_Timber_Unit_Weight(type, p.position), 0);
            // Dividing by unit_scale takes the table's unit factor off the modulus. The 1e5 is 1e4
            // mm4 per cm4 against 1e9 Nmm2 per kNm2.
            if (p.maker_values) {
                // cm4 x N/mm2 -> kNm2
                EXPECT_NEAR(p.iy * p.value43 / table->unit_scale / 1e5, p.value37, 0.5) << p.name;
            }
        }
    }
}

TEST(IJoist, PredicatesAndMigration) {
    for (int t : {-11, 10, 11, 18, 19}) EXPECT_TRUE(Is_Lvl_Panel_Material(t)) << t;
    for (int t : {-12, 0, 2, 17}) EXPECT_FALSE(Is_Lvl_Panel_Material(t)) << t;
    // The new code is both returned and written back. Codes 0 and 1 and the negative one stay, 2
    // and 17 move up by one.
    for (auto [old_code, new_code] : {std::pair{0, 0}, {1, 1}, {2, 3}, {17, 18}, {-13, -13}}) {
        int code = old_code;
        EXPECT_EQ(Migrate_Material_Type(&code), new_code);
        EXPECT_EQ(code, new_code);
    }
    EXPECT_EQ(Migrate_Material_Type(nullptr), 0);
}

}  // namespace
