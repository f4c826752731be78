// The tree of checks in the checks manager: a root "Nachweise", one item per
// check and under it the check's extremisation rules, load collectives and
// generation rules.

#include "checkset/checks_tree.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "checkset/nchw_model.h"
#include "platform/screen.h"

namespace {

// Created on the first call and kept until the program ends. Nchw_Tree_State hands out this same
// object, so changes made there are seen here.
NchwTreeState& Tree_State() {
    static NchwTreeState s;
    return s;
}

// Strips spaces but no tabs. A name of nothing but spaces gives an empty string, as the
// subtraction below needs a found position.
std::string Trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Number 7 with the padded name "Biegung   " becomes "7: Biegung"; a blank name leaves "7: ".
std::string Label(int number, const std::string& name) { return std::to_string(number) + ": " + Trimmed(name); }

// A record's treeItem is the element's address as an integer, with 0 for no element. Tree_Element
// is the inverse, so the two must change together.
NchwTreeItem Handle(TreeElement* e) { return static_cast<NchwTreeItem>(reinterpret_cast<std::intptr_t>(e)); }
TreeElement* Tree_Element(NchwTreeItem h) { return reinterpret_cast<TreeElement*>(static_cast<std::intptr_t>(h)); }

// The pointer is stored without ownership, so the record must outlive its element.
// Nchw_Tree_Object reads kind and pointer back from the two extra slots, in this order.
TreeItem Item(const std::string& text, int flags, int kind, void* object) {
    TreeItem it;
    it.text = text;
    it.state = flags;
    it.image_kind = kind;
    it.id = reinterpret_cast<std::intptr_t>(object);
    it.extra[0] = kind;
    it.extra[1] = reinterpret_cast<std::intptr_t>(object);
    return it;
}

// ---------------------------------------------------------------- icons
// Icons of 22 × 19 pixels, drawn as one-bit planes: a black outline, a
// coloured body and white highlights; the planes' colours come from the
// palettes below.
constexpr int kW = 22, kH = 19, kBpr = 3;

// One bit plane per colour, sized for 22 pixels in 3 bytes a row, which makes 57 bytes a plane.
// The position of a plane must match that of its colour in the palette.
struct Planes {
    std::vector<TreeImageLayer> layers;
    explicit Planes(std::size_t n) : layers(n) {
        for (auto& l : layers) {
            l.width = kW;
            l.height = kH;
            l.bytes_per_row = kBpr;
            l.bits.assign(kH * kBpr, 0);
        }
    }
    void set(std::size_t layer, int x, int y) {
        if (layer >= layers.size() || x < 0 || y < 0 || x >= kW || y >= kH) return;
        // The leftmost pixel is the highest bit. For x = 10, y = 2 the byte is 2 * 3 + 1 = 7 and
        // the mask 0x80 >> 2 = 0x20.
        layers[layer].bits[static_cast<std::size_t>(y * kBpr + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    // The planes are drawn in order, each over the ones before: a body
    // plane gives way where an earlier plane (outline, lines, seal) has a
    // pixel, or it would cover them all.
    void beneath(std::size_t body) {
        if (body >= layers.size()) return;
        // Call this after the last drawing into the earlier planes, since it cuts out just the
        // pixels set by then. A body byte 0xFF under an outline byte 0x81 keeps 0x7E. Planes after
        // the body stay as they are.
        for (std::size_t k = 0; k < body; ++k)
            for (std::size_t i = 0; i < layers[body].bits.size(); ++i)
                layers[body].bits[i] = static_cast<std::uint8_t>(layers[body].bits[i] & ~layers[k].bits[i]);
    }
    // Both corners are included: x from 3 to 16 is 14 pixels wide. Reversed corners draw nothing.
    void rect(std::size_t layer, int x1, int y1, int x2, int y2, bool filled) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (filled || x == x1 || x == x2 || y == y1 || y == y2) set(layer, x, y);
    }
};

// Caches the images for the whole run. The arrays are indexed by tree kind; made says that the
// shape exists, palette that its colours are set as well.
struct Icons {
    std::array<TreeImage, 4> image;
    std::array<bool, 4> made{};
    std::array<bool, 4> palette{};
    TreeImage yellow, silver, blue, red;
    bool yellowMade = false, silverMade = false, blueMade = false, redMade = false;
};
Icons& Icon_State() {
    static Icons s;
    return s;
}

// The shapes: a check is a sheet with a green seal; an extremisation rule a
// blue bracket table; a collective a table with a red sum bar; a generation
// rule a yellow gear-like box with a red arrow.
TreeImage Make_Shape(int kind) {
    TreeImage img;
    if (kind == NCHW_TREE_CHECK) {
        Planes p(5);  // black, grey 128, light green, transparent, white
        p.rect(4, 3, 1, 16, 17, true);
        p.rect(0, 3, 1, 16, 17, false);
        // Text lines at rows 4, 8 and 12.
        for (int y = 4; y <= 12; y += 4) p.rect(1, 5, y, 14, y, true);
        p.rect(2, 12, 11, 19, 17, true);
        p.rect(0, 12, 11, 19, 17, false);
        // Comes last, so that the white sheet gives way to the finished outline, lines and seal.
        p.beneath(4);
        img.layers = std::move(p.layers);
    } else if (kind == NCHW_TREE_EXTR || kind == NCHW_TREE_LKOM) {
        Planes p(6);  // black, grey 192, grey 128, colour, transparent, white
        p.rect(5, 2, 2, 19, 16, true);
        p.rect(1, 3, 3, 18, 5, true);
        p.rect(0, 2, 2, 19, 16, false);
        for (int y = 8; y <= 14; y += 3) p.rect(2, 4, y, 17, y, true);
        // The two kinds share the table and differ in plane 3: two upright bars here, one bar
        // across rows 13 to 15 for a collective.
        if (kind == NCHW_TREE_EXTR) {
            p.rect(3, 6, 7, 7, 15, true);
            p.rect(3, 14, 7, 15, 15, true);
        } else {
            p.rect(3, 4, 13, 17, 15, true);
        }
        p.beneath(5);
        img.layers = std::move(p.layers);
    } else {
        Planes p(7);  // black, olive, grey 128, red, transparent, yellow, white
        p.rect(5, 2, 2, 15, 16, true);
        p.rect(1, 2, 14, 15, 16, true);
        p.rect(0, 2, 2, 15, 16, false);
        p.rect(6, 4, 4, 8, 6, true);
        p.rect(2, 4, 9, 13, 9, true);
        p.rect(3, 16, 8, 20, 10, true);
        p.rect(3, 18, 6, 18, 12, true);
        // Cuts the yellow body, plane 5. The white highlight in plane 6 is drawn after it and
        // needs no cut.
        p.beneath(5);
        img.layers = std::move(p.layers);
    }
    return img;
}

// Gives an icon its plane colours (palette indices, −1 transparent) and
// records that its palette is made. The icon's planes beyond the palette are
// dropped, so the layer and the colour counts always agree.
void Set_Icon_Palette(int kind, std::vector<int> c) {
    // The kind indexes the arrays unchecked, so it must be 0 to 3. A repeated call keeps the shape
    // and replaces the colours.
    Icons& s = Icon_State();
    if (!s.made[kind]) {
        s.image[kind] = Make_Shape(kind);
        s.made[kind] = true;
    }
    // A short list is filled up with -1 and surplus colours are cut. Three colours for the five
    // planes of a check would leave the last two transparent.
    c.resize(s.image[kind].layers.size(), -1);
    s.image[kind].colours = std::move(c);
    s.palette[kind] = true;
}

void Make_Check_Palette() {
    Set_Icon_Palette(NCHW_TREE_CHECK, {Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(128, 128, 128),
                                       Nearest_Color_Index(128, 224, 128), -1, Nearest_Color_Index(255, 255, 255)});
}

void Make_Palette(int kind) {
    // An icon that has its colours keeps them; calling one of the Init functions below directly
    // sets them again.
    if (Icon_State().palette[kind]) return;
    switch (kind) {
    case NCHW_TREE_CHECK: Make_Check_Palette(); break;
    case NCHW_TREE_EXTR: Init_Extr_Icon_Palette(); break;
    case NCHW_TREE_LKOM: Init_Lkom_Icon_Palette(); break;
    // Takes any other kind as a generation rule, so the range must have been tested before, as
    // Nchw_Tree_Icon does.
    default: Init_Gen_Icon_Palette(); break;
    }
}

// The number of colours decides the shape: one gives a frame of 10 by 9 pixels, a second fills its
// inside, a third adds a core of 4 by 3. The planes do not overlap the frame, and the core is
// drawn over the filling.
TreeImage Small_Icon(std::vector<int> colours) {
    Planes p(colours.size());
    p.rect(0, 6, 5, 15, 13, false);
    if (colours.size() > 1) p.rect(1, 7, 6, 14, 12, true);
    if (colours.size() > 2) p.rect(2, 9, 8, 12, 10, true);
    TreeImage img;
    img.layers = std::move(p.layers);
    img.colours = std::move(colours);
    return img;
}

}  // namespace

NchwTreeState& Nchw_Tree_State() { return Tree_State(); }

// Also zeroes the handles in the records, which would otherwise point to deleted elements. It can
// be called without a tree, and it leaves the requested selection alone.
void Delete_Nchw_Tree() {
    NchwTreeState& s = Tree_State();
    if (s.Nchw_Tree) deleteTreeView(s.Nchw_Tree);
    s.Nchw_Tree = nullptr;
    s.root = nullptr;
    s.shown = nullptr;
    for (auto& c : Nchw_List()) {
        c->treeItem = 0;
        for (auto& e : c->extrs) e->treeItem = 0;
        for (auto& l : c->lkoms) l->treeItem = 0;
        for (auto& g : c->gens) g->treeItem = 0;
    }
}

void Reset_Nchw_Tree_State() {
    // Must come first: the assignment below overwrites the tree pointer, and the tree could then
    // no longer be deleted.
    Delete_Nchw_Tree();
    Tree_State() = NchwTreeState{};
}

// The kind tells which record type the pointer stands for. The root carries kind 0 and a null
// object, so test the object before using it.
NchwTreeObject Nchw_Tree_Object(const TreeElement* element) {
    if (!element) return {};
    return {static_cast<int>(element->item.extra[0]), reinterpret_cast<void*>(element->item.extra[1])};
}

// Nchw_Tree_Selection goes in as the wanted numbers and comes out with those found. With rebuild 0
// an existing tree is filled further, so Clear_Nchw_Tree has to empty it first or the checks
// appear twice.
void Build_Nchw_Tree(int rebuild) {
    NchwTreeState& s = Tree_State();
    const std::array<int, 4> taken = s.Nchw_Tree_Selection;
    // Leaves before the selection is reset, so a request made while there is no tree display waits
    // for a later build.
    if (!s.Nchw_Tree_Exists) return;
    s.Nchw_Tree_Selection = {-1, -1, -1, -1};
    s.shown = nullptr;
    if (rebuild && s.Nchw_Tree) Delete_Nchw_Tree();
    if (!s.Nchw_Tree) {
        s.Nchw_Tree = newTreeView();
        s.root = s.Nchw_Tree ? addTreeViewItem(s.Nchw_Tree, nullptr, Item("Nachweise", 0x8002, 0, nullptr)) : nullptr;
        if (!s.Nchw_Tree || !s.root) {
            std::printf("Can't create NCHWTREEROOT\n");
            if (s.Nchw_Tree) deleteTreeView(s.Nchw_Tree);
            s.Nchw_Tree = nullptr;
            s.root = nullptr;
            return;
        }
    }
    // The last match wins. A wanted record replaces its check here because it is added later; if
    // the check lacks that record, the check itself is shown and the record's number stays -1.
    TreeElement* show = nullptr;
    for (auto& cp : Nchw_List()) {
        Nchw& c = *cp;
        // A check without a type is offered to the filter as 0. A check filtered out is not
        // selected even if it was asked for.
        if (s.Nchw_Type_Filter && !s.Nchw_Type_Filter(c.type ? c.type->id : 0)) continue;
        TreeElement* ce = addTreeViewItem(s.Nchw_Tree, s.root, Item(Label(c.number, c.name), c.treeState | 0x8000,
                                                                     NCHW_TREE_CHECK, &c));
        if (!ce) {
            std::printf("Can't create NCHWTREEROOT\n");
            // A failed check gives up the whole tree, which also clears the handles set so far; a
            // failed record further down is merely skipped.
            Delete_Nchw_Tree();
            return;
        }
        c.treeItem = Handle(ce);
        const bool selected = c.number == taken[0];
        if (selected) {
            s.Nchw_Tree_Selection[0] = c.number;
            show = ce;
        }
        // Generic because the three lists hold different record types. The kind doubles as index
        // into the wanted numbers, and these count only under the selected check, as another check
        // may use the same record number.
        auto add = [&](auto& list, int kind) {
            for (auto& rp : list) {
                TreeElement* e = addTreeViewItem(s.Nchw_Tree, ce, Item(Label(rp->number, rp->name), 0x8010, kind, rp.get()));
                if (!e) continue;
                rp->treeItem = Handle(e);
                if (selected && rp->number == taken[kind]) {
                    s.Nchw_Tree_Selection[kind] = rp->number;
                    show = e;
                }
            }
        };
        add(c.extrs, NCHW_TREE_EXTR);
        add(c.lkoms, NCHW_TREE_LKOM);
        add(c.gens, NCHW_TREE_GEN);
    }
    for (int k = 0; k < 4; ++k) Nchw_Tree_Icon(k);
    if (show) {
        showTreeViewElement(s.Nchw_Tree, show, 1);
        setTreeViewSelection(s.Nchw_Tree, show);
        s.shown = show;
    }
}

// Empties the tree but keeps it and its root, ready for a build with rebuild 0. Pass redraw 0 when
// a refill follows and the empty state need not be drawn.
void Clear_Nchw_Tree(int redraw) {
    NchwTreeState& s = Tree_State();
    if (!s.Nchw_Tree_Exists || !s.Nchw_Tree) return;
    // Done before the removals, so that the selection does not refer to a removed element.
    clearTreeViewSelection(s.Nchw_Tree);
    s.shown = nullptr;
    for (auto& c : Nchw_List()) {
        if (!c->treeItem) continue;
        // The check's element owns those of its records: removing it removes them.
        for (auto& e : c->extrs) e->treeItem = 0;
        for (auto& l : c->lkoms) l->treeItem = 0;
        for (auto& g : c->gens) g->treeItem = 0;
        // Needs the handle, which is therefore zeroed only afterwards.
        removeTreeViewElement(s.Nchw_Tree, Tree_Element(c->treeItem));
        c->treeItem = 0;
    }
    if (redraw && s.Nchw_Tree) redrawTreeView(s.Nchw_Tree);
}

void Init_Extr_Icon_Palette() {
    Set_Icon_Palette(NCHW_TREE_EXTR, {Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(192, 192, 192),
                                      Nearest_Color_Index(128, 128, 128), Nearest_Color_Index(0, 0, 192), -1,
                                      Nearest_Color_Index(255, 255, 255)});
}
void Init_Lkom_Icon_Palette() {
    Set_Icon_Palette(NCHW_TREE_LKOM, {Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(192, 192, 192),
                                      Nearest_Color_Index(128, 128, 128), Nearest_Color_Index(255, 0, 0), -1,
                                      Nearest_Color_Index(255, 255, 255)});
}
void Init_Gen_Icon_Palette() {
    Set_Icon_Palette(NCHW_TREE_GEN, {Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(128, 128, 0),
                                     Nearest_Color_Index(128, 128, 128), Nearest_Color_Index(255, 0, 0), -1,
                                     Nearest_Color_Index(255, 255, 0), Nearest_Color_Index(255, 255, 255)});
}

// Makes shape and colours on first use. The pointer refers to the cache and stays valid; a later
// palette call changes the image behind it. Kinds outside 0 to 3 give null.
const TreeImage* Nchw_Tree_Icon(int kind) {
    if (kind < 0 || kind > 3) return nullptr;
    Make_Palette(kind);
    return &Icon_State().image[kind];
}

// Like the three Ensure functions, this leaves existing colours as they are and returns 1 once the
// icon is ready.
int Init_Check_Icon_Palette() { return Nchw_Tree_Icon(NCHW_TREE_CHECK) ? 1 : 0; }
int Ensure_Extr_Icon_Palette() { return Nchw_Tree_Icon(NCHW_TREE_EXTR) ? 1 : 0; }
int Ensure_Lkom_Icon_Palette() { return Nchw_Tree_Icon(NCHW_TREE_LKOM) ? 1 : 0; }
int Ensure_Gen_Icon_Palette() { return Nchw_Tree_Icon(NCHW_TREE_GEN) ? 1 : 0; }
const TreeImage* Get_Lkom_Icon() { return Nchw_Tree_Icon(NCHW_TREE_LKOM); }

// The flag keeps later calls from building the image again; the assignment in the return sets it
// and yields 1.
int Init_Yellow_Icon_Palette() {
    Icons& s = Icon_State();
    if (!s.yellowMade) s.yellow = Small_Icon({Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(255, 255, 0)});
    return s.yellowMade = true;
}
int Init_Silver_Icon_Palette() {
    Icons& s = Icon_State();
    if (!s.silverMade) s.silver = Small_Icon({Nearest_Color_Index(192, 192, 192)});
    return s.silverMade = true;
}
int Init_Blue_Icon_Palette() {
    Icons& s = Icon_State();
    if (!s.blueMade)
        s.blue = Small_Icon({Nearest_Color_Index(0, 0, 0), Nearest_Color_Index(0, 0, 255),
                             Nearest_Color_Index(255, 255, 255)});
    return s.blueMade = true;
}
int Init_Red_Icon_Palette() {
    Icons& s = Icon_State();
    if (!s.redMade) s.red = Small_Icon({Nearest_Color_Index(255, 0, 0), Nearest_Color_Index(255, 255, 255)});
    return s.redMade = true;
}

void Set_Nchw_Tree_Images(TreeLayout* layout) {
    if (!layout) return;
    std::array<const TreeImage*, 4> images{};
    std::array<std::array<int, 4>, 4> table{};
    for (int k = 0; k < 4; ++k) {
        images[k] = Nchw_Tree_Icon(k);
        // Fills the whole row with one image number, so kind 2 has 2, 2, 2, 2 and shows the same
        // icon whichever column is read.
        table[k] = {k, k, k, k};
    }
    setTreeViewImages(layout, table, images);
}
