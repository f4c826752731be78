/*
 * Checks the texts a user sees for materials: grade names, full names, and the choice lists with
 * their width, count and colour. Names are built from a type prefix and a grade, with fallbacks
 * when the index is outside the table. Lists are handed out as pointers or references to shared
 * data, so a colour asked for in one call shows up in later ones and the order of calls matters.
 * The design code decides which hardwood grades exist, so the same index can name a different
 * grade under DIN 1052.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "material_test_util.h"
#include "materials/material_catalogue.h"

namespace {

// Copies the texts of the first count entries. at() throws if the reported count exceeds the list,
// so a wrong count fails the test instead of reading past the end.
std::vector<std::string> Texts(const std::vector<ChoiceItem>& items, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(items.at(static_cast<std::size_t>(i)).text);
    return out;
}

TEST(MaterialNames, GradeAndFullNames) {
    DesignCode ec5(true);
    EXPECT_EQ(Get_Material_Full_Name(0, 5), "Nadelvollholz C24");
    EXPECT_EQ(Get_Material_Full_Name(1, 0), "Laubholz D18");
    EXPECT_EQ(Get_Material_Full_Name(3, 0), "Brettschichtholz DIN GL24h (BS11)");
    EXPECT_EQ(Get_Material_Full_Name(17, 0), "Baubuche GL75 GL75 flachkant");
    // This special grade value asks for the prefix alone. The gypsum prefix keeps its trailing
    // blank, while the one for OSB has none.
    EXPECT_EQ(Get_Material_Full_Name(5, static_cast<int>(MATERIAL_PREFIX_ONLY)), "Gipskarton ");
    EXPECT_EQ(Get_Material_Full_Name(4, 0), "OSB 2");
    EXPECT_EQ(Get_Material_Full_Name(4, static_cast<int>(MATERIAL_PREFIX_ONLY)), "OSB");
    // An unknown grade leaves just the type name for softwood, but steel sheet shows question
    // marks.
    EXPECT_EQ(Get_Material_Full_Name(0, 12), "Nadelvollholz");
    EXPECT_EQ(Get_Material_Full_Name(12, 0), "Stahlblech S235 (St37)");
    EXPECT_EQ(Get_Material_Full_Name(12, 1), "Stahlblech S355 (St52)");
    EXPECT_EQ(Get_Material_Full_Name(12, 9), "Stahlblech ?????");
    EXPECT_EQ(Get_Material_Full_Name(16, 0), "Aluminiumblech 3004 H14");
    // The literal is split because a hex escape takes in every hex digit that follows; "\xF2" and
    // "27" in one piece would be read as a single, too large character.
    EXPECT_EQ(Get_Material_Full_Name(19, 2), "Steico LVL X t\xF2" "27");
    EXPECT_EQ(Get_Material_Full_Name(-11, 0), "Steico GLVL R");
    EXPECT_EQ(Get_Material_Full_Name(-13, 10), "Steico Joist SJ LVL,HB 60/300");
    EXPECT_EQ(Get_Material_Full_Name(14, 0), "frei ");
    EXPECT_EQ(Get_Material_Full_Name(15, 0), "ohne");
    EXPECT_EQ(Get_Material_Full_Name(13, 0), "nicht definiertes Material");
    EXPECT_EQ(Get_Material_Grade_Name(14, 0), "frei ");
    EXPECT_EQ(Get_Material_Grade_Name(15, 0), "--- ");
    // Steel grade index 3 also names S355 in this lookup, the grade that index 1 gives in the full
    // name above.
    EXPECT_EQ(Get_Material_Grade_Name(12, 3), "S355 (St52)");
    EXPECT_EQ(Get_Material_Grade_Name(19, 1), "X t\xF3" "24");
    EXPECT_EQ(Get_Material_Grade_Name(16, 0), "nicht definiertes Material");
    // An index outside the table names no grade (never a stale name).
    Get_Material_Grade_Name(0, 5);
    EXPECT_EQ(Get_Material_Grade_Name(0, 12), "nicht definiertes Material");
    {
        DesignCode din(false);
        EXPECT_EQ(Get_Material_Full_Name(1, 0), "Laubholz D30");
    }
    User_Material user;
    user.name = "Eiche  ";
    // Trailing blanks of the user's name are cut before the suffix is added. Without a record
    // there is no name for type 14, but a built-in type does not need one.
    EXPECT_EQ(Get_User_Material_Full_Name(14, 0, &user), "Eiche (benutzerdefiniert)");
    EXPECT_EQ(Get_User_Material_Full_Name(14, 0, nullptr), std::nullopt);
    EXPECT_EQ(Get_User_Material_Full_Name(0, 5, nullptr), "Nadelvollholz C24");
}

TEST(MaterialLists, CountsWidthsOrderAndColour) {
    // Lists and colours are shared, so the test starts from a reset state rather than from what
    // earlier calls left.
    Reset_Material_Catalogue();
    struct Case {
        int type, width, count;
        std::string first, last;
    } cases[] = {
        {0, 7, 12, "C14", "C50"},         {2, 10, 14, "GL20h", "GL32c"},      {3, 10, 8, "GL24h (BS11)", "GL36c (BS18)"},
        {4, 6, 3, "OSB 2", "OSB 4"},      {5, 6, 3, "GKB", "GKBi"},           {6, 6, 6, "F20/10", "F60/10"},
        {7, 7, 4, "Typ P4", "Typ P7"},    {8, 7, 2, "Hart", "Mittelhart"},    {9, 5, 5, "10 mm", "25 mm"},
        {10, 7, 1, "21-75 mm", "21-75 mm"}, {11, 7, 2, "21-24 mm", "27-69 mm"}, {12, 9, 2, "S235 (St37)", "S355 (St52)"},
        {14, 4, 1, "-----", "-----"},     {15, 4, 1, "-----", "-----"},       {16, 15, 97, "3004 H14", "6082 T6 (T)"},
        {17, 8, 2, "GL75 flachkant", "GL75 hochkant"}, {18, 11, 3, "S 40 mm", "Q 40 mm"}, {19, 7, 3, "R", "X t\xF2" "27"},
        {-11, 7, 1, "R", "R"},            {-12, 16, 8, "SW LVL,HB 45/160", "SW LVL,HB 60/300"},
        {-13, 17, 23, "SJ LVL,HB 45/200", "SJ LVL,HB 60/500"}, {-1, 14, 4, "Nadelholz", "Brettschicht DIN"},
        {-2, 2, 3, " 1", " 3"},           {-3, 14, 9, "Nadelholz", "Faserplatte"}, {-4, 14, 4, "Platte parallel", "Scheibe senkrecht"},
        {-5, 14, 4, "Nadelholz", "Brettschicht DIN"},
    };
    DesignCode ec5(true);
    for (const Case& c : cases) {
        // Preset to -1, so that an output which was never written cannot match.
        int width = -1, count = -1;
        const auto* list = Get_Material_Grade_List(c.type, &width, &count, 3);
        ASSERT_NE(list, nullptr) << c.type;
        EXPECT_EQ(width, c.width) << c.type;
        EXPECT_EQ(count, c.count) << c.type;
        // Limited to the reported count, which is what tells a caller how much of the list to
        // show.
        const auto texts = Texts(*list, count);
        EXPECT_EQ(texts.front(), c.first) << c.type;
        EXPECT_EQ(texts.back(), c.last) << c.type;
    }
    int width = -1, count = -1;
    const auto* hard = Get_Material_Grade_List(1, &width, &count, 3);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(Texts(*hard, count).front(), "D18");
    {
        // The list changes with the design code: eight hardwood grades from D18 under EC5, six
        // from D30 under DIN 1052.
        DesignCode din(false);
        hard = Get_Material_Grade_List(1, &width, &count, 3);
        EXPECT_EQ(count, 6);
        EXPECT_EQ(Texts(*hard, count).front(), "D30");
    }
    // Both calls return no list, but differ in their outputs: type -999 still reports width 4 and
    // count 1, while type 13 writes nothing. A caller must test the pointer before relying on the
    // count.
    EXPECT_EQ(Get_Material_Grade_List(-999, &width, &count, 3), nullptr);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(count, 1);
    width = count = -1;
    EXPECT_EQ(Get_Material_Grade_List(13, &width, &count, 3), nullptr);
    EXPECT_EQ(width, -1);
    // The last colour asked for holds in every list; "-----" and the grey entry keep theirs.
    Get_Material_Grade_List(0, nullptr, nullptr, 1);
    Get_Material_Grade_List(4, nullptr, nullptr, 2);
    EXPECT_EQ(Get_Material_Grade_List(2, nullptr, nullptr, 2)->at(5).colour, 2);
    EXPECT_EQ(Get_Material_Grade_List(0, nullptr, nullptr, 2)->at(0).colour, 2);
    EXPECT_EQ(Get_Material_Grade_List(14, nullptr, nullptr, 2)->at(0).colour, 0);
    // Entry 2 of this list stays grey whatever colour is requested, while its neighbour takes the
    // new one.
    EXPECT_EQ(Get_Material_Grade_List(-5, nullptr, nullptr, 2)->at(2).colour, MATERIAL_LIST_GREY);
    EXPECT_EQ(Get_Material_Grade_List(-5, nullptr, nullptr, 2)->at(1).colour, 2);
}

TEST(MaterialLists, PanelTypeLists) {
    int width = 0, count = 0;
    // The code stored with an entry is the material type, 19 for the last one, and not its
    // position in the list.
    const auto& sheathing = Get_Sheathing_Material_List(&width, &count, 4);
    EXPECT_EQ(width, 11);
    EXPECT_EQ(count, 7);
    EXPECT_STREQ(sheathing.back().text, "Steico LVL");
    EXPECT_EQ(sheathing.back().code, 19);
    const auto& panels = Get_Panel_Material_List(&width, &count, 4);
    EXPECT_EQ(count, 10);
    EXPECT_STREQ(panels[0].text, "OSB");
    EXPECT_STREQ(panels[7].text, "Kerto-Q");
    EXPECT_EQ(panels[8].code, 14);
    EXPECT_STREQ(panels[9].text, "Ohne");
    // Width and count may be null; the vector's own size then agrees with the count reported
    // above.
    EXPECT_EQ(Get_Panel_Material_List(nullptr, nullptr, 4).size(), 10u);
}

}  // namespace
