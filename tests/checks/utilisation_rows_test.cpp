/*
 * Checks how two process-wide row arrays, the general one and the CLT one, grow, clear and get
 * their fixed summary rows. The arrays outlive a single test, so each test resets them first and
 * again at the end to leave nothing behind for the next.
 */
#include "checks/utilisation_rows.h"

#include <gtest/gtest.h>

#include "model/settings.h"

TEST(UtilisationRows, GrowByAHundredBeforeTheLastSlotAndStartZeroed) {
    Reset_Utilisation_Rows();
    auto& u = Utilisation_Rows();
    // One slot stays spare: an append grows the array once count + 1 reaches the capacity, so 99
    // rows still fit in 100.
    for (int i = 0; i < 99; ++i) ASSERT_EQ(Append_Utilisation_Row(), 1);
    EXPECT_EQ(u.Capacity(), 100);
    EXPECT_EQ(u.count, 99);
    u[98].utilisation = 0.7;
    u[98].stresses[1][2].eta_max = 3.0;
    ASSERT_EQ(Append_Utilisation_Row(), 1);  // the 100th row grows the array
    EXPECT_EQ(u.Capacity(), 200);
    EXPECT_EQ(u.count, 100);
    EXPECT_EQ(u[98].utilisation, 0.7);  // earlier rows kept
    // Rows handed out again after a reset of the count start from zero.
    u.count = 98;
    // Hands out slot 98 again without growth, so the 0.7 and 3.0 written above must be cleared by
    // the append itself.
    ASSERT_EQ(Append_Utilisation_Row(), 1);
    EXPECT_EQ(u[98].utilisation, 0.0);
    EXPECT_EQ(u[98].stresses[1][2].eta_max, 0.0);

    // With 199 rows of 200 the next append has to grow, which is where the armed failure strikes;
    // count and capacity must then stay unchanged.
    u.count = 199;
    Fail_Next_Row_Growth(1);
    EXPECT_EQ(Append_Utilisation_Row(), 0);
    EXPECT_EQ(u.count, 199);
    EXPECT_EQ(u.Capacity(), 200);
    Reset_Utilisation_Rows();
}

TEST(UtilisationRows, ResetDropsAPendingGrowthFailure) {
    Reset_Utilisation_Rows();
    Fail_Next_Row_Growth(1);
    Reset_Utilisation_Rows();
    // A failure still armed here would make this append return 0, since an empty array must grow
    // first.
    ASSERT_EQ(Append_Utilisation_Row(), 1);  // the first append grows the empty array
    EXPECT_EQ(Utilisation_Rows().Capacity(), 100);
    EXPECT_EQ(Utilisation_Rows().count, 1);
    Reset_Utilisation_Rows();
}

TEST(UtilisationRows, SummaryRowsOfBothArrays) {
    Reset_Utilisation_Rows();
    Create_Clt_Utilisation_Rows();
    auto& c = Clt_Utilisation_Rows();
    EXPECT_EQ(c.count, 7);
    EXPECT_EQ(c.Capacity(), 100);
    ASSERT_EQ(Append_Utilisation_Row_Fire(), 1);
    // Index 7 is the appended fire row, behind the seven summary rows.
    c[7].utilisation = 2;
    c[2].utilisation = 1;
    Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
    EXPECT_EQ(c.count, 7);
    EXPECT_EQ(c[2].utilisation, 0.0);
    // Slot 7 now lies beyond count but within the capacity, so this shows that stale rows are
    // cleared too.
    EXPECT_EQ(c[7].utilisation, 0.0);
    EXPECT_EQ(c[2].check_kind, 0x10000);
    EXPECT_EQ(c[5].check_kind, 0x80000);
    EXPECT_EQ(c[6].check_kind, -1);
    // The hex escape ends at the h; a letter from a to f there would be read as part of it.
    EXPECT_EQ(c[2].label, "Maximale Ausnutzung Tragf\x84higkeit");  // code page 850
    auto& u = Utilisation_Rows();
    EXPECT_EQ(u.count, 6);
    EXPECT_EQ(u[0].label, "Maximale Ausnutzung");
    EXPECT_EQ(u[4].label, "Ausnutzung Verbindungsmittel");
    EXPECT_EQ(u[5].label, "Ausnutzung Stegbeulen");
    EXPECT_TRUE(u[2].label.empty());
    Prepare_Utilisation_Rows(VARIANT_REINFORCED_BEAM);
    EXPECT_EQ(u.count, 0);
    Reset_Utilisation_Rows();
}
