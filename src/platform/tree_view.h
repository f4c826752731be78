#pragma once
// Tree views: a tree of items with check marks and expandable headings, shown
// in a rectangle of the current property sheet. The tree's buttons report
// event codes through Edit_Prop_Sheet; the caller hands such a code back to
// updateTreeView, which expands, checks or activates the item and calls the
// layout's check-event callback.
//
// Event codes of a shown tree: first = layout word 9; the visible row r
// (0 = the topmost row shown) has first + 3 r (open/close), first + 3 r + 1
// (check or select), first + 3 r + 2 (activate, a double click).
//
// The tree owns its items: addTreeViewItem takes the item, and the tree
// releases it with the element.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Item state bits.
constexpr int TREE_CHECKED = 0x1;
constexpr int TREE_EXPANDED = 0x2;
constexpr int TREE_PARTIAL = 0x4;   // set by the tree: checked items below
constexpr int TREE_SPACER = 0x8;    // with TREE_LEAF: a spacer line without check mark
constexpr int TREE_LEAF = 0x10;
constexpr int TREE_CHECK_OFF = 0x20;
constexpr int TREE_PROGRAM = 0x8000;

// Event flags passed to the check-event callback.
constexpr int TREE_EVENT_CHECK = 0x1;
constexpr int TREE_EVENT_OPEN = 0x2;
constexpr int TREE_EVENT_ACTIVATE = 0x4000 | 0x1;

// One layered one-bit icon: per layer a palette index (-1: not drawn) and
// the bits (rows top-down, bytes_per_row bytes each, MSB leftmost).
struct TreeImageLayer {
    int width = 0;
    int height = 0;
    int bytes_per_row = 0;
    std::vector<std::uint8_t> bits;
};
struct TreeImage {
    std::vector<int> colours;  // one per layer
    int reserved = 0;
    std::vector<TreeImageLayer> layers;
};

// One item: text (code page 850 with inline codes), state, an id for
// searchTreeViewItemID, the image kind (row of the layout's kind table; -1
// none) and the caller's further words.
struct TreeItem {
    std::string text;
    int state = 0;
    std::intptr_t id = 0;
    int image_kind = -1;
    std::array<std::intptr_t, 4> extra{};
};

class TreeView;

class TreeElement {
public:
    TreeItem item;
    TreeElement* parent() const { return parent_; }
    const std::vector<std::unique_ptr<TreeElement>>& children() const { return children_; }

private:
    friend class TreeView;
    friend struct TreeAccess;
    TreeElement* parent_ = nullptr;
    TreeView* tree_ = nullptr;
    std::vector<std::unique_ptr<TreeElement>> children_;
};

using TreeCheckEventFct = int (*)(TreeView* tree, TreeElement* element, int event, int extra);

// The layout record: words 0 flags (bit 8 small font), 1-4 rectangle, 5-6
// centre, 7-8 cursor, 9 first event code, 11-12 the tree's state words; the
// check-event callback (word 20) and the image set handed over with
// setTreeViewImages.
struct TreeLayout {
    std::array<int, 24> words{};
    TreeCheckEventFct check_event = nullptr;
    std::vector<std::array<int, 4>> kind_images;
    std::vector<const TreeImage*> images;
};

// Colours: word 0 background, 2 highlight, 7 text (negative: an environment
// colour); palette indices.
struct TreeColours {
    std::array<int, 8> words{};
};

// Options of the modal tree sheets: word 0 flags, 1-4 rectangle, 5-6 centre.
struct TreeViewSheetOptions {
    std::array<int, 24> words{};
    TreeLayout layout;
};

TreeView* newTreeView();
void deleteTreeView(TreeView* tree);
// Every tree not deleted yet, oldest first (for letting go of an object that
// several trees may show).
std::vector<TreeView*> allTreeViews();
// Adds an item under parent (null: a root item). Null when refused (no tree,
// or a parent of another tree).
TreeElement* addTreeViewItem(TreeView* tree, TreeElement* parent, TreeItem item);
int removeTreeViewElement(TreeView* tree, TreeElement* element);
int noOfTreeViewElementChildren(const TreeElement* element);

// Shows `next` where `old` was shown (same layout and sheet).
void switchTreeView(TreeView* old, TreeView* next);
// Carries check and open states over to the items of `next` that compare
// equal (compare answers 0) to an item of `old`.
void copyTreeViewState(TreeView* old, TreeView* next, int (*compare)(const TreeItem*, const TreeItem*));
void activateTreeView(TreeView* tree, TreeLayout* layout);
// The width a tree area needs under `layout` (its font and indents) for
// its rows as they are expanded now to stand whole: from the area's left
// edge to the end of the widest row's text, with the frame's margin.
int treeViewRowsWidth(TreeView* tree, const TreeLayout* layout);
void deactivateTreeView(TreeView* tree);
void setTreeViewActivity(TreeView* tree, int active);
// Handles a code that Edit_Prop_Sheet returned; non-zero when check marks
// changed. Codes that are not the tree's change nothing.
int updateTreeView(TreeView* tree, int dx, int dy, int code);
// The tree's own handling: open/close headings, toggle check marks (not of
// switched-off items and spacers), select on activation.
int Default_TreeView_Check_Event_Fct(TreeView* tree, TreeElement* element, int event, int extra);
// Recomputes the partial marks from the check marks.
void updateTreeViewState(TreeView* tree);
void redrawTreeView(TreeView* tree);
void redrawTreeViewEx(TreeView* tree, TreeLayout* layout);
int showTreeViewElement(TreeView* tree, TreeElement* element, int flag);
void clearTreeViewSelection(TreeView* tree);
void setTreeViewSelection(TreeView* tree, TreeElement* element);
TreeElement* getTreeViewSelection(TreeView* tree);
TreeElement* getTreeViewElementAtPosition(TreeView* tree, int x, int y);
// The tree's event code at a screen point (0: none).
int getTreeViewButton(TreeView* tree, int x, int y);
// The width from the tree's left edge to the end of its widest label among
// the rows its expansion shows, drawn with `layout` (its font, pictures and
// indents); 0 without rows or layout.
int getTreeViewContentWidth(TreeView* tree, const TreeLayout* layout);
// Non-zero while the tree can be shown; count = number of elements.
int getTreeViewInfo(TreeView* tree, TreeLayout* layout, int* count);
TreeElement* searchTreeViewElement(TreeView* tree, int (*test)(TreeElement* element, void* data), void* data);
TreeElement* searchTreeViewItemID(TreeView* tree, std::intptr_t id);
// Visits elements in tree order below parent (null: all) to the given depth
// (-1: all); the visitor answers non-zero to go on. Non-zero when all were
// visited.
int applyToTreeViewElements(TreeView* tree, int depth, TreeElement* parent,
                            int (*visitor)(TreeElement* element, void* data, int extra), void* data);
// Sets and clears state bits of all items to the given depth (-1: all).
void setTreeViewItemState(TreeView* tree, int depth, int set_bits, int clear_bits);
void clearTreeViewItemState(TreeView* tree, int mask);
void clearTreeViewItemState(TreeElement* element, int mask);

void setTreeViewImages(TreeLayout* layout, std::span<const std::array<int, 4>> kind_images,
                       std::span<const TreeImage* const> images);
void getTreeViewColours(TreeColours* colours);
void setTreeViewColours(const TreeColours* colours);
// Draws an icon centred at (x, y); colour >= 0 fills its box first.
void Draw_TreeViewImage(const TreeImage* image, int x, int y, int colour);

// Modal sheets showing a tree with OK and cancel; non-zero when confirmed.
int TreeViewPropSheet(const char* title, const char* help, TreeView* tree, TreeViewSheetOptions* options);
int TreeViewPropSheetEx(const char* title, const char* help, TreeView* tree, TreeViewSheetOptions* options,
                        void* pass_through);

// Tests: deletes every tree.
void Reset_Tree_Views();
