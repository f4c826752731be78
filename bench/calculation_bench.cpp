// The whole calculation of a component as a recalculation after an edit
// runs it: the three-span nailed girder of examples/three-span-nailed
// scaled to five spans (4.5 / 5.0 / 4.5 / 5.0 / 4.5 m, the hinge 1.0 m into
// the second span, the third support elastic), nailed T-section by the gamma
// method, 12 actions with 40 load cases in all (every load case on one span
// or on the whole beam), result and check points every 0.1 m.
//
// BM_Recalculation_With_Print_List  one edit (a load value changed, so
//                                   the collectives are generated again)
//                                   and the whole run: model to the
//                                   solver, solve, collectives, design
//                                   checks, print list into memory (its
//                                   result part goes to its file, in
//                                   /dev/shm where there is one)
// BM_Calculation_With_Checks        the same run without the print list
// BM_Calculation_Without_Checks     the same run with the design checks
//                                   switched off and no print list: model
//                                   to the solver, the solve, the
//                                   envelopes of the actions and the
//                                   result views
// BM_Bare_Solve                     the solve alone of the system the
//                                   calculation defined: subdivision,
//                                   assembly, elimination, result points
//
// Counters of BM_Recalculation_With_Print_List (CPU seconds per run):
// "collectives" the
// load collectives (their generation where the check set has rules of
// generation, and their envelopes over the load cases for every check
// pass), "checks" the design check run less the envelopes, "print_list" the
// print list into memory, and "solve" the rest of the calculation (model to
// the solver, solve, action envelopes, result views).

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/component_files.h"
#include "calc/bar_input.h"
#include "calc/calc_driver.h"
#include "checks/check_runs.h"
#include "checkset/lkomgen_data.h"
#include "loads/loadmodel.h"
#include "materials/fastener_catalogue.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/input_file.h"
#include "model/loads.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "printlist/kav_stream.h"
#include "report/print_list.h"
#include "shell/new_component.h"
#include "shell/setup.h"
#include "shell/startup.h"
#include "solver/solver.h"

namespace {

// The thread's CPU time (s): the machine is shared, so wall-clock phases
// would count the waits for other processes.
double Cpu_Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

constexpr double Spans[5] = {4.5, 5.0, 4.5, 5.0, 4.5};
constexpr int Actions = 12;
constexpr int Load_Cases = 40;

// Time spent during one run (seconds): generating collectives (rules of
// generation, when the check set has them), forming the envelopes of the
// collectives over the load cases, and the whole check run.
double Generation_Time = 0, Envelope_Time = 0, Check_Time = 0;
int (*Generate)(CalcLkomGen*, LkomGenRuleData*, int) = nullptr;

int Timed_Generate(CalcLkomGen* rule, LkomGenRuleData* data, int all) {
    const double t0 = Cpu_Now();
    const int r = Generate(rule, data, all);
    Generation_Time += Cpu_Now() - t0;
    return r;
}

// The check run of DIN EN 1995 as the driver runs it, with the envelope
// source timed.
void Timed_Check_Run() {
    const double t0 = Cpu_Now();
    DesignCodeContext ctx = EC5_Context();
    const EnvelopeSource source = ctx.envelopes;
    ctx.envelopes.calc = [source](const CalcLkom& c) {
        const double t = Cpu_Now();
        const int r = source.calc(c);
        Envelope_Time += Cpu_Now() - t;
        return r;
    };
    ctx.envelopes.fill = [source](ResultBuffer& b, ResultBlock& k, bool left, bool right) {
        const double t = Cpu_Now();
        source.fill(b, k, left, right);
        Envelope_Time += Cpu_Now() - t;
    };
    Run_Design_Check_Run(ctx);
    Check_Time += Cpu_Now() - t0;
}

void Uniform(Lastfall* lc, double q, int from_node, int to_node) {
    LineLoad* l = Line_Load_Of(Add_Lastbild_To_Lf(lc, LINE_LOAD_TYPE_ID, nullptr));
    l->kind = LOAD_LINE << 8 | SHAPE_UNIFORM;
    l->anchor_a = from_node;
    l->anchor_e = to_node;
    l->dist_a = l->dist_e = 0;
    l->qa = l->qe = q;
    l->load_target = PART_MAIN_BEAM;
    Update_Line_Load_Position(*l);
}

Lastfall* First_Case = nullptr;

void Make_Component() {
    Make_New_Component_Model();
    // Nodes: supports at the span ends, the hinge 1.0 m into the second span.
    BeamBar* bar = Bar_At_Index(0);
    bar->length = Spans[0];
    for (int s = 1; s < 5; ++s) {
        if (s == 1) {
            BeamBar* b = Insert_Bar(bar);
            b->length = 1.0;
            b->element->fixity = {FIXITY_RIGID, FIXITY_NONE, FIXITY_NONE};
            b->element->translation_on = {1, 0, 0};
            BeamBar* h = Insert_Bar(b);
            h->length = Spans[1] - 1.0;
            Clear_Bar_Support(h);
            h->element->hinge = 1;
            h->element->hinge_degree = 100;
            bar = h;
        } else {
            bar = Insert_Bar(bar);
            bar->length = Spans[s];
            bar->element->fixity = {FIXITY_RIGID, FIXITY_NONE, FIXITY_NONE};
            bar->element->translation_on = {1, 0, 0};
            if (s == 2) {
                bar->element->fixity[0] = FIXITY_SPRING;
                bar->element->springs[0] = 4000;
            }
        }
    }
    Renumber_Bars();
    for (int i = 0; i < Count_Bars(); ++i) {
        TimberElement& e = *Bar_At_Index(i)->element;
        e.support_width = 120;
        e.fastener_kind = kFastenerNail;
        e.d = 5.5;
        e.l = 140;
        e.rows = 3;
        e.a2 = 30;
        e.distances[0] = 0.07;
    }
    ComponentSettings& s = Component_Settings();
    s.Input_Assistant_Pending = 0;
    s.service_class = 1;
    s.section_kind = 3;
    s.material_type = {0, 0, 0};
    s.grade = {5, 5, 5};
    s.part_width = {12, 30, 0};
    s.part_height = {24, 5, 0};
    s.part_effective_width = {12, 30, 0};
    s.section_width = 30;
    s.section_height = 29;

    // Nodes of the span ends: 0, 1, 3, 4, 5, 6 (node 2 is the hinge).
    const int span_nodes[6] = {0, 1, 3, 4, 5, 6};
    LoadModel* model = Einw_Action_List().get();
    int made = 0;
    for (int a = 0; a < Actions; ++a) {
        const bool permanent = a == 0;
        const int psi_type = permanent ? 0 : 1 + (a - 1) % 8;
        Einwirkung* action = Add_Einw_To_List(model, permanent ? 0 : 1, permanent ? 1 : 2, psi_type,
                                              Max_Einw_Id(model) + 1, Max_Einw_Number(model) + 1,
                                              ("Einwirkung " + std::to_string(a + 1)).c_str(), 0, nullptr);
        action->duration = permanent ? 0 : 2;
        // 4 load cases for the permanent action and three variable ones,
        // 3 for the other eight: 40 in all.
        const int cases = a < 4 ? 4 : 3;
        for (int k = 0; k < cases; ++k, ++made) {
            Lastfall* lc = Add_Lf_To_Einw(action, LF_ADDITIVE, 1, 1, ("lf" + std::to_string(made + 1)).c_str(), 0,
                                          nullptr, nullptr);
            if (!First_Case) First_Case = lc;
            const int span = made % 6;   // 0-4 one span, 5 the whole beam
            if (span == 5)
                Uniform(lc, 0.5 + 0.1 * a, 0, 6);
            else
                Uniform(lc, 1.0 + 0.1 * a, span_nodes[span], span_nodes[span + 1]);
        }
    }
}

struct Setup {
    std::filesystem::path folder;
    Setup() {
        // The component's files in memory where the machine has a memory
        // file system: the print list's result part is written to its file,
        // and a disk would time the disk.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        folder = base / ("brth_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        for (const char* v : {"DATA", "EXEC", "VUR_PROGRAM_PATH", "VUR_PRIVATE_DATA"}) setenv(v, BRTH_DATA_DIR, 1);
        setenv("TEMP", folder.c_str(), 1);
        // The user's own national-annex sets, as the wrapper gives them.
        const std::filesystem::path ruda = folder / "ruda";
        std::filesystem::create_directories(ruda);
        setenv("RUDA", ruda.c_str(), 1);
        setenv("VUR_APPLICATION", "172", 1);
        const std::string component = (folder / "beam").string();
        Set_Component_Identification(component.c_str());
        Set_CurOb_Component(Get_Component_Identification());
        Init_App_State();
        Make_Component();
        // Saved and read back as a component file is: the check set's
        // collectives are formed as for a component opened in the program.
        const std::string input = (folder / "beam-.INP").string();
        if (Write_Settled_Component(input) != 0) std::abort();
        std::FILE* f = std::fopen(input.c_str(), "rb");
        if (!f || Read_Input_File(f) != 0) std::abort();
        std::fclose(f);
        First_Case = Einw_Action_List()->actions.at(0)->load_cases.at(0).get();
        Generate = LkomGen_Hooks().generate;
        LkomGen_Hooks().generate = Timed_Generate;
        Design_Check_Hooks().run_ec5 = Timed_Check_Run;
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Setup& The_Setup() {
    static Setup setup;
    return setup;
}

// The edit before every run: the first load case's value changes.
void Edit(int i) {
    for (auto& p : First_Case->pictures)
        if (LineLoad* l = Line_Load_Of(p.get())) l->qa = l->qe = 1.0 + 0.01 * (i % 2);
}

void BM_Recalculation_With_Print_List(benchmark::State& state) {
    The_Setup();
    double collectives = 0, checks = 0, print = 0, solve = 0;
    std::size_t print_bytes = 0;
    int i = 0;
    for (auto _ : state) {
        Edit(++i);
        Generation_Time = Envelope_Time = Check_Time = 0;
        const double t0 = Cpu_Now();
        const int solved = Run_Calculation();
        const double t1 = Cpu_Now();
        KavStream stream;
        Dru_Write_Print_List(&stream, PRINT_LIST_SAVE, solved);
        const double t2 = Cpu_Now();
        print_bytes = stream.Text().size();
        // Generation runs inside the check run or before it.
        collectives += Generation_Time + Envelope_Time;
        checks += Check_Time - Envelope_Time;
        print += t2 - t1;
        solve += (t1 - t0) - Check_Time - Generation_Time;
        if (!solved) state.SkipWithError("the calculation failed");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["solve"] = solve / n;
    state.counters["collectives"] = collectives / n;
    state.counters["checks"] = checks / n;
    state.counters["print_list"] = print / n;
    state.counters["print_bytes"] = static_cast<double>(print_bytes);
}
BENCHMARK(BM_Recalculation_With_Print_List)->Unit(benchmark::kMillisecond);

void BM_Calculation_With_Checks(benchmark::State& state) {
    The_Setup();
    int i = 0;
    for (auto _ : state) {
        Edit(++i);
        benchmark::DoNotOptimize(Run_Calculation());
    }
}
BENCHMARK(BM_Calculation_With_Checks)->Unit(benchmark::kMillisecond);

void BM_Calculation_Without_Checks(benchmark::State& state) {
    The_Setup();
    auto checks = Design_Check_Hooks().run_ec5;
    Design_Check_Hooks().run_ec5 = nullptr;
    int i = 0;
    for (auto _ : state) {
        Edit(++i);
        benchmark::DoNotOptimize(Run_Calculation());
    }
    Design_Check_Hooks().run_ec5 = checks;
}
BENCHMARK(BM_Calculation_Without_Checks)->Unit(benchmark::kMillisecond);

void BM_Bare_Solve(benchmark::State& state) {
    The_Setup();
    if (!Run_Calculation()) state.SkipWithError("the calculation failed");
    for (auto _ : state) benchmark::DoNotOptimize(ClcBort_Solve_System(Solver_Default_Divisions, Solver_Result_Step));
}
BENCHMARK(BM_Bare_Solve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
