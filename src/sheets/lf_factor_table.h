#pragma once
// Factor tables per load case: every load case of the selection lists gets
// one combination factor psi and one partial factor gamma_F, their product
// its factor. A table is "standard" (filled from the standard values per
// bridge folder category, not editable) or "benutzerdefiniert" (edited).
// The module keeps the rows of the current load cases, stores a table as
// text, and offers the sheet that views and edits one.
//
// Only active load cases (the `selected` mark of their selection-list
// entry) carry factors.

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

enum LF_FACTOR_TYPE { LF_FACTOR_USER = 0, LF_FACTOR_STANDARD = 1 };

struct LfFactorRow {
    int number = 0;
    double psi = 0, gamma = 0, factor = 0;
};

struct LfFactorTable {
    int type = LF_FACTOR_USER;
    std::vector<LfFactorRow> rows;
};

inline constexpr int LF_FACTOR_CATEGORIES = 30;  // folder categories 101 to 130
inline constexpr int LF_FACTOR_MAX_ROWS = 100000;

struct LfFactorState {
    // One row per entry of the load-case selection list, in its order.
    std::vector<LfFactorRow> Lf_Factor_Rows;
    int type = LF_FACTOR_USER;
    int edit_mode = 0;         // 0 psi and gamma_F, 1 the factor
    int show_only_active = 0;
    int standard_state = 0;    // 1: standard values were given
    std::array<double, LF_FACTOR_CATEGORIES> standard_psi{}, standard_gamma{};
    bool standard_given = false;
    // the sheet: remembered centre (-1: the screen's), a menu choice not yet taken
    int centre_x = -1, centre_y = -1;
    int pending = 0;
};
LfFactorState& Lf_Factor_State();
void Reset_Lf_Factor_State();

// The standard psi and gamma_F of the folder categories 101 to 130 (the
// first min(n, 30) values).
void Set_Standard_Lf_Factors(int n, const double* psi, const double* gamma);
// Sizes the rows to the load-case selection list (numbers from the list,
// factors kept by position only when the list is unchanged in size).
void Sync_Lf_Factor_Rows();
// The standard filling: the selection lists refilled, every load case of a
// bridge folder of category 101 to 130 with that category's values (gamma_F
// shared by the main lanes of 117, the tandems of 118 and the load cases of
// 123, 124 and 125), active when its factor is above 0. None without
// standard values.
std::unique_ptr<LfFactorTable> Build_Standard_Lf_Factor_Table();
// Rows rebuilt with zero factors, all inactive; the table's load cases take
// their values and become active.
void Apply_Lf_Factor_Table(const LfFactorTable* table);
// A table of the active rows in list order and the current type.
std::unique_ptr<LfFactorTable> Snapshot_Lf_Factor_Table();
std::unique_ptr<LfFactorTable> Prepare_Lf_Factor_Table(std::unique_ptr<LfFactorTable> table);
void Normalise_Lf_Factor_Rows();
std::unique_ptr<LfFactorTable> Reset_Lf_Factor_Table(std::unique_ptr<LfFactorTable> table, int type);

// Text form: " %d %d" (row count, type), then " %d %.2f %.2f" per row
// (number, psi, gamma_F). Write: 1 on success. Read: the table, or none when
// the head, a row, the type or the count cannot be taken.
int Write_Lf_Factor_Table(std::FILE* f, const LfFactorTable& table);
std::unique_ptr<LfFactorTable> Read_Lf_Factor_Table(std::FILE* f);

// The note on standard tables (code page 850 lines): the road-traffic lines
// only for the road-bridge checks that ask for them, the lanes line always.
std::vector<std::string> Standard_Factor_Note_Lines();

// The sheet; returns the resulting table (a snapshot on OK, the prepared
// table on cancel).
std::unique_ptr<LfFactorTable> Edit_Lf_Factor_Table(std::unique_ptr<LfFactorTable> table);
