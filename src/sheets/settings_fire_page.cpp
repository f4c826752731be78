// The fire page of the sheet "Globale Einstellungen" for beams, and the
// floor's page of the fire check with its exposed sides and of the
// floor-vibration check.
#include "sheets/settings_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "connections/conn_factors.h"
#include "connections/conn_vibration.h"
#include "materials/clt.h"
#include "materials/fire_factors.h"
#include "materials/material_keys.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "checks/ec5_point_check.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/settings_rules.h"
#include "sheets/settings_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace settings_sheet {

namespace {

// The section of a beam with its sides exposed to fire in red, by case.
int Paint_Exposure_Icon(const ScrollPaint& paint) {
    // A scratch settings object is filled from the case number, so the picture follows the same
    // case rule as the settings instead of keeping a table of its own. Without a datum it shows
    // case 0.
    ComponentSettings icon;
    Set_Beam_Fire_Exposure_Case(icon, paint.datum ? *static_cast<const int*>(paint.datum) : 0);
    const auto& exposed = icon.fire_exposure[0];  // top, bottom, left, right
    pxFgc(Nearest_Color_Index(255, 255, 255));
    pxRect(paint.x1, paint.y1, paint.x2, paint.y2);
    // The margins of 12 and 6 leave room for the red bars, which reach up to 4 outside the
    // outline. In the 44 by 48 area that Fire_Page adds, the section is 20 wide and 36 high.
    const int x1 = paint.x1 + 12, x2 = paint.x2 - 12, y1 = paint.y1 + 6, y2 = paint.y2 - 6;
    pxFgc(Nearest_Color_Index(255, 255, 0));
    pxRect(x1, y1, x2, y2);
    pxFgc(Nearest_Color_Index(0, 0, 0));
    const int xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    // The modulo closes the outline: for k = 3 the line runs from corner 3 back to corner 0.
    for (int k = 0; k < 4; ++k) pxLine(xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4]);
    pxFgc(Nearest_Color_Index(255, 0, 0));
    if (exposed[0]) pxRect(x1 - 2, y1 - 4, x2 + 2, y1 - 2);
    if (exposed[1]) pxRect(x1 - 2, y2 + 2, x2 + 2, y2 + 4);
    if (exposed[2]) pxRect(x1 - 4, y1, x1 - 2, y2);
    if (exposed[3]) pxRect(x2 + 2, y1, x2 + 4, y2);
    return 0;
}

}  // namespace

// Lays out the beam's fire page on the sheet's working copy. The inputs get the addresses of
// fields in that copy, so derived values such as the charring depth must be written there before
// the field showing them is added.
void Fire_Page(int x, int y) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    // The fire band in the error colour, its title white.
    Draw_Coloured_Area_to_PS(x, y - 14, x + 500, y + 4, Sheet_Error_Colour());
    Draw_Coloured_Text_to_PS(x + 4, y, "\xCE" "bBrandschutznachweis\xCE" "b", 0x11000, 0, Sheet_White());
    Check(x + 5, y + 10, T("Nachweis führen"), &s.fire_check, CODE_FIRE);
    // With the check off the page ends after its switch, and the depth, minutes and exposure case
    // stay in the copy unchanged.
    if (!s.fire_check) return;
    // The depth the fire check will take of the values on the sheet.
    if (s.charring_auto) w.charring_depth = Component_Charring_Depth(Working_Settings(w));
    Sheet_Text(x + 5, y + 50, "Brandbeanspruchung");
    // Static because the paint areas keep pointers to these numbers, and Paint_Exposure_Icon reads
    // them when it draws; a local array would be gone by then. The const_cast below only suits the
    // parameter type, as the painter just reads.
    static constexpr std::array<int, 5> CASES{0, 1, 2, 3, 4};
    // Button and picture share k, so the picture shows the case its button selects. For k = 4 the
    // button is at x + 340 and the picture spans x + 360 to x + 404.
    for (int k = 0; k < 5; ++k) {
        Add_Alternativ_Button_to_PS(x + 20 + 80 * k, y + 80, 1, CODE_FIRE, &w.fire_exposure_case, k, 5,
                                    RADIO_BUTTON_LAYOUT);
        Add_Scrollable_Area_to_PS(x + 40 + 80 * k, y + 60, x + 84 + 80 * k, y + 108, 1, 0, 44, 48, Paint_Exposure_Icon,
                                  const_cast<int*>(&CASES[static_cast<std::size_t>(k)]), 0);
    }
    Caption(x + 5, y + 140, "geforderte Feuerwiderstandsdauer", s.charring_auto != 0);
    // Minutes and depth are never open together: in automatic mode the minutes are entered and the
    // depth is computed, otherwise the depth is entered and the minutes are locked.
    Add_Float_to_PS(x + 250, y + 126, 4, "%4.0f", s.charring_auto ? 1 : -1, CODE_FIRE, &w.fire_minutes);
    Caption(x + 300, y + 140, "Minuten", s.charring_auto != 0);
    Sheet_Text(x + 5, y + 170, "Abbrandtiefe");
    Check(x + 120, y + 158, "automatisch", &s.charring_auto, CODE_FIRE);
    Add_Float_to_PS(x + 250, y + 180, 5, "%5.2f", s.charring_auto ? -1 : 1, CODE_FIRE, &w.charring_depth);
    Caption(x + 310, y + 194, "cm", !s.charring_auto);
    // The depth is entered in cm; LENGTH brings it to the unit in which the working copy holds
    // width and height. It runs after the automatic depth is set, so the warning below fits the
    // depth shown.
    const BeamResidualSection r =
        Beam_Residual_Section(w.fire_exposure_case, w.charring_depth * LENGTH, s.section_width, s.section_height);
    // One side too small is enough for the message. It is a notice only: nothing is reset and the
    // rest of the page still follows.
    if (r.width < 0.1 || r.height < 0.1)
        Sheet_Text(x + 5, y + 230, "Fehler: Restquerschnitt zu klein", Sheet_Error_Colour());
    // The design code changes the wording only; both labels switch the same field, which the floor
    // page uses too.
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
    // yy is the running line position. Every block adds its own height, so a new or hidden row
    // moves all that follows without further changes.
    int yy = y;
    if (Group_Band(x, yy, GROUP_FIRE, "Brandschutznachweis", s.fire_check ? "wird geführt" : "wird nicht geführt",
                   Sheet_Error_Colour())) {
        // The I-joist types get no fire check on this page: the switch is cleared and locked.
        // Clearing it here, before the test below, also keeps the fire rows from being laid out.
        const bool joist = type == MT_STEICO_JOIST || type == MT_STEICO_WALL;
        if (joist) s.fire_check = 0;
        Check(x + 5, yy, T("Nachweis führen"), &s.fire_check, CODE_FIRE, joist ? -1 : 1);
        yy += 22;
        if (s.fire_check) {
            // There is no input for k3, so whatever the copy held is overwritten each time these
            // rows are laid out.
            s.fire_rates.fill(2.0);  // k3 of every side
            Caption(x + 5, yy + 14, "geforderte Feuerwiderstandsdauer t", s.charring_auto != 0);
            Add_Float_to_PS(x + 260, yy, 4, "%4.0f", s.charring_auto ? 1 : -1, CODE_FIRE, &w.fire_minutes);
            Caption(x + 310, yy + 14, "Minuten", s.charring_auto != 0);
            yy += 22;
            Check(x + 5, yy, "Abbrandrate benutzerdefiniert", &s.user_charring, CODE_FIRE);
            Caption_Cp850(x + 260, yy + 14, "\xBB\xCE\\n\xCEr =", s.user_charring != 0);
            // Clamped before the field is added, so that a rate out of range is replaced in the
            // copy and not just in the display.
            s.charring_rate = Clamp_Charring_Rate_User(s.charring_rate);
            Add_Float_to_PS(x + 300, yy, 5, "%5.3f", s.user_charring ? 1 : -1, CODE_FIRE, &s.charring_rate);
            Caption(x + 360, yy + 14, "mm/Minute", s.user_charring != 0);
            yy += 24;
            // The rate used: the entered one, else part 0's (CLT: the product's own).
            const CltProduct* product = nullptr;
            // product stays null for floors other than kind 0, and the depth code below relies on
            // the same split by floor kind.
            if (s.floor_kind == 0) {
                // The maker's index is raised to 0 before the cast, since -1 as unsigned would
                // become a huge index. The lookup can return null, for a type without stored
                // layers, so product must be tested before use.
                product = s.user_clt_material
                              ? &s.clt
                              : Get_Clt_Product(static_cast<unsigned>(std::max(s.floor_ints[0], 0)), s.floor_ints[1]);
            } else if (!s.user_charring) {
                // This writes to the field that also holds the entered rate: turning the user
                // switch off replaces a typed rate by that of part 0. A list position of -1, a
                // material outside the list, is looked up as position 0.
                s.charring_rate = Part_Charring_Rate(std::max(w.list_position[0], 0), s.grade[0], s.hardwood);
            }
            // Column heads over the side rows, two lines each, centred over
            // their inputs; a head wider than its inputs pushes the next one
            // right so that no two heads touch.
            struct Head {
                int centre;  // over the inputs, from the page's left edge
                const char* top;
                const char* bottom;
            };
            // The centres belong to the x positions of the inputs in the side rows: 147, for
            // instance, covers the switch at 110 and the field at 150. Moving an input means
            // moving its centre here.
            const Head heads[] = {{0, "", "Seite"},
                                  {67, "Brandbean-", "spruchung"},
                                  {147, "geschützt", "mit t\xCE\\ch\xCEr [min]"},
                                  {232, "t\xCE\\f\xCEr", "(t\xCE\\f\xCEr = t\xCE\\ch\xCEr)"},
                                  {292, "k\xCE\\2\xCEr", ""},
                                  {385, "Abbrandtiefe", "d\xCE\\ef\xCEr [mm]"}};
            int free_from = 5;  // the leftmost x a head may take
            for (const Head& h : heads) {
                // Measured on the strings that are drawn, after T and with the same style 0x1000;
                // otherwise the centring and the gaps would be off.
                const std::string top = T(h.top), bottom = T(h.bottom);
                const int w_top = Prop_Sheet_Text_Width(top, 0x1000), w_bottom = Prop_Sheet_Text_Width(bottom, 0x1000);
                const int w = std::max(w_top, w_bottom);
                // Example with assumed widths: "Seite", 30 wide at centre 0, would start at -15
                // and is held at 5, so free_from becomes 45. A head 60 wide at centre 67 would
                // start at 37 and is pushed to 45.
                const int left = std::max(h.centre - w / 2, free_from);
                if (!top.empty()) Draw_Funny_Text_to_PS(x + left + (w - w_top) / 2, yy + 14, top.c_str(), 0x1000, 0);
                if (!bottom.empty())
                    Draw_Funny_Text_to_PS(x + left + (w - w_bottom) / 2, yy + 28, bottom.c_str(), 0x1000, 0);
                free_from = left + w + 10;
            }
            // Together 36: the second head line is drawn at yy + 28, so the first side row starts
            // clear below it.
            yy += 14;
            yy += 22;
            const char* sides[4] = {"oben", "unten", "links", "rechts"};
            for (std::size_t k = 0; k < 4; ++k) {
                // First index of fire_exposure: 0 exposed, 1 shielded, 2 own t_f, 3 automatic
                // depth; the second is the side, in the order of the names above. These are
                // references into the working copy, so the addresses given to the inputs outlive
                // the loop.
                int& exposed = s.fire_exposure[0][k];
                int& shielded = s.fire_exposure[1][k];
                int& separate = s.fire_exposure[2][k];
                int& def_auto = s.fire_exposure[3][k];
                // The activities are nested: e needs exposure, ep also shielding, eps also an own
                // t_f. An exposed, shielded side without its own t_f gives e = 1, ep = 1, eps =
                // -1, so t_ch can be entered but t_f and k2 cannot.
                const int e = exposed ? 1 : -1, ep = exposed && shielded ? 1 : -1;
                const int eps = exposed && shielded && separate ? 1 : -1;
                // Without its own t_f a side takes t_ch: 30 minutes entered there become 30 here
                // too, replacing any earlier t_f. This comes before k2 and the depth, which are
                // worked out from the settings as they then stand.
                if (!separate) s.fire_durations_3[k] = s.fire_durations_2[k];
                double& k2 = s.fire_durations_4[k];
                k2 = Fire_Side_K2(s, k);  // shown as the fire check takes it
                // The settings are taken anew for each side, after its t_f and k2 are set. A side
                // that is not exposed or not automatic keeps the depth it has.
                if (exposed && def_auto) {
                    // The depth the fire check takes of the values on the sheet.
                    const ComponentSettings stored = Working_Settings(w);
                    // Floors of kind 0 need a product for the depth and show 0 without one; other
                    // floors get the depth from the settings alone.
                    if (s.floor_kind == 0)
                        s.fire_group4_values[k] =
                            product ? Clt_Face_Charring_Depth(Settings_Check_Inputs(stored), *product, k) : 0;
                    else
                        s.fire_group4_values[k] = Floor_Side_Charring_Depth(stored, k);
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
                // Must stay after the test above: set earlier, the grey would never appear.
                s.fire_options_2[k] = 1;
                // The side is carried in the code, so the left side (k = 2) sends CODE_BOARD_FIRST
                // + 2. The four codes from CODE_BOARD_FIRST on must stay consecutive and unused
                // elsewhere.
                Add_Single_Button_to_PS(x + 325, yy, eps, CODE_BOARD_FIRST + static_cast<int>(k), "...", nullptr, 0);
                // The depth, then its switch "autom." (the page's short word
                // for automatic, as beside the reference length): d_ef by DIN
                // EN 1995-1-2, 4.2.2 while set, else as entered.
                Add_Float_to_PS(x + 360, yy, 5, "%5.2f", exposed && !def_auto ? 1 : -1, CODE_FIRE,
                                &s.fire_group4_values[k]);
                // Switching the automatic off leaves the last computed depth in the field as the
                // starting value for an entry.
                Check(x + 415, yy, "autom.", &def_auto, CODE_FIRE, e);
                yy += 22;
            }
            // The same floor kinds are offered the lateral buckling check on the material page;
            // both conditions should change together.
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
                    Sheet_Text(x + 5, yy + 14, "Die Beplankung wird nicht berücksichtigt.", hint);
                    yy += 20;
                }
            }
        }
    }
    yy += 6;
    // The vibration group is the last on the page, so a folded band or a cleared switch may simply
    // return. A group added below would be skipped by these returns.
    if (!Group_Band(x, yy, GROUP_VIBRATION, "Schwingnachweis", s.vibration_check ? "wird geführt" : "wird nicht geführt"))
        return;
    Check(x + 5, yy, T("Nachweis führen"), &s.vibration_check, CODE_FIRE);
    yy += 22;
    if (!s.vibration_check) return;
    // The numbers 20, 21 and, further down, 22 keep the pairs of options apart; a pair sharing
    // another's number would mix the two choices.
    Option(x + 5, yy, "Nachweis nach Eurocode 5", &s.vibration_method, 0, 20, CODE_FIRE);
    Option(x + 245, yy, T("Forschungsvorhaben TU München"), &s.vibration_method, 1, 20, CODE_FIRE);
    yy += 20;
    Option(x + 5, yy, T("numerische Lösung"), &s.vibration_solution, 0, 21, CODE_FIRE);
    Option(x + 245, yy, T("Näherungsverfahren"), &s.vibration_solution, 1, 21, CODE_FIRE);
    yy += 20;
    // No code (0) here, as no other row depends on this switch. Switches that open or close rows,
    // like the one for the screed, carry CODE_FIRE.
    Check(x + 5, yy, T("Quasi-ständigen Lastanteil berücksichtigen"), &s.quasi_permanent_part, 0);
    yy += 20;
    // The row appears just for Eurocode 5 with the numerical solution. When hidden, the switch
    // keeps its value in the copy.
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
        // This ratio lives in the sheet's copy beside the settings, not in s, and its field has a
        // code of its own.
        w.stiffness_ratio_cross = Clamp_Stiffness_Ratio(w.stiffness_ratio_cross);
        Draw_Funny_Text_to_PS(x + 5, yy + 14, T("EI\xCE\\quer\xCEr / EI\xCE\\längs\xCEr").c_str(), 0x1000, 0);
        Add_Float_to_PS(x + 230, yy, 6, "%6.4f", 1, CODE_STIFFNESS_RATIO, &w.stiffness_ratio_cross);
        Sheet_Text(x + 300, yy + 14, "[-]");
        yy += 22;
    }
    // The blanks in the text leave the gap in which the field at x + 100 stands, between the word
    // and its unit.
    Sheet_Text(x + 5, yy + 14, "Raumbreite                  [mm]");
    s.room_width = Clamp_Min_20(s.room_width);
    Add_Float_to_PS(x + 100, yy, 5, "%5.0f", 1, CODE_FIRE, &s.room_width);
    yy += 22;
    Check(x + 5, yy, T("Steifigkeit des Estrichs berücksichtigen"), &s.screed_stiffness, CODE_FIRE);
    yy += 20;
    // Thickness and modulus are merely hidden while the switch is off; their values return with
    // it.
    if (s.screed_stiffness) {
        // The screed's stiffness across the span: the plate action the
        // vibration check reads (the CLT transverse-shear switch has no item).
        Check(x + 25, yy, T("Plattenwirkung ber. (Steifigkeit in Querrichtung)"), &s.vibration_options[0], 0);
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
        // Mind the values: 0 stands for a floor between different units, 1 for one within a unit,
        // whatever the field's name suggests.
        Option(x + 5, yy, "Decke zwischen unterschiedlichen Nutzungseinheiten", &s.between_units, 0, 22, 0);
        Option(x + 5, yy + 20, "Decke innerhalb einer Nutzungseinheit", &s.between_units, 1, 22, 0);
        yy += 42;
    } else {
        // The limit is clamped first because b below is computed from it; the a in the field and
        // the b in the text thus belong together. b cannot be entered.
        s.value_a = Clamp_Vibration_Limit_A(s.value_a);
        Sheet_Text(x + 5, yy + 14, "Wert a nach EC 5, 7.3.3 Bild 7.2");
        Add_Float_to_PS(x + 230, yy, 6, "%6.4f", 1, CODE_FIRE, &s.value_a);
        char b[48];
        std::snprintf(b, sizeof b, "[mm/kN]   b = %.2lf", Calc_Vibration_Limit_B(s.value_a));
        Sheet_Text(x + 300, yy + 14, b);
        yy += 22;
    }
    // Needed by both methods, so it stands after the branch.
    s.damping_ratio = Clamp_Damping_Ratio(s.damping_ratio);
    Sheet_Text(x + 5, yy + 14, "modaler Dämpfungsgrad");
    Add_Float_to_PS(x + 170, yy, 6, "%6.4f", 1, CODE_FIRE, &s.damping_ratio);
    Sheet_Text(x + 235, yy + 14, "[-]");
    Sheet_Text(x + 5, yy + 32, "(ohne schwimmenden Estrich=0.01, mit schw. Estrich=0.02 oder 0.03)");
}

}  // namespace settings_sheet
