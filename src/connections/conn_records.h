#pragma once
// The two records every operation of the connection design exchanges:
// `ConnectionInput` describes one joint (the fastener, the two members it
// joins, the angles of the forces, the method and the options) and
// `ConnectionResult` receives its capacities, governing rules and the
// intermediate values the sheets, the checks and the print list show.
//
// Member 1 is the side member (reinforcement, flange or plate), member 2 the
// middle or main member (beam, web). Lengths in mm, forces in N (kN when
// `result_in_kN` is set), strengths in N/mm2, densities in kg/m3, angles in
// degrees unless a field says otherwise.

#include <array>

#include "materials/material_keys.h"

// Embedding law of a user-defined material: f_h = c0 * d^c1 * t^c2 * rho^c3.
// The joint functions pass the input's `kernel_options` as the law of
// member 1.
struct EmbeddingLaw {
    double c0 = 0.0;       // factor
    double c1 = 0.0;       // exponent of the diameter
    double c2 = 0.0;       // exponent of the thickness
    double c3 = 0.0;       // exponent of the density
    int defined = 0;       // non-zero: the law is set
};

// Approval spacing parameters of a user-defined screw (rules A and B of the
// screw approvals).
struct ScrewApprovalSpacing {
    int approval_class = 0;  // 1, 2 or 3
    double d = 0.0;          // nominal diameter [mm]
};

// Values entered for a user-defined screw (kind 43: ASSY type, kind 44: SPAX
// type); they replace the common fields of the input for that kind.
struct UserScrewValues {
    int screw_type = 0;          // type within the family (full thread, head form)
    double d = 0.0;              // outer diameter
    double d1 = 0.0;             // core diameter
    double dk = 0.0;             // head diameter
    double length = 0.0;         // screw length
    double l_ef = 0.0;           // thread length
    double screw_angle = 90.0;   // angle between axis and grain [degrees]
    int stainless = 0;
    int washer = 0;              // washer switch
    double washer_d = -1.0;      // washer diameter when the switch is set
    ScrewApprovalSpacing spacing;
};

// A user-defined material as the connection design reads it: the material
// record of the timber catalogue plus its compression strength perpendicular
// to grain.
struct ConnectionUserMaterial {
    User_Material values;        // density and kmod
    double fc90_k = 0.0;         // N/mm2
};

struct ConnectionInput {
    int fastener_kind = 0;
    int catalogue_entry = 0;
    int predrilled = 0;
    int fitted_bolt = 0;
    int threaded_rod = 0;
    int withdrawal_count = 0;
    int species_restricted = 0;
    int douglas_fir = 0;
    int nail_spacing_option = 0;
    int steel_grade = 0;
    int service_class_1 = 0;
    int service_class_2 = 0;
    int load_duration_class = 0;
    int predrill_le_core = 0;
    int plate_hole_oversize = 0;
    double d = 0.0;
    double d1 = 0.0;
    double d_ef = 0.0;
    double dk = 0.0;
    double length = 0.0;
    double l_ef = 0.0;
    double d_bolt = 0.0;
    int shear_planes = 0;
    int method = 0;               // 0 simplified, 1 exact, 2 design values
    int panel_edge_increase = 0;
    int rope_effect = 0;
    int panel_increase_2 = 0;
    int material_type_1 = 0;
    int material_type_2 = 0;
    int grade_1 = 0;
    int grade_2 = 0;
    int resin_coated = 0;
    int fibre_saturated = 0;
    int stainless = 0;
    double t1 = 0.0;
    double t2 = 0.0;
    double alpha_1 = 0.0;
    double alpha_2 = 0.0;
    double crown_angle_1 = 0.0;
    double crown_angle_2 = 0.0;
    double screw_angle = 0.0;
    double moisture_content = 0.0;
    double gamma_M_1 = 0.0;
    double gamma_M_2 = 0.0;
    double gamma_M_steel = 0.0;
    double washer_d = 0.0;
    double f_uk = 0.0;
    double kmod_given = 0.0;
    int result_in_kN = 0;
    int kmod_from_materials = 0;
    int withdrawal_option = 0;
    int withdrawal_group = 0;
    UserScrewValues user_assy;
    UserScrewValues user_spax;
    ConnectionUserMaterial user_material;
    EmbeddingLaw kernel_options;
};

// Fills a new input record with the defaults of a new fastener: kind 30,
// entry 3, washer 32, d 2.8, dk 6, length 65, l_ef 60, d_bolt -1, t1 80,
// t2 160, grade 5 for both members, crown and screw angles 90, gamma_M
// 1.3/1.3/1.1, steel grade code 23, exact method, one shear plane,
// load-duration class 2, nail spacing option 1, kmod from the materials,
// kmod_given -1, moisture content 20; everything else 0.
void Init_Fastener_Record(ConnectionInput& in);

// Values of the compression capacity of fully threaded screws.
struct ScrewCompressionValues {
    double kappa_c = 0.0;
    double lambda_k = 0.0;
    double k_buckling = 0.0;
    double N_ki_k = 0.0;
    double N_pl_k = 0.0;
    double N_pl_d = 0.0;
    double f_y_k = 0.0;
    double c_h = 0.0;
    double E_s = 0.0;
    double I_s = 0.0;
    double gamma_M1 = 0.0;
    double Nc_k = 0.0;
    double Fc_ax_k = 0.0;
    double Nc_d = 0.0;
    double Fc_ax_d = 0.0;
    double f_ax_c_k = 0.0;
    double f_ax_c_d = 0.0;
    double Fc_Rk = 0.0;
    double Fc_Rd = 0.0;
    int Fc_buckling_k = 0;
    int Fc_buckling_d = 0;
};

struct ConnectionResult {
    double Rk = 0.0;
    double Rk_connector = 0.0;
    double Rd_connector = 0.0;
    double Rd = 0.0;
    double gamma_M = 0.0;
    double gamma_M_connector = 0.0;
    double reduction_t = 0.0;
    double f_uk_used = 0.0;
    double penetration = 0.0;
    double Rk_sum = 0.0;
    double Rd_sum = 0.0;
    double Rax = 0.0;
    double Rax_d = 0.0;
    double delta_Rk = 0.0;
    double rho_k_1 = 0.0;
    double rho_k_2 = 0.0;
    double My_k = 0.0;
    double My_d = 0.0;
    double kmod_1 = 0.0;
    double kmod_2 = 0.0;
    int rule_Rd = 0;
    int rule_Rk = 0;
    int spacing_rule_1 = 0;
    int spacing_rule_2 = 0;
    int shear_planes_used = 0;
    int code = 0;                       // written by the callers
    std::array<double, 6> a_min_1{};    // a1, a2, a3t, a3c, a4t, a4c of member 1
    std::array<double, 6> a_min_2{};    // the same for member 2
    std::array<double, 8> caller_values{};
    double K_ser = 0.0;
    // Bearing of an aluminium plate member.
    double f_u_plate = 0.0;
    double gamma_M2_plate = 0.0;
    double k1_plate = 0.0;
    double alpha_b_plate = 0.0;
    double Fb_Rk_plate = 0.0;
    double Fb_Rd_plate = 0.0;

    // Intermediate values of the lateral kernels.
    int note_code = 0;          // code of the embedding strengths or of the withdrawal rules
    double fh_1 = 0.0;
    double fh_2 = 0.0;
    double fh_1d = 0.0;
    double fh_2d = 0.0;
    double fh_0k = 0.0;
    double k90 = 0.0;
    double beta = 0.0;
    double t_req_1 = 0.0;       // required thickness of member 1
    double t_req_2 = 0.0;       // required thickness / penetration of member 2
    double panel_factor = 0.0;
    double plate_factor = 0.0;
    int plate_class = 0;        // 0 thin, 1 between, 2 thick
    double plate_psi = 0.0;

    // Connectors.
    double k_alpha = 0.0;
    double k3_density = 0.0;
    double k1_thickness = 0.0;
    double k2_end = 0.0;
    double a3t_min = 0.0;

    // Withdrawal and head pull-through.
    double Rax_k = 0.0;
    double F_ax_point = 0.0;
    double F_head_side = 0.0;
    double f_ax_used = 0.0;
    double f_head_used = 0.0;
    double f_head_k = 0.0;
    double f_ax_k = 0.0;
    double l_ef_point = 0.0;
    double l_ef_head = 0.0;
    double F_ax_head_thread = 0.0;
    double k_d = 0.0;
    double k_group = 0.0;
    double ax_factor = 0.0;
    int steel_governs = 0;

    // Compression of fully threaded screws.
    ScrewCompressionValues compression;
};
