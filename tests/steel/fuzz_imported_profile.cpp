// Fuzz target: the reader of imported section blocks ("#Q" blocks of the
// cross-section exchange file) on arbitrary bytes.
#include "steel/imported_profile_text.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::tmpfile();
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::rewind(f);
    static bool extended = false;
    extended = size > 0 && (data[0] & 1);
    Cross_Section_Program_Available_Hook = [] { return extended; };
    std::vector<int> types;
    std::vector<WallValues> values;
    int flags = 0;
    Read_Imported_Profile_Text(f, nullptr, &types, &values, &flags);
    std::fclose(f);
    return 0;
}
