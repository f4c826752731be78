// Problem definition, the element chain with its node search and splitting,
// load-case slots and the definition layer's records.

#include "beam_fixture.h"

namespace {

// Checks how a beam problem is held before solving: as a chain of elements along x that node
// searches may split and that carries sections, loads, hinges, springs and supports. Beam tests
// start with Std_DefineProblem, directly or through Beam, because the later definitions work on
// the chain it sets up. They then read elements, slots and recorded error lines, and a few also
// solve and compare with beam theory. Chain gives the solver module's own list, not a copy, so
// later splits show in it. Its last entry stands for the node at L, not for a piece of beam.
const std::vector<std::unique_ptr<SolverElement>>& Chain() { return Solver_Module.Solver_Element_List; }

TEST_F(BeamTest, NodeSearchWithinTolerance) {
    Std_DefineProblem(STD_MAIN_BENDING, 10.0);
    EXPECT_EQ(Find_Or_Split_Element(0.0), Chain().front().get());
    EXPECT_EQ(Find_Or_Split_Element(10.0), Chain().back().get());
    EXPECT_EQ(Find_Or_Split_Element(10.009), Chain().back().get());
    EXPECT_EQ(Find_Or_Split_Element(10.02), nullptr);
    EXPECT_EQ(Find_Or_Split_Element(-0.02), nullptr);
    // This position is not a node yet, so the search cuts the element 0..10 and returns the
    // right-hand piece, which starts at 4.0. The chain grows from two entries to three.
    SolverElement* e = Find_Or_Split_Element(4.0);
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->xa, 4.0);
    EXPECT_EQ(Chain().size(), 3u);
    EXPECT_EQ(Find_Or_Split_Element(4.008), e) << "within 0.01 m: the same node";
    EXPECT_EQ(Chain().size(), 3u);
    // The nodes are now 0, 4 and 10: 5.5 is 1.5 m from 4 and 4.5 m from 10, while 7.5 is 3.5 m
    // from 4 and 2.5 m from 10.
    EXPECT_EQ(Find_Nearest_Node_Element(5.5), e);
    EXPECT_EQ(Find_Nearest_Node_Element(7.5), Chain().back().get());
    EXPECT_EQ(Chain().size(), 3u) << "the nearest-node search never splits";
}

TEST_F(BeamTest, ShortBeamKeepsTheTolerance) {
    Std_DefineProblem(STD_MAIN_BENDING, 0.01);
    // The requested 0.01 m is raised to 0.03 m, so that the two end nodes lie further apart than
    // the 0.01 m search tolerance. The length unit follows the raised length, not the requested
    // one.
    EXPECT_DOUBLE_EQ(Chain().front()->xe, 0.03);
    EXPECT_NEAR(Solver_Length_Unit(), 0.03e-5, 1e-18);
    EXPECT_EQ(Find_Or_Split_Element(0.005), Chain().front().get());
}

TEST_F(BeamTest, ComponentPositionsFollowTheFlags) {
    // d is the number of unknowns per node. Active components are packed without gaps in component
    // order, so a position depends on the flags: the rotation moves from 1 to 2 when the twist is
    // active, and an inactive component gives -1.
    struct Case {
        int flags, d;
        std::vector<std::pair<int, int>> positions;  // component, position
    } cases[] = {
        {STD_MAIN_BENDING, 2, {{RC_DEFLECTION, 0}, {RC_ROTATION_Y, 1}}},
        {0x21, 4, {{RC_DEFLECTION, 0}, {RC_ROTATION_Y, 1}, {RC_LEFT_W, 2}, {RC_LEFT_ROTATION, 3}}},
        {0x61, 6, {{RC_LEFT_W, 2}, {RC_LEFT_ROTATION, 3}, {RC_RIGHT_W, 4}, {RC_RIGHT_ROTATION, 5}}},
        {0x41, 4, {{RC_RIGHT_W, 2}, {RC_LEFT_W, -1}}},
        {1 | 4 | 16, 4, {{RC_DEFLECTION, 0}, {RC_TWIST, 1}, {RC_ROTATION_Y, 2}, {RC_WARPING, 3}}},
    };
    for (const auto& c : cases) {
        Std_DefineProblem(c.flags, 5.0);
        EXPECT_EQ(Get_Solver_Dofs_Per_Node(), c.d) << c.flags;
        for (auto [component, position] : c.positions)
            EXPECT_EQ(Solver_Component_Position(component), position) << c.flags << " component " << component;
    }
    // Relies on the last case of the loop still being defined: four unknowns per node with the
    // rotation at position 2. Block 1 follows the four values of block 0, hence 4 + 2.
    EXPECT_EQ(Get_Result_Component_Offset(RC_ROTATION_Y, 1), 4 + 2);
    EXPECT_EQ(Get_Result_Component_Offset(11, 0), -1);
    // The escape ends before Y, which is not a hexadecimal digit, so the label is one byte
    // followed by a plain Y.
    EXPECT_EQ(Solver_Displacement_Label(RC_ROTATION_Y), "\xDAY");
    EXPECT_EQ(Solver_Force_Label(RC_WARPING), "M\xD0");
    EXPECT_EQ(Solver_Force_Label(12), "???");
}

TEST_F(BeamTest, SectionCoordinatesOfARange) {
    Std_DefineProblem(STD_MAIN_BENDING, 6.0);
    ClcBort_DefineNode(3.0);
    // The section spans two elements because of the node at 3.0. Their coordinates are fractions
    // of the section's range, not of the element: (3 - 2) / (4 - 2) = 0.5.
    Std_DefineSection(Section(2.0, 4.0));
    const SolverElement* a = Find_Or_Split_Element(2.0);
    const SolverElement* b = Find_Or_Split_Element(3.0);
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->ca, 0.0);
    EXPECT_DOUBLE_EQ(a->ce, 0.5);
    EXPECT_DOUBLE_EQ(b->ca, 0.5);
    EXPECT_DOUBLE_EQ(b->ce, 1.0);
    EXPECT_EQ(Find_Or_Split_Element(0.0)->section, nullptr);
    EXPECT_EQ(Get_Section_Owner(a), nullptr);
}

// Splitting a loaded element keeps the load whole: the two pieces' local
// coordinates meet at the split and the results equal those without split.
TEST_F(BeamTest, SplittingCarriesLoadsAlong) {
    Beam({0.0, 6.0}, {-1, -1});
    Std_DefineLinearLoad(LC(0), 1.0, 5.0, Only(RC_DEFLECTION, 2.0), Only(RC_DEFLECTION, 6.0));
    SolverElement* first = Find_Or_Split_Element(1.0);
    ASSERT_EQ(first->loads.size(), 1u);
    // Called for the split alone. The existing element stays as the left piece, so first remains
    // valid and the right piece follows it in the chain.
    Find_Or_Split_Element(2.0);
    ASSERT_EQ(first->loads.size(), 1u);
    const SolverElement* second = Next_Element(*first);
    ASSERT_EQ(second->loads.size(), 1u);
    // Load coordinates run from 0 to 1 over the whole load, here 1..5, so the cut at 2.0 lies at
    // (2 - 1) / 4 = 0.25 for both pieces.
    EXPECT_DOUBLE_EQ(first->loads[0]->u1, 0.25);
    EXPECT_DOUBLE_EQ(second->loads[0]->u0, 0.25);
    EXPECT_DOUBLE_EQ(second->loads[0]->u1, 1.0);
    Solve();
    // Trapezoid 2..6 over [1, 5]: total 16, centroid at 1 + 4 (2 + 2*6)/(3 (2 + 6)) = 3.3333.
    const double total = 16.0, xc = 1.0 + 4.0 * (2 + 2 * 6.0) / (3 * (2 + 6.0));
    // Moments about x = 0 give 16 * 3.3333 / 6 = 8.889. The support force has the opposite sign to
    // the load, hence the minus.
    EXPECT_NEAR(-Support(0, 6.0, RC_DEFLECTION), total * xc / 6.0, 1e-9);
}

TEST_F(BeamTest, PointLoadAndSupportDisplacementPlacement) {
    Beam({0.0, 4.0, 8.0}, {-1, -1, -1});
    Std_DefinePointLoad(LC(0), 8.0, Only(RC_DEFLECTION, 1.0));
    // The entry before the last is the final piece of beam; the one at the back only marks the
    // node at L.
    const SolverElement& last = *Chain().at(Chain().size() - 2);
    ASSERT_EQ(last.loads.size(), 1u);
    EXPECT_EQ(last.loads[0]->side, 2) << "a point load at L acts at the end of the last element";
    Std_DefineSupportDisplacement(LC(1), 0.0, Only(RC_DEFLECTION, 0.01));
    int halves = 0;
    for (const auto& e : Chain())
        for (const auto& l : e->loads) halves += l->kind == SOLVER_LOAD_STUEV_HALF;
    EXPECT_EQ(halves, 1) << "at x = 0 only the side-1 half exists";
    // The settlement of the end support of two spans: the support moment
    // is 3 EI s / (2 L^2) (moment of a two-span beam under the settlement s
    // of an end support), and the support shows the displacement.
    Solve();
    const double s = 0.01, L = 4.0;
    // With EI = 733.33 this is 3 * 733.33 * 0.01 / 32 = 0.6875. The sign of the moment is left
    // open.
    EXPECT_NEAR(std::fabs(M(1, 4.0)), 3 * EI * s / (2 * L * L), 1e-9);
    EXPECT_NEAR(Support(1, 0.0, RC_DEFLECTION, 0), s, 1e-15);
    EXPECT_NEAR(W(1, 0.0), s, 1e-15);
    // Load case 1 holds a settlement and no external load, so the three support forces must
    // balance among themselves.
    EXPECT_NEAR(Support(1, 0.0, RC_DEFLECTION) + Support(1, 4.0, RC_DEFLECTION) + Support(1, 8.0, RC_DEFLECTION), 0.0,
                1e-9);
}

TEST_F(BeamTest, LoadCaseSlotsAndShortLoads) {
    Std_DefineProblem(STD_MAIN_BENDING, 10.0);
    // Must come before the calls under test: Solver_Error_Lines ends this capture and expects it
    // to be empty, as errors are collected in the module instead.
    testing::internal::CaptureStdout();
    Uniform(3, 0, 2, 1.0);
    Uniform(1, 2, 4, 1.0);
    Uniform(3, 5, 6, 1.0);
    // A load 0.2 mm long is dropped without an error line; the two lines expected below come from
    // the null load case and from x = 12 beyond the beam.
    EXPECT_EQ(Std_DefineLinearLoad(LC(2), 5.0, 5.0002, Only(RC_DEFLECTION, 1), Only(RC_DEFLECTION, 1)), -1);
    EXPECT_EQ(Std_DefinePointLoad(nullptr, 3.0, Only(RC_DEFLECTION, 1)), -1);
    EXPECT_EQ(Std_DefinePointLoad(LC(4), 12.0, Only(RC_DEFLECTION, 1)), -1);
    EXPECT_EQ(Solver_Error_Lines(),
              "ClcBort_DefineLoad: ilf < 0\nClcBort_DefineLoad: xa out of Range\n");
    // Slots are given in order of first accepted load: case 3 gets 0, case 1 gets 1, and the
    // second load of case 3 reuses 0. The rejected loads of cases 2 and 4 take none.
    EXPECT_EQ(Get_Solver_Load_Case_Count(), 2);
    EXPECT_EQ(Find_Solver_Load_Case_Slot(LC(3)), 0);
    EXPECT_EQ(Find_Solver_Load_Case_Slot(LC(1)), 1);
    EXPECT_EQ(Find_Solver_Load_Case_Slot(LC(2)), -1);
    EXPECT_EQ(Get_Solver_Load_Case(1), LC(1));
    EXPECT_EQ(Get_Solver_Load_Case(2), nullptr);
    // An internal load case is found in the special slot range although no load was defined for it
    // here.
    EXPECT_EQ(Find_Solver_Load_Case_Slot(Solver_Internal_Load_Case(1)), SOLVER_SPECIAL_SLOT + 1);
}

TEST_F(BeamTest, DefinitionLayerRecords) {
    Std_DefineProblem(0x21, 10.0);
    // Degrees of release to release values.
    const std::pair<double, double> releases[] = {{0.5, 1.0}, {1e-6, -1.0}, {1.2, 0.0}, {0.25, 3.0}};
    // Between the limits the value is 1 / degree - 1, so 0.5 gives 1 and 0.25 gives 3. A degree
    // near zero gives -1 instead of a huge number, and one above 1 gives 0 instead of a negative
    // value.
    for (auto [degree, value] : releases) {
        ClcBort_DefineGeleCond(2.0, Only(RC_ROTATION_Y, degree));
        EXPECT_DOUBLE_EQ(Std_Own_Record(*Find_Or_Split_Element(2.0))->release[RC_ROTATION_Y], value) << degree;
    }
    // Counts the calls at the node, not distinct components: the four calls above all set the same
    // rotation, and the last value stands.
    EXPECT_EQ(Std_Own_Record(*Find_Or_Split_Element(2.0))->hinge_count, 4);
    // At most four springs per node; inactive components and k = 0 are ignored.
    for (int i = 0; i < 5; ++i) Std_DefineSpringCond(3.0, RC_DEFLECTION, RC_LEFT_W, 100.0 + i);
    Std_DefineSpringCond(3.0, RC_DEFLECTION, RC_RIGHT_W, 50.0);
    Std_DefineSpringCond(4.0, RC_DEFLECTION, RC_LEFT_W, 0.0);
    Std_DefineSpringCond(5.0, RC_ROTATION_Y, RC_LEFT_ROTATION, 7.0);
    const StdElementRecord* r = Std_Own_Record(*Find_Or_Split_Element(3.0));
    EXPECT_EQ(r->spring_count, 4);
    // The first four springs, 100 to 103, are kept in order; the fifth, 104, is dropped and
    // overwrites nothing.
    EXPECT_DOUBLE_EQ(r->spring_stiffness[3], 103.0);
    EXPECT_EQ(Std_Own_Record(*Find_Or_Split_Element(5.0))->spring_count, 1);
    // A spring with k = 0 leaves no condition at the node at all, not an empty one.
    EXPECT_EQ(Find_Or_Split_Element(4.0)->point_condition, nullptr);
    EXPECT_NE(Find_Or_Split_Element(3.0)->point_condition, nullptr);
    testing::internal::CaptureStdout();
    ClcBort_DefineGeleCond(11.0, Only(RC_ROTATION_Y, 1.0));
    Std_DefineBoundCond(-1.0, Only(RC_DEFLECTION, -1));
    EXPECT_EQ(Solver_Error_Lines(),
              "ClcBort_DefineGeleCond: x out of Range\nClcBort_DefineBoundCond: x out of Range\n");
}

TEST_F(BeamTest, SectionVariesBeyondOneTenthOfAPercent) {
    for (auto [factor, varies] : {std::pair{1.0005, 0}, std::pair{1.002, 1}}) {
        // Defining the problem anew gives each factor a fresh chain. The end height is 0.2001 m in
        // the first round, 0.05 % off, and 0.2004 m in the second, 0.2 % off.
        Std_DefineProblem(STD_MAIN_BENDING, 5.0);
        StdSectionInput s = Section(0, 5.0);
        s.v[SI_H_END] = h * factor;
        Std_DefineSection(s);
        EXPECT_EQ(Chain().front()->varies, varies) << factor;
    }
    Std_DefineProblem(STD_MAIN_BENDING, 5.0);
    Std_DefineSection(Section(0, 5.0, true));
    EXPECT_EQ(Chain().front()->varies, 1) << "shear-flexible sections are subdivided";
}

// Self weight per volume becomes a line load with the element's areas.
TEST_F(BeamTest, SelfWeightUsesTheAreas) {
    Std_DefineProblem(STD_MAIN_BENDING, 4.0);
    StdSectionInput s = Section(0, 4.0);
    s.v[SI_A_START] = 0.02;
    s.v[SI_A_END] = 0.04;
    Std_DefineSection(s);
    Std_DefineBoundCond(0, Only(RC_DEFLECTION, -1));
    Std_DefineBoundCond(4, Only(RC_DEFLECTION, -1));
    // The areas are applied during this call, as the shares are read below without solving, so the
    // section has to be defined first.
    Std_DefineSelfWeightLoad(LC(0), 0, 4.0, Only(RC_DEFLECTION, 5.0), 1);
    const auto* share = dynamic_cast<const StdLoadData*>(Chain().front()->loads.at(0)->hook_data.get());
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->shape, LOAD_SHAPE_LINEAR);
    // Weight times area at each end: 5 * 0.02 = 0.1 and 5 * 0.04 = 0.2. The unequal areas make the
    // shape linear.
    EXPECT_DOUBLE_EQ(share->start[RC_DEFLECTION], 0.1);
    EXPECT_DOUBLE_EQ(share->end[RC_DEFLECTION], 0.2);
}

TEST(Imperfections, IdsAboveTheBase) {
    EXPECT_EQ(Imperfection_To_Load_Case_Id(3), 50003);
    EXPECT_TRUE(Is_Imperfection_Id(50003));
    // The base itself is no imperfection, so the first valid id is 50001.
    EXPECT_FALSE(Is_Imperfection_Id(50000));
    EXPECT_EQ(Get_Imperfection_Number_Of_Id(50003), 3);
    EXPECT_EQ(Get_Imperfection_Number_Of_Id(7), -1);
}

}  // namespace

namespace {

TEST_F(BeamTest, RemovedLoadCaseLoadsAndPointAccessors) {
    Beam({0.0, 4.0, 8.0}, {-1, -1, -1});
    Uniform(0, 0, 8, 1.0);
    Std_DefinePointLoad(LC(1), 2.0, Only(RC_DEFLECTION, 5.0));
    Std_DefineSupportDisplacement(LC(1), 4.0, Only(RC_DEFLECTION, 0.01));
    // Takes off the span load and the support displacement of case 1 alike; case 0 must keep its
    // moment of -q L^2 / 8 = -2 over the middle support.
    Remove_Load_Case_Loads(LC(1));
    Solve();
    for (double v : Get_Load_Case_Beam_Values(LC(1))) ASSERT_EQ(v, 0.0);
    EXPECT_NEAR(M(0, 4.0), -1.0 * 16 / 8, 1e-9);
    // The point at x = 3 lies on the first bar's section at 3/4 of it.
    const auto& r = Get_Beam_Results();
    int j = -1;
    for (int k = 0; k < r.count; ++k)
        if (std::fabs(r.x[k] - 3.0) < 1e-9) j = k;
    double x = 0, c = 0;
    ASSERT_TRUE(Get_Beam_Point_Section(j, x, c));
    EXPECT_DOUBLE_EQ(c, 0.75);
    // A reference into the chain's element, good only while this problem stays defined.
    const SolverRecordPtr& first_section = Find_Or_Split_Element(0.0)->section;
    // Two bars meet at x = 4, but the search stays within the first bar's section, so both flag
    // values find the same point. x = 6 lies outside that section.
    EXPECT_EQ(Find_Beam_Point_Of_Section(first_section, 4.0, false), Find_Beam_Point_Of_Section(first_section, 4.0, true));
    EXPECT_EQ(Find_Beam_Point_Of_Section(first_section, 6.0, false), -1);
    // Indices end at count - 1, so count itself is refused.
    EXPECT_FALSE(Get_Beam_Point_Section(r.count, x, c));
    // Relative results: w minus w is 0, w minus the rotation at x = 0 is
    // the negative rotation (w = 0 at the support).
    EXPECT_DOUBLE_EQ(Get_Relative_Beam_Result(Slot(0), 0.0, RC_DEFLECTION, RC_ROTATION_Y, 2.0),
                     -2.0 * Beam_Value(0, 0.0, RC_ROTATION_Y, 0, true));
    // Replaced labels, and the built-in ones back.
    std::vector<std::string> d(RC_COUNT, "d"), f(RC_COUNT, "f");
    d[RC_DEFLECTION] = "w";
    Set_Solver_Labels(d, f);
    // Equations are numbered node by node with two unknowns each: 2 is the deflection of the
    // second node, 3 its rotation.
    EXPECT_EQ(Get_Equation_Label(2), "w");
    EXPECT_EQ(Get_Equation_Force_Label(3), "f");
    Set_Solver_Labels({}, {});
    EXPECT_EQ(Get_Equation_Label(2), "uZ");
    // Takes the position within a node, not an equation number; position 1 is the rotation, whose
    // force is the moment.
    EXPECT_EQ(Get_Equation_Position_Force_Label(1), "MY");
}

}  // namespace
