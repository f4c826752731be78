// Result arrays of the print list's result part: the value function over a
// solved beam against closed forms, the masks and edge cases of the value
// codes, the column sets and the result tables' records.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/calc_fixture.h"
#include "diagrams/result_tables.h"

namespace {

class ResultArraysTest : public CalcTest {
protected:
    void TearDown() override {
        Current_Result_Arrays = nullptr;
        Reset_Result_Tables();
        CalcTest::TearDown();
    }
    static double gammaM;
    static double value(int set, int point, int code, VALUE_STATUS* status = nullptr) {
        VALUE_STATUS s = 0;
        const double v = Holzprv_Result_Value(set, point, &s, code);
        if (status) *status = s;
        return v;
    }
    static int beamPoint(double x) {
        const auto& b = Get_Beam_Results();
        for (int j = 0; j < b.count; ++j)
            if (std::fabs(b.x[static_cast<std::size_t>(j)] - x) < 1e-9) return j;
        return -1;
    }
};
double ResultArraysTest::gammaM = 1.3;

// The shown deflection of a single span under q is 5 q L^4 / (384 E I) with
// the mean modulus, whatever partial factor the solver divided it by.
class ShownDeflection : public ResultArraysTest, public ::testing::WithParamInterface<double> {};

TEST_P(ShownDeflection, IsTheSingleSpanClosedForm) {
    gammaM = GetParam();
    Norm_Dispatch().ec5.norm_factor = [](int slot) { return slot == 1 ? gammaM : 1.0; };
    Norm_Dispatch().din1052.norm_factor = Norm_Dispatch().ec5.norm_factor;
    const double L = 5.0, q = 10.0;  // m, kN/m
    Make_Beam({L});
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 1, q);
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_EQ(Holzprv_Prepare_Result_Arrays(CHAPTER_LOAD_CASE, 0), 1);
    Current_Result_Arrays = &Result_Arrays;
    const int mid = beamPoint(L / 2);
    ASSERT_GE(mid, 0);
    VALUE_STATUS status = 0;
    const double w = value(0, mid, 2000, &status);
    ASSERT_EQ(status, Value_Present);
    const double wExpected = 5 * q * std::pow(L, 4) / (384 * EI_Main()) * 1000.0;  // mm
    EXPECT_NEAR(std::fabs(w), wExpected, 1e-6 * wExpected);
    // The station is code 100; the moment at midspan is q L^2 / 8.
    EXPECT_DOUBLE_EQ(value(0, mid, 100), L / 2);
    EXPECT_NEAR(std::fabs(value(0, mid, 2001)), q * L * L / 8, 1e-9);
    EXPECT_EQ(Result_Arrays.chapterType, CHAPTER_LOAD_CASE);
    EXPECT_FALSE(Result_Arrays.heading.empty());
}

INSTANTIATE_TEST_SUITE_P(PartialFactors, ShownDeflection, ::testing::Values(1.3, 1.25, 1.0, 0.0),
                         [](const auto& info) {
                             return "GammaM" + std::to_string(static_cast<int>(std::lround(info.param * 100)));
                         });

TEST_F(ResultArraysTest, EmptyValuesAndMasks) {
    const double L = 4.0;
    Make_Beam({L, L});
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 2, 10.0);
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_EQ(Holzprv_Prepare_Result_Arrays(CHAPTER_LOAD_CASE, 0), 1);
    VALUE_STATUS s = 0;
    // Nothing is prepared for the writers until the arrays are current.
    EXPECT_EQ(value(0, 0, 2001, &s), 0.0);
    EXPECT_EQ(s, Value_Empty);
    Current_Result_Arrays = &Result_Arrays;
    // A beam without reinforcements has no left or right values (masks 1, 2).
    value(0, 0, 2001, &s);
    EXPECT_EQ(s, Value_Present);
    for (int code : {2003, 2004, 2005, 2006}) {
        value(0, 0, code, &s);
        EXPECT_EQ(s, Value_Empty) << code;
    }
    // Outside the sets, points and codes: empty.
    for (auto [set, point, code] : {std::tuple{3, 0, 2000}, {0, -1, 2000}, {0, 100000, 2000}, {0, 0, 2007},
                                    {1, 0, 1004}, {2, 0, 5000}}) {
        EXPECT_EQ(value(set, point, code, &s), 0.0);
        EXPECT_EQ(s, Value_Empty) << set << " " << point << " " << code;
    }
    // The middle support carries 1.25 q L.
    const auto& sup = Get_Support_Results();
    for (int j = 0; j < sup.count; ++j)
        if (std::fabs(sup.x[static_cast<std::size_t>(j)] - L) < 1e-9) {
            EXPECT_NEAR(std::fabs(value(1, j, 1000)), 1.25 * 10.0 * L, 1e-9);
            EXPECT_DOUBLE_EQ(value(1, j, 100), L);
        }
    // A load case past the last one prepares nothing.
    EXPECT_EQ(Holzprv_Prepare_Result_Arrays(CHAPTER_LOAD_CASE, 1), 0);
    EXPECT_EQ(Result_Arrays.chapterType, -1);
}

TEST_F(ResultArraysTest, ActionEnvelopesGiveMinimumAndMaximum) {
    const double L = 4.0, q = 10.0;
    Make_Beam({L, L});
    Lastfall* lc = Add_Case(1, 1);
    Uniform(lc, 0, 1, q);  // first span only
    Nchw_Check_Set() = std::make_unique<NchwCheckSet>();
    ASSERT_EQ(Run_Calculation(), 1);
    ASSERT_GE(Get_Extremisation_Count(), 1);
    ASSERT_EQ(Holzprv_Prepare_Result_Arrays(CHAPTER_ACTION, 0), 1);
    Current_Result_Arrays = &Result_Arrays;
    // A variable action may be absent: at the middle support the moment
    // lies between -q L^2 / 16 (present) and 0 (absent).
    const int b = beamPoint(L);
    ASSERT_GE(b, 0);
    const double lo = value(0, b, 2001), hi = value(0, b, 2008);
    EXPECT_NEAR(std::min(lo, hi), -q * L * L / 16, 1e-9);
    EXPECT_NEAR(std::max(lo, hi), 0.0, 1e-9);
    EXPECT_EQ(Result_Arrays.sets[0].codeCount, 14);
    EXPECT_EQ(Result_Arrays.sets[1].codeCount, 8);
}

struct ColumnCase {
    int id;
    std::vector<int> codes;
};

TEST(ResultColumnSets, ListedIdsAndUnknownOnes) {
    for (const ColumnCase& c : std::vector<ColumnCase>{{0x8000, {2000}},
                                                       {0x8007, {2001, 2008, 2002, 2009, 2003, 2010, 2004, 2011}},
                                                       {0x10006, {100, 1000, 1004, 1002, 1006, 1003, 1007}},
                                                       {0x20009, {100, 5000}}}) {
        const auto s = Holzprv_Column_Set(c.id);
        EXPECT_EQ(std::vector<int>(s.begin(), s.end()), c.codes) << std::hex << c.id;
    }
    EXPECT_TRUE(Holzprv_Column_Set(0x8017).empty());
    EXPECT_TRUE(Holzprv_Column_Set(0).empty());
    // Every descriptor's result id has a column set.
    for (const auto& d : Result_Table_Descriptors()) EXPECT_FALSE(Holzprv_Column_Set(d.resultId).empty()) << d.formatName;
    EXPECT_EQ(Result_Slot_Count(2), 15);
    EXPECT_EQ(Result_Slot_Count(106), 30);
    EXPECT_EQ(Result_Slot_Count(26), 41);
    EXPECT_EQ(Result_Slot_Count(7), -1);
}

// The line table's record carries table 0's settings; the kind's default
// record does not change (every other line table keeps its defaults).
TEST(ResultTableRecords, LineTableDefaultStaysConstant) {
    const TablePropsRecord before = *Line_Table_Default_Record();
    TableProps* t = Holzprv_Create_Result_Table(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lineBits, 0x40107u);
    const ResultTableRecord& r = Result_Table_Record(0);
    ASSERT_EQ(r.ops, &Line_Table_Record_Ops);
    ASSERT_NE(r.record, nullptr);
    EXPECT_NE(r.record, Line_Table_Default_Record());
    EXPECT_EQ(static_cast<TablePropsRecord*>(r.record)->modeBits, 0x401070u);
    EXPECT_TRUE(Table_Records_Equal(*Line_Table_Default_Record(), before));
    EXPECT_EQ(Holzprv_Create_Result_Table(3), nullptr);
    TableProps* s = Holzprv_Create_Result_Table(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mode, TABLE_MODE_COMPONENTS);
    EXPECT_EQ(s->flags & TABLE_COMPONENTS, TABLE_COMPONENTS);
    Reset_Result_Tables();
}

}  // namespace

namespace {

// The values of one code at many points read at once are those read one by
// one, narrowed to float: across a code mask, a scale, a stride, points
// outside the set, a code without a column, the stations and unknown codes.
TEST(ResultValuesAtOnce, AreThoseReadOneByOne) {
    const double beam0[] = {1.5, -9, 2.25, -9, -3.125, -9, 1e30, -9};  // stride 2
    const double beam1[] = {0.1, 0, 0.2, 0, 0.3, 0, 0.4, 0};
    const double* columns[] = {beam0, beam1, nullptr};
    const double scale[] = {1.0, 0.001, 1.0};
    const int codeMasks[] = {-1, 6, -1};
    const int pointMasks[] = {6, 2, 7, 4};  // all bits of the mask, some, all, none
    const double x[] = {0, 1, 2, 3};
    ResultArrays arrays;
    ResultSetView& beam = arrays.sets[0];
    beam.number = 1;
    beam.x = x;
    beam.values = columns;
    beam.scale = scale;
    beam.codeMasks = codeMasks;
    beam.pointMasks = pointMasks;
    beam.codeCount = 3;
    beam.pointCount = 4;
    beam.valueStride = 2;
    ResultSetView& supports = arrays.sets[1];  // no scale, no masks
    supports.number = 2;
    supports.values = columns;
    supports.codeCount = 2;
    supports.pointCount = 3;
    supports.valueStride = 1;
    Current_Result_Arrays = &arrays;
    const std::vector<std::int32_t> points = {0, 1, 2, 3, 4, -1, 3, 0};
    for (const int set : {0, 1, 2, 3, -1})
        for (const int code : {2000, 2001, 2002, 2003, 1000, 1001, 100, 5000, 0}) {
            std::vector<float> values(points.size(), -7.0f);
            std::vector<VALUE_STATUS> status(points.size(), -7);
            Holzprv_Result_Values(set, points, code, values.data(), status.data());
            for (std::size_t i = 0; i < points.size(); ++i) {
                VALUE_STATUS s = -7;
                const float v = static_cast<float>(Holzprv_Result_Value(set, points[i], &s, code));
                EXPECT_EQ(status[i], s) << "set " << set << " code " << code << " point " << points[i];
                EXPECT_EQ(values[i], v) << "set " << set << " code " << code << " point " << points[i];
            }
        }
    Current_Result_Arrays = nullptr;
    std::vector<float> values(2, -7.0f);
    std::vector<VALUE_STATUS> status(2, -7);
    Holzprv_Result_Values(0, std::vector<std::int32_t>{0, 1}, 2000, values.data(), status.data());
    EXPECT_EQ(status, (std::vector<VALUE_STATUS>{Value_Empty, Value_Empty}));
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.0f}));
}

}  // namespace
