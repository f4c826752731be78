// Fuzz target: the xnchw args reader of the checks library (see fuzz_harness.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz_XNchw_Args(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
