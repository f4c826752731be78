// Characteristic embedding strengths f_h,1,k and f_h,2,k [N/mm2] of the two
// members of a dowel-type joint (DIN EN 1995-1-1 8.3.1, 8.5.1, 8.6 with the
// German annex; DIN 1052 12.3, 12.5, 12.6).

#include "connections/conn_embedding.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_predicates.h"

namespace {

// Finds the embedding strength of each member of a joint from its material type, the fastener
// diameter, density, thickness and load angle. Calc_Embedding_Strengths first lets
// Embedding_Uses_Nail_Rules choose between the nail and the bolt formulas, evaluates each member
// that is not a metal plate, fills in the plate members and then checks the values. A material
// without a formula yields 0, which that check turns into a message code. Angles are in radians
// throughout. The small functions at the end offer single formulas for direct use.
constexpr int kUserType = -999;

// Angle factor k90 sin^2 a + cos^2 a.
double Angle_Divisor(double k90, double alpha) {
    // The divisor runs from 1 along the grain to k90 across it. With k90 = 1 it is 1 at every
    // angle, which is how the k90_one cases switch the angle influence off.
    const double s = std::sin(alpha);
    const double c = std::cos(alpha);
    return k90 * s * s + c * c;
}

// Product of powers, so an exponent of 0 drops its quantity from the law. A missing or undefined
// law gives 0, which ends as code 158 or 159 in Calc_Embedding_Strengths.
double User_Law(const EmbeddingLaw* law, double d, double t, double rho, bool* ok) {
    if (!law || !law->defined) {
        *ok = false;
        return 0.0;
    }
    *ok = true;
    return law->c0 * std::pow(d, law->c1) * std::pow(t, law->c2) * std::pow(rho, law->c3);
}

// Embedding strength of one member under the nail rules. `k90_one` is the
// DIN 1052 rule for d <= 8 mm.
double Nail_Rule(int type, double d, bool predrilled, double alpha, double t, double rho, int ijoist,
                 const EmbeddingLaw* law, bool k90_one) {
    double f = 0.0;
    switch (type) {
        case 0: case 1: case 2: case 3: case 17: case 18: case -10:
            // For d = 4 and rho = 350 this gives about 27.6 predrilled and 18.9 without
            // predrilling.
            f = predrilled ? 0.082 * (1.0 - 0.01 * d) * rho : 0.082 * rho * std::pow(d, -0.3);
            break;
        case 19: case -11: case -12: case -13:
            f = predrilled ? 0.8 * 0.082 * (1.0 - 0.01 * d) * rho : 0.082 * rho * std::pow(d, -0.3);
            // Only these two types in an I-joist with t below 3.1 are cut to a third; the strength
            // jumps at that thickness instead of changing gradually.
            if ((type == -12 || type == -13) && ijoist && t < 3.1) f /= 3.0;
            break;
        case 6:
            f = predrilled ? 0.11 * (1.0 - 0.01 * d) * rho : 0.11 * rho * std::pow(d, -0.3);
            break;
        case 4: case 7:
            // These board formulas use the thickness in place of the density, so rho has no effect
            // on them.
            f = predrilled ? 50.0 * std::pow(d, -0.6) * std::pow(t, 0.2) : 65.0 * std::pow(d, -0.7) * std::pow(t, 0.1);
            break;
        case 5:
            f = 3.9 * std::pow(d, -0.6) * std::pow(t, 0.7);
            break;
        case 8:
            f = 30.0 * std::pow(d, -0.3) * std::pow(t, 0.6);
            break;
        case 9:
            f = 7.0 * std::pow(d, -0.7) * std::pow(t, 0.9);
            break;
        case 10: case 11: {
            const double k90 = k90_one ? 1.0 : 1.3 + 0.015 * d;
            f = 37.0 * (1.0 - 0.01 * d) / Angle_Divisor(k90, alpha);
            break;
        }
        case kUserType: {
            bool ok = false;
            f = User_Law(law, d, t, rho, &ok);
            break;
        }
        default:
            f = 0.0;
            break;
    }
    return f;
}

double Bolt_Rule(int type, double d, double alpha, double t, double rho, const EmbeddingLaw* law, bool k90_one) {
    const double fh0 = 0.082 * (1.0 - 0.01 * d) * rho;
    // For d = 12 and rho = 350, fh0 is about 25.3; k90 = 1.35 + 0.18 = 1.53 lowers it to about
    // 16.5 across the grain.
    auto angled = [&](double k90) { return fh0 / Angle_Divisor(k90_one ? 1.0 : k90, alpha); };
    switch (type) {
        case 0: case 2: case 3:
            return angled(1.35 + 0.015 * d);
        case 1: case 17:
            return angled(0.90 + 0.015 * d);
        case 18: case 19: case -11: case -12: case -13:
            return angled(1.30 + 0.015 * d);
        case 10: case 11:
            return 37.0 * (1.0 - 0.01 * d) / Angle_Divisor(k90_one ? 1.0 : 1.30 + 0.015 * d, alpha);
        case 6:
            return 0.11 * (1.0 - 0.01 * d) * rho;
        case 4: case 7:
            return 50.0 * std::pow(d, -0.6) * std::pow(t, 0.2);
        case 9:
            return 7.0 * std::pow(d, -0.7) * std::pow(t, 0.9);
        case kUserType: {
            bool ok = false;
            return User_Law(law, d, t, rho, &ok);
        }
        default:
            return 0.0;  // gypsum board, fibre board and types without a rule
    }
}

}  // namespace

// Also settles which predrilling state the formulas use, since one case overrides the caller's
// flag. The output pointer may be null.
bool Embedding_Uses_Nail_Rules(int kind, double d, int predrilled, int* predrilled_used) {
    int p = predrilled;
    bool nail = false;
    if (kind == 0 || kind == 1 || Is_Special_Nail(kind)) {
        nail = true;
    } else if (Is_Wood_Screw(kind)) {
        // The extra 0.01 in the diameter limits keeps a nominal size with a small rounding error
        // on the intended side.
        if (d <= 6.01) {
            nail = true;
        } else if (!Design_Code_Is_EC5() && d <= 8.01) {
            nail = true;
            // Wood screws above 6 and up to 8 mm under the other design code use the predrilled
            // formula whatever the caller passed.
            p = 1;
        }
    } else if (Is_Screw_System(kind)) {
        // A screw system leaves the nail rules only when it is both predrilled and thicker than 8
        // mm.
        nail = !(predrilled && d > 8.01);
    }
    if (predrilled_used) *predrilled_used = p;
    return nail;
}

int Calc_Embedding_Strengths(double* fh_1, double* fh_2, int kind, double d, int predrilled, double alpha_1,
                             double alpha_2, double t1, double t2, double rho_1, double rho_2, int type_1,
                             int type_2, int ijoist_1, int ijoist_2, const EmbeddingLaw* law_1,
                             const EmbeddingLaw* law_2) {
    int p = predrilled;
    const bool nail = Embedding_Uses_Nail_Rules(kind, d, predrilled, &p);
    const bool k90_one = !Design_Code_Is_EC5() && d <= 8.0;
    const bool plate_1 = Is_Metal_Plate(type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(type_2) != 0;

    double f1 = 0.0;
    double f2 = 0.0;
    if (nail) {
        double r1 = rho_1;
        double r2 = rho_2;
        // Two solid timber members share the lower density, so 350 and 420 both count as 350. The
        // bolt branch keeps each member's own density.
        if (Is_Solid_Timber(type_1) && Is_Solid_Timber(type_2)) r1 = r2 = std::min(rho_1, rho_2);
        // Type -10 is softwood only within the solid-timber pair.
        auto member = [&](int type, double alpha, double t, double rho, int ij, const EmbeddingLaw* law) {
            if (type == -10 && !(Is_Solid_Timber(type_1) && Is_Solid_Timber(type_2))) return 0.0;
            return Nail_Rule(type, d, p != 0, alpha, t, rho, ij, law, k90_one);
        };
        if (!plate_1) f1 = member(type_1, alpha_1, t1, r1, ijoist_1, law_1);
        if (!plate_2) f2 = member(type_2, alpha_2, t2, r2, ijoist_2, law_2);
        // A plate as member 1 takes over the strength of member 2, so this must come before f2 is
        // cleared for a plate as member 2.
        if (plate_1) f1 = f2;
        if (plate_2) f2 = 0.0;
    } else {
        if (!plate_1) f1 = Bolt_Rule(type_1, d, alpha_1, t1, rho_1, law_1, k90_one);
        if (!plate_2) f2 = Bolt_Rule(type_2, d, alpha_2, t2, rho_2, law_2, k90_one);
        if (plate_1) f1 = f2;
        // Unlike in the nail branch, a plate as member 2 mirrors member 1 here instead of getting
        // 0.
        if (plate_2) f2 = f1;
    }
    if (fh_1) *fh_1 = f1;
    if (fh_2) *fh_2 = f2;

    // Both strengths are already written when a code is returned. Plates are exempt, and member 2
    // is tested first, so 159 is reported when both members fail.
    if (!plate_2 && f2 <= 0.001) return 159;
    if (!plate_1 && f1 <= 0.001) return 158;
    if (k90_one && !nail) return 1008;
    // Under the nail rules only types 10 and 11 depend on the load angle, so only they are
    // reported for k90 = 1; under the bolt rules the code is returned for every material.
    if (k90_one && nail && (type_1 == 10 || type_1 == 11 || type_2 == 10 || type_2 == 11)) return 1008;
    return 0;
}

double Calc_Fh_Timber(double d, double rho, int predrilled) {
    return predrilled ? 0.082 * (1.0 - 0.01 * d) * rho : 0.082 * rho * std::pow(d, -0.3);
}

double Calc_Fh_Plywood(double d, double rho, int predrilled) {
    return predrilled ? 0.11 * (1.0 - 0.01 * d) * rho : 0.11 * rho * std::pow(d, -0.3);
}

double Calc_Fh_Osb(double d, double t, int predrilled) {
    return predrilled ? 50.0 * std::pow(d, -0.6) * std::pow(t, 0.2) : 65.0 * std::pow(d, -0.7) * std::pow(t, 0.1);
}

double Calc_Fh_Fibre_Board(double d, double t) { return 30.0 * std::pow(d, -0.3) * std::pow(t, 0.6); }

double Calc_Fh_Gypsum_Board(double d, double t) { return 3.9 * std::pow(d, -0.6) * std::pow(t, 0.7); }

// Strength along the grain, without an angle factor: d = 10 gives 33.3.
double Calc_Fh_Kerto(double d) { return 37.0 * (1.0 - 0.01 * d); }

double Calc_Fh0_Bolt(double d, double rho) { return 0.082 * (1.0 - 0.01 * d) * rho; }

// A type without an angle rule returns 0, so a caller must test for that before dividing by the
// result. The early return for small diameters gives 1 for any type.
double Get_K90(int material_type, double d) {
    if (!Design_Code_Is_EC5() && d <= 8.0) return 1.0;
    switch (material_type) {
        case -13: case -12: case -11: case 10: case 11: case 13: case 18: case 19:
            return 1.30 + 0.015 * d;
        case -10: case 0: case 2: case 3:
            return 1.35 + 0.015 * d;
        case 1: case 17:
            return 0.90 + 0.015 * d;
        default:
            return 0.0;
    }
}

// The three angles act as independent divisors. With d = 8 and rho = 350 the numerator is about
// 21.0; all angles at 0 give a divisor of 1.2 * 2.5 = 3 and a strength of about 7.0. Since k stays
// below 1 up to d = 20.8, a larger angle a raises the strength for thinner screws.
double Calc_Fh_Inclined_Screw(double rho, double d, double a, double b, double c) {
    const double k = 0.5 + 0.024 * d;
    const auto sq = [](double x) { return x * x; };
    const double den = (k * sq(std::sin(a)) + sq(std::cos(a))) * (1.2 * sq(std::cos(b)) + sq(std::sin(b))) *
                       (2.5 * sq(std::cos(c)) + sq(std::sin(c)));
    return 0.082 * rho * std::pow(d, -0.15) / den;
}
