// The print tables of the masonry (EC6) and aluminium (EC9) parameters.

#include <array>
#include <string>

#include "nad/nad_catalogue.h"
#include "nad/nad_common.h"
#include "nad/nad_prints.h"
#include "nad/nad_set.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"

// Prints the masonry and aluminium parameters of the active national annex, each as one table of
// factors. Both printers fetch their block, return at once if the print or the block is null, and
// recompute their row flags before testing any row. Code_Head writes a closed title table and
// Column_Heads opens the value table, which the printer itself ends with #END_OF_TEXT. The EC6
// printer puts a title with the annex name in front; the EC9 printer starts directly with its code
// head.
std::array<int, EC6_ROW_COUNT> Nad_EC6_Rows = {0, 0};
std::array<int, EC9_ROW_COUNT> Nad_EC9_Rows = {1, 1, 1};

// Filter flags decide alone when present. Otherwise the masonry factors are on for every
// application and the extra situations only for 94 and 100.
void Nad_EC6_Row_Flags() {
    Nad_EC6_Rows = {0, 0};
    if (Nad_Filter_Has_Flags()) {
        Nad_EC6_Rows[EC6_ROW_MASONRY_FACTORS] = Nad_Filter_Shows(6, EC6_ROW_MASONRY_FACTORS);
        Nad_EC6_Rows[EC6_ROW_EXTRA_SITUATIONS] = Nad_Filter_Shows(6, EC6_ROW_EXTRA_SITUATIONS);
        return;
    }
    const int app = Nad_Current_Application();
    Nad_EC6_Rows[EC6_ROW_MASONRY_FACTORS] = 1;
    Nad_EC6_Rows[EC6_ROW_EXTRA_SITUATIONS] = app == 100 || app == 94 ? 1 : 0;
}

// Unlike EC6, no application number counts here: without filter flags all three rows are on.
void Nad_EC9_Row_Flags() {
    Nad_EC9_Rows = {0, 0, 0};
    if (Nad_Filter_Has_Flags()) {
        for (int p = 0; p < EC9_ROW_COUNT; ++p) Nad_EC9_Rows[static_cast<std::size_t>(p)] = Nad_Filter_Shows(9, p);
        return;
    }
    Nad_EC9_Rows = {1, 1, 1};
}

namespace {

// Leaves no table open, so Column_Heads must follow before rows are written.
void Code_Head(KavStream* print, int key) {
    print->Write("#SHOWTABLE\n0 0 1\n");
    print->Printf(" %s\n", Nad_Standard_Text(key, 0, 0).c_str());
    print->Write("0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(print, 1, -0.5);
}

void Column_Heads(KavStream* print) {
    print->Write("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n");
    print->Write(" Kapitel      Wert                          Bedeutung\n");
}

// The index is wrapped in five more bytes and the field is cut at 11, so six characters are the
// most that fit: Ms,ser fills it exactly.
void Symbol_Factor_Row(KavStream* print, const char* index, double value, const char* meaning) {
    const std::string symbol = std::string("\xC0\xCE\\") + index + "\xCEr";
    print->Printf("              %-11.11s = %-5.2lf               %-40s\n", symbol.c_str(), value,
                  Nad_Print_Text(meaning).c_str());
}

}  // namespace

void Nad_Print_EC6_Params(KavStream* print) {
    const NadEC6Params* b = Nad_Get_EC6_Params();
    if (!print || !b) return;
    Nad_EC6_Row_Flags();
    KAV_setFlags(print, 896);
    KAV_reserveSpaceCM(print, 6.0);
    Nad_Print_Put(print, "#SHOWTABLE\n1 1 0\n");
    Nad_Print_Put(print, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n");
    print->Printf(" %s\n", Nad_Get_Active_Name().c_str());
    Nad_Print_Put(print, "0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(print, 1, -0.5);
    Code_Head(print, 22);
    KAV_setMarginsCM(print, 1, 0, 0);
    Column_Heads(print);
    // This row also gates the extra situations. With both on, four factors are printed; with only
    // this one, two: the persistent and the serviceability factor.
    if (Nad_EC6_Rows[EC6_ROW_MASONRY_FACTORS]) {
        Nad_Print_Put(print, " 2.4.3                                      Teilsicherheitsbeiwerte für Mauerwerk\n");
        Nad_Print_Put(print, "                                            im Grenzzustand der Tragfähigkeit für die\n");
        Nad_Print_Put(print, "              @g@_M@r = %-5.2lf                    - ständige und vorübergehende "
                             "Bemessungssituation\n",
                      b->gamma_M_persistent);
        if (Nad_EC6_Rows[EC6_ROW_EXTRA_SITUATIONS]) {
            Nad_Print_Put(print, "              @g@_M@r = %-5.2lf                    - außergewöhnliche "
                                 "Bemessungssituation\n",
                          b->gamma_M_accidental);
            Nad_Print_Put(print, "              @g@_M@r = %-5.2lf                    - Erdbeben-Bemessungssituation\n",
                          b->gamma_M_seismic);
        }
        Nad_Print_Put(print, " 2.4.4        @g@_M@r = %-5.2lf                    im Grenzzustand der "
                             "Gebrauchstauglichkeit\n",
                      b->gamma_M_serviceability);
    }
    print->Write("#END_OF_TEXT\n");
}

void Nad_Print_EC9_Params(KavStream* print) {
    const NadEC9Params* b = Nad_Get_EC9_Params();
    if (!print || !b) return;
    Nad_EC9_Row_Flags();
    KAV_setFlags(print, 896);
    KAV_reserveSpaceCM(print, 6.0);
    Code_Head(print, 29);
    Column_Heads(print);
    if (Nad_EC9_Rows[EC9_ROW_SECTION_FACTORS]) {
        Nad_Print_Put(print, " 6.1.3(1)     Teilsicherheitsbeiwerte für   Querschnitte / Bauteile \n");
        Symbol_Factor_Row(print, "M0", b->gamma_M0, "Querschnittsversagen");
        Symbol_Factor_Row(print, "M1", b->gamma_M1, "Stabilitätsversagen");
        if (Nad_EC9_Rows[EC9_ROW_TENSION_RUPTURE]) Symbol_Factor_Row(print, "M2", b->gamma_M2, "Bruchversagen infolge Zug");
    }
    // The constant C depends on no row flag, so the table has this entry even when a filter turns
    // all rows off.
    Nad_Print_Put(print, " 6.2.1(5)     Beanspruchbark. d. Querschn.\n");
    // C carries none of the four control bytes of a symbol row, so a field of 7 instead of 11
    // keeps the equals signs in line.
    print->Printf("              %-7.7s = %-5.2lf               %-40s\n", "C", b->constant_C,
                  "Konstante, ANMERKUNG 2");
    // The joint factors need the section row as well; a filter that shows only the joints prints
    // none of them.
    if (Nad_EC9_Rows[EC9_ROW_SECTION_FACTORS] && Nad_EC9_Rows[EC9_ROW_JOINTS]) {
        Nad_Print_Put(print, " 8.1.1(2)     Teilsicherheitsbeiwerte für   Anschlüsse\n");
        Symbol_Factor_Row(print, "Mp", b->gamma_Mp, "Bolzenverbindungen");
        Symbol_Factor_Row(print, "Mw", b->gamma_Mw, "Schweißverbindungen");
        Symbol_Factor_Row(print, "Ms,ser", b->gamma_Ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.");
        Symbol_Factor_Row(print, "Ms,ult", b->gamma_Ms_ult, "Gleitwiderstand im GZ d. Tragf.");
        Symbol_Factor_Row(print, "Ma", b->gamma_Ma, "Geklebte Verbindungen");
        Symbol_Factor_Row(print, "Mp,ser", b->gamma_Mp_ser, "Bolzen im GZ d. Gebrauchst.");
    }
    print->Write("\n#END_OF_TEXT\n");
}
