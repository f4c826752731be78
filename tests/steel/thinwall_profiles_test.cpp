// Rolled profiles of the shipped table through the steel section
// computation and its thin-walled analysis: the centre-line
// values against the table's values.
#include "sections/profile_table.h"
#include "sections/thinwall_analysis.h"
#include "steel/steel_section_values.h"
#include "steel_data_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class RolledProfileAnalysis : public SteelDataTest {
protected:
    void SetUp() override {
        SteelDataTest::SetUp();
        Clear_Steel_Section_Cache();
        options_ = Steel_Section_Options;
    }
    void TearDown() override {
        Steel_Section_Options = options_;
        Dwqb_Exact_Wall_Strips = 0;
        SteelDataTest::TearDown();
    }
    int options_ = 0;
};

TEST_F(RolledProfileAnalysis, RolledProfilesGetTheirValues) {
    struct Row {
        const char* name;
        double tol_A, tol_I, tol_I2, tol_It, tol_Iw;
    };
    // The centre-line model has no root fillets (A, I a few per cent low,
    // It up to a quarter low) and takes the mean thickness of tapered flanges
    // out to the tips, which raises a channel's minor-axis moment by 15 %.
    const Row rows[] = {{"IPE300", 0.03, 0.03, 0.06, 0.25, 0.02}, {"U200", 0.05, 0.05, 0.16, 0.3, 0.01}};
    for (const Row& r : rows) {
        for (int exact : {0, 1}) {
            SCOPED_TRACE(std::string(r.name) + (exact ? " strips" : " lines"));
            Dwqb_Exact_Wall_Strips = exact;
            Steel_Section_Options = 0;   // nothing given: every value from the analysis
            Invalidate_Steel_Section_Cache();
            ProfileValues P{};
            const int record = Profil_Lookup(r.name, &P, nullptr);
            ASSERT_GT(record, 0);
            SteelSectionDescription desc;
            desc.kind = SECTION_KIND_PROFILE;
            desc.profile_number = record;
            SteelSectionRequest q;
            ASSERT_LE(Calc_Steel_Section_Values_Unplaced(desc, std::string("    ") + r.name, q, 1, nullptr, nullptr), 0);
            const DwqbSectionValuesRecord& D = Dwqb_Section_Values;
            EXPECT_NEAR(D.A, P[PV_A], r.tol_A * P[PV_A]);
            EXPECT_NEAR(D.I1, P[PV_I1], r.tol_I * P[PV_I1]);
            EXPECT_NEAR(D.I2, P[PV_I2], r.tol_I2 * P[PV_I2]);
            EXPECT_NEAR(D.It, P[PV_IT], r.tol_It * P[PV_IT]);
            if (r.name[0] == 'U') {
                // The line model's flanges are parallel: the centre-line
                // channel formula with b' = b - s/2, h' = h - t; the table
                // follows the taper and lies 16 % lower, as the makers' tables.
                const double bp = P[PV_B] - P[PV_S] / 2, hp = P[PV_H] - P[PV_T], s = P[PV_S], t = P[PV_T];
                const double Iw = t * bp * bp * bp * hp * hp / 12 * (3 * bp * t + 2 * hp * s) / (6 * bp * t + hp * s);
                EXPECT_NEAR(D.Iw, Iw, r.tol_Iw * Iw);
                EXPECT_LT(P[PV_IW], 0.9 * D.Iw);
            } else {
                EXPECT_NEAR(D.Iw, P[PV_IW], r.tol_Iw * P[PV_IW]);
            }
            EXPECT_EQ(Steel_Section_Cache.point_count, 33 * (r.name[0] == 'I' ? 5 : 3));
            // the stresses of a unit moment reach the table's elastic modulus
            Calc_Section_Point_Stresses(0, 0, 0, 0, 1, 0, 0, 0);
            EXPECT_NEAR(Steel_Section_Cache.extremes[6], 1 / std::fabs(P[PV_W1_TOP]), 0.06 / std::fabs(P[PV_W1_TOP]));
        }
    }
}

TEST_F(RolledProfileAnalysis, GivenTableValuesSurviveTheAnalysis) {
    Steel_Section_Options = 0x1E;
    ProfileValues P{};
    const int record = Profil_Lookup("IPE300", &P, nullptr);
    SteelSectionDescription desc;
    desc.kind = SECTION_KIND_PROFILE;
    desc.profile_number = record;
    SteelSectionRequest q;
    ASSERT_LE(Calc_Steel_Section_Values_Unplaced(desc, "    IPE300", q, 1, nullptr, nullptr), 0);
    EXPECT_FLOAT_EQ(Dwqb_Section_Values.A, P[PV_A]);
    EXPECT_FLOAT_EQ(Dwqb_Section_Values.I1, P[PV_I1]);
    EXPECT_FLOAT_EQ(Dwqb_Section_Values.It, P[PV_IT]);
    EXPECT_FLOAT_EQ(Dwqb_Section_Values.Iw, P[PV_IW]);
}

}  // namespace
