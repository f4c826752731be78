#pragma once
// Regular grids in the plane for rasterising a result view: a grid of nodes
// that places one object at every node an object covers, and a grid of
// cells that keeps, per cell, the range of each selected result value over
// the geometry covering the cell (interpolating linearly over elements).
// Both work on x and y only.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "geometry/geometric.h"
#include "geometry/points.h"
#include "geometry/range_array.h"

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
    Factory factory_ = nullptr;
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
    CellCallback callback_ = nullptr;
    void* data_ = nullptr;
    GridBoxFn boxFn_ = nullptr;
    ValueKeyList keys_;
};
