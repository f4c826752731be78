#pragma once
// The one-dimensional finite-element solver of a straight beam along x from
// 0 to L. What an element does (stiffness, load vector, results) comes from
// the 28 behaviour hooks of an ElementHookTable handed over when a problem
// is defined; the core knows nothing of beam mechanics.
//
// Life of a problem: ClcBort_DefineProblem -> sections, conditions, loads
// and extra nodes in any order -> ClcBort_Solve_System -> results readable
// until the next problem definition or ClcBort_FreeProblem.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Result components and records

// Kinds of node freedom 0..10 (axial u, lateral v, deflection w, twist,
// rotation about y, rotation about z, warping, left reinforcement w and
// rotation, right reinforcement w and rotation).
enum RESULT_COMPONENT {
    RC_AXIAL = 0, RC_LATERAL = 1, RC_DEFLECTION = 2, RC_TWIST = 3, RC_ROTATION_Y = 4,
    RC_ROTATION_Z = 5, RC_WARPING = 6, RC_LEFT_W = 7, RC_LEFT_ROTATION = 8,
    RC_RIGHT_W = 9, RC_RIGHT_ROTATION = 10, RC_COUNT = 11
};

constexpr int SOLVER_INACTIVE_POSITION = 99999;
constexpr int SOLVER_MAX_DOFS = 11;

// Base of every record that the core carries for its callers (sections,
// node conditions, loads, element-type data). The core only stores them.
struct SolverRecord {
    virtual ~SolverRecord() = default;
};
using SolverRecordPtr = std::shared_ptr<SolverRecord>;

// A load case as the solver sees it: an opaque reference compared by
// identity (the caller's load-case record). Never dereferenced.
using SolverLoadCaseRef = const void*;

enum SOLVER_LOAD_KIND { SOLVER_LOAD_DISTRIBUTED = 1, SOLVER_LOAD_POINT = 2, SOLVER_LOAD_STUEV_HALF = 3 };
enum CONDITION_ITEM_KIND {
    CONDITION_BEDDING = 1, CONDITION_SPRING_START = 2, CONDITION_SPRING_END = 3,
    CONDITION_COUPLING_START = 4, CONDITION_COUPLING_END = 5
};

struct SolverElement;

// One load of one load case on one element.
struct SolverLoad {
    SolverLoadCaseRef load_case = nullptr;
    int kind = 0;            // SOLVER_LOAD_KIND
    int side = 1;            // 1 at the element's start node, 2 at its end node
    int slot = -1;           // load-case slot
    SolverElement* owner = nullptr;
    SolverRecordPtr data;    // the caller's load record, shared by all pieces
    double u0 = 0, u1 = 0;   // local coordinates of the element within the load's range
    SolverRecordPtr hook_data;  // owned by the element type
};

// A spring-like condition on one element.
struct SolverConditionItem {
    int kind = 0;            // CONDITION_ITEM_KIND
    SolverElement* owner = nullptr;
    SolverRecordPtr data;
    double u0 = 0, u1 = 0;
    SolverRecordPtr hook_data;
};

// One prescribed displacement of the element's start node for one load case.
struct SolverPrescribedDisplacement {
    SolverLoadCaseRef load_case = nullptr;
    int kind = 2;
    int slot = -1;
    std::vector<double> values;  // d values, filled by the element type
};

// One element of the chain. The last element of the chain is the end
// marker: zero length at L, end flag -1, holding the conditions and point
// loads of the node at L.
struct SolverElement {
    int end_position = 0;        // integer position of the element's end
    int result_point_count = 0;  // beam result points on this element
    int end_flag = 1;            // 1 node of the system, 0 subdivision piece, -1 end marker
    int varies = 0;              // section changes along the element
    double xa = 0, xe = 0;       // start and end (m)
    double ca = 0, ce = 1;       // section coordinates of start and end (0..1)
    SolverRecordPtr section;
    SolverRecordPtr point_condition;  // springs between components at the start node
    SolverRecordPtr boundary;         // supports at the start node (or the empty marker)
    SolverRecordPtr own;              // private record of the element type
    std::vector<std::unique_ptr<SolverLoad>> loads;
    std::vector<std::unique_ptr<SolverPrescribedDisplacement>> prescribed;
    std::vector<std::unique_ptr<SolverConditionItem>> items;
    int index = 0;                    // position in the chain (0 = first element)
};

// A strided view of node or result values: value `item` of load case `lc`
// is at item*item_stride + lc*lc_stride. Access is checked.
struct StridedValues {
    std::span<double> data;
    int item_stride = 1;
    int lc_stride = 1;
    double& operator()(int item, int lc) const {
        const long long at = static_cast<long long>(item) * item_stride + static_cast<long long>(lc) * lc_stride;
        if (at < 0 || static_cast<unsigned long long>(at) >= data.size())
            throw std::out_of_range("solver: value index outside its block");
        return data[static_cast<std::size_t>(at)];
    }
};

// Largest deviation of an iteration, its limit, where it occurred and the
// label of its component.
struct SolverDeviation {
    double deviation = 0, limit = 0, x = 0;
    std::string label;
};

// The 28 behaviour hooks of an element type, the standard element's or one handed to Std_DefineProblem_Ex.
// An empty slot means the core skips the step. Results are "nonzero when filled" unless noted.
struct ElementHookTable {
    std::function<int(SolverElement&)> on_element_changed;                                   // 0
    std::function<int(SolverElement&, int& count, std::vector<double>& lengths)> get_divisions;  // 1
    std::function<int(SolverElement&)> on_element_freed;                                     // 2
    std::function<int(SolverLoad&)> on_load_added;                                           // 3
    std::function<int(SolverLoad&)> on_load_freed;                                           // 4
    std::function<int(SolverLoad&, int slot, double factor)> apply_load_factor;              // 5
    std::function<int(SolverConditionItem&, int& flag)> init_condition_item;                 // 6
    std::function<int(int code, const SolverRecordPtr& data, std::span<double> node_values)>
        set_prescribed_displacement;                                                         // 7
    std::function<int(SolverElement&, std::span<double> K)> element_stiffness;              // 8 (2d x 2d)
    std::function<int(SolverElement&, int slot, std::span<double> r)> element_load_vector;   // 9 (2d)
    std::function<int(SolverElement&, std::span<double> K)> boundary_stiffness;             // 10 (d x d)
    // 11: returns bit 1 apply the diagonal values, bit 2 add the matrix.
    std::function<int(SolverElement&, std::span<double> diag, std::span<double> K)> boundary_diagonal;
    // 12: node solutions of the start and end node (item = position, lc).
    std::function<int(SolverElement&, int n, const StridedValues& start, const StridedValues& end)>
        element_solution;
    // 13: force accumulators of the start and the end node.
    std::function<int(SolverElement&, int n, const StridedValues& start, const StridedValues& end)>
        element_end_forces;
    // 14: values of one beam result point for every load case.
    std::function<int(SolverElement&, double x, const StridedValues& out, int n)> beam_results_at;
    // 15: node displacements and forces to the support values of a point.
    std::function<int(SolverElement&, int n, const StridedValues& u, const StridedValues& f,
                      const StridedValues& out)> support_results;
    // 16: beam values of the element's first point to the condition values.
    std::function<int(SolverElement&, int n, const StridedValues& beam, const StridedValues& out)>
        condition_results;
    std::function<int(SolverConditionItem&)> on_condition_item_added;                        // 17
    std::function<int(SolverConditionItem&)> condition_item_hook;                            // 18
    std::function<int(SolverConditionItem&)> on_condition_item_freed;                        // 19
    std::function<int(SolverConditionItem&, std::span<double> K)> condition_item_stiffness;  // 20 (2d x 2d)
    std::function<int(SolverConditionItem&, std::span<double> K)> point_condition_stiffness; // 21 (d x d)
    std::function<int(int iteration, int n)> on_iteration_start;                             // 22
    std::function<int()> on_iteration_end;                                                   // 23
    std::function<int(SolverElement&)> element_iteration_start;                              // 24
    // 25: 0 when not yet converged; fills the element's largest displacement
    // and force deviations of the iteration.
    std::function<int(SolverElement&, int status, SolverDeviation& displacement,
                      SolverDeviation& force)> element_converged;
    std::function<int(int)> iteration_count;                                                 // 26
    std::function<int(int done, int limit)> on_solve_end;                                    // 27
};

// Handed to ClcBort_DefineProblem.
struct SolverProblemDesc {
    int dofs_per_node = 0;
    int extra_values = 0;
    std::vector<int> components;  // d component numbers in position order
    double length = 0;
};

// ---------------------------------------------------------------------------
// Messages

// Messages of the solver to its owner (the calculation protocol). Fields
// per type: 1 value = dx, count = n; 2 count = limit, count2 = n;
// 3 none; 4 x, label, value = tolerance; 5 x, label, value = pivot;
// 6 count = iterations done, count2 = limit; 7 count = 1 displacements or
// 2 forces, x, label, value = deviation, limit; 9 x, xe, count = pieces;
// 8 count = iteration (from 0), x = xa, xe, label and value = the first
// relative error, label2 and limit = the second;
// 10 count = index (from 1), x, xe, ca, ce, flag = end flag.
enum SOLVER_MESSAGE {
    SOLVER_MSG_INIT_RESULTS = 1, SOLVER_MSG_SOLVING = 2, SOLVER_MSG_SOLVED = 3,
    SOLVER_MSG_SINGULAR = 4, SOLVER_MSG_NEGATIVE_PIVOT = 5, SOLVER_MSG_NO_CONVERGENCE = 6,
    SOLVER_MSG_DEVIATION = 7, SOLVER_MSG_ITERATION = 8, SOLVER_MSG_DIVIDE = 9,
    SOLVER_MSG_ELEMENT = 10
};
struct SolverMessage {
    int cls = 0;
    int type = 0;
    double x = 0, xe = 0, ca = 0, ce = 0, value = 0, limit = 0;
    int count = 0, count2 = 0, flag = 0;
    std::string label;   // code page 1252
    std::string label2;  // the second name of type 8
};
using SolverMessageHook = std::function<int(const SolverMessage&)>;

// ---------------------------------------------------------------------------
// Status and result sets

struct SolverStatus {
    int flags = 0;               // 1 singular, 2 negative pivot, 4 iteration limit reached
    int singular_equation = -1;
    int negative_equation = -1;
    double negative_pivot = 0;
    double singular_tolerance = 0;
    int iterations = 0;
    int iteration_limit = 100;
    SolverDeviation displacement, force;
};

struct SolverResultSet {
    std::vector<double> x;                 // position of each point (m)
    std::vector<SolverElement*> elements;  // element of each point (borrowed from the chain)
    std::vector<double> values;            // (lc*count + j)*vpp + c
    int count = 0;
    int n = 0;
    int vpp = 0;
    // Value c of point j in load-case slot lc.
    double& at(int lc, int j, int c) {
        return values.at((static_cast<std::size_t>(lc) * count + j) * vpp + c);
    }
};

// Equation storage of one solve (band matrix and all right-hand sides).
struct SolverEquations {
    int neq = 0, width = 0, n = 0;
    std::vector<double> A, D1, D2, B, F, U;
    std::vector<int> outer, own;  // o(i), s(i) per element and end marker
};

constexpr int SOLVER_MAX_LOAD_CASES_HINT = 500;
// Slots of the solver's three internal load cases. Caller load cases take
// the slots 0, 1, 2 ... without limit; the internal ones sit far above.
constexpr int SOLVER_SPECIAL_SLOT = 1 << 30;

// One term of a fixed combination of load cases (an extremisation): an
// action (kind 1) or a load case (kind 2) with its two factors; the term
// scales its loads by their product.
inline constexpr int SOLVER_TERM_ACTION = 1;
inline constexpr int SOLVER_TERM_LOAD_CASE = 2;
struct SolverCombinationTerm {
    int kind = 0;
    const void* object = nullptr;  // the action, or the load case as defined on the solver
    double f1 = 0, f2 = 0;
};

// What the owner of the combinations supplies for the combination solve.
// The combinations and actions are its records, seen here as opaque
// references.
// Filled by combination at start-up: solver cannot link combination.
struct SolverCombinationHooks {
    // The terms of a combination, in order; false when it has none to give.
    std::function<bool(const void* combination, std::vector<SolverCombinationTerm>& terms)> terms;
    // The action a load case belongs to (null: none).
    std::function<const void*(SolverLoadCaseRef)> action_of_load_case;
};

// Optional callbacks of one combination solve, handed in by its caller. Loads they define in
// the internal load case handed to them enter the combination with factor 1.
struct SolverCombinationCallbacks {
    // Once before the solve, into internal load case 1 (its earlier loads
    // removed first).
    std::function<void(SolverLoadCaseRef internal_case)> before_solve;
    // Before every iteration, into internal load case 2 (its loads of the
    // previous iteration removed first).
    std::function<void(SolverLoadCaseRef internal_case, int iteration)> before_iteration;
    // The value handed to the element type's iteration count (3 without).
    std::function<int()> iteration_limit;
};

// The solver's module state: one problem at a time. Its message hook is set by calc and shell (the protocol).
struct SolverModuleState {
    ElementHookTable Solver_Element_Hooks;
    int dofs = 0;
    int extra_values = 0;
    int component_active[RC_COUNT] = {};
    int component_position[RC_COUNT] = {};
    std::vector<int> position_component;   // d entries
    double length = 0, scale = 0, unit = 0, tolerance = 0;
    int int_tolerance = 1;
    bool defined = false;
    // The chain in increasing x; the last element is the end marker.
    std::vector<std::unique_ptr<SolverElement>> Solver_Element_List;
    std::vector<SolverLoadCaseRef> Solver_Load_Cases;  // slots 0..count-1
    SolverEquations Solver_Equation_Storage;
    SolverResultSet Beam_Results, Support_Results, Condition_Results;
    SolverMessageHook Solver_Message_Hook;
    SolverStatus Solver_Status;
    int Solver_Problem_Serial = 0;
    const void* Solver_Current_Check = nullptr;
    // The combination whose single right-hand side the result sets hold
    // (null: the results are per load case).
    const void* Solver_Result_Combination = nullptr;
    SolverCombinationHooks Solver_Combination_Hooks;
    // Label tables replacing the built-in ones (empty: built-in).
    std::vector<std::string> displacement_labels, force_labels;
    // Test seam: an allocation of more doubles than this fails as if memory
    // were short (0 = no limit).
    std::size_t allocation_limit = 0;
    // The solver's own error lines since the problem was defined (a section,
    // support or load that found no element, a failed allocation): the
    // system solved is not the one described, its results are not to be
    // trusted. Cleared by ClcBort_DefineProblem.
    std::vector<std::string> Solver_Errors;
};
extern SolverModuleState Solver_Module;
// Frees the problem and restores the defaults (tests).
void Reset_Solver_Module();

// Set-up values of the application.
extern double Solver_Node_Tolerance;         // 0.01 m
extern int Solver_Support_Extra_Values;      // 2
extern int Solver_Default_Divisions;         // 5
extern double Solver_Result_Step;            // 0.1 m

// The three internal load cases (slots SOLVER_SPECIAL_SLOT + 0, 1, 2).
SolverLoadCaseRef Solver_Internal_Load_Case(int i);

// ---------------------------------------------------------------------------
// Problem and element chain

SolverElement* ClcBort_DefineProblem(const SolverProblemDesc& desc, const ElementHookTable& hooks);
void ClcBort_FreeProblem();
SolverElement* Find_Or_Split_Element(double x);
SolverElement* Element_At(double x);
SolverElement* ClcBort_DefineNode(double x);
SolverElement* Find_Nearest_Node_Element(double x);
SolverElement* Next_Element(const SolverElement& e);
SolverElement* Previous_Element(const SolverElement& e);
bool Is_End_Marker(const SolverElement& e);
int Solver_Integer_Position(double x);
double Solver_Length_Unit();
int Solver_Dofs_Per_Node();
int Get_Solver_Dofs_Per_Node();
// Position of a component in the node block; -1 when inactive or unknown.
int Solver_Component_Position(int component);
// Component at position p; -1 when none.
int Get_Equation_Component(int position);
const SolverRecordPtr& Solver_Empty_Marker();
double Get_Rigid_Stiffness();

// Labels of components (code page 1252); "???" for unknown ones.
std::string Solver_Displacement_Label(int component);
std::string Solver_Force_Label(int component);

// Internal errors: kept in Solver_Errors for the owner (never printed).
void Solver_Print(const std::string& line);
// Message to the owner through Solver_Message_Hook.
int Send_Solver_Message(const SolverMessage& message);
// A diagnostic of the subdivision (class 16: an element divided, the
// element list after subdivision).
int Send_Detail_Message(SolverMessage message);
// The three-line out-of-memory message and exit code 255.
[[noreturn]] void Solver_Out_Of_Memory();

// ---------------------------------------------------------------------------
// Sections, conditions and loads

void ClcBort_DefineSection_Ex(double xa, double xe, const SolverRecordPtr& section);
void ClcBort_DefineBoundCond(double x, const SolverRecordPtr& record);
void ClcBort_DefineSpringCond(double x, const SolverRecordPtr& record);
void ClcBort_DefineSpring(int kind, const SolverRecordPtr& data, double xa, double xe);
// Returns the slot the loads went to, -1 when nothing was defined.
int ClcBort_DefineLineLoad(SolverLoadCaseRef load_case, double xa, double xe, const SolverRecordPtr& data);
int ClcBort_DefinePointLoad(SolverLoadCaseRef load_case, double x, int side, const SolverRecordPtr& data);
int ClcBort_DefineLoad(SolverLoadCaseRef load_case, int kind, int side, double xa, double xe,
                       const SolverRecordPtr& data);
int ClcBort_DefineStuev(SolverLoadCaseRef load_case, double x, const SolverRecordPtr& data);
int Find_Solver_Load_Case_Slot(SolverLoadCaseRef load_case);
SolverLoadCaseRef Get_Solver_Load_Case(int slot);
const std::vector<SolverLoadCaseRef>& Get_Solver_Load_Case_Slots();
int Get_Solver_Load_Case_Count();

// ---------------------------------------------------------------------------
// Solve and results

// 1 on success, 0 on failure (no problem, a missing section, no memory,
// a mechanism or an unstable system).
int ClcBort_Solve_System(int n_div, double dx);
// The checks and the subdivision of the solve alone; 1 when passed.
int Check_System_and_Loadcases(int n_div);
const SolverResultSet& Get_Beam_Results();
const SolverResultSet& Get_Support_Results();
const SolverResultSet& Get_Condition_Results();
SolverResultSet& Beam_Results_For_Update();
// The check runs write the summed support force and moment into the last
// two values of every support point.
SolverResultSet& Support_Results_For_Update();
int Get_Beam_Result_Count();
int Get_Beam_Result_Stride();
int Get_Support_Result_Count();
int Get_Support_Result_Stride();
int Get_Condition_Result_Count();
int Get_Condition_Result_Stride();
// block*d + position of the component; -1 when above 10 or inactive.
int Get_Result_Component_Offset(int component, int block);
const SolverStatus& Get_Solver_Status();
// The banded elimination of all right-hand sides (used by the solve; open
// for the benchmark).
void Solve_Banded_System(SolverEquations& q, double tolerance_base, SolverStatus& status);
// The combination being solved (null outside a combination solve).
const void* Get_Solver_Current_Check();
// The combination the current results belong to (null: per load case).
const void* Get_Solver_Result_Combination();

// The allocation and solve steps of ClcBort_Solve_System without the check
// and the subdivision. Alloc_Solution_Storage makes the equation storage
// and the three result sets for n right-hand sides (0 without a problem or
// memory); Prepare_Solution sends the start message and allocates;
// Finish_Solution sends the end message and, for a mechanism or an unstable
// system, discards the results (0). Solve_Prepared_System runs all three
// for every load case.
int Alloc_Solution_Storage(int n, double dx);
int Prepare_Solution(int n, double dx);
int Finish_Solution();
int Solve_Prepared_System(double dx);
int Solver_Always_True();

// The combination solve: one right-hand side in which every term of the
// combination scales the loads of its load case, or of every load case of
// its action, by the product of its two factors. Solve_Combination needs
// storage prepared for one right-hand side; Solve_Combination_Default is
// the same without callbacks; Solve_Combination_System checks and divides
// the system and prepares the storage first. 1 on success, 0 on failure.
void Set_Solver_Combination_Hooks(const SolverCombinationHooks& hooks);
int Solve_Combination(const void* combination, const SolverCombinationCallbacks& callbacks);
int Solve_Combination_Default(const void* combination);
int Solve_Combination_System(const void* combination, double dx);

// ---------------------------------------------------------------------------
// Further operations of the core's interface

// Springs along a range (skipped below three length units), at a node
// (side 1 start, 2 end) and couplings with an extra node at a position.
void ClcBort_DefineBedding(const SolverRecordPtr& data, double xa, double xe);
void ClcBort_DefinePointSpring(const SolverRecordPtr& data, double x, int side);
void ClcBort_DefineCoupling(const SolverRecordPtr& data, double x, int side);
// factor * (value of component a - value of component b), displacement
// block, at the first beam point with x < point x + 0.0015; 0 otherwise.
double Get_Relative_Beam_Result(int slot, double x, int a, int b, double factor);
// The beam values of one load case (empty when it was not solved).
std::span<const double> Get_Load_Case_Beam_Values(SolverLoadCaseRef load_case);
// Offset of the extra values within a beam point (2d).
int Get_Extra_Value_Offset();
void Set_Solver_Status(const SolverStatus& status);
// Replaces the two label tables (11 texts each); empty tables restore the
// built-in ones.
void Set_Solver_Labels(const std::vector<std::string>& displacement, const std::vector<std::string>& force);
std::string Get_Equation_Label(int equation);
std::string Get_Equation_Position_Label(int position);
std::string Get_Equation_Force_Label(int equation);
std::string Get_Equation_Position_Force_Label(int position);
// Position and interpolated section coordinate of a result point; false
// when there is no such point.
bool Get_Beam_Point_Section(int point, double& x, double& c);
bool Get_Support_Point_Section(int point, double& x, double& c);
// First (or last) result point at x whose element carries the section; -1
// when none.
int Find_Beam_Point_Of_Section(const SolverRecordPtr& section, double x, bool last);
int Find_Support_Point_Of_Section(const SolverRecordPtr& section, double x, bool last);
// Calls fn for every condition item in chain order; stops when fn returns 0.
void ForEach_Condition_Item(const std::function<int(SolverConditionItem&)>& fn);
// Slot 18 for every condition item.
void Call_Condition_Item_Hook();
// The elements before and after e (null at the ends).
std::pair<SolverElement*, SolverElement*> Get_Neighbour_Elements(const SolverElement& e);
// Removes the loads (slot 4 for each) and the prescribed displacements of
// one load case from every element.
void Remove_Load_Case_Loads(SolverLoadCaseRef load_case);
