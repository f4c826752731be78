#pragma once
// The standard beam element and the definition layer on top of the solver
// core: problem flags, sections of a main beam and two reinforcements,
// supports, hinges, springs between components and loads per component.
//
// Sign rules: w in the direction of the loads, rotation counted against the
// slope (theta = -dw/dx), EI dtheta/dx = M, dM/dx = V, dV/dx = -q.

#include <array>
#include <memory>

#include "solver/solver.h"

// Problem flags.
enum STD_PROBLEM_FLAG {
    STD_MAIN_BENDING = 1, STD_LATERAL_BENDING = 2, STD_ST_VENANT_TORSION = 4, STD_AXIAL = 8,
    STD_WARPING_TORSION = 16, STD_LEFT_REINFORCEMENT = 0x20, STD_RIGHT_REINFORCEMENT = 0x40
};

// Load shapes of StdLoadData.
enum LOAD_SHAPE {
    LOAD_SHAPE_POINT = 1, LOAD_SHAPE_LINEAR = 2, LOAD_SHAPE_TEMPERATURE = 3,
    LOAD_SHAPE_SUPPORT_DISPLACEMENT = 4, LOAD_SHAPE_SELF_WEIGHT_MAIN = 10,
    LOAD_SHAPE_SELF_WEIGHT_LEFT = 11, LOAD_SHAPE_SELF_WEIGHT_RIGHT = 12
};

// One load definition, shared by all solver load pieces made from it; the
// element's share of a load has the same layout.
struct StdLoadData : SolverRecord {
    int shape = 0;
    std::array<double, RC_COUNT> start{};
    std::array<double, RC_COUNT> end{};
};

// What the caller fills for one section range (m, m2, m4, kN/m2, 1/K).
// Entries: 0,1 xa,xe; 2,3 E,G; 4 alphaT; 5,6 further values; 7,8 a further
// value at start and end; 9,10 h; 11-14 A,Iy,Iz,It at the start; 15-18 at
// the end; 19,20 warping constant; 29,30 E, alphaT of the left
// reinforcement; 31-33 its h,A,I at the start, 34-36 at the end; 37-44 the
// same for the right reinforcement; 45,46 shear area kappa*A (<= 0: none).
struct StdSectionInput {
    std::array<double, 47> v{};
    SolverRecordPtr owner;
};
enum STD_SECTION_ENTRY {
    SI_XA = 0, SI_XE = 1, SI_E = 2, SI_G = 3, SI_ALPHA_T = 4, SI_H_START = 9, SI_H_END = 10,
    SI_A_START = 11, SI_IY_START = 12, SI_IZ_START = 13, SI_IT_START = 14, SI_A_END = 15,
    SI_IY_END = 16, SI_IZ_END = 17, SI_IT_END = 18, SI_IW_START = 19, SI_IW_END = 20,
    SI_LEFT = 29, SI_RIGHT = 37, SI_SHEAR_AREA_START = 45, SI_SHEAR_AREA_END = 46
};
// Offsets within a reinforcement block (SI_LEFT + ..., SI_RIGHT + ...).
enum STD_REINFORCEMENT_ENTRY { SR_E = 0, SR_ALPHA_T = 1, SR_H_START = 2, SR_A_START = 3, SR_I_START = 4,
                               SR_H_END = 5, SR_A_END = 6, SR_I_END = 7 };

struct StdReinforcement {
    double E = 0, alpha_t = 0, h_s = 0, h_e = 0, A_s = 0, A_e = 0, I_s = 0, I_e = 0;
};

// Flags of a load-case state of an element (the state's parts are laid out
// in std_element_internal.h).
enum STD_STATE_FLAG { STATE_DISTRIBUTED = 2, STATE_POINT = 4, STATE_PRESCRIBED = 8, STATE_TEMPERATURE = 16 };

// The section record of a range, the element's own record and the carrier
// of the element's start-node conditions.
struct StdElementRecord : SolverRecord {
    int varies = 0;
    int spring_count = 0;
    int hinge_count = 0;
    int state_count = 0;
    int state_capacity = 0;
    std::array<int, 4> spring_first{}, spring_second{};
    std::array<double, 4> spring_stiffness{};
    double E = 0, G = 0, x0 = 0, length = 0, alpha_t = 0;
    double aux_s = 0, aux_e = 0;  // carried and interpolated, not used
    double h_s = 0, h_e = 0;
    double further1 = 0, further2 = 0;  // carried, not used
    double A_s = 0, Iy_s = 0, Iz_s = 0, It_s = 0, Iw_s = 0;
    double A_e = 0, Iy_e = 0, Iz_e = 0, It_e = 0, Iw_e = 0;
    StdReinforcement left, right;
    double kA_s = -1, kA_e = -1;
    std::array<double, RC_COUNT> release{};  // -1 none, else r = (1 - c)/c
    std::array<double, RC_COUNT> support{};  // > 0 spring, < 0 fixed, 0 free
    // c_w, w step factors of rows 1,2,3, theta step factor of row 0, c_theta,
    // theta step factors of rows 2,3.
    std::array<double, 8> hinge{};
    std::array<double, 16> main{}, lateral{}, warping{}, left_m{}, right_m{};
    std::array<double, 4> axial{}, torsion{};
    std::vector<double> matrix;  // 2d x 2d element matrix
    // Per load case: flags, end values and the index of its block of load
    // terms in load_states (-1: no load on this element).
    std::vector<int> state_flags;
    std::vector<double> end_states;
    std::vector<int> load_state_index;
    std::vector<double> load_states;
    SolverRecordPtr owner;
    StdElementRecord() { release.fill(-1.0); }
};

// The element's own record (null when none).
StdElementRecord* Std_Own_Record(const SolverElement& e);

// Problem state of the standard element (set by Std_DefineProblem_Ex).
struct StdElementModuleState {
    int flags = 0;
    int dofs = 0;
    std::array<int, RC_COUNT> position{};
    std::array<int, RC_COUNT> active{};
    std::array<int, 4> main_idx{}, lateral_idx{}, warping_idx{}, left_idx{}, right_idx{};
    std::array<int, 2> axial_idx{}, torsion_idx{};
    ElementHookTable hooks;
    int step = 0;
    int load_case_count = 0;
};
extern StdElementModuleState Std_Element_Module;

// The hook table of the standard element.
ElementHookTable Std_Element_Hook_Table();

// --- definition layer --------------------------------------------------------

SolverElement* Std_DefineProblem(int flags, double L);
SolverElement* Std_DefineProblem_Ex(int flags, double L, const ElementHookTable* hooks);
void Init_Section_Input(StdSectionInput& input);
void Std_DefineSection(const StdSectionInput& input);
void Std_DefineBoundCond(double x, const std::array<double, RC_COUNT>& values);
void ClcBort_DefineGeleCond(double x, const std::array<double, RC_COUNT>& releases);
void Std_DefineSpringCond(double x, int component_a, int component_b, double k);
// Multiplies the stiffness of every spring between components (of
// Std_DefineSpringCond) by f, e.g. to change the slip state of the joints
// between two solves of the same system.
void Std_ScaleSpringConds(double f);
int Std_DefinePointLoad(SolverLoadCaseRef lc, double x, const std::array<double, RC_COUNT>& values);
int Std_DefineLinearLoad(SolverLoadCaseRef lc, double xa, double xe, const std::array<double, RC_COUNT>& start,
                         const std::array<double, RC_COUNT>& end);
int Std_DefineTemperatureLoad(SolverLoadCaseRef lc, double xa, double xe,
                              const std::array<double, RC_COUNT>& values);
int Std_DefineSelfWeightLoad(SolverLoadCaseRef lc, double xa, double xe,
                             const std::array<double, RC_COUNT>& values, int part);
int Std_DefineSupportDisplacement(SolverLoadCaseRef lc, double x, const std::array<double, RC_COUNT>& values);
// The owner stored with the element's section; null without one.
SolverRecordPtr Get_Section_Owner(const SolverElement* e);

// Imperfection numbering: imperfection n is the load case with the id
// 50000 + n. The load-case library applies these to its records' ids.
bool Is_Imperfection_Id(int id);
int Get_Imperfection_Number_Of_Id(int id);  // id - 50000, else -1
int Imperfection_To_Id(int n);
int Imperfection_To_Load_Case_Id(int n);
