// The choices of the generation of load collectives for one check, without
// the dialog: the check a generation is for, the variants of a type, its
// presets and which choices apply.

#include "calc/lkom_gen_choices.h"

#include <algorithm>

#include "calc/lkom_table_rows.h"
#include "checkset/nchw_settings.h"

namespace {

// Turns a one-bit code into its position: 1, 2, 4, 8 give 0, 1, 2, 3. Anything else, including 0
// or several bits at once, gives 0.
int Index_Of_Bit(int code) { return code == 2 ? 1 : code == 4 ? 2 : code == 8 ? 3 : 0; }

}  // namespace

// The mask holds one bit per calculation mode: a mask of 4 allows collectives in mode 2 only, as
// (4 >> 2) & 1 is 1.
bool Lkom_Gen_Usable(const Nchw* check) {
    return check && check->type && ((check->type->lkomMask >> Lkom_Table_State().Nchw_Calc_Mode) & 1) != 0;
}

Nchw* Lkom_Gen_Candidate() {
    Nchw* first_usable = nullptr;
    for (const auto& c : Nchw_List())
        if (Lkom_Gen_Usable(c.get())) {
            first_usable = c.get();
            break;
        }
    // Past this return the list holds at least one check, which the call of front() below relies
    // on.
    if (!first_usable) return nullptr;
    const NchwModelState& m = Nchw_Model_State();
    Nchw* candidate = m.Cur_Nchw;
    if (!candidate && m.Cur_Nchw_Extr) candidate = m.Cur_Nchw_Extr->owner;
    if (!candidate && m.Cur_Nchw_Lkom) candidate = m.Cur_Nchw_Lkom->owner;
    if (!candidate) candidate = Nchw_List().front().get();
    return Lkom_Gen_Usable(candidate) ? candidate : first_usable;
}

// The three vectors run parallel and must keep equal lengths, since an entry is found in each by
// the same index.
LkomGenVariantList Lkom_Gen_Variant_Entries(const NchwType* type, int rule, int kind) {
    LkomGenVariantList v;
    if (rule == 0 && kind == 0) {
        if (type && type->stdCombination == 1) {
            v.utf8 = {"(G) = 1.00 / 1.00"};
        } else {
            v.utf8 = {"(G) = 1.00 / 1.35", "(G) = 0.90 / 1.10", "(G) = 0.95 / 1.05"};
        }
        v.gamma_entry.assign(v.utf8.size(), true);
        v.allowed.assign(v.utf8.size(), true);
        return v;
    }
    v.utf8 = {"selten", "häufig", "quasiständig"};
    v.gamma_entry.assign(3, false);
    // Bit i allows entry i: a mask of 5 allows the first and third entries. Without a type none is
    // allowed.
    for (int i = 0; i < 3; ++i) v.allowed.push_back(type && ((type->combination >> i) & 1));
    return v;
}

LkomGenChoice Lkom_Gen_Type_Presets(const NchwType* type, LkomGenChoice c, bool first_build) {
    if (!type) return c;
    c.rule = Index_Of_Bit(type->stdRule);
    c.kind = type->stdCheckKind == 2 ? 1 : 0;
    if (c.rule == 0 && c.kind == 0) {
        const int n = static_cast<int>(Lkom_Gen_Variant_Entries(type, 0, 0).utf8.size());
        // The setting counts from 1, the list from 0. Clamping keeps it inside a shorter list:
        // choice 3 gives index 2 among three entries, but 0 where the type has a single one.
        c.variant = first_build ? std::clamp(Nchw_Global_Settings().gammaGChoice - 1, 0, n - 1) : 0;
    } else {
        c.variant = Index_Of_Bit(type->stdCombination);
    }
    return c;
}

LkomGenActivity Lkom_Gen_Activity(const LkomGenChoice& c, bool editing, int imperfections) {
    LkomGenActivity a;
    a.check = editing ? -1 : 1;
    a.kind = c.rule == 0 || c.rule == 1 ? 1 : -3;
    // Rule 1 offers variants for serviceability only, rule 0 for both kinds.
    a.variant = c.rule == 0 || (c.rule == 1 && c.kind == 1) ? 1 : -3;
    a.several_imperf = imperfections > 1 ? 1 : -1;
    a.without_imperf = a.imperf_both_signs = imperfections >= 1 ? 1 : -1;
    // At most one of lead_unfav and main_combs is active; rule 3 has neither, nor a lead area.
    if (c.rule == 0 || c.rule == 1) {
        a.main_combs = 0;
        a.lead_unfav = 1;
        a.lead_area = 1;
    } else if (c.rule == 2) {
        a.lead_unfav = 0;
        a.main_combs = 1;
        a.lead_area = 1;
    } else {
        a.lead_unfav = a.main_combs = 0;
        a.lead_area = 0;
    }
    return a;
}
