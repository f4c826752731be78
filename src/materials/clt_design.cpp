// Design values of a CLT plate strip for one bending direction.
#include <algorithm>
#include <cmath>

#include "materials/clt.h"
#include "materials/material_accessors.h"

namespace {

// Utilisation written where no check could be made. It lies far above 1, so a result that was
// never calculated cannot pass as sufficient.
constexpr double NOT_CHECKED = 99.9;

// Looks at the layers not running in direction d. A plate without such a layer returns -1, which
// Calc_Clt_Rolling_Shear_Factor tells apart from a real thickness by its sign.
double Thickest_Cross_Layer(const CltProduct& p, int d) {
    double t_max = -1;
    for (int i = 0; i < std::clamp(p.layer_count, 0, CLT_MAX_LAYERS); ++i)
        if (p.layers[static_cast<std::size_t>(i)].direction != d)
            t_max = std::max(t_max, p.layers[static_cast<std::size_t>(i)].thickness);
    return t_max;
}

// Rolling-shear strength (N/mm2) of a cross layer of thickness t by the
// maker's rule.
double Rolling_Shear(const CltProduct& p, int d, double t) {
    // For 10 and 11 the strength follows from the thickest cross layer of the whole plate, so t
    // has no influence there. Makers without a rule of their own use the product's fr_k.
    switch (p.manufacturer) {
        case 0: return Calc_Clt_Rolling_Shear_Strength_Stepped(t);
        case 2: return Calc_Clt_Rolling_Shear_Strength_Graded(t);
        case 10: case 11: return Calc_Clt_Rolling_Shear_Factor(&p, d);
        default: return p.fr_k;
    }
}

void Not_Checked(CltDesignValues& r) { r.eta_max = r.eta_bending = r.eta_shear = NOT_CHECKED; }

// Bending stresses and their utilisations in the carrying layers (sigma =
// E z M / EI); the record's bending_stiffness and the layers' design
// strengths and positions are set. Without `centres` the stresses at the
// layer centres stay 0.
template <typename Record>
void Bending_Stresses(const CltProduct& p, int d, double moment, bool centres, Record& r) {
    for (int i = 0; i < std::clamp(p.layer_count, 0, CLT_MAX_LAYERS); ++i) {
        const CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        CltLayerDesign& ld = r.layers[static_cast<std::size_t>(i)];
        // Zeroed before the skip below, so that cross layers and layers of no thickness do not
        // keep stresses from an earlier use of the record.
        ld.sigma_bottom = ld.sigma_centre = ld.sigma_top = 0;
        ld.eta_bottom = ld.eta_centre = ld.eta_top = 0;
        if (l.direction != d || l.thickness <= 0.001) continue;
        // Stress per unit of z in this layer. The layer's own modulus enters, so the stress jumps
        // between neighbouring layers of different stiffness although z is the same at the joint.
        const double k = (l.e0_mean / 1000) * moment / r.bending_stiffness;
        ld.sigma_bottom = ld.z_bottom * k / 1000;
        ld.sigma_centre = centres ? ld.z_centre * k / 1000 : 0.0;
        ld.sigma_top = ld.z_top * k / 1000;
        ld.eta_bottom = std::fabs(ld.sigma_bottom) / ld.fm_d;
        ld.eta_centre = std::fabs(ld.sigma_centre) / ld.fm_d;
        ld.eta_top = std::fabs(ld.sigma_top) / ld.fm_d;
        // Must run before eta_bending is raised in the next statement, or the comparison could
        // never succeed. On a tie the earlier layer stays governing. The centre needs no test,
        // because its distance from the axis never exceeds that of the farther edge.
        if (ld.eta_bottom > r.eta_bending || ld.eta_top > r.eta_bending) r.governing_bending_layer = i;
        r.eta_bending = std::max({r.eta_bending, ld.eta_bottom, ld.eta_centre, ld.eta_top});
        // Both extremes start from 0, so sigma_max stays 0 if no stress is positive, and sigma_min
        // stays 0 if none is negative.
        r.sigma_max = std::max({r.sigma_max, ld.sigma_bottom, ld.sigma_centre, ld.sigma_top});
        r.sigma_min = std::min({r.sigma_min, ld.sigma_bottom, ld.sigma_centre, ld.sigma_top});
    }
}

// The check's inputs as the record keeps them.
template <typename Record>
void Store_Header(Record& r, const CltProduct& p, int d, int service_class, int load_duration_class, double gamma_m,
                  double moment) {
    r.moment = moment;
    r.gamma_m = gamma_m;
    r.service_class = service_class;
    r.load_duration_class = load_duration_class;
    r.layer_count = p.layer_count;
    r.direction = d;
}

// The basic form takes the plain bending stiffness, the other two the span-dependent reduced one.
// The form reduced also leaves out the stresses at the layer centres.
enum class StressForm { basic, reduced, reduced_full };

// Common body of the three public stress functions. A return of 1 means that the stresses were
// calculated, not that the utilisation is acceptable.
int Stresses(const CltProduct* product, double a, int d, int service_class, int load_duration_class, double b,
             double kmod_given, double gamma_m, double moment, double span, StressForm form, CltStressValues* record) {
    if (!product || !record) return 0;
    const CltProduct& p = *product;
    CltStressValues& r = *record;
    // Bending_Stresses raises or lowers the extremes it finds in the record, so results of an
    // earlier call must be cleared first.
    r = CltStressValues{};
    Store_Header(r, p, d, service_class, load_duration_class, gamma_m, moment);
    r.bending_stiffness = form == StressForm::basic
                              ? a * Calc_Clt_Bending_Stiffness(&p, d) / 1000
                              : a * Calc_Clt_Reduced_Bending_Stiffness(&p, span, nullptr, nullptr) / 1000;
    // The strengths call also fills the z positions and fm_d that Bending_Stresses reads, so it
    // has to come first. Written as a negated comparison, the stiffness test rejects NaN as well
    // as zero and negative values.
    if (Calc_Clt_Thickness_In_Direction(&p, d) <= 0 ||
        !Calc_Clt_Layer_Design_Strengths(&p, r.layers, d, service_class, load_duration_class, b, kmod_given,
                                         gamma_m) ||
        !(r.bending_stiffness > 0)) {
        r.eta_bending = NOT_CHECKED;
        return 0;
    }
    Bending_Stresses(p, d, moment, form != StressForm::reduced, r);
    return 1;
}

}  // namespace

double Calc_Clt_Rolling_Shear_Strength_Graded(double t) {
    // Falls linearly between 20 and 40 mm and meets both constants without a jump: 30 mm gives 1.1
    // - 10 * 0.1 / 20 = 1.05.
    if (t < 20) return 1.1;
    if (t > 40) return 1.0;
    return 1.1 - (t - 20) * 0.1 / 20;
}

// The extra 0.01 mm keeps a nominal 115 mm layer with a small rounding error on the upper step.
double Calc_Clt_Rolling_Shear_Strength_Stepped(double t) { return t <= 115.01 ? 0.85 : 0.7; }

double Calc_Clt_Rolling_Shear_Factor(const CltProduct* product, int d) {
    const double t_max = product ? Thickest_Cross_Layer(*product, d) : -1;
    if (t_max < 0) return 1.25;
    // The cap holds up to 20 mm, where 1.45 - 0.2 is just 1.25. A thickest cross layer of 40 mm
    // gives 1.05.
    return std::min(1.45 - t_max / 100, 1.25);
}

double Get_Clt_Direction_Factor(const CltProduct*, int d) { return d == 1 ? 0.6 : 0.8; }

int Calc_Clt_Design_Values(const CltProduct* product, double a, int d, int service_class, int load_duration_class,
                           double b, double kmod_given, double gamma_m, double moment, double normal_force,
                           double shear_force, CltDesignValues* record) {
    // Without a product or a record there is nothing to check: a failed check.
    if (!product || !record) return 0;
    const CltProduct& p = *product;
    CltDesignValues& r = *record;
    const int n = std::clamp(p.layer_count, 0, CLT_MAX_LAYERS);
    Store_Header(r, p, d, service_class, load_duration_class, gamma_m, moment);
    r.normal_force = normal_force;
    r.shear_force = shear_force;
    r.bending_stiffness = a * Calc_Clt_Bending_Stiffness(&p, d) / 1000;
    r.shear_stiffness = a * Calc_Clt_Sandwich_Shear_Stiffness(&p, d) / 1000;
    r.mean_modulus = Calc_Clt_Mean_Modulus(&p, d);
    if (r.mean_modulus == -1) {
        Not_Checked(r);
        return 0;
    }
    // The loops below only ever raise or lower these values, so a reused record has to start from
    // 0 again.
    r.tau_max = r.eta_max = r.eta_bending = r.eta_shear = r.sigma_min = r.sigma_max = 0;
    r.governing_bending_layer = -1;

    if (!Calc_Clt_Layer_Design_Strengths(&p, r.layers, d, service_class, load_duration_class, b, kmod_given,
                                         gamma_m) ||
        !(r.bending_stiffness > 0)) {
        // No design strength or no stiffness to divide by: no check.
        Not_Checked(r);
        return 0;
    }

    // Has to precede the shear loop, which combines the bending utilisations of each layer with
    // its shear utilisations.
    Bending_Stresses(p, d, moment, true, r);

    // Unlike bending, shear is checked in the cross layers too, where fv_d holds the rolling-shear
    // strength.
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        CltLayerDesign& ld = r.layers[static_cast<std::size_t>(i)];
        ld.tau_bottom = ld.tau_centre = ld.tau_top = 0;
        ld.eta_tau_bottom = ld.eta_tau_centre = ld.eta_tau_top = 0;
        ld.eta_max_bottom = ld.eta_max_centre = ld.eta_max_top = 0;
        // Static moments exist for directions 0 and 1; with another d the shear values stay 0. The
        // thickness limit equals the one in Calc_Clt_Layer_Design_Strengths, which guarantees a
        // positive fv_d for the layers that get past this line.
        if ((d != 0 && d != 1) || l.thickness <= 0.001) continue;
        const double s_bottom = d == 0 ? l.s_x_bottom : l.s_y_bottom;
        const double s_centre = d == 0 ? l.s_x_centre : l.s_y_centre;
        const double s_top = d == 0 ? l.s_x_top : l.s_y_top;
        // tau = V S / EI. The sign is dropped because the strength is the same for both senses of
        // shear.
        ld.tau_bottom = std::fabs(shear_force * s_bottom / r.bending_stiffness);
        ld.tau_centre = std::fabs(shear_force * s_centre / r.bending_stiffness);
        ld.tau_top = std::fabs(shear_force * s_top / r.bending_stiffness);
        ld.eta_tau_bottom = ld.tau_bottom / ld.fv_d;
        ld.eta_tau_centre = ld.tau_centre / ld.fv_d;
        ld.eta_tau_top = ld.tau_top / ld.fv_d;
        // Bending and shear at the same point are not added up; the larger utilisation counts.
        ld.eta_max_bottom = std::max(ld.eta_bottom, ld.eta_tau_bottom);
        ld.eta_max_centre = std::max(ld.eta_centre, ld.eta_tau_centre);
        ld.eta_max_top = std::max(ld.eta_top, ld.eta_tau_top);
        r.tau_max = std::max({r.tau_max, ld.tau_bottom, ld.tau_centre, ld.tau_top});
        const double eta = std::max({ld.eta_tau_bottom, ld.eta_tau_centre, ld.eta_tau_top});
        if (eta > r.eta_shear) {
            r.eta_shear = eta;
            r.governing_shear_layer = i;
        }
    }
    r.eta_max = std::max(r.eta_bending, r.eta_shear);
    return 1;
}

// Fills strengths and positions layer by layer and stops with 0 at the first layer that has no
// usable strength. Entries before that layer are then already overwritten, so callers must not use
// the array after a 0.
int Calc_Clt_Layer_Design_Strengths(const CltProduct* product, std::array<CltLayerDesign, CLT_MAX_LAYERS>& entries,
                                    int d, int service_class, int load_duration_class, double b, double kmod_given,
                                    double gamma_m) {
    if (!product) return 0;
    const CltProduct& p = *product;
    for (int i = 0; i < std::clamp(p.layer_count, 0, CLT_MAX_LAYERS); ++i) {
        const CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        CltLayerDesign& ld = entries[static_cast<std::size_t>(i)];
        // Load duration class 8 keeps the caller's kmod. In the other classes it is looked up for
        // each layer, so layers of different material or grade can get different values.
        double kmod = kmod_given;
        if (load_duration_class != 8 &&
            !Get_Material_Kmod(l.material_type, l.grade, service_class, load_duration_class, &kmod, nullptr))
            return 0;  // no kmod for this material in this service class
        ld.kmod = kmod;
        // With kmod 0.8, b 1 and gamma_m 1.25 the factor is 0.64, and an fm_k of 24000 becomes an
        // fm_d of 15.36 N/mm2.
        const double factor = kmod * b / gamma_m;
        ld.fm_d = factor * l.fm_k / 1000;
        ld.ft_d = factor * l.ft_k / 1000;
        ld.fc_d = factor * l.fc_k / 1000;
        // The layer's fv_k needs the division by 1000 to reach N/mm2, while Rolling_Shear already
        // returns that unit.
        ld.fv_d = l.direction == d ? factor * l.fv_k / 1000 : factor * Rolling_Shear(p, d, l.thickness);
        ld.z_bottom = l.z - l.thickness / 2;
        ld.z_centre = l.z;
        ld.z_top = l.z + l.thickness / 2;
        // A kmod, factor or partial factor of 0 (or a layer without
        // strength) gives no design strength that a utilisation could be
        // divided by.
        if (l.thickness > 0.001 && !(ld.fv_d > 0 && std::isfinite(ld.fv_d))) return 0;
        // Bending strength is demanded of the carrying layers alone, since Bending_Stresses never
        // divides by fm_d in a cross layer. The finite test catches a gamma_m of 0, which makes
        // the factor infinite.
        if (l.thickness > 0.001 && l.direction == d && !(ld.fm_d > 0 && std::isfinite(ld.fm_d))) return 0;
    }
    return 1;
}

int Calc_Clt_Stresses_Basic(const CltProduct* product, double a, int d, int service_class, int load_duration_class,
                            double b, double kmod_given, double gamma_m, double moment, CltStressValues* record) {
    // The span of 0 is a filler; the basic form does not read it.
    return Stresses(product, a, d, service_class, load_duration_class, b, kmod_given, gamma_m, moment, 0,
                    StressForm::basic, record);
}

int Calc_Clt_Stresses_Reduced(const CltProduct* product, double a, int d, int service_class, int load_duration_class,
                              double b, double kmod_given, double gamma_m, double moment, double span,
                              CltStressValues* record) {
    return Stresses(product, a, d, service_class, load_duration_class, b, kmod_given, gamma_m, moment, span,
                    StressForm::reduced, record);
}

int Calc_Clt_Stresses_Reduced_Full(const CltProduct* product, double a, int d, int service_class,
                                   int load_duration_class, double b, double kmod_given, double gamma_m,
                                   double moment, double span, CltStressValues* record) {
    return Stresses(product, a, d, service_class, load_duration_class, b, kmod_given, gamma_m, moment, span,
                    StressForm::reduced_full, record);
}

// Starts at 1.0 for n = 1 and reaches the cap of 1.2 at n = 9.
double Calc_Clt_System_Factor_Rising(int n) { return std::min(0.975 + 0.025 * n, 1.2); }

// Gives 1.075 for n = 1 and stays at 1.0 from n = 4 on.
double Calc_Clt_System_Factor_Falling(int n) { return std::max(1.1 - 0.025 * n, 1.0); }

double Calc_Clt_Thickness_Factor(double x, int flag) {
    if (flag == 0) return 1.1;
    if (x < 30) return 1.3;
    // Falls from 1.3 at 30 to the lower limit of 1.2 at 40; x = 35 gives 1.25.
    return std::max(1.3 - (x - 30) * 0.1 / 10, 1.2);
}

double Calc_Clt_Panel_Shear_Strength_Capped(double m, double h, double c, int flag) {
    if (h <= 0) return 0;  // no plate
    // The cap of 4 is reached when m is half of h, that is, when both directions have equal
    // thickness.
    const double e = std::min(8 * m / h, 4.0);
    // A flag other than 0 leaves out the limit from the crossing areas. With m = 40, h = 120 and c
    // = 600, e is 2.67, but 600 * 5 / 1440 = 2.08 governs if the flag is 0.
    return flag ? e : std::min(e, c * 5 / (12 * h));
}

double Calc_Clt_Product_Panel_Shear_Strength_Capped(const CltProduct& product, double w, int flag) {
    const int n = std::clamp(product.layer_count, 0, CLT_MAX_LAYERS);
    double h = 0;
    for (int i = 0; i < n; ++i) h += product.layers[static_cast<std::size_t>(i)].thickness;
    // The direction with less timber limits the in-plane shear, so the smaller of the two
    // thicknesses is passed on.
    const double m = std::min(Calc_Clt_Thickness_In_Direction(&product, 0), Calc_Clt_Thickness_In_Direction(&product, 1));
    // Fewer than three layers have no crossing areas that carry in-plane shear.
    const double c = n < 3 ? 0.0 : 2.0 * Count_Clt_Layer_Groups(&product) * w;
    return Calc_Clt_Panel_Shear_Strength_Capped(m, h, c, flag);
}
