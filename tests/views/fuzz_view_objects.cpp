// Fuzzes the readers of the result view classes: tagged objects (parts with
// their members, vertices, nodes with attachments, edges, elements, cuts,
// layers, the beam classes) from text and from binary streams. What is read
// is written again.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "objects/errors.h"
#include "objects/streams.h"
#include "platform/process.h"
#include "views/view_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Register_View_Classes();
        Intercept_Process_Exit();
        errSetHandler([](ErrReportRecord*) { return 0; });
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    Reset_Bin_IO_Ok();
    try {
        if (data[0] % 2 == 0) {
            std::istringstream is(input);
            for (int i = 0; i < 8 && is.good(); ++i) {
                auto object = readObjectText(is);
                if (!object) break;
                std::ostringstream os;
                storeObjectText(os, object.get());
            }
        } else {
            std::stringbuf sb(input);
            for (int i = 0; i < 8 && Bin_IO_Ok; ++i) {
                auto object = readObjectBinary(sb);
                if (!object) break;
                std::stringbuf out;
                storeObjectBinary(out, object.get());
            }
        }
    } catch (const ProcessExitCalled&) {
    }
    return 0;
}
