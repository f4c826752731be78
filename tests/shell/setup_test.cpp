// Set-up by variant, environment check, palette look variables, quoted texts
// and the shell's window callbacks.

#include <cstdio>
#include <string>

#include "checkset/editor_round_trips.h"
#include "checkset/nchw_sync.h"
#include "combination/nchw_payloads.h"
#include "materials/fastener_catalogue.h"
#include "materials/ijoist.h"
#include "platform/plots.h"
#include "model/norm.h"

#include "platform/codepage.h"
#include "platform/frame.h"
#include "platform/sheets.h"
#include "platform/screen.h"
#include "shell_fixture.h"

namespace setup_tests {
namespace {

class SetupTest : public ShellTest {};

struct VariantCase {
    int application;
    const char* template_name;
    std::vector<int> codes;
    std::vector<const char*> names;  // UTF-8
    std::vector<int> categories;
    int default_target;
    const char* help;
    bool mask;
    int variant;
};

// (The environment answers 171 for any number it does not know.)
TEST_F(SetupTest, VariantTable) {
    const VariantCase cases[] = {
        {171, "BRTH0171.INP", {0, 1, 2}, {"Verstärkung links", "Hauptträger", "Verstärkung rechts"}, {}, 1,
         "5M_BORTH_HLZ_171.HLP", true, 0},
        {172, "BRTH0172.INP", {1}, {"Hauptträger"}, {1, 6, 0, 2}, 0, "5M_BORTH_HLZ_172.HLP", true, 1},
        {173, "BRTH0173.INP", {1, 3}, {"Träger", "Träger Abmin. EC5 6.1.7(3)"}, {1, 6, 0, 2, 5}, 0,
         "5M_BORTH_HLZ_173.HLP", true, 2},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.application);
        reset();
        Set_Component_Identification((folder / "beam").c_str());
        setenv("VUR_APPLICATION", std::to_string(c.application).c_str(), 1);
        Reset_CurOb();
        Init_App_State();
        const ApplicationSetup& a = Application_Setup();
        EXPECT_EQ(a.Input_Template_Name, c.template_name);
        EXPECT_EQ(a.Load_Target_Codes, c.codes);
        ASSERT_EQ(a.Load_Target_Names.size(), c.names.size());
        for (std::size_t k = 0; k < c.names.size(); ++k) EXPECT_EQ(a.Load_Target_Names[k], Cp850(c.names[k]));
        EXPECT_EQ(a.Line_Load_Categories, c.categories);
        EXPECT_EQ(a.Default_Load_Target, c.default_target);
        EXPECT_EQ(a.Help_File, c.help);
        EXPECT_EQ(Component_Settings().Component_Variant, c.variant);
        EXPECT_EQ(App_State().Min_Window_Width, 630);
        Remove_Component_File(".MSK");
        Copy_Default_Mask_File();
        EXPECT_EQ(exists(".MSK"), c.mask);
    }
}

// The checks manager offers a button for the detail check points (bit 0x08
// of the options); after the set-up it opens their sheet.
TEST_F(SetupTest, TheChecksManagersDetailPointsButtonOpensTheirSheet) {
    Init_App_State();
    EXPECT_TRUE(Nchw_Edit_Options() & 0x08);
    EXPECT_EQ(Run_Detail_Points_Hook(), 1);
}

TEST_F(SetupTest, LoadTargetLookups) {
    setenv("VUR_APPLICATION", "172", 1);
    Reset_CurOb();
    Init_App_State();
    EXPECT_EQ(Load_Target_Index(0), 0);  // not in the table: the code itself
    EXPECT_EQ(Load_Target_Index(1), 0);
    EXPECT_EQ(Load_Target_Code(0), 1);
    reset();
    setenv("VUR_APPLICATION", "173", 1);
    Reset_CurOb();
    Init_App_State();
    EXPECT_EQ(Load_Target_Code(1), 3);
    EXPECT_EQ(Load_Target_Index(3), 1);
    EXPECT_EQ(Load_Target_Code(7), 7);
}

TEST_F(SetupTest, CheckFilesFollowTheDesignCode) {
    Init_App_State();
    const ApplicationSetup& a = Application_Setup();
    EXPECT_EQ(a.Nchw_Def_Filename, "NACH1171.DEF");
    EXPECT_EQ(a.Nchw_Settings_Filename, "NACH1171.INI");
    EXPECT_EQ(a.Nchw_Input_Filename, "NACH1171.INP");
    EXPECT_TRUE(Nchw_Edit_Options() & 0x20);
    EXPECT_EQ(Input_File_State().Nchw_Ini_Filename, "NACH1171.INI");
    Component_Settings().Design_Norm = NORM_DIN1052;
    Select_Nchw_Files();
    EXPECT_EQ(a.Nchw_Def_Filename, "NACH0171.DEF");
    EXPECT_EQ(a.Nchw_Settings_Filename, "NACH0171.INI");
    EXPECT_EQ(a.Nchw_Editor_Norm_Code, 0);
    EXPECT_FALSE(Nchw_Edit_Options() & 0x20);
    EXPECT_EQ(Input_File_State().Nchw_Ini_Filename, "NACH0171.INI");
}

TEST_F(SetupTest, EnvironmentCheckKeepsWhatWasFoundAndRefusesOverlongFolders) {
    unsetenv("EXEC");
    EXPECT_EQ(Check_Environment(), 1);
    EXPECT_EQ(App_State().Env_Folders.data, BRTH_DATA_DIR);
    EXPECT_TRUE(App_State().Env_Folders.exec.empty());
    EXPECT_TRUE(logged("VUR ist nicht korrekt installiert"));
    EXPECT_THROW(Init_App_State(), ProcessExitCalled);
    setenv("EXEC", std::string(300, 'x').c_str(), 1);
    EXPECT_EQ(Check_Environment(), 1);
    setenv("EXEC", BRTH_DATA_DIR, 1);
    EXPECT_EQ(Check_Environment(), 0);
}

TEST_F(SetupTest, LookVariablesOfThePalette) {
    setenv("MENUE.CI", "10 20", 1);
    setenv("BUTTON.CI", "1 2 3", 1);
    Init_Palette();
    EXPECT_EQ(Nearest_Color_Index(148, 116, 79), 11);
    EXPECT_EQ(Nearest_Color_Index(1, 2, 3), 10);
    unsetenv("MENUE.CI");
    unsetenv("BUTTON.CI");
}

// The menus take the palette's slots as start-up sets them (menu face 11,
// shadow 12, lit edge 13, dark edge 14, black 0, buttons 10), whatever the
// look variables make of the slots' colours; spacing and font come from
// "MENUE.SPACE" and "MENUE.FONT" (9 and 0 when unset or unreadable).
TEST_F(SetupTest, MenuLookOfThePalette) {
    struct Case {
        const char* space;  // nullptr: unset
        const char* font;
        int spacing, font_number;
    };
    const Case cases[] = {{nullptr, nullptr, 9, 0}, {"12", "3", 12, 3}, {"eng", "x", 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space ? c.space : "unset");
        if (c.space) setenv("MENUE.SPACE", c.space, 1);
        if (c.font) setenv("MENUE.FONT", c.font, 1);
        setenv("SHADOW.CI", "1 2 3", 1);
        Reset_Prop_Sheets();
        Init_Palette();
        const MenuLook& look = Menue_Look();
        EXPECT_EQ(look.menu, 11);
        EXPECT_EQ(look.shadow, 12);
        EXPECT_EQ(look.sun, 13);
        EXPECT_EQ(look.line, 14);
        EXPECT_EQ(look.black, 0);
        EXPECT_EQ(look.button, 10);
        EXPECT_EQ(look.shadow_dx, 7);
        EXPECT_EQ(look.shadow_dy, 7);
        EXPECT_EQ(look.shadow_colour, 14);
        EXPECT_EQ(look.shadow_pattern, 28);
        EXPECT_EQ(look.spaces[0], 7);
        EXPECT_EQ(look.spaces[1], 5);
        EXPECT_EQ(look.spaces[2], 9);
        EXPECT_EQ(look.spaces[3], 7);
        EXPECT_EQ(look.spacing, c.spacing);
        EXPECT_EQ(look.font, c.font_number);
        unsetenv("MENUE.SPACE");
        unsetenv("MENUE.FONT");
        unsetenv("SHADOW.CI");
    }
}

TEST_F(SetupTest, CloseQuestionAndResize) {
    Queue_Answer(false);
    EXPECT_EQ(Confirm_Close(), 0);
    EXPECT_TRUE(logged("Datensicherung?"));
    Queue_Answer(true);
    EXPECT_EQ(Confirm_Close(), VUR_CLOSE_END);
    EXPECT_EQ(On_Resize(800, 600), 0);
    EXPECT_EQ(App_State().Relayout_Flag, 1);
    EXPECT_EQ(NPIXEL_X, 800);
    EXPECT_EQ(NPIXEL_Y, 600);
    Set_Prop_Sheet_ReturnFlag(nullptr);
}

TEST_F(SetupTest, QuotedTexts) {
    struct Case {
        std::string text;
        int write;
        std::string bytes;
    } cases[] = {
        {"Träger 1", 0, "\xAETr\x84ger 1\xAF\n"},
        {std::string(100, 'a'), 0, "\xAE" + std::string(100, 'a') + "\xAF\n"},
        {std::string(101, 'a'), 1, ""},  // refused: it could not be read back
        {"a\xAF" "b", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::FILE* f = std::tmpfile();
        const std::string text = c.text == "Träger 1" ? Cp850(c.text) : c.text;
        EXPECT_EQ(Write_Quoted_Text(f, text.c_str()), c.write);
        std::fflush(f);
        std::rewind(f);
        std::string bytes(256, '\0');
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        EXPECT_EQ(bytes, c.bytes);
        std::fclose(f);
    }
    EXPECT_EQ(Write_Quoted_Text(nullptr, "x"), 1);
    // A longer stored text is cut to 100 bytes and the reader stands after it.
    std::FILE* f = std::tmpfile();
    std::fputs(("  \xAE" + std::string(150, 'b') + "\xAF 7").c_str(), f);
    std::rewind(f);
    std::string out;
    EXPECT_EQ(Read_Quoted_Text(f, out), 0);
    EXPECT_EQ(out, std::string(100, 'b'));
    int after = 0;
    EXPECT_EQ(std::fscanf(f, "%d", &after), 1);
    EXPECT_EQ(after, 7);
    std::rewind(f);
    std::fputs("x", f);
    std::rewind(f);
    EXPECT_EQ(Read_Quoted_Text(f, out), 1);
    std::fclose(f);
}

}  // namespace

namespace {

// The check-record types of the set-up: a check list stored under another
// data kind becomes one of kind 100 with the default settings, and what was
// stored under the old kind is skipped, so the checks after it are read
// from their own place.
std::string set_text(int data_kind, bool with_settings, int check_data_first) {
    auto set = Create_NchwCheckSet();
    CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 1, 1, "LT", 124, nullptr);
    EXPECT_TRUE(c);
    if (auto* p = dynamic_cast<NchwParam*>(set->data.get())) p->snow_above_1000m = 1;
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(Write_NchwCheckSet(f, set.get()), 1);
    std::rewind(f);
    std::string text;
    for (int ch; (ch = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(ch));
    std::fclose(f);
    // Line 1 "1 100", line 2 the head, then the settings up to the check's head.
    const std::size_t first = text.find('\n'), head = text.find('\n', first + 1), check = text.find("0x", head);
    std::string settings = text.substr(head + 1, check - head - 1);
    std::string rest = text.substr(check);
    if (check_data_first != 10) {
        // The check's data replaced by older ones that do not start with 10.
        // The data: ints, doubles and the empty item store (two lines).
        const std::size_t kind_line = rest.find('\n', rest.find('\n') + 1);
        std::size_t data_end = kind_line;
        for (int line = 0; line < 4; ++line) data_end = rest.find('\n', data_end + 1);
        rest = rest.substr(0, kind_line + 1) + rest.substr(data_end + 1);
        if (check_data_first >= 0) rest.insert(kind_line + 1, std::to_string(check_data_first) + "\n");
    }
    return "1 " + std::to_string(data_kind) + text.substr(first, head - first + 1) + (with_settings ? settings : "") +
           rest;
}

std::unique_ptr<NchwCheckSet> read_set(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    auto model = Create_LoadModel();
    auto set = Read_NchwCheckSet(f, model.get());
    std::fclose(f);
    return set;
}

TEST_F(SetupTest, CheckListOfAnotherKindIsSwitchedAndItsDataSkipped) {
    Init_App_State();
    ASSERT_EQ(Component_Check_Types().check_list, Check_List_Data_Type());
    struct Case {
        int kind;
        bool settings;
        int snow;  // what the set holds after reading
    };
    for (const Case& c : {Case{100, true, 1}, Case{0, true, 0}, Case{7, true, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.settings ? " with" : " without") << " data");
        auto set = read_set(set_text(c.kind, c.settings, 10));
        ASSERT_TRUE(set);
        EXPECT_EQ(set->data_kind, 100);
        auto* p = dynamic_cast<NchwParam*>(set->data.get());
        ASSERT_TRUE(p);
        EXPECT_EQ(p->snow_above_1000m, c.snow);
        ASSERT_EQ(set->checks.size(), 1u);
        EXPECT_EQ(set->checks[0]->object_kind, 124);
    }
}

TEST_F(SetupTest, CheckDataNotStartingWithTenAreDefaults) {
    Init_App_State();
    // No data at all (an older file): the defaults, type 124 with its first value 1.
    const std::string text = set_text(100, true, -1);
    auto set = read_set(text);
    ASSERT_TRUE(set) << text;
    ASSERT_EQ(set->checks.size(), 1u);
    const NchwItemTable* t = Get_Nchw_Data(set->checks[0].get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ints.at(0), 1);
    EXPECT_EQ(t->ints.size(), 10u);
}

}  // namespace

namespace {

// What the set-up hands to the libraries besides names and targets: the
// check management's option, the fastener catalogue and the I-joist tables,
// the plot colours and the object tree's colour tables.
TEST_F(SetupTest, CatalogueColoursAndTreeColours) {
    Reset_Fastener_Tables();
    Init_App_State();
    EXPECT_EQ(Nchw_File_Names().option, 25);
    EXPECT_GT(Get_Fastener_Entry_Count(kFastenerNail), 0) << Get_Fastener_Catalogue_Problem(kFastenerNail);
    EXPECT_FALSE(Ensure_I_Joist_Wall_Table(1000).products.empty());

    const auto& greys = Application_Setup().Plot_Grey_Indices;
    EXPECT_EQ(greys[0], Nearest_Color_Index(200, 200, 200));
    EXPECT_EQ(greys[2], Nearest_Color_Index(120, 120, 120));
    XYPlotColours plot;
    getXYPlotColours(&plot);
    EXPECT_EQ(plot.colours[7], App_State().Colour_Light_Grey);

    ASSERT_EQ(Ensure_Tree_Colours_A().size(), 6u);
    ASSERT_EQ(Ensure_Tree_Colours_B().size(), 9u);
    EXPECT_EQ(Ensure_Tree_Colours_A().back(), -1);
    EXPECT_EQ(Ensure_Tree_Colours_B()[2], Nearest_Color_Index(255, 255, 0));
}

}  // namespace
}  // namespace setup_tests
