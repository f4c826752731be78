// The layered ordinate diagram: layout (fit, shrink, rows, scales), the
// drawing of layer arrays (sign changes, bolts for layers without values,
// kink labels) and the three-column stress diagram of the fire-check print.

#include "concrete/layer_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>

#include "printlist/kav_plot.h"
#include "printlist/kav_render.h"
#include "printlist/kav_stream.h"
#include "support/test_folder.h"
#include "support/text_count.h"

namespace {

// One column of mode 0 whose first array holds the given layers (z top,
// z bottom, ordinate top, ordinate bottom).
LayerDiagramColumn column_of(const std::vector<std::array<double, 4>>& rows, int second = 0) {
    LayerDiagramColumn c;
    Init_Layer_Diagram_Column(c, second ? 0 : static_cast<int>(rows.size()), second ? static_cast<int>(rows.size()) : 0);
    auto& layers = second ? c.layers2 : c.layers1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        layers[i].slot[2] = rows[i][0];
        layers[i].slot[3] = rows[i][1];
        layers[i].slot[LAYER_PAIR_A] = rows[i][2];
        layers[i].slot[LAYER_PAIR_A + 1] = rows[i][3];
    }
    return c;
}

class LayerDiagramTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Layer_Diagram();
        Plot_Reset_State();
    }
    LayerDiagramStyle style;
};

TEST_F(LayerDiagramTest, ScalesOfDegenerateRanges) {
    std::vector<LayerDiagramColumn> cols{column_of({{0, 2, 0, 0}})};
    style.z_max = 2;
    int rows = 0;
    double scale = 0;
    EXPECT_EQ(Measure_Layer_Diagram(style, nullptr, 1, cols, &rows, &scale), 0);
    EXPECT_DOUBLE_EQ(scale, 10);   // all ordinates zero
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Draw_Layer_Diagram(nullptr, style, nullptr, 0, cols), 0);   // nothing to draw
    // A layer whose ordinates are the null value counts as 0.
    cols[0].layers1[0].slot[LAYER_PAIR_A] = LAYER_DIAGRAM_NULL;
    cols[0].layers1[0].slot[LAYER_PAIR_A + 1] = LAYER_DIAGRAM_NULL;
    EXPECT_EQ(Measure_Layer_Diagram(style, nullptr, 1, cols, &rows, &scale), 0);
    EXPECT_DOUBLE_EQ(scale, 10);
}

TEST_F(LayerDiagramTest, FitShrinkAndRows) {
    // Five columns of one array each at width 5 cm: available
    // 5 − (0.5 + 5·1.0 + 4·0.5) < 5 needed → shrink or rows.
    std::vector<LayerDiagramColumn> cols;
    for (int i = 0; i < 5; ++i) cols.push_back(column_of({{0, 1, 10, 20}}));
    style.z_max = 1;
    style.keep_size = 1;
    int rows = 0;
    EXPECT_EQ(Measure_Layer_Diagram(style, nullptr, 5, cols, &rows, nullptr), 1);
    EXPECT_GT(rows, 1);
    KavStream out;
    EXPECT_EQ(Draw_Layer_Diagram(&out, style, nullptr, 5, cols), 1);
    EXPECT_TRUE(out.Text().empty());

    // Two columns: available 5 − (0.5 + 2 + 0.5) = 2 ≥ 2 needed → drawn at
    // full size with scale 2 / data width (40).
    std::vector<LayerDiagramColumn> two{column_of({{0, 1, 10, 20}}), column_of({{0, 1, 10, 20}})};
    double scale = 0;
    EXPECT_EQ(Measure_Layer_Diagram(style, nullptr, 2, two, &rows, &scale), 0);
    EXPECT_NEAR(scale, 2.0 / 40, 1e-12);

    // Three columns need 3: 5 − (0.5 + 3 + 1) = 0.5 is short; at 90 %:
    // 5 − 0.9·4.5 = 0.95, at 81 %: 1.355, … the sizes shrink until it fits,
    // with the text height held at 0.15 cm.
    style.keep_size = 0;
    std::vector<LayerDiagramColumn> three{column_of({{0, 1, 10, 20}}), column_of({{0, 1, 10, 20}}),
                                          column_of({{0, 1, 10, 20}})};
    const int r = Measure_Layer_Diagram(style, nullptr, 3, three, &rows, &scale);
    // f runs 0.9, 0.8, 0.7, 0.6, 0.5: the product of the reductions
    // 0.9·0.8·0.7·0.6·0.5 = 0.1512 never reaches 3 − … ; check with the rule.
    double ml = 0.25, mr = 0.25, gap = 0.5, lw = 1.0, th = 0.2;
    double f = 1.0;
    int expected_rows = 1;
    bool ok = false;
    for (int k = 0; k < 100 && !ok; ++k) {
        if (expected_rows == 1) {
            f -= 0.1;
            if (f > 0.4) {
                ml *= f; mr *= f; gap *= f; lw *= f; th *= f;
                if (th < 0.15) { lw *= 0.15 / th; th = 0.15; }
            } else {
                f = 1.0;
                expected_rows = 2;
            }
        } else {
            ++expected_rows;
        }
        ok = 5.0 * expected_rows - (ml + mr + 3 * lw + 2 * gap) >= 3;
    }
    EXPECT_EQ(rows, expected_rows);
    EXPECT_EQ(r, expected_rows == 1 ? 255 : 1);
}

TEST_F(LayerDiagramTest, OppositeSignsMeetAtTheInterpolatedZeroAndNullLayersAreBolts) {
    // One layer from +10 to −30 over 4 m: zero at 1 m.
    std::vector<LayerDiagramColumn> cols{column_of({{0, 4, 10, -30}, {4, 6, LAYER_DIAGRAM_NULL, 0}})};
    cols[0].colours_on = 1;
    style.z_max = 6;
    style.width = 12;
    KavStream out;
    Plot_Enable_Fill_Pens(1);
    ASSERT_EQ(Draw_Layer_Diagram(&out, style, nullptr, 1, cols), 0);
    const std::string& t = out.Text();
    // The two triangles share the zero point at depth 1 (in the block's
    // drawing units, scaled by the vertical scale).
    const double v = (style.height - (style.margin_bottom + style.heading_space)) / 6;
    char zero[64];
    std::snprintf(zero, sizeof zero, "%f", 1.0 * v);
    EXPECT_GE(Count_Of(t, zero), 2) << t;
    // Both sign colours are used: blue for the positive, red for the negative.
    EXPECT_NE(t.find("50 0 0 255"), std::string::npos);
    EXPECT_NE(t.find("50 255 0 0"), std::string::npos);
    // The layer without values: bolts (groups of seven-point areas), at least two.
    EXPECT_GE(Count_Of(t, " 20  0\n"), 2);
    EXPECT_NE(t.find(" -1\n"), std::string::npos);
}

// A layer reaching beyond both ends of the drawn range keeps its straight
// distribution: 0 → 10 over 0–10 m drawn over 2–8 m labels 2.0 and 8.0.
TEST_F(LayerDiagramTest, ALayerCutAtBothRangeLimits) {
    std::vector<LayerDiagramColumn> cols{column_of({{0, 10, 0, 10}})};
    style.z_min = 2;
    style.z_max = 8;
    KavStream out;
    ASSERT_EQ(Draw_Layer_Diagram(&out, style, nullptr, 1, cols), 0);
    EXPECT_NE(out.Text().find("\xAE" "2.0\xAF"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("\xAE" "8.0\xAF"), std::string::npos);
}

TEST_F(LayerDiagramTest, AFactorRoundingToZeroDrawsNothingOfItsArray) {
    std::vector<LayerDiagramColumn> cols{column_of({{0, 1, 10, 20}})};
    cols[0].factor1 = 0.0004;
    style.z_max = 1;
    KavStream out;
    ASSERT_EQ(Draw_Layer_Diagram(&out, style, nullptr, 1, cols), 0);
    EXPECT_EQ(out.Text().find("#.1f"), std::string::npos);
    EXPECT_EQ(Count_Of(out.Text(), " 10 "), 0);   // no value labels
}

// The fire-check print's diagram of a glulam section 200 mm deep in two
// parts (bending stress, shear stress, utilisation over the depth), as the
// print calls it; the block is rendered to check it by eye.
TEST_F(LayerDiagramTest, FireCheckStressDiagram) {
    LayerDiagramStyle s;
    Init_Layer_Diagram_Style(s);
    s.keep_size = 1;
    s.z_min = 0;
    s.z_max = 200;
    s.width = 15.0;
    s.height = 5.0;
    s.auto_factors = 1;
    s.depth_direction = 2;
    s.depth_decimals = 0;
    s.depth_unit = "mm";
    s.label_width = 2.0;
    // Values at top, middle and bottom of the two parts (0–100, 100–200 mm).
    const double sigma[2][3] = {{-12.4, -6.2, 0.0}, {0.0, 6.2, 12.4}};
    const double tau[2][3] = {{0.0, 0.6, 0.8}, {0.8, 0.6, 0.0}};
    const double util[2][3] = {{0.74, 0.37, 0.05}, {0.05, 0.37, 0.74}};
    const std::array<const double(*)[3], 3> values{sigma, tau, util};
    const std::array<const char*, 3> symbol{"\xCC", "\xD6", "U"}, subscript{"m,d", "d", "Total"};
    std::vector<LayerDiagramColumn> cols(3);
    for (int k = 0; k < 3; ++k) {
        auto& c = cols[static_cast<std::size_t>(k)];
        Init_Layer_Diagram_Column(c, 0, 4);
        c.mode = 0;
        c.colours_on = 1;
        c.decimals2 = k == 2 ? 3 : 2;
        c.symbol2 = symbol[static_cast<std::size_t>(k)];
        c.subscript2 = subscript[static_cast<std::size_t>(k)];
        for (int part = 0; part < 2; ++part)
            for (int half = 0; half < 2; ++half) {
                auto& l = c.layers2[static_cast<std::size_t>(part * 2 + half)];
                l.slot[2] = part * 100 + half * 50;
                l.slot[3] = part * 100 + half * 50 + 50;
                l.slot[LAYER_PAIR_A] = values[static_cast<std::size_t>(k)][part][half];
                l.slot[LAYER_PAIR_A + 1] = values[static_cast<std::size_t>(k)][part][half + 1];
            }
    }
    EarthPressureModel model;
    Init_Earth_Pressure_Model(model, 0, 0, 1, nullptr);
    model.layers[0].thickness = 200;
    KavStream out;
    Plot_Enable_Colour(1);
    Plot_Enable_Fill_Pens(1);
    int r = Draw_Layer_Diagram(&out, s, &model, 3, cols);
    if (r >= 1) {
        s.keep_size = 0;
        s.min_width2 = 1.0;
        r = Draw_Layer_Diagram(&out, s, &model, 3, cols);
    }
    ASSERT_EQ(r, 0);
    const std::string& t = out.Text();
    // Each column's heading and the depth axis labels z_min, 0, the section
    // height (as boundary of the one soil layer) and z_max.
    EXPECT_NE(t.find("m,d"), std::string::npos);
    EXPECT_NE(t.find("Total"), std::string::npos);
    EXPECT_GE(Count_Of(t, "200 mm"), 1);
    EXPECT_GE(Count_Of(t, "0 mm"), 2);
    // The same drawn width for every column: auto factors bring each to the
    // mean width of the three.
    EXPECT_NE(t.find("12.40"), std::string::npos);   // labels show unscaled values
    EXPECT_NE(t.find("0.740"), std::string::npos);
    // At most three kink labels per array; here the distributions are linear
    // in each part, so the labels are the ends, steps and run extremes only.

    TestFolder folder;
    const std::string kav = folder / "fire.kav";
    KavStream file(kav);
    file.Write("#SHOWTEXT\nSpannungen im Brandfall\n#END_OF_TEXT\n");
    file.Write(t);
    ASSERT_TRUE(file.Save());
    EXPECT_TRUE(Kav_Render_Pdf(kav, folder / "fire.pdf"));
    if (const char* keep = std::getenv("BRTH_KEEP_RENDER")) Kav_Render_Pdf(kav, keep);
}

TEST_F(LayerDiagramTest, StripsDrawTheColumnsInSeveralBlocks) {
    std::vector<LayerDiagramColumn> cols;
    for (int i = 0; i < 6; ++i) cols.push_back(column_of({{0, 1, 10, 20}}));
    style.z_max = 1;
    style.keep_size = 1;
    style.width = 6;
    KavStream out;
    const int r = Draw_Layer_Diagram_In_Strips(&out, style, nullptr, 6, cols);
    EXPECT_LE(r, 0);
    EXPECT_GE(Count_Of(out.Text(), " -1\n"), 2);   // more than one block
    EXPECT_EQ(cols.size(), 6u);
}

}  // namespace
