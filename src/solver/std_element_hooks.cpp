// The standard element's record keeping (records, load shares, load-case
// states, supports and springs) and the definition layer.

#include <algorithm>
#include <cmath>

#include "solver/std_element.h"
#include "solver/std_element_internal.h"
#include "solver/vector_kernels.h"

// Keeps one record per beam element and serves two sides: the definition functions write sections,
// supports, releases, springs and loads into records, and the hook functions answer the solver by
// reading and updating them. Std_DefineProblem_Ex has to come first, because it numbers the active
// components and fills the module state M() that the support, spring and load functions consult. A
// load goes from its definition data to an element share in On_Load_Added and from there, times a
// factor, into a load-case state in Apply_Load_Factor. Element_Iteration_Start prepares those
// states, so it runs before factors are applied.
StdElementRecord* Std_Own_Record(const SolverElement& e) { return std_element::Record(e.own); }

namespace std_element {
namespace {

std::shared_ptr<StdElementRecord> New_Record() {
    try {
        return std::make_shared<StdElementRecord>();
    } catch (const std::bad_alloc&) {
        // Solver_Out_Of_Memory must not come back to the caller, since no value is returned after
        // it.
        Solver_Out_Of_Memory();
    }
}

std::shared_ptr<StdLoadData> New_Load_Data(int shape) {
    try {
        auto p = std::make_shared<StdLoadData>();
        p->shape = shape;
        return p;
    } catch (const std::bad_alloc&) {
        Solver_Out_Of_Memory();
    }
}

// Equal end values come back unchanged for any finite c. That keeps a shear area of -1 at both
// section ends at exactly -1 on every element cut from the section.
double Lerp(double s, double e, double c) { return s + c * (e - s); }

void Interpolate_Pair(double s, double e, double ca, double ce, double& out_s, double& out_e) {
    out_s = Lerp(s, e, ca);
    out_e = Lerp(s, e, ce);
}

void Interpolate_Reinforcement(const StdReinforcement& s, StdReinforcement& o, double ca, double ce) {
    o.E = s.E;
    o.alpha_t = s.alpha_t;
    Interpolate_Pair(s.h_s, s.h_e, ca, ce, o.h_s, o.h_e);
    Interpolate_Pair(s.A_s, s.A_e, ca, ce, o.A_s, o.A_e);
    Interpolate_Pair(s.I_s, s.I_e, ca, ce, o.I_s, o.I_e);
}

}  // namespace
}  // namespace std_element

// Makes the element's own record when it has none and interpolates the
// section onto it; node conditions already stored stay.
void Interpolate_Element_Section(SolverElement& e) {
    using namespace std_element;
    // The definition functions depend on this line: after the call the element has a record, so
    // they dereference Std_Own_Record without testing it.
    if (!Record(e.own)) e.own = New_Record();
    StdElementRecord& o = *Record(e.own);
    const StdElementRecord* sp = Record(e.section);
    // Without a section the values of Empty_Section are taken, so the fields below are overwritten
    // in either case and nothing of an earlier section stays behind.
    const StdElementRecord& s = sp ? *sp : Empty_Section();
    // ca and ce weight the section's end value for the element's start and end. A height running
    // from 0.4 to 0.6 with ca = 0.25 and ce = 0.5 gives the element 0.45 and 0.5.
    const double ca = e.ca, ce = e.ce;
    o.x0 = e.xa;
    o.length = e.xe - e.xa;
    o.varies = s.varies;
    o.E = s.E;
    o.G = s.G;
    o.alpha_t = s.alpha_t;
    o.owner = s.owner;
    o.further1 = s.further1;
    o.further2 = s.further2;
    Interpolate_Pair(s.aux_s, s.aux_e, ca, ce, o.aux_s, o.aux_e);
    Interpolate_Pair(s.h_s, s.h_e, ca, ce, o.h_s, o.h_e);
    Interpolate_Pair(s.A_s, s.A_e, ca, ce, o.A_s, o.A_e);
    Interpolate_Pair(s.Iy_s, s.Iy_e, ca, ce, o.Iy_s, o.Iy_e);
    Interpolate_Pair(s.Iz_s, s.Iz_e, ca, ce, o.Iz_s, o.Iz_e);
    Interpolate_Pair(s.It_s, s.It_e, ca, ce, o.It_s, o.It_e);
    Interpolate_Pair(s.Iw_s, s.Iw_e, ca, ce, o.Iw_s, o.Iw_e);
    Interpolate_Pair(s.kA_s, s.kA_e, ca, ce, o.kA_s, o.kA_e);
    Interpolate_Reinforcement(s.left, o.left, ca, ce);
    Interpolate_Reinforcement(s.right, o.right, ca, ce);
}

namespace std_element {
namespace {

// Slot 0.
int On_Element_Changed(SolverElement& e) {
    // The element carries its own copy of varies next to the one in the record. An element without
    // a section keeps the copy it had.
    if (const StdElementRecord* s = Record(e.section)) e.varies = s->varies;
    Interpolate_Element_Section(e);
    return 1;
}

// Slot 2.
int On_Element_Freed(SolverElement& e) {
    // Only this element's references are given up; a section shared by several elements lives on
    // until its last holder lets go.
    e.own.reset();
    e.section.reset();
    return 1;
}

// Slot 3: the element's share of a load.
int On_Load_Added(SolverLoad& load) {
    auto* def = dynamic_cast<StdLoadData*>(load.data.get());
    if (!def) return 1;
    // A share that exists is reused and recomputed from the definition data, not from its earlier
    // values, so repeated calls do not compound.
    if (!load.hook_data) load.hook_data = New_Load_Data(def->shape);
    auto* share = dynamic_cast<StdLoadData*>(load.hook_data.get());
    if (!share) return 1;
    // u0 and u1 place the element's ends within the load's range. A load from 10 to 20 with u0 =
    // 0.25 and u1 = 0.5 gives a share of 12.5 at the start and 15 at the end. Loads defined with
    // equal values at both ends are unaffected by the weights.
    double a = 1.0 - load.u0, b = load.u0, g = 1.0 - load.u1, e = load.u1;
    const int shape = def->shape;
    if (shape >= LOAD_SHAPE_SELF_WEIGHT_MAIN && shape <= LOAD_SHAPE_SELF_WEIGHT_RIGHT) {
        const StdElementRecord* own = load.owner ? Std_Own_Record(*load.owner) : nullptr;
        // The areas come from the element's own record, so the section must be interpolated first.
        // A new share left here still has its self-weight shape, which Apply_Load_Factor turns
        // down.
        if (!own) return 1;
        double As = own->A_s, Ae = own->A_e;
        if (shape == LOAD_SHAPE_SELF_WEIGHT_LEFT) {
            As = own->left.A_s;
            Ae = own->left.A_e;
        } else if (shape == LOAD_SHAPE_SELF_WEIGHT_RIGHT) {
            As = own->right.A_s;
            Ae = own->right.A_e;
        }
        // Each end is multiplied by the area at that end: a value of 25 with areas 0.2 and 0.3
        // becomes 5 and 7.5. From here on the share is an ordinary linear load, and
        // Apply_Load_Factor needs no self-weight case.
        a *= As;
        b *= As;
        g *= Ae;
        e *= Ae;
        share->shape = LOAD_SHAPE_LINEAR;
    } else {
        share->shape = shape;
    }
    for (int k = 0; k < RC_COUNT; ++k) {
        share->start[k] = a * def->start[k] + b * def->end[k];
        share->end[k] = g * def->start[k] + e * def->end[k];
    }
    return 1;
}

// Slot 4.
int On_Load_Freed(SolverLoad& load) {
    load.hook_data.reset();
    load.data.reset();
    return 1;
}

// Values come in by component number and are added at the packed positions that the problem
// definition gave the active components. Inactive components and positions beyond the target are
// skipped, so a target of dofs values is enough.
void Add_By_Positions(std::span<double> target, const std::array<double, RC_COUNT>& v, double f) {
    for (int c = 0; c < RC_COUNT; ++c) {
        const int p = M().position[c];
        if (M().active[c] && p >= 0 && p < static_cast<int>(target.size())) target[p] += f * v[c];
    }
}

// Slot 5.
int Apply_Load_Factor(SolverLoad& load, int lc, double f) {
    // Loads are gathered in step 0 only; in later steps the call is refused and the state stays as
    // it is.
    if (M().step != 0 || lc < 0 || !load.owner) return 0;
    StdElementRecord* r = Std_Own_Record(*load.owner);
    auto* share = dynamic_cast<StdLoadData*>(load.hook_data.get());
    if (!r || r->state_count <= 0 || lc >= r->state_count || !share) return 0;
    // The shape is checked before Loaded_State, because that call makes the block of load terms
    // when the load case has none on this element yet.
    if (share->shape != LOAD_SHAPE_POINT && share->shape != LOAD_SHAPE_SUPPORT_DISPLACEMENT &&
        share->shape != LOAD_SHAPE_LINEAR && share->shape != LOAD_SHAPE_TEMPERATURE)
        return 0;
    StdLoadCaseState s = Loaded_State(*r, lc);
    switch (share->shape) {
    case LOAD_SHAPE_POINT:
    case LOAD_SHAPE_SUPPORT_DISPLACEMENT: {
        const bool point = share->shape == LOAD_SHAPE_POINT;
        // A nodal load belongs to one end of the element: side 1 reads the share's start values
        // and side 2 its end values.
        if (load.side == 1)
            Add_By_Positions(point ? s.pl_start() : s.pd_start(), share->start, f);
        else if (load.side == 2)
            Add_By_Positions(point ? s.pl_end() : s.pd_end(), share->end, f);
        else
            return 0;
        // flags is a reference, so the bit outlives the local s. The result functions test these
        // bits before they read the matching load terms.
        s.flags |= point ? STATE_POINT : STATE_PRESCRIBED;
        return 1;
    }
    case LOAD_SHAPE_LINEAR:
    case LOAD_SHAPE_TEMPERATURE: {
        const bool dist = share->shape == LOAD_SHAPE_LINEAR;
        // Distributed and temperature terms are stored by component number with RC_COUNT entries,
        // unlike the point terms above, which are packed by position. Hence the plain vector
        // addition without Add_By_Positions.
        Add_Scaled_Vector_Strided(share->start, 1, f, dist ? s.q_start() : s.t_start(), 1, RC_COUNT);
        Add_Scaled_Vector_Strided(share->end, 1, f, dist ? s.q_end() : s.t_end(), 1, RC_COUNT);
        s.flags |= dist ? STATE_DISTRIBUTED : STATE_TEMPERATURE;
        return 1;
    }
    default:
        return 0;
    }
}

// Slot 7.
int Set_Prescribed_Displacement(int, const SolverRecordPtr& data, std::span<double> node) {
    auto* def = dynamic_cast<StdLoadData*>(data.get());
    if (!def || def->shape != LOAD_SHAPE_SUPPORT_DISPLACEMENT) return 0;
    // The values are added with factor 1 to what the node vector already holds.
    Add_By_Positions(node, def->start, 1.0);
    return 1;
}

// Slot 10: springs between components at the start node.
int Boundary_Stiffness(SolverElement& e, std::span<double> K) {
    const int d = M().dofs;
    Zero_Vector(K, static_cast<int>(K.size()));
    const StdElementRecord* r = Std_Own_Record(e);
    // K has been cleared by now, so a return of 0 still leaves a defined, empty matrix.
    if (!r || r->spring_count <= 0) return 0;
    for (int i = 0; i < r->spring_count && i < 4; ++i) {
        const int p = r->spring_first[i], q = r->spring_second[i];
        const double k = r->spring_stiffness[i];
        if (p < 0 || p >= d || q < 0 || q >= d) continue;
        // Equal entries of opposite sign make the spring answer only to the difference of the two
        // components. With d = 3, p = 0, q = 2 and k = 100, K[0] and K[8] gain 100 while K[2] and
        // K[6] lose 100.
        K[static_cast<std::size_t>(p * d + p)] += k;
        K[static_cast<std::size_t>(q * d + q)] += k;
        K[static_cast<std::size_t>(p * d + q)] -= k;
        K[static_cast<std::size_t>(q * d + p)] -= k;
    }
    return 1;
}

// Slot 11: support values of the start node.
int Boundary_Diagonal(SolverElement& e, std::span<double> diag, std::span<double> K) {
    Zero_Vector(diag, static_cast<int>(diag.size()));
    Zero_Vector(K, static_cast<int>(K.size()));
    const StdElementRecord* r = Std_Own_Record(e);
    if (!r) return 0;
    // The record holds the support values by component number, the diagonal wants them by
    // position. K stays zero, as supports do not couple components here.
    Add_By_Positions(diag, r->support, 1.0);
    return 1;
}

int On_Iteration_Start(int step, int n) {
    // Element_Iteration_Start reads the load-case count stored here, so this hook has to be called
    // before it.
    M().step = step;
    M().load_case_count = n;
    return 1;
}

int Element_Iteration_Start(SolverElement& e) {
    StdElementRecord* r = Std_Own_Record(e);
    if (!r) return 0;
    New_Std_Load_Case_States(*r, M().load_case_count);
    return 1;
}

// The lookup may split an element, so it changes the model when x falls inside one. Callers do
// their cheap checks first and stop on null, after the message is out.
SolverElement* Node_Or_Message(double x, const char* message) {
    SolverElement* e = Find_Or_Split_Element(x);
    if (!e) Solver_Print(message);
    return e;
}

}  // namespace
}  // namespace std_element

ElementHookTable Std_Element_Hook_Table() {
    using namespace std_element;
    ElementHookTable t;
    t.on_element_changed = On_Element_Changed;
    t.on_element_freed = On_Element_Freed;
    t.on_load_added = On_Load_Added;
    t.on_load_freed = On_Load_Freed;
    t.apply_load_factor = Apply_Load_Factor;
    t.set_prescribed_displacement = Set_Prescribed_Displacement;
    t.element_stiffness = Element_Stiffness;
    t.element_load_vector = Element_Load_Vector;
    t.boundary_stiffness = Boundary_Stiffness;
    t.boundary_diagonal = Boundary_Diagonal;
    t.element_solution = Element_Solution;
    t.element_end_forces = Element_End_Forces;
    t.beam_results_at = Beam_Results_At;
    t.support_results = Support_Results;
    t.condition_results = Condition_Results;
    t.on_iteration_start = On_Iteration_Start;
    t.element_iteration_start = Element_Iteration_Start;
    return t;
}

// --- definition layer --------------------------------------------------------

SolverElement* Std_DefineProblem(int flags, double L) { return Std_DefineProblem_Ex(flags, L, nullptr); }

SolverElement* Std_DefineProblem_Ex(int flags, double L, const ElementHookTable* hooks) {
    using namespace std_element;
    auto& m = M();
    // Both torsion models use the twist component. Warping wins when both are asked for; with both
    // flags left set, the result functions would treat the same twist position twice.
    if ((flags & STD_WARPING_TORSION) && (flags & STD_ST_VENANT_TORSION)) flags &= ~STD_ST_VENANT_TORSION;
    m.flags = flags;
    std::array<int, RC_COUNT> mark{};
    auto set = [&](int flag, std::initializer_list<int> comps) {
        if (flags & flag)
            for (int c : comps) mark[c] = 1;
    };
    set(STD_AXIAL, {RC_AXIAL});
    set(STD_MAIN_BENDING, {RC_DEFLECTION, RC_ROTATION_Y});
    set(STD_LATERAL_BENDING, {RC_LATERAL, RC_ROTATION_Z});
    set(STD_WARPING_TORSION, {RC_TWIST, RC_WARPING});
    set(STD_ST_VENANT_TORSION, {RC_TWIST});
    set(STD_LEFT_REINFORCEMENT, {RC_LEFT_W, RC_LEFT_ROTATION});
    set(STD_RIGHT_REINFORCEMENT, {RC_RIGHT_W, RC_RIGHT_ROTATION});
    SolverProblemDesc desc;
    int d = 0;
    for (int c = 0; c < RC_COUNT; ++c) {
        m.active[c] = mark[c];
        // Active components are numbered without gaps in ascending component order, so three
        // active ones get 0, 1 and 2 whatever lies between them.
        m.position[c] = mark[c] ? d++ : SOLVER_INACTIVE_POSITION;
        if (mark[c]) desc.components.push_back(c);
    }
    m.dofs = d;
    // Builds the indices of a two-component group in an element vector that holds the start node's
    // values first and the end node's from d on. With d = 3 and positions 1 and 2 the result is
    // {1, 2, 4, 5}. Groups with inactive components get unusable indices, so each use has to be
    // guarded by the problem flags.
    auto group4 = [&](int a, int b) {
        const int pa = m.position[a], pb = m.position[b];
        return std::array<int, 4>{pa, pb, d + pa, d + pb};
    };
    m.main_idx = group4(RC_DEFLECTION, RC_ROTATION_Y);
    m.lateral_idx = group4(RC_LATERAL, RC_ROTATION_Z);
    m.warping_idx = group4(RC_TWIST, RC_WARPING);
    m.left_idx = group4(RC_LEFT_W, RC_LEFT_ROTATION);
    m.right_idx = group4(RC_RIGHT_W, RC_RIGHT_ROTATION);
    m.axial_idx = {m.position[RC_AXIAL], d + m.position[RC_AXIAL]};
    m.torsion_idx = {m.position[RC_TWIST], d + m.position[RC_TWIST]};
    m.hooks = hooks ? *hooks : Std_Element_Hook_Table();
    m.step = 0;
    m.load_case_count = 0;
    desc.dofs_per_node = d;
    desc.extra_values = 0;
    desc.length = L;
    return ClcBort_DefineProblem(desc, m.hooks);
}

void Init_Section_Input(StdSectionInput& input) {
    // Call this before filling the input. The negative shear areas fail the greater-than-zero test
    // in Std_DefineSection, whereas the other values start at zero.
    input.v.fill(0.0);
    input.v[SI_SHEAR_AREA_START] = -1.0;
    input.v[SI_SHEAR_AREA_END] = -1.0;
    input.owner.reset();
}

void Std_DefineSection(const StdSectionInput& in) {
    using namespace std_element;
    auto r = New_Record();
    const auto& v = in.v;
    r->x0 = v[SI_XA];
    r->length = v[SI_XE] - v[SI_XA];
    r->E = v[SI_E];
    r->G = v[SI_G];
    r->alpha_t = v[SI_ALPHA_T];
    // These four values are addressed by plain index, as are the pairs further down; they must be
    // kept in step with the SI_ and SR_ numbering.
    r->further1 = v[5];
    r->further2 = v[6];
    r->aux_s = v[7];
    r->aux_e = v[8];
    r->h_s = v[SI_H_START];
    r->h_e = v[SI_H_END];
    r->A_s = v[SI_A_START];
    r->Iy_s = v[SI_IY_START];
    r->Iz_s = v[SI_IZ_START];
    r->It_s = v[SI_IT_START];
    r->A_e = v[SI_A_END];
    r->Iy_e = v[SI_IY_END];
    r->Iz_e = v[SI_IZ_END];
    r->It_e = v[SI_IT_END];
    r->Iw_s = v[SI_IW_START];
    r->Iw_e = v[SI_IW_END];
    auto reinforcement = [&](int base, StdReinforcement& o) {
        o.E = v[base + SR_E];
        o.alpha_t = v[base + SR_ALPHA_T];
        o.h_s = v[base + SR_H_START];
        o.A_s = v[base + SR_A_START];
        o.I_s = v[base + SR_I_START];
        o.h_e = v[base + SR_H_END];
        o.A_e = v[base + SR_A_END];
        o.I_e = v[base + SR_I_END];
    };
    reinforcement(SI_LEFT, r->left);
    reinforcement(SI_RIGHT, r->right);
    r->kA_s = v[SI_SHEAR_AREA_START];
    r->kA_e = v[SI_SHEAR_AREA_END];
    r->owner = in.owner;
    // Each pair names the start and end index of one section value. A difference above 0.1 percent
    // of the start value marks the section as varying: 0.400 against 0.4003 still counts as
    // constant, 0.400 against 0.401 does not.
    static constexpr int pairs[][2] = {{7, 8},   {9, 10},  {11, 15}, {12, 16}, {13, 17}, {14, 18}, {19, 20},
                                       {31, 34}, {32, 35}, {33, 36}, {39, 42}, {40, 43}, {41, 44}};
    for (const auto& p : pairs)
        if (std::fabs(v[p[0]] - v[p[1]]) > 0.001 * v[p[0]]) r->varies = 1;
    // A section with shear areas at both ends is marked as well, even if its values are constant,
    // so varies does not mean a changing cross-section alone.
    if (r->G > 0 && r->kA_s > 0 && r->kA_e > 0) r->varies = 1;
    ClcBort_DefineSection_Ex(v[SI_XA], v[SI_XE], r);
}

void Std_DefineBoundCond(double x, const std::array<double, RC_COUNT>& values) {
    using namespace std_element;
    SolverElement* e = Node_Or_Message(x, "ClcBort_DefineBoundCond: x out of Range\n");
    if (!e) return;
    // Guarantees the record that the next line writes to. A second call at the same place replaces
    // all support values; it does not add to them.
    Interpolate_Element_Section(*e);
    Std_Own_Record(*e)->support = values;
    ClcBort_DefineBoundCond(x, e->own);
}

void ClcBort_DefineGeleCond(double x, const std::array<double, RC_COUNT>& releases) {
    using namespace std_element;
    SolverElement* e = Node_Or_Message(x, "ClcBort_DefineGeleCond: x out of Range\n");
    if (!e) return;
    Interpolate_Element_Section(*e);
    StdElementRecord& r = *Std_Own_Record(*e);
    for (int c = 0; c < RC_COUNT; ++c) {
        const double deg = releases[c];
        // Turns a degree of release into a stiffness ratio: 0.25 gives 3, 0.5 gives 1, and 1 or
        // more gives 0. Degrees up to 1e-6 become the marker -1, which also keeps the division
        // away from zero.
        r.release[c] = deg <= 1e-6 ? -1.0 : (deg >= 1.0 ? 0.0 : (1.0 - deg) / deg);
    }
    ++r.hinge_count;
}

void Std_ScaleSpringConds(double f) {
    for (auto& ptr : Solver_Module.Solver_Element_List) {
        if (!ptr) continue;
        StdElementRecord* r = Std_Own_Record(*ptr);
        if (!r) continue;
        // The stiffnesses are scaled in place, so calls multiply up: 0.5 applied twice leaves a
        // quarter.
        Scale_Vector(f, r->spring_stiffness, std::min(r->spring_count, 4));
    }
}

void Std_DefineSpringCond(double x, int a, int b, double k) {
    using namespace std_element;
    // Tested before the node lookup, so that a refused spring does not split an element.
    if (a < 0 || a >= RC_COUNT || b < 0 || b >= RC_COUNT || !M().active[a] || !M().active[b] || k == 0) return;
    SolverElement* e = Node_Or_Message(x, "ClcBort_DefineSpringCond: x out of Range\n");
    if (!e) return;
    Interpolate_Element_Section(*e);
    StdElementRecord& r = *Std_Own_Record(*e);
    if (r.spring_count >= 4) return;
    // Positions are stored, not component numbers, so springs must be defined after the problem.
    // Boundary_Stiffness and Condition_Results use them directly as indices.
    r.spring_first[r.spring_count] = M().position[a];
    r.spring_second[r.spring_count] = M().position[b];
    r.spring_stiffness[r.spring_count] = k;
    // The record is handed to the solver with its first spring only. Further springs go into the
    // same record, and registering it again would enter the condition twice.
    if (++r.spring_count == 1) ClcBort_DefineSpringCond(x, e->own);
}

namespace std_element {
namespace {
std::shared_ptr<StdLoadData> Load_Data(int shape, const std::array<double, RC_COUNT>& s,
                                       const std::array<double, RC_COUNT>& e) {
    auto p = New_Load_Data(shape);
    p->start = s;
    p->end = e;
    return p;
}
// The sign of the range does not matter. With a length unit of 0.001, ranges under 0.003 are
// refused and the line loads return -1.
bool Too_Short(double xa, double xe) { return std::fabs(xe - xa) < 3.0 * Solver_Length_Unit(); }
}  // namespace
}  // namespace std_element

int Std_DefinePointLoad(SolverLoadCaseRef lc, double x, const std::array<double, RC_COUNT>& values) {
    using namespace std_element;
    // The same values go to both ends, so Apply_Load_Factor finds them whichever side the load
    // sits on.
    return ClcBort_DefinePointLoad(lc, x, 1, Load_Data(LOAD_SHAPE_POINT, values, values));
}

int Std_DefineLinearLoad(SolverLoadCaseRef lc, double xa, double xe, const std::array<double, RC_COUNT>& start,
                         const std::array<double, RC_COUNT>& end) {
    using namespace std_element;
    if (Too_Short(xa, xe)) return -1;
    return ClcBort_DefineLineLoad(lc, xa, xe, Load_Data(LOAD_SHAPE_LINEAR, start, end));
}

int Std_DefineTemperatureLoad(SolverLoadCaseRef lc, double xa, double xe,
                              const std::array<double, RC_COUNT>& values) {
    using namespace std_element;
    if (Too_Short(xa, xe)) return -1;
    // The difference is the same at both ends of the range: it stays
    // constant along the piece however the piece is split later.
    return ClcBort_DefineLineLoad(lc, xa, xe, Load_Data(LOAD_SHAPE_TEMPERATURE, values, values));
}

int Std_DefineSelfWeightLoad(SolverLoadCaseRef lc, double xa, double xe,
                             const std::array<double, RC_COUNT>& values, int part) {
    using namespace std_element;
    if (Too_Short(xa, xe)) return -1;
    // Part 2 is the left and part 3 the right reinforcement; any other number means the main
    // section. The areas are multiplied in later, per element, by On_Load_Added.
    const int shape = part == 2 ? LOAD_SHAPE_SELF_WEIGHT_LEFT
                                : (part == 3 ? LOAD_SHAPE_SELF_WEIGHT_RIGHT : LOAD_SHAPE_SELF_WEIGHT_MAIN);
    return ClcBort_DefineLineLoad(lc, xa, xe, Load_Data(shape, values, values));
}

int Std_DefineSupportDisplacement(SolverLoadCaseRef lc, double x, const std::array<double, RC_COUNT>& values) {
    using namespace std_element;
    return ClcBort_DefineStuev(lc, x, Load_Data(LOAD_SHAPE_SUPPORT_DISPLACEMENT, values, values));
}

SolverRecordPtr Get_Section_Owner(const SolverElement* e) {
    using namespace std_element;
    if (!e) return nullptr;
    // Reads the section and not the element's own record, so an element without a section gives
    // null even if its record exists.
    const StdElementRecord* s = Record(e->section);
    return s ? s->owner : nullptr;
}

namespace {
// Imperfection n is the load case with the id IMPERFECTION_ID_BASE + n. The
// load-case library exports the same number under this name; it is kept
// out of this library's headers so that both can be included together.
constexpr int IMPERFECTION_ID_BASE = 50000;
}  // namespace

bool Is_Imperfection_Id(int id) { return id > IMPERFECTION_ID_BASE; }
// The base itself is no imperfection: 50003 gives 3, while 50000 and below give -1. Numbers
// therefore count from 1.
int Get_Imperfection_Number_Of_Id(int id) { return id > IMPERFECTION_ID_BASE ? id - IMPERFECTION_ID_BASE : -1; }
int Imperfection_To_Id(int n) { return n + IMPERFECTION_ID_BASE; }
int Imperfection_To_Load_Case_Id(int n) { return n + IMPERFECTION_ID_BASE; }
