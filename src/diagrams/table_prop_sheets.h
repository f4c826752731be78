#pragma once
// The property sheets of a table property set: "Tabelleneigenschaften"
// (values at the nodes, on a grid, as a min/max grid or per component, with
// the clipping window) and "Linientabelleneigenschaften" (the values printed
// along a line, interpolation and optimisation). Both edit the set in place,
// restore it on cancel, and store or fetch named settings in the desk-wide
// key file.

class TableProps;

// Sheet centres, remembered for the run.
struct TableSheetState {
    bool table_set = false, line_set = false;
    int table_x = 0, table_y = 0, line_x = 0, line_y = 0;
};
TableSheetState& Table_Sheet_State();
void Reset_Table_Sheets();

// True when confirmed; after a cancel the set holds its values from before.
bool Table_Props_Sheet(TableProps* set);
// Makes the record kinds' edit operation open these sheets.
void Install_Table_Prop_Sheets();
