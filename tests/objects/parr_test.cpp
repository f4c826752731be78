/*
 * Tests an array kept in a ring buffer, where element 0 may lie in any slot and the indexes wrap
 * around the end. The tests look at slots to check placement, growth and which side moves, and at
 * cursors to check that they follow changes made elsewhere in the array. Text and binary forms are
 * read back, both with plain numbers and with elements that are objects themselves. Two tests
 * repeat the same operations on a std::deque and compare the contents, one of them with the
 * array's own end operations replaced by those of its base classes.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "objects/parr.h"
#include "objects_fixture.h"

namespace {

using PArrTest = ObjectsTest;

// Reads by index, so the result is in logical order wherever the ring begins.
std::vector<Element> Contents(PArrBase& a) {
    std::vector<Element> v;
    for (std::int32_t i = 0; i < a.size(); ++i) v.push_back(a.at(i));
    return v;
}

TEST_F(PArrTest, RingPlacementAndGrowth) {
    PArrBase a;
    a.add(1);
    EXPECT_EQ(a.capacity(), 17);
    // The first element goes to the last slot, so the second already wraps around to slot 0.
    EXPECT_EQ(a.firstSlot(), 16);
    EXPECT_EQ(a.slotValue(16), 1u);
    a.add(2);
    EXPECT_EQ(a.slotValue(0), 2u);
    for (Element e = 3; e <= 17; ++e) a.add(e);
    EXPECT_EQ(a.capacity(), 17);
    // The 18th element finds all 17 slots taken. The larger buffer is filled in logical order from
    // slot 0, which undoes the wrap.
    a.add(18);
    EXPECT_EQ(a.capacity(), 34);
    EXPECT_EQ(a.firstSlot(), 0);
    for (std::int32_t i = 0; i < 18; ++i) EXPECT_EQ(a.slotValue(i), static_cast<Element>(i + 1));
    // Growth sequence of the buffer.
    std::vector<std::int32_t> caps;
    PArrBase b;
    for (Element e = 1; e <= 230; ++e) {
        const std::int32_t before = b.capacity();
        b.add(e);
        if (b.capacity() != before) caps.push_back(b.capacity());
    }
    // The buffer grows by 17 or by a tenth of its capacity, whichever is more: 170 still gives
    // 187, then 187 + 18 = 205, 205 + 20 = 225 and 225 + 22 = 247.
    EXPECT_EQ(caps, (std::vector<std::int32_t>{17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 205, 225, 247}));
}

TEST_F(PArrTest, MiddleChangesMoveTheShorterSide) {
    PArrBase a;
    for (Element e : {10, 20, 30, 40}) a.add(e);  // slots 16, 0, 1, 2
    // Index 2 is slot (16 + 2) % 17 = 1; 30 and 40 move from slots 1 and 2 to 2 and 3.
    a.insertAt(2, 25);  // two before, two after: the ones after move up
    EXPECT_EQ(a.firstSlot(), 16);
    EXPECT_EQ(a.slotValue(1), 25u);
    EXPECT_EQ(a.slotValue(3), 40u);
    EXPECT_EQ(Contents(a), (std::vector<Element>{10, 20, 25, 30, 40}));

    PArrBase b;
    for (Element e : {1, 2, 3, 4}) b.addLast(e);  // slots 16, 0, 1, 2
    b.removeFirst();                              // 2, 3, 4 in slots 0, 1, 2
    EXPECT_EQ(b.firstSlot(), 0);
    // The sides are equal here too, but a removal then moves the front part, while the insertion
    // above moved the back part. The first slot therefore goes from 0 to 1.
    b.removeAt(1);  // one before, one after: the one before moves up
    EXPECT_EQ(b.firstSlot(), 1);
    EXPECT_EQ(b.slotValue(1), 2u);
    EXPECT_EQ(Contents(b), (std::vector<Element>{2, 4}));
}

TEST_F(PArrTest, CursorsFollowInsertionsAndRemovals) {
    PArrBase a;
    for (Element e : {1, 2, 3, 4, 5}) a.add(e);
    CltnCursor c1(a), c3(a), c2(a);
    // A cursor stands between elements, and its index is the number of elements before it. c1 is
    // thus in front of the element 2, and c3 in front of 4.
    a.setPosition(*c1.position(), 1);
    a.setPosition(*c3.position(), 3);
    a.removeAt(1);
    // Removing index 1 pulls c3 back by one, as it stood behind the gap. c1 stood right at it,
    // keeps its index and now has 3 ahead.
    EXPECT_EQ(a.positionIndex(*c3.position()), 2);
    EXPECT_EQ(a.positionIndex(*c1.position()), 1);
    EXPECT_EQ(a.peekNext(*c1.position()), 3u);

    a.setPosition(*c2.position(), 2);  // [1 3 | 4 5]
    // The new element lands before the cursor, giving [1 3 9 | 4 5], so next still answers 4.
    a.insertPrevious(*c2.position(), 9);
    EXPECT_EQ(a.next(*c2.position()), 4u);
    a.setPosition(*c2.position(), 2);
    // Here it lands after the cursor: [1 3 | 8 9 4 5], and next answers the new element.
    a.insertNext(*c2.position(), 8);
    EXPECT_EQ(a.next(*c2.position()), 8u);
    EXPECT_EQ(Contents(a), (std::vector<Element>{1, 3, 8, 9, 4, 5}));

    a.sort();
    // Sorting sends cursors back to the start, since their old neighbours may be anywhere
    // afterwards.
    EXPECT_EQ(a.positionIndex(*c3.position()), 0);
    EXPECT_EQ(Contents(a), (std::vector<Element>{1, 3, 4, 5, 8, 9}));
    a.removeAll();
    EXPECT_EQ(a.positionIndex(*c2.position()), 0);
    // removeAll gives up the buffer as well, not just the elements.
    EXPECT_EQ(a.capacity(), 0);
}

TEST_F(PArrTest, ReserveAndIndexes) {
    PArrBase a;
    for (Element e = 1; e <= 5; ++e) a.add(e);
    a.reserve(17);
    EXPECT_EQ(a.capacity(), 17);
    // A request below the element count shrinks the buffer to exactly that count; no element is
    // dropped.
    a.reserve(0);
    EXPECT_EQ(a.capacity(), 5);
    EXPECT_EQ(Contents(a), (std::vector<Element>{1, 2, 3, 4, 5}));
    // A miss is reported as the size, one past the last index, and not as -1.
    EXPECT_EQ(a.indexOf(42), 5);
    EXPECT_EQ(a.at(5), 0u);
    EXPECT_EQ(a.at(-1), 0u);
    // Index 7 is beyond the end of five elements, so the insertion is refused. The next line
    // refuses 0 as an element, because 0 is the answer for "none".
    EXPECT_EQ(a.insertAt(7, 6), 0u);
    EXPECT_EQ(a.add(0), 0u);
    EXPECT_TRUE(a.swap(0, 4));
    // After the swap the array is 5 2 3 4 1; the move takes 5 out and puts it back at index 2,
    // giving 2 3 5 4 1. A target index equal to the size is refused.
    EXPECT_TRUE(a.move(0, 2));
    EXPECT_FALSE(a.move(0, 5));
    EXPECT_EQ(Contents(a), (std::vector<Element>{2, 3, 5, 4, 1}));
    EXPECT_EQ(a.replace(3, 33), 3u);
    EXPECT_EQ(a.occurrencesOf(33), 1);
    CltnCursor c(a);
    // An index out of range answers false but still moves the cursor, to the nearer end: 6 becomes
    // 5 and -1 becomes 0.
    EXPECT_FALSE(a.setPosition(*c.position(), 6));
    EXPECT_EQ(a.positionIndex(*c.position()), 5);
    EXPECT_FALSE(a.setPosition(*c.position(), -1));
    EXPECT_EQ(a.positionIndex(*c.position()), 0);
}

TEST_F(PArrTest, SortedSearch) {
    PArrBase a;
    for (Element e : {1, 3, 3, 3, 5}) a.add(e);
    auto cmp = [](Element e, Element key) { return e < key ? -1 : (e > key ? 1 : 0); };
    struct Case {
        Element key;
        std::int32_t index;
        Element found;
    };
    // On a hit the index is that of the first equal element, so 3 gives 1. On a miss it is the
    // place where the key belongs: 4 gives 4, and 9 gives 5, the size.
    for (const Case& c : {Case{3, 1, 3}, Case{4, 4, 0}, Case{5, 4, 5}, Case{0, 0, 0}, Case{1, 0, 1}, Case{9, 5, 0}}) {
        // A start value that no search answers, which shows that the index is written on a miss
        // too.
        std::int32_t index = -7;
        EXPECT_EQ(a.findSorted(c.key, cmp, &index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
    a.addSorted(3);
    a.addSorted(4);
    EXPECT_EQ(Contents(a), (std::vector<Element>{1, 3, 3, 3, 3, 4, 5}));
    EXPECT_EQ(a.removeSorted(3), 3u);
    EXPECT_EQ(a.removeSorted(2), 0u);
    auto three = [](Element e, void*) { return e < 3 ? -1 : (e > 3 ? 1 : 0); };
    CltnCursor c(a);
    EXPECT_EQ(a.findNextByCompare(*c.position(), three, nullptr), 3u);
    // The array is now 1 3 3 3 4 5. Going forward, the cursor stops behind the first 3, at index
    // 2.
    EXPECT_EQ(a.positionIndex(*c.position()), 2);
    a.toEnd(*c.position());
    EXPECT_EQ(a.findPreviousByCompare(*c.position(), three, nullptr), 3u);
    // Going backward from the end, it stops in front of the last 3, which is at index 3.
    EXPECT_EQ(a.positionIndex(*c.position()), 3);
}

TEST_F(PArrTest, StoredFormsRoundTrip) {
    PArrBase a;
    a.add(7);
    a.add(9);
    std::ostringstream os;
    storeObjectText(os, &a);
    EXPECT_EQ(os.str(), "PArrBase\n2 17\n7\n9\n");
    std::istringstream is(os.str());
    auto back = readCltnTextAs<PArrBase>(is);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Contents(*back), (std::vector<Element>{7, 9}));
    EXPECT_EQ(back->capacity(), 17);

    std::stringbuf sb;
    storeObjectBinary(sb, &a);
    // Class id 15, count 2, capacity 17 and the two elements, each as four bytes with the lowest
    // first.
    EXPECT_EQ(sb.str(), Bytes({15, 0, 0, 0, 2, 0, 0, 0, 17, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0}));
    auto bin = readCltnBinaryAs<PArrBase>(sb);
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(Contents(*bin), (std::vector<Element>{7, 9}));
}

TEST_F(PArrTest, StoredFormsThatLie) {
    // Count above capacity, a capacity no array reaches, negative counts and
    // missing elements: a read error and an empty array.
    for (const std::string text : {"3 2\n1\n2\n3\n", "1 2000000000\n5\n", "-1 4\n", "2 4\n1\n", "2 4\n1\nx\n"}) {
        std::istringstream is(text);
        PArrBase a(is, nullptr);
        EXPECT_TRUE(is.bad()) << text;
        EXPECT_EQ(a.size(), 0) << text;
    }
    // Count and capacity 0 are a valid empty array, not an error.
    std::istringstream empty("0 0\n");
    PArrBase e(empty, nullptr);
    EXPECT_FALSE(empty.fail());
    EXPECT_EQ(e.capacity(), 0);

    // Count and capacity are both 2147483647 and only one element follows. The count does not
    // exceed the capacity, so that comparison alone would let it pass.
    std::stringbuf sb(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}));
    PArrBase b(sb, nullptr);
    EXPECT_EQ(Bin_IO_Ok, 0);
    EXPECT_EQ(b.size(), 0);
}

TEST_F(PArrTest, ElementsAsObjects) {
    // An array of arrays through the Thing element operations.
    PArrBase inner1, inner2;
    inner1.add(1);
    inner2.add(2);
    inner2.add(3);
    PArrBase outer(&Thing_Element_Ops);
    outer.add(W(&inner1));
    outer.add(W(&inner2));
    EXPECT_EQ(outer.find(W(&inner2)), W(&inner2));
    PArrBase copy(outer);
    EXPECT_EQ(copy.at(0), W(&inner1));  // objects are shared, not duplicated
    std::ostringstream os;
    outer.storeOnText(os);
    // storeOnText leaves out the class name of the outer array, but each inner object is written
    // with its own, so the reader knows what to create.
    EXPECT_EQ(os.str(), "2 17\nPArrBase\n1 17\n1\nPArrBase\n2 17\n2\n3\n");
    std::istringstream is(os.str());
    PArrBase back(is, &Thing_Element_Ops);
    ASSERT_EQ(back.size(), 2);
    // Reading creates new objects, and the test takes ownership of them.
    std::unique_ptr<Thing> b0(reinterpret_cast<Thing*>(back.at(0)));
    std::unique_ptr<Thing> b1(reinterpret_cast<Thing*>(back.at(1)));
    EXPECT_EQ(thing_cast<PArrBase>(b1.get())->at(1), 3u);
    // The array was declared before the owners and so is destroyed after them. It is emptied here
    // so that it holds no pointers to deleted objects by then.
    back.removeAll();

    std::stringbuf sb;
    outer.storeOnBinary(sb);
    PArrBase bin(sb, &Thing_Element_Ops);
    ASSERT_EQ(bin.size(), 2);
    std::unique_ptr<Thing> c0(reinterpret_cast<Thing*>(bin.at(0)));
    std::unique_ptr<Thing> c1(reinterpret_cast<Thing*>(bin.at(1)));
    EXPECT_EQ(thing_cast<PArrBase>(c0.get())->at(0), 1u);
    bin.removeAll();
}

TEST_F(PArrTest, RandomOperationsAgainstDeque) {
    std::mt19937 rng(20261213);
    PArrBase a;
    std::deque<Element> d;
    Element nextValue = 1;
    for (int step = 0; step < 20000; ++step) {
        const int op = static_cast<int>(rng() % 8);
        const auto n = static_cast<std::int32_t>(d.size());
        if (op <= 3) {
            // Operations 0 to 3 insert: at the front, at the end, or twice as often anywhere. The
            // range is n + 1 because inserting behind the last element is allowed.
            const std::int32_t i = op == 0 ? 0 : (op == 1 ? n : static_cast<std::int32_t>(rng() % (n + 1)));
            ASSERT_EQ(a.insertAt(i, nextValue), nextValue);
            // The value counts up with each insertion, so all elements differ and a misplaced one
            // shows.
            d.insert(d.begin() + i, nextValue++);
        } else if (n > 0 && op <= 6) {
            // Here the range is n, which the branch has checked to be above 0. On an empty array
            // the removal operations do nothing.
            const std::int32_t i = op == 4 ? 0 : (op == 5 ? n - 1 : static_cast<std::int32_t>(rng() % n));
            ASSERT_EQ(a.removeAt(i), d[static_cast<std::size_t>(i)]);
            d.erase(d.begin() + i);
        } else if (op == 7 && rng() % 50 == 0) {
            // Insertions outnumber removals, so the array usually has more than 63 elements and
            // the request packs the buffer full. The next insertion must then grow it.
            a.reserve(static_cast<std::int32_t>(rng() % 64));
        }
        ASSERT_EQ(a.size(), static_cast<std::int32_t>(d.size()));
        // The size is compared after each step, the whole contents only now and then, as that
        // costs time in proportion to the size.
        if (step % 97 == 0) {
            ASSERT_EQ(Contents(a), std::vector<Element>(d.begin(), d.end())) << step;
        }
    }
}

// The cursor-based end operations of ordered and sequenced collections,
// taken instead of the array's own, against a double-ended queue.
struct CursorEnds : PArrBase {
    // The class name in front of each call switches off virtual dispatch. Without it, these
    // functions would call themselves without end.
    Element first() override { return OrdCltnBase::first(); }
    Element last() override { return OrdCltnBase::last(); }
    Element removeFirst() override { return OrdCltnBase::removeFirst(); }
    Element removeLast() override { return OrdCltnBase::removeLast(); }
    Element addFirst(Element e) override { return SeqCltnBase::addFirst(e); }
    Element addLast(Element e) override { return SeqCltnBase::addLast(e); }
    Element replaceFirst(Element e) override { return SeqCltnBase::replaceFirst(e); }
    Element replaceLast(Element e) override { return SeqCltnBase::replaceLast(e); }
};

TEST_F(PArrTest, CursorEndOperationsAgainstDeque) {
    CursorEnds a;
    std::deque<Element> d;
    EXPECT_EQ(a.first(), 0u);
    EXPECT_EQ(a.last(), 0u);
    EXPECT_EQ(a.removeFirst(), 0u);
    EXPECT_EQ(a.removeLast(), 0u);
    EXPECT_EQ(a.replaceFirst(7), 0u);
    EXPECT_EQ(a.replaceLast(7), 0u);
    // op: 0 add first, 1 add last, 2 remove first, 3 remove last,
    // 4 replace first, 5 replace last; expected answer of the call.
    struct Step {
        int op;
        Element value, answer;
    };
    // Adding answers the new element, replacing answers the old one. After four additions the
    // array is 1 5 10 20, the replacements make it 2 5 10 30, and the removals empty it in the
    // order 2, 30, 10, 5.
    const Step steps[] = {{1, 10, 10}, {0, 5, 5},   {1, 20, 20}, {0, 1, 1},   {4, 2, 1},
                          {5, 30, 20}, {2, 0, 2},   {3, 0, 30},  {3, 0, 10},  {2, 0, 5}};
    for (const Step& s : steps) {
        switch (s.op) {
            case 0: EXPECT_EQ(a.addFirst(s.value), s.answer); d.push_front(s.value); break;
            case 1: EXPECT_EQ(a.addLast(s.value), s.answer); d.push_back(s.value); break;
            case 2: EXPECT_EQ(a.removeFirst(), s.answer); d.pop_front(); break;
            case 3: EXPECT_EQ(a.removeLast(), s.answer); d.pop_back(); break;
            case 4: EXPECT_EQ(a.replaceFirst(s.value), s.answer); d.front() = s.value; break;
            case 5: EXPECT_EQ(a.replaceLast(s.value), s.answer); d.back() = s.value; break;
        }
        ASSERT_EQ(Contents(a), std::vector<Element>(d.begin(), d.end())) << s.op << " " << s.value;
        // front and back of an empty deque are undefined, so the empty case is answered with 0
        // here.
        EXPECT_EQ(a.first(), d.empty() ? 0u : d.front());
        EXPECT_EQ(a.last(), d.empty() ? 0u : d.back());
    }
    EXPECT_EQ(a.size(), 0);
}

}  // namespace
