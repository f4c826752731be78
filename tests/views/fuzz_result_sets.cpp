// Fuzzes the result-set readers of a view world: the first five bytes give
// rows, read columns, extra columns, flags and line columns (the sixth bit
// of the flags byte chooses the binary reader), the rest is the stream. The
// set is then written again and queried.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "objects/streams.h"
#include "platform/process.h"
#include "views/view_parts.h"
#include "views/view_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Register_View_Classes();
        Intercept_Process_Exit();
        // The read error goes to standard output.
        std::freopen("/dev/null", "w", stdout);
        return true;
    }();
    (void)ready;
    if (size < 5) return 0;
    // Rows up to about 10^9 (a scale in the top bits), so that announced
    // shapes can be far larger than the stream.
    const int rows = (data[0] & 0x3F) << ((data[0] >> 6) * 8);
    const int a = data[1] % 40 - 2, b = data[2] % 10 - 2, flags = data[3] & 7, c = data[4] % 12 - 1;
    const std::string input(reinterpret_cast<const char*>(data) + 5, size - 5);
    Reset_Bin_IO_Ok();
    FEViewWorld world(1, "w");
    if (data[3] & 0x20) {
        std::stringbuf sb(input);
        world.readResultSetBinary(0, sb, rows, a, b, flags);
    } else {
        std::istringstream is(input);
        world.getValues(0, is, rows, a, b, flags, c);
    }
    std::ostringstream os;
    world.storeResultSetsText(os);
    std::stringbuf out;
    Reset_Bin_IO_Ok();
    world.storeResultSetsBinary(out);
    VALUE_STATUS st = 0;
    for (int r = -1; r < 3; ++r) {
        world.value(0, r, 0, &st);
        world.nodeNumber(0, r, &st);
    }
    const std::int32_t src[] = {1, 0}, dst[] = {0, 1};
    world.remapColumns(0, src, dst, 2, nullptr, 0);
    return 0;
}
