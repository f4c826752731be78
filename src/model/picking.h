#pragma once
// Picking: the objects of the graphics area under a click or inside a dragged
// rectangle. Every pickable object registers screen rectangles tagged with a
// pick class; the class carries the hit callback that acts on the object. The
// rectangles live in a binary space partition of the graphics area, so a
// click tests only the rectangles near it.
//
// Where each object keeps the pointer to its current rectangle of a class is
// told by the class's `pick_offset`: an accessor from the object to the
// address of that pointer inside it (a typed accessor rather than a byte
// position, so that no object is read through a raw offset).

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ptrarr.h"

struct PickNode;

struct PickRect {
    std::uint16_t class_id = 0;
    std::int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int16_t key = 0;
    void* object = nullptr;
    PickNode* node = nullptr;
};

struct PickNode {
    std::int16_t axis = -1;  // 1 / 2 inner node split along y / x; -1 / -2 leaf
    std::int16_t split = 0;
    std::int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int16_t origin_key = -1;
    std::vector<std::unique_ptr<PickRect>> list;  // sorted, see Add_Pick_Rect
    std::unique_ptr<PickNode> left, right;
    int count() const { return static_cast<int>(list.size()); }
};

using PickHit = int (*)(void* object, int x, int y);
using PickSlot = PickRect** (*)(void* object);

struct PickClass {
    std::int16_t id = 0;
    std::int16_t ignore = 0;
    PickHit hit = nullptr;
    PickSlot pick_offset = nullptr;
};

inline constexpr int PICK_LEAF_MAX = 20;
inline constexpr int PICK_MARGIN_DEFAULT = 4;
inline constexpr int PICKED_OBJECTS_FIRST_CAPACITY = 100;

struct PickState {
    std::vector<PickClass> Pick_Classes;
    std::unique_ptr<PickNode> Pick_Tree_Root;
    std::int16_t root_x0 = 0, root_y0 = 0, root_x1 = 0, root_y1 = 0;
    int Pick_Margin = PICK_MARGIN_DEFAULT;
    PtrArr<void> Picked_Objects;
    int Picked_Count = -1;  // -1 while no rectangle pick runs
    // Bits of pending object-tree work; a consumed pick sets 0x4.
    int Tree_State = 0;
};
PickState& Pick_State();
void Reset_Picking();

inline constexpr int TREE_STATE_REMARK = 0x4;

std::int16_t Register_Pick_Class(PickHit hit, PickSlot pick_offset);
void Set_Ignore_Pickstate(int id, int state);
void Set_Pick_Margin(int pixels);
void Init_Pick_Tree(int x0, int y0, int x1, int y1);
void Reset_Pick_Tree();
PickRect* Add_Pick_Rect(int class_id, void* object, int x0, int y0, int x1, int y1, int key);
void Remove_Pick_Rect(PickRect* rect);
void Pick_At_Point(int x, int y, int key);
void Pick_In_Rect(int x0, int y0, int x1, int y1, int key);
void Pick_Overlapping_Rect(int x0, int y0, int x1, int y1, int key);
void Pick_Overlapping_Entry(const PickRect* rect, int key);
void Remember_Picked_Object(void* object);
int Was_Picked_Object(const void* object);
