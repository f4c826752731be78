#pragma once
// Row tables: editable lists of equal records shown as rows in a view area.
// A row callback lays out each row (usually number inputs bound to the
// record's doubles); the table adds per-row buttons to delete or duplicate a
// row, a button to append one, row numbers, and column buttons with a menu
// to sort a column or fill it with a linear series. The table owns the
// records; the caller reads them back with the row iteration.
//
// 55 slots; every call on a slot out of range or free does nothing (0, null).

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ui/view_area.h"

inline constexpr int ROW_TABLE_SLOTS = 55;

// Called as (1, view area, left, y, record) for every row when drawn.
using RowTableRowFct = void (*)(int mode, int view_area, int left, int y, void* record);

enum ROW_TABLE_BUTTON { ROW_DELETE = 1, ROW_DUPLICATE = 2, ROW_APPEND = 3, ROW_NUMBERS = 4 };

// A column button: its number format, the centre of the button, a value kept
// with it (not used), the byte offset of the column's double in the row
// record, and which entries of its menu are on.
struct RowTableColumn {
    std::string format;  // at most 35 characters; "%14.7f" when none is given
    int x = 0, y = 0;
    int value = 0;
    int offset = 0;
    bool sort = false, fill = false;
};

// One row: its record of row-size bytes, owned by the table.
struct RowTableRow {
    std::vector<unsigned char> record;
};

struct RowTable {
    bool in_use = false;
    int view_area = -1;
    int row_size = 0;
    int top = 0, left = 0, right = 0, row_height = 0;
    int limit = 0;  // the most rows; 0 = none
    // Buttons by ROW_TABLE_BUTTON: on, and the offset from (left, row y).
    std::array<bool, 5> on{};
    std::array<int, 5> dx{}, dy{};
    RowTableRowFct row = nullptr;
    std::vector<std::unique_ptr<RowTableColumn>> columns;
    std::vector<unsigned char> templ;  // the record the append button copies
    bool has_template = false;
    std::list<RowTableRow> rows;
    std::list<RowTableRow>::iterator it;  // position of the row iteration
    // Hot-spot targets (pointer-sized): the row's record or column hit.
    ViewAreaValue deleted = 0, duplicated = 0, appended = 0, column = 0;
};

// The slot table, all free at program start.
extern std::array<RowTable, ROW_TABLE_SLOTS> Row_Tables;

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
