// Working system of massive sections, strain ranges, strain planes, force
// vectors, force factors and stresses at single points.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "steel/massive_numerics.h"

// Turns coordinates, strain planes and forces between the section's own axes and a shifted, turned
// working system, and derives strain ranges and point stresses from them. A change of system first
// lands in s->requested; Transform_Section_Nodes then computes the node coordinates and records
// the system as s->applied. The strain-range functions use this by turning the section until
// strain varies along y' alone, so the extreme nodes give the extreme strains. Planes exist in
// Cartesian form (ky, kz) and polar form (kappa, theta), and sums go through the Cartesian
// components. The force factors are global state shared by all sections.
MassiveSectionForces Section_Force_Factors{1, 1, 1, 1};
const MassiveSectionForces* Section_Force_Factors_Active = nullptr;

// ---------------------------------------------------------------- working system

int Invert_Section_System(const SectionSystem* source, SectionSystem* target, int flag) {
    if (!source || !target) return 0;
    SectionSystem s = *source;
    // Bit 0 of flag asks for the inverse, otherwise the system is copied unchanged. The work is
    // done on a copy, so source and target may be the same record.
    if (flag & 1) {
        if (s.y0 == 0 && s.z0 == 0) {
            s.alpha = -s.alpha;
        } else {
            double c = std::cos(s.alpha), n = std::sin(s.alpha);
            SectionSystem t;
            // The forward map shifts first and turns second, so the origin of the way back is the
            // old origin, turned and negated. Example: y0 = 2, z0 = 0, alpha = 90 degrees gives y0
            // = 0, z0 = 2, alpha = -90 degrees, which takes the working point (0, 0) back to (2,
            // 0).
            t.y0 = -(s.y0 * c + s.z0 * n);
            t.z0 = s.y0 * n - s.z0 * c;
            t.alpha = -s.alpha;
            s = t;
        }
    }
    *target = s;
    return 1;
}

// Stores the wanted system only. The node coordinates yw, zw still belong to s->applied until the
// nodes are transformed again.
int Set_Section_System(MassiveSection* s, double y0, double z0, double alpha, int inverse) {
    if (!s) return 0;
    SectionSystem sys{y0, z0, alpha};
    return Invert_Section_System(&sys, &s->requested, inverse);
}

int Set_Section_System_Record(MassiveSection* s, const SectionSystem* system, int inverse) {
    if (!s) return 0;
    // Without a record the current requested system is taken, so a null system with inverse = 1
    // inverts the request in place.
    SectionSystem sys = system ? *system : s->requested;
    return Invert_Section_System(&sys, &s->requested, inverse);
}

int Transform_Section_Nodes(MassiveSection* s) {
    if (!s) return 0;
    const SectionSystem& r = s->requested;
    double c = std::cos(r.alpha), n = std::sin(r.alpha);
    for (auto& node : s->nodes) {
        if (!node) continue;
        // Starts from the original y, z and not from yw, zw, so repeated calls do not accumulate
        // shifts or rounding.
        double dy = node->y - r.y0, dz = node->z - r.z0;
        node->yw = c * dy + n * dz;
        node->zw = c * dz - n * dy;
    }
    // Recording the applied system tells later code which axes yw, zw refer to;
    // Calc_Group_Strain_Range moves group prestrains with it.
    s->applied = s->requested;
    s->flags |= SECTION_NODES_VALID;
    return 1;
}

int Transform_Strain_Plane(const StrainPlane* plane, StrainPlane* target, double y0, double z0, double alpha) {
    if (!target) return 0;
    // A null plane clears the target but still reports 0, so the caller can tell it from a real
    // zero plane.
    if (!plane) {
        *target = StrainPlane{};
        return 0;
    }
    StrainPlane p = *plane;
    double c = std::cos(alpha), n = std::sin(alpha);
    // The constant term becomes the strain at the new origin, and the gradient is turned into the
    // new axes. Example: eps0 = 0.001, ky = 0.002, y0 = 3, alpha = 90 degrees gives eps0 = 0.007,
    // ky = 0, kz = -0.002.
    target->eps0 = p.eps0 + p.ky * y0 + p.kz * z0;
    target->ky = c * p.ky + n * p.kz;
    target->kz = c * p.kz - n * p.ky;
    target->w = p.w;
    return 1;
}

// Collects the envelope of the limit strains over all laws, separately for kind 1 and for the
// rest. With no laws the four limits stay 0.
int Calc_Section_Limit_Strains(MassiveSection* s) {
    if (!s) return 0;
    bool have_c = false, have_s = false;
    double c_min = 0, c_peak = 0, s_min = 0, s_max = 0;
    for (auto& law : s->laws) {
        if (!law) continue;
        double lo = 0, hi = 0;
        int kind = Get_Law_Limit_Strains(law.get(), &lo, &hi);
        if (kind == 1) {
            // For kind 1 the upper value is the law's LAW_EPS_D entry; the hi returned by the
            // limit query is not used.
            double peak = law->values[LAW_EPS_D];
            c_min = have_c ? std::min(c_min, lo) : lo;
            c_peak = have_c ? std::max(c_peak, peak) : peak;
            have_c = true;
        } else {
            s_min = have_s ? std::min(s_min, lo) : lo;
            s_max = have_s ? std::max(s_max, hi) : hi;
            have_s = true;
        }
    }
    // If one kind is absent, its limits are taken from the other, so readers of either pair find
    // usable numbers.
    if (have_c && !have_s) {
        s_min = c_min;
        s_max = c_peak;
    } else if (have_s && !have_c) {
        c_min = s_min;
        c_peak = s_max;
    }
    s->limits.fill(0);
    s->limits[LIM_C_COMPRESSION] = c_min;
    s->limits[LIM_C_PEAK] = c_peak;
    s->limits[LIM_S_COMPRESSION] = s_min;
    s->limits[LIM_S_TENSION] = s_max;
    s->flags |= SECTION_LIMITS_VALID;
    return 1;
}

// Reads yw, so the nodes must already be in the system whose range is wanted. A group without
// nodes gives 0 for both ends and returns 0.
int Calc_Group_Range(const SectionGroup* g, double* largest, double* smallest) {
    if (!g) return 0;
    double lo = kLawBig, hi = -kLawBig;
    bool any = false;
    auto take = [&](const SectionNode* n) {
        if (!n) return;
        lo = std::min(lo, n->yw);
        hi = std::max(hi, n->yw);
        any = true;
    };
    switch (g->kind) {
    case GROUP_POINTS:
        for (const auto& p : g->points) take(p.node);
        break;
    case GROUP_AREA:
        for (const auto* e : g->edges)
            if (e) {
                take(e->start);
                take(e->end);
            }
        break;
    case GROUP_LINES:
        for (const auto& l : g->lines)
            if (l.edge) {
                take(l.edge->start);
                take(l.edge->end);
            }
        break;
    case GROUP_CIRCLE:
        if (g->centre) {
            // A circle reaches one radius to either side of its centre in any direction, so
            // turning the system needs no extra term; the sign of the radius is ignored.
            double r = std::fabs(g->radius);
            lo = g->centre->yw - r;
            hi = g->centre->yw + r;
            any = true;
        }
        break;
    default: break;
    }
    if (!any) {
        if (largest) *largest = 0;
        if (smallest) *smallest = 0;
        return 0;
    }
    if (largest) *largest = hi;
    if (smallest) *smallest = lo;
    return 1;
}

// Curvatures of different directions add as vectors, not by kappa and theta. Example: kappa 3 at 0
// degrees plus kappa 4 at 90 degrees gives kappa 5 at about 0.927 rad. A null addend counts as
// zero, and since both are copied first, out may be one of them.
int Add_Strain_Planes(PolarStrainPlane* out, const PolarStrainPlane* a, const PolarStrainPlane* b) {
    if (!out) return 0;
    PolarStrainPlane A = a ? *a : PolarStrainPlane{};
    PolarStrainPlane B = b ? *b : PolarStrainPlane{};
    double y = A.kappa * std::cos(A.theta) + B.kappa * std::cos(B.theta);
    double z = A.kappa * std::sin(A.theta) + B.kappa * std::sin(B.theta);
    double k = std::hypot(y, z);
    out->eps0 = A.eps0 + B.eps0;
    out->w = A.w + B.w;
    out->kappa = k;
    out->theta = k > 0 ? std::atan2(z, y) : 0.0;
    return 1;
}

// Widens the range by one group. The plane is relative to the requested system; prestrains are
// added to it, the section is turned to the resulting direction, and the ends of the group are
// evaluated. The caller must preset the range, because values are only replaced by more extreme
// ones.
int Calc_Group_Strain_Range(StrainRange* range, SectionGroup* g, const PolarStrainPlane* plane, MassiveSection* s) {
    if (!range || !g || !s) return 0;
    const StressStrainLaw* law = g->law;
    // A group without a law, or with a type other than 1 or 2, leaves the range as it is and does
    // not count as a failure.
    if (!law) return 1;
    int typ = Law_Typ(*law);
    if (typ != 1 && typ != 2) return 1;
    PolarStrainPlane P = plane ? *plane : PolarStrainPlane{};
    if ((s->flags & SECTION_HULL_PRESTRAIN) && (law->values[LAW_EPS_V] != 0 || law->values[LAW_PRE_CURVATURE] != 0)) {
        PolarStrainPlane lp = law->curve.prestrain;
        if (Law_Prestrain_Factor != 1.0) {
            lp.eps0 *= Law_Prestrain_Factor;
            lp.kappa *= Law_Prestrain_Factor;
        }
        Add_Strain_Planes(&P, &P, &lp);
    }
    if ((s->options.flags & OPT_GROUP_PRESTRAIN) && Is_Prestrain_Active(&g->prestrain)) {
        StrainPlane p{g->prestrain.eps0, g->prestrain.ky, g->prestrain.kz, 0}, t;
        Transform_Strain_Plane(&p, &t, s->applied.y0, s->applied.z0, s->applied.alpha);
        // The group prestrain enters as -lambda p, with lambda in plane->w. Example: w = 1 and a
        // prestrain of 0.002 shift the strain by -0.002. Without a plane it has no effect.
        double f = plane ? -plane->w : 0.0;
        t.eps0 *= f;
        t.ky *= f;
        t.kz *= f;
        PolarStrainPlane pp;
        Strain_Plane_To_Polar(&t, &pp);
        pp.w = 0;
        Add_Strain_Planes(&P, &P, &pp);
    }
    SectionSystem saved = s->requested;
    // The prestrains can turn the sum away from the plane's direction, so each group may need its
    // own system. The origin is kept, which is why P.eps0 stays valid after turning.
    bool turned = std::fabs(P.theta) > 1e-10;
    if (turned) {
        Set_Section_System(s, saved.y0, saved.z0, saved.alpha + P.theta, 0);
        Prepare_Massive_Section(s, 0);
    }
    double y1 = 0, y2 = 0;
    int ok = Calc_Group_Range(g, &y2, &y1);
    if (ok) {
        // Strain is now linear in y', so the two ends suffice. Example: eps0 = -0.001, kappa =
        // 0.01 and y' from -0.3 to 0.2 give -0.004 and 0.001. A negative kappa reverses the order,
        // which the swap below handles.
        double e1 = P.eps0 + P.kappa * y1, e2 = P.eps0 + P.kappa * y2;
        double lo = e1, ylo = y1, hi = e2, yhi = y2;
        if (e2 < e1) {
            lo = e2;
            ylo = y2;
            hi = e1;
            yhi = y1;
        }
        if (typ == 1) {
            if (lo < range->c_min) {
                range->c_min = lo;
                range->y_c_min = ylo;
            }
            if (hi > range->c_max) {
                range->c_max = hi;
                range->y_c_max = yhi;
            }
        } else {
            if (lo < range->s_min) {
                range->s_min = lo;
                range->y_s_min = ylo;
            }
            if (hi > range->s_max) {
                range->s_max = hi;
                range->y_s_max = yhi;
            }
        }
    }
    // Puts back the caller's system and prepares the section again, since the next group of the
    // loop in Calc_Section_Strain_Range expects that state.
    if (turned) {
        Set_Section_System_Record(s, &saved, 0);
        Prepare_Massive_Section(s, 0);
    }
    return ok;
}

int Calc_Section_Strain_Range(MassiveSection* s, const PolarStrainPlane* plane, StrainRange* range) {
    if (!s || !range) return 0;
    PolarStrainPlane P = plane ? *plane : PolarStrainPlane{};
    *range = StrainRange{};
    range->delta = P.theta;
    // Starting with smallest above largest lets the first group replace both, and afterwards shows
    // whether a kind occurred at all.
    range->c_min = range->s_min = kLawBig;
    range->c_max = range->s_max = -kLawBig;
    SectionSystem saved = s->requested;
    if (P.theta != 0) Set_Section_System(s, saved.y0, saved.z0, saved.alpha + P.theta, 0);
    Prepare_Massive_Section(s, 0);
    PolarStrainPlane local = P;
    local.theta = 0;   // the section is turned to the plane's direction
    int ok = 1;
    // One group without nodes makes the result 0, but the remaining groups are still evaluated.
    for (auto& g : s->groups)
        if (g && !Calc_Group_Strain_Range(range, g.get(), &local, s)) ok = 0;
    bool have_c = range->c_min <= range->c_max, have_s = range->s_min <= range->s_max;
    // A missing kind repeats the values of the other one, including their y'. With neither kind,
    // the strains are reset to 0 so that the large start values do not escape.
    if (have_c && !have_s) {
        range->s_min = range->c_min;
        range->s_max = range->c_max;
        range->y_s_min = range->y_c_min;
        range->y_s_max = range->y_c_max;
    } else if (have_s && !have_c) {
        range->c_min = range->s_min;
        range->c_max = range->s_max;
        range->y_c_min = range->y_s_min;
        range->y_c_max = range->y_s_max;
    } else if (!have_c && !have_s) {
        range->c_min = range->c_max = range->s_min = range->s_max = 0;
    }
    // Only the requested system is restored here. The section is not prepared again, so prepare it
    // before using yw, zw in that system.
    if (P.theta != 0) Set_Section_System_Record(s, &saved, 0);
    return ok;
}

int Set_Section_Curve_Factors(SectionCurveFactors* record, const double pair[2]) {
    if (!record || !pair) return 0;
    // The pair is stored in reverse, first value in slot 11 and second in slot 10; the getter
    // reads it back in the same way and returns 1.0 and 0.1 without a record.
    record->values[11] = pair[0];
    record->values[10] = pair[1];
    return 1;
}
int Get_Section_Curve_Factors(double out[2], const SectionCurveFactors* record) {
    if (!out) return 0;
    out[0] = record ? record->values[11] : 1.0;
    out[1] = record ? record->values[10] : 0.1;
    return 1;
}

// ---------------------------------------------------------------- planes

int Strain_Plane_To_Polar(const StrainPlane* plane, PolarStrainPlane* polar) {
    if (!plane || !polar) return 0;
    StrainPlane p = *plane;
    double q = p.ky * p.ky + p.kz * p.kz;
    if (q > 0) {
        double t = std::atan2(p.kz, p.ky);
        // Negative angles are raised by a full turn, whereas Add_Strain_Planes leaves them
        // negative. Example: ky = 0, kz = -0.002 gives theta = 3 pi / 2 and kappa = 0.002. A plane
        // without gradient gets theta 0.
        if (t < 0) t += 2 * std::numbers::pi;
        polar->theta = t;
        polar->kappa = std::sqrt(q);
    } else {
        polar->theta = 0;
        polar->kappa = 0;
    }
    polar->eps0 = p.eps0;
    polar->w = p.w;
    return 1;
}

int Polar_To_Strain_Plane(const PolarStrainPlane* polar, StrainPlane* plane) {
    if (!polar || !plane) return 0;
    PolarStrainPlane p = *polar;
    plane->eps0 = p.eps0;
    plane->ky = p.kappa * std::cos(p.theta);
    plane->kz = p.kappa * std::sin(p.theta);
    plane->w = p.w;
    return 1;
}

int Scaled_Strain_Plane_To_Polar(const StrainPlane* plane, double f, PolarStrainPlane* polar) {
    if (!plane || !polar) return 0;
    // The sign is reversed as well as scaled, which turns a prestrain plane into its strain
    // contribution for the factor f.
    StrainPlane p{-f * plane->eps0, -f * plane->ky, -f * plane->kz, 0};
    Strain_Plane_To_Polar(&p, polar);
    polar->w = 0;
    return 1;
}

int Add_Strain_Planes_Checked(const PolarStrainPlane* a, const PolarStrainPlane* b, PolarStrainPlane* sum) {
    if (!sum) return 0;
    return Add_Strain_Planes(sum, a, b);
}

int Add_Force_Vectors(const MassiveSectionForces* a, const MassiveSectionForces* b, MassiveSectionForces* sum) {
    if (!sum) return 0;
    MassiveSectionForces A = a ? *a : MassiveSectionForces{}, B = b ? *b : MassiveSectionForces{};
    *sum = {A.N + B.N, A.My + B.My, A.Mz + B.Mz, A.P + B.P};
    return 1;
}

int Add_Section_Responses(const SectionResponse* a, const SectionResponse* b, SectionResponse* sum) {
    if (!sum) return 0;
    // Copying both operands first allows sum to be a or b, as when responses are accumulated.
    SectionResponse A = a ? *a : SectionResponse{}, B = b ? *b : SectionResponse{};
    Add_Force_Vectors(&A.F, &B.F, &sum->F);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) sum->J[i][j] = A.J[i][j] + B.J[i][j];
    return 1;
}

int Multiply_Force_Vectors(MassiveSectionForces* a, const MassiveSectionForces* b) {
    if (!a || !b) return 0;
    a->N *= b->N;
    a->My *= b->My;
    a->Mz *= b->Mz;
    a->P *= b->P;
    return 1;
}

int Move_Polar_Plane_To_System(const PolarStrainPlane* polar, double y0, double z0, double alpha, PolarStrainPlane* out,
                               int invert) {
    SectionSystem sys{y0, z0, alpha};
    return Move_Polar_Plane_To_System_Record(polar, &sys, out, invert);
}
int Move_Polar_Plane_To_System_Record(const PolarStrainPlane* polar, const SectionSystem* system, PolarStrainPlane* out,
                                      int invert) {
    if (!polar || !system || !out) return 0;
    SectionSystem s;
    Invert_Section_System(system, &s, invert);
    PolarStrainPlane p = *polar;
    // Same mapping as Transform_Strain_Plane but directly in polar form: eps0 moves to the new
    // origin, kappa is unchanged and theta drops by alpha. The angle is not brought back into a
    // fixed range, so 30 degrees less 45 gives -15.
    p.eps0 += p.kappa * (s.y0 * std::cos(p.theta) + s.z0 * std::sin(p.theta));
    p.theta -= s.alpha;
    *out = p;
    return 1;
}

int Move_Forces_To_System(const MassiveSectionForces* f, double y0, double z0, double alpha, MassiveSectionForces* out, int invert) {
    SectionSystem sys{y0, z0, alpha};
    return Move_Forces_To_System_Record(f, &sys, out, invert);
}
int Move_Forces_To_System_Record(const MassiveSectionForces* f, const SectionSystem* system, MassiveSectionForces* out, int invert) {
    if (!f || !system || !out) return 0;
    SectionSystem s;
    Invert_Section_System(system, &s, invert);
    MassiveSectionForces r = *f;
    // Moments are first moved to the new origin and then turned, because y0, z0 are measured in
    // the unturned axes. The signs differ since Mz is minus the integral of sigma y. Example: N =
    // 100 with zero moments and z0 = 0.5 gives My = -50.
    double my = r.My - s.z0 * r.N, mz = r.Mz + s.y0 * r.N;
    if (s.alpha != 0) {
        double c = std::cos(s.alpha), n = std::sin(s.alpha);
        double a = my * c + mz * n, b = mz * c - my * n;
        my = a;
        mz = b;
    }
    *out = {r.N, my, mz, r.P};
    return 1;
}

int Move_Forces_From_System(const MassiveSectionForces* f, double y0, double z0, double alpha, MassiveSectionForces* out, int invert) {
    SectionSystem sys{y0, z0, alpha};
    return Move_Forces_From_System_Record(f, &sys, out, invert);
}
int Move_Forces_From_System_Record(const MassiveSectionForces* f, const SectionSystem* system, MassiveSectionForces* out, int invert) {
    if (!f || !system || !out) return 0;
    SectionSystem s;
    Invert_Section_System(system, &s, invert);
    MassiveSectionForces r = *f;
    // Reverses Move_Forces_To_System_Record step by step, so the turn comes first and the shift
    // last. N and P do not depend on the system.
    double my = r.My, mz = r.Mz;
    if (s.alpha != 0) {
        double c = std::cos(s.alpha), n = std::sin(s.alpha);
        double a = my * c - mz * n, b = mz * c + my * n;
        my = a;
        mz = b;
    }
    *out = {r.N, my + s.z0 * r.N, mz - s.y0 * r.N, r.P};
    return 1;
}

int Calc_Plane_Strain_At(const MassiveSection*, const PolarStrainPlane* polar, double y, double z, double* out) {
    if (!out) return 0;
    PolarStrainPlane p = polar ? *polar : PolarStrainPlane{};
    *out = p.eps0 + p.kappa * (y * std::cos(p.theta) + z * std::sin(p.theta));
    return 1;
}

int Strain_Plane_To_Neutral_Axis(const MassiveSection* s, const PolarStrainPlane* polar, NeutralAxis* axis) {
    if (!s || !polar || !axis) return 0;
    double t = polar->theta;
    // The axis runs at right angles to the strain gradient. Below -pi/2 a full turn is added, so
    // theta = -pi gives 3 pi / 2 instead of a negative angle.
    axis->angle = t < -std::numbers::pi / 2 ? t + 2.5 * std::numbers::pi : t + std::numbers::pi / 2;
    double e = polar->eps0, k = polar->kappa;
    double a;
    if (e == 0 && k == 0) {
        a = 0;   // the zero plane: a fixed axis through the origin
    } else if (std::fabs(e) > std::fabs(k) * 1e10) {
        a = e * k <= 0 ? 1e10 : -1e10;
    } else {
        // Signed distance from the origin along the gradient to the point of zero strain. Example:
        // eps0 = -0.001, kappa = 0.004, theta = 0 gives y = 0.25, z = 0.
        a = -e / k;
    }
    axis->y = a * std::cos(t);
    axis->z = a * std::sin(t);
    return 1;
}

// The values and the active pointer change together; passing null resets the values to 1 and
// switches them off. The setting stays in force until the next call.
int Set_Force_Factors(const MassiveSectionForces* factors) {
    if (factors) {
        Section_Force_Factors = *factors;
        Section_Force_Factors_Active = &Section_Force_Factors;
    } else {
        Section_Force_Factors = {1, 1, 1, 1};
        Section_Force_Factors_Active = nullptr;
    }
    return 1;
}

const MassiveSectionForces* Get_Force_Factors(MassiveSectionForces* out) {
    if (out) {
        *out = Section_Force_Factors;
        // The values are copied in either case; the returned pointer tells whether they are
        // active.
        return Section_Force_Factors_Active ? out : nullptr;
    }
    return Section_Force_Factors_Active;
}

int Apply_Force_Factors(MassiveSectionForces* forces) {
    if (!forces) return 0;
    if (Section_Force_Factors_Active) Multiply_Force_Vectors(forces, &Section_Force_Factors);
    return 1;
}

// ---------------------------------------------------------------- stresses

int Calc_Law_Stress(const StressStrainLaw* law, double eps, double* stress) {
    if (stress) *stress = 0;
    if (!law) return 0;
    StressStrainLaw copy;
    // Only flags and values are taken over, and the curve is built afresh with default options.
    // The caller's law and its prepared curve stay untouched.
    copy.flags = law->flags;
    copy.values = law->values;
    MassiveSectionOptions none;
    if (!Prepare_Stress_Strain_Law(&copy, &none)) return 0;
    double fe = Get_Section_Factors(eps, nullptr, nullptr);
    // The strain times fe only selects the segment; the evaluation receives eps itself. If no
    // segment is found, the stress is 0 and the call still succeeds.
    const LawSegment* seg = Find_Law_Segment(copy.curve, eps * fe);
    double s = 0;
    if (seg) Eval_Law_Segment(seg, 1.0, eps, &s, nullptr);
    if (stress) *stress = s;
    return 1;
}

// Nothing is transformed here, so the plane and y, z must be in the axes in which the prestrains
// are defined. The law prestrain is added and the group prestrain subtracted with factor w.
// Example: -0.001 from the plane, 0.005 from the law at factor 1 and 0.002 from the group at w = 1
// give 0.002.
int Calc_Point_Strain_Stress(const MassiveSection*, const SectionGroup* g, const PolarStrainPlane* plane, double y, double z,
                             double* strain, double* stress) {
    if (!strain && !stress) return 1;
    PolarStrainPlane p = plane ? *plane : PolarStrainPlane{};
    double eps = p.eps0 + p.kappa * (y * std::cos(p.theta) + z * std::sin(p.theta));
    if (g && g->law) {
        const LawValues& v = g->law->values;
        if (v[LAW_EPS_V] != 0 || v[LAW_PRE_CURVATURE] != 0) {
            double tv = v[LAW_PRE_ANGLE];
            eps += Law_Prestrain_Factor * (v[LAW_EPS_V] + v[LAW_PRE_CURVATURE] * (y * std::cos(tv) + z * std::sin(tv)));
        }
    }
    if (g) eps -= p.w * (g->prestrain.eps0 + g->prestrain.ky * y + g->prestrain.kz * z);
    if (strain) *strain = eps;
    if (!stress) return 1;
    *stress = 0;
    // The strain has already been delivered at this point, so a result of 0 concerns the stress
    // alone.
    if (!g || !g->law) return 0;   // no law: no stress
    double fe = Get_Section_Factors(eps, nullptr, nullptr);
    // Unlike Calc_Law_Stress, this reads the curve stored in the law, which must therefore have
    // been prepared before.
    const LawSegment* seg = Find_Law_Segment(g->law->curve, eps * fe);
    if (seg) Eval_Law_Segment(seg, 1.0, eps, stress, nullptr);
    return 1;
}
