// Material property accessors: a material key (type, grade) turned into the
// characteristic values the design needs.

#include "materials/material_accessors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "materials/ijoist.h"
#include "materials/panel_values.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"

namespace {

// Resolves a material key into stiffness, strength, density, kmod, kdef, charring rate and weight
// for the active design code. Stiffness and strength queries send panel types to the panel
// functions and timber types to their grade record, whose N/mm2 values leave as kN/m2; other
// properties come from switches and constant rows. Results go through optional out pointers, null
// meaning not wanted, and the int functions return 0 when the key has no value. Design code and
// annex are read anew on each call, so results change with them and should not be kept across a
// switch.
void Put(double* out, double value) {
    if (out) *out = value;
}

bool Is_Timber_Table_Type(int type) {
    return type == MT_SOFTWOOD || type == MT_LVL_SOFTWOOD || type == MT_HARDWOOD || type == MT_GLULAM_EC ||
           type == MT_GLULAM_DIN || type == MT_BAUBUCHE_GL75;
}

// Grade record of a timber key that the stiffness, strength and E90
// accessors know (type -10 is known only to density and kmod).
const TimberGrade* Timber(int type, int grade) {
    return Is_Timber_Table_Type(type) ? Find_Timber_Grade(type, grade) : nullptr;
}

// Used for k_cr. It takes in MT_SOLID_C24, which Timber() refuses, and leaves out MT_LVL_SOFTWOOD.
bool Is_Solid(int type) { return type == MT_SOFTWOOD || type == MT_HARDWOOD || type == MT_SOLID_C24; }
bool Is_Glulam_Type(int type) { return type == MT_GLULAM_EC || type == MT_GLULAM_DIN; }

// kmod by load-duration class 0..7 (5: short/very short).
using KmodRow = std::array<double, 8>;
// Marks a load duration that is not allowed although the row exists. Get_Material_Kmod turns it
// into a return of 0; it must be tested with isnan, since NaN compares unequal even to itself.
constexpr double NO = std::numeric_limits<double>::quiet_NaN();
// In these rows class 5 is the mean of classes 3 and 4, here (0.9 + 1.1) / 2 = 1.0, and classes 6
// and 7 repeat class 4 where they are allowed. Rows A and B are also recognised by their address,
// so they must stay distinct objects and be handed on by pointer or reference.
constexpr KmodRow Kmod_A = {0.6, 0.7, 0.8, 0.9, 1.1, 1.0, 1.1, 1.1};
constexpr KmodRow Kmod_B = {0.5, 0.55, 0.65, 0.7, 0.9, 0.8, 0.9, 0.9};
constexpr KmodRow Kmod_C = {0.3, 0.45, 0.65, 0.85, 1.1, 0.975, 1.1, 1.1};
constexpr KmodRow Kmod_D = {0.4, 0.5, 0.7, 0.9, 1.1, 1.0, 1.1, 1.1};
constexpr KmodRow Kmod_E = {0.3, 0.4, 0.55, 0.7, 0.9, 0.8, 0.9, 0.9};
constexpr KmodRow Kmod_F = {0.2, 0.3, 0.45, 0.6, 0.8, 0.7, 0.8, 0.8};
constexpr KmodRow Kmod_F_DIN = {0.2, 0.3, 0.45, 0.6, 0.8, 0.7, NO, NO};
constexpr KmodRow Kmod_G = {0.2, 0.4, 0.6, 0.8, 1.1, 0.95, 1.1, 1.1};
constexpr KmodRow Kmod_H = {0.15, 0.3, 0.45, 0.6, 0.8, 0.7, 0.8, 0.8};
// Medium board in service class 2: short-term and instantaneous loads only.
constexpr KmodRow Kmod_M = {NO, NO, NO, 0.45, 0.8, 0.625, 0.8, 0.8};

// The kmod row of a built-in material in service class 1..3, or null where
// the material is not allowed in that service class.
const KmodRow* Kmod_Row(int type, int grade, int sc) {
    const bool ec5 = Design_Code_Is_EC5();
    const int i = sc - 1;
    auto pick = [i](const KmodRow* a, const KmodRow* b, const KmodRow* c) -> const KmodRow* {
        const std::array<const KmodRow*, 3> rows = {a, b, c};
        return rows[static_cast<std::size_t>(i)];
    };
    // Has to come before the first call of pick, which indexes its three rows without a check of
    // its own.
    if (i < 0 || i > 2) return nullptr;
    switch (type) {
        case MT_SOFTWOOD: case MT_HARDWOOD: case MT_GLULAM_EC: case MT_GLULAM_DIN: case MT_SOLID_C24:
        case MT_PLYWOOD: case MT_KERTO_S: case MT_KERTO_Q: case MT_LVL_SOFTWOOD:
            return pick(&Kmod_A, &Kmod_A, &Kmod_B);
        case MT_BAUBUCHE_GL75: case MT_BAUBUCHE_PLATE: case MT_STEICO_LVL: case MT_STEICO_LVL_PART:
            return pick(&Kmod_A, &Kmod_A, nullptr);
        case MT_OSB:
            if (grade == 0) return pick(&Kmod_C, nullptr, nullptr);
            if (grade == 1 || grade == 2) return pick(&Kmod_D, &Kmod_E, nullptr);
            return nullptr;
        case MT_PARTICLE_BOARD:
            if (grade < 0 || grade > 3) return nullptr;
            // Outside DIN EN 1995 the four grades share the same rows, and service class 2 has no
            // value for duration classes 6 and 7.
            if (!ec5) return pick(&Kmod_C, &Kmod_F_DIN, nullptr);
            // DIN EN 1995-1-1 Table 3.1: P4 and P6 only in service class 1.
            switch (grade) {
                case 0: return pick(&Kmod_C, nullptr, nullptr);
                case 1: return pick(&Kmod_C, &Kmod_F, nullptr);
                case 2: return pick(&Kmod_D, nullptr, nullptr);
                default: return pick(&Kmod_D, &Kmod_E, nullptr);
            }
        case MT_FIBRE_BOARD:
            if (grade == 0) return pick(&Kmod_C, ec5 ? &Kmod_F : &Kmod_F_DIN, nullptr);
            if (grade == 1) return pick(&Kmod_G, ec5 ? &Kmod_M : &Kmod_H, nullptr);
            return nullptr;
        case MT_GYPSUM: case MT_FERMACELL:
            return pick(&Kmod_G, &Kmod_H, nullptr);
        default:
            return nullptr;
    }
}

// Under DIN EN 1995 the rows A and B (solid timber, glulam, LVL, plywood)
// are the annex set's k_mod table.
double Timber_Row_Kmod(const KmodRow& row, int sc, int duration_class) {
    // The comparison is by address, not by content: a copy of row A would miss the annex table and
    // return the fixed numbers.
    if (!Design_Code_Is_EC5() || (&row != &Kmod_A && &row != &Kmod_B))
        return row[static_cast<std::size_t>(duration_class)];
    return Annex_Timber_Kmod(Design_EC5_Annex(), sc, duration_class);
}

// Size factor of solid timber and glulam, or 0 when none applies. Solid
// timber gets it only up to a characteristic density of 700 kg/m3.
double Timber_Kh(int type, const TimberGrade& g, double h) {
    const bool ec5 = Design_Code_Is_EC5();
    if (type == MT_SOFTWOOD || type == MT_LVL_SOFTWOOD || type == MT_HARDWOOD) {
        if (!ec5 || h > 150 || g.rho_k > 700) return 0;
        // With h = 100 mm the factor is 1.5^0.2 = 1.084; the cap of 1.3 takes over below about 40
        // mm. A depth of zero or less also gets the cap, which avoids the division.
        return h > 0 ? std::min(std::pow(150.0 / h, 0.2), 1.3) : 1.3;
    }
    if (Is_Glulam_Type(type)) {
        // From 600 mm on there is no factor, so it never lowers the strength. At 300 mm the result
        // is 2^0.1 = 1.072 under DIN EN 1995, while 2^0.14 = 1.102 is capped at 1.1 otherwise.
        if (h >= 600) return 0;
        const double exponent = ec5 ? 0.1 : 0.14;
        return h > 0 ? std::min(std::pow(600.0 / h, exponent), 1.1) : 1.1;
    }
    return 0;
}

// Unlike the other timber types, the depth factor is applied whether or not kh is asked for. Modes
// other than 6 to 9 leave ft and fc unwritten, so the caller must not read them then.
int Gl75_Strength(int grade, int sc, int mode, double t, double h, double* fm, double* ft, double* fc, double* fv,
                  double* fc90, double* kh) {
    const TimberGrade* g = Find_Timber_Grade(MT_BAUBUCHE_GL75, grade);
    if (!g) return 0;
    const double k = Get_Gl75_Depth_Factor(h);
    Put(fm, 75000.0 * k);
    Put(kh, k);
    Put(fv, 4500.0 * Get_Gl75_Shear_Depth_Factor(h));
    // Despite its name this is the increase for service class 1: fc rises from 49500 to 59400
    // there.
    const double wet = sc == 1 ? 1.2 : 1.0;
    if (mode == 6 || mode == 8) {
        Put(ft, 60000.0 * Get_Gl75_Depth_Factor_Max(t, h));
        Put(fc, 49500.0 * wet);
    } else if (mode == 7 || mode == 9) {
        Put(ft, g->ft90_k * 1000.0 * Get_Gl75_Depth_Factor_Max(t, h));
        // The bracket reaches 1 at h = 120 mm; at 100 mm it is 0.892 + 0.09 = 0.982.
        // Get_Gl75_Compression_Factor holds the same formula, so both have to change together.
        Put(fc, 49500.0 * std::min(0.892 + 0.0009 * h, 1.0) * wet);
    }
    Put(fc90, sc == 1 ? 14800.0 : 12300.0);
    return 1;
}

}  // namespace

int Get_Material_Stiffness(int type, int grade, int mode, double thickness, double* e0_mean, double* g_mean,
                           double* e0_05, double* g_05) {
    if (Is_Panel_Table_Type(type)) return Panel_Stiffness(type, grade, mode, thickness, e0_mean, g_mean, e0_05, g_05);
    const TimberGrade* g = Timber(type, grade);
    if (!g) return 0;
    const double e = g->e0_mean * 1000.0;
    const double gm = g->g_mean * 1000.0;
    const bool softwood = type == MT_SOFTWOOD || type == MT_LVL_SOFTWOOD;
    const bool g05_two_thirds = softwood || type == MT_HARDWOOD || type == MT_BAUBUCHE_GL75;
    Put(e0_mean, e);
    Put(g_mean, gm);
    // The glulam classes of EN 14080 carry that standard's tabled fifth
    // percentiles; the other classes derive them from the means by fixed
    // ratios (DIN 1052: 2/3 or 5/6).
    double e05 = 0, g05 = 0;
    // When no tabled values are found for the grade, control falls through to the fixed ratios
    // below.
    if (type == MT_GLULAM_EC && Glulam_EC_Fifth_Percentile_Moduli(grade, &e05, &g05)) {
        Put(e0_05, e05 * 1000.0);
        Put(g_05, g05 * 1000.0);
        return 1;
    }
    // The ratios for E and G are chosen separately: hardwood takes 5/6 for E but 2/3 for G. A
    // softwood mean of 11000 N/mm2 gives 7333 N/mm2.
    Put(e0_05, softwood ? e * 2.0 / 3.0 : e * 5.0 / 6.0);
    Put(g_05, g05_two_thirds ? gm * 2.0 / 3.0 : gm * 5.0 / 6.0);
    return 1;
}

int Get_Material_Strength(int type, int grade, int service_class, int mode, double t, double h, double* fm_k,
                          double* ft_k, double* fc_k, double* fv_k, double* fc90_k, double* kh) {
    if (Is_Panel_Table_Type(type)) {
        // The larger of t and h is handed over as the thickness. The panel branch does not write
        // kh.
        return Panel_Strength(type, grade, service_class, mode, std::max(t, h), fm_k, ft_k, fc_k, fv_k, fc90_k);
    }
    if (type == MT_BAUBUCHE_GL75) return Gl75_Strength(grade, service_class, mode, t, h, fm_k, ft_k, fc_k, fv_k, fc90_k, kh);
    const TimberGrade* g = Timber(type, grade);
    if (!g) return 0;
    // The size factor follows the larger dimension, so swapping t and h changes nothing.
    const double depth = std::max(t, h);
    double fv = g->fv_k;
    if (type == MT_GLULAM_DIN && Design_Code_Is_EC5()) {
        // This replaces the shear strength of the DIN glulam record while DIN EN 1995 is active.
        // Get_Kcr_Factor reads the value back through this function, so the two must agree on rule
        // 2.
        fv = Design_EC5_Annex().kcr_rule == 2 ? 3.5 : Glulam_DIN_EC_Fv(grade);
    }
    double factor = 1.0;
    // The pointer is also a switch: with kh null the strengths come back without the size factor.
    // When no factor applies, *kh keeps its old value, so the caller should set it to 1
    // beforehand.
    if (kh) {
        const double k = Timber_Kh(type, *g, depth);
        if (k > 0) {
            *kh = k;
            factor = k;
        }
    }
    Put(fm_k, g->fm_k * 1000.0 * factor);
    // Shear and compression do not take the size factor.
    Put(fv_k, fv * 1000.0);
    Put(fc90_k, g->fc90_k * 1000.0);
    if (mode == 6 || mode == 8) {
        Put(ft_k, g->ft0_k * 1000.0 * factor);
        Put(fc_k, g->fc0_k * 1000.0);
    } else if (mode == 7 || mode == 9) {
        // The size factor raises bending and tension along the grain only.
        Put(ft_k, g->ft90_k * 1000.0);
        Put(fc_k, g->fc90_k * 1000.0);
    }
    return 1;
}

int Get_Material_Density(int type, int grade, double t, double* rho_k, const User_Material* user) {
    // Tested first, so that a user material never picks up the built-in density of its type.
    // Without its record it has none.
    if (Is_User_Material(type, grade)) {
        if (!user) return 0;
        Put(rho_k, user->rho_k);
        return 1;
    }
    double rho = 0;
    switch (type) {
        case MT_SOFTWOOD: case MT_SOLID_C24: case MT_HARDWOOD: case MT_GLULAM_EC: case MT_GLULAM_DIN: {
            // Asks for the grade directly, because Timber() would turn MT_SOLID_C24 away.
            const TimberGrade* g = Find_Timber_Grade(type, grade);
            if (!g) return 0;
            rho = g->rho_k;
            break;
        }
        case MT_BAUBUCHE_GL75: if (grade < 0 || grade > 1) return 0; rho = 730; break;
        case MT_OSB: if (grade < 0 || grade > 2) return 0; rho = 550; break;
        case MT_GYPSUM: if (grade < 0 || grade > 2) return 0; rho = grade == 0 ? 680 : 800; break;
        case MT_PLYWOOD:
            if (grade < 0 || grade > 5) return 0;
            rho = grade <= 1 ? 350 : grade == 2 ? 400 : 600;
            break;
        case MT_PARTICLE_BOARD:
            if (grade < 0 || grade > 3) return 0;
            // The bands include their upper limit: 13 mm gives 650, 19 mm gives 600. Up to 6 mm
            // and above 50 mm the density is 0 while the function still returns 1.
            rho = t <= 6 ? 0 : t <= 13 ? 650 : t <= 20 ? 600 : t <= 32 ? 550 : t <= 50 ? 500 : 0;
            break;
        case MT_FIBRE_BOARD:
            if (grade == 0) rho = (t > 3.5 && t <= 5.5) ? 850 : 800;
            else if (grade == 1) rho = t <= 10 ? 650 : 600;
            else return 0;
            break;
        case MT_FERMACELL: if (grade < 0 || grade > 4) return 0; rho = 1150; break;
        case MT_KERTO_S: if (grade != 0) return 0; rho = 480; break;
        case MT_KERTO_Q: if (grade < 0 || grade > 1) return 0; rho = 480; break;
        case MT_BAUBUCHE_PLATE: if (grade < 0 || grade > 2) return 0; rho = 730; break;
        case MT_STEICO_LVL: case MT_STEICO_LVL_PART: case MT_STEICO_WALL: case MT_STEICO_JOIST: rho = 480; break;
        case MT_STEEL_PLATE: rho = 78500; break;
        case MT_ALU_PLATE: rho = 27000; break;
        default: return 0;
    }
    Put(rho_k, rho);
    return 1;
}

int Get_Material_Mean_Density(int type, int grade, double t, double* rho_mean, const User_Material* user) {
    double rho_k = 0;
    if (!Get_Material_Density(type, grade, t, &rho_k, user)) return 0;
    double tabled = 0;
    // User materials are kept away from the table and take 1.2 times their characteristic value,
    // as do types without a tabled mean: 350 becomes 420.
    const bool table = !Is_User_Material(type, grade) && Timber_Grade_Mean_Density(type, grade, &tabled);
    Put(rho_mean, table ? tabled : 1.2 * rho_k);
    return 1;
}

int Get_Material_E90(int type, int grade, double* e90_mean) {
    if (type == MT_BAUBUCHE_GL75 || Is_Timber_Table_Type(type)) {
        const TimberGrade* g = Find_Timber_Grade(type, grade);
        if (!g) return 0;
        Put(e90_mean, g->e90_mean * 1000.0);
        return 1;
    }
    return 0;
}

// Returns kN/m2, and 0 for an unknown key, so test the result before dividing by it. The flag
// matters to plywood grade 4, where any nonzero value counts, and to the Steico LVL types, where
// only exactly 1 selects the higher row.
double Get_Material_Fc90(int type, int grade, int service_class, int flag) {
    switch (type) {
        case MT_SOFTWOOD: case MT_LVL_SOFTWOOD: case MT_HARDWOOD: case MT_GLULAM_EC: case MT_GLULAM_DIN: {
            const TimberGrade* g = Find_Timber_Grade(type, grade);
            return g ? g->fc90_k * 1000.0 : 0.0;
        }
        case MT_BAUBUCHE_GL75:
            if (grade < 0 || grade > 1) return 0;
            return service_class == 1 ? 14800 : 12300;
        case MT_OSB: return (grade >= 0 && grade <= 2) ? 10000 : 0;
        case MT_PLYWOOD:
            if (grade >= 0 && grade <= 2) return 4000;
            if (grade == 3) return 9000;
            if (grade == 4) return flag ? 10000 : 9000;
            if (grade == 5) return 10000;
            return 0;
        case MT_FIBRE_BOARD: return grade == 0 ? 12000 : grade == 1 ? 8000 : 0;
        case MT_KERTO_S: return grade == 0 ? 6000 : 0;
        case MT_KERTO_Q: return (grade == 0 || grade == 1) ? 9000 : 0;
        case MT_BAUBUCHE_PLATE: {
            if (grade < 0 || grade > 2) return 0;
            const double v = grade == 2 ? 40000 : 14000;
            return service_class == 1 ? v * 1.2 : v;
        }
        case MT_STEICO_LVL: case MT_STEICO_LVL_PART: {
            constexpr std::array<double, 3> perp = {7500, 9000, 9000};
            constexpr std::array<double, 3> parallel = {40000, 26000, 30000};
            if (grade < 0 || grade > 2) return 0;
            return flag == 1 ? parallel[static_cast<std::size_t>(grade)] : perp[static_cast<std::size_t>(grade)];
        }
        default: return 0;
    }
}

double Annex_Timber_Kmod(const NadEC5Params& annex, int service_class, int duration_class) {
    if (service_class < 1 || service_class > 3 || duration_class < 0 || duration_class > 7) return 0.0;
    const std::size_t s = static_cast<std::size_t>(service_class - 1);
    const auto& t = annex.kmod;
    // The annex table holds the five classes 0 to 4, indexed by duration first and service class
    // second. Class 5 is derived from it below, and classes 6 and 7 reuse class 4.
    if (duration_class <= 4) return t[static_cast<std::size_t>(duration_class)][s];
    // With annex values 0.9 and 1.1 for classes 3 and 4 this gives 1.0 when the mean is chosen,
    // else 0.9.
    if (duration_class == 5) return annex.na1_wind_mean ? (t[3][s] + t[4][s]) / 2 : t[3][s];
    return t[4][s];
}

// Reads the built-in rows whatever design code or annex is active, so class 5 is the fixed mean:
// 1.0 in service classes 1 and 2, 0.8 in class 3.
double Standard_Kmod(int service_class, int duration_class) {
    if (service_class < 1 || service_class > 3 || duration_class < 0 || duration_class > 7) return 0.0;
    const KmodRow& row = service_class == 3 ? Kmod_B : Kmod_A;
    return row[static_cast<std::size_t>(duration_class)];
}

int Get_Material_Kmod(int type, int grade, int service_class, int duration_class, double* kmod,
                      const User_Material* user) {
    bool mean = false;
    if (Design_Code_Is_EC5() && duration_class == 5) {
        // Settled before the branches, so that user materials and I-joists follow the annex choice
        // too. The mean flag is needed for user materials alone, as the built-in rows already
        // carry a class 5.
        if (Design_EC5_Annex().na1_wind_mean == 0) duration_class = 3;
        else mean = true;
    }
    if (Is_User_Material(type, grade)) {
        // A user material has no values of its own without its record.
        if (!user || service_class < 1 || service_class > 3) return 0;
        const auto& row = user->kmod[service_class - 1];
        if (mean) {
            Put(kmod, (row[3] + row[4]) / 2.0);
            return 1;
        }
        // A user record has only the classes 0 to 4; 5 gets through solely as the mean above, 6
        // and 7 are refused.
        if (duration_class < 0 || duration_class > 4) return 0;
        Put(kmod, row[duration_class]);
        return 1;
    }
    if (type == MT_STEICO_WALL || type == MT_STEICO_JOIST) {
        // Stands before the service class 0 shortcut, so an I-joist in class 0 is refused rather
        // than given 1.0.
        const double k = Get_Kmod_I_Joist(service_class, duration_class);
        if (k <= 0) return 0;
        Put(kmod, k);
        return 1;
    }
    // Service class 0 means no reduction. The type, grade and duration are not checked at this
    // point, so even an unknown built-in key gets 1.0.
    if (service_class == 0) {
        Put(kmod, 1.0);
        return 1;
    }
    if (duration_class < 0 || duration_class > 7) return 0;
    const KmodRow* row = Kmod_Row(type, grade, service_class);
    if (!row) return 0;
    const double k = Timber_Row_Kmod(*row, service_class, duration_class);
    if (std::isnan(k)) return 0;
    Put(kmod, k);
    return 1;
}

// Tells whether the key draws its kmod from the rows that the annex replaces under DIN EN 1995.
// The test is by address, as in Timber_Row_Kmod; a service class outside 1 to 3 gives a null row
// and thus false.
bool Takes_Timber_Kmod_Row(int type, int grade, int service_class) {
    if (Is_User_Material(type, grade) || type == MT_STEICO_WALL || type == MT_STEICO_JOIST) return false;
    const KmodRow* row = Kmod_Row(type, grade, service_class);
    return row == &Kmod_A || row == &Kmod_B;
}

int Get_Material_Kdef(int type, int grade, int service_class, double* kdef) {
    if (service_class < 1 || service_class > 3) return 0;
    const bool ec5 = Design_Code_Is_EC5();
    std::array<double, 3> k{};  // 0: not allowed in that service class
    switch (type) {
        case MT_SOFTWOOD: case MT_HARDWOOD: case MT_GLULAM_EC: case MT_GLULAM_DIN: case MT_SOLID_C24:
        case MT_KERTO_S: case MT_KERTO_Q: case MT_LVL_SOFTWOOD: case MT_BAUBUCHE_GL75: case MT_BAUBUCHE_PLATE: case MT_STEICO_LVL:
        case MT_STEICO_LVL_PART: case MT_STEICO_WALL: case MT_STEICO_JOIST:
            k = {0.6, 0.8, 2.0};
            break;
        case MT_PLYWOOD: k = {0.8, 1.0, 2.5}; break;
        case MT_OSB:
            // Table 3.2: OSB/2 only in service class 1 with 2.25.
            k = grade == 0 ? std::array<double, 3>{2.25, 0, 0} : std::array<double, 3>{1.5, 2.25, 0};
            break;
        case MT_PARTICLE_BOARD:
            // Under DIN EN 1995 grades 2 and 3 start from the lower pair; the line after the next
            // comment then strikes service class 2 for grades 0 and 2. The order matters, as the
            // assignment would undo the strike: grade 2 ends with 1.5 in class 1 only, grade 3
            // with 1.5 and 2.25.
            if (ec5 && (grade == 2 || grade == 3)) k = {1.5, 2.25, 0};
            else k = {2.25, 3.0, 0};
            // P4 and P6 are not allowed in service class 2.
            if (ec5 && (grade == 0 || grade == 2)) k[1] = 0;
            break;
        case MT_FIBRE_BOARD: k = grade == 0 ? std::array<double, 3>{2.25, 3.0, 0} : std::array<double, 3>{3.0, 4.0, 0}; break;
        case MT_GYPSUM: k = {3.0, 4.0, 0}; break;
        default: return 0;
    }
    const double v = k[static_cast<std::size_t>(service_class - 1)];
    // A zero entry means not allowed, so kdef stays untouched and the caller sees the failure in
    // the return value.
    if (v <= 0) return 0;
    Put(kdef, v);
    return 1;
}

double Get_Material_Charring_Rate(int type, int grade) {
    // A user material is rated by its type alone, since its density is not available here.
    if (Is_User_Material(type, grade)) return (type == MT_BAUBUCHE_GL75 || type == MT_BAUBUCHE_PLATE) ? 0.7 : 0.8;
    if (type == MT_HARDWOOD || Is_Glulam_Type(type)) {
        const TimberGrade* g = Find_Timber_Grade(type, grade);
        if (!g) return 0.8;
        // Hardwood of 450 kg/m3 or more chars at 0.55 mm/min. Lighter hardwood falls through to
        // the glulam limit: 0.7 from 290 kg/m3, 0.8 below. An unknown grade takes the fastest
        // rate, 0.8.
        if (type == MT_HARDWOOD && g->rho_k >= 450) return 0.55;
        return g->rho_k >= 290 ? 0.7 : 0.8;
    }
    if (type == MT_BAUBUCHE_GL75 || type == MT_BAUBUCHE_PLATE) return 0.7;
    return 0.8;
}

double Get_Kcr_Factor(int type, int grade, double t, double h) {
    const NadEC5Params* nad = Design_Code_Is_EC5() ? Design_EC5_Nad_Params : nullptr;
    if (!nad) return 1.0;
    const bool timber = Is_Solid(type) || Is_Glulam_Type(type);
    // Every rule but 2 uses the annex's fixed factors. Rule 2 makes the factor depend on the shear
    // strength, except for hardwood and for materials other than solid timber and glulam.
    if (nad->kcr_rule != 2) return timber ? nad->kcr_solid_glulam : nad->kcr_other;
    if (type == MT_HARDWOOD) return nad->kcr_solid_glulam;
    if (!timber) return nad->kcr_other;
    double fv = 0;
    // Type -10 is solid softwood of grade C24.
    const int strength_type = type == MT_SOLID_C24 ? MT_SOFTWOOD : type;
    const int strength_grade = type == MT_SOLID_C24 ? 5 : grade;
    // Only fv is wanted. For these types it depends on neither service class, mode nor size, so
    // the fixed 2 and 6 have no influence.
    Get_Material_Strength(strength_type, strength_grade, 2, 6, t, h, nullptr, nullptr, nullptr, &fv, nullptr, nullptr);
    fv /= 1000.0;
    if (fv <= 0) return 1.0;  // unknown grade: no shear strength to divide by
    // The product k_cr·fv is thereby held at 2.5 N/mm2 for glulam and 2.0 for solid timber. DIN
    // glulam has fv = 3.5 under this rule, which gives 2.5 / 3.5 = 0.714.
    return (Is_Glulam_Type(type) ? 2.5 : 2.0) / fv;
}

double Get_Timber_Unit_Weight(int type, int grade) {
    auto in = [grade](int lo, int hi) { return grade >= lo && grade <= hi; };
    switch (type) {
        case MT_SOFTWOOD:
            if (in(0, 5)) return 4.2;
            if (in(6, 7)) return 4.6;
            if (grade == 8) return 4.8;
            if (in(9, 11)) return 5.5;
            return 0;
        case MT_HARDWOOD:
            if (in(0, 2)) return 6.4;
            if (in(3, 4)) return 6.7;
            if (grade == 5) return 7.0;
            // These two hardwood grades have a weight only while DIN EN 1995 is active, otherwise
            // 0.
            if (in(6, 7) && Design_Code_Is_EC5()) return 8.4;
            return 0;
        case MT_GLULAM_EC: {
            constexpr std::array<double, 14> w = {3.7, 4.1, 4.2, 4.45, 4.6, 4.8, 4.9, 3.9, 3.9, 4.0, 4.2, 4.2, 4.3, 4.4};
            return in(0, 13) ? w[static_cast<std::size_t>(grade)] : 0;
        }
        case MT_GLULAM_DIN: {
            constexpr std::array<double, 8> w = {3.7, 3.5, 4.0, 3.7, 4.2, 4.0, 4.4, 4.2};
            return in(0, 7) ? w[static_cast<std::size_t>(grade)] : 0;
        }
        case MT_OSB: case MT_BAUBUCHE_PLATE: return in(0, 2) ? 8 : 0;
        case MT_LVL_SOFTWOOD: return 8;
        case MT_PARTICLE_BOARD: return in(0, 3) ? 8 : 0;
        case MT_FERMACELL: return in(0, 4) ? 8 : 0;
        case MT_BAUBUCHE_GL75: return in(0, 1) ? 8 : 0;
        case MT_GYPSUM: return in(0, 2) ? 7 : 0;
        case MT_PLYWOOD: return in(0, 5) ? 7 : 0;
        case MT_FIBRE_BOARD: return in(0, 1) ? 10 : 0;
        case MT_KERTO_S: return grade == 0 ? 5.1 : 0;
        case MT_KERTO_Q: return in(0, 1) ? 5.1 : 0;
        case MT_STEICO_LVL: return in(0, 2) ? 5.3 : 0;
        case MT_STEICO_LVL_PART: return grade == 0 ? 5.3 : 0;
        case MT_STEICO_WALL: case MT_STEICO_JOIST: {
            const I_Joist_Table* table = I_Joist_Table_Of_Type(type);
            const I_Joist_Product* p = Find_I_Joist_Key(type, grade);
            if (!table || !p) return 0;
            // For I-joists the result is a weight per metre of length, not per volume: mm2 times
            // kN/m3 over 1e6 is kN/m. The 45/160 joist gives (3510·5 + 492·9) / 1e6 = 0.022 kN/m.
            return (2.0 * p->hf * p->b * 5.0 + p->hw * table->web_thickness * 9.0) / 1e6;
        }
        default: return 0;
    }
}

// These values are in N/mm2 and not multiplied by 1000, unlike the ft that Get_Material_Strength
// returns for modes 7 and 9. The grade is not considered.
double Get_Material_Ft90(int type, int flag) {
    switch (type) {
        case MT_SOFTWOOD: return 0.4;
        case MT_HARDWOOD: return Design_Code_Is_EC5() ? 0.6 : 0.5;
        case MT_GLULAM_EC: case MT_GLULAM_DIN: return 0.5;
        case MT_BAUBUCHE_GL75: return flag ? 1.5 : 0.6;
        case MT_STEICO_LVL: case MT_STEICO_LVL_PART: return flag ? 4.0 : 3.6;
        default: return 0;
    }
}

double Get_Panel_Min_Thickness(int type) {
    switch (type) {
        case MT_OSB: return 6;
        case MT_GYPSUM: return 12;
        case MT_PLYWOOD: return 3;
        case MT_PARTICLE_BOARD: return 6;
        case MT_FIBRE_BOARD: return 3.5;
        default: return 3;
    }
}

// In mm; 999 for plywood and the types not listed acts as no upper limit.
double Get_Panel_Max_Thickness(int type) {
    switch (type) {
        case MT_OSB: return 25;
        case MT_GYPSUM: return 18.5;
        case MT_PLYWOOD: return 999;
        case MT_PARTICLE_BOARD: return 50;
        default: return 999;
    }
}

double Get_Gl75_Depth_Factor(double h) { return h > 1 ? std::min(std::pow(600.0 / h, 0.1), 1.2) : 1.0; }
double Get_Gl75_Shear_Depth_Factor(double h) { return h > 1 ? std::min(std::pow(600.0 / h, 0.13), 1.2) : 1.0; }
// The guard looks at h alone, the factor at the larger of both: b = 600 with h = 200 gives 1.0.
double Get_Gl75_Depth_Factor_Max(double b, double h) {
    return h > 1 ? std::min(std::pow(600.0 / std::max(b, h), 0.1), 1.2) : 1.0;
}
// Length in mm, with 3000 as the reference. A member of 6000 mm gets 0.959, one shorter than about
// 613 mm the cap of 1.1, and so does a length of zero or less.
double Get_Lvl_Length_Factor(double l) { return l > 0 ? std::min(std::pow(3000.0 / l, 0.06), 1.1) : 1.1; }
double Get_Gl75_Compression_Factor(int service_class, double x) {
    const double k = std::min(0.892 + 0.0009 * x, 1.0);
    return service_class == 1 ? k * 1.2 : k;
}

int Get_Particle_Board_Values(int grade, int mode, double thickness, double* fm, double* ft, double* fc, double* fv,
                              double* fc90) {
    return Panel_Strength(MT_PARTICLE_BOARD, grade, 0, mode, thickness, fm, ft, fc, fv, fc90);
}

int Get_Steico_Lvl_R_Strength(int, int flag, int mode, double b, double t, double d, double l, double* fm, double* ft,
                              double* fc, double* fv, double* fc90) {
    if (flag != 0 || mode == 7 || mode < 0 || mode > 9) return 0;
    // The lower bounds limit the gain for small members: at 840 mm and below the length factor
    // stays at 3.571^0.075 = 1.10, so ft is about 39600.
    const double B = std::max(b, 300.0);
    const double L = std::max(l, 840.0);
    const double length = std::pow(3000.0 / L, 0.075);
    const bool uses_thickness = mode == 0 || mode == 2 || mode == 5 || mode == 6 || mode == 8;
    // Written as a negated comparison so that a NaN thickness is refused as well. Modes 1, 3, 4
    // and 9 do not use t and pass with any value.
    if (uses_thickness && !(t > 0)) return 0;  // the depth factor needs a thickness
    const double thick = uses_thickness ? std::pow(300.0 / t, 0.15) : 1.0;
    switch (mode) {
        case 0: case 2: case 5: case 8:
            Put(fm, 44000.0 * thick);
            Put(ft, 36000.0 * length);
            Put(fc, 40000.0);
            Put(fv, 4600.0);
            Put(fc90, 7500.0);
            return 1;
        case 6:
            Put(fm, 44000.0 * thick);
            // Here tension scales with the width instead of the length: b = 600 gives
            // 36000·0.5^0.075 = 34177, whatever l is.
            Put(ft, 36000.0 * std::pow(3000.0 / B, 0.075));
            Put(fc, 40000.0);
            Put(fv, 4600.0);
            Put(fc90, 7500.0);
            return 1;
        default: {  // 1, 3, 4, 9
            // The guard keeps the divisor positive; once d reaches B the infinity drops out of the
            // min below. With B = 300 and l = 3000, d = 0 gives 36 and governs over 50, while d =
            // 100 gives 54 and leaves 50.
            const double reduced = d < B ? 36.0 * length / (1.0 - d / B) : std::numeric_limits<double>::infinity();
            Put(fm, 1000.0 * std::min(50.0 * std::pow(300.0 / B, 0.15), reduced));
            Put(ft, 36000.0 * length);
            Put(fc, 40000.0);
            Put(fv, std::min(2.45 * std::pow(300.0 / B, 0.25), 2.6) * 1000.0);
            Put(fc90, 3600.0);
            return 1;
        }
    }
}
