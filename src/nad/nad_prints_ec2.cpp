// The print chapter of the concrete parameters (EN 1992-1-1, EN 1992-1-2,
// EN 1992-2). Texts carry the print font's symbol bytes and inline codes as
// escapes; Nad_Print_Put turns the German letters into code page 850.

#include <array>
#include <string>

#include "nad/nad_catalogue.h"
#include "nad/nad_common.h"
#include "nad/nad_prints.h"
#include "nad/nad_set.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"

// Prints the selected concrete parameters of the active annex, with 33 flags in Nad_EC2_Rows
// deciding which groups of rows appear. Nad_EC2_Row_Flags fills them from the display filter or
// from a preset for the running application; the printing functions call it themselves, so each
// can be used alone. Nad_Print_EC2_Params writes the heading, then the first table, then the fire
// and bridge tables if groups 27 and 31 are on. Group 30 picks building or bridge values inside
// the first table. A table opened by Columns stays open until its caller writes #END_OF_TEXT.
std::array<int, 33> Nad_EC2_Rows = {};

// Clears the flags and rebuilds them by one of two routes. If the filter has flags, its 33 answers
// are the result, apart from the fallback for group 30. Otherwise a base set is widened by the
// preset of the running application, and the show-all switch comes last so that no preset can take
// a group away again.
void Nad_EC2_Row_Flags() {
    auto& r = Nad_EC2_Rows;
    r.fill(0);
    if (Nad_Filter_Has_Flags()) {
        for (int n = 0; n < 33; ++n) r[static_cast<std::size_t>(n)] = Nad_Filter_Shows(2, n);
        // Groups 30 and 31 choose the building and the bridge side. If the filter gives neither,
        // the building side is taken, so the rows tied to it are not lost; a filter with only 31
        // on leaves 30 off.
        if (!r[30] && !r[31]) r[30] = 1;
        return;
    }
    // Groups 0, 2 and 30 are the starting set, which is why the presets do not list them. An
    // application without a preset keeps just these three.
    r[30] = r[2] = r[0] = 1;
    r[31] = 0;
    // One application's additions to the starting set. The lists stay valid because aggregate
    // initialisation of the static table ties their backing arrays to its lifetime; assigning a
    // braced list to the member later would leave it pointing at a destroyed array.
    struct Preset {
        int application;
        std::initializer_list<int> on;
        bool bridge_only;
    };
    // Each application number occurs once. Group 32 is in no list, so the imperfection row shows
    // only through the filter or the show-all switch. A list with 31 brings the prestress rows and
    // the bridge table, one with 27 the fire table.
    static const Preset presets[] = {
        {58, {3, 4, 6, 10, 14, 18, 21, 24}, false},
        {56, {1, 3, 4, 10, 14, 18, 24, 26}, false},
        {50, {1, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 26, 27, 28, 29, 31}, false},
        {54, {1, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 26, 27, 28, 29, 31}, false},
        {104, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24}, false},
        {32, {1, 3, 4, 6, 7, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 27, 29}, false},
        {94, {1, 3, 4, 8, 18, 25, 26}, false},
        {114, {1, 3, 10, 11, 17, 18, 21, 24, 31}, true},
        {105, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, 26}, false},
        {33, {1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28}, false},
        {84, {1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28}, false},
        {115, {1, 3, 10, 11, 17, 18, 21, 24, 25, 26, 31}, true},
        {220, {1, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25}, false},
        {121, {1, 3, 4, 10, 14, 17, 18, 21, 24}, false},
        {242, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25}, false},
        {103, {1, 3, 4, 10, 14, 17, 18, 21, 24, 25, 26}, false},
    };
    const int app = Nad_Current_Application();
    for (const Preset& p : presets) {
        if (p.application != app) continue;
        for (int n : p.on) r[static_cast<std::size_t>(n)] = 1;
        // For applications 114 and 115 the building side goes off again. Application 114 thus ends
        // with groups 0, 1, 2, 3, 10, 11, 17, 18, 21, 24 and 31: the first table uses the bridge
        // safety factors, no fire table is printed and the bridge table follows.
        if (p.bridge_only) r[30] = 0;
    }
    // Must stay behind the presets: it also turns group 30 back on for 114 and 115, so the first
    // table then shows building values and the bridge table is printed as well.
    if (Nad_Registry.Nad_Show_All_Rules) r.fill(1);
}

namespace {

// Reads the flags as last set, without a range check: the group must be 0 to 32, and
// Nad_EC2_Row_Flags must have run before.
bool EC2_Group_On(int group) { return Nad_EC2_Rows[static_cast<std::size_t>(group)] != 0; }

void Columns(KavStream* print) {
    print->Write("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n");
    print->Write(" Kapitel      Wert                          Bedeutung\n");
}

// A line with a constant (mode 1), a function (mode 2) or, for the German
// rules in function mode, the reference to the national annex.
void Moded(KavStream* print, int mode, const char* function, const char* constant, double value,
           const char* national = nullptr, int code = 0) {
    // Mode 1 wins even for the German rules; any other value counts as function mode. The value is
    // the one variadic argument, so the function and constant texts each need exactly one
    // floating-point conversion. The national text has none and leaves the value out. With
    // lambda_lim_mode at 2, a code of 0 prints the coefficient over the root of n, any other code
    // the reference to NA-DE.
    if (mode == 1)
        Nad_Print_Put(print, constant, value);
    else if (national && code != 0)
        Nad_Print_Put(print, national);
    else
        Nad_Print_Put(print, function, value);
}

}  // namespace

// Prints the first table, for bridge applications too. Rows with a separate bridge value are tied
// to the building flag here and come from the _bridge fields in Nad_Print_EC2_Bridges, so a new
// row with two values needs a place in both functions. The order of the blocks is the order on
// paper, which is why group 10 is spread over several of them.
void Nad_Print_EC2_Building(KavStream* print) {
    const NadEC2Params* block = Nad_Get_EC2_Params();
    if (!print || !block) return;
    const NadEC2Params& b = *block;
    print->Write("#SHOWTABLE\n0 0 1\n");
    print->Printf(" %s", Nad_Standard_Text(4, 0, 0).c_str());
    print->Printf(", NA %s", Nad_Get_Active_Name().c_str());
    print->Write("\n0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(print, 1, -0.5);
    Columns(print);
    Nad_EC2_Row_Flags();
    // With group 30 off the safety factors come from the bridge arrays, which are indexed by
    // situation in the same way.
    const bool building = EC2_Group_On(30);
    const auto& gc = building ? b.gamma_c : b.gamma_c_bridge;
    const auto& gs = building ? b.gamma_s : b.gamma_s_bridge;
    // Groups 1 and 31 are nested in group 0, so without it neither the additional situations nor
    // the scatter of the prestress appear here. Index 0 is the persistent and transient situation,
    // 1 fatigue, 2 seismic and 3 accidental. The load-factor tables use another order, so indices
    // cannot be carried over.
    if (EC2_Group_On(0)) {
        Nad_Print_Put(print, " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n");
        // The left-aligned %-5.2lf keeps the text behind a number in its column: 1.5 prints as
        // 1.50 and one blank. A value of 100 or more would take six places and push the rest of
        // its line to the right.
        Nad_Print_Put(print, "              \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        ständige und vorübergehende Bemessungssituation\n", gc[0], gs[0]);
        if (EC2_Group_On(1)) {
            Nad_Print_Put(print, "              \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        Bemessungssituation für Ermüdung\n", gc[1], gs[1]);
            Nad_Print_Put(print, "              \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        Bemessungssituation für Erdbeben\n", gc[2], gs[2]);
            Nad_Print_Put(print, "              \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        außergewöhnliche Bemessungssituation\n", gc[3], gs[3]);
        }
        Nad_Print_Put(print, " 2.4.2.4(2)   \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        Grenzzustand der Gebrauchstauglichkeit\n", b.gamma_c_sls, b.gamma_s_sls);
        if (EC2_Group_On(31)) {
            Nad_Print_Put(print, " 5.10.9(1)P                                 Streuung der Vorspannkraft\n");
            Nad_Print_Put(print, "              P\xCE\\sup\xCEr = %-5.2lf  P\xCE\\inf\xCEr = %-5.2lf    Sofortiger oder ohne Verbund\n", b.r_sup[0], b.r_inf[0]);
            Nad_Print_Put(print, "              P\xCE\\sup\xCEr = %-5.2lf  P\xCE\\inf\xCEr = %-5.2lf    Nachträglicher Verbund\n", b.r_sup[1], b.r_inf[1]);
        }
    }
    if (EC2_Group_On(2) && building)
        Nad_Print_Put(print, " 3.1.6(1)P    \xE0\xCE\\cc\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n", b.alpha_cc);
    if (EC2_Group_On(3) && building)
        Nad_Print_Put(print, " 3.1.6(2)P    \xE0\xCE\\ct\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n", b.alpha_ct);
    if (EC2_Group_On(6)) {
        // The literal is split after \xA3 because a hex escape takes in as many hex digits as
        // follow: \xA3c would be read as one value and the letter c would be lost. The same holds
        // for the other cover rows.
        Nad_Print_Put(print, " 4.4.1.2(5)   Exp.Kl.  C\xCE\\min,dur\xCEr  \xA3" "c\xCE\\dur,\xC0\xCEr    Mindestbetondeckung in Abhängigkeit von der\n");
        Nad_Print_Put(print, "              %5s      %-5.2lf     %-5.2lf    Expositionsklasse C\xCE\\min,dur\xCEr [cm]\n", b.exposure_class_name[0].c_str(), b.c_min_dur[0], b.delta_c_dur_gamma[0]);
        Nad_Print_Put(print, " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    Mindestbetondeckung: additives Sicherheitselement \xA3" "c\xCE\\dur,\xC0\xCEr [cm]\n", b.exposure_class_name[1].c_str(), b.c_min_dur[1], b.delta_c_dur_gamma[1]);
        // Twelve exposure classes are printed. The first two are written out above because their
        // lines also carry clause numbers and the explanation, so the loop goes on at index 2.
        for (std::size_t i = 2; i < 12; ++i)
            Nad_Print_Put(print, "              %5s      %-5.2lf     %-5.2lf    \n", b.exposure_class_name[i].c_str(), b.c_min_dur[i], b.delta_c_dur_gamma[i]);
        Nad_Print_Put(print, " 4.4.1.2(7)   \xA3" "c\xCE\\dur,st\xCEr  = %-5.2lf             Mindestbetondeckung: Verwendung von rostfreiem Stahl [cm]\n", b.delta_c_dur_st);
        Nad_Print_Put(print, " 4.4.1.2(8)   \xA3" "c\xCE\\dur,add\xCEr = %-5.2lf             Mindestbetondeckung: Beton mit zusätzlichem Schutz [cm]\n", b.delta_c_dur_add);
        Nad_Print_Put(print, " 4.4.1.3(1)P  \xA3" "c\xCE\\dev\xCEr     = %-5.2lf             Vorhaltemaß für die Betondeckung [cm]\n", b.delta_c_dev);
    }
    // The block stores the denominator, so 200 prints as 1/200 and a larger number means a smaller
    // inclination.
    if (EC2_Group_On(32))
        Nad_Print_Put(print, " 5.2(6)       \xB0\xCE\\0\xCEr = 1/%-5.0lf                  Imperfektion: Grundwert der Schiefstellung\n", b.theta0_denominator);
    if (EC2_Group_On(7)) {
        // The array counts from 0 and the symbols from 1, so k[3] is k4. k2 and k4 have a mode
        // each: in function mode the number is the factor before the bracket, in mode 1 the
        // finished value.
        const auto& k = b.redistribution_k;
        Nad_Print_Put(print, " 5.5(4)       k\xCE\\1\xCEr = %-5.2lf                    Umlagerung: Beiwerte zur Ermittlung des erlaubten\n", k[0]);
        Moded(print, b.k2_mode,
              "              k\xCE\\2\xCEr = %-5.2lf(0.6+0.0014/\xBE\xCE\\cu2\xCEr)               Umlagerungsverhältnisses\n",
              "              k\xCE\\2\xCEr = %-5.2lf                                Umlagerungsverhältnisses\n", k[1]);
        Nad_Print_Put(print, "              k\xCE\\3\xCEr = %-5.2lf                                \n", k[2]);
        Moded(print, b.k4_mode, "              k\xCE\\4\xCEr = %-5.2lf(0.6+0.0014/\xBE\xCE\\cu2\xCEr)               \n",
              "              k\xCE\\4\xCEr = %-5.2lf                                \n", k[3]);
        Nad_Print_Put(print, "              k\xCE\\5\xCEr = %-5.2lf                                \n", k[4]);
        Nad_Print_Put(print, "              k\xCE\\6\xCEr = %-5.2lf                                \n", k[5]);
    }
    if (EC2_Group_On(8))
        Moded(print, b.lambda_lim_mode,
              " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr = %-5.2lf / n\xCE/1/2\xCEr           Grenzwert der Schlankheit für Einzeldruckglieder\n",
              " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr = %-5.2lf                  Grenzwert der Schlankheit für Einzeldruckglieder\n",
              b.lambda_lim_coef,
              " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr s. NA-DE                 Grenzwert der Schlankheit für Einzeldruckglieder\n", b.code);
    if (EC2_Group_On(9))
        Nad_Print_Put(print, " 5.8.6(3)     \xC0\xCE\\cE\xCEr = %-5.2lf                   Teilsicherheitsbeiwert für den E-Modul beim Nachweis\n"
                             "                                            der Knicksicherheit (Th. II. O. im Zust. 2)\n", b.gamma_ce);
    if (EC2_Group_On(10) && building) {
        Nad_Print_Put(print, " 6.2.2(1)     C\xCE\\Rd,c\xCEr = %5.2lf / \xC0\xCE\\c\xCEr            Beiwerte zur Ermittlung des Querkraftwiderstandes\n", b.c_rd_c);
        Moded(print, b.v_min_mode, "              \xC7\xCE\\min\xCEr = %6.4lf/\xC0\xCE\\c\xCEr k\xCE/3/2\xCEr f\xCE\\ck\xCEr\xCE/1/2\xCEr  \n",
              "              \xC7\xCE\\min\xCEr = %-5.3lf                  \n", b.v_min_coef);
        Nad_Print_Put(print, "              k\xCE\\1\xCEr = %-5.2lf                    \n", b.k1_shear);
    }
    // Not tied to the building side, so this row also appears in the first table when only the
    // bridge side is on.
    if (EC2_Group_On(10))
        Moded(print, b.nu_mode, " 6.2.2(6)     \xC7\xCE\\V\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       Festigkeitsabminderungsbeiwert für Querkraft\n",
              " 6.2.2(6)     \xC7\xCE\\V\xCEr = %-5.3lf                    Festigkeitsabminderungsbeiwert für Querkraft\n", b.nu_shear);
    // Shares nu_mode with the shear row above, so both reductions switch between formula and
    // constant together.
    if (EC2_Group_On(11))
        Moded(print, b.nu_mode, " 6.3.2(4)     \xC7\xCE\\T\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       Festigkeitsabminderungsbeiwert für Torsion\n",
              " 6.3.2(4)     \xC7\xCE\\T\xCEr = %-5.3lf                    Festigkeitsabminderungsbeiwert für Torsion\n", b.nu_torsion);
    if (EC2_Group_On(10) && building) {
        Nad_Print_Put(print, " 6.2.3(2)     min cot \xB0 = %-5.2lf             untere Grenze der Druckstrebenneigung\n", b.cot_theta_min);
        Nad_Print_Put(print, "              max cot \xB0 = %-5.2lf             obere Grenze der Druckstrebenneigung\n", b.cot_theta_max);
        Nad_Print_Put(print, " 6.2.3(3)     \xE0\xCE\\cw\xCEr = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n", b.alpha_cw);
        Moded(print, b.nu_1_mode, "              \xC7\xCE\\1\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n",
              "              \xC7\xCE\\1\xCEr = %-5.3lf                    Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n", b.nu_1);
    }
    // The flange rows need group 15 and the shear group 10 as well, and the interface rows below
    // need 16 and 10. Switching on 15 or 16 alone shows nothing.
    if (EC2_Group_On(10) && EC2_Group_On(15)) {
        Nad_Print_Put(print, " 6.2.4(4)     cot \xB0\xCE\\fz\xCEr = %-5.2lf               Anschlüsse: Druckstrebenneigung für Zuggurte\n", b.cot_theta_f_tension);
        Nad_Print_Put(print, "              cot \xB0\xCE\\fd\xCEr = %-5.2lf               Anschlüsse: Druckstrebenneigung für Druckgurte\n", b.cot_theta_f_compression);
        Nad_Print_Put(print, " 6.2.4(6)     k = %-5.2lf                     Anschlüsse: Beiwert für die aufnehmbare Zugspannung ohne\n"
                             "                                                        Anschlussbewehrung\n", b.k_flange);
    }
    if (EC2_Group_On(10) && EC2_Group_On(16)) {
        // The text adds an e to surface_name, so the block has to hold the adjective without its
        // ending: glatt becomes glatte Fugen.
        Nad_Print_Put(print, " 6.2.5(1)     c = %-4.2lf, \xC6 = %-4.2lf, \xC7 = %-4.2lf  Fugen: Rauhigkeitsbeiwerte für %se Fugen\n",
                      b.interface_c[0], b.interface_mu[0], b.interface_nu[0], b.surface_name[0].c_str());
        for (std::size_t i = 1; i < 4; ++i)
            Nad_Print_Put(print, "              c = %-4.2lf, \xC6 = %-4.2lf, \xC7 = %-4.2lf         %se Fugen\n", b.interface_c[i],
                          b.interface_mu[i], b.interface_nu[i], b.surface_name[i].c_str());
    }
    // The load factor is common to both sides, while k1 for the concrete strength has a bridge
    // field of its own, printed by the bridge table under the same group 17.
    if (EC2_Group_On(17)) {
        Nad_Print_Put(print, " 6.8.4(1)     \xC0\xCE\\F,fat\xCEr = %-5.2lf                Ermüdung: Sicherheitsbeiwert für die Einwirkungen\n", b.gamma_f_fat);
        if (building)
            Nad_Print_Put(print, " 6.8.7(1)     k\xCE\\1\xCEr = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"
                                 "                                                      Betons\n", b.k1_fatigue);
    }
    if (EC2_Group_On(18)) {
        Nad_Print_Put(print, " 7.3.4(3)     k\xCE\\3\xCEr = %-5.2lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n"
                             "                                                   abgeschlossenem Rissbild\n", b.k3_crack);
        // Three decimals are needed here, as two could not show a coefficient such as 0.425
        // exactly.
        Nad_Print_Put(print, "              k\xCE\\4\xCEr = %-5.3lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n"
                             "                                                   abgeschlossenem Rissbild\n", b.k4_crack);
    }
    if (EC2_Group_On(19)) {
        Nad_Print_Put(print, " 7.4.2(2)     K\xCE\\%-11.11s\xCEr = %-5.2lf          Verformungen ohne direkte Berechnung (Biegeschlankheit):\n", "Einfeld", b.k_system[0]);
        Nad_Print_Put(print, "              K\xCE\\%-11.11s\xCEr = %-5.2lf          Beiwert zur Berücksichtigung des statischen Systems\n", "Endfeld", b.k_system[1]);
        const char* const rest[3] = {"Mittelfeld", "Flachdecke", "Kragträger"};
        // k_system[0] and k_system[1] are printed above, hence the offset of 2. The names are
        // converted before %-11.11s pads and cuts them to 11 bytes: Kragträger has ten letters but
        // eleven bytes in UTF-8, which would fill the field and leave no blank.
        for (std::size_t i = 0; i < 3; ++i)
            Nad_Print_Put(print, "              K\xCE\\%-11.11s\xCEr = %-5.2lf\n", Nad_Print_Text(rest[i]).c_str(), b.k_system[i + 2]);
    }
    if (EC2_Group_On(20))
        Nad_Print_Put(print, " 8.2(2)       k\xCE\\1\xCEr = %-5.2lf                    Stababstände: Beiwert für den lichten Abstand zwischen\n"
                             "                                                          parallelen Betonstählen oder Stahllagen\n", b.k1_bar_spacing);
    // The function form adds a second line with the lower bound 0.0013 as fixed text; only the
    // factor before it comes from the block. In mode 1 the same field is printed as an area in
    // cm².
    if (EC2_Group_On(21))
        Moded(print, b.as_min_beam_mode,
              " 9.2.1.1(1)   A\xCE\\s,min\xCEr = %5.2lf f\xCE\\ctm\xCEr/f\xCE\\yk\xCEr b\xCE\\t\xCEr d\n"
              "                     \xF2 0.0013 b\xCE\\t\xCEr d          Mindestbewehrung für Balken und Platten [cm²]\n",
              " 9.2.1.1(1)   A\xCE\\s,min\xCEr = %-5.2lf cm²            Mindestbewehrung für Balken und Platten [cm²]\n",
              b.as_min_beam,
              " 9.2.1.1(1)   A\xCE\\s,min\xCEr s. NA-DE               Mindestbewehrung für Balken und Platten [cm²]\n", b.code);
    if (EC2_Group_On(22))
        Nad_Print_Put(print, " 9.2.1.2(1)   \xBB\xCE\\1\xCEr = %-5.2lf                    Mindeststützmomente an gelenkigen Endauflagern:\n"
                             "                                            Anteil des größten Feldmoments am Stützmoment\n", b.beta1);
    if (EC2_Group_On(23))
        Nad_Print_Put(print, " 9.2.1.4(1)   \xBB\xCE\\2\xCEr = %-5.2lf                    Verankerung der unteren Bewehrung an Endauflagern:\n"
                             "                                            Mindestanteil der größten Feldbewehrung an der unteren Bew.\n", b.beta2);
    if (EC2_Group_On(24))
        Moded(print, b.rho_w_min_mode,
              " 9.2.2(5)     \xCB\xCE\\w,min\xCEr = %5.3lf f\xCE\\ck\xCEr\xCE/1/2\xCEr / f\xCE\\yk\xCEr   Mindestbewehrungsgrad der Querkraftbewehrung\n",
              " 9.2.2(5)     \xCB\xCE\\w,min\xCEr = %-5.3lf                Mindestbewehrungsgrad der Querkraftbewehrung\n",
              b.rho_w_min_coef,
              " 9.2.2(5)     \xCB\xCE\\w,min\xCEr s. NA-DE               Mindestbewehrungsgrad der Querkraftbewehrung\n", b.code);
    if (EC2_Group_On(25) && building) {
        // The row is put together from up to three pieces, and only the last one ends the line.
        // Neither branch may therefore end in a newline, and the optional floor starts with one.
        if (b.as_min_column_mode == 1)
            Nad_Print_Put(print, " 9.5.2(2)     A\xCE\\s,min\xCEr = %-5.2lf        ", b.as_min_column);
        else
            Nad_Print_Put(print, " 9.5.2(2)     A\xCE\\s,min\xCEr = %5.3lf N\xCE\\Ed\xCEr/f\xCE\\yd\xCEr", b.as_min_column);
        // Works as a test against zero that tolerates rounding: a floor of 0.002 is printed, one
        // of 0 is left out.
        if (b.as_min_column_floor > 0.0001)
            Nad_Print_Put(print, "\n                     \xF2 %-5.3lf A\xCE\\c\xCEr     ", b.as_min_column_floor);
        Nad_Print_Put(print, "        Mindestbewehrung für Stützen [cm²]\n");
    }
    if (EC2_Group_On(26))
        Moded(print, b.as_vmin_wall_mode,
              " 9.6.2(1)     A\xCE\\s,vmin\xCEr = %5.3lf A\xCE\\c\xCEr            Vertikale Mindestbewehrung für Wände [cm²]\n",
              " 9.6.2(1)     A\xCE\\s,vmin\xCEr = %-5.2lf               Vertikale Mindestbewehrung für Wände [cm²]\n",
              b.as_vmin_wall,
              " 9.6.2(1)     A\xCE\\s,vmin\xCEr s. NA-DE              Vertikale Mindestbewehrung für Wände [cm²]\n", b.code);
    if (EC2_Group_On(4)) {
        Nad_Print_Put(print, " 11.3.5(1)    \xE0\xCE\\lcc\xCEr = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betondruckfestigkeit\n", b.alpha_lcc);
        Nad_Print_Put(print, " 11.3.5(2)    \xE0\xCE\\lct\xCEr = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betonzugfestigkeit\n", b.alpha_lct);
    }
    if (EC2_Group_On(14)) {
        Nad_Print_Put(print, " 11.6.1(1)    C\xCE\\lRd,c\xCEr = %4.2lf / \xC0\xCE\\c\xCEr            Leichtbeton: Beiwerte zur Ermittlung des Querkraftwiderstandes\n", b.c_lrd_c);
        Moded(print, b.v_l_min_mode, "              \xC7\xCE\\l,min\xCEr = %6.4lf k\xCE/3/2\xCEr f\xCE\\lck\xCEr\xCE/1/2\xCEr               \n",
              "              \xC7\xCE\\l,min\xCEr = %-5.3lf                             \n", b.v_l_min_coef);
        Nad_Print_Put(print, "              k\xCE\\l1\xCEr = %4.2lf                                 \n", b.k_l1);
        Moded(print, b.nu_l_mode, " 11.6.1(2)    \xC7\xCE\\l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250)  Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n",
              " 11.6.1(2)    \xC7\xCE\\l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                 Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n", b.nu_l_shear);
    }
    // Uses nu_l_mode like the lightweight shear row above and has no clause number because it
    // continues that 11.6.1(2) row. The presets that contain group 12 also contain 14, so there
    // the two appear together.
    if (EC2_Group_On(12))
        Moded(print, b.nu_l_mode, "              \xC7\xCE\\l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250)  Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n",
              "              \xC7\xCE\\l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                 Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n", b.nu_l_torsion);
    if (EC2_Group_On(14))
        Moded(print, b.nu_1l_mode,
              " 11.6.2(1)    \xC7\xCE\\1l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250) Leichtbeton: Beiwert zur Ermittlung der maximalen\n"
              "                                                         Querkrafttragfähigkeit\n",
              " 11.6.2(1)    \xC7\xCE\\1l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                Leichtbeton: Beiwert zur Ermittlung der maximalen\n"
              "                                                         Querkrafttragfähigkeit\n",
              b.nu_1l);
    if (EC2_Group_On(5)) {
        Nad_Print_Put(print, " 12.3.1(1)    \xE0\xCE\\cc,pl\xCEr = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betondruckfestigkeit\n", b.alpha_cc_pl);
        Nad_Print_Put(print, "              \xE0\xCE\\ct,pl\xCEr = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betonzugfestigkeit\n", b.alpha_ct_pl);
    }
    if (EC2_Group_On(13)) {
        // There is no mode for k_p: a code other than 0 gives the reference to the German annex
        // and k_p is not read, otherwise the constant is printed.
        if (b.code != 0)
            Nad_Print_Put(print, " 12.6.3(2)    k\xCE\\p\xCEr s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n"
                                 "                                                         bei der Querkraftbemessung\n");
        else
            Nad_Print_Put(print, " 12.6.3(2)    k\xCE\\p\xCEr = %-5.2lf                    unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n"
                                 "                                                         bei der Querkraftbemessung\n", b.k_p);
    }
    print->Write("#END_OF_TEXT\n");
}

namespace {

// Writes the heading and column titles for the fire and bridge tables; the key selects the name of
// the standard. On return the table opened by Columns is still open, and the caller has to end it.
void Part_Head(KavStream* print, int key) {
    KAV_reserveSpaceCM(print, 4.0);
    print->Write("#SHOWTABLE\n0 0 1\n");
    print->Printf(" %s\n", Nad_Standard_Text(key, 0, 0).c_str());
    print->Write("0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(print, 1, -0.5);
    KAV_setMarginsCM(print, 1, 0.0, 0.0);
    Columns(print);
}

}  // namespace

// The flags are renewed before group 27 is tested, so a direct call does not depend on an earlier
// one having set them. With the group off nothing is written, not even the heading.
void Nad_Print_EC2_Fire(KavStream* print) {
    const NadEC2Params* block = Nad_Get_EC2_Params();
    if (!print || !block) return;
    Nad_EC2_Row_Flags();
    if (!EC2_Group_On(27)) return;
    const NadEC2Params& b = *block;
    Part_Head(print, 10);
    Nad_Print_Put(print, " 2.3(2)       \xC0\xCE\\M,fi\xCEr = %-5.2lf                 Materialsicherheitsbeiwert\n", b.gamma_m_fi);
    // Only 1 selects class X; any other stored value prints as class N. Both texts are 16
    // characters long and so fill the field exactly.
    Nad_Print_Put(print, " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der Spannungs-Dehnungs-\n"
                         "                                            beziehung bei erhöhten Temperaturen\n",
                  b.steel_class_fire == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
    // Mode 1 prints no number, just the two limits to choose from. Otherwise the coefficient
    // interpolates between them: 0 gives the lower limit, 1 the upper and 0.5 the middle.
    if (b.lambda_c_mode == 1)
        Nad_Print_Put(print, " 3.3.3(1)     \xC5\xCE\\c\xCEr = \xC5\xCE\\co\xCEr oder \xC5\xCE\\cu\xCEr             thermische Leitfähigkeit des Betons\n"
                             "              s. Bemessungsoptionen         \xC5\xCE\\co\xCEr oberer Grenzwert, \xC5\xCE\\cu\xCEr unterer Grenzwert n. 3.3.3(2)\n");
    else
        Nad_Print_Put(print, " 3.3.3(1)     \xC5\xCE\\c\xCEr = \xC5\xCE\\cu\xCEr + %5.3lf (\xC5\xCE\\co\xCEr-\xC5\xCE\\cu\xCEr)    thermische Leitfähigkeit des Betons\n"
                             "                                            \xC5\xCE\\co\xCEr oberer Grenzwert, \xC5\xCE\\cu\xCEr unterer Grenzwert n. 3.3.3(2)\n",
                      b.lambda_c_coef);
    Nad_Print_Put(print, " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur Beschreibung der\n"
                         "                                                              Festigkeitsreduktion\n",
                  b.hsc_class_fire);
    // This row and the next have groups of their own but lie behind the test of group 27, so they
    // cannot appear without the fire table.
    if (EC2_Group_On(28))
        Nad_Print_Put(print, " 6.4.2.1(3)   k = %-5.3lf                     hochfester Beton: Beiwert für die Querschnittsreduktion\n", b.k_section_fire);
    if (EC2_Group_On(29))
        Nad_Print_Put(print, " 6.4.2.2(2)   k\xCE\\m\xCEr = %-5.3lf                    hochfester Beton: Beiwert für die Momententragfähigkeit\n"
                             "                                                              bei Brandbeanspruchung in der Zugzone\n",
                      b.k_m_fire);
    print->Write("#END_OF_TEXT\n");
}

// Reuses the group numbers of the first table with the bridge fields, so group 10 gives the bridge
// shear rows here and, if 30 is on, the building ones there. With both 30 and 31 on, as for
// applications 50 and 54, a parameter such as alpha_cc appears once in each table with its own
// value.
void Nad_Print_EC2_Bridges(KavStream* print) {
    const NadEC2Params* block = Nad_Get_EC2_Params();
    if (!print || !block) return;
    Nad_EC2_Row_Flags();
    if (!EC2_Group_On(31)) return;
    const NadEC2Params& b = *block;
    Part_Head(print, 21);
    if (EC2_Group_On(2))
        Nad_Print_Put(print, " 3.1.6(101)P  \xE0\xCE\\cc\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n", b.alpha_cc_bridge);
    if (EC2_Group_On(3))
        Nad_Print_Put(print, " 3.1.6(102)P  \xE0\xCE\\ct\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n", b.alpha_ct_bridge);
    if (EC2_Group_On(10)) {
        Nad_Print_Put(print, " 6.2.2(101)   C\xCE\\Rd,c\xCEr = %5.2lf / \xC0\xCE\\c\xCEr            Beiwerte zur Ermittlung des Querkraftwiderstandes\n", b.c_rd_c_bridge);
        Moded(print, b.v_min_bridge_mode, "              \xC7\xCE\\min\xCEr = %6.4lf/\xC0\xCE\\c\xCEr k\xCE/3/2\xCEr f\xCE\\ck\xCEr\xCE/1/2\xCEr  \n",
              "              \xC7\xCE\\min\xCEr = %-5.3lf                  \n", b.v_min_coef_bridge);
        Nad_Print_Put(print, "              k\xCE\\1\xCEr = %-5.2lf                    \n", b.k1_shear_bridge);
        Nad_Print_Put(print, " 6.2.3(2)     min cot \xB0 = %-5.2lf             untere Grenze der Druckstrebenneigung\n", b.cot_theta_min_bridge);
        Nad_Print_Put(print, "              max cot \xB0 = %-5.2lf             obere Grenze der Druckstrebenneigung\n", b.cot_theta_max_bridge);
        Nad_Print_Put(print, " 6.2.3(103)   \xE0\xCE\\cw\xCEr = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n", b.alpha_cw_bridge);
        Moded(print, b.nu_1_bridge_mode, "              \xC7\xCE\\1\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n",
              "              \xC7\xCE\\1\xCEr = %-5.3lf                    Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n", b.nu_1_bridge);
    }
    if (EC2_Group_On(17))
        Nad_Print_Put(print, " 6.8.7(101)   k\xCE\\1\xCEr = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"
                             "                                                      Betons\n", b.k1_fatigue_bridge);
    // Group 2 covers two things in this table: the strength reduction at the top and the stress
    // limits here. Since 2 is in the starting set, the preset route prints both whenever the
    // bridge table appears; only a filter can remove them.
    if (EC2_Group_On(2)) {
        const auto& k = b.stress_k;
        Nad_Print_Put(print, " 7.2(102)     k\xCE\\1\xCEr = %-5.2lf                    Beiwert zur Ermittlung der zul. Betondruckspannung\n", k[0]);
        Nad_Print_Put(print, " 7.2(3)       k\xCE\\2\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Betondruckspannung für\n"
                             "                                                        lineares Kriechen\n", k[1]);
        Nad_Print_Put(print, " 7.2(3)       k\xCE\\3\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung\n", k[2]);
        Nad_Print_Put(print, " 7.2(3)       k\xCE\\4\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung für\n"
                             "                                                        indirekte Einwirkungen\n", k[3]);
        Nad_Print_Put(print, " 7.2(3)       k\xCE\\5\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Spannstahlspannung\n", k[4]);
    }
    if (EC2_Group_On(25)) {
        // Assembled like the building row: the first two pieces omit the closing newline and the
        // last one supplies it.
        if (b.as_min_column_bridge_mode == 1)
            Nad_Print_Put(print, " 9.5.2(2)     A\xCE\\s,min\xCEr = %-5.2lf        ", b.as_min_column_bridge);
        else
            Nad_Print_Put(print, " 9.5.2(2)     A\xCE\\s,min\xCEr = %5.3lf N\xCE\\Ed\xCEr/f\xCE\\yd\xCEr", b.as_min_column_bridge);
        if (b.as_min_column_floor_bridge > 0.0001)
            Nad_Print_Put(print, "\n                     \xF2 %-5.3lf A\xCE\\c\xCEr     ", b.as_min_column_floor_bridge);
        Nad_Print_Put(print, "        Mindestbewehrung für Stützen [cm²]\n");
    }
    print->Write("#END_OF_TEXT\n");
}

// Writes the heading and then the tables in a fixed order. The first table is printed without a
// test of group 30, since it also carries the common rows and the bridge safety factors. Without a
// stream or a block nothing is written, not even the heading; the same tests in the called
// functions serve direct calls.
void Nad_Print_EC2_Params(KavStream* print) {
    if (!print || !Nad_Get_EC2_Params()) return;
    KAV_setFlags(print, 896);
    KAV_reserveSpaceCM(print, 6.0);
    Nad_Print_Put(print, "#SHOWTABLE\n1 1 0\n Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
    print->Printf(" %s\n", Nad_Get_Active_Name().c_str());
    print->Write("0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(print, 1, -0.5);
    Nad_EC2_Row_Flags();
    Nad_Print_EC2_Building(print);
    if (EC2_Group_On(27)) Nad_Print_EC2_Fire(print);
    if (EC2_Group_On(31)) Nad_Print_EC2_Bridges(print);
}
