// Minimum spacings and end and edge distances of dowel-type fasteners and
// connectors (DIN EN 1995-1-1 Tables 8.2-8.5, 8.7, 8.9; DIN 1052 Tables 10-12,
// 14-16), the approval rules of screw systems and the bolt-hole factors of
// steel plates (DIN EN 1993-1-8 Table 3.4).

#include "connections/conn_spacings.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_predicates.h"

namespace {

// One full set of minimum distances: a1 along and a2 across the grain, a3 to the end and a4 to the
// edge, with t for the loaded and c for the unloaded side.
struct Spacings {
    double a1 = 0, a2 = 0, a3t = 0, a3c = 0, a4t = 0, a4c = 0;
};

// Null targets are skipped, so a caller can ask for single values.
void Write(const Spacings& s, double* a1, double* a2, double* a3t, double* a3c, double* a4t, double* a4c) {
    if (a1) *a1 = s.a1;
    if (a2) *a2 = s.a2;
    if (a3t) *a3t = s.a3t;
    if (a3c) *a3c = s.a3c;
    if (a4t) *a4t = s.a4t;
    if (a4c) *a4c = s.a4c;
}

// Rule numbers of the two design codes.
int Rule(int ec5_rule) {
    if (Design_Code_Is_EC5()) return ec5_rule;
    // The table functions count in EC5 numbers, translated here at the end, for example 4 to 9. A
    // new rule needs an entry, because the default 0 is also what Calc_Min_Spacings returns for an
    // unsupported kind.
    switch (ec5_rule) {
        case 2: return 10;
        case 3: return 13;
        case 4: return 9;
        case 5: return 8;
        case 7: return 18;
        case 8: return 20;
        case 9: return 21;
        default: return 0;
    }
}

// The folded values are never negative and ignore which side the force points to. The raw ones
// keep the direction, which the rules for loaded and unloaded sides need.
struct Angle {
    double cos_f;   // |cos a'| of the folded angle
    double sin_f;   // sin a' of the folded angle
    double deg;     // raw angle in degrees
    double sin_raw; // sin of the raw angle
};

// Takes radians. An angle of 210 degrees gives sin_f = 0.5, cos_f = 0.866, deg = 210 and sin_raw =
// -0.5. The degrees are not wrapped into one full turn.
Angle Make_Angle(double alpha) {
    Angle a;
    a.sin_f = std::fabs(std::sin(alpha));
    a.cos_f = std::fabs(std::cos(std::asin(a.sin_f)));
    // Degrees rounded to 1e-9 so that an angle given in degrees lands on its
    // table boundary whichever value of pi converted it.
    a.deg = std::round(alpha * 180.0 / kConnPi * 1e9) / 1e9;
    a.sin_raw = std::sin(alpha);
    return a;
}

// Nails not predrilled (DIN EN 1995-1-1 Table 8.2, DIN 1052 Table 10).
Spacings Nail_Not_Predrilled(double d, double rho, const Angle& a, int option, bool ec5) {
    Spacings s;
    // A density of exactly 420 still belongs to the lighter class with the smaller distances.
    if (rho <= 420.0) {
        // The step at 5 mm matters along the grain: d = 4 needs 10 d = 40, while d = 5 needs 12 d
        // = 60.
        s.a1 = d < 5.0 ? (5.0 + 5.0 * a.cos_f) * d : (5.0 + 7.0 * a.cos_f) * d;
        s.a2 = 5.0 * d;
        s.a3t = (10.0 + 5.0 * a.cos_f) * d;
        s.a3c = 10.0 * d;
        // DIN 1052 allows shorter end distances for thin nails, so it overwrites the values just
        // set.
        if (!ec5 && d < 5.0) {
            s.a3t = (7.0 + 5.0 * a.cos_f) * d;
            s.a3c = 7.0 * d;
        }
        s.a4t = d < 5.0 ? (5.0 + 2.0 * a.sin_f) * d : (5.0 + 5.0 * a.sin_f) * d;
        s.a4c = 5.0 * d;
        // Comes last so that the option replaces both edge distances regardless of angle and
        // diameter.
        if (option) s.a4t = s.a4c = 10.0 * d;
    } else {
        s.a1 = (7.0 + 8.0 * a.cos_f) * d;
        s.a2 = 7.0 * d;
        s.a3t = (15.0 + 5.0 * a.cos_f) * d;
        s.a3c = 15.0 * d;
        s.a4t = d < 5.0 ? (7.0 + 2.0 * a.sin_f) * d : (7.0 + 5.0 * a.sin_f) * d;
        s.a4c = 7.0 * d;
        if (option) s.a4t = s.a4c = 14.0 * d;
    }
    return s;
}

// The codes agree on a1 along the grain, 5 d, but differ across it, where EC5 asks for 4 d and DIN
// 1052 for 3 d.
Spacings Nail_Predrilled(double d, const Angle& a, bool ec5) {
    Spacings s;
    s.a1 = ec5 ? (4.0 + a.cos_f) * d : (3.0 + 2.0 * a.cos_f) * d;
    s.a2 = ec5 ? (3.0 + a.sin_f) * d : 3.0 * d;
    s.a3t = (7.0 + 5.0 * a.cos_f) * d;
    s.a3c = 7.0 * d;
    s.a4t = d < 5.0 ? (3.0 + 2.0 * a.sin_f) * d : (3.0 + 4.0 * a.sin_f) * d;
    s.a4c = 3.0 * d;
    return s;
}

Spacings Staple(double d, const Angle& a, double crown, bool ec5) {
    // The crown angle arrives in degrees, unlike alpha, and has to be converted first.
    const double sin_crown = std::sin(Conn_Radians(crown));
    Spacings s;
    s.a1 = crown >= 30.0 ? (10.0 + 5.0 * a.cos_f) * d : (15.0 + 5.0 * a.cos_f) * d;
    s.a3t = (15.0 + 5.0 * a.cos_f) * d;
    s.a3c = 15.0 * d;
    if (ec5) {
        s.a2 = 15.0 * d;
        s.a4t = (15.0 + 5.0 * a.sin_f) * d;
        s.a4c = 10.0 * d;
    } else {
        // Both branches meet at 30 degrees, where 5 + 10 * 0.5 is again 10 d.
        s.a2 = crown < 30.0 ? 10.0 * d : (5.0 + 10.0 * sin_crown) * d;
        s.a4t = (10.0 + 5.0 * a.sin_f) * d;
        s.a4c = (5.0 + 5.0 * sin_crown) * d;
    }
    return s;
}

// a3,c of bolts under DIN EN 1995-1-1 by the raw angle; `governed` tells
// whether the sine branch applies.
double Bolt_A3c_EC5(double d, const Angle& a, bool* governed) {
    const double deg = a.deg;
    // The sine branch joins the constant 4 d without a jump at 30, 150 and 210 degrees, since 1 +
    // 6 * 0.5 = 4. At 45 degrees it gives 5.24 d. The band limits are why deg is rounded
    // beforehand.
    if ((deg > 30.0 && deg < 60.0) || (deg >= 90.0 && deg < 150.0)) {
        if (governed) *governed = true;
        return (1.0 + 6.0 * a.sin_raw) * d;
    }
    if (deg >= 210.0 && deg < 270.0) {
        if (governed) *governed = true;
        return (1.0 + 6.0 * std::fabs(a.sin_raw)) * d;
    }
    if (governed) *governed = false;
    return 4.0 * d;
}

Spacings Dowel(double d, const Angle& a, bool ec5) {
    Spacings s;
    s.a1 = (3.0 + 2.0 * a.cos_f) * d;
    s.a2 = 3.0 * d;
    // The floor of 80 mm governs for diameters below about 11.4 mm.
    s.a3t = std::max(7.0 * d, 80.0);
    s.a4c = 3.0 * d;
    if (ec5) {
        // Builds on a3t, which must be set before. For d = 12, a3t is 84, so a3c is 84 at 90
        // degrees and not less than 42 at flatter angles.
        s.a3c = (a.deg >= 0.0 && a.deg < 270.0) ? std::max(s.a3t * std::fabs(a.sin_raw), s.a3t / 2.0) : 3.5 * d;
        // The raw sine lets the edge distance grow to 4 d when the force points to that edge; a
        // negative sine falls back to the 3 d floor.
        s.a4t = std::max((2.0 + 2.0 * a.sin_raw) * d, 3.0 * d);
    } else {
        s.a3c = std::max(7.0 * d * std::fabs(a.sin_raw), 3.0 * d);
        s.a4t = 3.0 * d;
    }
    return s;
}

Spacings Bolt(double d, const Angle& a, bool ec5) {
    Spacings s;
    s.a2 = 4.0 * d;
    s.a3t = std::max(7.0 * d, 80.0);
    s.a4c = 3.0 * d;
    if (ec5) {
        s.a1 = (4.0 + a.cos_f) * d;
        s.a3c = Bolt_A3c_EC5(d, a, nullptr);
        s.a4t = std::max((2.0 + 2.0 * a.sin_raw) * d, 3.0 * d);
    } else {
        // The floor of 4 d takes over once the folded cosine is below 0.5, that is beyond 60
        // degrees.
        s.a1 = std::max(3.0 + 2.0 * a.cos_f, 4.0) * d;
        s.a3c = 7.0 * std::fabs(a.sin_raw) > 3.0 ? 7.0 * d * std::fabs(a.sin_raw) : 4.0 * d;
        s.a4t = 3.0 * d;
    }
    return s;
}

// Kerto with the nail rules.
Spacings Kerto_Nail(int type, double d, const Angle& a) {
    // Density 0 selects the lighter class and true the EC5 values, so this type uses them under
    // DIN 1052 as well.
    if (type == 10) return Nail_Not_Predrilled(d, 0.0, a, 0, true);
    Spacings s;
    s.a1 = (5.0 + 2.0 * a.cos_f) * d;
    s.a2 = 5.0 * d;
    s.a3t = (4.0 + 3.0 * a.cos_f) * d;
    s.a3c = 5.0 * d;
    s.a4t = (3.0 + 4.0 * a.sin_f) * d;
    s.a4c = 3.0 * d;
    return s;
}

// Kerto with the bolt rules; dowel for dowels and fitted bolts.
Spacings Kerto_Bolt(int type, double d, const Angle& a, bool dowel) {
    Spacings s;
    s.a4t = std::max((2.0 + 2.0 * a.sin_raw) * d, 3.0 * d);
    s.a4c = 3.0 * d;
    if (type == 10) {
        s.a1 = (4.0 + 3.0 * a.cos_f) * d;
        s.a2 = 4.0 * d;
        // The floor of 105 governs up to d = 15.
        s.a3t = std::max(7.0 * d, 105.0);
        bool governed = false;
        // Called for dowels too, because they share the angle bands of the bolts even though their
        // distance follows a3t. For d = 12 at 45 degrees a bolt needs 62.9 and a dowel 105 * 0.707
        // = 74.2.
        const double bolt_a3c = Bolt_A3c_EC5(d, a, &governed);
        if (!dowel) s.a3c = bolt_a3c;
        else s.a3c = governed ? s.a3t * std::fabs(a.sin_raw) : 3.0 * d;
    } else {
        s.a1 = dowel ? (3.0 + a.cos_f) * d : 4.0 * d;
        s.a2 = dowel ? 3.0 * d : 4.0 * d;
        s.a3t = std::max(4.0 * d, 60.0);
        s.a3c = dowel ? (3.0 + a.sin_f) * d : 4.0 * d;
    }
    return s;
}

}  // namespace

// Picks the table by fastener kind, applies the material factors, then writes the distances and
// returns the rule number of the active design code.
int Calc_Min_Spacings(int kind, int predrilled, int fitted_bolt, int douglas_fir, int nail_spacing_option,
                      int material_type, double rho, double d, double d_bolt, double alpha, double crown_angle,
                      double /*t1*/, double /*t2*/, double* a1, double* a2, double* a3t, double* a3c, double* a4t,
                      double* a4c) {
    const bool ec5 = Design_Code_Is_EC5();
    const Angle a = Make_Angle(alpha);
    const bool kerto = material_type == 10 || material_type == 11;
    const bool plate = Is_Metal_Plate(material_type) != 0;
    const bool nail = kind == 0 || Is_Special_Nail(kind);
    // Kind 46 with diameters between 4.1 and 5.1 is treated as 4.0, which also keeps it below the
    // 5 mm steps of the nail tables.
    if (kind == 46 && d > 4.1 && d < 5.1) d = 4.0;

    Spacings s;
    int rule = 0;
    bool nail_rules = false;  // nails, special nails and screws under the nail rules
    if (Is_Ring_Or_Disc_Connector(kind)) {
        // Connectors are spaced by their bolt, so d_bolt replaces d throughout.
        s = Bolt(d_bolt, a, ec5);
        // Replaces the value from Bolt to drop its 80 mm floor.
        s.a3t = 7.0 * d_bolt;
        if (!ec5) s.a4t = 3.0 * d_bolt;
        rule = (kind == 25 || kind == 31) ? 7 : (kind == 28 || kind == 33) ? 9 : 8;
    } else if (kind == 1) {
        s = Staple(d, a, crown_angle, ec5);
        if (ec5 && Is_Panel_Material(material_type)) {
            s.a1 *= 0.85;
            s.a2 *= 0.85;
        }
        rule = 3;
    } else if (nail || Is_Wood_Screw(kind) || Is_Screw_System(kind)) {
        // Thick screws follow the bolt rules: wood screws in any material, screw systems in Kerto
        // alone. The limits lie just above 6 so that a nominal 6 mm screw stays with the nails.
        const bool bolt_like = Is_Wood_Screw(kind) ? d > 6.01 : (Is_Screw_System(kind) && kerto && d > 6.1);
        if (kerto) {
            s = bolt_like ? Kerto_Bolt(material_type, d, a, false) : Kerto_Nail(material_type, d, a);
            rule = bolt_like ? 4 : 2;
        } else if (bolt_like) {
            s = Bolt(d, a, ec5);
            rule = 4;
        } else {
            rule = 2;
            nail_rules = true;
            if (kind == 44 && !predrilled) {
                s = Nail_Not_Predrilled(d, rho, a, nail_spacing_option, ec5);
                // Has to come before the Douglas fir factor so that both apply: d = 8 gives 120
                // and then 180.
                if (d >= 8.0) s.a3t = s.a3c = 15.0 * d;
                if (douglas_fir) {
                    s.a1 *= 1.5;
                    s.a3t *= 1.5;
                    s.a3c *= 1.5;
                }
            } else if (nail && !predrilled) {
                s = Nail_Not_Predrilled(d, rho, a, nail_spacing_option, ec5);
                // Under DIN 1052 a steel plate halves the spacing along the grain, but not below 5
                // d.
                if (!ec5 && plate) s.a1 = std::max(s.a1 / 2.0, 5.0 * d);
            } else {
                s = Nail_Predrilled(d, a, ec5);
            }
        }
        // The reductions are for the nail tables under EC5; bolt-like screws and Kerto leave
        // nail_rules false and keep their values. End and edge distances are not reduced.
        if (nail_rules && ec5) {
            if (Is_Panel_Material(material_type)) {
                s.a1 *= 0.85;
                s.a2 *= 0.85;
            }
            if (plate) {
                s.a1 *= 0.7;
                s.a2 *= 0.7;
            }
        }
    } else if (kind == 29 || kind == 30) {
        const bool dowel = kind == 29 || fitted_bolt;
        if (kerto) {
            s = Kerto_Bolt(material_type, d, a, dowel);
            rule = 4;
        } else {
            s = dowel ? Dowel(d, a, ec5) : Bolt(d, a, ec5);
            rule = dowel ? 5 : 4;
        }
    } else {
        // Leaves before Write, so the caller's variables keep their old content.
        return 0;
    }
    Write(s, a1, a2, a3t, a3c, a4t, a4c);
    return Rule(rule);
}

namespace {
// Shared body of both approval variants. It returns 1 when the rule applies; otherwise it returns
// 0 and the outputs stay untouched.
int Approval_Spacings(const ScrewApprovalSpacing& block, bool rule_a, int predrilled, int material_type,
                      double alpha, double* a1, double* a2, double* a3t, double* a3c, double* a4t, double* a4c) {
    const int c = block.approval_class;
    // Class 2 is allowed under both variants, class 1 under A alone and class 3 under B alone.
    const bool class_ok = rule_a ? (c == 1 || c == 2) : (c == 2 || c == 3);
    if (!class_ok || predrilled || !Is_Timber_Or_Glulam(material_type)) return 0;
    const double d = block.d;
    const double s = std::sin(alpha);
    Spacings v;
    v.a1 = 5.0 * d;
    v.a2 = rule_a ? (3.0 + std::fabs(s)) * d : 2.5 * d;
    v.a3t = 12.0 * d;
    v.a3c = rule_a ? 12.0 * d : 5.0 * d;
    // The larger slope starts just above 4 mm. At 90 degrees d = 4 gives 5 d = 20 and d = 5 gives
    // 7 d = 35.
    v.a4t = d < 4.01 ? (3.0 + 2.0 * s) * d : (3.0 + 4.0 * s) * d;
    v.a4c = 3.0 * d;
    Write(v, a1, a2, a3t, a3c, a4t, a4c);
    return 1;
}
}  // namespace

// Variant A keeps 12 d at the unloaded end and lets a2 grow with the angle.
int Calc_Screw_Approval_Spacings_A(const ScrewApprovalSpacing& block, int predrilled, int material_type,
                                   double alpha, double* a1, double* a2, double* a3t, double* a3c, double* a4t,
                                   double* a4c) {
    return Approval_Spacings(block, true, predrilled, material_type, alpha, a1, a2, a3t, a3c, a4t, a4c);
}

// Variant B is tighter: 5 d at the unloaded end and a constant 2.5 d across the grain.
int Calc_Screw_Approval_Spacings_B(const ScrewApprovalSpacing& block, int predrilled, int material_type,
                                   double alpha, double* a1, double* a2, double* a3t, double* a3c, double* a4t,
                                   double* a4c) {
    return Approval_Spacings(block, false, predrilled, material_type, alpha, a1, a2, a3t, a3c, a4t, a4c);
}

// The distances are multiples of the hole, which is 1 mm wider than the bolt unless fitted. For d
// = 16 the hole is 17, giving p1 = 37.4, e1 = e2 = 20.4 and p2 = 40.8.
void Get_Plate_Hole_Spacings(double d, int fitted, double* p1, double* e1, double* e2, double* p2) {
    const double d0 = fitted ? d : d + 1.0;
    if (p1) *p1 = 2.2 * d0;
    if (e1) *e1 = 1.2 * d0;
    if (e2) *e2 = 1.2 * d0;
    if (p2) *p2 = 2.4 * d0;
}

double Calc_K1_Min(double d, int fitted) {
    double p1 = 0, e1 = 0, e2 = 0, p2 = 0;
    Get_Plate_Hole_Spacings(d, fitted, &p1, &e1, &e2, &p2);
    const double d0 = fitted ? d : d + 1.0;
    // d0 must match the hole used in Get_Plate_Hole_Spacings; then it cancels and both distance
    // terms give 3.36 - 1.7 = 1.66 for each diameter, below the cap of 2.5.
    return std::min({2.8 * e2 / d0 - 1.7, 1.4 * p2 / d0 - 1.7, 2.5});
}

double Calc_Alpha_D_Min(double d, int fitted) {
    double p1 = 0, e1 = 0, e2 = 0, p2 = 0;
    Get_Plate_Hole_Spacings(d, fitted, &p1, &e1, &e2, &p2);
    const double d0 = fitted ? d : d + 1.0;
    // The hole diameter cancels here too: the end distance gives 0.4 and the pitch 0.483, so 0.4
    // governs.
    return std::min(e1 / (3.0 * d0), p1 / (3.0 * d0) - 0.25);
}

// With the minimum distances the result is 1.66 * 0.4 * t = 0.664 t. Diameter and strength are
// left to the caller.
double Calc_Bolt_Hole_Bearing(double d, int fitted, double t, double* k1, double* alpha_d) {
    const double k = Calc_K1_Min(d, fitted);
    const double ad = Calc_Alpha_D_Min(d, fitted);
    if (k1) *k1 = k;
    if (alpha_d) *alpha_d = ad;
    return t * k * ad;
}

// Completes the bearing value with d and fu, without a partial factor. For d = 16, t = 10 and fu =
// 360 it gives 6.64 * 16 * 360 = 38246.
double Calc_Bolt_Hole_Bearing_Factor(double d, double t, int fitted, double fu, double* k1, double* alpha_d) {
    return Calc_Bolt_Hole_Bearing(d, fitted, t, k1, alpha_d) * d * fu;
}
