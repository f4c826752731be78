// Fuzzes the reader of the section "Einwirkungen". Besides not crashing,
// whatever the reader accepts must be written so that it reads back and is
// written again to the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/textfile.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"

namespace {

FilePtr Read_Stream(const std::string& bytes) {
    if (bytes.empty()) return FilePtr(std::tmpfile());
    return FilePtr(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r"));
}

std::string Written(const LoadModel* model) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    if (!f) std::abort();
    if (Write_LoadModel(f, model) != 1) std::abort();
    std::fclose(f);
    std::string s(buf, size);
    std::free(buf);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The beam model's own payload types: line and point loads and the
    // graphic records of actions and load cases.
    Install_Beam_Load_Types();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto in = Read_Stream(bytes);
    auto model = Read_LoadModel(in.get());
    if (!model) return 0;
    const std::string first = Written(model.get());
    auto again = Read_Stream(first);
    auto back = Read_LoadModel(again.get());
    if (!back || Written(back.get()) != first) std::abort();
    return 0;
}
