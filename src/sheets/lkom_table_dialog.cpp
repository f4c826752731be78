// The sheet "Programmgestütze Erzeugung von Lastkollektiv-Tabellen": the
// engineer picks a superposition rule, the leading action (or main versus
// secondary combination), the check and combination kind or the γ(G) variant
// and the load cases taking part; the generate button stores the settings in
// the collective and replaces its rows by the factor rows of those settings.

#include "sheets/lkom_table_dialog.h"

#include <algorithm>
#include <string>

#include "base/small_helpers.h"
#include "calc/lkom_gen.h"
#include "calc/lkom_gen_adapter.h"
#include "calc/lkom_table_rows.h"
#include "checkset/sheet_pictures.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheets/comb_list_view.h"
#include "sheets/dialog_pictures.h"
#include "sheets/sheet_place.h"

namespace {

// Values the switch in the dialog loop tells apart. The lists for leading action and main
// combination are created with 0 in this place and have no case there; their choice is simply read
// when storing.
enum : int { EV_TABLE_RULE = 1, EV_TABLE_KIND = 3, EV_TABLE_COMB = 4, EV_TABLE_STANDARD = CS_STANDARD };

constexpr int kTableDialogWidth = 592, kTableDialogHeight = 344;

// Decides what `basis` means: an index into the action list for these rules, the main or secondary
// choice for rules 2 and 3. Opening and storing must both ask this function, or a stored index
// would be read as the other kind.
bool Lead_Rule(int rule) { return rule == 0 || rule == 1 || rule == 4 || rule == 5; }

// Turns a rule bit back into its list index: 8 gives 3, and with several bits set the highest
// wins, so 20 gives 4. Zero yields 0, the same as bit 0 does.
int Highest_Bit(int bits) {
    int i = 0;
    for (int k = 0; k < 31; ++k)
        if (bits & (1 << k)) i = k;
    return i;
}

int Imperfection_Mode(const NchwType* type) {
    return Lkom_Imperfection_Mode(type) == 2 ? 2 : 1;
}

}  // namespace

LkomTableDialogState& Lkom_Table_Dialog_State() {
    static LkomTableDialogState s;
    return s;
}
void Reset_Lkom_Table_Dialog() { Lkom_Table_Dialog_State() = LkomTableDialogState{}; }

// Rule 0 with kind 0 opens lead, kind and gamma; with kind 1 comb takes the place of gamma. Rule 1
// never opens gamma, rules 4 and 5 leave only lead, rule 2 only main, and rule 3 none of them.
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

// Translates list entries into action indexes: categories 1, 2, 3, 1, 4 give {1, 2, 4}, so entry 2
// stands for action 4. Filling the list, opening and storing all rely on this same order.
std::vector<int> Lkom_Table_Lead_Actions() {
    std::vector<int> out;
    const auto& e = Comb_List_State().Comb_Einw_List.entries;
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i].category > 1) out.push_back(static_cast<int>(i));
    return out;
}

// Reverses the encoding of Lkom_Table_Store and forces unexpected field values into the range of
// the lists, so that each index except lead is a valid entry.
LkomTableChoice Lkom_Table_Open_Choice(const NchwLkom& l) {
    LkomTableChoice c;
    c.rule = l.rule <= 1 ? 0 : std::min(5, Highest_Bit(l.rule));
    if (Lead_Rule(c.rule)) {
        const std::vector<int> leads = Lkom_Table_Lead_Actions();
        const auto it = std::find(leads.begin(), leads.end(), l.basis);
        // A stored action that is no longer among the leading ones opens with no entry selected.
        c.lead = it == leads.end() ? -1 : static_cast<int>(it - leads.begin());
    } else {
        c.main = std::clamp(l.basis, 0, 1);
    }
    // Halving maps the single bits onto indexes: 1 and 2 become 0 and 1, and for the combination
    // 1, 2 and 4 become 0, 1 and 2. The gamma variant is stored as a plain index and only needs
    // limiting.
    c.kind = std::clamp(l.checkKind / 2, 0, 1);
    c.comb = std::clamp(l.combination / 2, 0, 2);
    c.gamma = std::clamp(l.extra[0], 0, 2);
    return c;
}

// Writes into the shared selection lists, overwriting earlier marks. For a load case the first
// matching row decides, and its refKind becomes the unfavourable flag; imperfections are matched
// by their negated number.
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
        for (const NchwLkomRow& r : l.rows)
            if (r.number == -m.number) m.selected = 1;
    }
}

bool Lkom_Table_Allowed(const NchwType* type, int list, int index) { return Check_Type_Allows(type, list, index); }

// The settings go into the collective first because the row builder is called with those stored
// fields. Rule, kind and combination are stored as bits, so rule index 3 becomes 8, while gamma
// stays an index.
void Lkom_Table_Store(const NchwType* type, NchwLkom& l, const LkomTableChoice& c) {
    l.rule = 1 << c.rule;
    l.checkKind = 1 << c.kind;
    l.combination = 1 << c.comb;
    l.extra[0] = c.gamma;
    if (Lead_Rule(c.rule)) {
        const std::vector<int> leads = Lkom_Table_Lead_Actions();
        // Without a valid entry, as when no action can lead, basis becomes 0.
        l.basis = c.lead >= 0 && c.lead < static_cast<int>(leads.size()) ? leads[static_cast<std::size_t>(c.lead)] : 0;
    } else {
        l.basis = c.main;
    }
    l.rows.clear();
    LkomTableState& st = Lkom_Table_State();
    // The owner is published only for the duration of the build and must be set before the call,
    // since it is not among the arguments.
    st.Lkom_Table_Owner = l.owner;
    int n = 0;
    l.rows = Build_Lkom_Table_Rows(type, &n, l.rule, l.basis, l.checkKind, l.combination, l.extra[0]);
    st.Lkom_Table_Owner = nullptr;
    // The count is limited to the vector's size, so the resize can drop surplus rows but never
    // append empty ones.
    l.rows.resize(static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(l.rows.size()))));
}

// The lists edit a local copy of the choices, and the collective's own fields change only through
// Lkom_Table_Store at the end. The selection marks, by contrast, are shared state and are set as
// soon as the sheet opens.
void Lkom_Table_Dialog(const NchwType* type, NchwLkom* lkom) {
    if (!lkom) return;
    LkomTableDialogState& st = Lkom_Table_Dialog_State();
    const SheetFrame frame = Place_Sheet_At_Centre(st.centre_x, st.centre_y, kTableDialogWidth, kTableDialogHeight);
    int x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;

    LkomTableChoice c = Lkom_Table_Open_Choice(*lkom);
    // Last accepted choices. The lists write straight into c before the event arrives, so a
    // refused entry can be undone only from here.
    LkomTableChoice valid = c;
    const int imperf_mode = Imperfection_Mode(type);
    Lkom_Gen_State().Comb_List_Imperf_Mode = imperf_mode;
    Lkom_Table_Marks_From_Rows(*lkom, imperf_mode == 2);
    CombListViewState& view = Comb_List_View();
    // The view state is shared, so it is reset before this sheet's own values are entered, and
    // that happens before the sheet is built.
    view = CombListViewState{};
    view.Comb_List_Basis = 1;
    view.Comb_List_Rule = c.rule;
    view.symbols = 1;
    view.imperfections = imperf_mode == 2 ? 1 : 0;
    view.Comb_List_Rows = 14;

    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, Cp850("Programmgestütze Erzeugung von Lastkollektiv-Tabellen").c_str(), 60, 0);
    Comb_Sheet_Text(x1, y1, 17, 59, "Überlagerungsregel:");
    Comb_Sheet_Text(x1, y1, 17, 108, "führende Einwirkung:");
    Comb_Sheet_Text(x1, y1, 17, 157, "Nachweistyp:");
    Comb_Sheet_Text(x1, y1, 17, 206, "Kombinationstyp:");
    Comb_Sheet_Text(x1, y1, 191, 59, "Auswahl der am Lastkollektiv beteiligten Lastfälle");
    Comb_Sheet_Standard_Label(x1, y1, "Grundeinstellungen");
    Draw_Funny_Line_to_PS(x1 + 17, y1 + 290, x1 + 178, y1 + 290, 1);

    const int l_rule = Add_Stringlist_to_PS(x1 + 17, y1 + 66, 1, EV_TABLE_RULE, 16, 6, 6, &c.rule);
    Fill_Allowed_Entries(type, l_rule, 0, {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch", "DIN 1072", "Brückenbau"});
    const std::vector<int> leads = Lkom_Table_Lead_Actions();
    int lead_entry = c.lead;
    // The list gets room for at least one entry, matched below by a blank one when no action can
    // lead.
    const int l_lead = Add_Stringlist_to_PS(x1 + 17, y1 + 115, 1, 0, 16, 8, std::max<int>(1, leads.size()), &lead_entry);
    for (int a : leads)
        Fill_Stringlist_of_PS(l_lead, BLACK_CI, Comb_List_State().Comb_Einw_List.entries[static_cast<std::size_t>(a)].text.c_str());
    if (leads.empty()) Fill_Stringlist_of_PS(l_lead, BLACK_CI, " ");
    const CombSheetLists lists = Add_Check_Kind_Lists(type, x1, y1, EV_TABLE_KIND, EV_TABLE_COMB, &c.kind, &c.comb, &c.gamma);
    const int l_kind = lists.kind, l_comb = lists.comb, l_gamma = lists.gamma;
    const int l_main = Add_Stringlist_to_PS(x1 + 17, y1 + 213, 1, 0, 16, 4, 2, &c.main);
    Fill_Allowed_Entries(type, l_main, -1, {"Hauptkombination", "Nebenkombination"});

    Add_Comb_Sheet_Area_And_Buttons(x1, y1, "Lastkollektiv\nentsprechend der\naktuellen Einstellungen\nerzeugen");

    // Has to run after each change of rule or kind, the two inputs of Lkom_Table_Activity; a new
    // combination kind switches nothing.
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
        const int ev = Edit_Comb_Sheet();
        switch (ev) {
            case EV_TABLE_RULE:
                if (Lkom_Table_Allowed(type, 0, c.rule)) {
                    valid.rule = c.rule;
                    activities();
                    // The selection list keeps its own copy of the rule, which must be updated
                    // before the redraw.
                    view.Comb_List_Rule = c.rule;
                    Redraw_Comb_Selection_List();
                } else {
                    Show_Not_Allowed_Message(type);
                    c.rule = valid.rule;
                    Change_Activity_PS(l_rule, 1);
                }
                break;
            case EV_TABLE_KIND:
                if (Lkom_Table_Allowed(type, 1, c.kind)) {
                    valid.kind = c.kind;
                    activities();
                } else {
                    Show_Not_Allowed_Message(type);
                    c.kind = valid.kind;
                    Change_Activity_PS(l_kind, 1);
                }
                break;
            case EV_TABLE_COMB:
                if (Lkom_Table_Allowed(type, 2, c.comb)) {
                    valid.comb = c.comb;
                } else {
                    Show_Not_Allowed_Message(type);
                    c.comb = valid.comb;
                    Change_Activity_PS(l_comb, 1);
                }
                break;
            // Kind and combination return to the collective's standard fields, the rule to its
            // stored one and gamma to 0; leading action and main choice stay. `valid` moves along,
            // so a later refusal falls back to these values.
            case EV_TABLE_STANDARD:
                c.rule = valid.rule = lkom->rule <= 1 ? 0 : std::min(5, Highest_Bit(lkom->rule));
                c.kind = valid.kind = std::clamp(lkom->stdCheckKind / 2, 0, 1);
                c.comb = valid.comb = std::clamp(lkom->stdCombination / 2, 0, 2);
                c.gamma = 0;
                activities();
                view.Comb_List_Rule = c.rule;
                Redraw_Comb_Selection_List();
                break;
            default: Comb_Sheet_Event(ev, "XNCHW_UDEFLKOM", store, open); break;
        }
    }
    // Closing comes before the test of store, so the sheet is also taken down when nothing is to
    // be stored.
    Close_Comb_Sheet(st.centre_x, st.centre_y);
    if (!store) return;
    // The leading action was edited in its own variable and must be copied back before storing.
    c.lead = lead_entry;
    Lkom_Table_Store(type, *lkom, c);
}
