// The sheet "Globale Einstellungen": its working copy in sheet units, the
// write-back of OK, and the event loop that builds the pages and answers
// their controls.
#include "sheets/settings_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "checkset/editor_round_trips.h"
#include "checkset/nchw_sync.h"
#include "combination/checkset.h"
#include "diagrams/result_menus.h"
#include "materials/clt.h"
#include "materials/material_catalogue.h"
#include "materials/material_keys.h"
#include "model/bars.h"
#include "model/load_editing.h"
#include "model/timber_element.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "nad/nad_link.h"
#include "nad/nad_set.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/check_params.h"
#include "sheetdata/input_ranges.h"
#include "sheetdata/section_rules.h"
#include "sheetdata/section_values.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/settings_merge.h"
#include "sheetdata/settings_rules.h"
#include "sheets/clt_user_sheet.h"
#include "sheets/fire_subsheets.h"
#include "sheets/section_pictures.h"
#include "sheets/settings_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace {

struct SettingsSheetState {
    GlobalsSheetCopy copy;
    SheetPlace place;
};
SettingsSheetState& Settings_Sheet_State() {
    static SettingsSheetState state;
    return state;
}

}  // namespace

namespace settings_sheet {

void Scale_Dimensions(ComponentSettings& s, double f) {
    s.section_height *= f;
    s.section_width *= f;
    for (std::size_t i = 0; i < 3; ++i) {
        s.part_width[i] *= f;
        s.part_height[i] *= f;
        s.part_effective_width[i] *= f;
    }
}

}  // namespace settings_sheet

GlobalsSheetCopy& Globals_Sheet_Copy() { return Settings_Sheet_State().copy; }

void Reset_Globals_Sheet() {
    Settings_Sheet_State() = SettingsSheetState{};
    settings_sheet::Reset_Group_Open();
}

int Run_Annex_Selection() {
    const int result = Nad_Run_Selection();
    if (Nchw_Check_Set()) Sync_Nchw_Models();
    return result;
}

void Copy_Globals_To_Sheet() {
    using namespace settings_sheet;
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    w.s = Component_Settings();
    Scale_Dimensions(w.s, LENGTH);
    w.s.joist_spacing *= SPACING;
    w.s.alpha_t_timber *= EXPANSION;
    w.s.alpha_t_steel *= EXPANSION;
    for (std::size_t i = 0; i < 3; ++i) w.list_position[i] = Material_List_Position(w.s.material_type[i]);
    w.km_auto = Km_Auto(w.s.section_width, w.s.section_height);
    w.fire_minutes = w.s.fire_duration;
    w.psi2_was_entered = w.s.psi2_entered;
    // The fire page's exposure case and entered charring depth live in the
    // exposed sides and the global data of the component.
    w.sheathing_position = w.s.sheathing_material == 4 ? 1 : (w.s.sheathing_material == 0 ? 0 : -1);
    w.fire_exposure_case = Beam_Fire_Exposure_Case(w.s);
    w.charring_depth = w.s.charring_auto ? Component_Charring_Depth(w.s) : Entered_Charring_Depth(w.s);
}

namespace {

// The settings a working copy stands for, in stored units, over the stored
// ones: the sheet's units undone, the list positions and the fire page's
// case and depth put back, the values the sheet does not own kept.
ComponentSettings Stored_Form(GlobalsSheetCopy w, const ComponentSettings& stored) {
    using namespace settings_sheet;
    w.s.fire_duration = static_cast<int>(std::lround(std::clamp(w.fire_minutes, 0.0, 1e6)));
    // The widths a kind takes from its other parts, also when OK follows a
    // typed value at once.
    if (w.s.Component_Variant == VARIANT_BUILT_UP)
        Complete_Part_Dimensions(w.s.section_kind, w.s.part_width, w.s.part_effective_width);
    ComponentSettings out = w.s;
    Scale_Dimensions(out, 1 / LENGTH);
    if (w.sheathing_position == 0 || w.sheathing_position == 1) out.sheathing_material = w.sheathing_position == 1 ? 4 : 0;
    if (out.Component_Variant == VARIANT_REINFORCED_BEAM) {
        Set_Beam_Fire_Exposure_Case(out, w.fire_exposure_case);
        if (!out.charring_auto) Entered_Charring_Depth(out) = w.charring_depth;
    }
    out.joist_spacing /= SPACING;
    out.alpha_t_timber /= EXPANSION;
    out.alpha_t_steel /= EXPANSION;
    // A type the list cannot show stays as it is; a list position stands for its type.
    for (std::size_t i = 0; i < 3; ++i)
        if (w.s.Component_Variant != VARIANT_BUILT_UP)
            out.material_type[i] = Material_List_Type(w.list_position[i], w.s.material_type[i]);
    // What lives behind the check-parameter pointers and the program states
    // stay as they are.
    out.Design_Norm = stored.Design_Norm;
    out.service_class = stored.service_class;
    out.Globale_Format_Version = stored.Globale_Format_Version;
    out.Input_Assistant_Pending = stored.Input_Assistant_Pending;
    out.Fastener_Catalogue_Versions = stored.Fastener_Catalogue_Versions;
    if (out.recommended_limits && Design_Code_Is_EC5()) {
        const DeflectionLimits limits = Annex_Deflection_Limits(Design_EC5_Annex());
        out.span_limits = limits.span;
        out.cantilever_limits = limits.cantilever;
    }
    return out;
}

void Fire_Check_Off_Message() {
    Init_Message();
    Set_Message_Title("Fehler!");
    Fill_Message("Brandnachweis wird deaktiviert, da Abbrandtiefe zu gross");
    Draw_Message();
}

// The settings stored, then what follows them: the design code, the bars'
// section kinds, the section values and the result menus.
void Store_Settings(const ComponentSettings& out, int chosen_norm, bool every_kind) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& c = Component_Settings();
    const int stored_norm = c.Design_Norm;
    const bool kind_changed = c.section_kind != out.section_kind;
    c = out;
    Set_Norm_And_National_Annex(stored_norm, chosen_norm, 1);
    w.s.Design_Norm = c.Design_Norm;
    // A built-up section's bars always carry its kind; other variants' bars
    // take it only when it changed.
    const bool kinds = every_kind || kind_changed || c.Component_Variant == VARIANT_BUILT_UP;
    const int bars = kinds ? Count_Bars() : 0;
    for (int i = 0; i + 1 < bars; ++i) {
        TimberElement* e = Bar_At_Index(i)->element.get();
        if (!e) continue;
        if (c.section_kind == 1)
            e->doubling = e->doubling != 0 ? 1 : 0;
        else
            e->doubling = c.section_kind;
    }
    Calc_Section_Values();
    Setup_Result_Menus();
}

// Fire check of a beam: the residual section after the charring depth the
// fire check will take. Too small, the check is switched off in `out` and
// in the working copy, with the message.
void Check_Fire_Residual(ComponentSettings& out, GlobalsSheetCopy& w) {
    if (out.Component_Variant != VARIANT_REINFORCED_BEAM || !out.fire_check) return;
    if (Fire_Residual_Sufficient(Beam_Fire_Exposure_Case(out), Component_Charring_Depth(out), out.section_width,
                                 out.section_height))
        return;
    out.fire_check = 0;
    w.s.fire_check = 0;
    Fire_Check_Off_Message();
}

}  // namespace

ComponentSettings settings_sheet::Working_Settings(const GlobalsSheetCopy& w) {
    return Stored_Form(w, Component_Settings());
}

void Write_Globals_Back() {
    using namespace settings_sheet;
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    if (w.s.Component_Variant == VARIANT_BUILT_UP)
        Complete_Part_Dimensions(w.s.section_kind, w.s.part_width, w.s.part_effective_width);
    ComponentSettings out = Working_Settings(w);
    Check_Fire_Residual(out, w);
    Store_Settings(out, w.s.Design_Norm, true);
}

void Write_Globals_Back(const GlobalsSheetCopy& unedited) {
    using namespace settings_sheet;
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    const ComponentSettings& stored = Component_Settings();
    ComponentSettings out =
        Merge_Settings_Edit(stored, Stored_Form(unedited, stored), Stored_Form(w, stored));
    // Of the settings as they will stand.
    Check_Fire_Residual(out, w);
    Store_Settings(out, w.s.Design_Norm, false);
}

double Clt_Floor_Thickness(const ComponentSettings& s) {
    const CltProduct* product = s.user_clt_material
                                    ? &s.clt
                                    : Get_Clt_Product(static_cast<unsigned>(std::max(s.floor_ints[0], 0)), s.floor_ints[1]);
    // An own product without layers has no thickness yet.
    if (product && product->layer_count > 0) return product->thickness_x + product->thickness_y;
    return s.section_height;
}

namespace {

// A design code chosen on the code page takes effect at once: the user is
// asked, and on "no" the working code goes back to the stored one. Floors
// are designed by DIN EN 1995-1-1 only.
void Settle_Design_Code() {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    w.s.Design_Norm = Design_Code_Of_Variant(w.s.Component_Variant, w.s.Design_Norm);
    const int stored = Component_Settings().Design_Norm;
    if (w.s.Design_Norm == stored) return;
    Set_Norm_And_National_Annex(stored, w.s.Design_Norm, 1);
    w.s.Design_Norm = Component_Settings().Design_Norm;
}

// One page of the sheet built on the working copy: its rules applied, its
// items added to the sheet defined last.
void Build_Page(int page, int x, int y, int bottom, int mode, CheckParamPtrs& p) {
    using namespace settings_sheet;
    const int variant = Globals_Sheet_Copy().s.Component_Variant;
    switch (page) {
        case 1: Norm_Page(x, y, p); break;
        case 2: Dimension_Page(x, y, bottom); break;
        case 3:
            if (variant == VARIANT_FLOOR)
                Floor_Material_Page(x, y, mode);
            else
                Material_Page(x, y, mode);
            break;
        default:
            if (variant == VARIANT_FLOOR)
                Floor_Fire_Page(x, y);
            else
                Fire_Page(x, y);
            break;
    }
}

// The working copy as the sheet would hand it back had the user touched
// nothing: every page built once on the copy as opened, with every group
// open, on a sheet that is never shown. What the pages only show (their
// pictures, the shown material values, the dimension inputs) and the
// groups' open states are left as they were.
GlobalsSheetCopy Unedited_Copy(int tabs, int mode) {
    using namespace settings_sheet;
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    const GlobalsSheetCopy opened = w;
    const auto groups = Group_Open();
    const ShownValues shown = Shown();
    const DimensionDrawing dimensions = Dimensions();
    const SheetCopyView view = Sheet_Copy_View();
    Group_Open().fill(1);
    for (int page = 1; page <= tabs; ++page) {
        Define_Prop_Sheet(0, 0, 533, 744, 0, 0, "", 400, 1);
        Apply_Check_Params_To_Settings();
        CheckParamPtrs p = Get_Check_Params();
        Complete_Part_Dimensions(w.s.section_kind, w.s.part_width, w.s.part_effective_width);
        w.km_auto = Km_Auto(w.s.section_width, w.s.section_height);
        Build_Page(page, 15, 55, 744 - 50, mode, p);
        Undefine_Prop_Sheet();
    }
    GlobalsSheetCopy unedited = w;
    w = opened;
    Group_Open() = groups;
    Shown() = shown;
    Dimensions() = dimensions;
    Sheet_Copy_View() = view;
    return unedited;
}

// The groups of the long pages, the material and checks page and the floor's
// fire and vibration page, in their order on the page.
std::vector<int> Folding_Groups(int page) {
    using namespace settings_sheet;
    if (page == 3) return {GROUP_PART, GROUP_PART + 1, GROUP_PART + 2, GROUP_ACTIONS, GROUP_ULS, GROUP_SLS};
    if (page == 4) return {GROUP_FIRE, GROUP_VIBRATION};
    return {};
}

// On a sheet lower than its full height (a screen of 600 or 720 rows) the
// long pages keep one group open at a time, so that their rows end above
// the button row: the group just opened (`opened`, or none), else the first
// open one of the page; the others are closed.
void Keep_One_Group_Open(int page, int opened) {
    using namespace settings_sheet;
    auto& open = Group_Open();
    const std::vector<int> groups = Folding_Groups(page);
    int kept = -1;
    if (opened >= 0 && std::find(groups.begin(), groups.end(), opened) != groups.end() &&
        open[static_cast<std::size_t>(opened)])
        kept = opened;
    for (int g : groups)
        if (kept < 0 && open[static_cast<std::size_t>(g)]) kept = g;
    for (int g : groups)
        if (g != kept) open[static_cast<std::size_t>(g)] = 0;
}

}  // namespace

namespace {

// The grade of the list of type `to` with the name of grade `grade` of type
// `from`; between the kinds of timber (softwood, hardwood and both glulams)
// else the first of the list with the same strength, the number of the
// class ("C24" is GL24h, "GL24h" of either glulam GL24h); else the list's
// first. A name's old designation in brackets does not count ("GL24h
// (BS11)" is GL24h).
int Grade_In_Other_Type(int from, int grade, int to) {
    auto trimmed = [](std::string t) {
        if (const std::size_t bracket = t.find(" ("); bracket != std::string::npos) t.erase(bracket);
        t.erase(t.find_last_not_of(' ') + 1);
        t.erase(0, t.find_first_not_of(' '));
        return t;
    };
    // The class's number: the first run of digits of the name.
    auto strength = [](const std::string& t) {
        const std::size_t a = t.find_first_of("0123456789");
        if (a == std::string::npos) return std::string();
        return t.substr(a, t.find_first_not_of("0123456789", a) - a);
    };
    const std::string name = trimmed(Get_Material_Grade_Name(from, grade));
    int width = 0, count = 0;
    if (!Get_Material_Grade_List(to, &width, &count, BLACK_CI)) return 0;
    for (int k = 0; k < count; ++k)
        if (trimmed(Get_Material_Grade_Name(to, k)) == name) return k;
    auto timber = [](int type) { return type >= MT_SOFTWOOD && type <= MT_GLULAM_DIN; };
    if (const std::string number = strength(name); timber(from) && timber(to) && !number.empty())
        for (int k = 0; k < count; ++k)
            if (strength(trimmed(Get_Material_Grade_Name(to, k))) == number) return k;
    return 0;
}

}  // namespace

int Edit_Global_Settings() { return Edit_Global_Settings_Sheet(0); }

int Edit_Global_Settings_Sheet(int mode) {
    using namespace settings_sheet;
    SettingsSheetState& state = Settings_Sheet_State();
    GlobalsSheetCopy& w = state.copy;
    Calc_Sheet_Material_Values();
    const int saved_page = w.page;
    Copy_Globals_To_Sheet();
    w.page = saved_page;
    const int variant = w.s.Component_Variant;
    const int tabs = variant == VARIANT_BUILT_UP ? 3 : 4;
    if (w.page < 1 || w.page > tabs) w.page = 1;

    // OK without a change of the user's leaves the settings as they were;
    // OK after one changes that and what follows from it, not what the
    // pages only show corrected.
    const GlobalsSheetCopy unedited = Unedited_Copy(tabs, mode);
    const int inputs_at_open = Prop_Sheet_Input_Count();
    bool dialog_used = false;
    int result = 0;
    // The fold button of the group opened last, kept open on a low sheet.
    int opened_group = -1;
    for (bool open = true; open;) {
        const int height = std::min(NPIXEL_Y - 75, 745);
        if (height < 745) Keep_One_Group_Open(w.page, opened_group);
        opened_group = -1;
        const SheetRect r = Place_Sheet(state.place, 534, height);
        Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, "Globale Einstellungen", 400, 1);
        // The editors' colours of this screen, taken once.
        Init_Editor_Colours_A();
        Init_Editor_Colours_B();
        Set_Windows_Break_Button(CODE_CANCEL);
        Set_Prop_Sheet_Edit_Float_Auto_Mode();
        const int cancel =
            Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, CODE_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Help_to_PS((r.x1 + r.x2) / 2 - 30, r.y2 - 40, 1, 0, "Hilfe",
                       variant == VARIANT_BUILT_UP ? "allg_ht172" : "allg_ht200");
        Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, CODE_OK, nullptr, SYMBOLIC_OK_RASTER, 0);
        const int reg = Add_Register_to_PS(r.x1 + 5, r.y1 + 8, r.x2 - 5, r.y1 + 32, 1);
        const std::string labels[4] = {"Norm/Globale Werte",
                                       variant == VARIANT_REINFORCED_BEAM ? T("Hauptträger") : T("Trägertyp/Maße"),
                                       "Material/Nachweise",
                                       variant == VARIANT_REINFORCED_BEAM ? "Brandschutz" : "Brandnw./Schwingnw."};
        Add_Fitted_Tabs(reg, r.x1 + 5, r.x2 - 5, r.y1 + 8, r.y1 + 32,
                        std::vector<std::string>(labels, labels + tabs), CODE_TAB_FIRST);
        Set_Selected_Register_Member(reg, w.page - 1);

        // The pointers are fetched afresh (for the code that stands) and the
        // code's defaults applied.
        if (w.page == 1) Settle_Design_Code();
        Apply_Check_Params_To_Settings();
        CheckParamPtrs p = Get_Check_Params();
        Apply_Check_Param_Defaults(p);
        Complete_Part_Dimensions(w.s.section_kind, w.s.part_width, w.s.part_effective_width);
        w.km_auto = Km_Auto(w.s.section_width, w.s.section_height);
        Build_Page(w.page, r.x1 + 15, r.y1 + 55, r.y2 - 50, mode, p);
        Activate_Prop_Sheet();
        Move_Mouse_Cursor_to_Button_of_PS(cancel);

        // The parts' types and grades as this build shows them.
        const std::array<int, 3> types_built = w.s.material_type, grades_built = w.s.grade;
        bool rebuild = false;
        for (;;) {
            const int code = Edit_Prop_Sheet();
            if (code >= CODE_TAB_FIRST && code < CODE_TAB_FIRST + tabs) {
                if (code - CODE_TAB_FIRST + 1 == w.page) continue;
                w.page = code - CODE_TAB_FIRST + 1;
                rebuild = true;
                break;
            }
            if (code == CODE_OK) {
                // A dimension outside what a component file holds is an
                // input error: the sheet stays open for its correction.
                // The widths a kind takes from its other parts count as stored.
                ComponentSettings shown = w.s;
                if (shown.Component_Variant == VARIANT_BUILT_UP)
                    Complete_Part_Dimensions(shown.section_kind, shown.part_width, shown.part_effective_width);
                const std::string wrong = Settings_Input_Out_Of_Range(shown);
                if (!wrong.empty()) {
                    PrintMessage("%s", T("unzulässige Werte:\n" + wrong).c_str());
                    continue;
                }
                result = 1;
                break;
            }
            if (code == CODE_CANCEL) {
                // A changed value (a width typed, a grade chosen) is not
                // thrown away without a word.
                if (Prop_Sheet_Input_Count() != inputs_at_open && !Discard_Sheet_Changes()) continue;
                break;
            }
            if (code == CODE_NORM) {
                Settle_Design_Code();
                rebuild = true;
                break;
            }
            if (code >= CODE_BUTTON_FIRST && code <= CODE_BUTTON_FIRST + 2) {
                // The actions editor and the checks manager answer non-zero on
                // a change; the object tree is then rebuilt (the main window
                // fills the model's tree request).
                int changed = 0;
                if (code == CODE_BUTTON_FIRST) changed = Edit_Actions();
                if (code == CODE_BUTTON_FIRST + 1) changed = Edit_Nachweise(nullptr);
                if (code == CODE_BUTTON_FIRST + 2) Run_Annex_Selection();
                if (changed && code != CODE_BUTTON_FIRST + 2 && Model_Edit_Hooks().set_tree_state)
                    Model_Edit_Hooks().set_tree_state(TREE_STATE_REBUILD);
                w.button_value = -1;
                dialog_used = true;
                rebuild = true;
                break;
            }
            if (const int group = Group_Of_Code(code); group >= 0 && group < GROUP_COUNT) {
                int& open_state = Group_Open()[static_cast<std::size_t>(group)];
                open_state = !open_state;
                if (open_state) opened_group = group;
            }
            if (code >= CODE_BOARD_FIRST && code < CODE_BOARD_FIRST + 4) {
                const std::size_t k = static_cast<std::size_t>(code - CODE_BOARD_FIRST);
                double k2 = w.s.fire_durations_4[k];
                Edit_Protection_Board_Sheet(w.s.fire_options_1[k], w.s.fire_values[k], k2);
                dialog_used = true;
                w.s.fire_durations_4[k] = std::min(k2, 1.0);
            }
            if (code == CODE_SCREED) {
                int kind = 0;
                Edit_Screed_Kind_Sheet(kind, w.s.screed_value, w.s.screed_modulus);
                dialog_used = true;
            }
            // Cancelling the own product's sheet switches it off.
            if (code == CODE_CLT_PARAMETER) {
                dialog_used = true;
                if (!Edit_User_Clt_Material(&w.s.clt)) w.s.user_clt_material = 0;
            }
            if (code == CODE_SHEATHING) w.s.sheathing_thickness = Clamp_Sheathing_Thickness(w.s.sheathing_thickness);
            if (code == CODE_MATERIAL) {
                for (std::size_t i = 0; i < 3; ++i) {
                    if (variant == VARIANT_BUILT_UP)
                        w.list_position[i] = Material_List_Position(w.s.material_type[i]);
                    else
                        w.s.material_type[i] = Material_List_Type(w.list_position[i], w.s.material_type[i]);
                    // Another type keeps the grade while its list has it (GL24h
                    // of one glulam list in the other's), else takes the
                    // list's first.
                    if (w.s.material_type[i] != types_built[i])
                        w.s.grade[i] = Grade_In_Other_Type(types_built[i], grades_built[i], w.s.material_type[i]);
                }
            }
            if (code != 0 && code != CODE_VIEW) {
                rebuild = true;
                break;
            }
        }
        // Values typed on the material page go back in kN/m².
        if (Shown().bound) {
            for (std::size_t i = 0; i < 3; ++i)
                if (!w.s.part[i].auto_values)
                    for (std::size_t k = 0; k < 8; ++k) *Part_Value(w.s.part[i], k) = Shown().v[i][k] * 1000;
            Shown().bound = false;
        }
        Remember_Sheet_Place(state.place);
        Undefine_Prop_Sheet();
        open = rebuild;
    }
    // Thickness queries read the stored settings again once the sheet is closed.
    Sheet_Copy_View() = SheetCopyView{};
    if (result != 1 || (!dialog_used && Prop_Sheet_Input_Count() == inputs_at_open)) return 0;
    Write_Globals_Back(unedited);
    return 1;
}
