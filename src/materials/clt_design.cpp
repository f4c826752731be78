// Design values of a CLT plate strip for one bending direction.
#include <algorithm>
#include <cmath>

#include "materials/clt.h"
#include "materials/material_accessors.h"

namespace {

constexpr double NOT_CHECKED = 99.9;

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
    switch (p.manufacturer) {
        case 0: return Calc_Clt_Rolling_Shear_Strength_Stepped(t);
        case 2: return Calc_Clt_Rolling_Shear_Strength_Graded(t);
        case 10: case 11: return Calc_Clt_Rolling_Shear_Factor(&p, d);
        default: return p.fr_k;
    }
}

void Not_Checked(CltDesignValues& r) { r.eta_max = r.eta_bending = r.eta_shear = NOT_CHECKED; }

}  // namespace

double Calc_Clt_Rolling_Shear_Strength_Graded(double t) {
    if (t < 20) return 1.1;
    if (t > 40) return 1.0;
    return 1.1 - (t - 20) * 0.1 / 20;
}

double Calc_Clt_Rolling_Shear_Strength_Stepped(double t) { return t <= 115.01 ? 0.85 : 0.7; }

double Calc_Clt_Rolling_Shear_Factor(const CltProduct* product, int d) {
    const double t_max = product ? Thickest_Cross_Layer(*product, d) : -1;
    if (t_max < 0) return 1.25;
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
    r.moment = moment;
    r.normal_force = normal_force;
    r.shear_force = shear_force;
    r.gamma_m = gamma_m;
    r.service_class = service_class;
    r.load_duration_class = load_duration_class;
    r.layer_count = p.layer_count;
    r.direction = d;
    r.bending_stiffness = a * Calc_Clt_Bending_Stiffness(&p, d) / 1000;
    r.shear_stiffness = a * Calc_Clt_Sandwich_Shear_Stiffness(&p, d) / 1000;
    r.mean_modulus = Calc_Clt_Mean_Modulus(&p, d);
    if (r.mean_modulus == -1) {
        Not_Checked(r);
        return 0;
    }
    r.tau_max = r.eta_max = r.eta_bending = r.eta_shear = r.sigma_min = r.sigma_max = 0;
    r.governing_bending_layer = -1;

    for (int i = 0; i < n; ++i) {
        const CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        CltLayerDesign& ld = r.layers[static_cast<std::size_t>(i)];
        double kmod = kmod_given;
        if (load_duration_class != 8 &&
            !Get_Material_Kmod(l.material_type, l.grade, service_class, load_duration_class, &kmod, nullptr)) {
            // No kmod for this material in this service class: no design strength.
            Not_Checked(r);
            return 0;
        }
        ld.kmod = kmod;
        const double factor = kmod * b / gamma_m;
        ld.fm_d = factor * l.fm_k / 1000;
        ld.ft_d = factor * l.ft_k / 1000;
        ld.fc_d = factor * l.fc_k / 1000;
        ld.fv_d = l.direction == d ? factor * l.fv_k / 1000 : factor * Rolling_Shear(p, d, l.thickness);
        ld.z_bottom = l.z - l.thickness / 2;
        ld.z_centre = l.z;
        ld.z_top = l.z + l.thickness / 2;
    }

    for (int i = 0; i < n; ++i) {
        const CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        CltLayerDesign& ld = r.layers[static_cast<std::size_t>(i)];
        ld.sigma_bottom = ld.sigma_centre = ld.sigma_top = 0;
        ld.eta_bottom = ld.eta_centre = ld.eta_top = 0;
        if (l.direction != d || l.thickness <= 0.001) continue;
        const double k = (l.e0_mean / 1000) * moment / r.bending_stiffness;
        ld.sigma_bottom = ld.z_bottom * k / 1000;
        ld.sigma_centre = ld.z_centre * k / 1000;
        ld.sigma_top = ld.z_top * k / 1000;
        ld.eta_bottom = std::fabs(ld.sigma_bottom) / ld.fm_d;
        ld.eta_centre = std::fabs(ld.sigma_centre) / ld.fm_d;
        ld.eta_top = std::fabs(ld.sigma_top) / ld.fm_d;
        if (ld.eta_bottom > r.eta_bending || ld.eta_top > r.eta_bending) r.governing_bending_layer = i;
        r.eta_bending = std::max({r.eta_bending, ld.eta_bottom, ld.eta_centre, ld.eta_top});
        r.sigma_max = std::max({r.sigma_max, ld.sigma_bottom, ld.sigma_centre, ld.sigma_top});
        r.sigma_min = std::min({r.sigma_min, ld.sigma_bottom, ld.sigma_centre, ld.sigma_top});
    }

    for (int i = 0; i < n; ++i) {
        const CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        CltLayerDesign& ld = r.layers[static_cast<std::size_t>(i)];
        ld.tau_bottom = ld.tau_centre = ld.tau_top = 0;
        ld.eta_tau_bottom = ld.eta_tau_centre = ld.eta_tau_top = 0;
        ld.eta_max_bottom = ld.eta_max_centre = ld.eta_max_top = 0;
        if ((d != 0 && d != 1) || l.thickness <= 0.001) continue;
        const double s_bottom = d == 0 ? l.s_x_bottom : l.s_y_bottom;
        const double s_centre = d == 0 ? l.s_x_centre : l.s_y_centre;
        const double s_top = d == 0 ? l.s_x_top : l.s_y_top;
        ld.tau_bottom = std::fabs(shear_force * s_bottom / r.bending_stiffness);
        ld.tau_centre = std::fabs(shear_force * s_centre / r.bending_stiffness);
        ld.tau_top = std::fabs(shear_force * s_top / r.bending_stiffness);
        ld.eta_tau_bottom = ld.tau_bottom / ld.fv_d;
        ld.eta_tau_centre = ld.tau_centre / ld.fv_d;
        ld.eta_tau_top = ld.tau_top / ld.fv_d;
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
