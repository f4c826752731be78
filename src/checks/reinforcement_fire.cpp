#include "checks/reinforcement_fire.h"

#include <cstdio>
#include <vector>

#include "materials/fastener_catalogue.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"

double Unprotected_Joint_Fire_Minutes(int fastener_kind) {
    if (fastener_kind == kFastenerDowel) return 20;
    if (fastener_kind == kFastenerStaple) return 0;
    return 15;
}

namespace {

bool Joined(const ReinforcementSide& side, int fastener_kind) {
    return side.kind != REINF_NONE && fastener_kind != kFastenerGlued && fastener_kind != kFastenerNone;
}

const char* Fastener_Words(int kind) {
    if (kind == kFastenerDowel) return "Stabdübelverbindung";
    if (kind == kFastenerBolt) return "Bolzenverbindung";
    if (kind == kFastenerStaple) return "Klammerverbindung";
    if (kind == kFastenerNail || (kind >= kFastenerSpecialNailFirst && kind <= kFastenerSpecialNailLast) ||
        (kind >= kFastenerSpecialNail2First && kind <= kFastenerSpecialNail2Last) || kind == kFastenerSimpsonCna)
        return "Nagelverbindung";
    if (kind == kFastenerRingA1 || kind == kFastenerDiscC1 || kind == kFastenerDiscC5 || kind == kFastenerDiscC10 ||
        kind == kFastenerDiscB1 || kind == kFastenerDiscC2 || kind == kFastenerDiscC11)
        return "Dübelverbindung";
    return "Schraubenverbindung";
}

}  // namespace

ReinforcementFireRule Reinforcement_Fire_Rule(const ComponentSettings& c) {
    ReinforcementFireRule rule;
    rule.fire_duration = c.fire_duration;
    if (c.Component_Variant != VARIANT_REINFORCED_BEAM) return rule;
    for (int i = 0, n = Count_Bars(); i < n; ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        const TimberElement* e = bar ? bar->element.get() : nullptr;
        if (!e || !(Joined(e->left, e->fastener_kind) || Joined(e->right, e->fastener_kind))) continue;
        const double t = Unprotected_Joint_Fire_Minutes(e->fastener_kind);
        if (!rule.applies || t < rule.joint_minutes) {
            rule.joint_minutes = t;
            rule.fastener_kind = e->fastener_kind;
        }
        rule.applies = true;
    }
    rule.counted = !rule.applies || c.fire_duration <= rule.joint_minutes;
    return rule;
}

std::vector<std::string> Reinforcement_Fire_Rule_Lines(const ReinforcementFireRule& rule, bool ec5) {
    if (!rule.applies) return {};
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%.0f min", rule.joint_minutes);
    const std::string t_f = "t_f = " + std::to_string(rule.fire_duration) + " min";
    std::vector<std::string> lines;
    if (rule.counted)
        lines.push_back("Brandschutznachweis: Verstärkungen bis " + std::string(minutes) + " angesetzt (" + t_f + ").");
    else
        lines.push_back("Brandschutznachweis: Verstärkungen nach " + std::string(minutes) + " nicht angesetzt (" + t_f +
                        "); der Restquerschnitt des Hauptträgers trägt Moment und Querkraft allein.");
    lines.push_back(std::string("Feuerwiderstand der ungeschützten ") + Fastener_Words(rule.fastener_kind) + " " +
                    minutes + (ec5 ? " nach " : " wie nach ") +
                    "DIN EN 1995-1-2, Tabelle 6.1; ein Schutz der Verbindung ist nicht eingebbar.");
    return lines;
}
