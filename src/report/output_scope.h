#pragma once
// The output-scope settings of the print list carried in the input file's
// section "globale Daten": 33 integers (room for 50) and 50 triples.

#include <array>
#include <cstdio>

struct OutputScope {
    std::array<int, 50> s{};
    std::array<std::array<int, 3>, 50> triples{};
};
OutputScope& Output_Scope();
// Sets s0 to s49 to 0; the triples stay.
void Reset_Output_Scope();
// Tests: everything to 0.
void Clear_Output_Scope_All();

// Reads the block as written by the given format version of "globale Daten":
// 0 on success, 1 at the first value missing.
int Read_Output_Scope(std::FILE* f, int version);
// The 63 lines of the current form; 0 on success, 1 when a write failed.
int Write_Output_Scope(std::FILE* f);
