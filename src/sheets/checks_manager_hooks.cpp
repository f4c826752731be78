// Fills the checks manager's hooks with the load-combination side's sorting of
// the editor lists and its collective, table and generation dialogs.

#include "sheets/checks_manager_hooks.h"

#include "calc/lkom_gen.h"
#include "checkset/checks_manager.h"
#include "checkset/edit_requests.h"
#include "checkset/editor_round_trips.h"
#include "combination/checkset.h"
#include "model/load_editing.h"
#include "sheets/lkom_adoption.h"
#include "sheets/lkom_gen_dialog.h"
#include "sheets/lkom_overview.h"
#include "sheets/lkom_table_dialog.h"
#include "sheets/user_extr_sheet.h"

namespace {

// The object tree's check items open the manager on their record.
int Edit_Check_Item_In_Manager(int kind, void* item) {
    // The kind alone decides what the untyped pointer is cast to, so the two must match; a wrong
    // pair is not noticed here. ITEM_CHECK_SET does not use the item.
    switch (kind) {
        case ITEM_CHECK_SET: return Edit_Nachweise_All();
        case ITEM_CHECK: return Edit_Nachweise(static_cast<CalcNchw*>(item));
        case ITEM_EXTREMISATION: return Edit_Nchw_CalcLkom(static_cast<CalcLkom*>(item));
        case ITEM_LOAD_COLLECTIVE: return Edit_Nchw_CalcExtr(static_cast<CalcExtr*>(item));
        case ITEM_GENERATION_RULE: return Edit_Nchw_LkomGen(static_cast<CalcLkomGen*>(item));
        // An entry is edited through the record that owns it. The owner is read from the item, so
        // the item must not be null here.
        case ITEM_EXTREMISATION_ENTRY: return Edit_Nchw_CalcLkom(static_cast<CalcLkomEntry*>(item)->owner);
        case ITEM_COLLECTIVE_ENTRY: return Edit_Nchw_CalcExtr(static_cast<CalcExtrEntry*>(item)->owner);
        default: return 0;
    }
}

}  // namespace

// Must run before the hooks it fills are called. It only assigns, so a second call sets the same
// functions again.
void Install_Nchw_Manager_Hooks() {
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    h.sort_checks = Sort_Nchw_List;
    h.sort_extrs = Sort_Nchw_Extr_List;
    h.sort_lkoms = Sort_Nchw_Lkom_List;
    h.sort_gens = Sort_Nchw_Gen_List;
    h.lkom_table_dialog = [](Nchw* check, NchwLkom* lkom) {
        // The check that was passed wins over the owner of the collective. With neither of them
        // the dialog gets a null type.
        const Nchw* owner = check ? check : lkom ? lkom->owner : nullptr;
        Lkom_Table_Dialog(owner ? owner->type : nullptr, lkom);
    };
    h.lkom_overview_dialog = Lkom_Overview_For;
    h.generation_dialog = Lkom_Generation_For;
    h.list_generated = List_Generated_Lkoms;
    h.extr_table_dialog = [](Nchw* check, NchwExtr* rule) { Edit_User_Extr_Rule_Sheet(check, rule); };
    ModelEditHooks& m = Model_Edit_Hooks();
    m.edit_actions = Edit_Einw;
    m.edit_action = Edit_Einw_Of;
    m.edit_load_case = Edit_Einw_Lf;
    m.edit_check_item = Edit_Check_Item_In_Manager;
    // The overview is opened without regard to the check handed over.
    Lkom_Adoption_State().overview = [](const Nchw&) { Lkom_Overview_Dialog(); };
}
