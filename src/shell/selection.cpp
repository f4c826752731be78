// The selected objects of the beam model (sections, supports, line loads, point
// loads) in the order of selection, with a count per kind, and the editing
// operations on the selection or on one object: edit sections or supports
// together, split a section, remove a support (joining its two sections),
// deselect everything, delete the selection.

#include "shell/selection.h"

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "model/timber_element.h"
#include "sheets/segment_sheet.h"
#include "sheets/support_sheet.h"
#include "shell/main_sheet.h"
#include "shell/shell_state.h"

namespace {

// The list owns the entries, while bars and loads keep raw pointers to them in span_selection,
// support_selection or selection. Each entry sits in its own unique_ptr, so its address holds
// until it is removed or the list is cleared. An entry's type is matched by the typed search, its
// kind picks the counter in counts. The one cursor is shared by both pairs of First/Next
// functions, so starting a search ends the one before; cursor may be used only while cursor_valid
// is set.
struct Selection {
    std::list<std::unique_ptr<SelectedObject>> entries;
    std::list<std::unique_ptr<SelectedObject>>::iterator cursor;
    int cursor_type = -1;
    std::array<int, 5> counts{};
    bool cursor_valid = false;
};

Selection& Selection_State() {
    static Selection s;
    return s;
}

// Compares addresses only and never reads through the argument, so an entry that has already left
// the list simply yields end().
std::list<std::unique_ptr<SelectedObject>>::iterator find(const SelectedObject* entry) {
    auto& l = Selection_State().entries;
    return std::find_if(l.begin(), l.end(), [&](const auto& e) { return e.get() == entry; });
}

// A bar with a model stands for that model, which alone carries the selection. Null stays null.
BeamBar* bar_model_of(BeamBar* bar) { return bar && bar->model ? bar->model : bar; }

// The flags are added with |=, so recalculation already pending for other reasons is kept.
void mark_changed() {
    App_State().Recalc_State |= RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
    Request_Redraw(-1);
}

// A count falls only when the entry was really in the list, but the bar's pointer is cleared
// either way, so a second call changes nothing.
void drop_bar_entries(BeamBar* bar) {
    if (!bar) return;
    if (bar->span_selection) {
        if (Remove_Selected_Object(bar->span_selection)) --Selection_State().counts[SEL_SECTIONS];
        bar->span_selection = nullptr;
    }
    if (bar->support_selection) {
        if (Remove_Selected_Object(bar->support_selection)) --Selection_State().counts[SEL_SUPPORTS];
        bar->support_selection = nullptr;
    }
}

// The loads fixed for the bar, its selection entries dropped, the bar deleted.
void delete_bar(BeamBar* bar) {
    // Order matters: the loads are adjusted while the bar still exists, and its entries are
    // dropped before Delete_Bar because their pointers are read from the bar.
    Fix_Point_Loads_Bar_Deleted(bar);
    Fix_Line_Loads_Bar_Deleted(bar);
    drop_bar_entries(bar);
    Delete_Bar(bar);
}

}  // namespace

// A reference to the live array: what a caller writes here changes the counters themselves.
std::array<int, 5>& Selection_Counts() { return Selection_State().counts; }

// Sums the counters, not the list. An entry added through Add_Selected_Object alone is missing
// here but included in Selected_Object_Count.
int Selection_Total() {
    int n = 0;
    for (int c : Selection_State().counts) n += c;
    return n;
}

// Sets neither kind nor a counter; the Select functions do both after the call. The list keeps
// ownership, and the returned pointer ends with the entry.
SelectedObject* Add_Selected_Object(int type, void* object) {
    auto e = std::make_unique<SelectedObject>();
    e->type = type;
    e->object = object;
    Selection_State().entries.push_back(std::move(e));
    return Selection_State().entries.back().get();
}

int Remove_Selected_Object(SelectedObject* entry) {
    if (!entry) return 0;
    auto it = find(entry);
    if (it == Selection_State().entries.end()) return 0;
    // Erasing a list node invalidates only iterators to that node. With the cursor on B in A, B,
    // C, removing B first moves it to C, so a running search goes on.
    if (Selection_State().cursor_valid && Selection_State().cursor == it) ++Selection_State().cursor;
    Selection_State().entries.erase(it);
    return 1;
}

// Membership is checked before the write, so an entry that is no longer in the list is not
// touched.
void Set_Selected_Object(SelectedObject* entry, void* object) {
    if (entry && find(entry) != Selection_State().entries.end()) entry->object = object;
}

void* Next_Selected_Object() {
    auto& s = Selection_State();
    if (!s.cursor_valid) return nullptr;
    while (s.cursor != s.entries.end()) {
        // The cursor moves on before the object is returned, so the caller may remove that
        // object's entry and still ask for the next one.
        SelectedObject* e = (s.cursor++)->get();
        if (e->type == s.cursor_type) return e->object;
    }
    return nullptr;
}

// Matches the entry's type, here a pick class id or a load type, not its SEL_ kind. Null means
// that no entry of that type exists.
void* First_Selected_Object(int type) {
    auto& s = Selection_State();
    s.cursor = s.entries.begin();
    s.cursor_valid = true;
    s.cursor_type = type;
    return Next_Selected_Object();
}

// Walks entries of all types in the order of selection and ignores cursor_type; type may be null
// when the caller does not need it.
void* Next_Selected_Entry(int* type) {
    auto& s = Selection_State();
    if (!s.cursor_valid || s.cursor == s.entries.end()) return nullptr;
    SelectedObject* e = (s.cursor++)->get();
    if (type) *type = e->type;
    return e->object;
}

void* First_Selected_Entry(int* type) {
    auto& s = Selection_State();
    s.cursor = s.entries.begin();
    s.cursor_valid = true;
    return Next_Selected_Entry(type);
}

int Selected_Object_Count() { return static_cast<int>(Selection_State().entries.size()); }

void Select_Bar_Span(BeamBar* bar, bool on) {
    BeamBar* m = bar_model_of(bar);
    // Nothing happens when the bar is already in the wanted state, so repeated calls add no second
    // entry and leave the counter alone.
    if (!m || (m->span_selection != nullptr) == on) return;
    if (on) {
        m->span_selection = Add_Selected_Object(Bar_List_State().Pick_Class_Section, m);
        m->span_selection->kind = SEL_SECTIONS;
        ++Selection_State().counts[SEL_SECTIONS];
    } else {
        Remove_Selected_Object(m->span_selection);
        m->span_selection = nullptr;
        --Selection_State().counts[SEL_SECTIONS];
    }
}

void Select_Bar_Support(BeamBar* bar, bool on) {
    BeamBar* m = bar_model_of(bar);
    // The same guard as for spans. A bar can hold a span entry and a support entry at once, each
    // with its own counter.
    if (!m || (m->support_selection != nullptr) == on) return;
    if (on) {
        m->support_selection = Add_Selected_Object(Bar_List_State().Pick_Class_Support, m);
        m->support_selection->kind = SEL_SUPPORTS;
        ++Selection_State().counts[SEL_SUPPORTS];
    } else {
        Remove_Selected_Object(m->support_selection);
        m->support_selection = nullptr;
        --Selection_State().counts[SEL_SUPPORTS];
    }
}

LoadSelectionTypes& Load_Selection_Types() {
    static LoadSelectionTypes t;
    return t;
}

void Select_Line_Load(LineLoad* load, bool on) {
    LineLoad* m = load && load->model ? load->model : load;
    if (!m || (m->selection != nullptr) == on) return;
    // Imperfections are line loads too, but have their own counter; the load case decides which
    // one applies.
    const int kind = Is_Imperfection_Load_Case(m->load_case) ? SEL_IMPERFECTION : SEL_LINE_LOADS;
    if (on) {
        m->selection = Add_Selected_Object(Load_Selection_Types().line_load, m);
        m->selection->kind = kind;
        ++Selection_State().counts[static_cast<std::size_t>(kind)];
    } else {
        // The kind stored at selection wins over the one worked out now. If a load was counted
        // under SEL_LINE_LOADS and its load case has since become an imperfection, SEL_LINE_LOADS
        // is still the counter lowered.
        const int was = m->selection->kind >= 0 ? m->selection->kind : kind;
        if (Remove_Selected_Object(m->selection)) --Selection_State().counts[static_cast<std::size_t>(was)];
        m->selection = nullptr;
    }
}

void Select_Point_Load(PointLoad* load, bool on) {
    PointLoad* m = load && load->model ? load->model : load;
    if (!m || (m->selection != nullptr) == on) return;
    if (on) {
        m->selection = Add_Selected_Object(Load_Selection_Types().point_load, m);
        m->selection->kind = SEL_POINT_LOADS;
        ++Selection_State().counts[SEL_POINT_LOADS];
    } else {
        if (Remove_Selected_Object(m->selection)) --Selection_State().counts[SEL_POINT_LOADS];
        m->selection = nullptr;
    }
}

// Imperfections are included, in the order of selection. The pointers are not owned by the vector.
std::vector<LineLoad*> Selected_Line_Loads() {
    std::vector<LineLoad*> out;
    for (const auto& e : Selection_State().entries)
        if (e->kind == SEL_LINE_LOADS || e->kind == SEL_IMPERFECTION) out.push_back(static_cast<LineLoad*>(e->object));
    return out;
}

std::vector<PointLoad*> Selected_Point_Loads() {
    std::vector<PointLoad*> out;
    for (const auto& e : Selection_State().entries)
        if (e->kind == SEL_POINT_LOADS) out.push_back(static_cast<PointLoad*>(e->object));
    return out;
}

void Forget_Selected_Bar(BeamBar* bar) {
    // A bar with a model is left out because the entries belong to the model, which stays
    // selected.
    if (bar && !bar->model) drop_bar_entries(bar);
}

// type_id decides the cast of the untyped pointer, so it must match the object; other ids are
// ignored.
void Forget_Selected_Load(void* load, int type_id) {
    if (!load) return;
    if (type_id == LINE_LOAD_TYPE_ID) {
        auto* l = static_cast<LineLoad*>(load);
        // Without the test for a model, Select_Line_Load would go from the copy to its model and
        // deselect that.
        if (!l->model && l->selection) Select_Line_Load(l, false);
    } else if (type_id == POINT_LOAD_TYPE_ID) {
        auto* p = static_cast<PointLoad*>(load);
        if (!p->model && p->selection) Select_Point_Load(p, false);
    }
}

// Shared ending of edits that change bar lengths or the number of bars: numbering and load
// positions are brought up to date before recalculation is requested. Edits of supports alone use
// mark_changed instead.
void Beam_Changed() {
    Renumber_Bars();
    Update_Point_Load_Positions();
    Update_Line_Load_Positions();
    Normalize_Line_Loads();
    mark_changed();
}

void Delete_Section(BeamBar* bar) {
    delete_bar(bar_model_of(bar));
    Beam_Changed();
}

// Opens one sheet for the section selected first and copies its data to the others. With three
// sections the sheet gets 3 and the data goes to the second and third. Any sheet result but 1 ends
// with 0, before any copying.
int Edit_Selected_Sections() {
    if (Selection_State().counts[SEL_SECTIONS] == 0) return 0;
    std::vector<BeamBar*> bars;
    for (const auto& e : Selection_State().entries)
        if (e->kind == SEL_SECTIONS) bars.push_back(static_cast<BeamBar*>(e->object));
    if (bars.empty()) return 0;
    BeamBar* first = bar_model_of(bars.front());
    if (Edit_Segment(static_cast<int>(bars.size()), first) != 1) return 0;
    for (std::size_t k = 1; k < bars.size(); ++k) Copy_Timber_Element_Data(first, bar_model_of(bars[k]));
    Beam_Changed();
    return 1;
}

int Edit_Section(BeamBar* bar) {
    const int r = Edit_Segment(0, bar_model_of(bar));
    if (r == 1) Beam_Changed();
    return r;
}

// Between two bars the previous one takes over the length: 3.0 and 2.0 become one bar of 5.0, and
// the given bar is deleted, so callers must not use it afterwards. Without a neighbour on both
// sides the bar stays and only its support is cleared and deselected.
void Remove_Support(BeamBar* bar) {
    BeamBar* m = bar_model_of(bar);
    if (!m) return;
    BeamBar* prev = Previous_Bar(m);
    BeamBar* next = Next_Bar(m);
    if (prev && next) {
        Relayout_Merged_Bar_Fasteners(prev);
        prev->length += m->length;
        Beam_Changed();
        delete_bar(m);
        Beam_Changed();
    } else {
        Clear_Bar_Support(m);
        Select_Bar_Support(m, false);
    }
}

int Edit_Support(BeamBar* bar) {
    BeamBar* m = bar_model_of(bar);
    const int r = Edit_Support_Hinge_Sheet(0, m);
    if (r == 1) mark_changed();
    // The sheet answers -1 to ask for removal. Remove_Support may delete m, so m is not used after
    // it; mark_changed follows because clearing an end support requests no recalculation itself.
    if (r == -1) {
        Remove_Support(m);
        mark_changed();
    }
    return r;
}

int Edit_Selected_Supports() {
    if (Selection_State().counts[SEL_SUPPORTS] == 0) return 0;
    std::vector<BeamBar*> bars;
    for (const auto& e : Selection_State().entries)
        if (e->kind == SEL_SUPPORTS) bars.push_back(bar_model_of(static_cast<BeamBar*>(e->object)));
    if (bars.empty()) return 0;
    const int r = Edit_Support_Hinge_Sheet(1, bars.front());
    // Other results go back to the caller before anything is copied to the remaining supports.
    if (r != 1) return r;
    for (std::size_t k = 1; k < bars.size(); ++k) Copy_Bar_Support(bars.front(), bars[k]);
    Renumber_Bars();
    mark_changed();
    return 1;
}

// Cuts are measured from the start of the bar and must ascend. They are worked from the last to
// the first: length 10 with cuts 3 and 7 first gives 7 and 3, then the 7 becomes 3 and 4, so the
// bars are 3, 4 and 3. A length of 0 or less keeps the bar's own.
void Split_Section(BeamBar* bar, double length, const double* cuts, int n) {
    BeamBar* m = bar_model_of(bar);
    if (!m || !cuts || n <= 0) return;
    Select_Bar_Span(m, false);
    if (length > 0) m->length = length;
    BeamBar* first_new = nullptr;
    for (int i = n - 1; i >= 0; --i) {
        // Skips a cut at or beyond the present end. This is why the order counts: with cuts 7, 3
        // the 3 would be made first and the 7 skipped.
        if (!(m->length > cuts[i])) continue;
        const double rest = m->length - cuts[i];
        m->length = cuts[i];
        BeamBar* nb = Insert_Bar(m);
        if (!nb) return;
        nb->length = rest;
        // In the example the last piece gets the bar's number plus 2, the middle one plus 1.
        nb->number = m->number + i + 1;
        Split_Timber_Element(m, nb);
        // The support sheet opens only for the first piece created, the one furthest along the
        // bar; the later pieces copy its support.
        if (!first_new) {
            Edit_Support_Hinge_Sheet(0, nb);
            first_new = nb;
        } else {
            Copy_Bar_Support(first_new, nb);
        }
        Fix_Point_Loads_Bar_Inserted(nb);
        Fix_Line_Loads_Bar_Inserted(nb);
    }
}

// Splits at one position strictly inside the given length: 6.0 at 2.5 leaves 2.5 in the bar and
// 3.5 in the new one, which is returned. A position outside that range gives null with nothing
// changed.
BeamBar* Split_Section_Once(BeamBar* bar, double length, double at) {
    BeamBar* m = bar_model_of(bar);
    if (!m || !(at > 0 && at < length)) return nullptr;
    Select_Bar_Span(m, false);
    m->length = at;
    BeamBar* nb = Insert_Bar(m);
    if (!nb) return nullptr;
    nb->length = length - at;
    nb->number = m->number + 1;
    Split_Timber_Element(m, nb);
    Edit_Support_Hinge_Sheet(0, nb);
    Fix_Point_Loads_Bar_Inserted(nb);
    Fix_Line_Loads_Bar_Inserted(nb);
    return nb;
}

void Notify_Selected_Objects() {
    // The objects of a class are taken first: a hit callback may change the
    // selection it is told about.
    for (const PickClass& c : Pick_State().Pick_Classes) {
        if (c.ignore || !c.hit) continue;
        // Collecting also frees the shared cursor, which a callback would move by starting a
        // search of its own.
        std::vector<void*> objects;
        for (void* o = First_Selected_Object(c.id); o; o = Next_Selected_Object()) objects.push_back(o);
        for (void* o : objects) {
            c.hit(o, -1, -1);
            Main_Sheet().Tree_State |= TREE_REFRESH;
        }
    }
}

void Deselect_All_Objects() {
    // The pointers in bars and loads are cleared along with the list, since clearing it frees the
    // entries they point to.
    for (const auto& bar : Bar_List_State().Beam_Bar_List) {
        bar->span_selection = nullptr;
        bar->support_selection = nullptr;
    }
    LoadModel* model = Einw_Action_List().get();
    if (model)
        ForEach_Lastbild(
            model,
            [](Lastbild& p, std::span<const int>) {
                if (LineLoad* l = Line_Load_Of(&p)) l->selection = nullptr;
                if (PointLoad* q = Point_Load_Of(&p)) q->selection = nullptr;
                return 1;
            },
            PICT_ALL_ACTIONS);
    Selection_State().entries.clear();
    // Clearing the list invalidates the cursor, so Next calls return null until a new search
    // begins.
    Selection_State().cursor_valid = false;
    Selection_State().counts = {};
    Update_Edit_Selected_Button(0);
    Request_Redraw(0);
}

void Delete_Selected_Objects() {
    auto& s = Selection_State();
    // The selected loads first.
    LoadModel* model = Einw_Action_List().get();
    if (model) {
        // Loads are collected first and deleted afterwards, so the model is not changed while it
        // is being walked.
        std::vector<LineLoad*> lines;
        std::vector<PointLoad*> points;
        ForEach_Lastbild(
            model,
            [&](Lastbild& p, std::span<const int>) {
                if (LineLoad* l = Line_Load_Of(&p); l && l->selection) lines.push_back(l);
                if (PointLoad* q = Point_Load_Of(&p); q && q->selection) points.push_back(q);
                return 1;
            },
            PICT_ALL_ACTIONS);
        for (LineLoad* l : lines) {
            Remove_Selected_Object(l->selection);
            l->selection = nullptr;
            Delete_Line_Load(l);
        }
        for (PointLoad* p : points) {
            Remove_Selected_Object(p->selection);
            p->selection = nullptr;
            Delete_Point_Load(p);
        }
    }
    // Set to zero in one step, which is why the results of the removals above are not needed.
    s.counts[SEL_IMPERFECTION] = s.counts[SEL_LINE_LOADS] = s.counts[SEL_POINT_LOADS] = 0;
    // Spans and supports one at a time, each the first left in the live
    // selection: deleting a span or joining two spans at a support frees a
    // bar, and the entries of its span and support go with it, so a later
    // entry never names a freed bar.
    const auto is_bar_entry = [](const auto& e) { return e->kind == SEL_SECTIONS || e->kind == SEL_SUPPORTS; };
    // Searches from the start on every pass, because one deletion can take several entries with it
    // and an iterator kept from before might point to one of them.
    for (auto it = std::find_if(s.entries.begin(), s.entries.end(), is_bar_entry); it != s.entries.end();
         it = std::find_if(s.entries.begin(), s.entries.end(), is_bar_entry)) {
        SelectedObject* entry = it->get();
        const int kind = entry->kind;
        BeamBar* bar = static_cast<BeamBar*>(entry->object);
        if (kind == SEL_SECTIONS) {
            BeamBar* next = Next_Bar(bar);
            const bool last = !next;
            // True for the first bar when exactly one more follows. Such a span, like the last bar
            // of the list, is only deselected and stays in the beam.
            const bool only_span = !Previous_Bar(bar) && next && !Next_Bar(next);
            if (last || only_span) Select_Bar_Span(bar, false);
            else {
                delete_bar(bar);
                Beam_Changed();
            }
        } else {
            // Deselected first, because Remove_Support may delete the bar.
            Select_Bar_Support(bar, false);
            Remove_Support(bar);
        }
        // An entry its bar did not hold goes all the same.
        Remove_Selected_Object(entry);
    }
    s.counts[SEL_SECTIONS] = s.counts[SEL_SUPPORTS] = 0;
    App_State().Recalc_State |= RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
    Update_Edit_Selected_Button(0);
    Request_Redraw(-1);
}

// Unlike Deselect_All_Objects, this leaves the entry pointers in bars and loads as they are, so it
// suits only cases where those objects are discarded or reset too.
void Reset_Selection() {
    Selection_State().entries.clear();
    Selection_State().cursor_valid = false;
    Selection_State().counts = {};
}
