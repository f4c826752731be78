#pragma once
// Factor rows of extremisation rules: per load case or action the
// combination factor when it leads (ψ dominant) and when it accompanies
// (ψ subordinate), and the partial factors when it acts unfavourably
// (γ sup) and favourably (γ inf); built from the selection lists and the
// factor tables. Also the module switches of the rule builders, their
// design-situation messages and the check data they read.

#include <functional>
#include <string>
#include <vector>

#include "combination/factors.h"

struct NchwParam;

struct ExtrFactorRow {
    int number = 0;
    double psi_dom = 0;
    double psi_sub = 0;
    double gamma_sup = 0;
    double gamma_inf = 0;
    bool operator==(const ExtrFactorRow&) const = default;
};

// Basis of a rule: its rows refer to actions (0) or to load cases (1).
inline constexpr int EXTR_BASIS_ACTIONS = 0;
inline constexpr int EXTR_BASIS_LOAD_CASES = 1;

// Superposition rules (bit codes).
inline constexpr int COMB_RULE_DIN1055 = 1;
inline constexpr int COMB_RULE_EUROCODE = 2;
inline constexpr int COMB_RULE_DIN18800 = 4;
inline constexpr int COMB_RULE_OLD = 8;
inline constexpr int COMB_RULE_DIN1072 = 16;
inline constexpr int COMB_RULE_BRIDGES = 32;

// What the rule builders read of a check type of the check definitions.
struct CombCheckType {
    int id = 0;
    int option_mask = 0;       // bit 0: the type gets an automatic rule
    int kind_of_check = 1;     // 1 load-bearing capacity, 2 serviceability
    int combination_type = 1;  // 1 characteristic, 2 frequent, 4 quasi-permanent
    int rule = 0;              // superposition rule
};

// A check as the rule builders see it: its type and its parameter record.
struct CombCheck {
    CombCheckType type;
    const NchwParam* param = nullptr;
};

// A pair of γ tables: unfavourable and favourable.
struct GammaPair {
    const GammaTable* sup = nullptr;
    const GammaTable* inf = nullptr;
};

// Rows of one build. `unclassified` names the selected entries (load cases
// or actions by the basis) whose action has no usable category: they get no
// row, and the caller reports them.
struct FactorRowResult {
    int selected = 0;  // selected entries of the basis list (0: no rule at all)
    std::vector<ExtrFactorRow> rows;
    std::vector<int> unclassified;
};

// Module switches of the rule builders.
struct CombRuleFlags {
    // While set, no design-situation warning is shown.
    int Comb_Quiet_Warnings = 0;
    // With basis actions the user-defined builder treats the selection as
    // accidental.
    int Force_Accidental_Situation = 0;
    // Partial factors of permanent actions of DIN 1055-100 automatic rules:
    // 2 γG 0.90/1.10, 3 γG 0.95/1.05, any other 1.00/1.35.
    int Din_Gamma_G_Variant = 1;
};
CombRuleFlags& Comb_Rule_Flags();
void Reset_Comb_Rule_Flags();

// Silences the design-situation warnings for its lifetime and restores the
// previous state of the switch afterwards, so that an outer silencing stays
// and later warnings show again.
class QuietCombWarnings {
public:
    QuietCombWarnings();
    ~QuietCombWarnings();
    QuietCombWarnings(const QuietCombWarnings&) = delete;
    QuietCombWarnings& operator=(const QuietCombWarnings&) = delete;

private:
    int previous_;
};

// One message box of a rule builder (code page 850 texts); an empty title
// shows none. Nothing is shown while the warnings are silenced.
void Show_Comb_Warning(const std::string& title, const std::vector<std::string>& lines);
// Names the selected entries that got no row because their action has no
// category (shown like a warning).
void Report_Unclassified_Entries(int basis, const std::vector<int>& numbers);

// What the bridge rules need from the bridge combination code and the check
// management; both are optional.
// Filled by calc and checkset at start-up: combination cannot link them.
struct CombBridgeHooks {
    // ψ dominant, ψ subordinate, γ sup, γ inf of a load case in a bridge
    // folder, by rule code (the check type id) and folder kind.
    std::function<void(int rule_code, int folder_kind, const NchwParam* param, double& f1, double& f2, double& f3,
                       double& f4)>
        get_comb_factors;
    // 0 none, 1 accidental, 2 earthquake.
    std::function<void(int situation)> set_family_design_situation;
};
CombBridgeHooks& Comb_Bridge_Hooks();

// Design situation of a bridge folder kind: 1 accidental (120), 2
// earthquake (119), else 0.
int Bridge_Folder_Situation(int kind);

// Rows of the selected entries of the basis list. Null tables give no rows.
FactorRowResult Build_Factor_Rows(int basis, const GammaTable* gamma_inf, const GammaTable* gamma_sup,
                                  const PsiTable* psi_dom, const PsiTable* psi_sub, bool keep_all);
std::vector<ExtrFactorRow> Build_Bridge_Factor_Rows(const CombCheck& check, bool keep_all);
// 1 when the sets differ (count, order, numbers or any factor), else 0.
int Compare_Factor_Rows(const std::vector<ExtrFactorRow>& a, const std::vector<ExtrFactorRow>& b);
// The leading variable action of the accidental combination takes ψ2 (its
// subordinate factor) where the annex's EC1 options say 2: option B for
// wind, option A for the others.
void Apply_EC1_Leading_Factor(int basis, std::vector<ExtrFactorRow>& rows);

// The action of a row by the basis (a load case's action), or null.
struct CombEinw;
CombEinw* Row_Action(int basis, int number);
