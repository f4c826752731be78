#pragma once
// Regular grids in the plane for rasterising a result view: a grid of nodes
// that places one object at every node an object covers, and a grid of
// cells that keeps, per cell, the range of each selected result value over
// the geometry covering the cell (interpolating linearly over elements).
// Both work on x and y only.

#include <algorithm>
#include <array>
#include <new>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "geometry/geometric.h"
#include "geometry/points.h"
#include "geometry/range_array.h"
#include "objects/errors.h"

using Float2 = std::array<float, 2>;

// The object's plane box; null uses x and y of its bounding box.
using GridBoxFn = Box2D (*)(Geometric* object);

class PointGrid2D {
public:
    // Makes the object placed at a node covered by the given object.
    using Factory = std::unique_ptr<Geometric> (*)(Geometric* object, const Float2& node, void* data);

    PointGrid2D() = default;
    void init(const Box2D& box, const Float2& origin, const Float2& cellSize, Factory factory, void* data,
              GridBoxFn boxFn);
    Geometric* at(std::int32_t i, std::int32_t j) const;
    Vec2f nodePosition(std::int32_t i, std::int32_t j) const;
    bool addObject(Geometric* object);

    std::int32_t firstColumn() const { return i0_; }
    std::int32_t columns() const { return nx_; }
    std::int32_t firstRow() const { return j0_; }
    std::int32_t rows() const { return ny_; }

    static constexpr std::int32_t Max_Nodes = 999;

private:
    Box2D box_;
    Float2 origin_{}, size_{}, inverse_{};
    std::int32_t i0_ = 0, nx_ = 0, j0_ = 0, ny_ = 0;
    std::vector<std::unique_ptr<Geometric>> slots_;
    Factory factory_ = nullptr;  // the caller's, handed to init, as data_ and boxFn_
    void* data_ = nullptr;
    GridBoxFn boxFn_ = nullptr;
};

// Inclusive absolute column and row indices; empty when first > last.
struct CellRange {
    std::int32_t c0 = 1, c1 = 0, r0 = 1, r1 = 0;
    bool empty() const { return c0 > c1 || r0 > r1; }
};

class BoxGrid2D;
using CellCallback = std::int32_t (*)(Geometric* object, BoxGrid2D* grid, const CellRange* range, void* data);
// Plane position of a point, or of an area's point at a surface parameter.
using PointPositionFn = Vec2f (*)(const Point* point);
using AreaPositionFn = Vec2f (*)(const Area* area, const UV& uv);

class BoxGrid2D {
public:
    BoxGrid2D() = default;
    void init(const Box2D& box, const Float2& origin, const Float2& cellSize, const ValueKeyList& keys,
              CellCallback callback, void* data, GridBoxFn boxFn);

    float columnX(std::int32_t i) const;
    float rowY(std::int32_t j) const;
    Vec2f linePosition(std::int32_t i, std::int32_t j) const;
    RangeArray* at(std::int32_t i, std::int32_t j) const;

    bool uniteCell(std::int32_t i, std::int32_t j, const RangeArray& ranges);
    bool extendCell(std::int32_t i, std::int32_t j, std::span<const float> lows, std::span<const float> highs);
    bool extendCellValues(std::int32_t i, std::int32_t j, std::span<const float> values);
    bool uniteCellComponent(std::int32_t i, std::int32_t j, std::int32_t k, const Box1D& box);

    CellRange cellRange(const Box2D& box) const;
    CellRange cellRangeOf(Geometric* object) const;
    // The cell under p; sides: 2 when the cell on the left touches p too,
    // 16 when the cell below does. Whether the grid box contains p.
    bool locate(const Float2& p, std::int32_t* i, std::int32_t* j, std::int32_t* sides) const;
    bool addObject(Geometric* object);

    static std::int32_t addPointValues(const Point* point, BoxGrid2D* grid, std::int32_t context,
                                       PointPositionFn position);
    static std::int32_t addAreaPointValues(const Area* area, BoxGrid2D* grid, std::int32_t context, const UV& uv,
                                           AreaPositionFn position);
    static std::int32_t addTriangleValues(const Area* area, BoxGrid2D* grid, const CellRange& range,
                                          std::int32_t context, const UV& uvA, const UV& uvB, const UV& uvC,
                                          AreaPositionFn position);
    static std::int32_t addQuadValues(const Area* area, BoxGrid2D* grid, const CellRange& range, std::int32_t context,
                                      const UV& uvA, const UV& uvB, const UV& uvC, const UV& uvD,
                                      AreaPositionFn position);

    const Box2D& gridBox() const { return gridBox_; }
    std::int32_t firstColumn() const { return i0_; }
    std::int32_t columns() const { return nx_; }
    std::int32_t firstRow() const { return j0_; }
    std::int32_t rows() const { return ny_; }

    static constexpr std::int32_t Max_Cells = 998;

private:
    RangeArray* cell(std::int32_t i, std::int32_t j, bool make);
    // Takes the values of every key at the point p through ask (key, status)
    // and extends the cell under p and those touching it on the left and
    // below; 1 when a value query failed, else 0.
    template <class Ask>
    std::int32_t addValuesAt(const Vec2f& p, Ask ask);
    std::int32_t keyCount() const { return keys_.count(); }
    // Extends the cells of column (row) k on both sides of line j (i).
    void extendAcross(bool rowLine, std::int32_t line, std::int32_t k, std::span<const float> values);
    void rasterise(bool rowLine, std::int32_t line, float s, float e, std::span<const float> vs,
                   std::span<const float> ve);

    Box2D box_, gridBox_;
    Float2 origin_{}, size_{}, inverse_{};
    std::int32_t i0_ = 0, nx_ = 0, j0_ = 0, ny_ = 0;
    std::vector<std::unique_ptr<RangeArray>> cells_;
    CellCallback callback_ = nullptr;  // the caller's, handed to init, as data_ and boxFn_
    void* data_ = nullptr;
    GridBoxFn boxFn_ = nullptr;
    ValueKeyList keys_;
};

// ---- generic arrays of grid slots ------------------------------------------

using PointGrid2DPointPtr = Geometric*;
using BoxGrid2DBoxPtr = RangeArray*;

// An array of count items with checked indexes: an index outside reports
// TOOLERR GENCLASS with the array's class name and "Unzulaessiger Index",
// which ends the program.
template <class T>
class GArray {
public:
    using Compare = int (*)(const T& a, const T& b, void* data);

    explicit GArray(const char* className, std::int32_t n = 0, const T& value = T{}) : name_(className) {
        assign(n, value);
    }

    std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }

    T& operator[](std::int32_t i) {
        if (i < 0 || i >= count()) {
            errReport(TOOLERR_GENCLASS, 3, name_, "Unzulaessiger Index");
            fallback_ = T{};
            return fallback_;
        }
        return items_[static_cast<std::size_t>(i)];
    }
    const T& operator[](std::int32_t i) const { return const_cast<GArray&>(*this)[i]; }

    // Keeps the first min(count, n) items.
    void resize(std::int32_t n) {
        try {
            items_.resize(static_cast<std::size_t>(std::max(n, 0)));
        } catch (const std::bad_alloc&) {
            items_.clear();
            errReport(TOOLERR_NOMEM, 3);
        }
    }

    // Sorts the first min(count, n) items.
    void sort(std::int32_t n, Compare compare, void* data) {
        const auto k = static_cast<std::ptrdiff_t>(std::clamp(n, 0, count()));
        std::stable_sort(items_.begin(), items_.begin() + k,
                         [&](const T& a, const T& b) { return compare(a, b, data) < 0; });
    }

private:
    void assign(std::int32_t n, const T& value) {
        try {
            items_.assign(static_cast<std::size_t>(std::max(n, 0)), value);
        } catch (const std::bad_alloc&) {
            items_.clear();
            errReport(TOOLERR_NOMEM, 3);
        }
    }

    const char* name_;
    std::vector<T> items_;
    T fallback_{};
};

inline GArray<PointGrid2DPointPtr> Point_Slot_Array(std::int32_t n = 0) {
    return GArray<PointGrid2DPointPtr>("GArray(PointGrid2DPointPtr)", n, nullptr);
}
inline GArray<BoxGrid2DBoxPtr> Box_Slot_Array(std::int32_t n = 0) {
    return GArray<BoxGrid2DBoxPtr>("GArray(BoxGrid2DBoxPtr)", n, nullptr);
}
