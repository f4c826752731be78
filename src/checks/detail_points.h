#pragma once
// Detail check points ("Detailnachweispunkte"): places of the beam for which
// the print list gives a detailed account. Node points name a node of the
// bar list (its closing record, the beam's end node, included); bar points a
// position on a bar, measured from the bar's start or end node. Each point
// carries eighteen scope values telling what is printed for it. The bar
// points are also made nodes of the solver, so that results exist exactly
// there, and the point checks of built-up sections and CLT floors keep a
// utilisation row for every evaluation at a bar point.
//
// The points are stored in the checks section of the component input file
// as the block "#SPECIALPOINTS 2".

#include <array>
#include <cstdio>
#include <vector>

struct BeamBar;

inline constexpr int DETAIL_SCOPE_SIZE = 18;
using DetailScope = std::array<int, DETAIL_SCOPE_SIZE>;

// Scope modes.
enum DETAIL_SCOPE_MODE { DETAIL_SCOPE_MAXIMAL = 0, DETAIL_SCOPE_STANDARD = 1, DETAIL_SCOPE_INDIVIDUAL = 2 };

struct DetailNodePoint {
    int node = 0;  // number of a record of the bar list
    int mode = DETAIL_SCOPE_STANDARD;
    DetailScope scope{};
};

struct DetailBarPoint {
    int bar = 0;       // number of a bar of the bar list
    int from_end = 0;  // 0 measured from the start node, 1 from the end node
    int mode = DETAIL_SCOPE_STANDARD;
    double s = 0;  // m from the chosen node
    DetailScope scope{};
};

inline constexpr DetailScope DETAIL_NODE_DEFAULT_SCOPE{1, 1, 0, 1, 1, 1, 0, 1, 1, 2, 1, 0, 1, 2, 1, 0, 0, 0};
inline constexpr DetailScope DETAIL_BAR_DEFAULT_SCOPE{1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1};

// A file may announce at most this many points of each kind; a larger count
// is taken as a block that cannot be held, and its points are not read.
inline constexpr int DETAIL_POINTS_MAX = 100000;

struct DetailPointState {
    std::vector<DetailNodePoint> node_points;
    std::vector<DetailBarPoint> bar_points;
    DetailScope node_default = DETAIL_NODE_DEFAULT_SCOPE;
    DetailScope bar_default = DETAIL_BAR_DEFAULT_SCOPE;
};
DetailPointState& Detail_Points();
void Reset_Detail_Points();

// The block "#SPECIALPOINTS 2" after the checks body; 1 unless the stream has
// an error.
int Write_SpecialPoints_Section(std::FILE* f);
// Searches the keyword from the start of the stream and reads the block of
// version 0, 1 or 2; 1 unless the stream has an error (also without block).
int Read_SpecialPoints_Section(std::FILE* f);
// The export block "SPECIALPOINTS" of the valid points; 1 unless the stream
// has an error.
int Write_SpecialPoints_Export(std::FILE* f);

// The record of the bar list with this number; with `with_end_node` the
// closing record counts too. Null when there is none.
BeamBar* Detail_Record_Of(int number, bool with_end_node);
// Validity against the current bar list.
bool Is_Valid_Detail_Node_Point(const DetailNodePoint& p);
bool Is_Valid_Detail_Bar_Point(const DetailBarPoint& p);

int Count_Detail_Bar_Points();
// The k-th valid bar point (k from 0, in array order): its bar, absolute x
// (m), scope and 18 through the optional outputs. 1 when found, else 0.
int Get_Detail_Bar_Point(int k, BeamBar** bar, double* x, const DetailScope** scope, int* scope_count);
int Count_Detail_Node_Points();
int Get_Detail_Node_Point(int k, BeamBar** record, const DetailScope** scope, int* scope_count);

// Makes the absolute x of every valid bar point a node of the solver. 1.
int Add_Detail_Points_To_Solver();
