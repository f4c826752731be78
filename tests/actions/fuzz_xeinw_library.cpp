// Fuzzes the reader of the load-scheme library: the input is the library
// file "Einwirk.def" of a temporary RUDA folder; the index is built and
// every indexed entry is loaded into the editor.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/xeinw.h"
#include "actions/xeinw_library.h"
#include "actions/xeinw_query.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/brth-fuzz-library-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) std::abort();
        setenv("RUDA", made, 1);
        return std::string(made);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/Einwirk.def";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    Reset_XEinw_Globals();
    const int n = Read_XEinw_Library_Index();
    if (n < 0 || n > XEINW_LIBRARY_INDEX_MAX) std::abort();
    for (int i = 0; i < n; ++i) Load_XEinw_Library_Entry(i);
    Free_XEinw_All();
    return 0;
}
