// Named table settings in the desk-wide key file: a table property set's
// settings are stored as one raw 56-byte record (14 little-endian words) under
// the key of its category and a name, and fetched into any set of the same
// category.

#include "diagrams/table_storage.h"

#include <cstring>

#include "diagrams/table_props.h"
#include "geometry/geometric.h"
#include "platform/keyfile.h"
#include "platform/messages.h"

const char* const Key_File_Backup_Name = "\n\r\t";

namespace {

void write_error() { PrintMessage("Fehler\nbeim Schreiben\nder Tabelleneigenschaften\n"); }
void read_error() { PrintMessage("Fehler\nbeim Lesen\nder Tabelleneigenschaften\n"); }

}  // namespace

std::array<unsigned char, TABLE_RECORD_SIZE>& Table_Record_Buffer() {
    static std::array<unsigned char, TABLE_RECORD_SIZE> buffer{};
    return buffer;
}

int Table_Props_Key(const TableProps& set) {
    if (set.flags & TABLE_LINE) return TABLE_KEY_LINE;
    if (set.flags & TABLE_SPARE_KIND) return TABLE_KEY_SPARE;
    if (set.flags & TABLE_COMPONENTS) return TABLE_KEY_COMPONENTS;
    return TABLE_KEY_TABLE;
}

bool Store_Table_Props(int handle, int key, const char* name, TableProps* set) {
    if (!set) return false;
    if (handle < 0 || !name) {
        write_error();
        return false;
    }
    VURKeyEntry entry;
    bool parked = false;
    if (VURKeyFileSearch(handle, key, name, &entry) == 0) {
        // A backup left by an earlier failure would block the parking.
        VURKeyFileDelete(handle, key, Key_File_Backup_Name);
        if (VURKeyFileRename(handle, key, name, Key_File_Backup_Name) != 0) {
            write_error();
            return false;
        }
        parked = true;
    }
    auto restore = [&] {
        VURKeyFileDelete(handle, key, name);
        if (parked) VURKeyFileRename(handle, key, Key_File_Backup_Name, name);
        write_error();
        return false;
    };
    if (VURKeyFileNew(handle, key, name, &entry) != 0) return restore();
    TablePropsRecord record;
    set->toRecord(&record);
    Table_Record_Buffer() = Table_Record_To_Bytes(record);
    if (VURKeyFileWrite(&entry, Table_Record_Buffer().data(), static_cast<int>(TABLE_RECORD_SIZE)) !=
        static_cast<int>(TABLE_RECORD_SIZE))
        return restore();
    VURKeyFileDelete(handle, key, Key_File_Backup_Name);
    VURKeyFileFlush(handle);
    set->setName(name);
    return true;
}

bool Fetch_Table_Props(int handle, int key, const char* name, TableProps* set) {
    if (!set) return false;
    auto& buffer = Table_Record_Buffer();
    buffer.fill(0);
    VURKeyEntry entry;
    // Only a complete record is applied: a short one would set the missing
    // words to zero (an empty window, no flags, no limits).
    if (handle < 0 || !name || VURKeyFileSearch(handle, key, name, &entry) != 0 ||
        VURKeyFileRead(&entry, buffer.data(), static_cast<int>(TABLE_RECORD_SIZE)) !=
            static_cast<int>(TABLE_RECORD_SIZE)) {
        read_error();
        return false;
    }
    const TablePropsRecord record = Table_Record_From_Bytes(buffer);
    set->fromRecord(&record);
    set->setName(name);
    return true;
}

namespace {

bool item_selected(int number, const PslSubEntry* sub, Geometric* object, PslItemPredicate predicate, void* value) {
    if (!sub) return false;
    const PslItemState* fallback = nullptr;
    for (const PslItemState& s : sub->items) {
        if (!s.item) continue;
        if (predicate) {
            if (predicate(object, s, value)) return s.flag != 0;
        } else if (number != 0) {
            if (s.item->key == number) return s.flag != 0;
        } else if (s.flag != 0) {
            return true;
        }
        if (s.item->key == 0) fallback = &s;
    }
    return fallback ? fallback->flag != 0 : true;
}

}  // namespace

bool Psl_Item_Selected(Geometric* object, const PslSubEntry* sub_entry, PslItemPredicate predicate, void* value) {
    if (!object || !sub_entry) return false;
    return item_selected(object->number(), sub_entry, object, predicate, value);
}

bool Psl_Item_Selected_Number(int number, const PslSubEntry* sub_entry) {
    return item_selected(number, sub_entry, nullptr, nullptr, nullptr);
}
