// The least-squares warping plane of a wall: exact for warping ordinates
// that are linear in y and z, with the pole shift of the field, and nothing
// for a wall without area.
#include "sections/thinwall_polygon_section.h"
#include "sections/thinwall_triangulated.h"
#include "sections/thinwall_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Area integrals A, int y, int z, int y2, int yz, int z2 of the rectangle
// [a, b] x [c, d], in closed form.
std::array<double, 6> Rectangle(double a, double b, double c, double d) {
    const double w = b - a, h = d - c;
    return {w * h, (b * b - a * a) / 2 * h, w * (d * d - c * c) / 2, (b * b * b - a * a * a) / 3 * h,
            (b * b - a * a) / 2 * (d * d - c * c) / 2, w * (d * d * d - c * c * c) / 3};
}

struct PlaneCase {
    const char* name;
    double w0, wy, wz;   // w = w0 + wy y + wz z
    double py, pz, ym, zm;
};

class WarpingPlaneFit : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(WarpingPlaneFit, LinearOrdinatesAreFittedExactly) {
    const PlaneCase& c = GetParam();
    const auto R = Rectangle(2, 12, -1.5, 0.5);
    DwqbPlaneFitInput in;
    in.first = in.second = R;
    const auto& [A, Sy, Sz, Iyy, Iyz, Izz] = R;
    // int w, int w y, int w z, int w2 of the linear field
    in.warping = {c.w0 * A + c.wy * Sy + c.wz * Sz, c.w0 * Sy + c.wy * Iyy + c.wz * Iyz, c.w0 * Sz + c.wy * Iyz + c.wz * Izz,
                  c.w0 * c.w0 * A + c.wy * c.wy * Iyy + c.wz * c.wz * Izz +
                      2 * (c.w0 * c.wy * Sy + c.w0 * c.wz * Sz + c.wy * c.wz * Iyz)};
    in.py = c.py;
    in.pz = c.pz;
    const DwqbFittedPlane p = Dwqb_Fit_Warping_Plane(in, c.ym, c.zm);
    ASSERT_TRUE(p.solved);
    // f = w + (pz ym - py zm) + zm y - ym z is itself a plane
    const double e0 = c.w0 + c.pz * c.ym - c.py * c.zm, ey = c.wy + c.zm, ez = c.wz - c.ym;
    EXPECT_NEAR(p.eps0, e0, 1e-9 * (1 + std::fabs(e0)));
    EXPECT_NEAR(p.ky, ey, 1e-9 * (1 + std::fabs(ey)));
    EXPECT_NEAR(p.kz, ez, 1e-9 * (1 + std::fabs(ez)));
    // int f2 = int plane2, and the plane's moments
    EXPECT_NEAR(p.sums[0], p.sums[1], 1e-9 * p.sums[0]);
    EXPECT_NEAR(p.sums[2], e0 * A + ey * Sy + ez * Sz, 1e-9 * std::fabs(p.sums[0]));
    EXPECT_NEAR(p.sums[3], e0 * Sy + ey * Iyy + ez * Iyz, 1e-9 * std::fabs(p.sums[0]));
    EXPECT_NEAR(p.sums[4], e0 * Sz + ey * Iyz + ez * Izz, 1e-9 * std::fabs(p.sums[0]));
}

INSTANTIATE_TEST_SUITE_P(Fields, WarpingPlaneFit,
                         ::testing::Values(PlaneCase{"about_the_origin", 3, -2, 0.5, 0, 0, 0, 0},
                                           PlaneCase{"product_y_z_on_a_flange", 0, -7.5, 0, 0, 0, 0, 0},
                                           PlaneCase{"shifted_pole", 1, 0.25, -4, 0.3, -0.7, 1.5, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WarpingPlaneFit, WallWithoutAreaHasNoPlane) {
    DwqbPlaneFitInput in;
    in.warping = {1, 2, 3, 4};
    const DwqbFittedPlane p = Dwqb_Fit_Warping_Plane(in, 1, 1);
    EXPECT_FALSE(p.solved);
    EXPECT_EQ(p.sums, (std::array<double, 5>{}));
    // a wall of no width (all points on one line): singular
    in.first = Rectangle(0, 10, 0, 0);
    EXPECT_FALSE(Dwqb_Fit_Warping_Plane(in, 0, 0).solved);
}

// Without the polygonal-section hooks nothing is built, and the services
// answer nothing while the outline mode is off.
TEST(TriangulatedServices, NothingWithoutHooksOrOutlineMode) {
    Dwqb_Init_Definition();
    const DwqbMassiveHooks kept = Dwqb_Massive_Hooks;
    Dwqb_Massive_Hooks = DwqbMassiveHooks{};
    EXPECT_EQ(Dwqb_Build_Tsg_Section(nullptr), 0);
    EXPECT_EQ(Dwqb_Tsg_Error(0), 1);
    EXPECT_EQ(Dwqb_Tsg_Model(0), nullptr);
    const double key[5] = {23.5, 21000, 150, 0.001, 0};
    EXPECT_EQ(Dwqb_Get_Cached_Tsg_Section(key), nullptr);
    EXPECT_EQ(Dwqb_Get_Tsg_Section(), nullptr);
    EXPECT_EQ(Dwqb_Get_Outside_Handle(&key[0]), nullptr);
    Dwqb_Massive_Hooks = kept;
    Dwqb_Init_Definition();
}

// The outside service: a handle per key, a failed create remembered until
// the key changes, released when the key moves on.
TEST(TriangulatedServices, OutsideHandleFollowsItsKey) {
    Dwqb_Init_Definition();
    Dwqb_Force_Triangulation = 1;
    struct Counts {
        int created = 0, released = 0, computed = 0;
        bool refuse = false;
    } n;
    DwqbOutsideOps ops;
    ops.user = &n;
    ops.create = [](const double*, void* u) -> void* {
        auto* c = static_cast<Counts*>(u);
        if (c->refuse) return nullptr;
        ++c->created;
        return u;
    };
    ops.release = [](void*, void* u) { ++static_cast<Counts*>(u)->released; };
    ops.compute = [](void*, void*, void*, void*, void*, void*, void* u) { return ++static_cast<Counts*>(u)->computed; };
    EXPECT_EQ(Dwqb_Set_Outside_Ops(&ops), nullptr);
    const double k1 = 23.5, k1_near = 23.5 + 1e-9, k2 = 30;
    void* h = Dwqb_Get_Outside_Handle(&k1);
    EXPECT_NE(h, nullptr);
    EXPECT_EQ(Dwqb_Get_Outside_Handle(&k1_near), h);
    EXPECT_EQ(n.created, 1);
    EXPECT_EQ(Dwqb_Peek_Outside_Handle(), h);
    EXPECT_EQ(Dwqb_Outside_Compute(h, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    n.refuse = true;
    EXPECT_EQ(Dwqb_Get_Outside_Handle(&k2), nullptr);
    EXPECT_EQ(n.released, 1);
    n.refuse = false;
    EXPECT_EQ(Dwqb_Get_Outside_Handle(&k2), nullptr);   // failed for this key
    EXPECT_EQ(Dwqb_Peek_Outside_Handle(), nullptr);
    EXPECT_EQ(Dwqb_Set_Outside_Ops(nullptr), &ops);
    EXPECT_EQ(Dwqb_Outside_Compute(h, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    Dwqb_Force_Triangulation = 0;
    Dwqb_Init_Definition();
}

}  // namespace
