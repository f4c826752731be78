#pragma once
// The cell equations of closed cells: one buffer holding the list of cells,
// the n x n circulation matrix and three right-hand sides, and the
// eliminations of the symmetric systems (cells without flexibility drop out).

#include <vector>

struct DwqbCellListEntry {
    int first_line = -1;
    int side_word = 0;
};

struct DwqbCellBuffer {
    std::vector<DwqbCellListEntry> cells;
    std::vector<double> values;   // n*n matrix (row-major), then three vectors of n
    int capacity = 0;             // cells the buffer holds room for
    int count = 0;
    // Largest capacity the buffer may grow to (tests lower it to see the
    // failure of a growth); negative = no limit.
    int capacity_limit = -1;
    double* matrix() { return values.data(); }
    double* rhs(int k) { return values.data() + static_cast<std::size_t>(count) * count + static_cast<std::size_t>(k) * count; }
};
DwqbCellBuffer& Dwqb_Cell_Buffer();
void Reset_Dwqb_Cell_Buffer();

// Appends a cell (grows the buffer by 11 cells at a time); 0 when the buffer
// cannot grow, with the log line and the buffer as it was.
int Dwqb_Realloc_Cells_Buffer(int first_line, int side_word);
// Clears the n*n + 3n values of the current count.
void Dwqb_Clear_Cell_Values();

// Gaussian elimination without pivoting of the symmetric matrix; rows with a
// zero diagonal give 0. The solutions replace the right-hand sides.
void Dwqb_Solve_Cells3(double* M, double* b1, double* b2, double* b3, int n);
void Dwqb_Solve_Cells1(double* M, double* b, int n);
