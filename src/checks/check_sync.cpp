// Synchronisation of the calculation-side design checks with the component's
// settings before a check run: γM, kmod tables and kdef from the check
// parameters and the national annex, reconciliation of the set of checks with
// the check-definition file of the design code after a change of code, a
// default load collective for every check without one, and each check switched
// on or off by the check options of the component.

#include "checks/check_sync.h"

#include <algorithm>
#include <cstdio>

#include "base/textfile.h"
#include "checks/check_factors.h"
#include "checkset/nchw_sync.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "materials/material_accessors.h"
#include "model/input_file.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "sheetdata/check_params.h"

namespace {

// Already contains the flag below, so a new default collective starts in standard mode until
// Sync_Check_List clears the bit.
constexpr int DEFAULT_LKOM_TYPE = 0x20001;
constexpr int LKOM_STANDARD_MODE_FLAG = 0x20000;

}  // namespace

// Each pointer may be null; the matching default of CheckParamValues then stays, so the result is
// filled in every case.
CheckParamValues Current_Check_Params() {
    CheckParamValues v;
    const CheckParamPtrs p = Get_Check_Params();
    if (p.service_class) v.service_class_index = *p.service_class;
    if (p.gamma_m_persistent) v.gamma_m[0] = *p.gamma_m_persistent;
    if (p.gamma_m_earthquake) v.gamma_m[1] = *p.gamma_m_earthquake;
    if (p.gamma_m_accidental) v.gamma_m[2] = *p.gamma_m_accidental;
    if (p.kmod) v.kmod = *p.kmod;
    if (p.kdef) v.kdef = *p.kdef;
    return v;
}

// Writes into the shared factor state. Any other code, or EC5 without an annex, leaves gamma_M,
// kdef and the check kmod table at their previous values.
void Sync_Check_Factors(const CheckParamValues& p, const NadEC5Params* annex, int norm, int variant) {
    CheckFactorState& s = Check_Factor_State();
    if (norm == NORM_DIN1052) {
        s.Nchw_GammaM_Ordinary = p.gamma_m[0];
        s.Nchw_GammaM_No_Split = p.gamma_m[1];
        s.Nchw_GammaM_Accidental = p.gamma_m[2];
        // Other variants keep whatever kdef the state already holds.
        if (variant == VARIANT_REINFORCED_BEAM) s.Nchw_Kdef = p.kdef;
        s.Nchw_Kmod_Check_Table = p.kmod;
    } else if (norm == NORM_EC5 && annex) {
        s.Nchw_GammaM_Ordinary = annex->gamma_M_connections;
        // Taken from the check parameters under EC5 too; the two neighbouring factors come from
        // the annex.
        s.Nchw_GammaM_No_Split = p.gamma_m[1];
        s.Nchw_GammaM_Accidental = annex->gamma_M_accidental;
        if (variant == VARIANT_REINFORCED_BEAM) s.Nchw_Kdef = p.kdef;
        s.Nchw_Kmod_Check_Table = p.kmod;
    }
    // Independent of the design code, so DIN 1052 fills this table as well when an annex is
    // passed. The zero-based class index is clamped, then made one-based: 0 gives 1, 2 gives 3,
    // and 7 also gives 3.
    if (annex) {
        // The split groups the actions by the k_mod of timber that the checks
        // take (the annex set's table), class 5 included.
        const int sc = std::clamp(p.service_class_index, 0, 2) + 1;
        s.Nchw_Kmod_Mean_Option = annex->na1_wind_mean;
        for (std::size_t c = 0; c < s.Nchw_Kmod_Annex_Table.size(); ++c)
            s.Nchw_Kmod_Annex_Table[c] = Annex_Timber_Kmod(*annex, sc, static_cast<int>(c));
    }
}

// Types not listed count as inactive, so Sync_Check_List switches them off.
bool Check_Type_Active(int type, const ComponentSettings& c, bool runs_enabled) {
    if (!runs_enabled) return false;
    switch (type) {
    case 121:
    case 221:
        return c.uls_check != 0;
    case 122:
        return c.rare_check != 0;
    case 123:
        return c.quasi_permanent_check != 0;
    case 124:
    case 224:
        return c.fire_check != 0;
    case 222:
        // One check serves three deflection criteria; a single chosen one is enough to keep it on.
        return c.winst_check || c.wfin_check || c.wnet_fin_check;
    case 226:
        return c.vibration_check != 0;
    default:
        return false;
    }
}

void Print_Nchw_Without_Extremisation() {
    std::fputs("Nachweis ohne Extremierung!\n", stdout);
    std::fflush(stdout);
}

void Sync_Check_List(NchwCheckSet& set, const ComponentSettings& settings, bool runs_enabled) {
    CheckFactorState& s = Check_Factor_State();
    for (int i = 0; i < Count_CalcNchw(&set); ++i) {
        CalcNchw* check = Get_CalcNchw_At(&set, i);
        if (!check) continue;
        if (Count_CalcNchw_Lkom(check) == 0) {
            // The counter is raised before use: at 4, the new collective gets number 5. It lives
            // in the shared state and is not reset here, so numbering continues across calls.
            auto lkom = Create_CalcLkom(DEFAULT_LKOM_TYPE, 1, ++s.Nchw_Default_Lkom_Counter, "");
            Print_Nchw_Without_Extremisation();
            // Must precede the append, since std::move leaves lkom empty.
            lkom->owner_check = check;
            Append_CalcNchw_Lkom(check, std::move(lkom));
        }
        if (CalcLkom* first = Get_CalcNchw_Lkom(check, 0)) {
            // Only the first collective is touched. Mode 1 turns 0x20001 into 0x1, mode 0 sets the
            // bit again, and any other value leaves it as it was.
            if (settings.checks_user_defined == 1)
                first->head.type_word &= ~LKOM_STANDARD_MODE_FLAG;
            else if (settings.checks_user_defined == 0)
                first->head.type_word |= LKOM_STANDARD_MODE_FLAG;
        }
        // Written in both directions on every run, so a state set elsewhere does not survive.
        Set_CalcNchw_Active(check, Check_Type_Active(check->object_kind, settings, runs_enabled) ? 1 : 0);
    }
}

CalcNchw* Find_CalcNchw_By_Type(NchwCheckSet* set, int type, int* index) {
    CalcNchw* found = nullptr;
    ForEach_CalcNchw(set, [&](CalcNchw& c, const int& i) {
        // Returning 1 goes on to the next check, 0 stops at the first match. Without a match,
        // index is never written.
        if (c.object_kind != type) return 1;
        if (index) *index = i;
        found = &c;
        return 0;
    });
    return found;
}

// Only records the request and hands x back unchanged; the work waits for the next synchronisation
// that finds a set.
int Mark_Nchw_Set_For_Reconcile(int x) {
    Check_Factor_State().Nchw_Reconcile_Pending = 1;
    return x;
}

void Reconcile_Nchw_Set() {
    // Cleared before anything can fail, so a missing name or unreadable file uses up the request
    // until it is marked again.
    Check_Factor_State().Nchw_Reconcile_Pending = 0;
    auto& current = Nchw_Check_Set();
    const std::string& ini_name = Input_File_State().Nchw_Ini_Filename;
    const char* folder = CurOb_Privat_Datapath();
    if (ini_name.empty() || !folder) return;
    FilePtr f = Open_File(Data_File_Path(folder, ini_name), "r");
    if (!f) return;
    // From here until the set is put back, the global set is null. A return added in between would
    // destroy the component's checks.
    std::unique_ptr<NchwCheckSet> old = std::move(current);
    int ignored = 0;
    // The leading number is read only to move the file position on to the check set.
    Scan_Decimal_Int(f.get(), ignored);
    std::unique_ptr<NchwCheckSet> fresh = Read_NchwCheckSet(f.get(), Einw_Action_List().get());
    f.reset();
    // If reading yields nothing, the old set goes back unchanged.
    if (fresh && old) {
        // Runs backwards so that a removal does not shift the indexes still to be visited.
        for (int i = Count_CalcNchw(old.get()) - 1; i >= 0; --i) {
            CalcNchw* c = Get_CalcNchw_At(old.get(), i);
            if (c && !Find_CalcNchw_By_Type(fresh.get(), c->object_kind, nullptr)) Remove_CalcNchw_At(old.get(), i);
        }
        // With 121 and 123 in the old set and 121, 122, 124 in the file, 123 has gone by now, and
        // 124 then 122 are appended. The lookup sees earlier appends, so of a missing type listed
        // twice only the last entry is taken.
        for (int i = Count_CalcNchw(fresh.get()) - 1; i >= 0; --i) {
            CalcNchw* c = Get_CalcNchw_At(fresh.get(), i);
            if (c && !Find_CalcNchw_By_Type(old.get(), c->object_kind, nullptr))
                Append_CalcNchw(old.get(), Remove_CalcNchw_At(fresh.get(), i));
        }
    }
    current = std::move(old);
    // Needed because the backward loop appends new checks in reverse order.
    if (current) Sort_CalcNchw_By_Id(current.get());
}

void Reconcile_Nchw_Set_If_Marked() {
    // Without a set the mark stays pending.
    if (Check_Factor_State().Nchw_Reconcile_Pending && Nchw_Check_Set()) Reconcile_Nchw_Set();
}

int Sync_Nchw_With_Settings() {
    return Sync_Nchw_With_Settings(Component_Settings(), Nad_Get_EC5_Params(), Check_Factor_State().Nchw_Runs_Enabled);
}

// The factors are updated even when no check set exists. Reconciliation must come before
// Sync_Check_List, so that checks added from the file also get a default collective, the mode flag
// and their active state; the models are synchronised last, from the finished list.
int Sync_Nchw_With_Settings(const ComponentSettings& settings, const NadEC5Params* annex, bool runs_enabled) {
    const CheckParamValues params = Current_Check_Params();
    Sync_Check_Factors(params, annex, settings.Design_Norm, settings.Component_Variant);
    Reconcile_Nchw_Set_If_Marked();
    NchwCheckSet* set = Nchw_Check_Set().get();
    if (!set) return 0;
    Sync_Check_List(*set, settings, runs_enabled);
    return Sync_Nchw_Models();
}
