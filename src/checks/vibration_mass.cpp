// Floor vibration: the component's settings as the check reads them, the
// spans of the floor and its mass from the permanent and imposed line loads.

#include <algorithm>
#include <cmath>

#include "calc/load_input.h"
#include "checks/vibration_check.h"
#include "loads/loadmodel.h"
#include "materials/clt.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec0.h"
#include "nad/nad_set.h"

// Gathers what the floor vibration check needs: a flat copy of the component's settings, the spans
// between supports, and the floor's mass derived from its line loads. The function-local static
// here is the one state shared by the code, created on first use and put back to defaults by
// assigning a fresh object. Sum_Floor_Loads fills its load width and per-bar sums, so those hold
// the values of the latest call. Floor_Mass_Per_Area runs that summation itself, but takes the
// spans from its caller, who must have called Floor_Spans for the same bars.
FloorVibrationState& Floor_Vibration_State() {
    static FloorVibrationState state;
    return state;
}
void Reset_Floor_Vibration_State() { Floor_Vibration_State() = FloorVibrationState{}; }

FloorVibrationInput Floor_Vibration_Input(const ComponentSettings& s) {
    FloorVibrationInput in;
    in.floor_kind = s.floor_kind;
    in.method = s.vibration_method;
    in.solution = s.vibration_solution;
    in.floor_use = s.between_units;
    in.quasi_permanent = s.quasi_permanent_part;
    in.continuity = s.continuity;
    in.screed_stiffness = s.screed_stiffness;
    in.plate_action = s.vibration_options[0];
    in.shear_deformation = s.shear_deformation;
    in.clt_transverse_shear = s.vibration_option_3;
    in.screed_thickness = s.screed_thickness;
    in.screed_modulus = s.screed_modulus;
    in.room_width = s.room_width;
    in.stiffness_limit = s.value_a;
    in.damping = s.damping_ratio;
    in.material_type = s.material_type[0];
    in.grade = s.grade[0];
    in.loading_mode = s.loading_mode[0];
    in.h = s.section_height;
    in.b = s.section_width;
    in.spacing = s.joist_spacing;
    in.direction = s.top_layer_direction;
    // Only this floor kind carries a CLT build-up. If neither branch finds one, has_clt is not set
    // here, and the plate model then takes its CLT stiffnesses as zero.
    if (s.floor_kind == 0) {
        const CltProduct* p = nullptr;
        if (s.user_clt_material) {
            in.clt = s.clt;
            // A user-defined build-up gets its layer positions calculated for the chosen direction
            // first; a catalogue product is copied as it stands.
            Calc_Clt_Layer_Positions(&in.clt, s.top_layer_direction);
            in.has_clt = true;
        } else if ((p = Get_Clt_Product(static_cast<unsigned>(s.floor_ints[0]), s.floor_ints[1])) != nullptr) {
            in.clt = *p;
            in.has_clt = true;
        }
    }
    return in;
}

namespace {

bool Has_Support(const BeamBar* bar) {
    // Only the first fixity entry is looked at, and a bar without an element counts as
    // unsupported.
    return bar && bar->element && (bar->element->fixity[0] == FIXITY_RIGID || bar->element->fixity[0] == FIXITY_SPRING);
}

// Integral of the linear ordinate between (xa, qa) and (xe, qe) over its
// overlap with [xb, xc].
double Overlap_Integral(double xa, double xe, double qa, double qe, double xb, double xc) {
    const double lo = std::max(xa, xb), hi = std::min(xe, xc);
    // Written as negated comparisons so that NaN bounds also give zero. The second test keeps q
    // from dividing by a zero load length, which lets callers pass empty pieces.
    if (!(hi > lo) || !(xe > xa)) return 0.0;
    const auto q = [&](double x) { return qa + (qe - qa) * (x - xa) / (xe - xa); };
    // The trapezoid rule is exact for a linear ordinate. A load rising from 0 to 4 over [0, 4]
    // gives the bar [2, 4] the ordinates 2 and 4, so 0.5 * 6 * 2 = 6.
    return 0.5 * (q(lo) + q(hi)) * (hi - lo);
}

// Contribution of one line load to the bar [xb, xc]; groups 0 and 5 for
// imposed loads, 0, 1, 5 and 6 for permanent ones.
double Line_Load_Contribution(const LineLoad& l, bool permanent, double xb, double xc, double wL,
                              const ComponentSettings& s) {
    // The load group sits above the low eight bits of kind.
    const int group = l.kind >> 8;
    const double bar = xc - xb;
    const bool joists = s.floor_kind == -1 || s.floor_kind == 2;
    switch (group) {
    case LOAD_LINE:
    case LOAD_AREA: {
        // A line load acts on one strip and is spread over its width: 0.9 kN/m at 0.6 m spacing
        // becomes 1.5 kN/m². An area load is used unchanged. A width of zero drops the line load
        // instead of dividing by zero.
        const double f = group == LOAD_LINE ? (wL > 0 ? 1.0 / wL : 0.0) : 1.0;
        const double qa = l.qa * f, qe = l.qe * f;
        const double xa = l.x_start, xe = l.x_start + l.length;
        if (Is_Ramp_Load(l.kind)) {
            // ramps up over dist_a and down over dist_e around a constant part
            const double a = l.dist_a, b = l.dist_e;
            // The ramp form uses qa as its plateau and ignores qe. With length 6, both ramps 1
            // long and qa = 2, a bar covering the whole load receives 1 + 8 + 1 = 10.
            return Overlap_Integral(xa, xa + a, 0.0, qa, xb, xc) + Overlap_Integral(xa + a, xe - b, qa, qa, xb, xc) +
                   Overlap_Integral(xe - b, xe, qa, 0.0, xb, xc);
        }
        return Overlap_Integral(xa, xe, qa, qe, xb, xc);
    }
    case LOAD_SELF_WEIGHT: {
        if (!permanent) return 0.0;
        // weight density γ [kN/m³]; counted over every bar
        const double f = (s.Component_Variant == VARIANT_FLOOR && joists)
                             ? (wL > 0 ? s.section_height * s.section_width / 10000.0 / wL : 0.0)
                             : Floor_Section_Height() / 100.0;
        return 0.5 * (l.qa + l.qe) * f * bar;
    }
    case LOAD_SELF_WEIGHT_AUTO:
        if (!permanent || !(wL > 0)) return 0.0;
        return Get_Floor_Self_Weight_Checked() * bar / wL;
    default:
        return 0.0;
    }
}

}  // namespace

FloorSpans Floor_Spans() {
    FloorSpans out;
    const int n = Count_Bars();
    // The last bar is left out and adds neither length nor a span, so fewer than two bars give an
    // empty result with no total length.
    for (int i = 0; i + 1 < n; ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        // The total adds up bars, not spans, because several bars can lie between two supports.
        out.total += bar->length;
        // a support (rigid or spring) ends the span before it
        if (i == 0 || Has_Support(bar)) {
            FloorSpan s;
            s.length = Get_Span_Length(bar, nullptr);
            s.start_x = bar->start_x;
            // The value -1 marks a start that is not a spring; the plate model puts a stiff
            // default in place of any value that is not positive.
            s.start_spring = (bar->element && bar->element->fixity[0] == FIXITY_SPRING) ? bar->element->springs[0] : -1.0;
            out.spans.push_back(s);
        }
    }
    for (std::size_t k = 0; k < out.spans.size(); ++k) {
        const double l = out.spans[k].length;
        // The first span seeds both extremes, so their initial values never enter the comparison.
        out.longest = k == 0 ? l : std::max(out.longest, l);
        out.shortest = k == 0 ? l : std::min(out.shortest, l);
    }
    return out;
}

double Floor_Psi2() {
    const NadEC0Params* ec0 = Nad_Get_EC0_Params();
    // The factor comes from the first building row of the national parameters, with 0.3 as
    // fallback when there are none.
    return ec0 ? ec0->psi_building[0].psi2 : 0.3;
}

bool Sum_Floor_Loads(double* G_out, double* Q_out, int with_quasi) {
    FloorVibrationState& st = Floor_Vibration_State();
    const ComponentSettings& s = Component_Settings();
    const int n = Count_Bars();
    // Both vectors get one zeroed entry per bar, so nothing from an earlier call is added in.
    st.permanent_load_sum.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
    st.imposed_load_sum.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
    // Joist spacing is already in metres, while the section width is in centimetres.
    st.load_width = (s.floor_kind == -1 || s.floor_kind == 2) ? s.joist_spacing : s.section_width / 100.0;
    double G = 0, Q = 0;
    LoadModel* model = Einw_Action_List().get();
    for (int i = 0; i < n; ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        const double xb = bar->start_x, xc = bar->start_x + bar->length;
        double& perm = st.permanent_load_sum[static_cast<std::size_t>(i)];
        double& imp = st.imposed_load_sum[static_cast<std::size_t>(i)];
        if (model) {
            for (const auto& action : model->actions) {
                if (!action) continue;
                const int head = action->head.type_word;
                const bool permanent = head == 0;
                // Variable actions count only with psi types 1 to 3; one of type 4, for example,
                // is left out of the mass altogether.
                const bool imposed = head == 1 && action->psi_type >= 1 && action->psi_type <= 3;
                if (!permanent && !imposed) continue;
                // All load cases of an action are added together; no governing case is picked.
                for (const auto& lc : action->load_cases) {
                    if (!lc) continue;
                    for (const auto& pic : lc->pictures) {
                        const LineLoad* l = Line_Load_Of(pic.get());
                        if (!l) continue;
                        const double c = Line_Load_Contribution(*l, permanent, xb, xc, st.load_width, s);
                        (permanent ? perm : imp) += c;
                    }
                }
            }
        }
        // Contributions are kN/m² times metres of bar; the factor 10000 is taken out again by the
        // divisors in Floor_Mass_Per_Area.
        G += perm * 10000.0;
        Q += imp * 10000.0;
    }
    if (G_out) *G_out = G;
    if (Q_out) *Q_out = Q;
    if (n <= 0) return false;
    // The outputs are written even when the result is false. Q is returned without the psi2
    // factor, which callers apply, and it helps pass the threshold only when the quasi-permanent
    // part is requested.
    return G > 0.01 || (with_quasi != 0 && G + Q > 0.01);
}

double Floor_Mass_Per_Area(int with_quasi, const FloorSpans& spans) {
    double G = 0, Q = 0;
    Sum_Floor_Loads(&G, &Q, with_quasi);
    const double M = with_quasi ? G + Floor_Psi2() * Q : G;
    // A permanent load of 1 kN/m² over 5 m gives G = 50000, and 50000 / 5 / 100 / 0.981 is about
    // 101.9 kg/m². With 2 kN/m² imposed and psi2 = 0.3 the load is 1.6 kN/m², about 163 kg/m². A
    // floor without length yields zero.
    return spans.total > 0 ? M / spans.total / 100.0 / 0.981 : 0.0;
}
