#pragma once
// The shipped check definitions the check runs read.
#include <gtest/gtest.h>

#include <cstdlib>

#include "checkset/nchw_block.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_sync.h"
#include "model/norm.h"
#include "platform/environment.h"

// The check definitions of the design code as shipped (data/ as the private
// data path, application 171): the synchronisation before every check run
// passes the check set through the checks editor's model, which reads them.
// A round trip that fails fails the test.
inline void Use_Shipped_Check_Definitions(int design_norm) {
    ::setenv("VUR_PRIVATE_DATA", BRTH_DATA_DIR, 1);
    Reset_CurOb();
    Free_Nchw_Definitions();
    Reset_Nchw_Sync_State();
    Select_Nchw_File_Names(design_norm == NORM_EC5 ? 1 : 0, 171);
    Nchw_Exchange_State().Nchw_Edit_Failed_Hook = [](int code) {
        ADD_FAILURE() << "the round trip through the checks editor failed (" << code << ")";
    };
}
inline void Forget_Check_Definitions() {
    Nchw_Exchange_State().Nchw_Edit_Failed_Hook = nullptr;
    Free_Nchw_Definitions();
    Reset_Nchw_Sync_State();
    ::unsetenv("VUR_PRIVATE_DATA");
    Reset_CurOb();
}
