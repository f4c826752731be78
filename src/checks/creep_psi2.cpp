// The creep factor psi2 of a built-up section (DIN EN 1995-1-1 2.3.2.2 (2)):
// the final state of a section of parts with different creep takes psi2 of
// the quasi-permanent share of the action that causes the largest stress in
// relation to the strength, 1.0 when that action is permanent.
//
// The section and gamma_M are the same for every action; what differs is
// the action's stress, here its largest characteristic bending moment over
// the beam (the built-up sections carry bending), and the strength's kmod of
// the action's load-duration class (DIN EN 1995-1-1 3.1.3, of the web's
// material). The action with the largest |M|max / kmod governs; of equal
// ones the first.

#include "checks/creep_psi2.h"

#include <algorithm>
#include <cmath>

#include "base/text_tools.h"
#include "calc/bar_input.h"
#include "checks/check_factors.h"
#include "loads/loadmodel.h"
#include "model/settings.h"
#include "sheetdata/check_params.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace {

// Largest |M| (kNm) of the beam's envelope of extremisation `index`.
double Largest_Moment(const EnvelopeView& v, int index, int vpp, int offset) {
    double m = 0;
    if (offset < 0 || offset >= vpp || v.stride < 2 * vpp * vpp) return m;
    const double* base = v.envelopes.data() + static_cast<std::size_t>(index) * v.points * v.stride;
    const std::size_t lo = static_cast<std::size_t>(vpp + 1) * offset;
    const std::size_t hi = lo + static_cast<std::size_t>(vpp) * vpp;
    for (int j = 0; j < v.points; ++j) {
        const double* p = base + static_cast<std::size_t>(j) * v.stride;
        m = std::max({m, std::fabs(p[lo]), std::fabs(p[hi])});
    }
    return m;
}

}  // namespace

void Derive_Creep_Psi2() {
    const ComponentSettings& c = Component_Settings();
    if (c.Component_Variant != VARIANT_BUILT_UP) return;
    CreepPsi2& out = Creep_Psi2_State();
    out = CreepPsi2{};
    out.source = CreepPsi2Source::NoLoad;
    const EnvelopeView v = Get_Beam_Envelopes();
    const int vpp = Get_Beam_Result_Stride();
    const int offset = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    const LoadModel* model = Einw_Action_List().get();
    double governing = 0;
    for (int i = 0; i < v.count && !v.envelopes.empty(); ++i) {
        const auto* a = static_cast<const Einwirkung*>(Get_Extremisation(i));
        if (!a || !model || Index_Of_Einw(model, a) < 0) continue;
        const double kmod = Check_Kmod(c.material_type[0], c.grade[0], Service_Class_In_Force(), a->duration & DURATION_CLASS_MASK);
        const double m = Largest_Moment(v, i, vpp, offset);
        if (!(kmod > 0) || !(m > 1e-9) || !(m / kmod > governing)) continue;
        governing = m / kmod;
        const bool permanent = a->head.type_word == 0;
        out.source = permanent ? CreepPsi2Source::Permanent : CreepPsi2Source::Variable;
        out.value = permanent ? 1.0 : Get_Psi2_EC5_Run(a->category, a->psi_type);
        out.action_number = a->head.value;
        out.action_name = a->head.name;
        Trim_Trailing_Blanks(out.action_name);
    }
    Refresh_Built_Up_Values();
}
