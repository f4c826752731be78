#pragma once
// What the pages of the sheet "Globale Einstellungen" share among the files
// that build them and the sheet's event loop: the event codes of the pages'
// controls, the collapsible groups, the units of the working copy, the
// controls every page draws with, the pages themselves and what the pages
// keep between two builds (the shown material values, the dimension
// drawing of a built-up section).

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/settings.h"
#include "sheetdata/check_params.h"
#include "sheets/settings_sheet.h"

namespace settings_sheet {

constexpr int CODE_VIEW = 1, CODE_OK = 12, CODE_CANCEL = 13, CODE_TAB_FIRST = 10001;
// Controls whose change rebuilds the page.
constexpr int CODE_NORM = 20, CODE_CLASS = 21, CODE_SWITCH = 22, CODE_KIND = 23, CODE_DIMENSION = 200,
              CODE_MATERIAL = 25, CODE_CHECK = 26, CODE_FIRE = 27, CODE_FLOOR = 28, CODE_SHEATHING = 29,
              CODE_CLT_PARAMETER = 31, CODE_SHEATHING_GRADE = 32, CODE_STIFFNESS_RATIO = 33, CODE_LAMELLA = 34, CODE_BUTTON_FIRST = 96, CODE_GROUP_FIRST = 300,
              CODE_BOARD_FIRST = 310, CODE_SCREED = 320;
// Collapsible groups of the pages.
constexpr int GROUP_PART = 0, GROUP_ACTIONS = 3, GROUP_ULS = 4, GROUP_SLS = 5, GROUP_FIRE = 6, GROUP_VIBRATION = 7,
              GROUP_NORM = 8, GROUP_GLOBALS = 9, GROUP_BEAM = 10, GROUP_COUNT = 11;
// Fold buttons: groups 0 to 9 answer 300 to 309, the later ones from 330 on
// (310 to 313 are the board buttons, 320 the screed's).
constexpr int CODE_GROUP_MORE = 330;
constexpr int Group_Code(int id) { return id < 10 ? CODE_GROUP_FIRST + id : CODE_GROUP_MORE + id - 10; }
constexpr int Group_Of_Code(int code) {
    if (code >= CODE_GROUP_FIRST && code < CODE_GROUP_FIRST + std::min(GROUP_COUNT, 10)) return code - CODE_GROUP_FIRST;
    if (code >= CODE_GROUP_MORE && code < CODE_GROUP_MORE + GROUP_COUNT - 10) return code - CODE_GROUP_MORE + 10;
    return -1;
}
static_assert(Group_Code(9) < CODE_BOARD_FIRST && Group_Code(10) > CODE_SCREED, "fold buttons share no code");

constexpr double LENGTH = 10, SPACING = 1000, EXPANSION = 100000;

// The settings the working copy stands for, in stored units, over the
// stored ones (what OK would store, before the fire check's residual test).
ComponentSettings Working_Settings(const GlobalsSheetCopy& w);

// Section dimensions of the settings scaled by f (the sheet's units are
// LENGTH times the stored ones).
void Scale_Dimensions(ComponentSettings& s, double f);

// ---- controls every page draws with ----------------------------------------------

// One number input with its caption and unit.
int Number(int x, int y, const char* caption, const char* format, double* value, int code, int activity = 1,
           int width = 6);
// A code page 850 caption: black beside an active input, grey beside an
// inactive one.
void Caption_Cp850(int x, int y, const char* cp850, bool active);
// A check box and an option button with their texts (code page 850).
int Check(int x, int y, const std::string& text_cp850, int* value, int code, int activity = 1);
int Option(int x, int y, const std::string& text_cp850, int* value, int v, int group, int code, int activity = 1);

// Open or closed state of the collapsible groups, kept for the program's
// run (material groups of the second and third part start closed); the reset
// gives the states of the program's start.
std::array<int, GROUP_COUNT>& Group_Open();
void Reset_Group_Open();

// A group band of the page with its title, status and fold button; true
// while the group is open.
// The band takes the band colour unless a colour is given (the fire band
// takes the error colour); title and status are white on it.
bool Group_Band(int x, int& y, int id, const std::string& title_cp850, const std::string& status_utf8,
                int colour = -1);

// ---- the pages -------------------------------------------------------------------

// The code page: design code and national annex, the global settings.
void Norm_Page(int x, int y, CheckParamPtrs& p);
// Beam type and section dimensions; the page's pictures end above the row
// `bottom` (the sheet's buttons stand below it).
void Dimension_Page(int x, int y, int bottom);
// The material and check pages of beams and built-up sections, and of floors.
void Material_Page(int x, int y, int mode);
void Floor_Material_Page(int x, int y, int mode);
// The fire page of a beam, and the floor's fire and vibration page.
void Fire_Page(int x, int y);
void Floor_Fire_Page(int x, int y);

// Material values of the parts as the page shows them (N/mm²); the working
// copy keeps kN/m².
struct ShownValues {
    std::array<std::array<double, 8>, 3> v{};
    bool bound = false;
};
ShownValues& Shown();
// The address of material value k (0 E0,mean ... 7 fv,k) of a part.
double* Part_Value(PartMaterial& m, std::size_t k);

// What the kind's picture shows: the section with typical part sizes, the
// dimension lines with their arrow heads and the lines that extend the
// parts' edges to them, and the labels of the effective widths.
struct DimensionDrawing {
    ComponentSettings picture;
    std::array<int, 4> box{};
    std::vector<DimensionInput> inputs;
    std::vector<std::array<int, 4>> extensions;
};
DimensionDrawing& Dimensions();

}  // namespace settings_sheet
