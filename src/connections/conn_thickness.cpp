// Required member thicknesses and penetration of dowel-type fasteners, the
// penetration test with its message codes, and the reduction factor kt of
// members thinner than required.

#include "connections/conn_thickness.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_embedding.h"
#include "connections/conn_messages.h"
#include "connections/conn_predicates.h"
#include "connections/conn_yield.h"

namespace {

// Both factors are the general expressions below at beta = 1, equal embedding strength in both
// members: 2 sqrt(1/2) + 2 = 2 + sqrt 2 for a side member, and 4 / sqrt 2 = 2 sqrt 2 for a middle
// member.
constexpr double kSideBeta1 = 3.926345596729059;    // 1.15 (2 + sqrt 2)
constexpr double kMiddleBeta1 = 3.2526911934581184; // 1.15 * 2 sqrt 2
constexpr double kCubeRootOf3 = 1.4422495703074083;

bool Is_Connector_Kind(int kind) { return kind >= 25 && kind <= 28; }

// Diameter the embedding strength is computed with: a threaded rod in a
// hole that is not fitted bears on d + 1 mm.
double Embedding_Diameter(int kind, double d, int fitted, int threaded) {
    // The enlarged value goes into the embedding strength alone; the callers keep the plain d for
    // the yield moment and for Root.
    return (kind == 30 && threaded && !fitted) ? d + 1.0 : d;
}

// Minimum penetration before a member counts as holding the fastener.
double Minimum_Penetration(double d) {
    // With d = 4 this is 4 under EC5 with a non-German annex and 16 otherwise. In the second case
    // it equals the 4 d limit of message code 8, so the band between the two limits is empty.
    if (Design_Code_Is_EC5() && !Annex_Is_German()) return d;
    return 4.0 * d;
}

// Common term sqrt(My / (fh d)) of the required thicknesses. Input that is zero or negative gives
// 0, which the callers pass on as no required thickness, and this also keeps the division and the
// square root defined.
double Root(double my_k, double fh, double d) {
    if (fh <= 0.0 || d <= 0.0 || my_k <= 0.0) return 0.0;
    return std::sqrt(my_k / (fh * d));
}

}  // namespace

// Treats the member as its own partner, with the same angle, thickness and density on both sides,
// and reads just the first strength. The factor 4.6 is 1.15 * 4, the limit of the side member
// expression in Calc_Required_Thickness_Timber for a very large beta.
double Calc_Required_Thickness_Steel(int kind, int predrilled, int stainless, double d, int fitted, int threaded,
                                     double alpha, double f_uk, double t, double rho, int material_type,
                                     int ijoist_1, int ijoist_2, const EmbeddingLaw* law_1,
                                     const EmbeddingLaw* law_2) {
    double fh = 0.0;
    Calc_Embedding_Strengths(&fh, nullptr, kind, Embedding_Diameter(kind, d, fitted, threaded), predrilled, alpha,
                             alpha, t, t, rho, rho, material_type, material_type, ijoist_1, ijoist_2, law_1, law_2);
    const double my_k = Get_Yield_Moment(kind, d, f_uk, stainless, threaded);
    return 4.6 * Root(my_k, fh, d);
}

double Calc_Required_Thickness_Timber(int kind, int predrilled, int stainless, double d, int fitted, int threaded,
                                      double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                      double rho_1, double rho_2, int type_1, int type_2, int ijoist_1,
                                      int ijoist_2, const EmbeddingLaw* law_1, const EmbeddingLaw* law_2) {
    // Connectors depend on h_e alone: h_e = 10 gives 30, while h_e = 6 would give 18 and is lifted
    // to 24.
    if (Is_Connector_Kind(kind)) return std::max(24.0, 3.0 * h_e);
    double fh_1 = 0.0, fh_2 = 0.0;
    Calc_Embedding_Strengths(&fh_1, &fh_2, kind, Embedding_Diameter(kind, d, fitted, threaded), predrilled,
                             alpha_1, alpha_2, t1, t2, rho_1, rho_2, type_1, type_2, ijoist_1, ijoist_2, law_1,
                             law_2);
    const double my_k = Get_Yield_Moment(kind, d, f_uk, stainless, threaded);
    double t_req = 0.0;
    if (fh_1 > 0.0) {
        const double beta = fh_2 / fh_1;
        // Example: My = 8000, fh_1 = fh_2 = 20 and d = 4 give a root of 10 and beta = 1, so t_req
        // = 39.3. A stronger member 2 raises beta and with it the thickness member 1 needs.
        t_req = 1.15 * (2.0 * std::sqrt(beta / (1.0 + beta)) + 2.0) * Root(my_k, fh_1, d);
    }
    if (Is_Screw_System(kind) && Is_Panel_Material(type_1)) t_req = std::max(t_req, 1.2 * d);
    return t_req;
}

// Requirement for member 2, whose formula depends on where the point ends, so the penetration test
// runs here first. Each call that gets past the connector return therefore also files the message
// codes of Test_Penetration.
double Calc_Required_Penetration(int kind, int predrilled, int stainless, double d, int fitted, int threaded,
                                 double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                 double rho_1, double rho_2, int type_1, int type_2, int ijoist_1, int ijoist_2,
                                 const EmbeddingLaw* law_1, const EmbeddingLaw* law_2, int shear_planes,
                                 double l, double epsilon) {
    if (Is_Connector_Kind(kind)) return std::max(24.0, 5.0 * h_e);
    double p = 0.0;
    int n = 0;
    const int penetration_case = Test_Penetration(shear_planes, d, l, epsilon, t1, t2, &p, &n);
    double fh_1 = 0.0, fh_2 = 0.0;
    Calc_Embedding_Strengths(&fh_1, &fh_2, kind, Embedding_Diameter(kind, d, fitted, threaded), predrilled,
                             alpha_1, alpha_2, t1, t2, rho_1, rho_2, type_1, type_2, ijoist_1, ijoist_2, law_1,
                             law_2);
    if (fh_2 <= 0.0) return 0.0;
    const double my_k = Get_Yield_Moment(kind, d, f_uk, stainless, threaded);
    const double root = Root(my_k, fh_2, d);
    if (penetration_case == 1 || penetration_case == 2) {
        // The point ends in member 2, which then acts as a side member: the formula of
        // Calc_Required_Thickness_Timber with the two members swapped.
        const double beta = fh_1 / fh_2;
        return 1.15 * (2.0 * std::sqrt(beta / (1.0 + beta)) + 2.0) * root;
    }
    if (penetration_case == 3 || penetration_case == 4) {
        // Middle member expression; at beta = 1 it equals kMiddleBeta1. Without a strength for
        // member 1 beta falls to 0, which gives the largest factor, 4.6.
        const double beta = fh_1 > 0.0 ? fh_2 / fh_1 : 0.0;
        return 1.15 * (4.0 / std::sqrt(1.0 + beta)) * root;
    }
    return 0.0;
}

// Capacity per shear plane as sqrt(2 My fh d), reduced by kt when the member is thinner than
// t_req. side = 2 selects the middle member factor, other values the side member factor. out may
// be null.
double Calc_Dowel_Plate_Capacity(int kind, int side, int predrilled, double d, double t, int stainless, int fitted,
                                 int threaded, double alpha, double f_uk, int material_type, int ijoist,
                                 double rho, ConnectionResult* out) {
    double fh = 0.0;
    Calc_Embedding_Strengths(&fh, nullptr, kind, Embedding_Diameter(kind, d, fitted, threaded), predrilled, alpha,
                             alpha, t, t, rho, rho, material_type, material_type, ijoist, ijoist, nullptr,
                             nullptr);
    const double my_k = Get_Yield_Moment(kind, d, f_uk, stainless, threaded);
    const double t_req = (side == 2 ? kMiddleBeta1 : kSideBeta1) * Root(my_k, fh, d);
    // A member of 60 against a required 80 gives kt = 0.75. A t_req of 0 means that no requirement
    // could be computed, and kt stays 1.
    const double kt = t_req > 0.0 ? std::min(1.0, t / t_req) : 1.0;

    double k90 = 1.35 + 0.015 * d;
    if (material_type == 1 || material_type == 17) k90 = 0.90 + 0.015 * d;
    else if (Is_Lvl_Material(material_type) || Is_I_Joist_Material(material_type)) k90 = 1.30 + 0.015 * d;
    // Has to come after the choice by material, since it overrides k90 for these thin dowels and
    // makes the strength independent of the angle to the grain.
    if (kind == 29 && d <= 8.0) k90 = 1.0;
    const double fh0 = 0.082 * (1.0 - 0.01 * d) * rho;
    const double s = std::sin(alpha);
    const double c = std::cos(alpha);
    // Goes from fh0 along the grain to fh0 / k90 across it. With rho = 350, d = 16 and k90 = 1.59,
    // that is 24.1 down to 15.2.
    const double fh_alpha = fh0 / (k90 * s * s + c * c);
    const double capacity = kt * std::sqrt(std::max(2.0 * my_k * fh_alpha * d, 0.0));
    if (out) {
        out->reduction_t = kt;
        out->f_uk_used = f_uk;
        out->k90 = k90;
        out->fh_0k = fh0;
        out->My_k = my_k;
        out->fh_1 = fh_alpha;
        // Keeps the larger of the old and new values, so calls for several members collect the
        // governing thickness. The fields must hold a sensible start value, while the fields above
        // keep the last call's result.
        out->t_req_1 = std::max(out->t_req_1, t_req);
        out->t_req_2 = std::max(out->t_req_2, t_req);
    }
    return capacity;
}

// Finds where the point ends, using the length across the members. Case 0 means member 1 is not
// passed or shear_planes is neither 1 nor 2, cases 1 and 2 the point is in member 2, case 3 in the
// third member, case 4 through the last member. p is the depth in the last member reached, n the
// number of shear planes held.
int Test_Penetration(int shear_planes, double d, double l, double epsilon, double t1, double t2, double* p_out,
                     int* n_out) {
    const double length = l * std::sin(Conn_Radians(epsilon));
    const double m = Minimum_Penetration(d);
    const double four_d = 4.0 * d;
    int penetration_case = 0;
    double p = 0.0;
    int n = 0;
    if (length <= t1) {
        p = length;
        Add_Connection_Code(1, 84);
    } else if (length - t1 <= t2) {
        p = length - t1;
        n = p >= m ? 1 : 0;
        // Asks whether the fastener reaches beyond half the joint. With t1 = 40 and t2 = 60 the
        // limit is 50: a length of 70 gives code 86, a length of 45 gives code 85, although both
        // points are in member 2.
        if (2.0 * length > t1 + t2) {
            penetration_case = shear_planes == 1 ? 1 : 2;
            Add_Connection_Code(0, 86);
            if (p < four_d) Add_Connection_Code(0, 8);
        } else {
            penetration_case = 2;
            Add_Connection_Code(0, 85);
            if (p >= m && p < four_d) Add_Connection_Code(0, 8);
        }
    } else if (shear_planes == 1) {
        penetration_case = 4;
        // What sticks out past member 2 does not hold, so the depth is limited to t2.
        p = t2;
        n = t2 >= m ? 1 : 0;
        if (t2 >= m && t2 < four_d) Add_Connection_Code(0, 8);
    } else if (shear_planes == 2) {
        // r is the depth in the third member, which is taken to be as thick as member 1. The first
        // plane counts once member 2 is crossed, so n is at least 1. With t1 = 40, t2 = 60, length
        // = 130 and d = 4, r = 30 and n = 2.
        const double r = length - t1 - t2;
        if (r <= t1) {
            penetration_case = 3;
            p = r;
            n = r >= m ? 2 : 1;
            Add_Connection_Code(0, 87);
            if (r < four_d) Add_Connection_Code(0, 8);
        } else {
            penetration_case = 4;
            p = t1;
            n = t1 >= m ? 2 : 1;
            Add_Connection_Code(1, 88);
            if (t1 >= m && t1 < four_d) Add_Connection_Code(0, 8);
        }
    } else {
        p = length - t1 - t2;
    }
    if (Design_Code_Is_EC5() && p < 8.0 * d) Add_Connection_Code(0, 137);
    if (p_out) *p_out = p;
    if (n_out) *n_out = n;
    return penetration_case;
}

// Combines the penetration test with the required thicknesses and derives kt from both. Pointers
// for results may be null. Densities, types and grades go through to the embedding strengths.
int Calc_Penetration_Case(int kind, double f_uk, int shear_planes, double d, double l, double epsilon,
                          int predrilled, int stainless, int threaded, int fitted, double t1, double t2,
                          double rho_1, double rho_2, int type_1, int type_2, int grade_1, int grade_2,
                          const EmbeddingLaw* law_1, const EmbeddingLaw* law_2, double* p_out, int* n_out,
                          double* kt_out, double* t1_min_out, double* t2_req_out) {
    // The outputs stay unwritten on this return, so callers must set their variables beforehand.
    if (!Is_Nail_Staple_Or_Screw(kind)) return 0;
    double p = 0.0;
    int n = 0;
    int penetration_case = 0;
    double minimum = 0.0;  // minimum thickness of member 1
    double t2_req = 0.0;
    double o = 1.0;        // thickness factor of member 1
    // Required thicknesses are computed for load across the grain in both members, whatever the
    // real load angle is.
    const double right_angle = kConnPi / 2.0;
    if (!Is_Metal_Plate(type_1)) {
        const double t1_req =
            Calc_Required_Thickness_Timber(kind, predrilled, stainless, d, fitted, threaded, right_angle, right_angle,
                                           0.0, f_uk, t1, t2, rho_1, rho_2, type_1, type_2, grade_1, grade_2,
                                           law_1, law_2);
        penetration_case = Test_Penetration(shear_planes, d, l, epsilon, t1, t2, &p, &n);
        t2_req = Calc_Required_Penetration(kind, predrilled, stainless, d, fitted, threaded, right_angle,
                                           right_angle, 0.0, f_uk, t1, t2, rho_1, rho_2, type_1, type_2, grade_1,
                                           grade_2, law_1, law_2, shear_planes, l, epsilon);
        // Panels have a minimum as a multiple of d, and the calculated t1_req applies when it is
        // larger. For type 5 with d = 3 the minimum is 30, unless t1_req exceeds it.
        if (type_1 >= 4 && type_1 <= 8) {
            if (Is_Screw_System(kind)) minimum = 1.2 * d;
            else if (type_1 == 5) minimum = 10.0 * d;
            else if (type_1 == 8) minimum = 6.0 * d;
            else if (type_1 == 6)
                minimum = (grade_1 == 0 || grade_1 == 1 || grade_1 == 2 || grade_1 == 14 || grade_1 == -999)
                              ? 7.0 * d
                              : 6.0 * d;
            else minimum = 7.0 * d;
            minimum = std::max(minimum, t1_req);
        } else if (type_1 == 9) {
            minimum = 7.0 * d;
        } else {
            minimum = t1_req;
        }
        // A member 1 of 18 against a minimum of 24 gives 0.75. A minimum of 0 leaves the factor at
        // 1.
        if (t1 < minimum && minimum > 0.0) o = t1 / minimum;
    } else {
        penetration_case = Test_Penetration(shear_planes, d, l, epsilon, t1, t2, &p, &n);
        const double s = type_1 == 16 ? kCubeRootOf3 : 1.0;
        double u = 0.0;
        // u grades the plate from thin (0, up to half of s d) to thick (1, from s d), and t2_req
        // runs from 9 d to 10 d with it. With s = 1, d = 4 and t1 = 3, u = 0.5 and t2_req = 38.
        // The 0.0005 absorbs rounding at the limits.
        if (t1 + 0.0005 >= s * d || (kind >= 22 && kind <= 24 && t1 >= 2.0 * s)) u = 1.0;
        else if (s * d / 2.0 >= t1 - 0.0005) u = 0.0;
        else u = 2.0 * t1 / (s * d) - 1.0;
        double v = 1.0 - u;
        // For these kinds the weights produce -10 d + 18 d, so t2_req is 8 d at any plate
        // thickness.
        if (kind == 45 || kind == 46) {
            u = -1.0;
            v = 2.0;
        }
        t2_req = u * 10.0 * d + v * 9.0 * d;
        // Token minimum for a metal plate, the same as in Calc_Required_Thickness_Timber_B; o
        // stays 1, so the plate thickness does not reduce kt.
        minimum = 0.1;
    }

    const double four_d = 4.0 * d;
    double kt = 0.0;
    auto ratio = [](double a, double b) { return b > 0.0 ? a / b : 1.0; };
    switch (penetration_case) {
        case 1:
        case 2:
            // Below 4 d the fastener carries nothing. Otherwise the worst ratio governs: p = 30,
            // t2_req = 40 and o = 0.9 give 0.75.
            kt = p >= four_d ? std::min({1.0, ratio(p, t2_req), o}) : 0.0;
            break;
        case 3: {
            // The point is in the third member, so member 2 is the middle one and its own
            // thickness is compared with t2_req.
            const double r = t2_req <= t2 ? 1.0 : ratio(t2, t2_req);
            if (p >= four_d) {
                // The third member is held to the same minimum as member 1, here by the depth the
                // fastener reaches in it.
                kt = p < minimum ? std::min(r, ratio(p, minimum)) : std::min(r, o);
            } else {
                // The depth in the third member is too small to count, so the depth in the middle
                // member is reported instead. p_out then differs from what Test_Penetration
                // returned.
                p = t2;
                kt = std::min(r, o);
            }
            break;
        }
        case 4:
            kt = 1.0;
            break;
        default:
            kt = 0.0;
            break;
    }
    if (p_out) *p_out = p;
    if (n_out) *n_out = n;
    if (kt_out) *kt_out = kt;
    if (t1_min_out) *t1_min_out = minimum;
    if (t2_req_out) *t2_req_out = t2_req;
    return penetration_case;
}

// Simplified capacity kt sqrt(2 My fh_1 d). It takes the yield moment of round wire and the
// embedding strength of kind 0 whatever in.fastener_kind is; fh_2 is only reported. kt stays 0,
// and so does the capacity, for kinds Calc_Penetration_Case does not handle.
double Calc_Nail_Capacity_Simple(const ConnectionInput& in, ConnectionResult& out) {
    const double my_k = Calc_My_Round_Wire(in.d, in.f_uk);
    double fh_1 = 0.0, fh_2 = 0.0;
    const double alpha_1 = Conn_Radians(in.alpha_1);
    const double alpha_2 = Conn_Radians(in.alpha_2);
    const int code = Calc_Embedding_Strengths(&fh_1, &fh_2, 0, in.d, in.predrilled, alpha_1, alpha_2, in.t1, in.t2,
                                              out.rho_k_1, out.rho_k_2, in.material_type_1, in.material_type_2,
                                              in.grade_1, in.grade_2, &in.kernel_options, nullptr);
    double kt = 0.0;
    const int penetration_case = Calc_Penetration_Case(
        in.fastener_kind, in.f_uk, in.shear_planes, in.d, in.length, in.screw_angle, in.predrilled, in.stainless,
        in.threaded_rod, in.fitted_bolt, in.t1, in.t2, out.rho_k_1, out.rho_k_2, in.material_type_1,
        in.material_type_2, in.grade_1, in.grade_2, &in.kernel_options, nullptr, nullptr, nullptr, &kt, nullptr,
        nullptr);
    const double capacity = kt * std::sqrt(std::max(2.0 * my_k * fh_1 * in.d, 0.0));
    out.Rk = capacity;
    out.note_code = penetration_case == 4 ? 11 : penetration_case == 0 ? 6 : code;
    out.f_uk_used = in.f_uk;
    out.My_k = my_k;
    out.fh_1 = fh_1;
    out.fh_2 = fh_2;
    out.reduction_t = kt;
    return capacity;
}

// Tests two fasteners driven from opposite sides, through t1 and t3, into a common middle member
// t2. Returns 1 if they fit. sides may be null, and is filled before the first exit, so it is
// valid on a 0 too.
int Test_Overlap_Angled(double t1, double t2, double t3, int overlap, double l1, double d1, double eps1, double l3,
                        double d3, double eps3, OverlapSides* sides) {
    // Each fastener holds by its length across the members: l sin(eps).
    const double L1 = l1 * std::sin(Conn_Radians(eps1));
    const double L3 = l3 * std::sin(Conn_Radians(eps3));
    const double m1 = Minimum_Penetration(d1);
    const double m3 = Minimum_Penetration(d3);
    const double p1 = L1 - t1;
    const int c1 = (p1 >= m1 ? 1 : 0) + (p1 - t2 >= m1 ? 1 : 0);
    const double h1 = p1 <= t2 ? p1 : p1 - t2;
    const double p3 = L3 - t3;
    const int c3 = (p3 >= m3 ? 1 : 0) + (p3 - t2 >= m3 ? 1 : 0);
    const double h3 = p3 <= t2 ? p3 : p3 - t2;
    if (sides) *sides = OverlapSides{h1, h3, c1, c3};
    // Each fastener must hold in exactly one plane; one that also holds beyond the middle member
    // fails here.
    if (L3 <= t3 || c1 != 1 || c3 != 1) return 0;
    // With the flag set, the two points must not pass each other by 1 mm or more. Without it, each
    // point must only stay clear of the far face by its minimum penetration, less 1 mm. With t2 =
    // 60, h1 = h3 = 40 and m = 16, the first test fails (80 against 61) and the second passes (16
    // against 21).
    if (overlap) return h1 + h3 < t2 + 1.0 ? 1 : 0;
    return (m1 < t2 - h1 + 1.0 && m3 < t2 - h3 + 1.0) ? 1 : 0;
}

int Check_Fastener_Fits(double t1, double t2, double t3, int overlap, double l, double d) {
    return Test_Overlap_Angled(t1, t2, t3, overlap, l, d, 90.0, l, d, 90.0, nullptr);
}

double Get_Connector_Required_Thickness_3(double h_e) { return std::max(24.0, 3.0 * h_e); }

// The floor of 24 governs up to h_e = 4.8, against h_e = 8 for the factor 3.
double Get_Connector_Required_Thickness_5(double h_e) { return std::max(24.0, 5.0 * h_e); }

// For callers that already have My and fh; equal embedding strengths in both members are assumed.
double Calc_Required_Thickness_Middle_Beta1(int kind, double my_k, double fh, double d, double h_e) {
    if (Is_Connector_Kind(kind)) return std::max(24.0, 5.0 * h_e);
    return kMiddleBeta1 * Root(my_k, fh, d);
}

double Calc_Required_Thickness_Side_Beta1(int kind, double my_k, double fh, double d, double h_e) {
    if (Is_Connector_Kind(kind)) return std::max(24.0, 5.0 * h_e);
    return kSideBeta1 * Root(my_k, fh, d);
}

int Calc_Embedding_Strength_Single(double* fh, int kind, double d, int predrilled, double alpha, double t,
                                   double rho, int type, int ijoist, const EmbeddingLaw* law) {
    double value = 0.0;
    const int code = Calc_Embedding_Strengths(&value, nullptr, kind, d, predrilled, alpha, alpha, t, t, rho, rho,
                                              type, type, ijoist, ijoist, law, law);
    if (fh) *fh = value;
    // One member is evaluated as a pair of equal ones, so the code 159 is turned into 158 for the
    // caller; other codes pass unchanged.
    return code == 159 ? 158 : code;
}

// Embedding strength for an inclined fastener axis. Here alpha, epsilon and gamma are in radians,
// unlike the epsilon in degrees of the penetration functions. Kinds without a branch return 0, but
// m_out and k90_out are still written.
double Calc_Fh_Inclined_Axis(int kind, int variant, double rho, double d, int predrilled, double alpha,
                             double epsilon, double gamma, double* m_out, double* k90_out) {
    const double r = std::min(rho, 550.0);
    const double k90 = 1.15 + 0.015 * d;
    if (k90_out) *k90_out = k90;
    const auto sq = [](double x) { return x * x; };
    const double a = k90 * sq(std::sin(alpha)) + sq(std::cos(alpha));
    double m = 1.0;
    // At epsilon = 90 degrees this is 1 and m has no effect; the flatter the axis, the more m
    // lowers the strength.
    auto e_of = [&](double mm) { return sq(std::sin(epsilon)) + mm * sq(std::cos(epsilon)); };
    const double g = 2.5 * sq(std::cos(gamma)) + sq(std::sin(gamma));
    double fh = 0.0;
    if (kind == 0 || kind == 1 || Is_Special_Nail(kind)) {
        // The limit keeps m finite as d nears 2: d = 4 gives m = 2, while d = 2.5 would give 5 and
        // is held at 3.003.
        if (variant == 2) m = (1.0 - 2.0 / d <= 0.333) ? 3.003003003003003 : 1.0 / (1.0 - 2.0 / d);
        const double e = e_of(m);
        fh = predrilled ? 0.082 * r * (1.0 - 0.01 * d) / e : 0.082 * r * std::pow(d, -0.3) / e;
    } else if (Is_Wood_Screw(kind)) {
        if (variant == 2 && d <= 12.0) m = std::max(d / (d - 2.0), 3.0);
        else if (variant >= 0 && variant <= 2 && d > 12.0) m = std::max(d / (d - 2.0), 1.15);
        const double e = e_of(m);
        if (!predrilled) {
            // Without predrilling, wood screws have a value below d = 12.1 only; thicker ones get
            // 0.
            fh = d < 12.1 ? 0.082 * r * std::pow(d, -0.3) / (e * g) : 0.0;
        } else {
            fh = 0.082 * r * (1.0 - 0.01 * d) / (e * g);
            // Only screws thicker than 12 mm lose strength with the angle to the grain.
            if (d > 12.0) fh /= a;
        }
    } else if (kind == 29 || kind == 30) {
        // The floor takes over for thick fasteners: d = 12 gives 1.2, d = 16 would give 1.143 and
        // is lifted to 1.15.
        m = std::max(d / (d - 2.0), 1.15);
        fh = 0.082 * r * (1.0 - 0.01 * d) / (a * e_of(m));
    }
    if (m_out) *m_out = m;
    return fh;
}

// Takes d before kind, unlike Calc_Required_Thickness_Timber. The compiler converts between int
// and double silently, so swapped arguments would still build.
double Calc_Required_Thickness_Timber_B(double d, int kind, int predrilled, int stainless, int fitted, int threaded,
                                        double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                        double rho_1, double rho_2, int type_1, int type_2, int ijoist_1,
                                        int ijoist_2, const EmbeddingLaw* law_1, const EmbeddingLaw* law_2) {
    if (Is_Metal_Plate(type_1)) return 0.1;
    return Calc_Required_Thickness_Timber(kind, predrilled, stainless, d, fitted, threaded, alpha_1, alpha_2, h_e,
                                          f_uk, t1, t2, rho_1, rho_2, type_1, type_2, ijoist_1, ijoist_2, law_1,
                                          law_2);
}

// The same reordering of arguments without the plate test, so a metal plate as member 1 goes
// through the full calculation.
double Calc_Required_Thickness_Timber_C(double d, int kind, int predrilled, int stainless, int fitted, int threaded,
                                        double alpha_1, double alpha_2, double h_e, double f_uk, double t1, double t2,
                                        double rho_1, double rho_2, int type_1, int type_2, int ijoist_1,
                                        int ijoist_2, const EmbeddingLaw* law_1, const EmbeddingLaw* law_2) {
    return Calc_Required_Thickness_Timber(kind, predrilled, stainless, d, fitted, threaded, alpha_1, alpha_2, h_e,
                                          f_uk, t1, t2, rho_1, rho_2, type_1, type_2, ijoist_1, ijoist_2, law_1,
                                          law_2);
}
