#include "sections/thinwall_triangulated.h"

#include "sections/thinwall_model.h"

#include <cmath>

namespace {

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

void Release_Handle() {
    TsgCache& c = Cache();
    if (c.handle && c.ops && c.ops->release) c.ops->release(c.handle, c.ops->user);
    c.handle = nullptr;
}

}  // namespace

bool Dwqb_Outline_Mode_On() { return (Dwqb_Model().description.options & DWQB_OPT_OUTLINE) || Dwqb_Force_Triangulation; }

const DwqbTsgKey& Dwqb_Tsg_Cache_Key() { return Cache().key; }
int Dwqb_Tsg_Build_Count() { return Cache().builds; }

MassiveSection* Dwqb_Get_Cached_Tsg_Section(const double key[5]) {
    if (!key || !Dwqb_Outline_Mode_On()) return nullptr;
    TsgCache& c = Cache();
    DwqbTsgState& state = Dwqb_Tsg_State();
    bool changed = false;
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
        state.errors[1] = 1;
        return nullptr;
    }
    const double fy = key[0], E = key[1], hardening = key[3], v = key[4];
    const double eps_u = key[2] > 0 ? key[2] : 150.0;
    DwqbLawRecord law{};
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

MassiveSection* Dwqb_Get_Tsg_Section() {
    if (!Dwqb_Outline_Mode_On() || Dwqb_Tsg_Error(1)) return nullptr;
    return Dwqb_Tsg_Model(1);
}

SectionGroup* Dwqb_Find_Tsg_Item(const MassiveSection* section, int number) {
    if (!section || !Dwqb_Massive_Hooks.find_group) return nullptr;
    return Dwqb_Massive_Hooks.find_group(section, number);
}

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
