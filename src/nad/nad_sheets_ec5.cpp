// The national-annex sheets of DIN EN 1995-1-1: sections, inputs and the
// picture strip of the annex values the engineer may edit, with the k_cr rule.

#include "nad/nad_sheets.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "nad/nad_ec5.h"
#include "nad/nad_flags.h"
#include "nad/nad_prints.h"
#include "nad/nad_sheet_rows.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "ui/view_area.h"

// Holds the fold switches of the Eurocode sheets, the EC3 parts included, outside the parameter
// blocks. A section title binds its check box to one entry, and the builders test the same entry
// to decide whether the rows below are added. Since the state outlives a build, a rebuilt sheet
// keeps its open and closed sections until Nad_Reset_Sheets sets the defaults again.
NadSheetState Nad_Sheet_State;

namespace {

// Size of a band and its first pixel row in the strip; each band starts at the left edge, so no x
// is kept.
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
// Gives each band number a lasting address, because a draw box hands its callback a pointer and
// not a number. The unused 0 in front makes index and number equal: entry 5 holds 5. The callback
// only reads through the pointer, so the const_cast in Picture does no harm to the constants.
const std::array<int, 10> Band_Numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// State that callbacks and inputs still need after the sheet has been built. The inputs hold
// addresses of the int members, so new values here switch them without a rebuild. kcr_national
// only mirrors the rule in the block, where the true value stays.
struct EC5SheetState {
    NadEC5Params* block = nullptr;
    int editable = 0;
    int kcr_active = 0;   // the crack-factor inputs: editable and the Eurocode rule
    int kcr_national = 0; // the clause table's check box: the German annex's rule
    int always = 1;       // fold check boxes take clicks also when read-only
};
EC5SheetState EC5_Sheet;

// Works as a change callback and as a plain call during the build. On an editable sheet rule 1
// gives kcr_active 1 and kcr_national 0, and rule 2 the reverse. kcr_national does not depend on
// editable, so a read-only sheet still shows the right tick.
void Kcr_Rule_Changed(int rule) {
    EC5_Sheet.kcr_active = EC5_Sheet.editable && rule == 1 ? 1 : 0;
    EC5_Sheet.kcr_national = rule == 2 ? 1 : 0;
}

// Adds the title bar with its fold box and returns the y of the first row, 26 lower: 19 for the
// bar and a gap of 7. The caller must test the same fold index afterwards, or the box would open
// another section.
int Section(int area, int y, int fold, const char* title) {
    Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 19, Nearest_Color_Index(205, 254, 244));
    Add_Logical_to_View_Area(area, 8, y + 14, Cp850(title).c_str(), FONT_NORMAL | VA_FONT_BOLD, BLACK_CI,
                             &Nad_Sheet_State.ec5_unfolded[fold], &EC5_Sheet.always);
    return y + 26;
}

// Takes band numbers from 1 to 9 without a check, hence band - 1 for the table but band itself for
// Band_Numbers. The box has exactly the size of the band, and the returned y leaves 6 below it:
// band 5 at y = 36 ends with 36 + 123 + 6 = 165.
int Picture(int area, int y, int band) {
    const Band& b = Bands[static_cast<std::size_t>(band - 1)];
    Add_Draw_Box_to_View_Area(area, 16, y, 16 + b.width, y + b.height,
                              const_cast<int*>(&Band_Numbers[static_cast<std::size_t>(band)]), Nad_EC5_Picture_Callback);
    return y + b.height + 6;
}

void Input(int area, int x, int y, double* value, const char* format, int* active) {
    Add_Float_Input_to_View_Area(area, x, y, value, format, FONT_NORMAL, BLACK_CI, active);
}

// The text in lines that fit the width in the sheet's font, broken at blanks
// (a word wider than the width keeps a line of its own).
std::vector<std::string> Fit_Lines(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    // The width is measured with FONT_NORMAL, the font in which the lines are later added.
    // Push_RFont at the end is the counterpart, so no return may be put in between.
    Pop_RFont(FONT_NORMAL);
    std::size_t pos = 0;
    // The loop ends because pos moves behind the blank just found: for "a b" it takes the values
    // 0, 2 and 4, and 4 is past the size of 3. An empty text passes once with an empty word.
    while (pos <= text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        const std::string longer = line.empty() ? word : line + " " + word;
        // The test for an empty line lets a word that is too wide stand alone; without it an empty
        // line would be put out before such a word.
        if (!line.empty() && Text_Width(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        pos = end + 1;
    }
    // Puts out the rest that no further word has closed. An empty text therefore gives no line at
    // all, and callers must not count on a first one.
    if (!line.empty()) lines.push_back(line);
    Push_RFont();
    return lines;
}

}  // namespace

// Assigning fresh objects brings back the defaults of the members, always = 1 among them. It also
// drops the pointer to the block, so Nad_EC5_Kcr_Callback does nothing until a sheet is built
// again. The EC0 switches are separate globals and have to be set one by one.
void Nad_Reset_Sheets() {
    Nad_Sheet_State = NadSheetState{};
    Nad_EC0_Building_Unfolded = 1;
    Nad_EC0_Bridge_Unfolded = 1;
    Nad_EC0_Sheet_Editable = 0;
    EC5_Sheet = EC5SheetState{};
}

// Draws one band at the upper left corner of its box; the lower right corner is not needed, since
// the box was made to the band's size. A null pointer counts as number 0 and is turned away with
// everything outside 1 to 9, which guards the index n - 1. Without the DATA setting the box stays
// empty.
void Nad_EC5_Picture_Callback(int x1, int y1, int, int, void* band) {
    const int n = band ? *static_cast<const int*>(band) : 0;
    if (n < 1 || n > 9) return;
    const char* data = VURGetEnv("DATA");
    if (!data) return;
    const Band& b = Bands[static_cast<std::size_t>(n - 1)];
    const std::string strip = Data_File_Path(Join_Path(data, "NAD"), "EC5MelpoNads.bmp");
    // The corners are inclusive, hence the - 1: band 5 covers the rows 418 to 540 of the strip,
    // which are 123. Source and target have the same size, so the picture is not scaled.
    pxDrawPartialTransparentDIB(strip.c_str(), 0, b.top, b.width - 1, b.top + b.height - 1, x1, y1, x1 + b.width - 1,
                                y1 + b.height - 1, NAD_FLAG_MODE, -1, NAD_FLAG_KEY_R, NAD_FLAG_KEY_G, NAD_FLAG_KEY_B);
}

// Breaks the texts first, because the longest column sets the height of the frames. The middle
// column then takes one of three forms: a check box if flag is set, else an input if value is set,
// else the bare parameter text. If both flag and value are given, the flag wins. Returns the y for
// the next row.
int Nad_EC5_Sheet_Row(int area, int y, const NadEC5ClauseRow& row) {
    // Parameter texts beside a check box and explanations are broken at
    // blanks to fit their columns.
    std::vector<std::string> meaning;
    // Each of the two texts is broken on its own, so the second always starts a new line. The
    // column is 382 - 206 - 2 = 174 wide.
    for (const char* m : row.meaning)
        if (m)
            for (std::string& line : Fit_Lines(Nad_Print_Text(m), 382 - 206 - 2)) meaning.push_back(std::move(line));
    // Only the text beside a check box is broken, to 202 - 87 - 4 = 111. A parameter with an input
    // is added unbroken, so it has to be a short symbol that ends before the input at x = 110.
    const std::vector<std::string> label =
        row.flag && row.parameter ? Fit_Lines(Nad_Print_Text(row.parameter), 202 - 87 - 4) : std::vector<std::string>{};
    // At least one line, and two as soon as a second clause text exists, even if the explanation
    // is shorter. Three lines give bottom = y + 54, with the last text at y + 46.
    const std::size_t lines = std::max({std::size_t{1}, row.clause[1] ? std::size_t{2} : std::size_t{1}, meaning.size(),
                                        label.size()});
    const int bottom = y + 6 + 16 * static_cast<int>(lines);
    // Shaded frames behind the clause and the explanation.
    const int shade = Nearest_Color_Index(236, 236, 228);
    Add_Filled_Rect_to_View_Area(area, 4, y + 1, 62, bottom, shade);
    Add_Filled_Rect_to_View_Area(area, 202, y + 1, 382, bottom, shade);
    auto line_y = [y](std::size_t k) { return y + 14 + 16 * static_cast<int>(k); };
    for (std::size_t k = 0; k < 2; ++k)
        if (row.clause[k]) nad_rows::Text(area, 10, line_y(k), row.clause[k]);
    for (std::size_t k = 0; k < meaning.size(); ++k)
        Add_Text_to_View_Area(area, 206, line_y(k), meaning[k].c_str(), FONT_NORMAL, BLACK_CI, 0);
    if (row.flag) {
        // The box stands in the parameter column, its text beside it.
        Add_Logical_to_View_Area(area, 87, line_y(0), label.empty() ? "" : label[0].c_str(), FONT_NORMAL, BLACK_CI,
                                 row.flag, row.active);
        // Has to come before the further label lines are added, since the call refers to the field
        // added last.
        if (row.change) Set_View_Area_Change_Callback(area, row.change);
        for (std::size_t k = 1; k < label.size(); ++k)
            Add_Text_to_View_Area(area, 87, line_y(k), label[k].c_str(), FONT_NORMAL, BLACK_CI, 0);
    } else if (row.value) {
        if (row.parameter) nad_rows::Text(area, 67, line_y(0), row.parameter);
        Input(area, 110, line_y(0), row.value, "%5.2f", row.active);
    } else if (row.parameter) {
        nad_rows::Text(area, 67, line_y(0), row.parameter);
    }
    return bottom + 2;
}

// Serves the check box in the clause table, which is bound to the mirror kcr_national and so
// cannot change the block itself. On becomes rule 2 and off rule 1. The switches are then derived
// again, so the two k_cr inputs open or close along with it.
void Nad_EC5_Kcr_Callback(int on) {
    if (!EC5_Sheet.block) return;
    EC5_Sheet.block->kcr_rule = on ? 2 : 1;
    Kcr_Rule_Changed(EC5_Sheet.block->kcr_rule);
}

// Builds the whole sheet anew in one pass, with y handed from section to section. The inputs are
// bound to the fields of block by address, so it must outlive the sheet. Row flags and EC5_Sheet
// are set before any row is added. A null block leaves the area cleared.
void Nad_EC5_Sheet(int area, NadEC5Params* block, int editable) {
    Nad_EC5_Row_Flags();
    EC5_Sheet.block = block;
    EC5_Sheet.editable = editable ? 1 : 0;
    Clear_View_Area(area);
    if (!block) {
        Update_View_Area(area);
        return;
    }
    NadEC5Params& b = *block;
    // Needs block and editable to be set already. Without this call the k_cr inputs and the check
    // box would show the state of the sheet built before.
    Kcr_Rule_Changed(b.kcr_rule);
    int* active = &EC5_Sheet.editable;
    int y = 10;
    if (Nad_EC5_Rows[EC5_ROW_SLENDERNESS]) {
        nad_rows::Text(area, 10, y + 12, "Parameter für alle tolv-Stabwerksprogramme");
        y += 25;
    }
    if (Nad_EC5_Rows[EC5_ROW_SAFETY_FACTORS]) {
        y = Section(area, y, 0, "Materialsicherheitsbeiwerte");
        if (Nad_Sheet_State.ec5_unfolded[0]) {
            // Picture moves y below the band, so its upper edge is kept here. The inputs are laid
            // over the picture at fixed distances from that edge, here 40, 70 and 100 within a
            // height of 123, and have to be moved if the band changes. The other sections work the
            // same way.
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
            nad_rows::Text(area, 10, y + 12, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):");
            y += 20;
            const int top = y;
            y = Picture(area, y, 1);
            // k runs down the table and n across it: kmod[2][1] stands at x = 200 + 54 = 254 and y
            // = top + 30 + 40 = top + 70.
            for (std::size_t k = 0; k < 5; ++k)
                for (std::size_t n = 0; n < 3; ++n)
                    Input(area, 200 + 54 * static_cast<int>(n), top + 30 + 20 * static_cast<int>(k), &b.kmod[k][n],
                          "%4.2f", active);
            nad_rows::Text(area, 10, y + 12, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):");
            y += 20;
            const int na = y;
            y = Picture(area, y, 2);
            Add_Logical_to_View_Area(area, 20, na + 80, nullptr, FONT_NORMAL, BLACK_CI, &b.na1_wind_mean, active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_KDEF]) {
        y = Section(area, y, 2, "Verformungsbeiwerte");
        if (Nad_Sheet_State.ec5_unfolded[2]) {
            nad_rows::Text(area, 10, y + 12, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):");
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
            nad_rows::Text(area, 10, y + 12, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:");
            y += 20;
            const int top = y;
            y = Picture(area, y, 4);
            // Brings the three separate arrays into one grid so that two loops can place them. The
            // order of the rows must follow the picture: instantaneous, final and net final limits
            // at top + 40, + 62 and + 84.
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
            // Both choices write kcr_rule, as 1 and 2, and each needs the callback, since a switch
            // in either direction changes the inputs below. The callback works from the value it
            // is handed, so that must be the number of the rule.
            Add_Choice_to_View_Area(area, 20, top + 30, nullptr, FONT_NORMAL, BLACK_CI, 1, &b.kcr_rule, active);
            Set_View_Area_Change_Callback(area, Kcr_Rule_Changed);
            Add_Choice_to_View_Area(area, 20, top + 110, nullptr, FONT_NORMAL, BLACK_CI, 2, &b.kcr_rule, active);
            Set_View_Area_Change_Callback(area, Kcr_Rule_Changed);
            // Closed under rule 2 even on an editable sheet, because they follow kcr_active and
            // not the general flag.
            Input(area, 300, top + 50, &b.kcr_solid_glulam, "%4.2f", &EC5_Sheet.kcr_active);
            Input(area, 300, top + 72, &b.kcr_other, "%4.2f", &EC5_Sheet.kcr_active);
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
            // No callback is needed here: net_deflection_rule opens or closes no other field of
            // the sheet.
            Add_Choice_to_View_Area(area, 20, top + 40, nullptr, FONT_NORMAL, BLACK_CI, 1, &b.net_deflection_rule, active);
            Add_Choice_to_View_Area(area, 20, top + 90, nullptr, FONT_NORMAL, BLACK_CI, 2, &b.net_deflection_rule, active);
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_SLENDERNESS]) {
        y = Section(area, y, 7, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit");
        if (Nad_Sheet_State.ec5_unfolded[7]) {
            nad_rows::Text(area, 10, y + 12, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)");
            nad_rows::Text(area, 10, y + 32, "Faktor                   (nur für Brettschichtholz)");
            Input(area, 300, y + 32, &b.ltb_slenderness_factor, "%4.2f", active);
            // There is no picture to move y in this section, so the step past the second text line
            // at y + 32 is made by hand.
            y += 44;
        }
    }
    if (Nad_EC5_Rows[EC5_ROW_CLAUSES]) {
        y = Section(area, y, 8, "EN 1995-1-1 (Eurocode 5, Grundnorm)");
        if (Nad_Sheet_State.ec5_unfolded[8]) {
            nad_rows::Text(area, 10, y + 12, "Kapitel");
            nad_rows::Text(area, 67, y + 12, "Parameter");
            nad_rows::Text(area, 206, y + 12, "Erläuterung");
            Add_Line_to_View_Area(area, 4, y + 18, 382, y + 18, BLACK_CI);
            y += 24;
            // Fills only what all kinds of rows share and adds nothing to the area yet. The
            // helpers below complete the row, pass it to Nad_EC5_Sheet_Row and move y through the
            // reference.
            auto row = [&](const char* c1, const char* c2, const char* m1, const char* m2) {
                NadEC5ClauseRow r;
                r.clause = {c1, c2};
                r.meaning = {m1, m2};
                r.active = active;
                return r;
            };
            auto flag = [&](const char* c1, const char* c2, const char* parameter, int* value, const char* m1,
                            const char* m2 = nullptr) {
                NadEC5ClauseRow r = row(c1, c2, m1, m2);
                r.parameter = parameter;
                r.flag = value;
                y = Nad_EC5_Sheet_Row(area, y, r);
            };
            // Takes its own switch instead of the general one, because the k_cr values are closed
            // under rule 2 while other numbers stay open.
            auto number = [&](const char* c1, const char* c2, const char* symbol, double* value, const char* m1,
                              const char* m2, int* on) {
                NadEC5ClauseRow r = row(c1, c2, m1, m2);
                r.parameter = symbol;
                r.value = value;
                r.active = on;
                y = Nad_EC5_Sheet_Row(area, y, r);
            };
            auto gamma = [&](const char* clause, const char* kind, double* value) {
                number(clause, nullptr, "@g@_M@r", value, kind, nullptr, active);
            };
            // With no flag, value or parameter set, the row shows just the clause and the
            // explanation.
            auto heading = [&](const char* clause, const char* meaning) {
                y = Nad_EC5_Sheet_Row(area, y, row(clause, nullptr, meaning, nullptr));
            };
            heading("2.3.1.2", "Zuordnung von Einwirkungen zu");
            flag("(2)P", nullptr, "Tabelle NA.1 anwenden", &b.na1_duration_table,
                 "Klassen der Lasteinwirkungsdauer");
            heading("2.4.1", "Teilsicherheitsbeiwerte");
            // The factors for solid timber, glulam and the accidental combination are the same
            // fields as in the first section, so an entry in either place changes one value. The
            // fire factor is found only there.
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
            // Code 0 gets two rows with the k_cr values; every other code gets the rows that
            // switch national rules on and off. The k_cr clause appears in both branches, here as
            // a check box and there as numbers.
            if (b.code != 0) {
                gamma(nullptr, "Stahl in Verbindungen", &b.gamma_M_steel);
                gamma(nullptr, "Gipskarton, etc.", &b.gamma_M_gypsum);
                flag("3.1.3", nullptr, "Tabelle NA.4 anwenden", &b.na4_kmod_table, "Modifikationsbeiwerte");
                flag("8.3.2", nullptr, "Tabelle NA.15 anwenden", &b.na15_nail_values,
                     "fax, fhead für profilierte Nägel");
                flag("8.3.1.2", "(2)P", "NA.11 anwenden", &b.na11_penetration, "Holz-Holz-Nagelverbindungen",
                     "Einschlagtiefen > 4 d");
                // Put together by hand because the flag helper takes no callback. The box shows
                // the mirror in EC5_Sheet, as kcr_rule holds 1 or 2 and would look ticked in both
                // cases if it were bound directly.
                NadEC5ClauseRow kcr = row("6.1.7", "(2)", "GZT: Schub", nullptr);
                kcr.parameter = "k@_cr@r nach NA-DE anwenden";
                kcr.flag = &EC5_Sheet.kcr_national;
                kcr.change = Nad_EC5_Kcr_Callback;
                y = Nad_EC5_Sheet_Row(area, y, kcr);
                flag("8.5.3", "(2)", "Gewindestangen nach NA-DE", &b.na_threaded_rods, "Gewindestangen zulassen");
                flag("6.3.3", "(7)", "Biegedrillknicken nach NA-DE", &b.na_ltb_check, "Biegedrillknicknachweis");
                flag("8.2.4", "(1)", "Vereinfachtes Verfahren nach NA-DE", &b.na_simplified_fasteners,
                     "Verbindungsmittel");
                heading("9.2.4.2", "Wandscheiben Verfahren A");
                flag(nullptr, nullptr, "NA.20 anwenden", &b.na20_reduction, "Abminderung d. Tragfähigkeit");
                flag(nullptr, nullptr, "NA.21 anwenden", &b.na21_increase, "Erhöhung d. Tragfähigkeit");
                flag(nullptr, nullptr, "NA.8.1.6 anwenden", &b.na_tension_joints, "Zugverbindungen");
                flag(nullptr, nullptr, "NA.8.6 (NA.7) anwenden", &b.na7_bolt_holes, "Bohrloch Stahlteil");
            } else {
                // These are the same two values as in the crack factor section and follow the same
                // switch, so they too can be edited only under rule 1.
                number("6.1.7", "(2)", "k@_cr@r", &b.kcr_solid_glulam, "GZT: Schub", "Voll- und Brettschichtholz",
                       &EC5_Sheet.kcr_active);
                number(nullptr, nullptr, "k@_cr@r", &b.kcr_other, "Andere", nullptr, &EC5_Sheet.kcr_active);
            }
        }
    }
    Update_View_Area(area);
}
