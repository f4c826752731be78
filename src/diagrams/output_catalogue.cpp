// The print and screen output lists: which tables and graphics the print list
// may contain and which result diagrams the screen may offer.

#include "diagrams/output_catalogue.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>

#include "base/component_files.h"
#include "diagrams/property_records.h"
#include "platform/process.h"
#include "platform/environment.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

// Bounds on counts read from a file: far above anything the shipped files
// hold, low enough that a damaged count cannot exhaust the memory.
constexpr int MAX_CLASSES = 1000, MAX_DESCRIPTORS = 1000, MAX_ITEMS = 100000, MAX_GROUPS = 1000,
              MAX_OBJECTS = 10000, MAX_ALIASES = 1000, MAX_RELOCATIONS = 10000, MAX_ENTRIES = 200000;
// Both values lie above 127, so they are compared as int with the 0 to 255 that getc returns; a
// signed char would never match them.
constexpr int QUOTE_OPEN_BYTE = 0xAE, QUOTE_CLOSE_BYTE = 0xAF;
// Used in two ways: a quoted field is read to its end but keeps only its first 200 bytes, while a
// line of integers is collected for at most 200 characters and the rest stays in the stream.
constexpr int FIELD_LIMIT = 200;

// Line ends count as space, so the fields of a record may be spread over several lines. The first
// other character is pushed back for the next reader.
void skip_space(std::FILE* f) {
    int c;
    while ((c = std::getc(f)) != EOF && std::isspace(c)) {
    }
    if (c != EOF) std::ungetc(c, f);
}

// Digits of one integer from a character source; hexadecimal after "0x" when
// allowed, decimal otherwise (leading zeros are decimal).
template <class Get, class Unget>
bool parse_int(Get get, Unget unget, bool allow_hex, int& value) {
    // The value is written only on success, so a caller's default survives a failed parse.
    int c = get();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = get();
    }
    // At least one digit is required. Only the offending character goes back to the source; a sign
    // read before it stays consumed.
    if (c == EOF || !std::isdigit(c)) {
        if (c != EOF) unget(c);
        return false;
    }
    unsigned long long v = 0;
    bool hex = false;
    if (allow_hex && c == '0') {
        const int x = get();
        if (x == 'x' || x == 'X') {
            const int d = get();
            if (d != EOF && std::isxdigit(d)) {
                hex = true;
                c = d;
            } else {
                // "0x" without digits reads as the number 0 followed by "x".
                if (d != EOF) unget(d);
                unget(x);
                value = 0;
                return true;
            }
        } else if (x != EOF) {
            // Not a hexadecimal prefix: the character goes back and c still holds the '0', so the
            // decimal loop below starts with it and "012" reads as 12.
            unget(x);
        }
    }
    if (hex) {
        while (c != EOF && std::isxdigit(c)) {
            const int d = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
            v = v * 16 + static_cast<unsigned>(d);
            // Checked after each digit, so v stays below 2^32 before the next multiplication and
            // the 64-bit sum cannot wrap.
            if (v > 0xFFFFFFFFull) return false;
            c = get();
        }
        if (c != EOF) unget(c);
        // A hexadecimal word keeps its 32 bits.
        const auto word = static_cast<std::uint32_t>(v);
        // The word is reinterpreted as signed, so 0xFFFFFFFF gives -1. A minus sign is applied in
        // unsigned arithmetic, which has no overflow: -0x10 gives 0u - 16, that is -16.
        int result = static_cast<int>(word);
        value = negative ? static_cast<int>(0u - word) : result;
        return true;
    }
    while (c != EOF && std::isdigit(c)) {
        v = v * 10 + static_cast<unsigned>(c - '0');
        // One more than INT_MAX is let through here because -2147483648 is a valid int; the same
        // digits without the minus are refused after the loop.
        if (v > static_cast<unsigned long long>(INT_MAX) + 1) return false;
        c = get();
    }
    if (c != EOF) unget(c);
    if (!negative && v > static_cast<unsigned long long>(INT_MAX)) return false;
    // The negation is done in long long, since 2147483648 does not fit an int before its sign is
    // applied.
    value = negative ? static_cast<int>(-static_cast<long long>(v)) : static_cast<int>(v);
    return true;
}

// Joins the parser to a file: leading space and line ends are skipped, and the character after the
// number goes back into the stream for the next field.
bool read_int(std::FILE* f, int& value, bool allow_hex) {
    skip_space(f);
    return parse_int([f] { return std::getc(f); }, [f](int c) { std::ungetc(c, f); }, allow_hex, value);
}

// Counts pass through here before they size a vector or drive a loop. When the number is readable
// but out of range, n holds it although the result is false, so callers must not go on with n.
bool read_count(std::FILE* f, int& n, int limit) { return Psl_Read_Decimal(f, n) && n >= 0 && n <= limit; }

// The width includes one place beyond the text: a width of 9 keeps at most 8 characters. A width
// of 0 or less leaves the text uncut.
std::string cut(std::string s, int width) {
    if (width > 0 && static_cast<int>(s.size()) > width - 1) s.resize(static_cast<std::size_t>(width - 1));
    return s;
}

const char* program_path() { return CurOb_Programpath(); }

// The format must take exactly one int. With application number 12, "L000%4.4d.PSL" gives
// "L0000012.PSL". A result that does not fit the buffer becomes an empty name, which
// open_program_file treats as a file that is not there.
std::string default_name(const char* format) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, CurOb_Application_Number());
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) return {};
    return buffer;
}

// Program-folder name of a descriptor's file, else the default formatted
// with the application number; empty without a program folder.
std::string program_file_name(const PslCatalog* c, std::string PslDescriptor::*field, const char* format) {
    if (!program_path()) return {};
    // The member pointer says which of the descriptor's names is wanted, so one function serves
    // all four kinds of file. A selected descriptor decides alone: even its empty field is
    // returned rather than the default.
    if (c && c->selected) return c->selected->*field;
    return default_name(format);
}

// Unlike program_file_name this does not ask for a program folder, because the suffix is completed
// by the component's file lookup.
std::string component_suffix(const PslCatalog* c, std::string PslDescriptor::*field, const char* fallback) {
    if (c && c->selected) return c->selected->*field;
    return fallback;
}

// A null result has two meanings, told apart by exists: false when there is no folder, no name or
// no such file, true when the file was found but could not be opened. The loaders report the two
// cases with different messages.
FilePtr open_program_file(const std::string& name, bool* exists) {
    *exists = false;
    const char* folder = program_path();
    if (!folder || name.empty()) return nullptr;
    const auto path = Find_File_No_Case(folder, name);
    if (!path) return nullptr;
    *exists = true;
    return FilePtr(std::fopen(path->c_str(), "rb"));
}

// Reads one entry: five integers, the quoted name, then mask and value from the rest of the line.
// These last two may be absent and then read as 0. The special numbers -999 and below zero are
// passed on as they are and resolved in Psl_Read_Entries.
bool read_entry_line(std::FILE* f, int& number, int& key, int& initial, int& group, int& order, std::string& name,
                     int& mask, int& value) {
    if (!Psl_Read_Int(f, number) || !Psl_Read_Int(f, key) || !Psl_Read_Decimal(f, initial) ||
        !Psl_Read_Decimal(f, group) || !Psl_Read_Decimal(f, order))
        return false;
    if (!Psl_Read_Quoted_Field(f, name, PSL_NAME_WIDTH)) return false;
    int mv[2] = {};
    if (!Psl_Read_Line_Ints(f, mv, 2)) return false;
    mask = mv[0];
    value = mv[1];
    return true;
}

}  // namespace

// ------------------------------------------------------------ sub-entries

PslSubEntry::PslSubEntry(PslSubEntry&& other) noexcept
    : object(other.object), items(std::move(other.items)), state(other.state), ops(other.ops), record(other.record) {
    // The record now belongs to this object. The source must let go of it, or both destructors
    // would free the same record.
    other.ops = nullptr;
    other.record = nullptr;
}

PslSubEntry& PslSubEntry::operator=(PslSubEntry&& other) noexcept {
    if (this != &other) {
        // The old record has to be freed while ops still holds the operations that belong to it,
        // so this comes before any field is overwritten.
        replace_record(nullptr);
        object = other.object;
        items = std::move(other.items);
        state = other.state;
        ops = other.ops;
        record = other.record;
        other.ops = nullptr;
        other.record = nullptr;
    }
    return *this;
}

PslSubEntry::~PslSubEntry() { replace_record(nullptr); }

// Takes ownership of r and frees the record held so far through the current ops. Set ops to match
// r only after the old record is gone. Passing the record already held does nothing, so it is not
// freed while still in use. Without ops the old pointer is simply dropped.
void PslSubEntry::replace_record(void* r) {
    if (r == record) return;
    if (record && ops) Psl_Record_Free(ops, record);
    record = r;
}

// ------------------------------------------------------------------ globals

PslLists& Psl_Lists() {
    // Built on the first call and then shared by every caller; the loaders below replace its
    // members and readers get plain pointers into it, which end with the list they came from.
    static PslLists lists;
    return lists;
}

void Reset_Psl_Lists() {
    // The lists go before the catalogue because their objects and sub-entries point into its
    // classes and items. Each list also shares ownership of its catalogue, so the catalogue
    // outlives the last list using it.
    PslLists& l = Psl_Lists();
    l.Psl_Screen_List.reset();
    l.Psl_Print_List.reset();
    l.Psl_Catalog.reset();
}

// Zero and negative selectors mean the print list, positive ones the screen list. The result is
// null as long as that list has not been loaded.
PslOutputList* Psl_List_Of(int selector) {
    PslLists& l = Psl_Lists();
    return selector <= 0 ? l.Psl_Print_List.get() : l.Psl_Screen_List.get();
}

// With duplicate keys the first group in file order wins; an unknown key gives null, which callers
// accept as an entry without a group.
PslGroup* PslOutputList::find_group(int key) const {
    for (const auto& g : groups)
        if (g->key == key) return g.get();
    return nullptr;
}

PslGroup* Psl_Find_Group(const PslOutputList* list, int key) { return list ? list->find_group(key) : nullptr; }

std::unique_ptr<PslEntry> Psl_New_Entry() { return std::make_unique<PslEntry>(); }

std::unique_ptr<PslGroup> Psl_New_Group() { return std::make_unique<PslGroup>(); }

// Returns 1 when room for n entries in total is there, 0 on bad arguments or failed allocation.
// Some spare room is added: with capacity 80, a request for 100 reserves 150, so small later
// additions need no new allocation.
int Psl_Reserve_Entries(PslOutputList* list, int n) {
    if (!list || n < 0) return 0;
    const auto wanted = static_cast<std::size_t>(n);
    if (list->entries.capacity() >= wanted) return 1;
    try {
        list->entries.reserve(wanted + 50);
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

// An object applies when its mask shares a bit with the entry's and the value test passes. That
// test is skipped when the object lists no values, seen by a zero in first place, or when the
// entry has value 0.
bool Psl_Object_Applies(const PslOutputObject& object, const PslEntry& entry) {
    if ((object.mask & entry.mask) == 0) return false;
    if (object.values[0] == 0 || entry.value == 0) return true;
    const bool listed = std::find(std::begin(object.values), std::end(object.values), entry.value) !=
                        std::end(object.values);
    // The exclude bit turns the list round. For the values 3 and 5 and an entry value of 5, the
    // object applies without the bit and does not apply with it.
    return (object.mask & PSL_MASK_EXCLUDE) ? !listed : listed;
}

// ------------------------------------------------------------------ readers

bool Psl_Read_Int(std::FILE* f, int& value) { return f && read_int(f, value, true); }

// For fields that are never hexadecimal: "0x10" gives 0 here and leaves "x10" in the stream, where
// Psl_Read_Int would give 16.
bool Psl_Read_Decimal(std::FILE* f, int& value) { return f && read_int(f, value, false); }

// Reads up to the closing byte, across line ends if need be. Trailing space is removed before the
// text is cut to width, so padding in the file does not count against the width. On failure out is
// unchanged, but the stream has moved on.
bool Psl_Read_Quoted_Field(std::FILE* f, std::string& out, int width) {
    if (!f) return false;
    skip_space(f);
    if (std::getc(f) != QUOTE_OPEN_BYTE) return false;
    std::string s;
    int c;
    while ((c = std::getc(f)) != QUOTE_CLOSE_BYTE) {
        if (c == EOF) return false;
        // Bytes past the limit are dropped but still read, so the stream stands behind the closing
        // byte whatever the field's length.
        if (static_cast<int>(s.size()) < FIELD_LIMIT) s.push_back(static_cast<char>(c));
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    out = cut(std::move(s), width);
    return true;
}

// Takes integers from what is left of the current line. Missing ones are 0 and do not make the
// call fail; only a null file or the end of the file does. With n = 3, " 0x10 5" gives 16, 5, 0.
// Reading stops at the first text that is no number, so the line may end in a remark.
bool Psl_Read_Line_Ints(std::FILE* f, int* values, int n) {
    for (int i = 0; i < n; ++i) values[i] = 0;
    if (!f) return false;
    std::string line;
    int c = std::getc(f);
    if (c == EOF) return false;
    // The line end is consumed but not stored, so an empty rest of line yields only zeros and the
    // next reader starts on the following line.
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        if (static_cast<int>(line.size()) >= FIELD_LIMIT) break;
        c = std::getc(f);
    }
    std::size_t pos = 0;
    auto get = [&]() -> int { return pos < line.size() ? static_cast<unsigned char>(line[pos++]) : EOF; };
    // The character itself is still in the line, so stepping back one place is enough.
    auto unget = [&](int) {
        if (pos > 0) --pos;
    };
    for (int i = 0; i < n; ++i) {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
        int v = 0;
        if (!parse_int(get, unget, true, v)) break;
        values[i] = v;
    }
    return true;
}

// Appends to the items already there, because the catalogue collects them from two files; the
// limit therefore applies to the sum. Items read before a failure stay in the catalogue.
bool Psl_Read_Class_Items(std::FILE* f, PslCatalog& catalogue) {
    int n = 0;
    if (!read_count(f, n, MAX_ITEMS)) return false;
    if (catalogue.items.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(MAX_ITEMS)) return false;
    for (int i = 0; i < n; ++i) {
        auto item = std::make_unique<PslClassItem>();
        int class_key = 0, initial = 0;
        if (!Psl_Read_Int(f, item->sub_key) || !Psl_Read_Int(f, item->key) || !Psl_Read_Decimal(f, initial) ||
            !Psl_Read_Decimal(f, class_key) || !Psl_Read_Decimal(f, item->display_number))
            return false;
        if (!Psl_Read_Quoted_Field(f, item->name, PSL_NAME_WIDTH)) return false;
        // The item keeps a pointer into the class vector, so the classes must be read first and
        // the vector must not be resized afterwards. An unknown class key leaves the pointer null.
        for (const PslObjectClass& c : catalogue.classes)
            if (c.key == class_key) {
                item->object_class = &c;
                break;
            }
        // A negative state in the file asks for the default: that of the item's class, or 1 when
        // it has no class. A class default of 0 thus turns -1 into 0.
        item->initial_state = initial >= 0 ? initial
                              : item->object_class ? item->object_class->default_item_state
                                                   : 1;
        catalogue.items.push_back(std::move(item));
    }
    return true;
}

// Reads the head of the control file: names, classes, descriptors and the suffix of the
// component's object file. The stream is left at the class items, which the caller reads later,
// once the component's own items are in. One missing field rejects the whole catalogue.
std::shared_ptr<PslCatalog> Psl_Read_Catalog(std::FILE* f) {
    if (!f) return nullptr;
    auto c = std::make_shared<PslCatalog>();
    if (!Psl_Read_Quoted_Field(f, c->name, PSL_NAME_WIDTH) ||
        !Psl_Read_Quoted_Field(f, c->second_name, PSL_NAME_WIDTH))
        return nullptr;
    int n = 0;
    if (!read_count(f, n, MAX_CLASSES)) return nullptr;
    c->classes.resize(static_cast<std::size_t>(n));
    for (PslObjectClass& k : c->classes)
        if (!Psl_Read_Int(f, k.number) || !Psl_Read_Int(f, k.key) || !Psl_Read_Decimal(f, k.default_item_state) ||
            !Psl_Read_Quoted_Field(f, k.name, PSL_NAME_WIDTH) ||
            !Psl_Read_Quoted_Field(f, k.second_name, PSL_NAME_WIDTH))
            return nullptr;
    if (!read_count(f, n, MAX_DESCRIPTORS)) return nullptr;
    // Sized once and then filled in place; Psl_Select_Descriptor later keeps a pointer to one of
    // these elements.
    c->descriptors.resize(static_cast<std::size_t>(n));
    for (PslDescriptor& d : c->descriptors)
        if (!Psl_Read_Int(f, d.number) || !Psl_Read_Int(f, d.key) || !Psl_Read_Quoted_Field(f, d.name, PSL_NAME_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.print_control_file, PSL_FILE_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.print_selection_file, PSL_FILE_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.screen_control_file, PSL_FILE_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.screen_selection_file, PSL_FILE_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.print_part_name, PSL_NAME_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.print_entries_suffix, PSL_SUFFIX_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.print_selection_suffix, PSL_SUFFIX_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.screen_part_name, PSL_NAME_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.screen_entries_suffix, PSL_SUFFIX_WIDTH) ||
            !Psl_Read_Quoted_Field(f, d.screen_selection_suffix, PSL_SUFFIX_WIDTH))
            return nullptr;
    if (!Psl_Read_Quoted_Field(f, c->object_file_suffix, PSL_OBJECT_SUFFIX_WIDTH)) return nullptr;
    return c;
}

// Besides the selection this replaces the catalogue's name by the descriptor's. The file names and
// suffixes below depend on the selection, so it has to be made before a list is loaded. An unknown
// key returns null and leaves name and selection as they were.
const PslDescriptor* Psl_Select_Descriptor(PslCatalog& catalogue, int key) {
    for (const PslDescriptor& d : catalogue.descriptors)
        if (d.key == key) {
            catalogue.selected = &d;
            catalogue.name = d.name;
            return &d;
        }
    return nullptr;
}

// The file holds the heads of all groups first and their objects and aliases afterwards, so the
// groups are read in two passes. Entries are not part of this: the stream is left in front of the
// entry block.
std::unique_ptr<PslOutputList> Psl_Read_Output_List(std::FILE* f, const std::shared_ptr<PslCatalog>& catalogue,
                                                    int kind) {
    if (!f) return nullptr;
    auto list = std::make_unique<PslOutputList>();
    // Shared ownership, because the objects read below point into the catalogue's classes.
    list->catalogue = catalogue;
    list->kind = kind;
    if (!Psl_Read_Quoted_Field(f, list->name, PSL_NAME_WIDTH) ||
        !Psl_Read_Quoted_Field(f, list->second_name, PSL_NAME_WIDTH))
        return nullptr;
    int g = 0;
    if (!read_count(f, g, MAX_GROUPS)) return nullptr;
    std::vector<std::pair<int, int>> counts;  // objects and aliases per group
    for (int i = 0; i < g; ++i) {
        auto group = std::make_unique<PslGroup>();
        int m = 0, a = 0;
        if (!Psl_Read_Int(f, group->kind) || !Psl_Read_Int(f, group->key) ||
            !Psl_Read_Decimal(f, group->default_state) || !Psl_Read_Decimal(f, m) || !Psl_Read_Decimal(f, a))
            return nullptr;
        // Checked before the second pass uses these numbers as vector sizes.
        if (m < 0 || m > MAX_OBJECTS || a < 0 || a > MAX_ALIASES) return nullptr;
        if (!Psl_Read_Quoted_Field(f, group->name, PSL_NAME_WIDTH) ||
            !Psl_Read_Quoted_Field(f, group->second_name, PSL_NAME_WIDTH))
            return nullptr;
        counts.emplace_back(m, a);
        // Such a group also appears as an entry of its own. Order -1 keeps it out of everything
        // that looks for positive orders, such as the copying to the screen list and the automatic
        // numbering, and the key bit separates it from an ordinary entry with the same key.
        if (group->component_specific()) {
            auto e = std::make_unique<PslEntry>();
            e->group = group.get();
            e->number = group->kind;
            e->name = group->second_name;
            e->order = -1;
            e->key = group->key | PSL_KEY_GROUP_ENTRY;
            e->initial_state = group->default_state;
            list->entries.push_back(std::move(e));
        }
        list->groups.push_back(std::move(group));
    }
    for (std::size_t gi = 0; gi < list->groups.size(); ++gi) {
        PslGroup& group = *list->groups[gi];
        // The vector gets its final size before it is filled, since the aliases below store
        // pointers to its elements.
        group.objects.resize(static_cast<std::size_t>(counts[gi].first));
        for (PslOutputObject& o : group.objects) {
            int class_key = 0;
            if (!Psl_Read_Int(f, o.kind) || !Psl_Read_Int(f, o.key) || !Psl_Read_Decimal(f, o.number) ||
                !Psl_Read_Decimal(f, class_key) || !Psl_Read_Quoted_Field(f, o.name, PSL_NAME_WIDTH) ||
                !Psl_Read_Quoted_Field(f, o.label, PSL_LABEL_WIDTH))
                return nullptr;
            int v[10] = {};
            if (!Psl_Read_Line_Ints(f, v, 10)) return nullptr;
            // A mask of 0, or none at all, means no restriction to particular bits. The nine
            // numbers after it are the values: " 0 3 5" gives mask 0xFFFF and values 3, 5 and
            // seven zeros.
            o.mask = v[0] == 0 ? 0xFFFF : v[0];
            std::copy(v + 1, v + 10, o.values);
            if (catalogue)
                for (const PslObjectClass& c : catalogue->classes)
                    if (c.key == class_key) {
                        o.object_class = &c;
                        break;
                    }
        }
        group.aliases.resize(static_cast<std::size_t>(counts[gi].second));
        for (PslObjectAlias& alias : group.aliases) {
            int k = 0;
            if (!Psl_Read_Int(f, alias.kind) || !Psl_Read_Int(f, alias.old_key) || !Psl_Read_Decimal(f, k))
                return nullptr;
            if (k < 0 || k > MAX_OBJECTS) return nullptr;
            for (int i = 0; i < k; ++i) {
                int key = 0;
                if (!Psl_Read_Int(f, key)) return nullptr;
                // The old key is mapped only to objects of the same group and of the alias's kind;
                // keys without such an object are passed over silently.
                for (const PslOutputObject& o : group.objects)
                    if (o.key == key && o.kind == alias.kind) {
                        alias.objects.push_back(&o);
                        break;
                    }
            }
            // An alias that leads nowhere keeps its place in the vector but loses its kind and
            // key.
            if (alias.objects.empty()) alias.kind = alias.old_key = -1;
        }
    }
    int r = 0;
    if (!read_count(f, r, MAX_RELOCATIONS)) return nullptr;
    list->relocations.resize(static_cast<std::size_t>(r));
    for (PslEntryRelocation& rel : list->relocations) {
        int index = 0, n = 0;
        if (!Psl_Read_Decimal(f, index) || !Psl_Read_Int(f, rel.old_group) || !Psl_Read_Int(f, rel.old_entry) ||
            !Psl_Read_Int(f, rel.new_group) || !Psl_Read_Int(f, rel.new_entry) || !Psl_Read_Decimal(f, n))
            return nullptr;
        if (n < 0 || n > 10) return nullptr;
        int path[10] = {};
        // The path must stand on the same line as its length, as this reads only the rest of that
        // line; steps missing there become 0. With length 0 nothing is read and the line end is
        // skipped as space by the next field.
        if (n > 0 && !Psl_Read_Line_Ints(f, path, n)) return nullptr;
        rel.path.assign(path, path + n);
    }
    return list;
}

// Reads one block: the number of leaves, optionally the number of nodes, then each node followed
// directly by its own block, and the leaves last. "2 1" means one node line, that node's block,
// then two leaf lines. The depth limit bounds the recursion. Entries added before a failure stay
// in the list.
bool Psl_Read_Entries(std::FILE* f, PslOutputList& list, const PslEntry* parent, int depth) {
    if (!f || depth >= PSL_MAX_ENTRY_DEPTH) return false;
    int leaves = 0;
    if (!read_count(f, leaves, MAX_ENTRIES)) return false;
    int nodes_line[1] = {};
    if (!Psl_Read_Line_Ints(f, nodes_line, 1)) return false;
    const int nodes = nodes_line[0];
    if (nodes < 0 || nodes > MAX_ENTRIES) return false;
    auto make = [&](bool node) -> PslEntry* {
        // The limits on the two counts hold for one block only; this one holds for the whole list
        // over all nested blocks and files.
        if (list.entries.size() >= static_cast<std::size_t>(MAX_ENTRIES)) return nullptr;
        int number = 0, key = 0, initial = 0, group_key = 0, order = 0, mask = 0, value = 0;
        std::string name;
        if (!read_entry_line(f, number, key, initial, group_key, order, name, mask, value)) return nullptr;
        auto e = std::make_unique<PslEntry>();
        // Null when the list has no group with that key; the entry is kept all the same.
        e->group = list.find_group(group_key);
        e->parent = parent;
        e->name = std::move(name);
        e->number = number;
        e->mask = mask == 0 ? 0xFFFF : mask;
        e->value = value;
        if (node) {
            e->order = order;
            // -999 means that the order serves as key. The node bit keeps a node apart from a leaf
            // with the same number.
            e->key = (key == -999 ? order : key) | PSL_KEY_NODE;
            e->initial_state = initial < 0 ? 0 : initial;
        } else {
            // -999 asks for the next free place in the entry's group. With orders 3 and 7 present
            // it becomes 8, and in a group without positive orders 1. Entries already in the list
            // count too, so the result depends on which file is read first.
            if (order == -999) {
                int largest = 0;
                for (const auto& other : list.entries)
                    if (other->group == e->group && other->order > largest) largest = other->order;
                order = largest + 1;
            }
            e->order = order;
            // Must follow the numbering above, because a key of -999 takes over the order just
            // found.
            e->key = key == -999 ? order : key;
            e->initial_state = initial < 0 ? 1 : initial;
        }
        list.entries.push_back(std::move(e));
        // The entry is held through a pointer of its own, so this address stays valid as a parent
        // while the vector grows.
        return list.entries.back().get();
    };
    for (int i = 0; i < nodes; ++i) {
        const PslEntry* node = make(true);
        if (!node || !Psl_Read_Entries(f, list, node, depth + 1)) return false;
    }
    for (int i = 0; i < leaves; ++i)
        if (!make(false)) return false;
    return true;
}

bool Psl_Read_Top_Entries(std::FILE* f, PslOutputList& list) { return Psl_Read_Entries(f, list, nullptr, 0); }

// The group must belong to the receiving list. Parent, mask, value and sub-entries are not taken
// over and keep the defaults of a new entry, so a copied node's children are no longer attached to
// it.
bool Psl_Copy_Entry(PslOutputList& list, const PslEntry& entry, const PslGroup* group) {
    auto e = std::make_unique<PslEntry>();
    e->group = group;
    e->name = entry.name;
    e->number = entry.number;
    e->order = entry.order;
    e->key = entry.key;
    e->initial_state = entry.initial_state;
    list.entries.push_back(std::move(e));
    return true;
}

void Psl_Copy_Print_Entries_To_Screen(const PslCatalog& catalogue, const PslOutputList& print, PslOutputList& screen) {
    // The descriptor key decides which print group is the source: 1 and 1001 take group 2, 2 and
    // 1002 take group 3, and with other keys nothing is copied.
    int source_key = 0;
    if (catalogue.descriptor_key == 1 || catalogue.descriptor_key == 1001)
        source_key = 2;
    else if (catalogue.descriptor_key == 2 || catalogue.descriptor_key == 1002)
        source_key = 3;
    else
        return;
    // Without that print group nothing is copied (entries without a group
    // are not taken for it).
    const PslGroup* source = print.find_group(source_key);
    if (!source) return;
    // Collected before anything is appended, so the walk never runs over a vector that is growing.
    // The test for a positive order leaves out the entry standing for the group itself.
    std::vector<const PslEntry*> picked;
    for (const auto& e : print.entries)
        if (e->group == source && e->order > 0) picked.push_back(e.get());
    // Each picked entry is copied once into every one of these screen groups that exists; missing
    // groups are skipped.
    for (const PslEntry* e : picked)
        for (int key : {10, 11, 12, 13})
            if (const PslGroup* target = screen.find_group(key)) Psl_Copy_Entry(screen, *e, target);
}

// Gives every entry one sub-entry per object of its group, with all items switched on and a
// default record. Existing sub-entries and their records are discarded. If memory runs out, the
// entries already handled keep their new sub-entries and the others their old ones.
bool Psl_Build_Sub_Entries(const PslCatalog* catalogue, PslOutputList* list) {
    if (!catalogue || !list) return false;
    try {
        for (auto& entry : list->entries) {
            std::vector<PslSubEntry> subs;
            if (entry->group) {
                subs.reserve(entry->group->objects.size());
                for (const PslOutputObject& o : entry->group->objects) {
                    PslSubEntry s;
                    s.object = &o;
                    // Classes are compared by address, so the catalogue passed in must be the one
                    // the list was read with.
                    for (const auto& item : catalogue->items)
                        if (item->object_class == o.object_class) s.items.push_back({item.get(), 1});
                    s.state = -1;
                    // The operations come first: they create the record and are needed again by
                    // the destructor to free it.
                    s.ops = Psl_Record_Ops_Of_Kind(o.kind);
                    s.record = s.ops ? Psl_Record_Default(s.ops) : nullptr;
                    subs.push_back(std::move(s));
                }
            }
            entry->sub_entries = std::move(subs);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void Psl_Reset_Output_Lists() {
    PslLists& l = Psl_Lists();
    // Each list is rebuilt with its own catalogue, which can differ from the current one when a
    // later load replaced only part of the lists. Settings made in the records return to their
    // defaults.
    for (PslOutputList* list : {l.Psl_Print_List.get(), l.Psl_Screen_List.get()})
        if (list) Psl_Build_Sub_Entries(list->catalogue.get(), list);
}

// ---------------------------------------------------------------- file names

std::string Psl_Print_Control_Name(const PslCatalog* c) {
    return program_file_name(c, &PslDescriptor::print_control_file, "L000%4.4d.PSL");
}
std::string Psl_Screen_Control_Name(const PslCatalog* c) {
    return program_file_name(c, &PslDescriptor::screen_control_file, "X000%4.4d.PSL");
}
std::string Psl_Print_Selection_Name(const PslCatalog* c) {
    return program_file_name(c, &PslDescriptor::print_selection_file, "S000%4.4d.PSL");
}
std::string Psl_Screen_Selection_Name(const PslCatalog* c) {
    return program_file_name(c, &PslDescriptor::screen_selection_file, "Y000%4.4d.PSL");
}
std::string Psl_Component_Print_Entries_Suffix(const PslCatalog* c) {
    return component_suffix(c, &PslDescriptor::print_entries_suffix, "L000.PSL");
}
std::string Psl_Component_Screen_Entries_Suffix(const PslCatalog* c) {
    return component_suffix(c, &PslDescriptor::screen_entries_suffix, "X000.PSL");
}
std::string Psl_Component_Print_Selection_Suffix(const PslCatalog* c) {
    return component_suffix(c, &PslDescriptor::print_selection_suffix, "S000.PSL");
}
std::string Psl_Component_Screen_Selection_Suffix(const PslCatalog* c) {
    return component_suffix(c, &PslDescriptor::screen_selection_suffix, "Y000.PSL");
}

// ------------------------------------------------------------------ loading

namespace {

// Without its output control the print list has no results: the run does
// not pass for a success.
void control_file_failed(const std::string& name) {
    Note_Run_Failure(EXIT_UNUSABLE_ENVIRONMENT, "Steuerdatei " + name);
}

// Describes what is held now, not how the last load went: a failed reload that leaves an earlier
// print list in place still gives 1. The screen list has no influence.
int load_status() {
    const PslLists& l = Psl_Lists();
    if (!l.Psl_Catalog) return 0;
    return l.Psl_Print_List ? 1 : 0;
}

// Reads one output list: the list head, then the component's entries file
// (its failures ignored), then the control file's own entry block. The held
// list is replaced only by a list read completely.
bool load_list(const std::shared_ptr<PslCatalog>& catalogue, int kind, const char* what) {
    // Everything that differs between the two lists hangs on this flag: file name, suffix, the
    // copying of print entries and the place where the result is stored.
    const bool print = kind == PSL_PRINT_LIST;
    const std::string name = print ? Psl_Print_Control_Name(catalogue.get()) : Psl_Screen_Control_Name(catalogue.get());
    bool exists = false;
    FilePtr f = open_program_file(name, &exists);
    if (!exists) {
        PrintMessage("Steuerdatei (%s)\nnicht vorhanden !!!", what);
        control_file_failed(name);
        return false;
    }
    if (!f) {
        PrintMessage("Fehler beim Eroeffnen\nder Steuerdatei (%s).", what);
        control_file_failed(name);
        return false;
    }
    std::unique_ptr<PslOutputList> list;
    try {
        list = Psl_Read_Output_List(f.get(), catalogue, kind);
        // The screen list takes entries from the print list, so the print list must be loaded
        // before it. Copying ahead of the entry files means that leaves numbered automatically
        // come after the copied ones in their group.
        if (list && !print && Psl_Lists().Psl_Print_List)
            Psl_Copy_Print_Entries_To_Screen(*catalogue, *Psl_Lists().Psl_Print_List, *list);
        if (list) {
            const std::string suffix = print ? Psl_Component_Print_Entries_Suffix(catalogue.get())
                                             : Psl_Component_Screen_Entries_Suffix(catalogue.get());
            // Entries read before an error in the component's file remain in the list. The control
            // file's stream still stands behind the list head, so its entry block follows
            // directly.
            if (FilePtr own = Open_Component_File(suffix, "rb")) Psl_Read_Top_Entries(own.get(), *list);
            if (!Psl_Read_Top_Entries(f.get(), *list)) list.reset();
        }
    } catch (const std::bad_alloc&) {
        list.reset();
    }
    if (!list) {
        PrintMessage("Fehler beim Lesen\nder Eingabedaten (%s).", what);
        control_file_failed(name);
        return false;
    }
    (print ? Psl_Lists().Psl_Print_List : Psl_Lists().Psl_Screen_List) = std::move(list);
    return true;
}

}  // namespace

// A null name selects the default built from the application number. Without a program folder
// nothing is tried or reported, and the lists stay as they are. Every way out returns the state of
// the lists held at that point.
int Psl_Load_Control_Files(const char* control_file) {
    const char* folder = program_path();
    if (!folder) return load_status();
    const std::string name = control_file ? std::string(control_file) : default_name("OBJS%4.4d.PSL");
    bool exists = false;
    FilePtr f = open_program_file(name, &exists);
    if (!exists) {
        PrintMessage("Steuerdatei (Ausgabe)\nnicht vorhanden !!!");
        control_file_failed(name);
        return load_status();
    }
    if (!f) {
        PrintMessage("Fehler beim Eroeffnen\nder Steuerdatei (Ausgabe).");
        control_file_failed(name);
        return load_status();
    }
    std::shared_ptr<PslCatalog> catalogue;
    try {
        catalogue = Psl_Read_Catalog(f.get());
        if (catalogue) {
            // The component object file comes first: its items precede the
            // control file's, and its descriptor key chooses the variant.
            if (FilePtr own = Open_Component_File(catalogue->object_file_suffix, "rb")) {
                // Key and second number go into the catalogue only when the whole object file was
                // readable; otherwise the catalogue keeps its initial descriptor key and the
                // selection below works with that.
                int key = 0, second = 0;
                if (Psl_Read_Decimal(own.get(), key) && Psl_Read_Decimal(own.get(), second) &&
                    Psl_Read_Class_Items(own.get(), *catalogue)) {
                    catalogue->descriptor_key = key;
                    catalogue->second_number = second;
                }
            }
            // The stream still stands behind the catalogue head, at the control file's own items.
            // The selection comes last because the component file may have set the key; a key
            // without a descriptor rejects the catalogue.
            if (!Psl_Read_Class_Items(f.get(), *catalogue) ||
                !Psl_Select_Descriptor(*catalogue, catalogue->descriptor_key))
                catalogue.reset();
        }
    } catch (const std::bad_alloc&) {
        catalogue.reset();
    }
    f.reset();
    if (!catalogue) {
        PrintMessage("Fehler beim Lesen\nder Eingabedaten (Ausgabesteuerung).");
        control_file_failed(name);
        return load_status();
    }
    // Set only after a complete read. Lists from an earlier load keep their own catalogue alive
    // until they are replaced.
    Psl_Lists().Psl_Catalog = catalogue;
    // The screen list is tried only after the print list succeeded. Its own failure is reported
    // inside load_list but does not change the status returned here.
    if (load_list(catalogue, PSL_PRINT_LIST, "Druckausgabe")) load_list(catalogue, PSL_SCREEN_LIST, "Bildschirmausgabe");
    return load_status();
}

int Psl_Load_Default_Control_File() { return Psl_Load_Control_Files(nullptr); }

// ------------------------------------------------------------ record calls

namespace {

// The one record of the kinds without settings.
int Empty_Dummy_Record = 0;

// A real address rather than null, because null from a read stands for failure.
void* empty_default() { return &Empty_Dummy_Record; }
// The record is static and shared by all sub-entries of such kinds, so there is nothing to release
// and repeated calls do no harm.
void* empty_free(void*) { return &Empty_Dummy_Record; }
// Consumes the one integer that stands in the file for an empty record and ignores its value;
// without this the following fields would be read one place off.
void* empty_read(std::FILE* f, void*) {
    int v = 0;
    return Psl_Read_Int(f, v) ? &Empty_Dummy_Record : nullptr;
}
// The counterpart of empty_read: a single 0, with no separator added. fputc returns the character
// written or EOF, hence the comparison.
int empty_write(std::FILE* f, void*) { return std::fputc('0', f) == '0' ? 1 : 0; }
void* empty_copy(void*, void*) { return &Empty_Dummy_Record; }
void empty_reset(void*) {}

}  // namespace

// The initialisers are positional, so their order has to follow the fields of PropRecordOps.
const PropRecordOps Empty_Record_Ops = {empty_default, empty_free, empty_read, empty_write,
                                        empty_copy,    empty_reset, nullptr};

// Fills the slot of kind 0 only while it is empty, so operations registered there earlier are kept
// and the call can be repeated at will.
void Install_Empty_Record_Ops() {
    if (!Property_Record_Ops(0)) Set_Property_Record_Ops(0, &Empty_Record_Ops);
}

const PropRecordOps* Psl_Record_Ops_Of_Kind(int kind) {
    // Done on each lookup, so no separate start-up call is needed before the first one.
    Install_Empty_Record_Ops();
    const PropRecordOps* ops = Property_Record_Ops(kind);
    // A kind whose module has not installed its operations keeps no settings.
    return ops ? ops : &Empty_Record_Ops;
}

// This and the following calls accept null operations and null function pointers. Here the result
// is then null, meaning that there is no record.
void* Psl_Record_Default(const PropRecordOps* ops) {
    return ops && ops->defaultRecord ? ops->defaultRecord() : nullptr;
}

void Psl_Record_Free(const PropRecordOps* ops, void* record) {
    if (ops && ops->free) ops->free(record);
}

// Without a read function nothing is taken from the stream and the record passed in comes back.
// Otherwise use the returned pointer: it can be null on failure or differ from the one passed in.
void* Psl_Record_Read(const PropRecordOps* ops, std::FILE* f, void* record) {
    return ops && ops->read ? ops->read(f, record) : record;
}

// A kind that has nothing to write counts as written; only a write function returning 0 is a
// failure.
bool Psl_Record_Write(const PropRecordOps* ops, std::FILE* f, void* record) {
    return !ops || !ops->write || ops->write(f, record) != 0;
}

// The returned pointer is the valid one, as a copy function may return another record than
// destination, the way empty_copy returns the shared one.
void* Psl_Record_Copy(const PropRecordOps* ops, void* destination, void* source) {
    return ops && ops->copy ? ops->copy(destination, source) : destination;
}

// Works in place and returns nothing, so the caller's pointer to the record stays in use.
void Psl_Record_Reset(const PropRecordOps* ops, void* record) {
    if (ops && ops->reset) ops->reset(record);
}
