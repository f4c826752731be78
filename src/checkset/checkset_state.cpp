// One reset of every module state of the checks library (tests).

#include "checkset/checkset_state.h"

#include "checkset/einw_block.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_hooks.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_sync.h"
#include "checkset/nchw_types.h"
#include "checkset/sheet_helpers.h"
#include "checkset/type_dialog.h"
#include "checkset/xnchw_block.h"

// Puts the library's shared states back to their start values in one call. States with a reset
// function of their own go through it; the generator state, the two hook tables and the
// suppression flag are overwritten through the reference their accessor returns, so hooks set
// earlier are gone afterwards.
void Reset_Checkset_State() {
    Reset_Nchw_Model_State();
    Reset_Nchw_Type_State();
    Reset_Nchw_Global_Settings();
    Reset_Nchw_Exchange_State();
    Reset_Einw_Exchange_State();
    Reset_Nchw_Sync_State();
    Reset_Accidental_Seismic_Flag();
    Nchw_Generator_State() = NchwGeneratorState{};
    Nchw_Refresh_Hooks() = NchwRefreshHooks{};
    LkomGen_Hooks() = LkomGenHooks{};
    LkomGen_Generation_Suppressed() = 0;
    Reset_Nchw_Object_Registry();
    Reset_Nchw_Type_Dialog();
}
