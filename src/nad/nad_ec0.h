#pragma once
// EC0 block of a national-annex set: the partial factors of actions and the
// combination factors ψ of EN 1990, for buildings and for bridges.

#include <array>
#include <cstdio>
#include <string>

struct NadGammaPair {
    double sup = 0;   // unfavourable
    double inf = 0;   // favourable
};

struct NadPsiBuilding {
    double psi0 = 0, psi1 = 0, psi2 = 0;
    double psi2_seismic = 0;   // ψ2 in the seismic design situation
};

struct NadPsiTriple {
    double psi0 = 0, psi1 = 0, psi2 = 0;
};

enum NadSituation {
    NAD_SIT_PERSISTENT = 0,
    NAD_SIT_ACCIDENTAL = 1,
    NAD_SIT_SEISMIC = 2,
    NAD_SIT_SERVICEABILITY = 3,
};

// Building action types: the second index of gamma_building.
enum NadBuildingAction {
    NAD_ACT_PERMANENT = 0,
    NAD_ACT_VARIABLE = 1,
    NAD_ACT_LIQUID_MACHINE = 2,
    NAD_ACT_RESTRAINT = 3,
    NAD_ACT_PRESTRESS = 4,
    NAD_ACT_ACCIDENTAL = 5,
    NAD_ACT_EARTHQUAKE = 6,
};

inline constexpr int NAD_EC0_SITUATIONS = 4;
inline constexpr int NAD_EC0_BUILDING_ACTIONS = 7;
inline constexpr int NAD_EC0_BUILDING_CATEGORIES = 12;
inline constexpr int NAD_EC0_BRIDGE_ACTIONS = 15;
inline constexpr int NAD_EC0_ROAD_ROWS = 14;
inline constexpr int NAD_EC0_FOOT_ROWS = 7;
inline constexpr int NAD_EC0_RAIL_ROWS = 31;
// Version of the block's text form.
inline constexpr int NAD_EC0_VERSION = 5;

struct NadEC0Params {
    int version = 0;
    std::array<std::array<NadGammaPair, NAD_EC0_BUILDING_ACTIONS>, NAD_EC0_SITUATIONS> gamma_building{};
    std::array<NadPsiBuilding, NAD_EC0_BUILDING_CATEGORIES> psi_building{};
    std::array<std::array<NadGammaPair, NAD_EC0_BRIDGE_ACTIONS>, NAD_EC0_SITUATIONS> gamma_bridge{};
    std::array<NadPsiTriple, NAD_EC0_ROAD_ROWS> psi_road_bridge{};
    std::array<NadPsiTriple, NAD_EC0_FOOT_ROWS> psi_footbridge{};
    std::array<NadPsiTriple, NAD_EC0_RAIL_ROWS> psi_rail_bridge{};
    std::array<double, 3> rail_track_factor{};   // 1, 2, 3 or more tracks loaded
};

// version 0 and the built-in "EC-Standard" factors.
void Nad_Init_EC0_Block(NadEC0Params* ec0);
// Text form, two decimals everywhere. false for a null argument or a failed
// write.
bool Nad_Write_EC0_Block(std::FILE* f, const NadEC0Params* ec0);
// new_format 1: the "#EC0" section of a NAD file, from the stream's
// position; 0: the load factors of an entry of the old list file, sought
// from " Lastfaktoren" not past the next "#NAD". Values not in the text
// keep what the block held.
void Nad_Read_EC0_Block(std::FILE* f, NadEC0Params* ec0, int new_format);
// 1 when any factor differs by more than 0.0001 (version not compared).
int Nad_EC0_Differs(const NadEC0Params* a, const NadEC0Params* b);
// Every factor, not the version; nothing for a null pointer.
void Nad_Copy_EC0_Block(NadEC0Params* destination, const NadEC0Params* source);

// Print labels of the sheet and print, code page 850.
std::string Nad_EC0_Building_Action_Label(int type);
std::string Nad_EC0_Building_Category_Label(int category);
std::string Nad_EC0_Building_Category_Code(int category);
// Bridge labels in print text (code page 850, inline codes as bytes): the
// action types, and the rows of the road (table 0), foot (1) and railway (2)
// bridge combination factors. Empty outside the tables.
std::string Nad_EC0_Bridge_Action_Label(int type);
std::string Nad_EC0_Bridge_Psi_Label(int table, int row);
