// Checks of a connection's input before it is designed: each returns the
// message code of the first rule its input breaks (fastener sizes, densities,
// member and panel thicknesses, the splitting thickness of nails without
// predrilling, the member materials a fastener kind admits), or 0.

#include <algorithm>
#include <array>

#include "connections/conn_connection.h"
#include "connections/conn_design_code.h"
#include "connections/conn_predicates.h"
#include "materials/fastener_catalogue.h"
#include "materials/material_accessors.h"

namespace {

bool Is_Type(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Panels whose thickness must reach 1.2 d for the screw systems.
bool Is_Veneer_Panel(int type) { return Is_Type(type, {6, 10, 11, 18, 19}) || (type >= -13 && type <= -10); }

struct Members {
    int type_1, type_2;
    double t1, t2;
    double rho_1, rho_2;
    bool plate_1, plate_2;
};

// Splitting thickness of nails without predrilling (DIN EN 1995-1-1 (8.18),
// (8.19); DIN 1052 (218), (219)).
double Splitting_Thickness(int option, double d, double rho) {
    // With option 0, d = 5 and rho = 350 the limits are 70 and 35 * 350 / 200 = 61.3 mm, so 14 d
    // governs; at d = 8 they are 112 and 129.5 and the density term takes over. The other option
    // halves both.
    if (option == 0) return std::max(14.0 * d, (13.0 * d - 30.0) * rho / 200.0);
    return std::max(7.0 * d, (13.0 * d - 30.0) * rho / 400.0);
}

// Member 2 is tested first, so its code wins when both members are too thin. The codes tell the
// option and, for member 2, one or two shear planes apart.
int Check_Nails(const ConnectionInput& in, const Members& m) {
    if (in.predrilled) return 0;
    const int option = in.nail_spacing_option;
    if (Is_Solid_Timber(m.type_2) && m.t2 < Splitting_Thickness(option, in.d, m.rho_2)) {
        if (option == 0) return in.shear_planes == 2 ? 16 : 15;
        return in.shear_planes == 2 ? 20 : 19;
    }
    if (Is_Solid_Timber(m.type_1) && m.t1 < Splitting_Thickness(option, in.d, m.rho_1)) return option == 0 ? 14 : 18;
    return 0;
}

int Check_Connectors(const ConnectionInput& in, const Members& m) {
    const int kind = in.fastener_kind;
    const bool ec5 = Design_Code_Is_EC5();
    // The same kinds as Is_Toothed_Plate in conn_helpers.h; a new toothed kind has to enter both
    // lists.
    const bool toothed = Is_Type(kind, {26, 27, 28, 32, 33});
    if (!ec5 && Is_Type(kind, {26, 27, 28}) && (m.type_1 == 1 || m.type_2 == 1)) return 97;
    if (!ec5) {
        if (m.rho_2 >= 500.0) return 44;
        if (!m.plate_1 && m.rho_1 >= 500.0) return 44;
        // A plate as member 1 leaves member 2 as the one timber part, which must then qualify;
        // without a plate there it is enough that one of the two does.
        if (m.plate_1 ? !Is_Timber_Or_Glulam(m.type_2)
                      : (!Is_Timber_Or_Glulam(m.type_1) && !Is_Timber_Or_Glulam(m.type_2)))
            return 45;
    }
    if ((kind == 25 || kind == 31) && (!ec5 || Annex_Is_German()) &&
        (in.service_class_1 == 3 || in.service_class_2 == 3))
        return 81;
    if (toothed) {
        // The thickness limits scale with the connector's he. With he = 10 a timber joined to a
        // plate needs 22.5 mm in one shear plane and 37.5 mm in two.
        const double he = Get_Connector_Value(kind, in.catalogue_entry, "he");
        const bool two = in.shear_planes == 2;
        if (m.plate_1) {
            if (m.t2 < (two ? 3.75 : 2.25) * he) return two ? 26 : 25;
        } else if (m.plate_2) {
            if (m.t1 < (two ? 3.75 : 2.25) * he) return two ? 26 : 25;
        } else if (two) {
            if (m.t1 < 3.0 * he) return 25;
            if (m.t2 < 3.75 * he) return 26;
        } else {
            if (m.t1 < 2.25 * he || m.t2 < 2.25 * he || m.t1 < 3.0 * he) return 25;
        }
    }
    return 0;
}

int Check_Spax(const ConnectionInput& in, const Members& m) {
    const double d = in.d;
    if (Is_Type(m.type_2, {4, 5, 7, 8, 9})) return 64;
    // Types not named below keep true and so have no minimum at this point.
    bool thick_enough = true;
    if (Is_Type(m.type_1, {0, 1, 2, 3, 13, 14, 15, 17})) thick_enough = m.t1 >= 12.0;
    else if (Is_Type(m.type_1, {4, 7})) thick_enough = m.t1 >= 1.2 * d && m.t1 >= 8.0;
    else if (Is_Type(m.type_1, {8, 9})) thick_enough = m.t1 >= 1.2 * d && m.t1 >= 6.0;
    else if (m.type_1 == 5) thick_enough = m.t1 >= 1.2 * d;
    else if (m.type_1 == 6) thick_enough = m.t1 >= 6.0;
    if (!thick_enough) return 65;
    // Types 5 and 9 are refused at any thickness; the test above merely decides whether 65 or
    // their own code is reported.
    if (m.type_1 == 5) return 27;
    if (m.type_1 == 9) return 28;
    if (Is_Panel_Material(m.type_1)) {
        if (d > 11.9 && in.dk > in.washer_d) return 34;
        if (Is_Veneer_Panel(m.type_1) && m.t1 < 1.2 * d) return 33;
    }
    if (Is_Veneer_Panel(m.type_2) && m.t2 < 1.2 * d) return 33;
    // Kind 13 driven without predrilling needs thickness in steps: 30 mm, 40 mm from d = 10 and 80
    // mm from d = 12. The lowest step comes first, so a 25 mm solid member 1 with d = 12 reports
    // 36, not 38.
    if (in.fastener_kind == 13 && !in.predrilled) {
        const bool solid_1 = Is_Type(m.type_1, {0, 1, 2, 3, 13, 14, 15, 17});
        if (solid_1 && m.t1 < 30.0) return 36;
        if (!m.plate_2 && (solid_1 || m.plate_1) && m.t2 < 30.0) return 39;
        if (d >= 10.0 && d < 12.0) {
            if (solid_1 && m.t1 < 40.0) return 37;
            if (!m.plate_2 && (solid_1 || m.plate_1) && m.t2 < 40.0) return 40;
        }
        if (d >= 12.0) {
            if (!m.plate_1 && m.t1 < 80.0) return 38;
            if (!m.plate_2 && m.t2 < 80.0) return 41;
        }
    }
    if (!in.predrilled) {
        if (m.type_1 == 1 || m.type_2 == 1) return 63;
        // species_restricted lifts the need to predrill from 8 mm on.
        if (d >= 8.0 && !in.species_restricted &&
            (Is_Type(m.type_1, {0, 2, 3, -10}) || Is_Type(m.type_2, {0, 2, 3, -10})))
            return 58;
    }
    if (m.plate_1 && in.shear_planes == 2) return 10;
    if (d < 3.0) return 4;
    if (in.length < 10.0) return 5;
    return 0;
}

// Minimum thickness of a member of an ASSY joint by the screw diameter: 24,
// 30, 40 or 80 mm; `small` is the largest diameter of the first row. Returns
// the row's code when the member is thinner, else 0.
int Assy_Thickness_Code(double d, double t, double small, const std::array<int, 4>& codes) {
    if (d <= small) return t < 24.0 ? codes[0] : 0;
    if (d < 10.0) return t < 30.0 ? codes[1] : 0;
    if (d < 12.0) return t < 40.0 ? codes[2] : 0;
    return t < 80.0 ? codes[3] : 0;
}

int Check_Assy(const ConnectionInput& in, const Members& m) {
    const double d = in.d;
    const int kind = in.fastener_kind;
    if (m.type_1 == 5 || m.type_2 == 5) return 29;
    if (m.type_1 == 9 || m.type_2 == 9) return 31;
    if (kind == 14 && m.plate_1) return 32;
    if (Is_Panel_Material(m.type_1) && m.t1 < 1.2 * d) return 35;
    if (!Is_Type(m.type_1, {4, 7, 8}) && !m.plate_1) {
        // A result of 0 lets the later rules go on. With d = 8 and t1 = 28 the second row applies,
        // 28 is below 30, and the code is 49.
        if (const int code = Assy_Thickness_Code(d, m.t1, 7.99, {47, 49, 50, 51})) return code;
    }
    if (Design_Code_Is_EC5() && m.type_2 == 8) return 30;
    if (!Is_Type(m.type_2, {4, 7, 8, 12, 16})) {
        if (const int code = Assy_Thickness_Code(d, m.t2, 7.9, {48, 53, 54, 55})) return code;
    }
    if (!in.predrilled && d >= 8.0 && !in.species_restricted &&
        (Is_Timber_Or_Glulam(m.type_1) || Is_Timber_Or_Glulam(m.type_2)))
        return 57;
    // Screws that are not stainless: up to 4 mm both members must be in service class 1, above
    // that class 3 is excluded.
    if (!in.stainless) {
        if (d > 4.0 && (in.service_class_1 == 3 || in.service_class_2 == 3)) return 59;
        if (d < 4.001 && (in.service_class_1 != 1 || in.service_class_2 != 1)) return 60;
    }
    if ((kind == 15 || kind == 43) && m.plate_1 && in.shear_planes == 2) return 10;
    if (d < 3.0) return 4;
    if (in.length < 20.0) return 5;
    return 0;
}

}  // namespace

// The order of the tests decides which code is reported, as the first broken rule returns. General
// rules come before those of the fastener's family.
ConnMessageCode Check_Connection_Input(const ConnectionInput& in) {
    Members m{};
    m.type_1 = in.material_type_1;
    m.type_2 = in.material_type_2;
    m.t1 = in.t1;
    m.t2 = in.t2;
    Get_Material_Density(m.type_1, in.grade_1, in.t1, &m.rho_1, &in.user_material.values);
    Get_Material_Density(m.type_2, in.grade_2, in.t2, &m.rho_2, &in.user_material.values);
    m.plate_1 = Is_Metal_Plate(m.type_1) != 0;
    m.plate_2 = Is_Metal_Plate(m.type_2) != 0;

    const int kind = in.fastener_kind;
    const bool ec5 = Design_Code_Is_EC5();
    // These two kinds bypass every rule, even the one on two plates.
    if (kind == -1 || kind == -2) return 0;
    if (in.f_uk < 10.0 && ((kind >= 1 && kind <= 10) || Is_Special_Nail(kind))) return 82;
    if (m.plate_1 && m.plate_2) return 12;
    if (!ec5 && Is_Solid_Timber(m.type_1) && m.t1 < 24.0) return 21;
    if (ec5 && Is_Special_Nail(kind) && !Annex_Is_German()) return 89;

    // A thin member 2 under DIN 1052 is noted but not reported at once: nails return 24 before
    // their splitting test, while the other families give precedence to their own code and reach
    // 24 at the end.
    const bool thin_middle = !ec5 && Is_Solid_Timber(m.type_2) && m.t2 < 24.0;
    int code = 0;
    if (kind == 0 || kind == 1 || Is_Special_Nail(kind)) {
        if (thin_middle) return 24;
        code = Check_Nails(in, m);
    } else if (Is_Ring_Or_Disc_Connector(kind)) {
        code = Check_Connectors(in, m);
    } else if (Is_Spax_Screw(kind)) {
        code = Check_Spax(in, m);
    } else if (Is_Assy_Screw(kind)) {
        code = Check_Assy(in, m);
    }
    if (code != 0) return code;
    return thin_middle ? 24 : 0;
}
