// The menus chosen by variant and design code, their item tables and keys,
// the check views' menus and the layout by availability.

#include <numeric>

#include "diagram_frame_fixture.h"
#include "checks/check_runs.h"
#include "model/norm.h"
#include "model/settings.h"

namespace {

// Checks the item tables of the result menus and the state that picks one of them.
// Setup_Result_Menus stores the section, utilisation, load-case and action menus in
// Result_Menu_State and empties the check-view slots; Select_View then decides which menu
// Current_Result_Menu answers. Keys and Sizes flatten a menu into a list, so that a whole table or
// layout is compared at once. Availability flags and view slots are set by hand here, with no
// calculation run.
std::vector<int> Keys(const ResultMenu& m) {
    std::vector<int> k;
    // Hidden items and repeated keys are kept, so position k of the list is item k of the menu.
    for (const auto& i : m.items) k.push_back(i.key);
    return k;
}

// The layout of the main window: availability callbacks of every shown item.
std::vector<int> Sizes(ResultMenu& m) {
    std::vector<int> s;
    // State 0 hides an item whatever its size; otherwise the callback wins over the fixed size.
    // Nothing is written back to the menu, so the same menu can be measured again after a flag
    // changes.
    for (auto& i : m.items) s.push_back(i.state == 0 ? 0 : i.size_fct ? i.size_fct() : i.size);
    return s;
}

struct VariantCase {
    int variant;
    int expected;  // menu id, -1: unchanged (none)
};

TEST_F(DiagramTest, SectionDrawingMenuFollowsTheVariant) {
    const VariantCase cases[] = {{0, MENU_SECTION_BEAM}, {1, MENU_SECTION_BUILT_UP}, {2, MENU_SECTION_FLOOR}};
    for (const auto& c : cases) {
        Component_Settings().Component_Variant = c.variant;
        EXPECT_EQ(Setup_Result_Menus(), 0);
        // Addresses are compared: the state must point at the shared menu itself, not at an equal
        // copy.
        EXPECT_EQ(Result_Menu_State().Section_Drawing_Menu, &Result_Menu(c.expected)) << c.variant;
    }
    EXPECT_EQ(Result_Menu(MENU_SECTION_BEAM).items.size(), 3u);
    EXPECT_EQ(Result_Menu(MENU_SECTION_BUILT_UP).items.size(), 2u);
    EXPECT_EQ(Result_Menu(MENU_SECTION_FLOOR).items.size(), 2u);
    // The state -1 is not 0, so a layout counts this item as shown.
    EXPECT_EQ(Result_Menu(MENU_SECTION_BEAM).items[0].state, -1);
    // A variant outside 0 to 2 keeps the menu it had; none at first.
    Reset_Result_Menus();
    // The reset before this matters: the loop ended with variant 2, and without it the floor menu
    // would still be set here.
    Component_Settings().Component_Variant = 5;
    Setup_Result_Menus();
    EXPECT_EQ(Result_Menu_State().Section_Drawing_Menu, nullptr);
    EXPECT_EQ(Current_Graphics_Menu(), nullptr);
}

// Every static menu by its name, with the item count and the section
// drawings' bands as the menu tables give them.
TEST_F(DiagramTest, MenusByName) {
    struct Named {
        // A pointer to the accessor, called only in the loop below.
        ResultMenu& (*menu)();
        int id;
        std::size_t items;
    } named[] = {{Section_Menu_Beam, MENU_SECTION_BEAM, 3},
                 {Section_Menu_BuiltUp, MENU_SECTION_BUILT_UP, 2},
                 {Section_Menu_Floor, MENU_SECTION_FLOOR, 2},
                 {Utilisation_Menu, MENU_UTILISATION, 3},
                 {Load_Case_Menu, MENU_LOAD_CASE, 13},
                 {Action_Menu, MENU_ACTION, 13},
                 {Capacity_Menu_EN1995, MENU_CAPACITY_EC5, 38},
                 {Capacity_Menu_DIN1052, MENU_CAPACITY_DIN1052, 38},
                 {Deflection_Menu_EN1995, MENU_DEFLECTION_EC5, 8},
                 {Deflection_Rare_Menu_DIN1052, MENU_DEFLECTION_RARE_DIN1052, 5},
                 {Deflection_QuasiPermanent_Menu_DIN1052, MENU_DEFLECTION_QUASI_DIN1052, 4},
                 {Fire_Menu_EN1995, MENU_FIRE_EC5, 16},
                 {Fire_Menu_DIN1052, MENU_FIRE_DIN1052, 16},
                 {Vibration_Menu_EN1995, MENU_VIBRATION_EC5, 2},
                 {Check_Menu_App71, MENU_CHECK_APP71, 24},
                 {Deflection_Menu_App71, MENU_DEFLECTION_APP71, 2}};
    for (const Named& n : named) {
        EXPECT_EQ(&n.menu(), &Result_Menu(n.id)) << n.id;
        EXPECT_EQ(n.menu().items.size(), n.items) << n.id;
    }
    for (ResultMenu& (*section)() : {Section_Menu_Beam, Section_Menu_BuiltUp, Section_Menu_Floor}) {
        EXPECT_EQ(section().items[0].state, -1);
        // These are the sizes held in the table; size_fct is not asked. A layout that stores the
        // callback's answer in size, as Draw_Menu of the result area test does, replaces them.
        EXPECT_EQ(section().items[0].size, 65);
        EXPECT_EQ(section().items[1].size, 80);
    }
    EXPECT_STREQ(Section_Menu_Beam().items[2].title, "TR\x8EGER VORDERANSICHT (Verst\x84rkung rechts)");
    EXPECT_STREQ(Section_Menu_BuiltUp().items[1].title, "TR\x8EGER ANSICHT");
    EXPECT_STREQ(Section_Menu_Floor().items[1].title, "TR\x8EGER SCHNITT");
}

TEST_F(DiagramTest, SetupChoosesTheMenusAndEmptiesTheCheckViews) {
    auto& run = Check_Run_State();
    // A filled slot and non-zero flags are planted first; otherwise the checks for emptied views
    // below could pass without setup doing anything.
    run.Check_Result_Views[1] = &Check_Views_EN1995()[1];
    run.Check_Result_Flags = 0x10001;
    Result_View_State().Result_View_Options = 0xff;
    Component_Settings().Design_Norm = NORM_EC5;
    Setup_Result_Menus();
    // Held by reference, so the last check sees what the second setup wrote.
    const ResultMenuState& s = Result_Menu_State();
    EXPECT_EQ(s.System_Result_Menu, &Result_Menu(MENU_UTILISATION));
    EXPECT_EQ(s.Load_Case_Result_Menu, &Result_Menu(MENU_LOAD_CASE));
    EXPECT_EQ(s.Action_Result_Menu, &Result_Menu(MENU_ACTION));
    EXPECT_EQ(s.Check_View_Code, CHECK_CODE_EC5);
    EXPECT_EQ(Check_Result_View_Count(), 5);
    EXPECT_EQ(run.Check_Result_Flags, 0);
    for (const auto* v : run.Check_Result_Views) EXPECT_EQ(v, nullptr);
    // Setup clears bit 0, sets bit 27 and leaves the other bits alone: 0xff becomes 0x80000fe.
    EXPECT_EQ(Result_View_State().Result_View_Options, (0xff & ~1) | (1 << 27));
    // A second setup in the same state must choose the code anew instead of keeping the one from
    // before.
    Component_Settings().Design_Norm = 0;
    Setup_Result_Menus();
    EXPECT_EQ(s.Check_View_Code, CHECK_CODE_DIN1052);
}

TEST_F(DiagramTest, CheckViewsShowTheMenuOfTheirCodeAndIndex) {
    const auto& ec5 = Check_Views_EN1995();
    const auto& din = Check_Views_DIN1052();
    const int ec5_menus[] = {MENU_UTILISATION, MENU_CAPACITY_EC5, MENU_DEFLECTION_EC5, MENU_FIRE_EC5,
                             MENU_VIBRATION_EC5};
    const int din_menus[] = {MENU_UTILISATION, MENU_CAPACITY_DIN1052, MENU_DEFLECTION_RARE_DIN1052,
                             MENU_DEFLECTION_QUASI_DIN1052, MENU_FIRE_DIN1052};
    // The same index means different things in the two codes: fire is at 3 in the EN 1995 table
    // but at 4 in the DIN 1052 table. Only index 0, the utilisation, agrees.
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(Check_View_Menu(&ec5[k]), &Result_Menu(ec5_menus[k])) << k;
        EXPECT_EQ(Check_View_Menu(&din[k]), &Result_Menu(din_menus[k])) << k;
    }
    EXPECT_EQ(Check_View_Menu(&Check_Views_App71()[3]), &Result_Menu(MENU_DEFLECTION_APP71));
    // A view that belongs to none of the tables has no menu, so callers must be ready for a null
    // answer.
    CheckResultView stray;
    EXPECT_EQ(Check_View_Menu(&stray), nullptr);
    EXPECT_EQ(Check_View_Menu(nullptr), nullptr);

    // The result area shows the menu of the selected view.
    Setup_Result_Menus();
    // Filled by hand after the setup, since the setup empties these slots. The 2 given to
    // Select_View is the index of this slot.
    Check_Run_State().Check_Result_Views[2] = &ec5[2];
    Select_View(VIEW_CHECK, 2);
    EXPECT_EQ(Current_Result_Menu(), &Result_Menu(MENU_DEFLECTION_EC5));
    Select_View(VIEW_LOAD_CASE, 0);
    EXPECT_EQ(Current_Result_Menu(), &Result_Menu(MENU_LOAD_CASE));
    Select_View(VIEW_ACTION, 0);
    EXPECT_EQ(Current_Result_Menu(), &Result_Menu(MENU_ACTION));
    Select_View(VIEW_CHECK, 3);  // a slot no run filled
    EXPECT_EQ(Current_Result_Menu(), nullptr);
}

TEST_F(DiagramTest, MenuTablesHoldTheirItemsWithTheScreenSelectionKeys) {
    EXPECT_EQ(Keys(Result_Menu(MENU_UTILISATION)), (std::vector<int>{5201, 5011, -1}));
    // The action menu below has the same keys moved up by 4000, such as 2712 and 6712. 2021 and
    // 2031 each stand twice because two neighbouring items share one selection key; a key
    // therefore does not identify a single item.
    EXPECT_EQ(Keys(Result_Menu(MENU_LOAD_CASE)), (std::vector<int>{2000, 2011, 2701, 2712, 2702, 2722, 2713, 2703,
                                                                    2723, 2021, 2021, 2031, 2031}));
    EXPECT_EQ(Keys(Result_Menu(MENU_ACTION)), (std::vector<int>{6000, 6011, 6701, 6712, 6702, 6722, 6713, 6703,
                                                                 6723, 6021, 6021, 6031, 6031}));
    // One list serves both design codes: their capacity menus must agree in number and order of
    // items.
    const std::vector<int> capacity = {15722, 15702, 15742, 15723, 15703, 15743, 15727, 15730, 15707, 15747,
                                       15750, 15728, 15731, 15708, 15748, 15751, 15732, 15752, 15726, 15706,
                                       15746, 15729, 15733, 15709, 15749, 15753, 15791, 15021, 15021, 15031,
                                       15031, 15022, 15032, 15023, 15033, 15011, 15012, 15013};
    EXPECT_EQ(Keys(Result_Menu(MENU_CAPACITY_EC5)), capacity);
    EXPECT_EQ(Keys(Result_Menu(MENU_CAPACITY_DIN1052)), capacity);
    EXPECT_EQ(Keys(Result_Menu(MENU_FIRE_EC5)), (std::vector<int>{18702, 18703, 18707, 18708, 18706, 18791, 18021,
                                                                   18021, 18031, 18031, 18022, 18032, 18023, 18033,
                                                                   18011, 18012}));
    // EN 1995 joins in one menu what DIN 1052 splits into the rare and the quasi-permanent one.
    // The joined menu ends with the single key 16791, while the quasi-permanent menu alone has its
    // own 17791.
    EXPECT_EQ(Keys(Result_Menu(MENU_DEFLECTION_EC5)),
              (std::vector<int>{16761, 16762, 16763, 16764, 17761, 17762, 17763, 16791}));
    EXPECT_EQ(Keys(Result_Menu(MENU_DEFLECTION_RARE_DIN1052)), (std::vector<int>{16761, 16762, 16763, 16764, 16791}));
    EXPECT_EQ(Keys(Result_Menu(MENU_DEFLECTION_QUASI_DIN1052)), (std::vector<int>{17761, 17762, 17763, 17791}));
    EXPECT_EQ(Keys(Result_Menu(MENU_VIBRATION_EC5)), (std::vector<int>{19001, 19002}));
    EXPECT_EQ(Result_Menu(MENU_CHECK_APP71).items.size(), 24u);
    // Titles are code page 850 bytes.
    EXPECT_STREQ(Result_Menu(MENU_CAPACITY_EC5).items[1].title, "Extr. BIEGEMOMENT (Haupttr\x84ger)");
    // The literal is split after \x9A because the B that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_STREQ(Result_Menu(MENU_DEFLECTION_EC5).items[6].title, "\x9A" "BERH\x99HUNG");
    EXPECT_STREQ(Result_Menu(MENU_DEFLECTION_EC5).items[1].title, "Ma\xE1geb. DURCHBIEGUNG (inst,req)");
}

// With only the w_inst check switched on the deflection view shows the two
// inst items and the largest utilisation; the camber is never shown.
TEST_F(DiagramTest, DeflectionViewOffersTheCasesSwitchedOn) {
    Result_Availability().deflection_1 = 1;
    EXPECT_EQ(Sizes(Result_Menu(MENU_DEFLECTION_EC5)), (std::vector<int>{100, 100, 0, 0, 0, 0, 0, 100}));
    Result_Availability().deflection_3 = 1;
    // The first flag is still set, so the cases add up: items 0 and 1 stay and items 4 and 5 join
    // them. Index 6, the camber, remains 0.
    EXPECT_EQ(Sizes(Result_Menu(MENU_DEFLECTION_EC5)), (std::vector<int>{100, 100, 0, 0, 100, 100, 0, 100}));
}

// A beam without reinforcements hides every reinforcement item.
TEST_F(DiagramTest, ReinforcementItemsFollowTheReinforcements) {
    ResultMenu& m = Result_Menu(MENU_LOAD_CASE);
    std::vector<int> s = Sizes(m);
    EXPECT_EQ(s[3], 0);  // moment, left
    EXPECT_EQ(s[4], 100);
    EXPECT_EQ(s[5], 0);
    Result_Availability().left_present = 1;
    // Sizes returns a snapshot, so the list must be built again after the flag changes.
    s = Sizes(m);
    EXPECT_EQ(s[3], 100);
    EXPECT_EQ(s[6], 100);  // shear force, left
    // Only the left side was switched on; the moment of the right side stays hidden.
    EXPECT_EQ(s[5], 0);
}

// The views of application number 71 read a buffer that no run fills: its
// utilisation curves still reach 1 with the utilisation flags (34), as
// every utilisation curve does; its force and stress curves keep the flags
// of check curves (37) and the empty range -0.1 to 0.1 (the frame's start).
TEST_F(DiagramTest, App71UtilisationCurvesReachOne) {
    struct Case {
        int menu, index;
    };
    // Counted so that the test cannot pass by drawing nothing or by sorting every curve into one
    // group.
    int utilisation = 0, other = 0;
    for (const Case c : {Case{MENU_CHECK_APP71, 1}, Case{MENU_CHECK_APP71, 2}, Case{MENU_DEFLECTION_APP71, 3}}) {
        // The draw callbacks take only a rectangle, so the view they read has to be selected
        // beforehand.
        Select_View(VIEW_CHECK, c.index);
        for (const auto& i : Result_Menu(c.menu).items) {
            if (!i.draw) continue;
            // The trace collects plots over successive draws; without clearing it, the second item
            // would already find two.
            Diagram_Trace().plots.clear();
            // Called directly, past the layout, so that curves are drawn even where availability
            // would hide them.
            i.draw(0, 0, 800, 100);
            ASSERT_EQ(Diagram_Trace().plots.size(), 1u) << i.title;
            const XYPlotSimple& p = Diagram_Trace().plots[0];
            // The title alone tells the two kinds apart, so each drawn item of these menus needs
            // one; a null title would break the string built here.
            const bool u = std::string(i.title).find("AUSNUTZUNG") != std::string::npos;
            SCOPED_TRACE(i.title);
            EXPECT_EQ(p.flags, (u ? 34 : 37) | 0x1000000);
            EXPECT_FLOAT_EQ(p.vmin, -0.1f);
            EXPECT_FLOAT_EQ(p.vmax, u ? 1.0f : 0.1f);
            (u ? utilisation : other)++;
        }
    }
    // The check menu is walked twice, for views 1 and 2, which gives 2 * 4 + 1 = 9.
    EXPECT_EQ(utilisation, 2 * 4 + 1);  // four per check view, one in the deflection view
    EXPECT_GT(other, 0);
}

}  // namespace
