#pragma once
// The result data behind the result chapters of the print list: the record
// Result_Arrays that one chapter item list (a load case, an action or a
// design check) is prepared into, the value function and the column sets
// the beam view asks while it writes tables and plots, the descriptors that
// tie each table and plot to its table format, and the three result tables
// (the beam line table, the support table and the fastener table).
//
// Value codes: 100 is the point's x in every set; 2000 + k is code k of the
// beam set, 1000 + k of the support set, 5000 + k of the point-condition set.

#include <array>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "diagrams/table_props.h"
#include "diagrams/xy_plot.h"
#include "geometry/geometric.h"

// Chapter types of the result arrays (an item list is chosen by the type
// modulo 100).
enum RESULT_CHAPTER_TYPE : int {
    CHAPTER_SYSTEM = 0, CHAPTER_LOAD_CASE = 2, CHAPTER_SUMMARY = 5, CHAPTER_ACTION = 6,
    CHAPTER_ULS = 15, CHAPTER_DEFLECTION_RARE = 16, CHAPTER_DEFLECTION_QUASI = 17,
    CHAPTER_FIRE = 18, CHAPTER_VIBRATION = 19, CHAPTER_DEFLECTION_EC5 = 26
};

struct ResultSetView {
    int number = 0;  // 1 beam, 2 supports, 3 point conditions; 0 not prepared
    int reserved = 0;
    const double* x = nullptr;
    const double* const* values = nullptr;  // per code
    const double* scale = nullptr;          // per code
    const int* codeMasks = nullptr;         // per code; -1 no condition
    const int* pointMasks = nullptr;        // per point
    int xStride = 1;
    int codeCount = 0;
    int pointCount = 0;
    int valueStride = 0;
};

struct ResultArrays {
    int chapterType = -1;
    int number = 0;
    int second = 0;
    const void* source = nullptr;
    std::string heading;  // code page 850, at most 199 characters
    std::array<ResultSetView, 3> sets;  // beam (2000), supports (1000), conditions (5000)
};

extern ResultArrays Result_Arrays;
extern ResultArrays* Current_Result_Arrays;

// Fills Result_Arrays for one item list; 1 when filled. The index is the
// solver load-case slot (type 2) or the extremisation (type 6).
int Holzprv_Prepare_Result_Arrays(int chapterType, int index);
// The value of a code at point p of result set r (0 beam, 1 supports, 2
// conditions) of Current_Result_Arrays; status 1, or 8 with 0 when empty.
double Holzprv_Result_Value(int set, int point, VALUE_STATUS* status, int code);
// The values of one code at several points of a set, each as
// Holzprv_Result_Value gives it, narrowed to float.
void Holzprv_Result_Values(int set, std::span<const std::int32_t> points, int code, float* values,
                           VALUE_STATUS* status);
// The value codes of a result id's columns; empty for an unknown id.
std::span<const int> Holzprv_Column_Set(int resultId);
// The slots a chapter type needs (15, 30, 5, 55 …; -1 for an unknown type).
int Result_Slot_Count(int chapterType);
// The load-case and action deflections are shown in mm of the characteristic
// stiffness: scaled by Deflection_Display_Factor (model/norm.h).

// ---- Descriptors ----

// What a chapter item names (the data of a row of the result selection
// lists): a long name and a table or a plot.
struct ResultItemRow {
    const char* longName = nullptr;  // code page 850
    const ResultTableDescriptor* table = nullptr;
    const ResultPlotDescriptor* plot = nullptr;
};

// Every table descriptor and plot descriptor (tests, the format check).
std::span<const ResultTableDescriptor> Result_Table_Descriptors();
std::span<const ResultPlotDescriptor> Result_Plot_Descriptors();
const ResultTableDescriptor* Find_Result_Table_Descriptor(const char* formatName, int resultId);
const ResultPlotDescriptor* Find_Result_Plot_Descriptor(const char* formatName);

// ---- The result tables ----

// (Re)creates result table 0, 1 or 2 with its property record; null for
// another index.
TableProps* Holzprv_Create_Result_Table(int index);
// The table of that index, created when missing.
TableProps* Result_Table(int index);
struct ResultTableRecord {
    const PropRecordOps* ops = nullptr;
    void* record = nullptr;
};
ResultTableRecord& Result_Table_Record(int index);
// Tests: drop the tables and their records.
void Reset_Result_Tables();


// Chapter items of the print list's result part.
// Kinds of an item: an XY plot along the beam or one of the three result tables.
enum RESULT_ITEM_KIND : int {
    RESULT_ITEM_PLOT = 0, RESULT_ITEM_BEAM_TABLE = 1, RESULT_ITEM_SUPPORT_TABLE = 2, RESULT_ITEM_FASTENER_TABLE = 3
};
// {print selection key, availability bits}; a key of 0 or less is no key,
// availability 0 no condition.
struct ResultSelectionFilter {
    int key = 0;
    int availability = 0;
};
struct ResultChapterItem {
    int kind = RESULT_ITEM_PLOT;
    const ResultItemRow* row = nullptr;
    // One pair for a table, one per curve of the row for a plot; may be empty.
    std::vector<ResultSelectionFilter> filter;
    // Four rows by the reinforcements present (both, left only, right only,
    // neither), replacing the row; empty when the item has none.
    std::array<const ResultItemRow*, 4> variants{};
    bool hasVariants = false;
};
// The variant index by the reinforcements present: 0 both, 1 left only, 2
// right only, 3 neither.
int Result_Variant_Index();

// Prints the headings due before the first item of an item list (the result
// chapters define it).
void Holzprv_Print_Chapter_Heading(std::FILE* file);
extern int Result_Item_Heading_Done;

// Writes one table item over the view object with result table `index`.
void Holzprv_Print_Table_Item(std::FILE* file, const ResultChapterItem& item, Geometric* view, int index);
// The property set shared by every result plot, made by the first plot item.
class XYPlotProps;
XYPlotProps& Result_Plot_Props();
// Writes one plot item; the number of curves written (0 for none).
int Holzprv_Print_Plot_Item(std::FILE* file, const ResultChapterItem& item, Geometric* view);

// Result-table row callbacks: the support and fastener nodes of the beam view.
bool Is_Beam_Node(Geometric* object, int userData);
bool Is_Beam_Spring_Node(Geometric* object, int userData);
