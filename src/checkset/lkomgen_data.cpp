// The data of a generation rule of kind 100: the settings from which the checks
// editor's generator derives the rule's load collectives, and the group of
// collectives it generated last (current or not).

#include "checkset/lkomgen_data.h"

#include <algorithm>

#include "base/record_lines.h"
#include "base/textfile.h"
#include "checkset/text_scan.h"
#include "loads/scan.h"
#include "model/norm.h"

// Sizes, stores and rebuilds the settings, entries and factor rows of generation rules, and hands
// their generated collectives to the beam model through a table of type operations. The count and
// item operations first let the generator hook refresh data whose state bit 0 is clear, unless
// generation is suppressed or no hook is set, and then answer from the data. A new rule is made
// from a source by checking its counts, sizing the data, copying the parts in and deriving the
// settings. Install_LkomGen_Type has to run before that, because a rule that did not take the data
// is dropped.
LkomGenHooks& LkomGen_Hooks() {
    static LkomGenHooks hooks;
    return hooks;
}
// Handed out by reference so that a scope can set it and put the old value back, as
// Read_Nchw_Block_New does while it reads.
int& LkomGen_Generation_Suppressed() {
    static int flag = 0;
    return flag;
}

// Counts outside 0 to NCHW_MAX_COUNT are clamped without a message, so the vectors can come out
// shorter than asked for; a caller that copies a source in has to check its counts first. The rows
// of the three groups lie one after the other in a single vector.
std::unique_ptr<LkomGenRuleData> New_LkomGen_Rule_Data_Sized(int n, int a, int b, int c) {
    n = std::clamp(n, 0, NCHW_MAX_COUNT);
    a = std::clamp(a, 0, NCHW_MAX_COUNT);
    b = std::clamp(b, 0, NCHW_MAX_COUNT);
    c = std::clamp(c, 0, NCHW_MAX_COUNT);
    auto d = std::make_unique<LkomGenRuleData>();
    d->entries.assign(static_cast<std::size_t>(n), {0, 0, 0, 0});
    d->a = a;
    d->b = b;
    d->c = c;
    d->rows.assign(static_cast<std::size_t>(a + b + c), LkomGenRow{});
    return d;
}

int Resize_LkomGen_Rule_Data(LkomGenRuleData* d, int n, int a, int b, int c) {
    if (!d) return 0;
    n = std::clamp(n, 0, NCHW_MAX_COUNT);
    a = std::clamp(a, 0, NCHW_MAX_COUNT);
    b = std::clamp(b, 0, NCHW_MAX_COUNT);
    c = std::clamp(c, 0, NCHW_MAX_COUNT);
    d->entries.resize(static_cast<std::size_t>(n), {0, 0, 0, 0});
    // With unchanged group sizes the rows stay untouched; otherwise a group keeps its leading rows
    // and loses or gains rows at its own end, not at the end of the whole vector.
    if (a != d->a || b != d->b || c != d->c) {
        std::vector<LkomGenRow> rows(static_cast<std::size_t>(a + b + c));
        const int old[3] = {d->a, d->b, d->c};
        const int now[3] = {a, b, c};
        // Both offsets are needed because the groups shift. From 2, 1, 3 rows to 1, 2, 3: row 0
        // stays, old row 2 moves to place 1, place 2 becomes a default row, and the third group
        // remains at 3 to 5.
        int from = 0, to = 0;
        for (int g = 0; g < 3; ++g) {
            const int keep = std::min(old[g], now[g]);
            for (int i = 0; i < keep; ++i)
                if (static_cast<std::size_t>(from + i) < d->rows.size())
                    rows[static_cast<std::size_t>(to + i)] = d->rows[static_cast<std::size_t>(from + i)];
            from += old[g];
            to += now[g];
        }
        d->rows = std::move(rows);
        d->a = a;
        d->b = b;
        d->c = c;
    }
    return 1;
}

// The state and the generated group are not stored, only the number of collectives, so data read
// back start as not current. Data of another type id are refused before anything is written.
int Write_LkomGen_Rule_Data(std::FILE* f, const LkomGenRuleData* d) {
    if (!f || !d || d->type_id != 100) return 0;
    const auto& s = d->settings;
    bool ok = Put(f, "%d %d %d %d %d %d %d %d %d %d %d\n", d->version, d->generated,
                  static_cast<int>(d->entries.size()), s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    for (const auto& e : d->entries) ok = ok && Put(f, "%d %d %d %d\n", e[0], e[1], e[2], e[3]);
    ok = ok && Put(f, "%d %d %d %d %d\n", d->a, d->b, d->setting9, d->setting10, d->c);
    for (const auto& r : d->rows)
        ok = ok && Put(f, "%d %d %.4f %.4f %.4f %.4f\n", r.number, r.flag, r.factor[0], r.factor[1], r.factor[2],
                       r.factor[3]);
    return ok && !std::ferror(f) ? 1 : 0;
}

std::unique_ptr<LkomGenRuleData> Read_LkomGen_Rule_Data(std::FILE* f) {
    if (!f) return nullptr;
    auto d = std::make_unique<LkomGenRuleData>();
    // Ten numbers stand on the first line in every accepted version: version, generated count,
    // entry count and seven settings.
    int v[10];
    for (int& x : v)
        if (!Scan_Decimal_Int(f, x)) return nullptr;
    const int version = v[0];
    if (version > 4) return nullptr;
    d->generated = v[1];
    const int n = v[2];
    for (std::size_t i = 0; i < 7; ++i) d->settings[i] = v[3 + i];
    // Data older than version 4 have no eighth setting and get 0.
    d->settings[7] = 0;
    if (version == 4 && !Scan_Decimal_Int(f, d->settings[7])) return nullptr;
    // Version, generated count, entry count and the settings on the first
    // line (the eighth setting since version 4), then one line per entry.
    Record_End(f, version == 4 ? 11 : 10);
    if (n < 0 || n > NCHW_MAX_COUNT) return nullptr;
    for (int i = 0; i < n; ++i) {
        std::array<int, 4> e{};
        for (int& x : e)
            if (!Scan_Decimal_Int(f, x)) return nullptr;
        Record_End(f, 4);
        d->entries.push_back(e);
    }
    if (version >= 2) {
        int a = 0, b = 0, c = 0;
        if (!Scan_Decimal_Int(f, a) || !Scan_Decimal_Int(f, b) || !Scan_Decimal_Int(f, d->setting9) ||
            !Scan_Decimal_Int(f, d->setting10))
            return nullptr;
        if (version > 2 && !Scan_Decimal_Int(f, c)) return nullptr;
        // The three group sizes (the third since version 3) and two settings
        // on one line, then one line per row.
        Record_End(f, version > 2 ? 5 : 4);
        // A negative size counts as an empty group, while a size above the limit fails the read.
        // The limit is checked before any row is read, which also bounds the sum of the three.
        d->a = std::max(a, 0);
        d->b = std::max(b, 0);
        d->c = std::max(c, 0);
        if (d->a > NCHW_MAX_COUNT || d->b > NCHW_MAX_COUNT || d->c > NCHW_MAX_COUNT) return nullptr;
        const int total = d->a + d->b + d->c;
        for (int i = 0; i < total; ++i) {
            LkomGenRow r;
            if (!Scan_Decimal_Int(f, r.number) || !Scan_Decimal_Int(f, r.flag)) return nullptr;
            for (double& x : r.factor)
                if (!Scan_Float(f, x)) return nullptr;
            Record_End(f, 6);
            d->rows.push_back(r);
        }
    }
    // Whatever version was read, the data now have the present layout and are written back as
    // version 4. State 0 makes the next count or item query generate the collectives, provided a
    // hook is set and generation is not suppressed.
    d->version = 4;
    d->state = 0;
    return d;
}

namespace {

// Gives null unless the rule is a generation rule whose data carry the type id of the table entry
// in use. The data come back writable although the rule is const, so that a query can bring them
// up to date.
LkomGenRuleData* Data_Of(const LibRecord& rule, const TypeOps& type) {
    auto* r = dynamic_cast<const CalcLkomGen*>(&rule);
    if (!r || !r->data || r->data->type_id != type.type_id) return nullptr;
    return dynamic_cast<LkomGenRuleData*>(r->data.get());
}

void Make_Current(const LibRecord& rule, LkomGenRuleData* d) {
    // Without a generator, or while a block is being read, the stored count and group are left as
    // they are and the query answers from them.
    if ((d->state & 1) || LkomGen_Generation_Suppressed() || !LkomGen_Hooks().generate) return;
    auto* r = const_cast<CalcLkomGen*>(dynamic_cast<const CalcLkomGen*>(&rule));
    // The last argument asks for the other rules that are not current as well, so one query can
    // change more data than its own.
    if (r) LkomGen_Hooks().generate(r, d, 1);
}

PayloadPtr New_Rule_Payload(LibRecord&) { return std::make_unique<LkomGenRuleData>(); }
int Read_Rule_Payload(std::FILE* f, LibRecord&, const LoadModel*, PayloadPtr& out) {
    auto d = Read_LkomGen_Rule_Data(f);
    if (!d) return 0;
    out = std::move(d);
    return 1;
}
int Write_Rule_Payload(std::FILE* f, const LibRecord&, const TypePayload* data, const TypeOps& type) {
    if (!data || data->type_id != type.type_id) return 0;
    return Write_LkomGen_Rule_Data(f, dynamic_cast<const LkomGenRuleData*>(data));
}
int Keep_Rule_Refs(LibRecord&, const HeadRecord*, const TypeOps&) { return 1; }
int Count_Generated_Collectives(const LibRecord& rule, const TypeOps& type) {
    LkomGenRuleData* d = Data_Of(rule, type);
    if (!d) return 0;
    // This has to come before the count is read, since generating may change it.
    Make_Current(rule, d);
    return d->generated;
}
HeadRecord* Generated_Collective_At(const LibRecord& rule, int index, const TypeOps& type) {
    LkomGenRuleData* d = Data_Of(rule, type);
    if (!d) return nullptr;
    Make_Current(rule, d);
    // Data just read have no group until the generator has made one, so a stored count above 0 can
    // go with a null item.
    return d->group ? Get_Lkom_Group_Data_Item(d->group.get(), index) : nullptr;
}

}  // namespace

int Get_LkomGen_Rule_Flags(const LibRecord&, const TypeOps&) { return 0x10000001; }

const TypeOps LkomGen_Rule_Type{.type_id = 100,
                                .create = New_Rule_Payload,
                                .read = Read_Rule_Payload,
                                .write = Write_Rule_Payload,
                                .remove_refs = Keep_Rule_Refs,
                                .count = Count_Generated_Collectives,
                                .item = Generated_Collective_At,
                                .flags = Get_LkomGen_Rule_Flags};

const TypeOps* Get_LkomGen_Type(int kind) {
    if (kind == 100) return &LkomGen_Rule_Type;
    if (kind == 0) {
        // The entry for kind 0 is a copy of the group type made on the first call; only its flags
        // differ, and the shared group type itself stays unchanged.
        static const TypeOps group = [] {
            TypeOps t = *Get_Lkom_Group_Type();
            t.flags = Get_LkomGen_Rule_Flags;
            return t;
        }();
        return &group;
    }
    return nullptr;
}

LkomGenRuleData* Get_LkomGen_Rule_Data(const CalcLkomGen* rule) {
    if (!rule || rule->kind != 100 || !rule->data) return nullptr;
    return dynamic_cast<LkomGenRuleData*>(rule->data.get());
}

void Install_LkomGen_Type() { Component_Check_Types().rule_data = Get_LkomGen_Type; }

const LkomGenRuleSource LkomGen_Rule_Source_Default{};

std::array<int, 8> LkomGen_Settings_Of_Source(const LkomGenRuleSource& src) {
    std::array<int, 8> s{};
    // The lowest set bit wins: 6 (bits 1 and 2) gives 1, and the default −1 has all bits set and
    // gives 0, the same as no bit at all.
    for (int bit = 0; bit <= 5; ++bit)
        if (src.situation_bits & (1 << bit)) {
            s[0] = bit;
            break;
        }
    s[1] = (src.bit_word_a & 2) && !(src.bit_word_a & 1) ? 1 : 0;
    const int b = src.bit_word_b;
    // Worked through: 0 gives 1, 5 gives 0 because of bit 0, 4 gives 2, 6 gives 1 because bit 1 is
    // set too, and the default −1 gives 0.
    s[2] = b == 0 ? 1 : (b & 1) ? 0 : ((b & 4) && !(b & 2)) ? 2 : 1;
    s[3] = src.option_bits & 1;
    s[4] = (src.option_bits >> 1) & 1;
    s[5] = (src.option_bits >> 3) & 1;
    // This bit and the next are stored inverted, so option bits 0 give 1 in both settings and
    // option bits 20 (4 + 16) give 0 in both.
    s[6] = (src.option_bits & 4) ? 0 : 1;
    s[7] = (src.option_bits & 16) ? 0 : 1;
    return s;
}

std::unique_ptr<CalcLkomGen> Make_LkomGen_Rule(int type_word, int id, int number, std::string_view name,
                                               const LkomGenRuleSource* source) {
    const LkomGenRuleSource& src = source ? *source : LkomGen_Rule_Source_Default;
    const int n = static_cast<int>(src.entries.size());
    const int a = static_cast<int>(src.rows_a.size());
    const int b = static_cast<int>(src.rows_b.size());
    const int c = static_cast<int>(src.rows_c.size());
    // Too many rows or entries are refused here, because the sizing below would clamp them and the
    // copies would then run past the end of the vectors.
    if (n > NCHW_MAX_COUNT || a > NCHW_MAX_COUNT || b > NCHW_MAX_COUNT || c > NCHW_MAX_COUNT) return nullptr;
    auto data = New_LkomGen_Rule_Data_Sized(n, a, b, c);
    std::copy(src.entries.begin(), src.entries.end(), data->entries.begin());
    auto at = data->rows.begin();
    at = std::copy(src.rows_a.begin(), src.rows_a.end(), at);
    at = std::copy(src.rows_b.begin(), src.rows_b.end(), at);
    std::copy(src.rows_c.begin(), src.rows_c.end(), at);
    data->settings = LkomGen_Settings_Of_Source(src);
    data->setting9 = src.setting9;
    data->setting10 = src.setting10;
    // The address is noted before ownership moves into the rule, so that it can be compared
    // afterwards with the data the rule really holds.
    const LkomGenRuleData* kept = data.get();
    auto rule = Create_CalcLkomGen(type_word, id, number, name, 100, std::move(data));
    // Without the data type of kind 100 (installed by Install_LkomGen_Type)
    // the rule cannot hold the data.
    if (!rule || rule->type != &LkomGen_Rule_Type || Get_LkomGen_Rule_Data(rule.get()) != kept) return nullptr;
    return rule;
}

CalcLkomGen* Add_LkomGen_Rule(CalcNchw* check, int type_word, int id, int number, std::string_view name,
                              const LkomGenRuleSource* source) {
    if (!check) return nullptr;
    auto rule = Make_LkomGen_Rule(type_word, id, number, name, source);
    if (!rule) return nullptr;
    // Taken before the move, after which the local pointer is empty; the rule itself then belongs
    // to the check.
    CalcLkomGen* added = rule.get();
    if (!Append_CalcNchw_LkomGen(check, std::move(rule))) return nullptr;
    added->owner_check = check;
    return added;
}
