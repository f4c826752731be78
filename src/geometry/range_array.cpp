// Value interval arrays.

#include "geometry/range_array.h"

#include <algorithm>
#include <istream>
#include <ostream>

// The storage is sized once to the larger of n and capacity, and every slot starts empty, so n = 2
// with capacity = 5 gives five empty intervals of which two are in use. A negative n counts as 0.
// When neither argument is positive, the member defaults stand: no storage, count 0 and the flag
// set.
RangeArray::RangeArray(int n, int capacity) {
    const int cap = std::max(n, capacity);
    if (cap <= 0) return;
    items_.assign(static_cast<std::size_t>(cap), Empty_Range);
    count_ = std::max(n, 0);
}

RangeArray::RangeArray(int n, std::span<const float> values, int capacity) : RangeArray(n, capacity) {
    if (count_ > 0 && !values.empty()) {
        // Values beyond the count are ignored, and intervals without a value stay empty: n = 3
        // with two values leaves the third one empty.
        for (std::size_t i = 0; i < used(values.size()); ++i) items_[i] = Box1D(values[i], values[i], 0);
        // The guard ensures that at least one interval was filled, so the flag can be cleared
        // without a scan.
        allEmpty_ = 0;
    }
}

RangeArray::RangeArray(int n, std::span<const float> mins, std::span<const float> maxs, int capacity)
    : RangeArray(n, capacity) {
    if (count_ <= 0 || mins.empty()) return;
    for (std::size_t i = 0; i < used(mins.size()); ++i) {
        // A maximum may be missing or smaller than its minimum: mins {5, 2} with maxs {1} give [1,
        // 5] and [2, 2].
        const float hi = i < maxs.size() ? maxs[i] : mins[i];
        items_[i] = Box1D(std::min(mins[i], hi), std::max(mins[i], hi), 0);
    }
    allEmpty_ = 0;
}

// Limits a loop to the intervals in use and to the length of the other operand. The cast needs
// count_ to be non-negative, which the constructor and resize ensure with max(n, 0).
std::size_t RangeArray::used(std::size_t limit) const {
    return std::min(static_cast<std::size_t>(count_), limit);
}

// Drops the storage as well as the count, so the capacity becomes 0 and a later resize to a
// positive n returns false.
void RangeArray::clear() {
    items_.clear();
    count_ = 0;
    allEmpty_ = 1;
}

bool RangeArray::resize(int n) {
    // Resizing works only within the existing storage and never allocates; on refusal nothing has
    // changed.
    if (n > capacity()) return false;
    count_ = std::max(n, 0);
    // Slots past the new count are reset so that growing again cannot bring back old bounds: after
    // shrinking from 4 to 2, a resize to 4 finds intervals 2 and 3 empty.
    for (std::size_t i = static_cast<std::size_t>(count_); i < items_.size(); ++i) items_[i] = Empty_Range;
    updateAllEmpty();
    return true;
}

void RangeArray::updateAllEmpty() {
    allEmpty_ = 1;
    // Only the intervals in use are scanned, so with a count of 0 the flag stays set.
    for (std::size_t i = 0; i < used(items_.size()); ++i)
        if (!items_[i].empty) allEmpty_ = 0;
}

void RangeArray::extend(std::span<const float> values) {
    if (values.empty() || count_ <= 0) return;
    for (std::size_t i = 0; i < used(values.size()); ++i) items_[i].extend(values[i]);
    allEmpty_ = 0;
}

void RangeArray::extendBy(std::span<const float> mins, std::span<const float> maxs) {
    extendFirst(count_, mins, maxs);
}

void RangeArray::extendFirst(int n, std::span<const float> mins, std::span<const float> maxs) {
    if (n <= 0 || mins.empty() || count_ <= 0) return;
    // The shortest of the count, mins and n decides: a count of 2, five mins and n = 3 widen two
    // intervals. A shorter maxs does not shorten the loop; those intervals take in their minimum
    // alone.
    const std::size_t k = std::min(used(mins.size()), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < k; ++i) {
        items_[i].extend(mins[i]);
        if (i < maxs.size()) items_[i].extend(maxs[i]);
    }
    allEmpty_ = 0;
}

// Unites the other array's intervals into this one instead of overwriting them. The count stays as
// it is, so surplus intervals of the other array are dropped.
void RangeArray::copyFrom(const RangeArray& other) {
    if (other.allEmpty() || other.count_ <= 0 || other.items_.empty()) return;
    for (std::size_t i = 0; i < used(static_cast<std::size_t>(other.count_)); ++i) items_[i].unite(other.items_[i]);
    updateAllEmpty();
}

void RangeArray::intersect(const RangeArray& other) {
    if (allEmpty() || other.items_.empty()) return;
    // Intervals past the other array's count are left untouched, not emptied.
    for (std::size_t i = 0; i < used(static_cast<std::size_t>(other.count_)); ++i)
        items_[i].intersect(other.items_[i]);
    // An intersection can empty the last non-empty interval, so the flag has to be worked out
    // again.
    updateAllEmpty();
}

void RangeArray::uniteBoxes(std::span<const Box1D> boxes) {
    if (boxes.empty()) return;
    for (std::size_t i = 0; i < used(boxes.size()); ++i) items_[i].unite(boxes[i]);
    updateAllEmpty();
}

void RangeArray::intersectBoxes(std::span<const Box1D> boxes) {
    if (allEmpty() || boxes.empty()) return;
    for (std::size_t i = 0; i < used(boxes.size()); ++i) items_[i].intersect(boxes[i]);
    updateAllEmpty();
}

void RangeArray::intersectAt(int i, const Box1D& box) {
    if (allEmpty() || i < 0 || i >= count_) return;
    items_[static_cast<std::size_t>(i)].intersect(box);
    updateAllEmpty();
}

void RangeArray::uniteBounds(int n, std::span<const float> mins, std::span<const float> maxs) {
    if (mins.empty() || allEmpty() || n <= 0) return;
    const std::size_t k = std::min(used(mins.size()), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < k; ++i) {
        if (i < maxs.size())
            items_[i].unite(Box1D(std::min(mins[i], maxs[i]), std::max(mins[i], maxs[i]), 0));
        else
            items_[i].extend(mins[i]);
    }
    updateAllEmpty();
}

void RangeArray::uniteBounds(std::span<const float> mins, std::span<const float> maxs) {
    uniteBounds(count_, mins, maxs);
}

void RangeArray::getMins(std::span<float> out, int first) const {
    for (std::size_t k = 0; k < out.size(); ++k) {
        // The sum is formed in long long so that a large first cannot overflow int. A negative
        // first is allowed: first = -1 with two intervals and three outputs gives 0, then the
        // bounds of intervals 0 and 1.
        const long long i = static_cast<long long>(first) + static_cast<long long>(k);
        out[k] = i >= 0 && i < count_ ? items_[static_cast<std::size_t>(i)].lo : 0.0f;
    }
}

void RangeArray::getMaxs(std::span<float> out, int first) const {
    for (std::size_t k = 0; k < out.size(); ++k) {
        const long long i = static_cast<long long>(first) + static_cast<long long>(k);
        out[k] = i >= 0 && i < count_ ? items_[static_cast<std::size_t>(i)].hi : 0.0f;
    }
}

void RangeArray::getMinMax(std::span<float> mins, std::span<float> maxs, int first) const {
    getMins(mins, first);
    getMaxs(maxs, first);
}

// Capacity takes no part in the comparison, and two all-empty arrays of the same count are equal
// without a look at their bounds.
bool RangeArray::operator==(const RangeArray& o) const {
    if (allEmpty_ != o.allEmpty_ || count_ != o.count_) return false;
    if (allEmpty() || count_ == 0) return true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) {
        const Box1D &a = items_[i], &b = o.items_[i];
        if (a.empty != b.empty || a.lo != b.lo || a.hi != b.hi) return false;
    }
    return true;
}

void RangeArray::storeText(std::ostream& os) const {
    // The header holds flag, count and capacity in the order readText expects; only the intervals
    // in use follow.
    os << static_cast<unsigned>(allEmpty_) << ' ' << count_ << ' ' << capacity() << '\n';
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) items_[i].storeText(os);
}

void RangeArray::readText(std::istream& is) {
    clear();
    unsigned flag = 0;
    int n = 0, cap = 0;
    is >> flag >> n >> cap;
    // The sizes are checked before anything is allocated from them. A negative capacity passes,
    // because the constructor takes the larger of the two numbers.
    if (!is || n < 0 || n > Max_Read_Size || cap > Max_Read_Size) {
        is.setstate(std::ios::failbit);
        return;
    }
    *this = RangeArray(n, cap);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) items_[i].readText(is);
    allEmpty_ = flag != 0 ? 1 : 0;
    if (!is) clear();
}
