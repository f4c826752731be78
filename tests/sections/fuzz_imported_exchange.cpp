// Fuzz target: an exchange file of the cross-section program on arbitrary
// bytes: read into a record, its blocks converted for the cross-section
// input file, its values looked up and its name replaced in the text.
#include "sections/imported_exchange.h"
#include "sections/imported_sections.h"
#include "sections/section_input_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Reset_Imported_Sections();
    ImportedSectionRef r = New_Imported_Section();
    if (Read_Exchange_Text(r.get(), bytes) && r->text != bytes) std::abort();
    // The kinds the input file knows, whatever the text says.
    for (int kind : {r->kind, 1, 2}) {
        r->kind = kind;
        Format_Section_File(1);
    }
    double v = 0;
    for (const char* key : {".A__", ".EY_", ".W1-"}) Get_Imported_Section_Value(r.get(), key, &v);
    const std::size_t length = r->text.size();
    Rename_Imported_Section(r.get(), "Neuer Name mit mehr als vierundzwanzig Zeichen");
    if (r->text.size() != length) std::abort();
    Reset_Imported_Sections();
    return 0;
}
