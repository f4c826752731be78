// Fuzzes the readers of the output control files: a catalogue with its
// class items, then a print control file with its entry block, read from
// one stream; the entries get their sub-entries and their selection text is
// written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "diagrams/output_catalogue.h"
#include "diagrams/selection_files.h"
#include "support/fuzz_streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    FilePtr f = Stream_Of(input);
    auto catalogue = Psl_Read_Catalog(f.get());
    if (!catalogue || !Psl_Read_Class_Items(f.get(), *catalogue)) return 0;
    Psl_Select_Descriptor(*catalogue, 0);
    auto list = Psl_Read_Output_List(f.get(), catalogue, PSL_PRINT_LIST);
    if (!list) return 0;
    Psl_Read_Top_Entries(f.get(), *list);
    Psl_Build_Sub_Entries(catalogue.get(), list.get());
    Psl_Mark_Unread(list.get());
    Psl_Apply_Defaults(list.get());
    Written([&](std::FILE* out) { Psl_Write_Selection(out, list.get(), 0); });
    return 0;
}
