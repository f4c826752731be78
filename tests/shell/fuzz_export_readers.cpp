// Fuzz target: the readers of the export format (object, header, key, key
// record), on bytes a tool or another component may hand over.

#include <cstdint>
#include <cstdio>

#include "shell/export_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
    if (!f) return 0;
    switch (data[0] % 4) {
        case 0: Read_Export_Object(f); break;
        case 1: Read_Export_Header(f); break;
        case 2: {
            VURExportKey key;
            Read_Export_Key(f, key);
            break;
        }
        default: {
            VURExportKeyRecord r;
            while (Read_Export_Key_Record(f, nullptr, r)) {}
        }
    }
    std::fclose(f);
    return 0;
}
