// Design of one joint of dowel-type fasteners or connectors, its input check,
// and the steps of the calculation shared by every fastener kind.

#include "connections/conn_connection.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_connectors.h"
#include "connections/conn_design_code.h"
#include "connections/conn_factors.h"
#include "connections/conn_helpers.h"
#include "connections/conn_joint_values.h"
#include "connections/conn_modes.h"
#include "connections/conn_predicates.h"
#include "connections/conn_thickness.h"
#include "materials/fastener_catalogue.h"
#include "materials/material_accessors.h"
#include "steel/steel_grades.h"

namespace {

double Withdrawal(const ConnectionInput& in, double t, double fc90, ConnectionResult& out) {
    return Design_Code_Is_EC5() ? Calc_Axial_Resistance_EC5(in, t, fc90, &out)
                         : Calc_Axial_Resistance_1052(in, t, fc90, &out);
}

// Partial factor that belongs to the capacity of a simplified kernel.
double Simplified_GammaM(const ConnectionInput& in, const ConnectionResult& out) {
    if (out.rule_Rk == 30) return out.gamma_M2_plate;
    if (in.method == 0) return 1.1;
    return Get_Connection_GammaM();
}

// Tensile strength of a dowel or bolt: the steel grade when one is chosen.
double Bolt_Fu(const ConnectionInput& in) {
    return in.steel_grade >= 0 ? Get_Steel_Grade(in.steel_grade).fu : in.f_uk;
}

// The Johansen kernels of the exact and design-values methods (methods 1
// and 2): the characteristic function of the joint's type, or with
// `design` its design twin, which keeps the design rope share `delta_Rd`
// off the embedding modes. Toothed-plate connectors are computed as their
// bolt; dowels and bolts bend with the steel grade's tensile strength.
void Exact_Kernel(const ConnectionInput& in, bool design, ConnectionResult& out, double delta_Rd = 0.0) {
    const int kind = in.fastener_kind;
    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(in.material_type_2) != 0;
    const bool toothed = Is_Toothed_Plate(kind);
    const bool bolt = toothed || kind == 29 || kind == 30;
    const int k = toothed ? 30 : kind;
    const double d = toothed ? in.d_bolt : in.d;
    const double f_u = bolt ? Bolt_Fu(in) : in.f_uk;
    const double a1 = Conn_Radians(in.alpha_1);
    const double a2 = Conn_Radians(in.alpha_2);
    if (plate_1 && kind != 1) {
        ConnectionInput joint = in;
        joint.fastener_kind = k;
        joint.d = d;
        if (design) Calc_Steel_Plate_Joint_Design(joint, &out, delta_Rd);
        else Calc_Steel_Plate_Joint(joint, &out);
    } else if (plate_2 && kind != 1 && !toothed) {
        if (design)
            Calc_Central_Plate_Joint_Design(in.gamma_M_1, in.gamma_M_2, in.gamma_M_steel, out.kmod_1, d, k,
                                            in.predrilled, in.stainless, in.threaded_rod, in.fitted_bolt, a1, in.t1,
                                            out.rho_k_1, in.material_type_1, in.grade_1, f_u, &out, delta_Rd);
        else
            Calc_Central_Plate_Joint(in.method, d, k, in.predrilled, in.stainless, in.threaded_rod, in.fitted_bolt,
                                     a1, in.t1, out.rho_k_1, in.material_type_1, in.grade_1, f_u, &out);
    } else {
        const int predrilled = toothed ? 0 : in.predrilled;
        if (design)
            Calc_Johansen_Joint_Design(in.gamma_M_1, in.gamma_M_2, in.gamma_M_steel, out.kmod_1, out.kmod_2,
                                       in.shear_planes, d, in.length, in.screw_angle, predrilled, in.stainless,
                                       in.fitted_bolt, in.threaded_rod, k, a1, a2, in.t1, in.t2, out.rho_k_1,
                                       out.rho_k_2, in.material_type_1, in.material_type_2, in.grade_1, in.grade_2,
                                       f_u, &in.kernel_options, nullptr, &out, delta_Rd);
        else
            Calc_Johansen_Joint(in.method, in.shear_planes, d, in.length, in.screw_angle, predrilled, in.stainless,
                                in.fitted_bolt, in.threaded_rod, k, a1, a2, in.t1, in.t2, out.rho_k_1, out.rho_k_2,
                                in.material_type_1, in.material_type_2, in.grade_1, in.grade_2, f_u,
                                &in.kernel_options, nullptr, &out);
    }
}

void Exact_Pair(const ConnectionInput& in, ConnectionResult& out) {
    Exact_Kernel(in, false, out);
    Exact_Kernel(in, true, out);
}

// The rope share counts only where the fastener bends: the kernel is run
// again with the share taken off its embedding modes before they are
// compared, so that adding it afterwards leaves those modes as they were.
// `scale` is the factor the frame applied to the kernel's Rk since.
void Keep_Embedding_Modes_Without_Rope(const ConnectionInput& in, double scale, ConnectionResult& out) {
    if (!(out.delta_Rk > 0.0) || !(out.Rk > 0.0) || !(scale > 0.0) || out.rule_Rk == 30) return;
    ConnectionResult again = out;
    again.delta_Rk = out.delta_Rk / scale;
    Exact_Kernel(in, false, again);
    out.Rk = scale * again.Rk;
    out.rule_Rk = again.rule_Rk;
    out.gamma_M = again.gamma_M;
}

// Design rope share of the design-values method: the characteristic share
// with the members' kmod and partial factor, as the axial design resistance
// it comes from.
double Design_Rope_Share(const ConnectionInput& in, const ConnectionResult& out) {
    const double gamma = std::max(in.gamma_M_1, in.gamma_M_2);
    if (!(out.delta_Rk > 0.0) || !(gamma > 0.0)) return 0.0;
    return std::sqrt(out.kmod_1 * out.kmod_2) * out.delta_Rk / gamma;
}

// The same for the design capacity of the design-values method: the design
// kernel is run again with the design rope share taken off its embedding
// modes, so that adding the share afterwards raises only the modes in which
// the fastener bends.
void Keep_Design_Embedding_Modes_Without_Rope(const ConnectionInput& in, double scale, ConnectionResult& out) {
    const double delta_Rd = Design_Rope_Share(in, out);
    // The bearing of an aluminium plate (rule 30) is no mode of the kernel.
    if (!(delta_Rd > 0.0) || !(scale > 0.0) || out.rule_Rd == 30) return;
    ConnectionResult again = out;
    Exact_Kernel(in, true, again, delta_Rd / scale);
    out.Rd = scale * again.Rd;
    out.rule_Rd = again.rule_Rd;
}

// Lateral kernel of nails, staples, screws, special nails and the Simpson
// kinds. Returns a positive code that ends the calculation, else 0.
int Dowel_Type_Kernel(ConnectionInput& in, ConnectionResult& out) {
    const int rules = Conn_Apply_Length_Rules(in, out);
    if (rules > 0) return rules;
    if (rules < 0) return 0;
    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(in.material_type_2) != 0;
    const int kind = in.fastener_kind;
    const double a1 = Conn_Radians(in.alpha_1);
    const double a2 = Conn_Radians(in.alpha_2);
    if (in.method == 1 || in.method == 2) {
        Exact_Pair(in, out);
        if (kind == 1) {  // two legs
            out.Rk *= 2.0;
            out.Rd *= 2.0;
        }
        return 0;
    }
    double rk = 0.0;
    if (in.material_type_1 == 9) {
        rk = kind == 1 ? Calc_Staple_Gypsum_Fibre_Simplified(in.d, in.length, in.f_uk, in.t1, in.t2, out.rho_k_1,
                                                             out.rho_k_2, in.material_type_1, in.material_type_2,
                                                             in.grade_1, in.grade_2, &out)
                       : Calc_Nail_Gypsum_Fibre_Simplified(in.d, in.length, in.f_uk, in.predrilled, in.t1, in.t2,
                                                           out.rho_k_1, out.rho_k_2, in.material_type_1,
                                                           in.material_type_2, in.grade_1, in.grade_2, &out);
    } else if (plate_1) {
        rk = Calc_Steel_Plate_Fastener_Simplified(kind, in.shear_planes, in.d, in.length, in.screw_angle, in.t2,
                                                  in.predrilled, in.stainless, in.t1, a2, in.f_uk, in.material_type_1,
                                                  in.material_type_2, in.grade_1, in.grade_2, out.rho_k_2, &out);
    } else if (plate_2) {
        rk = Calc_Thick_Plate_Simplified(kind, in.d, in.t1, in.predrilled, in.stainless, in.fitted_bolt,
                                         in.threaded_rod, a1, in.f_uk, in.material_type_1, in.grade_1, out.rho_k_1,
                                         &in.kernel_options, &out);
    } else if (kind == 1) {
        rk = Calc_Staple_Simplified(in.shear_planes, in.d, in.length, in.f_uk, in.t1, in.t2, out.rho_k_1,
                                    out.rho_k_2, in.material_type_1, in.material_type_2, in.grade_1, in.grade_2,
                                    &in.kernel_options, &out);
    } else if (Is_Wood_Screw(kind)) {
        rk = Calc_Wood_Screw_Simplified(in.shear_planes, in.d, in.length, in.f_uk, in.predrilled, in.t1, in.t2,
                                        out.rho_k_1, out.rho_k_2, a1, a2, in.material_type_1, in.material_type_2,
                                        in.grade_1, in.grade_2, &in.kernel_options, &out);
    } else if (Is_Screw_System(kind)) {
        rk = Calc_Approved_Screw_Simplified(in.shear_planes, kind, in.d, in.length, in.screw_angle, in.predrilled,
                                            in.stainless, in.t1, in.t2, out.rho_k_1, out.rho_k_2, a1, a2,
                                            in.material_type_1, in.material_type_2, in.grade_1, in.grade_2,
                                            &in.kernel_options, &out);
    } else if (Is_Panel_Material(in.material_type_1) != Is_Panel_Material(in.material_type_2)) {
        rk = Calc_Nail_Panel_Simplified(in.shear_planes, in.d, in.length, in.f_uk, in.predrilled, in.t1, in.t2,
                                        out.rho_k_1, out.rho_k_2, a1, a2, in.material_type_1, in.material_type_2,
                                        in.grade_1, in.grade_2, &in.kernel_options, &out);
    } else {
        rk = Calc_Nail_Capacity_Simple(in, out);
    }
    out.Rk = rk;
    return 0;
}

// The dowel or bolt of kinds 29 and 30 and of the toothed-plate connectors.
// `kind` is the kind handed to the kernels, `d` its diameter.
void Bolt_Kernel(const ConnectionInput& in, int kind, double d, bool toothed, ConnectionResult& out) {
    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(in.material_type_2) != 0;
    const double f_u = Bolt_Fu(in);
    const double a1 = Conn_Radians(in.alpha_1);
    const double a2 = Conn_Radians(in.alpha_2);
    const int fitted = in.fastener_kind == 29 ? 1 : in.fitted_bolt;
    const bool exact = in.method == 1 || in.method == 2;
    bool simplified = false;
    if (plate_1) {
        if (exact) {
            Exact_Pair(in, out);
        } else {
            out.Rk = Calc_Steel_Plate_Dowel_Simplified(kind, in.shear_planes, d, in.t2, in.predrilled, in.stainless,
                                                       fitted, in.threaded_rod, in.t1, a2, f_u, in.material_type_1,
                                                       in.material_type_2, in.grade_1, in.grade_2, out.rho_k_2,
                                                       &out);
            simplified = true;
        }
    } else if (plate_2 && !toothed) {
        if (exact) {
            Exact_Pair(in, out);
        } else {
            out.Rk = Calc_Thick_Plate_Simplified(kind, d, in.t1, in.predrilled, in.stainless, fitted,
                                                 in.threaded_rod, a1, f_u, in.material_type_1, in.grade_1,
                                                 out.rho_k_1, &in.kernel_options, &out);
            simplified = true;
        }
    } else if (exact) {
        Exact_Pair(in, out);
    } else {
        out.Rk = Calc_Dowel_Simplified(in.shear_planes, d, in.stainless, fitted, in.threaded_rod, in.t1, in.t2,
                                       out.rho_k_2, out.rho_k_1, in.material_type_1, in.material_type_2, in.grade_1,
                                       in.grade_2, f_u, a1, a2, &in.kernel_options, &out);
        simplified = true;
    }
    if (plate_1) Conn_Check_Alu_Plate_Bearing(in, 1, out);
    if (plate_2) Conn_Check_Alu_Plate_Bearing(in, 2, out);
    if (simplified) out.gamma_M = Simplified_GammaM(in, out);
}

// Angle of the ring connector A1: the one whose angle factor k_alpha is
// smaller; alpha_2 on a tie.
double Ring_Angle(const ConnectionInput& in) {
    const double k_2 = Calc_Connector_Angle_Factor(in.d, in.alpha_2);
    const double k_1 = Calc_Connector_Angle_Factor(in.d, in.alpha_1);
    return k_2 <= k_1 ? in.alpha_2 : in.alpha_1;
}

}  // namespace

ConnMessageCode Calc_Connection(ConnectionInput in, ConnectionResult& out) {
    Apply_User_Assy_Values(in);
    Apply_User_Spax_Values(in);
    if (const int code = Check_Connection_Input(in); code != 0) return code;

    out = ConnectionResult{};
    Reset_Connection_Code_Lists();
    const User_Material* user = &in.user_material.values;
    Get_Material_Density(in.material_type_1, in.grade_1, in.t1, &out.rho_k_1, user);
    Get_Material_Density(in.material_type_2, in.grade_2, in.t2, &out.rho_k_2, user);

    const int kind = in.fastener_kind;
    if (kind == 45 || kind == 46) {
        in.method = 1;
        in.f_uk = 600.0;
    }
    Conn_Set_Spacings(in, out);
    out.K_ser = Calc_Slip_Modulus(kind, in.predrilled, in.d, in.material_type_1, in.grade_1, in.t1,
                                  in.material_type_2, in.grade_2, in.t2, user);
    out.gamma_M = 1.0;
    out.gamma_M_connector = 1.0;
    Conn_Set_Kmod(in, out);
    if (!Is_Wood_Screw(kind) && !Is_Screw_System(kind)) in.screw_angle = 90.0;

    // The kernels find the withdrawal capacity in the result.
    out.Rax = Withdrawal(in, Conn_Penetration_Depth(in, out), Conn_Withdrawal_Fc90(in), out);

    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(in.material_type_2) != 0;
    if (Is_Dowel_Type_Kind(kind)) {
        if (const int code = Dowel_Type_Kernel(in, out); code > 0) return code;
        if (plate_1) Conn_Check_Alu_Plate_Bearing(in, 1, out);
        if (plate_2) Conn_Check_Alu_Plate_Bearing(in, 2, out);
        if (in.method == 0) out.gamma_M = Simplified_GammaM(in, out);
    } else if (kind == 25) {
        // The ring and shear-plate kernels take their angle in degrees.
        const double he = Get_Connector_Value(25, in.catalogue_entry, "he");
        out.Rk_connector = Calc_Ring_Connector_A1(in.d, he, Ring_Angle(in), in.t1, in.t2,
                                                  std::min(out.rho_k_1, out.rho_k_2), &out);
        out.gamma_M_connector = in.gamma_M_1;
    } else if (kind == 31) {
        const double he = Get_Connector_Value(31, in.catalogue_entry, "he");
        out.Rk_connector = Calc_Shear_Plate_Connector_B1(in.d, he, in.alpha_2, in.t1, in.t2,
                                                         out.rho_k_2, &out);
        out.gamma_M_connector = in.gamma_M_1;
    } else if (Is_Toothed_Plate(kind)) {
        Bolt_Kernel(in, 30, in.d_bolt, true, out);
        const double he = Get_Connector_Value(kind, in.catalogue_entry, "he");
        const double dc = Get_Fastener_Diameter(kind, in.catalogue_entry);
        out.Rk_connector =
            plate_1 ? Calc_Toothed_Plate_Connector_Plate(kind, dc, in.d_bolt, he, in.t2, out.rho_k_2, &out)
                    : Calc_Toothed_Plate_Connector(kind, dc, in.d_bolt, he, in.t1, in.t2,
                                                   std::min(out.rho_k_1, out.rho_k_2), &out);
        out.gamma_M_connector = std::max(in.gamma_M_1, in.gamma_M_2);
    } else if (kind == 29 || kind == 30) {
        Bolt_Kernel(in, kind, in.d, false, out);
    }
    if (Is_Ring_Or_Disc_Connector(kind) || kind == 29 || kind == 30) out.shear_planes_used = in.shear_planes == 2 ? 2 : 1;

    // Finishing.
    const bool exact = in.method == 1 || in.method == 2;
    double kernel_scale = exact && kind == 1 ? 2.0 : 1.0;  // what the frame multiplies the kernel's Rk by
    if ((in.panel_edge_increase || in.panel_increase_2) && in.material_type_1 != 9 && Is_Dowel_Type_Kind(kind)) {
        kernel_scale *= 1.2;
        out.Rk *= 1.2;
        out.Rd *= 1.2;
    }
    const double fc90 = Conn_Withdrawal_Fc90(in);
    const double t = Conn_Penetration_Depth(in, out);
    const bool flat_staple = kind == 1 && std::min(in.crown_angle_1, in.crown_angle_2) < 30.0;
    if (flat_staple) {
        kernel_scale *= 0.7;
        out.Rk *= 0.7;
        out.Rd *= 0.7;
    }
    out.Rax = Withdrawal(in, t, fc90, out);
    out.delta_Rk = 0.0;
    if (in.rope_effect == 1 && Rope_Effect_Applies(kind, in.resin_coated, in.predrilled, in.fitted_bolt,
                                                   in.material_type_1, in.material_type_2, in.shear_planes,
                                                   out.rule_Rk)) {
        out.delta_Rk = Calc_Rope_Effect(in, out.Rk, t, fc90, &out);
    }
    if (flat_staple) out.delta_Rk *= 0.7;
    const bool bolt_kernel = kind == 29 || kind == 30 || Is_Toothed_Plate(kind);
    if (exact && (Is_Dowel_Type_Kind(kind) || bolt_kernel)) {
        Keep_Embedding_Modes_Without_Rope(in, kernel_scale, out);
        if (in.method == 2) Keep_Design_Embedding_Modes_Without_Rope(in, kernel_scale, out);
    }
    out.Rk += out.delta_Rk;
    out.Rk_sum = out.Rk + out.Rk_connector;

    const double k = std::sqrt(out.kmod_1 * out.kmod_2);
    if (in.method == 2) {
        // The design-values kernels report gamma_M 1.0 and kept the design
        // rope share off the embedding modes; it is added back here.
        out.Rd += Design_Rope_Share(in, out);
    } else {
        out.Rd = out.gamma_M > 0.0 ? k * out.Rk / out.gamma_M : k * out.Rd;
    }
    out.Rd_connector = out.gamma_M_connector > 0.0 ? k * out.Rk_connector / out.gamma_M_connector : 0.0;
    out.Rd_sum = out.Rd + out.Rd_connector;

    if (in.result_in_kN) {
        for (double* f : {&out.Rk, &out.Rk_connector, &out.Rd_connector, &out.Rd, &out.Rk_sum, &out.Rd_sum, &out.Rax,
                          &out.Rax_d, &out.delta_Rk})
            *f /= 1000.0;
    }
    return 0;
}
