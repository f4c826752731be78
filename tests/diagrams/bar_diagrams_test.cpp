// Bar diagram records filled from a check buffer's head and its arrays: the
// points they take, their bar type, decimals and scale, and the height the
// layout gives them (span × scale + 58 pixels, Layout_Bar_Diagram).

#include <functional>
#include <vector>

#include "diagram_frame_fixture.h"
#include "diagrams/bar_diagrams.h"

namespace {

struct SetupCase {
    const char* name;
    std::function<int(BarDiagram&, const ResultBuffer&)> setup;
    int flags, decimals, points;
    double scale;
    int baseline, height;
    // The pair the record answers for its second point.
    double second_point[2];
};

class BarRecordSetup : public DiagramTest, public ::testing::WithParamInterface<SetupCase> {
protected:
    ResultBuffer head;
    void SetUp() override {
        DiagramTest::SetUp();
        head.n_s = 3;
        head.x_support = {0, 3, 6};
        head.n_c = 2;
        head.x_condition = {0.5, 4.5};
        // Computed scales: the load scale 2 times the user's force factor 1.
        Diagram_Host_Hooks().load_drawing_scale = [] { return 2.0; };
    }
};

// Hand values: support utilisations 0.5, 1, -0.25 on 65 px per unit give
// the baseline trunc(1 × 65 + 25) = 90 and the height trunc(33 + 0.25 × 65
// + 90) = 139; fastener utilisations 0.5, 0.25: trunc(32.5 + 25) = 57 and
// 33 + 57 = 90. Support forces from -4 to 6 at 2 px per unit: trunc(12 +
// 25) = 37 and trunc(33 + 8 + 37) = 78; fastener forces from -2 to 3: 31
// and 68; fastener moments from -0.5 to 1.5: 28 and 62.
const std::vector<double> kSupportUtil = {0.5, 1.0, -0.25}, kFastenerUtil = {0.5, 0.25};
const std::vector<double> kSupportMin = {-4, -1, 0}, kSupportMax = {6, 2, 0};
const std::vector<double> kForceMin = {-1, -2}, kForceMax = {3, 1}, kMomentMin = {-0.5, 0}, kMomentMax = {1.5, 0.5};
const double* const kFastenerArrays[4] = {kForceMin.data(), kForceMax.data(), kMomentMin.data(), kMomentMax.data()};

TEST_P(BarRecordSetup, TakesTheHeadsPointsAndMeasures) {
    const SetupCase& c = GetParam();
    BarDiagram r;
    EXPECT_EQ(c.setup(r, head), c.height);
    EXPECT_EQ(r.flags, c.flags);
    EXPECT_EQ(r.decimals, c.decimals);
    EXPECT_EQ(r.point_count, c.points);
    EXPECT_EQ(r.values_per_point, 1);
    EXPECT_EQ(r.load_case_count, 1);
    EXPECT_EQ(r.stride, 1);
    EXPECT_DOUBLE_EQ(r.scale, c.scale);
    EXPECT_EQ(r.baseline, c.baseline);
    double x = 0, v[2] = {0, 0};
    ASSERT_EQ(r.accessor(1, 0, &r, &x, v), 1);
    EXPECT_DOUBLE_EQ(x, c.points == 3 ? 3.0 : 4.5);
    EXPECT_DOUBLE_EQ(v[0], c.second_point[0]);
    EXPECT_DOUBLE_EQ(v[1], c.second_point[1]);
    // A head without such points hides the diagram.
    ResultBuffer none;
    EXPECT_EQ(c.setup(r, none), 0);
    EXPECT_EQ(r.point_count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BarRecordSetup,
    ::testing::Values(
        SetupCase{"SupportUtilisation",
                  [](BarDiagram& r, const ResultBuffer& h) { return Setup_Support_Utilisation_Bars(r, h, kSupportUtil.data()); },
                  0x6003, 3, 3, 65.0, 90, 139, {1.0, 0}},
        SetupCase{"FastenerUtilisation",
                  [](BarDiagram& r, const ResultBuffer& h) { return Setup_Fastener_Utilisation_Bars(r, h, kFastenerUtil.data()); },
                  0x6003, 2, 2, 65.0, 57, 90, {0.25, 0}},
        SetupCase{"SupportForces",
                  [](BarDiagram& r, const ResultBuffer& h) {
                      return Setup_Support_Force_Bars(r, h, kSupportMin.data(), kSupportMax.data());
                  },
                  2, 3, 3, 2.0, 37, 78, {-1, 2}},
        SetupCase{"FastenerForces",
                  [](BarDiagram& r, const ResultBuffer& h) { return Setup_Fastener_Force_Bars(r, h, kFastenerArrays); },
                  0x4002, 2, 2, 2.0, 31, 68, {-2, 1}},
        SetupCase{"FastenerMoments",
                  [](BarDiagram& r, const ResultBuffer& h) { return Setup_Fastener_Moment_Bars(r, h, kFastenerArrays); },
                  0x4002, 2, 2, 2.0, 28, 62, {0, 0.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing array (a run that did not fill its slot) hides the diagram.
TEST_F(DiagramTest, BarRecordWithoutItsArrayIsHidden) {
    ResultBuffer head;
    head.n_s = 2;
    head.x_support = {0, 4};
    BarDiagram r;
    EXPECT_EQ(Setup_Support_Utilisation_Bars(r, head, nullptr), 0);
    EXPECT_EQ(Setup_Support_Force_Bars(r, head, kSupportMin.data(), nullptr), 0);
}

}  // namespace
