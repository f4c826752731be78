#pragma once
// Shared fixture of the checks-library tests: every module state reset, the
// private data path pointed at a folder of the test's own or at the shipped
// data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "checkset/nchw_model.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_types.h"
#include "combination/checkset.h"
#include "combination/factor_rows.h"
#include "combination/factors.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "support/test_folder.h"

void Reset_Checkset_For_Tests();

class CheckLib : public ::testing::Test {
protected:
    TestFolder folder;
    void SetUp() override {
        Reset_Checkset_For_Tests();
        use_folder(folder.path());
    }
    void TearDown() override {
        Reset_Checkset_For_Tests();
        ::unsetenv("VUR_PRIVATE_DATA");
        Reset_CurOb();
    }
    static void use_folder(const std::string& path) {
        ::setenv("VUR_PRIVATE_DATA", path.c_str(), 1);
        Reset_CurOb();
    }
    // A file of the test folder from UTF-8 text, stored in code page 850.
    std::string put(const std::string& name, const std::string& utf8) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << Cp850(utf8);
        return path;
    }
    // Loads a definition file of the test folder.
    int load_def(const std::string& utf8) {
        put("test.def", utf8);
        Free_Nchw_Types();
        Set_Nchw_Def_Filename("test.def");
        return Load_Nchw_Definitions();
    }
};
