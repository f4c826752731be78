#pragma once
// Stresses, design strengths and utilisations of a timber cross-section at a
// check point (DIN EN 1995-1-1 / -1-2 and DIN 1052 interaction rules), with a
// notch, charring in fire, fire design strengths, and the deflection limit
// check of a point.
//
// Units: forces kN, moments kNm, dimensions cm, section values cm2/cm3/cm4,
// strengths and stresses MN/m2, deflections mm, reference lengths m.
// Section values follow the sign convention of simple_shapes.h: z points
// downwards, the upper edge's Wy is negative, the +y ("left") edge's Wz is
// positive.

#include <array>
#include <cstdint>
#include <span>

struct SectionForces {
    double N = 0;    // tension positive
    double V1 = 0, V2 = 0;
    double T = 0;    // torsion
    double My = 0, Mz = 0;
};

// Flags of SectionCheckParams.
inline constexpr std::uint32_t SCP_STABILITY_1 = 0x1;
inline constexpr std::uint32_t SCP_STABILITY_2 = 0x2;
inline constexpr std::uint32_t SCP_LATERAL_TORSIONAL = 0x4;
inline constexpr std::uint32_t SCP_AXIAL_TO_BENDING = 0x400;
inline constexpr std::uint32_t SCP_FIRE = 0x800;
inline constexpr std::uint32_t SCP_EN1995 = 0x4000000;

// Notch sides and fire exposure kinds.
inline constexpr int NOTCH_TOP = 1, NOTCH_LEFT = 2, NOTCH_BOTTOM = 3, NOTCH_RIGHT = 4;
inline constexpr int FIRE_FOUR_SIDES = 0, FIRE_TOP_PROTECTED = 1, FIRE_LEFT_PROTECTED = 2,
                     FIRE_BOTTOM_PROTECTED = 3, FIRE_RIGHT_PROTECTED = 4, FIRE_PER_FACE = 1000;
inline constexpr int FIRE_REDUCED_PROPERTIES = 1, FIRE_REDUCED_SECTION = 2;

struct SectionCheckParams {
    std::uint32_t flags = 0;
    int notch_side = 0;
    int fire_exposure = 0;
    int fire_method = 1;
    int material_class = 0;      // index of the fire factor k_fi
    double gamma_M = 1.0, k_mod = 1.0;
    double k_m = 1.0;            // factor of the weaker term in biaxial bending
    double k_h_m_y = 1.0, k_h_m_z = 1.0, k_h_t = 1.0;   // size factors (EN 1995)
    double k_cr_1 = 1.0, k_cr_2 = 1.0;                 // crack factors (EN 1995)
    double k_shape = 1.0;                                // torsion strength factor (EN 1995)
    double f_m_y_k = 0, f_m_z_k = 0, f_t_0_k = 0, f_c_0_k = 0, f_v_k = 0;
    double notch_depth = 0;      // cm
    double charring_depth = 0;   // cm, exposure kinds 0 to 4
    double k_c_y = 1.0, k_c_z = 1.0;
    double k_crit_y = 1.0, k_crit_z = 1.0;
    // Section-value overrides: value i replaces section value i when
    // i < override_count and bit i of override_mask is set.
    std::array<double, 10> overrides{};
    int override_count = 0;
    int override_mask = 0;
    double t_o = 0, t_l = 0, t_u = 0, t_r = 0;   // charring depths per face (kind 1000)
};

// Residual section of a fire check, formed by the caller.
struct FireResidualSection {
    double e_y = 0, e_z = 0;   // cm
    double f_m_y_d = 0, f_m_z_d = 0, f_c_0_d = 0, f_t_0_d = 0, f_v_d = 0;
    double k_c_y = 1, k_c_z = 1, k_crit_y = 1, k_crit_z = 1;
    int exposure_bits = 0;
    int shape = 1;
    std::array<double, 6> dims{};
};

// Bits of the governing code.
inline constexpr int SSR_AXIS_1 = 0x1;
inline constexpr int SSR_AXIS_2 = 0x2;
inline constexpr int SSR_COMPRESSION = 0x10;
inline constexpr int SSR_TENSION = 0x20;
inline constexpr int SSR_SHEAR = 0x40;
inline constexpr int SSR_TOP = 0x100, SSR_BOTTOM = 0x200, SSR_LEFT = 0x400, SSR_RIGHT = 0x800;
inline constexpr int SSR_CENTROID = 0x1000;
inline constexpr int SSR_BUCKLING = 0x2000;
inline constexpr int SSR_LATERAL_TORSIONAL = 0x4000;
// The residual section has no width or depth left, or no strength left in
// fire: the check fails with the failure utilisation.
inline constexpr int SSR_BURNT_THROUGH = 0x10000;
inline constexpr double kSectionFailedUtilisation = 99.0;

struct SectionStressResult {
    int reserved = 0;
    int code = 0;
    double f_m_y_d = 0, f_m_z_d = 0, f_t_0_d = 0, f_c_0_d = 0, f_v_d = 0, f_tor_d = 0;
    double sigma_N = 0, sigma_My_top = 0, sigma_My_bottom = 0, sigma_Mz_left = 0, sigma_Mz_right = 0;
    double sigma_min = 0, sigma_max = 0;
    double tau_tor = 0, tau_V = 0;
    double eta_c = 0, eta_t = 0, eta_tau = 0, eta_max = 0;
};

// Returns 0 when `result` is null, else 1 (the whole record is written).
int Calc_Section_Stresses(const SectionForces& forces, const SectionCheckParams& params,
                          const FireResidualSection* residual, int shape, std::span<const float> dims,
                          SectionStressResult* result);
int Calc_Section_Stresses_Simple(const SectionForces& forces, const SectionCheckParams& params, int shape,
                                 std::span<const float> dims, SectionStressResult* result);

// Residual section after a notch and charring. Returns 1 when the section is
// reduced; every output may be null.
int Calc_Residual_Section(int shape, int notch_side, double notch_depth, int exposure, int fire_method, double t,
                          double t_o, double t_l, double t_u, double t_r, double* db, double* dh, double* e_y,
                          double* e_z, int* exposure_bits);
int Calc_Residual_Section_Single_Depth(int shape, int notch_side, double notch_depth, int exposure,
                                       int fire_method, double t, double* db, double* dh, double* e_y,
                                       double* e_z);

// Fire design strengths (k_fi times the reduction of fire method 1 times the
// characteristic strength): out1 bending from f_a, out2 compression from
// f_b, out3 tension from f_c. Returns 0, or 2 when they cannot be formed.
int Calc_Fire_Strengths_EC5(int fire_method, int material_class, int exposure, int exposure_bits, double h,
                            double b, double f_a, double f_b, double f_c, double* out1, double* out2, double* out3);
int Calc_Fire_Strengths_DIN1052(int fire_method, int material_class, int exposure, int exposure_bits, double h,
                                double b, double f_a, double f_b, double f_c, double* out1, double* out2,
                                double* out3);

// Deflection check.
inline constexpr int DEFL_MODE_RARE = 0x1000;
inline constexpr int DEFL_MODE_QUASI = 0x2000;
inline constexpr int DEFL_MODE_PRECAMBER = 0x4000;
inline constexpr int DEFL_SECOND_ONLY = 0x2000000;

// The divisors n of l/n a record holds until its filler
// (checks `Fill_Deflection_Limit_Record`) writes the limits in force, and
// that the limit check takes for a divisor that is not positive: the span
// limits of DIN 1052:2008-12, 9.2 (rare, quasi-permanent, with precamber).
inline constexpr std::array<double, 3> DEFLECTION_FALLBACK_DIVISORS{300, 200, 200};

struct DeflectionCheckParams {
    int flags = 0;
    double l_1 = 1.0;
    std::array<double, 3> div_1 = DEFLECTION_FALLBACK_DIVISORS;
    double w_0_1 = 0;   // cm
    double l_2 = 1.0;
    std::array<double, 3> div_2 = DEFLECTION_FALLBACK_DIVISORS;
    double w_0_2 = 0;   // cm
};

struct DeflectionCheckResult {
    int code = 0;
    int flags = 0;
    double w_0_1 = 0, w_1 = 0, w_lim_1 = 0, eta_1 = 0;
    double w_0_2 = 0, w_2 = 0, w_lim_2 = 0, eta_2 = 0;
    double eta_max = 0;
};

// `values`: the deflection record of the point; its last two fields are w_1
// and w_2 (mm). Returns 1024, 2048, 8192 by mode, 0 without a mode or result.
int Check_Deflection_Limit(std::span<const double> values, const DeflectionCheckParams& params,
                           DeflectionCheckResult* result);
