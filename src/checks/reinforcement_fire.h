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

#include <string>
#include <vector>

struct ComponentSettings;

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
};
// The rule for the component's beam; `applies` false for a beam without
// joined reinforcements and for other components.
ReinforcementFireRule Reinforcement_Fire_Rule(const ComponentSettings& c);

// The rule as the report states it beside the fire verdict, two lines
// (UTF-8): whether the reinforcements counted, and the joint's time with
// its source. None where the rule does not apply.
std::vector<std::string> Reinforcement_Fire_Rule_Lines(const ReinforcementFireRule& rule, bool ec5);
