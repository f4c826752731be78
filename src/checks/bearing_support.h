#pragma once
// The bearing of one support, evaluated once from the input for a check run
// and kept beside its results: the effective contact length l_ef of DIN EN
// 1995-1-1, 6.1.5(1) (DIN 1052, 10.2.4) with each side's extension and the
// limit that governed it, and k_c,90 as the check takes it, with a flag for
// a value the user entered and, for a value the program chose, the rule's
// choice and the condition text the print names beside it. The bearing
// check, the print and the support sheet read this record.

#include <array>
#include <string>
#include <vector>

#include "checks/bearing_kc90.h"

struct BeamBar;
struct ResultBuffer;

// What limited the extension of the contact length on one side.
enum class ContactLimit {
    Extension,     // the extension the code allows (30 mm; 15 mm on some floors)
    Timber,        // the timber beyond the contact area's edge, a
    Length,        // the contact length l itself
    HalfDistance,  // half the clear distance to the next contact area, l1/2
};

struct ContactSide {
    double extension = 0;            // mm
    ContactLimit limit = ContactLimit::Extension;
    double timber = 0;               // mm of member beyond the contact area's edge on this side
    double l1 = KC90_NO_NEIGHBOUR;   // mm, clear distance to the next contact area on this side
};

struct EffectiveContact {
    double l = 0;   // the contact length, mm
    double c = 30;  // the extension allowed on each side, mm
    std::array<ContactSide, 2> side{};  // [0] towards the beam's start, [1] towards its end
    double lef = 0;                     // l + both extensions, mm
};

// l_ef = l + on each side min(c, a, l, l1/2): a the timber beyond the
// contact area's edge on that side, l1 the clear distance to the next
// contact area there (all in mm; a below 0 counts as 0). On a tie the
// limit named first in ContactLimit is the one given.
EffectiveContact Effective_Contact(double l, double c, const std::array<double, 2>& timber,
                                   const std::array<double, 2>& l1);

// The member beyond the contact area's edges of the support at the start
// node of `bar` (contact length l, mm), towards the beam's start and its
// end: the beam reaches from its first node to the end of its last bar, the
// support's axis at the node; a beam without an overhang ends at the
// contact area's outer edge (0 mm beyond it).
std::array<double, 2> Timber_Beyond_Contact(const BeamBar* bar, double l);

struct SupportBearing {
    bool evaluated = false;  // false: no support element at this point
    bool ec5 = true;         // the design code it was evaluated for
    EffectiveContact contact;
    // k_c,90 of the two bearing parts as the check takes it (0 where a part
    // does not bear), and whether the user entered it.
    std::array<double, 2> kc90{};
    bool kc90_entered = false;
    // k_c,90 of the first part the program would take ("auto"), whether or
    // not the user entered his own; the rule's choice and why, in code page
    // 850 for the print.
    double kc90_automatic = 0;
    Kc90Choice rule;
    std::string kc90_condition;
};

// The record of the support at the start node of `bar` under the design
// code (true DIN EN 1995-1-1, false DIN 1052).
SupportBearing Evaluate_Support_Bearing(const BeamBar* bar, bool ec5);

// The records of every support point of the buffer, under the buffer's code.
void Evaluate_Support_Bearings(ResultBuffer& buffer);

// The print's line of l_ef and its parts, in code page 850, after " ... an
// Lager X: ", e.g. "l = 100 mm, links + 0 mm (a = 0 mm), rechts + 30 mm
// (höchstens 30 mm): l_ef = 130 mm".
std::string Contact_Length_Text(const EffectiveContact& contact);

// Why k_c,90 is what it is (the rule's choice, `value` the value taken), in
// code page 850.
std::string Kc90_Condition_Text(const Kc90Choice& k, double value);
