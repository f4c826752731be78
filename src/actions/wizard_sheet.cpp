// The two pages of the load-structuring assistant and the input panes of its
// schemes. A pane places its texts and inputs in a scrolled view area of
// page 2, so that every row stays within the sheet however many there are;
// a change of a count on which the number of rows depends fills the area
// anew.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actions/wizard.h"
#include "actions/wizard_schemes.h"
#include "actions/xeinw.h"
#include "actions/xeinw_sheet.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "ui/view_area.h"

namespace {

// Edit_Prop_Sheet returns this number when the scrolled area is clicked. It has to stay outside 1
// to 3, because the loop of Page_Two ends on those results.
constexpr int PANE_EVENT = 4;

// The view area of page 2 and whether a pane asked for a rebuild.
struct PaneSite {
    // Page_Two sets the slot before it calls a pane and puts it back to -1 afterwards. The helpers
    // below draw into whatever area it names, so a pane can only be filled while page 2 is open.
    int slot = -1;
    // Raised by a pane's check pass and lowered by Page_Two, which then clears the area and has
    // the pane fill it again. A pane doesn't refill the area itself.
    bool rebuild = false;
};
PaneSite site;

int Colour(int r, int g, int b) { return Nearest_Color_Index(r, g, b); }

// Texts by their baseline; an input's value stands on the same baseline.
void Label(int x, int y, const std::string& utf8, int style = 4096) {
    Add_Text_to_View_Area(site.slot, x, y, Cp850(utf8).c_str(), style, Colour(0, 0, 0), 0);
}

// A count field shows as many digits as its format's width: a larger count
// is refused with a note and the field keeps the largest it shows, never a
// count cut short (1000 read as 100).
template <int Digits>
void Count_Taken(double* value) {
    // The limit follows from the digits of the field: 9, 99 or 999. It is a template parameter
    // because the callback receives the value's address and nothing about the field's format.
    constexpr double largest = Digits == 1 ? 9 : Digits == 2 ? 99 : 999;
    if (!value || *value <= largest) return;
    PrintMessage("%s", Cp850("Höchstens " + std::to_string(static_cast<int>(largest)) + " je Feld: " +
                             std::to_string(static_cast<long long>(*value)) + " ist zu groß.")
                           .c_str());
    *value = largest;
}

// The input is bound to the variable itself, so the scheme's record changes as the user edits and
// no step copies values back. The limit is read from the digit behind the percent sign: "%2.0f"
// gives Count_Taken<2> and thus 99. A missing format or a digit other than 1 or 2 gives 999.
void Number(int x, int y, const char* format, double* var) {
    Add_Float_Input_to_View_Area(site.slot, x, y, var, format, 4096, Colour(0, 0, 0), nullptr);
    const char digits = format && format[0] == '%' ? format[1] : '3';
    const ViewAreaFloatChangeFct taken = digits == '1'   ? &Count_Taken<1>
                                         : digits == '2' ? &Count_Taken<2>
                                                         : &Count_Taken<3>;
    // This call names the area but no input, so keep it directly behind the one that adds the
    // input.
    Set_View_Area_Change_Callback(site.slot, taken);
}

void Check(int x, int y, int* var, const char* text_utf8) {
    Add_Logical_to_View_Area(site.slot, x, y, Cp850(text_utf8).c_str(), 4096, Colour(0, 0, 0), var, nullptr);
}

// The request above the inputs, in lines that fit the area beside its
// slider.
void Intro() {
    Label(7, 15, "Bitte geben Sie die Anzahl der");
    Label(7, 30, "Lastfälle für die unterschiedlichen");
    Label(7, 45, "Einwirkungstypen ein.");
}

void Rule(int x1, int x2, int y) { Add_Line_to_View_Area(site.slot, x1, y, x2, y, Colour(0, 0, 0)); }

std::string Format_Label(const char* f, int a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

// The cut is written back through the reference, so the record and the rows agree. The bridge
// panes need it: their two-digit lane field accepts 12, which becomes 9 here, the length of the
// per-lane arrays that the row loops index.
int Lanes(double& lanes) {
    if (lanes > WIZARD_MAX_LANES) lanes = WIZARD_MAX_LANES;
    return Wizard_Lane_Count(lanes);
}

// ---------------------------------------------------------------- building

void Building_Scheme_Pane(int, int build) {
    BuildingSchemeInput& in = Building_Scheme_Input;
    if (!build) {
        if (static_cast<int>(in.lanes30) != in.built30 || static_cast<int>(in.lanes160) != in.built160) {
            // Remembering the new counts here keeps the same change from asking for a second
            // rebuild.
            in.built30 = static_cast<int>(in.lanes30);
            in.built160 = static_cast<int>(in.lanes160);
            site.rebuild = true;
        }
        return;
    }
    Intro();
    Label(60, 66, "ständige Lasten", 0x11000);
    Number(16, 66, "%3.0f", &in.permanent);
    Label(60, 89, "veränderliche Nutzlasten", 0x11000);
    const char* imposed[] = {"Wohn-, Büroräume", "Versammlungs-, Verkaufsräume", "Lagerräume"};
    for (int k = 0; k < 3; ++k) {
        Label(60, 107 + 18 * k, imposed[k]);
        Number(16, 107 + 18 * k, "%3.0f", &in.imposed[static_cast<std::size_t>(k)]);
    }
    Label(60, 166, "veränderliche Verkehrslasten", 0x11000);
    Label(60, 184, "Fahrzeuge bis 30 kN");
    Number(212, 184, "%1.0f", &in.lanes30);
    Label(232, 184, "Spuren");
    // From here on b is the baseline of the next free row, since the lane rows above decide where
    // the rest stands. With two lanes up to 30 kN, rows stand at 202 and 220, and the 160 kN line
    // follows at 238.
    int b = 202;
    for (int i = 1, n = Lanes(in.lanes30); i <= n; ++i, b += 18) {
        Number(16, b, "%3.0f", &in.lane30_count[static_cast<std::size_t>(i - 1)]);
        Label(60, b, Format_Label("- Spur %d", i));
        Check(140, b, &in.lane30_alternative[static_cast<std::size_t>(i - 1)], "alternativ");
    }
    Label(60, b, "Fahrzeuge bis 160 kN");
    Number(212, b, "%1.0f", &in.lanes160);
    Label(232, b, "Spuren");
    b += 18;
    for (int i = 1, n = Lanes(in.lanes160); i <= n; ++i, b += 18) {
        Number(16, b, "%3.0f", &in.lane160_count[static_cast<std::size_t>(i - 1)]);
        Label(60, b, Format_Label("- Spur %d", i));
        Check(140, b, &in.lane160_alternative[static_cast<std::size_t>(i - 1)], "alternativ");
    }
    // A build can also come from opening the page with counts entered earlier. Recording what was
    // laid out keeps the first click from rebuilding an unchanged pane.
    in.built30 = static_cast<int>(in.lanes30);
    in.built160 = static_cast<int>(in.lanes160);
    // The rows below the lanes keep fixed distances dy from b. With two lanes of the first kind
    // and one of the second, b is 274 and the roof loads stand at 277. A null alt means that the
    // row has no check box, and alt_x is then unused.
    struct Row {
        int dy;
        const char* text;
        double* var;
        int* alt;
        int alt_x;
    } rows[] = {
        {3, "Dachlasten", &in.roof, &in.roof_alternative, 182},
        {26, "Schneelasten", &in.snow, &in.snow_alternative, 182},
        {44, "Windlasten", &in.wind, &in.wind_alternative, 182},
        {62, "Temperaturlasten", &in.temperature, nullptr, 0},
        {80, "Baugrundsetzungen", &in.settlement, nullptr, 0},
        {98, "sonstige veränderliche Lasten", &in.other_variable, nullptr, 0},
        {121, "Flüssigkeitsdruck / Maschinenlasten", &in.liquid, nullptr, 0},
        {162, "Temperaturlasten", &in.restraint_temperature, nullptr, 0},
        {180, "Baugrundsetzungen", &in.restraint_settlement, nullptr, 0},
        {198, "sonstige Zwangslasten", &in.restraint_other, nullptr, 0},
        {221, "Vorspannungslastfälle", &in.prestress, nullptr, 0},
        {244, "Sonderlasten", &in.accidental, nullptr, 0},
        {267, "Erdbeben", &in.earthquake, nullptr, 0},
    };
    // This heading has no input of its own. It fills the gap the table leaves between 121 and 162,
    // so changing those distances means moving it too.
    Label(60, b + 144, "Zwangslasten", 0x11000);
    for (const Row& r : rows) {
        // The distance 3 serves as the mark of the roof row, the one row in the other text style.
        // Giving that row another dy would change its style as well.
        Label(60, b + r.dy, r.text, r.dy == 3 ? 4096 : 0x11000);
        Number(16, b + r.dy, "%3.0f", r.var);
        if (r.alt) Check(r.alt_x, b + r.dy, r.alt, "alternativ");
    }
    // The block stands last, so leaving it out shifts no other row. The count in the record then
    // stays as it was.
    if (Wizard_Imperfections_Allowed()) {
        Rule(10, 270, b + 279);
        Label(60, b + 297, "Imperfektionen", 0x11000);
        Number(16, b + 297, "%3.0f", &in.imperfections);
    }
}

// ---------------------------------------------------------------- steel

void Steel_Scheme_Pane(int, int build) {
    SteelSchemeInput& in = Steel_Scheme_Input;
    if (!build) {
        if (static_cast<int>(in.runways) != in.built_runways) {
            in.built_runways = static_cast<int>(in.runways);
            site.rebuild = true;
        }
        return;
    }
    Intro();
    Label(60, 66, "ständige Lasten", 0x11000);
    Number(16, 66, "%3.0f", &in.permanent);
    Label(60, 89, "allgemeine additive Verkehrslasten", 0x11000);
    Number(16, 89, "%3.0f", &in.traffic);
    Label(16, 112, "Anzahl unabhängiger Krahnbahnen");
    Number(230, 112, "%1.0f", &in.runways);
    int r = 133;
    for (int i = 1, n = Lanes(in.runways); i <= n; ++i, r += 18) {
        Number(16, r, "%3.0f", &in.positions[static_cast<std::size_t>(i - 1)]);
        Label(60, r, Format_Label("alternative Stellungen Kranbahn %d", i), 0x11000);
    }
    // The small gap sets the general loads off from the runway rows, and r is now their base.
    // Without runways it is 136; with two it is 133 + 36 + 3 = 172, and the loads follow at steps
    // of 18.
    r += 3;
    in.built_runways = static_cast<int>(in.runways);
    Label(60, r, "Dachlasten", 0x11000);
    Number(16, r, "%3.0f", &in.roof);
    Check(155, r, &in.roof_alternative, "alternativ");
    Label(60, r + 18, "Schneelasten", 0x11000);
    Number(16, r + 18, "%3.0f", &in.snow);
    Check(170, r + 18, &in.snow_alternative, "alternativ");
    Label(60, r + 36, "Windlasten", 0x11000);
    Number(16, r + 36, "%3.0f", &in.wind);
    Check(155, r + 36, &in.wind_alternative, "alternativ");
    Label(60, r + 54, "Temperaturlasten", 0x11000);
    Number(16, r + 54, "%3.0f", &in.temperature);
    Label(60, r + 72, "Baugrundsetzungen", 0x11000);
    Number(16, r + 72, "%3.0f", &in.settlement);
    Label(60, r + 90, "Sonderlasten", 0x11000);
    Number(16, r + 90, "%3.0f", &in.accidental);
    if (Wizard_Imperfections_Allowed()) {
        Rule(10, 270, r + 102);
        Label(60, r + 120, "Imperfektionen", 0x11000);
        Number(16, r + 120, "%3.0f", &in.imperfections);
    }
}

// ---------------------------------------------------------------- bridges

struct BridgePaneKind {
    int slot;
    bool road, rail, footbridge, ec;
    std::vector<int> options;
    std::vector<const char*> rows;  // position rows per lane
};

// Indexed by BRIDGE_OPTION, so the order must follow that enumeration and not the order of
// display.
const char* const option_texts[BRIDGE_OPTION_COUNT] = {
    "Eigengewicht G1", "Eigengewicht G2", "Eigengewicht G3", "hor. Erddruck aus Bodeneigengewicht",
    "Vorspannung mit sofortigem Verbund", "Vorspannung mit nachträgl. Verbund", "wahrscheinliche Stützensenkung",
    "mögliche Stützensenkung", "Lagerwechsel", "Temperatur", "Windlasten", "Gehwegflächenlasten",
    "Vorspannung ohne Verbund", "externe Vorspannung"};

// Display order, not storage order: 12 and 13 are put behind 4 and 5 so that the four kinds of
// prestress stand together.
const std::vector<int> all_options{0, 1, 2, 3, 4, 5, 12, 13, 6, 7, 8, 9, 10, 11};
// The DIN panes leave out earth pressure (3), footway loads (11) and the prestress kinds 12 and
// 13. The DIN footbridge adds 11 again for itself.
const std::vector<int> din_options{0, 1, 2, 4, 5, 6, 7, 8, 9, 10};

BridgePaneKind Bridge_Kind(int slot) {
    switch (slot) {
    case WIZARD_ROAD_BRIDGE_EC:
        return {slot, true, false, false, true, all_options,
                {"Anzahl Tandem-Stellungen in Spur %d", "Anzahl LM3-Stellungen in Spur %d"}};
    case WIZARD_RAIL_BRIDGE_EC:
        return {slot, false, true, false, true, all_options,
                {"Anzahl UIC71-Stellungen in Spur %d", "Anzahl SW/0-Stellungen in Spur %d",
                 "Anzahl SW/2-Stellungen in Spur %d"}};
    case WIZARD_ROAD_BRIDGE_DIN:
        return {slot, true, false, false, false, din_options, {"Anzahl SLW-Stellungen in Spur %d"}};
    case WIZARD_FOOTBRIDGE_DIN: {
        std::vector<int> o = din_options;
        o.push_back(11);
        return {slot, false, false, true, false, o, {}};
    }
    case WIZARD_FOOTBRIDGE_EC: return {slot, false, false, true, true, all_options, {}};
    // Takes the DIN rail bridge and also any slot not named above, so a new bridge slot needs its
    // own case to get other rows.
    default:
        return {slot, false, true, false, false, din_options,
                {"Anzahl UIC71-Stellungen in Spur %d", "Anzahl SW/0-Stellungen in Spur %d",
                 "Anzahl SW/2-Stellungen in Spur %d"}};
    }
}

// One pane for six bridge schemes, with Bridge_Kind choosing the rows. Here slot is the scheme's
// slot, not the view area. As in the other panes, build 0 only compares the record with the counts
// last laid out and asks for a rebuild.
void Bridge_Pane(int slot, int build) {
    BridgeSchemeInput& in = Bridge_Scheme_Input(slot);
    const BridgePaneKind k = Bridge_Kind(slot);
    // Kept as 0 or 1 so that it compares directly with built_prestress. Ticking a second of these
    // two options leaves it at 1 and causes no rebuild.
    const int prestress_row = in.options[BRIDGE_PRESTRESS_IMMEDIATE] || in.options[BRIDGE_PRESTRESS_LATER] ? 1 : 0;
    if (!build) {
        bool changed = prestress_row != in.built_prestress;
        // Footbridges show no lane field and no lane rows, so their lane count has no say in a
        // rebuild.
        if (!k.footbridge) changed = changed || static_cast<int>(in.lanes) != in.built_lanes;
        if (slot == WIZARD_FOOTBRIDGE_EC && !in.refreshed) changed = true;
        in.refreshed = 1;
        if (changed) {
            in.built_lanes = static_cast<int>(in.lanes);
            in.built_prestress = prestress_row;
            site.rebuild = true;
        }
        return;
    }
    Label(10, 25, "Basiskennwerte der Brücke", 0x11000);
    Label(10, 46, "Anzahl Hauptträger");
    Number(140, 46, "%2.0f", &in.girders);
    Label(10, 64, "Anzahl Lagerachsen");
    Number(140, 64, "%2.0f", &in.bearing_axes);
    Label(10, 82, "Anzahl Felder");
    Number(140, 82, "%2.0f", &in.spans);
    // Footbridges skip the lane block and go on with the load types right here, below the three
    // basic values.
    int y = 110;
    if (!k.footbridge) {
        Label(10, 100, k.road ? "Anzahl Spuren" : "Anzahl Gleise");
        Number(140, 100, "%2.0f", &in.lanes);
        const int lanes = Lanes(in.lanes);
        int row = 122;
        // All lanes of one kind come first, then the next kind after a gap of 10. For two lanes
        // and two kinds, the rows stand at 122, 140, 168 and 186.
        for (std::size_t kind = 0; kind < k.rows.size(); ++kind) {
            for (int i = 1; i <= lanes; ++i, row += 18) {
                Label(10, row, Format_Label(k.rows[kind], i));
                Number(235, row, "%3.0f", &in.positions[kind][static_cast<std::size_t>(i - 1)]);
            }
            row += 10;
        }
        // Even without lanes the loop adds its gap for each kind, so row can't be used then; 128
        // puts the list close below the lane field. In the example with two lanes and two kinds,
        // row ends at 214 and the list starts at 232.
        y = lanes > 0 ? row + 18 : 128;
    }
    Label(10, y, "Folgende Lastarten werden berücksichtigt", 0x11000);
    y += 21;
    for (int o : k.options) {
        Check(30, y, &in.options[static_cast<std::size_t>(o)], option_texts[o]);
        y += 18;
    }
    y += 10;
    // A row moves y on only when it is shown, so the rows below close up. Hiding the count leaves
    // its value in the record, and it reappears when an option is ticked again.
    if (prestress_row) {
        Label(10, y, "Anzahl Vorspannungslastfälle");
        Number(199, y, "%2.0f", &in.prestress);
        y += 18;
    }
    if (k.ec) {
        Label(10, y, "Anzahl Erdbebenlastfälle");
        Number(199, y, "%2.0f", &in.earthquake);
        y += 18;
    }
    Label(10, y, "Anzahl Sonderlastfälle");
    Number(199, y, "%2.0f", &in.accidental);
    // Must come after Lanes has cut the count. An entry of 12 was noted as 12 by the check pass
    // and is 9 by now; without this line the next click would see a difference and rebuild once
    // more.
    in.built_lanes = static_cast<int>(in.lanes);
    in.built_prestress = prestress_row;
}

// Page_Two passes a pane the view area and not the scheme, so each bridge needs a function of its
// own that fixes the slot.
void Road_Bridge_EC_Pane(int, int build) { Bridge_Pane(WIZARD_ROAD_BRIDGE_EC, build); }
void Rail_Bridge_EC_Pane(int, int build) { Bridge_Pane(WIZARD_RAIL_BRIDGE_EC, build); }
void Road_Bridge_DIN_Pane(int, int build) { Bridge_Pane(WIZARD_ROAD_BRIDGE_DIN, build); }
void Footbridge_DIN_Pane(int, int build) { Bridge_Pane(WIZARD_FOOTBRIDGE_DIN, build); }
void Footbridge_EC_Pane(int, int build) { Bridge_Pane(WIZARD_FOOTBRIDGE_EC, build); }
void Rail_Bridge_DIN_Pane(int, int build) { Bridge_Pane(WIZARD_RAIL_BRIDGE_DIN, build); }

// One mark per slot, set by Register and cleared by Reset_Wizard_Registration.
std::array<bool, WIZARD_SLOTS> registered{};

// Fills in name, pane and generator once and leaves the slot's enabled flag alone. The name is
// stored in code page 850 because Page_One hands it to the list unconverted. The slot isn't
// checked, so it must be below WIZARD_SLOTS.
void Register(int slot, const char* name_utf8, WizardPaneFct pane, WizardGeneratorFct generator) {
    auto& done = registered[static_cast<std::size_t>(slot)];
    if (done) return;
    done = true;
    WizardScheme& s = Wizard_Schemes[static_cast<std::size_t>(slot)];
    s.name = Cp850(name_utf8);
    s.pane = pane;
    s.generator = generator;
}

}  // namespace

void Register_Building_Scheme() {
    Register(WIZARD_BUILDING, "DIN 1055-100 / Eurocode", Building_Scheme_Pane, Generate_Building_Scheme);
}
void Register_Road_Bridge_EC_Scheme() {
    Register(WIZARD_ROAD_BRIDGE_EC, "Straßenbrücken (EC1/FB101)", Road_Bridge_EC_Pane, Generate_Road_Bridge_EC);
}
void Register_Steel_Scheme() {
    Register(WIZARD_STEEL, "Stahlbau nach DIN 18800", Steel_Scheme_Pane, Generate_Steel_Scheme);
}
void Register_Rail_Bridge_EC_Scheme() {
    Register(WIZARD_RAIL_BRIDGE_EC, "Eisenbahnbrücken (EC1/FB101)", Rail_Bridge_EC_Pane, Generate_Rail_Bridge_EC);
}
void Register_Road_Bridge_DIN_Scheme() {
    Register(WIZARD_ROAD_BRIDGE_DIN, "Straßenbrücken (DIN 1072)", Road_Bridge_DIN_Pane, Generate_Road_Bridge_DIN);
}
void Register_Footbridge_DIN_Scheme() {
    Register(WIZARD_FOOTBRIDGE_DIN, "Gehwegbrücken (DIN 1072)", Footbridge_DIN_Pane, Generate_Footbridge_DIN);
}
void Register_Footbridge_EC_Scheme() {
    Register(WIZARD_FOOTBRIDGE_EC, "Gehwegbrücken (EC1/FB101)", Footbridge_EC_Pane, Generate_Footbridge_EC);
}
void Register_Rail_Bridge_DIN_Scheme() {
    Register(WIZARD_RAIL_BRIDGE_DIN, "Eisenbahnbrücken (DIN 1072)", Rail_Bridge_DIN_Pane, Generate_Rail_Bridge_DIN);
}

// Runs at each start of the assistant; from the second time on, Register returns at once for every
// slot.
void Register_All_Wizard_Schemes() {
    Register_Building_Scheme();
    Register_Road_Bridge_EC_Scheme();
    Register_Steel_Scheme();
    Register_Rail_Bridge_EC_Scheme();
    Register_Road_Bridge_DIN_Scheme();
    Register_Footbridge_DIN_Scheme();
    Register_Footbridge_EC_Scheme();
    Register_Rail_Bridge_DIN_Scheme();
}

// Belongs together with emptying Wizard_Schemes. If the marks stayed set, Register would skip the
// emptied slots, their panes would remain null and no scheme would be offered.
void Reset_Wizard_Registration() { registered = {}; }

namespace {

// Places a sheet 331 wide and 420 high around the stored centre; a centre at 512, 384 gives 346,
// 174 to 677, 594. The centre is then worked out again from the checked corner, so 166 and 210
// must be the same in both places.
void Frame(int& left, int& top, int& right, int& bottom) {
    left = Wizard_Sheet_Centre.x - 166;
    top = Wizard_Sheet_Centre.y - 210;
    right = Wizard_Sheet_Centre.x + 165;
    bottom = Wizard_Sheet_Centre.y + 210;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    Wizard_Sheet_Centre.x = left + 166;
    Wizard_Sheet_Centre.y = top + 210;
}

// The result is what Edit_Prop_Sheet returns for this button, and the page loops decide by it.
// Callers pad short captions with blanks to nine characters, the length of "abbrechen".
int Button(int x, int y, int result, const char* text_utf8, int colour) {
    const int b = Add_Single_Button_to_PS(x, y, 1, result, Cp850(text_utf8).c_str(), nullptr, 0);
    Set_TextStyle_of_Button_PS(b, 1, 1, colour, MENUE_CI);
    return b;
}

// A scheme's description in lines no wider than `width` in the sheet's
// font, which is wider than the lines were once set for: they ran past the
// sheet's edge and stayed painted after it closed.
std::vector<std::string> Description_Lines(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        // A line is closed only if it already holds something. A single word wider than the limit
        // therefore gets a line to itself and is neither split nor preceded by an empty line.
        if (!line.empty() && Prop_Sheet_Text_Width(longer, 4096) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    // The loop stores a line only when the next word doesn't fit, so the last one is still open
    // here. An empty text yields no lines at all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Page 1: the choice of the scheme. 1 cancel, 2 next.
int Page_One() {
    int left, top, right, bottom;
    Frame(left, top, right, bottom);
    Define_Prop_Sheet(left, top, right, bottom, 1, 0, "Assistent zur Laststrukturierung", 8, 1);
    const struct {
        int x, y;
        const char* text;
    } texts[] = {{45, 66, "Es sind zur Zeit weder Einwirkungen noch"}, {51, 82, "Lastfälle definiert. Dieser Assistent will"},
                 {45, 98, "Ihnen dabei helfen, aus wenigen Angaben"}, {51, 114, "eine Grundstruktur für die Belastung zu"},
                 {54, 130, "generieren. Diese Struktur kann später"}, {71, 146, "nach Belieben verändert werden."},
                 {55, 180, "Wählen Sie ein Lastschema"}};
    for (const auto& t : texts) Draw_Funny_Text_to_PS(left + t.x, top + t.y, Cp850(t.text).c_str(), 4096, 2);
    // The list works on Wizard_Selected_Scheme directly. That number is a position among the
    // offered schemes, not a slot, and has to go through Wizard_Offered_Slot_At before it is used
    // as one.
    const int list = Add_Stringlist_to_PS(left + 45, top + 187, 1, 3, 26, 5, 10, &Wizard_Selected_Scheme);
    // Same filter and same order as in Wizard_Offered_Slot_At; otherwise a list position would
    // lead to the wrong scheme.
    for (int k = 0; k < WIZARD_SLOTS; ++k)
        if (Wizard_Slot_Offered(k)) Fill_Stringlist_of_PS(list, BLACK_CI, Wizard_Schemes[static_cast<std::size_t>(k)].name.c_str());
    Button(left + 44, top + 371, 1, "abbrechen", Colour(255, 0, 0));
    Button(left + 196, top + 371, 2, "weiter   ", BLACK_CI);
    Set_Windows_Break_Button(1);
    Activate_Prop_Sheet();
    // Asked for after the sheet is activated. Items added before use the plain corner, while
    // everything painted in the loop has to add dx and dy.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    int r = 0;
    do {
        // The description's box cleared: deep enough for seven lines, which
        // the longest description takes in the sheet's font.
        pxFgc(MENUE_CI);
        pxRect(left + 5 + dx, top + 210 + dy, left + 327 + dx, top + 330 + dy);
        // Bridge schemes get an empty description, as does a selection that matches no offered
        // slot (-1); the box is then just cleared.
        const int slot = Wizard_Offered_Slot_At(Wizard_Selected_Scheme);
        const char* description = slot == WIZARD_BUILDING
                                      ? "Für Holzbauteile, deren Einwirkungen nach DIN EN 1990 (Eurocode) oder "
                                        "DIN 1055-100 überlagert werden: ständige und veränderliche Einwirkungen "
                                        "mit ihren Lastfällen, für die Nachweise nach DIN EN 1995-1-1 oder DIN 1052."
                                  : slot == WIZARD_STEEL
                                      ? "Für Stahlkonstruktionen gemäß DIN 18800, die nach den Regeln der DIN 18800 "
                                        "überlagert werden sollen. Auch für Holzbauten und gemischte Systeme ohne "
                                        "Stahlbetontragglieder."
                                      : "";
        // Within the box cleared above (to 327), short of its right edge.
        const std::vector<std::string> lines = Description_Lines(Cp850(description), 320 - 30);
        for (std::size_t i = 0; i < lines.size(); ++i)
            Draw_Funny_Text_to_PS(left + 30 + dx, top + 230 + 15 * static_cast<int>(i) + dy, lines[i].c_str(), 4096, 2);
        // Any result other than 1 and 2 goes round again, which repaints the description for the
        // scheme selected by then.
        r = Edit_Prop_Sheet();
    } while (r != 1 && r != 2);
    // Carries the sheet's displacement over to the stored centre, so the next page opens where
    // this one was left.
    Wizard_Sheet_Centre.x += dx;
    Wizard_Sheet_Centre.y += dy;
    Undefine_Prop_Sheet();
    return r;
}

// Page 2: the scheme's pane in a view area with a vertical slider; a click
// into it ends the sheet's wait with PANE_EVENT. 1 cancel, 2 done, 3 back.
int Page_Two(const WizardScheme& scheme) {
    int left, top, right, bottom;
    Frame(left, top, right, bottom);
    Define_Prop_Sheet(left, top, right, bottom, 1, 0, "Assistent zur Laststrukturierung", 200, 1);
    // Covers exactly the rectangle of the view area defined next. The two must stay equal, or
    // clicks on part of the pane would not arrive as PANE_EVENT.
    Add_Escape_Area_to_PS(left + 24, top + 53, left + 320, top + 363, 1, PANE_EVENT);
    site.slot = Define_View_Area(left + 24, top + 53, left + 320, top + 363, 0, 1);
    // Drops a request left over from an earlier pane.
    site.rebuild = false;
    Button(left + 23, top + 378, 1, "abbrechen", Colour(255, 0, 0));
    Button(left + 217, top + 378, 2, "fertig   ", BLACK_CI);
    Button(left + 120, top + 378, 3, "zurück   ", Colour(0, 131, 255));
    Set_Windows_Break_Button(1);
    Activate_Prop_Sheet();
    scheme.pane(site.slot, 1);
    Update_View_Area(site.slot);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    int r = 0;
    while (r < 1 || r > 3) {
        r = Edit_Prop_Sheet();
        if (r != PANE_EVENT) continue;
        Handle_View_Area_Event(site.slot);
        // The event is handled first, so that the pane compares the record after the input has
        // changed it.
        scheme.pane(site.slot, 0);
        if (site.rebuild) {
            site.rebuild = false;
            // The pane only ever adds rows, so the old ones have to go before it runs again.
            Clear_View_Area(site.slot);
            scheme.pane(site.slot, 1);
            Update_View_Area(site.slot);
        }
    }
    Wizard_Sheet_Centre.x += dx;
    Wizard_Sheet_Centre.y += dy;
    // The area is given up before the sheet it lies on, and the slot is marked as unused.
    Undefine_View_Area(site.slot);
    site.slot = -1;
    Undefine_Prop_Sheet();
    return r;
}

}  // namespace

// Runs page 1 and page 2 in turn until the user cancels or finishes. Going back loses nothing, as
// the panes edit the global records directly. Cancelling generates no structure but leaves the
// entered counts for the next start.
void Load_Structure_Wizard() {
    // A negative x stands for a sheet not placed yet and centres it on the screen. Later starts
    // reuse the last position.
    if (Wizard_Sheet_Centre.x < 0) {
        Wizard_Sheet_Centre.x = NPIXEL_X / 2;
        Wizard_Sheet_Centre.y = NPIXEL_Y / 2;
    }
    Register_All_Wizard_Schemes();
    // Has to follow the registration, since a slot without a pane doesn't count as offered. With
    // nothing to offer, no sheet is opened.
    if (Wizard_Offered_Slot_At(0) < 0) return;
    int current = Wizard_Offered_Slot_At(0);
    for (;;) {
        if (Page_One() != 2) return;
        const int slot = Wizard_Offered_Slot_At(Wizard_Selected_Scheme);
        // If the selection matches no offered slot, the scheme used last stays current, at first
        // the first one offered.
        if (slot >= 0) current = slot;
        const WizardScheme& scheme = Wizard_Schemes[static_cast<std::size_t>(current)];
        const int r = Page_Two(scheme);
        if (r == 1) return;
        if (r == 3) continue;
        if (scheme.generator) scheme.generator();
        // The tree is built again after the generator has run, so that it shows the new structure.
        Build_XEinw_Tree(0);
        if (XEinw_Tree()) redrawTreeView(XEinw_Tree());
        return;
    }
}
