// The result area and the graphics area of the main window as the result
// diagrams see them: which menu each shows, and what the window above lends the
// diagrams (its system graphic, its load graphics, its load scale and its paper
// colour).

#include "diagrams/result_area.h"

#include <cstddef>

#include "calc/result_views.h"
#include "checks/check_runs.h"
#include "diagrams/result_menus.h"

DiagramHostHooks& Diagram_Host_Hooks() {
    static DiagramHostHooks h;
    return h;
}

ResultMenu* Current_Graphics_Menu() { return Result_Menu_State().Section_Drawing_Menu; }

ResultMenu* Current_Result_Menu() {
    const ResultMenuState& s = Result_Menu_State();
    const int kind = Get_Current_View_Kind();
    switch (kind) {
    case VIEW_SYSTEM: return s.System_Result_Menu;
    case VIEW_LOAD_CASE: return s.Load_Case_Result_Menu;
    case VIEW_ACTION: return s.Action_Result_Menu;
    case VIEW_CHECK: {
        const int index = Get_Current_View_Index();
        const auto& views = Check_Run_State().Check_Result_Views;
        if (index < 0 || index >= Check_Result_View_Count() || static_cast<std::size_t>(index) >= views.size())
            return nullptr;
        return Check_View_Menu(views[static_cast<std::size_t>(index)]);
    }
    default: return nullptr;
    }
}
