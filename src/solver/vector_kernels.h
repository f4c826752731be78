#pragma once
// Small dense kernels on double vectors and matrices: zeroing, copying,
// accumulating, scattering element blocks into larger matrices and
// multiplying matrices with vectors. They own no memory and keep no state.
//
// Every kernel checks that the storage it is given is large enough for the
// counts and strides it is asked to use and throws std::out_of_range when
// it is not. A count (or width, height) <= 0 makes a kernel do nothing.
// Index lists hold int32 positions; the bounded variants skip every index
// outside [0, bound), which is how inactive components (position 99999)
// drop out.

#include <cstdint>
#include <span>

using DVec = std::span<double>;
using CDVec = std::span<const double>;
using IdxList = std::span<const int>;

void Zero_Vector(DVec p, int n);
void Fill_Vector(DVec p, int n, double x);
void Copy_Vector(CDVec src, DVec dst, int n);
void Add_Vector(CDVec src, DVec dst, int n);
void Subtract_Vector(CDVec src, DVec dst, int n);
void Scale_Vector(double x, DVec p, int n);
void Multiply_Vector_Elementwise(CDVec src, DVec dst, int n);
// M[i][j] <- v[i] * M[i][j] * v[j] for the n x n matrix M.
void Scale_Matrix_By_Diagonal(CDVec v, DVec M, int n);
// P[ld*idx[i] + idx[j]] += M[i*n + j] for idx[i], idx[j] in [0, bound).
void Scatter_Add_Matrix_Bounded(int n, IdxList idx, CDVec M, int bound, int ld, DVec P);
// P[idx[i]] += v[i] for idx[i] in [0, bound).
void Scatter_Add_Vector_Bounded(int n, IdxList idx, CDVec v, int bound, DVec P);
// P[ld*idx[i] + idx[j]] += M[i*n + j].
void Scatter_Add_Matrix(int n, int ld, IdxList idx, CDVec M, DVec P);
void Scatter_Add_Vector(int n, IdxList idx, CDVec v, DVec P);
void Set_Identity_Matrix(DVec M, int n);
// r[i] = sum_j A[i + j*ld] * x[j], j < n, i < m (A read by columns: for a
// symmetric matrix this is A*x).
void Multiply_Matrix_Vector(CDVec A, int ld, CDVec x, int n, DVec r, int m);
void Multiply_Square_Matrix_Vector(CDVec A, int ld, CDVec x, DVec r, int m);
// r[i] = sum_j A[i*ld + j] * x[j], j < n, i < m.
void Multiply_Row_Matrix_Vector(CDVec A, int ld, CDVec x, int n, DVec r, int m);
void Multiply_Row_Square_Matrix_Vector(CDVec A, int ld, CDVec x, DVec r, int m);
// R = P*Q*P^T for m x m matrices (P with leading dimension ld, Q and R
// dense); w is a work vector of m.
void Transform_Matrix(CDVec P, int ld, CDVec Q, DVec R, int m, DVec w);
// R = P*diag(v)*P^T.
void Transform_Diagonal_Matrix(CDVec P, int ld, CDVec v, DVec R, int m, DVec w);
// B[c + j*stride] = A[c*ld + j] for c < cols, j < rows.
void Copy_Matrix_Transposed(CDVec A, int ld, int rows, int cols, DVec B, int stride);
void Multiply_Matrix_Vectors(CDVec A, int ld, int m, int n, CDVec X, int x_stride, int count,
                             DVec R, int r_stride);
void Multiply_Row_Matrix_Vectors(CDVec A, int ld, int n, int m, CDVec X, int x_stride,
                                 int count, DVec R, int r_stride);
// p[k*stride] *= x; nothing when x == 1.
void Scale_Vector_Strided(double x, DVec p, int stride, int n);
void Add_Vector_Strided(CDVec src, int src_stride, DVec dst, int dst_stride, int n);
// dst[k*dst_stride] += x * src[k*src_stride]; nothing when x == 0.
void Add_Scaled_Vector_Strided(CDVec src, int src_stride, double x, DVec dst, int dst_stride,
                               int n);
void Scale_Block_Strided(double x, DVec p, int stride, int row_stride, int width, int height);
void Add_Block_Strided(CDVec src, int src_stride, int src_row_stride, DVec dst, int dst_stride,
                       int dst_row_stride, int width, int height);
void Add_Scaled_Block_Strided(CDVec src, int src_stride, int src_row_stride, double x, DVec dst,
                              int dst_stride, int dst_row_stride, int width, int height);
// (v[i], v[j]) <- (a*v[i] + b*v[j], a*v[j] - b*v[i]).
void Rotate_Vector_Pair(double a, double b, int i, int j, DVec v);
void Rotate_Vector_Pairs_Strided(double a, double b, int i, int j, DVec v, int stride, int n);
// r[k] = (1-x)*a[k] + x*b[k]; r zeroed when a or b is empty.
void Interpolate_Vectors(double x, CDVec a, CDVec b, DVec r, int n);
void Interpolate_Rows(double x, CDVec a, CDVec b, DVec r, int width, int height, int stride);

struct MinMaxResult {
    double min = 0, max = 0, abs_max = 0;
    int min_index = 0, max_index = 0, abs_max_index = 0;
};
// Scans v_k = b[k*stride] - a[k*stride] when both are given, else the given
// one; the first occurrence wins. Indices are k for stride 1, else k*stride.
MinMaxResult Find_Min_Max(CDVec a, CDVec b, int n, int stride);
