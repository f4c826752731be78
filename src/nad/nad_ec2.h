#pragma once
// EC2 block of a national-annex set: the concrete parameters of
// DIN EN 1992-1-1, 1992-1-2 and 1992-2 (partial factors, strength reduction,
// cover, minimum reinforcement, shear, torsion, fatigue, cracks, deflection,
// prestress scatter, fire). Cover lengths are in cm.

#include <array>
#include <cstdio>
#include <string>

struct NadEC2Params {
    int code = 0;
    int version = 1;
    std::array<std::string, 12> exposure_class_name;   // code page 850, not stored in files
    std::array<std::string, 4> surface_name;
    std::array<std::string, 4> situation_name;
    std::array<double, 12> c_min_dur{};
    std::array<double, 12> delta_c_dur_gamma{};
    std::array<double, 4> gamma_c{};          // situations: persistent, fatigue, earthquake, accidental
    std::array<double, 4> gamma_s{};
    std::array<double, 4> gamma_c_bridge{};
    std::array<double, 4> gamma_s_bridge{};
    double gamma_c_sls = 0;
    double gamma_s_sls = 0;
    double delta_c_dev = 0;
    double delta_c_dur_st = 0;
    double delta_c_dur_add = 0;
    double alpha_cc = 0;
    double alpha_ct = 0;
    double alpha_cc_pl = 0;
    double alpha_ct_pl = 0;
    double alpha_lcc = 0;
    double alpha_lct = 0;
    double gamma_ce = 0;
    double as_min_beam = 0;
    double as_min_column = 0;
    double as_vmin_wall = 0;
    double as_min_beam_floor = 0;
    double as_min_column_floor = 0;
    std::array<double, 6> redistribution_k{};
    double spare_factor = 0;
    double c_rd_c = 0;
    double v_min_coef = 0;
    double k1_shear = 0;
    double nu_shear = 0;
    double nu_torsion = 0;
    double c_lrd_c = 0;
    double v_l_min_coef = 0;
    double k_l1 = 0;
    double nu_l_shear = 0;
    double nu_l_torsion = 0;
    double cot_theta_min = 0;
    double cot_theta_max = 0;
    double nu_1 = 0;
    double nu_1l = 0;
    double alpha_cw = 0;
    double k_flange = 0;
    std::array<double, 4> interface_c{};
    std::array<double, 4> interface_mu{};
    std::array<double, 4> interface_nu{};
    double rho_w_min_coef = 0;
    double cot_theta_f_tension = 0;
    double cot_theta_f_compression = 0;
    double k_p = 0;
    double k3_crack = 0;
    double k4_crack = 0;
    double k1_fatigue = 0;
    double gamma_f_fat = 0;
    std::array<double, 5> k_system{};
    double k1_bar_spacing = 0;
    double beta1 = 0;
    double beta2 = 0;
    double theta0_denominator = 0;
    double gamma_m_fi = 0;
    double lambda_c_coef = 0;
    double k_section_fire = 0;
    double k_m_fire = 0;
    double lambda_lim_coef = 0;
    double alpha_cc_bridge = 0;
    double alpha_ct_bridge = 0;
    double c_rd_c_bridge = 0;
    double v_min_coef_bridge = 0;
    double k1_shear_bridge = 0;
    double cot_theta_min_bridge = 0;
    double cot_theta_max_bridge = 0;
    double alpha_cw_bridge = 0;
    double nu_1_bridge = 0;
    double k1_fatigue_bridge = 0;
    std::array<double, 5> stress_k{};
    double as_min_column_bridge = 0;
    double as_min_column_floor_bridge = 0;
    std::array<double, 2> r_sup{};
    std::array<double, 2> r_inf{};
    int as_min_beam_mode = 0;
    int as_min_column_mode = 0;
    int as_vmin_wall_mode = 0;
    int k2_mode = 0;
    int k4_mode = 0;
    int v_min_mode = 0;
    int nu_mode = 0;
    int v_l_min_mode = 0;
    int nu_l_mode = 0;
    int nu_1_mode = 0;
    int nu_1l_mode = 0;
    int rho_w_min_mode = 0;
    int lambda_c_mode = 0;
    int steel_class_fire = 0;
    int hsc_class_fire = 0;
    int lambda_lim_mode = 0;
    int as_min_column_bridge_mode = 0;
    int v_min_bridge_mode = 0;
    int nu_1_bridge_mode = 0;
    double spare_value_a = 0;
    double spare_value_b = 0;
    int spare_switch = 0;
};

inline constexpr int NAD_EC2_VERSION = 20;

void Nad_Init_EC2_Block(NadEC2Params* block);
// Defaults by a code of the standards catalogue: 4 (EN 1992-1-1) and 21
// (EN 1992-2) the EC-standard defaults, any other the older national values.
void Nad_Init_EC2_Block_For_Standard(int standard, NadEC2Params* block);
bool Nad_Write_EC2_Block(std::FILE* f, const NadEC2Params* block);
// Reads a block of any version from the stream's position; success shows in
// `version` (0 after a failed read). Older versions are converted and the
// consistency pass runs without repair.
int Nad_Read_EC2_Block(std::FILE* f, NadEC2Params* block);
// Number of invalid choice fields; repaired when `repair` is non-zero.
int Nad_Check_EC2_Block(NadEC2Params* block, int repair);
int Nad_EC2_Differs(const NadEC2Params* a, const NadEC2Params* b);
void Nad_Copy_EC2_Block(NadEC2Params* destination, const NadEC2Params* source);
void Nad_Copy_EC2_Block_If_Both(NadEC2Params* destination, const NadEC2Params* source);
void Nad_Set_EC2_Code(NadEC2Params* block, int code);
