#pragma once
// Where the component's general check parameters live: service class, the
// three "nach Norm" switches (γ_M, k_mod and k_def, deflection limits), γ_M of
// the three design situations, k_mod, k_def and the six deflection limits.
// They live in the general settings (`NchwParam`) of the component's check
// set, or, without one, in the checks library's own copy; under DIN EN 1995
// the deflection limits live in the component settings.

#include <array>

#include "nad/nad_ec5.h"

// The places of the deflection limits l/n: the denominators n of a span and
// of a cantilever, each in the order of `DeflectionLimits` (DIN EN 1995:
// w_inst, w_fin, w_net,fin; DIN 1052: w_Q,inst, w_fin - w_G,inst, w_fin - w_0).
struct DeflectionLimitPtrs {
    std::array<double*, 3> span{};
    std::array<double*, 3> cantilever{};
};

// The places of all fifteen parameters. kmod points to the five values
// permanent, long, medium, short, very short.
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
    DeflectionLimitPtrs limits;
};
// Hands out the places of the component's parameters, every one of them;
// changes nothing.
CheckParamPtrs Get_Check_Params();

// The deflection limits the checks take, read without changing anything: the
// active national annex's under DIN EN 1995 without a check set while the
// recommended limits are kept, else the values at the places above.
DeflectionLimits Deflection_Limits_In_Force();

// The service class (1 to 3) the checks take: the check parameters' index
// plus one. Reads only; the component settings keep the class they were
// given (the input file stores the one in force, `Stored_Check_Params`).
int Service_Class_In_Force();

// What the input file keeps of the check parameters in the component
// settings: the service class and the deflection limits in force. The
// settings' own copies are the ones the user entered; the save writes these
// instead (the model's `GlobalDataHooks::stored_check_params`).
void Stored_Check_Params(int& service_class, std::array<double, 3>& span_limits,
                         std::array<double, 3>& cantilever_limits);

// Brings the component settings in line with the check parameters: the
// service class (1 to 3) from the parameters' index, and, under DIN EN 1995
// without a check set while the recommended limits are kept, the active
// national annex's deflection limits. For the settings sheet, which shows and
// edits the settings themselves; the calculation, the checks and the print
// read the values in force above and leave the settings as they are.
void Apply_Check_Params_To_Settings();
