// Stresses, design strengths and utilisations of a timber cross-section at a
// check point (DIN EN 1995-1-1 / -1-2 and DIN 1052 interaction rules), with a
// notch, charring in fire, fire design strengths, and the deflection limit
// check of a point.

#include "sections/timber_stresses.h"

#include "sections/simple_shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Calculates the stresses of a timber section, compares them with design strengths and reports the
// largest utilisation with a code for where it occurs. Calc_Section_Stresses reduces the section
// for notch and charring, turns forces into stresses, sets the strengths, lets Interaction_Passes
// combine normal force and bending, and adds shear and torsion last. A residual section from the
// caller replaces the reduction and brings its own stability factors. Forces are in kN and kNm,
// section sizes in cm and stresses in MN/m^2. The deflection check stands apart and shares no
// state with the rest.
void Set(double* p, double v) {
    if (p) *p = v;
}

// Factor of a section value: the value's reciprocal times the unit factor, or
// a large factor for a value of 0 so that the stress becomes large.
double Factor(double scale, double value) { return value != 0.0 ? scale / value : 1000000.0; }

// Squares the size but keeps the sign, -0.5 becoming -0.25, so a compressive share still adds to
// compressive bending.
double Signed_Square(double x) { return x * std::fabs(x); }

// Factors on the characteristic strengths in fire. The last three stay 1 unless the method is
// reduced properties, and they can turn 0 or negative for small sections; callers have to test for
// that.
struct FireFactors {
    double k_fi = 1.0;
    double bending = 1.0, compression = 1.0, tension = 1.0;
    bool burnt = false;   // no width or depth left (reduced properties)
};

// Length of the faces exposed to fire. Bits 1 and 4 are the top and bottom faces of width b, bits
// 2 and 8 the sides of height h. With b = 10 and h = 20, four sides give 60 and a protected top
// gives 10 + 40 = 50. An exposure that matches no case gives 0, hence no reduction.
double Exposed_Perimeter(int exposure, int bits, double h, double b) {
    if (exposure == FIRE_FOUR_SIDES) return 2.0 * (b + h);
    if (exposure == FIRE_LEFT_PROTECTED || exposure == FIRE_RIGHT_PROTECTED) return h + 2.0 * b;
    if (exposure == FIRE_TOP_PROTECTED || exposure == FIRE_BOTTOM_PROTECTED) return b + 2.0 * h;
    if (exposure >= FIRE_PER_FACE) {
        double p = 0;
        if (bits & 1) p += b;
        if (bits & 2) p += h;
        if (bits & 4) p += b;
        if (bits & 8) p += h;
        return p;
    }
    return 0.0;
}

FireFactors Fire_Factors(bool en, int method, int material_class, int exposure, int bits, double h, double b) {
    FireFactors f;
    if (en) {
        static constexpr double k_fi[] = {1.25, 1.25, 1.15, 1.0, 1.1};
        f.k_fi = (material_class >= 0 && material_class <= 4) ? k_fi[material_class] : 1.0;
    } else {
        // Differs from the table above for class 4, which gets 1.0 here and 1.1 there; a negative
        // class gives 1.0 in both.
        f.k_fi = material_class < 0 ? 1.0 : material_class <= 1 ? 1.25 : material_class == 2 ? 1.15 : 1.0;
    }
    if (method == FIRE_REDUCED_PROPERTIES) {
        if (b > 0.0 && h > 0.0) {
            // Perimeter over area, with b and h in cm. For 10 x 20 exposed on four sides r = 60 /
            // 200 = 0.3, and with en set the factors are 0.85 for bending, 0.76 for compression
            // and 0.909 for tension.
            const double r = std::min(Exposed_Perimeter(exposure, bits, h, b) / (b * h), 9999.0);   // per cm
            f.bending = 1.0 - (en ? 0.5 : 0.4444444444444444) * r;
            f.compression = 1.0 - 0.8 * r;
            f.tension = 1.0 - (en ? r / 3.3 : r * 0.3003003003003003);
        } else {
            f.burnt = true;
        }
    }
    return f;
}

// Takes and returns the strengths in the order bending, compression, tension; null outputs are
// skipped. Returns 0, or 2 if the section is burnt or a product is not positive.
int Fire_Strengths(bool en, int method, int material_class, int exposure, int bits, double h, double b, double f_a,
                   double f_b, double f_c, double* out1, double* out2, double* out3) {
    const FireFactors f = Fire_Factors(en, method, material_class, exposure, bits, h, b);
    double o1 = f.k_fi * f.bending * f_a, o2 = f.k_fi * f.compression * f_b, o3 = f.k_fi * f.tension * f_c;
    int rc = 0;
    // An input strength of 0 ends here as well, so code 2 alone does not prove that the section is
    // burnt; Calc_Section_Stresses asks Fire_Factors again to tell the two apart.
    if (f.burnt || o2 <= 0.0 || o3 <= 0.0 || o1 <= 0.0) {
        rc = 2;
        o1 = 0.0001 * f_a;
        o2 = 0.0001 * f_b;
        o3 = 0.0001 * f_c;
    }
    Set(out1, o1);
    Set(out2, o2);
    Set(out3, o3);
    return rc;
}

}  // namespace

// Gives the changes of width and height (negative for a loss), the eccentricities they cause and
// the bits of the charred faces. Returns 1 if anything was reduced, else 0. Only a rectangle is
// reduced; other shapes give zeros. Notch and charring add up.
int Calc_Residual_Section(int shape, int notch_side, double e, int exposure, int fire_method, double t, double t_o,
                          double t_l, double t_u, double t_r, double* db_out, double* dh_out, double* ey_out,
                          double* ez_out, int* bits_out) {
    double db = 0, dh = 0, ey = 0, ez = 0;
    int bits = 0, reduced = 0;
    if (shape == SIMPLE_SHAPE_RECTANGLE) {
        if (e > 0.0) {
            // Half the lost strip is the shift of the centroid: a notch of 4 cm at the top gives
            // dh = -4 and ez = -2. Opposite faces have opposite signs.
            switch (notch_side) {
            case NOTCH_TOP: dh = -e; ez = -e / 2; reduced = 1; break;
            case NOTCH_BOTTOM: dh = -e; ez = e / 2; reduced = 1; break;
            case NOTCH_LEFT: db = -e; ey = e / 2; reduced = 1; break;
            case NOTCH_RIGHT: db = -e; ey = -e / 2; reduced = 1; break;
            default: break;
            }
        }
        // Works on the by-value parameters, so the caller's depths stay as they are. A depth of 0
        // means no charring on that face and must not grow.
        if (fire_method == FIRE_REDUCED_SECTION) {
            // Effective charring depth: the charring depth plus the zero-strength layer.
            for (double* d : {&t, &t_o, &t_l, &t_u, &t_r})
                if (*d > 0.0) *d += 0.7;
        }
        // One depth for all exposed faces; bits is 15 less the bit of the protected face. With the
        // top protected and t = 2.8 raised to 3.5: db = -7, dh = -3.5, ez = 1.75 and bits = 14.
        if (exposure >= FIRE_FOUR_SIDES && exposure <= FIRE_RIGHT_PROTECTED && t > 0.0) {
            switch (exposure) {
            case FIRE_FOUR_SIDES: db -= 2 * t; dh -= 2 * t; bits = 15; break;
            case FIRE_TOP_PROTECTED: db -= 2 * t; dh -= t; ez += t / 2; bits = 14; break;
            case FIRE_LEFT_PROTECTED: db -= t; dh -= 2 * t; ey -= t / 2; bits = 13; break;
            case FIRE_BOTTOM_PROTECTED: db -= 2 * t; dh -= t; ez -= t / 2; bits = 11; break;
            case FIRE_RIGHT_PROTECTED: db -= t; dh -= 2 * t; ey += t / 2; bits = 7; break;
            default: break;
            }
            reduced = 1;
        } else if (exposure == FIRE_PER_FACE) {
            // Each face has its own depth and sets its bit only if it chars. Equal depths of 3 at
            // top and bottom give dh = -6, ez = 0 and bits = 5.
            if (t_o > 0.0) { dh -= t_o; ez -= t_o / 2; bits |= 1; }
            if (t_l > 0.0) { db -= t_l; ey += t_l / 2; bits |= 2; }
            if (t_u > 0.0) { dh -= t_u; ez += t_u / 2; bits |= 4; }
            if (t_r > 0.0) { db -= t_r; ey -= t_r / 2; bits |= 8; }
            if (bits) reduced = 1;
        }
    }
    Set(db_out, db);
    Set(dh_out, dh);
    Set(ey_out, ey);
    Set(ez_out, ez);
    if (bits_out) *bits_out = bits;
    return reduced;
}

int Calc_Residual_Section_Single_Depth(int shape, int notch_side, double notch_depth, int exposure, int fire_method,
                                       double t, double* db, double* dh, double* e_y, double* e_z) {
    // This call has no depths for single faces, so per-face exposure is switched off; a notch
    // still counts.
    if (exposure == FIRE_PER_FACE) exposure = -1;
    return Calc_Residual_Section(shape, notch_side, notch_depth, exposure, fire_method, t, 0, 0, 0, 0, db, dh, e_y,
                                 e_z, nullptr);
}

// f_a, f_b and f_c are the bending, compression and tension strengths, and the outputs follow that
// order. The twin below differs only in the factors of its standard.
int Calc_Fire_Strengths_EC5(int fire_method, int material_class, int exposure, int bits, double h, double b,
                            double f_a, double f_b, double f_c, double* out1, double* out2, double* out3) {
    return Fire_Strengths(true, fire_method, material_class, exposure, bits, h, b, f_a, f_b, f_c, out1, out2, out3);
}

int Calc_Fire_Strengths_DIN1052(int fire_method, int material_class, int exposure, int bits, double h, double b,
                                double f_a, double f_b, double f_c, double* out1, double* out2, double* out3) {
    return Fire_Strengths(false, fire_method, material_class, exposure, bits, h, b, f_a, f_b, f_c, out1, out2, out3);
}

int Calc_Section_Stresses_Simple(const SectionForces& forces, const SectionCheckParams& params, int shape,
                                 std::span<const float> dims, SectionStressResult* result) {
    return Calc_Section_Stresses(forces, params, nullptr, shape, dims, result);
}

namespace {

// The interaction of normal force and bending at the corners (and the
// centroid), with lateral torsional buckling in a second pass; the largest
// utilisation, which goes to the result with its code.
double Interaction_Passes(SectionStressResult& r, const SectionCheckParams& P, bool en, bool tension, int marker) {
    // Interaction passes.
    const int passes = (en && (P.flags & SCP_LATERAL_TORSIONAL)) ? 2 : 1;
    const bool axial_to_bending = (P.flags & SCP_AXIAL_TO_BENDING) != 0;
    // c1 and c2 turn the normal stress into a utilisation at the corners for the two axes, c3 and
    // c4 do so at the centroid. They start at 0, so a missing strength or buckling factor drops
    // the term instead of dividing by zero.
    double c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    double best = 0.0;
    int best_code = 0;
    bool first = true;
    // Keeps the largest magnitude. The first value is taken even if it is 0, so a code is always
    // set, and among equal values the earlier one stays.
    auto consider = [&](double value, int code) {
        value = std::fabs(value);
        if (first || value > best) {
            best = value;
            best_code = code;
            first = false;
        }
    };
    const double sMy[2] = {r.sigma_My_top, r.sigma_My_bottom};
    const double sMz[2] = {r.sigma_Mz_left, r.sigma_Mz_right};
    for (int pass = 0; pass < passes; ++pass) {
        const bool second = pass == 1;
        if (tension) {
            if (r.f_t_0_d != 0.0) c1 = c2 = c3 = c4 = 1.0 / r.f_t_0_d;
            // With this flag the corners measure the normal stress against the bending strength;
            // c3 and c4 keep the tension strength for the centroid.
            if (axial_to_bending && r.f_m_y_d != 0.0) {
                c1 = 1.0 / r.f_m_y_d;
                c2 = r.f_m_z_d != 0.0 ? 1.0 / r.f_m_z_d : 0.0;
            }
        } else {
            if (r.f_c_0_d != 0.0) {
                if (P.k_c_y != 0.0) c1 = c3 = 1.0 / (P.k_c_y * r.f_c_0_d);
                if (P.k_c_z != 0.0) c2 = c4 = 1.0 / (P.k_c_z * r.f_c_0_d);
            }
            if (axial_to_bending && r.f_m_y_d != 0.0) {
                if (P.k_c_y != 0.0) c1 = 1.0 / (P.k_c_y * r.f_m_y_d);
                if (P.k_c_z != 0.0) c2 = 1.0 / (P.k_c_z * r.f_m_y_d);
            }
        }
        const double d_y = (P.k_crit_y != 0.0 && r.f_m_y_d != 0.0) ? 1.0 / (P.k_crit_y * r.f_m_y_d) : 0.0;
        const double d_z = (P.k_crit_z != 0.0 && r.f_m_z_d != 0.0) ? 1.0 / (P.k_crit_z * r.f_m_z_d) : 0.0;
        double n1 = c1 * r.sigma_N, n2 = c2 * r.sigma_N;
        // Compression without any stability flag enters squared: a ratio of -0.5 counts as -0.25.
        // Buckling, lateral torsional buckling and the axial-to-bending option keep it linear.
        if (!tension && !(P.flags & (SCP_STABILITY_1 | SCP_STABILITY_2 | SCP_LATERAL_TORSIONAL | SCP_AXIAL_TO_BENDING))) {
            n1 = Signed_Square(n1);
            n2 = Signed_Square(n2);
        }
        // A moment counts as present once an edge stress reaches a thousandth of the bending
        // strength, so rounding remainders do not trigger the squared form.
        const bool both_moments =
            (std::fabs(r.sigma_My_top) >= 0.001 * r.f_m_y_d || std::fabs(r.sigma_My_bottom) >= 0.001 * r.f_m_y_d) &&
            (std::fabs(r.sigma_Mz_left) >= 0.001 * r.f_m_z_d || std::fabs(r.sigma_Mz_right) >= 0.001 * r.f_m_z_d);
        const bool square_reduced = en && second && both_moments;
        int extra = 0;
        // With en set the first pass is the ordinary check and the second the one for lateral
        // torsional buckling; otherwise the single pass carries the mark if the flag is set.
        if ((!en && (P.flags & SCP_LATERAL_TORSIONAL)) || (en && second)) extra |= SSR_LATERAL_TORSIONAL;
        const int buckling_1 = (!tension && (P.flags & SCP_STABILITY_1)) ? SSR_BUCKLING : 0;
        const int buckling_2 = (!tension && (P.flags & SCP_STABILITY_2)) ? SSR_BUCKLING : 0;
        static constexpr int kCorner[2][2] = {{SSR_TOP | SSR_LEFT, SSR_TOP | SSR_RIGHT},
                                              {SSR_BOTTOM | SSR_LEFT, SSR_BOTTOM | SSR_RIGHT}};
        for (int ey = 0; ey < 2; ++ey) {
            for (int ez = 0; ez < 2; ++ez) {
                // Each corner is checked twice, with one moment in full and the other reduced by
                // k_m. With k_m = 0.7, shares of 0.4 and 0.3 give 0.4 + 0.21 or 0.28 + 0.3; when
                // squared, 0.21 shrinks to 0.0441.
                const double full_y = d_y * sMy[ey], full_z = d_z * sMz[ez];
                double red_y = P.k_m * d_y * sMy[ey], red_z = P.k_m * d_z * sMz[ez];
                if (square_reduced) {
                    red_y = Signed_Square(red_y);
                    red_z = Signed_Square(red_z);
                }
                const int corner = marker | kCorner[ey][ez] | extra;
                consider(n1 + full_y + red_z, corner | SSR_AXIS_1 | buckling_1);
                consider(n2 + red_y + full_z, corner | SSR_AXIS_2 | buckling_2);
            }
        }
        // Since the corners used the bending strength, the normal force alone is checked here
        // against the axial strength.
        if (axial_to_bending) {
            consider(c3 * r.sigma_N, marker | extra | SSR_CENTROID | SSR_AXIS_1 | buckling_1);
            consider(c4 * r.sigma_N, marker | extra | SSR_CENTROID | SSR_AXIS_2 | buckling_2);
        }
    }
    (tension ? r.eta_t : r.eta_c) = best;
    // Overwrites the code, so the shear bit may only be added after this function has run.
    r.code = best_code;
    return best;
}

}  // namespace

// Returns 0 only for a null result. A burnt section returns 1 with the failure utilisation and
// SSR_BURNT_THROUGH, so callers must look at the code or eta_max, not at the return value.
int Calc_Section_Stresses(const SectionForces& F, const SectionCheckParams& params_in,
                          const FireResidualSection* residual, int shape, std::span<const float> dims_in,
                          SectionStressResult* result) {
    if (!result) return 0;
    SectionStressResult& r = *result;
    r = SectionStressResult{};
    SectionCheckParams P = params_in;
    const bool en = (P.flags & SCP_EN1995) != 0;
    const bool fire = (P.flags & SCP_FIRE) != 0;
    // Missing dimensions become 0 and entries beyond six are ignored.
    std::array<float, 6> dims{};
    for (std::size_t i = 0; i < dims.size() && i < dims_in.size(); ++i) dims[i] = dims_in[i];

    double e_y = 0, e_z = 0;
    int bits = 0;
    if (residual) {
        e_y = residual->e_y;
        e_z = residual->e_z;
        bits = residual->exposure_bits;
        shape = residual->shape;
        for (std::size_t i = 0; i < dims.size(); ++i) dims[i] = static_cast<float>(residual->dims[i]);
        P.k_c_y = residual->k_c_y;
        P.k_c_z = residual->k_c_z;
        P.k_crit_y = residual->k_crit_y;
        P.k_crit_z = residual->k_crit_z;
    } else {
        double db = 0, dh = 0;
        if (Calc_Residual_Section(shape, P.notch_side, P.notch_depth, P.fire_exposure, P.fire_method,
                                  P.charring_depth, P.t_o, P.t_l, P.t_u, P.t_r, &db, &dh, &e_y, &e_z, &bits) == 1) {
            dims[0] = static_cast<float>(dims[0] + db);
            dims[1] = static_cast<float>(dims[1] + dh);
        }
    }
    // A normal force of 0 counts as tension, so its utilisation goes to eta_t and no buckling
    // factors apply.
    const bool tension = F.N >= 0.0;
    const int marker = tension ? SSR_TENSION : SSR_COMPRESSION;

    // A rectangle notched or charred away to nothing carries nothing.
    auto fail_burnt = [&]() {
        r.code = marker | SSR_BURNT_THROUGH;
        (tension ? r.eta_t : r.eta_c) = kSectionFailedUtilisation;
        r.eta_max = kSectionFailedUtilisation;
        return 1;
    };
    // Must precede the section values, which would otherwise be worked out from zero or negative
    // sides.
    if (shape == SIMPLE_SHAPE_RECTANGLE && (dims[0] <= 0.0f || dims[1] <= 0.0f)) return fail_burnt();

    // From cm to m, so that force times eccentricity gives kNm.
    e_y *= 0.01;
    e_z *= 0.01;

    std::array<double, 10> sv{};
    Calc_Simple_Shape_Values(shape, dims, sv, 10);
    // Shear areas are two thirds of the area for every shape. This comes before the overrides, so
    // a given shear area still wins.
    sv[SSV_AV_Z] = sv[SSV_AV_Y] = 2.0 / 3.0 * sv[SSV_A];
    for (int i = 0; i < 10 && i < P.override_count; ++i)
        if (P.override_mask & (1 << i)) sv[i] = P.overrides[i];

    // kN over cm^2 times 10 gives MN/m^2: 100 kN on 200 cm^2 is 5. Moments in kNm over cm^3 need
    // 1000.
    const double fA = Factor(10, sv[SSV_A]);
    const double fT = Factor(1000, sv[SSV_WT]);
    const double f_bottom = Factor(1000, sv[SSV_WY_POS]);
    const double f_top = Factor(1000, sv[SSV_WY_NEG]);
    // The negative scale reverses the sense of Mz. It goes together with the minus before F.N *
    // e_y below; change one and the eccentric share changes sign.
    const double f_left = Factor(-1000, sv[SSV_WZ_POS]);
    const double f_right = Factor(-1000, sv[SSV_WZ_NEG]);
    double f_v1 = Factor(10, sv[SSV_AV_Z]);
    double f_v2 = Factor(10, sv[SSV_AV_Y]);
    if (en) {
        // A crack factor of 0.5 halves the effective shear width and doubles the stress; 0 or less
        // means not given.
        if (P.k_cr_1 > 0.0) f_v1 /= P.k_cr_1;
        if (P.k_cr_2 > 0.0) f_v2 /= P.k_cr_2;
    }

    r.sigma_N = F.N * fA;
    const double My = F.My + F.N * e_z;
    r.sigma_My_top = My * f_top;
    r.sigma_My_bottom = My * f_bottom;
    const double Mz = F.Mz - F.N * e_y;
    r.sigma_Mz_left = Mz * f_left;
    r.sigma_Mz_right = Mz * f_right;
    r.tau_tor = std::fabs(F.T) * fT;
    r.tau_V = std::hypot(F.V1 * f_v1, F.V2 * f_v2);
    {
        // Sums at the four corners with both moments in full; k_m enters only the utilisations.
        const double c[4] = {r.sigma_N + r.sigma_My_top + r.sigma_Mz_left, r.sigma_N + r.sigma_My_top + r.sigma_Mz_right,
                             r.sigma_N + r.sigma_My_bottom + r.sigma_Mz_left,
                             r.sigma_N + r.sigma_My_bottom + r.sigma_Mz_right};
        r.sigma_min = *std::min_element(c, c + 4);
        r.sigma_max = *std::max_element(c, c + 4);
    }

    // A k_mod of 0.8 and gamma_M of 1.3 turn 24 into 14.77. Without a positive gamma_M only k_mod
    // applies.
    const double ratio = P.gamma_M > 0.0 ? P.k_mod / P.gamma_M : P.k_mod;
    r.f_m_y_d = ratio * P.f_m_y_k;
    r.f_m_z_d = ratio * P.f_m_z_k;
    r.f_t_0_d = ratio * P.f_t_0_k;
    r.f_c_0_d = ratio * P.f_c_0_k;
    r.f_v_d = r.f_tor_d = ratio * P.f_v_k;

    // The strengths of a residual section are final: they replace those just set, and the size
    // factors below are skipped for them.
    if (fire && residual) {
        r.f_m_y_d = residual->f_m_y_d;
        r.f_m_z_d = residual->f_m_z_d;
        r.f_c_0_d = residual->f_c_0_d;
        r.f_t_0_d = residual->f_t_0_d;
        r.f_v_d = r.f_tor_d = residual->f_v_d;
    } else if (fire) {
        double o1 = 0, o2 = 0, o3 = 0;
        const double h = dims[1], b = dims[0];
        const int rc = Fire_Strengths(en, P.fire_method, P.material_class, P.fire_exposure, bits, h, b, P.f_m_z_k,
                                      P.f_c_0_k, P.f_t_0_k, &o1, &o2, &o3);
        if (rc == 0) {
            r.f_m_y_d = r.f_m_z_d = o1;
            r.f_c_0_d = o2;
            r.f_t_0_d = o3;
        } else {
            // The residual section keeps no strength in fire (its reduction
            // factors are not positive): it fails rather than keeping the
            // cold strengths. Missing characteristic strengths keep the
            // ordinary design strengths.
            const FireFactors ff = Fire_Factors(en, P.fire_method, P.material_class, P.fire_exposure, bits, h, b);
            if (ff.burnt || ff.bending <= 0.0 || ff.compression <= 0.0 || ff.tension <= 0.0) return fail_burnt();
        }
    }
    // Must follow the fire branch, so that the size factors apply to whichever strengths were
    // chosen. Torsion gets its own strength here through k_shape.
    if (en && !residual) {
        r.f_m_y_d *= P.k_h_m_y;
        r.f_m_z_d *= P.k_h_m_z;
        r.f_t_0_d *= P.k_h_t;
        r.f_tor_d = P.k_shape * r.f_v_d;
    }

    const double best = Interaction_Passes(r, P, en, tension, marker);

    // Joins torsion a and shear b: either one alone gives itself, and a = 0.3 with b = 0.4 gives
    // (0.3 + 0.854) / 2 = 0.577. A shear strength of 0 skips the check and leaves eta_tau at 0.
    if (r.f_v_d != 0.0) {
        r.code |= SSR_SHEAR;
        const double a = r.tau_tor / (r.f_tor_d != 0.0 ? r.f_tor_d : r.f_v_d);
        const double b = r.tau_V / r.f_v_d;
        r.eta_tau = (a + std::sqrt(a * a + 4.0 * b * b)) / 2.0;
    }
    r.eta_max = std::max(best, r.eta_tau);
    return 1;
}

// Checks two deflections against span over divisor. The first mode flag found, in the order
// tested, fixes the divisors and the return code; without a mode or a result it returns 0.
int Check_Deflection_Limit(std::span<const double> values, const DeflectionCheckParams& P,
                           DeflectionCheckResult* result) {
    if (!result) return 0;
    DeflectionCheckResult& r = *result;
    r = DeflectionCheckResult{};
    std::size_t index = 0;
    int rc = 0;
    if (P.flags & DEFL_MODE_RARE) {
        index = 0; rc = 1024; r.code = 0x1001000; r.flags = 0x1003;
    } else if (P.flags & DEFL_MODE_QUASI) {
        index = 1; rc = 2048; r.code = 0x1002000; r.flags = 0x2003;
    } else if (P.flags & DEFL_MODE_PRECAMBER) {
        index = 2; rc = 8192; r.code = 0x1004000; r.flags = 0x4003;
        // Precamber comes in cm and deflections in mm. In the other modes these fields stay 0, so
        // the subtraction below has no effect.
        r.w_0_1 = P.w_0_1 * 10.0;
        r.w_0_2 = P.w_0_2 * 10.0;
    } else {
        return 0;
    }
    const double def = DEFLECTION_FALLBACK_DIVISORS[index];
    const double div_1 = P.div_1[index] > 0.0 ? P.div_1[index] : def;
    const double div_2 = P.div_2[index] > 0.0 ? P.div_2[index] : def;
    const std::size_t n = values.size();
    // The last two values count, whatever stands before them. A single value belongs to the second
    // direction, and the first is then 0.
    r.w_1 = n >= 2 ? values[n - 2] : 0.0;
    r.w_2 = n >= 1 ? values[n - 1] : 0.0;
    // Span in m to limit in mm: 4.5 m over 300 gives 15 mm. A deflection of 20 mm with 5 mm of
    // precamber then has a utilisation of 1.0.
    r.w_lim_1 = 1000.0 * P.l_1 / div_1;
    r.w_lim_2 = 1000.0 * P.l_2 / div_2;
    r.eta_1 = r.w_lim_1 != 0.0 ? std::fabs((r.w_1 - r.w_0_1) / r.w_lim_1) : 0.0;
    r.eta_2 = r.w_lim_2 != 0.0 ? std::fabs((r.w_2 - r.w_0_2) / r.w_lim_2) : 0.0;
    // Drops the first direction from the utilisation and clears the lowest flag bit, which every
    // mode has set; w_1 and its limit stay in the record.
    if (P.flags & DEFL_SECOND_ONLY) {
        r.eta_1 = 0.0;
        r.code += 0x2000000;
        r.flags -= 1;
    }
    r.eta_max = std::max(r.eta_1, r.eta_2);
    return rc;
}
