// Start-up registration of the output lists: the beam model loads the control
// files and reads the selections after its global data and after a change of
// the design code; the editor of a result table's settings for the print
// options sheet.

#include "diagrams/startup_lists.h"

#include "diagrams/result_tables.h"
#include "diagrams/selection_tree.h"
#include "diagrams/table_prop_sheets.h"
#include "diagrams/view_lists.h"
#include "views/beam_view.h"
#include "model/settings.h"

// Connects the output lists and the result selection lists to the program at start-up. Installing
// the hooks registers the list loader for the model to call later, while the result items, window
// records and beam view are set up at once. When it runs, the loader reads the control files
// first, then resets the lists and reads the selection files last. The row table is turned into
// item objects a single time; their addresses are stored in the rows of the selection lists, and
// lookups read them back from there. Items, records and view are function-local statics shared by
// the callers.
void Psl_Load_Output_Lists(const std::string& control_file) {
    Psl_Load_Control_Files(control_file.c_str());
    Psl_Reset_Output_Lists();
    Psl_Read_Selection_Files(0);
}

void Install_Output_List_Model_Hooks() {
    Install_Empty_Record_Ops();
    Install_Table_Prop_Sheets();
    Init_Result_Startup_Data();
    Global_Data_Hooks().load_output_lists = Psl_Load_Output_Lists;
}

int Open_Result_Table_Editor(int table) {
    if (table < 0 || table > 2) return 0;
    Edit_Result_Table_Props(table);
    return 1;
}

// ----------------------------------------------------------- start-up data

namespace {

// A code of -1 marks a plot, found by its format name alone; another code marks a table, found by
// name and code together. So {1, -1, "XY_BEAM_Durch"} fills the item's plot and {2, 0x8000,
// "B_DURCH"} its table.
struct RowItem {
    int list;
    int code;
    const char* format;
};

// The table or plot format of every row of the 22 lists, in row order; list
// 17 has no rows.
constexpr RowItem Row_Items[] = {
    {1, -1, "XY_BEAM_Durch"},
    {1, -1, "XY_BEAM_Schni"},
    {2, 0x8000, "B_DURCH"},
    {2, 0x8001, "B_SCHNI_H_L_R"},
    {2, 0x8002, "B_SCHNI_H_L"},
    {2, 0x8003, "B_SCHNI_H_R"},
    {2, 0x8004, "B_SCHNI_H"},
    {3, 0x10000, "C_SCHNI_H_L_R"},
    {3, 0x10001, "C_SCHNI_H_L"},
    {3, 0x10002, "C_SCHNI_H_R"},
    {3, 0x10003, "C_SCHNI_H"},
    {4, 0x20000, "S_SCHNI_L_R"},
    {4, 0x20001, "S_SCHNI_L"},
    {4, 0x20002, "S_SCHNI_R"},
    {5, -1, "XY_BEAM_XDurch"},
    {5, -1, "XY_BEAM_NDurch"},
    {5, -1, "XY_BEAM_XSchni"},
    {5, -1, "XY_BEAM_XSchni"},
    {6, 0x8005, "B_XDURCH"},
    {6, 0x8005, "B_NDURCH"},
    {6, 0x8006, "B_XSCHNI_H_L_R"},
    {6, 0x8007, "B_XSCHNI_H_L"},
    {6, 0x8008, "B_XSCHNI_H_R"},
    {6, 0x8009, "B_XSCHNI_H"},
    {7, 0x10004, "C_XSCHNI_H_L_R"},
    {7, 0x10005, "C_XSCHNI_H_L"},
    {7, 0x10006, "C_XSCHNI_H_R"},
    {7, 0x10007, "C_XSCHNI_H"},
    {8, 0x20003, "S_XSCHNI_L_R"},
    {8, 0x20004, "S_XSCHNI_L"},
    {8, 0x20005, "S_XSCHNI_R"},
    {9, -1, "XY_BEAM_NWTF"},
    {10, 0x800A, "B_NWTF_H"},
    {10, 0x800B, "B_NWTF_HL"},
    {10, 0x800C, "B_NWTF_HR"},
    {10, 0x800D, "B_NWTF_SL"},
    {10, 0x800E, "B_NWTF_SR"},
    {10, 0x800F, "B_XU"},
    {11, 0x20006, "S_NWTF_L_R"},
    {11, 0x20007, "S_NWTF_L"},
    {11, 0x20008, "S_NWTF_R"},
    {12, -1, "XY_BEAM_NWDS"},
    {13, 0x8010, "B_NWDS"},
    {13, 0x8011, "B_XU"},
    {14, -1, "XY_BEAM_NWDQ"},
    {15, 0x8012, "B_NWDQ"},
    {15, 0x8013, "B_XU"},
    {16, -1, "XY_BEAM_XSchni"},
    {16, -1, "XY_BEAM_NWBS"},
    {18, -1, "XY_BEAM_NWD5"},
    {19, 0x8015, "B_NWD5"},
    {19, 0x8016, "B_XU"},
    {20, -1, "XY_BEAM_XU"},
    {21, 0x8014, "B_XU"},
    {22, 0x20009, "S_XU"},
};

// Both vectors run in step: places[i] tells where items[i] belongs. The list rows hold raw
// pointers to the items, so an item must outlive its row; unique_ptr keeps the addresses fixed
// while the vector grows.
struct AttachedItems {
    std::vector<std::unique_ptr<ResultItemRow>> items;
    std::vector<std::array<int, 2>> places;  // list number and row index of each item
};

AttachedItems& Attached() {
    static AttachedItems a;
    return a;
}

}  // namespace

// The selection lists must exist before the first call, because the long names are taken from
// their rows then and are not read again later.
void Attach_Result_Selection_Items() {
    AttachedItems& a = Attached();
    if (a.items.empty()) {
        int last_list = 0, index = 0;
        for (const RowItem& r : Row_Items) {
            // The index counts up while the list number repeats and restarts at 0 when it changes,
            // so the rows of one list must stay adjacent in the table. {3, 0x10002, ...} is the
            // third entry of list 3 and gets index 2.
            index = r.list == last_list ? index + 1 : 0;
            last_list = r.list;
            const ViewSelectionList* list = Result_Selection_List(r.list);
            const ViewSelectionListRow* row = list ? list->rowAt(index) : nullptr;
            auto item = std::make_unique<ResultItemRow>();
            item->longName = row ? row->longName : nullptr;
            if (r.code == -1)
                item->plot = Find_Result_Plot_Descriptor(r.format);
            else
                item->table = Find_Result_Table_Descriptor(r.format, r.code);
            a.items.push_back(std::move(item));
            a.places.push_back({r.list, index});
        }
    }
    // Runs on later calls too, which points the rows at the same items again. A place without a
    // list or row is skipped.
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        ViewSelectionList* list = Result_Selection_List(a.places[i][0]);
        if (ViewSelectionListRow* row = list ? list->rowAt(a.places[i][1]) : nullptr) row->data = a.items[i].get();
    }
}

// The cast relies on Attach_Result_Selection_Items having stored a ResultItemRow in the row; the
// stored pointer carries no type to check.
const ResultItemRow* Result_Selection_Item(int number, int index) {
    const ViewSelectionList* list = Result_Selection_List(number);
    const ViewSelectionListRow* row = list ? list->rowAt(index) : nullptr;
    return row ? static_cast<const ResultItemRow*>(row->data) : nullptr;
}

std::array<ResultWindowRecord, 5>& Result_Window_Records() {
    static std::array<ResultWindowRecord, 5> records{};
    return records;
}

BORT3DView& Static_Beam_View() {
    static BORT3DView view;
    return view;
}

void Init_Result_Startup_Data() {
    Attach_Result_Selection_Items();
    // The start-up sets the records of the result property sets: no window,
    // no grid, marked empty.
    for (ResultWindowRecord& r : Result_Window_Records()) r = ResultWindowRecord{};
    // Called for its effect alone: a static local is constructed on the first call, so the view
    // exists from here on.
    Static_Beam_View();
    No_Selection_Row();
}
