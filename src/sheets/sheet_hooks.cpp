// Start-up wiring of the input sheets: what their option sheets open (the
// detail check points, the scale factors, the selection trees and the result
// tables' editor) and the beam model's fastener layout hooks.

#include "sheets/sheet_hooks.h"

#include "checks/detail_points_sheet.h"
#include "diagrams/selection_tree.h"
#include "diagrams/startup_lists.h"
#include "model/load_editing.h"
#include "sheetdata/fastener_positions.h"
#include "sheets/print_sheets.h"

namespace {

int (*scale_sheet)(ScaleSettings&) = nullptr;

}  // namespace

void Install_Sheet_Hooks(int (*edit_scale_factors)(ScaleSettings& record)) {
    Install_Fastener_Layout_Hooks();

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
