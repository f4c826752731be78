#pragma once
// The result part of the print list: a print file of its own ("_ERG.KAV" in
// the component folder) with the chapters of load-case results, action
// results and design-check results, each a fixed list of items (XY plots
// along the beam, the beam line table, the support table and the fastener
// table), gated by the print selection and by the results available. The
// print-list driver includes the file.
//
// Each chapter heading is printed once per print run before the first item
// actually written in that chapter, and each item heading once per item
// list before its first written item.

#include <array>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "diagrams/result_tables.h"

// One heading state per chapter: system, load cases, summary, actions,
// load-bearing capacity, deflection, deflection quasi-permanent, fire,
// vibration; 1 not yet printed in this run, 2 printed.
extern std::array<int, 9> Chapter_Heading_State;

// The item list of a chapter type (type modulo 100); empty when it has none.
std::span<const ResultChapterItem> Result_Chapter_Items(int chapterType);
// The chapter heading (level 1) of a chapter type, null when it has none;
// code page 850.
const char* Result_Chapter_Heading(int chapterType);

// Filled by report at start-up (vibrationCheck): the floor-vibration part is
// the report's writer, and diagrams cannot link report. Left unset, the part
// is left out.
struct ResultChapterHooks {
    // The floor-vibration part (key 19001 with its explanations, else 19002).
    std::function<void(std::FILE* file, int key)> vibrationCheck;
    // Empty by design: tests put a failing or an oversized stream between the
    // result part and its file here. Unset: Print_With_Result_Beam_View.
    std::function<int(std::FILE* file, const std::function<int(std::FILE*)>& writer)> printWithBeamView;
};
ResultChapterHooks& Result_Chapter_Hooks();

// Writes the item list of the arrays' chapter type; 1 when all was written
// without a stream error, 0 on a null argument, a chapter type without an
// item list or a stream error.
int Holzprv_Print_Result_Items(std::FILE* file, ResultArrays* arrays);
// Writes all result chapters; 1 when every item list was written, 0 when the
// file is null or an item list failed (the print is then incomplete).
int Holzprv_Print_Results(std::FILE* file, int argument);
// Writes the result part into the component file of that suffix (null:
// "_ERG.KAV"); the print callback's result, or 0 when the file could not be
// written completely, in which case no file is left.
int Write_Result_Part_File(const char* suffix);
// The names of the table formats the last result part needed and the run
// does not have, sorted: each a table or a diagram title left out of it
// (the run is then noted as failed). Empty when nothing was left out.
const std::vector<std::string>& Result_Part_Missing_Formats();
// Builds the beam's view of the results, calls the writer with the file and
// deletes the view; the writer's result, 0 when the view could not be built.
int Print_With_Result_Beam_View(std::FILE* file, const std::function<int(std::FILE*)>& writer);
// The message box of a failed print file.
void Holzprv_Report_Print_Error();

// Tests: heading states and flags back to their start.
void Reset_Result_Chapters();

// The beam as the result part describes it to the beam view: the bar that
// holds result point i of the beam, support and point-condition result sets
// (with the point's x, its place in the bar and the bar's section index);
// a bar's number (-1 for none), its start x in m (-1.0 for none), the next
// bar of the list (none after the last or for none), and whether a bar is
// given.
const void* Beam_Source_Beam_Point(int i, double* x, double* t, int* section);
const void* Beam_Source_Support_Point(int i, double* x, double* t, int* section);
const void* Beam_Source_Condition_Point(int i, double* x, double* t, int* section);
int Beam_Source_Bar_Number(const void* bar);
double Beam_Source_Bar_X(const void* bar);
const void* Beam_Source_Next_Bar(const void* bar);
int Beam_Source_Valid(const void* bar);

// The column set of a result id as the beam view hands it to the table
// writers (its print callback answers a pointer to one of these).
struct ColumnSet {
    const int* codes = nullptr;
    int count = 0;
};
const ColumnSet* Result_Column_Set_Record(int resultId);

// Connects the result part to the beam view of the view model and the view
// model's table formats to the table formats of this library: the beam-view
// source from the beam's bars and the solver's result points, the column
// sets, the empty view of the result tables. Run once at start-up.
void Install_Result_Print_Hooks();
