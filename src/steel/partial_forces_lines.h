#pragma once
// Plastic check of a thin-walled section by the partial internal forces of
// its wall lines: the preparation of the request, the options with the
// decision on warping, the call of the line-method component through its
// operations table, and the reports. The component itself is not part of
// the program: without an installed table every run ends without result.

#include "sections/steel_section_records.h"
#include "steel/partial_forces.h"

#include <cstdio>
#include <memory>
#include <vector>

struct TsvLinesOptions {
    int word = 0;
    int passed = 0;
    double alpha = 0, yS = 0, zS = 0, yM = 0, zM = 0;
    double L = 100.0;
    double further = 0;
};

inline constexpr int TSV_LINES_COMPUTED = 0x10;
inline constexpr int TSV_LINES_NO_WARPING = 0x10000;
inline constexpr int TSV_LINES_VALID = 0x1000000;

// Nineteen fields; those the reports read are named.
struct TsvLinesResult {
    int flags = 0;
    double f_pl = 0, U_pl = -1.0;
    double component_3_9[7] = {};
    double B_R = 0;
    double component_11 = 0;
    double V_y = 0, V_z = 0;
    double component_14 = 0;
    double M_y = 0, M_z = 0;
    double component_17_18[2] = {};
};

struct TsvLine {
    int number = 0;
    int kind = 0;                 // 1 weld line
    double angle = 0;
    double V_y = 0, V_z = 0, T = 0;
    double U_tau = 0;
    double y_s = 0, z_s = 0, w_s = 0;
    double t = 0, b = 0;
    double N = 0, M_y = 0, M_z = 0;
    double U_sigma = 0, U = 0;
    int part = -1;                // -1 none, else printed as a, b, c ...
};

struct TsvLineList {
    std::vector<TsvLine> records;
    int count = 0;
    int capacity = 0;
};

// The operations of the line-method component, an outside component:
// nothing in this program installs them.
struct LineMethodOps {
    void* (*open)(double key, void* user) = nullptr;
    int (*compute)(void* handle, const TsvLinesOptions* options, const TsvForces* forces, const TsvLimits* limits,
                   TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out, void* user) = nullptr;
    void (*release)(void* handle, void* user) = nullptr;
    void* user = nullptr;
};
// Installs (or with null removes) the table; the kept handle is released.
void Set_Line_Method_Ops(const LineMethodOps* ops);
void* Get_Line_Method_Handle(double key);
int Run_Line_Method(void* handle, const TsvLinesOptions* options, const TsvForces* forces, const TsvLimits* limits,
                    TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out);

int Is_Tsv_Lines_Applicable(const SteelSectionDescription* description, int flag, const SteelSectionName* name);
int Prepare_Tsv_Lines(const int* option_word, const SteelSectionDescription* description, SteelSectionRequest* request,
                      const SteelSectionName* name);
int Calc_Tsv_Lines(const TsvForces* forces, const TsvLimits* limits, const TsvLinesOptions* options,
                   TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out);
int Calc_Tsv_Lines_For_Request(const TsvForces* forces, const TsvLimits* limits, const SteelSectionDescription* description,
                               const SteelSectionRequest* request, int ignored, TsvLinesResult* result,
                               std::unique_ptr<TsvLineList>* list_out);
int Calc_Tsv_Lines_Core(const TsvForces* forces, const TsvLimits* limits, const TsvLinesOptions* options,
                        TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out);
int Write_Tsv_Lines_Report(std::FILE* stream, int ignored, const char* prefix, const TsvForces* forces,
                           const TsvLinesResult* result, const TsvLineList* list);
int Write_Tsv_Lines_Geometry(std::FILE* stream, int ignored, const char* prefix);

// The list (created when empty) with room for count records; null when
// memory runs out.
TsvLineList* Alloc_Tsv_Line_List(std::unique_ptr<TsvLineList>& list, int count);
void Free_Tsv_Line_List(std::unique_ptr<TsvLineList>& list);
TsvLine* Find_Tsv_Line(TsvLineList* list, int number);
