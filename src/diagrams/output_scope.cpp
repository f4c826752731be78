// The output scope of the screen: after every check run and after the screen
// selection was edited, the items of the result menus are switched on or off by
// the screen output list and by the results that are available.

#include "diagrams/output_scope.h"

#include <algorithm>

#include "calc/calc_driver.h"
#include "checks/check_runs.h"
#include "diagrams/result_menus.h"
#include "diagrams/selection_query.h"
#include "model/norm.h"

namespace {

// Selector of the screen output list.
constexpr int SCREEN_LIST = 1;

// Table lengths of the check-view slots 1 to 4 by design code (slot 0, the
// utilisation view, is scoped as the utilisation menu).
constexpr std::size_t EC5_SLOT_LENGTHS[5] = {0, 38, 8, 16, 4};
constexpr std::size_t DIN1052_SLOT_LENGTHS[5] = {0, 38, 5, 4, 16};

}  // namespace

void Apply_Output_Scope_To_Menu(ResultMenu* menu, std::span<const OutputScopeEntry> table, int available) {
    if (!menu) return;
    const std::size_t n = std::min(menu->items.size(), table.size());
    for (std::size_t i = 0; i < n; ++i) {
        const OutputScopeEntry& e = table[i];
        ResultMenuItem& item = menu->items[i];
        if (e.mode == -1 || (available & e.required) != e.required || e.key < 0)
            item.state = 0;
        else
            item.state = Psl_Is_Selected(SCREEN_LIST, e.key) ? 1 : 0;
    }
}

std::vector<OutputScopeEntry> Output_Scope_Table(const ResultMenu& menu, std::size_t length) {
    std::vector<OutputScopeEntry> table;
    const std::size_t n = std::min(menu.items.size(), length);
    table.reserve(n);
    for (std::size_t i = 0; i < n; ++i) table.push_back(OutputScopeEntry{menu.items[i].key, -1, 0, 0});
    return table;
}

void Apply_Output_Scope() {
    const int available = Get_Result_Availability_Flags();
    auto apply = [available](ResultMenu* menu, std::size_t length) {
        if (!menu) return;
        const std::vector<OutputScopeEntry> table = Output_Scope_Table(*menu, length);
        Apply_Output_Scope_To_Menu(menu, table, available);
    };
    const ResultMenuState& s = Result_Menu_State();
    apply(s.Load_Case_Result_Menu, 13);
    apply(s.Action_Result_Menu, 13);
    apply(s.System_Result_Menu, 2);
    const std::size_t* lengths = nullptr;
    if (s.Check_View_Code == CHECK_CODE_EC5) lengths = EC5_SLOT_LENGTHS;
    else if (s.Check_View_Code == CHECK_CODE_DIN1052) lengths = DIN1052_SLOT_LENGTHS;
    if (!lengths) return;
    const auto& views = Check_Run_State().Check_Result_Views;
    for (std::size_t slot = 1; slot < views.size(); ++slot)
        if (views[slot]) apply(Check_View_Menu(views[slot]), lengths[slot]);
}

void Install_Output_Scope() { Design_Check_Hooks().apply_output_scope = [] { Apply_Output_Scope(); }; }
