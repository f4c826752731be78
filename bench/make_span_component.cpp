// Writes a component of many equal spans for the report benchmarks: the
// beam of a component (its section, supports, actions and checks) with its
// last span repeated until the beam has the asked number of spans; the loads
// that ran to the last support run to the new last support. A fourth
// argument asks for that many load cases in all: variable actions of three
// load cases each are added (the last one with fewer), each load case a
// uniform load on one bar or on the whole beam in turn.
//
//   bench_make_span_component 20 examples/two-span/beam-.INP out/beam-.INP
//   bench_make_span_component 5 examples/three-span-nailed/beam-.INP out/beam-.INP 40
//
// The component bench/twenty-span/beam-.INP was made by the first,
// bench/five-span-nailed/beam-.INP by the second.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/component_files.h"
#include "calc/bar_input.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/environment.h"
#include "shell/new_component.h"
#include "shell/setup.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s SPANS INPUT OUTPUT [LOAD_CASES]\n", argv[0]);
        return 2;
    }
    const int spans = std::atoi(argv[1]);
    if (spans < 2 || spans > 100) {
        std::fprintf(stderr, "spans: 2 to 100\n");
        return 2;
    }
    const int wanted_cases = argc == 5 ? std::atoi(argv[4]) : 0;
    if (argc == 5 && (wanted_cases < 1 || wanted_cases > 500)) {
        std::fprintf(stderr, "load cases: 1 to 500\n");
        return 2;
    }
    for (const char* v : {"DATA", "EXEC", "VUR_PROGRAM_PATH", "VUR_PRIVATE_DATA"}) setenv(v, BRTH_DATA_DIR, 1);
    if (!std::getenv("VUR_APPLICATION")) setenv("VUR_APPLICATION", "171", 1);
    std::string component = argv[3];
    const std::string suffix = "-.INP";
    if (component.size() > suffix.size() && component.compare(component.size() - suffix.size(), suffix.size(), suffix) == 0)
        component.resize(component.size() - suffix.size());
    Set_Component_Identification(component.c_str());
    Set_CurOb_Component(Get_Component_Identification());
    Init_App_State();
    std::FILE* f = std::fopen(argv[2], "rb");
    if (!f || Read_Input_File(f) != 0) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    std::fclose(f);
    // The bars of the spans; the last record of the chain is the closing
    // node (no length).
    int bars = Count_Bars();
    while (bars > 0 && Bar_At_Index(bars - 1)->length <= 0) --bars;
    if (bars < 2) {
        std::fprintf(stderr, "the component has fewer than two spans\n");
        return 1;
    }
    const int old_last_node = bars;
    const BeamBar* model = Bar_At_Index(bars - 1);
    BeamBar* last = Bar_At_Index(bars - 1);
    for (int k = bars; k < spans; ++k) {
        BeamBar* bar = Insert_Bar(last);
        *bar->element = *model->element;
        bar->length = model->length;
        last = bar;
    }
    Renumber_Bars();
    const int new_last_node = spans > bars ? spans : bars;
    for (const auto& action : Einw_Action_List()->actions)
        for (const auto& lc : action->load_cases)
            for (const auto& picture : lc->pictures)
                if (LineLoad* l = Line_Load_Of(picture.get())) {
                    if (l->anchor_e == old_last_node) l->anchor_e = new_last_node;
                    Update_Line_Load_Position(*l);
                }
    // Load cases added up to the number asked for.
    LoadModel* loads = Einw_Action_List().get();
    int cases = 0;
    for (const auto& action : loads->actions) cases += static_cast<int>(action->load_cases.size());
    int load_bars = Count_Bars();
    while (load_bars > 0 && Bar_At_Index(load_bars - 1)->length <= 0) --load_bars;
    for (int added = 0; cases < wanted_cases; ++added) {
        const int number = Max_Einw_Number(loads) + 1;
        Einwirkung* action = Add_Einw_To_List(loads, 1, 2, 1 + added % 8, Max_Einw_Id(loads) + 1, number,
                                              ("Einwirkung " + std::to_string(number)).c_str(), 0, nullptr);
        action->duration = 2;
        for (int k = 0; k < 3 && cases < wanted_cases; ++k, ++cases) {
            Lastfall* lc = Add_Lf_To_Einw(action, LF_ADDITIVE, k + 1, k + 1, ("lf" + std::to_string(cases + 1)).c_str(),
                                          0, nullptr, nullptr);
            // Bar by bar, then the whole beam.
            const int on = cases % (load_bars + 1);
            LineLoad* l = Line_Load_Of(Add_Lastbild_To_Lf(lc, LINE_LOAD_TYPE_ID, nullptr));
            l->kind = LOAD_LINE << 8 | SHAPE_UNIFORM;
            l->anchor_a = on < load_bars ? on : 0;
            l->anchor_e = on < load_bars ? on + 1 : load_bars;
            l->dist_a = l->dist_e = 0;
            l->qa = l->qe = 0.5 + 0.1 * (cases % 10);
            l->load_target = PART_MAIN_BEAM;
            Update_Line_Load_Position(*l);
        }
    }
    if (Write_Settled_Component(argv[3]) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("%d spans, %d load cases: %s\n", new_last_node, cases, argv[3]);
    return 0;
}
