/*
 * Exercises a growing array of item pointers through setting, inserting, removing, sorting and
 * searching, and checks count, capacity and slot contents after these steps. The items are
 * addresses of strings local to the tests, so the array does not own them and results can be
 * compared by identity. One helper renders the items as a single string to show their order;
 * another checks that the slots between count and capacity are null. The searches report an index
 * besides the item, and the one from the binary search feeds an insertion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ptrarr.h"

namespace {

// Both pointers are dereferenced unchecked, so sorting must keep null items away from this
// function.
int Compare_Strings(const std::string* a, const std::string* b) { return a->compare(*b); }

// The item comes first and the key second. For the binary search the sign must agree with the
// order in which the array is sorted.
int Compare_Item_Key(const std::string* item, const std::string& key) { return item->compare(key); }

// Items 0 .. count − 1 as text, "-" for a null item.
std::string Items(const PtrArr<std::string>& arr) {
    std::string s;
    for (int i = 0; i < Count_PtrArr(arr); ++i) {
        const std::string* item = Get_PtrArr_Item(arr, i);
        s += item ? *item : "-";
    }
    return s;
}

// Every slot from the count to the capacity is null.
bool Slots_Behind_Count_Are_Null(PtrArr<std::string>& arr) {
    // A pointer left behind the count would turn up as an item as soon as a set at a higher index
    // moves the count past it, where the gap is expected to be null.
    for (int i = Count_PtrArr(arr); i < Capacity_PtrArr(arr); ++i)
        if (arr.slot(i) != nullptr) return false;
    return true;
}

}  // namespace

TEST(PtrArr, NewAndInit) {
    auto arr = New_PtrArr<std::string>(5);
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(Count_PtrArr(*arr), 0);
    EXPECT_EQ(Capacity_PtrArr(*arr), 5);
    EXPECT_TRUE(Slots_Behind_Count_Are_Null(*arr));
    // The deletion also sets the caller's variable to null, so no dangling pointer stays behind.
    Delete_PtrArr(arr);
    EXPECT_EQ(arr, nullptr);

    PtrArr<> untyped;
    // A negative capacity is taken as 0 and still counts as success.
    EXPECT_EQ(Init_PtrArr(untyped, -4), 1);
    EXPECT_EQ(Capacity_PtrArr(untyped), 0);
    int x = 0;
    // The type is spelled out because the array holds void pointers and the argument is an int
    // pointer, so deduction would find two different types.
    Set_PtrArr_Item<void>(untyped, 0, &x);
    EXPECT_EQ(Get_PtrArr_Item(untyped, 0), &x);
}

TEST(PtrArr, GrowthRule) {
    std::string a = "a";
    struct Case {
        int first_capacity;
        int index;
        int capacity_after;
    };
    // An index outside the capacity raises it to the larger of index + 1 and capacity + 10. In the
    // last row 13 + 1 = 14 beats 3 + 10 = 13.
    const Case cases[] = {
        {0, 25, 26},   // index + 1 beats capacity + 10
        {10, 12, 20},  // capacity + 10 beats index + 1
        {0, 0, 10},
        {10, 9, 10},   // inside the capacity: no growth
        {3, 13, 14},
    };
    for (const auto& c : cases) {
        PtrArr<std::string> arr(c.first_capacity);
        EXPECT_EQ(Set_PtrArr_Item(arr, c.index, &a), nullptr);
        EXPECT_EQ(Capacity_PtrArr(arr), c.capacity_after) << c.index;
        EXPECT_EQ(Count_PtrArr(arr), c.index + 1);
        for (int i = 0; i < c.index; ++i) EXPECT_EQ(Get_PtrArr_Item(arr, i), nullptr);
        EXPECT_EQ(Get_PtrArr_Item(arr, c.index), &a);
        EXPECT_TRUE(Slots_Behind_Count_Are_Null(arr));
    }
}

TEST(PtrArr, SetReturnsTheReplacedItem) {
    std::string a = "a", b = "b";
    PtrArr<std::string> arr;
    Set_PtrArr_Item(arr, 0, &a);
    // Setting hands back the item it displaced, so the caller can still dispose of it. A negative
    // index changes nothing.
    EXPECT_EQ(Set_PtrArr_Item(arr, 0, &b), &a);
    EXPECT_EQ(Set_PtrArr_Item(arr, -1, &b), nullptr);
    EXPECT_EQ(Count_PtrArr(arr), 1);
    EXPECT_EQ(Get_PtrArr_Item(arr, -1), nullptr);
    EXPECT_EQ(Get_PtrArr_Item(arr, 1), nullptr);
}

TEST(PtrArr, InsertShiftsAndGrows) {
    std::vector<std::string> items = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::string x = "x", y = "y";
    PtrArr<std::string> arr(10);
    for (int i = 0; i < 10; ++i) Set_PtrArr_Item(arr, i, &items[static_cast<std::size_t>(i)]);
    ASSERT_EQ(Capacity_PtrArr(arr), 10);
    // Unlike setting, inserting returns the new item itself. The larger of 0 + 10 + 10 and 11
    // gives the capacity of 20.
    EXPECT_EQ(Insert_PtrArr_Item(arr, 0, &x), &x);  // full array: grows to 20
    EXPECT_EQ(Capacity_PtrArr(arr), 20);
    EXPECT_EQ(Items(arr), "x0123456789");
    EXPECT_EQ(Insert_PtrArr_Item(arr, 5, &y), &y);
    EXPECT_EQ(Items(arr), "x0123y456789");
    // The count is 12 here, so slots 12 and 13 become null items and the count rises to 15.
    EXPECT_EQ(Insert_PtrArr_Item(arr, 14, &y), &y);  // behind the count: as Set
    EXPECT_EQ(Items(arr), "x0123y456789--y");
    EXPECT_EQ(Insert_PtrArr_Item(arr, -1, &y), nullptr);
    EXPECT_EQ(Count_PtrArr(arr), 15);
    EXPECT_TRUE(Slots_Behind_Count_Are_Null(arr));
}

TEST(PtrArr, RemoveMovesDownAndNullsTheLastSlot) {
    std::string a = "a", b = "b", c = "c";
    PtrArr<std::string> arr;
    for (auto* s : {&a, &b, &c}) Set_PtrArr_Item(arr, Count_PtrArr(arr), s);
    EXPECT_EQ(Remove_PtrArr_Item(arr, 0), &a);
    EXPECT_EQ(Items(arr), "bc");
    // Item c is now the last one, so nothing moves; its slot must still be nulled.
    EXPECT_EQ(Remove_PtrArr_Item(arr, 1), &c);
    EXPECT_EQ(Items(arr), "b");
    EXPECT_EQ(Get_PtrArr_Item(arr, 1), nullptr);
    EXPECT_TRUE(Slots_Behind_Count_Are_Null(arr));
    // Index 1 equals the count and is already outside: null comes back and the count stays.
    EXPECT_EQ(Remove_PtrArr_Item(arr, 1), nullptr);
    EXPECT_EQ(Remove_PtrArr_Item(arr, -1), nullptr);
    EXPECT_EQ(Count_PtrArr(arr), 1);
}

TEST(PtrArr, CapacityCutsTheCount) {
    std::string a = "a";
    PtrArr<std::string> arr;
    for (int i = 0; i < 5; ++i) Set_PtrArr_Item(arr, i, &a);
    EXPECT_EQ(Set_PtrArr_Capacity(arr, 3), 1);
    EXPECT_EQ(Capacity_PtrArr(arr), 3);
    EXPECT_EQ(Count_PtrArr(arr), 3);
    // Growing again does not bring back the two items that were cut off, and the regained slots
    // must be null.
    EXPECT_EQ(Set_PtrArr_Capacity(arr, 8), 1);
    EXPECT_EQ(Count_PtrArr(arr), 3);
    EXPECT_TRUE(Slots_Behind_Count_Are_Null(arr));
    EXPECT_EQ(Set_PtrArr_Capacity(arr, 0), 1);
    EXPECT_EQ(Capacity_PtrArr(arr), 0);
    EXPECT_EQ(Count_PtrArr(arr), 0);
    Set_PtrArr_Item(arr, 1, &a);
    // Clearing gives up the capacity too, not just the items.
    Clear_PtrArr(arr);
    EXPECT_EQ(Capacity_PtrArr(arr), 0);
    EXPECT_EQ(Count_PtrArr(arr), 0);
}

TEST(PtrArr, SortPutsNullItemsLast) {
    std::string a = "a", b = "b", c = "c";
    PtrArr<std::string> arr;
    Set_PtrArr_Item(arr, 0, &b);
    Set_PtrArr_Item(arr, 2, &a);  // slot 1 stays null
    Sort_PtrArr(arr, Compare_Strings);
    EXPECT_EQ(Items(arr), "ab-");
    Set_PtrArr_Item(arr, 3, &c);
    // The type is given because a bare nullptr offers nothing to deduce it from. The order before
    // sorting is now null, a, b, null, c.
    Insert_PtrArr_Item<std::string>(arr, 0, nullptr);
    Sort_PtrArr(arr, Compare_Strings);
    EXPECT_EQ(Items(arr), "abc--");
}

TEST(PtrArr, BinarySearchFindsItemsAndInsertionPoints) {
    std::vector<std::string> items = {"b", "d", "f", "h", "j"};
    PtrArr<std::string> arr;
    for (auto& s : items) Set_PtrArr_Item(arr, Count_PtrArr(arr), &s);
    struct Case {
        std::string key;
        bool found;
        int index;
    };
    // For an absent key the index is that of the first greater item, or the count when there is
    // none: c gives 1, the place of d, and k gives 5.
    const Case cases[] = {
        {"a", false, 0}, {"b", true, 0}, {"c", false, 1}, {"d", true, 1}, {"e", false, 2}, {"f", true, 2},
        {"g", false, 3}, {"h", true, 3}, {"i", false, 4}, {"j", true, 4}, {"k", false, 5},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that the search writes the index whether or not it finds the key.
        int index = -1;
        std::string* item = Bsearch_PtrArr_Item(arr, c.key, Compare_Item_Key, &index);
        EXPECT_EQ(index, c.index) << c.key;
        EXPECT_EQ(item != nullptr, c.found) << c.key;
        if (item) {
            EXPECT_EQ(*item, c.key);
        }
    }
    // The insertion point keeps the order when used.
    int index = -1;
    std::string g = "g";
    Bsearch_PtrArr_Item(arr, g, Compare_Item_Key, &index);
    Insert_PtrArr_Item(arr, index, &g);
    EXPECT_EQ(Items(arr), "bdfghj");

    PtrArr<std::string> empty;
    index = -1;
    EXPECT_EQ(Bsearch_PtrArr_Item(empty, std::string("x"), Compare_Item_Key, &index), nullptr);
    EXPECT_EQ(index, 0);
}

TEST(PtrArr, LinearSearches) {
    // Two items share one text at different addresses, so comparing with the address of b proves
    // that the first match wins.
    std::string a = "a", b = "b", b2 = "b";
    PtrArr<std::string> arr;
    for (auto* s : {&a, &b, &b2}) Set_PtrArr_Item(arr, Count_PtrArr(arr), s);
    int index = -1;
    // Find expects a callback that returns nonzero for a match, Search a comparison that returns 0
    // for one. Mixing them up would return the first item that differs. This callback also
    // tolerates null items.
    auto same_text = [](const std::string* item, const std::string& key) { return item && *item == key ? 1 : 0; };
    EXPECT_EQ(Find_PtrArr_Item(arr, std::string("b"), same_text, &index), &b);  // the first match
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Find_PtrArr_Item(arr, std::string("z"), same_text, &index), nullptr);
    // A linear search without a match reports the count, which is 3 here and 0 for an empty array.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Search_PtrArr_Item(arr, std::string("a"), Compare_Item_Key, &index), &a);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Search_PtrArr_Item(arr, std::string("c"), Compare_Item_Key, &index), nullptr);
    EXPECT_EQ(index, 3);

    PtrArr<std::string> empty;
    index = -1;
    EXPECT_EQ(Find_PtrArr_Item(empty, std::string("a"), same_text, &index), nullptr);
    EXPECT_EQ(index, 0);
}
