#pragma once
// Plugs the check set into the solver's combination solve and the
// superposition kernels into its factored envelopes: an extremisation
// (`CalcExtr`) gives its terms, a load case (`Lastfall`) its action.

// Fills the solver's Solver_Combination_Hooks and Envelope_Kernels. Called
// once at start-up (by Install_Envelope_Combination).
void Install_Solver_Combination_Hooks();
