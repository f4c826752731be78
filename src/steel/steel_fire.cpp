// Unprotected steel in the standard fire: the member's temperature by the
// steps of DIN EN 1993-1-2, 4.2.5.1, and the yield strength's reduction at
// that temperature (Table 3.1).

#include "steel/steel_fire.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// Turns fire duration into steel temperature and temperature into the share of strength and
// stiffness that is left. The section factor of a plate goes into the temperature function, which
// steps forward from 20 °C and asks the gas curve and the specific heat at each step. A caller
// passes the resulting temperature to the two reduction functions, which share one table
// interpolation. Nothing here keeps state, so the calls are independent of one another.
double Plate_Section_Factor(double h_mm, double t_mm) {
    // The negated tests also catch NaN. The 0 returned here makes Unprotected_Steel_Temperature
    // stay at 20 °C.
    if (!(h_mm > 0) || !(t_mm > 0)) return 0;
    // The quotient is in 1/mm, the factor 1000 makes it 1/m: 200 x 10 mm gives 220 / 2000 * 1000 =
    // 110 1/m.
    return (h_mm + 2 * t_mm) / (h_mm * t_mm) * 1000.0;
}

double Standard_Fire_Gas_Temperature(double t_minutes) { return 20.0 + 345.0 * std::log10(8.0 * t_minutes + 1.0); }

double Steel_Specific_Heat(double theta) {
    if (theta < 600) return 425 + 7.73e-1 * theta - 1.69e-3 * theta * theta + 2.22e-6 * theta * theta * theta;
    // The peak of the curve: both neighbouring branches reach 5000 at 735 °C. The limits of the
    // branches also keep the denominators at 3 or more here and at 4 or more in the next one.
    if (theta < 735) return 666 + 13002 / (738 - theta);
    if (theta < 900) return 545 + 17820 / (theta - 731);
    return 650;
}

double Unprotected_Steel_Temperature(double section_factor, double t_minutes) {
    constexpr double dt = 5.0;  // s
    constexpr double rho = 7850.0, alpha_c = 25.0, emissivity = 0.7 * 1.0, sigma = 5.67e-8;
    double theta = 20.0;
    if (!(section_factor > 0) || !(t_minutes > 0)) return theta;
    // Rounding up covers a last partial step; the 1e-9 keeps rounding noise from adding an empty
    // one.
    const int steps = static_cast<int>(std::ceil(t_minutes * 60.0 / dt - 1e-9));
    for (int i = 0; i < steps; ++i) {
        // 0.12 minutes are 7.2 s and give two steps, of 5 s and 2.2 s.
        const double step = std::min(dt, t_minutes * 60.0 - i * dt);
        // The gas temperature is taken at the start of the step, so the first step sees 20 °C and
        // adds no heat.
        const double gas = Standard_Fire_Gas_Temperature(i * dt / 60.0);
        const double h_net = alpha_c * (gas - theta) +
                             emissivity * sigma * (std::pow(gas + 273.0, 4) - std::pow(theta + 273.0, 4));
        // The specific heat belongs to the temperature before this step, which keeps the scheme
        // explicit and free of iteration.
        theta += section_factor / (Steel_Specific_Heat(theta) * rho) * h_net * step;
    }
    return theta;
}

namespace {

// Linear between the rows of a table of DIN EN 1993-1-2, Table 3.1 (theta
// [°C], factor); 1 at and below the first row, 0 beyond the last.
double Table_3_1(const std::array<std::pair<double, double>, 13>& table, double theta) {
    if (!(theta > table.front().first)) return 1.0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const auto [t1, k1] = table[i];
        if (theta <= t1) {
            const auto [t0, k0] = table[i - 1];
            // For the yield strength at 550 °C: 0.78 + (0.47 - 0.78) * 50 / 100 = 0.625.
            return k0 + (k1 - k0) * (theta - t0) / (t1 - t0);
        }
    }
    return 0.0;
}

}  // namespace

double Steel_Yield_Reduction(double theta) {
    static constexpr std::array<std::pair<double, double>, 13> table{{{20, 1.0},
                                                                      {100, 1.0},
                                                                      {200, 1.0},
                                                                      {300, 1.0},
                                                                      {400, 1.0},
                                                                      {500, 0.78},
                                                                      {600, 0.47},
                                                                      {700, 0.23},
                                                                      {800, 0.11},
                                                                      {900, 0.06},
                                                                      {1000, 0.04},
                                                                      {1100, 0.02},
                                                                      {1200, 0.0}}};
    return Table_3_1(table, theta);
}

double Steel_Modulus_Reduction(double theta) {
    // The modulus falls from 100 °C on, while the yield strength keeps its full value up to 400
    // °C.
    static constexpr std::array<std::pair<double, double>, 13> table{{{20, 1.0},
                                                                      {100, 1.0},
                                                                      {200, 0.9},
                                                                      {300, 0.8},
                                                                      {400, 0.7},
                                                                      {500, 0.6},
                                                                      {600, 0.31},
                                                                      {700, 0.13},
                                                                      {800, 0.09},
                                                                      {900, 0.0675},
                                                                      {1000, 0.045},
                                                                      {1100, 0.0225},
                                                                      {1200, 0.0}}};
    return Table_3_1(table, theta);
}
