// The rope effect (the share of the axial resistance added to the lateral
// capacity, DIN EN 1995-1-1 8.2.2(2), DIN 1052 12.2) and the stand-alone
// withdrawal calculation of one fastener.

#include <algorithm>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_messages.h"
#include "connections/conn_modes.h"
#include "connections/conn_predicates.h"
#include "connections/conn_thickness.h"
#include "materials/material_accessors.h"

namespace {

bool Is_Nail_Like(int kind) {
    return kind == 0 || (kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42) || kind == 45 || kind == 46;
}

// Share of the lateral capacity the rope effect may reach, by kind.
double Rope_Share(int kind) {
    // A kind not listed gets 0, which makes the minimum in Calc_Rope_Effect 0 even where
    // Rope_Effect_Applies returned 1.
    const bool ec5 = Design_Code_Is_EC5();
    if (kind == 0 || kind == 1) return ec5 ? 0.15 : 0.5;
    if ((kind >= 2 && kind <= 15) || kind == 43 || kind == 44) return 1.0;
    if ((kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42)) return 0.5;
    if (kind == 26 || kind == 27 || kind == 28 || kind == 30 || kind == 32 || kind == 33) return 0.25;
    if (kind == 46) return ec5 ? 0.4 : 0.5;
    if (kind == 45) return 0.5;
    return 0.0;
}

}  // namespace

int Rope_Effect_Applies(int kind, int resin_coated, int predrilled, int /*fitted_bolt*/, int material_type_1,
                        int material_type_2, int /*shear_planes*/, int /*rule_Rk*/) {
    const bool kerto_1 = material_type_1 == 10 || material_type_1 == 11;
    const bool kerto_2 = material_type_2 == 10 || material_type_2 == 11;
    // Material exclusions come before any rule on the kind. The pairing of types 10 or 11 with 12
    // counts in either order, whereas type 5 counts only as member 1.
    if ((kerto_1 && material_type_2 == 12) || (kerto_2 && material_type_1 == 12) || material_type_1 == 5) return 0;
    if (kind == 25 || kind == 29 || kind == 31 || kind < 0 || kind > 46) return 0;
    if (kind == 1) return resin_coated ? 1 : 0;
    if (Is_Nail_Like(kind)) {
        // Predrilling removes the rope effect of nail-like kinds under both codes; kind 1 has
        // already returned and is not affected by it.
        if (predrilled) return 0;
        if (Design_Code_Is_EC5())
            return (material_type_1 == 13 || material_type_1 == 14 || material_type_1 == 15 || material_type_1 == 17)
                       ? 0
                       : 1;
        // Outside EC5, type 9 admits every nail-like kind. Otherwise only kinds 22 to 24 qualify,
        // and only on the listed materials, so plain nails and kinds 34 to 42 get nothing.
        if (material_type_1 == 9) return 1;
        if (kind >= 22 && kind <= 24) {
            switch (material_type_1) {
                case 4: case 6: case 7: case 8: case 10: case 11: case 12: case 16: case 18: case 19:
                case -13: case -12: case -11: case -10:
                    return 1;
                default:
                    return 0;
            }
        }
        return 0;
    }
    return 1;
}

double Calc_Rope_Effect(ConnectionInput in, double R, double t, double fc90, ConnectionResult* out) {
    if (!out) return 0.0;
    const int kind = in.fastener_kind;
    double dR = 0.0;
    if (Rope_Effect_Applies(kind, in.resin_coated, in.predrilled, in.fitted_bolt, in.material_type_1,
                            in.material_type_2, in.shear_planes, out->rule_Rk)) {
        // The axial routine also receives the result record, so the caller must have filled what
        // it reads there before asking for the rope effect.
        const double Rax = Design_Code_Is_EC5() ? Calc_Axial_Resistance_EC5(in, t, fc90, out)
                                         : Calc_Axial_Resistance_1052(in, t, fc90, out);
        // Kind 45 under EC5 takes 0.6 Rax with no limit from R. Others take the smaller of two
        // values: a plain nail with Rax = 800 and R = 1000 gets min(200, 150) = 150 under EC5 and
        // min(200, 500) = 200 under DIN 1052.
        if (kind == 45 && Design_Code_Is_EC5())
            dR = 0.6 * Rax;
        else
            dR = std::min(Rax / 4.0, Rope_Share(kind) * R);
    }
    dR = std::max(0.0, dR);
    // Written even when the effect does not apply, so a share left from an earlier step is
    // overwritten with 0.
    out->delta_Rk = dR;
    return dR;
}

// --- Stand-alone withdrawal calculation ------------------------------------------

namespace {

// Loading mode of the compression strength perpendicular to the grain (or
// to the plane of a panel) of a member.
int Fc90_Loading_Mode(int type) {
    if ((type >= 0 && type <= 3) || type == 17) return 7;
    if ((type >= 4 && type <= 6) || type == 10 || type == 11 || type == 18 || type == 19 || type == -11) return 1;
    if (type >= 7 && type <= 9) return 4;
    return 0;
}

double Member_Fc90(int type, int grade, int service_class, double t) {
    // Only the compression strength is requested. The start value of 0 is what comes back if the
    // lookup writes nothing.
    double fc_k = 0.0;
    Get_Material_Strength(type, grade, service_class, Fc90_Loading_Mode(type), t, t, nullptr, nullptr, &fc_k, nullptr,
                          nullptr, nullptr);
    return fc_k / 1000.0;
}

// Kinds 25 to 33, dowels, bolts and connectors among them, stay outside and keep the full t2 as
// their depth.
bool Has_Length_Rules(int kind) {
    return kind == 0 || kind == 1 || (kind >= 2 && kind <= 15) || kind == 43 || kind == 44 ||
           (kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42) || kind == 45 || kind == 46;
}

// The characteristic densities are read from the result record, so both must be set before this is
// called.
double Penetration(const ConnectionInput& in, const ConnectionResult& out, int* n_out) {
    double p = 0.0, kt = 0.0, t1_min = 0.0, t2_req = 0.0;
    int n = 0;
    Calc_Penetration_Case(in.fastener_kind, in.f_uk, in.shear_planes, in.d, in.length, in.screw_angle, in.predrilled,
                          in.stainless, in.threaded_rod, in.fitted_bolt, in.t1, in.t2, out.rho_k_1, out.rho_k_2,
                          in.material_type_1, in.material_type_2, in.grade_1, in.grade_2, &in.kernel_options, nullptr,
                          &p, &n, &kt, &t1_min, &t2_req);
    if (n_out) *n_out = n;
    return p;
}

}  // namespace

int Calc_Axial_Connection(ConnectionInput in, ConnectionResult* out) {
    // A null result returns 0, the same value as a completed calculation, so the return value
    // cannot tell them apart.
    if (!out) return 0;
    *out = ConnectionResult{};
    Reset_Connection_Code_Lists();
    const int kind = in.fastener_kind;
    // Densities come first because Penetration reads them from the record that was just reset.
    Get_Material_Density(in.material_type_1, in.grade_1, in.t1, &out->rho_k_1, &in.user_material.values);
    Get_Material_Density(in.material_type_2, in.grade_2, in.t2, &out->rho_k_2, &in.user_material.values);
    out->gamma_M = out->gamma_M_connector = 1.0;

    const bool plate_1 = Is_Metal_Plate(in.material_type_1) != 0;
    const bool plate_2 = Is_Metal_Plate(in.material_type_2) != 0;
    // A given kmod counts only if the flag is off and the value is not practically zero; otherwise
    // the material tables decide.
    if (in.kmod_from_materials || in.kmod_given < 1e-7) {
        if (!plate_1)
            Get_Material_Kmod(in.material_type_1, in.grade_1, in.service_class_1, in.load_duration_class, &out->kmod_1,
                              &in.user_material.values);
        if (!plate_2)
            Get_Material_Kmod(in.material_type_2, in.grade_2, in.service_class_2, in.load_duration_class, &out->kmod_2,
                              &in.user_material.values);
        // A metal plate has no kmod of its own and takes over that of the other member, so the
        // lookups must come first.
        if (plate_1) out->kmod_1 = out->kmod_2;
        if (plate_2) out->kmod_2 = out->kmod_1;
    } else {
        out->kmod_1 = out->kmod_2 = in.kmod_given;
    }

    // Only the screw kinds 2 to 15, 43 and 44 keep the angle they were given; nails, staples and
    // bolts count as driven square to the surface.
    if (kind == 0 || kind == 1 || (kind >= 16 && kind != 43 && kind != 44)) in.screw_angle = 90.0;

    double t = in.t2;
    if (Has_Length_Rules(kind) && in.d > 0.0 && in.length > 0.0) {
        int n = 0;
        out->penetration = Penetration(in, *out, &n);
        out->shear_planes_used = n;
        in.d_ef = in.d;
        in.dk = std::max(in.dk, in.d);
        // The sine converts between length along the fastener and depth square to the surface.
        const double s = std::sin(Conn_Radians(in.screw_angle));
        const double p = out->penetration;
        if (in.shear_planes == 1) {
            const double held = std::min(in.t2, p);
            const bool special = Is_Special_Nail(kind) != 0;
            // A tip projecting beyond member 2 is cut off. With t1 = 40, t2 = 60, p = 80, length
            // 120 and 90 degrees, held is 60 and the length becomes 100; at 45 degrees a length of
            // 160 becomes 100 / 0.7071 = 141.4.
            if ((!special || held <= in.length) && in.t1 + held < in.length * s && s > 0.0)
                in.length = (in.t1 + held) / s;
        } else if (in.shear_planes == 2 && s > 0.0 && p < in.t2 / s) {
            // With two shear planes the length loses whatever p falls short of the inclined path
            // through member 2: t2 = 60 and p = 45 at 90 degrees take off 15.
            in.length -= in.t2 / s - p;
        }
        in.l_ef = std::min(in.l_ef, in.length);
        // The second pass works with the shortened length and supplies only t. The penetration and
        // shear plane count stored in the result remain those of the first pass.
        t = Penetration(in, *out, nullptr);
    }

    double fc90 = 0.0;
    // Kept as a lambda so that member 2 is looked up only in the cases that need it.
    const auto fc90_2 = [&] { return Member_Fc90(in.material_type_2, in.grade_2, in.service_class_2, in.t2); };
    if (plate_1) {
        fc90 = fc90_2();
    } else {
        const bool user = in.grade_1 == -999 || in.grade_1 == 14;
        const double fc90_1 =
            user ? in.user_material.fc90_k : Member_Fc90(in.material_type_1, in.grade_1, in.service_class_1, in.t1);
        // In single shear the weaker of the two members decides; otherwise member 1 alone does.
        // When member 1 is a plate, the branch above uses member 2 only.
        fc90 = in.shear_planes == 1 ? std::min(fc90_1, fc90_2()) : fc90_1;
    }

    // Rax and Rax_d must both be in place before the conversion below, which divides just these
    // two and leaves the other result fields as they are.
    out->Rax = Design_Code_Is_EC5() ? Calc_Axial_Resistance_EC5(in, t, fc90, out) : Calc_Axial_Resistance_1052(in, t, fc90, out);
    if (in.result_in_kN) {
        out->Rax /= 1000.0;
        out->Rax_d /= 1000.0;
    }
    return 0;
}
