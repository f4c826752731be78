// The checks of the editor model as input of a calculation kernel: the block
// "#NACHWEISE" in a free format of one record per line, each ended by " /";
// texts between single quotes as they are stored.

#include "checkset/kernel_input.h"

#include <array>

#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "combination/timber_params.h"
#include "nad/nad_apply_ec0.h"
#include "printlist/kav_stream.h"

// Built on the first call and shared by all later callers. Its generate function is what
// Write_Kernel_Generated_Lkoms calls; while it is null, no generated collectives are written.
NchwKernelGenerator& Nchw_Kernel_Generator() {
    static NchwKernelGenerator g;
    return g;
}

// The set Write_Kernel_Nachweise falls back on when the caller passes no writers of its own.
const NchwKernelWriters Nchw_Kernel_Writers{Write_Kernel_Extr, Write_Kernel_Lkom, Write_Kernel_Gen_Rule};

namespace {

// A check without a type counts as type 0, which matches no case in the switches below and so gets
// the general record format.
int Type_Id(const Nchw& c) { return c.type ? c.type->id : 0; }

// Registered objects of a kind (all of them for mode 0).
int Object_Count(int kind) {
    // A kind outside the registry counts as empty, so loops over it run zero times and the index
    // below stays valid.
    if (kind < 0 || kind >= NCHW_OBJECT_KINDS) return 0;
    return static_cast<int>(Nchw_Object_Registry().kinds[static_cast<std::size_t>(kind)].entries.size());
}
int Object_At(int kind, int index) {
    if (index < 0 || index >= Object_Count(kind)) return 0;
    return Nchw_Object_Registry().kinds[static_cast<std::size_t>(kind)].entries[static_cast<std::size_t>(index)].id;
}

}  // namespace

// Copies the rule into the form the norm-specific writers and the accidental and seismic searches
// take. Any basis other than 0 becomes load cases.
KernelExtrRule To_Kernel(const NchwExtr& e) {
    KernelExtrRule k;
    k.number = e.number;
    k.name = e.name;
    k.basis = e.basis ? EXTR_BASIS_LOAD_CASES : EXTR_BASIS_ACTIONS;
    k.auto_kind = e.autoClass;
    for (const NchwExtrRow& r : e.rows) k.rows.push_back({r.number, r.psiDom, r.psiSub, r.gammaSup, r.gammaInf});
    return k;
}

KernelLkom To_Kernel(const NchwLkom& l) {
    KernelLkom k;
    k.number = l.number;
    k.name = l.name;
    for (const NchwLkomRow& r : l.rows) k.rows.push_back({r.number, r.psi, r.gamma});
    return k;
}

// Basis and rule kind are read from the stored rule, the accidental and seismic bits from searches
// over the converted copy. A rule with basis 0 and rule 4 that has neither kind of action gives
// KERNEL_FLAG_ACTIONS | KERNEL_FLAG_DIN18800.
int Kernel_Extr_Flags(const NchwExtr& rule) {
    const KernelExtrRule k = To_Kernel(rule);
    return (rule.basis == 0 ? KERNEL_FLAG_ACTIONS : 0) | (rule.rule == 4 ? KERNEL_FLAG_DIN18800 : 0) |
           (Find_Accidental_In_Rule(&k) ? KERNEL_FLAG_ACCIDENTAL : 0) |
           (Find_Seismic_In_Rule(&k) ? KERNEL_FLAG_EARTHQUAKE : 0);
}

int Kernel_Lkom_Flags(const NchwLkom& lkom) {
    const KernelLkom k = To_Kernel(lkom);
    return (Lkom_Has_Accidental(k) ? KERNEL_FLAG_ACCIDENTAL : 0) | (Lkom_Has_Seismic(k) ? KERNEL_FLAG_EARTHQUAKE : 0);
}

// Writes option values by their position, not by their order in the type. Positions up to the
// largest used one that no option fills are written as 0: a logical option at 1 with value 1 and
// an alternative at 4 with value 2 give " 1 0 0 2 /". Without usable options only " /" is written.
void Write_Kernel_Option_Vector(const Nchw& check, KavStream& f) {
    std::array<int, 101> value{}, taken{};
    int largest = 0;
    if (check.type)
        for (int i = 0; i < std::min(check.type->optionCount, NCHW_MAX_OPTIONS); ++i) {
            const NchwOption& o = check.type->option[static_cast<std::size_t>(i)];
            // Keeps the index inside the 101 elements; position 0 is never written.
            if (o.pos < 1 || o.pos > 99) continue;
            const auto p = static_cast<std::size_t>(o.pos);
            if (o.kind == NCHW_OPTION_LOGICAL) {
                value[p] = check.optionValue[static_cast<std::size_t>(i)];
            } else if (o.kind == NCHW_OPTION_ALTERNATIVE) {
                // Several alternatives may share one position; the first in the type's order
                // supplies the value and later ones are ignored.
                if (taken[p]) continue;
                value[p] = check.optionValue[static_cast<std::size_t>(i)];
                taken[p] = 1;
            } else {
                continue;
            }
            largest = std::max(largest, o.pos);
        }
    for (int p = 1; p <= largest; ++p) f.Printf(" %d", value[static_cast<std::size_t>(p)]);
    f.Printf(" /\n");
}

// The type id selects a norm-specific writer; other types get a head record with the row count,
// followed by one record per row.
int Write_Kernel_Extr(KavStream& f, const Nchw& check, const NchwExtr& rule, int flags) {
    const KernelExtrRule k = To_Kernel(rule);
    switch (Type_Id(check)) {
    case 121: Write_Kernel_Extr_DIN1052_ULS(f, k, flags); return 1;
    case 122: Write_Kernel_Extr_DIN1052_Deflection(f, k, flags); return 1;
    case 123: Write_Kernel_Extr_DIN1052_Type123(f, k, flags); return 1;
    case 221: Write_Kernel_Extr_EC5_ULS(f, k, flags); return 1;
    case 222: {
        // The three deflection parts are the first three option positions.
        std::array<int, 3> parts{1, 1, 1};
        if (check.type)
            for (int i = 0; i < std::min(check.type->optionCount, NCHW_MAX_OPTIONS); ++i) {
                const NchwOption& o = check.type->option[static_cast<std::size_t>(i)];
                // Positions 1 to 3 map to indices 0 to 2, and a part without an option stays 1. A
                // single logical option at position 2 with value 0 gives {1, 0, 1}.
                if (o.kind == NCHW_OPTION_LOGICAL && o.pos >= 1 && o.pos <= 3)
                    parts[static_cast<std::size_t>(o.pos - 1)] = check.optionValue[static_cast<std::size_t>(i)];
            }
        Write_Kernel_Extr_EC5_Deflection(f, k, flags, parts);
        return 1;
    }
    case 224: Write_Kernel_Extr_EC5_Fire(f, k, flags); return 1;
    default: break;
    }
    f.Printf("    %d %d %d '%s' /\n", rule.number, flags, rule.rowCount(), rule.name.c_str());
    for (const NchwExtrRow& r : rule.rows)
        f.Printf("        %d %f %f %f %f /\n", r.number, r.psiDom, r.psiSub, r.gammaSup, r.gammaInf);
    return 1;
}

int Write_Kernel_Lkom(KavStream& f, const Nchw& check, const NchwLkom& lkom, int flags) {
    const KernelLkom k = To_Kernel(lkom);
    switch (Type_Id(check)) {
    case 121:
    case 125: Write_Kernel_Lkom_DIN1052(f, k, flags); return 1;
    case 221:
    case 225: Write_Kernel_Lkom_EC5(f, k, flags); return 1;
    case 224: Write_Kernel_Lkom_EC5_Fire(f, k, flags); return 1;
    default: break;
    }
    f.Printf("    %d %d %d '%s' /\n", lkom.number, flags, lkom.rowCount(), lkom.name.c_str());
    for (const NchwLkomRow& r : lkom.rows) f.Printf("        %d %f %f /\n", r.number, r.psi, r.gamma);
    return 1;
}

// The head record has a fixed 0 where the other writers put their row count; the generated
// collectives follow it with their own count line.
int Write_Kernel_Gen_Rule(KavStream& f, const Nchw& check, const NchwLkomGenRule& rule, int flags) {
    f.Printf("    %d %d %d '%s' /\n", rule.number, flags, 0, rule.name.c_str());
    Write_Kernel_Generated_Lkoms(&check, &rule, &f);
    return 1;
}

// Returns the number of collectives reported by the generator. With a null argument, no generator
// or no result it returns 0 and writes nothing, not even the count line.
int Write_Kernel_Generated_Lkoms(const Nchw* check, const NchwLkomGenRule* rule, KavStream* f) {
    if (!check || !rule || !f) return 0;
    const auto generate = Nchw_Kernel_Generator().generate;
    if (!generate) return 0;
    // The collectives are collected first: the count line stands before them.
    std::vector<NchwLkom> generated;
    const int n = generate(*check, *rule,
                           [](const NchwLkom& l, void* context) {
                               // Copies each collective, so it need not outlive the callback.
                               static_cast<std::vector<NchwLkom>*>(context)->push_back(l);
                           },
                           &generated);
    if (n <= 0) return 0;
    f->Printf(" %d /\n", n);
    // Generated collectives take the same path as stored ones, so the check's type selects their
    // format and their flags come from their own rows.
    for (const NchwLkom& l : generated) Write_Kernel_Lkom(*f, *check, l, Kernel_Lkom_Flags(l));
    return n;
}

// Both positions are zero-based indices into the check list and the check's generation rules, not
// their numbers. Negative values are rejected before the casts to an unsigned type.
int Write_Generated_Lkoms_Of(int check_position, int rule_position, KavStream* f) {
    if (check_position < 0 || rule_position < 0 || !f) return 0;
    const auto& list = Nchw_List();
    if (static_cast<std::size_t>(check_position) >= list.size()) return 0;
    const Nchw& c = *list[static_cast<std::size_t>(check_position)];
    if (static_cast<std::size_t>(rule_position) >= c.gens.size()) return 0;
    return Write_Kernel_Generated_Lkoms(&c, c.gens[static_cast<std::size_t>(rule_position)].get(), f);
}

int Write_Kernel_Nachweise(KavStream& f, int linear, int nonlinear, const NchwKernelWriters* writers) {
    const NchwKernelWriters& w = writers ? *writers : Nchw_Kernel_Writers;
    // Must stay ahead of the loop, so that whatever it changes in the checks is already in the
    // flags and factors written.
    Nad_Apply_EC0_Factors();
    int result = f.Printf("\n#NACHWEISE\n");
    for (const auto& owned : Nchw_List()) {
        const Nchw& c = *owned;
        // Only the lowest bit counts: 1 and 3 are written, 2 is skipped.
        if (!(c.active & 1)) continue;
        // Mode 1 needs linear, mode 2 needs nonlinear; any other mode, including a check without
        // type, is written in both cases.
        const int mode = c.type ? c.type->calcMode : 0;
        if ((mode == 1 && !linear) || (mode == 2 && !nonlinear)) continue;
        // With the switch off, extreme rules are neither counted nor written, and a check that has
        // nothing else is left out entirely.
        const int e = Nchw_Model_State().Nchw_Extr_In_Use ? c.extrCount() : 0;
        if (e == 0 && c.lkomCount() <= 0 && c.genCount() <= 0) continue;
        // The head record carries the object count, so it is summed before the objects are
        // written. Mode 0 takes all registered objects of the kind, mode 2 the check's own list,
        // other modes none: 4 registered plus a list of 3 gives 7.
        int objects = 0;
        const int slots = c.type ? std::min(c.type->objectKindCount, NCHW_MAX_OBJECT_KINDS) : 0;
        for (int i = 0; i < slots; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (c.objectMode[s] == 0) objects += Object_Count(c.type->objectKind[s]);
            else if (c.objectMode[s] == 2 && c.objectList[s]) objects += static_cast<int>(c.objectList[s]->size());
        }
        f.Printf(" %d %d %d %d %d '%s' %d /\n", c.number, Type_Id(c), e, c.lkomCount(), objects, c.name.c_str(),
                 c.genCount());
        f.Printf(" /\n");
        Write_Kernel_Option_Vector(c, f);
        if (e && w.extr)
            for (const auto& r : c.extrs) result = w.extr(f, c, *r, Kernel_Extr_Flags(*r));
        if (w.lkom)
            for (const auto& l : c.lkoms) result = w.lkom(f, c, *l, Kernel_Lkom_Flags(*l));
        if (w.gen)
            for (const auto& g : c.gens) result = w.gen(f, c, *g, 0);
        // Must use the same conditions as the counting loop above, or the head record's count no
        // longer matches the lines. Without a type slots is 0, so the type is not dereferenced.
        for (int i = 0; i < slots; ++i) {
            const auto s = static_cast<std::size_t>(i);
            const int kind = c.type->objectKind[s];
            if (c.objectMode[s] == 0)
                for (int k = 0; k < Object_Count(kind); ++k) f.Printf("    %d %d /\n", Object_At(kind, k), kind);
            else if (c.objectMode[s] == 2 && c.objectList[s])
                for (int id : *c.objectList[s]) f.Printf("    %d %d /\n", id, kind);
        }
    }
    return f.Printf(" 0 /\n") >= 0 && result >= 0 ? 1 : 0;
}

// Takes no writer set; passing null selects Nchw_Kernel_Writers.
int Write_Kernel_Nachweise_Default(KavStream& f, int linear, int nonlinear) {
    return Write_Kernel_Nachweise(f, linear, nonlinear, nullptr);
}
