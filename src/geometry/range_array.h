#pragma once
// One value interval per result component.
//
// Intervals beyond the count (up to the capacity) are kept empty; allEmpty
// summarises whether every interval in use is empty.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "geometry/boxes.h"

// The shared empty interval (0, 0, empty).
inline const Box1D Empty_Range{0, 0, 1};

class RangeArray {
public:
    // n intervals, all empty, room for max(n, capacity).
    explicit RangeArray(int n = 0, int capacity = 0);
    // Degenerate intervals [v, v] of the first n values.
    RangeArray(int n, std::span<const float> values, int capacity);
    // Intervals [min, max] (normalised); without maxs [min, min]; without
    // mins all empty.
    RangeArray(int n, std::span<const float> mins, std::span<const float> maxs, int capacity);

    void clear();
    bool resize(int n);

    void extend(std::span<const float> values);
    void extendBy(std::span<const float> mins, std::span<const float> maxs);
    void extendFirst(int n, std::span<const float> mins, std::span<const float> maxs);
    void copyFrom(const RangeArray& other);
    void intersect(const RangeArray& other);
    void uniteBoxes(std::span<const Box1D> boxes);
    void intersectBoxes(std::span<const Box1D> boxes);
    // Inline: the column ranges of a table are widened value by value.
    void uniteAt(int i, const Box1D& box) {
        if (i < 0 || i >= count_) return;
        items_[static_cast<std::size_t>(i)].unite(box);
        if (allEmpty_ && !box.empty) allEmpty_ = 0;
    }
    void intersectAt(int i, const Box1D& box);
    void uniteBounds(int n, std::span<const float> mins, std::span<const float> maxs);
    void uniteBounds(std::span<const float> mins, std::span<const float> maxs);

    // The bounds of intervals first, first + 1, … into out; entries beyond
    // the intervals in use are 0.
    void getMins(std::span<float> out, int first) const;
    void getMaxs(std::span<float> out, int first) const;
    void getMinMax(std::span<float> mins, std::span<float> maxs, int first) const;

    int count() const { return count_; }
    int capacity() const { return static_cast<int>(items_.size()); }
    bool allEmpty() const { return allEmpty_ != 0; }
    // Interval i, or Empty_Range outside the intervals in use.
    const Box1D& at(int i) const {
        if (i < 0 || i >= count_) return Empty_Range;
        return items_[static_cast<std::size_t>(i)];
    }

    bool operator==(const RangeArray& other) const;
    bool operator!=(const RangeArray& other) const { return !(*this == other); }

    void storeText(std::ostream& os) const;
    // Replaces the array; on a failed read it is left in the empty state.
    void readText(std::istream& is);
    void storeBinary(std::streambuf& sb) const;
    void readBinary(std::streambuf& sb);

    // Largest count or capacity a stream may ask for.
    static constexpr int Max_Read_Size = 1 << 16;

private:
    void updateAllEmpty();
    std::size_t used(std::size_t limit) const;

    std::vector<Box1D> items_;
    int count_ = 0;
    std::uint8_t allEmpty_ = 1;
};
