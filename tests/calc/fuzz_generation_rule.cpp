// Fuzzes the readers of a generation rule's data: the factor block of the
// checks editor's rule and the text form of a kind-100 rule's data. Besides
// not crashing, data that were read must be written so that they read back
// and are written again to the same bytes; a truncated factor block leaves
// no rows behind.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checkset/lkomgen_data.h"
#include "checkset/nchw_model.h"
#include "checkset/xnchw_block.h"
#include "platform/files.h"
#include "support/fuzz_streams.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        NchwLkomGenRule rule;
        const int ok = Read_Generation_Rule(Stream_Of(bytes).get(), rule) == 5;
        if (ok) {
            const std::string once = Written([&](std::FILE* f) { Write_Generation_Rule(f, rule); });
            NchwLkomGenRule again;
            if (Read_Generation_Rule(Stream_Of(once).get(), again) != 5) std::abort();
            if (Written([&](std::FILE* f) { Write_Generation_Rule(f, again); }) != once) std::abort();
        }
    }
    {
        auto d = Read_LkomGen_Rule_Data(Stream_Of(bytes).get());
        if (d) {
            if (d->rows.size() != static_cast<std::size_t>(d->a + d->b + d->c)) std::abort();
            const std::string once = Written([&](std::FILE* f) { Write_LkomGen_Rule_Data(f, d.get()); });
            auto again = Read_LkomGen_Rule_Data(Stream_Of(once).get());
            if (!again) std::abort();
            if (Written([&](std::FILE* f) { Write_LkomGen_Rule_Data(f, again.get()); }) != once) std::abort();
        }
    }
    return 0;
}
