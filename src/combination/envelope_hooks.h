#pragma once
// Plugs the superposition of the check set into the solver's envelopes: the
// solver's load-case references are the library's load cases (`Lastfall`),
// its actions, collectives and checks the records of the library and the
// check set.

// Fills the solver's Envelope_Combination with the superposition of this
// library. Called once at start-up.
void Install_Envelope_Combination();
