// The national-annex chapters of the print list: the load factors (EC0) and the
// selected parameters of the timber part (EC5) of the active set, and the row
// flags that decide which groups of rows they show for the running program.

#include "nad/nad_prints.h"

#include <cctype>
#include <cstdarg>

#include "nad/nad_common.h"
#include "nad/nad_entry_hooks.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"

// Writes the timber parameter block of the active set to a KavStream as a run of "#SHOWTABLE"
// tables with German text. Nad_Print_EC5_Params fetches the block, has Nad_EC5_Row_Flags refill
// Nad_EC5_Rows, and lets these flags pick the tables. The array is shared state that starts with
// its nine groups on and is refilled for each print, so a value set by hand beforehand does not
// last. The text passes through Nad_Print_Put, which converts the format string to code page 850
// and expands its "@" codes, but leaves the arguments alone.
std::array<int, EC5_ROW_COUNT> Nad_EC5_Rows = {1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {

// UTF-8 to code page 850, where bytes that start no valid UTF-8 sequence
// (the print font's symbol bytes and inline codes written as escapes) pass
// through as they are.
std::string Mixed_To_Cp850(const char* text) {
    std::string out;
    const std::string in = text ? text : "";
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        // The lead byte gives the length of the sequence: "ä" is C3 A4, so C3 yields 2. Bytes 80
        // to C1 cannot start a sequence, yield 1 and are copied unchanged.
        std::size_t n = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
        // The size test comes before the continuation bytes are read, so a sequence cut off by the
        // end of the text is copied byte by byte.
        if (c < 0x80 || n == 1 || i + n > in.size()) {
            out.push_back(in[i]);
            ++i;
            continue;
        }
        bool valid = true;
        for (std::size_t k = 1; k < n; ++k)
            valid = valid && (static_cast<unsigned char>(in[i + k]) & 0xC0) == 0x80;
        // Only the lead byte is copied, and the next byte is examined afresh. The pair CE 5C thus
        // comes out unchanged, because 5C is no continuation byte.
        if (!valid) {
            out.push_back(in[i]);
            ++i;
            continue;
        }
        out += Cp850(in.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// Gives the bytes the print stream gets: the code page conversion first, then the "@" codes. The
// order matters, since "@C3@A4" must stay the two bytes C3 A4; expanded earlier, they would look
// like a UTF-8 "ä" and be converted.
std::string Nad_Print_Text(const char* utf8) {
    const std::string cp = Mixed_To_Cp850(utf8);
    std::string out;
    out.reserve(cp.size());
    for (std::size_t i = 0; i < cp.size(); ++i) {
        // "@" and two hex digits stand for one byte, so "@C0" becomes C0. Letters count only in
        // upper case. The casts to unsigned char are needed because the text may hold bytes above
        // 7F, which as negative values are not allowed for the character tests.
        if (cp[i] == '@' && i + 2 < cp.size() && std::isxdigit(static_cast<unsigned char>(cp[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(cp[i + 2])) && !std::islower(static_cast<unsigned char>(cp[i + 1])) &&
            !std::islower(static_cast<unsigned char>(cp[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(cp.substr(i + 1, 2), nullptr, 16)));
            // Skips the two digits; the loop's own step then passes the "@".
            i += 2;
            continue;
        }
        if (cp[i] == '@' && i + 1 < cp.size()) {
            const char k = cp[i + 1];
            // The short codes use characters that are no hex digits, so they cannot collide with
            // the form above. "k@_cr@r" becomes "k", CE 5C, "cr", CE "r". After an unknown
            // character the pointer stays null and the "@" is printed as it stands.
            const char* code = k == '_' ? "\xCE\\" : k == '^' ? "\xCE/" : k == 'r' ? "\xCEr" : k == 'H' ? "\xCEH"
                             : k == 'g' ? "\xC0" : k == 'p' ? "\xB8" : nullptr;
            if (code) {
                out += code;
                ++i;
                continue;
            }
        }
        out.push_back(cp[i]);
    }
    return out;
}

// Formats like printf, with a null stream ignored. Only the format is converted: a text passed for
// %s must already have gone through Nad_Print_Text if it holds umlauts or "@" codes. As the codes
// are expanded before formatting, a "@25" in the format would become a live "%".
void Nad_Print_Put(KavStream* print, const char* utf8, ...) {
    if (!print) return;
    const std::string format = Nad_Print_Text(utf8);
    std::va_list args;
    va_start(args, utf8);
    print->VPrintf(format.c_str(), args);
    va_end(args);
}

namespace {

bool EC5_Row_On(NadEC5Row row) { return Nad_EC5_Rows[row] != 0; }

// The crack factor in force: the block's two values under the rule of the
// Eurocode, the national lines under the German rule. The table of the
// parameter groups sets the block's values without the leading blank.
void Crack_Factor_Table(KavStream* print, const NadEC5Params& b, bool group_table = false) {
    Nad_Print_Put(print, "#SHOWTABLE\n0 1 2\n");
    Nad_Print_Put(print, " Rissfaktor\n");
    Nad_Print_Put(print, " Rissfaktor k@_cr@r zur Festlegung der effektiven Querschnittsbreite\n");
    Nad_Print_Put(print, " bei der Ermittlung der Schubspannungen aus Querkraft\n");
    Nad_Print_Put(print, "0 0 -1 -1 0\n");
    // Rule 2 prints fixed national lines and does not look at the block's two factors; any other
    // rule value prints those two.
    if (b.kcr_rule == 2) {
        Nad_Print_Put(print, " k@_cr@r = 2.0/fv,k   für Nadelholz\n");
        Nad_Print_Put(print, " k@_cr@r = 0.67       für Laubholz\n");
        Nad_Print_Put(print, " k@_cr@r = 2.5/fv,k   für Brettschichtholz\n");
        Nad_Print_Put(print, " k@_cr@r = 1.0        sonst\n");
    } else {
        const char* lead = group_table ? "" : " ";
        Nad_Print_Put(print, "%sk@_cr@r = %.2f   für Voll- und Brettschichtholz\n", lead, b.kcr_solid_glulam);
        Nad_Print_Put(print, "%sk@_cr@r = %.2f   sonst                         \n", lead, b.kcr_other);
    }
    Nad_Print_Put(print, "#END_OF_TEXT\n");
}

void Gamma_Line(KavStream* print, const char* kind, double value) {
    // The blanks in front are as wide as " Tab. 2.3     " in the row written before the first
    // call, so the factors stand below each other.
    Nad_Print_Put(print, "              @g@_M@r = %.2lf                     %s\n", value, Nad_Print_Text(kind).c_str());
}

// Prints the text for a switch, where any nonzero value counts as on. The choice goes in as an
// argument, so the "%" in "um 20%" is printed and not taken for a conversion.
void Switch_Line(KavStream* print, const char* format, int on, const char* yes, const char* no) {
    Nad_Print_Put(print, format, Nad_Print_Text(on ? yes : no).c_str());
}

}  // namespace

// Sets the groups in order of precedence: flags of the display filter decide alone; without them,
// showing all rules leaves everything on; only then does the running application narrow the
// choice.
void Nad_EC5_Row_Flags() {
    Nad_EC5_Rows.fill(1);
    if (Nad_Filter_Has_Flags()) {
        for (int k = 0; k < EC5_ROW_COUNT; ++k) Nad_EC5_Rows[static_cast<std::size_t>(k)] = Nad_Filter_Shows(5, k) ? 1 : 0;
        return;
    }
    const int app = Nad_Current_Application();
    if (Nad_Registry.Nad_Show_All_Rules) return;
    // Both applications lose the clause table, and only 242 keeps the torsion group; the other
    // groups stay on.
    if (app == 220 || app == 242) {
        Nad_EC5_Rows[EC5_ROW_CLAUSES] = 0;
        Nad_EC5_Rows[EC5_ROW_TORSION] = app == 242 ? 1 : 0;
    } else if (app >= 73 && app <= 76) {
        // Applications 73 to 76 get the clause table alone. The crack factor then still appears,
        // because the clause part prints it when its own group did not.
        Nad_EC5_Rows.fill(0);
        Nad_EC5_Rows[EC5_ROW_CLAUSES] = 1;
    }
}

// Prints nothing without a block or a stream. The flags are computed before the first output,
// since the title, the column layout and the tables all depend on them.
void Nad_Print_EC5_Params(KavStream* print) {
    const NadEC5Params* block = Nad_Get_EC5_Params();
    if (!block || !print) return;
    const NadEC5Params& b = *block;
    Nad_EC5_Row_Flags();
    KAV_setFlags(print, 0x380);
    KAV_setMarginsCM(print, 1, 0.0, 0.0);
    KAV_reserveSpaceCM(print, 6.0);
    bool any = false;
    // Relies on the order of NadEC5Row: the title is printed if a group from EC5_ROW_SLENDERNESS
    // up to EC5_ROW_CLAUSES is on. A new group must be placed with this range in mind.
    for (int k = EC5_ROW_SLENDERNESS; k <= EC5_ROW_CLAUSES; ++k) any = any || Nad_EC5_Rows[static_cast<std::size_t>(k)];
    bool crack_printed = false;
    if (any) {
        Nad_Print_Put(print, "#SHOWTABLE\n1 3 0\n");
        Nad_Print_Put(print, " Ausgewählte Nachweisparameter des nationalen Anhangs\n");
        // The name is an argument, so a "%" in it does no harm, and "@" codes in it are not
        // expanded.
        print->Printf(" %s\n", Nad_Get_Active_Name().c_str());
        Nad_Print_Put(print, " \n");
        Nad_Print_Put(print, " DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n");
        Nad_Print_Put(print, "0 0 0 0 0\n");
        KAV_setYPositionCM(print, 1, -0.5);
        const bool two_columns = EC5_Row_On(EC5_ROW_SLENDERNESS);
        // Remembers the height at which the safety factors start, so that the tables of the right
        // column can begin level with them.
        if (two_columns) KAV_storeYPosition(print, 4);
        if (EC5_Row_On(EC5_ROW_SAFETY_FACTORS)) {
            Nad_Print_Put(print, "#SHOWTABLE\n0 1 0\n");
            Nad_Print_Put(print, " Materialsicherheitsbeiwerte\n");
            Nad_Print_Put(print, "1 0 -1 -1 2\n 27 45\n");
            Nad_Print_Put(print, " Bemessungssituation         Holzart            Wert\n");
            Nad_Print_Put(print, " ständig und vorübergehend   Vollholz           %.2f\n", b.gamma_M_solid);
            Nad_Print_Put(print, "                             Brettschichtholz   %.2f\n", b.gamma_M_glulam);
            Nad_Print_Put(print, " außergewöhnlich             alle Arten         %.2f\n", b.gamma_M_accidental);
            Nad_Print_Put(print, " Brandschutz                 alle Arten         %.2f\n", b.gamma_M_fire);
            Nad_Print_Put(print, "#END_OF_TEXT\n");
            if (two_columns) {
                // Back to the remembered height, with a margin of 11 cm: the tables that follow
                // stand beside the safety factors instead of below them.
                KAV_restoreYPosition(print, 4);
                KAV_setMarginsCM(print, 1, 11.0, 0.0);
            }
        }
        if (EC5_Row_On(EC5_ROW_KMOD)) {
            // The labels are padded to 12 characters, counted after conversion, when "ä" is a
            // single byte. That is why they are converted before being passed for %s.
            static const char* const classes[5] = {" ständig    ", " lange      ", " mittel     ", " kurz       ",
                                                   " sehr kurz  "};
            Nad_Print_Put(print, "#SHOWTABLE\n0 1 0\n");
            Nad_Print_Put(print, " Modifikationsbeiwerte\n");
            Nad_Print_Put(print, "2 0 -1 -1 1\n 10\n");
            Nad_Print_Put(print, "            Nutzungsklasse\n");
            Nad_Print_Put(print, " KLED        1     2     3\n");
            for (int i = 0; i < 5; ++i) {
                const auto& row = b.kmod[static_cast<std::size_t>(i)];
                // A row is one load duration class, from permanent to very short; its three values
                // are for service classes 1 to 3.
                Nad_Print_Put(print, "%s%.2f  %.2f  %.2f\n", Nad_Print_Text(classes[i]).c_str(), row[0], row[1], row[2]);
            }
            Nad_Print_Put(print, "#END_OF_TEXT\n");
        }
        if (EC5_Row_On(EC5_ROW_KDEF)) {
            Nad_Print_Put(print, "#SHOWTABLE\n0 1 0\n");
            Nad_Print_Put(print, " Verformungsbeiwerte\n");
            Nad_Print_Put(print, "2 0 -1 -1 1\n 10\n");
            Nad_Print_Put(print, "            Nutzungsklasse\n");
            Nad_Print_Put(print, " KLED        1     2     3\n");
            Nad_Print_Put(print, " k@_def@r =     %.2f  %.2f  %.2f\n", b.kdef[0], b.kdef[1], b.kdef[2]);
            Nad_Print_Put(print, "#END_OF_TEXT\n");
        }
        if (EC5_Row_On(EC5_ROW_DEFLECTION_LIMITS)) {
            Nad_Print_Put(print, "#SHOWTABLE\n0 1 1\n");
            Nad_Print_Put(print, " Verformungsgrenzwerte\n");
            Nad_Print_Put(print, " gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2\n");
            Nad_Print_Put(print, "1 0 -1 -1 1\n 10\n");
            Nad_Print_Put(print, " Nachweis     normal    Kragarm\n");
            // Index 0 is the normal span, index 1 the cantilever. The value is the divisor,
            // rounded to a whole number: 300 prints as "l/300".
            Nad_Print_Put(print, " w@_inst@r         l/%3.0f    l/%3.0f\n", b.w_inst_limit[0], b.w_inst_limit[1]);
            Nad_Print_Put(print, " w@_fin@r          l/%3.0f    l/%3.0f\n", b.w_fin_limit[0], b.w_fin_limit[1]);
            Nad_Print_Put(print, " w@_net,fin@r      l/%3.0f    l/%3.0f\n", b.w_net_fin_limit[0], b.w_net_fin_limit[1]);
            Nad_Print_Put(print, "#END_OF_TEXT\n");
            if (two_columns) {
                // Ends the right column; what follows uses the full width again.
                KAV_setMarginsCM(print, 1, 0.0, 0.0);
                KAV_setYPositionCM(print, 1, -6.2);
            }
        }
        if (EC5_Row_On(EC5_ROW_CRACK_FACTOR)) {
            Crack_Factor_Table(print, b, true);
            // Tells the clause part below that this table is already out, so that its national
            // branch does not print it again.
            crack_printed = true;
        }
    }
    // Stands outside the titled part, so torsion is printed by its own flag even when no title was
    // written.
    if (EC5_Row_On(EC5_ROW_TORSION)) {
        Nad_Print_Put(print, "#SHOWTABLE\n0 2 0\n");
        Nad_Print_Put(print, " Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n");
        Nad_Print_Put(print, " k@_shape@r = 1 + %.2f h/b, jedoch maximal %.2f\n", b.kshape_coefficient, b.kshape_max);
        Nad_Print_Put(print, "0 0 0 0 0\n");
    }
    if (!any) return;
    if (EC5_Row_On(EC5_ROW_NET_DEFLECTION)) {
        Nad_Print_Put(print, "#SHOWTABLE\n0 3 1\n");
        Nad_Print_Put(print, " Ermittlung der Netto-Enddurchbiegung nach EC5 (7.2): \n");
        Nad_Print_Put(print, " w@_net,fin@r = w@_inst@r + w@_creep@r - w@_c@r   mit w@_inst@r aus\n");
        // Only value 1 selects the characteristic combination; any other value prints the
        // quasi-permanent one with the German amendment.
        if (b.net_deflection_rule == 1) {
            Nad_Print_Put(print, " charakteristischer Kombination\n");
            Nad_Print_Put(print, " gemäß EC5 (7.2) (2.2)...(2.5)\n");
        } else {
            Nad_Print_Put(print, " quasiständiger Kombination\n");
            Nad_Print_Put(print, " gemäß NAD Deutschland Änderung A1, (NA.A1)\n");
        }
        Nad_Print_Put(print, "0 0 0 0 0\n");
    }
    if (EC5_Row_On(EC5_ROW_SLENDERNESS)) {
        Nad_Print_Put(print, "#SHOWTABLE\n0 2 0\n");
        Nad_Print_Put(print, " Ermittlung der bezogenen Kippschlankheit beim Biegedrillknicknachweis (nur für "
                   "Brettschichtholz):\n");
        Nad_Print_Put(print, " Faktor gemäß NCI Zu 6.3.3(2) = %.2f\n", b.ltb_slenderness_factor);
        Nad_Print_Put(print, "0 0 0 0 0\n");
    }
    if (!EC5_Row_On(EC5_ROW_CLAUSES)) return;
    Nad_Print_Put(print, "#SHOWTABLE\n0 0 0\n");
    Nad_Print_Put(print, "1 0 -1 -1 2\n 12 42\n");
    Nad_Print_Put(print, " Kapitel      Wert                          Bedeutung\n");
    // Both texts are padded to 29 characters, so the meaning starts in the same column whichever
    // is chosen. New texts need the same width.
    Switch_Line(print, " 2.3.1.2(2)P  %s Zuordnung von Einwirkungen zu Klassen der Lasteinwirkungsdauer\n",
                b.na1_duration_table, "Tabelle NA.1 anwenden        ", "Tabelle NA.1 nicht anwenden  ");
    Nad_Print_Put(print, "\n");
    Nad_Print_Put(print, " 2.4.1                                      Teilsicherheitsbeiwerte\n");
    Nad_Print_Put(print, " Tab. 2.3     @g@_M@r = %.2lf                     Vollholz\n", b.gamma_M_solid);
    Gamma_Line(print, "Brettschichtholz", b.gamma_M_glulam);
    Gamma_Line(print, "Brettsperrholz", b.gamma_M_clt);
    Gamma_Line(print, "LVL, Sperrholz, OSB", b.gamma_M_lvl_plywood_osb);
    Gamma_Line(print, "Spanplatten", b.gamma_M_particle_board);
    Gamma_Line(print, "Harte Faserplatten", b.gamma_M_hard_fibre);
    Gamma_Line(print, "Mittelharte Faserplatten", b.gamma_M_medium_fibre);
    Gamma_Line(print, "MDF-Faserplatten", b.gamma_M_mdf);
    Gamma_Line(print, "Weiche Faserplatten", b.gamma_M_soft_fibre);
    Gamma_Line(print, "Verbindungen", b.gamma_M_connections);
    Gamma_Line(print, "Nagelplatten", b.gamma_M_punched_plates);
    // A block with code 0 gets no national rows: its table is closed after the punched plates, and
    // the crack factor follows without a look at crack_printed.
    if (b.code != 0) {
        Gamma_Line(print, "Stahl in Verbindungen", b.gamma_M_steel);
        Gamma_Line(print, "Gipskarton, etc.", b.gamma_M_gypsum);
        Nad_Print_Put(print, "\n");
        Switch_Line(print, " 3.1.3        %s Modifikationsbeiwerte\n", b.na4_kmod_table, "Tabelle NA.4 anwenden        ",
                    "Tabelle NA.4 nicht anwenden  ");
        Nad_Print_Put(print, "\n");
        Switch_Line(print, " 8.3.2        %s f@_ax@r, f@_head@r für profilierte Nägel\n", b.na15_nail_values,
                    "Tabelle NA.15 anwenden       ", "Tabelle NA.15 nicht anwenden ");
        Nad_Print_Put(print, "\n");
        Switch_Line(print, " 8.3.1.2      %s Einschlagtiefen > 4 d\n", b.na11_penetration, "NA.11 anwenden               ",
                    "NA.11 nicht anwenden         ");
        Nad_Print_Put(print, "\n");
        Switch_Line(print, " 8.5.3 (2)    %s Gewindestangen zulassen\n", b.na_threaded_rods, "Gewindestangen nach NAD      ",
                    "keine Gewindestangen         ");
        Nad_Print_Put(print, "\n");
        Switch_Line(print, " 6.3.3 (7)    %s Biegedrillknicknachweis\n", b.na_ltb_check, "Biegedrillknicken nach NAD   ",
                    "Biegedrillknicken nach EC 5  ");
        Nad_Print_Put(print, "\n");
        Switch_Line(print, " 8.2.4 (1)    %s Verbindungsmittel\n", b.na_simplified_fasteners,
                    "vereinfachtes Verf. nach NAD ", "Verfahren nach EC 5          ");
        Nad_Print_Put(print, "\n");
        // The format has no meaning column here. The text for "on" carries it: its first 30
        // characters fill the value column, and the rest falls under "Bedeutung".
        Switch_Line(print, " 9.2.4.2      %s\n", b.na20_reduction,
                    "Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln", "Keine Abminderung der Tragf.");
        Nad_Print_Put(print, " (NA.20)  \n");
        Switch_Line(print, " 9.2.4.2      %s\n", b.na21_increase,
                    "Erhöhung der char. Tragf.     bei Schwellenpressung um 20%", "Keine Erhöhung der char. Tragf.");
        Nad_Print_Put(print, " (NA.21)  \n");
        Switch_Line(print, " 6.1          %s\n", b.na_tension_joints,
                    "Abm. der Zugfestigkeit        bei sym. ausgeführten Zugverbindungen.",
                    "keine Abm. der Zugfestigkeit      bei sym. ausgeführten Zugverbindungen.");
        Nad_Print_Put(print, " (NA.8.1.6)  \n");
        Switch_Line(print, " 8.6          %s\n", b.na7_bolt_holes,
                    "Bohrlochdurchmesser bei       Stahlteilen um 1mm erhöhen",
                    "keine Erhöhung des Bohrlochdurchmessers bei Stahlteilen");
        Nad_Print_Put(print, " (NA.7)  \n");
        Nad_Print_Put(print, "\n");
        Nad_Print_Put(print, "#END_OF_TEXT\n");
        // The crack factor belongs to the national rules: shown here when its
        // own table was not printed, with the rule the block holds.
        if (!crack_printed) Crack_Factor_Table(print, b);
        Nad_Print_Put(print, "\n");
        Nad_Print_Put(print, "\n");
        Nad_Print_Put(print, "#END_OF_TEXT\n");
    } else {
        // The clause table has to be closed before Crack_Factor_Table, which opens a table of its
        // own.
        Nad_Print_Put(print, "\n");
        Nad_Print_Put(print, "\n");
        Nad_Print_Put(print, "#END_OF_TEXT\n");
        Crack_Factor_Table(print, b);
        Nad_Print_Put(print, "\n");
        Nad_Print_Put(print, "#END_OF_TEXT\n");
    }
}
