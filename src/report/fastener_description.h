#pragma once
// What the print list says about the dowel-type fasteners or connectors of
// one joint: kind and sizes, material and pre-drilling, the clauses that
// raised their resistance, rows and check method, and the characteristic
// values of the connection calculation.

#include <string>

class KavStream;
struct TimberElement;

// The joint's input as the description reads it (lengths in mm).
struct FastenerDescriptionInput {
    int fastener_kind = 0;
    int predrilled = 0, predrilled_core = 0;
    int as_fitted_bolt = 0, threaded_rod = 0;
    int species_spruce = 0, species_douglas = 0;
    int bolt_steel_grade = 0;
    double d = 0, d_k = 0, l = 0, l_ef = 0;
    int shear_planes = 1;
    int check_method = 0;
    int panel_increase = 0, rk_increase = 0;
    int member1_material_type = 0;
    int resin_coated = 0, fibre_saturation = 0, stainless = 0;
    double insertion_angle = 90;
    double washer_diameter = 0;
    int rows = 1;
    double spacing_a2 = 0;
    bool spacing_a2_minimal = false;  // the least spacing the code allows
    int bolt_diameter_index = 0;
    int nail_shank = 0;
    // The two joined members (mm) and the tensile strength of the fastener
    // steel (N/mm²), for the penetration verdict.
    int member2_material_type = 0, member1_grade = 0, member2_grade = 0;
    double member1_thickness = 0, member2_thickness = 0;
    double fu_k = 0;
};
// The joint's results (N, Nmm); `valid` false prints no value lines.
struct FastenerDescriptionResult {
    bool valid = false;
    double rk_fastener = 0, rk_connector = 0, gamma_m_fastener = 1.3, gamma_m_connector = 1.3;
    double rk_reduction = 1, fu_k = 0, rk_total = 0, rk_rope_effect = 0, my_k = 0, my_d = 0;
    int governing_equation = 0;
    int shear_plane_count = 1;
};

// The input of a bar's joint from its element.
FastenerDescriptionInput Fastener_Input_Of(const TimberElement& e);
// The joint of a side (2 left, 1 right, 0 the one or both reinforcements,
// 3 the first (top) joint of a built-up section, 4 its second (bottom) one) with the members, shear planes
// and results the connection design kept in the element; `valid` only when
// that design gave a resistance.
void Fastener_Joint_Of(const TimberElement& e, int side, FastenerDescriptionInput& in,
                       FastenerDescriptionResult& result, double& k_ser);
// Where the fastener ends and its penetration (code page 850), for nails,
// special nails, staples and wood screws; empty for every other kind and
// combination. Leaves the connection module's message lists as they were.
std::string Fastener_Penetration_Verdict(const FastenerDescriptionInput& in, int shear_plane_count);

// text: the caller's optional line (printed in variant 1 after the kind
// lines); k_ser in N/mm. Returns the result of the last paragraph.
int Dru_Print_Fastener_Description(KavStream* stream, const char* text, const FastenerDescriptionInput& in,
                                   const FastenerDescriptionResult& result, double k_ser);
// The fasteners of one joint of the element (side as for Fastener_Joint_Of)
// as the connection design kept them, with the caller's optional line; an
// undesigned joint shows its input alone.
void Dru_Print_Joint_Fasteners(KavStream* stream, const char* text, const TimberElement& e, int side);
// The rows text: "%d  - reihig" below two rows, else with a2.
std::string Fastener_Rows_Text(const FastenerDescriptionInput& in);
