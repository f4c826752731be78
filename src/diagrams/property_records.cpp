// Property records: the settings a table or graphic of the print list or the
// screen carries, as a small fixed block handled only through the operation
// table of its kind.

#include "diagrams/property_records.h"

#include <array>
#include <cctype>
#include <cstring>
#include <new>

#include "diagrams/output_catalogue.h"
#include "diagrams/table_props.h"
#include "platform/number_format.h"

namespace {

// The property records' state: the default record of each table kind (filled
// on first use), the operation tables installed for the contour kind and for
// the kinds without settings, and the table sheets' edit hook.
struct PropertyRecordState {
    // One slot per instantiation of Ops: Ops<K> uses defaults[K]. The slots are shared by every
    // holder without settings of its own, so the operations below neither write to nor delete them
    // after the first filling.
    std::array<TablePropsRecord, 4> defaults{};
    bool defaults_filled = false;
    const PropRecordOps* contour_ops = nullptr;
    const PropRecordOps* empty_ops = nullptr;
    TableRecordEditHook edit_hook = nullptr;
};
PropertyRecordState Records;

// The defaults are those a table property set gets from its constructor.
void initDefaults() {
    // Runs at each call of def(), so the filling happens once and later calls return here.
    if (Records.defaults_filled) return;
    // The order fixes which defaults a kind gets: flags[i] fills slot i, which Ops<i> hands out.
    // Reordering them would give the operation tables each other's defaults.
    const std::uint32_t flags[4] = {0x01, 0x08, 0x10, 0x40};
    for (std::size_t i = 0; i < 4; ++i) TableProps("", flags[i], 0, 0).toRecord(&Records.defaults[i]);
    Records.defaults_filled = true;
}

// ---- Reading numbers from a selection file ----

int peekSkipSpace(std::FILE* f) {
    // The first character that is not blank is taken from the stream and returned. The caller must
    // push it back if it does not use it.
    int c;
    while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
    }
    return c;
}

// An integer: decimal, or hexadecimal after "0x".
bool readInt(std::FILE* f, long long& value) {
    // Returns false when no number stands here, leaving `value` untouched. The character after the
    // number goes back to the stream, so the next read starts there.
    int c = peekSkipSpace(f);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(f);
    }
    if (c == EOF || !std::isdigit(c)) {
        // Only the character that does not fit goes back. Blanks and a sign before it stay
        // consumed.
        if (c != EOF) std::ungetc(c, f);
        return false;
    }
    unsigned long long v = 0;
    int base = 10;
    // A leading 0 does not mean octal: for "012" the 1 is pushed back, c stays '0' and the loop
    // below yields 12.
    if (c == '0') {
        const int n = std::fgetc(f);
        if (n == 'x' || n == 'X') {
            base = 16;
            c = std::fgetc(f);
            // "0x" without a hexadecimal digit counts as the number 0: "0xg" gives 0 and leaves
            // the g in the stream.
            if (c == EOF || !std::isxdigit(c)) {
                if (c != EOF) std::ungetc(c, f);
                value = 0;
                return true;
            }
        } else {
            if (n != EOF) std::ungetc(n, f);
        }
    }
    for (;;) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && std::isxdigit(c)) d = std::tolower(c) - 'a' + 10;
        if (d < 0) break;
        // "0x1F" gives 1, then 1 * 16 + 15 = 31. From 2^60 on, further digits are still consumed
        // but no longer counted, so v cannot wrap around and the stream still ends up behind the
        // number.
        if (v < (1ULL << 60)) v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        c = std::fgetc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}

// On failure the first values of `out` may already be overwritten, so callers read into a local
// array and not into a record.
bool readFloats(std::FILE* f, float* out, int n) {
    for (int i = 0; i < n; ++i)
        if (std::fscanf(f, " %f", &out[i]) != 1) return false;
    return true;
}

TablePropsRecord* asRecord(void* r) { return static_cast<TablePropsRecord*>(r); }

// Returns null when memory runs out. Read and Copy pass that null on as their sign of failure.
TablePropsRecord* newRecord(const TablePropsRecord& values) {
    auto* r = new (std::nothrow) TablePropsRecord(values);
    return r;
}

// The operations of one table kind. A holder's pointer is either the shared default, told by its
// address, or a record it owns. Free, Read and Copy return the pointer the holder must keep from
// then on, which may differ from the one passed in. A record must stay with the operations of its
// own kind: another kind's default would not be recognised here and would be deleted or
// overwritten.
template <int K>
struct Ops {
    static TablePropsRecord* def() {
        initDefaults();
        return &Records.defaults[K];
    }
    // Compares addresses, not values: an owned record that happens to equal the default must still
    // be freed.
    static bool isDefault(const void* r) { return r == &Records.defaults[K]; }

    static void* Table_Record_Default() { return def(); }

    static void* Table_Record_Free(void* r) {
        if (r && !isDefault(r)) delete asRecord(r);
        // The holder gets the default in place of the freed record, so it is not left with a
        // dangling pointer.
        return def();
    }

    // Reads what Table_Record_Text wrote, so the order of the fields and the conditions for the
    // optional groups must match there. Everything is gathered in local values first: on a failed
    // read the result is null and the record of the holder is unchanged.
    static void* Table_Record_Read(std::FILE* f, void* r) {
        if (!f) return nullptr;
        long long head = 0;
        if (!readInt(f, head)) return nullptr;
        TablePropsRecord* d = def();
        if (head == 0) {
            // A single 0 stands for the default. An owned record takes over the default's values
            // and stays owned. A holder without one gets the shared default.
            if (!r || isDefault(r)) return d;
            *asRecord(r) = *d;
            return r;
        }
        // Starting from the default gives every field that the text leaves out a defined value.
        TablePropsRecord v = *d;
        long long n[3];
        for (long long& x : n)
            if (!readInt(f, x)) return nullptr;
        v.flags = static_cast<std::uint32_t>(n[0]);
        // The mode is written as an unsigned hexadecimal number, so -1 stands in the file as
        // 0xffffffff and becomes -1 again through this cast.
        v.mode = static_cast<std::int32_t>(n[1]);
        v.modeBits = static_cast<std::uint32_t>(n[2]);
        if ((v.flags & TABLE_USER_SPACING) && v.mode != 0) {
            float s[4];
            if (!readFloats(f, s, 4)) return nullptr;
            v.spacingX = s[0];
            v.spacingY = s[1];
            v.originX = s[2];
            v.originY = s[3];
        }
        if (v.flags & TABLE_USER_WINDOW) {
            float w[4];
            if (!readFloats(f, w, 4)) return nullptr;
            // The ends may stand in either order: "5 2" gives the minimum 2 and the maximum 5.
            v.windowXMin = std::min(w[0], w[1]);
            v.windowXMax = std::max(w[0], w[1]);
            v.windowYMin = std::min(w[2], w[3]);
            v.windowYMax = std::max(w[2], w[3]);
            v.windowEmpty = 0;
        }
        if (v.mode == 0) {
            float l[2];
            if (!readFloats(f, l, 2)) return nullptr;
            v.limitPercent = l[0];
            v.limitAbsolute = l[1];
        }
        // A null holder or the default get a record of their own.
        if (!r || isDefault(r)) return newRecord(v);
        *asRecord(r) = v;
        return r;
    }

    static int Table_Record_Write(std::FILE* f, void* r) {
        if (!f) return 0;
        // A null record or one equal to the default is written as "0". No line end follows the
        // text.
        const std::string text = Table_Record_Text(asRecord(r), def());
        return std::fputs(text.c_str(), f) >= 0 ? 1 : 0;
    }

    // Copies values, never the pointer of an owned source, so both holders can free their records
    // independently. Only the shared default is handed on as it is. A null result means that no
    // record could be allocated, and `dst` is then unchanged.
    static void* Table_Record_Copy(void* dst, void* src) {
        TablePropsRecord* d = def();
        if (!src || isDefault(src)) {
            if (!dst || isDefault(dst)) return d;
            *asRecord(dst) = *d;
            return dst;
        }
        // A null holder or the default get a record of their own.
        if (!dst || isDefault(dst)) return newRecord(*asRecord(src));
        *asRecord(dst) = *asRecord(src);
        return dst;
    }

    static void Table_Record_Reset(void* r) {
        // The record keeps its address, so the holder's pointer stays valid, unlike after
        // Table_Record_Free.
        if (r && !isDefault(r)) *asRecord(r) = *def();
    }

    static void* edit(void* r, int argument) {
        // Null when there is no record or no hook was installed. The hook is told by K == 1
        // whether the record belongs to a line table.
        if (!r || !Records.edit_hook) return nullptr;
        return Records.edit_hook(r, K == 1, argument);
    }
};

}  // namespace

const PropRecordOps Table_Record_Ops{
    Ops<0>::Table_Record_Default,
    Ops<0>::Table_Record_Free,
    Ops<0>::Table_Record_Read,
    Ops<0>::Table_Record_Write,
    Ops<0>::Table_Record_Copy,
    Ops<0>::Table_Record_Reset,
    Ops<0>::edit};
const PropRecordOps Line_Table_Record_Ops{
    Ops<1>::Table_Record_Default,
    Ops<1>::Table_Record_Free,
    Ops<1>::Table_Record_Read,
    Ops<1>::Table_Record_Write,
    Ops<1>::Table_Record_Copy,
    Ops<1>::Table_Record_Reset,
    Ops<1>::edit};
// This table and the next have no edit operation: the last slot is null and must be tested before
// a call.
const PropRecordOps Spare_Table_Record_Ops{
    Ops<2>::Table_Record_Default,
    Ops<2>::Table_Record_Free,
    Ops<2>::Table_Record_Read,
    Ops<2>::Table_Record_Write,
    Ops<2>::Table_Record_Copy,
    Ops<2>::Table_Record_Reset,
    nullptr};
const PropRecordOps Component_Table_Record_Ops{
    Ops<3>::Table_Record_Default,
    Ops<3>::Table_Record_Free,
    Ops<3>::Table_Record_Read,
    Ops<3>::Table_Record_Write,
    Ops<3>::Table_Record_Copy,
    Ops<3>::Table_Record_Reset,
    nullptr};

TablePropsRecord* Table_Default_Record() { return Ops<0>::def(); }
TablePropsRecord* Line_Table_Default_Record() { return Ops<1>::def(); }
TablePropsRecord* Spare_Table_Default_Record() { return Ops<2>::def(); }
TablePropsRecord* Component_Table_Default_Record() { return Ops<3>::def(); }

// The contour kind and the kinds without settings give null until Set_Property_Record_Ops has
// installed their operations.
const PropRecordOps* Property_Record_Ops(int kind) {
    switch (kind) {
    case PROP_KIND_TABLE:
        return &Table_Record_Ops;
    case PROP_KIND_LINE_TABLE:
        return &Line_Table_Record_Ops;
    case PROP_KIND_CONTOUR:
        return Records.contour_ops;
    default:
        return Records.empty_ops;
    }
}

// The operations of the two table kinds are fixed, so a call for them changes nothing. All kinds
// other than these and the contour share one pointer, and the last call wins.
void Set_Property_Record_Ops(int kind, const PropRecordOps* ops) {
    if (kind == PROP_KIND_CONTOUR)
        Records.contour_ops = ops;
    else if (kind != PROP_KIND_TABLE && kind != PROP_KIND_LINE_TABLE)
        Records.empty_ops = ops;
}

void Set_Table_Record_Edit_Hook(TableRecordEditHook hook) { Records.edit_hook = hook; }

namespace {
// Lowest byte first, whatever the byte order of the machine: 0x01020304 becomes 04 03 02 01.
// getWord reverses it.
void putWord(unsigned char* p, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(w >> (8 * i));
}
std::uint32_t getWord(const unsigned char* p) {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return w;
}
// Takes over the bits of the float, not its rounded value, so wordFloat restores it exactly.
std::uint32_t floatWord(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}
float wordFloat(std::uint32_t w) {
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}
}  // namespace

// The 14 words take 56 bytes. Their order is the layout that Table_Record_From_Bytes reads back,
// so both must change together. Word 4 packs four single bytes: windowEmpty 1 and reserved 0, 0, 2
// give 0x02000001.
std::array<unsigned char, TABLE_RECORD_SIZE> Table_Record_To_Bytes(const TablePropsRecord& r) {
    std::array<unsigned char, TABLE_RECORD_SIZE> b{};
    const std::uint32_t words[14] = {floatWord(r.windowXMin),
                                     floatWord(r.windowYMin),
                                     floatWord(r.windowXMax),
                                     floatWord(r.windowYMax),
                                     static_cast<std::uint32_t>(r.windowEmpty) | (static_cast<std::uint32_t>(r.reserved[0]) << 8) |
                                         (static_cast<std::uint32_t>(r.reserved[1]) << 16) |
                                         (static_cast<std::uint32_t>(r.reserved[2]) << 24),
                                     floatWord(r.spacingX),
                                     floatWord(r.spacingY),
                                     floatWord(r.originX),
                                     floatWord(r.originY),
                                     r.flags,
                                     static_cast<std::uint32_t>(r.mode),
                                     r.modeBits,
                                     floatWord(r.limitPercent),
                                     floatWord(r.limitAbsolute)};
    for (int i = 0; i < 14; ++i) putWord(&b[static_cast<std::size_t>(4 * i)], words[i]);
    return b;
}

TablePropsRecord Table_Record_From_Bytes(const std::array<unsigned char, TABLE_RECORD_SIZE>& b) {
    std::uint32_t w[14];
    for (int i = 0; i < 14; ++i) w[i] = getWord(&b[static_cast<std::size_t>(4 * i)]);
    TablePropsRecord r;
    r.windowXMin = wordFloat(w[0]);
    r.windowYMin = wordFloat(w[1]);
    r.windowXMax = wordFloat(w[2]);
    r.windowYMax = wordFloat(w[3]);
    r.windowEmpty = static_cast<std::uint8_t>(w[4] & 0xFF);
    r.reserved[0] = static_cast<std::uint8_t>(w[4] >> 8);
    r.reserved[1] = static_cast<std::uint8_t>(w[4] >> 16);
    r.reserved[2] = static_cast<std::uint8_t>(w[4] >> 24);
    r.spacingX = wordFloat(w[5]);
    r.spacingY = wordFloat(w[6]);
    r.originX = wordFloat(w[7]);
    r.originY = wordFloat(w[8]);
    r.flags = w[9];
    r.mode = static_cast<std::int32_t>(w[10]);
    r.modeBits = w[11];
    r.limitPercent = wordFloat(w[12]);
    r.limitAbsolute = wordFloat(w[13]);
    return r;
}

bool Table_Records_Equal(const TablePropsRecord& a, const TablePropsRecord& b) {
    // Comparing the bytes leaves out any padding of the struct. Floats count by their bits, so 0.0
    // and -0.0 differ.
    return Table_Record_To_Bytes(a) == Table_Record_To_Bytes(b);
}

// The text is "0" for the default, else "1" with flags, mode and mode bits, followed by the groups
// in use, each on a line of its own. With mode 0, neither user flag set and the limits 5 and 0.5,
// the only further line is "5 0.5". Floats keep six significant digits, so a value read back may
// be slightly rounded.
std::string Table_Record_Text(const TablePropsRecord* r, const TablePropsRecord* d) {
    if (!r || r == d || (d && Table_Records_Equal(*r, *d))) return "0";
    char buf[160];
    std::string out;
    Num_Snprintf(buf, sizeof buf, "1 0x%x 0x%x 0x%x", r->flags, static_cast<unsigned>(r->mode), r->modeBits);
    out += buf;
    auto four = [&](float a, float b, float c, float e) {
        Num_Snprintf(buf, sizeof buf, "\n%.6g %.6g %.6g %.6g", a, b, c, e);
        out += buf;
    };
    if ((r->flags & TABLE_USER_SPACING) && r->mode != 0) four(r->spacingX, r->spacingY, r->originX, r->originY);
    if (r->flags & TABLE_USER_WINDOW) four(r->windowXMin, r->windowXMax, r->windowYMin, r->windowYMax);
    if (r->mode == 0) {
        Num_Snprintf(buf, sizeof buf, "\n%.6g %.6g", r->limitPercent, r->limitAbsolute);
        out += buf;
    }
    return out;
}

// ------------------------------------------------------- copying to others

namespace {

// Copies the source's record into the target; false when the copy failed.
bool Copy_Record_Into(PslSubEntry& target, const PslSubEntry& source) {
    // Nothing to copy counts as success: the source itself, a target without an object, or one
    // whose record is of another kind. The kinds must match because the source's operations handle
    // both records.
    if (&target == &source || !target.object || target.ops != source.ops) return true;
    void* kept = Psl_Record_Copy(source.ops, target.record, source.record);
    if (!kept) return false;
    target.replace_record(kept);
    return true;
}

// With `first_of_object_only` just the first sub-entry showing the source's object is set, and
// finding none is a success too. Otherwise all sub-entries are tried up to the first failure.
bool Copy_Into_Entry(PslEntry& target, const PslSubEntry& source, bool first_of_object_only) {
    for (PslSubEntry& s : target.sub_entries) {
        if (first_of_object_only) {
            if (s.object != source.object) continue;
            return Copy_Record_Into(s, source);
        }
        if (!Copy_Record_Into(s, source)) return false;
    }
    return true;
}

}  // namespace

// Mode 3 copies to the whole list and mode 2 also to the sub-entries of an entry outside a group.
// For an entry of a component-specific group, the modes other than 3 reach all entries of that
// group, with mode 1 only the first sub-entry of the same object in each. Returns 0 when a needed
// argument is missing or a copy failed, and 1 also when there was nothing to do. Targets set
// before a failure keep their new records.
int Psl_Copy_Sub_Entry_Record(PslOutputList* list, PslEntry* entry, const PslSubEntry* sub, int mode) {
    if (!sub) return 0;
    if (!sub->ops) return 1;
    if (mode == 3) {
        if (!list || !entry) return 0;
        for (const auto& e : list->entries)
            if (!Copy_Into_Entry(*e, *sub, false)) return 0;
        return 1;
    }
    if (!entry) return mode == 2 ? 0 : 1;
    if (!entry->is_group_entry()) {
        if (mode != 2) return 1;
        return Copy_Into_Entry(*entry, *sub, false) ? 1 : 0;
    }
    if (!entry->group || !entry->group->component_specific()) return 1;
    if (!list) return 0;
    for (const auto& e : list->entries)
        if (e->group == entry->group && !Copy_Into_Entry(*e, *sub, mode == 1)) return 0;
    return 1;
}
