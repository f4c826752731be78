// Writes a component of many equal spans for the report benchmarks: the
// two-span example's beam (its section, supports, actions and checks) with
// the second span repeated until the beam has the asked number of spans; the
// loads that ran to the last support run to the new last support.
//
//   bench_make_span_component 20 examples/two-span/beam-.INP out/beam-.INP
//
// The component bench/twenty-span/beam-.INP was made so (20 spans of 6 m).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/component_files.h"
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SPANS INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    const int spans = std::atoi(argv[1]);
    if (spans < 2 || spans > 100) {
        std::fprintf(stderr, "spans: 2 to 100\n");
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
    if (Write_Settled_Component(argv[3]) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("%d spans: %s\n", new_last_node, argv[3]);
    return 0;
}
