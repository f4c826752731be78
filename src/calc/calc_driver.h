#pragma once
// One calculation: the beam model to the solver, one solve for all load
// cases, the envelopes of the actions, the design checks and the result-view
// list. Start_Calculation -> Run_Calculation is the only road.

#include <array>
#include <functional>
#include <string>
#include <vector>

struct BeamBar;
struct SolverMessage;

// ---- the calculation protocol ("CMSG.KAV", calc/calc_protocol.h)
// The driver's own lines go to the protocol and are kept in memory as well
// (Calc_Protocol_Log), which batch runs and tests read.
struct CalcProtocolLine {
    int message_class = 0;
    std::string text;  // code page 1252
};
std::vector<CalcProtocolLine>& Calc_Protocol_Log();
void Calc_Protocol_Write(int message_class, const std::string& line);

// ---- the design checks
// Filled by the design checks at start-up. Unset entries do nothing: until
// they are filled no check result exists.
// Filled by checks, diagrams and shell at start-up: calc cannot link the
// libraries above it.
struct DesignCheckHooks {
    // Clears the check-point arrays and the summary rows of the checks.
    std::function<void()> clear_check_points;
    // Resets the overall maxima and the state flag of the check runs.
    std::function<void()> reset_check_runs;
    // Detail check points as extra solver nodes.
    std::function<void()> add_detail_points;
    // Summary rows of a built-up section (variant 1) anew for a run.
    std::function<void()> reset_utilisation_rows;
    std::function<void()> run_ec5;
    std::function<void()> run_din1052;
    std::function<void()> apply_output_scope;
    // Shows the message list of the bars (connection messages) in a sheet
    // of its own; unset, the list's lines are logged (batch runs).
    std::function<void(const std::vector<std::string>& lines)> show_error_list;
    // Whether every value the checks of the last run computed is a finite
    // number; unset, the driver takes them as finite.
    std::function<bool()> results_finite;
};
DesignCheckHooks& Design_Check_Hooks();

// ---- state of the calculation
struct CalcState {
    int Checks_Present = 0;
    // 1 only after a calculation whose solve succeeded; a failed or empty
    // calculation leaves the results not current.
    int Results_Current = 0;
    // Serial of the last calculation (counts every run).
    int Run_Serial = 0;
    int Last_Solve_Result = 0;
    // Whether some bar has a left or a right reinforcement.
    int Any_Left = 0, Any_Right = 0;
    // Messages of the last run for the message sheet in batch runs.
    int Checks_Run = 0;
    // Spans whose main beam has no bending stiffness and no reinforcement
    // to carry it (a span without section): the system cannot be solved.
    int Spans_Without_Section = 0;
    // Why the last calculation gave no current results (UTF-8; empty after
    // a success and for a beam without length or loads, which is no error).
    std::string Failure_Reason;
};
CalcState& Calc_State();
void Reset_Calc_State();

// Installs the driver's definitions into the beam model's solver hooks.
void Install_Calculation_Hooks();

// Run by the main loop's Start_Calculation (start-up layer).
int Run_Calculation();
int Prepare_Calculation();
// Runs the design checks of the chosen code; with solved = 0 only the
// protocol and the message list are finished (no check runs on results
// that do not exist).
void Run_Design_Checks(int solved = 1);
int Reset_Calculation_Results();
void Show_Error_List_Sheet();
// The lines of the message list, one per entry (code page 850).
std::vector<std::string> Error_List_Lines();

// Text of the protocol line a failed solve leaves.
std::string Calc_Failed_Line();

// Whether the solver's results and the envelopes built from them hold only
// finite numbers.
bool Solver_Results_Finite();

// Runs `pass` on the system whose lateral reinforcements carry nothing, as
// in fire once their joints have given way: the system of the last
// calculation is solved again with the reinforcements' bending stiffness
// taken down to a vanishing fraction of its value (they follow the main
// beam, which carries every moment and shear force; the loads stay as they
// are), the support-zone correction applied and the envelopes built anew.
// Afterwards the stiffness, the results and the envelopes of the whole
// system are put back, whatever happened. 0 when that solve failed or gave
// numbers that are not finite, else what `pass` returned.
int Run_Without_Reinforcements(const std::function<int()>& pass);

// Runs `pass` on the system whose lateral reinforcements have their modulus
// scaled, as in fire while they count: each bar's left and right
// reinforcement (index 0 left, 1 right) takes the factor `factors` gives for
// the bar (a steel side k_E,theta at its temperature, DIN EN 1993-1-2, Table
// 3.1). Solved, put back and answered as `Run_Without_Reinforcements` does.
using ReinforcementStiffness = std::function<std::array<double, 2>(const BeamBar* bar)>;
int Run_With_Reinforcement_Stiffness(const ReinforcementStiffness& factors, const std::function<int()>& pass);

// Runs `pass` on the creep increments of a built-up girder's deflections:
// the system of the last calculation solved again with the final moduli of
// DIN EN 1995-1-1, 2.3.2.2 (1), each bar's effective bending stiffness of
// serviceability with its parts' and joints' creep (`BuiltUpValues::ser_fin`)
// and its webs' shear stiffness over 1 + kdef of the web, an elastic
// support over the creep of the bending beside it; its results less those of
// the initial system, load case by load case (the final deflection less the
// initial one, with the forces redistributed as the continuous girder
// creeps). Afterwards everything is put back as `Run_Without_Reinforcements`
// does; 0 when that solve failed or gave numbers that are not finite, else
// what `pass` returned.
int Run_On_Creep_Increments(const std::function<int()>& pass);
