// Fuzzes the text and binary object readers: tagged objects of every
// registered class (the geometry classes included), and the shared-object
// token reader against a folder that holds a file a token can name.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "objects/shared.h"
#include "objects/startup.h"
#include "objects/streams.h"
#include "geometry/geometry_startup.h"
#include "platform/process.h"
#include "support/fuzz_files.h"

namespace {
constexpr char kReferenced[] = "objects\n#P1 a point\nPoint2D\n9 8\n#L1\nLine2D\n0 0 1 1\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Register_Object_Classes();
        Register_Geometry_Classes();
        Intercept_Process_Exit();
        // A file that tokens can name, with a labelled object in it.
        Fuzz_Write(Fuzz_Folder() + "/objects.txt", reinterpret_cast<const std::uint8_t*>(kReferenced),
                   sizeof kReferenced - 1);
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
            ObjReadContext context(Fuzz_Folder());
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
