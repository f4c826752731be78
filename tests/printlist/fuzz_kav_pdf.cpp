// libFuzzer target: the viewer's reader and the PDF renderer on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "printlist/kav_reader.h"
#include "printlist/kav_render.h"
#include "support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KavDocument doc;
    KavReadOptions options;
    Kav_Read_Document_Text(std::string_view(reinterpret_cast<const char*>(data), size), options, doc);
    Kav_Pdf_Of(doc, Fuzz_Folder() + "/out.pdf");
    return 0;
}
