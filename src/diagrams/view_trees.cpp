// View trees: the program's layer over the platform's tree views.

#include "diagrams/view_trees.h"

#include <algorithm>
#include <string>

#include "diagrams/view_choice.h"
#include "geometry/geo_group.h"
#include "geometry/geometric.h"
#include "platform/screen.h"

// Ties the program's items to the elements of a platform tree, builds such trees from geometric
// objects, and gathers the objects of chosen items into a group. Item and element point at each
// other, the element through one of its extra slots, so a walk over the platform's tree can get
// back to the items. A caller's function decides which items ViewTree_For_Parts adds; a
// ViewTreeSelection then shows the tree in a property sheet and collects the result. Each
// collection takes a new number from the counter defined here. Sheet defaults and image tables
// live in one shared module object.
std::int32_t Tree_Selection_Generation = 0;

namespace {

std::string Help_Key(std::int32_t helpContext) {
    return helpContext != 0 ? std::to_string(helpContext) : std::string();
}

// Object trees nest as deep as the view's groups; a group that contains
// itself would never end.
constexpr int Part_Depth_Limit = 256;
// Bounds the calls made for one object, since a caller's function that never answers below 0 would
// otherwise keep the loop running.
constexpr int Part_Calls_Limit = 100000;

}  // namespace

// ---- items -------------------------------------------------------------------------

ViewTreeItem::ViewTreeItem(ViewTree* tree, ViewTreeItem* parentItem, const char* text, std::int32_t value_,
                           std::int32_t flags, std::int32_t id_, void* data_)
    : id(id_), value(value_), ownership(flags & VIEW_TREE_OWNED), data(data_), text_(text ? text : ""),
      state_(flags & ~VIEW_TREE_OWNED) {
    // Without a platform tree the item stands alone: element stays null and stateFlags answers
    // from state_.
    if (!tree || !tree->platformTree()) return;
    TreeItem item;
    item.text = text_;
    item.state = state_;
    item.id = id;
    // The element stores this address, so the item must stay where it is in memory while the
    // element exists.
    item.extra[View_Tree_Item_Slot] = reinterpret_cast<std::intptr_t>(this);
    element = addTreeViewItem(tree->platformTree(), parentItem ? parentItem->element : nullptr, std::move(item));
}

void ViewTreeItem::setText(const char* text) {
    text_ = text ? text : "";
    if (element) element->item.text = text_;
}

// Both copies are written because stateFlags reads the element while there is one and falls back
// to state_ once it is gone.
void ViewTreeItem::setStateFlags(std::int32_t state) {
    state_ = state;
    if (element) element->item.state = state;
}

void ViewTreeItem::setFlags(std::int32_t bits, std::int32_t mask) {
    const std::int32_t s = stateFlags();
    // Takes the masked bits from `bits` and the rest from s. With the owned bit outside the mask,
    // s 1010, bits 0110 and mask 0110 differ under the mask in 0100, which gives 1110.
    setStateFlags(s ^ ((bits ^ s) & mask & ~VIEW_TREE_OWNED));
}

// Ownership is kept apart from the state, so it is joined in again before the test. All chosen
// bits must be set and the unchosen bit clear.
bool ViewTreeItem::isChosen() const {
    const std::int32_t bits = stateFlags() | ownership;
    return (bits & VIEW_TREE_CHOSEN_BITS) == VIEW_TREE_CHOSEN_BITS && (bits & VIEW_TREE_UNCHOSEN_BIT) == 0;
}

// The pointer leads into the item's own string and is good only until setText or the end of the
// item.
const char* Tree_Item_Text(const TreeElement* element) {
    const ViewTreeItem* item = Tree_Element_Item(element);
    return item ? item->text().c_str() : nullptr;
}

std::int32_t Tree_Item_Flags(const TreeElement* element) {
    const ViewTreeItem* item = Tree_Element_Item(element);
    return item ? item->stateFlags() : 0;
}

// ---- the tree --------------------------------------------------------------------

ViewTree::ViewTree(const char* title_, std::int32_t helpContext_)
    : title(title_), helpContext(helpContext_), tree_(newTreeView()) {}

// The tree holds the item through a unique pointer, so the returned address stays valid while more
// items are added, until the item is removed or the tree cleared.
ViewTreeItem* ViewTree::addOwnedItem(ViewTreeItem* parentItem, const char* text, std::int32_t value,
                                     std::int32_t flags, std::int32_t id, void* data) {
    owned_.push_back(std::make_unique<ViewTreeItem>(this, parentItem, text, value, flags | VIEW_TREE_OWNED, id, data));
    return owned_.back().get();
}


// The answer is 0 when nothing was removed, and also when an owned item was removed and destroyed.
// A nonzero answer is the platform's own and leaves the detached item with its maker.
int ViewTree::remove(ViewTreeItem* item) {
    if (!item || !tree_ || !item->element) return 0;
    TreeElement* element = item->element;
    // The elements below go with it: their items and whether the current
    // element is among them are taken before the platform frees them.
    struct Below {
        std::vector<ViewTreeItem*> items;
        TreeElement* current;
        bool holdsCurrent = false;
    } below{{}, current_};
    applyToTreeViewElements(
        tree_, -1, element,
        [](TreeElement* e, void* d, int) {
            auto* b = static_cast<Below*>(d);
            if (e == b->current) b->holdsCurrent = true;
            if (ViewTreeItem* sub = Tree_Element_Item(e)) b->items.push_back(sub);
            return 1;
        },
        &below);
    const int answer = removeTreeViewElement(tree_, element);
    // Up to here nothing of the program's has changed, so a refusal leaves items and links intact.
    if (answer == 0) return answer;
    if (current_ == element || below.holdsCurrent) current_ = nullptr;
    for (ViewTreeItem* sub : below.items) {
        // Cleared before forget, because the item's destructor looks into its element, which the
        // platform has already freed. The item itself is still read after this loop, so the code
        // relies on the walk visiting only what lies below it.
        sub->element = nullptr;
        if (sub->isOwned()) forget(sub);
    }
    const bool owned = (item->ownership & VIEW_TREE_OWNED) != 0;
    item->element = nullptr;
    if (owned) {
        forget(item);
        return 0;
    }
    return answer;
}

namespace {
struct ApplyVisit {
    ViewTree::ItemFn function;
    void* value;
};
int Visit_Tree_Item(TreeElement* element, void* data, int extra) {
    ViewTreeItem* item = Tree_Element_Item(element);
    // An element without an item is passed over and the walk goes on.
    if (!item) return 1;
    auto* visit = static_cast<ApplyVisit*>(data);
    return visit->function(item, visit->value, extra);
}
}  // namespace

// The visit record lives on the stack, so it serves only while the walk runs. A parent item that
// has no element is passed on as null, just like no parent at all.
bool ViewTree::apply(int depth, ViewTreeItem* parentItem, ItemFn function, void* value) {
    if (!tree_ || !function) return false;
    ApplyVisit visit{function, value};
    return applyToTreeViewElements(tree_, depth, parentItem ? parentItem->element : nullptr, Visit_Tree_Item,
                                   &visit) != 0;
}

namespace {
struct FindVisit {
    std::int32_t id;
    const void* datum;
    bool byData;
    ViewTreeItem* found;
};
int Find_Item(ViewTreeItem* item, void* data, int) {
    auto* find = static_cast<FindVisit*>(data);
    // The separate byData flag lets findIdData look for a null datum, while findId ignores the
    // data altogether.
    if (item->id == find->id && (!find->byData || item->data == find->datum)) {
        find->found = item;
        return 0;
    }
    return 1;
}
}  // namespace

ViewTreeItem* ViewTree::findId(std::int32_t id, ViewTreeItem* parentItem, int depth) {
    FindVisit find{id, nullptr, false, nullptr};
    apply(depth, parentItem, Find_Item, &find);
    return find.found;
}

ViewTreeItem* ViewTree::findIdData(const void* datum, std::int32_t id, ViewTreeItem* parentItem, int depth) {
    FindVisit find{id, datum, true, nullptr};
    apply(depth, parentItem, Find_Item, &find);
    return find.found;
}

ViewTreeItem* ViewTree::activeItem() const {
    if (!tree_) return nullptr;
    return Tree_Element_Item(getTreeViewSelection(tree_));
}

bool ViewTree::editSheet(TreeViewSheetOptions* options, void* passThrough, bool set1000) {
    if (!options || !tree_) return false;
    const int callerBit = options->words[0] & 0x1000;
    if (set1000)
        options->words[0] |= 0x1000;
    else
        options->words[0] &= ~0x1000;
    const std::string help = Help_Key(helpContext);
    const int answer = TreeViewPropSheetEx(title, help.c_str(), tree_, options, passThrough);
    // Gives back only the caller's 0x1000 bit and keeps other changes to the word. With set1000,
    // 0x2c20 goes in as 0x3c20 and comes back as 0x2c20 if the sheet alters nothing.
    options->words[0] = (options->words[0] & ~0x1000) | callerBit;
    return answer != 0;
}

// ---- trees of view parts -----------------------------------------------------------

namespace {

// Shared by the whole recursion: `last` is the item added most recently at any level, `parent` the
// one that new items go under by default.
struct PartBuilder {
    ViewTree* tree;
    ViewTreeItem* parent;
    ViewTreeItem* last;
    PartItemFn function;
    void* value;
    PartItemFields fields;
    int depth;
};

void Add_Part_Items(Geometric* object, PartBuilder& b);

bool Add_Member_Items(Geometric* member, void* data) {
    Add_Part_Items(member, *static_cast<PartBuilder*>(data));
    return true;
}

// Calls the function again and again with its own previous answer, -1 at first. A positive answer
// adds an item, 0 descends into a group's members, a negative one ends the object. For a group
// answered with 1, 0, -1, the group gets an item, its members are handled below it, and the loop
// stops.
void Add_Part_Items(Geometric* object, PartBuilder& b) {
    if (!object || b.depth >= Part_Depth_Limit) return;
    ViewTreeItem* const before = b.parent;
    ++b.depth;
    int answer = -1;
    for (int calls = 0; calls < Part_Calls_Limit; ++calls) {
        // Only the parent is reset; text, value, flags and id still hold what the previous call
        // left in them.
        b.fields.parent = nullptr;
        answer = b.function(b.tree, object, b.value, answer, &b.fields);
        if (answer > 0) {
            // The object becomes the item's data and is not owned by the tree, so it must live as
            // long as the item's data is used.
            b.last = b.tree->addOwnedItem(b.fields.parent ? b.fields.parent : b.parent, b.fields.text.c_str(),
                                          b.fields.value, b.fields.flags & ~VIEW_TREE_OWNED, b.fields.id, object);
        } else if (answer == 0) {
            if (const GeoGroup* group = object->asGeoGroup()) {
                // Members go below the item added last. Each member's own call puts parent back on
                // leaving, so its siblings stay on one level.
                b.parent = b.last;
                group->forEachMember(Add_Member_Items, &b);
            }
        } else {
            break;
        }
    }
    --b.depth;
    b.parent = before;
}

}  // namespace

// True means the function was run for the object, not that items were added: a null object also
// gives true.
bool ViewTree_For_Parts(ViewTree* tree, ViewTreeItem* parentItem, Geometric* object, PartItemFn function,
                        void* value) {
    if (!function || !tree) return false;
    PartBuilder b{tree, parentItem, parentItem, function, value, {}, 0};
    Add_Part_Items(object, b);
    return true;
}

std::unique_ptr<ViewTree> ViewTree_For_Parts(const char* title, std::int32_t helpContext, Geometric* object,
                                             PartItemFn function, void* value) {
    if (!function) return nullptr;
    auto tree = std::make_unique<ViewTree>(title, helpContext);
    ViewTree_For_Parts(tree.get(), nullptr, object, function, value);
    return tree;
}

// ---- selections --------------------------------------------------------------------

ViewTreeSelection::ViewTreeSelection(const char* title, std::int32_t helpContext, Geometric* object,
                                     PartItemFn function, void* value)
    : source(value), ownsTree(1) {
    if (function) {
        ownedTree_ = ViewTree_For_Parts(title, helpContext, object, function, value);
        tree = ownedTree_.get();
        collect();
    } else {
        // Without a function there is neither a tree nor a chosen group, yet the selection still
        // gets a number of its own.
        generation = ++Tree_Selection_Generation;
    }
}

// The tree is borrowed: the caller keeps it alive for as long as the selection uses it.
ViewTreeSelection::ViewTreeSelection(void* value, ViewTree* tree_) : tree(tree_), source(value), ownsTree(0) {
    if (tree)
        collect();
    else
        generation = ++Tree_Selection_Generation;
}

ViewTreeSelection::~ViewTreeSelection() {
    chosen.reset();
    ownedTree_.reset();
}

namespace {
int Collect_Item(ViewTreeItem* item, void* data, int) {
    // The data is cast back to Geometric, so a chosen item in a tree used for a selection must
    // carry such an object or null.
    if (item->isChosen() && item->data) static_cast<GeoGroup*>(data)->addMember(static_cast<Geometric*>(item->data));
    return 1;
}
}  // namespace

void ViewTreeSelection::collect() {
    // The platform's states are updated first, because isChosen reads them from the elements.
    if (tree && tree->platformTree()) updateTreeViewState(tree->platformTree());
    if (chosen)
        chosen->removeAllMembers();
    else
        chosen = std::make_unique<GeoGroup>();
    if (tree) tree->apply(-1, nullptr, Collect_Item, chosen.get());
    generation = ++Tree_Selection_Generation;
}

void ViewTreeSelection::refresh() {
    if (tree)
        collect();
    else
        generation = ++Tree_Selection_Generation;
}

int ViewTreeSelection::edit(TreeViewSheetOptions* options, void* passThrough, std::int32_t presetA,
                            std::int32_t presetB) {
    if (!tree) return 0;
    // With null options the shared defaults are edited, so what the sheet leaves in them carries
    // over to the next such call.
    TreeViewSheetOptions& o = options ? *options : Default_Tree_Sheet_Options();
    auto& w = o.words;
    if (presetA != 0) {
        const int caller1000 = w[0] & 0x1000;
        const int caller4000 = w[0] & 0x4000;
        const int word20 = w[20], word21 = w[21];
        w[20] = presetA;
        w[21] = presetB;
        w[0] = (w[0] | 0x4000) & ~0x1000;
        const std::string help = Help_Key(tree->helpContext);
        const int answer = TreeViewPropSheetEx(tree->title, help.c_str(), tree->platformTree(), &o, passThrough);
        w[0] = (w[0] & ~0x1000) | caller1000;
        if (answer == 0) {
            // A declined sheet puts back bit 0x4000 and words 20 and 21; after an accepted one
            // they stay as the sheet left them. Bit 0x1000 is restored in both cases.
            w[0] = (w[0] & ~0x4000) | caller4000;
            w[20] = word20;
            w[21] = word21;
            return 0;
        }
    } else if (!tree->editSheet(&o, passThrough, false)) {
        return 0;
    }
    // Reached only after an accepted sheet, so a declined one leaves the group and the generation
    // as they were.
    collect();
    return 1;
}

// ---- options and styles ------------------------------------------------------------

namespace {
struct TreeModule {
    TreeStyles styles;
    TreeViewSheetOptions defaults;
    bool defaultsFilled = false;
};
// Being local to the function, the module is built on first use, whatever the order in which other
// static objects start.
TreeModule& Module() {
    static TreeModule module;
    return module;
}
}  // namespace

// Returns the shared object itself, so a caller's changes last. Words 1 to 4 are taken from the
// placement area again on each call, the others are set only on the first.
TreeViewSheetOptions& Default_Tree_Sheet_Options() {
    TreeModule& m = Module();
    auto& w = m.defaults.words;
    const ShortBox2D& area = Sheet_Placement_Area.box;
    if (!m.defaultsFilled) {
        w.fill(0);
        w[0] = 0x2c20;
        w[5] = (area.x0 + area.x1) / 2;
        w[6] = (area.y0 + area.y1) / 2;
        w[9] = 1;
        w[13] = TREE_IMAGE_SETS;
        w[14] = TREE_COLOUR_SLOTS;
        w[15] = TREE_STATE_MAPPINGS;
        // Words 16-18 would carry the style tables; the platform's sheet
        // takes its images through the layout instead.
        m.defaultsFilled = true;
    }
    w[1] = area.x0;
    w[2] = area.y0;
    w[3] = area.x1;
    w[4] = area.y1;
    return m.defaults;
}

TreeStyles& Tree_Styles() { return Module().styles; }

void Init_Tree_Image_Colours() {
    // Colours of the built-in images: yellow, medium grey, blue, white,
    // black, the palette's own slot and the clear colour.
    Module().styles.builtInColours = {YELLOW_CI, MGREY_CI, BLUE_CI, WHITE_CI, BLACK_CI, 14, -1};
}

void Init_Tree_Styles() {
    TreeStyles& s = Module().styles;
    // The guard keeps images already registered; both register functions call here first, so the
    // tables are ready in whichever order they are used.
    if (s.initialised) return;
    s.Tree_Image_Sets.fill(nullptr);
    for (auto& map : s.Tree_Colour_Maps) map.fill(0);
    s.Tree_Colour_Usage.fill(-1);
    for (auto& st : s.Tree_State_Images) st.fill(-1);
    Init_Tree_Image_Colours();
    s.initialised = true;
}

// Keeps the image pointer without copying, so the image must outlive its registration. A null
// image empties the set's entry and its colour map.
void Register_Tree_Image(int n, const TreeImageColours* image) {
    Init_Tree_Styles();
    if (n < 0 || n >= TREE_IMAGE_SETS) return;
    TreeStyles& s = Module().styles;
    s.Tree_Image_Sets[static_cast<std::size_t>(n)] = image;
    auto& map = s.Tree_Colour_Maps[static_cast<std::size_t>(n)];
    map.fill(0);
    if (!image || image->colourCount < 1) return;
    // Palette index k goes to slot k + 1, leaving slot 0 to the clear colour -1. Index 3 with
    // value 7 sets usage slot 4 to 3 and map slot 4 to 7; an index outside -1 to 15 is ignored.
    // The usage table is shared by all sets, the map belongs to set n.
    auto enter = [&](int k, std::int32_t value) {
        if (k == -1) {
            s.Tree_Colour_Usage[0] = -1;
            map[0] = value;
        } else if (k >= 0 && k <= 15) {
            s.Tree_Colour_Usage[static_cast<std::size_t>(1 + k)] = k;
            map[static_cast<std::size_t>(1 + k)] = value;
        }
    };
    for (std::int32_t i = 0; i < image->colourCount; ++i) {
        // Without a value table a colour's position is its value, so the third colour gets 2.
        const std::int32_t value = image->values ? image->values[i] : i;
        if (image->paletteIndexes) {
            enter(image->paletteIndexes[i], value);
        } else if (image->rgb) {
            const std::array<std::int32_t, 3>* rgb = image->rgb[i];
            if (!rgb) continue;
            if (*rgb == TREEVIEW_CLEAR_RGB)
                enter(-1, value);
            else
                enter(Nearest_Color_Index((*rgb)[0], (*rgb)[1], (*rgb)[2]), value);
        }
    }
}

// `four` must point to four values. An image number out of range leaves its place at -1, and null
// clears the whole entry.
void Register_Tree_State_Images(int n, const std::int32_t* four) {
    Init_Tree_Styles();
    if (n < 0 || n >= TREE_STATE_MAPPINGS) return;
    auto& entry = Module().styles.Tree_State_Images[static_cast<std::size_t>(n)];
    entry.fill(-1);
    if (!four) return;
    for (std::size_t i = 0; i < 4; ++i)
        if (four[i] >= 0 && four[i] < TREE_IMAGE_SETS) entry[i] = four[i];
}

void Reset_View_Trees() {
    // Assigns over the module in place, so references handed out earlier stay valid but now see
    // start values. The cleared flags make the next use fill the tables again.
    Module() = TreeModule{};
    Tree_Selection_Generation = 0;
}
