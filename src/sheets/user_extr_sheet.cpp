// The sheet "Generierung benutzerdefinierter Extremierungsvorschriften": the
// engineer chooses the superposition rule, the basis (actions or load cases),
// the kind of check, the combination type or the γG variant and marks the
// actions or load cases taking part; the generate button stores the settings in
// the extremisation rule and replaces its rows by the user-defined rows of
// those settings.

#include "sheets/user_extr_sheet.h"

#include <algorithm>
#include <string>

#include "checkset/nchw_util.h"
#include "checkset/sheet_pictures.h"
#include "combination/factor_rows.h"
#include "combination/selection_lists.h"
#include "combination/user_rules.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheets/comb_list_view.h"
#include "sheets/dialog_pictures.h"
#include "sheets/sheet_place.h"

namespace {

// The first four codes belong to the sheet's own lists. The standard button keeps the shared code
// CS_STANDARD, and every code not handled here goes on to Comb_Sheet_Event.
enum : int { EV_USER_RULE = 1, EV_USER_BASIS = 2, EV_USER_KIND = 3, EV_USER_COMB = 4, EV_USER_STANDARD = CS_STANDARD };

constexpr int kUserExtrWidth = 592, kUserExtrHeight = 344;

// Inverse of 1 << i for the one-bit codes of the rule: code 4 with top 2 gives index 2. A code of
// 0, one with several bits such as 3, or one beyond top falls back to index 0.
int Index_Of_Code(int code, int top) {
    for (int i = 0; i <= top; ++i)
        if (code == (1 << i)) return i;
    return 0;
}

}  // namespace

// The state lives as long as the program, so the sheet reopens where it was last closed.
UserExtrSheetState& User_Extr_Sheet_State() {
    static UserExtrSheetState s;
    return s;
}
void Reset_User_Extr_Sheet() { User_Extr_Sheet_State() = UserExtrSheetState{}; }

bool User_Extr_Allowed(const NchwType* type, int list, int index) { return Check_Type_Allows(type, list, index); }

UserExtrActivity User_Extr_Activity(const NchwType* type, const UserExtrChoice& c) {
    UserExtrActivity a;
    // 16 and 32 are 1 << 4 and 1 << 5; a type carrying either bit has its basis fixed. Without a
    // type the basis stays free.
    a.basis = type && (type->rule & (16 | 32)) ? -2 : 1;
    const bool din_ec = c.rule == 0 || c.rule == 1;
    a.kind = din_ec ? 1 : -3;
    // The combination list needs kind 1 and the gamma list kind 0, so the two are never active
    // together.
    a.comb = din_ec && c.kind == 1 ? 1 : -3;
    a.gamma = c.rule == 0 && c.kind == 0 ? 1 : -3;
    return a;
}

// Turns the stored codes into list indices; User_Extr_Store is the way back. Values outside the
// lists are brought into range, so the lists always start on an existing entry.
UserExtrChoice User_Extr_Open_Choice(const NchwExtr& r) {
    UserExtrChoice c;
    c.rule = Index_Of_Code(r.rule, 5);
    c.basis = r.basis ? 1 : 0;
    c.kind = r.checkKind == 2 ? 1 : 0;
    c.comb = Index_Of_Code(r.combination, 2);
    // A stored 5 becomes 2, a stored -1 becomes 0.
    c.gamma = std::clamp(r.extra[0], 0, 2);
    return c;
}

// Sets the marks of both lists whatever the basis, so that they agree when the user switches it. A
// rule without rows clears them all.
void User_Extr_Marks_From_Rows(const NchwExtr& r) {
    CombListState& s = Comb_List_State();
    auto in_rows = [&](int number) {
        return std::any_of(r.rows.begin(), r.rows.end(), [&](const NchwExtrRow& x) { return x.number == number; });
    };
    auto& einw = s.Comb_Einw_List.entries;
    if (r.basis) {
        // Cleared first, because the loop below only ever sets an action's mark: one marked load
        // case is enough to mark its action.
        for (CombEinw& e : einw) e.selected = 0;
        for (CombLf& lf : s.Comb_Lf_List.entries) {
            lf.selected = in_rows(lf.number) ? 1 : 0;
            if (lf.selected)
                if (CombEinw* a = Comb_Lf_Action(lf)) a->selected = 1;
        }
    } else {
        for (CombEinw& e : einw) e.selected = in_rows(e.number) ? 1 : 0;
        for (CombLf& lf : s.Comb_Lf_List.entries) {
            const CombEinw* a = Comb_Lf_Action(lf);
            // On the basis of actions a load case follows its action; one without an action ends
            // up unmarked.
            lf.selected = a && in_rows(a->number) ? 1 : 0;
        }
    }
}

void User_Extr_Standard_Marks() {
    // Actions from category 99 upwards lose their mark, they do not keep it.
    for (CombEinw& e : Comb_List_State().Comb_Einw_List.entries) e.selected = e.category < 99 ? 1 : 0;
}

// Writes indices back as codes: rule 1, kind 1, comb 2 are stored as 2, 2 and 4. The old rows are
// dropped before the new ones are built.
void User_Extr_Store(const Nchw* check, NchwExtr& r, const UserExtrChoice& c) {
    r.rule = 1 << c.rule;
    r.basis = c.basis;
    r.checkKind = c.kind + 1;
    r.combination = 1 << c.comb;
    r.extra[0] = c.gamma;
    r.rows.clear();
    CombCheck cc;
    // Without a check or type, cc.type keeps its defaults and the rows are still built.
    if (check && check->type) {
        cc.type.id = check->type->id;
        cc.type.option_mask = check->type->extrMask;
        cc.type.kind_of_check = check->type->stdCheckKind;
        cc.type.combination_type = check->type->stdCombination;
        cc.type.rule = check->type->stdRule;
    }
    // cc holds only a pointer to this local, so it must outlive the call of Build_User_Extr_Rows.
    const NchwParam param = Settings_To_NchwParam();
    cc.param = &param;
    UserExtrSettings s;
    s.rule = r.rule;
    s.basis = c.basis ? EXTR_BASIS_LOAD_CASES : EXTR_BASIS_ACTIONS;
    s.kind_of_check = r.checkKind;
    s.combination_type = r.combination;
    s.gamma_g_variant = c.gamma;
    for (const ExtrFactorRow& x : Build_User_Extr_Rows(cc, s))
        r.rows.push_back({x.number, x.psi_dom, x.psi_sub, x.gamma_sup, x.gamma_inf});
}

int Edit_User_Extr_Rule_Sheet(Nchw* check, NchwExtr* rule) {
    if (!rule) return 0;
    const NchwType* type = check ? check->type : nullptr;
    UserExtrSheetState& st = User_Extr_Sheet_State();
    const SheetFrame frame = Place_Sheet_At_Centre(st.centre_x, st.centre_y, kUserExtrWidth, kUserExtrHeight);
    int x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;

    // The lists write straight into c; the rule itself stays untouched until the sheet has closed.
    UserExtrChoice c = User_Extr_Open_Choice(*rule);
    // The last accepted choice, to which a refused entry returns.
    UserExtrChoice valid = c;
    User_Extr_Marks_From_Rows(*rule);
    CombListViewState& view = Comb_List_View();
    // Reset so that nothing of an earlier sheet's view carries over into this one.
    view = CombListViewState{};
    view.Comb_List_Basis = c.basis;
    view.Comb_List_Rows = 14;

    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Generierung benutzerdefinierter Extremierungsvorschriften", 60, 0);
    Comb_Sheet_Text(x1, y1, 17, 59, "Überlagerungsregel:");
    Comb_Sheet_Text(x1, y1, 17, 108, "Überlagerungsbasis:");
    Comb_Sheet_Text(x1, y1, 17, 157, "Nachweistyp:");
    Comb_Sheet_Text(x1, y1, 17, 206, "Kombinationstyp:");
    Comb_Sheet_Standard_Label(x1, y1, "alle Einstellungen");
    Draw_Funny_Line_to_PS(x1 + 17, y1 + 294, x1 + 178, y1 + 294, 1);
    auto heading = [&] {
        pxFgc(GetVURColor(-1));
        // The two headings differ in length, so the old one is painted over first.
        pxRect(x1 + 191, y1 + 46, x1 + 574, y1 + 63);
        const std::string t = Cp850(c.basis ? "Auswahl der an der Extremierung beteiligten Lastfälle"
                                             : "Auswahl der an der Extremierung beteiligten Einwirkungen");
        Pop_RFont(0x1000);
        pxFgc(BLACK_CI);
        pxText(x1 + 191, y1 + 59, t.c_str(), static_cast<int>(t.size()));
        Push_RFont();
    };
    const int l_rule = Add_Stringlist_to_PS(x1 + 17, y1 + 66, 1, EV_USER_RULE, 16, 6, 6, &c.rule);
    Fill_Allowed_Entries(type, l_rule, 0, {"DIN 1055-100", "Eurocode", "DIN 18800", "alte Norm", "DIN 1072", "Brückenbau"});
    const int l_basis = Add_Stringlist_to_PS(x1 + 17, y1 + 115, 1, EV_USER_BASIS, 16, 2, 2, &c.basis);
    Fill_Allowed_Entries(type, l_basis, -1, {"Einwirkungen", "Lastfälle"});
    const CombSheetLists lists = Add_Check_Kind_Lists(type, x1, y1, EV_USER_KIND, EV_USER_COMB, &c.kind, &c.comb, &c.gamma);
    const int l_kind = lists.kind, l_comb = lists.comb, l_gamma = lists.gamma;

    Add_Comb_Sheet_Area_And_Buttons(x1, y1, "Extremierungstabelle\nentsprechend der\naktuellen Einstellungen\nerzeugen");
    // Depends on the rule and the kind, hence run at the start and after each accepted change.
    auto activities = [&] {
        const UserExtrActivity a = User_Extr_Activity(type, c);
        Change_Activity_PS(l_basis, a.basis);
        Change_Activity_PS(l_kind, a.kind);
        Change_Activity_PS(l_comb, a.comb);
        Change_Activity_PS(l_gamma, a.gamma);
    };
    activities();
    Activate_Prop_Sheet();
    // Drawn directly instead of being added as a sheet item, so it follows the activation and is
    // repeated whenever the basis changes.
    heading();
    bool store = false;
    for (bool open = true; open;) {
        const int ev = Edit_Comb_Sheet();
        // A forbidden entry is refused and the previous choice comes back.
        auto take = [&](int list, int which, int& chosen, int& previous) {
            if (User_Extr_Allowed(type, which, chosen)) {
                previous = chosen;
                activities();
            } else {
                Show_Not_Allowed_Message(type);
                chosen = previous;
                Change_Activity_PS(list, 1);
            }
        };
        switch (ev) {
            case EV_USER_RULE: take(l_rule, 0, c.rule, valid.rule); break;
            case EV_USER_KIND: take(l_kind, 1, c.kind, valid.kind); break;
            case EV_USER_COMB: take(l_comb, 2, c.comb, valid.comb); break;
            case EV_USER_BASIS:
                // The view must know the new basis before the list is redrawn.
                view.Comb_List_Basis = c.basis;
                heading();
                Redraw_Comb_Selection_List();
                break;
            case EV_USER_STANDARD:
                c.basis = rule->stdBasis ? 1 : 0;
                // `valid` moves along, so that a later refusal returns to the standard values and
                // not to the choice before them.
                c.kind = valid.kind = rule->stdCheckKind == 2 ? 1 : 0;
                c.comb = valid.comb = Index_Of_Code(rule->stdCombination, 2);
                c.rule = valid.rule = Index_Of_Code(rule->rule, 5);
                c.gamma = 0;
                activities();
                User_Extr_Standard_Marks();
                view.Comb_List_Basis = c.basis;
                heading();
                Redraw_Comb_Selection_List();
                break;
            // Receives `store` and `open` to change: `open` ends the loop, `store` decides whether
            // the rule is written.
            default: Comb_Sheet_Event(ev, "XNCHW_UDEFEXTR", store, open); break;
        }
    }
    Close_Comb_Sheet(st.centre_x, st.centre_y);
    // The rows are built from the marks as the user left them, so nothing may reset the selection
    // lists before this call.
    if (store) User_Extr_Store(check, *rule, c);
    return 0;
}
