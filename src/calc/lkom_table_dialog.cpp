// The sheet "Programmgestütze Erzeugung von Lastkollektiv-Tabellen": the
// engineer picks a superposition rule, the leading action (or main versus
// secondary combination), the check and combination kind or the γ(G) variant
// and the load cases taking part; the generate button stores the settings in
// the collective and replaces its rows by the factor rows of those settings.

#include "calc/lkom_table_dialog.h"

#include <algorithm>
#include <string>

#include "base/small_helpers.h"
#include "calc/comb_list_view.h"
#include "calc/lkom_gen_adapter.h"
#include "calc/dialog_pictures.h"
#include "calc/sheet_place.h"
#include "checkset/sheet_pictures.h"
#include "calc/lkom_gen.h"
#include "calc/lkom_table_rows.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Codes that Edit_Prop_Sheet hands back to the loop of Lkom_Table_Dialog. The lists for leading
// action, gamma variant and main/secondary combination are registered with 0 instead, so a pick
// there has no case of its own; their variables are read when the rows are generated.
enum : int { EV_RULE = 1, EV_KIND = 3, EV_COMB = 4, EV_AREA = 5, EV_MOVED = 6, EV_STANDARD = 20, EV_CANCEL = 30,
             EV_HELP = 31, EV_GENERATE = 32 };

constexpr int kWidth = 592, kHeight = 344;

// Takes the list index of a rule, not its bit. For 0, 1, 4 and 5 the collective's basis is an
// action index; for 2 and 3 it is the 0/1 choice between main and secondary combination. Opening
// and storing must both ask this function, or basis would be read in the wrong sense.
bool Lead_Rule(int rule) { return rule == 0 || rule == 1 || rule == 4 || rule == 5; }

// Turns a rule bit into its list index: 4 gives 2, and a mask with several bits such as 12 gives
// 3. An input of 0 gives 0, the same as bit 0, and bit 31 is not looked at.
int Highest_Bit(int bits) {
    int i = 0;
    for (int k = 0; k < 31; ++k)
        if (bits & (1 << k)) i = k;
    return i;
}

void Text(int x0, int y0, int x, int y, const char* utf8, int font = 0x1000) {
    Draw_Funny_Text_to_PS(x0 + x, y0 + y, Cp850(utf8).c_str(), font, 0);
}

// Measures in font 0x1002 because the label it positions is drawn in that font; a width taken in
// another font would shift the doubled word. The two font calls bracket the measurement and have
// to stay paired.
int Small_Text_Width(const char* utf8) {
    Pop_RFont(0x1002);
    const int w = Text_Width(Cp850(utf8));
    Push_RFont();
    return w;
}

// Folds every mode other than 2 into 1, so the callers need to test for 2 alone.
int Imperfection_Mode(const NchwType* type) {
    return Lkom_Imperfection_Mode(type) == 2 ? 2 : 1;
}

}  // namespace

// One instance for the whole program run: the centre kept here lets the sheet reopen where it was
// last closed.
LkomTableDialogState& Lkom_Table_Dialog_State() {
    static LkomTableDialogState s;
    return s;
}
void Reset_Lkom_Table_Dialog() { Lkom_Table_Dialog_State() = LkomTableDialogState{}; }

// comb, gamma and main are mutually exclusive by these conditions, which matters because their
// three lists occupy the same place on the sheet. Rule 0 with kind 0 enables gamma, rule 0 or 1
// with kind 1 enables comb, rule 2 enables main; rule 3 enables none of the five.
LkomTableActivity Lkom_Table_Activity(int rule, int kind) {
    LkomTableActivity a;
    const bool din_ec = rule == 0 || rule == 1;
    a.lead = Lead_Rule(rule) ? 1 : 0;
    a.kind = din_ec ? 1 : 0;
    a.comb = din_ec && kind == 1 ? 1 : 0;
    a.gamma = rule == 0 && kind == 0 ? 1 : 0;
    a.main = rule == 2 ? 1 : 0;
    return a;
}

// Maps list entries to actions: the position in the result is the entry in the dialog's list, the
// value is the index into Comb_Einw_List. With categories 1, 2, 4 the result is {1, 2}, so entry 0
// stands for action 1. Category 1, whose gamma depends on favourable or unfavourable, cannot lead.
std::vector<int> Lkom_Table_Lead_Actions() {
    std::vector<int> out;
    const auto& e = Comb_List_State().Comb_Einw_List.entries;
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i].category > 1) out.push_back(static_cast<int>(i));
    return out;
}

// Inverse of Lkom_Table_Store: the stored bits become list indices, clamped so that odd values
// still select an existing entry. A basis that is no longer among the leading actions gives lead
// -1.
LkomTableChoice Lkom_Table_Open_Choice(const NchwLkom& l) {
    LkomTableChoice c;
    c.rule = l.rule <= 1 ? 0 : std::min(5, Highest_Bit(l.rule));
    if (Lead_Rule(c.rule)) {
        const std::vector<int> leads = Lkom_Table_Lead_Actions();
        const auto it = std::find(leads.begin(), leads.end(), l.basis);
        c.lead = it == leads.end() ? -1 : static_cast<int>(it - leads.begin());
    } else {
        c.main = std::clamp(l.basis, 0, 1);
    }
    c.kind = std::clamp(l.checkKind / 2, 0, 1);
    // Halving maps the bits 1, 2, 4 to the indices 0, 1, 2, since 1 / 2 is 0 in integer division.
    // The same works for the check kind with the bits 1 and 2.
    c.comb = std::clamp(l.combination / 2, 0, 2);
    c.gamma = std::clamp(l.extra[0], 0, 2);
    return c;
}

// Rebuilds the marks of the shared selection lists from the collective's rows, so the sheet opens
// with the load cases of the last generation. A load case without a row becomes unselected and
// unfavourable. Without imperfections their marks stay as they were.
void Lkom_Table_Marks_From_Rows(const NchwLkom& l, bool imperfections) {
    CombListState& s = Comb_List_State();
    for (CombLf& lf : s.Comb_Lf_List.entries) {
        lf.selected = 0;
        lf.unfavourable = 1;
        for (const NchwLkomRow& r : l.rows)
            if (r.number == lf.number) {
                lf.selected = 1;
                lf.unfavourable = r.refKind;
                break;
            }
    }
    if (!imperfections) return;
    for (CombImperf& m : s.Comb_Imperf_List.entries) {
        m.selected = 0;
        // Imperfections are stored with a negated number, so row -3 marks imperfection 3 and
        // cannot be mistaken for load case 3.
        for (const NchwLkomRow& r : l.rows)
            if (r.number == -m.number) m.selected = 1;
    }
}

// Tests the bit of a list entry in the check type's mask: a rule mask of 5 allows the entries 0
// and 2. The order of the entries in the dialog's lists must therefore equal the bit order. A
// missing type or an index of -1 is not allowed.
bool Lkom_Table_Allowed(const NchwType* type, int list, int index) {
    if (!type || index < 0) return false;
    const int mask = list == 0 ? type->rule : list == 1 ? type->checkKind : type->combination;
    return ((mask >> index) & 1) != 0;
}

// Writes the settings as bits first, because the row builder is called with the stored values,
// then replaces the rows. The selected load cases do not come from the arguments but from the
// marks in the shared selection lists.
void Lkom_Table_Store(const NchwType* type, NchwLkom& l, const LkomTableChoice& c) {
    l.rule = 1 << c.rule;
    l.checkKind = 1 << c.kind;
    l.combination = 1 << c.comb;
    l.extra[0] = c.gamma;
    if (Lead_Rule(c.rule)) {
        const std::vector<int> leads = Lkom_Table_Lead_Actions();
        // The list position is translated to the action index. With no valid entry, lead -1 or an
        // empty list, basis becomes 0.
        l.basis = c.lead >= 0 && c.lead < static_cast<int>(leads.size()) ? leads[static_cast<std::size_t>(c.lead)] : 0;
    } else {
        l.basis = c.main;
    }
    l.rows.clear();
    LkomTableState& st = Lkom_Table_State();
    // The bridge rules yield no rows unless an owner is set, so it is set just for this build and
    // cleared right after it.
    st.Lkom_Table_Owner = l.owner;
    int n = 0;
    l.rows = Build_Lkom_Table_Rows(type, &n, l.rule, l.basis, l.checkKind, l.combination, l.extra[0]);
    st.Lkom_Table_Owner = nullptr;
    l.rows.resize(static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(l.rows.size()))));
}

// Runs the sheet modally on a working copy of the settings. The collective itself is written after
// the loop and just for the generate button; cancelling leaves it untouched, although the marks in
// the shared selection lists may have changed. A null collective does nothing.
void Lkom_Table_Dialog(const NchwType* type, NchwLkom* lkom) {
    if (!lkom) return;
    LkomTableDialogState& st = Lkom_Table_Dialog_State();
    const SheetFrame frame = Place_Sheet_At_Centre(st.centre_x, st.centre_y, kWidth, kHeight);
    int x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;

    LkomTableChoice c = Lkom_Table_Open_Choice(*lkom);
    // Holds the last accepted rule, kind and combination. The lists write straight into c, so when
    // an event arrives the old value is already gone and a refused pick has to be restored from
    // here.
    LkomTableChoice valid = c;
    const int imperf_mode = Imperfection_Mode(type);
    // Lkom_table_rows.cpp reads this mode to decide whether imperfections get rows and which gamma
    // tables apply, so it must be set before anything is generated.
    Lkom_Gen_State().Comb_List_Imperf_Mode = imperf_mode;
    Lkom_Table_Marks_From_Rows(*lkom, imperf_mode == 2);
    CombListViewState& view = Comb_List_View();
    view = CombListViewState{};
    view.Comb_List_Basis = 1;
    view.Comb_List_Rule = c.rule;
    view.symbols = 1;
    view.imperfections = imperf_mode == 2 ? 1 : 0;
    view.Comb_List_Rows = 14;

    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, Cp850("Programmgestütze Erzeugung von Lastkollektiv-Tabellen").c_str(), 60, 0);
    Text(x1, y1, 17, 59, "Überlagerungsregel:");
    Text(x1, y1, 17, 108, "führende Einwirkung:");
    Text(x1, y1, 17, 157, "Nachweistyp:");
    Text(x1, y1, 17, 206, "Kombinationstyp:");
    Text(x1, y1, 191, 59, "Auswahl der am Lastkollektiv beteiligten Lastfälle");
    // The label of the standard button in the small font: in the sheet font
    // it would run under the button at x 144. "Standard" is drawn once more
    // one pixel to the left, which makes it bold.
    Text(x1, y1, 19, 260, "Grundeinstellungen", 0x1002);
    Text(x1, y1, 19, 275, "auf Standard setzen", 0x1002);
    Text(x1, y1, 19 + Small_Text_Width("auf ") - 1, 275, "Standard", 0x1002);
    Draw_Funny_Line_to_PS(x1 + 17, y1 + 290, x1 + 178, y1 + 290, 1);

    // Entries the check type does not allow are shown in red but stay in the list; picking one is
    // refused later in the event loop. A negative which skips the test and leaves all entries
    // black.
    auto fill = [&](int list, int which, std::initializer_list<const char*> entries) {
        int i = 0;
        for (const char* e : entries) {
            const int colour = which < 0 || Lkom_Table_Allowed(type, which, i) ? BLACK_CI : RED_CI;
            Fill_Stringlist_of_PS(list, colour, Cp850(e).c_str());
            ++i;
        }
    };
    const int l_rule = Add_Stringlist_to_PS(x1 + 17, y1 + 66, 1, EV_RULE, 16, 6, 6, &c.rule);
    fill(l_rule, 0, {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch", "DIN 1072", "Brückenbau"});
    const std::vector<int> leads = Lkom_Table_Lead_Actions();
    // Bound to the list in place of c.lead and copied back just before storing. It is a position
    // in leads, not an action index.
    int lead_entry = c.lead;
    const int l_lead = Add_Stringlist_to_PS(x1 + 17, y1 + 115, 1, 0, 16, 8, std::max<int>(1, leads.size()), &lead_entry);
    for (int a : leads)
        Fill_Stringlist_of_PS(l_lead, BLACK_CI, Comb_List_State().Comb_Einw_List.entries[static_cast<std::size_t>(a)].text.c_str());
    // Keeps one blank entry in the list, matching the minimum of 1 passed as its entry count.
    // Choosing it is harmless because the store step checks the position against the empty leads.
    if (leads.empty()) Fill_Stringlist_of_PS(l_lead, BLACK_CI, " ");
    const int l_kind = Add_Stringlist_to_PS(x1 + 17, y1 + 164, 1, EV_KIND, 16, 4, 2, &c.kind);
    fill(l_kind, 1, {"Tragfähigkeit", "Gebrauchstauglichkeit"});
    const int l_comb = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, EV_COMB, 16, 4, 3, &c.comb);
    fill(l_comb, 2, {"selten", "häufig", "quasiständig"});
    const int l_gamma = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, 0, 16, 4, 3, &c.gamma);
    // These strings start with a raw byte already in the target code page and therefore bypass
    // Cp850, which takes UTF-8. The order of the entries is the variant number, 0 to 2, that
    // selects the gamma tables.
    for (const char* g : {"(G) = 1.00 / 1.35", "(G) = 0.90 / 1.10", "(G) = 0.95 / 1.05"})
        Fill_Stringlist_of_PS(l_gamma, BLACK_CI, (std::string("\xC0") + g).c_str());
    const int l_main = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, 0, 16, 4, 2, &c.main);
    fill(l_main, -1, {"Hauptkombination", "Nebenkombination"});

    Draw_Funny_Area_to_PS(4, x1 + 191, y1 + 66, x1 + 574, y1 + 311, 0);
    Add_Comb_List_Area(x1 + 193, y1 + 68, x1 + 572, y1 + 309, EV_AREA);
    Picture_Button(x1 + 144, y1 + 250, 32, 25, EV_STANDARD, nullptr);
    Picture_Button(x1 + 16, y1 + 301, 40, 25, EV_CANCEL, "abbrechen");
    Picture_Button(x1 + 64, y1 + 301, 40, 25, EV_HELP, "Hilfe");
    Picture_Button(x1 + 112, y1 + 301, 64, 25, EV_GENERATE,
                   "Lastkollektiv\nentsprechend der\naktuellen Einstellungen\nerzeugen");
    Add_Sheet_Picture("nchwexud.bmp", x1 + 16, y1 + 250, x1 + 200, y1 + 350);
    Set_Windows_Break_Button(EV_CANCEL);
    Set_MoveButton_ReturnCode(EV_MOVED);
    Connect_Menue_to_Property_Sheet(Comb_List_Menu());

    // Has to run after each change of rule or kind, as these two decide which other lists can be
    // used. A change of the combination kind has no influence on it.
    auto activities = [&] {
        const LkomTableActivity a = Lkom_Table_Activity(c.rule, c.kind);
        Change_Activity_PS(l_lead, a.lead);
        Change_Activity_PS(l_kind, a.kind);
        Change_Activity_PS(l_comb, a.comb);
        Change_Activity_PS(l_gamma, a.gamma);
        Change_Activity_PS(l_main, a.main);
    };
    activities();
    Activate_Prop_Sheet();
    bool store = false;
    for (bool open = true; open;) {
        const int ev = Edit_Prop_Sheet();
        {
            // Done before the event is handled, so that a moved sheet carries the list view along
            // and EV_AREA below works with current coordinates.
            int mx = 0, my = 0;
            Prop_Sheet_Displacement(&mx, &my);
            Comb_List_View_Follow(mx, my);
        }
        switch (ev) {
            case EV_RULE:
                if (Lkom_Table_Allowed(type, 0, c.rule)) {
                    valid.rule = c.rule;
                    activities();
                    view.Comb_List_Rule = c.rule;
                    Redraw_Comb_Selection_List();
                } else {
                    Show_Not_Allowed_Message(type);
                    c.rule = valid.rule;
                    Change_Activity_PS(l_rule, 1);
                }
                break;
            case EV_KIND:
                if (Lkom_Table_Allowed(type, 1, c.kind)) {
                    valid.kind = c.kind;
                    activities();
                } else {
                    Show_Not_Allowed_Message(type);
                    c.kind = valid.kind;
                    Change_Activity_PS(l_kind, 1);
                }
                break;
            case EV_COMB:
                if (Lkom_Table_Allowed(type, 2, c.comb)) {
                    valid.comb = c.comb;
                } else {
                    Show_Not_Allowed_Message(type);
                    c.comb = valid.comb;
                    Change_Activity_PS(l_comb, 1);
                }
                break;
            case EV_AREA:
                Track_Comb_List_Selection(view.x1, view.y1, view.x2, view.y2);
                break;
            case EV_STANDARD:
                // Rule comes from the collective's stored rule, kind and combination from its std
                // fields; a stdCombination of 4 gives entry 2. valid is set along with c so that a
                // later refusal falls back to these values. The leading action and the marked load
                // cases stay as they are.
                c.rule = valid.rule = lkom->rule <= 1 ? 0 : std::min(5, Highest_Bit(lkom->rule));
                c.kind = valid.kind = std::clamp(lkom->stdCheckKind / 2, 0, 1);
                c.comb = valid.comb = std::clamp(lkom->stdCombination / 2, 0, 2);
                c.gamma = 0;
                activities();
                view.Comb_List_Rule = c.rule;
                Redraw_Comb_Selection_List();
                break;
            case EV_HELP: Helpview("XNCHW_UDEFLKOM"); break;
            case EV_GENERATE: store = true; open = false; break;
            case EV_CANCEL: open = false; break;
            default:
                // A negative code closes the sheet without storing. Others, such as EV_MOVED, need
                // nothing more because the displacement was already followed above.
                if (ev < 0) open = false;
                break;
        }
    }
    // Runs on every way of closing and before the sheet is undefined, so the next opening starts
    // from the moved position.
    Follow_Sheet_Displacement(st.centre_x, st.centre_y);
    Undefine_Prop_Sheet();
    view.area = 0;
    if (!store) return;
    c.lead = lead_entry;
    Lkom_Table_Store(type, *lkom, c);
}
