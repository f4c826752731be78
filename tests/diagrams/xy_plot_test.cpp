/*
 * Checks the text block written for an XY plot: a small beam of test edges supplies the station
 * values, curves choose a value code and flags, and the tests compare the output, its scale ranges
 * and its legends. One test feeds the block to the print-list reader to show that it can be drawn.
 * Table formats are process-wide, so the fixture resets them before and after each of its tests.
 * The tests at the end cover segment sorting and the index error without the fixture.
 */
#include "diagrams/xy_plot.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "diagrams/table_test_support.h"
#include "diagrams/view_lists.h"
#include "objects/errors.h"
#include "printlist/kav_reader.h"
#include "printlist/kav_stream.h"

namespace {

// A beam of two sections along x: stations 0, 1, 2; node points at both ends.
class XYPlotTest : public ::testing::Test {
protected:
    // Each vertex maps value codes to numbers. Along the beam code 10 gives -2, 5, 1, code 11
    // gives 0, 4, 2 and code 12 gives -1, 2, 0; the expected ranges below follow from these.
    void SetUp() override {
        Reset_Table_Formats();
        vertices.push_back(std::make_unique<TestVertex>(0.0f, 1, std::map<int, float>{{10, -2}, {11, 0}, {12, -1}}));
        vertices.push_back(std::make_unique<TestVertex>(1.0f, 0, std::map<int, float>{{10, 5}, {11, 4}, {12, 2}}));
        vertices.push_back(std::make_unique<TestVertex>(2.0f, 2, std::map<int, float>{{10, 1}, {11, 2}, {12, 0}}));
        for (int i = 0; i < 2; ++i) {
            edges.push_back(std::make_unique<TestEdge>(vertices[i].get(), vertices[i + 1].get(), float(i), float(i + 1)));
            part.addMember(edges.back().get());
        }
    }
    void TearDown() override {
        // The edges are declared after part and so destroyed before it. The group has to let go of
        // them here, or it would be left with dangling members.
        part.removeAllMembers();
        Reset_Table_Formats();
    }
    std::string Plot(std::vector<const XYPlotCurve*> curves) {
        ResultPlotDescriptor d;
        // The descriptor only borrows the array, so curves must live until the block is written.
        // Null entries are allowed.
        d.curves = curves.data();
        d.curveCount = static_cast<int>(curves.size());
        KavStream s;
        EXPECT_TRUE(Write_XY_Plot_Descriptor(&s, &part, &d, XYPlotParameters{0, 0, 0, 3.0f}));
        return s.Text();
    }
    // The "%.6g %.6g" range lines of the curves, in order.
    static std::vector<std::string> Ranges(const std::string& block) {
        std::vector<std::string> out;
        // A curve's range follows a line "0 0 0" and a style line ending in " 1". The segment part
        // also starts with "0 0 0", but its "0x80000" has no " 1" after it and so does not match.
        const std::regex curve("0 0 0\n0x[0-9a-f]+ 1\n([^\n]*)\n");
        for (auto it = std::sregex_iterator(block.begin(), block.end(), curve); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1]);
        return out;
    }
    GeoGroup part;
    std::vector<std::unique_ptr<TestVertex>> vertices;
    std::vector<std::unique_ptr<TestEdge>> edges;
};

TEST_F(XYPlotTest, BlockOfOneSymmetricCurve) {
    XYPlotCurve c;
    c.code = 10;
    c.flags = CURVE_SYMMETRIC;
    // The values run from -2 to 5; the symmetric flag takes the larger magnitude for both sides,
    // giving "-5 5". The last two lines are the end values of the two segments, -2 to 5 and 5 to
    // 1.
    EXPECT_EQ(Plot({&c}),
              "#SHOWXYPLOT\n0 0 0\n"
              "0 0.00 0.00 3.00\n"
              "2 0 2\n"
              "1 0 0 1\n"
              "0 1 2 2\n"
              "0x0 1\n"
              "0 0 0\n0x38 1\n-5 5\n"
              "0 0 0\n0x80000\n-2 5\n5 1\n");
}

TEST_F(XYPlotTest, BlockIsDrawnByThePrintListReader) {
    XYPlotCurve c, d;
    c.code = 10;
    d.code = 11;
    d.flags = CURVE_NEGATED;
    KavDocument doc;
    Kav_Read_Document_Text(Plot({&c, &d}), {}, doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    EXPECT_EQ(doc.blocks[0].kind, KavBlock::Graphic);
    // The frame's four lines and two segments of each curve at least.
    EXPECT_GE(doc.blocks[0].records.size(), 8u);
}

TEST_F(XYPlotTest, ScaleRangesAndStyles) {
    XYPlotCurve zero;
    zero.code = 11;  // 0 … 4
    zero.flags = CURVE_WITH_ZERO;
    XYPlotCurve positive = zero;
    // The stations now give 2, 4, 2, so a 0 in the range can come only from the flag.
    vertices[0]->values()[11] = 2;  // now 2 … 4: the range reaches down to 0
    EXPECT_EQ(Ranges(Plot({&positive})), std::vector<std::string>{"0 4"});

    XYPlotCurve a, b;
    a.code = 11;  // 2 … 4
    vertices[0]->values()[11] = 0;  // back to 0 … 4
    b.code = 12;  // -1 … 2
    a.scaleGroup = b.scaleGroup = 1;
    // The flag stands on b alone but acts on the whole scale group: 0 … 4 and -1 … 2 unite to -1 …
    // 4 for both curves.
    b.flags = CURVE_GROUP_UNION;
    EXPECT_EQ(Ranges(Plot({&a, &b})), (std::vector<std::string>{"-1 4", "-1 4"}));
    // Here the curves share the length of the range, not its ends. The longest is 4, so b's -1 … 2
    // is widened about its middle 0.5 to -1.5 … 2.5, while a stays as it is.
    b.flags = CURVE_GROUP_SPAN;
    EXPECT_EQ(Ranges(Plot({&a, &b})), (std::vector<std::string>{"0 4", "-1.5 2.5"}));

    XYPlotCurve negated;
    negated.code = 10;
    negated.flags = CURVE_NEGATED;
    const std::string block = Plot({&negated});
    EXPECT_EQ(Ranges(block), std::vector<std::string>{"-5 -0"});
    // The station values -2, 5, 1 change sign and are written as the ends of the two segments.
    EXPECT_NE(block.find("0x1000\n2 -5\n-5 -1\n"), std::string::npos);

    // The base code 0x38 is always there; the flags add 0x01, 0x04 and 0x4000, which makes 0x403D.
    EXPECT_EQ(Curve_Style_Code(CURVE_STYLE_1 | CURVE_STYLE_4 | CURVE_STYLE_4000), 0x403D);
    EXPECT_EQ(Curve_Style_Code(0), 0x38);
}

TEST_F(XYPlotTest, CurvesWithoutValuesAreLeftOut) {
    XYPlotCurve none;
    none.code = 99;  // no vertex has it
    // The null entry shows that sub-curves may be missing; with no values in the other one either,
    // the compound curve counts as empty.
    const XYPlotCurve* subs[] = {&none, nullptr};
    XYPlotCurve compound;
    compound.flags = CURVE_COMPOUND;
    compound.subCurves = subs;
    compound.subCurveCount = 2;
    XYPlotCurve real;
    real.code = 10;
    EXPECT_EQ(Count_Curves_With_Values(&part, nullptr), 0);
    const std::string block = Plot({&compound, nullptr, &real});
    EXPECT_NE(block.find("0x0 1\n"), std::string::npos);  // one curve written
    // Nothing at all without a curve with values; still true.
    KavStream s;
    ResultPlotDescriptor d;
    const XYPlotCurve* only[] = {&compound};
    d.curves = only;
    d.curveCount = 1;
    // True means that the input was usable, not that something was written. A missing part, below,
    // gives false.
    EXPECT_TRUE(Write_XY_Plot_Descriptor(&s, &part, &d, {}));
    EXPECT_TRUE(s.Text().empty());
    EXPECT_FALSE(Write_XY_Plot_Descriptor(&s, nullptr, &d, {}));
    // Through a plot row of a selection list.
    ViewSelectionListRow row("w", "Durchbiegung", -1, 1, nullptr, &d);
    EXPECT_EQ(Count_Plot_Curves_With_Values(&part, &row), 0);
}

// The legend under an envelope shows the envelope's lowest and highest value,
// not those of the plain curve of the same format printed before it.
TEST_F(XYPlotTest, EnvelopeLegendShowsItsOwnExtremes) {
    Add_Formats("#XY_M\n1 0 2 0 0 -1 -1\n M [kNm]\nx\x03\x03 min = %.2f\nx\x03\x03 max = %.2f\n0 0\n0 0\n0\n"
                "-1 -1 -1 -1 9 11 -1 0\n\n");
    // Both curves use the same format, and the plain one is plotted first. Values left over from
    // it would show as -2 and 5 in the envelope's legend.
    XYPlotCurve plain;
    plain.code = 10;  // -2 … 5
    plain.formatName = "XY_M";
    plain.flags = CURVE_SHOW_MIN | CURVE_SHOW_MAX;
    XYPlotCurve lo, hi;
    lo.code = 12;  // -1 … 2
    hi.code = 11;  // 0 … 4
    const XYPlotCurve* pair[] = {&lo, &hi};
    XYPlotCurve envelope;
    envelope.formatName = "XY_M";
    envelope.flags = CURVE_COMPOUND | CURVE_SHOW_MIN | CURVE_SHOW_MAX;
    envelope.subCurves = pair;
    envelope.subCurveCount = 2;
    EXPECT_NE(Plot({&plain}).find(" M [kNm]\n min = -2.00\n max = 5.00\n"), std::string::npos);
    // The envelope takes the lowest of -1 … 2 and 0 … 4 for the minimum and the highest for the
    // maximum: -1 and 4.
    const std::string block = Plot({&envelope});
    EXPECT_NE(block.find(" M [kNm]\n min = -1.00\n max = 4.00\n"), std::string::npos) << block;
    // A cell the curve does not ask for stays empty.
    envelope.flags = CURVE_COMPOUND | CURVE_SHOW_MAX;
    EXPECT_EQ(Plot({&envelope}).find(" min = "), std::string::npos);
}

}  // namespace

TEST(XYPlotSegments, SortTakesTheFirstSegmentsByTheCallersOrder) {
    // Sort by descending start station, the direction handed in as the user value.
    std::vector<XYPlotLineSegment> s(4);
    const float stations[] = {1.0f, 3.0f, 2.0f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        s[i].index = i;
        s[i].startStation = stations[i];
    }
    int direction = -1;
    // With direction -1 a smaller start station compares as greater, which turns the order round;
    // equal stations give 0.
    auto by_station = [](const XYPlotLineSegment& a, const XYPlotLineSegment& b, void* user) {
        const int d = *static_cast<int*>(user);
        return a.startStation < b.startStation ? -d : (a.startStation > b.startStation ? d : 0);
    };
    // Only the first three take part: stations 1, 3, 2 become 3, 2, 1, so the indexes read 1, 2,
    // 0.
    Sort_XY_Plot_Segments(s, 3, by_station, &direction);
    EXPECT_EQ(s[0].index, 1);
    EXPECT_EQ(s[1].index, 2);
    EXPECT_EQ(s[2].index, 0);
    EXPECT_EQ(s[3].index, 3);  // beyond n: left in place
    direction = 1;
    // All four are now ascending, 0.5, 1, 2, 3, with indexes 3, 0, 2, 1.
    Sort_XY_Plot_Segments(s, 99, by_station, &direction);  // n above the size sorts all
    EXPECT_EQ(s[0].index, 3);
    EXPECT_EQ(s[3].index, 1);
    // Without a comparison function the order stays as it was.
    Sort_XY_Plot_Segments(s, 4, nullptr, nullptr);
    EXPECT_EQ(s[0].index, 3);
}

namespace {

ErrReportRecord last_report;
std::vector<ErrArg> last_args;
// The record only points to its arguments, so they are copied too and the pointer is set to the
// copy; the test reads both after the handler has returned. The 7 shows that the handler's result
// is passed on to the caller.
int Keep_Report(ErrReportRecord* r) {
    last_report = *r;
    last_args = *r->args;
    last_report.args = &last_args;
    return 7;
}

}  // namespace

TEST(XYPlotSegments, IndexErrorNamesTheArray) {
    const ErrHandler old = errSetHandler(Keep_Report);
    EXPECT_EQ(GArray_XYPlotLineSegment_Index_Error(), 7);
    // Puts the previous handler back before the record is checked, so that later errors do not
    // reach Keep_Report.
    errSetHandler(old);
    EXPECT_EQ(last_report.code, 0x2002);
    EXPECT_EQ(last_report.severity, 3);
    EXPECT_EQ(last_args, (std::vector<ErrArg>{std::string("GArray(XYPlotLineSegment)"),
                                              std::string("Unzulaessiger Index")}));
}
