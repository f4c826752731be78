// Fuzzes the entry-block reader (nested nodes, orders and keys of -999,
// groups found or not) into a list of three groups, then builds the
// sub-entries and writes the selection text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "diagrams/output_catalogue.h"
#include "diagrams/selection_files.h"
#include "support/fuzz_streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto catalogue = std::make_shared<PslCatalog>();
    PslOutputList list;
    list.catalogue = catalogue;
    for (int key : {1, 2, 1001}) {
        auto g = std::make_unique<PslGroup>();
        g->key = key;
        g->kind = key;
        g->objects.resize(2);
        g->objects[0].key = 10 * key;
        g->objects[0].kind = -1;
        g->objects[0].mask = 0x1000000 | 0xFFFF;
        g->objects[1].key = 10 * key + 1;
        list.groups.push_back(std::move(g));
    }
    FilePtr f = Stream_Of(std::string(reinterpret_cast<const char*>(data), size));
    Psl_Read_Top_Entries(f.get(), list);
    Psl_Build_Sub_Entries(catalogue.get(), &list);
    Psl_Mark_Unread(&list);
    Psl_Apply_Defaults(&list);
    Written([&](std::FILE* out) { Psl_Write_Selection(out, &list, 1); });
    return 0;
}
