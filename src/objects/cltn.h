#pragma once
// Collections: the element operations table, cursors and the abstract
// collection classes CltnBase, OrdCltnBase, SeqCltnBase, SortCltnBase and
// UnordCltnBase. Concrete classes: PArrBase (parr.h), TreeBase and StrMap
// (tree.h), HashBase (hash.h).
//
// Elements are untyped words; 0 is never an element. Everything a collection
// knows about its elements comes from its ElementOps table.

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <variant>

#include "objects/thing.h"

// One constant table per element kind; no start-up fills it.
struct ElementOps {
    std::uint32_t (*hash)(Element key) = nullptr;                    // 0
    Element (*keyOf)(Element e) = nullptr;                           // 1
    void (*releaseKey)(Element e, Element key) = nullptr;            // 2 optional
    Element (*make)(Element value) = nullptr;                        // 3
    Element (*copy)(Element e) = nullptr;                            // 4
    void (*release)(Element e) = nullptr;                            // 5 optional
    std::int32_t (*compare)(Element e, Element key) = nullptr;       // 6
    bool (*matches)(Element e, Element key) = nullptr;               // 7
    Element (*attach)(Element e) = nullptr;                          // 8
    void (*detach)(Element e, Element word) = nullptr;               // 9
    Element (*readText)(std::istream& is) = nullptr;                 // 10
    Element (*readBinary)(std::streambuf& sb) = nullptr;             // 11
    void (*storeText)(Element e, std::ostream& os) = nullptr;        // 12
    void (*storeBinary)(Element e, std::streambuf& sb) = nullptr;    // 13
};

extern const ElementOps Pointer_Element_Ops;
extern const ElementOps Thing_Element_Ops;

// One replacement entry for makeElementOps: the entry number and a function
// of that entry's type. Build it with opsEntry<N>(function).
using ElementOpsFn = std::variant<std::monostate,
    decltype(ElementOps::hash), decltype(ElementOps::keyOf), decltype(ElementOps::releaseKey),
    decltype(ElementOps::make), decltype(ElementOps::copy), decltype(ElementOps::release),
    decltype(ElementOps::compare), decltype(ElementOps::matches), decltype(ElementOps::attach),
    decltype(ElementOps::detach), decltype(ElementOps::readText), decltype(ElementOps::readBinary),
    decltype(ElementOps::storeText), decltype(ElementOps::storeBinary)>;

struct ElementOpsEntry {
    int key;
    ElementOpsFn fn;
};

template <int K, class F>
ElementOpsEntry opsEntry(F f) {
    static_assert(K >= 0 && K <= 13);
    return ElementOpsEntry{K, ElementOpsFn(std::in_place_index<K + 1>, f)};
}
// The end mark of an entry list.
inline ElementOpsEntry opsEnd() { return ElementOpsEntry{-1, {}}; }

// Copies the template (null: Pointer_Element_Ops) into dest, then replaces
// entries 1..13 from the list up to the first entry with key -1, 0 or above
// 13, or without function.
ElementOps* makeElementOps(ElementOps* dest, const ElementOps* tmpl, std::initializer_list<ElementOpsEntry> entries = {});

// Capacity for a buffer of count elements that must take extra more.
std::int32_t growCapacity(std::int32_t count, std::int32_t extra);
// Hash of a byte string.
std::uint32_t hashString(const char* s, std::int32_t n);

using CltnPredicate = bool (*)(Element e, void* user);
using CltnCompareFn = int (*)(Element e, void* user);
using CltnForEachFn = bool (*)(Element e, void* user);

class CltnBase;

// A place in a collection, between two elements; each class extends it.
struct CltnPosition {
    explicit CltnPosition(CltnBase* c) : cltn(c) {}
    virtual ~CltnPosition() = default;
    CltnBase* cltn;
};

// A cursor: a position attached to a collection. The collection keeps the
// positions of its cursors valid across changes; a cursor outliving its
// collection becomes inert.
class CltnCursor {
public:
    explicit CltnCursor(CltnBase& cltn);
    CltnCursor(const CltnCursor& other);
    CltnCursor& operator=(const CltnCursor& other);
    ~CltnCursor();

    CltnBase* collection() const { return cltn_; }
    CltnPosition* position() const { return pos_.get(); }

private:
    friend class CltnBase;
    void attachTo(CltnBase& cltn);
    void detachFrom();

    CltnBase* cltn_ = nullptr;
    std::unique_ptr<CltnPosition> pos_;
    CltnCursor* next_ = nullptr;
};

class CltnBase : public Thing {
public:
    explicit CltnBase(const ElementOps* ops = nullptr) : ops_(ops ? ops : &Pointer_Element_Ops) {}
    CltnBase(const CltnBase& other) : Thing(other), ops_(other.ops_) {}
    CltnBase& operator=(const CltnBase&) = delete;
    ~CltnBase() override;

    THING_CLASS(CltnBase, Thing)

    const ElementOps& ops() const { return *ops_; }

    // Thing operations common to all collections.
    std::uint32_t hash() const override;
    CltnBase* attach() override { return this; }

    // Positions.
    virtual std::unique_ptr<CltnPosition> newPosition() = 0;
    virtual void deletePosition(std::unique_ptr<CltnPosition>& pos) { pos.reset(); }
    virtual void copyPosition(CltnPosition& dest, const CltnPosition& src) = 0;
    virtual void toFirst(CltnPosition& pos) = 0;
    virtual void toEnd(CltnPosition& pos) = 0;
    virtual bool atFirst(const CltnPosition& pos) const = 0;
    virtual bool atEnd(const CltnPosition& pos) const = 0;
    virtual Element next(CltnPosition& pos) = 0;
    virtual Element previous(CltnPosition& pos) = 0;
    virtual Element peekNext(CltnPosition& pos) = 0;
    virtual Element peekPrevious(CltnPosition& pos) = 0;
    virtual Element removeNext(CltnPosition& pos) = 0;
    virtual Element removePrevious(CltnPosition& pos) = 0;
    virtual Element findNext(CltnPosition& pos, Element key) = 0;
    virtual Element findPrevious(CltnPosition& pos, Element key) = 0;
    virtual Element findNextByCompare(CltnPosition& pos, CltnCompareFn f, void* user) = 0;
    virtual Element findPreviousByCompare(CltnPosition& pos, CltnCompareFn f, void* user) = 0;
    virtual Element findNextIf(CltnPosition& pos, CltnPredicate f, void* user) = 0;
    virtual Element findPreviousIf(CltnPosition& pos, CltnPredicate f, void* user) = 0;
    virtual std::int32_t zeroQuery() const { return 0; }

    // Whole-collection operations.
    virtual std::int32_t size() const = 0;
    virtual std::int32_t capacity() const { return size(); }
    virtual Element add(Element e) = 0;
    virtual Element remove(Element key) = 0;
    virtual void removeAll() = 0;
    virtual Element find(Element key);
    virtual Element findIf(CltnPredicate f, void* user);
    virtual Element findByCompare(CltnCompareFn f, void* user);
    virtual bool contains(Element key);
    virtual std::int32_t occurrencesOf(Element key);
    virtual bool forEach(CltnForEachFn f, void* user) const = 0;
    virtual bool reserve(std::int32_t count) { return count == size(); }
    virtual bool isEmpty() const { return size() == 0; }

    Element addValue(Element value);
    CltnBase& addAll(const CltnBase& other);
    CltnBase& addAll(const CltnBase& other, CltnPredicate f, void* user);
    void removeAllOf(const CltnBase& other);
    void removeAllOf(const CltnBase& other, CltnPredicate f, void* user);
    std::unique_ptr<CltnBase> select(CltnPredicate f, void* user) const;

    // Frees the positions of all attached cursors and leaves them inert.
    void detachCursors();

protected:
    // Calls f on the position of every attached cursor.
    template <class F>
    void forEachPosition(F&& f) {
        for (CltnCursor* c = cursors_; c; c = c->next_)
            if (c->pos_) f(*c->pos_);
    }
    void releaseOne(Element e) const {
        if (e && ops_->release) ops_->release(e);
    }
    void releaseKeyOf(Element e, Element key) const {
        if (ops_->releaseKey) ops_->releaseKey(e, key);
    }
    // Compares element a with the key of element b.
    std::int32_t compareElements(Element a, Element b) const;
    // True when the class keeps CltnBase::find.
    virtual bool keepsDefaultFind() const { return true; }

    const ElementOps* ops_;

private:
    friend class CltnCursor;
    CltnCursor* cursors_ = nullptr;
};

class OrdCltnBase : public CltnBase {
public:
    using CltnBase::CltnBase;
    THING_CLASS(OrdCltnBase, CltnBase)
    virtual Element first();
    virtual Element last();
    virtual Element removeFirst();
    virtual Element removeLast();
    virtual void sort() = 0;
};

class SeqCltnBase : public OrdCltnBase {
public:
    using OrdCltnBase::OrdCltnBase;
    THING_CLASS(SeqCltnBase, OrdCltnBase)

    Element add(Element e) override { return addLast(e); }
    virtual Element insertNext(CltnPosition& pos, Element e) = 0;
    virtual Element insertPrevious(CltnPosition& pos, Element e) = 0;
    virtual Element replaceNext(CltnPosition& pos, Element e) = 0;
    virtual Element replacePrevious(CltnPosition& pos, Element e) = 0;
    virtual bool setPosition(CltnPosition& pos, std::int32_t index) = 0;
    virtual std::int32_t positionIndex(const CltnPosition& pos) const = 0;
    virtual Element addFirst(Element e);
    virtual Element addLast(Element e);
    virtual Element insertValueAt(std::int32_t index, Element value);
    virtual Element insertAt(std::int32_t index, Element e);
    virtual Element removeAt(std::int32_t index);
    virtual Element replace(Element key, Element e);
    virtual Element replaceFirst(Element e);
    virtual Element replaceLast(Element e);
    virtual Element replaceAt(std::int32_t index, Element e);
    virtual Element at(std::int32_t index);
    virtual std::int32_t indexOf(Element key);
    virtual bool swap(std::int32_t i, std::int32_t j) = 0;
    virtual bool move(std::int32_t from, std::int32_t to) = 0;

    Element addFirstValue(Element value);
    Element addLastValue(Element value);
    Element replaceValue(Element key, Element value);
    Element replaceFirstValue(Element value);
    Element replaceLastValue(Element value);
    Element replaceAtValue(std::int32_t index, Element value);
    Element insertNextValue(CltnPosition& pos, Element value);
    Element insertPreviousValue(CltnPosition& pos, Element value);
    Element replaceNextValue(CltnPosition& pos, Element value);
    Element replacePreviousValue(CltnPosition& pos, Element value);

private:
    template <class Op>
    Element withMade(Element value, Op op);
};

class SortCltnBase : public OrdCltnBase {
public:
    using OrdCltnBase::OrdCltnBase;
    THING_CLASS(SortCltnBase, OrdCltnBase)
    void sort() override {}
};

class UnordCltnBase : public CltnBase {
public:
    using CltnBase::CltnBase;
    THING_CLASS(UnordCltnBase, CltnBase)
};

// Reads one tagged object and casts it to collection class C: an object of
// another class is deleted and the stream marked failed; null stays null.
template <class C>
std::unique_ptr<C> readCltnTextAs(std::istream& is);
template <class C>
std::unique_ptr<C> readCltnBinaryAs(std::streambuf& sb);

std::unique_ptr<CltnBase> readCltnText(std::istream& is);
std::unique_ptr<CltnBase> readCltnBinary(std::streambuf& sb);

void Mark_Text_Failed(std::istream& is);

#include "objects/cltn_read.inl"
