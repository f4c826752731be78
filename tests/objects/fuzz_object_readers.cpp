// Fuzzes the text and binary object readers: tagged objects of every
// registered class, and the shared-object token reader.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "objects/shared.h"
#include "objects/startup.h"
#include "objects/streams.h"
#include "platform/process.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Register_Object_Classes();
        Intercept_Process_Exit();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    Reset_Bin_IO_Ok();
    try {
        switch (data[0] % 3) {
        case 0: {
            std::istringstream is(input);
            while (is.good()) {
                auto object = readObjectText(is);
                if (!object) break;
            }
            break;
        }
        case 1: {
            std::stringbuf sb(input);
            while (Bin_IO_Ok) {
                auto object = readObjectBinary(sb);
                if (!object) break;
            }
            break;
        }
        default: {
            std::istringstream is(input);
            ObjReadContext context("/nonexistent-fuzz-folder");
            ThingOwner owner;
            for (int i = 0; i < 16 && is.good(); ++i) context.readText(is, owner);
            break;
        }
        }
    } catch (const ProcessExitCalled&) {
        // A class error report ends the process; the readers stay sound.
    }
    return 0;
}
