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
    r[RV_SIGMA_ABS] = std::max(std::abs(r[RV_SIGMA_MIN]), std::abs(r[RV_SIGMA_MAX]));
}

void Update_Extreme_Record(PointResults& r, const SteelResultValues& s, int& first) {
    if (!first) {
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
    r[9] = std::max({r[9], r[6], r[7], r[8]});
}

void Update_Extreme_Record_Side(std::span<double> r, const DeflectionResultValues& d, int& first) {
    if (r.size() < 7) return;
    const bool part_b = (d.flags & 0x2000) != 0;
    const std::size_t g = part_b ? 3 : 0;
    if (!first) {
        r[g] = r[g + 1] = d.w_2;
        r[g + 2] = d.w_lim_2;
        r[6] = d.eta_max;
        first = 1;
        return;
    }
    r[g] = std::min(r[g], d.w_2);
    r[g + 1] = std::max(r[g + 1], d.w_2);
    r[g + 2] = part_b ? std::min(r[g + 2], d.w_lim_2) : std::max(r[g + 2], d.w_lim_2);
    r[6] = std::max(r[6], d.eta_max);
}

void Update_Extreme_Record_Deflection(std::span<double> r, const DeflectionResultValues& d, int& first) {
    if (r.size() < 5) return;
    if (!first) {
        r[0] = r[1] = d.w_2;
        r[2] = d.w_lim_2;
        r[3] = d.w0_2;
        r[4] = d.eta_max;
        first = 1;
        return;
    }
    r[0] = std::min(r[0], d.w_2);
    r[1] = std::max(r[1], d.w_2);
    r[2] = std::min(r[2], d.w_lim_2);
    r[3] = std::min(r[3], d.w0_2);
    r[4] = std::max(r[4], d.eta_max);
}

int Map_Fastener_Type(int side_kind, int fastener_kind) {
    if (side_kind == REINF_U || side_kind == REINF_L || side_kind == REINF_PLATE)
        return Get_Single_Sided_Connector(fastener_kind);
    return fastener_kind;
}

namespace {

bool Is_Steel_Side(int side_kind) { return side_kind == REINF_U || side_kind == REINF_L || side_kind == REINF_PLATE; }

// A steel side joined to a timber side.
bool Steel_To_Timber(int side_kind_a, int side_kind_b) {
    return (Is_Steel_Side(side_kind_a) && side_kind_b == REINF_TIMBER) ||
           (Is_Steel_Side(side_kind_b) && side_kind_a == REINF_TIMBER);
}

}  // namespace

int Map_Connector_By_Sides(int side_kind_a, int side_kind_b, int connector_kind) {
    return Steel_To_Timber(side_kind_a, side_kind_b) ? Get_Single_Sided_Connector(connector_kind) : connector_kind;
}

int Map_Connector_By_Sides_Inverse(int side_kind_a, int side_kind_b, int connector_kind) {
    return Steel_To_Timber(side_kind_a, side_kind_b) ? Get_Double_Sided_Connector(connector_kind) : connector_kind;
}

void Calc_Rect_Section_With_Openings_Offset(double b, double h, double a1, double h1, double a2, double h2, double e2,
                                            double* a, double* i, double* a_gross, double* i_gross) {
    // The rectangle about its own axis, then each opening taken off as a
    // strip of negative area between its lower and upper edge.
    double an = b * h, in = b * h * h * h / 12.0, s = 0, z = 0;
    const double ag = an, ig = in;
    if (a1 > 0) Accumulate_Strip_Section(&in, &z, &s, &an, -h1 / 2, h1 / 2, -a1, 2);
    if (a2 > 0) Accumulate_Strip_Section(&in, &z, &s, &an, e2 - h2 / 2, e2 + h2 / 2, -a2, 2);
    if (a) *a = an;
    if (i) *i = in;
    if (a_gross) *a_gross = ag;
    if (i_gross) *i_gross = ig;
}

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
