// Final section values of the outline mode: the whole section's values,
// the torsion, shear and warping values of the part tree and the shear
// centre brought into Dwqb_Section_Values, with the values the caller gave
// replacing computed ones where the options ask for it.

#include "sections/thinwall_analysis.h"
#include "sections/thinwall_line_values.h"
#include "sections/thinwall_parts.h"

#include <algorithm>
#include <cmath>

namespace {

// Indices of the caller's given values (the copy taken at the start of a
// computation).
enum Given {
    // The order is the layout of `DwqbModel::given`: G_A is 0 and G_WPL_Z is 19, filling its 20
    // places. Inserting or moving a name shifts the meaning of the stored values.
    G_A, G_YS, G_ZS, G_ALPHA, G_I1, G_I2, G_W1_TOP, G_W1_BOTTOM, G_W2_POS, G_W2_NEG,
    G_IT, G_IW, G_IW_C, G_YM, G_ZM, G_R_OMEGA, G_A_OMEGA_Z, G_A_OMEGA_Y, G_WPL_Y, G_WPL_Z
};

}  // namespace

// Collects the computed values in locals, lets the caller's values replace them, and only then
// writes the record. The part tree, the whole-section values and the shear-centre record must
// exist by then; if one is missing, only the description is refreshed and `n_cells` set to 0.
void Dwqb_Finish_Section_Values() {
    namespace V = dwqb_v;
    DwqbModel& m = Dwqb_Model();
    DwqbSectionValuesRecord& out = Dwqb_Section_Values;
    const auto& g = m.given;
    const int opt = m.run_options;
    Dwqb_Fill_Description();
    out.n_cells = 0;
    const DwqbSectionValues* whole = Dwqb_Whole_Values();
    // Works on a copy, so given values do not alter the stored whole-section values.
    DwqbSectionValues Vw = whole ? *whole : DwqbSectionValues{};
    if (opt & DWQB_OPT_GIVEN_AREA) {
        Vw.A = g[G_A];
        Vw.yc = g[G_YS];
        Vw.zc = g[G_ZS];
        Vw.alpha = g[G_ALPHA];
        Vw.I_eta = g[G_I1];
        Vw.I_zeta = g[G_I2];
        Vw.W_eta_max = g[G_W1_TOP];
        Vw.W_eta_min = g[G_W1_BOTTOM];
        Vw.W_zeta_max = g[G_W2_POS];
        Vw.W_zeta_min = g[G_W2_NEG];
        Vw.Sy = Vw.A * Vw.yc;
        Vw.Sz = Vw.A * Vw.zc;
        // Turns the given principal moments back to the y and z directions. I_eta = 500, I_zeta =
        // 100 and alpha = 30 degrees give Iy = 400, Iz = 200 and Iyz = -173.2; the sum stays 600.
        const double c = std::cos(Vw.alpha), s = std::sin(Vw.alpha);
        Vw.Iy = Vw.I_eta * c * c + Vw.I_zeta * s * s;
        Vw.Iz = Vw.I_eta * s * s + Vw.I_zeta * c * c;
        Vw.Iyz = (Vw.I_zeta - Vw.I_eta) * s * c;
        // Parallel-axis terms. `Izz0` goes with z squared and belongs to Iy, `Iyy0` goes with y
        // squared and belongs to Iz, which is why they look crossed when copied to `Iy_ref` and
        // `Iz_ref`.
        Vw.Izz0 = Vw.Iy + Vw.A * Vw.zc * Vw.zc;
        Vw.Iyy0 = Vw.Iz + Vw.A * Vw.yc * Vw.yc;
        Vw.Iyz0 = Vw.Iyz + Vw.A * Vw.yc * Vw.zc;
    }
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    const DwqbShearCentreRecord* Sp = Dwqb_Shear_Centre_Values();
    if (!root || !Sp || !whole) return;
    const DwqbShearCentreRecord& S = *Sp;
    // derived values of the whole section
    int cells = 0;
    for (const DwqbPartNode* p : root->children)
        if (p) cells += p->cells;
    double It = Dwqb_Node_Torsion_Constant(*root);
    double ym = S[0], zm = S[1];
    double Iw = S[4], Iw_c = S[5], A_omega_z = S[6], A_omega_y = S[7], r_omega = S[8];
    // The option alone is not enough: a given value of 0 or less leaves the computed constant in
    // place.
    if ((opt & DWQB_OPT_GIVEN_IT) && g[G_IT] > 0) It = g[G_IT];
    if ((opt & DWQB_OPT_GIVEN_IW) && g[G_IW] > 0) {
        Iw = g[G_IW];
        // Uses the computed shear centre, as a given one is only taken below. The maximum keeps
        // `Iw_c` from falling under the given Iw: 1000 with a correction of -100 stays 1000.
        Iw_c = std::max(g[G_IW], g[G_IW] + (ym - Vw.yc) * A_omega_z + (Vw.zc - zm) * A_omega_y);
    }
    // Comes after the Iw step so that the given `Iw_c` wins. The values are taken without a test,
    // zeros included.
    if (opt & DWQB_OPT_GIVEN_SHEAR_CENTRE) {
        Iw_c = g[G_IW_C];
        ym = g[G_YM];
        zm = g[G_ZM];
        r_omega = g[G_R_OMEGA];
        A_omega_z = g[G_A_OMEGA_Z];
        A_omega_y = g[G_A_OMEGA_Y];
    }
    out.n_cells = cells;
    out.ymin = root->v[V::Y_MIN];
    out.ymax = root->v[V::Y_MAX];
    out.zmin = root->v[V::Z_MIN];
    out.zmax = root->v[V::Z_MAX];
    out.min_dimension = std::min(out.ymax - out.ymin, out.zmax - out.zmin);
    out.t_max = root->v[V::T_MAX];
    out.It = It;
    out.alpha_s_y = root->v[V::K_YY];
    out.alpha_s_z = root->v[V::K_ZZ];
    out.A = Vw.A;
    out.ys = Vw.yc;
    out.zs = Vw.zc;
    out.Iy_ref = Vw.Izz0;
    out.Iz_ref = Vw.Iyy0;
    out.Iyz_ref = Vw.Iyz0;
    out.Iy = Vw.Iy;
    out.Iz = Vw.Iz;
    out.Iyz = Vw.Iyz;
    out.alpha = Vw.alpha;
    out.I1 = Vw.I_eta;
    out.I2 = Vw.I_zeta;
    out.yM = ym;
    out.zM = zm;
    out.A_omega_z = A_omega_z;
    out.A_omega_y = A_omega_y;
    out.Iw_c = Iw_c;
    out.Iw = Iw;
    out.r_omega = r_omega;
    out.omega_min = S[2];
    out.omega_max = S[3];
    out.W1_top = Vw.W_eta_max;
    out.W1_bottom = Vw.W_eta_min;
    out.W2_pos = Vw.W_zeta_max;
    out.W2_neg = Vw.W_zeta_min;
    out.r1 = Vw.r_zeta;
    out.r2 = Vw.r_eta;
    out.Sy0 = Vw.A * Vw.yc;
    out.Sz0 = Vw.A * Vw.zc;
    out.Ip = Vw.I_eta + Vw.I_zeta;
    out.ip2 = std::fabs(Vw.A) > 0.001 ? Quotient_Or_Zero(out.Ip, Vw.A) : 0;
    // extremes of the line flows
    for (int mode : {1, 0}) {
        double lo[5] = {0, 0, 0, 0, 0}, hi[5] = {0, 0, 0, 0, 0};
        if (!Dwqb_Flow_Extremes(0, 11, lo, 0, hi, mode != 0)) continue;
        if (mode == 1) {
            out.omega2_min = lo[2];
            out.omega2_max = hi[2];
        }
        // Joins the ranges of q_y and q_z, then reverses the sign, which swaps the limits: a range
        // of -3 to 5 is stored as -5 to 3.
        const double mn = std::min(lo[0], lo[1]), mx = std::max(hi[0], hi[1]);
        if (mode == 1) {
            out.tau_min = -mx;
            out.tau_max = -mn;
        } else {
            out.q_min = -mx;
            out.q_max = -mn;
        }
    }
    Dwqb_Calc_Plastic_Axes(Vw.A, Vw.yc, Vw.zc);
    // Set after the plastic calculation so that it cannot overwrite them; both values must be
    // nonzero, otherwise neither is taken.
    if ((opt & DWQB_OPT_GIVEN_WPL) && g[G_WPL_Y] != 0 && g[G_WPL_Z] != 0) {
        out.Wpl_y = g[G_WPL_Y];
        out.Wpl_z = g[G_WPL_Z];
    }
}
