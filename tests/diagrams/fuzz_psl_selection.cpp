// Fuzzes the selection-text reader against a fixed print list (nodes,
// a component-specific group, an alias, a relocation, table records); the
// first byte chooses the desk-wide form. The text written from what was read
// must read back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "diagrams/output_catalogue.h"
#include "diagrams/selection_files.h"
#include "support/fuzz_streams.h"

namespace {

std::string Q(const std::string& s) { return "\xAE" + s + "\xAF"; }

// The text is fixed, so a failed read here means the fixture itself no longer parses, whatever the
// fuzz input; hence the abort. Both readers share one stream: the entry block starts where the
// output list stopped, so their order must follow the text.
std::unique_ptr<PslOutputList> Make_List(const std::shared_ptr<PslCatalog>& catalogue) {
    const std::string text =
        Q("Druckliste") + " " + Q("Druck") + "\n 2\n 1 2 1 3 1 " + Q("g") + " " + Q("g") + "\n 1001 7 1 1 0 " +
        Q("e") + " " + Q("e") + "\n -1 900 0 5 " + Q("s") + " " + Q("s") + " 0x1000000\n 1 901 0 5 " + Q("t") +
        " " + Q("t") + " 0\n 2 902 0 9 " + Q("l") + " " + Q("l") + " 3 0 0 0 0 0 0 0 0 0\n 1 800 1 901\n 1 950 0 5 " +
        Q("o") + " " + Q("o") + " 0\n 1\n 0 4 9 2 6 1 5\n" + " 4 1\n 1 5 1 2 5 " + Q("n") + " 0 0\n 1 0\n 1 6 1 2 6 " +
        Q("c") + " 0 0\n 1 1 1 2 1 " + Q("a") + " 0 0\n 1 2 1 2 2 " + Q("b") + " 0x10 0\n 1 0 1 2 3 " + Q("z") +
        " 0 0\n 1 3 1 7 1 " + Q("x") + " 0 0\n";
    FilePtr f = Stream_Of(text);
    auto list = Psl_Read_Output_List(f.get(), catalogue, PSL_PRINT_LIST);
    if (!list || !Psl_Read_Top_Entries(f.get(), *list)) std::abort();
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to choose the form, and size - 1 below would wrap around.
    if (size < 1) return 0;
    // Only the lowest bit counts: 0x03 gives 1, 0x02 gives 0.
    const int desk = data[0] & 1;
    auto catalogue = std::make_shared<PslCatalog>();
    // Sized before the items are made, because they keep pointers into this vector; growing it
    // later could leave them dangling.
    catalogue->classes.resize(1);
    catalogue->classes[0].key = 5;
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<PslClassItem>();
        item->object_class = &catalogue->classes[0];
        // The two items get key and sub_key 10, 1 and 0, 2.
        item->key = i == 0 ? 10 : 0;
        item->sub_key = i + 1;
        catalogue->items.push_back(std::move(item));
    }
    auto list = Make_List(catalogue);
    Psl_Build_Sub_Entries(catalogue.get(), list.get());
    FilePtr f = Stream_Of(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    Psl_Mark_Unread(list.get());
    // The result is ignored: even after input the reader rejects, the list must still write text
    // that reads back.
    Psl_Read_Selection(f.get(), list.get(), desk);
    Psl_Apply_Defaults(list.get());
    const std::string first = Written([&](std::FILE* out) { Psl_Write_Selection(out, list.get(), 0); });
    FilePtr again = Stream_Of(first);
    Psl_Mark_Unread(list.get());
    // This text came from the writer, so a refusal is a failure. The form is 0 here whatever the
    // first byte chose.
    if (!Psl_Read_Selection(again.get(), list.get(), 0)) std::abort();
    Psl_Apply_Defaults(list.get());
    const std::string second = Written([&](std::FILE* out) { Psl_Write_Selection(out, list.get(), 0); });
    // The comparison is with the first written text, not the input, which need not be in the
    // writer's form.
    if (first != second) std::abort();
    return 0;
}
