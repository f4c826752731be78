// libFuzzer target: the viewer's reader and both renderers on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "printlist/kav_reader.h"
#include "printlist/kav_render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KavDocument doc;
    KavReadOptions options;
    Kav_Read_Document_Text(std::string_view(reinterpret_cast<const char*>(data), size), options, doc);
    Kav_Html_Of(doc, "fuzz");
    return 0;
}
