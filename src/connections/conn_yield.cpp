// Characteristic yield moments My,k [Nmm] of dowel-type fasteners and the
// tabled tensile capacities [N] of the screw families.

#include "connections/conn_yield.h"

#include <cmath>
#include <span>

#include "connections/conn_design_code.h"

namespace {

// Answers yield moments and tensile capacities by fastener diameter, either from step tables or
// from a power law in d. A table is a list of these rows, searched by Lookup from the thickest
// diameter down, without interpolation. Get_Yield_Moment is the dispatcher that picks table or
// formula from the fastener kind; some functions also ask for the active design code on every
// call, so the same diameter can give another value once the code changes.
struct Step {
    double lower;  // lower bound of d [mm]
    double value;
};

// The first row from the top whose lower bound d reaches wins; below the
// last bound `below` applies.
double Lookup(std::span<const Step> rows, double d, double below) {
    // Rows must be sorted by falling bound, because the first hit ends the search; a smaller bound
    // placed earlier would hide the rows after it.
    for (const Step& s : rows) {
        if (d >= s.lower) return s.value;
    }
    return below;
}

// The bounds are the plain diameters, so d = 5.5 takes the row of 5 and gives 4900. The other
// tables set their bounds slightly lower, which tolerates rounding in d.
constexpr Step kTableA[] = {{12, 48000}, {10, 30000}, {8, 20000}, {7, 11800}, {6, 7900}, {5, 4900},
                            {4.5, 3700}, {4, 2800},   {3.5, 1900}, {3, 1300},  {2.5, 800}};
constexpr Step kTableB[] = {{13.9, 86000}, {11.9, 58000}, {9.9, 36000}, {7.9, 23000}, {5.9, 10000},
                            {4.9, 5900},   {4.4, 3700},   {3.9, 3300},  {3.4, 1700},  {2.9, 1600}};
constexpr Step kTableC[] = {{9.9, 20000}, {7.9, 11000}, {6.4, 6800}, {5.9, 5500}, {5.4, 4400},
                            {4.9, 2800},  {4.4, 2300},  {3.9, 1900}, {3.4, 1400}, {2.9, 900}};
constexpr Step kTableD_EC5[] = {{11.99, 38000}, {9.99, 28000}, {7.99, 17000}, {6.99, 13000}, {5.99, 11000},
                                {5.59, 9900},   {4.99, 7900},  {4.49, 6400},  {3.99, 5000},  {3.49, 3800},
                                {2.99, 2800},   {2.49, 2000}};
// Equal to the EC5 table from 7.99 up and lower beneath it. It has no 5.59 row, so d = 5.6 gives
// 3800 here but 9900 there.
constexpr Step kTableD_1052[] = {{11.99, 38000}, {9.99, 28000}, {7.99, 17000}, {6.99, 7500},
                                 {5.99, 5500},   {4.99, 3800},  {4.49, 3100},  {3.99, 2400},
                                 {3.49, 1900},   {2.99, 1400},  {2.49, 1000}};
constexpr Step kTableE[] = {{11.99, 28000}, {9.99, 20000}, {7.99, 13000}, {6.99, 10000},
                            {5.99, 7100},   {5.59, 6200},  {4.99, 4900},  {4.49, 4200},
                            {3.99, 3800},   {3.49, 2900},  {2.99, 2100}};
constexpr Step kTableF_Full[] = {{13.9, 62000}, {11.9, 45000}, {9.9, 33000}, {7.9, 22000}, {6.9, 15000},
                                 {5.9, 12500},  {4.9, 7900},   {4.4, 5300},  {3.9, 5000},  {3.4, 3000}};
// Differs from the full-thread table only in the rows 11.9, 9.9 and 7.9.
constexpr Step kTableF_Other[] = {{13.9, 62000}, {11.9, 41000}, {9.9, 26000}, {7.9, 21500}, {6.9, 15000},
                                  {5.9, 12500},  {4.9, 7900},   {4.4, 5300},  {3.9, 5000},  {3.4, 3000}};
constexpr Step kTableG[] = {{9.9, 19000}, {7.9, 12000}, {6.4, 8300}, {5.9, 7100}, {5.4, 5900},
                            {4.9, 4200},  {4.4, 3600},  {3.9, 3100}, {3.4, 2400}};

}  // namespace

// Sizes between two steps take the value of the lower one, so d = 22 gives 18.5. Outside the
// tabled range, below 6 and from 33 up, 0.85 d applies: 36 gives 30.6.
double Get_Bolt_Thread_Diameter(double d) {
    if (d >= 33.0) return 0.85 * d;
    if (d >= 30.0) return 27.9;
    if (d >= 24.0) return 22.2;
    if (d >= 20.0) return 18.5;
    if (d >= 16.0) return 14.8;
    if (d >= 12.0) return 10.9;
    if (d >= 10.0) return 9.08;
    if (d >= 8.0) return 7.23;
    if (d >= 6.0) return 5.39;
    return 0.85 * d;
}

double Calc_My_Round_Wire(double d, double f_uk) { return 0.3 * f_uk * std::pow(d, 2.6); }

// Half the value of Calc_My_Round_Wire for the same d and f_uk.
double Calc_My_Screw_Wire(double d, double f_uk) { return 0.15 * f_uk * std::pow(d, 2.6); }

double Calc_My_Cube(double d) { return 150.0 * d * d * d; }

double Get_My_Special_Nail(double d, int variant) {
    // Variant 2 has one fixed value and ignores the diameter.
    if (variant == 2) return 4270.0;
    return d < 4.1 ? 3500.0 : 5000.0;
}

double Get_My_Countersunk_Carbon(double d) {
    // The power law has no lower limit, whereas the table gives 0 below 2.5. At d = 6 the law
    // gives about 9490 and the table 7900.
    if (Design_Code_Is_EC5()) return 90.0 * std::pow(d, 2.6);
    return Lookup(kTableA, d, 0.0);
}

// Under a code other than EC5 there is no value, and the 0 passes on to Get_Yield_Moment.
double Get_My_Countersunk_Stainless(double d) { return Design_Code_Is_EC5() ? 60.0 * std::pow(d, 2.6) : 0.0; }

double Get_My_Full_Thread_Carbon(double d) { return Lookup(kTableB, d, 0.0); }

double Get_My_Full_Thread_Stainless(double d) { return Lookup(kTableC, d, 0.0); }

double Get_Screw_Tensile_Capacity(double d) {
    return Design_Code_Is_EC5() ? Lookup(kTableD_EC5, d, 0.0) : Lookup(kTableD_1052, d, 0.0);
}

double Get_Screw_Tensile_Capacity_Stainless(double d) { return Lookup(kTableE, d, 0.0); }

double Get_Assy_Tensile_Capacity(double d, int full_thread) {
    // Diameters below the last row still get 2800 rather than 0.
    return full_thread ? Lookup(kTableF_Full, d, 2800.0) : Lookup(kTableF_Other, d, 2800.0);
}

double Get_Assy_Tensile_Capacity_Stainless(double d) { return Lookup(kTableG, d, 1800.0); }

double Get_Yield_Moment(int kind, double d, double f_uk, int stainless, int threaded_rod) {
    // The screw families ignore f_uk, since their tables and formulas depend on d alone. Kind 44
    // shares the countersunk values and kind 43 the full-thread ones.
    if (kind == 11 || kind == 12 || kind == 13 || kind == 44)
        return stainless ? Get_My_Countersunk_Stainless(d) : Get_My_Countersunk_Carbon(d);
    if (kind == 14 || kind == 15 || kind == 43)
        return stainless ? Get_My_Full_Thread_Stainless(d) : Get_My_Full_Thread_Carbon(d);
    if (kind == 46) return d < 4.1 ? 3500.0 : 5000.0;
    // Must stand before the general formula, which would use the outer diameter. A rod of d = 20
    // is calculated with 18.5.
    if (kind == 30 && threaded_rod) return Calc_My_Round_Wire(Get_Bolt_Thread_Diameter(d), f_uk);
    return Calc_My_Round_Wire(d, f_uk);
}
