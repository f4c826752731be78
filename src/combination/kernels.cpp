// Superposition kernels.

#include "combination/kernels.h"

#include <algorithm>

namespace {

enum class Op { Set, Add, Extremise };

// Whether `rows` rows of `width` values from `offset` on lie in the block.
bool Fits(std::size_t size, int rows, int stride, long long offset, long long width) {
    if (rows <= 0) return true;
    if (stride < 0 || offset < 0 || width < 0) return false;
    const long long last = static_cast<long long>(rows - 1) * stride + offset + width;
    return last <= static_cast<long long>(size);
}

bool Source_Fits(const ResultBlock& s, int so, int count) {
    return s.count >= 0 && Fits(s.data.size(), s.rows, s.stride, so, count);
}
bool Area_Fits(const EnvelopeBlock& b, int first_row, int rows, int offset, int count) {
    if (first_row < 0 || (rows > 0 && first_row + rows > b.rows) || count > b.count) return false;
    const long long width = static_cast<long long>(b.count) * b.count;
    const long long base = static_cast<long long>(first_row) * b.stride;
    return Fits(b.data.size(), rows, b.stride, base + b.min_offset + offset, width) &&
           Fits(b.data.size(), rows, b.stride, base + b.max_offset + offset, width);
}

double* Area(EnvelopeBlock& b, int row, int area_offset, int dcol) {
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + area_offset + dcol;
}
const double* Area(const EnvelopeBlock& b, int row, int area_offset, int dcol) {
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + area_offset + dcol;
}

void Scaled(double* to, const double* from, int n, double f, bool add) {
    if (add)
        for (int m = 0; m < n; ++m) to[m] += f * from[m];
    else if (f == 1.0)
        std::copy(from, from + n, to);
    else
        for (int m = 0; m < n; ++m) to[m] = f * from[m];
}

void Record(Op op, const SourceDesc* desc, ExtrInfoTable* table, int row, int column, int side) {
    if (!table || !desc) return;
    ExtrInfoCell* cell = Get_ExtrInfo_Cell(table, row, column, side);
    if (op == Op::Add)
        Append_ExtrInfo_Source(desc, cell);
    else
        Set_ExtrInfo_Cell(desc, cell);
}

void Env_From_Result(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol, double a,
                     double b, Op op, const SourceDesc* da, const SourceDesc* db, ExtrInfoTable* table) {
    if (src.rows <= 0 || count <= 0) return;
    if (!Source_Fits(src, so, count) || !Area_Fits(dst, drow, src.rows, dcol, count)) return;
    for (int i = 0; i < src.rows; ++i) {
        const double* row = src.data.data() + static_cast<std::ptrdiff_t>(i) * src.stride + so;
        double* mins = Area(dst, drow + i, dst.min_offset, dcol);
        double* maxs = Area(dst, drow + i, dst.max_offset, dcol);
        for (int k = 0; k < count; ++k) {
            const double v = row[k];
            double* maxv = maxs + k * dst.count;
            double* minv = mins + k * dst.count;
            if (op == Op::Add && b == 0.0) {
                // Only the side of the sign is touched.
                const bool to_min = a * v < 0;
                Scaled(to_min ? minv : maxv, row, count, a, true);
                Record(op, da, table, drow + i, dcol + k, to_min ? 0 : 1);
                continue;
            }
            const bool second_max = b * v > a * v;
            const double fmax = second_max ? b : a, fmin = second_max ? a : b;
            const SourceDesc* dmax = second_max ? db : da;
            const SourceDesc* dmin = second_max ? da : db;
            if (op != Op::Extremise || fmax * v > maxv[k]) {
                Scaled(maxv, row, count, fmax, op == Op::Add);
                Record(op, dmax, table, drow + i, dcol + k, 1);
            }
            if (op != Op::Extremise || fmin * v < minv[k]) {
                Scaled(minv, row, count, fmin, op == Op::Add);
                Record(op, dmin, table, drow + i, dcol + k, 0);
            }
        }
    }
}

void Record_Copy(Op op, ExtrInfoTable* src_table, int srow, int scol, bool from_max, ExtrInfoTable* dst_table, int drow,
                 int dcol, int side, double factor) {
    if (!src_table || !dst_table) return;
    const ExtrInfoCell* from = Get_ExtrInfo_Cell(src_table, srow, scol, from_max ? 1 : 0);
    ExtrInfoCell* to = Get_ExtrInfo_Cell(dst_table, drow, dcol, side);
    if (op == Op::Add)
        Append_ExtrInfo_Cell(from, to, static_cast<float>(factor));
    else
        Copy_ExtrInfo_Cell(from, to, static_cast<float>(factor));
}

void Env_From_Envelope(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                       double f1, double f2, Op op, ExtrInfoTable* st, ExtrInfoTable* dt) {
    if (src.rows <= 0 || count <= 0) return;
    if (!Area_Fits(src, 0, src.rows, so, count) || !Area_Fits(dst, drow, src.rows, dcol, count)) return;
    for (int i = 0; i < src.rows; ++i) {
        const double* smin = Area(src, i, src.min_offset, so);
        const double* smax = Area(src, i, src.max_offset, so);
        double* dmin = Area(dst, drow + i, dst.min_offset, dcol);
        double* dmax = Area(dst, drow + i, dst.max_offset, dcol);
        for (int j = 0; j < count; ++j) {
            const EnvFactorChoice c = Choose_Env_Factors(f1, f2, smax + j * src.count, smin + j * src.count, j);
            double* to_max = dmax + j * dst.count;
            double* to_min = dmin + j * dst.count;
            if (op != Op::Extremise || c.max_factor * c.max_vector[j] > to_max[j]) {
                Scaled(to_max, c.max_vector, count, c.max_factor, op == Op::Add);
                Record_Copy(op, st, i, so + j, c.max_from_max, dt, drow + i, dcol + j, 1, c.max_factor);
            }
            if (op != Op::Extremise || c.min_factor * c.min_vector[j] < to_min[j]) {
                Scaled(to_min, c.min_vector, count, c.min_factor, op == Op::Add);
                Record_Copy(op, st, i, so + j, c.min_from_max, dt, drow + i, dcol + j, 0, c.min_factor);
            }
        }
    }
}

void Rows_Scaled(const ResultBlock& src, int so, int count, RowsBlock& dst, int drow, int dcol, double g, bool add,
                 const SourceDesc* desc, ExtrInfoTable* table) {
    if (src.rows <= 0 || count <= 0) return;
    if (!Source_Fits(src, so, count) || drow < 0 || drow + src.rows > dst.rows ||
        !Fits(dst.data.size(), src.rows, dst.stride, static_cast<long long>(drow) * dst.stride + dcol, count))
        return;
    for (int i = 0; i < src.rows; ++i) {
        const double* row = src.data.data() + static_cast<std::ptrdiff_t>(i) * src.stride + so;
        double* to = dst.data.data() + static_cast<std::ptrdiff_t>(drow + i) * dst.stride + dcol;
        Scaled(to, row, count, g, add);
        if (desc && table) {
            ExtrInfoCell* cell = Get_ExtrInfo_Extra_Cell(table, drow + i, 0);
            if (add)
                Append_ExtrInfo_Source(desc, cell);
            else
                Set_ExtrInfo_Cell(desc, cell);
        }
    }
}

template <class Block>
void Masked(const Block& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
            std::span<const int> src_mask, std::span<int> dst_mask, bool extremise) {
    if (src.rows <= 0 || count <= 0) return;
    if (static_cast<int>(src_mask.size()) < src.rows) return;
    if (!dst_mask.empty() && static_cast<int>(dst_mask.size()) < src.rows) return;
    for (int i = 0; i < src.rows; ++i) {
        if (src_mask[static_cast<std::size_t>(i)] == 0) continue;
        Block one = src;
        one.rows = 1;
        const std::size_t start = static_cast<std::size_t>(i) * static_cast<std::size_t>(src.stride);
        if (start > src.data.size()) return;
        one.data = src.data.subspan(start);
        int* dm = dst_mask.empty() ? nullptr : &dst_mask[static_cast<std::size_t>(i)];
        const bool set = !extremise || (dm && *dm == 0);
        if constexpr (std::is_same_v<Block, ResultBlock>)
            Env_From_Result(one, so, count, dst, drow + i, dcol, 1.0, 1.0, set ? Op::Set : Op::Extremise, nullptr,
                            nullptr, nullptr);
        else
            Env_From_Envelope(one, so, count, dst, drow + i, dcol, 1.0, 1.0, set ? Op::Set : Op::Extremise, nullptr,
                              nullptr);
        if (dm) *dm = extremise ? (*dm | src_mask[static_cast<std::size_t>(i)]) : src_mask[static_cast<std::size_t>(i)];
    }
}

}  // namespace

EnvFactorChoice Choose_Env_Factors(double f1, double f2, const double* smax, const double* smin, int j) {
    const double maxv = smax[j], minv = smin[j];
    auto larger = [&](double f) { return f >= 0 ? f * maxv : f * minv; };
    auto smaller = [&](double f) { return f >= 0 ? f * minv : f * maxv; };
    EnvFactorChoice c{};
    const bool max_second = larger(f2) > larger(f1);  // tie: the first factor
    c.max_factor = max_second ? f2 : f1;
    c.max_from_max = c.max_factor >= 0;
    c.max_vector = c.max_from_max ? smax : smin;
    const bool min_first = smaller(f1) < smaller(f2);  // tie: the second factor
    c.min_factor = min_first ? f1 : f2;
    c.min_from_max = c.min_factor < 0;
    c.min_vector = c.min_from_max ? smax : smin;
    return c;
}

void Set_Rows_Scaled(const ResultBlock& s, int so, int n, RowsBlock& d, int r, int c, double g) {
    Rows_Scaled(s, so, n, d, r, c, g, false, nullptr, nullptr);
}
void Add_Rows_Scaled(const ResultBlock& s, int so, int n, RowsBlock& d, int r, int c, double g) {
    Rows_Scaled(s, so, n, d, r, c, g, true, nullptr, nullptr);
}
void Set_Rows_Scaled_Src(const ResultBlock& s, int so, int n, RowsBlock& d, int r, int c, double g,
                         const SourceDesc* desc, ExtrInfoTable* t) {
    Rows_Scaled(s, so, n, d, r, c, g, false, desc, t);
}
void Add_Rows_Scaled_Src(const ResultBlock& s, int so, int n, RowsBlock& d, int r, int c, double g,
                         const SourceDesc* desc, ExtrInfoTable* t) {
    Rows_Scaled(s, so, n, d, r, c, g, true, desc, t);
}

void Set_Env_From_Result(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Op::Set, nullptr, nullptr, nullptr);
}
void Add_Env_From_Result(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Op::Add, nullptr, nullptr, nullptr);
}
void Extremise_Env_From_Result(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                               double f2) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Op::Extremise, nullptr, nullptr, nullptr);
}
void Set_Env_From_Result_Src(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2,
                             const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* t) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Op::Set, a, b, t);
}
void Add_Env_From_Result_Src(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2,
                             const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* t) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Op::Add, a, b, t);
}
void Extremise_Env_From_Result_Src(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                   double f2, const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* t) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Op::Extremise, a, b, t);
}

void Set_Env_From_Envelope(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                           double f2) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Op::Set, nullptr, nullptr);
}
void Add_Env_From_Envelope(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                           double f2) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Op::Add, nullptr, nullptr);
}
void Extremise_Env_From_Envelope(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                 double f2) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Op::Extremise, nullptr, nullptr);
}
void Set_Env_From_Envelope_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                               double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Op::Set, st, dt);
}
void Add_Env_From_Envelope_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                               double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Op::Add, st, dt);
}
void Extremise_Env_From_Envelope_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                     double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Op::Extremise, st, dt);
}

void Set_Env_From_Result_Masked(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                std::span<const int> sm, std::span<int> dm) {
    Masked(s, so, n, d, r, c, sm, dm, false);
}
void Extremise_Env_From_Result_Masked(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                      std::span<const int> sm, std::span<int> dm) {
    Masked(s, so, n, d, r, c, sm, dm, true);
}
void Set_Env_From_Envelope_Masked(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                  std::span<const int> sm, std::span<int> dm) {
    Masked(s, so, n, d, r, c, sm, dm, false);
}
void Extremise_Env_From_Envelope_Masked(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                        std::span<const int> sm, std::span<int> dm) {
    Masked(s, so, n, d, r, c, sm, dm, true);
}

const double* Get_Block_Row(const ResultBlock& b, int row) {
    if (b.data.empty() || row < 0 || row >= b.rows) return nullptr;
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride;
}
double* Get_Block_Min_Row(const EnvelopeBlock& b, int row) {
    if (b.data.empty() || row < 0 || row >= b.rows) return nullptr;
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + b.min_offset;
}
double* Get_Block_Max_Row(const EnvelopeBlock& b, int row) {
    if (b.data.empty() || row < 0 || row >= b.rows) return nullptr;
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + b.max_offset;
}
