// Fuzzes the user's national-annex folder as the program meets it:
//  first byte even: the rest are the user's set files <RUDA>/NADS/1.NAD,
//    2.NAD ... (separated by a zero byte and a line end); the list is built
//    over them (Nad_Init_List) and every entry is activated;
//  first byte odd: the rest is the old list file <RUDA>/NADs-EC2.DEF of an
//    installation without NADS; the conversion of Safeguard_Proper_Version
//    writes its sets, and the list is built and activated over them.
// The list never exceeds its limit, a finished conversion leaves no work
// folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "nad/nad_legacy.h"
#include "nad/nad_set.h"
#include "support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    if (size == 0) return 0;
    const std::string ruda = Fuzz_Folder() + "/ruda";
    std::error_code ec;
    fs::remove_all(ruda, ec);
    fs::create_directories(ruda, ec);
    ::setenv("RUDA", ruda.c_str(), 1);
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    const bool convert = data[0] & 1;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (convert) {
        Fuzz_Write(ruda + "/NADs-EC2.DEF", data + 1, size - 1);
    } else {
        std::size_t from = 0;
        for (int n = 1; n <= 40 && from <= rest.size(); ++n) {
            const std::size_t end = rest.find(std::string_view("\0\n", 2), from);
            const std::string_view file = rest.substr(from, end == std::string_view::npos ? end : end - from);
            Fuzz_Write(ruda + "/NADS/" + std::to_string(n) + ".NAD", reinterpret_cast<const std::uint8_t*>(file.data()),
                       file.size());
            if (end == std::string_view::npos) break;
            from = end + 2;
        }
    }
    Nad_Reset_Set_State();
    Nad_Reset_Legacy_State();
    if (!Nad_Init_List()) std::abort();
    if (fs::exists(ruda + "/NADS.new", ec)) std::abort();
    if (Nad_List_Count() > NAD_LIST_MAX || Nad_List_Count() < 2) std::abort();
    const auto list = Nad_Set_State.Nad_List;
    for (const NadListEntry& entry : list) {
        Nad_Set_Active_Name(entry.name);
        Nad_Activate();
        Nad_Get_Display_Name();
    }
    Nad_Reset_Set_State();
    Nad_Reset_Legacy_State();
    return 0;
}
