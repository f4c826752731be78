#pragma once
// The dialog "Generierung von Lastkollektiven": the engineer restricts what
// the generator of load collectives may combine for one check — the
// superposition rule, the kind of combination and its variant, the actions
// that may lead, the groupings of load cases that act only together, the
// effect each load case may have, the factors and the treatment of
// imperfections — and OK runs the generator; the sheet "Übernahmemodus"
// then adopts the collectives into the check or stores the settings as a
// generation rule. Cancel leaves the check as it was.

#include <array>
#include <vector>

#include "calc/lkom_gen_choices.h"
#include "checkset/nchw_model.h"

// The dialog for a stored rule, or for a new generation (null).
void Lkom_Generation_Dialog(NchwLkomGenRule* rule);
// The check manager's entry: flags bit 0x800 — no generation rules are
// stored; 0x10000 — a new check gets its standard generation rule without
// the dialog.
void Lkom_Generation_For(Nchw* check, NchwLkomGenRule* rule, int flags);
// The manager's "Lastkollektive auflisten": the collectives the rule gives, as a grid.
void List_Generated_Lkoms(Nchw* check, NchwLkomGenRule* rule);

struct LkomGenDialogState {
    int centre_x = -1, centre_y = -1;
};
LkomGenDialogState& Lkom_Gen_Dialog_State();
void Reset_Lkom_Gen_Dialog();
