// Small numeric tools: rounding to decimals, table interpolation, extremes of
// arrays, index sorts by referenced values with a tolerance, comparators, bit
// and angle helpers.

#include "base/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "platform/number_format.h"

// Offers number and array helpers that keep no state, except that Max_Of_Array, Min_Of_Array,
// Index_Of_Max and Index_Of_Min leave their result here until the next of these calls overwrites
// it. The sorts rest on tolerant_sort: the index sorts fill an index with 0, 1, 2 and so on and
// permute that, and Sort_Pairs and Interpolate_Unsorted build on them. The table functions first
// let locate find the two neighbouring rows or columns and then let between compute the value.
// Equal_Tolerance decides ties in sorting, while rounding to a number of decimals decides which
// neighbours count as duplicates.
LastExtremes Last_Extremes;


namespace {

// The index is the exponent, so the index must stay within 0–18.
constexpr double Powers_Of_Ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// A stable merge sort that stays within its range whatever the comparator
// answers (a tolerant comparison is not a strict ordering).
template <class T, class Less>
void tolerant_sort(std::span<T> items, Less less) {
    if (items.size() < 2) return;
    std::vector<T> buffer(items.size());
    // Merges neighbouring runs of width items into the buffer and copies the pass back, doubling
    // the width: 5 items take passes of width 1, 2 and 4.
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t lo = 0; lo < items.size(); lo += 2 * width) {
            // The limits cover a short or absent right run: with 5 items, width 2 and lo = 4, mid
            // and hi are both 5 and the last item is just copied.
            const std::size_t mid = std::min(lo + width, items.size());
            const std::size_t hi = std::min(lo + 2 * width, items.size());
            // An item of the right run goes first only if it is strictly less, so equal items keep
            // their order.
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) buffer[out++] = less(items[b], items[a]) ? items[b++] : items[a++];
            while (a < mid) buffer[out++] = items[a++];
            while (b < hi) buffer[out++] = items[b++];
        }
        std::copy(buffer.begin(), buffer.end(), items.begin());
    }
}

void fill_index(std::span<int> index) { std::iota(index.begin(), index.end(), 0); }

}  // namespace

// Halves go towards plus infinity: with n = 0, 2.5 becomes 3 and -2.5 becomes -2. A negative n
// counts as 0.
double Round_To_Decimals(double x, int n) {
    if (n < 0) n = 0;
    if (n <= 13) {
        const double p = Powers_Of_Ten[n];
        return std::floor(x * p + 0.5) / p;
    }
    // From 14 decimals on the number is rounded through its decimal text instead of by scaling.
    // The shift adds a millionth of the last decimal kept, so a value stored just under a half is
    // still rounded up.
    n = std::min(n, 300);
    const double shifted = x + std::pow(10.0, -n - 6);
    // At most 309 digits before the point and 300 after it.
    std::string text(static_cast<std::size_t>(n) + 320, '\0');
    // The end handed over leaves one byte free, so the terminator written at end stays inside the
    // string.
    char* const end = Num_Fixed(text.data(), text.data() + text.size() - 1, shifted, n);
    // If the text could not be made, x comes back unrounded.
    if (!end) return x;
    *end = '\0';
    return std::atof(text.c_str());
}

// Zero and negative bases answer 0, where pow could give infinity or NaN; 0 to the power 0 is
// therefore 0 here, not 1.
double Power_Or_Zero(double a, double b) {
    if (a <= 0) return 0;
    if (b == 2) return a * a;
    return std::pow(a, b);
}

int Digit_Count(int n) {
    double v = n;
    int count = 0;
    // The body runs at least once, so 0 has one digit. 250 goes 25, 2.5, 0.25 and gives 3.
    do {
        v /= 10;
        ++count;
    } while (Round_To_Decimals(v, 8) >= 1);
    return count;
}

// The bound is exclusive: a difference equal to the tolerance is outside, and a tolerance of 0
// answers 0 even for equal numbers.
int Is_Within_Tolerance(double a, double b, double tolerance) { return std::fabs(b - a) < tolerance ? 1 : 0; }

// Finds the end ordinates of a linear load of length c whose resultant r acts at distance b from
// the start. Their sum is 2r/c: with r = 12, c = 6 and b = 3 both are 2, with b = 4 start is 0 and
// end is 4. A b outside the middle third makes one of them negative. A length near zero gives 0
// for both instead of a division by zero.
void Trapezoid_From_Resultant(double& start, double& end, double r, double b, double c) {
    if (std::fabs(c) < Equal_Tolerance) {
        start = end = 0;
        return;
    }
    end = (2 * r / c) * (3 * b / c - 1);
    start = 2 * r / c - end;
}

// fmod keeps the sign of its argument, hence the correction: -30 stays -30 and then becomes 330,
// while 725 gives 5.
double Normalize_Angle_360(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

// Shifts by 180, reduces and shifts back: 190 goes 370, 10, -170. The angle 180 itself comes out
// as -180.
double Normalize_Angle_180(double degrees) {
    double a = std::fmod(degrees + 180.0, 360.0);
    if (a < 0) a += 360.0;
    return a - 180.0;
}

namespace {
// The number is taken modulo 32, as a shift by 32 or more is undefined: 33 means bit 1 and -1
// means bit 31.
std::uint32_t bit(int n) { return std::uint32_t{1} << (static_cast<unsigned>(n) % 32u); }
}  // namespace

int Bit_Is_Set(std::uint32_t word, int n) { return (word & bit(n)) ? 1 : 0; }
void Set_Bit(std::uint32_t& word, int n) { word |= bit(n); }
void Clear_Bit(std::uint32_t& word, int n) { word &= ~bit(n); }
void Assign_Bit(int flag, std::uint32_t& word, int n) {
    if (flag)
        Set_Bit(word, n);
    else
        Clear_Bit(word, n);
}

void Swap_Doubles(double& a, double& b) { std::swap(a, b); }

// The first of several equal extremes wins. An empty array also answers 0, so the caller must
// check the size before using the index.
int Index_Of_Extreme(std::span<const double> values, int largest) {
    if (values.size() < 2) return 0;
    std::size_t best = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (largest ? values[i] > values[best] : values[i] < values[best]) best = i;
    return static_cast<int>(best);
}

namespace {
// One pass finds both extremes. A negative index means that nothing has been taken yet, so the
// first value is accepted whatever its size; among equal values the first is kept.
void find_extremes(std::span<const double> values) {
    Last_Extremes = LastExtremes{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (Last_Extremes.max_index < 0 || values[i] > Last_Extremes.max) {
            Last_Extremes.max = values[i];
            Last_Extremes.max_index = static_cast<int>(i);
        }
        if (Last_Extremes.min_index < 0 || values[i] < Last_Extremes.min) {
            Last_Extremes.min = values[i];
            Last_Extremes.min_index = static_cast<int>(i);
        }
    }
}
}  // namespace

// The smallest value and both indices are in Last_Extremes afterwards as well, so no second scan
// is needed for them.
double Max_Of_Array(std::span<const double> values) {
    find_extremes(values);
    return Last_Extremes.max;
}
double Min_Of_Array(std::span<const double> values) {
    find_extremes(values);
    return Last_Extremes.min;
}
int Index_Of_Max(std::span<const double> values) {
    find_extremes(values);
    return Last_Extremes.max_index;
}
int Index_Of_Min(std::span<const double> values) {
    find_extremes(values);
    return Last_Extremes.min_index;
}

// Only values below 1e31 are found. If there are none, as in an empty array, the answer is 1e31
// with index 0, so the index alone does not show that something was found.
double Min_Of_Doubles(std::span<const double> values, int& index) {
    index = 0;
    double best = 1e31;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] < best) best = values[i], index = static_cast<int>(i);
    return best;
}

// The counterpart with the limit -1e31, which is also the answer for an empty array.
double Max_Of_Doubles(std::span<const double> values, int& index) {
    index = 0;
    double best = -1e31;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] > best) best = values[i], index = static_cast<int>(i);
    return best;
}

// Either pointer may be null. An empty array leaves both targets untouched, so the caller should
// give them a start value.
void Indices_Of_Min_Max(std::span<const double> values, int* min_index, int* max_index) {
    double lo = 1e200, hi = -1e200;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The two tests are independent because the first value is usually both the smallest and
        // the largest so far.
        if (values[i] < lo) {
            lo = values[i];
            if (min_index) *min_index = static_cast<int>(i);
        }
        if (values[i] > hi) {
            hi = values[i];
            if (max_index) *max_index = static_cast<int>(i);
        }
    }
}

namespace {

// The interval of x among n keys (n ≥ 2): lower and upper row, or one row
// when x lies beyond an end by more than the tolerance and no extrapolation
// is wanted.
struct Interval {
    int lo, hi;
    bool single;
};

template <class Key>
Interval locate(Key key, int n, double x, bool extrapolate) {
    // The direction is judged from the two end keys alone; the keys between must run the same way.
    const bool rising = key(n - 1) > key(0);
    // e stays within 1 and n - 1, so e - 1 and e are valid rows. For keys 0, 10, 20 and x = 12 it
    // stops at 2, giving rows 1 and 2; x = 30 gives the same rows, whose line is then extended if
    // extrapolation is wanted.
    int e = 1;
    while (e < n - 1 && (rising ? x > key(e) : x < key(e))) ++e;
    // An x outside by no more than the tolerance still uses the end interval; further out the end
    // row alone counts.
    if (!extrapolate) {
        const bool past_last = rising ? x > key(n - 1) + Equal_Tolerance : x < key(n - 1) - Equal_Tolerance;
        const bool before_first = rising ? x < key(0) - Equal_Tolerance : x > key(0) + Equal_Tolerance;
        if (past_last) return {n - 1, n - 1, true};
        if (before_first) return {0, 0, true};
    }
    return {e - 1, e, false};
}

// Steps of the linear interpolation between two points.
double between(double k0, double v0, double k1, double v1, double x, bool shortcut) {
    // With the shortcut, values that are practically equal answer the first one without looking at
    // the keys.
    if (shortcut && std::fabs(v1 - v0) < Equal_Tolerance) return v0;
    // For the points (10, 100) and (20, 200), x = 12 gives 100 + 10 * 2 = 120.
    if (k0 != k1) return v0 + (v1 - v0) / (k1 - k0) * (x - k0);
    if (v0 == v1) return v1;
    // Equal keys with different values have no single answer, so the missing mark is returned with
    // the sign of x.
    return x >= 0 ? Missing_Value : -Missing_Value;
}

}  // namespace

double Interpolate_Table_Column(std::span<const double> values, int rows, int stride, double x, int key_offset,
                                int value_offset, bool extrapolate) {
    if (rows < 1 || stride < 1 || key_offset < 0 || value_offset < 0) return 0;
    // Only rows whose key and value lie in the array take part.
    const std::size_t last_needed = static_cast<std::size_t>(std::max(key_offset, value_offset));
    // Has to come before the next line, whose unsigned subtraction would wrap around for an array
    // that is too short.
    if (last_needed >= values.size()) return 0;
    // Number of complete rows: 10 values with stride 3, key at 0 and value at 2 give 7 / 3 + 1 =
    // 3, so a caller's 5 rows are cut to 3.
    const int fit = static_cast<int>((values.size() - 1 - last_needed) / static_cast<std::size_t>(stride)) + 1;
    const int n = std::min(rows, fit);
    auto key = [&](int i) { return values[static_cast<std::size_t>(key_offset + i * stride)]; };
    auto value = [&](int i) { return values[static_cast<std::size_t>(value_offset + i * stride)]; };
    // locate needs at least two rows, so a single row answers its value for every x.
    if (n == 1) return value(0);
    const Interval in = locate(key, n, x, extrapolate);
    if (in.single) return value(in.lo);
    return between(key(in.lo), value(in.lo), key(in.hi), value(in.hi), x, true);
}

double Interpolate_Table_2D(std::span<const double> table, int rows, int columns, double x, double y,
                            bool extrapolate) {
    if (rows < 1 || columns < 1) return 0;
    // Each row has columns + 1 entries. The first row holds an unread corner and then the column
    // keys; every later row holds its row key and then its values.
    const std::size_t length = static_cast<std::size_t>(columns) + 1;
    if (table.size() < length) return 0;
    const auto data = table.subspan(length);
    // Interpolates down column j by x. The result for y is then formed between two such columns,
    // or taken from the end column when y lies outside.
    auto column = [&](int j) {
        return Interpolate_Table_Column(data, rows, static_cast<int>(length), x, 0, j + 1, extrapolate);
    };
    auto column_key = [&](int j) { return table[static_cast<std::size_t>(j) + 1]; };
    if (columns == 1) return column(0);
    const Interval in = locate(column_key, columns, y, extrapolate);
    if (in.single) return column(in.lo);
    return between(column_key(in.lo), column(in.lo), column_key(in.hi), column(in.hi), y, true);
}

// Works through a sorted index, so keys and values stay as they are. Keys 30, 10, 20 give the
// order 1, 2, 0, and x = 25 is interpolated between 20 and 30.
double Interpolate_Unsorted(std::span<const double> keys, std::span<const double> values, double x) {
    const std::size_t n = std::min(keys.size(), values.size());
    if (n < 1) return 0;
    if (n == 1) return values[0];
    std::vector<int> index(n);
    Sort_Index_Ascending(keys.first(n), index);
    // Equal keys keep their original order, as far as one pass achieves it.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double diff = keys[static_cast<std::size_t>(index[i + 1])] - keys[static_cast<std::size_t>(index[i])];
        if (Round_To_Decimals(diff, 4) == 0 && index[i] > index[i + 1]) std::swap(index[i], index[i + 1]);
    }
    auto key = [&](std::size_t i) { return keys[static_cast<std::size_t>(index[i])]; };
    auto value = [&](std::size_t i) { return values[static_cast<std::size_t>(index[i])]; };
    // Stays in force when x lies above the largest key: the line through the last two points is
    // extended. Below the smallest key the first two serve in the same way.
    std::size_t lo = n - 2;
    if (x <= key(0)) {
        lo = 0;
    } else {
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (key(i) <= x && x <= key(i + 1)) {
                lo = i;
                break;
            }
    }
    return between(key(lo), value(lo), key(lo + 1), value(lo + 1), x, false);
}

// Not transitive: a may equal b and b equal c while a and c differ, so this must not be handed to
// std::sort as an ordering.
int Compare_Tolerant_Ascending(double a, double b) {
    const double d = a - b;
    if (d > -Equal_Tolerance && d < Equal_Tolerance) return 0;
    return d < 0 ? -1 : 1;
}
int Compare_Tolerant_Descending(double a, double b) { return -Compare_Tolerant_Ascending(a, b); }

int Compare_Doubles_Ascending(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
int Compare_Doubles_Descending(double a, double b) { return -Compare_Doubles_Ascending(a, b); }
// Only the second element decides; the first is not looked at.
int Compare_Pairs_Ascending(const std::array<double, 2>& a, const std::array<double, 2>& b) {
    return Compare_Doubles_Ascending(a[1], b[1]);
}
int Compare_Pairs_Descending(const std::array<double, 2>& a, const std::array<double, 2>& b) {
    return Compare_Doubles_Descending(a[1], b[1]);
}

// Values 3, 1, 2 give 1, 2, 0 ascending. If there are fewer values than index entries, the index
// is left as 0, 1, 2 and so on.
void Sort_Index_By_Value(std::span<const double> values, std::span<int> index, bool ascending) {
    fill_index(index);
    if (values.size() < index.size()) return;
    tolerant_sort(index, [&](int a, int b) {
        const int c = Compare_Tolerant_Ascending(values[static_cast<std::size_t>(a)], values[static_cast<std::size_t>(b)]);
        // Descending tests for greater instead of reversing the result, so ties keep their
        // original order both ways.
        return ascending ? c < 0 : c > 0;
    });
}

void Sort_Index_Ascending(std::span<const double> values, std::span<int> index) {
    Sort_Index_By_Value(values, index, true);
}

// Compares exactly, without a tolerance, and does not subtract, which could overflow.
void Sort_Index_By_Int(std::span<const int> ints, std::span<int> index, bool ascending) {
    fill_index(index);
    if (ints.size() < index.size()) return;
    tolerant_sort(index, [&](int a, int b) {
        const int x = ints[static_cast<std::size_t>(a)], y = ints[static_cast<std::size_t>(b)];
        return ascending ? x < y : x > y;
    });
}

// Values closer than the tolerance count as equal and keep their order, so they may stand slightly
// out of sequence.
void Sort_Doubles(std::span<double> values, bool ascending) {
    tolerant_sort(values, [&](double a, double b) {
        const int c = Compare_Tolerant_Ascending(a, b);
        return ascending ? c < 0 : c > 0;
    });
}

// Moves the distinct values to the front and answers their count; 1, 1, 2, 3, 3 gives 3, and what
// stands behind them is no longer meaningful. Each value is compared with its sorted neighbour,
// not with the last one kept, so 1.0, 1.004, 1.008 at 2 decimals shrink to 1.0 alone.
int Sort_Unique_Doubles(std::span<double> values, bool ascending, int decimals) {
    if (values.empty()) return 0;
    Sort_Doubles(values, ascending);
    const std::vector<double> sorted(values.begin(), values.end());
    std::size_t kept = 1;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (Round_To_Decimals(sorted[i] - sorted[i - 1], decimals) != 0) values[kept++] = sorted[i];
    return static_cast<int>(kept);
}

// Only as many pairs as the shorter array holds are sorted; the rest of the longer one is
// untouched. With a positive tie, pairs of equal keys are ordered by value, ascending even when
// the keys descend: keys 2, 1, 2 with values 9, 5, 4 become 1, 2, 2 with 5, 4, 9.
void Sort_Pairs(std::span<double> keys, bool ascending, std::span<double> values, int tie, int decimals) {
    const std::size_t n = std::min(keys.size(), values.size());
    const std::vector<double> k(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n));
    const std::vector<double> v(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<int> index(n);
    Sort_Index_By_Value(k, index, ascending);
    if (tie > 0) {
        std::size_t start = 0;
        // Runs one step past the last pair to close the final group; the test i < n keeps that
        // step from reading behind the index.
        for (std::size_t i = 1; i <= n; ++i) {
            const bool same = i < n && Round_To_Decimals(k[static_cast<std::size_t>(index[i])] -
                                                             k[static_cast<std::size_t>(index[i - 1])],
                                                         decimals) == 0;
            if (same) continue;
            if (i - start >= 2) {
                tolerant_sort(std::span<int>(index).subspan(start, i - start), [&](int a, int b) {
                    return Compare_Tolerant_Ascending(v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(b)]) < 0;
                });
            }
            start = i;
        }
    }
    // Reads from the copies, since writing in place would destroy pairs that are still needed.
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = k[static_cast<std::size_t>(index[i])];
        values[i] = v[static_cast<std::size_t>(index[i])];
    }
}
