#include "checkset/checkset_state.h"

#include "checkset/nchw_model.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_types.h"

void Reset_Checkset_State() {
    Reset_Nchw_Model_State();
    Reset_Nchw_Type_State();
    Reset_Nchw_Global_Settings();
}
