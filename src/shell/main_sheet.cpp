#include "shell/main_sheet.h"

#include "platform/frame.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "shell/save.h"
#include "shell/shell_state.h"

void Layout_Main_Sheet() {
    const AppState& s = App_State();
    VURSetMinMaxSize(s.Min_Window_Width, s.Min_Window_Height, s.Max_Window_Width, s.Max_Window_Height);
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 1, 1, "", 8, 1);
    Add_Single_Button_to_PS(10, 10, 1, EVENT_SAVE, "Speichern", nullptr, 0);
    Add_Single_Button_to_PS(120, 10, 1, EVENT_PRINT, "Drucken", nullptr, 0);
    Add_Single_Button_to_PS(230, 10, 1, EVENT_END, "Ende", nullptr, 0);
    Activate_Prop_Sheet();
}

bool Handle_Main_Event(int event) {
    switch (event) {
        case EVENT_RELAYOUT: return !App_State().Relayout_Flag;
        case EVENT_SAVE:
            App_State().Data_Modified = 0;
            Save_Input_File();
            return true;
        case EVENT_PRINT:
            // The print list of the current results, shown (HTML) and
            // printed (PDF) beside the component.
            Print_Results(0);
            Print_Results(1);
            return true;
        case EVENT_END:
            End_Program();  // returns only when cancelled
            return true;
        default: return true;
    }
}

void Run_Main_Sheet() {
    bool go_on = true;
    while (go_on) go_on = Handle_Main_Event(Edit_Prop_Sheet());
    Undefine_Prop_Sheet();
}
