// Superposition kernels.

#include "combination/kernels.h"

#include <algorithm>

namespace {

// Writes scaled result rows, or the vectors of an envelope, into plain rows or into the min and
// max vectors of another envelope, and can record where each written vector came from. The Set,
// Add and Extremise functions are thin wrappers around three loops. Rows_Scaled takes its choices
// as plain arguments; Env_From_Result and Env_From_Envelope get a RowPlan (operation and masks)
// and a Recording (descriptors and tables). Each loop checks its bounds before it writes. No state
// is kept between calls: everything lives in the caller's blocks, tables and masks, and a row's
// destination mask is updated only after its values.
enum class Op { Set, Add, Extremise };

// Whether `rows` rows of `width` values from `offset` on lie in the block.
bool Fits(std::size_t size, int rows, int stride, long long offset, long long width) {
    // Without rows nothing is touched, so even a negative offset passes here; the three loops
    // return earlier in that case.
    if (rows <= 0) return true;
    if (stride < 0 || offset < 0 || width < 0) return false;
    // The last row need not be padded to a full stride. With 3 rows, stride 10, offset 2 and width
    // 4 the block must hold 2 * 10 + 2 + 4 = 26 values, not 30. Widening rows - 1 first keeps the
    // product from overflowing an int.
    const long long last = static_cast<long long>(rows - 1) * stride + offset + width;
    return last <= static_cast<long long>(size);
}

// A negative so is turned down by Fits, where it arrives as the offset.
bool Source_Fits(const ResultBlock& s, int so, int count) {
    return s.count >= 0 && Fits(s.data.size(), s.rows, s.stride, so, count);
}
bool Area_Fits(const EnvelopeBlock& b, int first_row, int rows, int offset, int count) {
    // A count below b.count is fine and fills only part of each vector. A larger one is refused
    // because vectors lie b.count apart, so a longer row would run into the next vector.
    if (first_row < 0 || (rows > 0 && first_row + rows > b.rows) || count > b.count) return false;
    // An area is b.count vectors of b.count values, whatever smaller count a kernel asks for,
    // because the block and not the request sets the spacing.
    const long long width = static_cast<long long>(b.count) * b.count;
    const long long base = static_cast<long long>(first_row) * b.stride;
    return Fits(b.data.size(), rows, b.stride, base + b.min_offset + offset, width) &&
           Fits(b.data.size(), rows, b.stride, base + b.max_offset + offset, width);
}

// Does no checking, so Area_Fits must have passed first. The row is widened before the
// multiplication because row * stride can exceed an int in a large block.
double* Area(EnvelopeBlock& b, int row, int area_offset, int dcol) {
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + area_offset + dcol;
}
const double* Area(const EnvelopeBlock& b, int row, int area_offset, int dcol) {
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + area_offset + dcol;
}

// Writes or adds n scaled values. The source must not overlap the target: std::copy does not allow
// a target that starts inside the source range, and the loops would read values they had already
// changed.
void Scaled(double* to, const double* from, int n, double f, bool add) {
    if (add)
        for (int m = 0; m < n; ++m) to[m] += f * from[m];
    else if (f == 1.0)
        std::copy(from, from + n, to);
    else
        for (int m = 0; m < n; ++m) to[m] = f * from[m];
}

// How a kernel notes the sources of what it writes.
struct Recording {
    // Result source with descriptors: A for the first factor, B for the second.
    const SourceDesc* a = nullptr;
    // The wrappers fill this struct by position, so a new or moved member means changing each
    // Recording{...} below.
    const SourceDesc* b = nullptr;
    // Envelope source: the source's cells; result source: extra cell 0 of
    // each source row (the row's own sources).
    ExtrInfoTable* src_table = nullptr;
    // Decides which source Env_From_Result records: true takes the row's own cell from src_table,
    // false takes descriptor a or b. Env_From_Envelope does not look at it.
    bool row_sources = false;
    // Null switches recording off; the values are written all the same.
    ExtrInfoTable* dst_table = nullptr;
};

// Which rows a kernel takes and with what operation: with masks, a row whose
// source mask is 0 is skipped, and an extremise sets a row whose destination
// mask is 0.
struct RowPlan {
    Op op = Op::Set;
    bool masked = false;
    // Both masks are indexed by source row, counted from 0, not by destination row. Element 0 of
    // dst_mask therefore belongs to destination row drow.
    std::span<const int> src_mask;
    std::span<int> dst_mask;
    // A source mask shorter than the row count makes the whole kernel do nothing, and so does a
    // destination mask that is too short but not empty. An empty destination mask means that none
    // is kept.
    bool Valid(int rows) const {
        if (!masked) return true;
        return static_cast<int>(src_mask.size()) >= rows &&
               (dst_mask.empty() || static_cast<int>(dst_mask.size()) >= rows);
    }
    bool Skip(int i) const { return masked && src_mask[static_cast<std::size_t>(i)] == 0; }
    // Only an extremise with a destination mask can change its operation from row to row. Without
    // that mask the destination must already hold values worth comparing with.
    Op Row_Op(int i) const {
        if (!masked || op != Op::Extremise || dst_mask.empty()) return op;
        // A row the destination holds nothing for yet is set.
        return dst_mask[static_cast<std::size_t>(i)] != 0 ? Op::Extremise : Op::Set;
    }
    // Must run after the row is written, since Row_Op reads the same mask entry to tell whether
    // the row holds data. Skipped rows do not get here and keep both their values and their mask.
    void Done(int i) const {
        if (!masked || dst_mask.empty()) return;
        int& d = dst_mask[static_cast<std::size_t>(i)];
        const int m = src_mask[static_cast<std::size_t>(i)];
        // With d = 2 and m = 1 an extremise leaves 3, while a set leaves 1. The plan's own op is
        // right even for a row that Row_Op turned into a set: d was 0 there, so the or gives m.
        d = op == Op::Extremise ? (d | m) : m;
    }
};

// An added value has several sources, so its descriptor is appended. A set or a won extremise
// replaces the whole vector, so the former sources must go with it.
void Record_Desc(Op op, const SourceDesc* desc, ExtrInfoTable* table, int row, int column, int side) {
    if (!table || !desc) return;
    ExtrInfoCell* cell = Get_ExtrInfo_Cell(table, row, column, side);
    if (op == Op::Add)
        Append_ExtrInfo_Source(desc, cell);
    else
        Set_ExtrInfo_Cell(desc, cell);
}

// Counterpart of Record_Desc for a source that is itself a cell. The factor applied to the values
// is passed on with the cell, narrowed to float.
void Record_Cell(Op op, const ExtrInfoCell* from, ExtrInfoTable* dst_table, int drow, int dcol, int side,
                 double factor) {
    if (!from || !dst_table) return;
    ExtrInfoCell* to = Get_ExtrInfo_Cell(dst_table, drow, dcol, side);
    if (op == Op::Add)
        Append_ExtrInfo_Cell(from, to, static_cast<float>(factor));
    else
        Copy_ExtrInfo_Cell(from, to, static_cast<float>(factor));
}

// For each value k the whole row is written, not just value k, so the other entries of vector k
// stay those that occur together with it. With row (10, -4), a = 1.35 and b = 1, max vector 0
// becomes (13.5, -5.4) and min vector 0 (10, -4); for k = 1 the negative value swaps the two
// factors.
void Env_From_Result(const ResultBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol, double a,
                     double b, const RowPlan& plan, const Recording& rec) {
    if (src.rows <= 0 || count <= 0 || !plan.Valid(src.rows)) return;
    if (!Source_Fits(src, so, count) || !Area_Fits(dst, drow, src.rows, dcol, count)) return;
    for (int i = 0; i < src.rows; ++i) {
        if (plan.Skip(i)) continue;
        // Taken once per row and used for values and sources alike, so a row that is set for want
        // of data also replaces its recorded sources.
        const Op op = plan.Row_Op(i);
        const double* row = src.data.data() + static_cast<std::ptrdiff_t>(i) * src.stride + so;
        double* mins = Area(dst, drow + i, dst.min_offset, dcol);
        double* maxs = Area(dst, drow + i, dst.max_offset, dcol);
        // All values of a result row share one source cell, so it is fetched once per row. The
        // RowSrc wrappers pass no descriptors, so without a cell Record_Desc returns at once and
        // nothing is noted.
        const ExtrInfoCell* row_cell =
            rec.row_sources && rec.dst_table ? Get_ExtrInfo_Extra_Cell(rec.src_table, i, 0) : nullptr;
        auto record = [&](int k, int side, const SourceDesc* desc, double factor) {
            if (row_cell)
                Record_Cell(op, row_cell, rec.dst_table, drow + i, dcol + k, side, factor);
            else
                Record_Desc(op, desc, rec.dst_table, drow + i, dcol + k, side);
        };
        for (int k = 0; k < count; ++k) {
            const double v = row[k];
            // Vectors are dst.count apart even when count is smaller; stepping by count would mix
            // up neighbouring vectors.
            double* maxv = maxs + k * dst.count;
            double* minv = mins + k * dst.count;
            // With b = 0 the other side would only gain zeros, yet its cell would be given a
            // source that contributes nothing. For a = 1.5 and v = -2 the product is -3, so only
            // the min vector and its cell change.
            if (op == Op::Add && b == 0.0) {
                // Only the side of the sign is touched.
                const bool to_min = a * v < 0;
                Scaled(to_min ? minv : maxv, row, count, a, true);
                record(k, to_min ? 0 : 1, rec.a, a);
                continue;
            }
            // On a tie, as with v = 0 or equal factors, the max side takes a and the min side
            // takes b.
            const bool second_max = b * v > a * v;
            const double fmax = second_max ? b : a, fmin = second_max ? a : b;
            // Element k of vector k is the extreme itself, so it alone decides; the rest of the
            // vector follows it. The comparison is strict, so an equal value keeps the vector and
            // source already there.
            if (op != Op::Extremise || fmax * v > maxv[k]) {
                Scaled(maxv, row, count, fmax, op == Op::Add);
                record(k, 1, second_max ? rec.b : rec.a, fmax);
            }
            if (op != Op::Extremise || fmin * v < minv[k]) {
                Scaled(minv, row, count, fmin, op == Op::Add);
                record(k, 0, second_max ? rec.a : rec.b, fmin);
            }
        }
        plan.Done(i);
    }
}

// Works like Env_From_Result, except that each value j has its own max and min vector in the
// source, and a negative factor makes them change sides.
void Env_From_Envelope(const EnvelopeBlock& src, int so, int count, EnvelopeBlock& dst, int drow, int dcol,
                       double f1, double f2, const RowPlan& plan, const Recording& rec) {
    if (src.rows <= 0 || count <= 0 || !plan.Valid(src.rows)) return;
    if (!Area_Fits(src, 0, src.rows, so, count) || !Area_Fits(dst, drow, src.rows, dcol, count)) return;
    // Both tables are needed, as sources are copied from cell to cell; with one missing, only
    // values are written.
    const bool recording = rec.src_table && rec.dst_table;
    for (int i = 0; i < src.rows; ++i) {
        if (plan.Skip(i)) continue;
        const Op op = plan.Row_Op(i);
        const double* smin = Area(src, i, src.min_offset, so);
        const double* smax = Area(src, i, src.max_offset, so);
        double* dmin = Area(dst, drow + i, dst.min_offset, dcol);
        double* dmax = Area(dst, drow + i, dst.max_offset, dcol);
        for (int j = 0; j < count; ++j) {
            const EnvFactorChoice c = Choose_Env_Factors(f1, f2, smax + j * src.count, smin + j * src.count, j);
            double* to_max = dmax + j * dst.count;
            double* to_min = dmin + j * dst.count;
            auto record = [&](bool from_max, int side, double factor) {
                // The source side follows the vector that was used, not the side being written: a
                // max obtained from the min vector by a negative factor takes over the sources of
                // that min.
                if (recording)
                    Record_Cell(op, Get_ExtrInfo_Cell(rec.src_table, i, so + j, from_max ? 1 : 0), rec.dst_table,
                                drow + i, dcol + j, side, factor);
            };
            if (op != Op::Extremise || c.max_factor * c.max_vector[j] > to_max[j]) {
                Scaled(to_max, c.max_vector, count, c.max_factor, op == Op::Add);
                record(c.max_from_max, 1, c.max_factor);
            }
            if (op != Op::Extremise || c.min_factor * c.min_vector[j] < to_min[j]) {
                Scaled(to_min, c.min_vector, count, c.min_factor, op == Op::Add);
                record(c.min_from_max, 0, c.min_factor);
            }
        }
        plan.Done(i);
    }
}

// Scales one row to one row, with no choice of factor. A descriptor goes to extra cell 0 of the
// destination row, the place where Env_From_Result looks when row_sources is set, so rows combined
// here can later enter an envelope with their sources.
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
        // Recording needs both the descriptor and the table; the row is written either way.
        if (desc && table) {
            ExtrInfoCell* cell = Get_ExtrInfo_Extra_Cell(table, drow + i, 0);
            if (add)
                Append_ExtrInfo_Source(desc, cell);
            else
                Set_ExtrInfo_Cell(desc, cell);
        }
    }
}

RowPlan Plain(Op op) {
    RowPlan plan;
    plan.op = op;
    return plan;
}
// Sets masked even for an empty source mask, so Valid then rejects the call instead of treating
// every row as present.
RowPlan With_Masks(Op op, std::span<const int> src_mask, std::span<int> dst_mask) {
    RowPlan plan;
    plan.op = op;
    plan.masked = true;
    plan.src_mask = src_mask;
    plan.dst_mask = dst_mask;
    return plan;
}

}  // namespace

// Picks a factor and a source vector for each side separately. With smax[j] = 8, smin[j] = -5, f1
// = 1 and f2 = -2, the max candidates are 8 and 10 and the min candidates -5 and -16. Both sides
// take -2: the max from the min vector, the min from the max vector.
EnvFactorChoice Choose_Env_Factors(double f1, double f2, const double* smax, const double* smin, int j) {
    const double maxv = smax[j], minv = smin[j];
    // A negative factor reverses the order, so the largest product then comes from the minimum.
    auto larger = [&](double f) { return f >= 0 ? f * maxv : f * minv; };
    auto smaller = [&](double f) { return f >= 0 ? f * minv : f * maxv; };
    EnvFactorChoice c{};
    const bool max_second = larger(f2) > larger(f1);  // tie: the first factor
    c.max_factor = max_second ? f2 : f1;
    c.max_from_max = c.max_factor >= 0;
    c.max_vector = c.max_from_max ? smax : smin;
    // The tie rules of the two sides differ on purpose of matching Env_From_Result, where a tie
    // also gives the first factor to max and the second to min.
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

// The empty Recording has no destination table, so both record functions return without effect.
void Set_Env_From_Result(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Set), {});
}
void Add_Env_From_Result(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Add), {});
}
void Extremise_Env_From_Result(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                               double f2) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Extremise), {});
}
void Set_Env_From_Result_Src(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2,
                             const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* t) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Set), Recording{a, b, nullptr, false, t});
}
void Add_Env_From_Result_Src(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1, double f2,
                             const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* t) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Add), Recording{a, b, nullptr, false, t});
}
void Extremise_Env_From_Result_Src(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                   double f2, const SourceDesc* a, const SourceDesc* b, ExtrInfoTable* t) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Extremise), Recording{a, b, nullptr, false, t});
}
// The descriptors stay null because the sources come from extra cell 0 of each row in st.
void Set_Env_From_Result_RowSrc(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Set), Recording{nullptr, nullptr, st, true, dt});
}
void Extremise_Env_From_Result_RowSrc(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                      double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Result(s, so, n, d, r, c, f1, f2, Plain(Op::Extremise), Recording{nullptr, nullptr, st, true, dt});
}

void Set_Env_From_Envelope(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                           double f2) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Plain(Op::Set), {});
}
void Add_Env_From_Envelope(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                           double f2) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Plain(Op::Add), {});
}
void Extremise_Env_From_Envelope(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                 double f2) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Plain(Op::Extremise), {});
}
void Set_Env_From_Envelope_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                               double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Plain(Op::Set), Recording{nullptr, nullptr, st, false, dt});
}
void Add_Env_From_Envelope_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                               double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Plain(Op::Add), Recording{nullptr, nullptr, st, false, dt});
}
void Extremise_Env_From_Envelope_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c, double f1,
                                     double f2, ExtrInfoTable* st, ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, f1, f2, Plain(Op::Extremise), Recording{nullptr, nullptr, st, false, dt});
}

// With both factors 1 every comparison of the two ties, so each row that is not skipped is copied
// unchanged into its max and min vectors.
void Set_Env_From_Result_Masked(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                std::span<const int> sm, std::span<int> dm) {
    Env_From_Result(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Set, sm, dm), {});
}
// Given a destination mask, rows marked 0 need no initial values, as they are set on first use. An
// empty dm makes every unskipped row compare with what is there.
void Extremise_Env_From_Result_Masked(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                      std::span<const int> sm, std::span<int> dm) {
    Env_From_Result(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Extremise, sm, dm), {});
}
// With factors of 1 the max vectors come from the source's max area and the min vectors from its
// min area.
void Set_Env_From_Envelope_Masked(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                  std::span<const int> sm, std::span<int> dm) {
    Env_From_Envelope(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Set, sm, dm), {});
}
void Extremise_Env_From_Envelope_Masked(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                        std::span<const int> sm, std::span<int> dm) {
    Env_From_Envelope(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Extremise, sm, dm), {});
}
void Set_Env_From_Envelope_Masked_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                      std::span<const int> sm, std::span<int> dm, ExtrInfoTable* st,
                                      ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Set, sm, dm), Recording{nullptr, nullptr, st, false, dt});
}
void Extremise_Env_From_Envelope_Masked_Src(const EnvelopeBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                            std::span<const int> sm, std::span<int> dm, ExtrInfoTable* st,
                                            ExtrInfoTable* dt) {
    Env_From_Envelope(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Extremise, sm, dm),
                      Recording{nullptr, nullptr, st, false, dt});
}
void Set_Env_From_Result_Masked_RowSrc(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                       std::span<const int> sm, std::span<int> dm, ExtrInfoTable* st,
                                       ExtrInfoTable* dt) {
    Env_From_Result(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Set, sm, dm), Recording{nullptr, nullptr, st, true, dt});
}
void Extremise_Env_From_Result_Masked_RowSrc(const ResultBlock& s, int so, int n, EnvelopeBlock& d, int r, int c,
                                             std::span<const int> sm, std::span<int> dm, ExtrInfoTable* st,
                                             ExtrInfoTable* dt) {
    Env_From_Result(s, so, n, d, r, c, 1.0, 1.0, With_Masks(Op::Extremise, sm, dm),
                    Recording{nullptr, nullptr, st, true, dt});
}

const double* Get_Block_Row(const ResultBlock& b, int row) {
    if (b.data.empty() || row < 0 || row >= b.rows) return nullptr;
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride;
}
// The block is const but the returned row can be written: data is a view, so const covers the
// block's description and not the values.
double* Get_Block_Min_Row(const EnvelopeBlock& b, int row) {
    if (b.data.empty() || row < 0 || row >= b.rows) return nullptr;
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + b.min_offset;
}
double* Get_Block_Max_Row(const EnvelopeBlock& b, int row) {
    if (b.data.empty() || row < 0 || row >= b.rows) return nullptr;
    return b.data.data() + static_cast<std::ptrdiff_t>(row) * b.stride + b.max_offset;
}
