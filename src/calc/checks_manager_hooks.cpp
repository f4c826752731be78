#include "calc/checks_manager_hooks.h"

#include "calc/lkom_gen.h"
#include "checkset/checks_manager.h"
#include "loads/loadmodel.h"

namespace {

int Count_Actions() { return Einw_Action_List() ? Count_Einw(Einw_Action_List().get()) : 0; }

int Count_Load_Cases() {
    int n = 0;
    if (Einw_Action_List())
        for (auto& a : Einw_Action_List()->actions) n += Count_Lf(a.get());
    return n;
}

}  // namespace

void Install_Nchw_Manager_Hooks() {
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    h.sort_checks = Sort_Nchw_List;
    h.sort_extrs = Sort_Nchw_Extr_List;
    h.sort_lkoms = Sort_Nchw_Lkom_List;
    h.count_actions = Count_Actions;
    h.count_load_cases = Count_Load_Cases;
}
