// The failure-mode equations of the Johansen theory for one dowel-type fastener
// per shear plane (DIN EN 1995-1-1 8.2.2 and 8.2.3, DIN 1052 Annex G.2).

#include "connections/conn_johansen.h"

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
#include "steel/steel_grades.h"

namespace {

constexpr double kSqrt2Minus1 = 0.41421356237309515;

// Kinds whose penetration into member 2 is tested: nails, staples, wood
// screws, the special nails and the connector nails and screws.
bool Has_Penetration_Test(int kind) {
    return (kind >= 0 && kind <= 10) || (kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42) || kind == 45 ||
           kind == 46;
}

// My,k of the joint functions; wood screws take the thread moment
// 0.15 f_u d^2.6 for characteristic values and 60 d^2.6 for design values.
double Joint_Yield_Moment(int kind, double d, double f_u, int stainless, int threaded_rod, bool design) {
    // Kind 1 uses the cubic formula and is taken out before the screw test. f_u has no influence
    // on the design value of a wood screw, as 60 d^2.6 does not contain it; the callers still
    // divide by the partial factor of steel.
    if (kind == 1) return Calc_My_Cube(d);
    if (Is_Wood_Screw(kind)) return design ? 60.0 * std::pow(d, 2.6) : Calc_My_Screw_Wire(d, f_u);
    return Get_Yield_Moment(kind, d, f_u, stainless, threaded_rod);
}

// Index of the smallest value, ties to the lower index.
template <std::size_t N>
std::size_t Smallest(const std::array<double, N>& v) {
    std::size_t k = 0;
    for (std::size_t i = 1; i < N; ++i)
        if (v[i] < v[k]) k = i;
    return k;
}

struct ModeChoice {
    double value = 0.0;     // undivided value of the governing mode
    double quotient = 0.0;  // the value divided by its factor
    int mode = 0;
    double gamma = 1.0;
};

// Mode set of a timber joint: 6 single-shear or 4 double-shear values from
// the first mode number `first`. The flavour decides the factors.
enum class Flavour { kEc5Exact, kDin1052Exact, kDesignValues };

// Method 1 keeps the factors of the design code; any other method compares bare values, with no
// partial factor and no 1.05 or 1.15.
Flavour Characteristic_Flavour(int method) {
    if (method == 1) return Design_Code_Is_EC5() ? Flavour::kEc5Exact : Flavour::kDin1052Exact;
    return Flavour::kDesignValues;
}

template <std::size_t N>
ModeChoice Choose_Timber_Mode(const std::array<double, N>& values, int first, Flavour flavour) {
    ModeChoice c;
    if (flavour == Flavour::kDin1052Exact) {
        // DIN 1052 gives the modes different factors, so the quotients have to be compared. With
        // 1200 for mode 1 and 1050 for mode 6 the quotients are 923 and 955, and mode 1 governs
        // although its value is larger.
        std::array<double, N> q{};
        for (std::size_t i = 0; i < N; ++i) q[i] = values[i] / Get_Failure_Mode_GammaM_1052(first + static_cast<int>(i));
        const std::size_t k = Smallest(q);
        c.value = values[k];
        c.quotient = q[k];
        c.mode = first + static_cast<int>(k);
        c.gamma = Get_Failure_Mode_GammaM_1052(c.mode);
        return c;
    }
    const std::size_t k = Smallest(values);
    c.value = values[k];
    c.mode = first + static_cast<int>(k);
    c.gamma = flavour == Flavour::kEc5Exact ? Get_Connection_GammaM() : 1.0;
    c.quotient = c.value / c.gamma;
    return c;
}

// The timber thickness of member 2 and the mode set of a timber joint.
// Returns 1 for single shear, 2 for double shear, 0 for no capacity.
int Timber_Mode_Set(int kind, int shear_planes, double d, double l, double epsilon, double t1, double t2,
                    double* t2_used) {
    // Kinds without a penetration test keep case 0 and the full t2; for the others the depth p
    // from the test takes its place.
    int pen_case = 0;
    double t2ef = t2;
    if (Has_Penetration_Test(kind)) {
        double p = 0.0;
        int n = 0;
        pen_case = Test_Penetration(shear_planes, d, l, epsilon, t1, t2, &p, &n);
        t2ef = p;
    }
    *t2_used = t2ef;
    if (shear_planes == 2) {
        // With case 1 a joint planned for two shear planes is calculated as single shear with the
        // depth p. Case 2 restores the full t2 of the middle member, and any other case stays
        // double shear with the thickness found above.
        if (pen_case == 1) return 1;
        if (pen_case == 2) *t2_used = t2;
        return 2;
    }
    if (shear_planes == 1 || pen_case == 1) return 1;
    return 0;
}

ModeChoice Evaluate_Timber_Modes(int set, double fh_1, double fh_2, double t1, double t2, double d, double My,
                                 double dR, Flavour flavour) {
    // 1.05 goes to the modes with one hinge, 1.15 to the one with two; the other flavours leave
    // both at 1.
    const bool exact_ec5 = flavour == Flavour::kEc5Exact;
    const double c1 = exact_ec5 ? 1.05 : 1.0;
    const double c2 = exact_ec5 ? 1.15 : 1.0;
    if (set == 1) return Choose_Timber_Mode(Johansen_Single_Shear_Modes(fh_1, fh_2, t1, t2, d, My, dR, c1, c2), 1, flavour);
    if (set == 2) return Choose_Timber_Mode(Johansen_Double_Shear_Modes(fh_1, fh_2, t1, t2, d, My, dR, c1, c2), 7, flavour);
    // Without a usable shear plane the value stays 0, but a real mode number and factor are set,
    // so that a division by gamma stays defined.
    ModeChoice none;
    none.mode = 7;
    none.gamma = flavour == Flavour::kEc5Exact ? Get_Connection_GammaM()
                 : flavour == Flavour::kDin1052Exact ? Get_Failure_Mode_GammaM_1052(7)
                                                     : 1.0;
    return none;
}

// Staples in gypsum fibre board thicker than 1.5 mm keep 1.5/d.
double Staple_Gypsum_Fibre_Factor(int kind, int type_1, double d) {
    return (kind == 1 && type_1 == 9 && d > 1.5) ? 1.5 / d : 1.0;
}

}  // namespace

// Precondition: fh_1, t1, t2, d are not 0, as they stand in denominators. The order of the six
// values is fixed, since the mode number is derived from the index and the double-shear set picks
// indices 3 and 5.
std::array<double, 6> Johansen_Single_Shear_Modes(double fh_1, double fh_2, double t1, double t2, double d,
                                                  double My, double dR, double c1, double c2) {
    const double b = fh_2 / fh_1;
    const double r = t2 / t1;
    std::array<double, 6> R{};
    // dR lowers the two pure embedding modes and no others: the modes in which the fastener tilts
    // or bends are left as they are.
    R[0] = fh_1 * t1 * d - dR;
    R[1] = fh_2 * t2 * d - dR;
    // Rotation without a hinge. For equal members, b = 1 and r = 1, the root is sqrt(8) and the
    // value 0.414 fh_1 t1 d, well below the 1.0 of the two modes above.
    R[2] = fh_1 * t1 * d / (1 + b) *
           (std::sqrt(b + 2 * b * b * (1 + r + r * r) + b * b * b * r * r) - b * (1 + r));
    // One hinge, with the fastener turning in member 1; the next value is its mirror with t2 and
    // turning in member 2. The My term falls with the square of the thickness, so in thick members
    // the yield moment matters little.
    R[3] = c1 * fh_1 * t1 * d / (2 + b) *
           (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * My / (fh_1 * d * t1 * t1)) - b);
    R[4] = c1 * fh_1 * t2 * d / (1 + 2 * b) *
           (std::sqrt(2 * b * b * (1 + b) + 4 * b * (1 + 2 * b) * My / (fh_1 * d * t2 * t2)) - b);
    // Two hinges: no thickness enters, so this is the ceiling that thicker members cannot raise.
    // With b = 1 the first root is 1.
    R[5] = c2 * std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * My * fh_1 * d);
    return R;
}

std::array<double, 4> Johansen_Double_Shear_Modes(double fh_1, double fh_2, double t1, double t2, double d,
                                                  double My, double dR, double c1, double c2) {
    // The 0 for dR has no effect, because the indices taken from this set carry no dR; it is
    // subtracted from the two embedding modes below. The middle member serves two shear planes,
    // hence its half.
    const auto single = Johansen_Single_Shear_Modes(fh_1, fh_2, t1, t2, d, My, 0.0, c1, c2);
    return {fh_1 * t1 * d - dR, 0.5 * fh_2 * t2 * d - dR, single[3], single[5]};
}

double Plate_Mode_Thin_Embedding(double fh, double t, double d) { return kSqrt2Minus1 * fh * t * d; }

// t must not be 0. For My = 0 the bracket is 0.414, the factor of the thin plate; when My reaches
// 0.5 fh d t^2 it is sqrt(4) - 1 = 1, and from there on full embedding governs instead.
double Plate_Mode_One_Hinge(double fh, double t, double d, double My) {
    return fh * t * d * (std::sqrt(2.0 + 4.0 * My / (fh * d * t * t)) - 1.0);
}

double Plate_Mode_Two_Hinges(double fh, double d, double My) { return std::sqrt(2.0 * My * fh * d); }

// --- Timber-to-timber joints ---------------------------------------------------

int Calc_Johansen_Joint(int method, int shear_planes, double d, double l, double epsilon, int predrilled,
                        int stainless, int fitted_bolt, int threaded_rod, int kind, double alpha_1,
                        double alpha_2, double t1, double t2, double rho_1, double rho_2, int type_1, int type_2,
                        int grade_1, int grade_2, double f_uk, const EmbeddingLaw* kernel_options,
                        const EmbeddingLaw* law_2, ConnectionResult* out) {
    if (!out) return 0;
    // Kind 30 that is not fitted takes its embedding strength for d + 1; the yield moment and the
    // mode equations keep d.
    const double d_emb = (kind == 30 && !fitted_bolt) ? d + 1.0 : d;
    double fh_1 = 0.0, fh_2 = 0.0;
    const int code = Calc_Embedding_Strengths(&fh_1, &fh_2, kind, d_emb, predrilled, alpha_1, alpha_2, t1, t2, rho_1,
                                              rho_2, type_1, type_2, grade_1, grade_2, kernel_options, law_2);
    double t2_used = t2;
    const int set = Timber_Mode_Set(kind, shear_planes, d, l, epsilon, t1, t2, &t2_used);
    const double My = Joint_Yield_Moment(kind, d, f_uk, stainless, threaded_rod, false);
    const Flavour flavour = Characteristic_Flavour(method);
    // delta_Rk is an input here although it sits in the result record, so the caller must set it
    // before the call.
    const ModeChoice c = Evaluate_Timber_Modes(set, fh_1, fh_2, t1, t2_used, d, My, out->delta_Rk, flavour);

    out->Rk = c.value * Staple_Gypsum_Fibre_Factor(kind, type_1, d);
    out->rule_Rk = c.mode;
    // The factor is stored, not applied: Rd is not written here, unlike in the characteristic
    // plate joints below.
    out->gamma_M = c.gamma;
    out->reduction_t = 1.0;
    out->My_k = My;
    out->fh_1 = fh_1;
    out->fh_2 = fh_2;
    out->beta = fh_1 != 0.0 ? fh_2 / fh_1 : 0.0;
    out->f_uk_used = f_uk;
    out->note_code = code;
    return 0;
}

int Calc_Johansen_Joint_Design(double gamma_M_1, double gamma_M_2, double gamma_M_steel, double kmod_1,
                               double kmod_2, int shear_planes, double d, double l, double epsilon, int predrilled,
                               int stainless, int fitted_bolt, int threaded_rod, int kind, double alpha_1,
                               double alpha_2, double t1, double t2, double rho_1, double rho_2, int type_1,
                               int type_2, int grade_1, int grade_2, double f_uk,
                               const EmbeddingLaw* kernel_options, const EmbeddingLaw* law_2,
                               ConnectionResult* out, double delta_Rd) {
    if (!out) return 0;
    const double d_emb = (kind == 30 && !fitted_bolt) ? d + 1.0 : d;
    double fh_1 = 0.0, fh_2 = 0.0;
    Calc_Embedding_Strengths(&fh_1, &fh_2, kind, d_emb, predrilled, alpha_1, alpha_2, t1, t2, rho_1, rho_2, type_1,
                             type_2, grade_1, grade_2, kernel_options, law_2);
    // Each side is reduced with its own kmod and gamma before the equations, so beta becomes a
    // ratio of design values and the governing mode may differ from the characteristic one.
    const double fh_1d = kmod_1 * fh_1 / gamma_M_1;
    const double fh_2d = kmod_2 * fh_2 / gamma_M_2;
    const double My_d = Joint_Yield_Moment(kind, d, f_uk, stainless, threaded_rod, true) / gamma_M_steel;
    out->My_d = My_d;
    out->f_uk_used = f_uk;
    out->fh_1d = fh_1d;
    out->fh_2d = fh_2d;
    out->reduction_t = 1.0;
    // Stops before fh_1d becomes a divisor. The negated comparison lets NaN end here too; rule_Rd
    // and beta then keep whatever they held.
    if (!(std::fabs(fh_1d) >= 0.00001)) {
        out->Rd = 0.0;
        return 0;
    }
    double t2_used = t2;
    const int set = Timber_Mode_Set(kind, shear_planes, d, l, epsilon, t1, t2, &t2_used);
    const ModeChoice c = Evaluate_Timber_Modes(set, fh_1d, fh_2d, t1, t2_used, d, My_d, delta_Rd, Flavour::kDesignValues);
    out->Rd = c.value * Staple_Gypsum_Fibre_Factor(kind, type_1, d);
    out->rule_Rd = c.mode;
    out->beta = fh_2d / fh_1d;
    return 0;
}

// --- Steel-plate joints ----------------------------------------------------------

namespace {

// Values of a side-plate joint shared by its characteristic and design
// functions.
struct SidePlateJoint {
    int kind = 0;
    double d = 0.0;
    double f_u = 0.0;
    double fh = 0.0;            // embedding strength of the timber member 2
    double My = 0.0;            // wood screws: thread moment
    double My_shank = 0.0;      // wood screws only
    double t = 0.0;             // timber thickness
    int plate_class = 0;        // 0 thin, 1 between, 2 thick
    double psi = 0.0;
    int code = 0;
};

double Fastener_Tensile_Strength(int kind, int steel_grade, double f_uk) {
    if ((kind == 29 || kind == 30) && steel_grade >= 0) return Get_Steel_Grade(steel_grade).fu;
    return f_uk;
}

// Reads rho_k_2, penetration and, for design values, kmod_2 from the result record, so those must
// be filled before. Member 1 is the plate and enters the embedding call as type 12 without an
// output.
SidePlateJoint Prepare_Side_Plate(const ConnectionInput& in, const ConnectionResult& out, bool design) {
    SidePlateJoint j;
    // A toothed connector is replaced by its bolt, kind 30 with d_bolt, for the values taken from
    // j.
    const bool toothed = Is_Toothed_Plate(in.fastener_kind);
    j.kind = toothed ? 30 : in.fastener_kind;
    j.d = toothed ? in.d_bolt : in.d;
    j.f_u = Fastener_Tensile_Strength(j.kind, in.steel_grade, in.f_uk);
    const double d_emb = (j.kind == 30 && !in.fitted_bolt) ? j.d + 1.0 : j.d;
    double fh_2 = 0.0;
    j.code = Calc_Embedding_Strengths(nullptr, &fh_2, j.kind, d_emb, in.predrilled, 0.0, Conn_Radians(in.alpha_2), 0.0,
                                      in.t2, 0.0, out.rho_k_2, 12, in.material_type_2, -1, in.grade_2, nullptr, nullptr);
    j.fh = design ? fh_2 * out.kmod_2 / in.gamma_M_2 : fh_2;
    const double steel = design ? in.gamma_M_steel : 1.0;
    if (Is_Wood_Screw(j.kind)) {
        // Thread and shank are kept apart because the plate modes can place a hinge in either. The
        // design value of the shank is twice that of the thread.
        j.My = (design ? 60.0 * std::pow(j.d, 2.6) : Calc_My_Screw_Wire(j.d, j.f_u)) / steel;
        j.My_shank = (design ? 120.0 * std::pow(j.d, 2.6) : Calc_My_Round_Wire(j.d, j.f_u)) / steel;
    } else {
        j.My = Joint_Yield_Moment(j.kind, j.d, j.f_u, in.stainless, in.threaded_rod, design) / steel;
        j.My_shank = j.My;
    }
    // Aluminium needs a plate 1.442 times as thick for the same class: for a bolt with d = 10 a
    // steel plate is thick from 10 mm, an aluminium one from 14.4 mm.
    const double s = in.material_type_1 == 16 ? kAluPlateFactor : 1.0;
    const double t1 = in.t1;
    // Kinds 22 to 24 count as thick from 2 mm in steel, and kinds 45 and 46 at any thickness. The
    // 0.0005 keeps a plate that equals a limit on the intended side of it despite rounding.
    if ((j.kind >= 22 && j.kind <= 24 && t1 >= 2.0 * s) || j.kind == 45 || j.kind == 46 || t1 + 0.0005 >= s * j.d) {
        j.plate_class = 2;
        j.psi = 1.0;
    } else if (s * 0.5 * j.d >= t1 - 0.0005) {
        j.plate_class = 0;
        j.psi = 0.0;
    } else {
        j.plate_class = 1;
        // Runs from 0 at half the diameter to 1 at the full one: a steel plate of 8 mm with d = 12
        // gives 16/12 - 1 = 0.333.
        j.psi = 2.0 * t1 / (s * j.d) - 1.0;
    }
    j.t = in.t2;
    const bool dowel_like = in.fastener_kind >= 25 && in.fastener_kind <= 33;
    // A tip that ends inside the timber limits the embedded length. Kinds 25 to 33 are exempt,
    // judged by the original kind and not by j.kind; a penetration of 0 is ignored.
    if (!dowel_like && out.penetration > 0.0 && out.penetration < in.t2) j.t = out.penetration;
    return j;
}

// One governing value of a set, selected on the quotients when the
// characteristic DIN 1052 flavour divides by the mode's factor.
struct SetChoice {
    double value = 0.0;
    double quotient = 0.0;
    int mode = 0;
};

// Factor of a mode number in the given flavour (the divisor of its value).
double Mode_Divisor(int mode, Flavour flavour) {
    if (flavour == Flavour::kDin1052Exact) return Get_Failure_Mode_GammaM_1052(mode);
    if (flavour == Flavour::kEc5Exact) return Get_Connection_GammaM();
    return 1.0;
}

// Multiplier of the modes with two plastic hinges under DIN EN 1995-1-1.
double Hinge_Factor(int mode, Flavour flavour) {
    if (flavour != Flavour::kEc5Exact) return 1.0;
    return (mode == 12 || mode == 15 || mode == 18 || mode == 20 || mode == 22) ? 1.15 : 1.0;
}

struct ModeValue {
    int mode;
    double value;
    double q;
};

ModeValue Make_Mode(int mode, double raw, Flavour flavour) {
    const double v = raw * Hinge_Factor(mode, flavour);
    return {mode, v, v / Mode_Divisor(mode, flavour)};
}

SetChoice Set_Choice_Of(const ModeValue& m) { return {m.value, m.q, m.mode}; }

// Mode 15 of a wood screw in one shear plane: the smooth shank ls in the
// timber decides whether the hinge forms in the shank or in the thread.
double Wood_Screw_Mode_15(const SidePlateJoint& j, const ConnectionInput& in, bool design) {
    const double fhd = j.fh * j.d;
    const double ls = in.length - in.t1 - in.l_ef;
    const double A = std::numbers::sqrt2 * std::sqrt((j.My + j.My_shank) * fhd);
    // x is the distance between the two hinges when one forms in the shank and the other in the
    // thread. If the shank is longer than that, both lie in it and B applies.
    const double x = A / fhd;
    const double B = std::numbers::sqrt2 * std::sqrt(2.0 * j.My_shank * fhd);
    const double X = ls > x ? B : A;
    const double C = fhd * ls + (design ? 1.0 : std::numbers::sqrt2) * std::sqrt(2.0 * j.My * fhd);
    return std::min(X, C);
}

SetChoice Thin_Set(const SidePlateJoint& j, double dR, Flavour flavour, bool design, bool two_planes) {
    const double hinge = (design && !two_planes && Is_Wood_Screw(j.kind)) ? std::sqrt(j.My * j.fh * j.d)
                                                                           : Plate_Mode_Two_Hinges(j.fh, j.d, j.My);
    const ModeValue a = two_planes ? Make_Mode(19, 0.5 * j.fh * j.t * j.d - dR, flavour)
                                   : Make_Mode(11, Plate_Mode_Thin_Embedding(j.fh, j.t, j.d) - dR, flavour);
    const ModeValue b = Make_Mode(two_planes ? 20 : 12, hinge, flavour);
    return a.q < b.q ? Set_Choice_Of(a) : Set_Choice_Of(b);
}

SetChoice Thick_Set(const SidePlateJoint& j, const ConnectionInput& in, double dR, Flavour flavour, bool design,
                    bool two_planes) {
    if (two_planes) {
        const ModeValue m21 = Make_Mode(21, 0.5 * j.fh * j.t * j.d - dR, flavour);
        const ModeValue m22 = Make_Mode(22, std::numbers::sqrt2 * Plate_Mode_Two_Hinges(j.fh, j.d, j.My), flavour);
        return m22.q <= m21.q ? Set_Choice_Of(m22) : Set_Choice_Of(m21);
    }
    const ModeValue m13 = Make_Mode(13, j.fh * j.t * j.d - dR, flavour);
    // The hinge sits at the plate, where a screw has its shank, hence My_shank; for other kinds
    // both moments are equal.
    const ModeValue m14 = Make_Mode(14, Plate_Mode_One_Hinge(j.fh, j.t, j.d, j.My_shank), flavour);
    const double v15 = Is_Wood_Screw(j.kind) ? Wood_Screw_Mode_15(j, in, design)
                                             : std::numbers::sqrt2 * Plate_Mode_Two_Hinges(j.fh, j.d, j.My);
    const ModeValue m15 = Make_Mode(15, v15, flavour);
    if (m14.q <= m13.q) return m15.q < m14.q ? Set_Choice_Of(m15) : Set_Choice_Of(m14);
    return m15.q < m13.q ? Set_Choice_Of(m15) : Set_Choice_Of(m13);
}

// Rk (or Rd) of a side-plate joint with its mode and the interpolated
// quotient.
SetChoice Side_Plate_Capacity(const SidePlateJoint& j, const ConnectionInput& in, double dR, Flavour flavour,
                              bool design) {
    // Any other number of planes has no capacity; mode 19 is given so that the divisor looked up
    // afterwards exists.
    if (in.shear_planes != 1 && in.shear_planes != 2) return {0.0, 0.0, 19};
    const bool two = in.shear_planes == 2;
    if (j.plate_class == 0) return Thin_Set(j, dR, flavour, design, two);
    if (j.plate_class == 2) return Thick_Set(j, in, dR, flavour, design, two);
    const SetChoice thin = Thin_Set(j, dR, flavour, design, two);
    const SetChoice thick = Thick_Set(j, in, dR, flavour, design, two);
    SetChoice c;
    // Value and quotient are interpolated separately, since the thin and thick modes may have
    // different factors under DIN 1052. The quotient is therefore not always the value divided by
    // gamma_M.
    c.value = j.psi * thick.value + (1.0 - j.psi) * thin.value;
    c.quotient = j.psi * thick.quotient + (1.0 - j.psi) * thin.quotient;
    // Interpolated results report the mode of the thick set shifted to its
    // own equation number.
    switch (thick.mode) {
        // The new numbers have the same DIN 1052 factors as the thick modes they replace, 1.2 for
        // 14 and 28 for example. The 1.15 is already in the values.
        case 13: c.mode = 27; break;
        case 14: c.mode = 28; break;
        case 15: c.mode = 29; break;
        case 21: c.mode = 23; break;
        default: c.mode = 24; break;
    }
    return c;
}

}  // namespace

void Calc_Steel_Plate_Joint(ConnectionInput in, ConnectionResult* out) {
    if (!out) return;
    const SidePlateJoint j = Prepare_Side_Plate(in, *out, false);
    const Flavour flavour = Characteristic_Flavour(in.method);
    const SetChoice c = Side_Plate_Capacity(j, in, out->delta_Rk, flavour, false);
    out->Rk = c.value;
    // Rk over the mode's factor, with no kmod in it; for methods other than 1 the divisor is 1 and
    // Rd equals Rk.
    out->Rd = c.quotient;
    out->rule_Rk = c.mode;
    out->gamma_M = Mode_Divisor(c.mode, flavour);
    out->My_k = j.My;
    out->f_uk_used = j.f_u;
    out->fh_2 = j.fh;
    out->plate_class = j.plate_class;
    out->note_code = j.code;
}

void Calc_Steel_Plate_Joint_Design(ConnectionInput in, ConnectionResult* out, double delta_Rd) {
    if (!out) return;
    const SidePlateJoint j = Prepare_Side_Plate(in, *out, true);
    // The partial factors are already in j, so the flavour that adds none is used; the exact ones
    // would apply them twice.
    const SetChoice c = Side_Plate_Capacity(j, in, delta_Rd, Flavour::kDesignValues, true);
    out->Rd = c.value;
    out->rule_Rd = c.mode;
    out->My_d = j.My;
    out->f_uk_used = j.f_u;
    out->fh_2d = j.fh;
    out->plate_class = j.plate_class;
}

namespace {

struct CentralPlate {
    double fh = 0.0;
    double My = 0.0;
    int code = 0;
};

CentralPlate Prepare_Central_Plate(double d, int kind, int predrilled, int stainless, int threaded_rod,
                                   int fitted_bolt, double alpha_1, double t1, double rho_1, int type_1, int grade_1,
                                   double f_u, bool design) {
    CentralPlate c;
    const double d_emb = (kind == 30 && !fitted_bolt) ? d + 1.0 : d;
    c.code = Calc_Embedding_Strengths(&c.fh, nullptr, kind, d_emb, predrilled, alpha_1, 0.0, t1, t1, rho_1, rho_1,
                                      type_1, 12, grade_1, -1, nullptr, nullptr);
    c.My = Joint_Yield_Moment(kind, d, f_u, stainless, threaded_rod, design);
    return c;
}

std::array<double, 3> Central_Plate_Modes(double fh, double t, double d, double My, double dR) {
    // Each shear plane is treated like a thick side plate with the full t1, whatever the plate's
    // thickness, which is not a parameter.
    return {fh * t * d - dR, Plate_Mode_One_Hinge(fh, t, d, My),
            std::numbers::sqrt2 * Plate_Mode_Two_Hinges(fh, d, My)};
}

}  // namespace

void Calc_Central_Plate_Joint(int method, double d, int kind, int predrilled, int stainless, int threaded_rod,
                              int fitted_bolt, double alpha_1, double t1, double rho_1, int type_1, int grade_1,
                              double f_u, ConnectionResult* out) {
    if (!out) return;
    const CentralPlate p = Prepare_Central_Plate(d, kind, predrilled, stainless, threaded_rod, fitted_bolt, alpha_1,
                                                 t1, rho_1, type_1, grade_1, f_u, false);
    const Flavour flavour = Characteristic_Flavour(method);
    const auto raw = Central_Plate_Modes(p.fh, t1, d, p.My, out->delta_Rk);
    const ModeValue m16 = Make_Mode(16, raw[0], flavour);
    const ModeValue m17 = Make_Mode(17, raw[1], flavour);
    const ModeValue m18 = Make_Mode(18, raw[2], flavour);
    // Takes the smallest quotient; on a tie the lower mode number stays.
    ModeValue g = m16;
    if (m17.q < m16.q)
        g = m17.q > m18.q ? m18 : m17;
    else
        g = m16.q > m18.q ? m18 : m16;
    out->gamma_M = Mode_Divisor(g.mode, flavour);
    out->Rk = g.value;
    out->Rd = g.q;
    out->My_k = p.My;
    out->rule_Rk = g.mode;
    out->f_uk_used = f_u;
    out->fh_1 = p.fh;
    out->note_code = p.code;
}

void Calc_Central_Plate_Joint_Design(double gamma_M_1, double /*gamma_M_2*/, double gamma_M_steel, double kmod_1,
                                     double d, int kind, int predrilled, int stainless, int threaded_rod,
                                     int fitted_bolt, double alpha_1, double t1, double rho_1, int type_1,
                                     int grade_1, double f_u, ConnectionResult* out, double delta_Rd) {
    if (!out) return;
    const CentralPlate p = Prepare_Central_Plate(d, kind, predrilled, stainless, threaded_rod, fitted_bolt, alpha_1,
                                                 t1, rho_1, type_1, grade_1, f_u, true);
    const double fh_d = kmod_1 * p.fh / gamma_M_1;
    const double My_d = p.My / gamma_M_steel;
    const auto R = Central_Plate_Modes(fh_d, t1, d, My_d, delta_Rd);
    // Mode 18 has to be smaller than both others; ties therefore report the lower number, as in
    // the characteristic function. The undivided values may be compared because the factors are
    // already in fh_d and My_d.
    int mode = 16;
    if (R[2] < R[0] && R[2] < R[1])
        mode = 18;
    else if (R[1] < R[0])
        mode = 17;
    out->Rd = std::min({R[0], R[1], R[2]});
    out->My_d = My_d;
    out->rule_Rd = mode;
    out->f_uk_used = f_u;
    out->fh_1d = fh_d;
}
