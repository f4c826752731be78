// The one-dimensional finite-element solver of a straight beam along x from 0
// to L.

#include "solver/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/process.h"

// Holds the beam as an ordered chain of elements, closed by a zero-length marker at the far end,
// and attaches sections, supports, springs and loads to it. ClcBort_DefineProblem has to come
// first: it frees the old problem, sets the integer raster and creates one element plus the
// marker. Each later definition looks up its position and, where no node is near enough, splits an
// element, sharing out what was already attached. Load cases get slots in order of first use, and
// the caller's hooks are told of new or changed elements, loads and condition items. Module state
// is shared by all functions, with a separate slot index that must be cleared together with the
// load case table.
SolverModuleState Solver_Module;
double Solver_Node_Tolerance = 0.01;
int Solver_Support_Extra_Values = 2;
int Solver_Default_Divisions = 5;
double Solver_Result_Step = 0.1;

namespace {

SolverModuleState& Module_State() { return Solver_Module; }

// Identity of the three internal load cases.
const char Internal_Load_Case_Ids[3] = {0, 1, 2};

// Slot of each caller load case, for a fast lookup beside the ordered table.
std::unordered_map<SolverLoadCaseRef, int>& Slot_Index() {
    // The values are positions in Solver_Load_Cases. Wherever that table is emptied, this index
    // must be emptied too, or a load case would be given a slot that no longer exists.
    static std::unordered_map<SolverLoadCaseRef, int> index;
    return index;
}

const char* const Displacement_Labels[RC_COUNT] = {
    "uX", "uY", "uZ", "\xDAX", "\xDAY", "\xDAZ", "\xA6X", "uZ2", "\xDAY2", "uZ3", "\xDAY3"};
const char* const Force_Labels[RC_COUNT] = {
    "FX", "FY", "FZ", "MX", "MY", "MZ", "M\xD0", "FZ2", "MY2", "FZ3", "MY3"};

// The comparison is by address; the bytes stored in the array play no part. A caller's reference
// can therefore never be mistaken for an internal load case.
bool Is_Internal(SolverLoadCaseRef lc) {
    return lc == &Internal_Load_Case_Ids[0] || lc == &Internal_Load_Case_Ids[1] ||
           lc == &Internal_Load_Case_Ids[2];
}
int Internal_Slot(SolverLoadCaseRef lc) {
    // Internal load cases have fixed slots counted from SOLVER_SPECIAL_SLOT and are never entered
    // in Solver_Load_Cases.
    for (int i = 0; i < 3; ++i)
        if (lc == &Internal_Load_Case_Ids[i]) return SOLVER_SPECIAL_SLOT + i;
    return -1;
}

std::vector<std::unique_ptr<SolverElement>>& Element_Chain() { return Module_State().Solver_Element_List; }

// Neighbour lookup and the loops over a range go by the stored index, so this has to run after
// every insertion and before anything asks for a neighbour.
void Renumber_Chain() {
    auto& chain = Element_Chain();
    for (std::size_t i = 0; i < chain.size(); ++i) chain[i]->index = static_cast<int>(i);
}

int Start_Position(const SolverElement& e) {
    // An element stores its end position only; its start is the end of the element before it, and
    // 0 for the first.
    const SolverElement* prev = Previous_Element(e);
    return prev ? prev->end_position : 0;
}

void Call_Element_Changed(SolverElement& e) {
    if (Module_State().Solver_Element_Hooks.on_element_changed) Module_State().Solver_Element_Hooks.on_element_changed(e);
}
void Call_Load_Added(SolverLoad& l) {
    if (Module_State().Solver_Element_Hooks.on_load_added) Module_State().Solver_Element_Hooks.on_load_added(l);
}
void Call_Item_Added(SolverConditionItem& item) {
    if (Module_State().Solver_Element_Hooks.on_condition_item_added) Module_State().Solver_Element_Hooks.on_condition_item_added(item);
}

void Free_Result_Set(SolverResultSet& set) { set = SolverResultSet{}; }

void Free_Element_Chain() {
    auto& chain = Element_Chain();
    auto& hooks = Module_State().Solver_Element_Hooks;
    for (auto& e : chain) {
        // Each hook runs while its object still exists, loads and items before their element, so
        // that it can release what it attached. The hook table must still be the one the objects
        // were created under.
        for (auto& load : e->loads)
            if (hooks.on_load_freed) hooks.on_load_freed(*load);
        e->loads.clear();
        e->prescribed.clear();
        for (auto& item : e->items)
            if (hooks.on_condition_item_freed) hooks.on_condition_item_freed(*item);
        e->items.clear();
        if (hooks.on_element_freed) hooks.on_element_freed(*e);
    }
    chain.clear();
}

std::unique_ptr<SolverElement> New_Element() {
    try {
        return std::make_unique<SolverElement>();
    } catch (const std::bad_alloc&) {
        // No element is returned after this call: the code relies on it ending the process.
        Solver_Out_Of_Memory();
    }
}

// Splits element e at x (xa < x < xe); returns the new element after it.
SolverElement* Split_Element(SolverElement& e, double x) {
    // Elements are owned by pointer, so e stays valid when the chain grows. The new element takes
    // the right part. Boundary, point condition and prescribed displacements stay with e, because
    // they are stored with the element that starts at their node.
    const int p = Solver_Integer_Position(x);
    auto n = New_Element();
    SolverElement& N = *n;
    N.xa = x;
    N.xe = e.xe;
    N.end_flag = 1;
    N.varies = e.varies;
    N.section = e.section;
    const double len = e.xe - e.xa;
    // Share of the old length that lies left of the cut. It is taken before e.xe is changed, since
    // the section range, loads and bedding below are all divided by it.
    const double s = len != 0.0 ? (x - e.xa) / len : 0.0;
    // The section range is cut at the same share: an element from 0 to 10 with range 0 to 1, cut
    // at 4, leaves 0 to 0.4 in e and 0.4 to 1 in the new one. The old end values must be copied
    // before they are overwritten.
    N.ca = e.ca + s * (e.ce - e.ca);
    N.ce = e.ce;
    e.ce = N.ca;
    N.end_position = e.end_position;
    e.end_position = p;
    e.xe = x;
    const int at = e.index + 1;
    Element_Chain().insert(Element_Chain().begin() + at, std::move(n));
    Renumber_Chain();
    Call_Element_Changed(e);
    Call_Element_Changed(N);

    // Loads: end-node loads move, distributed loads are split.
    std::vector<std::unique_ptr<SolverLoad>> keep;
    // Plain pointers stay valid while ownership moves between the lists, so the hooks can be
    // called later, once both lists are complete.
    std::vector<SolverLoad*> split_old;
    for (auto& load : e.loads) {
        // A load on side 2 acts on the end node, which now belongs to the new element, so it moves
        // there unchanged and without a hook call. Side 1 loads stay with e.
        if (load->kind != SOLVER_LOAD_DISTRIBUTED && load->side == 2) {
            load->owner = &N;
            N.loads.push_back(std::move(load));
            continue;
        }
        if (load->kind == SOLVER_LOAD_DISTRIBUTED) {
            auto piece = std::make_unique<SolverLoad>(*load);
            // The copy must not share the hook's data with the original; the hook is called for
            // the new piece and can attach its own.
            piece->hook_data.reset();
            // Load coordinates run along the whole load, not the element: a piece from 0.2 to 0.8
            // cut at half its length becomes 0.2 to 0.5 and 0.5 to 0.8.
            const double um = load->u0 + s * (load->u1 - load->u0);
            piece->u0 = um;
            piece->owner = &N;
            load->u1 = um;
            N.loads.push_back(std::move(piece));
            split_old.push_back(load.get());
        }
        keep.push_back(std::move(load));
    }
    e.loads = std::move(keep);
    for (auto& load : N.loads)
        if (load->kind == SOLVER_LOAD_DISTRIBUTED) Call_Load_Added(*load);
    // The left pieces are announced again because their range has shrunk, so on_load_added can be
    // called more than once for the same load.
    for (SolverLoad* load : split_old) Call_Load_Added(*load);

    // Condition items.
    if (e.boundary == Solver_Empty_Marker()) e.boundary.reset();
    std::vector<std::unique_ptr<SolverConditionItem>> keep_items;
    for (auto& item : e.items) {
        if (item->kind == CONDITION_BEDDING) {
            auto piece = std::make_unique<SolverConditionItem>(*item);
            piece->hook_data.reset();
            const double um = item->u0 + s * (item->u1 - item->u0);
            piece->u0 = um;
            piece->owner = &N;
            item->u1 = um;
            Call_Item_Added(*item);
            Call_Item_Added(*piece);
            N.items.push_back(std::move(piece));
        } else if (item->kind == CONDITION_SPRING_END || item->kind == CONDITION_COUPLING_END) {
            item->owner = &N;
            N.items.push_back(std::move(item));
            continue;
        } else if (!e.boundary) {
            e.boundary = Solver_Empty_Marker();
        }
        keep_items.push_back(std::move(item));
    }
    e.items = std::move(keep_items);
    return &N;
}

// Element at node x for a load or condition definition: nearest node for
// the internal load cases, else find or split.
SolverElement* Node_For(SolverLoadCaseRef lc, double x) {
    return Is_Internal(lc) ? Find_Nearest_Node_Element(x) : Find_Or_Split_Element(x);
}

// Slot of a load case for a definition; -1 with the definition's line.
int Slot_For_Definition(SolverLoadCaseRef lc, const char* who) {
    if (Is_Internal(lc)) return Internal_Slot(lc);
    if (lc == nullptr) {
        Solver_Print(std::string(who) + ": ilf < 0\n");
        return -1;
    }
    auto& index = Slot_Index();
    // A known load case keeps its first slot, so several loads of one load case collect under the
    // same number. A new one gets the next position: the third distinct load case gets slot 2.
    if (auto it = index.find(lc); it != index.end()) return it->second;
    // The slot table grows with the load cases: no load case is dropped.
    auto& table = Module_State().Solver_Load_Cases;
    try {
        table.push_back(lc);
        index.emplace(lc, static_cast<int>(table.size()) - 1);
    } catch (const std::bad_alloc&) {
        Solver_Out_Of_Memory();
    }
    return static_cast<int>(table.size()) - 1;
}

// The values u0 and u1 are the places of the element's two ends within the whole load, from 0 at
// its start to 1 at its end. The load is put into the element before the hook runs, so the hook
// finds owner and list complete.
void Add_Load_Piece(SolverElement& e, SolverLoadCaseRef lc, int kind, int side, int slot,
                    const SolverRecordPtr& data, double u0, double u1) {
    auto load = std::make_unique<SolverLoad>();
    load->load_case = lc;
    load->kind = kind;
    load->side = side;
    load->slot = slot;
    load->owner = &e;
    load->data = data;
    load->u0 = u0;
    load->u1 = u1;
    SolverLoad& ref = *load;
    e.loads.push_back(std::move(load));
    Call_Load_Added(ref);
}

}  // namespace

// ---------------------------------------------------------------------------
// Module

void Reset_Solver_Module() {
    // Freeing must come first, because the hooks it calls are part of the state that the next line
    // overwrites.
    ClcBort_FreeProblem();
    Module_State() = SolverModuleState{};
    Slot_Index().clear();
}

SolverLoadCaseRef Solver_Internal_Load_Case(int i) {
    return (i >= 0 && i < 3) ? &Internal_Load_Case_Ids[i] : nullptr;
}

const SolverRecordPtr& Solver_Empty_Marker() {
    // One shared record, recognised by its pointer. It marks a node that carries condition items
    // but has no boundary record of its own.
    static const SolverRecordPtr marker = std::make_shared<SolverRecord>();
    return marker;
}

double Get_Rigid_Stiffness() { return 1e12; }

std::string Solver_Displacement_Label(int component) {
    if (component < 0 || component >= RC_COUNT) return "???";
    const auto& t = Module_State().displacement_labels;
    // Replacement labels are used only when the table is complete; any other size falls back to
    // the built-in ones.
    return t.size() == RC_COUNT ? t[component] : Displacement_Labels[component];
}
std::string Solver_Force_Label(int component) {
    if (component < 0 || component >= RC_COUNT) return "???";
    const auto& t = Module_State().force_labels;
    return t.size() == RC_COUNT ? t[component] : Force_Labels[component];
}

void Solver_Print(const std::string& line) {
    // Bounded: a loop over many elements must not grow it without end.
    auto& errors = Module_State().Solver_Errors;
    if (errors.size() < 100) errors.push_back(line);
}

int Send_Solver_Message(const SolverMessage& message) {
    return Module_State().Solver_Message_Hook ? Module_State().Solver_Message_Hook(message) : 0;
}

// Takes the message by value, so setting the class does not alter the caller's copy.
int Send_Detail_Message(SolverMessage message) {
    message.cls = 16;
    return Send_Solver_Message(message);
}

void Solver_Out_Of_Memory() {
    Init_Message();
    Fill_Message(Cp850("Die Aktion erfordert eine Speicherkapazität, die"));
    Fill_Message(Cp850("vom Rechner zur Zeit nicht zur Verfügung gestellt"));
    Fill_Message(Cp850("wird. Die Sitzung muß leider abgebrochen werden."));
    Draw_Message();
    Process_Exit(255);
}

// ---------------------------------------------------------------------------
// Problem and element chain

SolverElement* ClcBort_DefineProblem(const SolverProblemDesc& desc, const ElementHookTable& hooks) {
    auto& s = Module_State();
    ++s.Solver_Problem_Serial;
    // The old problem is freed before the new hooks are stored, so that its elements are released
    // through the hooks they were created with.
    ClcBort_FreeProblem();
    s.Solver_Errors.clear();
    s.Solver_Element_Hooks = hooks;
    // The lower limit keeps the divisions below defined and leaves room for separate nodes: with
    // the default tolerance of 0.01, a zero or negative length becomes 0.03.
    const double len = std::max({desc.length, 0.001, 3.0 * Solver_Node_Tolerance});
    s.length = len;
    // Positions are compared as integers on a raster of 100000 steps over the beam. A length of 10
    // gives scale 10000, a unit of 0.0001 and, with tolerance 0.01, an integer tolerance of 100
    // steps. For very long beams the tolerance is raised to one unit, so it never falls below one
    // step.
    s.scale = 100000.0 / len;
    s.unit = len * 1e-5;
    s.tolerance = std::max(Solver_Node_Tolerance, s.unit);
    s.int_tolerance = std::max(1, static_cast<int>(s.tolerance * s.scale + 0.5));
    s.Solver_Load_Cases.clear();
    Slot_Index().clear();
    for (int c = 0; c < RC_COUNT; ++c) {
        s.component_active[c] = 0;
        s.component_position[c] = SOLVER_INACTIVE_POSITION;
    }
    s.position_component.clear();
    for (int c : desc.components) {
        // Unknown and repeated components are skipped. The others are numbered in the order given,
        // so components 2 and 4 get equation positions 0 and 1 and there are two degrees of
        // freedom per node.
        if (c < 0 || c >= RC_COUNT || s.component_active[c]) continue;
        s.component_active[c] = 1;
        s.component_position[c] = static_cast<int>(s.position_component.size());
        s.position_component.push_back(c);
    }
    s.dofs = static_cast<int>(s.position_component.size());
    s.extra_values = std::max(0, desc.extra_values);
    s.defined = true;

    auto first = New_Element();
    first->xa = 0;
    first->xe = len;
    first->end_flag = 1;
    first->end_position = Solver_Integer_Position(len);
    // The marker gives the last node an element of its own. Conditions at the far end can then be
    // stored like those at any other node, and a range reaching to the end can stop before the
    // marker's index.
    auto marker = New_Element();
    marker->xa = marker->xe = len;
    marker->end_flag = -1;
    marker->ca = 0;
    marker->ce = 1;
    marker->end_position = first->end_position;
    Element_Chain().push_back(std::move(first));
    Element_Chain().push_back(std::move(marker));
    Renumber_Chain();
    // Called only after both elements are in the chain and numbered, so that a hook can look up
    // neighbours.
    Call_Element_Changed(*Element_Chain()[0]);
    Call_Element_Changed(*Element_Chain()[1]);
    return Element_Chain()[0].get();
}

void ClcBort_FreeProblem() {
    // Hooks, length and raster are kept; clearing the defined flag makes the position lookups
    // return null until a new problem is defined.
    auto& s = Module_State();
    Free_Element_Chain();
    s.Solver_Equation_Storage = SolverEquations{};
    Free_Result_Set(s.Beam_Results);
    Free_Result_Set(s.Support_Results);
    Free_Result_Set(s.Condition_Results);
    s.dofs = 0;
    s.Solver_Load_Cases.clear();
    Slot_Index().clear();
    s.defined = false;
}

int Solver_Integer_Position(double x) {
    const double v = x * Module_State().scale + 0.5;
    // The limits are applied before the conversion, since converting a double outside the int
    // range is undefined. With length 10, x = 2.5 becomes 25000.
    if (v > 2.0e9) return 2000000000;
    if (v < -2.0e9) return -2000000000;
    return static_cast<int>(v);  // truncation toward zero
}

double Solver_Length_Unit() { return Module_State().unit; }
int Solver_Dofs_Per_Node() { return Module_State().dofs; }
int Get_Solver_Dofs_Per_Node() { return Module_State().dofs; }

int Solver_Component_Position(int component) {
    if (component < 0 || component >= RC_COUNT || !Module_State().component_active[component]) return -1;
    return Module_State().component_position[component];
}

// The inverse of Solver_Component_Position, with -1 for positions outside the active ones.
int Get_Equation_Component(int position) {
    const auto& pc = Module_State().position_component;
    return position >= 0 && position < static_cast<int>(pc.size()) ? pc[position] : -1;
}

SolverElement* Next_Element(const SolverElement& e) {
    const auto& chain = Element_Chain();
    const std::size_t i = static_cast<std::size_t>(e.index) + 1;
    return i < chain.size() ? chain[i].get() : nullptr;
}

SolverElement* Previous_Element(const SolverElement& e) {
    return e.index > 0 && static_cast<std::size_t>(e.index) <= Element_Chain().size() ? Element_Chain()[e.index - 1].get()
                                                                              : nullptr;
}

bool Is_End_Marker(const SolverElement& e) { return e.end_flag == -1; }

SolverElement* Find_Or_Split_Element(double x) {
    if (!Module_State().defined || Element_Chain().empty()) return nullptr;
    // Returns the element that starts at the node. For length 10 and a tolerance of 100 steps, x =
    // 9.995 becomes 99950, close enough to the end at 100000, and gives the end marker; x = 10.02
    // lies beyond the tolerance and gives null.
    const int p = Solver_Integer_Position(x);
    const int t = Module_State().int_tolerance;
    if (p < -t) return nullptr;
    if (p <= t) return Element_Chain().front().get();
    for (std::size_t i = 0; i < Element_Chain().size(); ++i) {
        SolverElement& e = *Element_Chain()[i];
        // The sums and differences are formed in 64 bits because a limited position can be as
        // large as 2000000000.
        if (static_cast<long long>(e.end_position) + t < p) continue;
        if (std::abs(static_cast<long long>(e.end_position) - p) <= t) return Next_Element(e);
        if (Is_End_Marker(e)) return nullptr;
        // Here the position is more than the tolerance away from both ends of the element, so
        // splitting never creates nodes that count as the same.
        return Split_Element(e, x);
    }
    return nullptr;
}

// Despite its plain name this lookup can change the chain, because it splits an element when no
// node is near.
SolverElement* Element_At(double x) { return Find_Or_Split_Element(x); }
SolverElement* ClcBort_DefineNode(double x) { return Find_Or_Split_Element(x); }

SolverElement* Find_Nearest_Node_Element(double x) {
    if (!Module_State().defined || Element_Chain().empty()) return nullptr;
    const int p = Solver_Integer_Position(x);
    const int t = Module_State().int_tolerance;
    // Never splits. Positions before the beam give the first element and positions beyond it the
    // end marker, so with a problem defined there is always a result.
    if (p <= t) return Element_Chain().front().get();
    for (auto& ptr : Element_Chain()) {
        SolverElement& e = *ptr;
        if (static_cast<long long>(e.end_position) + t < p) continue;
        const long long to_start = std::llabs(static_cast<long long>(p) - Start_Position(e));
        const long long to_end = std::llabs(static_cast<long long>(e.end_position) - p);
        // At equal distance the end node wins: in an element from 0 to 40000, position 10000 goes
        // to the start and 20000 to the end.
        if (to_start < to_end) return &e;
        SolverElement* next = Next_Element(e);
        return next ? next : &e;
    }
    return Element_Chain().back().get();
}

// ---------------------------------------------------------------------------
// Sections, conditions and loads

void ClcBort_DefineSection_Ex(double xa, double xe, const SolverRecordPtr& section) {
    SolverElement* a = Find_Or_Split_Element(xa);
    SolverElement* b = a ? Find_Or_Split_Element(xe) : nullptr;
    // Two positions that fall on the same node give the same element and are turned away. This
    // also keeps the span below from being zero.
    if (!a || !b || a == b) {
        Solver_Print("ClcBort_DefineSection_Ex: xa and|or xe out of Range\n");
        return;
    }
    const double span = xe - xa;
    for (int i = a->index; i < b->index; ++i) {
        SolverElement& e = *Element_Chain()[i];
        e.section = section;
        // Each element gets its place within the section's range: for a section from 2 to 6, an
        // element from 3 to 5 gets 0.25 and 0.75. Where a node within the tolerance was reused,
        // the values can lie slightly outside 0 to 1.
        e.ca = (e.xa - xa) / span;
        e.ce = (e.xe - xa) / span;
        Call_Element_Changed(e);
    }
}

void ClcBort_DefineBoundCond(double x, const SolverRecordPtr& record) {
    if (!record) return;
    SolverElement* e = Find_Or_Split_Element(x);
    if (!e) {
        Solver_Print("ClcBort_DefineBoundCond: x out of Range\n");
        return;
    }
    // One record per node: a second definition at the same node replaces the first.
    e->boundary = record;
}

void ClcBort_DefineSpringCond(double x, const SolverRecordPtr& record) {
    if (!record) return;
    SolverElement* e = Find_Or_Split_Element(x);
    if (!e) {
        Solver_Print("ClcBort_DefineSpringCond: x out of Range\n");
        return;
    }
    e->point_condition = record;
}

void ClcBort_DefineSpring(int kind, const SolverRecordPtr& data, double xa, double xe) {
    SolverElement* a = Find_Or_Split_Element(xa);
    if (!a) {
        Solver_Print("ClcBort_DefineSpring: xa out of Range\n");
        return;
    }
    auto add = [&](SolverElement& e, int k, double u0, double u1) {
        auto item = std::make_unique<SolverConditionItem>();
        item->kind = k;
        item->owner = &e;
        item->data = data;
        item->u0 = u0;
        item->u1 = u1;
        SolverConditionItem& ref = *item;
        e.items.push_back(std::move(item));
        Call_Item_Added(ref);
    };
    // Equal coordinates mean a condition at a single node; anything else is spread over the
    // elements between the two nodes.
    if (xa == xe) {
        if (!a->boundary) a->boundary = Solver_Empty_Marker();
        SolverElement* prev = Previous_Element(*a);
        // The end kinds belong to the element that ends at the node. At the first node there is
        // none, so the item goes to the start of the first element as the matching start kind.
        if (kind == CONDITION_SPRING_END)
            prev ? add(*prev, kind, 0, 0) : add(*a, CONDITION_SPRING_START, 0, 0);
        else if (kind == CONDITION_COUPLING_END)
            prev ? add(*prev, kind, 0, 0) : add(*a, CONDITION_COUPLING_START, 0, 0);
        else
            add(*a, kind, 0, 0);
        return;
    }
    SolverElement* b = Find_Or_Split_Element(xe);
    if (!b) {
        Solver_Print("ClcBort_DefineSpring: xe out of Range\n");
        return;
    }
    a = Find_Or_Split_Element(xa);  // the split at xe may not move a, but be safe
    if (a == b) {
        Solver_Print("ClcBort_DefineSpring: xa == xe\n");
        return;
    }
    const double span = xe - xa;
    for (int i = a->index; i < b->index; ++i) {
        SolverElement& e = *Element_Chain()[i];
        add(e, kind, (e.xa - xa) / span, (e.xe - xa) / span);
    }
}

int ClcBort_DefineLineLoad(SolverLoadCaseRef load_case, double xa, double xe, const SolverRecordPtr& data) {
    // Lengths under three raster units are refused; for a beam of length 10 that is 0.0003.
    if (!data || std::fabs(xe - xa) < 3.0 * Module_State().unit) return -1;
    return ClcBort_DefineLoad(load_case, SOLVER_LOAD_DISTRIBUTED, 1, xa, xe, data);
}

int ClcBort_DefinePointLoad(SolverLoadCaseRef load_case, double x, int side, const SolverRecordPtr& data) {
    if (!data) return -1;
    return ClcBort_DefineLoad(load_case, SOLVER_LOAD_POINT, side, x, x, data);
}

// Cuts a load into one piece per element and returns the slot of its load case, or -1. The slot is
// requested only after the positions have been accepted, so a refused load adds no load case,
// though nodes created on the way remain.
int ClcBort_DefineLoad(SolverLoadCaseRef load_case, int kind, int side, double xa, double xe,
                       const SolverRecordPtr& data) {
    const bool internal = Is_Internal(load_case);
    SolverElement* a = Node_For(load_case, xa);
    if (!a) {
        Solver_Print("ClcBort_DefineLoad: xa out of Range\n");
        return -1;
    }
    if (xa == xe) {
        SolverElement* target = nullptr;
        int target_side = 1;
        SolverElement* prev = Previous_Element(*a);
        // Side 2 means the end of the element before the node, side 1 the start of the element
        // after it. At the beam's ends, where one of them is missing, a load goes to the side that
        // exists. A STUEV half is dropped there instead, since its other half already covers that
        // side and it would count twice.
        if (side == 2) {
            if (prev) {
                target = prev;
                target_side = 2;
            } else if (kind != SOLVER_LOAD_STUEV_HALF) {
                target = a;
            }
        } else if (Is_End_Marker(*a)) {
            if (kind != SOLVER_LOAD_STUEV_HALF && prev) {
                target = prev;
                target_side = 2;
            }
        } else {
            target = a;
        }
        if (!target) return -1;
        const int slot = Slot_For_Definition(load_case, "ClcBort_DefineLoad");
        if (slot < 0) return -1;
        Add_Load_Piece(*target, load_case, kind, target_side, slot, data, 0, 0);
        return slot;
    }
    SolverElement* b = Node_For(load_case, xe);
    if (!b) {
        Solver_Print("ClcBort_DefineLoad: xe out of Range\n");
        return -1;
    }
    if (!internal) a = Find_Or_Split_Element(xa);
    if (a == b) {
        Solver_Print("ClcBort_DefineLoad: xa == xe\n");
        return -1;
    }
    const int slot = Slot_For_Definition(load_case, "ClcBort_DefineLoad");
    if (slot < 0) return -1;
    const double span = xe - xa;
    // The ends may be given in either order. A load from 6 to 2 has a span of -4, so an element
    // from 3 to 4 gets u0 = 0.75 and u1 = 0.5, still measured from the load's own start.
    const int first = std::min(a->index, b->index), last = std::max(a->index, b->index);
    for (int i = first; i < last; ++i) {
        SolverElement& e = *Element_Chain()[i];
        Add_Load_Piece(e, load_case, kind, 1, slot, data, (e.xa - xa) / span, (e.xe - xa) / span);
    }
    return slot;
}

int ClcBort_DefineStuev(SolverLoadCaseRef load_case, double x, const SolverRecordPtr& data) {
    if (!data) return -1;
    if (!load_case) {
        Solver_Print("ClcBort_DefineStuev: ilf < 0\n");
        return -1;
    }
    SolverElement* e = Node_For(load_case, x);
    if (!e) {
        Solver_Print("ClcBort_DefineStuev: x out of Range\n");
        return -1;
    }
    // The coordinate of the node actually found is used from here on, so that both halves and the
    // prescribed values meet at the same node even if x was slightly off.
    const double xn = e->xa;
    // The two results are not tested, because at the first and last node one of the halves is
    // refused with -1.
    ClcBort_DefineLoad(load_case, SOLVER_LOAD_STUEV_HALF, 1, xn, xn, data);
    ClcBort_DefineLoad(load_case, SOLVER_LOAD_STUEV_HALF, 2, xn, xn, data);
    const int slot = Slot_For_Definition(load_case, "ClcBort_DefineStuev");
    auto pd = std::make_unique<SolverPrescribedDisplacement>();
    pd->load_case = load_case;
    pd->slot = slot;
    // One value per active component, in equation order. They stay zero unless the hook fills them
    // in from the record.
    pd->values.assign(static_cast<std::size_t>(Module_State().dofs), 0.0);
    if (Module_State().Solver_Element_Hooks.set_prescribed_displacement)
        Module_State().Solver_Element_Hooks.set_prescribed_displacement(2, data, pd->values);
    e->prescribed.push_back(std::move(pd));
    return slot;
}

// Lookup only: unlike Slot_For_Definition it never adds a load case, and an unknown one gives -1.
int Find_Solver_Load_Case_Slot(SolverLoadCaseRef load_case) {
    if (!load_case) return -1;
    if (Is_Internal(load_case)) return Internal_Slot(load_case);
    auto it = Slot_Index().find(load_case);
    return it != Slot_Index().end() ? it->second : -1;
}

SolverLoadCaseRef Get_Solver_Load_Case(int slot) {
    const auto& t = Module_State().Solver_Load_Cases;
    return slot >= 0 && slot < static_cast<int>(t.size()) ? t[slot] : nullptr;
}

// Hands out the live table, not a copy: it grows with further definitions and is emptied when the
// problem is freed.
const std::vector<SolverLoadCaseRef>& Get_Solver_Load_Case_Slots() { return Module_State().Solver_Load_Cases; }
int Get_Solver_Load_Case_Count() { return static_cast<int>(Module_State().Solver_Load_Cases.size()); }
