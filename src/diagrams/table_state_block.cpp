// The text block of the result tables' settings.
#include "diagrams/table_settings.h"

#include <new>

#include "diagrams/result_tables.h"

namespace {

bool validStateTableIndex(int index) { return index >= 0 && index <= 2 && Result_Table(index) != nullptr; }

// Makes `record` the table's record: the old one is released when it is
// replaced. Table 0 takes the settings, always without part heading rows,
// and keeps them in a record of its own (the kind's default never changes).
void applyRecord(int index, void* record) {
    ResultTableRecord& r = Result_Table_Record(index);
    if (record != r.record && r.ops && r.ops->free && r.record) r.ops->free(r.record);
    r.record = record;
    if (index != 0 || !record || !r.ops) return;
    TableProps* t = Result_Table(0);
    auto* rec = static_cast<TablePropsRecord*>(record);
    if (r.ops->defaultRecord && record == r.ops->defaultRecord()) {
        auto* own = new (std::nothrow) TablePropsRecord(*rec);
        if (!own) return;
        r.record = own;
        rec = own;
    }
    t->fromRecord(rec);
    t->lineBits |= TABLE_NO_PART_HEADINGS;
    t->toRecord(rec);
}

// Skips to the next '#' and consumes it; true when one was found.
bool skipToBlockEnd(std::FILE* f) {
    int c;
    while ((c = std::fgetc(f)) != EOF)
        if (c == '#') return true;
    return false;
}

}  // namespace

int Write_Result_Table_State(std::FILE* f, int index) {
    if (!f || !validStateTableIndex(index)) return 0;
    const ResultTableRecord& r = Result_Table_Record(index);
    if (r.ops && r.ops->write && !r.ops->write(f, r.record)) return 0;
    return std::fputs("\n#\n", f) >= 0 ? 1 : 0;
}

int Read_Result_Table_State(std::FILE* f, int index) {
    if (!f || !validStateTableIndex(index)) return 0;
    const ResultTableRecord& r = Result_Table_Record(index);
    if (r.ops && r.ops->read) {
        void* read = r.ops->read(f, r.record);
        if (!read) return 0;
        applyRecord(index, read);
    }
    return skipToBlockEnd(f) ? 1 : 0;
}

int Write_Result_Tables_State(std::FILE* f) {
    if (!f) return 0;
    for (int i = 0; i < 3; ++i)
        if (!validStateTableIndex(i)) return 0;
    if (std::fprintf(f, "\n%d\n", 3) < 0) return 0;
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        const ResultTableRecord& r = Result_Table_Record(i);
        if (r.ops && r.ops->write && !r.ops->write(f, r.record)) {
            ok = false;
            continue;
        }
        if (std::fputs("\n#\n", f) < 0) ok = false;
    }
    return ok ? 1 : 0;
}

int Read_Result_Tables_State(std::FILE* f) {
    if (!f) return 0;
    int count = 0;
    if (std::fscanf(f, " %d", &count) != 1 || count > 3) return 0;
    if (count <= 0) return 1;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        if (!validStateTableIndex(i)) return 0;
        const ResultTableRecord& r = Result_Table_Record(i);
        if (r.ops && r.ops->read) {
            void* read = r.ops->read(f, r.record);
            if (!read) {
                ok = false;
                continue;
            }
            applyRecord(i, read);
        }
        if (!skipToBlockEnd(f)) ok = false;
    }
    return ok ? 1 : 0;
}
