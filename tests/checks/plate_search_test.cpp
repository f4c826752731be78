// Largest deflection of the floor plate under a moving point load.
#include "checks/plate_model.h"
#include "checks/plate_search.h"
#include "checks/plate_solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class PlateSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Plate_Module_State();
        Reset_Plate_Search_State();
        plate.a = 500.0;
        plate.b = 300.0;
        plate.t = 2.2;
        plate.E = 4e6;
        plate.G = 2e5;
        Plate_Set_Line_Counts(plate, 0, 3);
        for (int k = 0; k < 3; ++k) {
            PlateLine* joist = Plate_Get_Beam(plate, k);
            joist->position = 75.0 * (k + 1);
            joist->E = 1.1e7;
            joist->A = 6.0 * 22.0;
            joist->I = 6.0 * 22.0 * 22.0 * 22.0 / 12.0;
        }
        control.nx = 9;
        control.ny = 9;
    }
    void TearDown() override {
        Reset_Plate_Module_State();
        Reset_Plate_Search_State();
    }
    PlateModel plate;
    PlateSolverControl control;
};

TEST_F(PlateSearchTest, RefusedWithoutFactorisedPlate) {
    PlateSearchResult result;
    result.w = 5.0;
    EXPECT_FALSE(Plate_Find_Max_Deflection(1.0, 250.0, 150.0, 250.0, 150.0, nullptr, result));
    EXPECT_EQ(result.w, 0.0);
    EXPECT_EQ(result.iterations, 0);
    EXPECT_EQ(Plate_Deflection(250.0, 150.0), 0.0);
}

TEST_F(PlateSearchTest, SymmetricSpanConvergesAtFirstRepetition) {
    ASSERT_TRUE(Plate_Prepare_Static(plate, control));
    PlateSearchParams params{100, 1e-5};
    PlateSearchResult result;
    ASSERT_TRUE(Plate_Find_Max_Deflection(1.0, 250.0, 150.0, 250.0, 150.0, &params, result));
    EXPECT_EQ(result.iterations, 2);
    EXPECT_EQ(result.residual, 0.0);
    EXPECT_DOUBLE_EQ(result.x_load, 250.0);
    EXPECT_DOUBLE_EQ(result.x_w, 250.0);
    ASSERT_TRUE(Plate_Set_Point_Load(1.0, 250.0, 150.0));
    EXPECT_DOUBLE_EQ(result.w, Plate_Deflection(250.0, 150.0));
    EXPECT_GT(result.w, 0.0);
}

TEST_F(PlateSearchTest, OffCentreStartFindsTheCentre) {
    ASSERT_TRUE(Plate_Prepare_Static(plate, control));
    PlateSearchParams params{100, 1e-5};
    PlateSearchResult result;
    ASSERT_TRUE(Plate_Find_Max_Deflection(1.0, 140.0, 150.0, 160.0, 150.0, &params, result));
    // the search stops on a flat enough slope: the flat maximum is met to within a centimetre
    EXPECT_NEAR(result.x_load, 250.0, 1.0);
    EXPECT_NEAR(result.x_w, 250.0, 1.0);
    EXPECT_GT(result.iterations, 1);
    EXPECT_LE(result.residual, 1e-5);
    ASSERT_TRUE(Plate_Set_Point_Load(1.0, 250.0, 150.0));
    EXPECT_NEAR(result.w, Plate_Deflection(250.0, 150.0), 1e-5 * result.w);
}

TEST_F(PlateSearchTest, EvaluationLimitReachesTheSolver) {
    ASSERT_TRUE(Plate_Prepare_Static(plate, control));
    PlateSearchResult result;
    // one iteration of two searches, each stopped after its first evaluations
    PlateSearchParams one{1, 1e-9};
    ASSERT_TRUE(Plate_Find_Max_Deflection(1.0, 140.0, 150.0, 160.0, 150.0, &one, result));
    EXPECT_EQ(result.iterations, 1);
    const long limited = Plate_Search_State().evaluations;
    EXPECT_LE(limited, 2 * 3);
    // no iterations asked: one iteration, the solver's own limit of 200 evaluations
    Reset_Plate_Search_State();
    PlateSearchParams none{0, 1e-9};
    ASSERT_TRUE(Plate_Find_Max_Deflection(1.0, 140.0, 150.0, 160.0, 150.0, &none, result));
    EXPECT_EQ(result.iterations, 1);
    EXPECT_GT(Plate_Search_State().evaluations, limited);
}

TEST_F(PlateSearchTest, TwoDimensionalSearchesFindTheCentre) {
    PlateSearchResult result;
    EXPECT_FALSE(Plate_Find_Max_Deflection_2D(1.0, 200.0, 120.0, 200.0, 120.0, nullptr, result));
    EXPECT_FALSE(Plate_Max_Deflection_For_Load(1.0, 250.0, 150.0, 200.0, 120.0, nullptr, result));
    ASSERT_TRUE(Plate_Prepare_Static(plate, control));
    PlateSearchParams params{100, 1e-6};
    ASSERT_TRUE(Plate_Find_Max_Deflection_2D(1.0, 200.0, 120.0, 220.0, 130.0, &params, result));
    // the thin plate between the joists gives more than the centre joist:
    // the search leaves the joist line and ends with load and deflection together
    EXPECT_NEAR(result.x_load, 250.0, 1.0);
    EXPECT_NEAR(result.x_w, 250.0, 1.0);
    EXPECT_NEAR(result.y_w, result.y_load, 0.1);
    EXPECT_GT(std::fabs(result.y_w - 150.0), 10.0);
    EXPECT_LT(std::fabs(result.y_w - 150.0), 75.0);
    const double w_found = result.w;
    ASSERT_TRUE(Plate_Set_Point_Load(1.0, result.x_load, result.y_load));
    EXPECT_NEAR(Plate_Deflection(result.x_w, result.y_w), w_found, 1e-9 * w_found);
    EXPECT_NEAR(Plate_Slope_Y(result.x_w, result.y_w), 0.0, 1e-4);
    ASSERT_TRUE(Plate_Set_Point_Load(1.0, 250.0, 150.0));
    EXPECT_GT(w_found, Plate_Deflection(250.0, 150.0));
    // a fixed centre load: its largest deflection lies under it
    ASSERT_TRUE(Plate_Max_Deflection_For_Load(1.0, 250.0, 150.0, 210.0, 125.0, &params, result));
    EXPECT_EQ(result.x_load, 250.0);
    EXPECT_NEAR(result.x_w, 250.0, 1.0);
    EXPECT_NEAR(result.y_w, 150.0, 1.0);
    ASSERT_TRUE(Plate_Max_Deflection_Along_X(1.0, 250.0, 150.0, 200.0, 150.0, &params, result));
    EXPECT_NEAR(result.x_w, 250.0, 1.0);
    EXPECT_EQ(result.y_w, 150.0);
    // reported the other way round: the load at the point found
    ASSERT_TRUE(Plate_Load_For_Max_Deflection_2D(1.0, 250.0, 150.0, 210.0, 125.0, &params, result));
    EXPECT_NEAR(result.x_load, 250.0, 1.0);
    EXPECT_EQ(result.x_w, 250.0);
    EXPECT_EQ(result.y_w, 150.0);
}

TEST_F(PlateSearchTest, MomentLoadDeflectionIsReciprocalToTheSlope) {
    EXPECT_EQ(Plate_Moment_Load_Deflection_X(1.0, 100.0, 150.0, 250.0, 150.0), 0.0);
    ASSERT_TRUE(Plate_Prepare_Static(plate, control));
    ASSERT_TRUE(Plate_Set_Point_Load(1.0, 250.0, 120.0));
    // Maxwell–Betti: w at A of a moment at B equals the slope at B under a unit load at A
    const double slope_x = Plate_Slope_X(100.0, 150.0), slope_y = Plate_Slope_Y(100.0, 150.0);
    const double w_x = Plate_Moment_Load_Deflection_X(1.0, 100.0, 150.0, 250.0, 120.0);
    const double w_y = Plate_Moment_Load_Deflection_Y(1.0, 100.0, 150.0, 250.0, 120.0);
    EXPECT_NEAR(w_x, slope_x, 1e-9 * std::fabs(slope_x));
    EXPECT_NEAR(w_y, slope_y, 1e-9 * std::fabs(slope_y) + 1e-12);
    EXPECT_NE(w_x, 0.0);
    // the point load stays set
    EXPECT_EQ(Plate_Slope_X(100.0, 150.0), slope_x);
}

}  // namespace
