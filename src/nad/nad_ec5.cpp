// EC5 block of a national-annex parameter set: the nationally determined
// parameters of DIN EN 1995-1-1 and DIN EN 1995-1-2 that the timber design
// reads (partial factors, kmod, kdef, deflection limits, kcr, switches of the
// German national annex).

#include "nad/nad_ec5.h"
#include "nad/design_code.h"
#include "nad/nad_set_checks.h"

#include <tuple>
#include <utility>

#include "nad/nad_common.h"

// Keeps the timber annex values and answers which design code is in force. Two shared pointers
// carry that state: this one leads to the values, and design_norm_setting to the component's
// choice of code, which must be bound before Design_Code_Is_EC5 can be true. The text form is a
// list of numbers without names, so the writer and Read_EC5_Items have to stay in step. Reading
// starts from the defaults, takes the items the file's version has, then fills in rules that
// depend on the annex code.
NadEC5Params* Design_EC5_Nad_Params = nullptr;

namespace {
const int* design_norm_setting = nullptr;
}  // namespace

// Keeps the address and not the value, so a later change of the setting takes effect at once and
// the setting must outlive the binding. The previous pointer is returned so that a caller can put
// it back.
const int* Bind_Design_Code_Setting(const int* design_norm) {
    return std::exchange(design_norm_setting, design_norm);
}
bool Design_Code_Is_EC5() { return design_norm_setting && *design_norm_setting == NORM_EC5; }
// Gives usable values even when no block is set: the fallback is built on the first such call and
// has code 0, so it does not count as German. The result therefore does not show which design code
// is in force.
const NadEC5Params& Design_EC5_Annex() {
    if (Design_EC5_Nad_Params) return *Design_EC5_Nad_Params;
    static const NadEC5Params defaults = [] {
        NadEC5Params b;
        Nad_Init_EC5_Block(&b);
        return b;
    }();
    return defaults;
}
bool Annex_Block_Is_German(const NadEC5Params* block) { return block && block->code != 0; }
bool Annex_Is_German() { return Design_Code_Is_EC5() && Annex_Block_Is_German(Design_EC5_Nad_Params); }

// Regroups from one array per limit to one per member kind; the defaults give {300, 200, 300} for
// the span and {150, 100, 150} for the cantilever.
DeflectionLimits Annex_Deflection_Limits(const NadEC5Params& b) {
    return {{b.w_inst_limit[0], b.w_fin_limit[0], b.w_net_fin_limit[0]},
            {b.w_inst_limit[1], b.w_fin_limit[1], b.w_net_fin_limit[1]}};
}

void Nad_Init_EC5_Block(NadEC5Params* block) {
    if (block) *block = NadEC5Params{};
}

void Nad_Set_EC5_Code(NadEC5Params* block, int code) {
    if (block) block->code = code;
}


// Writes the current layout whatever version the block was read from. Values the reader takes from
// a %.2f field come back with two decimals, so a kcr_other of 0.714 returns as 0.71, and the
// deflection denominators return as whole numbers.
bool Nad_Write_EC5_Block(std::FILE* f, const NadEC5Params* b) {
    if (!f || !b) return false;
    NadWriter w(f);
    w.Put(" %d\n", NAD_EC5_VERSION);
    w.Put(" %d\n", b->code);
    w.Put(" %d\n", b->na1_duration_table);
    // The layout of an earlier release, kept so that its readers stay in step.
    w.Put(" %d %lf %lf %lf\n", b->kcr_rule == 0 ? 1 : 0, b->kcr_solid_glulam, b->kcr_solid_glulam, b->kcr_other);
    w.Put(" %d\n", b->na11_penetration);
    w.Put(" %lf %lf %lf %lf %lf %lf\n", b->gamma_M_solid, b->gamma_M_glulam, b->gamma_M_lvl_plywood_osb,
          b->gamma_M_particle_board, b->gamma_M_hard_fibre, b->gamma_M_medium_fibre);
    w.Put(" %lf %lf %lf %lf %lf\n", b->gamma_M_mdf, b->gamma_M_soft_fibre, b->gamma_M_connections,
          b->gamma_M_punched_plates, b->gamma_M_accidental);
    w.Put(" %lf %lf\n", b->gamma_M_steel, b->gamma_M_gypsum);
    w.Put(" %d\n", b->na4_kmod_table);
    w.Put(" %d\n", b->na15_nail_values);
    w.Put(" %d\n", b->na_threaded_rods);
    w.Put(" %d %d\n", b->na_ltb_check, b->na_simplified_fasteners);
    w.Put(" %d %.2f %.2f %.2f\n", b->na1_wind_mean, b->gamma_M_solid, b->gamma_M_glulam, b->gamma_M_accidental);
    // One row per service class with five load durations, although the array is indexed duration
    // first; the first default row is 0.60 0.70 0.80 0.90 1.10.
    for (int sc = 0; sc < 3; ++sc)
        w.Put(" %.2f %.2f %.2f %.2f %.2f\n", b->kmod[0][sc], b->kmod[1][sc], b->kmod[2][sc], b->kmod[3][sc], b->kmod[4][sc]);
    w.Put(" %.2f %.2f %.2f\n", b->kdef[0], b->kdef[1], b->kdef[2]);
    w.Put(" %.0f %.0f %.0f", b->w_inst_limit[0], b->w_fin_limit[0], b->w_net_fin_limit[0]);
    w.Put(" %.0f %.0f %.0f", b->w_inst_limit[1], b->w_fin_limit[1], b->w_net_fin_limit[1]);
    w.Put(" %d %.2f %.2f", b->kcr_rule, b->kcr_solid_glulam, b->kcr_other);
    w.Put(" %d", b->net_deflection_rule);
    w.Put(" %d %.2f\n", b->gamma_M_fire_flag, b->gamma_M_fire);
    w.Put(" %d  \n", b->na21_increase);
    w.Put(" %d  \n", b->na20_reduction);
    w.Put(" %d  \n", b->na_tension_joints);
    w.Put(" %d  \n", b->na7_bolt_holes);
    w.Put(" %f %f %f\n", b->kshape_coefficient, b->kshape_max, b->ltb_slenderness_factor);
    w.Put(" %lf \n", b->gamma_M_clt);
    return w.ok;
}

namespace {

// The items of version v and below, in the writer's order; false at the first
// scan that fails.
bool Read_EC5_Items(NadScanner& s, NadEC5Params& b, int v) {
    // The tests are cumulative, so a new item belongs at the end under a higher version number and
    // in the same place in the writer; between existing groups it would shift what older files
    // deliver.
    if (v >= 1) {
        s.Int(b.na1_duration_table);
        // The kcr values in use come from the version 8 group, so these four are scanned past and
        // files below version 8 keep the kcr defaults.
        s.Skip_Int(), s.Skip_Dbl(), s.Skip_Dbl(), s.Skip_Dbl();
    }
    if (v >= 2) s.Int(b.na11_penetration);
    if (v >= 3) {
        // The solid, glulam and accidental values of these lines repeat those
        // of the later line that is read from version 7 on.
        s.Skip_Dbl(), s.Skip_Dbl();
        s.Dbl(b.gamma_M_lvl_plywood_osb), s.Dbl(b.gamma_M_particle_board), s.Dbl(b.gamma_M_hard_fibre),
            s.Dbl(b.gamma_M_medium_fibre);
        s.Dbl(b.gamma_M_mdf), s.Dbl(b.gamma_M_soft_fibre), s.Dbl(b.gamma_M_connections), s.Dbl(b.gamma_M_punched_plates);
        s.Skip_Dbl();
        s.Dbl(b.gamma_M_steel), s.Dbl(b.gamma_M_gypsum);
        s.Int(b.na4_kmod_table);
    }
    if (v >= 4) s.Int(b.na15_nail_values);
    if (v >= 5) s.Int(b.na_threaded_rods);
    if (v >= 6) s.Int(b.na_ltb_check), s.Int(b.na_simplified_fasteners);
    if (v >= 7) {
        s.Int(b.na1_wind_mean), s.Dbl(b.gamma_M_solid), s.Dbl(b.gamma_M_glulam), s.Dbl(b.gamma_M_accidental);
        for (int sc = 0; sc < 3; ++sc)
            for (int ld = 0; ld < 5; ++ld) s.Dbl(b.kmod[ld][sc]);
        for (double& k : b.kdef) s.Dbl(k);
        for (int i = 0; i < 2; ++i) s.Dbl(b.w_inst_limit[i]), s.Dbl(b.w_fin_limit[i]), s.Dbl(b.w_net_fin_limit[i]);
    }
    if (v >= 8) s.Int(b.kcr_rule), s.Dbl(b.kcr_solid_glulam), s.Dbl(b.kcr_other);
    if (v >= 9) s.Int(b.net_deflection_rule);
    if (v >= 10) s.Int(b.gamma_M_fire_flag), s.Dbl(b.gamma_M_fire);
    if (v >= 11) s.Int(b.na21_increase);
    if (v >= 12) s.Int(b.na20_reduction);
    if (v >= 13) s.Int(b.na_tension_joints);
    if (v >= 14) s.Int(b.na7_bolt_holes);
    if (v >= 15) s.Dbl(b.kshape_coefficient), s.Dbl(b.kshape_max);
    if (v >= 16) s.Dbl(b.ltb_slenderness_factor);
    if (v >= 17) s.Dbl(b.gamma_M_clt);
    return s.ok;
}

}  // namespace

// Drops the result. A read that fails after the version and code leaves a non-zero version in
// place, so a caller that must know calls Nad_Read_EC5_Block_Whole.
void Nad_Read_EC5_Block(std::FILE* f, NadEC5Params* block, int new_format) {
    Nad_Read_EC5_Block_Whole(f, block, new_format);
}

bool Nad_Read_EC5_Block_Whole(std::FILE* f, NadEC5Params* block, int new_format) {
    if (!block) return false;
    block->version = 0;
    if (!f) return false;
    Nad_Init_EC5_Block(block);
    if (new_format == 0 && Nad_Seek_Section_Line(f, " EC5 Parameter", "#NAD", nullptr) != 1) return false;
    NadScanner s(f);
    int v = 0;
    int code = 0;
    if (!s.Int(v) || !s.Int(code)) {
        Nad_Log(" EC5:              (failed)\n");
        return false;
    }
    block->code = code;
    block->version = v;
    // Version 0 carries one further number, which has no field here and is scanned past.
    if (v == 0) s.Skip_Dbl();
    if (v > 0 && !Read_EC5_Items(s, *block, v)) {
        Nad_Log(" EC5:              (failed)\n");
        return false;
    }
    if (!s.ok) {
        Nad_Log(" EC5:              (failed)\n");
        return false;
    }
    // Rules a version does not carry yet: the German annex switches them on.
    const int national = code != 0 ? 1 : 0;
    // A version 12 file with code 1 keeps its own na20 and na21 switches and gets
    // na_tension_joints = 1, na7_bolt_holes = 1 and the shape values 0.05 and 1.3. With code 0 the
    // same file gets 0, 0, 0.15 and 2.0.
    if (v < 11) block->na21_increase = national;
    if (v < 12) block->na20_reduction = national;
    if (v < 13) block->na_tension_joints = national;
    if (v < 14) block->na7_bolt_holes = national;
    if (v < 15) {
        block->kshape_coefficient = national ? 0.05 : 0.15;
        block->kshape_max = national ? 1.3 : 2.0;
    }
    Nad_Log(" EC5: version=%2d  (ok)\n", v);
    return true;
}

int Nad_EC5_Differs(const NadEC5Params* a, const NadEC5Params* b) {
    if (!a || !b) return 1;
    if (a->version < 10 || b->version < 10) return 0;
    // The tuples hold references; arrays compare element by element and doubles exactly, with no
    // tolerance. A new parameter has to be added to this list, or two blocks differing in it alone
    // count as equal.
    auto fields = [](const NadEC5Params& p) {
        return std::tie(p.code, p.na1_duration_table, p.na11_penetration, p.gamma_M_lvl_plywood_osb,
                        p.gamma_M_particle_board, p.gamma_M_hard_fibre, p.gamma_M_medium_fibre, p.gamma_M_mdf,
                        p.gamma_M_soft_fibre, p.gamma_M_connections, p.gamma_M_punched_plates, p.gamma_M_steel,
                        p.gamma_M_gypsum, p.na4_kmod_table, p.na15_nail_values, p.na_threaded_rods, p.na_ltb_check,
                        p.na_simplified_fasteners, p.na1_wind_mean, p.gamma_M_solid, p.gamma_M_glulam,
                        p.gamma_M_accidental, p.kmod, p.kdef, p.w_inst_limit, p.w_fin_limit, p.w_net_fin_limit,
                        p.kcr_rule, p.net_deflection_rule, p.kcr_solid_glulam, p.kcr_other, p.na20_reduction,
                        p.na21_increase, p.na_tension_joints, p.na7_bolt_holes, p.kshape_coefficient, p.kshape_max,
                        p.ltb_slenderness_factor, p.gamma_M_clt);
    };
    return fields(*a) == fields(*b) ? 0 : 1;
}

// The code travels with the values, so Annex_Block_Is_German gives the same answer for both blocks
// afterwards. Nad_Copy_EC3_Block differs here and keeps the destination's code.
void Nad_Copy_EC5_Block(NadEC5Params* destination, const NadEC5Params* source) {
    if (!destination || !source) return;
    const int version = destination->version;
    *destination = *source;
    destination->version = version;
}
