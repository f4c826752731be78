#pragma once
// Floor vibration check of floors to DIN EN 1995-1-1, 7.3.3 with the German
// national annex, or to the limits of the research report of TU München
// (2010). The first natural frequency f1 and the deflection w under a 1 kN
// point load come either from closed formulas (approximation) or from an
// orthotropic plate model of the whole floor; both end in the common
// criteria (unit-impulse velocity, heel drop, acceleration), and the
// evaluation forms one utilisation U for the EN result buffer.
//
// Units: spans m, stiffness per metre MNm²/m, mass kg/m², frequency Hz,
// deflection mm per kN. The user's settings are never overwritten: the
// method's limits and the effective switches are working values of the
// check's own state.

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "materials/clt.h"

struct ComponentSettings;

// The vibration settings of the component as the check reads them.
struct FloorVibrationInput {
    int floor_kind = 2;         // −1 solid timber, 0 CLT, 1 stacked planks, 2 joists
    int method = 0;             // 0 DIN EN 1995-1-1, 1 research report TU München
    int solution = 1;           // 0 plate model, 1 approximation
    int floor_use = 0;          // 0 between dwelling units, 1 within one
    int quasi_permanent = 0;    // add ψ2·Q of imposed loads to the mass
    int continuity = 0;         // continuity in the stiffness criterion (plate model)
    int screed_stiffness = 0;   // count the screed's bending stiffness
    int plate_action = 0;       // transverse stiffness of the screed
    int shear_deformation = 0;  // CLT: effective stiffness with shear
    int clt_transverse_shear = 0;
    double screed_thickness = 0;  // mm
    double screed_modulus = 0;    // N/mm²
    double room_width = 0;        // mm
    double stiffness_limit = 1;   // value a [mm/kN]
    double damping = 0.01;        // modal damping ratio ζ
    // section of the floor
    int material_type = 0, grade = 5, loading_mode = 6;
    double h = 0, b = 0;  // cm
    double spacing = 0;   // joist spacing [m]
    // CLT product (floor kind 0) and its load-bearing direction d
    CltProduct clt;
    bool has_clt = false;
    int direction = 0;
};
// The input from the component's settings.
FloorVibrationInput Floor_Vibration_Input(const ComponentSettings& s);

// Results of one check (read by the result diagrams and the print list).
struct FloorVibrationResults {
    double frequency = 0;   // f1 [Hz]
    double deflection = 0;  // w [mm] under 1 kN (2 kN after the TU evaluation)
    double n40 = 0;
    double velocity = 0, velocity_limit = 0;
    double heel_velocity = 0, heel_velocity_limit = 0;
    double acceleration = 0;
    double mass = 0;  // kg/m² (the plate model stores one hundredth of it)
    double EIl = 0, EIq = 0;
    double effective_width = 0;
    double span_factor = 0, plate_factor = 0, ratio_term = 0;
    double El = 0, Eq = 0, Il = 0, Iq = 0, screed_I = 0;
    double max_load_x = 0, max_defl_x = 0, max_deflection = 0;
    double criteria_mass = 0;
    std::array<double, 10> frequencies{};  // plate model: the first ten
    // The velocities of a joist floor without transverse stiffness: one
    // joist's, v = 1/(k m w_L L/2 + 50), not (7.6) over the floor's width.
    bool single_joist_velocity = false;
    // What that velocity rests on: k, the factor of the ratio of the
    // shortest to the longest span (`Calc_Span_Ratio_Factor`), the ratio
    // itself (0 for one span), the longest span L [m] and the load width
    // w_L [m].
    double span_ratio_factor = 0, span_ratio = 0, longest_span = 0, load_width = 0;
};

// Working values of one check: the method's limits and the effective
// switches (the user's settings keep what was entered).
struct FloorVibrationWork {
    double stiffness_limit = 0;  // a [mm/kN] (EC5) or w limit [mm] under 2 kN (TU)
    double min_frequency = 0;    // f_min [Hz]
    double accel_limit = 0;      // [m/s²]
    int continuity = 0;
    int plate_action = 0;
};

// One span of the floor between supports (bars without a support between
// them are one span).
struct FloorSpan {
    double length = 0;         // m
    double start_spring = -1;  // spring constant of the support at its start, −1 none
    double start_x = 0;        // m
};
struct FloorSpans {
    std::vector<FloorSpan> spans;
    double total = 0;  // L_tot: the lengths of all bars but the end node [m]
    double longest = 0, shortest = 0;
};
FloorSpans Floor_Spans();

struct FloorVibrationState {
    FloorVibrationInput input;
    FloorVibrationWork work;
    FloorVibrationResults results;
    // integrals of the permanent and imposed area loads per bar [kN/m²·m]
    std::vector<double> permanent_load_sum, imposed_load_sum;
    double load_width = 0;  // w_L [m]
    // the plate model would need more unknowns than its solvers take
    bool plate_too_large = false;
    // the message of the last refusal (empty when the check ran through)
    std::string refusal;
};
FloorVibrationState& Floor_Vibration_State();
void Reset_Floor_Vibration_State();

// ψ2 of imposed loads (categories A, B) of the active national annex; 0.3
// without one.
double Floor_Psi2();

// Sums the floor's permanent (G) and imposed (Q) area loads over the bars:
// G = Σ permanent integral × 10000, the same for Q. True when G > 0.01, or
// with_quasi and G + Q > 0.01. Point loads are not counted.
bool Sum_Floor_Loads(double* G, double* Q, int with_quasi);
// Mass per area m = M/L_tot/100/0.981 [kg/m²], M = G (+ ψ2·Q with_quasi).
double Floor_Mass_Per_Area(int with_quasi, const FloorSpans& spans);

// Quantities of the criteria from f1 into the results (n40, velocities and
// their limits, heel drop, acceleration and its limit).
void Calc_Vibration_Criteria(int with_quasi, double f1);
// Closed-form f1 and w into the results, then the criteria.
void Calc_Vibration_Approximation();
// Orthotropic plate model of the floor: f1 and (when w is given) the
// largest deflection under a moving 1 kN load, then the criteria.
void Calc_Vibration_Plate_Model(double* f1, double* w, int with_quasi);

// The results of the last floor-vibration check as the print list states
// them, published by `Nchw_Floor_Vibration_Check` from its own state. A
// value the check did not compute stays not-a-number: the print names it as
// missing and never reports a criterion on it as met.
inline constexpr double VIBRATION_NOT_COMPUTED = std::numeric_limits<double>::quiet_NaN();
enum VibrationStatus { VIBRATION_NOT_RUN = 0, VIBRATION_COMPUTED = 1, VIBRATION_NOT_DONE = 2 };
struct VibrationResults {
    int status = VIBRATION_NOT_RUN;
    std::string refusal;  // why the check was not done (its message)
    double frequency = VIBRATION_NOT_COMPUTED, frequency_limit = VIBRATION_NOT_COMPUTED;  // Hz
    double a = VIBRATION_NOT_COMPUTED, a_limit = VIBRATION_NOT_COMPUTED;                  // m/s²
    double e_longitudinal = VIBRATION_NOT_COMPUTED, e_transverse = VIBRATION_NOT_COMPUTED;  // N/mm²
    // second moments per mm of floor width [mm⁴/mm] (printed per metre)
    double i_longitudinal = VIBRATION_NOT_COMPUTED, i_transverse = VIBRATION_NOT_COMPUTED;
    double ei_longitudinal = VIBRATION_NOT_COMPUTED, ei_transverse = VIBRATION_NOT_COMPUTED;  // MNm²/m
    double mass = VIBRATION_NOT_COMPUTED;  // kg/m² (the plate model: one hundredth)
    double k_f = VIBRATION_NOT_COMPUTED, b_ef = VIBRATION_NOT_COMPUTED, alpha = VIBRATION_NOT_COMPUTED,
           f_alpha = VIBRATION_NOT_COMPUTED;
    double w = VIBRATION_NOT_COMPUTED, w_limit = VIBRATION_NOT_COMPUTED;  // mm, the stiffness criterion and its limit
    double x_max_f = VIBRATION_NOT_COMPUTED, x_max_w = VIBRATION_NOT_COMPUTED,
           w_max = VIBRATION_NOT_COMPUTED;  // cm, cm, mm
    double n40 = VIBRATION_NOT_COMPUTED, v = VIBRATION_NOT_COMPUTED, v_limit = VIBRATION_NOT_COMPUTED;  // -, m/s
    double heel_v = VIBRATION_NOT_COMPUTED, heel_v_limit = VIBRATION_NOT_COMPUTED;                   // m/s
    bool single_joist_velocity = false;  // v of one joist (see FloorVibrationResults)
    // The values of that velocity: k, L_min/L, L [m], w_L [m], m [kg/m²].
    double k = VIBRATION_NOT_COMPUTED, span_ratio = VIBRATION_NOT_COMPUTED, span = VIBRATION_NOT_COMPUTED,
           load_width = VIBRATION_NOT_COMPUTED, criteria_mass = VIBRATION_NOT_COMPUTED;
    // Inputs of the check that the settings carry without a name of their
    // own: Poisson's ratio and torsional stiffness (%) of the floor plate,
    // the screed's second moment (mm⁴/m), plate action on.
    double poisson_ratio = 0, torsion_stiffness = 0, screed_inertia = 0;
    int plate_action = 0;
};
VibrationResults& Vibration_Results();
void Reset_Vibration_Results();
// The check's state into `Vibration_Results()`.
void Publish_Vibration_Results();

// The utilisation value for a refused check.
inline constexpr double VIBRATION_REFUSED = 99.0;

// Evaluation of the criteria: the eight values of the EN buffer are
//   0 TU frequency ratio (or its acceleration or low-frequency ratio),
//   1 EC5 frequency ratio (then the governing value of the EC5 paths),
//   2 governing value, 3 stiffness ratio, 4 unit-impulse velocity ratio,
//   5 heel-drop ratio, 6 acceleration ratio, 7 U.
// Under the TU method w is doubled first (2 kN). Returns U.
double Evaluate_Floor_Vibration(int method, const FloorVibrationWork& work, FloorVibrationResults& r,
                                std::array<double, 8>& values);

// The whole check on the current component: mass test, limits, f1 and w,
// criteria, evaluation. Fills the eight values (U last); false when the
// floor has no self-weight mass (nothing else computed, the check noted as
// undetermined). A refused check (floor kind without a stiffness model, no
// damping, a value a outside figure 7.2, a degenerate floor) gives U = 99, a
// message and a note, and returns true.
bool Nchw_Floor_Vibration_Check(std::array<double, 8>& values);
