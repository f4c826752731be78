#pragma once
// The component's design code as every library asks it.
//
// `Design_Code_Is_EC5` (nad/nad_ec5.h) reads the component's own setting
// (`Design_Norm`: 1 DIN EN 1995-1-1 with its national annex, any other value
// DIN 1052), which the component model binds here at start-up (model
// `Install_Design_Code_Setting`, called first by shell `Install_Shell_Hooks`),
// so that no change of the code can leave a second answer behind. Nothing
// else answers for the code: while no setting is bound, the code is DIN 1052,
// whatever EC5 block is set. Code that reads annex values takes them from the
// block (`Design_EC5_Nad_Params`).

#include "nad/nad_ec5.h"

// Answers the setting bound before (tests of the libraries below the model
// bind one of their own for a while).
const int* Bind_Design_Code_Setting(const int* design_norm);

// The EC5 block the design reads under DIN EN 1995-1-1: the one set, or the
// built-in defaults while none is set (the code may be in force before the
// annex set is read).
const NadEC5Params& Design_EC5_Annex();

// True while DIN EN 1995-1-1 is the design code and the first field of its
// EC5 block puts the German national annex's own rules in force.
bool Annex_Is_German();
