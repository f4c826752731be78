#pragma once
// EC5 block of a national-annex parameter set: the nationally determined
// parameters of DIN EN 1995-1-1 and DIN EN 1995-1-2 that the timber design
// reads (partial factors, kmod, kdef, deflection limits, kcr, switches of the
// German national annex).
//
// The annex values reach the timber subsystems through
// `Design_EC5_Nad_Params`: non-null while DIN EN 1995-1-1 with its national
// annex is the design code, null under DIN 1052:2008.

#include <array>
#include <cstddef>
#include <cstdio>

struct NadEC5Params {
    int code = 0;
    int version = 17;
    int na1_duration_table = 0;
    int na11_penetration = 0;
    double gamma_M_lvl_plywood_osb = 1.20;
    double gamma_M_particle_board = 1.30;
    double gamma_M_hard_fibre = 1.30;
    double gamma_M_medium_fibre = 1.30;
    double gamma_M_mdf = 1.30;
    double gamma_M_soft_fibre = 1.30;
    double gamma_M_connections = 1.30;
    double gamma_M_punched_plates = 1.25;
    double gamma_M_steel = 1.30;
    double gamma_M_gypsum = 1.30;
    int na4_kmod_table = 0;
    int na15_nail_values = 0;
    int na_threaded_rods = 0;
    int na_ltb_check = 0;
    int na_simplified_fasteners = 0;
    int na1_wind_mean = 0;
    int gamma_M_fire_flag = 1;
    double gamma_M_solid = 1.30;
    double gamma_M_glulam = 1.30;
    double gamma_M_accidental = 1.00;
    double gamma_M_fire = 1.00;
    // kmod[load-duration class: permanent, long, medium, short, instantaneous][service class 1..3]
    std::array<std::array<double, 3>, 5> kmod = {{
        {0.60, 0.60, 0.50},
        {0.70, 0.70, 0.55},
        {0.80, 0.80, 0.65},
        {0.90, 0.90, 0.70},
        {1.10, 1.10, 0.90},
    }};
    std::array<double, 3> kdef = {0.60, 0.80, 2.00};
    // Denominators n of the limits l/n: [0] span, [1] cantilever.
    std::array<double, 2> w_inst_limit = {300.0, 150.0};
    std::array<double, 2> w_fin_limit = {200.0, 100.0};
    std::array<double, 2> w_net_fin_limit = {300.0, 150.0};
    int kcr_rule = 1;
    int net_deflection_rule = 1;
    double kcr_solid_glulam = 0.67;
    double kcr_other = 1.00;
    int na20_reduction = 0;
    int na21_increase = 0;
    int na_tension_joints = 0;
    int na7_bolt_holes = 0;
    double kshape_coefficient = 0.15;
    double kshape_max = 2.00;
    double ltb_slenderness_factor = 1.00;
    double gamma_M_clt = 1.30;
};

// The deflection limits of a block as the component settings and the checks
// take them: the denominators n of l/n (DIN EN 1995-1-1, 7.2, Table 7.2 with
// the annex's values) for a span and for a cantilever, each in the order
// w_inst, w_fin, w_net,fin (DEFLECTION_INST, DEFLECTION_FIN, DEFLECTION_NET_FIN).
// Under DIN 1052 the same three places hold w_Q,inst, w_fin - w_G,inst and
// w_fin - w_0.
inline constexpr std::size_t DEFLECTION_INST = 0, DEFLECTION_FIN = 1, DEFLECTION_NET_FIN = 2;
struct DeflectionLimits {
    std::array<double, 3> span{};
    std::array<double, 3> cantilever{};
};
DeflectionLimits Annex_Deflection_Limits(const NadEC5Params& block);

// Writes the built-in defaults into every field (version 17, code 0).
void Nad_Init_EC5_Block(NadEC5Params* block);
void Nad_Set_EC5_Code(NadEC5Params* block, int code);

// Current version of the block's text form.
inline constexpr int NAD_EC5_VERSION = 17;

// Writes the text form of the current version at the stream's position;
// stops at the first line that cannot be written. false for a null stream or
// a failed write.
bool Nad_Write_EC5_Block(std::FILE* f, const NadEC5Params* block);
// Reads a block of any version 0 to 17 (a later version is read as 17).
// new_format 1: from the stream's position (after "#EC5"); 0: the old list
// form, where the heading " EC5 Parameter" is sought first, not past the
// next "#NAD". The block starts from the defaults; a scan that fails keeps
// what was read and the defaults for the rest.
void Nad_Read_EC5_Block(std::FILE* f, NadEC5Params* block, int new_format);
// 0 when either block is below version 10; else 1 when any field other than
// version, gamma_M_fire_flag and gamma_M_fire differs.
int Nad_EC5_Differs(const NadEC5Params* a, const NadEC5Params* b);
// Every field except version.
void Nad_Copy_EC5_Block(NadEC5Params* destination, const NadEC5Params* source);
// True when the block puts the German national annex's own rules in force
// (its first field set); false for a null block. The one test of "German
// annex": `Annex_Is_German` asks it of the design's block, the point checks
// of the block they were handed.
bool Annex_Block_Is_German(const NadEC5Params* block);
// A check handed no EC5 block checks under DIN 1052:2008-12: the checks are
// handed the design's block (`Design_EC5_Nad_Params`), which is null under
// DIN 1052.
inline bool Block_Means_Din1052(const NadEC5Params* block) { return block == nullptr; }

// The EC5 block of the active set while DIN EN 1995-1-1 is the design code,
// null under DIN 1052. The national-annex module points it at the active set;
// tests may point it at a block of their own (and reset it to null).
extern NadEC5Params* Design_EC5_Nad_Params;

// The component's design code, asked in one place: true while DIN EN 1995-1-1
// with its national annex is the design code (the component's setting, see
// nad/design_code.h), false under DIN 1052. Code that only needs to know the
// code asks this; code that reads annex values takes them from the block.
bool Design_Code_Is_EC5();
// The values of the component's setting `Design_Norm` (ComponentSettings):
// DIN EN 1995-1-1 with its national annex, and DIN 1052:2008-12 (any value
// other than NORM_EC5 is read as DIN 1052).
inline constexpr int NORM_EC5 = 1;
inline constexpr int NORM_DIN1052 = 0;
