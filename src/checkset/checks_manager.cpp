// The checks manager "Verwaltung der Nachweise": the modal sheet in which the
// engineer edits the checks editor's model — the tree of checks on the left,
// the panel of the selected object on the right and a bar of commands on top.

#include "checkset/checks_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/textfile.h"
#include "checkset/check_panels.h"
#include "checkset/checks_manager_sheet.h"
#include "checkset/check_settings_dialog.h"
#include "checkset/checks_tree.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_types.h"
#include "checkset/sheet_pictures.h"
#include "checkset/type_description.h"
#include "checkset/type_dialog.h"
#include "checkset/nchw_options_sheet.h"
#include "checkset/state_check.h"
#include "checkset/xnchw_block.h"
#include "combination/auto_rules.h"
#include "combination/selection_lists.h"
#include "loads/loadmodel.h"
#include "nad/nad_apply_ec0.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "ui/view_area.h"

// The names of the manager's sheet (nchw_manager) are taken in by the
// functions that use them: at file scope they would reach the library's
// other files compiled in the same unity batch.

NchwManagerHooks& Nchw_Manager_Hooks() {
    // The hook table is created on the first call and lives until the program ends, so a library
    // can fill it before a sheet is opened. The functions below test a hook for null before they
    // call it; a new call site needs the same test.
    static NchwManagerHooks h;
    return h;
}

namespace {

// The component's actions and load cases: the manager has nothing to combine
// without them.
int Count_Actions() { return Einw_Action_List() ? Count_Einw(Einw_Action_List().get()) : 0; }

// Sums the load cases over the actions. Without an action list the result is 0, the same as for a
// list of actions that hold no load cases.
int Count_Load_Cases() {
    int n = 0;
    if (Einw_Action_List())
        for (const auto& a : Einw_Action_List()->actions) n += Count_Lf(a.get());
    return n;
}

}  // namespace

// Opens the object selection for one object kind of a check and stores the list it returns in the
// same slot. The slot is tested against the kinds the type declares and also against the array
// size, because the type's count alone does not bound the index. The result 1 means that the
// dialog was run, not that the selection changed.
int Nchw_Select_Check_Objects(Nchw* check, int slot) {
    if (!check || !check->type || slot < 0 || slot >= check->type->objectKindCount ||
        slot >= NCHW_MAX_OBJECT_KINDS)
        return 0;
    const auto k = static_cast<std::size_t>(slot);
    check->objectList[k] =
        Nchw_Object_Select_Dialog(check->type->objectKind[k], check->type->objectLabel[k].c_str(), check->objectList[k]);
    return 1;
}

int Nchw_Manager_Question(const std::vector<const char*>& utf8_lines) {
    using namespace nchw_manager;
    Init_Message();
    for (const char* l : utf8_lines) Fill_Message(T(l));
    return Answer_is_Yes(1);
}
NchwManagerState& Nchw_Manager_State() {
    static NchwManagerState s;
    return s;
}
void Reset_Nchw_Manager() {
    using namespace nchw_manager;
    // Assigning fresh objects puts each member back to its default. An open sheet holds addresses
    // of the values in Sh(), so a reset while it is open would change the contents of its fields.
    S() = NchwManagerState{};
    Sh() = Sheet{};
}

namespace {

// The items of the extremisation panel on the manager's sheet with the
// property area's origin at (x, y); the area is cleared and no rule is
// current afterwards.
void Define_Extr_Panel_Items(int x, int y) {
    using namespace nchw_manager;
    // The items are given the addresses of fields in Sh().v, so an entry arrives in Values before
    // its event is dispatched. That object must therefore stay in place for as long as the sheet
    // is defined.
    Items& it = Sh().it;
    Values& v = Sh().v;
    it.e_number = Add_Float_to_PS(x + 273, y + 105, 4, "%4.0f", 0, EV_E_NUMBER, &v.e_number);
    it.e_name = Add_Text_to_PS(x + 329, y + 105, NCHW_RULE_NAME_WIDTH, 0, EV_E_NAME, v.e_name);
    // This button and the one for "benutzerdefiniert" share v.e_kind: the first stands for the
    // value 1, the second for 2. Pressing one overwrites the shared value, which is why the
    // handler has to put it back when the engineer declines the change.
    it.e_standard = Add_Alternativ_Button_to_PS(x + 327, y + 169, 0, EV_E_STANDARD, &v.e_kind, 1, 1, nullptr);
    Add_Connected_Text_to_Button_of_PS(it.e_standard, "standard");
    it.e_user = Add_Alternativ_Button_to_PS(x + 406, y + 169, 0, EV_E_USER, &v.e_kind, 2, 1, nullptr);
    Add_Connected_Text_to_Button_of_PS(it.e_user, "benutzerdefiniert");
    it.e_more = Add_Single_Button_to_PS(x + 531, y + 165, 0, EV_E_MORE, nullptr, SYMBOLIC_MORE_RASTER, 0);
    it.e_table = Add_Tabel_to_PS(0, 9, 0);
    const int ex[5] = {291, 341, 395, 449, 503};
    for (int k = 0; k < 5; ++k) {
        // Column 0 takes a whole number, the other four take factors with two decimals. A number
        // of 0 marks an unused line, and Read_Extr_Table leaves such lines out.
        it.e_col[k] = Add_Doub_Column_to_Tabel(x + ex[k], y + 271, 0, it.e_table, k ? 4 : 3, k ? "%4.2f" : "%3.0f",
                                               k ? 1.0 : 0.0);
        Set_Tabel_Column_ReturnCode(it.e_col[k], EV_E_TABLE);
    }
    Clear_Area(false);
    M().Cur_Nchw_Extr = nullptr;
}

// The items of the load-collective panel (and its picture) with the property
// area's origin at (x, y); the area is cleared and no collective is current
// afterwards.
void Define_Lkom_Panel_Items(int x, int y) {
    using namespace nchw_manager;
    Items& it = Sh().it;
    Values& v = Sh().v;
    it.l_number = Add_Float_to_PS(x + 273, y + 101, 3, "%3.0f", 0, EV_L_NUMBER, &v.l_number);
    it.l_name = Add_Text_to_PS(x + 331, y + 101, NCHW_RULE_NAME_WIDTH, 0, EV_L_NAME, v.l_name);
    it.l_table = Add_Tabel_to_PS(0, 13, 0);  // the lines of this platform are 17 pixels high
    const int lx[4] = {280, 334, 401, 480};
    for (int k = 0; k < 4; ++k) {
        it.l_col[k] = Add_Doub_Column_to_Tabel(x + lx[k], y + 182, 0, it.l_table, k ? 5 : 3, k ? "%5.3f" : "%3.0f",
                                               k ? 1.0 : 0.0);
        Set_Tabel_Column_ReturnCode(it.l_col[k], EV_L_TABLE);
    }
    // Adds a button relative to the panel's origin and attaches its tip. The activity is 0 at this
    // point, unlike the buttons of the bar, which start with 1 or -1, since no collective is
    // current when the sheet is defined.
    auto side = [&](int bx, int by, int code, const char* tip) {
        const int b = Add_Single_Button_to_PS(x + bx, y + by, 0, code, nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, T(tip).c_str());
        return b;
    };
    it.l_next = side(556, 181, EV_L_NEXT, "nächstes\nLastkollektiv\nbearbeiten");
    it.l_prev = side(574, 181, EV_L_PREV, "vorangegangenes\nLastkollektiv\nbearbeiten");
    it.l_dup = side(556, 204, EV_L_DUP, "Lastkollektiv duplizieren");
    it.l_overview = side(556, 233, EV_L_OVERVIEW, "Übersicht über alle\nLastkollektive zum\naktuellen Nachweis");
    it.l_generate = side(556, 275, EV_L_GENERATE, "Tabelleninhalt (neu) erzeugen");
    // The index in l_mode equals the value that the button's event stores in Lkom_Table_Mode, so
    // the order of these four entries must match the order of the event codes.
    it.l_mode[0] = side(556, 318, EV_L_MODE0, "Tabelle nicht bearbeiten");
    it.l_mode[1] = side(556, 343, EV_L_MODE1, "\xB8/\xC0-Spalten bearbeiten");
    it.l_mode[2] = side(556, 368, EV_L_MODE2, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf \xB8)");
    it.l_mode[3] = side(556, 393, EV_L_MODE3, "Faktor-Spalte bearbeiten\n(mit Auswirkung auf \xC0)");
    // The condition reads the model state whenever it is called, so the picture follows the
    // current collective without being added or removed.
    Add_Sheet_Picture("nchwlkom.bmp", x + 557, y + 182, x + 600, y + 430, 192, 192, 192,
                      [] { return Nchw_Model_State().Cur_Nchw_Lkom != nullptr; });
    Clear_Area(false);
    M().Cur_Nchw_Lkom = nullptr;
}

void Define_Items() {
    using namespace nchw_manager;
    Items& it = Sh().it;
    Values& v = Sh().v;
    const int x = S().x1, y = S().y1, X = PX(), Y = PY();
    auto bar = [&](int bx, int code, const char* tip, int activity) {
        const int b = Add_Single_Button_to_PS(x + bx, y + 38, activity, code, nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, T(tip).c_str());
        return b;
    };
    // A set bit locks one command of the bar: 0x02 new check, 0x04 new extremisation, 0x08 new
    // collective, 0x20 generation. With flags 0x06, for example, the first two buttons get -1 and
    // the other two get 1.
    const int f = S().flags;
    it.b_new_check = bar(10, EV_NEW_CHECK, "einen neuen\nNachweis erzeugen", (f & 0x02) ? -1 : 1);
    it.b_new_extr = bar(47, EV_NEW_EXTR, "eine neue\nExtremierungsvorschrift\nhinzufügen", (f & 0x04) ? -1 : 1);
    it.b_new_lkom = bar(84, EV_NEW_LKOM, "ein neues\nLastkollektiv\nhinzufügen", (f & 0x08) ? -1 : 1);
    it.b_generate = bar(121, EV_GENERATE, "Lastkollektive generieren", (f & 0x20) ? -1 : 1);
    it.b_comments = bar(163, EV_COMMENTS, "benutzerdefinierte\nAnmerkungen", -1);
    it.b_delete = bar(200, EV_DELETE, "aktuelles Objekt\nlöschen", -1);
    // The button is usable only while some bit of sectionMask is set. Nchw_Main_Sheet narrows the
    // mask before it calls Define_Items, and that order decides the state seen here.
    it.b_settings = bar(242, EV_SETTINGS, "allgemeine Nachweiseinstellungen",
                        Nchw_Global_Settings().sectionMask ? 1 : -1);
    bar(279, EV_STATE, "aktuellen\nZustand\nüberprüfen", 1);
    bar(321, EV_CANCEL, "Nachweisbearbeitung\nabbrechen", 1);
    it.b_help = bar(358, EV_HELP, "Hilfe", 1);
    it.refresh = Add_Escape_Area_to_PS(x, y, x, y, 1, 0);
    bar(395, EV_END, "Ende Nachweise", 1);
    const auto& extra = M().Extra_Buttons;
    for (std::size_t i = 0; i < extra.size() && i < 4; ++i) {
        // The extra buttons are aligned to the right edge in steps of 37 pixels. With two of them,
        // the first lands at 693 - 10 - 74 = 609 and the second at 646. The loop stops at four
        // because Dispatch accepts four event codes from EV_EXTRA on.
        const int bx = 693 - 10 - 37 * static_cast<int>(extra.size() - i);
        const int b = Add_Single_Button_to_PS(x + bx, y + 38, 1, EV_EXTRA + static_cast<int>(i), nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, extra[i].comment.c_str());
        // The button's picture file is its label.
        if (!extra[i].label.empty()) Add_Sheet_Picture(extra[i].label.c_str(), x + bx, y + 38, -1, -1);
    }
    // Check panel.
    it.c_number = Add_Float_to_PS(X + 273, Y + 105, 4, "%4.0f", 0, EV_C_NUMBER, &v.c_number);
    it.c_name = Add_Text_to_PS(X + 329, Y + 105, NCHW_NAME_WIDTH, 0, EV_C_NAME, v.c_name);
    it.c_active = Add_Logical_Button_to_PS(X + 520, Y + 85, 0, EV_C_ACTIVE, &v.c_active, 0, 1, nullptr, nullptr);
    it.c_help = Add_Single_Button_to_PS(X + 562, Y + 130, 0, EV_C_HELP, "?", nullptr, 0);
    it.c_options = Add_Single_Button_to_PS(X + 414, Y + 166, 0, EV_C_OPTIONS, nullptr, SYMBOLIC_MORE_RASTER, 0);
    // Three rows are created regardless of how many object kinds a type has, because the sheet is
    // defined once for all checks. The handler of EV_SCOPE maps a row to the kind it stands for.
    for (int k = 0; k < 3; ++k) {
        it.c_scope[k] = Add_Stringlist_to_PS(X + 273, Y + Nchw_Scope_List_Y(k), 0, EV_SCOPE + k, 31, 5, 10, &v.scope[k]);
        it.c_select[k] =
            Add_Single_Button_to_PS(X + 562, Y + 337 + 26 * k, 0, EV_SELECT + k, nullptr, SYMBOLIC_MORE_RASTER, 0);
    }
    Define_Extr_Panel_Items(X, Y);
    Define_Lkom_Panel_Items(X, Y);
    auto side = [&](int bx, int by, int code, const char* tip) {
        const int b = Add_Single_Button_to_PS(X + bx, Y + by, 0, code, nullptr, nullptr, 0);
        Set_Comment_to_Button_PS(b, T(tip).c_str());
        return b;
    };
    // Generation-rule panel.
    it.g_number = Add_Float_to_PS(X + 273, Y + 101, 3, "%3.0f", 0, EV_G_NUMBER, &v.g_number);
    it.g_name = Add_Text_to_PS(X + 331, Y + 101, NCHW_RULE_NAME_WIDTH, 0, EV_G_NAME, v.g_name);
    it.g_list = side(375, 311, EV_G_LIST, "Lastkollektive\nauflisten");
    it.g_edit = side(446, 311, EV_G_EDIT, "Generierungsvorschrift\nbearbeiten");
    // The type information: a view area with a vertical slider, hidden until
    // a check's panel fills it.
    it.c_info = Define_View_Area(X + 275, Y + 195, X + 570, Y + 296, 0, 1);
    Set_View_Area_Background(it.c_info, MENUE_CI);
    Set_View_Area_Activity(it.c_info, 0);
}

// Takes the edited table back into the collective. The four columns are read in full first, since
// the new rows are worked out from them together with the old rows and the edit mode. Showing the
// panel again at the end brings the stored rows back into the table, so lines dropped here
// disappear from it too.
void Read_Lkom_Table(NchwLkom* l) {
    using namespace nchw_manager;
    const Items& it = Sh().it;
    const int n = Inquire_Tabel_Length(it.l_table);
    std::vector<double> col[4];
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < n; ++r) col[k].push_back(Get_Doub_Column_of_Tabel(it.l_col[k], r));
    // The mode is the one chosen with the EV_L_MODE buttons. It has to be passed on because the
    // same cell contents are taken over differently depending on which columns are being edited.
    std::vector<NchwLkomRow> rows = Lkom_Rows_From_Table(l->rows, col[0], col[1], col[2], col[3], S().Lkom_Table_Mode);
    // Unused lines of the table carry load case 0.
    std::erase_if(rows, [](const NchwLkomRow& r) { return r.number == 0; });
    l->rows = std::move(rows);
    Show_Lkom_Panel(l);
}

// Rebuilds the rule's rows from the table, so a line that was emptied there vanishes from the
// rule. Unlike Read_Lkom_Table it does not show the panel again.
void Read_Extr_Table(NchwExtr* e) {
    using namespace nchw_manager;
    const Items& it = Sh().it;
    const int n = Inquire_Tabel_Length(it.e_table);
    e->rows.clear();
    for (int r = 0; r < n; ++r) {
        const double num = Get_Doub_Column_of_Tabel(it.e_col[0], r);
        // The number is cut, not rounded: 3.9 counts as 3, and 0.7 becomes 0 and is skipped like
        // an empty line. The test for finite values comes first so that NaN or infinity never
        // reaches the conversion to int.
        if (!std::isfinite(num) || std::trunc(num) == 0) continue;
        // Converting a double outside the range of int is undefined in C++. The limit of 1e9 lies
        // below the largest 32-bit int, about 2.147e9, so the cast is defined for each value that
        // gets here.
        e->rows.push_back({static_cast<int>(std::clamp(num, -1e9, 1e9)), Get_Doub_Column_of_Tabel(it.e_col[1], r),
                           Get_Doub_Column_of_Tabel(it.e_col[2], r), Get_Doub_Column_of_Tabel(it.e_col[3], r),
                           Get_Doub_Column_of_Tabel(it.e_col[4], r)});
    }
}

// Copies a collective within its check and makes the copy current. The check's list holds its
// collectives through smart pointers, so both l and copy stay valid when the list grows or is
// sorted.
void Duplicate_Lkom(NchwLkom* l) {
    using namespace nchw_manager;
    Nchw* c = l->owner;
    if (!c) return;
    // The free number is fixed before the new record joins the list; otherwise the number the new
    // record starts with could count as taken.
    const int number = Next_Free_Number(Nchw_Record_Numbers(*c, 2));
    NchwLkom* copy = New_Nchw_Lkom(c);
    if (!copy) {
        Message({"Speicherallokierungsfehler", "Lastkollektiv kann nicht erzeugt werden!"});
        return;
    }
    const NchwTreeItem keep = 0;
    *copy = *l;
    // The assignment above has also copied the original's identity. Tree item, number and name are
    // therefore set again: with the original's tree item, the copy would point at the wrong row.
    copy->treeItem = keep;
    copy->owner = c;
    copy->number = number;
    copy->name = Lkom_Duplicate_Name(number);
    // The tree is cleared before the list is sorted and built again afterwards. Select_Element has
    // to wait for the rebuild, because until then the copy's tree item is still 0.
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_lkoms) Nchw_Manager_Hooks().sort_lkoms(c);
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(copy->treeItem);
    Show_Lkom_Panel(copy);
}

// The bar's commands and the sheet moved; false for another event.
bool Dispatch_Bar_Event(int ev) {
    using namespace nchw_manager;
    // A listed event counts as handled even if its hook is not set or nothing is current, so it is
    // not offered to the next dispatcher. The other four panel dispatchers follow the same rule.
    NchwModelState& m = M();
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    switch (ev) {
    case EV_NEW_CHECK: New_Nchw_Dialog(); break;
    case EV_NEW_EXTR: New_Extr_Dialog(); break;
    case EV_NEW_LKOM: New_Lkom_Dialog(); break;
    case EV_SETTINGS:
        Nchw_Global_Settings_Sheet();
        // The factors are applied again after each visit to the settings sheet, whether or not
        // something was changed there. The same call follows the extra buttons and the opening of
        // the manager.
        Nad_Apply_EC0_Factors();
        break;
    case EV_GENERATE:
        // The null rule tells this call apart from EV_G_EDIT, which passes the current generation
        // rule to the same hook. Bit 0x800 of the flags is handed through unchanged.
        if (h.generation_dialog) h.generation_dialog(m.Cur_Nchw, nullptr, S().flags & 0x800);
        break;
    case EV_DELETE: Delete_Current_Nchw_Object(); break;
    case EV_HELP: Helpview("XNCHW_GLOBAL"); break;
    case EV_STATE: Nchw_State_Check_Dialog(); break;
    case EV_MOVED: {
        // The property area follows the sheet; the tree moves with it.
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        // The displacement counts from the place where the sheet was defined, so it is added to
        // the base and not to the last position. With a base of 100 and moves to 30 and then 50,
        // x1 becomes 130 and then 150, not 180.
        S().x1 = S().base_x1 + dx;
        S().y1 = S().base_y1 + dy;
        if (Nchw_Tree_State().Nchw_Tree) redrawTreeView(Nchw_Tree_State().Nchw_Tree);
        Refresh_Panel();
        break;
    }
    default: return false;
    }
    return true;
}

// The check panel's items.
bool Dispatch_Check_Event(int ev) {
    using namespace nchw_manager;
    NchwModelState& m = M();
    Values& v = Sh().v;
    Items& it = Sh().it;
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    switch (ev) {
    case EV_COMMENTS:
        if (m.Cur_Nchw && h.edit_comment && h.edit_comment(m.Cur_Nchw)) Show_Nchw_Panel(m.Cur_Nchw);
        break;
    case EV_C_OPTIONS:
        // The options sheet refills the type information itself after OK.
        if (m.Cur_Nchw && m.Cur_Nchw->type && m.Cur_Nchw->type->optionCount > 0)
            Nchw_Options_Sheet(*m.Cur_Nchw->type, m.Cur_Nchw->optionValue);
        break;
    case EV_C_NUMBER:
        // The current check is passed to Nchw_Numbers so that its own number can be treated apart
        // from those of the other checks. Sorting comes next, then the selection by the new
        // number, and the rebuild last, since the old number no longer finds the check.
        if (m.Cur_Nchw && Take_Number(v.c_number, m.Cur_Nchw->number, Nchw_Numbers(m.Cur_Nchw), it.c_number)) {
            if (h.sort_checks) h.sort_checks();
            Select(0, m.Cur_Nchw->number);
            Rebuild_Tree();
        }
        break;
    case EV_C_NAME:
        if (m.Cur_Nchw) {
            const std::string name = Take_Name(v.c_name, NCHW_NAME_WIDTH);
            if (name != m.Cur_Nchw->name) {
                m.Cur_Nchw->name = name;
                // The edit buffer is filled again with the stored name, so that the field and the
                // model agree after Take_Name has processed the entry.
                Copy_Name(v.c_name, sizeof v.c_name, name);
                if (h.sort_checks) h.sort_checks();
                Select(0, m.Cur_Nchw->number);
                Rebuild_Tree();
            }
        }
        break;
    case EV_C_ACTIVE:
        if (m.Cur_Nchw) {
            // Only bit 0 carries the on/off state, and the other bits must survive the click. A
            // value of 6 becomes 7 when switched on and 6 again when switched off.
            m.Cur_Nchw->active = (m.Cur_Nchw->active & ~1) | (v.c_active ? 1 : 0);
            Show_Nchw_Type_Info();
        }
        break;
    case EV_C_HELP:
        if (m.Cur_Nchw && m.Cur_Nchw->type) Helpview(m.Cur_Nchw->type->helpKey.c_str());
        break;
    case EV_SCOPE:
    case EV_SCOPE + 1:
    case EV_SCOPE + 2:
        if (!(S().flags & 0x80) && m.Cur_Nchw && m.Cur_Nchw->type) {
            const int row = ev - EV_SCOPE;
            const int n = m.Cur_Nchw->type->objectKindCount;
            // The object kinds occupy the last of the three rows. With two kinds, row 0 gives -1
            // and is ignored, row 1 is kind 0 and row 2 is kind 1; with three kinds, row and kind
            // are equal.
            const int kind = row - (3 - n);
            if (kind >= 0 && kind < n) {
                m.Cur_Nchw->objectMode[static_cast<std::size_t>(kind)] = v.scope[row];
                // Mode 2 is the one that works with a hand-picked list, so the selection button of
                // the row is active in that mode alone.
                Act(it.c_select[row], v.scope[row] == 2 ? 1 : -1);
            }
        }
        break;
    case EV_SELECT:
    case EV_SELECT + 1:
    case EV_SELECT + 2:
        if (!(S().flags & 0x80) && m.Cur_Nchw) Nchw_Select_Check_Objects(m.Cur_Nchw, ev - EV_SELECT);
        break;
    default: return false;
    }
    return true;
}

// The extremisation panel's items.
bool Dispatch_Extr_Event(int ev) {
    using namespace nchw_manager;
    NchwModelState& m = M();
    Values& v = Sh().v;
    Items& it = Sh().it;
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    switch (ev) {
    case EV_E_NUMBER:
        if (NchwExtr* e = m.Cur_Nchw_Extr) {
            // Nchw_Record_Numbers counts 1 for extremisations, 2 for collectives and 3 for
            // generation rules. The notifications further down use one more for each of these,
            // because there 1 stands for the check itself.
            if (Take_Number(v.e_number, e->number, Nchw_Record_Numbers(*e->owner, 1, e), it.e_number)) {
                if (h.sort_extrs) h.sort_extrs(e->owner);
                Select(0, e->owner->number);
                Nchw_Tree_State().Nchw_Tree_Selection[1] = e->number;
                Rebuild_Tree();
            }
        }
        break;
    case EV_E_NAME:
        if (NchwExtr* e = m.Cur_Nchw_Extr) {
            const std::string name = Take_Name(v.e_name, NCHW_RULE_NAME_WIDTH);
            if (name != e->name) {
                e->name = name;
                // The four slots hold the numbers of check, extremisation, collective and
                // generation rule, and -1 means none. The tree finds its row again by these
                // numbers, so they must be current before Rebuild_Tree.
                Nchw_Tree_State().Nchw_Tree_Selection = {e->owner->number, e->number, -1, -1};
                Rebuild_Tree();
            }
        }
        break;
    case EV_E_STANDARD:
        if (NchwExtr* e = m.Cur_Nchw_Extr) {
            const NchwStdRows std_rows = Nchw_Standard_Rows(e->owner);
            // A question is asked only if the standard rows apply and the rule's rows differ from
            // them, as only then would entries be lost. If the rows match or there is no standard,
            // the kind alone is changed.
            if (std_rows.applies && Compare_Nchw_Extr_Rows(e->rows, std_rows.rows)) {
                if (Ask({"Soll der Tabelleninhalt auf", "\"Standard\"", "zurückgesetzt werden?"})) {
                    e->rows = std_rows.rows;
                    e->kind = NCHW_EXTR_STANDARD;
                } else {
                    // The click has already written the new kind into the shared value. After a
                    // "no" it is set back to the rule's kind, or the panel's button would disagree
                    // with the model.
                    v.e_kind = e->kind;
                }
            } else {
                e->kind = NCHW_EXTR_STANDARD;
            }
            Show_Extr_Panel(e);
        }
        break;
    case EV_E_USER:
        if (m.Cur_Nchw_Extr) {
            // The rows are left as they are, so the standard table becomes the starting point for
            // the engineer's own entries.
            m.Cur_Nchw_Extr->kind = NCHW_EXTR_USER;
            Show_Extr_Panel(m.Cur_Nchw_Extr);
        }
        break;
    case EV_E_MORE:
        if (m.Cur_Nchw_Extr && h.extr_table_dialog) {
            h.extr_table_dialog(m.Cur_Nchw_Extr->owner, m.Cur_Nchw_Extr);
            Show_Extr_Panel(m.Cur_Nchw_Extr);
        }
        break;
    case EV_E_TABLE:
        if (m.Cur_Nchw_Extr) Read_Extr_Table(m.Cur_Nchw_Extr);
        break;
    default: return false;
    }
    return true;
}

// The load collective panel's items.
bool Dispatch_Lkom_Event(int ev) {
    using namespace nchw_manager;
    NchwModelState& m = M();
    Values& v = Sh().v;
    Items& it = Sh().it;
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    switch (ev) {
    case EV_L_NUMBER:
        if (NchwLkom* l = m.Cur_Nchw_Lkom) {
            if (Take_Number(v.l_number, l->number, Nchw_Record_Numbers(*l->owner, 2, l), it.l_number)) {
                if (h.sort_lkoms) h.sort_lkoms(l->owner);
                Nchw_Tree_State().Nchw_Tree_Selection = {l->owner->number, -1, l->number, -1};
                Rebuild_Tree();
            }
        }
        break;
    case EV_L_NAME:
        if (NchwLkom* l = m.Cur_Nchw_Lkom) {
            const std::string name = Take_Name(v.l_name, NCHW_RULE_NAME_WIDTH);
            if (name != l->name) {
                l->name = name;
                Nchw_Tree_State().Nchw_Tree_Selection = {l->owner->number, -1, l->number, -1};
                Rebuild_Tree();
            }
        }
        break;
    case EV_L_NEXT:
    case EV_L_PREV:
        if (NchwLkom* l = m.Cur_Nchw_Lkom) {
            auto& list = l->owner->lkoms;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].get() != l) continue;
                // The neighbour is taken in the order of the check's list and there is no
                // wrap-around: on the last collective "next" gives null, as does "previous" on the
                // first, and the panel stays as it is.
                NchwLkom* to = ev == EV_L_NEXT ? (i + 1 < list.size() ? list[i + 1].get() : nullptr)
                                               : (i > 0 ? list[i - 1].get() : nullptr);
                if (to) {
                    Select_Element(to->treeItem);
                    Show_Lkom_Panel(to);
                }
                break;
            }
        }
        break;
    case EV_L_DUP:
        if (m.Cur_Nchw_Lkom) Duplicate_Lkom(m.Cur_Nchw_Lkom);
        break;
    case EV_L_OVERVIEW:
        // Without a current collective the overview uses the current check, so the hook receives
        // null if neither is set.
        if (h.lkom_overview_dialog) h.lkom_overview_dialog(m.Cur_Nchw_Lkom ? m.Cur_Nchw_Lkom->owner : m.Cur_Nchw);
        break;
    case EV_L_MODE0:
    case EV_L_MODE1:
    case EV_L_MODE2:
    case EV_L_MODE3:
        if (m.Cur_Nchw_Lkom) {
            // The formula expects EV_L_MODE1 to EV_L_MODE3 to be consecutive, giving 1 to 3;
            // EV_L_MODE0 is treated apart and may lie elsewhere. The mode belongs to the manager
            // and not to the collective, so it also holds for the next collective shown.
            S().Lkom_Table_Mode = ev == EV_L_MODE0 ? 0 : ev - EV_L_MODE1 + 1;
            Show_Lkom_Panel(m.Cur_Nchw_Lkom);
        }
        break;
    case EV_L_GENERATE:
        if (m.Cur_Nchw_Lkom && h.lkom_table_dialog) {
            h.lkom_table_dialog(m.Cur_Nchw_Lkom->owner, m.Cur_Nchw_Lkom);
            Show_Lkom_Panel(m.Cur_Nchw_Lkom);
        }
        break;
    case EV_L_TABLE:
        if (m.Cur_Nchw_Lkom) Read_Lkom_Table(m.Cur_Nchw_Lkom);
        break;
    default: return false;
    }
    return true;
}

// The generation-rule panel's items.
bool Dispatch_Gen_Event(int ev) {
    using namespace nchw_manager;
    NchwModelState& m = M();
    Values& v = Sh().v;
    Items& it = Sh().it;
    NchwManagerHooks& h = Nchw_Manager_Hooks();
    switch (ev) {
    case EV_G_NUMBER:
        if (NchwLkomGenRule* g = m.Cur_Nchw_Gen_Rule) {
            if (Take_Number(v.g_number, g->number, Nchw_Record_Numbers(*g->owner, 3, g), it.g_number)) {
                if (h.sort_gens) h.sort_gens(g->owner);
                Nchw_Tree_State().Nchw_Tree_Selection = {g->owner->number, -1, -1, g->number};
                Rebuild_Tree();
            }
        }
        break;
    case EV_G_NAME:
        if (NchwLkomGenRule* g = m.Cur_Nchw_Gen_Rule) {
            g->name = Take_Name(v.g_name, NCHW_RULE_NAME_WIDTH);
            Nchw_Tree_State().Nchw_Tree_Selection = {g->owner->number, -1, -1, g->number};
            Rebuild_Tree();
        }
        break;
    case EV_G_LIST:
        if (m.Cur_Nchw_Gen_Rule && h.list_generated) h.list_generated(m.Cur_Nchw_Gen_Rule->owner, m.Cur_Nchw_Gen_Rule);
        break;
    case EV_G_EDIT:
        if (m.Cur_Nchw_Gen_Rule && h.generation_dialog)
            h.generation_dialog(m.Cur_Nchw_Gen_Rule->owner, m.Cur_Nchw_Gen_Rule, S().flags & 0x800);
        break;
    default: return false;
    }
    return true;
}

// Offers an event to the five dispatchers in turn and stops at the first that takes it. What
// remains is an extra button or a tree event. The tree's range has no upper end, so it is tested
// last; a test placed after it would miss codes above EV_TREE.
void Dispatch(int ev) {
    using namespace nchw_manager;
    if (Dispatch_Bar_Event(ev) || Dispatch_Check_Event(ev) || Dispatch_Extr_Event(ev) || Dispatch_Lkom_Event(ev) ||
        Dispatch_Gen_Event(ev))
        return;
    NchwModelState& m = M();
    if (ev >= EV_EXTRA && ev < EV_EXTRA + 4) {
        const std::size_t i = static_cast<std::size_t>(ev - EV_EXTRA);
        if (i < m.Extra_Buttons.size() && m.Extra_Buttons[i].callback) m.Extra_Buttons[i].callback();
        Nad_Apply_EC0_Factors();
    } else if (ev >= EV_TREE && Nchw_Tree_State().Nchw_Tree) {
        updateTreeView(Nchw_Tree_State().Nchw_Tree, 0, 0, ev);
    }
}

// The record arrives untyped and is cast according to its kind: 1 check, 2 extremisation, 3
// collective, 4 generation rule. The sender must pass a matching pair, since the cast checks
// nothing.
void Notify_Redraw(int kind, void* record) {
    if (kind == 1) Show_Nchw_Panel(static_cast<Nchw*>(record));
    if (kind == 2) Show_Extr_Panel(static_cast<NchwExtr*>(record));
    if (kind == 3) Show_Lkom_Panel(static_cast<NchwLkom*>(record));
    if (kind == 4) Show_Lkom_Gen_Panel(static_cast<NchwLkomGenRule*>(record));
}
// A refilled rule matters to the sheet only if it is the one on show; other rules, and null, leave
// the panel alone.
void Notify_Refill(NchwExtr* rule) {
    using namespace nchw_manager;
    if (rule && rule == M().Cur_Nchw_Extr) Show_Extr_Panel(rule);
}
// Drops the current pointer to a record that is going away, so that the event handlers, which test
// these pointers, do not touch freed memory. The record is only compared by address here and never
// read.
void Notify_Freed(int kind, void* record) {
    using namespace nchw_manager;
    NchwModelState& m = M();
    if (kind == 1 && record == m.Cur_Nchw) m.Cur_Nchw = nullptr;
    if (kind == 2 && record == m.Cur_Nchw_Extr) m.Cur_Nchw_Extr = nullptr;
    if (kind == 3 && record == m.Cur_Nchw_Lkom) m.Cur_Nchw_Lkom = nullptr;
    if (kind == 4 && record == m.Cur_Nchw_Gen_Rule) m.Cur_Nchw_Gen_Rule = nullptr;
}

}  // namespace

// Lists the tree's visible rows from top to bottom, parent before children, and does not descend
// into a collapsed element. An expanded root with a collapsed child A and a child B gives root, A,
// B, whatever A contains. A null root gives an empty list.
std::vector<TreeElement*> Nchw_Tree_Rows(TreeElement* root) {
    std::vector<TreeElement*> rows;
    if (!root) return rows;
    // A lambda cannot name itself, so it receives itself as its first argument in order to
    // recurse.
    auto walk = [&](auto&& self, TreeElement* e) -> void {
        rows.push_back(e);
        if (!(e->item.state & TREE_EXPANDED)) return;
        for (const auto& c : e->children()) self(self, c.get());
    };
    walk(walk, root);
    return rows;
}

// Finds the row that lies step rows away from the given one. If that row is not visible, or is
// null, the first row is returned instead, so keyboard movement has a place to start. Beyond
// either end the result is null.
TreeElement* Nchw_Tree_Neighbour(TreeElement* root, TreeElement* from, int step) {
    const std::vector<TreeElement*> rows = Nchw_Tree_Rows(root);
    const auto at = std::find(rows.begin(), rows.end(), from);
    if (at == rows.end()) return rows.empty() ? nullptr : rows.front();
    // The index is signed, so a step of -1 from row 0 gives -1 and fails the range test instead of
    // wrapping to a huge unsigned value.
    const long i = (at - rows.begin()) + step;
    return i >= 0 && i < static_cast<long>(rows.size()) ? rows[static_cast<std::size_t>(i)] : nullptr;
}

void Nchw_Tree_Step(int step) {
    NchwTreeState& t = Nchw_Tree_State();
    if (!t.Nchw_Tree || !t.root) return;
    TreeElement* to = Nchw_Tree_Neighbour(t.root, getTreeViewSelection(t.Nchw_Tree), step);
    if (!to) return;
    showTreeViewElement(t.Nchw_Tree, to, 0);
    // The step is reported to the tree's handler as a check event, the same one the layout
    // registers for the tree, so the arrow keys switch panels without a path of their own.
    Nchw_Tree_Event(t.Nchw_Tree, to, TREE_EVENT_CHECK, 0);
}

// Runs the sheet from definition to clean-up and returns 1 for the regular end, or 0 if it was
// cancelled or could not start. What it replaces for the duration, namely tree colours,
// notifications and refresh hooks, is saved first and put back at the end. A new way out after the
// sheet is defined must go through that clean-up, not return directly.
int Nchw_Main_Sheet(NchwEditArgs* args) {
    using namespace nchw_manager;
    if (!Load_Nchw_Definitions()) return 0;
    NchwManagerState& s = S();
    NchwModelState& m = M();
    TreeColours saved_colours;
    getTreeViewColours(&saved_colours);
    const NchwEditArgs defaults;
    const NchwEditArgs& a = args ? *args : defaults;
    s.flags = a.flags;
    s.filter = a.filter;
    Nchw_Tree_State().Nchw_Type_Filter = a.filter;
    Nchw_Tree_State().Nchw_Tree_Selection = a.open;
    NchwGlobalSettings& g = Nchw_Global_Settings();
    // The mask 0x1e keeps bits 1 to 4, so 0x1f becomes 0x1e and a mask of 0x01 becomes 0, which
    // leaves the settings button inactive.
    if (s.flags & 0x40) g.sectionMask &= 0x1e;
    // A negative centre means that no position is known yet, so the sheet opens in the middle of
    // the screen. Later openings reuse the centre stored when the sheet was last closed.
    if (s.centre_x < 0) {
        s.centre_x = NPIXEL_X / 2;
        s.centre_y = NPIXEL_Y / 2;
    }
    int x1 = s.centre_x - 346, y1 = s.centre_y - 220, x2 = s.centre_x + 346, y2 = s.centre_y + 219;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The frame check receives the corners by address and may move them. The centre is worked out
    // again from the result, so that the displacement added on closing starts from the true
    // position.
    s.centre_x = (x1 + x2) / 2;
    s.centre_y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Verwaltung der Nachweise", 200, 1);
    s.x1 = s.base_x1 = x1;
    s.y1 = s.base_y1 = y1;
    s.open = true;
    Draw_Funny_Area_to_PS(4, x1 + 341, y1 + 71, x1 + 681, y1 + 426, 0);
    Add_Sheet_Picture("nchwbuts.bmp", x1 + 12, y1 + 40, -1, -1);
    Sh().area = Add_Scrollable_Area_to_PS(x1 + 80 + 263, y1 + 73, x1 + 80 + 599, y1 + 424, 1, 0, 336, 351,
                                          Paint_Panel, nullptr, 0);
    Define_Items();
    Add_Sheet_Picture("nchwrule.bmp", x1 + 80 + 375, y1 + 311, x1 + 80 + 500, y1 + 351, 192, 192, 192,
                      [] { return Nchw_Model_State().Cur_Nchw_Gen_Rule != nullptr; });
    Sheet& sh = Sh();
    sh.layout = TreeLayout{};
    sh.layout.words[1] = x1 + 11;
    sh.layout.words[2] = y1 + 71;
    sh.layout.words[3] = x1 + 332;
    sh.layout.words[4] = y1 + 427;
    // Events of the tree view are numbered from this code upward; Dispatch recognises them by it
    // and passes them to updateTreeView.
    sh.layout.words[9] = EV_TREE;
    // The small font: the checks' names with their standards fit the tree.
    sh.layout.words[0] |= 0x100;
    sh.layout.check_event = Nchw_Tree_Event;
    Set_Nchw_Tree_Images(&sh.layout);
    TreeColours colours = saved_colours;
    colours.words[0] = Nearest_Color_Index(255, 251, 240);
    setTreeViewColours(&colours);
    Nchw_Tree_State().Nchw_Tree_Exists = 1;
    Build_Nchw_Tree(1);
    if (Nchw_Tree_State().Nchw_Tree) activateTreeView(Nchw_Tree_State().Nchw_Tree, &sh.layout);
    Nad_Apply_EC0_Factors();
    // The previous receivers are kept because the manager takes over these notifications while it
    // is open. Its own functions work on the sheet's panels and must not stay registered after the
    // sheet is gone.
    NchwNotify saved_notify = Nchw_Notify();
    Nchw_Notify() = {Notify_Redraw, Notify_Refill, Notify_Freed};
    const NchwRefreshHooks saved_refresh = Nchw_Refresh_Hooks();
    Nchw_Refresh_Hooks().clear_tree = [] { Clear_Nchw_Tree(1); };
    Nchw_Refresh_Hooks().build_tree = [] { Build_Nchw_Tree(0); };
    Set_Windows_Break_Button(EV_CANCEL);
    Set_MoveButton_ReturnCode(EV_MOVED);
    Set_KeyboardBreakEvent_to_PS(EV_KEY);
    Set_ShortKeyOK_Returnvalue(EV_END);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    Activate_Prop_Sheet();
    // -1 means that the sheet is still running. A start condition that fails sets 0, which skips
    // the event loop but still passes through the whole clean-up.
    int result = -1;
    {
        int y = 120;
        for (const char* l : {"Da den einzelnen Nachweisen Extremierungen", "und Lastkollektive zugeordnet werden müssen,",
                              "die auf bestehende Einwirkungen und Lastfälle", "Bezug nehmen, ist es unbedingt sinnvoll,",
                              "zunächst Einwirkungen und Lastfälle komplett", "zu beschreiben.", "",
                              "Weitere Informationen zu diesem Themenbereich:", "siehe Online-Hilfe"})
            Text(290, y += 15, T(l));
        Refresh_Panel();
    }
    // Actions are tested before load cases: without actions the count of load cases is 0 as well,
    // and the message should name the first thing that is absent.
    if (Count_Actions() == 0) {
        Message({"Es sind aktuell", "(noch) keine", "Einwirkungen", "definiert!"});
        result = 0;
    } else if (Count_Load_Cases() == 0) {
        Message({"Es sind aktuell", "(noch) keine", "Lastfälle", "definiert!"});
        result = 0;
    }
    if (result < 0) {
        if (s.flags & 0x40) Snow_Above_1000m() = 0;
        TreeElement* sel = Nchw_Tree_State().shown;
        if (sel) Nchw_Tree_Event(Nchw_Tree_State().Nchw_Tree, sel, TREE_EVENT_CHECK, 0);
        else Show_Nchw_Hint_Panel();
        if (Nchw_List().empty()) Nchw_Global_Settings_Sheet();
    }
    while (result < 0) {
        // An automatic rule may not be deleted while the automatic rules are switched on. This is
        // worked out anew in each round, since the last event may have changed the current rule or
        // the settings, and it governs both the button and the Delete key.
        const bool auto_rule = m.Cur_Nchw_Extr && m.Cur_Nchw_Extr->autoClass != 0 && g.autoExtrRules != 0;
        const int delete_state = auto_rule || s.Nchw_Delete_Locked ? -1 : 1;
        // The state is compared first so that the panel is repainted only on a change and not
        // after each event.
        if (Activity_of_PS_Item(sh.it.b_delete) != delete_state) {
            Act(sh.it.b_delete, delete_state);
            Refresh_Panel();  // the bar's picture over the button again
        }
        Act(sh.it.b_comments, -1);
        const int ev = Edit_Prop_Sheet();
        if (ev == EV_CANCEL) result = 0;
        else if (ev == EV_END) result = 1;
        else if (ev == EV_KEY) {
            const int key = getkey();
            // Extended keys arrive as 256 plus the PC scan code: 83 is Delete, 72 arrow up and 80
            // arrow down. The key does not pass through the button, so the locks have to be tested
            // here again.
            if (key == 256 + 83 && !s.Nchw_Delete_Locked && !auto_rule) Delete_Current_Nchw_Object();
            if (key == 256 + 72 || key == 256 + 80) Nchw_Tree_Step(key == 256 + 72 ? -1 : 1);
        } else Dispatch(ev);
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // The distance the sheet was dragged is added to the stored centre, so the next opening
    // appears where this one was left.
    s.centre_x += dx;
    s.centre_y += dy;
    if (result == 1) Check_Lkom_Limit();
    // The selection is copied before the panels and the tree are taken down and written back
    // afterwards, so the teardown cannot affect what the next opening or the caller finds.
    const auto remembered = Nchw_Tree_State().Nchw_Tree_Selection;
    if (m.Cur_Nchw) Clear_Nchw_Panel();
    if (m.Cur_Nchw_Extr) Clear_Extr_Panel();
    if (m.Cur_Nchw_Lkom) Clear_Lkom_Panel();
    if (m.Cur_Nchw_Gen_Rule) Clear_Lkom_Gen_Panel();
    if (Nchw_Tree_State().Nchw_Tree) deactivateTreeView(Nchw_Tree_State().Nchw_Tree);
    Clear_Nchw_Tree(0);
    Delete_Nchw_Tree();
    // The view area's handle is stored in the sheet's items, so it is released before the items
    // are reset below. The reset itself waits until the sheet is undefined, because its fields
    // point into the same object.
    Undefine_View_Area(sh.it.c_info);
    Undefine_Prop_Sheet();
    Nchw_Tree_State().Nchw_Tree_Exists = 0;
    Nchw_Tree_State().Nchw_Tree_Selection = remembered;
    setTreeViewColours(&saved_colours);
    Nchw_Notify() = saved_notify;
    // Only the two members replaced above are restored one by one; a change made to other refresh
    // hooks while the sheet was open is kept.
    Nchw_Refresh_Hooks().clear_tree = saved_refresh.clear_tree;
    Nchw_Refresh_Hooks().build_tree = saved_refresh.build_tree;
    s.open = false;
    sh = Sheet{};
    // The caller learns the last selection only after a regular end; on cancel its arguments stay
    // as they were passed in.
    if (args && result == 1) {
        args->open[0] = remembered[0];
        args->open[1] = remembered[1];
        args->open[2] = remembered[2];
    }
    // The filter came from the caller's arguments and is not kept beyond this call, so neither the
    // manager nor the tree goes on using it after the return.
    s.filter = nullptr;
    Nchw_Tree_State().Nchw_Type_Filter = nullptr;
    return result;
}

// Without arguments the defaults of NchwEditArgs apply and no selection is handed back.
int Run_Nchw_Manager() { return Nchw_Main_Sheet(nullptr); }
