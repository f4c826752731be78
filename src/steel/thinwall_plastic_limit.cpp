// Plastic limit state of a general thin-walled steel section under eight
// section forces.

#include "steel/thinwall_plastic_limit.h"

#include "sections/steel_section_shared.h"
#include "sections/thinwall_triangulated.h"
#include "steel/steel_grades.h"
#include "steel/massive_numerics.h"
#include "steel/steel_check_records.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>

namespace {

// Copies one line record and, by recursion, its pieces as sub-items, so the tree of partial
// sections mirrors the tree of records. The slots are positional: Fill_Plo_Line_List reads the
// line number back from data.code and the direction from data.values[2].
PartialSection To_Partial_Section(const DwqbLineRecord& r) {
    PartialSection p;
    p.data.code = r.number;
    p.data.values = {r.yc, r.zc, r.direction};
    // Thirteen slots in fixed order: the six flows, the torsion share, the two torques, the area
    // with its two inverse values, and the shear factor. Readers find them by index, so a
    // reordering here changes their meaning without any compile error.
    p.data.c = {r.flows[0], r.flows[1], r.flows[2], r.flows[3], r.flows[4],       r.flows[5],     r.torsion_share,
                r.torque_y, r.torque_z, r.A,        r.inv_A,    r.inv_A_2,    r.shear_factor};
    for (const DwqbLineRecord& piece : r.pieces) p.sub.push_back(To_Partial_Section(piece));
    return p;
}

}  // namespace

// The partial sections of the current thin-walled section: one per wall
// line (its pieces below it), from the sorted line-record table, torsion
// summed about the shear centre.
int Build_Partial_Section_Set(PartialSectionSet* out) {
    if (!out) return 0;
    std::unique_ptr<DwqbLineRecordTable> table;
    if (!Dwqb_Build_Line_Record_Table(table, 0) || !table) return 0;
    // Sorting comes before the copy because the order of the items becomes the order of the shear
    // results: entry i is later paired with item i.
    Dwqb_Sort_Line_Record_Table(table.get());
    *out = PartialSectionSet{};
    try {
        for (int i = 0; i < table->count; ++i) out->items.push_back(To_Partial_Section(table->records[static_cast<std::size_t>(i)]));
    } catch (const std::bad_alloc&) {
        // The set may be partly filled at this point, so the caller has to discard it when 0 comes
        // back.
        return 0;
    }
    out->y0 = table->ym;
    out->z0 = table->zm;
    return 1;
}

// The limit state reaches the section and its walls through these pointers only, so another source
// can be plugged in. Reset_Plo_Services puts these defaults back.
PloServices Plo_Services{&Dwqb_Get_Cached_Tsg_Section, &Build_Partial_Section_Set, &Dwqb_Get_Tsg_Section};

namespace {

// Stands for "no limit" when used as a load factor, and for "no capacity" when used as a
// utilisation.
constexpr double kNoFactor = 1000000.0;
// Upper bound of the shear ratio h in sqrt(1 - h * h). At the bound the root is about 0.001, so a
// wall fully used by shear keeps a thousandth of its yield stress and its law never drops to zero
// strength.
constexpr double kMaxShear = 0.9999995;

// Restores the module mode, the section's options and the force factors.
class MassiveStateGuard {
public:
    // Takes the snapshot on construction, so the guard has to exist before the first call of
    // Set_Warping or Set_Force_Factors.
    explicit MassiveStateGuard(MassiveSection* s) : s_(s), mode_(Get_Massive_Section_Mode()) {
        Get_Massive_Section_Options(s_, &options_);
        had_factors_ = Get_Force_Factors(&factors_) != nullptr;
    }
    // Runs on each return path of the limit state. The stress-strain laws are not part of the
    // snapshot: the shear-reduced laws set last stay on the section.
    ~MassiveStateGuard() {
        Set_Massive_Section_Mode(mode_);
        Set_Massive_Section_Options(s_, &options_);
        // Without factors at the start, null is handed back instead of the unfilled factors_.
        Set_Force_Factors(had_factors_ ? &factors_ : nullptr);
    }
    MassiveStateGuard(const MassiveStateGuard&) = delete;
    MassiveStateGuard& operator=(const MassiveStateGuard&) = delete;

private:
    // Not owned; the section has to outlive the guard.
    MassiveSection* s_;
    int mode_;
    MassiveSectionOptions options_;
    MassiveSectionForces factors_;
    bool had_factors_ = false;
};

// Warping is governed by two switches, a flag in the section's options and a bit in the global
// module mode, which are kept in step here. Both are read, changed and written back, so the other
// option flags and mode bits survive.
void Set_Warping(MassiveSection* s, bool on) {
    MassiveSectionOptions o;
    Get_Massive_Section_Options(s, &o);
    if (on) o.flags |= OPT_GROUP_PRESTRAIN;
    else o.flags &= ~OPT_GROUP_PRESTRAIN;
    Set_Massive_Section_Options(s, &o);
    const int mode = Get_Massive_Section_Mode();
    Set_Massive_Section_Mode(on ? mode | MASSIVE_MODE_PRESTRAIN : mode & ~MASSIVE_MODE_PRESTRAIN);
}

// Goes component by component from a at t = 0 to b at t = 1. It supplies start planes for the
// solver, so a rough plane is good enough; the solve that follows determines the result.
PolarStrainPlane Interpolate(const PolarStrainPlane& a, const PolarStrainPlane& b, double t) {
    return {a.theta + t * (b.theta - a.theta), a.eps0 + t * (b.eps0 - a.eps0), a.kappa + t * (b.kappa - a.kappa),
            a.w + t * (b.w - a.w)};
}

}  // namespace

void Reset_Plo_Services() {
    // Assigning a fresh table first puts any other member back to its default as well.
    Plo_Services = PloServices{};
    Plo_Services.section = &Dwqb_Get_Cached_Tsg_Section;
    Plo_Services.partial_set = &Build_Partial_Section_Set;
    Plo_Services.current = &Dwqb_Get_Tsg_Section;
}

// ------------------------------------------------------------------ line list

void Free_Plo_Line_List(std::unique_ptr<PloLineList>& list) { list.reset(); }

// Returns the first record with this number. The pointer leads into the list's vector, so it is
// invalid once Fill_Plo_Line_List has assigned the records anew.
PloLine* Find_Plo_Line(PloLineList* list, int number) {
    if (!list) return nullptr;
    // Bounded by both count and the real size, so a count that is too large cannot run past the
    // vector.
    for (int i = 0; i < list->count && i < static_cast<int>(list->records.size()); ++i)
        if (list->records[static_cast<std::size_t>(i)].number == number) return &list->records[static_cast<std::size_t>(i)];
    return nullptr;
}

// A null record gives 0, so callers need no check of their own.
int Is_Line_With_Number(const PloLine* record, int number) { return record && record->number == number ? 1 : 0; }
int Is_Node_Of_Line(const OutlineTriangulationNode* node, int number) {
    return node && node->line_number == number ? 1 : 0;
}

// ------------------------------------------------------------------ section with shear-reduced walls

MassiveSection* Get_DWQB_PLO_TSG_Querschnitt(const double params[5], const PartialSectionResults* results, double x) {
    // Works on the section that the service hands out and changes its laws and options in place;
    // no copy is made. Each call with results therefore replaces the laws set for the previous x.
    // Without results the laws stay as they are and only the limit option is written.
    if (!params || !Plo_Services.section) return nullptr;
    MassiveSection* s = Plo_Services.section(params);
    if (!s) return nullptr;
    // Order of params: yield stress, modulus, ultimate strain, hardening ratio, limit value.
    // Calc_Plo_Limit_State fills them from limits[1] to limits[5].
    const double f = params[0], E = params[1], r = params[3], v = params[4];
    // An ultimate strain of zero or less means "not given" and becomes 150.
    const double eps_u = params[2] > 0 ? params[2] : 150.0;
    if (results) {
        const int n = std::min(results->count, static_cast<int>(results->entries.size()));
        for (int i = 0; i < n; ++i) {
            const auto& e = results->entries[static_cast<std::size_t>(i)];
            const int number = static_cast<int>(e[0]);
            StressStrainLaw* law = Find_Section_Law(s, number);
            if (!law) {
                std::fprintf(stderr, "*** Get_DWQB_PLO_TSG_Querschnitt: Linie %d nicht gefunden !!!\n", number);
                // A wall without a law is reported and passed over; the remaining walls still get
                // their reduced laws.
                continue;
            }
            // Entry 8 is the wall's shear ratio under the given forces, so x times it is the ratio
            // at load factor x. The normal stress keeps the share sqrt(1 - h * h): with x = 1.2
            // and a ratio of 0.5, h is 0.6 and 80 % of the yield stress remains.
            const double h = std::clamp(x * e[8], 0.0, kMaxShear);
            LawValues values;
            // Only the yield stress is reduced by shear. The hardening value is formed from the
            // full f: with f = 24 and eps_u = 150 it is r * 1600 for any h.
            if (!Define_Bilinear_Steel_Law(10 * E, 10 * f * std::sqrt(1 - h * h), eps_u, r * (10 * f * 1000 / eps_u),
                                           &values) ||
                !Set_Stress_Strain_Law_Values(s, law, &values))
                return s;
        }
    }
    MassiveSectionOptions o;
    Get_Massive_Section_Options(s, &o);
    // Bit 1 tells whether o.value counts as a limit; Hook_Get_Limit and Hook_Set_Limit use the
    // same bit. The value is stored in either case.
    if (v > 0) o.flags |= 1;
    else o.flags &= ~1;
    o.value = v;
    Set_Massive_Section_Options(s, &o);
    return s;
}

// Finds f_sigma, the factor by which N, the bending moments and, with warping, the warping moment
// can grow while the walls also carry x times the shear. The factor and the strain plane come back
// in ultimate. With ULTIMATE_START_PLANE in solve_flags the plane in ultimate is input too, so it
// must be filled before the call.
int Calc_Plo_Normal_Load_Factor(const TsvForces* forces, const double params[5], const PartialSectionResults* results,
                                double x, int with_warping, int solve_flags, double value, UltimateResult* ultimate,
                                int* result_flags) {
    if (!forces || !ultimate) return 0;
    MassiveSection* s = Get_DWQB_PLO_TSG_Querschnitt(params, results, x);
    if (!s) return 0;
    const TsvForces& F = *forces;
    // Moments go from cm to m and the warping moment from cm² to m²; Fill_Plo_Result converts back
    // with 100 and 10000. With warping off, F[7] is left out, so a load made up of F[7] alone
    // counts as no load below.
    const MassiveSectionForces load{F[0], F[4] * 0.01, F[5] * 0.01, with_warping ? F[7] * 0.0001 : 0.0};
    int dummy = 0;
    int& flags = result_flags ? *result_flags : dummy;
    // A zero load gives the search no direction to scale. That counts as success with the factor
    // 1e6, and the extra bit 0x1000 in the flags tells it from a solved case.
    if (load.N * load.N + load.My * load.My + load.Mz * load.Mz + load.P * load.P < 1e-12) {
        ultimate->plane = PolarStrainPlane{};
        ultimate->R = load;
        ultimate->load_factor = kNoFactor;
        ultimate->status = 0;
        // Bits are only added, never cleared, so a caller that wants the outcome of one solve has
        // to reset the flags before it.
        flags |= 0x1001001;
        return 1;
    }
    if (!Calc_Ultimate_Load_Factor(s, &load, 1.0, nullptr, ultimate, solve_flags, value)) return 0;
    flags |= 0x1000001;
    return 1;
}

// ------------------------------------------------------------------ limit state

namespace {

// The fixed inputs of one limit-state calculation, so that each trial needs only a new x. The
// pointers refer to locals of Calc_Plo_Limit_State and are valid only during that call.
struct PloRun {
    const TsvForces* forces = nullptr;   // in the principal axes, moments about the origin
    double params[5] = {};
    const PartialSectionResults* results = nullptr;
    int with_warping = 0;
    int solve_flags = 0;
    double value = 0;
    int flags = 0;
};

// f_sigma(x); the solution into u (its plane is the start when start_flag).
bool Normal_Factor(PloRun& run, double x, UltimateResult* u, int extra_flags) {
    return Calc_Plo_Normal_Load_Factor(run.forces, run.params, run.results, x, run.with_warping,
                                       run.solve_flags | extra_flags, run.value, u, &run.flags) != 0;
}

// The shear and normal-force factors by iteration: x = f_sigma(x) where the
// section carries shear; false when a normal-force solution fails.
bool Iterated_Factors(PloRun& run, double u_tau, double threshold, double tol, double& x, double& f_tau,
                      double& f_sigma, UltimateResult& kept, bool& have_shear, int& flags) {
    // Starts from zero because an earlier attempt without iteration may have left bits behind, and
    // the test for PLO_NO_NORMAL must see this solve only.
    run.flags = 0;
    UltimateResult u0;
    // The solve without shear decides the branch: no normal stresses, no shear, or both. It also
    // gives the left end of the search, where g = 0 - f0.
    if (!Normal_Factor(run, 0, &u0, 0)) return false;
    const double f0 = u0.load_factor;
    const bool none = (run.flags & PLO_NO_NORMAL) != 0;
    // A factor above 100 / tol counts as no normal stress as well: with tol = 0.001 the bound is
    // 100000.
    if (none || 100 / tol < f0) {
        if (u_tau >= threshold) {
            // With shear alone the limit is reached when the most stressed wall is fully used, at
            // 1 / u_tau. x stays 0, so the walls keep their full yield stress in the final
            // section.
            f_tau = 1 / u_tau;
            flags |= PLO_NO_NORMAL;
            have_shear = true;
            x = 0;
        } else {
            flags |= PLO_NO_NORMAL | PLO_NO_SHEAR;
            x = 0;
        }
        f_sigma = f0;
        kept = u0;
    } else if (u_tau < threshold) {
        flags |= PLO_NO_SHEAR;
        // A large finite factor in place of a shear limit, 100000 for tol = 0.001. The minimum of
        // the two factors then picks f_sigma whenever that is smaller.
        f_tau = 100 / tol;
        x = 0;
        f_sigma = f0;
        kept = u0;
    } else {
        // x = f_sigma(x): g(x) = x - f_sigma(x) < 0 at 0
        const double limit = 1 / u_tau;
        // Keeps the tolerance as given, since tol may be widened below; the step and bracket
        // widths of the root search use this one.
        const double tol0 = tol;
        // Starts at 90 % of the pure shear limit, or at f0 if that is lower. With u_tau = 0.5 and
        // f0 = 1.6 the candidates are 1.8 and 1.6, so x starts at 1.6.
        x = std::min(0.9 / u_tau, f0);
        // Above 1 the tolerance becomes relative to the factor: x = 1.8 turns 0.001 into 0.0018.
        if (x > 1) tol *= x;
        UltimateResult lo = u0, hi, cur;
        double x_lo = 0, g_lo = -f0, x_hi = 0, g_hi = 0;
        bool bracket = false, done = false;
        int solves = 0;
        cur = u0;
        // Marches towards the shear limit until g is positive, which gives a bracket, or until the
        // limit itself is reached.
        for (;;) {
            if (!Normal_Factor(run, x, &cur, 0)) return false;
            ++solves;
            const double g = x - cur.load_factor;
            if (std::fabs(g) <= tol) {
                done = true;
                break;
            }
            if (g > 0) {
                x_hi = x;
                g_hi = g;
                hi = cur;
                bracket = true;
                break;
            }
            x_lo = x;
            g_lo = g;
            lo = cur;
            const double rest = limit - x;
            // g is still negative right at the shear limit, so the normal stresses have reserve
            // left and shear alone governs; x serves as the answer.
            if (rest <= tol) {
                done = true;
                break;
            }
            // Covers nine tenths of the remaining gap, so x comes close to the limit without
            // passing it. For a limit of 2 the points are 1.8, 1.98, 1.998 and so on.
            x += 0.9 * rest;
            if (solves > 200) {
                done = true;
                break;
            }
        }
        if (bracket && !done) {
            // regula falsi (Illinois) inside the bracket, started from the
            // interpolated limit planes; then bisection
            int side = 0;
            bool converged = false;
            for (int k = 0; k < 30 && !converged; ++k) {
                // Zero of the straight line through both ends. With g = -1.6 at x = 0 and g = 0.2
                // at x = 1.6 the next point is 1.6 - 0.2 * 1.6 / 1.8 = 1.42.
                double xn = x_hi - g_hi * (x_hi - x_lo) / (g_hi - g_lo);
                const double step_tol = 2e-12 * std::fabs(xn) + 0.005 * tol0;
                // Written as a negated test so that a NaN from the division also falls back to the
                // midpoint.
                if (!(xn > x_lo && xn < x_hi)) xn = 0.5 * (x_lo + x_hi);
                // A point almost on one end would hardly shorten the bracket, so the midpoint is
                // taken instead.
                if (std::min(xn - x_lo, x_hi - xn) < step_tol) xn = 0.5 * (x_lo + x_hi);
                const double t = (xn - x_lo) / (x_hi - x_lo);
                // cur.plane is input for the next solve: with ULTIMATE_START_PLANE the solver
                // starts from the mix of the two end planes, which is why lo and hi keep whole
                // results and not just their factors.
                cur.plane = Interpolate(lo.plane, hi.plane, t);
                if (!Normal_Factor(run, xn, &cur, ULTIMATE_START_PLANE)) return false;
                const double g = xn - cur.load_factor;
                x = xn;
                if (std::fabs(g) <= tol || x_hi - x_lo < 0.01 * tol0) {
                    converged = true;
                    break;
                }
                if (g > 0) {
                    x_hi = xn;
                    g_hi = g;
                    hi = cur;
                    // The upper end has moved twice running, so the lower end is stuck. Halving
                    // its stored g pulls the next point towards it; without this, one end could
                    // stay fixed and convergence turn slow. The other branch does the same for the
                    // upper end.
                    if (side == 1) g_lo /= 2;
                    side = 1;
                } else {
                    x_lo = xn;
                    g_lo = g;
                    lo = cur;
                    if (side == -1) g_hi /= 2;
                    side = -1;
                }
            }
            // Reached without convergence only after 30 steps. Halving needs no g values, so those
            // altered above do no harm, and the loop ends at the latest when the bracket is no
            // wider than tol.
            while (!converged && x_hi - x_lo > tol) {
                const double xn = 0.5 * (x_lo + x_hi);
                cur.plane = Interpolate(lo.plane, hi.plane, 0.5);
                if (!Normal_Factor(run, xn, &cur, ULTIMATE_START_PLANE)) return false;
                x = xn;
                const double g = xn - cur.load_factor;
                if (std::fabs(g) <= tol) break;
                if (g > 0) {
                    x_hi = xn;
                    hi = cur;
                } else {
                    x_lo = xn;
                    lo = cur;
                }
            }
        }
        // When the search converges, both factors agree within tol. When it stopped at the shear
        // limit, f_sigma is the larger one and f_tau governs.
        f_tau = x;
        f_sigma = cur.load_factor;
        kept = cur;
        have_shear = true;
    }
    return true;
}

// The result of the limit state from the factors found: the utilisation, the
// strain plane with its neutral axis and resultants, and the shear forces.
void Fill_Plo_Result(PloResult* result, MassiveSection* s, const TsvForces* forces, const PloOptions& o, int flags,
                     bool without_warping, double f_tau, double f_sigma, const UltimateResult& kept, bool have_shear) {
    *result = PloResult{};
    result->flags = flags | PLO_COMPUTED | (without_warping ? PLO_NO_WARPING : 0);
    result->f_tau = f_tau;
    result->f_sigma = f_sigma;
    // The smaller factor governs and the utilisation is its inverse: 1.6 and 1.25 give f_pl = 1.25
    // and U_pl = 0.8.
    result->f_pl = std::min(f_tau, f_sigma);
    result->U_pl = result->f_pl > 0 ? 1 / result->f_pl : kNoFactor;
    // Without iteration the two factors do not belong to one common load level, so the utilisation
    // is combined from both and U_pl is no longer the inverse of f_pl.
    if (result->flags & PLO_NO_ITERATION) {
        if (f_tau <= 0) {
            result->U_pl = f_sigma <= 0 ? kNoFactor : std::max(1 / f_sigma, kNoFactor);
        } else {
            const double u1 = 1 / f_tau;
            if (f_sigma <= 0) {
                result->U_pl = std::max(kNoFactor, u1);
            } else {
                double u2 = 1 / f_sigma;
                // Joins the two utilisations while both are below 1: u1 = 0.6 and u2 = 0.5 give
                // sqrt(0.36 + 0.64 * 0.25) = 0.72. The joint value is never below either one and
                // tends to 1 as either of them does, which fits the plain maximum used from there
                // on.
                if (u1 < 1 && u2 < 1) u2 = std::sqrt(u1 * u1 + (1 - u1 * u1) * u2 * u2);
                result->U_pl = std::max(u1, u2);
            }
        }
    }
    // Without normal stresses there is no limit plane, so the plane, the axis and the resultants
    // keep their defaults.
    if (!(result->flags & PLO_NO_NORMAL)) {
        result->plane = kept.plane;
        // Only the reported plane loses its twist term. kept.plane stays whole, because the
        // resultants below are worked out from it.
        if (without_warping) result->plane.w = 0;
        NeutralAxis axis;
        Strain_Plane_To_Neutral_Axis(s, &kept.plane, &axis);
        result->axis_angle = axis.angle;
        result->y0 = axis.y * 100;
        result->z0 = axis.z * 100;
        MassiveSectionForces R = kept.R;
        // The solve ignored the warping moment, so the resultants are integrated again with
        // warping switched on and the force factors cleared. The P found this way is what the
        // report compares with the applied warping moment. The factors stay cleared here; the
        // caller's guard puts the earlier ones back.
        if (without_warping) {
            Set_Warping(s, true);
            Set_Force_Factors(nullptr);
            Calc_Section_Forces(s, &kept.plane, 1.0, &R);
            Set_Warping(s, false);
        }
        result->N_R = R.N;
        result->B_R = R.P * 10000;
        // Takes the moments from the origin back to the axes at yS and zS, reversing the shift
        // made in Calc_Plo_Limit_State.
        result->M_y = 100 * R.My - o.zS * R.N;
        result->M_z = 100 * R.Mz + o.yS * R.N;
    }
    if (have_shear) {
        // The shear forces and torsional moments are the given ones times f_tau; the shift to the
        // origin did not touch these four entries.
        result->V_y = (*forces)[1] * f_tau;
        result->V_z = (*forces)[2] * f_tau;
        result->M_xp = (*forces)[3] * f_tau;
        result->M_xs = (*forces)[6] * f_tau;
    }
}

// The list of the partial-section lines with their values; false when it
// cannot be allocated.
bool Fill_Plo_Line_List(std::unique_ptr<PloLineList>* list, const PartialSectionResults& shear,
                        PartialSectionSet& set) {
    try {
        // A list passed in is reused and its records replaced; a new one is made only when there
        // is none.
        if (!*list) *list = std::make_unique<PloLineList>();
        PloLineList& L = **list;
        const int n = shear.count;
        L.records.assign(static_cast<std::size_t>(std::max(n, 0)), PloLine{});
        L.count = n;
        // Grows with the largest count so far and does not shrink when a shorter result follows.
        L.capacity = std::max(L.capacity, n);
        for (int i = 0; i < n; ++i) {
            // Entry i of the shear results belongs to top-level item i of the set, so both have to
            // come from the same set. If no item is found, the number is taken from the entry
            // itself.
            const PartialSection* item = Get_Partial_Section(&set, i, 0, nullptr, nullptr);
            PloLine& r = L.records[static_cast<std::size_t>(i)];
            r.values = shear.entries[static_cast<std::size_t>(i)];
            r.number = item ? item->data.code : static_cast<int>(r.values[0]);
            // a line of class 1 joins walls without a wall of its own: a weld line
            r.kind = Dwqb_Get_Line_Class(Dwqb_Find_Line(r.number)) == 1 ? 1 : 0;
            r.item_value = item ? item->data.values[2] : 0;
        }
    } catch (const std::bad_alloc&) {
        // Drops the whole list so that the caller never sees a half-filled one.
        list->reset();
        return false;
    }
    return true;
}

}  // namespace

// Gets the shear ratios of the walls once for the given forces, then looks for the factor at which
// the shear-weakened section just carries its normal forces. One solve may do if iteration is
// switched off; otherwise Iterated_Factors searches. Returns 0 on missing input, a failed solve or
// failed allocation of the list; in the last case the result is already filled.
int Calc_Plo_Limit_State(const TsvForces* forces, const PloLimits* limits, const PloOptions* options, PloResult* result,
                         std::unique_ptr<PloLineList>* list) {
    if (!result) return 0;
    *result = PloResult{};
    if (!forces || !limits) return 0;
    const PloLimits& Lm = *limits;
    PloRun run;
    // limits[0] is not used here; entries 1 to 5 become the parameters of the section.
    for (int k = 0; k < 5; ++k) run.params[k] = Lm[static_cast<std::size_t>(k + 1)];
    // the target utilisation of the capacity search; one unless given
    run.value = Lm[6] > 0 ? Lm[6] : 1.0;
    // Each trial asks the service for the section again by these parameters, while the warping
    // switches are set on this s. The service therefore has to return the same object for the same
    // parameters.
    MassiveSection* s = Plo_Services.section ? Plo_Services.section(run.params) : nullptr;
    if (!s || !Plo_Services.partial_set) return 0;
    PartialSectionSet set;
    if (!Plo_Services.partial_set(&set)) return 0;

    // Placed after the section is known and before the first switch is changed, so each return
    // below restores the state.
    MassiveStateGuard guard(s);
    int flags = PLO_COMPUTED;
    PloOptions o;
    if (options) {
        o = *options;
    } else {
        Take_Section_Axes(o);
    }
    // warping equilibrium only where warping stiffness counts against St Venant's
    const double It = Dwqb_Section_Values.It, Iw = Dwqb_Section_Values.Iw;
    // PLO_OPT_NO_WARPING wins over PLO_OPT_FORCE_WARPING; without either the stiffnesses decide.
    // With It = 10 and L = 500 the bound is 10 * 250000 * 4.1667e-7 = 1.04, and an Iw up to that
    // leaves warping out.
    const bool without_warping =
        (o.word & PLO_OPT_NO_WARPING) || (!(o.word & PLO_OPT_FORCE_WARPING) && Iw <= It * o.L * o.L * 4.1666666666666667e-07);
    if (without_warping) {
        Set_Warping(s, false);
        // Order N, My, Mz, P: the zero takes the warping moment out, matching with_warping = 0,
        // which also keeps F[7] out of the load.
        const MassiveSectionForces factors{1, 1, 1, 0};
        Set_Force_Factors(&factors);
        run.with_warping = 0;
    } else {
        Set_Warping(s, true);
        run.with_warping = 1;
        run.solve_flags = ULTIMATE_SKIP_DOMAINS;
    }

    // Forces stay in the section's y/z directions: the triangulated section
    // and the walls' unit shear flows are in those axes, so turning the
    // forces into the principal axes would load the section about other
    // axes than the given ones. The moments of N move to the origin.
    TsvForces F = *forces;
    // Works on the copy F, so the caller's forces stay as given. N = 100 with zS = 5 adds 500 to
    // the moment about y.
    F[4] += o.zS * F[0];
    F[5] -= o.yS * F[0];
    run.forces = &F;

    PartialSectionResults shear;
    // Calculated once at load factor 1. The trials only scale these values by x, so the
    // distribution of shear over the walls stays fixed.
    if (!Calc_Partial_Section_Results(&F, &set, run.params[0], &shear, 0, 0)) return 0;
    run.results = &shear;
    const double u_tau = shear.max_utilisation;
    // The lower bound keeps 100 / tol finite, at most 1e8, when the option is zero or negative.
    double tol = std::max(o.tolerance, 1e-6);
    const double threshold = 0.01 * tol;

    double x = 0, f_tau = 0, f_sigma = 0;
    bool have_shear = false;   // the paths that found shear stresses
    UltimateResult kept;
    bool decided = false;
    // One solve at a chosen x instead of a search. If it fails, or in the case with shear yields a
    // factor below 1, decided stays false and the iteration below takes over.
    if (o.word & PLO_OPT_NO_ITERATION) {
        if (u_tau >= threshold) {
            x = 1 / u_tau;
            // Takes only part of the shear reserve, so that the walls keep strength for the normal
            // stresses. u_tau = 0.25 gives x = 4, which becomes 1 + (2 - 1) / 2 = 1.5; an x of 1
            // or less stays as it is.
            if (x > 1) x = 1 + (std::sqrt(x) - 1) / 2;
            UltimateResult u;
            const int before = run.flags;
            // A factor of at least 1 at this x shows that the section carries the given normal
            // forces along with x times the shear.
            if (Normal_Factor(run, x, &u, 0) && u.load_factor >= 1) {
                const bool none = (run.flags & ~before & PLO_NO_NORMAL) != 0;
                // Without normal stresses nothing competes for the wall strength, so the full
                // shear limit replaces the reduced x.
                f_tau = none ? 1 / u_tau : x;
                f_sigma = u.load_factor;
                kept = u;
                flags |= PLO_NO_ITERATION | (none ? PLO_NO_NORMAL : 0);
                have_shear = true;
                decided = true;
            }
        } else {
            UltimateResult u;
            if (Normal_Factor(run, 0, &u, 0)) {
                flags |= PLO_NO_SHEAR | PLO_NO_ITERATION;
                f_tau = 100 / tol;
                f_sigma = u.load_factor;
                x = 0;
                kept = u;
                decided = true;
            }
        }
    }
    if (!decided && !Iterated_Factors(run, u_tau, threshold, tol, x, f_tau, f_sigma, kept, have_shear, flags))
        return 0;
    // Takes over only the bits that mark the normal factor as found; PLO_NO_NORMAL and
    // PLO_NO_SHEAR were already set in flags by the branch that decided.
    flags |= run.flags & (PLO_NORMAL_FACTOR | 0x1);

    // final section at the shear factor found
    MassiveSection* final_section = Get_DWQB_PLO_TSG_Querschnitt(run.params, &shear, have_shear ? x : 0);
    if (!final_section) return 0;
    Fill_Plo_Result(result, s, forces, o, flags, without_warping, f_tau, f_sigma, kept, have_shear);
    if (list && !Fill_Plo_Line_List(list, shear, set)) return 0;
    return 1;
}

// ------------------------------------------------------------------ node results

void Print_Plo_Node_Error() { std::fputs("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result\n", stdout); }

// Strain and normal stress come from the limit plane, the shear stress from the wall's value at
// load factor 1 times f_tau. The third stress is the equivalent one: 20 and 5 give sqrt(400 + 3 *
// 25) = 21.8.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(const OutlineTriangulationNode* node, MassiveSection* section,
                                                    const SectionGroup* group, const PloResult* result,
                                                    const PloLineList* lines, double* strain,
                                                    std::array<double, 3>* stresses) {
    // The outputs are cleared before the checks, so a failed call leaves zeros and not old values.
    if (strain) *strain = 0;
    if (stresses) *stresses = {0, 0, 0};
    if (!node || !section || !group || !result || !strain || !stresses) return 0;
    PolarStrainPlane plane = result->plane;
    if (result->flags & PLO_NO_WARPING) plane.w = 0;
    double eps = 0, stress = 0;
    // Node coordinates are in cm, the section works in m. The stress is scaled from kN/m² to
    // kN/cm² afterwards.
    if (!Calc_Point_Strain_Stress(section, group, &plane, node->y * 0.01, node->z * 0.01, &eps, &stress)) return 0;
    const double sigma = stress * 0.0001;
    double tau = 0;
    // The cast only fits the parameter type; Find_Plo_Line does not write to the list. A node
    // whose line is not listed gets no shear stress.
    if (const PloLine* l = Find_Plo_Line(const_cast<PloLineList*>(lines), node->line_number))
        tau = result->f_tau * l->values[7];
    *strain = eps;
    *stresses = {sigma, tau, std::sqrt(sigma * sigma + 3 * tau * tau)};
    return 1;
}

// Finds the group by the node's line number in the current section. A missing node, section or
// group is passed on as null, and the called function turns it into 0.
int Calc_Plo_Node_Result(const OutlineTriangulationNode* node, const PloResult* result, const PloLineList* lines,
                         double* strain, std::array<double, 3>* stresses) {
    MassiveSection* s = Plo_Services.current ? Plo_Services.current() : nullptr;
    const SectionGroup* g = node && s ? Find_Section_Group(s, node->line_number) : nullptr;
    return Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result(node, s, g, result, lines, strain, stresses);
}

namespace {

// Takes the extremes over the nodes that match accepts, each component on its own, so the three
// values of min or max may come from different nodes. If no node matches, the extremes are zero
// and the call still succeeds.
template <class Match>
int Plo_Extremes(const OutlineTriangulation* t, const PloResult* result, const PloLineList* lines, double* eps_min,
                 double* eps_max, std::array<double, 3>* min, std::array<double, 3>* max, Match match) {
    double e_lo = 0, e_hi = 0;
    std::array<double, 3> lo{}, hi{};
    int ok = t && result ? 1 : 0;
    bool first = true;
    if (ok) {
        for (int i = 0; i < t->node_count && i < static_cast<int>(t->nodes.size()); ++i) {
            const OutlineTriangulationNode& n = t->nodes[static_cast<std::size_t>(i)];
            if (!match(n)) continue;
            double eps = 0;
            std::array<double, 3> s{};
            if (!Calc_Plo_Node_Result(&n, result, lines, &eps, &s)) {
                Print_Plo_Node_Error();
                // The failure is remembered, but the other nodes still count, so the outputs hold
                // the extremes of the nodes that could be evaluated.
                ok = 0;
                continue;
            }
            // The first node sets both ends; starting from zero would give a wrong minimum where
            // all values are positive.
            if (first) {
                e_lo = e_hi = eps;
                lo = hi = s;
                first = false;
                continue;
            }
            e_lo = std::min(e_lo, eps);
            e_hi = std::max(e_hi, eps);
            for (std::size_t k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], s[k]);
                hi[k] = std::max(hi[k], s[k]);
            }
        }
    }
    if (eps_min) *eps_min = e_lo;
    if (eps_max) *eps_max = e_hi;
    if (min) *min = lo;
    if (max) *max = hi;
    return ok;
}

}  // namespace

// Takes in the nodes of all lines. The two variants below narrow the selection, one by the
// position of the line, the other by its number.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(const OutlineTriangulation* t, const PloResult* result,
                                                           const PloLineList* lines, double* eps_min, double* eps_max,
                                                           std::array<double, 3>* min, std::array<double, 3>* max) {
    return Plo_Extremes(t, result, lines, eps_min, eps_max, min, max, [](const OutlineTriangulationNode&) { return true; });
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_PLO_Result_MinMax(const OutlineTriangulation* t, int line_order,
                                                           const PloResult* result, const PloLineList* lines,
                                                           double* eps_min, double* eps_max, std::array<double, 3>* min,
                                                           std::array<double, 3>* max) {
    return Plo_Extremes(t, result, lines, eps_min, eps_max, min, max,
                        [line_order](const OutlineTriangulationNode& n) { return n.line_order == line_order; });
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(const OutlineTriangulation* t, int line_number,
                                                              const PloResult* result, const PloLineList* lines,
                                                              double* eps_min, double* eps_max,
                                                              std::array<double, 3>* min, std::array<double, 3>* max) {
    return Plo_Extremes(t, result, lines, eps_min, eps_max, min, max,
                        [line_number](const OutlineTriangulationNode& n) { return n.line_number == line_number; });
}

// ------------------------------------------------------------------ installation

namespace {

// Ownership passes to the caller as a raw pointer; Hook_Release_Section is the way to give it
// back.
MassiveSection* Hook_Create_Section(int number) { return Create_Massive_Section(number, 0).release(); }

void Hook_Release_Section(MassiveSection* s) {
    // a section marked as kept comes back and stays with its keeper
    if (std::unique_ptr<MassiveSection> kept = Release_Massive_Section(std::unique_ptr<MassiveSection>(s))) kept.release();
}

int Hook_Steel_Grade(int code, double t, double* E, double* fy) {
    const SteelGrade& g = Get_Steel_Grade(code);
    // A modulus that is not positive marks a grade without usable values; E and fy are then left
    // untouched.
    if (!(g.E > 0)) return 0;
    if (E) *E = g.E;
    if (fy) *fy = Get_Steel_Grade_Fy(code, 10 * t);
    return 1;
}

// The raw pointer is taken before the move because law is empty afterwards. It is a mere
// reference: the section owns the law once it has been added. The hooks for groups, nodes and
// edges follow the same pattern.
StressStrainLaw* Hook_Add_Law(MassiveSection* s, int number, int type, const char* name, const DwqbLawRecord* values) {
    auto law = Create_Stress_Strain_Law(number, type, name, values);
    StressStrainLaw* p = law.get();
    return p && Add_Section_Law(s, std::move(law)) ? p : nullptr;
}

SectionGroup* Hook_Add_Group(MassiveSection* s, int number, StressStrainLaw* law) {
    if (!law) return nullptr;
    auto g = Create_Area_Group(number, law);
    SectionGroup* p = g.get();
    return p && Add_Section_Group(s, std::move(g)) ? p : nullptr;
}

SectionNode* Hook_Add_Node(MassiveSection* s, int number, double y, double z) {
    auto n = Create_Section_Node(number, y, z);
    SectionNode* p = n.get();
    return p && Add_Section_Node(s, std::move(n)) ? p : nullptr;
}

SectionEdge* Hook_Add_Edge(MassiveSection* s, SectionGroup* g, int number, SectionNode* a, SectionNode* b, double rise) {
    auto e = Create_Section_Edge(number, a, b, rise);
    SectionEdge* p = e.get();
    // The section takes the edge first and becomes its owner; the group then receives only the
    // pointer.
    if (!p || !Add_Section_Edge(s, std::move(e))) return nullptr;
    return Add_Group_Edge(g, p) ? p : nullptr;
}

int Hook_Set_Prestrain(SectionGroup* g, const DwqbPrestrain* d) {
    if (!d) return 0;
    const PrestrainPlane p{d->eps0, d->ky, d->kz, d->flags};
    return Set_Group_Prestrain(g, &p);
}

int Hook_Get_Prestrain(const SectionGroup* g, DwqbPrestrain* d) {
    if (!g || !d) return 0;
    *d = {g->prestrain.eps0, g->prestrain.ky, g->prestrain.kz, g->prestrain.flags};
    return 1;
}

// Reads the limit that Get_DWQB_PLO_TSG_Querschnitt writes: bit 1 says whether it is given, and
// the value is returned in either case.
int Hook_Get_Limit(const MassiveSection* s, int* given, double* value) {
    MassiveSectionOptions o;
    if (!Get_Massive_Section_Options(s, &o)) return 0;
    if (given) *given = o.flags & 1;
    if (value) *value = o.value;
    return 1;
}

int Hook_Set_Limit(MassiveSection* s, int given, double value) {
    MassiveSectionOptions o;
    // Reads the current options first so that the other flags are kept when the whole record is
    // written back.
    Get_Massive_Section_Options(s, &o);
    if (given) o.flags |= 1;
    else o.flags &= ~1;
    o.value = value;
    return Set_Massive_Section_Options(s, &o);
}

}  // namespace

// Connects the thin-walled module to the massive section functions, which it calls only through
// this table. It also resets both service tables, so services replaced for other purposes have to
// be set again afterwards.
void Install_Dwqb_Massive_Hooks() {
    DwqbMassiveHooks& h = Dwqb_Massive_Hooks;
    h.create_section = &Hook_Create_Section;
    h.release_section = &Hook_Release_Section;
    h.get_mode = &Get_Massive_Section_Mode;
    h.set_mode = &Set_Massive_Section_Mode;
    h.steel_grade = &Hook_Steel_Grade;
    h.define_bilinear_law = &Define_Bilinear_Steel_Law;
    h.add_law = &Hook_Add_Law;
    h.add_group = &Hook_Add_Group;
    h.add_node = &Hook_Add_Node;
    h.add_edge = &Hook_Add_Edge;
    h.set_group_prestrain = &Hook_Set_Prestrain;
    h.get_group_prestrain = &Hook_Get_Prestrain;
    h.group_count = &Count_Section_Groups;
    h.group_at = &Get_Section_Group;
    h.validate = [](MassiveSection* s) { return Prepare_Massive_Section(s, 0); };
    h.get_limit = &Hook_Get_Limit;
    h.set_limit = &Hook_Set_Limit;
    h.find_group = &Find_Section_Group;
    Reset_Outline_Triangulation_Services();
    Reset_Plo_Services();
}

// ------------------------------------------------------------------ report

namespace {

// Symbols of the print file (code page 850 with inline codes).
constexpr const char* kSigmaSymbol = "\xCC";
constexpr const char* kTauSymbol = "\xD6";
constexpr const char* kEpsilon = "\xA5";
constexpr const char* kPerMille = "\xEB";
constexpr const char* kTwist = "\xCA";
constexpr const char* kAlpha = "\xBA";
constexpr const char* kDelta = "\xA3";
// Degrees per radian.
constexpr double kDegrees = 57.29577951308232;

// Writes the extremes of the whole section, then one row per line. If the first part fails, an
// error row is printed and the rows of the lines still follow.
void Write_Node_Extremes(std::FILE* f, const char* p, const PloResult& r, const OutlineTriangulation& t,
                         const PloLineList& lines) {
    double e_lo = 0, e_hi = 0;
    std::array<double, 3> lo{}, hi{};
    if (Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax(&t, &r, &lines, &e_lo, &e_hi, &lo, &hi)) {
        if (!(r.flags & PLO_NO_NORMAL)) {
            std::fprintf(f, "%sGrenzdehnungen des Querschnitts (plast.):", p);
            std::fprintf(f, "  %s\xCE\\min\xCEr = %.2f %s, %s\xCE\\max\xCEr = %.2f %s\n", kEpsilon, e_lo, kPerMille, kEpsilon,
                         e_hi, kPerMille);
            std::fprintf(f, "%sGrenznormalspannungen des Querschnitts (plast.):", p);
            // Stresses are held in kN/cm²; the factor 10 turns them into MN/m², here and in the
            // rows below.
            std::fprintf(f, "  %s\xCE\\min\xCEr = %.2f MN/m\xCE/2\xCEr, %s\xCE\\max\xCEr = %.2f MN/m\xCE/2\xCEr\n", kSigmaSymbol,
                         lo[0] * 10, kSigmaSymbol, hi[0] * 10);
        }
        if (!(r.flags & PLO_NO_SHEAR)) {
            std::fprintf(f, "%sGrenzschubspannungen des Querschnitts (plast.):", p);
            std::fprintf(f, "  %s\xCE\\min\xCEr = %.2f MN/m\xCE/2\xCEr, %s\xCE\\max\xCEr = %.2f MN/m\xCE/2\xCEr\n", kTauSymbol,
                         lo[1] * 10, kTauSymbol, hi[1] * 10);
        }
        std::fprintf(f, "%sGrenzvergleichsspannungen des Querschnitts (plast.):", p);
        std::fprintf(f, "  %s\xCE\\V,min\xCEr = %.2f MN/m\xCE/2\xCEr, %s\xCE\\V,max\xCEr = %.2f MN/m\xCE/2\xCEr\n", kSigmaSymbol,
                     lo[2] * 10, kSigmaSymbol, hi[2] * 10);
    } else {
        std::fprintf(f, "%sFehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_PLO_Result_MinMax !!!\n", p);
    }
    std::fprintf(f, "%sGrenzspannungen der Linien des Querschnitts (plast.) in MN/m\xCE/2\xCEr:\n", p);
    const int n = std::min(lines.count, static_cast<int>(lines.records.size()));
    for (int i = 0; i < n; ++i) {
        const PloLine& l = lines.records[static_cast<std::size_t>(i)];
        // A weld line has no wall of its own to take extremes from, so its shear stress comes
        // straight from the list value times f_tau.
        if (l.kind == 1) {
            std::fprintf(f, "%s%3d:  ", p, l.number);
            std::fprintf(f, "Schweissnaht:  %s = %.2f\n", kTauSymbol, 10 * r.f_tau * l.values[7]);
            continue;
        }
        if (!Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax(&t, l.number, &r, &lines, nullptr, nullptr, &lo, &hi)) {
            std::fprintf(f, "%s%3d: Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_PLO_Result_MinMax !!!\n", p, l.number);
            continue;
        }
        std::fprintf(f, "%s%3d:  ", p, l.number);
        std::fprintf(f, "%s\xCE\\min\xCEr = %.2f,  %s\xCE\\max\xCEr = %.2f", kSigmaSymbol, lo[0] * 10, kSigmaSymbol, hi[0] * 10);
        // Shear stresses carry a sign, so the larger magnitude of both ends is shown: -8 and 5
        // give 8.
        std::fprintf(f, ",  %s = %.2f", kTauSymbol, std::max(std::fabs(lo[1]), std::fabs(hi[1])) * 10);
        std::fprintf(f, ",  %s\xCE\\V,min\xCEr = %.2f,  %s\xCE\\V,max\xCEr = %.2f\n", kSigmaSymbol, lo[2] * 10, kSigmaSymbol, hi[2] * 10);
    }
}

}  // namespace

// The unnamed second argument has no effect. Returns 0 only without a file or a result; errors met
// while the node values are evaluated appear as text in the report.
int Write_DWQB_PLO_Report(std::FILE* f, int, const char* prefix, const TsvForces* forces, const PloResult* r,
                          const PloLineList* lines) {
    if (!f || !r) return 0;
    const char* p = prefix ? prefix : "";
    if (r->flags & PLO_COMPUTED) {
        if (!(r->flags & PLO_NO_NORMAL)) {
            std::fprintf(f, "%sNulllinie der Grenzdehnungen (plast.):", p);
            std::fprintf(f, "  y\xCE\\0\xCEr = %.2f cm, z\xCE\\0\xCEr = %.2f cm, %s = %.3f \xF8\n", r->y0, r->z0, kAlpha,
                         r->axis_angle * kDegrees);
        }
        if (!(r->flags & PLO_NO_WARPING)) {
            std::fprintf(f, "%sVerdrillungsableitung des Grenzzustands (plast.):", p);
            // The twist term is held per m² and printed per cm².
            std::fprintf(f, "  %s = %.3f %s/cm\xCE/2\xCEr\n", kTwist, r->plane.w * 0.0001, kPerMille);
        }
        if (lines) {
            // The triangulation is built for this report alone and released right after use. If it
            // cannot be built, the strain and stress rows are left out.
            if (auto t = Build_Outline_Triangulation(nullptr, nullptr)) {
                Write_Node_Extremes(f, p, *r, *t, *lines);
                Free_Outline_Triangulation(std::move(t));
            }
        }
    }
    // The four combinations of present and absent normal and shear stresses each have their own
    // wording; the utilisation follows in all of them.
    if (r->flags & PLO_NORMAL_FACTOR) {
        auto normal_factor = [&] {
            std::fprintf(f, "%smax. Lastfaktor der Normalspannungen (plast.): f\xCE\\%s,pl\xCEr = %.3f\n", p, kSigmaSymbol,
                         r->f_sigma);
        };
        if (r->flags & PLO_NO_SHEAR) {
            std::fprintf(f, "%sKeine Schubspannungen vorhanden.\n", p);
            if (r->flags & PLO_NO_NORMAL) std::fprintf(f, "%sKeine Normalspannungen vorhanden.\n", p);
            else normal_factor();
        } else if (r->flags & PLO_NO_NORMAL) {
            std::fprintf(f, "%smax. Lastfaktor der Schubspannungen (plast.): f\xCE\\%s,pl\xCEr = %.3f\n", p, kTauSymbol, r->f_tau);
            std::fprintf(f, "%sKeine Normalspannungen vorhanden.\n", p);
        } else {
            std::fprintf(f, "%sLastfaktor der Schubspannungen (plast.): f\xCE\\%s,pl\xCEr = %.3f\n", p, kTauSymbol, r->f_tau);
            normal_factor();
        }
        if (r->flags & PLO_NO_WARPING) {
            const double Mw = forces ? (*forces)[7] : 0.0;
            // Difference between the warping moment at the limit load and the one the section
            // develops, from cm² to m². 20000 * 1.5 - 10000 gives 2.0.
            std::fprintf(f, "%sVerw\x94lbungsungleichgewicht:  %sB = %.3f kNm\xCE/2\xCEr\n", p, kDelta,
                         (Mw * r->f_sigma - r->B_R) * 0.0001);
            std::fprintf(f, "%sAusnutzung", p);
            std::fprintf(f, " (");
            std::fprintf(f, "ohne Verw\x94lbungsgleichgewicht");
            if (r->flags & PLO_NO_ITERATION) {
                std::fprintf(f, ", ");
                std::fprintf(f, "ohne Iteration der Schubausnutzung");
            }
            std::fprintf(f, ")");
        } else {
            std::fprintf(f, "%sAusnutzung", p);
            if (r->flags & PLO_NO_ITERATION) std::fprintf(f, " (ohne Iteration der Schubausnutzung)");
        }
        std::fprintf(f, ":  U\xCE\\%s,pl\xCEr = %.3f\n", kSigmaSymbol, r->U_pl);
    }
    return 1;
}

// ------------------------------------------------------------------ requests

int Is_Plo_Applicable(const SteelSectionDescription* description, int flag, const SteelSectionName* name) {
    return Is_Tsv_Lines_Applicable(description, flag, name);
}

// Stores the parameters in the request for the later calculation. Returns 4 when the request is
// ready and 2 when the check cannot be done for this section.
int Prepare_Plo(const PloParameters* parameters, const SteelSectionDescription* description, SteelSectionRequest* request,
                const SteelSectionName* name) {
    if (!Dwqb_Force_Triangulation || !description || !request || !name) return 2;
    const std::span<float> x = Get_Section_Values_Extension(*request);
    const std::size_t n = std::min<std::size_t>(x.size(), 6);
    // Cleared before the test for applicability, so a refused request keeps no values from an
    // earlier one. At most six slots are written, fewer if the extension is shorter.
    for (std::size_t k = 0; k < n; ++k) x[k] = 0.0f;
    if (!Is_Plo_Applicable(description, 0, name)) return 2;
    const PloParameters p = parameters ? *parameters : PloParameters{};
    // The position counts: Calc_Plo_For_Request reads the tolerance back from slot 2.
    const float values[6] = {1.0f, 1.0f, static_cast<float>(p.tolerance), static_cast<float>(p.eps_u),
                             static_cast<float>(p.hardening), static_cast<float>(p.limit)};
    for (std::size_t k = 0; k < n; ++k) x[k] = values[k];
    // Only the low 20 bits of the option word are kept. Calc_Plo_For_Request later takes this word
    // as the options of the limit state.
    request->shape_word = (p.word & 0xFFFFF) | PLO_NORMAL_FACTOR;
    return 4;
}

int Calc_Plo_For_Request(const TsvForces* forces, const PloLimits* limits, const SteelSectionDescription*,
                         const SteelSectionRequest* request, int, PloResult* result, std::unique_ptr<PloLineList>* list) {
    PloOptions o;
    o.word = request ? request->shape_word : 0;
    Take_Section_Axes(o);
    if (request) {
        const auto& x = request->extension;
        // A missing or zero tolerance leaves the default of PloOptions in force.
        if (x.size() > 2 && x[2] > 0) o.tolerance = x[2];
    }
    return Calc_Plo_Limit_State(forces, limits, &o, result, list);
}
