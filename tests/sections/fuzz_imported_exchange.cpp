// Fuzz target: an exchange file of the cross-section program on arbitrary
// bytes: read into a record, its blocks converted for the cross-section
// input file, its models built and walked, its picture drawn, its values
// looked up and its name replaced in the text.
#include "sections/imported_exchange.h"
#include "sections/imported_section_models.h"
#include "sections/imported_sections.h"
#include "sections/section_input_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

constexpr int kMaxLinesWalked = 1000;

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
    Build_Wall_Strip_Model(r);
    for (int line = 0; line < kMaxLinesWalked; ++line) {
        if (!Get_Wall_Strip_Corners(r.get(), line)) break;
        int flag = 0;
        ImportedVector p{}, d{};
        for (int k = 0; k < 5; ++k) {
            Get_Wall_Strip_Side(r.get(), line, k, 0, &d);
            Get_Wall_Strip_Corner(r.get(), line, k, 0, &flag, &p, &d);
        }
    }
    Build_Polygon_Model(r);
    for (int j = 0; j < 100; ++j) {
        const int n = Get_Polygon_Point_Count(r.get(), j);
        for (int i = 0; i < n && i < 1000; ++i) {
            int turn = 0;
            ImportedVector p{}, d{};
            Get_Polygon_Edge(r.get(), j, i, 0, &d);
            Get_Polygon_Vertex(r.get(), j, i, 0, &turn, &p, &d);
        }
    }
    Draw_Imported_Section_Picture(r.get(), 0, 0, 60, 40, 5, 3);
    const std::size_t length = r->text.size();
    Rename_Imported_Section(r.get(), "Neuer Name mit mehr als vierundzwanzig Zeichen");
    if (r->text.size() != length) std::abort();
    Reset_Imported_Section_Models();
    Reset_Imported_Sections();
    return 0;
}
