// Limit-strain hull and limiting strain planes of massive sections.
#include "steel/massive_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Positive when c lies above the line from a through b, for ascending x: (0,0), (1,0) and (2,1)
// give 1.
double cross(const HullPoint& a, const HullPoint& b, const HullPoint& c) {
    return (b.x - a.x) * (c.limit - a.limit) - (b.limit - a.limit) * (c.x - a.x);
}

// Upper hull (upper = true) or lower hull of points sorted by x.
std::vector<HullPoint> chain(std::vector<HullPoint> pts, bool upper) {
    std::sort(pts.begin(), pts.end(),
              [](const HullPoint& a, const HullPoint& b) { return Compare_Hull_Points(a, b) < 0; });
    std::vector<HullPoint> unique;
    for (const auto& p : pts) {
        if (!unique.empty() && unique.back().x == p.x) {
            // equal x: the largest limit (upper hull) or the smallest (lower hull)
            if (upper) unique.back() = p;
            continue;
        }
        unique.push_back(p);
    }
    std::vector<HullPoint> hull;
    for (const auto& p : unique) {
        while (hull.size() >= 2) {
            double c = cross(hull[hull.size() - 2], hull.back(), p);
            if (upper ? c >= 0 : c <= 0) hull.pop_back();
            else break;
        }
        hull.push_back(p);
    }
    return hull;
}

}  // namespace

// Orders by x, then by limit, so among points of equal x the smallest limit comes first and the
// largest last; chain relies on this when it drops duplicates.
int Compare_Hull_Points(const HullPoint& a, const HullPoint& b) {
    if (a.x != b.x) return a.x < b.x ? -1 : 1;
    if (a.limit != b.limit) return a.limit < b.limit ? -1 : 1;
    return 0;
}

// Subtracting the prestrain turns a material limit into a limit for the section's own strain
// plane: -3.5 with a prestrain of 0.5 lets the plane go down to -4. Kind 1 has no tension limit,
// so it adds a lower point only, and its extent in x is recorded for the pivot in Convex_Hull.
int Add_Hull_Point(HullCollector& c, double y, double z) {
    if (static_cast<int>(c.lower.size()) >= c.capacity) return 0;
    const double p = c.prestrain.eps0 + c.prestrain.ky * y + c.prestrain.kz * z;
    c.lower.push_back({y, c.lower_limit - p, nullptr, c.group});
    if (c.kind == 1) {
        c.x_min = std::min(c.x_min, y);
        c.x_max = std::max(c.x_max, y);
    } else {
        if (static_cast<int>(c.upper.size()) >= c.capacity) return 0;
        c.upper.push_back({y, c.upper_limit - p, nullptr, c.group});
    }
    return 1;
}

// Repeated nodes are skipped only within the current group, because another group can have a
// different law or prestrain and thus another limit at the same node. The caller must set
// group_start before a group's first node.
int Add_Hull_Node(const SectionNode* node, HullCollector& c) {
    if (!node) return 0;
    for (std::size_t i = c.group_start; i < c.lower.size(); ++i)
        if (c.lower[i].node == node) return 1;
    if (!Add_Hull_Point(c, node->yw, node->zw)) return 0;
    c.lower.back().node = node;
    if (c.kind != 1) c.upper.back().node = node;
    return 1;
}

int Add_Area_Group_Hull_Points(HullCollector& c) {
    if (!c.group || c.group->kind != GROUP_AREA) return 0;
    for (const SectionEdge* e : c.group->edges)
        if (!e || !Add_Hull_Node(e->start, c) || !Add_Hull_Node(e->end, c)) return 0;
    return 1;
}

// Collects the strain limits of all groups that have a law and reduces them to two chains: a
// permitted strain plane stays above H.lower and below H.upper. It then derives the side slopes,
// the extreme corners and the diagonal touching both chains, which Calc_Limit_Strain_Plane needs.
// Node coordinates must already be prepared for requested.alpha, as they are read as they stand.
int Convex_Hull(MassiveSection* s) {
    if (!s) return 0;
    int capacity = 1;
    for (const auto& n : s->nodes)
        if (n) capacity += n->header.references;
    if (!s->hull) s->hull = std::make_shared<LimitStrainHull>();
    LimitStrainHull& H = *s->hull;
    H.capacity = std::max(H.capacity, capacity);
    H.angle = s->requested.alpha;
    HullCollector c;
    c.capacity = H.capacity;
    double cmax = -kLawBig, dmax = -kLawBig;
    bool pivot = false;
    for (const auto& gp : s->groups) {
        const SectionGroup* g = gp.get();
        if (!g || !g->law) continue;
        const StressStrainLaw* law = g->law;
        c.prestrain = StrainPlane{};
        if (s->flags & SECTION_HULL_PRESTRAIN) {
            PolarStrainPlane lp = law->curve.prestrain;
            lp.theta -= H.angle;
            Polar_To_Strain_Plane(&lp, &c.prestrain);
        }
        c.kind = Get_Law_Limit_Strains(law, &c.lower_limit, &c.upper_limit);
        if (c.kind == 1) {
            cmax = std::max(cmax, c.lower_limit);
            if (law->values[LAW_EPS_D] > c.lower_limit) {
                pivot = true;
                dmax = std::max(dmax, law->values[LAW_EPS_D]);
            }
        }
        c.group = g;
        c.group_start = c.lower.size();
        switch (g->kind) {
        case GROUP_POINTS:
            for (const auto& p : g->points)
                if (!Add_Hull_Node(p.node, c)) return 0;
            break;
        case GROUP_AREA:
            if (!Add_Area_Group_Hull_Points(c)) return 0;
            break;
        case GROUP_LINES:
            for (const auto& l : g->lines)
                if (!l.edge || !Add_Hull_Node(l.edge->start, c) || !Add_Hull_Node(l.edge->end, c)) return 0;
            break;
        default: break;
        }
    }
    std::vector<HullPoint>& lower = c.lower;
    std::vector<HullPoint>& upper = c.upper;
    const double xmin = c.x_min, xmax = c.x_max;
    if (pivot && xmin <= xmax && cmax < dmax && cmax < 0) {
        // The pivot holds a fully compressed section to the peak strain. It sits where a plane
        // with cmax at xmin and zero at xmax has the strain dmax: cmax = -3.5 and dmax = -2 give a
        // = 3/7 of the width.
        double a = (cmax - dmax) / cmax;
        lower.push_back({(1 - a) * xmin + a * xmax, dmax, nullptr, nullptr});
    }
    // Lower limits need the upper chain, since a plane above the highest corners is above all the
    // points; for upper limits it is the reverse.
    H.lower = chain(lower, true);
    H.upper = chain(upper, false);
    H.lower_top = H.h = H.o = H.upper_top = -1;
    H.start_slope = H.end_slope = 0;
    H.diagonal_slope = 0;
    int n1 = static_cast<int>(H.lower.size()), n2 = static_cast<int>(H.upper.size());
    H.lower_slopes.assign(static_cast<std::size_t>(n1 + 1), 0);
    H.upper_slopes.assign(static_cast<std::size_t>(n2 + 1), 0);
    if (n1 > 0) {
        // Entry k is the slope between corners k - 1 and k. The huge values at both ends act as
        // sentinels for the corner search in Calc_Limit_Strain_Plane.
        H.lower_slopes[0] = kLawBig;
        H.lower_slopes[static_cast<std::size_t>(n1)] = -kLawBig;
        for (int k = 1; k < n1; ++k) {
            double dx = H.lower[k].x - H.lower[k - 1].x;
            H.lower_slopes[static_cast<std::size_t>(k)] =
                dx > 0 ? (H.lower[k].limit - H.lower[k - 1].limit) / dx : H.lower_slopes[static_cast<std::size_t>(k - 1)];
        }
        H.lower_top = 0;
        for (int k = 1; k < n1; ++k)
            if (H.lower[k].limit > H.lower[H.lower_top].limit) H.lower_top = k;
    }
    if (n2 > 0) {
        H.upper_slopes[0] = -kLawBig;
        H.upper_slopes[static_cast<std::size_t>(n2)] = kLawBig;
        for (int k = n2 - 2; k >= 0; --k) {
            double dx = H.upper[k + 1].x - H.upper[k].x;
            H.upper_slopes[static_cast<std::size_t>(k + 1)] =
                dx > 0 ? (H.upper[k + 1].limit - H.upper[k].limit) / dx : H.upper_slopes[static_cast<std::size_t>(k + 2)];
        }
        H.upper_top = n2 - 1;
        // Scanning from the right keeps the rightmost of equally low corners, whereas lower_top
        // keeps the leftmost of equally high ones.
        for (int k = n2 - 2; k >= 0; --k)
            if (H.upper[k].limit > H.upper[H.upper_top].limit) H.upper_top = k;
    }
    if (n1 > 0 && n2 > 0) {
        if (H.upper[H.upper_top].limit < H.lower[H.lower_top].limit) std::printf("Convex_Hull: Druck > Zug !!!\n");
        const double eps = 1e-9;
        bool found = false;
        // Tries pairs from the outer ends inwards and takes the first line that leaves all lower
        // corners below it and all upper corners above it, within a small relative tolerance.
        for (int h = 0; h <= H.lower_top && !found; ++h) {
            for (int o = n2 - 1; o >= H.upper_top && !found; --o) {
                const HullPoint& A = H.lower[h];
                const HullPoint& B = H.upper[o];
                double m = B.x != A.x ? (B.limit - A.limit) / (B.x - A.x) : 1.0;
                bool ok = true;
                for (const auto& p : H.lower)
                    if (A.limit + m * (p.x - A.x) < p.limit - eps * (1 + std::fabs(p.limit))) ok = false;
                for (const auto& p : H.upper)
                    if (A.limit + m * (p.x - A.x) > p.limit + eps * (1 + std::fabs(p.limit))) ok = false;
                if (ok) {
                    H.h = h;
                    H.o = o;
                    found = true;
                }
            }
        }
        if (!found) {
            std::printf("Convex_Hull: Keine Diagonale gefunden !!!\n");
            // Without such a line the two extreme corners define the diagonal, and the function
            // still returns 1.
            H.h = H.lower_top;
            H.o = H.upper_top;
        }
        const HullPoint& A = H.lower[H.h];
        const HullPoint& B = H.upper[H.o];
        H.diagonal_slope = B.x != A.x ? (B.limit - A.limit) / (B.x - A.x) : 1.0;
    }
    s->flags |= SECTION_HULL_BUILT;
    return 1;
}

// Only the flag and the exact angle are compared, so whoever changes laws, prestrain or geometry
// has to clear SECTION_HULL_BUILT to get a new hull.
int Ensure_Convex_Hull(MassiveSection* s) {
    if (!s) return 0;
    if ((s->flags & SECTION_HULL_BUILT) && s->hull && s->hull->angle == s->requested.alpha) return 1;
    return Convex_Hull(s);
}

// t runs from 0, uniform strain at the compression limit, over 16, the diagonal, to 33, uniform
// strain at the tension limit; values outside are clamped. The curvature is interpolated, then the
// plane is laid against the hull corner that governs for it. The angle is relative to
// requested.alpha, which is turned for the calculation and put back at the end.
int Calc_Limit_Strain_Plane(MassiveSection* s, const LimitStrainRequest* request, PolarStrainPlane* out) {
    if (!s || !request || !out) return 0;
    SectionSystem saved = s->requested;
    double delta = request->theta, t = request->t;
    if (delta != 0) s->requested.alpha += delta;
    Prepare_Massive_Section(s, 0);
    int ok = Ensure_Convex_Hull(s);
    const LimitStrainHull* H = s->hull.get();
    double eps0 = 0, kappa = 0;
    if (!ok || !H || H->h < 0 || H->o < 0) {
        ok = 0;   // no diagonal: the limit planes of this direction are not defined
    } else if (t <= 16) {
        t = std::max(t, 0.0);
        kappa = H->start_slope + (t / 16) * (H->diagonal_slope - H->start_slope);
        // Slopes decrease along the lower chain, so the walk stops at the corner where the plane
        // touches without cutting the next side.
        int k = H->h;
        while (k < H->lower_top && kappa < H->lower_slopes[static_cast<std::size_t>(k + 1)]) ++k;
        eps0 = H->lower[k].limit - kappa * H->lower[k].x;
    } else {
        t = std::min(t, 33.0);
        // At t = 16 the curvature equals the diagonal slope, so both branches meet there; t = 24.5
        // lies halfway to the end slope.
        kappa = H->diagonal_slope + ((t - 16) / 17) * (H->end_slope - H->diagonal_slope);
        int k = H->o;
        while (k > H->upper_top && kappa < H->upper_slopes[static_cast<std::size_t>(k)]) --k;
        eps0 = H->upper[k].limit - kappa * H->upper[k].x;
    }
    *out = {delta, eps0, kappa, 0};
    s->requested = saved;
    return ok;
}

// ---------------------------------------------------------------- strain domains

int Get_Section_Strain_Range(MassiveSection* s, const PolarStrainPlane* plane, StrainRange* out) {
    if (!s || !plane || !out) return 0;
    return Calc_Section_Strain_Range(s, plane, out);
}

// Without the hull, the plane is fixed by two fibres: strain e at a and strain f at g. Under a
// plane of zero eps0 and unit curvature the strains equal the fibre coordinates, which is how a, b
// and sx are found. The scale of t matches Calc_Limit_Strain_Plane.
int Calc_Strain_Domain_Plane(MassiveSection* s, const LimitStrainRequest* request, PolarStrainPlane* out) {
    if (!s || !request || !out) return 0;
    if (s->flags & SECTION_USE_HULL) return Calc_Limit_Strain_Plane(s, request, out);
    StrainRange r;
    PolarStrainPlane unit{request->theta, 0, 1, 0};
    if (!Calc_Section_Strain_Range(s, &unit, &r)) return 0;
    double a = r.c_min, b = r.c_max, sx = r.s_max;
    double ecu = s->limits[LIM_C_COMPRESSION], ec2 = s->limits[LIM_C_PEAK], esu = s->limits[LIM_S_TENSION];
    double t = request->t, e, f, g;
    if (t <= 5) {
        t = std::max(t, 0.0);
        g = b;
        // Moves from uniform ec2 at t = 0 to ecu on one edge and zero on the other at t = 5. With
        // ec2 = -2 and ecu = -3.5, t = 2.5 gives e = -2.75 and f = -1.
        e = ec2 + (ecu - ec2) * 0.2 * t;
        f = (5 - t) * 0.2 * ec2;
    } else if (t <= 6) {
        e = ecu;
        f = 0;
        // The fibre of zero strain wanders from b to sx, so the next domain starts without a step.
        g = (6 - t) * b + (t - 5) * sx;
    } else if (t <= 16) {
        e = ecu;
        g = sx;
        // The strain at sx grows from 0 to esu; t = 11 gives half of esu.
        f = esu * (t - 6) * 0.1;
    } else {
        t = std::min(t, 33.0);
        g = sx;
        f = esu;
        // The factor is 1/17, so e arrives at esu for t = 33, where the strain is uniform.
        e = ecu + (t - 16) * (esu - ecu) * 0.058823529411764705;
    }
    double eps0 = 0, kappa = 0;
    if (g > a) {
        // Solves eps0 + kappa * a = e and eps0 + kappa * g = f. If g does not lie beyond a, the
        // plane stays zero and the call still succeeds.
        eps0 = (f * a - g * e) / (a - g);
        kappa = (e - f) / (a - g);
    }
    *out = {request->theta, eps0, kappa, 0};
    return 1;
}

int Calc_Strain_Domain_Extremes(MassiveSection* s, const LimitStrainRequest* request, StrainRange* out) {
    if (!out) return 0;
    PolarStrainPlane p;
    if (!Calc_Strain_Domain_Plane(s, request, &p)) return 0;
    return Calc_Section_Strain_Range(s, &p, out);
}

int Calc_Strain_Domain_Forces(MassiveSection* s, const LimitStrainRequest* request, double omega, MassiveSectionForces* out) {
    if (!out) return 0;
    *out = MassiveSectionForces{};
    PolarStrainPlane p;
    if (!Calc_Strain_Domain_Plane(s, request, &p)) return 0;
    SectionResponse r;
    if (!Integrate_Section_Response(s, &p, &r, omega, INTEGRATE_FORCES)) return 0;
    *out = r.F;
    return 1;
}

// A fibre strain is linear in eps0 and kappa, so two unit planes supply the coefficients and
// Cramer's rule the result. With p1 = p2 = 1, q1 = 0, q2 = 0.5, eps1 = -2 and eps2 = 3, D is 0.5,
// eps0 is -2 and kappa is 10.
int Calc_Plane_Through_Fibre_Strains(MassiveSection* s, const FibreStrainRequest* request, int selection, PolarStrainPlane* out) {
    if (!s || !request || !out) return 0;
    StrainRange r1, r2;
    PolarStrainPlane one{request->theta, 1, 0, 0}, unit{request->theta, 0, 1, 0};
    if (!Calc_Section_Strain_Range(s, &one, &r1) || !Calc_Section_Strain_Range(s, &unit, &r2)) return 0;
    bool first_steel = selection & FIBRE_FIRST_STEEL, second_concrete = selection & FIBRE_SECOND_CONCRETE;
    double p1 = first_steel ? r1.s_min : r1.c_min, q1 = first_steel ? r2.s_min : r2.c_min;
    double p2 = second_concrete ? r1.c_max : r1.s_max, q2 = second_concrete ? r2.c_max : r2.s_max;
    double D = q2 * p1 - q1 * p2;
    // Two fibres with proportional coefficients do not determine a plane.
    if (D == 0) return 0;
    *out = {request->theta, (q2 * request->eps1 - q1 * request->eps2) / D, (p1 * request->eps2 - p2 * request->eps1) / D, 0};
    return 1;
}

// Divides each group's extreme strains by the material limits, so a ratio of 1 means a limit is
// reached and a negative one that the strain has the opposite sign to the limit. The section is
// first turned by plane->theta, which gives the plane angle 0 in the loop; the requested system is
// restored at the end.
int Calc_Strain_Utilisation(MassiveSection* s, const PolarStrainPlane* plane, StrainUtilisation* out) {
    if (!s || !plane || !out) return 0;
    StrainRange range;
    if (!Calc_Section_Strain_Range(s, plane, &range)) return 0;
    *out = StrainUtilisation{};
    SectionSystem saved = s->requested;
    if (plane->theta != 0) s->requested.alpha += plane->theta;
    Prepare_Massive_Section(s, 0);
    SectionSystem turned = s->requested;
    double ecu = s->limits[LIM_C_COMPRESSION], ec2 = s->limits[LIM_C_PEAK];
    double esu = s->limits[LIM_S_TENSION], esc = s->limits[LIM_S_COMPRESSION];
    double M = range.c_max;
    auto ratio = [&](double r) {
        if (r > 0) out->largest_positive = std::max(out->largest_positive, r);
        else if (r < 0) out->smallest_negative = std::min(out->smallest_negative, r);
    };
    for (auto& gp : s->groups) {
        SectionGroup* g = gp.get();
        if (!g || !g->law) continue;
        int typ = Law_Typ(*g->law);
        if (typ != 1 && typ != 2) continue;
        PolarStrainPlane W{0, plane->eps0, plane->kappa, 0};
        if ((s->options.flags & OPT_GROUP_PRESTRAIN) && Is_Prestrain_Active(&g->prestrain) && plane->w != 0) {
            StrainPlane in{g->prestrain.eps0, g->prestrain.ky, g->prestrain.kz, 0}, p;
            Transform_Strain_Plane(&in, &p, s->applied.y0, s->applied.z0, s->applied.alpha);
            PolarStrainPlane q;
            Scaled_Strain_Plane_To_Polar(&p, plane->w, &q);
            Add_Strain_Planes(&W, &W, &q);
        }
        if (s->flags & SECTION_HULL_PRESTRAIN) {
            PolarStrainPlane lp = g->law->curve.prestrain;
            lp.eps0 *= Law_Prestrain_Factor;
            lp.kappa *= Law_Prestrain_Factor;
            Add_Strain_Planes(&W, &W, &lp);
        }
        // Prestrain can tilt the combined plane, so the group's extremes must be measured along
        // its new direction. Without curvature the direction does not matter.
        bool further = W.kappa != 0 && std::fabs(W.theta) > 1e-10;
        if (further) {
            s->requested.alpha = turned.alpha + W.theta;
            Prepare_Massive_Section(s, 0);
        }
        double y2 = 0, y1 = 0;
        if (Calc_Group_Range(g, &y2, &y1)) {
            double lo = W.eps0 + W.kappa * y1, hi = W.eps0 + W.kappa * y2;
            if (hi < lo) std::swap(lo, hi);
            if (typ == 1) {
                if (ec2 < 0 && M <= 0 && hi <= 0) {
                    // The plane divided by u meets the limit line of the fully
                    // compressed domains, eps_lo = ecu - (ecu - ec2) M / ec2:
                    // u = (eps_lo + N) / ecu, linear in the plane.
                    double N = M * (ecu - ec2) / ec2;
                    // With ecu = -3.5 and ec2 = -2, a uniform strain of -2 gives N = -1.5 and u =
                    // 1, and a uniform -1 gives u = 0.5.
                    double u = (lo + N) / ecu;
                    // If the strain divided by u falls outside the range from ec2 to ecu, the
                    // sloped limit line does not apply and the limit it passed is used instead.
                    if (lo > ec2 * u) u = lo / ec2;
                    else if (lo < ecu * u) u = lo / ecu;
                    if (u > 0) out->largest_positive = std::max(out->largest_positive, u);
                } else {
                    if (ec2 > 0) {
                        ratio(lo / ec2);
                        ratio(hi / ec2);
                    }
                    if (ecu < 0) {
                        ratio(lo / ecu);
                        ratio(hi / ecu);
                    }
                }
            } else {
                if (esu > 0) {
                    // With esu = 25, strains of -1 and 5 give -0.04 and 0.2, which go to
                    // smallest_negative and largest_positive.
                    ratio(lo / esu);
                    ratio(hi / esu);
                }
                if (esc < 0) {
                    ratio(lo / esc);
                    ratio(hi / esc);
                }
            }
        }
        if (further) {
            // The next group expects the section turned by plane->theta only.
            s->requested = turned;
            Prepare_Massive_Section(s, 0);
        }
    }
    out->largest_again = out->largest_positive;
    s->requested = saved;
    return 1;
}

// Central differences over theta and t give the rates of eps0 and kappa; inverting that 2x2 matrix
// yields the rate of t with eps0 in out[1] and with kappa in out[2]. The other two entries stay
// zero.
int Calc_Strain_Domain_Derivatives(MassiveSection* s, const LimitStrainRequest* request, double step, double out[4]) {
    if (!s || !request || !out) return 0;
    for (int i = 0; i < 4; ++i) out[i] = 0;
    double ht, hth;
    // step is a share of the full ranges, 2 pi for theta and 33 for t, so the default moves theta
    // by about 0.00063 and t by 0.0033.
    if (step <= 0) {
        step = 1e-4;
        hth = 0.0006283185307179586;
    } else {
        hth = 2 * std::numbers::pi * step;
    }
    ht = 33 * step;
    PolarStrainPlane p[4];
    LimitStrainRequest r[4] = {{request->theta - hth, request->t},
                               {request->theta + hth, request->t},
                               {request->theta, request->t - ht},
                               {request->theta, request->t + ht}};
    for (int i = 0; i < 4; ++i)
        if (!Calc_Strain_Domain_Plane(s, &r[i], &p[i])) return 0;
    double a = (p[1].eps0 - p[0].eps0) / (2 * hth), b = (p[1].kappa - p[0].kappa) / (2 * hth);
    double c = (p[3].eps0 - p[2].eps0) / (2 * ht), d = (p[3].kappa - p[2].kappa) / (2 * ht);
    double D = b * c - a * d;
    if (D != 0) {
        out[1] = b / D;
        out[2] = -a / D;
    } else {
        // With a singular matrix, a rate is still given where that quantity depends on t alone.
        if (a == 0 && c != 0) out[1] = 1 / c;
        if (d != 0 && b == 0) out[2] = 1 / d;
    }
    return 1;
}
