#pragma once
// The creep factor psi2 of a built-up section's final state, derived from the
// component's actions (DIN EN 1995-1-1 2.3.2.2 (2)).

// After the solve and before the checks of DIN EN 1995-1-1: unless psi2 was
// entered, takes psi2 of the action that causes the largest stress in
// relation to the strength (1.0 when that action is permanent) into
// `Creep_Psi2_State` and derives the built-up values again with it. A
// component of another variant is left alone.
void Derive_Creep_Psi2();
