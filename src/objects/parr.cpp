// PArrBase: a growable array of element words kept as a ring buffer, so that
// adding or removing at either end moves nothing and a change in the middle
// moves only the shorter side.

#include "objects/parr.h"

#include <istream>
#include <new>
#include <ostream>

#include "objects/streams.h"

ClassDesc& PArrBase::Class_Desc() { return Registered_Class_Desc(15); }

namespace {
std::unique_ptr<Thing> readPArrText(std::istream& is) { return std::make_unique<PArrBase>(is, nullptr); }
std::unique_ptr<Thing> readPArrBinary(std::streambuf& sb) { return std::make_unique<PArrBase>(sb, nullptr); }
}  // namespace

TextReaderFn PArrBase::textReader() const { return readPArrText; }
BinaryReaderFn PArrBase::binaryReader() const { return readPArrBinary; }

// copyFrom expects an empty target, which the default member values provide here.
PArrBase::PArrBase(const PArrBase& other) : SeqCltnBase(other) { copyFrom(other); }

// The self test must come first, because clear() would otherwise discard the very elements about
// to be copied.
PArrBase& PArrBase::operator=(const PArrBase& other) {
    if (this == &other) return *this;
    detachCursors();
    clear();
    copyFrom(other);
    return *this;
}

PArrBase::PArrBase(std::istream& is, const ElementOps* ops) : SeqCltnBase(ops) { readText(is); }
PArrBase::PArrBase(std::streambuf& sb, const ElementOps* ops) : SeqCltnBase(ops) { readBinary(sb); }

// Positions are detached before the elements go, so that none is left tied to an array that no
// longer exists.
PArrBase::~PArrBase() {
    detachCursors();
    clear();
}

// Builds the copies in logical order, which unrolls a wrapped source, and installs them only when
// all are made. An empty source returns early and leaves the target as it is, so callers must have
// cleared it.
void PArrBase::copyFrom(const PArrBase& other) {
    if (other.isEmpty()) return;
    std::vector<Element> copies;
    copies.reserve(static_cast<std::size_t>(other.count_));
    for (std::int32_t i = 0; i < other.count_; ++i) {
        const Element c = other.ops_->copy ? other.ops_->copy(other.item(i)) : other.item(i);
        // An element whose copy comes back as zero is dropped, so the new array can be shorter
        // than its source.
        if (c) copies.push_back(c);
    }
    items_ = std::move(copies);
    // Capacity equals the count, leaving no spare slot; the next insertion has to reallocate.
    count_ = capacity_ = static_cast<std::int32_t>(items_.size());
    first_ = 0;
}

// Releases the elements and drops the buffer but leaves positions alone, so each caller detaches
// or resets them.
void PArrBase::clear() {
    if (ops_->release) {
        // Buffer order: the piece at the start, then the piece from first on.
        for (std::int32_t s = 0; s < capacity_; ++s) {
            // With capacity 8, first_ 6 and count_ 5, the tail holds slots 6 and 7 and the start
            // holds 5 - 2 = 3 elements, so slots 0, 1, 2, 6 and 7 are released in that order.
            const bool occupied = wraps() ? (s >= first_ || s < count_ - (capacity_ - first_))
                                          : (s >= first_ && s < first_ + count_);
            if (occupied) releaseOne(items_[static_cast<std::size_t>(s)]);
        }
    }
    items_.clear();
    items_.shrink_to_fit();
    count_ = capacity_ = first_ = 0;
}

void PArrBase::removeAll() {
    clear();
    // Positions stay attached here, unlike in the destructor, and index 0 is the only valid one in
    // an empty array.
    forEachPosition([](CltnPosition& p) { idx(p) = 0; });
}

Element PArrBase::slotValue(std::int32_t s) const {
    if (s < 0 || s >= capacity_) return 0;
    return items_[static_cast<std::size_t>(s)];
}

// Sets the capacity to n exactly, so it can also shrink the buffer, though never below the count.
// On an allocation failure it returns false with the old buffer untouched, because the new one is
// built on the side.
bool PArrBase::reserve(std::int32_t n) {
    if (n < count_) n = count_;
    if (n == capacity_) return true;
    std::vector<Element> buffer;
    try {
        buffer.assign(static_cast<std::size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // Reading through item() still uses the old layout, so the elements land in logical order and
    // first_ can become 0 afterwards.
    for (std::int32_t i = 0; i < count_; ++i) buffer[static_cast<std::size_t>(i)] = item(i);
    items_ = std::move(buffer);
    capacity_ = n;
    first_ = 0;
    return true;
}

// Opens a gap at logical index i by moving the elements before it back one slot or those after it
// forward one. Inserting at either end moves nothing. In a wrapped buffer the choice depends on
// which piece holds i, otherwise on which side is shorter.
Element PArrBase::insertAt(std::int32_t i, Element e) {
    if (!e || i < 0 || i > count_) return 0;
    // Growing must precede the choice of side, because reserve() lays the buffer out afresh from
    // slot 0. If it fails, nothing has changed yet.
    if (count_ >= capacity_ && !reserve(growCapacity(count_, 1))) return 0;
    bool moveBefore;
    if (i == 0)
        moveBefore = true;
    else if (i == count_)
        moveBefore = false;
    else if (wraps())
        moveBefore = slot(i) >= first_;
    else
        moveBefore = count_ - i > i;
    if (moveBefore) {
        // With capacity 8, first_ 0 and count_ 5, inserting at 1 takes this branch since 4 > 1:
        // first_ becomes 7, the old element 0 moves from slot 0 to slot 7, and the new one goes
        // into slot 0.
        const std::int32_t oldFirst = first_;
        first_ = first_ == 0 ? capacity_ - 1 : first_ - 1;
        for (std::int32_t j = 0; j < i; ++j) {
            // slot() already uses the new first_, so the source slot is worked out from the old
            // one. Going upwards reads each element before its slot is overwritten.
            const std::int32_t from = j < capacity_ - oldFirst ? oldFirst + j : j - (capacity_ - oldFirst);
            item(j) = items_[static_cast<std::size_t>(from)];
        }
    } else {
        // Going downwards keeps each element from being overwritten before it has moved; the slot
        // after the last element is free at this point.
        for (std::int32_t j = count_ - 1; j >= i; --j) item(j + 1) = item(j);
    }
    item(i) = e;
    ++count_;
    // Positions beyond i keep facing the same element. One exactly at i stays put and so now has
    // the new element next.
    forEachPosition([i](CltnPosition& p) {
        if (idx(p) > i) ++idx(p);
    });
    return e;
}

// Closes the gap from one side, as insertAt() opens it. Removing the first element only advances
// first_ and removing the last only lowers the count. A vacated slot keeps its old word, so only
// slots inside the occupied range carry meaning.
Element PArrBase::removeAt(std::int32_t i) {
    if (i < 0 || i >= count_) return 0;
    const Element e = item(i);
    if (i == 0) {
        first_ = first_ + 1 == capacity_ ? 0 : first_ + 1;
    } else if (i != count_ - 1) {
        bool moveBefore;
        if (wraps())
            moveBefore = slot(i) >= first_;
        else
            moveBefore = i < count_ - i;
        if (moveBefore) {
            // The elements before i move up one slot, which leaves the old first slot unused;
            // first_ then steps past it.
            for (std::int32_t j = i; j > 0; --j) item(j) = item(j - 1);
            first_ = first_ + 1 == capacity_ ? 0 : first_ + 1;
        } else {
            for (std::int32_t j = i; j < count_ - 1; ++j) item(j) = item(j + 1);
        }
    }
    --count_;
    // A position at i is not moved: the element that followed the removed one has slid to index i.
    forEachPosition([i](CltnPosition& p) {
        if (idx(p) > i) --idx(p);
    });
    // Release comes last, when the count, layout and positions already agree with the removal.
    releaseOne(e);
    return e;
}

// insertAt() leaves positions at i in front of the new element, so every one of them is advanced
// here to end up behind it.
Element PArrBase::insertPrevious(CltnPosition& pos, Element e) {
    const std::int32_t i = idx(pos);
    if (!insertAt(i, e)) return 0;
    bool moved = false;
    forEachPosition([&](CltnPosition& p) {
        if (idx(p) == i) {
            ++idx(p);
            if (&p == &pos) moved = true;
        }
    });
    // Covers a pos that the walk over positions did not visit; the flag prevents a second step for
    // one that it did.
    if (!moved && idx(pos) == i) ++idx(pos);
    return e;
}

Element PArrBase::at(std::int32_t i) {
    if (i < 0 || i >= count_) return 0;
    return item(i);
}

// Neither the count nor any position changes. The new element is in place before the old one is
// released.
Element PArrBase::replaceAt(std::int32_t i, Element e) {
    if (!e || i < 0 || i >= count_) return 0;
    const Element old = item(i);
    item(i) = e;
    releaseOne(old);
    return old;
}

Element PArrBase::replace(Element key, Element e) {
    if (!e) return 0;
    for (std::int32_t i = 0; i < count_; ++i)
        if (ops_->matches(item(i), key)) return replaceAt(i, e);
    return 0;
}

// A miss is reported as count_, not -1; find() and remove() depend on that by testing i < count_.
std::int32_t PArrBase::indexOf(Element key) {
    for (std::int32_t i = 0; i < count_; ++i)
        if (ops_->matches(item(i), key)) return i;
    return count_;
}

Element PArrBase::find(Element key) {
    const std::int32_t i = indexOf(key);
    return i < count_ ? item(i) : 0;
}

Element PArrBase::remove(Element key) {
    const std::int32_t i = indexOf(key);
    return i < count_ ? removeAt(i) : 0;
}

Element PArrBase::findIf(CltnPredicate f, void* user) {
    for (std::int32_t i = 0; i < count_; ++i)
        if (f(item(i), user)) return item(i);
    return 0;
}

bool PArrBase::forEach(CltnForEachFn f, void* user) const {
    for (std::int32_t i = 0; i < count_; ++i)
        if (!f(item(i), user)) return false;
    return true;
}

bool PArrBase::swap(std::int32_t i, std::int32_t j) {
    if (i < 0 || j < 0 || i >= count_ || j >= count_) return false;
    std::swap(item(i), item(j));
    return true;
}

// Takes one element out and shifts those between by one: move(0, 2) on A B C D gives B C A D.
// Positions keep their indexes, so they may face another element afterwards.
bool PArrBase::move(std::int32_t from, std::int32_t to) {
    if (from < 0 || to < 0 || from >= count_ || to >= count_) return false;
    const Element e = item(from);
    if (from < to)
        for (std::int32_t j = from; j < to; ++j) item(j) = item(j + 1);
    else
        for (std::int32_t j = from; j > to; --j) item(j) = item(j - 1);
    item(to) = e;
    return true;
}

// Clamps the index and tells whether it fitted: with 5 elements, 9 puts the position at 5 and -2
// puts it at 0, both returning false, while 5 itself is valid and means the end.
bool PArrBase::setPosition(CltnPosition& pos, std::int32_t index) {
    if (index <= 0) {
        idx(pos) = 0;
        return index == 0;
    }
    idx(pos) = index < count_ ? index : count_;
    return count_ >= index;
}

void PArrBase::copyPosition(CltnPosition& dest, const CltnPosition& src) { idx(dest) = idx(src); }

Element PArrBase::next(CltnPosition& pos) {
    if (idx(pos) >= count_) return 0;
    return item(idx(pos)++);
}

Element PArrBase::previous(CltnPosition& pos) {
    if (idx(pos) <= 0) return 0;
    return item(--idx(pos));
}

template <class Accept>
Element PArrBase::scanNext(CltnPosition& pos, Accept accept) {
    // A hit leaves the position just past the element, so a repeated call carries on with the next
    // one.
    for (std::int32_t i = idx(pos) < 0 ? 0 : idx(pos); i < count_; ++i) {
        if (accept(item(i))) {
            idx(pos) = i + 1;
            return item(i);
        }
    }
    // A miss parks the position at the end, and the starting point is lost.
    idx(pos) = count_;
    return 0;
}

template <class Accept>
Element PArrBase::scanPrevious(CltnPosition& pos, Accept accept) {
    // The mirror of scanNext(): a hit leaves the position in front of the element found, a miss
    // leaves it at the start.
    for (std::int32_t i = (idx(pos) > count_ ? count_ : idx(pos)) - 1; i >= 0; --i) {
        if (accept(item(i))) {
            idx(pos) = i;
            return item(i);
        }
    }
    idx(pos) = 0;
    return 0;
}

Element PArrBase::findNext(CltnPosition& pos, Element key) {
    return scanNext(pos, [&](Element e) { return ops_->matches(e, key); });
}

Element PArrBase::findPrevious(CltnPosition& pos, Element key) {
    return scanPrevious(pos, [&](Element e) { return ops_->matches(e, key); });
}

Element PArrBase::findNextIf(CltnPosition& pos, CltnPredicate f, void* user) {
    return scanNext(pos, [&](Element e) { return f(e, user); });
}

Element PArrBase::findPreviousIf(CltnPosition& pos, CltnPredicate f, void* user) {
    return scanPrevious(pos, [&](Element e) { return f(e, user); });
}

// First index in [lo, hi) whose element does not order before the sought one.
template <class Cmp>
std::int32_t PArrBase::lowerBound(std::int32_t lo, std::int32_t hi, Cmp cmp) const {
    while (lo < hi) {
        // Halving the distance avoids adding two large indexes, which could overflow.
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (cmp(item(mid)) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// First index in [lo, hi) whose element orders after the sought one.
template <class Cmp>
std::int32_t PArrBase::upperBound(std::int32_t lo, std::int32_t hi, Cmp cmp) const {
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (cmp(item(mid)) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// A binary search, so the array must already be sorted in the order that f expresses; f returns a
// negative value for elements before the sought one. Among equals the first is returned.
Element PArrBase::findByCompare(CltnCompareFn f, void* user) {
    auto cmp = [&](Element e) { return f(e, user); };
    const std::int32_t i = lowerBound(0, count_, cmp);
    return (i < count_ && cmp(item(i)) == 0) ? item(i) : 0;
}

Element PArrBase::findNextByCompare(CltnPosition& pos, CltnCompareFn f, void* user) {
    auto cmp = [&](Element e) { return f(e, user); };
    const std::int32_t from = idx(pos) < 0 ? 0 : idx(pos);
    // Only elements from the position onwards are searched, so repeated calls step through a run
    // of equals one by one.
    const std::int32_t i = lowerBound(from, count_, cmp);
    if (i < count_ && cmp(item(i)) == 0) {
        idx(pos) = i + 1;
        return item(i);
    }
    // On a miss the position moves to the point where the sought element would belong, not to the
    // end as in scanNext().
    idx(pos) = i;
    return 0;
}

Element PArrBase::findPreviousByCompare(CltnPosition& pos, CltnCompareFn f, void* user) {
    auto cmp = [&](Element e) { return f(e, user); };
    const std::int32_t to = idx(pos) > count_ ? count_ : idx(pos);
    // upperBound() yields the index after the last equal element before the position, hence the
    // test of i - 1.
    const std::int32_t i = upperBound(0, to, cmp);
    if (i > 0 && cmp(item(i - 1)) == 0) {
        idx(pos) = i - 1;
        return item(i - 1);
    }
    idx(pos) = i;
    return 0;
}

Element PArrBase::findSorted(Element key, KeyCompare f, std::int32_t* indexOut) const {
    auto report = [&](std::int32_t i) {
        if (indexOut) *indexOut = i;
    };
    // Guards the look at the last element below, whose index would be -1 here.
    if (count_ == 0) {
        report(0);
        return 0;
    }
    // Testing the last element first settles a key beyond the end with a single comparison.
    const int cl = f(item(count_ - 1), key);
    if (cl < 0) {
        report(count_);
        return 0;
    }
    if (cl == 0) {
        report(count_ - 1);
        return item(count_ - 1);
    }
    const int cf = f(item(0), key);
    if (cf >= 0) {
        report(0);
        return cf == 0 ? item(0) : 0;
    }
    std::int32_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::int32_t mid = (lo + hi) >> 1;
        const int c = f(item(mid), key);
        if (c == 0) {
            std::int32_t i = mid;
            while (i > 0 && f(item(i - 1), key) == 0) --i;
            report(i);
            return item(mid);
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // No element matched; lo is the index at which inserting the key would keep the order.
    report(lo);
    return 0;
}

Element PArrBase::addSorted(Element e) {
    if (!e) return 0;
    const Element key = ops_->keyOf(e);
    // The upper bound puts a new element after its equals: adding 5 to 3 5 8 gives index 2.
    const std::int32_t i = upperBound(0, count_, [&](Element x) { return ops_->compare(x, key); });
    // The key is needed only for the search, so it is given back before the insertion.
    releaseKeyOf(e, key);
    return insertAt(i, e);
}

Element PArrBase::removeSorted(Element key) {
    auto cmp = [&](Element x) { return ops_->compare(x, key); };
    // The lower bound picks the first of several equal elements, and only that one is removed.
    const std::int32_t i = lowerBound(0, count_, cmp);
    if (i < count_ && cmp(item(i)) == 0) return removeAt(i);
    return 0;
}

// A merge sort of our own: safe with any comparison, also one that is not
// a consistent order.
template <class Less>
void PArrBase::mergeSort(Less less) {
    if (count_ > 1 && wraps()) {
        // The order is about to change: the piece at the end of the buffer
        // follows the piece at the start.
        std::vector<Element> linear;
        linear.reserve(static_cast<std::size_t>(count_));
        // The elements that do not fit between first_ and the buffer's end: with capacity 8,
        // first_ 6 and count_ 5 that is 5 - 2 = 3.
        const std::int32_t startPiece = count_ - (capacity_ - first_);
        for (std::int32_t s = 0; s < startPiece; ++s) linear.push_back(items_[static_cast<std::size_t>(s)]);
        for (std::int32_t s = first_; s < capacity_; ++s) linear.push_back(items_[static_cast<std::size_t>(s)]);
        std::copy(linear.begin(), linear.end(), items_.begin());
        first_ = 0;
    }
    if (count_ > 1) {
        // The elements are contiguous from here on, either because they never wrapped or because
        // they were just laid out from slot 0.
        const auto begin = items_.begin() + first_;
        std::vector<Element> a(begin, begin + count_);
        std::vector<Element> b(a.size());
        // Merges runs of doubling width: 5 elements take passes of width 1, 2 and 4. After each
        // pass a holds the merged result.
        for (std::size_t width = 1; width < a.size(); width *= 2) {
            for (std::size_t lo = 0; lo < a.size(); lo += 2 * width) {
                // Clamping both bounds keeps a short last run inside the array, whatever less()
                // answers. The right element is taken only when strictly less, so ties keep their
                // order from a.
                const std::size_t mid = std::min(lo + width, a.size());
                const std::size_t hi = std::min(lo + 2 * width, a.size());
                std::size_t i = lo, j = mid, k = lo;
                while (i < mid && j < hi) b[k++] = less(a[j], a[i]) ? a[j++] : a[i++];
                while (i < mid) b[k++] = a[i++];
                while (j < hi) b[k++] = a[j++];
            }
            a.swap(b);
        }
        std::copy(a.begin(), a.end(), begin);
    }
    // The old indexes say nothing about the new order, so all positions go back to the start.
    forEachPosition([](CltnPosition& p) { idx(p) = 0; });
}

void PArrBase::sort() {
    mergeSort([this](Element a, Element b) { return compareElements(a, b) < 0; });
}

void PArrBase::sortBy(PairCompare f) {
    mergeSort([f](Element a, Element b) { return f(a, b) < 0; });
}

// ---- stored forms ------------------------------------------------------

std::ostream& PArrBase::storeFieldsText(std::ostream& os) const {
    // first_ is not stored: elements are written in logical order, and a reader rebuilds the array
    // from slot 0. The readers expect the count before the capacity.
    os << count_ << ' ' << capacity_ << '\n';
    for (std::int32_t i = 0; i < count_; ++i) ops_->storeText(item(i), os);
    return os;
}

void PArrBase::storeFieldsBinary(std::streambuf& sb) const {
    binWriteInt(sb, count_);
    binWriteInt(sb, capacity_);
    for (std::int32_t i = 0; i < count_; ++i) ops_->storeBinary(item(i), sb);
}

// Takes the elements read (at least as many slots as elements); false on an
// allocation failure, with the elements released.
bool PArrBase::fill(std::vector<Element>& read, std::int32_t capacity) {
    const auto count = static_cast<std::int32_t>(read.size());
    try {
        // If resize() throws, the vector still holds the elements read, so the handler can release
        // them, last one first.
        read.resize(static_cast<std::size_t>(capacity), 0);
    } catch (const std::bad_alloc&) {
        for (auto it = read.rbegin(); it != read.rend(); ++it) releaseOne(*it);
        return false;
    }
    count_ = count;
    items_ = std::move(read);
    capacity_ = capacity;
    first_ = 0;
    return true;
}

void PArrBase::readText(std::istream& is) {
    std::int32_t count = 0, capacity = 0;
    is >> count >> capacity;
    if (is.fail()) {
        is.setstate(std::ios::badbit);
        return;
    }
    // An array without a buffer stores capacity 0; reading it leaves the array empty and raises no
    // error.
    if (capacity <= 0) return;
    // A count beyond the capacity, or a capacity no array here reaches, is
    // not a stored array.
    if (count < 0 || count > capacity || capacity > Max_Stored_Capacity) {
        is.setstate(std::ios::badbit);
        return;
    }
    std::vector<Element> read;
    // Elements collect in a local vector and reach the array only through fill(), so a failure
    // halfway releases them and leaves the array empty.
    for (std::int32_t i = 0; i < count; ++i) {
        const Element e = ops_->readText(is);
        if (!e) {
            for (auto it = read.rbegin(); it != read.rend(); ++it) releaseOne(*it);
            is.setstate(std::ios::badbit);
            return;
        }
        read.push_back(e);
    }
    if (!fill(read, capacity)) is.setstate(std::ios::badbit);
}

void PArrBase::readBinary(std::streambuf& sb) {
    std::int32_t count = 0, capacity = 0;
    binReadInt(sb, count);
    binReadInt(sb, capacity);
    // Errors travel through the global Bin_IO_Ok instead of a stream state; the two numbers are
    // not used unless it is still set.
    if (!Bin_IO_Ok) return;
    if (capacity <= 0) return;
    if (count < 0 || count > capacity || capacity > Max_Stored_Capacity) {
        Bin_IO_Ok = 0;
        return;
    }
    std::vector<Element> read;
    for (std::int32_t i = 0; i < count; ++i) {
        const Element e = ops_->readBinary(sb);
        if (!e) {
            for (auto it = read.rbegin(); it != read.rend(); ++it) releaseOne(*it);
            Bin_IO_Ok = 0;
            return;
        }
        read.push_back(e);
    }
    if (!fill(read, capacity)) Bin_IO_Ok = 0;
}

void PArrBase::readFromText(std::istream& is) {
    detachCursors();
    clear();
    // The switch has to follow clear(), which needs the old operations to release the old
    // elements, and precede reading, which uses the new ones.
    ops_ = &Pointer_Element_Ops;
    readText(is);
}

void PArrBase::readFromBinary(std::streambuf& sb) {
    detachCursors();
    clear();
    ops_ = &Pointer_Element_Ops;
    readBinary(sb);
}
