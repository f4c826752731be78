// Further operations of the solver core: accessors, labels, walkers and
// the wrappers of condition items.

#include <cmath>

#include "solver/solver.h"

namespace {

// Reads back the solver's single module state and offers small wrappers for defining condition
// items, without solving anything itself. The result queries work on the point sets that a solve
// leaves behind, and both their element pointers and the section coordinates derived from them
// depend on the element chain still existing. The label queries turn an equation number into a
// node position, then a component, then a text. The walkers go through the chain in order and hand
// its records to a callback or an element-type hook.
SolverModuleState& Access_State() { return Solver_Module; }
std::vector<std::unique_ptr<SolverElement>>& Access_Chain() { return Access_State().Solver_Element_List; }

// Interpolates linearly between the section coordinates of the element's ends: from 2 m to 4 m
// with ca 0.2 and ce 0.6, x = 3 m gives 0.4. On false, x and c keep their old values.
bool Point_Section(const SolverResultSet& r, int point, double& x, double& c) {
    if (point < 0 || point >= r.count || !r.elements[point]) return false;
    const SolverElement& e = *r.elements[point];
    x = r.x[point];
    const double len = e.xe - e.xa;
    // The end marker has zero length, so it takes ca instead of dividing by zero.
    c = len > 0 ? e.ca + (x - e.xa) / len * (e.ce - e.ca) : e.ca;
    return true;
}

// Sections match by record identity, not by content. Neighbouring elements can both have a point
// at the same x, which is where first and last differ.
int Find_Point(const SolverResultSet& r, const SolverRecordPtr& section, double x, bool last) {
    int found = -1;
    for (int j = 0; j < r.count; ++j) {
        if (!r.elements[j] || r.elements[j]->section != section || std::fabs(r.x[j] - x) > Access_State().tolerance) continue;
        found = j;
        if (!last) break;
    }
    return found;
}

}  // namespace

void ClcBort_DefineBedding(const SolverRecordPtr& data, double xa, double xe) {
    if (std::fabs(xe - xa) < 3.0 * Access_State().unit) return;
    ClcBort_DefineSpring(CONDITION_BEDDING, data, xa, xe);
}

void ClcBort_DefinePointSpring(const SolverRecordPtr& data, double x, int side) {
    // Any side other than 2 counts as the start.
    ClcBort_DefineSpring(side == 2 ? CONDITION_SPRING_END : CONDITION_SPRING_START, data, x, x);
}

void ClcBort_DefineCoupling(const SolverRecordPtr& data, double x, int side) {
    ClcBort_DefineSpring(side == 2 ? CONDITION_COUPLING_END : CONDITION_COUPLING_START, data, x, x);
}

double Get_Relative_Beam_Result(int slot, double x, int a, int b, double factor) {
    auto& r = Access_State().Beam_Results;
    const int oa = Get_Result_Component_Offset(a, 0), ob = Get_Result_Component_Offset(b, 0);
    if (slot < 0 || slot >= r.n || oa < 0 || ob < 0 || r.values.empty()) return 0.0;
    // The margin keeps a slightly larger x on its point: with points at 0.1 and 0.2, x = 0.101
    // reads 0.1, but x = 0.102 reads 0.2.
    for (int j = 0; j < r.count; ++j)
        if (x < r.x[j] + 0.0015) return factor * (r.at(slot, j, oa) - r.at(slot, j, ob));
    return 0.0;
}

std::span<const double> Get_Load_Case_Beam_Values(SolverLoadCaseRef load_case) {
    const auto& r = Access_State().Beam_Results;
    const int slot = Find_Solver_Load_Case_Slot(load_case);
    // After a combination solve the results belong to no single load case.
    if (slot < 0 || slot >= r.n || r.values.empty() || Access_State().Solver_Result_Combination) return {};
    const std::size_t size = static_cast<std::size_t>(r.count) * r.vpp;
    // Values lie load case by load case: 50 points of 8 values make 400, so slot 2 starts at 800.
    // The span borrows this storage and must not outlive it.
    return std::span<const double>(r.values).subspan(static_cast<std::size_t>(slot) * size, size);
}

int Get_Extra_Value_Offset() { return 2 * Access_State().dofs; }

void Set_Solver_Status(const SolverStatus& status) { Access_State().Solver_Status = status; }

void Set_Solver_Labels(const std::vector<std::string>& displacement, const std::vector<std::string>& force) {
    // A table without exactly RC_COUNT texts counts as empty, and each table is judged separately.
    Access_State().displacement_labels = displacement.size() == RC_COUNT ? displacement : std::vector<std::string>{};
    Access_State().force_labels = force.size() == RC_COUNT ? force : std::vector<std::string>{};
}

std::string Get_Equation_Position_Label(int position) {
    return Solver_Displacement_Label(Get_Equation_Component(position));
}
std::string Get_Equation_Position_Force_Label(int position) {
    return Solver_Force_Label(Get_Equation_Component(position));
}
std::string Get_Equation_Label(int equation) {
    const int d = Access_State().dofs;
    // Equations run node by node: with d = 4, equation 10 is position 2. Testing d first avoids a
    // modulo by zero.
    return d > 0 && equation >= 0 ? Get_Equation_Position_Label(equation % d) : "???";
}
std::string Get_Equation_Force_Label(int equation) {
    const int d = Access_State().dofs;
    return d > 0 && equation >= 0 ? Get_Equation_Position_Force_Label(equation % d) : "???";
}

bool Get_Beam_Point_Section(int point, double& x, double& c) { return Point_Section(Access_State().Beam_Results, point, x, c); }
bool Get_Support_Point_Section(int point, double& x, double& c) {
    return Point_Section(Access_State().Support_Results, point, x, c);
}

int Find_Beam_Point_Of_Section(const SolverRecordPtr& section, double x, bool last) {
    return Find_Point(Access_State().Beam_Results, section, x, last);
}
int Find_Support_Point_Of_Section(const SolverRecordPtr& section, double x, bool last) {
    return Find_Point(Access_State().Support_Results, section, x, last);
}

// fn must not add or remove items, since that would invalidate the running iteration.
void ForEach_Condition_Item(const std::function<int(SolverConditionItem&)>& fn) {
    for (auto& e : Access_Chain())
        for (auto& item : e->items)
            if (fn(*item) == 0) return;
}

void Call_Condition_Item_Hook() {
    const auto& hook = Access_State().Solver_Element_Hooks.condition_item_hook;
    if (!hook) return;
    ForEach_Condition_Item([&](SolverConditionItem& item) {
        hook(item);
        // The hook's own result is dropped so that a 0 from it cannot end the walk early.
        return 1;
    });
}

std::pair<SolverElement*, SolverElement*> Get_Neighbour_Elements(const SolverElement& e) {
    return {Previous_Element(e), Next_Element(e)};
}

void Remove_Load_Case_Loads(SolverLoadCaseRef load_case) {
    const auto& freed = Access_State().Solver_Element_Hooks.on_load_freed;
    for (auto& e : Access_Chain()) {
        std::erase_if(e->loads, [&](const std::unique_ptr<SolverLoad>& l) {
            if (l->load_case != load_case) return false;
            // The hook runs while the load still exists; erase_if destroys it afterwards.
            if (freed) freed(*l);
            return true;
        });
        std::erase_if(e->prescribed, [&](const auto& p) { return p->load_case == load_case; });
    }
}
