#pragma once
// The option sheets of the print list and the screen: "Darstellungsoptionen
// (Drucker)" with its sub-sheet "Druckeinstellungen" (size of the section
// plots), and "Darstellungsoptionen (Bildschirm)" with the display scale
// factors. The selection trees of the print and screen lists belong to the
// output lists of diagrams.

#include "model/scale_settings.h"

// The sheet of the display scale factors, which edits the copy it is
// given. Filled by shell at start-up (through Install_Sheet_Hooks): the
// sheet is the shell's, and sheets cannot link shell. Unset, the screen
// sheet's button does nothing.
struct PrintSheetHooks {
    int (*edit_scale_factors)(ScaleSettings& copy) = nullptr;
};
PrintSheetHooks& Print_Sheet_Hooks();

// 1 after OK, 0 after cancel.
int Edit_Print_Options_Sheet();
int Edit_Print_Options();
// Always 0; the plot settings change only on OK.
int Edit_Print_Settings_Sheet();
void Edit_Screen_Options_Sheet();
