// The print chapter of the steel parameters (EN 1993), one table per part.

#include <array>
#include <string>

#include "nad/nad_catalogue.h"
#include "nad/nad_common.h"
#include "nad/nad_prints.h"
#include "nad/nad_set.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"

// Prints the steel parameters of the active national annex as a chain of print-list tables.
// Nad_Print_EC3_Params writes the title and then calls the part printers in a fixed order. Each
// part fetches the parameter block, recomputes the shared flags in Nad_EC3_Rows and writes only
// the rows that are on, so a part can also be called alone. A table opened by Table_Head stays
// open until its caller writes #END_OF_TEXT.
std::array<int, EC3_ROW_COUNT> Nad_EC3_Rows = {};

// Clears all flags first, so no row of an earlier call survives. Filter flags, when present,
// decide alone; otherwise the application number picks the rows. Application 34 or 242, for
// example, turns on rows 0 and 4, and an application not listed gets none.
void Nad_EC3_Row_Flags() {
    auto& r = Nad_EC3_Rows;
    r.fill(0);
    if (Nad_Filter_Has_Flags()) {
        for (int p = 0; p < EC3_ROW_COUNT; ++p) r[static_cast<std::size_t>(p)] = Nad_Filter_Shows(3, p);
        return;
    }
    // The lists below hold plain row numbers, so reordering NadEC3Row would change which rows they
    // switch on.
    auto set = [&](std::initializer_list<int> rows) {
        for (int p : rows) r[static_cast<std::size_t>(p)] = 1;
    };
    switch (Nad_Current_Application()) {
        case 150: set({0, 1, 2, 3}); break;
        case 151: set({0, 1, 4, 5}); break;
        case 152:
        case 153: set({0, 1, 2}); break;
        case 154: set({0, 1, 2, 6}); break;
        case 34:
        case 242: set({0, 4}); break;
        default: break;
    }
    // Reached only without filter flags; it overrides the choice by application, including the
    // empty one.
    if (Nad_Registry.Nad_Show_All_Rules) r.fill(1);
}

namespace {

bool EC3_Row_On(NadEC3Row row) { return Nad_EC3_Rows[row] != 0; }

// Writes a closed title table, then opens the value table with its column heads. The caller adds
// the rows and must end the table, even when no row was on.
void Table_Head(KavStream* print, int key, bool with_name) {
    print->Write("#SHOWTABLE\n0 0 1\n");
    print->Printf(" %s", Nad_Standard_Text(key, 0, 0).c_str());
    if (with_name) print->Printf(", NA %s", Nad_Get_Active_Name().c_str());
    print->Write("\n0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(print, 1, -0.5);
    print->Write("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n");
    print->Write(" Kapitel      Wert                          Bedeutung\n");
}

// The symbol is five bytes longer than its index, and %-11.11s both pads and cuts at 11 bytes. An
// index may thus have at most six characters: M3,ser gives exactly 11, and a seventh would push
// out the closing bytes after the index. The meaning is converted before %-40s pads it, so the
// width counts converted bytes.
void Factor_Row(KavStream* print, const std::string& index, double value, const char* meaning) {
    const std::string symbol = "\xC0\xCE\\" + index + "\xCEr";
    print->Printf("              %-11.11s = %-5.2lf               %-40s\n", symbol.c_str(), value,
                  Nad_Print_Text(meaning).c_str());
}

std::string M(int n) { return "M" + std::to_string(n); }

}  // namespace

// Prints one table for the imperfection, factor and lateral torsional rows and, if its row is on,
// a separate one for fire. The first is written even when none of its rows is on; it then holds
// only the column heads.
void Nad_Print_EC3_1_Part(KavStream* print) {
    const NadEC3Params* block = Nad_Get_EC3_Params();
    if (!print || !block) return;
    const NadEC3_1Params& b = block->part1;
    Nad_EC3_Row_Flags();
    Table_Head(print, 12, true);
    if (EC3_Row_On(EC3_ROW_IMPERFECTIONS)) {
        print->Write(" 5.3.2(3)b)   elastisch     plastisch       eingepr\x84gte Vorkr\x81mmung von Bauteilen\n");
        // The order must match bow_elastic and bow_plastic, which are read with the same index.
        // Those arrays hold the denominator of the ratio: a stored 250 prints as 1/250.
        static const char* const curves[5] = {"Knicklinie a0", "Knicklinie a", "Knicklinie b", "Knicklinie c",
                                              "Knicklinie d"};
        for (std::size_t i = 0; i < 5; ++i)
            print->Printf("              e\xCE\\0\xCEr/L = 1/%-3.0lf  e\xCE\\0\xCEr/L = 1/%-3.0lf    %-40s\n",
                          b.bow_elastic[i], b.bow_plastic[i], curves[i]);
    }
    // This row gates the whole block: the rupture, bolt note and accidental rows print nothing
    // when it is off.
    if (EC3_Row_On(EC3_ROW_STEEL_FACTORS)) {
        // Without the bolt note the heading names the persistent situation; with it that column
        // stays empty.
        Nad_Print_Put(print, EC3_Row_On(EC3_ROW_BOLT_BEARING_NOTE)
                                 ? " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n"
                                 : " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n");
        Factor_Row(print, M(0), b.gamma_M_persistent[0], "Querschnittsversagen");
        Factor_Row(print, M(1), b.gamma_M_persistent[1], "Stabilitätsversagen");
        if (EC3_Row_On(EC3_ROW_TENSION_RUPTURE)) {
            Factor_Row(print, M(2), b.gamma_M_persistent[2], "Bruchversagen infolge Zug");
            if (EC3_Row_On(EC3_ROW_BOLT_BEARING_NOTE)) {
                Nad_Print_Put(print, "                                            bzw. Beanspruchbarkeit von Schrauben,\n");
                Nad_Print_Put(print, "                                            Schweißnähten, Blechen auf Lochleibung\n");
            }
        }
        if (EC3_Row_On(EC3_ROW_ACCIDENTAL)) {
            Nad_Print_Put(print, "              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n");
            Factor_Row(print, M(0), b.gamma_M_accidental[0], "Querschnittsversagen");
            Factor_Row(print, M(1), b.gamma_M_accidental[1], "Stabilitätsversagen");
            if (EC3_Row_On(EC3_ROW_TENSION_RUPTURE))
                Factor_Row(print, M(2), b.gamma_M_accidental[2], "Bruchversagen infolge Zug");
        }
    }
    if (EC3_Row_On(EC3_ROW_LATERAL_TORSIONAL)) {
        print->Write(" 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n");
        // Only the value 1 selects the first text; any other value prints that the factor is not
        // applied.
        print->Write(b.chi_LT_modified == 1 ? "              von \xBC\xCE\\LT\xCEr ansetzen              Allgemeiner Fall\n"
                                            : "              von \xBC\xCE\\LT\xCEr nicht ansetzen        Allgemeiner Fall\n");
        print->Printf(" 6.3.2.3(1)   \xC5\xCE\\LT,0\xCEr = %-5.2lf                 Schlankheitsgrad Gl. (6.57)\n",
                      b.lambda_LT_0);
        print->Printf("              \xBB = %-5.2lf                     Korrekturfaktor Gl. (6.57)\n", b.beta_LT);
        // Exactly one of three lines is printed. A given f wins over the k value, and the
        // reference to the table wins over the single number.
        if (b.f_given)
            print->Printf(" 6.3.2.3(2)   Faktor f = %-5.2lf              Berechnung des Abminderungsfaktors "
                          "\xBC\xCE\\LT\xCEr\n",
                          b.f_factor);
        else if (b.kc_from_table)
            print->Write(" 6.3.2.3(2)   Beiwert k\xCE\\c\xCEr aus Tabelle 6.6    Berechnung des Abminderungsfaktors "
                         "\xBC\xCE\\LT\xCEr\n");
        else
            print->Printf(" 6.3.2.3(2)   Beiwert k\xCE\\c\xCEr = %-5.3lf            Berechnung des Abminderungsfaktor "
                          "\xBC\xCE\\LT\xCEr\n",
                          b.kc_value);
    }
    print->Write("#END_OF_TEXT\n");
    if (EC3_Row_On(EC3_ROW_FIRE)) {
        Table_Head(print, 31, true);
        Nad_Print_Put(print, " 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n");
        Factor_Row(print, "M,fi", b.gamma_M_fi, "mechanisches Versagen");
        print->Write("#END_OF_TEXT\n");
    }
}

// Needs both the steel factor row and the joint row. The test stands before Table_Head, so a row
// that is off leaves no empty table.
void Nad_Print_EC3_Joints(KavStream* print) {
    const NadEC3Params* block = Nad_Get_EC3_Params();
    if (!print || !block) return;
    Nad_EC3_Row_Flags();
    if (!EC3_Row_On(EC3_ROW_STEEL_FACTORS) || !EC3_Row_On(EC3_ROW_JOINTS)) return;
    const NadEC3_8Params& b = block->part8;
    Table_Head(print, 13, true);
    Nad_Print_Put(print, " 2.2(2)                                     Teilsicherheitsbeiwerte für Anschlüsse\n");
    Factor_Row(print, M(3), b.gamma_M3, "Gleitfestigkeit (Kat.C, GZT)");
    Factor_Row(print, "M3,ser", b.gamma_M3_ser, "Gleitfestigkeit (Kat.B, GZG)");
    Factor_Row(print, M(4), b.gamma_M4, "Injektionsschrauben");
    Factor_Row(print, M(6) + ",ser", b.gamma_M6_ser, "Bolzen (GZG)");
    Factor_Row(print, M(7), b.gamma_M7, "Vorspannung hochfester Schrauben");
    Factor_Row(print, M(5), b.gamma_M5, "Hohlprofile in Fachwerken");
    print->Write("#END_OF_TEXT\n");
}

void Nad_Print_EC3_Plate_Buckling(KavStream* print) {
    const NadEC3Params* block = Nad_Get_EC3_Params();
    if (!print || !block) return;
    Nad_EC3_Row_Flags();
    if (!EC3_Row_On(EC3_ROW_PLATE_BUCKLING)) return;
    Table_Head(print, 24, true);
    Nad_Print_Put(print, " 3.1(1)       Anmerkung %d                   zur Berücksichtigung der Schubverzerrungen\n",
                  block->part8.shear_lag_note);
    print->Printf(" 5.1(2)       \xC1 = %-5.2lf                     Beiwert zur Berechnung des Schubbeulens\n",
                  block->part8.eta);
    print->Write("#END_OF_TEXT\n");
}

void Nad_Print_EC3_Fatigue(KavStream* print) {
    const NadEC3Params* block = Nad_Get_EC3_Params();
    if (!print || !block) return;
    Nad_EC3_Row_Flags();
    if (!EC3_Row_On(EC3_ROW_FATIGUE)) return;
    const auto& f = block->part8.gamma_Mf;
    Table_Head(print, 26, true);
    // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
    // and the d would otherwise become part of it.
    print->Write(" 3(7)         Schadensfolgen                Teilsicherheitsbeiwert f\x81r Erm\x81" "dung\n");
    print->Write("              niedrig        hoch           \n");
    // gamma_Mf is stored column by column: indexes 0 and 1 belong to low consequences, 2 and 3 to
    // high ones, with damage tolerance at the even index. Each printed line therefore takes two
    // values that lie two apart.
    print->Printf("              \xC0\xCE\\Mf\xCEr = %-5.2lf    \xC0\xCE\\Mf\xCEr = %-5.2lf    Schadenstoleranz\n", f[0], f[2]);
    Nad_Print_Put(print, "              @g@_Mf@r = %-5.2lf    @g@_Mf@r = %-5.2lf    Versagen ohne Vorankündigung\n", f[1],
                  f[3]);
    print->Write("#END_OF_TEXT\n");
}

void Nad_Print_EC3_Crane_Runways(KavStream* print) {
    const NadEC3Params* block = Nad_Get_EC3_Params();
    if (!print || !block) return;
    Nad_EC3_Row_Flags();
    if (!EC3_Row_On(EC3_ROW_CRANE_RUNWAYS)) return;
    Table_Head(print, 27, true);
    print->Printf(" 7.5(1)       \xC0\xCE\\M,ser\xCEr  = %-5.2lf               Teilsicherheitsbeiwert (GZG)\n",
                  block->part8.gamma_M_ser_crane);
    print->Write("#END_OF_TEXT\n");
}

// Sets the layout and writes the title with the annex name before any part. The order of the calls
// is the order of the tables in the print.
void Nad_Print_EC3_Params(KavStream* print) {
    if (!print || !Nad_Get_EC3_Params()) return;
    KAV_setFlags(print, 896);
    KAV_setMarginsCM(print, 1, 0, 0);
    KAV_reserveSpaceCM(print, 6.0);
    Nad_Print_Put(print, "#SHOWTABLE\n1 1 0\n");
    Nad_Print_Put(print, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
    print->Printf(" %s\n", Nad_Get_Active_Name().c_str());
    print->Write("0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(print, 1, -0.5);
    Nad_Print_EC3_1_Part(print);
    Nad_Print_EC3_Joints(print);
    Nad_Print_EC3_Plate_Buckling(print);
    Nad_Print_EC3_Fatigue(print);
    Nad_Print_EC3_Crane_Runways(print);
}
