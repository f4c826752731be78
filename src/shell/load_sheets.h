#pragma once
// The two load sheets: "LINIENBELASTUNG" for line loads and "PUNKTBELASTUNG"
// for point loads and support deformations. Each opens on one record to
// create it (mode 1 or 2), to edit a picked load (mode 0) or to edit the
// first of several selected loads (mode -1, all of them take its ordinates).
// They answer 1 when accepted and written back, 0 when cancelled or when
// there was nothing to store, -1 when the deletion was confirmed (the caller
// deletes the load). Values, action and load case of the last acceptance
// are the starting values of the next creation.

#include <string>
#include <vector>

struct LineLoad;
struct PointLoad;

// Event codes of the line-load sheet.
enum LINE_SHEET_CODE {
    LL_ANCHOR_A = 1,
    LL_ANCHOR_E = 2,
    LL_FIELD_1 = 6,
    LL_FIELD_2 = 7,
    LL_QA = 11,
    LL_QE = 13,
    LL_LOAD_CASE = 27,
    LL_CANCEL = 30,
    LL_OK = 32,
    LL_DELETE = 33,
    LL_ACTION = 34,
    LL_EDIT_ACTIONS = 36,
    LL_CATEGORY = 40,
    LL_TOGGLE_1 = 41,
    LL_TOGGLE_2 = 42,
    LL_TARGET = 98,
    LL_SHAPE = 99
};
// Event codes of the point-load sheet.
enum POINT_SHEET_CODE {
    PL_ANCHOR = 15,
    PL_OFFSET = 16,
    PL_VALUE_1 = 17,
    PL_VALUE_2 = 18,
    PL_CANCEL = 29,
    PL_OK = 31,
    PL_DELETE = 32,
    PL_LOAD_CASE = 34,
    PL_ACTION = 35,
    PL_EDIT_ACTIONS = 36,
    PL_KIND = 79,
    PL_TARGET = 98
};

int Line_Load_Sheet(LineLoad* load, int mode);
int Point_Load_Sheet(PointLoad* load, int mode);

// The categories the line-load sheet offers (codes) and their names.
std::vector<int> Line_Load_Sheet_Categories();
std::string Line_Load_Category_Name(int code);
// The units the line-load sheet's header names for a category (code 850).
std::string Line_Load_Units_Text(int code);

// What the sheets remember between openings.
struct LoadSheetMemory {
    // Line-load sheet: category (list position), shape, anchors, distances,
    // ordinates, target (code; -1: the variant's default).
    int line_category = 0, line_shape = 0, line_anchor_a = 0, line_anchor_e = 1;
    double line_a = 0, line_e = 0, line_qa = 0, line_qe = 0;
    int line_target = -1;
    // Whether a line-load sheet was closed before: until then the ordinates
    // are the first kind's own (self weight: the timber's unit weight).
    bool line_remembered = false;
    // Point-load sheet: kind (list position), anchor, offset, values, target.
    int point_kind = 0, point_anchor = 0;
    double point_offset = 0, point_v1 = 5, point_v2 = 0;
    int point_target = -1;
    // Shared by both: the list positions of action and load case.
    int action_position = 0, load_case_position = 0;
    // Screen places (centre; not placed yet).
    bool line_placed = false, point_placed = false;
    int line_cx = 0, line_cy = 0, point_cx = 0, point_cy = 0;
};
void Reset_Load_Sheets();

// Hands the sheets to the beam model (its load-sheet hooks).
void Install_Load_Sheets();
