// Unit stresses at points of the wall in the outline mode: the factors of a
// point (normal stress per unit normal force, bending moments and bimoment,
// shear stress per unit shear forces, St Venant and warping torsion), their
// combination with a load vector, and the searches for extreme unit values over
// the whole section.

#include "sections/thinwall_unit_stresses.h"

#include <cmath>

// Folds the eight loads into normal stress, shear stress and the von Mises equivalent, in that
// order in `out`. Loads and factors must refer to the same point and axes, because nothing is
// transformed here. A missing record or load vector zeroes the three results and returns 0, so a
// caller that ignores the return code still reads defined numbers.
int Dwqb_Point_Stress(const DwqbPointFactors* record, const double* loads, double* out) {
    if (!out) return 0;
    if (!record || !loads) {
        out[0] = out[1] = out[2] = 0;
        return 0;
    }
    const double N = loads[0], My = loads[1], Mz = loads[2], Vy = loads[3], Vz = loads[4], Mt = loads[5],
                 B = loads[6], Mw = loads[7];
    double sigma = 0, tau = 0;
    if (!(record->flags & DWQB_POINT_NO_NORMAL)) sigma += record->f_N * N + record->f_My * My + record->f_Mz * Mz;
    // The warping flag gates both a normal part (bimoment) and a shear part (warping torsion), so
    // setting it changes sigma and tau together.
    if (!(record->flags & DWQB_POINT_NO_WARPING)) {
        sigma += record->f_B * B;
        tau += record->f_Mw * Mw;
    }
    // St Venant torsion goes with the shear forces: the no-shear flag drops the Mt term too, while
    // the warping torsion added above stays.
    if (!(record->flags & DWQB_POINT_NO_SHEAR)) tau += record->f_Vz * Vz + record->f_Vy * Vy + record->f_T * Mt;
    out[0] = sigma;
    out[1] = tau;
    // For example, sigma 100 with tau 50 gives sqrt(10000 + 7500), about 132.3.
    out[2] = std::sqrt(sigma * sigma + 3 * tau * tau);
    return 1;
}

#include "sections/thinwall_geometry.h"
#include "sections/thinwall_line_values.h"

#include <algorithm>

namespace {

// Finds the part-tree record through the line's index in the model array, so the pointer must
// refer to an element of that array. A copy of a line lies outside the range and yields null.
const DwqbPartNode* Record_Of(const DwqbLine* line) {
    if (!line) return nullptr;
    const DwqbModel& m = Dwqb_Model();
    if (m.lines.empty() || line < m.lines.data() || line >= m.lines.data() + m.lines.size()) return nullptr;
    return Dwqb_Line_Record(static_cast<int>(line - m.lines.data()));
}

// A point of system 0, 1 or 2 in the input system (from the outline values).
void To_Input(int system, double y, double z, double* oy, double* oz) {
    const DwqbSectionValues* V = Dwqb_Whole_Values();
    const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
    // Systems 1 and 2 differ from the input system by a shift only; the axes stay parallel. If the
    // values needed for the shift are absent, the coordinates pass through unchanged.
    if (system == 1 && V) {
        y += V->yc;
        z += V->zc;
    } else if (system == 2 && S) {
        y += (*S)[0];
        z += (*S)[1];
    }
    *oy = y;
    *oz = z;
}

// Kind 1 measures the angle from the principal axes; any other kind falls back to the input axes.
int Angle_System(int angle_kind) { return angle_kind == 1 ? 1 : 0; }

}  // namespace

// Works in principal axes, where the two bending terms uncouple, and turns the moment factors to
// the requested axes at the end. Without section values the factors stay zero and the result is
// still 1; only a null `out` returns 0.
int Dwqb_Normal_Stress_Factors(double y, double z, int reference_system, double ey, double ez, int angle_kind,
                               double angle, double* out) {
    if (!out) return 0;
    out[0] = out[1] = out[2] = 0;
    const DwqbSectionValues* V = Dwqb_Whole_Values();
    if (!V) return 1;
    // The reference point is needed as an offset from the centroid. System 0 subtracts the
    // centroid, system 1 already is that offset, and system 2 first adds the shear centre.
    double ry = ey - V->yc, rz = ez - V->zc;
    if (reference_system == 1) {
        ry = ey;
        rz = ez;
    } else if (reference_system == 2) {
        const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
        const double ym = S ? (*S)[0] : 0, zm = S ? (*S)[1] : 0;
        ry = ey + ym - V->yc;
        rz = ez + zm - V->zc;
    }
    double dy = y - V->yc, dz = z - V->zc;
    // Angle between the requested axes and the principal ones. With alpha 20 degrees, an
    // input-axis angle of 30 leaves 10 to turn, whereas a kind 1 angle is used as it is.
    const double delta = angle_kind == 1 ? angle : angle - V->alpha;
    // The point and the reference offset must turn together, since both are later combined with
    // the same principal factors.
    if (V->alpha != 0) {
        const double c = std::cos(V->alpha), s = std::sin(V->alpha);
        const double a = c * dy + s * dz, b = -s * dy + c * dz;
        dy = a;
        dz = b;
        const double ea = c * ry + s * rz, eb = -s * ry + c * rz;
        ry = ea;
        rz = eb;
    }
    // Positive My gives tension at positive dz, positive Mz compression at positive dy. A zero
    // second moment gives a zero factor instead of a division by zero.
    double fMy = V->I_eta != 0 ? dz / V->I_eta : 0;
    double fMz = V->I_zeta != 0 ? -dy / V->I_zeta : 0;
    const double fN = (V->A != 0 ? 1 / V->A : 0) - rz * fMy + ry * fMz;
    // Has to follow fN, whose offsets are in principal axes. The new fMy waits in `a` because fMz
    // still needs the old one.
    if (delta != 0) {
        const double g = -delta, c = std::cos(g), s = std::sin(g);
        const double a = fMy * c - fMz * s;
        fMz = fMz * c + fMy * s;
        fMy = a;
    }
    out[0] = fN;
    out[1] = fMy;
    out[2] = fMz;
    return 1;
}

// Resets the record and stores the inputs first, so they are kept even when the line is not found.
// In that case the result is 1 only if all three low flag bits are set, meaning no factor was
// asked for.
int Dwqb_Calc_Point_Factors(int line_number, double y, double z, int flags, int reference_system, double ey,
                            double ez, int angle_kind, double angle, int pole_system, double py, double pz,
                            DwqbPointFactors* out) {
    if (!out) return 0;
    DwqbPointFactors& r = *out;
    r = DwqbPointFactors{};
    r.flags = flags;
    r.line = line_number;
    r.y = y;
    r.z = z;
    r.reference_system = reference_system;
    r.angle_kind = angle_kind;
    r.pole_system = pole_system;
    r.ey = ey;
    r.ez = ez;
    r.angle = angle;
    r.py = py;
    r.pz = pz;
    To_Input(reference_system, ey, ez, &r.ey0, &r.ez0);
    To_Input(pole_system, py, pz, &r.py0, &r.pz0);
    const DwqbLine* line = Dwqb_Find_Line(line_number);
    const DwqbPartNode* R = Record_Of(line);
    if (!line || !R) return (flags & 7) == 7 ? 1 : 0;

    // Auxiliary lines keep zero normal factors but still go through the shear and warping steps.
    if (!(flags & DWQB_POINT_NO_NORMAL) && R->kind != DWQB_NODE_AUX_LINE) {
        double f[3];
        Dwqb_Normal_Stress_Factors(y, z, reference_system, ey, ez, angle_kind, angle, f);
        r.f_N = f[0];
        r.f_My = f[1];
        r.f_Mz = f[2];
    }
    // With both parts switched off, the local position, thickness and inverse thickness keep their
    // reset values.
    if ((flags & (DWQB_POINT_NO_SHEAR | DWQB_POINT_NO_WARPING)) == (DWQB_POINT_NO_SHEAR | DWQB_POINT_NO_WARPING))
        return 1;
    Dwqb_Geometry_Local(y, z, &line->geometry, &r.u, &r.w);
    // `w` is the position across the wall, limited to the faces at -1 and 1, so a point slightly
    // outside the wall is treated as lying on its surface.
    r.w = std::clamp(r.w, -1.0, 1.0);
    r.t = Dwqb_Line_Thickness_At(line, r.u);
    r.inv_t = r.t != 0 ? 1 / r.t : 0;
    const DwqbModel& m = Dwqb_Model();

    if (!(flags & DWQB_POINT_NO_SHEAR)) {
        double f[5] = {0, 0, 0, 0, 0};
        Dwqb_Line_Flows_At(R, Angle_System(angle_kind), f, r.u, angle, true);
        r.f_Vy = f[0];
        r.f_Vz = f[1];
        double It = Dwqb_Section_Torsion_Constant();
        // A given torsion constant counts only if its option is set and it is positive; otherwise
        // the computed one stays.
        if ((m.run_options & DWQB_OPT_GIVEN_IT) && m.given[10] > 0) It = m.given[10];
        const double share = It > 0 ? r.t / It : 0;
        // The St Venant part varies linearly across the wall, zero on the centre line and t / It
        // at the faces. With t 10 and It 50000 the share is 0.0002, subtracted at w = 1 and added
        // at w = -1.
        r.f_T = f[2] - r.w * share;
    }
    if (!(flags & DWQB_POINT_NO_WARPING)) {
        double w[5] = {0, 0, 0, 0, 0};
        // Two evaluations at the same `u`: this one supplies the ordinate about the requested
        // pole, the next, with the last argument true, the factors for unit loads.
        Dwqb_Line_Warp_Values_At(R, pole_system, w, r.u, py, pz, false);
        r.omega = w[0];
        double unit[5] = {0, 0, 0, 0, 0};
        Dwqb_Line_Warp_Values_At(R, pole_system, unit, r.u, py, pz, true);
        r.f_Mw = unit[3];
        r.f_B = unit[0];
        // A given warping constant replaces the computed one; the ordinate
        // stays the one about the shear centre, where the bimoment acts.
        if ((m.run_options & DWQB_OPT_GIVEN_IW) && m.given[11] > 0) {
            double c[5] = {0, 0, 0, 0, 0};
            Dwqb_Line_Warp_Values_At(R, 2, c, r.u, 0, 0, false);
            // An ordinate of 200 with a given constant of 4e6 yields 5e-5.
            r.f_B = c[0] / m.given[11];
        }
    }
    return 1;
}

// Passes one request through the lines of the all-lines group; it carries pointers to the local
// `lo` and `hi`, which are valid only during this call. Without that group the results are zeros.
// Either output array may be null.
int Dwqb_Unit_Stress_Extremes(int reference_system, double ey, double ez, int angle_kind, double angle,
                              double minimum[3], double maximum[3]) {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    DwqbUnitLoadRequest request;
    request.point_kind = reference_system;
    request.angle_kind = angle_kind;
    request.ey = ey;
    request.ez = ez;
    request.angle = angle;
    request.minimum = lo;
    request.maximum = hi;
    if (const DwqbPartNode* all = Dwqb_All_Lines_Group())
        for (const DwqbPartNode* child : all->children)
            if (const DwqbLine* line = Dwqb_Record_Line(child)) Dwqb_Line_Unit_Stress_Extremes(line, &request);
    for (int k = 0; k < 3; ++k) {
        if (minimum) minimum[k] = lo[k];
        if (maximum) maximum[k] = hi[k];
    }
    return 1;
}

// Shares its search with the stress variant below; the final argument selects flows (false) or
// stresses (true). The angle sits between the two result arrays in the inner call, so the
// arguments cannot be forwarded in the order received.
int Dwqb_Shear_Flow_Extremes(int angle_kind, double angle, int n, double minimum[5], double maximum[5]) {
    return Dwqb_Flow_Extremes(Angle_System(angle_kind), n, minimum, angle, maximum, false);
}
int Dwqb_Shear_Stress_Extremes(int angle_kind, double angle, int n, double minimum[5], double maximum[5]) {
    return Dwqb_Flow_Extremes(Angle_System(angle_kind), n, minimum, angle, maximum, true);
}
int Dwqb_Warping_Flow_Extremes(int pole_system, double py, double pz, int n, double minimum[5], double maximum[5]) {
    return Dwqb_Warp_Extremes(pole_system, py, pz, n, minimum, maximum, false);
}
int Dwqb_Warping_Stress_Extremes(int pole_system, double py, double pz, int n, double minimum[5],
                                 double maximum[5]) {
    return Dwqb_Warp_Extremes(pole_system, py, pz, n, minimum, maximum, true);
}

int Dwqb_Line_Shear_Flows_At(const DwqbLine* line, double u, int angle_kind, double angle, double out[5]) {
    return Dwqb_Line_Flows_At(Record_Of(line), Angle_System(angle_kind), out, u, angle, false);
}
int Dwqb_Line_Shear_Stresses_At(const DwqbLine* line, double u, int angle_kind, double angle, double out[5]) {
    return Dwqb_Line_Flows_At(Record_Of(line), Angle_System(angle_kind), out, u, angle, true);
}
int Dwqb_Line_Warping_At(const DwqbLine* line, double u, int pole_system, double py, double pz, double out[5]) {
    return Dwqb_Line_Warp_Values_At(Record_Of(line), pole_system, out, u, py, pz, false);
}
int Dwqb_Line_Warping_Stress_At(const DwqbLine* line, double u, double out[5]) {
    // Pole system 2 with a zero offset places the pole at the shear centre itself.
    return Dwqb_Line_Warp_Values_At(Record_Of(line), 2, out, u, 0, 0, true);
}

// Clears the record before checking for the part tree, section values and shear centre, so a
// return of 0 leaves defaults rather than figures from an earlier call.
int Dwqb_Section_Summary(DwqbSectionSummary* record) {
    if (!record) return 0;
    *record = DwqbSectionSummary{};
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    const DwqbSectionValues* V = Dwqb_Whole_Values();
    const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
    if (!root || !V || !S) return 0;
    Dwqb_Fill_Section_Summary(record, root, V, S);
    return 1;
}
