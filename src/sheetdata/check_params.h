#pragma once
// Where the component's general check parameters live: service class, the
// three "nach Norm" switches (γ_M, k_mod and k_def, deflection limits), γ_M of
// the three design situations, k_mod, k_def and the six deflection limits.
// They live in the general settings (`NchwParam`) of the component's check
// set, or, without one, in the checks library's own copy; under DIN EN 1995
// the deflection limits live in the component settings.

#include <array>

// Fifteen out-parameters, each a pointer to a pointer; a null one is
// skipped. kmod points to the five values permanent, long, medium, short,
// very short. limit_1 … limit_6: l / limit of w_Q,inst span and cantilever,
// w_fin − w_G,inst span and cantilever, w_fin − w_0 span and cantilever.
// Only hands out the places; changes nothing.
void Get_Check_Param_Ptrs(int** service_class, int** gamma_by_code, int** kmod_by_code, int** limits_by_code,
                          double** gamma_m_persistent, double** gamma_m_earthquake, double** gamma_m_accidental,
                          std::array<double, 5>** kmod, double** kdef, double** limit_1, double** limit_2,
                          double** limit_3, double** limit_4, double** limit_5, double** limit_6);

// The checks library's defaults of the same fifteen parameters; always fills
// every non-null output.
void Get_Check_Lib_Param_Ptrs(int** service_class, int** gamma_by_code, int** kmod_by_code, int** limits_by_code,
                              double** gamma_m_persistent, double** gamma_m_earthquake, double** gamma_m_accidental,
                              std::array<double, 5>** kmod, double** kdef, double** limit_1, double** limit_2,
                              double** limit_3, double** limit_4, double** limit_5, double** limit_6);

// All fifteen at once (as the call above, changing nothing).
struct CheckParamPtrs {
    int* service_class = nullptr;  // 0..2 for the classes 1..3
    int* gamma_by_code = nullptr;
    int* kmod_by_code = nullptr;
    int* limits_by_code = nullptr;
    double* gamma_m_persistent = nullptr;
    double* gamma_m_earthquake = nullptr;
    double* gamma_m_accidental = nullptr;
    std::array<double, 5>* kmod = nullptr;
    double* kdef = nullptr;
    std::array<double*, 6> limit{};
};
CheckParamPtrs Get_Check_Params();

// Brings the component settings in line with the check parameters: the
// service class (1 to 3) from the parameters' index, and, under DIN EN 1995
// without a check set while the recommended limits are kept, the active
// national annex's deflection limits. Called before the settings' service
// class or limits are read: by the checks, the print of the check options
// and the settings sheet.
void Apply_Check_Params_To_Settings();
