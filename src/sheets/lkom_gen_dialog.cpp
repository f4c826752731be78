// The dialog "Generierung von Lastkollektiven": the engineer restricts what the
// generator of load collectives may combine for one check — the superposition
// rule, the kind of combination and its variant, the actions that may lead, the
// groupings of load cases that act only together, the effect each load case may
// have, the factors and the treatment of imperfections — and OK runs the
// generator; the sheet "Übernahmemodus" then adopts the collectives into the
// check or stores the settings as a generation rule.

#include "sheets/lkom_gen_dialog.h"

#include <algorithm>
#include <string>

#include "calc/lkom_gen.h"
#include "calc/lkom_gen_adapter.h"
#include "calc/lkom_gen_choices.h"
#include "calc/lkom_table_rows.h"
#include "checkset/nchw_settings.h"
#include "checkset/xnchw_block.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheets/comb_list_view.h"
#include "sheets/lkom_adoption.h"
#include "sheets/lkom_gen_panes.h"
#include "sheets/lkom_overview.h"
#include "sheets/sheet_place.h"
#include "ui/view_area.h"

namespace {

enum : int { EV_OK = 2, EV_CANCEL = 3, EV_CHECK = 101, EV_RULE = 102, EV_KIND = 103, EV_LEAD = 120, EV_LEAD2 = 121,
             EV_FACTORS = 401, EV_TAB1 = 1001, EV_TAB2 = 1002, EV_TAB3 = 1003, EV_TAB4 = 1004 };

constexpr int kGenSheetWidth = 516, kGenSheetHeight = 403;
constexpr int kLeadX = 308;

void Message(std::initializer_list<const char*> lines) {
    Init_Message();
    for (const char* l : lines) Fill_Message(Cp850(l));
    Draw_Message();
}

// Captions drawn on the page (they are not controls of the sheet).
void Caption(int x0, int y0, int x, int y, const char* utf8, int font = 0x1000) {
    const std::string t = Cp850(utf8);
    Pop_RFont(font);
    pxFgc(BLACK_CI);
    pxText(x0 + x, y0 + y, t.c_str(), static_cast<int>(t.size()));
    Push_RFont();
}

int Window_Ids[6] = {21, 22, 23, 31, 32, 33};

}  // namespace

LkomGenDialogState& Lkom_Gen_Dialog_State() {
    static LkomGenDialogState s;
    return s;
}
void Reset_Lkom_Gen_Dialog() { Lkom_Gen_Dialog_State() = LkomGenDialogState{}; }

namespace {

constexpr int kWindowX[3] = {28, 184, 340};

// The generation sheet while it is open: the choices being edited, the
// controls of its four pages and where the sheet stands on the screen.
struct GenerationSheet {
    LkomGenState& g = Lkom_Gen_State();
    CombListState& lists = Comb_List_State();
    GenPaneState& panes = Gen_Pane_State();
    CombListViewState& view = Comb_List_View();

    NchwLkomGenRule* rule = nullptr;
    Nchw* check = nullptr;
    bool editing = false;
    int n_imperf = 0;
    LkomGenChoice c;

    int x1 = 0, y1 = 0, base_x1 = 0, base_y1 = 0;
    int reg = 0, tab1 = 0, tab2 = 0, tab3 = 0, tab4 = 0, ok = 0, cancel = 0, help = 0;
    int l_check = 0, l_rule = 0, l_kind = 0, l_variant = 0;
    int b_without = 0, b_both = 0, b_several = 0, b_lead = 0, b_main = 0, e_lead = 0, s_lead = 0;
    int factor_area = 0;

    int requested = 1, shown = 0;
    int result = -1;  // −1 open, 0 cancelled, 1 taken over
    int adoption = -1;

    void Choose_Start_Settings();
    void Prepare_Lead_List();
    void Define_Sheet(LkomGenDialogState& st);
    void Add_General_Page();
    void Add_Item_Windows(int first_slot, int first_code, int content_h);
    void Add_Item_And_Factor_Pages();
    void Fill_Lists(bool first_build);
    void Show_Page(int page);
    void Show_General_Page();
    void Show_Grouping_Page();
    void Show_Acting_Page();
    void Show_Factor_Page();
    void Follow_Displacement();
    void Handle(int ev);
    void Change_Check();
    void Handle_Factor_Pane();
    void Generate();
    void Close(LkomGenDialogState& st);
};

// The generator's state for this opening: the stored presets, the check
// type's standard choices, or the settings of the rule being edited.
void GenerationSheet::Choose_Start_Settings() {
    Load_Generation_Rule(nullptr);
    Build_Comb_Choice_Lists();
    const NchwGeneratorState& preset = Nchw_Generator_State();
    c.check = std::max(0, Get_Nchw_Index(check));
    c.without_imperf = preset.default_without_imperf;
    c.several_imperf = preset.default_several_imperf;
    c.imperf_both_signs = preset.default_both_signs;
    c.lead_unfav = preset.default_lead_unfav;
    c.main_combs = preset.default_main_combs;
    if (!editing && check->type && (check->type->id == 121 || check->type->id == 125)) c.lead_unfav = 0;
    if (n_imperf == 0) c.without_imperf = 1;
    c = Lkom_Gen_Type_Presets(check->type, c, true);
    if (editing) {
        c.rule = std::clamp(rule->superpos_rule, 0, 3);
        c.kind = rule->comb_type;
        c.variant = rule->comb_variant;
        Copy_Generation_Options(c, *rule);
        g.check_index = c.check;
        Load_Generation_Rule(rule);
        Apply_Generation_Rule(rule);
    } else {
        g.factor_mode = 1;
        g.situation = 0;
    }
    Init_Comb_Item_Tables(editing);
}

// The list of actions that may lead, with their marks in the generator.
void GenerationSheet::Prepare_Lead_List() {
    view = CombListViewState{};
    view.Comb_List_Basis = 0;
    view.Comb_List_Leading_Only = 1;
    view.Comb_List_Rows = 99999;
    view.vertical = 1;
    view.action_mark = [](int i) -> int* {
        auto& e = Lkom_Gen_State().einw;
        return i >= 0 && i < static_cast<int>(e.size()) ? &e[static_cast<std::size_t>(i)].lead : nullptr;
    };
}

// The sheet's frame, heading, register of four pages and its buttons.
void GenerationSheet::Define_Sheet(LkomGenDialogState& st) {
    const SheetFrame frame = Place_Sheet_At_Centre(st.centre_x, st.centre_y, kGenSheetWidth, kGenSheetHeight);
    x1 = frame.x1;
    y1 = frame.y1;
    int x2 = frame.x2, y2 = frame.y2;
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Generierung von Lastkollektiven", 120, 0);
    base_x1 = x1;
    base_y1 = y1;
    msStCu(x1 + 23, y1 + 383);
    const std::string heading = Cp850("Angaben zur Einschränkung der Anzahl der zu generierenden Lastkollektive");
    Draw_Funny_Text_to_PS(x1 + 17, y1 + 57, heading.c_str(), 0x1000, 0);
    Draw_Funny_Text_to_PS(x1 + 18, y1 + 57, heading.c_str(), 0x1000, 0);
    reg = Add_Register_to_PS(x1 + 13, y1 + 71, x1 + 501, y1 + 361, 1);
    tab1 = Add_Member_to_Register(reg, x1 + 13, y1 + 71, x1 + 92, y1 + 95, 1, EV_TAB1, "allgemein");
    tab4 = Add_Member_to_Register(reg, x1 + 94, y1 + 71, x1 + 203, y1 + 95, 1, EV_TAB4, "Faktorisierung");
    tab2 = Add_Member_to_Register(reg, x1 + 204, y1 + 71, x1 + 353, y1 + 95, 1, EV_TAB2, "Lastfallgruppierungen");
    tab3 = Add_Member_to_Register(reg, x1 + 354, y1 + 71, x1 + 503, y1 + 95, 1, EV_TAB3,
                                  Cp850("Die Lastfälle wirken ...").c_str());
    // The buttons (48 × 30 pixels) end inside the sheet's frame.
    ok = Add_Single_Button_to_PS(x1 + 465, y1 + 372, 1, EV_OK, "", SYMBOLIC_OK_RASTER, 0);
    cancel = Add_Single_Button_to_PS(x1 + 15, y1 + 372, 1, EV_CANCEL, "", SYMBOLIC_BREAK_RASTER, 0);
    help = Add_Help_to_PS(x1 + 246, y1 + 372, 1, 0, "", "LKOM_GENERATION");
}

// Page 1: the check, rule, kind and variant lists, the imperfection and
// leading-action boxes and the list of actions that may lead.
void GenerationSheet::Add_General_Page() {
    Set_Selected_Register_Member(reg, tab1);
    l_check = Add_Stringlist_to_PS(x1 + 29, y1 + 130, 1, EV_CHECK, 26, 10, std::max(1, Count_Nchw()), &c.check);
    for (const auto& n : Nchw_List())
        Fill_Stringlist_of_PS(l_check, Lkom_Gen_Usable(n.get()) ? BLACK_CI : RED_CI, n->name.c_str());
    l_rule = Add_Stringlist_to_PS(x1 + 117, y1 + 156, 1, EV_RULE, 15, 5, 4, &c.rule);
    l_kind = Add_Stringlist_to_PS(x1 + 117, y1 + 182, 1, EV_KIND, 15, 5, 2, &c.kind);
    l_variant = Add_Stringlist_to_PS(x1 + 117, y1 + 209, 1, 0, 15, 5, 3, &c.variant);
    auto box = [&](int x, int y, int* var, const char* label) {
        const int b = Add_Logical_Button_to_PS(x1 + x, y1 + y, 1, 0, var, 0, 1, CHBOX_BUTTON_LAYOUT, nullptr);
        Add_Aligned_Connected_Text_to_Button_of_PS(b, Cp850(label).c_str(), 0x1000, BLACK_CI);
        return b;
    };
    b_without = box(40, 239, &c.without_imperf, "Lastkollektive auch ohne");
    b_both = box(40, 272, &c.imperf_both_signs, "Imperfektionen (+/-) ansetzen");
    b_several = box(40, 291, &c.several_imperf, "unterschiedliche Imperfektionen");
    b_lead = box(40, 324, &c.lead_unfav, "mindestens ein Lastfall der führenden");
    b_main = box(40, 324, &c.main_combs, "Hauptkombinationen generieren");
    // The list of leading actions starts right of the longest label of the
    // check boxes ("mindestens ein Lastfall der führenden").
    e_lead = Add_Escape_Area_to_PS(x1 + kLeadX, y1 + 165, x1 + 478, y1 + 349, 1, EV_LEAD);
    view.x1 = view.base_x1 = x1 + kLeadX;
    view.y1 = view.base_y1 = y1 + 165;
    view.x2 = x1 + 478;
    view.y2 = y1 + 349;
    view.area = Add_Scrollable_Area_to_PS(view.x1, view.y1, view.x2, view.y2, 1, 0, view.x2 - view.x1,
                                          16 * lists.Comb_Einw_List.count() + 30, Comb_Selection_List_Draw_Callback, nullptr, 0);
    s_lead = Add_VSlider_to_Scrollable_Area(view.area, 0, 0, 1, 0);
}

// Three item windows side by side, each answering with its own event code.
void GenerationSheet::Add_Item_Windows(int first_slot, int first_code, int content_h) {
    for (int k = 0; k < 3; ++k) {
        const int ax = x1 + kWindowX[k], ay = y1 + 133;
        Add_Escape_Area_to_PS(ax, ay, ax + 128, ay + 194, 1, first_code + k);
        int& area = panes.area[static_cast<std::size_t>(first_slot + k)];
        area = Add_Scrollable_Area_to_PS(ax, ay, ax + 128, ay + 194, 1, 0, 128, content_h, Item_Window_Draw_Callback,
                                         &Window_Ids[first_slot + k], 0);
        Add_VSlider_to_Scrollable_Area(area, 0, 0, 1, 0);
    }
}

// Pages 2 and 3 (the item windows and the strip of pairs) and page 4 (the
// factor pane); the first page stays selected.
void GenerationSheet::Add_Item_And_Factor_Pages() {
    for (int k = 0; k < 3; ++k) panes.window[static_cast<std::size_t>(k)] = {x1 + kWindowX[k], y1 + 133};
    const int content_h = 16 * (lists.Comb_Lf_List.count() + n_imperf) + 12;
    Set_Selected_Register_Member(reg, tab2);
    Add_Item_Windows(3, 301, content_h);
    const int strip = Add_Scrollable_Area_to_PS(x1 + 171, y1 + 327, x1 + 481, y1 + 330, 1, 0, 4000, 3,
                                                Pair_Strip_Callback, nullptr, 0);
    Add_HSlider_to_Scrollable_Area(strip, 0, 0, 1, 0);
    Set_Scrollable_Area_PS(strip, std::clamp(panes.pair * 500, 0, 3850), 0);
    Set_Selected_Register_Member(reg, tab3);
    Add_Item_Windows(0, 201, content_h);
    Set_Selected_Register_Member(reg, tab4);
    Add_Escape_Area_to_PS(x1 + 28, y1 + 125, x1 + 465, y1 + 345, 1, EV_FACTORS);
    factor_area = Define_View_Area(x1 + 28, y1 + 125, x1 + 485, y1 + 345, 0, 1);
    Set_Selected_Register_Member(reg, tab1);
}

// The rule, kind and variant lists for the chosen check's type; entries
// the type does not allow are red.
void GenerationSheet::Fill_Lists(bool first_build) {
    const NchwType* t = check->type;
    if (!first_build) {
        const LkomGenChoice p = Lkom_Gen_Type_Presets(t, c, false);
        c.variant = p.variant;
    }
    Truncate_Stringlist_of_PS(l_rule, 0, 5);
    int i = 0;
    for (const char* r : {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch"})
        Fill_Stringlist_of_PS(l_rule, t && ((t->rule >> i++) & 1) ? BLACK_CI : RED_CI, r);
    Truncate_Stringlist_of_PS(l_kind, 0, 5);
    i = 0;
    for (const char* k : {"Tragfähigkeit", "Gebrauchstauglichkeit"})
        Fill_Stringlist_of_PS(l_kind, t && ((t->checkKind >> i++) & 1) ? BLACK_CI : RED_CI, Cp850(k).c_str());
    Truncate_Stringlist_of_PS(l_variant, 0, 5);
    const LkomGenVariantList v = Lkom_Gen_Variant_Entries(t, c.rule, c.kind);
    for (std::size_t k = 0; k < v.utf8.size(); ++k)
        Fill_Stringlist_of_PS(l_variant, v.allowed[k] ? BLACK_CI : RED_CI,
                              ((v.gamma_entry[k] ? std::string("\xC0") : std::string()) + Cp850(v.utf8[k])).c_str());
    c.variant = std::clamp(c.variant, 0, static_cast<int>(v.utf8.size()) - 1);
}

void GenerationSheet::Show_Page(int page) {
    if (page == 1) Show_General_Page();
    else if (page == 2) Show_Grouping_Page();
    else if (page == 3) Show_Acting_Page();
    else if (page == 4) Show_Factor_Page();
}

void GenerationSheet::Show_General_Page() {
    const LkomGenActivity a = Lkom_Gen_Activity(c, editing, n_imperf);
    Change_Activity_PS(l_check, a.check);
    Change_Activity_PS(l_rule, a.rule);
    Change_Activity_PS(l_kind, a.kind);
    Change_Activity_PS(l_variant, a.variant);
    Change_Activity_PS(b_without, a.without_imperf);
    Change_Activity_PS(b_both, a.imperf_both_signs);
    Change_Activity_PS(b_several, a.several_imperf);
    Change_Activity_PS(b_lead, a.lead_unfav);
    Change_Activity_PS(b_main, a.main_combs);
    Change_Activity_PS(e_lead, a.lead_area);
    Change_Activity_PS(view.area, a.lead_area);
    Change_Activity_PS(s_lead, a.lead_area);
    Set_Selected_Register_Member(reg, tab1);
    Caption(x1, y1, 30, 169, "Überl.-Regel");
    Caption(x1, y1, 30, 222, "Kombi-typ");
    Caption(x1, y1, 30, 195, "Nachweistyp");
    Caption(x1, y1, 30, 122, "für den Nachweis");
    Caption(x1, y1, 63, 316, "können auch gleichzeitig wirken");
    Caption(x1, y1, 63, 264, "Imperfektionen generieren");
    if (c.rule == 0 || c.rule == 1) {
        Caption(x1, y1, 293, 139, "folgende Einwirkungen können");
        Caption(x1, y1, 293, 153, "führend werden:");
        Caption(x1, y1, 63, 349, "Einwirkungen muß ungünstig wirken");
    } else if (c.rule == 2) {
        Caption(x1, y1, 293, 139, "Nebenkombinationen für die nachf.");
        Caption(x1, y1, 293, 153, "ausgew. Einwirkungen generieren");
    }
}

void GenerationSheet::Show_Grouping_Page() {
    Set_Selected_Register_Member(reg, tab2);
    const int px[8] = {189, 226, 264, 301, 339, 376, 414, 451};
    const char* pl[8] = {"1-2", "2-3", "3-4", "4-5", "5-6", "6-7", "7-8", "8-9"};
    for (int k = 0; k < 8; ++k) Caption(x1, y1, px[k], 355, pl[k], 0x1002);
    Caption(x1, y1, 182, 121, "treten gleichwirkend nur gemeinsam auf");
    Caption(x1, y1, 27, 121, "unabhängig, einzeln");
    Caption(x1, y1, 27, 345, "Drag and Drop");
}

void GenerationSheet::Show_Acting_Page() {
    Sync_Mode_Items();
    Set_Selected_Register_Member(reg, tab3);
    for (int s = 0; s < 3; ++s)
        if (panes.area[static_cast<std::size_t>(s)]) Refresh_Scrollable_Area_PS(panes.area[static_cast<std::size_t>(s)]);
    Caption(x1, y1, 26, 348, "Verschieben Sie die Lastfälle von Fenster zu Fenster (Drag and Drop)");
    Caption(x1, y1, 337, 124, "... immer günstig");
    Caption(x1, y1, 181, 124, "... immer ungünstig");
    Caption(x1, y1, 25, 124, "günstig und ungünstig");
}

void GenerationSheet::Show_Factor_Page() {
    g.check_index = c.check;
    g.superpos_rule = c.rule;
    g.comb_type = c.kind;
    g.comb_variant = c.variant;
    panes.factor_check = check;
    panes.imperf_factors = Lkom_Imperfection_Mode(check->type) == 2 ? 1 : 0;
    if (g.factor_mode == 1) Set_Standard_Generation();
    Set_Selected_Register_Member(reg, tab4);
    Build_Gen_Factor_Pane(factor_area);
    Set_View_Area_Activity(factor_area, 1);
}

// Everything drawn later follows a moved sheet.
void GenerationSheet::Follow_Displacement() {
    int mx = 0, my = 0;
    Prop_Sheet_Displacement(&mx, &my);
    Comb_List_View_Follow(mx, my);
    x1 = base_x1 + mx;
    y1 = base_y1 + my;
    for (int k = 0; k < 3; ++k) panes.window[static_cast<std::size_t>(k)] = {x1 + kWindowX[k], y1 + 133};
}

// Another check chosen: a check that cannot take a collective in this
// calculation mode is refused; the lists start again from the type's presets.
// The current check chosen again keeps what the user set on the page.
void GenerationSheet::Change_Check() {
    const auto& list = Nchw_List();
    Nchw* chosen =
        c.check >= 0 && c.check < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(c.check)].get() : nullptr;
    if (chosen && chosen == check && Lkom_Gen_Usable(chosen)) return;
    if (!Lkom_Gen_Usable(chosen)) {
        Message({"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                 "kein Lastkollektiv zugeordnet werden!"});
        c.check = std::max(0, Get_Nchw_Index(check));
    } else {
        check = chosen;
    }
    const LkomGenChoice p = Lkom_Gen_Type_Presets(check->type, c, false);
    c.rule = p.rule;
    c.kind = p.kind;
    c.variant = p.variant;
    Fill_Lists(false);
    shown = 0;
    requested = 1;
}

// A change on the factor pane; going back to the standard factors asks first.
void GenerationSheet::Handle_Factor_Pane() {
    const int old_mode = g.factor_mode, old_situation = g.situation;
    Handle_View_Area_Event(factor_area);
    if (old_mode == 2 && g.factor_mode == 1) {
        Init_Message();
        Fill_Message(Cp850("Faktoren auf \"standard\" zurücksetzen?"));
        if (Answer_is_Yes(1)) {
            g.situation = 0;
            Set_Standard_Generation();
        } else {
            g.factor_mode = 2;
        }
    } else if (g.situation != old_situation) {
        Set_Standard_Generation();
    }
    Build_Gen_Factor_Pane(factor_area);
}

// The choices go to the generator, the collectives are generated and the
// adoption sheet decides what becomes of them.
void GenerationSheet::Generate() {
    g.check_index = c.check;
    g.superpos_rule = c.rule;
    g.comb_type = c.kind;
    g.comb_variant = c.variant;
    Copy_Generation_Options(g, c);
    const bool had_collectives = !check->lkoms.empty();
    if (g.factor_mode == 1) Set_Standard_Generation();
    Sync_Mode_Items();
    // The progress of the run is shown at the foot of the sheet.
    g.editor_open = 1;
    g.progress_x = x1 + 20;
    g.progress_y = y1 + 385;
    for (int b : {ok, cancel, help}) Change_Activity_PS(b, 0);
    // Every leading-action mark is kept over the run.
    Generate_Lkoms_Keep_Leads();
    for (int b : {ok, cancel, help}) Change_Activity_PS(b, 1);
    g.editor_open = 0;
    g.progress_x = -1;
    const int n = g.N_GENERATED_LKOMS_EXIST;
    adoption = Lkom_Adoption_Sheet(check, rule, n, had_collectives);
    if (adoption >= 0) result = 1;
}

void GenerationSheet::Handle(int ev) {
    switch (ev) {
        case EV_TAB1: requested = 1; break;
        case EV_TAB2: requested = 2; break;
        case EV_TAB3: requested = 3; break;
        case EV_TAB4: requested = 4; break;
        case EV_CHECK: Change_Check(); break;
        case EV_RULE:
            if (!check->type || !((check->type->rule >> c.rule) & 1)) {
                Show_Not_Allowed_Message(check->type);
                c.rule = Lkom_Gen_Type_Presets(check->type, c, false).rule;
            }
            Fill_Lists(false);
            shown = 0;
            requested = 1;
            break;
        case EV_KIND:
            if (!check->type || !((check->type->checkKind >> c.kind) & 1)) {
                Show_Not_Allowed_Message(check->type);
                c.kind = Lkom_Gen_Type_Presets(check->type, c, false).kind;
            }
            Fill_Lists(false);
            shown = 0;
            requested = 1;
            break;
        case EV_LEAD:
        case EV_LEAD2: Track_Comb_List_Selection(view.x1, view.y1, view.x2, view.y2); break;
        case 201:
        case 202:
        case 203: Drag_Comb_Item(ev - 180); break;
        case 301:
        case 302:
        case 303: Drag_Comb_Item(ev - 270); break;
        case EV_FACTORS: Handle_Factor_Pane(); break;
        case EV_CANCEL: result = 0; break;
        case EV_OK: Generate(); break;
        default:
            if (ev < 0) result = 0;
            break;
    }
}

// The sheet is taken down; a cancelled run goes back to the generation
// check, a finished one is adopted or stored as its rule.
void GenerationSheet::Close(LkomGenDialogState& st) {
    Follow_Sheet_Displacement(st.centre_x, st.centre_y);
    Undefine_View_Area(factor_area);
    Undefine_Prop_Sheet();
    view = CombListViewState{};
    panes.area = {};
    if (result == 0) {
        Select_Generation_Nchw();
        Free_Comb_Item_Tables();
        return;
    }
    Free_Comb_Item_Tables();
    if (adoption == 0) Adopt_Generated_Lkoms(check, rule);
    else Store_Generation_Result(check, rule);
}

}  // namespace

void Lkom_Generation_Dialog(NchwLkomGenRule* rule) {
    GenerationSheet s;
    s.check = rule ? rule->owner : Lkom_Gen_Candidate();
    if (!s.check) {
        Message({"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                 "Lastkollektiv zugeordnet werden kann."});
        return;
    }
    s.rule = rule;
    s.editing = rule != nullptr;
    s.n_imperf = s.lists.Comb_Imperf_List.count();

    s.Choose_Start_Settings();
    s.Prepare_Lead_List();
    LkomGenDialogState& st = Lkom_Gen_Dialog_State();
    s.Define_Sheet(st);
    s.Add_General_Page();
    s.Add_Item_And_Factor_Pages();
    s.Fill_Lists(true);

    Activate_Prop_Sheet();
    while (s.result < 0) {
        if (s.requested != s.shown) {
            if (s.shown == 4) Set_View_Area_Activity(s.factor_area, 0);
            s.Show_Page(s.requested);
            s.shown = s.requested;
        }
        const int ev = Edit_Prop_Sheet();
        s.Follow_Displacement();
        s.Handle(ev);
    }
    s.Close(st);
}

void Lkom_Generation_For(Nchw* check, NchwLkomGenRule* rule, int flags) {
    Lkom_Adoption_State().No_Gen_Rules = (flags & 0x800) ? 1 : 0;
    if (flags & 0x10000) {
        // A new check: its standard generation rule with the number of
        // collectives it generates, without the dialog.
        if (!check || Lkom_Adoption_State().No_Gen_Rules) return;
        NchwLkomGenRule* rule = New_Standard_Gen_Rule(check);
        if (!rule) return;
        rule->owner = check;
        Load_Generation_Rule(rule);
        Build_Comb_Choice_Lists();
        Apply_Generation_Rule(rule);
        Generate_Lkoms_Keep_Leads();
        Store_Generation_Rule(check, rule);
        Select_Generation_Nchw();
        return;
    }
    Lkom_Generation_Dialog(rule);
}

void List_Generated_Lkoms(Nchw* check, NchwLkomGenRule* rule) {
    if (!rule) return;
    (void)check;
    Load_Generation_Rule(rule);
    Build_Comb_Choice_Lists();
    Apply_Generation_Rule(rule);
    Generate_Lkoms_Keep_Leads();
    NchwModelState& m = Nchw_Model_State();
    NchwLkom* saved = m.Cur_Nchw_Lkom;
    const auto& generated = Generated_Lkom_Nchw().lkoms;
    m.Cur_Nchw_Lkom = generated.empty() ? nullptr : generated.front().get();
    Lkom_Overview_Dialog();
    m.Cur_Nchw_Lkom = saved;
    Select_Generation_Nchw();
}
