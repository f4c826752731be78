#pragma once
// Editing sheets of the national-annex blocks, built into a view area (the
// pages a national-annex editor shows). Inputs are bound to the block and
// active only when the sheet is built for editing.

#include <array>

struct NadEC0Params;
struct NadEC2Params;
struct NadEC3Params;
struct NadEC3_1Params;
struct NadEC3_8Params;
struct NadEC5Params;
struct NadEC6Params;
struct NadEC9Params;

inline constexpr int NAD_EC5_SECTIONS = 9;
inline constexpr int NAD_EC3_PARTS = 6;

// The sheets' state, kept for the run: the fold states of their sections (1
// unfolded) and the activity words their inputs are bound to.
struct NadSheetState {
    // the EC5 sections
    std::array<int, NAD_EC5_SECTIONS> ec5_unfolded{1, 1, 1, 1, 1, 1, 1, 1, 1};
    // the masonry sheet
    int ec6_unfolded = 1;
    // the steel sheets: the parts EN 1993-1-1, -1-2, -1-8, -1-5, -1-9 and -6
    // (the basic part and the joints start open)
    std::array<int, NAD_EC3_PARTS> ec3_unfolded{1, 0, 1, 0, 0, 0};
    // the concrete sheet: the standards EN 1992-1-1, -1-2 and -2 (start 1, 0,
    // 1), the activity of its inputs, and the activity word of the inputs that
    // never take input (stays 0)
    std::array<int, 3> ec2_section_open{1, 0, 1};
    int ec2_editable = 0;
    int ec2_never_editable = 0;
};
extern NadSheetState Nad_Sheet_State;

// Fills view area `area` with the EC5 sheet of the block.
void Nad_EC5_Sheet(int area, NadEC5Params* block, int editable);
// Draws band n (1 to 9) of the EC5 picture strip into (x1, y1)–(x2, y2).
void Nad_EC5_Picture_Callback(int x1, int y1, int x2, int y2, void* band);
// One row of the EC5 sheet's clause table: up to two lines of clause (x 10)
// and of explanation (x 206) on shaded frames, and between them (x 67) a
// parameter text, a check box bound to `flag` with the parameter as its
// label, or the parameter as a symbol before an input of `value` ("%5.2f").
// Answers the top of the next row.
struct NadEC5ClauseRow {
    std::array<const char*, 2> clause{};
    const char* parameter = nullptr;
    int* flag = nullptr;
    double* value = nullptr;
    int* active = nullptr;
    std::array<const char*, 2> meaning{};
    void (*change)(int value) = nullptr;  // called when the check box changes
};
int Nad_EC5_Sheet_Row(int area, int y, const NadEC5ClauseRow& row);
// The check box "k_cr nach NA-DE anwenden" of the clause table: on sets the
// crack-factor rule of the German annex (2), off that of EN 1995-1-1 (1).
void Nad_EC5_Kcr_Callback(int on);
// The masonry sheet and the aluminium sheet.
void Nad_Build_EC6_Sheet(int area, NadEC6Params* block, int editable);
void Nad_Build_EC9_Sheet(int area, NadEC9Params* block, int editable);

// The load-factor sheet: fold states of the building and bridge sections (1
// unfolded, kept for the run) and the activity of its inputs.
extern int Nad_EC0_Building_Unfolded;
extern int Nad_EC0_Bridge_Unfolded;
extern int Nad_EC0_Sheet_Editable;
void Nad_EC0_Sheet(int area, NadEC0Params* ec0, int editable);

// The steel sheets. Clears the area and builds both builders below from y = 20.
void Nad_Build_EC3_Sheet(int area, NadEC3Params* block, int editable);
// The rows of the basic part (with the fire part) and of the parts on
// joints, plate buckling, fatigue and crane runways, from y; y becomes the
// next free row.
void Nad_Build_EC3_1_Sheet(int area, int& y, NadEC3_1Params* part1, int editable);
void Nad_Build_EC3_8_Sheet(int area, int& y, NadEC3_8Params* part8, int editable);

// The concrete sheet.
void Nad_Build_EC2_Sheet(int area, NadEC2Params* block, int editable);
// One table row: with height > 0 the clause cell (x 4 … 56) and the
// explanation cell (x 200 … 382) are filled from y − 5 to y + height; each
// non-empty text is written at x 10, 67 and 206. Returns y + height.
int Nad_EC2_Sheet_Row(int area, int y, int height, const char* clause, const char* symbol, const char* text,
                      int font);

// Tests: fold states and the bound block back to the start.
void Nad_Reset_Sheets();
