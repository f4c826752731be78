// Small dense kernels on double vectors and matrices: zeroing, copying,
// accumulating, scattering element blocks into larger matrices and multiplying
// matrices with vectors.

#include "solver/vector_kernels.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// Throws unless the span holds index `last` (a negative last means "no access").
void Need(std::size_t size, long long last) {
    // The sign test has to come first: cast to unsigned, a last of -1 would turn into a huge
    // number and throw for an access that is not made. For other values a size of 6 accepts last =
    // 5 and rejects last = 6.
    if (last >= 0 && static_cast<unsigned long long>(last) >= size)
        throw std::out_of_range("vector kernel: storage too small");
}
// Index of the final element of a strided run: n = 4 with stride 3 gives 9, so ten elements are
// enough. The count is widened before the multiplication so that the product is not formed in int.
long long Last(int n, int stride) { return static_cast<long long>(n - 1) * stride; }
// Index of the block's far corner. Width 3, height 2, stride 1 and row_stride 6 give 2 + 6 = 8.
// With non-negative strides no element of the block lies beyond it, so one check covers the whole
// block.
long long Last_Block(int width, int height, int stride, int row_stride) {
    return static_cast<long long>(width - 1) * stride + static_cast<long long>(height - 1) * row_stride;
}

}  // namespace

void Zero_Vector(DVec p, int n) { Fill_Vector(p, n, 0.0); }

void Fill_Vector(DVec p, int n, double x) {
    if (n <= 0) return;
    // Checking the last index once covers the whole loop, and a throw here leaves the storage
    // unwritten.
    Need(p.size(), n - 1);
    for (int k = 0; k < n; ++k) p[k] = x;
}

// Elements are copied in ascending order, so dst must not start inside the range still to be read.
// With {1,2,3}, n = 2 and dst one element after src, the result would be {1,1,1}.
void Copy_Vector(CDVec src, DVec dst, int n) {
    if (n <= 0) return;
    Need(src.size(), n - 1);
    Need(dst.size(), n - 1);
    for (int k = 0; k < n; ++k) dst[k] = src[k];
}

void Add_Vector(CDVec src, DVec dst, int n) {
    if (n <= 0) return;
    // Both spans are checked before the first addition, so a failed call leaves dst as it was.
    Need(src.size(), n - 1);
    Need(dst.size(), n - 1);
    for (int k = 0; k < n; ++k) dst[k] += src[k];
}

void Subtract_Vector(CDVec src, DVec dst, int n) {
    if (n <= 0) return;
    Need(src.size(), n - 1);
    Need(dst.size(), n - 1);
    for (int k = 0; k < n; ++k) dst[k] -= src[k];
}

void Scale_Vector(double x, DVec p, int n) {
    if (n <= 0) return;
    Need(p.size(), n - 1);
    for (int k = 0; k < n; ++k) p[k] *= x;
}

void Multiply_Vector_Elementwise(CDVec src, DVec dst, int n) {
    if (n <= 0) return;
    Need(src.size(), n - 1);
    Need(dst.size(), n - 1);
    for (int k = 0; k < n; ++k) dst[k] *= src[k];
}

// Works in place because an entry depends on no other entry of M. With v = {2,3}, an M[0][1] of 5
// becomes 2 * 5 * 3 = 30.
void Scale_Matrix_By_Diagonal(CDVec v, DVec M, int n) {
    if (n <= 0) return;
    Need(v.size(), n - 1);
    Need(M.size(), static_cast<long long>(n) * n - 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) M[i * n + j] = v[i] * M[i * n + j] * v[j];
}

// Row and column i of the element matrix go to position idx[i] of P. With idx = {0, 99999, 2},
// bound 3 and ld 3, row and column 1 drop out, M[2] is added to P[2], M[6] to P[6] and M[8] to
// P[8]. Repeated positions accumulate.
void Scatter_Add_Matrix_Bounded(int n, IdxList idx, CDVec M, int bound, int ld, DVec P) {
    if (n <= 0) return;
    Need(idx.size(), n - 1);
    Need(M.size(), static_cast<long long>(n) * n - 1);
    for (int i = 0; i < n; ++i) {
        if (idx[i] < 0 || idx[i] >= bound) continue;
        for (int j = 0; j < n; ++j) {
            if (idx[j] < 0 || idx[j] >= bound) continue;
            const long long at = static_cast<long long>(ld) * idx[i] + idx[j];
            // The target depends on the index data, so it is checked entry by entry. A throw can
            // therefore come after earlier entries have been added, and P is not rolled back.
            Need(P.size(), at);
            P[at] += M[i * n + j];
        }
    }
}

void Scatter_Add_Vector_Bounded(int n, IdxList idx, CDVec v, int bound, DVec P) {
    if (n <= 0) return;
    Need(idx.size(), n - 1);
    Need(v.size(), n - 1);
    for (int i = 0; i < n; ++i) {
        if (idx[i] < 0 || idx[i] >= bound) continue;
        // Checked after the bound test, so skipped positions need no storage in P. Here too a
        // throw leaves earlier additions in place.
        Need(P.size(), idx[i]);
        P[idx[i]] += v[i];
    }
}

void Scatter_Add_Matrix(int n, int ld, IdxList idx, CDVec M, DVec P) {
    if (n <= 0) return;
    Need(idx.size(), n - 1);
    Need(M.size(), static_cast<long long>(n) * n - 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const long long at = static_cast<long long>(ld) * idx[i] + idx[j];
            // Need reads a negative index as "no access" and would let it pass, so the sign is
            // tested separately. This variant treats such a target as an error where the bounded
            // one skips the index.
            if (at < 0) throw std::out_of_range("vector kernel: negative index");
            Need(P.size(), at);
            P[at] += M[i * n + j];
        }
}

void Scatter_Add_Vector(int n, IdxList idx, CDVec v, DVec P) {
    if (n <= 0) return;
    Need(idx.size(), n - 1);
    Need(v.size(), n - 1);
    for (int i = 0; i < n; ++i) {
        // Same reason as in Scatter_Add_Matrix: Need would accept the negative value and the
        // subscript below would then use it.
        if (idx[i] < 0) throw std::out_of_range("vector kernel: negative index");
        Need(P.size(), idx[i]);
        P[idx[i]] += v[i];
    }
}

void Set_Identity_Matrix(DVec M, int n) {
    if (n <= 0) return;
    Need(M.size(), static_cast<long long>(n) * n - 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) M[i * n + j] = i == j ? 1.0 : 0.0;
}

// Row i picks up entries that lie ld apart. With A = {1,2,3,4}, ld 2 and x = {1,1} the result is
// {4,6}, while Multiply_Row_Matrix_Vector gives {3,7} for the same data.
void Multiply_Matrix_Vector(CDVec A, int ld, CDVec x, int n, DVec r, int m) {
    if (n <= 0 || m <= 0) return;
    // The last entry read is row m-1 of column n-1, so padding behind the final column need not
    // exist when ld exceeds m.
    Need(A.size(), static_cast<long long>(m - 1) + static_cast<long long>(n - 1) * ld);
    Need(x.size(), n - 1);
    Need(r.size(), m - 1);
    for (int i = 0; i < m; ++i) {
        // The guard above ensures n >= 1, so column 0 can seed the sum. r must not overlap x or A,
        // because r[i] is written while later rows still have to read them.
        double s = A[i] * x[0];
        for (int j = 1; j < n; ++j) s += A[i + static_cast<std::size_t>(j) * ld] * x[j];
        r[i] = s;
    }
}

void Multiply_Square_Matrix_Vector(CDVec A, int ld, CDVec x, DVec r, int m) {
    Multiply_Matrix_Vector(A, ld, x, m, r, m);
}

void Multiply_Row_Matrix_Vector(CDVec A, int ld, CDVec x, int n, DVec r, int m) {
    if (n <= 0 || m <= 0) return;
    // For m = 2, n = 3 and ld = 4 the last index is 4 + 2 = 6, so seven elements suffice although
    // two full rows would take eight.
    Need(A.size(), static_cast<long long>(m - 1) * ld + (n - 1));
    Need(x.size(), n - 1);
    Need(r.size(), m - 1);
    for (int i = 0; i < m; ++i) {
        const std::size_t row = static_cast<std::size_t>(i) * ld;
        double s = A[row] * x[0];
        for (int j = 1; j < n; ++j) s += A[row + j] * x[j];
        r[i] = s;
    }
}

void Multiply_Row_Square_Matrix_Vector(CDVec A, int ld, CDVec x, DVec r, int m) {
    Multiply_Row_Matrix_Vector(A, ld, x, m, r, m);
}

// Builds R row by row, which keeps the intermediate product down to one row in w instead of a full
// m x m matrix. R and w must not share storage with P or Q, since both are read again for later
// rows.
void Transform_Matrix(CDVec P, int ld, CDVec Q, DVec R, int m, DVec w) {
    if (m <= 0) return;
    Need(P.size(), static_cast<long long>(m - 1) * ld + (m - 1));
    Need(Q.size(), static_cast<long long>(m) * m - 1);
    Need(R.size(), static_cast<long long>(m) * m - 1);
    Need(w.size(), m - 1);
    for (int i = 0; i < m; ++i) {
        // w = row i of P*Q
        for (int k = 0; k < m; ++k) {
            double s = 0.0;
            for (int j = 0; j < m; ++j) s += P[static_cast<std::size_t>(i) * ld + j] * Q[j * m + k];
            w[k] = s;
        }
        // Multiplying by the transpose of P amounts to a dot product of w with row l of P. The
        // full square of R is computed, so Q need not be symmetric.
        for (int l = 0; l < m; ++l) {
            double s = 0.0;
            for (int k = 0; k < m; ++k) s += w[k] * P[static_cast<std::size_t>(l) * ld + k];
            R[i * m + l] = s;
        }
    }
}

void Transform_Diagonal_Matrix(CDVec P, int ld, CDVec v, DVec R, int m, DVec w) {
    if (m <= 0) return;
    Need(P.size(), static_cast<long long>(m - 1) * ld + (m - 1));
    Need(v.size(), m - 1);
    Need(R.size(), static_cast<long long>(m) * m - 1);
    Need(w.size(), m - 1);
    for (int i = 0; i < m; ++i) {
        // A diagonal middle matrix reduces row i of the product to one multiplication per entry.
        // With P = {1,2; 0,1} and v = {3,4}, row 0 gives w = {3,8}, hence R[0] = 3 + 16 = 19 and
        // R[1] = 8.
        for (int k = 0; k < m; ++k) w[k] = P[static_cast<std::size_t>(i) * ld + k] * v[k];
        for (int l = 0; l < m; ++l) {
            double s = 0.0;
            for (int k = 0; k < m; ++k) s += w[k] * P[static_cast<std::size_t>(l) * ld + k];
            R[i * m + l] = s;
        }
    }
}

// With ld = 3, rows = 3, cols = 2 and stride = 2, {1,2,3,4,5,6} becomes {1,4,2,5,3,6}. A and B
// need separate storage, as entries are not swapped but written straight to their new place.
void Copy_Matrix_Transposed(CDVec A, int ld, int rows, int cols, DVec B, int stride) {
    if (rows <= 0 || cols <= 0) return;
    Need(A.size(), static_cast<long long>(cols - 1) * ld + (rows - 1));
    Need(B.size(), static_cast<long long>(cols - 1) + static_cast<long long>(rows - 1) * stride);
    for (int c = 0; c < cols; ++c)
        for (int j = 0; j < rows; ++j)
            B[c + static_cast<std::size_t>(j) * stride] = A[static_cast<std::size_t>(c) * ld + j];
}

// Vector c is taken from X at c * x_stride and its product goes to R at c * r_stride, so strides
// of 6 give starts 0, 6, 12. Multiply_Matrix_Vector checks the remaining lengths.
void Multiply_Matrix_Vectors(CDVec A, int ld, int m, int n, CDVec X, int x_stride, int count,
                             DVec R, int r_stride) {
    for (int c = 0; c < count; ++c) {
        const std::size_t xo = static_cast<std::size_t>(c) * x_stride;
        const std::size_t ro = static_cast<std::size_t>(c) * r_stride;
        // subspan requires an offset within the span, so this test must precede the call. An
        // offset equal to the size passes and yields an empty span, which the called kernel
        // rejects when n and m are positive.
        if (xo > X.size() || ro > R.size()) throw std::out_of_range("vector kernel: storage too small");
        Multiply_Matrix_Vector(A, ld, X.subspan(xo), n, R.subspan(ro), m);
    }
}

// The counts come as n, m here but as m, n in Multiply_Matrix_Vectors. Both are plain ints, so the
// compiler does not notice a swap.
void Multiply_Row_Matrix_Vectors(CDVec A, int ld, int n, int m, CDVec X, int x_stride,
                                 int count, DVec R, int r_stride) {
    for (int c = 0; c < count; ++c) {
        const std::size_t xo = static_cast<std::size_t>(c) * x_stride;
        const std::size_t ro = static_cast<std::size_t>(c) * r_stride;
        if (xo > X.size() || ro > R.size()) throw std::out_of_range("vector kernel: storage too small");
        Multiply_Row_Matrix_Vector(A, ld, X.subspan(xo), n, R.subspan(ro), m);
    }
}

void Scale_Vector_Strided(double x, DVec p, int stride, int n) {
    // A factor of 1 returns before the storage check, so such a call does not throw even for a
    // span that is too short.
    if (n <= 0 || x == 1.0) return;
    Need(p.size(), Last(n, stride));
    for (int k = 0; k < n; ++k) p[static_cast<std::size_t>(k) * stride] *= x;
}

void Add_Vector_Strided(CDVec src, int src_stride, DVec dst, int dst_stride, int n) {
    if (n <= 0) return;
    Need(src.size(), Last(n, src_stride));
    Need(dst.size(), Last(n, dst_stride));
    // Contiguous data takes a plain loop without index multiplication; the sums are the same as in
    // the strided loop.
    if (src_stride == 1 && dst_stride == 1) {
        for (int k = 0; k < n; ++k) dst[k] += src[k];
        return;
    }
    for (int k = 0; k < n; ++k)
        dst[static_cast<std::size_t>(k) * dst_stride] += src[static_cast<std::size_t>(k) * src_stride];
}

void Add_Scaled_Vector_Strided(CDVec src, int src_stride, double x, DVec dst, int dst_stride,
                               int n) {
    // Leaving at x == 0 also keeps infinities and NaNs in src out of dst, since 0 times either
    // would give NaN.
    if (n <= 0 || x == 0.0) return;
    Need(src.size(), Last(n, src_stride));
    Need(dst.size(), Last(n, dst_stride));
    if (src_stride == 1 && dst_stride == 1) {
        for (int k = 0; k < n; ++k) dst[k] += x * src[k];
        return;
    }
    for (int k = 0; k < n; ++k)
        dst[static_cast<std::size_t>(k) * dst_stride] += x * src[static_cast<std::size_t>(k) * src_stride];
}

void Scale_Block_Strided(double x, DVec p, int stride, int row_stride, int width, int height) {
    if (width <= 0 || height <= 0 || x == 1.0) return;
    Need(p.size(), Last_Block(width, height, stride, row_stride));
    for (int r = 0; r < height; ++r)
        for (int k = 0; k < width; ++k)
            p[static_cast<std::size_t>(r) * row_stride + static_cast<std::size_t>(k) * stride] *= x;
}

void Add_Block_Strided(CDVec src, int src_stride, int src_row_stride, DVec dst, int dst_stride,
                       int dst_row_stride, int width, int height) {
    // Testing width in the loop condition keeps an empty block from reaching the offset check and
    // throwing. Rows are checked as they are reached, so rows before a failing one have already
    // been added.
    for (int r = 0; r < height && width > 0; ++r) {
        const std::size_t so = static_cast<std::size_t>(r) * src_row_stride;
        const std::size_t d0 = static_cast<std::size_t>(r) * dst_row_stride;
        if (so > src.size() || d0 > dst.size()) throw std::out_of_range("vector kernel: storage too small");
        Add_Vector_Strided(src.subspan(so), src_stride, dst.subspan(d0), dst_stride, width);
    }
}

void Add_Scaled_Block_Strided(CDVec src, int src_stride, int src_row_stride, double x, DVec dst,
                              int dst_stride, int dst_row_stride, int width, int height) {
    if (x == 0.0) return;
    for (int r = 0; r < height && width > 0; ++r) {
        const std::size_t so = static_cast<std::size_t>(r) * src_row_stride;
        const std::size_t d0 = static_cast<std::size_t>(r) * dst_row_stride;
        if (so > src.size() || d0 > dst.size()) throw std::out_of_range("vector kernel: storage too small");
        Add_Scaled_Vector_Strided(src.subspan(so), src_stride, x, dst.subspan(d0), dst_stride, width);
    }
}

void Rotate_Vector_Pair(double a, double b, int i, int j, DVec v) {
    if (i < 0 || j < 0) throw std::out_of_range("vector kernel: negative index");
    Need(v.size(), i);
    Need(v.size(), j);
    // Both old values are saved because the second assignment still needs the original v[i]. With
    // a = 0 and b = 1 the pair (3,5) becomes (5,-3).
    const double vi = v[i], vj = v[j];
    v[i] = a * vi + b * vj;
    v[j] = a * vj - b * vi;
}

// i and j count from the start of each stride step: i = 0, j = 2 and stride 10 rotate the pairs
// (0,2), (10,12) and so on.
void Rotate_Vector_Pairs_Strided(double a, double b, int i, int j, DVec v, int stride, int n) {
    for (int k = 0; k < n; ++k) {
        const std::size_t o = static_cast<std::size_t>(k) * stride;
        if (o > v.size()) throw std::out_of_range("vector kernel: storage too small");
        Rotate_Vector_Pair(a, b, i, j, v.subspan(o));
    }
}

void Interpolate_Vectors(double x, CDVec a, CDVec b, DVec r, int n) {
    if (r.empty() || n <= 0) return;
    Need(r.size(), n - 1);
    // Tested before the size checks, which an empty input would fail. One missing input is enough
    // to give zeros; the other one is not passed through.
    if (a.empty() || b.empty()) {
        Zero_Vector(r, n);
        return;
    }
    Need(a.size(), n - 1);
    Need(b.size(), n - 1);
    // x = 0 returns a and x = 1 returns b; with x = 0.25, a = 4 and b = 8 the result is 3 + 2 = 5.
    // Values outside 0 to 1 extrapolate.
    for (int k = 0; k < n; ++k) r[k] = (1.0 - x) * a[k] + x * b[k];
}

void Interpolate_Rows(double x, CDVec a, CDVec b, DVec r, int width, int height, int stride) {
    for (int row = 0; row < height; ++row) {
        const std::size_t o = static_cast<std::size_t>(row) * stride;
        if (o > r.size()) throw std::out_of_range("vector kernel: storage too small");
        // An empty input is passed on as empty rather than offset, so Interpolate_Vectors still
        // recognises it and zeroes the row.
        CDVec ar = a.empty() ? CDVec{} : a.subspan(o);
        CDVec br = b.empty() ? CDVec{} : b.subspan(o);
        Interpolate_Vectors(x, ar, br, r.subspan(o), width);
    }
}

MinMaxResult Find_Min_Max(CDVec a, CDVec b, int n, int stride) {
    MinMaxResult out;
    if (n <= 0 || (a.empty() && b.empty())) return out;
    const bool both = !a.empty() && !b.empty();
    if (!a.empty()) Need(a.size(), Last(n, stride));
    if (!b.empty()) Need(b.size(), Last(n, stride));
    auto value = [&](int k) {
        const std::size_t at = static_cast<std::size_t>(k) * stride;
        return both ? b[at] - a[at] : (a.empty() ? b[at] : a[at]);
    };
    auto index = [&](int k) { return stride == 1 ? k : k * stride; };
    out.min = out.max = value(0);
    int kmin = 0, kmax = 0;
    for (int k = 1; k < n; ++k) {
        const double v = value(k);
        // Strict comparisons keep the first occurrence of equal values. The else branch suffices
        // because min <= max holds from the first value on, so no value can be below one and above
        // the other.
        if (v < out.min) {
            out.min = v;
            kmin = k;
        } else if (v > out.max) {
            out.max = v;
            kmax = k;
        }
    }
    out.min_index = index(kmin);
    out.max_index = index(kmax);
    const double amin = std::fabs(out.min), amax = std::fabs(out.max);
    out.abs_max = amin > amax ? amin : amax;
    // When both extremes have the same magnitude, the lower index is reported: a minimum of -5 at
    // 7 and a maximum of 5 at 2 give abs_max 5 at index 2.
    if (amin > amax)
        out.abs_max_index = out.min_index;
    else if (amin < amax)
        out.abs_max_index = out.max_index;
    else
        out.abs_max_index = out.min_index < out.max_index ? out.min_index : out.max_index;
    return out;
}
