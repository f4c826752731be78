// One calculation: the beam model to the solver, one solve for all load cases,
// the envelopes of the actions, the design checks and the result-view list.

#include "calc/calc_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/component_files.h"
#include "calc/bar_input.h"
#include "calc/calc_protocol.h"
#include "calc/lkom_gen_adapter.h"
#include "calc/load_input.h"
#include "calc/result_views.h"
#include "connections/conn_messages.h"
#include "combination/checkset.h"
#include "combination/envelope_hooks.h"
#include "model/action_graphics.h"
#include "loads/loadmodel.h"
#include "model/app_hooks.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "sheetdata/section_values.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "solver/std_element.h"

namespace {

constexpr int kProtocolMask = 6;
constexpr const char* kProtocolFile = "CMSG.KAV";

void Protocol_Open() {
    Calc_Protocol_Log().clear();
    // A protocol whose name does not fit the component's is not written
    // (never into the working folder instead).
    const std::optional<std::string> name = Component_Filename(kProtocolFile);
    if (name) Open_Calc_Protocol(kProtocolMask, name->c_str());
}

void Protocol_Close_And_Show() {
    Close_Calc_Protocol();
    const std::optional<std::string> name = Component_Filename(kProtocolFile);
    if (name) Show_Calc_Protocol(kProtocolMask, name->c_str(), "Berechnung");
}

void Fill_Solver_Definitions() {
    auto& h = Solver_Definition_Hooks();
    h.fill_section = [](const BeamBar& bar, StdSectionInput& out) {
        Define_Bar_Section_Input(bar, out);
        const bool main = out.v[SI_E] > 0 && out.v[SI_IY_START] > 0;
        const bool reinforced = (out.v[static_cast<int>(SI_LEFT) + SR_E] > 0 && out.v[static_cast<int>(SI_LEFT) + SR_I_START] > 0) ||
                                (out.v[static_cast<int>(SI_RIGHT) + SR_E] > 0 && out.v[static_cast<int>(SI_RIGHT) + SR_I_START] > 0);
        if (!main && !reinforced) ++Calc_State().Spans_Without_Section;
    };
    h.define_start_conditions = [](const BeamBar& bar) { Define_Bar_Hinges_And_Springs(bar); };
    h.fill_support = [](const BeamBar& bar, std::array<double, RC_COUNT>& out) {
        return Define_Bar_Support_Input(bar, out);
    };
}

// The reinforcements hang on the main beam by springs of the joints' slip
// modulus, defined with K_ser (Define_Bar_Hinges_And_Springs). The
// deformations of the load cases are those of K_ser; the forces are those
// of K_u = 2/3 K_ser (DIN EN 1995-1-1, 2.2.2(1) and 7.1(3)): the system is
// solved again with K_u and the deformations of the first solve are kept.
int Solve_Ultimate_Slip_State() {
    const SolverResultSet& first = Get_Beam_Results();
    const std::vector<double> serviceability = first.values;
    const int count = first.count, vpp = first.vpp;
    Std_ScaleSpringConds(2.0 / 3.0);
    if (!Solve_Prepared_System(Solver_Result_Step)) return 0;
    SolverResultSet& r = Beam_Results_For_Update();
    if (r.count != count || r.vpp != vpp || r.values.size() != serviceability.size()) return 0;
    for (int c = 0; c < RC_COUNT; ++c) {
        const int off = Get_Result_Component_Offset(c, 0);
        if (off < 0 || off >= vpp) continue;
        for (std::size_t i = static_cast<std::size_t>(off); i < r.values.size(); i += static_cast<std::size_t>(vpp))
            r.values[i] = serviceability[i];
    }
    return 1;
}

bool Empty_Beam() {
    const LoadCounts& c = Load_Counts();
    return Bar_List_State().Beam_Total_Length <= 0 || (c.Line_Load_Count <= 0 && c.Point_Load_Count <= 0);
}

}  // namespace

std::vector<CalcProtocolLine>& Calc_Protocol_Log() {
    static std::vector<CalcProtocolLine> log;
    return log;
}

void Calc_Protocol_Write(int message_class, const std::string& line) {
    Calc_Protocol_Log().push_back(CalcProtocolLine{message_class, line});
    Write_Calc_Protocol_Line(message_class, line);
}

DesignCheckHooks& Design_Check_Hooks() {
    static DesignCheckHooks h;
    return h;
}

CalcState& Calc_State() {
    static CalcState s;
    return s;
}

void Reset_Calc_State() {
    Calc_State() = CalcState{};
    Calc_Protocol_Log().clear();
    Reset_Load_Input();
    Reset_Bar_Values();
    Reset_Creep_Psi2_State();
}

void Install_Calculation_Hooks() {
    Fill_Solver_Definitions();
    Install_Lkom_Generation_Hooks();
    Install_Beam_Load_Types();
    Install_Envelope_Combination();
}

std::string Calc_Failed_Line() {
    return Cp850("Das System konnte nicht berechnet werden: keine Ergebnisse.");
}

namespace {

bool all_finite(const std::vector<double>& values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Marks the run as failed for `reason` (UTF-8), with the reason in the
// protocol.
void fail_run(const char* reason) {
    auto& st = Calc_State();
    if (!st.Failure_Reason.empty()) return;
    st.Failure_Reason = reason;
    // The protocol's lines are code page 850, as the solver's own.
    Calc_Protocol_Write(4, Cp850(reason));
}

}  // namespace

bool Solver_Results_Finite() {
    const SolverModuleState& s = Solver_Module;
    for (const SolverResultSet* r : {&s.Beam_Results, &s.Support_Results, &s.Condition_Results})
        if (!all_finite(r->values)) return false;
    const EnvelopeModuleState& e = Envelope_Module;
    for (const EnvelopeSetState* set : {&e.beam, &e.support, &e.condition})
        if (!all_finite(set->per_action) || !all_finite(set->combination)) return false;
    return true;
}

int Prepare_Calculation() {
    auto& st = Calc_State();
    auto& checks = Design_Check_Hooks();
    if (checks.reset_check_runs) checks.reset_check_runs();
    Clear_Conn_Message_Register();
    st.Any_Left = st.Any_Right = 0;
    if (checks.clear_check_points) checks.clear_check_points();
    // The solver reports to the protocol itself, message by message.
    Solver_Module.Solver_Message_Hook = Write_Calc_Message;
    Protocol_Open();
    Calc_Section_Values();
    Derive_Bar_Values();
    for (int i = 0; i + 1 < Count_Bars(); ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        if (!bar || !bar->element) continue;
        st.Any_Left |= bar->element->left.kind != REINF_NONE;
        st.Any_Right |= bar->element->right.kind != REINF_NONE;
    }
    Update_Result_Availability();
    int flags = STD_MAIN_BENDING;
    if (Component_Settings().Component_Variant == VARIANT_REINFORCED_BEAM) {
        if (st.Any_Left) flags |= STD_LEFT_REINFORCEMENT;
        if (st.Any_Right) flags |= STD_RIGHT_REINFORCEMENT;
    }
    st.Checks_Present = Nchw_Check_Set() ? 1 : 0;
    Std_DefineProblem(flags, Bar_List_State().Beam_Total_Length);
    // Companions and zones belong to this run only.
    Reset_Load_Input();
    Calc_Support_Edge_Positions();
    return 1;
}

int Run_Calculation() {
    auto& st = Calc_State();
    ++st.Run_Serial;
    st.Results_Current = 0;
    st.Last_Solve_Result = 0;
    st.Checks_Run = 0;
    st.Spans_Without_Section = 0;
    st.Failure_Reason.clear();
    // psi2 of creep is derived by this run's checks from its results.
    Reset_Creep_Psi2_State();
    // Generated collectives belong to the loads and checks they were made from.
    Invalidate_Generated_Lkoms_If_Changed();
    if (!Prepare_Calculation()) {
        Reset_Calculation_Results();
        return 0;
    }
    if (Empty_Beam()) {
        Reset_Calculation_Results();
        // The checks run on the empty results (they report what is missing).
        Run_Design_Checks(1);
        return 0;
    }
    const int spans = Count_Bars();
    for (int i = 0; i < spans; ++i) Define_Bar_Section_On_Solver(Bar_At_Index(i));
    for (int i = 0; i < spans; ++i) Define_Bar_Support_On_Solver(Bar_At_Index(i));
    if (Design_Check_Hooks().add_detail_points) Design_Check_Hooks().add_detail_points();
    LoadModel* model = Einw_Action_List().get();
    Reset_All_Load_Cases();
    if (st.Checks_Present) Drop_Permanent_Sum(model);
    else Build_Permanent_Sum(model);
    if (Bar_List_State().Beam_Total_Length > 0) Normalize_Line_Loads();
    ForEach_Lastbild(
        model,
        [](Lastbild& picture, std::span<const int>) {
            if (!picture.type || !picture.data) return 1;
            if (picture.type->type_id & 0x2) {
                if (const LineLoad* l = Line_Load_Of(&picture)) Define_Line_Load_On_Solver(*l);
            } else if (picture.type->type_id & 0x1) {
                if (const PointLoad* p = Point_Load_Of(&picture)) Define_Point_Load_On_Solver(*p);
            }
            return 1;
        },
        PICT_HELPER | PICT_PERMANENT_SUM);
    // A span without any section would leave its equations out and report
    // zero results as solved.
    int solved = 0;
    if (Calc_State().Spans_Without_Section > 0)
        fail_run("Ein Abschnitt hat keinen Querschnitt.");
    else
        solved = Solve_Beam_System(Solver_Default_Divisions, Solver_Result_Step);
    // A section, support or load the solver could not place was left out:
    // the system solved is not the one described.
    if (solved && !Solver_Module.Solver_Errors.empty()) {
        for (const std::string& line : Solver_Module.Solver_Errors) {
            std::string text = line;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            Calc_Protocol_Write(4, text);
        }
        fail_run("Querschnitte, Lager oder Lasten außerhalb des Systems wurden nicht berücksichtigt.");
        solved = 0;
    }
    // Reinforcements: the forces of the ultimate limit state with the
    // fasteners' ultimate slip moduli.
    if (solved && Component_Settings().Component_Variant == VARIANT_REINFORCED_BEAM && (st.Any_Left || st.Any_Right))
        solved = Solve_Ultimate_Slip_State();
    if (solved) {
        Build_Envelope_Sets();
        // An overflow or an undefined operation (a value beyond the range of
        // a double, 0/0) leaves no result to check against.
        if (!Solver_Results_Finite()) {
            fail_run("Die Ergebnisse enthalten ungültige Zahlen (unendlich oder unbestimmt).");
            solved = 0;
        }
    }
    st.Last_Solve_Result = solved;
    if (!solved) {
        // No check and no view works on results that do not exist.
        Calc_Protocol_Write(4, Calc_Failed_Line());
        if (st.Failure_Reason.empty()) st.Failure_Reason = "Das System konnte nicht berechnet werden.";
        Free_Envelopes();
    }
    Run_Design_Checks(solved);
    // Checks that computed a value that is no number give no verdict.
    if (!st.Failure_Reason.empty()) solved = 0;
    Build_Result_View_List();
    st.Results_Current = solved ? 1 : 0;
    return solved;
}

namespace {

// Runs `pass` on the system of the last calculation solved again after
// `alter` changed its element records (it returns what puts them back); the
// support-zone correction applied, then `after_solve` (unset: nothing)
// given the results before, and the envelopes built anew. Afterwards the
// records, the results and the envelopes of the system are put back,
// whatever happened. 0 when the solve or `after_solve` failed or the
// results are not finite, else what `pass` returned.
int Run_On_Altered_System(const std::function<std::function<void()>()>& alter,
                          const std::function<bool(const SolverResultSet& before)>& after_solve,
                          const std::function<int()>& pass) {
    SolverModuleState& s = Solver_Module;
    const SolverResultSet beam = s.Beam_Results, support = s.Support_Results, condition = s.Condition_Results;
    const SolverStatus status = s.Solver_Status;
    const void* combination = s.Solver_Result_Combination;
    const EnvelopeModuleState envelopes = Envelope_Module;
    const std::function<void()> restore = alter();
    int result = Solve_Prepared_System(Solver_Result_Step);
    if (result) {
        Apply_Support_Zone_Correction();
        if (after_solve && !after_solve(beam)) result = 0;
    }
    if (result) {
        Build_Envelope_Sets();
        result = Solver_Results_Finite() ? pass() : 0;
    }
    restore();
    s.Beam_Results = beam;
    s.Support_Results = support;
    s.Condition_Results = condition;
    s.Solver_Status = status;
    s.Solver_Result_Combination = combination;
    Envelope_Module = envelopes;
    return result;
}

// The bar whose span holds x (m); the last bar at the beam's end.
const BeamBar* Bar_Holding(double x) {
    const BeamBar* found = nullptr;
    for (int i = 0; i + 1 < Count_Bars(); ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        if (bar && (!found || bar->start_x <= x)) found = bar;
    }
    return found;
}

}  // namespace

int Run_With_Reinforcement_Stiffness(const ReinforcementStiffness& factors, const std::function<int()>& pass) {
    const auto alter = [&factors] {
        struct Kept {
            StdElementRecord* record;
            double left, right;
        };
        std::vector<Kept> kept;
        for (auto& element : Solver_Module.Solver_Element_List) {
            StdElementRecord* r = element ? Std_Own_Record(*element) : nullptr;
            if (!r) continue;
            const std::array<double, 2> f = factors(Bar_Holding(0.5 * (element->xa + element->xe)));
            kept.push_back({r, r->left.E, r->right.E});
            r->left.E *= f[0];
            r->right.E *= f[1];
        }
        return std::function<void()>([kept] {
            for (const Kept& k : kept) {
                k.record->left.E = k.left;
                k.record->right.E = k.right;
            }
        });
    };
    return Run_On_Altered_System(alter, nullptr, pass);
}

int Run_Without_Reinforcements(const std::function<int()>& pass) {
    // A reinforcement without stiffness would leave its equations singular;
    // this fraction keeps them solvable and its share of the forces far
    // below any printed digit.
    constexpr double kVanishing = 1e-6;
    return Run_With_Reinforcement_Stiffness([](const BeamBar*) { return std::array<double, 2>{kVanishing, kVanishing}; },
                                            pass);
}

int Run_On_Creep_Increments(const std::function<int()>& pass) {
    const auto alter = [] {
        struct Kept {
            StdElementRecord* record;
            double E, G;
            std::array<double, RC_COUNT> support;
        };
        std::vector<Kept> kept;
        auto take = [&](StdElementRecord* r, double x) {
            if (!r || std::any_of(kept.begin(), kept.end(), [r](const Kept& k) { return k.record == r; })) return;
            const BarDerivedValues* d = Get_Bar_Derived_Values(Bar_Holding(x));
            if (!d) return;
            const BuiltUpValues& v = d->built_up;
            kept.push_back({r, r->E, r->G, r->support});
            // The final moduli of DIN EN 1995-1-1, 2.3.2.2 (1): the bending
            // stiffness of the parts and joints with their creep, the webs'
            // shear with the web's kdef.
            const double bending = v.ser_fin.EI_ef > 0 && v.state[0].EI_ef > 0 ? v.ser_fin.EI_ef / v.state[0].EI_ef : 1.0;
            r->E *= bending;
            if (v.GA_web > 0) r->G /= 1 + v.kdef_web;
            // An elastic support creeps as the girder's bending beside it.
            for (double& c : r->support)
                if (c > 0) c *= bending;
        };
        for (auto& element : Solver_Module.Solver_Element_List) {
            if (!element) continue;
            const double x = 0.5 * (element->xa + element->xe);
            take(Std_Own_Record(*element), x);
            take(dynamic_cast<StdElementRecord*>(element->section.get()), x);
        }
        return std::function<void()>([kept] {
            for (const Kept& k : kept) {
                k.record->E = k.E;
                k.record->G = k.G;
                k.record->support = k.support;
            }
        });
    };
    // The increments: the final results less the initial ones, load case by
    // load case and point by point (the same points and load cases).
    const auto increments = [](const SolverResultSet& before) {
        SolverResultSet& now = Beam_Results_For_Update();
        if (now.values.size() != before.values.size()) return false;
        for (std::size_t i = 0; i < now.values.size(); ++i) now.values[i] -= before.values[i];
        return true;
    };
    return Run_On_Altered_System(alter, increments, pass);
}

void Run_Design_Checks(int solved) {
    auto& checks = Design_Check_Hooks();
    if (solved) {
        if (Calc_State().Last_Solve_Result) Apply_Support_Zone_Correction();
        if (Component_Settings().Component_Variant == VARIANT_BUILT_UP && checks.reset_utilisation_rows)
            checks.reset_utilisation_rows();
        if (Design_Code_Is_EC5()) {
            if (checks.run_ec5) {
                checks.run_ec5();
                Calc_State().Checks_Run = 1;
            }
        } else if (CurOb_Application_Number() != 71 && checks.run_din1052) {
            checks.run_din1052();
            Calc_State().Checks_Run = 1;
        }
        if (checks.apply_output_scope) checks.apply_output_scope();
        if (Calc_State().Checks_Run && checks.results_finite && !checks.results_finite())
            fail_run("Die Nachweise ergaben ungültige Zahlen (unendlich oder unbestimmt).");
    }
    Protocol_Close_And_Show();
    Show_Error_List_Sheet();
}

std::vector<std::string> Error_List_Lines() {
    std::vector<std::string> lines;
    const int variant = Component_Settings().Component_Variant;
    for (const ConnMessageEntry& e : Conn_Message_Register().entries) {
        std::string text = Get_Connection_Error_Text(e.code);
        if (text.empty()) text = "Meldung " + std::to_string(e.code);
        const char* part = Get_Part_Name(e.component);
        const std::string part_name = part ? part : "";
        const char* side = e.location == -1 ? "Anfang" : "Ende";
        char buf[400];
        if (variant == VARIANT_BUILT_UP) {
            const char* flange = e.component == 1 ? "Gurt oben" : "Gurt unten";
            if (e.code == CONN_A3T_TOO_SMALL)
                std::snprintf(buf, sizeof buf, "%s an Stab %d %s (%s)", text.c_str(), e.key, flange, side);
            else if (e.code == CONN_A1_TOO_SMALL || e.code == CONN_A2_TOO_SMALL)
                std::snprintf(buf, sizeof buf, "%s an Stab %d (%s)", text.c_str(), e.key, flange);
            else
                std::snprintf(buf, sizeof buf, "%s an Stab %d", text.c_str(), e.key);
        } else if (e.code == CONN_A3T_TOO_SMALL) {
            std::snprintf(buf, sizeof buf, "%s an Stab %d, %s (%s)", text.c_str(), e.key, part_name.c_str(), side);
        } else if (e.code == CONN_A1_TOO_SMALL || e.code == CONN_A2_TOO_SMALL) {
            std::snprintf(buf, sizeof buf, "%s an Stab %d, %d'te Verbindungsmittelspalte (%s)", text.c_str(), e.key,
                          e.location, part_name.c_str());
        } else {
            std::snprintf(buf, sizeof buf, "%s an Stab %d", text.c_str(), e.key);
        }
        lines.emplace_back(buf);
    }
    return lines;
}

void Show_Error_List_Sheet() {
    if (Conn_Message_Register().entries.empty()) return;
    const std::vector<std::string> lines = Error_List_Lines();
    if (Design_Check_Hooks().show_error_list) {
        Design_Check_Hooks().show_error_list(lines);
        return;
    }
    // Batch runs: the list goes to the log under its title.
    Platform_Log("Fehlermeldungen");
    for (const std::string& l : lines) Platform_Log(To_Utf8(l, CodePage::CP850));
}

int Reset_Calculation_Results() {
    Free_Envelopes();
    Calc_State().Results_Current = 0;
    return Build_Result_View_List();
}
