#pragma once
// Start-up registration of the output lists: the beam model loads the
// control files and reads the selections after its global data and after a
// change of the design code; a save writes the selection files; the print
// writers ask the print selection; the print and screen options sheets edit
// the selections in their tree.
//
// The hook tables of the sheets and the save belong to libraries above this
// one, so the application hands them in:
//     Install_Output_List_Hooks(Print_Sheet_Hooks(), Save_Hooks());

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "diagrams/output_catalogue.h"
#include "diagrams/selection_files.h"
#include "diagrams/selection_query.h"
#include "diagrams/table_settings.h"

// Loads the control file of that name, gives the entries their defaults and
// reads the component's selections.
void Psl_Load_Output_Lists(const std::string& control_file);
// The model's hooks of the output lists.
void Install_Output_List_Model_Hooks();
// The sheets' selection-tree hooks.
struct PslTreeCalls {
    void (*init_tree_area)(int area, int list) = nullptr;
    void (*handle_tree_event)(int area) = nullptr;
    void (*redraw_tree)(int area) = nullptr;
    void (*save_tree_state)() = nullptr;
    void (*restore_tree_state)() = nullptr;
    void (*commit_tree)() = nullptr;
    void (*save_load_selection)(int list) = nullptr;
};
PslTreeCalls Psl_Tree_Calls();

template <class SheetHooks, class SaveHooks>
void Install_Output_List_Hooks(SheetHooks& sheet, SaveHooks& save) {
    Install_Output_List_Model_Hooks();
    save.save_selection_files = [] { Psl_Write_Selection_Files(); };
    const PslTreeCalls t = Psl_Tree_Calls();
    sheet.init_tree_area = t.init_tree_area;
    sheet.handle_tree_event = t.handle_tree_event;
    sheet.redraw_tree = t.redraw_tree;
    sheet.save_tree_state = t.save_tree_state;
    sheet.restore_tree_state = t.restore_tree_state;
    sheet.commit_tree = t.commit_tree;
    sheet.save_load_selection = t.save_load_selection;
    // "Linientabellen" of the print options opens the editor of a result
    // table's settings; 1 when the editor was opened.
    sheet.edit_result_table_properties = [](int table) {
        if (table < 0 || table > 2) return 0;
        Edit_Result_Table_Props(table);
        return 1;
    };
}

// ----------------------------------------------------------- start-up data

struct ResultItemRow;
class BORT3DView;

// The items of the 22 selection lists of result quantities (the lists and
// rows themselves are built with the view selection lists): every row's data
// becomes the item it names (ResultItemRow: its long name and its table or
// plot descriptor by format name and result id). Called again, it attaches
// the same items.
void Attach_Result_Selection_Items();
// The item of row `index` of list `number`, null outside.
const ResultItemRow* Result_Selection_Item(int number, int index);

// The window and grid records of the result property sheets: four floats,
// the empty flag, four floats; all floats 0 and the flag 1 at start.
struct ResultWindowRecord {
    float window[4] = {0, 0, 0, 0};
    std::uint8_t empty = 1;
    float grid[4] = {0, 0, 0, 0};
};
std::array<ResultWindowRecord, 5>& Result_Window_Records();

// The beam view of the results print while no print runs.
BORT3DView& Static_Beam_View();

// Builds the start-up data (lists, records, the static beam view).
void Init_Result_Startup_Data();
