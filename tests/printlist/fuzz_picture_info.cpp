// Fuzzes the reader of a picture's information block (format, pixel size,
// resolution, size in cm), from text and from a file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "printlist/kav_text.h"
#include "support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KavPictureInfo info;
    KavText_Read_Picture_Info_Text(std::string_view(reinterpret_cast<const char*>(data), size), &info);
    const std::string path = Fuzz_Folder() + "/picture.inf";
    Fuzz_Write(path, data, size);
    KavText_Read_Picture_Info(path, &info);
    return 0;
}
