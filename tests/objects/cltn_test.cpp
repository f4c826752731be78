/*
 * Checks what the collections share: growth of capacity, tables of element operations, hashing,
 * set-like operations across classes, cursors and the ownership of values. An operations table is
 * built from a base table plus numbered replacements, and a collection given such a table makes
 * and releases its values through it. The value tests count these calls in two globals, which have
 * to be zeroed before the collections are created and read again after they are destroyed.
 */
#include <gtest/gtest.h>

#include "objects/hash.h"
#include "objects/parr.h"
#include "objects/tree.h"
#include "objects_fixture.h"

namespace {

using CltnTest = ObjectsTest;

TEST_F(CltnTest, GrowCapacity) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 17}, {100, 117}, {160, 177}, {200, 220}, {17, 34}};
    // The results fit a step of a tenth of the count but at least 17: 160 would give 16 and so
    // grows by 17, while 200 grows by 20.
    for (const auto& [count, expected] : cases) EXPECT_EQ(growCapacity(count, 1), expected) << count;
}

std::uint32_t OtherHash(Element) { return 99; }
Element OtherKey(Element e) { return e + 1; }
void OtherStore(Element, std::streambuf&) {}

TEST_F(CltnTest, MakeElementOps) {
    ElementOps ops;
    EXPECT_EQ(makeElementOps(nullptr, nullptr), nullptr);
    makeElementOps(&ops, nullptr);
    EXPECT_EQ(ops.keyOf, Pointer_Element_Ops.keyOf);
    EXPECT_EQ(ops.storeBinary, Pointer_Element_Ops.storeBinary);
    // Entry 0 cannot be replaced and ends the list; so does an entry past 13.
    makeElementOps(&ops, nullptr, {opsEntry<0>(OtherHash), opsEntry<1>(OtherKey)});
    EXPECT_EQ(ops.hash, Pointer_Element_Ops.hash);
    EXPECT_EQ(ops.keyOf, Pointer_Element_Ops.keyOf);
    makeElementOps(&ops, nullptr, {opsEntry<1>(OtherKey), opsEntry<13>(OtherStore), ElementOpsEntry{14, {}}});
    EXPECT_EQ(ops.keyOf, &OtherKey);
    EXPECT_EQ(ops.storeBinary, &OtherStore);
    // An end mark in first place hides the replacement behind it, so the table stays a copy of the
    // given base.
    makeElementOps(&ops, &Thing_Element_Ops, {opsEnd(), opsEntry<1>(OtherKey)});
    EXPECT_EQ(ops.keyOf, Thing_Element_Ops.keyOf);
    // A mismatched function type also ends the list.
    makeElementOps(&ops, nullptr, {ElementOpsEntry{2, ElementOpsFn(std::in_place_index<2>, OtherKey)}});
    EXPECT_EQ(ops.releaseKey, nullptr);
}

TEST_F(CltnTest, CollectionHashAndSharedOperations) {
    PArrBase a;
    EXPECT_EQ(a.hash(), 0u);
    a.add(0x1234);
    // The expected hash is the size combined with the element by exclusive or: 1 ^ 0x1234 =
    // 0x1235.
    EXPECT_EQ(a.hash(), 1u ^ 0x1234u);
    a.add(0x10);
    HashBase h;
    h.add(0x10);
    h.add(0x1234);
    EXPECT_EQ(a.hash(), h.hash());  // the set, not the order, counts

    TreeBase t;
    t.addAll(a);
    EXPECT_EQ(t.size(), 2);
    t.addAll(a);  // duplicates refused
    EXPECT_EQ(t.size(), 2);
    auto big = [](Element e, void*) { return e > 0x100; };
    std::unique_ptr<CltnBase> sel = a.select(big, nullptr);
    ASSERT_NE(sel, nullptr);
    // A selection has the class of its source, here an array, not that of the collection it is
    // later used on.
    EXPECT_EQ(&sel->classDesc(), &PArrBase::Class_Desc());
    EXPECT_EQ(sel->size(), 1);
    EXPECT_TRUE(sel->contains(0x1234));
    t.removeAllOf(*sel);
    EXPECT_EQ(t.size(), 1);
    EXPECT_EQ(a.occurrencesOf(0x10), 1);
    a.add(0x10);
    EXPECT_EQ(a.occurrencesOf(0x10), 2);
    EXPECT_EQ(h.occurrencesOf(0x10), 1);
    EXPECT_EQ(a.addValue(0), 0u);
}

TEST_F(CltnTest, CursorsOutliveTheirCollection) {
    auto a = std::make_unique<PArrBase>();
    a->add(1);
    CltnCursor c(*a);
    CltnCursor d(c);
    EXPECT_EQ(d.collection(), a.get());
    CltnCursor& self = c;
    c = self;
    EXPECT_EQ(c.collection(), a.get());
    a.reset();
    // Destroying the collection clears the pointer in each attached cursor, the copied one
    // included.
    EXPECT_EQ(c.collection(), nullptr);
    EXPECT_EQ(d.collection(), nullptr);
    PArrBase b;
    // The temporary is gone after this line, so the assigned cursor has to be attached to b in its
    // own right.
    c = CltnCursor(b);
    EXPECT_EQ(c.collection(), &b);
}

// Value operations release what they made when the collection refuses it.
int Made = 0;
int Released = 0;
Element MakeCounted(Element v) {
    ++Made;
    return v;
}
void ReleaseCounted(Element) { ++Released; }

TEST_F(CltnTest, RefusedValuesAreReleased) {
    ElementOps ops;
    makeElementOps(&ops, nullptr, {opsEntry<3>(MakeCounted), opsEntry<5>(ReleaseCounted)});
    Made = Released = 0;
    {
        HashBase h(&ops);
        EXPECT_EQ(h.addValue(5), 5u);
        EXPECT_EQ(h.addValue(5), 0u);
        EXPECT_EQ(Released, 1);
        PArrBase p(&ops);
        // Index 3 lies beyond the end of the empty array, so the value just made is refused and
        // released.
        EXPECT_EQ(p.insertValueAt(3, 9), 0u);
        EXPECT_EQ(Released, 2);
        EXPECT_EQ(p.addLastValue(9), 9u);
        EXPECT_EQ(p.replaceAtValue(0, 8), 9u);  // the old one goes
        EXPECT_EQ(Released, 3);
    }
    // Made counts 5, 5, 9, 9 and 8. Three are released on the way: the duplicate 5, the refused 9
    // and the replaced 9. The 5 and the 8 remain until the scope closes.
    EXPECT_EQ(Made, 5);
    EXPECT_EQ(Released, 5);  // the two left are released with their collections
}

}  // namespace
