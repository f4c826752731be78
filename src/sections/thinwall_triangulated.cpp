// Services of the thin-walled analysis around its triangulated section: the
// cache of the polygonal section built with a bilinear steel law, access to it,
// the installable operations of an outside service, and the table of compact
// line records that the plastic check reads.

#include "sections/thinwall_triangulated.h"

#include "sections/thinwall_model.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Two independent caches share this record. `key` describes the section held in slot 1 of
// Dwqb_Tsg_State(), whose failure is remembered in state.errors[1]. `handle_key` describes
// `handle`, whose failure is remembered in handle_failed.
struct TsgCache {
    DwqbTsgKey key = kDwqbTsgKeyInitial;
    int builds = 0;
    const DwqbOutsideOps* ops = nullptr;
    double handle_key = 0;
    void* handle = nullptr;
    bool handle_failed = false;
};

TsgCache& Cache() {
    static TsgCache c;
    return c;
}

// The handle is forgotten even when no release function is installed. handle_key and handle_failed
// stay as they are, so the caller sets them.
void Release_Handle() {
    TsgCache& c = Cache();
    if (c.handle && c.ops && c.ops->release) c.ops->release(c.handle, c.ops->user);
    c.handle = nullptr;
}

}  // namespace

bool Dwqb_Outline_Mode_On() { return (Dwqb_Model().description.options & DWQB_OPT_OUTLINE) || Dwqb_Force_Triangulation; }

const DwqbTsgKey& Dwqb_Tsg_Cache_Key() { return Cache().key; }
int Dwqb_Tsg_Build_Count() { return Cache().builds; }

// With an unchanged key a remembered error answers null, a finished model is returned as it is,
// and an empty slot without an error goes on to the build. A changed key first drops the old model
// and its error, so a pointer handed out earlier is then no longer valid.
MassiveSection* Dwqb_Get_Cached_Tsg_Section(const double key[5]) {
    if (!key || !Dwqb_Outline_Mode_On()) return nullptr;
    TsgCache& c = Cache();
    DwqbTsgState& state = Dwqb_Tsg_State();
    bool changed = false;
    // The difference is absolute and taken per value. A first call with exactly the initial key
    // counts as unchanged, but still builds because the slot is empty.
    for (std::size_t k = 0; k < 5; ++k) changed = changed || std::fabs(key[k] - c.key[k]) > 1e-8;
    if (changed) {
        state.models[1].reset();
        state.errors[1] = 0;
        for (std::size_t k = 0; k < 5; ++k) c.key[k] = key[k];
    } else {
        if (state.errors[1]) return nullptr;
        if (state.models[1]) return state.models[1].get();
    }
    const DwqbMassiveHooks& h = Dwqb_Massive_Hooks;
    if (!h.define_bilinear_law) {
        // Recording the error makes the next call with the same key return at once instead of
        // trying again.
        state.errors[1] = 1;
        return nullptr;
    }
    const double fy = key[0], E = key[1], hardening = key[3], v = key[4];
    const double eps_u = key[2] > 0 ? key[2] : 150.0;
    DwqbLawRecord law{};
    // The last number is the hardening slope: the ratio times the tenfold fy over the limit
    // strain, where 1000 turns permille into plain strain. For fy = 23.5, eps_u = 150 and a ratio
    // of 0.0001 it is 235 * 1000 / 150 * 0.0001 = 0.157.
    if (!h.define_bilinear_law(10 * E, 10 * fy, eps_u, 10 * fy * 1000 / eps_u * hardening, &law)) {
        state.errors[1] = 1;
        return nullptr;
    }
    ++c.builds;
    if (!Dwqb_Build_Tsg_Section(&law) || state.errors[1]) return nullptr;
    MassiveSection* s = state.models[1].get();
    if (!s) return nullptr;
    if (h.set_limit) h.set_limit(s, v > 0 ? 1 : 0, v);
    return s;
}

// Compares no key and starts no build, so a section has to be made through
// Dwqb_Get_Cached_Tsg_Section first.
MassiveSection* Dwqb_Get_Tsg_Section() {
    if (!Dwqb_Outline_Mode_On() || Dwqb_Tsg_Error(1)) return nullptr;
    return Dwqb_Tsg_Model(1);
}

SectionGroup* Dwqb_Find_Tsg_Item(const MassiveSection* section, int number) {
    if (!section || !Dwqb_Massive_Hooks.find_group) return nullptr;
    return Dwqb_Massive_Hooks.find_group(section, number);
}

// Only the pointer is stored, so the structure must outlive its installation. The previous pointer
// is returned so that the caller can put it back.
const DwqbOutsideOps* Dwqb_Set_Outside_Ops(const DwqbOutsideOps* ops) {
    const DwqbOutsideOps* previous = Cache().ops;
    Cache().ops = ops;
    return previous;
}

const DwqbOutsideOps* Dwqb_Get_Outside_Ops() { return Cache().ops; }

void* Dwqb_Get_Outside_Handle(const double* key) {
    if (!key || !Dwqb_Outline_Mode_On()) return nullptr;
    TsgCache& c = Cache();
    if (std::fabs(*key - c.handle_key) > 1e-8) {
        Release_Handle();
        c.handle_key = *key;
        c.handle_failed = false;
    } else {
        if (c.handle_failed) return nullptr;
        if (c.handle) return c.handle;
    }
    // Failure is assumed first and withdrawn only on success. Missing operations, a missing create
    // and a null result therefore all block further attempts until the key moves by more than 1e-8
    // or the state is reset.
    c.handle_failed = true;
    if (c.ops && c.ops->create) {
        if (void* h = c.ops->create(key, c.ops->user)) {
            c.handle = h;
            c.handle_failed = false;
            return h;
        }
    }
    return nullptr;
}

// Never creates a handle and compares no key.
void* Dwqb_Peek_Outside_Handle() {
    const TsgCache& c = Cache();
    return Dwqb_Outline_Mode_On() && !c.handle_failed ? c.handle : nullptr;
}

int Dwqb_Outside_Compute(void* handle, void* a, void* b, void* c, void* d, void* e) {
    const DwqbOutsideOps* ops = Cache().ops;
    if (!ops || !ops->compute) return 0;
    return ops->compute(handle, a, b, c, d, e, ops->user);
}

void Dwqb_Reset_Tsg_State() {
    TsgCache& c = Cache();
    // The installed operations are kept through a reset; only the handle made with them is given
    // back.
    Release_Handle();
    c.key = kDwqbTsgKeyInitial;
    c.builds = 0;
    c.handle_key = 0;
    c.handle_failed = false;
    DwqbTsgState& state = Dwqb_Tsg_State();
    state.models[0].reset();
    state.models[1].reset();
    state.errors = {0, 0};
    state.context.owned.reset();
    state.context = DwqbTsgContext{};
}

// ------------------------------------------------------------------ line-record table

namespace {

// Adds a record (its pieces when it has some) into the sums about (ym, zm);
// answers the area added.
double Sum_Record(std::array<double, 16>& S, const DwqbLineRecord& r, double ym, double zm) {
    // A record with pieces acts as a container: its own flows and area are ignored here, otherwise
    // the wall would count twice.
    if (!r.pieces.empty()) {
        double a = 0;
        for (const DwqbLineRecord& p : r.pieces) a += Sum_Record(S, p, ym, zm);
        return a;
    }
    const auto& q = r.flows;   // int q_y dy, int q_z dy, int q_y dz, int q_z dz, int q_w dy, int q_w dz
    const double dy = r.yc - ym, dz = r.zc - zm;
    S[0] += q[0];
    S[1] += q[1];
    S[2] += q[4];
    S[3] += r.torque_y;
    S[4] += q[2];
    S[5] += q[3];
    S[6] += q[5];
    S[7] += r.torque_z;
    // Moments are y-arm times z-force minus z-arm times y-force, with arms from (ym, zm) to the
    // record's centre.
    S[8] += q[2] * dy - q[0] * dz;
    S[9] += q[3] * dy - q[1] * dz;
    S[10] += q[5] * dy - q[4] * dz;
    S[15] += r.torque_z * dy - r.torque_y * dz + r.torsion_share;
    return r.A;
}

// A record and its pieces are both corrected, each by its own area, and the warping entries 4 and
// 5 stay unchanged.
void Add_Weighted(DwqbLineRecord& r, const double c[4]) {
    for (std::size_t k = 0; k < 4; ++k) r.flows[k] += c[k] * r.A;
    for (DwqbLineRecord& p : r.pieces) Add_Weighted(p, c);
}

}  // namespace

int Dwqb_Build_Line_Record_Table(std::unique_ptr<DwqbLineRecordTable>& table, int minimum) {
    if (!Dwqb_Outline_Mode_On() || !Dwqb_Part_Tree_Root()) return 0;
    int lines = 0;
    DwqbPartVisitor count;
    count.member = &Dwqb_Count_Line_Members;
    count.user4 = &lines;
    Dwqb_Visit_Part_Tree(count);
    const int needed = std::max(lines, minimum);
    try {
        // A table that is large enough is refilled in place. Otherwise the old one is freed before
        // the new one is allocated, so both never occupy memory together.
        if (!table || table->capacity < needed) {
            table.reset();
            table = std::make_unique<DwqbLineRecordTable>();
            table->records.resize(static_cast<std::size_t>(needed));
            table->capacity = needed;
        }
    } catch (const std::bad_alloc&) {
        table.reset();
        return 0;
    }
    DwqbLineRecordTable& T = *table;
    DwqbLineRecordList list{T.records.data(), 0, T.capacity};
    DwqbPartVisitor fill;
    fill.member = &Dwqb_Add_Line_Record;
    fill.user4 = &list;
    const int filled = Dwqb_Visit_Part_Tree(fill);
    T.count = list.count;
    if (!filled) return 0;
    T.cells = Dwqb_Section_Values.n_cells;
    // Without shear centre values the moments refer to the origin.
    T.ym = T.zm = 0;
    if (const DwqbShearCentreRecord* sc = Dwqb_Shear_Centre_Values()) {
        T.ym = (*sc)[0];
        T.zm = (*sc)[1];
    }
    T.sums.fill(0);
    double A = 0;
    for (int i = 0; i < T.count; ++i) A += Sum_Record(T.sums, T.records[static_cast<std::size_t>(i)], T.ym, T.zm);
    const auto& S = T.sums;
    if (A > 0 && (std::fabs(1 - S[0]) > 1e-5 || std::fabs(1 - S[5]) > 1e-5 || std::fabs(S[1]) > 1e-5 ||
                  std::fabs(S[4]) > 1e-5)) {
        // the unit shear flows do not resolve exactly to the unit forces:
        // the remainder goes to the walls by their area
        const double f = 1 / A;
        // Example: S[0] = 0.98 and A = 50 give c[0] = 0.0004, so a wall of area 10 receives 0.004
        // and all walls together the missing 0.02.
        const double c[4] = {(1 - S[0]) * f, -S[1] * f, -S[4] * f, (1 - S[5]) * f};
        for (int i = 0; i < T.count; ++i) Add_Weighted(T.records[static_cast<std::size_t>(i)], c);
        // The moments depend on the corrected flows too, so all sums are formed again from zero.
        T.sums.fill(0);
        for (int i = 0; i < T.count; ++i) Sum_Record(T.sums, T.records[static_cast<std::size_t>(i)], T.ym, T.zm);
    }
    return 1;
}

int Dwqb_Sort_Line_Record_Table(DwqbLineRecordTable* table) {
    if (!table) return 0;
    // The clamp keeps the sorted range inside the vector, and the stable sort keeps records with
    // equal numbers in their order.
    const int n = std::clamp(table->count, 0, static_cast<int>(table->records.size()));
    if (n >= 2)
        std::stable_sort(table->records.begin(), table->records.begin() + n,
                         [](const DwqbLineRecord& a, const DwqbLineRecord& b) { return a.number < b.number; });
    return table->count;
}

void Dwqb_Free_Line_Record_Table(std::unique_ptr<DwqbLineRecordTable>& table) { table.reset(); }

void Dwqb_Free_Line_Record_Pieces(DwqbLineRecord* record) {
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    if (record) std::vector<DwqbLineRecord>().swap(record->pieces);
}
