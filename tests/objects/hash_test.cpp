/*
 * Tests a hash set of non-zero elements by looking at its slots directly. Slot states are the
 * characters 'E', 'O' and 'D' for empty, occupied and deleted. The tests check growth steps, reuse
 * of deleted slots and cursors across a rehash, and run random operations against
 * std::unordered_set. Stored tables are written and read back, and damaged ones must give a read
 * error and an empty set. The last test turns to the class registry, whose indexes by name and by
 * number are built on the same kind of table.
 */
#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

#include "objects/hash.h"
#include "objects_fixture.h"

namespace {

using HashTest = ObjectsTest;

// Counts the slots in the given state by adding up the comparison results, each 0 or 1. A table
// without slots gives 0.
std::int32_t CountState(const HashBase& h, char state) {
    std::int32_t n = 0;
    for (std::int32_t s = 0; s < h.slotCount(); ++s) n += h.slotState(s) == state;
    return n;
}

TEST_F(HashTest, GrowthAndSlotStates) {
    HashBase h;
    h.add(1);
    EXPECT_EQ(h.slotCount(), 17);
    EXPECT_EQ(h.capacity(), 10);
    for (Element e = 2; e <= 10; ++e) h.add(e);
    EXPECT_EQ(h.slotCount(), 17);
    // Ten elements fill the limit of a 17-slot table, so the eleventh forces a rehash to 31 slots
    // with limit 20.
    h.add(11);
    EXPECT_EQ(h.slotCount(), 31);
    EXPECT_EQ(h.capacity(), 20);
    std::vector<std::int32_t> sizes;
    for (Element e = 12; e <= 400; ++e) {
        const std::int32_t before = h.slotCount();
        h.add(e);
        if (h.slotCount() != before) sizes.push_back(h.slotCount());
    }
    // Each new size is twice the last minus one: 31 gives 61, then 121, 241, 481 and 961.
    EXPECT_EQ(sizes, (std::vector<std::int32_t>{61, 121, 241, 481, 961}));
    // Adding an element that is already there answers 0 and leaves the size at 400.
    EXPECT_EQ(h.add(7), 0u);
    EXPECT_EQ(h.size(), 400);

    HashBase two;
    two.add(1);
    two.add(2);
    // Elements 1 and 2 lie in slots 1 and 2. The removal marks slot 1 as deleted instead of empty,
    // and slotCount stays the same.
    EXPECT_EQ(two.remove(1), 1u);
    EXPECT_EQ(CountState(two, 'D'), 1);
    two.add(18);  // 18 % 17 == 1: the probe path of 1, so the deleted slot is reused
    EXPECT_EQ(CountState(two, 'D'), 0);
    EXPECT_EQ(two.slotValue(1), 18u);
    two.remove(2);
    two.remove(18);
    // With the last element gone, no 'D' is left: all 17 slots count as empty again.
    EXPECT_EQ(CountState(two, 'E'), 17);

    HashBase three;
    for (Element e : {5, 6, 7}) three.add(e);
    three.reserve(50);
    // Asking for 0 shrinks the table to its smallest form, not to nothing, and the three elements
    // survive both rehashes.
    three.reserve(0);
    EXPECT_EQ(three.slotCount(), 17);
    EXPECT_EQ(three.capacity(), 10);
    EXPECT_TRUE(three.contains(6));
}

TEST_F(HashTest, CursorKeepsItsElementAcrossRehash) {
    HashBase h;
    for (Element e = 1; e <= 10; ++e) h.add(e * 1000);
    // The cursor stands behind two elements; peekNext then reads the third without moving. The
    // order depends on the slots, so the test notes the element instead of assuming one.
    CltnCursor c(h);
    h.next(*c.position());
    h.next(*c.position());
    const Element expected = h.peekNext(*c.position());
    ASSERT_NE(expected, 0u);
    // The eleventh element moves the others: 1000 has home slot 14 of 17, but 8 of 31. The cursor
    // must still have the same element ahead.
    h.add(77);  // rehash to 31 slots
    EXPECT_EQ(h.slotCount(), 31);
    EXPECT_EQ(h.peekNext(*c.position()), expected);
    // Walking forward and back visits every element once.
    std::unordered_set<Element> seen;
    // Both walks stop at the answer 0, which marks the end and so cannot be an element.
    h.toFirst(*c.position());
    while (Element e = h.next(*c.position())) seen.insert(e);
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_TRUE(h.atEnd(*c.position()));
    std::size_t back = 0;
    while (h.previous(*c.position())) ++back;
    EXPECT_EQ(back, 11u);
}

TEST_F(HashTest, RandomOperationsAgainstUnorderedSet) {
    // Many removals leave deleted slots; the table must still end every probe.
    std::mt19937 rng(4242);
    HashBase h;
    std::unordered_set<Element> ref;
    for (int step = 0; step < 30000; ++step) {
        // Keys run from 1 to 300, leaving out 0. Adds are twice as likely as removals, so the set
        // settles near 200 elements and both hits and misses are frequent.
        const Element key = 1 + rng() % 300;
        switch (rng() % 4) {
        case 0:
        case 1:
            ASSERT_EQ(h.add(key) != 0, ref.insert(key).second);
            break;
        case 2:
            ASSERT_EQ(h.remove(key) != 0, ref.erase(key) == 1);
            break;
        default:
            ASSERT_EQ(h.find(key) != 0, ref.count(key) == 1);
        }
        ASSERT_EQ(h.size(), static_cast<std::int32_t>(ref.size()));
        // A probe for a missing key ends at an empty slot, so at least one must remain. The second
        // term lets a table pass that has no slots yet.
        ASSERT_GT(CountState(h, 'E') + (h.slotCount() == 0), 0) << step;
    }
    std::unordered_set<Element> walked;
    // The callback has no captures, so the set to fill travels through the untyped user pointer.
    h.forEach([](Element e, void* u) { return static_cast<std::unordered_set<Element>*>(u)->insert(e).second; }, &walked);
    EXPECT_EQ(walked, ref);
}

TEST_F(HashTest, StoredFormsRoundTrip) {
    HashBase empty;
    std::stringbuf eb;
    empty.storeOnBinary(eb);
    // Three 4-byte zeros for count, size and limit; with no slots, neither states nor elements
    // follow.
    EXPECT_EQ(eb.str(), std::string(12, '\0'));

    HashBase h;
    // All three share home slot 3 (20 % 17 and 37 % 17 are 3), so removing 20 leaves a deleted
    // slot inside the probe path of 37.
    for (Element e : {3, 20, 37}) h.add(e);
    h.remove(20);
    std::stringbuf sb;
    storeObjectBinary(sb, &h);
    auto bin = readCltnBinaryAs<HashBase>(sb);
    ASSERT_NE(bin, nullptr);
    for (std::int32_t s = 0; s < h.slotCount(); ++s) {
        // The binary form stores slot states, so deleted slots come back too and 37 is still found
        // behind one.
        EXPECT_EQ(bin->slotState(s), h.slotState(s));
        EXPECT_EQ(bin->slotValue(s), h.slotValue(s));
    }
    EXPECT_TRUE(bin->contains(37));

    std::ostringstream os;
    storeObjectText(os, &h);
    // The text form has the class name, then count and capacity, then the elements; it says
    // nothing about slots.
    EXPECT_EQ(os.str().substr(0, 14), "HashBase\n2 10\n");
    std::istringstream is(os.str());
    auto text = readCltnTextAs<HashBase>(is);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->size(), 2);
    EXPECT_TRUE(text->contains(3) && text->contains(37));
}

// Builds the binary form of a table by hand: count, size, limit, one state byte per slot, then the
// elements of the occupied slots. Nothing is checked, so callers can make the parts disagree.
std::string Table(std::int32_t count, std::int32_t size, std::int32_t limit, const std::string& states,
                  std::initializer_list<std::uint32_t> elements) {
    std::stringbuf sb;
    binWriteInt(sb, count);
    binWriteInt(sb, size);
    binWriteInt(sb, limit);
    sb.sputn(states.data(), static_cast<std::streamsize>(states.size()));
    for (auto e : elements) binWriteUInt(sb, e);
    return sb.str();
}

TEST_F(HashTest, StoredTablesThatLie) {
    const std::string e17(17, 'E');
    std::string one = e17;
    one[5] = 'O';
    std::string full(17, 'O');
    std::string junk = e17;
    junk[3] = 'X';
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"element in the wrong slot", Table(1, 17, 10, one, {6})},
        {"count disagrees with states", Table(2, 17, 10, one, {5})},
        {"size with a common factor", Table(0, 15, 10, std::string(15, 'E'), {})},
        {"no empty slot", Table(17, 17, 17, full, {})},
        {"unknown state byte", Table(0, 17, 10, junk, {})},
        {"states missing", Table(0, 17, 10, "EEE", {})},
        {"huge size", Table(0, 2000000011, 10, "", {})},
        {"element missing", Table(1, 17, 10, [] { std::string s(17, 'E'); s[5] = 'O'; return s; }(), {})},
    };
    for (const Case& c : cases) {
        // The flag is shared by all binary reads, so it is set again to make sure that a 0 comes
        // from this case.
        Reset_Bin_IO_Ok();
        std::stringbuf sb(c.bytes);
        HashBase h(sb, nullptr);
        EXPECT_EQ(Bin_IO_Ok, 0) << c.what;
        EXPECT_EQ(h.size(), 0) << c.what;
    }
    Reset_Bin_IO_Ok();
    // The counterpart of the first case: the same states, but slot 5 holds 5 instead of 6, and the
    // table is accepted.
    std::stringbuf good(Table(1, 17, 10, one, {5}));
    HashBase h(good, nullptr);
    EXPECT_EQ(Bin_IO_Ok, 1);
    EXPECT_TRUE(h.contains(5));

    // In turn: a duplicate that leaves one element for a count of two, a missing element, an
    // excessive capacity, a negative count, and the element 0.
    for (const std::string text : {"2 10\n5\n5\n", "2 10\n5\n", "1 2000000000\n5\n", "-1 10\n", "1 10\n0\n"}) {
        std::istringstream is(text);
        HashBase t(is, nullptr);
        EXPECT_TRUE(is.bad()) << text;
        EXPECT_EQ(t.size(), 0) << text;
    }
}

TEST_F(HashTest, RegistryIndexes) {
    findClassDescById(1);  // fills the indexes
    EXPECT_EQ(Class_No_List().capacity(), 3 * Class_Name_List().size());
    ClassDesc* byName = Class_Name_List().findName("GeoGroup");
    ClassDesc* byId = Class_No_List().findId(200);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, byId);
    EXPECT_EQ(byName->id, 200);
    // The hash of a class name.
    EXPECT_EQ(hashString("", 0), 0u);
    // Both values fit (length * 27 + first character) * 27 + last character. For "a" the one
    // character counts twice: (27 + 97) * 27 + 97 = 3445.
    EXPECT_EQ(hashString("a", 1), 3445u);
    EXPECT_EQ(hashString("ab", 2), (2u * 27 + 'a') * 27 + 'b');
}

}  // namespace
