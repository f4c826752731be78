// The settings of the three result tables of the print list and their text
// block.

#include "diagrams/table_settings.h"

#include "diagrams/result_tables.h"

namespace {

bool validTableIndex(int index) { return index >= 0 && index <= 2 && Result_Table(index) != nullptr; }

}  // namespace

int Edit_Result_Table_Props(int index) {
    if (!validTableIndex(index)) return 0;
    ResultTableRecord& r = Result_Table_Record(index);
    if (!r.ops || !r.ops->edit) return 0;
    void* edited = r.ops->edit(r.record, 0);
    if (!edited) return 0;
    if (edited != r.record && r.ops->free && r.record) r.ops->free(r.record);
    r.record = edited;
    if (index == 0) Result_Table(0)->fromRecord(static_cast<TablePropsRecord*>(edited));
    return 1;
}
