// Fuzz target: the massive-section text reader. A section that reads is
// written, read again and written again; both texts must agree, and its
// listing must not fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "steel/massive_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    SectionTextReader in{text};
    auto s = Read_Massive_Section(in);
    if (!s) return 0;
    std::string listing;
    Print_Massive_Section(listing, s.get());
    std::string first;
    if (!Write_Massive_Section(first, s.get())) return 0;
    SectionTextReader again{first};
    auto t = Read_Massive_Section(again);
    if (!t) std::abort();
    std::string second;
    if (!Write_Massive_Section(second, t.get()) || second != first) std::abort();
    return 0;
}
