// Records of one result point as the check passes hand it to the point checks,
// the parameters of one load collective and load-duration class, and the folds
// that keep, over the evaluations of a point, the smallest and largest values
// and the largest utilisation.

#include "checks/point_records.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_factors.h"
#include "materials/fastener_catalogue.h"
#include "model/timber_element.h"


// Folds the evaluations of one result point into running extremes, picks connector kinds by the
// sides they join, and computes net values of rectangles with openings. The folds share a
// protocol: first is 0 before any evaluation, the first call copies the values and sets it to 1,
// and later calls merge. The caller therefore has to clear first for each new record and pass the
// same variable throughout. The extremes are kept value by value, so the numbers in one record may
// stem from different evaluations.
void Merge_Point_Stresses(PointCheckRecord& point, const PointStressValues& s, int& first) {
    PointResults& r = point.r;
    if (!first) {
        r[RV_SIGMA_MIN] = s.sigma_min;
        r[RV_SIGMA_MAX] = s.sigma_max;
        r[RV_TAU] = s.tau;
        r[RV_ETA_STABILITY] = s.eta_stability;
        r[RV_ETA_SECTION] = s.eta_section;
        r[RV_ETA_SHEAR] = s.eta_shear;
        r[RV_ETA_TOTAL] = s.eta_total;
        first = 1;
    } else {
        r[RV_SIGMA_MIN] = std::min(r[RV_SIGMA_MIN], s.sigma_min);
        r[RV_SIGMA_MAX] = std::max(r[RV_SIGMA_MAX], s.sigma_max);
        r[RV_TAU] = std::max(r[RV_TAU], s.tau);
        r[RV_ETA_STABILITY] = std::max(r[RV_ETA_STABILITY], s.eta_stability);
        r[RV_ETA_SECTION] = std::max(r[RV_ETA_SECTION], s.eta_section);
        r[RV_ETA_SHEAR] = std::max(r[RV_ETA_SHEAR], s.eta_shear);
        r[RV_ETA_TOTAL] = std::max(r[RV_ETA_TOTAL], s.eta_total);
    }
    // Taken from the merged extremes, so the sign no longer matters: a minimum of −12 and a
    // maximum of 8 give 12.
    r[RV_SIGMA_ABS] = std::max(std::abs(r[RV_SIGMA_MIN]), std::abs(r[RV_SIGMA_MAX]));
}

void Update_Extreme_Record(PointResults& r, const SteelResultValues& s, int& first) {
    if (!first) {
        // Both stresses feed both extremes, whichever of the two is larger.
        r[0] = std::min(s.s1, s.s2);
        r[1] = std::max(s.s1, s.s2);
        r[3] = s.tau;
        r[5] = s.fourth;
        r[6] = s.u7;
        r[7] = s.u5;
        r[8] = s.u6;
        first = 1;
    } else {
        r[0] = std::min({r[0], s.s1, s.s2});
        r[1] = std::max({r[1], s.s1, s.s2});
        r[3] = std::max(r[3], s.tau);
        r[5] = std::max(r[5], s.fourth);
        r[6] = std::max(r[6], s.u7);
        r[7] = std::max(r[7], s.u5);
        r[8] = std::max(r[8], s.u6);
    }
    r[2] = std::max(std::abs(r[0]), std::abs(r[1]));
    // Its previous content enters the maximum even on the first call, so r[9] must not carry a
    // leftover from another point.
    r[9] = std::max({r[9], r[6], r[7], r[8]});
}

// The length and meaning of the list depend on layout: 11 values for Ec5, 7 for DinRare and 5 for
// DinQuasi, with the utilisation last in each. Readers have to index it by the same layout.
std::vector<double> DeflectionPointRecord::Values() const {
    auto group = [](std::vector<double>& v, const DeflectionGroup& g) { v.insert(v.end(), {g.w_min, g.w_max, g.w_lim}); };
    std::vector<double> v;
    switch (layout) {
    case DeflectionLayout::Ec5:
        group(v, inst);
        group(v, fin);
        group(v, net_fin);
        v.push_back(precamber);
        break;
    case DeflectionLayout::DinRare:
        group(v, inst);
        group(v, fin);
        break;
    case DeflectionLayout::DinQuasi:
        group(v, net_fin);
        v.push_back(precamber);
        break;
    }
    v.push_back(utilisation);
    return v;
}

void Update_Extreme_Record_Side(DeflectionPointRecord& r, const DeflectionResultValues& d, int& first) {
    // The flag bit selects the group this evaluation belongs to; the other group stays as it is,
    // also on the first call.
    const bool part_b = (d.flags & 0x2000) != 0;
    DeflectionGroup& g = part_b ? r.fin : r.inst;
    if (!first) {
        g.w_min = g.w_max = d.w_2;
        g.w_lim = d.w_lim_2;
        r.utilisation = d.eta_max;
        first = 1;
        return;
    }
    g.w_min = std::min(g.w_min, d.w_2);
    g.w_max = std::max(g.w_max, d.w_2);
    // The limit is merged differently for the two groups: from 10 and 12, fin keeps 10 and inst
    // keeps 12.
    g.w_lim = part_b ? std::min(g.w_lim, d.w_lim_2) : std::max(g.w_lim, d.w_lim_2);
    r.utilisation = std::max(r.utilisation, d.eta_max);
}

// Touches only net_fin, the precamber and the utilisation. The smallest limit and the smallest
// precamber are kept even if they come from different evaluations.
void Update_Extreme_Record_Deflection(DeflectionPointRecord& r, const DeflectionResultValues& d, int& first) {
    DeflectionGroup& g = r.net_fin;
    if (!first) {
        g.w_min = g.w_max = d.w_2;
        g.w_lim = d.w_lim_2;
        r.precamber = d.w0_2;
        r.utilisation = d.eta_max;
        first = 1;
        return;
    }
    g.w_min = std::min(g.w_min, d.w_2);
    g.w_max = std::max(g.w_max, d.w_2);
    g.w_lim = std::min(g.w_lim, d.w_lim_2);
    r.precamber = std::min(r.precamber, d.w0_2);
    r.utilisation = std::max(r.utilisation, d.eta_max);
}

// One side alone decides here, whatever it is joined to, unlike the mapping by two sides below.
int Map_Fastener_Type(int side_kind, int fastener_kind) {
    if (side_kind == REINF_U || side_kind == REINF_L || side_kind == REINF_PLATE)
        return Get_Single_Sided_Connector(fastener_kind);
    return fastener_kind;
}

namespace {

bool Is_Steel_Side(int side_kind) { return side_kind == REINF_U || side_kind == REINF_L || side_kind == REINF_PLATE; }

// A steel side joined to a timber side.
bool Steel_To_Timber(int side_kind_a, int side_kind_b) {
    // The order of the sides does not matter; steel on steel and timber on timber both give false.
    return (Is_Steel_Side(side_kind_a) && side_kind_b == REINF_TIMBER) ||
           (Is_Steel_Side(side_kind_b) && side_kind_a == REINF_TIMBER);
}

}  // namespace

// Without a steel and timber pair the kind passes through unchanged, so two steel sides keep the
// connector given.
int Map_Connector_By_Sides(int side_kind_a, int side_kind_b, int connector_kind) {
    return Steel_To_Timber(side_kind_a, side_kind_b) ? Get_Single_Sided_Connector(connector_kind) : connector_kind;
}

// Tests the same pairing as the forward mapping, so both act on the same joints, but looks up the
// double-sided kind.
int Map_Connector_By_Sides_Inverse(int side_kind_a, int side_kind_b, int connector_kind) {
    return Steel_To_Timber(side_kind_a, side_kind_b) ? Get_Double_Sided_Connector(connector_kind) : connector_kind;
}

void Calc_Rect_Section_With_Openings_Offset(double b, double h, double a1, double h1, double a2, double h2, double e2,
                                            double* a, double* i, double* a_gross, double* i_gross) {
    // The rectangle about its own axis, then each opening taken off as a
    // strip of negative area between its lower and upper edge.
    double an = b * h, in = b * h * h * h / 12.0, s = 0, z = 0;
    // The gross values are saved first, because the strips below are taken off an and in
    // themselves.
    const double ag = an, ig = in;
    // Opening 1 is centred on the rectangle's axis, opening 2 lies around e2: e2 = 5 and h2 = 4
    // span 3 to 7. An area of zero or less means no opening.
    if (a1 > 0) Accumulate_Strip_Section(&in, &z, &s, &an, -h1 / 2, h1 / 2, -a1, 2);
    if (a2 > 0) Accumulate_Strip_Section(&in, &z, &s, &an, e2 - h2 / 2, e2 + h2 / 2, -a2, 2);
    // Each output is optional; a null pointer skips it.
    if (a) *a = an;
    if (i) *i = in;
    if (a_gross) *a_gross = ag;
    if (i_gross) *i_gross = ig;
}

// Closed form for openings centred on the axis. With b = 10, h = 20 and an opening of area 20 and
// height 2, the area falls from 200 to 180 and the second moment from 6666.67 by 20·4/12 = 6.67 to
// 6660.
void Calc_Rect_Section_With_Openings(double b, double h, double a1, double h1, double a2, double h2, double* a,
                                     double* i, double* a_gross, double* i_gross) {
    const double ag = b * h;
    const double ig = b * h * h * h / 12.0;
    double an = ag, in = ig;
    // A centred strip of area Ai over the height hi: its own second moment
    // Ai*hi^2/12 about the axis (no parallel-axis share for a centred strip).
    if (a1 > 0) {
        an -= a1;
        in -= a1 * h1 * h1 / 12.0;
    }
    if (a2 > 0) {
        an -= a2;
        in -= a2 * h2 * h2 / 12.0;
    }
    if (a) *a = an;
    if (i) *i = in;
    if (a_gross) *a_gross = ag;
    if (i_gross) *i_gross = ig;
}
