#include "sections/imported_sections.h"

#include <algorithm>

std::vector<ImportedSectionRef> Imported_Section_List;

int Get_Imported_Section_Position(const ImportedSection* section) {
    if (!section) return 0;
    for (std::size_t i = 0; i < Imported_Section_List.size(); ++i)
        if (Imported_Section_List[i].get() == section) return static_cast<int>(i + 1);
    return 0;
}

ImportedSectionRef Get_Imported_Section_At(int position) {
    if (position < 1 || position > static_cast<int>(Imported_Section_List.size())) return nullptr;
    return Imported_Section_List[static_cast<std::size_t>(position - 1)];
}

int Purge_Unused_Imported_Sections() {
    const auto before = Imported_Section_List.size();
    std::erase_if(Imported_Section_List, [](const ImportedSectionRef& s) { return s.use_count() <= 1; });
    return static_cast<int>(before - Imported_Section_List.size());
}

void Reset_Imported_Sections() { Imported_Section_List.clear(); }
