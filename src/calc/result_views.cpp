// The list of result views offered after a calculation: the system view, the
// check views, one view per action (the envelope over its load cases) and one
// per solved load case, each with a short label for the choice list and a long
// label for the heading of the result area.

#include "calc/result_views.h"

#include <cstdio>

#include "calc/load_input.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/app_hooks.h"
#include "solver/envelopes.h"
#include "solver/result_labels.h"
#include "solver/solver.h"

namespace {

constexpr const char* kPlaceholder = "?????";
constexpr int kSolverLabelLength = 21;  // 20 characters and the terminator

// A null action gives a default label record.
LabelAction Action_Label(const Einwirkung* a) {
    LabelAction l;
    if (a) {
        l.id = a->head.id;
        l.name = a->head.name;
        l.imperfections = (a->flags & EINW_IMPERFECTIONS) != 0;
    }
    return l;
}

// Labels are in a one-byte code page, so a limit in bytes is also a limit in characters.
std::string Cut(const std::string& s, int max) {
    return s.size() > static_cast<std::size_t>(max) ? s.substr(0, static_cast<std::size_t>(max)) : s;
}

// Reads through the entry's object, so it must run after entries with outdated pointers have been
// sorted out. Both labels start as the placeholder, which remains for a load case slot without an
// object.
void Label_Entry(ResultViewEntry& e) {
    std::string shrt = kPlaceholder, lng = kPlaceholder;
    char buf[200];
    switch (e.kind) {
    case VIEW_SYSTEM:
        shrt = Nchw_Check_Set() ? "Konstruktion" : "Nachweise";
        lng = shrt;
        break;
    case VIEW_LOAD_CASE: {
        const auto* lc = static_cast<const Lastfall*>(e.object);
        if (lc) {
            const LabelAction a = Action_Label(lc->action);
            // The label record keeps the address of a, which must therefore live until the
            // formatting call. A null address tells the formatter that the load case has no
            // action.
            LabelLoadCase l{lc->head.id, lc->head.type_word, lc->head.name, lc->action ? &a : nullptr};
            Format_Load_Case_Short_Label(shrt, kSolverLabelLength, &l);
            std::snprintf(buf, sizeof buf, "Lastfall %d: %s", lc->head.value, lc->head.name.c_str());
            lng = buf;
        }
        break;
    }
    case VIEW_ACTION: {
        const auto* a = static_cast<const Einwirkung*>(e.object);
        if (a) {
            const LabelAction l = Action_Label(a);
            Format_Action_Short_Label(shrt, kSolverLabelLength, &l);
            std::snprintf(buf, sizeof buf, "Einwirkung %d: %s", a->head.value, a->head.name.c_str());
            lng = buf;
        }
        break;
    }
    // Every remaining kind is treated as a check view, so its object must be a CheckViewRecord.
    // Without a description the long label stays the placeholder.
    default: {
        const auto* c = static_cast<const CheckViewRecord*>(e.object);
        if (c) {
            if (!c->name.empty()) shrt = c->name;
            else {
                std::snprintf(buf, sizeof buf, "Nachweis %d", c->number);
                shrt = buf;
            }
            // The caption of a described check view is the application's
            // (it writes an empty text).
            if (c->has_description) Result_View_Caption_Hook(&lng, 200);
        }
        break;
    }
    }
    e.short_label = Cut(shrt, RESULT_VIEW_SHORT_MAX);
    e.long_label = Cut(lng, RESULT_VIEW_LONG_MAX);
}

// The solver's load-case slots and extremisations point into the load model
// of the last calculation. After another component was read or the loads were
// edited they may point at actions and load cases that no longer exist: only
// those of the current load model are listed.
bool In_Current_Model(const Einwirkung* action) {
    // The action passed in may already be freed, so its address is compared and nothing is read
    // through it. The permanent sum is held apart from the action list and needs its own test.
    const LoadModel* model = Einw_Action_List().get();
    if (!model || !action) return false;
    if (model->permanent_sum.get() == action) return true;
    for (const auto& a : model->actions)
        if (a.get() == action) return true;
    return false;
}

bool In_Current_Model(const Lastfall* load_case) {
    const LoadModel* model = Einw_Action_List().get();
    if (!model || !load_case) return false;
    auto holds = [load_case](const Einwirkung& a) {
        for (const auto& lc : a.load_cases)
            if (lc.get() == load_case) return true;
        return false;
    };
    if (model->permanent_sum && holds(*model->permanent_sum)) return true;
    for (const auto& a : model->actions)
        if (holds(*a)) return true;
    // The support-zone companion of a load case of the current model.
    for (const auto& c : Load_Input_State().Companions)
        if (c.companion.get() == load_case) return c.load_case && c.load_case != load_case && In_Current_Model(c.load_case);
    return false;
}

// Changes state although the getters call it: a selection outside the list is reset to the first
// entry and the choice list is activated if shown. An empty list gives -1.
int Clamp_Selection() {
    auto& st = Result_View_State();
    const int n = static_cast<int>(st.Result_Views.size());
    if (st.Selected_Result_View < 0 || st.Selected_Result_View >= n) {
        st.Selected_Result_View = 0;
        if (st.Result_Area_Shown && st.Result_View_Count > 0 && Result_View_Hooks().set_choice_activity)
            Result_View_Hooks().set_choice_activity(1);
    }
    return n > 0 ? st.Selected_Result_View : -1;
}

// The pointer is valid until the list is next rebuilt.
const ResultViewEntry* Entry(int i) {
    const auto& v = Result_View_State().Result_Views;
    return (i >= 0 && i < static_cast<int>(v.size())) ? &v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

bool Result_Action_In_Model(const Einwirkung* action) { return In_Current_Model(action); }
bool Result_Load_Case_In_Model(const Lastfall* load_case) { return In_Current_Model(load_case); }

ResultViewHooks& Result_View_Hooks() {
    static ResultViewHooks h;
    return h;
}

ResultViewState& Result_View_State() {
    static ResultViewState s;
    return s;
}

// Selection and options return to their defaults; the hooks are held separately and stay
// registered.
void Reset_Result_Views() { Result_View_State() = ResultViewState{}; }

// The order of the blocks is the order in the choice list. The default options 0xff switch on all
// four and leave bit 27 off, which would hide load cases without an action.
int Rebuild_Result_View_List() {
    auto& st = Result_View_State();
    auto& views = st.Result_Views;
    const auto& hooks = Result_View_Hooks();
    const int opt = st.Result_View_Options;
    views.clear();
    // Avoids repeated reallocation; it is no upper limit.
    views.reserve(501);
    if (opt & 0x1) views.push_back(ResultViewEntry{VIEW_SYSTEM, 0, nullptr, {}, {}, hooks.system_menu});
    if ((opt & 0x8) && hooks.check_views)
        if (const auto* checks = hooks.check_views())
            for (const CheckViewRecord* c : *checks)
                if (c && c->has_menu) views.push_back(ResultViewEntry{c->kind, c->number, c, {}, {}, nullptr});
    if (opt & 0x2)
        for (int i = 0; i < Get_Extremisation_Count(); ++i) {
            const auto* a = static_cast<const Einwirkung*>(Get_Extremisation(i));
            if (!In_Current_Model(a)) continue;
            // The index is the position in the solver's list, not in this one: if the second of
            // three extremisations is outdated, the views carry 0 and 2.
            views.push_back(ResultViewEntry{VIEW_ACTION, i, a, {}, {}, hooks.action_menu});
        }
    if (opt & 0x4) {
        const auto& slots = Get_Solver_Load_Case_Slots();
        for (int j = 0; j < static_cast<int>(slots.size()); ++j) {
            const auto* lc = static_cast<const Lastfall*>(slots[static_cast<std::size_t>(j)]);
            // An empty slot is kept and shown with the placeholder, unless bit 27 is set; a slot
            // pointing outside the current model is left out.
            if (lc && !In_Current_Model(lc)) continue;
            if ((opt & (1 << 27)) && (!lc || !lc->action)) continue;
            views.push_back(ResultViewEntry{VIEW_LOAD_CASE, j, lc, {}, {}, hooks.load_case_menu});
        }
    }
    for (auto& e : views) Label_Entry(e);
    return 1;
}

int Build_Result_View_List() { return Rebuild_Result_View_List(); }

// Call after a rebuild: it stores the count that Clamp_Selection later reads. The labels are
// passed on even while the result area is hidden; selection and activity are touched only when it
// is shown.
void Fill_Result_View_Choice() {
    auto& st = Result_View_State();
    st.Result_View_Count = static_cast<int>(st.Result_Views.size());
    std::vector<std::string> labels;
    for (const auto& e : st.Result_Views) labels.push_back(e.short_label.empty() ? kPlaceholder : e.short_label);
    const auto& hooks = Result_View_Hooks();
    if (hooks.fill_choice) hooks.fill_choice(labels);
    if (!st.Result_Area_Shown) return;
    if (st.Result_View_Count > 0) {
        if (st.Selected_Result_View < 0) st.Selected_Result_View = 0;
        // A selection past the end moves to the last entry here, so a shortened list keeps the
        // nearest choice: 7 in a list of 5 becomes 4.
        if (st.Selected_Result_View >= st.Result_View_Count) st.Selected_Result_View = st.Result_View_Count - 1;
        if (hooks.set_choice_activity) hooks.set_choice_activity(1);
    } else if (hooks.set_choice_activity) {
        // -1 reports an empty list, so that no entry is active.
        hooks.set_choice_activity(-1);
    }
}

// The three getters for the current view first correct the selection, so they agree with each
// other even after the list has shrunk.
int Get_Current_View_Kind() {
    const ResultViewEntry* e = Entry(Clamp_Selection());
    return e ? e->kind : -1;
}
int Get_Current_View_Index() {
    const ResultViewEntry* e = Entry(Clamp_Selection());
    return e ? e->index : -1;
}
const void* Get_Current_View_Object() {
    const ResultViewEntry* e = Entry(Clamp_Selection());
    return e ? e->object : nullptr;
}
int Count_Result_Views() { return static_cast<int>(Result_View_State().Result_Views.size()); }
int Get_Result_View_Kind(int i) { return Entry(i) ? Entry(i)->kind : 0; }
// Outside the list this gives 0, which is also a valid index; compare with Count_Result_Views or
// test the kind, whose values start at 1.
int Get_Result_View_Index(int i) { return Entry(i) ? Entry(i)->index : 0; }
const void* Get_Result_View_Object(int i) { return Entry(i) ? Entry(i)->object : nullptr; }

int Copy_Result_View_Title(std::string& buffer, int size, int i) {
    // With no room even for a terminator the buffer is left as it was.
    if (size < 1) return 0;
    const ResultViewEntry* e = Entry(i);
    const std::string t = e ? e->long_label : kPlaceholder;
    // The size includes the terminator: 20 allows 19 characters, and 1 gives an empty text.
    buffer = Cut(t, size - 1);
    return 1;
}
