// Norm dispatch and the design-model queries: which code module answers a
// design question, span lengths, which result kinds exist for the component,
// the output control file of variant and code, and the register of the
// connection messages of the bars.

#include "model/norm.h"

#include <algorithm>
#include <cmath>

#include "combination/nchw_payloads.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/log.h"
#include "steel/steel_section_values.h"

namespace {

// Answers design questions through the entries of the code in force, and works out from settings
// and bars which results exist. The dispatch table, availability record, message register and
// check types live in function-local statics handed out by reference. Update_Result_Availability
// has to run after the table is filled and again when settings or bars change, because the
// availability queries read what it stored. Get_Bar_Result_Flags works from the settings and one
// bar and needs no such update. The type getters at the end serve the load-combination library
// through its hook table.
ConnMessageRegister& conn_register() {
    static ConnMessageRegister r;
    return r;
}
NormDispatch& dispatch() {
    static NormDispatch d;
    return d;
}
ResultAvailability& availability() {
    static ResultAvailability a;
    return a;
}

bool ec5() { return Design_Code_Is_EC5(); }
// The code is asked at each call, so a change of code counts from the next question on. Entries
// may be null, so callers test them first.
const NormModule& active() { return ec5() ? dispatch().ec5 : dispatch().din1052; }

bool is_steel_reinforcement(int kind) { return kind == REINF_U || kind == REINF_L || kind == REINF_PLATE; }

// Built-up type classes of a bar's doubling/type number.
bool class_a(int type) { return type >= 1 && type <= 8; }
bool class_b(int type) { return type == 2 || (type >= 5 && type <= 8); }

bool has_translation_support(const BeamBar* bar) {
    return bar->element && bar->element->fixity[0] != FIXITY_NONE;
}

}  // namespace

ConnMessageRegister& Conn_Message_Register() { return conn_register(); }
void Clear_Conn_Message_Register() {
    conn_register().entries.clear();
    conn_register().refused = false;
}

void Find_Or_Add_Key_Entry(int code, int key, int location, int component) {
    auto& entries = conn_register().entries;
    const ConnMessageEntry entry{code, key, location, component};
    // The comparison takes in all four fields. It stands before the capacity test so that
    // repeating a stored message in a full register does not count as a refusal.
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    if (entries.size() >= CONN_MESSAGE_CAPACITY) {
        // The register is full: the message is refused, and said so once.
        if (!conn_register().refused)
            Platform_Log("Verbindungsmeldungen: Tabelle voll (" + std::to_string(CONN_MESSAGE_CAPACITY) +
                         " Einträge), weitere Meldungen werden nicht gespeichert");
        conn_register().refused = true;
        return;
    }
    entries.push_back(entry);
}

NormDispatch& Norm_Dispatch() { return dispatch(); }
// Leaves each entry null, so factors read as 0 and the dispatch calls do nothing until entries are
// installed again.
void Reset_Norm_Dispatch() {
    dispatch() = NormDispatch{};
    Component_Check_Types() = ComponentCheckTypes{};
    availability() = ResultAvailability{};
    Clear_Conn_Message_Register();
}

// Without an entry out keeps what it held, so a caller that needs defined values has to fill it
// first.
void Nchw_Dispatch_Bearing_Values(const void* bar_data, int index, std::array<double, 8>& out) {
    if (active().bearing_values) active().bearing_values(bar_data, index, out);
}

void Nchw_Dispatch_Bar_Connections(TimberElement& element, double x, int* out, int* out2) {
    if (active().bar_connections) active().bar_connections(element, x, out, out2);
}

double Nchw_Get_Norm_Factor(int slot) { return active().norm_factor ? active().norm_factor(slot) : 0.0; }

double Stiffness_Partial_Factor() {
    const double g = Nchw_Get_Norm_Factor(NORM_FACTOR_STIFFNESS_GAMMA_M);
    // A missing entry gives 0, which must not reach a division by this factor; 1 leaves stiffness
    // and deflection unscaled.
    return (g == 0 || !std::isfinite(g)) ? 1.0 : g;
}

// With a factor of 1.25 the result is 800, so a solver deflection of 0.010 m becomes 8 mm.
double Deflection_Display_Factor() { return 1000.0 / Stiffness_Partial_Factor(); }

// Adds the lengths of the element and its linked element in mm, each cut to x_mm on its own.
// Lengths of 0.05 m and 0.2 m with a limit of 100 give 50 + 100 = 150. A missing entry or unknown
// point gives 0.
double Get_Limited_Length_By_Norm(int point, double x_mm) {
    double length = 0, linked = -1;
    if (!active().result_element_lengths || !active().result_element_lengths(point, length, linked)) return 0.0;
    double sum = std::min(length * 1000.0, x_mm);
    if (linked >= 0) sum += std::min(linked * 1000.0, x_mm);
    return sum;
}

// Walks outwards from the bar to the nearest supported bar on each side and returns the distance
// between their starts. With starts 0, 2, 5 and 9 and supports at the first and third, the second
// bar gives 5 with free_end 0; the third finds no support to its right and gives 9 - 5 = 4 with
// free_end 1.
double Get_Span_Length(const BeamBar* bar, int* free_end) {
    const int index = Index_Of_Bar(bar);
    const int n = Count_Bars();
    // The last bar begins no span, so it gives -1 like an unknown bar; free_end is not written
    // then.
    if (index < 0 || index >= n - 1) return -1.0;
    bool free = false;
    int left = index;
    while (left >= 0 && !has_translation_support(Bar_At_Index(left))) --left;
    if (left < 0) {
        free = true;
        left = 0;
    }
    int right = index + 1;
    while (right < n && !has_translation_support(Bar_At_Index(right))) ++right;
    if (right >= n) {
        free = true;
        right = n - 1;
    }
    if (free_end) *free_end = free ? 1 : 0;
    return Bar_At_Index(right)->start_x - Bar_At_Index(left)->start_x;
}

double Sum_Span_Lengths() {
    double sum = 0;
    for (int i = 0; i + 1 < Count_Bars(); ++i) sum += Get_Span_Length(Bar_At_Index(i), nullptr);
    return sum;
}

ResultAvailability& Result_Availability() { return availability(); }

// The stored record is as old as the last Update_Result_Availability, but the variant is read from
// the settings now. Kinds 1 to 8 and 21 need the reinforced beam, 9 to 11 the built-up section.
int Is_Result_Available(int kind) {
    const ResultAvailability& a = availability();
    const int variant = Component_Settings().Component_Variant;
    const bool v0 = variant == VARIANT_REINFORCED_BEAM, v1 = variant == VARIANT_BUILT_UP;
    bool r = false;
    switch (kind) {
        case 1: r = v0 && a.left_present; break;
        case 2: r = v0 && a.right_present; break;
        case 3: r = v0 && (a.left_present || a.right_present); break;
        case 4: r = v0 && a.left_present && a.right_present; break;
        case 5: r = v0 && a.left_timber; break;
        case 6: r = v0 && a.right_timber; break;
        case 7: r = v0 && a.left_steel; break;
        case 8: r = v0 && a.right_steel; break;
        case 9: r = v1 && a.built_up_class_a; break;
        case 10: r = v1 && a.built_up_class_b; break;
        case 11: r = v1 && a.built_up; break;
        case 12: r = a.uls; break;
        case 13: r = a.fire; break;
        case 14: r = a.vibration; break;
        case 15: r = a.deflection_1 || a.deflection_2; break;
        case 16: r = a.deflection_1; break;
        case 17: r = a.deflection_2; break;
        case 18: r = a.deflection_3; break;
        case 19: r = a.reserved; break;
        case 20: r = a.uls || a.deflection_1 || a.deflection_2 || a.deflection_3 || a.fire || a.vibration; break;
        case 21: r = v0 && (a.left_present || a.right_present) && (a.uls || a.fire); break;
        default: r = false;
    }
    return r ? 1 : 0;
}

// Packs the answers of Is_Result_Available into bits, so a changed condition has to be changed in
// both. A reinforced beam with timber on the left only and just the uls check gives 0x1 + 0x4 +
// 0x10 + 0x100 + 0x4000 + 0x8000 = 0xC115.
int Get_Result_Availability_Flags() {
    const ResultAvailability& a = availability();
    const int variant = Component_Settings().Component_Variant;
    int flags = 0;
    const bool any_side = a.left_present || a.right_present;
    if (variant == VARIANT_REINFORCED_BEAM) {
        if (a.left_present) flags |= 0x1;
        if (a.right_present) flags |= 0x2;
        if (any_side) flags |= 0x4;
        if (a.left_present && a.right_present) flags |= 0x8;
        if (a.left_timber) flags |= 0x10;
        if (a.right_timber) flags |= 0x20;
        if (a.left_steel) flags |= 0x40;
        if (a.right_steel) flags |= 0x80;
    } else if (variant == VARIANT_BUILT_UP) {
        if (a.built_up_class_a) flags |= 0x20000;
        if (a.built_up_class_b) flags |= 0x40000;
        if (a.built_up) flags |= 0x80000;
    }
    if (a.uls) flags |= 0x100;
    if (a.fire) flags |= 0x10000;
    if (a.deflection_1 || a.deflection_2) flags |= 0x200;
    if (a.deflection_1) flags |= 0x400;
    if (a.deflection_2) flags |= 0x800;
    if (a.deflection_3) flags |= 0x1000;
    if (a.reserved) flags |= 0x2000;
    if (a.vibration) flags |= 0x100000;
    if (a.uls || a.fire || a.deflection_1 || a.deflection_2 || a.deflection_3 || a.vibration) flags |= 0x4000;
    if (variant == VARIANT_REINFORCED_BEAM && any_side && (a.uls || a.fire)) flags |= 0x8000;
    return flags;
}

void Update_Result_Availability() {
    ResultAvailability& a = availability();
    const ComponentSettings& s = Component_Settings();
    a.uls = s.uls_check;
    a.fire = s.fire_check;
    a.vibration = s.vibration_check;
    if (ec5()) {
        a.deflection_1 = s.winst_check;
        a.deflection_2 = s.wfin_check;
        a.deflection_3 = s.wnet_fin_check;
    } else {
        a.deflection_1 = a.deflection_2 = s.rare_check;
        a.deflection_3 = s.quasi_permanent_check;
    }
    a.reserved = 0;
    // The loop below only sets the side flags; without this reset, reinforcement since removed
    // would stay reported.
    a.left_present = a.right_present = 0;
    a.right_steel = a.left_steel = a.right_timber = a.left_timber = 0;
    a.built_up = a.built_up_class_a = a.built_up_class_b = 0;
    for (int i = 0; i + 1 < Count_Bars(); ++i) {
        TimberElement* e = Bar_At_Index(i)->element.get();
        if (!e) continue;
        // Besides filling the record, this pass hands the active code the two connection results
        // of each element to write, whatever the variant.
        Nchw_Dispatch_Bar_Connections(*e, 90, &e->connection_results[0], &e->connection_results[1]);
        if (s.Component_Variant == VARIANT_REINFORCED_BEAM) {
            if (is_steel_reinforcement(e->left.kind)) a.left_steel = 1;
            if (e->left.kind == REINF_TIMBER) a.left_timber = 1;
            if (is_steel_reinforcement(e->right.kind)) a.right_steel = 1;
            if (e->right.kind == REINF_TIMBER) a.right_timber = 1;
        } else if (s.Component_Variant == VARIANT_BUILT_UP) {
            a.built_up = 1;
            if (e->doubling >= 0 && e->doubling <= 8) {
                a.built_up_class_a = class_a(e->doubling) ? 1 : 0;
                a.built_up_class_b = class_b(e->doubling) ? 1 : 0;
            }
        }
    }
    // Presence follows from the material flags, so it is formed after the loop; one reinforced bar
    // is enough for the whole component.
    a.left_present = a.left_timber || a.left_steel;
    a.right_present = a.right_timber || a.right_steel;
    if (active().init_norm_factors) active().init_norm_factors();
    // The steel sections of the reinforcement: the beam's options word, and
    // values computed before this change computed again.
    Steel_Section_Options = 0x1e01e;
    Invalidate_Steel_Section_Cache();
}

// Uses the bit layout of Get_Result_Availability_Flags for one bar. A null bar or one without an
// element gives 0.
int Get_Bar_Result_Flags(const BeamBar* bar) {
    if (!bar) return 0;
    if (!Next_Bar(bar)) {
        // The end node answers for the last span; other records without a
        // successor have no span.
        const auto& chain = Is_Model_Bar(bar) ? Bar_List_State().Beam_Bar_List : Bar_List_State().Display_Bar_List;
        if (chain.empty() || chain.back().get() != bar) return 0;
        bar = Previous_Bar(bar);
        if (!bar) return 0;
    }
    const TimberElement* e = bar->element.get();
    if (!e) return 0;
    const ComponentSettings& s = Component_Settings();
    int flags = 0;
    if (s.Component_Variant == VARIANT_REINFORCED_BEAM) {
        if (e->left.kind == REINF_TIMBER) flags |= 0x10 | 0x1;
        if (is_steel_reinforcement(e->left.kind)) flags |= 0x40 | 0x1;
        if (e->right.kind == REINF_TIMBER) flags |= 0x20 | 0x2;
        if (is_steel_reinforcement(e->right.kind)) flags |= 0x80 | 0x2;
        if (flags & 0x3) flags |= 0x4;
    } else if (s.Component_Variant == VARIANT_BUILT_UP) {
        if (class_a(e->doubling)) flags |= 0x20000;
        if (class_b(e->doubling)) flags |= 0x40000;
    }
    // Each check mask also carries 0x4000, the bit for any result: 0x4100 is 0x4000 + 0x100, and
    // 0x4e00 below is 0x4000 + 0x800 + 0x400 + 0x200.
    if (s.uls_check) flags |= 0x4100;
    if (s.fire_check) flags |= 0x14000;
    if (ec5()) {
        if (s.vibration_check) flags |= 0x104000;
        if (s.winst_check) flags |= 0x4600;
        if (s.wfin_check) flags |= 0x4a00;
        if (s.wnet_fin_check) flags |= 0x5000;
    } else {
        if (s.rare_check) flags |= 0x4e00;
        if (s.quasi_permanent_check) flags |= 0x5000;
    }
    // 0x10100 joins the uls and fire bits, so this line has to follow the side and check flags it
    // combines.
    if ((flags & 0x4) && (flags & 0x10100)) flags |= 0x8000;
    return flags;
}

std::string Get_Output_Control_File_Name() {
    const ComponentSettings& s = Component_Settings();
    switch (s.Component_Variant) {
        case VARIANT_REINFORCED_BEAM: return ec5() ? "OBJS0271.PSL" : "OBJS0171.PSL";
        case VARIANT_BUILT_UP: return ec5() ? "OBJS1271.PSL" : "OBJS1171.PSL";
        case VARIANT_FLOOR: return "OBJS2271.PSL";
        default: return ec5() ? "OBJS0271.PSL" : "OBJS0171.PSL";
    }
}

ComponentCheckTypes& Component_Check_Types() {
    static ComponentCheckTypes types;
    return types;
}

const TypeOps* Get_Check_Set_Data_Type(int kind) {
    // Kind 100 is answered before the registered type, which once set stands for all other kinds
    // alike.
    if (kind == 100) return Get_NchwParam_Type();
    const TypeOps* list = Component_Check_Types().check_list;
    return list ? list : Get_Load_Target_Ops(kind);
}

const TypeOps* Get_Check_Data_Type(int kind) {
    const TypeOps* check = Component_Check_Types().check;
    return check ? check : Get_Beam_Load_Target_Ops(kind);
}

const TypeOps* Get_Lkom_Gen_Data_Type(int kind) {
    // A registered getter takes over entirely, kind 100 included.
    if (const auto getter = Component_Check_Types().rule_data) return getter(kind);
    // The library's own lookup: kind 0 its generation-rule type, kind 100 its
    // parameter type, nothing for other kinds.
    if (kind == 100) return Get_NchwParam_Type();
    return kind == 0 ? Find_Load_Target_Type(0) : nullptr;
}

void Install_Check_Data_Types() {
    // The table is static because the library's state keeps only its address. The getters look up
    // the registered types at each call, so types may also be registered after this.
    static const NchwTypeHooks hooks{Get_Check_Set_Data_Type, Get_Check_Data_Type, Get_Lkom_Gen_Data_Type};
    Combination_State().Nchw_Type_Hooks = &hooks;
}
