#pragma once
// The sheet "Detailnachweispunkte" in which the user edits the detail check
// points: a table of node points and a table of bar points, each row with
// its scope mode and a scope editor; the two default scopes; and the check
// of the points against the bar list.
//
// A row keeps its scope packed into one number of a hidden column (bits from
// 0): values 0-8 one bit each; 10, 11, 12 bits 9-11; 14 bit 12; value 9 - 1
// bit 13; value 13 - 1 bits 14-15; 15, 16, 17 bits 16-18.

#include <functional>
#include <string>
#include <vector>

#include "checks/detail_points.h"

int Pack_Detail_Scope(const DetailScope& scope);
// Uses the low 24 bits of the number.
DetailScope Unpack_Detail_Scope(double packed);

// ---- check of the points against the bar list

enum class DetailErrorStyle { Error, Hint, Valid };
struct DetailErrorLine {
    std::string text;  // code page 850
    DetailErrorStyle style = DetailErrorStyle::Error;
};
// The lines of every point that names no existing node or bar, or whose s
// lies before the bar's start or more than 0.01 m beyond its end (each error
// followed by its hint); the single valid line when there is none. `invalid`
// receives the number of invalid points.
std::vector<DetailErrorLine> Detail_Point_Error_Lines(int* invalid = nullptr);
// Lays the lines out from height y on (12 after an error, 15 after a hint, 5
// more after the last when there were errors; 20 after the valid line),
// handing each line and its height to `draw`. Returns the number of invalid
// points.
int Layout_Detail_Point_Errors(int& y, const std::function<void(const DetailErrorLine&, int y)>& draw);
// The same lines as texts of view area `area`: errors black, hints in a
// cyan tone and the smaller text style, the valid line green.
int Show_Detail_Point_Errors(int area, int& y);

// ---- the sheets (scripted through the platform)

// Event codes of the points sheet.
inline constexpr int DPS_OK = 1, DPS_BREAK = 2, DPS_DEFAULTS = 3, DPS_NODE_EDIT = 101, DPS_BAR_EDIT = 201,
                     DPS_REGISTER_NODES = 10001, DPS_REGISTER_BARS = 10002;
// Places of the table columns among the sheet's controls (for "set #n").
inline constexpr int DPS_NODE_NUMBER_COLUMN = 9, DPS_NODE_MODE_COLUMN = 10, DPS_BAR_NUMBER_COLUMN = 23,
                     DPS_BAR_S_COLUMN = 24, DPS_BAR_FROM_COLUMN = 25, DPS_BAR_MODE_COLUMN = 26;
// Event codes of the scope editor: OK, break, the check box of scope value
// v (DSE_VALUE + v) and the option groups of values 9 and 13.
inline constexpr int DSE_OK = 1, DSE_BREAK = 2, DSE_VALUE = 400;

// Runs the sheet; the point arrays change only when it is left with OK. 1.
int Edit_Detail_Points();
void Detail_Points_Sheet();
// The scope editor: kind 1 node point, 2 bar point, 0 a default scope (a
// menu asks which). Writes the edited scope back and returns 1 on OK; break
// leaves the scope as it was and returns 0, as does a dismissed menu.
int Edit_Detail_Scope(int kind, DetailScope& scope, int number = 0, double s = 0, int from_end = 0);

// Where the sheet was left and which register it showed.
struct DetailSheetState {
    bool placed = false;
    int x = 0, y = 0;  // top-left corner of the points sheet
    bool editor_placed = false;
    int editor_x = 0, editor_y = 0;
    int register_shown = 2;  // 1 "Knoten", 2 "Stabpunkte"
};
DetailSheetState& Detail_Sheet_State();
void Reset_Detail_Sheet_State();
