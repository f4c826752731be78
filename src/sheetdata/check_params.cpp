// Where the component's general check parameters live: service class, the three
// "nach Norm" switches (γ_M, k_mod and k_def, deflection limits), γ_M of the
// three design situations, k_mod, k_def and the six deflection limits.

#include "sheetdata/check_params.h"

#include "combination/checkset.h"
#include "combination/nchw_payloads.h"
#include "combination/timber_params.h"
#include "model/settings.h"
#include "nad/design_code.h"

namespace {

// The general settings of the component's check set, or null when there is
// none or it carries no record of that kind.
NchwParam* Check_Set_Params() {
    NchwCheckSet* set = Nchw_Check_Set().get();
    if (!set || !set->data || set->data_kind != 100) return nullptr;
    return dynamic_cast<NchwParam*>(set->data.get());
}

// The places of one record of parameters, the check set's general settings
// or the checks library's defaults (both keep the six limits in the order
// span, cantilever of each criterion).
template <typename Params>
CheckParamPtrs Params_Ptrs(Params& p) {
    CheckParamPtrs out;
    out.service_class = &p.service_class;
    out.gamma_by_code = &p.standard_gamma_m;
    out.kmod_by_code = &p.standard_kmod;
    out.limits_by_code = &p.recommended_limits;
    out.gamma_m_persistent = &p.gamma_m;
    out.gamma_m_earthquake = &p.gamma_m_earthquake;
    out.gamma_m_accidental = &p.gamma_m_accidental;
    out.kmod = &p.kmod;
    out.kdef = &p.kdef;
    for (std::size_t k = 0; k < 3; ++k) {
        out.limits.span[k] = &p.limits[2 * k];
        out.limits.cantilever[k] = &p.limits[2 * k + 1];
    }
    return out;
}

bool Annex_Limits_Kept(const ComponentSettings& c) {
    return !Check_Set_Params() && Design_Code_Is_EC5() && c.recommended_limits;
}

}  // namespace

CheckParamPtrs Get_Check_Params() {
    NchwParam* set = Check_Set_Params();
    CheckParamPtrs p = set ? Params_Ptrs(*set) : Params_Ptrs(Check_Lib_Timber_Params());
    // Under DIN EN 1995-1-1 the deflection limits are the component's own
    // (the annex set's when `recommended_limits`), else the check set's.
    if (Design_Code_Is_EC5()) {
        ComponentSettings& c = Component_Settings();
        for (std::size_t k = 0; k < 3; ++k) {
            p.limits.span[k] = &c.span_limits[k];
            p.limits.cantilever[k] = &c.cantilever_limits[k];
        }
    }
    return p;
}

DeflectionLimits Deflection_Limits_In_Force() {
    if (Annex_Limits_Kept(Component_Settings())) return Annex_Deflection_Limits(Design_EC5_Annex());
    const DeflectionLimitPtrs p = Get_Check_Params().limits;
    DeflectionLimits limits;
    for (std::size_t k = 0; k < 3; ++k) {
        limits.span[k] = *p.span[k];
        limits.cantilever[k] = *p.cantilever[k];
    }
    return limits;
}

int Service_Class_In_Force() { return *Get_Check_Params().service_class + 1; }

void Stored_Check_Params(int& service_class, std::array<double, 3>& span_limits,
                         std::array<double, 3>& cantilever_limits) {
    const ComponentSettings& c = Component_Settings();
    service_class = Service_Class_In_Force();
    // The settings' own limits are those in force under DIN EN 1995 (see
    // `Get_Check_Params`); under DIN 1052 the checks take the check
    // parameters' and the settings keep theirs unread.
    const DeflectionLimits limits = Annex_Limits_Kept(c) ? Annex_Deflection_Limits(Design_EC5_Annex())
                                                         : DeflectionLimits{c.span_limits, c.cantilever_limits};
    span_limits = limits.span;
    cantilever_limits = limits.cantilever;
}

void Apply_Check_Params_To_Settings() {
    ComponentSettings& c = Component_Settings();
    if (Annex_Limits_Kept(c)) {
        const DeflectionLimits limits = Annex_Deflection_Limits(Design_EC5_Annex());
        c.span_limits = limits.span;
        c.cantilever_limits = limits.cantilever;
    }
    c.service_class = Service_Class_In_Force();
}
