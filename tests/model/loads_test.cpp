#include <string>
#include <vector>

#include "../base/stream_helpers.h"
#include "model/loads.h"
#include "model_fixture.h"

namespace {

using LoadTest = ModelTest;

LineLoad line_load(int kind, int a, int e, double da, double de, double qa, double qe) {
    LineLoad l;
    l.kind = kind;
    l.anchor_a = a;
    l.anchor_e = e;
    l.dist_a = da;
    l.dist_e = de;
    l.qa = qa;
    l.qe = qe;
    Compute_Line_Load_Extent(l);
    return l;
}

PointLoad point_load(int anchor, double offset) {
    PointLoad p;
    p.anchor = anchor;
    p.offset = offset;
    p.value_1 = 10;
    Update_Point_Load_Position(p);
    return p;
}

// Resultant and moment about x = 0 of linear pieces.
struct Sums {
    double r = 0, m = 0;
};
void add_piece(Sums& s, double x0, double l, double qa, double qe) {
    s.r += (qa + qe) / 2 * l;
    s.m += x0 * (qa + qe) / 2 * l + l * l * (qa + 2 * qe) / 6;
}

}  // namespace

TEST_F(LoadTest, PayloadLinesRoundTripAndReadTheirTargetWords) {
    const std::string lines[] = {
        "1 0 2 0.000000 0.000000 2.500000 2.500000 0.000000 10.000000 0\n",
        "262 1 3 0.250000 1.125000 -3.000000 4.000000 4.250000 4.625000 1283\n",
        "1024 0 1 0.000000 0.000000 1.000000 1.000000 0.000000 4.000000 -1\n",
    };
    for (const std::string& text : lines) {
        LineLoad l;
        FilePtr in = Stream_With(text);
        ASSERT_TRUE(Read_Line_Load_Line(in.get(), l)) << text;
        FilePtr out = Empty_Stream();
        ASSERT_TRUE(Write_Line_Load_Line(out.get(), l));
        EXPECT_EQ(Contents(out.get()), text);
    }
    const std::string points[] = {
        "2 -1.000000 12.000000 3.500000 9.000000 256 5\n",
        "0 0.000000 0.000000 0.000000 0.000000 1536 770\n",
    };
    for (const std::string& text : points) {
        PointLoad p;
        FilePtr in = Stream_With(text);
        ASSERT_TRUE(Read_Point_Load_Line(in.get(), p)) << text;
        FilePtr out = Empty_Stream();
        ASSERT_TRUE(Write_Point_Load_Line(out.get(), p));
        EXPECT_EQ(Contents(out.get()), text);
    }

    struct LineCase {
        const char* text;
        bool ok;
        int target, target_2;
    };
    const LineCase line_cases[] = {
        {"1 0 2 0 0 1 1 0 10 1283\n", true, 3, 5},
        {"1 0 2 0 0 1 1 0 10 7\n", true, 7, 0},
        {"1 0 2 0 0 1 1 0 10\n", true, 0, 0},
        {"1 0 2 0 0 1 1 0 10", false, 0, 0},  // no rest of line
        {"1 0 2 0 0 1 1 0\n", false, 0, 0},
        {"1 0 x\n", false, 0, 0},
    };
    for (const LineCase& c : line_cases) {
        LineLoad l;
        FilePtr in = Stream_With(c.text);
        EXPECT_EQ(Read_Line_Load_Line(in.get(), l), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(l.load_target, c.target) << c.text;
        EXPECT_EQ(l.load_target_2, c.target_2) << c.text;
    }
    struct PointCase {
        const char* text;
        bool ok;
        int kind, target, target_2;
    };
    const PointCase point_cases[] = {
        {"1 0.5 10 0 4.5 256 1283\n", true, 256, 3, 5},
        {"1 0.5 10 0 4.5 1536\n", true, 1536, 0, 0},
        {"1 0.5 10 0 4.5\n", true, 0, 0, 0},
        {"1 0.5 10 0 4.5", false, 0, 0, 0},
        {"1 0.5 10\n", false, 0, 0, 0},
    };
    for (const PointCase& c : point_cases) {
        PointLoad p;
        p.kind = 99;
        FilePtr in = Stream_With(c.text);
        EXPECT_EQ(Read_Point_Load_Line(in.get(), p), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(p.load_target, c.target) << c.text;
        EXPECT_EQ(p.load_target_2, c.target_2) << c.text;
    }
}

TEST_F(LoadTest, ExtentsFollowTheAnchorsAndAreRepairedAfterChanges) {
    Make_Beam({4.0, 6.0, 2.0});
    // A partial load that leaves less than 2 mm becomes the full span.
    LineLoad tiny = line_load(SHAPE_PARTIAL_UNIFORM, 1, 2, 3.0, 2.9995, 1, 1);
    Update_Line_Load_Position(tiny);
    EXPECT_EQ(tiny.dist_a, 0.0);
    EXPECT_DOUBLE_EQ(tiny.x_start, 4.0);
    EXPECT_DOUBLE_EQ(tiny.length, 6.0);

    // Ramps longer than the load are scaled to fill it less 1 mm.
    LineLoad ramp = line_load(SHAPE_RAMPS, 1, 2, 5.0, 3.0, 2, 2);
    Update_Line_Load_Position(ramp);
    EXPECT_NEAR(ramp.dist_a + ramp.dist_e, 6.0 - 0.001, 1e-12);
    EXPECT_NEAR(ramp.dist_a / ramp.dist_e, 5.0 / 3.0, 1e-12);

    // Anchors beyond the list are clamped to the end node.
    LineLoad beyond = line_load(SHAPE_UNIFORM, 2, 9, 0, 0, 1, 1);
    Update_Line_Load_Position(beyond);
    EXPECT_EQ(beyond.anchor_e, 3);
    EXPECT_DOUBLE_EQ(beyond.length, 2.0);

    // A point load beyond the beam end is pulled back onto it.
    PointLoad p;
    p.anchor = 2;
    p.offset = 5.0;
    Update_Point_Load_Position(p);
    EXPECT_DOUBLE_EQ(p.x, 12.0);
    EXPECT_DOUBLE_EQ(p.offset, 2.0);

    // Normalisation of ramps: negative lengths count by their size, and
    // overlapping ramps are cut at their middle; only category 0 is touched.
    struct Ramp {
        int kind;
        double da, de, length, new_da, new_de;
    };
    const Ramp ramps[] = {{SHAPE_RAMPS, 3, 3, 4, 2, 2},
                          {SHAPE_RAMPS, -1, 1, 4, 1, 1},
                          {SHAPE_RAMPS, 3, -2, 4, 2.5, 1.5},
                          {(LOAD_AREA << 8) | SHAPE_RAMPS, -1, 1, 4, -1, 1}};
    for (const Ramp& r : ramps) {
        LineLoad l;
        l.kind = r.kind;
        l.x_start = 1.0;
        l.length = r.length;
        l.dist_a = r.da;
        l.dist_e = r.de;
        Normalize_Line_Load(l);
        EXPECT_DOUBLE_EQ(l.dist_a, r.new_da) << r.da << " " << r.de;
        EXPECT_DOUBLE_EQ(l.dist_e, r.new_de) << r.da << " " << r.de;
    }
}

TEST_F(LoadTest, DeletingABarDropsLoadsWithoutSpansAndReanchorsPointLoads) {
    Make_Beam({4.0, 6.0, 2.0});
    struct Case {
        int a, e, deleted;
        bool kept;
        int new_a, new_e;
    };
    const Case cases[] = {
        {1, 2, 1, false, 1, 1},  // the only span under the load
        {0, 3, 1, true, 0, 2},   // several spans: the rest remain
        {2, 3, 0, true, 1, 2},   // behind the deleted node: both move down
        {0, 1, 2, true, 0, 1},   // before it: unchanged
    };
    for (const Case& c : cases) {
        LineLoad l = line_load(SHAPE_UNIFORM, c.a, c.e, 0, 0, 1, 1);
        EXPECT_EQ(Line_Load_Bar_Deleted(l, c.deleted), c.kept) << c.a << c.e << c.deleted;
        if (!c.kept) continue;
        EXPECT_EQ(l.anchor_a, c.new_a);
        EXPECT_EQ(l.anchor_e, c.new_e);
    }
    // Ramps are scaled with 2 mm to spare right after a deletion.
    LineLoad ramp = line_load(SHAPE_RAMPS, 0, 2, 6.0, 6.0, 1, 1);
    ASSERT_TRUE(Line_Load_Bar_Deleted(ramp, 3));
    EXPECT_NEAR(ramp.dist_a + ramp.dist_e, 10.0 - 0.002, 1e-12);

    // Point loads on the deleted node or on the node after it go to node 0
    // with their absolute position.
    for (int anchor : {1, 2}) {
        PointLoad p = point_load(anchor, 1.0);
        const double x = p.x;
        Point_Load_Bar_Deleted(p, 1);
        EXPECT_EQ(p.anchor, 0);
        EXPECT_DOUBLE_EQ(p.offset, x);
    }
    PointLoad behind = point_load(3, -1.0);
    Point_Load_Bar_Deleted(behind, 1);
    EXPECT_EQ(behind.anchor, 2);
}

TEST_F(LoadTest, SplittingAndMergingBarsKeepLoadsInPlace) {
    Make_Beam({4.0, 6.0});
    std::vector<LineLoad> lines{line_load(SHAPE_UNIFORM, 1, 2, 0, 0, 1, 1),
                                line_load(SHAPE_PARTIAL_TRAPEZOID, 0, 2, 5.0, 1.0, 1, 2),
                                line_load(SHAPE_RAMPS, 0, 2, 1.0, 2.0, 3, 3)};
    std::vector<PointLoad> points{point_load(1, 3.0), point_load(2, -1.0), point_load(0, 8.5)};
    for (auto& l : lines) Update_Line_Load_Position(l);
    auto snapshot = [&] {
        std::vector<double> xs;
        for (const auto& l : lines) xs.insert(xs.end(), {l.x_start, l.length, l.dist_a, l.dist_e});
        for (const auto& p : points) xs.push_back(p.x);
        return xs;
    };
    const std::vector<double> before = snapshot();
    auto update_all = [&] {
        Renumber_Bars();
        for (auto& p : points) Update_Point_Load_Position(p);
        for (auto& l : lines) Update_Line_Load_Position(l);
    };

    // Split the second bar at 2.5 m: a new record behind it.
    BeamBar* bar = Bar_At_Index(1);
    BeamBar* added = Insert_Bar(bar);
    added->length = 3.5;
    bar->length = 2.5;
    Split_Timber_Element(bar, added);
    for (auto& l : lines) Line_Load_Bar_Inserted(l, Index_Of_Bar(added));
    for (auto& p : points) Point_Load_Bar_Inserted(p, Index_Of_Bar(added));
    update_all();
    EXPECT_EQ(Count_Bars(), 4);
    EXPECT_EQ(lines[0].anchor_e, 3);
    EXPECT_EQ(snapshot(), before);

    // Merge it back: the middle node goes, its length joins the bar before.
    BeamBar* gone = Bar_At_Index(2);
    for (auto& l : lines) ASSERT_TRUE(Line_Load_Bar_Deleted(l, 2));
    for (auto& p : points) Point_Load_Bar_Deleted(p, 2);
    Bar_At_Index(1)->length += gone->length;
    Delete_Bar(gone);
    update_all();
    EXPECT_EQ(Count_Bars(), 3);
    const std::vector<double> after = snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-12) << i;
}

TEST_F(LoadTest, SplitBySpanConservesResultantAndMoment) {
    Make_Beam({3.0, 4.0, 3.0});
    // Ramp load over the whole beam: 0 -> 4 over 2 m, 4 -> 6, 6 -> 0 over 1.5 m.
    // By hand: R = 4 + 32.5 + 4.5 = 41 kN, M about x = 0: 5.3333 + 177.6667 + 40.5 = 223.5 kNm.
    struct Case {
        LineLoad load;
        double r, m;
        int pieces;
    };
    const Case cases[] = {
        {line_load(SHAPE_RAMPS, 0, 3, 2.0, 1.5, 4, 6), 41.0, 223.5, 5},
        // Trapezoid 2 -> 8 kN/m over 10 m: R = 50, M = 10*2*5 + 10*6/2*(20/3) = 300.
        {line_load(SHAPE_TRAPEZOID, 0, 3, 0, 0, 2, 8), 50.0, 300.0, 3},
        // Triangle 0 -> 6 on 1.0..9.0 m given as a partial load (stored qa ignored):
        // R = 24, M = 24 * (1 + 16/3).
        {line_load(SHAPE_PARTIAL_TRIANGLE_UP, 0, 3, 1.0, 1.0, 9, 6), 24.0, 24.0 * (1 + 16.0 / 3), 3},
        // Uniform 5 kN/m inside the middle span only: R = 10, M = 10 * 5.
        {line_load(SHAPE_PARTIAL_UNIFORM, 1, 2, 1.0, 1.0, 5, 5), 10.0, 50.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load.kind);
        Sums s;
        int pieces = 0;
        double covered_to = c.load.x_start;
        Split_Line_Load_Pieces(c.load, [&](int span, const LineLoad& piece) {
            ++pieces;
            EXPECT_EQ(Load_Shape(piece.kind), SHAPE_PARTIAL_TRAPEZOID);
            EXPECT_EQ(piece.anchor_a, span);
            EXPECT_EQ(piece.anchor_e, span + 1);
            // Anchors and distances give back the piece's own extent.
            LineLoad check = piece;
            Compute_Line_Load_Extent(check);
            EXPECT_NEAR(check.x_start, piece.x_start, 1e-12);
            EXPECT_NEAR(check.length, piece.length, 1e-12);
            EXPECT_GE(piece.x_start, covered_to - 1e-12);
            covered_to = piece.x_start + piece.length;
            add_piece(s, piece.x_start, piece.length, piece.qa, piece.qe);
        });
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_NEAR(s.r, c.r, 1e-9);
        EXPECT_NEAR(s.m, c.m, 1e-9);
    }

    // Temperature loads keep their kind and values on every piece.
    int seen = 0;
    Split_Line_Load_Pieces(line_load(LOAD_TEMPERATURE << 8, 0, 3, 0, 0, 10, -5), [&](int, const LineLoad& piece) {
        ++seen;
        EXPECT_EQ(piece.kind, LOAD_TEMPERATURE << 8);
        EXPECT_EQ(piece.qa, 10.0);
        EXPECT_EQ(piece.qe, -5.0);
    });
    EXPECT_EQ(seen, 3);
}

TEST_F(LoadTest, PointLoadGoesToTheSpanThatReachesIt) {
    Make_Beam({3.0, 4.0, 3.0});
    const std::pair<double, int> cases[] = {{0.0, 0}, {3.0, 0}, {3.5, 1}, {7.0, 1}, {9.0, 2}, {10.0, 2}, {12.0, 2}};
    for (const auto& [x, span] : cases) {
        PointLoad p;
        p.x = x;
        p.value_1 = 7;
        int got = -1;
        Split_Point_Load_Piece(p, [&](int s, const PointLoad& piece) {
            got = s;
            EXPECT_EQ(piece.value_1, 7.0);
        });
        EXPECT_EQ(got, span) << x;
    }
}
