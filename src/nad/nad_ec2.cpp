// EC2 block of a national-annex set: the concrete parameters of DIN EN
// 1992-1-1, 1992-1-2 and 1992-2 (partial factors, strength reduction, cover,
// minimum reinforcement, shear, torsion, fatigue, cracks, deflection, prestress
// scatter, fire).

#include "nad/nad_ec2.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/textfile.h"
#include "nad/nad_common.h"
#include "platform/codepage.h"

namespace {

// The texts are looked up by position, so their order must match the arrays of factors: index 3 of
// situation_name is the accidental situation, and gamma_c[3] holds its lower factor 1.2. Only
// texts with umlauts need the conversion to code page 850.
void Fill_Names(NadEC2Params& b) {
    b.exposure_class_name = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4", "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
    b.surface_name = {"verzahnt", "rau", "glatt", "sehr glatt"};
    b.situation_name = {Cp850("ständig/veränderlich"), Cp850("Ermüdung"), "Erdbeben", Cp850("außergewöhnlich")};
}

// The scalar fields of the block (every double but the arrays and the two
// spare values): the value of the EC standards (the recommended values of
// EN 1992-1-1, 1992-1-2 and 1992-2) and the one every other standard code
// takes (the German annex, DIN 1045-1). The comparison walks the same rows.
struct ScalarRow {
    // A pointer to member, so one table can serve any block: b.*row.field reads or sets that field
    // in b.
    double NadEC2Params::*field;
    double standard;
    double other;
};

constexpr double kCot60 = 0.5773503;   // cot 60 degrees, as the sets hold it

// A scalar double added to the block needs a row here, or it keeps its default member value after
// initialization and is not compared. spare_factor does have a row; the two spare values left out
// are spare_value_a and spare_value_b. The quotient 1 / 3.6 is a floating-point division and gives
// about 0.2778.
constexpr ScalarRow kScalarRows[] = {
    {&NadEC2Params::gamma_c_sls,                1.0, 1.0},
    {&NadEC2Params::gamma_s_sls,                1.0, 1.0},
    {&NadEC2Params::delta_c_dev,                1.0, 1.5},
    {&NadEC2Params::delta_c_dur_st,             0, 0},
    {&NadEC2Params::delta_c_dur_add,            0, 0},
    {&NadEC2Params::alpha_cc,                   1.0, 0.85},
    {&NadEC2Params::alpha_ct,                   1.0, 1.0},
    {&NadEC2Params::alpha_cc_pl,                0.8, 0.85},
    {&NadEC2Params::alpha_ct_pl,                0.8, 1.0},
    {&NadEC2Params::alpha_lcc,                  0.85, 0.75},
    {&NadEC2Params::alpha_lct,                  0.85, 1.0},
    {&NadEC2Params::gamma_ce,                   1.2, 1.5},
    {&NadEC2Params::as_min_beam,                0.26, 1.0},
    {&NadEC2Params::as_min_column,              0.10, 0.15},
    {&NadEC2Params::as_vmin_wall,               0.002, 0.0015},
    {&NadEC2Params::as_min_beam_floor,          0.0013, 0},
    {&NadEC2Params::as_min_column_floor,        0.002, 0},
    {&NadEC2Params::spare_factor,               0.7, 0.8},
    {&NadEC2Params::c_rd_c,                     0.18, 0.15},
    {&NadEC2Params::v_min_coef,                 0.0525, 0},
    {&NadEC2Params::k1_shear,                   0.15, 0.12},
    {&NadEC2Params::nu_shear,                   0.6, 0.75},
    {&NadEC2Params::nu_torsion,                 0.6, 0.75},
    {&NadEC2Params::c_lrd_c,                    0.15, 0.15},
    {&NadEC2Params::v_l_min_coef,               0.042, 0},
    {&NadEC2Params::k_l1,                       0.15, 0.12},
    {&NadEC2Params::nu_l_shear,                 0.5, 0.75},
    {&NadEC2Params::nu_l_torsion,               0.5, 0.75},
    {&NadEC2Params::cot_theta_min,              1.0, kCot60},
    {&NadEC2Params::cot_theta_max,              2.5, 3.0},
    {&NadEC2Params::nu_1,                       0.6, 0.75},
    {&NadEC2Params::nu_1l,                      0.5, 0.75},
    {&NadEC2Params::alpha_cw,                   1.0, 1.0},
    {&NadEC2Params::k_flange,                   0.4, 0},
    {&NadEC2Params::rho_w_min_coef,             0.08, 0.16},
    {&NadEC2Params::cot_theta_f_tension,        1.0, 1.0},
    {&NadEC2Params::cot_theta_f_compression,    1.2, 1.2},
    {&NadEC2Params::k_p,                        1.5, 1.0},
    {&NadEC2Params::k3_crack,                   3.4, 0},
    {&NadEC2Params::k4_crack,                   0.425, 1 / 3.6},
    {&NadEC2Params::k1_fatigue,                 0.85, 1.0},
    {&NadEC2Params::gamma_f_fat,                1.0, 1.0},
    {&NadEC2Params::k1_bar_spacing,             1.0, 1.0},
    {&NadEC2Params::beta1,                      0.15, 0.25},
    {&NadEC2Params::beta2,                      0.25, 0.25},
    {&NadEC2Params::theta0_denominator,         200, 200},
    {&NadEC2Params::gamma_m_fi,                 1.0, 1.0},
    {&NadEC2Params::lambda_c_coef,              0.5, 0},
    {&NadEC2Params::k_section_fire,             1.1, 1.0},
    {&NadEC2Params::k_m_fire,                   0.95, 1.0},
    {&NadEC2Params::lambda_lim_coef,            10.78, 16},
    {&NadEC2Params::alpha_cc_bridge,            0.85, 0.85},
    {&NadEC2Params::alpha_ct_bridge,            1.0, 1.0},
    {&NadEC2Params::c_rd_c_bridge,              0.18, 0.15},
    {&NadEC2Params::v_min_coef_bridge,          0.0525, 0},
    {&NadEC2Params::k1_shear_bridge,            0.15, 0.12},
    {&NadEC2Params::cot_theta_min_bridge,       1.0, kCot60},
    {&NadEC2Params::cot_theta_max_bridge,       2.5, 3.0},
    {&NadEC2Params::alpha_cw_bridge,            1.0, 1.0},
    {&NadEC2Params::nu_1_bridge,                0.6, 0.75},
    {&NadEC2Params::k1_fatigue_bridge,          0.85, 1.0},
    {&NadEC2Params::as_min_column_bridge,       0.10, 0.15},
    {&NadEC2Params::as_min_column_floor_bridge, 0.002, 0},
};

// Every int field but `version`, and every double but the two spare values,
// in one fixed order (the comparison walks them side by side).
std::vector<int> Int_Fields(const NadEC2Params& b) {
    // An int field missing from this list can change without Nad_EC2_Differs noticing. The order
    // itself is free, as long as both blocks go through this same function.
    return {b.code, b.as_min_beam_mode, b.as_min_column_mode, b.as_vmin_wall_mode, b.k2_mode, b.k4_mode, b.v_min_mode,
            b.nu_mode, b.v_l_min_mode, b.nu_l_mode, b.nu_1_mode, b.nu_1l_mode, b.rho_w_min_mode, b.lambda_c_mode,
            b.steel_class_fire, b.hsc_class_fire, b.lambda_lim_mode, b.as_min_column_bridge_mode, b.v_min_bridge_mode,
            b.nu_1_bridge_mode, b.spare_switch};
}

std::vector<double> Double_Fields(const NadEC2Params& b) {
    // Takes the scalars from kScalarRows first and then appends the arrays, so a new scalar is
    // covered by its table row while a new array must be added by hand.
    std::vector<double> v;
    for (const ScalarRow& row : kScalarRows) v.push_back(b.*row.field);
    auto add = [&v](const auto& array) { v.insert(v.end(), array.begin(), array.end()); };
    add(b.c_min_dur), add(b.delta_c_dur_gamma), add(b.gamma_c), add(b.gamma_s), add(b.gamma_c_bridge), add(b.gamma_s_bridge);
    add(b.redistribution_k), add(b.interface_c), add(b.interface_mu), add(b.interface_nu), add(b.k_system);
    add(b.stress_k), add(b.r_sup), add(b.r_inf);
    return v;
}

}  // namespace

// Gives the complete block with the standard column of kScalarRows. Nad_Read_EC2_Block relies on
// this: whatever an older file does not contain keeps the value set here.
void Nad_Init_EC2_Block(NadEC2Params* block) {
    if (!block) return;
    NadEC2Params& b = *block;
    // Resets the whole structure first, so nothing of its former content survives.
    // Nad_Init_EC2_Block_For_Standard therefore has to save the arrays it wants to keep.
    b = NadEC2Params{};
    Fill_Names(b);
    b.code = 0;
    b.version = 1;
    // One value per exposure class in the order of exposure_class_name: "XC4" is index 5 and gets
    // 3.0.
    b.c_min_dur = {0, 1.0, 1.5, 2.5, 2.5, 3.0, 3.5, 4.0, 4.5, 3.5, 4.0, 4.5};
    b.delta_c_dur_gamma = {};
    // Both factor arrays follow situation_name, with the accidental situation last.
    b.gamma_c = {1.5, 1.5, 1.5, 1.2};
    b.gamma_s = {1.15, 1.15, 1.15, 1.0};
    b.gamma_c_bridge = {1.5, 1.5, 1.5, 1.2};
    b.gamma_s_bridge = {1.15, 1.15, 1.15, 1.0};
    b.redistribution_k = {0.44, 1.25, 0.54, 1.25, 0.7, 0.8};
    // The three interface arrays follow surface_name, from "verzahnt" to "sehr glatt".
    b.interface_c = {0.5, 0.4, 0.2, 0.05};
    b.interface_mu = {0.9, 0.7, 0.6, 0.5};
    b.interface_nu = {0.6, 0.6, 0.6, 0.6};
    b.k_system = {1.0, 1.3, 1.5, 1.2, 0.4};
    b.stress_k = {0.6, 0.45, 0.8, 1.0, 0.65};
    b.r_sup = {1.05, 1.10};
    b.r_inf = {0.95, 0.90};
    for (const ScalarRow& row : kScalarRows) b.*row.field = row.standard;
    // For these mode fields, 2 is also the value that Nad_Check_EC2_Block puts in when it repairs
    // them.
    b.as_min_beam_mode = b.as_min_column_mode = b.as_vmin_wall_mode = 2;
    b.k2_mode = b.k4_mode = b.v_min_mode = b.nu_mode = b.v_l_min_mode = b.nu_l_mode = 2;
    b.nu_1_mode = b.nu_1l_mode = b.rho_w_min_mode = 2;
    b.lambda_c_mode = 1;
    b.steel_class_fire = 0;
    b.hsc_class_fire = 1;
    b.lambda_lim_mode = b.as_min_column_bridge_mode = b.v_min_bridge_mode = b.nu_1_bridge_mode = 2;
    b.spare_value_a = b.spare_value_b = 0;
    b.spare_switch = 0;
}

// Standards 4 and 21 get the full standard block. Any other number keeps stress_k, r_sup and r_inf
// as the caller had them, so for those the block must already hold meaningful values. In both
// cases code is 0 afterwards; a caller that needs another one sets it with Nad_Set_EC2_Code.
void Nad_Init_EC2_Block_For_Standard(int standard, NadEC2Params* block) {
    if (!block) return;
    if (standard == 4 || standard == 21) {
        Nad_Init_EC2_Block(block);
        return;
    }
    NadEC2Params& b = *block;
    // Copied by value before the call below overwrites the block.
    const auto stress_k = b.stress_k;
    const auto r_sup = b.r_sup;
    const auto r_inf = b.r_inf;
    // Starts from the standard block, so fields not replaced below keep the standard value, for
    // example gamma_s.
    Nad_Init_EC2_Block(block);
    b.stress_k = stress_k;
    b.r_sup = r_sup;
    b.r_inf = r_inf;
    b.c_min_dur = {0, 0, 1.0, 2.0, 2.0, 2.5, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0};
    b.delta_c_dur_gamma = {0, 0, 0, 0, 0, 0, 1.0, 0.5, 0, 1.0, 0.5, 0};
    b.gamma_c[3] = b.gamma_c_bridge[3] = 1.3;
    b.gamma_s_bridge = {1.5, 1.5, 1.5, 1.3};
    b.redistribution_k = {0.64, 0.8, 0.72, 0.8, 0.7, 0.85};
    // Replaces every scalar of the table in one pass, for example alpha_cc from 1.0 to 0.85 and
    // cot_theta_max from 2.5 to 3.0.
    for (const ScalarRow& row : kScalarRows) b.*row.field = row.other;
    // The setting is asked once, at this call, and the block does not record the answer. Changing
    // it later leaves the interface factors of existing blocks as they are.
    if (Get_Old_Norm_Editions() == 1) {
        b.interface_c = {2.4, 2.0, 1.4, 0};
        b.interface_mu = {1.0, 0.7, 0.6, 0.5};
        b.interface_nu = {0.75, 0.75, 0.75, 0.75};
    } else {
        b.interface_c = {0.5, 0.4, 0.2, 0};
        b.interface_mu = {0.9, 0.7, 0.6, 0.5};
        b.interface_nu = {0.7, 0.5, 0.2, 0};
    }
    b.k_system = {1.0, 0.8, 0.6, 0.7, 2.4};
    b.k2_mode = b.k4_mode = 1;
}

// The text has no field names, so the order of the values is the format, and Scan_EC2 must take
// them in exactly this order. Line breaks are for the eye, as the reader treats them as blanks.
// With six decimals, 1 / 3.6 becomes 0.277778; the tolerance of Nad_EC2_Differs absorbs such
// rounding.
bool Nad_Write_EC2_Block(std::FILE* f, const NadEC2Params* block) {
    if (!f || !block) return false;
    const NadEC2Params& b = *block;
    const auto& k = b.redistribution_k;
    NadWriter w(f);
    w.Put(" %d %d %d %d %d %d %d %d %d %lf %lf %lf %lf %lf\n", b.k2_mode, b.k4_mode, b.as_min_beam_mode, b.v_min_mode,
          b.nu_mode, b.v_l_min_mode, b.nu_l_mode, b.nu_1_mode, b.rho_w_min_mode, b.delta_c_dev, b.delta_c_dur_st,
          b.delta_c_dur_add, b.gamma_f_fat, b.alpha_ct);
    w.Put(" %lf %lf %lf %lf %lf %lf %lf %lf\n", b.as_min_beam, b.rho_w_min_coef, b.cot_theta_f_tension,
          b.cot_theta_f_compression, k[0], k[1], k[2], k[3]);
    w.Put(" %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", k[4], k[5], b.nu_torsion, b.c_rd_c, b.v_min_coef, b.k1_shear,
          b.nu_shear, b.c_lrd_c, b.v_l_min_coef, b.k_l1);
    // spare_value_b, the fourth number here, sits at the place the reader first holds back as a
    // word.
    w.Put(" %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b.nu_l_shear, b.cot_theta_min, b.cot_theta_max, b.spare_value_b,
          b.nu_1, b.alpha_cw, b.k_flange, b.k1_fatigue, b.k3_crack, b.k4_crack);
    for (int i = 0; i < 4; ++i) w.Put(" %lf %lf", b.interface_c[i], b.interface_mu[i]);
    w.Put("\n");
    for (double c : b.c_min_dur) w.Put(" %lf", c);
    w.Put("\n");
    for (double c : b.delta_c_dur_gamma) w.Put(" %lf", c);
    w.Put("\n");
    // Writes the version of the layout, not the block's own version field: a block read from an
    // older file is stored in the current form. The number cannot move to the front, because the
    // reader expects it after delta_c_dur_gamma.
    w.Put(" %d\n", NAD_EC2_VERSION);
    w.Put(" %d %lf %lf\n", b.nu_1l_mode, b.nu_1l, b.spare_value_a);
    w.Put(" %d %lf %d %lf\n", b.as_min_column_mode, b.as_min_column, b.as_vmin_wall_mode, b.as_vmin_wall);
    // gamma_m_fi must not follow here: the reader looks for it at this place only in version 19,
    // and from version 20 on at the end.
    w.Put(" %d %lf %d\n", b.lambda_c_mode, b.lambda_c_coef, b.steel_class_fire);
    for (double s : b.k_system) w.Put(" %lf", s);
    w.Put("\n");
    w.Put(" %lf %lf %lf\n", b.alpha_cc, b.alpha_cc_pl, b.alpha_ct_pl);
    w.Put(" %lf\n", b.k_p);
    w.Put(" %lf %lf %lf %lf %lf %lf %lf %lf\n", b.beta1, b.nu_l_torsion, b.k1_bar_spacing, b.beta2, b.gamma_c_sls,
          b.gamma_s_sls, b.as_min_column_floor, b.as_min_beam_floor);
    // Written in pairs per situation, gamma_c before gamma_s, and read back in the same pairs.
    for (int i = 0; i < 4; ++i) w.Put(" %lf %lf", b.gamma_c[i], b.gamma_s[i]);
    w.Put("\n");
    w.Put(" %d %d\n", b.spare_switch, b.code);
    for (double n : b.interface_nu) w.Put(" %lf", n);
    w.Put("\n");
    w.Put(" %lf %lf\n", b.alpha_lcc, b.alpha_lct);
    w.Put(" %d %lf\n", b.hsc_class_fire, b.k_section_fire);
    w.Put(" %lf\n", b.gamma_ce);
    w.Put(" %lf\n", b.k_m_fire);
    w.Put(" %d %lf\n", b.lambda_lim_mode, b.lambda_lim_coef);
    w.Put(" %lf\n", b.spare_factor);
    w.Put(" %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", b.alpha_cc_bridge, b.alpha_ct_bridge, b.c_rd_c_bridge,
          b.v_min_coef_bridge, b.k1_shear_bridge, b.cot_theta_min_bridge, b.cot_theta_max_bridge, b.alpha_cw_bridge,
          b.nu_1_bridge, b.k1_fatigue_bridge, b.as_min_column_bridge, b.as_min_column_floor_bridge);
    w.Put(" %d %d %d\n", b.as_min_column_bridge_mode, b.v_min_bridge_mode, b.nu_1_bridge_mode);
    w.Put(" %lf  %lf  %lf  %lf %lf\n", b.stress_k[0], b.stress_k[1], b.stress_k[2], b.stress_k[3], b.stress_k[4]);
    for (int i = 0; i < 4; ++i) w.Put(" %lf %lf", b.gamma_c_bridge[i], b.gamma_s_bridge[i]);
    w.Put("\n");
    // The pairs run by index, r_sup[0] with r_inf[0], then r_sup[1] with r_inf[1]. The reader does
    // the same.
    w.Put(" %lf %lf", b.r_sup[0], b.r_inf[0]);
    w.Put(" %lf %lf", b.r_sup[1], b.r_inf[1]);
    w.Put("\n");
    w.Put(" %lf", b.theta0_denominator);
    // The last value of the layout, read from version 20 on, so the version number written above
    // must be at least 20.
    w.Put(" %lf\n", b.gamma_m_fi);
    return w.ok;
}

namespace {

// A whitespace-delimited word of at most 511 characters.
bool Read_Word(std::FILE* f, std::string& word) {
    word.clear();
    int c = Skip_Blanks(f);
    while (c != EOF && !std::isspace(c)) {
        // A longer word is consumed to its end and only its beginning kept, so the next scan
        // starts at the following value.
        if (word.size() < 511) word.push_back(static_cast<char>(c));
        c = Read_Char(f);
    }
    return !word.empty();
}

// The word's leading number, as "%lf" takes it.
bool Word_To_Double(const std::string& word, double& value) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // strtod leaves end at the start when it finds no number; value then stays untouched.
    if (end == word.c_str()) return false;
    value = v;
    return true;
}

// Scans every item of version v into b; false at the first failed scan.
bool Scan_EC2(std::FILE* f, NadEC2Params& b, int& v) {
    // Fields are stored while reading, so after a failure b is a mixture of defaults and values
    // read. Versions add their items at fixed places, and each threshold below must stay in the
    // order of the text.
    NadScanner s(f);
    auto& k = b.redistribution_k;
    s.Int(b.k2_mode), s.Int(b.k4_mode), s.Int(b.as_min_beam_mode), s.Int(b.v_min_mode), s.Int(b.nu_mode),
        s.Int(b.v_l_min_mode), s.Int(b.nu_l_mode), s.Int(b.nu_1_mode), s.Int(b.rho_w_min_mode), s.Dbl(b.delta_c_dev),
        s.Dbl(b.delta_c_dur_st), s.Dbl(b.delta_c_dur_add), s.Dbl(b.gamma_f_fat), s.Dbl(b.alpha_ct);
    s.Dbl(b.as_min_beam), s.Dbl(b.rho_w_min_coef), s.Dbl(b.cot_theta_f_tension), s.Dbl(b.cot_theta_f_compression);
    for (int i = 0; i < 4; ++i) s.Dbl(k[i]);
    s.Dbl(k[4]), s.Dbl(k[5]), s.Dbl(b.nu_torsion), s.Dbl(b.c_rd_c), s.Dbl(b.v_min_coef), s.Dbl(b.k1_shear),
        s.Dbl(b.nu_shear), s.Dbl(b.c_lrd_c), s.Dbl(b.v_l_min_coef), s.Dbl(b.k_l1);
    s.Dbl(b.nu_l_shear), s.Dbl(b.cot_theta_min), s.Dbl(b.cot_theta_max);
    // Read_Word takes from the stream directly and knows nothing of the scanner's state, so an
    // earlier failure has to end the reading here.
    if (!s.ok) return false;
    // Version 12 kept a word of its own here; it is read before the version
    // is known and converted afterwards.
    std::string held_back;
    if (!Read_Word(f, held_back)) return false;
    s.Dbl(b.nu_1), s.Dbl(b.alpha_cw), s.Dbl(b.k_flange), s.Dbl(b.k1_fatigue), s.Dbl(b.k3_crack), s.Dbl(b.k4_crack);
    for (int i = 0; i < 4; ++i) s.Dbl(b.interface_c[i]), s.Dbl(b.interface_mu[i]);
    for (double& c : b.c_min_dur) s.Dbl(c);
    for (double& c : b.delta_c_dur_gamma) s.Dbl(c);
    // Everything above is common to all versions; what follows depends on v. With version 0
    // nothing more is read.
    if (!s.Int(v)) return false;
    // In version 12 the word may be something other than a number, so it is dropped and
    // spare_value_b keeps its default. In any other version it must begin with a number.
    if (v != 12 && !Word_To_Double(held_back, b.spare_value_b)) return false;
    if (v >= 1) {
        s.Int(b.nu_1l_mode), s.Dbl(b.nu_1l);
        // Version 12 has a number here that does not belong to spare_value_a. It still has to be
        // consumed, or all later values would shift by one.
        if (v == 12) s.Skip_Dbl();
        else s.Dbl(b.spare_value_a);
    }
    if (v >= 2) s.Int(b.as_min_column_mode), s.Dbl(b.as_min_column), s.Int(b.as_vmin_wall_mode), s.Dbl(b.as_vmin_wall);
    if (v >= 3) {
        s.Int(b.lambda_c_mode), s.Dbl(b.lambda_c_coef), s.Int(b.steel_class_fire);
        // Only version 19 has the factor at this place; version 20 and later have it as the last
        // item.
        if (v == 19) s.Dbl(b.gamma_m_fi);
    }
    if (v >= 4)
        for (double& x : b.k_system) s.Dbl(x);
    if (v >= 5) s.Dbl(b.alpha_cc), s.Dbl(b.alpha_cc_pl), s.Dbl(b.alpha_ct_pl);
    if (v >= 6) s.Dbl(b.k_p);
    if (v >= 7) {
        s.Dbl(b.beta1), s.Dbl(b.nu_l_torsion), s.Dbl(b.k1_bar_spacing), s.Dbl(b.beta2);
        // Version 12 has two other numbers here. They are passed over, and Nad_Read_EC2_Block sets
        // both factors to 1.0 for versions up to 13.
        if (v == 12) s.Skip_Dbl(), s.Skip_Dbl();
        else s.Dbl(b.gamma_c_sls), s.Dbl(b.gamma_s_sls);
        s.Dbl(b.as_min_column_floor), s.Dbl(b.as_min_beam_floor);
        for (int i = 0; i < 4; ++i) s.Dbl(b.gamma_c[i]), s.Dbl(b.gamma_s[i]);
        // The code is stored from version 7 on. An older file leaves it at the 0 set by
        // Nad_Init_EC2_Block.
        s.Int(b.spare_switch), s.Int(b.code);
        for (double& n : b.interface_nu) s.Dbl(n);
        s.Dbl(b.alpha_lcc), s.Dbl(b.alpha_lct);
    }
    if (v >= 8) s.Int(b.hsc_class_fire), s.Dbl(b.k_section_fire);
    if (v >= 9) s.Dbl(b.gamma_ce);
    if (v >= 10) s.Dbl(b.k_m_fire);
    if (v >= 11) s.Int(b.lambda_lim_mode), s.Dbl(b.lambda_lim_coef);
    if (v >= 12) s.Dbl(b.spare_factor);
    // Versions 13 and 14 add no items of their own, so they end after spare_factor.
    if (v >= 15) {
        s.Dbl(b.alpha_cc_bridge), s.Dbl(b.alpha_ct_bridge), s.Dbl(b.c_rd_c_bridge), s.Dbl(b.v_min_coef_bridge),
            s.Dbl(b.k1_shear_bridge), s.Dbl(b.cot_theta_min_bridge), s.Dbl(b.cot_theta_max_bridge),
            s.Dbl(b.alpha_cw_bridge), s.Dbl(b.nu_1_bridge), s.Dbl(b.k1_fatigue_bridge), s.Dbl(b.as_min_column_bridge),
            s.Dbl(b.as_min_column_floor_bridge);
        s.Int(b.as_min_column_bridge_mode), s.Int(b.v_min_bridge_mode), s.Int(b.nu_1_bridge_mode);
    }
    if (v >= 16)
        for (double& x : b.stress_k) s.Dbl(x);
    if (v >= 17) {
        for (int i = 0; i < 4; ++i) s.Dbl(b.gamma_c_bridge[i]), s.Dbl(b.gamma_s_bridge[i]);
        s.Dbl(b.r_sup[0]), s.Dbl(b.r_inf[0]), s.Dbl(b.r_sup[1]), s.Dbl(b.r_inf[1]);
    }
    if (v >= 18) s.Dbl(b.theta0_denominator);
    if (v >= 20) s.Dbl(b.gamma_m_fi);
    return s.ok;
}

}  // namespace

// Returns 1 when the text was read completely and converted, otherwise 0. After a failure version
// is 0, which marks the block as unusable for Nad_EC2_Differs. Values missing from older versions
// come from Nad_Init_EC2_Block, then the steps below adapt them.
int Nad_Read_EC2_Block(std::FILE* f, NadEC2Params* block) {
    if (!block) return 0;
    Nad_Init_EC2_Block(block);
    // The initialization sets version 1; it has to be 0 here so that a null stream does not leave
    // a block that looks as if it had been read.
    block->version = 0;
    if (!f) return 0;
    NadEC2Params& b = *block;
    int v = 0;
    if (!Scan_EC2(f, b, v)) {
        b.version = 0;
        Nad_Log(" EC2:              (failed)\n");
        return 0;
    }
    // Up to version 6 the stored coefficient lacks the factor 1.5: 0.035 becomes 0.0525, the value
    // of the standard column. The two torsion factors take over the shear factors, even though a
    // nu_torsion was in the text.
    if (v <= 6) {
        b.v_min_coef *= 1.5;
        b.nu_torsion = b.nu_shear;
        b.nu_l_torsion = b.nu_l_shear;
    }
    // Also replaces the numbers that versions 7 to 11 and 13 do have in the text.
    if (v <= 13) b.gamma_c_sls = b.gamma_s_sls = 1.0;
    // The bridge partial factors and the r values are in the text only from version 17 on. Below
    // that they depend on the code, which is why this comes after the scan. Files up to version 6
    // have no code and take the first branch.
    if (v <= 16) {
        if (b.code == 0) {
            b.gamma_c_bridge = {1.5, 1.5, 1.5, 1.2};
            b.gamma_s_bridge = {1.15, 1.15, 1.15, 1.0};
            b.r_sup = {1.0, 1.0};
            b.r_inf = {1.0, 1.0};
        } else {
            // The bridge scalars are in the text from version 15 on and must not be overwritten
            // then. A version 15 file with a nonzero code keeps its own alpha_cc_bridge but takes
            // stress_k and the partial factors from here; a version 16 file keeps its stress_k
            // too.
            if (v <= 14) {
                b.alpha_cc_bridge = 0.85;
                b.alpha_ct_bridge = 1.0;
                b.c_rd_c_bridge = 0.15;
                b.v_min_coef_bridge = 0.0525;
                b.k1_shear_bridge = 0.12;
                b.cot_theta_min_bridge = 1.0;
                b.cot_theta_max_bridge = 1.75;
                b.alpha_cw_bridge = 1.0;
                b.nu_1_bridge = 0.75;
                b.k1_fatigue_bridge = 1.0;
                b.as_min_column_bridge = 0.15;
                b.as_min_column_floor_bridge = 0.003;
                b.as_min_column_bridge_mode = 2;
                b.v_min_bridge_mode = 2;
                b.nu_1_bridge_mode = 1;
            }
            if (v <= 15) b.stress_k = {0.6, 0.45, 0.8, 1.0, 0.65};
            b.gamma_c_bridge = {1.5, 1.5, 1.5, 1.3};
            b.gamma_s_bridge = {1.15, 1.15, 1.15, 1.0};
            b.r_sup = {1.05, 1.10};
            b.r_inf = {0.95, 0.90};
        }
    }
    b.version = v;
    // With repair 0, mode values outside the valid lists stay as read and their count is not used.
    // The call still matters for the fire factors, which the check sets in either case.
    Nad_Check_EC2_Block(&b, 0);
    Nad_Log(" EC2: version=%2d  (ok)\n", v);
    return 1;
}

// Returns how many fields hold a value outside their list. Only a nonzero repair replaces them,
// and the count is the same either way, so a second call after a repair gives 0.
int Nad_Check_EC2_Block(NadEC2Params* block, int repair) {
    if (!block) return 0;
    NadEC2Params& b = *block;
    // Set regardless of repair, so a gamma_m_fi from the text does not survive reading.
    b.gamma_m_fi = 1.0;
    // For a nonzero code both fire factors are fixed at 1.0, whatever the text held; for code 0
    // they stay, with defaults 1.1 and 0.95.
    if (b.code != 0) b.k_section_fire = b.k_m_fire = 1.0;
    int invalid = 0;
    // Takes the field by reference so that the repair reaches the block. The return inside the
    // loop leaves only the lambda, so the next field is still checked.
    auto check = [&](int& field, std::initializer_list<int> valid, int repaired) {
        for (int ok : valid)
            if (field == ok) return;
        ++invalid;
        if (repair) field = repaired;
    };
    for (int* mode : {&b.k2_mode, &b.k4_mode, &b.as_min_beam_mode, &b.as_min_column_mode, &b.as_vmin_wall_mode,
                      &b.v_min_mode, &b.nu_mode, &b.v_l_min_mode, &b.nu_l_mode, &b.nu_1_mode, &b.nu_1l_mode,
                      &b.rho_w_min_mode, &b.lambda_lim_mode, &b.as_min_column_bridge_mode, &b.v_min_bridge_mode,
                      &b.nu_1_bridge_mode})
        check(*mode, {1, 2}, 2);
    check(b.steel_class_fire, {0, 1}, 0);
    check(b.spare_switch, {0, 1, 2}, 1);
    check(b.hsc_class_fire, {1, 2, 3}, 1);
    return invalid;
}

// A null block counts as different, but a block with version below 1 counts as equal to any other,
// since it holds no completely read set. Names, version and the two spare values are not compared.
int Nad_EC2_Differs(const NadEC2Params* a, const NadEC2Params* b) {
    if (!a || !b) return 1;
    if (a->version < 1 || b->version < 1) return 0;
    // Modes and codes must agree exactly; the tolerance applies only to the doubles.
    if (Int_Fields(*a) != Int_Fields(*b)) return 1;
    // Both lists come from the same function, so the same index means the same field in each.
    const std::vector<double> x = Double_Fields(*a);
    const std::vector<double> y = Double_Fields(*b);
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i] - y[i]) > 0.0001) return 1;
    return 0;
}

// Copies the whole structure, including code and names, and then puts back the three fields that
// belong to the destination. Nad_EC2_Differs ignores those same fields as differences.
void Nad_Copy_EC2_Block(NadEC2Params* destination, const NadEC2Params* source) {
    if (!destination || !source) return;
    // Saved before the assignment below, which overwrites them.
    const int version = destination->version;
    const double a = destination->spare_value_a;
    const double b = destination->spare_value_b;
    *destination = *source;
    destination->version = version;
    destination->spare_value_a = a;
    destination->spare_value_b = b;
}

// The test for null pointers lies in the function called; with either one missing nothing happens.
void Nad_Copy_EC2_Block_If_Both(NadEC2Params* destination, const NadEC2Params* source) {
    Nad_Copy_EC2_Block(destination, source);
}

// Changes no factor by itself. A nonzero code takes effect at the next Nad_Check_EC2_Block, which
// then sets k_section_fire and k_m_fire to 1.0.
void Nad_Set_EC2_Code(NadEC2Params* block, int code) {
    if (block) block->code = code;
}
