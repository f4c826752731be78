#pragma once
// The print and screen output lists: which tables and graphics the print list
// may contain and which result diagrams the screen may offer. Their structure
// comes from output control files in the program folder ("OBJS0171.PSL" …,
// one per variant and design code), completed by files of the component:
//
//   catalogue      the output control file: object classes, output
//                  descriptors (variants of the output), class items
//   print list     groups of output objects, aliases, relocations and the
//                  entries (results, load cases, checks …) of the print
//   screen list    the same for the screen
//
// Every entry whose group has output objects gets one sub-entry per object
// with an on/off state, item states and a property record; the user's choices
// are kept in selection files (selection_files.h) and asked through
// Psl_Is_Selected (selection_query.h).
//
// A reload reads into new objects and replaces the held ones only when that
// part was read completely; the lists share their catalogue, so an older list
// never points into a released catalogue.

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct PropRecordOps;

inline constexpr int PSL_KEY_NODE = 0x40000000;
inline constexpr int PSL_KEY_GROUP_ENTRY = 0x20000000;
inline constexpr int PSL_MASK_EXCLUDE = 0x1000000;
inline constexpr int PSL_MASK_LEVEL = 0xF000000;
// Groups of a kind above this take their entries from component files and
// carry a group entry.
inline constexpr int PSL_COMPONENT_GROUP_KIND = 1000;
// Deepest nesting of entry blocks taken from a file.
inline constexpr int PSL_MAX_ENTRY_DEPTH = 32;

// Widths of the text fields (a field keeps at most width − 1 characters).
inline constexpr int PSL_NAME_WIDTH = 100, PSL_LABEL_WIDTH = 30, PSL_FILE_WIDTH = 14, PSL_SUFFIX_WIDTH = 10,
                     PSL_OBJECT_SUFFIX_WIDTH = 261;

struct PslObjectClass {
    std::string name;
    std::string second_name;
    int number = 0;
    int key = 0;
    int default_item_state = 0;
};

struct PslClassItem {
    const PslObjectClass* object_class = nullptr;  // null when no class has the item's class key
    std::string name;
    int sub_key = 0;
    int display_number = 0;
    int key = 0;
    int initial_state = 1;
};

// One output variant of the catalogue: the control and selection files of
// the program folder and the suffixes of the component's files.
struct PslDescriptor {
    std::string name;
    std::string print_control_file, print_selection_file, screen_control_file, screen_selection_file;
    std::string print_part_name;
    std::string print_entries_suffix, print_selection_suffix;
    std::string screen_part_name;
    std::string screen_entries_suffix, screen_selection_suffix;
    int number = 0;
    int key = 0;
};

struct PslCatalog {
    std::string name;
    std::string second_name;
    std::vector<PslObjectClass> classes;  // sized once when read
    std::vector<std::unique_ptr<PslClassItem>> items;
    int descriptor_key = 0;  // from the component object file, 0 without it
    int second_number = 0;
    std::vector<PslDescriptor> descriptors;  // sized once when read
    const PslDescriptor* selected = nullptr;
    std::string object_file_suffix;
};

// A table or graphic that can be switched per entry. A negative kind is a
// switch that gates the objects after it in the same entry (−2: not shown).
struct PslOutputObject {
    std::string name;
    std::string label;
    int kind = 0;
    int key = 0;
    int number = 0;
    int mask = 0xFFFF;
    int values[9] = {};
    const PslObjectClass* object_class = nullptr;
};

struct PslObjectAlias {
    int kind = -1;
    int old_key = -1;
    std::vector<const PslOutputObject*> objects;
};

struct PslEntryRelocation {
    int old_group = 0, old_entry = 0, new_group = 0, new_entry = 0;
    std::vector<int> path;  // at most 10 keys
};

struct PslGroup {
    std::string name;
    std::string second_name;
    int kind = 0;
    int key = 0;
    int default_state = 0;
    std::vector<PslOutputObject> objects;  // sized once when read
    std::vector<PslObjectAlias> aliases;
    bool component_specific() const { return kind > PSL_COMPONENT_GROUP_KIND; }
};

struct PslItemState {
    const PslClassItem* item = nullptr;
    int flag = -1;  // −1 unread, 0 off, 1 on
};

// One output object within one entry; owns its property record through the
// operations of the object's kind.
struct PslSubEntry {
    const PslOutputObject* object = nullptr;
    std::vector<PslItemState> items;
    int state = -1;  // −1 unread, 0 off, 1 on
    const PropRecordOps* ops = nullptr;
    void* record = nullptr;

    PslSubEntry() = default;
    PslSubEntry(const PslSubEntry&) = delete;
    PslSubEntry& operator=(const PslSubEntry&) = delete;
    PslSubEntry(PslSubEntry&& other) noexcept;
    PslSubEntry& operator=(PslSubEntry&& other) noexcept;
    ~PslSubEntry();
    // Keeps `r` as the record, releasing the previous one unless it is `r`.
    void replace_record(void* r);
};

struct PslEntry {
    const PslGroup* group = nullptr;  // null when its group key is not in the list
    const PslEntry* parent = nullptr;
    std::string name;
    int number = 0;
    int order = 0;
    int key = 0;
    int initial_state = 0;
    std::vector<PslSubEntry> sub_entries;
    int state = -1;  // −1 unread, 0 off, 1 on, 2 third state
    int mask = 0xFFFF;
    int value = 0;
    bool is_node() const { return (key & PSL_KEY_NODE) != 0; }
    bool is_group_entry() const { return (key & PSL_KEY_GROUP_ENTRY) != 0; }
};

// Kind 0 print list, 1 screen list.
inline constexpr int PSL_PRINT_LIST = 0, PSL_SCREEN_LIST = 1;

struct PslOutputList {
    std::string name;
    std::string second_name;
    std::vector<std::unique_ptr<PslGroup>> groups;
    std::shared_ptr<PslCatalog> catalogue;
    std::vector<std::unique_ptr<PslEntry>> entries;
    int kind = PSL_PRINT_LIST;
    std::vector<PslEntryRelocation> relocations;

    PslGroup* find_group(int key) const;
};

// The held catalogue and lists.
struct PslLists {
    std::shared_ptr<PslCatalog> Psl_Catalog;
    std::unique_ptr<PslOutputList> Psl_Print_List;
    std::unique_ptr<PslOutputList> Psl_Screen_List;
};
PslLists& Psl_Lists();
// Tests: forgets the catalogue and both lists.
void Reset_Psl_Lists();
// The list of a selector: 0 or less the print list, above 0 the screen list
// (null while it is not held).
PslOutputList* Psl_List_Of(int selector);

// Whether an output object applies to an entry (masks and values).
bool Psl_Object_Applies(const PslOutputObject& object, const PslEntry& entry);

// ------------------------------------------------------------------ readers
// Readers of the PSL text conventions (integers as scanf reads them, quoted
// fields between the bytes 0xAE and 0xAF). Each answers false on anything it
// cannot take.
bool Psl_Read_Int(std::FILE* f, int& value);       // " %i": decimal, octal, hex
bool Psl_Read_Decimal(std::FILE* f, int& value);   // " %d"
bool Psl_Read_Quoted_Field(std::FILE* f, std::string& out, int width);
bool Psl_Read_Line_Ints(std::FILE* f, int* values, int n);

std::shared_ptr<PslCatalog> Psl_Read_Catalog(std::FILE* f);
bool Psl_Read_Class_Items(std::FILE* f, PslCatalog& catalogue);
const PslDescriptor* Psl_Select_Descriptor(PslCatalog& catalogue, int key);
std::unique_ptr<PslOutputList> Psl_Read_Output_List(std::FILE* f, const std::shared_ptr<PslCatalog>& catalogue,
                                                    int kind);
bool Psl_Read_Entries(std::FILE* f, PslOutputList& list, const PslEntry* parent, int depth = 0);
bool Psl_Read_Top_Entries(std::FILE* f, PslOutputList& list);
bool Psl_Build_Sub_Entries(const PslCatalog* catalogue, PslOutputList* list);
bool Psl_Copy_Entry(PslOutputList& list, const PslEntry& entry, const PslGroup* group);
void Psl_Copy_Print_Entries_To_Screen(const PslCatalog& catalogue, const PslOutputList& print, PslOutputList& screen);
PslGroup* Psl_Find_Group(const PslOutputList* list, int key);
// An empty entry (state -1, mask 0xFFFF, value 0) and an empty group.
std::unique_ptr<PslEntry> Psl_New_Entry();
std::unique_ptr<PslGroup> Psl_New_Group();
// 1 when the list's entry array holds room for n entries (grown to n + 50
// when it had less), 0 when it cannot or there is no list.
int Psl_Reserve_Entries(PslOutputList* list, int n);

// ---------------------------------------------------------------- file names
// Program-folder names of the selected descriptor, else the defaults
// "L000%4.4d.PSL", "X000%4.4d.PSL", "S000%4.4d.PSL", "Y000%4.4d.PSL" with the
// application number (empty without a program folder).
std::string Psl_Print_Control_Name(const PslCatalog* catalogue);
std::string Psl_Screen_Control_Name(const PslCatalog* catalogue);
std::string Psl_Print_Selection_Name(const PslCatalog* catalogue);
std::string Psl_Screen_Selection_Name(const PslCatalog* catalogue);
// Component suffixes: the descriptor's, else "L000.PSL", "X000.PSL",
// "S000.PSL", "Y000.PSL".
std::string Psl_Component_Print_Entries_Suffix(const PslCatalog* catalogue);
std::string Psl_Component_Screen_Entries_Suffix(const PslCatalog* catalogue);
std::string Psl_Component_Print_Selection_Suffix(const PslCatalog* catalogue);
std::string Psl_Component_Screen_Selection_Suffix(const PslCatalog* catalogue);

// ------------------------------------------------------------------ loading
// Loads the catalogue and both lists from the control file of that name in
// the program folder ("OBJS%4.4d.PSL" with the application number for null).
// 0 when no catalogue is held afterwards, else 1 when a print list is held.
int Psl_Load_Control_Files(const char* control_file);
int Psl_Load_Default_Control_File();
// Gives every entry its sub-entries with default records, print list first.
void Psl_Reset_Output_Lists();

// ------------------------------------------------------------ record kinds
// The property-record operations of an output object's kind, and the calls
// of one operation table; the holders of records (sub-entries, selection
// files) go through these. Null operations hold no record.
const PropRecordOps* Psl_Record_Ops_Of_Kind(int kind);
void* Psl_Record_Default(const PropRecordOps* ops);
void Psl_Record_Free(const PropRecordOps* ops, void* record);
// The record to keep, or null on a read error.
void* Psl_Record_Read(const PropRecordOps* ops, std::FILE* f, void* record);
bool Psl_Record_Write(const PropRecordOps* ops, std::FILE* f, void* record);
// The record the destination's holder is to keep, or null on failure.
void* Psl_Record_Copy(const PropRecordOps* ops, void* destination, void* source);
void Psl_Record_Reset(const PropRecordOps* ops, void* record);
// The operations of a kind without settings: one shared dummy record, written
// as "0", read as one integer. Installed as the operations of every kind
// other than tables, line tables and contours.
extern const PropRecordOps Empty_Record_Ops;
void Install_Empty_Record_Ops();
