// Lateral reinforcements in fire: whether they count for the component's
// fire duration (their unprotected joint lasts 15 or 20 minutes, DIN EN
// 1995-1-2, Table 6.1), the rule as the verdict states it, and, while they
// count, the joint's capacity in fire and the steel plates at their
// temperature, as the fire chapter prints them.

#include "checks/reinforcement_fire.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "materials/fastener_catalogue.h"
#include "materials/fire_factors.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "steel/steel_fire.h"

// Settles whether side reinforcements still count at the component's fire duration and words that
// outcome for the printed verdict. Reinforcement_Fire_Rule walks the bars for the shortest joint
// time, and Reinforcement_Fire_Rule_Taken adds what the shared check record holds, so it has to
// follow the fire pass that fills the record. Apart from the rule, Steel_Side_Fire turns a side's
// geometry into temperature and reduction factors, from which the stiffness factors of a bar
// follow. The check record is one static object, handed out by reference and set back to its
// defaults by the reset.
double Unprotected_Joint_Fire_Minutes(int fastener_kind) {
    if (fastener_kind == kFastenerDowel) return 20;
    if (fastener_kind == kFastenerStaple) return 0;
    return 15;
}

namespace {

// Has to be asked before Unprotected_Joint_Fire_Minutes, whose final return would give a glued or
// missing fastener 15 minutes.
bool Joined(const ReinforcementSide& side, int fastener_kind) {
    return side.kind != REINF_NONE && fastener_kind != kFastenerGlued && fastener_kind != kFastenerNone;
}

}  // namespace

// Screws leave the switch for the return below it, which also catches a value without a case, so
// the result is never null.
const char* Fire_Fastener_Name(int fastener_kind, bool joint) {
    switch (Fire_Fastener_Of(fastener_kind)) {
    case FireFastener::Dowel: return joint ? "Stabdübelverbindung" : "Stabdübel";
    case FireFastener::Bolt: return joint ? "Bolzenverbindung" : "Bolzen";
    case FireFastener::Staple: return joint ? "Klammerverbindung" : "Klammern";
    case FireFastener::Nail: return joint ? "Nagelverbindung" : "Nägel";
    case FireFastener::Connector: return joint ? "Dübelverbindung" : "Dübel besonderer Bauart";
    case FireFastener::Screw: break;
    }
    return joint ? "Schraubenverbindung" : "Schrauben";
}

ReinforcementFireRule Reinforcement_Fire_Rule(const ComponentSettings& c) {
    ReinforcementFireRule rule;
    rule.fire_duration = c.fire_duration;
    if (c.Component_Variant != VARIANT_REINFORCED_BEAM) return rule;
    for (int i = 0, n = Count_Bars(); i < n; ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        const TimberElement* e = bar ? bar->element.get() : nullptr;
        if (!e || !(Joined(e->left, e->fastener_kind) || Joined(e->right, e->fastener_kind))) continue;
        const double t = Unprotected_Joint_Fire_Minutes(e->fastener_kind);
        // The first joined bar is taken whatever its time, because joint_minutes starts at 0 and
        // no time lies below that. Later bars replace it only when strictly shorter: dowels (20)
        // followed by bolts (15) give 15, and a tie keeps the kind found first.
        if (!rule.applies || t < rule.joint_minutes) {
            rule.joint_minutes = t;
            rule.fastener_kind = e->fastener_kind;
        }
        rule.applies = true;
    }
    // The limit is inclusive: with bolts, a fire duration of 15 minutes still counts and 30 does
    // not. Staples, at 0 minutes, do not count for any positive duration.
    rule.counted = !rule.applies || c.fire_duration <= rule.joint_minutes;
    return rule;
}

ReinforcementFireRule Reinforcement_Fire_Rule_Taken(const ComponentSettings& c) {
    ReinforcementFireRule rule = Reinforcement_Fire_Rule(c);
    const ReinforcementFireChecks& checks = Reinforcement_Fire_Checks();
    // Reinforcements that are not counted already leave the main beam alone, so the fallback is
    // noted only for counted ones.
    if (rule.applies && rule.counted && checks.timber_alone) {
        rule.timber_alone = true;
        rule.failed_u = Reinforcement_Fire_Max_Utilisation(checks);
    }
    return rule;
}

std::vector<std::string> Reinforcement_Fire_Rule_Lines(const ReinforcementFireRule& rule, bool ec5) {
    if (!rule.applies) return {};
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%.0f min", rule.joint_minutes);
    const std::string t_f = "t_f = " + std::to_string(rule.fire_duration) + " min";
    std::vector<std::string> lines;
    // Tested before `counted`, which is also true in this case; the other order would print the
    // failed reinforcements as taken into account.
    if (rule.timber_alone) {
        char u[32];
        std::snprintf(u, sizeof u, "%.2f", rule.failed_u);
        lines.push_back("Brandschutznachweis: Verstärkungen bis " + std::string(minutes) +
                        " ansetzbar, ihre Verbindungen oder Stahlteile versagen im Brandfall (u = " + u + " > 1, " +
                        t_f + "); nachgewiesen ist der Restquerschnitt des Hauptträgers allein, der Moment und "
                        "Querkraft trägt (wie nach " + minutes + ").");
    } else if (rule.counted)
        lines.push_back("Brandschutznachweis: Verstärkungen bis " + std::string(minutes) + " angesetzt (" + t_f + ").");
    else
        lines.push_back("Brandschutznachweis: Verstärkungen nach " + std::string(minutes) + " nicht angesetzt (" + t_f +
                        "); der Restquerschnitt des Hauptträgers trägt Moment und Querkraft allein.");
    const std::string joint = Fire_Fastener_Name(rule.fastener_kind, true);
    lines.push_back("Feuerwiderstand der ungeschützten " + joint + " " + minutes + (ec5 ? " nach " : " wie nach ") +
                    "DIN EN 1995-1-2, Tabelle 6.1; ein Schutz der Verbindung ist nicht eingebbar.");
    return lines;
}

// Each kind other than REINF_TIMBER is passed as steel, REINF_NONE included, so the factors mean
// something only for a side that exists.
ConnectionFireFactors Joint_Fire_Factors(int fastener_kind, const ReinforcementSide& side, double d_mm, double t) {
    return Connection_Fire_Factors(Fire_Fastener_Of(fastener_kind), side.kind != REINF_TIMBER, d_mm, t);
}

SteelSideFire Steel_Side_Fire(const ReinforcementSide& side, double t) {
    SteelSideFire s;
    if (side.kind == REINF_PLATE) {
        s.section_factor = Plate_Section_Factor(10 * side.h, 10 * side.b);
    } else if (side.kind == REINF_U || side.kind == REINF_L) {
        // The thinner of its web and flange (cm in the record).
        const double wall = 10 * std::min(side.profile.values[2], side.profile.values[3]);  // mm
        // Two exposed faces over the thickness, turned from 1/mm into 1/m: a wall of 8 mm gives 2
        // / 8 * 1000 = 250. A wall of zero gives 0 instead of a division by zero.
        s.section_factor = wall > 0 ? 2.0 / wall * 1000.0 : 0;
    } else {
        // Timber and absent sides keep the defaults: not steel, 20 °C, both factors 1.
        return s;
    }
    s.steel = true;
    s.theta = Unprotected_Steel_Temperature(s.section_factor, t);
    s.k_y = Steel_Yield_Reduction(s.theta);
    s.k_E = Steel_Modulus_Reduction(s.theta);
    return s;
}

std::array<double, 2> Reinforcement_Fire_Stiffness(const BeamBar* bar, double t) {
    const TimberElement* e = bar ? bar->element.get() : nullptr;
    if (!e) return {1.0, 1.0};
    const auto factor = [t](const ReinforcementSide& side) {
        const SteelSideFire s = Steel_Side_Fire(side, t);
        // As the system without reinforcements keeps them: solvable, their
        // share of the forces below any printed digit.
        return s.steel ? std::max(s.k_E, 1e-6) : 1.0;
    };
    return {factor(e->left), factor(e->right)};
}

bool Reinforcement_Fire_Stiffness_Applies(const ComponentSettings& c) {
    if (c.Component_Variant != VARIANT_REINFORCED_BEAM) return false;
    for (int i = 0, n = Count_Bars(); i < n; ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        const TimberElement* e = bar ? bar->element.get() : nullptr;
        // Time 0 is enough here, since the steel flag follows from the side's kind and not from
        // its temperature.
        if (e && (Steel_Side_Fire(e->left, 0).steel || Steel_Side_Fire(e->right, 0).steel)) return true;
    }
    return false;
}

bool Reinforcement_Fire_Failed(const ReinforcementFireChecks& checks) {
    // One checked joint without known factors rules out the fallback, even if another joint or
    // plate exceeds 1. A utilisation of exactly 1.0 is no failure.
    for (const JointFireCheck& j : checks.joint)
        if (j.checked && !j.factors.known) return false;
    return Reinforcement_Fire_Max_Utilisation(checks) > 1.0;
}

double Reinforcement_Fire_Max_Utilisation(const ReinforcementFireChecks& checks) {
    // Entries not marked as checked are passed over, so whatever u they hold has no effect.
    double u = 0;
    for (const JointFireCheck& j : checks.joint)
        if (j.checked) u = std::max(u, j.u);
    for (const SteelPlateFireCheck& p : checks.plate)
        if (p.checked) u = std::max(u, p.u);
    return u;
}

ReinforcementFireChecks& Reinforcement_Fire_Checks() {
    static ReinforcementFireChecks checks;
    return checks;
}

// Assigns over the existing object, so references obtained earlier stay valid and see the cleared
// values.
void Reset_Reinforcement_Fire_Checks() { Reinforcement_Fire_Checks() = {}; }
