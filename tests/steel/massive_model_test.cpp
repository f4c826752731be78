// Massive section model and stress-strain laws: numbering, references,
// options, prestrain switches; the law catalogue against DIN 1045:1988 and
// DIN EN 1992-1-1, prepared curves and bilinear steel laws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "massive_support.h"
#include "steel/massive_numerics.h"

namespace massive_model_tests {

using namespace massive_test;

// The prestrain mode bit and the factor record are set without naming a section. They would change
// the laws prepared by later tests if they were not reset.
struct MassiveModel : ::testing::Test {
    void SetUp() override { Reset_Massive_Section_State(); }
    void TearDown() override { Reset_Massive_Section_State(); }
};

// Evaluates a law from its present values and flags. Tests below change these and call it without
// preparing the law again. The start value -1 stays visible if the call fails, as the expectation
// does not stop the test.
double law_stress(const StressStrainLaw* law, double eps) {
    double s = -1;
    EXPECT_EQ(Calc_Law_Stress(law, eps, &s), 1);
    return s;
}

TEST_F(MassiveModel, NumberingSharedByAllKindsAndKeepsGivenNumbers) {
    auto s = Create_Massive_Section(5, 16);
    ASSERT_NE(Get_Massive_Section_Data(s.get()), nullptr);
    // Only a section created with a data size has a data block. The temporary section dies at the
    // end of the statement, so its pointer may be compared but not kept.
    EXPECT_EQ(Get_Massive_Section_Data(Create_Massive_Section(1, 0).get()), nullptr);
    SectionNode* a = add_node(s.get(), 0, 0, 11);
    SectionNode* b = add_node(s.get(), 1, 0, 12);
    EXPECT_EQ(a->header.number, 1);
    EXPECT_EQ(b->header.number, 2);
    auto law = Create_Stress_Strain_Law(3, 1, "x", &Find_Catalogue_Law("B25")->values);
    // A number set before adding is kept and raises the largest number to 7, so the edge added
    // next gets 8. The numbers 3 to 6 stay unused.
    law->header.number = 7;
    ASSERT_EQ(Add_Section_Law(s.get(), std::move(law)), 1);
    EXPECT_EQ(s->largest_number, 7);
    SectionEdge* e = add_edge(s.get(), a, b);
    EXPECT_EQ(e->header.number, 8);
    // Two different keys: 12 is the identifier given by the caller, while 2 is the internal number
    // assigned on adding. Both lead to the same node.
    EXPECT_EQ(Find_Section_Node(s.get(), 12), b);
    EXPECT_EQ(Find_Section_Node_Number(s.get(), 2), b);
    EXPECT_EQ(Find_Section_Law_Number(s.get(), 7), Get_Section_Law(s.get(), 0));
    EXPECT_EQ(Index_Section_Edge(s.get(), e), 0);
    EXPECT_EQ(Get_Section_Node(s.get(), 5), nullptr);
    // Adding the edge counted one use of its start node. Removal relies on this count.
    EXPECT_EQ(a->header.references, 1);
}

TEST_F(MassiveModel, ReferencedElementsCannotBeRemoved) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(s.get(), "C25/30");
    SectionGroup* g = add_rectangle(s.get(), law, 0, 0, 1, 1);
    // Removal of an element in use returns null and leaves it in the section. The chain runs from
    // group to edges to nodes, and from group to law, so taking it apart must start at the group.
    EXPECT_EQ(Remove_Section_Node(s.get(), 0), nullptr);   // edges use it
    EXPECT_EQ(Remove_Section_Edge(s.get(), 0), nullptr);   // the area uses it
    EXPECT_EQ(Remove_Section_Law(s.get(), 0), nullptr);    // the group uses it
    auto removed = Remove_Section_Group(s.get(), Index_Section_Group(s.get(), g));
    ASSERT_NE(removed, nullptr);
    // Removing hands the group over to the caller; freeing it gives up its hold on the law and the
    // edges. The removals below depend on this step.
    Free_Section_Group(std::move(removed));
    EXPECT_EQ(law->header.references, 0);
    EXPECT_NE(Remove_Section_Law(s.get(), 0), nullptr);
    auto edge = Remove_Section_Edge(s.get(), 0);
    ASSERT_NE(edge, nullptr);
    Free_Section_Edge(std::move(edge));
    EXPECT_EQ(Count_Section_Edges(s.get()), 3);
    // The corner node belonged to two of the four edges. With one of them freed, one reference is
    // left, so the node itself still could not be removed.
    EXPECT_EQ(Get_Section_Node(s.get(), 0)->header.references, 1);
}

TEST_F(MassiveModel, GroupsOfTheWrongKindRefuseItems) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(s.get(), "C25/30");
    SectionNode* n = add_node(s.get(), 0, 0);
    // A group needs a law from the start; a null law gives no group instead of one to be completed
    // later.
    EXPECT_EQ(Create_Point_Group(1, nullptr), nullptr);
    auto g = Create_Point_Group(1, law);
    EXPECT_NE(Add_Group_Point(g.get(), n, 2.0), nullptr);
    EXPECT_EQ(Add_Group_Line(g.get(), nullptr, 1), nullptr);
    // The edge itself is created in the section, even with both ends at one node. It is refused
    // because the group holds points.
    EXPECT_EQ(Add_Group_Edge(g.get(), add_edge(s.get(), n, n)), nullptr);
    EXPECT_EQ(Count_Group_Lines(g.get()), 0);
    EXPECT_EQ(Set_Circle_Radius(g.get(), 1), 0);
    EXPECT_EQ(Count_Group_Points(g.get()), 1);
    // The value is written through the item pointer, and the next line confirms that the pointer
    // refers to the group's own entry, not to a copy.
    Set_Group_Item_Value(Get_Group_Point(g.get(), 0), 3.0);
    EXPECT_EQ(g->points[0].area, 3.0);
    // This group was not added to the section, so the test has to free it, while the law and node
    // it refers to still exist.
    Free_Section_Group(std::move(g));
}

TEST_F(MassiveModel, OptionsInvalidateLawsOnlyWhenChanged) {
    auto s = Create_Massive_Section(1, 0);
    add_catalogue_law(s.get(), "B25");
    ASSERT_EQ(Prepare_Massive_Section(s.get(), 0), 1);
    // Preparing sets the whole mask. The last line of this test checks that invalidating with full
    // bits clears the same mask.
    EXPECT_EQ(s->flags & 0x10007, 0x10007);
    MassiveSectionOptions o;
    // Default options equal the ones the section already has, so the prepared laws remain valid
    // and no work is repeated.
    Set_Massive_Section_Options(s.get(), &o);
    EXPECT_TRUE(s->flags & SECTION_LAWS_VALID);
    o.carried = 1;
    Set_Massive_Section_Options(s.get(), &o);
    // The laws were prepared under the old options, so a real change has to mark them invalid or
    // the old curves would go on being used.
    EXPECT_FALSE(s->flags & SECTION_LAWS_VALID);
    Invalidate_Massive_Section(s.get(), 0xFFFFFFFF);
    EXPECT_EQ(s->flags & 0x10007, 0);
}

TEST_F(MassiveModel, EmptySectionPreparesWithZeroLimits) {
    auto s = Create_Massive_Section(1, 0);
    EXPECT_EQ(Prepare_Massive_Section(s.get(), 0), 1);
    // With no group to look at, the limits must end as 0 and not as the starting values of a
    // search for extremes.
    for (double v : s->limits) EXPECT_EQ(v, 0);
}

TEST_F(MassiveModel, PrestrainNeedsTheModeBit) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(s.get(), "BSt 500 S");
    SectionGroup* g = add_bars(s.get(), law, {{0, 0}}, 1e-4);
    PrestrainPlane p{1.0, 0.5, 0, PRESTRAIN_ACTIVE};
    Set_Group_Prestrain(g, &p);
    EXPECT_EQ(g->prestrain.eps0, 0);   // dropped: mode bit clear
    Set_Massive_Section_Mode(MASSIVE_MODE_PRESTRAIN);
    Set_Group_Prestrain(g, &p);
    EXPECT_EQ(g->prestrain.eps0, 1.0);
    // The plane gives 1.0 + 0.5 * 2 = 2.0 at y = 2.
    EXPECT_DOUBLE_EQ(Prestrain_At(&g->prestrain, 2, 0), 2.0);
    Prepare_Massive_Section(s.get(), 0);
    EXPECT_TRUE(Section_Has_Prestrain(s.get()));
    Set_Massive_Section_Mode(0);
    EXPECT_FALSE(Section_Has_Prestrain(s.get()));
    // The mode bit is tested on reading as well as on setting. The stored plane survives, but it
    // counts as 0 while the bit is clear.
    EXPECT_EQ(Prestrain_At(&g->prestrain, 2, 0), 0);
}

TEST_F(MassiveModel, KeptSectionIsNotReleased) {
    auto s = Create_Massive_Section(1, 0);
    s->flags |= SECTION_KEPT;
    // A non-null result passes the kept section back, so ownership is not lost. An ordinary
    // section is freed and gives null.
    EXPECT_NE(Release_Massive_Section(std::move(s)), nullptr);
    EXPECT_EQ(Release_Massive_Section(Create_Massive_Section(1, 0)), nullptr);
}

TEST_F(MassiveModel, GroupFactorsAndLawValues) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(s.get(), "B25");
    SectionGroup* g = add_rectangle(s.get(), law, 0, 0, 1, 1);
    SectionGroupFactor old, next{1, 0, 2.5};
    // The old factor goes out and the new one in with a single call, so a caller can put the old
    // one back afterwards.
    Swap_Group_Factor(&old, g, &next);
    EXPECT_EQ(old.value, 1.0);
    EXPECT_EQ(g->factor.value, 2.5);
    LawValues v;
    // Without a group the values are still filled, with a default concrete, so callers get usable
    // numbers and need no check of their own.
    Copy_Group_Law_Values(&v, nullptr);
    EXPECT_EQ(v[LAW_BETA_D], 23000);   // B35 for no group
    Prepare_Massive_Section(s.get(), 0);
    v[LAW_BETA_D] = 1;
    Set_Stress_Strain_Law_Values(s.get(), law, &v);
    // Values set through this call cancel the prepared laws. Writing to the law directly does not
    // go through the section.
    EXPECT_FALSE(s->flags & SECTION_LAWS_VALID);
}

// ---------------------------------------------------------------- catalogue

struct CatalogueCase {
    const char* name;
    // The laws hold stresses in kN/m2, so the comparison multiplies by 1000. The strains are in
    // permille in both places.
    double strength;   // N/mm2
    double eps_c2, eps_cu2, n;
};

// DIN 1045:1988-07 Table 12: calculation strength betaR of B15 ... B55; the
// parabola-rectangle diagram with -2 / -3.5 permille (17.2.1, Fig. 11).
// DIN EN 1992-1-1:2011 Table 3.1: fck, eps_c2, eps_cu2 and n up to C90/105.
// DIN 1045-1:2008 Table 9 has C100/115 (fck 100); its strains here are those
// of the highest EN class.
const CatalogueCase kConcrete[] = {
    {"B15", 10.5, -2.0, -3.5, 2},   {"B25", 17.5, -2.0, -3.5, 2},    {"B35", 23, -2.0, -3.5, 2},
    {"B45", 27, -2.0, -3.5, 2},     {"B55", 30, -2.0, -3.5, 2},      {"C12/15", 12, -2.0, -3.5, 2},
    {"C16/20", 16, -2.0, -3.5, 2},  {"C20/25", 20, -2.0, -3.5, 2},   {"C25/30", 25, -2.0, -3.5, 2},
    {"C30/37", 30, -2.0, -3.5, 2},  {"C35/45", 35, -2.0, -3.5, 2},   {"C40/50", 40, -2.0, -3.5, 2},
    {"C45/55", 45, -2.0, -3.5, 2},  {"C50/60", 50, -2.0, -3.5, 2},   {"C55/67", 55, -2.2, -3.1, 1.75},
    {"C60/75", 60, -2.3, -2.9, 1.6}, {"C70/85", 70, -2.4, -2.7, 1.45}, {"C80/95", 80, -2.5, -2.6, 1.4},
    {"C90/105", 90, -2.6, -2.6, 1.4}, {"C100/115", 100, -2.6, -2.6, 1.4},
};

TEST_F(MassiveModel, ConcreteCatalogueAgainstTheStandards) {
    for (const auto& c : kConcrete) {
        SCOPED_TRACE(c.name);
        const StressStrainLaw* law = Find_Catalogue_Law(c.name);
        ASSERT_NE(law, nullptr);
        EXPECT_EQ(Law_Typ(*law), 1);
        EXPECT_TRUE(law->flags & LAW_CATALOGUE);
        EXPECT_DOUBLE_EQ(law->values[LAW_BETA_D], c.strength * 1000);
        EXPECT_DOUBLE_EQ(law->values[LAW_EPS_D], c.eps_c2);
        EXPECT_DOUBLE_EQ(law->values[LAW_EPS_U], c.eps_cu2);
        EXPECT_DOUBLE_EQ(law->values[LAW_EXPONENT], c.n);
        // DIN EN 1992-1-1 (3.17): sigma = fc (1 - (1 - eps/eps_c2)^n).
        double eps = 0.6 * c.eps_c2;
        // At 0.6 of eps_c2 an exponent of 2 gives 1 - 0.16 = 0.84 of the strength, for B25 about
        // -14700. The classes with smaller exponents show whether n is really used.
        EXPECT_NEAR(law_stress(law, eps), -c.strength * 1000 * (1 - std::pow(1 - eps / c.eps_c2, c.n)), 1e-6);
        // Half way between the two strains lies on the plateau. For the highest classes both
        // strains are equal, so this tests the very end of the parabola.
        EXPECT_NEAR(law_stress(law, (c.eps_c2 + c.eps_cu2) / 2), -c.strength * 1000, 1e-9);
    }
    // The search distinguishes upper and lower case.
    EXPECT_EQ(Find_Catalogue_Law("b25"), nullptr);
    // The table above covers 20 of these. A new catalogue entry has to be counted here as well.
    EXPECT_EQ(Stress_Strain_Law_Catalogue().size(), 25u);
}

TEST_F(MassiveModel, SteelCatalogueIsBilinear) {
    // DIN 1045:1988 Fig. 12: bilinear with Es = 210000 N/mm2 up to betaS, eps_su 5 permille.
    struct {
        const char* name;
        double fy, eu;
    } rows[] = {{"BSt 220/340", 220, 5}, {"BSt 420 S", 420, 5}, {"BSt 500 S", 500, 5}, {"BSt 500 SA", 500, 25}};
    for (auto r : rows) {
        SCOPED_TRACE(r.name);
        const StressStrainLaw* law = Find_Catalogue_Law(r.name);
        ASSERT_NE(law, nullptr);
        EXPECT_EQ(Law_Typ(*law), 2);
        double ey = law->values[LAW_EPS_Z];
        // Half the yield strain gives half the strength: fy * 1000 / 2 = fy * 500. For 500 N/mm2
        // this is 250000.
        EXPECT_NEAR(law_stress(law, ey / 2), r.fy * 500, 1e-6);
        EXPECT_NEAR(law_stress(law, -ey / 2), -r.fy * 500, 1e-6);
        EXPECT_NEAR(law_stress(law, r.eu), r.fy * 1000, 1e-6);
        // Twice the ultimate strain still returns the yield stress. The stress calculation does
        // not cut off at eps_u, so keeping strains within the limit is up to the caller.
        EXPECT_NEAR(law_stress(law, -r.eu * 2), -r.fy * 1000, 1e-6);
    }
    // The catalogue holds a rounded yield strain close to 500 / 210 = 2.38095, hence the wide
    // tolerance.
    EXPECT_NEAR(Find_Catalogue_Law("BSt 500 S")->values[LAW_EPS_Z], 500.0 / 210.0, 1e-3);
}

TEST_F(MassiveModel, PreparedB25MergesItsPlateau) {
    // Works on a copy, because preparing writes the curve into the law and the catalogue entry is
    // shared.
    StressStrainLaw law = *Find_Catalogue_Law("B25");
    ASSERT_EQ(Prepare_Stress_Strain_Law(&law, nullptr), 1);
    EXPECT_EQ(law.curve.count, 3);   // plateau (two pieces merged), parabola, tension
    // The plateau has no end at -3.5: the strain -5 gives the same stress. The point -2.0 checks
    // the joint with the parabola.
    for (double eps : {-5.0, -3.5, -2.5, -2.0}) EXPECT_DOUBLE_EQ(law_stress(&law, eps), -17500) << eps;
    for (double eps : {-1.9, -1.0, -0.3}) {
        double x = eps / -2.0;
        // For a strain of -1.0, x is 0.5 and the stress -17500 * 0.75 = -13125.
        EXPECT_NEAR(law_stress(&law, eps), -17500 * (1 - (1 - x) * (1 - x)), 1e-8) << eps;
    }
    EXPECT_EQ(law_stress(&law, 0.5), 0);
    // The tension segment has to be open-ended, or a very large strain would find no segment at
    // all.
    EXPECT_EQ(law_stress(&law, 1e30), 0);
}

TEST_F(MassiveModel, BilinearSteelLaw) {
    LawValues v;
    ASSERT_EQ(Define_Bilinear_Steel_Law(210000, 500, 0, 0, &v), 1);
    // A modulus in N/mm2 times a strain in permille gives kN/m2 directly, so 500000 / 210000 =
    // 2.381. The ultimate strain given as 0 becomes 150.
    EXPECT_NEAR(v[LAW_EPS_Z], 2.381, 5e-4);
    EXPECT_NEAR(v[LAW_BETA_D], 500000, 1e-6);
    EXPECT_EQ(v[LAW_EPS_U], 150);
    EXPECT_EQ(Define_Bilinear_Steel_Law(1, 1, 1, 1, nullptr), 0);
    // E eps_u < f: the modulus is lowered so that the yield strain is eps_u.
    Define_Bilinear_Steel_Law(210000, 500, 2, 0, &v);
    // 210000 * 2 = 420000 does not reach 500000. The strength is kept and the modulus drops to
    // 250000.
    EXPECT_NEAR(v[LAW_EPS_Z], 2.0, 1e-12);
    // Slopes are cut to [0, 0.9999 E].
    Define_Bilinear_Steel_Law(210000, 500, 10, 300000, &v);
    // The slope must stay below the modulus, because the yield strain is found by dividing by
    // their difference. Here 300000 becomes 209979.
    EXPECT_NEAR(v[LAW_SLOPE], 0.9999 * 210000, 1e-9);
    Define_Bilinear_Steel_Law(210000, 500, 10, -5, &v);
    EXPECT_EQ(v[LAW_SLOPE], 0);

    // Prepared: three segments without hardening, five with.
    auto law = Create_Stress_Strain_Law(1, 2, "S", &v);
    Define_Bilinear_Steel_Law(210000, 500, 10, 0, &law->values);
    Prepare_Stress_Strain_Law(law.get(), nullptr);
    EXPECT_EQ(law->curve.count, 3);
    double l = 2000;
    Define_Bilinear_Steel_Law(210000, 500, 10, l, &law->values);
    Prepare_Stress_Strain_Law(law.get(), nullptr);
    EXPECT_EQ(law->curve.count, 5);
    // With hardening the strength is reached at eps_u = 10, not at yield. The two lines meet at
    // 480000 / 208000 = 2.3077 with a stress of about 484615, and the second line then climbs to
    // 500000.
    double ey = (500000 - 10 * l) / (210000 - l);
    EXPECT_NEAR(law_stress(law.get(), ey / 2), 210000 * ey / 2, 1e-6);
    // Seen from the far end this is 500000 - 2000 * 4 = 492000.
    EXPECT_NEAR(law_stress(law.get(), 6), 210000 * ey + l * (6 - ey), 1e-6);
    EXPECT_NEAR(law_stress(law.get(), 10), 500000, 1e-6);
    EXPECT_NEAR(law_stress(law.get(), -12), -500000, 1e-6);
    EXPECT_NEAR(law_stress(law.get(), -6), -(210000 * ey + l * (6 - ey)), 1e-6);
}

TEST_F(MassiveModel, SlopeBeyondTheLimitsAndRigidPlasticLaw) {
    StressStrainLaw steel = *Find_Catalogue_Law("BSt 500 S");
    MassiveSectionOptions o{OPT_CONTINUE, 0, 0.01};
    Prepare_Stress_Strain_Law(&steel, &o);
    // The rise is measured by the secant over both branches, twice 500000 over twice the yield
    // strain, about 209996.
    double secant = 1e6 / (2 * 2.381);
    double s = 0;
    Eval_Law_Curve(&steel.curve, 1, 7, &s, nullptr);
    // A strain of 7 is 2 beyond the limit of 5, so the stress grows by 0.01 * 209996 * 2, about
    // 4200.
    EXPECT_NEAR(s, 500000 + 0.01 * secant * 2, 1e-6);
    // The second flag takes the rise away again for laws that act on both sides, such as this
    // steel. The curve must be prepared anew, because the options enter it only there.
    o.flags |= OPT_NOT_TWO_SIDED;
    Prepare_Stress_Strain_Law(&steel, &o);
    Eval_Law_Curve(&steel.curve, 1, 7, &s, nullptr);
    EXPECT_NEAR(s, 500000, 1e-9);

    StressStrainLaw block = *Find_Catalogue_Law("BSt 500 S");
    block.values[LAW_EXPONENT] = 10000;
    // With this exponent the elastic branch is gone: a strain of 1e-6 on either side already gives
    // the full strength.
    EXPECT_EQ(law_stress(&block, -1e-6), -500000);
    EXPECT_EQ(law_stress(&block, -100), -500000);
    EXPECT_EQ(law_stress(&block, 1e-6), 500000);
}

TEST_F(MassiveModel, CurveKindSlopesAreDerivativesOfTheStresses) {
    for (int k : {1, 2, 3, 4, 5, 6}) {
        for (double x : {0.1, 0.4, 0.8}) {
            double n = 1.7, h = 1e-6;
            // The samples stay below x = 1, so the difference does not reach across the end of the
            // curve.
            double fd = (Normalized_Stress(k, x + h, n) - Normalized_Stress(k, x - h, n)) / (2 * h);
            EXPECT_NEAR(Normalized_Stress_Slope(k, x, n), fd, 1e-6) << k << " " << x;
        }
        // The curves are normalised: they reach 1 at x = 1. That makes the joint with a plateau
        // continuous at full strength.
        EXPECT_NEAR(Normalized_Stress(k, 1.0, 1.7), 1.0, 1e-12);
    }
    EXPECT_EQ(Normalized_Stress(0, 0.5, 2), 0);
}

TEST_F(MassiveModel, FactorRecordScalesByTheSideOfTheThreshold) {
    double fs = 0, fk = 0;
    // Without a record both factors are 1 and the upper side is reported, even for a negative
    // strain.
    EXPECT_EQ(Get_Section_Factors(-3, &fs, &fk), 1);
    EXPECT_EQ(fs, 1);
    SectionFactorRecord r;
    r.flags = 1;
    r.lower_strain = 2;
    r.lower_stress = 3;
    Set_Section_Factor_Record(&r);
    // The threshold itself belongs to the lower side. The second output may be null when only one
    // factor is wanted.
    EXPECT_EQ(Get_Section_Factors(0, &fs, nullptr), 2);   // 0 counts as lower
    EXPECT_EQ(fs, 3);
    EXPECT_EQ(Get_Section_Factors(0.1, &fs, nullptr), 1);
    StressStrainLaw steel = *Find_Catalogue_Law("BSt 500 S");
    Prepare_Stress_Strain_Law(&steel, nullptr);
    double s = 0;
    Eval_Law_Curve(&steel.curve, 1, -1, &s, nullptr);
    // The strain -1 is first multiplied by 2, and the stress found at -2 is then multiplied by 3.
    // As -2 is still short of yield, the result is about -1259976.
    EXPECT_NEAR(s, 3 * -2 * 500000 / 2.381, 1e-6);
}

TEST_F(MassiveModel, LawReferencesAreCounted) {
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* a = add_catalogue_law(s.get(), "B25");
    StressStrainLaw* b = add_catalogue_law(s.get(), "B35");
    Set_Stress_Strain_Law_Reference(b, a, 0.5);
    EXPECT_EQ(a->header.references, 1);
    EXPECT_EQ(b->reference_number, a->header.number);
    auto copy = Duplicate_Stress_Strain_Law(b);
    // A copy holds its own reference to the same law. Freeing it must give that reference back, or
    // the law could no longer be removed.
    EXPECT_EQ(a->header.references, 2);
    Free_Stress_Strain_Law(std::move(copy));
    EXPECT_EQ(a->header.references, 1);
    Set_Stress_Strain_Law_Reference(b, nullptr, -1);
    EXPECT_EQ(a->header.references, 0);
}

// Reads the prepared curve, unlike law_stress, so the law has to be prepared after each change. It
// returns 0 when no segment is found, which looks the same as a flat branch.
double tangent_at(const StressStrainLaw& law, double eps) {
    const LawSegment* seg = Find_Law_Segment(law.curve, eps);
    double t = 0;
    if (seg) Eval_Law_Segment(seg, 1, eps, nullptr, &t);
    return t;
}

TEST_F(MassiveModel, SymmetricHardeningLawIsSmoothAndOdd) {
    for (int fkt : {5, 6}) {
        SCOPED_TRACE(fkt);
        LawValues v{};
        v[LAW_BETA_D] = 400000;
        v[LAW_BETA_Z] = 300000;
        v[LAW_EPS_D] = 4;
        v[LAW_EPS_Z] = 10;
        v[LAW_EPS_U] = 20;
        v[LAW_EXPONENT] = 1;
        v[LAW_SLOPE] = 200000;   // the elastic modulus
        // The low bits hold the type and the bits from 24 upwards the curve kind, 5 or 6 here.
        auto law = Create_Stress_Strain_Law(1, 2 | (fkt << 24), "sym", &v);
        Prepare_Stress_Strain_Law(law.get(), nullptr);
        // The elastic line ends at 300000 / 200000 = 1.5, and the rounded piece ends at 4, the
        // value of LAW_EPS_D.
        const double ee = 1.5, eh = 4;
        for (double e : {0.7, ee, 2.5, eh, 7.0, 10.0, 15.0}) EXPECT_NEAR(law_stress(law.get(), -e), -law_stress(law.get(), e), 1e-6) << e;
        EXPECT_NEAR(law_stress(law.get(), 0.7), 200000 * 0.7, 1e-6);
        EXPECT_NEAR(law_stress(law.get(), ee), 300000, 1e-6);
        EXPECT_NEAR(law_stress(law.get(), eh), 400000, 1e-6);
        EXPECT_NEAR(law_stress(law.get(), 7.0), 400000, 1e-6);
        // The rounded piece meets the elastic line with its modulus and the top with slope 0.
        EXPECT_NEAR(tangent_at(*law, ee + 1e-9), 200000, 1e-2);
        // The tangent runs out to 0 only at the joint itself, so just before it a small remainder
        // is allowed.
        EXPECT_NEAR(tangent_at(*law, eh - 1e-9), 0, 5);
        for (double e : {ee, eh, 10.0}) EXPECT_NEAR(law_stress(law.get(), e + 1e-9), law_stress(law.get(), e - 1e-9), 1e-2) << e;
        // At 15 kind 5 still holds 400000. Kind 6 begins to fall at 10 and is half way to 20,
        // which leaves 200000.
        if (fkt == 5) EXPECT_NEAR(law_stress(law.get(), 15), 400000, 1e-6);
        else EXPECT_NEAR(law_stress(law.get(), 15), 200000, 1e-6);   // falls linearly to 0 at eps_u
    }
}

TEST_F(MassiveModel, TensionBranchesOfConcreteLaws) {
    LawValues v = Find_Catalogue_Law("B25")->values;
    v[LAW_BETA_Z] = 2000;
    v[LAW_EPS_Z] = 0.1;
    auto law = Create_Stress_Strain_Law(1, 1, "t", &v);
    // default: linear to the tensile strength, then nothing
    Prepare_Stress_Strain_Law(law.get(), nullptr);
    EXPECT_NEAR(law_stress(law.get(), 0.05), 1000, 1e-9);
    EXPECT_EQ(law_stress(law.get(), 0.2), 0);
    // fkt 9 keeps the strength
    law->flags = 1 | (9 << 24);
    EXPECT_NEAR(law_stress(law.get(), 0.5), 2000, 1e-9);
    // fkt 8: to 0.4 fc,t over five times eps_Z, then constant
    law->flags = 1 | (8 << 24);
    law->values[LAW_RESIDUAL_FACTOR] = 0.4;
    law->values[LAW_RESIDUAL_RANGE] = 5;
    // The strength falls from 2000 at 0.1 to 800 at 0.1 + 5 * 0.1 = 0.6. The strain 0.35 is the
    // middle of that range and gives 1400.
    EXPECT_NEAR(law_stress(law.get(), 0.35), 2000 - 1200 * 0.5, 1e-9);
    EXPECT_NEAR(law_stress(law.get(), 3.0), 800, 1e-9);
    // fkt 7: a power parabola starting with the initial tangent of the compression branch
    law->flags = 1 | (7 << 24);
    // Needed here, since tangent_at looks only at the prepared segments and would otherwise see
    // the curve of the default branch.
    Prepare_Stress_Strain_Law(law.get(), nullptr);
    EXPECT_NEAR(tangent_at(*law, 1e-12), tangent_at(*law, -1e-12), 1e-6);
    // The compression parabola starts with 2 * 17500 / 2 = 17500 per permille. An equal tangent on
    // both sides avoids a kink at zero strain.
    EXPECT_NEAR(tangent_at(*law, -1e-12), 17500, 1e-6);
    EXPECT_NEAR(law_stress(law.get(), 0.1), 2000, 1e-9);
}

TEST_F(MassiveModel, PrestrainTermAndMeanLawPrestrain) {
    // Has to come before the prestrain calls, which otherwise leave the groups without prestrain
    // and the sum at 0.
    Set_Massive_Section_Mode(MASSIVE_MODE_PRESTRAIN);
    auto s = Create_Massive_Section(1, 0);
    StressStrainLaw* law = add_catalogue_law(s.get(), "C25/30");
    SectionGroup* square = add_rectangle(s.get(), law, 0, 0, 1, 1);
    SectionGroup* bars = add_bars(s.get(), add_catalogue_law(s.get(), "BSt 500 S"), {{3, 1}}, 0.5);
    PrestrainPlane py{0, 1, 0, PRESTRAIN_ACTIVE}, p1{2, 0, 0, PRESTRAIN_ACTIVE};
    Set_Group_Prestrain(square, &py);
    Set_Group_Prestrain(bars, &p1);
    SectionValues v;
    ASSERT_EQ(Calc_Massive_Section_Values(s.get(), SELECT_ALL, 3, &v), 1);
    // The strain y' squared over the unit square gives 1/3. The bar adds 2 * 2 * 0.5 = 2, in total
    // about 2.333; where the bar lies does not matter, as its prestrain is uniform.
    EXPECT_NEAR(v.prestrain, 1.0 / 3 + 0.5 * 4, 1e-12);   // int y^2 over the square, 2^2 A of the bar
    // The mean law prestrain of a section centred on the origin.
    auto c = Create_Massive_Section(1, 0);
    StressStrainLaw* cl = add_catalogue_law(c.get(), "C25/30");
    add_rectangle(c.get(), cl, -0.5, -0.5, 0.5, 0.5);
    // This prestrain belongs to the law and not to a group. It is the same everywhere in the
    // section, so the mean plane must be flat at 0.5.
    cl->values[LAW_EPS_V] = 0.5;
    PolarStrainPlane mean;
    ASSERT_EQ(Calc_Mean_Law_Prestrain(c.get(), SELECT_COMPRESSION, &mean), 1);
    EXPECT_NEAR(mean.eps0, 0.5, 1e-12);
    EXPECT_NEAR(mean.kappa, 0, 1e-12);
}

}  // namespace massive_model_tests
