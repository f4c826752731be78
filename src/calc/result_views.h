#pragma once
// The list of result views offered after a calculation: the system view,
// the check views, one view per action (the envelope over its load cases)
// and one per solved load case, each with a short label for the choice list
// and a long label for the heading of the result area.

#include <functional>
#include <string>
#include <vector>

enum RESULT_VIEW_KIND { VIEW_SYSTEM = 1, VIEW_LOAD_CASE = 2, VIEW_ACTION = 3, VIEW_CHECK = 4 };

inline constexpr int RESULT_VIEW_SHORT_MAX = 39;
inline constexpr int RESULT_VIEW_LONG_MAX = 99;

struct ResultViewEntry {
    int kind = -1;
    int index = -1;
    const void* object = nullptr;
    std::string short_label;  // code page 1252
    std::string long_label;
    const void* menu = nullptr;
};

// A check view as the design checks publish it.
struct CheckViewRecord {
    int kind = VIEW_CHECK;
    int number = 0;
    std::string name;
    bool has_menu = true;
    bool has_description = false;
};

// Where the views and menus come from and where the choice goes; the result
// diagrams and the main sheet fill these. Unset entries add nothing.
// Filled by diagrams and shell at start-up: calc cannot link the libraries
// above it.
struct ResultViewHooks {
    std::function<const std::vector<const CheckViewRecord*>*()> check_views;
    const void* system_menu = nullptr;
    const void* action_menu = nullptr;
    const void* load_case_menu = nullptr;
    // Choice list of the main sheet.
    std::function<void(const std::vector<std::string>& labels)> fill_choice;
    std::function<void(int activity)> set_choice_activity;
};
ResultViewHooks& Result_View_Hooks();

struct ResultViewState {
    std::vector<ResultViewEntry> Result_Views;
    int Result_View_Options = 0xff;
    // Kept by the main sheet (here until it takes them over).
    int Selected_Result_View = 0;
    int Result_View_Count = 0;
    int Result_Area_Shown = 0;
};
ResultViewState& Result_View_State();
void Reset_Result_Views();

int Rebuild_Result_View_List();
// The calculation's service: builds the list from the results just solved.
int Build_Result_View_List();
void Fill_Result_View_Choice();

struct Einwirkung;
struct Lastfall;
// Whether an action or load case the solver's results point at still belongs
// to the current load model (after the loads were edited or another component
// was read, the results may point at freed ones until the next calculation).
bool Result_Action_In_Model(const Einwirkung* action);
bool Result_Load_Case_In_Model(const Lastfall* load_case);
int Get_Current_View_Kind();
int Get_Current_View_Index();
const void* Get_Current_View_Object();
int Count_Result_Views();
int Get_Result_View_Kind(int i);
int Get_Result_View_Index(int i);
const void* Get_Result_View_Object(int i);
// Copies the long label of entry i (at most size - 1 characters); "?????"
// for an entry outside the list; 0 for size < 1, else 1.
int Copy_Result_View_Title(std::string& buffer, int size, int i);
