// The object tree: sections, supports, actions with their load-case folders,
// load cases and loads, and imperfections as a tree view with check boxes at
// the left of the main sheet and, full-screen, in the dialog "Objekte
// bearbeiten".

#include "shell/object_tree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "checkset/checks_manager.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/app_hooks.h"
#include "model/bars.h"
#include "shell/display_copies.h"
#include "model/load_editing.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "report/check_options.h"
#include "report/load_lines.h"
#include "solver/std_element.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "shell/action_dialogs.h"
#include "shell/main_sheet.h"
#include "shell/selection.h"
#include "shell/setup.h"
#include "shell/shell_state.h"
#include "model/timber_element.h"
#include "shell/tree_images.h"

namespace {

// The state is built at the first call and not at program start, so code that runs during static
// set-up can use it too. It holds the main window's tree, both layouts and what the dialog
// remembers between openings.
ObjectTreeState& object_tree_state() {
    static ObjectTreeState s;
    return s;
}

// ---- text helpers

std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 1023 bytes is cut, not an error. The result is a string of its own, so results can
// be nested as arguments of a further call.
std::string fmt(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// `size` counts like a C buffer, with one place for the terminator: a size of 150 keeps at most
// 149 bytes. A size of zero or less leaves `out` untouched. The result is 1 for a text and 0 for
// an empty one, which the print hooks in Install_Object_Tree turn into "no text".
int put_clipped(std::string& out, std::string text, int size) {
    if (size <= 0) return 0;
    if (static_cast<int>(text.size()) > size - 1) text.resize(static_cast<std::size_t>(size - 1));
    out = std::move(text);
    return out.empty() ? 0 : 1;
}

// The display font's inline codes around a text.
std::string sub(const char* text) { return std::string("\xCE\\") + text + "\xCEr"; }
std::string sup(const char* text) { return std::string("\xCE/") + text + "\xCEr"; }

// Absolute tolerance, ends excluded: 2.0 and 2.000005 count as one value, 2.0 and 2.0001 do not,
// although both print as 2.00.
bool same(double a, double b) { return a - b > -1e-5 && a - b < 1e-5; }

// The name of a load target when the variant has more than one.
std::string target_suffix(int code) {
    // With a single target the suffix would tell nothing, so it stays empty. Otherwise it starts
    // with a blank and the formats place it straight before their colon, as in "Einzellast
    // (name):". An index outside the name list or an empty name gives no suffix.
    const ApplicationSetup& a = Application_Setup();
    if (a.Load_Target_Codes.size() <= 1) return {};
    const int index = Load_Target_Index(code);
    if (index < 0 || index >= static_cast<int>(a.Load_Target_Names.size())) return {};
    const std::string& name = a.Load_Target_Names[static_cast<std::size_t>(index)];
    return name.empty() ? std::string() : " (" + name + ")";
}

// Which values are zero chooses the wording. The moment is tested first, so a load with both
// values zero is described as a force of 0.00. The comparison is exact: a moment of 0.001 still
// gets the combined text, though it prints as 0.00.
std::string describe_point(const PointLoad& p) {
    const std::string s = target_suffix(p.load_target);
    const double v1 = p.value_1, v2 = p.value_2;
    std::string first;
    switch (Load_Category(p.kind)) {
        case POINT_SINGLE:
        case POINT_TRANSVERSE_LINE: {
            const bool line = Load_Category(p.kind) == POINT_TRANSVERSE_LINE;
            if (v2 == 0)
                first = fmt(line ? "Linienlast (quer)%s:  F = %.2f kN/m" : "Einzellast%s:  F = %.2f kN", s.c_str(), v1);
            else if (v1 == 0)
                first = fmt(line ? "Linienmoment (quer)%s:  M = %.2f kNm/m" : "Einzelmoment%s:  M = %.2f kNm", s.c_str(), v2);
            else
                first = fmt(line ? "Linienlast/moment (quer)%s:  F = %.2f kN/m,  M = %.2f kNm/m"
                                 : "Einzellast/moment%s:  F = %.2f kN,  M = %.2f kNm",
                            s.c_str(), v1, v2);
            return fmt("%s  bei  x = %.2f m", first.c_str(), p.x);
        }
        // The same choice for imposed support movements: value_1 is the displacement in mm,
        // value_2 the rotation. The place is named by the node letter of the anchor as well as by
        // x, unlike the other point loads.
        case POINT_SUPPORT_DEFORMATION:
            if (v2 == 0) first = fmt("Lagerzwangsverschiebung%s:  \xA3w = %.2f mm", s.c_str(), v1);
            else if (v1 == 0) first = fmt("Lagerzwangsverdrehung%s:  \xA3\xDA = %.2f \x89", s.c_str(), v2);
            else first = fmt("Lagerzwangsverformungen%s:  \xA3w = %.2f mm,  \xA3\xDA = %.2f \x89", s.c_str(), v1, v2);
            return fmt("%s  bei  Punkt %s, x = %.2f m", first.c_str(), Node_Letter(p.anchor).c_str(), p.x);
        // A normal force with its eccentricity in metres. If either value is zero the eccentricity
        // is left out: without a force it has no effect, and zero needs no mention.
        case 2:
            if (v1 == 0 || v2 == 0) first = fmt("Einzellast%s:  N = %.2f kN", s.c_str(), v1);
            else first = fmt("Einzellast%s:  N = %.2f kN,  e = %.3f m", s.c_str(), v1, v2);
            return fmt("%s  bei  x = %.2f m", first.c_str(), p.x);
        default: return "unbekanntes Lastbild";
    }
}

// The kind carries two things, the category and the shape, and each is taken out by its own
// function. Positions are stored as start and length, so an end is worked out as xa + L wherever
// it is printed.
std::string describe_line(const LineLoad& l) {
    const std::string s = target_suffix(l.load_target);
    const int category = Load_Category(l.kind), shape = Load_Shape(l.kind);
    const double q1 = l.qa, q2 = l.qe, xa = l.x_start, L = l.length;
    const std::string xs_a = sub("a"), xs_e = sub("e");
    switch (category) {
        case LOAD_LINE:
        case LOAD_AREA: {
            const bool area = category == LOAD_AREA;
            // Area loads are per square metre: the 2 is a superscript.
            const std::string unit = area ? "kN/m" + sup("2") : "kN/m";
            // Indexed by the shape, 0 to 8, and parallel to area_names below: a new shape needs an
            // entry in both and a wider range check at `name`.
            const char* names[] = {"Gleichlast", "Trapezlast", "Dreieckslast", "Dreieckslast", "Trapezlast (spez.)",
                                   "Gleichlast", "Trapezlast", "Dreieckslast", "Dreieckslast"};
            // The literals are split after \x84 because a hex escape takes in all hex digits that
            // follow, and the "c" of "chenlast" is one. Joined up, the escape would be read as a
            // different, too large number.
            const char* area_names[] = {"Gleichfl\x84" "chenlast", "Trapezfl\x84" "chenlast",
                                        "Dreiecksfl\x84" "chenlast", "Dreiecksfl\x84" "chenlast",
                                        "Trapezfl\x84" "chenlast (spez.)", "Gleichfl\x84" "chenlast",
                                        "Trapezfl\x84" "chenlast", "Dreiecksfl\x84" "chenlast",
                                        "Dreiecksfl\x84" "chenlast"};
            // A shape outside the tables falls back to the general word for the category, so the
            // arrays are not read past their ends.
            const std::string name = shape >= 0 && shape <= 8 ? (area ? area_names[shape] : names[shape])
                                                              : (area ? "Fl\x84" "chenlast" : "Linienlast");
            // Ramps have one load value but four positions. With xa = 1, L = 6, dist_a = 1 and
            // dist_e = 2 the text names 1.00 m, 2.00 m, 5.00 m and 7.00 m: start, end of the rise,
            // start of the fall, end.
            if (shape == SHAPE_RAMPS)
                return fmt("%s%s:  x%s = %.2f m,  q = %.2f %s  von  x%s = %.2f m  bis  x%s = %.2f m,  x%s = %.2f m",
                           name.c_str(), s.c_str(), xs_a.c_str(), xa, q1, unit.c_str(), sub("1").c_str(),
                           xa + l.dist_a, sub("2").c_str(), xa + L - l.dist_e, xs_e.c_str(), xa + L);
            // Different end values are printed with their own positions and the name of the shape.
            if (!same(q1, q2))
                return fmt("%s%s:  q%s = %.2f %s  bei  x%s = %.2f m,  q%s = %.2f %s  bei  x%s = %.2f m", name.c_str(),
                           s.c_str(), xs_a.c_str(), q1, unit.c_str(), xs_a.c_str(), xa, xs_e.c_str(), q2,
                           unit.c_str(), xs_e.c_str(), xa + L);
            // Equal end values are described as a uniform load whatever the shape says, so a
            // trapezoid with 3.00 at both ends reads "Gleichlast". That is why `name` is not used
            // here.
            return fmt("%s%s:  q = %.2f %s  von  x%s = %.2f m  bis  x%s = %.2f m",
                       area ? "Gleichfl\x84" "chenlast" : "Gleichlast", s.c_str(), q1, unit.c_str(), xs_a.c_str(), xa,
                       xs_e.c_str(), xa + L);
        }
        // For self-weight qa holds the specific weight in kN/m3 and not a line load; qe is not
        // printed.
        case LOAD_SELF_WEIGHT:
            return fmt("Eigengewicht%s:  \xC0 = %.2f kN/m3  von  x%s = %.2f m  bis  x%s = %.2f m", s.c_str(), q1,
                       xs_a.c_str(), xa, xs_e.c_str(), xa + L);
        case LOAD_TEMPERATURE:
            return fmt("Temperatur%s:  To/Tu = %.2f/%.2f \xF8K  von  x%s = %.2f m  bis  x%s = %.2f m", s.c_str(), q1,
                       q2, xs_a.c_str(), xa, xs_e.c_str(), xa + L);
        // The automatic self-weight shows its range alone; no value is taken from the record.
        case LOAD_SELF_WEIGHT_AUTO:
            return fmt("Eigengewicht (automatisch)%s:  von  x%s = %.2f m  bis  x%s = %.2f m", s.c_str(), xs_a.c_str(),
                       xa, xs_e.c_str(), xa + L);
        default: return "unbekanntes Lastbild";
    }
}

// ---- items

int item_kind(const TreeElement* e) { return e ? Tree_Item_Kind(e->item) : TI_SPACER; }
// Null for a missing element, like TI_SPACER from item_kind, so callers can pass the result of a
// search on and test the object alone.
void* item_object(const TreeElement* e) { return e ? Tree_Item_Object(e->item) : nullptr; }

// The items of the trees built here come through this function, so kind and object are stored the
// same way for the handlers further down, which cast the object according to the kind.
TreeElement* add(TreeView* tree, TreeElement* parent, const std::string& text, int state, int kind,
                 const void* object) {
    return addTreeViewItem(tree, parent, New_Tree_Item(text, state, kind, object));
}

// A spacer has neither text nor object. Code that goes through the tree passes over it by testing
// the object for null.
bool add_spacer(TreeView* tree, TreeElement* parent) {
    return add(tree, parent, "", TREE_STATE_SPACER, TI_SPACER, nullptr) != nullptr;
}

// Every element of a tree (or below one element) in tree order.
std::vector<TreeElement*> elements(TreeView* tree, TreeElement* below = nullptr) {
    // The pointers are gathered first and handed out as a list, so callers may change items, or
    // delete model objects, while they go through it. The list is good for as long as the tree
    // itself: after a rebuild it must be fetched anew.
    std::vector<TreeElement*> out;
    applyToTreeViewElements(
        tree, -1, below,
        [](TreeElement* e, void* data, int) {
            static_cast<std::vector<TreeElement*>*>(data)->push_back(e);
            return 1;
        },
        &out);
    return out;
}

// Every item that still refers to the object lets go of it.
void Clear_Item_Object_If(TreeView* tree, const void* object) {
    // There can be several such items. A bar stands in its section item and its support item, and
    // the first bar also in the headings "Abschnitte" and "Auflager". The address is compared and
    // not followed, so the object may already be gone.
    for (TreeElement* e : elements(tree))
        if (item_object(e) == object) Set_Tree_Item_Object(e->item, nullptr);
}

// Kind and object must both agree, because one address can stand in items of different kinds. The
// first match in tree order is returned.
TreeElement* find_below(TreeView* tree, TreeElement* below, int kind, const void* object) {
    for (TreeElement* e : elements(tree, below))
        if (item_kind(e) == kind && item_object(e) == object) return e;
    return nullptr;
}

// A folder's item below the action item, its parent folders' items first.
TreeElement* Add_LfOrdner_Item(TreeView* tree, TreeElement* action_item, Lastfallordner* folder, int depth = 0) {
    // The depth limit ends the recursion if the parent links should form a ring. The null travels
    // back through folders_of and makes the whole build fail.
    if (!folder || depth > 64) return nullptr;
    // A folder may already be there, because it was added as the parent of an earlier one.
    // Returning that item lets folders_of call this for each folder in list order without making
    // doubles.
    if (TreeElement* e = find_below(tree, action_item, TI_FOLDER, folder)) return e;
    TreeElement* parent = action_item;
    if (folder->parent) {
        parent = Add_LfOrdner_Item(tree, action_item, folder->parent, depth + 1);
        if (!parent) return nullptr;
    }
    std::string label;
    Format_LfOrdner_Label(folder, label, TREE_LABEL_SIZE);
    return add(tree, parent, label, TREE_STATE_HEADING, TI_FOLDER, folder);
}

// `line_kind` lets both subtrees share this function: line loads below an imperfection get their
// own item kind. It returns false at the first item that can't be added, and the caller gives the
// tree up.
bool add_pictures(TreeView* tree, TreeElement* parent, Lastfall* lc, int line_kind) {
    for (const auto& picture : lc->pictures) {
        int kind = TI_OTHER_PICTURE, state = TREE_STATE_OBJECT;
        // A picture that is neither point load nor line load is shown with the address of its
        // data. For the two known types the item refers to the load itself, since the selection
        // and the editors cast the object to PointLoad or LineLoad.
        const void* object = picture->data.get();
        if (PointLoad* p = Point_Load_Of(picture.get())) {
            kind = TI_POINT_LOAD;
            object = p;
            // A selected load starts with the low state bit set, as Build_Object_Tree does for
            // selected bars, so that a new tree shows the present selection.
            if (p->selection) state |= 1;
        } else if (LineLoad* l = Line_Load_Of(picture.get())) {
            kind = line_kind;
            object = l;
            if (l->selection) state |= 1;
        }
        std::string label;
        put_clipped(label, Describe_Load_Picture(picture.get()), TREE_LABEL_SIZE);
        if (!add(tree, parent, label, state, kind, object)) return false;
    }
    return true;
}

bool folders_of(TreeView* tree, TreeElement* under, Einwirkung* action) {
    // Must run before the action's load cases are added: load_case_parent looks for folder items
    // that exist and makes none itself.
    for (const auto& f : action->folders)
        if (!Add_LfOrdner_Item(tree, under, f.get())) return false;
    return true;
}

TreeElement* load_case_parent(TreeView* tree, TreeElement* under, Lastfall* lc) {
    // A load case whose folder has no item goes straight below the action, so it is still shown.
    if (lc->folder)
        if (TreeElement* e = find_below(tree, under, TI_FOLDER, lc->folder)) return e;
    return under;
}

BeamBar* model_bar(void* object) {
    // The selection is kept on the model's bar. A bar with a `model` pointer leads to that one; a
    // bar without it is the model's own. Null stays null, and is_selected would then read through
    // it, so callers must sort out null objects first.
    auto* bar = static_cast<BeamBar*>(object);
    return bar && bar->model ? bar->model : bar;
}

bool is_selected(int kind, void* object) {
    // The object's real type must fit the kind, as the casts are unchecked. Kinds outside these
    // five have no selection of their own and count as not selected.
    switch (kind) {
        case TI_SECTION: return model_bar(object)->span_selection != nullptr;
        case TI_SUPPORT: return model_bar(object)->support_selection != nullptr;
        case TI_POINT_LOAD: return static_cast<PointLoad*>(object)->selection != nullptr;
        case TI_LINE_LOAD:
        case TI_IMPERFECTION_LINE_LOAD: return static_cast<LineLoad*>(object)->selection != nullptr;
        default: return false;
    }
}

// The counterpart of is_selected; both must cover the same kinds, or Sync_Selection_From_Tree
// would find the same difference again on each call. The change goes through the Select functions
// and not straight into the record's pointer.
void select(int kind, void* object, bool on) {
    switch (kind) {
        case TI_SECTION: Select_Bar_Span(model_bar(object), on); break;
        case TI_SUPPORT: Select_Bar_Support(model_bar(object), on); break;
        case TI_POINT_LOAD: Select_Point_Load(static_cast<PointLoad*>(object), on); break;
        case TI_LINE_LOAD:
        case TI_IMPERFECTION_LINE_LOAD: Select_Line_Load(static_cast<LineLoad*>(object), on); break;
        default: break;
    }
}

// This sets a flag and nothing more. Events arrive while the tree is at work on its items, so the
// tree is replaced later, in the dialog at the top of its loop.
void set_rebuild() { Main_Sheet().Tree_State |= TREE_REBUILD_MODEL; }

// After a change of the bar list: numbers, load positions, ramp loads.
void follow_up() {
    Renumber_Bars();
    Update_Point_Load_Positions();
    Update_Line_Load_Positions();
    Normalize_Line_Loads();
}

// The items of a tree forget their objects: after an editor changed the
// model the tree is rebuilt on the next pass, and nothing may reach the old
// objects meanwhile.
void forget_objects(TreeView* tree) {
    for (TreeElement* e : elements(tree)) Set_Tree_Item_Object(e->item, nullptr);
}

}  // namespace

ObjectTreeState& Object_Tree_State() { return object_tree_state(); }
TreeLayout& Main_Tree_Layout() { return object_tree_state().Main_Tree_Layout; }

void Reset_Object_Tree() {
    // The tree must go before the state is overwritten, since the state holds the pointer to it.
    // The assignment also drops the layouts and the remembered dialog position, and the dialog
    // sets its layout up again when it next opens.
    if (object_tree_state().Object_Tree) deleteTreeView(object_tree_state().Object_Tree);
    object_tree_state() = ObjectTreeState{};
}

// ---------------------------------------------------------------- items

TreeItem New_Tree_Item(const std::string& text, int state_word, int kind, const void* object) {
    // The object's address is stored twice, as `id` and in extra[1]. The id stays for the life of
    // the item and serves searches, while extra[1] is the reference that can be withdrawn. The
    // kind is doubled too: image_kind picks the picture and may be changed, extra[0] keeps what
    // the item is.
    TreeItem item;
    item.text = text;
    item.state = state_word | 0x8000;
    item.id = reinterpret_cast<std::intptr_t>(object);
    item.image_kind = kind;
    item.extra[0] = kind;
    item.extra[1] = reinterpret_cast<std::intptr_t>(object);
    return item;
}

int Tree_Item_Kind(const TreeItem& item) { return static_cast<int>(item.extra[0]); }
void* Tree_Item_Object(const TreeItem& item) { return reinterpret_cast<void*>(item.extra[1]); }
// Leaves `id` as it is, so an item that has let go of its object can still be found by the old
// address. Use Tree_Item_Object, not the id, to reach the object.
void Set_Tree_Item_Object(TreeItem& item, void* object) { item.extra[1] = reinterpret_cast<std::intptr_t>(object); }

// Follows the comparison convention: 0 means the same item, 1 a different one. copyTreeViewState
// gets it to pair the items of an old and a new tree. Labels play no part, so an object that was
// renamed or moved still pairs, and the addresses are not followed.
int Compare_Tree_Items(const TreeItem* a, const TreeItem* b) {
    if (!a || !b) return 1;
    return Tree_Item_Kind(*a) == Tree_Item_Kind(*b) && Tree_Item_Object(*a) == Tree_Item_Object(*b) ? 0 : 1;
}

// ---------------------------------------------------------------- labels

std::string Node_Letter(int index) {
    // Index 0 gives A, 25 gives Z; from 26 on there are no letters left and the number counted
    // from one is shown, so 26 gives "27". A negative index gives "?".
    if (index >= 0 && index < 26) return std::string(1, static_cast<char>('A' + index));
    return index >= 0 ? std::to_string(index + 1) : "?";
}

const char* Tree_Subscript_Label(int index) { return index == 0 ? "a" : index == 1 ? "e" : "?"; }

int Format_Section_Label(const BeamBar* bar, std::string& out, int size) {
    // names_its_bar makes this label again and compares it with the item's text, so the label must
    // depend on the bar alone. A bar numbered 2 with start_x 5.0 and length 3.0 reads "2: von xa =
    // 5.00 m bis xe = 8.00 m", the a and e as subscripts.
    if (!bar) return 0;
    return put_clipped(out,
               fmt("%d: von x%s = %.2f m bis x%s = %.2f m", bar->number, sub(Tree_Subscript_Label(0)).c_str(),
                   bar->start_x, sub(Tree_Subscript_Label(1)).c_str(), bar->start_x + bar->length),
               size);
}

int Format_Support_Label(const BeamBar* bar, std::string& out, int size) {
    // A bar stands for the support at its start, and bar numbers count from one while letters
    // count from index zero: bar 1 has support A, bar 2 has support B. This label is compared in
    // names_its_bar as well.
    if (!bar) return 0;
    return put_clipped(out, fmt("%s: bei x = %.2f m", Node_Letter(bar->number - 1).c_str(), bar->start_x), size);
}

int Format_Einw_Label(const Einwirkung* action, std::string& out, int size) {
    if (!action) return 0;
    // The action that holds the imperfections shows its bare name; the kinds of action do not
    // apply to it. For the others type_word 0 is permanent, 1 variable, and other values get the
    // neutral word.
    if (action->flags & EINW_IMPERFECTIONS) return put_clipped(out, action->head.name, size);
    const int kind = action->head.type_word;
    const std::string prefix = kind == 0   ? Cp850("Ständige Einwirkung")
                               : kind == 1 ? Cp850("Veränderliche Einwirkung")
                                           : std::string("Einwirkung");
    return put_clipped(out, prefix + ": " + action->head.name, size);
}

int Format_Einw_Label_Numbered(const Einwirkung* action, std::string& out, int size) {
    if (!action) return 0;
    std::string label;
    Format_Einw_Label(action, label, TREE_LABEL_SIZE);
    // An action with number 0 is shown without a number; load cases in Format_Lf_Label_Numbered
    // get theirs in each case.
    if (action->head.value != 0) label = std::to_string(action->head.value) + ": " + label;
    return put_clipped(out, label, size);
}

int Format_LfOrdner_Label(const Lastfallordner* folder, std::string& out, int size) {
    if (!folder) return 0;
    // Kind 0 and kind 1 are both additive; kind 0 adds that the group is to be split by sections.
    // A kind that fits none of the three gives plain "Lastfallgruppe" followed by the name.
    const int kind = Get_LfOrdner_Superpos_Kind(folder);
    std::string prefix, suffix;
    if (kind == 1) prefix = "Additive ";
    else if (kind == LF_IN_ALTERNATIVE_FOLDER) prefix = "Alternative ";
    else if (kind == 0) {
        prefix = "Additive ";
        suffix = " (abschnittsweise aufzuteilen)";
    }
    return put_clipped(out, prefix + "Lastfallgruppe" + suffix + ": " + folder->head.name, size);
}

int Format_Lf_Label(const Lastfall* load_case, std::string& out, int size) {
    if (!load_case) return 0;
    // The wording follows Format_LfOrdner_Label, with the numbered alternative groups in addition.
    // A kind that fits no branch gives plain "Lastfall" and the name.
    const int kind = Get_Lf_Superpos_Kind(load_case);
    std::string prefix, suffix;
    if (kind == 0) {
        prefix = "Additiver ";
        suffix = " (abschnittsweise aufzuteilen)";
    } else if (kind == 1) {
        prefix = "Additiver ";
    } else if (kind >= LF_GROUP_FIRST && kind <= LF_GROUP_LAST) {
        prefix = "Alternativer ";
        // The group letter is the kind shifted into the character codes: a kind of 30 would give
        // code 65, "A". The 35 therefore depends on the value of LF_GROUP_FIRST and has to change
        // with it.
        suffix = fmt(" (Gruppe %c)", static_cast<char>(kind + 35));
    } else if (kind == LF_IN_ALTERNATIVE_FOLDER) {
        prefix = "Alternativer ";
    }
    return put_clipped(out, prefix + "Lastfall" + suffix + ": " + load_case->head.name, size);
}

int Format_Lf_Label_Numbered(const Lastfall* load_case, std::string& out, int size) {
    if (!load_case) return 0;
    std::string label;
    Format_Lf_Label(load_case, label, TREE_LABEL_SIZE);
    return put_clipped(out, std::to_string(load_case->head.value) + ": " + label, size);
}

int Format_Imperfection_Label(const Lastfall* load_case, std::string& out, int size) {
    if (!load_case) return 0;
    // Imperfection ids start above a base, and the number shown is the distance from it: base + 3
    // reads "3: name".
    return put_clipped(out, fmt("%d: %s", load_case->head.id - IMPERFECTION_ID_BASE, load_case->head.name.c_str()), size);
}

int Format_Name_Label(const std::string& name, std::string& out, int size) { return put_clipped(out, name, size); }

// The result is not empty for any picture, as unknown ones get a text too. The tree, the solver's
// hook and the print list all take their wording from here.
std::string Describe_Load_Picture(const Lastbild* picture) {
    if (const PointLoad* p = Point_Load_Of(picture)) return describe_point(*p);
    if (const LineLoad* l = Line_Load_Of(picture)) return describe_line(*l);
    return "unbekanntes Lastbild";
}

// `action_kind` may be null. It is set to -1 before anything else, so it holds a kind only when
// the entry is an action; Format_Extr_Entry_Label relies on that to tell load cases apart. A
// missing object gives an empty target.
std::string Format_Entry_Target(int kind, const HeadRecord* object, int* action_kind) {
    if (action_kind) *action_kind = -1;
    if (!object) return {};
    std::string target;
    if (kind == TERM_ACTION) {
        target = fmt("Einwirkung %d", object->head.value);
        if (action_kind) *action_kind = object->head.type_word;
    } else if (Is_Imperfection_Id(object->head.id)) {
        target = fmt("Imperfektion %d", Get_Imperfection_Number_Of_Id(object->head.id));
    } else {
        target = fmt("Lastfall %d", object->head.value);
    }
    // Blanks around the name are dropped: in "  Wind " first is 2 and last is 5, so four
    // characters are taken. A name of blanks alone leaves the target without a colon.
    const auto first = object->head.name.find_first_not_of(' ');
    if (first != std::string::npos) {
        const auto last = object->head.name.find_last_not_of(' ');
        target += ": " + object->head.name.substr(first, last - first + 1);
    }
    return target;
}

// The type names and the labels cross here: a CalcExtrEntry is labelled as an entry of a load
// collective, a CalcLkomEntry as one of an extremisation. The same holds for CalcExtr and CalcLkom
// below, so go by the parameter type when calling.
int Format_Lkom_Entry_Label(int number, const CalcExtrEntry* entry, std::string& out, int size) {
    if (!entry) return 0;
    const std::string target = Format_Entry_Target(entry->kind, entry->object, nullptr);
    // Factor 2 is the combination factor psi, factor 1 the partial factor.
    std::string factors;
    // Factors of exactly 1.0 are left out. With f2 = 0.7 and f1 = 1.5 the text ends in ": psi =
    // 0.70, gammaF = 1.50", in the font's signs; with f2 = 1.0 the partial factor takes over the
    // colon. The literal is split before "F" because F would count as part of the hex escape.
    if (entry->f2 != 1.0) factors = fmt(": \xD2 = %.2f", entry->f2);
    if (entry->f1 != 1.0) factors += fmt(factors.empty() ? ": \xC0" "F = %.2f" : ", \xC0" "F = %.2f", entry->f1);
    return put_clipped(out, fmt("%d: ", number) + target + factors, size);
}

int Format_Extr_Entry_Label(int number, const CalcLkomEntry* entry, std::string& out, int size) {
    if (!entry) return 0;
    int action_kind = -1;
    const std::string target = Format_Entry_Target(entry->kind, entry->object, &action_kind);
    // Factors 1 and 2 are the partial factors gamma_F,inf and gamma_F,sup,
    // factor 3 psi while the action accompanies, factor 4 psi while it leads.
    const double g_inf = entry->f1, g_sup = entry->f2, psi_sub = entry->f3, psi_dom = entry->f4;
    std::string psi;
    // Two psi values are shown when the leading one differs from both 1.0 and the accompanying
    // one: 0.9 and 0.5 print as dom and sub. With a leading value of 1.0, or two equal values, the
    // accompanying one is printed alone, and not at all if it is 1.0.
    if (psi_dom != 1.0 && psi_dom != psi_sub)
        psi = fmt(": \xD2" "dom = %.2f, \xD2" "sub = %.2f", psi_dom, psi_sub);
    else if (psi_sub != 1.0)
        psi = fmt(": \xD2 = %.2f", psi_sub);
    std::string gamma;
    // For permanent actions both partial factors matter once they differ: 1.35 and 1.00 print as
    // Fsup and Finf, while an equal pair prints once, or not at all at 1.0. A variable action
    // prints the pair when its lower factor is not zero. The rest, load cases included, show the
    // upper factor alone, so 1.50 with 0.00 reads "F = 1.50".
    if (action_kind == 0) {
        if (g_sup != g_inf) gamma = fmt("\xC0" "Fsup = %.2f, \xC0" "Finf = %.2f", g_sup, g_inf);
        else if (g_inf != 1.0) gamma = fmt("\xC0" "F = %.2f", g_inf);
    } else if (action_kind == 1 && g_inf != 0.0) {
        gamma = fmt("\xC0" "Fsup = %.2f, \xC0" "Finf = %.2f", g_sup, g_inf);
    } else if (g_sup != 1.0) {
        gamma = fmt("\xC0" "F = %.2f", g_sup);
    }
    // Psi may be missing, and then gamma has to bring the colon after the target instead of a
    // comma.
    if (!gamma.empty()) psi += (psi.empty() ? ": " : ", ") + gamma;
    return put_clipped(out, fmt("%d: ", number) + target + psi, size);
}

int Format_Nchw_Label(const CalcNchw* check, std::string& out, int size) {
    if (!check) return 0;
    return put_clipped(out, fmt("Nachweis %d: ", check->head.value) + check->head.name, size);
}

int Format_Extr_Label(const CalcLkom* item, std::string& out, int size) {
    if (!item) return 0;
    return put_clipped(out, fmt("Extremierung %d: ", item->head.value) + item->head.name, size);
}

int Format_Lkom_Label(const CalcExtr* item, std::string& out, int size) {
    if (!item) return 0;
    return put_clipped(out, fmt("Lastkollektiv %d: ", item->head.value) + item->head.name, size);
}

int Format_LkomGen_Label(const CalcLkomGen* rule, std::string& out, int size) {
    if (!rule) return 0;
    return put_clipped(out,
               fmt("Lastkollektiv-Generierung %d (%d Lk): ", rule->head.value, Run_NchwCheckSet_Type_Hook(rule)) +
                   rule->head.name,
               size);
}

// ---------------------------------------------------------------- building

int Add_Einw_Subtree(TreeView* tree, TreeElement* parent, LoadModel* model) {
    // No model means nothing to add and counts as success; 0 is kept for an item that could not be
    // added, upon which Build_Object_Tree discards the tree.
    if (!model) return 1;
    for (const auto& owned : model->actions) {
        Einwirkung* action = owned.get();
        // Imperfections are stored as actions too, but have their own branch made by
        // Add_Imperfection_Subtree.
        if (action->flags & EINW_IMPERFECTIONS) continue;
        std::string label;
        Format_Einw_Label_Numbered(action, label, TREE_LABEL_SIZE);
        // Items for actions and load cases refer to their graphic records, not to the Einwirkung
        // or Lastfall. The event handler, the deletion and Tree_Selected_Load_Case cast to
        // ActionGraphic and LoadCaseGraphic accordingly.
        TreeElement* item = add(tree, parent, label, TREE_STATE_HEADING, TI_ACTION, Get_Action_Graphic(action));
        if (!item || !add_spacer(tree, item) || !folders_of(tree, item, action)) return 0;
        for (const auto& lc : action->load_cases) {
            std::string text;
            Format_Lf_Label_Numbered(lc.get(), text, TREE_LABEL_SIZE);
            TreeElement* lc_item = add(tree, load_case_parent(tree, item, lc.get()), text, TREE_STATE_HEADING,
                                       TI_LOAD_CASE, Get_Load_Case_Graphic(lc.get()));
            if (!lc_item || !add_spacer(tree, lc_item) || !add_pictures(tree, lc_item, lc.get(), TI_LINE_LOAD))
                return 0;
        }
    }
    return 1;
}

int Add_Imperfection_Subtree(TreeView* tree, TreeElement* parent, LoadModel* model) {
    if (!model) return 1;
    TreeElement* heading = nullptr;
    for (const auto& owned : model->actions) {
        Einwirkung* action = owned.get();
        if (!(action->flags & EINW_IMPERFECTIONS)) continue;
        // The heading is made with the first imperfection action found, so a model without one
        // shows no empty heading. Further such actions share it, but it refers to the first
        // action's record, and that is the one opened or deleted through it.
        if (!heading) {
            heading = add(tree, parent, "Imperfektionen", TREE_STATE_HEADING, TI_ACTION, Get_Action_Graphic(action));
            if (!heading) return 0;
        }
        if (!add_spacer(tree, heading) || !folders_of(tree, heading, action)) return 0;
        for (const auto& lc : action->load_cases) {
            std::string text;
            Format_Imperfection_Label(lc.get(), text, TREE_LABEL_SIZE);
            TreeElement* lc_item = add(tree, load_case_parent(tree, heading, lc.get()), text, TREE_STATE_HEADING,
                                       TI_IMPERFECTION_LOAD_CASE, Get_Load_Case_Graphic(lc.get()));
            if (!lc_item || !add_spacer(tree, lc_item) ||
                !add_pictures(tree, lc_item, lc.get(), TI_IMPERFECTION_LINE_LOAD))
                return 0;
        }
    }
    return 1;
}

int Add_Nchw_Subtree(TreeView* tree, TreeElement* parent) {
    NchwCheckSet* set = Nchw_Check_Set().get();
    // Without a check set there is nothing to show, and that counts as success.
    if (!set) return 1;
    TreeElement* heading = add(tree, parent, "Nachweise", TREE_STATE_HEADING, TI_CHECKS, set);
    if (!heading) return 0;
    // The filter may be unset; then the checks with data are shown whatever their type.
    const auto filter = Nchw_Manager_State().filter;
    for (const auto& owned : set->checks) {
        const CalcNchw* check = owned.get();
        // Only checks with check data of a type the check library shows.
        if (!check->data || (filter && !filter(check->data->type_id))) continue;
        std::string text;
        Format_Nchw_Label(check, text, TREE_LABEL_SIZE);
        // A check that is switched off stays in the tree and differs in its state word.
        const int state = (check->head.type_word & NCHW_OFF) ? TREE_STATE_CHECK_OFF : TREE_STATE_HEADING;
        TreeElement* check_item = add(tree, heading, text, state, TI_CHECK, check);
        if (!check_item || !add_spacer(tree, check_item)) return 0;
        for (int i = 0; i < Count_CalcNchw_Lkom(check); ++i) {
            const CalcLkom* item = Get_CalcNchw_Lkom(check, i);
            Format_Extr_Label(item, text, TREE_LABEL_SIZE);
            TreeElement* e = add(tree, check_item, text, TREE_STATE_LIST, TI_EXTREMISATION, item);
            if (!e || !add_spacer(tree, e)) return 0;
            // Entries are numbered by their place in the list, from one, as they have no number of
            // their own in the label.
            for (int k = 0; k < Count_CalcLkom_Entries(item); ++k) {
                const CalcLkomEntry* entry = Get_CalcLkom_Entry(item, k);
                Format_Extr_Entry_Label(k + 1, entry, text, TREE_LABEL_SIZE);
                if (!add(tree, e, text, TREE_STATE_OBJECT, TI_EXTREMISATION_ENTRY, entry)) return 0;
            }
        }
        for (int i = 0; i < Count_CalcNchw_Extr(check); ++i) {
            const CalcExtr* item = Get_CalcNchw_Extr(check, i);
            Format_Lkom_Label(item, text, TREE_LABEL_SIZE);
            TreeElement* e = add(tree, check_item, text, TREE_STATE_LIST, TI_COLLECTIVE, item);
            if (!e || !add_spacer(tree, e)) return 0;
            for (int k = 0; k < Count_CalcExtr_Entries(item); ++k) {
                const CalcExtrEntry* entry = Get_CalcExtr_Entry(item, k);
                Format_Lkom_Entry_Label(k + 1, entry, text, TREE_LABEL_SIZE);
                if (!add(tree, e, text, TREE_STATE_OBJECT, TI_COLLECTIVE_ENTRY, entry)) return 0;
            }
        }
        for (int i = 0; i < Count_CalcNchw_LkomGen(check); ++i) {
            const CalcLkomGen* rule = Get_CalcNchw_LkomGen(check, i);
            Format_LkomGen_Label(rule, text, TREE_LABEL_SIZE);
            TreeElement* e = add(tree, check_item, text, TREE_STATE_LIST, TI_GENERATION_RULE, rule);
            if (!e || !add_spacer(tree, e)) return 0;
        }
    }
    return 1;
}

TreeView* Build_Object_Tree() {
    TreeView* tree = newTreeView();
    if (!tree) return nullptr;
    // Each failure after this point ends here, so a half-built tree is neither shown nor leaked.
    auto fail = [&] {
        deleteTreeView(tree);
        return nullptr;
    };
    TreeElement* root = add(tree, nullptr, "Objekte", TREE_STATE_HEADING, TI_ROOT, nullptr);
    if (!root) return fail();
    auto& bars = Bar_List_State().Beam_Bar_List;
    // Both headings refer to the first bar. The reference serves as a sign that there is something
    // to edit: without bars it is null and opening the heading does nothing.
    BeamBar* first = bars.empty() ? nullptr : bars.front().get();
    TreeElement* sections = add(tree, root, "Abschnitte", TREE_STATE_HEADING, TI_SECTIONS, first);
    if (!sections) return fail();
    // The last bar in the list is the end node and has no span: three bars give two sections but
    // three supports. The test is written as i + 1 < size because size - 1 would wrap round for an
    // empty list.
    for (std::size_t i = 0; i + 1 < bars.size(); ++i) {
        BeamBar* bar = bars[i].get();
        std::string label;
        Format_Section_Label(bar, label, TREE_LABEL_SIZE);
        if (!add(tree, sections, label, TREE_STATE_OBJECT | (bar->span_selection ? 1 : 0), TI_SECTION, bar))
            return fail();
    }
    TreeElement* supports = add(tree, root, "Auflager", TREE_STATE_HEADING, TI_SUPPORTS, first);
    if (!supports) return fail();
    for (const auto& bar : bars) {
        std::string label;
        Format_Support_Label(bar.get(), label, TREE_LABEL_SIZE);
        TreeElement* item =
            add(tree, supports, label, TREE_STATE_OBJECT | (bar->support_selection ? 1 : 0), TI_SUPPORT, bar.get());
        if (!item) return fail();
        // A free point shows no support.
        SupportSummary support;
        // Just the picture changes. The kind in extra[0] stays TI_SUPPORT, so the point can still
        // be ticked and opened, for instance to give it a support.
        if (Get_Bar_Support_Summary(bar.get(), &support) && support.translation == 0 && support.rotation == 0)
            item->item.image_kind = TREE_IMAGE_KIND_FREE_POINT;
    }
    LoadModel* model = Einw_Action_List().get();
    TreeElement* actions = add(tree, root, "Einwirkungen", TREE_STATE_HEADING, TI_ACTIONS, model);
    if (!actions || !Add_Einw_Subtree(tree, actions, model)) return fail();
    if (!Add_Imperfection_Subtree(tree, root, model)) return fail();
    updateTreeViewState(tree);
    return tree;
}

int Rebuild_Object_Tree() {
    ObjectTreeState& s = object_tree_state();
    // The new tree is complete before the old one is touched. If it can't be built the old tree
    // stays in use, and the result tells whether there is a tree at all.
    TreeView* next = Build_Object_Tree();
    if (!next) return s.Object_Tree ? 1 : 0;
    if (s.Object_Tree) {
        // The order matters: state is copied while both trees exist, the display is switched to
        // the new one, and then the old one is deleted. Deleting earlier would leave the display
        // on a tree that is gone.
        copyTreeViewState(s.Object_Tree, next, Compare_Tree_Items);
        switchTreeView(s.Object_Tree, next);
        deleteTreeView(s.Object_Tree);
    } else {
        Get_Tree_Images();
    }
    s.Object_Tree = next;
    updateTreeViewState(next);
    return 1;
}

// Words 1 to 4 are the frame's corners, 5 and 6 its centre, and 7 and 8 start out as the centre;
// in the dialog that last pair is where the mouse pointer is put. Word 9 is, in the dialog, the
// lowest event code that belongs to the tree.
void Set_Main_Tree_Frame(int x1, int y1, int x2, int y2) {
    Get_Tree_Images();
    auto& w = Main_Tree_Layout().words;
    w[1] = x1;
    w[2] = y1;
    w[3] = x2;
    w[4] = y2;
    w[5] = (x1 + x2) / 2;
    w[6] = (y1 + y2) / 2;
    w[7] = w[5];
    w[8] = w[6];
    w[9] = 1000;
}

// ---------------------------------------------------------------- selection

int Sync_Selection_From_Tree(TreeView* tree) {
    // The tree's ticks are the source here and the selection follows; Mark_Tree_From_Selection
    // goes the other way. Only differences are written, and their number is returned, so that a
    // caller can redraw just when something changed.
    int changed = 0;
    for (TreeElement* e : elements(tree)) {
        const int kind = item_kind(e);
        void* object = item_object(e);
        // This test has to come before is_selected, which reads through the object.
        if (!object) continue;
        // Headings and load cases can be ticked and have objects too, but no selection of their
        // own.
        if (kind != TI_SECTION && kind != TI_SUPPORT && kind != TI_POINT_LOAD && kind != TI_LINE_LOAD &&
            kind != TI_IMPERFECTION_LINE_LOAD)
            continue;
        const bool checked = (e->item.state & TREE_CHECKED) != 0;
        if (checked != is_selected(kind, object)) {
            select(kind, object, checked);
            ++changed;
        }
    }
    return changed;
}

int Mark_Tree_From_Selection(TreeView* tree) {
    if (!tree) return 0;
    // The old ticks go first, so that objects no longer selected lose theirs; the loop then adds
    // ticks and takes none away.
    clearTreeViewItemState(tree, TREE_CHECKED);
    const std::vector<TreeElement*> all = elements(tree);
    int type = 0;
    for (void* object = First_Selected_Entry(&type); object; object = Next_Selected_Entry(&type)) {
        for (TreeElement* e : all) {
            if (item_object(e) != object) continue;
            const int kind = item_kind(e);
            // Bars carry two items (section and support): the item whose
            // kind's selection holds the bar is marked.
            const bool match = (kind == TI_SECTION && model_bar(object)->span_selection) ||
                               (kind == TI_SUPPORT && model_bar(object)->support_selection) ||
                               kind == TI_POINT_LOAD || kind == TI_LINE_LOAD || kind == TI_IMPERFECTION_LINE_LOAD;
            if (match) e->item.state |= TREE_CHECKED;
        }
    }
    // The ticks were written straight into the items, so the tree's own state is brought up to
    // date once, after the last one.
    updateTreeViewState(tree);
    return 0;
}

// ---------------------------------------------------------------- events

namespace {

// Whether a section's or support's item still names its bar: the bar is in
// the chain (found by its address, a bar gone is not read) and its label is
// the item's. An item of a tree made before the chain was rebuilt may hold
// a bar that is gone or the end node the rebuild kept, which stands
// elsewhere now under another letter: such an item acts on nothing.
bool names_its_bar(const TreeElement* e) {
    const auto* bar = static_cast<const BeamBar*>(item_object(e));
    // This must come first: the lines below read the bar to make its label.
    if (Index_Of_Bar(bar) < 0) return false;
    std::string label;
    // The label has to be made by the same function and with the same size as in
    // Build_Object_Tree, or the comparison would fail for good items. If the end node moved from 5
    // m to 8 m behind a new support, the item says "B: bei x = 5.00 m" and the bar now gives "C:
    // bei x = 8.00 m".
    if (item_kind(e) == TI_SECTION) Format_Section_Label(bar, label, TREE_LABEL_SIZE);
    else Format_Support_Label(bar, label, TREE_LABEL_SIZE);
    return label == e->item.text;
}

}  // namespace

int Object_Tree_Event(TreeView* tree, TreeElement* item, int event, int extra) {
    // The activation value may have several bits, and all of them must be set. Other events, such
    // as ticking, and events without an item go to the tree's standard handler.
    if (!item || (event & TREE_EVENT_ACTIVATE) != TREE_EVENT_ACTIVATE)
        return Default_TreeView_Check_Event_Fct(tree, item, event, extra);
    // The item opened is the tree's selected one, as a ticked one is. The
    // marks as they stand before the editor opens are the selection (a
    // double click gave back the mark its first press made).
    setTreeViewSelection(tree, item);
    Sync_Selection_From_Tree(tree);
    void* object = item_object(item);
    // Spacers, and items that have let go of their object after an earlier change, end here.
    if (!object) return 0;
    const int kind = item_kind(item);
    if ((kind == TI_SECTION || kind == TI_SUPPORT) && !names_its_bar(item)) {
        // The tree is made again from the beam as it is; no sheet opens.
        set_rebuild();
        forget_objects(tree);
        return 0;
    }
    int changed = 0;
    switch (kind) {
        // The two headings open the editor for what is selected, which is why the marks were
        // passed on above. The single items open the editor for their own object, ticked or not.
        case TI_SECTIONS: changed = Edit_Selected_Sections(); break;
        case TI_SECTION: changed = Edit_Section(static_cast<BeamBar*>(object)) == 1; break;
        case TI_SUPPORTS: changed = Edit_Selected_Supports() != 0; break;
        case TI_SUPPORT: changed = Edit_Support(static_cast<BeamBar*>(object)) != 0; break;
        case TI_ACTIONS:
        // A folder has no editor of its own here; it opens the list of actions.
        case TI_FOLDER: changed = Edit_Actions(); break;
        case TI_ACTION: changed = Edit_Action(static_cast<ActionGraphic*>(object)); break;
        case TI_LOAD_CASE:
        case TI_IMPERFECTION_LOAD_CASE: changed = Edit_Load_Case(static_cast<LoadCaseGraphic*>(object)); break;
        case TI_POINT_LOAD: changed = Edit_Point_Load(static_cast<PointLoad*>(object), 0) != 0; break;
        case TI_LINE_LOAD:
        case TI_IMPERFECTION_LINE_LOAD: changed = Edit_Line_Load(static_cast<LineLoad*>(object), 0) != 0; break;
        default: break;  // an item of no kind of the tree's own changes nothing
    }
    if (changed) {
        // The flag asks for a new tree, and until that is made the present items must not lead to
        // objects the editor may have replaced.
        set_rebuild();
        forget_objects(tree);
    }
    return 0;
}

// Reports where the user stands in the main window's tree. An action or folder gives the action
// alone; a load case, or a load below it, gives both. Both results are null when the function
// returns false.
bool Tree_Selected_Load_Case(Einwirkung*& action, Lastfall*& load_case) {
    action = nullptr;
    load_case = nullptr;
    TreeView* tree = object_tree_state().Object_Tree;
    const TreeElement* e = tree ? getTreeViewSelection(tree) : nullptr;
    void* object = item_object(e);
    if (!object) return false;
    switch (item_kind(e)) {
        case TI_ACTION: action = static_cast<ActionGraphic*>(object)->action; break;
        case TI_FOLDER: action = static_cast<Lastfallordner*>(object)->action; break;
        case TI_LOAD_CASE: load_case = static_cast<LoadCaseGraphic*>(object)->load_case; break;
        case TI_LINE_LOAD: load_case = static_cast<LineLoad*>(object)->load_case; break;
        case TI_POINT_LOAD: load_case = static_cast<PointLoad*>(object)->load_case; break;
        default: return false;
    }
    if (load_case) action = load_case->action;
    // Only what is still in the model: the tree may be older than an edit.
    LoadModel* model = Einw_Action_List().get();
    if (!action || !model || Index_Of_Einw(model, action) < 0) action = nullptr, load_case = nullptr;
    // If the load case is no longer in the action, the action alone is still reported and the
    // result stays true. Callers must therefore test load_case separately.
    if (load_case && Index_Of_Lf_In_Einw(action, load_case) < 0) load_case = nullptr;
    return action != nullptr;
}

void Forget_Bar_References(BeamBar* bar) {
    // The selection lets go first, then the trees. Install_Object_Tree makes this the hook for a
    // bar about to be deleted.
    Forget_Selected_Bar(bar);
    // Every tree: besides the main window's, the assistant's and a sheet's
    // tree may show the bar.
    for (TreeView* t : allTreeViews()) Clear_Item_Object_If(t, bar);
}

int Detach_Tree_Item(const void* object) {
    TreeView* tree = object_tree_state().Object_Tree;
    if (!tree || !object) return 0;
    // The search goes by the id, which outlasts Set_Tree_Item_Object, so the item found may have
    // let go already; extra[1] is therefore compared before anything is cleared. One item is
    // enough, as a load has one in this tree. Bars have several and go through
    // Forget_Bar_References instead.
    TreeElement* e = searchTreeViewItemID(tree, reinterpret_cast<std::intptr_t>(object));
    if (!e) return 0;
    if (item_object(e) == object) {
        clearTreeViewItemState(e, TREE_CHECKED);
        Set_Tree_Item_Object(e->item, nullptr);
    }
    return 1;
}

void Delete_Checked_Objects(TreeView* tree) {
    // The ticked items are gathered anew for each group, so items that lost their object with an
    // earlier deletion are left out. The default -100 for `b` stands for no second kind.
    auto checked = [&](int a, int b = -100) {
        std::vector<TreeElement*> out;
        for (TreeElement* e : elements(tree))
            if ((e->item.state & TREE_CHECKED) && item_object(e) && (item_kind(e) == a || item_kind(e) == b))
                out.push_back(e);
        return out;
    };
    // Deletion goes from the inside out: loads, then load cases, then actions. The other way
    // round, a ticked load would go with its ticked load case while its item still referred to it.
    for (TreeElement* e : checked(TI_LINE_LOAD, TI_IMPERFECTION_LINE_LOAD)) {
        auto* l = static_cast<LineLoad*>(item_object(e));
        // The item lets go of the load before the load is deleted, so that nothing can reach it
        // through the tree meanwhile. The groups below keep the same order.
        Set_Tree_Item_Object(e->item, nullptr);
        Select_Line_Load(l, false);
        Delete_Line_Load(l);
    }
    for (TreeElement* e : checked(TI_POINT_LOAD)) {
        auto* p = static_cast<PointLoad*>(item_object(e));
        Set_Tree_Item_Object(e->item, nullptr);
        Select_Point_Load(p, false);
        Delete_Point_Load(p);
    }
    for (TreeElement* e : checked(TI_LOAD_CASE, TI_IMPERFECTION_LOAD_CASE)) {
        auto* record = static_cast<LoadCaseGraphic*>(item_object(e));
        Set_Tree_Item_Object(e->item, nullptr);
        Delete_Load_Case_Graphic(record);
    }
    for (TreeElement* e : checked(TI_ACTION)) {
        auto* record = static_cast<ActionGraphic*>(item_object(e));
        Set_Tree_Item_Object(e->item, nullptr);
        Delete_Action_Graphic(record);
    }
    // Sections before supports, in tree order; a deleted bar's other items
    // lose it.
    std::vector<TreeElement*> bars = checked(TI_SECTION);
    // A bar ticked both as section and as support is in this list twice. Once the first entry has
    // deleted it, the second finds a null object and is passed over.
    for (TreeElement* e : checked(TI_SUPPORT)) bars.push_back(e);
    for (TreeElement* e : bars) {
        auto* b = static_cast<BeamBar*>(item_object(e));
        if (!b) continue;  // lost with an earlier deletion
        // Both neighbours are looked up while the bar is still in the chain.
        BeamBar* prev = Previous_Bar(b);
        BeamBar* next = Next_Bar(b);
        if (item_kind(e) == TI_SUPPORT) {
            // At either end of the beam there is no second span to join with, so the support is
            // taken away and the bar stays.
            if (!prev || !next) {
                Clear_Bar_Support(b);
                continue;
            }
            // Without its support the two spans become one: the bar before takes over the length
            // before this bar is deleted. With 4.0 m and 3.0 m it becomes 7.0 m long.
            prev->length += b->length;
            follow_up();
        } else if (!next || (!prev && !Next_Bar(next))) {
            continue;
        }
        Forget_Selected_Bar(b);
        Delete_Section(b);
        // The bar is gone by now; its address is merely compared. This clears its other item and,
        // for the first bar, the headings.
        Clear_Item_Object_If(tree, b);
    }
    // The labels and numbers are out of date now, so the tree is to be made again even if nothing
    // was ticked.
    set_rebuild();
}

// ---------------------------------------------------------------- the main sheet's tree

void Mark_Main_Tree_From_Selection() { Mark_Tree_From_Selection(object_tree_state().Object_Tree); }

void Redraw_Main_Tree() {
    if (object_tree_state().Object_Tree) redrawTreeView(object_tree_state().Object_Tree);
}

void Activate_Main_Tree(int x1, int y1, int x2, int y2) {
    // The tree is built when it is first needed. The frame is set before the activation, which
    // gets the layout by address; the layout lives in the static state and so outlasts this call.
    if (!object_tree_state().Object_Tree) Rebuild_Object_Tree();
    Set_Main_Tree_Frame(x1, y1, x2, y2);
    if (object_tree_state().Object_Tree) activateTreeView(object_tree_state().Object_Tree, &Main_Tree_Layout());
}

void Deactivate_Main_Tree() {
    if (object_tree_state().Object_Tree) deactivateTreeView(object_tree_state().Object_Tree);
}

int Main_Tree_Width() {
    // The sheet may ask for the width before the tree has been activated, so it is built here as
    // well. Without a tree the width is 0.
    if (!object_tree_state().Object_Tree) Rebuild_Object_Tree();
    // The panel's frame and the tree's right edge beside the labels.
    return object_tree_state().Object_Tree ? getTreeViewContentWidth(object_tree_state().Object_Tree, &Main_Tree_Layout()) + 8 : 0;
}

int Update_Main_Tree(int code) { return object_tree_state().Object_Tree ? updateTreeView(object_tree_state().Object_Tree, 0, 0, code) : 0; }

int Sync_Selection_From_Main_Tree() { return Sync_Selection_From_Tree(object_tree_state().Object_Tree); }

// ---------------------------------------------------------------- installation

void Install_Object_Tree() {
    // Installs this file's wording and its reference handling in hooks, so that solver, print list
    // and model code can use them without calling the tree directly.
    Solver_Definition_Hooks().describe_picture = [](const void* picture) {
        return Describe_Load_Picture(static_cast<const Lastbild*>(picture));
    };
    // The print list names actions, load cases, load pictures and the
    // entries of load collectives as the tree does; names typed by the user
    // are made safe for the print file.
    constexpr int kPrintLine = 150;
    LoadTextHooks& t = Load_Text_Hooks();
    t.action_text = [](const Einwirkung& a, std::string& out) {
        // An empty text is reported as false. The text is clipped first and converted afterwards,
        // so the limit applies to the text as the tree shows it.
        if (!Format_Einw_Label(&a, out, kPrintLine)) return false;
        out = Kav_Plain_Text(out);
        return true;
    };
    t.load_case_text = [](const Lastfall& lc, std::string& out) {
        if (!Format_Lf_Label(&lc, out, kPrintLine)) return false;
        out = Kav_Plain_Text(out);
        return true;
    };
    t.picture_text = [](const Lastbild& picture, std::string& out) {
        return put_clipped(out, Describe_Load_Picture(&picture), kPrintLine) != 0;
    };
    Check_Option_Hooks().entry_text = [](int number, const CalcExtrEntry& entry) {
        std::string text;
        Format_Lkom_Entry_Label(number, &entry, text, TREE_LABEL_SIZE);
        return text;
    };
    ModelRecordHooks& r = Model_Record_Hooks();
    // The hooks reach the selection and the tree, and the loads' pick
    // rectangles live in the pick tree: at the end of the program the hooks
    // go and the pick tree is emptied before the load model is destroyed
    // (the guard is made after the states of both, so it goes first).
    Loads_State();
    Pick_State();
    // The bars and their display copies hold pick slots too.
    Bar_List_State();
    System_Display_State();
    struct Guard {
        ~Guard() {
            // The hooks go before the pick tree is emptied, so that what is destroyed from here on
            // no longer calls into the selection or the tree.
            Model_Record_Hooks() = ModelRecordHooks{};
            Reset_Pick_Tree();
        }
    };
    // Static, so its destructor runs at the end of the program and not at the end of this
    // function; a repeated installation makes no second one.
    static Guard guard;
    // Called with a load that is about to be freed: the selection gives it up first, then its item
    // in the main window's tree.
    r.load_freeing = [](void* load, int type_id) {
        Forget_Selected_Load(load, type_id);
        Detach_Tree_Item(load);
    };
    r.bar_deleting = Forget_Bar_References;
    ModelEditHooks& m = Model_Edit_Hooks();
    m.selected_line_loads = Selected_Line_Loads;
    m.selected_point_loads = Selected_Point_Loads;
}

// ---------------------------------------------------------------- the dialog

namespace {

// These are the codes Edit_Prop_Sheet returns for the dialog's own controls. They must stay below
// 11, the first code of the tree's items (word 9 of the layout).
enum { OD_EDIT = 1, OD_CREATE = 2, OD_DELETE = 3, OD_SEARCH = 4, OD_HELP = 5, OD_END = 6, OD_FONT = 7 };

// The first element in tree order is the root. Its tick, full or partial, stands for the whole
// tree, which saves looking at each item.
bool root_marked(TreeView* tree) {
    const std::vector<TreeElement*> all = elements(tree);
    return !all.empty() && (all.front()->item.state & (TREE_CHECKED | TREE_PARTIAL)) != 0;
}

}  // namespace

// The dialog works on a tree of its own, separate from the main window's, and in a loop: rebuild
// if asked for, set the buttons' activity, wait for an event, act on it. Editors and deletion
// report through the flags in Tree_State, which at the end decide on a recalculation.
void Edit_Objects_Dialog() {
    ObjectTreeState& s = object_tree_state();
    TreeView* tree = Build_Object_Tree();
    if (!tree) return;
    int& tree_state = Main_Sheet().Tree_State;
    // Starts from zero, so that a value other than zero at the end means something changed while
    // the dialog was open.
    tree_state = 0;
    Get_Tree_Images();
    if (!s.edit_layout_done) {
        s.Edit_Tree_Layout.words[0] = 0x26C60;
        // Sends the tree's events to Object_Tree_Event, which opens the editors and sets the
        // rebuild flag the loop looks for.
        s.Edit_Tree_Layout.check_event = Object_Tree_Event;
        Hand_Tree_Images_To(s.Edit_Tree_Layout);
        Set_Tree_Colours();
        s.edit_layout_done = true;
    }
    // The dialog works on a copy, since the frame depends on this opening. The few words worth
    // keeping are written back at the end.
    TreeLayout layout = s.Edit_Tree_Layout;
    if (s.edit_centre_x < 0) {
        s.edit_centre_x = NPIXEL_X / 2;
        s.edit_centre_y = NPIXEL_Y / 2;
    }
    const int W = NPIXEL_X - 40, H = NPIXEL_Y - 60;
    int x1 = s.edit_centre_x - W / 2, y1 = s.edit_centre_y - H / 2, x2 = x1 + W, y2 = y1 + H;
    // May move the corners, so the tree's frame is worked out from them afterwards.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    auto& w = layout.words;
    w[1] = x1 + 7;
    w[2] = y1 + 80;
    // The 80 pixels above the tree hold the buttons and the font list; the other sides have a
    // margin of 7.
    w[3] = x2 - 7;
    w[4] = y2 - 7;
    w[5] = (w[1] + w[3]) / 2;
    w[6] = (w[2] + w[4]) / 2;
    w[9] = 11;
    if ((w[0] & 1) && s.edit_cursor_x >= 0) {
        w[7] = std::clamp(s.edit_cursor_x, x1, x2);
        w[8] = std::clamp(s.edit_cursor_y, y1, y2);
    } else {
        w[7] = w[5];
        w[8] = w[6];
    }
    int count = 0;
    // The number of tree elements has to be known before the sheet is defined, because they count
    // among its items.
    if (!getTreeViewInfo(tree, &layout, &count)) {
        deleteTreeView(tree);
        return;
    }
    // The ten extra places go with the tree's first code of 11: codes 1 to 10 are left for the
    // dialog's own controls. A tree of 40 items asks for 50.
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Objekte bearbeiten", count + 10, 1);
    Set_Windows_Break_Button(OD_END);
    Draw_Funny_Text_to_PS(x1 + 248, y1 + 47, Cp850("Schriftgröße").c_str(), 0x1000, 0);
    struct Button {
        int number, x, y;
        const char* tip;
    };
    const Button buttons[] = {{OD_EDIT, 45, 39, "ausgewählte\nObjekte\nbearbeiten"},
                              {OD_CREATE, 8, 39, "neue Objekte\nerzeugen"},
                              {OD_DELETE, 82, 39, "ausgewählte\nObjekte\nlöschen"},
                              {OD_SEARCH, 119, 39, "Objekt\nsuchen"},
                              {OD_HELP, 156, 39, "Hilfe"},
                              {OD_END, 193, 39, "Bearbeitung\nbeenden"}};
    // An empty picture for the buttons: 30 bits a row fill 4 bytes, hence 4 * 30 bytes. The
    // buttons are given its address, so it is static and outlasts the call.
    static Raster frameless = [] {
        Raster r;
        r.width = 30;
        r.height = 30;
        r.bits.assign(4 * 30, 0);
        return r;
    }();
    int edit_button = 0, delete_button = 0;
    for (const Button& b : buttons) {
        const int item = Add_Single_Button_to_PS(x1 + b.x, y1 + b.y, 1, b.number, nullptr, &frameless, 0);
        Reset_Button_Frame(item);
        Set_Comment_to_Button_PS(item, Cp850(b.tip).c_str());
        if (b.number == OD_EDIT) edit_button = item;
        if (b.number == OD_DELETE) delete_button = item;
    }
    // The bitmap of the buttons, drawn with the sheet and after every change
    // of their activity; inactive buttons greyed over it.
    auto origin = std::make_shared<std::array<int, 3>>(std::array<int, 3>{x1, y1, 0});
    auto draw_bitmap = [origin] {
        ScreenDrawGuard guard;
        const int ox = (*origin)[0], oy = (*origin)[1];
        pxDrawTransparentDIB("borttree.bmp", ox + 8, oy + 40, ox + 230, oy + 75, 201, 0, 192, 192, 192);
        if ((*origin)[2] != 1) {
            pxFgc(GetVURColor(-1));
            // 45 and 82 are the x offsets of the edit and delete buttons in the table above and
            // must follow them. Every second dot is set, shifted by one in odd rows, which gives a
            // chequered grey over 32 by 32 pixels.
            for (int bx : {45, 82})
                for (int yy = oy + 39; yy < oy + 71; ++yy)
                    for (int xx = ox + bx + (yy & 1); xx < ox + bx + 32; xx += 2) pxDot(xx, yy);
        }
    };
    {
        SheetCustomArea area;
        area.x1 = x1 + 8;
        area.y1 = y1 + 40;
        area.x2 = x1 + 230;
        area.y2 = y1 + 75;
        area.draw = draw_bitmap;
        // Moves arrive as steps and are added up here. x1 and y1 keep the place of the opening,
        // and the loop adds the total displacement to them instead.
        area.moved = [origin](int dx, int dy) {
            (*origin)[0] += dx;
            (*origin)[1] += dy;
        };
        Sheet_Add_Custom_Area(std::move(area));
    }
    // Bit 0x100 of word 0 means the small font, which is entry 0 of the list. The list gets the
    // address of `font`, and the OD_FONT case reads the choice from there.
    int font = (w[0] & 0x100) ? 0 : 1;
    const int font_list = Add_Stringlist_to_PS(x1 + 335, y1 + 40, 1, OD_FONT, 6, 2, 2, &font);
    Fill_Stringlist_of_PS(font_list, -1, "klein");
    Fill_Stringlist_of_PS(font_list, -1, Cp850("groß").c_str());
    activateTreeView(tree, &layout);
    Activate_Prop_Sheet();
    msStCu(w[7], w[8]);
    bool open = true;
    while (open) {
        // Done at the top of the loop, when no tree event is being handled. If the build fails,
        // the old tree stays on display.
        if (tree_state & TREE_REBUILD_MODEL) {
            if (TreeView* next = Build_Object_Tree()) {
                copyTreeViewState(tree, next, Compare_Tree_Items);
                switchTreeView(tree, next);
                deleteTreeView(tree);
                tree = next;
                updateTreeViewState(tree);
            }
            // The request is replaced by a note that the model changed, so the rebuild is not
            // repeated and the end of the dialog still knows about the change.
            tree_state = (tree_state & ~TREE_REBUILD_MODEL) | TREE_MODEL_CHANGED;
        }
        const int marked = root_marked(tree) ? 1 : -1;
        // Buttons and bitmap are touched only when the activity changes, not after each event. The
        // new value has to be stored before draw_bitmap, which reads it to decide on the grey.
        if (marked != (*origin)[2]) {
            Change_Activity_PS(edit_button, marked);
            Change_Activity_PS(delete_button, marked);
            (*origin)[2] = marked;
            draw_bitmap();
        }
        const int code = Edit_Prop_Sheet();
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        // The user may have moved the sheet, so the places handed to the sub-dialogs are worked
        // out anew on each pass.
        const int ox = x1 + dx, oy = y1 + dy;
        // Codes from word 9 upwards belong to the tree, which finds the item and calls
        // Object_Tree_Event where needed.
        if (code >= w[9]) {
            updateTreeView(tree, 0, 0, code);
            continue;
        }
        switch (code) {
            case OD_EDIT:
                // The editor works on the selection, not on the ticks, so the ticks are passed on
                // first.
                if (Sync_Selection_From_Tree(tree)) Request_Redraw(0);
                Edit_Selected_Dialog({ox + 45, oy + 39, ox + 76, oy + 70}, ox + 38, oy + 75);
                // The tree is made again whatever the editor reports, whereas OD_CREATE asks for
                // it only on a result of 0.
                tree_state |= TREE_REBUILD_MODEL;
                break;
            case OD_CREATE:
                if (Create_Dialog({ox + 8, oy + 39, ox + 39, oy + 70}, ox + 1, oy + 75) == 0) tree_state |= TREE_REBUILD_MODEL;
                break;
            case OD_DELETE:
                Init_Message();
                Fill_Message(Cp850("       Die ausgewählten"));
                Fill_Message(Cp850("       Objekte sollen"));
                Fill_Message(Cp850("       gelöscht werden?"));
                Set_Message_Symbol(2, 1, 2, 3);
                // Deletion goes by the ticks in this tree and sets the rebuild flag itself.
                if (Answer_is_Yes(1)) Delete_Checked_Objects(tree);
                break;
            case OD_SEARCH: PrintMessage("%s", "Noch zu implementieren !!!"); break;
            case OD_HELP: Helpview("GlobalHelp"); break;
            case OD_END: open = false; break;
            case OD_FONT:
                if (font == 0) w[0] |= 0x100;
                else w[0] &= ~0x100;
                redrawTreeViewEx(tree, &layout);
                break;
            default: break;
        }
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // The displacement is added to the stored centre, so the next opening puts the sheet where the
    // user left it.
    s.edit_centre_x += dx;
    s.edit_centre_y += dy;
    w[5] += dx;
    w[6] += dy;
    // With bit 0 off, the next opening places the mouse pointer at the tree's centre unless the
    // bit has been set again by then.
    w[0] &= ~1;
    // Ticks made since the last edit become the selection when the dialog closes. This needs the
    // tree, so it comes before the deletion.
    if (Sync_Selection_From_Tree(tree)) Request_Redraw(0);
    deactivateTreeView(tree);
    Undefine_Prop_Sheet();
    // Only these words outlive the dialog; the corners and the pointer position are worked out at
    // each opening.
    for (int k : {0, 5, 6, 11, 12}) s.Edit_Tree_Layout.words[static_cast<std::size_t>(k)] = w[static_cast<std::size_t>(k)];
    deleteTreeView(tree);
    // Any flag left means the model was changed or may have been: results and system graphics are
    // asked for again.
    if (tree_state != 0) {
        App_State().Recalc_State |= RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
        Request_Redraw(-1);
    }
    // Set even without a change, because the ticks may have altered the selection the main
    // window's tree shows.
    tree_state |= TREE_REFRESH;
}
