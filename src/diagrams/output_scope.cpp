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

// The result availability flags each item of a menu place needs, in item
// order (1 left and 2 right reinforcement, 4 either side, 0x10/0x20 timber
// and 0x40/0x80 steel on the left/right, 0x100 load-bearing, 0x200 to 0x1000
// deflections, 0x4000 any check, 0x10000 fire, 0x80000 built-up section).
constexpr int LOAD_CASE_REQUIRED[] = {0, 0, 0, 1, 0, 2, 1, 0, 2, 1, 1, 2, 2};
constexpr int SYSTEM_REQUIRED[] = {16384, 16388};
constexpr int CAPACITY_REQUIRED[] = {1,   0,   2,   1,   0,   2,   272, 320, 256, 288, 384, 272, 320,
                                     256, 288, 384, 320, 384, 272, 256, 288, 272, 320, 256, 288, 384,
                                     256, 1,   1,   2,   2,   257, 258, 1,   2,   260, 0,   524544};
constexpr int DEFLECTION_EC5_REQUIRED[] = {1024, 1024, 2048, 2048, 4096, 4096, 8192, 512};
constexpr int DEFLECTION_DIN1052_REQUIRED[] = {1024, 1024, 2048, 2048, 512};
constexpr int QUASI_PERMANENT_DIN1052_REQUIRED[] = {4096, 4096, 8192, 4096};
constexpr int FIRE_REQUIRED[] = {0, 0, 65536, 65536, 65536, 65536, 1, 1, 2, 2, 65537, 65538, 65537, 2, 65540, 0};
constexpr int VIBRATION_REQUIRED[] = {0, 0, 0, 0};

// The places of the check-view slots 1 to 4 by design code (slot 0, the
// utilisation view, is scoped as the utilisation menu).
const std::span<const int> EC5_SLOTS[5] = {{}, CAPACITY_REQUIRED, DEFLECTION_EC5_REQUIRED, FIRE_REQUIRED,
                                           VIBRATION_REQUIRED};
const std::span<const int> DIN1052_SLOTS[5] = {{}, CAPACITY_REQUIRED, DEFLECTION_DIN1052_REQUIRED,
                                               QUASI_PERMANENT_DIN1052_REQUIRED, FIRE_REQUIRED};

}  // namespace

void Apply_Scope_Table(ResultMenu* menu, std::span<const OutputScopeEntry> table, int available) {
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

std::vector<OutputScopeEntry> Output_Scope_Table(const ResultMenu& menu, std::span<const int> required) {
    std::vector<OutputScopeEntry> table;
    const std::size_t n = std::min(menu.items.size(), required.size());
    table.reserve(n);
    for (std::size_t i = 0; i < n; ++i) table.push_back(OutputScopeEntry{menu.items[i].key, -1, 0, required[i]});
    return table;
}

int Availability_Mask = 0;

void Refresh_Availability_Mask() { Availability_Mask = Get_Result_Availability_Flags(); }

bool Is_Available(int bits) { return (Availability_Mask & bits) == bits; }

void Apply_Result_View_Scope() {
    Refresh_Availability_Mask();
    auto apply = [](ResultMenu* menu, std::span<const int> required) {
        if (!menu) return;
        const std::vector<OutputScopeEntry> table = Output_Scope_Table(*menu, required);
        Apply_Scope_Table(menu, table, Availability_Mask);
    };
    const ResultMenuState& s = Result_Menu_State();
    apply(s.Load_Case_Result_Menu, LOAD_CASE_REQUIRED);
    apply(s.Action_Result_Menu, LOAD_CASE_REQUIRED);
    apply(s.System_Result_Menu, SYSTEM_REQUIRED);
    const std::span<const int>* slots = nullptr;
    if (s.Check_View_Code == CHECK_CODE_EC5) slots = EC5_SLOTS;
    else if (s.Check_View_Code == CHECK_CODE_DIN1052) slots = DIN1052_SLOTS;
    if (!slots) return;
    const auto& views = Check_Run_State().Check_Result_Views;
    for (std::size_t slot = 1; slot < views.size(); ++slot)
        if (views[slot]) apply(Check_View_Menu(views[slot]), slots[slot]);
}

void Install_Output_Scope() { Design_Check_Hooks().apply_output_scope = [] { Apply_Result_View_Scope(); }; }
