// Where the component's general check parameters live: service class, the three
// "nach Norm" switches (γ_M, k_mod and k_def, deflection limits), γ_M of the
// three design situations, k_mod, k_def and the six deflection limits.

#include "sheetdata/check_params.h"

#include "combination/checkset.h"
#include "combination/nchw_payloads.h"
#include "combination/timber_params.h"
#include "model/settings.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"

namespace {

template <typename T>
void Put(T** out, T* value) {
    if (out) *out = value;
}

// The general settings of the component's check set, or null when there is
// none or it carries no record of that kind.
NchwParam* Check_Set_Params() {
    NchwCheckSet* set = Nchw_Check_Set().get();
    if (!set || !set->data || set->data_kind != 100) return nullptr;
    return dynamic_cast<NchwParam*>(set->data.get());
}

}  // namespace

void Get_Check_Lib_Param_Ptrs(int** service_class, int** gamma_by_code, int** kmod_by_code, int** limits_by_code,
                              double** gamma_m_persistent, double** gamma_m_earthquake, double** gamma_m_accidental,
                              std::array<double, 5>** kmod, double** kdef, double** limit_1, double** limit_2,
                              double** limit_3, double** limit_4, double** limit_5, double** limit_6) {
    CheckLibTimberParams& p = Check_Lib_Timber_Params();
    Put(service_class, &p.service_class);
    Put(gamma_by_code, &p.standard_gamma_m);
    Put(kmod_by_code, &p.standard_kmod);
    Put(limits_by_code, &p.recommended_limits);
    Put(gamma_m_persistent, &p.gamma_m);
    Put(gamma_m_earthquake, &p.gamma_m_earthquake);
    Put(gamma_m_accidental, &p.gamma_m_accidental);
    Put(kmod, &p.kmod);
    Put(kdef, &p.kdef);
    Put(limit_1, &p.limits[0]);
    Put(limit_2, &p.limits[1]);
    Put(limit_3, &p.limits[2]);
    Put(limit_4, &p.limits[3]);
    Put(limit_5, &p.limits[4]);
    Put(limit_6, &p.limits[5]);
}

void Get_Check_Param_Ptrs(int** service_class, int** gamma_by_code, int** kmod_by_code, int** limits_by_code,
                          double** gamma_m_persistent, double** gamma_m_earthquake, double** gamma_m_accidental,
                          std::array<double, 5>** kmod, double** kdef, double** limit_1, double** limit_2,
                          double** limit_3, double** limit_4, double** limit_5, double** limit_6) {
    ComponentSettings& c = Component_Settings();
    // Under DIN EN 1995-1-1 the deflection limits are the component's own
    // (the annex set's when `recommended_limits`), else the check set's.
    const bool ec5 = Design_Code_Is_EC5();
    int* class_ptr = nullptr;
    if (NchwParam* p = Check_Set_Params()) {
        class_ptr = &p->service_class;
        Put(gamma_by_code, &p->standard_gamma_m);
        Put(kmod_by_code, &p->standard_kmod);
        Put(limits_by_code, &p->recommended_limits);
        Put(gamma_m_persistent, &p->gamma_m);
        Put(gamma_m_earthquake, &p->gamma_m_earthquake);
        Put(gamma_m_accidental, &p->gamma_m_accidental);
        Put(kmod, &p->kmod);
        Put(kdef, &p->kdef);
        if (!ec5) {
            Put(limit_1, &p->limits[0]);
            Put(limit_2, &p->limits[1]);
            Put(limit_3, &p->limits[2]);
            Put(limit_4, &p->limits[3]);
            Put(limit_5, &p->limits[4]);
            Put(limit_6, &p->limits[5]);
        }
    } else if (!ec5) {
        Get_Check_Lib_Param_Ptrs(&class_ptr, gamma_by_code, kmod_by_code, limits_by_code, gamma_m_persistent,
                                 gamma_m_earthquake, gamma_m_accidental, kmod, kdef, limit_1, limit_2, limit_3,
                                 limit_4, limit_5, limit_6);
    } else {
        Get_Check_Lib_Param_Ptrs(&class_ptr, gamma_by_code, kmod_by_code, limits_by_code, gamma_m_persistent,
                                 gamma_m_earthquake, gamma_m_accidental, kmod, kdef, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    if (ec5) {
        Put(limit_1, &c.span_limits[0]);
        Put(limit_2, &c.cantilever_limits[0]);
        Put(limit_3, &c.span_limits[1]);
        Put(limit_4, &c.cantilever_limits[1]);
        Put(limit_5, &c.span_limits[2]);
        Put(limit_6, &c.cantilever_limits[2]);
    }
    Put(service_class, class_ptr);
}

void Apply_Check_Params_To_Settings() {
    ComponentSettings& c = Component_Settings();
    if (!Check_Set_Params() && Design_Code_Is_EC5() && c.recommended_limits) {
        const NadEC5Params& annex = Design_EC5_Annex();
        c.span_limits = {annex.w_inst_limit[0], annex.w_fin_limit[0], annex.w_net_fin_limit[0]};
        c.cantilever_limits = {annex.w_inst_limit[1], annex.w_fin_limit[1], annex.w_net_fin_limit[1]};
    }
    int* class_ptr = nullptr;
    Get_Check_Param_Ptrs(&class_ptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
    if (class_ptr) c.service_class = *class_ptr + 1;
}

CheckParamPtrs Get_Check_Params() {
    CheckParamPtrs p;
    Get_Check_Param_Ptrs(&p.service_class, &p.gamma_by_code, &p.kmod_by_code, &p.limits_by_code,
                         &p.gamma_m_persistent, &p.gamma_m_earthquake, &p.gamma_m_accidental, &p.kmod, &p.kdef,
                         &p.limit[0], &p.limit[1], &p.limit[2], &p.limit[3], &p.limit[4], &p.limit[5]);
    return p;
}
