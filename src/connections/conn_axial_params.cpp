// Parameters of the axial resistance of dowel-type fasteners: withdrawal
// (f_ax,k under DIN EN 1995-1-1, f1,k under DIN 1052), head pull-through
// (f_head,k, f2,k) of the nail, screw and approved-screw families, washer
// bearing areas and the effective number of nails in a row.

#include "connections/conn_axial_params.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_helpers.h"
#include "connections/conn_predicates.h"

namespace {

// Density counts only up to 500 kg/m3, so parameters built on its square level off there. A smooth
// nail under EC5 gets 20e-6 * 500^2 = 5.0 N/mm2 at 500 and also at 550.
double Capped(double rho) { return std::min(rho, 500.0); }

// DIN EN 1995-1-1 without the German annex's own rules.
bool Ec5_Without_Annex() { return Design_Code_Is_EC5() && !Annex_Is_German(); }

// Load-bearing class 1, 2 or 3 of a special nail (16..24, 34..42), 0 else.
int Special_Nail_Class(int kind) {
    // Kinds run in triples: the quotient gives the load-bearing class and the remainder the head
    // class. Kind 23 is 7 past 16, so class 1 + 7 / 3 = 3 and head 7 % 3 = 1 (B).
    if (kind >= 16 && kind <= 24) return 1 + (kind - 16) / 3;
    if (kind >= 34 && kind <= 42) return 1 + (kind - 34) / 3;
    return 0;
}

// Head class 0 (A), 1 (B), 2 (C) of a special nail.
int Special_Nail_Head_Class(int kind) { return kind >= 34 ? (kind - 34) % 3 : (kind - 16) % 3; }

// Steps 2..5 of the ASSY head rule on a head value f: the panel value 8,
// the thin-panel rule and the minimum head of 1.8 d1.
double Finish_Head_Param(double f, double D, double d1, double t, int type) {
    bool thin_check = false;
    // The margins of 0.001 keep nominal 12 and 20 mm inside the band when a thickness carries
    // rounding noise.
    if ((type >= 4 && type <= 11) || type == 18 || type == 19) {
        if (t >= 11.999 && t <= 20.001) f = 8.0;
        else if (t < 11.999) thin_check = true;
    } else if (type >= -13 && type <= -10) {
        if (t >= 11.999 && t <= 20.001) f = 8.0;
        thin_check = t < 12.0;
    }
    // A thin panel that may carry the head keeps the f passed in; one that may not gives 0
    // whatever the family's value.
    if (thin_check && !Thin_Panel_Carries_Head(type, t, D)) return 0.0;
    // With d1 = 8 the head needs at least 14.4 mm. This also cancels the panel value of 8 set
    // above.
    if (D < 1.8 * d1) return 0.0;
    return f;
}

// The pieces meet at their ends: 13 at D = 16 and at 22, then down to 8 at 32. Larger heads give
// 0, so a caller that wants a value beyond 32 must cap D first.
double Spax_Curve_1(double D) {
    if (D <= 16.001) return 29.0 - D;
    if (D <= 22.001) return 13.0;
    if (D <= 32.001) return 16.0 - (D - 16.0) * 0.5;
    return 0.0;
}

double Spax_Curve_2(double D) {
    if (D <= 16.001) return 27.0 - D;
    if (D <= 32.001) return 11.0 - (D - 16.0) * 0.2;
    return 0.0;
}

// A washer always selects curve 1. Without one, kinds 11 and 13 take curve 2, kind 44 does so only
// for three head codes, and other kinds stay on curve 1.
bool Spax_Uses_Curve_2(int kind, int head_code, bool no_washer) {
    if (!no_washer) return false;
    if (kind == 44) return head_code == 1 || head_code == 2 || head_code == 4;
    return kind == 11 || kind == 13;
}

}  // namespace

bool Thin_Panel_Carries_Head(int type, double t, double D) {
    double t_min = 0.0;
    switch (type) {
        case 4: case 7: case 10: case 11: case 19: case -11: case -10: t_min = 8.0; break;
        case 6: case 8: t_min = 6.0; break;
        default: return false;  // gypsum boards and every other type carry no head
    }
    // Both limits must hold. Type 7 at t = 10 carries D = 8 (9.6 needed) but not D = 9 (10.8
    // needed). No upper thickness is tested, so callers ask only for panels below about 12 mm.
    return t >= t_min && t >= 1.2 * D;
}

double Get_Withdrawal_Param_Nail(int kind, double moisture, int predrilled, int predrill_le_core, double rho) {
    const double r2 = Sq(Capped(rho));
    const bool ec5 = Design_Code_Is_EC5();
    if (kind > 42) return 0.0;
    if (kind == 0) return (ec5 ? 20e-6 : 18e-6) * r2;
    if (kind == 1) {
        if (ec5) return 20e-6 * r2 * (moisture > 20.0 ? 2.0 / 3.0 : 1.0);
        return 18e-6 * r2 * (moisture > 20.0 ? 0.3333333 : 1.0);
    }
    // This removes the kinds without a class, so the default branch of the switch below sees class
    // 1 only.
    if (kind < 16 || (kind >= 25 && kind <= 33)) return 0.0;
    double f = 0.0;
    switch (Special_Nail_Class(kind)) {
        // Class 3 depends on the annex and ignores predrilling, while classes 1 and 2 drop to 0 in
        // predrilled holes under EC5 with any annex.
        case 3: f = Ec5_Without_Annex() ? 0.0 : 50e-6 * r2; break;
        case 2: f = (ec5 && predrilled) ? 0.0 : 40e-6 * r2; break;
        default: f = (ec5 && predrilled) ? 0.0 : 30e-6 * r2; break;
    }
    return predrill_le_core ? f * 0.7 : f;
}

double Get_Withdrawal_Param_Assy(double d) {
    if (d >= 2.99 && d <= 5.001) return 12.0;
    if (d >= 5.99 && d <= 7.001) return 11.5;
    if (d >= 7.99 && d <= 8.001) return 11.0;
    return 10.0;
}

double Get_Withdrawal_Param_Spax(double d) {
    if (d < 6.0) return 14.0;
    if (d <= 8.001) return 12.0;
    if (d <= 10.001) return 11.5;
    if (d <= 12.001) return 11.0;
    return 10.0;
}

double Get_Withdrawal_Param_Screw(int kind, double rho, double d) {
    // Without the German annex EC5 gives no screw value here, approved screws included. Any later
    // EC5 branch therefore implies the German annex.
    if (Ec5_Without_Annex()) return 0.0;
    const double r2 = Sq(Capped(rho));
    if (kind >= 2 && kind <= 4) return 60e-6 * r2;
    if (kind >= 5 && kind <= 7) return 70e-6 * r2;
    if (kind >= 8 && kind <= 10) return 80e-6 * r2;
    if (kind == 11 || kind == 12 || kind == 13 || kind == 44) return Get_Withdrawal_Param_Spax(d);
    if (kind == 14 || kind == 15 || kind == 43) return Design_Code_Is_EC5() ? Get_Withdrawal_Param_Assy(d) : 80e-6 * r2;
    return 0.0;
}

double Get_Head_Param_Nail(int kind, int fibre_saturated, double rho) {
    const double r2 = Sq(Capped(rho));
    const bool ec5 = Design_Code_Is_EC5();
    double f = 0.0;
    if (kind == 0 || kind == 1) {
        f = (ec5 ? 70e-6 : 60e-6) * r2;
    } else if (Special_Nail_Class(kind) > 0) {
        // The head class is a bare remainder without a range check, so it is read only after
        // Special_Nail_Class has accepted the kind.
        const int head = Special_Nail_Head_Class(kind);
        const double base = kind >= 34 ? 120e-6 : 60e-6;
        f = Ec5_Without_Annex() ? 0.0 : (base + 20e-6 * head) * r2;
    }
    if (ec5 && fibre_saturated) f *= 2.0 / 3.0;
    return f;
}

double Get_Head_Param_Screw(int kind, int type, double rho, double t, double D, int washer) {
    if (Ec5_Without_Annex()) return 0.0;
    if (kind >= 2 && kind <= 10) {
        const int head = (kind - 2) % 3;  // 0 A, 1 B, 2 C
        static constexpr double kFactor[] = {60e-6, 80e-6, 100e-6};
        static constexpr double kCapped[] = {15.000000000000002, 20.0, 25.0};
        // The constants are the factors times 500^2, for example 60e-6 * 250000 = 15, so the value
        // stays level above 500. Change both tables together.
        return rho <= 500.0 ? kFactor[head] * rho * rho : kCapped[head];
    }
    if (kind < 2 || kind > 13) return 0.0;
    // With D held at 32 the curves below end at 8.0 and 7.8 instead of running on downwards.
    const double Dc = std::min(D, 32.0);
    const bool panel = Is_Panel_Material(type) != 0;
    double f = 0.0;
    if (panel && t <= 20.0) {
        // 11.552 is 80e-6 * 380^2, so density counts only up to 380 for these thin panels.
        f = t >= 11.999 ? 8.0 : (rho > 380.0 ? 11.552000000000001 : 80e-6 * rho * rho);
    } else {
        // Same lines as Spax_Curve_1 and Spax_Curve_2, but with breaks at 16.1 and 22.1. Swapping
        // in those helpers would shift results just above 16 and 22 mm.
        const bool curve_1 = kind == 12 || washer;
        f = curve_1 ? (Dc <= 16.1 ? 29.0 - Dc : Dc <= 22.1 ? 13.0 : 16.0 - (Dc - 16.0) * 0.5)
                    : (Dc <= 16.1 ? 27.0 - Dc : 11.0 - (Dc - 16.0) * 0.2);
        if (!panel) return f;
        if (t >= 11.999 && t <= 20.001) f = 8.0;
        else if (t > 20.001) return f;
    }
    if (t >= 12.0) return f;
    return Thin_Panel_Carries_Head(type, t, Dc) ? f : 0.0;
}

double Get_Head_Param_Assy(double D, double washer_d, double d1, double t, int type) {
    const double f = (washer_d > 0.0 || D > 19.0) ? 10.0 : 13.0;
    return Finish_Head_Param(f, D, d1, t, type);
}

double Get_Head_Param_Spax(int kind, int head_code, double D, double d1, double washer_d, double t, int type) {
    const bool curve_2 = washer_d <= 32.0 && Spax_Uses_Curve_2(kind, head_code, washer_d <= 1.0);
    // Above D = 32 the curve gives 0, yet a panel of 12 to 20 mm still receives 8 in the finishing
    // step.
    const double f = curve_2 ? Spax_Curve_2(D) : Spax_Curve_1(D);
    return Finish_Head_Param(f, D, d1, t, type);
}

double Get_Head_Param_Assy_Capped(double D, double d1, double t, int type) {
    // The capped diameter also enters the 1.8 d1 and 1.2 D checks, not just the choice between 10
    // and 13.
    const double Dc = std::min(D, 32.0);
    return Finish_Head_Param(Dc > 19.0 ? 10.0 : 13.0, Dc, d1, t, type);
}

double Get_Head_Param_Spax_Alt(int kind, int head_code, double D, double d1, int washer, double t, int type) {
    const bool curve_2 = Spax_Uses_Curve_2(kind, head_code, washer == 0);
    // 7.8 and 8.0 are the end values of the two curves at D = 32, where the uncapped curves would
    // return 0.
    if (D > 32.0) return Finish_Head_Param(curve_2 ? 7.8 : 8.0, 32.0, d1, t, type);
    return Finish_Head_Param(curve_2 ? Spax_Curve_2(D) : Spax_Curve_1(D), D, d1, t, type);
}

// D must exceed d + 1, as the difference is not clamped and would turn negative.
double Calc_Washer_Area(double d, double D) { return (D * D - Sq(d + 1.0)) * kQuarterPi; }

// 12t governs once t is below d / 3: for d = 12 and t = 3 the effective diameter is 36, not 48.
double Calc_Plate_Washer_Area(double d, double t) { return (Sq(std::min(4.0 * d, 12.0 * t)) - Sq(d + 1.0)) * kQuarterPi; }

double Calc_Washer_Bearing_Area(double d, double D) {
    const double hole = kConnPi * Sq(d + 2.0) / 4.0;
    // Under EC5 the net area counts three times, with a hole 2 mm wider than the bolt.
    if (Design_Code_Is_EC5()) return 3.0 * (kConnPi * D * D / 4.0 - hole);
    struct Row {
        double lo, hi, area;
    };
    static constexpr Row kRows[] = {{21, 23, 390},   {27, 29, 664},   {33, 35, 1020},  {43, 45, 1550},
                                    {55, 57, 2670},  {71, 73, 4270},  {84, 86, 6080},  {104, 106, 9430}};
    // A washer within 1 mm of a tabulated size takes the table's area, whatever the bolt diameter.
    for (const Row& r : kRows)
        if (D >= r.lo && D <= r.hi) return r.area;
    // For d = 12 and D = 40 the strip adds 40 * min(8, 60) = 320, giving about 1257 + 320 - 154 =
    // 1423 mm2.
    return kConnPi * D * D / 4.0 + D * std::min(4.0 * d - D, 60.0) - hole;
}

double Calc_Nail_Row_Kef(double d, double a1, int predrilled) {
    // Linear between the spacings 14d, 10d, 7d and 4d with values 1.0, 0.85, 0.7 and, if
    // predrilled, 0.5. Spacing 12d gives 0.85 + 0.15 * 2 / 4 = 0.925.
    if (a1 > 14.0 * d) return 1.0;
    if (a1 >= 10.0 * d) return 0.85 + 0.15 * (a1 - 10.0 * d) / (4.0 * d);
    if (a1 >= 7.0 * d) return 0.7 + 0.15 * (a1 - 7.0 * d) / (3.0 * d);
    // Without predrilling one line through the origin serves every spacing below 7d, giving 0.4 at
    // 4d. Predrilled nails reach 0.5 there and then fall linearly to 0.
    if (a1 >= 4.0 * d) return predrilled ? 0.5 + 0.2 * (a1 - 4.0 * d) / (3.0 * d) : 0.7 * a1 / (7.0 * d);
    return predrilled ? 0.5 * a1 / (4.0 * d) : 0.7 * a1 / (7.0 * d);
}
