// Texts that describe an action's category under the current view norm
// (XEinw_View_Norm), for the editor's overview, its print and the combination
// lists.

#include "actions/xeinw_describe.h"

#include <array>

#include "actions/xeinw.h"
#include "platform/codepage.h"

namespace {

// Plain ASCII, so it reads the same with or without Cp850, and the functions below return it
// either way.
const char* const UNKNOWN = "????????";

// Returns UTF-8; the callers convert it. Norm0 uses all eleven texts, Norm1 only those for ψ types
// 1, 2, 3, 7 and 8, so a change of wording here shows under both norms.
const char* Variable_Text(int psi) {
    switch (psi) {
    case 1: return "veränderliche Nutzlasten in Wohn-, Büroräumen";
    case 2: return "veränderliche Nutzlasten in Versammlungs-, Verkaufsräumen";
    case 3: return "veränderliche Nutzlasten in Lagerräumen";
    case 4: return "veränderliche Verkehrslasten - Fahrzeuge bis 30 kN";
    case 5: return "veränderliche Verkehrslasten - Fahrzeuge bis 160 kN";
    case 6: return "veränderliche Dachlasten";
    case 7: return "veränderliche Schneelasten";
    case 8: return "veränderliche Windlasten";
    case 9: return "veränderliche Temperaturlasten";
    case 10: return "veränderliche Baugrundsetzungen";
    case 11: return "sonstige veränderliche Einwirkungen";
    default: return UNKNOWN;
    }
}

const char* const ACCIDENTAL = "Sonderlast für außergewöhnliche Bemessungssituation";

// The ψ type matters for categories 2 and 4 only. Category 4 accepts just 9 to 11 and has its own
// wording: ψ type 9 reads "Zwang aus Temperatur" here, but "veränderliche Temperaturlasten" in
// category 2.
std::string Norm0(int c, int p) {
    switch (c) {
    case 1: return Cp850("ständige Lasten");
    case 2: return Cp850(Variable_Text(p));
    // The byte \xC0 is joined on after the conversion because it is already meant for the output
    // code page; alone it is not valid UTF-8 and must not pass through Cp850.
    case 3: return Cp850("Flüssigkeitsdruck/Maschinenlasten (") + "\xC0" + "=1.35)";
    case 4:
        switch (p) {
        case 9: return "Zwang aus Temperatur";
        case 10: return "Zwang aus Baugrundsetzungen";
        case 11: return "Zwang aus sonstigen Einwirkungen";
        default: return UNKNOWN;
        }
    case 5: return "Vorspannung";
    case 6: return Cp850(ACCIDENTAL);
    case 7: return "Erdbebenlast";
    default: return UNKNOWN;
    }
}

// Categories 2 to 5 are treated alike and the ψ type alone picks the text. ψ types without a text
// of their own share the general one: 6 reads "veränderliche Dachlasten" under Norm0 but "sonstige
// veränderliche Einwirkungen" here. Category 7 is unknown.
std::string Norm1(int c, int p) {
    switch (c) {
    case 1: return Cp850("ständige Lasten");
    case 2: case 3: case 4: case 5:
        switch (p) {
        case 1: case 2: case 3: case 7: case 8: return Cp850(Variable_Text(p));
        case 4: case 5: case 6: case 9: case 10: case 11: return Cp850("sonstige veränderliche Einwirkungen");
        default: return UNKNOWN;
        }
    case 6: return Cp850(ACCIDENTAL);
    default: return UNKNOWN;
    }
}

}  // namespace

// The result depends on the global view norm, so a text kept by a caller goes stale when the norm
// changes. Only norms 0 and 1 look at the ψ type. Category 4 with ψ type 9 gives "Zwang aus
// Temperatur" under norm 0, "veränderliche Lasten" under 2, "Zwangslasten" under 3 and the unknown
// text under 5. Category 7 has a text under norm 0 only.
std::string Describe_XEinw_Category(int c, int p) {
    const std::string permanent = Cp850("ständige Lasten");
    const std::string variable = Cp850("veränderliche Lasten");
    switch (XEinw_View_Norm) {
    case 0: return Norm0(c, p);
    case 1: return Norm1(c, p);
    case 2:
        if (c == 1) return permanent;
        if (c >= 2 && c <= 5) return variable;
        if (c == 6) return Cp850(ACCIDENTAL);
        return UNKNOWN;
    case 3:
        if (c == 1) return permanent;
        // Category 6 counts as variable here and under norm 4, whereas norms 0, 1, 2 and 5 give it
        // the accidental text.
        if (c == 2 || c == 3 || c == 5 || c == 6) return variable;
        if (c == 4) return "Zwangslasten";
        return UNKNOWN;
    case 4:
        if (c == 1) return permanent;
        if (c >= 2 && c <= 6) return variable;
        return UNKNOWN;
    case 5:
        // Bridges: the categories that the bridge panes offer.
        if (c == 1) return permanent;
        if (c == 2) return variable;
        if (c == 5) return "Vorspannung";
        if (c == 6) return Cp850(ACCIDENTAL);
        return UNKNOWN;
    default:
        return UNKNOWN;
    }
}

// The numbers are those that Describe_XEinw_Category switches on, so a new norm needs a case in
// both functions.
std::string XEinw_Norm_Name(int norm) {
    switch (norm) {
    case 0: return "DIN 1055-100 bzw. Eurocode";
    case 1: return "Eurocode";
    case 2: return "DIN 18800";
    case 3: return "DIN 1045 (1988)";
    case 4: return "DIN 1052 (1988)";
    case 5: return Cp850("DIN 1072 bzw. Brückenbau");
    default: return "?????";
    }
}

// The folder type is the index into the table, from 0 "Eigengewicht G1" to 26 "externe
// Vorspannung", so reordering would rename existing folders. The size must match the number of
// names: a larger one would leave null pointers at the end that pass the range test.
std::string XEinw_Bridge_Type_Name(int type) {
    static const std::array<const char*, 27> names = {
        "Eigengewicht G1", "Eigengewicht G2", "Eigengewicht G3", "horizontaler Erddruck",
        "Vorspannung mit sofortigem Verbund", "Vorspannung mit nachträgl. Verbund", "wahrscheinliche Stützensenkung",
        "mögliche Stützensenkung", "Lagerwechsel", "alt. gleichmäßige Temperatur", "alt. ungleichmäßige Temperatur",
        "alternative Windlast", "Restflächenlast (p=3.0 kN/m2)", "Gehwegflächenlast (p=5.0 kN/m2)", "alternative Spur",
        "Hauptspur", "Flächenüberlast einer Hauptspur", "Tandem-Stellung einer Hauptspur", "alternative Erdbebenlast",
        "alternative Sonderlast", "Fahrzeug LM3", "alternative Eisenbahnlasttypen", "alternative UIC71-Stellungen",
        "alternative SW/0-Stellungen", "alternative SW/2-Stellungen", "verbundlose Vorspannung", "externe Vorspannung"};
    if (type < 0 || type >= static_cast<int>(names.size())) return {};
    return Cp850(names[static_cast<std::size_t>(type)]);
}
