// Node and cell grids in the plane.

#include "geometry/grids.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane_params.h"

namespace {

// A grid coordinate as an index; values beyond any grid are held far out
// (and a coordinate that is not a number at 0) so that the conversion is
// always defined.
std::int32_t to_index(double v) {
    // clamp would hand a NaN back unchanged, since every comparison with it is false.
    if (std::isnan(v)) return 0;
    // The limit also leaves room for later differences: two indices are at most 2e9 apart, which
    // still fits in 32 bits, even with 1 added.
    return static_cast<std::int32_t>(std::clamp(v, -1e9, 1e9));
}

double axis(const Box2D& b, int k, bool upper) { return k == 0 ? (upper ? b.xmax : b.xmin) : (upper ? b.ymax : b.ymin); }

Box2D plane_box(Geometric* object, GridBoxFn boxFn) {
    if (boxFn) return boxFn(object);
    const Box3D b = object->boundingBox();
    if (b.empty) return Box2D{};
    Box2D r(b.xmin, b.ymin, b.xmax, b.ymax, 0);
    r.normalize();
    return r;
}

}  // namespace

// ---- PointGrid2D ---------------------------------------------------------

void PointGrid2D::init(const Box2D& box, const Float2& origin, const Float2& cellSize, Factory factory, void* data,
                       GridBoxFn boxFn) {
    box_ = box;
    origin_ = origin;
    size_ = cellSize;
    factory_ = factory;
    data_ = data;
    boxFn_ = boxFn;
    std::int32_t first[2] = {0, 0}, count[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const double d = size_[static_cast<std::size_t>(k)];
        inverse_[static_cast<std::size_t>(k)] = d != 0 ? static_cast<float>(1 / d) : 0.0f;
        if (box.empty) continue;
        if (d == 0) {
            count[k] = 1;
            continue;
        }
        const double o = origin_[static_cast<std::size_t>(k)];
        // The nodes are those inside the box, borders included: with origin 0, size 10 and a box
        // from 5 to 32, f = ceil(0.5) = 1 and l = floor(3.2) = 3, so the nodes lie at 10, 20 and
        // 30.
        const std::int32_t f = to_index(std::ceil((axis(box, k, false) - o) / d));
        const std::int32_t l = to_index(std::floor((axis(box, k, true) - o) / d));
        std::int32_t n = std::max(l - f + 1, 0);
        first[k] = f;
        if (n > Max_Nodes) {
            n = Max_Nodes;
            // Keeps the middle part: l - f - (Max_Nodes - 1) is the surplus, so 5 nodes too many
            // drop 2 at the start and 3 at the end.
            first[k] = f + ((l - f - (Max_Nodes - 1)) >> 1);
        }
        count[k] = n;
    }
    i0_ = first[0], nx_ = count[0], j0_ = first[1], ny_ = count[1];
    // Resizing alone would keep earlier nodes in slots that now stand for other positions.
    slots_.clear();
    slots_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_));
}

// Indices count from the origin, not from the first slot: with i0_ = 1, nx_ = 3 and j0_ = 0, node
// (2, 1) is slot 1 + 3 * 1 = 4. Null means outside the grid or not yet filled.
Geometric* PointGrid2D::at(std::int32_t i, std::int32_t j) const {
    if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return nullptr;
    return slots_[static_cast<std::size_t>(i - i0_) + static_cast<std::size_t>(nx_) * static_cast<std::size_t>(j - j0_)].get();
}

Vec2f PointGrid2D::nodePosition(std::int32_t i, std::int32_t j) const {
    if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return Vec2f_Zero;
    return {static_cast<float>(origin_[0] + static_cast<double>(i) * size_[0]),
            static_cast<float>(origin_[1] + static_cast<double>(j) * size_[1])};
}

bool PointGrid2D::addObject(Geometric* object) {
    if (!factory_ || box_.empty || !object) return false;
    const Box2D b = plane_box(object, boxFn_);
    if (b.empty) return true;
    std::int32_t lo[2], hi[2];
    for (int k = 0; k < 2; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        const double d = size_[uk], o = origin_[uk];
        const std::int32_t first = k == 0 ? i0_ : j0_, n = k == 0 ? nx_ : ny_;
        if (d == 0) {
            // A zero cell size has a single node line, at the origin.
            const bool covered = axis(b, k, false) <= o && o <= axis(b, k, true);
            lo[k] = covered ? first : 1;
            hi[k] = covered ? first : 0;
            continue;
        }
        // Clips the covered nodes to the grid: with origin 0, size 10 and nodes 1 to 3, an object
        // from 18 to 60 gives lo = 2 and hi = min(6, 3) = 3.
        lo[k] = std::max(first, to_index(std::ceil((axis(b, k, false) - o) / d)));
        hi[k] = std::min(to_index(std::floor((axis(b, k, true) - o) / d)), first + n - 1);
    }
    if (lo[0] > hi[0] || lo[1] > hi[1]) return true;
    double y = origin_[1] + static_cast<double>(lo[1]) * size_[1];
    for (std::int32_t j = lo[1]; j <= hi[1]; ++j, y += size_[1]) {
        double x = origin_[0] + static_cast<double>(size_[0]) * lo[0];
        for (std::int32_t i = lo[0]; i <= hi[0]; ++i, x += size_[0]) {
            auto& slot = slots_[static_cast<std::size_t>(i - i0_) + static_cast<std::size_t>(nx_) * static_cast<std::size_t>(j - j0_)];
            // The first object to reach a node keeps it, so the order of the calls matters; a null
            // from the factory leaves the slot open to a later object.
            if (!slot) slot = factory_(object, {static_cast<float>(x), static_cast<float>(y)}, data_);
        }
    }
    return true;
}

// ---- BoxGrid2D -----------------------------------------------------------

void BoxGrid2D::init(const Box2D& box, const Float2& origin, const Float2& cellSize, const ValueKeyList& keys,
                     CellCallback callback, void* data, GridBoxFn boxFn) {
    box_ = box;
    origin_ = origin;
    size_ = cellSize;
    keys_ = keys;
    callback_ = callback;
    data_ = data;
    boxFn_ = boxFn;
    std::int32_t first[2] = {0, 0}, count[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        const double d = size_[uk];
        inverse_[uk] = d != 0 ? static_cast<float>(1 / d) : 0.0f;
        // With no cell width, indices -1 and 0 stand for the two sides of the single line at the
        // origin.
        if (d == 0) {
            first[k] = -1;
            count[k] = box.empty ? 0 : 2;
            continue;
        }
        if (box.empty) continue;
        const double o = origin_[uk];
        // Rounds outward so that the cells cover the whole box, where PointGrid2D rounds inward:
        // origin 0, size 10 and a box from 5 to 32 give f = 0 and l = 4, so cells 0 to 3.
        std::int32_t f = to_index(std::floor((axis(box, k, false) - o) / d));
        const std::int32_t l = to_index(std::ceil((axis(box, k, true) - o) / d));
        std::int32_t n = l - f;
        if (n > Max_Cells) {
            f += (n - (Max_Cells + 1)) >> 1;
            n = Max_Cells;
        }
        // A box without width that lies on a grid line, such as 20 to 20 with size 10, still gets
        // one cell.
        if (n < 1) n = 1;
        first[k] = f;
        count[k] = n;
    }
    i0_ = first[0], nx_ = count[0], j0_ = first[1], ny_ = count[1];
    cells_.clear();
    cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_));
    // The outer border of the cells, which can reach past box_ or, after the cut to Max_Cells,
    // fall short of it. cellRange and locate test against this one.
    gridBox_ = Box2D(static_cast<float>(origin_[0] + static_cast<double>(i0_) * size_[0]),
                     static_cast<float>(origin_[1] + static_cast<double>(j0_) * size_[1]),
                     static_cast<float>(origin_[0] + static_cast<double>(i0_ + nx_) * size_[0]),
                     static_cast<float>(origin_[1] + static_cast<double>(j0_ + ny_) * size_[1]), 0);
    gridBox_.normalize();
}

// There is one more line than cells: i0_ + nx_ is the closing border and valid here, though not in
// at().
float BoxGrid2D::columnX(std::int32_t i) const {
    if (i < i0_ || i > i0_ + nx_) return 0;
    return static_cast<float>(origin_[0] + static_cast<double>(i) * size_[0]);
}

float BoxGrid2D::rowY(std::int32_t j) const {
    if (j < j0_ || j > j0_ + ny_) return 0;
    return static_cast<float>(origin_[1] + static_cast<double>(j) * size_[1]);
}

Vec2f BoxGrid2D::linePosition(std::int32_t i, std::int32_t j) const {
    if (i < i0_ || i > i0_ + nx_ || j < j0_ || j > j0_ + ny_) return Vec2f_Zero;
    return {columnX(i), rowY(j)};
}

RangeArray* BoxGrid2D::at(std::int32_t i, std::int32_t j) const {
    if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return nullptr;
    return cells_[static_cast<std::size_t>(i - i0_) + static_cast<std::size_t>(nx_) * static_cast<std::size_t>(j - j0_)].get();
}

// Cells are built on first use, so one that no value reached stays null. Indices outside give null
// even with make set, which lets callers pass neighbours without checking.
RangeArray* BoxGrid2D::cell(std::int32_t i, std::int32_t j, bool make) {
    if (i < i0_ || i >= i0_ + nx_ || j < j0_ || j >= j0_ + ny_) return nullptr;
    auto& c = cells_[static_cast<std::size_t>(i - i0_) + static_cast<std::size_t>(nx_) * static_cast<std::size_t>(j - j0_)];
    if (!c && make) c = std::make_unique<RangeArray>(keyCount(), 0);
    return c.get();
}

bool BoxGrid2D::uniteCell(std::int32_t i, std::int32_t j, const RangeArray& ranges) {
    RangeArray* c = cell(i, j, true);
    if (!c) return false;
    c->copyFrom(ranges);
    return true;
}

bool BoxGrid2D::extendCell(std::int32_t i, std::int32_t j, std::span<const float> lows, std::span<const float> highs) {
    RangeArray* c = cell(i, j, true);
    if (!c) return false;
    c->extendBy(lows, highs);
    return true;
}

bool BoxGrid2D::extendCellValues(std::int32_t i, std::int32_t j, std::span<const float> values) {
    RangeArray* c = cell(i, j, true);
    if (!c) return false;
    c->extend(values);
    return true;
}

bool BoxGrid2D::uniteCellComponent(std::int32_t i, std::int32_t j, std::int32_t k, const Box1D& box) {
    RangeArray* c = cell(i, j, true);
    if (!c) return false;
    c->uniteAt(k, box);
    return true;
}

CellRange BoxGrid2D::cellRange(const Box2D& box) const {
    const Box2D r = Box2D::intersection(box, gridBox_);
    if (r.empty) return CellRange{};
    std::int32_t lo[2], hi[2];
    for (int k = 0; k < 2; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        const double o = origin_[uk], d = size_[uk], inv = inverse_[uk];
        const std::int32_t first = k == 0 ? i0_ : j0_, n = k == 0 ? nx_ : ny_;
        const double a = axis(r, k, false), b = axis(r, k, true);
        std::int32_t c0 = to_index(std::floor((a - o) * inv));
        // A box starting exactly on a grid line also touches the cell before it: with size 10, a
        // start at 20 gives c0 = 2, stepped back to 1. Comparing with the line itself also
        // corrects an index that the rounded inverse_ put one too high.
        if (a <= o + c0 * d && c0 > first) --c0;
        std::int32_t c1 = to_index(std::ceil((b - o) * inv));
        // ceil gives the line at or after the end, so an end inside a cell steps back: 18 gives 2,
        // then cell 1. An end on a line, such as 30, keeps cell 3 beyond it unless the grid stops
        // there.
        if (b < o + c1 * d || c1 >= first + n) --c1;
        lo[k] = c0;
        hi[k] = c1;
    }
    return {lo[0], hi[0], lo[1], hi[1]};
}

CellRange BoxGrid2D::cellRangeOf(Geometric* object) const {
    const Box2D b = plane_box(object, boxFn_);
    return b.empty ? CellRange{} : cellRange(b);
}

// The indices are written even for a point outside the grid, so the result has to be checked
// before they are used.
bool BoxGrid2D::locate(const Float2& p, std::int32_t* i, std::int32_t* j, std::int32_t* sides) const {
    const std::int32_t ci = to_index(std::floor((static_cast<double>(p[0]) - origin_[0]) * inverse_[0]));
    const std::int32_t cj = to_index(std::floor((static_cast<double>(p[1]) - origin_[1]) * inverse_[1]));
    if (i) *i = ci;
    if (j) *j = cj;
    if (sides) {
        *sides = 0;
        // Bit 2 says that the point also touches the cell at i - 1, and bit 16 the one at j - 1: x
        // = 20 with size 10 gives ci = 2 and sets bit 2.
        if (p[0] <= origin_[0] + static_cast<double>(ci) * size_[0] && ci > i0_) *sides |= 2;
        if (p[1] <= origin_[1] + static_cast<double>(cj) * size_[1] && cj > j0_) *sides |= 16;
    }
    return gridBox_.contains(p[0], p[1]);
}

bool BoxGrid2D::addObject(Geometric* object) {
    if (!callback_ || !object) return true;
    const CellRange r = cellRangeOf(object);
    if (!r.empty()) callback_(object, this, &r, data_);
    return true;
}

namespace {

// Values of every key: 1 counts, 8 skips, anything else ends the call.
// Returns −1 when values were taken (answered says whether any counted),
// else the call's result (1 for an error status, 0 otherwise).
template <class Ask>
std::int32_t take_values(const ValueKeyList& keys, std::span<float> out, bool& answered, Ask ask) {
    answered = false;
    for (std::size_t k = 0; k < keys.keys.size() && k < out.size(); ++k) {
        // Preset, so that an ask that leaves the status alone counts as a skipped key.
        VALUE_STATUS s = Value_Empty;
        out[k] = ask(keys.keys[k], &s);
        if (s == Value_Present)
            answered = true;
        else if (s != Value_Empty)
            return s == Value_Error ? 1 : 0;
    }
    return -1;
}

}  // namespace

// Asks for all keys before touching a cell, so a key that ends the call leaves the grid as it was.
template <class Ask>
std::int32_t BoxGrid2D::addValuesAt(const Vec2f& p, Ask ask) {
    std::int32_t i = 0, j = 0, sides = 0;
    if (!locate({p.x, p.y}, &i, &j, &sides)) return 0;
    std::vector<float> values(static_cast<std::size_t>(std::max(keyCount(), 0)));
    bool answered = false;
    const std::int32_t r = take_values(keys_, values, answered, ask);
    if (r >= 0) return r;
    if (!answered) return 0;
    // On the closing border this cell does not exist and the call does nothing: with cells 0 to 3
    // of size 10, x = 40 gives i = 4, and bit 2 passes the values to cell 3.
    extendCellValues(i, j, values);
    if (sides & 2) extendCellValues(i - 1, j, values);
    if (sides & 16) extendCellValues(i, j - 1, values);
    return 0;
}

std::int32_t BoxGrid2D::addPointValues(const Point* point, BoxGrid2D* grid, std::int32_t context,
                                       PointPositionFn position) {
    if (!point || !grid) return 0;
    const Vec2f p = position ? position(point) : point->position2D();
    return grid->addValuesAt(p, [&](std::int32_t key, VALUE_STATUS* s) { return point->pointValue(s, key, context); });
}

namespace {

Vec2f area_position(const Area* area, const UV& uv, AreaPositionFn position) {
    if (position) return position(area, uv);
    const Vec3f p = area->pointAt(uv);
    return {p.x, p.y};
}

}  // namespace

std::int32_t BoxGrid2D::addAreaPointValues(const Area* area, BoxGrid2D* grid, std::int32_t context, const UV& uv,
                                           AreaPositionFn position) {
    if (!area || !grid) return 0;
    const Vec2f p = area_position(area, uv, position);
    return grid->addValuesAt(p, [&](std::int32_t key, VALUE_STATUS* s) { return area->valueAt(uv, s, key, context); });
}

void BoxGrid2D::extendAcross(bool rowLine, std::int32_t line, std::int32_t k, std::span<const float> values) {
    const std::int32_t first = rowLine ? j0_ : i0_, n = rowLine ? ny_ : nx_;
    // A grid line lies between the cells line - 1 and line; a border line has only one of them in
    // the grid.
    for (std::int32_t side : {line - 1, line}) {
        if (side < first || side >= first + n) continue;
        if (rowLine)
            extendCellValues(k, side, values);
        else
            extendCellValues(side, k, values);
    }
}

void BoxGrid2D::rasterise(bool rowLine, std::int32_t line, float s, float e, std::span<const float> vs,
                          std::span<const float> ve) {
    const std::int32_t lineFirst = rowLine ? j0_ : i0_, lineCount = rowLine ? ny_ : nx_;
    if (line < lineFirst || line > lineFirst + lineCount) return;
    const std::size_t a = rowLine ? 0 : 1;  // the axis along the line
    const double o = origin_[a], d = size_[a], inv = inverse_[a];
    const std::int32_t first = rowLine ? i0_ : j0_, n = rowLine ? nx_ : ny_;
    std::int32_t c0 = to_index(std::floor((s - o) * inv));
    // The same rule as in cellRange, but without cutting to the grid first: a start on the closing
    // border steps back into the last cell and so passes the next test.
    if (s <= o + c0 * d && c0 > first) --c0;
    if (c0 >= first + n) return;
    std::int32_t c1 = to_index(std::ceil((e - o) * inv));
    bool clippedEnd = false;
    // For cells 0 to 3 of size 10, an end at 55 gives c1 = 6, then 5, which lies past cell 3, so
    // clippedEnd is set and c1 becomes 3.
    if (e < o + c1 * d || c1 >= first + n) {
        --c1;
        if (c1 < first) return;
        clippedEnd = c1 > first + n - 1;
        c1 = std::min(c1, first + n - 1);
    } else if (c1 < first) {
        return;
    }
    const bool clippedStart = c0 < first;
    c0 = std::max(c0, first);
    if (c1 < c0) return;

    // The values at a position along the line, interpolated between the ends.
    std::vector<float> at(vs.size());
    // The returned span looks into the shared buffer, so each result must be used up before the
    // next call.
    auto values_at = [&](double x) -> std::span<const float> {
        // r is the weight of the start: s = 10, e = 30 and x = 15 give 15 / 20 = 0.75. A segment
        // without length takes the end's values.
        const double r = e != s ? (e - x) / (static_cast<double>(e) - s) : 0.0;
        for (std::size_t k = 0; k < at.size() && k < ve.size(); ++k)
            at[k] = static_cast<float>(r * vs[k] + (1 - r) * ve[k]);
        return at;
    };
    // A segment running past the grid gives its end cells the values where
    // it crosses the grid's border, not those of its ends outside.
    extendAcross(rowLine, line, c0, clippedStart ? values_at(o + static_cast<double>(first) * d) : vs);
    extendAcross(rowLine, line, c1, clippedEnd ? values_at(o + static_cast<double>(first + n) * d) : ve);
    // Every grid line the segment crosses, its end line included, passes its
    // value to the cells on both sides.
    for (std::int32_t i = c0 + 1; i <= c1; ++i) {
        const std::span<const float> mid = values_at(o + static_cast<double>(i) * d);
        extendAcross(rowLine, line, i - 1, mid);
        extendAcross(rowLine, line, i, mid);
    }
}

std::int32_t BoxGrid2D::addTriangleValues(const Area* area, BoxGrid2D* grid, const CellRange& range,
                                          std::int32_t context, const UV& uvA, const UV& uvB, const UV& uvC,
                                          AreaPositionFn position) {
    if (!area || !grid) return 0;
    // Corners go in first, for a triangle that crosses no grid line would otherwise leave no
    // values. Only an error stops here; a missing value returns 0 and the work goes on.
    for (const UV* uv : {&uvA, &uvB, &uvC})
        if (addAreaPointValues(area, grid, context, *uv, position) != 0) return 1;
    const Vec2f pa = area_position(area, uvA, position), pb = area_position(area, uvB, position),
                pc = area_position(area, uvC, position);
    const std::size_t nk = static_cast<std::size_t>(std::max(grid->keyCount(), 0));
    std::vector<float> vs(nk), ve(nk);

    // The values at the triangle parameters (s, t) of a cut's end.
    auto values_at = [&](const Vec2f& st, std::span<float> out, bool& answered) {
        // s weighs corner B, t corner C and the rest r corner A: (0.25, 0.25) leaves r = 0.5.
        const double s = st.x, t = st.y, r = 1 - s - t;
        const UV uv{static_cast<float>(s * uvB[0] + t * uvC[0] + r * uvA[0]),
                    static_cast<float>(s * uvB[1] + t * uvC[1] + r * uvA[1])};
        return take_values(grid->keys_, out, answered, [&](std::int32_t key, VALUE_STATUS* st2) {
            return area->valueAt(uv, st2, key, context);
        });
    };
    for (int pass = 0; pass < 2; ++pass) {
        const bool rowLine = pass == 0;
        const std::int32_t from = rowLine ? range.r0 : range.c0, to = rowLine ? range.r1 : range.c1;
        // Rows r0 to r1 are bounded by lines r0 to r1 + 1, hence the extra step.
        for (std::int32_t line = from; line <= to + 1; ++line) {
            const float at = rowLine ? grid->rowY(line) : grid->columnX(line);
            Box1D cut;
            Vec2f stLo, stHi;
            // The second pass swaps x and y so that the same row cut serves the column lines.
            const bool hit = rowLine ? triangleRowCut2D(pa, pb, pc, at, &cut, &stLo, &stHi)
                                     : triangleRowCut2D({pa.y, pa.x}, {pb.y, pb.x}, {pc.y, pc.x}, at, &cut, &stLo, &stHi);
            if (!hit) continue;
            bool a1 = false, a2 = false;
            // A key that ends the call here stops the whole triangle, but values from earlier
            // lines stay in the grid.
            std::int32_t r = values_at(stLo, vs, a1);
            if (r >= 0) return r;
            r = values_at(stHi, ve, a2);
            if (r >= 0) return r;
            if (a1 || a2) grid->rasterise(rowLine, line, cut.lo, cut.hi, vs, ve);
        }
    }
    return 0;
}

// Splits the quadrilateral along the diagonal from A to C. The second triangle runs even if the
// first failed, and since each result is 0 or 1, the OR gives 1 when either had an error.
std::int32_t BoxGrid2D::addQuadValues(const Area* area, BoxGrid2D* grid, const CellRange& range, std::int32_t context,
                                      const UV& uvA, const UV& uvB, const UV& uvC, const UV& uvD,
                                      AreaPositionFn position) {
    const std::int32_t a = addTriangleValues(area, grid, range, context, uvA, uvB, uvC, position);
    const std::int32_t b = addTriangleValues(area, grid, range, context, uvA, uvC, uvD, position);
    return a | b;
}
