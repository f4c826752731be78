// Outline mode: the part tree and its walkers, the shear chains of the
// result buffer, the line integration and the sums over the tree.
#include "sections/thinwall_analysis.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_topology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace thinwall_outline_parts_tests {

namespace V = dwqb_v;

// A wall of thickness t with fillets of radius r at its start and at its end.
DwqbLineInput Wall(double t, double r_start = 0, double r_end = 0) {
    DwqbLineInput in;
    in.t1 = in.t2 = t;
    in.r_start_left = in.r_start_right = r_start;
    in.r_end_left = in.r_end_right = r_end;
    return in;
}

struct Line {
    int a, b;
    DwqbLineInput in;
    int line_class = 0;
};

void Define(const std::vector<std::pair<double, double>>& nodes, const std::vector<Line>& lines) {
    Dwqb_Init_Definition();
    int k = 1;
    for (const auto& [y, z] : nodes) Dwqb_Add_Node(k++, y, z);
    for (std::size_t i = 0; i < lines.size(); ++i)
        Dwqb_Add_Line(static_cast<int>(i) + 1, lines[i].line_class, lines[i].a, lines[i].b, &lines[i].in);
}

// Builds the outlines and the result buffer without the rest of the analysis.
int Build_Buffer() {
    Dwqb_Winged_Edge_Structure();
    Dwqb_Set_Line_Outlines();
    return Dwqb_Init_Result_Buffer();
}

// An I of depth h, flange width b, thicknesses tf, tw and root radius r on
// its centre lines; lines: the two upper half flanges (tip to junction), the
// web (upper to lower junction), the two lower half flanges.
void Define_I(double h, double b, double tf, double tw, double r) {
    const double zt = -(h - tf) / 2, zb = (h - tf) / 2;
    Define({{-b / 2, zt}, {b / 2, zt}, {0, zt}, {0, zb}, {-b / 2, zb}, {b / 2, zb}},
           {{1, 3, Wall(tf, 0, r)}, {2, 3, Wall(tf, 0, r)}, {3, 4, Wall(tw, r, r)}, {5, 4, Wall(tf, 0, r)}, {6, 4, Wall(tf, 0, r)}});
}

struct SlotView {
    int line_number;
    int flags;
};
std::vector<SlotView> Slots() {
    std::vector<SlotView> out;
    const DwqbPartNode* all = Dwqb_All_Lines_Group();
    if (!all) return out;
    for (const DwqbShearSlot& s : all->members)
        out.push_back({Dwqb_Model().lines[static_cast<std::size_t>(s.line)].number, s.flags});
    return out;
}

TEST(OutlineParts, IShapeGivesThreeShearChains) {
    Define_I(30, 15, 1.07, 0.71, 0);
    ASSERT_EQ(Build_Buffer(), 0);
    const std::vector<SlotView> s = Slots();
    ASSERT_EQ(s.size(), 5u);
    constexpr int F = DWQB_CHAIN_FORWARD, B = DWQB_CHAIN_BACKWARD, S = DWQB_CHAIN_START, E = DWQB_CHAIN_END;
    // the first upper half flange alone
    EXPECT_EQ(s[0].line_number, 1);
    EXPECT_EQ(s[0].flags, S | F | E);
    // the second upper half flange through the web
    EXPECT_EQ(s[1].line_number, 2);
    EXPECT_EQ(s[1].flags, S | F);
    EXPECT_EQ(s[2].line_number, 3);
    EXPECT_EQ(s[2].flags, F | E);
    // the first lower half flange, then the second walked from its end node
    EXPECT_EQ(s[3].line_number, 4);
    EXPECT_EQ(s[3].flags, S | F);
    EXPECT_EQ(s[4].line_number, 5);
    EXPECT_EQ(s[4].flags, B | E);
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->child_count(), 1);
    EXPECT_EQ(root->children[0]->child_count(), 5);
    EXPECT_EQ(root->children[0]->member_count(), 5);
    // every line points to its record and its record to its slot
    for (int i = 0; i < 5; ++i) {
        const DwqbPartNode* rec = Dwqb_Line_Record(i);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->line, i);
        ASSERT_EQ(rec->member_count(), 1);
        EXPECT_EQ(rec->members[0].line, i);
    }
}

TEST(OutlineParts, ClosedTubeStartsAtAJunctionByScore) {
    // a rectangular tube of four walls, no free end
    Define({{0, 0}, {10, 0}, {10, 6}, {0, 6}},
           {{1, 2, Wall(0.5)}, {2, 3, Wall(0.5)}, {3, 4, Wall(0.5)}, {4, 1, Wall(0.5)}});
    ASSERT_EQ(Build_Buffer(), 0);
    const std::vector<SlotView> s = Slots();
    ASSERT_EQ(s.size(), 4u);
    // the chain starts on the first line at a node with two unwalked lines
    EXPECT_EQ(s[0].line_number, 1);
    EXPECT_EQ(s[0].flags & (DWQB_CHAIN_START | DWQB_CHAIN_JUNCTION), DWQB_CHAIN_START | DWQB_CHAIN_JUNCTION);
    int starts = 0, ends = 0;
    for (const SlotView& v : s) {
        starts += (v.flags & DWQB_CHAIN_START) != 0;
        ends += (v.flags & DWQB_CHAIN_END) != 0;
    }
    EXPECT_EQ(starts, 1);   // the ring is walked as one chain
    EXPECT_EQ(ends, 1);
    // the closed-cell faces collect the outline length of the inner face
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    Dwqb_Sum_Group_Integrals(root);
    EXPECT_GT(root->v[V::CELL_FACE_LENGTH], 0);
    EXPECT_GT(root->v[V::OPEN_FACE_LENGTH], 0);
}

TEST(OutlineParts, SeparatePartsFollowEachOther) {
    Define({{0, 0}, {10, 0}, {0, 5}, {10, 5}}, {{1, 2, Wall(1)}, {3, 4, Wall(2)}});
    ASSERT_EQ(Build_Buffer(), 0);
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    ASSERT_EQ(root->child_count(), 2);
    const DwqbPartNode* p0 = root->children[0];
    const DwqbPartNode* p1 = root->children[1];
    ASSERT_EQ(p0->member_count(), 1);
    ASSERT_EQ(p1->member_count(), 1);
    EXPECT_EQ(p1->members.data(), p0->members.data() + 1);
    Dwqb_Sum_Group_Integrals(const_cast<DwqbPartNode*>(root));
    // two plates: 10 x 1 and 10 x 2
    EXPECT_NEAR(p0->v[V::A], 10, 1e-9);
    EXPECT_NEAR(p1->v[V::A], 20, 1e-9);
    EXPECT_NEAR(root->v[V::A], 30, 1e-9);
    EXPECT_NEAR(root->v[V::A2], 30, 1e-9);
    EXPECT_NEAR(root->v[V::T_MIN], 1, 1e-12);
    EXPECT_NEAR(root->v[V::T_MAX], 2, 1e-12);
    EXPECT_NEAR(root->v[V::Z_MIN], -0.5, 1e-9);
    EXPECT_NEAR(root->v[V::Z_MAX], 6, 1e-9);
    // open torsion terms: L t^3 / 3
    EXPECT_NEAR(root->v[V::OPEN_TORSION], 10.0 / 3 + 80.0 / 3, 1e-9);
}

TEST(OutlineParts, AuxiliaryLineTakesNoPartInTheOutlineSums) {
    Define({{0, 0}, {10, 0}, {10, 4}}, {{1, 2, Wall(1)}, {2, 3, Wall(1), 1}});
    ASSERT_EQ(Build_Buffer(), 0);
    const DwqbPartNode* aux = Dwqb_Line_Record(1);
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->kind, DWQB_NODE_AUX_LINE);
    EXPECT_GT(aux->v[V::A], 0);                 // integrated
    EXPECT_EQ(aux->v[V::OPEN_FACE_LENGTH], 0);  // but no outline length
    EXPECT_EQ(aux->v[V::CELL_FACE_LENGTH], 0);
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    Dwqb_Sum_Group_Integrals(root);
    const DwqbPartNode* plate = Dwqb_Line_Record(0);
    EXPECT_DOUBLE_EQ(root->v[V::A], plate->v[V::A]);
    EXPECT_DOUBLE_EQ(root->v[V::Z_MAX], plate->v[V::Z_MAX]);
    EXPECT_NEAR(root->v[V::A2], plate->v[V::A2] + aux->v[V::A2], 1e-9);
}

TEST(OutlineParts, LineIntegralsOfATaperedWall) {
    // a wall along y from 0 to 12, thickness 1 to 3: area 24, the
    // centre-line integrals of t ds and the torsion term L (t1 + t2)(t1^2 + t2^2)/12
    DwqbLineInput in = Wall(1);
    in.t2 = 3;
    Define({{0, 0}, {12, 0}}, {{1, 2, in}});
    ASSERT_EQ(Build_Buffer(), 0);
    const DwqbPartNode* r = Dwqb_Line_Record(0);
    EXPECT_NEAR(r->v[V::A2], 24, 1e-9);
    // int y t(y) dy with t = 1 + y/6
    EXPECT_NEAR(r->v[V::Y2], 72 + 1728.0 / 18, 1e-9);
    // int y^3 t dy = 12^4/4 + 12^5/30
    EXPECT_NEAR(r->v[V::YYY2], 5184 + 248832.0 / 30, 1e-6);
    EXPECT_NEAR(r->v[V::OPEN_TORSION], 12 * 4 * 10 / 12.0, 1e-9);
    EXPECT_NEAR(r->v[V::T_MIN], 1, 0);
    EXPECT_NEAR(r->v[V::T_MAX], 3, 0);
    // the outline is the trapezoid: area 24 as well
    EXPECT_NEAR(r->v[V::A], 24, 1e-9);
}

TEST(OutlineParts, FailedChainIsAnErrorAndIntegratesNothing) {
    Define_I(30, 15, 1.07, 0.71, 0);
    Dwqb_Winged_Edge_Structure();
    Dwqb_Set_Line_Outlines();
    // a node counter that says the junction has no line end left
    DwqbResultBuffer& b = Dwqb_Result_Buffer();
    // make the node counters inconsistent by a use count of 0 at the upper junction
    Dwqb_Model().nodes[2].use_count = 0;
    EXPECT_EQ(Dwqb_Init_Result_Buffer(), DWQB_ERR_SHEAR_CHAIN);
    EXPECT_EQ(b.error, DWQB_ERR_SHEAR_CHAIN);
    EXPECT_TRUE(Dwqb_All_Lines_Group()->children.empty());
    // the driver reports it instead of returning values
    Define_I(30, 15, 1.07, 0.71, 0);
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    Dwqb_Model().nodes[2].use_count = 0;
    EXPECT_EQ(Dwqb_Calc_Section(), DWQB_ERR_SHEAR_CHAIN);
    EXPECT_EQ(Dwqb_Model().state, DWQB_ERR_SHEAR_CHAIN);
}

TEST(OutlineParts, BufferThatCannotGrowIsAnError) {
    Define_I(30, 15, 1.07, 0.71, 0);
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    Reset_Dwqb_Result_Buffer();
    Dwqb_Result_Buffer().capacity_limit = 4;   // root, all lines, part: no room for 5 lines
    EXPECT_EQ(Dwqb_Calc_Section(), DWQB_ERR_RESULT_BUFFER);
    EXPECT_EQ(Dwqb_Part_Tree_Root(), nullptr);
    Reset_Dwqb_Result_Buffer();
}

// ------------------------------------------------------------------ walkers

TEST(OutlineParts, VisitorStopsAndCountsMembers) {
    Define_I(30, 15, 1.07, 0.71, 0);
    ASSERT_EQ(Build_Buffer(), 0);
    DwqbPartNode* part = Dwqb_Part_Tree_Root()->children[0];
    struct Count {
        int children = 0, members = 0;
    } c;
    DwqbPartVisitor v;
    v.child = [](DwqbPartNode*, int, void* u) { return ++static_cast<Count*>(u)->children < 2 ? 1 : 0; };
    v.member = [](DwqbShearSlot*, void* u) {
        ++static_cast<Count*>(u)->members;
        return 1;
    };
    v.user3 = v.user4 = &c;
    EXPECT_EQ(Visit_Section_Part_Tree(part, v), 0);   // stopped on the second child
    EXPECT_EQ(c.children, 2);
    EXPECT_EQ(c.members, 0);
    int n = 0;
    DwqbPartVisitor count;
    count.member = Dwqb_Count_Line_Members;
    count.user4 = &n;
    EXPECT_EQ(Dwqb_Visit_Part_Tree(count), 1);
    EXPECT_EQ(n, 5);
    // only root callbacks: the parts are not visited
    int roots = 0;
    DwqbPartVisitor only_root;
    only_root.root_pre = [](DwqbPartNode*, void* u) { return ++*static_cast<int*>(u); };
    only_root.user1 = &roots;
    EXPECT_EQ(Dwqb_Visit_Part_Tree(only_root), 1);
    EXPECT_EQ(roots, 1);
}

TEST(OutlineParts, MemberCodeOfABackwardChainEnd) {
    DwqbShearSlot slots[3] = {{DWQB_CHAIN_START | DWQB_CHAIN_FORWARD, 7}, {DWQB_CHAIN_FORWARD, 8},
                              {DWQB_CHAIN_BACKWARD | DWQB_CHAIN_END, 9}};
    DwqbMemberQuery q;
    q.line = 9;
    int stopped_at = -1;
    for (int i = 0; i < 3; ++i)
        if (Dwqb_Member_Code(&slots[i], &q) == 0) {
            stopped_at = i;
            break;
        }
    EXPECT_EQ(stopped_at, 2);
    EXPECT_EQ(q.code, -2003);
    EXPECT_EQ(q.sign, -1);
    // a chain start at a junction
    DwqbShearSlot j{DWQB_CHAIN_START | DWQB_CHAIN_JUNCTION | DWQB_CHAIN_FORWARD, 4};
    DwqbMemberQuery q2;
    q2.line = 4;
    EXPECT_EQ(Dwqb_Member_Code(&j, &q2), 0);
    EXPECT_EQ(q2.code, 1 + 1000 + 10000);
    EXPECT_EQ(q2.sign, 1);
}

// The member codes of the I's lines follow from its three shear chains
// (see IShapeGivesThreeShearChains): position from 1, plus 1000 for a chain
// start and 2000 for a chain end, negated for the half flange walked from
// its end node.
TEST(OutlineParts, LineMemberCodesOfTheIShape) {
    Define_I(30, 15, 1.07, 0.71, 0);
    ASSERT_EQ(Build_Buffer(), 0);
    const struct {
        int line, code, side;
    } expected[] = {{1, 3001, 1}, {2, 1002, 1}, {3, 2003, 1}, {4, 1004, 1}, {5, -2005, -1}, {9, 0, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.line);
        int side = 7;
        EXPECT_EQ(Dwqb_Line_Member_Code(e.line, &side), e.code);
        EXPECT_EQ(side, e.side);
    }
    // Without a part tree no member stands for the line: none counted.
    Reset_Dwqb_Result_Buffer();
    int side = 7;
    EXPECT_EQ(Dwqb_Line_Member_Code(3, &side), 0);
    EXPECT_EQ(side, 1);
}

TEST(OutlineParts, EmptyGroupSumsToZero) {
    DwqbPartNode g;
    g.kind = DWQB_NODE_GROUP;
    g.v.fill(7);
    Dwqb_Sum_Group_Integrals(&g);
    for (double x : g.v) EXPECT_EQ(x, 0);
}

TEST(OutlineParts, WeightedTreeSumsAboutAPoint) {
    DwqbWeightedRecord top;
    top.weight = 2;
    DwqbWeightedRecord leaf;
    leaf.weight = 0.5;
    for (std::size_t i = 0; i < 12; ++i) leaf.r[i] = static_cast<double>(i + 1);
    top.sub = {leaf, leaf};
    const double given[4] = {1, 2, 3, 4};
    Dwqb_Add_Weighted_To_Tree(top, given);
    EXPECT_EQ(top.r[0], 2);
    EXPECT_EQ(top.sub[0].r[0], 1.5);   // 1 + 0.5 * 1
    EXPECT_EQ(top.sub[0].r[3], 6);     // 4 + 0.5 * 4
    double target[12] = {};
    double out = 0;
    Dwqb_Sum_Tree_About(target, &out, top, 1, 2);
    // leaf: r1 = 1.5, r2 = 3, so dy = 0.5, dz = 1; r3 = 4.5, r4 = 6, r5 = 5, r6 = 6
    EXPECT_DOUBLE_EQ(target[0], 2 * 4.5);
    EXPECT_DOUBLE_EQ(target[8], 2 * (0.5 * 5 - 1 * 4.5));
    EXPECT_DOUBLE_EQ(target[11], 2 * (9 + 0.5 * 11 - 1 * 10));
    EXPECT_DOUBLE_EQ(out, 24);
}

// ------------------------------------------------------------------ the I with root radius

TEST(OutlineParts, AreaOfAnIWithRootRadius) {
    // IPE 300: h 300, b 150, tw 7.1, tf 10.7, r 15 (mm); in cm
    const double h = 30, b = 15, tw = 0.71, tf = 1.07, r = 1.5;
    Define_I(h, b, tf, tw, r);
    Dwqb_Model().description.options = DWQB_OPT_OUTLINE;
    ASSERT_EQ(Dwqb_Calc_Section(), 0);
    const double A = 2 * b * tf + (h - 2 * tf) * tw + (4 - std::numbers::pi) * r * r;
    // Each fillet is two 45 degree arcs (one on the flange, one on the web),
    // each walked in 40 chords; a chord of angle d keeps the sliver
    // r^2 (d - sin d) / 2 between itself and the concave arc as material.
    const double d = std::numbers::pi / 4 / 40;
    const double slivers = 4 * 2 * 40 * r * r * (d - std::sin(d)) / 2;
    EXPECT_NEAR(Dwqb_Section_Values.A, A + slivers, 1e-9);
    EXPECT_NEAR(Dwqb_Section_Values.A, A, 1e-5 * A);
    EXPECT_NEAR(Dwqb_Section_Values.A, 53.81, 0.005);
}

}  // namespace thinwall_outline_parts_tests
