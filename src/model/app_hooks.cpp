// The application's part in the beam model: what this program answers when the
// calculation driver, the object tree, the checks reader, the system graphics
// and the result-view list ask the model's fixed hooks.

#include "model/app_hooks.h"

#include "solver/solver.h"
#include "solver/std_element.h"

namespace {
SolverDefinitionHooks& solver_hooks() {
    static SolverDefinitionHooks h;
    return h;
}
}  // namespace

SolverDefinitionHooks& Solver_Definition_Hooks() { return solver_hooks(); }

void Define_Bar_Section_On_Solver(const BeamBar* bar) {
    if (!bar || !Next_Bar(bar)) return;  // the end node has no span
    StdSectionInput input;
    Init_Section_Input(input);
    if (solver_hooks().fill_section) solver_hooks().fill_section(*bar, input);
    Std_DefineSection(input);
    if (solver_hooks().define_start_conditions) solver_hooks().define_start_conditions(*bar);
}

void Define_Bar_Support_On_Solver(const BeamBar* bar) {
    if (!bar) return;
    std::array<double, RC_COUNT> boundary{};
    if (solver_hooks().fill_support && solver_hooks().fill_support(*bar, boundary)) Std_DefineBoundCond(bar->start_x, boundary);
}

int Solve_Beam_System(int subdivisions, double spacing) { return ClcBort_Solve_System(subdivisions, spacing); }

int Template_Suppress_Hook() { return 0; }

int Run_Line_Load_Sheet(LineLoad* load, int mode) {
    return solver_hooks().line_load_sheet ? solver_hooks().line_load_sheet(load, mode) : 0;
}

int Run_Point_Load_Sheet(PointLoad* load, int mode) {
    return solver_hooks().point_load_sheet ? solver_hooks().point_load_sheet(load, mode) : 0;
}

void Describe_Lastbild(const void* picture, std::string& buffer, int size) {
    buffer.clear();
    if (size <= 0 || !solver_hooks().describe_picture) return;
    buffer = solver_hooks().describe_picture(picture);
    if (buffer.size() > static_cast<std::size_t>(size - 1)) buffer.resize(static_cast<std::size_t>(size - 1));
}

void Bar_Display_Copy_Made(BeamBar*) {}
void Bar_Display_Copy_Deleting(BeamBar*) {}
int Load_Display_Copy_Enters_Panel(const void*) { return 1; }
void* Load_Display_Copy_Deleting(void* copy) { return copy; }

int Result_View_Caption_Hook(std::string* buffer, int size) {
    if (buffer && size > 0) buffer->clear();
    return 0;
}
