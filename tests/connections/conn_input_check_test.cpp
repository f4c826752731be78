/*
 * Checks which code the input check returns for joints that break a rule, with 0 for an accepted
 * joint. Joint builds a sound base record, With returns an altered copy of it, and Check runs a
 * list of such rows and names the failing one. As one code comes back per joint, rows that break
 * several rules also fix the order in which the rules are tested. The applicable rules depend on
 * the design code, so a ScopedDesignCode has to be alive when Check runs.
 */
#include <gtest/gtest.h>

#include "conn_test_util.h"
#include "connections/conn_connection.h"

namespace input_check_tests {

namespace {

// Two softwood C24 members (350 kg/m3) joined by the given fastener.
ConnectionInput Joint(int kind, double d, double t1, double t2) {
    ConnectionInput in;
    // Has to come first: it fills the record with defaults, and the assignments below then replace
    // some of them.
    Init_Fastener_Record(in);
    in.fastener_kind = kind;
    in.d = d;
    in.f_uk = 600;
    in.length = 200;
    in.material_type_1 = 0;
    in.material_type_2 = 0;
    in.t1 = t1;
    in.t2 = t2;
    in.service_class_1 = in.service_class_2 = 1;
    return in;
}

struct Case {
    const char* what;
    ConnectionInput in;
    int code;
};

template <class F>
ConnectionInput With(ConnectionInput in, F change) {
    // in is a copy, so the base joint stays unchanged and can serve the following rows.
    change(in);
    return in;
}

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Check_Connection_Input(c.in), c.code) << c.what;
}

}  // namespace

TEST(ConnInputCheck, GeneralAndNailRulesUnderDinEn1995) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    const ConnectionInput nail = Joint(0, 4, 60, 60);
    // The base nail is 60 mm thick on both sides and meets either splitting rule. Rows that do not
    // set nail_spacing_option fall under the option 1 limit of 28 mm, so 27 fails and 28 passes;
    // with option 0, 50 mm is already too thin. Code 16 replaces 15 for the middle member once
    // there are two shear planes. The joint without a fastener passes even with two plates, a
    // pairing that gives 12 for steel and aluminium with a nail.
    Check({
        {"sound nail joint", nail, 0},
        {"no fastener", With(nail, [](auto& in) { in.fastener_kind = -1; in.material_type_1 = in.material_type_2 = 12; }), 0},
        {"staple without fu", With(Joint(1, 1.5, 60, 60), [](auto& in) { in.f_uk = 0; }), 82},
        {"nail without fu passes", With(nail, [](auto& in) { in.f_uk = 0; }), 0},
        {"steel to aluminium", With(nail, [](auto& in) { in.material_type_1 = 12; in.material_type_2 = 16; }), 12},
        {"special nail with the annex rules", Joint(16, 4, 60, 60), 0},
        // Splitting, option 0: max(14 d, (13 d - 30) rho/200) = 56 mm.
        {"middle member too thin, two planes", With(nail, [](auto& in) { in.nail_spacing_option = 0; in.t2 = 50; in.shear_planes = 2; }), 16},
        {"middle member too thin, one plane", With(nail, [](auto& in) { in.nail_spacing_option = 0; in.t2 = 50; }), 15},
        {"side member too thin", With(nail, [](auto& in) { in.nail_spacing_option = 0; in.t1 = 50; }), 14},
        {"predrilled passes", With(nail, [](auto& in) { in.nail_spacing_option = 0; in.t1 = in.t2 = 20; in.predrilled = 1; }), 0},
        // Option 1: max(7 d, (13 d - 30) rho/400) = 28 mm.
        {"option 1, middle member", With(nail, [](auto& in) { in.t2 = 27; }), 19},
        {"option 1, side member", With(nail, [](auto& in) { in.t1 = 27; }), 18},
        {"option 1, 28 mm pass", With(nail, [](auto& in) { in.t1 = in.t2 = 28; }), 0},
    });
    // The 0 switches the annex rules off, and the same special nail that passed above is now
    // rejected.
    ScopedDesignCode no_annex(ScopedDesignCode::EC5, 0);
    EXPECT_EQ(Check_Connection_Input(Joint(16, 4, 60, 60)), 89);
}

TEST(ConnInputCheck, Din1052MemberThickness) {
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    const ConnectionInput nail = Joint(0, 4, 20, 20);
    // The base thickness of 20 mm breaks the 24 mm minimum on both sides, and the side member is
    // reported first. In the second row t2 = 20 would also fail the splitting rule, but the
    // minimum comes earlier. Two metal members are reported before any thickness.
    Check({
        {"side member below 24 mm", nail, 21},
        {"middle member below 24 mm before splitting", With(nail, [](auto& in) { in.t1 = 30; in.nail_spacing_option = 0; }), 24},
        {"plates: 12 before 21", With(nail, [](auto& in) { in.material_type_1 = 12; in.material_type_2 = 16; }), 12},
        {"bolt: 24 after its family", With(Joint(30, 12, 30, 20), [](auto&) {}), 24},
    });
}

TEST(ConnInputCheck, ScrewSystems) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    // Both base screws are predrilled, which keeps the rules for screws without predrilling out of
    // the way; rows meant to meet those rules set the flag to 0.
    const ConnectionInput spax = With(Joint(11, 6, 60, 80), [](auto& in) { in.predrilled = 1; });
    const ConnectionInput assy = With(Joint(15, 8, 60, 80), [](auto& in) { in.predrilled = 1; });
    // The OSB row also has t1 = 5, below the 12 mm that gives 65 in the next row, so 64 shows that
    // the panel type is tested before the thickness. A 28 mm side member fails for ASSY at d 8 but
    // passes at d 6. The service class rows change one member each, so the less favourable member
    // decides. Both systems report a short screw with 5, though their limits differ: 10 mm for
    // SPAX and 20 mm for ASSY.
    Check({
        {"SPAX sound", spax, 0},
        {"SPAX into OSB", With(spax, [](auto& in) { in.material_type_2 = 4; in.t1 = 5; }), 64},
        {"SPAX side member below 12 mm", With(spax, [](auto& in) { in.t1 = 10; }), 65},
        {"SPAX through gypsum board", With(spax, [](auto& in) { in.material_type_1 = 5; in.grade_1 = 0; in.t1 = 12.5; }), 27},
        {"SPAX 12 mm through a panel without washer", With(spax, [](auto& in) { in.material_type_1 = 6; in.grade_1 = 0; in.d = 12; in.dk = 20; in.washer_d = -1; in.t1 = 20; }), 34},
        {"SPAX through thin plywood", With(spax, [](auto& in) { in.material_type_1 = 6; in.grade_1 = 0; in.t1 = 6.5; }), 33},
        {"SPAX full thread not predrilled, 25 mm side", With(spax, [](auto& in) { in.fastener_kind = 13; in.predrilled = 0; in.t1 = 25; }), 36},
        {"SPAX full thread d 12, 70 mm side", With(spax, [](auto& in) { in.fastener_kind = 13; in.predrilled = 0; in.d = 12; in.t1 = 70; in.species_restricted = 1; }), 38},
        {"SPAX into hardwood not predrilled", With(spax, [](auto& in) { in.predrilled = 0; in.material_type_2 = 1; }), 63},
        {"SPAX d 8 not restricted to spruce", With(spax, [](auto& in) { in.predrilled = 0; in.d = 8; }), 58},
        {"SPAX double shear with side plate", With(spax, [](auto& in) { in.material_type_1 = 12; in.shear_planes = 2; }), 10},
        {"SPAX d below 3", With(spax, [](auto& in) { in.d = 2.5; }), 4},
        {"SPAX shorter than 10 mm", With(spax, [](auto& in) { in.length = 8; }), 5},
        {"ASSY sound", assy, 0},
        {"ASSY with gypsum fibre board", With(assy, [](auto& in) { in.material_type_2 = 9; in.grade_2 = 0; }), 31},
        {"ASSY cylinder head on a plate", With(assy, [](auto& in) { in.fastener_kind = 14; in.material_type_1 = 12; }), 32},
        {"ASSY d 8, side 28 mm", With(assy, [](auto& in) { in.t1 = 28; }), 49},
        {"ASSY d 6, side 28 mm", With(assy, [](auto& in) { in.d = 6; in.t1 = 28; }), 0},
        {"ASSY d 7.95, side 24 mm, middle 29 mm", With(assy, [](auto& in) { in.d = 7.95; in.t1 = 24; in.t2 = 29; }), 53},
        {"ASSY into fibre board", With(assy, [](auto& in) { in.material_type_2 = 8; in.grade_2 = 0; }), 30},
        {"ASSY d 8 not restricted", With(assy, [](auto& in) { in.predrilled = 0; }), 57},
        {"ASSY d 5 in service class 3", With(assy, [](auto& in) { in.d = 5; in.service_class_2 = 3; }), 59},
        {"ASSY d 4 in service class 2", With(assy, [](auto& in) { in.d = 4; in.service_class_1 = 2; }), 60},
        {"ASSY shorter than 20 mm", With(assy, [](auto& in) { in.length = 18; }), 5},
    });
}

TEST(ConnInputCheck, Connectors) {
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    // For connectors, d carries the connector diameter, here 65 mm.
    const ConnectionInput ring = Joint(25, 65, 60, 80);
    // One member of dense timber is enough for 44, as the other stays softwood.
    Check({
        {"ring, service class 3", With(ring, [](auto& in) { in.service_class_1 = 3; }), 81},
        {"ring in dense timber", With(ring, [](auto& in) { in.material_type_2 = 1; in.grade_2 = 0; }), 44},
        {"ring in plywood", With(ring, [](auto& in) { in.material_type_1 = 6; in.grade_1 = 0; in.material_type_2 = 6; in.grade_2 = 0; }), 45},
        {"toothed plate in hardwood", With(ring, [](auto& in) { in.fastener_kind = 26; in.material_type_1 = 1; in.grade_1 = 0; }), 97},
    });
    // Takes over from the DIN 1052 scope, which is still alive; the service class 3 ring rejected
    // with 81 above is accepted here.
    ScopedDesignCode ec5(ScopedDesignCode::EC5, 0);
    EXPECT_EQ(Check_Connection_Input(With(ring, [](auto& in) { in.service_class_1 = 3; })), 0);
}

}  // namespace input_check_tests
