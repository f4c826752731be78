// Fastener kinds and the fastener catalogue.

#include "materials/fastener_catalogue.h"

#include <cmath>

// Answers questions about a product named by kind and entry index. A query maps the kind to its
// table, checks the index against that table's count and then reads a field, a length or a
// diameter; a failed step ends in 0, null or kFastenerNotFound. Dowels and bolts have no table and
// are served from the built-in diameter lists, which are empty until Init_Dowel_Bolt_Diameters has
// run. Both objects here are global state that the queries read and the file readers fill, so a
// query before the reading sees empty tables.
FastenerTables Fastener_Tables;
DowelBoltDiameters Dowel_Bolt_Diameters;

// Also clears the loaded and reported flags, so the next reading opens the files again and logs a
// problem anew. The built-in lists need another Init_Dowel_Bolt_Diameters afterwards.
void Reset_Fastener_Tables() {
    Fastener_Tables = FastenerTables{};
    Dowel_Bolt_Diameters = DowelBoltDiameters{};
}

int Init_Dowel_Bolt_Diameters() {
    Dowel_Bolt_Diameters.dowel_count = 7;
    Dowel_Bolt_Diameters.dowel = {6.0, 8.0, 10.0, 12.0, 16.0, 20.0, 24.0};
    Dowel_Bolt_Diameters.bolt_count = 8;
    Dowel_Bolt_Diameters.bolt = {6.0, 8.0, 10.0, 12.0, 16.0, 20.0, 24.0, 30.0};
    return 1;
}

// Two ranges, because the special nails are split into 16..24 and 34..42 with connectors, dowel
// and bolt between them. Dowel (29) and bolt (30) give false.
bool Is_Dowel_Type_Fastener(FastenerKind kind) {
    return (kind >= kFastenerNail && kind <= kFastenerSpecialNailLast) ||
           (kind >= kFastenerSpecialNail2First && kind <= kFastenerSpecialNail2Last);
}

// The gap between the ranges is 29 and 30, dowel and bolt, which are not connectors.
bool Is_Connector_Fastener(FastenerKind kind) {
    return (kind >= kFastenerRingA1 && kind <= kFastenerDiscC10) ||
           (kind >= kFastenerDiscB1 && kind <= kFastenerDiscC11);
}

// Several kinds can share one table: the nine screw kinds 2..10 get the same one, so entry 3 is
// the same product for kind 2 and kind 10.
const FastenerTable* Get_Fastener_Table(FastenerKind kind) {
    auto& t = Fastener_Tables;
    if (kind == kFastenerNail) return &t.nail;
    if (kind == kFastenerStaple) return &t.staple;
    if (kind >= kFastenerScrewFirst && kind <= kFastenerScrewLast) return &t.screw;
    switch (kind) {
        case kFastenerSpaxSTg: return &t.spax_s_tg;
        case kFastenerSpaxTTg: return &t.spax_t_tg;
        case kFastenerSpaxSVg: return &t.spax_s_vg;
        case kFastenerAssyZ: return &t.assy_z;
        case kFastenerAssyS: return &t.assy_s;
        default: break;
    }
    // Both special nail ranges lead to one table; kinds 16 and 34 see identical entries.
    if ((kind >= kFastenerSpecialNailFirst && kind <= kFastenerSpecialNailLast) ||
        (kind >= kFastenerSpecialNail2First && kind <= kFastenerSpecialNail2Last))
        return &t.special_nail;
    return nullptr;
}

const ConnectorTable* Get_Connector_Table(FastenerKind kind) {
    auto& t = Fastener_Tables;
    switch (kind) {
        case kFastenerRingA1: return &t.a1;
        case kFastenerDiscC1: return &t.c1;
        case kFastenerDiscC5: return &t.c5;
        case kFastenerDiscC10: return &t.c10;
        case kFastenerDiscB1: return &t.b1;
        case kFastenerDiscC2: return &t.c2;
        case kFastenerDiscC11: return &t.c11;
        default: return nullptr;
    }
}

namespace {

// The entry e of a table, or null when e is not below the table's count.
template <class Record>
const Record* entry_of(const CatalogueTable<Record>* table, int e) {
    // A negative index must be refused before the cast, which would turn it into a huge one. The
    // capacity test keeps the access inside the array whatever count says.
    if (!table || e < 0 || e >= table->count || e >= kFastenerMaxEntries) return nullptr;
    return &table->entries[static_cast<std::size_t>(e)];
}

const FastenerRecord* fastener_entry(FastenerKind kind, int e) {
    return entry_of(Get_Fastener_Table(kind), e);
}

bool valid_length_index(const FastenerRecord& r, int i) {
    return i >= 0 && i < r.n_l && i < kFastenerMaxLengths;
}

}  // namespace

// A kind has at most one source, so the order of these tests does not affect the answer.
int Get_Fastener_Entry_Count(FastenerKind kind) {
    if (const auto* t = Get_Fastener_Table(kind)) return t->count;
    if (const auto* t = Get_Connector_Table(kind)) return t->count;
    if (kind == kFastenerDowel) return Dowel_Bolt_Diameters.dowel_count;
    if (kind == kFastenerBolt) return Dowel_Bolt_Diameters.bolt_count;
    return 0;
}

int Get_Fastener_Length_Count(FastenerKind kind, int e) {
    const auto* r = fastener_entry(kind, e);
    return r ? r->n_l : 0;
}

double Get_Fastener_Entry_Value(FastenerKind kind, int e, int i) {
    const auto* r = fastener_entry(kind, e);
    return r && valid_length_index(*r, i) ? r->l[static_cast<std::size_t>(i)] : 0.0;
}

// For plain nails (kind 0) the reader fills no effective lengths, so a valid index gives 0 there
// too.
double Get_Fastener_Entry_Value2(FastenerKind kind, int e, int i) {
    const auto* r = fastener_entry(kind, e);
    return r && valid_length_index(*r, i) ? r->lef[static_cast<std::size_t>(i)] : 0.0;
}

// The comparison is case-sensitive. An unknown key gives the same 0 as a column the file lacks, so
// a caller cannot tell the two apart.
double Get_Fastener_Value(FastenerKind kind, int e, std::string_view key) {
    const auto* r = fastener_entry(kind, e);
    if (!r) return 0.0;
    if (key == "d") return r->d;
    if (key == "d1") return r->d1;
    if (key == "dk") return r->dk;
    if (key == "ds") return r->ds;
    if (key == "fak_lef") return r->fak_lef;
    if (key == "k") return r->k;
    if (key == "xLE100") return r->xLE100;
    if (key == "xLE200") return r->xLE200;
    if (key == "xGT200") return r->xGT200;
    if (key == "n_l") return static_cast<double>(r->n_l);
    return 0.0;
}

double Get_Connector_Value(FastenerKind kind, int e, std::string_view key) {
    const auto* r = entry_of(Get_Connector_Table(kind), e);
    if (!r) return 0.0;
    // Pairs a key with a pointer to a double member. The int fields ival1 and ival2 do not fit
    // this type, so asking for them gives 0.
    struct Field { std::string_view name; double ConnectorRecord::*member; };
    static constexpr Field fields[] = {
        {"t", &ConnectorRecord::t},       {"dc", &ConnectorRecord::dc},
        {"a1", &ConnectorRecord::a1},     {"a2", &ConnectorRecord::a2},
        {"d1", &ConnectorRecord::d1},     {"d2", &ConnectorRecord::d2},
        {"d3", &ConnectorRecord::d3},     {"d4", &ConnectorRecord::d4},
        {"d5", &ConnectorRecord::d5},     {"h1", &ConnectorRecord::h1},
        {"h2", &ConnectorRecord::h2},     {"h3", &ConnectorRecord::h3},
        {"hc", &ConnectorRecord::hc},     {"he", &ConnectorRecord::he},
        {"r", &ConnectorRecord::r},       {"t1", &ConnectorRecord::t1},
        {"db_max", &ConnectorRecord::db_max}, {"db_min", &ConnectorRecord::db_min},
        {"F", &ConnectorRecord::F},
    };
    for (const auto& f : fields)
        if (f.name == key) return r->*f.member;
    return 0.0;
}

// Tries the sources in turn: dowel-type table, connector table, built-in lists. A connector index
// outside its table ends in 0 through Get_Connector_Value.
double Get_Fastener_Diameter(FastenerKind kind, int e) {
    if (const auto* r = fastener_entry(kind, e)) return r->d;
    if (Is_Connector_Fastener(kind)) return Get_Connector_Value(kind, e, "dc");
    if (kind == kFastenerDowel && e >= 0 && e < Dowel_Bolt_Diameters.dowel_count &&
        e < static_cast<int>(Dowel_Bolt_Diameters.dowel.size()))
        return Dowel_Bolt_Diameters.dowel[static_cast<std::size_t>(e)];
    if (kind == kFastenerBolt && e >= 0 && e < Dowel_Bolt_Diameters.bolt_count &&
        e < static_cast<int>(Dowel_Bolt_Diameters.bolt.size()))
        return Dowel_Bolt_Diameters.bolt[static_cast<std::size_t>(e)];
    return 0.0;
}

// Connectors are refused although they have a diameter. The loop runs to the end, so the last
// match wins. With the lists filled, 30.0 gives entry 7 for bolts and kFastenerNotFound for
// dowels.
int Find_Fastener_Entry_By_Diameter(FastenerKind kind, double x) {
    if (!Is_Dowel_Type_Fastener(kind) && kind != kFastenerDowel && kind != kFastenerBolt)
        return kFastenerNotFound;
    int found = kFastenerNotFound;
    const int n = Get_Fastener_Entry_Count(kind);
    for (int e = 0; e < n; ++e)
        if (std::fabs(Get_Fastener_Diameter(kind, e) - x) < 0.001) found = e;
    return found;
}

// The tolerance is ten times that of the diameter search. With lengths 80, 100 and 120, x =
// 100.005 gives index 1.
int Find_Fastener_Length_Index(FastenerKind kind, int e, double x) {
    const auto* r = fastener_entry(kind, e);
    if (!r) return kFastenerNotFound;
    int found = kFastenerNotFound;
    for (int i = 0; i < r->n_l && i < kFastenerMaxLengths; ++i)
        if (std::fabs(r->l[static_cast<std::size_t>(i)] - x) < 0.01) found = i;
    return found;
}

// C5 has no counterpart and comes back unchanged, as does a kind that is already single-sided, so
// applying this twice does no harm.
FastenerKind Get_Single_Sided_Connector(FastenerKind kind) {
    switch (kind) {
        case kFastenerRingA1: return kFastenerDiscB1;
        case kFastenerDiscC1: return kFastenerDiscC2;
        case kFastenerDiscC10: return kFastenerDiscC11;
        default: return kind;
    }
}

FastenerKind Get_Double_Sided_Connector(FastenerKind kind) {
    switch (kind) {
        case kFastenerDiscB1: return kFastenerRingA1;
        case kFastenerDiscC2: return kFastenerDiscC1;
        case kFastenerDiscC11: return kFastenerDiscC10;
        default: return kind;
    }
}

// The static empty string gives kinds without a table something to refer to that outlives the
// call.
const std::string& Get_Fastener_Catalogue_Problem(FastenerKind kind) {
    static const std::string none;
    if (const auto* t = Get_Fastener_Table(kind)) return t->problem;
    if (const auto* t = Get_Connector_Table(kind)) return t->problem;
    return none;
}

// The order differs from that of the struct members: the full-thread SPAX table comes before the
// two part-thread ones. Whoever reads saved versions relies on these positions. A table that was
// not read contributes 0.
std::array<int, 16> Get_Fastener_Table_Versions() {
    const auto& t = Fastener_Tables;
    return {t.nail.version,      t.staple.version,    t.screw.version,  t.spax_s_vg.version,
            t.spax_s_tg.version, t.spax_t_tg.version, t.assy_z.version, t.assy_s.version,
            t.special_nail.version, t.a1.version,     t.c1.version,     t.c5.version,
            t.c10.version,       t.b1.version,        t.c2.version,     t.c11.version};
}
