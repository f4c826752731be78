#pragma once
// Helpers shared by the geometry tests: pi, and vectors compared
// component by component within a tolerance.

#include <numbers>

#include <gtest/gtest.h>

#include "geometry/vectors.h"

inline constexpr double pi = std::numbers::pi;

inline void expect_near(const Vec2f& a, const Vec2f& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

inline void expect_near(const Vec3f& a, const Vec3f& b, double tol = 1e-6) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
