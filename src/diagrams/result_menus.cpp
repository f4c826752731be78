// Result menus: fixed, ordered lists of diagrams from which the main window
// draws its graphics area (the system graphic and the beam drawings) and its
// result area (the diagrams of the result view chosen in the result-view list).

#include "diagrams/result_menus.h"

#include <utility>

#include "calc/result_views.h"
#include "checks/check_runs.h"
#include "diagrams/bar_diagrams.h"
#include "diagrams/beam_drawings.h"
#include "diagrams/check_curves.h"
#include "diagrams/deflection_diagrams.h"
#include "diagrams/diagram_sources.h"
#include "diagrams/force_diagrams.h"
#include "diagrams/overview_chart.h"
#include "diagrams/result_area.h"
#include "diagrams/utilisation_diagrams.h"
#include "diagrams/vibration_diagram.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "platform/environment.h"

namespace {

using Draw = std::function<void(int, int, int, int)>;
using Size = std::function<int()>;

// Bundles one menu entry. Draw and size functions are moved in, so callers pass closures that own
// what they need; a null size_fct leaves the item with only its fixed size, and state is 1 unless
// the caller says otherwise.
ResultMenuItem item(const char* title, int size, int key, Draw draw, Size size_fct = nullptr, int state = 1) {
    ResultMenuItem i;
    i.state = state;
    i.size = size;
    i.key = key;
    i.title = title;
    i.draw = std::move(draw);
    i.size_fct = std::move(size_fct);
    return i;
}

// Returns a closure instead of an answer: Available_Kind(k) is asked at each call of the size
// function, not while the menu is built. The menus are built once, so evaluating it here would
// freeze the state of that moment.
Size kind(int k) {
    return [k] { return Available_Kind(k); };
}
Size any_reinforcement() { return Available_Any_Reinforcement; }
Size never() { return Available_Never; }

// Items and draw closures keep the returned pointer as long as the menus live, and
// load_case_or_action_menu passes the buffer of a temporary string. The result must therefore
// neither point into the argument nor be overwritten by a later call.
const char* T(const char* utf8) { return Cp850_Text(utf8); }

// ---- graphics area

ResultMenuItem system_graphic_item() {
    // The only item built with state -1. Both closures look the host hook up when they are called,
    // so the host may install its hooks after the menus have been built.
    return item(nullptr, 65, -1,
                [](int a, int b, int c, int d) {
                    if (Diagram_Host_Hooks().draw_system_graphic) Diagram_Host_Hooks().draw_system_graphic(a, b, c, d);
                },
                [] {
                    const auto& h = Diagram_Host_Hooks();
                    // Without a host hook the layout answers 0, and the draw closure above does
                    // nothing.
                    return h.layout_system_graphic ? h.layout_system_graphic() : 0;
                },
                -1);
}

// Builds the graphics-area menu of one component variant: the system graphic first, then the beam
// drawings. Variant 0 gets two drawings, the others one; any value except 0 and 1 ends in the
// section view.
ResultMenu section_menu(int variant) {
    ResultMenu m;
    m.items.push_back(system_graphic_item());
    // All beam drawings share size 80, no key (-1) and the same layout function, so only title and
    // draw function differ.
    auto drawing = [](const char* title, Draw draw) {
        return item(T(title), 80, -1, std::move(draw), Layout_Section_Drawing);
    };
    switch (variant) {
    case 0:
        m.items.push_back(drawing("TRÄGER RÜCKANSICHT (Verstärkung links)", Draw_Beam_Rear_View));
        m.items.push_back(drawing("TRÄGER VORDERANSICHT (Verstärkung rechts)", Draw_Beam_Front_View));
        break;
    case 1: m.items.push_back(drawing("TRÄGER ANSICHT", Draw_Built_Up_View)); break;
    default: m.items.push_back(drawing("TRÄGER SCHNITT", Draw_Beam_Section_View)); break;
    }
    return m;
}

// ---- utilisation

ResultMenu utilisation_menu() {
    ResultMenu m;
    // The check code is passed as 0 here and in the layout of the bars below, where the menus of
    // the check views pass the code of their design standard.
    m.items.push_back(item(T("Max. AUSNUTZUNG"), 100, 5201, [](int a, int b, int c, int d) {
        Draw_Utilisation_Curve(0, UC_MAX, a, b, c, d);
    }));
    m.items.push_back(item(Utilisation_Bars_Title(UB_MAX_FASTENER), 65, 5011,
                           [](int a, int b, int c, int d) { Draw_Utilisation_Bars(UB_MAX_FASTENER, a, b, c, d); },
                           [] { return Layout_Utilisation_Bars(0, UB_MAX_FASTENER); }));
    m.items.push_back(item(T("Max. AUSNUTZUNGEN aller geführten Nachweise"), 65, -1, Draw_Overview_Chart,
                           Layout_Overview_Chart));
    return m;
}

// ---- load cases and actions

ResultMenu load_case_or_action_menu(bool action) {
    // One builder serves both menus so that their items stay in the same order. Keys are an offset
    // added to the base: the bending moment of the main beam is 2702 for a load case and 6702 for
    // an action.
    ResultMenu m;
    const int base = action ? 6000 : 2000;
    const char* x = action ? "Extr. " : "";
    // Captures by reference, which is fine only because the helper is called inside this function.
    // The draw closures it creates outlive the call and so take title pointer and member by value.
    auto curve = [&](const char* title, int member, int key, Size size_fct) {
        // The concatenated string dies at the end of this statement; only the pointer returned by
        // T is kept.
        const char* t = T((std::string(x) + title).c_str());
        // Both branches are wrapped in Draw because two lambdas have unrelated types and the
        // conditional operator needs a common one.
        Draw d = action ? Draw([t, member](int a, int b, int c, int e) { Draw_Action_Curve(member, t, a, b, c, e); })
                        : Draw([t, member](int a, int b, int c, int e) { Draw_Load_Case_Curve(member, t, a, b, c, e); });
        return item(t, 100, key, std::move(d), std::move(size_fct));
    };
    // The bars of an action draw the item's title ("Extr. LAGERKRÄFTE"); those
    // of a load case form their own with the sum of the values
    // ("LAGERKRÄFTE (ΣP = …)"), so their items carry none.
    auto bars = [&](const char* title, int member, int key) {
        if (action) {
            const char* t = T((std::string(x) + title).c_str());
            // The member goes into the size closure as well, so layout and drawing of an item
            // refer to the same set of bars.
            return item(t, 65, key, [t, member](int a, int b, int c, int e) { Draw_Action_Bars(member, t, a, b, c, e); },
                        [member] { return Layout_Action_Bars(member); });
        }
        return item(nullptr, 65, key, [member](int a, int b, int c, int e) { Draw_Load_Case_Bars(member, a, b, c, e); },
                    [member] { return Layout_Load_Case_Bars(member); });
    };
    // The first item is drawn by the host program and uses the bare base as key, 2000 or 6000. As
    // with the system graphic, an unset hook draws nothing and gives the layout 0.
    if (action)
        m.items.push_back(item(nullptr, 65, base,
                               [](int a, int b, int c, int d) {
                                   if (Diagram_Host_Hooks().draw_action_graphic)
                                       Diagram_Host_Hooks().draw_action_graphic(a, b, c, d);
                               },
                               [] {
                                   const auto& h = Diagram_Host_Hooks();
                                   return h.layout_action_graphic ? h.layout_action_graphic() : 0;
                               }));
    else
        m.items.push_back(item(nullptr, 65, base,
                               [](int a, int b, int c, int d) {
                                   if (Diagram_Host_Hooks().draw_load_case_graphic)
                                       Diagram_Host_Hooks().draw_load_case_graphic(a, b, c, d);
                               },
                               [] {
                                   const auto& h = Diagram_Host_Hooks();
                                   return h.layout_load_case_graphic ? h.layout_load_case_graphic() : 0;
                               }));
    m.items.push_back(bars("LAGERKRÄFTE", BARS_SUPPORT, base + 11));
    m.items.push_back(curve("DURCHBIEGUNG (charakteristisch)", FORCE_W, base + 701, nullptr));
    // Curves of the left reinforcement are tied to kind 1 and those of the right to kind 2; the
    // main beam's curves have no condition. The offsets follow the same split: 712 left, 702 main
    // beam, 722 right.
    m.items.push_back(curve("BIEGEMOMENT (Verstärkung links)", FORCE_M_LEFT, base + 712, kind(1)));
    m.items.push_back(curve("BIEGEMOMENT (Hauptträger)", FORCE_M_MAIN, base + 702, nullptr));
    m.items.push_back(curve("BIEGEMOMENT (Verstärkung rechts)", FORCE_M_RIGHT, base + 722, kind(2)));
    m.items.push_back(curve("QUERKRAFT (Verstärkung links)", FORCE_V_LEFT, base + 713, kind(1)));
    m.items.push_back(curve("QUERKRAFT (Hauptträger)", FORCE_V_MAIN, base + 703, nullptr));
    m.items.push_back(curve("QUERKRAFT (Verstärkung rechts)", FORCE_V_RIGHT, base + 723, kind(2)));
    // Forces and moments of one side share a key, for example 2021 for both left-hand items of a
    // load case. A search by key alone therefore cannot tell the two apart.
    m.items.push_back(bars("VERBINDUNGSMITTELKRÄFTE (Verstärkung links)", BARS_FORCE_LEFT, base + 21));
    m.items.push_back(bars("VERBINDUNGSMITTELMOMENTE (Verstärkung links)", BARS_MOMENT_LEFT, base + 21));
    m.items.push_back(bars("VERBINDUNGSMITTELKRÄFTE (Verstärkung rechts)", BARS_FORCE_RIGHT, base + 31));
    m.items.push_back(bars("VERBINDUNGSMITTELMOMENTE (Verstärkung rechts)", BARS_MOMENT_RIGHT, base + 31));
    return m;
}

// ---- check views

ResultMenuItem check_curve(int code, int member, int key) {
    // Condition 0 means the curve has no size function; any other value is passed on to
    // Available_Kind.
    const int k = Check_Curve_Condition(member);
    return item(Check_Curve_Title(member), 100, key,
                [code, member](int a, int b, int c, int d) { Draw_Check_Curve(code, member, a, b, c, d); },
                k ? kind(k) : nullptr);
}

ResultMenuItem utilisation_curve(int code, int member, int key) {
    // Three outcomes: -1 asks for any reinforcement, 0 sets no condition, anything else is a kind.
    // The test for -1 must come first, since -1 is also non-zero and would otherwise become
    // kind(-1).
    const int k = Utilisation_Curve_Condition(member);
    return item(Utilisation_Curve_Title(member), 100, key,
                [code, member](int a, int b, int c, int d) { Draw_Utilisation_Curve(code, member, a, b, c, d); },
                k == -1 ? any_reinforcement() : k ? kind(k) : nullptr);
}

ResultMenuItem utilisation_bars(int code, int member, int key) {
    // Only the layout receives the check code; the draw call gets the member alone. The same holds
    // for check_bars below.
    return item(Utilisation_Bars_Title(member), 65, key,
                [member](int a, int b, int c, int d) { Draw_Utilisation_Bars(member, a, b, c, d); },
                [code, member] { return Layout_Utilisation_Bars(code, member); });
}

ResultMenuItem check_bars(int code, const char* title, int member, int key) {
    // The title is needed twice, as item title and as argument of Draw_Check_Bars, so the
    // converted pointer is captured by value.
    const char* t = T(title);
    return item(t, 65, key, [t, member](int a, int b, int c, int d) { Draw_Check_Bars(member, t, a, b, c, d); },
                [code, member] { return Layout_Check_Bars(code, member); });
}

// Appends the four fastener items shared by the capacity and fire menus, forces before moments on
// each side. Each side has one key for both items, so a caller supplies two keys for four items.
void fastener_force_items(ResultMenu& m, int code, int left_key, int right_key) {
    m.items.push_back(check_bars(code, "Extr. VERBINDUNGSMITTELKRÄFTE (Verstärkung links)", BARS_FORCE_LEFT, left_key));
    m.items.push_back(check_bars(code, "Extr. VERBINDUNGSMITTELMOMENTE (Verstärkung links)", BARS_MOMENT_LEFT, left_key));
    m.items.push_back(check_bars(code, "Extr. VERBINDUNGSMITTELKRÄFTE (Verstärkung rechts)", BARS_FORCE_RIGHT, right_key));
    m.items.push_back(
        check_bars(code, "Extr. VERBINDUNGSMITTELMOMENTE (Verstärkung rechts)", BARS_MOMENT_RIGHT, right_key));
}

// Used for both design standards with identical keys: 15702 stands in the EC5 menu and in the DIN
// 1052 menu. What differs is the code held in the closures, so a key is unique at most within one
// menu.
ResultMenu capacity_menu(int code) {
    ResultMenu m;
    const std::pair<int, int> curves[] = {
        {CC_M_LEFT, 15722}, {CC_M_MAIN, 15702}, {CC_M_RIGHT, 15742},
        {CC_V_LEFT, 15723}, {CC_V_MAIN, 15703}, {CC_V_RIGHT, 15743},
        {CC_BEND_TIMBER_LEFT, 15727}, {CC_BEND_STEEL_LEFT, 15730}, {CC_BEND_MAIN, 15707},
        {CC_BEND_TIMBER_RIGHT, 15747}, {CC_BEND_STEEL_RIGHT, 15750},
        {CC_SHEAR_TIMBER_LEFT, 15728}, {CC_SHEAR_STEEL_LEFT, 15731}, {CC_SHEAR_MAIN, 15708},
        {CC_SHEAR_TIMBER_RIGHT, 15748}, {CC_SHEAR_STEEL_RIGHT, 15751},
        {CC_COMPARISON_STEEL_LEFT, 15732}, {CC_COMPARISON_STEEL_RIGHT, 15752},
    };
    // The table order is the order of the items. Member and key are handed on by value, so no
    // closure refers to this local table after the function returns.
    for (auto [member, key] : curves) m.items.push_back(check_curve(code, member, key));
    const std::pair<int, int> utilisations[] = {
        {UC_KMOD_LEFT, 15726}, {UC_KMOD_MAIN, 15706}, {UC_KMOD_RIGHT, 15746},
        {UC_TIMBER_LEFT, 15729}, {UC_STEEL_LEFT, 15733}, {UC_MAIN, 15709},
        {UC_TIMBER_RIGHT, 15749}, {UC_STEEL_RIGHT, 15753}, {UC_MAX, 15791},
    };
    for (auto [member, key] : utilisations) m.items.push_back(utilisation_curve(code, member, key));
    fastener_force_items(m, code, 15021, 15031);
    m.items.push_back(utilisation_bars(code, UB_KMOD_LEFT, 15022));
    m.items.push_back(utilisation_bars(code, UB_KMOD_RIGHT, 15032));
    m.items.push_back(utilisation_bars(code, UB_FASTENER_LEFT, 15023));
    m.items.push_back(utilisation_bars(code, UB_FASTENER_RIGHT, 15033));
    m.items.push_back(utilisation_bars(code, UB_MAX_FASTENER, 15011));
    m.items.push_back(check_bars(code, "Extr. LAGERKRÄFTE", BARS_SUPPORT, 15012));
    m.items.push_back(utilisation_bars(code, UB_SUPPORT, 15013));
    return m;
}

// A reduced capacity menu: curves for the main beam only, but fastener bars for both sides, and no
// support utilisation. Each key is the capacity key plus 3000, for example 15707 becomes 18707 and
// 15021 becomes 18021; keep that offset when adding items.
ResultMenu fire_menu(int code) {
    ResultMenu m;
    m.items.push_back(check_curve(code, CC_M_MAIN, 18702));
    m.items.push_back(check_curve(code, CC_V_MAIN, 18703));
    m.items.push_back(check_curve(code, CC_BEND_MAIN, 18707));
    m.items.push_back(check_curve(code, CC_SHEAR_MAIN, 18708));
    m.items.push_back(utilisation_curve(code, UC_KMOD_MAIN, 18706));
    m.items.push_back(utilisation_curve(code, UC_MAX, 18791));
    fastener_force_items(m, code, 18021, 18031);
    m.items.push_back(utilisation_bars(code, UB_KMOD_LEFT, 18022));
    m.items.push_back(utilisation_bars(code, UB_KMOD_RIGHT, 18032));
    m.items.push_back(utilisation_bars(code, UB_FASTENER_LEFT, 18023));
    m.items.push_back(utilisation_bars(code, UB_FASTENER_RIGHT, 18033));
    m.items.push_back(utilisation_bars(code, UB_MAX_FASTENER, 18011));
    m.items.push_back(check_bars(code, "Extr. LAGERKRÄFTE", BARS_SUPPORT, 18012));
    return m;
}

ResultMenuItem deflection_item(int member, int key) {
    // Unlike the check curves, each deflection item gets a size function. Condition 19 selects the
    // one for items that are never available; all other values, 0 included, go to Available_Kind.
    const int k = Deflection_Condition(member);
    return item(Deflection_Title(member), 100, key,
                [member](int a, int b, int c, int d) { Draw_Deflection_Check(member, a, b, c, d); },
                k == 19 ? never() : kind(k));
}

// Lists the given deflection curves in the order passed and closes with the maximum utilisation,
// whose key the caller chooses because it differs between the menus.
ResultMenu deflection_menu(std::initializer_list<std::pair<int, int>> members, int code, int max_key) {
    ResultMenu m;
    for (auto [member, key] : members) m.items.push_back(deflection_item(member, key));
    m.items.push_back(utilisation_curve(code, UC_MAX, max_key));
    return m;
}

ResultMenu vibration_menu() {
    ResultMenu m;
    // Two forms of the same part, both without a title. Only the short one has a size function;
    // the detailed one keeps its fixed 180.
    m.items.push_back(item(nullptr, 180, 19001, Draw_Vibration_Detailed));
    m.items.push_back(item(nullptr, 130, 19002, Draw_Vibration_Short, Vibration_Short_Size));
    return m;
}

// Application number 71: no check run fills its buffer and no view of it
// enters the result-view list; its items draw empty frames.
ResultMenu app71_check_menu() {
    ResultMenu m;
    struct Entry {
        const char* title;
        int size;
        int condition;  // 0 fixed, 1 left, 2 right, 3 any
        bool bars;
    };
    const Entry entries[] = {
        {"Extr. BIEGEMOMENT (Verstärkung links)", 100, 1, false},
        {"Extr. BIEGEMOMENT (Hauptträger)", 100, 0, false},
        {"Extr. BIEGEMOMENT (Verstärkung rechts)", 100, 2, false},
        {"Extr. QUERKRAFT (Verstärkung links)", 100, 1, false},
        {"Extr. QUERKRAFT (Hauptträger)", 100, 0, false},
        {"Extr. QUERKRAFT (Verstärkung rechts)", 100, 2, false},
        {"Max. BIEGESPANNUNG (unten, Verstärkung links)", 100, 1, false},
        {"Max. BIEGESPANNUNG (unten, Hauptträger)", 100, 0, false},
        {"Max. BIEGESPANNUNG (unten, Verstärkung rechts)", 100, 2, false},
        {"Max. SCHUBSPANNUNG (Verstärkung links)", 100, 1, false},
        {"Max. SCHUBSPANNUNG (Hauptträger)", 100, 0, false},
        {"Max. SCHUBSPANNUNG (Verstärkung rechts)", 100, 2, false},
        {"AUSNUTZUNG (Verstärkung links)", 100, 1, false},
        {"AUSNUTZUNG (Hauptträger)", 100, 3, false},
        {"AUSNUTZUNG (Verstärkung rechts)", 100, 2, false},
        {"Max. AUSNUTZUNG", 100, 0, false},
        {"Extr. VERBINDUNGSMITTELKRÄFTE (Verstärkung links)", 65, 0, true},
        {"Extr. VERBINDUNGSMITTELMOMENTE (Verstärkung links)", 65, 0, true},
        {"Extr. VERBINDUNGSMITTELKRÄFTE (Verstärkung rechts)", 65, 0, true},
        {"Extr. VERBINDUNGSMITTELMOMENTE (Verstärkung rechts)", 65, 0, true},
        {"VERBINDUNGSMITTELAUSNUTZUNG (Verstärkung links)", 65, 0, true},
        {"VERBINDUNGSMITTELAUSNUTZUNG (Verstärkung rechts)", 65, 0, true},
        {"Max. VERBINDUNGSMITTELAUSNUTZUNG", 65, 0, true},
        {"Extr. LAGERKRÄFTE", 65, 0, true},
    };
    for (const Entry& e : entries) {
        const char* t = T(e.title);
        // The unit is derived from words in the unconverted title: "Max. BIEGESPANNUNG (unten,
        // Hauptträger)" gives MN/m2, "Extr. BIEGEMOMENT (Hauptträger)" gives kNm. Utilisation
        // titles match none of the words and get null. Rewording a title can thus change its unit.
        const char* unit = std::string(e.title).find("SPANNUNG") != std::string::npos ? "MN/m2"
                           : std::string(e.title).find("MOMENT") != std::string::npos ? "kNm"
                           : std::string(e.title).find("QUERKRAFT") != std::string::npos ? "kN"
                                                                                          : nullptr;
        if (e.bars) {
            // The draw function stays empty here, and calling an empty std::function throws, so a
            // caller has to test it or respect the size function first. The unit found above is
            // not used for bars.
            m.items.push_back(item(t, e.size, -1, nullptr, never()));
            continue;
        }
        // Translates the condition column of the table into a size function; 0 becomes null,
        // meaning no condition.
        Size s = e.condition == 1 ? kind(1) : e.condition == 2 ? kind(2) : e.condition == 3 ? any_reinforcement() : nullptr;
        const bool utilisation = std::string(e.title).find("AUSNUTZUNG") != std::string::npos;
        m.items.push_back(item(t, e.size, -1, [t, unit, utilisation](int a, int b, int c, int d) {
            // One menu serves the views at index 1 and 2 (see the app71 table in Check_View_Menu),
            // so both are accepted. The test runs at draw time because the current view changes
            // while the menu stays the same.
            if (Get_Current_View_Kind() != VIEW_CHECK || (Get_Current_View_Index() != 1 && Get_Current_View_Index() != 2))
                return;
            if (utilisation) Draw_Empty_Utilisation_Curve(t, a, b, c, d);
            else Draw_Empty_Check_Curve(t, unit, a, b, c, d);
        }, std::move(s)));
    }
    return m;
}

ResultMenu app71_deflection_menu() {
    ResultMenu m;
    for (const char* title : {"Extr. DURCHBIEGUNG", "Max. AUSNUTZUNG"}) {
        const char* t = T(title);
        // The unit also serves as the switch in the closure: "mm" marks the deflection curve, null
        // the utilisation curve.
        const char* unit = std::string(title).find("DURCH") != std::string::npos ? "mm" : nullptr;
        m.items.push_back(item(t, 100, -1, [t, unit](int a, int b, int c, int d) {
            // Index 3 is the position of the deflection view in Check_Views_App71; moving that
            // view means changing this number too.
            if (Get_Current_View_Kind() != VIEW_CHECK || Get_Current_View_Index() != 3) return;
            if (unit) Draw_Empty_Check_Curve(t, unit, a, b, c, d);
            else Draw_Empty_Utilisation_Curve(t, a, b, c, d);
        }));
    }
    return m;
}

// Fills each slot by its menu id. An id that is added without an assignment here would remain a
// menu without items, with no error at compile time.
std::array<ResultMenu, RESULT_MENU_COUNT> build() {
    std::array<ResultMenu, RESULT_MENU_COUNT> m;
    m[MENU_SECTION_BEAM] = section_menu(0);
    m[MENU_SECTION_BUILT_UP] = section_menu(1);
    m[MENU_SECTION_FLOOR] = section_menu(2);
    m[MENU_UTILISATION] = utilisation_menu();
    m[MENU_LOAD_CASE] = load_case_or_action_menu(false);
    m[MENU_ACTION] = load_case_or_action_menu(true);
    m[MENU_CAPACITY_EC5] = capacity_menu(CHECK_CODE_EC5);
    m[MENU_CAPACITY_DIN1052] = capacity_menu(CHECK_CODE_DIN1052);
    // EC5 keeps the 167xx and 177xx curves in one menu closed by the single maximum 16791.
    m[MENU_DEFLECTION_EC5] = deflection_menu({{DEF_EC5_INST_PAIR, 16761}, {DEF_EC5_INST_GOV, 16762},
                                              {DEF_EC5_FIN_PAIR, 16763}, {DEF_EC5_FIN_GOV, 16764},
                                              {DEF_EC5_NET_PAIR, 17761}, {DEF_EC5_NET_GOV, 17762},
                                              {DEF_EC5_CAMBER, 17763}},
                                             CHECK_CODE_EC5, 16791);
    // DIN 1052 splits the deflections into two menus, each with its own maximum: 16791 here and
    // 17791 in the next one.
    m[MENU_DEFLECTION_RARE_DIN1052] = deflection_menu(
        {{DEF_DIN_A_PAIR, 16761}, {DEF_DIN_A_GOV, 16762}, {DEF_DIN_B_PAIR, 16763}, {DEF_DIN_B_GOV, 16764}},
        CHECK_CODE_DIN1052, 16791);
    m[MENU_DEFLECTION_QUASI_DIN1052] = deflection_menu(
        {{DEF_DIN_QUASI_PAIR, 17761}, {DEF_DIN_QUASI_GOV, 17762}, {DEF_DIN_CAMBER, 17763}}, CHECK_CODE_DIN1052, 17791);
    m[MENU_FIRE_EC5] = fire_menu(CHECK_CODE_EC5);
    m[MENU_FIRE_DIN1052] = fire_menu(CHECK_CODE_DIN1052);
    m[MENU_VIBRATION_EC5] = vibration_menu();
    m[MENU_CHECK_APP71] = app71_check_menu();
    m[MENU_DEFLECTION_APP71] = app71_deflection_menu();
    return m;
}

// Built on first use rather than at program start, so titles and conditions are not requested
// during static initialisation. The array is handed out by mutable reference because layouts
// change the items.
std::array<ResultMenu, RESULT_MENU_COUNT>& menus() {
    static std::array<ResultMenu, RESULT_MENU_COUNT> m = build();
    return m;
}

// Compares addresses, not contents: only a pointer into the table itself is found. A copy of a
// view, a view from another table or null gives -1.
template <std::size_t N>
int position_in(const std::array<CheckResultView, N>& table, const CheckResultView* view) {
    for (std::size_t k = 0; k < N; ++k)
        if (&table[k] == view) return static_cast<int>(k);
    return -1;
}

}  // namespace

// The bounds check of at() throws std::out_of_range for an invalid id; a negative id turns into a
// huge index through the cast and is caught as well. The reference stays valid for the rest of the
// run.
ResultMenu& Result_Menu(int id) { return menus().at(static_cast<std::size_t>(id)); }

ResultMenuState& Result_Menu_State() {
    static ResultMenuState s;
    return s;
}

// The menus are assigned in place, so pointers to a whole menu remain valid, while pointers or
// references to single items do not. The choices made by Setup_Result_Menus are lost until it runs
// again.
void Reset_Result_Menus() {
    Result_Menu_State() = ResultMenuState{};
    // The menus' items as built: a layout sets their sizes and states.
    menus() = build();
}

bool Design_Checks_Off() { return CurOb_Application_Number() == 71; }

// The table is a function-local static, so its elements keep their addresses; position_in depends
// on that to recognise a view.
const std::array<CheckResultView, 4>& Check_Views_App71() {
    static const std::array<CheckResultView, 4> t = [] {
        std::array<CheckResultView, 4> v;
        const char* labels[] = {"Ausnutzung", "Nachw. H", "Nachw. HZ", "Durchbiegung"};
        for (int k = 0; k < 4; ++k) {
            v[static_cast<std::size_t>(k)].index = k;
            v[static_cast<std::size_t>(k)].label = Cp850(labels[k]);
        }
        return v;
    }();
    return t;
}

// Finds which table the view belongs to and uses its position there as index into the matching
// list of menu ids. Position 2 of the EN 1995 table, for instance, leads to MENU_DEFLECTION_EC5.
// The lists must keep the order and length of the view tables. An unknown view gives null.
ResultMenu* Check_View_Menu(const CheckResultView* view) {
    static const int ec5[] = {MENU_UTILISATION, MENU_CAPACITY_EC5, MENU_DEFLECTION_EC5, MENU_FIRE_EC5,
                              MENU_VIBRATION_EC5};
    static const int din[] = {MENU_UTILISATION, MENU_CAPACITY_DIN1052, MENU_DEFLECTION_RARE_DIN1052,
                              MENU_DEFLECTION_QUASI_DIN1052, MENU_FIRE_DIN1052};
    // The views at index 1 and 2 share one menu, so changes a layout makes to its items show in
    // both.
    static const int app71[] = {MENU_UTILISATION, MENU_CHECK_APP71, MENU_CHECK_APP71, MENU_DEFLECTION_APP71};
    int k = position_in(Check_Views_EN1995(), view);
    if (k >= 0) return &Result_Menu(ec5[k]);
    k = position_in(Check_Views_DIN1052(), view);
    if (k >= 0) return &Result_Menu(din[k]);
    k = position_in(Check_Views_App71(), view);
    if (k >= 0) return &Result_Menu(app71[k]);
    return nullptr;
}

int Check_Result_View_Count() { return Result_Menu_State().Check_Result_View_Count; }

// Selects menus, check code and number of check views from the current settings, then clears the
// check results and passes the menus to the result view. It has to run again after a change of
// variant or design standard; the return value is always 0.
int Setup_Result_Menus() {
    ResultMenuState& s = Result_Menu_State();
    const ComponentSettings& c = Component_Settings();
    switch (c.Component_Variant) {
    case 0: s.Section_Drawing_Menu = &Section_Menu_Beam(); break;
    case 1: s.Section_Drawing_Menu = &Section_Menu_BuiltUp(); break;
    case 2: s.Section_Drawing_Menu = &Section_Menu_Floor(); break;
    // An unknown variant leaves the drawing menu chosen earlier in place.
    default: break;
    }
    s.System_Result_Menu = &Utilisation_Menu();
    s.Load_Case_Result_Menu = &Load_Case_Menu();
    s.Action_Result_Menu = &Action_Menu();
    // The application number is consulted only when the code is not EC5, so EC5 takes precedence
    // over number 71. The counts match the menu lists in Check_View_Menu: five views for each
    // standard, four for number 71.
    if (Design_Code_Is_EC5()) {
        s.Check_View_Code = CHECK_CODE_EC5;
        s.Check_Result_View_Count = 5;
    } else if (!Design_Checks_Off()) {
        s.Check_View_Code = CHECK_CODE_DIN1052;
        s.Check_Result_View_Count = 5;
    } else {
        s.Check_View_Code = CHECK_CODE_APP71;
        s.Check_Result_View_Count = 4;
    }
    CheckRunState& run = Check_Run_State();
    // Flags and view pointers are cleared together, so no view from an earlier check run stays
    // listed under the newly chosen code.
    run.Check_Result_Flags = 0;
    run.Check_Result_Views.fill(nullptr);
    ResultViewState& views = Result_View_State();
    // Clears bit 0 and sets bit 27, leaving the other options as they are: 0x5 becomes 0x08000004.
    views.Result_View_Options = (views.Result_View_Options & ~0x1) | (1 << 27);
    ResultViewHooks& hooks = Result_View_Hooks();
    // The hooks receive copies of the pointers, so a later change in the menu state does not reach
    // the result view by itself. The drawing menu is not passed on here.
    hooks.system_menu = s.System_Result_Menu;
    hooks.load_case_menu = s.Load_Case_Result_Menu;
    hooks.action_menu = s.Action_Result_Menu;
    return 0;
}
