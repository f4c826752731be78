#pragma once
// Small numeric tools: rounding to decimals, table interpolation, extremes of
// arrays, index sorts by referenced values with a tolerance, comparators, bit
// and angle helpers. Two doubles are equal within the tolerance when their
// difference lies strictly between −1e−5 and 1e−5; ±1e100 marks a missing
// value.

#include <array>
#include <cstdint>
#include <span>

inline constexpr double Equal_Tolerance = 1e-5;
inline constexpr double Missing_Value = 1e100;

// The extremes of the last call of Max_Of_Array, Min_Of_Array, Index_Of_Max
// or Index_Of_Min.
struct LastExtremes {
    double max = -1e100;
    double min = 1e100;
    int max_index = -1;
    int min_index = -1;
};
extern LastExtremes Last_Extremes;

// floor(x·10^n + 0.5) / 10^n for n 0–13 (halves towards plus infinity);
// above 13 through the text of x + 10^(−n−6) with n decimals. A negative n
// counts as 0.
double Round_To_Decimals(double x, int n);
// 0 for a ≤ 0, a·a for b = 2, else pow(a, b).
double Power_Or_Zero(double a, double b);
int Digit_Count(int n);
int Is_Within_Tolerance(double a, double b, double tolerance);
// End ordinates of a linear distribution over c whose resultant r acts at b
// from the start; both 0 for |c| < 1e−5.
void Trapezoid_From_Resultant(double& start, double& end, double r, double b, double c);
double Normalize_Angle_360(double degrees);   // [0, 360)
double Normalize_Angle_180(double degrees);   // [−180, 180)
// Bit n (taken modulo 32) of a word.
int Bit_Is_Set(std::uint32_t word, int n);
void Set_Bit(std::uint32_t& word, int n);
void Clear_Bit(std::uint32_t& word, int n);
void Assign_Bit(int flag, std::uint32_t& word, int n);
void Swap_Doubles(double& a, double& b);

// Extremes; ties keep the first index.
int Index_Of_Extreme(std::span<const double> values, int largest);
double Max_Of_Array(std::span<const double> values);
double Min_Of_Array(std::span<const double> values);
int Index_Of_Max(std::span<const double> values);
int Index_Of_Min(std::span<const double> values);
double Min_Of_Doubles(std::span<const double> values, int& index);
double Max_Of_Doubles(std::span<const double> values, int& index);
// Either output may be null; an output is written only when a value beats
// the start values ±1e200.
void Indices_Of_Min_Max(std::span<const double> values, int* min_index, int* max_index);

// Key of row i: values[key_offset + i·stride]; its value:
// values[value_offset + i·stride]. Rows that do not lie in `values` are not
// used.
double Interpolate_Table_Column(std::span<const double> values, int rows, int stride, double x, int key_offset,
                                int value_offset, bool extrapolate);
// A header row of column keys (elements 1 … columns), then the data rows,
// each its row key and the column values. x among the row keys, y among the
// column keys.
double Interpolate_Table_2D(std::span<const double> table, int rows, int columns, double x, double y,
                            bool extrapolate);
// Linear interpolation (and extrapolation at both ends) over keys in any order.
double Interpolate_Unsorted(std::span<const double> keys, std::span<const double> values, double x);

// Index sorts: index is filled with 0 … n − 1 and sorted by the referenced
// values (doubles equal within 1e−5). n is index.size(); values must hold
// as many.
void Sort_Index_Ascending(std::span<const double> values, std::span<int> index);
void Sort_Index_By_Value(std::span<const double> values, std::span<int> index, bool ascending);
void Sort_Index_By_Int(std::span<const int> ints, std::span<int> index, bool ascending);

void Sort_Doubles(std::span<double> values, bool ascending);
// Sorts and keeps the first value and every value whose difference from its
// sorted predecessor does not round to 0 at the decimals; returns the count.
int Sort_Unique_Doubles(std::span<double> values, bool ascending, int decimals);
// Sorts pairs by key; with tie > 0 runs of keys equal at the decimals are
// sorted by value, ascending.
void Sort_Pairs(std::span<double> keys, bool ascending, std::span<double> values, int tie, int decimals);

// Comparators (−1, 0, 1); the pair forms compare the second double.
int Compare_Doubles_Ascending(double a, double b);
int Compare_Doubles_Descending(double a, double b);
int Compare_Pairs_Ascending(const std::array<double, 2>& a, const std::array<double, 2>& b);
int Compare_Pairs_Descending(const std::array<double, 2>& a, const std::array<double, 2>& b);
int Compare_Tolerant_Ascending(double a, double b);
int Compare_Tolerant_Descending(double a, double b);
