// Outline mode on rolled I and H profiles with their root radii, against
// the makers' published section values, and thin walls without fillets
// against the centre-line mode.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_unit_flows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace thinwall_outline_profiles_tests {

struct Profile {
    const char* name;
    double h, b, tw, tf, r;                  // cm
    double A, Iy, Iz, Wel, Wpl, It, Iw;      // published: cm2, cm4, cm3, cm6
};

void PrintTo(const Profile& p, std::ostream* os) { *os << p.name; }

// An I on its centre lines: the two upper half flanges (tip to junction), the
// web, the two lower half flanges; the root radius at the four corners.
void Define_I(const Profile& p, int options) {
    const double zt = -(p.h - p.tf) / 2, zb = (p.h - p.tf) / 2;
    Dwqb_Init_Definition();
    const double nodes[6][2] = {{-p.b / 2, zt}, {p.b / 2, zt}, {0, zt}, {0, zb}, {-p.b / 2, zb}, {p.b / 2, zb}};
    for (int i = 0; i < 6; ++i) Dwqb_Add_Node(i + 1, nodes[i][0], nodes[i][1]);
    const int lines[5][2] = {{1, 3}, {2, 3}, {3, 4}, {5, 4}, {6, 4}};
    for (int i = 0; i < 5; ++i) {
        DwqbLineInput in;
        in.t1 = in.t2 = i == 2 ? p.tw : p.tf;
        if (i == 2) in.r_start_left = in.r_start_right = p.r;
        in.r_end_left = in.r_end_right = p.r;
        Dwqb_Add_Line(i + 1, 0, lines[i][0], lines[i][1], &in);
    }
    Dwqb_Model().description.options = options;
}

// Sectorial coordinates about the input origin at the nodes of the I (the
// web on the z axis: 0 on the web, -z y on the flanges), as the line records'
// end ordinates.
void Set_I_Ordinates() {
    const DwqbModel& m = Dwqb_Model();
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
        const DwqbNode& a = m.nodes[static_cast<std::size_t>(m.lines[i].start)];
        const DwqbNode& b = m.nodes[static_cast<std::size_t>(m.lines[i].end)];
        Dwqb_Line_Record(static_cast<int>(i))->samples.warp_start = -a.z * a.y;
        Dwqb_Line_Record(static_cast<int>(i))->samples.warp_end = -b.z * b.y;
    }
}

class OutlineProfiles : public testing::TestWithParam<Profile> {};

TEST_P(OutlineProfiles, AgainstPublishedValues) {
    const Profile& p = GetParam();
    Define_I(p, DWQB_OPT_OUTLINE);
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    // the area of the outline: flanges, web and four fillets (4 - pi) r^2,
    // each fillet walked as two 45 degree arcs of 40 chords; every chord of
    // angle d keeps the sliver r^2 (d - sin d)/2 off the concave arc
    const double A = 2 * p.b * p.tf + (p.h - 2 * p.tf) * p.tw + (4 - std::numbers::pi) * p.r * p.r;
    const double d = std::numbers::pi / 4 / 40;
    EXPECT_NEAR(S.A, A + 8 * 40 * p.r * p.r * (d - std::sin(d)) / 2, 1e-9 * A);
    // published values, rounded to four figures: 0.2 %
    EXPECT_NEAR(S.A, p.A, 2e-3 * p.A);
    EXPECT_NEAR(S.I1, p.Iy, 2e-3 * p.Iy);
    EXPECT_NEAR(S.I2, p.Iz, 2e-3 * p.Iz);
    EXPECT_NEAR(S.W1_top, p.Wel, 2e-3 * p.Wel);
    EXPECT_NEAR(S.W1_bottom, -p.Wel, 2e-3 * p.Wel);
    EXPECT_EQ(S.alpha, 0);
    EXPECT_NEAR(S.yM, 0, 1e-9);
    EXPECT_NEAR(S.zM, 0, 1e-9);
    // the torsion constant of the walls with their corner zones: the tables
    // use a fillet formula of their own, 10 % (the walls alone miss the
    // fillets by 20 to 25 %)
    EXPECT_NEAR(S.It, p.It, 0.10 * p.It);
    // plastic moduli from the wall strips of the centre lines (no fillets): 5 %
    EXPECT_NEAR(S.Wpl_y, p.Wpl, 0.05 * p.Wpl);
    EXPECT_LT(S.Wpl_y, p.Wpl);
    // the warping constant from the sectorial ordinates along the centre
    // lines: 0.5 %; the same from the flow stages and from ordinates set here
    EXPECT_NEAR(S.Iw, p.Iw, 5e-3 * p.Iw);
    Set_I_Ordinates();
    ASSERT_EQ(Dwqb_Calc_Warping_Integrals(), 1);
    EXPECT_NEAR((*Dwqb_Shear_Centre_Values())[4], p.Iw, 5e-3 * p.Iw);
}

// ArcelorMittal, sales programme "Sections and merchant bars" (see
// data/SOURCES.md).
INSTANTIATE_TEST_SUITE_P(
    Rolled, OutlineProfiles,
    testing::Values(Profile{"IPE200", 20, 10, 0.56, 0.85, 1.2, 28.48, 1943, 142.4, 194.3, 220.6, 6.98, 12990},
                    Profile{"IPE300", 30, 15, 0.71, 1.07, 1.5, 53.81, 8356, 603.8, 557.1, 628.4, 20.12, 125900},
                    Profile{"HEB200", 20, 20, 0.9, 1.5, 1.8, 78.08, 5696, 2003, 569.6, 642.5, 59.28, 171100},
                    Profile{"HEA300", 29, 30, 0.85, 1.4, 2.7, 112.5, 18260, 6310, 1260, 1383, 85.17, 1200000}),
    [](const testing::TestParamInfo<Profile>& i) { return std::string(i.param.name); });

TEST(OutlineThinWalls, ChannelShearCentreAsOnTheCentreLines) {
    // a channel without fillets: the shear centre lies e = 3 b^2 tf /
    // (6 b tf + h tw) behind the web's centre line in both modes
    const double h = 20, b = 8, tf = 0.4, tw = 0.3;
    for (int options : {0, DWQB_OPT_OUTLINE}) {
        Dwqb_Init_Definition();
        Dwqb_Add_Node(1, b, -h / 2);
        Dwqb_Add_Node(2, 0, -h / 2);
        Dwqb_Add_Node(3, 0, h / 2);
        Dwqb_Add_Node(4, b, h / 2);
        DwqbLineInput f, w;
        f.t1 = f.t2 = tf;
        w.t1 = w.t2 = tw;
        Dwqb_Add_Line(1, 0, 1, 2, &f);
        Dwqb_Add_Line(2, 0, 2, 3, &w);
        Dwqb_Add_Line(3, 0, 3, 4, &f);
        Dwqb_Model().description.options = options;
        ASSERT_EQ(Dwqb_Calc_Section(), 0);
        const double e = 3 * b * b * tf / (6 * b * tf + h * tw);
        EXPECT_NEAR(Dwqb_Section_Values.yM, -e, 1e-6) << options;
        EXPECT_NEAR(Dwqb_Section_Values.zM, 0, 1e-9) << options;
        const double Iw = tf * b * b * b * h * h / 12 * (3 * b * tf + 2 * h * tw) / (6 * b * tf + h * tw);
        EXPECT_NEAR(Dwqb_Section_Values.Iw, Iw, 1e-6 * Iw) << options;
    }
}

TEST(OutlineThinWalls, AgreeWithTheCentreLines) {
    // an I of thin walls without fillets: the outline adds to the centre
    // lines only what lies within the wall thicknesses
    const Profile p{"thin", 40, 20, 0.2, 0.3, 0, 0, 0, 0, 0, 0, 0, 0};
    Define_I(p, 0);
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    const DwqbSectionValuesRecord centre = Dwqb_Section_Values;
    Define_I(p, DWQB_OPT_OUTLINE);
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    const DwqbSectionValuesRecord& outline = Dwqb_Section_Values;
    const double hs = p.h - p.tf;
    // area: the centre-line web runs between the flange centre lines, the
    // outline's between the flange faces
    EXPECT_NEAR(centre.A - outline.A, p.tf * p.tw, 1e-9);
    // second moments: the flanges' own terms b tf^3/6 and the web's overlap
    const double Iy_outline = p.b * std::pow(p.h, 3) / 12 - (p.b - p.tw) * std::pow(p.h - 2 * p.tf, 3) / 12;
    EXPECT_NEAR(outline.I1, Iy_outline, 1e-9 * Iy_outline);
    EXPECT_NEAR(outline.I1, centre.I1, 2 * p.tf / p.h * centre.I1);
    EXPECT_NEAR(outline.I2, centre.I2, 2 * p.tw / p.b * centre.I2);
    // the open walls' torsion constant is the same sum L t^3/3 on the centre lines
    EXPECT_NEAR(outline.It, centre.It, 1e-12 * centre.It);
    EXPECT_NEAR(outline.It, (2 * p.b * std::pow(p.tf, 3) + hs * std::pow(p.tw, 3)) / 3, 1e-12);
    // and the warping constant from the same centre-line ordinates
    Set_I_Ordinates();
    Dwqb_Calc_Warping_Integrals();
    EXPECT_NEAR((*Dwqb_Shear_Centre_Values())[4], centre.Iw, 1e-9 * centre.Iw);
    EXPECT_NEAR(centre.Iw, p.tf * std::pow(p.b, 3) / 12 * hs * hs / 2, 1e-9 * centre.Iw);
}

}  // namespace thinwall_outline_profiles_tests
