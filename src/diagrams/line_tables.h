#pragma once
// Line tables: result values along a line of the result view, one row per
// vertex met along the edges of a part (the beam sections of the beam view,
// or a straight cut), with the vertex's station as the first value column
// and its node number as the row's integer. Rows are thinned: a row must
// reach a threshold, a row equal to the previous one is dropped, and with
// options only node points, the extremes of each stretch between node points
// and the points needed to follow the course of the values within a
// tolerance remain; extremes can be printed marked.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "diagrams/table_formats.h"
#include "diagrams/table_props.h"

class FEViewLineCut;
class Geometric;
class GeoGroup;

// A line table has at most this many value codes; more are cut off and
// reported.
constexpr int LINE_TABLE_MAX_CODES = 30;

// lineBits of the options.
constexpr std::uint32_t LINE_KEEP_NODES = 0x1;
constexpr std::uint32_t LINE_KEEP_EXTREMES = 0x2;
constexpr std::uint32_t LINE_ADD_INTERMEDIATE = 0x4;
// Format options.
constexpr long LINE_FOOTER_NO_STATION = 0x1;
constexpr long LINE_EXTREMES_BY_MAGNITUDE = 0x2;
constexpr long LINE_MARK_EXTREMES = 0x4;

// Point flags.
constexpr std::int32_t CUT_POINT_NODE = 0x1000000;
constexpr std::int32_t CUT_POINT_EXTREME = 0x2000000;
constexpr std::int32_t CUT_POINT_INTERMEDIATE = 0x4000000;

// Consulted for every group before it is tabulated: 0x1000 abandon the
// table, 0x2 tabulate each member separately, 0x1 skip the group; anything
// else tabulates the group as a whole.
using LineGroupCallback = int (*)(Geometric* group, void* userValue);

// One point collected from an edge end; values and status of the table's
// codes in their first places.
struct CutPoint {
    float station = 0;
    float y = 0, z = 0;
    std::array<float, LINE_TABLE_MAX_CODES> values{};
    int number = 0;
    std::array<std::int32_t, LINE_TABLE_MAX_CODES> status{};
    Geometric* part = nullptr;
    std::int32_t flags = 0;
};

// False when the format, codes, part or vertex lookup is missing, or when the
// table could not be written completely (an error value, a failed row).
bool Write_Line_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                      PointFilterFn vertexLookup, const LineTableOptions* options, LineGroupCallback preCallback,
                      void* userValue);
bool Write_Line_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                           PointFilterFn vertexLookup, const LineTableOptions* options, LineGroupCallback preCallback,
                           void* userValue);
bool Write_Line_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                             PointFilterFn vertexLookup, const LineTableOptions* options,
                             LineGroupCallback preCallback, void* userValue);

// Header line (group, line) described from a cut, its reference object and
// the format "XY_CUT_DESC".
void Fill_Cut_Description_Cell(TableFormat* format, int group, int line, const FEViewLineCut* cut);
// A heading line naming the part (and its parent part) inside the table.
bool Write_Part_Heading_Row(TableOutput out, const TableFormat* format, const Geometric* part);
