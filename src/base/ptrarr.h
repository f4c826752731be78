#pragma once
// Growable array of item pointers, the list type of all plain-record code
// (actions, load cases, load pictures, checks, collectives, pick records …).
//
// The array never owns its items. It keeps `count` items in use in slots
// 0 .. count − 1 (items inside the count may be null) and `capacity` slots
// in all; every slot from count on is null. When a slot at index i ≥ capacity
// must be stored, the capacity grows to the larger of i + 1 and
// capacity + 10 (for an insertion into a full array: count + 1 and
// capacity + 10). A failed growth leaves the array unchanged and is reported
// by the result.
//
// PtrArr<> holds untyped pointers; PtrArr<T> holds T*.

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

template <class T = void>
class PtrArr {
public:
    PtrArr() = default;
    explicit PtrArr(int first_capacity) { set_capacity(first_capacity); }

    int count() const { return count_; }
    int capacity() const { return static_cast<int>(slots_.size()); }

    T* get(int index) const { return index >= 0 && index < count_ ? slots_[static_cast<std::size_t>(index)] : nullptr; }

    // Exactly `n` slots (none for n ≤ 0, which also empties the array); the
    // count is cut to the capacity. False when memory is short (unchanged).
    bool set_capacity(int n) {
        if (n <= 0) {
            clear();
            return true;
        }
        if (!resize_slots(n)) return false;
        count_ = std::min(count_, n);
        return true;
    }

    void clear() {
        std::vector<T*>().swap(slots_);
        count_ = 0;
    }

    // Grows the slots so that `needed` of them exist, by the growth rule.
    bool reserve_for(long long needed) {
        if (needed <= capacity()) return true;
        long long grown = std::max<long long>(needed, capacity() + 10LL);
        if (grown > INT_MAX) return false;
        return resize_slots(static_cast<int>(grown));
    }

    // The slots 0 .. count − 1 (for sorting and searching).
    T** begin() { return slots_.data(); }
    T** end() { return slots_.data() + count_; }
    T* const* begin() const { return slots_.data(); }
    T* const* end() const { return slots_.data() + count_; }

    // Stores without bounds beyond the count; used by the free functions.
    T*& slot(int index) { return slots_[static_cast<std::size_t>(index)]; }
    void set_count(int n) { count_ = n; }

private:
    bool resize_slots(int n) {
        try {
            slots_.resize(static_cast<std::size_t>(n), nullptr);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }

    std::vector<T*> slots_;
    int count_ = 0;
};

// A new array with that many null slots (none for a capacity ≤ 0); null
// when memory is short.
template <class T = void>
std::unique_ptr<PtrArr<T>> New_PtrArr(int first_capacity) {
    auto arr = std::make_unique<PtrArr<T>>();
    if (!arr->set_capacity(first_capacity)) return nullptr;
    return arr;
}

// The same on an array the caller holds; 1, or 0 when memory is short.
template <class T>
int Init_PtrArr(PtrArr<T>& arr, int first_capacity) {
    arr.clear();
    return arr.set_capacity(first_capacity) ? 1 : 0;
}

// Releases the slots; count and capacity 0.
template <class T>
void Clear_PtrArr(PtrArr<T>& arr) {
    arr.clear();
}

template <class T>
void Delete_PtrArr(std::unique_ptr<PtrArr<T>>& arr) {
    arr.reset();
}

// 1, or 0 when memory is short (unchanged).
template <class T>
int Set_PtrArr_Capacity(PtrArr<T>& arr, int capacity) {
    return arr.set_capacity(capacity) ? 1 : 0;
}

template <class T>
int Count_PtrArr(const PtrArr<T>& arr) {
    return arr.count();
}

template <class T>
int Capacity_PtrArr(const PtrArr<T>& arr) {
    return arr.capacity();
}

// The item, or null when the index is negative or not below the count.
template <class T>
T* Get_PtrArr_Item(const PtrArr<T>& arr, int index) {
    return arr.get(index);
}

// Stores the item at the index, growing by the rule. Inside the count it
// returns the item it replaced; at or beyond the count it sets the count to
// index + 1 and returns null. A negative index or a failed growth returns
// null and changes nothing.
template <class T>
T* Set_PtrArr_Item(PtrArr<T>& arr, int index, T* item) {
    if (index < 0) return nullptr;
    if (index < arr.count()) {
        T* old = arr.slot(index);
        arr.slot(index) = item;
        return old;
    }
    if (!arr.reserve_for(index + 1LL)) return nullptr;
    arr.slot(index) = item;
    arr.set_count(index + 1);
    return nullptr;
}

// Inside the count: moves the items from the index on up one slot and stores
// the item there. At or beyond the count: as Set_PtrArr_Item. Returns the
// item, or null for a negative index or a failed growth (nothing changed).
template <class T>
T* Insert_PtrArr_Item(PtrArr<T>& arr, int index, T* item) {
    if (index < 0) return nullptr;
    if (index >= arr.count()) {
        if (!arr.reserve_for(index + 1LL)) return nullptr;
        Set_PtrArr_Item(arr, index, item);
        return item;
    }
    if (!arr.reserve_for(arr.count() + 1LL)) return nullptr;
    const int n = arr.count();
    std::move_backward(arr.begin() + index, arr.begin() + n, arr.begin() + n + 1);
    arr.slot(index) = item;
    arr.set_count(n + 1);
    return item;
}

// Takes the item out and moves the following items down; the freed last slot
// is nulled. Null when the index is negative or not below the count.
template <class T>
T* Remove_PtrArr_Item(PtrArr<T>& arr, int index) {
    if (index < 0 || index >= arr.count()) return nullptr;
    T* item = arr.slot(index);
    const int n = arr.count();
    std::move(arr.begin() + index + 1, arr.begin() + n, arr.begin() + index);
    arr.slot(n - 1) = nullptr;
    arr.set_count(n - 1);
    return item;
}

// Sorts the items by cmp(a, b) (negative, zero, positive), given two non-null
// items; null items go behind all others.
template <class T, class Cmp>
void Sort_PtrArr(PtrArr<T>& arr, Cmp cmp) {
    if (arr.count() < 2) return;
    std::stable_sort(arr.begin(), arr.end(), [&cmp](T* a, T* b) {
        if (!a || !b) return a != nullptr && b == nullptr;
        return cmp(a, b) < 0;
    });
}

// Linear search for the first item with match(item, key) non-zero. Stores its
// index and returns it; otherwise stores the count and returns null.
template <class T, class K, class Match>
T* Find_PtrArr_Item(const PtrArr<T>& arr, const K& key, Match match, int* index = nullptr) {
    for (int i = 0; i < arr.count(); ++i) {
        if (match(arr.get(i), key)) {
            if (index) *index = i;
            return arr.get(i);
        }
    }
    if (index) *index = arr.count();
    return nullptr;
}

// Linear search for the first item with cmp(item, key) == 0; as
// Find_PtrArr_Item otherwise.
template <class T, class K, class Cmp>
T* Search_PtrArr_Item(const PtrArr<T>& arr, const K& key, Cmp cmp, int* index = nullptr) {
    return Find_PtrArr_Item(arr, key, [&cmp](T* item, const K& k) { return cmp(item, k) == 0; }, index);
}

// Binary search in an array sorted by cmp(item, key) (negative when the item
// comes before the key). Returns the matching item and stores its index, or
// returns null and stores the index at which the key would be inserted.
template <class T, class K, class Cmp>
T* Bsearch_PtrArr_Item(const PtrArr<T>& arr, const K& key, Cmp cmp, int* index = nullptr) {
    auto result = [index](int i, T* item) {
        if (index) *index = i;
        return item;
    };
    const int n = arr.count();
    if (n == 0) return result(0, nullptr);
    int c = cmp(arr.get(n - 1), key);
    if (c < 0) return result(n, nullptr);
    if (c == 0) return result(n - 1, arr.get(n - 1));
    c = cmp(arr.get(0), key);
    if (c == 0) return result(0, arr.get(0));
    if (c > 0) return result(0, nullptr);
    int low = 0, high = n;
    while (low < high) {
        int middle = low + (high - low) / 2;
        c = cmp(arr.get(middle), key);
        if (c == 0) return result(middle, arr.get(middle));
        if (c > 0)
            high = middle;
        else
            low = middle + 1;
    }
    return result(low, nullptr);
}
