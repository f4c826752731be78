#pragma once
// The selection tree that the print and screen options sheets show in one of
// their view areas: a column of choice buttons ("ALLES ANZEIGEN" and one per
// entry with output objects) and below it, per shown entry, a heading and
// one check box per output object. Only the sub-entry states are edited.
// One tree is open at a time.

#include <vector>

#include "diagrams/output_catalogue.h"
#include "ui/view_area.h"

// A choice button's record: the entry it shows (null: all entries).
struct PslChoiceItem {
    const PslEntry* entry = nullptr;
    int index = -1;
};

// One check box: its sub-entry, the bound flag and the flag that greys its
// label while 0 (the always-on flag, or the check box of a gating switch).
struct PslCheckItem {
    PslSubEntry* sub_entry = nullptr;
    int checked = 0;
    int* link = nullptr;
};

struct PslTreeState {
    int selector = 0;  // 0 or less: print list, above 0: screen list
    int area = -1;
    int margin = 0, top = 0, width = 0;
    // Choice records are addressed by value: 0 none, 1 "ALLES ANZEIGEN",
    // 2 + i the entry of index i.
    ViewAreaValue chosen = 0;
    ViewAreaValue remembered[2] = {0, 0};
    std::vector<PslChoiceItem> choices;
    std::vector<PslCheckItem> checks;
    std::vector<PslCheckItem> kept;
    int colours[4] = {-1, -1, -1, -1};
    // The flag that check boxes no switch gates are linked to: always on.
    int always_on = 1;
};
PslTreeState& Psl_Tree_State();
void Reset_Psl_Tree();

inline constexpr ViewAreaValue PSL_CHOICE_NONE = 0, PSL_CHOICE_ALL = 1;

void Psl_Init_Tree_Area(int area, int selector, int top, int margin, int* result_y);
int Psl_Redraw_Tree(int area, int* result_y);
// 0 when the event was not the tree's; else the check items are applied, the
// tree is redrawn and 1 is returned.
int Psl_Handle_Tree_Event(int area, int* result_y);
int Psl_Commit_Tree();
int Psl_Save_Tree_State();
int Psl_Restore_Tree_State();
int Psl_Save_Load_Selection(int selector);
int Psl_Draw_List(int area, int* result_y);
void Psl_Draw_Tab_Button(int area, int top_y, int left_x, int width, int* result_y, const char* text,
                         ViewAreaValue record);
// Every check item's sub-entry state becomes 1 when checked, else 0.
void Psl_Apply_Check_Items();
