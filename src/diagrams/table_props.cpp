// The property set of one result table of the print list: which part of the
// result view it tabulates, whether the values stand at the nodes, on a grid or
// per component, the clipping window and grid spacing (computed from the part's
// extent unless the user fixed them) and, for a line table (values along the
// beam), which values are printed.

#include "diagrams/table_props.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/component_files.h"
#include "diagrams/line_tables.h"
#include "diagrams/result_tables.h"
#include "diagrams/value_tables.h"
#include "diagrams/view_lists.h"
#include "diagrams/view_trees.h"
#include "geometry/geo_group.h"
#include "geometry/geometric.h"
#include "objects/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "printlist/kav_render.h"

// Sets up, computes and writes one result table. The update calls and retarget store borrowed
// pointers to parts and selection, which the set never deletes, and derive target from extent.
// Except in retarget, recompute then works out whatever part of window and spacing the user has
// not fixed. writeTable needs both part and target, takes its columns from the descriptor's result
// id and picks a writer by mode; readTable sends its output through a temporary file, while
// showTable passes the same settings to a table window. toRecord and fromRecord carry the stored
// settings, but no pointers or accessors.
const KavTable* Shown_Table = nullptr;
const KavTable* Get_Shown_Table() { return Shown_Table; }

// A mode outside 0 to 3 or an extent outside 0 to 1 becomes 0. The three accessors set here are
// the same defaults that setAccessors falls back to.
TableProps::TableProps(const std::string& n, std::uint32_t f, int m, int e)
    : name(n), flags(f), mode(m >= 0 && m < 4 ? m : 0), extent(e >= 0 && e < 2 ? e : 0) {
    pointFilter = As_Point;
    pointInElement = Point_In_Element;
    gridAdder = Add_Line_Vertex_To_Grid;
    // Line tables reuse the grid fields: writeTable passes gridSpacing[1] as the absolute
    // deviation (0 here) and gridOrigin[1] as the percentage deviation (10 here). The user-spacing
    // flag keeps recompute from overwriting them with a grid step.
    if (flags & TABLE_LINE) {
        gridOrigin[1] = 10;
        flags |= TABLE_USER_SPACING;
        // 263 is 0x107: edge, extreme and intermediate values (1 + 2 + 4) plus 0x100 inside
        // LINE_VALUE_CHOICE.
        lineBits = 263;
        gridSpacing[1] = 0;
    }
}

// The fields are listed by hand because the owned tree cannot be copied. A new field has to be
// added here and in operator= as well, or copies silently lose it.
TableProps::TableProps(const TableProps& other)
    : name(other.name), window(other.window), gridSpacing(other.gridSpacing), gridOrigin(other.gridOrigin),
      flags(other.flags), mode(other.mode), extent(other.extent), lineBits(other.lineBits),
      limitPercent(other.limitPercent), limitAbsolute(other.limitAbsolute), target(other.target), part(other.part),
      selectedParts(other.selectedParts), selection(other.selection), pointFilter(other.pointFilter),
      pointInElement(other.pointInElement), gridAdder(other.gridAdder), memberFilter(other.memberFilter),
      memberBoxFn(other.memberBoxFn), lineOption(other.lineOption), userData(other.userData) {}

TableProps::~TableProps() { dropSelectionTree(); }

void TableProps::dropSelectionTree() {
    if (selectionTree_) selectionTree_->clear();
    selectionTree_.reset();
}

TableProps& TableProps::operator=(const TableProps& other) {
    // Without this test a self-assignment would throw away the cached tree. For a real assignment
    // the tree must go, since selection may change below.
    if (this == &other) return *this;
    dropSelectionTree();
    name = other.name;
    window = other.window;
    gridSpacing = other.gridSpacing;
    gridOrigin = other.gridOrigin;
    flags = other.flags;
    mode = other.mode;
    extent = other.extent;
    lineBits = other.lineBits;
    limitPercent = other.limitPercent;
    limitAbsolute = other.limitAbsolute;
    target = other.target;
    part = other.part;
    selectedParts = other.selectedParts;
    selection = other.selection;
    pointFilter = other.pointFilter;
    pointInElement = other.pointInElement;
    gridAdder = other.gridAdder;
    memberFilter = other.memberFilter;
    memberBoxFn = other.memberBoxFn;
    lineOption = other.lineOption;
    userData = other.userData;
    return *this;
}

// A null for one of the first three accessors selects its default, while a null member filter
// accepts every member and a null box function means the member's own box. Nothing is recomputed
// here, so window and spacing keep their values until the next update or recalc.
TableProps& TableProps::setAccessors(PointFilterFn pf, PointInElementFn pie, GridAdderFn ga, MemberFilterFn mf,
                                     MemberBoxFn mb, int lineOpt, int data) {
    pointFilter = pf ? pf : As_Point;
    pointInElement = pie ? pie : Point_In_Element;
    gridAdder = ga ? ga : Add_Line_Vertex_To_Grid;
    memberFilter = mf;
    memberBoxFn = mb;
    lineOption = lineOpt;
    userData = data;
    return *this;
}

bool TableProps::update(Geometric* newPart, Geometric* newSelectedParts) {
    if (!newPart) {
        toolErrNull("TableProps::update(...)");
        return false;
    }
    retarget(newPart, newSelectedParts);
    recompute();
    return true;
}

bool TableProps::retarget(Geometric* newPart, Geometric* newSelectedParts) {
    if (!newPart) {
        toolErrNull("TableProps::retarget(...)");
        return false;
    }
    part = newPart;
    // Without separate selected parts the whole part stands in, so target is non-null after this
    // call for either extent.
    selectedParts = newSelectedParts ? newSelectedParts : newPart;
    flags &= ~TABLE_PENDING;
    target = extent == TABLE_EXTENT_SELECTED ? selectedParts : part;
    return true;
}

bool TableProps::update(Geometric* newPart, ViewSelectionList* newSelection, Geometric* newSelectedParts) {
    // Both arguments are tested before anything is stored, so a failed call leaves the set
    // unchanged.
    if (!newPart || !newSelection) {
        toolErrNull("TableProps::update(...)");
        return false;
    }
    // The tree belongs to one selection; passing the same pointer again keeps it, along with
    // pointers handed out by selectionTree.
    if (selectionTree_ && newSelection != selection) dropSelectionTree();
    selection = newSelection;
    return update(newPart, newSelectedParts);
}

bool TableProps::update(ViewSelectionList* newSelection) {
    if (!newSelection) {
        toolErrNull("TableProps::update(...)");
        return false;
    }
    if (selectionTree_ && newSelection != selection) dropSelectionTree();
    selection = newSelection;
    flags &= ~TABLE_PENDING;
    // Target is derived again because extent may have changed since the parts were set. It can
    // still be null here, in which case recompute leaves the window alone and only replaces zero
    // spacings.
    target = extent == TABLE_EXTENT_SELECTED ? selectedParts : part;
    recompute();
    return true;
}

// Without both target and selection nothing is computed and a pending flag stays set for a later
// call.
std::uint32_t TableProps::recalc(bool force) {
    if (target && selection) {
        if (force || (flags & TABLE_PENDING)) flags &= ~TABLE_PENDING;
        recompute();
    }
    return flags;
}

Box3D TableProps::memberBox(Geometric* member) const {
    Box3D b;
    if (!member) return b;
    if (memberBoxFn)
        memberBoxFn(b, member, userData);
    else
        b = member->boundingBox();
    return b;
}

// The caller must not keep the pointer past an assignment, an update with another selection or the
// end of the set, each of which destroys the tree.
ViewTree* TableProps::selectionTree() {
    if (!selection) return nullptr;
    if (!selectionTree_) selectionTree_ = selection->buildTree(0x3000);
    return selectionTree_.get();
}

const ResultTableDescriptor* TableProps::rowDescriptor(const ViewSelectionListRow* row) const {
    if (!row && selection) row = selection->currentRow();
    // The row's data is cast unchecked, so the selection must be one whose rows carry
    // ResultTableDescriptor pointers.
    return row ? static_cast<const ResultTableDescriptor*>(row->data) : nullptr;
}

std::unique_ptr<KavTable> TableProps::readTable(const ViewSelectionListRow* row) {
    const std::optional<std::string> path = Component_Filename("TAB.TMP");
    if (!path) return nullptr;
    // A new file replaces whatever has the name (a link is not followed).
    AtomicFileWriter file(*path);
    if (!file.stream()) return nullptr;
    const bool written = writeTable(TableOutput(file.stream()), rowDescriptor(row));
    std::unique_ptr<KavTable> table;
    // Commit has to come before the read, which opens the file by its final name. A result without
    // values also counts as written, so an empty file may be read here.
    if (written && file.Commit()) table = readKAVTableFromFILE(*path);
    // Runs after a failed write too, so no file of that name stays behind.
    std::remove(path->c_str());
    return table;
}

void TableProps::showTable(int sheetArg, const ViewSelectionListRow* row) {
    // The row is resolved here as well as in rowDescriptor because the title below is taken from
    // it. A non-null descriptor implies a non-null row.
    if (!row && selection) row = selection->currentRow();
    const ResultTableDescriptor* d = rowDescriptor(row);
    if (!d || !target || !part || !d->formatName) return;
    const std::span<const int> codes = Holzprv_Column_Set(d->resultId);
    GeoGroup* g = target->asGeoGroup();
    if (codes.empty() || !g) return;
    TableFormat* f = TableFormat::findNumbered(d->formatName, mode);
    const char* title = row->longName ? row->longName : row->shortName;
    // Saved and put back at the end, so that a table already shown around this call is reported
    // again by Get_Shown_Table.
    const KavTable* before = Shown_Table;
    switch (mode) {
    case TABLE_MODE_NODES:
        Show_Point_Table(f, codes, g, pointFilter, window, title, 0, sheetArg, &Shown_Table);
        break;
    case TABLE_MODE_GRID:
        Show_Grid_Point_Table(f, codes, g, window, gridSpacing, gridOrigin, pointInElement, title, 0,
                                      sheetArg, &Shown_Table);
        break;
    case TABLE_MODE_MINMAX_GRID:
        Show_Grid_Cell_Table(f, codes, g, window, gridSpacing, gridOrigin, gridAdder, title, 0, sheetArg,
                                     &Shown_Table);
        break;
    default:
        break;
    }
    Shown_Table = before;
}

namespace {

// Callback for the member walk in recompute; data is the TableProps itself, passed as this.
bool acceptMember(Geometric* member, void* data) {
    const auto* t = static_cast<const TableProps*>(data);
    return !t->memberFilter || t->memberFilter(member, t->userData);
}

Box3D memberBoxOf(Geometric* member, void* data) {
    const auto* t = static_cast<const TableProps*>(data);
    Box3D b;
    if (t->memberBoxFn) t->memberBoxFn(b, member, t->userData);
    return b;
}

}  // namespace

void TableProps::recompute() {
    const bool userSpacing = flags & TABLE_USER_SPACING;
    const bool userWindow = flags & TABLE_USER_WINDOW;
    // The walk over all members is skipped when the user fixed both values, as neither would be
    // used.
    if (!(userSpacing && userWindow) && target) {
        Box2D b;  // empty
        if (GeoGroup* g = target->asGeoGroup()) {
            // Every member counts, also those inside sub-groups; the filter
            // and the box function decide which and how.
            const Box3D box = GeoGroup::boundingBoxOf(*g, acceptMember, this, true, memberBoxFn ? memberBoxOf : nullptr);
            if (!box.empty) {
                // Min and max put the limits in order should the box have them swapped; the z
                // extent is dropped.
                b = Box2D(std::min(box.xmin, box.xmax), std::min(box.ymin, box.ymax), std::max(box.xmin, box.xmax),
                          std::max(box.ymin, box.ymax), 0);
            }
        }
        if (!userSpacing) {
            const double dx = b.empty ? 0.0 : b.xmax - b.xmin;
            const double dy = b.empty ? 0.0 : b.ymax - b.ymin;
            // The step aims at a twentieth of the diagonal: an extent of 30 by 40 has diagonal 50,
            // so 2.5 goes to calcNumberStep. A result that is not positive becomes 1.
            const double d = 0.05 * std::sqrt(dx * dx + dy * dy);
            const double s = calcNumberStep(0.0, d, 1);
            gridSpacing[0] = gridSpacing[1] = s > 0 ? static_cast<float>(s) : 1.0f;
        }
        if (!userWindow) {
            if (b.empty) {
                window = Box2D(0, 0, 1, 1, 0);
            } else {
                // The margin keeps points on the outer edge inside the window. An extent of 500 by
                // 200 gives max(0.05, 0.02, 0.01) = 0.05 on every side; the 0.01 keeps a flat or
                // point-like extent from yielding a window of no width.
                const float m = std::max({0.0001f * (b.xmax - b.xmin), 0.0001f * (b.ymax - b.ymin), 0.01f});
                window = Box2D(b.xmin - m, b.ymin - m, b.xmax + m, b.ymax + m, 0);
            }
        }
    }
    // Applies to user-fixed spacing too, so a grid step is never zero. Line tables may keep a zero
    // second value, which is their absolute deviation.
    if (gridSpacing[0] == 0) gridSpacing[0] = 1;
    if (gridSpacing[1] == 0 && !(flags & TABLE_LINE)) gridSpacing[1] = 1;
}

int TableProps::toRecord(TablePropsRecord* r) const {
    if (!r) return 0;
    r->windowXMin = window.xmin;
    r->windowYMin = window.ymin;
    r->windowXMax = window.xmax;
    r->windowYMax = window.ymax;
    r->windowEmpty = window.empty;
    r->reserved[0] = r->reserved[1] = r->reserved[2] = 0;
    r->spacingX = gridSpacing[0];
    r->spacingY = gridSpacing[1];
    r->originX = gridOrigin[0];
    r->originY = gridOrigin[1];
    r->flags = flags & ~TABLE_RUNTIME_BITS;
    r->mode = mode;
    // Extent takes the low four bits and lineBits the rest: lineBits 0x107 with extent 1 gives
    // 0x1071. fromRecord undoes this, so both must change together.
    r->modeBits = (lineBits << 4) | (static_cast<std::uint32_t>(extent) & 0xF);
    r->limitPercent = limitPercent;
    r->limitAbsolute = limitAbsolute;
    return 1;
}

int TableProps::fromRecord(const TablePropsRecord* r) {
    if (!r) return 0;
    window = Box2D(r->windowXMin, r->windowYMin, r->windowXMax, r->windowYMax, r->windowEmpty);
    gridSpacing = {r->spacingX, r->spacingY};
    gridOrigin = {r->originX, r->originY};
    limitPercent = r->limitPercent;
    limitAbsolute = r->limitAbsolute;
    // Runtime bits come from the set and all others from the record, so loading settings does not
    // disturb the current state.
    flags = (r->flags & ~TABLE_RUNTIME_BITS) | (flags & TABLE_RUNTIME_BITS);
    mode = r->mode;
    extent = static_cast<int>(r->modeBits & 0xF);
    lineBits = r->modeBits >> 4;
    target = extent == TABLE_EXTENT_SELECTED ? selectedParts : part;
    // With target and selection known, a window or spacing not marked as user-fixed is replaced by
    // computed values; otherwise the record's numbers stand until an update.
    if (target && selection) {
        flags &= ~TABLE_PENDING;
        recompute();
    }
    return 1;
}

int TableProps::countValues(const ResultTableDescriptor* descriptor, Geometric* givenPart) const {
    if (!descriptor) return 0;
    if (!target && !givenPart) return 0;
    Geometric* asked = givenPart ? givenPart : part;
    if (!asked) return 0;
    const std::span<const int> codes = Holzprv_Column_Set(descriptor->resultId);
    // Without a given part the values are looked up in target, which may be just the selected
    // parts, although part must be set as well.
    Geometric* of = givenPart ? givenPart : target;
    int n = 0;
    for (int code : codes) {
        // Reset for each code so that one column's status cannot count for the next; the range
        // itself is not used.
        VALUE_STATUS status = Value_Empty;
        of->valueRange(&status, code, 0);
        if (status == Value_Present) ++n;
    }
    return n;
}

bool TableProps::writeTable(TableOutput stream, const ResultTableDescriptor* descriptor) {
    if (!stream || !descriptor || !target || !part) return false;
    const std::span<const int> codes = Holzprv_Column_Set(descriptor->resultId);
    if (codes.empty()) return false;
    // Having no values is a success, decided before the group and format name are checked.
    if (countValues(descriptor, target) <= 0) return true;
    GeoGroup* g = target->asGeoGroup();
    if (!g || !descriptor->formatName) return false;
    TableFormat* f = TableFormat::findNumbered(descriptor->formatName, mode);
    if (f) {
        // Clears as well as sets, because the format is looked up by name and an option left from
        // an earlier table would otherwise carry over.
        auto setBit = [&](long bit, std::uint32_t from) {
            if (lineBits & from)
                f->options |= bit;
            else
                f->options &= ~bit;
        };
        setBit(FORMAT_NO_PATH_CELL, TABLE_NO_PATH_CELL);
        setBit(FORMAT_NO_PART_CELL, TABLE_NO_PART_CELL);
        setBit(FORMAT_NO_PART_HEADINGS, TABLE_NO_PART_HEADINGS);
    }
    const bool paired = descriptor->flags & 0x20;
    switch (mode) {
    case TABLE_MODE_NODES:
        if (flags & TABLE_LINE) {
            LineTableOptions o;
            o.lineBits = lineBits;
            // Read after the setBit calls, so the line writer sees the updated options.
            o.formatFlags = f ? f->options : 0;
            o.window = nullptr;
            o.limitPercent = limitPercent;
            o.limitAbsolute = limitAbsolute;
            o.deviationAbsolute = gridSpacing[1];
            o.deviationPercent = gridOrigin[1];
            o.spacing = gridSpacing[0];
            o.origin = gridOrigin[0];
            return paired ? Write_Line_Table_Paired(stream, f, codes, g, pointFilter, &o, nullptr, nullptr)
                          : Write_Line_Table_Full(stream, f, codes, g, pointFilter, &o, nullptr, nullptr);
        }
        if (!pointFilter) return false;
        return paired ? Write_Point_Table_Paired(stream, f, codes, g, pointFilter, window, limitPercent, limitAbsolute)
                      : Write_Point_Table_Full(stream, f, codes, g, pointFilter, window, limitPercent, limitAbsolute);
    case TABLE_MODE_GRID: {
        if (!pointInElement) return false;
        return paired ? Write_Grid_Point_Table_Paired(stream, f, codes, g, window, gridSpacing, gridOrigin,
                                                      pointInElement)
                      : Write_Grid_Point_Table_Full(stream, f, codes, g, window, gridSpacing, gridOrigin,
                                                    pointInElement);
    }
    case TABLE_MODE_MINMAX_GRID: {
        if (!gridAdder) return false;
        return paired ? Write_Grid_Cell_Table_Paired(stream, f, codes, g, window, gridSpacing, gridOrigin, gridAdder)
                      : Write_Grid_Cell_Table_Full(stream, f, codes, g, window, gridSpacing, gridOrigin, gridAdder);
    }
    case TABLE_MODE_COMPONENTS: {
        // Descriptor flag 0x80 makes the descriptor's filter replace the set's own, even when it
        // is null.
        MemberFilterFn filter = (descriptor->flags & 0x80) ? descriptor->filter : memberFilter;
        // Both flag words are merged into one, so the writer cannot tell which of them a bit came
        // from.
        const int object_flags = descriptor->flags | static_cast<int>(flags);
        return paired ? Write_Object_Table_Paired(stream, f, codes, g, window, filter, object_flags)
                      : Write_Object_Table_Full(stream, f, codes, g, window, filter, object_flags);
    }
    default:
        return false;
    }
}
