// Fuzzes the reader of the program's "VERSION" file in <EXEC>/<program>,
// the version text whose last two characters are patched from "<" marks of
// the lines after it, and the version line of the print list's page foot
// that prints it. The text, when read, has 3 to 255 characters.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "nad/nad_legacy.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string exec = Fuzz_Folder() + "/exec";
    Fuzz_Write(exec + "/BRTH/VERSION", data, size);
    ::setenv("EXEC", exec.c_str(), 1);
    KavStream stream;
    Kav_Print_Version(&stream, "BRTH");
    if (const std::optional<std::string> text = Read_Program_Version_Text("BRTH"))
        if (text->size() < 3 || text->size() > 256) std::abort();
    return 0;
}
