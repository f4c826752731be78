#pragma once
// View trees: the program's layer over the platform's tree views. A ViewTree
// wraps one platform tree; every element of it carries a ViewTreeItem (text,
// state bits, the caller's id, value and datum). Items made by the tree
// (addOwnedItem, the builders below) belong to the tree and are freed with it;
// items that other code constructs belong to that code and are only
// referenced.
//
// A ViewTreeSelection builds a tree of the parts of a view through a caller
// function and turns the ticked leaves into a group of objects.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tree_view.h"

class Geometric;
class GeoGroup;
class ViewTree;

constexpr std::int32_t VIEW_TREE_OWNED = 0x8000;
constexpr std::int32_t VIEW_TREE_CHOSEN_BITS = 0x01 | 0x10;  // ticked leaf
constexpr std::int32_t VIEW_TREE_UNCHOSEN_BIT = 0x08;
// The item record hangs in this extra word of the platform's item.
constexpr std::size_t View_Tree_Item_Slot = 0;

class ViewTreeItem {
public:
    std::int32_t id = 0;
    std::int32_t value = 0;
    std::int32_t ownership = 0;  // 0x8000: belongs to its tree
    void* data = nullptr;
    TreeElement* element = nullptr;  // what the platform answered; null when not in a tree

    // Adds the item to the tree below parentItem (null: the top level). The
    // ownership bit of flags is kept apart from the state flags.
    ViewTreeItem(ViewTree* tree, ViewTreeItem* parentItem, const char* text, std::int32_t value,
                 std::int32_t flags, std::int32_t id, void* data);
    ViewTreeItem(const ViewTreeItem&) = delete;
    ViewTreeItem& operator=(const ViewTreeItem&) = delete;
    ~ViewTreeItem();

    const std::string& text() const { return text_; }
    void setText(const char* text);
    void setData(void* datum) { data = datum; }
    // The platform's state bits of the item.
    std::int32_t stateFlags() const;
    void setFlags(std::int32_t bits, std::int32_t mask);
    bool isOwned() const { return ((stateFlags() | ownership) & VIEW_TREE_OWNED) != 0; }
    bool isChosen() const;

private:
    friend class ViewTree;
    void setStateFlags(std::int32_t state);
    std::string text_;
    std::int32_t state_ = 0;  // while not in a tree
};

class ViewTree {
public:
    using ItemFn = int (*)(ViewTreeItem* item, void* value, int extra);

    const char* title = nullptr;  // not owned
    std::int32_t helpContext = 0;

    ViewTree(const char* title, std::int32_t helpContext);
    ViewTree(const ViewTree&) = delete;
    ViewTree& operator=(const ViewTree&) = delete;
    ~ViewTree();  // clears

    TreeView* platformTree() const { return tree_; }
    TreeElement* currentElement() const { return current_; }
    void setCurrentElement(TreeElement* element) { current_ = element; }

    // An item that belongs to the tree (ownership 0x8000 set).
    ViewTreeItem* addOwnedItem(ViewTreeItem* parentItem, const char* text, std::int32_t value, std::int32_t flags,
                               std::int32_t id, void* data);
    // Frees the owned items and deletes the platform tree.
    void clear();
    // Removes the item's element (and the elements below it); answers 0
    // when an owned item was freed, else the platform's answer.
    int remove(ViewTreeItem* item);
    bool apply(int depth, ViewTreeItem* parentItem, ItemFn function, void* value);
    ViewTreeItem* findId(std::int32_t id, ViewTreeItem* parentItem = nullptr, int depth = -1);
    ViewTreeItem* findIdData(const void* datum, std::int32_t id, ViewTreeItem* parentItem = nullptr, int depth = -1);
    ViewTreeItem* activeItem() const;
    // The modal tree sheet; bit 0x1000 of the option flags is set during the
    // call (set1000) or cleared, and the caller's bit restored afterwards.
    bool editSheet(TreeViewSheetOptions* options, void* passThrough, bool set1000 = true);

private:
    friend class ViewTreeItem;
    friend int Destroy_Tree_Item(ViewTree* tree, TreeElement* element);
    void forget(ViewTreeItem* item);
    TreeView* tree_ = nullptr;
    TreeElement* current_ = nullptr;
    std::vector<std::unique_ptr<ViewTreeItem>> owned_;
};

// The item of an element (null for an empty element).
ViewTreeItem* Tree_Element_Item(const TreeElement* element);
const char* Tree_Item_Text(const TreeElement* element);
std::int32_t Tree_Item_Flags(const TreeElement* element);
// Frees an owned item of the element and empties the element; always 1.
int Destroy_Tree_Item(ViewTree* tree, TreeElement* element);

// ---- trees of view parts -------------------------------------------------------

// What the caller's function fills for one item.
struct PartItemFields {
    std::string text;
    std::int32_t value = 0;
    std::int32_t flags = 0;
    std::int32_t id = 0;
    ViewTreeItem* parent = nullptr;  // explicit parent, null: the current one
};
// (tree, object, value, previous answer, fields) -> > 0 add an item and call
// again, 0 handle the members and call again, < 0 done with the object.
using PartItemFn = int (*)(ViewTree* tree, Geometric* object, void* value, int previous, PartItemFields* fields);

std::unique_ptr<ViewTree> ViewTree_For_Parts(const char* title, std::int32_t helpContext, Geometric* object,
                                             PartItemFn function, void* value);
bool ViewTree_For_Parts(ViewTree* tree, ViewTreeItem* parentItem, Geometric* object, PartItemFn function,
                        void* value);

// The objects of the chosen (ticked leaf) items of a tree, as a group.
extern std::int32_t Tree_Selection_Generation;

class ViewTreeSelection {
public:
    ViewTree* tree = nullptr;
    void* source = nullptr;
    std::unique_ptr<GeoGroup> chosen;
    std::int32_t ownsTree = 0;
    std::int32_t generation = 0;

    // Builds the tree of the object's parts through the function (no tree
    // without one) and collects.
    ViewTreeSelection(const char* title, std::int32_t helpContext, Geometric* object, PartItemFn function,
                      void* value);
    // Over an existing tree (not owned).
    ViewTreeSelection(void* value, ViewTree* tree);
    ViewTreeSelection(const ViewTreeSelection&) = delete;
    ViewTreeSelection& operator=(const ViewTreeSelection&) = delete;
    ~ViewTreeSelection();

    void refresh();
    // 1 when the user confirmed the tree sheet (collected anew), 0 when
    // cancelled or without tree. A non-zero presetA hands the pair to the
    // sheet (words 20, 21, flag 0x4000); a cancel restores the caller's words.
    int edit(TreeViewSheetOptions* options, void* passThrough, std::int32_t presetA, std::int32_t presetB);

private:
    void collect();
    std::unique_ptr<ViewTree> ownedTree_;
};

// ---- tree sheet options and tree styles -------------------------------------------

// The shared option record of the tree sheets (flags 0x2c20), its rectangle
// set from Sheet_Placement_Area on every use.
TreeViewSheetOptions& Default_Tree_Sheet_Options();

constexpr int TREE_IMAGE_SETS = 200;
constexpr int TREE_COLOUR_SLOTS = 17;
constexpr int TREE_STATE_MAPPINGS = 50;

// An image record of the caller (not copied): a colour count and either
// palette indexes (-1 the clear colour) or red-green-blue triples, and the
// colour values.
struct TreeImageColours {
    std::int32_t colourCount = 0;
    const std::int32_t* paletteIndexes = nullptr;
    const std::array<std::int32_t, 3>* const* rgb = nullptr;
    const std::int32_t* values = nullptr;
};
// The red-green-blue triple that marks the clear colour.
constexpr std::array<std::int32_t, 3> TREEVIEW_CLEAR_RGB = {255, 0, 255};

struct TreeStyles {
    std::array<const TreeImageColours*, TREE_IMAGE_SETS> Tree_Image_Sets{};
    std::array<std::array<std::int32_t, TREE_COLOUR_SLOTS>, TREE_IMAGE_SETS> Tree_Colour_Maps{};
    std::array<std::int32_t, TREE_COLOUR_SLOTS> Tree_Colour_Usage{};
    std::array<std::array<std::int32_t, 4>, TREE_STATE_MAPPINGS> Tree_State_Images{};
    std::array<std::int32_t, 7> builtInColours{};
    bool initialised = false;
};
TreeStyles& Tree_Styles();
// The colour slots of the built-in tree images, from the platform's colours.
void Init_Tree_Image_Colours();
void Init_Tree_Styles();
void Register_Tree_Image(int n, const TreeImageColours* image);
void Register_Tree_State_Images(int n, const std::int32_t* four);
// Tests: styles, default options and the generation back to start.
void Reset_View_Trees();
