// The button row of the main sheet: the start bar (input actions) and the part
// bar (results, print list, help, end) as icon bars with sub-bars, and between
// them the automatic-calculation switch, the start button and the result-view
// list.

#include "shell/button_bars.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "checkset/editor_round_trips.h"
#include "base/component_files.h"
#include "calc/result_views.h"
#include "model/input_file.h"
#include "model/load_editing.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "sheets/print_sheets.h"
#include "sheets/settings_sheet.h"
#include "shell/main_sheet.h"
#include "shell/action_dialogs.h"
#include "shell/input_assistant.h"
#include "shell/load_picking.h"
#include "shell/load_sheets.h"
#include "shell/object_tree.h"
#include "shell/save.h"
#include "shell/selection.h"
#include "shell/shell_state.h"
#include "shell/system_graphic.h"
#include "ui/icon_bar.h"

namespace {

constexpr const char* kBitmap = "partbuts.bmp";

IconButton make(int offset, int width, int value, const char* tip, int row, int image_x) {
    IconButton b;
    b.width = width;
    b.height = 36;
    b.dx = offset;
    b.dy = 0;
    b.value = value;
    b.tip = tip ? Cp850(tip) : "";
    b.normal_x = b.highlighted_x = b.inactive_x = b.pressed_x = image_x;
    b.normal_y = row;
    b.highlighted_y = row + 37;
    b.inactive_y = row + 74;
    b.pressed_y = row + 37;
    return b;
}

struct Bars {
    IconBar start, part, create, edit_selected, print;
    bool built = false;
    // The view as it was at the snapshot: the tree's width, the chosen view,
    // the splitter and scroll positions are written with the data but are
    // no change of the component.
    std::optional<ViewSettings> backup_view;
};

Bars& B() {
    static Bars b;
    return b;
}

void build_bars() {
    Bars& b = B();
    if (b.built) return;
    b.built = true;
    b.create.bitmap = b.edit_selected.bitmap = b.print.bitmap = b.start.bitmap = b.part.bitmap = kBitmap;
    b.create = IconBar{40, 45, 145, 80, kBitmap, {}};
    b.create.buttons = {make(0, 35, -4, "Linienlast\nerzeugen", 112, 1), make(35, 35, -5, "Einzellast\nerzeugen", 112, 37),
                        make(70, 35, -6, "Eingabeassistent\naufrufen", 112, 73)};
    b.edit_selected = IconBar{75, 45, 324, 80, kBitmap, {}};
    const char* edit_tips[] = {"ausgewählte\nAbschnitte\nbearbeiten", "ausgewählte\nLagerpunkte\nbearbeiten",
                               "ausgewählte\nLinienlasten\nbearbeiten", "ausgewählte\nPunktlasten\nbearbeiten",
                               "ausgewählte\nImperfektionsbilder\nbearbeiten", "ausgewählte\nObjekte\nabwählen",
                               "ausgewählte\nObjekte\nlöschen"};
    for (int k = 0; k < 7; ++k) b.edit_selected.buttons.push_back(make(35 * k, 35, -7 - k, edit_tips[k], 112, 109 + 36 * k));
    b.print = IconBar{519, 45, 663, 80, kBitmap, {}};
    b.print.buttons = {make(0, 48, -15, "Elemente\nder Druckliste\nauswählen", 223, 1),
                       make(48, 48, -16, "Druckliste\nam Bildschirm\neinsehen", 223, 50),
                       make(96, 48, -14, "Druckmanager\naufrufen", 223, 99)};
    b.start = IconBar{5, 5, 225, 45, kBitmap, {}};
    // The buttons that open a sub-bar carry a tip too: it shows while they
    // are greyed (nothing selected to edit).
    b.start.buttons = {make(0, 35, -1, "globale\nEinstellungen", 1, 1),
                       make(36, 35, 0, "Lasten erzeugen,\nEingabeassistent", 1, 37),
                       make(72, 35, 0, "ausgewählte Objekte\nbearbeiten", 1, 73), make(108, 35, -2, "Einwirkungen bearbeiten", 1, 109),
                       make(144, 35, -3, "Nachweise bearbeiten", 1, 145), make(180, 35, 16, "Datenzustand sichern", 1, 181)};
    b.start.buttons[1].sub_bar = &b.create;
    b.start.buttons[2].sub_bar = &b.edit_selected;
    b.part = IconBar{472, 5, 692, 45, kBitmap, {}};
    b.part.buttons = {make(0, 35, 6, "Ergebnistypauswahl", 1, 217), make(46, 35, 0, "Druckliste", 1, 253),
                      make(82, 35, 8, "Hilfe", 1, 289), make(118, 35, 9, "Ende", 1, 325),
                      // Save as a new component: the main loop's event 20,
                      // in the free room at the right end of the part bar.
                      make(154, 35, EVENT_SAVE_AS, "Speichern unter", 223, 148)};
    b.part.buttons[1].sub_bar = &b.print;
}

std::string component_file(const char* suffix) {
    auto name = Component_Filename(suffix);
    return name ? *name : std::string();
}

// The input data into a component file, whole or not at all.
int write_data(const char* suffix) {
    const std::string path = component_file(suffix);
    if (path.empty()) return 1;
    AtomicFileWriter writer(path);
    if (!writer.stream()) return 1;
    if (Write_Input_File(writer.stream()) != 0) return 1;
    return writer.Commit() ? 0 : 1;
}

std::vector<char> read_all(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An input action: snapshot, the action, then the comparison; a change
// sets the tree bits and the modified flag.
void action(int tree_bits, const std::function<bool()>& run, bool mark_modified = true) {
    Write_Backup_File();
    const bool test = run();
    const bool changed = Data_Changed_Since_Backup() != 0;
    if (test && changed) {
        Main_Sheet().Tree_State |= tree_bits;
        if (mark_modified) App_State().Data_Modified = 1;
    }
}

int not_available(const char* what) { return Not_Available(what); }

void fill_result_choice(const std::vector<std::string>& labels) {
    const int list = Main_Sheet().result_list;
    if (!list) return;
    // Emptied first: every calculation lists the views anew.
    Truncate_Stringlist_of_PS(list, 0, 20);
    Resize_Stringlist_of_PS(list, static_cast<int>(labels.size()));
    for (const auto& l : labels) {
        const std::string shown = Cp850(To_Utf8(l, CodePage::CP1252));
        Fill_Stringlist_of_PS(list, -1, shown.c_str());
    }
}

}  // namespace

IconBar& Start_Bar() {
    build_bars();
    return B().start;
}

IconBar& Part_Bar() {
    build_bars();
    return B().part;
}

ButtonBarState& Button_Bar_State() {
    static ButtonBarState s;
    return s;
}

namespace {
std::optional<ViewSettings>& backup_view() { return B().backup_view; }
}  // namespace

void Reset_Button_Bars() {
    B() = Bars{};
    Button_Bar_State() = ButtonBarState{};
}

int Write_Backup_File() {
    backup_view() = View_Settings();
    return write_data(".BAK");
}

int Data_Changed_Since_Backup() {
    const std::string bak = component_file(".BAK");
    bool ok = false;
    const std::vector<char> before = read_all(bak, &ok);
    if (!ok) return 1;
    // The data compared with the view of the snapshot.
    const ViewSettings view = View_Settings();
    if (backup_view()) View_Settings() = *backup_view();
    const int written = write_data(".cmp");
    View_Settings() = view;
    if (written != 0) return 1;
    bool ok2 = false;
    const std::vector<char> now = read_all(component_file(".cmp"), &ok2);
    if (!ok2) return 1;
    return before == now ? 0 : 1;
}

int Results_Stale() { return App_State().Recalc_State & RECALC_RESULTS; }

void Draw_Button_Bars(int x, int y) {
    build_bars();
    MainSheetState& m = Main_Sheet();
    {
        ScreenDrawGuard guard;
        pxDrawTransparentDIB("startbuts.bmp", x + 221, y + 4, x + 519, y + 39, 210, -1, 192, 192, 192);
    }
    IconBar& start = B().start;
    IconBar& part = B().part;
    auto bar_area = [&](IconBar& bar, int x1, int y1, int x2, int y2, int code) {
        const int area = Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, code);
        Set_Escape_Area_to_MouseMoveEvent(area, 1);
        bar.left = x1;
        bar.top = y1;
        bar.right = x2;
        bar.bottom = y2;
        // The bar is part of the sheet: drawn with it, and its plain
        // buttons' values can be pressed by the environment (a script).
        SheetCustomArea custom;
        custom.x1 = x1;
        custom.y1 = y1;
        custom.x2 = x2;
        custom.y2 = y2;
        IconBar* b = &bar;
        custom.owns = [b](int value) {
            if (value == EVENT_VIEW || value == EVENT_PRINT) return b == &B().part;
            for (const auto& k : b->buttons)
                if (k.value > 0 && k.value == value && k.activity > 0) return true;
            return false;
        };
        custom.draw = [b] { Draw_Icon_Bar(b); };
        Sheet_Add_Custom_Area(std::move(custom));
        Draw_Icon_Bar(&bar);
    };
    bar_area(start, x + 5, y + 5, x + 225, y + 45, EVENT_START_BAR);
    m.auto_switch = Add_Logical_Button_to_PS(x + 234, y + 16, 1, EVENT_AUTO_CALC, &View_Settings().Auto_Calc, 0, 0,
                                             nullptr, nullptr);
    // "Start" (44 pixels wide) stands apart from the switch and the view
    // list by as much as the bars' icons stand apart.
    m.start_button = Add_Single_Button_to_PS(x + 258, y + 16, View_Settings().Auto_Calc ? -1 : 1, EVENT_START_CALC,
                                             "Start", nullptr, 0);
    m.result_list = Add_Stringlist_to_PS(x + 309, y + 16, 1, EVENT_RESULT_VIEW, 14, 20, 20,
                                         &Result_View_State().Selected_Result_View);
    bar_area(part, x + 472, y + 5, x + 692, y + 45, EVENT_PART_BAR);
}

void Update_Button_Bars(int edit_selected_activity) {
    build_bars();
    ButtonBarState& s = Button_Bar_State();
    AppState& app = App_State();
    if (s.first_update) {
        s.first_update = 0;
        // The data as read are the first snapshot: looking at the component
        // (a view chosen, a splitter moved, the mouse moved) is no change of
        // it. A component not yet saved has no input file and counts as
        // changed until it is.
        const std::string input = component_file("-.INP");
        if (!input.empty() && access(input.c_str(), F_OK) == 0) Write_Backup_File();
    } else if (app.Data_Modified == 0) {
        app.Data_Modified = Data_Changed_Since_Backup();
    }
    IconBar& start = B().start;
    start.buttons[2].activity = edit_selected_activity;
    start.buttons[3].activity = 1;
    start.buttons[4].activity = Component_Settings().checks_user_defined ? 1 : -1;
    start.buttons[5].activity = app.Data_Modified == 1 ? 1 : -1;
    Draw_Icon_Bar(&start);
    if (app.Data_Modified == 1) Write_Backup_File();
}

int Start_Bar_Event() {
    build_bars();
    // Each editing button of the edit-selected sub-bar is active while
    // objects of its own kind are selected; deselecting and deleting stay
    // active.
    const std::array<int, 5>& counts = Selection_Counts();
    for (auto& k : B().edit_selected.buttons) {
        int kind = -1;
        switch (k.value) {
            case -7: kind = SEL_SECTIONS; break;
            case -8: kind = SEL_SUPPORTS; break;
            case -9: kind = SEL_LINE_LOADS; break;
            case -10: kind = SEL_POINT_LOADS; break;
            case -11: kind = SEL_IMPERFECTION; break;
            default: break;
        }
        if (kind >= 0) k.activity = counts[static_cast<std::size_t>(kind)] != 0 ? 1 : -1;
    }
    const int v = Run_Icon_Bar(&Start_Bar());
    // Saving (16) clears the modified mark once the save succeeded.
    if (v >= 0) return v;
    switch (v) {
        case -1: action(7, [] { return Edit_Global_Settings_Sheet(0) != 0; }); break;
        case -2:
            action(7, [] {
                return Model_Edit_Hooks().edit_actions ? Model_Edit_Hooks().edit_actions() != 0
                                                       : not_available("Einwirkungen bearbeiten") != 0;
            });
            break;
        case -3: action(7, [] { return Edit_Nachweise_All() != 0; }); break;
        case -4: action(2, [] { return Create_Line_Load() == 0; }); break;
        case -5: action(2, [] { return Create_Point_Load() == 0; }); break;
        case -6:
            // The assistant runs as the main loop's start hook on the next pass.
            Component_Settings().Input_Assistant_Pending = 1;
            Arm_Input_Assistant();
            break;
        case -7: action(6, [] { return Edit_Selected_Sections() != 0; }); break;
        case -8: action(6, [] { return Edit_Selected_Supports() != 0; }); break;
        case -9: action(6, [] { Edit_Selected_Line_Loads(); return true; }); break;
        case -10: action(6, [] { Edit_Selected_Point_Loads(); return true; }); break;
        case -11: action(6, [] { Edit_Selected_Imperfection_Line_Loads(); return true; }); break;
        case -12:
            action(4, [] {
                Deselect_All_Objects();
                return true;
            }, false);
            break;
        case -13:
            action(6, [] {
                Init_Message();
                Fill_Message(Cp850("       Die ausgewählten"));
                Fill_Message(Cp850("       Objekte sollen"));
                Fill_Message(Cp850("       gelöscht werden?"));
                Set_Message_Symbol(2, 1, 2, 3);
                if (!Answer_is_Yes(1)) return false;
                Delete_Selected_Objects();
                return true;
            });
            break;
        default: break;
    }
    return 0;
}

int Part_Bar_Event() {
    const int v = Run_Icon_Bar(&Part_Bar());
    if (v >= 0) return v;
    if (v == -16) Show_Print_List_File(1);
    else if (v == -15) Edit_Print_Options_Sheet();
    else if (v == -14) Show_Print_List_File(2);
    return 0;
}

void Install_Main_Window() {
    ModelEditHooks& m = Model_Edit_Hooks();
    m.mark_stale = [](int bits) { App_State().Recalc_State |= bits; };
    m.request_redraw = [](int kind) { Request_Redraw(kind); };
    m.set_tree_state = [](int bits) { Main_Sheet().Tree_State |= bits; };
    Install_Object_Tree();
    Install_Load_Sheets();
    Install_Load_Picking();
    Result_View_Hooks().fill_choice = fill_result_choice;
    Result_View_Hooks().set_choice_activity = [](int activity) {
        if (Main_Sheet().result_list) Change_Activity_PS(Main_Sheet().result_list, activity);
    };
}
