// Fuzzes the text reader of the contour records kept in the selection files:
// the input is read into a record of its own and into the default (which
// makes a new record), and whatever was read is written back and read again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "diagrams/contours.h"

namespace {
std::FILE* Memory_File(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::tmpfile();
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::rewind(f);
    return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContourPropsRecord own;
    std::FILE* f = Memory_File(data, size);
    ContourPropsRecord* read = Contour_Record_Read(f, &own);
    std::fclose(f);
    if (read) {
        std::FILE* out = std::tmpfile();
        if (!out) std::abort();
        if (!Contour_Record_Write(out, read)) std::abort();
        std::rewind(out);
        ContourPropsRecord again;
        if (!Contour_Record_Read(out, &again)) std::abort();
        std::fclose(out);
    }
    f = Memory_File(data, size);
    ContourPropsRecord* fresh = Contour_Record_Read(f, Contour_Record_Default());
    std::fclose(f);
    Contour_Record_Free(fresh);
    return 0;
}
