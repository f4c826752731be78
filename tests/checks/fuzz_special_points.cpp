// Feeds arbitrary bytes to the reader of the detail check points block; every
// input must end in a result, never in a crash, and what was read must be
// written again without error.
#include <cstdint>
#include <cstdio>
#include <string>

#include "checks/detail_points.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) bytes.push_back(' ');
    FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
    if (!in) return 0;
    Read_SpecialPoints_Section(in.get());
    static FilePtr sink(std::fopen("/dev/null", "w"));
    Write_SpecialPoints_Section(sink.get());
    Count_Detail_Bar_Points();
    return 0;
}
