// Factors of the connection design: the partial factors of materials, joints
// and steel or aluminium plates, and the depth and size factors of the members.

#include "connections/conn_factors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_predicates.h"
#include "materials/fire_factors.h"
#include "materials/material_accessors.h"
#include "nad/nad_ec3.h"
#include "nad/nad_set.h"

// --- Partial factors ---------------------------------------------------------

double Get_Material_GammaM(int material_type, int fibre_subkind, bool accidental) {
    // The pointer is null under DIN 1052 and also when no EC5 block is set; both cases are settled
    // by the next two lines, so the switch may dereference nad without a further test.
    const NadEC5Params* nad = Design_Code_Is_EC5() ? Design_EC5_Nad_Params : nullptr;
    if (accidental) return nad ? nad->gamma_M_accidental : 1.0;
    if (!nad) return 1.3;
    // EN 1995-1-1 Table 2.3 (DIN EN 1995-1-1/NA Table NA.2): glued laminated
    // timber (also of beech LVL lamellas, GL75) and the I-joist products have
    // the glulam factor; LVL (Kerto-S and -Q, LVL, beech LVL panels, Steico
    // LVL and its parts), plywood and OSB the factor of "LVL, plywood, OSB".
    switch (material_type) {
        case 0:
        case 1:
            return nad->gamma_M_solid;
        case 2:
        case 3:
        case 17:
        case -12:
        case -13:
            return nad->gamma_M_glulam;
        case 4:
        case 6:
        case 10:
        case 11:
        case 13:
        case 18:
        case 19:
        case -11:
            return nad->gamma_M_lvl_plywood_osb;
        case 5:
        case 9:
            return nad->gamma_M_gypsum;
        case 7:
            return nad->gamma_M_particle_board;
        case 8:
            if (fibre_subkind == 0) return nad->gamma_M_hard_fibre;
            if (fibre_subkind == 1) return nad->gamma_M_medium_fibre;
            return nad->gamma_M_soft_fibre;
        case 12:
        case 16:  // the aluminium block is not part of the set: the steel-plate value
            return nad->gamma_M_steel;
        case 20:
            return 1.3;
        default:
            // 0 marks a type without a factor. It must not be divided by: the design strengths
            // below test for gamma_M > 0 and give 0 for such a type.
            return 0.0;
    }
}

double Get_Connection_GammaM() {
    return Design_Code_Is_EC5() ? Design_EC5_Annex().gamma_M_connections : 1.3;
}

// Modes 1 to 29 are covered without a gap and match the numbers given out in conn_johansen.cpp,
// where the factor is a divisor. A new mode number needs an entry here, as the -1 would turn a
// positive value into a negative quotient and make it the smallest of its set.
double Get_Failure_Mode_GammaM_1052(int mode) {
    switch (mode) {
        case 1: case 2: case 3: case 7: case 8: case 11: case 13: case 16: case 19: case 21: case 23: case 25:
        case 27:
            return 1.3;
        case 6: case 10: case 12: case 15: case 18: case 20: case 22: case 24: case 26: case 29:
            return 1.1;
        case 4: case 5: case 9: case 14: case 17: case 28:
            return 1.2;
        default:
            return -1.0;
    }
}

double Get_Alu_Plate_GammaM2() {
    // gamma_M2 of DIN EN 1999-1-1 (bearing of bolts in aluminium plates) from
    // the EC9 block of the active set; the block's own default before a set
    // has been filled.
    return Active_Nad_Set.number >= 0 ? Active_Nad_Set.ec9.gamma_M2 : NadEC9Params{}.gamma_M2;
}

double Get_Steel_GammaM1() {
    return Design_EC3_Nad_Params ? Design_EC3_Nad_Params->part1.gamma_M_persistent[1] : 1.1;
}

// --- Depth and size factors ----------------------------------------------------

double Get_Glulam_Size_Factor(double h) {
    // Written as a negated range so that a NaN depth also gives 1. At h = 300 mm the factor is
    // 2^0.1 = 1.072 under EC5, while 2^0.14 = 1.102 under DIN 1052 is cut to 1.1.
    if (!(h > 1.0 && h <= 600.0)) return 1.0;
    const double k = Design_Code_Is_EC5() ? 0.1 : 0.14;
    return std::min(std::pow(600.0 / h, k), 1.1);
}

double Get_Material_Depth_Factor(int material_type, int grade, double h) {
    switch (material_type) {
        case 0:
        case 1:
        case -10: {
            double rho = 0.0;
            Get_Material_Density(material_type, grade, h, &rho, nullptr);
            // Dense timber above 700 kg/m3 gets no increase. For h = 100 mm the factor is 1.5^0.2
            // = 1.084, and the cap of 1.3 takes hold below about 40 mm.
            if (rho <= 700.0 && h > 1.0 && h <= 150.0) return std::min(std::pow(150.0 / h, 0.2), 1.3);
            return 1.0;
        }
        case 2:
        case 3:
            return Get_Glulam_Size_Factor(h);
        case 10:
        case 11:
            // Unlike the two groups above, this one has no upper limit on h, so deep members are
            // reduced: h = 600 mm gives 0.5^0.12 = 0.920.
            return h > 1.0 ? std::min(std::pow(300.0 / h, 0.12), 1.2) : 1.0;
        case 17:
            return Get_Gl75_Depth_Factor(h);
        case 19:
        case -11:
            return h > 1.0 ? std::min(std::pow(300.0 / h, 0.15), 1.2) : 1.0;
        case 18:
            return (h > 299.9 && h < 1000.0) ? std::min(std::pow(300.0 / h, 0.12), 1.2) : 1.0;
        default:
            return 1.0;
    }
}

double Get_Lvl_Depth_Factor(double h, double s) { return h > 1.0 ? std::min(std::pow(300.0 / h, s), 1.2) : 1.0; }

double Get_Depth_Factor_One() { return 1.0; }

// --- Buckling ------------------------------------------------------------------

double Calc_Kc_Generic(double e0_05, double fc0_k, double beta_c, double l_ef, double h, double* i_out,
                       double* lambda_out, double* lambda_rel_out, double* k_out) {
    // 0.289 is 1/sqrt(12), the radius of gyration of a rectangle per unit of depth, so h is the
    // side in the buckling direction. With l_ef = 3000 and h = 100, i is 28.9 and lambda 103.8.
    const double i = 0.289 * h;
    const double lambda = i > 0.0 ? l_ef / i : 0.0;
    const double lambda_rel = e0_05 > 0.0 ? (lambda / kConnPi) * std::sqrt(fc0_k / e0_05) : 0.0;
    // At lambda_rel = 0.3 the beta_c term vanishes: k = 0.545, the root term is 0.455, and kc is
    // exactly 1. Stockier members would come out above 1, which the cap at the end removes.
    const double k = 0.5 * (1.0 + beta_c * (lambda_rel - 0.3) + lambda_rel * lambda_rel);
    if (i_out) *i_out = i;
    if (lambda_out) *lambda_out = lambda;
    if (lambda_rel_out) *lambda_rel_out = lambda_rel;
    if (k_out) *k_out = k;
    const double root = k * k - lambda_rel * lambda_rel;
    const double denominator = k + std::sqrt(std::max(root, 0.0));
    if (denominator <= 0.0) return 1.0;
    return std::min(1.0, 1.0 / denominator);
}

double Calc_Kc(int material_type, int grade, double l_ef, double h, double thickness, double* i_out,
               double* lambda_out, double* lambda_rel_out, double* k_out) {
    // Types 2, 3 and 17 keep these start values, and so does every type the switch does not list.
    double beta_c = 0.1;
    int stiffness_mode = 6;
    int strength_mode = 6;
    switch (material_type) {
        case 0:
        case 1:
            beta_c = 0.2;
            break;
        case 2:
        case 3:
        case 17:
            break;
        case 4:
        case 6:
        case 18:
        case 19:
        case -11:
            stiffness_mode = 2;
            strength_mode = 5;
            break;
        case 5:
        case 7:
        case 8:
            stiffness_mode = 5;
            strength_mode = 5;
            break;
        default:
            break;
    }
    double e_mean = 0.0, g_mean = 0.0, e05 = 0.0, g05 = 0.0;
    Get_Material_Stiffness(material_type, grade, stiffness_mode, thickness, &e_mean, &g_mean, &e05, &g05);
    double fm = 0.0, ft = 0.0, fc = 0.0, fv = 0.0, fc90 = 0.0, kh = 0.0;
    Get_Material_Strength(material_type, grade, 1, strength_mode, thickness, h, &fm, &ft, &fc, &fv, &fc90, &kh);
    return Calc_Kc_Generic(e05, fc, beta_c, l_ef, h, i_out, lambda_out, lambda_rel_out, k_out);
}

void Accumulate_Strip_Section(double* I, double* z_bar, double* S, double* A, double z_a, double z_b, double c,
                              int n) {
    const double a_old = A ? *A : 0.0;
    const double s_old = S ? *S : 0.0;
    const double i_old = I ? *I : 0.0;
    const double z_old = z_bar ? *z_bar : 0.0;
    const double d_a = c * (n - 1);
    const double d_s = d_a * (z_a + z_b) / 2.0;
    const double square = z_a * z_a + z_a * z_b + z_b * z_b;
    const double a_new = a_old + d_a;
    const double s_new = s_old + d_s;
    const double z_new = a_new != 0.0 ? s_new / a_new : 0.0;
    const double i_new = i_old + z_old * z_old * a_old + square * d_a / 3.0 - a_new * z_new * z_new;
    if (A) *A = a_new;
    if (S) *S = s_new;
    if (z_bar) *z_bar = z_new;
    if (I) *I = i_new;
}

// --- Design strengths ------------------------------------------------------------

namespace {
struct Strengths {
    double fm = 0.0, ft = 0.0, fc = 0.0, fv = 0.0, fc90 = 0.0, kh = 0.0;
};

Strengths Read_Strengths(int material_type, int grade, int mode) {
    Strengths s;
    Get_Material_Strength(material_type, grade, 1, mode, 0.0, 0.0, &s.fm, &s.ft, &s.fc, &s.fv, &s.fc90, &s.kh);
    return s;
}

int Parallel_Mode(int material_type) {
    const int mode = Get_Loading_Mode(material_type, 0.0);
    return mode < 0 ? 6 : mode;
}

double Design(double kmod, double f_kn, double gamma_M) { return gamma_M > 0.0 ? kmod * f_kn / 1000.0 / gamma_M : 0.0; }
}  // namespace

double Calc_Design_Bending_Strength(int material_type, int grade, double kmod, double gamma_M) {
    return Design(kmod, Read_Strengths(material_type, grade, Parallel_Mode(material_type)).fm, gamma_M);
}

double Calc_Design_Shear_Strength(int material_type, int grade, double kmod, double gamma_M) {
    const double fv = Read_Strengths(material_type, grade, Parallel_Mode(material_type)).fv / 1000.0;
    double f = fv;
    // Under EC5 the German annex replaces the tabulated fv by fixed values in N/mm2, whereas other
    // annexes take 0.67 of it; fv was converted beforehand so that both branches share one unit.
    // Material 1 keeps its own fv in either case.
    if (Design_Code_Is_EC5()) {
        if (!Annex_Is_German()) {
            if (material_type == 0 || material_type == 2 || material_type == 3) f = 0.67 * fv;
        } else if (material_type == 0) {
            f = 4.0;
        } else if (material_type == 2 || material_type == 3) {
            f = 3.5;
        }
    }
    return gamma_M > 0.0 ? kmod * f / gamma_M : 0.0;
}

double Calc_Design_Tension_Strength(int material_type, int grade, int mode, double kmod, double gamma_M) {
    return Design(kmod, Read_Strengths(material_type, grade, mode).ft, gamma_M);
}

double Calc_Tension_Strength_Kte(int material_type, int grade, int mode, int kind, int nail_flag) {
    const double ft = Read_Strengths(material_type, grade, mode).ft;
    if (Design_Code_Is_EC5() && Design_EC5_Annex().na_tension_joints == 0) return ft;
    double kte = 1.0 / 1.5;
    // Kinds 43 and 44 stay at 2/3 whatever the predicate says. Nails fall to 0.4 when nail_flag is
    // set, kinds 1 and 29 without regard to it.
    if (kind != 43 && kind != 44) {
        if (((kind == 0 || Is_Special_Nail(kind)) && nail_flag) || kind == 1 || kind == 29) kte = 0.4;
    }
    // Still in the accessor's kN/m2; the design version does the conversion.
    return ft * kte;
}

double Calc_Design_Tension_Strength_Kte(int material_type, int grade, int mode, int kind, int nail_flag,
                                        double kmod, double gamma_M) {
    return Design(kmod, Calc_Tension_Strength_Kte(material_type, grade, mode, kind, nail_flag), gamma_M);
}

double Calc_Design_Compression_Strength(int material_type, int grade, double kmod, double gamma_M) {
    return Design(kmod, Read_Strengths(material_type, grade, Parallel_Mode(material_type)).fc, gamma_M);
}

double Get_Kcr(int material_type, int grade) {
    // One rule for the whole program: the annex set's rule 2 derives kcr from
    // the shear strength, any other rule takes the set's two values.
    return Get_Kcr_Factor(material_type, grade, 0.0, 0.0);
}

// --- Fire ------------------------------------------------------------------------

double Calc_Kmod_Fire(int exposure, double d_ef, double b, double h) {
    const BeamResidualSection r = Beam_Residual_Section(exposure, d_ef, b, h);
    const double b_r = r.width, h_r = r.height;
    // The perimeter of the residual section exposed to fire.
    double p = 0.0;
    // An exposure outside 0 to 4 leaves p at 0 and so returns 1 for a residual section that still
    // exists.
    if (exposure == 0) p = 2.0 * (b_r + h_r);
    else if (exposure == 2 || exposure == 4) p = h_r + 2.0 * b_r;
    else if (exposure == 1 || exposure == 3) p = b_r + 2.0 * h_r;
    // A residual section needs both sides positive.
    if (b_r <= 0.0 || h_r <= 0.0) return 0.001;
    // p/(b_r h_r) has the dimension 1/length, so the 225 ties the formula to one length unit. With
    // sides of 0.1 and 0.2 exposed all round, p = 0.6 and the result is 1 - 0.6/4.5 = 0.867.
    return 1.0 - p / (225.0 * b_r * h_r);
}

double Calc_Effective_Charring_Depth(double beta, double t, double t_f, double t_ch, double k2, double k3) {
    constexpr double d0 = 7.0;
    if (t_ch <= 0.01) return Calc_Unprotected_Charring_Depth(beta, t);

    const double layer = d0 * Calc_K0_Fire(1, t, t_ch);

    // Charring behind the protection (DIN EN 1995-1-2 3.4.3): from t_ch at
    // k2*beta until the protection fails at t_f, then at k3*beta until the
    // char depth reaches 25 mm at t_a, then at beta.
    if (t <= t_ch || beta <= 0.0) return layer;
    const double fast = (k3 > 0.0 ? k3 : 2.0) * beta;
    double t_a = 0.0;
    double char_at_failure = 0.0;
    // Worked through for beta = 0.8, k3 = 2 and t_ch = t_f = 30: fast is 1.6, t_a = min(60, 45.6)
    // = 45.6, and at t = 60 the char is 25 + 0.8 * 14.4 = 36.5 mm plus the layer.
    if (t_f <= t_ch + 0.001) {
        // Charring starts with the failure: t_a = min(2 t_f, t_f + 25/(k3 beta)).
        t_a = std::min(2.0 * t_ch, t_ch + 25.0 / fast);
    } else {
        char_at_failure = k2 * beta * (t_f - t_ch);
        if (t <= t_f) return k2 * beta * (t - t_ch) + layer;
        t_a = t_f + std::max(25.0 - char_at_failure, 0.0) / fast;
    }
    // t_f may lie before t_ch or be 0; charring then still counts from t_ch, as t_a above did.
    const double start = std::max(t_f, t_ch);
    if (t <= t_a) return char_at_failure + fast * (t - start) + layer;
    return char_at_failure + fast * (t_a - start) + beta * (t - t_a) + layer;
}
