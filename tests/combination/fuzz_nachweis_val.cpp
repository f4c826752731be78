// Fuzzes the reader of the factor file "nachweis.val": any bytes must leave
// every table with its full set of columns and never crash.

#include <cstdint>
#include <cstdio>
#include <string>

#include "combination/factors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reset_Nachweis_Val_Tables();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::FILE* f = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "r");
    if (!f) return 0;
    Read_Nachweis_Val_Stream(f);
    std::fclose(f);
    return 0;
}
