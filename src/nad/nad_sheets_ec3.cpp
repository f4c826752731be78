// Editing sheets of the steel parameters (EC3 block): the basic part with the
// fire part, and the parts on joints, plate buckling, fatigue and crane
// runways. Which rows appear follows the steel row flags of the display
// filter; each part folds in its title band.

#include <cstdio>
#include <string>

#include "nad/nad_ec3.h"
#include "nad/nad_prints.h"
#include "nad/nad_sheet_rows.h"
#include "nad/nad_sheets.h"
#include "platform/screen.h"
#include "ui/view_area.h"


namespace {

// Switches shared by both builders below. The addresses of the int members go to the inputs as
// their active flags, so a change of choice needs only new values here and no rebuild of the
// sheet. The addresses must stay valid after the builders return, which is why the state is static
// and not local. part1 is a plain pointer into the caller's data and owns nothing.
struct EC3SheetState {
    NadEC3_1Params* part1 = nullptr;
    int editable = 0;
    int f_active = 0;       // the factor f: editable and given
    int kc_rule_active = 0; // choice of the k_c rule: editable and f not given
    int kc_active = 0;      // the k_c value: editable, f not given and k_c not from the table
};
EC3SheetState EC3_Sheet;

// Reads the table that Nad_EC3_Row_Flags fills. Both builders call that first, so a row asked for
// earlier would follow the old filter.
bool Row(NadEC3Row row) { return Nad_EC3_Rows[static_cast<std::size_t>(row)] != 0; }

// Derives the three switches from editable and the current choices; a null part1 counts as f not
// given. On an editable sheet, f_given 1 yields f_active 1 and 0 for both k_c switches. With
// f_given 0 the k_c rule is open, and the k_c value too if kc_from_table is 0. On a read-only
// sheet all three are 0.
void Update_Lateral_Torsional_Activity() {
    const NadEC3_1Params* p = EC3_Sheet.part1;
    const bool f_given = p && p->f_given == 1;
    EC3_Sheet.f_active = EC3_Sheet.editable && f_given ? 1 : 0;
    EC3_Sheet.kc_rule_active = EC3_Sheet.editable && !f_given ? 1 : 0;
    EC3_Sheet.kc_active = EC3_Sheet.editable && p && p->f_given == 0 && p->kc_from_table == 0 ? 1 : 0;
}

// Ignores the value handed over, because one callback serves the check box for f and both k_c
// choices. It reads the parameters again instead, and so relies on the new choice already being
// stored in them.
void Choice_Changed(int) { Update_Lateral_Torsional_Activity(); }

// Wraps an index in the sheet's text markup: "M,fi" becomes "@g@_M,fi@r". Callers pass c_str() of
// the returned temporary, which lives only to the end of that call statement.
std::string Gamma(const char* index) { return std::string("@g@_") + index + "@r"; }

// Number 0 gives the index "M0" and so "@g@_M0@r". Sixteen characters hold the M, any 32-bit
// number with its sign and the closing zero.
std::string Gamma_M(int number) {
    char index[16];
    std::snprintf(index, sizeof index, "M%d", number);
    return Gamma(index);
}

// Adds one row with two inputs on a shared line at y + 14 and moves y on by 22, the band height of
// 20 plus a gap of 2. A null meaning leaves the explanation column empty. Both inputs follow the
// same active flag.
void Two_Inputs(int area, int& y, int x1, int x2, double* a, double* b, const char* format, const char* meaning,
                int* active) {
    Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 20, Nearest_Color_Index(234, 255, 251));
    Add_Float_Input_to_View_Area(area, x1, y + 14, a, format, FONT_NORMAL, BLACK_CI, active);
    Add_Float_Input_to_View_Area(area, x2, y + 14, b, format, FONT_NORMAL, BLACK_CI, active);
    if (meaning) nad_rows::Text(area, nad_rows::Explanation_X, y + 14, meaning);
    y += 22;
}

// Adds the rows of the basic part from top to bottom. y is a reference that each row helper moves
// on, so the order of the calls is the order on the sheet and a hidden block leaves no gap.
void Part1_Rows(int area, int& y, NadEC3_1Params& p) {
    int* active = &EC3_Sheet.editable;
    if (Row(EC3_ROW_IMPERFECTIONS)) {
        nad_rows::Line(area, y, "5.3.2", "Imperfektionen für die");
        nad_rows::Line(area, y, nullptr, "Tragwerksberechnung");
        nad_rows::Line(area, y, "(3)b)", "eingeprägte Vorkrümmung von", " elastisch   plastisch");
        nad_rows::Line(area, y, nullptr, "Bauteilen", "e@_0@r/L");
        const char* const curves[5] = {"Knicklinie a0", "Knicklinie a", "Knicklinie b", "Knicklinie c",
                                       "Knicklinie d"};
        // The position in curves is also the index into both arrays, so the order a0, a, b, c, d
        // must match the stored order. The value held is the divisor of e_0/L: 250 is shown as
        // "1/250".
        for (std::size_t i = 0; i < 5; ++i)
            Two_Inputs(area, y, 76, 136, &p.bow_elastic[i], &p.bow_plastic[i], "1/%-3.0f", curves[i], active);
    }
    // Clause 6.1 heads the safety factors and also stands above the lateral torsional rows, so
    // either flag brings it in, and only once.
    if (Row(EC3_ROW_STEEL_FACTORS) || Row(EC3_ROW_LATERAL_TORSIONAL)) nad_rows::Line(area, y, "6.1", "Allgemeines");
    if (Row(EC3_ROW_STEEL_FACTORS)) {
        // The note changes the captions: with it, the words on the persistent and transient
        // situation are dropped here, and the gamma_M2 row below gains two lines on bolts, welds
        // and bearing. Those two lines need the tension rupture flag as well.
        const bool note = Row(EC3_ROW_BOLT_BEARING_NOTE);
        nad_rows::Line(area, y, "(1)", "Teilsicherheitsbeiwerte für", note ? nullptr : "ständige und vorüber-");
        nad_rows::Line(area, y, nullptr, "Baustahl", note ? nullptr : "gehende Situation");
        // In both arrays the index equals the number in the symbol: entry 0 is gamma_M0, 1 is
        // gamma_M1 and 2 is gamma_M2.
        nad_rows::Factor(area, y, nullptr, Gamma_M(0).c_str(), &p.gamma_M_persistent[0], "Querschnittsversagen", active);
        nad_rows::Factor(area, y, nullptr, Gamma_M(1).c_str(), &p.gamma_M_persistent[1], "Stabilitätsversagen", active);
        if (Row(EC3_ROW_TENSION_RUPTURE)) {
            nad_rows::Factor(area, y, nullptr, Gamma_M(2).c_str(), &p.gamma_M_persistent[2], "Bruchversagen infolge Zug",
                             active);
            if (note) {
                nad_rows::Line(area, y, nullptr, "Beanspruchbarkeit von Schraube,");
                nad_rows::Line(area, y, nullptr, "Schweißnaht, Blech auf Lochleibung");
            }
        }
        if (Row(EC3_ROW_ACCIDENTAL)) {
            nad_rows::Line(area, y, nullptr, nullptr, "außergewöhnliche");
            nad_rows::Line(area, y, nullptr, nullptr, "Situation");
            nad_rows::Factor(area, y, nullptr, Gamma_M(0).c_str(), &p.gamma_M_accidental[0], "Querschnittsversagen", active);
            nad_rows::Factor(area, y, nullptr, Gamma_M(1).c_str(), &p.gamma_M_accidental[1], "Stabilitätsversagen", active);
            if (Row(EC3_ROW_TENSION_RUPTURE))
                nad_rows::Factor(area, y, nullptr, Gamma_M(2).c_str(), &p.gamma_M_accidental[2], "Bruchversagen infolge Zug",
                                 active);
        }
    }
    if (Row(EC3_ROW_LATERAL_TORSIONAL)) {
        nad_rows::Line(area, y, "6.3.2.2", "Biegedrillknicken");
        // This row is two text lines high, so the band measures 40 and y moves by 42 instead of
        // 22. The check box gets an empty label because its text is placed separately over both
        // lines.
        Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 40, Nearest_Color_Index(234, 255, 251));
        nad_rows::Text(area, nad_rows::Clause_X, y + 14, "(2)");
        Add_Logical_to_View_Area(area, 50, y + 14, "", FONT_NORMAL, BLACK_CI, &p.chi_LT_modified, active);
        nad_rows::Text(area, nad_rows::Parameter_X, y + 14, "Faktor f zur Modifizierung");
        nad_rows::Text(area, nad_rows::Parameter_X, y + 34, "von @BC      ansetzen");
        // The index LT is a text of its own, set 2 lower than its line into the blanks left after
        // the chi.
        nad_rows::Text(area, nad_rows::Parameter_X + 28, y + 36, "LT");
        nad_rows::Text(area, nad_rows::Explanation_X, y + 14, "Allgemeiner Fall");
        y += 42;
        nad_rows::Line(area, y, "6.3.2.3", "Biegedrillknicken gewalzter oder");
        nad_rows::Line(area, y, nullptr, "gleichartig geschweißter Querschnitte");
        nad_rows::Factor(area, y, "(1)", "@C5@_LT,0@r", &p.lambda_LT_0, "Schlankheitsgrad Gl. (6.57)", active);
        nad_rows::Factor(area, y, nullptr, "@BB", &p.beta_LT, "Korrekturfaktor Gl. (6.57)", active);

        nad_rows::Text(area, nad_rows::Clause_X, y + 14, "(2)");
        Add_Logical_to_View_Area(area, 50, y + 14, "", FONT_NORMAL, BLACK_CI, &p.f_given, active);
        // The call names no item, so it has to follow directly after the Add call of the field it
        // is meant for.
        Set_View_Area_Change_Callback(area, Choice_Changed);
        nad_rows::Text(area, nad_rows::Parameter_X, y + 14, "Faktor f vorgeben");
        nad_rows::Text(area, nad_rows::Explanation_X, y + 14, "Abminderungsfaktor @BC@_LT@r");
        y += 20;
        // Takes f_active and not the general flag: the value can be edited only while the box
        // above is ticked.
        nad_rows::Factor(area, y, nullptr, "f", &p.f_factor, nullptr, &EC3_Sheet.f_active, "%5.3f");

        nad_rows::Text(area, nad_rows::Clause_X, y + 14, "(2)");
        // This choice and the next share kc_from_table, with 1 for the table and 0 for a given
        // value, so picking one releases the other. Both are closed while f is given.
        Add_Choice_to_View_Area(area, 50, y + 14, Nad_Print_Text("aus Tabelle 6.6").c_str(), FONT_NORMAL, BLACK_CI,
                                1, &p.kc_from_table, &EC3_Sheet.kc_rule_active);
        Set_View_Area_Change_Callback(area, Choice_Changed);
        nad_rows::Text(area, nad_rows::Explanation_X, y + 14, "Abminderungsfaktor @BC@_LT@r");
        y += 20;
        Add_Choice_to_View_Area(area, 50, y + 14, Nad_Print_Text("k@_c@r vorgeben").c_str(), FONT_NORMAL, BLACK_CI, 0,
                                &p.kc_from_table, &EC3_Sheet.kc_rule_active);
        Set_View_Area_Change_Callback(area, Choice_Changed);
        nad_rows::Text(area, nad_rows::Explanation_X, y + 14, "Korrekturbeiwert k@_c@r");
        y += 20;
        // Open only when f is not given and the choice above stands at 0, as kc_active demands.
        nad_rows::Factor(area, y, nullptr, "k@_c@r", &p.kc_value, nullptr, &EC3_Sheet.kc_active, "%5.3f");
    }
}

}  // namespace

// Sets the row flags and the switches first, since the rows read both. With a null part1 the state
// is still renewed, but no row is added and y stays as it was. The inputs are bound to the fields
// of part1 by address, so the block must outlive the sheet.
void Nad_Build_EC3_1_Sheet(int area, int& y, NadEC3_1Params* part1, int editable) {
    Nad_EC3_Row_Flags();
    EC3_Sheet.part1 = part1;
    EC3_Sheet.editable = editable ? 1 : 0;
    Update_Lateral_Torsional_Activity();
    if (!part1) return;
    // The band is added even when the part is folded, as it carries the fold switch. Entries 0 and
    // 1 of ec3_unfolded belong to this builder, 2 to 5 to the next one.
    y = nad_rows::Title_Band(area, y, "EN 1993-1-1 (Eurocode 3, Grundnorm)", &Nad_Sheet_State.ec3_unfolded[0]);
    if (Nad_Sheet_State.ec3_unfolded[0]) {
        nad_rows::Header(area, y);
        Part1_Rows(area, y, *part1);
    }
    // Stands outside the fold of the basic part, so the fire part stays reachable when that one is
    // closed.
    if (Row(EC3_ROW_FIRE)) {
        y = nad_rows::Title_Band(area, y, "EN 1993-1-2 (Eurocode 3, Brandfall)", &Nad_Sheet_State.ec3_unfolded[1]);
        if (Nad_Sheet_State.ec3_unfolded[1]) {
            nad_rows::Header(area, y);
            nad_rows::Line(area, y, "2.3", "Mechanisches Verhalten");
            nad_rows::Factor(area, y, "(1)", Gamma("M,fi").c_str(), &part1->gamma_M_fi, "Materialsicherheit (Brandfall)",
                             &EC3_Sheet.editable);
        }
    }
}

// Adds the remaining parts below y, each with its own row flag and fold. It writes the same
// editable switch as the builder above, so the later of the two calls decides for the rows of
// both. part1 is left as that builder set it, and the derived switches are worked out again from
// it.
void Nad_Build_EC3_8_Sheet(int area, int& y, NadEC3_8Params* part8, int editable) {
    Nad_EC3_Row_Flags();
    EC3_Sheet.editable = editable ? 1 : 0;
    Update_Lateral_Torsional_Activity();
    if (!part8) return;
    NadEC3_8Params& p = *part8;
    int* active = &EC3_Sheet.editable;
    // The joint factors need all three flags together; the parts below depend on one flag each.
    if (Row(EC3_ROW_STEEL_FACTORS) && Row(EC3_ROW_BOLT_BEARING_NOTE) && Row(EC3_ROW_JOINTS)) {
        y = nad_rows::Title_Band(area, y, "EN 1993-1-8 (Eurocode 3, Anschlüsse)", &Nad_Sheet_State.ec3_unfolded[2]);
        if (Nad_Sheet_State.ec3_unfolded[2]) {
            nad_rows::Header(area, y);
            nad_rows::Line(area, y, "2.2", "Allgemeine Anforderungen");
            nad_rows::Line(area, y, "(2)", "Teilsicherheitsbeiwerte für");
            nad_rows::Line(area, y, nullptr, "Anschlüsse");
            nad_rows::Factor(area, y, nullptr, Gamma_M(3).c_str(), &p.gamma_M3, "Gleitfestigkeit (Kat.C, GZT)", active);
            nad_rows::Factor(area, y, nullptr, Gamma("M3,ser").c_str(), &p.gamma_M3_ser, "Gleitfestigkeit (Kat.B, GZG)", active);
            nad_rows::Factor(area, y, nullptr, Gamma_M(4).c_str(), &p.gamma_M4, "Injektionsschrauben", active);
            nad_rows::Factor(area, y, nullptr, Gamma("M6,ser").c_str(), &p.gamma_M6_ser, "Bolzen (GZG)", active);
            nad_rows::Factor(area, y, nullptr, Gamma_M(7).c_str(), &p.gamma_M7, "Vorspannung hochfester Schrauben", active);
            nad_rows::Factor(area, y, nullptr, Gamma_M(5).c_str(), &p.gamma_M5, "Hohlprofile in Fachwerken", active);
        }
    }
    if (Row(EC3_ROW_PLATE_BUCKLING)) {
        y = nad_rows::Title_Band(area, y, "EN 1993-1-5 (Eurocode 3, Plattenbeulen)", &Nad_Sheet_State.ec3_unfolded[3]);
        if (Nad_Sheet_State.ec3_unfolded[3]) {
            nad_rows::Header(area, y);
            nad_rows::Line(area, y, "3.3", "Schubverzerrungen");
            Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 20, Nearest_Color_Index(234, 255, 251));
            nad_rows::Text(area, nad_rows::Clause_X, y + 14, "(1)");
            nad_rows::Text(area, nad_rows::Parameter_X, y + 14, "Anmerk.");
            // The stored value is the number of the note itself, 2 or 3, the same as the label
            // shown.
            Add_Choice_to_View_Area(area, 120, y + 14, "2", FONT_NORMAL, BLACK_CI, 2, &p.shear_lag_note, active);
            Add_Choice_to_View_Area(area, 160, y + 14, "3", FONT_NORMAL, BLACK_CI, 3, &p.shear_lag_note, active);
            nad_rows::Text(area, nad_rows::Explanation_X, y + 14, "Anmerkungen");
            y += 22;
            nad_rows::Line(area, y, "5.1", "Schubbeulen");
            nad_rows::Factor(area, y, "(2)", "@C1", &p.eta, "Beiwert", active);
        }
    }
    if (Row(EC3_ROW_FATIGUE)) {
        y = nad_rows::Title_Band(area, y, "EN 1993-1-9 (Eurocode 3, Ermüdung)", &Nad_Sheet_State.ec3_unfolded[4]);
        if (Nad_Sheet_State.ec3_unfolded[4]) {
            nad_rows::Header(area, y);
            nad_rows::Line(area, y, "3", "Bemessungskonzepte");
            nad_rows::Line(area, y, "(7)", "Teilsicherheitsbeiwerte für");
            nad_rows::Line(area, y, nullptr, "die Ermüdungsfestigkeit");
            nad_rows::Line(area, y, nullptr, nullptr, "     Schadensfolgen       ");
            nad_rows::Line(area, y, nullptr, nullptr, "  niedrig             hoch");
            // One symbol serves both rows: y + 24 lies between their lines at y + 14 and y + 36.
            // The text does not move y, so the first row still starts at the same height.
            nad_rows::Text(area, 30, y + 24, Gamma("Mf").c_str());
            // The array runs by method first and consequence second, so the index is method + 2 *
            // consequence. This row takes 0 (low) and 2 (high), the next one 1 and 3.
            Two_Inputs(area, y, nad_rows::Parameter_X, nad_rows::Input_X, &p.gamma_Mf[0], &p.gamma_Mf[2], "%5.2f",
                       "Schadenstoleranz", active);
            Two_Inputs(area, y, nad_rows::Parameter_X, nad_rows::Input_X, &p.gamma_Mf[1], &p.gamma_Mf[3], "%5.2f",
                       "Versagen ohne Vorankündigung", active);
        }
    }
    if (Row(EC3_ROW_CRANE_RUNWAYS)) {
        y = nad_rows::Title_Band(area, y, "EN 1993-6 (Eurocode 3, Kranbahnen)", &Nad_Sheet_State.ec3_unfolded[5]);
        if (Nad_Sheet_State.ec3_unfolded[5]) {
            nad_rows::Header(area, y);
            nad_rows::Line(area, y, "7.5", "Elastisches Verhalten");
            nad_rows::Factor(area, y, "(1)", Gamma("M,ser").c_str(), &p.gamma_M_ser_crane, "Materialsicherheit (GZG)", active);
        }
    }
}

// Clears the area first because the builders only add. A single y runs through both calls, so the
// second continues below the first. A null block leaves an empty sheet, which is still updated.
void Nad_Build_EC3_Sheet(int area, NadEC3Params* block, int editable) {
    Clear_View_Area(area);
    if (block) {
        int y = 20;
        Nad_Build_EC3_1_Sheet(area, y, &block->part1, editable);
        Nad_Build_EC3_8_Sheet(area, y, &block->part8, editable);
    }
    Update_View_Area(area);
}
