// Axial (withdrawal) resistance of one dowel-type fastener: DIN EN 1995-1-1
// 8.3.2, 8.7.2 with the German annex and the screw approvals, and DIN 1052
// 12.8 with the approvals of the screw systems. Member 1 is on the head
// side, member 2 holds the point.

#include <algorithm>
#include <cmath>

#include "connections/conn_axial_params.h"
#include "connections/conn_design_code.h"
#include "connections/conn_factors.h"
#include "connections/conn_helpers.h"
#include "connections/conn_joint_values.h"
#include "connections/conn_modes.h"
#include "connections/conn_predicates.h"
#include "connections/conn_yield.h"
#include "materials/material_accessors.h"
#include "steel/steel_grades.h"

namespace {

// The thickness t goes into the lookup, so pass the thickness of the same member the type and
// grade belong to: t1 with member 1, t2 with member 2.
double Density(int type, int grade, double t, const ConnectionUserMaterial& user) {
    double rho = 0.0;
    Get_Material_Density(type, grade, t, &rho, &user.values);
    return rho;
}

bool Is_Disc_With_Bolt(int kind) { return kind == 26 || kind == 27 || kind == 28 || kind == 32 || kind == 33; }

// Tensile capacity of a bolt: its stress area pi d^2/4 times f_u/1.25 of
// the steel grade, or f_uk when no grade is chosen.
double Bolt_Tensile_Capacity(const ConnectionInput& in) {
    // A negative steel_grade means that no grade is chosen. With d = 12 and f_uk = 400 the result
    // is 113.1 * 400 = 45239.
    const double f = in.steel_grade >= 0 ? Get_Steel_Grade(in.steel_grade).fu / 1.25 : in.f_uk;
    return kConnPi * in.d * in.d / 4.0 * f;
}

// Steel failure is divided by 1.25 alone, without kmod. Otherwise the geometric mean of both kmod
// values meets the larger gamma_M: 0.8 and 0.9 with 1.3 on both sides give 0.849 / 1.3 = 0.653 of
// Rax. The caller must have filled kmod_1 and kmod_2 in the result beforehand.
double Design_Axial(double Rax, int steel_governs, const ConnectionResult& out, const ConnectionInput& in) {
    if (steel_governs == 1) return Rax / 1.25;
    return std::sqrt(out.kmod_1 * out.kmod_2) * Rax / std::max(in.gamma_M_1, in.gamma_M_2);
}

// Intermediate values of the DIN EN 1995-1-1 rules, written by the tail.
struct AxialParts {
    double F_ax = 0.0;
    double F_head = 0.0;
    double f_ax = 0.0;
    double f_head = 0.0;
    double l_point = 0.0;
    double l_head = 0.0;
    // Withdrawal of the thread lying in member 1; it can take the place of the head resistance
    // when it is larger.
    double F_head_thread = 0.0;
    // Stays 0 where the factor is not applied, so 0 is a marker and not a multiplier.
    double k_d = 0.0;
    double k_group = 1.0;
    // Set to 1 once the tensile capacity has replaced F_ax; Design_Axial then takes the steel
    // partial factor.
    int steel_governs = 0;
    int refused = 0;  // code of a rule that refuses the fastener, -1 refusal without code
};

// Only records the refusal. The calling rule has to return by itself, and
// Calc_Axial_Resistance_EC5 later turns any non-zero code into a zero resistance.
int Refuse(AxialParts& p, int code) {
    p.refused = code;
    return code;
}

// The angle lies between screw axis and grain, in degrees. Dividing a depth by this sine gives the
// length along the screw axis: a depth of 60 at 30 degrees becomes 120.
double Sin_Alpha(const ConnectionInput& in) { return std::sin(Conn_Radians(in.screw_angle)); }

// --- DIN EN 1995-1-1: nails, staples, special nails, Simpson nails, bolts ---------

void Ec5_Nail(const ConnectionInput& in, double t, double rho_1, double rho_2, AxialParts& p) {
    const double d = in.d;
    if (in.predrilled && Annex_Is_German()) { Refuse(p, 148); return; }
    if (t < 8.0 * d) { Refuse(p, 149); return; }
    // The density is capped at 500, which limits the value to 20e-6 * 250000 = 5.0. The head value
    // below has the same cap, written out as its result 17.5.
    p.f_ax = 20e-6 * Sq(std::min(rho_2, 500.0));
    p.f_head = rho_1 <= 500.0 ? 70e-6 * rho_1 * rho_1 : 17.499999999999996;
    // Fibre saturation lowers the head side only; the withdrawal value of the point side is
    // unaffected here.
    if (in.fibre_saturated) p.f_head *= 2.0 / 3.0;
    p.F_ax = p.f_ax * d * t;
    p.F_head = p.f_head * in.dk * in.dk;
    // Linear reduction between the refusal limit and full depth: k is 0 at t = 8d, 0.5 at 10d and
    // 1 at 12d, so there is no jump at 12d. Shallower nails have been refused above, which keeps k
    // from going negative.
    if (t < 12.0 * d) {
        const double k = t / (4.0 * d) - 2.0;
        p.F_ax *= k;
        p.F_head *= k;
    }
    p.l_point = t;
}

void Ec5_Staple(const ConnectionInput& in, double t, double rho_1, double rho_2, AxialParts& p) {
    const double d = in.d;
    // Without the German annex all parts stay zero. This is no refusal: the tail still runs,
    // writes its result fields and arrives at a resistance of 0.
    if (!Annex_Is_German()) return;
    if (t < 12.0 * d) { Refuse(p, 151); return; }
    const int type_1 = in.material_type_1;
    // Minimum thickness of member 1 by material type. The code -1 refuses without touching
    // note_code.
    if (((type_1 == 6 || type_1 == 8 || type_1 == 10 || type_1 == 11) && in.t1 < 6.0) || (type_1 == 4 && in.t1 < 8.0)) {
        Refuse(p, -1);
        return;
    }
    // The higher resin values need the coating and both crown angles at about 30 degrees or more;
    // one flatter crown sends a coated staple down the plain path.
    const bool resin = in.resin_coated && in.crown_angle_1 > 29.9 && in.crown_angle_2 > 29.9;
    const bool flat_crown = in.crown_angle_1 < 30.0 || in.crown_angle_2 < 30.0;
    p.f_head = Get_Head_Param_Nail(0, in.fibre_saturated, rho_1);
    if (!resin) {
        // Depth beyond 20d adds nothing: with d = 1.5 at most 30 counts.
        const double l = std::min(t, 20.0 * d);
        p.f_ax = rho_2 > 500.0 ? 5.0 : 20e-6 * rho_2 * rho_2;
        if (in.moisture_content > 20.0) p.f_ax *= 2.0 / 3.0;
        // The factor 2 stands for the two legs. The head side likewise counts the crown as a strip
        // dk by d per leg instead of the square of dk used for nails.
        p.F_ax = 2.0 * p.f_ax * d * l;
        p.F_head = 2.0 * p.f_head * in.dk * d;
        if (flat_crown) {
            p.F_ax *= 0.7;
            p.F_head *= 0.7;
        }
        p.l_point = l;
        return;
    }
    // Unlike the plain staple, the coated one is also limited by l_ef, so l can fall below 12d
    // although t has passed the check above.
    const double l = std::min({in.l_ef, t, 20.0 * d});
    p.f_ax = rho_2 > 500.0 ? 10.0 : 40e-6 * rho_2 * rho_2;
    p.F_head = p.f_head * in.dk * d;
    p.F_ax = p.f_ax * d * l;
    // Short anchorage is reduced linearly: the factor is 0 at 6d, 0.5 at 7d and 1 at 8d. The lower
    // bound 0 keeps lengths under 6d from giving a negative resistance.
    if (l < 8.0 * d) p.F_ax *= std::max(0.0, l / (2.0 * d) - 3.0);
    p.F_ax *= 2.0;
    if (flat_crown) {
        p.F_ax *= 0.7;
        p.F_head *= 0.7;
    }
    p.F_head *= 2.0;
    p.l_point = l;
}

void Ec5_Special_Nail(const ConnectionInput& in, double t, double rho_1, double rho_2, ConnectionResult& out,
                      AxialParts& p) {
    const int kind = in.fastener_kind;
    const double d = in.d;
    const double l = std::min(in.l_ef, t);
    // A note only, no refusal. The calculation goes on, and because l cannot exceed t the
    // reduction for short lengths further down then brings F_ax to 0.
    if (t < 6.0 * d) out.note_code = 150;
    p.f_ax = Get_Withdrawal_Param_Nail(kind, in.moisture_content, in.predrilled, in.predrill_le_core, rho_2);
    p.f_head = Get_Head_Param_Nail(kind, in.fibre_saturated, rho_1);
    const int type_1 = in.material_type_1;
    if (type_1 == 4 || type_1 == 6 || type_1 == 7 || type_1 == 10 || type_1 == 11) {
        // Thin members of these types override the head value. Up to 11.99 the strength 400/dk^2
        // is multiplied by dk^2 below, so F_head is 400 for any head diameter; from there up to
        // 19.99 it is 8.0.
        if (in.t1 <= 19.99) {
            p.f_head = in.t1 > 11.99 ? 8.0 : 400.0 / Sq(in.dk);
        } else if (kind >= 34) {
            // The saturated value is two thirds of 14.44. Outside the German annex the head value
            // is 0, which makes F_head 0 as well.
            p.f_head = Annex_Is_German() ? (in.fibre_saturated ? 9.626666666666665 : 14.44) : 0.0;
        } else {
            // The density is fixed at 380 here, whatever rho_1 the member has.
            p.f_head = Get_Head_Param_Nail(kind, in.fibre_saturated, 380.0);
        }
    }
    p.F_head = p.f_head * Sq(in.dk);
    p.F_ax = p.f_ax * d * l;
    if (l < 8.0 * d) p.F_ax *= std::max(0.0, l / (2.0 * d) - 3.0);
    p.l_point = l;
}

// The head side is left at zero on purpose of the tail: only a metal plate as member 1 skips the
// comparison with F_head, so any other member 1 ends with a resistance of 0.
void Ec5_Simpson_Nail(const ConnectionInput& in, double t, double rho_2, AxialParts& p) {
    const double d = in.d;
    const double l = std::min(in.l_ef, t);
    // Kind 45 takes the smaller of a value linear in the density and one quadratic in it, both
    // depending on d and l. The other kind has fixed values that step at d = 4.1 and ignore the
    // density.
    if (in.fastener_kind == 45)
        p.f_ax = std::min((1.5 * d / l + 1.0) * 6.125 * rho_2 / 350.0,
                          (10.92 - 0.0158 * d - 0.0968 * l) * rho_2 / 320.0 * rho_2 / 320.0);
    else
        p.f_ax = d < 4.1 ? 13.8 : 15.0;
    p.F_ax = d * p.f_ax * l;
    p.f_head = 0.0;
    p.F_head = 0.0;
    p.l_point = l;
}

// The bolt acts through the pressure of its washer on the timber, 3 fc90 over the washer area,
// capped by its own tension. Both sides get the same value, so the tail yields the same resistance
// with or without a metal plate as member 1.
void Ec5_Bolt(const ConnectionInput& in, double fc90, AxialParts& p) {
    const double d = in.d;
    const double A_w = Calc_Washer_Area(d, in.washer_d);
    double A = A_w;
    if (Is_Metal_Plate(in.material_type_1) || Is_Metal_Plate(in.material_type_2)) {
        // A metal plate acts as a washer of limited diameter: t1 = 5 and d = 12 give min(60, 48) =
        // 48. With one shear plane the real washer area is an upper limit too; otherwise the plate
        // area counts alone.
        const double D = std::min(12.0 * in.t1, 4.0 * d);
        const double A_p = Calc_Washer_Area(d, D);
        A = in.shear_planes == 1 ? std::min(A_p, A_w) : A_p;
    }
    p.F_ax = p.F_head = std::min(3.0 * fc90 * A, Bolt_Tensile_Capacity(in));
}

// --- DIN EN 1995-1-1: screws -----------------------------------------------------------

// Refusal codes of the SPAX screws (11, 12, 13, 44), 0 when they pass.
int Spax_Check(const ConnectionInput& in) {
    // The first failing rule decides the code, so thickness rules are reported before angle rules.
    // Keep the order when adding a rule.
    const int t1 = in.material_type_1, t2 = in.material_type_2;
    if ((t2 == 6 && in.t2 < 6.0) || (t1 == 6 && in.t1 < 6.0)) return 144;
    if (Is_Panel_Material(t2) && in.t2 < 8.0) return 145;
    if (Is_Panel_Material(t1) && in.t1 < 8.0) return 145;
    if (!Is_Metal_Plate(t1) && in.t1 < 1.2 * in.d) return 146;
    if (in.t2 < 1.2 * in.d) return 147;
    const auto solid = [](int type) { return (type >= 0 && type <= 3) || type == -10; };
    // Has to stand before the 30 degree rule, which would catch these angles too and report 1013
    // instead of the narrower 1014.
    if (in.screw_angle < 15.0 && (solid(t1) || solid(t2))) return 1014;
    if (in.screw_angle < 30.0) return 1013;
    return 0;
}

// Returns the code of the first rule that fails, or 0 when the screw passes. Ec5_Assy runs only
// after 0, so it can count on an angle of at least 30 degrees.
int Assy_Check(const ConnectionInput& in) {
    const int t1 = in.material_type_1, t2 = in.material_type_2;
    if ((t1 == 6 || t2 == 6) && (in.t1 < 6.0 || in.t2 < 6.0)) return 142;
    if ((Is_Panel_Material(t1) || Is_Panel_Material(t2)) && (in.t1 < 8.0 || in.t2 < 8.0)) return 143;
    if (!Is_Metal_Plate(t1) && in.t1 < 1.2 * in.d) return 146;
    if (in.t2 < 1.2 * in.d) return 147;
    if (in.screw_angle < 30.0) return 1015;
    return 0;
}

void Ec5_Wood_Screw(const ConnectionInput& in, double t, double fc90, double den, double rho_1, double rho_2,
                    AxialParts& p) {
    const double d = in.d;
    const double l = std::min(in.l_ef, t / Sin_Alpha(in));
    // The minimum refers to the depth t, not to the length along the inclined axis: an inclined
    // screw gains nothing for this check.
    if (t < 6.0 * d) { Refuse(p, 152); return; }
    // A washer wider than the head replaces head pull-through by pressure under the washer. f_head
    // is then 0 in the results although F_head is not.
    if (in.washer_d > in.dk) {
        // On a metal plate the plate sets the pressure area, with the same effective diameter as
        // for bolts.
        const double D = Is_Metal_Plate(in.material_type_1) ? std::min(12.0 * in.t1, 4.0 * d) : in.washer_d;
        p.F_head = 3.0 * fc90 * Calc_Washer_Area(d, D);
        p.f_head = 0.0;
    } else {
        p.f_head = Get_Head_Param_Screw(in.fastener_kind, in.material_type_1, rho_1, in.t1, in.dk, 0);
        p.F_head = p.f_head * Sq(in.dk);
    }
    // Both d and l must be positive because of the negative exponents. With d = 8, l = 80 and a
    // density of 350 this gives about 12.86, hence F_ax of about 8230 at 90 degrees, where den and
    // k_d are 1.
    p.f_ax = 0.52 * std::pow(d, -0.5) * std::pow(l, -0.1) * std::pow(rho_2, 0.8);
    const double ratio = in.d1 / d;
    // The limits carry small tolerances, so diameters of 6 and 12 and a ratio of 0.75 fall inside.
    // k_d then reduces thin screws: d = 6 gives 0.75, from d = 8 on it is 1.
    if (ratio >= 0.6 && ratio <= 0.751 && d > 5.9 && d < 12.1) {
        p.k_d = std::min(d / 8.0, 1.0);
        p.F_ax = p.f_ax * d * l * p.k_d / den;
    } else {
        p.k_d = 0.0;
        p.F_ax = p.f_ax * d * l / den;
    }
    p.l_point = l;
}

double Spax_Tensile_Capacity(const ConnectionInput& in) {
    return in.stainless ? Get_Screw_Tensile_Capacity_Stainless(in.d) : Get_Screw_Tensile_Capacity(in.d);
}

// Call it once F_ax is complete, since a later change would escape the cap. At equality the timber
// still governs.
void Limit_By_Tension(double F_t, AxialParts& p) {
    if (p.F_ax > F_t) {
        p.F_ax = F_t;
        p.steel_governs = 1;
    }
}

// Head side of a SPAX screw: head or washer of diameter Dc in member 1.
void Spax_Head(const ConnectionInput& in, double f_head, double Dc, double rho_h, AxialParts& p) {
    p.f_head = f_head;
    // A member at least three times as thick as the head raises the head resistance by 30 percent:
    // with Dc = 12 this starts at t1 = 36.
    const double factor = in.t1 / Dc >= 3.0 ? 1.3 : 1.0;
    // 350 is the reference density at which the power term is 1; a density of 380 gives about
    // 1.068.
    p.F_head = f_head * factor * Sq(Dc) * std::pow(rho_h / 350.0, 0.8);
    // Panels thinner than 12 carry no more than 400, whatever the head diameter and density give.
    if (Is_Panel_Material(in.material_type_1) && in.t1 < 12.0) p.F_head = std::min(p.F_head, 400.0);
}

// Thread lengths of a user-defined screw that carry in member 2 (point)
// and in member 1 (head). A screw with a head-side and a point-side thread
// holds with its head thread as far as member 1 reaches; what lies beyond
// works in member 2, and the point thread's part beyond member 2 works in
// member 1. With one thread at the point only its part beyond member 2
// lies in member 1; layout 3 of the SPAX type keeps the point thread whole.
struct ThreadLengths {
    double point = 0.0;
    double head = 0.0;
};

// lA is the axis length available in member 2. Example with two threads at 90 degrees, t1 = 60,
// head thread 70, l_ef = 80 and lA = 70: head is 60 + 10 = 70 and point is 70 + 10 = 80. In this
// layout the sum stays equal to both thread lengths together.
ThreadLengths User_Thread_Lengths(const ConnectionInput& in, const UserScrewValues& u, bool two_threads, double lA) {
    const double L_tip = in.l_ef;
    ThreadLengths r;
    if (two_threads) {
        const double l1_max = in.t1 / Sin_Alpha(in);
        r.head = std::min(u.thread_length_head, l1_max);
        const double beyond = std::max(0.0, u.thread_length_head - l1_max);
        r.point = std::min(L_tip, lA);
        if (L_tip > lA) r.head += L_tip - lA;
        r.point += beyond;
    } else if (in.fastener_kind == 44 && u.thread_layout == 3) {
        // The length is not cut at lA and head stays 0, so the thread adds nothing in member 1.
        r.point = L_tip;
    } else {
        r.point = std::min(L_tip, lA);
        r.head = L_tip > lA ? L_tip - lA : 0.0;
    }
    return r;
}

void Ec5_Spax(const ConnectionInput& in, double t, double den, double rho_1, double rho_2, ConnectionResult& out,
              AxialParts& p) {
    const int kind = in.fastener_kind;
    const double d = in.d;
    const double lA = t / Sin_Alpha(in);
    const bool user = kind == 44;
    const ThreadLengths user_l = User_Thread_Lengths(in, in.user_spax, in.user_spax.thread_layout == 1, lA);
    const double l = user ? user_l.point : std::min(in.l_ef, lA);
    // The user-defined screw takes its withdrawal value from the diameter alone; for every kind
    // the density enters through the power term of F_ax.
    p.f_ax = user ? Get_Withdrawal_Param_Spax(d) : Get_Withdrawal_Param_Screw(kind, rho_2, d);
    p.F_ax = p.f_ax * d * l * std::pow(rho_2 / 350.0, 0.8) / den;
    Limit_By_Tension(Spax_Tensile_Capacity(in), p);
    // The wider of head and washer counts, up to a diameter of 32. Since F_head grows with its
    // square, a washer of 40 counts as 32.
    const double Dc = std::min(std::max(in.dk, in.washer_d), 32.0);
    const bool panel = Is_Panel_Material(in.material_type_1) != 0;
    if (user) {
        const double rho_h = (panel && rho_1 >= 380.0) ? 380.0 : rho_1;
        Spax_Head(in, Get_Head_Param_Spax(44, in.user_spax.head_code, Dc, in.d1, in.washer_d, in.t1, in.material_type_1),
                  Dc, rho_h, p);
    } else {
        const double rho_h = panel ? std::min(rho_1, 380.0) : rho_1;
        Spax_Head(in, Get_Head_Param_Screw(kind, in.material_type_1, rho_h, in.t1, Dc, in.washer_d > in.dk ? 1 : 0), Dc,
                  rho_h, p);
    }
    p.l_point = l;
    if (kind == 13 || user) {
        // For kind 13 the thread not used at the point lies in member 1: l_ef = 120 with l = 70
        // leaves 50. As l never exceeds l_ef, this cannot turn negative.
        const double l1 = user ? user_l.head : in.l_ef - l;
        const double f1 = user ? p.f_ax : Get_Withdrawal_Param_Screw(13, rho_1, d);
        p.l_head = l1;
        p.F_head_thread = f1 * d * l1 * std::pow(rho_1 / 350.0, 0.8) / den;
        // Head and head-side thread are alternatives: the larger one holds, they are not added.
        p.F_head = std::max(p.F_head, p.F_head_thread);
        Calc_Screw_Compression_Capacity(in, t, &out);
    }
}

// The type lists are tested before the general panel rule, so a listed type keeps its higher cap
// even if it also counts as a panel. Types matching none keep rho_1 uncapped.
double Assy_Head_Density(int type, double rho_1) {
    if (type == 17 || type == 18) return std::min(rho_1, 730.0);
    if (type == 1 || type == 10 || type == 11 || type == 19) return std::min(rho_1, 590.0);
    if (Is_Panel_Material(type)) return std::min(rho_1, 380.0);
    return rho_1;
}

// Compression capacity as the smaller of the thread's hold in member 2 and the buckling load of
// the screw core bedded in timber. It fills only out.compression and leaves the axial resistance
// alone; kmod_1 and kmod_2 must already be set.
void Assy_Compression(const ConnectionInput& in, double t, double f_ax_c, double rho_1, ConnectionResult& out) {
    ScrewCompressionValues& c = out.compression;
    const double d = in.d, d1 = in.d1;
    const double alpha_deg = in.screw_angle;
    c.f_y_k = in.stainless ? 500.0 : 1000.0;
    c.gamma_M1 = Get_Steel_GammaM1();
    const double l = std::min(in.l_ef, t / Sin_Alpha(in));
    c.f_ax_c_k = f_ax_c;
    c.f_ax_c_d = f_ax_c * std::sqrt(out.kmod_1 * out.kmod_2) / std::max(in.gamma_M_1, in.gamma_M_2);
    c.Fc_ax_k = c.f_ax_c_k * d * l;
    c.Fc_ax_d = c.f_ax_c_d * d * l;
    c.N_pl_k = kConnPi * d1 * d1 / 4.0 * c.f_y_k;
    c.N_pl_d = c.N_pl_k / c.gamma_M1;
    // Bedding stiffness of the timber around the screw. The angle term is 1 at 90 degrees and
    // falls to 0.5 at 0; d = 8 and a density of 350 give 0.286 * 350 = 100.1 at 90 degrees.
    c.c_h = (0.19 + 0.012 * d) * rho_1 * (alpha_deg + 90.0) / 180.0;
    c.E_s = 210000.0;
    c.I_s = kConnPi * std::pow(d1, 4) / 64.0;
    // Elastic buckling load on that bedding, independent of the screw length. With c_h = 100.1 and
    // d1 = 5 it is about 25400; against N_pl_k = 19635 at a yield value of 1000 the slenderness is
    // 0.88.
    c.N_ki_k = std::sqrt(c.c_h * c.E_s * c.I_s);
    c.lambda_k = c.N_ki_k > 0.0 ? std::sqrt(c.N_pl_k / c.N_ki_k) : 0.0;
    c.k_buckling = 0.5 * (1.0 + 0.49 * (c.lambda_k - 0.2) + c.lambda_k * c.lambda_k);
    // Up to a slenderness of 0.2 there is no reduction. For 0.88 k_buckling is about 1.05 and
    // kappa_c about 0.61, which leaves some 12000 of 19635.
    c.kappa_c = c.lambda_k > 0.2
                    ? 1.0 / (c.k_buckling + std::sqrt(c.k_buckling * c.k_buckling - c.lambda_k * c.lambda_k))
                    : 1.0;
    c.Nc_k = c.kappa_c * c.N_pl_k;
    c.Nc_d = c.kappa_c * c.N_pl_d;
    c.Fc_Rk = std::min(c.Nc_k, c.Fc_ax_k);
    c.Fc_Rd = std::min(c.Nc_d, c.Fc_ax_d);
    // The two flags are set separately because the steel and timber sides have different safety
    // factors, so buckling may govern one level and not the other.
    c.Fc_buckling_k = c.Nc_k < c.Fc_ax_k ? 1 : 0;
    c.Fc_buckling_d = c.Nc_d < c.Fc_ax_d ? 1 : 0;
}

void Ec5_Assy(const ConnectionInput& in, double t, double rho_1, double rho_2, ConnectionResult& out, AxialParts& p) {
    const int kind = in.fastener_kind;
    const double d = in.d;
    const int full = (kind == 14 || kind == 15 || (kind == 43 && in.user_assy.thread_layout == 2)) ? 1 : 0;
    const double F_t = in.stainless ? Get_Assy_Tensile_Capacity_Stainless(d) : Get_Assy_Tensile_Capacity(d, full);
    const double rho_h = Assy_Head_Density(in.material_type_1, rho_1);
    const double Dc = std::min(std::max(in.dk, in.washer_d), 32.0);
    const double f_ax = Get_Withdrawal_Param_Assy(d);
    // The angle works as a linear factor here, not through den: 45 degrees and more give 1, 30
    // degrees give 0.3 + 0.7 * 30 / 45 = 0.767.
    const double f_ax_angle = in.screw_angle < 45.0 ? f_ax * (0.3 + 0.7 * in.screw_angle / 45.0) : f_ax;
    p.f_ax = f_ax_angle;
    p.f_head = Get_Head_Param_Assy(Dc, in.washer_d, in.d1, in.t1, in.material_type_1);
    const double s = Sin_Alpha(in);
    const double lA = t / s;
    double l = std::min(in.l_ef, lA);
    // length - l_ef is the part without thread, and the rest of member 1 holds thread: t1 = 80,
    // length = 200 and l_ef = 180 give 60 at 90 degrees. If the plain part is longer than t1 the
    // value is negative, and the maximum taken for F_head below passes over it.
    double l1 = (in.t1 - (in.length - in.l_ef)) / s;
    if (kind == 43) {
        const int layout = in.user_assy.thread_layout;
        // Layouts 1 and 3 are handled as two threads, and both lengths estimated above are
        // replaced.
        const ThreadLengths user_l = User_Thread_Lengths(in, in.user_assy, layout == 1 || layout == 3, lA);
        l = user_l.point;
        l1 = user_l.head;
    }
    p.F_ax = f_ax_angle * d * l * std::pow(rho_2 / 350.0, 0.8);
    Limit_By_Tension(F_t, p);
    p.F_head_thread = f_ax_angle * d * l1 * std::pow(rho_1 / 350.0, 0.8);
    p.l_head = l1;
    double F_head = p.f_head * Sq(Dc) * std::pow(rho_h / 350.0, 0.8);
    if (Is_Panel_Material(in.material_type_1) && in.t1 < 12.0) F_head = std::min(F_head, 400.0);
    // A head barely wider than the core gives no pull-through resistance: for d1 = 5 it must reach
    // 9. The thread in member 1 is then the only hold on the head side.
    if (in.dk < 1.8 * in.d1) F_head = 0.0;
    p.F_head = std::max(F_head, p.F_head_thread);
    p.l_point = l;
    // The compression values start from f_ax without the angle factor used for withdrawal above.
    Assy_Compression(in, t, f_ax, rho_1, out);
}

}  // namespace

// Picks the rule by fastener kind, collects its values in AxialParts and lets one common tail form
// the result. The caller must supply kmod_1, kmod_2 and rho_k_2 in out; with a null out nothing is
// calculated and 0 is returned.
double Calc_Axial_Resistance_EC5(ConnectionInput in, double t, double fc90, ConnectionResult* out) {
    if (!out) return 0.0;
    const int kind = in.fastener_kind;
    const double rho_1 = Density(in.material_type_1, in.grade_1, in.t1, in.user_material);
    const double rho_2 = Density(in.material_type_2, in.grade_2, in.t2, in.user_material);
    // Saved because the tail overwrites rho_k_2. Nails and staples calculate with this density
    // from the caller, screws with the one looked up from the material.
    const double rho_2_caller = out->rho_k_2;
    const bool screw = (kind >= 2 && kind <= 15) || kind == 43 || kind == 44;
    AxialParts p;

    if (screw) {
        if (in.withdrawal_group && in.withdrawal_count >= 1) {
            const double n = in.withdrawal_count;
            // Effective number n^0.9 spread over n screws: n = 4 gives 3.48 / 4 = 0.87, n = 1
            // gives 1. Other fasteners keep the initial 1.
            p.k_group = std::pow(n, 0.9) / n;
        }
        const double s = Sin_Alpha(in);
        // Reduces withdrawal at an angle to the grain: den is 1 at 90 degrees, 1.1 at 45 and 1.15
        // at 30. The ASSY rule does not receive it, as it has its own angle factor.
        const double den = s * s + 1.2 * Sq(std::cos(Conn_Radians(in.screw_angle)));
        if (std::fabs(den) < 1e-5) return 0.0;
        if (kind >= 2 && kind <= 10) {
            Ec5_Wood_Screw(in, t, fc90, den, rho_1, rho_2, p);
        } else if (kind == 11 || kind == 12 || kind == 13 || kind == 44) {
            if (const int code = Spax_Check(in)) Refuse(p, code);
            else Ec5_Spax(in, t, den, rho_1, rho_2, *out, p);
        } else {
            if (const int code = Assy_Check(in)) Refuse(p, code);
            else Ec5_Assy(in, t, rho_1, rho_2, *out, p);
        }
    } else if (kind == 0) {
        Ec5_Nail(in, t, rho_1, rho_2_caller, p);
    } else if (kind == 1) {
        Ec5_Staple(in, t, rho_1, rho_2_caller, p);
    } else if (Is_Special_Nail(kind) && kind != 45 && kind != 46) {
        Ec5_Special_Nail(in, t, rho_1, rho_2_caller, *out, p);
    } else if (kind == 45 || kind == 46) {
        Ec5_Simpson_Nail(in, t, rho_2_caller, p);
    } else if (kind == 30) {
        Ec5_Bolt(in, fc90, p);
    } else if (Is_Disc_With_Bolt(kind)) {
        // Ring area of the washer less a hole 1 wider than the bolt: washer 58 with bolt 12 gives
        // (3364 - 169) * pi / 4 = 2509. Both sides are equal, so the tail's minimum changes
        // nothing.
        p.F_ax = p.F_head = 3.0 * fc90 * (Sq(in.washer_d) - Sq(1.0 + in.d_bolt)) * kConnPi / 4.0;
    }

    // A refusal ends before the tail, so only Rax and, for positive codes, note_code are written
    // here.
    if (p.refused != 0) {
        if (p.refused > 0) out->note_code = p.refused;
        out->Rax = 0.0;
        return 0.0;
    }

    // Tail: the smaller of point side and head side, the group factor of
    // screws; a steel or aluminium member 1 carries the head itself.
    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    // The group factor acts on whichever side governs, and the result is kept from falling below
    // 0.
    const double Rax = plate_1 ? std::max(0.0, p.k_group * p.F_ax) : std::max(0.0, p.k_group * std::min(p.F_ax, p.F_head));
    if (kind == 1 && in.moisture_content > 20.0) out->note_code = 1009;
    out->rho_k_1 = rho_1;
    out->rho_k_2 = rho_2;
    out->l_ef_point = p.l_point;
    out->f_ax_used = p.f_ax;
    out->f_head_used = p.f_head;
    out->F_ax_point = p.F_ax;
    // With a metal plate as member 1 the head side repeats the point value, in line with the
    // resistance above.
    out->F_head_side = plate_1 ? p.F_ax : p.F_head;
    out->Rax_k = out->Rax = Rax;
    out->k_group = p.k_group;
    out->k_d = p.k_d;
    out->l_ef_head = p.l_head;
    out->F_ax_head_thread = p.F_head_thread;
    out->ax_factor = 1.0;
    if (kind != 45 && kind != 46) {
        // Same condition as in Ec5_Staple, so that f_ax_k follows the path on which the staple was
        // calculated.
        const bool resin_staple = kind == 1 && in.resin_coated && in.crown_angle_1 > 29.9 && in.crown_angle_2 > 29.9;
        if (resin_staple)
            out->f_ax_k = in.predrilled ? 0.0 : 40e-6 * Sq(std::min(rho_2, 500.0)) * (in.predrill_le_core ? 0.7 : 1.0);
        else
            out->f_ax_k = Get_Withdrawal_Param_Nail(kind, in.moisture_content, in.predrilled, in.predrill_le_core, rho_2);
    }
    out->steel_governs = p.steel_governs;
    out->f_head_k = p.f_head;
    // Stands last because it needs the final Rax together with the information whether steel or
    // timber limits it.
    out->Rax_d = Design_Axial(Rax, p.steel_governs, *out, in);
    return Rax;
}

// --- DIN 1052 --------------------------------------------------------------------------

namespace {

struct Din1052Axial {
    double Rax = 0.0;
    double f2 = 0.0;
    int steel_governs = 0;
    int refused = 0;
};

// f2 of nails, staples and special nails by the head-side member; F_head.
double Din_Nail_Head(const ConnectionInput& in, double rho_1, ConnectionResult& out, double* f2) {
    const int kind = in.fastener_kind;
    const int type = in.material_type_1;
    const bool staple = kind == 1;
    // A staple bears on a strip dk by d, a nail on the square of dk. In the thin range below, 400
    // is divided by this area and multiplied again, so the head force is 400 for either.
    const double area = staple ? in.dk * in.d : in.dk * in.dk;
    if (type == 4 || type == 6 || type == 7) {
        if (in.t1 >= 20.0) {
            *f2 = Get_Head_Param_Nail(kind, in.fibre_saturated, std::min(rho_1, 380.0));
            // Reports the density really used to the caller; the caller's local copy of rho_1
            // stays as it was.
            if (rho_1 > 380.0) out.rho_k_1 = 380.0;
        } else if (in.t1 >= 12.0) {
            *f2 = 8.0;
        } else {
            *f2 = 400.0 / area;
        }
    } else if (type == 9) {
        *f2 = 15.0;
    } else {
        *f2 = Get_Head_Param_Nail(kind, in.fibre_saturated, rho_1);
    }
    return *f2 * area;
}

double Din_Screw_Tensile(const ConnectionInput& in, bool assy) {
    if (assy) return in.stainless ? Get_Assy_Tensile_Capacity_Stainless(in.d) : Get_Assy_Tensile_Capacity(in.d, 1);
    return Spax_Tensile_Capacity(in);
}

// Expects r.Rax to be the smaller of point and head side already, so steel_governs is set only
// when the steel is weaker than both.
void Din_Limit(double F_t, Din1052Axial& r) {
    if (r.Rax > F_t) {
        r.Rax = F_t;
        r.steel_governs = 1;
    }
}

double Din_Panel_F2(int type, double t1) {
    // Only panels from 12 to 20 thick, both limits included, get 8.0.
    const bool panel = Is_Panel_Material(type) != 0;
    return (panel && t1 >= 12.0 && t1 <= 20.0) ? 8.0 : 10.0;
}

}  // namespace

// Densities are not looked up here: rho_k_1 and rho_k_2 must be in out on entry, as must the kmod
// values for the design resistance. Each branch leaves its characteristic value in r, and the
// common end applies the angle rule and the safety factors.
double Calc_Axial_Resistance_1052(ConnectionInput in, double t, double fc90, ConnectionResult* out) {
    if (!out) return 0.0;
    const int kind = in.fastener_kind;
    const double d = in.d;
    const double rho_1 = out->rho_k_1;
    const double rho_2 = out->rho_k_2;
    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    const double s = Sin_Alpha(in);
    // Same idea as in the Eurocode part with a weight of 4/3: 1 at 90 degrees, 1.25 at 30.
    const double den = s * s + 1.3333333333333333 * Sq(std::cos(Conn_Radians(in.screw_angle)));
    Din1052Axial r;
    // Returns 0.0 so that a branch can record the code and leave the function in one statement.
    auto refuse = [&](int code) {
        out->note_code = code;
        out->Rax = 0.0;
        return 0.0;
    };

    if (kind == 0) {
        if (in.predrilled) return refuse(1007);
        if (t < 12.0 * d) return refuse(154);
        double l = t;
        // Too much depth is not refused but cut, with a note: for d = 4 depths under 48 are
        // refused and those over 80 count as 80.
        if (t > 20.0 * d) {
            l = 20.0 * d;
            out->note_code = 156;
        }
        const double F_head = Din_Nail_Head(in, rho_1, *out, &r.f2);
        const double F_ax = Get_Withdrawal_Param_Nail(0, in.moisture_content, in.predrilled, in.predrill_le_core, rho_2) * d * l;
        r.Rax = plate_1 ? F_ax : std::min(F_ax, F_head);
    } else if (kind == 1) {
        if (!in.resin_coated) return refuse(153);
        if (t < 12.0 * d) return refuse(154);
        double tp = t;
        if (t > 20.0 * d) {
            tp = 20.0 * d;
            out->note_code = 156;
        }
        const double l = std::min(in.l_ef, tp);
        const double F_ax =
            2.0 * Get_Withdrawal_Param_Nail(1, in.moisture_content, in.predrilled, in.predrill_le_core, rho_2) * d * l;
        const double F_head = Din_Nail_Head(in, rho_1, *out, &r.f2);
        r.Rax = std::min(F_ax, F_head);
        if (in.moisture_content > 20.0) out->note_code = 1009;
        // One flat crown is enough for the reduction. note_code holds a single value, so 1010
        // replaces a 156 or 1009 set before.
        if (std::min(in.crown_angle_1, in.crown_angle_2) < 30.0) {
            r.Rax *= 0.7;
            out->note_code = 1010;
        }
    } else if ((kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42)) {
        if (in.predrilled) return refuse(1007);
        // The minimum depth depends on the kind: 12d for 16 to 18, 8d for 19 to 24, and no check
        // for 34 to 42.
        if (kind <= 18 && t < 12.0 * d) return refuse(154);
        if (kind >= 19 && kind <= 24 && t < 8.0 * d) return refuse(155);
        const double l = std::min(in.l_ef, t);
        const double F_ax =
            Get_Withdrawal_Param_Nail(kind, in.moisture_content, in.predrilled, in.predrill_le_core, rho_2) * d * l;
        const double F_head = Din_Nail_Head(in, rho_1, *out, &r.f2);
        r.Rax = plate_1 ? F_ax : std::min(F_ax, F_head);
    } else if (kind >= 2 && kind <= 10) {
        if (std::fabs(den) < 1e-5) return 0.0;
        const double l = std::min(in.l_ef, t / s);
        const double F_ax = Get_Withdrawal_Param_Screw(kind, rho_2, d) * d * l / den;
        if (plate_1) {
            r.Rax = F_ax;
        } else {
            r.f2 = Get_Head_Param_Screw(kind, in.material_type_1, rho_1, in.t1, in.dk, in.washer_d > in.dk ? 1 : 0);
            r.Rax = std::min(F_ax, r.f2 * Sq(in.dk));
        }
    } else if (kind == 11 || kind == 12 || kind == 13) {
        if (std::fabs(den) < 1e-5) return 0.0;
        const double Dh = std::min(in.dk, 35.0);
        const double f1 = Get_Withdrawal_Param_Screw(kind, rho_2, d);
        if (kind == 13) {
            // Kind 13 counts the whole axis length t / s at the point, while kinds 11 and 12 are
            // limited by l_ef.
            const double F_ax = f1 * d * (t / s) / den;
            if (plate_1) {
                r.Rax = F_ax;
            } else {
                r.f2 = Din_Panel_F2(in.material_type_1, in.t1);
                const double F1 = f1 * d * (std::min(in.l_ef, in.t1) / s) / den;
                // The head side is the better of head and thread in member 1; the weaker of the
                // two members then decides.
                r.Rax = std::min(F_ax, std::max(r.f2 * Dh * Dh, F1));
            }
        } else {
            const double F_ax = f1 * d * std::min(in.l_ef, t / s) / den;
            if (plate_1) {
                r.Rax = F_ax;
            } else {
                const int type = in.material_type_1;
                r.f2 = (type >= 0 && type <= 3) ? 10.0 : Din_Panel_F2(type, in.t1);
                r.Rax = std::min(F_ax, r.f2 * Dh * Dh);
            }
        }
        Din_Limit(Din_Screw_Tensile(in, false), r);
        // Member 1 thinner than 1.2d gives 0 without a note, unlike the refusals.
        if (!plate_1 && in.t1 < 1.2 * d) r.Rax = 0.0;
    } else if (kind == 14 || kind == 15) {
        if (std::fabs(den) < 1e-5) return 0.0;
        // Kind 14 relies on a washer: without one Dh is 0, the head term vanishes and only the
        // thread in member 1 holds on that side.
        const double Dh = kind == 14 ? (in.washer_d > 0.0 ? std::min(in.washer_d, 35.0) : 0.0) : std::min(in.dk, 35.0);
        const double F_ax = Get_Withdrawal_Param_Screw(kind, rho_2, d) * d * (t / s) / den;
        const bool panel = Is_Panel_Material(in.material_type_1) != 0;
        double rho_h = rho_1;
        if (panel) {
            rho_h = 380.0;
            out->rho_k_1 = 380.0;
            // This is 80e-6 * 380^2, the formula of the other branch at the fixed panel density.
            r.f2 = 11.552000000000001;
        } else {
            r.f2 = 80e-6 * rho_1 * rho_1;
        }
        const double F1 = Get_Withdrawal_Param_Screw(kind, rho_h, d) * d * (std::min(in.l_ef, in.t1) / s) / den;
        double H = std::max(r.f2 * Dh * Dh, F1);
        // The cap covers the thread value as well, so it has to follow the maximum.
        if (panel && in.t1 >= 12.0 && in.t1 <= 20.0) H = std::min(H, 8.0 * Dh * Dh);
        r.Rax = plate_1 ? F_ax : std::min(F_ax, H);
        Din_Limit(Din_Screw_Tensile(in, true), r);
        if (!plate_1 && in.t1 < 1.2 * d) r.Rax = 0.0;
    } else if (kind == 30 || Is_Disc_With_Bolt(kind)) {
        const double db = kind == 30 ? d : in.d_bolt;
        double A = Calc_Washer_Bearing_Area(db, in.washer_d);
        if (A <= 0.0) A = std::min(in.washer_d + 60.0 - db, 4.0 * db) * in.washer_d;
        const double F_w = A * fc90;
        if (kind == 30) {
            const double F_t = Bolt_Tensile_Capacity(in);
            // The bolt's tension counts when it is the smaller value, and also for a metal plate
            // with withdrawal_option 0, where washer pressure is left out.
            r.Rax = (F_t < F_w || (plate_1 && in.withdrawal_option == 0)) ? F_t : F_w;
        } else {
            r.Rax = F_w;
        }
    }
    // Screw systems at a flat angle to the grain carry no axial load.
    if (in.screw_angle < 30.0) {
        // Runs after the branches, so the refusal overrides a resistance already found and
        // replaces any earlier note.
        if (kind == 11 || kind == 12 || kind == 13 || kind == 44) return refuse(1013);
        if (kind == 14 || kind == 15 || kind == 43) return refuse(1015);
    }

    const double Rax = std::max(0.0, r.Rax);
    out->Rax = Rax;
    out->f_ax_k = Get_Withdrawal_Param_Nail(kind, in.moisture_content, in.predrilled, in.predrill_le_core, rho_2);
    out->f_head_k = r.f2;
    out->Rax_d = Design_Axial(Rax, r.steel_governs, *out, in);
    return Rax;
}
