// The settings of the whole component ("globale Daten"): variant, design code,
// cross-section and its up to three parts, service class, the switches and
// limits of the design checks, fire and vibration options, the floor and CLT
// data of floors, and the program states that travel with the component.

#include "model/settings.h"

#include "model/bars.h"
#include "model/norm.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"

namespace {
ComponentSettings& settings() {
    static ComponentSettings s;
    return s;
}
GlobalDataHooks& global_data_hooks() {
    static GlobalDataHooks h;
    return h;
}
int& data_version() {
    static int v = 1;
    return v;
}
}  // namespace

ComponentSettings& Component_Settings() { return settings(); }
void Install_Design_Code_Setting() { Bind_Design_Code_Setting(&settings().Design_Norm); }
void Reset_Component_Settings() {
    settings() = ComponentSettings{};
    Install_Design_Code_Setting();
    global_data_hooks() = GlobalDataHooks{};
    data_version() = 1;
}
int& Globale_Format_Version() { return settings().Globale_Format_Version; }
GlobalDataHooks& Global_Data_Hooks() { return global_data_hooks(); }
int& Input_Data_Version() { return data_version(); }

int Design_Code_Of_Variant(int variant, int norm) { return variant == VARIANT_FLOOR ? NORM_EC5 : norm; }

void Set_Norm_And_National_Annex(int old_norm, int new_norm, int confirm) {
    Nad_Set_Design_Pointers(new_norm);
    Change_Design_Norm(old_norm, new_norm, confirm);
    // Refused, the code stays the old one, and so do the annex blocks.
    Nad_Set_Design_Pointers(settings().Design_Norm);
}

int Change_Design_Norm(int old_norm, int new_norm, int confirm) {
    ComponentSettings& s = settings();
    bool changed = true;
    if (old_norm == new_norm) {
        s.Design_Norm = new_norm;
        changed = false;
    } else if (confirm && global_data_hooks().confirm_norm_change && !global_data_hooks().confirm_norm_change()) {
        s.Design_Norm = old_norm;
        changed = false;
    }
    if (changed) {
        s.Design_Norm = new_norm;
        if (global_data_hooks().reset_check_settings) global_data_hooks().reset_check_settings(new_norm);
        const int n = Count_Bars();
        for (int i = 0; i + 1 < n; ++i) {
            TimberElement* e = Bar_At_Index(i)->element.get();
            if (!e) continue;
            auto mark = [&](const ReinforcementSide& side, int& grade) {
                if (side.kind != REINF_U && side.kind != REINF_L && side.kind != REINF_PLATE) return;
                grade = new_norm == NORM_EC5 ? (grade & 0xFFFF) | STEEL_GRADE_EC_FLAG : grade & 0xFFFF;
            };
            mark(e->left, e->steel_grade_left);
            mark(e->right, e->steel_grade_right);
        }
        // A floor changed to another code stays designed by DIN EN 1995-1-1.
        s.Design_Norm = Design_Code_Of_Variant(s.Component_Variant, s.Design_Norm);
        if (global_data_hooks().load_output_lists) global_data_hooks().load_output_lists(Get_Output_Control_File_Name());
    }
    if (global_data_hooks().select_check_files) global_data_hooks().select_check_files();
    return 1;
}
