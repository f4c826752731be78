// Section curves, their request layer and the default section constructor.
#include "steel/massive_curves.h"

#include <cmath>
#include <numbers>

// The request layer shares these three globals: Set_Curve_Section fills them, Calc_Section_Curve
// reads them and Release_Curve_Section clears the first two. The pointer doesn't own the section,
// because releasing only forgets it, so the caller must keep the section alive while it is set.
MassiveSection* Curve_Section = nullptr;
int Curve_Section_Active = 0;
// 1 means the moments of a load request refer to the concrete centroid; 0 means they refer to the
// coordinate origin and Calc_Section_Curve converts them first. A release leaves the flag as it
// is; only the reset or the next Set_Curve_Section changes it.
int Curve_Moment_Reference_Flag = 1;

namespace {

constexpr double kDeg = 57.29577951308232;
// The tolerance is a hundred times tighter than the SolverOptions default of 0.0001; the
// evaluation limit is the same.
const SolverOptions kCurveOptions{1e-6, 100};

struct Sample {
    double y, z;
};

// The sample points of a group in the section's order; false for a group of
// an unknown kind, without items or with a missing item.
template <class F>
bool for_samples(const SectionGroup& g, F&& take) {
    // A false return can come after some points have been taken, so callers must discard what they
    // collected.
    switch (g.kind) {
    case GROUP_POINTS:
        if (g.points.empty()) return false;
        for (const auto& p : g.points) {
            if (!p.node) return false;
            take(Sample{p.node->y, p.node->z});
        }
        return true;
    case GROUP_AREA:
        if (g.edges.empty()) return false;
        for (const auto* e : g.edges) {
            if (!e || !e->start) return false;
            // Only the start of each edge is taken, which covers every corner once when the edges
            // form a closed loop. Line groups below take both ends, so a node shared by two lines
            // is sampled twice.
            take(Sample{e->start->y, e->start->z});
        }
        return true;
    case GROUP_CIRCLE: {
        if (!g.centre) return false;
        const double phi = 2 * std::numbers::pi / 32;
        // The radius is enlarged so that the polygon of 32 points has the area of the circle: 32/2
        // r² sin(phi) = pi radius². The factor is about 1.0032. A negative radius only reverses
        // the direction of travel.
        double r = std::fabs(g.radius) * std::sqrt(phi / std::sin(phi));
        double turn = g.radius < 0 ? -1 : 1;
        for (int i = 0; i < 32; ++i) {
            double a = turn * i * phi;
            take(Sample{g.centre->y + r * std::cos(a), g.centre->z + r * std::sin(a)});
        }
        return true;
    }
    case GROUP_LINES:
        if (g.lines.empty()) return false;
        for (const auto& l : g.lines) {
            if (!l.edge || !l.edge->start || !l.edge->end) return false;
            take(Sample{l.edge->start->y, l.edge->start->z});
            take(Sample{l.edge->end->y, l.edge->end->z});
        }
        return true;
    default: return false;
    }
}

// Has to run before the load is moved or a resultant is stored, since both use yc and zc.
void concrete_centroid(MassiveSection* s, SectionCurve* c) {
    SectionValues v;
    Calc_Massive_Section_Values(s, SELECT_COMPRESSION, 1, &v);
    c->yc = v.ys;
    c->zc = v.zs;
}

// Turns forces about the origin into moments about the centroid, the inverse of
// move_load_to_origin. With N = -100, zc = 0.2 and My = 10 the stored moment is 10 + 20 = 30.
// Dividing by a load factor brings an ultimate resultant back to the level of the applied load; a
// divisor of 0 counts as 1.
void set_moved_resultant(SectionCurve* c, const MassiveSectionForces& R, double divide) {
    double d = divide != 0 ? divide : 1;
    c->r[0] = R.N / d;
    c->r[1] = (R.My - c->zc * R.N) / d;
    c->r[2] = (R.Mz + c->yc * R.N) / d;
}

// Writes the entries that follow from the plane alone, with angles in degrees, and samples the
// points last. r[0] to r[4], r[10] and r[15] are left to the callers. On failure the entries
// written so far stay in the record.
int fill_from_plane(MassiveSection* s, const PolarStrainPlane& p, SectionCurve* c) {
    c->r[5] = p.theta * kDeg;
    c->r[9] = p.eps0;
    StrainRange range;
    if (!Get_Section_Strain_Range(s, &p, &range)) return 0;
    c->r[11] = range.s_min;
    c->r[12] = range.c_min;
    c->r[13] = range.c_max;
    c->r[14] = range.s_max;
    NeutralAxis axis;
    Strain_Plane_To_Neutral_Axis(s, &p, &axis);
    c->r[6] = axis.angle * kDeg;
    c->r[7] = axis.y;
    c->r[8] = axis.z;
    return Sample_Section_Points(s, &p, c);
}

// Works in place on the caller's array, so it must run exactly once per load; a second call would
// add the offset moments again.
void move_load_to_origin(double load[3], const SectionCurve* c) {
    load[1] += c->zc * load[0];
    load[2] -= c->yc * load[0];
}

bool plane_utilisation(MassiveSection* s, const PolarStrainPlane& p, double* u) {
    StrainUtilisation su;
    if (!Calc_Strain_Utilisation(s, &p, &su)) return false;
    *u = su.largest_positive;
    return true;
}

}  // namespace

int Sample_Section_Points(MassiveSection* s, const PolarStrainPlane* plane, SectionCurve* curve) {
    if (!s || !curve) return 0;
    int k = 0;
    bool overflow = false;
    for (const auto& gp : s->groups) {
        if (!gp) return 0;
        const SectionGroup& g = *gp;
        bool ok = for_samples(g, [&](Sample p) {
            // The callback can't stop for_samples, so it sets a flag and ignores the remaining
            // points. Eight circles of 32 points just fill the record; one more bar makes the
            // whole call fail.
            if (k >= kCurveSamples) {
                overflow = true;   // the record holds 256 points: more are refused
                return;
            }
            double e = 0, sigma = 0;
            Calc_Plane_Strain_At(s, plane, p.y, p.z, &e);
            Calc_Law_Stress(g.law, e, &sigma);
            curve->strain[static_cast<std::size_t>(k)] = e;
            curve->stress[static_cast<std::size_t>(k)] = sigma;
            ++k;
        });
        if (!ok || overflow) return 0;
    }
    // The count is written only when every group succeeded, and the samples of all groups follow
    // one another without gaps.
    curve->samples = k;
    return 1;
}

int Find_Extreme_Strain_Points(MassiveSection* s, const PolarStrainPlane* plane, SectionCurve* curve) {
    if (!s || !curve) return 0;
    double lo = 1e10, hi = -1e10;
    Sample plo{1e10, 1e10}, phi{1e10, 1e10};
    for (const auto& gp : s->groups) {
        if (!gp) return 0;
        const SectionGroup& g = *gp;
        // Areas and circles compete only for the smallest strain, points and lines only for the
        // largest. The comparisons are strict, so of several equal strains the first sampled point
        // wins.
        bool low_side = g.kind == GROUP_AREA || g.kind == GROUP_CIRCLE;
        bool ok = for_samples(g, [&](Sample p) {
            double e = 0;
            Calc_Plane_Strain_At(s, plane, p.y, p.z, &e);
            if (low_side && e < lo) {
                lo = e;
                plo = p;
            } else if (!low_side && e > hi) {
                hi = e;
                phi = p;
            }
        });
        if (!ok) return 0;
    }
    if (s->groups.empty()) {
        curve->r[10] = curve->r[11] = 1e10;
        curve->r[12] = curve->r[13] = 0;
        return 1;
    }
    // A side is reported only where its strain has the matching sign: the smallest when negative,
    // the largest when positive, and zeros stand in for the other side. With lo = -0.002 and hi =
    // -0.001 only the low point is written. With lo = -0.002 and hi = 0 no branch applies and the
    // entries keep their previous values.
    if (lo < 0 && hi > 0) {
        curve->r[10] = plo.y;
        curve->r[11] = plo.z;
        curve->r[12] = phi.y;
        curve->r[13] = phi.z;
    } else if (hi < 0) {
        curve->r[10] = plo.y;
        curve->r[11] = plo.z;
        curve->r[12] = curve->r[13] = 0;
    } else if (lo > 0) {
        curve->r[10] = curve->r[11] = 0;
        curve->r[12] = phi.y;
        curve->r[13] = phi.z;
    }
    return 1;
}

// Goes from strains to forces without an equilibrium solve: the plane through the requested
// strains gives the resultant directly. The first request entry is an angle in radians, which
// Calc_Section_Curve converts from degrees.
int Calc_Curve_From_Fibre_Strains(MassiveSection* s, const double request[3], int selection, SectionCurve* curve) {
    if (!s || !request || !curve) return 0;
    FibreStrainRequest f{request[0], request[1], request[2]};
    PolarStrainPlane p;
    if (!Calc_Plane_Through_Fibre_Strains(s, &f, selection, &p)) return 0;
    MassiveSectionForces R;
    Calc_Section_Forces(s, &p, 1.0, &R);
    concrete_centroid(s, curve);
    set_moved_resultant(curve, R, 1);
    return fill_from_plane(s, p, curve);
}

int Calc_Curve_For_Load(MassiveSection* s, double load[3], SectionCurve* curve) {
    if (!s || !load || !curve) return 0;
    concrete_centroid(s, curve);
    move_load_to_origin(load, curve);
    MassiveSectionForces L{load[0], load[1], load[2], 0};
    EquilibriumResult e;
    if (!Calc_Equilibrium_State(s, &L, 1.0, &kCurveOptions, &e, 0)) return 0;
    PolarStrainPlane p = e.plane;
    double u = 0;
    // The equilibrium plane may slightly exceed the strain limits. Up to a utilisation of 1.0 it
    // is kept; between 1.0 and 1.2 the ultimate state replaces it if that still carries more than
    // 0.995 of the load; from 1.2 on the request fails. So a utilisation of 1.1 with a load factor
    // of 0.997 is accepted.
    if (plane_utilisation(s, p, &u) && u > 1.0) {
        if (u >= 1.2) return 0;
        UltimateResult ult;
        if (!Calc_Ultimate_Limit_State(s, &L, 1.0, &kCurveOptions, &ult, 0) || !(ult.load_factor > 0.995)) return 0;
        p = ult.plane;
    }
    MassiveSectionForces R;
    Calc_Section_Forces(s, &p, 1.0, &R);
    // The caller gets back the internal forces about the origin, which can differ slightly from
    // the load when the ultimate plane was taken.
    load[0] = R.N;
    load[1] = R.My;
    load[2] = R.Mz;
    set_moved_resultant(curve, R, 1);
    return fill_from_plane(s, p, curve);
}

int Calc_Curve_Ultimate(MassiveSection* s, double load[3], SectionCurve* curve) {
    if (!s || !load || !curve) return 0;
    concrete_centroid(s, curve);
    move_load_to_origin(load, curve);
    MassiveSectionForces L{load[0], load[1], load[2], 0};
    UltimateResult ult;
    if (!Calc_Ultimate_Limit_State(s, &L, 1.0, &kCurveOptions, &ult, 0)) return 0;
    // The ultimate forces are divided by the load factor, so r[0] to r[2] show the load level and
    // r[3] the factor by which it can grow.
    set_moved_resultant(curve, ult.R, ult.load_factor);
    curve->r[3] = ult.load_factor;
    return fill_from_plane(s, ult.plane, curve);
}

namespace {

// Recalculates the forces with the chosen reinforcement factor omega. The load array receives the
// ultimate forces about the origin, while the record holds them divided by the load factor and
// about the centroid.
int show_design(MassiveSection* s, double load[3], const UltimateResult& u, double omega, SectionCurve* curve) {
    curve->r[3] = u.load_factor;
    curve->r[15] = omega;
    MassiveSectionForces R;
    Calc_Section_Forces(s, &u.plane, omega, &R);
    load[0] = R.N;
    load[1] = R.My;
    load[2] = R.Mz;
    set_moved_resultant(curve, R, u.load_factor);
    return fill_from_plane(s, u.plane, curve);
}

// The fast path: the ultimate state with the start reinforcement, and when
// it is ample the reinforcement ratio cut by the excess in one step.
int design_fast_path(MassiveSection* s, double load[3], const DesignParameters& p, double Ac, SectionCurve* curve) {
    const double w0 = p.lower, As = p.steel_area, greq = p.required_safety;
    // Guards the divisions by Ac and As below and keeps the start reinforcement from being
    // practically zero.
    if (!(w0 >= 0.0001 && As > 0 && Ac >= 0.0001)) return 0;
    MassiveSectionForces L{load[0], load[1], load[2], 0};
    UltimateResult u;
    if (!Calc_Ultimate_Limit_State(s, &L, w0, &kCurveOptions, &u, 0)) return 0;
    double g = greq;
    // A required safety below 0.0001 asks for the DIN 1045 value, which depends on the strain
    // plane and is therefore known only after the first solve.
    if (greq < 0.0001) Calc_DIN1045_Safety_Factor(s, &u.plane, 0, &g, nullptr);
    double excess = g > 0 ? u.load_factor / g : 0;
    // Without excess capacity there is nothing to cut. Calc_Curve_Design then goes on to the full
    // design, while Calc_Curve_Design_Estimate reports failure.
    if (!(excess > 1)) return 0;
    // rho is the steel in percent of the concrete area, reduced by the excess. With w0 = 1, As =
    // 20, Ac = 2000 and an excess of 1.25, rho is 0.8 and w is 0.8, that is w0 / excess. The
    // second solve then gives the plane and load factor that belong to w.
    double rho = w0 * 100 * As / Ac / excess;
    double w = rho * Ac / (100 * As);
    UltimateResult u2;
    if (!Calc_Ultimate_Limit_State(s, &L, w, &kCurveOptions, &u2, 0)) return 0;
    return show_design(s, load, u2, w, curve);
}

}  // namespace

// Tries the one-step estimate only, with concrete values supplied by the caller, and never falls
// back to the iterative design.
int Calc_Curve_Design_Estimate(MassiveSection* s, double load[3], const DesignParameters* parameters,
                               const SectionValues* concrete_values, SectionCurve* curve) {
    if (!s || !load || !parameters || !concrete_values || !curve) return 0;
    curve->yc = concrete_values->ys;
    curve->zc = concrete_values->zs;
    move_load_to_origin(load, curve);
    return design_fast_path(s, load, *parameters, concrete_values->A, curve);
}

int Calc_Curve_Design(MassiveSection* s, double load[3], const DesignParameters* parameters, SectionCurve* curve) {
    if (!s || !load || !parameters || !curve) return 0;
    SectionValues v;
    Calc_Massive_Section_Values(s, SELECT_COMPRESSION, 1, &v);
    curve->yc = v.ys;
    curve->zc = v.zs;
    move_load_to_origin(load, curve);
    if (design_fast_path(s, load, *parameters, v.A, curve)) return 1;
    MassiveSectionForces L{load[0], load[1], load[2], 0};
    DesignResult d;
    // A result at the lower bound, or one whose upper bound is too small, is still shown if the
    // solver returned success; only a missing limit state is excluded here.
    if (Design_Section_Reinforcement(s, &L, parameters, &kCurveOptions, &d) && d.design_status != DESIGN_NO_LIMIT_STATE)
        return show_design(s, load, d.u, d.omega, curve);
    return 0;
}

int Calc_Curve_Cracked_Geometry(MassiveSection* s, const double request[3], int selection, SectionCurve* curve) {
    if (!s || !request || !curve) return 0;
    FibreStrainRequest f{request[0], request[1], request[2]};
    PolarStrainPlane p;
    if (!Calc_Plane_Through_Fibre_Strains(s, &f, selection, &p)) return 0;
    double split[6];
    Calc_Split_Forces(s, &p, 1.0, split);
    curve->r[0] = split[3];
    curve->r[1] = split[4];
    curve->r[2] = split[5];
    curve->r[3] = split[0];
    curve->r[4] = split[1];
    curve->r[5] = split[2];
    // r[10] to r[13] serve only as working space for the extreme points here, so every exit from
    // this point on clears them.
    auto done = [&](int result) {
        for (int i = 10; i <= 13; ++i) curve->r[static_cast<std::size_t>(i)] = 0;
        return result;
    };
    // The distance between the points where the two partial forces act, which exists only if both
    // forces are present.
    curve->r[6] = (split[0] != 0 && split[3] != 0) ? std::hypot(split[1] - split[4], split[2] - split[5]) : 0;
    if (split[0] == 0 && split[3] == 0) return done(1);
    NeutralAxis axis;
    Strain_Plane_To_Neutral_Axis(s, &p, &axis);
    // The value 1e10 marks entries that Find_Extreme_Strain_Points leaves unwritten, so the check
    // after the call can detect a missing point.
    for (int i = 10; i <= 13; ++i) curve->r[static_cast<std::size_t>(i)] = 1e10;
    if (!Find_Extreme_Strain_Points(s, &p, curve)) return done(0);
    for (int i = 10; i <= 13; ++i)
        if (curve->r[static_cast<std::size_t>(i)] == 1e10) return done(0);
    double ymin = curve->r[10], zmin = curve->r[11], ymax = curve->r[12], zmax = curve->r[13];
    double sf = std::sin(axis.angle), cf = std::cos(axis.angle);
    // Both lengths are measured at right angles to the neutral axis: r[7] from the low point to
    // the axis, r[8] between the two extreme points. With angle 0, axis.z = 0.1, zmin = 0.3 and
    // zmax = -0.25 they are 0.2 and 0.55.
    curve->r[7] = (axis.y - ymin) * sf - (axis.z - zmin) * cf;
    curve->r[8] = (ymax - ymin) * sf - (zmax - zmin) * cf;
    return done(1);
}

// ---------------------------------------------------------------- request layer

void Reset_Curve_Requests() {
    Curve_Section = nullptr;
    Curve_Section_Active = 0;
    Curve_Moment_Reference_Flag = 1;
}

// A null section is refused and leaves the previous one in place. Any mode other than 1 selects
// moments about the origin.
int Set_Curve_Section(MassiveSection* s, int mode, int replace) {
    if (!s) return 0;
    if (Curve_Section_Active && replace) Release_Curve_Section();
    Curve_Section = s;
    Curve_Section_Active = 1;
    Curve_Moment_Reference_Flag = mode == 1 ? 1 : 0;
    return 1;
}

int Release_Curve_Section() {
    if (!Curve_Section_Active) return 0;
    Curve_Section = nullptr;
    Curve_Section_Active = 0;
    return 1;
}

// The return value is 1 in every case, even for a missing section or an unknown number. A caller
// recognises failure by the record, which is then in its default state.
int Calc_Section_Curve(int number, const double request[6], SectionCurve* result) {
    if (!result) return 1;
    *result = SectionCurve{};
    MassiveSection* s = Curve_Section_Active ? Curve_Section : nullptr;
    if (!s || !request) return 1;
    Invalidate_Massive_Section(s, 0x10007);
    double q[6];
    for (int i = 0; i < 6; ++i) q[i] = request[i];
    // Moves load moments from the origin to the centroid, because the curve functions always move
    // them back. With N = -100 and zs = 0.3 a moment of 0 becomes 30 here and 0 again later.
    if (Curve_Moment_Reference_Flag == 0) {
        SectionValues v;
        Calc_Massive_Section_Values(s, SELECT_COMPRESSION, 1, &v);
        q[1] = q[1] - q[0] * v.zs;
        q[2] = q[2] + q[0] * v.ys;
    }
    int ok = 0;
    switch (number) {
    case 1:
    case 5: {
        double f[3] = {q[0] * 0.017453292519943295, q[1], q[2]};
        int flags = q[3] == 1 ? FIBRE_SECOND_CONCRETE : 0x20;
        ok = number == 1 ? Calc_Curve_From_Fibre_Strains(s, f, flags, result) : Calc_Curve_Cracked_Geometry(s, f, flags, result);
        break;
    }
    case 2:
    case 3:
    case 4: {
        double load[3] = {q[0], q[1], q[2]};
        // The echo keeps the load about the centroid, since the called function overwrites the
        // load array.
        result->echo = {q[0], q[1], q[2]};
        if (number == 2) {
            ok = Calc_Curve_For_Load(s, load, result);
        } else if (number == 3) {
            ok = Calc_Curve_Ultimate(s, load, result);
        } else {
            SectionValues cv, sv;
            Calc_Massive_Section_Values(s, SELECT_COMPRESSION, 0, &cv);
            Calc_Massive_Section_Values(s, SELECT_DESIGN_STEEL, 0, &sv);
            DesignParameters par;
            // q[4] is a steel ratio in percent of the concrete area, turned into a factor on the
            // design steel. With areas of 2000 and 20, a ratio of 0.8 gives 100 * 0.01 * 0.8 =
            // 0.8, that is 16 of steel. Without design steel the factor is 0, which also avoids
            // the division.
            par.lower = sv.A > 0 ? cv.A / sv.A * 0.01 * q[4] : 0;
            par.upper = cv.A * 100 * q[5];
            par.steel_area = sv.A;
            par.required_safety = q[3];
            ok = Calc_Curve_Design(s, load, &par, result);
        }
        break;
    }
    default: ok = 0;
    }
    // Wipes whatever a failed calculation had already written, the echo included.
    if (!ok) *result = SectionCurve{};
    return 1;
}

// ---------------------------------------------------------------- default section

std::unique_ptr<MassiveSection> Create_Default_Massive_Section(int external, int n, const double* y, const double* z, int m,
                                                               const double* bar_y, const double* bar_z, const double* bar_area,
                                                               const StressStrainLaw* concrete, const StressStrainLaw* steel) {
    // Fewer than three corners means a section without a concrete area, so the corner arrays may
    // then be null; the same holds for the bar arrays when m is 0.
    if (n > 2 && (!y || !z)) return nullptr;
    if (m > 0 && (!bar_y || !bar_z || !bar_area)) return nullptr;
    auto s = Create_Massive_Section(external, 0);
    // Laws are duplicated, so the section owns its copies and the caller's laws needn't outlive
    // the call.
    auto c = Duplicate_Stress_Strain_Law(concrete ? concrete : Find_Catalogue_Law("B25"));
    auto st = Duplicate_Stress_Strain_Law(steel ? steel : Find_Catalogue_Law("BSt 500 SA"));
    if (!c || !st) return nullptr;
    // The plain pointers are taken before ownership moves to the section, because the groups
    // created below still refer to the laws. Nodes and edges are handled the same way.
    StressStrainLaw* cl = c.get();
    StressStrainLaw* sl = st.get();
    Add_Section_Law(s.get(), std::move(c));
    Add_Section_Law(s.get(), std::move(st));
    if (n > 2) {
        auto g = Create_Area_Group(1, cl);
        std::vector<SectionNode*> nodes;
        for (int i = 0; i < n; ++i) {
            auto node = Create_Section_Node(i + 1, y[i], z[i]);
            nodes.push_back(node.get());
            Add_Section_Node(s.get(), std::move(node));
        }
        for (int i = 0; i < n; ++i) {
            // The modulo joins the last corner to the first: four corners give the edges 1-2, 2-3,
            // 3-4 and 4-1.
            auto e = Create_Section_Edge(i + 1, nodes[static_cast<std::size_t>(i)], nodes[static_cast<std::size_t>((i + 1) % n)], 0);
            Add_Group_Edge(g.get(), e.get());
            Add_Section_Edge(s.get(), std::move(e));
        }
        Add_Section_Group(s.get(), std::move(g));
    }
    for (int j = 0; j < m; ++j) {
        auto node = Create_Section_Node(j + 1, bar_y[j], bar_z[j]);
        // Each bar gets a group of its own; numbering starts at 2 because the concrete area uses
        // 1.
        auto g = Create_Point_Group(j + 2, sl);
        Add_Group_Point(g.get(), node.get(), bar_area[j]);
        Add_Section_Node(s.get(), std::move(node));
        Add_Section_Group(s.get(), std::move(g));
    }
    return s;
}
