#pragma once
// The output-scope settings of the print list carried in the input file's
// section "globale Daten": 33 integers (room for 50) and 50 triples.

#include <array>
#include <cstdio>
#include <string>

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

// The user text blocks "_TX0.LST" to "_TX3.LST" of the component in the
// environment's text editor. The job file "#EDIT.JOB" in the TEMP folder
// names the file, the window's rows and columns and, for a read-only view,
// "READONLY"; the editor is "LOMBRIX" of the EXEC folder, started with the
// title (blanks become "~") while a notice asks the user to end it. 0, or 4
// without TEMP, 2 when the job file cannot be written, 5 without EXEC.
int Spawn_Text_Editor(const std::string& file, const std::string& title, int read_only, int rows, int columns);
// Block n (0 to 3) with its title; other n: nothing.
void Edit_Text_Block(int n);
