// Simplified capacity per shear plane of dowel-type fasteners: a factor
// times the mode of two plastic hinges sqrt(2 My,k fh,k d), reduced for thin
// members or short penetration (DIN EN 1995-1-1/NA NA.8.2.4 and NA.8.2.5,
// DIN 1052 12.2(2)).

#include <algorithm>
#include <cmath>
#include <numbers>

#include "connections/conn_design_code.h"
#include "connections/conn_embedding.h"
#include "connections/conn_factors.h"
#include "connections/conn_helpers.h"
#include "connections/conn_modes.h"
#include "connections/conn_predicates.h"
#include "connections/conn_thickness.h"
#include "connections/conn_yield.h"

namespace {

// Mode of two plastic hinges per shear plane; callers multiply the result by their own factors.
// Example: My = 5000, fh = 20 and d = 4 give sqrt(800000) = 894. The product under the root must
// not be negative, or the result is NaN.
double Hinges(double My, double fh, double d) { return std::sqrt(2.0 * My * fh * d); }

// Corrects a hinge value built on fh_1 for the strength of the other member. Together with
// Hinges(My, fh_1, d) it gives sqrt(4 My d fh_1 fh_2 / (fh_1 + fh_2)), which is symmetric in both
// members, so it must be paired with fh_1 and not fh_2. Equal strengths give 1, and fh_2 = 3 fh_1
// gives sqrt(1.5) = 1.22.
double Beta_Factor(double fh_1, double fh_2) {
    // Without a strength in member 1 the ratio is undefined; returning 0 turns the capacity into 0
    // instead of dividing by zero.
    if (fh_1 <= 0.0) return 0.0;
    const double b = fh_2 / fh_1;
    return std::sqrt(2.0 * b / (1.0 + b));
}

// kt of the penetration rules for a fastener of kind `kind`.
double Penetration_Kt(int kind, double f_uk, int shear_planes, double d, double l, double epsilon, int predrilled,
                      int stainless, double t1, double t2, double rho_1, double rho_2, int type_1, int type_2,
                      int grade_1, int grade_2, const EmbeddingLaw* law_1) {
    // The call reports through pointers, and all but kt are scratch values dropped on return. kt
    // starts at 1, which means no reduction.
    double p = 0.0, kt = 1.0, t1_min = 0.0, t2_req = 0.0;
    int n = 0;
    Calc_Penetration_Case(kind, f_uk, shear_planes, d, l, epsilon, predrilled, stainless, 0, 0, t1, t2, rho_1, rho_2,
                          type_1, type_2, grade_1, grade_2, law_1, nullptr, &p, &n, &kt, &t1_min, &t2_req);
    return kt;
}

// Embedding strengths of both members and kt of one fastener between two
// members of timber or panels.
struct MemberValues {
    // Strengths start at 0 so that a value left unwritten leads to zero capacity, while kt starts
    // at the neutral 1.
    double fh_1 = 0.0;
    double fh_2 = 0.0;
    double kt = 1.0;
};

// Input bundle that lets the capacity functions share Member_Values. It is filled by position, and
// neighbouring fields have the same type, so a changed field order would compile and silently swap
// values in each initializer.
struct JointData {
    int shear_planes;
    double d, l;
    int predrilled;
    double t1, t2, rho_1, rho_2, alpha_1, alpha_2;
    int type_1, type_2, grade_1, grade_2;
    // May be null; the gypsum fibre functions pass no law.
    const EmbeddingLaw* law_1;
};

// fh with `fh_kind`, kt with `kt_kind` and its f_uk, fastener angle and
// stainless flag; `fh_predrilled` as the embedding rule takes it.
MemberValues Member_Values(const JointData& j, int fh_kind, int fh_predrilled, int kt_kind, double kt_f_uk,
                           double epsilon, int stainless) {
    MemberValues v;
    // The kind for embedding is separate from the kind for penetration because staples need both:
    // their callers pass 0 here, as for nails, and 1 for kt.
    Calc_Embedding_Strengths(&v.fh_1, &v.fh_2, fh_kind, j.d, fh_predrilled, j.alpha_1, j.alpha_2, j.t1, j.t2, j.rho_1,
                             j.rho_2, j.type_1, j.type_2, j.grade_1, j.grade_2, j.law_1, nullptr);
    v.kt = Penetration_Kt(kt_kind, kt_f_uk, j.shear_planes, j.d, j.l, epsilon, j.predrilled, stainless, j.t1, j.t2,
                          j.rho_1, j.rho_2, j.type_1, j.type_2, j.grade_1, j.grade_2, j.law_1);
    return v;
}

// The fields every simplified capacity writes.
void Write_Values(ConnectionResult* out, double k, double f_uk, double My, double fh_1, double fh_2) {
    // Callers may pass no result struct and use the returned capacity alone. Rk is not among these
    // fields, so a caller that reports it has to set it itself.
    if (!out) return;
    out->reduction_t = k;
    out->f_uk_used = f_uk;
    out->My_k = My;
    out->fh_1 = fh_1;
    out->fh_2 = fh_2;
}

// Factor A of a panel member in the simplified nail formula; 0 where the
// panel has none.
double Panel_Factor(int type, int grade) {
    switch (type) {
        case 5: return 1.1;
        // Grade -999 is accepted along with the listed grades and gets the higher factor; other
        // grades fall back to 0.8.
        case 6: return (grade == 0 || grade == 1 || grade == 2 || grade == 14 || grade == -999) ? 0.9 : 0.8;
        case 4: case 7: return 0.8;
        case 8: return 0.7;
        // A zero factor makes the product in the calling formula zero, so an unsupported type
        // yields no capacity.
        default: return 0.0;
    }
}

bool Is_Panel_Like(int type) { return Is_Panel_Material(type) != 0; }

// Yield moment of the screw systems (no value for other kinds).
double Screw_System_My(int kind, double d, int stainless) {
    // The moment depends on diameter and steel sort alone; no tensile strength enters. The final 0
    // for other kinds carries through the hinge formula to a capacity of 0.
    if (kind == 11 || kind == 12 || kind == 13 || kind == 44)
        return stainless ? Get_My_Countersunk_Stainless(d) : Get_My_Countersunk_Carbon(d);
    if (kind == 14 || kind == 15 || kind == 43)
        return stainless ? Get_My_Full_Thread_Stainless(d) : Get_My_Full_Thread_Carbon(d);
    return 0.0;
}

// My,k of a fastener beside a plate: wood screws take half the round-wire
// value, the screw systems and kind 46 their tabled values.
double Plate_Fastener_My(int kind, double d, double f_u, int stainless, int threaded_rod) {
    const double My = Get_Yield_Moment(kind, d, f_u, stainless, threaded_rod);
    return Is_Wood_Screw(kind) ? 0.5 * My : My;
}

// Result of Classify_Plate. Callers either branch on code or interpolate with psi, so both must
// describe the same case.
struct PlateClass {
    int code = 2;      // 0 thin, 1 between, 2 thick
    double psi = 1.0;  // interpolation factor between thin (0) and thick (1)
};

// Thin, between or thick plate of thickness t1 for a fastener of diameter
// d; aluminium plates count sqrt3(3) times thinner.
PlateClass Classify_Plate(int kind, int type_1, double d, double t1) {
    // Scales the diameter side of each limit below, so an aluminium plate has to be thicker by
    // this factor to reach the same class.
    const double s = type_1 == 16 ? kAluPlateFactor : 1.0;
    // These kinds are thick whatever t1 is, with psi = -1 outside the interpolation range. In
    // Calc_Steel_Plate_Fastener_Simplified this gives a plate factor of 1 - 0.4 = 0.6; functions
    // that branch on code take the thick formula and just report psi.
    if (kind == 45 || kind == 46) return {2, -1.0};
    // Kinds 22 to 24 count as thick from 2 mm on, times the aluminium factor, even where t1 is
    // smaller than d.
    const bool special_thick = kind >= 22 && kind <= 24 && t1 >= 2.0 * s;
    // The thick test runs first so that the special kinds skip the diameter limits. The 0.0005
    // tolerance keeps a plate with t1 equal to the limit from dropping into the interpolated class
    // through rounding.
    if (special_thick || t1 + 0.0005 >= s * d) return {2, 1.0};
    if (s * 0.5 * d >= t1 - 0.0005) return {0, 0.0};
    // Linear between the two limits: 0 at half the scaled diameter, 1 at the full one. For steel
    // with d = 4 and t1 = 3 it gives 2 * 3 / 4 - 1 = 0.5.
    return {1, 2.0 * t1 / (s * d) - 1.0};
}

}  // namespace

// Takes the hinge value with the strength of member 1 alone, times 0.7 and the reductions
// collected in k. fh_2 is reported but does not enter the capacity.
double Calc_Nail_Gypsum_Fibre_Simplified(double d, double l, double f_uk, int predrilled, double t1, double t2,
                                         double rho_1, double rho_2, int type_1, int type_2, int grade_1,
                                         int grade_2, ConnectionResult* out) {
    const double My = Calc_My_Round_Wire(d, f_uk);
    const JointData j{1, d, l, predrilled, t1, t2, rho_1, rho_2, 0.0, 0.0, type_1, type_2, grade_1, grade_2, nullptr};
    const auto [fh_1, fh_2, kt] = Member_Values(j, 0, predrilled, 0, f_uk, 90.0, 0);
    double k = kt;
    // A panel thinner than 7 d reduces in proportion to its thickness, on top of the penetration
    // factor.
    if (7.0 * d > t1) k = t1 / (7.0 * d) * kt;
    // Second reduction for thick nails in thin panels, multiplied onto the first. With d = 2.8, t1
    // = 12.5 and kt = 1: 12.5 / 19.6 = 0.638, times 2.5 / 2.8 gives k = 0.569.
    if (t1 <= 12.5 && d > 2.5) k *= 2.5 / d;
    Write_Values(out, k, f_uk, My, fh_1, fh_2);
    return 0.7 * k * Hinges(My, fh_1, d);
}

// Same scheme as the gypsum fibre nail, but without the extra reduction for thick wire in thin
// panels, and never predrilled.
double Calc_Staple_Gypsum_Fibre_Simplified(double d, double l, double f_uk, double t1, double t2, double rho_1,
                                           double rho_2, int type_1, int type_2, int grade_1, int grade_2,
                                           ConnectionResult* out) {
    const double My = Calc_My_Round_Wire(d, f_uk);
    const JointData j{1, d, l, 0, t1, t2, rho_1, rho_2, 0.0, 0.0, type_1, type_2, grade_1, grade_2, nullptr};
    const auto [fh_1, fh_2, kt] = Member_Values(j, 0, 0, 1, f_uk, 90.0, 0);
    const double k = 7.0 * d > t1 ? t1 / (7.0 * d) * kt : kt;
    Write_Values(out, k, f_uk, My, fh_1, fh_2);
    // The leading 2 counts both legs of the staple, each acting as one fastener of diameter d.
    return 2.0 * 0.7 * k * Hinges(My, fh_1, d);
}

// One hinge formula covers all plate classes: the timber strength fh_2 gives the hinge value, the
// plate enters through a factor between 1.0 and 1.4, and kt covers short penetration.
double Calc_Steel_Plate_Fastener_Simplified(int kind, int shear_planes, double d, double l, double screw_angle,
                                            double t2, int predrilled, int stainless, double t1, double alpha_2,
                                            double f_uk, int type_1, int type_2, int grade_1, int grade_2,
                                            double rho_2, ConnectionResult* out) {
    const PlateClass pc = Classify_Plate(kind, type_1, d, t1);
    const double My = Plate_Fastener_My(kind, d, f_uk, stainless, 0);
    // Interpolates from 1.0 for a thin plate to 1.4 for a thick one; psi = 0.5 gives 1.2.
    const double q = 1.0 - pc.psi + 1.4 * pc.psi;
    // Penetration is evaluated with the fixed strength 600.0, not with f_uk, so f_uk affects the
    // capacity through the yield moment alone. The plate goes in as type 12 with density 0.
    const double kt = Penetration_Kt(kind, 600.0, shear_planes, d, l, screw_angle, predrilled, stainless, t1, t2, 0.0,
                                     rho_2, 12, type_2, grade_1, grade_2, nullptr);
    // Member 1 is the plate: only the timber member's embedding strength.
    double fh_2 = 0.0;
    Calc_Embedding_Strengths(nullptr, &fh_2, kind, d, predrilled, 0.0, alpha_2, 0.0, t2, 0.0, rho_2, 12, type_2, -1,
                             grade_2, nullptr, nullptr);
    // A fastener without a yield moment gets capacity 0, and a negative moment never reaches the
    // square root.
    const double Rk = My > 0.0 ? kt * q * Hinges(My, fh_2, d) : 0.0;
    if (out) {
        out->plate_class = pc.code;
        out->f_uk_used = f_uk;
        out->My_k = My;
        out->reduction_t = kt;
        out->plate_factor = q;
        out->fh_2 = fh_2;
        out->Rk = Rk;
        out->plate_psi = pc.psi;
        // Required timber thickness, from 9 d beside a thin plate to 10 d beside a thick one. For
        // kinds 45 and 46 the fixed 8 d agrees with what the interpolation gives at psi = -1,
        // namely -10 d + 18 d.
        out->t_req_2 = (kind == 45 || kind == 46) ? 8.0 * d : pc.psi * 10.0 * d + (1.0 - pc.psi) * 9.0 * d;
    }
    return Rk;
}

// The type of member 1 selects the formula. Each of them carries the factor 2 for the two legs;
// they differ in whether a panel factor, nothing or the ratio of embedding strengths is applied.
double Calc_Staple_Simplified(int shear_planes, double d, double l, double f_uk, double t1, double t2,
                              double rho_1, double rho_2, int type_1, int type_2, int grade_1, int grade_2,
                              const EmbeddingLaw* kernel_options, ConnectionResult* out) {
    const double My = Calc_My_Round_Wire(d, f_uk);
    const JointData j{shear_planes, d, l, 0, t1, t2, rho_1, rho_2, 0.0, 0.0, type_1, type_2, grade_1, grade_2,
                      kernel_options};
    const auto [fh_1, fh_2, kt] = Member_Values(j, 0, 0, 1, f_uk, 90.0, 0);
    // Both stay 0 if no branch matches, so an unsupported type of member 1 returns 0, and a joint
    // without a panel reports panel factor 0.
    double A = 0.0;
    double R = 0.0;
    if (type_1 >= 4 && type_1 <= 8) {
        A = Panel_Factor(type_1, grade_1);
        R = A * 2.0 * kt * Hinges(My, fh_1, d);
    } else if (type_1 == 0 && type_2 == 0) {
        // Two members of type 0 skip the ratio correction, so fh_2 has no influence even when the
        // densities differ.
        R = 2.0 * kt * Hinges(My, fh_1, d);
    } else if ((type_1 >= 0 && type_1 <= 3) || type_1 == -10) {
        R = 2.0 * kt * Beta_Factor(fh_1, fh_2) * Hinges(My, fh_1, d);
    }
    Write_Values(out, kt, f_uk, My, fh_1, fh_2);
    if (out) out->panel_factor = A;
    return R;
}

namespace {

// sqrt(2 beta/(1 + beta)) kt sqrt(2 My fh,1 d) of screws between two
// members, with its result fields.
double Screw_Between_Members(double My, double f_u_used, double fh_1, double fh_2, double kt, double d,
                             ConnectionResult* out) {
    // Common end of the wood screw, approved screw and timber nail functions, which differ in the
    // yield moment and strengths they hand in.
    const double R = Beta_Factor(fh_1, fh_2) * kt * Hinges(My, fh_1, d);
    Write_Values(out, kt, f_u_used, My, fh_1, fh_2);
    if (out) {
        // Guarded like Beta_Factor, so the reported ratio is 0 in the same case in which the
        // capacity is 0.
        out->beta = fh_1 > 0.0 ? fh_2 / fh_1 : 0.0;
        out->Rk = R;
    }
    return R;
}

}  // namespace

// Runs embedding and penetration as kind 2 with the screw at 90 degrees, and takes the yield
// moment from the screw wire formula instead of the round wire one.
double Calc_Wood_Screw_Simplified(int shear_planes, double d, double l, double f_uk, int predrilled, double t1,
                                  double t2, double rho_1, double rho_2, double alpha_1, double alpha_2,
                                  int type_1, int type_2, int grade_1, int grade_2,
                                  const EmbeddingLaw* kernel_options, ConnectionResult* out) {
    const JointData j{shear_planes, d,       l,      predrilled, t1,      t2,      rho_1,         rho_2,
                      alpha_1,      alpha_2, type_1, type_2,     grade_1, grade_2, kernel_options};
    const MemberValues v = Member_Values(j, 2, predrilled, 2, f_uk, 90.0, 0);
    return Screw_Between_Members(Calc_My_Screw_Wire(d, f_uk), f_uk, v.fh_1, v.fh_2, v.kt, d, out);
}

// Variant for the screw systems: the real kind, screw angle and stainless flag are passed on.
// Kinds unknown to Screw_System_My end with capacity 0.
double Calc_Approved_Screw_Simplified(int shear_planes, int kind, double d, double l, double screw_angle,
                                      int predrilled, int stainless, double t1, double t2, double rho_1,
                                      double rho_2, double alpha_1, double alpha_2, int type_1, int type_2,
                                      int grade_1, int grade_2, const EmbeddingLaw* kernel_options,
                                      ConnectionResult* out) {
    const JointData j{shear_planes, d,       l,      predrilled, t1,      t2,      rho_1,         rho_2,
                      alpha_1,      alpha_2, type_1, type_2,     grade_1, grade_2, kernel_options};
    // The 400.0 goes into the penetration rule and the reported strength; the yield moment does
    // not depend on it.
    const MemberValues v = Member_Values(j, kind, predrilled, kind, 400.0, screw_angle, stainless);
    return Screw_Between_Members(Screw_System_My(kind, d, stainless), 400.0, v.fh_1, v.fh_2, v.kt, d, out);
}

// Capacity from the panel side alone, without the ratio of embedding strengths. If neither member
// is a panel with a factor, A is 0 and so is the result.
double Calc_Nail_Panel_Simplified(int shear_planes, double d, double l, double f_uk, int predrilled, double t1,
                                  double t2, double rho_1, double rho_2, double alpha_1, double alpha_2,
                                  int type_1, int type_2, int grade_1, int grade_2,
                                  const EmbeddingLaw* kernel_options, ConnectionResult* out) {
    const double My = Calc_My_Round_Wire(d, f_uk);
    const JointData j{shear_planes, d,       l,      predrilled, t1,      t2,      rho_1,         rho_2,
                      alpha_1,      alpha_2, type_1, type_2,     grade_1, grade_2, kernel_options};
    const auto [fh_1, fh_2, kt] = Member_Values(j, 0, predrilled, 0, f_uk, 90.0, 0);
    double A = 0.0;
    double fh = fh_1;
    // A panel as member 2 takes precedence, and then its own fh_2 must replace fh_1 so that factor
    // and strength belong to the same member. With type_2 = 5 the result is 1.1 kt times the hinge
    // value of fh_2.
    if (Is_Panel_Like(type_2)) {
        A = Panel_Factor(type_2, grade_2);
        fh = fh_2;
    } else if (type_1 >= 4 && type_1 <= 8) {
        A = Panel_Factor(type_1, grade_1);
    }
    Write_Values(out, kt, f_uk, My, fh_1, fh_2);
    if (out) out->panel_factor = A;
    return A * kt * Hinges(My, fh, d);
}

// --- Dowels, bolts and plates ------------------------------------------------------

double Calc_Dowel_Simplified(int shear_planes, double d, int stainless, int fitted_bolt, int threaded_rod,
                             double t1, double t2, double rho_2, double rho_1, int type_1, int type_2, int grade_1,
                             int grade_2, double f_u, double alpha_1, double alpha_2,
                             const EmbeddingLaw* kernel_options, ConnectionResult* out) {
    // Required thicknesses are found first because the capacity is scaled by the ratio of actual
    // to required. In this function's parameter list rho_2 stands before rho_1, whereas the calls
    // below pass rho_1 first.
    const double t1_req = Calc_Required_Thickness_Timber(29, 0, stainless, d, fitted_bolt, threaded_rod, alpha_1,
                                                         alpha_2, 0.0, f_u, t1, t2, rho_1, rho_2, type_1, type_2,
                                                         grade_1, grade_2, kernel_options, nullptr);
    double t2_req = 0.0;
    if (shear_planes == 1) {
        // The moment and strengths in this block use the nominal d and serve the required
        // thickness alone; the capacity computes its own set further down.
        const double My = Calc_My_Round_Wire(d, f_u);
        double fh_1 = 0.0, fh_2 = 0.0;
        Calc_Embedding_Strengths(&fh_1, &fh_2, 29, d, 0, alpha_1, alpha_2, t1, t2, rho_1, rho_2, type_1, type_2,
                                 grade_1, grade_2, kernel_options, nullptr);
        const double beta = fh_1 > 0.0 ? fh_2 / fh_1 : 0.0;
        // Example: beta = 1, My = 67500, fh_2 = 25 and d = 12 give 1.15 * 3.414 * sqrt(225) =
        // 58.9. With fh_2 = 0 the requirement stays 0 and member 2 sets no limit.
        if (fh_2 > 0.0) t2_req = 1.15 * (2.0 * std::sqrt(1.0 / (1.0 + beta)) + 2.0) * std::sqrt(My / (fh_2 * d));
    } else {
        // The dowel passes through all three members.
        t2_req = Calc_Required_Penetration(29, 0, stainless, d, fitted_bolt, threaded_rod, alpha_1, alpha_2, 0.0, f_u,
                                           t1, t2, rho_1, rho_2, type_1, type_2, grade_1, grade_2, kernel_options,
                                           nullptr, shear_planes, 2.0 * t1 + t2, 90.0);
    }
    // A threaded rod bends at its thread, so the moment uses the thread diameter, while the hinge
    // formula below still takes d.
    const double My = threaded_rod ? Calc_My_Round_Wire(Get_Bolt_Thread_Diameter(d), f_u) : Calc_My_Round_Wire(d, f_u);
    double fh_1 = 0.0, fh_2 = 0.0;
    // A bolt that is not fitted sits in a hole 1 mm wider, and the embedding strength is taken for
    // that larger diameter.
    const int code = Calc_Embedding_Strengths(&fh_1, &fh_2, 29, fitted_bolt ? d : d + 1.0, 1, alpha_1, alpha_2, t1,
                                              t2, rho_1, rho_2, type_1, type_2, grade_1, grade_2, kernel_options,
                                              nullptr);
    double k = 1.0;
    // If either member is too thin, the smaller ratio governs and is below 1. Example: t1 = 40 of
    // 50 and t2 = 90 of 60 give min(0.8, 1.5) = 0.8.
    if (t1_req > t1 || t2_req > t2) k = std::min(t1 / t1_req, t2 / t2_req);
    const double Rk = Beta_Factor(fh_1, fh_2) * k * Hinges(My, fh_1, d);
    if (out) {
        Raise(out->t_req_1, t1_req);
        Raise(out->t_req_2, t2_req);
        out->f_uk_used = f_u;
        out->My_k = My;
        out->fh_1 = fh_1;
        out->fh_2 = fh_2;
        out->beta = fh_1 > 0.0 ? fh_2 / fh_1 : 0.0;
        out->Rk = Rk;
        out->reduction_t = k;
        out->note_code = code;
    }
    return Rk;
}

// Computes the embedding strength at angle alpha itself, so kernel_options reaches just the
// required thickness. The hinge value is then scaled by sqrt(2) and, for a thin member, by t /
// t_req.
double Calc_Thick_Plate_Simplified(int kind, double d, double t, int predrilled, int stainless, int fitted_bolt,
                                   int threaded_rod, double alpha, double f_u, int material_type, int grade,
                                   double rho, const EmbeddingLaw* kernel_options, ConnectionResult* out) {
    // Kinds 25 to 28 have a fixed required thickness of 24 instead of a calculated one.
    const double t_req = (kind >= 25 && kind <= 28)
                             ? 24.0
                             : Calc_Required_Thickness_Steel(kind, predrilled, stainless, d, fitted_bolt, threaded_rod,
                                                             alpha, f_u, t, rho, material_type, grade, -1,
                                                             kernel_options, nullptr);
    const double My = Plate_Fastener_My(kind, d, f_u, stainless, threaded_rod);
    double k90 = 0.0;
    switch (material_type) {
        case 0: case 2: case 3: case -10: k90 = 1.35 + 0.015 * d; break;
        case 10: case 11: case 13: case 18: case 19: case -11: case -12: case -13: k90 = 1.3 + 0.015 * d; break;
        case 1: case 17: k90 = 0.9 + 0.015 * d; break;
        default: break;
    }
    // Must follow the switch, since it replaces the value chosen there. Small diameters then have
    // the same strength at all angles: under the older code for all kinds, under EC5 for kind 29
    // alone.
    if (d <= 8.0 && (!Design_Code_Is_EC5() || kind == 29)) k90 = 1.0;
    // Strength along the grain; d = 12 and rho = 350 give 0.082 * 0.88 * 350 = 25.3.
    const double fh_0 = 0.082 * (1.0 - 0.01 * d) * rho;
    // alpha is in radians.
    const double s = std::sin(alpha), c = std::cos(alpha);
    // A member type without k90 has no embedding strength across the grain.
    const double den = k90 * s * s + c * c;
    // The small threshold is needed because the cosine of a right angle is not exactly 0 in
    // floating point. With k90 = 1.53 and alpha at 90 degrees, 25.3 drops to 16.5.
    const double fh_alpha = den > 1e-9 ? fh_0 / den : 0.0;
    const double k = t >= t_req ? 1.0 : t / t_req;
    const double Rk = std::numbers::sqrt2 * k * Hinges(My, fh_alpha, d);
    if (out) {
        out->f_uk_used = f_u;
        out->My_k = My;
        out->reduction_t = k;
        out->k90 = k90;
        out->fh_0k = fh_0;
        out->fh_1 = out->fh_2 = fh_alpha;
        Raise(out->t_req_1, t_req);
        Raise(out->t_req_2, t_req);
    }
    return Rk;
}

// Classifies the plate by t1 and then uses the thin formula, the thick one or a mix of both for
// the timber member of thickness t2.
double Calc_Steel_Plate_Dowel_Simplified(int kind, int shear_planes, double d, double t2, int predrilled,
                                         int stainless, int fitted_bolt, int threaded_rod, double t1,
                                         double alpha_2, double f_u, int type_1, int type_2, int /*grade_1*/,
                                         int grade_2, double rho_2, ConnectionResult* out) {
    const PlateClass pc = Classify_Plate(kind, type_1, d, t1);
    const auto thin = [&] {
        return Calc_Dowel_Plate_Capacity(kind, shear_planes, predrilled, d, t2, stainless, fitted_bolt, threaded_rod,
                                         alpha_2, f_u, type_2, grade_2, rho_2, out);
    };
    const auto thick = [&] {
        return Calc_Thick_Plate_Simplified(kind, d, t2, predrilled, stainless, fitted_bolt, threaded_rod, alpha_2, f_u,
                                           type_2, grade_2, rho_2, nullptr, out);
    };
    double Rk = 0.0;
    // The between class weights both capacities linearly: psi = 0.25 takes three quarters of the
    // thin value and one quarter of the thick one, so the result meets the pure formulas at both
    // limits.
    if (pc.code == 0) Rk = thin();
    else if (pc.code == 2) Rk = thick();
    else Rk = (1.0 - pc.psi) * thin() + pc.psi * thick();
    if (out) {
        // Calc_Thick_Plate_Simplified leaves these three fields alone, so they are set here for
        // all classes, after the formulas have run.
        out->plate_class = pc.code;
        out->Rk = Rk;
        out->plate_psi = pc.psi;
    }
    return Rk;
}

// Same path as the wood screw, with kind 0 and the round wire yield moment.
double Calc_Nail_Timber_Simplified(int shear_planes, double d, double l, double f_uk, int predrilled, double t1,
                                   double t2, double rho_1, double rho_2, double alpha_1, double alpha_2,
                                   int type_1, int type_2, int grade_1, int grade_2,
                                   const EmbeddingLaw* kernel_options, ConnectionResult* out) {
    const JointData j{shear_planes, d,       l,      predrilled, t1,      t2,      rho_1,         rho_2,
                      alpha_1,      alpha_2, type_1, type_2,     grade_1, grade_2, kernel_options};
    const MemberValues v = Member_Values(j, 0, predrilled, 0, f_uk, 90.0, 0);
    return Screw_Between_Members(Calc_My_Round_Wire(d, f_uk), f_uk, v.fh_1, v.fh_2, v.kt, d, out);
}

double Get_Default_Tensile_Strength(double x, int code) {
    if (code != 5) return 800.0;
    if (x >= 1.0 && x <= 1.25) return 950.0;
    if (x > 1.25 && x <= 1.6) return 680.0;
    return 0.0;
}

// Load case 2 drops the partial factor under both codes. Otherwise mode matters under DIN 1052
// alone, where the factor depends on the failure mode.
double Get_Joint_GammaM(int mode, int load_case) {
    if (load_case == 2) return 1.0;
    return Design_Code_Is_EC5() ? Get_Connection_GammaM() : Get_Failure_Mode_GammaM_1052(mode);
}

// Exposes the classification used by the capacity functions, so a displayed class agrees with the
// calculated one. psi may be null.
int Get_Plate_Thickness_Class(int kind, int plate_material_type, double d, double t, double* psi) {
    const PlateClass pc = Classify_Plate(kind, plate_material_type, d, t);
    if (psi) *psi = pc.psi;
    return pc.code;
}
