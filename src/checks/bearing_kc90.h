#pragma once
// The factor k_c,90 of compression perpendicular to the grain at a support
// when the program chooses it ("auto"): DIN EN 1995-1-1:2010-12, 6.1.5
// (the amended text the German national annex keeps) and DIN 1052:2008-12,
// 10.2.4, which give the same rule:
//   k_c,90 = 1.0 in general;
//   a member on a continuous support with l1 >= 2h: 1.25 solid softwood,
//   1.5 glued laminated softwood;
//   a member on discrete supports with l1 >= 2h: 1.5 solid softwood,
//   1.75 glued laminated softwood provided the contact length l <= 400 mm;
// l1 the clear distance from the contact area to the next contact area
// (Fig. 6.2), h the member's depth. Glulam on a longer contact length, or
// with a contact area nearer than 2h, takes 1.0.

#include <array>
#include <limits>

struct BeamBar;

enum class Kc90Bearing { Discrete, Continuous };
// The member the rule knows; any other bears with its material's own value.
enum class Kc90Member { SolidSoftwood, Glulam, Other };
// Why the factor is what it is.
enum class Kc90Reason {
    Increased,     // l1 >= 2h (and l <= 400 mm for glulam on discrete supports)
    ShortDistance, // l1 < 2h
    LongContact,   // glulam on discrete supports with l > 400 mm
    Material,      // neither solid softwood nor glulam: the material's own value
    BuiltUp,       // a lower piece or bottom flange of a built-up section bears
    Clt            // a cross-laminated timber floor bears
};

inline constexpr double KC90_NO_NEIGHBOUR = std::numeric_limits<double>::infinity();

struct Kc90Choice {
    double value = 1.0;
    Kc90Reason reason = Kc90Reason::Material;
    Kc90Member member = Kc90Member::Other;
    Kc90Bearing bearing = Kc90Bearing::Discrete;
    double l1 = KC90_NO_NEIGHBOUR;  // mm; KC90_NO_NEIGHBOUR where nothing is next to the support
    double h = 0;                   // mm
    double l = 0;                   // mm, the contact length
};

// The rule for a member of the given kind (l1, h, l in mm).
Kc90Choice Kc90_By_Rule(Kc90Member member, Kc90Bearing bearing, double l1, double h, double l);

// The member that rests on a support by its material type: 0 solid
// softwood, 2 and 3 glulam, every other (hardwood, LVL, panels) Other.
Kc90Member Kc90_Member_Of(int material_type);

// The clear distance l1 (mm) from the contact area of the support at the
// start node of `bar` (contact length a, mm) to the next contact area on
// either side: the contact areas of the neighbouring supports (those with a
// vertical support) and every concentrated force of the component's load
// cases (a point or transverse line load with a force, whatever its load
// case: a force over the support's contact area gives 0). KC90_NO_NEIGHBOUR
// where there is none.
double Support_Clear_Distance(const BeamBar* bar, double a);
// The same on each side: [0] towards the beam's start, [1] towards its end
// (a force on the contact area itself counts on both sides with 0).
std::array<double, 2> Support_Clear_Distances(const BeamBar* bar, double a);

// The contact length a (mm) the bearing check takes for a support's width
// as given: under DIN EN 1995-1-1 at least the smallest bearing the sheets
// allow (the support's own input stays as the user gave it), under DIN 1052
// the width itself.
inline double Bearing_Contact_Length(double support_width, bool ec5) {
    return ec5 && support_width < 4.0 ? 4.0 : support_width;
}

// k_c,90 of the support at the start node of `bar` for the component in
// force, contact length a (mm): the rule with the bearing member's material
// and depth (a beam: the deeper of the segments meeting at the support; a
// floor of beams or planks: its height; a built-up section whose single
// piece or web bears: that part's material and the section's overall
// height) on a discrete support. A built-up section bearing on the lower of
// stacked pieces or on its bottom flange takes 1.0; a CLT floor and any other material keep
// `material_value`, the value of the material's own rule.
Kc90Choice Support_Kc90(const BeamBar* bar, double a, double material_value);
