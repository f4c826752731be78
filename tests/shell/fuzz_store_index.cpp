// Fuzz target: the index of a data-set store file, and a rewrite of it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "shell/data_set_store.h"

// Each input replaces the store file on disk, is indexed from there, loses its first entry if the
// index found one, and is then rewritten; the folder is made once per process and shared by all
// inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        // A writable array, since mkdtemp fills in the X's in place; the result points into it,
        // hence the string copy returned.
        char pattern[] = "/tmp/brth-fuzz-store-XXXXXX";
        const char* made = mkdtemp(pattern);
        setenv("RUDA", made ? made : "/tmp", 1);
        return std::string(made ? made : "/tmp");
    }();
    const std::string path = folder + "/BRTH.PSC";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    // Empty input still leaves an empty file, because "wb" has already truncated the previous one.
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    Build_Data_Set_Index("CLT");
    if (!Data_Set_Store().entries.empty()) Delete_Data_Set(0);
    Rewrite_Data_Set_File("CLT", nullptr, nullptr);
    return 0;
}
