#pragma once
// General check settings: one program-wide record that applies to all
// design checks of the component. They travel with the checks exchange block
// (lines "Snow:", "Para:", "Holz:", "more:", "rest:") and, on the
// calculation side, with the check set's parameter record. The site option
// "above NN + 1000 m" is the combination module's `Snow_Above_1000m`.

#include <array>

// NCHW_SETTINGS_SECTION: sections the settings dialog offers.
inline constexpr int NCHW_SECTION_SNOW = 0x01;
inline constexpr int NCHW_SECTION_STEEL = 0x02;
inline constexpr int NCHW_SECTION_CONCRETE = 0x04;
inline constexpr int NCHW_SECTION_GAMMA_G = 0x08;
inline constexpr int NCHW_SECTION_TIMBER = 0x10;
inline constexpr int NCHW_SECTION_AUTO_RULES = 0x20;

struct NchwGlobalSettings {
    int sectionMask = 31;
    int din18800Combination = 4;
    int gammaGChoice = 1;
    double gammaCPersistent = 1.50, gammaSPersistent = 1.15;
    double gammaCAccidental = 1.30, gammaSAccidental = 1.00;
    double gammaCFatigue = 1.50, gammaSFatigue = 1.15;
    double gammaCSeismic = 1.50, gammaSSeismic = 1.15;
    int serviceClass = 0;
    int gammaMStandard = 1;
    int kmodStandard = 1;
    int timberReserved = 1;
    double gammaMPersistent = 1.30, gammaMSeismic = 1.30, gammaMAccidental = 1.00;
    double kdef = 0.60;
    std::array<double, 5> kmod{0.60, 0.70, 0.80, 0.90, 1.10};
    int deflectionStandard = 1;
    double limitQInstSpan = 300, limitQInstCantilever = 150;
    double limitFinMinusGSpan = 200, limitFinMinusGCantilever = 100;
    double limitFinMinusW0Span = 200, limitFinMinusW0Cantilever = 100;
    int autoExtrRules = 0;
};
NchwGlobalSettings& Nchw_Global_Settings();
// The site option (the combination module's global).
int& Snow_Above_1000m();
// Tests: the start-up defaults.
void Reset_Nchw_Global_Settings();
// The design situation (0 normal, 1 accidental, 2 earthquake) that the last
// choice of bridge load cases in the combination lists gives; only the
// bridge applications 114 and 115 keep it, so under the beam's application
// numbers it stays 0.
int& Family_Design_Situation();
void Set_Family_Design_Situation(int situation);
