/*
 * Checks the contour sets, from the palette that fixes the number of levels, through calcLevels,
 * which places them, to update, which takes the range from the values of a group. A second part
 * covers the plain record that stores a set's settings: its text form, its 96 bytes, and copying,
 * resetting and freeing against one shared default record that must never change. ContourProps and
 * record meet in fromRecord and toRecord. The last test, outside the fixture, checks how a
 * direction is brought to unit length.
 */
#include "diagrams/contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "diagrams/view_lists.h"
#include "geometry/geo_group.h"
#include "geometry/points.h"
#include "platform/process.h"

namespace {

// A point carrying one value of weight 1 under every key.
class ValuePoint : public Point3D {
public:
    explicit ValuePoint(float v) : v_(v) {}
    // The range of a single value has equal ends and is marked as not empty. The status pointer is
    // optional and is written only if given.
    Box1D valueRange(VALUE_STATUS* status, std::int32_t, std::int32_t) const override {
        if (status) *status = Value_Present;
        Box1D b;
        b.lo = b.hi = v_;
        b.empty = 0;
        return b;
    }
    // With weight 1 a group's total weight equals its number of points, and its mean is the plain
    // average.
    ValueIntegral valueIntegral(std::int32_t, std::int32_t) const override { return {Value_Present, v_, 1.0f}; }

private:
    float v_;
};

class ContourTest : public ::testing::Test {
protected:
    // Reset before and after each test, so that no contour state passes from one test to the next.
    void SetUp() override { Reset_Contours(); }
    void TearDown() override { Reset_Contours(); }
    // Six colours without shades: five bands.
    const std::int32_t colours[6] = {1, 2, 3, 4, 5, 6};
    const PaletteProps five{6, colours, 0};

    // Returns the text the writer produces, by way of a temporary file that vanishes when it is
    // closed.
    static std::string Written(const ContourPropsRecord* record) {
        std::FILE* f = std::tmpfile();
        EXPECT_EQ(Contour_Record_Write(f, record), 1);
        std::rewind(f);
        std::string text;
        // c is an int, because EOF has to stay distinct from every character value.
        for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
        std::fclose(f);
        return text;
    }
    // Hands back the reader's own result, which may be the destination, a new record or null. The
    // rewind is required between writing to a stream and reading from it.
    static ContourPropsRecord* Read(const std::string& text, ContourPropsRecord* into) {
        std::FILE* f = std::tmpfile();
        std::fputs(text.c_str(), f);
        std::rewind(f);
        ContourPropsRecord* r = Contour_Record_Read(f, into);
        std::fclose(f);
        return r;
    }
    static std::vector<float> Levels(const ContourProps& set) {
        // Only the first levelCount entries are in use; the array has room for more.
        return std::vector<float>(set.levels.begin(), set.levels.begin() + set.levelCount);
    }
};

TEST_F(ContourTest, LevelCountFollowsThePalette) {
    ContourProps set("a", &five, 0, 0, 0);
    // Six colours bound five bands, and each band has one level. CONTOUR_EXTRA_LEVEL below adds a
    // sixth.
    EXPECT_EQ(set.levelCount, 5u);
    // The set was made with flags 0, so the constructor adds this bit itself.
    EXPECT_EQ(set.flags, CONTOUR_FILL_LEVELS);
    EXPECT_STREQ(set.formatText.data(), "% .3G");
    ContourProps extra("a", &five, 0, CONTOUR_EXTRA_LEVEL, 0);
    EXPECT_EQ(extra.levelCount, 6u);
    // Too many bands are clipped to 20 levels (and reported).
    const std::int32_t many[12] = {};
    const PaletteProps wide(12, many, 2);
    EXPECT_EQ(ContourProps("w", &wide, 0, 0, 0).levelCount, 20u);
    // A null colour table or palette is refused without ending the program.
    const PaletteProps none(4, nullptr, 1);
    // The count falls to 0 although 4 was passed, so nothing will index the missing table.
    EXPECT_EQ(none.colourCount, 0);
    // Even without a palette one level remains.
    EXPECT_EQ(ContourProps("n", nullptr, 0, 0, 0).levelCount, 1u);
}

TEST_F(ContourTest, EquidistantLevels) {
    // reference, difference and division are what goes in; the two expected fields are what
    // calcLevels leaves in the set.
    struct Case {
        const char* what;
        std::int32_t flags;
        float min, max, reference, difference;
        std::int32_t division;
        std::vector<float> levels;
        float expectedReference, expectedDifference;
    };
    // User values are kept, and division says where the reference sits: lowest for 0 (10, 12,
    // ...), middle for 1 (10 - 2 * 2 = 6 first), highest for 2 (10 - 4 * 2 = 2 first). With a
    // range of 0 to 10 the step is 10 / 5 = 2 and the levels lie in the middle of their bands,
    // from 1 to 9; division then only selects which level is reported as the reference. Without a
    // range the levels lie around 0 and the lowest is reported, even with division 2.
    const std::vector<Case> cases = {
        {"no range", 0, 0, 0, 0, 1, 2, {-2, -1, 0, 1, 2}, -2, 1},
        {"user values below", CONTOUR_USER_VALUES, 0, 0, 10, 2, 0, {10, 12, 14, 16, 18}, 10, 2},
        {"user values centred", CONTOUR_USER_VALUES, 0, 0, 10, 2, 1, {6, 8, 10, 12, 14}, 10, 2},
        {"user values above", CONTOUR_USER_VALUES, 0, 0, 10, 2, 2, {2, 4, 6, 8, 10}, 10, 2},
        {"range below", 0, 0, 10, 0, 1, 0, {1, 3, 5, 7, 9}, 1, 2},
        {"range centred", 0, 0, 10, 0, 1, 1, {1, 3, 5, 7, 9}, 5, 2},
        {"range above", 0, 0, 10, 0, 1, 2, {1, 3, 5, 7, 9}, 9, 2},
    };
    for (const Case& c : cases) {
        ContourProps set("a", &five, 0, c.flags, 0);
        set.min = c.min;
        set.max = c.max;
        set.referenceValue = c.reference;
        set.difference = c.difference;
        set.division = c.division;
        // Unless the user values are on, this overwrites referenceValue and difference, so both
        // are inputs and results.
        set.calcLevels();
        EXPECT_EQ(Levels(set), c.levels) << c.what;
        EXPECT_FLOAT_EQ(set.referenceValue, c.expectedReference) << c.what;
        EXPECT_FLOAT_EQ(set.difference, c.expectedDifference) << c.what;
    }
}

TEST_F(ContourTest, SingleLevelAndUserLevels) {
    const std::int32_t two[2] = {1, 2};
    const PaletteProps one(2, two, 0);
    ContourProps single("a", &one, 0, 0, 0);
    single.min = 3;
    single.max = 8;
    single.calcLevels();
    // One level has no neighbour, so the step is 0 and the level sits at the minimum of the range.
    EXPECT_EQ(single.difference, 0);
    EXPECT_EQ(Levels(single), std::vector<float>{3});

    ContourProps user("u", &five, 0, CONTOUR_USER_LEVELS, 0);
    user.levels = {4, 1, 3, 2, 0};
    user.referenceValue = 7;
    user.startValue = 8;
    user.difference = 9;
    user.calcLevels();
    // User levels are only sorted. The reference, start and difference must come through
    // untouched, hence the odd values given to them above.
    EXPECT_EQ(Levels(user), (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(user.referenceValue, 7);
    EXPECT_EQ(user.startValue, 8);
    EXPECT_EQ(user.difference, 9);

    // A level that is no number (a damaged stored setting) goes last and the
    // others stay in order.
    user.levels = {2, std::nanf(""), 1, 4, 3};
    user.calcLevels();
    const std::vector<float> sorted = Levels(user);
    ASSERT_EQ(sorted.size(), 5u);
    // The last entry is checked apart from the others, because a NaN is unequal even to itself and
    // would fail any comparison of the whole vector.
    EXPECT_EQ(std::vector<float>(sorted.begin(), sorted.begin() + 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_TRUE(std::isnan(sorted[4]));
}

TEST_F(ContourTest, RoundedLevelsSitOnMultiplesOfTheStep) {
    ContourProps set("a", &five, 0, CONTOUR_ROUND, 0);
    set.min = 0.3f;
    set.max = 9.7f;
    set.calcLevels();
    // Step: the round number not below (9.4 / 5 * 5) / 4 = 2.35 is 2.5;
    // start 0, K = (10 - 4 * 2.5) / 2 = 0, so the levels are 0 ... 10.
    EXPECT_FLOAT_EQ(set.difference, 2.5f);
    // Five levels have four steps between them, so they reach from 0 to 4 * 2.5 = 10 and enclose
    // the range 0.3 to 9.7, while unrounded levels lie inside their range.
    EXPECT_EQ(Levels(set), (std::vector<float>{0, 2.5f, 5, 7.5f, 10}));
}

TEST_F(ContourTest, RangeClipsThePeaksOfAGroup) {
    std::vector<std::unique_ptr<ValuePoint>> points;
    GeoGroup group;
    // The 98 evenly spread values are the body of the group; the two points at 1000 added next are
    // the peaks to be cut off.
    for (int k = 0; k < 98; ++k) points.push_back(std::make_unique<ValuePoint>(static_cast<float>(k)));
    points.push_back(std::make_unique<ValuePoint>(1000.0f));
    points.push_back(std::make_unique<ValuePoint>(1000.0f));
    for (auto& p : points) group.addMember(p.get());
    ViewSelectionList list("L", 0, 5, 0, 0);
    // The row is not named again: it takes effect through the list it is given. Its key does not
    // matter here, since a ValuePoint answers every key alike.
    ViewSelectionListRow row(list, "w", "Durchbiegung", 7, 1, nullptr, nullptr);

    ContourProps set("a", &five, 0, CONTOUR_CLIP_PEAKS, 0);
    ASSERT_TRUE(set.update(&group, &list));
    EXPECT_EQ(set.min, 0);
    // min and max keep the full range; the clipping shows only in lowerLimit and upperLimit.
    EXPECT_EQ(set.max, 1000);
    EXPECT_FLOAT_EQ(set.totalWeight, 100);
    EXPECT_FLOAT_EQ(set.meanValue, (97 * 98 / 2 + 2000) / 100.0f);
    // f = 0.25 / 5: class 0 (values 0-19) already holds 0.2; from the top
    // the shares reach f only at class 4 (values 80-97).
    EXPECT_FLOAT_EQ(set.lowerLimit, 0);
    // The two peaks hold a share of 2 / 100 = 0.02, less than f = 0.05, so the search goes on down
    // to class 4, whose 18 values bring it to 0.2. The limit is about 81.6, so the highest values
    // of the body lie above it too.
    EXPECT_FLOAT_EQ(set.upperLimit, 1000.0f * 4 / 49);
    EXPECT_FLOAT_EQ(set.difference, set.upperLimit / 5);

    // Only the top class holds values besides the lowest: no clipping.
    GeoGroup spread;
    ValuePoint low(0), high(100);
    spread.addMember(&low);
    spread.addMember(&high);
    ContourProps other("b", &five, 0, 0, 0);
    ASSERT_TRUE(other.update(&spread, &list));
    EXPECT_EQ(other.lowerLimit, 0);
    EXPECT_EQ(other.upperLimit, 100);

    // Refused without ending the program.
    EXPECT_FALSE(other.update(static_cast<Geometric*>(nullptr)));
    EXPECT_FALSE(other.update(static_cast<ViewSelectionList*>(nullptr)));
    // The groups do not own these points. low and high are declared after spread and are destroyed
    // before it, so the groups are emptied while the points still exist.
    group.removeAllMembers();
    spread.removeAllMembers();
}

TEST_F(ContourTest, CopiesTakeANewSerialAndKeepTheirOwnName) {
    ContourProps set("a", &five, 0, 0, 0);
    ContourProps copy(set);
    // The copy takes the next serial, so a set and its copy can be told apart even with equal
    // contents.
    EXPECT_EQ(copy.serial, set.serial + 1);
    copy.setName("b");
    EXPECT_EQ(set.name, "a");
    const std::int32_t before = copy.serial;
    copy = copy;
    // Assigning a set to itself changes nothing and so must not use up a serial; a real assignment
    // does take a new one.
    EXPECT_EQ(copy.serial, before);
    copy = set;
    EXPECT_EQ(copy.name, "a");
    EXPECT_GT(copy.serial, before);
}

TEST_F(ContourTest, RecordTextForms) {
    // A lone 0 stands for the default settings, whether the record is null, the default itself or
    // merely equal to it.
    EXPECT_EQ(Written(nullptr), "0");
    EXPECT_EQ(Written(Contour_Record_Default()), "0");
    ContourPropsRecord same;  // equal to the default byte for byte
    EXPECT_EQ(Written(&same), "0");
    ContourPropsRecord two;
    two.difference = 2.0f;
    // The leading 1 announces a record of its own, followed by flags and division in hexadecimal
    // and then the reference and the difference.
    EXPECT_EQ(Written(&two), "1 0x4 0x0\n0 2");

    ContourPropsRecord into;
    into.difference = 5;
    ASSERT_EQ(Read("1 0x4 0x1\n0 2", &into), &into);
    // Reading adds the bit 0x20 to the 0x4 in the text, so a record written again after reading
    // shows 0x24.
    EXPECT_EQ(into.flags, 0x24);
    EXPECT_EQ(into.division, 1);
    EXPECT_EQ(into.referenceValue, 0);
    EXPECT_EQ(into.difference, 2);
    EXPECT_EQ(Written(&into), "1 0x24 0x1\n0 2");

    ContourPropsRecord user;
    user.flags = CONTOUR_USER_LEVELS;
    // Multiples of 0.5 are exact both in binary and in short decimal text, so the byte comparison
    // after the round trip is fair.
    for (int i = 0; i < 20; ++i) user.levels[static_cast<std::size_t>(i)] = 0.5f * i;
    const std::string text = Written(&user);
    ContourPropsRecord back;
    ASSERT_EQ(Read(text, &back), &back);
    EXPECT_EQ(Contour_Record_Bytes(back), Contour_Record_Bytes(user));

    // "0" makes a distinct record a copy of the default.
    EXPECT_EQ(Read("0", &back), &back);
    EXPECT_EQ(Contour_Record_Bytes(back), Contour_Record_Bytes(*Contour_Record_Default()));
    // Into the default: a new record of its own.
    ContourPropsRecord* fresh = Read("1 0x40 0x2 1.5 3", Contour_Record_Default());
    ASSERT_NE(fresh, nullptr);
    // The shared default is never written to. Reading into it makes a new record, which the caller
    // must use from then on and free.
    ASSERT_NE(fresh, Contour_Record_Default());
    EXPECT_EQ(fresh->flags, 0x60);
    EXPECT_EQ(fresh->referenceValue, 1.5f);
    // Freeing returns the default record, so a caller can put the result straight into its pointer
    // and never hold a dangling one.
    EXPECT_EQ(Contour_Record_Free(fresh), Contour_Record_Default());
    EXPECT_EQ(Contour_Record_Default()->difference, 1.0f);  // never changed

    // A read error leaves the destination as it was.
    ContourPropsRecord kept = two;
    EXPECT_EQ(Read("1 0x4 zwei", &kept), nullptr);
    EXPECT_EQ(Read("1 0x10 0x0 1 2 3", &kept), nullptr);  // levels missing
    // Both texts begin with valid flags and fail later, so the reader may not touch the
    // destination until everything has been read.
    EXPECT_EQ(Contour_Record_Bytes(kept), Contour_Record_Bytes(two));
}

TEST_F(ContourTest, RecordCopyResetAndBytes) {
    ContourPropsRecord* def = Contour_Record_Default();
    ContourPropsRecord own;
    own.referenceValue = 4;
    // The destination comes first. Copying into the default makes a new record, while a record of
    // one's own, as made below, is overwritten in place and returned.
    ContourPropsRecord* made = Contour_Record_Copy(def, &own);
    ASSERT_NE(made, def);
    EXPECT_EQ(made->referenceValue, 4);
    // With a null destination nothing is copied and the default comes back.
    EXPECT_EQ(Contour_Record_Copy(nullptr, &own), def);
    EXPECT_EQ(Contour_Record_Copy(made, def), made);
    EXPECT_EQ(made->referenceValue, 0);
    EXPECT_EQ(Contour_Record_Copy(def, def), def);
    Contour_Record_Free(made);
    Contour_Record_Reset(&own);
    EXPECT_EQ(own.referenceValue, 0);
    Contour_Record_Reset(def);

    // The 96 bytes: little-endian words, flags in word 22.
    own.flags = 0x54;
    own.division = 2;
    own.levels[19] = -1.5f;
    const auto bytes = Contour_Record_Bytes(own);
    // The difference is word 1 and starts at byte 4. After the reset it is 1.0, whose lowest byte
    // comes first and whose highest byte, 0x3F, stands at 7.
    EXPECT_EQ(bytes[4], 0x00);
    EXPECT_EQ(bytes[7], 0x3F);  // 1.0f = 0x3F800000
    // Word 22 starts at byte 22 * 4 = 88, and the division follows at 23 * 4 = 92 as the last of
    // the 24 words.
    EXPECT_EQ(bytes[88], 0x54);
    EXPECT_EQ(bytes[92], 2);
    // Comparing the bytes covers the whole record, including the last level, which was set to -1.5
    // for this purpose.
    EXPECT_EQ(Contour_Record_Bytes(Contour_Record_From_Bytes(bytes.data())), bytes);

    ContourProps set("a", &five, 0, CONTOUR_EXTRA_LEVEL, 0);
    ASSERT_EQ(set.fromRecord(&own), 1);
    // The record's flags are joined to the set's own CONTOUR_EXTRA_LEVEL instead of replacing it,
    // so the set keeps its six levels.
    EXPECT_EQ(set.flags, CONTOUR_EXTRA_LEVEL | 0x54 | CONTOUR_FILL_LEVELS);
    EXPECT_EQ(set.levelCount, 6u);
    ContourPropsRecord out;
    ASSERT_EQ(set.toRecord(&out), 1);
    // On the way out the record gets just the flags it brought, without the set's extra level.
    EXPECT_EQ(out.flags, 0x54);
    EXPECT_EQ(set.toRecord(nullptr), 0);
    EXPECT_EQ(set.fromRecord(nullptr), 0);
}

TEST_F(ContourTest, KindThirtyUsesTheContourOperations) {
    // Must run before the lookup, which finds the operations by the kind of property.
    Install_Contour_Record_Ops();
    const PropRecordOps* ops = Property_Record_Ops(PROP_KIND_CONTOUR);
    ASSERT_EQ(ops, &Contour_Record_Ops);
    EXPECT_EQ(ops->defaultRecord(), Contour_Record_Default());
    ContourPropsRecord own;
    own.division = 2;
    // The table works on untyped pointers but keeps the rule of the direct calls: copying into the
    // default yields a new record, and freeing it gives the default back.
    void* copy = ops->copy(ops->defaultRecord(), &own);
    ASSERT_NE(copy, ops->defaultRecord());
    EXPECT_EQ(static_cast<ContourPropsRecord*>(copy)->division, 2);
    EXPECT_EQ(ops->free(copy), ops->defaultRecord());
}

}  // namespace

TEST(DirectionPropsTest, UnitDirectionAndItsValues) {
    const DirectionProps d({0, 3, 4}, 1.5f, -2);
    EXPECT_FLOAT_EQ(d.direction.x, 0);
    // The vector (0, 3, 4) has length 5, so it becomes (0, 0.6, 0.8); the two values are kept as
    // given.
    EXPECT_FLOAT_EQ(d.direction.y, 0.6f);
    EXPECT_FLOAT_EQ(d.direction.z, 0.8f);
    EXPECT_EQ(d.value1, 1.5f);
    EXPECT_EQ(d.value2, -2);
    const DirectionProps zero({0, 0, 0}, 0, 0);
    // A zero vector has no length to divide by, so the x axis takes its place.
    EXPECT_EQ(zero.direction, Vec3f_X_Axis);
}
