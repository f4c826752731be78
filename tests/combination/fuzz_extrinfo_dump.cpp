// Fuzzes the readers of the governing-source dumps, binary and hexadecimal,
// into a table of one row, one value column and one extra column that
// already holds links. A dump the reader takes is formatted cell by cell and
// written again; a refused one must leave the table as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "combination/extrinfo.h"

namespace {

std::string Dump(const ExtrInfoTable* t, bool hex) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    if (!f) std::abort();
    if ((hex ? Write_ExtrInfo_Hex(f, t) : Write_ExtrInfo_Binary(f, t)) != 1) std::abort();
    std::fclose(f);
    std::string s(buf, size);
    std::free(buf);
    return s;
}

const HeadRecord* No_Object(int, int, const HeadRecord*) { return nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool hex = data[0] & 1;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (bytes.empty()) bytes.push_back(' ');
    auto t = Create_ExtrInfo_Table(1, 1, 1);
    const SourceDesc d{SRC_RULE, 1.35f, 1.0f, nullptr};
    Append_ExtrInfo_Source(&d, Get_ExtrInfo_Cell(t.get(), 0, 0, 1));
    const std::string before = Dump(t.get(), false);
    std::FILE* f = fmemopen(bytes.data(), bytes.size(), "r");
    if (!f) return 0;
    const int read = hex ? Read_ExtrInfo_Hex(f, t.get(), No_Object) : Read_ExtrInfo_Binary(f, t.get(), No_Object);
    std::fclose(f);
    if (!read) {
        if (Dump(t.get(), false) != before) std::abort();
        return 0;
    }
    for (const ExtrInfoCell& c : t->cells) {
        std::string text;
        Format_ExtrInfo_Source(text, 4000, &c, 0);
        Format_ExtrInfo_Source(text, 4000, &c, SRC_FMT_NAMES);
    }
    // What was taken reads back and is written again to the same bytes.
    std::string first = Dump(t.get(), hex);
    auto back = Create_ExtrInfo_Table(1, 1, 1);
    std::FILE* again = fmemopen(first.data(), first.size(), "r");
    if (!again) return 0;
    const int reread = hex ? Read_ExtrInfo_Hex(again, back.get(), No_Object) : Read_ExtrInfo_Binary(again, back.get(), No_Object);
    std::fclose(again);
    if (reread != 1 || Dump(back.get(), hex) != first) std::abort();
    return 0;
}
