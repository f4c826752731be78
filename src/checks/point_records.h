#pragma once
// Records of one result point as the check passes hand it to the point
// checks, the parameters of one load collective and load-duration class, and
// the folds that keep, over the evaluations of a point, the smallest and
// largest values and the largest utilisation.

#include <array>
#include <span>
#include <vector>

struct BeamBar;

// Sides of a result point.
inline constexpr int SIDE_LEFT = 0, SIDE_MAIN = 1, SIDE_RIGHT = 2;

// Check kinds handed to every point check.
inline constexpr int CHECK_KIND_DIN_ULS = 0x100;
inline constexpr int CHECK_KIND_DIN_FIRE = 0x800;
inline constexpr int CHECK_KIND_EC5_ULS = 0x10000;
inline constexpr int CHECK_KIND_EC5_FIRE = 0x80000;

// Flags of the params of a deflection part.
inline constexpr int DEFLECTION_PART_A = 0x1000;
inline constexpr int DEFLECTION_PART_B = 0x2000;
inline constexpr int DEFLECTION_PART_C = 0x4000;

// Utilisation given to a check that cannot be computed (a capacity that is
// not positive, a section burnt through).
inline constexpr double FAILED_UTILISATION = 99.0;

// Parameters of one load collective and load-duration class.
struct PointCheckParams {
    double gamma_m = 1.3;
    // The pass takes each member's own γM (DIN EN 1995-1-1 outside the
    // accidental situation; `Member_GammaM`), `gamma_m` where the annex
    // gives a material none.
    bool material_gamma = false;
    double kmod = 1.0;                         // the point check writes the value it uses
    double pass_kmod = 1.0;                    // the pass's kmod of the class, never overwritten
    std::array<double, 3> part_kmod{1.0, 1.0, 1.0};  // built-up sections
    int duration_class = 0;                    // 0-4, 5 the mean of classes 3 and 4
    int flags = 0;
    const void* fire_spec = nullptr;  // fire data of the owning check (not owned)
    int fire_count = 0;
    bool Has_Fire_Spec() const { return fire_spec != nullptr && fire_count > 0; }
};

// Result values of a point, by position 1-10 (index 0-9): kmod, sigma min,
// sigma max, max |sigma|, tau, reserved, utilisation with buckling factors,
// without, in shear, total.
using PointResults = std::array<double, 10>;
inline constexpr int RV_KMOD = 0, RV_SIGMA_MIN = 1, RV_SIGMA_MAX = 2, RV_SIGMA_ABS = 3, RV_TAU = 4,
                     RV_RESERVED = 5, RV_ETA_STABILITY = 6, RV_ETA_SECTION = 7, RV_ETA_SHEAR = 8, RV_ETA_TOTAL = 9;

// A notch at a support checked at a point (lengths mm, stresses N/mm²).
struct NotchCheckValues {
    bool checked = false;
    int support_bar = 0;  // the bar that starts at the supported node
    double h = 0, h_ef = 0, alpha = 0, x = 0, k_n = 0, k_v = 1;
    double tau = 0, kv_fvd = 0, u = 0;
};

// Envelope values of the point's side: four min/max pairs; the checks read
// the moment pair and the shear pair.
struct PointCheckRecord {
    BeamBar* bar = nullptr;
    double x = 0;  // m
    std::array<double, 8> envelope{};
    int side = SIDE_MAIN;
    PointResults r{};
    // Built-up sections: the web-buckling and the joint utilisation of the
    // point (both are part of the total r[RV_ETA_TOTAL] as well).
    double web_buckling = 0, joint = 0;
    // A notch at the support of the point (its u is part of the shear and
    // the total utilisation).
    NotchCheckValues notch;
    double M_min() const { return envelope[2]; }
    double M_max() const { return envelope[3]; }
    double V_min() const { return envelope[4]; }
    double V_max() const { return envelope[5]; }
};

struct ConditionPointRecord {
    BeamBar* bar = nullptr;
    double x = 0;
    std::array<double, 4> envelope{};  // V min, V max, M min, M max
    int side = SIDE_LEFT;
    std::array<double, 4> r{};         // the fourth is the utilisation
};

// One criterion's deflections at a point (mm): the smallest and the largest
// of the point's evaluations and the limit l/n they are checked against.
struct DeflectionGroup {
    double w_min = 0, w_max = 0, w_lim = 0;
};

// Which deflection check filled a point's result, and so how its values lie
// in the point's result values (mm, utilisation last; `Values`):
//   Ec5 (11): w_inst, w_fin, w_net,fin (each min, max, limit), precamber, utilisation;
//   DinRare (7): part A (`inst`), part B (`fin`), utilisation;
//   DinQuasi (5): w_fin - w_0 (`net_fin`), precamber, utilisation.
enum class DeflectionLayout { Ec5, DinRare, DinQuasi };

// A point of a deflection run: the point and its deflections handed to the
// check, and the check's result by criterion.
struct DeflectionPointRecord {
    BeamBar* bar = nullptr;
    double x = 0;
    double w_min = 0, w_max = 0;  // mm
    int side = SIDE_MAIN;
    DeflectionLayout layout = DeflectionLayout::Ec5;
    // DIN EN 1995: w_inst, w_fin, w_net,fin; DIN 1052: part A and part B of
    // the rare situation, the quasi-permanent final deflection.
    DeflectionGroup inst, fin, net_fin;
    double precamber = 0;  // w_0 of the net final deflection (mm)
    double utilisation = 0;
    double Utilisation() const { return utilisation; }
    // The result in the order of the layout: 11, 7 or 5 values.
    std::vector<double> Values() const;
};

// The stresses and utilisations of one evaluation of a section, as the fold
// reads them.
struct PointStressValues {
    double sigma_min = 0, sigma_max = 0, tau = 0;
    double eta_stability = 0, eta_section = 0, eta_shear = 0, eta_total = 0;
};
// Folds one evaluation into result values 2-10 of the point; `first` is held
// by the caller, 0 before the first evaluation of the point.
void Merge_Point_Stresses(PointCheckRecord& point, const PointStressValues& s, int& first);

// Values of a steel section check of one force vector as the fold reads
// them: the two normal stresses, the shear stress, the fourth value and the
// three utilisations (fifth, sixth, seventh).
struct SteelResultValues {
    double s1 = 0, s2 = 0, tau = 0, fourth = 0, u5 = 0, u6 = 0, u7 = 0;
};
// Steel reinforcement results in the ten values of a point: smallest and
// largest stress, largest absolute stress, shear stress, (not written), the
// fourth value, three utilisations, total. The caller clears the total before
// the first fold.
void Update_Extreme_Record(PointResults& r, const SteelResultValues& s, int& first);
inline void NchwEC5_Update_Extreme_Record(PointResults& r, const SteelResultValues& s, int& first) {
    Update_Extreme_Record(r, s, first);
}

// A deflection evaluation as the folds read it: flags, then per group the
// precamber, deflection, limit and utilisation, then the larger utilisation.
struct DeflectionResultValues {
    int code = 0, flags = 0;
    double w0_1 = 0, w_1 = 0, w_lim_1 = 0, eta_1 = 0;
    double w0_2 = 0, w_2 = 0, w_lim_2 = 0, eta_2 = 0;
    double eta_max = 0;
};
// DIN 1052, rare situation: part A (`inst`: w min, w max, largest limit) or,
// with the result's flag 0x2000, part B (`fin`: w min, w max, smallest
// limit); the largest utilisation. `first` is the caller's, 0 before the
// first fold of the point.
void Update_Extreme_Record_Side(DeflectionPointRecord& r, const DeflectionResultValues& d, int& first);
// DIN 1052, quasi-permanent: `net_fin` (w min, w max, smallest limit), the
// smallest precamber, the largest utilisation.
void Update_Extreme_Record_Deflection(DeflectionPointRecord& r, const DeflectionResultValues& d, int& first);

// Fastener kind of a side: steel sides (U, L profile, plate) take the
// single-sided counterpart of a connector.
int Map_Fastener_Type(int side_kind, int fastener_kind);

// Connector kind of a joint between sides of the kinds a and b: steel (U, L
// profile, plate) against timber takes the single-sided counterpart, the
// inverse the double-sided one; any other pairing keeps the kind.
int Map_Connector_By_Sides(int side_kind_a, int side_kind_b, int connector_kind);
int Map_Connector_By_Sides_Inverse(int side_kind_a, int side_kind_b, int connector_kind);

// Rectangle b x h with two centred strips of area Ai spread over the height
// hi removed: net A and I, then gross A and I (units as given).
void Calc_Rect_Section_With_Openings(double b, double h, double a1, double h1, double a2, double h2, double* a,
                                     double* i, double* a_gross, double* i_gross);
// The same with the second strip's centre at the distance e2 from the
// rectangle's axis: the net I is taken about the net section's centroid.
void Calc_Rect_Section_With_Openings_Offset(double b, double h, double a1, double h1, double a2, double h2, double e2,
                                            double* a, double* i, double* a_gross, double* i_gross);
