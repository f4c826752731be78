#pragma once
// The settings of the whole component ("globale Daten"): variant, design
// code, cross-section, service class, the switches and limits of the design
// checks, and the program states that travel with the component.

#include <array>

enum COMPONENT_VARIANT { VARIANT_REINFORCED_BEAM = 0, VARIANT_BUILT_UP = 1, VARIANT_FLOOR = 2 };
// Design_Norm: 1 DIN EN 1995-1-1 with the German national annex, any other
// value DIN 1052:2008-12.
inline constexpr int NORM_EC5 = 1;
inline constexpr int NORM_DIN1052 = 0;
// Format version of "globale Daten" written by this program; it also gates the
// element blocks of "Abschnitte".
inline constexpr int GLOBALE_FORMAT_VERSION = 67;

struct ComponentSettings {
    int Component_Variant = VARIANT_REINFORCED_BEAM;
    int Design_Norm = NORM_EC5;
    int uls_check = 1;
    int fire_check = 0;
    int vibration_check = 0;
    int winst_check = 0, wfin_check = 0, wnet_fin_check = 0;
    int rare_check = 1, quasi_permanent_check = 1;
    double section_height = 30;  // cm
    double section_width = 20;   // cm
    int floor_kind = 0;
    int Globale_Format_Version = 0;
    int Input_Assistant_Pending = 1;
    std::array<int, 16> Fastener_Catalogue_Versions{};
};

ComponentSettings& Component_Settings();
void Reset_Component_Settings();
// The format version of "globale Daten" as last read.
int& Globale_Format_Version();
