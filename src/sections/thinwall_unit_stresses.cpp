#include "sections/thinwall_unit_stresses.h"

#include <cmath>

int Dwqb_Point_Stress(const DwqbPointFactors* record, const double* loads, double* out) {
    if (!out) return 0;
    if (!record || !loads) {
        out[0] = out[1] = out[2] = 0;
        return 0;
    }
    const double N = loads[0], My = loads[1], Mz = loads[2], Vy = loads[3], Vz = loads[4], Mt = loads[5],
                 B = loads[6], Mw = loads[7];
    double sigma = 0, tau = 0;
    if (!(record->flags & DWQB_POINT_NO_NORMAL)) sigma += record->f_N * N + record->f_My * My + record->f_Mz * Mz;
    if (!(record->flags & DWQB_POINT_NO_WARPING)) {
        sigma += record->f_B * B;
        tau += record->f_Mw * Mw;
    }
    if (!(record->flags & DWQB_POINT_NO_SHEAR)) tau += record->f_Vz * Vz + record->f_Vy * Vy + record->f_T * Mt;
    out[0] = sigma;
    out[1] = tau;
    out[2] = std::sqrt(sigma * sigma + 3 * tau * tau);
    return 1;
}
