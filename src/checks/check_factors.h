#pragma once
// Factors of the check passes and deflection runs: γM and kmod tables kept
// in line with the check parameters and the national annex, kdef of the
// deflection runs, ψ2 of an action, and the collectives that a pass builds
// from a check's load collective: one per load-duration class (kmod split)
// and one per deflection part with creep-modified combination factors.

#include <array>
#include <memory>

struct CalcLkom;
struct CalcLkomEntry;
struct Einwirkung;
struct PointCheckParams;

// Module state of the passes and the synchronisation.
struct CheckFactorState {
    double Nchw_GammaM_Ordinary = 1.3;
    double Nchw_GammaM_No_Split = 1.3;
    double Nchw_GammaM_Accidental = 1.0;
    std::array<double, 5> Nchw_Kmod_Check_Table{0.6, 0.7, 0.8, 0.9, 1.1};
    // k_mod of timber per load-duration class 0 … 5 in the service class of
    // the check parameters, taken from the annex set by `Annex_Timber_Kmod`
    // when the factors are synchronised: the same derivation as `Check_Kmod`,
    // kept as a table because the split of a collective groups its actions by
    // it before any part's material is known.
    std::array<double, 6> Nchw_Kmod_Annex_Table{0.6, 0.7, 0.8, 0.9, 1.1, 1.0};
    int Nchw_Kmod_Mean_Option = 1;
    int Nchw_Reconcile_Pending = 1;
    // The check runs switched on: the DIN 1052 run and the active state of
    // every check. A plain setting; nothing in this program switches it off.
    bool Nchw_Runs_Enabled = true;
    double Nchw_Kdef = 0.6;
    double Nchw_Kdef_EC5 = 0.6;
    int Nchw_Default_Lkom_Counter = 0;
    // snow option for sites above 1000 m when there is no check set with
    // general settings (which carry their own)
    int Nchw_Snow_Option = 0;
};
CheckFactorState& Check_Factor_State();
void Reset_Check_Factor_State();

// ψ2 of an action for the deflection runs: entry psi_type − 1 of the ψ2 row
// (the snow row with the snow option) for a variable action (category 2) or
// a restraint (category 4) of ψ type above 7; 1.0 otherwise.
double Get_Psi2_EC5_Run(int category, int psi_type);
double Get_Psi2_DIN_Run(int category, int psi_type);

// ---- kmod split of a load collective

// k_mod of a part of material `type`, `grade` in service class 1 … 3 for the
// load-duration class of a split (0 permanent … 4 instantaneous, 5 short or
// very short): the one value the split of DIN EN 1995, every point check and
// every print take. A material the tables do not allow there keeps 1.0.
double Check_Kmod(int type, int grade, int service_class, int duration_class);
// k_mod of a part in one pass of DIN 1052:2008. Solid timber, glulam, LVL and
// plywood take `pass_kmod`, the pass's value of the check parameters' table
// (Table F.1 as the settings give it, the user's values where they are not
// the standard's; 1.1 in an accidental collective), the same value that the
// split of the collective and the check of a rectangle take. Panels keep
// their own rows of Table F.1 by the load-duration class (`Check_Kmod`).
double Din1052_Part_Kmod(int type, int grade, int service_class, int duration_class, double pass_kmod);

// The factors one design code's pass works with (a copy of the module state
// for a DIN EN 1995 or a DIN 1052 run).
struct PassFactors {
    bool ec5 = true;
    std::array<double, 6> kmod{0.6, 0.7, 0.8, 0.9, 1.1, 1.0};  // DIN: classes 0-4
    int mean_option = 0;  // EN: class 5 is the mean of classes 3 and 4
    double gamma_ordinary = 1.3, gamma_no_split = 1.3, gamma_accidental = 1.0;
    int Classes() const { return ec5 && mean_option ? 6 : 5; }
};
PassFactors EC5_Pass_Factors();
PassFactors DIN1052_Pass_Factors();

// kmod of an entry of a collective: by the load-duration class of its
// action; 0 for entries without an action or of an unknown class.
double Entry_Kmod(const CalcLkomEntry& entry, const PassFactors& f);
// Whether a pass takes the action's kmod as the mean of the classes "kurz"
// and "sehr kurz": wind whose class is set automatically, where the national
// annex allows the mean (`mean_option`).
bool Takes_Wind_Kmod_Mean(const Einwirkung& action, const PassFactors& f);

// One part of a pass: the collective to superpose with its kmod and γM.
struct ClassPart {
    bool evaluated = false;             // false: the class is skipped
    std::unique_ptr<CalcLkom> owned;    // the sub-collective, when one was made
    const CalcLkom* collective = nullptr;
    double kmod = 1.0;
    double gamma_m = 1.3;
    bool material_gamma = false;  // the members take their material's γM (DIN EN 1995-1-1, not accidental)
};
// Accidental collectives (fixed kmod) and collectives without split give one
// part, class 0, of themselves; otherwise class k holds every entry whose
// kmod is at most kmod(k) + 0.001, and is skipped when no entry has kmod(k).
ClassPart Prepare_Class_Part(const CalcLkom& c, int k, const PassFactors& f);

// γM of a member of `material_type` in the pass of `params`: where the pass
// takes the members' own factors (DIN EN 1995-1-1 outside the accidental
// situation), the annex set's factor of the material (EN 1995-1-1 Table 2.3,
// DIN EN 1995-1-1/NA Table NA.2; connections `Get_Material_GammaM`);
// otherwise, and for a material the annex gives none, `pass_gamma_m`.
double Member_GammaM(const PointCheckParams& params, int material_type, double pass_gamma_m);

// ---- deflection parts
enum class DeflectionPart { DinRareA, DinRareB, DinQuasi, Ec5A, Ec5B, Ec5C };
// The collective of one deflection part with rewritten factors (γsup, γinf,
// ψa, ψb) of its entries; null when the part is skipped (DIN Teil A without
// a variable action). `net_final_option` is the annex option of part C: 1
// the factors of part B (characteristic combination), otherwise the
// quasi-permanent net final deflection, every action with (1 + kdef)·ψ2 (1
// for permanent actions) on both partial factors.
std::unique_ptr<CalcLkom> Prepare_Deflection_Collective(const CalcLkom& c, DeflectionPart part, double kdef,
                                                        int net_final_option);
// The creep share of a deflection part: each entry with the factors that
// multiply kdef in `Prepare_Deflection_Collective` (1 for a permanent
// action, ψ2 for a variable one, and so on), so that the part is the
// collective with kdef = 0 plus this one on the load cases' creep
// deflections. Null where the part has none or is skipped.
std::unique_ptr<CalcLkom> Deflection_Creep_Collective(const CalcLkom& c, DeflectionPart part, int net_final_option);
