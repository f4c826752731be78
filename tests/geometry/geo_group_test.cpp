// Groups: extents, value folding, distributions, traversal, search, streams.

#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "geometry_fixture.h"
#include "geometry/area_sections.h"
#include "geometry/geo_group.h"
#include "geometry/geometry_startup.h"
#include "objects/streams.h"
#include "platform/process.h"

namespace {

using GroupTest = GeometryTest;

// A member with a fixed value range and integral and a number.
class Valued : public Point3D {
public:
    // The range is stored as not empty whatever the status, so a group that folded ranges without
    // looking at the status would be caught.
    Valued(const Vec3f& p, VALUE_STATUS s, float lo, float hi, float integral, float measure, int number = -1)
        : Point3D(p), status_(s), range_(lo, hi, 0), vi_{s, integral, measure}, number_(number) {}
    // Ignores the key and counts its calls; the memo test uses the count to tell kept ranges from
    // new ones.
    Box1D valueRange(VALUE_STATUS* status, std::int32_t, std::int32_t) const override {
        ++asks;
        *status = status_;
        return range_;
    }
    mutable int asks = 0;
    ValueIntegral valueIntegral(std::int32_t, std::int32_t) const override { return vi_; }
    std::int32_t number() const override { return number_; }
    void hook1(std::int32_t a) override { hooked += a; }
    int hooked = 0;

private:
    VALUE_STATUS status_;
    Box1D range_;
    ValueIntegral vi_;
    int number_;
};

TEST_F(GroupTest, EmptyGroupAndExtents) {
    GeoGroup g;
    EXPECT_EQ(g.dimension(), 0);
    EXPECT_EQ(g.topologicalDimension(), 0);
    EXPECT_TRUE(g.boundingBox().empty);
    VALUE_STATUS s = 0;
    EXPECT_TRUE(g.valueRange(&s, 0, 0).empty);
    EXPECT_EQ(s, Value_Empty);
    EXPECT_EQ(g.valueIntegral(0, 0).status, Value_Empty);

    Point3D p({5, 5, 5});
    Point3D a({0, 0, 0}), b({1, 0, 0}), c({0, 1, 0});
    Triangle3D t(&a, &b, &c);
    EXPECT_TRUE(g.addMember(&p));
    EXPECT_TRUE(g.addMember(&t));
    EXPECT_FALSE(g.addMember(nullptr));
    // The group reports the highest value among its members, so the triangle's 2 wins over the
    // point in the topological dimension.
    EXPECT_EQ(g.dimension(), 3);
    EXPECT_EQ(g.topologicalDimension(), 2);
    EXPECT_EQ(g.boundingBox().xmax, 5);
    EXPECT_EQ(g.boundingBox().xmin, 0);
    EXPECT_TRUE(g.removeMember(&p));
    // A box cannot be shrunk by taking a point out of it, so the bounds must come from the
    // remaining members: 5 falls back to 1.
    EXPECT_EQ(g.boundingBox().xmax, 1);  // recomputed without the point
    EXPECT_EQ(g.memberCount(), 1);
}

TEST_F(GroupTest, FoldedValues) {
    // The missing member has the range 7 … 9, which must not reach the result.
    Valued a({0, 0, 0}, Value_Present, 1, 2, 3, 1), b({0, 0, 0}, Value_Missing, 7, 9, 0, 0),
        c({0, 0, 0}, Value_Error, 0, 0, 0, 0);
    GeoGroup g;
    g.addMember(&a);
    g.addMember(&b);
    VALUE_STATUS s = 0;
    const Box1D r = g.valueRange(&s, 0, 0);
    EXPECT_EQ(s, Value_Present);
    EXPECT_EQ(r.lo, 1);
    EXPECT_EQ(r.hi, 2);
    const ValueIntegral vi = g.valueIntegral(0, 0);
    EXPECT_EQ(vi.status, Value_Present);
    EXPECT_EQ(vi.integral, 3);
    g.addMember(&c);
    // One member in error decides the status of the whole group, although a still has valid
    // values.
    g.valueRange(&s, 0, 0);
    EXPECT_EQ(s, Value_Error);

    // The call is handed on to the members, whatever their status.
    g.hook1(4);
    EXPECT_EQ(a.hooked, 4);
    EXPECT_EQ(c.hooked, 4);
}

// While a memo lives a group's range of a key is worked out once; a change
// of members, in a sub-group too, forgets what was kept; without the memo
// every ask goes to the members.
TEST_F(GroupTest, RangeMemoKeepsRangesUntilMembersChange) {
    // Three leaves with distinct ranges: a lies directly in g, b in the sub-group, and c is added
    // later to move the lower bound to -3.
    Valued a({0, 0, 0}, Value_Present, 1, 2, 0, 0), b({0, 0, 0}, Value_Present, 5, 6, 0, 0),
        c({0, 0, 0}, Value_Present, -3, -3, 0, 0);
    GeoGroup inner;
    inner.addMember(&b);
    GeoGroup g;
    g.addMember(&a);
    g.addMember(&inner);
    auto range = [&g](std::int32_t key) {
        VALUE_STATUS s = 0;
        const Box1D r = g.valueRange(&s, key, 0);
        EXPECT_EQ(s, Value_Present);
        return std::pair<float, float>(r.lo, r.hi);
    };
    {
        // Ranges are kept for as long as this object lives; the block around it sets the lifetime.
        const GroupRangeMemo memo;
        EXPECT_EQ(range(7), std::make_pair(1.f, 6.f));
        EXPECT_EQ(range(7), std::make_pair(1.f, 6.f));
        // Two calls for key 7 cost one ask of a and one of b, since the second is answered from
        // the memo.
        EXPECT_EQ(a.asks + b.asks, 2);
        EXPECT_EQ(range(8), std::make_pair(1.f, 6.f));  // another key is its own
        EXPECT_EQ(a.asks + b.asks, 4);
        // The change is made in inner, not in g, yet g's kept range for key 7 must go too: 1 … 6
        // becomes -3 … 6.
        inner.addMember(&c);
        EXPECT_EQ(range(7), std::make_pair(-3.f, 6.f));
        inner.removeMember(&c);
        EXPECT_EQ(range(7), std::make_pair(1.f, 6.f));
        {
            const GroupRangeMemo nested;  // uses the one that lives
            const int before = a.asks;
            // The range of key 7 is already kept by the outer memo, so a is not asked again.
            EXPECT_EQ(range(7), std::make_pair(1.f, 6.f));
            EXPECT_EQ(a.asks, before);
        }
        {
            GeoGroup other;  // the end of any group forgets too
        }
        // Although g itself has not changed, its range is gone after the other group's end, and
        // the next call asks a once more.
        const int before = a.asks;
        range(7);
        EXPECT_EQ(a.asks, before + 1);
    }
    // The memo has ended with its block, so both calls reach a.
    const int before = a.asks;
    range(7);
    range(7);
    EXPECT_EQ(a.asks, before + 2);
}

TEST_F(GroupTest, ValueDistribution) {
    // Means 1, 5 and 11 over [0, 10] in 5 bins, measures 1, 2, 1; a leaf
    // inside a sub-group counts like the others.
    Valued a({0, 0, 0}, Value_Present, 0, 0, 1, 1), b({0, 0, 0}, Value_Present, 0, 0, 10, 2),
        c({0, 0, 0}, Value_Present, 0, 0, 11, 1), m({0, 0, 0}, Value_Missing, 0, 0, 0, 0);
    GeoGroup inner;
    inner.addMember(&c);
    GeoGroup g;
    g.addMember(&a);
    g.addMember(&b);
    g.addMember(&inner);
    g.addMember(&m);
    std::vector<float> bins(5);
    // A leaf's mean is its integral divided by its measure, and bins are 2 wide: 1 falls into bin
    // 0, 5 into bin 2, and 11 is clamped into bin 4. Weights are shares of the total measure, 1/4,
    // 2/4 and 1/4. The missing member adds to neither the sums nor the bins.
    const ValueDistribution d = g.valueDistribution(0, 0, 0, 10, bins);
    EXPECT_EQ(d.status, Value_Present);
    EXPECT_EQ(d.integral, 22);
    EXPECT_EQ(d.measure, 4);
    EXPECT_EQ(bins, (std::vector<float>{0.25f, 0, 0.5f, 0, 0.25f}));  // 11 lands in the last
    // hi ≤ lo: bins by trunc((m − lo)·n), clamped.
    const ValueDistribution flat = g.valueDistribution(0, 0, 3, 3, bins);
    EXPECT_EQ(flat.measure, 4);
    EXPECT_EQ(bins, (std::vector<float>{0.25f, 0, 0, 0, 0.75f}));
    // Bins are optional; the sums are still formed without them.
    EXPECT_EQ(g.valueDistribution(0, 0, 0, 10, {}).measure, 4);
}

TEST_F(GroupTest, VisitTraverseFindRemove) {
    Valued a({0, 0, 0}, Value_Present, 0, 0, 0, 0, 1), b({0, 0, 0}, Value_Present, 0, 0, 0, 0, 7),
        c({0, 0, 0}, Value_Present, 0, 0, 0, 0, 7);
    GeoGroup inner;
    inner.addMember(&b);
    GeoGroup g;
    g.addMember(&a);
    g.addMember(&inner);
    g.addMember(&c);

    std::vector<Geometric*> seen;
    auto record = [](Geometric* m, void* d) {
        static_cast<std::vector<Geometric*>*>(d)->push_back(m);
        return true;
    };
    // With both switches off only the direct leaves are reported, and inner is left out with its
    // content. With both on, below, each group comes before its members, g itself included.
    g.visit(record, &seen, false, false);
    EXPECT_EQ(seen, (std::vector<Geometric*>{&a, &c}));
    seen.clear();
    g.visit(record, &seen, true, true);
    EXPECT_EQ(seen, (std::vector<Geometric*>{&g, &a, &inner, &b, &c}));

    // The point of number 7 found first, depth first, is the one inside.
    std::istringstream ref("Point3D 7");
    EXPECT_EQ(g.findReferenceText(ref), &b);
    // An unknown class gives null and also leaves the stream in a failed state, so the caller can
    // notice it there.
    std::istringstream unknown("NoSuchClass 7");
    EXPECT_EQ(g.findReferenceText(unknown), nullptr);
    EXPECT_FALSE(unknown.good());
    std::stringbuf bin;
    b.storeReferenceBinary(bin);
    EXPECT_EQ(g.findReferenceBinary(bin), &b);

    seen.clear();
    // The return value steers the walk: Descend for g leads to its members, then Skip_Rest at a
    // keeps inner and c from being visited.
    g.traverse([](Geometric* m, void* d) -> std::int32_t {
        static_cast<std::vector<Geometric*>*>(d)->push_back(m);
        return m->asGeoGroup() ? GeoGroup::Descend : GeoGroup::Skip_Rest;
    }, &seen);
    EXPECT_EQ(seen, (std::vector<Geometric*>{&g, &a}));  // a stops the rest of its group

    auto is_seven = [](Geometric* m, void*) { return m->number() == 7; };
    // The matching points all lie at the origin, so the box has no size but is still not empty.
    const Box3D box = GeoGroup::boundingBoxOf(g, is_seven, nullptr, true, nullptr);
    EXPECT_FALSE(box.empty);

    // Adjacent matching members are all removed and deleted.
    GeoGroup owner;
    // Members 0 to 2 have number 7 and member 3 has number 1. Stepping on after each removal would
    // miss the neighbour that moves into the free place.
    for (int i = 0; i < 4; ++i)
        owner.addMember(new Valued({0, 0, 0}, Value_Present, 0, 0, 0, 0, i == 3 ? 1 : 7));
    owner.removeMembersIf(is_seven, nullptr, false, true);
    ASSERT_EQ(owner.memberCount(), 1);
    EXPECT_EQ(owner.member(0)->number(), 1);
    // The survivor also came from new, so it is deleted here and not merely taken out.
    owner.deleteAllMembers();
    EXPECT_EQ(owner.memberCount(), 0);
}

TEST_F(GroupTest, SortAndSearch) {
    Valued a({0, 0, 0}, Value_Present, 0, 0, 0, 0, 3), b({0, 0, 0}, Value_Present, 0, 0, 0, 0, 1),
        c({0, 0, 0}, Value_Present, 0, 0, 0, 0, 2);
    GeoGroup g;
    g.addMember(&a);
    g.addMember(&b);
    g.addMember(&c);
    // Numbers 3, 1, 2 become 1, 2, 3, so the members stand as b, c, a.
    g.sortMembers([](const Geometric* x, const Geometric* y) { return static_cast<int>(compareByNumber(x, y)); });
    EXPECT_EQ(g.member(0), &b);
    EXPECT_EQ(g.member(2), &a);
    const int key = 2;
    std::int32_t index = -1;
    // The search relies on the members being sorted by the value it compares. The callback gives
    // member minus key, so its sign tells on which side to look; number 2 is at index 1.
    EXPECT_EQ(g.findSortedMember(&key, [](const Geometric* m, const void* k) {
        return m->number() - *static_cast<const int*>(k);
    }, &index), &c);
    EXPECT_EQ(index, 1);
}

TEST_F(GroupTest, StreamRoundTrip) {
    Point3D p({1, 2, 3}), q({4, 5, 6});
    // The segment uses p, which is a member too, and q, which is not. The zmax of 6 read back
    // below comes from q, so the end points must be stored with the segment.
    LineSegment s(&p, &q);
    GeoGroup g;
    g.addMember(&p);
    g.addMember(&s);
    std::ostringstream os;
    storeObjectText(os, &g);
    std::istringstream is(os.str());
    // The reader hands over ownership of the new group, and null means that reading failed, hence
    // the check before use.
    std::unique_ptr<GeoGroup> back = readGeoGroupText(is);
    ASSERT_NE(back, nullptr) << os.str();
    ASSERT_EQ(back->memberCount(), 2);
    EXPECT_EQ(back->boundingBox().zmax, 6);
    EXPECT_EQ(back->dimension(), 3);

    std::stringbuf sb;
    storeObjectBinary(sb, &g);
    std::unique_ptr<GeoGroup> bin = readGeoGroupBinary(sb);
    ASSERT_NE(bin, nullptr);
    ASSERT_EQ(bin->memberCount(), 2);
    // The 1 comes from the segment, so the binary form has kept the member types as well as their
    // number.
    EXPECT_EQ(bin->topologicalDimension(), 1);
}

}  // namespace
