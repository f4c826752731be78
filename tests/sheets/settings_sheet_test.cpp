// The sheet "Globale Einstellungen" run by scripts, and its write-back.

#include "sheets/settings_sheet_internal.h"
#include "sheets/settings_sheet.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "checks/ec5_point_check.h"
#include "combination/checkset.h"
#include "combination/timber_params.h"
#include "materials/ijoist.h"
#include "materials/material_keys.h"
#include "model/section_size.h"
#include "nad/nad_ec5.h"
#include "nad/nad_flags.h"
#include "nad/nad_set.h"
#include "sheetdata/section_values.h"
#include "sheets/section_pictures.h"
#include "sheetdata/segment_checks.h"
#include "platform/sheet_model_internal.h"
#include "sheets_fixture.h"

namespace {

// Pixels of one colour in a screenshot: their count and bounding box.
struct ColourBox {
    int count = 0, x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
};
ColourBox Find_Colour(const std::string& png, int rgb) {
    ColourBox box;
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        for (int y = 0; y < cairo_image_surface_get_height(shot); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(shot); ++x) {
                const auto v = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride)[x];
                if (static_cast<int>(v & 0xFFFFFF) != rgb) continue;
                ++box.count;
                box.x1 = std::min(box.x1, x);
                box.y1 = std::min(box.y1, y);
                box.x2 = std::max(box.x2, x);
                box.y2 = std::max(box.y2, y);
            }
    }
    cairo_surface_destroy(shot);
    return box;
}

class SettingsSheetTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        Reset_Globals_Sheet();
        Design_EC5_Nad_Params = nullptr;
        Reset_Combination_State();
        Reset_Timber_Rule_State();
    }
    void TearDown() override {
        Reset_Globals_Sheet();
        Design_EC5_Nad_Params = nullptr;
        Nad_Reset_Set_State();
        SheetTest::TearDown();
    }
};

TEST_F(SettingsSheetTest, CancelWritesNothingButWhatTakesEffectAtOnce) {
    Beam({5});
    ComponentSettings& c = Component_Settings();
    c.Design_Norm = NORM_DIN1052;
    c.section_width = 20;
    c.service_class = 1;
    // Page 2: b = 300 mm; page 1: service class 3; then cancel.
    Script("press 10002\nset 200 300\npress 10001\nset 21 2\nscreenshot " + Shot("settings.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Shot_Written("settings.png"));
    EXPECT_EQ(c.section_width, 20);
    EXPECT_EQ(c.service_class, 3);  // lives behind the check-parameter pointers
    EXPECT_EQ(Check_Lib_Timber_Params().service_class, 2);
}

TEST_F(SettingsSheetTest, CodeChangeAnsweredNoKeepsDinEn1995) {
    Component_Settings().Design_Norm = NORM_EC5;
    Nad_Set_Design_Pointers(NORM_EC5);
    Script("set 20 0\nanswer no\nscreenshot " + Shot("settings_norm.png") + "\npress 12\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_EQ(Component_Settings().Design_Norm, NORM_EC5);
    EXPECT_NE(Design_EC5_Nad_Params, nullptr);
    EXPECT_TRUE(Logged("Soll die Norm geändert werden ?"));
    EXPECT_EQ(Globals_Sheet_Copy().s.Design_Norm, NORM_EC5);
}

// The annex button of page 1 answers only under DIN EN 1995-1-1; beside it
// the flag of the active set: "Deutschland" black, red (221, 0, 0) and gold
// (255, 204, 0) stripes of 25 x 6 pixels, "EC-Standardparameter" a blue
// (0, 51, 153) field of 25 x 18 pixels.
TEST_F(SettingsSheetTest, NormPageAnnexButtonAndFlag) {
    const char* old_data = std::getenv("DATA");
    const std::string kept = old_data ? old_data : "";
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    // The button's selection sheet: the list entry of the built-in set, then OK.
    Nad_Init_List();
    int entry = -1;
    for (std::size_t i = 0; i < Nad_Set_State.Nad_List.size(); ++i)
        if (Nad_Set_State.Nad_List[i].name == "EC-Standardparameter") entry = static_cast<int>(i);
    ASSERT_GE(entry, 0);
    const std::string choose = "press 1\nclick " + std::to_string(NPIXEL_X / 2 - 145 + 72) + " " +
                               std::to_string(NPIXEL_Y / 2 - 145 + 75 + 25 * entry) + "\npress 2\n";
    ComponentSettings& c = Component_Settings();

    c.Design_Norm = NORM_DIN1052;
    Script("press 98\nscreenshot " + Shot("norm_din1052.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Logged("control with code 98 is not active"));
    EXPECT_EQ(Nad_Get_Active_Name(), "Deutschland");

    c.Design_Norm = NORM_EC5;
    Nad_Set_Design_Pointers(NORM_EC5);
    Platform_Log_Clear();
    Script("screenshot " + Shot("norm_germany.png") + "\npress 98\n" + choose + "screenshot " +
           Shot("norm_standard.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_FALSE(Logged("is not active"));
    EXPECT_EQ(Nad_Get_Active_Name(), "EC-Standardparameter");
    const ColourBox red = Find_Colour(Shot("norm_germany.png"), 0xDD0000);
    const ColourBox gold = Find_Colour(Shot("norm_germany.png"), 0xFFCC00);
    EXPECT_EQ(red.count, 25 * 6);
    EXPECT_EQ(gold.count, 25 * 6);
    EXPECT_EQ(gold.x1, red.x1);
    EXPECT_EQ(gold.y1, red.y2 + 1);
    EXPECT_EQ(gold.x2 - gold.x1 + 1, 25);
    EXPECT_EQ(Find_Colour(Shot("norm_din1052.png"), 0xDD0000).count, 25 * 6);

    // After the selection the page shows the flag of the set chosen.
    EXPECT_EQ(Find_Colour(Shot("norm_standard.png"), 0xFFCC00).count, 12);
    const ColourBox blue = Find_Colour(Shot("norm_standard.png"), 0x003399);
    EXPECT_EQ(blue.x2 - blue.x1 + 1, 25);
    EXPECT_EQ(blue.y2 - blue.y1 + 1, 18);
    EXPECT_EQ(blue.x1, red.x1);
    EXPECT_EQ(Find_Colour(Shot("norm_standard.png"), 0xDD0000).count, 0);
    ::setenv("DATA", kept.c_str(), 1);
    if (!old_data) ::unsetenv("DATA");
}

// Under DIN 1052 with the limits not by the code, every pair of limit
// inputs is named by its deflection: w_Q,inst and w_fin - w_G,inst for the
// rare, w_fin - w_0 for the quasi-permanent situation.
TEST_F(SettingsSheetTest, DeflectionLimitRowsNameTheirDeflection) {
    Component_Settings().Design_Norm = NORM_DIN1052;
    int service_class = 0, gamma_by_code = 1, kmod_by_code = 1, limits_by_code = 0;
    std::array<double, 6> limits{300, 150, 200, 100, 200, 100};
    CheckParamPtrs p;
    p.service_class = &service_class;
    p.gamma_by_code = &gamma_by_code;
    p.kmod_by_code = &kmod_by_code;
    p.limits_by_code = &limits_by_code;
    for (std::size_t k = 0; k < 3; ++k) {
        p.limits.span[k] = &limits[2 * k];
        p.limits.cantilever[k] = &limits[2 * k + 1];
    }
    settings_sheet::Group_Open().fill(1);
    Define_Prop_Sheet(0, 0, 533, 744, 0, 0, "", 400, 1);
    settings_sheet::Norm_Page(15, 55, p);
    // Each symbol stands on the line of its two inputs.
    const char* symbols[3] = {"w\xCE\\Q,inst\xCEr", "w\xCE\\fin\xCEr - w\xCE\\G,inst\xCEr",
                              "w\xCE\\fin\xCEr - w\xCE\\0\xCEr"};
    std::vector<int> symbol_lines, limit_lines;
    for (const auto& t : sheet_impl::current()->statics) {
        if (t.kind != sheet_impl::Static::Text) continue;
        for (const char* symbol : symbols)
            if (t.text == symbol) symbol_lines.push_back(t.y1);
        if (t.text == "l /") limit_lines.push_back(t.y1);
    }
    EXPECT_EQ(symbol_lines.size(), 3u);
    EXPECT_EQ(symbol_lines, limit_lines);
    Undefine_Prop_Sheet();
}

// The two groups of page 1 and the group of page 2 fold like those of the
// other pages.
TEST_F(SettingsSheetTest, CodeAndSectionPageGroupsFold) {
    Component_Settings().Design_Norm = NORM_DIN1052;
    // Folded, the code options are gone; open again, they answer.
    Script("press 308\nset 20 1\npress 309\nset 21 2\nscreenshot " + Shot("norm_folded.png") +
           "\npress 308\npress 309\nset 20 1\nanswer no\nset 21 1\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Logged("line 2: no active control 20"));
    EXPECT_TRUE(Logged("line 4: no active control 21"));
    // Open again: the code change is asked for and the class is taken.
    EXPECT_TRUE(Logged("Soll die Norm geändert werden ?"));
    EXPECT_FALSE(Logged("line 8:"));
    EXPECT_EQ(Component_Settings().service_class, 2);

    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    // Every part with its dimensions (cm), so that OK takes the section.
    Component_Settings().part_width = Component_Settings().part_effective_width = {10, 10, 10};
    Component_Settings().part_height = {6, 6, 6};
    Platform_Log_Clear();
    Script("press 10002\npress 330\nset 23 3\npress 330\nset 23 4\npress 12\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Logged("line 3: no active control 23"));
    EXPECT_EQ(Component_Settings().section_kind, 4);
}

// Floors are designed by DIN EN 1995-1-1 only: the code page offers no
// DIN 1052, and a floor stored under DIN 1052 is asked to change at once
// (a change that cancel keeps).
TEST_F(SettingsSheetTest, FloorsNeverOfferDin1052) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.Design_Norm = NORM_EC5;
    Nad_Set_Design_Pointers(NORM_EC5);
    Script("set 20 0\nscreenshot " + Shot("norm_floor.png") + "\npress 12\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Logged("no option with value 0"));
    EXPECT_FALSE(Logged("Soll die Norm"));
    EXPECT_EQ(c.Design_Norm, NORM_EC5);

    c.Design_Norm = NORM_DIN1052;
    Nad_Set_Design_Pointers(NORM_DIN1052);
    Platform_Log_Clear();
    Script("answer yes\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Logged("Soll die Norm geändert werden ?"));
    EXPECT_EQ(c.Design_Norm, NORM_EC5);
    EXPECT_NE(Design_EC5_Nad_Params, nullptr);
}

// Service classes a part's material excludes are inactive on the code page:
// class 3 with "Baubuche GL75" (and any Kerto, Baubuche or Steico), class 2
// with "Kerto-Q" of grade 0 or 1; a built-up section counts only its kind's
// parts.
TEST_F(SettingsSheetTest, ServiceClassesTheMaterialsAllow) {
    struct Case {
        int variant, kind;
        std::array<int, 3> types, grades;
        int class_index;  // 0 to 2 for classes 1 to 3
        bool taken;
    };
    const Case cases[] = {
        {VARIANT_REINFORCED_BEAM, 0, {MT_BAUBUCHE_GL75, 0, 0}, {0, 0, 0}, 2, false},
        {VARIANT_REINFORCED_BEAM, 0, {MT_BAUBUCHE_GL75, 0, 0}, {0, 0, 0}, 1, true},
        {VARIANT_REINFORCED_BEAM, 0, {MT_KERTO_Q, 0, 0}, {1, 0, 0}, 1, false},
        {VARIANT_REINFORCED_BEAM, 0, {MT_KERTO_Q, 0, 0}, {2, 0, 0}, 1, true},
        {VARIANT_REINFORCED_BEAM, 0, {2, 0, 0}, {3, 0, 0}, 2, true},
        {VARIANT_BUILT_UP, 1, {0, 0, MT_BAUBUCHE_GL75}, {0, 0, 0}, 2, true},
        {VARIANT_BUILT_UP, 2, {0, 0, MT_BAUBUCHE_GL75}, {0, 0, 0}, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.types[0]) + " kind " + std::to_string(k.kind) + " class " +
                     std::to_string(k.class_index + 1));
        Reset_Component_Settings();
        Reset_Globals_Sheet();
        Platform_Log_Clear();
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = k.variant;
        c.section_kind = k.kind;
        c.material_type = k.types;
        c.grade = k.grades;
        // Without a check set the class lives in the timber parameters (0 to 2).
        Reset_Combination_State();
        Reset_Timber_Rule_State();
        Check_Lib_Timber_Params().service_class = 0;
        Script("set 21 " + std::to_string(k.class_index) + "\npress 13\n");
        EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
        EXPECT_EQ(c.service_class, k.taken ? k.class_index + 1 : 1);
        EXPECT_EQ(Logged("no option with value"), !k.taken);
    }
}

TEST_F(SettingsSheetTest, BuiltUpSectionsHaveThreeTabs) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    Script("press 10004\npress 10003\nscreenshot " + Shot("settings_built_up.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Logged("10004"));
    EXPECT_EQ(Globals_Sheet_Copy().page, 3);
}

// For every section kind: the dimensions entered on the page, written to
// the global data and read back, give the same nine dimensions, overall size
// and section values.
TEST_F(SettingsSheetTest, PartDimensionsSurviveSaveAndRead) {
    struct Case {
        int kind;
        std::vector<double> inputs;  // mm, in the page's order
    };
    const Case cases[] = {
        {0, {120, 300}},
        {1, {120, 100, 200}},
        {2, {200, 60, 240, 80}},
        {3, {300, 260, 80, 60, 240}},
        {4, {40, 100, 200, 300}},
        {5, {300, 280, 250, 230, 80, 60, 240, 70}},
        {6, {40, 100, 50, 200, 150, 400}},
        {7, {300, 60, 80, 240, 80}},
        {8, {200, 60, 80, 400, 80}},
    };
    const int old_version = Input_Data_Version();
    Input_Data_Version() = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        Reset_Component_Settings();
        Reset_Globals_Sheet();
        Beam({5});
        Component_Settings().Component_Variant = VARIANT_BUILT_UP;
        std::string script = "press 10002\nset 23 " + std::to_string(k.kind) + "\n";
        for (std::size_t i = 0; i < k.inputs.size(); ++i)
            script += "set " + std::to_string(200 + i) + " " + std::to_string(k.inputs[i]) + "\n";
        Script(script + "press 12\n");
        ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
        const ComponentSettings entered = Component_Settings();
        EXPECT_EQ(Bar_At_Index(0)->element->doubling, k.kind == 1 ? 0 : k.kind);
        double width = 0, height = 0;
        Get_Section_Overall_Size(&width, &height);

        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        ASSERT_EQ(Write_Component_Settings(out), 0);
        std::fclose(out);
        const std::string text(buffer, size);
        std::free(buffer);
        Reset_Component_Settings();
        std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
        ASSERT_EQ(Read_Component_Settings(in), 0);
        std::fclose(in);
        Calc_Section_Values();
        const ComponentSettings& read = Component_Settings();
        EXPECT_EQ(read.section_kind, k.kind);
        EXPECT_EQ(read.part_width, entered.part_width);
        EXPECT_EQ(read.part_height, entered.part_height);
        EXPECT_EQ(read.part_effective_width, entered.part_effective_width);
        double width_read = 0, height_read = 0;
        Get_Section_Overall_Size(&width_read, &height_read);
        EXPECT_EQ(width_read, width);
        EXPECT_EQ(height_read, height);
        EXPECT_GT(height, 0);
        EXPECT_EQ(read.part_area, entered.part_area);
        EXPECT_EQ(read.part_inertia, entered.part_inertia);
    }
    Input_Data_Version() = old_version;
    // Spot check against the page's completion rule: kind 2 takes every
    // width from the middle piece.
}

TEST_F(SettingsSheetTest, KindTwoTakesEveryWidthFromTheMiddlePiece) {
    Beam({5});
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    Script("press 10002\nset 23 2\nset 200 200\nset 201 60\nset 202 240\nset 203 80\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    const ComponentSettings& c = Component_Settings();
    EXPECT_EQ(c.part_width, (std::array<double, 3>{20, 20, 20}));
    EXPECT_EQ(c.part_effective_width, (std::array<double, 3>{20, 20, 20}));
    EXPECT_EQ(c.part_height, (std::array<double, 3>{24, 6, 8}));
    EXPECT_NEAR(c.part_area[1], 6 * 20, 1e-12);
    // OK right after a typed width, without a page build in between.
    Copy_Globals_To_Sheet();
    Globals_Sheet_Copy().s.part_width[0] = 160;
    Write_Globals_Back();
    EXPECT_EQ(c.part_width, (std::array<double, 3>{16, 16, 16}));
    EXPECT_EQ(c.part_effective_width, (std::array<double, 3>{16, 16, 16}));
}

// The dimension inputs of every built-up kind: each bound to the part field
// the kind's table names, widths as "%5.1lf", heights and effective widths
// as "%6.1lf", in the page's order (input codes 200, 201, ...); what the page
// sets after the inputs; a dimension line with an arrow head of 7 pixels at
// each end and the input centred on it, clear of the arrow heads.
TEST_F(SettingsSheetTest, DimensionInputsOfEveryKind) {
    enum Field { W, E, H };
    struct Ref {
        Field field;
        std::size_t part;
    };
    struct Input {
        Ref ref;
        bool linked_above = false;  // for an effective width: placed above its width
    };
    struct Derived {
        Ref target, source;
    };
    struct Case {
        int kind;
        std::vector<Input> inputs;
        std::vector<Derived> derived;
    };
    const Case cases[] = {
        {0, {{{W, 0}}, {{H, 0}}}, {}},
        {1, {{{W, 0}}, {{H, 1}}, {{H, 0}}}, {{{W, 1}, {W, 0}}, {{E, 0}, {W, 0}}, {{E, 1}, {W, 0}}}},
        {2,
         {{{W, 0}}, {{H, 1}}, {{H, 0}}, {{H, 2}}},
         {{{W, 1}, {W, 0}}, {{W, 2}, {W, 0}}, {{E, 0}, {W, 0}}, {{E, 1}, {W, 0}}, {{E, 2}, {W, 0}}}},
        {3, {{{W, 1}}, {{E, 1}, true}, {{W, 0}}, {{H, 1}}, {{H, 0}}}, {}},
        {4, {{{W, 1}}, {{W, 0}}, {{H, 1}}, {{H, 0}}}, {{{E, 1}, {W, 1}}}},
        {5, {{{W, 1}}, {{E, 1}, true}, {{W, 2}}, {{E, 2}, false}, {{W, 0}}, {{H, 1}}, {{H, 0}}, {{H, 2}}}, {}},
        {6, {{{W, 1}}, {{W, 0}}, {{W, 2}}, {{H, 1}}, {{H, 2}}, {{H, 0}}}, {{{E, 2}, {W, 2}}, {{E, 1}, {W, 1}}}},
        {7,
         {{{W, 1}}, {{W, 0}}, {{H, 1}}, {{H, 0}}, {{H, 2}}},
         {{{W, 2}, {W, 1}}, {{E, 2}, {W, 1}}, {{E, 1}, {W, 1}}}},
        {8,
         {{{W, 1}}, {{W, 0}}, {{H, 1}}, {{H, 0}}, {{H, 2}}},
         {{{W, 2}, {W, 1}}, {{E, 2}, {W, 1}}, {{E, 1}, {W, 1}}}},
    };
    auto field = [](ComponentSettings& c, Ref r) -> double& {
        return r.field == W ? c.part_width[r.part] : r.field == E ? c.part_effective_width[r.part] : c.part_height[r.part];
    };
    int first_frame_x = -1;
    for (const Case& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        Reset_Component_Settings();
        Reset_Globals_Sheet();
        Beam({5});
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_BUILT_UP;
        c.section_kind = k.kind;
        c.part_width = c.part_effective_width = c.part_height = {1, 1, 1};
        // Input n takes 40 + 20 n mm.
        std::string script = "press 10002\n";
        for (std::size_t n = 0; n < k.inputs.size(); ++n)
            script += "set " + std::to_string(200 + n) + " " + std::to_string(40 + 20 * n) + "\n";
        const std::string png = "dimensions_" + std::to_string(k.kind) + ".png";
        Script(script + "screenshot " + Shot(png) + "\npress 12\n");
        ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);

        // The binding, by the values stored (cm) and by the record of the page.
        for (std::size_t n = 0; n < k.inputs.size(); ++n)
            EXPECT_DOUBLE_EQ(field(c, k.inputs[n].ref), (40 + 20 * n) / 10.0) << "input " << n;
        for (const Derived& d : k.derived) EXPECT_DOUBLE_EQ(field(c, d.target), field(c, d.source));
        const std::vector<DimensionInput>& placed = Section_Dimension_Inputs();
        ComponentSettings& copy = Globals_Sheet_Copy().s;
        std::size_t n = 0;
        for (const DimensionInput& d : placed) {
            ASSERT_LT(n, k.inputs.size());
            const Input& in = k.inputs[n++];
            EXPECT_EQ(d.value, &field(copy, in.ref));
            EXPECT_STREQ(d.format, in.ref.field == W ? "%5.1lf" : "%6.1lf");
            EXPECT_EQ(d.code, 200 + static_cast<int>(n) - 1);
            if (n < k.inputs.size() && k.inputs[n].ref.field == E) {
                const Input& linked = k.inputs[n++];
                EXPECT_EQ(d.linked, &field(copy, linked.ref));
                EXPECT_EQ(d.linked_code, d.code + 1);
                EXPECT_EQ(d.linked_above, linked.linked_above);
                EXPECT_EQ(d.linked_input[1] < d.input[1], linked.linked_above);
            } else {
                EXPECT_EQ(d.linked, nullptr);
            }
            // Horizontal lines for widths, vertical ones for heights.
            EXPECT_EQ(in.ref.field == H ? d.x1 == d.x2 : d.y1 == d.y2, true);
            // Arrow heads: tips at the ends, barbs 7 pixels back and 3 aside.
            const int ends[2][2] = {{d.x1, d.y1}, {d.x2, d.y2}};
            for (int e = 0; e < 2; ++e) {
                const auto& a = d.arrows[static_cast<std::size_t>(e)];
                EXPECT_EQ(a[0], ends[e][0]);
                EXPECT_EQ(a[1], ends[e][1]);
                const double back_x = (a[2] + a[4]) / 2.0 - a[0], back_y = (a[3] + a[5]) / 2.0 - a[1];
                EXPECT_NEAR(std::hypot(back_x, back_y), 7, 0.01);
                EXPECT_NEAR(std::hypot(a[2] - a[4], a[3] - a[5]), 6, 0.01);
                // pointing outwards: the barbs lie towards the other end
                EXPECT_GT(back_x * (ends[1 - e][0] - a[0]) + back_y * (ends[1 - e][1] - a[1]), 0);
                // the input leaves the arrow head visible
                for (int p = 0; p < 6; p += 2)
                    EXPECT_FALSE(a[p] >= d.input[0] && a[p] <= d.input[2] && a[p + 1] >= d.input[1] &&
                                 a[p + 1] <= d.input[3]);
            }
            // The input centred on the line.
            EXPECT_NEAR((d.input[0] + d.input[2]) / 2.0, (d.x1 + d.x2) / 2.0, 1);
            EXPECT_NEAR((d.input[1] + d.input[3]) / 2.0, (d.y1 + d.y2) / 2.0, 1);
        }
        EXPECT_EQ(n, k.inputs.size());
        // In the screenshot every arrow head is drawn in the dimension colour
        // (90, 90, 90): the pixel 3 pixels in from each tip.
        const ColourBox grey = Find_Colour(Shot(png), 0x5A5A5A);
        EXPECT_GT(grey.count, 0);
        cairo_surface_t* shot = cairo_image_surface_create_from_png(Shot(png).c_str());
        ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
        const unsigned char* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        for (const DimensionInput& d : placed)
            for (const auto& a : d.arrows) {
                const int px = (a[0] * 4 + (a[2] + a[4]) / 2 * 3) / 7, py = (a[1] * 4 + (a[3] + a[5]) / 2 * 3) / 7;
                const auto v = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(py) * stride)[px];
                EXPECT_EQ(static_cast<int>(v & 0xFFFFFF), 0x5A5A5A) << px << "," << py;
            }
        cairo_surface_destroy(shot);
        // The chosen kind's icon is framed in the error colour (180, 20, 20);
        // the icons stand 52 pixels apart.
        const ColourBox frame = Find_Colour(Shot(png), 0xB41414);
        EXPECT_GT(frame.count, 4 * 40);
        EXPECT_NEAR(frame.x2 - frame.x1, 43, 1);
        if (k.kind == 0) first_frame_x = frame.x1;
        EXPECT_EQ(frame.x1 - first_frame_x, 52 * k.kind);
    }
}

// A dimension that no component file may hold is an input error on OK: the
// message names it, the sheet stays open, and cancel keeps the settings.
TEST_F(SettingsSheetTest, DimensionsOutsideTheirRangeAreInputErrors) {
    struct Case {
        const char* name;
        int variant;
        const char* script;  // before OK
        const char* message;
    };
    const Case cases[] = {
        {"width zero", VARIANT_REINFORCED_BEAM, "set 200 0\n", "Breite b = 0 mm"},
        {"width negative", VARIANT_REINFORCED_BEAM, "set 200 -140\n", "Breite b = -140 mm"},
        {"height zero", VARIANT_REINFORCED_BEAM, "set 201 0\n", "Höhe h = 0 mm"},
        {"height beyond 10 m", VARIANT_REINFORCED_BEAM, "set 201 1e308\n", "Höhe h = 1e+308 mm"},
        // Kind 2: b0, h1, h0, h2.
        {"part height negative", VARIANT_BUILT_UP, "set 23 2\nset 201 -60\n", "Höhe h (Querschnitt oben) = -60 mm"},
        {"part width beyond 10 m", VARIANT_BUILT_UP, "set 23 2\nset 200 20000\n",
         "Breite b (Querschnitt Mitte) = 20000 mm"},
        // Kind 3, a T: b1 with its b_ef, b0, h1, h0. A web of width 0 and a
        // flange of effective width 0 leave no section to check.
        {"web width zero", VARIANT_BUILT_UP, "set 23 3\nset 202 0\n", "Breite b (Steg) = 0 mm"},
        {"flange effective width zero", VARIANT_BUILT_UP, "set 23 3\nset 201 0\n", "Breite bef (Gurt oben) = 0 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset_Globals_Sheet();
        Reset_Component_Settings();
        Platform_Log_Clear();
        Beam({5});
        ComponentSettings& s = Component_Settings();
        s.Component_Variant = c.variant;
        // Every part with its dimensions (mm at the sheet): the case's
        // input is the only fault.
        s.part_width = s.part_effective_width = {10, 10, 10};
        s.part_height = {6, 6, 6};
        const ComponentSettings before = s;
        Script(std::string("press 10002\n") + c.script + "press 12\npress 13\n");
        EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
        EXPECT_TRUE(Logged("unzulässige Werte:"));
        EXPECT_TRUE(Logged(c.message)) << (Platform_Log_Entries().empty() ? "" : Platform_Log_Entries().back());
        EXPECT_EQ(s.section_width, before.section_width);
        EXPECT_EQ(s.section_height, before.section_height);
        EXPECT_EQ(s.part_width, before.part_width);
        EXPECT_EQ(s.part_height, before.part_height);
    }
}

// A section kind outside 0 to 8 (kept from a file) shows no picture and no
// dimension inputs, and OK keeps it.
TEST_F(SettingsSheetTest, UnknownSectionKindHasNoDimensionInputs) {
    Beam({5});
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 12;
    Script("press 10002\nset 200 50\nscreenshot " + Shot("dimensions_12.png") + "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Logged("no active control 200"));
    EXPECT_TRUE(Section_Dimension_Inputs().empty());
    EXPECT_EQ(c.section_kind, 12);
}

// A solid timber floor takes width, height and axis spacing of at least
// 20 mm as they are entered.
TEST_F(SettingsSheetTest, SolidFloorDimensionsAtLeast20mm) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = -1;
    c.Design_Norm = NORM_EC5;
    Script("press 10002\nset 202 5\nset 200 12\nset 201 240\nscreenshot " + Shot("floor_dimensions.png") +
           "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_DOUBLE_EQ(c.joist_spacing, 0.020);
    EXPECT_DOUBLE_EQ(c.section_width, 2.0);
    EXPECT_DOUBLE_EQ(c.section_height, 24.0);
}

// OK switches the fire check off when the residual section after charring
// is below 2.4 cm, by the fire page's case rule.
TEST_F(SettingsSheetTest, FireCheckOffWhenTooLittleIsLeft) {
    struct Case {
        int exposure;
        double depth_cm, b_cm, h_cm;
        int stays;
    };
    const Case cases[] = {{0, 9, 20, 30, 0}, {0, 8, 20, 30, 1}, {1, 5, 10, 30, 0}, {2, 5, 10, 30, 1}, {4, 9, 20, 20, 0}};
    for (const Case& k : cases) {
        Reset_Component_Settings();
        Platform_Log_Clear();
        ComponentSettings& c = Component_Settings();
        c.section_width = k.b_cm;
        c.section_height = k.h_cm;
        c.fire_check = 1;
        c.charring_auto = 0;  // the depth as entered
        Copy_Globals_To_Sheet();
        Globals_Sheet_Copy().fire_exposure_case = k.exposure;
        Globals_Sheet_Copy().charring_depth = k.depth_cm;
        Write_Globals_Back();
        EXPECT_EQ(c.fire_check, k.stays) << k.exposure << " " << k.depth_cm;
        EXPECT_EQ(Logged("Brandnachweis wird deaktiviert, da Abbrandtiefe zu gross"), k.stays == 0);
    }
}

// The sheet judges the residual section by the charring depth the fire check
// takes: a charring rate the user entered counts on both alike, and beech
// chars like softwood. A glulam beam 14/28 cm charred on four sides keeps
// b − 2 d_ef of its width, d_ef = β_n t + 7 mm (DIN EN 1995-1-2 (4.1), t ≥
// 20 min) with β_n = 0.7 mm/min of glulam and 0.8 of solid softwood and beech
// (Table 3.1); the check stays on from 2.4 cm left.
TEST_F(SettingsSheetTest, FireResidualTakesTheCheckCharringRate) {
    struct Case {
        const char* name;
        int type, hardwood, user_rate_on;
        double user_rate;  // mm/min
        int minutes;
        double beta;  // the rate that counts, mm/min
    };
    const Case cases[] = {
        {"glulam", MT_GLULAM_EC, 0, 0, 0.9, 60, 0.7},           // 49 mm: 4.2 cm left
        {"glulam, user rate", MT_GLULAM_EC, 0, 1, 0.9, 60, 0.9},  // 61 mm: 1.8 cm left
        {"glulam 90 min", MT_GLULAM_EC, 0, 0, 0.5, 90, 0.7},      // 70 mm: nothing left
        {"glulam 90 min, user rate", MT_GLULAM_EC, 0, 1, 0.5, 90, 0.5},  // 52 mm: 3.6 cm left
        {"beech", MT_HARDWOOD, 1, 0, 0.9, 60, 0.8},               // 55 mm: 3.0 cm left
    };
    for (const Case& k : cases) {
        Reset_Component_Settings();
        Platform_Log_Clear();
        ComponentSettings& c = Component_Settings();
        c.Component_Variant = VARIANT_REINFORCED_BEAM;
        c.material_type[0] = k.type;
        c.grade[0] = 0;
        c.hardwood = k.hardwood;
        c.section_width = 14;
        c.section_height = 28;
        c.fire_check = 1;
        c.charring_auto = 1;
        c.fire_duration = k.minutes;
        c.user_charring = k.user_rate_on;
        c.charring_rate = k.user_rate;
        Set_Beam_Fire_Exposure_Case(c, 0);
        const double d_ef = (k.beta * k.minutes + 7) / 10;  // cm
        const bool stays = 14 - 2 * d_ef >= 2.4;
        // The check's depth.
        EXPECT_NEAR(Point_Check_Inputs(c).d_ef, d_ef, 1e-9) << k.name;
        // The fire page's depth and OK's judgement.
        Copy_Globals_To_Sheet();
        EXPECT_NEAR(Globals_Sheet_Copy().charring_depth, d_ef, 1e-9) << k.name;
        Write_Globals_Back();
        EXPECT_EQ(c.fire_check != 0, stays) << k.name;
        EXPECT_EQ(Logged("Brandnachweis wird deaktiviert, da Abbrandtiefe zu gross"), !stays) << k.name;
    }
}

// The working copy keeps type codes: a type the list cannot show is stored
// as it was.
TEST_F(SettingsSheetTest, MaterialTypesOutsideTheListStay) {
    ComponentSettings& c = Component_Settings();
    c.material_type = {MT_USER, MT_KERTO_Q, 0};
    Copy_Globals_To_Sheet();
    EXPECT_EQ(Globals_Sheet_Copy().list_position, (std::array<int, 3>{-1, 5, 0}));
    Write_Globals_Back();
    EXPECT_EQ(c.material_type, (std::array<int, 3>{MT_USER, MT_KERTO_Q, 0}));
    Globals_Sheet_Copy().list_position[0] = 6;
    Write_Globals_Back();
    EXPECT_EQ(c.material_type[0], MT_BAUBUCHE_GL75);
}

// The exposure case and the entered charring depth of the fire page reach
// the component (the exposed sides the checks read) and come back with the
// next opening.
TEST_F(SettingsSheetTest, FirePageValuesAreKept) {
    ComponentSettings& c = Component_Settings();
    c.fire_check = 1;
    c.charring_auto = 0;
    Copy_Globals_To_Sheet();
    Globals_Sheet_Copy().fire_exposure_case = 3;
    Globals_Sheet_Copy().charring_depth = 2.5;
    Write_Globals_Back();
    EXPECT_EQ(c.fire_exposure[0], (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(Component_Charring_Depth(c), 2.5);
    Reset_Globals_Sheet();
    Copy_Globals_To_Sheet();
    EXPECT_EQ(Globals_Sheet_Copy().fire_exposure_case, 3);
    EXPECT_DOUBLE_EQ(Globals_Sheet_Copy().charring_depth, 2.5);
    // The page shows the five cases with their exposed sides; cancel keeps all.
    Script("press 10004\nscreenshot " + Shot("settings_fire.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Shot_Written("settings_fire.png"));
    EXPECT_EQ(Beam_Fire_Exposure_Case(c), 3);
}

// The floor's material page: choosing "Steico Joist" takes the product's
// height and width; the sheathing thickness is held within 4 … 500 mm.
TEST_F(SettingsSheetTest, FloorMaterialPageTakesTheJoistProduct) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = 2;
    c.material_type[0] = 0;
    c.sheathing_material = 0;
    Script("press 10003\nset 25 10\nset 29 600\nscreenshot " + Shot("settings_floor_material.png") + "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Shot_Written("settings_floor_material.png"));
    EXPECT_EQ(c.material_type[0], MT_STEICO_JOIST);
    const I_Joist_Product* p = Find_I_Joist_Key(MT_STEICO_JOIST, c.grade[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(c.section_height, p->h / 10);
    EXPECT_DOUBLE_EQ(c.section_width, p->b / 10);
    EXPECT_DOUBLE_EQ(c.sheathing_thickness, 500);
    Script("press 10003\nset 29 2\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_DOUBLE_EQ(c.sheathing_thickness, 4);
}

// The beam's material page: typed values stay (in kN/m²) once the automatic
// values are switched off; a built-up section of kind 5 shows three groups.
TEST_F(SettingsSheetTest, MaterialPageKeepsTypedValues) {
    ComponentSettings& c = Component_Settings();
    c.material_type[0] = 2;
    c.grade[0] = 3;
    c.part[0].auto_values = 0;
    c.part[0].fm_k = 24000;
    // The code confirmed as it stands: an edit of the settings.
    Script("set 20 1\npress 10003\nscreenshot " + Shot("settings_material.png") + "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Shot_Written("settings_material.png"));
    EXPECT_DOUBLE_EQ(c.part[0].fm_k, 24000);
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 5;
    c.part_width = {4, 16, 16};
    c.part_height = {30, 4, 4};
    Script("press 10003\nscreenshot " + Shot("settings_material_built_up.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Shot_Written("settings_material_built_up.png"));
}

// A part with material values of its own: the input file keeps seven of
// them and no f_c,90,k, so the page shows that of the part's grade and
// takes none typed; another grade brings its own (EN 338:2016 Table 1:
// C24 2.5, C30 2.7, D24 4.9, D30 5.3 N/mm²). The typed f_m,k stays.
TEST_F(SettingsSheetTest, OwnValuesTakeTheGradesCompressionPerpendicular) {
    struct Case {
        int type, grade;
        double fc90;  // N/mm², as reading the file leaves it
        int new_grade;
        double new_fc90;
    };
    for (const Case& k : {Case{0, 5, 2.5, 7, 2.7}, Case{1, 1, 4.9, 2, 5.3}}) {
        Reset_Globals_Sheet();
        ComponentSettings& c = Component_Settings();
        c.Design_Norm = NORM_EC5;
        Nad_Set_Design_Pointers(NORM_EC5);
        c.material_type[0] = k.type;
        c.grade[0] = k.grade;
        c.part[0].auto_values = 0;
        c.part[0].fc90_k = k.fc90 * 1000;
        // The grade list, then the inputs f_m,k and f_c,90,k of the group.
        Script("press 10003\nset #11 " + std::to_string(k.new_grade) + "\nset #17 30\nset #20 9.9\npress 12\n");
        ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1) << k.type;
        EXPECT_EQ(c.grade[0], k.new_grade) << k.type;
        EXPECT_DOUBLE_EQ(c.part[0].fm_k, 30000) << k.type;
        EXPECT_NEAR(c.part[0].fc90_k, k.new_fc90 * 1000, 1e-9) << k.type;
    }
}

// The floor's fire page: a protected side takes k2 from its board (gypsum
// 15 mm: 1 − 0.018 · 15 = 0.73), and the effective charring depth of the
// side follows DIN EN 1995-1-2 (3.4.3) for it; the sheet shows the
// vibration limit a held within 0.5 … 4 mm/kN, k3 = 2 and every k2 at most
// 1, while the file keeps the values the user left alone.
TEST_F(SettingsSheetTest, FloorFirePageBoardAndVibration) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_FLOOR;
    c.floor_kind = -1;
    c.material_type[0] = 0;
    c.grade[0] = 5;
    c.fire_check = 1;
    c.fire_duration = 60;
    c.fire_exposure[0] = {0, 1, 0, 0};
    c.fire_exposure[1] = {0, 1, 0, 0};
    c.fire_exposure[2] = {0, 1, 0, 0};
    c.fire_exposure[3] = {0, 1, 0, 0};
    c.fire_durations_2[1] = 20;
    c.fire_durations_3[1] = 30;
    c.vibration_check = 1;
    c.value_a = 6;
    Script("press 10004\npress 311\nset 10 0\nset 11 15\npress 8\nscreenshot " + Shot("settings_floor_fire.png") +
           "\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_TRUE(Shot_Written("settings_floor_fire.png"));
    EXPECT_NEAR(c.fire_durations_4[1], 1 - 0.018 * 15, 1e-9);
    EXPECT_EQ(c.fire_options_1[1], 0);
    EXPECT_DOUBLE_EQ(c.fire_values[1], 15);
    EXPECT_GT(c.fire_group4_values[1], 0);  // follows the board's k2
    const ComponentSettings& shown = Globals_Sheet_Copy().s;
    EXPECT_DOUBLE_EQ(shown.fire_rates[1], 2.0);
    EXPECT_DOUBLE_EQ(shown.value_a, 4);
    // Other sides are not exposed: their k2 never exceeds 1.
    EXPECT_LE(shown.fire_durations_4[0], 1.0);
    EXPECT_DOUBLE_EQ(c.fire_rates[1], 0);
    EXPECT_DOUBLE_EQ(c.value_a, 6);
    EXPECT_DOUBLE_EQ(c.fire_durations_4[0], 30);
}

// The floor page's "Plattenwirkung ber." box is the plate action the
// vibration check reads; no item of the page switches the CLT transverse
// shear, which has no item. Every control of the page is ticked in turn.
TEST_F(SettingsSheetTest, PlateActionBoxSwitchesThePlateActionTheCheckReads) {
    int plate_action_items = 0;
    for (int n = 1; n <= 120; ++n) {
        ComponentSettings& c = Component_Settings();
        c = ComponentSettings{};
        c.Component_Variant = VARIANT_FLOOR;
        c.floor_kind = 2;
        c.vibration_check = 1;
        c.screed_stiffness = 1;
        c.vibration_options = {0, 0};
        c.vibration_option_3 = 0;
        settings_sheet::Group_Open()[settings_sheet::GROUP_FIRE] = 0;
        settings_sheet::Group_Open()[settings_sheet::GROUP_VIBRATION] = 1;
        Script("press 10004\nset #" + std::to_string(n) + " 1\npress 12\n");
        Edit_Global_Settings_Sheet(0);
        EXPECT_EQ(c.vibration_option_3, 0) << "control " << n;
        if (c.vibration_options[0] == 1) ++plate_action_items;
    }
    EXPECT_EQ(plate_action_items, 1);
}

// The groups' open states last for the program's run, and the sheet's reset
// gives those of its start: a test that folds the fire group leaves it
// folded for no other.
TEST_F(SettingsSheetTest, ResetOpensTheGroupsAsAtTheStart) {
    auto& open = settings_sheet::Group_Open();
    open[settings_sheet::GROUP_FIRE] = 0;
    open[settings_sheet::GROUP_PART + 1] = 1;
    Reset_Globals_Sheet();
    EXPECT_EQ(open[settings_sheet::GROUP_FIRE], 1);
    EXPECT_EQ(open[settings_sheet::GROUP_VIBRATION], 1);
    EXPECT_EQ(open[settings_sheet::GROUP_PART], 1);
    EXPECT_EQ(open[settings_sheet::GROUP_PART + 1], 0);
    EXPECT_EQ(open[settings_sheet::GROUP_PART + 2], 0);
}

// The strength increase of glulam by k_h: DIN 1052 min((600/h)^0.14, 1.1),
// DIN EN 1995-1-1 3.3(3) min((600/h)^0.1, 1.1), h the section height in mm.
// The sheet shows it by the code; the file takes it when the user changes
// what it follows from (here the height), and keeps its own otherwise.
TEST_F(SettingsSheetTest, GlulamDepthFactorByCode) {
    ComponentSettings& c = Component_Settings();
    c.Design_Norm = NORM_DIN1052;
    c.material_type[0] = 2;
    c.grade[0] = 3;
    c.section_height = 40;
    c.part[0].kh_option = 1;
    const ComponentSettings& shown = Globals_Sheet_Copy().s;
    Script("set 20 0\npress 10003\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_NEAR(shown.part[0].kh, std::pow(600.0 / 400, 0.14), 1e-9);
    EXPECT_DOUBLE_EQ(c.part[0].kh, 0);
    // h = 300 mm typed, then the material page looked at.
    Script("press 10002\nset 201 300\npress 10003\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_NEAR(c.part[0].kh, std::min(std::pow(600.0 / 300, 0.14), 1.1), 1e-9);
    c.section_height = 40;
    NadEC5Params annex;
    Design_EC5_Nad_Params = &annex;
    c.Design_Norm = NORM_EC5;
    Script("set 20 1\npress 10003\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_NEAR(shown.part[0].kh, std::pow(600.0 / 400, 0.1), 1e-9);
    c.part[0].kh_option = 0;
    Script("set 20 1\npress 10003\npress 12\n");
    ASSERT_EQ(Edit_Global_Settings_Sheet(0), 1);
    EXPECT_DOUBLE_EQ(shown.part[0].kh, 1.0);
}

// The dimension page shows the section as entered: kind 6 has two flange
// pairs beside the web (three parts), 8 + 6 + 8 cm wide.
TEST_F(SettingsSheetTest, DimensionPageShowsTheSection) {
    ComponentSettings& c = Component_Settings();
    c.Component_Variant = VARIANT_BUILT_UP;
    c.section_kind = 6;
    c.part_width = {6, 8, 8};
    c.part_effective_width = {6, 8, 8};
    c.part_height = {30, 6, 6};
    Script("press 10002\nscreenshot " + Shot("settings_dimensions.png") + "\npress 13\n");
    EXPECT_EQ(Edit_Global_Settings_Sheet(0), 0);
    EXPECT_TRUE(Shot_Written("settings_dimensions.png"));
    const PictureSummary& p = Last_Picture_Summary();
    ASSERT_EQ(p.parts.size(), 3u);
    EXPECT_NEAR(p.parts[0].x2 - p.parts[0].x1, 22 * p.scale, 2);
    EXPECT_NEAR(p.parts[2].x2 - p.parts[2].x1, 6 * p.scale, 2);
}

}  // namespace
