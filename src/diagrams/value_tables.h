#pragma once
// Result value tables of one part of the result view, written as "#SHOWTABLE"
// blocks of the print file with the layout of a table format: a point table
// (one row per vertex in a clipping window), grid tables (one row per
// occupied grid point or grid cell) and an object table (one row per object
// with values). The row writer, the footer lines and the header cells are
// shared with the line tables along the beam.
//
// Every value is read with its status: 1 present, 2 error, 4 no value for
// this object, 8 empty. A status with neither 1 nor 8 ends the reading of
// the object: an error stops the table (which is still closed with its
// footer), anything else skips the object.
//
// The writers answer false when a required argument is missing or when the
// table could not be written completely (a status error, a row that failed,
// a failed write); the block is closed with its footer where possible.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "diagrams/table_formats.h"
#include "diagrams/table_props.h"
#include "geometry/boxes.h"
#include "geometry/geometric.h"
#include "geometry/vectors.h"
#include "geometry/range_array.h"

struct KavTable;
class Geometric;
class GeoGroup;
class Point;

// Row status words.
constexpr std::int32_t ROW_VALUE_PRESENT = 0x1;
constexpr std::int32_t ROW_FILL_SECTION = 0x4;   // filler 0xA7
constexpr std::int32_t ROW_FILL_DASH = 0x8;      // filler '-'
constexpr std::int32_t ROW_VALUE_MARKED = 0x1000000;
constexpr std::int32_t ROW_FILL_BLANK = 0x2000000;

// Object table flag: no number column.
constexpr int OBJECT_TABLE_NO_NUMBER = 0x100;

// How reading the codes of one object ended.
enum class ValueRead { Ok, Skip, Stop };
// Reads the codes of an object into values and status (both sized to the
// codes); Skip or Stop by the status rule above.
ValueRead Read_Object_Values(const Geometric* object, std::span<const int> codes, float* values,
                             std::int32_t* status);

// One table row from row template `templateIndex`: the integers, then the
// values by their status words (null status: all printed). True when the
// row was written.
bool Write_Table_Row(TableOutput out, const TableFormat* format, int templateIndex, const int* ints, int intCount,
                     const float* values, int valueCount, const std::int32_t* status);
// The same; with neither integers nor values the template is printed as it is.
bool Write_Row_Or_Plain(TableOutput out, TableFormat* format, int templateIndex, const int* ints, int intCount,
                        const float* values, int valueCount, const std::int32_t* status);

// Footer group 1: line 0 with the minima, line 1 with the maxima (0 to 24
// values; more leave the lines as they are).
void Format_Footer_Lines(TableFormat* format, int count, const float* minima, const float* maxima);
// The "#SHOWTABLE" header of a table whose footer group 1 will hold
// `footerValues` minima and maxima. The header counts the footer lines the
// table prints: they are formatted (with zeros) before it is written, so the
// count is this table's and not what the format's last table left in them
// (the first table of a run said 0 where it printed a minimum and a maximum).
bool Write_Table_Header(TableOutput out, TableFormat* format, int footerValues);
// The x, y extent of the box, then the n bounds of the ranges.
void Format_Window_Footer(TableFormat* format, int n, const Box3D& box, const RangeArray& ranges);
void Fill_Part_Name_Cell(TableFormat* format, const Geometric* part);
void Fill_Path_Cell(TableFormat* format);
void Fill_Tolerance_Cell(TableFormat* format, float percent, float absolute);

// Widens maxima[i] by |value| of every present value of the point's codes
// and ORs the statuses into statusUnion (when given). False when the reading
// stopped at an error.
bool Accumulate_Max_Abs_Values(const Geometric* point, std::span<const int> codes, float* maxima,
                               std::int32_t* statusUnion);

// Widens the column ranges by a row's values: value i widens column i mod n.
inline void Widen_Column_Ranges(RangeArray& ranges, int n, const float* values, const std::int32_t* status,
                                int count) {
    if (n <= 0) return;
    for (int i = 0, column = 0; i < count; ++i) {
        if (!status || (status[i] & ROW_VALUE_PRESENT)) ranges.uniteAt(column, Box1D{values[i], values[i], 0});
        if (++column == n) column = 0;
    }
}

// The busy hook after every written row.
void Table_Row_Written();

// ---- writers -------------------------------------------------------------------

bool Write_Point_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                       PointFilterFn pointFilter, const Box2D& window, float percent, float absolute);
bool Write_Object_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                        const Box2D& window, MemberFilterFn objectFilter, int flags);

// The grid writers: over the window, with the given spacing and origin.
// The point grid places, at every grid point inside an element, the point
// that pointInElement makes for it; the cell grid collects per cell the
// value ranges that the grid adder adds. elementWindow gives an element's
// plane box (null: x and y of its bounding box).
bool Write_Grid_Point_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                            const Box2D& window, const std::array<float, 2>& spacing,
                            const std::array<float, 2>& origin, PointInElementFn pointInElement,
                            Box2D (*elementWindow)(Geometric*));
bool Write_Grid_Cell_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                           const Box2D& window, const std::array<float, 2>& spacing,
                           const std::array<float, 2>& origin, GridAdderFn gridAdder,
                           Box2D (*elementWindow)(Geometric*));

bool Write_Point_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                            PointFilterFn pointFilter, const Box2D& window, float percent, float absolute);
bool Write_Point_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                              PointFilterFn pointFilter, const Box2D& window, float percent, float absolute);
// The grid writers over the whole column set and over its first half (the
// elements' windows from Element_Window).
bool Write_Grid_Point_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                 const Box2D& window, const std::array<float, 2>& spacing,
                                 const std::array<float, 2>& origin, PointInElementFn pointInElement);
bool Write_Grid_Point_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                   const Box2D& window, const std::array<float, 2>& spacing,
                                   const std::array<float, 2>& origin, PointInElementFn pointInElement);
bool Write_Grid_Cell_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                const Box2D& window, const std::array<float, 2>& spacing,
                                const std::array<float, 2>& origin, GridAdderFn gridAdder);
bool Write_Grid_Cell_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                  const Box2D& window, const std::array<float, 2>& spacing,
                                  const std::array<float, 2>& origin, GridAdderFn gridAdder);
bool Write_Object_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                             const Box2D& window, MemberFilterFn objectFilter, int flags);
bool Write_Object_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                               const Box2D& window, MemberFilterFn objectFilter, int flags);

// ---- show variants: the table written into "TAB.TMP" of the component and
// shown in the table window; the file is removed on every path. 0 when an
// argument is missing or the table could not be written, else the result of
// Show_Table_File.

// The position record handed to the table window: 13 ints made once and kept
// for the process; flags 512, the placement rectangle x0, y0, x1, y1 of
// Sheet_Placement_Area, its centre, entry 10 the value 1; entries 11 to 13
// are cleared before every use, entries 8 and 9 are never set.
std::span<const int> Table_Sheet_Position();

// Reads the one-table file back, shows it and removes the file; the result
// of the removal (0 removed). While the window shows the table, tableOut
// (when given) holds it; it is null again afterwards.
int Show_Table_File(const std::string& path, const char* title, int titleArg, int sheetArg,
                    const KavTable** tableOut = nullptr);
int Show_Point_Table(TableFormat* format, std::span<const int> codes, GeoGroup* part, PointFilterFn pointFilter,
                     const Box2D& window, const char* title, int titleArg, int sheetArg,
                     const KavTable** tableOut = nullptr);
int Show_Grid_Point_Table(TableFormat* format, std::span<const int> codes, GeoGroup* part, const Box2D& window,
                          const std::array<float, 2>& spacing, const std::array<float, 2>& origin,
                          PointInElementFn pointInElement, const char* title, int titleArg, int sheetArg,
                          const KavTable** tableOut = nullptr);
int Show_Grid_Cell_Table(TableFormat* format, std::span<const int> codes, GeoGroup* part, const Box2D& window,
                         const std::array<float, 2>& spacing, const std::array<float, 2>& origin,
                         GridAdderFn gridAdder, const char* title, int titleArg, int sheetArg,
                         const KavTable** tableOut = nullptr);

// ---- element adapters ------------------------------------------------------------

Point* As_Point(Geometric* object);
Point* No_Line_Edge_Point(Geometric* object);
// The object as a point when it is a vertex of an area model.
Point* Area_Vertex_Point(Geometric* object);
// A new point on the element at the plane point (x, y), null when the point
// lies outside (plane triangles and quadrilaterals of the view, and area
// elements by their corners' x and y).
Point* Point_In_Element(Geometric* element, float x, float y);
// The plane box of an element: x and y of its bounding box (empty, all 0,
// when it has none).
Box2D Element_Window(Geometric* element);
// The element's plane box with z 0 on both sides.
Box3D Element_Box3D(Geometric* element);
// The plane coordinates stored in a vertex of a spatial area model; (0, 0)
// for any other point.
Vec2f Area_Vertex_Plane_Point(const Point* object);
// The plane point of the parameters (u, v) of a spatial area triangle
// (linear in its corners' plane coordinates) or quadrilateral (bilinear);
// (0, 0) for any other element.
Vec2f Tri_Param_Point(const Area* element, const UV& uv);
Vec2f Quad_Param_Point(const Area* element, const UV& uv);
// Adds an area model's object to the cell grid: its vertices as points at
// their plane positions, triangles and quadrilaterals over their whole
// parameter range; 0 for anything else.
int Add_Area_Element_To_Grid(Geometric* object, void* grid, void* gridData, int flags);
// Adds a point's values to the cell grid at its plane position; 0 for
// anything that is not a point.
int Add_Line_Vertex_To_Grid(Geometric* object, void* grid, void* gridData, int flags);
