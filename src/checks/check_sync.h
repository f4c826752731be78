#pragma once
// Synchronisation of the calculation-side design checks with the
// component's settings before a check run: γM, kmod tables and kdef from the
// check parameters and the national annex, reconciliation of the set of
// checks with the check-definition file of the design code after a change of
// code, a default load collective for every check without one, and each
// check switched on or off by the check options of the component.

#include <array>
#include <functional>
#include <memory>
#include <string>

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

// What the synchronisation calls in the neighbouring modules; the start-up
// fills these with the check-management functions. Unset calls do nothing.
// Filled by shell at start-up: the check management's calls are the shell's,
// and checks cannot link shell.
struct CheckSyncHooks {
    // Reads a checks body from the open INI stream into a new set; null on failure.
    std::function<std::unique_ptr<NchwCheckSet>(std::FILE*)> read_checks_section;
    // Makes the checks editor's model equal to the calculation model.
    std::function<int()> sync_models;
    // Name of the check-definition INI file of the design code ("" none) and
    // the folder it is found in.
    std::string ini_name;
    std::string private_data_path;
    // The DIN 1052 run is enabled (every application number but 71).
    bool runs_enabled = true;
};
CheckSyncHooks& Check_Sync_Hooks();
void Reset_Check_Sync_Hooks();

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
// Makes the set of checks match the INI file of the design code: types the
// file no longer lists go, missing ones come from the file, the rest keep
// their collectives; the set is then sorted by id.
void Reconcile_Nchw_Set();
void Reconcile_Nchw_Set_If_Marked();

// The whole synchronisation; 0 without a check set, else the models' sync.
int Sync_Nchw_With_Settings();
int Sync_Nchw_With_Settings(const ComponentSettings& settings, const NadEC5Params* annex, bool runs_enabled);

void Print_Nchw_Without_Extremisation();

// The first check of the set with the type id, and its index; null when none.
CalcNchw* Find_CalcNchw_By_Type(NchwCheckSet* set, int type, int* index);
