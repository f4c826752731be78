#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "../base/stream_helpers.h"
#include "loads/loadmodel.h"
#include "model/settings.h"
#include "model_fixture.h"
#include "old_formats.h"
#include "nad/nad_ec3.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "nad/nad_legacy.h"
#include "nad/nad_link.h"
#include "nad/nad_set.h"
#include "platform/environment.h"
#include "platform/messages.h"

namespace {

// The print list's output-scope block in its current form, as the print
// list reads and writes it.
std::vector<int> scope_values;
int read_scope(std::FILE* f, int) {
    scope_values.assign(6, 0);
    for (int& v : scope_values)
        if (!Scan_Decimal_Int(f, v)) return 1;
    return 0;
}
int write_scope(std::FILE* f) {
    if (scope_values.size() != 6) scope_values.assign(6, 0);
    const auto& v = scope_values;
    return std::fprintf(f, " %d %d %d\n %d %d\n %d\n", v[0], v[1], v[2], v[3], v[4], v[5]) > 0 ? 0 : 1;
}
class SettingsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The national-annex sets as shipped; no user sets.
        setenv("DATA", BRTH_DATA_DIR, 1);
        unsetenv("RUDA");
        Nad_Reset_Legacy_State();
        Nad_Reset_Link_State();
        install_hooks();
        unsetenv("VUR_APPLICATION");
        Reset_CurOb();
        Clear_Answers();
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Design_EC3_Nad_Params = nullptr;
        Nad_Reset_Set_State();
        Nad_Reset_Legacy_State();
        Nad_Reset_Link_State();
        unsetenv("DATA");
        unsetenv("VUR_APPLICATION");
        Reset_CurOb();
        Reset_Loads_State();
        ModelTest::TearDown();
    }
    static void install_hooks() {
        auto& h = Global_Data_Hooks();
        h.read_output_scope = read_scope;
        h.write_output_scope = write_scope;
        Nad_Reset_Set_State();
        Nad_Get_EC5_Params()->w_inst_limit = {333, 166};
        scope_values = {1, 2, 3, 4, 5, 6};
        Reset_Loads_State();
        Einw_Action_List() = Create_LoadModel();
        Add_Einw_To_List(Einw_Action_List().get(), 1, 0, 0, 1, 1, "E", 0, nullptr);
    }
    static std::string write_settings() {
        FilePtr f = Empty_Stream();
        testing::internal::CaptureStdout();
        EXPECT_EQ(Write_Component_Settings(f.get()), 0);
        testing::internal::GetCapturedStdout();
        return Contents(f.get());
    }
    static int read_settings(const std::string& text) {
        FilePtr f = Stream_With(text);
        testing::internal::CaptureStdout();
        const int r = Read_Component_Settings(f.get());
        testing::internal::GetCapturedStdout();
        return r;
    }
};

TEST_F(SettingsTest, GlobalDataRoundTripsByteForByte) {
    auto& c = Component_Settings();
    c.Component_Variant = VARIANT_REINFORCED_BEAM;
    c.service_class = 2;
    c.psi2 = 0.3;
    c.part[0].e0_mean = 11000;
    c.part[1].kh = 1.15;
    c.part[2].factors = {0.8, 0.9};
    c.winst_check = 1;
    c.fire_exposure[3] = {1, 0, 1, 1};
    c.screed_thickness = 45;
    c.vibration_values = {1, 2, 3, 4, 5, 6};
    c.span_limits = {300, 200, 250};
    c.Fastener_Catalogue_Versions = {1, 2, 3, 4, 5, 6, 7, 2, 9, 10, 11, 12, 13, 14, 15, 16};
    c.clt.name = "BSP 5s 160";
    c.clt.layer_count = 2;
    c.clt.layers[0] = CltLayer{0, 5, 0, 40};
    c.clt.layers[1] = CltLayer{0, 5, 1, 20};
    c.charring_rate = 0.65;
    c.Input_Assistant_Pending = 0;
    const std::string text = write_settings();
    EXPECT_EQ(text.substr(0, 5), "2\n67\n");
    EXPECT_NE(text.find(" 1 2 3\n 4 5\n 6\n"), std::string::npos);
    EXPECT_NE(text.find("\n\nACTIV_NADNAME\n\xAE" "Deutschland\xAF\n"), std::string::npos);
    EXPECT_NE(text.find(" BSP\xFE" "5s\xFE" "160\n"), std::string::npos);

    Reset_Component_Settings();
    install_hooks();
    ASSERT_EQ(read_settings(text), 0);
    EXPECT_EQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_EQ(Component_Settings().clt.name, "BSP 5s 160");
    EXPECT_EQ(Component_Settings().Globale_Format_Version, 67);
    EXPECT_EQ(write_settings(), text);

    // A component without actions starts the input assistant again.
    Einw_Action_List()->actions.clear();
    EXPECT_EQ(write_settings().substr(0, 2), "3\n");

    // An empty CLT name still leaves a word, and reads back empty.
    Component_Settings().clt.name.clear();
    const std::string empty_name = write_settings();
    ASSERT_EQ(read_settings(empty_name), 0);
    EXPECT_EQ(Component_Settings().clt.name, "");
    EXPECT_EQ(Component_Settings().clt.layer_count, 2);
}

// psi2 of creep on line 9 with its mark: 0.6 and 0 while the calculation
// derives it; an entered value other than 0.6 needs no mark (as in older
// files), an entered 0.6 has the mark 1.
TEST_F(SettingsTest, CreepPsi2KeepsWhetherItWasEntered) {
    struct Case {
        double psi2;
        int entered;
        const char* line;  // as written
    };
    const Case cases[] = {
        {0.6, 0, "0 1 0.600000 0.000000\n"},
        {0.3, 0, "0 1 0.600000 0.000000\n"},  // derived: the entered value is not kept
        {0.6, 1, "0 1 0.600000 1.000000\n"},
        {0.45, 1, "0 1 0.450000 0.000000\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        auto& c = Component_Settings();
        // Stored alike for every variant (application 171 reads variant 0).
        c.Component_Variant = VARIANT_REINFORCED_BEAM;
        c.psi2 = k.psi2;
        c.psi2_entered = k.entered;
        const std::string text = write_settings();
        ASSERT_NE(text.find(k.line), std::string::npos);
        Reset_Component_Settings();
        install_hooks();
        ASSERT_EQ(read_settings(text), 0);
        EXPECT_EQ(Component_Settings().psi2_entered, k.entered);
        EXPECT_EQ(write_settings(), text);
        // The same line without the mark, as older files have it.
        std::string unmarked = text;
        const std::size_t at = unmarked.find(k.line);
        unmarked.replace(at, std::string(k.line).size(), std::string(k.line).substr(0, 12) + " 0.000000\n");
        Reset_Component_Settings();
        install_hooks();
        ASSERT_EQ(read_settings(unmarked), 0);
        EXPECT_EQ(Component_Settings().psi2_entered, k.entered && k.psi2 != 0.6 ? 1 : 0);
    }
}

// The nine part dimensions of a built-up section: widths b0, b1, b2 and
// heights h0, h1 on the line after "YYYYYY", h2 opening the next line, the
// effective widths on the line after the material values of part 0.
TEST_F(SettingsTest, PartDimensionsHaveTheirPlacesInTheGlobalData) {
    auto& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 5;
    c.part_width = {1.5, 2.5, 3.5};
    c.part_height = {4.5, 5.5, 6.5};
    c.part_effective_width = {7.5, 8.5, 9.5};
    c.line13_values = {11, 12, 13};
    const std::string text = write_settings();
    EXPECT_NE(text.find(" YYYYYY\n 1.500000 2.500000 3.500000 4.500000 5.500000\n"
                        " 6.500000 11.000000 12.000000 13.000000\n XXXXX\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n 7.500000 8.500000 9.500000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"),
              std::string::npos);

    Reset_Component_Settings();
    install_hooks();
    ASSERT_EQ(read_settings(text), 0);
    EXPECT_EQ(Component_Settings().part_width, (std::array<double, 3>{1.5, 2.5, 3.5}));
    EXPECT_EQ(Component_Settings().part_height, (std::array<double, 3>{4.5, 5.5, 6.5}));
    EXPECT_EQ(Component_Settings().part_effective_width, (std::array<double, 3>{7.5, 8.5, 9.5}));
    EXPECT_EQ(Component_Settings().line13_values, (std::array<double, 3>{11, 12, 13}));
}

// The sheathing of a joist floor: its type code, its list position, its
// grade and thickness on the line of the floor's vibration values.
TEST_F(SettingsTest, SheathingGradeHasItsPlaceInTheGlobalData) {
    auto& c = Component_Settings();
    c.line29_int = 4;
    c.sheathing_material = 4;
    c.sheathing_grade = 2;
    c.sheathing_thickness = 22;
    const std::string text = write_settings();
    EXPECT_NE(text.find("\n4 4 2 22.000000 96 "), std::string::npos);
    Reset_Component_Settings();
    install_hooks();
    ASSERT_EQ(read_settings(text), 0);
    EXPECT_EQ(Component_Settings().sheathing_grade, 2);
    EXPECT_EQ(Component_Settings().sheathing_material, 4);
}

TEST_F(SettingsTest, OlderVersionsReadWithTheirDefaults) {
    struct Case {
        int v;
        int norm;
        double psi2;
        int ltb_fire;
        double room_width;
        int line29_int;
        double part1_e0, span_limit, line10_a;
        int catalogue_0;
        double clt_fv, clt_fr, charring;
        int vibration, qp_part;
    };
    // Before version 36 the deflection limits are those of the linked set:
    // l/300 for w_inst in the shipped "EC-Standardparameter"; without a link
    // (before version 30) those of the set in force.
    const Case cases[] = {
        // v  norm psi2 ltbF room  l29 part1   limit line10 cat  fv   fr   rate vib qp
        {0, 0, 0.6, 1, 0, 4, 11000, 333, 5.9, 0, 0, 0, 0.9, 0, 0},
        {2, 0, 0.6, 1, 0, 4, 11000, 333, 5.9, 0, 0, 0, 0.9, 0, 0},
        {5, 0, 0.6, 0, 4000, 4, 11000, 333, 5.9, 0, 0, 0, 0.9, 0, 0},
        {11, 0, 0.6, 0, 160, 4, 11000, 333, 5.9, 0, 0, 0, 0.9, 0, 0},
        {12, 0, 0.6, 0, 160, 4, 11500, 333, 5.9, 0, 0, 0, 0.9, 0, 0},
        {29, 0, 0.6, 0, 160, 4, 12001, 333, 5.9, 0, 0, 0, 0.9, 0, 0},
        {33, 1, 0.3, 0, 160, 4, 12001, 300, 5.9, 0, 0, 0, 0.9, 0, 0},
        {35, 1, 0.3, 0, 160, 4, 12001, 300, 6.5, 0, 0, 0, 0.9, 0, 0},
        {36, 1, 0.3, 0, 160, 4, 12001, 250, 6.5, 0, 0, 0, 0.9, 0, 0},
        {51, 1, 0.3, 0, 160, 4, 12001, 250, 6.5, 1, 2.5, 0, 0.9, 0, 0},
        {53, 1, 0.3, 0, 160, 4, 12001, 250, 6.5, 1, 2.5, 1.1, 0.9, 0, 0},
        {57, 1, 0.3, 0, 4000, 4, 12001, 250, 6.5, 1, 2.5, 1.1, 0.9, 1, 0},
        {63, 1, 0.3, 1, 4000, 5, 12001, 250, 6.5, 1, 2.5, 1.1, 0.9, 1, 0},
        {64, 1, 0.3, 1, 4000, 5, 12001, 250, 6.5, 1, 2.5, 1.1, 0.9, 1, 1},
        {67, 1, 0.3, 1, 4000, 5, 12001, 250, 6.5, 1, 2.5, 1.1, 0.65, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.v);
        Reset_Component_Settings();
        install_hooks();
        ASSERT_EQ(read_settings(old_file(k.v)), 0);
        const auto& c = Component_Settings();
        EXPECT_EQ(c.Globale_Format_Version, k.v);
        EXPECT_EQ(c.Input_Assistant_Pending, 1);
        EXPECT_EQ(c.Design_Norm, k.norm);
        EXPECT_EQ(c.psi2, k.psi2);
        // Files without the mark: a psi2 other than 0.6 was entered by hand.
        EXPECT_EQ(c.psi2_entered, k.psi2 != 0.6 ? 1 : 0);
        EXPECT_EQ(c.ltb_fire_check, k.ltb_fire);
        EXPECT_EQ(c.room_width, k.room_width);
        EXPECT_EQ(c.line29_int, k.line29_int);
        EXPECT_EQ(c.part[1].e0_mean, k.part1_e0);
        EXPECT_EQ(c.span_limits[0], k.span_limit);
        EXPECT_EQ(c.line10_a, k.line10_a);
        EXPECT_EQ(c.Fastener_Catalogue_Versions[0], k.catalogue_0);
        EXPECT_EQ(c.clt.fv_k, k.clt_fv);
        EXPECT_EQ(c.clt.fr_k, k.clt_fr);
        EXPECT_EQ(c.charring_rate, k.charring);
        EXPECT_EQ(c.vibration_check, k.vibration);
        EXPECT_EQ(c.quasi_permanent_part, k.qp_part);
        // Both forms of the link, the set's name and the older copy of its
        // values, link the shipped set of those values.
        if (k.v >= 30) {
            EXPECT_EQ(Nad_Get_Active_Name(), "EC-Standardparameter");
        }
        if (k.v >= 50) {
            // The first layer ran across: every direction is flipped.
            EXPECT_EQ(c.clt.name, "Mein Produkt");
            EXPECT_EQ(c.clt.layers[0].direction, 0);
            EXPECT_EQ(c.clt.layers[1].direction, 1);
            EXPECT_EQ(c.clt.layers[2].direction, 0);
        }
    }
}

TEST_F(SettingsTest, DataVersionZeroHasNoFlagsLine) {
    Input_Data_Version() = 0;
    Component_Settings().Globale_Format_Version = 55;
    std::string text = old_file(0);
    text = text.substr(text.find('\n', 2) + 1);  // without flags and version
    ASSERT_EQ(read_settings(text), 0);
    EXPECT_EQ(Component_Settings().Input_Assistant_Pending, 0);
    EXPECT_EQ(Component_Settings().Globale_Format_Version, 55);
    EXPECT_EQ(Component_Settings().service_class, 2);
}

TEST_F(SettingsTest, VariantFollowsTheApplication) {
    const std::pair<const char*, int> cases[] = {{"171", 0}, {"172", 1}, {"173", 2}};
    for (const auto& [app, variant] : cases) {
        setenv("VUR_APPLICATION", app, 1);
        Reset_CurOb();
        Reset_Component_Settings();
        install_hooks();
        std::string text = old_file(67);
        ASSERT_EQ(read_settings(text), 0);
        EXPECT_EQ(Component_Settings().Component_Variant, variant) << app;
        // A floor is always designed to DIN EN 1995.
        if (variant == 2) {
            EXPECT_EQ(Component_Settings().Design_Norm, NORM_EC5);
        }
    }
}

TEST_F(SettingsTest, DamagedSectionsAreReadErrors) {
    const std::string good = old_file(67);
    std::string many_layers = good;
    many_layers.replace(many_layers.find("0.65 3"), 6, "0.65 25");
    const std::string long_word = good.substr(0, good.find(" YYYYYY")) + " " + std::string(300, 'Y') + "\n";
    // A format newer than this program writes: its lines cannot be known,
    // and saving it again in this format would lose them.
    std::string newer = good;
    ASSERT_EQ(newer.substr(0, 5), "3\n67\n");
    newer.replace(2, 2, std::to_string(GLOBALE_FORMAT_VERSION + 1));
    const std::string cases[] = {"", good.substr(0, good.size() / 3), good.substr(0, good.size() - 20), many_layers,
                                 long_word, "3\nx\n", newer};
    for (const std::string& text : cases) EXPECT_EQ(read_settings(text), 1) << text.size();
    // A failing output-scope block fails the section.
    Global_Data_Hooks().read_output_scope = [](std::FILE*, int) { return 1; };
    EXPECT_EQ(read_settings(good), 1);
}

TEST_F(SettingsTest, NormChangeAsksAndMarksSteelSides) {
    Make_Beam({3.0, 2.0});
    TimberElement& e = *Bar_At_Index(0)->element;
    e.left.kind = REINF_U;
    e.steel_grade_left = 3;
    e.right.kind = REINF_TIMBER;
    e.steel_grade_right = 4;
    Bar_At_Index(2)->element->left.kind = REINF_PLATE;  // the end node is left alone
    Component_Settings().Design_Norm = NORM_DIN1052;
    // The question is the window's (the sheets fill the slot): here it
    // answers from the queue and counts.
    static int asked;
    asked = 0;
    Global_Data_Hooks().confirm_norm_change = [] {
        ++asked;
        return Answer_is_Yes(1);
    };
    Queue_Answer(false);
    EXPECT_EQ(Change_Design_Norm(NORM_DIN1052, NORM_EC5, 1), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_DIN1052);
    EXPECT_EQ(e.steel_grade_left, 3);

    Queue_Answer(true);
    Set_Norm_And_National_Annex(NORM_DIN1052, NORM_EC5, 1);
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_EC5);
    EXPECT_EQ(Design_EC5_Nad_Params, Nad_Get_EC5_Params());
    EXPECT_EQ(Design_EC3_Nad_Params, Nad_Get_EC3_Params());
    EXPECT_EQ(e.steel_grade_left, 0x10003);
    EXPECT_EQ(e.steel_grade_right, 4);
    EXPECT_EQ(Bar_At_Index(2)->element->steel_grade_left, 0);

    Set_Norm_And_National_Annex(NORM_EC5, NORM_DIN1052, 0);
    EXPECT_EQ(asked, 2);  // not asked without confirm
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_DIN1052);
    EXPECT_EQ(Design_EC5_Nad_Params, nullptr);
    EXPECT_EQ(e.steel_grade_left, 3);

    // Refused, the old code and its annex blocks stand.
    Queue_Answer(false);
    Set_Norm_And_National_Annex(NORM_DIN1052, NORM_EC5, 1);
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_DIN1052);
    EXPECT_EQ(Design_EC5_Nad_Params, nullptr);
    // A floor changed to DIN 1052 stays designed by DIN EN 1995-1-1.
    Component_Settings().Component_Variant = VARIANT_FLOOR;
    Set_Norm_And_National_Annex(NORM_EC5, NORM_DIN1052, 0);
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_EC5);
    EXPECT_EQ(Design_EC5_Nad_Params, Nad_Get_EC5_Params());
}

// The design code is the component's setting, whichever block the annex
// pointer was last left at; the German annex rules need that code and a
// block whose first field puts them in force.
TEST_F(SettingsTest, DesignCodeIsTheComponentsSetting) {
    NadEC5Params german, other;
    Nad_Init_EC5_Block(&german);
    Nad_Init_EC5_Block(&other);
    german.code = 1;
    other.code = 0;
    struct Case {
        int norm;
        NadEC5Params* block;
        bool ec5, german_rules;
    };
    const Case cases[] = {
        {NORM_EC5, &german, true, true},   {NORM_EC5, &other, true, false},
        {NORM_EC5, nullptr, true, false},  {NORM_DIN1052, &german, false, false},
        {NORM_DIN1052, nullptr, false, false},
    };
    for (const Case& c : cases) {
        Component_Settings().Design_Norm = c.norm;
        Design_EC5_Nad_Params = c.block;
        const bool set = c.block != nullptr;
        EXPECT_EQ(Design_Code_Is_EC5(), c.ec5) << "norm " << c.norm << ", block set " << set;
        EXPECT_EQ(Annex_Is_German(), c.german_rules) << "norm " << c.norm << ", block set " << set;
    }
}

// A set other than "Deutschland" is written by its name and linked again
// when the section is read.
TEST_F(SettingsTest, NationalAnnexLinkRoundTrips) {
    Nad_Init_List();
    Nad_Set_Active_Name("EC-Standardparameter");
    Nad_Activate();
    ASSERT_EQ(Nad_Get_Active_Name(), "EC-Standardparameter");
    const std::string text = write_settings();
    EXPECT_NE(text.find("\n\nACTIV_NADNAME\n\xAE" "EC-Standardparameter\xAF\n"), std::string::npos);
    Reset_Component_Settings();
    install_hooks();
    ASSERT_EQ(Nad_Get_Active_Name(), "Deutschland");
    ASSERT_EQ(read_settings(text), 0);
    EXPECT_EQ(Nad_Get_Active_Name(), "EC-Standardparameter");
    EXPECT_EQ(write_settings(), text);
}

}  // namespace
