// Fuzzes the readers of the blocks "EINWIRK-2003", "EINWIRK-STATE" and
// "EINWIRK-ARGS". Besides not crashing, a structure read whole must be
// written so that it reads back whole and is written again to the same bytes;
// state and argument records must survive their own round trip.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/wizard.h"
#include "actions/xeinw.h"
#include "actions/xeinw_block.h"
#include "platform/files.h"
#include "support/fuzz_streams.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reset_XEinw_Globals();
    Reset_Wizard();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    auto in = Stream_Of(bytes);
    if (Read_XEinw_Block(in.get()) == XEINW_READ_COMPLETE) {
        const std::string first = Written([](std::FILE* f) { Write_XEinw_Block(f); });
        auto again = Stream_Of(first);
        if (Read_XEinw_Block(again.get()) != XEINW_READ_COMPLETE) std::abort();
        if (Written([](std::FILE* f) { Write_XEinw_Block(f); }) != first) std::abort();
    }

    XEinwState state;
    auto s = Stream_Of(bytes);
    if (Read_XEinw_State(s.get(), &state)) {
        Restore_XEinw_State(&state);
        const std::string first = Written([&](std::FILE* f) { Write_XEinw_State(f, &state); });
        XEinwState back;
        auto again = Stream_Of(first);
        if (!Read_XEinw_State(again.get(), &back)) std::abort();
    }

    auto a = Stream_Of(bytes);
    if (auto args = Read_XEinw_Args(a.get())) {
        const std::string first = Written([&](std::FILE* f) { Write_XEinw_Args(f, args.get()); });
        auto again = Stream_Of(first);
        auto back = Read_XEinw_Args(again.get());
        if (!back || Written([&](std::FILE* f) { Write_XEinw_Args(f, back.get()); }) != first) std::abort();
    }
    Reset_XEinw_Globals();
    return 0;
}
