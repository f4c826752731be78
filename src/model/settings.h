#pragma once
// The settings of the whole component ("globale Daten"): variant, design
// code, cross-section and its up to three parts, service class, the switches
// and limits of the design checks, fire and vibration options, the floor and
// CLT data of floors, and the program states that travel with the component.
// "Part" means one of the three cross-section parts (0 the main part).

#include <array>
#include <cstdio>
#include <string>

#include "materials/clt.h"
#include "nad/nad_ec5.h"

enum COMPONENT_VARIANT { VARIANT_REINFORCED_BEAM = 0, VARIANT_BUILT_UP = 1, VARIANT_FLOOR = 2 };
// Design_Norm: NORM_EC5 (1) DIN EN 1995-1-1 with the German national annex,
// any other value DIN 1052:2008-12 (the constants: nad/nad_ec5.h).
// Format version of "globale Daten" written by this program; it also gates the
// element blocks of "Abschnitte".
inline constexpr int GLOBALE_FORMAT_VERSION = 67;

// Material values of one part (kN/m²) with their options.
struct PartMaterial {
    double e0_mean = 0, e0_05 = 0, g_mean = 0, fm_k = 0, ft0_k = 0, fc0_k = 0, fv_k = 0, fc90_k = 0;
    int auto_values = 1;
    int kh_option = 0;
    double kh = 0;
    int nci_increase = 0;  // fm,k + 20 % for edgewise bending
    double factor = 0;
    std::array<double, 2> factors{1.0, 1.0};
};

struct ComponentSettings {
    int Component_Variant = VARIANT_REINFORCED_BEAM;
    int Design_Norm = NORM_EC5;
    // cross-section
    std::array<int, 3> material_type{0, 0, 0};
    std::array<int, 3> grade{5, 5, 5};
    std::array<int, 3> loading_mode{8, 8, 8};
    std::array<PartMaterial, 3> part;
    int section_kind = 3;
    double section_height = 30;  // cm
    double section_width = 20;   // cm
    // Part dimensions of the built-up section (cm). Part 0 is the single
    // piece, the lower or middle piece or the web; part 1 the upper piece or
    // top flange; part 2 the lower piece or bottom flange. In "globale Daten"
    // the line after "YYYYYY" holds part_width[0..2] and part_height[0..1],
    // the next line part_height[2] followed by line13_values; the line after
    // the material values of part 0 holds part_effective_width[0..2] and six
    // reserved zeros.
    std::array<double, 3> part_width{};
    std::array<double, 3> part_height{};
    std::array<double, 3> part_effective_width{};
    std::array<double, 3> line13_values{};  // kept as read
    std::array<double, 2> line15_values{};
    int service_class = 1;
    double alpha_t_timber = 5e-06;
    double alpha_t_steel = 1.2e-05;
    // psi2 of the action that creeps the built-up section's final state
    // (DIN EN 1995-1-1 2.3.2.2 (2)). While `psi2_entered` is 0 the
    // calculation derives it from the component's actions. Line 9 holds
    // 0.6 and after it 0 while psi2 is derived, else the value entered: a
    // value other than 0.6 is entered by itself (as in files older than the
    // mark), an entered 0.6 is marked by a 1 after it.
    double psi2 = 0.6;
    int psi2_entered = 0;
    double line10_a = 5.9, line10_b = 7.0;
    int line10_int = 1;
    // check switches
    int checks_user_defined = 0;
    int uls_check = 1;
    int ltb_check = 1;
    int ltb_fire_check = 1;
    int web_buckling_check = 0;
    int flange_buckling_check = 0;
    int bearing_check = 0;
    int winst_check = 0, wfin_check = 0, wnet_fin_check = 0;
    int rare_check = 1, quasi_permanent_check = 1;
    int shear_flexible = 0;
    int fire_check = 0;
    int fire_duration = 0;
    int charring_auto = 1;
    int hardwood = 0;
    int vibration_check = 0;
    // deflection limits l/x: rare wQ,inst, wfin - wG,inst, quasi-permanent wnet,fin
    int recommended_limits = 1;
    std::array<double, 3> span_limits{300, 200, 300};
    std::array<double, 3> cantilever_limits{150, 100, 150};
    // line 20
    double room_width = 0;
    double joist_spacing = 0.625;  // m
    double sheathing_thickness_20 = 18;
    std::array<double, 2> line20_values{60, 2};
    // fire exposure: four groups of four sides (top, bottom, left, right)
    std::array<std::array<int, 4>, 4> fire_exposure{};
    std::array<double, 4> fire_durations_2{30, 30, 30, 30};
    std::array<double, 4> fire_durations_3{30, 30, 30, 30};
    std::array<double, 4> fire_rates{};
    std::array<double, 4> fire_durations_4{30, 30, 30, 30};
    std::array<int, 4> fire_options_1{};
    std::array<int, 4> fire_options_2{};
    std::array<double, 4> fire_values{20, 20, 20, 20};
    std::array<double, 4> fire_group4_values{2.0, 2.0, 2.0, 2.0};
    int user_charring = 0;
    double charring_rate = 0.9;
    // line 29 and vibration
    int line29_int = 4;
    int sheathing_material = 1;
    // Grade index of the sheathing within the grades of its type.
    int sheathing_grade = 0;
    double sheathing_thickness = 18;
    double vibration_value = 0, value_along_span = 0;
    double damping_ratio = 0.01;
    std::array<int, 2> vibration_options{};
    int shear_deformation = 0;
    int vibration_option_3 = 0;
    int screed_stiffness = 0;
    int vibration_method = 0;
    double screed_thickness = 0, screed_modulus = 0, screed_value = 0;
    int vibration_solution = 0;
    int quasi_permanent_part = 0;
    int continuity = 0;
    double value_a = 0;
    int between_units = 0;
    std::array<double, 6> vibration_values{};
    // floors
    int floor_kind = 0;
    std::array<int, 2> floor_ints{};
    int user_clt_material = 0;
    int top_layer_direction = 0;
    std::array<int, 2> floor_ints_2{};
    double floor_value = 0;
    CltProduct clt;
    // section plots of the print list (cm) and whether only the sections of
    // reinforced bars are plotted; set on the print settings sheet
    double section_plot_width = 0;
    double section_plot_height = 0;
    int plot_reinforced_sections_only = 0;
    // derived, never stored: the section values of the single section and of
    // the built-up parts and the current coefficient of thermal expansion
    // (the parts' k_def: sheetdata's `Derived_Material_Values`)
    double thermal_expansion_current = 5e-06;
    double section_area = 0;              // m²
    double section_inertia = 0;           // m⁴
    double section_torsion_constant = 0;  // m⁴
    std::array<double, 6> part_area{};    // cm²
    std::array<double, 3> part_inertia{}; // cm⁴
    // program states
    int Globale_Format_Version = 0;
    int Input_Assistant_Pending = 1;
    std::array<int, 16> Fastener_Catalogue_Versions{};
};

ComponentSettings& Component_Settings();
void Reset_Component_Settings();
// Binds the design code query of every library (nad `Design_Code_Is_EC5`)
// to this component's `Design_Norm`; start-up calls it first, and the reset
// of the settings binds it again.
void Install_Design_Code_Setting();
// The format version of "globale Daten" as last read.
int& Globale_Format_Version();

// What other subsystems contribute to reading and writing "globale Daten" and
// to a change of the design code. Unset hooks do nothing.
// Filled at start-up by shell, checks and diagrams with functions of report,
// sheetdata, checks, diagrams and shell: all of them link model, so model
// cannot call them. The national-annex link the model reads and writes
// itself.
struct GlobalDataHooks {
    // Output-scope block of the print list (0 on success).
    int (*read_output_scope)(std::FILE* f, int version) = nullptr;
    int (*write_output_scope)(std::FILE* f) = nullptr;
    // Material values of a part from its type and grade.
    void (*recompute_part_values)(int part) = nullptr;
    // Utilisation-row arrays of the design checks for the variant.
    void (*setup_utilisation_rows)(int variant) = nullptr;
    // Derivations after reading: section values, print pointers, result menus.
    void (*derive_after_read)() = nullptr;
    // Output lists of a variant and code: load the control file, reset and
    // read the selections.
    void (*load_output_lists)(const std::string& control_file) = nullptr;
    // After writing: default mask copy, selection files, overview file.
    // Empty by design: those follow a completed save of the whole input
    // file (the save does them), never the section writer alone.
    void (*after_write)() = nullptr;
    // The service class and the deflection limits the file keeps: those the
    // checks take (the check parameters' class, the annex's limits while the
    // recommended ones are kept), not the settings' own copies, which stay
    // as they were entered. Without it the settings' own are written.
    void (*stored_check_params)(int& service_class, std::array<double, 3>& span_limits,
                                std::array<double, 3>& cantilever_limits) = nullptr;
    // Change of code: default check settings of the new code, check files.
    void (*reset_check_settings)(int norm) = nullptr;
    void (*select_check_files)() = nullptr;
    // The question before a change of code asked for confirmation (non-zero:
    // change). A window's question: the sheets fill it.
    int (*confirm_norm_change)() = nullptr;
};
GlobalDataHooks& Global_Data_Hooks();

// Header versions of the input file: the data version read from
// "Versionsnummer" decides whether a flags word opens the section.
int& Input_Data_Version();

int Read_Component_Settings(std::FILE* f);
int Write_Component_Settings(std::FILE* f);
// The one writer of the design code after reading: puts new_norm in force,
// asking first (`GlobalDataHooks::confirm_norm_change`) when confirm is set
// and the code changes (a floor changed to
// another code stays DIN EN 1995-1-1, `Design_Code_Of_Variant`), and points
// the annex blocks at the code that stands. Every other place asks
// `Design_Code_Is_EC5`.
void Set_Norm_And_National_Annex(int old_norm, int new_norm, int confirm);
int Change_Design_Norm(int old_norm, int new_norm, int confirm);
// The code a component of the variant is designed by: floors by
// DIN EN 1995-1-1 only, every other variant by the norm chosen.
int Design_Code_Of_Variant(int variant, int norm);
