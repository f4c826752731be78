// Picking: the objects of the graphics area under a click or inside a dragged
// rectangle.

#include "model/picking.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/screen.h"

namespace {

// Finds the objects hit by a click or a dragged rectangle through a binary tree of pick rectangles
// over the graphics area. Add_Pick_Rect sends each rectangle down to the part of the area that
// holds it whole, so one crossing a split line stays in the inner node. Searches walk the tree and
// offer matches to the hit callback of their class. An object may have a slot pointing to its
// rectangle, which set_slot keeps in step as rectangles come and go. Init_Pick_Tree has to come
// first, as rectangles are refused without a root.
PickState& picking_state() {
    static PickState s;
    return s;
}

// Bumped whenever the tree is rebuilt, so that a search notices a hit
// callback that replaced the tree under it and stops.
unsigned long tree_generation = 0;

std::int16_t clamp16(long v) {
    return static_cast<std::int16_t>(
        std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

PickClass* find_class(int id) {
    for (auto& c : picking_state().Pick_Classes)
        if (c.id == id) return &c;
    return nullptr;
}

// With only_if_current the slot changes only while it still points to this rectangle. When an
// object was added twice its slot names the second one, and removing the first must not clear it.
void set_slot(PickRect* rect, PickRect* value, bool only_if_current) {
    PickClass* c = find_class(rect->class_id);
    if (!c || !c->pick_offset || !rect->object) return;
    PickRect** slot = c->pick_offset(rect->object);
    if (!slot) return;
    if (!only_if_current || *slot == rect) *slot = value;
}

std::unique_ptr<PickNode> make_leaf(int x0, int y0, int x1, int y1, int origin_key) {
    auto node = std::make_unique<PickNode>();
    node->x0 = clamp16(x0);
    node->y0 = clamp16(y0);
    node->x1 = clamp16(x1);
    node->y1 = clamp16(y1);
    node->origin_key = clamp16(origin_key);
    // A negative axis marks a leaf, its size the direction of a later split: 1 divides y, 2
    // divides x. The longer side is halved, y when both are equal; y from 0 to 99 gives split 49,
    // so the parts become 0 to 48 and 49 to 99.
    if (y1 - y0 >= x1 - x0) {
        node->axis = -1;
        node->split = clamp16((y0 + y1) / 2);
    } else {
        node->axis = -2;
        node->split = clamp16((x0 + x1) / 2);
    }
    return node;
}

int abs_axis(const PickNode& n) { return n.axis < 0 ? -n.axis : n.axis; }
// Lists are ordered by the coordinate the node does not split on. The sign of the axis plays no
// part, so a list keeps its order when the leaf becomes an inner node.
int sort_value(const PickNode& n, const PickRect& r) { return abs_axis(n) == 1 ? r.x0 : r.y0; }

void insert_sorted(PickNode& node, std::unique_ptr<PickRect> rect) {
    const int v = sort_value(node, *rect);
    auto at = std::find_if(node.list.begin(), node.list.end(),
                           [&](const std::unique_ptr<PickRect>& r) { return sort_value(node, *r) > v; });
    rect->node = &node;
    node.list.insert(at, std::move(rect));
}

// A leaf can be halved when both children get at least one pixel.
bool can_split(const PickNode& n) {
    // The range 5 to 6 has split 5 and stays whole, as the left part would be empty; 5 to 7 has
    // split 6 and gives 5 to 5 and 6 to 7.
    return n.axis == -1 ? n.split > n.y0 && n.split <= n.y1 : n.split > n.x0 && n.split <= n.x1;
}

void split_leaf(PickNode& n, int key) {
    n.axis = static_cast<std::int16_t>(-n.axis);
    const int s = n.split;
    if (n.axis == 1) {
        n.left = make_leaf(n.x0, n.y0, n.x1, s - 1, key);
        n.right = make_leaf(n.x0, s, n.x1, n.y1, key);
    } else {
        n.left = make_leaf(n.x0, n.y0, s - 1, n.y1, key);
        n.right = make_leaf(s, n.y0, n.x1, n.y1, key);
    }
    std::vector<std::unique_ptr<PickRect>> stay;
    for (auto& r : n.list) {
        const int lo = n.axis == 1 ? r->y0 : r->x0;
        const int hi = n.axis == 1 ? r->y1 : r->x1;
        // The split line belongs to the right half. With split 50, a range 50 to 60 goes right, 40
        // to 49 left, and 40 to 50 stays here. Add_Pick_Rect descends by the same rule, and the
        // two must agree.
        if (lo >= s) insert_sorted(*n.right, std::move(r));
        else if (hi < s) insert_sorted(*n.left, std::move(r));
        else stay.push_back(std::move(r));
    }
    n.list = std::move(stay);
}

void clear_slots(PickNode* node) {
    if (!node) return;
    for (auto& r : node->list) set_slot(r.get(), nullptr, true);
    clear_slots(node->left.get());
    clear_slots(node->right.get());
}

bool overlaps(int ax0, int ay0, int ax1, int ay1, int bx0, int by0, int bx1, int by1) {
    return ax0 <= bx1 && bx0 <= ax1 && ay0 <= by1 && by0 <= ay1;
}

struct RectSearch {
    int x0, y0, x1, y1, key;
    bool overlap;  // overlap test, every class, every list; else containment
    const PickRect* excluded;
};

void offer(PickRect& r, int x, int y) {
    PickClass* c = find_class(r.class_id);
    if (c && c->hit && c->hit(r.object, x, y)) picking_state().Tree_State |= TREE_STATE_REMARK;
}

void search_node(PickNode* node, const RectSearch& q, unsigned long generation) {
    if (!node || generation != tree_generation) return;
    if (!overlaps(node->x0, node->y0, node->x1, node->y1, q.x0, q.y0, q.x1, q.y1)) return;
    bool scan = true;
    if (!q.overlap && node->axis > 0) {
        const int s = node->split;
        // An inner node's list holds rectangles that begin before the split and reach it, so a
        // search range has to do the same to contain one. With split 50, a range of 50 to 90 skips
        // the list.
        const int lo = node->axis == 1 ? q.y0 : q.x0, hi = node->axis == 1 ? q.y1 : q.x1;
        if (s <= lo || s > hi) scan = false;
    }
    if (scan) {
        const int far = abs_axis(*node) == 1 ? q.x1 : q.y1;
        // Index walk: a callback may remove rectangles from this list.
        for (std::size_t i = 0; i < node->list.size() && generation == tree_generation; ++i) {
            PickRect& r = *node->list[i];
            if (sort_value(*node, r) > far) break;
            if (r.key != q.key) continue;
            if (q.overlap) {
                if (&r == q.excluded || !overlaps(r.x0, r.y0, r.x1, r.y1, q.x0, q.y0, q.x1, q.y1)) continue;
            } else {
                if (!(r.x0 >= q.x0 && r.x1 <= q.x1 && r.y0 >= q.y0 && r.y1 <= q.y1)) continue;
                PickClass* c = find_class(r.class_id);
                if (!c || c->ignore != 0) continue;
            }
            // The callback gets -1, -1 in place of a click position, and a match it accepts does
            // not end the search.
            offer(r, -1, -1);
        }
    }
    if (generation != tree_generation) return;
    search_node(node->left.get(), q, generation);
    search_node(node->right.get(), q, generation);
}

void run_rect_search(int x0, int y0, int x1, int y1, int key, bool overlap, const PickRect* excluded, int margin) {
    auto& s = picking_state();
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const RectSearch q{x0 - margin, y0 - margin, x1 + margin, y1 + margin, key, overlap, excluded};
    // A count of 0 opens the collection for Remember_Picked_Object while the search runs; the -1
    // set afterwards closes it.
    s.Picked_Count = 0;
    search_node(s.Pick_Tree_Root.get(), q, tree_generation);
    picking_state().Picked_Count = -1;
}

}  // namespace

PickState& Pick_State() { return picking_state(); }

void Reset_Picking() {
    // Slots are cleared first, since set_slot finds them through the classes and rectangles that
    // the assignment replaces. The objects behind the rectangles must still exist here.
    clear_slots(picking_state().Pick_Tree_Root.get());
    picking_state() = PickState{};
    ++tree_generation;
}

std::int16_t Register_Pick_Class(PickHit hit, PickSlot pick_offset) {
    auto& classes = picking_state().Pick_Classes;
    const auto id = static_cast<std::int16_t>(classes.size() + 1);
    classes.push_back(PickClass{id, 0, hit, pick_offset});
    return id;
}

namespace {
void Report_Unknown_Pick_Type(int id) {
    std::printf("Set_Ignore_Pickstate: unknown typ: %d\n", id);
    std::fflush(stdout);
}
}  // namespace

void Set_Ignore_Pickstate(int id, int pick_state) {
    PickClass* c = find_class(id);
    if (!c) {
        Report_Unknown_Pick_Type(id);
        return;
    }
    // A value other than 0 keeps the class out of clicks and containment searches; overlap
    // searches still offer it.
    c->ignore = clamp16(pick_state);
}

// Counts for rectangles added from now on; those in the tree keep the margin they were stored
// with.
void Set_Pick_Margin(int pixels) { picking_state().Pick_Margin = pixels; }

void Init_Pick_Tree(int x0, int y0, int x1, int y1) {
    auto& s = picking_state();
    clear_slots(s.Pick_Tree_Root.get());
    s.Pick_Tree_Root.reset();
    ++tree_generation;
    s.root_x0 = clamp16(x0);
    s.root_y0 = clamp16(y0);
    s.root_x1 = clamp16(x1);
    s.root_y1 = clamp16(y1);
    s.Pick_Tree_Root = make_leaf(s.root_x0, s.root_y0, s.root_x1, s.root_y1, -1);
}

void Reset_Pick_Tree() {
    const auto& s = picking_state();
    Init_Pick_Tree(s.root_x0, s.root_y0, s.root_x1, s.root_y1);
}

// Returns a pointer owned by the tree, valid until the rectangle is removed or the tree rebuilt.
// Null means there is no tree or the rectangle lies outside its area, tested before the margin is
// added.
PickRect* Add_Pick_Rect(int class_id, void* object, int x0, int y0, int x1, int y1, int key) {
    auto& s = picking_state();
    if (!s.Pick_Tree_Root) return nullptr;
    pxRotateRect(&x0, &y0, &x1, &y1);  // into the view's rotation
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (x1 < s.root_x0 || x0 > s.root_x1 || y1 < s.root_y0 || y0 > s.root_y1) return nullptr;
    auto rect = std::make_unique<PickRect>();
    rect->class_id = static_cast<std::uint16_t>(class_id);
    rect->x0 = clamp16(static_cast<long>(x0) - s.Pick_Margin);
    rect->y0 = clamp16(static_cast<long>(y0) - s.Pick_Margin);
    rect->x1 = clamp16(static_cast<long>(x1) + s.Pick_Margin);
    rect->y1 = clamp16(static_cast<long>(y1) + s.Pick_Margin);
    rect->key = clamp16(key);
    rect->object = object;
    PickRect* raw = rect.get();
    PickNode* node = s.Pick_Tree_Root.get();
    while (node) {
        if (node->axis > 0) {
            const int lo = node->axis == 1 ? raw->y0 : raw->x0;
            const int hi = node->axis == 1 ? raw->y1 : raw->x1;
            if (lo >= node->split) node = node->right.get();
            else if (hi >= node->split) break;
            else node = node->left.get();
        } else if (node->count() < PICK_LEAF_MAX || !can_split(*node)) {
            // A leaf one pixel wide along its split direction cannot be
            // halved; it keeps every further rectangle itself.
            break;
        } else {
            split_leaf(*node, raw->key);
        }
    }
    insert_sorted(*node, std::move(rect));
    set_slot(raw, raw, false);
    return raw;
}

void Remove_Pick_Rect(PickRect* rect) {
    if (!rect || !rect->node) return;
    PickNode& node = *rect->node;
    auto it = std::find_if(node.list.begin(), node.list.end(),
                           [rect](const std::unique_ptr<PickRect>& r) { return r.get() == rect; });
    if (it == node.list.end()) return;
    // Has to precede the erase, which destroys the rectangle; the caller's pointer is dead
    // afterwards.
    set_slot(rect, nullptr, true);
    node.list.erase(it);
}

// Asks the classes in order of registration, so a hit of an earlier class wins over a later one
// wherever the rectangles lie. For each class the way runs from the root to the leaf under the
// point, reading the list of each node passed, because rectangles crossing a split lie in inner
// nodes. A callback that declines lets the search go on.
void Pick_At_Point(int x, int y, int key) {
    auto& s = picking_state();
    if (!s.Pick_Tree_Root) return;
    if (x < s.root_x0 || x > s.root_x1 || y < s.root_y0 || y > s.root_y1) return;
    const unsigned long generation = tree_generation;
    for (std::size_t c = 0; c < s.Pick_Classes.size(); ++c) {
        const PickClass cls = s.Pick_Classes[c];
        if (cls.ignore != 0) continue;
        PickNode* node = s.Pick_Tree_Root.get();
        while (node && generation == tree_generation) {
            const int a = abs_axis(*node);
            for (std::size_t i = 0; i < node->list.size(); ++i) {
                PickRect& r = *node->list[i];
                if ((a == 1 ? r.x0 > x : r.y0 > y)) break;
                if (r.key != key || r.class_id != static_cast<std::uint16_t>(cls.id)) continue;
                if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) continue;
                if (cls.hit && cls.hit(r.object, x, y)) {
                    picking_state().Tree_State |= TREE_STATE_REMARK;
                    return;
                }
                if (generation != tree_generation) return;
            }
            if (node->axis < 0) break;
            const int coord = node->axis == 1 ? y : x;
            node = coord < node->split ? node->left.get() : node->right.get();
        }
    }
}

void Pick_In_Rect(int x0, int y0, int x1, int y1, int key) {
    // The search area is widened because the stored rectangles are. With margin 3 an object from
    // 10 to 20 is stored as 7 to 23, and a drag from 10 to 20 searches 7 to 23 and so contains it.
    run_rect_search(x0, y0, x1, y1, key, false, nullptr, picking_state().Pick_Margin);
}

void Pick_Overlapping_Rect(int x0, int y0, int x1, int y1, int key) {
    run_rect_search(x0, y0, x1, y1, key, true, nullptr, picking_state().Pick_Margin);
}

void Pick_Overlapping_Entry(const PickRect* rect, int key) {
    if (!rect) return;
    // The margin is 0 since the stored rectangle already includes it, and the entry itself is left
    // out of the matches.
    run_rect_search(rect->x0, rect->y0, rect->x1, rect->y1, key, true, rect, 0);
}

// Ignored while the count is negative, as it is after a rectangle search. Duplicates are not
// tested: an object offered through two rectangles takes two places unless the callback asks
// Was_Picked_Object first.
void Remember_Picked_Object(void* object) {
    auto& s = picking_state();
    if (s.Picked_Count < 0 || !object) return;
    if (s.Picked_Objects.capacity() == 0) {
        s.Picked_Objects.set_capacity(PICKED_OBJECTS_FIRST_CAPACITY);
    } else if (s.Picked_Count == 0) {
        s.Picked_Objects.set_capacity(1);  // nothing of an earlier pick remains
    }
    Set_PtrArr_Item(s.Picked_Objects, s.Picked_Count, object);
    // The item is read back and counted only if it was stored, so the count does not cover a place
    // left unfilled.
    if (s.Picked_Objects.get(s.Picked_Count) == object) ++s.Picked_Count;
}

int Was_Picked_Object(const void* object) {
    const auto& s = picking_state();
    // A finished rectangle search leaves the count at -1, so the question is meant for callbacks
    // while the search still runs.
    if (s.Picked_Count <= 0 || !object) return 0;
    for (int i = 0; i < s.Picked_Count; ++i)
        if (s.Picked_Objects.get(i) == object) return 1;
    return 0;
}
