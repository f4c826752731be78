/*
 * Checks the numeric helpers against literal inputs and expected results worked out by hand, from
 * rounding and bit handling through load shapes, extremes and table interpolation to sorting. The
 * tests need no fixture and do not build on each other. Within a test the order does matter,
 * because output variables are reused from call to call and Last_Extremes is shared state that a
 * search leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/numeric.h"

TEST(Numeric, RoundingToDecimals) {
    struct Case { double x; int n; double expected; };
    // Halves go towards plus infinity, not away from zero: 1.25 becomes 1.3, but -1.25 becomes
    // -1.2 and -2.5 becomes -2.
    const Case cases[] = {
        {1.25, 1, 1.3},  {-1.25, 1, -1.2}, {-2.5, 0, -2.0}, {2.5, 0, 3.0},
        {0.123456789, 4, 0.1235}, {1234.5678, 13, 1234.5678}, {0.1, -3, 0.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round_To_Decimals(c.x, c.n), c.expected) << c.x << " " << c.n;
    // Above 13 decimals through the text form: the nearest double of the rounded text.
    EXPECT_DOUBLE_EQ(Round_To_Decimals(1.0 / 3.0, 14), 0.33333333333333);
    EXPECT_DOUBLE_EQ(Round_To_Decimals(2.0 / 3.0, 15), 0.666666666666667);
}

TEST(Numeric, SmallArithmetic) {
    for (auto [n, digits] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {123456, 6}})
        EXPECT_EQ(Digit_Count(n), digits) << n;
    // A negative base gives 0 even where the power exists, here 4.
    EXPECT_EQ(Power_Or_Zero(-2, 2), 0);
    EXPECT_EQ(Power_Or_Zero(3, 2), 9);
    EXPECT_DOUBLE_EQ(Power_Or_Zero(8, 1.0 / 3.0), 2.0);
    EXPECT_EQ(Is_Within_Tolerance(1.0, 1.05, 0.1), 1);
    // As doubles, 1.1 - 1.0 is slightly more than 0.1, so this case does not settle whether the
    // limit itself still counts as inside.
    EXPECT_EQ(Is_Within_Tolerance(1.0, 1.1, 0.1), 0);
    EXPECT_EQ(Normalize_Angle_360(-90), 270);
    EXPECT_EQ(Normalize_Angle_360(720), 0);
    // The range is half open, -180 included and 180 excluded, so each direction has one value;
    // -190 + 360 gives 170.
    EXPECT_EQ(Normalize_Angle_180(180), -180);
    EXPECT_EQ(Normalize_Angle_180(-190), 170);
    EXPECT_EQ(Normalize_Angle_180(90), 90);

    std::uint32_t word = 0;
    Set_Bit(word, 31);
    Assign_Bit(1, word, 33);   // bit 1
    EXPECT_EQ(word, 0x80000002u);
    // Bit numbers wrap at 32: 63 addresses bit 31, as 33 addressed bit 1 above.
    EXPECT_EQ(Bit_Is_Set(word, 63), 1);
    Clear_Bit(word, 31);
    Assign_Bit(0, word, 1);
    EXPECT_EQ(word, 0u);
    double a = 1, b = 2;
    Swap_Doubles(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(Numeric, TrapezoidFromResultant) {
    double start = -1, end = -1;
    Trapezoid_From_Resultant(start, end, 10, 0.5, 1);   // uniform: 10 over 1 m
    EXPECT_DOUBLE_EQ(start, 10);
    EXPECT_DOUBLE_EQ(end, 10);
    // The position is a distance from the start, not a fraction: 4 of 6 is the centroid of a
    // triangle, so q = 2·10/6 = 10/3.
    Trapezoid_From_Resultant(start, end, 10, 4.0, 6);   // triangle rising to q: q·6/2 = 10 at 2/3 of 6
    EXPECT_NEAR(start, 0, 1e-12);
    EXPECT_DOUBLE_EQ(end, 10.0 / 3.0);
    // Length zero must overwrite both outputs with 0 instead of dividing by it; end still holds
    // 10/3 from the call before.
    Trapezoid_From_Resultant(start, end, 10, 0.5, 0);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

TEST(Numeric, Extremes) {
    // Both extremes occur twice, so the expected indices 1 and 3 show that the first occurrence
    // wins.
    const std::vector<double> v = {3, 7, 7, -2, -2};
    EXPECT_EQ(Index_Of_Extreme(v, 1), 1);
    EXPECT_EQ(Index_Of_Extreme(v, 0), 3);
    EXPECT_EQ(Index_Of_Extreme(std::span<const double>(v).first(1), 0), 0);
    EXPECT_EQ(Max_Of_Array(v), 7);
    // The index of the minimum is available after a call that asked for the maximum.
    EXPECT_EQ(Last_Extremes.min_index, 3);
    EXPECT_EQ(Index_Of_Min(v), 3);
    // Empty input returns a sentinel that differs by function: ±1e100 here, index -1 below, and
    // 1e31 with index 0 from Min_Of_Doubles. That index 0 looks like a real one, so callers have
    // to check the size themselves.
    EXPECT_EQ(Max_Of_Array({}), -1e100);
    EXPECT_EQ(Min_Of_Array({}), 1e100);
    EXPECT_EQ(Index_Of_Max({}), -1);
    int index = -5;
    EXPECT_EQ(Min_Of_Doubles({}, index), 1e31);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Max_Of_Doubles(v, index), 7);
    EXPECT_EQ(index, 1);
    int lo = -9, hi = -9;
    Indices_Of_Min_Max(v, &lo, &hi);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 1);
    lo = hi = -9;
    // With no values the outputs keep what they held, and a null pointer is accepted for an index
    // that is not wanted.
    Indices_Of_Min_Max({}, &lo, nullptr);
    EXPECT_EQ(lo, -9);
}

TEST(Numeric, TableColumnInterpolation) {
    // Rows stored one after another: key, value.
    const std::vector<double> rows = {0, 0, 1, 10, 2, 20};
    struct Case { double x; bool extrapolate; double expected; };
    // Outside the keys the end value holds unless extrapolation is asked for: x = 3 gives 20 or
    // 30. A tiny overrun still follows the last line, since 2.000001 gives 20.00001, which the
    // 1e-9 tolerance tells apart from 20.
    const Case cases[] = {{0.25, false, 2.5}, {1.5, false, 15}, {3, false, 20}, {3, true, 30},
                          {-1, false, 0},     {-1, true, -10},  {2.000001, false, 20.00001}};
    for (const auto& c : cases)
        EXPECT_NEAR(Interpolate_Table_Column(rows, 3, 2, c.x, 0, 1, c.extrapolate), c.expected, 1e-9) << c.x;
    // Columns stored one after another (stride 1), keys falling.
    const std::vector<double> columns = {4, 2, 0, 40, 20, 0};
    // The value offset 3 skips the three keys; 3 lies midway between keys 4 and 2, giving (40 +
    // 20) / 2 = 30.
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(columns, 3, 1, 3, 0, 3, false), 30);
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(columns, 3, 1, 5, 0, 3, false), 40);
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(columns, 3, 1, 5, 0, 3, true), 50);
    // A step in the table: equal keys with different values mark the value missing.
    const std::vector<double> step = {1, 5, 1, 6};
    EXPECT_EQ(Interpolate_Table_Column(step, 2, 2, 1, 0, 1, false), 1e100);
    // The marker can be negative as well, so a test for a missing value must cover both signs.
    EXPECT_EQ(Interpolate_Table_Column(step, 2, 2, -1, 0, 1, true), -1e100);
    // Rows that do not lie in the array are not read.
    EXPECT_DOUBLE_EQ(Interpolate_Table_Column(rows, 50, 2, 1.5, 0, 1, false), 15);
}

TEST(Numeric, TwoDimensionalTable) {
    // f(x, y) = 10x + y at x = 0, 1, 2 and y = 0, 100.
    const std::vector<double> table = {0, 0, 100,
                                       0, 0, 100,
                                       1, 10, 110,
                                       2, 20, 120};
    // The counts 3 and 2 leave out the leading row of y keys and the leading column of x keys. The
    // result is 10·1.5 + 50 = 65.
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(table, 3, 2, 1.5, 50, false), 65);
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(table, 3, 2, 0.5, 100, false), 105);
    // Both coordinates are held at the table's edge, f(2, 100) = 120; extrapolated below, f(3,
    // 200) = 230.
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(table, 3, 2, 3, 200, false), 120);
    EXPECT_DOUBLE_EQ(Interpolate_Table_2D(table, 3, 2, 3, 200, true), 230);
}

TEST(Numeric, UnsortedInterpolation) {
    const std::vector<double> keys = {2, 0, 1}, values = {20, 0, 10};
    EXPECT_DOUBLE_EQ(Interpolate_Unsorted(keys, values, 1.5), 15);
    // There is no switch here: outside the keys the line is always continued. One pair alone gives
    // its value for any x.
    EXPECT_DOUBLE_EQ(Interpolate_Unsorted(keys, values, -1), -10);
    EXPECT_DOUBLE_EQ(Interpolate_Unsorted(keys, values, 4), 40);
    EXPECT_EQ(Interpolate_Unsorted({}, {}, 1), 0);
    EXPECT_EQ(Interpolate_Unsorted(std::vector<double>{5}, std::vector<double>{7}, 1), 7);
}

TEST(Numeric, IndexSortsAndSorts) {
    const std::vector<double> v = {1.0, 1.000001, 0.5, 3};
    std::vector<int> index(4);
    Sort_Index_By_Value(v, index, true);
    // Only the ends are checked, because 1.0 and 1.000001 are so close that their order is left
    // open.
    EXPECT_EQ(index[0], 2);
    EXPECT_EQ(index[3], 3);
    Sort_Index_By_Value(v, index, false);
    EXPECT_EQ(index[0], 3);
    EXPECT_EQ(index[3], 2);
    const std::vector<int> ints = {5, -1, 3};
    std::vector<int> int_index(3);
    Sort_Index_By_Int(ints, int_index, true);
    // Each entry is a position in the unsorted input: -1 stands at 1, 3 at 2 and 5 at 0.
    EXPECT_EQ(int_index, (std::vector<int>{1, 2, 0}));
    Sort_Index_By_Int(ints, int_index, false);
    EXPECT_EQ(int_index, (std::vector<int>{0, 2, 1}));

    std::vector<double> d = {3, -1, 2};
    Sort_Doubles(d, false);
    EXPECT_EQ(d, (std::vector<double>{3, 2, -1}));
    std::vector<double> u = {2.0, 1.008, 1.0, 1.004};
    // Closeness decides, not the rounded value: 1.008 would round to 1.01 and survive, yet it is
    // dropped beside 1.0. The return value is the number of values kept at the front.
    ASSERT_EQ(Sort_Unique_Doubles(u, true, 2), 2);
    EXPECT_EQ(u[0], 1.0);
    EXPECT_EQ(u[1], 2.0);

    std::vector<double> keys = {2, 1, 1.001, 2}, values = {5, 9, 1, 3};
    Sort_Pairs(keys, true, values, 1, 2);
    // 1 and 1.001 count as equal keys, so their values decide: 1 comes before 9, which puts 1.001
    // ahead of 1.
    EXPECT_EQ(keys, (std::vector<double>{1.001, 1, 2, 2}));
    EXPECT_EQ(values, (std::vector<double>{1, 9, 3, 5}));

    // Many nearly equal values: the sort stays within its arrays.
    std::vector<double> noisy(1000);
    // The values run from 1 to 1.000024 in steps of 4e-6. A tolerant comparison can call
    // neighbours equal but not the ends, which is no consistent order, and std::sort may leave its
    // range with such a comparison.
    for (std::size_t i = 0; i < noisy.size(); ++i) noisy[i] = 1.0 + 4e-6 * static_cast<double>(i % 7);
    std::vector<int> big(noisy.size());
    Sort_Index_Ascending(noisy, big);
    std::vector<int> seen(big.begin(), big.end());
    std::sort(seen.begin(), seen.end());
    // The result must be a permutation, with no index lost, doubled or out of range.
    for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int>(i));

    EXPECT_EQ(Compare_Doubles_Ascending(1, 2), -1);
    EXPECT_EQ(Compare_Doubles_Descending(1, 2), 1);
    // The second member alone decides; 9 against 0 in the first is ignored.
    EXPECT_EQ(Compare_Pairs_Ascending({9, 1}, {0, 1}), 0);
    EXPECT_EQ(Compare_Pairs_Descending({0, 1}, {0, 2}), 1);
    EXPECT_EQ(Compare_Tolerant_Ascending(1, 1 + 9e-6), 0);
    EXPECT_EQ(Compare_Tolerant_Descending(1, 1.1), 1);
}
