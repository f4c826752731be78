// Start-up of the checks library: fills the hooks through which the lower
// libraries reach it — the beam model's checks-section body and rule data type,
// the combination module's normalising exchange, the national-annex count of
// active checks and its rebuild of the automatic rules.

#include "checkset/checks_body.h"

#include "checkset/edit_requests.h"
#include "checkset/einw_block.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_sync.h"
#include "checkset/sheet_helpers.h"
#include "combination/checkset.h"
#include "combination/factor_rows.h"
#include "model/checks_body.h"
#include "model/load_types.h"
#include "nad/nad_apply_ec0.h"
#include "nad/nad_legacy.h"

namespace {

struct InstallState {
    bool installed = false;
    int checks_version = 0;
    int purge = 0;
    int current_format = 0;
};
InstallState& Install_State() {
    static InstallState s;
    return s;
}

// A picture whose load case moved refers to the action that now holds it.
void Link_Picture_To_Action(Lastbild* picture) {
    if (!picture) return;
    Einwirkung* action = picture->owner ? picture->owner->action : nullptr;
    if (LineLoad* l = Line_Load_Of(picture)) l->action = action;
    if (PointLoad* p = Point_Load_Of(picture)) p->action = action;
}

int Refresh_Current_Extr() {
    Refresh_Cur_Nchw_Extr();
    return 1;
}

}  // namespace

void Install_Checks_Hooks_Body() {
    const int version = Checks_Body_Hooks().checks_version;
    const int purge = Checks_Body_Hooks().purge_setting;
    const int current_format = version > 0 ? 1 : 0;
    InstallState& s = Install_State();
    if (s.installed && s.checks_version == version && s.purge == purge) return;
    Nchw_Ensure_Def_Filename();
    EinwExchangeState& e = Einw_Exchange_State();
    // The load-case library's constructors already give actions and load
    // cases the beam model's graphic records.
    e.Lastbild_Move_Hook = Link_Picture_To_Action;
    e.Einw_Purge_Flag = purge;
    s.current_format = current_format;
    s.checks_version = version;
    s.purge = purge;
    s.installed = true;
}

int Read_Checks_Body_Impl(std::FILE* f) { return Read_Nachweise_Section(f); }

int Merge_Checks_Body_Impl(std::FILE* f) {
    return Nchw_Check_Set() ? Merge_Nachweise_Section(f) : Read_Nachweise_Section(f);
}

int Write_Checks_Body_Impl(std::FILE* f) {
    if (!f) return 0;
    // A component without a check set writes an empty set, so that its file
    // reads back.
    if (!Nchw_Check_Set()) {
        auto empty = Create_NchwCheckSet();
        return Write_NchwCheckSet(f, empty.get()) ? 1 : 0;
    }
    return Write_Nachweise_Section(f);
}

void Install_Checkset_Hooks() {
    // The combination lists hand over the design situation of a choice of
    // bridge load cases.
    Comb_Bridge_Hooks().set_family_design_situation = Set_Family_Design_Situation;
    ChecksBodyHooks& h = Checks_Body_Hooks();
    h.install = Install_Checks_Hooks_Body;
    h.read = Read_Checks_Body_Impl;
    h.merge = Merge_Checks_Body_Impl;
    h.write = Write_Checks_Body_Impl;
    Install_LkomGen_Type();
    Nchw_Normalise_Hook() = Normalize_NchwCheckSet;
    Nad_Count_Active_Checks_Hook = Count_Active_Nchw_Of_Type;
    Nad_EC0_Hooks.update_auto_rules = Update_Nchw_Auto_Rules;
    Nad_EC0_Hooks.refresh_current_extr = Refresh_Current_Extr;
}
