#include "steel/partial_section_tree.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PartialSection Leaf(double y, double z, double c_vy, double c_vz) {
    PartialSection p;
    p.data.values = {y, z, 0};
    p.data.c[0] = c_vy;   // s1 per Vy
    p.data.c[3] = c_vz;   // s2 per Vz
    p.data.c[10] = p.data.c[11] = 1;
    return p;
}

TEST(PartialSectionTree, LeavesAndEquilibrium) {
    PartialSectionSet set;
    set.items.push_back(Leaf(0, -10, 0.5, 0));
    PartialSection web;
    web.sub = {Leaf(0, 0, 0, 0.6), Leaf(0, 5, 0, 0.4)};
    set.items.push_back(web);
    PartialSection single;
    single.sub = {Leaf(0, 10, 0.5, 0)};   // one item: the parent itself is the leaf
    single.data = Leaf(0, 10, 0.5, 0).data;
    set.items.push_back(single);
    EXPECT_EQ(Count_Partial_Sections(&set, 0), 3);
    EXPECT_EQ(Count_Partial_Sections(&set, 1), 4);
    int top = 0, sub = 0;
    EXPECT_EQ(Get_Partial_Section(&set, 0, 1, &top, &sub), &set.items[0]);
    EXPECT_EQ(sub, -1);
    EXPECT_EQ(Get_Partial_Section(&set, 2, 1, &top, &sub), &set.items[1].sub[1]);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(sub, 1);
    EXPECT_EQ(Get_Partial_Section(&set, 3, 1, &top, &sub), &set.items[2]);
    EXPECT_EQ(Get_Partial_Section(&set, 4, 1, &top, &sub), nullptr);
    // The partial sections carry Vy = 10 and Vz = 20 exactly: zero residuals.
    const SteelForces F{0, 10, 20, 0, 0, 0, 0, 0};
    PartialSectionResults R;
    ASSERT_EQ(Calc_Partial_Section_Results(&F, &set, 23.5, &R, 0, 1), 1);
    EXPECT_EQ(R.count, 4);
    EXPECT_NEAR(R.residual_y, 0, 1e-12);
    EXPECT_NEAR(R.residual_z, 0, 1e-12);
    EXPECT_GT(R.max_utilisation, 0);
    const auto* block = R.entries.data();
    ASSERT_EQ(Calc_Partial_Section_Results(&F, &set, 23.5, &R, 0, 1), 1);
    EXPECT_EQ(R.entries.data(), block);   // reused
    // No partial sections: the residuals are the negated forces.
    PartialSectionSet empty;
    const SteelForces G{0, 1, 2, 3, 0, 0, 4, 0};
    ASSERT_EQ(Calc_Partial_Section_Results(&G, &empty, 23.5, &R, 0, 0), 1);
    EXPECT_EQ(R.residual_y, -1);
    EXPECT_EQ(R.residual_z, -2);
    EXPECT_EQ(R.residual_torsion, -7);
    EXPECT_EQ(Calc_Partial_Section_Results(nullptr, &set, 23.5, &R, 0, 0), 0);
}

// The entry names reach the same leaf and the same stresses: s1 = 0.5 Vy,
// v = s1 without torsion, utilisation v sqrt(3) / fy.
TEST(PartialSectionTree, EntryNames) {
    PartialSectionSet set;
    set.items.push_back(Leaf(0, -10, 0.5, 0));
    int top = -1, sub = 0;
    ASSERT_EQ(Get_Partial_Section_Entry(&set, 0, 1, &top, &sub), &set.items[0]);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(sub, -1);
    const SteelForces F{0, 10, 0, 0, 0, 0, 0, 0};
    PartialSectionStresses s;
    ASSERT_EQ(Calc_Partial_Section_Stresses_Entry(&F, &set.items[0], 23.5, &s), 1);
    EXPECT_DOUBLE_EQ(s.s1, 5.0);
    EXPECT_DOUBLE_EQ(s.v, 5.0);
    EXPECT_NEAR(s.utilisation, 5.0 * std::sqrt(3.0) / 23.5, 1e-12);
    EXPECT_EQ(Calc_Partial_Section_Stresses_Entry(&F, nullptr, 23.5, &s), 0);
}

}  // namespace
