// HashBase: open-addressing hash table with double hashing and a state byte per
// slot ('E' empty, 'O' occupied, 'D' deleted); keys are unique.

#include "objects/hash.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>

#include "objects/streams.h"

// Keeps elements with unique keys in two parallel arrays, one of words and one of state bytes, and
// builds two class registries on top. Lookup, insertion and removal by key go through probe, which
// follows a path of slots derived from the key's hash; a removed element leaves a deleted mark so
// that paths across its slot still work. Growth rehashes into new arrays and moves attached
// cursors along with their elements. Positions are slot indexes, so iteration follows slot order,
// not insertion order. The binary form stores the layout itself, while the text form is inserted
// afresh.
ClassDesc& HashBase::Class_Desc() { return Registered_Class_Desc(18); }

namespace {

std::unique_ptr<Thing> readHashText(std::istream& is) { return std::make_unique<HashBase>(is, nullptr); }
std::unique_ptr<Thing> readHashBinary(std::streambuf& sb) { return std::make_unique<HashBase>(sb, nullptr); }

// Smallest table size for a limit: odd and not divisible by 3, 5 or 7, so
// that every probe step from 1 to 8 visits all slots; -1 when too large.
std::int64_t tableSize(std::int64_t limit) {
    // Limit 10 gives 15, which 3 divides, and so ends at 17; limit 20 gives 30, made odd as 31.
    // Roughly a third of the slots or more thus stay free at a full limit, which keeps probe paths
    // short.
    std::int64_t size = static_cast<std::int64_t>(static_cast<double>(limit) * 1.5);
    if (size % 2 == 0) ++size;
    while (size % 3 == 0 || size % 5 == 0 || size % 7 == 0) size += 2;
    return size > INT32_MAX ? -1 : size;
}

bool validSize(std::int32_t size) { return size > 0 && size % 2 == 1 && size % 3 != 0 && size % 5 != 0 && size % 7 != 0; }

}  // namespace

TextReaderFn HashBase::textReader() const { return readHashText; }
BinaryReaderFn HashBase::binaryReader() const { return readHashBinary; }

HashBase::HashBase(const HashBase& other) : UnordCltnBase(other) {
    if (other.isEmpty()) return;
    slots_.assign(other.slots_.size(), 0);
    states_ = other.states_;
    size_ = other.size_;
    limit_ = other.limit_;
    count_ = other.count_;
    deleted_ = other.deleted_;
    // Each copy goes into the same slot as its source without new probing, so a copied element
    // must have the same key hash as the original.
    for (std::int32_t s = 0; s < size_; ++s) {
        if (!occupied(s)) continue;
        const Element e = other.slots_[static_cast<std::size_t>(s)];
        const Element c = ops_->copy ? ops_->copy(e) : e;
        if (c) {
            slotRef(s) = c;
        } else {
            // A refused copy leaves a deleted slot so the probe paths stay intact.
            states_[static_cast<std::size_t>(s)] = State_Deleted;
            --count_;
            ++deleted_;
        }
    }
}

HashBase::HashBase(std::istream& is, const ElementOps* ops) : UnordCltnBase(ops) { readText(is); }
HashBase::HashBase(std::streambuf& sb, const ElementOps* ops) : UnordCltnBase(ops) { readBinary(sb); }

HashBase::~HashBase() {
    detachCursors();
    clear();
}

char HashBase::slotState(std::int32_t s) const {
    return (s >= 0 && s < size_) ? states_[static_cast<std::size_t>(s)] : 0;
}

Element HashBase::slotValue(std::int32_t s) const {
    return (s >= 0 && s < size_ && occupied(s)) ? slots_[static_cast<std::size_t>(s)] : 0;
}

// Leaves attached positions alone, so callers either reset them, as removeAll does, or detach the
// cursors first. With size_ at 0, probe reports neither a match nor a free slot.
void HashBase::clear() {
    for (std::int32_t s = 0; s < size_; ++s)
        if (occupied(s)) releaseOne(slotRef(s));
    slots_.clear();
    slots_.shrink_to_fit();
    states_.clear();
    states_.shrink_to_fit();
    count_ = size_ = limit_ = deleted_ = 0;
}

void HashBase::removeAll() {
    clear();
    forEachPosition([](CltnPosition& p) { idx(p) = 0; });
}

void HashBase::probe(Element key, std::int32_t& found, std::int32_t& free) const {
    found = free = -1;
    if (size_ <= 0) return;
    const std::uint32_t h = ops_->hash(key);
    const auto size = static_cast<std::uint32_t>(size_);
    // For hash 20 in 17 slots the path starts at 3 with step 5: 3, 8, 13, 1 and so on. The step is
    // never 0 and shares no factor with the size, so the path does not repeat a slot early.
    std::uint32_t s = h % size;
    const std::uint32_t step = (h % 8u) + 1u;
    // Every slot is visited at most once: a table without an empty slot
    // still ends the probe.
    for (std::int32_t n = 0; n < size_; ++n) {
        const char state = states_[s];
        if (state == State_Empty) {
            // An empty slot proves the key absent, since insertion would have used it. A deleted
            // slot passed earlier is preferred as the free one, which shortens later searches for
            // the key.
            if (free < 0) free = static_cast<std::int32_t>(s);
            return;
        }
        if (state == State_Occupied) {
            if (ops_->matches(slots_[s], key)) {
                found = static_cast<std::int32_t>(s);
                return;
            }
        } else if (free < 0) {
            free = static_cast<std::int32_t>(s);
        }
        s = (s + step) % size;
    }
}

// Puts e into the table without growing; false for a duplicate key or a
// table without a free slot.
bool HashBase::insertNew(Element e) {
    const Element key = ops_->keyOf(e);
    std::int32_t found = -1, free = -1;
    probe(key, found, free);
    // The key has to live until the probe is over. When e is then refused it has not been
    // released; that is left to the caller.
    releaseKeyOf(e, key);
    if (found >= 0 || free < 0) return false;
    if (states_[static_cast<std::size_t>(free)] == State_Deleted) --deleted_;
    states_[static_cast<std::size_t>(free)] = State_Occupied;
    slotRef(free) = e;
    ++count_;
    return true;
}

Element HashBase::add(Element e) {
    if (!e) return 0;
    // Making room comes before the duplicate test, so even a refused element can trigger a rehash.
    // From limit 0 the table goes to limit 10 with 17 slots; at 10 elements the next add asks for
    // 20 and gets 31 slots.
    if (count_ >= limit_) {
        if (!reserve(static_cast<std::int32_t>(static_cast<double>(count_) * 2.0))) return 0;
    } else if (count_ + deleted_ >= limit_) {
        // Deleted slots would use up the empty ones: rehash at the same limit.
        if (!rehash(limit_)) return 0;
    }
    return insertNew(e) ? e : 0;
}

Element HashBase::find(Element key) {
    std::int32_t found = -1, free = -1;
    probe(key, found, free);
    return found >= 0 ? slotRef(found) : 0;
}

Element HashBase::removeSlot(std::int32_t s) {
    const Element e = slotRef(s);
    // The release runs before the return, so callers should take the returned word as a sign of
    // success and not rely on what it points to.
    releaseOne(e);
    --count_;
    if (count_ == 0) {
        // With no element left, no probe path needs the marks, and deleted slots stop counting
        // toward the limit.
        std::fill(states_.begin(), states_.end(), State_Empty);
        deleted_ = 0;
    } else {
        states_[static_cast<std::size_t>(s)] = State_Deleted;
        ++deleted_;
    }
    forEachPosition([this](CltnPosition& p) {
        if (idx(p) > size_) idx(p) = size_;
    });
    return e;
}

Element HashBase::remove(Element key) {
    std::int32_t found = -1, free = -1;
    probe(key, found, free);
    return found >= 0 ? removeSlot(found) : 0;
}

// Can also shrink the table, but not below its element count or 10: with 12 elements a request for
// 5 gives limit 12 and 19 slots.
bool HashBase::reserve(std::int32_t n) { return rehash(std::max({n, std::int32_t{10}, count_})); }

// Slot numbers change in the new table, so each position is remembered by the element ahead of it
// and set to that element's new slot, or to the end if there was none. Slot order changes too, so
// an iteration running across a rehash may skip elements or meet some twice.
bool HashBase::rehash(std::int32_t limit) {
    limit = std::max({limit, std::int32_t{10}, count_});
    const std::int64_t size = tableSize(limit);
    if (size < 0) return false;
    // Note the element each attached position stands before.
    std::vector<std::pair<CltnPosition*, Element>> noted;
    forEachPosition([&](CltnPosition& p) {
        const std::int32_t s = idx(p) < size_ ? occupiedFrom(idx(p)) : -1;
        noted.emplace_back(&p, s >= 0 ? slotRef(s) : 0);
    });
    std::vector<Element> slots;
    std::vector<char> states;
    // Both new arrays exist before the old ones are replaced, so a failed allocation here leaves
    // the table as it was.
    try {
        slots.assign(static_cast<std::size_t>(size), 0);
        states.assign(static_cast<std::size_t>(size), State_Empty);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::vector<Element> old;
    old.reserve(static_cast<std::size_t>(count_));
    for (std::int32_t s = 0; s < size_; ++s)
        if (occupied(s)) old.push_back(slotRef(s));
    slots_ = std::move(slots);
    states_ = std::move(states);
    size_ = static_cast<std::int32_t>(size);
    limit_ = limit;
    count_ = 0;
    deleted_ = 0;
    // The result needs no check as long as no key has changed since its element was added: keys
    // were unique, and the new table has more slots than elements.
    for (Element e : old) insertNew(e);
    for (auto& [pos, e] : noted) {
        std::int32_t at = size_;
        if (e) {
            for (std::int32_t s = 0; s < size_; ++s) {
                if (occupied(s) && slotRef(s) == e) {
                    at = s;
                    break;
                }
            }
        }
        idx(*pos) = at;
    }
    return true;
}

std::int32_t HashBase::occupiedFrom(std::int32_t index) const {
    for (std::int32_t s = index < 0 ? 0 : index; s < size_; ++s)
        if (occupied(s)) return s;
    return -1;
}

// The slot at index itself is not looked at, because a position stands in the gap before its slot.
std::int32_t HashBase::occupiedBefore(std::int32_t index) const {
    for (std::int32_t s = (index > size_ ? size_ : index) - 1; s >= 0; --s)
        if (occupied(s)) return s;
    return -1;
}

// With elements in slots 3 and 8, next from 0 returns the one in 3 and leaves index 4; previous
// then returns that same element and leaves index 3.
Element HashBase::next(CltnPosition& pos) {
    const std::int32_t s = occupiedFrom(idx(pos));
    if (s < 0) {
        idx(pos) = size_;
        return 0;
    }
    idx(pos) = s + 1;
    return slotRef(s);
}

Element HashBase::previous(CltnPosition& pos) {
    const std::int32_t s = occupiedBefore(idx(pos));
    if (s < 0) {
        idx(pos) = 0;
        return 0;
    }
    idx(pos) = s;
    return slotRef(s);
}

Element HashBase::peekNext(CltnPosition& pos) {
    const std::int32_t s = occupiedFrom(idx(pos));
    return s < 0 ? 0 : slotRef(s);
}

Element HashBase::peekPrevious(CltnPosition& pos) {
    const std::int32_t s = occupiedBefore(idx(pos));
    return s < 0 ? 0 : slotRef(s);
}

Element HashBase::removeNext(CltnPosition& pos) {
    const std::int32_t s = occupiedFrom(idx(pos));
    if (s < 0) return 0;
    // The position is put at the emptied slot, so the following next goes on with the element
    // after it. removePrevious uses s + 1 to the same effect in the other direction.
    idx(pos) = s;
    return removeSlot(s);
}

Element HashBase::removePrevious(CltnPosition& pos) {
    const std::int32_t s = occupiedBefore(idx(pos));
    if (s < 0) return 0;
    idx(pos) = s + 1;
    return removeSlot(s);
}

Element HashBase::findNext(CltnPosition& pos, Element key) {
    std::int32_t found = -1, free = -1;
    probe(key, found, free);
    // Since keys are unique, one probe replaces a scan, but the match counts only if its slot lies
    // at or after the position. A match behind it is treated as none and sends the position to the
    // end.
    if (found >= 0 && found >= idx(pos)) {
        idx(pos) = found + 1;
        return slotRef(found);
    }
    idx(pos) = size_;
    return 0;
}

Element HashBase::findPrevious(CltnPosition& pos, Element key) {
    std::int32_t found = -1, free = -1;
    probe(key, found, free);
    if (found >= 0 && found < idx(pos)) {
        idx(pos) = found;
        return slotRef(found);
    }
    idx(pos) = 0;
    return 0;
}

template <class Accept>
Element HashBase::scanNext(CltnPosition& pos, Accept accept) {
    // The position is written only once the scan is over: just past the element on a hit,
    // otherwise at the end.
    for (std::int32_t s = occupiedFrom(idx(pos)); s >= 0; s = occupiedFrom(s + 1)) {
        if (accept(slotRef(s))) {
            idx(pos) = s + 1;
            return slotRef(s);
        }
    }
    idx(pos) = size_;
    return 0;
}

template <class Accept>
Element HashBase::scanPrevious(CltnPosition& pos, Accept accept) {
    for (std::int32_t s = occupiedBefore(idx(pos)); s >= 0; s = occupiedBefore(s)) {
        if (accept(slotRef(s))) {
            idx(pos) = s;
            return slotRef(s);
        }
    }
    idx(pos) = 0;
    return 0;
}

Element HashBase::findNextByCompare(CltnPosition& pos, CltnCompareFn f, void* user) {
    return scanNext(pos, [&](Element e) { return f(e, user) == 0; });
}

Element HashBase::findPreviousByCompare(CltnPosition& pos, CltnCompareFn f, void* user) {
    return scanPrevious(pos, [&](Element e) { return f(e, user) == 0; });
}

Element HashBase::findNextIf(CltnPosition& pos, CltnPredicate f, void* user) {
    return scanNext(pos, [&](Element e) { return f(e, user); });
}

Element HashBase::findPreviousIf(CltnPosition& pos, CltnPredicate f, void* user) {
    return scanPrevious(pos, [&](Element e) { return f(e, user); });
}

bool HashBase::forEach(CltnForEachFn f, void* user) const {
    for (std::int32_t s = 0; s < size_; ++s)
        if (occupied(s) && !f(slots_[static_cast<std::size_t>(s)], user)) return false;
    return true;
}

// ---- stored forms ------------------------------------------------------

std::ostream& HashBase::storeOnText(std::ostream& os) const {
    os << count_ << ' ' << limit_ << '\n';
    for (std::int32_t s = 0; s < size_; ++s)
        if (occupied(s)) ops_->storeText(slots_[static_cast<std::size_t>(s)], os);
    return os;
}

void HashBase::storeOnBinary(std::streambuf& sb) const {
    binWriteInt(sb, count_);
    binWriteInt(sb, size_);
    binWriteInt(sb, limit_);
    // The deleted marks are stored too, because on reading the elements return to their old slots
    // and probe paths may run across those marks. A table without slots ends after the three
    // numbers.
    if (size_ > 0) binWriteCharArray(sb, states_.data(), states_.size());
    for (std::int32_t s = 0; s < size_; ++s)
        if (occupied(s)) ops_->storeBinary(slots_[static_cast<std::size_t>(s)], sb);
}

void HashBase::readText(std::istream& is) {
    std::int32_t count = 0, limit = 0;
    is >> count >> limit;
    if (is.fail()) return;
    auto fail = [&] {
        removeAll();
        is.setstate(std::ios::badbit);
    };
    // Checked before reserve, so a damaged number cannot ask for a table beyond the limit. A count
    // above the stored limit is accepted, and the loop below then grows the table as it goes.
    if (count < 0 || limit < 0 || count > Max_Stored_Limit || limit > Max_Stored_Limit) {
        fail();
        return;
    }
    if (!reserve(limit)) {
        fail();
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const Element e = ops_->readText(is);
        if (!e) {
            fail();
            return;
        }
        if (count_ >= limit_ && !reserve(count_ * 2)) {
            // The element is not in the table yet, so removeAll inside fail would miss it.
            releaseOne(e);
            fail();
            return;
        }
        if (!insertNew(e)) {
            releaseOne(e);
            fail();
            return;
        }
    }
}

void HashBase::readBinary(std::streambuf& sb) {
    std::int32_t count = 0, size = 0, limit = 0;
    binReadInt(sb, count);
    binReadInt(sb, size);
    binReadInt(sb, limit);
    if (!Bin_IO_Ok || size <= 0) return;
    // The layout is taken as stored only when it is one this table could
    // have made: a valid size, room for the limit, matching counts and every
    // element where its probe finds it.
    if (!validSize(size) || size > tableSize(Max_Stored_Limit) || count < 0 || limit < count || limit >= size) {
        Bin_IO_Ok = 0;
        return;
    }
    std::vector<char> states = binReadCharNew(sb, static_cast<std::size_t>(size));
    if (states.size() != static_cast<std::size_t>(size)) {
        Bin_IO_Ok = 0;
        return;
    }
    std::int32_t occupiedCount = 0, deletedCount = 0, emptyCount = 0;
    for (char c : states) {
        if (c == State_Occupied)
            ++occupiedCount;
        else if (c == State_Deleted)
            ++deletedCount;
        else if (c == State_Empty)
            ++emptyCount;
        else {
            Bin_IO_Ok = 0;
            return;
        }
    }
    // An empty slot is what ends the probe for an absent key before it has gone through the whole
    // table.
    if (occupiedCount != count || emptyCount == 0) {
        Bin_IO_Ok = 0;
        return;
    }
    slots_.assign(static_cast<std::size_t>(size), 0);
    states_ = std::move(states);
    size_ = size;
    limit_ = limit;
    deleted_ = deletedCount;
    // count_ follows the elements read, so a failure releases just those.
    for (std::int32_t s = 0; s < size_; ++s) {
        if (!occupied(s)) continue;
        const Element e = ops_->readBinary(sb);
        if (!e) {
            // Slots from s on are marked occupied but hold no element yet, so only those before s
            // are released.
            for (std::int32_t r = s - 1; r >= 0; --r)
                if (occupied(r)) releaseOne(slotRef(r));
            slots_.clear();
            states_.clear();
            count_ = size_ = limit_ = deleted_ = 0;
            Bin_IO_Ok = 0;
            return;
        }
        slotRef(s) = e;
        ++count_;
    }
    // Runs after all elements are loaded, since probe compares against the ones along its path. A
    // result other than s means that the element cannot be reached from its hash or that another
    // one has the same key.
    for (std::int32_t s = 0; s < size_; ++s) {
        if (!occupied(s)) continue;
        const Element e = slotRef(s);
        const Element key = ops_->keyOf(e);
        std::int32_t found = -1, free = -1;
        probe(key, found, free);
        releaseKeyOf(e, key);
        if (found != s) {
            clear();
            Bin_IO_Ok = 0;
            return;
        }
    }
}

void HashBase::readFromText(std::istream& is) {
    detachCursors();
    clear();
    // Must follow clear, which still needs the old operations to release the old elements.
    ops_ = &Pointer_Element_Ops;
    readText(is);
}

void HashBase::readFromBinary(std::streambuf& sb) {
    detachCursors();
    clear();
    ops_ = &Pointer_Element_Ops;
    readBinary(sb);
}

// ---- registry indexes --------------------------------------------------

namespace {

const ClassDesc* desc(Element e) { return reinterpret_cast<const ClassDesc*>(e); }

std::uint32_t noHash(Element key) { return static_cast<std::uint32_t>(*reinterpret_cast<const std::int32_t*>(key)); }
// The key is the address of the id inside the descriptor, so a lookup has to pass a pointer to a
// 32-bit number, not the number itself.
Element noKeyOf(Element e) { return reinterpret_cast<Element>(&desc(e)->id); }
std::int32_t noCompare(Element e, Element key) {
    // Subtracts as unsigned because a signed difference could overflow; id 3 against key 5 gives
    // -2.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(desc(e)->id) -
                                     static_cast<std::uint32_t>(*reinterpret_cast<const std::int32_t*>(key)));
}
bool noMatches(Element e, Element key) { return desc(e)->id == *reinterpret_cast<const std::int32_t*>(key); }

std::uint32_t nameHash(Element key) {
    const char* s = reinterpret_cast<const char*>(key);
    // Hashes the characters, not the address, so a name stored elsewhere finds the class if its
    // text is equal.
    return hashString(s, static_cast<std::int32_t>(std::strlen(s)));
}
Element nameKeyOf(Element e) { return reinterpret_cast<Element>(desc(e)->name); }
std::int32_t nameCompare(Element e, Element key) { return std::strcmp(desc(e)->name, reinterpret_cast<const char*>(key)); }
bool nameMatches(Element e, Element key) { return nameCompare(e, key) == 0; }

const ElementOps& classNoOps() {
    static const ElementOps ops = [] {
        // Built at the first call, so the registries do not depend on the order in which static
        // objects of different source files are constructed. Entries not replaced here stay those
        // for plain pointers.
        ElementOps o = Pointer_Element_Ops;
        o.hash = noHash;
        o.keyOf = noKeyOf;
        o.compare = noCompare;
        o.matches = noMatches;
        return o;
    }();
    return ops;
}

const ElementOps& classNameOps() {
    static const ElementOps ops = [] {
        ElementOps o = Pointer_Element_Ops;
        o.hash = nameHash;
        o.keyOf = nameKeyOf;
        o.compare = nameCompare;
        o.matches = nameMatches;
        return o;
    }();
    return ops;
}

}  // namespace

ClassNoList::ClassNoList() : HashBase(&classNoOps()) {}
ClassNameList::ClassNameList() : HashBase(&classNameOps()) {}

ClassNameList& Class_Name_List() {
    static ClassNameList list;
    return list;
}

ClassNoList& Class_No_List() {
    static ClassNoList list;
    return list;
}
