// Factors of the check passes and deflection runs: γM and kmod tables kept in
// line with the check parameters and the national annex, kdef of the deflection
// runs, ψ2 of an action, and the collectives that a pass builds from a check's
// load collective: one per load-duration class (kmod split) and one per
// deflection part with creep-modified combination factors.

#include "checks/check_factors.h"

#include <cmath>

#include "checks/point_records.h"
#include "combination/checkset.h"
#include "combination/factors.h"
#include "combination/nchw_payloads.h"
#include "connections/conn_factors.h"
#include "loads/loadmodel.h"
#include "materials/material_accessors.h"
#include "nad/nad_apply_ec0.h"

namespace {

// Shared by the whole file. The two pass builders copy their kmod and gamma_M values out of it, so
// a PassFactors built earlier does not follow a later change or Reset_Check_Factor_State; the snow
// option, by contrast, is read afresh at each ψ2 lookup.
CheckFactorState g_state;

// Null both for terms that are no actions and for objects of another class, so callers have to
// test the result before reading duration or category.
const Einwirkung* Action_Of(const CalcLkomEntry& e) {
    if (e.kind != TERM_ACTION || !e.object) return nullptr;
    return dynamic_cast<const Einwirkung*>(e.object);
}

// The site option of the check set's general settings (data kind 100):
// above NN + 1000 m, and so when not yet set, snow creeps with ψ2 = 0.2.
bool Snow_Site_Above_1000m() {
    const NchwCheckSet* set = Nchw_Check_Set().get();
    const auto* p = set && set->data_kind == 100 ? dynamic_cast<const NchwParam*>(set->data.get()) : nullptr;
    // The check set's own setting wins; the option in the shared state counts only when there is
    // no set or its data is not the general settings.
    return p ? Nad_Snow_Is_Above_1000m(p->snow_above_1000m) : g_state.Nchw_Snow_Option != 0;
}

// The snow option swaps the whole table, not just one entry, so both tables are read at the same
// index psi_type - 1. Category 2 uses types 1 to 11, category 4 only 8 to 11: category 4 with type
// 7 gives 1.0, the value of every other combination, which means full creep.
double Psi2_Of(const PsiTable& row, int category, int psi_type) {
    const PsiTable& snow = Nachweis_Val_Tables().DIN1045_psi_2snow;
    const PsiTable& t = Snow_Site_Above_1000m() ? snow : row;
    if (psi_type >= 1 && psi_type <= 11 && (category == 2 || (category == 4 && psi_type > 7)))
        return t[static_cast<std::size_t>(psi_type - 1)];
    return 1.0;
}

// Copies the head and the owning check but no entries; callers add those they keep.
std::unique_ptr<CalcLkom> New_Like(const CalcLkom& c) {
    auto n = Create_CalcLkom(c.head.type_word, c.head.id, c.head.value, c.head.name);
    n->owner_check = c.owner_check;
    return n;
}

bool Is_Variable(const Einwirkung& a) { return a.head.type_word != 0; }

}  // namespace

CheckFactorState& Check_Factor_State() { return g_state; }
void Reset_Check_Factor_State() { g_state = CheckFactorState{}; }

double Get_Psi2_EC5_Run(int category, int psi_type) {
    return Psi2_Of(Nachweis_Val_Tables().Eurocode_psi_2, category, psi_type);
}
double Get_Psi2_DIN_Run(int category, int psi_type) {
    return Psi2_Of(Nachweis_Val_Tables().DIN1045_psi_2, category, psi_type);
}

PassFactors EC5_Pass_Factors() {
    PassFactors f;
    f.ec5 = true;
    f.kmod = g_state.Nchw_Kmod_Annex_Table;
    f.mean_option = g_state.Nchw_Kmod_Mean_Option;
    f.gamma_ordinary = 1.3;
    f.gamma_no_split = 1.3;
    f.gamma_accidental = 1.0;
    return f;
}

PassFactors DIN1052_Pass_Factors() {
    PassFactors f;
    f.ec5 = false;
    // Five duration classes only; slot 5, the wind value under EC5, is zeroed because Entry_Kmod
    // never reads it for DIN 1052.
    for (std::size_t i = 0; i < 5; ++i) f.kmod[i] = g_state.Nchw_Kmod_Check_Table[i];
    f.kmod[5] = 0;
    f.mean_option = 0;
    f.gamma_ordinary = g_state.Nchw_GammaM_Ordinary;
    f.gamma_no_split = g_state.Nchw_GammaM_No_Split;
    f.gamma_accidental = g_state.Nchw_GammaM_Accidental;
    return f;
}

double Check_Kmod(int type, int grade, int service_class, int duration_class) {
    double kmod = 1.0;
    Get_Material_Kmod(type, grade, service_class, duration_class, &kmod, nullptr);
    return kmod;
}

// Parts of one section can therefore carry different kmod values within the same pass.
double Din1052_Part_Kmod(int type, int grade, int service_class, int duration_class, double pass_kmod) {
    if (Takes_Timber_Kmod_Row(type, grade, service_class)) return pass_kmod;
    return Check_Kmod(type, grade, service_class, duration_class);
}

double Entry_Kmod(const CalcLkomEntry& e, const PassFactors& f) {
    const Einwirkung* a = Action_Of(e);
    if (!a) return 0;
    const int d = a->duration & 0xF;
    if (!f.ec5) return d <= 4 ? f.kmod[static_cast<std::size_t>(d)] : 0.0;
    // Has to come before the table lookup, since such a wind action also has a duration class in
    // its low four bits.
    if (Takes_Wind_Kmod_Mean(*a, f)) return f.kmod[5];
    return d <= 5 ? f.kmod[static_cast<std::size_t>(d)] : 0.0;
}

bool Takes_Wind_Kmod_Mean(const Einwirkung& a, const PassFactors& f) {
    // category 2 variable, ψ type 8 wind
    return f.ec5 && f.mean_option && (a.duration & DURATION_AUTOMATIC) && a.category == 2 && a.psi_type == 8;
}

// A collective with a fixed kmod or without split is evaluated once, at k = 0. Otherwise class k
// is evaluated only if some action has exactly its kmod, and takes all actions up to that value:
// with actions at 0.6, 0.8 and 0.9, the class of 0.8 keeps the first two and drops the third.
ClassPart Prepare_Class_Part(const CalcLkom& c, int k, const PassFactors& f) {
    ClassPart part;
    if (CalcLkom_Has_Fixed_Kmod(&c) || CalcLkom_Skips_Kmod_Split(&c)) {
        if (k != 0) return part;
        part.evaluated = true;
        // Points at the caller's collective without owning it, so c must outlive the returned
        // part.
        part.collective = &c;
        part.kmod = 1.1;
        part.gamma_m = CalcLkom_Has_Fixed_Kmod(&c) ? f.gamma_accidental : f.gamma_no_split;
        part.material_gamma = f.ec5 && !CalcLkom_Has_Fixed_Kmod(&c);
        return part;
    }
    if (k < 0 || k >= f.Classes()) return part;
    const double kk = f.kmod[static_cast<std::size_t>(k)];
    const int n = Count_CalcLkom_Entries(&c);
    bool any = false;
    for (int i = 0; i < n; ++i)
        if (const CalcLkomEntry* e = Get_CalcLkom_Entry(&c, i); e && std::abs(Entry_Kmod(*e, f) - kk) <= 0.001)
            any = true;
    if (!any) return part;
    part.evaluated = true;
    part.kmod = kk;
    part.gamma_m = f.gamma_ordinary;
    part.material_gamma = f.ec5;
    part.owned = New_Like(c);
    for (int i = 0; i < n; ++i) {
        const CalcLkomEntry* e = Get_CalcLkom_Entry(&c, i);
        if (!e || !Action_Of(*e)) continue;
        // The 0.001 matches the tolerance of the search above, so the action that triggered the
        // class is also included.
        if (Entry_Kmod(*e, f) <= kk + 0.001)
            Add_CalcLkom_Entry(part.owned.get(), e->kind, e->object, e->f1, e->f2, e->f3, e->f4);
    }
    part.collective = part.owned.get();
    return part;
}

double Member_GammaM(const PointCheckParams& params, int material_type, double pass_gamma_m) {
    if (!params.material_gamma) return pass_gamma_m;
    const double g = Get_Material_GammaM(material_type, 0, false);
    return g > 0 ? g : pass_gamma_m;
}

std::unique_ptr<CalcLkom> Prepare_Deflection_Collective(const CalcLkom& c, DeflectionPart part, double kdef,
                                                        int net_final_option) {
    // Option 1 turns the multiplicative form into the additive one. For a variable action with f3
    // = 1, ψ2 = 0.3 and kdef = 0.6, Ec5B gives 1 + 0.18 = 1.18, Ec5C gives 1.6 · 0.3 = 0.48
    // whatever f3 was.
    if (part == DeflectionPart::Ec5C && net_final_option == 1) part = DeflectionPart::Ec5B;
    auto n = New_Like(c);
    bool any = false;
    for (const auto& e : c.entries) {
        const Einwirkung* a = e ? Action_Of(*e) : nullptr;
        if (!a) continue;
        const bool variable = Is_Variable(*a);
        double f3 = e->f3, f4 = e->f4;
        switch (part) {
        case DeflectionPart::DinRareA:
            // This continues the entry loop, not the switch: the entry is dropped and does not
            // count for the null return at the end.
            if (!variable || a->category == 1) continue;
            break;
        case DeflectionPart::DinRareB:
            if (variable) {
                const double h = Get_Psi2_DIN_Run(a->category, a->psi_type) * kdef;
                if (a->category == 1) {
                    // Replaces the factors instead of adding, as for permanent actions: DinRareA
                    // leaves category 1 out, and ψ2 is 1.0 for it, so h equals kdef.
                    f3 = f4 = h;
                } else {
                    f3 += h;
                    f4 += h;
                }
            } else {
                f3 = f4 = kdef;
            }
            break;
        case DeflectionPart::DinQuasi:
            f3 *= 1 + kdef;
            f4 *= 1 + kdef;
            break;
        case DeflectionPart::Ec5A:
            break;
        case DeflectionPart::Ec5B: {
            const double g = variable ? Get_Psi2_EC5_Run(a->category, a->psi_type) * kdef : kdef;
            f3 += g;
            f4 += g;
            break;
        }
        case DeflectionPart::Ec5C: {
            // The superposition applies ψ·γ to every term: the creep factor
            // goes on ψ, so that it acts on both partial factors alike.
            const double psi = variable ? Get_Psi2_EC5_Run(a->category, a->psi_type) : 1.0;
            f3 = f4 = (1 + kdef) * psi;
            break;
        }
        }
        Add_CalcLkom_Entry(n.get(), e->kind, e->object, e->f1, e->f2, f3, f4);
        any = true;
    }
    // Only DinRareA reports an empty selection as null; the other parts return a collective
    // without entries.
    if (part == DeflectionPart::DinRareA && !any) return nullptr;
    return n;
}

// For Ec5B with f3 = 1 and ψ2 = 0.3 the values are 1.0 and 1.3, so the slope is 0.3. Parts that
// ignore kdef, DinRareA and Ec5A, have slope zero throughout and give null.
std::unique_ptr<CalcLkom> Deflection_Creep_Collective(const CalcLkom& c, DeflectionPart part, int net_final_option) {
    // The factors are affine in kdef: their slope is the value at 1 less
    // the value at 0, entry by entry (both keep the same entries).
    const std::unique_ptr<CalcLkom> at_0 = Prepare_Deflection_Collective(c, part, 0.0, net_final_option);
    const std::unique_ptr<CalcLkom> at_1 = Prepare_Deflection_Collective(c, part, 1.0, net_final_option);
    if (!at_0 || !at_1 || at_0->entries.size() != at_1->entries.size()) return nullptr;
    auto n = New_Like(c);
    bool any = false;
    for (std::size_t i = 0; i < at_0->entries.size(); ++i) {
        const CalcLkomEntry* a = at_0->entries[i].get();
        const CalcLkomEntry* b = at_1->entries[i].get();
        if (!a || !b) continue;
        const double f3 = b->f3 - a->f3, f4 = b->f4 - a->f4;
        // Entries with zero slope are still added; the flag only decides whether the collective as
        // a whole is worth returning.
        any = any || f3 != 0.0 || f4 != 0.0;
        Add_CalcLkom_Entry(n.get(), a->kind, a->object, a->f1, a->f2, f3, f4);
    }
    return any ? std::move(n) : nullptr;
}
