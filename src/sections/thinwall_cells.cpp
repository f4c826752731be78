// The cell equations of closed cells: one buffer holding the list of cells, the
// n x n circulation matrix and three right-hand sides, and the eliminations of
// the symmetric systems (cells without flexibility drop out).

#include "sections/thinwall_cells.h"

#include "base/counted_alloc.h"

#include <new>

// Holds and solves the small linear systems that give closed cells their circulating flows. One
// static buffer serves every caller, so a new system overwrites the last. A caller appends its
// cells first, then clears the values, adds up the matrix and right-hand sides, and calls a
// solver, which leaves the solutions where the right-hand sides stood.
DwqbCellBuffer& Dwqb_Cell_Buffer() {
    static DwqbCellBuffer buffer;
    return buffer;
}

void Reset_Dwqb_Cell_Buffer() { Dwqb_Cell_Buffer() = DwqbCellBuffer{}; }

int Dwqb_Realloc_Cells_Buffer(int first_line, int side_word) {
    DwqbCellBuffer& b = Dwqb_Cell_Buffer();
    const int n = b.count + 1;
    if (n > b.capacity) {
        const int capacity = b.count + 11;
        bool ok = b.capacity_limit < 0 || capacity <= b.capacity_limit;
        if (ok) {
            try {
                // sized from the element types: the entries and (c*c + 3c) doubles
                b.cells.reserve(static_cast<std::size_t>(capacity));
                // With no cells yet the capacity becomes 11, and room is made for 121 + 33 = 154
                // doubles.
                b.values.reserve(static_cast<std::size_t>(capacity) * capacity + 3 * static_cast<std::size_t>(capacity));
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        if (!ok) {
            Print_Log("REALLOC_DWQB_CELLS_BUFFER: ncells = %d, Speicherfehler !!!\n", n);
            return 0;
        }
        b.capacity = capacity;
    }
    b.count = n;
    b.cells.resize(static_cast<std::size_t>(n));
    b.cells[static_cast<std::size_t>(n - 1)] = DwqbCellListEntry{first_line, side_word};
    // The count is the row stride and fixes where the right-hand sides begin, so values filled in
    // for a smaller count lose their place. Fill only after the last append.
    b.values.resize(static_cast<std::size_t>(n) * n + 3 * static_cast<std::size_t>(n));
    return 1;
}

void Dwqb_Clear_Cell_Values() {
    DwqbCellBuffer& b = Dwqb_Cell_Buffer();
    b.values.assign(static_cast<std::size_t>(b.count) * b.count + 3 * static_cast<std::size_t>(b.count), 0.0);
}

namespace {

// Works in place, so M is used up afterwards. Example: rows (4, -1) and (-1, 4) with right side
// (2, 7) give c = -0.25, a second diagonal of 3.75 and 7.5 beside it, hence 7.5 / 3.75 = 2 and
// then (2 + 2) / 4 = 1.
void Solve_Cell_Equations(double* M, double* const* b, int nb, int n) {
    auto m = [&](int i, int j) -> double& { return M[static_cast<std::size_t>(i) * n + j]; };
    for (int i = 0; i < n; ++i) {
        if (m(i, i) == 0) continue;
        for (int j = i + 1; j < n; ++j) {
            if (m(j, j) == 0) continue;
            const double c = m(j, i) / m(i, i);
            for (int k = i + 1; k < n; ++k)
                if (m(k, k) != 0) m(j, k) -= c * m(i, k);
            for (int r = 0; r < nb; ++r) b[r][j] -= c * b[r][i];
        }
    }
    for (int j = n - 1; j >= 0; --j) {
        for (int r = 0; r < nb; ++r) {
            if (m(j, j) == 0) {
                b[r][j] = 0;
                continue;
            }
            double s = b[r][j];
            for (int k = j + 1; k < n; ++k)
                if (m(k, k) != 0) s -= m(j, k) * b[r][k];
            b[r][j] = s / m(j, j);
        }
    }
}

}  // namespace

void Dwqb_Solve_Cells3(double* M, double* b1, double* b2, double* b3, int n) {
    double* b[3] = {b1, b2, b3};
    Solve_Cell_Equations(M, b, 3, n);
}

void Dwqb_Solve_Cells1(double* M, double* b, int n) {
    double* bb[1] = {b};
    Solve_Cell_Equations(M, bb, 1, n);
}
