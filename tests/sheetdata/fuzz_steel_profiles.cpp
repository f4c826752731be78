// Fuzzes the steel profile reader: any bytes as the profile file; a read
// either fills the record with the chosen name or leaves it as it was.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/messages.h"
#include "sections/profile_table.h"
#include "sheetdata/steel_profiles.h"
#include "support/test_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        const std::string path = Test_Temp_Path("data").string();
        std::filesystem::create_directories(path);
        setenv("DATA", path.c_str(), 1);
        return path;
    }();
    {
        std::ofstream out(folder + "/PROFIL", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Reset_Steel_Profile_Reader();
    Reset_Profile_Table();
    for (int kind : {REINF_U, REINF_L}) {
        for (int index : {0, 5, 45, 108}) {
            ProfileRecord record;
            const int r = Read_Steel_Profile(record, kind, index);
            if (r == PROFILE_READ && record.name != Steel_Profile_Name(kind, index)) std::abort();
            if (r != PROFILE_READ && record.name != "U30") std::abort();
        }
    }
    return 0;
}
