// Deflection checks of one beam point, both design codes: the limit record of
// the point's bar (reference length, limit denominators l/n of the span or the
// cantilever), the point's smallest and largest deflection against the limit of
// the criterion the run has set (instantaneous / part A, final / part B, net
// final / quasi-permanent), folded into the point's result values.

#include "checks/deflection_check.h"

#include <algorithm>
#include <array>

#include "checks/check_values.h"
#include "checks/result_buffers.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"

namespace {

constexpr int CHECK_DEFL_FIN = 0x2000, CHECK_DEFL_NET = 0x4000;

DeflectionResultValues Fold_Values(const DeflectionCheckResult& r) {
    return {r.code, r.flags, r.w_0_1, r.w_1, r.w_lim_1, r.eta_1, r.w_0_2, r.w_2, r.w_lim_2, r.eta_2, r.eta_max};
}

// One evaluation of the limit with the deflection w (mm); false when the
// record carries no criterion.
bool Evaluate(double w, const DeflectionCheckParams& limits, DeflectionCheckResult& out) {
    const std::array<double, 2> values{w, w};
    return Check_Deflection_Limit(values, limits, &out) != 0;
}

// The limit record of a point: beams with lateral reinforcements by their
// main side, built-up sections by their bar, floors (DIN EN 1995 only) by
// their bar; false for a point that is not checked.
bool Point_Limits(const DeflectionPointRecord& record, int criterion, bool ec5, DeflectionCheckParams& limits) {
    const int variant = Component_Settings().Component_Variant;
    const bool checked = variant == VARIANT_REINFORCED_BEAM ? record.side == SIDE_MAIN
                         : variant == VARIANT_FLOOR         ? ec5
                                                            : variant == VARIANT_BUILT_UP;
    return checked && Fill_Deflection_Limit_Record(criterion, record.bar, ec5, limits) != 0;
}

// The point's result cleared for a check that fills it in the given layout.
void Clear_Result(DeflectionPointRecord& record, DeflectionLayout layout) {
    record.layout = layout;
    record.inst = record.fin = record.net_fin = DeflectionGroup{};
    record.precamber = record.utilisation = 0;
}

}  // namespace

int Fill_Deflection_Limit_Record(int criterion, const BeamBar* bar, bool ec5, DeflectionCheckParams& record) {
    return Deflection_Limit_Record(criterion | (ec5 ? DEFLECTION_EC5_RECORD : 0), bar, record) ? 1 : 0;
}

void NchwEC5_Update_Deflection_Record(DeflectionPointRecord& record, const DeflectionCheckResult& d, int& first) {
    const bool fin = (d.code & CHECK_DEFL_FIN) != 0, net = !fin && (d.code & CHECK_DEFL_NET) != 0;
    DeflectionGroup& g = fin ? record.fin : net ? record.net_fin : record.inst;
    const double w = d.w_2, f = d.w_lim_2;
    if (!first) {
        g.w_min = g.w_max = w;
        g.w_lim = f;
        if (net) record.precamber = d.w_0_2;
        record.utilisation = d.eta_max;
        first = 1;
        return;
    }
    g.w_min = std::min(g.w_min, w);
    g.w_max = std::max(g.w_max, w);
    // The instantaneous limit is the largest, the final ones the smallest.
    g.w_lim = (fin || net) ? std::min(g.w_lim, f) : std::max(g.w_lim, f);
    record.utilisation = std::max(record.utilisation, d.eta_max);
}

int NchwEC5_Check_Deflection(DeflectionPointRecord& record, const PointCheckParams& params) {
    if (!record.bar) return 0;
    const int criterion = params.flags & (DEFLECTION_PART_A | DEFLECTION_PART_B | DEFLECTION_PART_C);
    DeflectionCheckParams limits;
    if (!Point_Limits(record, criterion, true, limits)) return 0;
    Clear_Result(record, DeflectionLayout::Ec5);
    int first = 0;
    DeflectionCheckResult d;
    if (Evaluate(record.w_min, limits, d)) NchwEC5_Update_Deflection_Record(record, d, first);
    if (Evaluate(record.w_max, limits, d)) NchwEC5_Update_Deflection_Record(record, d, first);
    return 1;
}

namespace {

template <typename Fold>
int Din1052_Check(DeflectionPointRecord& record, const PointCheckParams& params, DeflectionLayout layout, Fold fold) {
    if (!record.bar) return 0;
    DeflectionCheckParams limits;
    const int criterion = params.flags & (DEFLECTION_PART_A | DEFLECTION_PART_B | DEFLECTION_PART_C);
    if (!Point_Limits(record, criterion, false, limits)) return 0;
    Clear_Result(record, layout);
    int first = 0;
    DeflectionCheckResult d;
    if (Evaluate(record.w_min, limits, d)) fold(record, Fold_Values(d), first);
    if (Evaluate(record.w_max, limits, d)) fold(record, Fold_Values(d), first);
    return 1;
}

}  // namespace

int Nchw1052_Check_Deflection_Rare(DeflectionPointRecord& record, const PointCheckParams& params) {
    return Din1052_Check(record, params, DeflectionLayout::DinRare, Update_Extreme_Record_Side);
}

int Nchw1052_Check_Deflection_Quasi(DeflectionPointRecord& record, const PointCheckParams& params) {
    return Din1052_Check(record, params, DeflectionLayout::DinQuasi, Update_Extreme_Record_Deflection);
}

int Check_Deflection_By_Type(int type, DeflectionPointRecord& record, const PointCheckParams& params) {
    switch (type) {
    case CHECK_TYPE_DIN_RARE: return Nchw1052_Check_Deflection_Rare(record, params);
    case CHECK_TYPE_DIN_QUASI: return Nchw1052_Check_Deflection_Quasi(record, params);
    case CHECK_TYPE_EC5_DEFLECTION: return NchwEC5_Check_Deflection(record, params);
    default: return 0;
    }
}
