// Floor vibration: the closed-form frequency and point-load deflection of a
// floor strip, and the quantities of the criteria of DIN EN 1995-1-1, 7.3.3
// (unit-impulse velocity, heel drop, resonance acceleration) and of the
// walking acceleration of the TU München method.

#include <algorithm>
#include <cmath>

#include "checks/vibration_check.h"
#include "connections/conn_vibration.h"
#include "materials/clt.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"

namespace {

// Turns the geometry, stiffness and mass of a floor strip into a frequency and a point-load
// deflection by closed formulas, then into the quantities and limits that the evaluation compares.
// Input, working switches and results travel through the shared floor vibration state, so the
// input and switches must be set before either calculation runs. The approximation stores its
// frequency before it calls the criteria, because the walking acceleration reads the stored value
// while the velocities use the argument. Lengths are carried in metres and stiffness in MNm²/m,
// which is why values are converted where they are read.
bool Is_I_Joist(int type) { return type == -13 || type == -12; }

// Modulus E [kN/m²] of the joists' material.
double Joist_Modulus(const FloorVibrationInput& in) {
    double E = 0;
    // The entered loading mode counts for LVL panels alone; other materials are looked up with
    // mode 6.
    const int mode = Is_Lvl_Panel_Material(in.material_type) ? in.loading_mode : 6;
    Get_Material_Stiffness(in.material_type, in.grade, mode, in.h, &E, nullptr, nullptr, nullptr);
    return E;
}

// Longitudinal stiffness per metre [MNm²/m] of a joist floor, with its
// modulus [MN/m²] and second moment per metre [m⁴/m].
struct JoistStiffness {
    double El = 0, Il = 0, EIl = 0;
};
// A spacing that is not positive, or a product without usable values, gives zeros instead of a
// division by zero. Unless a screed adds stiffness, the approximation then ends with deflection 0.
JoistStiffness Joist_Stiffness(const FloorVibrationInput& in) {
    JoistStiffness j;
    const double s = in.spacing;
    if (!(s > 0)) return j;
    if (Is_I_Joist(in.material_type)) {
        const I_Joist_Product* p = Find_I_Joist_Key(in.material_type, in.grade);
        if (!p || !p->maker_values || !(p->iy > 0)) return j;
        const double EI = p->value37;       // kNm²
        const double I = p->iy * 1e-8;      // m⁴
        // The modulus is calculated back from EI so that El · Il equals EIl. With EI = 1000 kNm²,
        // I = 2e-4 m⁴ and s = 0.5 m, El is 5000, Il is 4e-4 and EIl is 2.
        j.El = EI / I / 1000.0;
        j.Il = I / s;
        j.EIl = EI / 1000.0 / s;
        return j;
    }
    j.El = Joist_Modulus(in) / 1000.0;
    // Centimetres become metres and one joist is spread over its spacing: h = 24, b = 10 and s =
    // 0.625 give 1.152e-4 / 0.625 = 1.84e-4 m⁴/m.
    j.Il = std::pow(in.h / 100.0, 3) * (in.b / 100.0) / 12.0 / s;
    j.EIl = j.Il * j.El;
    return j;
}

// The effective stiffness takes its span in metres.
double Clt_Stiffness(const FloorVibrationInput& in, int d, int with_shear, double span_m) {
    if (!in.has_clt) return 0.0;
    return (with_shear ? Calc_Clt_Effective_Stiffness(&in.clt, d, span_m) : Calc_Clt_Bending_Stiffness(&in.clt, d)) /
           1000.0;
}

double Screed_Stiffness(const FloorVibrationInput& in) {
    // N/mm² equals MN/m², so only the thickness needs converting: 50 mm at 20000 N/mm² gives about
    // 0.21 MNm²/m.
    return in.screed_modulus * std::pow(in.screed_thickness / 1000.0, 3) / 12.0;
}

}  // namespace

void Calc_Vibration_Criteria(int with_quasi, double f1) {
    FloorVibrationState& st = Floor_Vibration_State();
    const FloorVibrationInput& in = st.input;
    FloorVibrationWork& work = st.work;
    FloorVibrationResults& r = st.results;
    const double B = in.room_width / 1000.0;
    const double zeta = in.damping;
    const FloorSpans spans = Floor_Spans();
    const double L = spans.longest, Lmin = spans.shortest;
    const double m = Floor_Mass_Per_Area(with_quasi, spans);
    const double wL = st.load_width;
    r.criteria_mass = m;

    // stiffness per metre
    double EIl = 0, EIq = 0;
    const bool joists = in.floor_kind == -1 || in.floor_kind == 2;
    if (in.floor_kind == 0) {
        const int d = in.direction, dq = 1 - in.direction;
        // the longitudinal effective stiffness for the whole length, as the
        // approximation and the plate model take it
        EIl = Clt_Stiffness(in, d, in.shear_deformation, spans.total);
        EIq = Clt_Stiffness(in, dq, in.shear_deformation, 4.0 * Lmin);
    } else if (joists) {
        EIl = Joist_Stiffness(in).EIl;
    }
    if (in.screed_stiffness) {
        const double EIs = Screed_Stiffness(in);
        EIl += EIs;
        if (work.plate_action) EIq += EIs;
    }
    // A single span passes ratio 0. The test of L keeps a floor without length from dividing by
    // zero.
    const double k = spans.spans.size() <= 1 ? Calc_Span_Ratio_Factor(0.0)
                                            : Calc_Span_Ratio_Factor(L > 0 ? Lmin / L : 0.0);

    // walking acceleration of the TU München method
    {
        // The band picks the load factor and the exciting frequency. At f = 4.5 the load follows
        // the floor, so q = 1 and the root shrinks to 2ζ; at f = 8 the starting values stay and q
        // = 8 / 6.9 = 1.16. At q = 1 damping alone bounds the result, so it must be positive.
        const double f = r.frequency;
        double alpha = 0.06, fe = 6.9;
        if (f <= 3.4) {
            alpha = 0.06;
            fe = 6.9;
        } else if (f <= 5.1) {
            alpha = 0.2;
            fe = f;
        } else if (f <= 6.9) {
            alpha = 0.06;
            fe = f;
        }
        const double Mstar = m * (L / 2.0) * (B / 2.0);
        const double F0 = 700.0;
        double a = 0;
        if (spans.spans.size() <= 1) {
            const double q = f / fe;
            a = 0.4 * F0 * alpha / (Mstar * std::sqrt((q * q - 1) * (q * q - 1) + (2 * zeta * q) * (2 * zeta * q)));
        } else {
            a = 56.0 / (k * m * B * L * zeta);
        }
        // Stored for this method alone; the EC5 acceleration at the end of the function fills the
        // same two fields for method 0.
        if (in.method == 1) {
            r.acceleration = a;
            work.accel_limit = in.floor_use == 0 ? 0.05 : 0.1;
        }
    }

    // unit-impulse and heel-drop velocities of DIN EN 1995-1-1, 7.3.3
    const double f = f1;
    if (joists && EIq < 1e-6) {
        // With k = 1, m = 100, wL = 0.6 and L = 5, D is 150 + 50 = 200, so v is 0.005 and the
        // heel-drop velocity 0.275.
        const double D = k * (m * wL * L / 2.0) + 50.0;
        // v without n40: the closed forms leave it uncomputed
        if (in.solution == 1) r.n40 = VIBRATION_NOT_COMPUTED;
        r.velocity = 1.0 / D;
        r.heel_velocity = 55.0 / D;
        r.single_joist_velocity = true;
        r.span_ratio_factor = k;
        r.span_ratio = spans.spans.size() <= 1 || !(L > 0) ? 0.0 : Lmin / L;
        r.longest_span = L;
        r.load_width = wL;
    } else {
        const double ratio = 40.0 / f;
        // Beyond 40 Hz the bracket turns negative, and its fourth root would be not-a-number.
        if (ratio * ratio >= 1.0) {
            const double R = std::pow(B / L, 4) * (ratio * ratio - 1.0);
            // Without plate action the factor 1000 replaces EIl / EIq, even where a CLT floor has
            // a transverse stiffness. For f = 8 and B = L, R is 24; a stiffness ratio of 10 then
            // gives the fourth root of 240, about 3.94.
            r.n40 = (work.plate_action && EIq > 1e-6) ? std::pow(R * EIl / EIq, 0.25) : std::pow(1000.0 * R, 0.25);
        } else {
            // above 40 Hz no first-order mode lies below 40 Hz (7.7)
            r.n40 = 0.0;
        }
        r.velocity = 4.0 * (0.4 + 0.6 * r.n40) / (m * B * L + 200.0);
        r.heel_velocity = Calc_Stiffness_Ratio_Term(B, L, EIl, EIq) * 950.0 / (B * L * f * m * k);
    }
    const double b = Calc_Vibration_Limit_B(work.stiffness_limit);
    // With b = 100, f = 8 and ζ = 0.01 the exponent is -0.92 and the limit about 0.0145.
    r.velocity_limit = std::pow(b, f * zeta - 1.0);
    r.heel_velocity_limit = 6.0 * std::pow(b, f * zeta - 1.0);

    // resonance acceleration of the EC5 method
    const double ma = joists ? m * wL : m;
    if (in.method == 0) {
        r.acceleration = 56.0 / (zeta * k * B * ma * L);
        work.accel_limit = 0.7;
    }
}

void Calc_Vibration_Approximation() {
    FloorVibrationState& st = Floor_Vibration_State();
    const FloorVibrationInput& in = st.input;
    const FloorVibrationWork& work = st.work;
    FloorVibrationResults& r = st.results;
    double B = in.room_width / 1000.0;
    const double Is = std::pow(in.screed_thickness / 1000.0, 3) / 12.0;
    const double s = in.spacing;
    double bef = s;
    const FloorSpans spans = Floor_Spans();
    const double L = spans.longest, Lmin = spans.shortest;

    double El = 0, Il = 0, EIl = 0, Eq = 0, Iq = 0, EIq = 0;
    if (in.floor_kind == -1 || in.floor_kind == 2) {
        const JoistStiffness j = Joist_Stiffness(in);
        El = j.El;
        Il = j.Il;
        EIl = j.EIl;
    } else if (in.floor_kind == 0 && in.has_clt) {
        const int d = in.direction, dq = 1 - in.direction;
        // The plate factor of a CLT floor rests on this width, not on the room width; the criteria
        // read the room width again for themselves.
        B = 4.0 * Lmin;
        El = Calc_Clt_Mean_Modulus(&in.clt, d) / 1000.0;
        Eq = Calc_Clt_Mean_Modulus(&in.clt, dq) / 1000.0;
        Il = Calc_Clt_Net_Second_Moment(&in.clt, d) / 1e9;
        Iq = Calc_Clt_Net_Second_Moment(&in.clt, dq) / 1e9;
        EIl = Clt_Stiffness(in, d, in.shear_deformation, spans.total);
        EIq = Clt_Stiffness(in, dq, in.shear_deformation, 4.0 * Lmin);
    }
    if (in.screed_stiffness) {
        const double EIs = in.screed_modulus * Is;
        EIl += EIs;
        if (work.plate_action) EIq += EIs;
    }
    const double kspan = spans.spans.size() >= 2 ? Calc_Span_Ratio_Poly(Lmin, L) : 1.0;
    double t = 1.0, kplate = 1.0;
    if (work.plate_action && EIq > 1e-10) {
        t = Calc_Stiffness_Ratio_Term(B, L, EIl, EIq);
        // Must be formed here, while t still holds the ratio term for the frequency; the next
        // block may replace t by the one for the load-spreading width.
        kplate = Calc_Plate_Frequency_Factor(t);
    }
    if (EIq >= 0.001 || (work.plate_action && in.screed_stiffness)) {
        if (EIl > 1e-10) t = std::pow(EIq / EIl, 0.25);
        // The load spreads over at least the spacing. With L = 5 and EIq / EIl = 1/16, t is 0.5
        // and the width 5 / 1.1 · 0.5 = 2.27 m.
        bef = std::max(s, L / 1.1 * t);
    }
    // The 1 kN load in MN and the step from metres to millimetres cancel, so no factor appears: L
    // = 5, EIl = 2 and a width of 0.625 give 2.08 mm. Zero stiffness gives 0, which the check
    // refuses as degenerate.
    const double w = (EIl > 0 && bef > 0) ? L * L * L / 48.0 / EIl / bef : 0.0;
    const double m = Floor_Mass_Per_Area(in.quasi_permanent, spans);
    const double f0 = Calc_Natural_Frequency(L, EIl * 1e6, m);
    const double f1 = f0 > 0 ? f0 * kplate * kspan : 0.0;

    r.frequency = f1;
    r.deflection = w;
    r.El = El;
    r.Eq = Eq;
    // Back to mm⁴/mm for the moments per metre; the screed's goes to mm⁴/m, hence the different
    // power of ten.
    r.Iq = Iq * 1e9;
    r.Il = Il * 1e9;
    r.screed_I = Is * 1e12;
    r.ratio_term = t;
    r.plate_factor = kplate;
    r.span_factor = kspan;
    r.effective_width = bef;
    r.EIl = EIl;
    r.EIq = EIq;
    r.mass = m;
    Calc_Vibration_Criteria(in.quasi_permanent, f1);
}
