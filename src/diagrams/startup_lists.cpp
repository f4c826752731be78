#include "diagrams/startup_lists.h"

#include "diagrams/selection_tree.h"
#include "model/settings.h"

void Psl_Load_Output_Lists(const std::string& control_file) {
    Psl_Load_Control_Files(control_file.c_str());
    Psl_Reset_Output_Lists();
    Psl_Read_Selection_Files(0);
}

void Install_Output_List_Model_Hooks() { Global_Data_Hooks().load_output_lists = Psl_Load_Output_Lists; }

PslTreeCalls Psl_Tree_Calls() {
    PslTreeCalls t;
    t.init_tree_area = [](int area, int list) { Psl_Init_Tree_Area(area, list, 10, 10, nullptr); };
    t.handle_tree_event = [](int area) { Psl_Handle_Tree_Event(area, nullptr); };
    t.redraw_tree = [](int area) { Psl_Redraw_Tree(area, nullptr); };
    t.save_tree_state = [] { Psl_Save_Tree_State(); };
    t.restore_tree_state = [] { Psl_Restore_Tree_State(); };
    t.commit_tree = [] { Psl_Commit_Tree(); };
    t.save_load_selection = [](int list) { Psl_Save_Load_Selection(list); };
    return t;
}
