#pragma once
// The option sheets of the print list and the screen: "Darstellungsoptionen
// (Drucker)" with its sub-sheet "Druckeinstellungen" (size of the section
// plots), and "Darstellungsoptionen (Bildschirm)" with the display scale
// factors (its sheet "Skalierungen" edits a copy, taken on OK). The
// selection trees of the print and screen lists belong to the output lists
// of diagrams.

// 1 after OK, 0 after cancel.
int Edit_Print_Options_Sheet();
int Edit_Print_Options();
// Always 0; the plot settings change only on OK.
int Edit_Print_Settings_Sheet();
void Edit_Screen_Options_Sheet();
