#pragma once
// Start-up registration of the output lists: the beam model loads the
// control files and reads the selections after its global data and after a
// change of the design code. The save writes the selection files, the print
// writers ask the print selection and the print and screen options sheets
// edit it in their tree, each calling this library directly.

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
// "Linientabellen" of the print options: the editor of result table 0 to 2;
// 1 when the editor was opened, 0 for another table.
int Open_Result_Table_Editor(int table);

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
