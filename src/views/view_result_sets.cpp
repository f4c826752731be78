// The result sets of a view world: tables of float values per node, read
// from text or binary streams, written back, queried and rearranged.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>

#include "views/view_parts.h"

namespace {

// Rows that read nothing from the stream (only extra columns) are bounded
// by this many floats; all others by what the stream holds.
constexpr std::int64_t Max_Unread_Result_Floats = std::int64_t{1} << 20;

// Magnitudes below 1e-20 become an exact 0 before the narrowing to float, so 3e-25 is kept as 0
// and -2.5 as -2.5. Both text paths, plain values and line values, pass through here.
float stored(double v) { return std::fabs(v) < 1e-20 ? 0.0f : static_cast<float>(v); }

// Widens before multiplying: 100000 rows of 100000 columns give 10^10, which a 32-bit product
// could not hold. The size limits and storage offsets below rely on this.
std::int64_t product(std::int32_t a, std::int32_t b) { return static_cast<std::int64_t>(a) * b; }

// How many integers (0 to 3) stand before a row's values in the text form. The order in the stream
// is value count, row number, node number.
int leading_count(std::int32_t flags) {
    return ((flags & FEViewResultSet::Flag_Row_Counts) ? 1 : 0) + ((flags & FEViewResultSet::Flag_Row_Numbers) ? 1 : 0) +
           ((flags & FEViewResultSet::Flag_Node_Numbers) ? 1 : 0);
}

// Up to n numbers from the rest of the current line (at most 199
// characters); missing numbers are 0. False at the end of the stream (no
// character left), so that rows made of line values are bounded by it.
bool read_line_values(std::istream& is, float* out, std::int32_t n) {
    // Works on the rest of the line the last >> stopped in. If that number ended its line, the
    // rest is empty and the values are 0.
    std::string line;
    char c = 0;
    if (!is.get(c)) return false;
    while (c != '\n') {
        // Characters past the 199th are still taken from the stream, just not kept, so the next
        // read starts on the following line.
        if (line.size() < 199) line += c;
        if (!is.get(c)) break;
    }
    // A last line without a newline ends with a failed get. Dropping failbit lets that line count
    // as read; eofbit stays, so the next call returns false.
    if (is.eof()) is.clear(is.rdstate() & ~std::ios::failbit);
    const char* p = line.c_str();
    for (std::int32_t k = 0; k < n; ++k) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        // strtod that does not advance has met the end or something that is no number. With n = 3
        // the line "1.5 abc" gives 1.5, 0, 0.
        if (end == p) {
            for (; k < n; ++k) out[k] = 0;
            return true;
        }
        out[k] = stored(v);
        p = end;
    }
    return true;
}

}  // namespace

// Gives the table a new shape of a value columns plus b extra ones. False means that the shape
// exceeds the float limit and that rows and columns keep their former counts.
bool FEViewResultSet::resize(std::int32_t newRows, std::int32_t a, std::int32_t b, std::int32_t newFlags) {
    if (newRows > Max_Result_Set_Floats) return false;
    flags = newFlags;
    if (newFlags & Flag_Node_Numbers) {
        // A list that is already long enough stays as it is, so it may hold more numbers than
        // there are rows; readers must therefore check against rows as well.
        if (!hasNodeNumbers || static_cast<std::int32_t>(nodeNumbers.size()) < newRows)
            nodeNumbers.resize(static_cast<std::size_t>(std::max(newRows, 0)));
        hasNodeNumbers = true;
    } else {
        nodeNumbers.clear();
        hasNodeNumbers = false;
    }
    const std::int64_t cols = static_cast<std::int64_t>(a) + b;
    const std::int64_t need = newRows > 0 && cols > 0 ? product(newRows, static_cast<std::int32_t>(cols)) : 0;
    if (need > Max_Result_Set_Floats) return false;
    // Storage is replaced, and zeroed, just when it is too small. Otherwise the old floats stay
    // and are seen through the new shape: going from 2x6 to 3x4, the float at (0,4) is then found
    // at (1,0).
    if (need > capacity()) values.assign(static_cast<std::size_t>(need), 0.0f);
    rows = newRows;
    columns = static_cast<std::int32_t>(cols);
    extra = b;
    return true;
}

// Reads nRows text rows of a values each and appends b zeroed extra columns. The last c of the a
// values are taken from the rest of a line, where missing numbers count as 0. Failure shows as
// badbit on the stream, with the rows completed so far kept.
void FEViewResultSet::getValues(std::istream& is, std::int32_t nRows, std::int32_t a, std::int32_t b,
                                std::int32_t newFlags, std::int32_t c) {
    const std::int32_t e = std::max(b, 0);
    std::int32_t failedRow = -1;
    // Reports the requested shape and the row index, then marks the stream bad so that the caller
    // notices. Index -1 stands for a failure not tied to a row.
    auto fail = [&](std::int32_t rowIndex) {
        std::printf("Fehler beim Lesen: getValues(..., %d, %d, %d, 0x%x): Knoten %d\n", nRows, a, e, newFlags,
                    rowIndex);
        std::fflush(stdout);
        is.setstate(std::ios::badbit);
    };
    // Rows that take nothing from the stream are bounded by the fixed limit;
    // all others can only be as many as the stream holds, so the table grows
    // with the rows read instead of being allocated up front.
    const bool rowsReadInput = a > 0 || leading_count(newFlags) > 0;
    const std::int64_t cols = static_cast<std::int64_t>(a) + e;
    if (nRows < 0 || a < 0 ||
        (!rowsReadInput && nRows > 0 && product(nRows, static_cast<std::int32_t>(cols)) > Max_Unread_Result_Floats) ||
        (nRows > 0 && cols > 0 && product(nRows, static_cast<std::int32_t>(cols)) > Max_Result_Set_Floats)) {
        // A refused shape leaves a set with no rows, so no values of the former table can be
        // queried under the new request.
        resize(0, a < 0 ? 0 : a, e, newFlags);
        fail(-1);
        return;
    }
    // Shape first without allocating the values (the capacity grows below).
    flags = newFlags;
    // The full row count is set before anything is read; the failure paths below must lower it to
    // the rows that really arrived.
    rows = nRows;
    columns = static_cast<std::int32_t>(cols);
    extra = e;
    if (newFlags & Flag_Node_Numbers) {
        hasNodeNumbers = true;
    } else {
        nodeNumbers.clear();
        hasNodeNumbers = false;
    }
    const std::int32_t lineCols = std::clamp(c, 0, a);
    // Growing by resize keeps the rows already read. It may move the storage, so pointers into
    // values have to be taken after this call.
    auto ensure = [&](std::int64_t n) {
        if (n > capacity()) values.resize(static_cast<std::size_t>(n), 0.0f);
    };
    auto ensureNode = [&](std::int32_t i) {
        if (static_cast<std::int32_t>(nodeNumbers.size()) <= i) nodeNumbers.resize(static_cast<std::size_t>(i) + 1, 0);
    };

    // Without leading numbers, extra columns and line values, the table is one run of numbers, and
    // line breaks in the stream do not matter.
    if (newFlags == 0 && b <= 0 && lineCols == 0) {
        const std::int64_t total = product(nRows, columns);
        for (std::int64_t k = 0; k < total; ++k) {
            double v = 0;
            if (!(is >> v)) {
                // The set keeps the complete rows the stream held.
                rows = columns > 0 ? static_cast<std::int32_t>(k / columns) : 0;
                // With 4 columns and a failure at k = 10, rows becomes 10 / 4 = 2; the two values
                // of the broken third row lie beyond the row count.
                fail(-1);
                return;
            }
            ensure(k + 1);
            values[static_cast<std::size_t>(k)] = stored(v);
        }
        if (total > 0) ensure(total);
        return;
    }
    for (std::int32_t i = 0; i < nRows; ++i) {
        // k starts as a, so a row without its own count is taken as full.
        std::int32_t k = a, rowNo = 0, node = 0;
        bool ok = true;
        if (newFlags & Flag_Row_Counts) ok = ok && static_cast<bool>(is >> k);
        if (newFlags & Flag_Row_Numbers) ok = ok && static_cast<bool>(is >> rowNo);
        if (newFlags & Flag_Node_Numbers) ok = ok && static_cast<bool>(is >> node);
        // A count must lie within 0..a, or the row would run into the extra columns. Row numbers
        // count from 1 and must come without gaps, which catches a reader that has lost its place.
        if (!ok || k < 0 || k > a || ((newFlags & Flag_Row_Numbers) && rowNo != i + 1)) {
            failedRow = i;
            break;
        }
        if (newFlags & Flag_Node_Numbers) {
            ensureNode(i);
            nodeNumbers[static_cast<std::size_t>(i)] = node;
        }
        std::int32_t plain = a - lineCols, line = lineCols;
        // Values missing from a short row come off the line part first. With a = 6 and lineCols =
        // 2, k = 5 gives line = 1 and plain = 4; k = 3 gives line = 0 and plain = 3.
        if (newFlags & Flag_Row_Counts) {
            // k values, the last of them on the line.
            line = std::max(0, lineCols - (a - k));
            plain = k - line;
        }
        const std::int64_t base = product(i, columns);
        ensure(base + columns);
        float* r = values.data() + base;
        std::int32_t at = 0;
        for (; at < plain; ++at) {
            double v = 0;
            if (!(is >> v)) {
                ok = false;
                break;
            }
            r[at] = stored(v);
        }
        if (!ok) {
            failedRow = i;
            break;
        }
        if (line > 0) {
            if (!read_line_values(is, r + at, line)) {
                failedRow = i;
                break;
            }
            at += line;
        }
        // Clears the values a short row left out and the extra columns. This is needed because
        // storage from an earlier, larger table may be reused.
        for (; at < columns; ++at) r[at] = 0;
    }
    if (failedRow >= 0) {
        // The index of the failed row equals the number of complete rows before it. Its node
        // number may already be stored, but it is hidden by the row count.
        rows = failedRow;
        fail(failedRow);
    }
}

// The binary form holds the a values of each row and, after the last row, one block of nRows node
// numbers. Errors are reported through Bin_IO_Ok; a refused shape leaves the set untouched.
void FEViewResultSet::readBinary(std::streambuf& sb, std::int32_t nRows, std::int32_t a, std::int32_t b,
                                 std::int32_t newFlags) {
    const std::int32_t e = std::max(b, 0);
    const std::int64_t cols = static_cast<std::int64_t>(a) + e;
    // Row counts and row numbers are not part of the binary form, so here just values and node
    // numbers count as input that bounds the rows.
    const bool rowsReadInput = a > 0 || (newFlags & Flag_Node_Numbers);
    const std::int64_t total = nRows > 0 && cols > 0 ? product(nRows, static_cast<std::int32_t>(cols)) : 0;
    if (nRows < 0 || a < 0 || total > Max_Result_Set_Floats || (!rowsReadInput && (total > Max_Unread_Result_Floats || nRows > Max_Unread_Result_Floats))) {
        Bin_IO_Ok = 0;
        return;
    }
    flags = newFlags;
    // Rows are counted up one by one as they arrive, so a stream that breaks off leaves the set
    // with its complete rows.
    rows = 0;
    columns = static_cast<std::int32_t>(cols);
    extra = e;
    hasNodeNumbers = (newFlags & Flag_Node_Numbers) != 0;
    if (!hasNodeNumbers) nodeNumbers.clear();
    // The storage grows as the values arrive: a count the stream cannot back
    // allocates little.
    if (a > 0) {
        for (std::int32_t i = 0; i < nRows; ++i) {
            const std::vector<float> got = binReadFloatNew(sb, static_cast<std::size_t>(a));
            if (!Bin_IO_Ok) return;
            const std::int64_t base = product(i, columns);
            if (base + columns > capacity()) values.resize(static_cast<std::size_t>(base + columns), 0.0f);
            std::copy(got.begin(), got.end(), values.begin() + base);
            std::fill(values.begin() + base + a, values.begin() + base + columns, 0.0f);
            rows = i + 1;
        }
    }
    if (hasNodeNumbers && nRows > 0) {
        std::vector<std::int32_t> got = binReadIntNew(sb, static_cast<std::size_t>(nRows));
        if (!Bin_IO_Ok) return;
        nodeNumbers = std::move(got);
    }
    // With a = 0 no row was counted above. The rows are set here, after the node numbers have been
    // read, and consist of zeroed extra columns alone.
    if (a <= 0) {
        rows = nRows;
        if (total > capacity()) values.resize(static_cast<std::size_t>(total), 0.0f);
        std::fill(values.begin(), values.begin() + total, 0.0f);
    }
}

// Writes rows in the form getValues reads, but neither shape nor flags: whoever reads them back
// has to supply these. Extra columns are left out, as reading fills them with 0.
void FEViewResultSet::storeText(std::ostream& os) const {
    if (rows <= 0) return;
    const std::int32_t s = columns - extra;
    const bool leading = leading_count(flags) > 0;
    if (!leading && s <= 0) return;
    for (std::int32_t i = 0; i < rows; ++i) {
        if (leading) {
            const char* sep = "";
            if (flags & Flag_Row_Counts) {
                // The count written is the full s, even if the row was read with fewer values; the
                // gaps were filled with 0 and are written as such.
                os << sep << s;
                sep = " ";
            }
            if (flags & Flag_Row_Numbers) {
                os << sep << i + 1;
                sep = " ";
            }
            if (flags & Flag_Node_Numbers) {
                VALUE_STATUS st = 0;
                os << sep << nodeNumber(i, &st);
            }
            os << '\n';
        }
        if (s > 0) {
            const std::int64_t base = product(i, columns);
            for (std::int32_t j = 0; j < s; ++j) {
                if (j) os << ' ';
                const std::int64_t at = base + j;
                // A place the storage does not reach is written as 0, which keeps s numbers in
                // each line.
                os << static_cast<double>(at < capacity() ? values[static_cast<std::size_t>(at)] : 0.0f);
            }
            os << '\n';
        }
    }
}

// Counterpart of readBinary: values row by row without the extra columns, then the node numbers in
// one block.
void FEViewResultSet::storeBinary(std::streambuf& sb) const {
    if (rows <= 0) return;
    if (columns > 0 && columns > extra) {
        const std::int32_t s = columns - extra;
        for (std::int32_t i = 0; i < rows; ++i) {
            const std::int64_t base = product(i, columns);
            if (base + columns > capacity()) break;
            binWriteFloatArray(sb, values.data() + base, static_cast<std::size_t>(extra <= 0 ? columns : s));
        }
    }
    // The list can be longer than the table after a shrinking resize or a failed read, so it is
    // cut to the row count.
    if (hasNodeNumbers && !nodeNumbers.empty())
        binWriteIntArray(sb, nodeNumbers.data(), std::min(nodeNumbers.size(), static_cast<std::size_t>(rows)));
}

// Answers 0 with Value_Empty outside the table, so a caller needs the status to tell a stored 0
// from a missing one. Extra columns can be queried like the others.
float FEViewResultSet::value(std::int32_t r, std::int32_t c, VALUE_STATUS* status) const {
    const std::int64_t at = product(r, columns) + c;
    if (r < 0 || r >= rows || c < 0 || c >= columns || at >= capacity()) {
        if (status) *status = Value_Empty;
        return 0;
    }
    if (status) *status = Value_Present;
    return values[static_cast<std::size_t>(at)];
}

std::int32_t FEViewResultSet::nodeNumber(std::int32_t r, VALUE_STATUS* status) const {
    if (!hasNodeNumbers || r < 0 || r >= rows || r >= static_cast<std::int32_t>(nodeNumbers.size())) {
        if (status) *status = Value_Empty;
        return 0;
    }
    if (status) *status = Value_Present;
    return nodeNumbers[static_cast<std::size_t>(r)];
}

// The column count is delivered even when the answer is null. The pointer leads into the table's
// own storage and must not be kept across a call that may grow it.
const float* FEViewResultSet::row(std::int32_t r, std::int32_t* columnsOut) const {
    if (columnsOut) *columnsOut = columns;
    if (r < 0 || r >= rows || product(r, columns) + columns > capacity() || columns <= 0) return nullptr;
    return values.data() + product(r, columns);
}

// Moves columns within each row: column src[j] goes to dst[j]. Columns not named in dst keep their
// values, and if a target occurs twice the later entry wins.
void FEViewResultSet::remapColumns(const std::int32_t* src, const std::int32_t* dst, std::int32_t n,
                                   const std::int32_t* mask, std::int32_t maskLength) {
    if (columns <= 0 || !src || !dst || n <= 0) return;
    // Rows beyond the end of the mask stay unchanged, as do those whose mask entry is 0.
    const std::int32_t handled = mask ? std::min(rows, std::max(maskLength, 0)) : rows;
    std::vector<float> copy(static_cast<std::size_t>(columns));
    for (std::int32_t i = 0; i < handled; ++i) {
        if (mask && mask[i] == 0) continue;
        const std::int64_t base = product(i, columns);
        if (base + columns > capacity()) break;
        float* r = values.data() + base;
        // Sources are read from a copy so that columns can trade places: src {0,1} and dst {1,0}
        // turn the row (3, 7) into (7, 3). Reading in place would give (3, 3).
        std::copy(r, r + columns, copy.begin());
        for (std::int32_t j = 0; j < n; ++j) {
            if (dst[j] < 0 || dst[j] >= columns) continue;
            // A source outside the table clears the target column, whereas a target outside it is
            // skipped.
            r[dst[j]] = src[j] >= 0 && src[j] < columns ? copy[static_cast<std::size_t>(src[j])] : 0.0f;
        }
    }
}

// ---- world level ---------------------------------------------------------------

FEViewResultSet* FEViewWorld::set(std::int32_t index) {
    return index >= 0 && index < resultSetCount() ? &resultSets[static_cast<std::size_t>(index)] : nullptr;
}

const FEViewResultSet* FEViewWorld::set(std::int32_t index) const {
    return index >= 0 && index < resultSetCount() ? &resultSets[static_cast<std::size_t>(index)] : nullptr;
}

// Clearing first makes the sets start out fresh instead of keeping old tables. The count is held
// within 0..65536, and pointers obtained from set() before this call are no longer valid.
void FEViewWorld::setResultSetCount(std::int32_t n) {
    resultSets.clear();
    resultSets.resize(static_cast<std::size_t>(std::clamp(n, 0, 1 << 16)));
}

// An unknown index marks the stream bad, the same signal a failed read gives, so callers need one
// check for both.
void FEViewWorld::getValues(std::int32_t index, std::istream& is, std::int32_t rows, std::int32_t a, std::int32_t b,
                            std::int32_t flags, std::int32_t c) {
    if (FEViewResultSet* s = set(index))
        s->getValues(is, rows, a, b, flags, c);
    else
        is.setstate(std::ios::badbit);
}

void FEViewWorld::readResultSetBinary(std::int32_t index, std::streambuf& sb, std::int32_t rows, std::int32_t a,
                                      std::int32_t b, std::int32_t flags) {
    if (FEViewResultSet* s = set(index))
        s->readBinary(sb, rows, a, b, flags);
    else
        Bin_IO_Ok = 0;
}

// The sets follow each other without a separator or an index, so the reader must know their order
// and shapes.
void FEViewWorld::storeResultSetsText(std::ostream& os) const {
    for (const auto& s : resultSets)
        if (s.rows >= 1) s.storeText(os);
}

void FEViewWorld::storeResultSetsBinary(std::streambuf& sb) const {
    for (const auto& s : resultSets) s.storeBinary(sb);
}

std::int32_t FEViewWorld::rowCount(std::int32_t index) const {
    const FEViewResultSet* s = set(index);
    return s ? s->rows : 0;
}

// An unknown index answers like an empty place in a set: 0 and Value_Empty.
float FEViewWorld::value(std::int32_t index, std::int32_t r, std::int32_t c, VALUE_STATUS* status) const {
    if (const FEViewResultSet* s = set(index)) return s->value(r, c, status);
    if (status) *status = Value_Empty;
    return 0;
}

std::int32_t FEViewWorld::nodeNumber(std::int32_t index, std::int32_t r, VALUE_STATUS* status) const {
    if (const FEViewResultSet* s = set(index)) return s->nodeNumber(r, status);
    if (status) *status = Value_Empty;
    return 0;
}

const float* FEViewWorld::row(std::int32_t index, std::int32_t r, std::int32_t* columnsOut) const {
    if (const FEViewResultSet* s = set(index)) return s->row(r, columnsOut);
    if (columnsOut) *columnsOut = 0;
    return nullptr;
}

void FEViewWorld::remapColumns(std::int32_t index, const std::int32_t* src, const std::int32_t* dst, std::int32_t n,
                               const std::int32_t* mask, std::int32_t maskLength) {
    if (FEViewResultSet* s = set(index)) s->remapColumns(src, dst, n, mask, maskLength);
}
