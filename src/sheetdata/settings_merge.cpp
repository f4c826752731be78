// What a settings sheet closed with OK hands back: the stored settings with
// only those values replaced that the user changed on the sheet, or that follow
// from a change of the user's.

#include "sheetdata/settings_merge.h"

#include <array>
#include <cstddef>

namespace {

// One value: the edited one where the edit changed it.
template <typename T>
void take(T& out, const T& unedited, const T& edited) {
    // The comparison is exact, without a tolerance, so both states must have gone through the same
    // conversions; a rounding difference between them would count as an edit. With 23 stored and
    // corrected to 24 in both states, 23 stays in `out`; once the edited state says 30, 30 is
    // taken.
    if (!(edited == unedited)) out = edited;
}

// Overload resolution prefers this form for arrays because it is more specialised than the plain
// one. Changing entry 2 of an array therefore leaves entries 0 and 1 as stored, where the plain
// form would replace the whole array.
template <typename T, std::size_t N>
void take(std::array<T, N>& out, const std::array<T, N>& unedited, const std::array<T, N>& edited) {
    for (std::size_t i = 0; i < N; ++i) take(out[i], unedited[i], edited[i]);
}

// Merges a material field by field, so an edited strength does not drag along stiffnesses that the
// sheet only showed corrected. A field added to PartMaterial needs its own line here: without one
// the edit is dropped silently and the stored value stays.
void take(PartMaterial& out, const PartMaterial& u, const PartMaterial& e) {
    take(out.e0_mean, u.e0_mean, e.e0_mean);
    take(out.e0_05, u.e0_05, e.e0_05);
    take(out.g_mean, u.g_mean, e.g_mean);
    take(out.fm_k, u.fm_k, e.fm_k);
    take(out.ft0_k, u.ft0_k, e.ft0_k);
    take(out.fc0_k, u.fc0_k, e.fc0_k);
    take(out.fv_k, u.fv_k, e.fv_k);
    take(out.fc90_k, u.fc90_k, e.fc90_k);
    take(out.auto_values, u.auto_values, e.auto_values);
    take(out.kh_option, u.kh_option, e.kh_option);
    take(out.kh, u.kh, e.kh);
    take(out.nci_increase, u.nci_increase, e.nci_increase);
    take(out.factor, u.factor, e.factor);
    take(out.factors, u.factors, e.factors);
}

// Has to stand after the overload for a single PartMaterial, since the call in its loop must find
// that one. Through the general array form, a material would be compared and replaced as a whole.
template <std::size_t N>
void take(std::array<PartMaterial, N>& out, const std::array<PartMaterial, N>& u, const std::array<PartMaterial, N>& e) {
    for (std::size_t i = 0; i < N; ++i) take(out[i], u[i], e[i]);
}

// Compares the layer's input and derived values alike, exactly and without a tolerance. A value
// left out here could change without the product counting as changed, and the merge would then
// keep the stored product.
bool same_layer(const CltLayer& a, const CltLayer& b) {
    return a.material_type == b.material_type && a.grade == b.grade && a.direction == b.direction &&
           a.thickness == b.thickness && a.z == b.z && a.layer_factor == b.layer_factor && a.fm_k == b.fm_k &&
           a.ft_k == b.ft_k && a.fc_k == b.fc_k && a.fc90_k == b.fc90_k && a.fv_k == b.fv_k &&
           a.s_x_bottom == b.s_x_bottom && a.s_x_centre == b.s_x_centre && a.s_x_top == b.s_x_top &&
           a.s_y_bottom == b.s_y_bottom && a.s_y_centre == b.s_y_centre && a.s_y_top == b.s_y_top &&
           a.e0_mean == b.e0_mean && a.g_mean == b.g_mean;
}

}  // namespace

// The plain values are compared first; both loops carry `same` in their condition, so the first
// difference ends the work and the layers are not looked at any more.
bool Same_Clt_Product(const CltProduct& a, const CltProduct& b) {
    bool same = a.name == b.name && a.manufacturer == b.manufacturer && a.product_index == b.product_index &&
                a.layer_count == b.layer_count && a.narrow_faces_glued == b.narrow_faces_glued &&
                a.reserved_flag == b.reserved_flag &&
                a.adhesive_temperature_resistant == b.adhesive_temperature_resistant &&
                a.total_thickness == b.total_thickness && a.fv_k == b.fv_k && a.fr_k == b.fr_k &&
                a.ftor_k == b.ftor_k && a.rolling_shear_modulus == b.rolling_shear_modulus &&
                a.shear_stiffness_sum == b.shear_stiffness_sum && a.reserved_value == b.reserved_value &&
                a.thickness_x == b.thickness_x && a.thickness_y == b.thickness_y &&
                a.charring_rate == b.charring_rate && a.shear_correction_x == b.shear_correction_x &&
                a.shear_correction_y == b.shear_correction_y && a.centroid_x == b.centroid_x &&
                a.centroid_y == b.centroid_y && a.available == b.available;
    for (std::size_t i = 0; same && i < 4; ++i) same = a.lamella_width[i] == b.lamella_width[i];
    // The bound is the size of `layers`, not layer_count, so a difference in an entry beyond the
    // layers in use also makes the products differ. The same index is used on `b`, whose list must
    // be at least as long.
    for (std::size_t i = 0; same && i < a.layers.size(); ++i) same = same_layer(a.layers[i], b.layers[i]);
    return same;
}

// `u` is the unedited and `e` the edited state. All three share one type, so the compiler does not
// notice swapped arguments; with `u` and `e` exchanged, the user's changes would be replaced by
// the values shown before them.
ComponentSettings Merge_Settings_Edit(const ComponentSettings& stored, const ComponentSettings& u,
                                      const ComponentSettings& e) {
    // Starting from the stored settings means that a field without a TAKE line below keeps its
    // stored value, whatever the sheet did to it. A new setting that a sheet can edit therefore
    // needs a line here.
    ComponentSettings out = stored;
// Names the field once for all three states, so that a line cannot mix two fields. Each line reads
// and writes only its own field, so their order does not matter.
#define TAKE(field) take(out.field, u.field, e.field)
    TAKE(Component_Variant);
    TAKE(Design_Norm);
    TAKE(material_type);
    TAKE(grade);
    TAKE(loading_mode);
    TAKE(part);
    TAKE(section_kind);
    TAKE(section_height);
    TAKE(section_width);
    TAKE(part_width);
    TAKE(part_height);
    TAKE(part_effective_width);
    TAKE(line13_values);
    TAKE(line15_values);
    TAKE(service_class);
    TAKE(alpha_t_timber);
    TAKE(alpha_t_steel);
    TAKE(psi2);
    // A value and the switch belonging to it are merged independently: if only the switch was
    // changed, the stored number stays beside the new switch.
    TAKE(psi2_entered);
    TAKE(line10_a);
    TAKE(line10_b);
    TAKE(line10_int);
    TAKE(checks_user_defined);
    TAKE(uls_check);
    TAKE(ltb_check);
    TAKE(ltb_fire_check);
    TAKE(web_buckling_check);
    TAKE(flange_buckling_check);
    TAKE(bearing_check);
    TAKE(winst_check);
    TAKE(wfin_check);
    TAKE(wnet_fin_check);
    TAKE(rare_check);
    TAKE(quasi_permanent_check);
    TAKE(shear_flexible);
    TAKE(fire_check);
    TAKE(fire_duration);
    TAKE(charring_auto);
    TAKE(hardwood);
    TAKE(vibration_check);
    TAKE(recommended_limits);
    TAKE(span_limits);
    TAKE(cantilever_limits);
    TAKE(room_width);
    TAKE(joist_spacing);
    TAKE(sheathing_thickness_20);
    TAKE(line20_values);
    TAKE(fire_exposure);
    TAKE(fire_durations_2);
    TAKE(fire_durations_3);
    TAKE(fire_rates);
    TAKE(fire_durations_4);
    TAKE(fire_options_1);
    TAKE(fire_options_2);
    TAKE(fire_values);
    TAKE(fire_group4_values);
    TAKE(user_charring);
    TAKE(charring_rate);
    TAKE(line29_int);
    TAKE(sheathing_material);
    TAKE(sheathing_grade);
    TAKE(sheathing_thickness);
    TAKE(vibration_value);
    TAKE(value_along_span);
    TAKE(damping_ratio);
    TAKE(vibration_options);
    TAKE(shear_deformation);
    TAKE(vibration_option_3);
    TAKE(screed_stiffness);
    TAKE(vibration_method);
    TAKE(screed_thickness);
    TAKE(screed_modulus);
    TAKE(screed_value);
    TAKE(vibration_solution);
    TAKE(quasi_permanent_part);
    TAKE(continuity);
    TAKE(value_a);
    TAKE(between_units);
    TAKE(vibration_values);
    TAKE(floor_kind);
    TAKE(floor_ints);
    TAKE(user_clt_material);
    TAKE(top_layer_direction);
    TAKE(floor_ints_2);
    TAKE(floor_value);
    TAKE(section_plot_width);
    TAKE(section_plot_height);
    TAKE(plot_reinforced_sections_only);
    TAKE(thermal_expansion_current);
    TAKE(section_area);
    TAKE(section_inertia);
    TAKE(section_torsion_constant);
    TAKE(part_area);
    TAKE(part_inertia);
    TAKE(Globale_Format_Version);
    TAKE(Input_Assistant_Pending);
    TAKE(Fastener_Catalogue_Versions);
#undef TAKE
    // The product goes over as one piece because its layers, total thickness and centroids have to
    // match each other. Corrections the sheet made then come along too: if a lamella of 23 is
    // shown as 24 and the user changes only the name, the stored product receives the new name and
    // the 24.
    if (!Same_Clt_Product(u.clt, e.clt)) out.clt = e.clt;
    return out;
}
