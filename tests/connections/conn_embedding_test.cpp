/*
 * Checks the embedding strengths of the two members of a joint, then the yield moments, thread
 * diameters and tabulated capacities of fasteners. The embedding tables are lists of Case rows
 * that Check feeds one by one into Calc_Embedding_Strengths, comparing both strengths and the
 * returned code. Expected strengths come from small local formulas or are written out in the row,
 * so they do not depend on the library code under test. The calls take no design code as an
 * argument; where the result depends on it, a ScopedDesignCode must be alive around the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "conn_test_util.h"
#include "connections/conn_embedding.h"
#include "connections/conn_yield.h"

namespace embedding_tests {

namespace {

// Embedding strengths written out from the standards.
double Nail_Timber(double rho, double d) { return 0.082 * rho * std::pow(d, -0.3); }      // EN (8.15)
double Nail_Predrilled(double rho, double d) { return 0.082 * (1 - 0.01 * d) * rho; }     // EN (8.16)
// k90 acts through the sine term, so it has no effect at 0 degrees, and k90 = 1 gives the
// predrilled nail value at every angle. For rho 350, d 12, k90 1.53 and 90 degrees: 0.082 * 0.88 *
// 350 / 1.53 = 16.5.
double Bolt_Alpha(double rho, double d, double k90, double alpha_deg) {                   // EN (8.31), (8.32)
    const double s = std::sin(Rad(alpha_deg)), c = std::cos(Rad(alpha_deg));
    return 0.082 * (1 - 0.01 * d) * rho / (k90 * s * s + c * c);
}

struct Case {
    const char* what;
    // The kinds used in the rows are 0 nail, 1 staple, 2 wood screw, 29 dowel and 30 bolt.
    int kind;
    double d;
    int predrilled;
    double alpha_1, alpha_2;  // degrees
    double t1, t2, rho_1, rho_2;
    // Among the types in the rows, 0 is softwood, 1 hardwood, 2 glulam, 4 OSB, 5 gypsum board, 6
    // plywood and 12 a steel plate.
    int type_1, type_2;
    double fh_1, fh_2;
    // 158 reports that member 1 has no rule and 159 that member 2 has none; with both missing, 159
    // is returned. A strength of 0 does not imply an error: the central plate under the nail rules
    // has 0 with code 0.
    int code;
};

void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    // Zero is a valid expected strength, so the outputs start at -1 to expose a call that leaves
    // them unwritten.
    double f1 = -1, f2 = -1;
    // Rad converts the row's degrees, as the function works in radians. The two zeros and two null
    // pointers leave out the I-joist flags and user laws, which have their own test below.
    const int code = Calc_Embedding_Strengths(&f1, &f2, c.kind, c.d, c.predrilled, Rad(c.alpha_1), Rad(c.alpha_2),
                                              c.t1, c.t2, c.rho_1, c.rho_2, c.type_1, c.type_2, 0, 0, nullptr,
                                              nullptr);
    EXPECT_NEAR(f1, c.fh_1, 1e-9);
    EXPECT_NEAR(f2, c.fh_2, 1e-9);
    EXPECT_EQ(code, c.code);
}

}  // namespace

TEST(ConnEmbedding, DinEn1995NailsScrewsDowelsAndBolts) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    // Some rows sit on a limit. Wood screws keep the nail rules up to 6.01 and change to the bolt
    // rules at 6.0101, and the 6.01 row is loaded at 90 degrees to show that the nail rule ignores
    // the angle. Two solid softwood members of 350 and 380 kg/m3 both get the value for 350,
    // whereas glulam of 385 beside softwood keeps its own. The literal 1.53 is k90 = 1.35 + 0.015
    // * 12.
    const Case cases[] = {
        {"nail, two softwood members: the smaller density", 0, 4, 0, 0, 0, 40, 40, 350, 380, 0, 0,
         Nail_Timber(350, 4), Nail_Timber(350, 4), 0},
        {"nail predrilled", 0, 5, 1, 0, 0, 40, 40, 350, 350, 0, 0, Nail_Predrilled(350, 5), Nail_Predrilled(350, 5), 0},
        {"nail, glulam keeps its own density", 0, 4, 0, 0, 0, 40, 40, 350, 385, 0, 2, Nail_Timber(350, 4),
         Nail_Timber(385, 4), 0},
        {"nail, plywood (8.20)", 0, 3.1, 0, 0, 0, 15, 40, 400, 350, 6, 0, 0.11 * 400 * std::pow(3.1, -0.3),
         Nail_Timber(350, 3.1), 0},
        {"nail, OSB (8.22)", 0, 3.1, 0, 0, 0, 15, 40, 550, 350, 4, 0, 65 * std::pow(3.1, -0.7) * std::pow(15, 0.1),
         Nail_Timber(350, 3.1), 0},
        {"nail, hardboard (8.21)", 0, 3.1, 0, 0, 0, 8, 40, 800, 350, 8, 0, 30 * std::pow(3.1, -0.3) * std::pow(8, 0.6),
         Nail_Timber(350, 3.1), 0},
        {"staple", 1, 1.53, 0, 0, 0, 40, 40, 350, 350, 0, 0, Nail_Timber(350, 1.53), Nail_Timber(350, 1.53), 0},
        {"wood screw d = 6: nail rules", 2, 6, 0, 0, 0, 40, 40, 350, 350, 0, 0, Nail_Timber(350, 6),
         Nail_Timber(350, 6), 0},
        {"wood screw d = 6.01: nail rules", 2, 6.01, 0, 90, 90, 40, 40, 350, 350, 0, 0, Nail_Timber(350, 6.01),
         Nail_Timber(350, 6.01), 0},
        {"wood screw d = 6.0101: bolt rules", 2, 6.0101, 0, 90, 90, 40, 40, 350, 350, 0, 0,
         Bolt_Alpha(350, 6.0101, 1.35 + 0.015 * 6.0101, 90), Bolt_Alpha(350, 6.0101, 1.35 + 0.015 * 6.0101, 90), 0},
        {"dowel in softwood at 30 degrees", 29, 12, 0, 30, 0, 60, 100, 350, 350, 0, 0,
         Bolt_Alpha(350, 12, 1.35 + 0.18, 30), Bolt_Alpha(350, 12, 1.35 + 0.18, 0), 0},
        {"bolt in hardwood and glulam", 30, 16, 0, 90, 45, 60, 100, 530, 385, 1, 2, Bolt_Alpha(530, 16, 0.90 + 0.24, 90),
         Bolt_Alpha(385, 16, 1.35 + 0.24, 45), 0},
        {"bolt in LVL", 30, 12, 0, 90, 90, 60, 100, 480, 480, 19, -11, Bolt_Alpha(480, 12, 1.30 + 0.18, 90),
         Bolt_Alpha(480, 12, 1.30 + 0.18, 90), 0},
        {"bolt in plywood (8.36) and OSB (8.37)", 30, 12, 0, 90, 90, 20, 18, 450, 550, 6, 4, 0.11 * (1 - 0.12) * 450,
         50 * std::pow(12, -0.6) * std::pow(18, 0.2), 0},
        {"bolt, Kerto-S", 30, 12, 0, 90, 0, 51, 51, 480, 480, 10, 10, 37 * (1 - 0.12) / (1.30 + 0.18), 37 * (1 - 0.12),
         0},
        {"steel plate as member 1 takes member 2's value", 30, 12, 0, 0, 90, 8, 100, 0, 385, 12, 2,
         Bolt_Alpha(385, 12, 1.53, 90), Bolt_Alpha(385, 12, 1.53, 90), 0},
        {"central plate under the bolt rules takes member 1's value", 30, 12, 0, 90, 0, 100, 8, 385, 0, 2, 12,
         Bolt_Alpha(385, 12, 1.53, 90), Bolt_Alpha(385, 12, 1.53, 90), 0},
        {"central plate under the nail rules has none", 0, 4, 0, 0, 0, 40, 3, 350, 0, 0, 12, Nail_Timber(350, 4), 0, 0},
        {"gypsum board as member 1 with a bolt", 30, 12, 0, 0, 0, 12.5, 100, 680, 350, 5, 0, 0,
         Bolt_Alpha(350, 12, 1.53, 0), 158},
        {"no member with a rule", 30, 12, 0, 0, 0, 12.5, 12.5, 680, 680, 5, 8, 0, 0, 159},
        {"type -10 outside the solid pair has no nail rule", 0, 4, 0, 0, 0, 40, 40, 350, 385, -10, 2, 0,
         Nail_Timber(385, 4), 158},
    };
    for (const Case& c : cases) Check(c);
}

TEST(ConnEmbedding, Din1052SetsK90ToOneUpToEightMillimetres) {
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    // The dowel rows enclose the 8 mm limit: at d = 8 the value at 90 degrees equals the
    // predrilled nail value and note 1008 is returned, while at 8.00002 k90 jumps to about 1.47
    // and the note is gone. The 7 mm screw uses the predrilled formula although its predrilled
    // flag is 0. A missing strength takes precedence over the note, since there is one return
    // value for both.
    const Case cases[] = {
        {"nail", 0, 4, 0, 0, 0, 40, 40, 350, 380, 0, 0, Nail_Timber(350, 4), Nail_Timber(350, 4), 0},
        {"wood screw d = 7: predrilled nail rules", 2, 7, 0, 0, 0, 40, 40, 350, 350, 0, 0, Nail_Predrilled(350, 7),
         Nail_Predrilled(350, 7), 0},
        {"dowel d = 8 at 90 degrees: k90 = 1", 29, 8, 0, 90, 90, 60, 100, 350, 350, 0, 0, Nail_Predrilled(350, 8),
         Nail_Predrilled(350, 8), 1008},
        {"dowel d = 8.00002: k90 by the diameter", 29, 8.00002, 0, 90, 90, 60, 100, 350, 350, 0, 0,
         Bolt_Alpha(350, 8.00002, 1.35 + 0.015 * 8.00002, 90), Bolt_Alpha(350, 8.00002, 1.35 + 0.015 * 8.00002, 90),
         0},
        {"bolt d = 12", 30, 12, 0, 90, 0, 60, 100, 380, 380, 0, 0, Bolt_Alpha(380, 12, 1.53, 90),
         Bolt_Alpha(380, 12, 1.53, 0), 0},
        {"member 2 without a value hides the note 1008", 29, 8, 0, 0, 0, 60, 12.5, 350, 680, 0, 5,
         Nail_Predrilled(350, 8), 0, 159},
    };
    for (const Case& c : cases) Check(c);
}

TEST(ConnEmbedding, UserLawAndIJoistFlags) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    // The first three numbers are the factor and the exponents of diameter and thickness; the last
    // one marks the law as defined. With d 4 and t 15 this gives 20 * 0.660 * 1.311 = 17.3. Type
    // -999 selects the law.
    const EmbeddingLaw law{20.0, -0.3, 0.1, 0.0, 1};
    double f1 = 0, f2 = 0;
    EXPECT_EQ(Calc_Embedding_Strengths(&f1, &f2, 0, 4, 0, 0, 0, 15, 40, 500, 350, -999, 0, 0, 0, &law, nullptr), 0);
    EXPECT_NEAR(f1, 20.0 * std::pow(4, -0.3) * std::pow(15, 0.1), 1e-12);
    const EmbeddingLaw undefined{20.0, -0.3, 0.1, 0.0, 0};
    // Same numbers but marked undefined, so member 1 counts as having no rule.
    EXPECT_EQ(Calc_Embedding_Strengths(&f1, &f2, 0, 4, 0, 0, 0, 15, 40, 500, 350, -999, 0, 0, 0, &undefined, nullptr),
              158);
    // Thin flange of an I-joist: a third of the nail value.
    EXPECT_EQ(Calc_Embedding_Strengths(&f1, nullptr, 0, 3, 0, 0, 0, 3.0, 40, 500, 350, -12, 0, 1, 0, nullptr, nullptr),
              0);
    EXPECT_NEAR(f1, Nail_Timber(500, 3) / 3.0, 1e-12);
}

TEST(ConnYieldMoments, RoundWireAndThreadedRods) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    // DIN EN 1995-1-1 (8.14) and (8.30): My,Rk = 0.3 fu d^2.6.
    const struct {
        int kind;
        double d, fu;
        // With the flag set, a bolt is calculated with its thread diameter: 14.8 instead of 16
        // lowers the moment by about 18 %. Kind 14 gives 23000 either way, as its value is
        // tabulated. The kind 46 values are no d^2.6 results either: the formula would give about
        // 6617 for d 4, not 3500.
        int threaded;
        double expected;
    } cases[] = {
        {0, 4.0, 600, 0, 0.3 * 600 * std::pow(4.0, 2.6)},
        {1, 1.53, 800, 0, 0.3 * 800 * std::pow(1.53, 2.6)},
        {2, 6.0, 400, 0, 0.3 * 400 * std::pow(6.0, 2.6)},
        {29, 12.0, 360, 0, 0.3 * 360 * std::pow(12.0, 2.6)},
        {30, 16.0, 400, 0, 0.3 * 400 * std::pow(16.0, 2.6)},
        {30, 16.0, 400, 1, 0.3 * 400 * std::pow(14.8, 2.6)},
        {46, 4.0, 600, 0, 3500},
        {46, 5.0, 600, 0, 5000},
        {14, 8.0, 600, 0, 23000},
        {14, 8.0, 600, 1, 23000},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Get_Yield_Moment(c.kind, c.d, c.fu, 0, c.threaded), c.expected, 1e-6) << c.kind << " " << c.d;
    EXPECT_NEAR(Get_Yield_Moment(11, 6.0, 600, 0, 0), 90 * std::pow(6.0, 2.6), 1e-6);
    // The fourth argument lowers the factor for this kind from 90 to 60.
    EXPECT_NEAR(Get_Yield_Moment(11, 6.0, 600, 1, 0), 60 * std::pow(6.0, 2.6), 1e-6);
    EXPECT_DOUBLE_EQ(Get_Yield_Moment(15, 8.0, 600, 1, 0), 11000);
}

TEST(ConnYieldMoments, TablesAndThreadDiameters) {
    EXPECT_DOUBLE_EQ(Get_Bolt_Thread_Diameter(16), 14.8);
    // 5 and 36 get 0.85 d, whereas 16 and 30 have values of their own that lie above 0.85 d (13.6
    // and 25.5).
    EXPECT_DOUBLE_EQ(Get_Bolt_Thread_Diameter(5), 4.25);
    EXPECT_DOUBLE_EQ(Get_Bolt_Thread_Diameter(36), 30.6);
    EXPECT_DOUBLE_EQ(Get_Bolt_Thread_Diameter(30), 27.9);
    EXPECT_DOUBLE_EQ(Get_My_Full_Thread_Carbon(7.89), 10000);
    // The step to the 8 mm value lies at 7.9, so a diameter slightly below nominal still finds its
    // row. Below the smallest size the result is 0, not an extrapolation.
    EXPECT_DOUBLE_EQ(Get_My_Full_Thread_Carbon(7.9), 23000);
    EXPECT_DOUBLE_EQ(Get_My_Full_Thread_Carbon(2.5), 0);
    EXPECT_DOUBLE_EQ(Get_Assy_Tensile_Capacity(12, 1), 45000);
    EXPECT_DOUBLE_EQ(Get_Assy_Tensile_Capacity(12, 0), 41000);
    EXPECT_DOUBLE_EQ(Get_Assy_Tensile_Capacity(3, 0), 2800);
    EXPECT_DOUBLE_EQ(Get_Assy_Tensile_Capacity_Stainless(3), 1800);
    EXPECT_DOUBLE_EQ(Get_Screw_Tensile_Capacity_Stainless(8), 13000);
    {
        // The braces end this scope before the DIN 1052 one opens; the same 7 mm screw has 13000
        // here and 7500 there.
        ScopedDesignCode code(ScopedDesignCode::EC5);
        EXPECT_DOUBLE_EQ(Get_Screw_Tensile_Capacity(7), 13000);
        EXPECT_DOUBLE_EQ(Get_Screw_Tensile_Capacity(2.4), 0);
    }
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    EXPECT_DOUBLE_EQ(Get_Screw_Tensile_Capacity(7), 7500);
    EXPECT_DOUBLE_EQ(Get_My_Countersunk_Carbon(8), 20000);
    EXPECT_DOUBLE_EQ(Get_My_Countersunk_Carbon(2.4), 0);
    EXPECT_DOUBLE_EQ(Get_My_Countersunk_Stainless(8), 0);  // no value: every capacity built on it is 0
}

}  // namespace embedding_tests
