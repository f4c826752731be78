// The tree of checks: labels, selection across rebuilds, the type filter.

#include <vector>

#include "checkset/checks_tree.h"
#include "ck_fixture.h"
#include "platform/screen.h"

namespace {

// Checks how the tree of checks is built from the list of checks, cleared and rebuilt. The fixture
// fills the shared check list with two checks that both own a collective 7, and each test sets
// fields of the shared tree state before it calls the builder. The builder reads the remembered
// selection there, four numbers with the check first, looks the elements up again and writes back
// the numbers it found. Records and elements refer to each other, so the tests follow the links
// both ways. Two further tests cover the icons and their colours.
class ChecksTree : public CheckLib {
protected:
    // The checks point at these two types, so they are members of the fixture and outlive the test
    // body.
    NchwType typeA, typeB;
    void SetUp() override {
        CheckLib::SetUp();
        Reset_Nchw_Tree_State();
        typeA.id = 221;
        typeB.id = 43;
        // Check 12 is added before check 3, so list order differs from number order. The number 12
        // is also used for a collective, and collective 7 exists under both checks, so a number
        // alone never identifies an element.
        add_check(12, "Biegung", &typeA, {1}, {7, 12}, {});
        add_check(3, "Durchbiegung", &typeB, {}, {7}, {2});
    }
    void TearDown() override {
        Reset_Nchw_Tree_State();
        CheckLib::TearDown();
    }
    static Nchw* add_check(int number, const std::string& name, const NchwType* type, std::vector<int> extrs,
                           std::vector<int> lkoms, std::vector<int> gens) {
        Nchw* c = New_Nchw();
        c->number = number;
        c->name = name;
        // Pads the name with blanks to the fixed width, or cuts a longer one. The labels are
        // expected without this padding, as in "12: Biegung".
        c->name.resize(NCHW_NAME_WIDTH, ' ');
        c->type = type;
        for (int n : extrs) New_Nchw_Extr(c)->number = n;
        for (int n : lkoms) {
            NchwLkom* l = New_Nchw_Lkom(c);
            l->number = n;
            // Blanks on both sides show that the label is trimmed at both ends, giving "7:
            // Kollektiv".
            l->name = "  Kollektiv  ";
        }
        for (int n : gens) New_Lkom_Gen_Rule(c)->number = n;
        return c;
    }
    static std::vector<std::string> labels(const TreeElement* e) {
        std::vector<std::string> out;
        for (auto& ch : e->children()) out.push_back(ch->item.text);
        return out;
    }
};

TEST_F(ChecksTree, WithoutTheManagerNothingIsBuiltAndTheSelectionSurvives) {
    // Nchw_Tree_Exists is not set here, unlike in the tests below, so building and clearing must
    // leave the remembered numbers alone.
    Nchw_Tree_State().Nchw_Tree_Selection = {12, -1, 7, -1};
    Build_Nchw_Tree(1);
    Clear_Nchw_Tree(1);
    EXPECT_EQ(Nchw_Tree_State().Nchw_Tree, nullptr);
    EXPECT_EQ(Nchw_Tree_State().Nchw_Tree_Selection, (std::array<int, 4>{12, -1, 7, -1}));
}

TEST_F(ChecksTree, LabelsKindsAndOrder) {
    Nchw_Tree_State().Nchw_Tree_Exists = 1;
    Build_Nchw_Tree(0);
    const TreeElement* root = Nchw_Tree_State().root;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->item.text, "Nachweise");
    EXPECT_EQ(root->item.state, 0x8002);
    EXPECT_EQ(labels(root), (std::vector<std::string>{"12: Biegung", "3: Durchbiegung"}));
    const TreeElement* first = root->children()[0].get();
    EXPECT_EQ(first->item.state, 0x8002);
    ASSERT_EQ(first->children().size(), 3u);  // the rule, then the two collectives
    EXPECT_EQ(Nchw_Tree_Object(first->children()[0].get()).kind, NCHW_TREE_EXTR);
    EXPECT_EQ(first->children()[1]->item.text, "7: Kollektiv");
    EXPECT_EQ(first->children()[1]->item.state, 0x8010);
    EXPECT_EQ(first->children()[1]->item.image_kind, NCHW_TREE_LKOM);
    EXPECT_EQ(Nchw_Tree_Object(first).object, Nchw_List()[0].get());
    // Every record knows its element.
    EXPECT_EQ(reinterpret_cast<const TreeElement*>(Nchw_List()[1]->gens[0]->treeItem),
              root->children()[1]->children()[1].get());
    // Nothing remembered: nothing shown, all four numbers −1.
    EXPECT_EQ(Nchw_Tree_State().shown, nullptr);
    EXPECT_EQ(Nchw_Tree_State().Nchw_Tree_Selection, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST_F(ChecksTree, TheSelectionIsFoundOnlyUnderTheRememberedCheck) {
    struct Case {
        std::array<int, 4> remembered;
        std::array<int, 4> kept;
        std::string shown;  // label of the shown element, empty: none
    };
    // In the second case check 3 is found but has no collective 12, so that number becomes -1 and
    // the check itself is shown. In the third the check is missing, so collective 7 is dropped
    // too, although other checks have one.
    const Case cases[] = {
        {{3, -1, 7, -1}, {3, -1, 7, -1}, "7: Kollektiv"},   // collective 7 of check 3, not of check 12
        {{3, -1, 12, -1}, {3, -1, -1, -1}, "3: Durchbiegung"},  // 12 exists only under check 12
        {{99, -1, 7, -1}, {-1, -1, -1, -1}, ""},             // the check is gone
        {{12, 1, -1, -1}, {12, 1, -1, -1}, "1: "},
    };
    Nchw_Tree_State().Nchw_Tree_Exists = 1;
    for (const Case& c : cases) {
        // Must be set before the build, which overwrites it with what it found. Each case builds
        // over the tree left by the case before.
        Nchw_Tree_State().Nchw_Tree_Selection = c.remembered;
        Build_Nchw_Tree(1);
        EXPECT_EQ(Nchw_Tree_State().Nchw_Tree_Selection, c.kept) << c.shown;
        const TreeElement* shown = Nchw_Tree_State().shown;
        if (c.shown.empty()) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.shown;
        EXPECT_EQ(shown->item.text.substr(0, c.shown.size()), c.shown);
        EXPECT_EQ(getTreeViewSelection(Nchw_Tree_State().Nchw_Tree), shown);
        if (c.kept[2] == 7) {
            // Both checks have a collective labelled "7: Kollektiv", so the text cannot tell them
            // apart. Only the object shows that the one under check 3, second in the list, was
            // chosen.
            EXPECT_EQ(Nchw_Tree_Object(shown).object, Nchw_List()[1]->lkoms[0].get());
        }
    }
    // Rebuilding twice keeps it (the builder renews what it consumed).
    Nchw_Tree_State().Nchw_Tree_Selection = {3, -1, 7, -1};
    Build_Nchw_Tree(1);
    Clear_Nchw_Tree(0);
    Build_Nchw_Tree(0);
    EXPECT_EQ(Nchw_Tree_State().Nchw_Tree_Selection, (std::array<int, 4>{3, -1, 7, -1}));
    EXPECT_EQ(labels(Nchw_Tree_State().root).size(), 2u);  // cleared items are not doubled
}

TEST_F(ChecksTree, ATypeFilterHidesItsChecksAndTheirRules) {
    Nchw_Tree_State().Nchw_Tree_Exists = 1;
    // A filter result of 0 hides the type, here 43 and with it check 3.
    Nchw_Tree_State().Nchw_Type_Filter = [](int id) { return id == 43 ? 0 : 1; };
    // Added behind the hidden check, so the test also shows that the builder skips a filtered
    // check and carries on with the next.
    add_check(20, "Auflager", &typeA, {}, {}, {});
    Build_Nchw_Tree(1);
    EXPECT_EQ(labels(Nchw_Tree_State().root), (std::vector<std::string>{"12: Biegung", "20: Auflager"}));
    EXPECT_EQ(Nchw_List()[1]->lkoms[0]->treeItem, 0);
}

TEST_F(ChecksTree, ClearingForgetsEveryElement) {
    Nchw_Tree_State().Nchw_Tree_Exists = 1;
    Build_Nchw_Tree(0);
    Clear_Nchw_Tree(1);
    // The root element survives clearing and only loses its children.
    EXPECT_TRUE(Nchw_Tree_State().root->children().empty());
    for (auto& c : Nchw_List()) {
        // A stale value here would be the address of an element no longer in the tree.
        EXPECT_EQ(c->treeItem, 0);
        for (auto& l : c->lkoms) EXPECT_EQ(l->treeItem, 0);
    }
}

TEST_F(ChecksTree, IconsHaveOneColourPerPlane) {
    // Indexed by the icon kind, from the check at 0 to the generation rule at 3.
    const std::size_t planes[] = {5, 6, 6, 7};
    for (int k = 0; k < 4; ++k) {
        const TreeImage* img = Nchw_Tree_Icon(k);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->layers.size(), planes[k]) << k;
        // Colours belong to layers by index, so the two lists must have the same length.
        EXPECT_EQ(img->colours.size(), planes[k]) << k;
        EXPECT_EQ(img->layers[0].width, 22);
        EXPECT_EQ(img->layers[0].height, 19);
    }
    // Transparent planes: 4th of the check, 5th of the others.
    EXPECT_EQ(Nchw_Tree_Icon(0)->colours[3], -1);
    EXPECT_EQ(Nchw_Tree_Icon(3)->colours[4], -1);
    EXPECT_EQ(Get_Lkom_Icon(), Nchw_Tree_Icon(2));
}

// The plane colours of the three rule icons, in plane order; −1 transparent.
TEST_F(ChecksTree, RuleIconPalettesFollowTheirPlanes) {
    // Colours are stored as indices of the nearest available colour, so the expected values go
    // through the same lookup instead of being fixed numbers.
    const auto rgb = [](int r, int g, int b) { return Nearest_Color_Index(r, g, b); };
    struct Case {
        void (*init)();
        int kind;
        std::vector<int> colours;
    } cases[] = {
        {Init_Extr_Icon_Palette, NCHW_TREE_EXTR,
         {rgb(0, 0, 0), rgb(192, 192, 192), rgb(128, 128, 128), rgb(0, 0, 192), -1, rgb(255, 255, 255)}},
        {Init_Lkom_Icon_Palette, NCHW_TREE_LKOM,
         {rgb(0, 0, 0), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0), -1, rgb(255, 255, 255)}},
        {Init_Gen_Icon_Palette, NCHW_TREE_GEN,
         {rgb(0, 0, 0), rgb(128, 128, 0), rgb(128, 128, 128), rgb(255, 0, 0), -1, rgb(255, 255, 0),
          rgb(255, 255, 255)}},
    };
    for (const Case& c : cases) {
        c.init();
        EXPECT_EQ(Nchw_Tree_Icon(c.kind)->colours, c.colours) << c.kind;
    }
    // The first two palettes differ only in their fourth plane. If both colours fell on the same
    // index, the comparisons above could not notice swapped tables.
    EXPECT_NE(rgb(0, 0, 192), rgb(255, 0, 0));  // the two tables really differ
}

}  // namespace
