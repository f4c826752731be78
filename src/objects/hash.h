/*
 * Declares a collection of unique keys kept in parallel slot and state arrays, plus two
 * specialisations that look up class descriptors by number and by name. The membership tests and
 * both descriptor lookups reduce to find, whose zero result means that the key is absent. A
 * traversal position stores a raw slot number, so it may rest on a slot that holds nothing, and
 * the end tests ask whether an occupied slot remains in that direction. The number of elements,
 * the number of slots and the declared capacity are three separate values.
 */
#pragma once
// HashBase: open-addressing hash table with double hashing and a state byte
// per slot ('E' empty, 'O' occupied, 'D' deleted); keys are unique.
// ClassNoList and ClassNameList index the class registry.

#include <vector>

#include "objects/cltn.h"

// A zero word signals "not found" throughout the interface, so an element has to be nonzero to be
// told apart from a miss.
class HashBase : public UnordCltnBase {
public:
    explicit HashBase(const ElementOps* ops = nullptr) : UnordCltnBase(ops) {}
    HashBase(const HashBase& other);
    // Only construction copies a table, which is what copy() relies on; an existing table cannot
    // be overwritten by assignment.
    HashBase& operator=(const HashBase&) = delete;
    HashBase(std::istream& is, const ElementOps* ops);
    HashBase(std::streambuf& sb, const ElementOps* ops);
    ~HashBase() override;

    THING_CLASS(HashBase, UnordCltnBase)

    static constexpr char State_Empty = 'E';
    static constexpr char State_Occupied = 'O';
    // In open addressing a search ends at an empty slot but steps over a deleted one; marking a
    // removed slot empty would cut off keys placed further along the same probe path.
    static constexpr char State_Deleted = 'D';
    // Largest limit a stored table may declare.
    static constexpr std::int32_t Max_Stored_Limit = 1 << 20;

    std::unique_ptr<Thing> create() const override { return std::make_unique<HashBase>(); }
    std::unique_ptr<Thing> copy() const override { return std::make_unique<HashBase>(*this); }
    TextReaderFn textReader() const override;
    BinaryReaderFn binaryReader() const override;
    std::ostream& storeOnText(std::ostream& os) const override;
    void readFromText(std::istream& is) override;
    void storeOnBinary(std::streambuf& sb) const override;
    void readFromBinary(std::streambuf& sb) override;

    struct Position : CltnPosition {
        explicit Position(CltnBase* c) : CltnPosition(c) {}
        // A slot number, not a rank among the elements: with elements only in slots 3 and 7,
        // indexes 0 to 3 all have slot 3 as the next occupied one.
        std::int32_t index = 0;
    };
    std::unique_ptr<CltnPosition> newPosition() override { return std::make_unique<Position>(this); }
    void copyPosition(CltnPosition& dest, const CltnPosition& src) override { idx(dest) = idx(src); }
    void toFirst(CltnPosition& pos) override { idx(pos) = 0; }
    // The end is one past the last slot, so it uses size_ and not count_; 3 elements in 11 slots
    // give index 11.
    void toEnd(CltnPosition& pos) override { idx(pos) = size_; }
    // Index 0 is not required: any index with no occupied slot before it counts as the start.
    bool atFirst(const CltnPosition& pos) const override { return occupiedBefore(idx(pos)) < 0; }
    bool atEnd(const CltnPosition& pos) const override { return occupiedFrom(idx(pos)) < 0; }
    Element next(CltnPosition& pos) override;
    Element previous(CltnPosition& pos) override;
    Element peekNext(CltnPosition& pos) override;
    Element peekPrevious(CltnPosition& pos) override;
    Element removeNext(CltnPosition& pos) override;
    Element removePrevious(CltnPosition& pos) override;
    Element findNext(CltnPosition& pos, Element key) override;
    Element findPrevious(CltnPosition& pos, Element key) override;
    Element findNextByCompare(CltnPosition& pos, CltnCompareFn f, void* user) override;
    Element findPreviousByCompare(CltnPosition& pos, CltnCompareFn f, void* user) override;
    Element findNextIf(CltnPosition& pos, CltnPredicate f, void* user) override;
    Element findPreviousIf(CltnPosition& pos, CltnPredicate f, void* user) override;

    std::int32_t size() const override { return count_; }
    std::int32_t capacity() const override { return limit_; }
    bool isEmpty() const override { return count_ == 0; }
    Element add(Element e) override;
    Element remove(Element key) override;
    void removeAll() override;
    Element find(Element key) override;
    bool contains(Element key) override { return find(key) != 0; }
    // Keys are unique, so the answer can only be 0 or 1.
    std::int32_t occurrencesOf(Element key) override { return find(key) ? 1 : 0; }
    bool forEach(CltnForEachFn f, void* user) const override;
    bool reserve(std::int32_t n) override;

    // Table layout, for inspection.
    std::int32_t slotCount() const { return size_; }
    char slotState(std::int32_t s) const;
    Element slotValue(std::int32_t s) const;

protected:
    bool keepsDefaultFind() const override { return false; }

private:
    // The cast is unchecked, so a position must have been made as this class's own Position type.
    static std::int32_t& idx(CltnPosition& pos) { return static_cast<Position&>(pos).index; }
    static std::int32_t idx(const CltnPosition& pos) { return static_cast<const Position&>(pos).index; }
    // Probes for key: the slot holding it (or -1) and the slot an insertion
    // would take (or -1).
    void probe(Element key, std::int32_t& found, std::int32_t& free) const;
    bool insertNew(Element e);
    std::int32_t occupiedFrom(std::int32_t index) const;
    std::int32_t occupiedBefore(std::int32_t index) const;
    Element removeSlot(std::int32_t s);
    template <class Accept>
    Element scanNext(CltnPosition& pos, Accept accept);
    template <class Accept>
    Element scanPrevious(CltnPosition& pos, Accept accept);
    void clear();
    void readText(std::istream& is);
    void readBinary(std::streambuf& sb);
    bool rehash(std::int32_t limit);
    // There is no range check; s must lie in [0, size_).
    bool occupied(std::int32_t s) const { return states_[static_cast<std::size_t>(s)] == State_Occupied; }
    Element& slotRef(std::int32_t s) { return slots_[static_cast<std::size_t>(s)]; }

    std::vector<Element> slots_;
    std::vector<char> states_;
    std::int32_t count_ = 0;
    std::int32_t size_ = 0;
    std::int32_t limit_ = 0;
    std::int32_t deleted_ = 0;
};

// Index of the registry by class id; the key is a pointer to an int32 id.
class ClassNoList : public HashBase {
public:
    ClassNoList();
    // findId passes the address of its own parameter as the key, which is valid only while the
    // call runs; a miss comes back as a null descriptor.
    THING_UNREGISTERED_CLASS(HashBase)
    ClassDesc* findId(std::int32_t id) { return reinterpret_cast<ClassDesc*>(find(reinterpret_cast<Element>(&id))); }
};

// Index of the registry by class name; the key is a C string.
class ClassNameList : public HashBase {
public:
    ClassNameList();
    // findName passes the caller's string pointer itself as the key, so the text must stay
    // readable during the lookup.
    THING_UNREGISTERED_CLASS(HashBase)
    ClassDesc* findName(const char* name) { return reinterpret_cast<ClassDesc*>(find(reinterpret_cast<Element>(name))); }
};

ClassNameList& Class_Name_List();
ClassNoList& Class_No_List();
