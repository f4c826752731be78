// Fuzz target: the output-scope block of "globale Daten" in every version.

#include <cstdint>
#include <cstdio>

#include "report/output_scope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
    if (!f) return 0;
    Read_Output_Scope(f, data[0] % 12);
    std::fclose(f);
    return 0;
}
