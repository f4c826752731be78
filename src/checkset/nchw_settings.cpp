#include "checkset/nchw_settings.h"

#include "combination/selection_lists.h"

NchwGlobalSettings& Nchw_Global_Settings() {
    static NchwGlobalSettings settings;
    return settings;
}
int& Snow_Above_1000m() { return Comb_List_State().Snow_Above_1000m; }
void Reset_Nchw_Global_Settings() { Nchw_Global_Settings() = NchwGlobalSettings{}; }
