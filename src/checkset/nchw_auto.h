#pragma once
// Automatic extremisation rules under Eurocode: one rule per design
// situation switched on in the general check settings, rebuilt for every
// check that qualifies whenever the settings, the national-annex factors or
// the model change; the standard rows of the other checks' standard rules are
// refreshed at the same time.

struct Nchw;

void Rebuild_Auto_Extr_Rules(Nchw* check);
void Update_Nchw_Auto_Rules();
// The refresh that the synchronisation runs.
void Update_Auto_Extr_Rules();

// Generation rules are refreshed through the load-collective generator, the
// tree through the checks manager (both optional).
// Filled by calc at start-up: checkset cannot link calc.
struct NchwRefreshHooks {
    void (*refresh_generation_rule)(Nchw* check, struct NchwLkomGenRule* rule) = nullptr;
    // Set by the checks manager while its sheet is open; empty by design
    // otherwise (no tree to clear or build).
    void (*clear_tree)() = nullptr;
    void (*build_tree)() = nullptr;
};
NchwRefreshHooks& Nchw_Refresh_Hooks();
