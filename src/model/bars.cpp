// The beam as one ordered chain of bar records along its axis.

#include "model/bars.h"
#include "model/loads.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/picking.h"

namespace {

// One state for the whole program. It holds the model chain, the chain of display copies and the
// pick areas waiting to be freed.
BarListState& bar_list_state() {
    static BarListState s;
    return s;
}

using Chain = std::vector<std::unique_ptr<BeamBar>>;

// Linear search by address; -1 stands for null as well as for a record that is not in this chain.
long index_in(const Chain& chain, const BeamBar* bar) {
    if (!bar) return -1;
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i].get() == bar) return static_cast<long>(i);
    return -1;
}

// The chain follows from the record's `model` pointer, not from a search, so `model` must not
// change while the record is linked.
Chain& chain_of(const BeamBar* bar) {
    return Is_Model_Bar(bar) ? bar_list_state().Beam_Bar_List : bar_list_state().Display_Bar_List;
}

// Links a new record behind `after` (at the head for null) in the chain.
BeamBar* link_behind(Chain& chain, BeamBar* after, std::unique_ptr<BeamBar> record) {
    // The address is taken before the move and stays valid: the vector holds pointers, so its
    // growth moves those and not the records.
    BeamBar* raw = record.get();
    const long at = index_in(chain, after);
    // An `after` that is not in this chain gives -1 too, so the record then lands at the head.
    // Behind index 2 it goes to index 3.
    chain.insert(chain.begin() + (at < 0 ? 0 : at + 1), std::move(record));
    return raw;
}

}  // namespace

BarListState& Bar_List_State() { return bar_list_state(); }

void Reset_Bar_List() {
    auto& s = bar_list_state();
    // The records' pick rectangles go with them (the pick tree outlives the
    // list and would otherwise keep rectangles of freed records).
    for (auto* list : {&s.Beam_Bar_List, &s.Display_Bar_List})
        for (auto& bar : *list) {
            Remove_Pick_Rect(bar->span_pick);
            Remove_Pick_Rect(bar->support_pick);
        }
    s.Beam_Bar_List.clear();
    s.Display_Bar_List.clear();
    s.Beam_Total_Length = s.Beam_Length_Inverse = s.Beam_Pixels_Per_Metre = 0;
    s.Drawing_Width = 0;
    // Waiting handles are forgotten here, not passed to Free_Area.
    s.Pending_Pick_Areas.clear();
    s.Pick_Class_Section = s.Pick_Class_Support = s.Pick_Class_Action = 0;
    s.Classes_Registered = false;
    s.Relayout_Flag = false;
    // The callback must be set again after a reset, as Free_Pending_Pick_Areas frees nothing
    // without it.
    s.Free_Area = nullptr;
}

// A record is a model bar if it points to no model or to itself; null gives 0.
int Is_Model_Bar(const BeamBar* bar) { return bar && (bar->model == nullptr || bar->model == bar) ? 1 : 0; }

// Positions and numbers come from Renumber_Bars, which has to run once the chain has changed.
BeamBar* Insert_Bar(BeamBar* after) {
    BeamBar* bar = link_behind(bar_list_state().Beam_Bar_List, after, std::make_unique<BeamBar>());
    bar->element = Create_Timber_Element();
    Init_Section_Element(bar);
    return bar;
}

// Without a model the new record joins the beam chain and gets no element here. With one it
// becomes a display copy in the other chain, so `after` must be a display record too. The copy
// takes over the model's element, which Delete_Bar frees for model bars only.
BeamBar* Insert_Bar_Record(BeamBar* after, BeamBar* model, int panel) {
    auto record = std::make_unique<BeamBar>();
    record->panel = panel;
    if (!model) return link_behind(bar_list_state().Beam_Bar_List, after, std::move(record));
    record->number = model->number;
    record->start_x = model->start_x;
    record->length = model->length;
    record->element = model->element;
    record->span_selection = model->span_selection;
    record->support_selection = model->support_selection;
    record->model = model;
    return link_behind(bar_list_state().Display_Bar_List, after, std::move(record));
}

void Delete_Bar(BeamBar* bar) {
    if (!bar) return;
    Chain& chain = chain_of(bar);
    const long at = index_in(chain, bar);
    // A record that is not linked is left untouched.
    if (at < 0) return;
    if (Is_Model_Bar(bar)) {
        // The selection entries belong to the selection list: the
        // application drops them before the record goes.
        if (Model_Record_Hooks().bar_deleting) Model_Record_Hooks().bar_deleting(bar);
        Free_Timber_Element(bar);
        // Display copies of the record go with it: nothing may reach the
        // freed record through them.
        auto& shown = bar_list_state().Display_Bar_List;
        // Runs backwards because each nested call erases from this same list; the indexes still to
        // be visited stay valid.
        for (std::size_t k = shown.size(); k-- > 0;)
            if (shown[k]->model == bar) Delete_Bar(shown[k].get());
    }
    // The handles are only queued; Free_Pending_Pick_Areas frees them later.
    Queue_Pick_Area(bar->span_area);
    Queue_Pick_Area(bar->support_area);
    Remove_Pick_Rect(bar->span_pick);
    Remove_Pick_Rect(bar->support_pick);
    // `at` still holds, since the nested deletions erase from the display chain only. The record
    // is destroyed here, so `bar` must not be used afterwards.
    chain.erase(chain.begin() + at);
}

// Start positions are running sums of the lengths: 3, 4 and 0 give starts 0, 3 and 7 and a total
// of 7. With a drawing width of 700 that is 100 pixels per metre. An empty chain gives zeros
// instead of a division by zero. Display copies are not updated.
void Renumber_Bars() {
    auto& s = bar_list_state();
    double x = 0;
    int number = 1;
    for (auto& bar : s.Beam_Bar_List) {
        bar->start_x = x;
        bar->number = number++;
        x += bar->length;
    }
    s.Beam_Total_Length = x;
    s.Beam_Length_Inverse = x > 0 ? 1.0 / x : 0.0;
    s.Beam_Pixels_Per_Metre = s.Beam_Length_Inverse * s.Drawing_Width;
}

// Sums the lengths before `index` and limits the result to the beam. With lengths 3 and 4, index 1
// and offset 1.5 give 4.5, while offset 9 gives 12, cut to 7. The limit is the total from the last
// Renumber_Bars.
double Bar_Offset_To_X(int index, double offset) {
    const auto& s = bar_list_state();
    if (index < 0) index = 0;  // no record lies before the first one
    if (static_cast<std::size_t>(index) >= s.Beam_Bar_List.size()) return s.Beam_Total_Length;
    double x = offset;
    for (int i = 0; i < index; ++i) x += s.Beam_Bar_List[static_cast<std::size_t>(i)]->length;
    return std::clamp(x, 0.0, std::max(0.0, s.Beam_Total_Length));
}

BeamBar* Bar_At_Index(int index) {
    const auto& list = bar_list_state().Beam_Bar_List;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Searches the model chain only, so a display copy gives -1.
int Index_Of_Bar(const BeamBar* bar) { return static_cast<int>(index_in(bar_list_state().Beam_Bar_List, bar)); }

int Count_Bars() { return static_cast<int>(bar_list_state().Beam_Bar_List.size()); }

// Stays within the record's own chain. Null for the last record is how other code recognises the
// end node, which has no span.
BeamBar* Next_Bar(const BeamBar* bar) {
    if (!bar) return nullptr;
    const Chain& chain = chain_of(bar);
    const long at = index_in(chain, bar);
    if (at < 0 || static_cast<std::size_t>(at + 1) >= chain.size()) return nullptr;
    return chain[static_cast<std::size_t>(at + 1)].get();
}

BeamBar* Previous_Bar(const BeamBar* bar) {
    if (!bar) return nullptr;
    const Chain& chain = chain_of(bar);
    const long at = index_in(chain, bar);
    // Covers the first record and one that is not linked.
    if (at <= 0) return nullptr;
    return chain[static_cast<std::size_t>(at - 1)].get();
}

// A callback result of 0 ends the walk; the function returns 0 either way. `skip_last` leaves out
// the end node.
int ForEach_Bar(const std::function<int(BeamBar*, int, void*)>& callback, void* user, int skip_last) {
    const auto& list = bar_list_state().Beam_Bar_List;
    const std::size_t n = list.size() - (skip_last && !list.empty() ? 1 : 0);
    // `n` is fixed beforehand, so records appended by the callback are not visited; the second
    // test stops the walk if the list has shrunk.
    for (std::size_t i = 0; i < n && i < list.size(); ++i)
        if (!callback(list[i].get(), static_cast<int>(i), user)) break;
    return 0;
}

const std::string& Bar_Letter(int index) {
    // " A " to " Z ": the names of the records in the load sheets' lists.
    static const std::array<std::string, 26> Bar_Letter_Table = [] {
        std::array<std::string, 26> t;
        for (int i = 0; i < 26; ++i) t[static_cast<std::size_t>(i)] = std::string{' ', static_cast<char>('A' + i), ' '};
        return t;
    }();
    // Returned by reference for an index outside 0 to 25, so it must outlive the call.
    static const std::string none;
    if (index < 0 || index >= 26) return none;
    return Bar_Letter_Table[static_cast<std::size_t>(index)];
}

std::string Support_Label(int n) {
    if (n < 1) return "?";
    std::string s;
    while (n > 0) {
        // The letters have no zero digit, hence the decrement before each division. 26 gives "Z";
        // 28 becomes 27, which yields B and leaves 1, which yields A: "AB".
        --n;
        s.insert(s.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return s;
}

void Fill_Bar_Letter_List(std::vector<std::string>& list) {
    // Records beyond Z are listed by their number, so every record keeps an
    // entry and the list positions stay the record indexes.
    list.clear();
    const int n = Count_Bars();
    // Index 26 is listed as " 27 ", counted from 1 like the bar numbers.
    for (int i = 0; i < n; ++i) list.push_back(i < 26 ? Bar_Letter(i) : " " + std::to_string(i + 1) + " ");
}

void Queue_Pick_Area(AreaHandle area) {
    // Handle 0 means that there is no area.
    if (area) bar_list_state().Pending_Pick_Areas.push_back(area);
}

void Free_Pending_Pick_Areas() {
    auto& s = bar_list_state();
    std::vector<AreaHandle> queued;
    // The queue is emptied before the callbacks run, so an area queued by Free_Area waits for the
    // next call and does not disturb this loop.
    queued.swap(s.Pending_Pick_Areas);
    if (s.Free_Area)
        for (AreaHandle a : queued) s.Free_Area(a);
}

void Release_Bar_Graphics(BeamBar* bar) {
    if (!bar) return;
    auto forget = [](AreaHandle& area, PickRect*& pick) {
        // During a relayout the handle is dropped without being queued.
        if (!bar_list_state().Relayout_Flag) Queue_Pick_Area(area);
        area = 0;
        Remove_Pick_Rect(pick);
        pick = nullptr;
    };
    forget(bar->support_area, bar->support_pick);
    // The last record of a chain has no span, so its span members are left alone.
    if (Next_Bar(bar)) forget(bar->span_area, bar->span_pick);
}

BeamBar* Find_Bar_Of_Element(const ElementSpan* element, double x, double* out_x, double* out_relative,
                             int* out_index) {
    if (!element) return nullptr;
    const double half = 0.5 * BAR_TOLERANCE;
    const auto& list = bar_list_state().Beam_Bar_List;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BeamBar& bar = *list[i];
        // The whole element must lie in the bar, with half the tolerance allowed at each end; the
        // first match wins. For bars 0 to 3 and 3 to 7, an element from 3 to 3.5 belongs to the
        // second, and x = 3.5 gives the relative position 0.125. Without a match the outputs stay
        // unchanged.
        if (bar.start_x <= element->xa + half && element->xe - half <= bar.start_x + bar.length) {
            if (out_x) *out_x = x;
            if (out_relative) *out_relative = bar.length != 0 ? (x - bar.start_x) / bar.length : 0.0;
            if (out_index) *out_index = static_cast<int>(i);
            return list[i].get();
        }
    }
    return nullptr;
}

// xs[i] is a result point of elements[i]; neighbouring entries with equal ends are the points of
// one element. The first element that lies in the bar and contains x is taken, then its point
// nearest to x.
int Find_Result_Point_In_Bar(const BeamBar* bar, double x, const std::vector<double>& xs,
                             const std::vector<ElementSpan>& elements, double* out_x, double* out_relative) {
    if (!bar) return -1;
    const double half = 0.5 * BAR_TOLERANCE;
    const double tiny = 0.001 * BAR_TOLERANCE;
    const double a = bar->start_x, e = bar->start_x + bar->length;
    // A position outside the bar is moved to its nearer end. The inner max keeps the bounds in
    // order if the length is negative.
    const double cx = std::clamp(x, a, std::max(a, e));
    const std::size_t n = std::min(xs.size(), elements.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ElementSpan& el = elements[i];
        // At a node shared by two bars this picks the results on this bar's side, not the
        // neighbour's.
        if (!(el.xa >= a - half && el.xe <= e + half)) continue;
        if (!(cx >= el.xa - tiny && cx <= el.xe + tiny)) continue;
        std::size_t best = i;
        // Exact comparison, so only entries with identical ends count as one element. For a bar
        // from 3 to 7, x = 9 is looked up at 7; among points 6, 6.5 and 7 the last is nearest,
        // with relative position 1. At equal distance the earlier point stays.
        for (std::size_t j = i + 1; j < n && elements[j].xa == el.xa && elements[j].xe == el.xe; ++j)
            if (std::fabs(xs[j] - x) < std::fabs(xs[best] - x)) best = j;
        if (out_x) *out_x = xs[best];
        if (out_relative) *out_relative = bar->length != 0 ? (xs[best] - a) / bar->length : 0.0;
        return static_cast<int>(best);
    }
    return -1;
}
