#pragma once
// Defines the accessor family of one owned list of a record: append, remove
// at, count, index of, get at, insert at, swap; and, for lists of
// head-bearing records, find by id, number and name and sort by id. Every
// function tolerates a null owner.

#include "loads/loadmodel.h"

#define BRTH_OWNED_LIST_OPS(Owner, Item, member, Append, RemoveAt, Count, IndexOf, GetAt, InsertAt, Swap)       \
    int Append(Owner* o, std::unique_ptr<Item> item) { return o ? Append_List_Item(&o->member, std::move(item)) : 0; } \
    std::unique_ptr<Item> RemoveAt(Owner* o, int i) { return o ? Remove_List_Item(&o->member, i) : nullptr; }  \
    int Count(const Owner* o) { return o ? Count_List_Items(&o->member) : 0; }                                 \
    int IndexOf(const Owner* o, const Item* item) { return o ? Index_Of_List_Item(&o->member, item) : -1; }    \
    Item* GetAt(const Owner* o, int i) { return o ? Get_List_Item(&o->member, i) : nullptr; }                  \
    int InsertAt(Owner* o, int i, std::unique_ptr<Item> item) {                                                \
        return o ? Insert_List_Item(&o->member, i, std::move(item)) : 0;                                       \
    }                                                                                                          \
    int Swap(Owner* o, int i, int j) { return o ? Swap_List_Items(&o->member, i, j) : 0; }

#define BRTH_OWNED_LIST_FINDS(Owner, Item, member, ById, ByNumber, ByName, SortById)                            \
    Item* ById(const Owner* o, int id) { return o ? Find_List_Item_By_Id(&o->member, id) : nullptr; }          \
    Item* ByNumber(const Owner* o, int n) { return o ? Find_List_Item_By_Number(&o->member, n) : nullptr; }    \
    Item* ByName(const Owner* o, const char* name) { return o ? Find_List_Item_By_Name(&o->member, name) : nullptr; } \
    void SortById(Owner* o) {                                                                                  \
        if (o) Sort_List_By_Id(&o->member);                                                                    \
    }
