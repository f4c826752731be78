// The material and check pages of the sheet "Globale Einstellungen": the
// material groups of the parts (or the floor's product and sheathing) and
// the groups of actions, ultimate and serviceability checks.
#include "sheets/settings_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "connections/conn_factors.h"
#include "materials/clt.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"
#include "materials/material_catalogue.h"
#include "materials/material_keys.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/clt_user_rules.h"
#include "sheetdata/section_rules.h"
#include "sheetdata/section_values.h"
#include "sheetdata/settings_rules.h"
#include "sheets/settings_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace settings_sheet {

ShownValues& Shown() {
    static ShownValues shown;
    return shown;
}
double* Part_Value(PartMaterial& m, std::size_t k) {
    double* fields[8] = {&m.e0_mean, &m.e0_05, &m.g_mean, &m.fm_k, &m.ft0_k, &m.fc0_k, &m.fc90_k, &m.fv_k};
    return fields[k];
}

namespace {

// The material list of variant 1 holds the types 0 to 8 in code order.
constexpr const char* BUILT_UP_TYPES[9] = {"Nadelholz", "Laubholz", "Brettschicht EC", "Brettschicht DIN", "OSB",
                                           "Gipskarton", "Sperrholz", "Spanplatte", "Faserplatte"};

// The working copy's material values as the page shows them.
void Show_Part_Values() {
    ComponentSettings& s = Globals_Sheet_Copy().s;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t k = 0; k < 8; ++k) Shown().v[i][k] = *Part_Value(s.part[i], k) / 1000;
    Shown().bound = true;
}

// LVL panels of a floor lie flatwise (4) or on edge (5).
bool Lvl_Panel_Type(int type) { return type == -11 || type == 10 || type == 11 || type == 18 || type == 19; }

// The automatic values of the working copy's parts: the library's values
// for the part's type, grade, loading mode and thickness, and k_m.
void Auto_Values_Of_Copy(int parts) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings stored = w.s;
    Scale_Dimensions(stored, 1 / LENGTH);
    for (int p = 0; p < parts && p < 3; ++p) {
        const std::size_t i = static_cast<std::size_t>(p);
        if (!w.s.part[i].auto_values) {
            // The input file keeps no f_c,90,k: a part with values of its own
            // bears with that of its grade, as it does once the file is read
            // again, and the page shows it without taking a typed one.
            double fc90 = 0;
            if (Get_Material_Strength(w.s.material_type[i], w.s.grade[i], w.s.service_class, w.s.loading_mode[i], 0.0,
                                      0.0, nullptr, nullptr, nullptr, nullptr, &fc90, nullptr) &&
                fc90 > 0)
                w.s.part[i].fc90_k = fc90;
            continue;
        }
        w.thickness_ok[i] = Calc_Part_Material_Values(stored, p);
        w.looked_up[i] = 1;
        w.s.part[i] = stored.part[i];
    }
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
    const bool lvl = Lvl_Panel_Type(type);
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
        // A part without a choice of direction is loaded along the grain.
        s.loading_mode[i] = 8;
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
        // The two glulam kinds differ by the standard of their classes.
        if (type == MT_GLULAM_EC || type == MT_GLULAM_DIN)
            Sheet_Text(x + 240, y + 14, type == MT_GLULAM_EC ? "Klassen nach DIN EN 14080" : "Klassen nach DIN 1052",
                       Sheet_Band_Colour());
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
        // f_c,90,k is always the grade's (the file has no place for another).
        const int field = k == 6 ? -1 : activity;
        Caption_Cp850(xx, yy + 14, labels[k], field > 0);
        Add_Float_to_PS(xx + 55, yy, 6, k < 3 ? "%5.0f" : "%5.2f", field, 0, &Shown().v[i][k]);
        Caption_Cp850(xx + 112, yy + 14, "N/mm\xFD", field > 0);
    }
    y += 70;
    // Strength increase by k_h; the NCI increase of glulam. The LVL of a
    // floor (Kerto, Baubuche, Steico LVL) takes k_h of its type and grade at
    // the part's thickness under either code.
    const int position = built_up ? (type >= 0 && type <= 3 ? type : -1) : w.list_position[i];
    const bool glulam = position == 2 || position == 3;
    const bool lvl_floor = floor && (lvl || type == MT_BAUBUCHE_GL75);
    if (lvl_floor) {
        Check(x + 5, y, T("f\xCE\\m,k\xCEr und f\xCE\\t,0,k\xCEr mit dem Beiwert k\xCE\\h\xCEr erhöhen"), &m.kh_option,
              CODE_MATERIAL);
        const double thickness = Part_Thickness(s, 1, static_cast<int>(i), true, nullptr, nullptr, nullptr);
        m.kh = m.kh_option ? Get_Material_Depth_Factor(type, s.grade[i], thickness) : 1.0;
        y += 22;
    } else if (!ec5 && glulam) {
        Check(x + 5, y, T("f\xCE\\m,k\xCEr mit dem Beiwert k\xCE\\h\xCEr erhöhen"), &m.kh_option, CODE_MATERIAL);
        m.kh = m.kh_option ? Get_Glulam_Size_Factor(s.section_height) : 1.0;
        y += 22;
    } else if (ec5 && position >= 0 && position <= 3) {
        Check(x + 5, y, T("f\xCE\\m,k\xCEr und f\xCE\\t,0,k\xCEr mit dem Beiwert k\xCE\\h\xCEr erhöhen"), &m.kh_option,
              CODE_MATERIAL);
        m.kh = m.kh_option ? Get_Material_Depth_Factor(type, s.grade[i], s.section_height) : 1.0;
        y += 22;
    }
    if (m.kh_option && ((position >= 0 && position <= 3) || lvl_floor)) {
        char text[32];
        std::snprintf(text, sizeof text, "k\xCE\\h\xCEr = %5.3f", m.kh);
        // Computed, not entered: shown inactive.
        Caption_Cp850(x + 380, y - 8, text, false);
    }
    if (ec5 && Annex_Is_German() && glulam) {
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
        if (s.recommended_limits && Design_Code_Is_EC5()) {
            const DeflectionLimits limits = Annex_Deflection_Limits(Design_EC5_Annex());
            s.span_limits = limits.span;
            s.cantilever_limits = limits.cantilever;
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

}  // namespace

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
            // A type whose layers the maker's data do not give cannot be
            // computed: it stands grey in the list.
            const unsigned maker = static_cast<unsigned>(std::max(s.floor_ints[0], 0));
            for (std::size_t k = 0; k < products->size(); ++k) {
                const ChoiceItem& item = (*products)[k];
                const bool layers = Get_Clt_Product(maker, static_cast<int>(k)) != nullptr;
                Fill_Stringlist_of_PS(plist, layers ? item.colour : Nearest_Color_Index(150, 150, 150),
                                      item.text ? item.text : "");
            }
        }
        yy += 24;
        const CltProduct* product = s.user_clt_material
                                        ? &s.clt
                                        : Get_Clt_Product(static_cast<unsigned>(std::max(s.floor_ints[0], 0)), s.floor_ints[1]);
        if (!product && !s.user_clt_material) {
            // Said where the layers would stand, instead of a floor that is
            // never computed.
            Sheet_Text(x + 5, yy + 14, "Kein Schichtaufbau für diesen Typ hinterlegt: nicht berechenbar.",
                       Sheet_Error_Colour());
            yy += 18;
            Sheet_Text(x + 5, yy + 14, "Bitte einen anderen Typ oder \"Freies Material\" wählen.", Sheet_Error_Colour());
        }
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
        // The thickness of the type shown: none for a type without layers
        // (not the last type's).
        char thickness[32];
        std::snprintf(thickness, sizeof thickness, "%.0lf mm", s.section_height);
        if (product) Sheet_Text(x + 5, yy + 14, (std::string("d = ") + thickness).c_str());
        yy += 26;
    } else {
        // A panel just chosen takes its loading direction before its values
        // are looked up by it.
        const int type = Material_List_Type(w.list_position[0], s.material_type[0]);
        if (Lvl_Panel_Type(type) && s.loading_mode[0] != 4 && s.loading_mode[0] != 5) s.loading_mode[0] = 4;
        Auto_Values_Of_Copy(1);
        Show_Part_Values();
        // Parts 1 and 2 follow part 0.
        for (std::size_t i = 1; i < 3; ++i) {
            w.list_position[i] = w.list_position[0];
            s.grade[i] = s.grade[0];
        }
        Part_Material_Group(x, yy, 0, "Materialkennwerte", false, true);
        // The sheathing belongs to the material group: folded with it.
        if (s.floor_kind == 2 && Group_Open()[GROUP_PART]) {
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
            // What the sheathing is used for: its weight alone.
            Sheet_Text(x, yy + 10, "nur für \"Eigengewicht (automatisch)\", nicht mittragend", Sheet_Band_Colour());
            yy += 20;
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

}  // namespace settings_sheet
