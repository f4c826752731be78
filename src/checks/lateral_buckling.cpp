// Lateral-torsional buckling of a timber beam of rectangular section: the
// factor k_crit that the member checks apply to the bending strength, and the
// k_crit of a bar's segment as its checks page shows it.

#include "checks/lateral_buckling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_predicates.h"
#include "nad/nad_set.h"
#include "sheetdata/segment_checks.h"

// Finds k_crit through the critical bending stress: the sides go from cm to m, the weak-axis
// second moment and the torsion constant give sigma_crit, and the slenderness sqrt(fm_k /
// sigma_crit) selects one of three branches. The larger side counts as the depth, whichever
// argument it came in. Segment_Kcrit supplies the segment's section and the material of part 0.
double Calc_Kcrit(int glulam, double h, double b, double l_ef, double fm_k, double e0_05, double g0_05) {
    const double hm = h * 0.01;
    const double bm = b * 0.01;
    if (hm <= 0.0 || bm <= 0.0) return 0.0;
    const double g = std::max(hm, bm);
    const double s = std::min(hm, bm);
    const double w = s * g * g / 6.0;
    const double i_z = g * s * s * s / 12.0;
    static constexpr std::array<double, 9> ratio = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0, 1000.0};
    static constexpr std::array<double, 9> beta = {0.140, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313, 0.333};
    const double r = std::min(g / s, 1000.0);
    double b_tor = beta[0];
    for (std::size_t i = 1; i < ratio.size(); ++i) {
        if (r <= ratio[i]) {
            // A side ratio of 2.5 lies halfway between 2 and 3: 0.229 + 0.034 × 0.5 = 0.246.
            b_tor = beta[i - 1] + (beta[i] - beta[i - 1]) * (r - ratio[i - 1]) / (ratio[i] - ratio[i - 1]);
            break;
        }
    }
    const double i_tor = b_tor * g * s * s * s;
    double eg = e0_05 * g0_05;
    if (glulam && Active_Nad_Set.number >= 0) eg *= Active_Nad_Set.ec5.ltb_slenderness_factor;
    if (l_ef <= 0.0 || eg <= 0.0) return 1.0;
    const double sigma_crit = kConnPi * std::sqrt(eg * i_z * i_tor) / (l_ef * w);
    const double lambda = std::sqrt(fm_k / sigma_crit);
    if (lambda <= 0.75) return 1.0;
    // The branches nearly meet: 0.9975 at 0.75, and 0.51 on both sides of 1.4.
    if (lambda <= 1.4) return 1.56 - 0.75 * lambda;
    return 1.0 / (lambda * lambda);
}

double Segment_Kcrit(const ComponentSettings& c, double main_height_cm, double lef_m, bool fire) {
    const KcritSection s = Kcrit_Section(c, main_height_cm, fire);
    // Written as negated comparisons so that a NaN dimension also returns 0.
    if (!(s.width > 0) || !(s.height > 0)) return 0;
    const PartMaterial& p = c.part[0];
    return Calc_Kcrit(Is_Glulam(c.material_type[0]), s.height, s.width, lef_m, p.fm_k, p.e0_05, Part_G005(c, 0));
}
