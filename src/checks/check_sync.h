#pragma once
// Synchronisation of the calculation-side design checks with the
// component's settings before a check run: γM, kmod tables and kdef from the
// check parameters and the national annex, reconciliation of the set of
// checks with the check-definition file of the design code after a change of
// code, a default load collective for every check without one, and each
// check switched on or off by the check options of the component.

#include <array>

struct NadEC5Params;
struct NchwCheckSet;
struct CalcNchw;
struct ComponentSettings;

// The check parameters of the current check set (general settings or the
// check library's defaults).
struct CheckParamValues {
    int service_class_index = 0;  // 0-2
    std::array<double, 3> gamma_m{1.3, 1.3, 1.0};  // ordinary, no split, accidental
    std::array<double, 5> kmod{0.6, 0.7, 0.8, 0.9, 1.1};
    double kdef = 0.6;
};

// The check parameters of the current check set, or the check library's
// defaults without one (asking stores the service class in the settings).
CheckParamValues Current_Check_Params();

// Steps 2 and 3: the factors by design code (0 DIN 1052, 1 DIN EN 1995).
// Class 5 of the annex table is the mean of the check parameters' short-term
// and instantaneous kmod when the annex's option is set.
void Sync_Check_Factors(const CheckParamValues& params, const NadEC5Params* annex, int design_norm, int variant);

// Whether a check of the type is switched on by the options of the settings.
bool Check_Type_Active(int type, const ComponentSettings& settings, bool runs_enabled);

// Step 6 for one set: default collectives, the editor flag of each first
// collective by the check mode, and the active state of every check.
void Sync_Check_List(NchwCheckSet& set, const ComponentSettings& settings, bool runs_enabled);

int Mark_Nchw_Set_For_Reconcile(int x);
// Makes the set of checks match the check-settings file of the design code
// (the model's `Nchw_Ini_Filename` in the private data path; none, nothing
// changes): types the file no longer lists go, missing ones come from the
// file with the component's actions, the rest keep their collectives; the
// set is then sorted by id.
void Reconcile_Nchw_Set();
void Reconcile_Nchw_Set_If_Marked();

// The whole synchronisation; 0 without a check set, else that of the checks
// editor's model with the calculation's set (checkset `Sync_Nchw_Models`,
// which rebuilds the combination lists and the automatic rules).
int Sync_Nchw_With_Settings();
int Sync_Nchw_With_Settings(const ComponentSettings& settings, const NadEC5Params* annex, bool runs_enabled);

void Print_Nchw_Without_Extremisation();

// The first check of the set with the type id, and its index; null when none.
CalcNchw* Find_CalcNchw_By_Type(NchwCheckSet* set, int type, int* index);
