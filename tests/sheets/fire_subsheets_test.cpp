// The protection board and screed sheets run by scripts.

#include "sheets/fire_subsheets.h"

#include "sheets_fixture.h"

namespace {

class FireSubsheetsTest : public SheetTest {};

TEST_F(FireSubsheetsTest, BoardThicknessFollowsTheBoardChosenNow) {
    int kind = 0;
    double d = 12.5, k2 = 0;
    // Gypsum opened, rock wool chosen: 12.5 mm is raised to 20 mm, k2 1.0.
    Script("set 10 1\nscreenshot " + Shot("board.png") + "\npress 8\n");
    EXPECT_EQ(Edit_Protection_Board_Sheet(kind, d, k2), 8);
    EXPECT_TRUE(Shot_Written("board.png"));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(d, 20);
    EXPECT_NEAR(k2, 1.0, 1e-12);
    // Rock wool of 30 mm: 0.84; gypsum of 15 mm: 0.73 (either button stores).
    Script("set 11 30\npress 9\n");
    EXPECT_EQ(Edit_Protection_Board_Sheet(kind, d, k2), 9);
    EXPECT_NEAR(k2, 0.84, 1e-12);
    Script("set 10 0\nset 11 15\npress 8\n");
    Edit_Protection_Board_Sheet(kind, d, k2);
    EXPECT_NEAR(k2, 0.73, 1e-12);
    Script("set 11 0.5\npress 8\n");
    Edit_Protection_Board_Sheet(kind, d, k2);
    EXPECT_EQ(d, 1);
    EXPECT_LE(k2, 1.0);
}

TEST_F(FireSubsheetsTest, ScreedKinds) {
    int kind = 0;
    double weight = 0, modulus = 0;
    Script("set 10 1\nscreenshot " + Shot("screed.png") + "\npress 8\n");
    Edit_Screed_Kind_Sheet(kind, weight, modulus);
    EXPECT_TRUE(Shot_Written("screed.png"));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(weight, 0.22);
    EXPECT_EQ(modulus, 14000);
    Script("set 10 2\npress 9\n");
    Edit_Screed_Kind_Sheet(kind, weight, modulus);
    EXPECT_EQ(weight, 0.23);
    EXPECT_EQ(modulus, 10000);
}

}  // namespace
