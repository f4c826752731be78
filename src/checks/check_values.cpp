// Values the point checks of both codes take at a check point of a bar: section
// values handed to the stress calculation through a design record's override
// list, the parameters of a deflection check and the design record of a part of
// a built-up section.

#include "checks/check_values.h"

#include <algorithm>
#include <cmath>

#include "checks/ec5_point_check.h"
#include "checks/point_records.h"
#include "checks/lateral_buckling.h"
#include "connections/conn_bar_slots.h"
#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "model/bar_section_kind.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "sheetdata/check_params.h"

void Attach_Generated_Load_Record(SectionCheckParams& item, double position, double eccentricity, double value) {
    item.overrides[0] = position;
    item.overrides[2] = value;
    item.overrides[3] = -eccentricity;
    item.override_count = 8;
    item.override_mask = 13;
}

void Attach_Generated_Load_Record_Ex(SectionCheckParams& item, double position, double value2, double eccentricity,
                                     double value) {
    Attach_Generated_Load_Record(item, position, eccentricity, value);
    item.overrides[7] = value2;
    item.override_mask = 13 | 0x80;
}

namespace {

// Hole diameter [mm] of a reinforcement joint: the one the connection step
// wrote for the main beam or, for a steel side, for the plate; without it
// the height of the hole strip in the main beam, its area over the width.
double Joint_Hole_Diameter(const ConnectionResult& r, double width_mm) {
    const double d_main = r.caller_values[HOLE_D_MAIN], d_side = r.caller_values[HOLE_D_SIDE];
    if (d_main > 0) return d_main;
    if (d_side > 0) return d_side;
    const double area = r.caller_values[HOLE_AREA_MAIN];
    return area > 0 && width_mm > 0 ? area / width_mm : 0.0;
}

}  // namespace

double Deflection_Hole_Factor(const BeamBar* bar, double x) {
    const TimberElement* e = bar ? bar->element.get() : nullptr;
    if (!e) return 1.0;
    const double b = 10.0 * Component_Settings().section_width;  // mm
    const double h = 10.0 * Get_Segment_Section_Height(bar);     // mm
    if (!(b > 0) || !(h > 0)) return 1.0;
    const ConnectionResult& left = e->connections.left.result;
    const ConnectionResult& right = e->connections.right.result;
    const double reach = std::max(Joint_Hole_Diameter(left, b), Joint_Hole_Diameter(right, b)) / 2000.0;  // m
    const double local = x - bar->start_x;
    const bool hit = std::any_of(e->positions.begin(), e->positions.end(),
                                 [&](double p) { return std::fabs(p - local) <= reach; });
    if (!hit) return 1.0;
    // Each side's holes form a strip across the width, centred on the axis,
    // whose height is the hole diameter in the main beam.
    const double a1 = std::max(0.0, left.caller_values[HOLE_AREA_MAIN]);
    const double a2 = std::max(0.0, right.caller_values[HOLE_AREA_MAIN]);
    double a_net = 0, a_gross = 0;
    Calc_Rect_Section_With_Openings(b, h, a1, a1 / b, a2, a2 / b, &a_net, nullptr, &a_gross, nullptr);
    return a_gross > 0 ? std::max(0.0, a_net / a_gross) : 1.0;
}

bool Deflection_Is_Cantilever(const BeamBar* bar) {
    const TimberElement* e = bar ? bar->element.get() : nullptr;
    if (e && e->cantilever) return true;
    // A span that ends at a free end is a cantilever, whether or not the
    // element's own flag says so.
    int free_end = 0;
    return bar && Get_Span_Length(bar, &free_end) > 0 && free_end;
}

bool Deflection_Limit_Record(int flags, const BeamBar* bar, DeflectionCheckParams& item) {
    const TimberElement* e = bar ? bar->element.get() : nullptr;
    if (!e) return false;
    const DeflectionLimits limits = Deflection_Limits_In_Force();
    item = DeflectionCheckParams{};
    const double l = e->ref_length_auto || !(e->ref_length > 0) ? Get_Span_Length(bar, nullptr) : e->ref_length;
    item.l_1 = item.l_2 = l;
    item.flags |= flags | DEFL_SECOND_ONLY;
    item.w_0_1 = item.w_0_2 = 0;
    item.div_1 = item.div_2 = Deflection_Is_Cantilever(bar) ? limits.cantilever : limits.span;
    return true;
}

CheckedPartFactors& Checked_Part_Factors() {
    static CheckedPartFactors factors;
    return factors;
}

void Reset_Checked_Part_Factors() { Checked_Part_Factors() = CheckedPartFactors{}; }

double Part_Kh_Taken(int part) {
    const std::size_t p = static_cast<std::size_t>(std::clamp(part, 0, 2));
    return Checked_Part_Factors().kh[p].value_or(Component_Settings().part[p].kh);
}

void Reset_Checked_Factors() {
    Reset_Checked_Part_Factors();
    for (int i = 0; i < Count_Bars(); ++i)
        if (const BeamBar* bar = Bar_At_Index(i); bar && bar->element) bar->element->checked = ElementCheckFactors{};
}

int Fill_Part_Design_Record(int part, int mode, const TimberElement* element, SectionCheckParams& item, int& ok,
                            std::array<double, 2>& values) {
    if (!element) {
        ok = 1;
        return 0;
    }
    const ComponentSettings& c = Component_Settings();
    const std::size_t p = static_cast<std::size_t>(std::clamp(part, 0, 2));
    const PartMaterial& m = c.part[p];
    const SectionPartDimensions dims = Get_Section_Part_Dimensions(c);
    item = Ec5_Record_Template();
    item.flags |= 0x2000400u;
    item.material_class = c.material_type[p];
    item.f_m_y_k = item.f_m_z_k = m.fm_k / 1000;
    item.f_t_0_k = m.ft0_k / 1000;
    item.f_c_0_k = m.fc0_k / 1000;
    item.f_v_k = m.fv_k / 1000;
    item.k_m = m.factor;
    const CheckParamPtrs ptrs = Get_Check_Params();
    if (ptrs.gamma_m_persistent) item.gamma_M = *ptrs.gamma_m_persistent;
    if (Is_Glulam(c.material_type[p]) && m.kh_option) {
        const double kh = Get_Glulam_Size_Factor(10 * dims.height[p]);
        Checked_Part_Factors().kh[p] = kh;
        item.f_m_y_k *= kh;
        item.f_m_z_k *= kh;
    }
    item.k_c_y = item.k_c_z = 1.0;
    const int kind = Bar_Section_Kind(c, element);
    if (c.flange_buckling_check && mode == 0 && kind == 0 && part == 0) {
        // A single rectangle tips: its bending stress is checked against
        // k_m f_m,d (DIN 1052:2008-12, (68) and (70)), k_m of the main part's section
        // on the element's l_ef. A factor given by hand is the element's
        // k_crit, as the component file keeps it.
        const double lef = std::max(element->lef, 0.1);
        double km = element->kc[0];
        if (element->kcrit_formula) {
            const Ec5PartValues main = Settings_Check_Inputs(c).part[0];
            km = Calc_Kcrit(Is_Glulam(main.type), dims.height[0], dims.width[0], lef, main.fm, main.e0_05,
                            main.g0_05);
        } else {
            if (element->kcrit > 0) km = element->kcrit;
            if (!(km > 0)) km = 0.001;
        }
        element->checked.lef = lef;
        element->checked.kc[0] = km;
        item.k_crit_y = km;
    } else if (c.flange_buckling_check && mode == 0 && part == element->compression_flange) {
        const double lef = std::max(element->lef, 0.1);
        double kc = element->kc[p];
        if (element->kcrit_formula) {
            // Side-by-side parts (kinds 4 and 6) buckle together; solid
            // timber and glulam by their width, panels in their plane by width
            // and height, every other material by its width.
            const int type = c.material_type[p];
            const double twin = kind == 4 || kind == 6 ? 2 : 1;
            const bool timber = type == 0 || type == 1 || type == 3, panel = type >= 4 && type <= 8;
            const double d1 = 10 * dims.width[p] * (timber || panel ? twin : 1);
            const double d2 = panel ? 10 * dims.height[p] : d1;
            kc = Calc_Kc(type, c.grade[p], 1000 * lef, d1, d2, nullptr, nullptr, nullptr, nullptr);
        } else if (!(kc > 0)) {
            kc = 0.001;
        }
        element->checked.lef = lef;
        element->checked.kc[p] = kc;
        item.k_c_y = kc;
    }
    values = {dims.width[p], dims.height[p]};
    ok = 1;
    return 1;
}
