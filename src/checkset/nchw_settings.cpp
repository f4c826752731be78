// General check settings: one program-wide record that applies to all design
// checks of the component.

#include "checkset/nchw_settings.h"

#include "combination/selection_lists.h"
#include "platform/environment.h"

NchwGlobalSettings& Nchw_Global_Settings() {
    static NchwGlobalSettings settings;
    return settings;
}
int& Snow_Above_1000m() { return Comb_List_State().Snow_Above_1000m; }
void Reset_Nchw_Global_Settings() {
    Nchw_Global_Settings() = NchwGlobalSettings{};
    Family_Design_Situation() = 0;
}

int& Family_Design_Situation() {
    static int situation = 0;
    return situation;
}
void Set_Family_Design_Situation(int situation) {
    const int application = CurOb_Application_Number();
    if (application == 114 || application == 115) Family_Design_Situation() = situation;
}
