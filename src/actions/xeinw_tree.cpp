// The tree of the actions editor: the root "Gesamte Belastung", the actions
// with their folders and load cases, the group "Imperfektionen" and the group
// "Lastfälle ohne Nachweis".

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "actions/xeinw_query.h"
#include "actions/xeinw_sheet.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/tree_view.h"

namespace {

// Only blanks count, so tabs and line ends stay. For "  ab " a stops at 2 and b at 4, which leaves
// "ab"; a text of nothing but blanks ends with a equal to b and becomes empty.
void Trim_Both(std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    s = s.substr(a, b - a);
}

// What the functions here share: the one tree, its root, the two group elements and the ids of the
// selected records. The element pointers are only valid while the tree holds those elements, so
// removing elements must be followed by Forget_Items.
struct TreeState {
    TreeView* tree = nullptr;
    TreeElement* root = nullptr;
    TreeElement* group_imperf = nullptr;
    TreeElement* group_unassigned = nullptr;
    // Ids of the selected records, -1 for none. Build_XEinw_Tree takes them as the wish for the
    // next selection and sets again only those it finds.
    int sel_einw = -1, sel_lf = -1, sel_imperf = -1;
};
TreeState ts;

// Item words: extra[0] the picture index, extra[1] the record.
TreeItem Item(const std::string& text, int state, int image, void* record) {
    TreeItem it;
    std::string t = text;
    Trim_Both(t);
    it.text = t;
    it.state = state;
    it.id = reinterpret_cast<std::intptr_t>(record);
    it.image_kind = image;
    // XEinw_Tree_Event picks the type to cast extra[1] to from this picture index, so the picture
    // and the record's type must match. The root and the groups carry a null record.
    it.extra[0] = image;
    it.extra[1] = reinterpret_cast<std::intptr_t>(record);
    return it;
}

// Number 3 with the name "Wind" gives "3: Wind".
std::string Numbered(int n, const std::string& name) { return std::to_string(n) + ": " + name; }

// Clears the element pointers kept in the records and the two groups. The root is left alone
// because Remove_XEinw_Tree_Items keeps it in the tree.
void Forget_Items() {
    for (auto& e : XEinw_Actions.items) e->tree_item = nullptr;
    for (auto& o : XEinw_Folders.items) o->tree_item = nullptr;
    for (auto& lf : XEinw_Load_Cases.items) lf->tree_item = nullptr;
    for (auto& im : XEinw_Imperfections.items) im->tree_item = nullptr;
    ts.group_imperf = nullptr;
    ts.group_unassigned = nullptr;
}

}  // namespace

TreeView* XEinw_Tree() { return ts.tree; }

// The three setters return the previous id, which lets Build_XEinw_Tree read and clear a selection
// in one call.
int Set_XEinw_Selected_Einw(int id) { return std::exchange(ts.sel_einw, id); }
int Set_XEinw_Selected_Lf(int id) { return std::exchange(ts.sel_lf, id); }
int Set_XEinw_Selected_Imperf(int id) { return std::exchange(ts.sel_imperf, id); }
int Get_XEinw_Selected_Einw() { return ts.sel_einw; }
int Get_XEinw_Selected_Lf() { return ts.sel_lf; }
int Get_XEinw_Selected_Imperf() { return ts.sel_imperf; }

void Report_Tree_Root_Failure() {
    std::fputs("Can't create EINWTREEROOT\n", stdout);
    std::fflush(stdout);
}

// Adds the folder, then its subfolders by recursion, then its load cases, and returns the last
// element added. Build_XEinw_Tree starts it at folders without a parent; as a folder has one
// parent, it is reached once and the recursion ends.
TreeElement* Add_XEinwOrdner_Subtree(TreeView* tree, TreeElement* parent, XEinwOrdner* folder) {
    TreeElement* item =
        addTreeViewItem(tree, parent, Item(folder->name, TREE_PROGRAM | folder->tree_state, XEINW_IMG_FOLDER, folder));
    // Stored before the check, so a failed insertion leaves null in the folder instead of an old
    // pointer.
    folder->tree_item = item;
    if (!item) return nullptr;
    TreeElement* last = item;
    for (auto& o : XEinw_Folders.items)
        if (o->parent == folder)
            if (TreeElement* t = Add_XEinwOrdner_Subtree(tree, item, o.get())) last = t;
    for (auto& lf : XEinw_Load_Cases.items) {
        if (lf->folder != folder) continue;
        lf->tree_item = addTreeViewItem(tree, item,
                                        Item(Numbered(lf->number, lf->name), TREE_PROGRAM | TREE_LEAF,
                                             lf->mark ? XEINW_IMG_LF_MARKED : XEINW_IMG_LF, lf.get()));
        if (lf->tree_item) last = lf->tree_item;
    }
    return last;
}

// Empties the tree but keeps the tree and its root for the next build. Without a tree only the
// pointers in the records are cleared.
void Remove_XEinw_Tree_Items(int redraw) {
    if (!ts.tree) {
        Forget_Items();
        return;
    }
    // Done before the removal, so that the selection does not refer to an element about to go.
    clearTreeViewSelection(ts.tree);
    // An element the tree refuses to remove ends the clearing (it would stay
    // the last child for good).
    if (ts.root)
        while (!ts.root->children().empty())
            if (!removeTreeViewElement(ts.tree, ts.root->children().back().get())) break;
    Forget_Items();
    if (redraw) redrawTreeView(ts.tree);
}

void Clear_XEinw_Tree() { Remove_XEinw_Tree_Items(1); }

// Fills the tree in the order actions, imperfections, unassigned load cases and restores the
// earlier selection where its record still exists. Returns 0 when nothing gets selected or when
// the tree, the root or an action's element cannot be made, otherwise the result of
// showTreeViewElement.
int Build_XEinw_Tree(int recreate) {
    const int want_einw = Set_XEinw_Selected_Einw(-1);
    const int want_lf = Set_XEinw_Selected_Lf(-1);
    const int want_imperf = Set_XEinw_Selected_Imperf(-1);
    if (recreate || !ts.tree) {
        if (ts.tree) deleteTreeView(ts.tree);
        Forget_Items();
        ts.tree = newTreeView();
        ts.root = ts.tree ? addTreeViewItem(ts.tree, nullptr,
                                            Item("Gesamte Belastung", TREE_PROGRAM | TREE_EXPANDED, XEINW_IMG_ROOT,
                                                 nullptr))
                          : nullptr;
        if (!ts.tree || !ts.root) {
            Report_Tree_Root_Failure();
            return 0;
        }
    } else {
        // No redraw here, since the elements are added again right below.
        Remove_XEinw_Tree_Items(0);
    }
    TreeElement* select = nullptr;
    for (auto& e : XEinw_Actions.items) {
        e->tree_item = addTreeViewItem(
            ts.tree, ts.root, Item(Numbered(e->number, e->name), TREE_PROGRAM | e->tree_state, XEINW_IMG_ACTION, e.get()));
        if (!e->tree_item) {
            Report_Tree_Root_Failure();
            return 0;
        }
        // Only a first choice: a matching load case of this action replaces the element further
        // down while the action's id stays set.
        if (e->id == want_einw) {
            select = e->tree_item;
            ts.sel_einw = e->id;
        }
        // Only the top folders are started here. They must come before the loop below, which
        // expects the load cases in folders to have their elements already.
        for (auto& o : XEinw_Folders.items)
            if (o->action == e.get() && !o->parent) Add_XEinwOrdner_Subtree(ts.tree, e->tree_item, o.get());
        // Adds the load cases without a folder, but checks all those of the action for the
        // selection, including the ones the folders have just added.
        for (auto& lf : XEinw_Load_Cases.items) {
            if (lf->action != e.get()) continue;
            if (!lf->folder)
                lf->tree_item = addTreeViewItem(ts.tree, e->tree_item,
                                                Item(Numbered(lf->number, lf->name), TREE_PROGRAM | TREE_LEAF,
                                                     lf->mark ? XEINW_IMG_LF_MARKED : XEINW_IMG_LF, lf.get()));
            // Every action numbers its load cases from 1: the wanted one
            // is looked for in the wanted action.
            if (lf->id == want_lf && lf->tree_item && (want_einw < 0 || e->id == want_einw)) {
                // With action 2 and load case 1 wanted, load case 1 of action 1 is passed over.
                // With no action wanted, a later match replaces an earlier one.
                select = lf->tree_item;
                ts.sel_lf = lf->id;
                ts.sel_einw = e->id;
            }
        }
    }
    for (auto& im : XEinw_Imperfections.items) {
        // The group is made with its first imperfection, so an empty list shows no group. This
        // relies on Forget_Items having cleared the pointer.
        if (!ts.group_imperf)
            ts.group_imperf = addTreeViewItem(ts.tree, ts.root,
                                              Item("Imperfektionen", TREE_PROGRAM | TREE_EXPANDED,
                                                   XEINW_IMG_GROUP_IMPERF, nullptr));
        im->tree_item = addTreeViewItem(ts.tree, ts.group_imperf,
                                        Item(Numbered(im->number, im->name), TREE_PROGRAM | TREE_LEAF,
                                             XEINW_IMG_IMPERF, im.get()));
        if (im->id == want_imperf && im->tree_item) {
            select = im->tree_item;
            ts.sel_imperf = im->id;
            // An imperfection belongs to no action, so an action found above is deselected.
            ts.sel_einw = -1;
        }
    }
    for (auto& lf : XEinw_Load_Cases.items) {
        if (lf->action) continue;
        if (!ts.group_unassigned)
            ts.group_unassigned = addTreeViewItem(ts.tree, ts.root,
                                                  Item(Cp850("Lastfälle ohne Nachweis"), TREE_PROGRAM | TREE_EXPANDED,
                                                       XEINW_IMG_GROUP_UNASSIGNED, nullptr));
        lf->tree_item = addTreeViewItem(ts.tree, ts.group_unassigned,
                                        Item(Numbered(lf->number, lf->name), TREE_PROGRAM | TREE_LEAF,
                                             XEINW_IMG_LF_UNASSIGNED, lf.get()));
        if (lf->id == want_lf && lf->tree_item) {
            select = lf->tree_item;
            ts.sel_lf = lf->id;
            ts.sel_einw = -1;
        }
    }
    if (!select) return 0;
    setTreeViewSelection(ts.tree, select);
    return showTreeViewElement(ts.tree, select, 1);
}

// Shows the pane for the clicked element. Events without either of the two low bits, or without an
// element, go straight to the default handler.
int XEinw_Tree_Event(TreeView* tree, TreeElement* item, int event, int extra) {
    if (!item || !(event & 0x3)) return Default_TreeView_Check_Event_Fct(tree, item, event, extra);
    setTreeViewSelection(tree, item);
    const int image = static_cast<int>(item->item.extra[0]);
    void* record = reinterpret_cast<void*>(item->item.extra[1]);
    if (record) {
        switch (image) {
        case XEINW_IMG_ACTION: Show_XEinw_Pane(static_cast<XEinw*>(record)); break;
        case XEINW_IMG_LF:
        case XEINW_IMG_LF_UNASSIGNED:
        case XEINW_IMG_LF_MARKED: Show_XEinwLf_Pane(static_cast<XEinwLf*>(record)); break;
        case XEINW_IMG_IMPERF: Show_XEinwImperf_Pane(static_cast<XEinwImperf*>(record)); break;
        case XEINW_IMG_FOLDER: Show_XEinwOrdner_Pane(static_cast<XEinwOrdner*>(record)); break;
        default: break;
        }
    } else if (image == XEINW_IMG_GROUP_UNASSIGNED) {
        Show_Unassigned_Lf_Pane();
    } else {
        Show_XEinw_Hint_Pane();
    }
    // Without the open bit the event ends here and the default handler is not called.
    if (!(event & TREE_EVENT_OPEN)) return 0;
    // Read before the default handler runs: an element expanded now stores 0, a closed one 2, the
    // opposite of its present state. The next build joins this value into the item's flags, so
    // folding survives a rebuild.
    if (record && image == XEINW_IMG_ACTION)
        static_cast<XEinw*>(record)->tree_state = (item->item.state & TREE_EXPANDED) ? 0 : 2;
    else if (record && image == XEINW_IMG_FOLDER)
        static_cast<XEinwOrdner*>(record)->tree_state = (item->item.state & TREE_EXPANDED) ? 0 : 2;
    return Default_TreeView_Check_Event_Fct(tree, item, event, extra);
}

void Reset_XEinw_Tree_State() {
    if (ts.tree) deleteTreeView(ts.tree);
    Forget_Items();
    // Drops the pointers to the deleted tree and its root and sets the selected ids back to -1.
    ts = TreeState{};
}
