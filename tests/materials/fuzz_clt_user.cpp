// Fuzzes the reader of a user-defined CLT product (the data-set body of the
// key "BRETTSPERRHOLZ"). What it accepts is written, read back and written
// again to the same bytes; a refused body leaves the product as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "materials/clt.h"

namespace {

std::string Written(const CltProduct& p) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    if (!f) std::abort();
    Write_User_Clt_Material(f, &p);
    std::fclose(f);
    std::string s(buf, size);
    std::free(buf);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) bytes.push_back(' ');
    std::FILE* f = fmemopen(bytes.data(), bytes.size(), "r");
    if (!f) return 0;
    CltProduct p;
    const bool ok = Read_User_Clt_Material(f, &p);
    std::fclose(f);
    if (!ok) return 0;
    std::string first = Written(p);
    std::FILE* again = fmemopen(first.data(), first.size(), "r");
    if (!again) return 0;
    CltProduct q;
    const bool back = Read_User_Clt_Material(again, &q);
    std::fclose(again);
    if (!back || Written(q) != first) std::abort();
    return 0;
}
