// Value interval arrays, the current transform and number arrays on text.

#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/current_transform.h"
#include "geometry/range_array.h"

namespace {

using F = std::vector<float>;

TEST(RangeArray, ConstructionAndWidening) {
    // A second argument below the count is raised to it, so (3, 0) has room for three, while (2,
    // 10) keeps room for ten.
    const RangeArray three(3, 0);
    EXPECT_EQ(three.count(), 3);
    EXPECT_EQ(three.capacity(), 3);
    EXPECT_TRUE(three.allEmpty());
    EXPECT_EQ(RangeArray(0, 0).capacity(), 0);
    EXPECT_EQ(RangeArray(2, 10).capacity(), 10);

    RangeArray r(3, 0);
    // The first values turn the empty intervals into single points; the second call widens them,
    // so index 1 goes from [5, 5] to [4, 5].
    r.extend(F{1, 5, 2});
    r.extend(F{3, 4, 2});
    EXPECT_FALSE(r.allEmpty());
    EXPECT_EQ(r.at(0).lo, 1);
    EXPECT_EQ(r.at(0).hi, 3);
    EXPECT_EQ(r.at(1).lo, 4);
    EXPECT_EQ(r.at(1).hi, 5);
    EXPECT_EQ(r.at(2).lo, 2);
    EXPECT_TRUE(r.at(7).empty);  // outside: the shared empty interval

    // The two lists need not be sorted into minima and maxima: index 0 gets 3 and 1 and still
    // becomes [1, 3].
    const RangeArray mm(2, F{3, 1}, F{1, 4}, 0);
    EXPECT_EQ(mm.at(0).lo, 1);
    EXPECT_EQ(mm.at(0).hi, 3);
    // With no values in the first list nothing is set, although the second has two.
    EXPECT_TRUE(RangeArray(2, F{}, F{1, 2}, 0).allEmpty());
    // Fewer values than intervals: only those given are set.
    const RangeArray short_values(3, F{7}, 0);
    EXPECT_EQ(short_values.at(0).lo, 7);
    EXPECT_TRUE(short_values.at(1).empty);
}

TEST(RangeArray, CombiningReadingComparing) {
    RangeArray r(3, 0);
    RangeArray empty_other(3, 0);
    r.copyFrom(empty_other);
    EXPECT_TRUE(r.allEmpty());
    // Copying from a shorter array leaves the index beyond its two values reading as empty.
    r.copyFrom(RangeArray(2, F{1, 2}, 0));
    EXPECT_EQ(r.at(1).lo, 2);
    EXPECT_TRUE(r.at(2).empty);
    EXPECT_FALSE(r.allEmpty());

    // Prefilled with 9 to show that getMins overwrites the whole output: minima from index 1 on,
    // then 0 where no interval is left.
    std::vector<float> out(5, 9);
    RangeArray g(3, F{1, 2, 3}, 0);
    g.getMins(out, 1);
    EXPECT_EQ(out, (F{2, 3, 0, 0, 0}));

    // Equality compares the intervals and ignores the capacity.
    EXPECT_TRUE(RangeArray(2, 0) == RangeArray(2, 5));
    EXPECT_FALSE(RangeArray(2, 0) != RangeArray(2, 5));
    EXPECT_TRUE(RangeArray(2, F{1, 2}, 0) == RangeArray(2, F{1, 2}, 8));
    EXPECT_FALSE(RangeArray(2, F{1, 2}, 0) == RangeArray(2, F{1, 3}, 0));

    // resize works only within the capacity of 4: 5 is refused, 1 is accepted and cuts off the
    // rest.
    RangeArray s(3, F{1, 2, 3}, 4);
    EXPECT_FALSE(s.resize(5));
    EXPECT_TRUE(s.resize(1));
    EXPECT_EQ(s.count(), 1);
    EXPECT_FALSE(s.allEmpty());
    EXPECT_TRUE(s.at(1).empty);

    RangeArray u(2, 0);
    u.uniteAt(1, Box1D(1, 2, 0));
    EXPECT_FALSE(u.allEmpty());
    u.uniteAt(5, Box1D(1, 2, 0));  // outside: nothing
    // [1, 2] and [3, 4] do not meet, so the only filled interval becomes empty and allEmpty must
    // turn true again.
    u.intersectAt(1, Box1D(3, 4, 0));
    EXPECT_TRUE(u.allEmpty());
}

TEST(RangeArray, TextRoundTripAndBadCounts) {
    std::stringstream ss;
    RangeArray(2, 0).storeText(ss);
    EXPECT_EQ(ss.str(), "1 2 2\n0\n0\n1\n0\n0\n1\n");
    // Starts with five values so that reading has to replace both the count and the contents.
    RangeArray back(5, F{1, 2, 3, 4, 5}, 0);
    back.readText(ss);
    EXPECT_EQ(back.count(), 2);
    EXPECT_TRUE(back.allEmpty());
    EXPECT_TRUE(back.at(0).empty);

    std::stringstream values;
    RangeArray(2, F{1.5f, -2}, 3).storeText(values);
    RangeArray v;
    v.readText(values);
    // Since equality ignores the capacity, the capacity of 3 carried by the text is checked on its
    // own.
    EXPECT_EQ(v, RangeArray(2, F{1.5f, -2}, 0));
    EXPECT_EQ(v.capacity(), 3);

    // A negative count, a huge count without data, and three intervals announced with lines for
    // one. In these cases the old contents are dropped and the stream is left in a failed or ended
    // state.
    for (const char* bad : {"0 -1 2\n", "0 2000000000 0\n", "0 3 3\n1\n1\n0\n"}) {
        std::istringstream is(bad);
        RangeArray r(2, F{1, 2}, 0);
        r.readText(is);
        EXPECT_EQ(r.count(), 0) << bad;
        EXPECT_EQ(r.capacity(), 0) << bad;
        EXPECT_FALSE(is.good()) << bad;
    }
}

TEST(CurrentTransform, PushPopAndModes) {
    // The transform stack is global, so anything left by earlier code must go first.
    clearTransforms();
    // Pushing the identity onto the empty stack hands back the shared object itself, unlike the
    // copy made for the shift below.
    EXPECT_EQ(pushTransform(&Identity_Transform3D, 0), &Identity_Transform3D);
    EXPECT_EQ(popTransform(), &Identity_Transform3D);

    Transform3D shift;
    shift.t = {1, 0, 0};
    Transform3D scale;
    scale.scaleOutput(Axis::X, 2);
    pushTransform(&shift, 0);
    EXPECT_NE(Current_Transform, &shift);  // a copy
    Vec3f v{1, 0, 0};
    transformByCurrent(v);
    EXPECT_EQ(v.x, 2);

    pushTransform(&scale, 0);  // the previous, then scale: (x + 1)·2
    v = {1, 0, 0};
    transformByCurrent(v);
    EXPECT_EQ(v.x, 4);
    popTransform();
    pushTransform(&scale, 4);  // scale, then the previous: 2x + 1
    v = {1, 0, 0};
    transformByCurrent(v);
    EXPECT_EQ(v.x, 3);
    popTransform();
    // The box tells the modes apart: scale alone takes xmax 2 to 4, while combined with the shift
    // it would be 5 or 6.
    pushTransform(&scale, 1);  // replaced by scale
    Box3D b({1, 1, 1}, {2, 2, 2}, 0);
    transformByCurrent(b);
    EXPECT_EQ(b.xmax, 4);
    popTransform();
    v = {1, 0, 0};
    transformByCurrent(v);
    EXPECT_EQ(v.x, 2);  // the shift again
    popTransform();
    EXPECT_EQ(Current_Transform, &Identity_Transform3D);
    EXPECT_EQ(popTransform(), &Identity_Transform3D);  // popping an empty stack
    // Two pushes stay open here so that clearTransforms has entries to drop.
    pushTransform(&shift, 0);
    pushTransform(&scale, 0);
    clearTransforms();
    EXPECT_EQ(Current_Transform, &Identity_Transform3D);
    EXPECT_TRUE(Transform_Stack.entries.empty());
}

TEST(NumberArrays, ReadWriteLines) {
    // Parsing stops at the first word that is no number, so the 3 is not taken and the remaining
    // values become 0; the line still counts as read.
    std::istringstream line("1.5 abc 3\n");
    F v(3, 9);
    EXPECT_TRUE(readFloatLine(line, v));
    EXPECT_EQ(v, (F{1.5f, 0, 0}));
    // A line must end in a newline; otherwise the call fails and the values are zeroed.
    std::istringstream no_newline("1 2 3");
    EXPECT_FALSE(readFloatLine(no_newline, v));
    EXPECT_EQ(v, (F{0, 0, 0}));
    std::istringstream long_line(std::string(250, '1') + "\n");
    EXPECT_FALSE(readFloatLine(long_line, v));
    std::vector<std::int32_t> iv(3, 9);
    // Integers are decimal even with a leading zero: 010 is ten, not octal eight.
    std::istringstream ints("010 -4\n");
    EXPECT_TRUE(readIntLine(ints, iv));
    EXPECT_EQ(iv, (std::vector<std::int32_t>{10, -4, 0}));

    // Very small values are flushed to zero: 1e-25 is, 1e-15 is not.
    std::istringstream small("1e-25 1e-15 2");
    EXPECT_TRUE(readFloatsText(small, v));
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 1e-15f);
    std::istringstream too_few("1 2");
    EXPECT_FALSE(readFloatsText(too_few, v));

    std::ostringstream os;
    EXPECT_TRUE(writeFloatsText(os, F{1, 2, 3, 4, 5}, 2));
    EXPECT_EQ(os.str(), "1 2\n3 4\n5\n");
    // Zero values per line puts them all on one line.
    std::ostringstream one;
    writeIntsText(one, std::vector<std::int32_t>{1, 2, 3}, 0);
    EXPECT_EQ(one.str(), "1 2 3\n");
    EXPECT_TRUE(fillFloats(v, 4));
    EXPECT_EQ(v, (F{4, 4, 4}));
}

}  // namespace
