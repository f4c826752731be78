// Rules of the global settings, the fire and vibration options and the supports
// that the sheets apply and that hold without a screen: the code defaults of
// the check parameters, the service classes a section allows, the material type
// list, the residual section after charring, the automatic charring depth, the
// protection board's k2, the screed kinds and the corrections of typed values.

#include "sheetdata/settings_rules.h"

#include <algorithm>

#include "materials/fire_factors.h"
#include "materials/material_accessors.h"
#include "materials/material_keys.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"

// Each group is written only when its switch pointer is set and the switch is on; otherwise the
// typed values stay. Each target pointer may be null on its own, so a caller can offer just some
// of the parameters.
void Apply_Check_Param_Defaults(const CheckParamPtrs& p) {
    if (p.gamma_by_code && *p.gamma_by_code) {
        if (p.gamma_m_persistent) *p.gamma_m_persistent = 1.3;
        if (p.gamma_m_earthquake) *p.gamma_m_earthquake = 1.3;
        if (p.gamma_m_accidental) *p.gamma_m_accidental = 1.0;
    }
    if (p.kmod_by_code && *p.kmod_by_code) {
        // The check parameters hold the class as a list position from 0, the component settings as
        // the class itself. Position 1 thus becomes class 2, which gives a k_def of 0.8 and the
        // k_mod row shared with class 1.
        const int service_class = p.service_class ? *p.service_class + 1 : Component_Settings().service_class;
        if (p.kmod)
            for (std::size_t k = 0; k < p.kmod->size(); ++k)
                (*p.kmod)[k] = Standard_Kmod(service_class == 3 ? 3 : 1, static_cast<int>(k));
        if (p.kdef) *p.kdef = service_class == 3 ? 2.0 : service_class == 2 ? 0.8 : 0.6;
    }
    // Under EC5 the limits stay untouched even when their switch is on.
    if (!Design_Code_Is_EC5() && p.limits_by_code && *p.limits_by_code) {
        // DIN 1052:2008-12, 9.2: l/300, l/200, l/200; cantilevers l/150, l/100, l/100.
        const DeflectionLimits limits{{300, 200, 200}, {150, 100, 100}};
        for (std::size_t k = 0; k < 3; ++k) {
            if (p.limits.span[k]) *p.limits.span[k] = limits.span[k];
            if (p.limits.cantilever[k]) *p.limits.cantilever[k] = limits.cantilever[k];
        }
    }
}

// The index in this list is the position that other code works with. Service_Class_Allowed tests
// positions 4 to 10 as bare numbers, 5 being Kerto-Q and 8 Steico LVL, so moving or inserting an
// entry would shift its rules to other materials.
const std::array<MaterialListEntry, MATERIAL_LIST_COUNT> Material_Type_List{{
    {"Nadelholz       ", MT_SOFTWOOD},
    {"Laubholz        ", MT_HARDWOOD},
    {"Brettschicht EC ", MT_GLULAM_EC},
    {"Brettschicht DIN", MT_GLULAM_DIN},
    {"Kerto-S         ", MT_KERTO_S},
    {"Kerto-Q         ", MT_KERTO_Q},
    {"Baubuche GL75   ", MT_BAUBUCHE_GL75},
    {"Baubuche Platte ", MT_BAUBUCHE_PLATE},
    {"Steico LVL      ", MT_STEICO_LVL},
    {"Steico Wall     ", MT_STEICO_WALL},
    {"Steico Joist    ", MT_STEICO_JOIST},
}};

const std::array<MaterialListEntry, MATERIAL_LIST_COUNT>& Get_Material_Type_List(int /*colour*/, int* width,
                                                                                  int* count) {
    if (width) *width = 18;
    if (count) *count = static_cast<int>(Material_Type_List.size());
    return Material_Type_List;
}

int Material_List_Position(int type) {
    for (std::size_t i = 0; i < Material_Type_List.size(); ++i)
        if (Material_Type_List[i].type == type) return static_cast<int>(i);
    return -1;
}

int Material_List_Type(int position, int fallback) {
    // The range is tested before the conversion to an unsigned index, where -1 would turn into a
    // huge number. The -1 that Material_List_Position returns for an unknown type thus leads to
    // the fallback.
    if (position < 0 || position >= static_cast<int>(Material_Type_List.size())) return fallback;
    return Material_Type_List[static_cast<std::size_t>(position)].type;
}

bool Service_Class_Allowed(int service_class, int variant, int section_kind, const std::array<int, 3>& positions,
                           const std::array<int, 3>& grades) {
    int parts = 1;
    if (variant == VARIANT_BUILT_UP) {
        if (section_kind > 8) return true;
        // Entries of parts the section does not have are ignored. For kind 2 with positions 0, 0,
        // 5 and grade 0 throughout, the third part rules out class 2; for kind 1 only the first
        // two are looked at and class 2 is allowed.
        parts = section_kind == 0 ? 1 : (section_kind == 1 || section_kind == 3 || section_kind == 4) ? 2 : 3;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(parts); ++i) {
        const int position = positions[i], grade = grades[i];
        if (service_class == 2 && ((position == 5 && (grade == 0 || grade == 1)) || (position == 8 && grade == 1)))
            return false;
        if (service_class == 3 && position >= 4 && position <= 10) return false;
    }
    return true;
}

bool Fire_Residual_Sufficient(int exposure_case, double d, double b, double h) {
    const BeamResidualSection r = Beam_Residual_Section(exposure_case, d, b, h);
    // A residual width or height of exactly 2.4 cm still passes; 2.3 cm in either one fails.
    return !(r.width < FIRE_MIN_RESIDUAL_CM) && !(r.height < FIRE_MIN_RESIDUAL_CM);
}

// The called function works in mm and the division turns its result into cm: 0.8 mm/min over 30
// min gives 24 + 7 = 31 mm, returned as 3.1.
double Auto_Charring_Depth(double beta, double minutes) { return Calc_Unprotected_Charring_Depth(beta, minutes) / 10; }

double Timber_Charring_Rate(int type, int grade, int hardwood_kind) {
    if (type == MT_HARDWOOD && hardwood_kind == 1) return Get_Material_Charring_Rate(MT_SOFTWOOD, grade);
    return Get_Material_Charring_Rate(type, grade);
}

double Part_Charring_Rate(int list_position, int grade, int hardwood_kind) {
    // A position outside the list is treated as softwood.
    return Timber_Charring_Rate(Material_List_Type(list_position, MT_SOFTWOOD), grade, hardwood_kind);
}

double Protection_Board_Min_Thickness(int kind) { return kind == 1 ? 20 : 1; }

double Clamp_Protection_Board_Thickness(int kind, double d) {
    return std::max(d, Protection_Board_Min_Thickness(kind));
}

// Gypsum of 15 mm gives 1 - 0.27 = 0.73. Rock wool of 30 mm gives 1 - 0.4 · 10/25 = 0.84 and stays
// at 0.6 from 45 mm on; below 20 mm its formula would exceed 1, which the last line caps. An
// unknown kind gets 0.05.
double Protection_Board_K2(int kind, double d) {
    double k2 = 0.05;
    if (kind == 0) k2 = std::max(1 - 0.018 * d, 0.05);
    if (kind == 1) k2 = d >= 45 ? 0.6 : std::max(1 - 0.4 * (d - 20) / 25, 0.05);
    return std::min(k2, 1.0);
}

ScreedValues Screed_Kind_Values(int kind) {
    switch (kind) {
        case 1: return {0.22, 14000};
        case 2: return {0.23, 10000};
        default: return {0.22, 25000};
    }
}

double Clamp_Vibration_Limit_A(double a) { return std::clamp(a, 0.5, 4.0); }
double Clamp_Damping_Ratio(double zeta) { return std::clamp(zeta, 0.0001, 1.0); }
double Clamp_Min_20(double mm) { return std::max(mm, 20.0); }
double Clamp_Charring_Rate_User(double beta) { return std::clamp(beta, 0.0, 20.0); }
double Clamp_Stiffness_Ratio(double ratio) { return std::clamp(ratio, 0.0, 0.5); }
double Clamp_Sheathing_Thickness(double mm) { return std::clamp(mm, 4.0, 500.0); }
double Clamp_Lamella_Thickness(double mm) { return std::clamp(mm, 24.0, 99.0); }

void Apply_Support_Corrections(TimberElement& e, int variant) {
    // In a reinforced beam the two switches are not derived from the fixities and stay as the
    // element holds them.
    if (variant != VARIANT_REINFORCED_BEAM) {
        e.translation_on[0] = e.fixity[0] != FIXITY_NONE ? 1 : 0;
        e.rotation_on[0] = e.fixity[1] != FIXITY_NONE ? 1 : 0;
    }
    e.hinge_degree = std::clamp(e.hinge_degree, 0.0, 100.0);
    // Written as a negated comparison so that a value that is not a number is also replaced by 4;
    // the test of k_c,90 below works the same way. There, 0 becomes 1.25, while 0.5 is raised to
    // 0.99 and 2 lowered to 1.76.
    if (!(e.support_width >= 4)) e.support_width = 4;
    if (!(e.kc90 >= 0.1))
        e.kc90 = 1.25;
    else
        e.kc90 = std::clamp(e.kc90, 0.99, 1.76);
}

// A length of zero or less fails at once, whatever the sum. Rows of 2 m and 3.0004 m still fit a
// bar of 5 m, rows of 2 m and 3.001 m do not.
bool Split_Rows_Fit(const double* lengths, std::size_t count, double bar_length) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(lengths[i] > 0)) return false;
        sum += lengths[i];
    }
    return sum <= bar_length + 0.0005;
}
