#pragma once
// Named table settings in the desk-wide key file: a table property set's
// settings are stored as one raw 56-byte record (14 little-endian words)
// under the key of its category and a name, and fetched into any set of the
// same category. Also: the on/off state of an object in a selection
// sub-entry's item states.

#include <array>
#include <string>

#include "diagrams/output_catalogue.h"
#include "diagrams/property_records.h"

class TableProps;
class Geometric;

// Keys of the table categories; the line-table flag wins over the others.
inline constexpr int TABLE_KEY_TABLE = 1002, TABLE_KEY_LINE = 1003, TABLE_KEY_SPARE = 1004,
                     TABLE_KEY_COMPONENTS = 1005;
int Table_Props_Key(const TableProps& set);

// The name under which an existing entry is parked while its replacement is
// written ("\n\r\t": no user can type it).
extern const char* const Key_File_Backup_Name;

// The record of the last store or fetch.
std::array<unsigned char, TABLE_RECORD_SIZE>& Table_Record_Buffer();

// Stores the set's settings as entry (key, name); the set takes the name.
// An existing entry of that name is replaced only when the new one was
// written completely. Every failure is reported
// ("Fehler\nbeim Schreiben\nder Tabelleneigenschaften\n") and answers false;
// the old entry then stays.
bool Store_Table_Props(int handle, int key, const char* name, TableProps* set);
// Fetches entry (key, name) into the set (which takes the name). A missing
// entry, a failed read, a record of fewer than 56 bytes or a closed key file
// is reported ("Fehler\nbeim Lesen\nder Tabelleneigenschaften\n") and leaves
// the set as it was.
bool Fetch_Table_Props(int handle, int key, const char* name, TableProps* set);

// The on/off state of an object in a sub-entry's item states: with a
// predicate the first state it accepts decides; else the state of the item
// whose key is the object's number (any state that is on for number 0); the
// last state of key 0 is the fallback; true when nothing decides.
using PslItemPredicate = bool (*)(Geometric* object, const PslItemState& state, void* value);
bool Psl_Item_Selected(Geometric* object, const PslSubEntry* sub_entry, PslItemPredicate predicate = nullptr,
                       void* value = nullptr);
// The same with the object's number given.
bool Psl_Item_Selected_Number(int number, const PslSubEntry* sub_entry);
