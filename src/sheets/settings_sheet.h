#pragma once
// The sheet "Globale Einstellungen": design code and national annex,
// service class and code factors, beam type and section, materials of the
// parts, checks, fire. It edits a working copy in sheet units and writes it
// back only on OK (a change of the design code and the values behind the
// check-parameter pointers take effect at once).

#include <array>
#include <vector>

#include "model/settings.h"

struct GlobalsSheetCopy {
    // The settings in sheet units: section and part dimensions mm, joist
    // spacing mm, thermal expansion 10⁻⁵/K; material types as type codes.
    ComponentSettings s;
    // Position of each part's type in the material type list, -1 when the
    // type is not in it.
    std::array<int, 3> list_position{-1, -1, -1};
    double km_auto = 0.7;
    // psi2 of creep as the last calculation derived it (shown while it is
    // not entered).
    double psi2_derived = 0.6;
    // Whether psi2 was entered when the page was built last: a box ticked
    // since starts the input from the derived value.
    int psi2_was_entered = 0;
    int button_value = -1;
    int page = 1;
    // Fire exposure case (0 to 4) and charring depth (cm) of the fire page.
    int fire_exposure_case = 0;
    double charring_depth = 2.0;
    // The required fire resistance (min) as the sheet's number input holds it.
    double fire_minutes = 0;
    // Result of each part's last automatic strength lookup (1 admissible
    // thickness; 0 at the start of the program).
    std::array<int, 3> thickness_ok{};
    std::array<int, 3> looked_up{};
    // Sheathing of joist floors: 0 softwood, 1 OSB, -1 another type (kept
    // until the page of a joist floor shows the list).
    int sheathing_position = -1;
    // EI across / EI along the span of board-stacked floors, 0 ... 0.5; kept
    // for the program's run like the sheathing grade.
    double stiffness_ratio_cross = 0;
};
GlobalsSheetCopy& Globals_Sheet_Copy();
// The sheet as at the program's start: no working copy, its place, and its
// groups open or closed as at first.
void Reset_Globals_Sheet();

// Fills the working copy from Component_Settings.
void Copy_Globals_To_Sheet();
// The write-back of OK: the fire test, the settings, the design code, the
// bars' section kinds, the deflection limits and the part dimensions, then
// the section values.
void Write_Globals_Back();
// The write-back of OK after an edit: only what differs between the working
// copy and `unedited` (the copy as the sheet would hand it back untouched)
// reaches the settings, the rest stays as stored; then the fire test on the
// settings as they will stand and what follows as above.
void Write_Globals_Back(const GlobalsSheetCopy& unedited);

// The national-annex selection of the sheet's annex button (98). The
// chosen set's factors reach the checks: the check set goes through the
// checks editor, whose writer applies the set and rebuilds the automatic
// rules from it.
int Run_Annex_Selection();

// A dimension input of the section page as placed (screen pixels): the
// dimension line between two points with an arrow head of 7 pixels at each
// end (tip, then the two barbs), the number input centred on the line and,
// for a flange with an effective width, the second input above or below it.
struct DimensionInput {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::array<std::array<int, 6>, 2> arrows{};
    double* value = nullptr;
    const char* format = "";
    int code = 0;
    std::array<int, 4> input{};  // x1, y1, x2, y2
    double* linked = nullptr;    // the effective width, else null
    int linked_code = 0;
    bool linked_above = false;
    std::array<int, 4> linked_input{};
};
// The dimension inputs of the last build of the section page of a built-up
// section, in the page's order.
const std::vector<DimensionInput>& Section_Dimension_Inputs();

// mode 0 from the main sheet and the button bar, 1 from the input
// assistant (without the actions and checks group). 1 after OK, 0 after
// cancel.
int Edit_Global_Settings_Sheet(int mode);
// The thickness a CLT floor shows: its product's (the own product's once it
// has layers), else the stored section height.
double Clt_Floor_Thickness(const ComponentSettings& s);
int Edit_Global_Settings();
