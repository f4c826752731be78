// Fuzzes the variant's check-settings file ("NACH0171.INI" or its EC
// sibling, the name the start chose) of the private data folder through the
// program's two entries: the checks section of an input file whose checks
// come from that file, and the default checks of a new component. The
// program's environment and start-up are in place; the private data folder
// holds the shipped files, except that the settings file is the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/component_files.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "shell/new_component.h"
#include "shell/startup.h"
#include "support/fuzz_files.h"
#include "support/test_folder.h"
#include "views/view_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const std::string ini = [] {
        const std::string private_data = Fuzz_Folder() + "/private";
        const std::string work = Fuzz_Folder() + "/work";
        fs::create_directories(private_data);
        fs::create_directories(work);
        // The shipped files, each as a link; the settings files are the
        // target's own.
        for (const auto& entry : fs::directory_iterator(BRTH_DATA_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("NACH", 0) == 0 && name.size() > 4 && entry.path().extension() == ".INI") continue;
            fs::create_symlink(entry.path(), fs::path(private_data) / name);
        }
        for (const char* name : {"DATA", "EXEC", "VUR_PROGRAM_PATH"}) setenv(name, BRTH_DATA_DIR, 1);
        setenv("VUR_PRIVATE_DATA", private_data.c_str(), 1);
        setenv("TEMP", work.c_str(), 1);
        setenv("RUDA", work.c_str(), 1);
        setenv("VUR_APPLICATION", "171", 1);
        Set_Component_Identification((work + "/beam").c_str());
        Init_Beam_Model_Classes();
        Register_View_Classes();
        Init_App_State();
        const std::string name = Input_File_State().Nchw_Ini_Filename;
        if (name.empty()) std::abort();
        return private_data + "/" + name;
    }();
    Fuzz_Write(ini, data, size);
    // An input file of an old format whose checks come from the settings
    // file.
    InputFileState& s = Input_File_State();
    const InputFileState saved = s;
    s.Nchw_Edit_Options |= NCHW_HAS_CHECKS | NCHW_CHECKS_FROM_INI;
    s.versions_read.checks = 0;
    if (std::FILE* empty = std::tmpfile()) {
        Read_Checks_Section(empty);
        std::fclose(empty);
    }
    s = saved;
    Clear_Model();
    // A new component takes its default checks from the same file.
    Make_New_Component_Model();
    Clear_Model();
    return 0;
}
