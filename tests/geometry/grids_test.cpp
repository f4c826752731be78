// Node and cell grids.

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "geometry_fixture.h"
#include "geometry/area_sections.h"
#include "geometry/geometry_startup.h"
#include "geometry/grids.h"
#include "geometry/point_array.h"
#include "platform/process.h"

namespace {

using GridTest = GeometryTest;

// A point whose value for key k is value·(k + 1), with a fixed status.
class KeyedPoint : public Point3D {
public:
    KeyedPoint(const Vec3f& p, float v, VALUE_STATUS s = Value_Present) : Point3D(p), value_(v), status_(s) {}
    // Key 0 gives the plain value and key 1 twice that, so a test can see which key a range
    // belongs to. The status is the same for every key.
    float pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t) const override {
        *status = status_;
        return value_ * static_cast<float>(key + 1);
    }

private:
    float value_;
    VALUE_STATUS status_;
};

// Builds the node in the callback form the grid's init takes and hands ownership back through the
// pointer. The added term is zero, so y is unchanged, but the call does read through the object.
std::unique_ptr<Geometric> make_node(Geometric* object, const Float2& node, void*) {
    auto p = std::make_unique<Point2D>(node[0], node[1]);
    p->y += 0 * static_cast<float>(object->dimension());
    return p;
}

TEST_F(GridTest, LayoutOfNodesAndCells) {
    const Box2D box(0, 0, 10, 5, 0);
    PointGrid2D nodes;
    nodes.init(box, {0, 0}, {1, 1}, make_node, nullptr, nullptr);
    // Spacing 1 over 0 to 10 needs 11 nodes, both borders included, but just 10 cells between
    // them.
    EXPECT_EQ(nodes.firstColumn(), 0);
    EXPECT_EQ(nodes.columns(), 11);
    BoxGrid2D cells;
    cells.init(box, {0, 0}, {1, 1}, ValueKeyList{{0}}, nullptr, nullptr, nullptr);
    EXPECT_EQ(cells.columns(), 10);
    EXPECT_EQ(cells.rows(), 5);
    EXPECT_EQ(cells.gridBox().xmax, 10);

    BoxGrid2D wide;
    // A width of 2000 cells exceeds what a grid will hold, so it is cut to a window around the
    // middle: cells 500 to 1497, and below, nodes 501 to 1499. Column numbers keep counting from
    // the grid's origin, which is why the first one is not 0.
    wide.init(Box2D(0, 0, 2000, 1, 0), {0, 0}, {1, 1}, ValueKeyList{{0}}, nullptr, nullptr, nullptr);
    EXPECT_EQ(wide.columns(), 998);
    EXPECT_EQ(wide.firstColumn(), 500);
    PointGrid2D wideNodes;
    wideNodes.init(Box2D(0, 0, 2000, 1, 0), {0, 0}, {1, 1}, make_node, nullptr, nullptr);
    EXPECT_EQ(wideNodes.columns(), 999);
    EXPECT_EQ(wideNodes.firstColumn(), 501);
}

TEST_F(GridTest, NodesKeepTheFirstObject) {
    PointGrid2D nodes;
    nodes.init(Box2D(0, 0, 4, 4, 0), {0, 0}, {1, 1}, make_node, nullptr, nullptr);
    Point3D a({0, 0, 0}), b({2, 2, 0});
    Point3D c({1, 1, 0}), d({3, 3, 0});
    // The segments overlap between (1, 1) and (2, 2), so node (2, 2) is reached by both, and node
    // (3, 3) by the second alone.
    LineSegment first(&a, &b), second(&c, &d);
    EXPECT_TRUE(nodes.addObject(&first));
    Geometric* kept = nodes.at(2, 2);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(nodes.addObject(&second));
    // The same pointer shows that the second object did not replace the node made for the first,
    // though adding it still succeeded.
    EXPECT_EQ(nodes.at(2, 2), kept);
    EXPECT_NE(nodes.at(3, 3), nullptr);
    EXPECT_EQ(nodes.at(3, 0), nullptr);
    EXPECT_EQ(nodes.nodePosition(3, 2), (Vec2f{3, 2}));
    // Node 9 is beyond the grid, and its position comes back as zero rather than being
    // extrapolated.
    EXPECT_EQ(nodes.nodePosition(9, 2), (Vec2f{0, 0}));
}

TEST_F(GridTest, PointValuesOnANode) {
    BoxGrid2D g;
    g.init(Box2D(0, 0, 4, 4, 0), {0, 0}, {1, 1}, ValueKeyList{{0, 1}}, nullptr, nullptr, nullptr);
    KeyedPoint p({2, 2, 0}, 3);
    EXPECT_EQ(BoxGrid2D::addPointValues(&p, &g, 0, nullptr), 0);
    // The point sits on the corner shared by four cells and its value is entered in three of them.
    // Key 1 yields 3·(1 + 1) = 6.
    for (auto [i, j] : {std::pair{2, 2}, {1, 2}, {2, 1}}) {
        ASSERT_NE(g.at(i, j), nullptr) << i << j;
        EXPECT_EQ(g.at(i, j)->at(1).hi, 6);
    }
    EXPECT_EQ(g.at(1, 1), nullptr);  // never the diagonal cell

    // A point outside the grid is skipped and does not count as a failure.
    KeyedPoint outside({7, 2, 0}, 3);
    EXPECT_EQ(BoxGrid2D::addPointValues(&outside, &g, 0, nullptr), 0);
    // A missing value returns 0 and leaves the cell unset, whereas an error status is passed on as
    // 1.
    KeyedPoint missing({0.5f, 0.5f, 0}, 3, Value_Missing), failing({0.5f, 0.5f, 0}, 3, Value_Error);
    EXPECT_EQ(BoxGrid2D::addPointValues(&missing, &g, 0, nullptr), 0);
    EXPECT_EQ(g.at(0, 0), nullptr);
    EXPECT_EQ(BoxGrid2D::addPointValues(&failing, &g, 0, nullptr), 1);
}

TEST_F(GridTest, TriangleRangesAreExactPerCell) {
    // f(x, y) = x + 2y at the corners of (0,0), (4,0), (0,4); one-metre cells.
    KeyedPoint a({0, 0, 0}, 0), b({4, 0, 0}, 4), c({0, 4, 0}, 8);
    Triangle3D t(&a, &b, &c);
    BoxGrid2D g;
    g.init(Box2D(0, 0, 4, 4, 0), {0, 0}, {1, 1}, ValueKeyList{{0}}, nullptr, nullptr, nullptr);
    // The last column is inclusive: the triangle reaches x = 4, and the column that ends there is
    // 3.
    const CellRange r = g.cellRangeOf(&t);
    EXPECT_EQ(r.c0, 0);
    EXPECT_EQ(r.c1, 3);
    // The three pairs are the parameters of the corners in the triangle itself, so the whole
    // triangle is entered.
    EXPECT_EQ(BoxGrid2D::addTriangleValues(&t, &g, r, 0, {0, 0}, {1, 0}, {0, 1}, nullptr), 0);
    struct Cell { int i, j; float lo, hi; };
    // The range of x + 2y over the cell's part of the triangle (x + y ≤ 4).
    for (const Cell& e : {Cell{0, 0, 0, 3}, Cell{3, 0, 3, 5}, Cell{1, 1, 3, 6}, Cell{0, 3, 6, 8}, Cell{2, 1, 4, 6}}) {
        // Cell (3, 0), for example, holds the small triangle (3, 0), (4, 0), (3, 1) with the
        // values 3, 4 and 5, hence 3 to 5. Cell (1, 1) runs from 1 + 2 = 3 up to 6 at (2, 2) on
        // the hypotenuse.
        const RangeArray* cell = g.at(e.i, e.j);
        ASSERT_NE(cell, nullptr) << e.i << e.j;
        EXPECT_NEAR(cell->at(0).lo, e.lo, 1e-5) << e.i << e.j;
        EXPECT_NEAR(cell->at(0).hi, e.hi, 1e-5) << e.i << e.j;
    }
    EXPECT_EQ(g.at(3, 3), nullptr);  // beyond the hypotenuse

    Point3D q1({0, 0, 0}), q2({4, 0, 0}), q3({4, 4, 0}), q4({0, 4, 0});
    KeyedPoint v1({0, 0, 0}, 1), v2({4, 0, 0}, 1), v3({4, 4, 0}, 1), v4({0, 4, 0}, 1, Value_Error);
    Quadrilateral3D bad(&v1, &v2, &v3, &v4);
    // One corner with an error status makes the whole call return 1.
    EXPECT_EQ(BoxGrid2D::addQuadValues(&bad, &g, r, 0, {0, 0}, {1, 0}, {1, 1}, {0, 1}, nullptr), 1);
}

TEST_F(GridTest, RandomTrianglesMatchTheClippedPolygons) {
    // The exact range of a linear function over a cell's part of a triangle
    // lies at the corners of the triangle clipped by the cell's four sides.
    std::mt19937 rng(41);
    // The fixed seed repeats the same triangles in every run, and coordinates from 0.1 to 5.9 keep
    // them inside the six by six cells.
    std::uniform_real_distribution<float> u(0.1f, 5.9f), coef(-3, 3);
    // The second grid covers only the middle of the triangles' region: cells
    // at its border take the part of the triangle inside them.
    for (int n = 0; n < 40; ++n) {
        // The first twenty rounds use the full grid from 0 to 6, the others the inner one from 1
        // to 5.
        const bool inner = n >= 20;
        const int lo_cell = inner ? 1 : 0, hi_cell = inner ? 5 : 6;
        const float a = coef(rng), b = coef(rng), c0 = coef(rng);
        auto f = [&](double x, double y) { return a * x + b * y + c0; };
        const Vec3f p1{u(rng), u(rng), 0}, p2{u(rng), u(rng), 0}, p3{u(rng), u(rng), 0};
        KeyedPoint k1(p1, static_cast<float>(f(p1.x, p1.y))), k2(p2, static_cast<float>(f(p2.x, p2.y))),
            k3(p3, static_cast<float>(f(p3.x, p3.y)));
        Triangle3D t(&k1, &k2, &k3);
        BoxGrid2D g;
        const float glo = static_cast<float>(lo_cell), ghi = static_cast<float>(hi_cell);
        g.init(Box2D(glo, glo, ghi, ghi, 0), {0, 0}, {1, 1}, ValueKeyList{{0}}, nullptr, nullptr, nullptr);
        ASSERT_EQ(BoxGrid2D::addTriangleValues(&t, &g, g.cellRangeOf(&t), 0, {0, 0}, {1, 0}, {0, 1}, nullptr), 0);
        for (int i = lo_cell; i < hi_cell; ++i) {
            for (int j = lo_cell; j < hi_cell; ++j) {
                // The clipping below overwrites these lists, so every cell starts again from the
                // whole triangle.
                std::vector<double> x{p1.x, p2.x, p3.x}, y{p1.y, p2.y, p3.y};
                // Random corners may run either way round, and the clipping needs a known sense to
                // keep the inner side.
                Orient_Counterclockwise(x, y);
                // Keep the left of each side, running counter-clockwise round the cell.
                const double cx[5] = {double(i), i + 1.0, i + 1.0, double(i), double(i)};
                // The fifth entry repeats the first, so side s runs from entry s to s + 1 without
                // wrapping round.
                const double cy[5] = {double(j), double(j), j + 1.0, j + 1.0, double(j)};
                for (int s = 0; s < 4 && !x.empty(); ++s) {
                    std::vector<double> ox, oy;
                    Clip_Polygon_By_Line(x, y, {cx[s], cx[s + 1]}, {cy[s], cy[s + 1]}, ox, oy);
                    x = ox;
                    y = oy;
                }
                // Slivers are passed over: with so little area, rounding can decide whether the
                // grid touches the cell at all.
                if (x.size() < 3 || Polygon_Area(x, y) < 1e-4) continue;
                // Limits the wrong way round make the first corner set both.
                double lo = 1e100, hi = -1e100;
                for (std::size_t k = 0; k < x.size(); ++k) {
                    lo = std::min(lo, f(x[k], y[k]));
                    hi = std::max(hi, f(x[k], y[k]));
                }
                const RangeArray* cell = g.at(i, j);
                ASSERT_NE(cell, nullptr) << n << " " << i << " " << j;
                // The tolerance allows for the float ranges of the grid against the doubles used
                // here.
                EXPECT_NEAR(cell->at(0).lo, lo, 2e-3) << n << " " << i << " " << j;
                EXPECT_NEAR(cell->at(0).hi, hi, 2e-3) << n << " " << i << " " << j;
            }
        }
    }
}

TEST_F(GridTest, ZeroCellSizesStayFinite) {
    PointGrid2D nodes;
    // A zero size in x leaves one column standing at the origin x = 2. The first segment crosses
    // it at y = 2, hence node (0, 2).
    nodes.init(Box2D(0, 0, 4, 4, 0), {2, 0}, {0, 1}, make_node, nullptr, nullptr);
    EXPECT_EQ(nodes.columns(), 1);
    Point3D a({0, 1, 0}), b({4, 3, 0}), c({5, 1, 0}), d({6, 3, 0});
    LineSegment across(&a, &b), beside(&c, &d);
    EXPECT_TRUE(nodes.addObject(&across));
    ASSERT_NE(nodes.at(0, 2), nullptr);
    EXPECT_EQ(nodes.nodePosition(0, 2), (Vec2f{2, 2}));
    EXPECT_TRUE(nodes.addObject(&beside));  // does not reach the node line
    EXPECT_EQ(nodes.at(0, 0), nullptr);

    BoxGrid2D cells;
    // With both sizes zero the grid still has columns, and locating a point must not divide by
    // them. The indices start at 7 so that the zeros below are known to have been written.
    cells.init(Box2D(0, 0, 4, 4, 0), {0, 0}, {0, 0}, ValueKeyList{{0}}, nullptr, nullptr, nullptr);
    EXPECT_EQ(cells.columns(), 2);
    std::int32_t i = 7, j = 7, sides = 0;
    cells.locate({0, 0}, &i, &j, &sides);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 0);
    KeyedPoint p({0, 0, 0}, 1);
    EXPECT_EQ(BoxGrid2D::addPointValues(&p, &cells, 0, nullptr), 0);
    const CellRange r = cells.cellRange(Box2D(0, 0, 1, 1, 0));
    EXPECT_LE(r.c0, r.c1);
}

TEST_F(GridTest, GenericSlotArrays) {
    GArray<BoxGrid2DBoxPtr> a = Box_Slot_Array(3);
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(a[2], nullptr);
    RangeArray r1(1, 0), r2(2, 0);
    a[0] = &r2;
    a[1] = &r1;
    // Just the first two slots are sorted; the third is still null, and the comparison would read
    // through it.
    a.sort(2, [](RangeArray* const& x, RangeArray* const& y, void*) { return x->count() - y->count(); }, nullptr);
    EXPECT_EQ(a[0], &r1);
    a.resize(1);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(a[0], &r1);
    // The copy holds the same pointers, not copies of the range arrays they point to.
    GArray<BoxGrid2DBoxPtr> copy = a;
    EXPECT_EQ(copy[0], &r1);
    try {
        (void)a[5];
        ADD_FAILURE() << "no report";
    } catch (const ProcessExitCalled& e) {
        // Index 5 is past the single slot left, and the access ends in an exit report instead of
        // reading outside the array.
        EXPECT_EQ(e.code, 3);
    }
}

}  // namespace
