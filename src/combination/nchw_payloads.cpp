// Payloads of the check set and their descriptors.

#include "combination/nchw_payloads.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/number_format.h"
#include "base/numeric.h"
#include "base/read_ranges.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "loads/scan.h"

namespace {
// Creates, reads and writes the payloads of a check set, its checks and its generation rules, and
// bundles these functions into TypeOps descriptors that the getters hand out by kind. A reader
// fills a fresh payload and moves it into `out` only after the whole block was accepted, so a
// failed read leaves the caller's pointer as it was. The text carries no field names: a reader and
// its writer must keep the same order of fields and lines, and the numbers given to Record_End
// must match what the writer puts on a line. Failure is 0 or a null pointer.
bool Printed_Ok(int printed) { return printed >= 0; }
}  // namespace

// ---------------------------------------------------------------- NchwParam

const NchwParam NchwParam_Defaults{};

std::unique_ptr<NchwParam> Create_NchwParam() { return std::make_unique<NchwParam>(NchwParam_Defaults); }

// Writes the block as version 2, whichever version it was read from; a null `param` writes the
// defaults. The line breaks matter as much as the order, since Read_NchwParam expects 1, 1, 10, 13
// and 7 fields on the five lines. The `ok &&` chain stops printing at the first failure, and
// ferror at the end catches an error left on the stream.
int Write_NchwParam(std::FILE* f, const NchwParam* param) {
    if (!f) return 0;
    const NchwParam& p = param ? *param : NchwParam_Defaults;
    bool ok = Printed_Ok(Num_Fprintf(f, " %d\n", 2)) && Printed_Ok(Num_Fprintf(f, " %d\n", p.snow_above_1000m));
    // The fatigue pair goes out before the earthquake pair, the reverse of their order in the
    // struct; the pointer list in Read_NchwParam follows this file order.
    ok = ok && Printed_Ok(Num_Fprintf(f, " %d %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.2f\n", p.steel_combination_rule,
                                p.gamma_g_pair, p.gamma_c, p.gamma_s, p.gamma_c_accidental, p.gamma_s_accidental,
                                p.gamma_c_fatigue, p.gamma_s_fatigue, p.gamma_c_earthquake, p.gamma_s_earthquake));
    ok = ok && Printed_Ok(Num_Fprintf(f, " %d %d %d %d %.3f %.3f %.3f %.3f", p.service_class, p.standard_gamma_m,
                                p.standard_kmod, p.reserve, p.gamma_m, p.gamma_m_earthquake, p.gamma_m_accidental,
                                p.kdef));
    for (double k : p.kmod) ok = ok && Printed_Ok(Num_Fprintf(f, " %.3f", k));
    ok = ok && Printed_Ok(Num_Fprintf(f, "\n %d", p.recommended_limits));
    for (double l : p.limits) ok = ok && Printed_Ok(Num_Fprintf(f, " %.3f", l));
    ok = ok && Printed_Ok(Num_Fprintf(f, "\n"));
    return ok && !std::ferror(f) ? 1 : 0;
}

namespace {
// The check settings within their ranges: partial factors of materials from
// 1.0 (accidental and fire situations, DIN EN 1990 and 1995-1-1 2.4.1) to
// 10, kmod above 0 and at most 2 and kdef from 0 to 10 (DIN EN 1995-1-1
// 3.1.3, 3.1.4), the service class one of the three, switches 0 or 1, the
// deflection limits l/x positive. kmod and the limits are held to their
// range as written (three decimals): a limit of 0.0002 would be saved as
// 0.000 and the file could not be read again. The first value outside names
// itself.
bool NchwParam_In_Range(const NchwParam& p) {
    bool ok = Check_Read_Switch("Schneelast über 1000 m", p.snow_above_1000m);
    for (double g : {p.gamma_c, p.gamma_s, p.gamma_c_accidental, p.gamma_s_accidental, p.gamma_c_fatigue,
                     p.gamma_s_fatigue, p.gamma_c_earthquake, p.gamma_s_earthquake, p.gamma_m, p.gamma_m_earthquake,
                     p.gamma_m_accidental})
        ok = ok && Check_Read_Range("Teilsicherheitsbeiwert", g, 1, false, 10, "");
    // The service class is stored from 0, so the three classes are 0 to 2. The combination rule,
    // the gamma-G pair and the reserve value have no range here and pass as read.
    ok = ok && Check_Read_Int("Nutzungsklasse der Nachweise", p.service_class, 0, 2) &&
         Check_Read_Switch("Standardwerte gammaM", p.standard_gamma_m) &&
         Check_Read_Switch("Standardwerte kmod", p.standard_kmod) &&
         Check_Read_Switch("Empfohlene Grenzwerte der Nachweise", p.recommended_limits) &&
         Check_Read_Range("kdef", p.kdef, 0, false, 10, "");
    for (double k : p.kmod) ok = ok && Check_Saved_Range("kmod", k, 3, 0, true, 2, "");
    for (double l : p.limits) ok = ok && Check_Saved_Range("Grenzwert l/x der Nachweise", l, 3, 0, true, 1e5, "");
    return ok;
}
}  // namespace

// Starts from the defaults and overwrites them field by field, so what a version 1 block lacks is
// already filled in. Another version number, a field that does not scan or a value out of range
// gives null, and the half-filled object goes with its unique_ptr.
std::unique_ptr<NchwParam> Read_NchwParam(std::FILE* f) {
    int version = 0;
    if (!f || !Scan_Decimal_Int(f, version) || (version != 1 && version != 2)) return nullptr;
    // Both versions begin with the same three lines: the version, the snow
    // switch, then combination rule, gamma-G pair and eight partial factors.
    Record_End(f, 1);
    auto p = Create_NchwParam();
    bool ok = Scan_Decimal_Int(f, p->snow_above_1000m);
    if (ok) Record_End(f, 1);
    ok = ok && Scan_Decimal_Int(f, p->steel_combination_rule) && Scan_Decimal_Int(f, p->gamma_g_pair);
    for (double* d : {&p->gamma_c, &p->gamma_s, &p->gamma_c_accidental, &p->gamma_s_accidental, &p->gamma_c_fatigue,
                      &p->gamma_s_fatigue, &p->gamma_c_earthquake, &p->gamma_s_earthquake})
        ok = ok && Scan_Double(f, *d);
    if (!ok) return nullptr;
    Record_End(f, 10);
    // Version 1 ends with the partial factors; the rest keep their defaults.
    // Its factors hold the same ranges, since the block is written back as
    // version 2.
    if (version == 1) return NchwParam_In_Range(*p) ? std::move(p) : nullptr;
    for (int* i : {&p->service_class, &p->standard_gamma_m, &p->standard_kmod, &p->reserve})
        ok = ok && Scan_Decimal_Int(f, *i);
    for (double* d : {&p->gamma_m, &p->gamma_m_earthquake, &p->gamma_m_accidental, &p->kdef})
        ok = ok && Scan_Double(f, *d);
    for (double& k : p->kmod) ok = ok && Scan_Double(f, k);
    // Service class, two switches, reserve, four factors and the kmod values
    // on one line; the limits' switch and the limits on the last.
    if (ok) Record_End(f, 8 + static_cast<int>(p->kmod.size()));
    ok = ok && Scan_Decimal_Int(f, p->recommended_limits);
    for (double& l : p->limits) ok = ok && Scan_Double(f, l);
    if (ok) Record_End(f, 1 + static_cast<int>(p->limits.size()));
    return ok && NchwParam_In_Range(*p) ? std::move(p) : nullptr;
}

namespace {
PayloadPtr NchwParam_Create(LibRecord&) { return Create_NchwParam(); }
int NchwParam_Read(std::FILE* f, LibRecord&, const LoadModel*, PayloadPtr& out) {
    auto p = Read_NchwParam(f);
    if (!p) return 0;
    out = std::move(p);
    return 1;
}
// A payload with another type id is refused: the cast below would make it null, and
// Write_NchwParam would then write the defaults in its place. A null payload is accepted and does
// write the defaults.
int NchwParam_Write(std::FILE* f, const LibRecord&, const TypePayload* data, const TypeOps& type) {
    if (data && data->type_id != type.type_id) return 0;
    return Write_NchwParam(f, dynamic_cast<const NchwParam*>(data));
}
const TypeOps NchwParam_Type{
    .type_id = 100, .create = NchwParam_Create, .read = NchwParam_Read, .write = NchwParam_Write};

// The descriptor of a set of another data kind: it turns the set into one
// of kind 100 carrying the general check settings.
void Switch_To_NchwParam(LibRecord& owner) {
    // Kind and descriptor have to change together, because Switching_Read goes by the kind while
    // the descriptor names the functions for the payload. An owner that is not a check set is left
    // alone.
    if (auto* set = dynamic_cast<NchwCheckSet*>(&owner)) {
        set->data_kind = 100;
        set->type = &NchwParam_Type;
    }
}
PayloadPtr Switching_Create(LibRecord& owner) {
    Switch_To_NchwParam(owner);
    return Create_NchwParam();
}
// Takes nothing from the file. A set of another kind becomes kind 100 with default settings; a set
// already of kind 100 keeps what `out` holds. An owner that is no check set gets the defaults too.
int Switching_Read(std::FILE*, LibRecord& owner, const LoadModel*, PayloadPtr& out) {
    auto* set = dynamic_cast<NchwCheckSet*>(&owner);
    // Has to be taken before the switch, which sets the kind to 100 and would make this test true
    // for each check set.
    const bool was_100 = set && set->data_kind == 100;
    Switch_To_NchwParam(owner);
    if (!was_100) out = Create_NchwParam();
    return 1;
}
// Shares the type id and the writer with NchwParam_Type; only creating and reading differ, since
// they also convert the owner.
const TypeOps Switching_Set_Type{
    .type_id = 100, .create = Switching_Create, .read = Switching_Read, .write = NchwParam_Write};
}  // namespace

const TypeOps* Get_NchwParam_Type() { return &NchwParam_Type; }

// ---------------------------------------------------------------- NchwItemTable

const NchwItem NchwItem_Default{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0};
const NchwItemPair NchwItem_Default_Pair{-1, 1};

namespace {
// Counts of a table read from a file above these are refused.
constexpr int MAX_TABLE_VALUES = 100000;
constexpr int MAX_ITEM_WIDTH = 1000;
}  // namespace

// Gives ten zero ints, ten zero doubles and an empty store. The ten ints are more than a capacity:
// their count is the first number Write_NchwItemTable prints, and Check_Data_Read recognises a
// table by a leading 10. Without a check the owner kind is 0.
std::unique_ptr<NchwItemTable> Create_NchwItemTable(const CalcNchw* check) {
    auto t = std::make_unique<NchwItemTable>();
    t->type_id = 0;
    t->owner_kind = check ? check->object_kind : 0;
    t->doubles.assign(10, 0.0);
    t->ints.assign(10, 0);
    t->store = std::make_unique<NchwItemStore>();
    return t;
}

// Writes the ints behind their count, the doubles behind theirs, then items and pairs, each headed
// by row count and width. A null table gives four lines of zero counts and a table without a store
// ends in two `0 0` heads, so no part goes without its head line.
int Write_NchwItemTable(std::FILE* f, const NchwItemTable* t) {
    if (!f) return 0;
    if (!t) return Printed_Ok(std::fputs("0\n0\n0 0\n0 0\n", f)) ? 1 : 0;
    bool ok = Printed_Ok(Num_Fprintf(f, "%d", static_cast<int>(t->ints.size())));
    for (int v : t->ints) ok = ok && Printed_Ok(Num_Fprintf(f, " %d", v));
    ok = ok && Printed_Ok(Num_Fprintf(f, "\n%d", static_cast<int>(t->doubles.size())));
    for (double v : t->doubles) ok = ok && Printed_Ok(Num_Fprintf(f, " %lf", v));
    ok = ok && Printed_Ok(std::fputs("\n", f));
    if (!t->store) return ok && Printed_Ok(std::fputs("0 0\n0 0\n", f)) ? 1 : 0;
    const NchwItemStore& s = *t->store;
    // The counts in use never reach past the arrays.
    const int items = std::clamp(s.items_used, 0, static_cast<int>(s.items.size()));
    const int pairs = std::clamp(s.pairs_used, 0, static_cast<int>(s.pairs.size()));
    ok = ok && Printed_Ok(Num_Fprintf(f, "%d %d", items, 12));
    // Each row begins with its own line break, so an empty list needs no special case: no items
    // and no pairs give the lines `0 12` and `0 2`.
    for (int i = 0; i < items && ok; ++i)
        for (int k = 0; k < 12; ++k)
            ok = ok && Printed_Ok(Num_Fprintf(f, "%c%d", k == 0 ? '\n' : ' ', s.items[static_cast<std::size_t>(i)][k]));
    ok = ok && Printed_Ok(Num_Fprintf(f, "\n%d %d", pairs, 2));
    for (int i = 0; i < pairs && ok; ++i) {
        const NchwItemPair& p = s.pairs[static_cast<std::size_t>(i)];
        ok = Printed_Ok(Num_Fprintf(f, "\n%d %d", p[0], p[1]));
    }
    ok = ok && Printed_Ok(std::fputs("\n", f));
    return ok && !std::ferror(f) ? 1 : 0;
}

namespace {
// Reads `n` values of which the first `keep.size()` are stored.
template <class T, class Scan>
bool Read_Values(std::FILE* f, int n, std::vector<T>& keep, Scan scan) {
    // All n values have to be consumed to bring the stream to the next line, even those `keep` has
    // no slot for. With ten slots a count of 12 reads twelve and keeps ten; a count of 8 leaves
    // slots 8 and 9 at their starting value.
    for (int i = 0; i < n; ++i) {
        T v{};
        if (!scan(f, v)) return false;
        if (i < static_cast<int>(keep.size())) keep[static_cast<std::size_t>(i)] = v;
    }
    return true;
}
// Accepts rows of another width than N. With N = 12, a file width of 10 leaves fields 10 and 11 of
// new rows at `fill`, and a width of 14 reads the last two values and drops them. Count and width
// are tested before the resize, so a damaged count cannot ask for a huge allocation.
template <std::size_t N>
bool Read_Rows(std::FILE* f, int& used, std::vector<std::array<int, N>>& rows, const std::array<int, N>& fill) {
    int count = 0, width = 0;
    if (!Scan_Decimal_Int(f, count) || !Scan_Decimal_Int(f, width)) return false;
    if (count < 0 || count > MAX_TABLE_VALUES || width < 0 || width > MAX_ITEM_WIDTH) return false;
    // The count and the width on one line, then one line of `width` values
    // per row.
    Record_End(f, 2);
    // Only grows, because the vector's size is the capacity; `used` tells how many rows count.
    if (static_cast<int>(rows.size()) < count) rows.resize(static_cast<std::size_t>(count), fill);
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < width; ++k) {
            int v = 0;
            if (!Scan_Decimal_Int(f, v)) return false;
            if (k < static_cast<int>(N)) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = v;
        }
        // With width 0 the rows have no lines of their own, so there is no record to close.
        if (width > 0) Record_End(f, width);
    }
    // Set last, so a read that fails half way leaves the old count in force.
    used = count;
    return true;
}
}  // namespace

int Read_NchwItemTable(std::FILE* f, const CalcNchw* check, std::unique_ptr<NchwItemTable>& out) {
    if (!f) return 0;
    auto t = Create_NchwItemTable(check);
    int n = 0;
    // The ints with their count on one line, the doubles with theirs on the
    // next.
    if (!Scan_Decimal_Int(f, n) || n < 0 || n > MAX_TABLE_VALUES) return 0;
    if (!Read_Values(f, n, t->ints, [](std::FILE* s, int& v) { return Scan_Decimal_Int(s, v); })) return 0;
    Record_End(f, 1 + n);
    if (!Scan_Decimal_Int(f, n) || n < 0 || n > MAX_TABLE_VALUES) return 0;
    if (!Read_Values(f, n, t->doubles, [](std::FILE* s, double& v) { return Scan_Double(s, v); })) return 0;
    Record_End(f, 1 + n);
    // Items and pairs are read only while this shared count is above 0, so it must be set before
    // the table is read. Otherwise the store stays empty and the stream stays behind the line of
    // doubles.
    if (Combination_State().Nchw_Items_In_File > 0) {
        NchwItemStore& s = *t->store;
        if (!Read_Rows(f, s.items_used, s.items, NchwItem_Default)) return 0;
        if (!Read_Rows(f, s.pairs_used, s.pairs, NchwItem_Default_Pair)) return 0;
    }
    out = std::move(t);
    return 1;
}

// Raises the capacity with default rows and leaves items_used alone, so Get_NchwItem does not see
// the new rows yet. An n below the present size changes nothing and still returns 1.
int Reserve_NchwItems(NchwItemStore* s, int n) {
    if (!s || n < 0 || n > MAX_TABLE_VALUES) return 0;
    if (static_cast<int>(s->items.size()) < n) s->items.resize(static_cast<std::size_t>(n), NchwItem_Default);
    return 1;
}
// Works like Reserve_NchwItems for the pairs. Growing may move the array, so pointers got earlier
// from the pair functions do not survive it.
int Reserve_NchwItem_Pairs(NchwItemStore* s, int n) {
    if (!s || n < 0 || n > MAX_TABLE_VALUES) return 0;
    if (static_cast<int>(s->pairs.size()) < n) s->pairs.resize(static_cast<std::size_t>(n), NchwItem_Default_Pair);
    return 1;
}
// Makes `index` the last item in use and returns its row for writing. items_used follows the index
// downwards too: index 4 gives 5, a later index 2 gives 3, and items 3 and 4 then read as the
// default. The pointer holds until the items grow again.
NchwItem* Put_NchwItem(NchwItemStore* s, int index) {
    if (!s || index < 0 || index > MAX_TABLE_VALUES) return nullptr;
    // The spare rows save a resize on the next puts: index 0 in an empty store makes ten rows,
    // enough up to index 9.
    if (index >= static_cast<int>(s->items.size())) s->items.resize(static_cast<std::size_t>(index) + 10, NchwItem_Default);
    s->items_used = index + 1;
    return &s->items[static_cast<std::size_t>(index)];
}
// Field 1 of an item is the index of its first pair, -1 while it has none. An item with a valid
// start gets the same pairs back and n is not used; otherwise n pairs are taken behind those in
// use. With 3 pairs in use and n = 2, the item's start becomes 3 and pairs_used 5.
NchwItemPair* Put_NchwItem_Pairs(NchwItemStore* s, int index, int n) {
    NchwItem* item = Put_NchwItem(s, index);
    if (!item) return nullptr;
    if ((*item)[1] >= 0 && (*item)[1] < static_cast<int>(s->pairs.size()))
        return &s->pairs[static_cast<std::size_t>((*item)[1])];
    if (n < 0 || n > MAX_TABLE_VALUES) return nullptr;
    // This may move `pairs` but not `items`, so the `item` pointer stays usable below.
    if (s->pairs_used + n > static_cast<int>(s->pairs.size()))
        s->pairs.resize(static_cast<std::size_t>(s->pairs_used + n + 20), NchwItem_Default_Pair);
    (*item)[1] = s->pairs_used;
    s->pairs_used += n;
    return &s->pairs[static_cast<std::size_t>((*item)[1])];
}
// A null store or an index outside the items in use gives the shared default item, so the result
// can be read without a test. Rows that are only spare capacity count as outside.
const NchwItem& Get_NchwItem(const NchwItemStore* s, int index) {
    if (!s || index < 0 || index >= s->items_used || index >= static_cast<int>(s->items.size()))
        return NchwItem_Default;
    return s->items[static_cast<std::size_t>(index)];
}
// A bad index needs no test of its own: the lookup returns the default item, whose field 1 is -1,
// and that ends in null. The number of pairs is not returned, so the caller has to know it.
const NchwItemPair* Get_NchwItem_Pairs(const NchwItemStore* s, int index) {
    const int first = Get_NchwItem(s, index)[1];
    if (!s || first < 0 || first >= s->pairs_used || first >= static_cast<int>(s->pairs.size())) return nullptr;
    return &s->pairs[static_cast<std::size_t>(first)];
}

namespace {
PayloadPtr ItemTable_Create(LibRecord& owner) { return Create_NchwItemTable(dynamic_cast<CalcNchw*>(&owner)); }
int ItemTable_Read(std::FILE* f, LibRecord& owner, const LoadModel*, PayloadPtr& out) {
    std::unique_ptr<NchwItemTable> t;
    if (!Read_NchwItemTable(f, dynamic_cast<CalcNchw*>(&owner), t)) return 0;
    out = std::move(t);
    return 1;
}
int ItemTable_Write(std::FILE* f, const LibRecord&, const TypePayload* data, const TypeOps& type) {
    if (data && data->type_id != type.type_id) return 0;
    return Write_NchwItemTable(f, dynamic_cast<const NchwItemTable*>(data));
}
const TypeOps NchwItem_Type{.type_id = 0, .create = ItemTable_Create, .read = ItemTable_Read, .write = ItemTable_Write};

// The payload of a check: the settings table; type 124 starts with int 0 set.
// A check text without table (an older file) gets a fresh one.
PayloadPtr Check_Data_Create(LibRecord& owner) {
    auto* check = dynamic_cast<CalcNchw*>(&owner);
    auto t = Create_NchwItemTable(check);
    // Index 0 exists because Create_NchwItemTable has just made ten ints.
    if (check && check->object_kind == 124) t->ints[0] = 1;
    return t;
}
int Check_Data_Read(std::FILE* f, LibRecord& owner, const LoadModel* model, PayloadPtr& out) {
    // The first number, the count of ints, decides: only 10 is taken as the start of a table. With
    // another number, or none, the text is left for the next reader and the call still succeeds.
    int next = 0;
    const bool table_follows = Peek_Decimal_Int(f, next) && next == 10;
    Record_Restart(f);  // the look ahead went back
    if (table_follows) return ItemTable_Read(f, owner, model, out);
    out = Check_Data_Create(owner);
    return 1;
}
const TypeOps Check_Data_Type{
    .type_id = 0, .create = Check_Data_Create, .read = Check_Data_Read, .write = ItemTable_Write};
}  // namespace

const TypeOps* Get_NchwItem_Type() { return &NchwItem_Type; }

// Gives null as well when the payload is of another class, which Get_Nchw_Data_Kind turns into
// kind 0.
NchwItemTable* Get_Nchw_Data(const CalcNchw* check) {
    return check ? dynamic_cast<NchwItemTable*>(check->data.get()) : nullptr;
}
int Get_Nchw_Data_Kind(const CalcNchw* check) {
    const NchwItemTable* t = Get_Nchw_Data(check);
    return t ? t->owner_kind : 0;
}

// ---------------------------------------------------------------- explicit collective groups

namespace {
// The fields of a collective's line in a group: id, flags and term count,
// the name in single quotes (a name with blanks makes more than one field
// of the line) and the closing slash. -1 (as many as were read) when the
// name as read cannot tell: cut to what the reader keeps, or holding a line
// end or a quote byte.
int Group_Line_Fields(std::string_view name) {
    // One more than the longest allowed name: a name of this size may have been cut, and then its
    // words cannot be counted.
    constexpr std::size_t NAME_KEPT = VURPARAM_NAME_MAX + 1;
    constexpr char UNCOUNTED[] = {'\n', QUOTE_OPEN, QUOTE_CLOSE};
    if (name.size() >= NAME_KEPT || name.find_first_of(std::string_view(UNCOUNTED, sizeof UNCOUNTED)) != std::string_view::npos)
        return -1;
    // Words are counted with the quotes on, as they stand in the file. The name LK 1 makes two
    // words and 3 + 2 + 1 = 6 fields; an empty name still makes one word, the two quotes, and 5
    // fields.
    const std::string quoted = "'" + std::string(name) + "'";
    int words = 0;
    bool blank_before = true;
    for (char c : quoted) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
        if (!blank && blank_before) ++words;
        blank_before = blank;
    }
    return 3 + words + 1;
}

// The item tables use type id 0 as well, so an equal id does not prove the class; the cast settles
// it. The group comes back writable although the rule is const.
LkomGroupData* Group_Of(const LibRecord& rule, const TypeOps& type) {
    auto* r = dynamic_cast<const CalcLkomGen*>(&rule);
    if (!r || !r->data || r->data->type_id != type.type_id) return nullptr;
    return dynamic_cast<LkomGroupData*>(r->data.get());
}
PayloadPtr New_Lkom_Group_Data(LibRecord&) {
    auto g = std::make_unique<LkomGroupData>();
    g->type_id = 0;
    return g;
}
int Read_Lkom_Group_Entry(std::FILE* f, LibRecord& owner, const LoadModel* model, PayloadPtr& out) {
    auto g = Read_Lkom_Group(f, dynamic_cast<CalcLkomGen*>(&owner), model);
    if (!g) return 0;
    out = std::move(g);
    return 1;
}
// The payload argument is not used: Write_Lkom_Group gets the count and the collectives through
// the rule.
int Write_Lkom_Group_Entry(std::FILE* f, const LibRecord& owner, const TypePayload*, const TypeOps&) {
    return Write_Lkom_Group(f, dynamic_cast<const CalcLkomGen*>(&owner));
}
// A deleted load case or action must not stay in an explicit collective.
int Group_Remove_Refs(LibRecord& rule, const HeadRecord* object, const TypeOps& type) {
    // The collectives themselves stay in the list, even one left without entries. A rule without
    // such a group is no error.
    if (LkomGroupData* g = Group_Of(rule, type))
        for (auto& x : g->items) Delete_CalcExtr_Entry_By_Ref(x.get(), object);
    return 1;
}
int Count_Lkom_Group_Items(const LibRecord& rule, const TypeOps& type) {
    const LkomGroupData* g = Group_Of(rule, type);
    return g ? static_cast<int>(g->items.size()) : 0;
}
HeadRecord* Get_Lkom_Group_Item(const LibRecord& rule, int index, const TypeOps& type) {
    return Get_Lkom_Group_Data_Item(Group_Of(rule, type), index);
}
int Group_Flags_1(const LibRecord&, const TypeOps&) { return 1; }
int Group_Flags_Rule(const LibRecord&, const TypeOps&) { return 0x10000001; }
// Both group descriptors are built here, so they can differ only in what `flags` returns.
constexpr TypeOps Group_Type(int (*flags)(const LibRecord&, const TypeOps&)) {
    return TypeOps{.type_id = 0, .create = New_Lkom_Group_Data, .read = Read_Lkom_Group_Entry, .write = Write_Lkom_Group_Entry,
                   .remove_refs = Group_Remove_Refs, .count = Count_Lkom_Group_Items, .item = Get_Lkom_Group_Item, .flags = flags};
}
const TypeOps Lkom_Group_Type = Group_Type(Group_Flags_1);
const TypeOps Lkom_Group_Type_Rule = Group_Type(Group_Flags_Rule);
}  // namespace

const TypeOps* Get_Lkom_Group_Type() { return &Lkom_Group_Type; }

int Count_Lkom_Group_Data(const LkomGroupData* g) { return g ? static_cast<int>(g->items.size()) : 0; }
CalcExtr* Get_Lkom_Group_Data_Item(const LkomGroupData* g, int index) {
    return g ? Get_List_Item(&g->items, index) : nullptr;
}
// Takes ownership in any case: a refused collective is destroyed with the parameter. The rule must
// be of kind 0 and already hold a group that fits its descriptor.
int Append_Lkom_Group_Item(CalcLkomGen* rule, std::unique_ptr<CalcExtr> item) {
    if (!rule || !item || rule->kind != 0 || !rule->type) return 0;
    LkomGroupData* g = Group_Of(*rule, *rule->type);
    if (!g) return 0;
    item->owner_check = rule->owner_check;
    g->items.push_back(std::move(item));
    return 1;
}

// One bad line or one id that is not found in `model` discards the whole group, including the
// collectives already read. A count of 0 or below gives an empty group.
std::unique_ptr<LkomGroupData> Read_Lkom_Group(std::FILE* f, CalcLkomGen* rule, const LoadModel* model) {
    if (!f || !rule || !model) return nullptr;
    auto g = std::make_unique<LkomGroupData>();
    g->type_id = 0;
    const int rid = rule->head.id;
    int n = 0;
    if (!Scan_Decimal_Int(f, n)) return nullptr;
    Skip_Line(f);
    Record_End(f, 2);  // the count and a slash
    char text[160];
    for (int i = 1; i <= n; ++i) {
        int id = 0, flags = 0, terms = 0;
        std::string name;
        int options[1] = {0};
        // The limit given for the name lets one character more than allowed come through, so the
        // length test below can notice a name that is too long.
        if (!Scan_Decimal_Int(f, id) || !Scan_Decimal_Int(f, flags) || !Scan_Decimal_Int(f, terms) ||
            Read_Delimited_String(f, name, VURPARAM_NAME_MAX + 2, '\'', '\'') < 0 || Read_Line_Ints(f, options) < 0) {
            std::snprintf(text, sizeof text, "Lesefehler: Lastkollektivgruppe %d: %d. Lastkollektiv.", rid, i);
            Report_Nchw_Read_Note(text);
            return nullptr;
        }
        // A collective's name holds what its head holds: a longer one is
        // refused, not kept cut.
        if (name.size() > static_cast<std::size_t>(VURPARAM_NAME_MAX)) {
            Note_Read_Refusal(Too_Long_Text("Name", VURPARAM_NAME_MAX, name));
            return nullptr;
        }
        Record_End(f, Group_Line_Fields(name));
        Trim_Blanks(name, TRIM_END);
        // 0x100 and 0x200 carry the situation; any other bit means that the terms are actions
        // instead of load cases. Flags of 0x200 alone thus make an earthquake collective of load
        // cases.
        int type_word = (flags & 0x100 ? LKOM_ACCIDENTAL : 0) | (flags & 0x200 ? LKOM_EARTHQUAKE : 0);
        const bool actions = (flags & ~0x300) != 0;
        type_word |= actions ? TERM_ACTION : TERM_LOAD_CASE;
        // The collectives are numbered on from the rule's value: with 20 the first gets 20 and the
        // third 22.
        auto x = Create_CalcExtr(type_word, id, rule->head.value + i - 1, name);
        // Bit 0 announces a parameter block ahead of the skipped line. It is read into a local
        // block and copied to the collective only when it was read in full.
        if (options[0] & 1) {
            VURParamData block;
            if (!Read_VURParam_Data(f, 10, 10, 0, block, 0) || !Copy_VURParam_Data(x->params, block)) return nullptr;
            Skip_Line(f);
            Record_End(f);
        }
        // Options, which this program no longer writes, are followed by a
        // line that is skipped.
        if (options[0] != 0) {
            Skip_Line(f);
            Record_End(f);
        }
        x->owner_check = rule->owner_check;
        x->owner_rule = rule;
        for (int j = 1; j <= terms; ++j) {
            int oid = 0;
            double first = 0, second = 0;
            if (!Scan_Decimal_Int(f, oid) || !Scan_Float(f, first) || !Scan_Float(f, second)) {
                std::snprintf(text, sizeof text, "Lesefehler: Lastkollektivgruppe %d: Lastkollektiv %d.", rid, id);
                Report_Nchw_Read_Note(text);
                return nullptr;
            }
            HeadRecord* object = nullptr;
            if (actions) {
                object = Find_Einw_By_Id(model, oid);
                if (!object)
                    std::snprintf(text, sizeof text,
                                  "Fehler: Lastkollektivgruppe %d: Lastkollektiv %d: Einwirkung %d existiert nicht.",
                                  rid, id, oid);
            } else if (oid < 0) {
                // A negative id names an imperfection, which is looked up among the load cases: -3
                // becomes 3 + IMPERFECTION_ID_BASE. In a collective of actions the sign has no
                // such meaning.
                object = Find_Lf_By_Id(model, -oid + IMPERFECTION_ID_BASE);
                if (!object)
                    std::snprintf(text, sizeof text,
                                  "Fehler: Nachweis %d: Lastkollektiv %d: Imperfektion %d existiert nicht.", rid, id,
                                  oid);
            } else {
                object = Find_Lf_By_Id(model, oid);
                if (!object)
                    std::snprintf(text, sizeof text,
                                  "Fehler: Nachweis %d: Lastkollektiv %d: Lastfall %d existiert nicht.", rid, id, oid);
            }
            // Each lookup above has put its own message into `text` before it comes here with
            // null.
            if (!object) {
                Report_Nchw_Read_Note(text);
                return nullptr;
            }
            // The factors are passed in reverse, because the file holds f2 before f1, as
            // Write_Lkom_Group prints them.
            Add_CalcExtr_Entry(x.get(), actions ? TERM_ACTION : TERM_LOAD_CASE, object, second, first);
            Skip_Line(f);
            Record_End(f, 4);  // id, the two factors and a slash
        }
        g->items.push_back(std::move(x));
    }
    return g;
}

// Prints the count, then for each collective a head line and one line per term, each closed by a
// slash. A failure part way returns 0 but leaves the lines already printed in the file.
int Write_Lkom_Group(std::FILE* f, const CalcLkomGen* rule) {
    if (!f || !rule) return 0;
    const int n = Run_NchwCheckSet_Type_Hook(rule);
    if (!Printed_Ok(std::fprintf(f, "%d /\n", n))) return 0;
    for (int i = 0; i < n; ++i) {
        const CalcExtr* x = Call_NchwCheckSet_Type_Item(rule, i);
        if (!x) return 0;
        const int tw = x->head.type_word;
        // The kind of the terms sits in the low 16 bits of the type word. An accidental collective
        // of actions is written as 0x101, that is 257, which Read_Lkom_Group takes apart again.
        const int flags = ((tw & 0xFFFF) == TERM_ACTION ? 1 : 0) | (tw & LKOM_ACCIDENTAL ? 0x100 : 0) |
                          (tw & LKOM_EARTHQUAKE ? 0x200 : 0);
        if (!Printed_Ok(std::fprintf(f, "%d %d %d ", x->head.id, flags, static_cast<int>(x->entries.size()))) ||
            Write_Delimited_String(f, x->head.name, '\'', '\'') != 0 || !Printed_Ok(std::fputs(" /\n", f)))
            return 0;
        for (auto& e : x->entries)
            if (!e || !Printed_Ok(std::fprintf(f, "%d %.6f %.6f /\n", e->object ? e->object->head.id : 0, e->f2, e->f1)))
                return 0;
    }
    return std::ferror(f) ? 0 : 1;
}

// ---------------------------------------------------------------- default getters

const TypeOps* Get_Load_Target_Ops(int data_kind) {
    // A kind other than 100 gets the switching descriptor, so creating or reading through it turns
    // the set into kind 100.
    return data_kind == 100 ? &NchwParam_Type : &Switching_Set_Type;
}
// The check type is not looked at; Check_Data_Create treats type 124 apart by the owner's object
// kind.
const TypeOps* Get_Beam_Load_Target_Ops(int) { return &Check_Data_Type; }
const TypeOps* Find_Load_Target_Type(int rule_kind) {
    // Kind 100 (the generator's rule data) has no descriptor in this build.
    return rule_kind == 0 ? &Lkom_Group_Type_Rule : nullptr;
}
