// Fuzz target: the whole component input file as a user may hand it over.

#include <cstdint>
#include <cstdio>

#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "model/settings.h"
#include "shell/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool once = [] {
        Install_Shell_Hooks();
        return true;
    }();
    (void)once;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!f) return 0;
    Reset_Input_File_State();
    Read_Input_File(f);
    std::fclose(f);
    Clear_Model();
    return 0;
}
