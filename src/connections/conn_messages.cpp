// Message codes of the connection design and their German texts (code page 850;
// the display fonts draw 0x8C as a diameter sign, 0xF2 >=, 0xF3 <=, 0xA3 Delta
// and 0xCB rho).

#include "connections/conn_messages.h"

#include <string_view>

#include "connections/conn_design_code.h"
#include "platform/codepage.h"

// Turns numeric message codes of the connection design into German text for the design code in
// force, and keeps two bounded global lists in which codes are collected. The public text
// functions look a code up in a static table, pick the DIN EN 1995 or DIN 1052 column, and pass
// that text through Format, which fills in symbols and converts from UTF-8 to the target code
// page. The short table serves the error texts; the long one serves the notes and can refer back
// to the short one. The lists hold bare codes and are independent of the lookup, so a stored code
// gets its wording only when a text function is called, under the design code and annex active
// then.
ConnectionCodeLists Connection_Code_Lists;

// Empties both lists together. Add_Connection_Code only appends, so codes of an earlier
// calculation stay in the global lists until this runs; call it before collecting codes for a new
// one.
void Reset_Connection_Code_Lists() {
    Connection_Code_Lists.first.clear();
    Connection_Code_Lists.second.clear();
}

// Appends a code to one of the two global lists. The code is not checked against the text tables
// and duplicates are kept, so a condition that is reported twice appears twice, in the order of
// the calls.
void Add_Connection_Code(int list, int code) {
    // List 0 is the first list; every other value, negative ones included, selects the second. The
    // reference matters: a copy would take the new code and be discarded at the end of the
    // function.
    auto& v = list == 0 ? Connection_Code_Lists.first : Connection_Code_Lists.second;
    // A full list keeps its first kCapacity codes and ignores later ones without telling the
    // caller. The limit applies to each list separately, so a full first list does not stop
    // entries in the second.
    if (v.size() < ConnectionCodeLists::kCapacity) v.push_back(code);
}

namespace {

// One code with its DIN EN 1995 and DIN 1052 texts (UTF-8 here, code page
// 850 when returned). kSame: the DIN 1052 text is the DIN EN 1995 text;
// nullptr: no text under that code. "%s" stands for the symbols of the code,
// "%%" for a percent sign.
struct Entry {
    // Search key, not an index: the numbering has gaps (kShort goes from 4 to 6 and from 83 to
    // 89), so a row's position says nothing about its code. Keep it unique within a table, because
    // the search stops at the first match.
    int code;
    // Null here does not mean that the code has no text under DIN EN 1995, since Active_Code_Text
    // then takes the DIN 1052 column; code 24 in kShort works this way. In kLong this field may
    // also hold kAsShort, and it is the only column Long_Text tests for that marker.
    const char* ec5;
    // Holds a text of its own, kSame to borrow the ec5 text, or null for no text. Unlike a null
    // ec5, a null here has no fallback: under DIN 1052 the code then counts as having no text.
    const char* din;
};

// A marker recognised by its address, not by its content: the table rows copy this pointer and
// Din_Text compares pointers with ==. Always write the name in a row; a separately typed literal
// with the same byte need not have the same address and would then be printed as text. The same
// holds for kAsShort.
constexpr const char* kSame = "\x01";
// In the long catalogue: the same text as the short one under both codes.
constexpr const char* kAsShort = "\x02";

// Short texts, used for error messages and as the target of the kAsShort rows in kLong. Rows may
// stand in any order because the search is linear. A "%s" in a text needs a matching argument list
// for its code in Format, otherwise the placeholder disappears from the output. A literal percent
// sign is written "%%", as in code 1010.
constexpr Entry kShort[] = {
    {1, "Klammerdurchmesser muss >= 1,5 und <= 2 mm sein", kSame},
    {2, "Klammerdurchmesser muss >= 1,0 und <= 1,6 mm sein", kSame},
    {3, "Verbindungen mit Klammern dürfen nur einschnittig ausgeführt werden", kSame},
    {4, "Durchmesser des Verbindungsmittels <= 0", kSame},
    {6, "Verbindungsmittel ist zu kurz ", kSame},
    {7, "Verbindungsmittel ist zu kurz für zweischnittige Verbindung", kSame},
    {8, "Einschlagtiefe < 4 d ", kSame},
    {9, "Einschraubtiefe < 4 d ", kSame},
    {10, "Nägel, Schrauben oder Klammern können nur in einschnittiger Verbindung mit Blechen ausgeführt werden", kSame},
    {11, "Verbindungsmittel ist zu lang", kSame},
    {12, "Stahl-Stahl-Verbindungen können nicht nachgewiesen werden", kSame},
    {13, "Holz zu dünn, Spaltgefahr gem. Gl. (8.18)", nullptr},
    {14, "Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.19)", "Seitenholz zu dünn, Spaltgefahr gem. Gl. (218)"},
    {15, "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (8.19)", "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (218)"},
    {16, "Mittenholz zu dünn, Spaltgefahr gem. Gl. (8.19)", "Mittenholz zu dünn, Spaltgefahr gem. Gl. (218)"},
    {17, "Hholz zu dünn, Spaltgefahr gem. Gl. (8.19)", nullptr},
    {18, "Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.18)", "Seitenholz zu dünn, Spaltgefahr gem. Gl. (219)"},
    {19, "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (8.18)", "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (219)"},
    {20, "Mittenholz zu dünn, Spaltgefahr gem. Gl. (8.18)", "Mittenholz zu dünn, Spaltgefahr gem. Gl. (219)"},
    {21, "Mindestholzdicke (24mm) des Seitenholz unterschritten, gem. DIN 1052, 7.2.3(1)", kSame},
    {22, "Mindestabstand a1 unterschritten ", kSame},
    {23, "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten ", "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten "},
    {24, nullptr, "Mindestholzdicke (24mm) des Mittenholz unterschritten, gem. DIN 1052, 7.2.3(1)"},
    {25, "Mindestholzdicke (2.25*he) des Seitenholz unterschritten, gem. 8.9 (2)", "Mindestholzdicke (2.25*he) des Seitenholz unterschritten, gem. DIN 1052, 13.3.3(10)"},
    {26, "Mindestholzdicke (3.75*he) des Mittenholz unterschritten, gem. 8.9 (2)", "Mindestholzdicke (3.75*he) des Mittenholz unterschritten, gem. DIN 1052, 13.3.3(10)"},
    {27, "SPAX-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 1.2 nicht zulässig", "SPAX-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 3.1 nicht zulässig"},
    {28, "SPAX-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 1.2 nicht zulässig", "SPAX-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 3.1 nicht zulässig"},
    {29, "ASSY-Schrauben in Verbindung mit Gipskarton gemäß ETA-11/0190, 1.2 nicht zulässig", "ASSY-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 3.1 nicht zulässig"},
    {30, "Holzwerkstoffe dürfen sich nur auf der Seite des Schraubenkopfes befinden (ETA-11/0190, A1.2)", nullptr},
    {31, "ASSY-Schrauben in Verbindung mit Fermacell gemäß ETA-11/0190, 1.2 nicht zulässig", "ASSY-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 3.1 nicht zulässig"},
    {32, "Keine kraftschlüssige Verbindung zum Stahlblech bei Verwendung von Zylinder- oder Tellerkopfschrauben", kSame},
    {33, "gemäß ETA-12/0114 4.2 muss die Holzdicke mindestens 1,2d betragen", "gemäß ETA-11/0190, 4.2 muss die Holzdicke mindestens 1,2d betragen"},
    {34, "gemäß Z-9.1-449, mässen bei Holzwerkstoffen mit Schrauben >=12mm Unterlegscheiben verwendet werden", kSame},
    {35, "gemäß ETA-11/0190 A.1.3.2 muss die Holzdicke mindestens 1,2d betragen", kSame},
    {36, "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 30 mm betragen", kSame},
    {37, "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 40 mm betragen", kSame},
    {38, "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 80 mm betragen", kSame},
    {39, "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 30 mm betragen", kSame},
    {40, "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 40 mm betragen", kSame},
    {41, "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 80 mm betragen", kSame},
    {42, "Kann nicht berechnet werden, da z.Zt. noch keine Zulassung für DIN EN 1995 existiert", nullptr},
    {43, "Kann nicht berechnet werden, da z.Zt. noch keine Zulassung für DIN EN 1995 existiert", nullptr},
    {44, "Bei Dübeln besonderer Bauart muss die Rohdichte < 500kg/m3 sein. ", kSame},
    {45, "Bei Dübeln besonderer Bauart sind nur fär Vollholz, Brett- oder Balkenschichtholz oder Furnierschichtholz zugelassen. ", kSame},
    {46, "Vorderer/Hinterer Mindestrandabstand (e1c, e1t) unterschritten", kSame},
    {47, "gemäß ETA-11/0190, A.2.4.2 muss die Seitenholzdicke mindestens 24 mm betragen", kSame},
    {48, "gemäß ETA-11/0190, A.2.4.2 muss die Mittenholzdicke mindestens 24 mm betragen", kSame},
    {49, "gemäß ETA-11/0190, A.2.4.2 muss die Seitenholzdicke mindestens 30 mm betragen", "gemäß Z-9.1-614, 4.5 muss die Seitenholzdicke mindestens 30 mm betragen"},
    {50, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 40 mm betragen", "gemäß Z-9.1-614, 4.5 muss die Seitenholzdicke mindestens 40 mm betragen"},
    {51, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 80 mm betragen", "gemäß Z-9.1-614, 4.5 muss die Seitenholzdicke mindestens 80 mm betragen"},
    {52, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 100 mm betragen", nullptr},
    {53, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 30 mm betragen", "gemäß Z-9.1-614, 4.5 muss die Mittenholzdicke mindestens 30 mm betragen"},
    {54, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 40 mm betragen", "gemäß Z-9.1-614, 4.5 muss die Mittenholzdicke mindestens 40 mm betragen"},
    {55, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 80 mm betragen", "gemäß Z-9.1-614, 4.5 muss die Mittenholzdicke mindestens 80 mm betragen"},
    {56, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 100 mm betragen", nullptr},
    {57, "gemäß ETA-11/0190, 4.2 dürfen Schrauben %s %s 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden", "gemäß Z-9.1-614, 1.2 dürfen Schrauben %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden"},
    {58, "gemäß ETA-11/0190, 4.2 dürfen Schrauben %s %s 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden", kSame},
    {59, "Schrauben mit d>4 dürfen nur in NKL 1 und 2 verwendet werden (ETA-11/0190, 1.2)", kSame},
    {60, "Schrauben mit d≤4 dürfen nur in NKL 1 verwendet werden (ETA-11/0190, 1.2)", kSame},
    {61, "gemäß ETA-11/0190, A.2.4.2 muss OSB mindestens 12 mm dick sein", nullptr},
    {62, "gemäß ETA-11/0190, A.2.4.2 muss die Spanplatte mindestens 13 mm dick sein", nullptr},
    {63, "SPAX-Schrauben in Laubholz nur mit Vorbohren gemäß Z-9.1-449, 4.3", kSame},
    {64, "Holzwerkstoff- und Stahlplatten sollten gemäß ETA-12/0114, 4.2.2 nur auf der Schraubenkopfseite angebracht sein", kSame},
    {65, "Mindestdicke gemäß ETA-12/0114, 4.2.2 unterschritten", kSame},
    {66, "Klammerdurchmesser muss >= 1 und <= 2 mm sein", kSame},
    {67, "Bei einseitiger Beplankung muss Rippenbreite/-höhe >= 0.25 sein", kSame},
    {68, "av muss bei Klammern <= 150 mm sein", kSame},
    {69, "av muss bei Nägeln <= 150 mm sein", kSame},
    {70, "av muss bei Schrauben <= 200 mm sein", kSame},
    {71, "Schraubendurchmesser muss >= 4.0 mm sein", kSame},
    {72, "Schraubenverbindungen in Fermacell nicht zulässig", kSame},
    {73, "Nagelabstand < 20 d", kSame},
    {74, "Nagelabstand a1 zu klein", kSame},
    {75, "Tafelmindestbreite muss >= H/4 sein", kSame},
    {76, "Bemessungslast Ed muss <= 5.0 KN/m sein", kSame},
    {77, "Verbindungsmittel zu kurz", kSame},
    {78, "Vertikale Rippe/Lamelle zu schmal", "Vertikale Rippe zu schmal"},
    {79, "Horizontale Rippe/Lamelle zu schmal", "Horizontale Rippe zu schmal"},
    {80, "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten", nullptr},
    {81, "Nach NAD dürfen Ring- und Scheibdübel aus Aluminiumlegierung nur in Nutzungsklasse 1 und 2 verwendet werden", "Nach DIN 1052 dürfen Ring- und Scheibdübel aus Aluminiumlegierung nur in Nutzungsklasse 1 und 2 verwendet werden"},
    {82, "fuk = 0", kSame},
    {83, "A = 0", kSame},
    {89, "Berechnung von Sondernägeln nur mit NAD möglich", nullptr},
    {90, "Seitenholz zu kurz", kSame},
    {91, "Mindestabstand a4,tc überschritten, Holz nicht hoch genug", "Mindestabstand a2,tc überschritten, Holz nicht hoch genug"},
    {92, "Spaltgefahr => Seitenholz zu dünn oder Nagel zu dick", kSame},
    {93, "Anzahl der Zeilen muss bei versetzter Anordnung ungerade sein!", kSame},
    {94, "Anzahl der Spalten muss bei gruppierter Anordnung gerade sein!", kSame},
    {95, "Anzahl der Spalten muss bei versetzter Anordnung > 2 sein!", kSame},
    {96, "Es müssen mindestens 2 Verbindungsmittel pro Stoßhälfte gewählt werden!", kSame},
    {97, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", kSame},
    {98, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", kSame},
    {99, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", kSame},
    {100, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", kSame},
    {101, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", kSame},
    {102, "Nagelabstände zu groß (Seitenholz ist zu lang)", kSame},
    {103, "Sparren nicht hoch genug => Verbindungsmittel können nicht untergebracht werden", nullptr},
    {104, "Nagelabstände zu groß, Seitenholz ist zu hoch", kSame},
    {105, "NägelVerbindungsmittel ist zu kurz oder Seitenholz zu dick", kSame},
    {106, "Mindestdicke des Mittelholz unterschritten", kSame},
    {107, "Dübel zu hoch", kSame},
    {108, "Seitenholz zu dünn bzw. Nageldurchmesser zu groß", kSame},
    {109, "Mindestholzdicke im Seitenholz (24 mm) unterschritten", kSame},
    {110, "Mindestabstand a3,t in Faserrichtung zum beanspruchten Rand unterschritten ", kSame},
    {111, "Mindestabstand a3,c in Faserrichtung zum unbeanspruchten Rand unterschritten ", kSame},
    {112, "Mindestabstand a4,t senkrecht zur Faserrichtung zum beanspruchten Rand unterschritten ", kSame},
    {113, "Mindestabstand a4,c senkrecht zur Faserrichtung zum unbeanspruchten Rand unterschritten ", kSame},
    {114, "Vorderer/Hinterer Mindestrandabstand (a3c, a3t) unterschritten", "Vorderer/Hinterer Mindestrandabstand (a1c, a1t) unterschritten"},
    {115, "Oberer/Unterer Mindestrandabstand (a2c, a2t) unterschritten", kSame},
    {116, "Mindestabstand a1 der Verbindungsmittel am Kehlbalken unterschritten", nullptr},
    {117, "Oberer/Unterer Mindestrandabstand am Kehlbalken (a4c, a4t) unterschritten", nullptr},
    {118, "Oberer/Unterer Mindestrandabstand am Sparren (a4c, a4t) unterschritten", nullptr},
    {119, "Bitte mindestens eine gültige Schnittgrößenkombination eingeben", kSame},
    {120, "Zu wenig Verbindungsmittel am Kehlbalkenanschluss gewählt", nullptr},
    {121, "Zu wenig Verbindungsmittel am Sparrenanschluss gewählt", nullptr},
    {122, "Seitenholz 1 nicht hoch genung ", kSame},
    {123, "Seitenholz 2 nicht hoch genung ", kSame},
    {124, "Der Steg ist zu schmal ", kSame},
    {125, "Mindesteblechdicke (3mm) unterschritten", kSame},
    {126, "Blechrandabstand e2 oder e3 zu klein", kSame},
    {127, "Mindestdurchmesser 4mm unterschritten", nullptr},
    {128, "Der charaktistische Wert des Ausziehparameters fax,k muss >= 50E-6 ρρ sein ", kSame},
    {129, "Der Durchmesser muss >= 4mm sein ", kSame},
    {130, "Die Eindringtiefe von lef muss >= 8d sein ", kSame},
    {131, "Der charaktistische Wert des Ausziehparameters fax,k muss >= 4,5 sein ", kSame},
    {132, "Der muss mindestens 3 Schichten durchdringen ", kSame},
    {134, "Dübel aus Aluminium nicht in Nutzungsklasse 3 erlaubt ", nullptr},
    {135, "Rechtes Seitenholz nicht hoch genug ", nullptr},
    {136, "Mittenholz nicht hoch genug ", nullptr},
    {137, "gemäß 8.3.1.2(1) sollte die Eindringtiefe mindestens 8d betragen ", nullptr},
    {138, "Achtung! Eindringtiefe ist < 4d ", nullptr},
    {139, "DIN EN 1995-1-1, NA:2013 8.4 (NA.16) beachten ", nullptr},
    {140, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen ", nullptr},
    {141, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen ", nullptr},
    {142, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 6mm betragen ", nullptr},
    {143, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 8mm betragen ", nullptr},
    {144, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 6mm betragen ", nullptr},
    {145, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 8mm betragen ", nullptr},
    {146, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen ", nullptr},
    {147, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen ", nullptr},
    {148, "gemäß DIN EN 1995-1-1/NA, (NA.11) 8.3.2(1)P dürfen glattschäftige Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden ", nullptr},
    {149, "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe glattschäftiger Nägel mindestens 8d betragen ", nullptr},
    {150, "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe von Nägeln mit profiliertem Schaft mindestens 6d betragen ", nullptr},
    {151, "gemäß DIN EN 1995-1-1, NA 2013(NA.16) sollte die Eindringtiefe von Klammern mindestens 12d betragen ", nullptr},
    {152, "gemäß DIN EN 1995-1-1, 8.7.2(3) sollte die geringste Eindringtiefe 6d betragen ", nullptr},
    {153, "Bei Klammern darf nur die beharzte Länge zur Ermittling von Rax angesetzt werden ", "Bei Klammern darf nur die beharzte Länge zur Ermittlung von Rax angesetzt werden (s. DIN 1052, 12.8.3(1) "},
    {154, "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für glattschäftige Nägel und Sondernägel der Tragfähigkeitsklasse 1 mindestens 12d betragen ", kSame},
    {155, "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für Sondernägel der Tragfähigkeitsklassen 2 und 3 mindestens 8d betragen ", kSame},
    {156, "gemäß DIN 1052, 12.8.1(9) wurde zur Ermittlung von Rax die Einschlagtiefe lef auf 20d begrenzt ", kSame},
    {157, "Fv,Rk nicht ermittelbar ", nullptr},
    {158, "Lochleibungsspannung im Seitenholz nicht ermittelbar ", nullptr},
    {159, "Lochleibungsspannung im Mittenholz nicht ermittelbar ", nullptr},
    {1000, "gemäß Zulassung ETA-03/0050 für Fermacellplatten darf bei einschnittigen Verbindungen mit Nägeln oder Klammern bei überwiegend kurzzeitiger Beanspruchung die charakteristische Tragfähigkeit parallel zum Rand der Gipsfaserplatte um einen Anteil %sFv,Rk erhöht werden ", nullptr},
    {1001, "Bei einschnittigen Holzwerkstoff- Holz- Nagelverbindungen mit Sondernägeln der Tragfähigkeitsklasse 3, nicht jedoch bei Gipskarton- Holz- Verbindungen, darf der charakteristische Wert der Tragfähigkeit Fv,Rk nach NAD 8.3.1.3 (NA.9) um einen Anteil %sFv,Rk erhöht werden ", nullptr},
    {1002, "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sRk erhöht werden ", nullptr},
    {1003, "Bei Verbindungen mit Bolzen darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sFv,Rk erhöht werden ", nullptr},
    {1004, "gemäß DIN EN 1995-1-1, 8.3.1.1(8) wird die Tragfähigkeit in Faserrichtung hintereinanderliegender Nägel abgemindert, sofern sie nicht um 1d versetzt angeordnet sind ", nullptr},
    {1005, "gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden ", nullptr},
    {1006, "gemäß ETA-11/0190, 4.2 dürfen Schrauben mit %s %s 8 mm nur in die Vollholzarten Fichte, Tanne oder Kiefer eingeschraubt werden ", nullptr},
    {1007, "Nägel in vorgebohrten Nagellöchern dürfen nach NAD 8.3.2(NA.11) nicht auf Herausziehen beansprucht werden ", nullptr},
    {1008, "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt ", nullptr},
    {1009, "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052-10, A.1(2)b ", nullptr},
    {1010, "Abminderung von Rax auf 70%% gemäß 8.4.5(5) ", nullptr},
    {1011, "Mindestholzdicke (24mm) des Seitenholz unterschritten => Fv,Rk=0 ", nullptr},
    {1012, "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf gemäß NAD 8.3.2 (NA.13) der Ausziehparameter fax,k mit 70%% in Ansatz gebracht werden ", nullptr},
    {1013, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114, 2.1) ", nullptr},
    {1014, "Rax zu Null gesetzt, da der Einschraubwinkel < 15 (ETA-12/0114, 2.1) ", nullptr},
    {1015, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190, A.1.3.1)", nullptr},
    {1016, "gemäß Z-9.1-449 wird bei Verwendung von Holzwerkstoffen ohne Unterlegscheiben der Kopfziehwiderstand zu Null gesetzt ", nullptr},
    {1017, "Das Gewinde nach DIN 7998 hat einen Einfluss auf die charakteristische Tragfähigkeit auf Zug in Schaftrichtung ", nullptr},
    {1018, "Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (8.18) berechnet werden, sofern die Randabstände senkrecht zur Faser erhöht werden ", nullptr},
    {1019, "Minimaler Abstand a1 unterschritten ", nullptr},
};
// Note texts, often longer or worded differently from kShort. A code absent here gives an empty
// note even if kShort knows it, as with code 1; to reuse the short text a row with kAsShort in
// both columns is needed. Codes 1020 to 1022 exist only here, so the error text function answers
// them with their bare number.
constexpr Entry kLong[] = {
    {6, "Das Verbindungsmittel ist zu kurz und dringt nicht tief genug in das Seitenholz ein. Wählen Sie ein längeres Verbindungsmittel ", kSame},
    {11, "Das Verbindungsmittel ist zu lang und durchdringt das äußere Seitenholz ", kSame},
    {14, "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten ", "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten "},
    {15, "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten ", "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten "},
    {16, "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten ", "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten "},
    {23, "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten ", "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten "},
    {44, "Bei Dübeln besonderer Bauart muss die Rohdichte < 500kg/m3 sein. ", nullptr},
    {45, "Bei Dübeln besonderer Bauart sind nur fär Vollholz, Brett- oder Balkenschichtholz oder Furnierschichtholz zugelassen. ", nullptr},
    {90, kAsShort, kAsShort},
    {91, "Mindestabstand a4,tc überschritten, Holz nicht hoch genug", "Mindestabstand a2tc überschritten, Holz nicht hoch genug"},
    {92, kAsShort, kAsShort},
    {93, kAsShort, kAsShort},
    {94, kAsShort, kAsShort},
    {95, kAsShort, kAsShort},
    {96, kAsShort, kAsShort},
    {97, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt"},
    {98, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", nullptr},
    {99, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt"},
    {100, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt"},
    {101, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt ", nullptr},
    {102, kAsShort, kAsShort},
    {103, "Sparren nicht hoch genug => Verbindungsmittel können nicht untergebracht werden", kSame},
    {104, kAsShort, kAsShort},
    {105, "NägelVerbindungsmittel ist zu kurz oder Seitenholz zu dick", "Nägel zu kurz oder Seitenholz ist zu dick"},
    {106, kAsShort, kAsShort},
    {107, kAsShort, kAsShort},
    {108, kAsShort, kAsShort},
    {109, kAsShort, kAsShort},
    {116, "Mindestabstand a1 der Verbindungsmittel am Kehlbalken unterschritten", kSame},
    {117, "Oberer/Unterer Mindestrandabstand am Kehlbalken (a4c, a4t) unterschritten", "Oberer/Unterer Mindestrandabstand am Kehlbalken (a2c, a2t) unterschritten"},
    {118, "Oberer/Unterer Mindestrandabstand am Sparren (a4c, a4t) unterschritten", "Oberer/Unterer Mindestrandabstand am Sparren (a2c, a2t) unterschritten"},
    {119, "Bitte mindestens eine  gültige Schnittgrößenkombination eingeben", kSame},
    {120, "Zu wenig Verbindungsmittel am Kehlbalkenanschluss gewählt", kSame},
    {121, "Zu wenig Verbindungsmittel am Sparrenanschluss gewählt", kSame},
    {124, kAsShort, kAsShort},
    {134, "Dübel aus Aluminium nicht in Nutzungsklasse 3 erlaubt ", kSame},
    {135, "Rechtes Seitenholz nicht hoch genug ", kSame},
    {136, "Mittenholz nicht hoch genug ", kSame},
    {137, kAsShort, kAsShort},
    {138, kAsShort, kAsShort},
    {139, kAsShort, kAsShort},
    {140, kAsShort, kAsShort},
    {141, kAsShort, kAsShort},
    {142, kAsShort, kAsShort},
    {143, kAsShort, kAsShort},
    {144, kAsShort, kAsShort},
    {145, kAsShort, kAsShort},
    {146, kAsShort, kAsShort},
    {147, kAsShort, kAsShort},
    {148, kAsShort, kAsShort},
    {149, kAsShort, kAsShort},
    {150, kAsShort, kAsShort},
    {151, kAsShort, kAsShort},
    {152, kAsShort, kAsShort},
    {153, kAsShort, kAsShort},
    {154, kAsShort, kAsShort},
    {155, kAsShort, kAsShort},
    {156, kAsShort, kAsShort},
    {157, "Fv,Rk nicht ermittelbar ", "Rk nicht ermittelbar "},
    {158, "Lochleibungsspannung im Seitenholz nicht ermittelbar ", kSame},
    {159, "Lochleibungsspannung im Mittenholz nicht ermittelbar ", kSame},
    {1000, "gemäß Zulassung ETA-03/0050 für Fermacellplatten darf bei einschnittigen Verbindungen mit Nägeln oder Klammern bei überwiegend kurzzeitiger Beanspruchung die charakteristische Tragfähigkeit parallel zum Rand der Gipsfaserplatte um einen Anteil %sFv,Rk erhöht werden ", "gemäß Zulassung Z-9.1-434 für Fermacellplatten darf bei einschnittigen Verbindungen mit Nägeln oder Klammern bei überwiegend kurzzeitiger Beanspruchung die charakteristische Tragfähigkeit parallel zum Rand der Gipsfaserplatte um einen Anteil %sRk erhöht werden "},
    {1001, "Bei einschnittigen Holzwerkstoff- Holz- Nagelverbindungen mit Sondernägeln der Tragfähigkeitsklasse 3, nicht jedoch bei Gipskarton- Holz- Verbindungen, darf der charakteristische Wert der Tragfähigkeit Fv,Rk nach NAD 8.3.1.3 (NA.9) um einen Anteil %sFv,Rk erhöht werden ", "Bei einschnittigen Holzwerkstoff- Holz- Nagelverbindungen mit Sondernägeln der Tragfähigkeitsklasse 3, nicht jedoch bei Gipskarton- Holz- Verbindungen, darf der charakteristische Wert der Tragfähigkeit Rk nach Gl. (226) um einen Anteil %sRk erhöht werden "},
    {1002, "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sRk erhöht werden ", "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Rk infolge des Einhängeeffektes um einen Anteil %sRk erhöht werden "},
    {1003, "Bei Verbindungen mit Bolzen darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sFv,Rk erhöht werden ", "Bei Verbindungen mit Passbolzen darf der charakteristische Wert der Tragfähigkeit Rk infolge des Einhängeeffektes um einen Anteil %sRk erhöht werden "},
    {1004, kAsShort, kAsShort},
    {1005, "gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden ", kSame},
    {1006, "gemäß ETA-11/0190, 4.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden ", kSame},
    {1007, "Nägel in vorgebohrten Nagellöchern dürfen nach NAD 8.3.2(NA.11) nicht auf Herausziehen beansprucht werden ", "gemäß DIN 1052, 12.8.1(3) dürfen Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden "},
    {1008, "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt ", kSame},
    {1009, "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052-10, A.1(2)b ", "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052, 12.8.3(2) "},
    {1010, "Abminderung von Rax auf 70%% gemäß 8.4.5(5) ", "Abminderung von Rax auf 70%% gemäß DIN 1052, 12.8.3(3) "},
    {1011, "Mindestholzdicke (24mm) des Seitenholz unterschritten => Fv,Rk=0 ", "Mindestholzdicke (24mm) des Seitenholz unterschritten, gem. DIN 1052, 7.2.3(1), => Rk=0 "},
    {1012, "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf gemäß NAD 8.3.2 (NA.13) der Ausziehparameter fax,k mit 70%% in Ansatz gebracht werden ", "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf der Ausziehparameter f1,k mit 70%% in Ansatz gebracht werden "},
    {1013, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114, 2.1) ", "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114 2.1) "},
    {1014, kAsShort, kAsShort},
    {1015, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190, A.1.3.1)", "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190 A.1.3.1)"},
    {1016, "gemäß Z-9.1-449 wird bei Verwendung von Holzwerkstoffen ohne Unterlegscheiben der Kopfziehwiderstand zu Null gesetzt ", kSame},
    {1017, "Das Gewinde nach DIN 7998 hat einen Einfluss auf die charakteristische Tragfähigkeit auf Zug in Schaftrichtung ", kSame},
    {1018, "Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (8.18) berechnet werden, sofern die Randabstände senkrecht zur Faser erhöht werden ", "Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (219) berechnet werden, sofern die Randabstände senkrecht zur Faser erhöht werden "},
    {1019, "Minimaler Abstand a1 unterschritten ", "Minimaler Abstand a1 in Faserrichtung unterschritten "},
    {1020, "gemäß ETA-12/0114, 4.2.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden ", kSame},
    {1021, "gemäß ETA-12/0114, 4.2.4 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden ", kSame},
    {1022, "Der charaktistische Wert des Ausziehparameters fhead,k muss >= 100E-6 ρρ sein ", kSame},
};

// Linear search over the half-open range from begin to end, so end itself is never read. The
// result points into a static table, stays valid for the whole run and must not be freed.
const Entry* Find(const Entry* begin, const Entry* end, int code) {
    for (const Entry* e = begin; e != end; ++e) {
        // The first match wins; a second row with the same code further down would never be
        // reached.
        if (e->code == code) return e;
    }
    // Null means an unknown code. Active_Code_Text accepts it and passes it on, so callers here
    // can chain the two calls without a test in between.
    return nullptr;
}

// Takes the row count from the array type, so rows can be added to or removed from a table without
// maintaining a length. It needs the real array: a table passed on as a plain pointer no longer
// carries N and does not match this overload.
template <std::size_t N>
const Entry* Find(const Entry (&table)[N], int code) {
    return Find(table, table + N, code);
}

// Resolves kSame to the ec5 text of the same row; otherwise returns the DIN 1052 column as it is,
// which may be null. Code outside this function should not use the din field directly, or the
// marker byte could end up in a message.
const char* Din_Text(const Entry& e) { return e.din == kSame ? e.ec5 : e.din; }

// The text of the active design code; under DIN EN 1995 a code without its
// own text falls back to its DIN 1052 text.
const char* Active_Code_Text(const Entry* e) {
    // An unknown code and a known code without a text for the active design code both end as null,
    // so the callers handle the two cases alike.
    if (!e) return nullptr;
    // The fallback works in one direction only. Under DIN 1052 a DIN EN 1995 text is used only
    // where the row says kSame; code 13 has null there, so this returns null and the error text
    // becomes "Meldung Nr. 13".
    if (!Design_Code_Is_EC5()) return Din_Text(*e);
    // For code 24 the ec5 column is null, so under DIN EN 1995 the DIN 1052 text about the 24 mm
    // middle member is returned.
    return e->ec5 ? e->ec5 : Din_Text(*e);
}

// Selects the output form as a whole, both the drawing of symbols and the code page of the
// remaining text. Cp850 gives code page 850 with the font bytes for symbols; Letters gives code
// page 1252 with plain ASCII substitutes, for output that does not use the special display fonts.
enum class Symbols { Cp850, Letters };

// The bytes the display fonts draw as symbols.
std::string Symbol(std::string_view name, Symbols mode) {
    // The names compared below are UTF-8 literals, so this source must be read and compiled as
    // UTF-8. The bytes returned are final: in standard code page 850 the value 0x8C is a different
    // character, so neither these bytes nor a text containing them may be converted again as
    // ordinary code page 850.
    const bool letters = mode == Symbols::Letters;
    if (name == "Ø") return letters ? "d" : "\x8C";
    if (name == "≥") return letters ? ">=" : "\xF2";
    if (name == "≤") return letters ? "<=" : "\xF3";
    // In letters mode Delta becomes "d", the same as the diameter sign, so the two can no longer
    // be told apart in the output: "%sFv,Rk" in code 1000 turns into "dFv,Rk".
    if (name == "Δ") return letters ? "d" : "\xA3";
    if (name == "ρ") return letters ? "rho" : "\xCB";
    // An unknown name yields an empty string, so a symbol added to the list in Format but not here
    // would vanish from the text. Keep the two lists in step.
    return {};
}

// Formats the text of `code`: the arguments of the code replace "%s", "%%"
// becomes "%", the five symbols become their font bytes (or letters), the
// rest is converted to the target code page.
std::string Format(int code, std::string_view text, Symbols mode) {
    // The views refer to string literals, which live for the whole run, so nothing has to be kept
    // alive for them. The arguments depend on the code alone and not on the text, so the wordings
    // of one code under both design codes and in both tables must use their placeholders in the
    // same order.
    std::vector<std::string_view> args;
    // These texts contain "%s %s 8 mm": the first placeholder becomes the diameter sign and the
    // second the greater-or-equal sign. In letters mode code 1020 therefore reads "Schrauben mit d
    // >= 8 mm".
    if (code == 57 || code == 58 || code == 1006 || code == 1020) args = {"Ø", "≥"};
    // Codes 1000 to 1003 name an added share of the capacity, written as Delta directly before its
    // symbol, as in "%sFv,Rk". A new code with placeholders must be entered in one of these two
    // conditions.
    if (code >= 1000 && code <= 1003) args = {"Δ"};
    const CodePage cp = mode == Symbols::Letters ? CodePage::CP1252 : CodePage::CP850;

    // Finished output in the target encoding. Text still in UTF-8 waits in plain, and the two must
    // not be mixed, because converting symbol bytes as if they were UTF-8 would spoil them.
    std::string out;
    std::string plain;
    std::size_t next_arg = 0;
    // Converts the pending text and appends it. It has to run before a symbol is added, otherwise
    // the symbol would land in front of the text that precedes it. Clearing plain afterwards keeps
    // the same passage from being appended twice.
    auto flush = [&] {
        out += From_Utf8(plain, cp);
        plain.clear();
    };
    // The header has no increment because the branches consume different lengths; each must
    // advance i by at least one byte or the loop would not end.
    for (std::size_t i = 0; i < text.size();) {
        // The comparison covers at most two bytes and is cut at the end of the text, so a single
        // "%" in last place is not read past the end and counts as ordinary text. Consuming both
        // characters turns "70%%" into "70%" and stops the second one from starting a new
        // placeholder.
        if (text.compare(i, 2, "%%") == 0) {
            plain += '%';
            i += 2;
        } else if (text.compare(i, 2, "%s") == 0) {
            flush();
            // Arguments are used from left to right. A placeholder beyond the last argument is
            // skipped without output, so a wrong count shortens the text but does not read outside
            // the vector.
            if (next_arg < args.size()) out += Symbol(args[next_arg++], mode);
            i += 2;
        } else {
            bool symbol = false;
            // Symbols may also stand directly in a table text, without a placeholder. Code 60
            // contains "d≤4": the "d" goes out with the pending text, then 0xF3 or "<=" follows,
            // then the "4" is collected. Code 1022 has rho twice in a row, which gives "rhorho" in
            // letters mode.
            for (std::string_view s : {"Ø", "≥", "≤", "Δ", "ρ"}) {
                if (text.compare(i, s.size(), s) == 0) {
                    flush();
                    out += Symbol(s, mode);
                    // Advances by the byte length of the symbol, not by one: "Ø" takes two bytes
                    // in UTF-8 and "≥" three. A smaller step would leave continuation bytes behind
                    // that are not valid text on their own.
                    i += s.size();
                    symbol = true;
                    break;
                }
            }
            // Copies single bytes, so an umlaut arrives in two passes. That does not split it in
            // the conversion: a flush happens only where a placeholder or symbol begins or at the
            // end of the text, and these are character boundaries in UTF-8.
            if (!symbol) plain += text[i++];
        }
    }
    // Converts what follows the last symbol. For a text without symbols or placeholders this is
    // the only conversion, and without it the result would be empty.
    flush();
    return out;
}

// True for the two capacity increases that are shown under DIN EN 1995 only with the German annex.
// Under DIN 1052 it is false whatever the annex, and the normal lookup applies.
bool Blank_Without_Annex_Rules(int code) {
    return (code == 1000 || code == 1001) && Design_Code_Is_EC5() && !Annex_Is_German();
}

// Shared path of both note functions, which differ only in the output form. A code without a note
// text gives an empty string, not the numbered substitute used for error texts.
std::string Long_Text(int code, Symbols mode) {
    // Must come before the lookup, which would find a DIN EN 1995 text for both codes. The single
    // blank differs from the empty string for a code without text, so a caller testing for empty
    // treats the two differently.
    if (Blank_Without_Annex_Rules(code)) return " ";
    const Entry* entry = Find(kLong, code);
    // Replaces the whole row, not just one column, so the choice by design code is then made in
    // kShort. Code 137 shows the effect: its short row has a DIN EN 1995 text but null for DIN
    // 1052, so the note is empty under DIN 1052. Only ec5 is tested; a row with kAsShort in the
    // din column alone would print the marker byte under DIN 1052.
    if (entry && entry->ec5 == kAsShort) entry = Find(kShort, code);
    const char* text = Active_Code_Text(entry);
    return text ? Format(code, text, mode) : std::string{};
}

}  // namespace

// Short text in code page 850 with font bytes for the symbols. Code 0 stands for no message and
// gives an empty string; it has to be caught first, since it has no table row and would otherwise
// be reported as "Meldung Nr. 0".
std::string Get_Connection_Error_Text(ConnMessageCode code) {
    if (code == 0) return {};
    if (Blank_Without_Annex_Rules(code)) return " ";
    const char* text = Active_Code_Text(Find(kShort, code));
    // Keeps a code without text visible by its number, for instance 5, which has no row, or 1000
    // under DIN 1052, where the short row is null. The temporary string lives until Format
    // returns, and Format builds its own result, so the view passed in does not outlast it.
    if (!text) return Format(code, "Meldung Nr. " + std::to_string(code), Symbols::Cp850);
    return Format(code, text, Symbols::Cp850);
}

// Note for the display fonts: code page 850 with symbol bytes. An empty result means there is no
// note for this code under the active design code.
std::string Get_Connection_Note_Text(ConnMessageCode code) { return Long_Text(code, Symbols::Cp850); }

// The same note in code page 1252 with symbols spelled as letters. Its length can differ from the
// other form, since "rho" takes three bytes where the font needs one, so positions found in one
// text do not carry over to the other.
std::string Get_Connection_Note_Text_Alt(ConnMessageCode code) { return Long_Text(code, Symbols::Letters); }
