#pragma once
// Property records: the settings a table or graphic of the print list or the
// screen carries, as a small fixed block handled only through the operation
// table of its kind. Holders keep (operation table, record) and never look
// inside the record.
//
// Every kind has one static default record, identified by its address; the
// operations never change it. Where a change would have to go into the
// default they allocate a new record and return it, and the holder replaces
// its pointer with the returned one. Own records are released through the
// kind's free operation.
//
// The table record (kinds 1 and 2) is 14 little-endian 32-bit words, 56
// bytes; its text form in the selection files is "0" for the default, else
// "1 0x<flags> 0x<mode> 0x<modeBits>" followed by the values the flags call for.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

// The seven operations of a property kind.
// One constant table per property kind, chosen by kind (Property_Record_Ops);
// no start-up fills it.
struct PropRecordOps {
    void* (*defaultRecord)();
    void* (*free)(void* record);                     // → the default record
    void* (*read)(std::FILE* stream, void* record);  // → record to keep, or null on a read error
    int (*write)(std::FILE* stream, void* record);   // → 1, or 0 when a write failed
    void* (*copy)(void* destination, void* source);  // → record to keep
    void (*reset)(void* record);
    void* (*edit)(void* record, int argument);       // → record to keep, null when nothing changed; may be null
};

inline constexpr int PROP_KIND_TABLE = 1;
inline constexpr int PROP_KIND_LINE_TABLE = 2;
inline constexpr int PROP_KIND_CONTOUR = 30;

struct TablePropsRecord {
    float windowXMin = 0, windowYMin = 0, windowXMax = 1, windowYMax = 1;
    std::uint8_t windowEmpty = 0;
    std::uint8_t reserved[3] = {0, 0, 0};
    float spacingX = 1, spacingY = 1;
    float originX = 0, originY = 0;
    std::uint32_t flags = 0;
    std::int32_t mode = 0;
    std::uint32_t modeBits = 0;
    float limitPercent = 0, limitAbsolute = 0;
};
static_assert(sizeof(TablePropsRecord) == 56);

inline constexpr std::size_t TABLE_RECORD_SIZE = 56;
// The raw form kept in key files: 14 little-endian words.
std::array<unsigned char, TABLE_RECORD_SIZE> Table_Record_To_Bytes(const TablePropsRecord& record);
TablePropsRecord Table_Record_From_Bytes(const std::array<unsigned char, TABLE_RECORD_SIZE>& bytes);
bool Table_Records_Equal(const TablePropsRecord& a, const TablePropsRecord& b);

// The four operation tables of the table record; they differ in their
// default record (and the first two in their edit operation).
extern const PropRecordOps Table_Record_Ops;
extern const PropRecordOps Line_Table_Record_Ops;
extern const PropRecordOps Spare_Table_Record_Ops;
extern const PropRecordOps Component_Table_Record_Ops;

// The default records (filled on first use from the table property set's
// constructor defaults).
TablePropsRecord* Table_Default_Record();
TablePropsRecord* Line_Table_Default_Record();
TablePropsRecord* Spare_Table_Default_Record();
TablePropsRecord* Component_Table_Default_Record();

// The operation table of an output object's kind: 1 table, 2 line table,
// 30 contour, any other the empty record. The contour and empty-record
// tables belong to their own modules, which install them at start-up
// (Set_Property_Record_Ops); until then their kinds answer null.
const PropRecordOps* Property_Record_Ops(int kind);
// Installs the operations of kind 30 (contour) or, for any other kind
// number, the operations of the empty record.
void Set_Property_Record_Ops(int kind, const PropRecordOps* ops);

// The table and line-table sheets edit a record through this hook (null:
// the edit operation changes nothing and answers null). The argument `line`
// tells which defaults the working set takes (true: the line table's).
using TableRecordEditHook = void* (*)(void* record, bool line, int argument);
void Set_Table_Record_Edit_Hook(TableRecordEditHook hook);

// The text form of a table record (tests and the key-file store).
std::string Table_Record_Text(const TablePropsRecord* record, const TablePropsRecord* defaultRecord);

// Copies the record of one sub-entry into the sub-entries of the same
// operation table. Mode 3 reaches every entry of the list; mode 2 the
// entry's own sub-entries (an entry that is not a group entry); for a group
// entry of a component-specific group every entry of that group, in mode 1
// only the first sub-entry of each for the same output object. 1 on success
// (also when nothing is to be copied), 0 on a failed copy or a missing list,
// entry (mode 2 and 3) or sub-entry.
struct PslOutputList;
struct PslEntry;
struct PslSubEntry;
int Psl_Copy_Sub_Entry_Record(PslOutputList* list, PslEntry* entry, const PslSubEntry* sub, int mode);
