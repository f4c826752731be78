#pragma once
// The property set of one result table of the print list: which part of the
// result view it tabulates, whether the values stand at the nodes, on a grid
// or per component, the clipping window and grid spacing (computed from the
// part's extent unless the user fixed them) and, for a line table (values
// along the beam), which values are printed. It turns itself into and from a
// TablePropsRecord and writes its table through the value-table writers with
// a table format "<base name><mode>".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "diagrams/property_records.h"
#include "diagrams/table_formats.h"
#include "geometry/boxes.h"
#include "printlist/kav_render.h"

class Geometric;
class GeoGroup;
class Point;
class ViewSelectionList;
struct ViewSelectionListRow;
class ViewTree;

// Flags.
inline constexpr std::uint32_t TABLE_PENDING = 0x01;
inline constexpr std::uint32_t TABLE_USER_SPACING = 0x02;
inline constexpr std::uint32_t TABLE_USER_WINDOW = 0x04;
inline constexpr std::uint32_t TABLE_LINE = 0x08;
inline constexpr std::uint32_t TABLE_SPARE_KIND = 0x10;
inline constexpr std::uint32_t TABLE_COMPONENTS = 0x40;
inline constexpr std::uint32_t TABLE_RUNTIME_BITS = 0x10A1;  // never stored in a record
inline constexpr std::uint32_t TABLE_SPECIAL_MASK = 0x58;

// Modes.
inline constexpr int TABLE_MODE_NODES = 0;
inline constexpr int TABLE_MODE_GRID = 1;
inline constexpr int TABLE_MODE_MINMAX_GRID = 2;
inline constexpr int TABLE_MODE_COMPONENTS = 3;

// Extents.
inline constexpr int TABLE_EXTENT_WHOLE = 0;
inline constexpr int TABLE_EXTENT_SELECTED = 1;

// lineBits.
inline constexpr std::uint32_t LINE_EDGE_VALUES = 0x01;
inline constexpr std::uint32_t LINE_EXTREME_VALUES = 0x02;
inline constexpr std::uint32_t LINE_INTERMEDIATE_VALUES = 0x04;
inline constexpr std::uint32_t LINE_VALUE_CHOICE = 0xF00;
inline constexpr std::uint32_t TABLE_NO_PATH_CELL = 0x10000;
inline constexpr std::uint32_t TABLE_NO_PART_CELL = 0x20000;
inline constexpr std::uint32_t TABLE_NO_PART_HEADINGS = 0x40000;

// Option bits of a table format, set from the lineBits before each write.
inline constexpr long FORMAT_NO_PATH_CELL = 0x1000;
inline constexpr long FORMAT_NO_PART_CELL = 0x2000;
inline constexpr long FORMAT_NO_PART_HEADINGS = 0x4000;

// What a table row names: the result table, the result id whose column set
// gives the columns, the table-format base name and the descriptor flags
// (0x20 paired writers, 0x80 the descriptor's filter is the object filter,
// 0x100 fastener table).
struct ResultTableDescriptor {
    int table = 0;
    int resultId = 0;
    const char* formatName = nullptr;
    int flags = 0;
    bool (*filter)(Geometric* object, int userData) = nullptr;
};

using PointFilterFn = Point* (*)(Geometric* object);
using PointInElementFn = Point* (*)(Geometric* element, float x, float y);
using GridAdderFn = int (*)(Geometric* object, void* grid, void* gridData, int flags);
using MemberFilterFn = bool (*)(Geometric* member, int userData);
using MemberBoxFn = void (*)(Box3D& box, Geometric* member, int userData);

// The options the line-table writer gets, in this order.
struct LineTableOptions {
    std::uint32_t lineBits = 0;
    long formatFlags = 0;
    const Box2D* window = nullptr;
    float limitPercent = 0, limitAbsolute = 0;
    float deviationAbsolute = 0, deviationPercent = 0;
    float spacing = 0, origin = 0;
};

// The platform table a table window shows at the moment (null otherwise).
extern const KavTable* Shown_Table;
const KavTable* Get_Shown_Table();

class TableProps {
public:
    TableProps(const std::string& name = "", std::uint32_t flags = 0, int mode = 0, int extent = 0);
    // A copy refers to the same parts and selection but has no selection tree.
    TableProps(const TableProps& other);
    TableProps& operator=(const TableProps& other);
    ~TableProps();

    std::string name;
    Box2D window{0, 0, 1, 1, 0};
    std::array<float, 2> gridSpacing{1, 1};
    std::array<float, 2> gridOrigin{0, 0};
    std::uint32_t flags = 0;
    int mode = 0;
    int extent = 0;
    std::uint32_t lineBits = 0;
    float limitPercent = 0;
    float limitAbsolute = 0;
    Geometric* target = nullptr;
    Geometric* part = nullptr;
    Geometric* selectedParts = nullptr;
    ViewSelectionList* selection = nullptr;
    PointFilterFn pointFilter = nullptr;
    PointInElementFn pointInElement = nullptr;
    GridAdderFn gridAdder = nullptr;
    MemberFilterFn memberFilter = nullptr;
    MemberBoxFn memberBoxFn = nullptr;
    int lineOption = 0;
    int userData = 0;

    void setName(const std::string& n) { name = n; }
    TableProps& setAccessors(PointFilterFn pf, PointInElementFn pie, GridAdderFn ga, MemberFilterFn mf,
                             MemberBoxFn mb, int lineOpt, int data);
    // Sets the targets and recomputes; false (nothing changed) for a null part.
    bool update(Geometric* part, Geometric* selectedParts = nullptr);
    // Sets the targets as update does but leaves window and spacing as they
    // are (working them out walks all members of the target): for a table
    // about to be written in a mode that takes neither.
    bool retarget(Geometric* part, Geometric* selectedParts = nullptr);
    // The same with the result selection whose current row names the result;
    // a new selection drops the cached selection tree. False (nothing
    // changed) for a null part or selection.
    bool update(Geometric* part, ViewSelectionList* selection, Geometric* selectedParts);
    // Only the selection; parts and target stay.
    bool update(ViewSelectionList* selection);
    // Window and spacing from the current target.
    void recompute();
    // With target and selection set: clears the pending flag when forced or
    // pending and recomputes. The flags.
    std::uint32_t recalc(bool force);
    // A member's box by the box function, else its own bounding box.
    Box3D memberBox(Geometric* member) const;
    // The selection's tree (short and long names), built on first request and
    // owned by the set; null without a selection.
    ViewTree* selectionTree();
    // The descriptor a row designates; without a row the selection's current
    // row. Null when there is none.
    const ResultTableDescriptor* rowDescriptor(const ViewSelectionListRow* row) const;
    // The table written into the component's "TAB.TMP" and read back (the file
    // removed); null when it cannot be written or read.
    std::unique_ptr<KavTable> readTable(const ViewSelectionListRow* row);
    // Shows the row's table in a table window (point, grid-point and
    // grid-cell modes), Shown_Table holding it meanwhile; nothing for a
    // missing piece or another mode.
    void showTable(int sheetArg, const ViewSelectionListRow* row);
    int toRecord(TablePropsRecord* record) const;
    int fromRecord(const TablePropsRecord* record);
    static int recordSize() { return 56; }
    // The edit operation of the table and line-table records (`line` tells
    // which defaults the working set takes): the record with the values
    // edited in the table or line-table sheet (a new one when the record was
    // the kind's default), or null when the record is null or the sheet was
    // cancelled. Defined with the sheets.
    static void* editRecord(void* record, bool line, int argument);
    void clearPending() { flags &= ~TABLE_PENDING; }

    // Number of value codes of the descriptor's result for which the part
    // (or the target) has valid values.
    int countValues(const ResultTableDescriptor* descriptor, Geometric* part = nullptr) const;
    // Writes the table of the descriptor's result; true when written or when
    // there was nothing to write.
    bool writeTable(TableOutput stream, const ResultTableDescriptor* descriptor);

private:
    void dropSelectionTree();
    std::unique_ptr<ViewTree> selectionTree_;
};
