// Fuzzes the reader of the body of the checks section against a small load
// model. Whatever the reader accepts must be written so that it reads back
// and is written again to the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/textfile.h"
#include "combination/checkset.h"

namespace {

FilePtr Read_Stream(const std::string& bytes) {
    if (bytes.empty()) return FilePtr(std::tmpfile());
    return FilePtr(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r"));
}

std::string Written(const NchwCheckSet* set) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    if (!f) std::abort();
    if (Write_NchwCheckSet(f, set) != 1) std::abort();
    std::fclose(f);
    std::string s(buf, size);
    std::free(buf);
    return s;
}

std::unique_ptr<LoadModel> Model() {
    auto m = Create_LoadModel();
    Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
    Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
    Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
    Add_Lf_To_Einw(q, 1, 2, 2, "q1", 0, nullptr, nullptr);
    Add_Lf_To_Einw(q, 1, 50003, 3, "Imp3", 0, nullptr, nullptr);
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<LoadModel> model = Model();
    Reset_Combination_State();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto in = Read_Stream(bytes);
    auto set = Read_NchwCheckSet(in.get(), model.get());
    if (!set) return 0;
    const std::string first = Written(set.get());
    auto again = Read_Stream(first);
    auto back = Read_NchwCheckSet(again.get(), model.get());
    if (!back || Written(back.get()) != first) std::abort();
    return 0;
}
