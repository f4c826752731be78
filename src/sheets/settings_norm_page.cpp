// The code page of the sheet "Globale Einstellungen": design code and
// national annex, service class, the code factors and thermal expansion.
#include "sheets/settings_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/bar_input.h"
#include "nad/nad_ec5.h"
#include "nad/nad_flags.h"
#include "nad/nad_set.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/check_params.h"
#include "sheetdata/settings_rules.h"
#include "sheets/settings_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace settings_sheet {

namespace {

// The picture of the national-annex button: a sheet of paper with its
// folded corner and text lines, drawn in the button's text colour (grey
// while the button is inactive).
const Raster& Annex_Button_Picture() {
    // Built by the lambda on the first call and kept for the program's run, so the address passed
    // to the button in Norm_Page does not dangle once the page has been drawn.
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
        // Each 16-character row becomes two bytes, leftmost pixel in the highest bit: the second
        // row, "1000000000011000", gives 0x80 and then 0x18. The 18 rows push 36 bytes, in the
        // order high byte, low byte. A row must keep exactly 16 characters, because the loop reads
        // row[0] to row[15] without checking the length.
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

}  // namespace

// Lays the page out from top to bottom with yy as the running position: Group_Band moves it past
// the band, and each block adds its own height. Which blocks appear depends on the values at the
// moment of drawing, so a block's height must change together with its rows or the controls below
// overlap. Inputs receive pointers into the sheet's copy or into p, not local values.
void Norm_Page(int x, int y, CheckParamPtrs& p) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    int yy = y;
    if (Group_Band(x, yy, GROUP_NORM, "Auswahl der zugrundeliegenden Norm", "")) {
        // A set is always active: "Deutschland" when none was chosen.
        Nad_Get_Flag_Number();
        // A floor gets no DIN 1052 option, and since its 20 pixels are added only here, the EN
        // option moves up into the free row.
        if (s.Component_Variant != VARIANT_FLOOR) {
            Option(x + 5, yy, "DIN 1052:2008-12 und DIN 18800:1990-11", &s.Design_Norm, NORM_DIN1052, 1, CODE_NORM);
            yy += 20;
        }
        Option(x + 5, yy, "DIN EN 1995-1-1:2010-12 und DIN EN 1993-1-1:2010-12", &s.Design_Norm, NORM_EC5, 1,
               CODE_NORM);
        yy += 26;
        // Activity 1 makes the button usable and -1 greys it: the annex parameters can be opened
        // only while the Eurocode option is chosen.
        const int annex = Add_Single_Button_to_PS(x + 5, yy, s.Design_Norm == NORM_EC5 ? 1 : -1,
                                                  CODE_BUTTON_FIRST + 2, nullptr, &Annex_Button_Picture(), 0);
        Set_Comment_to_Button_PS(annex, "Parameter der nationalen\nAnwendungsdokumente");
        // The flag (25 x 18 pixels) inside the area's one-pixel frame.
        constexpr int FLAG_W = NAD_FLAG_CELL_WIDTH - 1, FLAG_H = NAD_FLAG_CELL_HEIGHT - 1;
        // The corners are inclusive: x + 44 to x + 70 covers 27 pixels, which leaves 25 for the
        // flag inside the frame, and yy + 2 to yy + 21 covers 20, which leaves 18.
        Add_Scrollable_Area_to_PS(x + 44, yy + 2, x + 45 + FLAG_W, yy + 3 + FLAG_H, 1, 0, FLAG_W, FLAG_H,
                                  Paint_Active_Annex_Flag, nullptr, 0);
        const std::string annex_name = Nad_Get_Display_Name();
        Draw_Funny_Text_to_PS(x + 80, yy + 17, annex_name.c_str(), 0x1000, 0);
        yy += 30;
    }
    yy += 6;
    // Evaluated before the band because the band shows the result. One cleared switch, or one null
    // pointer, is enough for "modifiziert".
    const bool by_code = p.gamma_by_code && *p.gamma_by_code && p.kmod_by_code && *p.kmod_by_code &&
                         p.limits_by_code && *p.limits_by_code;
    // A closed group ends the page here, so the ψ2 bookkeeping at the bottom also runs only while
    // this group is open.
    if (!Group_Band(x, yy, GROUP_GLOBALS, "globale Einstellungen", by_code ? "standard" : "modifiziert")) return;
    Sheet_Text(x + 5, yy + 14, "Globale Einstellungen gelten stabunabhängig für das gesamte Bauteil", Sheet_Band_Colour());
    Sheet_Text(x + 5, yy + 34, "Nutzungsklasse des Bauteils");
    std::array<int, 3> grades{s.grade[0], s.grade[1], s.grade[2]};
    // The stored class counts from 0, the label and the rule from 1: choosing "Nutzungsklasse 2"
    // writes 1. Without a service class pointer no option is drawn, but the space stays reserved.
    for (int k = 0; k < 3 && p.service_class; ++k) {
        const bool allowed =
            Service_Class_Allowed(k + 1, s.Component_Variant, s.section_kind, w.list_position, grades);
        Option(x + 5 + 150 * k, yy + 44, "Nutzungsklasse " + std::to_string(k + 1), p.service_class, k, 2,
               CODE_CLASS, allowed ? 1 : -1);
    }
    yy += 74;
    // These three switches and their factors are offered only outside EC5; the thermal expansion
    // below is drawn for either code.
    if (!Design_Code_Is_EC5()) {
        if (p.gamma_by_code) Check(x + 5, yy, "Materialsicherheitsbeiwerte nach Norm", p.gamma_by_code, CODE_SWITCH);
        yy += 22;
        // The factors can be edited only while their switch is off. The block's 88 pixels hold the
        // heading and three rows 22 apart, the last starting at 62.
        if (p.gamma_by_code && !*p.gamma_by_code) {
            Sheet_Text(x + 10, yy + 14, "Bemessungssituation");
            Number(x + 10, yy + 18, "ständig u. vorübergehend", "%5.2f", p.gamma_m_persistent, 0);
            Number(x + 10, yy + 40, "Erdbeben", "%5.2f", p.gamma_m_earthquake, 0);
            Number(x + 10, yy + 62, "außergewöhnlich", "%5.2f", p.gamma_m_accidental, 0);
            yy += 88;
        }
        if (p.kmod_by_code) Check(x + 5, yy, "Modifikationsbeiwerte nach Norm", p.kmod_by_code, CODE_SWITCH);
        yy += 22;
        // p.kmod is tested as well because the loop dereferences it to take the address of each
        // factor. The five rows start at 18 to 106, the deformation factor follows at 128, and 154
        // clears them all.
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
            // The situation, then one row per deflection: its symbol and the
            // limits of spans and cantilevers.
            struct Row {
                const char* situation;
                const char* symbol;
            };
            static constexpr Row rows[3] = {
                {"für seltene Bemessungssituation:", "w\xCE\\Q,inst\xCEr"},
                {nullptr, "w\xCE\\fin\xCEr - w\xCE\\G,inst\xCEr"},
                {"für quasiständige Bemessungssituation:", "w\xCE\\fin\xCEr - w\xCE\\0\xCEr"}};
            // A row without a situation belongs to the heading above it. Headings add 16 pixels
            // and rows 22, so the block takes 2 × 16 + 3 × 22 = 98.
            for (std::size_t k = 0; k < 3; ++k) {
                if (rows[k].situation) {
                    Sheet_Text(x + 10, yy + 14, rows[k].situation);
                    yy += 16;
                }
                Draw_Funny_Text_to_PS(x + 20, yy + 14, rows[k].symbol, 0x1000, 0);
                Sheet_Text(x + 250, yy + 14, "l /");
                // The input holds the divisor, not a length: 300 reads as l / 300.
                Add_Float_to_PS(x + 275, yy, 3, "%3.0f", 1, 0, p.limits.span[k]);
                Sheet_Text(x + 320, yy + 14, "Kragarm: l  /");
                Add_Float_to_PS(x + 420, yy, 3, "%3.0f", 1, 0, p.limits.cantilever[k]);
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
    // Kind 0 is left out: the section page gives it just one width and one height, so it has a
    // single part.
    if (s.Component_Variant == VARIANT_BUILT_UP && s.section_kind != 0 && Design_Code_Is_EC5()) {
        yy += 30;
        Draw_Funny_Text_to_PS(x + 5, yy + 14, "\xD2\xCE\\2\xCEr", 0x1000, 0);
        // Entered while the box is set; else the value the last calculation
        // derived from the actions, with the action it came from.
        w.psi2_derived = Derived_Creep_Psi2(s);
        // Ticking the box starts the input from the derived value. With 0.30 derived, the first
        // drawing after the tick sets psi2 to 0.30; a typed 0.50 then survives later drawings
        // because psi2_was_entered is already set. Clearing the box and ticking it again, with a
        // drawing in between, replaces the 0.50.
        if (s.psi2_entered && !w.psi2_was_entered) s.psi2 = w.psi2_derived;
        // Must follow the comparison above: updated earlier, the flag would equal psi2_entered and
        // the change would never be noticed.
        w.psi2_was_entered = s.psi2_entered;
        // The inactive input points to psi2_derived in the sheet's copy, so it shows the derived
        // value without overwriting the entered one.
        Add_Float_to_PS(x + 80, yy, 5, "%5.2f", s.psi2_entered ? 1 : -1, 0, s.psi2_entered ? &s.psi2 : &w.psi2_derived);
        Check(x + 140, yy, "eingeben", &s.psi2_entered, CODE_SWITCH);
        if (!s.psi2_entered)
            for (const std::string& line : Wrap_Sheet_Text(T("automatisch: ") + Creep_Psi2_Derivation(), 480)) {
                // Moving yy itself, not just the text, pushes the note below down by 18 pixels per
                // wrapped line; two lines move it by 36.
                yy += 18;
                Draw_Funny_Text_to_PS(x + 5, yy + 18, line.c_str(), 0x1000, 0);
            }
        static constexpr const char* PSI2_NOTE[5] = {"-   Beiwert gemäß DIN EN 1995-1-1 2.3.2.2 (2), für den",
                                                     "    quasi-ständigen Anteil der Einwirkung, die die größte ",
                                                     "    Spannung im Verhältnis zur Festigkeit hervorruft",
                                                     "    (wenn diese Einwirkung eine ständige Einwirkung ist,",
                                                     "    sollte dieser durch 1 ersetzt werden)"};
        for (int k = 0; k < 5; ++k) Sheet_Text(x + 5, yy + 40 + 16 * k, PSI2_NOTE[k]);
    }
}

}  // namespace settings_sheet
