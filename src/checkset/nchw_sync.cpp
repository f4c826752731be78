// The checks section of the component input file and the synchronisation of the
// calculation-side check set with the checks editor's model.

#include "checkset/nchw_sync.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "actions/xeinw_block.h"
#include "actions/xeinw_query.h"
#include "base/component_files.h"
#include "base/textfile.h"
#include "checkset/einw_block.h"
#include "checkset/exchange_file.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_types.h"
#include "checkset/nchw_util.h"
#include "checkset/xnchw_block.h"
#include "combination/checkset.h"
#include "model/checks_body.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/messages.h"

NchwFileNames& Nchw_File_Names() {
    static NchwFileNames names;
    return names;
}

void Reset_Nchw_Sync_State() { Nchw_File_Names() = NchwFileNames{}; }

void Set_Nchw_Option(int value) { Nchw_File_Names().option = value; }

int Select_Nchw_File_Names(int design_code, int application) {
    char def[40], ini[40];
    const int n = design_code == NORM_EC5 ? std::snprintf(def, sizeof def, "NACH1%3.3d.DEF", application)
                                   : std::snprintf(def, sizeof def, "NACH%4.4d.DEF", application);
    const int m = design_code == NORM_EC5 ? std::snprintf(ini, sizeof ini, "NACH1%3.3d.INI", application)
                                   : std::snprintf(ini, sizeof ini, "NACH%4.4d.INI", application);
    if (n < 0 || m < 0 || n >= 32 || m >= 32) return 0;
    NchwFileNames& names = Nchw_File_Names();
    names.def = def;
    names.ini = ini;
    if (names.ensured) Set_Nchw_Def_Filename(def);
    return 1;
}

int Nchw_Ensure_Def_Filename() {
    NchwFileNames& names = Nchw_File_Names();
    if (!names.ensured) {
        Set_Nchw_Def_Filename(names.def.c_str());
        names.ensured = 1;
    }
    return names.ensured;
}

std::string Nchw_Exchange_Filename() {
    std::array<char, 261> name{};
    if (!Make_Component_Filename(name, "MLPO.TMP")) return {};
    return std::string(name.data());
}

namespace {

// Steps 1 and 2: the actions into the actions editor and the combination
// lists. False on a write or stream error.
bool Actions_To_Editor(ExchangeFile& file, LoadModel* actions) {
    std::FILE* f = file.open("w+");
    if (!f) return false;
    if (!Write_Einw_Block_Of(f, actions)) return false;
    std::rewind(f);
    const int read = Read_XEinw_Block(f);
    if (std::ferror(f) || read != XEINW_READ_COMPLETE) return false;
    Fill_Comb_Lists_From_XEinw(0);
    return file.remove();
}

// Step 3: the checks into the checks editor.
bool Checks_To_Editor(ExchangeFile& file, const NchwCheckSet* set) {
    std::FILE* f = file.open("w+");
    if (!f) return false;
    if (!Write_Nchw_Block_Of(f, set)) return false;
    std::rewind(f);
    const bool whole = Read_XNchw_Block(f);
    return whole && !std::ferror(f);
}

// Checks whose type the definition file lacks are taken out of the set
// (with their positions) so that the editor's reader cannot drop them.
struct SetAside {
    std::vector<std::pair<int, std::unique_ptr<CalcNchw>>> checks;
};

SetAside Take_Unknown_Types(NchwCheckSet* set) {
    SetAside aside;
    if (!set) return aside;
    std::vector<std::string> lines;
    for (int i = static_cast<int>(set->checks.size()) - 1; i >= 0; --i) {
        CalcNchw* c = set->checks[static_cast<std::size_t>(i)].get();
        if (!c || Find_Nchw_Type(c->object_kind)) continue;
        char line[160];
        std::snprintf(line, sizeof line, "Nachweis %d: Nachweistyp %d", c->head.id, c->object_kind);
        lines.insert(lines.begin(), line);
        aside.checks.insert(aside.checks.begin(), {i, Remove_CalcNchw_At(set, i)});
    }
    if (!aside.checks.empty()) {
        Init_Message();
        Set_Message_Title("Warnung");
        Fill_Message(Cp850("Die Nachweisdefinitionsdatei ") + Nchw_Type_State().Nchw_Lib_Def_Filename +
                     Cp850(" kennt folgende Nachweistypen nicht:"));
        for (const std::string& l : lines) Fill_Message(l);
        Fill_Message(Cp850("Diese Nachweise bleiben unverändert erhalten."));
        Draw_Message();
    }
    return aside;
}

void Put_Back(NchwCheckSet* set, SetAside& aside) {
    if (!set) return;
    for (auto& [index, check] : aside.checks) {
        const int at = std::min(index, Count_CalcNchw(set));
        Insert_CalcNchw(set, at, std::move(check));
    }
    aside.checks.clear();
}

}  // namespace

int Load_Nchw_Editor_Model() {
    Nchw_Ensure_Def_Filename();
    const std::string name = Nchw_Exchange_Filename();
    if (name.empty() || !Load_Nchw_Definitions()) {
        Report_Nchw_Edit_Failed(3);
        return 0;
    }
    ExchangeFile file(name);
    if (!Actions_To_Editor(file, Einw_Action_List().get()) || !Checks_To_Editor(file, Nchw_Check_Set().get())) {
        file.remove();
        Report_Nchw_Edit_Failed(3);
        return 0;
    }
    file.remove();
    return 1;
}

namespace {

// The name the editor gave back, or the record's whole name where the
// editor's is its cut form.
void Keep_Whole_Name(std::string& given, const std::string& whole, int width) {
    const auto n = static_cast<std::size_t>(width);
    if (whole.size() > n && Trim_Trailing(std::string_view(whole).substr(0, n)) == given) given = whole;
}

template <class Record>
const Record* Same_Record(const OwnedList<Record>& list, int id) {
    for (const auto& r : list)
        if (r && r->head.id == id) return r.get();
    return nullptr;
}

template <class Record>
void Keep_Whole_Names_Of(OwnedList<Record>& fresh, const OwnedList<Record>& before) {
    for (auto& r : fresh)
        if (const Record* old = r ? Same_Record(before, r->head.id) : nullptr)
            Keep_Whole_Name(r->head.name, old->head.name, NCHW_RULE_NAME_WIDTH);
}

}  // namespace

void Keep_Whole_Names(NchwCheckSet& fresh, const NchwCheckSet* before) {
    if (!before) return;
    for (auto& c : fresh.checks) {
        const CalcNchw* old = c ? Same_Record(before->checks, c->head.id) : nullptr;
        if (!old) continue;
        Keep_Whole_Name(c->head.name, old->head.name, NCHW_NAME_WIDTH);
        Keep_Whole_Names_Of(c->lkoms, old->lkoms);
        Keep_Whole_Names_Of(c->extrs, old->extrs);
        Keep_Whole_Names_Of(c->gens, old->gens);
    }
}

int Sync_Nchw_Models() {
    Nchw_Ensure_Def_Filename();
    const std::string name = Nchw_Exchange_Filename();
    // Without the definitions the editor would drop every check: stop and
    // keep the set.
    if (name.empty() || !Load_Nchw_Definitions()) {
        Report_Nchw_Edit_Failed(3);
        return 0;
    }
    NchwCheckSet* current = Nchw_Check_Set().get();
    SetAside aside = Take_Unknown_Types(current);
    ExchangeFile file(name);
    bool ok = Actions_To_Editor(file, Einw_Action_List().get()) && Checks_To_Editor(file, current);
    if (ok) {
        Update_Auto_Extr_Rules();
        std::FILE* f = file.open("w");
        ok = f != nullptr;
        ok = ok && Write_XNchw_Block(f);
        ok = file.close() && ok;
    }
    if (!ok) {
        Put_Back(current, aside);
        file.remove();
        Report_Nchw_Edit_Failed(3);
        return 0;
    }
    std::FILE* f = file.open("r");
    std::unique_ptr<NchwCheckSet> fresh = f ? Read_Nchw_Block_New(f, Einw_Action_List().get()) : nullptr;
    file.remove();
    if (!fresh) {
        // The final read failed: the set stays as it was, and so says the result.
        Put_Back(current, aside);
        Report_Nchw_Edit_Failed(3);
        return 0;
    }
    Keep_Whole_Names(*fresh, current);
    Put_Back(fresh.get(), aside);
    Nchw_Check_Set() = std::move(fresh);
    return 1;
}

std::unique_ptr<NchwCheckSet> Normalize_NchwCheckSet(const NchwCheckSet* set, LoadModel* actions) {
    Nchw_Ensure_Def_Filename();
    const std::string name = Nchw_Exchange_Filename();
    if (name.empty() || !Load_Nchw_Definitions()) return nullptr;
    NchwTypeHooks saved_table;
    Get_Nchw_Type_Hook_Table(saved_table);
    const NchwTypeHooks* saved_hooks = Combination_State().Nchw_Type_Hooks;
    std::unique_ptr<NchwCheckSet> result;
    {
        ExchangeFile file(name);
        if (Actions_To_Editor(file, actions) && Checks_To_Editor(file, set)) {
            std::FILE* f = file.open("w");
            bool ok = f != nullptr;
            ok = ok && Write_XNchw_Block(f);
            ok = file.close() && ok;
            if (ok && (f = file.open("r"))) result = Read_Nchw_Block_New(f, actions);
            if (result) Keep_Whole_Names(*result, set);
        }
        file.remove();
    }
    Set_Nchw_Type_Hook_Table(&saved_table);
    Combination_State().Nchw_Type_Hooks = saved_hooks;
    return result;
}

namespace {
bool Body_Is_Empty(std::FILE* f) {
    const long at = std::ftell(f);
    int c;
    do c = std::getc(f);
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    if (c == EOF) return true;
    if (at >= 0) std::fseek(f, at, SEEK_SET);
    return false;
}

// Whether the check definitions know the type of every check of the set
// (true when they cannot be read: the synchronisation says so itself).
bool All_Types_Known(const NchwCheckSet* set) {
    if (!set || !Load_Nchw_Definitions()) return true;
    for (const auto& c : set->checks)
        if (c && !Find_Nchw_Type(c->object_kind)) return false;
    return true;
}
}  // namespace

int Read_Nachweise_Section(std::FILE* f) {
    Nchw_Ensure_Def_Filename();
    Nchw_Check_Set().reset();
    if (!f) return 0;
    if (Body_Is_Empty(f)) {
        Nchw_Check_Set() = Create_NchwCheckSet();
        return 1;
    }
    auto set = Read_NchwCheckSet(f, Einw_Action_List().get());
    if (!set) return 0;
    Nchw_Check_Set() = std::move(set);
    // A component whose checks the definitions do not know is refused by
    // its reader, which names the checks (and the design code they belong
    // to). Synchronised, they would be set aside with the warning that they
    // are kept, beside that refusal: one message for one decision.
    if (!All_Types_Known(Nchw_Check_Set().get())) return 1;
    Sync_Nchw_Models();
    return 1;
}

int Merge_Nachweise_Section(std::FILE* f) {
    Nchw_Ensure_Def_Filename();
    if (!f) return 0;
    if (Body_Is_Empty(f)) {
        if (!Nchw_Check_Set()) Nchw_Check_Set() = Create_NchwCheckSet();
        return 1;
    }
    if (!Read_NchwCheckSet_All(f, Einw_Action_List().get(), Nchw_Check_Set())) return 0;
    Sync_Nchw_Models();
    return 1;
}
