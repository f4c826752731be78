#pragma once
// Inputs and generators of the load schemes of the load-structuring
// assistant: the building scheme, the steel construction scheme and six
// bridge schemes. Each generator builds its structure in the actions editor
// through the creators of the editor lists.
//
// Counts are doubles as entered on the panes; a count N makes the items
// 1 … ⌈N⌉ (none for N ≤ 0). Lane, track and crane-runway counts are taken
// as at most 9, the length of their per-lane arrays.

#include <array>

inline constexpr int WIZARD_MAX_LANES = 9;

struct BuildingSchemeInput {
    double permanent = 0;
    std::array<double, 3> imposed{};           // 1 dwellings/offices, 2 assembly/shops, 3 storage
    double lanes30 = 0;
    std::array<double, WIZARD_MAX_LANES> lane30_count{};
    std::array<int, WIZARD_MAX_LANES> lane30_alternative{1, 1, 1, 1, 1, 1, 1, 1, 1};
    double lanes160 = 0;
    std::array<double, WIZARD_MAX_LANES> lane160_count{};
    std::array<int, WIZARD_MAX_LANES> lane160_alternative{1, 1, 1, 1, 1, 1, 1, 1, 1};
    double roof = 0;
    int roof_alternative = 1;
    double snow = 0;
    int snow_alternative = 1;
    double wind = 0;
    int wind_alternative = 1;
    double temperature = 0;
    double settlement = 0;
    double other_variable = 0;
    double liquid = 0;
    double restraint_temperature = 0;
    double restraint_settlement = 0;
    double restraint_other = 0;
    double prestress = 0;
    double accidental = 0;
    double earthquake = 0;
    double imperfections = 0;
    int built30 = 0;
    int built160 = 0;
};

struct SteelSchemeInput {
    double permanent = 0;
    double traffic = 0;
    double runways = 0;
    std::array<double, WIZARD_MAX_LANES> positions{10, 10, 10, 10, 10, 10, 10, 10, 10};
    double roof = 0;
    int roof_alternative = 1;
    double snow = 0;
    int snow_alternative = 1;
    double wind = 0;
    int wind_alternative = 1;
    double temperature = 0;
    double settlement = 0;
    double accidental = 0;
    double imperfections = 0;
    int built_runways = 0;
};

// Options of the bridge schemes, in storage order.
enum BRIDGE_OPTION : int {
    BRIDGE_G1 = 0,
    BRIDGE_G2 = 1,
    BRIDGE_G3 = 2,
    BRIDGE_EARTH_PRESSURE = 3,
    BRIDGE_PRESTRESS_IMMEDIATE = 4,
    BRIDGE_PRESTRESS_LATER = 5,
    BRIDGE_SETTLEMENT_PROBABLE = 6,
    BRIDGE_SETTLEMENT_POSSIBLE = 7,
    BRIDGE_BEARING_CHANGE = 8,
    BRIDGE_TEMPERATURE = 9,
    BRIDGE_WIND = 10,
    BRIDGE_FOOTWAY = 11,
    BRIDGE_PRESTRESS_UNBONDED = 12,
    BRIDGE_PRESTRESS_EXTERNAL = 13,
    BRIDGE_OPTION_COUNT = 14,
};

struct BridgeSchemeInput {
    double girders = 1;
    double bearing_axes = 3;
    double spans = 2;
    double lanes = 2;
    // Per kind of position (road EC: tandem, LM3; road DIN: SLW; rail: UIC71,
    // SW/0, SW/2) one count per lane or track.
    std::array<std::array<double, WIZARD_MAX_LANES>, 3> positions{};
    std::array<int, BRIDGE_OPTION_COUNT> options{1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    double prestress = 1;
    double earthquake = 0;
    double accidental = 0;
    int built_lanes = 2;
    int built_prestress = 1;
    int refreshed = 0;  // the footbridge EC pane rebuilds at its first refresh
};

extern BuildingSchemeInput Building_Scheme_Input;
extern SteelSchemeInput Steel_Scheme_Input;
// One record per bridge slot (1, 3, 4, 5, 6, 7), indexed by slot.
BridgeSchemeInput& Bridge_Scheme_Input(int slot);
// The defaults of a bridge slot's record.
BridgeSchemeInput Default_Bridge_Input(int slot);
void Reset_Scheme_Inputs();

// The lane count that the loops use: ⌈N⌉ limited to 0..9.
int Wizard_Lane_Count(double lanes);

void Generate_Building_Scheme();
void Generate_Steel_Scheme();
void Generate_Road_Bridge_EC();
void Generate_Rail_Bridge_EC();
void Generate_Road_Bridge_DIN();
void Generate_Footbridge_DIN();
void Generate_Footbridge_EC();
void Generate_Rail_Bridge_DIN();

// Imperfections are offered in the editor: no request forbids new ones and
// the view flags offer a type.
bool Wizard_Imperfections_Allowed();
