#pragma once
// The steel check of the lateral reinforcements of a beam (U or L profile,
// or a plate checked as a flat bar) at a result point, and the steel-part
// factors of both design-code modules.
//
// At every point of the load-bearing and fire passes the steel section of a
// steel side is built at the point (the profile or plate of the side, the
// partial factor of the code, reduced by the fastener holes that lie at the
// point) and checked to DIN 18800 (DIN 1052 run) or DIN EN 1993-1-1 (DIN EN
// 1995 run) for the four pairs of the side's extreme moments and shear
// forces; the results are folded into the ten values of the point.

#include <array>

#include "checks/point_records.h"
#include "sections/section_record.h"
#include "steel/steel_section_check.h"

struct BeamBar;

// ---------------------------------------------------------------- factors

// The five norm-factor slots of each design-code module (`NORM_FACTOR_*`,
// read through `Nchw_Get_Norm_Factor`): 1 the partial factor of the
// connections, by which the stiffness values are divided, 2 the steel factor whose hundredfold is stored
// with a steel section, 3 the steel modulus E [kN/m2], 4 the partial factor
// of the steel in a fire check, 5 in a cold check.
struct NormFactorState {
    std::array<double, 5> din1052{1.3, 1.1, 210000000.0, 1.0, 1.1};
    std::array<double, 5> ec5{1.3, 1.0, 210000000.0, 1.0, 1.0};
};
NormFactorState& Norm_Factor_Slots();
void Reset_Norm_Factor_Slots();
void Nchw1052_Init_Norm_Factors();
void NchwEC5_Init_Norm_Factors();
// Slot 1-5; any other slot 0. The DIN EN 1995 module reads the national
// annex at every call: slot 1 the connection factor of the EC5 block, slots 4
// and 5 the first partial factor gamma_M0 of the EC3 block; its stored
// values only without a block.
double Nchw1052_Get_Norm_Factor(int slot);
double NchwEC5_Get_Norm_Factor(int slot);

// ---------------------------------------------------------------- section

// The options the steel check of reinforcements takes from the check
// settings: whether a second steel step is run, and the four option words of
// the steel check (method, c/t, elastic checks, further options), each with
// the DIN 18800 value in its low and the DIN EN 1993 value in its high half.
// By default both codes check the normal, shear and comparison stresses
// elastically and classify the plates by c/t; no plastic method.
struct SteelPartCheckSettings {
    int second_step = 0;
    std::array<int, 4> option_words{0, 0x00010001, 0x00070007, 0};
};

// The check-settings records of the design checks: 98 words, one default
// per design code and the active record the checks read. Word 0 says whether
// the second steel step is run, words 1 to 4 are the steel check's four
// option words; the remaining words carry nothing in this program and stay
// 0. The set-up (the selection of the code's check files) installs the
// code's default; a change of the design code installs the default of the new
// code and keeps the active record's first word.
inline constexpr int NCHW_SETTINGS_WORDS = 98;
inline constexpr int NCHW_SETTINGS_SECOND_STEP = 0;
inline constexpr int NCHW_SETTINGS_OPTION_WORDS = 1;
using NchwSettingsRecord = std::array<int, NCHW_SETTINGS_WORDS>;
const NchwSettingsRecord& Nchw_Settings_EC5_Default();
const NchwSettingsRecord& Nchw_Settings_1052_Default();
NchwSettingsRecord& Nchw_Settings_Active();
// The default record of the code (NORM_EC5, any other value DIN 1052).
const NchwSettingsRecord& Nchw_Settings_Default(int norm);
// The code's default becomes the active record, its first word kept.
void Nchw_Reset_Check_Settings(int norm);

// The steel check's settings as the active record holds them.
SteelPartCheckSettings Steel_Part_Check_Settings();
// The active record back to the DIN EN 1995 default.
void Reset_Steel_Part_Check_Settings();

// The steel section of a reinforcement side at a point.
struct ReinforcementSection {
    SectionRecord record;            // profile by name, or the plate as a flat bar (cm)
    SteelPartCheckSettings settings;
    double gamma_M = 1.0;            // slot 4 in a fire check, slot 5 cold
    int factor_percent = 100;        // round(100 x slot 2), also the record's gamma_m_100
    double x_rel = 0.5;              // (x - bar start) / bar length
    int grade_word = 0;              // the side's steel grade word
    int side = 0;
    double net_factor = 1.0;         // net over gross area after the holes at the point
};

// Builds the steel section of the side's reinforcement at x (m along the
// beam). The holes are those the bar's connection step keeps with the side's
// joint (hole diameter and area in the side member); every fastener
// position within half a hole diameter of x reduces the section. Side 0 left, 2 right. 0 for any other side, a missing bar or
// element, a component variant other than 0, a side without a steel
// reinforcement in the result availability, or a reinforcement that is not a
// U or L profile or a plate; 1 otherwise.
int Build_Reinforcement_Section(int side, bool fire, const BeamBar* bar, double x, ReinforcementSection& out);

// Six internal forces of a point: N, Vy, Vz [kN], T, My, Mz [kNm].
using SteelPartForces = std::array<double, 6>;
inline constexpr int SPF_N = 0, SPF_VY = 1, SPF_VZ = 2, SPF_T = 3, SPF_MY = 4, SPF_MZ = 5;

// Runs the steel section check of the section for the forces with the norm
// of `selector` (0 DIN 18800, 1 DIN EN 1993-1-1), the section's partial
// factor and its option words. Returns 1 when the check returned a non-zero
// result word without the failure bit, else 0. The result word goes to
// `word` when given; the nine results are written in every case.
int Run_Steel_Section_Check(const SteelPartForces& forces, const ReinforcementSection& section,
                            SteelCheckResult& results, int selector, unsigned* word = nullptr);

// One force vector of a steel part: 1 when the results are to be folded into
// the point. A section that cannot be computed is a failed check: it is
// folded with zero stresses and the failed-check utilisation, never dropped.
int Check_Steel_Part_Section(int selector, const ReinforcementSection& section, const SteelPartForces& forces,
                             SteelCheckResult& result);

// The values of a steel result as the point fold reads them: the stresses at
// the upper and lower edge, the shear and comparison stresses, and the three
// utilisations in the order of the result (c/t of internal plates, c/t of
// outstand plates, the utilisation U), so that value 7 of the point is U and
// values 8 and 9 are the c/t utilisations.
SteelResultValues Steel_Result_Fold_Values(const SteelCheckResult& r);

// The point checks of a steel side: `kind` is the pass's check kind (fire
// 0x80000 in the DIN EN 1995 run, 0x800 in the DIN 1052 run). 1 when the
// section was built (the ten values then hold the results), 0 when the
// point's side is not checked.
int NchwEC5_Check_Steel_Part(int kind, PointCheckRecord& record);
int Nchw1052_Check_Steel_Part(int kind, PointCheckRecord& record);

// Hands the steel-part factors and the steel section computation to the
// beam model's norm dispatch and the steel point checks to both runs.
void Install_Steel_Part_Checks();
