#pragma once
// Row tables: editable lists of equal records shown as rows in a view area.
// A row callback lays out each row (usually number inputs bound to the
// record's doubles); the table adds per-row buttons to delete or duplicate a
// row, a button to append one, row numbers, and column buttons with a menu
// to sort a column or fill it with a linear series. The table owns the
// records; the caller reads them back with the row iteration.
//
// 55 slots; every call on a slot out of range or free does nothing (0, null).

#include <cstddef>
#include <list>
#include <string>
#include <vector>

inline constexpr int ROW_TABLE_SLOTS = 55;

// Called as (1, view area, left, y, record) for every row when drawn.
using RowTableRowFct = void (*)(int mode, int view_area, int left, int y, void* record);

enum ROW_TABLE_BUTTON { ROW_DELETE = 1, ROW_DUPLICATE = 2, ROW_APPEND = 3, ROW_NUMBERS = 4 };

int Define_Row_Table(int view_area, int top, int left, int right, int row_height, int row_size,
                     RowTableRowFct row_callback);
void Set_Row_Table_Button(int slot, int which, int dx, int dy);
void Set_Row_Table_Limit(int slot, int limit);
void Set_Row_Table_Template(int slot, const void* record);
// flags: bit 0 sort, bit 1 fill; format null: "%14.7f".
void Add_Row_Table_Column(int slot, int x, int y, int value, int flags, const char* format, int offset);
void Append_Row_Table_Row(int slot, const void* record);
void Draw_Row_Table(int slot);
// 0 not a left click in the table; 1 handled, rows unchanged; 2 rows deleted,
// duplicated or appended (clear and redraw the view area).
int Handle_Row_Table_Click(int slot);
void* First_Row_Table_Row(int slot);
void* Next_Row_Table_Row(int slot);
int Count_Row_Table_Rows(int slot);
int Row_Table_Row_Number(int slot, const void* record);
void Move_Row_Table(int slot, int top, int left);
void Clear_Row_Table_Rows(int slot);
void Free_Row_Table(int slot);
void Free_Row_Tables(int view_area);

// The menu actions on a table's column (the column menu calls them).
void Sort_Row_Table_Column(int slot, int column, bool ascending);
// Rows first ... last (from 1) get start + (n − first) × increment; a first
// of 0 fills the whole column.
void Fill_Row_Table_Column(int slot, int column, int first, int last, double start, double increment);
// The sheet "Tabellenspalte belegen" for a column; true when applied.
bool Fill_Row_Table_Column_Sheet(int slot, int column);

void Reset_Row_Tables();
