#pragma once
// Column tables of the print list: one "#SHOWTABLE" block with header
// groups, a format line, column boundaries, heading lines, one text line per
// printed row with fixed-width cells, an optional sum row, frame rules,
// footnotes and notes.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printlist/kav_stream.h"

// Bars of a reinforcing-bar cell ("GEW").
struct ReinforcingBarRecord {
    int count = 0;           // 0 none, negative not given
    int bundle = 0;          // bundles from 2
    int diameter_index = 0;  // 0..11
};

// One column. A numeric column takes `values`; "TXT" `texts`, "CHAR"
// `chars`, "GEW" `bars`, one entry per row; missing entries print empty.
struct KavColumn {
    std::string group_heading;  // "=" continues the group of the column before
    std::string heading = "Nr";
    std::string unit = "ZZ";
    int width = 4;
    int decimals = 0;
    std::vector<double> values;
    std::vector<std::string> texts;
    std::vector<char> chars;
    std::vector<ReinforcingBarRecord> bars;
    double factor = 1.0;
    int extreme_mode_1 = 0;
    int extreme_mode_2 = 0;
    std::vector<int> row_bold;
    int sum = 0;
    std::vector<int> footnote_keys;
    int boundary = 1;
};

struct KavTableOptions {
    int flags = 0;
    std::vector<int> print_rows;
    std::vector<int> rule_rows;
    std::vector<int> group_rules;
    int reference_column = -1;
    std::vector<std::string> notes;
};

struct KavFootnote {
    int key = 0;
    std::string mark;  // at most 9 characters
    std::string text;  // at most 199 characters
    int uses = 0;
};

// Module values of the tables.
struct KavTableState {
    int Allocated_Columns = 0;
    int Long_Table_Rows = 100;
    bool tables_on = true;
    std::vector<KavFootnote> footnotes;
    // The combination texts of the last combination table printed.
    std::vector<std::string> combination_texts;
};
KavTableState& Kav_Table_State();
void Kav_Table_Reset_State();

// Special values of numeric cells.
inline constexpr double KAV_MINUS_INFINITE = -1e100;
inline constexpr double KAV_INFINITE = 1e100;
inline constexpr double KAV_NOT_EXISTING = 2e100;  // "n.e."
inline constexpr double KAV_AUTO = 3e100;
inline constexpr double KAV_BLANK = -3e100;
inline constexpr double KAV_DASHES = -2e100;  // "---"

void Kav_Alloc_Columns(int count, std::vector<KavColumn>& columns);
// Writes the table; 0 when nothing was written.
int KavTabelle(KavStream* stream, int column_count, int row_count, std::span<const KavColumn> columns,
               std::span<const int> print_rows, std::span<const int> rule_rows, int extreme_cell, int flags,
               std::span<const int> header_counts, std::span<const std::string> header_lines,
               std::span<const std::string> notes, std::span<const int> group_rules = {}, int reference_column = -1);
void Kav_Init_Table_Options(KavTableOptions& options, int rows);
void Kav_Free_Table_Options(KavTableOptions& options);
int Kav_Table(KavStream* stream, int rows, int column_count, std::span<const KavColumn> columns,
              const KavTableOptions* options);
void Kav_Set_Long_Table_Rows(int n);
void Kav_Set_Tables_On(bool on);
int Kav_Column_Kind(const KavColumn& column);
int Kav_Find_Extreme_Row(int mode, int rows, std::span<const double> values, std::span<const int> mask);
std::string Kav_Format_Cell(const KavColumn& column, int row, int cell_width, bool marked, bool bold,
                            int footnote_width);
// The text of a special value, or null.
const char* Kav_Special_Value_Text(double value);

int Kav_Add_Footnote(int key, const char* mark, const char* text);
int Kav_Footnote_Count();
void Kav_Clear_Footnotes();

void Kav_Cell_Frame_Line(KavStream* stream, double a, double b, double c, double d);
void Kav_Cell_Frame_Rule(KavStream* stream, double x);
void Kav_Cell_Frame_Double_Rule(KavStream* stream, double x);
void Kav_Cell_Fill(KavStream* stream, bool dark, int pattern, double a, double b, double c, double d);
void Kav_Cell_Fill_Full(KavStream* stream, bool dark, int pattern);

// A table of named rows: name, unit or kind, and the cells of each record.
struct KavValueRecord {
    std::string name;  // at most 45 characters
    std::string unit;  // at most 15 characters; "GEW" for a bar row
    std::vector<KavColumn> cells;  // each formatted from its row 0
};
void Kav_Print_Value_Table(KavStream* stream, std::span<const KavValueRecord> records);

// Load combinations as a table: per combination the load cases whose two factors are both
// non-zero, factors other than 1 in front. Filled by the caller, whose load cases they are.
struct KavCombinationTable {
    int load_cases = 0;
    int combinations = 0;
    std::vector<double> factor_1;  // combinations x load cases, row by row
    std::vector<double> factor_2;
    std::vector<int> load_case_numbers;                  // 1..n
    std::string (*load_case_name)(int load_case) = nullptr;  // null: "Lf%d"
    std::vector<std::string> names;       // of the combinations, may be empty
    std::vector<std::string> situations;  // design situation of each combination
};
void Kav_Init_Combination_Table(int load_cases, int combinations, KavCombinationTable& table);
void Kav_Free_Combination_Table(KavCombinationTable& table);
// The text of combination i of the last printed table; "???" out of range.
const char* Kav_Combination_Text(int i);
void Kav_Print_Combination_Table(KavStream* stream, const KavCombinationTable& table);
