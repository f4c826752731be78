#pragma once
// Application of the EC0 factors of the active national-annex set to the
// Eurocode tables of the load combination: the partial factors of the four
// design situations and the combination factors of the building categories.
//
// The combination library owns its tables; it fills the hooks below at
// start-up, so that this module needs nothing of it. Hooks are null when
// absent and every call tests them.

#include <array>

#include "nad/nad_ec0.h"

// Columns of the partial-factor tables: permanent, variable, liquid
// pressure and machine loads, restraint, prestress, accidental or
// earthquake action.
inline constexpr int NAD_GAMMA_COLUMNS = 6;
// Columns of the ψ tables by ψ type: six building categories, snow, wind,
// temperature, settlements, other actions.
inline constexpr int NAD_PSI_COLUMNS = 11;

struct NadCombinationFactors {
    using GammaRow = std::array<double, NAD_GAMMA_COLUMNS>;
    using PsiRow = std::array<double, NAD_PSI_COLUMNS>;
    GammaRow Eurocode_gamma_sup1_norm{}, Eurocode_gamma_inf1_norm{};   // persistent and transient
    GammaRow Eurocode_gamma_sup1_spec{}, Eurocode_gamma_inf1_spec{};   // accidental
    GammaRow Eurocode_gamma_sup1_seis{}, Eurocode_gamma_inf1_seis{};   // seismic
    GammaRow Eurocode_gamma_sup1_serv{}, Eurocode_gamma_inf1_serv{};   // serviceability
    PsiRow Eurocode_psi_0{}, Eurocode_psi_1{}, Eurocode_psi_2{}, Eurocode_psi_2_seis{};
};

// Filled by checkset and combination at start-up: nad cannot link them.
struct NadEC0Hooks {
    // Copies the factors into the combination tables (overwriting what the
    // factor file "nachweis.val" loaded).
    void (*store_combination_factors)(const NadCombinationFactors& factors) = nullptr;
    // The site option of the general check settings (`Snow_Above_1000m`).
    int (*snow_above_1000m)() = nullptr;
    // Rebuilds the automatic extremisation rules of all checks.
    void (*update_auto_rules)() = nullptr;
    // Redraws the panel of the current extremisation rule.
    int (*refresh_current_extr)() = nullptr;
};
extern NadEC0Hooks Nad_EC0_Hooks;
void Nad_Reset_EC0_Hooks();

// The one meaning of the site option everywhere: 0 is up to sea level +
// 1000 m; 1 above that height, and so is −1 (not yet set): a site nobody
// stated is read on the safe side, with the larger combination factors of
// snow (ψ 0.7, 0.5, 0.2) and its medium-term load duration.
inline bool Nad_Snow_Is_Above_1000m(int snow_above_1000m) { return snow_above_1000m != 0; }

// The combination-table values of an EC0 block: building factors only.
NadCombinationFactors Nad_EC0_Combination_Factors(const NadEC0Params& ec0, bool snow_above_1000m);

// Copies the active set's EC0 factors into the combination tables, then
// rebuilds the automatic rules and refreshes the current rule's panel;
// returns the refresh result (0 without that hook).
int Nad_Apply_EC0_Factors();
