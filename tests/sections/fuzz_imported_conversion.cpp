// Fuzz target: the conversion file of the imported sections on arbitrary
// bytes. Whatever is read must write back to a file that reads as the same
// records, and the cross-section input file must be written from them.
#include "sections/imported_exchange.h"
#include "sections/imported_sections.h"
#include "sections/section_input_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Reset_Imported_Sections();
    Imported_Section_List = Parse_Conversion_File(bytes);
    const std::string again = Format_Conversion_File(Imported_Section_List);
    const auto back = Parse_Conversion_File(again);
    if (back.size() != Imported_Section_List.size()) std::abort();
    for (std::size_t i = 0; i < back.size(); ++i)
        if (Compare_Imported_Sections(back[i].get(), Imported_Section_List[i].get()) != 0) std::abort();
    Format_Section_File(1);
    Format_Section_File(0);
    Reset_Imported_Sections();
    return 0;
}
