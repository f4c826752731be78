// Integration of the groups of a massive section under a strain line
// eps0 + kappa y' (kappa >= 0): exact for bands of constant stress, Gauss-
// Legendre along the strain axis elsewhere; the section response with the
// Jacobian; section values with pseudo-laws of unit and linear stress.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "steel/massive_numerics.h"

namespace {

// Points and weights refer to the interval 0 to 1 and the weights add up to 1, so a sum needs only
// the length of the interval as a factor.
constexpr double kG3t[3] = {0.11270166537926, 0.5, 0.88729833462074};
constexpr double kG3w[3] = {0.2777777777777778, 0.4444444444444444, 0.2777777777777778};
constexpr double kG5t[5] = {0.04691007703066802, 0.2307653449471585, 0.5, 0.7692346550528415, 0.9530899229693319};
constexpr double kG5w[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445, 0.239314335249683, 0.1184634425280945};

// Segment bounds of a law are compared with this factored strain, not with the strain of the
// plane.
double scaled(double eps) { return eps * Get_Section_Factors(eps, nullptr, nullptr); }

// Cuts the strain interval [eA, eB] (eA <= eB) at the segment bounds and hands
// every part as fractions [t0, t1] of the piece with its segment.
template <class F>
void walk_bands(const LawCurve& law, double eA, double eB, F&& part) {
    // The fractions assume that the factored strain runs linearly from sA to sB. With sA = -2, sB
    // = 2 and a segment bound at 0 the parts are 0 to 0.5 and 0.5 to 1. The segments must be
    // sorted by rising b, and strains above the last bound reach no part.
    double sA = scaled(eA), sB = scaled(eB);
    // Without a strain difference the whole piece lies in one segment; this also keeps the
    // division by sB - sA below from meeting zero.
    if (!(sB > sA)) {
        if (const LawSegment* seg = Find_Law_Segment(law, sA)) part(*seg, 0.0, 1.0);
        return;
    }
    double cur = sA, t = 0;
    for (int i = 0; i < law.count && i < kMaxLawSegments; ++i) {
        const LawSegment& seg = law.seg[static_cast<std::size_t>(i)];
        if (seg.b <= cur) continue;
        if (seg.b < sB) {
            double t1 = (seg.b - sA) / (sB - sA);
            part(seg, t, t1);
            t = t1;
            cur = seg.b;
        } else {
            part(seg, t, 1.0);
            return;
        }
    }
}

// One stress serves the whole band, so the stress factor is looked up once, at the upper strain
// bound of the segment.
double constant_stress(const LawSegment& seg) {
    double fs = 1;
    Get_Section_Factors(seg.b, &fs, nullptr);
    return seg.s0 * fs;
}

struct Integrals {
    double N = 0, Sy = 0, Sz = 0;                                  // int s, int s y, int s z
    double E = 0, Ey = 0, Ez = 0, Eyy = 0, Eyz = 0, Ezz = 0;       // int E (1, y, z, yy, yz, zz)
};

// Adds w-weighted integrals to the response (forces and, with flag bit 1,
// the eps0, ky and kz blocks).
void add_integrals(SectionResponse* out, const Integrals& I, double w, int flags) {
    // Sign rule of all kernels: My is the integral of s z and Mz the negative integral of s y. In
    // J the first index is the strain parameter (eps0, ky, kz, prestrain) and the second the force
    // (N, My, Mz, P), which is why each Mz entry is subtracted.
    out->F.N += w * I.N;
    out->F.My += w * I.Sz;
    out->F.Mz -= w * I.Sy;
    if (flags & INTEGRATE_JACOBIAN) {
        out->J[0][0] += w * I.E;
        out->J[0][1] += w * I.Ez;
        out->J[0][2] -= w * I.Ey;
        out->J[1][0] += w * I.Ey;
        out->J[1][1] += w * I.Eyz;
        out->J[1][2] -= w * I.Eyy;
        out->J[2][0] += w * I.Ez;
        out->J[2][1] += w * I.Ezz;
        out->J[2][2] -= w * I.Eyz;
    }
}

// The prestrain terms of integrals against a plane p (working coordinates).
void add_prestrain_terms(SectionResponse* out, const Integrals& I, const PrestrainPlane& p, double w, int flags) {
    // P is the integral of stress times prestrain p = a + b y + c z, so it can be built from the
    // integrals already at hand. The block J[3] carries the opposite sign of p, as the factor -p
    // does in Integrate_Point_Group; its Mz entry becomes positive because two signs cancel.
    double a = p.eps0, b = p.ky, c = p.kz;
    out->F.P += w * (a * I.N + b * I.Sy + c * I.Sz);
    if (!(flags & INTEGRATE_JACOBIAN)) return;
    double Ep = a * I.E + b * I.Ey + c * I.Ez;
    double Epy = a * I.Ey + b * I.Eyy + c * I.Eyz;
    double Epz = a * I.Ez + b * I.Eyz + c * I.Ezz;
    double Epp = a * Ep + b * Epy + c * Epz;
    out->J[0][3] += w * Ep;
    out->J[1][3] += w * Epy;
    out->J[2][3] += w * Epz;
    out->J[3][0] -= w * Ep;
    out->J[3][1] -= w * Epz;
    out->J[3][2] += w * Epy;
    out->J[3][3] -= w * Epp;
}

bool prestrain_on(const PrestrainPlane* p) { return p && Is_Prestrain_Active(p); }

// Rotates a response computed in a system turned by theta back.
void rotate_back(SectionResponse& R, double theta) {
    // J has to be turned on both sides: the moments inside each block, then the ky and kz blocks
    // against each other. A quarter turn takes (My, Mz) = (1, 0) to (0, 1). N and P do not depend
    // on the axes and stay as they are.
    double c = std::cos(theta), s = std::sin(theta);
    auto rot = [&](double& my, double& mz) {
        double a = my * c - mz * s, b = mz * c + my * s;
        my = a;
        mz = b;
    };
    rot(R.F.My, R.F.Mz);
    for (auto& block : R.J) rot(block[1], block[2]);
    for (int f = 0; f < 4; ++f) {
        double ky = R.J[1][f], kz = R.J[2][f];
        R.J[1][f] = ky * c - kz * s;
        R.J[2][f] = kz * c + ky * s;
    }
}

void add_response(SectionResponse* out, const SectionResponse& r) {
    Add_Section_Responses(out, &r, out);
}

void apply_force_factors(SectionResponse& R, int flags) {
    MassiveSectionForces f;
    if (!Get_Force_Factors(&f)) return;
    const double s[4] = {f.N, f.My, f.Mz, f.P};
    // Pairs each strain parameter with its force: ky works with Mz and kz with My. Each entry of J
    // therefore gets the factor of its force and that of the force paired with its strain
    // parameter.
    const int conj[4] = {0, 2, 1, 3};
    R.F.N *= s[0];
    R.F.My *= s[1];
    R.F.Mz *= s[2];
    R.F.P *= s[3];
    if (!(flags & INTEGRATE_JACOBIAN)) return;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) {
            double factor = s[k] * s[conj[c]];
            R.J[c][k] *= factor;
            // A zero factor wipes out a whole row and column, which would make the matrix
            // singular. The small entry at the paired position keeps it solvable: with My switched
            // off, J[2][1] becomes 1e-6.
            if (k == conj[c] && s[k] == 0) R.J[c][k] = 1e-6;
        }
}

// The single segment reaches up to kLawBig, so walk_bands finds no inner bound to cut at. work[1]
// is the strain at the origin and work[2] its slope along y; the linear law starts with slope 1,
// so its stress equals y.
LawCurve make_pseudo_law(int k) {
    LawCurve c;
    c.count = 1;
    c.seg[0].b = kLawBig;
    c.seg[0].k = k;
    if (k == 0) {
        c.seg[0].s0 = 1;
        c.work = {0, 1, 0, 0};
    } else {
        c.seg[0].s1 = 1;
        c.seg[0].c = 1;
        c.seg[0].n = 1;
        c.work = {0, 0, 1, 0};
    }
    return c;
}

// Expects working coordinates that match law.work, since the kernels let the strain vary along y
// alone. Only points and area edges receive the prestrain plane. A missing edge makes the result
// 0, yet the remaining edges are still added.
int integrate_group_kernel(const SectionGroup& g, const LawCurve& law, double w, SectionResponse* out, int flags,
                           const PrestrainPlane* pp) {
    switch (g.kind) {
    case GROUP_POINTS: return Integrate_Point_Group(w, law, g.points, pp, out, flags);
    case GROUP_AREA: {
        int ok = 1;
        for (const auto* e : g.edges) {
            if (!e) {
                ok = 0;
                continue;
            }
            ok &= Integrate_Area_Edge(pp, law, e->start, e->end, w, out, flags);
        }
        return ok;
    }
    case GROUP_CIRCLE: return Integrate_Circle_Group(g.centre, g.radius, law, w, out, flags);
    case GROUP_LINES: return Integrate_Line_Group_Response(w, law, g.lines, out, flags);
    default: return 0;
    }
}

}  // namespace

// The pseudo-laws of the section values: stress 1 in the working plane
// eps0 = 1, stress = strain in the plane kappa = 1, and stress = strain in a
// group's prestrain plane or in a law's own prestrain, set before use.
const LawCurve Unit_Stress_Law = make_pseudo_law(0);
const LawCurve Linear_Stress_Law = make_pseudo_law(1);
LawCurve Prestrain_Stress_Law = make_pseudo_law(1);
LawCurve Law_Prestrain_Stress_Law = make_pseudo_law(1);


// ---------------------------------------------------------------- kernels

int Integrate_Point_Group(double weight, const LawCurve& law, const std::vector<SectionGroupPoint>& points,
                          const PrestrainPlane* prestrain, SectionResponse* out, int flags) {
    if (!out) return 0;
    bool pre = prestrain_on(prestrain);
    // The strain depends on y only, because the callers turn the section until the curvature
    // points along the working y axis.
    double e0 = law.work[1], k = law.work[2];
    for (const auto& pt : points) {
        if (!pt.node) return 0;
        double y = pt.node->yw, z = pt.node->zw;
        double p = pre ? prestrain->eps0 + prestrain->ky * y + prestrain->kz * z : 0.0;
        double eps = e0 + k * y;
        const LawSegment* seg = Find_Law_Segment(law, scaled(eps));
        // Segments with negative k carry nothing; a point whose strain belongs to no segment is
        // skipped in the same way.
        if (!seg || seg->k < 0) continue;
        double sA = 0, D = 0;
        Eval_Law_Segment(seg, weight * pt.area, eps, &sA, &D);
        out->F.N += sA;
        out->F.My += sA * z;
        out->F.Mz -= sA * y;
        if (pre) out->F.P += sA * p;
        if ((flags & INTEGRATE_JACOBIAN) && seg->k != 0) {
            // Each entry of J is tangent stiffness times the strain the parameter causes at the
            // point (g) times the lever arm of the force (h). Points on a constant stress have no
            // stiffness and are left out by the test on k.
            const double g[4] = {1, y, z, -p};
            const double h[4] = {1, z, -y, p};
            int nr = pre ? 4 : 3;
            for (int r = 0; r < nr; ++r)
                for (int c = 0; c < nr; ++c) out->J[r][c] += D * g[r] * h[c];
        }
    }
    return 1;
}

int Integrate_Line_Group_Response(double weight, const LawCurve& law, const std::vector<SectionGroupLine>& lines,
                                  SectionResponse* out, int flags) {
    if (!out) return 0;
    double e0 = law.work[1], k = law.work[2];
    for (const auto& line : lines) {
        if (!line.edge || !line.edge->start || !line.edge->end) return 0;
        const SectionNode* A = line.edge->start;
        const SectionNode* B = line.edge->end;
        // walk_bands needs rising strain, and with kappa >= 0 that means rising y. A line has no
        // sense of direction, so swapping its ends needs no change of sign, unlike an area edge.
        if (B->yw < A->yw) std::swap(A, B);
        double yA = A->yw, zA = A->zw, dy = B->yw - yA, dz = B->zw - zA;
        double length = std::hypot(dy, dz);
        Integrals I;
        walk_bands(law, e0 + k * yA, e0 + k * B->yw, [&](const LawSegment& seg, double t0, double t1) {
            if (seg.k < 0) return;
            double L = length * (t1 - t0);
            double y1 = yA + t0 * dy, z1 = zA + t0 * dz, y2 = yA + t1 * dy, z2 = zA + t1 * dz;
            // Under constant stress the midpoint of the part gives the exact moments, and the
            // stiffness integrals stay 0. The other segments use three Gauss points, exact up to
            // the fifth degree in t.
            if (seg.k == 0) {
                double s = constant_stress(seg);
                I.N += L * s;
                I.Sy += L * s * (y1 + y2) / 2;
                I.Sz += L * s * (z1 + z2) / 2;
                return;
            }
            for (int i = 0; i < 3; ++i) {
                double y = y1 + kG3t[i] * (y2 - y1), z = z1 + kG3t[i] * (z2 - z1);
                double s = 0, E = 0;
                Eval_Law_Segment(&seg, 1.0, e0 + k * y, &s, &E);
                double W = L * kG3w[i];
                I.N += W * s;
                I.Sy += W * s * y;
                I.Sz += W * s * z;
                I.E += W * E;
                I.Ey += W * E * y;
                I.Ez += W * E * z;
                I.Eyy += W * E * y * y;
                I.Eyz += W * E * y * z;
                I.Ezz += W * E * z * z;
            }
        });
        add_integrals(out, I, weight * line.thickness, flags);
    }
    return 1;
}

int Integrate_Line_Group(MassiveSectionForces* out, const std::vector<SectionGroupLine>& lines, double weight, const LawCurve& law) {
    if (!out) return 0;
    // Collects into a fresh response so that only N, My and Mz are added to the caller's forces
    // and its P stays untouched.
    SectionResponse r;
    int ok = Integrate_Line_Group_Response(weight, law, lines, &r, INTEGRATE_FORCES);
    out->N += r.F.N;
    out->My += r.F.My;
    out->Mz += r.F.Mz;
    return ok;
}

// Turns the area integral into a sum over boundary edges. As the stress varies with y only, the
// integration over z is done in closed form, and each edge adds the strip between itself and the
// axis z = 0. In a counterclockwise unit square only the top edge counts and gives area 1; a
// contour run the other way is subtracted.
int Integrate_Area_Edge(const PrestrainPlane* prestrain, const LawCurve& law, const SectionNode* start, const SectionNode* end,
                        double weight, SectionResponse* out, int flags) {
    if (!out || !start || !end) return 0;
    const SectionNode* A = start;
    const SectionNode* B = end;
    // An edge at constant y spans no strip and adds nothing, which is a success and not a failure.
    if (A->yw == B->yw) return 1;
    double w = weight;
    if (B->yw < A->yw) {
        std::swap(A, B);
        // Swapping the ends reverses the direction of the boundary integral, so the weight has to
        // change sign with it. Otherwise the top and bottom edges of a polygon would add up
        // instead of giving their difference.
        w = -w;
    }
    double e0 = law.work[1], k = law.work[2];
    double yA = A->yw, zA = A->zw, dy = B->yw - yA, dz = B->zw - zA;
    Integrals I;
    walk_bands(law, e0 + k * yA, e0 + k * B->yw, [&](const LawSegment& seg, double t0, double t1) {
        if (seg.k < 0) return;
        double y1 = yA + t0 * dy, z1 = zA + t0 * dz, y2 = yA + t1 * dy, z2 = zA + t1 * dz;
        double D = y2 - y1;
        if (seg.k == 0) {
            double s = constant_stress(seg);
            // Closed forms for a straight edge: the integrals of z, z * z / 2 and y z over the
            // part, all times the constant stress.
            I.N += -D * s * (z1 + z2) / 2;
            I.Sz += -D * s * (z1 * z1 + z1 * z2 + z2 * z2) / 6;
            I.Sy += -D * s * ((y1 + y2) * (z1 + z2) + y1 * z1 + y2 * z2) / 6;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            double y = y1 + kG3t[i] * (y2 - y1), z = z1 + kG3t[i] * (z2 - z1);
            double s = 0, E = 0;
            Eval_Law_Segment(&seg, 1.0, e0 + k * y, &s, &E);
            double W = -D * kG3w[i];
            // The divisors 2 and 3 come from integrating z and z * z from the axis up to the edge.
            I.N += W * s * z;
            I.Sz += W * s * z * z / 2;
            I.Sy += W * s * z * y;
            I.E += W * E * z;
            I.Ey += W * E * z * y;
            I.Ez += W * E * z * z / 2;
            I.Eyy += W * E * z * y * y;
            I.Eyz += W * E * z * z * y / 2;
            I.Ezz += W * E * z * z * z / 3;
        }
    });
    add_integrals(out, I, w, flags);
    if (prestrain_on(prestrain)) add_prestrain_terms(out, I, *prestrain, w, flags);
    return 1;
}

int Integrate_Circle_Group(const SectionNode* centre, double radius, const LawCurve& law, double weight, SectionResponse* out,
                           int flags) {
    if (!out || !centre) return 0;
    if (radius == 0) return 1;
    double r = radius, w = weight;
    // A negative radius stands for the same circle with reversed weight, so its area is deducted.
    if (r < 0) {
        r = -r;
        w = -w;
    }
    double yc = centre->yw, zc = centre->zw;
    double e0 = law.work[1], k = law.work[2];
    // The circle is run through by an angle t with y = yc - r cos t, from 0 at the lowest y to pi
    // at the highest. A bound at the centre gives d = 0 and the angle pi / 2; the root is held at
    // 0 for bounds outside the circle.
    auto theta_of = [&](double bound) {
        if (k == 0) return 0.0;
        double d = yc - (bound - e0) / k;
        return std::atan2(std::sqrt(std::max(0.0, r * r - d * d)), d);
    };
    Integrals I;
    double th = 0;
    walk_bands(law, e0 + k * (yc - r), e0 + k * (yc + r), [&](const LawSegment& seg, double, double t1) {
        double th1 = th;
        // The last part closes at exactly pi, so rounding in theta_of cannot leave a sliver out.
        // The same path covers a circle without curvature, which arrives as one part up to 1.
        double th2 = t1 >= 1.0 ? std::numbers::pi : theta_of(seg.b);
        // The angle advances even for segments that carry nothing, since the next segment must
        // start where this one ends.
        th = th2;
        if (seg.k < 0 || th2 <= th1) return;
        double dth = th2 - th1;
        if (seg.k == 0) {
            double s = constant_stress(seg);
            // Area between two chords: the full range 0 to pi gives pi r * r, and 0 to pi / 2
            // gives half of it. The first moment of that lower half about the centre is -2/3 r * r
            // * r, as the sine terms below show.
            double a = r * r * (dth - std::cos(th1 + th2) * std::sin(dth));
            double s1 = std::sin(th1), s2 = std::sin(th2);
            I.N += s * a;
            I.Sy += s * (yc * a + (2.0 / 3.0) * r * r * r * (s1 * s1 * s1 - s2 * s2 * s2));
            I.Sz += zc * s * a;
            return;
        }
        double e1 = 0, ey = 0, eyy = 0, ehh = 0;
        for (int i = 0; i < 5; ++i) {
            double t = th1 + kG5t[i] * dth;
            double sn = std::sin(t);
            double y = yc - r * std::cos(t);
            // Area of a strip across the circle: its width 2 r sin t times its height r sin t dt.
            double strip = 2 * dth * kG5w[i] * r * r * sn * sn;
            double s = 0, E = 0;
            Eval_Law_Segment(&seg, 1.0, e0 + k * y, &s, &E);
            I.N += strip * s;
            I.Sy += strip * s * y;
            I.Sz += strip * s * zc;
            e1 += strip * E;
            ey += strip * E * y;
            eyy += strip * E * y * y;
            ehh += strip * E * r * r * sn * sn;
        }
        I.E += e1;
        I.Ey += ey;
        I.Eyy += eyy;
        I.Ez += zc * e1;
        I.Eyz += zc * ey;
        // A strip with half width h = r sin t has the second moment area * h * h / 3 about the
        // centre line, to which the offset term with zc is added.
        I.Ezz += zc * zc * e1 + ehh / 3;
    });
    add_integrals(out, I, w, flags);
    return 1;
}

// ---------------------------------------------------------------- section response

int Integrate_Group_Response(MassiveSection* s, StressStrainLaw* law, const PolarStrainPlane* plane, SectionGroup* g,
                             double weight, SectionResponse* out, int flags) {
    if (!s || !law || !g || !out) return 0;
    if (weight == 0) return 1;
    // The section is turned and prepared again in place, so the system in force on entry is kept
    // and set back at the end.
    SectionSystem remembered = s->requested;
    PolarStrainPlane given = plane ? *plane : PolarStrainPlane{};

    PolarStrainPlane law_pre = law->curve.prestrain;
    bool use_law = law_pre.eps0 != 0 || law_pre.kappa != 0;
    if (use_law && Law_Prestrain_Factor != 1.0) {
        law_pre.eps0 *= Law_Prestrain_Factor;
        law_pre.kappa *= Law_Prestrain_Factor;
    }
    bool use_group = (s->options.flags & OPT_GROUP_PRESTRAIN) && Is_Prestrain_Active(&g->prestrain);
    StrainPlane p{};
    if (use_group) {
        StrainPlane in{g->prestrain.eps0, g->prestrain.ky, g->prestrain.kz, 0};
        // The group prestrain is stored in section axes and must be brought into the system now
        // applied, or it would not match the working coordinates.
        Transform_Strain_Plane(&in, &p, s->applied.y0, s->applied.z0, s->applied.alpha);
    }
    // The angle of the given plane is dropped on purpose: Integrate_Section_Response has already
    // turned the section by it. The prestrains of law and group are then added, and the sum may
    // point in another direction.
    PolarStrainPlane W{0, given.eps0, given.kappa, 0};
    if (use_law) Add_Strain_Planes(&W, &W, &law_pre);
    if (use_group && given.w != 0) {
        PolarStrainPlane q;
        Scaled_Strain_Plane_To_Polar(&p, given.w, &q);
        Add_Strain_Planes(&W, &W, &q);
    }
    // A second turn is needed only if the sum is curved and its direction differs from the working
    // y axis. The group prestrain p is turned along, since it is used again after the integration.
    bool turned = W.kappa != 0 && std::fabs(W.theta) > 1e-10;
    double tc = W.theta;
    if (turned) {
        Set_Section_System(s, remembered.y0, remembered.z0, remembered.alpha + tc, 0);
        Prepare_Massive_Section(s, 0);
        StrainPlane q;
        Transform_Strain_Plane(&p, &q, 0, 0, tc);
        p = q;
    }
    // The strain line is handed over inside the law itself, so a law used by several groups holds
    // the line of the latest call.
    law->curve.work = {0, W.eps0, W.kappa, 0};

    SectionResponse local;
    // Prestrain terms and the turn back may touch this group's share alone, not what out already
    // holds, hence the separate response.
    bool use_local = turned || use_group;
    SectionResponse* target = use_local ? &local : out;
    int ok = integrate_group_kernel(*g, law->curve, weight, target, flags, nullptr);

    if (use_group) {
        SectionResponse& R = local;
        // P follows from the finished resultants, because the integrals of s y and s z are -Mz and
        // My. This works for all kinds of groups, also for circles and lines whose kernels take no
        // prestrain plane.
        R.F.P = p.eps0 * R.F.N + p.kz * R.F.My - p.ky * R.F.Mz;
        if (flags & INTEGRATE_JACOBIAN) {
            // Order matters here: the P column of the first three blocks is filled first, block 3
            // is derived from it, and J[3][3] uses the entries of block 3 just written.
            for (int c = 0; c < 3; ++c) R.J[c][3] = p.eps0 * R.J[c][0] + p.kz * R.J[c][1] - p.ky * R.J[c][2];
            R.J[3][0] = -R.J[0][3];
            R.J[3][1] = -R.J[2][3];
            R.J[3][2] = R.J[1][3];
            R.J[3][3] = p.eps0 * R.J[3][0] + p.kz * R.J[3][1] - p.ky * R.J[3][2];
        }
    }
    if (turned) rotate_back(local, tc);
    if (use_local) add_response(out, local);
    Set_Section_System_Record(s, &remembered, 0);
    Prepare_Massive_Section(s, 0);
    return ok;
}

// Turns the section once into the direction of the plane, sums the groups there, turns the sum
// back and applies the force factors in section axes. The result is added to out, so the caller
// must clear out beforehand if it wants this plane alone.
int Integrate_Section_Response(MassiveSection* s, const PolarStrainPlane* plane, SectionResponse* out, double omega, int flags) {
    if (!s || !out) return 0;
    PolarStrainPlane P = plane ? *plane : PolarStrainPlane{};
    SectionSystem remembered = s->requested;
    bool turned = P.theta != 0;
    if (turned) Set_Section_System(s, remembered.y0, remembered.z0, remembered.alpha + P.theta, 0);
    Prepare_Massive_Section(s, 0);
    SectionResponse R;
    int ok = 1;
    for (auto& gp : s->groups) {
        SectionGroup* g = gp.get();
        if (!g || !g->law) continue;   // a group without a law carries nothing
        StressStrainLaw* law = g->law;
        // omega scales only groups with a law of type 2 whose factor carries flags, which is the
        // reinforcement to be designed; other steel keeps its own factor.
        double w = g->factor.value * ((Law_Typ(*law) == 2 && g->factor.flags != 0) ? omega : 1.0);
        if (!Integrate_Group_Response(s, law, &P, g, w, &R, flags)) {
            ok = 0;
            continue;
        }
        // A reference law acts on the same group with its own factor: -1 deducts its stresses over
        // the group. Only one level is followed, and a law that refers to itself is not counted
        // twice.
        if (law->reference && law->reference != law && law->reference_factor != 0) {
            SectionResponse tmp;
            if (Integrate_Group_Response(s, law->reference, &P, g, law->reference_factor * w, &tmp, flags)) add_response(&R, tmp);
            else ok = 0;
        }
    }
    if (turned) {
        rotate_back(R, P.theta);
        Set_Section_System_Record(s, &remembered, 0);
    }
    apply_force_factors(R, flags);
    add_response(out, R);
    return ok;
}

int Calc_Section_Forces(MassiveSection* s, const PolarStrainPlane* plane, double omega, MassiveSectionForces* out) {
    if (out) *out = MassiveSectionForces{};
    if (!s || !plane || !out) return 0;
    SectionResponse r;
    int ok = Integrate_Section_Response(s, plane, &r, omega, INTEGRATE_FORCES);
    *out = r.F;
    return ok;
}

int Calc_Section_Response(MassiveSection* s, const PolarStrainPlane* plane, double omega, SectionResponse* out) {
    if (out) *out = SectionResponse{};
    if (!s || !plane || !out) return 0;
    // The value 255 sets all flag bits, so the Jacobian is included.
    return Integrate_Section_Response(s, plane, out, omega, 255);
}

// Integrates the section twice, with the laws limited to side 1 and then to side 2, and writes N
// and its point of action (y, z) for each. N = -200 with Mz = 10 acts at y = 0.05. A side without
// N gets the position 0.
int Calc_Split_Forces(MassiveSection* s, const PolarStrainPlane* plane, double omega, double out[6]) {
    if (!s || !plane || !out) return 0;
    for (int side = 1; side <= 2; ++side) {
        Limit_Section_Laws(s, side);
        SectionResponse r;
        Integrate_Section_Response(s, plane, &r, omega, INTEGRATE_FORCES);
        double* o = out + 3 * (side - 1);
        o[0] = r.F.N;
        o[1] = r.F.N != 0 ? -r.F.Mz / r.F.N : 0;
        o[2] = r.F.N != 0 ? r.F.My / r.F.N : 0;
    }
    // Lifts the limit again; otherwise later integrations with these laws would still see one side
    // only.
    Limit_Section_Laws(s, 0);
    return 1;
}

// ---------------------------------------------------------------- section values

bool Group_Selected(const SectionGroup* g, int selection) {
    if (!g || !g->law) return false;
    // Steel is split by the same flag that decides on the scaling with omega, so
    // SELECT_DESIGN_STEEL matches exactly the groups the design changes.
    int typ = Law_Typ(*g->law);
    if (typ == 1) return selection & SELECT_COMPRESSION;
    if (typ == 2) return g->factor.flags != 0 ? (selection & SELECT_DESIGN_STEEL) : (selection & SELECT_OTHER_STEEL);
    return selection & SELECT_OTHER;
}

// Adds raw sums only: ys and zs leave here as first moments and are divided by the area in
// Calc_Massive_Section_Values. Level 1 stops after them, level 2 after the second moments, and
// higher levels add the prestrain integral.
int Calc_Group_Section_Values(MassiveSection* s, SectionGroup* g, int level, SectionValues* out) {
    if (!s || !g || !out) return 0;
    double w = g->factor.value;
    if (w == 0) return 1;
    const LawCurve& unit = Unit_Stress_Law;
    const LawCurve& linear = Linear_Stress_Law;
    SectionResponse r;
    if (!integrate_group_kernel(*g, unit, w, &r, INTEGRATE_FORCES, nullptr)) return 0;
    out->A += r.F.N;
    out->ys += -r.F.Mz;
    out->zs += r.F.My;
    if (level == 1) return 1;
    r = SectionResponse{};
    // With stress equal to y, -Mz is the integral of y * y and My that of y z.
    if (!integrate_group_kernel(*g, linear, w, &r, INTEGRATE_FORCES, nullptr)) return 0;
    out->Syy += -r.F.Mz;
    out->Syz += r.F.My;
    SectionSystem remembered = s->requested;
    // A quarter turn puts the old z axis in the place of y, so the same law yields the integral of
    // z * z. The origin stays, and the old system is restored even if the kernel fails.
    Set_Section_System(s, remembered.y0, remembered.z0, remembered.alpha + std::numbers::pi / 2, 0);
    Prepare_Massive_Section(s, 0);
    r = SectionResponse{};
    int ok = integrate_group_kernel(*g, linear, w, &r, INTEGRATE_FORCES, nullptr);
    out->Szz += -r.F.Mz;
    Set_Section_System_Record(s, &remembered, 0);
    Prepare_Massive_Section(s, 0);
    if (!ok) return 0;
    if (level == 2) return 1;
    if (!Is_Prestrain_Active(&g->prestrain)) return 1;
    StrainPlane in{g->prestrain.eps0, g->prestrain.ky, g->prestrain.kz, 0}, p;
    Transform_Strain_Plane(&in, &p, s->applied.y0, s->applied.z0, s->applied.alpha);
    PolarStrainPlane polar;
    Strain_Plane_To_Polar(&p, &polar);
    bool turned = polar.kappa != 0 && std::fabs(polar.theta) > 1e-10;
    if (turned) {
        Set_Section_System(s, remembered.y0, remembered.z0, remembered.alpha + polar.theta, 0);
        Prepare_Massive_Section(s, 0);
        StrainPlane q;
        Transform_Strain_Plane(&p, &q, 0, 0, polar.theta);
        p = q;
    }
    LawCurve& pre = Prestrain_Stress_Law;
    pre.work = {0, polar.eps0, polar.kappa, 0};
    PrestrainPlane pp{p.eps0, p.ky, p.kz, PRESTRAIN_ACTIVE};
    r = SectionResponse{};
    ok = integrate_group_kernel(*g, pre, w, &r, INTEGRATE_FORCES, &pp);
    // The stress equals the prestrain p here, so P, the integral of stress times p, becomes the
    // integral of p * p in the kernels that take the plane.
    out->prestrain += r.F.P;
    if (turned) {
        Set_Section_System_Record(s, &remembered, 0);
        Prepare_Massive_Section(s, 0);
    }
    return ok;
}

int Calc_Massive_Section_Values(MassiveSection* s, int selection, int level, SectionValues* out) {
    if (!s || !out) return 0;
    *out = SectionValues{};
    // Level 0 or below asks for everything and is replaced by a number above all the levels
    // tested.
    if (level <= 0) level = 1000;
    Prepare_Massive_Section(s, 0);
    int ok = 1;
    for (auto& g : s->groups)
        if (Group_Selected(g.get(), selection) && !Calc_Group_Section_Values(s, g.get(), level, out)) ok = 0;
    if (out->A != 0) {
        out->ys /= out->A;
        out->zs /= out->A;
    }
    if (level == 1) return ok;
    // Moves the second moments from the origin to the centroid, which needs ys and zs already
    // divided by the area.
    double Iy = out->Szz - out->A * out->zs * out->zs;
    double Iz = out->Syy - out->A * out->ys * out->ys;
    double Iyz = out->Syz - out->A * out->ys * out->zs;
    // A product moment this small against the others is rounding; the axes then count as principal
    // and phi stays 0.
    if (std::fabs(Iyz) <= (std::fabs(Iy) + std::fabs(Iz)) * 1e-10) {
        out->I1 = Iy;
        out->I2 = Iz;
        return ok;
    }
    double D = Iy - Iz;
    double psi = std::atan2(-2 * Iyz, D);
    double R = std::sqrt(D * D + 4 * Iyz * Iyz);
    double Imax = (Iy + Iz + R) / 2, Imin = (Iy + Iz - R) / 2;
    double phi = psi / 2;
    const double q = std::numbers::pi / 4;
    // Keeps phi within 45 degrees of the given axes, so I1 stays with the axis nearer to y. With
    // Iy = 2, Iz = 4 and Iyz = 1 the angle is first -67.5 degrees, is shifted to 22.5, and I1
    // takes the smaller value 1.586.
    if (phi >= -q && phi <= q) {
        out->I1 = Imax;
        out->I2 = Imin;
    } else if (phi > q) {
        phi -= std::numbers::pi / 2;
        out->I1 = Imin;
        out->I2 = Imax;
    } else {
        phi += std::numbers::pi / 2;
        out->I1 = Imin;
        out->I2 = Imax;
    }
    out->phi = phi;
    return ok;
}

int Calc_Mean_Law_Prestrain(MassiveSection* s, int selection, PolarStrainPlane* out) {
    if (!out) return 0;
    *out = PolarStrainPlane{};
    if (!s) return 0;
    Prepare_Massive_Section(s, 0);
    const LawCurve& unit = Unit_Stress_Law;
    double A = 0, Np = 0, Myp = 0, Mzp = 0;
    int ok = 1;
    for (auto& gp : s->groups) {
        SectionGroup* g = gp.get();
        if (!Group_Selected(g, selection) || g->factor.value == 0) continue;
        SectionResponse r;
        if (!integrate_group_kernel(*g, unit, g->factor.value, &r, INTEGRATE_FORCES, nullptr)) {
            ok = 0;
            continue;
        }
        A += r.F.N;
        LawCurve& pre = Law_Prestrain_Stress_Law;
        // The prestrain of the group's law becomes the stress of the pseudo-law, so the forces
        // from it are area-weighted sums of prestrain.
        pre.work = {0, g->law->curve.prestrain.eps0, g->law->curve.prestrain.kappa, 0};
        SectionResponse q;
        if (!integrate_group_kernel(*g, pre, g->factor.value, &q, INTEGRATE_FORCES, nullptr)) {
            ok = 0;
            continue;
        }
        Np += q.F.N;
        Myp += q.F.My;
        Mzp += q.F.Mz;
    }
    // A total area of zero gives f = 0 and with it a zero plane instead of a division by zero.
    double f = A > 0 ? 1 / A : A;
    double u = Mzp * f, v = Myp * f;
    out->eps0 = Np * f;
    out->kappa = std::hypot(u, v);
    if (u * u + v * v > 0) {
        // -Mz stands for the y part and My for the z part of the direction. Negative angles are
        // moved into the range 0 to two pi.
        double t = std::atan2(v, -u);
        out->theta = t < 0 ? t + 2 * std::numbers::pi : t;
    }
    return ok;
}

// Writes the smallest and largest y, then the smallest and largest z, in section or working
// coordinates; the latter are those of the last preparation. Empty node entries are skipped, and
// without any node out stays as it was, so the caller should preset it.
int Calc_Section_Node_Box(const MassiveSection* s, double out[4], int working) {
    if (!s || !out) return 0;
    bool first = true;
    for (const auto& n : s->nodes) {
        if (!n) continue;
        double y = working ? n->yw : n->y, z = working ? n->zw : n->z;
        if (first) {
            out[0] = out[1] = y;
            out[2] = out[3] = z;
            first = false;
        } else {
            out[0] = std::min(out[0], y);
            out[1] = std::max(out[1], y);
            out[2] = std::min(out[2], z);
            out[3] = std::max(out[3], z);
        }
    }
    return 1;
}
