// Start-up wiring of the input sheets: what their picture buttons and option
// sheets open (actions editor, checks editor, national-annex selection, the
// detail check points, the scale factors) and the beam model's fastener layout
// hooks.

#include "sheets/sheet_hooks.h"

#include "checks/detail_points_sheet.h"
#include "checkset/editor_round_trips.h"
#include "checkset/nchw_sync.h"
#include "combination/checkset.h"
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
}
