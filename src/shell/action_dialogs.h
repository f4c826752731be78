#pragma once
// The four small pop-up dialogs of picture buttons at the top left of the
// main sheet: "GLOBALES" (global settings), "SONSTIGES" (the dialog "Objekte
// bearbeiten"), "ERZEUGEN" (a new line or point load) and "AUSGEWÄHLTE
// OBJEKTE BEARBEITEN" (edit, deselect or delete the selected objects). Each
// zooms out of the button that opens it, is left by a click beside it, and
// remembers where the cursor was when it closed.

struct DialogRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Each takes the rectangle of the opening button and the dialog's top-left
// corner.
int Global_Dialog(DialogRect button, int x, int y);
int Misc_Dialog(DialogRect button, int x, int y);
// 0 when a load was created, else 1.
int Create_Dialog(DialogRect button, int x, int y);
void Edit_Selected_Dialog(DialogRect button, int x, int y);

// The global settings sheet; a confirmed change marks results and graphics
// stale and asks for the full redraw.
int Edit_Global_Settings_Marked();

// The remembered cursor positions (relative to each dialog), start (22, 38).
struct ActionDialogCursors {
    int global[2] = {22, 38}, misc[2] = {22, 38}, create[2] = {22, 38}, edit[2] = {22, 38};
};
ActionDialogCursors& Action_Dialog_Cursors();
void Reset_Action_Dialogs();

// The dialogs of the main sheet's event codes 1 to 4, at the start bar's
// buttons.
int Main_Global_Dialog();
int Main_Misc_Dialog();
int Main_Create_Dialog();
void Main_Edit_Selected_Dialog();
