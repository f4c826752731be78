// Collections: the element operations table, cursors and the abstract
// collection classes CltnBase, OrdCltnBase, SeqCltnBase, SortCltnBase and
// UnordCltnBase.

#include "objects/cltn.h"

#include <istream>
#include <ostream>

#include "objects/streams.h"

// Builds the shared collection operations (searching, adding, copying between collections, access
// by index) out of a few steps on a position, such as findNext, insertNext and removeNext. An
// element is an integer-sized value whose meaning comes from the ElementOps table of its
// collection: a plain value or a pointer to a Thing. Most operations open a temporary cursor, work
// on its position and drop it again. Cursors are linked into a list held by their collection, so
// either side can end first. The value 0 stands for "no element" and doubles as the failure
// result.
ClassDesc& CltnBase::Class_Desc() { return Registered_Class_Desc(10); }
ClassDesc& OrdCltnBase::Class_Desc() { return Registered_Class_Desc(11); }
ClassDesc& SeqCltnBase::Class_Desc() { return Registered_Class_Desc(12); }
ClassDesc& SortCltnBase::Class_Desc() { return Registered_Class_Desc(13); }
ClassDesc& UnordCltnBase::Class_Desc() { return Registered_Class_Desc(14); }

void Mark_Text_Failed(std::istream& is) { is.setstate(std::ios::badbit); }

// ---- element operations tables -----------------------------------------

namespace {

// An element must have been made from a Thing pointer, as asElement does. A pointer to a derived
// class has to be converted to Thing first, since this cast adjusts no address.
Thing* asThing(Element e) { return reinterpret_cast<Thing*>(e); }
Element asElement(const Thing* t) { return reinterpret_cast<Element>(t); }

// Keeps the low 32 bits only. Elements that differ above them share a hash, and ptrMatches, which
// compares the whole value, tells them apart.
std::uint32_t ptrHash(Element key) { return static_cast<std::uint32_t>(key); }
Element ptrIdentity(Element e) { return e; }
// Compares instead of subtracting, as an unsigned difference cut to 32 bits could have the wrong
// sign.
std::int32_t ptrCompare(Element e, Element key) { return e == key ? 0 : (e < key ? -1 : 1); }
bool ptrMatches(Element e, Element key) { return e == key; }
Element ptrReadText(std::istream& is) {
    unsigned long long v = 0;
    // A failed read gives 0, and so does a stored 0; the state of the stream tells which it was.
    if (!(is >> v)) return 0;
    return static_cast<Element>(v);
}
Element ptrReadBinary(std::streambuf& sb) {
    std::uint32_t v = 0;
    binReadUInt(sb, v);
    // Bin_IO_Ok is looked at after the read, so a value from a failed read is not passed on.
    return Bin_IO_Ok ? static_cast<Element>(v) : 0;
}
void ptrStoreText(Element e, std::ostream& os) { os << static_cast<unsigned long long>(e) << '\n'; }
void ptrStoreBinary(Element e, std::streambuf& sb) { binWriteUInt(sb, static_cast<std::uint32_t>(e)); }

// Accepts 0, as do make, copy and release below. The functions for key, compare, match, attach and
// detach call straight through the pointer and need a real object.
std::uint32_t thingHash(Element key) { return key ? asThing(key)->hash() : 0; }
Element thingKeyOf(Element e) { return asThing(e)->keyOf(); }
void thingReleaseKey(Element e, Element key) { asThing(e)->releaseKey(key); }
Element thingMake(Element v) { return v ? asThing(v)->makeElement() : 0; }
Element thingCopy(Element e) { return e ? asThing(e)->copyElement() : 0; }
void thingRelease(Element e) {
    if (e) asThing(e)->releaseElement();
}
std::int32_t thingCompare(Element e, Element key) { return asThing(e)->compare(asThing(key)); }
bool thingMatches(Element e, Element key) { return asThing(e)->isEqual(asThing(key)); }
Element thingAttach(Element e) { return reinterpret_cast<Element>(asThing(e)->attach()); }
void thingDetach(Element e, Element w) { asThing(e)->detach(w); }
// Objects read as elements belong to the collection's user, as the objects
// added by the user do.
Element thingReadText(std::istream& is) { return asElement(readObjectText(is).release()); }
// release() gives up the unique_ptr's ownership, so from here on the object has to be freed
// through the element; a null result becomes element 0.
Element thingReadBinary(std::streambuf& sb) { return asElement(readObjectBinary(sb).release()); }
void thingStoreText(Element e, std::ostream& os) { storeObjectText(os, asThing(e)); }
void thingStoreBinary(Element e, std::streambuf& sb) { storeObjectBinary(sb, asThing(e)); }

}  // namespace

// The initialisers follow the field order of ElementOps. The null entries are releaseKey, release,
// attach and detach: plain values own nothing, so code using a table must test these before
// calling them.
const ElementOps Pointer_Element_Ops{
    ptrHash, ptrIdentity, nullptr, ptrIdentity, ptrIdentity, nullptr, ptrCompare, ptrMatches,
    nullptr, nullptr, ptrReadText, ptrReadBinary, ptrStoreText, ptrStoreBinary};

const ElementOps Thing_Element_Ops{
    thingHash, thingKeyOf, thingReleaseKey, thingMake, thingCopy, thingRelease, thingCompare, thingMatches,
    thingAttach, thingDetach, thingReadText, thingReadBinary, thingStoreText, thingStoreBinary};

// Starts from a copy of tmpl, or of Pointer_Element_Ops if that is null, and overrides it entry by
// entry. The first entry with a bad key, the wrong function type or no function ends the list, and
// overrides made before it stay. With keys 3, 0, 5 only make is replaced. The hash function has no
// key and comes from the template.
ElementOps* makeElementOps(ElementOps* dest, const ElementOps* tmpl, std::initializer_list<ElementOpsEntry> entries) {
    if (!dest) return nullptr;
    *dest = tmpl ? *tmpl : Pointer_Element_Ops;
    for (const ElementOpsEntry& entry : entries) {
        if (entry.key <= 0 || entry.key > 13) break;
        // The variant alternative must be the key plus one, so key 3 needs alternative 4. This
        // keeps the std::get calls below from throwing.
        if (entry.fn.index() != static_cast<std::size_t>(entry.key) + 1) break;
        bool present = true;
        std::visit(
            [&](auto f) {
                // The index test has already turned monostate away, but the visitor must compile
                // for each alternative and monostate cannot be compared with nullptr.
                if constexpr (std::is_same_v<decltype(f), std::monostate>)
                    present = false;
                else
                    present = f != nullptr;
            },
            entry.fn);
        if (!present) break;
        switch (entry.key) {
        case 1: dest->keyOf = std::get<2>(entry.fn); break;
        case 2: dest->releaseKey = std::get<3>(entry.fn); break;
        case 3: dest->make = std::get<4>(entry.fn); break;
        case 4: dest->copy = std::get<5>(entry.fn); break;
        case 5: dest->release = std::get<6>(entry.fn); break;
        case 6: dest->compare = std::get<7>(entry.fn); break;
        case 7: dest->matches = std::get<8>(entry.fn); break;
        case 8: dest->attach = std::get<9>(entry.fn); break;
        case 9: dest->detach = std::get<10>(entry.fn); break;
        case 10: dest->readText = std::get<11>(entry.fn); break;
        case 11: dest->readBinary = std::get<12>(entry.fn); break;
        case 12: dest->storeText = std::get<13>(entry.fn); break;
        case 13: dest->storeBinary = std::get<14>(entry.fn); break;
        default: break;
        }
    }
    return dest;
}

// Gives the larger of count plus ten percent and count + extra + 16. For count 100 and extra 1
// that is 117 (110 against 117); for count 1000 it is 1100 (against 1017). The sums are done in 64
// bits so that the cap at INT32_MAX sees the true value.
std::int32_t growCapacity(std::int32_t count, std::int32_t extra) {
    const long double grown = static_cast<long double>(count) * static_cast<long double>(1.1f);
    const auto candidate = static_cast<long long>(grown);
    const long long floor = static_cast<long long>(count) + extra + 15;
    const long long result = candidate > floor ? candidate : floor + 1;
    return result > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(result);
}

// Mixes bytes in pairs from both ends towards the middle, starting from the length. For "ab" the
// result is (2 * 27 + 97) * 27 + 98 = 4175. With an odd length the middle byte is used twice.
// Unsigned bytes keep the hash independent of the signedness of char.
std::uint32_t hashString(const char* s, std::int32_t n) {
    if (n <= 0 || !s) return static_cast<std::uint32_t>(n);
    std::uint32_t h = static_cast<std::uint32_t>(n);
    const auto* b = reinterpret_cast<const unsigned char*>(s);
    for (std::int32_t i = 0; i < (n + 1) / 2; ++i) h = (h * 27u + b[i]) * 27u + b[n - 1 - i];
    return h;
}

// ---- cursors -----------------------------------------------------------

CltnCursor::CltnCursor(CltnBase& cltn) { attachTo(cltn); }

// The copy gets a position of its own and is registered separately, so the two cursors move
// independently. Copying a detached cursor gives a detached one.
CltnCursor::CltnCursor(const CltnCursor& other) {
    if (other.cltn_) {
        attachTo(*other.cltn_);
        if (pos_ && other.pos_) cltn_->copyPosition(*pos_, *other.pos_);
    }
}

CltnCursor& CltnCursor::operator=(const CltnCursor& other) {
    if (this == &other) return *this;
    if (!cltn_ && !other.cltn_) return *this;
    // Same collection: the registration and the position object are kept and just the place is
    // copied. Otherwise the cursor has to leave the old list before it joins the new one.
    if (cltn_ && cltn_ == other.cltn_) {
        if (pos_ && other.pos_) cltn_->copyPosition(*pos_, *other.pos_);
        return *this;
    }
    detachFrom();
    if (other.cltn_) {
        attachTo(*other.cltn_);
        if (pos_ && other.pos_) cltn_->copyPosition(*pos_, *other.pos_);
    }
    return *this;
}

CltnCursor::~CltnCursor() { detachFrom(); }

// The collection creates the position and must also delete it. The cursor goes to the head of the
// list, and since the list stores its address, it must not be moved in memory while attached.
void CltnCursor::attachTo(CltnBase& cltn) {
    cltn_ = &cltn;
    pos_ = cltn.newPosition();
    next_ = cltn.cursors_;
    cltn.cursors_ = this;
}

void CltnCursor::detachFrom() {
    if (!cltn_) return;
    // Walks the links rather than the cursors, so removing the head needs no special case.
    for (CltnCursor** link = &cltn_->cursors_; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    // Must come before cltn_ is cleared, as the position is given back to the collection that made
    // it.
    cltn_->deletePosition(pos_);
    cltn_ = nullptr;
    next_ = nullptr;
}

// ---- CltnBase ----------------------------------------------------------

CltnBase::~CltnBase() { detachCursors(); }

// Frees the positions and leaves the surviving cursors detached, so their destructors no longer
// touch the collection. A second call finds an empty list and does nothing.
void CltnBase::detachCursors() {
    CltnCursor* c = cursors_;
    cursors_ = nullptr;
    while (c) {
        // Read first, because next_ is cleared before the loop moves on.
        CltnCursor* following = c->next_;
        deletePosition(c->pos_);
        c->cltn_ = nullptr;
        c->next_ = nullptr;
        c = following;
    }
}

// The compare function takes an element and a key, so b is turned into its key first. The key is
// released through b, the element it came from.
std::int32_t CltnBase::compareElements(Element a, Element b) const {
    const Element key = ops_->keyOf(b);
    const std::int32_t c = ops_->compare(a, key);
    releaseKeyOf(b, key);
    return c;
}

namespace {
struct HashFold {
    const ElementOps* ops;
    std::uint32_t h;
};
bool foldHash(Element e, void* user) {
    auto* fold = static_cast<HashFold*>(user);
    const Element key = fold->ops->keyOf(e);
    // XOR makes the result independent of the order of the elements. Two equal keys cancel out,
    // but the size that seeds h still counts them.
    fold->h ^= fold->ops->hash(key);
    if (fold->ops->releaseKey) fold->ops->releaseKey(e, key);
    return true;
}
}  // namespace

std::uint32_t CltnBase::hash() const {
    HashFold fold{ops_, static_cast<std::uint32_t>(size())};
    forEach(foldHash, &fold);
    return fold.h;
}

// The cursor registers itself with the collection, which is why even a plain search is not const.
Element CltnBase::find(Element key) {
    CltnCursor c(*this);
    return findNext(*c.position(), key);
}

Element CltnBase::findIf(CltnPredicate f, void* user) {
    CltnCursor c(*this);
    return findNextIf(*c.position(), f, user);
}

Element CltnBase::findByCompare(CltnCompareFn f, void* user) {
    CltnCursor c(*this);
    return findNextByCompare(*c.position(), f, user);
}

// Where keepsDefaultFind() holds, the search runs here directly; otherwise find is asked, so a
// class with its own lookup is respected.
bool CltnBase::contains(Element key) {
    if (keepsDefaultFind()) {
        CltnCursor c(*this);
        return findNext(*c.position(), key) != 0;
    }
    return find(key) != 0;
}

std::int32_t CltnBase::occurrencesOf(Element key) {
    CltnCursor c(*this);
    std::int32_t n = 0;
    while (findNext(*c.position(), key)) ++n;
    return n;
}

// Gives back the stored element, not the value passed in. If the collection refuses the made
// element, it is released here and the caller gets 0.
Element CltnBase::addValue(Element value) {
    const Element e = ops_->make ? ops_->make(value) : value;
    if (!e) return 0;
    if (add(e)) return e;
    releaseOne(e);
    return 0;
}

namespace {
// The caller's target and filter, handed to the element walk's callback through its user pointer.
struct AddAllState {
    // For removeAllOf, target is the collection that loses elements.
    CltnBase* target;
    CltnPredicate pred;
    void* user;
};
}  // namespace

CltnBase& CltnBase::addAll(const CltnBase& other) { return addAll(other, nullptr, nullptr); }

CltnBase& CltnBase::addAll(const CltnBase& other, CltnPredicate f, void* user) {
    AddAllState state{this, f, user};
    other.forEach(
        [](Element e, void* u) {
            auto* s = static_cast<AddAllState*>(u);
            // The filter sees the original element before any copy is made, so rejected elements
            // cost no copy. Returning true carries the walk on to the next element.
            if (s->pred && !s->pred(e, s->user)) return true;
            const ElementOps& ops = s->target->ops();
            // The copy is made with the operations of the target, which may differ from those of
            // the source.
            const Element copy = ops.copy ? ops.copy(e) : e;
            if (!copy) return true;
            // A refused copy has no other owner, so it is released here.
            if (!s->target->add(copy) && ops.release) ops.release(copy);
            return true;
        },
        &state);
    return *this;
}

void CltnBase::removeAllOf(const CltnBase& other) { removeAllOf(other, nullptr, nullptr); }

void CltnBase::removeAllOf(const CltnBase& other, CltnPredicate f, void* user) {
    AddAllState state{this, f, user};
    other.forEach(
        [](Element e, void* u) {
            auto* s = static_cast<AddAllState*>(u);
            if (s->pred && !s->pred(e, s->user)) return true;
            const ElementOps& ops = s->target->ops();
            const Element key = ops.keyOf(e);
            // Runs once for each element of other that passes the filter, so a key found there
            // twice is asked for twice. The result is ignored: a key missing from the target is no
            // error.
            s->target->remove(key);
            if (ops.releaseKey) ops.releaseKey(e, key);
            return true;
        },
        &state);
}

// Fills a new collection from create() with copies of the elements that pass the filter; this one
// stays unchanged. The result is null if no object was made or it is not a CltnBase.
std::unique_ptr<CltnBase> CltnBase::select(CltnPredicate f, void* user) const {
    std::unique_ptr<Thing> made = create();
    if (!made || !made->castdown(CltnBase::Class_Desc())) return nullptr;
    // Ownership moves only after the castdown test, so on the early return above made still frees
    // the object.
    std::unique_ptr<CltnBase> result(static_cast<CltnBase*>(made.release()));
    result->addAll(*this, f, user);
    return result;
}

// ---- OrdCltnBase -------------------------------------------------------

namespace {

// The operation on a fresh cursor of the collection: at its start, at its
// end, or before the element at an index (0 and nothing done where there is
// no such place).
template <class Op>
Element At_Start(CltnBase& cltn, Op op) {
    // The cursor owns the position, so it has to stay alive until op has returned.
    CltnCursor c(cltn);
    return op(*c.position());
}

template <class Op>
Element At_End(CltnBase& cltn, Op op) {
    CltnCursor c(cltn);
    cltn.toEnd(*c.position());
    return op(*c.position());
}

template <class Op>
Element At_Index(SeqCltnBase& cltn, std::int32_t index, Op op) {
    CltnCursor c(cltn);
    if (!cltn.setPosition(*c.position(), index)) return 0;
    return op(*c.position());
}

}  // namespace

Element OrdCltnBase::first() { return At_Start(*this, [this](CltnPosition& p) { return peekNext(p); }); }
Element OrdCltnBase::last() { return At_End(*this, [this](CltnPosition& p) { return peekPrevious(p); }); }
Element OrdCltnBase::removeFirst() { return At_Start(*this, [this](CltnPosition& p) { return removeNext(p); }); }
Element OrdCltnBase::removeLast() { return At_End(*this, [this](CltnPosition& p) { return removePrevious(p); }); }

// ---- SeqCltnBase -------------------------------------------------------

Element SeqCltnBase::addFirst(Element e) {
    return At_Start(*this, [&](CltnPosition& p) { return insertPrevious(p, e); });
}
Element SeqCltnBase::addLast(Element e) {
    return At_End(*this, [&](CltnPosition& p) { return insertNext(p, e); });
}
Element SeqCltnBase::replaceFirst(Element e) {
    return At_Start(*this, [&](CltnPosition& p) { return replaceNext(p, e); });
}
Element SeqCltnBase::replaceLast(Element e) {
    return At_End(*this, [&](CltnPosition& p) { return replacePrevious(p, e); });
}

// An index that setPosition rejects gives 0 with nothing inserted, and e is still the caller's to
// release. insertValueAt does that release itself.
Element SeqCltnBase::insertAt(std::int32_t index, Element e) {
    return At_Index(*this, index, [&](CltnPosition& p) { return insertNext(p, e); });
}
Element SeqCltnBase::removeAt(std::int32_t index) {
    return At_Index(*this, index, [this](CltnPosition& p) { return removeNext(p); });
}
Element SeqCltnBase::replaceAt(std::int32_t index, Element e) {
    return At_Index(*this, index, [&](CltnPosition& p) { return replaceNext(p, e); });
}
Element SeqCltnBase::at(std::int32_t index) {
    return At_Index(*this, index, [this](CltnPosition& p) { return peekNext(p); });
}

Element SeqCltnBase::replace(Element key, Element e) {
    CltnCursor c(*this);
    if (!findNext(*c.position(), key)) return 0;
    // findNext stops just behind the match, so the element to replace is the previous one.
    return replacePrevious(*c.position(), e);
}

// The position lies behind the match, hence the minus one: a hit at index 2 leaves position 3. A
// missing key gives size(), not -1, so test against that before using the result as an index.
std::int32_t SeqCltnBase::indexOf(Element key) {
    CltnCursor c(*this);
    if (findNext(*c.position(), key)) return positionIndex(*c.position()) - 1;
    return size();
}

// Makes an element from the value, passes it to op and releases it if op returns 0, so a refused
// insert or replace leaks nothing. Any other result of op is handed on unchanged.
template <class Op>
Element SeqCltnBase::withMade(Element value, Op op) {
    const Element e = ops_->make ? ops_->make(value) : value;
    if (!e) return 0;
    const Element result = op(e);
    if (!result) releaseOne(e);
    return result;
}

Element SeqCltnBase::insertValueAt(std::int32_t i, Element v) { return withMade(v, [&](Element e) { return insertAt(i, e); }); }
Element SeqCltnBase::addFirstValue(Element v) { return withMade(v, [&](Element e) { return addFirst(e); }); }
Element SeqCltnBase::addLastValue(Element v) { return withMade(v, [&](Element e) { return addLast(e); }); }
Element SeqCltnBase::replaceValue(Element key, Element v) { return withMade(v, [&](Element e) { return replace(key, e); }); }
Element SeqCltnBase::replaceFirstValue(Element v) { return withMade(v, [&](Element e) { return replaceFirst(e); }); }
Element SeqCltnBase::replaceLastValue(Element v) { return withMade(v, [&](Element e) { return replaceLast(e); }); }
Element SeqCltnBase::replaceAtValue(std::int32_t i, Element v) { return withMade(v, [&](Element e) { return replaceAt(i, e); }); }
// These four work at the caller's position instead of a temporary cursor, so p must belong to this
// collection.
Element SeqCltnBase::insertNextValue(CltnPosition& p, Element v) { return withMade(v, [&](Element e) { return insertNext(p, e); }); }
Element SeqCltnBase::insertPreviousValue(CltnPosition& p, Element v) { return withMade(v, [&](Element e) { return insertPrevious(p, e); }); }
Element SeqCltnBase::replaceNextValue(CltnPosition& p, Element v) { return withMade(v, [&](Element e) { return replaceNext(p, e); }); }
Element SeqCltnBase::replacePreviousValue(CltnPosition& p, Element v) { return withMade(v, [&](Element e) { return replacePrevious(p, e); }); }

// The caller owns the returned collection.
std::unique_ptr<CltnBase> readCltnText(std::istream& is) { return readCltnTextAs<CltnBase>(is); }
std::unique_ptr<CltnBase> readCltnBinary(std::streambuf& sb) { return readCltnBinaryAs<CltnBase>(sb); }
