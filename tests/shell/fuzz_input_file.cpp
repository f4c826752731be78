// Fuzz target: the whole component input file as a user may hand it over,
// read with the program's environment (the shipped data folder as DATA,
// EXEC, program and private data path, a TEMP folder of its own) and the
// start's set-up, so that the national-annex sets, check definitions and
// templates the reader consults are there.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/component_files.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "model/settings.h"
#include "shell/startup.h"
#include "support/test_folder.h"
#include "views/view_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input-file state as the start leaves it (the check-settings file
    // of the variant named); every input starts from it.
    static const InputFileState initial = [] {
        const std::string temp = Test_Temp_Path("temp").string();
        const std::string work = Test_Temp_Path("work").string();
        std::filesystem::create_directories(temp);
        std::filesystem::create_directories(work);
        for (const char* name : {"DATA", "EXEC", "VUR_PROGRAM_PATH", "VUR_PRIVATE_DATA"}) setenv(name, BRTH_DATA_DIR, 1);
        setenv("TEMP", temp.c_str(), 1);
        setenv("RUDA", work.c_str(), 1);
        setenv("VUR_APPLICATION", "171", 1);
        Set_Component_Identification((work + "/beam").c_str());
        Init_Beam_Model_Classes();
        Register_View_Classes();
        Init_App_State();
        return Input_File_State();
    }();
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!f) return 0;
    Input_File_State() = initial;
    Read_Input_File(f);
    std::fclose(f);
    Clear_Model();
    return 0;
}
