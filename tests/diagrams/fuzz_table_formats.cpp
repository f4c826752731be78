// Fuzzes the reader of the table-format file. Besides not crashing, every
// format that was stored writes its table frame, and every row template
// formats with arguments of the kinds it asks for.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "diagrams/table_formats.h"
#include "printlist/kav_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TableFormat::clearAll();
    std::size_t pos = 0;
    for (int guard = 0; guard < 10000 && TableFormat::addTableFormatFromText(bytes, pos); ++guard) {
    }
    if (pos > bytes.size()) std::abort();
    for (const std::string& name : TableFormat::names()) {
        TableFormat* f = TableFormat::find(name);
        if (!f || !f->templatesOk()) std::abort();  // a stored format holds only sound templates
        KavStream out;
        TableFormat::writeHeader(f, &out, false);
        for (int i = 0; i < static_cast<int>(f->rows.size()); ++i) {
            std::vector<FormatArg> args;
            for (char k : FormatTemplate::parse(TableFormat::rowTemplate(f, i)).kinds())
                args.push_back(k == 'i' ? FormatArg(65LL) : k == 'f' ? FormatArg(1.5) : FormatArg(std::string("s")));
            TableFormat::printRow(f, i, &out, args);
        }
        TableFormat::writeFooter(f, &out);
    }
    TableFormat::clearAll();
    return 0;
}
