// Tree views: a tree of items with check marks and expandable headings, shown
// in a rectangle of the current property sheet.

#include "platform/tree_view.h"

#include <algorithm>
#include <memory>

#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"

// Holds trees of items, paints a tree into a rectangle of the current sheet and turns mouse input
// into changes of item state. Activation ties a tree to a layout and registers callbacks with the
// sheet; a click there becomes an event code, which the sheet's caller hands to updateTreeView,
// and that runs the check event, recomputes the partial marks and repaints. The layout's words
// hold the screen rectangle and the first event code, so drawing, hit-testing and decoding must
// agree on them. The flat row list is a cache of the expanded part of the tree and is collected
// anew before it is used.
constexpr int kMaxElements = 1000000;

// One tree and its display state. The tree owns its roots and these own their children; selection,
// untick and rows are plain pointers into that structure, so whoever destroys an element has to
// clear the first two, and rows must be collected again before it is read.
class TreeView {
public:
    std::vector<std::unique_ptr<TreeElement>> roots;
    TreeElement* selection = nullptr;
    // Borrowed from the caller and written to when the sheet moves; it has to outlive its use
    // here.
    TreeLayout* layout = nullptr;
    // Handle of the sheet's custom area; 0 means not shown, and draw_tree then paints nothing.
    int area = 0;
    int active = 1;
    // Index in rows of the topmost row shown, so a visible row r stands for rows[scroll + r].
    int scroll = 0;
    int count = 0;
    std::shared_ptr<TreeView*> host;  // what the sheet's area draws and asks
    // Filled together with depths by collect_rows; the same index in both describes one row.
    std::vector<TreeElement*> rows;   // the rows shown, top first
    std::vector<int> depths;
    // The check box code of the last single click and the input position
    // after it: the first press of a double click toggled that box, which
    // the double click gives back (it opens the item, it does not tick it).
    int click_check_code = 0;
    long click_position = -1;
    // The element whose box the next updateTreeView toggles back; set by the hit callback on a
    // double click and used once.
    TreeElement* untick = nullptr;
};

// Gathers direct access to an element's child list and its links to parent and tree. The tree link
// lets the public calls refuse an element that belongs to another tree.
struct TreeAccess {
    static std::vector<std::unique_ptr<TreeElement>>& children(TreeElement& e) { return e.children_; }
    static void set(TreeElement& e, TreeElement* parent, TreeView* tree) {
        e.parent_ = parent;
        e.tree_ = tree;
    }
    static TreeView* tree(const TreeElement& e) { return e.tree_; }
};

namespace {

struct TreeState {
    std::vector<std::unique_ptr<TreeView>> trees;
    TreeColours colours;
    bool colours_set = false;
};

TreeState& T() {
    static TreeState s;
    return s;
}

// Looks the address up among the registered trees without dereferencing it, so a pointer to a
// deleted tree can be passed and is answered with false as long as no new tree has taken its
// address.
bool alive(const TreeView* tree) {
    if (!tree) return false;
    for (const auto& t : T().trees)
        if (t.get() == tree) return true;
    return false;
}

// The defaults are filled in at the first request, not when the state is built. The flag keeps
// later requests from overwriting colours that were set meanwhile.
const TreeColours& colours() {
    auto& s = T();
    if (!s.colours_set) {
        s.colours.words = {WHITE_CI, 0, GetVURColor(-12), 0, 0, 0, 0, -4};
        s.colours_set = true;
    }
    return s.colours;
}

// Visits parents before their children. When f answers false the whole walk stops and false
// travels up through the recursion. A negative max_depth means no limit; 0 visits just the given
// list, 1 also its direct children. f must not add to or remove from the lists being walked.
template <typename F>
bool walk(std::vector<std::unique_ptr<TreeElement>>& list, int depth, int max_depth, F&& f) {
    for (auto& e : list) {
        if (!f(*e, depth)) return false;
        if (max_depth < 0 || depth < max_depth)
            if (!walk(TreeAccess::children(*e), depth + 1, max_depth, f)) return false;
    }
    return true;
}

// Visits the whole tree, collapsed branches included, with a callback that cannot stop the walk.
template <typename F>
void walk_all(TreeView* tree, F&& f) {
    walk(tree->roots, 0, -1, [&](TreeElement& e, int d) {
        f(e, d);
        return true;
    });
}

// A tree in the small font (layout word 0, bit 0x100) is set closer: its
// rows are lower, its levels indented less and its labels nearer their
// pictures, so that long names fit a narrow tree. Its rows stay a pixel
// higher than the 17-pixel pictures, which therefore never touch.
bool small_tree(const TreeLayout* layout) { return layout && (layout->words[0] & 0x100); }
bool small_tree(const TreeView& t) { return small_tree(t.layout); }
int row_height(const TreeView& t) { return small_tree(t) ? 18 : 20; }
int level_indent(const TreeLayout* layout) { return small_tree(layout) ? 12 : 16; }
int level_indent(const TreeView& t) { return level_indent(t.layout); }
int picture_step(const TreeLayout* layout) { return small_tree(layout) ? 22 : 24; }
int picture_step(const TreeView& t) { return picture_step(t.layout); }

// Each visible row takes three codes from here on: expander, check box, activation. With a first
// code of 100 the third visible row has 106, 107 and 108.
int first_code(const TreeView& t) { return t.layout ? t.layout->words[9] : 0; }

// Flattens the expanded part of the tree with an explicit stack. Children are pushed in reverse so
// that the first one is popped first: for roots A (expanded, with A1 and A2) and B the stack goes
// B, A, then B, A2, A1, which gives the rows A, A1, A2, B. A collapsed item hides its whole
// branch, even headings in it that are expanded themselves.
void collect_rows(TreeView& t) {
    t.rows.clear();
    t.depths.clear();
    std::vector<std::pair<TreeElement*, int>> stack;
    for (auto it = t.roots.rbegin(); it != t.roots.rend(); ++it) stack.emplace_back(it->get(), 0);
    while (!stack.empty()) {
        auto [e, d] = stack.back();
        stack.pop_back();
        t.rows.push_back(e);
        t.depths.push_back(d);
        if (e->item.state & TREE_EXPANDED) {
            auto& ch = TreeAccess::children(*e);
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.emplace_back(it->get(), d + 1);
        }
    }
}

// Counts whole rows that fit, and at least one even in a very low rectangle. From top 100 to
// bottom 300 in the normal font this is 197 / 20 = 9 rows.
int visible_rows(const TreeView& t) {
    if (!t.layout) return 0;
    return std::max(1, (t.layout->words[4] - t.layout->words[2] - 3) / row_height(t));
}

// A tree with more rows than it shows has a vertical scroll bar of this
// width inside its right frame: an arrow box at either end, the track
// between with a thumb as long as the shown part is of all rows.
constexpr int kBarWidth = 16;

// Compares with the cached rows, so collect_rows must have run since the last change to the tree.
bool has_bar(const TreeView& t) { return t.layout && static_cast<int>(t.rows.size()) > visible_rows(t); }

// Screen coordinates, both ends inclusive: up2 is the last line of the upper arrow box, down1 the
// first line of the lower one, and the track lies between them.
struct BarGeometry {
    int x1 = 0, x2 = 0, up2 = 0, down1 = 0, thumb1 = 0, thumb2 = 0;
};

// Drawing and clicking both use this, so the thumb is hit where it is seen. For top 100, bottom
// 300 and 18 rows with 9 visible, the track is 117 to 283 (167 lines) and the thumb 83 long; at
// scroll 0 it starts at 117, at scroll 9 at 201 and ends at 283, just above the lower arrow.
BarGeometry bar_geometry(const TreeView& t) {
    const auto& w = t.layout->words;
    BarGeometry b;
    b.x2 = w[3] - 1;
    b.x1 = b.x2 - kBarWidth + 1;
    const int y1 = w[2] + 1, y2 = w[4] - 1;
    b.up2 = y1 + kBarWidth - 1;
    b.down1 = y2 - kBarWidth + 1;
    const int track = std::max(1, b.down1 - b.up2 - 1);
    const int rows = std::max(1, static_cast<int>(t.rows.size()));
    const int n = visible_rows(t);
    // The thumb keeps at least 12 lines in a long tree. The lower limit is itself capped by the
    // track, because std::clamp needs its lower limit not to exceed the upper one.
    const int length = std::clamp(track * n / rows, std::min(12, track), track);
    const int room = track - length;
    // At least 1, so the division below holds even when the rows all fit.
    const int range = std::max(1, rows - n);
    b.thumb1 = b.up2 + 1 + room * std::min(t.scroll, range) / range;
    b.thumb2 = b.thumb1 + length - 1;
    return b;
}

void draw_arrow(int x1, int y1, int x2, int y2, bool up) {
    Draw_3D_Box(x1, y1, x2, y2, true, GetVURColor(-1));
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    pxFgc(BLACK_CI);
    for (int k = 0; k < 4; ++k) {
        const int y = up ? cy - 2 + k : cy + 1 - k;
        pxLine(cx - k, y, cx + k, y);
    }
}

void draw_bar(const TreeView& t) {
    const auto& w = t.layout->words;
    const BarGeometry b = bar_geometry(t);
    // draw_tree has narrowed the clip to the rows, which leaves out the bar's columns; the full
    // rectangle is needed here.
    pxView(w[1], w[2], w[3], w[4]);
    // The track in the light grey of the sheets' slider tracks: in the
    // selection colour it read as a second thumb, the raised thumb as a gap.
    pxFgc(GetVURColor(-5));
    pxRect(b.x1, b.up2 + 1, b.x2, b.down1 - 1);
    draw_arrow(b.x1, w[2] + 1, b.x2, b.up2, true);
    draw_arrow(b.x1, b.down1, b.x2, w[4] - 1, false);
    Draw_3D_Box(b.x1, b.thumb1, b.x2, b.thumb2, true, GetVURColor(-1));
}

// An item goes without a check box just when it has both the spacer and the leaf bit; either bit
// alone keeps the box.
bool has_check(const TreeItem& item) {
    return !((item.state & TREE_SPACER) && (item.state & TREE_LEAF));
}

// Paints the frame, the visible rows and then the bar. The rows are collected first because the
// bar, the clip and the scroll limit depend on their number. The x steps below are repeated by the
// hit test and the width functions, so a change to one needs the same change in the others.
void draw_tree(TreeView& t) {
    if (!t.layout || !t.area) return;
    collect_rows(t);
    const auto& w = t.layout->words;
    const int x1 = w[1], y1 = w[2], x2 = w[3], y2 = w[4];
    ScreenDrawGuard guard;
    const auto& c = colours();
    Draw_3D_Box(x1, y1, x2, y2, false, c.words[0]);
    const bool bar = has_bar(t);
    pxView(x1 + 1, y1 + 1, x2 - 1 - (bar ? kBarWidth : 0), y2 - 1);
    const int rh = row_height(t);
    const int n = visible_rows(t);
    // Collapsing or removing items can leave the scroll position beyond the end; it is pulled back
    // here. With 30 rows and 9 visible the largest value is 21.
    t.scroll = std::clamp(t.scroll, 0, std::max(0, static_cast<int>(t.rows.size()) - n));
    // Stays in force for the rows' texts and is paired with the Push_RFont after the loop, so no
    // return may come between them.
    Pop_RFont((w[0] & 0x100) ? FONT_SMALL : FONT_NORMAL);
    // A negative word 7 is just a marker for the environment's text colour -7; its own value, such
    // as the default -4, is not looked up.
    const int text_colour = c.words[7] < 0 ? GetVURColor(-7) : c.words[7];
    for (int r = 0; r < n; ++r) {
        const int i = t.scroll + r;
        if (i >= static_cast<int>(t.rows.size())) break;
        TreeElement& e = *t.rows[static_cast<std::size_t>(i)];
        const int d = t.depths[static_cast<std::size_t>(i)];
        const int ry1 = y1 + 2 + r * rh, ry2 = ry1 + rh - 1, cy = (ry1 + ry2) / 2;
        int x = x1 + 4 + d * level_indent(t);
        if (!e.children().empty()) {
            Draw_Outline(x, cy - 4, x + 8, cy + 4, GetVURColor(-3));
            pxFgc(BLACK_CI);
            pxLine(x + 2, cy, x + 6, cy);
            if (!(e.item.state & TREE_EXPANDED)) pxLine(x + 4, cy - 2, x + 4, cy + 2);
        }
        // Moves on whether or not an expander was drawn, so that check boxes of one level line up;
        // the step over the check box works the same way.
        x += 13;
        if (has_check(e.item)) {
            pxFgc((e.item.state & TREE_CHECK_OFF) ? GetVURColor(-1) : WHITE_CI);
            pxRect(x, cy - 5, x + 10, cy + 5);
            Draw_Outline(x, cy - 5, x + 10, cy + 5, GetVURColor(-3));
            pxFgc(BLACK_CI);
            if (e.item.state & TREE_CHECKED) {
                pxTkLn(x + 2, cy, x + 4, cy + 3, 2);
                pxTkLn(x + 4, cy + 3, x + 8, cy - 3, 2);
            } else if (e.item.state & TREE_PARTIAL) {
                pxRect(x + 3, cy - 2, x + 7, cy + 2);
            }
        }
        x += 14;
        if (e.item.image_kind >= 0 && e.item.image_kind < static_cast<int>(t.layout->kind_images.size())) {
            // Picks one of the kind's four pictures: 0 collapsed and unchecked, 1 expanded, 2
            // checked, 3 both.
            const int state = std::clamp((e.item.state & TREE_EXPANDED ? 1 : 0) + (e.item.state & TREE_CHECKED ? 2 : 0), 0, 3);
            const int img = t.layout->kind_images[static_cast<std::size_t>(e.item.image_kind)][static_cast<std::size_t>(state)];
            // An index outside the list or a null picture draws nothing, and the label then moves
            // left into its place.
            if (img >= 0 && img < static_cast<int>(t.layout->images.size()) && t.layout->images[static_cast<std::size_t>(img)]) {
                Draw_TreeViewImage(t.layout->images[static_cast<std::size_t>(img)], x + 11, cy, -1);
                x += picture_step(t);
            }
        }
        if (&e == t.selection) {
            TextBox b;
            pxQTxX(e.item.text.c_str(), -1, &b);
            pxFgc(c.words[2]);
            pxRect(x - 1, ry1, x + b.right - b.left + 2, ry2);
        }
        pxFgc(t.active ? text_colour : GetVURColor(-14));
        pxText(x + 1, cy + 5, e.item.text.c_str(), -1);
    }
    Push_RFont();
    if (bar) draw_bar(t);
}

// Scrolls by `rows` (down positive) within the rows there are; true when
// the tree moved.
bool scroll_rows(TreeView& t, int rows) {
    collect_rows(t);
    // The last position still fills the rectangle. At either end nothing changes and the repaint
    // is skipped.
    const int next = std::clamp(t.scroll + rows, 0, std::max(0, static_cast<int>(t.rows.size()) - visible_rows(t)));
    if (next == t.scroll) return false;
    t.scroll = next;
    draw_tree(t);
    return true;
}

// A click on the scroll bar: an arrow scrolls a row, the track beside the
// thumb a page. True when (x, y) lies on the bar.
bool bar_click(TreeView& t, int x, int y) {
    collect_rows(t);
    if (!has_bar(t)) return false;
    const BarGeometry b = bar_geometry(t);
    if (x < b.x1 || x > b.x2) return false;
    // One row less than a page, so that a row seen before stays in view for orientation.
    const int page = std::max(1, visible_rows(t) - 1);
    if (y <= b.up2) scroll_rows(t, -1);
    else if (y >= b.down1) scroll_rows(t, 1);
    else if (y < b.thumb1) scroll_rows(t, -page);
    else if (y > b.thumb2) scroll_rows(t, page);
    // A press on the thumb itself also ends here: it moves nothing but does not reach the rows
    // either.
    return true;
}

// The right end of a row's text measured from the area's left edge, as
// draw_tree places it.
int row_extent(const TreeLayout* layout, const TreeElement& e, int depth) {
    // The 13 and 14 are the columns of the expander and the check box. The caller has to select
    // the layout's font first, as the text is measured here. At depth 2 in the small font without
    // a picture the text starts after 4 + 24 + 27 = 55 pixels.
    int x = 4 + depth * level_indent(layout) + 13 + 14;
    if (e.item.image_kind >= 0 && e.item.image_kind < static_cast<int>(layout->kind_images.size())) x += picture_step(layout);
    TextBox b;
    pxQTxX(e.item.text.c_str(), -1, &b);
    return x + 1 + (b.right - b.left) + 4;
}

// Registers the tree with the current sheet; the layout must be set and an earlier area detached.
// The callbacks hold a weak reference to a cell with the tree's address, not the address itself,
// so once the tree is gone they find nothing and answer nothing.
void attach(TreeView* tree) {
    if (!tree->host) tree->host = std::make_shared<TreeView*>(tree);
    *tree->host = tree;
    const auto& w = tree->layout->words;
    SheetCustomArea a;
    a.x1 = w[1]; a.y1 = w[2]; a.x2 = w[3]; a.y2 = w[4];
    std::weak_ptr<TreeView*> host = tree->host;
    a.hit = [host](int x, int y, bool dbl) {
        auto h = host.lock();
        if (!h || !*h) return 0;
        // The bar comes first and answers 0: it has scrolled and repainted already, and the
        // sheet's caller gets no event.
        if (bar_click(**h, x, y)) return 0;
        const int code = getTreeViewButton(*h, x, y);
        TreeView& t = **h;
        // Compared before the next two statements overwrite the remembered click. The press counts
        // as the second of a pair when it has the same code and comes at most two input positions
        // after the first.
        const bool first_press = dbl && code && code == t.click_check_code && Script_Position() - t.click_position <= 2;
        t.click_check_code = !dbl && code && (code - first_code(t)) % 3 == 1 ? code : 0;
        t.click_position = Script_Position();
        if (!code) return 0;
        if (dbl) {
            const int r = (code - first_code(t)) / 3 + t.scroll;
            // Keeps the element, not its code, so that updateTreeView can recognise it after
            // decoding.
            t.untick = first_press && r >= 0 && r < static_cast<int>(t.rows.size()) ? t.rows[static_cast<std::size_t>(r)]
                                                                                   : nullptr;
            // Swaps the action within the row's three codes for activation: with first code 100,
            // 107 becomes 107 - 1 + 2 = 108.
            return code - (code - first_code(t)) % 3 + 2;
        }
        return code;
    };
    a.owns = [host](int code) {
        auto h = host.lock();
        if (!h || !*h || !(*h)->layout) return false;
        const int first = first_code(**h);
        // Covers three codes per visible row: from 100 with 9 rows that is 100 to 126.
        return code >= first && code < first + 3 * visible_rows(**h);
    };
    a.draw = [host]() {
        auto h = host.lock();
        if (h && *h) draw_tree(**h);
    };
    // Three rows a notch, as the sheets' scrolled areas.
    a.wheel = [host](int, int, int steps) {
        auto h = host.lock();
        if (!h || !*h || !(*h)->layout) return false;
        scroll_rows(**h, -3 * steps);
        // Taken even at the end of the tree, where nothing scrolls.
        return true;
    };
    a.moved = [host](int dx, int dy) {
        auto h = host.lock();
        if (!h || !*h || !(*h)->layout) return;
        // The layout follows the sheet because painting and hit-testing read the rectangle from it
        // anew at each call. Odd words are x positions, even ones y positions.
        auto& words = (*h)->layout->words;
        words[1] += dx; words[3] += dx; words[5] += dx;
        words[2] += dy; words[4] += dy; words[6] += dy;
    };
    tree->area = Sheet_Add_Custom_Area(std::move(a));
}

// Takes the tree off its sheet but keeps layout, scroll position and selection. The handle is set
// to 0, so a second call does nothing.
void detach(TreeView* tree) {
    if (tree->area) Sheet_Remove_Custom_Area(tree->area);
    tree->area = 0;
}

}  // namespace

// The registry owns the tree; the pointer is valid until deleteTreeView or Reset_Tree_Views.
TreeView* newTreeView() {
    T().trees.push_back(std::make_unique<TreeView>());
    return T().trees.back().get();
}

// Returns a copy of the list in order of creation, so the caller can delete trees while going
// through it.
std::vector<TreeView*> allTreeViews() {
    std::vector<TreeView*> out;
    for (const auto& t : T().trees) out.push_back(t.get());
    return out;
}

void deleteTreeView(TreeView* tree) {
    if (!alive(tree)) return;
    detach(tree);
    // A callback still running may hold the cell; it then reads null instead of the address of a
    // destroyed tree.
    if (tree->host) *tree->host = nullptr;
    std::erase_if(T().trees, [&](const auto& t) { return t.get() == tree; });
}

// Appends the item as the last child of parent, or as the last root when parent is null. Elements
// live on the heap one by one, so their addresses survive the growth of the lists. Nothing is
// repainted, which lets a caller fill a tree first and draw it once.
TreeElement* addTreeViewItem(TreeView* tree, TreeElement* parent, TreeItem item) {
    if (!alive(tree) || tree->count >= kMaxElements) return nullptr;
    if (parent && TreeAccess::tree(*parent) != tree) return nullptr;
    auto e = std::make_unique<TreeElement>();
    e->item = std::move(item);
    TreeAccess::set(*e, parent, tree);
    auto& list = parent ? TreeAccess::children(*parent) : tree->roots;
    list.push_back(std::move(e));
    ++tree->count;
    return list.back().get();
}

// Destroys the element with its whole branch and answers 1, or 0 when it is not in this tree. A
// heading with four items below it lowers the count by five.
int removeTreeViewElement(TreeView* tree, TreeElement* element) {
    if (!alive(tree) || !element || TreeAccess::tree(*element) != tree) return 0;
    auto& list = element->parent() ? TreeAccess::children(*element->parent()) : tree->roots;
    int removed = 0;
    // Runs before the erase, while the branch can still be visited: it counts the descendants and
    // drops the pointers that would otherwise dangle.
    walk(TreeAccess::children(*element), 0, -1, [&](TreeElement& e, int) {
        if (&e == tree->selection) tree->selection = nullptr;
        if (&e == tree->untick) tree->untick = nullptr;
        ++removed;
        return true;
    });
    if (element == tree->selection) tree->selection = nullptr;
    if (element == tree->untick) tree->untick = nullptr;
    const auto before = list.size();
    std::erase_if(list, [&](const auto& p) { return p.get() == element; });
    if (list.size() == before) return 0;
    tree->count -= removed + 1;
    return 1;
}

int noOfTreeViewElementChildren(const TreeElement* element) {
    return element ? static_cast<int>(element->children().size()) : 0;
}

// Puts next in the place of old, with its layout, scroll position and click memory. Without a
// living old tree that has a layout nothing happens. The old area is removed before the new one is
// added, so the two never cover the rectangle together, and next is drawn only if old was on a
// sheet.
void switchTreeView(TreeView* old, TreeView* next) {
    if (!alive(next)) return;
    if (alive(old) && old != next && old->layout) {
        TreeLayout* layout = old->layout;
        const bool shown = old->area != 0;
        next->scroll = old->scroll;
        // A double click may end on the tree that a click's change built.
        next->click_check_code = old->click_check_code;
        next->click_position = old->click_position;
        detach(old);
        old->layout = nullptr;
        next->layout = layout;
        if (shown) {
            attach(next);
            draw_tree(*next);
        }
    }
}

// Carries ticks and expansion over to a rebuilt tree, where compare answers 0 for items that
// correspond. The first match in the old tree's order wins, and an item without a match keeps its
// own state. The cost is the product of both sizes in the worst case.
void copyTreeViewState(TreeView* old, TreeView* next, int (*compare)(const TreeItem*, const TreeItem*)) {
    if (!alive(old) || !alive(next) || !compare) return;
    std::vector<const TreeElement*> olds;
    walk_all(old, [&](TreeElement& e, int) { olds.push_back(&e); });
    walk_all(next, [&](TreeElement& e, int) {
        for (const TreeElement* o : olds)
            if (compare(&o->item, &e.item) == 0) {
                // Partial marks are left out; they follow from the ticks and are recomputed by
                // updateTreeViewState.
                const int keep = TREE_CHECKED | TREE_EXPANDED;
                e.item.state = (e.item.state & ~keep) | (o->item.state & keep);
                if (o == old->selection) next->selection = &e;
                break;
            }
    });
}

void activateTreeView(TreeView* tree, TreeLayout* layout) {
    if (!alive(tree) || !layout) return;
    // Activating a tree that is already shown replaces its area instead of adding a second one.
    detach(tree);
    tree->layout = layout;
    attach(tree);
    draw_tree(*tree);
}

void deactivateTreeView(TreeView* tree) {
    if (!alive(tree)) return;
    detach(tree);
}

// An inactive tree is drawn with grey labels and still scrolls, but updateTreeView ignores its
// codes.
void setTreeViewActivity(TreeView* tree, int active) {
    if (!alive(tree)) return;
    tree->active = active;
    draw_tree(*tree);
}

// Handles events for layouts without a check event of their own, and can be called from such a
// function too. Answers 1 when it changed the item's state, which activation, an item without
// children and a locked or absent box do not.
int Default_TreeView_Check_Event_Fct(TreeView* tree, TreeElement* element, int event, int) {
    if (!alive(tree) || !element) return 0;
    // Asked first and against the full mask, so that a value sharing bits with the other events is
    // not mistaken for one of them.
    if ((event & TREE_EVENT_ACTIVATE) == TREE_EVENT_ACTIVATE) {
        tree->selection = element;
        return 0;
    }
    if (event & TREE_EVENT_OPEN) {
        if (element->children().empty()) return 0;
        element->item.state ^= TREE_EXPANDED;
        return 1;
    }
    if (event & TREE_EVENT_CHECK) {
        // A locked or missing box still lets the click select the row.
        tree->selection = element;
        if ((element->item.state & TREE_CHECK_OFF) || !has_check(element->item)) return 0;
        element->item.state ^= TREE_CHECKED;
        return 1;
    }
    return 0;
}

// Decodes an event code and applies it. With first code 100 and scroll 4, code 107 gives row 7 / 3
// + 4 = 6 and action 1, the check box. Answers 1 when ticks or the set of elements changed;
// opening a heading alone changes neither and answers 0.
int updateTreeView(TreeView* tree, int, int, int code) {
    if (!alive(tree) || !tree->layout || !tree->active) return 0;
    collect_rows(*tree);
    const int first = first_code(*tree);
    if (code < first) return 0;
    const int row = (code - first) / 3 + tree->scroll;
    const int action = (code - first) % 3;
    // Refuses codes below the last item as well as codes past the visible rows, which may belong
    // to another control.
    if (row < 0 || row >= static_cast<int>(tree->rows.size()) || (code - first) / 3 >= visible_rows(*tree)) return 0;
    TreeElement* e = tree->rows[static_cast<std::size_t>(row)];
    // The tick of each element beforehand. A check event may change others than the clicked one,
    // such as the items under a heading, so the whole tree is compared afterwards.
    std::vector<std::pair<TreeElement*, int>> before;
    walk_all(tree, [&](TreeElement& x, int) { before.emplace_back(&x, x.item.state & TREE_CHECKED); });
    const int event = action == 0 ? TREE_EVENT_OPEN : (action == 1 ? TREE_EVENT_CHECK : TREE_EVENT_ACTIVATE);
    auto send = [&](int ev) {
        if (tree->layout->check_event) tree->layout->check_event(tree, e, ev, 0);
        else Default_TreeView_Check_Event_Fct(tree, e, ev, 0);
    };
    // A double click's first press toggled the box of its row: given back
    // before the item opens.
    if (event == TREE_EVENT_ACTIVATE && tree->untick == e) send(TREE_EVENT_CHECK);
    // Dropped even when it was not used, so it cannot affect a later event.
    tree->untick = nullptr;
    send(event);
    // The check event may have deleted this tree; that counts as a change, and nothing of it may
    // be touched any more.
    if (!alive(tree)) return 1;
    int changed = 0;
    std::size_t k = 0;
    walk_all(tree, [&](TreeElement& x, int) {
        // The old pointers are compared but not followed, as their elements may have been removed.
        if (k >= before.size() || before[k].first != &x || before[k].second != (x.item.state & TREE_CHECKED)) changed = 1;
        ++k;
    });
    // Catches elements missing at the end, which the walk above cannot notice.
    if (k != before.size()) changed = 1;
    updateTreeViewState(tree);
    draw_tree(*tree);
    return changed;
}

void updateTreeViewState(TreeView* tree) {
    if (!alive(tree)) return;
    // Post-order: an element is partial when anything below it is checked.
    struct Rec {
        static bool run(TreeElement& e) {
            bool below = false;
            for (auto& c : TreeAccess::children(e)) {
                // Called in a statement of its own: inside the || below it would be skipped after
                // the first tick, and later branches would keep outdated marks.
                const bool sub = run(*c);
                below = below || sub || (c->item.state & TREE_CHECKED);
            }
            if (below) e.item.state |= TREE_PARTIAL;
            else e.item.state &= ~TREE_PARTIAL;
            // Leaves out the element's own tick, which the level above adds. With A over B over a
            // ticked C, both A and B become partial but C does not.
            return below;
        }
    };
    for (auto& r : tree->roots) Rec::run(*r);
}

void redrawTreeView(TreeView* tree) {
    if (alive(tree)) draw_tree(*tree);
}

void redrawTreeViewEx(TreeView* tree, TreeLayout* layout) {
    if (!alive(tree)) return;
    // The sheet received the rectangle when the area was added, so a different layout needs a new
    // area. A tree that is not shown just takes the layout for later.
    if (layout && layout != tree->layout && tree->area) {
        detach(tree);
        tree->layout = layout;
        attach(tree);
    } else if (layout) {
        tree->layout = layout;
    }
    draw_tree(*tree);
}

int showTreeViewElement(TreeView* tree, TreeElement* element, int) {
    if (!alive(tree) || !element || TreeAccess::tree(*element) != tree) return 0;
    // Opens the ancestors before the rows are collected; otherwise a hidden element would not be
    // among them and could not be scrolled to.
    for (TreeElement* p = element->parent(); p; p = p->parent()) p->item.state |= TREE_EXPANDED;
    tree->selection = element;
    collect_rows(*tree);
    const auto it = std::find(tree->rows.begin(), tree->rows.end(), element);
    if (it != tree->rows.end()) {
        const int row = static_cast<int>(it - tree->rows.begin());
        const int n = visible_rows(*tree);
        // Scrolls no further than needed. With 9 rows visible from 0, row 12 goes to the bottom
        // with scroll 4, while a row above the window becomes the top one.
        if (row < tree->scroll) tree->scroll = row;
        if (n > 0 && row >= tree->scroll + n) tree->scroll = row - n + 1;
    }
    draw_tree(*tree);
    return 1;
}

void clearTreeViewSelection(TreeView* tree) {
    if (!alive(tree)) return;
    tree->selection = nullptr;
    draw_tree(*tree);
}

// A null element clears the selection. Unlike showTreeViewElement this neither opens headings nor
// scrolls, so the selected row may be out of view.
void setTreeViewSelection(TreeView* tree, TreeElement* element) {
    if (!alive(tree) || (element && TreeAccess::tree(*element) != tree)) return;
    tree->selection = element;
    draw_tree(*tree);
}

TreeElement* getTreeViewSelection(TreeView* tree) { return alive(tree) ? tree->selection : nullptr; }

TreeElement* getTreeViewElementAtPosition(TreeView* tree, int x, int y) {
    if (!alive(tree) || !tree->layout) return nullptr;
    const auto& w = tree->layout->words;
    if (x < w[1] || x > w[3] || y < w[2] + 2 || y > w[4]) return nullptr;
    collect_rows(*tree);
    // Excludes the same columns that bar_geometry gives to the bar.
    if (has_bar(*tree) && x > w[3] - 1 - kBarWidth) return nullptr;
    const int r = (y - w[2] - 2) / row_height(*tree);
    // The lines left over under the last whole row belong to no row.
    if (r >= visible_rows(*tree)) return nullptr;
    const int i = r + tree->scroll;
    return i < static_cast<int>(tree->rows.size()) ? tree->rows[static_cast<std::size_t>(i)] : nullptr;
}

// Answers the expander's code on the 9-pixel box of an item with children, and the check box code
// from there to the right, label included. Activation codes do not come from here; the hit
// callback makes them from double clicks. Codes count visible rows, and updateTreeView adds the
// scroll position.
int getTreeViewButton(TreeView* tree, int x, int y) {
    TreeElement* e = getTreeViewElementAtPosition(tree, x, y);
    if (!e) return 0;
    const auto& w = tree->layout->words;
    const int r = (y - w[2] - 2) / row_height(*tree);
    const auto it = std::find(tree->rows.begin(), tree->rows.end(), e);
    const int d = tree->depths[static_cast<std::size_t>(it - tree->rows.begin())];
    const int box = w[1] + 4 + d * level_indent(*tree);
    const int first = first_code(*tree) + 3 * r;
    if (x >= box && x <= box + 8 && !e->children().empty()) return first;
    if (x < box) return 0;
    return first + 1;
}

// Measures the rows currently expanded, as they would appear in the given layout, which need not
// be the tree's own. This allows a rectangle to be sized before the tree is activated. A tree
// without rows gives 0.
int getTreeViewContentWidth(TreeView* tree, const TreeLayout* layout) {
    if (!alive(tree) || !layout) return 0;
    collect_rows(*tree);
    Pop_RFont(small_tree(layout) ? FONT_SMALL : FONT_NORMAL);
    int widest = 0;
    for (std::size_t i = 0; i < tree->rows.size(); ++i) {
        const TreeElement& e = *tree->rows[i];
        // As the rows are drawn: the expander, the check box, the picture.
        int x = 4 + tree->depths[i] * level_indent(layout) + 13 + 14;
        const int kind = e.item.image_kind;
        if (kind >= 0 && kind < static_cast<int>(layout->kind_images.size())) {
            // The picture for the collapsed, unchecked state decides for the kind whether room is
            // added.
            const int img = layout->kind_images[static_cast<std::size_t>(kind)][0];
            if (img >= 0 && img < static_cast<int>(layout->images.size()) && layout->images[static_cast<std::size_t>(img)])
                x += picture_step(layout);
        }
        TextBox b;
        pxQTxX(e.item.text.c_str(), -1, &b);
        widest = std::max(widest, x + 1 + b.right - b.left + 1);
    }
    Push_RFont();
    return widest;
}

// The count includes items in collapsed branches; a tree that no longer exists gives 0 for both
// count and answer.
int getTreeViewInfo(TreeView* tree, TreeLayout*, int* count) {
    if (count) *count = alive(tree) ? tree->count : 0;
    return alive(tree) ? 1 : 0;
}

// Returns the first element, in display order with collapsed branches included, for which test
// answers non-zero; false from the callback ends the walk there.
TreeElement* searchTreeViewElement(TreeView* tree, int (*test)(TreeElement*, void*), void* data) {
    if (!alive(tree) || !test) return nullptr;
    TreeElement* found = nullptr;
    walk(tree->roots, 0, -1, [&](TreeElement& e, int) {
        if (test(&e, data)) {
            found = &e;
            return false;
        }
        return true;
    });
    return found;
}

// Where several items share an id, the topmost one is found.
TreeElement* searchTreeViewItemID(TreeView* tree, std::intptr_t id) {
    if (!alive(tree)) return nullptr;
    TreeElement* found = nullptr;
    walk(tree->roots, 0, -1, [&](TreeElement& e, int) {
        if (e.item.id == id) {
            found = &e;
            return false;
        }
        return true;
    });
    return found;
}

// Visits the children of parent, not parent itself, or the roots when it is null; depth and the
// number given to the visitor count from there. A visitor that answers 0 ends the walk, and the
// result is then 0, as it is for bad arguments.
int applyToTreeViewElements(TreeView* tree, int depth, TreeElement* parent,
                            int (*visitor)(TreeElement*, void*, int), void* data) {
    if (!alive(tree) || !visitor) return 0;
    if (parent && TreeAccess::tree(*parent) != tree) return 0;
    auto& list = parent ? TreeAccess::children(*parent) : tree->roots;
    return walk(list, 0, depth, [&](TreeElement& e, int d) { return visitor(&e, data, d) != 0; }) ? 1 : 0;
}

void setTreeViewItemState(TreeView* tree, int depth, int set_bits, int clear_bits) {
    if (!alive(tree)) return;
    walk(tree->roots, 0, depth, [&](TreeElement& e, int) {
        // Clearing comes last, so a bit in both masks ends up cleared.
        e.item.state = (e.item.state | set_bits) & ~clear_bits;
        return true;
    });
}

void clearTreeViewItemState(TreeView* tree, int mask) {
    if (!alive(tree)) return;
    walk_all(tree, [&](TreeElement& e, int) { e.item.state &= ~mask; });
}

void clearTreeViewItemState(TreeElement* element, int mask) {
    if (element) element->item.state &= ~mask;
}

// The lists are copied, but the pictures are kept as pointers and have to live as long as the
// layout uses them.
void setTreeViewImages(TreeLayout* layout, std::span<const std::array<int, 4>> kind_images,
                       std::span<const TreeImage* const> images) {
    if (!layout) return;
    layout->kind_images.assign(kind_images.begin(), kind_images.end());
    layout->images.assign(images.begin(), images.end());
}

void getTreeViewColours(TreeColours* c) {
    if (c) *c = colours();
}

void setTreeViewColours(const TreeColours* c) {
    if (!c) return;
    // Marks the defaults as filled in; without this the next request would put them over the
    // colours stored here.
    colours();
    T().colours = *c;
}

// Centres the picture on (x, y), sized by its widest and highest layer, and paints the layers in
// order, so later ones cover earlier ones. A colour of 0 or more first fills the background; a
// layer without a colour of its own is skipped.
void Draw_TreeViewImage(const TreeImage* image, int x, int y, int colour) {
    if (!image) return;
    int w = 0, h = 0;
    for (const auto& l : image->layers) {
        w = std::max(w, l.width);
        h = std::max(h, l.height);
    }
    // Drawn within the caller's clip; only the colour is put back.
    const int saved_colour = pxQFgc();
    const int x0 = x - w / 2, y0 = y - h / 2;
    if (colour >= 0) {
        pxFgc(colour);
        pxRect(x0, y0, x0 + w - 1, y0 + h - 1);
    }
    for (std::size_t k = 0; k < image->layers.size(); ++k) {
        const int c = k < image->colours.size() ? image->colours[k] : -1;
        if (c < 0) continue;
        const auto& l = image->layers[k];
        pxFgc(c);
        for (int row = 0; row < l.height; ++row)
            for (int col = 0; col < l.width; ++col) {
                // One bit per pixel, the highest bit leftmost: column 10 is in byte 1 under the
                // mask 0x80 >> 2 = 0x20. Where the data ends early the remaining pixels stay
                // unpainted.
                const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(std::max(l.bytes_per_row, 0)) +
                                       static_cast<std::size_t>(col / 8);
                if (at >= l.bits.size()) break;
                if (l.bits[at] & (0x80u >> (col % 8))) pxDot(x0 + col, y0 + row);
            }
    }
    pxFgc(saved_colour);
}

namespace {
// Runs a modal sheet around the tree until OK (1) or cancel (0). Changes go straight into the
// tree, so cancelling does not take them back; a caller that needs the old state has to keep it.
int tree_sheet(const char* title, const char* help, TreeView* tree, TreeViewSheetOptions* options) {
    if (!alive(tree)) return 0;
    TreeViewSheetOptions fallback;
    TreeViewSheetOptions& o = options ? *options : fallback;
    int x1 = o.words[1], y1 = o.words[2], x2 = o.words[3], y2 = o.words[4];
    // An empty or reversed rectangle gives way to one of 400 by 500 pixels in the middle of the
    // screen.
    if (x2 <= x1 || y2 <= y1) {
        x1 = NPIXEL_X / 2 - 200; x2 = NPIXEL_X / 2 + 200;
        y1 = NPIXEL_Y / 2 - 250; y2 = NPIXEL_Y / 2 + 250;
    }
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title ? title : "", 10, 1);
    Set_Windows_Break_Button(2);
    TreeLayout& layout = o.layout;
    layout.words[1] = x1 + 8; layout.words[2] = y1 + 8;
    layout.words[3] = x2 - 8; layout.words[4] = y2 - 44;
    // Keeps the tree's codes clear of 1 and 2, which the buttons and the close box use.
    if (layout.words[9] < 100) layout.words[9] = 100;
    Add_Single_Button_to_PS(x1 + 10, y2 - 34, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    if (help && *help) Add_Help_to_PS((x1 + x2) / 2 - 12, y2 - 34, 1, 0, nullptr, help);
    Add_Single_Button_to_PS(x2 - 58, y2 - 34, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    // Adds its area to the current sheet, so it has to come after Define_Prop_Sheet and be undone
    // before Undefine_Prop_Sheet.
    activateTreeView(tree, &layout);
    int result = 0;
    while (true) {
        const int code = Edit_Prop_Sheet();
        if (code == 1) { result = 1; break; }
        if (code == 2) break;
        if (code >= layout.words[9]) updateTreeView(tree, 0, 0, code);
    }
    deactivateTreeView(tree);
    Undefine_Prop_Sheet();
    return result;
}
}  // namespace

int TreeViewPropSheet(const char* title, const char* help, TreeView* tree, TreeViewSheetOptions* options) {
    return tree_sheet(title, help, tree, options);
}

int TreeViewPropSheetEx(const char* title, const char* help, TreeView* tree, TreeViewSheetOptions* options, void*) {
    return tree_sheet(title, help, tree, options);
}

// Destroys the trees and returns to the default colours. Callbacks that a sheet still holds find
// their cell expired and do nothing.
void Reset_Tree_Views() { T() = TreeState{}; }

// Finds the right end of the longest expanded row for the given layout, with a slightly wider
// margin than getTreeViewContentWidth. The font is selected around the loop because row_extent
// relies on it.
int treeViewRowsWidth(TreeView* tree, const TreeLayout* layout) {
    if (!tree || !layout) return 0;
    collect_rows(*tree);
    Pop_RFont(small_tree(layout) ? FONT_SMALL : FONT_NORMAL);
    int widest = 0;
    for (std::size_t i = 0; i < tree->rows.size() && i < tree->depths.size(); ++i)
        widest = std::max(widest, row_extent(layout, *tree->rows[i], tree->depths[i]));
    Push_RFont();
    return widest;
}
