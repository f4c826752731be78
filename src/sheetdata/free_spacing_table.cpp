// The free-spacing table of the spacing sheet as a row table.

#include "sheetdata/free_spacing_table.h"

#include <vector>

#include "platform/screen.h"
#include "sheetdata/fastener_positions.h"
#include "sheetdata/segment_values.h"
#include "ui/row_table.h"
#include "ui/view_area.h"

// The static object lives for the whole run, so the slot stored by the definition outlasts the
// call, and a caller can move the table by changing the top through this reference beforehand.
FreeSpacingTableState& Free_Spacing_Table_State() {
    static FreeSpacingTableState state;
    return state;
}

// Puts back slot -1 and top 200 only; the row table itself is not told.
void Reset_Free_Spacing_Table() { Free_Spacing_Table_State() = FreeSpacingTableState{}; }

int Draw_Free_Spacing_Row(int, int view_area, int x, int y, void* row) {
    // The input is bound to the row's own double, so reading the rows later yields what was typed.
    Add_Float_Input_to_View_Area(view_area, x + 50, y + 10, static_cast<double*>(row), "%5.0f", 0x1000, BLACK_CI,
                                 nullptr);
    return 1;
}

int Define_Free_Spacing_Table(int view_area) {
    FreeSpacingTableState& s = Free_Spacing_Table_State();
    constexpr int LEFT = 35, WIDTH = 150, ROW_HEIGHT = 20;
    // The row size must match the double that the row callback and the reader cast to.
    const int slot = Define_Row_Table(view_area, s.top, LEFT, LEFT + WIDTH, ROW_HEIGHT, sizeof(double),
                                      [](int kind, int area, int x, int y, void* row) {
                                          Draw_Free_Spacing_Row(kind, area, x, y, row);
                                      });
    // Stored before the test, so a failed definition also replaces an earlier slot.
    s.Free_Spacing_Table = slot;
    if (slot < 0) return slot;
    const double empty = 0.0;
    Set_Row_Table_Template(slot, &empty);
    Set_Row_Table_Button(slot, ROW_DELETE, 0, -2);
    Set_Row_Table_Button(slot, ROW_DUPLICATE, 19, -2);
    Set_Row_Table_Button(slot, ROW_APPEND, 3, -2);
    Set_Row_Table_Button(slot, ROW_NUMBERS, -8, 10);
    Set_Row_Table_Limit(slot, static_cast<int>(FREE_SPACING_ROWS_MAX));
    return slot;
}

void Read_Free_Spacing_Table(int slot) {
    std::vector<double> rows;
    // Table order matters because each row is relative to the one before: 100, 50, 50 stands for
    // fasteners at 100, 150 and 200 mm.
    for (void* r = First_Row_Table_Row(slot); r; r = Next_Row_Table_Row(slot)) rows.push_back(*static_cast<double*>(r));
    Read_Free_Spacing_Table(Segment_Sheet_Values(), rows);
}
