#pragma once
// In-process tests of the shell: a component in a folder of the test, the
// program folders of the repository, every module state reset around a test.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/component_files.h"
#include "calc/result_views.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/scale_settings.h"
#include "model/settings.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/script.h"
#include "report/output_scope.h"
#include "report/print_list.h"
#include "shell/component_lock.h"
#include "calc/calc_protocol.h"
#include "shell/save.h"
#include "shell/setup.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "support/test_folder.h"

class ShellTest : public ::testing::Test {
protected:
    TestFolder folder;

    void SetUp() override {
        for (const char* v : {"DATA", "EXEC", "VUR_PROGRAM_PATH", "VUR_PRIVATE_DATA"}) setenv(v, BRTH_DATA_DIR, 1);
        setenv("TEMP", folder.path().c_str(), 1);
        setenv("VUR_APPLICATION", "171", 1);
        reset();
        Intercept_Process_Exit();
        Set_Component_Identification((folder / "beam").c_str());
        Set_CurOb_Component(Get_Component_Identification());
    }
    void TearDown() override {
        reset();
        Set_Process_Exit_Handler({});
        unsetenv("VUR_APPLICATION");
    }
    // Sets the program up as the given application (171 beam, 172 built-up
    // section, 173 floor; TearDown restores the default) and reads a
    // component's input file.
    static void Open_Component(const std::string& input, const char* application) {
        setenv("VUR_APPLICATION", application, 1);
        Init_App_State();
        std::FILE* f = std::fopen(input.c_str(), "rb");
        ASSERT_TRUE(f) << input;
        EXPECT_EQ(Read_Input_File(f), 0) << input;
        std::fclose(f);
    }
    static void reset() {
        Reset_Bar_List();
        Reset_Component_Settings();
        Reset_Input_File_State();
        Reset_Scale_Settings();
        Reset_Loads_State();
        Reset_Combination_State();
        Reset_App_State();
        Reset_Application_Setup();
        Reset_Calc_Protocol_State();
        // The result views of a calculation name the loads of its component.
        Reset_Result_Views();
        Clear_Output_Scope_All();
        History_Clock() = nullptr;
        Reset_Component_Files();
        Reset_CurOb();
        Clear_Answers();
        Platform_Log_Clear();
        Reset_Write_Failures();
        Forget_Input_File();
        Unlock_Component();
        // The run's saves and print lists: a failed save's note "input not
        // saved", a failed calculation, the kept list.
        Reset_Save_Run();
        Reset_Print_List_Run();
    }
    // Set-up of the variant and the template of a new component read.
    void start_new_component(int application = 171) {
        setenv("VUR_APPLICATION", std::to_string(application).c_str(), 1);
        Reset_CurOb();
        Set_CurOb_Component(Get_Component_Identification());
        Init_App_State();
        int code = 0;
        ASSERT_EQ(Load_Input_File(&code), 1) << code;
    }
    // Reads a component of examples/ (copied into the test's folder), or
    // with `fixture` one of tests/shell/fixtures/.
    void open_example(const char* name = "two-span", bool fixture = false) {
        std::filesystem::copy_file(example_input(name, fixture), folder / "beam-.INP",
                                   std::filesystem::copy_options::overwrite_existing);
        load_copied_component();
    }
    // The same with the first `from` of the example's input file replaced
    // by `to`.
    void open_changed_example(const char* name, const std::string& from, const std::string& to) {
        std::string input = Read_All(example_input(name, false));
        const std::size_t at = input.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write_All(folder / "beam-.INP", input.replace(at, from.size(), to));
        load_copied_component();
    }
    static std::string example_input(const char* name, bool fixture) {
        return std::string(BRTH_SOURCE_DIR) + (fixture ? "/tests/shell/fixtures/" : "/examples/") + name +
               "/beam-.INP";
    }
    void load_copied_component() {
        Reset_CurOb();
        Set_CurOb_Component(Get_Component_Identification());
        Init_App_State();
        int code = 0;
        ASSERT_EQ(Load_Input_File(&code), 1) << code;
    }
    static bool logged(const std::string& text) {
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    static int count_logged(const std::string& text) {
        int n = 0;
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(text) != std::string::npos) ++n;
        return n;
    }
    std::string file(const std::string& suffix) const { return Read_All(folder / ("beam" + suffix)); }
    bool exists(const std::string& suffix) const {
        return std::filesystem::exists(folder / ("beam" + suffix));
    }
};
