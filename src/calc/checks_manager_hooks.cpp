/*
 * Gives the checks manager its callbacks for sorting, counting and opening dialogs by assigning
 * them to the shared hooks object, and points the overview callback of the collectives' adoption
 * at the overview dialog.
 */
#include "calc/checks_manager_hooks.h"

#include "calc/lkom_adoption.h"
#include "calc/lkom_gen.h"
#include "calc/lkom_gen_dialog.h"
#include "calc/lkom_overview.h"
#include "calc/lkom_table_dialog.h"
#include "calc/user_extr_sheet.h"
#include "checkset/checks_manager.h"
#include "loads/loadmodel.h"

namespace {

int Count_Actions() { return Einw_Action_List() ? Count_Einw(Einw_Action_List().get()) : 0; }

// Counted anew at each call, so the number follows changes of the model; 0 without an action list.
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
    h.lkom_table_dialog = [](Nchw* check, NchwLkom* lkom) {
        // The collective's owner stands in when no check is given; with neither, the dialog gets a
        // null type.
        const Nchw* owner = check ? check : lkom ? lkom->owner : nullptr;
        Lkom_Table_Dialog(owner ? owner->type : nullptr, lkom);
    };
    h.lkom_overview_dialog = Lkom_Overview_For;
    h.generation_dialog = Lkom_Generation_For;
    h.list_generated = List_Generated_Lkoms;
    h.extr_table_dialog = [](Nchw* check, NchwExtr* rule) { Edit_User_Extr_Rule_Sheet(check, rule); };
    Lkom_Adoption_State().overview = [](const Nchw&) { Lkom_Overview_Dialog(); };
}
