#pragma once
// The option sheets of the print list and the screen: "Darstellungsoptionen
// (Drucker)" with its sub-sheet "Druckeinstellungen" (size of the section
// plots), and "Darstellungsoptionen (Bildschirm)" with the display scale
// factors. The selection trees of the print and screen lists belong to the
// output lists of diagrams.

#include "model/scale_settings.h"

// Filled by sheets at start-up (the scale factors' sheet handed in by shell,
// which sheets cannot link); tests stand in for the tree.
struct PrintSheetHooks {
    // The selection tree of list 0 (print) or 1 (screen) in the sheet area.
    void (*init_tree_area)(int area, int list) = nullptr;
    void (*handle_tree_event)(int area) = nullptr;
    void (*redraw_tree)(int area) = nullptr;
    void (*save_tree_state)() = nullptr;
    void (*restore_tree_state)() = nullptr;
    void (*commit_tree)() = nullptr;
    void (*save_load_selection)(int list) = nullptr;
    int (*edit_result_table_properties)(int table) = nullptr;
    void (*detail_points_sheet)() = nullptr;
    // The component's scale settings and the sub-sheet that edits a copy.
    ScaleSettings* (*scale_settings)() = nullptr;
    void (*edit_scale_factors)(ScaleSettings& copy) = nullptr;
    void (*request_redraw)(int mask) = nullptr;
};
PrintSheetHooks& Print_Sheet_Hooks();

// 1 after OK, 0 after cancel.
int Edit_Print_Options_Sheet();
int Edit_Print_Options();
// Always 0; the plot settings change only on OK.
int Edit_Print_Settings_Sheet();
void Edit_Screen_Options_Sheet();
