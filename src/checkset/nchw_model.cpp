// The checks editor's model: the checks of the component as the checks manager
// edits them, each with its extremisation rules, load collectives and load-
// collective generation rules.

#include "checkset/nchw_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "checkset/nchw_settings.h"
#include "checkset/nchw_util.h"
#include "combination/auto_rules.h"
#include "combination/factor_rows.h"
#include "combination/nchw_payloads.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

// Owns the editor's checks and carries out the changes made to them. One static state holds the
// list of checks, the current check, rule, collective and generation rule, the collective limit
// and some editor flags. Each check owns its rules and collectives through unique pointers, and
// those point back to it through a plain owner pointer. Creation appends to these lists and hands
// out raw pointers; deletion clears a matching current pointer, tells the observer and only then
// destroys the record. Standard rows are computed on request from the check's type and the global
// settings, and serve as the reference when a rule is set back to standard.
NchwModelState& Nchw_Model_State() {
    static NchwModelState state;
    return state;
}
std::vector<std::unique_ptr<Nchw>>& Nchw_List() { return Nchw_Model_State().Nchw_List; }
// Replacing the state destroys the records without the per-record notices that Free_All_Nchw
// sends, and the registered callbacks are dropped as well.
void Reset_Nchw_Model_State() {
    Nchw_Model_State() = NchwModelState{};
    Nchw_Notify() = NchwNotify{};
}

// The callbacks live apart from the model state, so Free_All_Nchw empties the model and leaves
// them registered.
NchwNotify& Nchw_Notify() {
    static NchwNotify notify;
    return notify;
}

namespace {

// The kind tells the observer what the untyped pointer is: 1 a check, 2 an extremisation rule, 3 a
// load collective, 4 a generation rule. Callers send the notice while the record still exists, so
// the observer may still read it.
void Freed(int kind, void* record) {
    if (Nchw_Notify().record_freed) Nchw_Notify().record_freed(kind, record);
}

// Erasing the unique pointer destroys the record, so the caller's pointer dangles afterwards.
// Other records keep their addresses, though their positions move up. A record not in the list is
// left alone.
template <class T>
void Erase_From(std::vector<std::unique_ptr<T>>& list, const T* record) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == record; });
    if (it != list.end()) list.erase(it);
}

// Reads the owner through the current pointers, so it has to run before the check and its rules
// are destroyed.
void Forget_Current_Of(const Nchw* check) {
    NchwModelState& s = Nchw_Model_State();
    if (s.Cur_Nchw == check) s.Cur_Nchw = nullptr;
    if (s.Cur_Nchw_Extr && s.Cur_Nchw_Extr->owner == check) s.Cur_Nchw_Extr = nullptr;
    if (s.Cur_Nchw_Lkom && s.Cur_Nchw_Lkom->owner == check) s.Cur_Nchw_Lkom = nullptr;
    if (s.Cur_Nchw_Gen_Rule && s.Cur_Nchw_Gen_Rule->owner == check) s.Cur_Nchw_Gen_Rule = nullptr;
}

}  // namespace

// ---------------------------------------------------------------- creation

Nchw* New_Nchw() {
    // The list holds pointers and not the checks themselves, so the returned address stays valid
    // when the list grows.
    auto check = std::make_unique<Nchw>();
    Nchw* raw = check.get();
    Nchw_List().push_back(std::move(check));
    return raw;
}

NchwExtr* New_Nchw_Extr(Nchw* check) {
    if (!check) return nullptr;
    auto rule = std::make_unique<NchwExtr>();
    rule->owner = check;
    NchwExtr* raw = rule.get();
    check->extrs.push_back(std::move(rule));
    return raw;
}

// Inserts at the front, so the new rule comes before the existing ones; New_Nchw_Extr appends.
NchwExtr* New_Nchw_Extr_First(Nchw* check) {
    if (!check) return nullptr;
    auto rule = std::make_unique<NchwExtr>();
    rule->owner = check;
    NchwExtr* raw = rule.get();
    check->extrs.insert(check->extrs.begin(), std::move(rule));
    return raw;
}

NchwLkom* New_Nchw_Lkom(Nchw* check) {
    if (!check) return nullptr;
    auto lkom = std::make_unique<NchwLkom>();
    lkom->owner = check;
    NchwLkom* raw = lkom.get();
    check->lkoms.push_back(std::move(lkom));
    return raw;
}

NchwLkomGenRule* New_Lkom_Gen_Rule(Nchw* check) {
    if (!check) return nullptr;
    auto rule = std::make_unique<NchwLkomGenRule>();
    rule->owner = check;
    NchwLkomGenRule* raw = rule.get();
    check->gens.push_back(std::move(rule));
    return raw;
}

// The number is taken as given, with no test for duplicates. With a null type the object modes and
// option values keep the initial values of the structure.
Nchw* New_Nchw_Of_Type(const NchwType* type, int number, std::string_view name) {
    Nchw* check = New_Nchw();
    check->type = type;
    check->number = number;
    check->active = 1;
    check->name = Pad_Name(name, NCHW_NAME_WIDTH);
    check->treeState = 2;
    if (type) {
        for (int i = 0; i < NCHW_MAX_OBJECT_KINDS; ++i)
            check->objectMode[static_cast<std::size_t>(i)] = type->objectDefaultMode[static_cast<std::size_t>(i)];
        for (int i = 0; i < NCHW_MAX_OPTIONS; ++i)
            check->optionValue[static_cast<std::size_t>(i)] = type->option[static_cast<std::size_t>(i)].defaultValue;
    }
    return check;
}

// ---------------------------------------------------------------- deletion

void Free_All_Nchw() {
    NchwModelState& s = Nchw_Model_State();
    for (auto& check : s.Nchw_List) {
        for (auto& l : check->lkoms) Freed(3, l.get());
        for (auto& e : check->extrs) Freed(2, e.get());
        for (auto& g : check->gens) Freed(4, g.get());
        Freed(1, check.get());
    }
    s.Nchw_List.clear();
    s.Cur_Nchw = nullptr;
    s.Cur_Nchw_Extr = nullptr;
    s.Cur_Nchw_Lkom = nullptr;
    s.Cur_Nchw_Gen_Rule = nullptr;
}

// Checks hold plain pointers to their types, so they must go before the types do.
void Free_Nchw_Definitions() {
    Free_All_Nchw();
    Free_Nchw_Types();
}

void Free_Extr(NchwExtr* rule) {
    if (!rule) return;
    NchwModelState& s = Nchw_Model_State();
    if (s.Cur_Nchw_Extr == rule) s.Cur_Nchw_Extr = nullptr;
    Freed(2, rule);
    // A rule without an owner has already been forgotten as current and reported at this point,
    // but its memory is not released here.
    if (!rule->owner) {
        std::fputs("Free_Extr: keine Nachweiszuordnung\n", stdout);
        return;  // not held by any list: nothing owns it here
    }
    Erase_From(rule->owner->extrs, rule);
}

// Unlike Free_Extr, a collective without an owner is ignored altogether: no notice, and the
// current pointer stays.
void Delete_Nchw_Lkom(NchwLkom* lkom) {
    if (!lkom || !lkom->owner) return;
    NchwModelState& s = Nchw_Model_State();
    if (s.Cur_Nchw_Lkom == lkom) s.Cur_Nchw_Lkom = nullptr;
    Freed(3, lkom);
    Erase_From(lkom->owner->lkoms, lkom);
}

void Delete_Lkom_Gen_Rule(NchwLkomGenRule* rule) {
    if (!rule || !rule->owner) return;
    NchwModelState& s = Nchw_Model_State();
    if (s.Cur_Nchw_Gen_Rule == rule) s.Cur_Nchw_Gen_Rule = nullptr;
    Freed(4, rule);
    Erase_From(rule->owner->gens, rule);
}

// Erasing the check also destroys the rules and collectives it owns, so current pointers to any of
// them are cleared first.
void Delete_Nchw(Nchw* check) {
    if (!check) return;
    Forget_Current_Of(check);
    Freed(1, check);
    Erase_From(Nchw_List(), check);
}

// ---------------------------------------------------------------- lookups and counts

int Get_Nchw_Index(const Nchw* check) {
    const auto& list = Nchw_List();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == check) return static_cast<int>(i);
    return -1;
}

int Count_Nchw() { return static_cast<int>(Nchw_List().size()); }

int Count_Active_Nchw() {
    int n = 0;
    for (const auto& c : Nchw_List())
        if (c->active & 1) ++n;
    return n;
}

int Count_Active_Nchw_Of_Type(int type_id) {
    int n = 0;
    for (const auto& c : Nchw_List())
        if (c->type && c->type->id == type_id && c->active) ++n;
    return n;
}

// Kind 3 counts on both sides, so checks of kinds 1, 2 and 3 give uls = 2 and sls = 2. A check
// without a type counts on neither.
void Count_Nchw_By_Kind(int& uls, int& sls) {
    uls = sls = 0;
    for (const auto& c : Nchw_List()) {
        const int kind = c->type ? c->type->checkKind : 0;
        if (kind == 1 || kind == 3) ++uls;
        if (kind == 2 || kind == 3) ++sls;
    }
}

// Starts from 0, so a check without generation rules, or a null check, gives 0.
int Max_Lkom_Gen_Rule_Number(const Nchw* check) {
    int m = 0;
    if (!check) return 0;
    for (const auto& g : check->gens) m = std::max(m, g->number);
    return m;
}

// With duplicate numbers the first check in list order wins.
Nchw* Find_Nchw_By_Number(int number) {
    for (const auto& c : Nchw_List())
        if (c->number == number) return c.get();
    return nullptr;
}

// ---------------------------------------------------------------- standard rows

NchwStdRows Nchw_Standard_Rows(const Nchw* check) {
    NchwStdRows out;
    if (!check || !check->type) return out;
    const NchwType& t = *check->type;
    const NchwParam param = Settings_To_NchwParam();
    CombCheck c;
    c.type.id = t.id;
    c.type.option_mask = t.extrMask;
    c.type.kind_of_check = t.stdCheckKind;
    c.type.combination_type = t.stdCombination;
    c.type.rule = t.stdRule;
    // Only a pointer to the local parameter set is stored, so param has to outlive the call below.
    c.param = &param;
    const AutoExtrRule r = Build_Auto_Extr_Rows(c);
    if (!r.applies) return out;
    out.applies = true;
    out.rule = r.rule;
    out.basis = r.basis;
    out.checkKind = r.kind_of_check;
    out.combination = r.combination_type;
    for (const ExtrFactorRow& row : r.rows)
        out.rows.push_back({row.number, row.psi_dom, row.psi_sub, row.gamma_sup, row.gamma_inf});
    return out;
}

// Converts both sides to the row type of the combination library, so that its comparison decides
// what counts as equal. Set_Cur_Extr_Kind takes a nonzero result as a difference.
int Compare_Nchw_Extr_Rows(const std::vector<NchwExtrRow>& a, const std::vector<NchwExtrRow>& b) {
    auto factor_rows = [](const std::vector<NchwExtrRow>& rows) {
        std::vector<ExtrFactorRow> out;
        out.reserve(rows.size());
        for (const NchwExtrRow& r : rows) out.push_back({r.number, r.psiDom, r.psiSub, r.gammaSup, r.gammaInf});
        return out;
    };
    return Compare_Factor_Rows(factor_rows(a), factor_rows(b));
}

// ---------------------------------------------------------------- other operations

void Set_Cur_Extr_Kind(int kind) {
    NchwExtr* rule = Nchw_Model_State().Cur_Nchw_Extr;
    if (!rule || rule->kind == kind) return;
    // The kind is set before the question is asked; a refusal below turns it into NCHW_EXTR_USER,
    // whatever it was before.
    rule->kind = kind;
    if (kind == NCHW_EXTR_STANDARD) {
        const NchwStdRows std_rows = Nchw_Standard_Rows(rule->owner);
        // Rows that already match the standard need no question, and the rule just keeps its new
        // kind.
        if (Compare_Nchw_Extr_Rows(std_rows.rows, rule->rows)) {
            Init_Message();
            Fill_Message("Soll der Tabelleninhalt auf");
            Fill_Message("\"Standard\"");
            Fill_Message(Cp850("zurückgesetzt werden?"));
            if (!Answer_is_Yes(1)) {
                rule->kind = NCHW_EXTR_USER;
            } else {
                rule->rows = std_rows.rows;
                // The working value and its stored standard are set together, so the two agree
                // after the reset.
                rule->rule = rule->stdRule = std_rows.rule;
                rule->basis = rule->stdBasis = std_rows.basis;
                rule->checkKind = rule->stdCheckKind = std_rows.checkKind;
                rule->combination = rule->stdCombination = std_rows.combination;
                rule->extra = {0, 0};
                if (Nchw_Notify().refill_extr_table) Nchw_Notify().refill_extr_table(rule);
            }
        }
    }
    // Runs after the question, so the panel shows the kind that was finally settled on.
    if (Nchw_Notify().redraw_panel) Nchw_Notify().redraw_panel(2, rule);
}

void Refresh_Cur_Nchw_Extr() {
    NchwExtr* rule = Nchw_Model_State().Cur_Nchw_Extr;
    if (rule && Nchw_Notify().redraw_panel) Nchw_Notify().redraw_panel(2, rule);
}

int Check_Lkom_Limit() {
    const NchwModelState& s = Nchw_Model_State();
    // A negative limit means that there is none.
    if (s.Lkom_Limit < 0) return 0;
    int count = 0;
    for (const auto& c : s.Nchw_List) {
        count += c->lkomCount();
        // Generated collectives count too, plus one for each check that has generation rules. A
        // check with 3 collectives and two rules of 4 and 2 gives 3 + 6 + 1 = 10: a limit of 10
        // passes, 9 brings the warning.
        if (!c->gens.empty()) {
            for (const auto& g : c->gens) count += g->n_collectives;
            count += 1;
        }
    }
    if (s.Lkom_Limit >= count) return 0;
    Init_Message();
    Set_Message_Title("Warnung");
    Set_Message_Symbol(2, 1, 10, 20);
    char line[200];
    std::snprintf(line, sizeof line, "%s", s.Lkom_Limit_Program.c_str());
    Fill_Message(Cp850("Das Programm ") + line + Cp850(" beschränkt die mögliche Anzahl der Lastkollektive"));
    std::snprintf(line, sizeof line, "auf insgesamt %d. Es sind aktuell %d Lastkollektive definiert.", s.Lkom_Limit,
                  count);
    Fill_Message(line);
    Fill_Message("Bitte reduzieren Sie die Anzahl der Lastkollektive, um einen");
    Fill_Message(Cp850("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten."));
    Draw_Message();
    return 1;
}

void Set_Lkom_Limit(int limit, const char* program_name) {
    NchwModelState& s = Nchw_Model_State();
    s.Lkom_Limit = limit;
    s.Lkom_Limit_Program = program_name ? Cut_Bytes(program_name, 42) : std::string();
}

// Works in two passes so that renumberings cannot catch each other. The first pass, one call per
// pair, stores the new number negated; a last call with finish set removes the signs. Swapping 3
// and 5 in {3, 5} gives {-5, 5}, then {-5, -3}, and at the end {5, 3}. Without the sign, the
// second call would also change the 5 just written.
void Renumber_Nchw_Object_Refs(int old_id, int new_id, int finish, int object_kind) {
    for (auto& c : Nchw_List())
        for (int slot = 0; slot < NCHW_MAX_OBJECT_KINDS; ++slot) {
            auto& list = c->objectList[static_cast<std::size_t>(slot)];
            if (c->objectMode[static_cast<std::size_t>(slot)] != 2 || !list) continue;
            // A negative object_kind addresses every kind. With a given kind, checks without a
            // type are skipped, as their slots have no known kind.
            if (object_kind >= 0 &&
                (!c->type || c->type->objectKind[static_cast<std::size_t>(slot)] != object_kind))
                continue;
            for (int& id : *list) {
                if (finish)
                    id = std::abs(id);
                else if (id == old_id)
                    id = -new_id;
            }
        }
}

// All conditions must hold: the section is enabled in the mask, the type is of check kind 1 with
// rule 2 and bit 0 of calcMode, its id is not one of the four excluded, and the global switch is
// on.
int Nchw_Has_Auto_Extr_Rules(const Nchw* check) {
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    if (!check || !check->type) return 0;
    const NchwType& t = *check->type;
    if (!(g.sectionMask & NCHW_SECTION_AUTO_RULES)) return 0;
    if (t.checkKind != 1 || t.rule != 2 || !(t.calcMode & 1)) return 0;
    if (t.id == 43 || t.id == 81 || t.id == 82 || t.id == 224) return 0;
    return g.autoExtrRules != 0 ? 1 : 0;
}

void Get_Gamma_M_Values(double& persistent, double& seismic, double& accidental) {
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    persistent = g.gammaMPersistent;
    seismic = g.gammaMSeismic;
    accidental = g.gammaMAccidental;
}

void Set_Nchw_Settings_Sections(int mask) { Nchw_Global_Settings().sectionMask = mask; }

int Write_Concrete_Factor_File(const char* name) {
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    if (!(g.sectionMask & NCHW_SECTION_CONCRETE) || !name) return 0;
    // The output name keeps at most four bytes of the given file name: "ABCD01.DAT" leads to
    // "ABCD_BOP.EIN". The root path takes precedence over the folder in the name.
    const std::string base = Cut_Bytes(Path_File(name), 4);
    const char* root = CurOb_Rootpath();
    const std::string folder = root ? root : Path_Folder(name);
    char text[256];
    // The values go out as pairs, gammaC before gammaS, in the order persistent, accidental,
    // fatigue, seismic; the order is the only thing that identifies them in the file.
    std::snprintf(text, sizeof text, "V%d\n %.2f  %.2f  %.2f  %.2f  %.2f  %.2f  %.2f  %.2f\n", 2,
                  g.gammaCPersistent, g.gammaSPersistent, g.gammaCAccidental, g.gammaSAccidental, g.gammaCFatigue,
                  g.gammaSFatigue, g.gammaCSeismic, g.gammaSSeismic);
    return Write_File_Atomically(Join_Path(folder, base + "_BOP.EIN"), text) ? 1 : 0;
}

void Set_Nchw_Help_Key(const char* text) {
    // Null keeps the previous key, whereas Set_Lkom_Limit clears the program name on null.
    if (text) Nchw_Model_State().Nchw_Help_Key = Cut_Bytes(text, 48);
}
void Set_Nchw_Manager_Flag(int flag) { Nchw_Model_State().Nchw_Manager_Flag = flag; }
void Set_Nchw_Auto_Generation(int flag) { Nchw_Model_State().Nchw_Auto_Generation = flag; }
void Set_Nchw_Extr_In_Use(int flag) { Nchw_Model_State().Nchw_Extr_In_Use = flag; }

void Add_Nchw_Extra_Button(const char* label, const char* comment, int (*callback)()) {
    auto& buttons = Nchw_Model_State().Extra_Buttons;
    // There is room for four buttons; a further one is dropped without a message.
    if (buttons.size() >= 4) return;
    buttons.push_back({Cut_Bytes(label ? label : "", 50), Cut_Bytes(comment ? comment : "", 84), callback});
}

namespace {
void Alloc_Error(const char* line) {
    Init_Message();
    Set_Message_Title("Speicherallokierungsfehler");
    Fill_Message(line);
    Draw_Message();
}
}  // namespace
void Report_Extr_Alloc_Error() { Alloc_Error("Extremierung kann nicht erzeugt werden!"); }
void Report_Lkom_Alloc_Error() { Alloc_Error("Lastkollektiv kann nicht erzeugt werden!"); }
