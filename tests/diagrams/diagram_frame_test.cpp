// The diagram frame: ranges, the node index table, the data callback, and
// the bar diagrams' layout, scale cap, value labels and sums, on a fixture
// record whose accessor answers from a table.

#include <algorithm>
#include <cmath>

#include "diagram_frame_fixture.h"
#include "diagrams/beam_drawings.h"
#include "diagrams/utilisation_diagrams.h"

namespace {

struct Fixture {
    std::vector<double> x, v, w;
};

BarDiagram Record(int flags, const std::vector<double>& x, const std::vector<double>& v,
                  const std::vector<double>* second = nullptr) {
    BarDiagram r;
    r.flags = flags;
    r.point_count = static_cast<int>(x.size());
    r.values_per_point = 1;
    r.accessor = second ? Bar_Value_MinMax_Arrays : Bar_Value_Array;
    r.x = x.data();
    r.values = v.data();
    r.second = second ? second->data() : nullptr;
    r.user = &r;
    return r;
}

TEST_F(DiagramTest, BarDiagramHeightIsItsSpanPlus58CappedAt100Pixels) {
    Make_Beam({4.0});
    const std::vector<double> x = {0, 2, 4}, v = {0, 10, 5};
    // Computed scale: the load scale (20 pixels per unit) times the user's
    // force factor (1), capped to 100 pixels over the span of 10 units.
    Diagram_Host_Hooks().load_drawing_scale = [] { return 20.0; };
    BarDiagram r = Record(BAR_SINGLE, x, v);
    int base = 0;
    double scale = 0;
    EXPECT_EQ(Layout_Bar_Diagram(&r, &base, &scale), 158);
    EXPECT_DOUBLE_EQ(scale, 10.0);
    EXPECT_EQ(base, 125);
    // Below the cap the computed scale stays.
    Diagram_Host_Hooks().load_drawing_scale = [] { return 2.0; };
    EXPECT_EQ(Layout_Bar_Diagram(&r, &base, &scale), 20 + 58);
    EXPECT_DOUBLE_EQ(scale, 2.0);
    // Nothing to draw: height 0, baseline 0, scale 1.
    BarDiagram empty;
    EXPECT_EQ(Layout_Bar_Diagram(&empty, &base, &scale), 0);
    EXPECT_EQ(base, 0);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_EQ(Layout_Bar_Diagram(nullptr, &base, &scale), 0);
}

TEST_F(DiagramTest, UtilisationBarsUse65PixelsPerUnitWithoutCap) {
    Make_Beam({4.0});
    const std::vector<double> x = {0, 4}, v = {0.5, 1.2};
    BarDiagram r = Record(BAR_UTILISATION | BAR_FIXED_SCALE | BAR_OWN_DECIMALS, x, v);
    r.decimals = 2;
    int base = 0;
    double scale = UTILISATION_BAR_SCALE;
    const int height = Layout_Bar_Diagram(&r, &base, &scale);
    EXPECT_DOUBLE_EQ(scale, 65.0);
    EXPECT_EQ(base, static_cast<int>(1.2 * 65 + 25));
    EXPECT_EQ(height, 33 + base);
    Draw_Bar_Diagram(0, 0, 800, height, &r, base, scale);
    const auto& bars = Diagram_Trace().bars;
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[1].baseline - bars[1].ends[0], 78);  // 1.2 × 65
    EXPECT_EQ(bars[1].decimals, 2);
}

// Values of 0.005 and less get no label; a negative minimum of a pair below
// -0.005 does.
TEST_F(DiagramTest, ValueLabelsAboveTheThreshold) {
    struct Case {
        int type;
        double v0, v1;
        std::vector<double> labels;
    };
    const Case cases[] = {
        {BAR_SINGLE, 0.005, 0, {}},
        {BAR_SINGLE, 0.006, 0, {0.006}},
        {BAR_SINGLE, -0.005, 0, {}},
        {BAR_SINGLE, -0.2, 0, {-0.2}},
        {BAR_MINMAX, -0.006, 0.004, {-0.006}},
        {BAR_MINMAX, -0.3, 0.5, {-0.3, 0.5}},
        {BAR_MINMAX, 0.1, 0.5, {0.5}},
        {BAR_UTILISATION, 0.9, 0, {0.9}},
    };
    for (const Case& c : cases) {
        Diagram_Trace().bars.clear();
        const double v[2] = {c.v0, c.v1};
        Draw_Value_Bar(c.type, 100, 200, v, 10.0, 3);
        ASSERT_EQ(Diagram_Trace().bars.size(), 1u);
        EXPECT_EQ(Diagram_Trace().bars[0].labels, c.labels) << c.type << " " << c.v0 << " " << c.v1;
    }
}

TEST_F(DiagramTest, SumsOfBarsAddSubValuesOrEveryValueWhenStacked) {
    const std::vector<double> x = {0, 1, 2};
    // Two values per point, side by side.
    const std::vector<double> values = {1, 10, 2, 20, 3, 30};
    BarDiagram r;
    r.flags = BAR_SINGLE;
    r.point_count = 3;
    r.values_per_point = 2;
    r.accessor = Bar_Value_Component;
    r.x = x.data();
    r.values = values.data();
    r.stride = 2;
    r.offsets = {0, 1};
    double sums[2] = {-1, -1};
    Sum_Bar_Diagram(&r, 1, sums);
    EXPECT_DOUBLE_EQ(sums[0], 60);
    r.flags |= BAR_STACK;
    Sum_Bar_Diagram(&r, 0, sums);
    EXPECT_DOUBLE_EQ(sums[0], 66);
    // Pairs: minimum and maximum summed apart.
    const std::vector<double> lo = {-1, -2}, hi = {3, 4}, x2 = {0, 1};
    BarDiagram p = Record(BAR_MINMAX, x2, lo, &hi);
    Sum_Bar_Diagram(&p, 0, sums);
    EXPECT_DOUBLE_EQ(sums[0], -3);
    EXPECT_DOUBLE_EQ(sums[1], 7);
    Sum_Bar_Diagram(nullptr, 0, sums);
}

// A point 0.9 mm beyond a bar boundary maps to its node, 1.1 mm to none.
TEST_F(DiagramTest, NodeIndexTableMatchesPointsWithinAMillimetre) {
    Make_Beam({2.0, 3.0});
    const double x[] = {0.0, 1.0, 2.0009, 2.0011, 5.0, 4.9989};
    Update_Node_Index_Table(x, 6);
    EXPECT_EQ(Diagram_Frame_State().Node_Index_Table, (std::vector<int>{1, -1, 2, -1, 3, -1}));
    // The data callback answers the node rows only with flag 0x20.
    XYPlotSimple r;
    r.last = 5;
    r.flags = 0x20;
    r.x = x;
    double a = 0, b = 0;
    Result_Diagram_Point(-1, 1, &r, &a, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 2);
    r.flags = 0;
    Result_Diagram_Point(-1, 1, &r, &a, &b);
    EXPECT_EQ(b, -1);
    Result_Diagram_Point(0, 2, &r, &a, &b);
    EXPECT_EQ(a, 2.0009);
    EXPECT_EQ(b, 2.0011);
    Result_Diagram_Point(7, 2, &r, &a, &b);
    EXPECT_EQ(a, 0);
    // Outside the segments: zeros, no read beyond the arrays.
    Result_Diagram_Point(0, 5, &r, &a, &b);
    EXPECT_EQ(b, 0);
}

TEST_F(DiagramTest, CurveFrameKeepsItsRangeAndDrawsAtMostFiveCurves) {
    Make_Beam({4.0});
    const std::vector<double> x = {0, 2, 4}, zero = {0, 0, 0}, v = {1, -2, 3};
    const double* arrays[6] = {zero.data(), zero.data(), zero.data(), zero.data(), zero.data(), v.data()};
    // All-zero values keep -0.1 ... 0.1.
    Draw_Array_Curves(0, 0, 800, 100, 37, "t", "kN", 1, 3, x.data(), arrays, nullptr, nullptr, 1.0, 0, 0);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmin, -0.1f);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmax, 0.1f);
    // Six curves: the first five are drawn; the sixth's values are not in the range.
    Draw_Array_Curves(0, 0, 800, 100, 37, "t", "kN", 6, 3, x.data(), arrays, nullptr, nullptr, 1.0, -0.5, 0.7);
    EXPECT_EQ(Diagram_Trace().plots[1].curves, 5);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[1].vmin, -0.5f);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[1].vmax, 0.7f);
    // Frame margins: the system graphic's 30 pixels, 3 above, 12 below.
    const XYPlotSimple& r = Diagram_Trace().plots[1];
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right, 770);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.bottom, 88);
    // The range functions start at 0 and take the factor.
    double lo = 1, hi = -1;
    const double* one[1] = {v.data()};
    Get_Array_Curves_Range(1, 3, one, nullptr, nullptr, 2.0, &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, -4);
    EXPECT_DOUBLE_EQ(hi, 6);
    Get_Array_Curves_Range(0, 3, one, nullptr, nullptr, 2.0, &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, 0);
    EXPECT_DOUBLE_EQ(hi, 0);
}

TEST_F(DiagramTest, CurvesOfAResultRecordRowAndStridedRanges) {
    Make_Beam({4.0});
    // Two rows of three points with two values each: (M, V) per point.
    const std::vector<double> x = {0, 2, 4};
    const std::vector<double> data = {1, 10, -2, 20, 3, 30,   // row 0
                                      4, -40, 5, 50, -6, 60};  // row 1
    const ResultSetCurves set{x.data(), data.data(), 3, 2, 6};
    const int offsets[2] = {0, 1};
    Draw_Result_Set_Curves(&set, 1, 0, 0, 800, 100, 37, "M, V", nullptr, 2, offsets, 0.5, 0, 0);
    ASSERT_EQ(Diagram_Trace().curves.size(), 1u);
    EXPECT_EQ(Diagram_Trace().curves[0][0], (std::vector<double>{2, 2.5, -3}));
    EXPECT_EQ(Diagram_Trace().curves[0][1], (std::vector<double>{-20, 25, 30}));
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmin, -20.0f);
    EXPECT_FLOAT_EQ(Diagram_Trace().plots[0].vmax, 30.0f);
    double lo = 0, hi = 0;
    Get_Result_Set_Curves_Range(&set, 0, 1, offsets + 1, 1.0, &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, 0);  // ranges start at 0
    EXPECT_DOUBLE_EQ(hi, 30);
    Get_Result_Set_Curves_Range(nullptr, 0, 1, offsets, 1.0, &lo, &hi);
    EXPECT_DOUBLE_EQ(hi, 0);
    // Explicit curves with their own strides and offsets, all of them.
    const double* arrays[6] = {data.data(), data.data(), data.data(), data.data(), data.data(), data.data() + 6};
    const int strides[6] = {2, 2, 2, 2, 2, 2};
    const int offs[6] = {0, 0, 0, 0, 0, 1};
    Get_Strided_Curves_Range(6, 3, strides, offs, arrays, 1.0, &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, -40);  // the sixth curve counts
    EXPECT_DOUBLE_EQ(hi, 60);
}

TEST_F(DiagramTest, PrintFormFillsTheRecordsInASixHundredUnitFrame) {
    Make_Beam({4.0});
    const std::vector<double> x = {0, 2, 4}, v = {1, -2, 3};
    const double* arrays[1] = {v.data()};
    Print_Array_Plot_Header(nullptr, 0x1000021, 3, x.data(), 0, 0);
    Print_Array_Curves(nullptr, 33, 0, 1, 3, x.data(), arrays, nullptr, nullptr, 2.0);
    Print_Array_Curves_Ranged(nullptr, 33, 0, 1, 3, x.data(), arrays, nullptr, nullptr, 1.0, -5, 0);
    const auto& p = Diagram_Trace().printed;
    ASSERT_EQ(p.size(), 3u);
    // The header: no curves, the screen bit cleared, factor 1.
    EXPECT_EQ(p[0].curves, 0);
    EXPECT_EQ(p[0].flags, 0x21);
    EXPECT_EQ(p[0].left, 30);
    EXPECT_EQ(p[0].right, 570);
    EXPECT_EQ(p[0].top, 3);
    EXPECT_EQ(p[0].bottom, 88);
    EXPECT_DOUBLE_EQ(p[0].factor, 1.0);
    // The frames: the values times the factor, widened by the extra range.
    EXPECT_EQ(p[1].curves, 1);
    EXPECT_FLOAT_EQ(p[1].vmin, -4.0f);
    EXPECT_FLOAT_EQ(p[1].vmax, 6.0f);
    EXPECT_FLOAT_EQ(p[2].vmin, -5.0f);
    EXPECT_FLOAT_EQ(p[2].vmax, 3.0f);
    EXPECT_TRUE(Diagram_Trace().plots.empty());  // nothing drawn on the screen
}

}  // namespace

namespace {

// The end labels of a band (0, 100) – (600, 180): the title from x 5 and
// the unit up to x 595, both with their baseline at 180 - 4, in the small
// font; capitals (no descenders) end on the baseline.
TEST_F(DiagramTest, EndLabelsStandOnTheBandBottomAtBothEnds) {
    pxFgc(WHITE_CI);
    pxRect(0, 0, 799, 399);
    Draw_Bar_End_Labels(0, 100, 600, 180, "MAX", "KN");
    const auto& t = Diagram_Trace();
    ASSERT_EQ(t.texts.size(), 2u);
    EXPECT_EQ(t.text_positions[0][0], 5);
    EXPECT_EQ(t.text_positions[0][1], 176);
    EXPECT_EQ(t.text_positions[1][0], 595);
    EXPECT_EQ(t.text_positions[1][1], 176);
    Pop_RFont(FONT_SMALL);
    const int w_title = Text_Width("MAX"), w_unit = Text_Width("KN");
    Push_RFont();
    auto ink = [](int x1, int x2, int* lo, int* hi, int* top, int* bottom) {
        *lo = 9999, *hi = -1, *top = 9999, *bottom = -1;
        for (int y = 150; y <= 185; ++y)
            for (int x = x1; x <= x2; ++x)
                if (Screen_Pixel(x, y) != 0xFFFFFF) {
                    *lo = std::min(*lo, x), *hi = std::max(*hi, x);
                    *top = std::min(*top, y), *bottom = std::max(*bottom, y);
                }
    };
    int lo, hi, top, bottom;
    ink(0, 300, &lo, &hi, &top, &bottom);
    EXPECT_GE(lo, 5);
    EXPECT_LE(hi, 5 + w_title);
    EXPECT_GE(hi - lo, w_title - 3);
    EXPECT_NEAR(bottom, 176, 1);
    EXPECT_GE(top, 176 - 10);  // capitals of an 11-point font
    ink(301, 799, &lo, &hi, &top, &bottom);
    EXPECT_LE(hi, 595);
    EXPECT_GE(lo, 595 - w_unit - 1);
    EXPECT_NEAR(bottom, 176, 1);
}

}  // namespace

namespace {

// The value labels beside a curve frame name the curves' extremes at their
// levels; the margin a range keeps above a curve carries no number. A
// utilisation curve whose peak is 0.99 (its range widened to 1.09 so that
// it stands clear of the frame) reads 0.99, not 1.09; the governing
// deflection of a 7 m span under its l/300 limit line, 7000 / 300 =
// 23.3 mm, drawn within the range of its case (up to 25.1 mm), reads 23.3.
TEST_F(DiagramTest, ValueLabelsNameTheCurvesExtremesAtTheirLevels) {
    Make_Beam({7.0});
    const std::vector<double> x = {0, 3.5, 7};
    struct Case {
        std::vector<double> values;
        double extra_max;
        const char* top;
    };
    const Case cases[] = {
        {{0.2, 0.99, 0.4}, 1.09, "0.99"},
        {{7000.0 / 300, 7000.0 / 300, 7000.0 / 300}, 25.1, "23.3"},
        {{0.0, 0.9, 0.9}, 1.0, "0.9"},  // a kmod of 0.90 within the range 0 ... 1
    };
    for (const Case& c : cases) {
        Diagram_Trace().scale_labels.clear();
        const double* arrays[1] = {c.values.data()};
        Draw_Array_Curves(0, 0, 800, 100, 34, "t", nullptr, 1, 3, x.data(), arrays, nullptr, nullptr, 1.0, 0,
                          c.extra_max);
        const auto& labels = Diagram_Trace().scale_labels;
        ASSERT_EQ(labels.size(), 2u) << c.top;
        EXPECT_EQ(labels[0].text, c.top);
        EXPECT_EQ(labels[1].text, "0");
        // The frame runs from row 3 to 88, the values 3 pixels inside it:
        // the range from -0.1 (every curve frame keeps 0.1 on either side
        // of zero) at row 85 up to its top at row 6.
        auto row = [&](double v) { return 85 - static_cast<int>(std::lround((v + 0.1) / (c.extra_max + 0.1) * 79)); };
        const double peak = *std::max_element(c.values.begin(), c.values.end());
        EXPECT_EQ(labels[0].row, row(peak)) << c.top;
        EXPECT_EQ(labels[1].row, row(0.0));
    }
    // Curves on both sides of zero: their minimum and maximum at their
    // levels, no number at the frame's ends.
    Diagram_Trace().scale_labels.clear();
    const std::vector<double> m = {-12.5, 8.0, 0.0};
    const double* arrays[1] = {m.data()};
    Draw_Array_Curves(0, 0, 800, 100, 33, "M", "kNm", 1, 3, x.data(), arrays, nullptr, nullptr, 1.0, -20, 20);
    const auto& labels = Diagram_Trace().scale_labels;
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "8");
    EXPECT_EQ(labels[1].text, "-12.5");
    EXPECT_EQ(labels[0].row, 85 - static_cast<int>(std::lround(28.0 / 40 * 79)));
    EXPECT_EQ(labels[1].row, 85 - static_cast<int>(std::lround(7.5 / 40 * 79)));
    // Whatever the frame's height, the two labels never cover the same
    // rows and the larger stands above the smaller: a small deflection
    // curve (-0.421 ... 1.77 mm) in a low frame has them turned outwards,
    // each still at its level; so has a plate's moment (0.0259 ... -0.739
    // kNm) drawn in the range of its main beam's (-5.22 ... 16.2 kNm),
    // both levels within a few rows of zero.
    struct Small {
        std::vector<double> values;
        double extra_min, extra_max;
        const char *top, *bottom;
    };
    const Small smalls[] = {{{-0.421, 1.77, 0.0}, -0.421, 1.77, "1.77", "-0.421"},
                            {{0.0259, -0.739, 0.0}, -5.22, 16.2, "0.0259", "-0.739"}};
    for (const Small& c : smalls)
        for (const int height : {100, 40, 24}) {
            SCOPED_TRACE(std::string(c.top) + " " + std::to_string(height));
            Diagram_Trace().scale_labels.clear();
            const double* curve[1] = {c.values.data()};
            Draw_Array_Curves(0, 0, 800, height, 33, "w", "mm", 1, 3, x.data(), curve, nullptr, nullptr, 1.0,
                              c.extra_min, c.extra_max);
            const auto& shown = Diagram_Trace().scale_labels;
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[0].text, c.top);
            EXPECT_EQ(shown[1].text, c.bottom);
            EXPECT_LE(shown[0].row, shown[1].row);
            EXPECT_LT(shown[0].bottom, shown[1].top);
            EXPECT_TRUE(shown[0].top == shown[0].row || shown[0].bottom == shown[0].row);
            EXPECT_TRUE(shown[1].top == shown[1].row || shown[1].bottom == shown[1].row);
        }
}

}  // namespace
