#pragma once
// Lateral reinforcements in fire. A reinforcement joined to the main beam by
// fasteners carries only as long as its joint lasts in fire; beyond that the
// main beam's residual section carries the whole moment and shear force. An
// unprotected joint lasts (DIN EN 1995-1-2, Table 6.1) 20 minutes with
// dowels and 15 minutes with nails, screws, bolts and connectors; staples
// have no value there and last none. The component holds no input for a
// protection of the joints (a cladding of the plates or of the fastener
// heads), so no longer time is credited. The DIN 1052 run takes the same
// times.

#include <array>
#include <string>
#include <vector>

#include "materials/fire_factors.h"

struct BeamBar;
struct ComponentSettings;
struct ReinforcementSide;
struct TimberElement;

// The fastener kind's name as the fire lines print it (UTF-8): the joint
// ("Stabdübelverbindung") or the fasteners ("Stabdübel").
const char* Fire_Fastener_Name(int fastener_kind, bool joint);

// How long an unprotected joint of the fastener kind lasts in fire (min).
double Unprotected_Joint_Fire_Minutes(int fastener_kind);

struct ReinforcementFireRule {
    // Some bar has a lateral reinforcement joined by fasteners (glued and
    // unjoined reinforcements have no joint to give way and keep counting).
    bool applies = false;
    // The time of the shortest-lived of these joints (min) and its kind.
    double joint_minutes = 0;
    int fastener_kind = 0;
    // The component's fire duration (min).
    int fire_duration = 0;
    // Whether the reinforcements count for the fire duration.
    bool counted = true;
    // Counted, but a joint or a steel side of them failed in the fire pass:
    // the verdict is that of the main beam's residual section alone, as
    // after the joints' time (`Reinforcement_Fire_Rule_Taken`).
    bool timber_alone = false;
    // Then the largest utilisation of the failing joints and steel sides.
    double failed_u = 0;
};
// The rule for the component's beam; `applies` false for a beam without
// joined reinforcements and for other components.
ReinforcementFireRule Reinforcement_Fire_Rule(const ComponentSettings& c);

// The rule with what the last fire pass took: `timber_alone` and
// `failed_u` from `Reinforcement_Fire_Checks`.
ReinforcementFireRule Reinforcement_Fire_Rule_Taken(const ComponentSettings& c);

// The rule as the report states it beside the fire verdict, two lines
// (UTF-8): whether the reinforcements counted, and the joint's time with
// its source. None where the rule does not apply.
std::vector<std::string> Reinforcement_Fire_Rule_Lines(const ReinforcementFireRule& rule, bool ec5);

// While the reinforcements count, the joint of each side is checked in fire
// by the reduced load method of DIN EN 1995-1-2, 6.2.2.1 (R_d,fi = eta k_fi
// R_k / gamma_M,fi with the joint's R_k at 20 °C), and a steel side at its
// temperature after t_f minutes (DIN EN 1995-1-2, 6.3.1 leaves unprotected
// steel side members to DIN EN 1993-1-2: f_y,theta = k_y,theta f_y). The
// DIN 1052 run takes the same rules.

// The factors of a side's joint after t minutes: the fastener of the bar,
// steel or wood as the side member, the fastener's diameter d [mm].
ConnectionFireFactors Joint_Fire_Factors(int fastener_kind, const ReinforcementSide& side, double d_mm, double t);

// A steel side member after t minutes of the standard fire: its section
// factor A_m/V [1/m] (a plate: the outer face and both edges exposed; a U
// or L profile: both faces of its thinnest wall, on the safe side), its
// temperature and k_y,theta. `steel` false for a timber side.
// k_E,theta of its modulus at that temperature.
struct SteelSideFire {
    bool steel = false;
    double section_factor = 0, theta = 20, k_y = 1, k_E = 1;
};
SteelSideFire Steel_Side_Fire(const ReinforcementSide& side, double t);

// While the reinforcements count in fire, the moment and shear force are
// shared between the main beam and its sides by their stiffness at their
// temperature: a steel side after t minutes with E_a,theta = k_E,theta E_a
// (DIN EN 1993-1-2, Table 3.1, at the temperature of `Steel_Side_Fire`), a
// timber side as in the cold. The factors of the bar's left and right side
// (1 for a timber side or none); never below a vanishing fraction, so that
// the system stays solvable.
std::array<double, 2> Reinforcement_Fire_Stiffness(const BeamBar* bar, double t);
// Whether some bar of the component's beam has a steel side, whose
// stiffness in fire differs from the cold one.
bool Reinforcement_Fire_Stiffness_Applies(const ComponentSettings& c);

// The governing values of a side over the bars and collectives of the fire
// pass, kept by the fastener and steel checks of the pass.
struct JointFireCheck {
    bool checked = false;
    int bar = 0;
    double u = 0;         // F gamma_M,fi / (eta k_fi R_k)
    double F = 0;         // kN, the force of the governing fastener row
    double alpha = 90;    // its angle to the grain, degrees
    double Rk = 0;        // kN, the joint's R_k at that angle
    double gamma_M = 1;   // gamma_M,fi
    int fastener_kind = 0;
    bool steel_sides = false;
    ConnectionFireFactors factors;
};
struct SteelPlateFireCheck {
    bool checked = false;
    int bar = 0;
    double u = 0;
    SteelSideFire state;
};
struct ReinforcementFireChecks {
    // By side: index 0 left, 1 right.
    std::array<JointFireCheck, 2> joint;
    std::array<SteelPlateFireCheck, 2> plate;
    // The joints or steel sides failed within the joints' time: the fire
    // pass was made again on the main beam's residual section alone, and
    // its verdict taken.
    bool timber_alone = false;
};
// The largest utilisation of the joints and steel sides checked in the fire
// pass (0 when none was checked).
double Reinforcement_Fire_Max_Utilisation(const ReinforcementFireChecks& checks);
// Whether the joints or steel sides fail in the fire pass (some u above 1),
// so that the timber alone is to be taken. Not where a joint's capacity in
// fire is not determinable (no k of Table 6.3): its check stays
// "nicht bestimmbar".
bool Reinforcement_Fire_Failed(const ReinforcementFireChecks& checks);
ReinforcementFireChecks& Reinforcement_Fire_Checks();
void Reset_Reinforcement_Fire_Checks();
