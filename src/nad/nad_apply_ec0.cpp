// Application of the EC0 factors of the active national-annex set to the
// Eurocode tables of the load combination: the partial factors of the four
// design situations and the combination factors of the building categories.

#include "nad/nad_apply_ec0.h"

#include "nad/nad_set.h"

NadEC0Hooks Nad_EC0_Hooks;

void Nad_Reset_EC0_Hooks() { Nad_EC0_Hooks = NadEC0Hooks{}; }

NadCombinationFactors Nad_EC0_Combination_Factors(const NadEC0Params& ec0, bool snow_above_1000m) {
    NadCombinationFactors t;
    struct Pair {
        NadCombinationFactors::GammaRow& sup;
        NadCombinationFactors::GammaRow& inf;
        int situation;
    };
    Pair pairs[] = {
        {t.Eurocode_gamma_sup1_norm, t.Eurocode_gamma_inf1_norm, NAD_SIT_PERSISTENT},
        {t.Eurocode_gamma_sup1_spec, t.Eurocode_gamma_inf1_spec, NAD_SIT_ACCIDENTAL},
        {t.Eurocode_gamma_sup1_seis, t.Eurocode_gamma_inf1_seis, NAD_SIT_SEISMIC},
        {t.Eurocode_gamma_sup1_serv, t.Eurocode_gamma_inf1_serv, NAD_SIT_SERVICEABILITY},
    };
    for (Pair& p : pairs) {
        const auto& gammas = ec0.gamma_building[static_cast<std::size_t>(p.situation)];
        for (int type = 0; type < 5; ++type) {
            p.sup[type] = gammas[type].sup;
            p.inf[type] = gammas[type].inf;
        }
        // Column 5 holds the accidental action in the accidental situation
        // and the earthquake in the seismic one; it is empty otherwise.
        double extra = 0;
        if (p.situation == NAD_SIT_ACCIDENTAL) extra = gammas[NAD_ACT_ACCIDENTAL].sup;
        if (p.situation == NAD_SIT_SEISMIC) extra = gammas[NAD_ACT_EARTHQUAKE].sup;
        p.sup[5] = extra;
        p.inf[5] = extra;
    }
    // ψ columns by category; column 6 is snow at the site's altitude.
    const int snow_category = snow_above_1000m ? 7 : 6;
    const int categories[NAD_PSI_COLUMNS] = {0, 1, 2, 3, 4, 5, snow_category, 8, 9, 10, 11};
    for (int column = 0; column < NAD_PSI_COLUMNS; ++column) {
        const NadPsiBuilding& psi = ec0.psi_building[static_cast<std::size_t>(categories[column])];
        t.Eurocode_psi_0[column] = psi.psi0;
        t.Eurocode_psi_1[column] = psi.psi1;
        t.Eurocode_psi_2[column] = psi.psi2;
        t.Eurocode_psi_2_seis[column] = psi.psi2_seismic;
    }
    return t;
}

int Nad_Apply_EC0_Factors() {
    const NadEC0Params* ec0 = Nad_Get_EC0_Params();
    if (!ec0) return 0;
    const int snow = Nad_EC0_Hooks.snow_above_1000m ? Nad_EC0_Hooks.snow_above_1000m() : 0;
    if (Nad_EC0_Hooks.store_combination_factors)
        Nad_EC0_Hooks.store_combination_factors(Nad_EC0_Combination_Factors(*ec0, Nad_Snow_Is_Above_1000m(snow)));
    if (Nad_EC0_Hooks.update_auto_rules) Nad_EC0_Hooks.update_auto_rules();
    return Nad_EC0_Hooks.refresh_current_extr ? Nad_EC0_Hooks.refresh_current_extr() : 0;
}
