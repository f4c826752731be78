// Fuzzes the reader of the application registry files "APP<n>.DEF" in the
// sub-folders of EXEC, and the display filter built from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "nad/nad_common.h"
#include "support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string exec = Fuzz_Folder() + "/exec";
    Fuzz_Write(exec + "/BRTH/APP0171.DEF", data, size);
    ::setenv("EXEC", exec.c_str(), 1);
    ::setenv("VUR_APPLICATION", "171", 1);
    Nad_Reset_Common_State();
    Nad_Build_App_Registry();
    for (int part = 0; part < 12; ++part)
        for (int position = 0; position < 40; ++position) Nad_Filter_Shows(part, position);
    Nad_Filter_Has_Flags();
    Nad_Reset_Common_State();
    return 0;
}
