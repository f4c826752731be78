// Start-up wiring of the input sheets: what their picture buttons and option
// sheets open (actions editor, checks editor, national-annex selection, the
// detail check points, the scale factors, the selection trees and the result
// tables' editor) and the beam model's fastener layout hooks.

#include "sheets/sheet_hooks.h"

#include "checks/detail_points_sheet.h"
#include "checkset/editor_round_trips.h"
#include "checkset/nchw_sync.h"
#include "combination/checkset.h"
#include "diagrams/selection_tree.h"
#include "diagrams/startup_lists.h"
#include "model/load_editing.h"
#include "nad/nad_link.h"
#include "sheetdata/fastener_positions.h"
#include "sheets/print_sheets.h"
#include "sheets/settings_sheet.h"

namespace {

int (*scale_sheet)(ScaleSettings&) = nullptr;

}  // namespace

void Install_Sheet_Hooks(int (*edit_scale_factors)(ScaleSettings& record)) {
    Install_Fastener_Layout_Hooks();

    SettingsSheetHooks& s = Settings_Sheet_Hooks();
    s.edit_actions = [] { return Edit_Actions(); };
    s.edit_checks = [](int) { return Edit_Nachweise(nullptr); };
    // The chosen set's factors reach the checks: the check set goes through
    // the checks editor, whose writer applies the set and rebuilds the
    // automatic rules from it.
    s.run_annex_selection = [] {
        const int result = Nad_Run_Selection();
        if (Nchw_Check_Set()) Sync_Nchw_Models();
        return result;
    };
    // The main window fills the model's tree request; asked at call time.
    s.set_tree_state = [](int bits) {
        if (Model_Edit_Hooks().set_tree_state) Model_Edit_Hooks().set_tree_state(bits);
    };

    scale_sheet = edit_scale_factors;
    PrintSheetHooks& p = Print_Sheet_Hooks();
    p.scale_settings = [] { return &Scale_Settings(); };
    p.edit_scale_factors = [](ScaleSettings& copy) {
        if (scale_sheet) scale_sheet(copy);
    };
    p.request_redraw = [](int mask) {
        if (Model_Edit_Hooks().request_redraw) Model_Edit_Hooks().request_redraw(mask);
    };
    p.detail_points_sheet = Detail_Points_Sheet;
    // The selection trees of the print and screen lists and the result
    // tables' editor.
    p.init_tree_area = [](int area, int list) { Psl_Init_Tree_Area(area, list, 10, 10, nullptr); };
    p.handle_tree_event = [](int area) { Psl_Handle_Tree_Event(area, nullptr); };
    p.redraw_tree = [](int area) { Psl_Redraw_Tree(area, nullptr); };
    p.save_tree_state = [] { Psl_Save_Tree_State(); };
    p.restore_tree_state = [] { Psl_Restore_Tree_State(); };
    p.commit_tree = [] { Psl_Commit_Tree(); };
    p.save_load_selection = [](int list) { Psl_Save_Load_Selection(list); };
    p.edit_result_table_properties = Open_Result_Table_Editor;
}
