// EC0 block of a national-annex set: the partial factors of actions and the
// combination factors ψ of EN 1990, for buildings and for bridges.

#include "nad/nad_ec0.h"
#include "nad/nad_set_checks.h"

#include <cmath>

#include "nad/nad_common.h"
#include "platform/codepage.h"

namespace {

// Supplies default EC0 factors and moves a block between memory and its text form, with
// comparison, copying and label lookup beside it. Nad_Init_EC0_Block fills a block from the
// constant tables; the reader then overwrites what the text contains, so values absent from older
// versions stay as initialised. Writer and reader share one fixed sequence of unlabelled numbers,
// with the version number in the middle deciding how the remainder is read. Any change to the
// order or the array sizes must be made on both sides and tied to a new version.
struct BuildingActionDefault {
    const char* label;
    NadGammaPair by_situation[NAD_EC0_SITUATIONS];
};

// The row number is the action type used by the label lookup and by the file order, so rows must
// not be reordered. Each row holds one sup/inf pair per situation: the first row gives 1.35 and
// 1.00 in situation 0, and 1.00 and 1.00 in the others.
const BuildingActionDefault Building_Actions[NAD_EC0_BUILDING_ACTIONS] = {
    {"ständige Lasten", {{1.35, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},
    {"veränderliche Lasten", {{1.50, 0}, {1.00, 0}, {1.00, 0}, {1.00, 0}}},
    {"Flüssigkeitsdruck/Maschinenlasten", {{1.35, 0}, {1.00, 0}, {1.00, 0}, {1.00, 0}}},
    {"Zwang", {{1.00, 0}, {1.00, 0}, {1.00, 0}, {1.00, 0}}},
    {"Vorspannung", {{1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}, {1.00, 1.00}}},
    {"außergewöhnliche Einwirkungen", {{0, 0}, {1.00, 1.00}, {0, 0}, {0, 0}}},
    {"Erdbeben", {{0, 0}, {0, 0}, {1.00, 1.00}, {0, 0}}},
};

struct CategoryDefault {
    const char* label;
    const char* code;
    NadPsiBuilding psi;
};

// The row number is the category, in the labels as well as in the file. The fourth factor is the
// seismic psi2; it differs from the ordinary psi2 only in the two snow rows.
const CategoryDefault Categories[NAD_EC0_BUILDING_CATEGORIES] = {
    {"Wohn-, Büroräume", "A, B", {0.7, 0.5, 0.3, 0.3}},
    {"Versammlungs-, Verkaufsräume", "C, D", {0.7, 0.7, 0.6, 0.6}},
    {"Lagerräume", "  E ", {1.0, 0.9, 0.8, 0.8}},
    {"Fahrzeuge bis 30 kN", "  F ", {0.7, 0.7, 0.6, 0.6}},
    {"Fahrzeuge bis 160 kN", "  G ", {0.7, 0.5, 0.3, 0.3}},
    {"Dächer", "  H ", {0, 0, 0, 0}},
    {"Schnee/Eis bis 1000 m ü.NN", "", {0.5, 0.2, 0, 0.5}},
    {"Schnee/Eis über 1000 m ü.NN", "", {0.7, 0.5, 0.2, 0.5}},
    {"Wind", "", {0.6, 0.2, 0, 0}},
    {"Temperatur", "", {0.6, 0.5, 0, 0}},
    {"Baugrundsetzungen", "", {1.0, 1.0, 1.0, 1.0}},
    {"sonstige Einwirkungen", "", {0.8, 0.7, 0.5, 0.5}},
};

// Bridge action types: persistent pair, and the pair of the other three
// situations.
const NadGammaPair Bridge_Actions[NAD_EC0_BRIDGE_ACTIONS][2] = {
    {{1.35, 1.00}, {1.00, 1.00}}, {{1.00, 1.00}, {1.00, 1.00}}, {{1.00, 1.00}, {1.00, 1.00}},
    {{1.20, 1.00}, {1.00, 1.00}}, {{1.20, 0}, {1.00, 0}},       {{1.35, 0}, {1.00, 0}},
    {{1.50, 0}, {1.00, 0}},       {{1.50, 0}, {1.00, 0}},       {{1.45, 0}, {1.00, 0}},
    {{1.20, 0}, {1.00, 0}},       {{1.50, 0}, {1.00, 0}},       {{1.50, 0}, {1.00, 0}},
    {{1.50, 0}, {1.00, 0}},       {{0, 0}, {0, 0}},             {{0, 0}, {0, 0}},
};

const NadPsiTriple Road_Rows[NAD_EC0_ROAD_ROWS] = {
    {0.75, 0.75, 0}, {0.40, 0.40, 0}, {0.40, 0.40, 0}, {0, 0.75, 0},    {0, 0, 0},
    {0, 0.40, 0},    {0, 0, 0},       {0, 0, 0},       {0.60, 0.20, 0}, {0.80, 0, 0},
    {1.00, 0, 0},    {0.60, 0.60, 0.50}, {0.80, 0, 0}, {1.00, 0, 1.00},
};

const NadPsiTriple Foot_Rows[NAD_EC0_FOOT_ROWS] = {
    {0.40, 0.40, 0}, {0, 0, 0}, {0, 0, 0}, {0.30, 0.20, 0}, {0.60, 0.60, 0.50}, {0.80, 0, 0}, {1.00, 0, 1.00},
};

// Some psi1 entries are negative, -0.1 and -0.2. Nothing here interprets them: they are copied,
// compared, written and read like other numbers, so code that uses the table has to expect them.
const NadPsiTriple Rail_Rows[NAD_EC0_RAIL_ROWS] = {
    {0.80, -0.1, 0}, {0.80, -0.1, 0}, {0, 1.00, 0},    {1.00, 0, 0},    {1.00, 1.00, 0}, {1.00, 0.80, 0},
    {0.80, 0.50, 0}, {1.00, 1.00, 0}, {0.80, -0.2, 0}, {0.80, 0.50, 0}, {0.80, 0.80, 0}, {0.80, 0.80, 0},
    {0.80, 0.80, 0}, {0.80, 0.80, 0}, {0.80, 0.80, 0}, {0.80, 0.80, 0}, {0.80, 0.80, 0}, {0.80, 0.70, 0},
    {0.80, 0.70, 0}, {0.80, 0.70, 0}, {0.80, 0.70, 0}, {0.80, 0.70, 0}, {0.80, 0.70, 0}, {0.80, 0.60, 0},
    {0.80, 0.50, 0}, {0.80, 0.50, 0}, {0.75, 0.50, 0}, {1.00, 0, 0},    {0.60, 0.60, 0.50},
    {0.80, 0, 0},    {1.00, 0, 1.00},
};

// Callers may ignore the result, because the scanner remembers the first failure and turns the
// later reads into no-ops.
bool Read_Pair(NadScanner& s, NadGammaPair& p) { return s.Dbl(p.sup) && s.Dbl(p.inf); }
// Serves both the plain triples and the building categories. For the latter it leaves psi2_seismic
// alone, which stands in a separate run at the end of the block.
template <class T>
bool Read_Triple(NadScanner& s, T& t) { return s.Dbl(t.psi0) && s.Dbl(t.psi1) && s.Dbl(t.psi2); }

}  // namespace

void Nad_Init_EC0_Block(NadEC0Params* ec0) {
    if (!ec0) return;
    *ec0 = NadEC0Params{};
    // The tables are ordered by action first, the block by situation first, so the indices are
    // swapped here. For bridges, situation 0 takes the first pair of a row and the other
    // situations share the second.
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) {
        for (int t = 0; t < NAD_EC0_BUILDING_ACTIONS; ++t) ec0->gamma_building[s][t] = Building_Actions[t].by_situation[s];
        for (int t = 0; t < NAD_EC0_BRIDGE_ACTIONS; ++t) ec0->gamma_bridge[s][t] = Bridge_Actions[t][s == 0 ? 0 : 1];
    }
    for (int c = 0; c < NAD_EC0_BUILDING_CATEGORIES; ++c) ec0->psi_building[c] = Categories[c].psi;
    for (int r = 0; r < NAD_EC0_ROAD_ROWS; ++r) ec0->psi_road_bridge[r] = Road_Rows[r];
    for (int r = 0; r < NAD_EC0_FOOT_ROWS; ++r) ec0->psi_footbridge[r] = Foot_Rows[r];
    for (int r = 0; r < NAD_EC0_RAIL_ROWS; ++r) ec0->psi_rail_bridge[r] = Rail_Rows[r];
    ec0->rail_track_factor = {0.80, 0.70, 0.60};
}

// Writes the numbers only, without a heading. Two decimals are kept, so a factor of 0.754 comes
// back as 0.75 and then counts as different from the one in memory.
bool Nad_Write_EC0_Block(std::FILE* f, const NadEC0Params* ec0) {
    if (!f || !ec0) return false;
    NadWriter w(f);
    for (const auto& situation : ec0->gamma_building)
        for (const NadGammaPair& p : situation) w.Put(" %.2f %.2f\n", p.sup, p.inf);
    for (const NadPsiBuilding& p : ec0->psi_building) w.Put(" %.2f %.2f %.2f\n", p.psi0, p.psi1, p.psi2);
    // The current format version is written, not ec0->version, because the layout produced here is
    // always the newest. It has to stay at 5 or above as long as the seismic values are written at
    // the end.
    w.Put(" %d\n", NAD_EC0_VERSION);
    for (const auto& situation : ec0->gamma_bridge)
        for (const NadGammaPair& p : situation) w.Put(" %.2f %.2f\n", p.sup, p.inf);
    for (const NadPsiTriple& p : ec0->psi_road_bridge) w.Put(" %.2f %.2f %.2f\n", p.psi0, p.psi1, p.psi2);
    for (const NadPsiTriple& p : ec0->psi_footbridge) w.Put(" %.2f %.2f %.2f\n", p.psi0, p.psi1, p.psi2);
    for (const NadPsiTriple& p : ec0->psi_rail_bridge) w.Put(" %.2f %.2f %.2f\n", p.psi0, p.psi1, p.psi2);
    w.Put(" %.2f %.2f %.2f\n", ec0->rail_track_factor[0], ec0->rail_track_factor[1], ec0->rail_track_factor[2]);
    // Placed last so that the earlier part of the layout stays the same for blocks without these
    // values. No line break follows, so the block ends in the middle of a line.
    for (const NadPsiBuilding& p : ec0->psi_building) w.Put(" %.2f", p.psi2_seismic);
    return w.ok;
}

// Drops the success flag; callers that need to know whether the block was complete use
// Nad_Read_EC0_Block_Whole.
void Nad_Read_EC0_Block(std::FILE* f, NadEC0Params* ec0, int new_format) {
    Nad_Read_EC0_Block_Whole(f, ec0, new_format);
}

// Expects an initialised block, since fields the text lacks are left as they are. False means a
// missing heading, with the block untouched, or numbers that ended early, with the values read so
// far already stored.
bool Nad_Read_EC0_Block_Whole(std::FILE* f, NadEC0Params* ec0, int new_format) {
    if (!f || !ec0) return false;
    int section_version = 1;
    // Only the old list form needs the search; in the new format the stream must already stand at
    // the first number. The stop text keeps the search from running into the next set. A heading
    // without a number leaves section_version at 1.
    if (new_format == 0 && Nad_Seek_Section_Line(f, " Lastfaktoren", "#NAD", &section_version) != 1) {
        Nad_Log(" EC0:            (failed)\n");
        return false;
    }
    Nad_Log(" EC0: version=%2d  (ok)\n", section_version);
    NadScanner s(f);
    for (NadGammaPair& p : ec0->gamma_building[NAD_SIT_PERSISTENT]) Read_Pair(s, p);
    // A heading with version 0 has building factors for the persistent situation only; the other
    // situations then keep their previous values.
    if (section_version >= 1)
        for (int sit = 1; sit < NAD_EC0_SITUATIONS; ++sit)
            for (NadGammaPair& p : ec0->gamma_building[sit]) Read_Pair(s, p);
    for (NadPsiBuilding& p : ec0->psi_building) Read_Triple(s, p);
    if (!s.ok) return false;
    // Int leaves its argument alone on failure, so a block that ends after the building part
    // reports false but is marked as version 2, with its bridge values unchanged.
    ec0->version = 2;
    if (!s.Int(ec0->version)) return false;
    const int v = ec0->version;
    for (auto& situation : ec0->gamma_bridge) {
        // Below version 2 there are no bridge action factors in the text, yet the psi rows after
        // them are still read. Versions 2 and 3 hold one pair fewer per situation than version 4.
        if (v >= 4) {
            for (NadGammaPair& p : situation) Read_Pair(s, p);
        } else if (v >= 2) {
            // Before footbridges had their own type, type 7 followed road traffic.
            for (int t = 0; t < NAD_EC0_BRIDGE_ACTIONS; ++t)
                if (t != 7) Read_Pair(s, situation[t]);
            // Copied only after clean reads, so that a truncated block does not spread a partly
            // read type 6 to type 7.
            if (s.ok) situation[7] = situation[6];
        }
    }
    for (NadPsiTriple& p : ec0->psi_road_bridge) Read_Triple(s, p);
    for (NadPsiTriple& p : ec0->psi_footbridge) Read_Triple(s, p);
    for (NadPsiTriple& p : ec0->psi_rail_bridge) Read_Triple(s, p);
    for (double& a : ec0->rail_track_factor) s.Dbl(a);
    // Older blocks end before these values, and reading on would consume text that follows the
    // block. Their psi2_seismic keeps the value it had before the call.
    if (v >= 5)
        for (NadPsiBuilding& p : ec0->psi_building) s.Dbl(p.psi2_seismic);
    return s.ok;
}

namespace {
// Brings the plain number comparison into this overload set, so that the array template below also
// handles arrays of double such as rail_track_factor.
bool Differs(double a, double b) { return Nad_Differs(a, b); }
bool Differs(const NadGammaPair& a, const NadGammaPair& b) { return Differs(a.sup, b.sup) || Differs(a.inf, b.inf); }
bool Differs(const NadPsiTriple& a, const NadPsiTriple& b) {
    return Differs(a.psi0, b.psi0) || Differs(a.psi1, b.psi1) || Differs(a.psi2, b.psi2);
}
bool Differs(const NadPsiBuilding& a, const NadPsiBuilding& b) {
    return Differs(a.psi0, b.psi0) || Differs(a.psi1, b.psi1) || Differs(a.psi2, b.psi2) ||
           Differs(a.psi2_seismic, b.psi2_seismic);
}
// Calls itself for nested arrays, going from situations to actions to a single pair. The overloads
// for the element types must be declared above it, because a call on double is resolved only among
// the functions visible at this point.
template <class T, std::size_t N>
bool Differs(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (Differs(a[i], b[i])) return true;
    return false;
}
}  // namespace

// The version is left out of the comparison, so blocks read from different formats are equal when
// their factors agree within 0.0001: 1.35 and 1.351 differ, 1.35 and 1.35005 do not. A null
// pointer on either side counts as a difference.
int Nad_EC0_Differs(const NadEC0Params* a, const NadEC0Params* b) {
    if (!a || !b) return 1;
    return Differs(a->gamma_building, b->gamma_building) || Differs(a->psi_building, b->psi_building) ||
                   Differs(a->gamma_bridge, b->gamma_bridge) || Differs(a->psi_road_bridge, b->psi_road_bridge) ||
                   Differs(a->psi_footbridge, b->psi_footbridge) || Differs(a->psi_rail_bridge, b->psi_rail_bridge) ||
                   Differs(a->rail_track_factor, b->rail_track_factor)
               ? 1
               : 0;
}

void Nad_Copy_EC0_Block(NadEC0Params* destination, const NadEC0Params* source) {
    if (!destination || !source) return;
    // Saved first because the assignment replaces the whole struct; the destination keeps its own
    // format version and takes over only the factors.
    const int version = destination->version;
    *destination = *source;
    destination->version = version;
}

// The labels in the table are converted to code page 850 on each call. An unknown type gives an
// empty string.
std::string Nad_EC0_Building_Action_Label(int type) {
    if (type < 0 || type >= NAD_EC0_BUILDING_ACTIONS) return {};
    return Cp850(Building_Actions[type].label);
}

std::string Nad_EC0_Building_Category_Label(int category) {
    if (category < 0 || category >= NAD_EC0_BUILDING_CATEGORIES) return {};
    return Cp850(Categories[category].label);
}

// Returned with its padding blanks, as in "  E ", and without conversion because the codes are
// plain ASCII. Categories without a letter, such as wind, give the same empty string as an unknown
// category.
std::string Nad_EC0_Building_Category_Code(int category) {
    if (category < 0 || category >= NAD_EC0_BUILDING_CATEGORIES) return {};
    return Categories[category].code;
}
