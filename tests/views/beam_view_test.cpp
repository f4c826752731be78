// The beam's result view: building it from a described beam, printing with
// it and the value answers of its objects.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/environment.h"
#include "view_fixture.h"

namespace {

// A beam described by its result points: per point x, t and its section.
struct SyntheticBeam {
    // One entry of any of the three lists. t is the relative position in the section, 0 at its
    // start and 1 at its end.
    struct Point {
        double x, t;
        int section;  // index into sections; -1 gives a null handle
    };
    // Handles point into this vector, so it must not grow or be replaced while a source made from
    // it is in use.
    std::vector<int> sectionNumbers;  // per section
    std::vector<Point> points = {}, supports = {}, conditions = {};
    // Steps in x smaller than this give no edge.
    double tolerance = 1e-5;

    // Handles are the addresses of the section numbers.
    BeamSectionHandle handle(int section) const {
        // Points of the same section get the same address, which is how the builder recognises a
        // run. An index beyond the list throws instead of giving a wrong handle.
        return section < 0 ? nullptr : static_cast<BeamSectionHandle>(&sectionNumbers.at(section));
    }

    // The returned function keeps both pointers, so the beam and the list must outlive it. It
    // answers null for an index outside the list and also for section -1, which is how the tests
    // make a build fail.
    static BeamPointEnumerator enumerate(const SyntheticBeam* beam, const std::vector<Point>* list) {
        return [beam, list](int i, double* x, double* t, int* s) -> BeamSectionHandle {
            if (i < 0 || i >= static_cast<int>(list->size())) return nullptr;
            const Point& p = (*list)[i];
            // Any of the three outputs may be null when the caller does not need it.
            if (x) *x = p.x;
            if (t) *t = p.t;
            if (s) *s = p.section;
            return beam->handle(p.section);
        };
    }

    // Counts are taken over now, while the enumerators read the lists later. After a list was
    // changed, a new source is therefore needed, or count and content disagree.
    BeamViewSource source(const char* name = "Balken") const {
        BeamViewSource s;
        s.name = name;
        s.pointCount = static_cast<int>(points.size());
        s.pointAt = enumerate(this, &points);
        s.supportCount = static_cast<int>(supports.size());
        s.supportAt = enumerate(this, &supports);
        s.conditionCount = static_cast<int>(conditions.size());
        s.conditionAt = enumerate(this, &conditions);
        // The reverse of handle(): a handle is the address of an int, so it is read back as one.
        s.sectionNumber = [](BeamSectionHandle h) { return *static_cast<const int*>(h); };
        s.tolerance = tolerance;
        return s;
    }
};

// (number, x, result index, line tag) of a beam vertex.
using VertexRow = std::tuple<int, float, int, int>;

// Walks the direct members in their order. The cast gives null for edges, so only vertices yield a
// row.
std::vector<VertexRow> vertex_rows(const BORT3DBeam& beam) {
    std::vector<VertexRow> rows;
    for (int i = 0; i < beam.memberCount(); ++i)
        if (auto* v = thing_cast<BORT3DBeamVertex>(beam.member(i)))
            rows.emplace_back(v->number(), v->coords.x, v->resultIndex, v->lineTag);
    return rows;
}

// The group of beams is always looked for at member 0. If something else is there, the result is
// empty. The pointers belong to the view and end with it.
std::vector<BORT3DBeam*> beams_of(BORT3DView& view) {
    std::vector<BORT3DBeam*> beams;
    auto* chain = thing_cast<BORT3DBeamGroup>(view.member(0));
    for (int i = 0; chain && i < chain->memberCount(); ++i) beams.push_back(thing_cast<BORT3DBeam>(chain->member(i)));
    return beams;
}

// Controls the loading of the table formats, so that printing needs no installed program folder,
// and gives the tests a file to print into.
class BeamViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setenv("VUR_PROGRAM_PATH", "/nonexistent-program-folder", 1);
        Reset_CurOb();
        // Replaces the reading of the format file: counts the attempts, keeps the path and answers
        // with formatsReadable, which a test can switch off before the first load.
        View_Table_Format_Hooks.readTableFormatFile = [this](const std::string& path) {
            ++loads;
            loadedPath = path;
            return formatsReadable;
        };
        // A temporary file vanishes by itself when closed. It may be null if none could be
        // created, so TearDown asks before closing.
        file = std::tmpfile();
    }
    void TearDown() override {
        if (file) std::fclose(file);
        unsetenv("VUR_PROGRAM_PATH");
        Reset_CurOb();
        ViewTest::TearDown();
    }
    // Counts the attempts to read, which shows whether a result was remembered or read again.
    int loads = 0;
    std::string loadedPath;
    bool formatsReadable = true;
    std::FILE* file = nullptr;
};

TEST_F(BeamViewTest, FourPointsWithAJumpGiveTwoEdgesWithOwnVertices) {
    // The two points at x 1 describe a jump: there is no edge between them, but both stay as
    // separate vertices, so the values on either side are kept.
    SyntheticBeam b{{1}, {{0, 0, 0}, {1, 0.5, 0}, {1, 0.5, 0}, {2, 1, 0}}};
    const BeamViewSource s = b.source();
    auto view = Build_Beam_View(&s);
    ASSERT_TRUE(view);
    const auto beams = beams_of(*view);
    ASSERT_EQ(beams.size(), 1u);
    const BORT3DBeam& beam = *beams[0];
    EXPECT_EQ(beam.number(), 1);
    EXPECT_STREQ(beam.name(), "Abschnitt 1");
    const int n = 1;
    // Vertices are numbered from 1 and point to their result from 0. The ends carry line tags, 64
    // + 1 = 65 at the start and 66 at the end, and the two inner vertices have -1.
    EXPECT_EQ(vertex_rows(beam), (std::vector<VertexRow>{{1, 0.f, 0, n + 64}, {2, 1.f, 1, -1}, {3, 1.f, 2, -1}, {4, 2.f, 3, n + 65}}));
    // Members per edge: start vertex, end vertex, edge; edges numbered 1, 2.
    ASSERT_EQ(beam.memberCount(), 6);
    auto* e1 = thing_cast<BORT3DBeamEdge>(beam.member(2));
    auto* e2 = thing_cast<BORT3DBeamEdge>(beam.member(5));
    ASSERT_TRUE(e1 && e2);
    EXPECT_EQ(e1->number(), 1);
    EXPECT_EQ(e2->number(), 2);
    // Edges refer to the very vertex objects that are members of the beam, not to copies.
    EXPECT_EQ(e1->start, beam.member(0));
    EXPECT_EQ(e1->end, beam.member(1));
    EXPECT_FLOAT_EQ(e2->startParam, 1.f);
    EXPECT_FLOAT_EQ(e2->endParam, 2.f);
    // A vertex is a member of the beam, but its parent is the edge it belongs to. Only the edge
    // has the beam as parent.
    EXPECT_EQ(beam.member(0)->parent(), e1);
    EXPECT_EQ(e1->parent(), &beam);
    EXPECT_EQ(beam.firstVertex, beam.member(0));
    EXPECT_EQ(beam.lastVertex, beam.member(4));
    VALUE_STATUS st = 0;
    // Key 1 gives the length between first and last vertex, 2 - 0.
    EXPECT_FLOAT_EQ(beam.value(&st, 1, 0), 2.f);
    EXPECT_EQ(st, Value_Present);
    // The view is current and first; its chain is the group.
    EXPECT_EQ(Beam_View_Current, view.get());
    EXPECT_EQ(Beam_View_First, view.get());
    EXPECT_EQ(Beam_View_Group, view->member(0));
    // Takes the view over by move and clears all three globals with it, so none of them is left
    // pointing to a deleted object.
    EXPECT_EQ(Delete_Beam_View(std::move(view)), 1);
    EXPECT_EQ(Beam_View_Current, nullptr);
    EXPECT_EQ(Beam_View_Group, nullptr);
    EXPECT_EQ(Beam_View_First, nullptr);
}

TEST_F(BeamViewTest, SectionsSplitAtHandleChangesAndEndCodesNeedAJoiningStart) {
    // Section 1 from 0 to 2, section 2 from 2 to 5 (joined), then section 3
    // starting 0.5 further on, then section 1 again (a second run).
    SyntheticBeam b{{1, 2, 3}};
    // Two points with equal x and different handles split the beam at 2 and at 6. Between 5 and
    // 5.5 there is a gap, so those two sections do not join.
    b.points = {{0, 0, 0}, {2, 1, 0}, {2, 0, 1}, {5, 1, 1}, {5.5, 0, 2}, {6, 1, 2}, {6, 0, 0}, {7, 1, 0}};
    const BeamViewSource s = b.source();
    auto view = Build_Beam_View(&s);
    ASSERT_TRUE(view);
    const auto beams = beams_of(*view);
    // Sections 1, 2, 3 and 1 again: a section that returns later starts a new beam with the same
    // number instead of extending the first.
    ASSERT_EQ(beams.size(), 4u);
    EXPECT_EQ(beams[0]->number(), 1);
    EXPECT_EQ(beams[3]->number(), 1);
    EXPECT_STREQ(beams[3]->name(), "Abschnitt 1");
    // Section 1 ends where section 2 starts: its end vertex has code 66.
    EXPECT_EQ(vertex_rows(*beams[0]), (std::vector<VertexRow>{{1, 0.f, 0, 65}, {2, 2.f, 1, 66}}));
    ASSERT_NE(beams[0]->lastVertex, nullptr);
    // Section 2 ends 0.5 before section 3 starts: no last vertex, tag -1.
    EXPECT_EQ(vertex_rows(*beams[1]), (std::vector<VertexRow>{{3, 2.f, 2, 66}, {4, 5.f, 3, -1}}));
    // Vertex numbers run on across beams. The end tag is 64 + 3 + 1 = 68 and comes from the
    // section's own number, since the section 1 that follows starts with 65.
    EXPECT_EQ(vertex_rows(*beams[2]), (std::vector<VertexRow>{{5, 5.5f, 4, 67}, {6, 6.f, 5, 68}}));
    EXPECT_EQ(beams[1]->lastVertex, nullptr);
    VALUE_STATUS st = 0;
    // Without a last vertex there is no length to measure, and the answer is 0 with the status of
    // a present value.
    EXPECT_FLOAT_EQ(beams[1]->value(&st, 1, 0), 0.f);
    EXPECT_EQ(st, Value_Present);
}

TEST_F(BeamViewTest, RunsWithoutStepsBecomeBeamsWithoutVertices) {
    SyntheticBeam b{{1, 2}};
    // The first run moves by 0.000001, less than the tolerance of 0.00001, and the second has a
    // single point. Neither gives an edge, but both still give a beam.
    b.points = {{0, 0, 0}, {0.000001, 0, 0}, {3, 0, 1}};
    const BeamViewSource s = b.source();
    auto view = Build_Beam_View(&s);
    ASSERT_TRUE(view);
    const auto beams = beams_of(*view);
    ASSERT_EQ(beams.size(), 2u);
    for (const BORT3DBeam* beam : beams) {
        EXPECT_EQ(beam->memberCount(), 0);
        EXPECT_EQ(beam->firstVertex, nullptr);
        EXPECT_EQ(beam->lastVertex, nullptr);
    }
    b.points.clear();
    const BeamViewSource none = b.source();
    // The first view still exists, so the globals are reset before another one is built.
    Reset_Beam_View_State();
    auto empty = Build_Beam_View(&none);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(beams_of(*empty).empty());
}

// A section's start has the code 64 + number and its end one more, so 3 gives 67 and 68. Positions
// between the ends give 32, as do numbers below 1. A distance of 1e-6 from an end still counts as
// the end, 2e-6 no longer does.
TEST(BeamNodeCode, FromSectionNumberAndRelativePosition) {
    EXPECT_EQ(Beam_Node_Code(3, 0.0), 67);
    EXPECT_EQ(Beam_Node_Code(3, 1.0), 68);
    EXPECT_EQ(Beam_Node_Code(3, 0.5), 32);
    EXPECT_EQ(Beam_Node_Code(3, 1e-6), 67);
    EXPECT_EQ(Beam_Node_Code(3, 1 - 5e-7), 68);
    EXPECT_EQ(Beam_Node_Code(3, 2e-6), 32);
    EXPECT_EQ(Beam_Node_Code(0, 0.0), 32);
    EXPECT_EQ(Beam_Node_Code(-1, 1.0), 32);
}

TEST_F(BeamViewTest, SupportsAndConditionsBecomeNodesInIndexOrder) {
    SyntheticBeam b{{0, 3}};
    // Not sorted by x: the nodes must keep the order of the list, because sourceIndex refers to
    // it.
    b.supports = {{4.0, 0, 1}, {7.0, 1, 1}, {5.5, 0.5, 1}, {0.0, 0, 0}};
    b.conditions = {{6.0, 0.7, 1}};
    const BeamViewSource s = b.source();
    auto view = Build_Beam_View(&s);
    ASSERT_TRUE(view);
    // The group, four supports and one condition.
    ASSERT_EQ(view->memberCount(), 6);
    EXPECT_TRUE(thing_cast<BORT3DBeamGroup>(view->member(0)));
    // Section number 3 at t 0, 1 and 0.5 gives 67, 68 and 32. The last support lies in the section
    // with number 0, which has no codes of its own and also gives 32.
    const std::vector<int> codes{67, 68, 32, 32};
    for (int i = 0; i < 4; ++i) {
        auto* node = thing_cast<BORT3DConstraintNode>(view->member(i + 1));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->number(), codes[i]);
        EXPECT_EQ(node->sourceIndex, i);
        EXPECT_FLOAT_EQ(node->coords.x, static_cast<float>(b.supports[i].x));
        // Nodes hang directly under the view, not under the beam they support.
        EXPECT_EQ(node->parent(), view.get());
    }
    auto* spring = thing_cast<BORT3DSpringNode>(view->member(5));
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->number(), 32);
    // Conditions are counted from 0 again, independently of the supports before them.
    EXPECT_EQ(spring->sourceIndex, 0);
}

TEST_F(BeamViewTest, AFailingEnumeratorFailsTheWholeBuildAndLeavesNothing) {
    SyntheticBeam b{{1}};
    // The third point answers with a null handle after two good ones, so the build fails when part
    // of the view already exists.
    b.points = {{0, 0, 0}, {1, 0.5, 0}, {2, 1, -1}};
    b.supports = {{0, 0, 0}};
    const BeamViewSource s = b.source();
    EXPECT_FALSE(Build_Beam_View(&s));
    b.points.clear();
    // The same failure in the second support. No points are left, so the failure can only come
    // from the supports.
    b.supports = {{0, 0, 0}, {1, 1, -1}};
    const BeamViewSource s2 = b.source();
    EXPECT_FALSE(Build_Beam_View(&s2));
    EXPECT_EQ(Beam_View_Current, nullptr);
    EXPECT_EQ(Beam_View_First, nullptr);
    // Building needs a source, while printing with a null source works with an empty view.
    EXPECT_FALSE(Build_Beam_View(nullptr));
}

TEST_F(BeamViewTest, PrintRunsTheWriterWhileTheViewIsCurrent) {
    // The starting values cannot occur in a correct run, so they show whether the writer ran and
    // found a view.
    int seenArgument = -1;
    std::size_t members = 99;
    std::string name = "?";
    const int result = Print_With_Beam_View(
        file, nullptr,
        [&](std::FILE* f, int argument) {
            EXPECT_EQ(f, file);
            seenArgument = argument;
            if (Beam_View_Current) {
                members = static_cast<std::size_t>(Beam_View_Current->memberCount());
                // Names the base class explicitly to reach the name stored in that part of the
                // view.
                name = Beam_View_Current->FEViewPartDesc::name;
                EXPECT_EQ(Beam_View_Group->memberCount(), 0);
            }
            return 7;
        },
        42);
    // The writer's own result is passed through, here 7.
    EXPECT_EQ(result, 7);
    EXPECT_EQ(seenArgument, 42);
    // Without a source the view holds just its group, and that group is empty.
    EXPECT_EQ(members, 1u);
    EXPECT_EQ(name, "");
    EXPECT_EQ(Beam_View_Current, nullptr);
    EXPECT_EQ(Beam_View_First, nullptr);
    // A missing writer is no failure and gives 1. A missing file gives 0.
    EXPECT_EQ(Print_With_Beam_View(file, nullptr, {}, 0), 1);
    EXPECT_EQ(Print_With_Beam_View(nullptr, nullptr, {}, 0), 0);
}

TEST_F(BeamViewTest, TheViewGoesAlsoWhenTheWriterThrows) {
    SyntheticBeam b{{1}, {{0, 0, 0}, {1, 1, 0}}};
    const BeamViewSource s = b.source();
    // The writer's exception reaches the caller unchanged, and the view must be gone by then, or
    // the globals would point to a deleted object.
    EXPECT_THROW(Print_With_Beam_View(file, &s, [](std::FILE*, int) -> int { throw std::runtime_error("x"); }, 0),
                 std::runtime_error);
    EXPECT_EQ(Beam_View_Current, nullptr);
    EXPECT_EQ(Beam_View_Group, nullptr);
    EXPECT_EQ(Beam_View_First, nullptr);
}

// The first view built stays current as long as it lives, and deleting a later one does not
// disturb it.
TEST_F(BeamViewTest, ALaterViewDoesNotReplaceTheCurrentOne) {
    SyntheticBeam b{{1}, {{0, 0, 0}, {1, 1, 0}}};
    const BeamViewSource s = b.source();
    auto older = Build_Beam_View(&s);
    auto newer = Build_Beam_View(&s);
    EXPECT_EQ(Beam_View_Current, older.get());
    EXPECT_EQ(Delete_Beam_View(std::move(newer)), 1);
    EXPECT_EQ(Beam_View_Current, older.get());
    // Kept for comparing addresses only and never followed after the deletion.
    BORT3DView* raw = older.get();
    EXPECT_EQ(Delete_Beam_View(std::move(older)), 1);
    EXPECT_NE(Beam_View_Current, raw);
    EXPECT_EQ(Beam_View_Current, nullptr);
    // Deleting nothing is allowed and answers 0.
    EXPECT_EQ(Delete_Beam_View(nullptr), 0);
}

TEST_F(BeamViewTest, TableFormatsAreLoadedOnceAndAFailedLoadStaysFailed) {
    formatsReadable = false;
    // Printing needs the table formats, so it fails here although file and view are fine.
    EXPECT_EQ(Print_With_Beam_View(file, nullptr, {}, 0), 0);
    EXPECT_FALSE(Load_Table_Formats());
    // The second request is answered from the remembered failure without another attempt to read.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(loadedPath, "/nonexistent-program-folder/BORTTAB.DEF");
    // Forgets the outcome, so the next request reads again. The two successful requests share one
    // reading, which makes two in all.
    Reset_Beam_View_State();
    formatsReadable = true;
    EXPECT_TRUE(Load_Table_Formats());
    EXPECT_TRUE(Load_Table_Formats());
    EXPECT_EQ(loads, 2);
}

// ---- value answers ---------------------------------------------------------------

struct Call {
    // What a value function was asked for, in the order of the calls.
    int kind, index, key;
};
// Global because the view takes a plain function here, which cannot carry a list of its own.
std::vector<Call> Calls;

double recording_value(int kind, int index, VALUE_STATUS* status, int key) {
    Calls.push_back({kind, index, key});
    *status = 1;
    // Mixes all three arguments into the result, so a mixed-up argument shows in the value: kind
    // 1, index 3 and key 1005 give 13.1005.
    return 10.0 * kind + index + key / 10000.0;
}

TEST_F(ViewTest, NodesAndVerticesAskTheCurrentViewWithTheirKindAndIndex) {
    Calls.clear();
    // None of the three is put into a view. They have to find the current one through the global
    // when they are asked.
    BORT3DConstraintNode support(65, {0, 0, 0}, 3);
    BORT3DSpringNode spring(32, {1, 0, 0}, 2);
    BORT3DBeamVertex vertex(5, {1, 0, 0}, 1.f, 4, 66);
    VALUE_STATUS st = 0;
    // With no current view there is nobody to ask, so the support answers 0 and Value_Empty.
    EXPECT_FLOAT_EQ(support.value(&st, 1005, 0), 0.f);
    EXPECT_EQ(st, Value_Empty);
    // For key 2 the vertex answers by itself, 66.5 for the tag 66, so it needs no view and calls
    // no value function.
    EXPECT_FLOAT_EQ(vertex.pointValue(&st, 2, 0), 66.5f);
    EXPECT_EQ(st, Value_Present);
    EXPECT_TRUE(Calls.empty());

    BeamViewSource s;
    s.valueFunction = &recording_value;
    auto view = Build_Beam_View(&s);
    ASSERT_EQ(Beam_View_Current, view.get());
    st = 0;
    EXPECT_FLOAT_EQ(support.value(&st, 1005, 0), static_cast<float>(10 + 3 + 0.1005));
    EXPECT_EQ(st, Value_Present);
    spring.pointValue(&st, 5001, 0);
    vertex.pointValue(&st, 2001, 0);
    EXPECT_FLOAT_EQ(vertex.pointValue(&st, 2, 0), 66.5f);
    // Four questions were put since the view exists, but the one with key 2 never reached the
    // function.
    ASSERT_EQ(Calls.size(), 3u);
    // Supports ask as kind 1, springs as kind 2 and vertices as kind 0, with their source or
    // result index.
    EXPECT_EQ(std::tie(Calls[0].kind, Calls[0].index, Calls[0].key), std::make_tuple(1, 3, 1005));
    EXPECT_EQ(std::tie(Calls[1].kind, Calls[1].index, Calls[1].key), std::make_tuple(2, 2, 5001));
    EXPECT_EQ(std::tie(Calls[2].kind, Calls[2].index, Calls[2].key), std::make_tuple(0, 4, 2001));
    // The view itself has no value; vector values are none either.
    static_cast<const Geometric&>(*view).value(&st, 1, 0);
    EXPECT_EQ(st, Value_Empty);
    support.pointVectorValue(&st, 1, 0);
    EXPECT_EQ(st, Value_Empty);
    Delete_Beam_View(std::move(view));
}

// Odd indices have no value: a values function must keep each point's status.
double odd_empty_value(int kind, int index, VALUE_STATUS* status, int key) {
    *status = index % 2 ? Value_Empty : Value_Present;
    return index % 2 ? 0.0 : 100.0 * kind + index + key / 3.0;
}

// Writes value and status for every index, so both arrays must be at least as long as indices.
void odd_empty_values(int kind, std::span<const std::int32_t> indices, int key, float* values, VALUE_STATUS* status) {
    for (std::size_t i = 0; i < indices.size(); ++i)
        values[i] = static_cast<float>(odd_empty_value(kind, indices[i], &status[i], key));
}

// Beam vertices' values read at once are their value() one by one, with the
// view's values function and without it; other points leave it to the caller.
TEST_F(ViewTest, VertexValuesReadAtOnceAreThoseReadOneByOne) {
    // Two vertices share result index 4, and index 7 is odd and so has no value.
    BORT3DBeamVertex a(1, {0, 0, 0}, 0.f, 4, 65), b(2, {1, 0, 0}, 1.f, 7, 66), c(3, {2, 0, 0}, 2.f, 4, 32);
    BORT3DConstraintNode support(65, {0, 0, 0}, 3);
    // The null entry must be tolerated and keep its place: it is expected to give 0 and
    // Value_Missing.
    const std::vector<const Point*> points = {&a, nullptr, &b, &c};
    std::vector<float> values(points.size());
    std::vector<VALUE_STATUS> status(points.size());
    EXPECT_FALSE(Beam_Vertex_Values(points, 2001, values.data(), status.data()));  // no current view
    // The first round has no function for many values, so the single one has to serve, and the
    // second round has both. The results must be the same.
    for (const BeamValuesFunction bulk : {BeamValuesFunction{}, &odd_empty_values}) {
        BeamViewSource s;
        s.valueFunction = &odd_empty_value;
        s.valuesFunction = bulk;
        auto view = Build_Beam_View(&s);
        ASSERT_EQ(Beam_View_Current, view.get());
        ASSERT_TRUE(Beam_Vertex_Values(points, 2001, values.data(), status.data()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            VALUE_STATUS one = Value_Missing;
            const float v = points[i] ? points[i]->value(&one, 2001, 0) : 0.0f;
            // Compared exactly, since both ways round the same double to a float.
            EXPECT_EQ(values[i], v) << i;
            EXPECT_EQ(status[i], one) << i;
        }
        // Position 2 is the vertex with index 7, counted with the null entry before it.
        EXPECT_EQ(status[2], Value_Empty);
        EXPECT_FALSE(Beam_Vertex_Values(points, 2, values.data(), status.data()));  // the vertex's own number
        const std::vector<const Point*> mixed = {&a, &support};
        // One point that is no vertex makes the call decline the whole list.
        EXPECT_FALSE(Beam_Vertex_Values(mixed, 2001, values.data(), status.data()));
        // Deleted inside the loop, or the next round's view would not become the current one.
        Delete_Beam_View(std::move(view));
    }
}

TEST_F(ViewTest, BeamAndEdgeAnswerTheSectionLength) {
    BORT3DBeam beam(1, "Abschnitt 1");
    auto* a = new BORT3DBeamVertex(1, {0, 0, 0}, 0.f, 0, 65);
    auto* b = new BORT3DBeamVertex(2, {4.5f, 0, 0}, 4.5f, 1, 66);
    auto* edge = new BORT3DBeamEdge(1, a, b, 0.f, 4.5f);
    for (Geometric* m : std::initializer_list<Geometric*>{a, b, edge}) {
        ASSERT_TRUE(beam.addMember(m));
    }
    // The edge answers with the length of its parent beam, so it needs the link upwards.
    edge->setParent(&beam);
    VALUE_STATUS st = 0;
    // The vertices are members already, but the length is taken from firstVertex and lastVertex,
    // which are still unset.
    EXPECT_FLOAT_EQ(beam.value(&st, 1, 0), 0.f);
    EXPECT_EQ(st, Value_Present);
    beam.firstVertex = a;
    beam.lastVertex = b;
    EXPECT_FLOAT_EQ(beam.value(&st, 1, 0), 4.5f);
    EXPECT_FLOAT_EQ(edge->value(&st, 1, 0), 4.5f);
    EXPECT_EQ(st, Value_Present);
    BORT3DBeamEdge loose(2, a, b, 0.f, 4.5f);
    loose.value(&st, 1, 0);
    // An edge without a parent has no beam to ask and reports a missing value, although its own
    // ends are known.
    EXPECT_EQ(st, Value_Missing);
}

TEST_F(ViewTest, AncestorQuestionsGoToThePrintCallback) {
    BORT3DView view(1, "v", nullptr);
    BORT3DBeamVertex vertex(1, {0, 0, 0}, 0.f, 0, 65);
    // The question climbs from the vertex to its parent, and the view passes it on to its
    // callback.
    vertex.setParent(&view);
    EXPECT_EQ(vertex.askAncestor(0x8001), nullptr);
    static const int column = 5;
    // The return value tells whether a callback was set before: none the first time, one when it
    // is replaced below. An empty callback removes it, and questions get null again.
    EXPECT_FALSE(view.setPrintCallback([](int q) -> const void* { return q == 0x8001 ? &column : nullptr; }));
    EXPECT_EQ(vertex.askAncestor(0x8001), &column);
    EXPECT_TRUE(view.setPrintCallback({}));
    EXPECT_EQ(view.askAncestor(0x8001), nullptr);
}

TEST_F(ViewTest, LabelsCarryTheClassWordInThePrintCodePage) {
    char buffer[40];
    BORT3DConstraintNode support(65, {0, 0, 0}, 0);
    EXPECT_STREQ(support.getLabel(buffer), "Lagerknoten 65");
    BORT3DView view(1, "v", nullptr);
    // The umlaut is one byte here, where UTF-8 would need two. The escape ends before the g,
    // because that is no hexadecimal digit.
    EXPECT_STREQ(view.getLabel(buffer), "Durchlauftr\x84ger 1");
    BORT3DBeam beam(2, "Abschnitt 2");
    EXPECT_STREQ(beam.getLabel(buffer), "Stab 2");
    BORT3DSpringNode spring(70, {0, 0, 0}, 0);
    EXPECT_STREQ(spring.getLabel(buffer), "Feder 70");
    char small[8];
    // The label is cut to the array it is written to: seven characters and the terminating zero
    // fit into eight bytes.
    EXPECT_STREQ(support.getLabel(small), "Lagerkn");
    BORT3DBeamVertex vertex(12, {0, 0, 0}, 0.f, 0, 0);
    // A vertex puts no word before its number.
    EXPECT_STREQ(vertex.getLabel(buffer), "12");
}

TEST_F(ViewTest, KindQueriesFollowTheClassTree) {
    BORT3DConstraintNode support;
    BORT3DSpringNode spring;
    EXPECT_TRUE(support.isKindOf(BORT3DNode::Class_Desc()));
    EXPECT_TRUE(support.isKindOf(FEViewNode3D::Class_Desc()));
    EXPECT_TRUE(support.isKindOf(Point3D::Class_Desc()));
    // Springs and supports share the general node class, but only supports belong to BORT3DNode.
    EXPECT_FALSE(spring.isKindOf(BORT3DNode::Class_Desc()));
    EXPECT_TRUE(spring.isKindOf(FEViewNode3D::Class_Desc()));
    BORT3DBeam beam;
    EXPECT_TRUE(beam.isKindOf(FEViewPosition::Class_Desc()));
    EXPECT_TRUE(beam.isKindOf(GeoGroup::Class_Desc()));
    // The beam has several bases, so a cast that starts from Thing must arrive at the right part
    // of the object, not just at the same address.
    EXPECT_EQ(thing_cast<FEViewPart>(static_cast<Thing*>(&beam)), &beam);
}

// Values of the beam's points by result index: index 3 has none, index 4
// an error.
double indexed_value(int, int index, VALUE_STATUS* status, int) {
    *status = index == 3 ? Value_Empty : index == 4 ? Value_Error : Value_Present;
    // A number is returned even for the indices without a value, so a range that ignored the
    // status would show it. Index 0 gives -2, 1 gives -0.5, 2 gives 1 and 9 gives 11.5.
    return index * 1.5 - 2;
}

// A beam folds its range without the edges between its own vertices (they
// add nothing), and with every other member: it gives what a plain group of
// the same members gives, also after members change.
TEST_F(ViewTest, BeamRangeIsThePlainGroupsRange) {
    BeamViewSource s;
    s.valueFunction = &indexed_value;
    auto view = Build_Beam_View(&s);
    ASSERT_EQ(Beam_View_Current, view.get());
    // The vertex called outside is never added as a member, so its 11.5 can enter the range only
    // through an edge.
    BORT3DBeamVertex v0(1, {0, 0, 0}, 0.f, 0, -1), v1(2, {1, 0, 0}, 1.f, 1, -1), v2(3, {1, 0, 0}, 1.f, 2, -1),
        v3(4, {2, 0, 0}, 2.f, 3, -1), v4(5, {2, 0, 0}, 2.f, 4, -1), outside(6, {3, 0, 0}, 3.f, 9, -1);
    BORT3DBeamEdge inner(1, &v0, &v1, 0.f, 1.f), toOutside(2, &v2, &outside, 1.f, 3.f), toEmpty(3, &v2, &v3, 1.f, 2.f),
        toError(4, &v1, &v4, 1.f, 2.f);
    BORT3DBeam beam;
    GeoGroup plain;
    // Both groups get the same objects in the same order, so any difference comes from how they
    // fold the range.
    auto add = [&](Geometric* m) {
        beam.addMember(m);
        plain.addMember(m);
    };
    // Asks both groups, compares them exactly and returns the result, so that the caller can also
    // check it against known numbers.
    auto same = [&](std::int32_t key) {
        VALUE_STATUS sb = 0, sp = 0;
        const Box1D rb = beam.valueRange(&sb, key, 0), rp = plain.valueRange(&sp, key, 0);
        EXPECT_EQ(sb, sp);
        EXPECT_EQ(rb.empty, rp.empty);
        EXPECT_EQ(rb.lo, rp.lo);
        EXPECT_EQ(rb.hi, rp.hi);
        return std::make_tuple(sb, rb.lo, rb.hi);
    };
    for (Geometric* m : std::initializer_list<Geometric*>{&v0, &v1, &inner})
        add(m);
    EXPECT_EQ(same(2001), std::make_tuple(Value_Present, -2.f, -0.5f));
    // An edge given an end outside the beam in place (the members as they
    // were) brings that end's value (11.5), and no more once it is back.
    inner.end = &outside;
    EXPECT_EQ(same(2001), std::make_tuple(Value_Present, -2.f, 11.5f));
    // Nothing was added or removed in between, so a range remembered from the last question would
    // show up here as a wrong value.
    inner.end = &v1;
    EXPECT_EQ(same(2001), std::make_tuple(Value_Present, -2.f, -0.5f));
    add(&v2);
    add(&toOutside);
    // The new vertex itself adds 1, which lies inside the range, and the edge brings the 11.5 of
    // its outer end.
    EXPECT_EQ(same(2001), std::make_tuple(Value_Present, -2.f, 11.5f));
    add(&v3);
    add(&toEmpty);
    // The vertex with index 3 has no value, so neither it nor the edge leading to it changes
    // anything.
    EXPECT_EQ(same(2001), std::make_tuple(Value_Present, -2.f, 11.5f));
    // An edge before its own ends is folded like any member.
    beam.removeMember(&toOutside);
    plain.removeMember(&toOutside);
    // The edge now stands before both of its ends, and its second end is not even a member until
    // the next addition.
    beam.insertMemberAt(0, &toError);
    plain.insertMemberAt(0, &toError);
    add(&v4);
    // Index 4 reports an error, and an error in one member becomes the status of the whole range.
    EXPECT_EQ(std::get<0>(same(2001)), Value_Error);
    beam.removeAllMembers();  // the beam deletes the members it holds at its end
    Delete_Beam_View(std::move(view));
}

}  // namespace
