/*
 * Runs the vector and matrix kernels on inputs small enough to check by hand, mostly with exact
 * comparison because the numbers are exactly representable. Matrices are flat arrays stored row by
 * row, and strided calls take the step between elements separately from their count. The last test
 * covers the bounds checks, which throw instead of writing past the storage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "solver/vector_kernels.h"

namespace {

TEST(VectorKernels, BoundedScatterDropsInactivePositions) {
    std::vector<double> P(4, 0.0);
    // 99999 lies beyond the limit of 4, so the value 2 is dropped without an error.
    const std::vector<int> idx = {0, 99999, 3};
    const std::vector<double> v = {1, 2, 3};
    Scatter_Add_Vector_Bounded(3, idx, v, 4, P);
    EXPECT_EQ(P, (std::vector<double>{1, 0, 0, 3}));
    // A 2x2 group into a 4x4 matrix; the inactive row and column drop out.
    std::vector<double> K(16, 0.0);
    const std::vector<int> g = {1, 99999};
    // Only the pair of the first index with itself is inside, so 5 lands at K[5] and 6, 7 and 8
    // vanish; the sum below proves that nothing else was written.
    Scatter_Add_Matrix_Bounded(2, g, std::vector<double>{5, 6, 7, 8}, 4, 4, K);
    EXPECT_EQ(K[1 * 4 + 1], 5);
    double sum = 0;
    for (double x : K) sum += x;
    EXPECT_EQ(sum, 5);
}

TEST(VectorKernels, ShortcutsAreExact) {
    std::vector<double> dst = {NAN, 1.0};
    Add_Scaled_Vector_Strided(std::vector<double>{1, 1}, 1, 0.0, dst, 1, 2);
    EXPECT_TRUE(std::isnan(dst[0]));
    // Stride 2 reads the elements 1 and 3, so dst[1] becomes 1 + 0.5 * 3.
    Add_Scaled_Vector_Strided(std::vector<double>{1, 2, 3, 4}, 2, 0.5, dst, 1, 2);
    EXPECT_EQ(dst[1], 1.0 + 1.5);
    std::vector<double> p = {NAN};
    Scale_Vector_Strided(1.0, p, 1, 1);
    EXPECT_TRUE(std::isnan(p[0]));
}

TEST(VectorKernels, MatrixVectorProducts) {
    // Non-symmetric A (rows 1 2 / 3 4): the column form gives A^T x.
    const std::vector<double> A = {1, 2, 3, 4}, x = {1, 1};
    std::vector<double> r(2);
    // Column sums, 1 + 3 and 2 + 4; the row form below gives 1 + 2 and 3 + 4.
    Multiply_Matrix_Vector(A, 2, x, 2, r, 2);
    EXPECT_EQ(r, (std::vector<double>{4, 6}));
    Multiply_Row_Matrix_Vector(A, 2, x, 2, r, 2);
    EXPECT_EQ(r, (std::vector<double>{3, 7}));
    // R = P Q P^T.
    std::vector<double> R(4), w(2);
    // With Q the identity this is A times its transpose: 1 + 4, 3 + 8 and 9 + 16.
    Transform_Matrix(A, 2, std::vector<double>{1, 0, 0, 1}, R, 2, w);
    EXPECT_EQ(R, (std::vector<double>{5, 11, 11, 25}));
}

TEST(VectorKernels, RotationAndMinMax) {
    std::vector<double> v = {1.0, 0.0};
    const double phi = 0.3;
    Rotate_Vector_Pair(std::cos(phi), std::sin(phi), 0, 1, v);
    EXPECT_NEAR(v[0], std::cos(phi), 1e-15);
    EXPECT_NEAR(v[1], -std::sin(phi), 1e-15);  // rotated by -phi
    const std::vector<double> a = {3, -5, 5, 1, -5};
    MinMaxResult m = Find_Min_Max(a, {}, 5, 1);
    EXPECT_EQ(m.min, -5);
    // The value -5 also stands at index 4; the first occurrence counts.
    EXPECT_EQ(m.min_index, 1);
    EXPECT_EQ(m.max, 5);
    EXPECT_EQ(m.max_index, 2);
    EXPECT_EQ(m.abs_max, 5);
    EXPECT_EQ(m.abs_max_index, 1) << "equal magnitudes: the smaller index";
    // Elements 0 and 2 are visited. The maximum 3 is 4 - 1, the second array less the first.
    m = Find_Min_Max(std::vector<double>{0, 0, 1, 0}, std::vector<double>{0, 0, 4, 0}, 2, 2);
    EXPECT_EQ(m.max, 3);
    EXPECT_EQ(m.max_index, 2) << "indices count the stride";
}

TEST(VectorKernels, StorageTooSmallThrows) {
    std::vector<double> p(3);
    EXPECT_THROW(Zero_Vector(p, 4), std::out_of_range);
    // Three elements at stride 2 reach index 4, but the source has only 3.
    EXPECT_THROW(Add_Vector_Strided(std::vector<double>(3), 2, p, 1, 3), std::out_of_range);
    const std::vector<int> idx = {0, 5};
    // Unlike the bounded form, this one treats an index outside the target as an error.
    EXPECT_THROW(Scatter_Add_Vector(2, idx, std::vector<double>{1, 1}, p), std::out_of_range);
    Zero_Vector(p, 0);  // a count of 0 does nothing
}

}  // namespace
