#pragma once
// The free-spacing table of the spacing sheet as a row table in the sheet's
// view area: one row per fastener, the first row the distance from the
// bar's start to the first fastener, every further row the spacing to the
// previous one (mm). Read back into the working copy's free positions.

// The slot of the table and where the spacing sheet places it.
struct FreeSpacingTableState {
    int Free_Spacing_Table = -1;  // row-table slot, -1 none
    int top = 200;                // y of the first row (below the pictures)
};
FreeSpacingTableState& Free_Spacing_Table_State();
void Reset_Free_Spacing_Table();

// Defines the table in the view area (x 35, width 150, rows of 20 pixels of
// one double, template 0.0, delete, duplicate and append buttons and row
// numbers, at most 999 rows) and keeps its slot. Returns the slot (-1 when
// no slot is free).
int Define_Free_Spacing_Table(int view_area);
// The row callback: one number input "%5.0f" bound to the row's double at
// (x + 50, y + 10). 1.
int Draw_Free_Spacing_Row(int kind, int view_area, int x, int y, void* row);
// The table's rows into the working copy (Segment_Sheet_Values): positions,
// count and a1, as Read_Free_Spacing_Table of the rows does.
void Read_Free_Spacing_Table(int slot);
