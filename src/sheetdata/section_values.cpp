// Section values of the component's cross-section that the calculation and the
// design checks read: area, second moment of area and torsion constant of the
// single rectangular section, the areas and second moments of the parts of a
// built-up section, and the material values of parts whose values are taken
// from the material library.

#include "sheetdata/section_values.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"
#include "materials/material_keys.h"
#include "model/settings.h"
#include "sheetdata/check_params.h"
#include "sheetdata/section_rules.h"

double Saint_Venant_Coefficient(double r) {
    static constexpr std::array<double, 9> ratio{1, 1.25, 1.5, 2, 3, 4, 6, 10, 1000};
    static constexpr std::array<double, 9> eta{0.140, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313, 0.333};
    if (!(r >= ratio.front())) return eta.front();
    if (r >= ratio.back()) return eta.back();
    const auto upper = std::upper_bound(ratio.begin(), ratio.end(), r);
    const std::size_t k = static_cast<std::size_t>(std::distance(ratio.begin(), upper));
    const double t = (r - ratio[k - 1]) / (ratio[k] - ratio[k - 1]);
    return eta[k - 1] + t * (eta[k] - eta[k - 1]);
}

void Calc_Section_Values() {
    ComponentSettings& c = Component_Settings();
    c.thermal_expansion_current = c.alpha_t_timber;

    const double b = c.section_width, h = c.section_height;
    c.section_area = b * h / 10000;
    c.section_inertia = c.section_area * h * h / 120000;
    const double a = std::max(b, h) / 100, s = std::min(b, h) / 100;
    c.section_torsion_constant = s > 0 ? Saint_Venant_Coefficient(a / s) * a * s * s * s : 0;

    const auto& w = c.part_width;
    const auto& hp = c.part_height;
    const auto& o = c.part_effective_width;
    c.part_area = {hp[0] * w[0], hp[1] * o[1], hp[2] * o[2], hp[0] * w[0], hp[1] * w[1], hp[2] * w[2]};
    for (std::size_t i = 0; i < 3; ++i) c.part_inertia[i] = w[i] * hp[i] * hp[i] * hp[i] / 12;

    auto twin = [&c](std::size_t part) {
        c.part_area[part] *= 2;
        c.part_area[part + 3] *= 2;
        c.part_inertia[part] *= 2;
    };
    switch (c.section_kind) {
        case 7:
        case 8: twin(0); break;
        case 4: twin(1); break;
        case 6:
            twin(1);
            twin(2);
            break;
        default: break;
    }
    Calc_Sheet_Material_Values();
}

namespace {

DerivedMaterialValues& derived_material_values() {
    static DerivedMaterialValues values;
    return values;
}

// Material values of one part from the library, into the stored part (kN/m²).
// Returns the library's verdict on the thickness (1 admissible).
int Lookup_Part_Values(ComponentSettings& c, int part) {
    const std::size_t i = static_cast<std::size_t>(part);
    PartMaterial& m = c.part[i];
    const int type = c.material_type[i];
    const int grade = c.grade[i];
    int mode = 0;
    double thickness = 0, other = 0;
    int flatwise = 1;
    if ((type >= 0 && type <= 3) || type == 17) {
        mode = 6;
        thickness = c.Component_Variant == VARIANT_BUILT_UP ? Part_Thickness(c, 10, part, false, nullptr, nullptr, &other)
                                                            : c.section_height * 10;
    } else if (type >= 4 && type <= 6) {
        thickness = Part_Thickness(c, 10, part, true, &flatwise, nullptr, &other);
        thickness = std::min(thickness, other);
        const int off_grain = c.loading_mode[i] != 8 ? 1 : 0;
        const bool in_plane = c.Component_Variant == VARIANT_BUILT_UP && c.section_kind >= 2 && c.section_kind <= 8 &&
                              part == 0;
        mode = in_plane ? off_grain + 2 : off_grain;
    } else if (type == 7 || type == 8) {
        thickness = Part_Thickness(c, 10, part, true, &flatwise, nullptr, &other);
        thickness = std::min(thickness, other);
        mode = flatwise ? 4 : 5;
    } else if (type == 10 || type == 11 || type == 18 || type == 19) {
        mode = c.loading_mode[i];
        thickness = Part_Thickness(c, 10, part, true, &flatwise, nullptr, &other);
    } else if (type == MT_STEICO_LVL_PART) {
        // Beech LVL panels: the panel values at the 40 mm of the product.
        mode = c.loading_mode[i];
        thickness = 40;
    } else if (type == MT_STEICO_JOIST || type == MT_STEICO_WALL) {
        // I-joists: the maker's characteristic moment (kNm) and shear force
        // (kN) of the product, held ×1000 where the strengths are (the sheet
        // shows them in kNm and kN).
        const I_Joist_Product* product = Find_I_Joist_Key(type, grade);
        if (!product) return 1;
        m.fm_k = product->value35 * 1000;
        m.fv_k = product->value36 * 1000;
        return 1;
    } else {
        return 1;  // values kept
    }
    double e0 = m.e0_mean, g = m.g_mean, e005 = m.e0_05, g05 = 0;
    Get_Material_Stiffness(type, grade, mode, thickness, &e0, &g, &e005, &g05);
    m.e0_mean = e0;
    m.g_mean = g;
    m.e0_05 = e005;
    // Solid timber and glulam keep the table's characteristic strengths: the
    // size factor k_h is the part's own option, applied by the checks and
    // printed beside f_m,k when it is on (DIN EN 1995-1-1, 3.2(3) and 3.3(3)).
    double kh = m.kh;
    const bool size_factor_by_option = type >= 0 && type <= 3;
    const int ok = Get_Material_Strength(type, grade, c.service_class, mode, thickness, c.section_height * 10,
                                         &m.fm_k, &m.ft0_k, &m.fc0_k, &m.fv_k, &m.fc90_k,
                                         size_factor_by_option ? nullptr : &kh);
    return ok;
}

}  // namespace

int Calc_Part_Material_Values(ComponentSettings& c, int part) {
    if (part < 0 || part > 2) return 1;
    const int ok = Lookup_Part_Values(c, part);
    c.part[static_cast<std::size_t>(part)].factor = Km_Auto(c.section_width, c.section_height);
    return ok;
}

void Calc_Sheet_Material_Values() {
    ComponentSettings& c = Component_Settings();
    const int parts = c.Component_Variant == VARIANT_BUILT_UP ? Count_Section_Parts(c.section_kind) : 1;
    for (int p = 0; p < parts && p < 3; ++p) {
        PartMaterial& m = c.part[static_cast<std::size_t>(p)];
        if (!m.auto_values) continue;
        Lookup_Part_Values(c, p);
        m.factor = Km_Auto(c.section_width, c.section_height);
    }
    DerivedMaterialValues& d = derived_material_values();
    const int service_class = Service_Class_In_Force();
    for (std::size_t i = 0; i < 3; ++i) {
        double kdef = 0;
        d.part_kdef[i] = Get_Material_Kdef(c.material_type[i], c.grade[i], service_class, &kdef) ? kdef : 0.0;
    }
}

DerivedMaterialValues& Derived_Material_Values() { return derived_material_values(); }

void Reset_Derived_Material_Values() { derived_material_values() = DerivedMaterialValues{}; }
