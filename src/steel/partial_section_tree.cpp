// The partial-section tree of the plastic limit state of thin-walled sections:
// plates and their sub-plates, their leaves evaluated under the section's
// internal forces, and the equilibrium residuals of the shear forces and the
// torsion they carry.

#include "steel/partial_section_tree.h"

#include <algorithm>

namespace {
// A plate with exactly one sub-plate still counts as undivided: its own data is evaluated and the
// single sub-plate is not visited.
bool Is_Leaf(const PartialSection& p) { return p.sub.size() < 2; }
}  // namespace

// Sums the leaves recursively through every level. A null list or one with fewer than two entries
// gives 1 rather than 0, because the plate itself is then the leaf.
int Count_Partial_Section_Leaves(const std::vector<PartialSection>* sub) {
    if (!sub || sub->size() < 2) return 1;
    int n = 0;
    for (const PartialSection& p : *sub) n += Is_Leaf(p) ? 1 : Count_Partial_Section_Leaves(&p.sub);
    return n;
}

int Count_Partial_Sections(const PartialSectionSet* set, int deep) {
    if (!set) return 0;
    if (!deep) return static_cast<int>(set->items.size());
    int n = 0;
    for (const PartialSection& p : set->items) n += Count_Partial_Section_Leaves(&p.sub);
    return n;
}

// Leaves are numbered depth first from 0 within the section. With sub-plates of 1, 3 and 1 leaves,
// index 2 skips the first (base becomes 1) and descends into the second with index 1. An index
// past the last leaf gives null.
const PartialSection* Find_Partial_Section_Leaf(const PartialSection* section, int index, int* sub_index) {
    if (!section) return nullptr;
    if (Is_Leaf(*section)) {
        if (sub_index) *sub_index = 0;
        return index == 0 ? section : nullptr;
    }
    int base = 0;
    for (const PartialSection& p : section->sub) {
        const int n = Is_Leaf(p) ? 1 : Count_Partial_Section_Leaves(&p.sub);
        if (index < base + n) {
            int inner = 0;
            const PartialSection* leaf = Find_Partial_Section_Leaf(&p, index - base, &inner);
            // The flat leaf number within this section is reported, not the position of the direct
            // sub-plate, so the value the recursion left in inner is dropped.
            if (sub_index) *sub_index = index;
            return leaf;
        }
        base += n;
    }
    return nullptr;
}

// A sub_index of -1 means that the returned plate is a top-level item; 0 or more is the leaf
// number inside item top_index. When the index is out of range, both outputs keep their old
// values.
const PartialSection* Get_Partial_Section(const PartialSectionSet* set, int index, int deep, int* top_index,
                                          int* sub_index) {
    if (!set || index < 0) return nullptr;
    if (!deep) {
        if (index >= static_cast<int>(set->items.size())) return nullptr;
        if (top_index) *top_index = index;
        if (sub_index) *sub_index = -1;
        return &set->items[static_cast<std::size_t>(index)];
    }
    int base = 0;
    for (std::size_t i = 0; i < set->items.size(); ++i) {
        const PartialSection& p = set->items[i];
        const int n = Count_Partial_Section_Leaves(&p.sub);
        if (index < base + n) {
            if (top_index) *top_index = static_cast<int>(i);
            if (Is_Leaf(p)) {
                if (sub_index) *sub_index = -1;
                return &p;
            }
            int s = 0;
            const PartialSection* leaf = Find_Partial_Section_Leaf(&p, index - base, &s);
            if (sub_index) *sub_index = s;
            return leaf;
        }
        base += n;
    }
    return nullptr;
}

const PartialSection* Get_Partial_Section_Entry(const PartialSectionSet* set, int index, int deep, int* top_index,
                                                int* sub_index) {
    return Get_Partial_Section(set, index, deep, top_index, sub_index);
}

int Calc_Partial_Section_Stresses_Entry(const SteelForces* forces, const PartialSection* section, double fy,
                                        PartialSectionStresses* out) {
    return Calc_Partial_Section_Stresses(forces, section ? &section->data : nullptr, fy, out);
}

// Counting and lookup must be given the same deep value, since the loop relies on each index below
// n having a plate. Without deep, a subdivided plate is evaluated once from its own data.
int Calc_Partial_Section_Results(const SteelForces* F, const PartialSectionSet* set, double fy,
                                 PartialSectionResults* R, int min_capacity, int deep) {
    if (!R || !set || !F) return 0;
    const int n = Count_Partial_Sections(set, deep);
    const int needed = std::max(min_capacity, n);
    // The buffer only grows, so a reused result can hold old entries beyond count. Readers must
    // stop at count, and capacity must match the size of entries.
    if (R->capacity < needed) {
        R->entries.assign(static_cast<std::size_t>(needed), {});
        R->capacity = needed;
    }
    R->count = n;
    R->code = set->code;
    const double Vy = (*F)[1], Vz = (*F)[2], Mt = (*F)[3] + (*F)[6];
    // With nothing to carry the forces, the residuals are the full applied forces with reversed
    // sign, and the call still succeeds.
    if (n == 0) {
        R->max_utilisation = 0;
        R->residual_y = -Vy;
        R->residual_z = -Vz;
        R->residual_torsion = -Mt;
        return 1;
    }
    double umax = 0, sy = 0, sz = 0, st = 0;
    for (int i = 0; i < n; ++i) {
        const PartialSection* p = Get_Partial_Section(set, i, deep, nullptr, nullptr);
        if (!p) return 0;
        PartialSectionStresses s;
        Calc_Partial_Section_Stresses(F, &p->data, fy, &s);
        auto& e = R->entries[static_cast<std::size_t>(i)];
        e = {static_cast<double>(s.code), s.values[0], s.values[1], s.values[2], s.s1, s.s2, s.t, s.v, s.utilisation};
        umax = std::max(umax, e[8]);
        sy += e[4];
        sz += e[5];
        // Each leaf adds its shear forces times their lever arms about (y0, z0) plus its own
        // torsion: Vz = 10 at y - y0 = 5 adds 50.
        st += e[5] * (e[1] - set->y0) - e[4] * (e[2] - set->z0) + e[6];
    }
    R->max_utilisation = umax;
    // Residuals are carried minus applied, so zero means equilibrium.
    R->residual_y = sy - Vy;
    R->residual_z = sz - Vz;
    R->residual_torsion = st - Mt;
    return 1;
}
