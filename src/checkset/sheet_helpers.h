#pragma once
// Helpers of the property sheets that refer to an action and a load case
// (the line-load and point-load sheets): string lists of the actions and of
// the load cases of one action, positions and records, the check of a load-
// case choice, and the buttons that open the actions and checks editors.
//
// List flags: 0x1 numbers, 0x2 names, 0x10000 without the imperfection
// action (imperfection load cases), 0x20000 only those.

#include <string>
#include <vector>

#include "loads/loadmodel.h"

inline constexpr int SHEET_LIST_NUMBERS = 0x1;
inline constexpr int SHEET_LIST_NAMES = 0x2;
inline constexpr int SHEET_LIST_NO_IMPERFECTIONS = 0x10000;
inline constexpr int SHEET_LIST_ONLY_IMPERFECTIONS = 0x20000;

struct SheetListEntry {
    std::string text;  // at most 29 bytes
    int colour = 0;    // palette index
};
struct SheetList {
    std::vector<SheetListEntry> entries;
    int position = 0;  // of the current record within the shown entries, 0 when not met
};

SheetList Build_Einw_List(const LoadModel* model, const Einwirkung* current, int flags);
SheetList Build_Lf_List(const Einwirkung* action, const Lastfall* current, int flags);

// Fill the sheet's string list; the result is the current record's position
// in the shown list.
int Fill_Einw_Stringlist(int item, const LoadModel* model, const Einwirkung* current, int flags);
int Fill_Lf_Stringlist(int item, const Einwirkung* action, const Lastfall* current, int flags);

int Index_Of_Einw_In_Stringlist(const LoadModel* model, const Einwirkung* action, int flags);
Einwirkung* Get_Einw_From_Stringlist(int position, const LoadModel* model, int flags);
int Index_Of_Lf_In_Stringlist(const Einwirkung* action, const Lastfall* load_case, int flags);
Lastfall* Get_Lf_From_Stringlist(int position, const Einwirkung* action, int flags);

// 1 with a choice and a load case; else asks whether to go on: −1 yes, 0 no.
int Confirm_Invalid_Lf(int choice, const Lastfall* load_case);

int Add_Einw_Edit_Button(int x, int y, int width, int height, int state, int event);

// Runs the actions editor from a sheet (with the given action and load case
// current; the editor hands back those chosen there) and refills the sheet's lists (items
// below 0 are not there). 0 when the run was cancelled or failed, and then
// nothing changes.
int Edit_Einw_From_Lists(int action_item, int lf_item, Einwirkung*& action, Lastfall*& load_case,
                         int* action_position, int* lf_position);
int Add_Nchw_Edit_Button(int x, int y, int width, int height, int state, int event);
