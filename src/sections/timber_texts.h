#pragma once
// Report texts and host check services around the timber section stresses:
// section and fire texts written into the host's two streams (print-file
// lines, code page 1252 with the print list's inline codes), the permissible
// stresses and stress check of the older permissible-stress rules of DIN
// 1052, corner stresses and the residual section of a fire check. Nothing is
// written while a stream is not set; the computations run all the same.

#include "sections/timber_stresses.h"

#include <array>
#include <cstdio>
#include <string>

struct TimberTextStreams {
    std::FILE* section = nullptr;   // section and settings texts
    std::FILE* detail = nullptr;    // forces, stresses and utilisations
    std::string prefix = "  ";
    std::string detail_prefix = "   ";
};
extern TimberTextStreams Section_Report_Streams;
// The print list's symbol characters naming the first and the second
// section axis in the texts.
inline constexpr const char* Section_Axis_Names[2] = {"\xC1", "\xD3"};
void Reset_Section_Report_Streams();

// zul sigma_D, zul sigma_Z, zul sigma_B, zul tau_Q, zul tau_T (MN/m2) and the
// exponent m of the torsion-shear interaction, per grade code 0-14 and load
// kind (1: /1.2, 2: /1.5; grade 13 unchanged). 1, or 0 for another grade.
int Get_Permissible_Stresses(int grade, int load_kind, std::array<double, 6>* out);

// Four corner stresses 10 N/A +- 1000 My/|Wy| -+ 1000 Mz/|Wz| of a rectangle;
// 0 with zeros for any other shape.
int Calc_Corner_Stresses(double N, double My, double Mz, int shape, std::span<const float> dims,
                         std::array<double, 4>* out);

// Residual section and fire strengths of a fire check (shape 1 only); 1 when formed.
int Build_Fire_Residual_Section(const SectionCheckParams& params, int shape, std::span<const float> dims,
                                FireResidualSection* out);

// The older permissible-stress check of one section.
struct PermissibleSection {
    int grade = 0, load_kind = 0;
    int shape = 1;
    std::array<float, 6> dims{};
    bool normal_on = true, shear_on = true, omega_on = false;
    double omega = 1.0;
    double shear_area = 0;   // cm2, plane problems
};
struct PermissibleResult {
    double sigma_min = 0, sigma_max = 0, tau_Q = 0, tau_T = 0;
    double ratio_normal = 0, ratio_shear = 0, ratio_torsion = 0, ratio_combined = 0, utilisation = 0;
};
inline constexpr int PERM_NO_NORMAL = 1, PERM_NO_SHEAR = 2, PERM_NO_TORSION = 4, PERM_NO_OMEGA = 8;
inline constexpr int PERM_PLAIN_SUM = 0x100000;
// The factor U with a/U + (b/U)^m = 1.
double Torsion_Shear_Interaction(double a, double b, double m);
int Check_Permissible_Stresses(double N, double V1, double V2, double T, double M1, double M2,
                               const PermissibleSection& section, double factor, PermissibleResult* out, int plane,
                               int flags);
// The same with the flags 8 (PERM_NO_OMEGA): no warping stresses.
int Check_Permissible_Stresses_Full(double N, double V1, double V2, double T, double M1, double M2,
                                    const PermissibleSection& section, double factor, PermissibleResult* out,
                                    int plane);

// Texts (section stream).
void Print_Section_Values(int shape, std::span<const float> dims, int form);
// Shape 1 a rectangle (b, h), 2 a T-beam and 3 a double-T (dimensions as
// for Calc_Simple_Shape_Values), 4 a circle. The charring depth t serves the
// exposure kinds 0 to 4; kind 1000 (FIRE_PER_FACE) takes the depths of the
// faces, top, left, bottom and right (cm).
void Print_Section_Description(int shape, std::span<const float> dims, int form, int notch_side, double notch_depth,
                               int exposure, int fire_method, double t, const std::array<double, 4>& faces = {});
// Detail lines of a stress check: forces, factors, stresses, governing combination.
void Print_Section_Stress_Check(const SectionForces& forces, const SectionCheckParams& params,
                                const SectionStressResult& r);

// ---- texts of the host's check services (section stream unless noted)

// " Material:  Holz <group> <grade>"; with different grades of the two
// design codes one line per code. The host hands the names.
void Print_Material_Line(const std::string& group, const std::string& grade);
void Print_Material_Lines_By_Norm(const std::string& group_din, const std::string& grade_din,
                                  const std::string& group_en, const std::string& grade_en);
// What the permissible-stress check covers (flags PERM_NO_*), the material
// factor and the permissible stresses times it; the omega form adds the
// buckling factor (at least 1) unless flag PERM_NO_OMEGA.
void Print_Permissible_Stresses(int grade, int load_kind, double factor, int flags);
void Print_Permissible_Stresses_Omega(int grade, int load_kind, double factor, int flags, double omega);
// The residual section of a fire check, its section values, the stability
// factors chosen by `stability` (1, 2: k_c of each axis, 4: k_crit), the
// reduction factors and the fire strengths.
void Print_Fire_Section_Data(const SectionCheckParams& params, const FireResidualSection& residual, int stability);

// The stress check of a section with its detail lines (detail stream):
// forces, factors, strengths, stresses with their ratios, the governing
// combination and, where shear governs a part, the shear lines. The result
// is the same with and without the stream.
int Check_Section_Stresses_With_Text(const SectionForces& forces, const SectionCheckParams& params,
                                     const FireResidualSection* residual, int shape, std::span<const float> dims,
                                     SectionStressResult* result);
// The deflection check with its lines (detail stream); `modulus_factor`
// divides the deflections when it is not 0.
int Check_Deflections_With_Text(std::span<const double> values, const DeflectionCheckParams& params,
                                double modulus_factor, DeflectionCheckResult* result);

// The host's data of one check as the settings texts read them.
struct TimberCheckTextData {
    bool on = true;                            // the check is run
    std::array<bool, 2> buckling{};            // buckling about the first, the second axis
    bool lateral_torsional = false;
    double k_c_1 = 1, k_c_2 = 1, k_m = 1, k_crit = 1, k_h = 1, k_h_t = 1, k_cr = 1, k_shape = 1, k_red = 1;
    double f_m_k = 0, f_t_0_k = 0, f_c_0_k = 0, f_v_k = 0;   // MN/m2
    double modulus_factor = 1;
    std::array<double, 2> ref_length{1, 1};    // m, directions m and n
    std::array<std::array<double, 3>, 2> limits{{{300, 200, 200}, {300, 200, 200}}};  // L/n of parts A, B, C
    std::array<double, 2> precamber{};         // cm
    // Permissible-stress checks (ids 21-25).
    int grade = 0, load_kind = 0;
    double factor = 1, omega = 1;
    int fire_method = 1;
};
// Flags of Print_Check_Settings.
inline constexpr int PCS_NO_BUCKLING_1 = 0x8, PCS_NO_BUCKLING_2 = 0x20;
inline constexpr int PCS_FIRE = 0x10000, PCS_REDUCED_SECTION = 0x20000, PCS_EN1995 = 0x200000;
// The settings of a check (section stream): load-bearing checks with their
// stability, reduction and strength values; deflection checks (ids 122, 123,
// 222) with their comparison lengths, limits and precambers.
void Print_Check_Settings(const TimberCheckTextData& data, int check_id, int flags);
// The text of a check by its id: 21-23 the permissible stresses with the
// buckling factor, 24 and 25 without it, the timber checks their settings
// (`last` chooses the second-axis form of 125 and 225); other ids nothing.
void Print_Check_Description(int check_id, const TimberCheckTextData& data, int last);

// The host's section of a key as the section-text hook hands it (first
// output): shape, dimensions (cm), notch and fire exposure.
struct TimberHostSection {
    int shape = 1;
    std::array<float, 6> dims{};
    int notch_side = 0;
    double notch_depth = 0;
    int exposure = -1, fire_method = 1;
    double t = 0;
    std::array<double, 4> faces{};  // exposure kind 1000: depths top, left, bottom, right
};
// The description of the host's section of `key`, without or with its notch;
// nothing when the hook does not answer.
void Print_Section_Description_Of(int key, int form);
void Print_Section_Description_With_Notch(int key, int form);
// The stress check with the check flags given as a real number of the host's
// check data (rounded down after adding 0.1), ORed into the params' flags.
int Check_Section_Stresses_With_Text_Flags(const SectionForces& forces, SectionCheckParams params, double flags,
                                           const FireResidualSection* residual, int shape,
                                           std::span<const float> dims, SectionStressResult* result);
// The deflection check of a check id and part: 122 parts A and B (rare
// combination), 123 the quasi-permanent part, 222 parts A, B and C (0, 1, 2).
int Check_Deflections_Of_Check(int check_id, int part, std::span<const double> values,
                               DeflectionCheckParams params, double modulus_factor, DeflectionCheckResult* result);
