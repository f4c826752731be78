// Fuzzes the reader of the text form of a factor table per load case.
// Besides not crashing, a table that was read is written so that it reads
// back and is written again to the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sheets/lf_factor_table.h"
#include "support/fuzz_streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto t = Read_Lf_Factor_Table(Stream_Of(bytes).get());
    if (t) {
        if (t->rows.size() > static_cast<std::size_t>(LF_FACTOR_MAX_ROWS)) std::abort();
        const std::string once = Written([&](std::FILE* f) { Write_Lf_Factor_Table(f, *t); });
        auto again = Read_Lf_Factor_Table(Stream_Of(once).get());
        if (!again || again->rows.size() != t->rows.size() || again->type != t->type) std::abort();
        if (Written([&](std::FILE* f) { Write_Lf_Factor_Table(f, *again); }) != once) std::abort();
    }
    return 0;
}
