/*
 * Keeps elements in a circular buffer, where slot() turns a logical index from 0 to count_ - 1
 * into a place in items_ that starts at first_ and wraps at capacity_. The operations on the ends
 * and many of those on positions reduce to insertAt, removeAt, replaceAt or at, which check the
 * index, so an empty array or a position at its limit yields 0. Insertion and removal also adjust
 * the positions, while sorting sends them back to the start. The binary searches give meaningful
 * answers only on an array already sorted by the comparison they are given.
 */
#pragma once
// PArrBase: a growable array of element words kept as a ring buffer, so that
// adding or removing at either end moves nothing and a change in the middle
// moves only the shorter side.

#include <vector>

#include "objects/cltn.h"

class PArrBase : public SeqCltnBase {
public:
    explicit PArrBase(const ElementOps* ops = nullptr) : SeqCltnBase(ops) {}
    PArrBase(const PArrBase& other);
    PArrBase& operator=(const PArrBase& other);
    PArrBase(std::istream& is, const ElementOps* ops);
    PArrBase(std::streambuf& sb, const ElementOps* ops);
    ~PArrBase() override;

    THING_CLASS(PArrBase, SeqCltnBase)

    // Largest capacity a stored array may declare.
    static constexpr std::int32_t Max_Stored_Capacity = 1 << 20;

    std::unique_ptr<Thing> create() const override { return std::make_unique<PArrBase>(); }
    std::unique_ptr<Thing> copy() const override { return std::make_unique<PArrBase>(*this); }
    TextReaderFn textReader() const override;
    BinaryReaderFn binaryReader() const override;
    std::ostream& storeOnText(std::ostream& os) const override { return storeFieldsText(os); }
    void readFromText(std::istream& is) override;
    void storeOnBinary(std::streambuf& sb) const override { storeFieldsBinary(sb); }
    void readFromBinary(std::streambuf& sb) override;
    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;

    // Positions: {array, logical index of the element after the position}.
    struct Position : CltnPosition {
        explicit Position(CltnBase* c) : CltnPosition(c) {}
        // A position lies between elements and ranges from 0 to count_: at 2 of 5, next() returns
        // element 2 and previous() returns element 1.
        std::int32_t index = 0;
    };
    std::unique_ptr<CltnPosition> newPosition() override { return std::make_unique<Position>(this); }
    void copyPosition(CltnPosition& dest, const CltnPosition& src) override;
    void toFirst(CltnPosition& pos) override { idx(pos) = 0; }
    void toEnd(CltnPosition& pos) override { idx(pos) = count_; }
    bool atFirst(const CltnPosition& pos) const override { return idx(pos) == 0; }
    bool atEnd(const CltnPosition& pos) const override { return idx(pos) == count_; }
    Element next(CltnPosition& pos) override;
    Element previous(CltnPosition& pos) override;
    Element peekNext(CltnPosition& pos) override { return at(idx(pos)); }
    // At the start this asks for index -1, which at() answers with 0.
    Element peekPrevious(CltnPosition& pos) override { return at(idx(pos) - 1); }
    Element removeNext(CltnPosition& pos) override { return removeAt(idx(pos)); }
    // The position itself lies past the removed element, so removeAt() lowers its index by one
    // along with the others.
    Element removePrevious(CltnPosition& pos) override { return removeAt(idx(pos) - 1); }
    Element findNext(CltnPosition& pos, Element key) override;
    Element findPrevious(CltnPosition& pos, Element key) override;
    Element findNextByCompare(CltnPosition& pos, CltnCompareFn f, void* user) override;
    Element findPreviousByCompare(CltnPosition& pos, CltnCompareFn f, void* user) override;
    Element findNextIf(CltnPosition& pos, CltnPredicate f, void* user) override;
    Element findPreviousIf(CltnPosition& pos, CltnPredicate f, void* user) override;

    std::int32_t size() const override { return count_; }
    std::int32_t capacity() const override { return capacity_; }
    bool isEmpty() const override { return count_ == 0; }
    Element add(Element e) override { return addLast(e); }
    Element remove(Element key) override;
    void removeAll() override;
    Element find(Element key) override;
    Element findIf(CltnPredicate f, void* user) override;
    Element findByCompare(CltnCompareFn f, void* user) override;
    bool forEach(CltnForEachFn f, void* user) const override;
    bool reserve(std::int32_t n) override;

    Element first() override { return at(0); }
    // In an empty array the index is -1, which the range check turns into 0; removeLast() and
    // replaceLast() rely on the same.
    Element last() override { return at(count_ - 1); }
    Element removeFirst() override { return removeAt(0); }
    Element removeLast() override { return removeAt(count_ - 1); }
    void sort() override;

    // The position does not move, so the following next() returns the new element;
    // insertPrevious() steps past it instead.
    Element insertNext(CltnPosition& pos, Element e) override { return insertAt(idx(pos), e); }
    Element insertPrevious(CltnPosition& pos, Element e) override;
    Element replaceNext(CltnPosition& pos, Element e) override { return replaceAt(idx(pos), e); }
    Element replacePrevious(CltnPosition& pos, Element e) override { return replaceAt(idx(pos) - 1, e); }
    bool setPosition(CltnPosition& pos, std::int32_t index) override;
    std::int32_t positionIndex(const CltnPosition& pos) const override { return idx(pos); }
    Element addFirst(Element e) override { return insertAt(0, e); }
    // Index count_ is accepted for insertion, though not for access, removal or replacement.
    Element addLast(Element e) override { return insertAt(count_, e); }
    Element insertAt(std::int32_t index, Element e) override;
    Element removeAt(std::int32_t index) override;
    Element replace(Element key, Element e) override;
    Element replaceFirst(Element e) override { return replaceAt(0, e); }
    Element replaceLast(Element e) override { return replaceAt(count_ - 1, e); }
    Element replaceAt(std::int32_t index, Element e) override;
    Element at(std::int32_t index) override;
    std::int32_t indexOf(Element key) override;
    bool swap(std::int32_t i, std::int32_t j) override;
    bool move(std::int32_t from, std::int32_t to) override;

    // Sorted use.
    using PairCompare = int (*)(Element a, Element b);
    using KeyCompare = int (*)(Element e, Element key);
    // f returns a negative value when a belongs before b. The order is not remembered, so later
    // sorted calls must use one that agrees with it.
    void sortBy(PairCompare f);
    // indexOut is written on a miss as well, with the place where the key would go, and may be
    // null when not wanted.
    Element findSorted(Element key, KeyCompare f, std::int32_t* indexOut = nullptr) const;
    Element addSorted(Element e);
    Element removeSorted(Element key);

    // Slot layout, for inspection.
    std::int32_t firstSlot() const { return first_; }
    // Takes a buffer slot, not a logical index; outside the buffer it returns 0, and a slot not in
    // use may still hold an old word.
    Element slotValue(std::int32_t slot) const;

private:
    // The cast is unchecked, so only positions of this class's Position type may be passed.
    static std::int32_t& idx(CltnPosition& pos) { return static_cast<Position&>(pos).index; }
    static std::int32_t idx(const CltnPosition& pos) { return static_cast<const Position&>(pos).index; }
    // With capacity 8 and first_ 6, index 1 maps to slot 7 and index 3 to slot 3 - 2 = 1. The
    // index is not checked, so callers test it against count_ first.
    std::int32_t slot(std::int32_t i) const { return i < capacity_ - first_ ? first_ + i : i - (capacity_ - first_); }
    Element& item(std::int32_t i) { return items_[static_cast<std::size_t>(slot(i))]; }
    Element item(std::int32_t i) const { return items_[static_cast<std::size_t>(slot(i))]; }
    // Elements that end exactly at the last slot do not wrap: with capacity 8 and first_ 6, a
    // count of 2 gives false and 3 gives true.
    bool wraps() const { return count_ > capacity_ - first_; }
    void clear();
    template <class Accept>
    Element scanNext(CltnPosition& pos, Accept accept);
    template <class Accept>
    Element scanPrevious(CltnPosition& pos, Accept accept);
    void copyFrom(const PArrBase& other);
    void readText(std::istream& is);
    void readBinary(std::streambuf& sb);
    // Empties read into the array; capacity must be at least its size, or resizing would cut
    // elements off.
    bool fill(std::vector<Element>& read, std::int32_t capacity);
    template <class Cmp>
    std::int32_t lowerBound(std::int32_t lo, std::int32_t hi, Cmp cmp) const;
    template <class Cmp>
    std::int32_t upperBound(std::int32_t lo, std::int32_t hi, Cmp cmp) const;
    template <class Less>
    void mergeSort(Less less);

    // Its size always equals capacity_, so both change together.
    std::vector<Element> items_;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
    // Slot of logical element 0. It stays below capacity_, and is 0 when there is no buffer.
    std::int32_t first_ = 0;
};
