#pragma once
// Result menus: fixed, ordered lists of diagrams from which the main window
// draws its graphics area (the system graphic and the beam drawings) and its
// result area (the diagrams of the result view chosen in the result-view
// list). Every item names one diagram by an availability callback (its band
// height in pixels, 0 hides it; it also prepares the diagram's data) and a
// draw callback (paints into the band rectangle it is given).
//
// The menus are static tables in writable storage: the layout of the main
// window writes size, top and bottom, the output scope writes the state.
// Texts are code page 850 bytes.

#include <array>
#include <functional>
#include <vector>

struct CheckResultView;

// One diagram of a menu. state 0: no band, not drawn; 1: drawn when its band
// is in view; -1: its draw callback runs on every pass (framed only in view).
// size: the table height, overwritten by the availability callback
// (`size_fct`) on every layout; top and bottom: the band, written by the
// layout. key: the item's screen-selection key (-1 none); title: the text
// the diagram draws (null where the diagram forms its own).
struct ResultMenuItem {
    int state = 1;
    int size = 0;
    int top = 0, bottom = 0;
    std::function<void(int x1, int y1, int x2, int y2)> draw;
    std::function<int()> size_fct;
    int key = -1;
    const char* title = nullptr;
};

// A menu; `prepare` runs before a drawing pass (0: the area stays empty),
// `finish` after it. No menu of this program sets them.
struct ResultMenu {
    std::vector<ResultMenuItem> items;
    std::function<int(ResultMenu* menu, int scroll, int x1, int y1, int x2, int y2)> prepare;
    std::function<int(ResultMenu* menu, int scroll, int x1, int y1, int x2, int y2)> finish;
};

enum RESULT_MENU_ID {
    MENU_SECTION_BEAM,
    MENU_SECTION_BUILT_UP,
    MENU_SECTION_FLOOR,
    MENU_UTILISATION,
    MENU_LOAD_CASE,
    MENU_ACTION,
    MENU_CAPACITY_EC5,
    MENU_CAPACITY_DIN1052,
    MENU_DEFLECTION_EC5,
    MENU_DEFLECTION_RARE_DIN1052,
    MENU_DEFLECTION_QUASI_DIN1052,
    MENU_FIRE_EC5,
    MENU_FIRE_DIN1052,
    MENU_VIBRATION_EC5,
    MENU_CHECK_APP71,
    MENU_DEFLECTION_APP71,
    RESULT_MENU_COUNT
};

// The static menu of an id (built on first use, kept for the whole run).
ResultMenu& Result_Menu(int id);

// The static menus by name. Graphics area, one per variant:
inline ResultMenu& Section_Menu_Beam() { return Result_Menu(MENU_SECTION_BEAM); }
inline ResultMenu& Section_Menu_BuiltUp() { return Result_Menu(MENU_SECTION_BUILT_UP); }
inline ResultMenu& Section_Menu_Floor() { return Result_Menu(MENU_SECTION_FLOOR); }
// Result area:
inline ResultMenu& Utilisation_Menu() { return Result_Menu(MENU_UTILISATION); }
inline ResultMenu& Load_Case_Menu() { return Result_Menu(MENU_LOAD_CASE); }
inline ResultMenu& Action_Menu() { return Result_Menu(MENU_ACTION); }
inline ResultMenu& Capacity_Menu_EN1995() { return Result_Menu(MENU_CAPACITY_EC5); }
inline ResultMenu& Capacity_Menu_DIN1052() { return Result_Menu(MENU_CAPACITY_DIN1052); }
inline ResultMenu& Deflection_Menu_EN1995() { return Result_Menu(MENU_DEFLECTION_EC5); }
inline ResultMenu& Deflection_Rare_Menu_DIN1052() { return Result_Menu(MENU_DEFLECTION_RARE_DIN1052); }
inline ResultMenu& Deflection_QuasiPermanent_Menu_DIN1052() { return Result_Menu(MENU_DEFLECTION_QUASI_DIN1052); }
inline ResultMenu& Fire_Menu_EN1995() { return Result_Menu(MENU_FIRE_EC5); }
inline ResultMenu& Fire_Menu_DIN1052() { return Result_Menu(MENU_FIRE_DIN1052); }
inline ResultMenu& Vibration_Menu_EN1995() { return Result_Menu(MENU_VIBRATION_EC5); }
inline ResultMenu& Check_Menu_App71() { return Result_Menu(MENU_CHECK_APP71); }
inline ResultMenu& Deflection_Menu_App71() { return Result_Menu(MENU_DEFLECTION_APP71); }

// Design codes of the check views.
enum CHECK_VIEW_CODE { CHECK_CODE_EC5 = 1, CHECK_CODE_DIN1052 = 2, CHECK_CODE_APP71 = 3 };

// The chosen menus.
struct ResultMenuState {
    ResultMenu* Section_Drawing_Menu = nullptr;
    ResultMenu* System_Result_Menu = nullptr;
    ResultMenu* Load_Case_Result_Menu = nullptr;
    ResultMenu* Action_Result_Menu = nullptr;
    int Check_Result_View_Count = 5;
    int Check_View_Code = CHECK_CODE_EC5;
};
ResultMenuState& Result_Menu_State();
// The pointers back to null and the menus' items as built (as at start).
void Reset_Result_Menus();

// Chooses the menus for the variant and design code in force, empties the
// check views and sets the result-view list's flags. Always 0.
int Setup_Result_Menus();

// The check views of application number 71 (no check run enters them).
const std::array<CheckResultView, 4>& Check_Views_App71();
// The menu of a check view published by a check run: by the table the view
// belongs to and its index; null for a view of no table.
ResultMenu* Check_View_Menu(const CheckResultView* view);
// Number of the check view slots of the code in force (5, or 4 for
// application number 71 under DIN 1052).
int Check_Result_View_Count();

// Whether the design checks are off (application number 71).
bool Design_Checks_Off();
