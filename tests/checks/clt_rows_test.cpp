#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "checks/detail_points.h"
#include "checks/ec5_point_check.h"
#include "checks/utilisation_rows.h"

namespace {

struct CltRows : ::testing::Test {
    void SetUp() override {
        Make_Beam({4.0, 4.0});
        Reset_Detail_Points();
        Reset_Utilisation_Rows();
        Create_Clt_Utilisation_Rows();
    }
    void TearDown() override {
        Reset_Detail_Points();
        Reset_Utilisation_Rows();
        Reset_Bar_List();
    }
};

CltDesignValues Values(double total, double bending, double shear) {
    CltDesignValues v;
    v.eta_max = total;
    v.eta_bending = bending;
    v.eta_shear = shear;
    return v;
}

TEST_F(CltRows, DetailRowsWithinATenthOfAMillimetreAndStrictSummaries) {
    // detail bar points at 1.000005 m and at 1.00001 m from bar 1's start
    Detail_Points().bar_points.push_back({1, 0, 1, 1.000005, DETAIL_BAR_DEFAULT_SCOPE});
    Detail_Points().bar_points.push_back({1, 0, 1, 1.00001, DETAIL_BAR_DEFAULT_SCOPE});
    PointCheckRecord p;
    p.bar = Bar_At_Index(0);
    p.x = 1.0;
    PointCheckParams params;
    auto& rows = Clt_Utilisation_Rows();
    NchwEC5_Write_Clt_Rows(CHECK_KIND_EC5_ULS, p, params, Values(0.5, 0.5, 0.2), 0.5);
    ASSERT_EQ(rows.count, 8);  // one detail row: only the point 0.000005 m away
    EXPECT_EQ(rows[7].utilisation, 0.5);
    EXPECT_EQ(rows[7].check_kind, CHECK_KIND_EC5_ULS);
    EXPECT_EQ(rows[CLT_ROW_TOTAL].utilisation, 0.5);
    EXPECT_EQ(rows[CLT_ROW_BENDING].utilisation, 0.5);
    EXPECT_EQ(rows[CLT_ROW_SHEAR].utilisation, 0.2);
    EXPECT_EQ(rows[CLT_ROW_ALL].check_kind, CHECK_KIND_EC5_ULS);  // the total row takes the kind of its evaluation
    EXPECT_EQ(rows[CLT_ROW_FIRE_TOTAL].utilisation, 0.0);

    // An equal utilisation elsewhere keeps the first row; a larger one replaces it.
    PointCheckRecord q = p;
    q.x = 3.0;
    NchwEC5_Write_Clt_Rows(CHECK_KIND_EC5_ULS, q, params, Values(0.5, 0.3, 0.4), 0.5);
    EXPECT_EQ(rows[CLT_ROW_TOTAL].point.x, 1.0);
    EXPECT_EQ(rows[CLT_ROW_SHEAR].point.x, 3.0);
    EXPECT_EQ(rows.count, 8);
    NchwEC5_Write_Clt_Rows(CHECK_KIND_EC5_FIRE, q, params, Values(0.7, 0.7, 0.1), 0.7);
    EXPECT_EQ(rows[CLT_ROW_FIRE_TOTAL].utilisation, 0.7);
    EXPECT_EQ(rows[CLT_ROW_ALL].utilisation, 0.7);
    EXPECT_EQ(rows[CLT_ROW_ALL].check_kind, CHECK_KIND_EC5_FIRE);
    EXPECT_EQ(rows[CLT_ROW_TOTAL].utilisation, 0.5);  // the cold rows stay
}

}  // namespace
