/*
 * Pins the classification functions that sort fasteners and materials by integer code, then two
 * lookups and the copying of user-defined screw values into the common input record. The
 * predicates are compared with exactly 0 or 1, so returning another non-zero value for "yes" would
 * fail.
 */
#include <gtest/gtest.h>

#include "connections/conn_predicates.h"
#include "connections/conn_records.h"

TEST(ConnPredicates, FastenerFamilies) {
    struct Case {
        int kind;
        int wood_screw, special_nail, nail_or_screw, nail_staple_screw, connector;
    };
    // The kinds sit mostly at the edges of the families, such as 10/11, 24/25 and 46/47. Kind 1
    // alone separates the last two fastener groups: it counts in Is_Nail_Staple_Or_Screw but not
    // in Is_Nail_Or_Screw. Kind -1 belongs to no family.
    const Case cases[] = {
        {0, 0, 0, 1, 1, 0},  {1, 0, 0, 0, 1, 0},  {2, 1, 0, 1, 1, 0},  {10, 1, 0, 1, 1, 0}, {11, 0, 0, 1, 1, 0},
        {16, 0, 1, 1, 1, 0}, {24, 0, 1, 1, 1, 0}, {25, 0, 0, 0, 0, 1}, {29, 0, 0, 0, 0, 0}, {30, 0, 0, 0, 0, 0},
        {31, 0, 0, 0, 0, 1}, {33, 0, 0, 0, 0, 1}, {34, 0, 1, 1, 1, 0}, {42, 0, 1, 1, 1, 0}, {43, 0, 0, 1, 1, 0},
        {44, 0, 0, 1, 1, 0}, {45, 0, 1, 1, 1, 0}, {46, 0, 1, 1, 1, 0}, {47, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Is_Wood_Screw(c.kind), c.wood_screw);
        EXPECT_EQ(Is_Special_Nail(c.kind), c.special_nail);
        EXPECT_EQ(Is_Nail_Or_Screw(c.kind), c.nail_or_screw);
        EXPECT_EQ(Is_Nail_Staple_Or_Screw(c.kind), c.nail_staple_screw);
        EXPECT_EQ(Is_Ring_Or_Disc_Connector(c.kind), c.connector);
    }
    // The further arguments are read according to the kind: for 43 the value 3 means full thread
    // and 4 does not.
    EXPECT_EQ(Is_Full_Thread_Screw(43, 3, 0), 1);
    EXPECT_EQ(Is_Full_Thread_Screw(43, 4, 0), 0);
    EXPECT_EQ(Is_Full_Thread_Screw(44, 0, 2), 1);
    EXPECT_EQ(Is_Full_Thread_Screw(12, 0, 0), 0);
    EXPECT_EQ(Has_Countersunk_Head(44, 4), 1);
    EXPECT_EQ(Has_Countersunk_Head(43, 4), 0);
    EXPECT_EQ(Has_Countersunk_Head(12, 0), 0);
}

TEST(ConnPredicates, DesignKindSwitchesToBoltRulesAboveSixMillimetres) {
    EXPECT_EQ(Get_Design_Kind(2, 6.0), 0);
    // The limit is strict and tight: 6.0 keeps nail rules, 6.002 already gives kind 30.
    // Calc_Min_Spacings switches later, with 6.01 still on nail rules.
    EXPECT_EQ(Get_Design_Kind(2, 6.002), 30);
    EXPECT_EQ(Get_Design_Kind(15, 8.0), 30);
    EXPECT_EQ(Get_Design_Kind(43, 7.0), 30);
    // Kinds 0 and 29 keep their own number whatever the diameter here.
    EXPECT_EQ(Get_Design_Kind(0, 8.0), 0);
    EXPECT_EQ(Get_Design_Kind(29, 12.0), 29);
}

TEST(ConnPredicates, MaterialGroupsAndLoadingModes) {
    EXPECT_EQ(Is_Panel_Material(17), 0);
    // The groups overlap: type -10 is both panel material and solid timber, so the order in which
    // a caller asks matters.
    EXPECT_EQ(Is_Panel_Material(-10), 1);
    EXPECT_EQ(Is_Panel_Material(12), 0);
    EXPECT_EQ(Is_Solid_Timber(-10), 1);
    EXPECT_EQ(Is_Solid_Timber(2), 0);
    EXPECT_EQ(Is_Metal_Plate(16), 1);
    EXPECT_EQ(Is_Board_Material(6), 0);
    EXPECT_EQ(Is_Lvl_Material(17), 1);
    EXPECT_EQ(Is_Timber_Or_Glulam(4), 0);
    EXPECT_EQ(Get_Loading_Mode(0, 0.0), 6);
    EXPECT_EQ(Get_Loading_Mode(0, 1.0), 7);
    EXPECT_EQ(Get_Loading_Mode(6, 0.5), 2);
    EXPECT_EQ(Get_Loading_Mode(10, 3.0), 5);
    // -1 reports that no loading mode fits the first argument.
    EXPECT_EQ(Get_Loading_Mode(12, 0.0), -1);
}

TEST(ConnPredicates, ScrewDiameterTable) {
    // The first argument picks the column: 4.05 gives 3.0 with 1 and 2.5 with 0. A size without an
    // entry gives -1, which must not be used as a diameter.
    EXPECT_DOUBLE_EQ(Lookup_Screw_Diameter_Table(1, 4.05), 3.0);
    EXPECT_DOUBLE_EQ(Lookup_Screw_Diameter_Table(0, 4.05), 2.5);
    EXPECT_DOUBLE_EQ(Lookup_Screw_Diameter_Table(1, 14.0), 9.0);
    EXPECT_DOUBLE_EQ(Lookup_Screw_Diameter_Table(0, 16.0), -1.0);
    EXPECT_DOUBLE_EQ(Lookup_Screw_Diameter_Table(1, 5.5), -1.0);
}

TEST(ConnPredicates, UserScrewValuesReplaceTheCommonFields) {
    ConnectionInput in;
    Init_Fastener_Record(in);
    in.fastener_kind = 43;
    // Preset so that the -1 below proves the field was overwritten, not just left at its default.
    in.washer_d = 32.0;
    // The values are positional, so reordering the struct's fields would shift them without a
    // compile error wherever the types still fit.
    in.user_assy = {1, 8.0, 5.0, 14.0, 200.0, 180.0, 45.0, 1, 0, 24.0, {}};
    Apply_User_Assy_Values(in);
    EXPECT_DOUBLE_EQ(in.d, 8.0);
    EXPECT_DOUBLE_EQ(in.l_ef, 180.0);
    EXPECT_DOUBLE_EQ(in.screw_angle, 45.0);
    EXPECT_EQ(in.stainless, 1);
    EXPECT_DOUBLE_EQ(in.washer_d, -1.0);  // washer switch off

    ConnectionInput other;
    Init_Fastener_Record(other);  // kind 30: untouched
    other.user_spax.d = 99.0;
    Apply_User_Spax_Values(other);
    EXPECT_DOUBLE_EQ(other.d, 2.8);
}
