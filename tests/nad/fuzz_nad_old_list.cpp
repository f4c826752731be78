// Fuzzes the old single list file "NADs-EC2.DEF" of the user's folder: its
// list heads ("#NAD", number and quoted name) and the list built from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/textfile.h"
#include "nad/nad_legacy.h"
#include "nad/nad_old_list.h"
#include "support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string ruda = Fuzz_Folder() + "/ruda";
    const std::string path = ruda + "/NADs-EC2.DEF";
    Fuzz_Write(path, data, size);
    ::setenv("RUDA", ruda.c_str(), 1);
    if (FilePtr f = Open_File(path, "r")) {
        for (int i = 0; i < 1000; ++i)
            if (!Nad_Next_Old_Entry(f.get())) break;
    }
    Nad_Reset_Legacy_State();
    Nad_Build_Legacy_List();
    Nad_Legacy_Current_Name();
    Nad_Reset_Legacy_State();
    return 0;
}
