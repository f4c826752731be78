#pragma once
// The sheet "LAGER/GELENKE": the support and hinge at the start node of a
// bar.

struct BeamBar;

// mode 0 one support (deletion offered), non-zero several supports (the
// caller copies the result to the others). 1 after OK with the values in the
// bar's element, 0 after cancel, -1 when the user confirmed deleting the
// support (nothing written). `scope` (UTF-8), when given, names in the title
// which supports the values are for; without it the sheet of one support
// names that support ("LAGER/GELENKE (Lager B)").
int Edit_Support_Hinge_Sheet(int mode, BeamBar* bar, const char* scope = nullptr);
