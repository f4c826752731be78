// Families of fastener kinds and material types, and a few lookups of the
// connection module.

#include "connections/conn_predicates.h"

#include <array>
#include <cmath>

#include "connections/conn_records.h"

// Sorts integer kind and material codes into families by fixed ranges; a code outside them yields
// 0, and nothing here keeps state. The wider nail and screw tests call the narrower ones, so a
// kind added to Is_Special_Nail also passes Is_Nail_Or_Screw and Is_Nail_Staple_Or_Screw.
// Is_Screw_System, Is_Dowel_Type_Kind and Get_Design_Kind spell out their own ranges and must be
// extended separately. The last two functions overwrite a record's common fields, so they have to
// run before its diameter is read for a user-defined screw.
int Is_Wood_Screw(int kind) { return kind >= 2 && kind <= 10; }

int Is_Spax_Screw(int kind) { return kind == 11 || kind == 12 || kind == 13 || kind == 44; }

int Is_Assy_Screw(int kind) { return kind == 14 || kind == 15 || kind == 43; }

// Kinds 11 and 12 fall through to 0. Each type argument counts only for its own user-defined kind,
// 43 or 44, and is ignored otherwise.
int Is_Full_Thread_Screw(int kind, int assy_type, int spax_type) {
    if (kind == 13 || kind == 14 || kind == 15) return 1;
    if (kind == 43) return assy_type >= 1 && assy_type <= 3;
    if (kind == 44) return spax_type == 1 || spax_type == 2;
    return 0;
}

int Has_Countersunk_Head(int kind, int user_type) {
    if (kind == 11 || kind == 13 || kind == 15) return 1;
    if (kind == 43) return user_type < 4;
    if (kind == 44) return user_type == 2 || user_type == 4;
    return 0;
}

int Is_Special_Nail(int kind) {
    return (kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42) || kind == 45 || kind == 46;
}

int Is_Nail_Or_Special_Nail(int kind) { return kind == 0 || Is_Special_Nail(kind); }

int Is_Screw_System(int kind) { return (kind >= 11 && kind <= 15) || kind == 43 || kind == 44; }

int Is_Nail_Or_Screw(int kind) {
    return kind == 0 || (kind >= 2 && kind <= 15) || Is_Special_Nail(kind) || kind == 43 || kind == 44;
}

int Is_Nail_Staple_Or_Screw(int kind) { return kind == 1 || Is_Nail_Or_Screw(kind); }

int Is_Nail_Staple_Or_Screw_B(int kind) { return Is_Nail_Staple_Or_Screw(kind); }

int Is_Ring_Or_Disc_Connector(int kind) { return (kind >= 25 && kind <= 28) || (kind >= 31 && kind <= 33); }

int Is_Dowel_Type_Kind(int kind) { return (kind >= 0 && kind <= 24) || (kind >= 34 && kind <= 46); }

int Get_Design_Kind(int kind, double d) {
    // The margin of 0.001 keeps a 6 mm screw on the nail side despite rounding: d = 6.0 gives 0, d
    // = 7 gives 30.
    if ((kind >= 2 && kind <= 15) || kind == 43 || kind == 44) return d > 6.001 ? 30 : 0;
    return kind;
}

int Is_Panel_Material(int type) {
    return (type >= 4 && type <= 11) || type == 18 || type == 19 || (type >= -13 && type <= -10);
}

int Is_Board_Material(int type) { return type == 4 || type == 5 || type == 7 || type == 8 || type == 9; }

int Is_I_Joist_Material(int type) { return type == -13 || type == -12; }

int Is_Solid_Timber(int type) { return type == 0 || type == 1 || type == -10; }

int Is_Metal_Plate(int type) { return type == 12 || type == 16; }

int Is_Glulam(int type) { return type == 2 || type == 3; }

int Is_Lvl_Material(int type) {
    return type == -11 || type == 10 || type == 11 || type == 17 || type == 18 || type == 19;
}

int Is_Timber_Or_Glulam(int type) { return (type >= 0 && type <= 3) || type == -10; }

int Get_Loading_Mode(int type, double x) {
    // Both bounds are open, so x = 1.0 already counts as perpendicular. Types that return 5 ignore
    // x.
    const bool parallel = x > -1.0 && x < 1.0;
    if (type == -11 || (type >= 7 && type <= 11) || type == 18 || type == 19) return 5;
    if ((type >= 0 && type <= 3) || type == 17) return parallel ? 6 : 7;
    if (type >= 4 && type <= 6) return parallel ? 2 : 3;
    return -1;
}

double Lookup_Screw_Diameter_Table(int table, double d) {
    static constexpr std::array<double, 9> nominal = {4, 4.5, 5, 6, 7, 8, 10, 12, 14};
    static constexpr std::array<double, 9> table1 = {3, 3.5, 3.5, 4, 5, 6, 7, 8, 9};
    static constexpr std::array<double, 9> other = {2.5, 2.5, 3, 4, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < nominal.size(); ++i) {
        // Nominal sizes lie at least 0.5 apart, so at most one row can match. For d = 4.45 the 4.5
        // row gives 3.5 from table 1 and 2.5 from the other.
        if (std::fabs(d - nominal[i]) <= 0.1) return table == 1 ? table1[i] : other[i];
    }
    return -1.0;
}

namespace {
void Apply_User_Screw(ConnectionInput& in, const UserScrewValues& u) {
    in.screw_angle = u.screw_angle;
    in.d = u.d;
    in.d1 = u.d1;
    in.dk = u.dk;
    in.length = u.length;
    in.l_ef = u.thread_length_point;
    in.stainless = u.stainless;
    in.washer_d = u.washer ? u.washer_d : -1.0;
}
}  // namespace

// The block itself stays unchanged, so a second call gives the same record.
void Apply_User_Assy_Values(ConnectionInput& in) {
    if (in.fastener_kind == 43) Apply_User_Screw(in, in.user_assy);
}

void Apply_User_Spax_Values(ConnectionInput& in) {
    if (in.fastener_kind == 44) Apply_User_Screw(in, in.user_spax);
}
