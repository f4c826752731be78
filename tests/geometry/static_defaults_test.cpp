// The static default objects built at start-up: where their parameters put
// a point, and the normal of each static plane.
#include <gtest/gtest.h>

#include "geometry/curves.h"
#include "geometry/planes.h"
#include "geometry/points.h"

namespace {

// EXPECT_FLOAT_EQ allows a few units in the last place, so rounding in the mapping does not fail a
// case.
void expect_vec(const Vec3f& got, const Vec3f& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

}  // namespace

TEST(StaticDefaults, PlanesMapTheirParameters) {
    struct Case {
        const char* name;
        // A reference, so the static object itself is tested and not a copy of it.
        const Area& plane;
        Vec3f at_2_3;  // the point of (s, t) = (2, 3)
        Vec3f normal;
    };
    const Case cases[] = {
        {"default x-y", Default_Plane2D, {2, 3, 0}, {0, 0, 1}},
        {"second x-y", Second_XY_Plane2D, {2, 3, 0}, {0, 0, 1}},
        {"y-z", YZ_Plane3D, {0, 2, 3}, {1, 0, 0}},
        {"z-x", ZX_Plane3D, {3, 0, 2}, {0, 1, 0}},
    };
    // The parameters 2 and 3 differ so that swapped axes show up. The z-x plane puts s on z and t
    // on x, giving (3, 0, 2), and its normal z × x is +y.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_vec(c.plane.pointAt({2, 3}), c.at_2_3);
        expect_vec(c.plane.normal({0, 0}), c.normal);
    }
    // Equal planes, yet two separate objects that code can tell apart by address.
    EXPECT_NE(&Second_XY_Plane2D, &Default_Plane2D);
}

TEST(StaticDefaults, PointsAndLines) {
    EXPECT_NE(&Second_Origin_Point, &Origin_Point);
    expect_vec(Second_Origin_Point.coords, {0, 0, 0});
    EXPECT_EQ(Second_Origin_Point.dimension(), 3);

    struct Case {
        const char* name;
        const Curve& line;
        Vec3f at_2;  // the point of t = 2
        int dimension;
    };
    const Case cases[] = {
        {"default 1D", Default_Line1D, {2, 0, 0}, 1},
        {"unit 1D", Unit_Line1D, {2, 0, 0}, 1},
        {"y axis 2D", Y_Axis_Line2D, {0, 2, 0}, 2},
        {"z axis 3D", Z_Axis_Line3D, {0, 0, 2}, 3},
    };
    // With t = 2 each line gives twice its unit direction from the origin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_vec(c.line.pointAt(Vec1f{2}), c.at_2);
        EXPECT_EQ(c.line.dimension(), c.dimension);
    }
    EXPECT_NE(&Unit_Line1D, &Default_Line1D);
}
