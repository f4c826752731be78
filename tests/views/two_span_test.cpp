// The beam view of a two-span beam from the solver's result points: the
// results print describes the beam's bars as sections (a point's bar is the
// section record of its element) and the points as the solver keeps them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "solver/solver.h"
#include "solver/std_element.h"
#include "view_fixture.h"

namespace {

// Solves a two-span beam and checks the view built from the solver's own result points. SolverBeam
// stands between the two: source() makes the callbacks through which Build_Beam_View asks for a
// point's coordinate, parameter and bar. The bar is found through the section record, because both
// bars meet at x = 8 and the coordinate alone cannot tell them apart. The records must therefore
// be filled in before the view is built, and the solver's results must stay in place until then.
constexpr double L = 8.0;  // two spans of 8 m

// The solver's beam result points described as a beam: bar k (from 1) is
// [(k - 1) L, k L].
struct SolverBeam {
    const SolverResultSet* results = nullptr;
    // The addresses of these elements are the section handles, and the callbacks capture this, so
    // the SolverBeam must neither move nor end while a source made from it is in use.
    std::array<int, 2> barNumbers{1, 2};
    std::array<const void*, 2> barRecords{};

    int bar_of(int point) const {
        // at() throws for an index out of range; pointAt tests the index before it calls here.
        const SolverElement* e = results->elements.at(static_cast<std::size_t>(point));
        for (int k = 0; k < 2; ++k)
            if (e && e->section.get() == barRecords[static_cast<std::size_t>(k)]) return k;
        return -1;
    }

    BeamViewSource source() const {
        BeamViewSource s;
        s.name = "Zweifeldtr\x84ger";
        s.pointCount = results->count;
        s.pointAt = [this](int i, double* x, double* t, int* si) -> BeamSectionHandle {
            if (i < 0 || i >= results->count) return nullptr;
            const int k = bar_of(i);
            // A point whose element has neither record gets the same null answer as an index out
            // of range.
            if (k < 0) return nullptr;
            const double xi = results->x[static_cast<std::size_t>(i)];
            if (x) *x = xi;
            // The parameter runs from 0 to 1 within a bar: x = 12 lies in the bar with k = 1 and
            // gives (12 - 8) / 8 = 0.5.
            if (t) *t = (xi - k * L) / L;
            if (si) *si = k;
            return &barNumbers[static_cast<std::size_t>(k)];
        };
        s.sectionNumber = [](BeamSectionHandle h) { return *static_cast<const int*>(h); };
        s.tolerance = 0.25 * 1e-5;
        return s;
    }
};

}  // namespace

TEST_F(ViewTest, EverySectionOfASolvedTwoSpanBeamGetsItsFirstAndLastVertex) {
    Reset_Solver_Module();
    Std_DefineProblem(STD_MAIN_BENDING, 2 * L);
    for (int k = 0; k < 2; ++k) {
        StdSectionInput s;
        Init_Section_Input(s);
        s.v[SI_XA] = k * L;
        s.v[SI_XE] = (k + 1) * L;
        s.v[SI_E] = 1.1e7;
        s.v[SI_G] = 6.9e5;
        s.v[SI_H_START] = s.v[SI_H_END] = 0.2;
        s.v[SI_A_START] = s.v[SI_A_END] = 0.02;
        // Rectangle 0.1 wide and 0.2 high: its area is 0.02 and its second moment of area 0.1 ·
        // 0.2³ / 12 = 6.67e-5.
        s.v[SI_IY_START] = s.v[SI_IY_END] = 0.1 * 0.2 * 0.2 * 0.2 / 12;
        Std_DefineSection(s);
    }
    for (double x : {0.0, L, 2 * L}) {
        std::array<double, RC_COUNT> v{};
        v[RC_DEFLECTION] = -1;
        Std_DefineBoundCond(x, v);
    }
    static const int loadCase = 0;
    std::array<double, RC_COUNT> q{};
    q[RC_DEFLECTION] = 10;
    Std_DefineLinearLoad(&loadCase, 0, 2 * L, q, q);
    ASSERT_EQ(ClcBort_Solve_System(5, 0.1), 1);

    SolverBeam beam;
    beam.results = &Get_Beam_Results();
    ASSERT_GT(beam.results->count, 4);
    // The bars' section records, from the points at their middles.
    for (int j = 0; j < beam.results->count; ++j) {
        const double x = beam.results->x[static_cast<std::size_t>(j)];
        const SolverElement* e = beam.results->elements[static_cast<std::size_t>(j)];
        // The middles x = 4 and x = 12 lie inside one bar each, so the element found there
        // identifies the bar.
        if (std::fabs(x - 0.5 * L) < 1e-9) beam.barRecords[0] = e->section.get();
        if (std::fabs(x - 1.5 * L) < 1e-9) beam.barRecords[1] = e->section.get();
    }
    // Without a result point at a middle its record stays null and bar_of could not place that
    // bar's points.
    ASSERT_TRUE(beam.barRecords[0] && beam.barRecords[1] && beam.barRecords[0] != beam.barRecords[1]);

    const BeamViewSource source = beam.source();
    auto view = Build_Beam_View(&source);
    ASSERT_TRUE(view);
    ASSERT_TRUE(Beam_View_Group);
    ASSERT_EQ(Beam_View_Group->memberCount(), 2);
    for (int k = 0; k < 2; ++k) {
        auto* section = thing_cast<BORT3DBeam>(Beam_View_Group->member(k));
        ASSERT_TRUE(section);
        EXPECT_EQ(section->number(), k + 1);
        ASSERT_TRUE(section->firstVertex) << "section " << k + 1;
        ASSERT_TRUE(section->lastVertex) << "section " << k + 1;
        EXPECT_FLOAT_EQ(section->firstVertex->lineParam, static_cast<float>(k * L));
        EXPECT_FLOAT_EQ(section->lastVertex->lineParam, static_cast<float>((k + 1) * L));
        // Section 1 gets the tags 65 and 66, section 2 gets 66 and 67: the end of one and the
        // start of the next have the same tag.
        EXPECT_EQ(section->firstVertex->lineTag, k + 1 + 64);
        EXPECT_EQ(section->lastVertex->lineTag, k + 1 + 65);
        VALUE_STATUS st = 0;
        EXPECT_FLOAT_EQ(section->value(&st, 1, 0), static_cast<float>(L));
    }
    // The chain sums its sections' lengths.
    VALUE_STATUS st = 0;
    EXPECT_FLOAT_EQ(Beam_View_Group->value(&st, 1, 0), static_cast<float>(2 * L));
    Delete_Beam_View(std::move(view));
    // Comes last, since beam.results points to the solver's result set.
    Reset_Solver_Module();
}
