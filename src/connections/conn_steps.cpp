// Steps of the connection calculation that do not depend on the kernel that
// computes the lateral capacity.

#include <algorithm>
#include <cmath>

#include "connections/conn_connection.h"
#include "connections/conn_design_code.h"
#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "connections/conn_spacings.h"
#include "connections/conn_thickness.h"
#include "materials/alu_alloys.h"
#include "materials/fastener_catalogue.h"
#include "materials/material_accessors.h"

namespace {

// Diameter of the fastener that passes a plate member.
double Plate_Fastener_Diameter(const ConnectionInput& in) {
    const int kind = in.fastener_kind;
    if (kind == 31) return Get_Fastener_Diameter(kind, in.catalogue_entry);
    // For these kinds in.d is not the diameter that passes the plate. The separate d_bolt sizes
    // the hole, and with it the plate spacings and the aluminium bearing check.
    if ((kind >= 25 && kind <= 28) || kind == 32 || kind == 33) return in.d_bolt;
    return in.d;
}

// Fills a in the order a1, a2, a3t, a3c, a4t, a4c by one of three routes: multiples of the hole
// diameter for a metal plate, the approval rules, or the tables. Only the table route writes rule;
// on the other two it keeps the value the caller passed in.
void Member_Spacings(const ConnectionInput& in, int member, const ConnectionResult& res, std::array<double, 6>& a,
                     int& rule) {
    const int type = member == 1 ? in.material_type_1 : in.material_type_2;
    const double rho = member == 1 ? res.rho_k_1 : res.rho_k_2;
    const double alpha = Conn_Radians(member == 1 ? in.alpha_1 : in.alpha_2);
    const double crown = member == 1 ? in.crown_angle_1 : in.crown_angle_2;
    if (Is_Metal_Plate(type)) {
        const double dp = Plate_Fastener_Diameter(in);
        // Without a fitted bolt the hole is 1 mm wider than the fastener. For kind 30,
        // plate_hole_oversize gives member 2 that extra even with a fitted bolt. With dp = 12 and
        // no fit, d0 = 13, so a1 = 31.2 and a3t = 15.6.
        bool oversize = !in.fitted_bolt;
        if (in.fastener_kind == 30 && member == 2 && in.plate_hole_oversize) oversize = true;
        const double d0 = oversize ? dp + 1.0 : dp;
        a = {2.4 * d0, 2.4 * d0, 1.2 * d0, 1.2 * d0, 1.2 * d0, 1.2 * d0};
        return;
    }
    const int spax_class = in.user_spax.spacing.approval_class;
    if (in.fastener_kind == 44 && !in.predrilled && ((type >= 0 && type <= 3) || type == -10) &&
        (spax_class == 1 || spax_class == 2)) {
        Calc_Screw_Approval_Spacings_A(in.user_spax.spacing, in.predrilled, type, alpha, &a[0], &a[1], &a[2], &a[3],
                                       &a[4], &a[5]);
        return;
    }
    // A timber or panel member 2 behind a metal plate is looked up as type 12 whatever its own
    // type. Member 2 cannot be a plate itself here, since plates returned above.
    const int spacing_type = (member == 2 && Is_Metal_Plate(in.material_type_1)) ? 12 : type;
    const double d_bolt = in.fastener_kind == 31 ? Get_Fastener_Diameter(31, in.catalogue_entry) : in.d_bolt;
    rule = Calc_Min_Spacings(in.fastener_kind, in.predrilled, in.fitted_bolt, in.douglas_fir,
                             in.nail_spacing_option, spacing_type, rho, in.d, d_bolt, alpha, crown, in.t1, in.t2,
                             &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
}

double Input_Member_Fc90(const ConnectionInput& in, int member) {
    if (member == 1) {
        if (Is_Metal_Plate(in.material_type_1)) return 0.0;
        if (in.grade_1 == USER_GRADE || in.material_type_1 == MT_USER) return in.user_material.fc90_k;
        return Get_Material_Fc90(in.material_type_1, in.grade_1, in.service_class_1, 1) / 1000.0;
    }
    return Get_Material_Fc90(in.material_type_2, in.grade_2, in.service_class_2, 1) / 1000.0;
}

}  // namespace

// Needs rho_k_1 and rho_k_2 in out beforehand, because the table lookup reads them.
void Conn_Set_Spacings(const ConnectionInput& in, ConnectionResult& out) {
    Member_Spacings(in, 1, out, out.a_min_1, out.spacing_rule_1);
    Member_Spacings(in, 2, out, out.a_min_2, out.spacing_rule_2);
}

void Conn_Set_Kmod(const ConnectionInput& in, ConnectionResult& out) {
    // A given kmod below 1e-7, zero included, counts as not given and sends the calculation to the
    // materials.
    if (in.kmod_from_materials || in.kmod_given < 1e-7) {
        const User_Material* user = &in.user_material.values;
        const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
        const bool plate_2 = Is_Metal_Plate(in.material_type_2) != 0;
        if (!plate_2)
            Get_Material_Kmod(in.material_type_2, in.grade_2, in.service_class_2, in.load_duration_class, &out.kmod_2,
                              user);
        if (!plate_1)
            Get_Material_Kmod(in.material_type_1, in.grade_1, in.service_class_1, in.load_duration_class, &out.kmod_1,
                              user);
        // A plate takes the kmod of the member it is joined to, so both lookups must be finished
        // before these copies.
        if (plate_1) out.kmod_1 = out.kmod_2;
        if (plate_2) out.kmod_2 = out.kmod_1;
    } else {
        out.kmod_1 = out.kmod_2 = in.kmod_given;
    }
}

double Conn_Withdrawal_Fc90(const ConnectionInput& in) {
    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(in.material_type_2) != 0;
    const double fc90_1 = Input_Member_Fc90(in, 1);
    const double fc90_2 = Input_Member_Fc90(in, 2);
    // A single-shear joint of kind 30 is governed by the weaker member, and a plate is left out
    // because its 0.0 would otherwise win the minimum. Other joints use member 1, or member 2 when
    // member 1 is a plate.
    if (in.fastener_kind == 30 && in.shear_planes == 1) {
        if (plate_1) return fc90_2;
        if (plate_2) return fc90_1;
        return std::min(fc90_1, fc90_2);
    }
    return plate_1 ? fc90_2 : fc90_1;
}

// p starts at 0.0 because Calc_Penetration_Case returns without writing it for kinds that are not
// nails, staples or screws. The call also files the message codes of Test_Penetration.
double Conn_Penetration_Depth(const ConnectionInput& in, const ConnectionResult& out) {
    if (!Is_Dowel_Type_Kind(in.fastener_kind)) return in.t2;
    double p = 0.0;
    Calc_Penetration_Case(in.fastener_kind, in.f_uk, in.shear_planes, in.d, in.length, in.screw_angle,
                          in.predrilled, in.stainless, in.threaded_rod, in.fitted_bolt, in.t1, in.t2, out.rho_k_1,
                          out.rho_k_2, in.material_type_1, in.material_type_2, in.grade_1, in.grade_2,
                          &in.kernel_options, nullptr, &p, nullptr, nullptr, nullptr, nullptr);
    return p;
}

// Returns 0 when the fastener holds, -1 for a missing diameter or length, and 6, 7 or 8 when
// penetration fails. It edits in: f_uk, d_ef, dk, length and l_ef may change, so later steps must
// read them after this call.
int Conn_Apply_Length_Rules(ConnectionInput& in, ConnectionResult& out) {
    if (in.fastener_kind == 1) in.f_uk = std::max(in.f_uk, 800.0);
    if (in.d <= 0.0 || in.length <= 0.0) return -1;
    double p = 0.0;
    int n = 0;
    double t1_min = 0.0;
    double t2_req = 0.0;
    const int penetration_case = Calc_Penetration_Case(
        in.fastener_kind, in.f_uk, in.shear_planes, in.d, in.length, in.screw_angle, in.predrilled, in.stainless,
        in.threaded_rod, in.fitted_bolt, in.t1, in.t2, out.rho_k_1, out.rho_k_2, in.material_type_1,
        in.material_type_2, in.grade_1, in.grade_2, &in.kernel_options, nullptr, &p, &n, nullptr, &t1_min, &t2_req);
    // Stored before the tests below, so the caller also has these values when a failure code is
    // returned.
    out.penetration = p;
    out.shear_planes_used = n;
    out.t_req_1 = t1_min;
    out.t_req_2 = t2_req;

    in.d_ef = in.d;
    const double four_d = 4.0 * in.d;
    if (in.shear_planes == 2) {
        if (n == 1) return p < four_d ? 8 : 7;
        if (n == 0) return 7;
        if (penetration_case == 0) return 6;
    } else {
        // With d = 4 at 90 degrees and t1 = 40, a length of 12 stays in member 1 with p = 12 < 16
        // and gives 8; a length of 30 passes this test but has case 0 and gives 6.
        if (n == 0 && p < four_d) return 8;
        if (penetration_case == 0) return 6;
    }
    in.dk = std::max(in.dk, in.d);
    const double sin_e = std::sin(Conn_Radians(in.screw_angle));
    if (sin_e > 0.0) {
        if (in.shear_planes != 2) {
            const double held = std::min(in.t2, p);
            if (!Is_Special_Nail(in.fastener_kind) || held <= in.length) {
                // Cuts off what sticks out beyond member 2. At 90 degrees, t1 = 40, t2 = 60 and
                // length = 120 give held = 60 and a new length of 100.
                if (in.t1 + held < in.length * sin_e) in.length = (in.t1 + held) / sin_e;
            }
        } else if (p < in.t2 / sin_e) {
            in.length -= in.t2 / sin_e - p;
        }
    }
    // Must follow the shortening above, so that l_ef does not exceed the final length.
    in.l_ef = std::min(in.l_ef, in.length);
    return 0;
}

void Conn_Check_Alu_Plate_Bearing(const ConnectionInput& in, int member, ConnectionResult& out) {
    const int type = member == 1 ? in.material_type_1 : in.material_type_2;
    if (type != MT_ALU_PLATE) return;
    const int grade = member == 1 ? in.grade_1 : in.grade_2;
    const double t = member == 1 ? in.t1 : in.t2;
    const double d = Plate_Fastener_Diameter(in);
    out.gamma_M2_plate = Get_Alu_Plate_GammaM2();
    out.f_u_plate = Get_Alu_Ultimate_Strength(static_cast<unsigned>(grade));
    // The thickness argument is 1.0 because the real plate thickness enters in the product on the
    // next line.
    const double k1_alpha = Calc_Bolt_Hole_Bearing(d, in.fitted_bolt, 1.0, &out.k1_plate, &out.alpha_b_plate);
    out.Fb_Rk_plate = k1_alpha * out.f_u_plate * d * t;
    out.Fb_Rd_plate = out.gamma_M2_plate > 0.0 ? out.Fb_Rk_plate / out.gamma_M2_plate : 0.0;
    // Rk and Rd are compared separately because their partial factors differ. With Rk = 10 and Rd
    // = 6, a plate at 9 and a factor of 1.25 gives 7.2: it replaces Rk while Rd stays.
    if (out.Fb_Rk_plate < out.Rk) {
        out.Rk = out.Fb_Rk_plate;
        out.rule_Rk = 30;
        out.gamma_M = out.gamma_M2_plate;
    }
    if (out.Fb_Rd_plate < out.Rd) {
        out.Rd = out.Fb_Rd_plate;
        out.rule_Rd = 30;
    }
}
