// The checks manager's commands: a new check, extremisation rule or load
// collective through its small dialog, and the deletion of the current one.
#include "checkset/checks_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "checkset/check_panels.h"
#include "checkset/checks_manager_sheet.h"
#include "checkset/check_settings_dialog.h"
#include "checkset/checks_tree.h"
#include "checkset/nchw_auto.h"
#include "checkset/type_description.h"
#include "checkset/type_dialog.h"
#include "combination/selection_lists.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"

// The names of the manager's sheet (nchw_manager) are taken in by the
// functions that use them: at file scope they would reach the library's
// other files compiled in the same unity batch.

// ---------------------------------------------------------------- new collectives and rules

int Nchw_Can_Take(const Nchw* c, int kind) {
    // Only bit 0 of the type's mask counts: a mask of 2 gives 0, a mask of 3 gives 1. A null check
    // or one without a type also gives 0, so after a result of 1 the caller may use c->type
    // without testing it.
    if (!c || !c->type) return 0;
    return ((kind == 1 ? c->type->extrMask : c->type->lkomMask) & 1) ? 1 : 0;
}

NchwNewTarget Nchw_New_Target(int kind) {
    using namespace nchw_manager;
    NchwNewTarget t;
    NchwModelState& m = M();
    // The candidate follows what is selected in the tree: the current check itself, else the check
    // owning the current rule, else the one owning the current collective. With none of these the
    // first check of the list is taken, and with an empty list the candidate stays null.
    t.candidate = m.Cur_Nchw                                     ? m.Cur_Nchw
                  : m.Cur_Nchw_Extr && m.Cur_Nchw_Extr->owner    ? m.Cur_Nchw_Extr->owner
                  : m.Cur_Nchw_Lkom && m.Cur_Nchw_Lkom->owner    ? m.Cur_Nchw_Lkom->owner
                  : !Nchw_List().empty()                        ? Nchw_List().front().get()
                                                                : nullptr;
    if (t.candidate && Nchw_Can_Take(t.candidate, kind)) {
        t.preselected = t.candidate;
    } else {
        // The candidate cannot take this kind, so the first check in list order that can is
        // preselected. If the loop finds none, preselected stays null, which New_Record_Dialog
        // answers with a message instead of a dialog.
        for (auto& c : Nchw_List())
            if (Nchw_Can_Take(c.get(), kind)) {
                t.preselected = c.get();
                break;
            }
    }
    // The number is worked out from the candidate's records even when another check is
    // preselected. New_Record_Dialog therefore tests the typed number again, against the records
    // of the check finally chosen.
    if (t.candidate) t.number = Next_Free_Number(Nchw_Record_Numbers(*t.candidate, kind == 1 ? 1 : 2));
    return t;
}

namespace {

// The screen point a dialog is centred on. A negative x means it has not been placed yet, and the
// first call then takes the middle of the screen.
struct DialogCentre {
    int x = -1, y = -1;
};

// The small dialog of a new collective or extremisation rule; the check
// chosen, or null when cancelled.
Nchw* New_Record_Dialog(int kind, DialogCentre& centre, double& number, char* name, std::size_t name_size) {
    using namespace nchw_manager;
    // Number and name are only filled in here; the record itself is created by the caller. Null
    // comes back on cancelling, but also when no check can take the kind or the number is refused,
    // and the caller must then leave the model as it is.
    const NchwNewTarget t = Nchw_New_Target(kind);
    if (!t.preselected) {
        if (kind == 2)
            Message({"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                     "Lastkollektiv zugeordnet werden kann."});
        else
            Message({"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus eine",
                     "Extremierung zugeordnet werden kann."});
        return nullptr;
    }
    auto& list = Nchw_List();
    // Position of a check in the list, needed because the dialog's string list works with an
    // index. A check that is not found gives 0, the first row.
    auto index_of = [&](const Nchw* c) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c) return static_cast<int>(i);
        return 0;
    };
    int value = index_of(t.preselected);
    number = t.number;
    char buf[64];
    std::snprintf(buf, sizeof buf, kind == 2 ? "Lastkollektiv %d" : "Extremierung %d", t.number);
    std::string proposed = buf;
    // Names are kept at a fixed width filled with blanks. The callers' buffer is one byte longer
    // than that width, so the padded proposal and its terminating zero fit.
    proposed.resize(NCHW_RULE_NAME_WIDTH, ' ');
    std::snprintf(name, name_size, "%s", proposed.c_str());
    if (centre.x < 0) {
        centre.x = NPIXEL_X / 2;
        centre.y = NPIXEL_Y / 2;
    }
    int x1 = centre.x - 138, y1 = centre.y - 94, x2 = centre.x + 138, y2 = centre.y + 93;
    // The frame check receives the addresses of the corners and may change them. Everything placed
    // on the sheet is therefore measured from x1 and y1 after this call, not from the centre.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0,
                      T(kind == 2 ? "ein neues Lastkollektiv hinzufügen" : "eine neue Extremierung hinzufügen").c_str(),
                      6, 0);
    // The same number as the cancel button below, so that closing the window ends the loop with
    // event 2 just as cancelling does.
    Set_Windows_Break_Button(2);
    Draw_Funny_Text_to_PS(x1 + 17, y1 + 58, "Nummer", 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 82, y1 + 58, "Bezeichnung", 4096, 2);
    Draw_Funny_Text_to_PS(x1 + 17, y1 + 109, T("für den Nachweis").c_str(), 4096, 2);
    Add_Float_to_PS(x1 + 18, y1 + 65, 5, "%5.0f", 1, 0, &number);
    Add_Text_to_PS(x1 + 82, y1 + 65, NCHW_RULE_NAME_WIDTH, 1, 0, name);
    const int lst = Add_Stringlist_to_PS(x1 + 18, y1 + 116, 1, 3, 26, 10, 99, &value);
    // Checks that cannot take the kind stay in the list but are written in red. They can still be
    // picked, which is why event 3 and the code after the loop both test the choice.
    auto fill = [&] {
        Truncate_Stringlist_of_PS(lst, 0, 0);
        for (auto& c : list) Fill_Stringlist_of_PS(lst, Nchw_Can_Take(c.get(), kind) ? BLACK_CI : RED_CI, c->name.c_str());
    };
    fill();
    Add_Single_Button_to_PS(x1 + 17, y1 + 159, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 127, y1 + 159, 1, 0, "?", kind == 2 ? "XNCHW_NEWLKOM" : "XNCHW_NEWEXTR");
    Add_Single_Button_to_PS(x1 + 235, y1 + 159, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    msStCu(x1 + 245, y1 + 167);
    Activate_Prop_Sheet();
    int event = 0;
    for (;;) {
        event = Edit_Prop_Sheet();
        if (event == 3) {
            const Nchw* chosen = value >= 0 && value < static_cast<int>(list.size()) ? list[value].get() : nullptr;
            if (!Nchw_Can_Take(chosen, kind)) {
                if (kind == 2)
                    Message({"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                             "kein Lastkollektiv zugeordnet werden!"});
                else
                    Message({"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                             "keine Extremalbildungsvorschrift", "zugeordnet werden!"});
                // The choice is put back to the preselected check, which is known to take the
                // kind, and the list is filled again to show it. The dialog stays open with the
                // number and name typed so far.
                value = index_of(t.preselected);
                fill();
            }
            continue;
        }
        if (event == 1 || event == 2) break;
    }
    int dx = 0, dy = 0;
    // The displacement has to be read while the sheet still exists. It is added to the centre, so
    // the next call opens where the user left the dialog: a centre at x = 500 moved by 30 becomes
    // 530. This happens on cancelling too.
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    centre.x += dx;
    centre.y += dy;
    Undefine_Prop_Sheet();
    if (event != 1) return nullptr;
    // Tested once more after OK, since the index comes from the dialog. An index outside the list
    // gives a null check, which Nchw_Can_Take answers with 0.
    Nchw* chosen = value >= 0 && value < static_cast<int>(list.size()) ? list[value].get() : nullptr;
    if (!Nchw_Can_Take(chosen, kind)) return nullptr;
    // A number of another record of the chosen check, zero or negative is
    // refused: the dialog proposes the next free one, nothing is created.
    const std::string refusal = Number_Refusal(number, Nchw_Record_Numbers(*chosen, kind == 1 ? 1 : 2));
    if (!refusal.empty()) {
        Init_Message();
        Fill_Message(refusal);
        Draw_Message();
        return nullptr;
    }
    return chosen;
}

// A new extremisation rule starts from its check's standard rows.
void Take_Standard_Rows(NchwExtr& e, const Nchw* c) {
    // Each value is written to the rule and to its std counterpart alike, so a new rule starts
    // without any deviation from the standard. The extra values are not touched here; the callers
    // set them.
    const NchwStdRows std_rows = Nchw_Standard_Rows(c);
    e.rows = std_rows.rows;
    e.rule = e.stdRule = std_rows.rule;
    e.basis = e.stdBasis = std_rows.basis;
    e.checkKind = e.stdCheckKind = std_rows.checkKind;
    e.combination = e.stdCombination = std_rows.combination;
}

// Each dialog keeps its centre in a static of its own, so moving the one for collectives does not
// move the one for rules.
DialogCentre& Lkom_Centre() {
    static DialogCentre c;
    return c;
}
DialogCentre& Extr_Centre() {
    static DialogCentre c;
    return c;
}

}  // namespace

int Nchw_New_Lkom_Basis(const NchwType& type) {
    // Entries with a category above 1 are counted as actions that can lead. Categories 1 and 3
    // give a count of 1 and so basis 1; categories 1, 3 and 5 give 2 and so basis 0. An empty list
    // also gives 1, while any standard rule other than 4 gives 0 at once.
    if (type.stdRule != 4) return 0;
    int variable = 0;
    for (const CombEinw& e : Comb_List_State().Comb_Einw_List.entries) variable += e.category > 1 ? 1 : 0;
    return variable <= 1 ? 1 : 0;
}

void New_Lkom_Dialog() {
    using namespace nchw_manager;
    double number = 1;
    char name[NCHW_RULE_NAME_WIDTH + 1]{};
    Nchw* c = New_Record_Dialog(2, Lkom_Centre(), number, name, sizeof name);
    if (!c) return;
    NchwLkom* l = New_Nchw_Lkom(c);
    if (!l) {
        Report_Lkom_Alloc_Error();
        return;
    }
    l->name = name;
    l->name.resize(NCHW_RULE_NAME_WIDTH, ' ');
    l->number = static_cast<int>(number);
    l->owner = c;
    // The type is not null here: New_Record_Dialog returns only checks that passed Nchw_Can_Take,
    // which demands one.
    const NchwType& t = *c->type;
    l->rule = l->stdRule = t.stdRule;
    l->checkKind = l->stdCheckKind = t.stdCheckKind;
    l->combination = l->stdCombination = t.stdCombination;
    // The global choice counts from 1, the stored values from 0: choice 1 is stored as 0 in both
    // places.
    l->extra = {Nchw_Global_Settings().gammaGChoice - 1, Nchw_Global_Settings().gammaGChoice - 1};
    l->basis = l->stdBasis = Nchw_New_Lkom_Basis(t);
    // The rows are filled before the tree is rebuilt and the panel shown, so that Show_Lkom_Panel
    // finds them already in the collective.
    if (Nchw_Manager_Hooks().lkom_table_dialog) Nchw_Manager_Hooks().lkom_table_dialog(c, l);
    // The order matters: the tree is taken down before the records are sorted and built again
    // afterwards. Only after the build does treeItem name the new record's element, so
    // Select_Element comes after it, and the panel call last stores the new selection numbers.
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_lkoms) Nchw_Manager_Hooks().sort_lkoms(c);
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(l->treeItem);
    Show_Lkom_Panel(l);
}

void New_Extr_Dialog() {
    using namespace nchw_manager;
    double number = 1;
    char name[NCHW_RULE_NAME_WIDTH + 1]{};
    Nchw* c = New_Record_Dialog(1, Extr_Centre(), number, name, sizeof name);
    if (!c) return;
    NchwExtr* e = New_Nchw_Extr(c);
    if (!e) {
        Report_Extr_Alloc_Error();
        return;
    }
    // Class 0 marks a rule that was not made automatically. With any other class, and automatic
    // rules switched on, Show_Extr_Panel would force it to standard and hide its buttons.
    e->autoClass = 0;
    e->name = name;
    e->name.resize(NCHW_RULE_NAME_WIDTH, ' ');
    e->number = static_cast<int>(number);
    e->owner = c;
    // While automatic rules are switched on, a rule added by hand is a user rule from the start;
    // otherwise it begins as a standard one. Both get the standard rows.
    e->kind = Nchw_Global_Settings().autoExtrRules != 0 ? NCHW_EXTR_USER : NCHW_EXTR_STANDARD;
    Take_Standard_Rows(*e, c);
    e->extra = {Nchw_Global_Settings().gammaGChoice - 1, Nchw_Global_Settings().gammaGChoice - 1};
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_extrs) Nchw_Manager_Hooks().sort_extrs(c);
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(e->treeItem);
    Show_Extr_Panel(e);
}

// ---------------------------------------------------------------- new checks

namespace {
DialogCentre& Check_Centre() {
    static DialogCentre c;
    return c;
}
std::vector<const NchwType*> Offered_Types() {
    using namespace nchw_manager;
    std::vector<const NchwType*> out;
    // Without a filter every type is offered; with one, only the types for which it returns
    // non-zero.
    for (const NchwType* t : Nchw_Type_List())
        if (!S().filter || S().filter(t->id)) out.push_back(t);
    return out;
}
}  // namespace

void New_Nchw_Dialog() {
    using namespace nchw_manager;
    double number = Next_Free_Number(Nchw_Numbers());
    char name[NCHW_NAME_WIDTH + 1]{};
    std::memset(name, ' ', NCHW_RULE_NAME_WIDTH);
    const NchwType* type = nullptr;
    const std::vector<const NchwType*> types = Offered_Types();
    // Where the types form a structure, a dialog of its own picks the type. Number and name cannot
    // be typed on that path: the next free number is used, and the blank name becomes the type's
    // name further down.
    if (Nchw_Type_State().Nchw_Has_Type_Structure) {
        type = Select_Nchw_Type_Dialog();
        if (!type) return;
    } else {
        DialogCentre& centre = Check_Centre();
        if (centre.x < 0) {
            centre.x = NPIXEL_X / 2;
            centre.y = NPIXEL_Y / 2;
        }
        int x1 = centre.x - 172, y1 = centre.y - 185, x2 = centre.x + 172, y2 = centre.y + 184;
        Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
        Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, T("einen neuen Nachweis hinzufügen").c_str(), 7, 0);
        Set_Windows_Break_Button(12);
        Draw_Funny_Text_to_PS(x1 + 17, y1 + 58, "Zuordnung zum Nachweistyp", 4096, 2);
        // The first word is drawn again one pixel to the right, which makes it look bold.
        Draw_Funny_Text_to_PS(x1 + 18, y1 + 58, "Zuordnung", 4096, 2);
        int value = 0;
        const int lst = Add_Stringlist_to_PS(x1 + 18, y1 + 65, 1, 1, 35, 18, 999, &value);
        for (const NchwType* t : types)
            Fill_Stringlist_of_PS(lst, Nearest_Color_Index(t->colourRed, t->colourGreen, t->colourBlue), t->name.c_str());
        Draw_Funny_Text_to_PS(x1 + 17, y1 + 109, "Nummer und Bezeichung des neuen Nachweises", 4096, 2);
        Add_Float_to_PS(x1 + 18, y1 + 116, 4, "%4.0f", 1, 0, &number);
        const int name_item = Add_Text_to_PS(x1 + 74, y1 + 116, NCHW_NAME_WIDTH, 1, 0, name);
        const int take = Add_Single_Button_to_PS(x1 + 299, y1 + 99, 1, 2, "T", nullptr, 0);
        Set_Comment_to_Button_PS(take, T("Bezeichnung des\nNachweistyps als\nNachweisbezeichnung\nübernehmen").c_str());
        Add_Single_Button_to_PS(x1 + 15, y2 - 28, 1, 12, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Help_to_PS(x1 + 161, y2 - 28, 1, 0, "?", "XNCHW_NEWNCHW");
        Add_Single_Button_to_PS(x1 + 305, y2 - 28, 1, 11, nullptr, SYMBOLIC_OK_RASTER, 0);
        msStCu(x1 + 100, y1 + 75);
        Activate_Prop_Sheet();
        int event = 0;
        for (;;) {
            const NchwType* shown = value >= 0 && value < static_cast<int>(types.size()) ? types[value] : nullptr;
            if (shown) Draw_Nchw_Type_Description(x1 + 18, y1 + 147, x1 + 330, y1 + 326, value);
            event = Edit_Prop_Sheet();
            // The "T" button copies the shown type's name into the buffer of the name field; the
            // field has to be activated again to show it. The dialog stays open, so the name can
            // still be changed.
            if (event == 2 && shown) {
                std::snprintf(name, sizeof name, "%s", shown->name.c_str());
                Change_Activity_PS(name_item, 1);
            }
            if (event == 11 || event == 12) break;
        }
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        centre.x += dx;
        centre.y += dy;
        Undefine_Prop_Sheet();
        if (event != 11) return;
        // An index outside the offered types falls back to the first type of the whole list, and
        // with an empty list no check is made.
        type = value >= 0 && value < static_cast<int>(types.size()) ? types[value]
               : Nchw_Type_List().empty()                           ? nullptr
                                                                    : Nchw_Type_List().front();
        if (!type) return;
    }
    // A number below 1 is told and replaced by 1; a taken number is refused
    // and nothing is created, so that no two checks share a number.
    if (!(number >= 1)) {
        Init_Message();
        Fill_Message(T("Nachweisnummer muß"));
        Fill_Message(T("größer als 0 sein!"));
        Draw_Message();
        number = 1;
    }
    const std::string refusal = Number_Refusal(number, Nchw_Numbers());
    if (!refusal.empty()) {
        Init_Message();
        Fill_Message(refusal);
        Draw_Message();
        return;
    }
    std::string nm = name;
    // A name of nothing but blanks counts as not given, and the type's name takes its place.
    if (nm.find_first_not_of(' ') == std::string::npos) nm = type->name;
    Nchw* c = New_Nchw_Of_Type(type, static_cast<int>(number), nm);
    if (!c) return;
    Clear_Nchw_Tree(1);
    if (Nchw_Manager_Hooks().sort_checks) Nchw_Manager_Hooks().sort_checks();
    // A type that takes extremisation rules never leaves here without an attempt at one: either
    // the automatic set is built or a single standard rule numbered 1 is added. If that rule
    // cannot be created, the error is reported and the check stays. Other types may open the
    // generation dialog instead, before the tree is built, so that its results appear there.
    if (type->extrMask & 1) {
        if (Nchw_Has_Auto_Extr_Rules(c)) {
            Rebuild_Auto_Extr_Rules(c);
        } else if (NchwExtr* e = New_Nchw_Extr(c)) {
            e->name = "Standardkombination";
            e->name.resize(NCHW_RULE_NAME_WIDTH, ' ');
            e->number = 1;
            e->kind = NCHW_EXTR_STANDARD;
            e->autoClass = 0;
            e->owner = c;
            Take_Standard_Rows(*e, c);
            e->extra = {0, 0};
        } else {
            Report_Extr_Alloc_Error();
        }
    } else if (M().Nchw_Auto_Generation && Nchw_Manager_Hooks().generation_dialog) {
        Nchw_Manager_Hooks().generation_dialog(c, nullptr, 0x10000);
    }
    Select(-1, 0);
    Build_Nchw_Tree(0);
    Select_Element(c->treeItem);
    Show_Nchw_Panel(c);
}

// ---------------------------------------------------------------- deletion

void Delete_Current_Nchw_Object() {
    using namespace nchw_manager;
    NchwModelState& m = M();
    if (m.Cur_Nchw) {
        if (!Ask({"aktuellen Nachweis löschen?"})) return;
        // The pointer is kept in a local because Clear_Nchw_Panel sets the current check to null.
        Nchw* c = m.Cur_Nchw;
        Clear_Nchw_Tree(1);
        Clear_Nchw_Panel();
        auto& list = Nchw_List();
        const int i = Get_Nchw_Index(c);
        // The check after the deleted one is shown next, or the one before it when the last is
        // deleted. Of three checks, deleting index 0 leads to index 1 and deleting index 2 also to
        // index 1; deleting the only one gives -1.
        const int next_i = i + 1 < static_cast<int>(list.size()) ? i + 1 : i - 1;
        // The neighbour is remembered by its number, read before the deletion shifts the list, and
        // looked up again once the tree has been rebuilt.
        const int next_number = next_i >= 0 ? list[static_cast<std::size_t>(next_i)]->number : -1;
        Delete_Nchw(c);
        Select(0, next_number);
        Build_Nchw_Tree(0);
        Nchw* next = next_number >= 0 ? Find_Nchw_By_Number(next_number) : nullptr;
        if (next && next->treeItem) {
            Select_Element(next->treeItem);
            Show_Nchw_Panel(next);
        } else {
            Show_Nchw_Hint_Panel();
        }
        return;
    }
    auto neighbour = [](auto& list, const void* record) -> decltype(list.front().get()) {
        // The same choice as for checks, but as a pointer: the following record, else the
        // preceding one, else null when the record stands alone or is not in the list.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == record) {
                if (i + 1 < list.size()) return list[i + 1].get();
                if (i > 0) return list[i - 1].get();
            }
        return nullptr;
    };
    auto after = [](Nchw* check, auto show_record, auto* record) {
        // Falls back step by step: the neighbouring record if it has an element in the new tree,
        // else the owning check, else the hint.
        Build_Nchw_Tree(0);
        if (record && record->treeItem) {
            Select_Element(record->treeItem);
            show_record(record);
        } else if (check && check->treeItem) {
            Select_Element(check->treeItem);
            Show_Nchw_Panel(check);
        } else {
            Show_Nchw_Hint_Panel();
        }
    };
    // Deletes the current record of a check after the question, then shows
    // its neighbour in the rebuilt tree.
    auto remove = [&](auto* record, const char* question, auto list, void (*clear_panel)(), auto free_record,
                      auto show_record) {
        if (!Ask({question})) return;
        Nchw* c = record->owner;
        // Owner and neighbour are read before the record is freed, since neither can be found
        // through it afterwards. The list argument is a small function returning a reference to
        // the owner's vector, which lets one lambda serve rules, collectives and generation rules.
        auto* next = c ? neighbour(list(c), record) : nullptr;
        Clear_Nchw_Tree(1);
        clear_panel();
        free_record(record);
        // Only the owning check is remembered for the build; the panel shown afterwards replaces
        // this with the full selection.
        Select(0, c ? c->number : -1);
        after(c, show_record, next);
    };
    if (NchwExtr* e = m.Cur_Nchw_Extr)
        remove(e, "aktuelle Extremalbildungsvorschrift löschen?", [](Nchw* c) -> auto& { return c->extrs; },
               Clear_Extr_Panel, Free_Extr, Show_Extr_Panel);
    else if (NchwLkom* l = m.Cur_Nchw_Lkom)
        remove(l, "aktuelles Lastkollektiv löschen?", [](Nchw* c) -> auto& { return c->lkoms; }, Clear_Lkom_Panel,
               Delete_Nchw_Lkom, Show_Lkom_Panel);
    else if (NchwLkomGenRule* g = m.Cur_Nchw_Gen_Rule)
        remove(g, "aktuelle Lastkollektiv-Generierungsvorschrift löschen?",
               [](Nchw* c) -> auto& { return c->gens; }, Clear_Lkom_Gen_Panel, Delete_Lkom_Gen_Rule,
               Show_Lkom_Gen_Panel);
}
