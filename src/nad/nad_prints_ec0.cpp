// The load-factor chapters of the print list: buildings and bridges.

#include <string>

#include "nad/nad_common.h"
#include "nad/nad_entry_hooks.h"
#include "nad/nad_prints.h"
#include "nad/nad_set.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"

namespace {

// Writes the partial and combination factors of the active EC0 block to the print list as a
// building and a bridge chapter, and hands out the bridge labels to callers elsewhere.
// Nad_Print_EC0_Params checks the stream and the block; the chapter helpers then dereference the
// block without a test. Tables are set two abreast: the vertical position is stored, the left side
// printed, the position restored and the right side printed at a wider margin. The order of the
// labels must match the factor arrays, since one index selects both.
const char* const Bridge_Action_Labels[NAD_EC0_BRIDGE_ACTIONS] = {
    "ständige Lasten", "Vorspannung linear", "Vorspannung nichtlinear", "Vorspannung lokal",
    "Setzung linear", "Setzung nichtlinear", "Straßenverkehr", "Fußgängerverkehr",
    "Schienenverkehr Lastgruppe 11 bis 31", "Schienenverkehr Lastgr. 16, 17, SW/2", "veränderliche Lasten", "",
    "Temperatur", "", ""};

const char* const Road_Row_Labels[NAD_EC0_ROAD_ROWS] = {
    "gr1a Doppelachse", "gr1a Gleichmäßig verteilte Last", "gr1a Geh- und Radwegbelastung", "gr1b (Einzelachse)",
    "gr2 (Horizontalkräfte", "gr3 (Gehwegbelastung)", "gr4 (LM4 - Menschengedränge)",
    "gr5 (LM5 - Spezialfahrzeuge)", "Wind ständige Bemessungssituation", "Temperatur", "Baugrundsetzungen",
    "Temperaturlasten", "Schneelasten (Bauzeit)", "Lasten aus Bauausführung"};

// Each label holds exactly two inline codes, gr1 and gr2 by way of a subscripted blank, so one
// padding width in Bridge_Chapter fits the whole table.
const char* const Foot_Row_Labels[NAD_EC0_FOOT_ROWS] = {"gr1@_ @r", "Q@_fwk@r", "gr2@_ @r", "F@_wk@r",
                                                   "T@_k@r", "Q@_Sn,k@r", "Q@_c@r"};

// Rows 8 and 25 hold just the first half of their text; Bridge_Chapter prints the second half on a
// line of its own. Rows 26 to 30 carry inline codes and get wider padding there, so inserting a
// row here would shift those fixed indices.
const char* const Rail_Row_Labels[NAD_EC0_RAIL_ROWS] = {
    "LM 71", "SW/0", "SW/2", "Unbeladener Zug", "HSLM", "Seitenstoä", "Lasten auf Dienstwege", "Betriebslastenzug",
    "Horizontaler Erddruck infolge", "Aerodynamische Einwirkungen", "gr11 (LM 71 + SW/0)", "gr12 (LM 71 + SW/0)",
    "gr13 (Bremsen/Anfahren)", "gr14 (Zentrifugalkraft/Seitenstoß)", "gr15 (unbeladener Zug)", "gr16 (SW/2)",
    "gr17 (SW/2)", "gr21 (LM 71 +SW/0)", "gr22 (LM 71 +SW/0)", "gr23 (Bremsen/Anfahren)",
    "gr24 (Zentrifugalkraft/Seitenstoß)", "gr26 (SW/2)", "gr27 (SW/2)", "gr31 (LM 71 +SW/0)",
    "Aerodynamische Einwirkungen", "Allgemeine Lasten aus", "F@_wk@r   ", "F@_W@^**   @r", "T@_k@r   ",
    "Q@_Sn,k@r (Bauausführung)   ", "Q@_c@r   "};

// Indexed by the situation passed to Gamma_Table, so the order must stay that of the NAD_SIT_
// constants.
const char* const Situation_Headings[NAD_EC0_SITUATIONS] = {
    " @HTeilsicherheitsfaktoren für Einwirkungen\n  der ständigen und vorübergehenden Bemessungssituation\n",
    " @HTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen Bemessungssituation\n",
    " @HTeilsicherheitsfaktoren für Einwirkungen\n  der Erdbebenbemessungssituation\n",
    " @HTeilsicherheitsfaktoren für Einwirkungen\n  der Gebrauchstauglichkeits- und Ermüdungsnachweise\n"};

void Put(KavStream* print, const char* utf8) { print->Write(Nad_Print_Text(utf8)); }

// Converts a label before Printf pads it: a German letter is two bytes in UTF-8 but one in code
// page 850, so padding the raw text would leave its row a column short.
std::string T(const char* utf8) { return Nad_Print_Text(utf8); }

void Title(KavStream* print, const char* title) {
    Put(print, "#SHOWTABLE\n1 1 0\n");
    Put(print, title);
    print->Printf(" %s\n", Nad_Get_Active_Name().c_str());
    Put(print, "0 0 -1 -1\n");
    Put(print, "#END_OF_TEXT\n");
}

// Prints one situation's sup and inf factors. The entries of types index both the factors and the
// labels and are not range-checked, so the caller must pass valid ones.
void Gamma_Table(KavStream* print, int situation, const std::vector<int>& types, bool bridge) {
    const NadEC0Params& b = *Nad_Get_EC0_Params();
    Put(print, "#SHOWTABLE\n0 1 1\n");
    Put(print, Situation_Headings[situation]);
    // The column positions follow from the row format: one leading blank and a label of 37 put the
    // blank before the first number at offset 38, and the next one six further at 44. For
    // buildings 33 gives 34 and 40. Change them together.
    Put(print, bridge ? "1 0 -1 -1 2\n 38 44\n" : "1 0 -1 -1 2\n 34 40\n");
    const int width = bridge ? 37 : 33;
    print->Printf(" %-*s  %s\n", width, "Einwirkungsart", T("@g@_Fsup@r @g@_Finf@r").c_str());
    for (int type : types) {
        const std::size_t s = static_cast<std::size_t>(situation), t = static_cast<std::size_t>(type);
        const NadGammaPair& g = bridge ? b.gamma_bridge[s][t] : b.gamma_building[s][t];
        const std::string label = bridge ? T(Bridge_Action_Labels[type]) : Nad_EC0_Building_Action_Label(type);
        print->Printf(" %-*s %5.2lf %5.2lf\n", width, label.c_str(), g.sup, g.inf);
    }
    Put(print, "#END_OF_TEXT\n");
}

void Building_Chapter(KavStream* print) {
    const NadEC0Params& b = *Nad_Get_EC0_Params();
    KAV_setFlags(print, 896);
    KAV_reserveSpaceCM(print, 6.0);
    Title(print, " Lastfaktoren (Hochbau) des nationalen Anhangs\n");
    KAV_setYPositionCM(print, 1, -0.5);
    KAV_storeYPosition(print, 4);
    KAV_setMarginsCM(print, 1, 0, 0);
    // Types 0 to 4 appear in the four building tables; the accidental one adds type 5 and the
    // seismic one type 6.
    Gamma_Table(print, NAD_SIT_PERSISTENT, {0, 1, 2, 3, 4}, false);
    KAV_restoreYPosition(print, 4);
    KAV_setMarginsCM(print, 65537, 9.5, 0);
    Gamma_Table(print, NAD_SIT_ACCIDENTAL, {0, 1, 2, 3, 4, 5}, false);
    KAV_setYPositionCM(print, 4, 0);
    KAV_setMarginsCM(print, 1, 0, 0);
    KAV_reserveSpaceCM(print, 5.0);
    KAV_storeYPosition(print, 4);
    Gamma_Table(print, NAD_SIT_SEISMIC, {0, 1, 2, 3, 4, 6}, false);
    KAV_restoreYPosition(print, 4);
    KAV_setMarginsCM(print, 65537, 9.5, 0);
    Gamma_Table(print, NAD_SIT_SERVICEABILITY, {0, 1, 2, 3, 4}, false);
    KAV_setYPositionCM(print, 4, 0);
    KAV_setMarginsCM(print, 1, 0, 0);
    KAV_reserveSpaceCM(print, 8.0);

    Put(print, "#SHOWTABLE\n0 1 1\n");
    Put(print, " @HKombinationsbeiwerte\n");
    Put(print, " Die Werte in der @p@_2E@r-Spalte sind die @p@_2@r-Werte für die Erdbebenbemessungssituation\n");
    Put(print, "1 0 -1 -1 4\n 30 41 47 53\n");
    print->Printf(" %-30s %-10s  %s\n", "Einwirkung", "Kategorie",
                  T("@p@_0@r    @p@_1@r    @p@_2@r    @p@_2E@r ").c_str());
    for (int i = 0; i < NAD_EC0_BUILDING_CATEGORIES; ++i) {
        const NadPsiBuilding& p = b.psi_building[static_cast<std::size_t>(i)];
        print->Printf(" %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", Nad_EC0_Building_Category_Label(i).c_str(),
                      Nad_EC0_Building_Category_Code(i).c_str(), p.psi0, p.psi1, p.psi2, p.psi2_seismic);
    }
    Put(print, "#END_OF_TEXT\n");
    Put(print, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
    Put(print, " @HAnmerkung:@r Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, sonstige "
               "Einwirkungen\n");
    Put(print, "            sind nicht Teil der EN 1990 (Eurocode).\n");
    Put(print, "#END_OF_TEXT\n");
    KAV_resetMaxMargin(print);
}

void Psi_Row(KavStream* print, int width, const char* label, const NadPsiTriple& p) {
    print->Printf(" %-*s %5.2lf %5.2lf %5.2lf\n", width, T(label).c_str(), p.psi0, p.psi1, p.psi2);
}

void Bridge_Chapter(KavStream* print) {
    const NadEC0Params& b = *Nad_Get_EC0_Params();
    KAV_setFlags(print, 896);
    KAV_reserveSpaceCM(print, 6.0);
    if (Nad_Registry.Nad_Show_All_Rules == 0) {
        Put(print, "#SHOWTABLE\n1 0 0\n");
        Put(print, " Nationale Anhänge zu den Eurocodes\n");
        Put(print, "0 0 -1 -1\n");
        Put(print, "#END_OF_TEXT\n");
    }
    Title(print, " Lastfaktoren (Brückenbau) des nationalen Anhangs\n");
    KAV_setYPositionCM(print, 1, -0.5);
    KAV_storeYPosition(print, 4);
    KAV_setMarginsCM(print, 1, 0, 0);
    // The four situations share this list, unlike the building tables. It jumps from 10 to 12, so
    // a plain counting loop cannot replace it.
    const std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    Gamma_Table(print, NAD_SIT_PERSISTENT, types, true);
    KAV_restoreYPosition(print, 4);
    KAV_setMarginsCM(print, 65537, 9.0, 0);
    Gamma_Table(print, NAD_SIT_ACCIDENTAL, types, true);
    KAV_setYPositionCM(print, 4, 0);
    KAV_setMarginsCM(print, 1, 0, 0);
    KAV_reserveSpaceCM(print, 5.0);
    KAV_storeYPosition(print, 4);
    Gamma_Table(print, NAD_SIT_SEISMIC, types, true);
    KAV_restoreYPosition(print, 4);
    KAV_setMarginsCM(print, 65537, 9.0, 0);
    Gamma_Table(print, NAD_SIT_SERVICEABILITY, types, true);
    KAV_setYPositionCM(print, 4, 0);
    KAV_setMarginsCM(print, 1, 0, 0);
    KAV_storeYPosition(print, 4);
    KAV_reserveSpaceCM(print, 11.0);

    const std::string psi_header = T("@p@_0@r    @p@_1@r    @p@_2@r ");
    Put(print, "#SHOWTABLE\n0 1 0\n");
    Put(print, " @HKombinationsbeiwerte Straßenbrücken\n");
    Put(print, "1 0 -1 -1 3\n 34 40 46\n");
    print->Printf(" %-33s   %s\n", "Einwirkung", psi_header.c_str());
    for (int i = 0; i < NAD_EC0_ROAD_ROWS; ++i) Psi_Row(print, 33, Road_Row_Labels[i], b.psi_road_bridge[static_cast<std::size_t>(i)]);
    Put(print, "#END_OF_TEXT\n");
    // No position is restored before this table, so it continues below the road table in the left
    // column, and the rail table goes beside both.
    Put(print, "#SHOWTABLE\n0 1 0\n");
    Put(print, " @HKombinationsbeiwerte Fußgängerbrücken\n");
    Put(print, "1 0 -1 -1 3\n 34 40 46\n");
    print->Printf(" %-33s   %s\n", "Einwirkung", psi_header.c_str());
    // 37 is the 33 of the road rows plus four bytes for the two inline codes in each label, which
    // take no room on paper.
    for (int i = 0; i < NAD_EC0_FOOT_ROWS; ++i) Psi_Row(print, 37, Foot_Row_Labels[i], b.psi_footbridge[static_cast<std::size_t>(i)]);
    Put(print, "#END_OF_TEXT\n");

    KAV_restoreYPosition(print, 4);
    KAV_setMarginsCM(print, 65537, 9.0, 0);
    KAV_reserveSpaceCM(print, 12.0);
    Put(print, "#SHOWTABLE\n0 1 0\n");
    Put(print, " @HKombinationsbeiwerte Eisenbahnbrücken\n");
    Put(print, "1 0 -1 -1 3\n 35 41 47\n");
    print->Printf(" %-34s   %s\n", "Einwirkung", psi_header.c_str());
    const auto& r = b.psi_rail_bridge;
    for (int i = 0; i < NAD_EC0_RAIL_ROWS; ++i) {
        const NadPsiTriple& p = r[static_cast<std::size_t>(i)];
        const std::string label = T(Rail_Row_Labels[i]);
        // These three rows show the letter a in the psi1 column instead of a number; its value
        // depends on how many tracks are loaded and stands in the note below the table.
        if (i == 0 || i == 1 || i == 8) {
            print->Printf(" %-34s %5.2lf   a   %5.2lf\n", label.c_str(), p.psi0, p.psi2);
            if (i == 8) print->Printf(" %-34s\n", T("Überschreitung der Verkehrslasten").c_str());
        } else if (i >= 26) {
            // The inline codes count as two bytes each in the padding: two codes turn 34 into 38,
            // and row 27 with its additional superscript has three and needs 40.
            print->Printf(" %-*s %5.2lf %5.2lf %5.2lf\n", i == 27 ? 40 : 38, label.c_str(), p.psi0, p.psi1, p.psi2);
        } else {
            print->Printf(" %-34s %5.2lf %5.2lf %5.2lf\n", label.c_str(), p.psi0, p.psi1, p.psi2);
            if (i == 25) print->Printf(" %-34s\n", T("Instandhaltung für Dienstgehwege").c_str());
        }
    }
    Put(print, "#END_OF_TEXT\n");
    Put(print, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
    Nad_Print_Put(print, " @Ha @r %4.2lf wenn nur 1 Gleis belastet wird\n", b.rail_track_factor[0]);
    Nad_Print_Put(print, "    %4.2lf wenn 2 Gleise gleichzeitg belastet werden\n", b.rail_track_factor[1]);
    Nad_Print_Put(print, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", b.rail_track_factor[2]);
    Put(print, "    belastet werden\n");
    Put(print, "#END_OF_TEXT\n");
    KAV_setMarginsCM(print, 1, 0, 0);
    KAV_resetMaxMargin(print);
}

}  // namespace

// Returns the label as it is printed, already in code page 850 and not UTF-8; a type outside the
// table gives an empty string.
std::string Nad_EC0_Bridge_Action_Label(int type) {
    if (type < 0 || type >= NAD_EC0_BRIDGE_ACTIONS) return {};
    return T(Bridge_Action_Labels[type]);
}

// Table 0 is road, 1 foot and 2 rail. The table number is tested before counts[table] is read, so
// a bad one never indexes the arrays. The result may contain inline codes of the print format, and
// rail rows 8 and 25 return just the first half of their text.
std::string Nad_EC0_Bridge_Psi_Label(int table, int row) {
    const char* const* rows[] = {Road_Row_Labels, Foot_Row_Labels, Rail_Row_Labels};
    const int counts[] = {NAD_EC0_ROAD_ROWS, NAD_EC0_FOOT_ROWS, NAD_EC0_RAIL_ROWS};
    if (table < 0 || table > 2 || row < 0 || row >= counts[table]) return {};
    return T(rows[table][row]);
}

// The chapters are filtered separately, so both, one or neither may appear, and only a filter
// result of exactly 1 prints one.
void Nad_Print_EC0_Params(KavStream* print) {
    if (!print || !Nad_Get_EC0_Params()) return;
    if (Nad_Filter_Shows(0, 0) == 1) Building_Chapter(print);
    if (Nad_Filter_Shows(0, 1) == 1) Bridge_Chapter(print);
}
