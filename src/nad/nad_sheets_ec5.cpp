// The national-annex sheets of DIN EN 1995-1-1: sections, inputs and the
// picture strip of the annex values the engineer may edit, with the k_cr rule.

#include "nad/nad_sheets.h"

#include <array>
#include <string>

#include "nad/nad_ec5.h"
#include "nad/nad_flags.h"
#include "nad/nad_prints.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "ui/view_area.h"

NadSheetState Nad_Sheet_State;

namespace {

struct Band {
    int width, height, top;
};
// The nine bands of the picture strip "NAD\EC5MelpoNads.bmp".
constexpr std::array<Band, 9> Bands = {{{368, 130, 0},
                                        {368, 95, 142},
                                        {368, 60, 244},
                                        {368, 105, 310},
                                        {368, 123, 418},
                                        {376, 157, 540},
                                        {376, 129, 700},
                                        {376, 112, 832},
                                        {376, 109, 940}}};
const std::array<int, 10> Band_Numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

struct SheetState {
    NadEC5Params* block = nullptr;
    int editable = 0;
    int kcr_active = 0;   // the crack-factor inputs: editable and the Eurocode rule
    int always = 1;       // fold check boxes take clicks also when read-only
};
SheetState Sheet;

void Kcr_Rule_Changed(int rule) { Sheet.kcr_active = Sheet.editable && rule == 1 ? 1 : 0; }

int Section(int area, int y, int fold, const char* title) {
    Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 19, Nearest_Color_Index(205, 254, 244));
    Add_Logical_to_View_Area(area, 8, y + 14, Cp850(title).c_str(), FONT_NORMAL | VA_FONT_BOLD, BLACK_CI,
                             &Nad_Sheet_State.ec5_unfolded[fold], &Sheet.always);
    return y + 26;
}

int Picture(int area, int y, int band) {
    const Band& b = Bands[static_cast<std::size_t>(band - 1)];
    Add_Draw_Box_to_View_Area(area, 16, y, 16 + b.width, y + b.height,
                              const_cast<int*>(&Band_Numbers[static_cast<std::size_t>(band)]), Nad_EC5_Picture_Callback);
    return y + b.height + 6;
}

void Input(int area, int x, int y, double* value, const char* format, int* active) {
    Add_Float_Input_to_View_Area(area, x, y, value, format, FONT_NORMAL, BLACK_CI, active);
}

void Text(int area, int x, int y, const char* utf8) {
    Add_Text_to_View_Area(area, x, y, Nad_Print_Text(utf8).c_str(), FONT_NORMAL, BLACK_CI, 0);
}

}  // namespace

void Nad_Reset_Sheets() {
    Nad_Sheet_State = NadSheetState{};
    Nad_EC0_Building_Unfolded = 1;
    Nad_EC0_Bridge_Unfolded = 1;
    Nad_EC0_Sheet_Editable = 0;
    Sheet = SheetState{};
}

void Nad_EC5_Picture_Callback(int x1, int y1, int, int, void* band) {
    const int n = band ? *static_cast<const int*>(band) : 0;
    if (n < 1 || n > 9) return;
    const char* data = VURGetEnv("DATA");
    if (!data) return;
    const Band& b = Bands[static_cast<std::size_t>(n - 1)];
    const std::string strip = Data_File_Path(Join_Path(data, "NAD"), "EC5MelpoNads.bmp");
    pxDrawPartialTransparentDIB(strip.c_str(), 0, b.top, b.width - 1, b.top + b.height - 1, x1, y1, x1 + b.width - 1,
                                y1 + b.height - 1, NAD_FLAG_MODE, -1, NAD_FLAG_KEY_R, NAD_FLAG_KEY_G, NAD_FLAG_KEY_B);
}

void Nad_EC5_Sheet(int area, NadEC5Params* block, int editable) {
    Nad_EC5_Row_Flags();
    Sheet.block = block;
    Sheet.editable = editable ? 1 : 0;
    Clear_View_Area(area);
    if (!block) {
        Update_View_Area(area);
        return;
    }
    NadEC5Params& b = *block;
    Sheet.kcr_active = Sheet.editable && b.kcr_rule == 1 ? 1 : 0;
    int* active = &Sheet.editable;
    int y = 10;
    if (Nad_EC5_Rows[EC5_ROW_SLENDERNESS]) {
        Text(area, 10, y + 12, "Parameter für alle tolv-Stabwerksprogramme");
        y += 25;
    }
    if (Nad_EC5_Rows[EC5_ROW_SAFETY_FACTORS]) {
        y = Section(area, y, 0, "Materialsicherheitsbeiwerte");
        if (Nad_Sheet_State.ec5_unfolded[0]) {
            const int top = y;
            y = Picture(area, y, 5);
            Input(area, 300, top + 40, &b.gamma_M_solid, "%4.2f", active);
            Input(area, 300, top + 70, &b.gamma_M_glulam, "%4.2f", active);
            Input(area, 300, top + 100, &b.gamma_M_accidental, "%4.2f", active);
            const int fire = y;
            y = Picture(area, y, 8);
            Input(area, 300, fire + 60, &b.gamma_M_fire, "%4.2f", active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_KMOD]) {
        y = Section(area, y, 1, "Modifikationsbeiwerte");
        if (Nad_Sheet_State.ec5_unfolded[1]) {
            Text(area, 10, y + 12, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):");
            y += 20;
            const int top = y;
            y = Picture(area, y, 1);
            for (std::size_t k = 0; k < 5; ++k)
                for (std::size_t n = 0; n < 3; ++n)
                    Input(area, 200 + 54 * static_cast<int>(n), top + 30 + 20 * static_cast<int>(k), &b.kmod[k][n],
                          "%4.2f", active);
            Text(area, 10, y + 12, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):");
            y += 20;
            const int na = y;
            y = Picture(area, y, 2);
            Add_Logical_to_View_Area(area, 20, na + 80, nullptr, FONT_NORMAL, BLACK_CI, &b.na1_wind_mean, active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_KDEF]) {
        y = Section(area, y, 2, "Verformungsbeiwerte");
        if (Nad_Sheet_State.ec5_unfolded[2]) {
            Text(area, 10, y + 12, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):");
            y += 20;
            const int top = y;
            y = Picture(area, y, 3);
            for (std::size_t n = 0; n < 3; ++n)
                Input(area, 200 + 54 * static_cast<int>(n), top + 40, &b.kdef[n], "%4.2f", active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_DEFLECTION_LIMITS]) {
        y = Section(area, y, 3, "Verformungsgrenzwerte");
        if (Nad_Sheet_State.ec5_unfolded[3]) {
            Text(area, 10, y + 12, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:");
            y += 20;
            const int top = y;
            y = Picture(area, y, 4);
            double* rows[3][2] = {{&b.w_inst_limit[0], &b.w_inst_limit[1]},
                                  {&b.w_fin_limit[0], &b.w_fin_limit[1]},
                                  {&b.w_net_fin_limit[0], &b.w_net_fin_limit[1]}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c) Input(area, 220 + 70 * c, top + 40 + 22 * r, rows[r][c], "%3.0f", active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_CRACK_FACTOR]) {
        y = Section(area, y, 4, "Tragfähigkeit: Rissfaktor");
        if (Nad_Sheet_State.ec5_unfolded[4]) {
            const int top = y;
            y = Picture(area, y, 6);
            Add_Choice_to_View_Area(area, 20, top + 30, nullptr, FONT_NORMAL, BLACK_CI, 1, &b.kcr_rule, active);
            Set_View_Area_Change_Callback(area, Kcr_Rule_Changed);
            Add_Choice_to_View_Area(area, 20, top + 110, nullptr, FONT_NORMAL, BLACK_CI, 2, &b.kcr_rule, active);
            Set_View_Area_Change_Callback(area, Kcr_Rule_Changed);
            Input(area, 300, top + 50, &b.kcr_solid_glulam, "%4.2f", &Sheet.kcr_active);
            Input(area, 300, top + 72, &b.kcr_other, "%4.2f", &Sheet.kcr_active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_TORSION]) {
        y = Section(area, y, 5, "Tragfähigkeit: Nachweis der Torsionsspannungen");
        if (Nad_Sheet_State.ec5_unfolded[5]) {
            const int top = y;
            y = Picture(area, y, 9);
            Input(area, 200, top + 60, &b.kshape_coefficient, "%4.2f", active);
            Input(area, 300, top + 60, &b.kshape_max, "%4.2f", active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_NET_DEFLECTION]) {
        y = Section(area, y, 6, "Gebrauchstauglichkeit: 3. Teilnachweis");
        if (Nad_Sheet_State.ec5_unfolded[6]) {
            const int top = y;
            y = Picture(area, y, 7);
            Add_Choice_to_View_Area(area, 20, top + 40, nullptr, FONT_NORMAL, BLACK_CI, 1, &b.net_deflection_rule, active);
            Add_Choice_to_View_Area(area, 20, top + 90, nullptr, FONT_NORMAL, BLACK_CI, 2, &b.net_deflection_rule, active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_SLENDERNESS]) {
        y = Section(area, y, 7, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit");
        if (Nad_Sheet_State.ec5_unfolded[7]) {
            Text(area, 10, y + 12, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)");
            Text(area, 10, y + 32, "Faktor                   (nur für Brettschichtholz)");
            Input(area, 300, y + 32, &b.ltb_slenderness_factor, "%4.2f", active);
            y += 44;
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_CLAUSES]) {
        y = Section(area, y, 8, "EN 1995-1-1 (Eurocode 5, Grundnorm)");
        if (Nad_Sheet_State.ec5_unfolded[8]) {
            Text(area, 10, y + 12, "Kapitel");
            Text(area, 67, y + 12, "Parameter");
            Text(area, 206, y + 12, "Erläuterung");
            Add_Line_to_View_Area(area, 4, y + 18, 382, y + 18, BLACK_CI);
            y += 24;
            auto gamma = [&](const char* clause, const char* kind, double* value) {
                if (clause) Text(area, 10, y + 12, clause);
                Text(area, 67, y + 12, "@g@_M@r");
                Input(area, 110, y + 12, value, "%5.2f", active);
                Text(area, 206, y + 12, kind);
                y += 22;
            };
            auto flag = [&](const char* clause, const char* parameter, const char* meaning, int* value) {
                Text(area, 10, y + 12, clause);
                Add_Logical_to_View_Area(area, 67, y + 12, Nad_Print_Text(parameter).c_str(), FONT_NORMAL, BLACK_CI,
                                         value, active);
                Text(area, 206, y + 12, meaning);
                y += 22;
            };
            flag("2.3.1.2 (2)P", "Tabelle NA.1 anwenden", "Klassen der Lasteinwirkungsdauer", &b.na1_duration_table);
            gamma("Tab. 2.3", "Vollholz", &b.gamma_M_solid);
            gamma(nullptr, "Brettschichtholz", &b.gamma_M_glulam);
            gamma(nullptr, "Brettsperrholz", &b.gamma_M_clt);
            gamma(nullptr, "LVL, Sperrholz, OSB", &b.gamma_M_lvl_plywood_osb);
            gamma(nullptr, "Spanplatten", &b.gamma_M_particle_board);
            gamma(nullptr, "Harte Faserplatten", &b.gamma_M_hard_fibre);
            gamma(nullptr, "Mittelharte Faserplatten", &b.gamma_M_medium_fibre);
            gamma(nullptr, "MDF-Faserplatten", &b.gamma_M_mdf);
            gamma(nullptr, "Weiche Faserplatten", &b.gamma_M_soft_fibre);
            gamma(nullptr, "Verbindungen", &b.gamma_M_connections);
            gamma(nullptr, "Nagelplatten", &b.gamma_M_punched_plates);
            gamma(nullptr, "Außergewöhnliche Kombinationen", &b.gamma_M_accidental);
            if (b.code != 0) {
                gamma(nullptr, "Stahl in Verbindungen", &b.gamma_M_steel);
                gamma(nullptr, "Gipskarton, etc.", &b.gamma_M_gypsum);
                flag("3.1.3", "Tabelle NA.4 anwenden", "Modifikationsbeiwerte", &b.na4_kmod_table);
                flag("8.3.2", "Tabelle NA.15 anwenden", "fax, fhead für profilierte Nägel", &b.na15_nail_values);
                flag("8.3.1.2 (2)P", "NA.11 anwenden", "Einschlagtiefen > 4 d", &b.na11_penetration);
                flag("8.5.3 (2)", "Gewindestangen nach NA-DE", "Gewindestangen zulassen", &b.na_threaded_rods);
                flag("6.3.3 (7)", "Biegedrillknicken nach NA-DE", "Biegedrillknicknachweis", &b.na_ltb_check);
                flag("8.2.4 (1)", "Vereinfachtes Verfahren nach NA-DE", "Verbindungsmittel", &b.na_simplified_fasteners);
                flag("9.2.4.2", "NA.20 anwenden", "Abminderung d. Tragfähigkeit", &b.na20_reduction);
                flag("", "NA.21 anwenden", "Erhöhung d. Tragfähigkeit", &b.na21_increase);
                flag("", "NA.8.1.6 anwenden", "Zugverbindungen", &b.na_tension_joints);
                flag("", "NA.8.6 (NA.7) anwenden", "Bohrloch Stahlteil", &b.na7_bolt_holes);
            } else {
                Text(area, 10, y + 12, "6.1.7 (2)");
                Text(area, 67, y + 12, "k@_cr@r");
                Input(area, 110, y + 12, &b.kcr_solid_glulam, "%5.2f", &Sheet.kcr_active);
                Text(area, 206, y + 12, "GZT: Schub, Voll- und Brettschichtholz");
                y += 22;
                Text(area, 67, y + 12, "k@_cr@r");
                Input(area, 110, y + 12, &b.kcr_other, "%5.2f", &Sheet.kcr_active);
                Text(area, 206, y + 12, "Andere");
                y += 22;
            }
        }
    }
    Update_View_Area(area);
}
