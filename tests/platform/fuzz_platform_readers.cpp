// Feeds arbitrary bytes to the readers of files a user can hand over: the
// script, bitmap files and key files. Every input must end in a result,
// never in a crash. The first byte chooses the reader.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/keyfile.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            // Parsing only: taking the entries would carry out screenshots
            // to whatever file names the bytes make.
            Set_Script_Text(bytes);
            Reset_Script();
            break;
        case 1: {
            int w = 0, h = 0;
            Bitmap_From_Bytes({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, &w, &h);
            break;
        }
        default: {
            const auto path = std::filesystem::temp_directory_path() / "brth_fuzz_keyfile";
            if (std::FILE* f = std::fopen(path.string().c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
            const int h = VURKeyFileOpen(path.string().c_str());
            if (h >= 0) {
                for (const auto& name : VURKeyFile_Names(h, 0)) (void)name;
                Reset_Key_Files();
            }
            break;
        }
    }
    // The log keeps its lines for the life of the process; a script's
    // messages of millions of inputs would fill the memory limit.
    Platform_Log_Clear();
    return 0;
}
