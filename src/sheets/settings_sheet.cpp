#include "sheets/settings_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "connections/conn_factors.h"
#include "connections/conn_vibration.h"
#include "materials/clt.h"
#include "materials/ijoist.h"
#include "materials/material_catalogue.h"
#include "materials/material_keys.h"
#include "model/bars.h"
#include "model/load_editing.h"
#include "model/section_size.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "nad/nad_flags.h"
#include "nad/nad_set.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/check_params.h"
#include "sheetdata/clt_user_rules.h"
#include "sheetdata/input_ranges.h"
#include "sheetdata/section_rules.h"
#include "sheetdata/section_values.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/settings_merge.h"
#include "sheetdata/settings_rules.h"
#include "sheets/clt_user_sheet.h"
#include "sheets/fire_subsheets.h"
#include "sheets/section_pictures.h"
#include "sheets/sheet_common.h"

namespace {

constexpr int CODE_VIEW = 1, CODE_OK = 12, CODE_CANCEL = 13, CODE_TAB_FIRST = 10001;
// Controls whose change rebuilds the page.
constexpr int CODE_NORM = 20, CODE_CLASS = 21, CODE_SWITCH = 22, CODE_KIND = 23, CODE_DIMENSION = 200,
              CODE_MATERIAL = 25, CODE_CHECK = 26, CODE_FIRE = 27, CODE_FLOOR = 28, CODE_SHEATHING = 29,
              CODE_CLT_PARAMETER = 31, CODE_SHEATHING_GRADE = 32, CODE_STIFFNESS_RATIO = 33, CODE_LAMELLA = 34, CODE_BUTTON_FIRST = 96, CODE_GROUP_FIRST = 300,
              CODE_BOARD_FIRST = 310, CODE_SCREED = 320;
// Collapsible groups of the pages.
constexpr int GROUP_PART = 0, GROUP_ACTIONS = 3, GROUP_ULS = 4, GROUP_SLS = 5, GROUP_FIRE = 6, GROUP_VIBRATION = 7,
              GROUP_NORM = 8, GROUP_GLOBALS = 9, GROUP_BEAM = 10, GROUP_COUNT = 11;
// Fold buttons: groups 0 to 9 answer 300 to 309, the later ones from 330 on
// (310 to 313 are the board buttons, 320 the screed's).
constexpr int CODE_GROUP_MORE = 330;
constexpr int Group_Code(int id) { return id < 10 ? CODE_GROUP_FIRST + id : CODE_GROUP_MORE + id - 10; }
constexpr int Group_Of_Code(int code) {
    if (code >= CODE_GROUP_FIRST && code < CODE_GROUP_FIRST + std::min(GROUP_COUNT, 10)) return code - CODE_GROUP_FIRST;
    if (code >= CODE_GROUP_MORE && code < CODE_GROUP_MORE + GROUP_COUNT - 10) return code - CODE_GROUP_MORE + 10;
    return -1;
}
static_assert(Group_Code(9) < CODE_BOARD_FIRST && Group_Code(10) > CODE_SCREED, "fold buttons share no code");

struct SettingsSheetState {
    GlobalsSheetCopy copy;
    SheetPlace place;
};
SettingsSheetState& State() {
    static SettingsSheetState state;
    return state;
}

constexpr double LENGTH = 10, SPACING = 1000, EXPANSION = 100000;

void Scale_Dimensions(ComponentSettings& s, double f) {
    s.section_height *= f;
    s.section_width *= f;
    for (std::size_t i = 0; i < 3; ++i) {
        s.part_width[i] *= f;
        s.part_height[i] *= f;
        s.part_effective_width[i] *= f;
    }
}

// The material list of variant 1 holds the types 0 to 8 in code order.
constexpr const char* BUILT_UP_TYPES[9] = {"Nadelholz", "Laubholz", "Brettschicht EC", "Brettschicht DIN", "OSB",
                                           "Gipskarton", "Sperrholz", "Spanplatte", "Faserplatte"};

}  // namespace

GlobalsSheetCopy& Globals_Sheet_Copy() { return State().copy; }

void Reset_Globals_Sheet() { State() = SettingsSheetState{}; }

SettingsSheetHooks& Settings_Sheet_Hooks() {
    static SettingsSheetHooks hooks;
    return hooks;
}

void Copy_Globals_To_Sheet() {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    w.s = Component_Settings();
    Scale_Dimensions(w.s, LENGTH);
    w.s.joist_spacing *= SPACING;
    w.s.alpha_t_timber *= EXPANSION;
    w.s.alpha_t_steel *= EXPANSION;
    for (std::size_t i = 0; i < 3; ++i) w.list_position[i] = Material_List_Position(w.s.material_type[i]);
    w.km_auto = Km_Auto(w.s.section_width, w.s.section_height);
    w.fire_minutes = w.s.fire_duration;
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
    if (out.recommended_limits && Design_EC5_Nad_Params) {
        const NadEC5Params& a = *Design_EC5_Nad_Params;
        out.span_limits = {a.w_inst_limit[0], a.w_fin_limit[0], a.w_net_fin_limit[0]};
        out.cantilever_limits = {a.w_inst_limit[1], a.w_fin_limit[1], a.w_net_fin_limit[1]};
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
    Nad_Set_Design_Pointers(c.Design_Norm);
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
    if (Settings_Sheet_Hooks().setup_result_menus) Settings_Sheet_Hooks().setup_result_menus();
}

}  // namespace

void Write_Globals_Back() {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    // Fire check of a beam: the residual section after charring.
    if (w.s.Component_Variant == VARIANT_REINFORCED_BEAM && w.s.fire_check &&
        !Fire_Residual_Sufficient(w.fire_exposure_case, w.charring_depth, w.s.section_width / LENGTH,
                                  w.s.section_height / LENGTH)) {
        w.s.fire_check = 0;
        Fire_Check_Off_Message();
    }
    if (w.s.Component_Variant == VARIANT_BUILT_UP)
        Complete_Part_Dimensions(w.s.section_kind, w.s.part_width, w.s.part_effective_width);
    Store_Settings(Stored_Form(w, Component_Settings()), w.s.Design_Norm, true);
}

void Write_Globals_Back(const GlobalsSheetCopy& unedited) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    const ComponentSettings& stored = Component_Settings();
    ComponentSettings out =
        Merge_Settings_Edit(stored, Stored_Form(unedited, stored), Stored_Form(w, stored));
    // Fire check of a beam: the residual section after charring, of the
    // settings as they will stand.
    if (out.Component_Variant == VARIANT_REINFORCED_BEAM && out.fire_check &&
        !Fire_Residual_Sufficient(Beam_Fire_Exposure_Case(out), Component_Charring_Depth(out), out.section_width,
                                  out.section_height)) {
        out.fire_check = 0;
        w.s.fire_check = 0;
        Fire_Check_Off_Message();
    }
    Store_Settings(out, w.s.Design_Norm, false);
}

namespace {

// One number input with its caption and unit.
int Number(int x, int y, const char* caption, const char* format, double* value, int code, int activity = 1,
           int width = 6) {
    Sheet_Text(x, y + 14, caption);
    return Add_Float_to_PS(x + 230, y, width, format, activity, code, value);
}

// A code page 850 caption: black beside an active input, grey beside an
// inactive one.
void Caption_Cp850(int x, int y, const char* cp850, bool active) {
    Draw_Coloured_Text_to_PS(x, y, cp850, 0x1000, 0, active ? BLACK_CI : Sheet_Grey());
}

int Check(int x, int y, const std::string& text_cp850, int* value, int code, int activity = 1) {
    const int item = Add_Logical_Button_to_PS(x, y, activity, code, value, 0, 0, SYMBOLIC_YES_RASTER,
                                              SYMBOLIC_NO_RASTER);
    // Texts with subscripts are drawn beside the box by the sheet font.
    if (text_cp850.find('\xCE') != std::string::npos) {
        Add_Connected_Text_to_Button_of_PS(item, " ");
        Draw_Funny_Text_to_PS(x + 20, y + 14, text_cp850.c_str(), 0x1000, 0);
    } else {
        Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    }
    return item;
}

int Option(int x, int y, const std::string& text_cp850, int* value, int v, int group, int code, int activity = 1) {
    const int item = Add_Alternativ_Button_to_PS(x, y, activity, code, value, v, group, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    return item;
}

bool Group_Band(int x, int& y, int id, const std::string& title_cp850, const std::string& status_utf8,
                int colour = -1);

// The picture of the national-annex button: a sheet of paper with its
// folded corner and text lines, drawn in the button's text colour (grey
// while the button is inactive).
const Raster& Annex_Button_Picture() {
    static const Raster picture = [] {
        static constexpr const char* ROWS[18] = {
            "1111111111110000",  //
            "1000000000011000",  //
            "1000000000010100",  //
            "1011111100010010",  //
            "1000000000011111",  //
            "1011111111100001",  //
            "1000000000000001",  //
            "1011111111111001",  //
            "1000000000000001",  //
            "1011111111111001",  //
            "1000000000000001",  //
            "1011111111111001",  //
            "1000000000000001",  //
            "1011111110000001",  //
            "1000000000000001",  //
            "1000000000000001",  //
            "1000000000000001",  //
            "1111111111111111",  //
        };
        Raster r;
        r.width = 16;
        r.height = 18;
        for (const char* row : ROWS) {
            std::uint8_t hi = 0, lo = 0;
            for (int k = 0; k < 8; ++k) {
                if (row[k] == '1') hi = static_cast<std::uint8_t>(hi | (0x80u >> k));
                if (row[8 + k] == '1') lo = static_cast<std::uint8_t>(lo | (0x80u >> k));
            }
            r.bits.push_back(hi);
            r.bits.push_back(lo);
        }
        return r;
    }();
    return picture;
}

// The flag of the active national-annex set.
int Paint_Active_Annex_Flag(const ScrollPaint& paint) {
    Nad_Draw_Active_Flag(paint.x1, paint.y1);
    return 0;
}

// A design code chosen on the code page takes effect at once: the user is
// asked, and on "no" the working code goes back to the stored one. Floors
// are designed by DIN EN 1995-1-1 only.
void Settle_Design_Code() {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    if (w.s.Component_Variant == VARIANT_FLOOR) w.s.Design_Norm = NORM_EC5;
    const int stored = Component_Settings().Design_Norm;
    if (w.s.Design_Norm == stored) return;
    Set_Norm_And_National_Annex(stored, w.s.Design_Norm, 1);
    // The annex pointers follow the code that stands.
    Nad_Set_Design_Pointers(Component_Settings().Design_Norm);
    w.s.Design_Norm = Component_Settings().Design_Norm;
}

void Norm_Page(int x, int y, CheckParamPtrs& p) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    int yy = y;
    if (Group_Band(x, yy, GROUP_NORM, "Auswahl der zugrundeliegenden Norm", "")) {
        // A set is always active: "Deutschland" when none was chosen.
        Nad_Get_Flag_Number();
        if (s.Component_Variant != VARIANT_FLOOR) {
            Option(x + 5, yy, "DIN 1052:2008-12 und DIN 18800:1990-11", &s.Design_Norm, NORM_DIN1052, 1, CODE_NORM);
            yy += 20;
        }
        Option(x + 5, yy, "DIN EN 1995-1-1:2010-12 und DIN EN 1993-1-1:2010-12", &s.Design_Norm, NORM_EC5, 1,
               CODE_NORM);
        yy += 26;
        const int annex = Add_Single_Button_to_PS(x + 5, yy, s.Design_Norm == NORM_EC5 ? 1 : -1,
                                                  CODE_BUTTON_FIRST + 2, nullptr, &Annex_Button_Picture(), 0);
        Set_Comment_to_Button_PS(annex, "Parameter der nationalen\nAnwendungsdokumente");
        // The flag (25 x 18 pixels) inside the area's one-pixel frame.
        constexpr int FLAG_W = NAD_FLAG_CELL_WIDTH - 1, FLAG_H = NAD_FLAG_CELL_HEIGHT - 1;
        Add_Scrollable_Area_to_PS(x + 44, yy + 2, x + 45 + FLAG_W, yy + 3 + FLAG_H, 1, 0, FLAG_W, FLAG_H,
                                  Paint_Active_Annex_Flag, nullptr, 0);
        const std::string annex_name = Nad_Get_Display_Name();
        Draw_Funny_Text_to_PS(x + 80, yy + 17, annex_name.c_str(), 0x1000, 0);
        yy += 30;
    }
    yy += 6;
    const bool by_code = p.gamma_by_code && *p.gamma_by_code && p.kmod_by_code && *p.kmod_by_code &&
                         p.limits_by_code && *p.limits_by_code;
    if (!Group_Band(x, yy, GROUP_GLOBALS, "globale Einstellungen", by_code ? "standard" : "modifiziert")) return;
    Sheet_Text(x + 5, yy + 14, "Globale Einstellungen gelten stabunabhängig für das gesamte Bauteil", Sheet_Band_Colour());
    Sheet_Text(x + 5, yy + 34, "Nutzungsklasse des Bauteils");
    std::array<int, 3> grades{s.grade[0], s.grade[1], s.grade[2]};
    for (int k = 0; k < 3 && p.service_class; ++k) {
        const bool allowed =
            Service_Class_Allowed(k + 1, s.Component_Variant, s.section_kind, w.list_position, grades);
        Option(x + 5 + 150 * k, yy + 44, "Nutzungsklasse " + std::to_string(k + 1), p.service_class, k, 2,
               CODE_CLASS, allowed ? 1 : -1);
    }
    yy += 74;
    if (!Design_EC5_Nad_Params) {
        if (p.gamma_by_code) Check(x + 5, yy, "Materialsicherheitsbeiwerte nach Norm", p.gamma_by_code, CODE_SWITCH);
        yy += 22;
        if (p.gamma_by_code && !*p.gamma_by_code) {
            Sheet_Text(x + 10, yy + 14, "Bemessungssituation");
            Number(x + 10, yy + 18, "ständig u. vorübergehend", "%5.2f", p.gamma_m_persistent, 0);
            Number(x + 10, yy + 40, "Erdbeben", "%5.2f", p.gamma_m_earthquake, 0);
            Number(x + 10, yy + 62, "außergewöhnlich", "%5.2f", p.gamma_m_accidental, 0);
            yy += 88;
        }
        if (p.kmod_by_code) Check(x + 5, yy, "Modifikationsbeiwerte nach Norm", p.kmod_by_code, CODE_SWITCH);
        yy += 22;
        if (p.kmod_by_code && !*p.kmod_by_code && p.kmod) {
            const char* durations[5] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};
            Sheet_Text(x + 10, yy + 14, "Lasteinwirkungsdauer");
            for (std::size_t k = 0; k < 5; ++k)
                Number(x + 10, yy + 18 + 22 * static_cast<int>(k), durations[k], "%5.2f",
                       &(*p.kmod)[k], 0);
            Number(x + 10, yy + 128, "Verform.-beiwert:", "%5.2f", p.kdef, 0);
            yy += 154;
        }
        if (p.limits_by_code) Check(x + 5, yy, T("Grenzwerte für Verformungen nach Norm"), p.limits_by_code, CODE_SWITCH);
        yy += 22;
        if (p.limits_by_code && !*p.limits_by_code) {
            const char* rows[3] = {"für seltene Bemessungssituation:", "", "für quasiständige Bemessungssituation:"};
            for (std::size_t k = 0; k < 3; ++k) {
                Sheet_Text(x + 10, yy + 14, rows[k]);
                Sheet_Text(x + 250, yy + 14, "l /");
                Add_Float_to_PS(x + 275, yy, 3, "%3.0f", 1, 0, p.limit[2 * k]);
                Sheet_Text(x + 320, yy + 14, "Kragarm: l  /");
                Add_Float_to_PS(x + 420, yy, 3, "%3.0f", 1, 0, p.limit[2 * k + 1]);
                yy += 22;
            }
        }
    }
    yy += 10;
    const std::string alpha = "\xBA\xCE\\t,Holz\xCEr";
    Draw_Funny_Text_to_PS(x + 5, yy + 14, alpha.c_str(), 0x1000, 0);
    Add_Float_to_PS(x + 80, yy, 5, "%5.2f", 1, 0, &s.alpha_t_timber);
    // Both in 10⁻⁵ per K.
    const char* unit = "10\xCE/-5\xCEr/K";
    Draw_Funny_Text_to_PS(x + 133, yy + 14, unit, 0x1000, 0);
    const std::string alpha_steel = "\xBA\xCE\\t,Stahl\xCEr";
    Draw_Funny_Text_to_PS(x + 220, yy + 14, alpha_steel.c_str(), 0x1000, 0);
    Add_Float_to_PS(x + 300, yy, 5, "%5.2f", 1, 0, &s.alpha_t_steel);
    Draw_Funny_Text_to_PS(x + 353, yy + 14, unit, 0x1000, 0);
    if (s.Component_Variant == VARIANT_BUILT_UP && s.section_kind != 0 && Design_EC5_Nad_Params) {
        yy += 30;
        Draw_Funny_Text_to_PS(x + 5, yy + 14, "\xD2\xCE\\2\xCEr", 0x1000, 0);
        Add_Float_to_PS(x + 80, yy, 5, "%5.2f", 1, 0, &s.psi2);
        static constexpr const char* PSI2_NOTE[5] = {"-   Beiwert gemäß DIN EN 1995-1-1 2.3.2.2 (2), für den",
                                                     "    quasi-ständigen Anteil der Einwirkung, die die größte ",
                                                     "    Spannung im Verhältnis zur Festigkeit hervorruft",
                                                     "    (wenn diese Einwirkung eine ständige Einwirkung ist,",
                                                     "    sollte dieser durch 1 ersetzt werden)"};
        for (int k = 0; k < 5; ++k) Sheet_Text(x + 5, yy + 40 + 16 * k, PSI2_NOTE[k]);
    }
}

// The section as entered, beside the dimension inputs.
int Paint_Preview(const ScrollPaint& paint) {
    ComponentSettings stored = Globals_Sheet_Copy().s;
    Scale_Dimensions(stored, 1 / LENGTH);
    Draw_Section_Preview(paint.x1, paint.y1, paint.x2, paint.y2, stored);
    return 0;
}
// Typical part sizes (cm) of a kind's picture: b0, b1, b2, h0, h1, h2.
ComponentSettings Kind_Picture(int kind) {
    static constexpr std::array<std::array<double, 6>, 9> SIZES{{
        {18, 18, 18, 30, 0, 0},
        {18, 18, 18, 18, 14, 0},
        {18, 18, 18, 14, 10, 10},
        {12, 28, 0, 26, 8, 0},
        {10, 10, 0, 34, 12, 0},
        {12, 26, 26, 22, 7, 7},
        {10, 10, 10, 36, 10, 10},
        {10, 30, 30, 22, 7, 7},
        {10, 10, 10, 34, 7, 7},
    }};
    ComponentSettings c;
    c.Component_Variant = VARIANT_BUILT_UP;
    // A kind outside 0 to 8 (kept from a file) has no picture.
    c.section_kind = kind;
    const auto& v = SIZES[static_cast<std::size_t>(std::clamp(kind, 0, 8))];
    c.part_width = {v[0], v[1], v[2]};
    c.part_effective_width = c.part_width;
    c.part_height = {v[3], v[4], v[5]};
    return c;
}

// A kind's picture with its typical part sizes; the chosen kind framed in
// the error colour.
int Paint_Kind_Icon(const ScrollPaint& paint) {
    const int kind = paint.datum ? *static_cast<const int*>(paint.datum) : 0;
    // The picture's margin is for large boxes: the icon fills its box (the
    // area clips the rest).
    Draw_Section_Preview(paint.x1 - 12, paint.y1 - 12, paint.x2 + 12, paint.y2 + 12, Kind_Picture(kind));
    if (kind == Globals_Sheet_Copy().s.section_kind) {
        pxFgc(Nearest_RGB_Color(180, 20, 20));
        for (int k = 0; k < 2; ++k) {
            pxLine(paint.x1 + k, paint.y1 + k, paint.x2 - k, paint.y1 + k);
            pxLine(paint.x2 - k, paint.y1 + k, paint.x2 - k, paint.y2 - k);
            pxLine(paint.x2 - k, paint.y2 - k, paint.x1 + k, paint.y2 - k);
            pxLine(paint.x1 + k, paint.y2 - k, paint.x1 + k, paint.y1 + k);
        }
    }
    return 0;
}
void Preview(int x, int y, int width = 200, int height = 240) {
    Add_Scrollable_Area_to_PS(x, y, x + width, y + height, 1, 0, width, height, Paint_Preview, nullptr, 0);
}

// ---- dimension inputs of built-up sections ----------------------------------------

constexpr int ARROW_LENGTH = 7, ARROW_HALF_WIDTH = 3;
// Pixels from a part's edge to its dimension line: widths above or below,
// heights beside the section (far enough for the input centred on the line).
constexpr int WIDTH_GAP = 22, HEIGHT_GAP = 36, LINK_STEP = 26, EXTENSION_OVERRUN = 3;
// A number input is 8 pixels per character and 8 more wide, 20 high.
constexpr int INPUT_HEIGHT = 20;

// What the kind's picture shows: the section with typical part sizes, the
// dimension lines with their arrow heads and the lines that extend the
// parts' edges to them, and the labels of the effective widths.
struct DimensionDrawing {
    ComponentSettings picture;
    std::array<int, 4> box{};
    std::vector<DimensionInput> inputs;
    std::vector<std::array<int, 4>> extensions;
};
DimensionDrawing& Dimensions() {
    static DimensionDrawing drawing;
    return drawing;
}

// The arrow head with its tip at (tip_x, tip_y), pointing away from (from_x,
// from_y): the tip, then the two barbs ARROW_LENGTH back along the line.
std::array<int, 6> Arrow_Head(int tip_x, int tip_y, int from_x, int from_y) {
    const double dx = tip_x - from_x, dy = tip_y - from_y, length = std::hypot(dx, dy);
    const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
    const double bx = tip_x - ARROW_LENGTH * ux, by = tip_y - ARROW_LENGTH * uy;
    auto r = [](double v) { return static_cast<int>(std::lround(v)); };
    return {tip_x, tip_y, r(bx - ARROW_HALF_WIDTH * uy), r(by + ARROW_HALF_WIDTH * ux),
            r(bx + ARROW_HALF_WIDTH * uy), r(by - ARROW_HALF_WIDTH * ux)};
}

// A dimension line from (x1, y1) to (x2, y2) with the number input centred
// on it; with `linked` the input of the effective width above or below it.
void Add_Dimension_Input(int x1, int y1, int x2, int y2, const char* format, double* value, int code,
                         double* linked = nullptr, int linked_code = 0, bool linked_above = true) {
    DimensionInput d;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.arrows = {Arrow_Head(x1, y1, x2, y2), Arrow_Head(x2, y2, x1, y1)};
    d.value = value;
    d.format = format;
    d.code = code;
    const int chars = format[0] == '%' ? std::clamp(std::atoi(format + 1), 1, 9) : 6;
    const int w = Input_Width(chars), mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    d.input = {mx - w / 2, my - INPUT_HEIGHT / 2, mx - w / 2 + w - 1, my - INPUT_HEIGHT / 2 + INPUT_HEIGHT - 1};
    Add_Float_to_PS(d.input[0], d.input[1], chars, format, 1, code, value);
    if (linked) {
        const int lw = Input_Width(6), ly = d.input[1] + (linked_above ? -LINK_STEP : LINK_STEP);
        d.linked = linked;
        d.linked_code = linked_code;
        d.linked_above = linked_above;
        d.linked_input = {mx - lw / 2, ly, mx - lw / 2 + lw - 1, ly + INPUT_HEIGHT - 1};
        Add_Float_to_PS(d.linked_input[0], ly, 6, "%6.1lf", 1, linked_code, linked);
    }
    Dimensions().inputs.push_back(d);
}

int Paint_Dimension_Picture(const ScrollPaint& paint) {
    const DimensionDrawing& d = Dimensions();
    pxFgc(Nearest_Color_Index(255, 255, 255));
    pxRect(paint.x1, paint.y1, paint.x2, paint.y2);
    Draw_Section_Preview(d.box[0], d.box[1], d.box[2], d.box[3], d.picture);
    pxFgc(Nearest_RGB_Color(90, 90, 90));
    for (const auto& e : d.extensions) pxLine(e[0], e[1], e[2], e[3]);
    for (const DimensionInput& in : d.inputs) {
        pxLine(in.x1, in.y1, in.x2, in.y2);
        for (const auto& a : in.arrows) {
            const int xs[3] = {a[0], a[2], a[4]}, ys[3] = {a[1], a[3], a[5]};
            pxFill(3, xs, ys);
        }
    }
    pxFgc(Nearest_Color_Index(0, 0, 0));
    Pop_RFont(FONT_NORMAL);
    for (const DimensionInput& in : d.inputs)
        if (in.linked) pxText(in.linked_input[0] - 30, in.linked_input[1] + 14, "b\xCE\\ef\xCEr", -1);
    Push_RFont();
    return 0;
}

// The kind's picture in the area (x1, y1)–(x2, y2) with the dimension inputs
// of the kind placed on its parts, in the page's order.
void Kind_Picture_With_Inputs(int x1, int y1, int x2, int y2, ComponentSettings& s) {
    DimensionDrawing& d = Dimensions();
    d = DimensionDrawing{};
    d.picture = Kind_Picture(s.section_kind);
    d.box = {x1 + 70, y1 + 60, x1 + 310, y2 - 50};
    Add_Scrollable_Area_to_PS(x1, y1, x2, y2, 1, 0, x2 - x1, y2 - y1, Paint_Dimension_Picture, nullptr, 0);
    const SectionPreviewFrame f = Section_Preview_Frame(d.box[0], d.box[1], d.box[2], d.box[3], d.picture);
    if (!(f.scale > 0)) return;
    const auto& pb = d.picture.part_width;
    const auto& ph = d.picture.part_height;
    const double B = f.width, H = f.height;
    auto& b = s.part_width;
    auto& h = s.part_height;
    auto& ef = s.part_effective_width;
    int code = CODE_DIMENSION;
    enum Where { ABOVE, BELOW, ACROSS };
    // A width from xa to xb (cm) above the top edge, below the bottom edge or
    // across the part at depth y (cm).
    auto width = [&](double xa, double xb, Where where, double y, double* value, double* linked = nullptr) {
        const int line = where == ABOVE ? f.y(0) - WIDTH_GAP : where == BELOW ? f.y(H) + WIDTH_GAP : f.y(y);
        if (where != ACROSS) {
            const int edge = f.y(where == ABOVE ? 0 : H), over = where == ABOVE ? -EXTENSION_OVERRUN : EXTENSION_OVERRUN;
            d.extensions.push_back({f.x(xa), edge, f.x(xa), line + over});
            d.extensions.push_back({f.x(xb), edge, f.x(xb), line + over});
        }
        const int own = code++;
        const int link = linked ? code++ : 0;
        Add_Dimension_Input(f.x(xa), line, f.x(xb), line, "%5.1lf", value, own, linked, link, where == ABOVE);
    };
    // A height from depth ya to yb (cm) beside the section (right or left),
    // its extension lines starting at the part's edge x (cm).
    auto height = [&](double ya, double yb, bool right, double edge_x, double* value) {
        const int line = right ? f.x(B / 2) + HEIGHT_GAP : f.x(-B / 2) - HEIGHT_GAP;
        const int over = right ? EXTENSION_OVERRUN : -EXTENSION_OVERRUN;
        d.extensions.push_back({f.x(edge_x), f.y(ya), line + over, f.y(ya)});
        d.extensions.push_back({f.x(edge_x), f.y(yb), line + over, f.y(yb)});
        Add_Dimension_Input(line, f.y(ya), line, f.y(yb), "%6.1lf", value, code++);
    };
    switch (s.section_kind) {
        case 0:
            width(-B / 2, B / 2, BELOW, 0, &b[0]);
            height(0, H, true, B / 2, &h[0]);
            break;
        case 1:
            width(-B / 2, B / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], H, true, B / 2, &h[0]);
            break;
        case 2:
            width(-B / 2, B / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], ph[1] + ph[0], true, B / 2, &h[0]);
            height(ph[1] + ph[0], H, true, B / 2, &h[2]);
            break;
        case 3:
            width(-pb[1] / 2, pb[1] / 2, ABOVE, 0, &b[1], &ef[1]);
            width(-pb[0] / 2, pb[0] / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], H, true, pb[0] / 2, &h[0]);
            break;
        case 4:
            width(pb[0] / 2, pb[0] / 2 + pb[1], ABOVE, 0, &b[1]);
            width(-pb[0] / 2, pb[0] / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(0, H, false, -pb[0] / 2, &h[0]);
            break;
        case 5:
            width(-pb[1] / 2, pb[1] / 2, ABOVE, 0, &b[1], &ef[1]);
            width(-pb[2] / 2, pb[2] / 2, BELOW, 0, &b[2], &ef[2]);
            width(-pb[0] / 2, pb[0] / 2, ACROSS, ph[1] + ph[0] / 2, &b[0]);
            height(0, ph[1], true, pb[1] / 2, &h[1]);
            height(ph[1], ph[1] + ph[0], true, pb[0] / 2, &h[0]);
            height(H - ph[2], H, true, pb[2] / 2, &h[2]);
            break;
        case 6:
            width(pb[0] / 2, pb[0] / 2 + pb[1], ABOVE, 0, &b[1]);
            width(-pb[0] / 2, pb[0] / 2, BELOW, 0, &b[0]);
            width(pb[0] / 2, pb[0] / 2 + pb[2], BELOW, 0, &b[2]);
            height(0, ph[1], true, pb[0] / 2 + pb[1], &h[1]);
            height(H - ph[2], H, true, pb[0] / 2 + pb[2], &h[2]);
            height(0, H, false, -pb[0] / 2, &h[0]);
            break;
        case 7:
            width(-B / 2, B / 2, ABOVE, 0, &b[1]);
            width(-B / 2, -B / 2 + pb[0], ACROSS, ph[1] + ph[0] / 2, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], ph[1] + ph[0], true, B / 2, &h[0]);
            height(H - ph[2], H, true, B / 2, &h[2]);
            break;
        case 8:
            width(-pb[1] / 2, pb[1] / 2, ABOVE, 0, &b[1]);
            width(-B / 2, -B / 2 + pb[0], BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(0, H, false, -B / 2, &h[0]);
            height(H - ph[2], H, true, B / 2, &h[2]);
            break;
        default: break;
    }
}

// Solid timber floors: width, height and axis spacing of at least 20 mm.
void Limit_Floor_Dimensions(ComponentSettings& s) {
    if (s.Component_Variant != VARIANT_FLOOR || s.floor_kind != -1) return;
    s.section_width = Clamp_Min_20(s.section_width);
    s.section_height = Clamp_Min_20(s.section_height);
    s.joist_spacing = Clamp_Min_20(s.joist_spacing);
}

void Dimension_Page(int x, int y) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    int top = y;
    if (!Group_Band(x, top, GROUP_BEAM, T("Hauptträger"), "")) return;
    y = top - 20;
    if (s.Component_Variant == VARIANT_REINFORCED_BEAM) {
        Number(x + 5, y + 20, "b", "%5.0f", &s.section_width, CODE_DIMENSION);
        Number(x + 5, y + 45, "h", "%5.0f", &s.section_height, CODE_DIMENSION + 1);
        Sheet_Text(x + 5, y + 90, "Angaben in [mm]");
        Preview(x + 300, y + 20);
        return;
    }
    if (s.Component_Variant == VARIANT_FLOOR) {
        Option(x + 5, y + 20, "Vollholz", &s.floor_kind, -1, 3, CODE_FLOOR);
        Option(x + 125, y + 20, "Brettsperrholz", &s.floor_kind, 0, 3, CODE_FLOOR);
        Option(x + 245, y + 20, "Balkendecke", &s.floor_kind, 2, 3, CODE_FLOOR);
        Limit_Floor_Dimensions(s);
        Number(x + 5, y + 50, "b", "%5.0f", &s.section_width, CODE_DIMENSION);
        if (s.floor_kind != 0) {
            Number(x + 5, y + 75, "h", "%5.0f", &s.section_height, CODE_DIMENSION + 1);
        } else {
            // The thickness of a CLT floor is its product's.
            char thickness[32];
            std::snprintf(thickness, sizeof thickness, "%.0lf", Clt_Floor_Thickness(s));
            Sheet_Text(x + 5, y + 89, "h");
            Sheet_Text(x + 240, y + 89, thickness);
        }
        if (s.floor_kind == -1 || s.floor_kind == 2) {
            Sheet_Text(x + 5, y + 115,
                       s.floor_kind == -1 ? "Achsabstand (für Gleichflächenlast und Schwingnachweis relevant):"
                                          : "Achsabstand");
            Add_Float_to_PS(x + 235, y + 120, 5, "%5.0f", 1, CODE_DIMENSION + 2, &s.joist_spacing);
            Check(x + 5, y + 150, "Balken schubweich rechnen", &s.shear_flexible, 0);
        }
        Sheet_Text(x + 5, y + 190, "Angaben in [mm]");
        if (s.floor_kind != 0) Preview(x + 300, y + 200);
        return;
    }
    // The nine kinds, each over a small picture of its parts.
    static constexpr std::array<int, 9> KINDS{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int k = 0; k < 9; ++k) {
        Add_Alternativ_Button_to_PS(x + 20 + 52 * k, y + 20, 1, CODE_KIND, &s.section_kind, k, 3, RADIO_BUTTON_LAYOUT);
        Add_Scrollable_Area_to_PS(x + 8 + 52 * k, y + 38, x + 52 + 52 * k, y + 82, 1, 0, 44, 44, Paint_Kind_Icon,
                                  const_cast<int*>(&KINDS[static_cast<std::size_t>(k)]), 0);
    }
    // The kind's picture with its dimension inputs; beside it the section
    // as entered.
    Kind_Picture_With_Inputs(x, y + 95, x + 380, y + 515, s);
    Sheet_Text(x + 5, y + 535, "Alle Maßangaben in [mm]");
    Preview(x + 390, y + 95, 110, 200);
}

// Material values of the parts as the page shows them (N/mm²); the working
// copy keeps kN/m².
struct ShownValues {
    std::array<std::array<double, 8>, 3> v{};
    bool bound = false;
};
ShownValues& Shown() {
    static ShownValues shown;
    return shown;
}
double* Part_Value(PartMaterial& m, std::size_t k) {
    double* fields[8] = {&m.e0_mean, &m.e0_05, &m.g_mean, &m.fm_k, &m.ft0_k, &m.fc0_k, &m.fc90_k, &m.fv_k};
    return fields[k];
}
void Show_Part_Values() {
    ComponentSettings& s = Globals_Sheet_Copy().s;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t k = 0; k < 8; ++k) Shown().v[i][k] = *Part_Value(s.part[i], k) / 1000;
    Shown().bound = true;
}

// The automatic values of the working copy's parts: the library's values
// for the part's type, grade, loading mode and thickness, and k_m.
void Auto_Values_Of_Copy(int parts) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings stored = w.s;
    Scale_Dimensions(stored, 1 / LENGTH);
    for (int p = 0; p < parts && p < 3; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        if (!w.s.part[i].auto_values) continue;
        w.thickness_ok[i] = Calc_Part_Material_Values(stored, p);
        w.looked_up[i] = 1;
        w.s.part[i] = stored.part[i];
    }
}

// Open or closed state of the collapsible groups, kept for the program's
// run (material groups of the second and third part start closed).
std::array<int, GROUP_COUNT>& Group_Open() {
    static std::array<int, GROUP_COUNT> open = [] {
        std::array<int, GROUP_COUNT> a{};
        a.fill(1);
        a[GROUP_PART + 1] = a[GROUP_PART + 2] = 0;
        return a;
    }();
    return open;
}

// A group band of the page with its title, status and fold button; true
// while the group is open.
// The band takes the band colour unless a colour is given (the fire band
// takes the error colour); title and status are white on it.
bool Group_Band(int x, int& y, int id, const std::string& title_cp850, const std::string& status_utf8, int colour) {
    const int open = Group_Open()[static_cast<std::size_t>(id)];
    Add_Single_Button_to_PS(x - 4, y + 1, 1, Group_Code(id), open ? "-" : "+", nullptr, 0);
    Draw_Coloured_Area_to_PS(x + 18, y, x + 500, y + 18, colour >= 0 ? colour : Sheet_Band_Colour());
    Draw_Coloured_Text_to_PS(x + 22, y + 14, ("\xCE" "b" + title_cp850 + "\xCE" "b").c_str(), 0x11000, 0,
                             Sheet_White());
    Draw_Coloured_Text_to_PS(x + 380, y + 14, T(status_utf8).c_str(), 0x1000, 0, Sheet_White());
    y += 24;
    return open != 0;
}

// The material group of one part: kind and grade, the loading direction of
// panels, the thickness label, the automatic switch, k_m or k_red, moduli
// and strengths, and the strength increases the code allows.
void Part_Material_Group(int x, int& y, std::size_t i, const std::string& title, bool built_up, bool floor) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    PartMaterial& m = s.part[i];
    if (!Group_Band(x, y, GROUP_PART + static_cast<int>(i), T(title), m.auto_values ? "standard" : "modifiziert"))
        return;
    Sheet_Text(x, y + 14, "Holzart");
    const int classes = s.service_class == 3 ? 3 : 0;
    if (built_up) {
        const int list = Add_Stringlist_to_PS(x + 60, y, 1, CODE_MATERIAL, 16, 9, classes ? 3 : 9, &s.material_type[i]);
        for (int k = 0; k < (classes ? 3 : 9); ++k) Fill_Stringlist_of_PS(list, BLACK_CI, T(BUILT_UP_TYPES[k]).c_str());
    } else if (w.list_position[i] >= 0) {
        const int entries = floor ? static_cast<int>(MATERIAL_LIST_COUNT) : (classes ? 3 : 4);
        const int list = Add_Stringlist_to_PS(x + 60, y, 1, CODE_MATERIAL, 16, entries, entries, &w.list_position[i]);
        for (int k = 0; k < entries; ++k)
            Fill_Stringlist_of_PS(list, BLACK_CI, std::string(Material_Type_List[static_cast<std::size_t>(k)].text).c_str());
    }
    const int type = built_up ? s.material_type[i] : Material_List_Type(w.list_position[i], s.material_type[i]);
    int width = 12, count = 0;
    if (const auto* grades = Get_Material_Grade_List(type, &width, &count, BLACK_CI)) {
        Sheet_Text(x + 240, y + 14, "Holzgüte");
        const int shown = classes && count > 3 && (type == MT_STEICO_JOIST || type == MT_STEICO_WALL || floor) ? 3 : count;
        const int list = Add_Stringlist_to_PS(x + 310, y, 1, CODE_MATERIAL, std::max(width, 10), 8, std::max(shown, 1),
                                              &s.grade[i]);
        for (int k = 0; k < shown && k < static_cast<int>(grades->size()); ++k)
            Fill_Stringlist_of_PS(list, (*grades)[static_cast<std::size_t>(k)].colour,
                                  (*grades)[static_cast<std::size_t>(k)].text ? (*grades)[static_cast<std::size_t>(k)].text : "");
    }
    y += 24;
    // Loading direction of panels.
    const bool lvl = type == -11 || type == 10 || type == 11 || type == 18 || type == 19;
    if (floor && lvl) {
        if (s.loading_mode[i] != 4 && s.loading_mode[i] != 5) s.loading_mode[i] = 4;
        Option(x + 5, y, "flachkant", &s.loading_mode[i], 4, 10 + static_cast<int>(i), CODE_MATERIAL);
        Option(x + 125, y, "hochkant ", &s.loading_mode[i], 5, 10 + static_cast<int>(i), CODE_MATERIAL);
        y += 22;
    } else if (!floor && !built_up && w.list_position[i] >= 4 && w.list_position[i] <= 6) {
        if (s.loading_mode[i] != 8 && s.loading_mode[i] != 9) s.loading_mode[i] = 8;
        Option(x + 5, y, "Fasern parallel", &s.loading_mode[i], 8, 10 + static_cast<int>(i), CODE_MATERIAL);
        Option(x + 165, y, "Fasern senkrecht", &s.loading_mode[i], 9, 10 + static_cast<int>(i), CODE_MATERIAL);
        y += 22;
    } else if (!built_up) {
        s.loading_mode[i] = 6;
    }
    // Thickness label or the admissible dimensions of the product.
    std::string label;
    if (floor) {
        double h = s.section_height;
        const bool admissible = Check_Section_Dimensions(type, s.grade[i], s.loading_mode[i], s.section_width, h, label);
        if (type == MT_STEICO_JOIST || type == MT_STEICO_WALL) {
            if (const I_Joist_Product* p = Find_I_Joist_Key(type, s.grade[i])) {
                s.section_height = p->h;
                s.section_width = p->b;
            }
        }
        Draw_Coloured_Text_to_PS(x + 5, y + 14, label.c_str(), 0x1000, 0,
                                 admissible ? BLACK_CI : Sheet_Error_Colour());
    } else {
        if (built_up) {
            Sheet_Copy_View().settings = &s;
            // The built-up list holds the types 0 to 8: its panels (4 to 8) count
            // as panels like the LVL positions of the other list.
            Sheet_Copy_View().list_position = [](int part) {
                if (part < 0 || part > 2) return -1;
                const GlobalsSheetCopy& copy = Globals_Sheet_Copy();
                const int type = copy.s.material_type[static_cast<std::size_t>(part)];
                return type >= 4 && type <= 8 ? 4 : copy.list_position[static_cast<std::size_t>(part)];
            };
            Get_Part_Thickness(1, static_cast<int>(i), nullptr, &label, nullptr);
        } else {
            char text[48];
            std::snprintf(text, sizeof text, "d = %.1lf mm", s.section_height);
            label = text;
        }
        const bool inadmissible = w.looked_up[i] && !w.thickness_ok[i];
        if (inadmissible) label = T(label + " unzulässige Dicke!");
        Draw_Coloured_Text_to_PS(x + 5, y + 14, label.c_str(), 0x1000, 0,
                                 inadmissible ? Sheet_Error_Colour() : BLACK_CI);
    }
    y += 22;
    if (type == MT_STEICO_JOIST || type == MT_STEICO_WALL) {
        // The product's values are shown, not entered.
        Caption_Cp850(x + 5, y + 14, "M\xCE\\k\xCEr", false);
        Add_Float_to_PS(x + 40, y, 6, "%6.2f", -1, 0, &Shown().v[i][3]);
        Caption(x + 100, y + 14, "kNm", false);
        Caption_Cp850(x + 160, y + 14, "V\xCE\\k\xCEr", false);
        Add_Float_to_PS(x + 190, y, 6, "%6.2f", -1, 0, &Shown().v[i][7]);
        Caption(x + 250, y + 14, "kN", false);
        y += 24;
        return;
    }
    Check(x + 5, y, T("Kennwerte automatisch ermitteln"), &m.auto_values, CODE_MATERIAL);
    const bool ec5 = s.Design_Norm == NORM_EC5;
    Caption_Cp850(x + 280, y + 14, ec5 ? "k\xCE\\m\xCEr" : "k\xCE\\red\xCEr", !m.auto_values);
    Add_Float_to_PS(x + 320, y, 5, "%5.2f", m.auto_values ? -1 : 1, 0, &m.factor);
    y += 22;
    const int activity = m.auto_values ? -1 : 1;
    const char* labels[8] = {"E\xCE\\0,mean\xCEr", "E\xCE\\0,05\xCEr", "G\xCE\\mean\xCEr", "f\xCE\\m,k\xCEr",
                             "f\xCE\\t,0,k\xCEr",  "f\xCE\\c,0,k\xCEr", "f\xCE\\c,90,k\xCEr", "f\xCE\\v,k\xCEr"};
    for (std::size_t k = 0; k < 8; ++k) {
        const int col = static_cast<int>(k % 3), row = static_cast<int>(k / 3);
        const int xx = x + 5 + 165 * col, yy = y + 22 * row;
        Caption_Cp850(xx, yy + 14, labels[k], activity > 0);
        Add_Float_to_PS(xx + 55, yy, 6, k < 3 ? "%5.0f" : "%5.2f", activity, 0, &Shown().v[i][k]);
        Caption_Cp850(xx + 112, yy + 14, "N/mm\xFD", activity > 0);
    }
    y += 70;
    // Strength increase by k_h; the NCI increase of glulam.
    const int position = built_up ? (type >= 0 && type <= 3 ? type : -1) : w.list_position[i];
    const bool glulam = position == 2 || position == 3;
    if (!ec5 && glulam) {
        Check(x + 5, y, T("f\xCE\\m,k\xCEr mit dem Beiwert k\xCE\\h\xCEr erhöhen"), &m.kh_option, CODE_MATERIAL);
        m.kh = m.kh_option ? Get_Glulam_Size_Factor(s.section_height) : 1.0;
        y += 22;
    } else if (ec5 && position >= 0 && position <= 3) {
        Check(x + 5, y, T("f\xCE\\m,k\xCEr und f\xCE\\t,0,k\xCEr mit dem Beiwert k\xCE\\h\xCEr erhöhen"), &m.kh_option,
              CODE_MATERIAL);
        m.kh = m.kh_option ? Get_Material_Depth_Factor(type, s.grade[i], s.section_height) : 1.0;
        y += 22;
    }
    if (m.kh_option && position >= 0 && position <= 3) {
        char text[32];
        std::snprintf(text, sizeof text, "k\xCE\\h\xCEr = %5.3f", m.kh);
        // Computed, not entered: shown inactive.
        Caption_Cp850(x + 380, y - 8, text, false);
    }
    if (ec5 && Design_EC5_Nad_Params && Design_EC5_Nad_Params->code != 0 && glulam) {
        // The reason goes on a line of its own: the whole text is wider than
        // the sheet.
        Check(x + 5, y, T("f\xCE\\m,k\xCEr gemäß NCI zu 3.3 (NA.6) um 20% erhöhen"), &m.nci_increase, CODE_MATERIAL);
        Sheet_Text(x + 25, y + 30, "(Hochkantbiegebeanspruchung)");
        y += 38;
    } else {
        m.nci_increase = 0;
    }
    y += 4;
}

// "Einwirkungen und Nachweise", "Tragfähigkeitsnachweis" and
// "Gebrauchstauglichkeitsnachweise" of the material pages.
void Check_Groups(int x, int y, int mode, bool floor) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    if (mode == 0) {
        if (Group_Band(x, y, GROUP_ACTIONS, "Einwirkungen und Nachweise", s.checks_user_defined ? "benutzer" : "standard")) {
        Add_Single_Button_to_PS(x + 5, y, 1, CODE_BUTTON_FIRST, "Einwirkungen", nullptr, 0);
        Add_Single_Button_to_PS(x + 125, y, s.checks_user_defined ? 1 : -1, CODE_BUTTON_FIRST + 1, "Nachweise",
                                nullptr, 0);
        Option(x + 245, y + 4, "standard", &s.checks_user_defined, 0, 4, CODE_CHECK);
        Option(x + 345, y + 4, "benutzerdefiniert", &s.checks_user_defined, 1, 4, CODE_CHECK);
        y += 36;
        }
    }
    const bool ec5 = s.Design_Norm == NORM_EC5;
    const bool uls_open =
        Group_Band(x, y, GROUP_ULS, T("Tragfähigkeitsnachweis"), s.uls_check ? "wird geführt" : "wird nicht geführt");
    if (uls_open) {
        Check(x + 5, y, T("Tragfähigkeitsnachweis führen"), &s.uls_check, CODE_CHECK);
        y += 22;
    }
    if (s.uls_check && uls_open) {
        if (s.Component_Variant == VARIANT_BUILT_UP) {
            Check(x + 5, y, ec5 ? T("Beulnachweis nach DIN EN 1995, 9.1.1(7) führen") : T("Beulnachweis nach DIN 1052, 10.5.1(3) führen"),
                  &s.web_buckling_check, 0);
            y += 22;
            Check(x + 5, y,
                  ec5 ? T("Knicknachweis des Druckgurtes nach DIN EN 1995, 6.3.2 führen")
                      : T("Knicknachweis des Druckgurtes nach DIN 1052, 10.3.1 führen"),
                  &s.flange_buckling_check, 0);
            y += 22;
            Check(x + 5, y, T("Nachweis der Auflagerpressung führen"), &s.bearing_check, 0);
            y += 22;
        } else {
            const bool ltb = !floor || s.floor_kind == -1 || s.floor_kind == 2;
            if (ltb) {
                Check(x + 5, y, ec5 ? T("Biegedrillknicken nachweisen") : T("Kippsicherheit nachweisen"), &s.ltb_check, 0);
                y += 22;
            }
            Check(x + 5, y,
                  floor ? T("Nachweis der Auflagerpressung führen") : T("Nachweis der Auflagerpressung für Hauptträger führen"),
                  &s.bearing_check, 0);
            y += 22;
        }
    } else if (!s.uls_check) {
        s.ltb_check = 0;
    }
    if (ec5) {
        const bool any = s.winst_check || s.wfin_check || s.wnet_fin_check;
        if (!Group_Band(x, y, GROUP_SLS, "Gebrauchstauglichkeitsnachweise", any ? "wird geführt" : "wird nicht geführt"))
            return;
        Check(x + 5, y, T("Nachweis w\xCE\\inst\xCEr führen"), &s.winst_check, CODE_CHECK);
        Check(x + 170, y, T("Nachweis w\xCE\\fin\xCEr führen"), &s.wfin_check, CODE_CHECK);
        Check(x + 335, y, T("Nachweis w\xCE\\net,fin\xCEr führen"), &s.wnet_fin_check, CODE_CHECK);
        y += 22;
        Check(x + 5, y, T("Empfohlene Grenzwerte gemäß DIN EN 1995-1-1, Tab. 7.2 einhalten"), &s.recommended_limits,
              CODE_CHECK);
        y += 24;
        if (s.recommended_limits && Design_EC5_Nad_Params) {
            const NadEC5Params& a = *Design_EC5_Nad_Params;
            s.span_limits = {a.w_inst_limit[0], a.w_fin_limit[0], a.w_net_fin_limit[0]};
            s.cantilever_limits = {a.w_inst_limit[1], a.w_fin_limit[1], a.w_net_fin_limit[1]};
        }
        const int activity = s.recommended_limits ? -1 : 1;
        const char* rows[3] = {"w\xCE\\inst\xCEr", "w\xCE\\fin\xCEr", "w\xCE\\net,fin\xCEr"};
        for (std::size_t k = 0; k < 3; ++k) {
            const int yy = y + 22 * static_cast<int>(k);
            Caption_Cp850(x + 10, yy + 14, rows[k], activity > 0);
            Caption(x + 90, yy + 14, "l /", activity > 0);
            Add_Float_to_PS(x + 115, yy, 3, "%3.0f", activity, 0, &s.span_limits[k]);
            Caption(x + 180, yy + 14, "Kragarm: l /", activity > 0);
            Add_Float_to_PS(x + 270, yy, 3, "%3.0f", activity, 0, &s.cantilever_limits[k]);
        }
    } else {
        if (!Group_Band(x, y, GROUP_SLS, "Gebrauchstauglichkeitsnachweise",
                        s.rare_check || s.quasi_permanent_check ? "wird geführt" : "wird nicht geführt"))
            return;
        Check(x + 5, y, T("Nachweis in der seltenen Bemessungssituation führen"), &s.rare_check, 0);
        Check(x + 5, y + 22, T("Nachweis in der quasiständigen Bemessungssituation führen"), &s.quasi_permanent_check, 0);
    }
}

void Material_Page(int x, int y, int mode) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    const bool built_up = s.Component_Variant == VARIANT_BUILT_UP;
    const int parts = built_up ? Count_Section_Parts(s.section_kind) : 1;
    Auto_Values_Of_Copy(parts);
    Show_Part_Values();
    // The groups by section kind: (part, title) in the page's order.
    std::vector<std::pair<std::size_t, const char*>> groups;
    if (!built_up || s.section_kind == 0) groups = {{0, "Materialkennwerte"}};
    else if (s.section_kind == 1)
        groups = {{1, "Materialkennwerte Querschnitt oben"}, {0, "Materialkennwerte Querschnitt unten"}};
    else if (s.section_kind == 2)
        groups = {{1, "Materialkennwerte Querschnitt oben"},
                  {0, "Materialkennwerte Querschnitt Mitte"},
                  {2, "Materialkennwerte Querschnitt unten"}};
    else if (s.section_kind == 3 || s.section_kind == 4)
        groups = {{1, "Materialkennwerte Gurt oben"}, {0, "Materialkennwerte Steg"}};
    else
        groups = {{1, "Materialkennwerte Gurt oben"}, {0, "Materialkennwerte Steg"}, {2, "Materialkennwerte Gurt unten"}};
    (void)parts;
    int yy = y;
    for (const auto& [part, title] : groups) Part_Material_Group(x, yy, part, title, built_up, false);
    Check_Groups(x, yy, mode, false);
}

// The floor's material page: the CLT product or the timber of solid and
// joist floors, the sheathing of joist floors, then the check groups.
void Floor_Material_Page(int x, int y, int mode) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    int yy = y;
    if (s.floor_kind == 0) {
        Group_Band(x, yy, GROUP_PART, "Materialkennwerte", s.user_clt_material ? "modifiziert" : "standard");
        int width = 20, count = 0;
        const auto& makers = Get_Clt_Manufacturer_List(&width, &count, BLACK_CI);
        Caption(x, yy + 14, "Hersteller", !s.user_clt_material);
        const int free_activity = s.user_clt_material ? -1 : 1;
        const int list = Add_Stringlist_to_PS(x + 80, yy, free_activity, CODE_FLOOR, std::max(width, 16), 12,
                                              std::max(count, 1), &s.floor_ints[0]);
        for (const ChoiceItem& item : makers) Fill_Stringlist_of_PS(list, item.colour, item.text ? item.text : "");
        const int own = Check(x + 300, yy, "Freies Material", &s.user_clt_material, CODE_FLOOR);
        if (s.user_clt_material) {
            Add_Aligned_Connected_Text_to_Button_of_PS(own, "Freies Material", FONT_NORMAL | FONT_BOLD_BIT, BLACK_CI);
            const int button = Add_Single_Button_to_PS(x + 300, yy + 22, 1, CODE_CLT_PARAMETER, "Parameter", nullptr, 0);
            Set_TextStyle_of_Button_PS(button, 0, 0, Nearest_Color_Index(128, 64, 0), -1);
            // The own product follows its layers and the service class.
            Recompute_User_Clt_Product(s.clt, s.service_class);
        }
        yy += 24;
        int pwidth = 20, pcount = 0;
        if (const auto* products =
                Get_Clt_Product_List(static_cast<unsigned>(std::max(s.floor_ints[0], 0)), &pwidth, &pcount, BLACK_CI)) {
            Caption(x, yy + 14, "Typ", !s.user_clt_material);
            const int plist = Add_Stringlist_to_PS(x + 80, yy, free_activity, CODE_FLOOR, std::max(pwidth, 16), 12,
                                                   std::max(pcount, 1), &s.floor_ints[1]);
            for (const ChoiceItem& item : *products) Fill_Stringlist_of_PS(plist, item.colour, item.text ? item.text : "");
        }
        yy += 24;
        const CltProduct* product = s.user_clt_material
                                        ? &s.clt
                                        : Get_Clt_Product(static_cast<unsigned>(std::max(s.floor_ints[0], 0)), s.floor_ints[1]);
        if (product) {
            // Layers of several grades put their grades on a second line.
            const std::string layup = Format_Clt_Layup(product, s.top_layer_direction, 1);
            for (std::size_t from = 0; from <= layup.size();) {
                const std::size_t end = std::min(layup.find('\n', from), layup.size());
                Draw_Funny_Text_to_PS(x + 5, yy + 14, layup.substr(from, end - from).c_str(), 0x11000, 0);
                if (end < layup.size()) yy += 18;
                from = end + 1;
            }
            // An own product without layers has no thickness yet.
            if (product->layer_count > 0) s.section_height = product->thickness_x + product->thickness_y;
        }
        yy += 22;
        Option(x + 5, yy, T("Decklagen in Längsrichtung"), &s.top_layer_direction, 0, 12, CODE_FLOOR);
        Option(x + 245, yy, "Decklagen in Querrichtung", &s.top_layer_direction, 1, 12, CODE_FLOOR);
        yy += 22;
        char thickness[32];
        std::snprintf(thickness, sizeof thickness, "%.0lf mm", s.section_height);
        Sheet_Text(x + 5, yy + 14, (std::string("d = ") + thickness).c_str());
        yy += 26;
    } else {
        Auto_Values_Of_Copy(1);
        Show_Part_Values();
        // Parts 1 and 2 follow part 0.
        for (std::size_t i = 1; i < 3; ++i) {
            w.list_position[i] = w.list_position[0];
            s.grade[i] = s.grade[0];
        }
        Part_Material_Group(x, yy, 0, "Materialkennwerte", false, true);
        if (s.floor_kind == 2) {
            if (w.sheathing_position < 0) w.sheathing_position = 0;
            Sheet_Text(x, yy + 14, "Beplankung");
            const int list = Add_Stringlist_to_PS(x + 90, yy, 1, CODE_FLOOR, 14, 2, 2, &w.sheathing_position);
            Fill_Stringlist_of_PS(list, BLACK_CI, "Nadelholz     ");
            Fill_Stringlist_of_PS(list, BLACK_CI, "OSB           ");
            // The grades of softwood or of OSB; a grade beyond the list
            // becomes its last one.
            int width = 10, count = 0;
            if (const auto* grades =
                    Get_Material_Grade_List(w.sheathing_position == 1 ? 4 : 0, &width, &count, BLACK_CI)) {
                w.s.sheathing_grade = std::clamp(w.s.sheathing_grade, 0, std::max(count - 1, 0));
                const int glist = Add_Stringlist_to_PS(x + 232, yy, 1, CODE_SHEATHING_GRADE, std::max(width, 10),
                                                       std::min(std::max(count, 1), 12), std::max(count, 1),
                                                       &w.s.sheathing_grade);
                for (const ChoiceItem& g : *grades) Fill_Stringlist_of_PS(glist, g.colour, g.text ? g.text : "");
            }
            Sheet_Text(x + 350, yy + 14, "d =");
            Add_Float_to_PS(x + 378, yy, 5, "%4.1f", 1, CODE_SHEATHING, &s.sheathing_thickness);
            Sheet_Text(x + 430, yy + 14, "mm");
            yy += 26;
        }
        if (s.floor_kind == 1) {
            // Board-stacked floors come from older files only: boards along
            // the span, the lamella thickness held within 24 ... 99 mm (the
            // value the print shows as "Lamellendicke").
            s.top_layer_direction = 0;
            s.sheathing_thickness_20 = Clamp_Lamella_Thickness(s.sheathing_thickness_20);
            Sheet_Text(x, yy + 14, "Lamellendicke");
            Add_Float_to_PS(x + 120, yy, 5, "%4.1f", 1, CODE_LAMELLA, &s.sheathing_thickness_20);
            Sheet_Text(x + 172, yy + 14, "mm");
            yy += 26;
        }
    }
    Check_Groups(x, yy, mode, true);
}

// The section of a beam with its sides exposed to fire in red, by case.
int Paint_Exposure_Icon(const ScrollPaint& paint) {
    ComponentSettings icon;
    Set_Beam_Fire_Exposure_Case(icon, paint.datum ? *static_cast<const int*>(paint.datum) : 0);
    const auto& exposed = icon.fire_exposure[0];  // top, bottom, left, right
    pxFgc(Nearest_Color_Index(255, 255, 255));
    pxRect(paint.x1, paint.y1, paint.x2, paint.y2);
    const int x1 = paint.x1 + 12, x2 = paint.x2 - 12, y1 = paint.y1 + 6, y2 = paint.y2 - 6;
    pxFgc(Nearest_Color_Index(255, 255, 0));
    pxRect(x1, y1, x2, y2);
    pxFgc(Nearest_Color_Index(0, 0, 0));
    const int xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int k = 0; k < 4; ++k) pxLine(xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4]);
    pxFgc(Nearest_Color_Index(255, 0, 0));
    if (exposed[0]) pxRect(x1 - 2, y1 - 4, x2 + 2, y1 - 2);
    if (exposed[1]) pxRect(x1 - 2, y2 + 2, x2 + 2, y2 + 4);
    if (exposed[2]) pxRect(x1 - 4, y1, x1 - 2, y2);
    if (exposed[3]) pxRect(x2 + 2, y1, x2 + 4, y2);
    return 0;
}

void Fire_Page(int x, int y) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    // The fire band in the error colour, its title white.
    Draw_Coloured_Area_to_PS(x, y - 14, x + 500, y + 4, Sheet_Error_Colour());
    Draw_Coloured_Text_to_PS(x + 4, y, "\xCE" "bBrandschutznachweis\xCE" "b", 0x11000, 0, Sheet_White());
    Check(x + 5, y + 10, T("Nachweis führen"), &s.fire_check, CODE_FIRE);
    if (!s.fire_check) return;
    if (s.charring_auto) {
        const int position = w.list_position[0];
        const double beta = Part_Charring_Rate(position < 0 ? 0 : position, s.grade[0], s.hardwood);
        w.charring_depth = Auto_Charring_Depth(beta, w.fire_minutes);
    }
    Sheet_Text(x + 5, y + 50, "Brandbeanspruchung");
    static constexpr std::array<int, 5> CASES{0, 1, 2, 3, 4};
    for (int k = 0; k < 5; ++k) {
        Add_Alternativ_Button_to_PS(x + 20 + 80 * k, y + 80, 1, CODE_FIRE, &w.fire_exposure_case, k, 5,
                                    RADIO_BUTTON_LAYOUT);
        Add_Scrollable_Area_to_PS(x + 40 + 80 * k, y + 60, x + 84 + 80 * k, y + 108, 1, 0, 44, 48, Paint_Exposure_Icon,
                                  const_cast<int*>(&CASES[static_cast<std::size_t>(k)]), 0);
    }
    Caption(x + 5, y + 140, "geforderte Feuerwiderstandsdauer", s.charring_auto != 0);
    Add_Float_to_PS(x + 250, y + 126, 4, "%4.0f", s.charring_auto ? 1 : -1, CODE_FIRE, &w.fire_minutes);
    Caption(x + 300, y + 140, "Minuten", s.charring_auto != 0);
    Sheet_Text(x + 5, y + 170, "Abbrandtiefe");
    Check(x + 120, y + 158, "automatisch", &s.charring_auto, CODE_FIRE);
    Add_Float_to_PS(x + 250, y + 180, 5, "%5.2f", s.charring_auto ? -1 : 1, CODE_FIRE, &w.charring_depth);
    Caption(x + 310, y + 194, "cm", !s.charring_auto);
    const ResidualSection r = Residual_Section(w.fire_exposure_case, w.charring_depth * 10, s.section_width,
                                               s.section_height);
    if (r.width < 0.1 || r.height < 0.1)
        Sheet_Text(x + 5, y + 230, "Fehler: Restquerschnitt zu klein", Sheet_Error_Colour());
    Check(x + 5, y + 240,
          s.Design_Norm == NORM_EC5 ? T("Biegedrillknicken nachweisen") : T("Kippsicherheit nachweisen"),
          &s.ltb_fire_check, 0);
    const int hint = Sheet_Band_Colour();
    Sheet_Text(x + 5, y + 280, "Hinweis: Beim Brandschutznachweis werden die im Register", hint);
    Sheet_Text(x + 5, y + 296, "\"Material/Nachweise\" festgelegten Materialkennwerte zugrunde gelegt.", hint);
    Sheet_Text(x + 5, y + 312, "Der Brandschutznachweis kann nur für unverstärkte Träger geführt werden.", hint);
}

// The floor's fourth page: the fire check with its sides, and the
// floor-vibration check.
void Floor_Fire_Page(int x, int y) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    const bool ec5 = s.Design_Norm == NORM_EC5;
    const int type = s.material_type[0];
    int yy = y;
    if (Group_Band(x, yy, GROUP_FIRE, "Brandschutznachweis", s.fire_check ? "wird geführt" : "wird nicht geführt",
                   Sheet_Error_Colour())) {
        const bool joist = type == MT_STEICO_JOIST || type == MT_STEICO_WALL;
        if (joist) s.fire_check = 0;
        Check(x + 5, yy, T("Nachweis führen"), &s.fire_check, CODE_FIRE, joist ? -1 : 1);
        yy += 22;
        if (s.fire_check) {
            s.fire_rates.fill(2.0);  // k3 of every side
            Caption(x + 5, yy + 14, "geforderte Feuerwiderstandsdauer t", s.charring_auto != 0);
            Add_Float_to_PS(x + 260, yy, 4, "%4.0f", s.charring_auto ? 1 : -1, CODE_FIRE, &w.fire_minutes);
            Caption(x + 310, yy + 14, "Minuten", s.charring_auto != 0);
            yy += 22;
            Check(x + 5, yy, "Abbrandrate benutzerdefiniert", &s.user_charring, CODE_FIRE);
            Caption_Cp850(x + 260, yy + 14, "\xBB\xCE\\n\xCEr =", s.user_charring != 0);
            s.charring_rate = Clamp_Charring_Rate_User(s.charring_rate);
            Add_Float_to_PS(x + 300, yy, 5, "%5.3f", s.user_charring ? 1 : -1, CODE_FIRE, &s.charring_rate);
            Caption(x + 360, yy + 14, "mm/Minute", s.user_charring != 0);
            yy += 24;
            // The rate used: the entered one, else part 0's (CLT: the product's own).
            double rate = s.charring_rate;
            const CltProduct* product = nullptr;
            if (s.floor_kind == 0) {
                product = s.user_clt_material
                              ? &s.clt
                              : Get_Clt_Product(static_cast<unsigned>(std::max(s.floor_ints[0], 0)), s.floor_ints[1]);
                if (!s.user_charring) rate = -1;
            } else if (!s.user_charring) {
                s.charring_rate = Part_Charring_Rate(std::max(w.list_position[0], 0), s.grade[0], s.hardwood);
                rate = s.charring_rate;
            }
            const double minutes = w.fire_minutes;
            // Column heads over the side rows, two lines each, centred over
            // their inputs; a head wider than its inputs pushes the next one
            // right so that no two heads touch.
            struct Head {
                int centre;  // over the inputs, from the page's left edge
                const char* top;
                const char* bottom;
            };
            const Head heads[] = {{0, "", "Seite"},
                                  {67, "Brandbean-", "spruchung"},
                                  {147, "geschützt", "mit t\xCE\\ch\xCEr [min]"},
                                  {232, "t\xCE\\f\xCEr", "(t\xCE\\f\xCEr = t\xCE\\ch\xCEr)"},
                                  {292, "k\xCE\\2\xCEr", ""},
                                  {397, "Abbrandtiefe", "d\xCE\\ef\xCEr [mm]"}};
            int free_from = 5;  // the leftmost x a head may take
            for (const Head& h : heads) {
                const std::string top = T(h.top), bottom = T(h.bottom);
                const int w_top = Prop_Sheet_Text_Width(top, 0x1000), w_bottom = Prop_Sheet_Text_Width(bottom, 0x1000);
                const int w = std::max(w_top, w_bottom);
                const int left = std::max(h.centre - w / 2, free_from);
                if (!top.empty()) Draw_Funny_Text_to_PS(x + left + (w - w_top) / 2, yy + 14, top.c_str(), 0x1000, 0);
                if (!bottom.empty())
                    Draw_Funny_Text_to_PS(x + left + (w - w_bottom) / 2, yy + 28, bottom.c_str(), 0x1000, 0);
                free_from = left + w + 10;
            }
            yy += 14;
            yy += 22;
            const char* sides[4] = {"oben", "unten", "links", "rechts"};
            for (std::size_t k = 0; k < 4; ++k) {
                int& exposed = s.fire_exposure[0][k];
                int& shielded = s.fire_exposure[1][k];
                int& separate = s.fire_exposure[2][k];
                int& def_auto = s.fire_exposure[3][k];
                const int e = exposed ? 1 : -1, ep = exposed && shielded ? 1 : -1;
                const int eps = exposed && shielded && separate ? 1 : -1;
                if (!separate) s.fire_durations_3[k] = s.fire_durations_2[k];
                double& k2 = s.fire_durations_4[k];
                k2 = std::min(k2, 1.0);
                if (exposed && def_auto) {
                    const double t_f = shielded ? s.fire_durations_3[k] : 0, t_ch = shielded ? s.fire_durations_2[k] : 0;
                    const double k2_used = shielded ? k2 : 1.0;
                    s.fire_group4_values[k] =
                        s.floor_kind == 0
                            ? (product ? Calc_Clt_Effective_Charring_Depth(product, static_cast<int>(k), minutes, t_f, t_ch,
                                                                            k2_used, s.fire_rates[k], rate)
                                       : 0)
                            : Calc_Effective_Charring_Depth(rate, minutes, t_f, t_ch, k2_used, s.fire_rates[k]);
                }
                Sheet_Text(x + 5, yy + 14, sides[k]);
                Check(x + 60, yy, "", &exposed, CODE_FIRE);
                Check(x + 110, yy, "", &shielded, CODE_FIRE, e);
                Add_Float_to_PS(x + 150, yy, 3, "%3.0f", ep, CODE_FIRE, &s.fire_durations_2[k]);
                Check(x + 200, yy, "", &separate, CODE_FIRE, ep);
                Add_Float_to_PS(x + 230, yy, 3, "%3.0f", eps, CODE_FIRE, &s.fire_durations_3[k]);
                // k2 is drawn grey, though active, until the row has been shown once.
                const int k2_field = Add_Float_to_PS(x + 270, yy, 5, "%5.3f", eps, CODE_FIRE, &k2);
                if (!s.fire_options_2[k]) Set_TextStyle_of_Button_PS(k2_field, 0, 0, Sheet_Grey(), -1);
                s.fire_options_2[k] = 1;
                Add_Single_Button_to_PS(x + 325, yy, eps, CODE_BOARD_FIRST + static_cast<int>(k), "...", nullptr, 0);
                Check(x + 360, yy, "", &def_auto, CODE_FIRE, e);
                Add_Float_to_PS(x + 390, yy, 5, "%5.2f", exposed && !def_auto ? 1 : -1, CODE_FIRE,
                                &s.fire_group4_values[k]);
                yy += 22;
            }
            if (s.floor_kind == -1 || s.floor_kind == 2) {
                Check(x + 5, yy, ec5 ? T("Biegedrillknicken nachweisen") : T("Kippsicherheit nachweisen"),
                      &s.ltb_fire_check, 0);
                yy += 22;
                const int hint = Sheet_Band_Colour();
                Sheet_Text(x + 5, yy + 14, "Hinweis: Beim Brandschutznachweis werden die im Register", hint);
                Sheet_Text(x + 5, yy + 30, "\"Material/Nachweise\" festgelegten Materialkennwerte zugrunde gelegt.",
                           hint);
                yy += 36;
                if (s.floor_kind == 2) {
                    Sheet_Text(x + 5, yy + 14, "Die Beplankung wir nicht berücksichtigt.", hint);
                    yy += 20;
                }
            }
        }
    }
    yy += 6;
    if (!Group_Band(x, yy, GROUP_VIBRATION, "Schwingnachweis", s.vibration_check ? "wird geführt" : "wird nicht geführt"))
        return;
    Check(x + 5, yy, T("Nachweis führen"), &s.vibration_check, CODE_FIRE);
    yy += 22;
    if (!s.vibration_check) return;
    Option(x + 5, yy, "Nachweis nach Eurocode 5", &s.vibration_method, 0, 20, CODE_FIRE);
    Option(x + 245, yy, T("Forschungsvorhaben TU München"), &s.vibration_method, 1, 20, CODE_FIRE);
    yy += 20;
    Option(x + 5, yy, T("numerische Lösung"), &s.vibration_solution, 0, 21, CODE_FIRE);
    Option(x + 245, yy, T("Näherungsverfahren"), &s.vibration_solution, 1, 21, CODE_FIRE);
    yy += 20;
    Check(x + 5, yy, T("Quasi-ständigen Lastanteil berücksichtigen"), &s.quasi_permanent_part, 0);
    yy += 20;
    if (s.vibration_method == 0 && s.vibration_solution == 0) {
        Check(x + 5, yy, T("Durchlaufwirkung bei Steifigkeitskriterium berücksichtigen"), &s.continuity, 0);
        yy += 20;
    }
    if (s.vibration_solution == 1) {
        Sheet_Text(x + 5, yy + 14, "Achtung! Gelenke und Federn bleiben unberücksichtigt");
        yy += 18;
    } else {
        Sheet_Text(x + 5, yy + 14, "Achtung! Gelenke bleiben unberücksichtigt");
        Sheet_Text(x + 5, yy + 30, "Federn werden nur in den Zwischenlagern berücksichtigt");
        yy += 34;
    }
    if (s.floor_kind == 1) {
        w.stiffness_ratio_cross = Clamp_Stiffness_Ratio(w.stiffness_ratio_cross);
        Draw_Funny_Text_to_PS(x + 5, yy + 14, T("EI\xCE\\quer\xCEr / EI\xCE\\längs\xCEr").c_str(), 0x1000, 0);
        Add_Float_to_PS(x + 230, yy, 6, "%6.4f", 1, CODE_STIFFNESS_RATIO, &w.stiffness_ratio_cross);
        Sheet_Text(x + 300, yy + 14, "[-]");
        yy += 22;
    }
    Sheet_Text(x + 5, yy + 14, "Raumbreite                  [mm]");
    s.room_width = Clamp_Min_20(s.room_width);
    Add_Float_to_PS(x + 100, yy, 5, "%5.0f", 1, CODE_FIRE, &s.room_width);
    yy += 22;
    Check(x + 5, yy, T("Steifigkeit des Estrichs berücksichtigen"), &s.screed_stiffness, CODE_FIRE);
    yy += 20;
    if (s.screed_stiffness) {
        Check(x + 25, yy, T("Plattenwirkung ber. (Steifigkeit in Querrichtung)"), &s.vibration_option_3, 0);
        yy += 20;
        Sheet_Text(x + 25, yy + 14, "Dicke d");
        Add_Float_to_PS(x + 90, yy, 3, "%3.0f", 1, 0, &s.screed_thickness);
        Sheet_Text(x + 130, yy + 14, "[mm]");
        Add_Single_Button_to_PS(x + 170, yy, 1, CODE_SCREED, "...", nullptr, 0);
        Sheet_Text(x + 220, yy + 14, "E-Modul");
        Add_Float_to_PS(x + 280, yy, 6, "%6.0f", 1, 0, &s.screed_modulus);
        Draw_Funny_Text_to_PS(x + 345, yy + 14, "[N/mm\xFD]", 0x1000, 0);
        yy += 22;
    }
    Check(x + 5, yy, T("Schubverformung berücksichtigen"), &s.shear_deformation, 0);
    yy += 22;
    if (s.vibration_method == 1) {
        Option(x + 5, yy, "Decke zwischen unterschiedlichen Nutzungseinheiten", &s.between_units, 0, 22, 0);
        Option(x + 5, yy + 20, "Decke innerhalb einer Nutzungseinheit", &s.between_units, 1, 22, 0);
        yy += 42;
    } else {
        s.value_a = Clamp_Vibration_Limit_A(s.value_a);
        Sheet_Text(x + 5, yy + 14, "Wert a nach EC 5, 7.3.3 Bild 7.2");
        Add_Float_to_PS(x + 230, yy, 6, "%6.4f", 1, CODE_FIRE, &s.value_a);
        char b[48];
        std::snprintf(b, sizeof b, "[mm/kN]   b = %.2lf", Calc_Vibration_Limit_B(s.value_a));
        Sheet_Text(x + 300, yy + 14, b);
        yy += 22;
    }
    s.damping_ratio = Clamp_Damping_Ratio(s.damping_ratio);
    Sheet_Text(x + 5, yy + 14, "modaler Dämpfungsgrad");
    Add_Float_to_PS(x + 170, yy, 6, "%6.4f", 1, CODE_FIRE, &s.damping_ratio);
    Sheet_Text(x + 235, yy + 14, "[-]");
    Sheet_Text(x + 5, yy + 32, "(ohne schwimmenden Estrich=0.01, mit schw. Estrich=0.02 oder 0.03)");
}

}  // namespace

const std::vector<DimensionInput>& Section_Dimension_Inputs() { return Dimensions().inputs; }

double Clt_Floor_Thickness(const ComponentSettings& s) {
    const CltProduct* product = s.user_clt_material
                                    ? &s.clt
                                    : Get_Clt_Product(static_cast<unsigned>(std::max(s.floor_ints[0], 0)), s.floor_ints[1]);
    // An own product without layers has no thickness yet.
    if (product && product->layer_count > 0) return product->thickness_x + product->thickness_y;
    return s.section_height;
}

namespace {

// One page of the sheet built on the working copy: its rules applied, its
// items added to the sheet defined last.
void Build_Page(int page, int x, int y, int mode, CheckParamPtrs& p) {
    const int variant = Globals_Sheet_Copy().s.Component_Variant;
    switch (page) {
        case 1: Norm_Page(x, y, p); break;
        case 2: Dimension_Page(x, y); break;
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
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    const GlobalsSheetCopy opened = w;
    const auto groups = Group_Open();
    const ShownValues shown = Shown();
    const DimensionDrawing dimensions = Dimensions();
    const SheetCopyView view = Sheet_Copy_View();
    Group_Open().fill(1);
    for (int page = 1; page <= tabs; ++page) {
        Define_Prop_Sheet(0, 0, 533, 744, 0, 0, "", 400, 1);
        CheckParamPtrs p = Get_Check_Params();
        Complete_Part_Dimensions(w.s.section_kind, w.s.part_width, w.s.part_effective_width);
        w.km_auto = Km_Auto(w.s.section_width, w.s.section_height);
        Build_Page(page, 15, 55, mode, p);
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

}  // namespace

int Edit_Global_Settings() { return Edit_Global_Settings_Sheet(0); }

int Edit_Global_Settings_Sheet(int mode) {
    SettingsSheetState& state = State();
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
    for (bool open = true; open;) {
        const SheetRect r = Place_Sheet(state.place, 534, std::min(NPIXEL_Y - 75, 745));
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
        CheckParamPtrs p = Get_Check_Params();
        Apply_Check_Param_Defaults(p);
        Complete_Part_Dimensions(w.s.section_kind, w.s.part_width, w.s.part_effective_width);
        w.km_auto = Km_Auto(w.s.section_width, w.s.section_height);
        Build_Page(w.page, r.x1 + 15, r.y1 + 55, mode, p);
        Activate_Prop_Sheet();
        Move_Mouse_Cursor_to_Button_of_PS(cancel);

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
            if (code == CODE_CANCEL) break;
            if (code == CODE_NORM) {
                Settle_Design_Code();
                rebuild = true;
                break;
            }
            if (code >= CODE_BUTTON_FIRST && code <= CODE_BUTTON_FIRST + 2) {
                const SettingsSheetHooks& h = Settings_Sheet_Hooks();
                int changed = 0;
                if (code == CODE_BUTTON_FIRST && h.edit_actions) changed = h.edit_actions();
                if (code == CODE_BUTTON_FIRST + 1 && h.edit_checks) changed = h.edit_checks(0);
                if (code == CODE_BUTTON_FIRST + 2 && h.run_annex_selection) h.run_annex_selection();
                if (changed && code != CODE_BUTTON_FIRST + 2 && h.set_tree_state) h.set_tree_state(TREE_STATE_REBUILD);
                w.button_value = -1;
                dialog_used = true;
                rebuild = true;
                break;
            }
            if (const int group = Group_Of_Code(code); group >= 0 && group < GROUP_COUNT) {
                int& open_state = Group_Open()[static_cast<std::size_t>(group)];
                open_state = !open_state;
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
                for (std::size_t i = 0; i < 3; ++i)
                    if (variant != VARIANT_BUILT_UP)
                        w.s.material_type[i] = Material_List_Type(w.list_position[i], w.s.material_type[i]);
                    else
                        w.list_position[i] = Material_List_Position(w.s.material_type[i]);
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
