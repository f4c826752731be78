/*
 * Checks the balanced tree, its cursors and the string map. Elements are plain numbers, and 0
 * stands for no element in the results, so the keys used start at 1. The tree is compared with a
 * std::set over many random steps, and cursors must stay usable while elements are removed. Trees
 * refuse to be stored, and the map's entries are counted through their shared pool.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "objects/pool.h"
#include "objects/tree.h"
#include "objects_fixture.h"

namespace {

using TreeTest = ObjectsTest;

std::vector<Element> InOrder(const TreeBase& t) {
    std::vector<Element> v;
    // The visitor takes no captures; the vector reaches it through the untyped pointer, and
    // returning true lets the walk go on.
    t.forEach([](Element e, void* u) {
        static_cast<std::vector<Element>*>(u)->push_back(e);
        return true;
    }, &v);
    return v;
}

TEST_F(TreeTest, AscendingInsertionsBalance) {
    TreeBase t;
    for (Element e : {1, 2, 3}) t.add(e);
    EXPECT_EQ(t.rootElement(), 2u);
    for (Element e : {1, 2, 3}) EXPECT_EQ(t.balanceOf(e), '=');
    for (Element e : {1, 2, 3}) EXPECT_EQ(t.add(e), 0u);  // first, inner, last duplicates
    EXPECT_EQ(t.size(), 3);
    for (Element e = 4; e <= 1023; ++e) t.add(e);
    // 1023 = 2^10 - 1 elements exactly fill ten levels, the least height possible for them.
    EXPECT_EQ(t.height(), 10);
    EXPECT_TRUE(t.checkInvariants());
    EXPECT_EQ(t.first(), 1u);
    EXPECT_EQ(t.last(), 1023u);
}

TEST_F(TreeTest, RandomOperationsAgainstSet) {
    // The fixed seed repeats the same steps in each run. With 500 keys over 20000 steps, duplicate
    // additions and removals of absent keys come up often.
    std::mt19937 rng(1995);
    TreeBase t;
    std::set<Element> ref;
    for (int step = 0; step < 20000; ++step) {
        const Element key = 1 + rng() % 500;
        switch (rng() % 5) {
        case 0:
        case 1:
            ASSERT_EQ(t.add(key) != 0, ref.insert(key).second);
            break;
        case 2:
            ASSERT_EQ(t.remove(key) != 0, ref.erase(key) == 1);
            break;
        case 3:
            if (!ref.empty() && rng() % 2) {
                ASSERT_EQ(t.removeFirst(), *ref.begin());
                ref.erase(ref.begin());
            } else if (!ref.empty()) {
                ASSERT_EQ(t.removeLast(), *ref.rbegin());
                ref.erase(std::prev(ref.end()));
            }
            break;
        default:
            ASSERT_EQ(t.contains(key), ref.count(key) == 1);
        }
        if (step % 101 == 0) {
            ASSERT_TRUE(t.checkInvariants()) << step;
            ASSERT_EQ(InOrder(t), std::vector<Element>(ref.begin(), ref.end()));
        }
    }
    TreeBase copy(t);
    EXPECT_TRUE(copy.checkInvariants());
    EXPECT_EQ(InOrder(copy), InOrder(t));
    EXPECT_EQ(copy.height(), t.height());
}

TEST_F(TreeTest, PositionsFollowRemovalsAndSortedSearch) {
    TreeBase t;
    for (Element e : {10, 20, 30, 40, 50}) t.add(e);
    CltnCursor c(t);
    EXPECT_EQ(t.next(*c.position()), 10u);
    EXPECT_EQ(t.peekNext(*c.position()), 20u);
    // A position lies between elements. It stood before 20, so after the removal it stands before
    // 30; going back then passes 30 and 10 and ends with 0 at the start.
    t.remove(20);
    EXPECT_EQ(t.next(*c.position()), 30u);
    EXPECT_EQ(t.previous(*c.position()), 30u);
    EXPECT_EQ(t.previous(*c.position()), 10u);
    EXPECT_EQ(t.previous(*c.position()), 0u);

    // A key below the next element: null, no move.
    t.toFirst(*c.position());
    t.next(*c.position());
    EXPECT_EQ(t.findNext(*c.position(), 5), 0u);
    EXPECT_EQ(t.peekNext(*c.position()), 30u);
    // A hit moves past the element found, so 50 is next.
    EXPECT_EQ(t.findNext(*c.position(), 40), 40u);
    EXPECT_EQ(t.peekNext(*c.position()), 50u);
    t.toFirst(*c.position());
    EXPECT_EQ(t.findNext(*c.position(), 35), 0u);  // placed where 35 would go
    EXPECT_EQ(t.peekNext(*c.position()), 40u);
    t.toEnd(*c.position());
    // Searching backwards stops before the element found, so the same 30 is also the next one.
    EXPECT_EQ(t.findPrevious(*c.position(), 30), 30u);
    EXPECT_EQ(t.peekNext(*c.position()), 30u);

    TreeBase one;
    one.add(7);
    CltnCursor d(one);
    one.remove(7);
    EXPECT_TRUE(one.atEnd(*d.position()));
    EXPECT_EQ(one.peekPrevious(*d.position()), 0u);
    EXPECT_TRUE(one.reserve(0));
    EXPECT_FALSE(one.reserve(1));
}

TEST_F(TreeTest, TreesAreNeverStored) {
    TreeBase t;
    t.add(1);
    std::stringbuf sb;
    t.storeOnBinary(sb);
    EXPECT_EQ(Bin_IO_Ok, 0);
    EXPECT_EQ(sb.str(), "");
    Reset_Bin_IO_Ok();
    std::ostringstream os;
    t.storeOnText(os);
    EXPECT_TRUE(os.bad());
    std::istringstream is("TreeBase\n1\n");
    EXPECT_EQ(readObjectText(is), nullptr);
    EXPECT_TRUE(is.bad());
}

TEST_F(TreeTest, StringMap) {
    // The pool outlives the maps here, so the test compares differences to this count and not
    // absolute numbers.
    const std::int32_t liveBefore = StrMap_Entry_Pool().live();
    {
        StrMap m;
        EXPECT_TRUE(m.put("a", 1));
        EXPECT_TRUE(m.put("B", 2));
        EXPECT_TRUE(m.put("A", 3));
        EXPECT_FALSE(m.put("a", 9));
        EXPECT_EQ(m.get("a"), 1u);
        EXPECT_EQ(m.get("zz"), 0u);
        std::string order;
        m.forEachEntry([](const std::string& k, Element, void* u) {
            *static_cast<std::string*>(u) += k;
            return true;
        }, &order);
        // Keys are ordered by character code, so capitals come before small letters and \"A\" and
        // \"a\" are two keys.
        EXPECT_EQ(order, "ABa");
        EXPECT_EQ(StrMap_Entry_Pool().live(), liveBefore + 3);
        EXPECT_EQ(m.removeKey("B"), 2u);
        EXPECT_EQ(m.removeKey("B"), 0u);
        StrMap copy;
        copy.addAll(m);
        EXPECT_EQ(copy.get("A"), 3u);
        // Two entries are left in m, and addAll made two of its own for the copy: 2 + 2 = 4. The
        // end of the block must give all of them back.
        EXPECT_EQ(StrMap_Entry_Pool().live(), liveBefore + 4);
    }
    EXPECT_EQ(StrMap_Entry_Pool().live(), liveBefore);
}

}  // namespace
