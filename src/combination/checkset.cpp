// Records, construction, list operations and reference removal of the check
// set.

#include "combination/checkset.h"

#include <algorithm>
#include <utility>

#include "combination/nchw_payloads.h"
#include "loads/list_ops.h"
#include "platform/messages.h"

// The payload is released together with its type descriptor. The destructor body runs before the
// members are destroyed, so type and data are both still intact here.
CalcLkomGen::~CalcLkomGen() { Free_Payload(type, std::move(data)); }
CalcNchw::~CalcNchw() {
    Clear_CalcNchw_Lists(this);
    Free_Payload(type, std::move(data));
}
// The checks are destroyed while the set's own payload still exists; leaving them to the automatic
// member destruction would put them after Free_Payload.
NchwCheckSet::~NchwCheckSet() {
    checks.clear();
    Free_Payload(type, std::move(data));
}

// ---------------------------------------------------------------- module state

namespace {
// The fallback table: it fills the initial state, comes back on a reset and replaces a null table
// passed to Set_Nchw_Type_Hook_Table.
const NchwTypeHooks Default_Nchw_Hooks{Get_Load_Target_Ops, Get_Beam_Load_Target_Ops, Find_Load_Target_Type};

// The slot is a pointer to a member of the hook table and picks which getter is asked, so the
// lookups for sets, checks and rules share this one path.
const TypeOps* Find_Nchw_Type(TypeGetter NchwTypeHooks::*slot, int kind) {
    return Find_Hooked_Type(Combination_State().Nchw_Type_Hooks, Default_Nchw_Hooks, slot, kind);
}
}  // namespace

// Built on the first call, which avoids any dependence on the order in which static objects of
// different sources are initialised. The same object is returned afterwards, so references to it
// stay valid across a reset.
CombinationState& Combination_State() {
    static CombinationState state = [] {
        CombinationState s;
        s.Nchw_Type_Hook_Table = Default_Nchw_Hooks;
        return s;
    }();
    return state;
}
std::unique_ptr<NchwCheckSet>& Nchw_Check_Set() { return Combination_State().Nchw_Check_Set; }

// Puts the fields back one by one in the existing object. The check set goes first, so its
// destructors run while the hooks are still in place. The normalise hook lives outside this state
// and survives the reset.
void Reset_Combination_State() {
    CombinationState& s = Combination_State();
    s.Nchw_Check_Set.reset();
    s.Nchw_Type_Hooks = nullptr;
    s.Nchw_Type_Hook_Table = Default_Nchw_Hooks;
    s.Nchw_Write_Type_Hooks = nullptr;
    s.Nchw_Items_In_File = 1;
    s.Read_Notes.clear();
}

void Get_Nchw_Type_Hook_Table(NchwTypeHooks& out) { out = Combination_State().Nchw_Type_Hook_Table; }
// Copies the table, so the caller need not keep its own alive. Null brings back the default table.
void Set_Nchw_Type_Hook_Table(const NchwTypeHooks* table) {
    Combination_State().Nchw_Type_Hook_Table = table ? *table : Default_Nchw_Hooks;
}
const TypeOps* Find_Nchw_Set_Type(int kind) { return Find_Nchw_Type(&NchwTypeHooks::set, kind); }
const TypeOps* Find_Nchw_Check_Type(int kind) { return Find_Nchw_Type(&NchwTypeHooks::check, kind); }
const TypeOps* Find_Nchw_Rule_Type(int kind) { return Find_Nchw_Type(&NchwTypeHooks::rule, kind); }

NchwNormaliseHook& Nchw_Normalise_Hook() {
    static NchwNormaliseHook hook = nullptr;
    return hook;
}
// Null is returned when no hook is installed, so a caller must be ready for a missing result even
// with a valid set.
std::unique_ptr<NchwCheckSet> Normalise_NchwCheckSet(const NchwCheckSet* set, LoadModel* model) {
    const NchwNormaliseHook hook = Nchw_Normalise_Hook();
    return hook ? hook(set, model) : nullptr;
}

// The text goes through a "%s" format because a note may contain percent signs, for example from a
// name read from a file.
void Report_Nchw_Read_Note(const std::string& text) {
    Combination_State().Read_Notes.push_back(text);
    PrintMessage("%s", text.c_str());
}

// ---------------------------------------------------------------- construction

std::unique_ptr<NchwCheckSet> Create_NchwCheckSet() { return Create_NchwCheckSet_Ex(0, 0, 0, "", 0, nullptr); }

std::unique_ptr<NchwCheckSet> Create_NchwCheckSet_Ex(int type_word, int id, int number, std::string_view name,
                                                     int data_kind, PayloadPtr data) {
    auto set = std::make_unique<NchwCheckSet>();
    // Head, kind and descriptor are filled in before the payload is made, because create receives
    // the whole set and may read them.
    Set_VURParam_Head(type_word, id, number, name, set->head);
    set->data_kind = data_kind;
    set->type = Find_Nchw_Set_Type(data_kind);
    // A payload passed in wins and create is not called. With neither a payload nor a create
    // function the set stays without data, which is a valid result here.
    if (data)
        set->data = std::move(data);
    else if (set->type && set->type->create) {
        // The create of the set's descriptor may switch the set to another
        // kind and descriptor before it makes the payload.
        const TypeOps* type = set->type;
        set->data = type->create(*set);
    }
    return set;
}

std::unique_ptr<CalcNchw> Create_CalcNchw(int type_word, int id, int number, std::string_view name, int object_kind,
                                          PayloadPtr data) {
    auto check = std::make_unique<CalcNchw>();
    check->object_kind = object_kind;
    check->type = Find_Nchw_Check_Type(object_kind);
    // NCHW_WITH_RULES is added whatever type word the caller passes, so the stored type word can
    // differ from the argument.
    Set_VURParam_Head(type_word | NCHW_WITH_RULES, id, number, name, check->head);
    if (data)
        check->data = std::move(data);
    else if (check->type && check->type->create)
        check->data = check->type->create(*check);
    return check;
}

std::unique_ptr<CalcLkom> Create_CalcLkom(int type_word, int id, int number, std::string_view name) {
    auto lkom = std::make_unique<CalcLkom>();
    Set_VURParam_Head(type_word, id, number, name, lkom->head);
    Resize_VURParam_Data(lkom->params, 10, 10, 0);
    return lkom;
}

// The entry keeps plain pointers to the record and to its owner and owns neither. An entry without
// a record is refused, so code walking the entries made here finds a non-null object.
std::unique_ptr<CalcLkomEntry> New_CalcLkomEntry(CalcLkom* owner, int kind, HeadRecord* object, double f1, double f2,
                                                 double f3, double f4) {
    if (!owner || !object) return nullptr;
    return std::make_unique<CalcLkomEntry>(CalcLkomEntry{kind, object, f1, f2, f3, f4, owner});
}

int Add_CalcLkom_Entry(CalcLkom* lkom, int kind, HeadRecord* object, double f1, double f2, double f3, double f4) {
    auto e = New_CalcLkomEntry(lkom, kind, object, f1, f2, f3, f4);
    if (!e) return 0;
    lkom->entries.push_back(std::move(e));
    return 1;
}

std::unique_ptr<CalcExtr> Create_CalcExtr(int type_word, int id, int number, std::string_view name) {
    auto extr = std::make_unique<CalcExtr>();
    Set_VURParam_Head(type_word, id, number, name, extr->head);
    Resize_VURParam_Data(extr->params, 10, 10, 0);
    return extr;
}

std::unique_ptr<CalcExtrEntry> New_CalcExtrEntry(CalcExtr* owner, int kind, HeadRecord* object, double f1, double f2) {
    if (!owner || !object) return nullptr;
    return std::make_unique<CalcExtrEntry>(CalcExtrEntry{kind, object, f1, f2, owner});
}

int Add_CalcExtr_Entry(CalcExtr* extr, int kind, HeadRecord* object, double f1, double f2) {
    auto e = New_CalcExtrEntry(extr, kind, object, f1, f2);
    if (!e) return 0;
    extr->entries.push_back(std::move(e));
    return 1;
}

// All or nothing: if the parameters cannot be copied, or an entry is null or has no record, the
// partial copy is dropped and null is returned.
std::unique_ptr<CalcExtr> Copy_CalcExtr(const CalcExtr* extr) {
    if (!extr) return nullptr;
    auto copy = Create_CalcExtr(extr->head.type_word, extr->head.id, extr->head.value, extr->head.name);
    if (!Copy_VURParam_Data(copy->params, extr->params)) return nullptr;
    // The entries are made anew through Add_CalcExtr_Entry so that their owner is the copy; taking
    // over the old entries as they are would leave them pointing to the source rule.
    for (auto& e : extr->entries)
        if (!e || !Add_CalcExtr_Entry(copy.get(), e->kind, e->object, e->f1, e->f2)) return nullptr;
    // The back references are carried over, but the copy is not put into any list of that check or
    // rule; the caller owns it.
    copy->owner_check = extr->owner_check;
    copy->owner_rule = extr->owner_rule;
    return copy;
}

std::unique_ptr<CalcLkomGen> Create_CalcLkomGen(int type_word, int id, int number, std::string_view name, int kind,
                                                PayloadPtr data) {
    auto rule = std::make_unique<CalcLkomGen>();
    rule->kind = kind;
    rule->type = Find_Nchw_Rule_Type(kind);
    Set_VURParam_Head(type_word, id, number, name, rule->head);
    // The rule owns a collective for its results, under the same id, number and name. It exists
    // even when the kind has no descriptor.
    rule->generated = Create_CalcLkom(LKOM_GENERATED, id, number, name);
    // Unlike sets and checks, a rule does not keep a payload passed in when its kind is unknown.
    if (!rule->type) return rule;  // no descriptor: no payload
    if (data)
        rule->data = std::move(data);
    else if (rule->type->create)
        rule->data = rule->type->create(*rule);
    return rule;
}

// The set owns the new check and the returned pointer is borrowed. It stays valid when further
// checks are added, since the list holds pointers to the records, but ends with the removal of the
// check.
CalcNchw* Add_New_CalcNchw(NchwCheckSet* set, int type_word, int id, int number, std::string_view name,
                           int object_kind, PayloadPtr data) {
    if (!set) return nullptr;
    set->checks.push_back(Create_CalcNchw(type_word, id, number, name, object_kind, std::move(data)));
    return set->checks.back().get();
}
CalcLkom* Add_New_CalcLkom(CalcNchw* check, int type_word, int id, int number, std::string_view name) {
    if (!check) return nullptr;
    check->lkoms.push_back(Create_CalcLkom(type_word, id, number, name));
    check->lkoms.back()->owner_check = check;
    return check->lkoms.back().get();
}
CalcExtr* Add_New_CalcExtr(CalcNchw* check, int type_word, int id, int number, std::string_view name) {
    if (!check) return nullptr;
    check->extrs.push_back(Create_CalcExtr(type_word, id, number, name));
    check->extrs.back()->owner_check = check;
    return check->extrs.back().get();
}
CalcLkomGen* Add_New_CalcLkomGen(CalcNchw* check, int type_word, int id, int number, std::string_view name, int kind,
                                 PayloadPtr data) {
    if (!check) return nullptr;
    check->gens.push_back(Create_CalcLkomGen(type_word, id, number, name, kind, std::move(data)));
    // The rule's create function has already run inside Create_CalcLkomGen, so it cannot rely on
    // owner_check.
    check->gens.back()->owner_check = check;
    return check->gens.back().get();
}

// Removes the elements singly from the back, in the fixed order collectives, extremisation rules,
// generation rules. The destructor of the check uses it too; the check itself stays usable with
// empty lists.
void Clear_CalcNchw_Lists(CalcNchw* check) {
    if (!check) return;
    while (!check->lkoms.empty()) check->lkoms.pop_back();
    while (!check->extrs.empty()) check->extrs.pop_back();
    while (!check->gens.empty()) check->gens.pop_back();
}

// The flag is stored inverted: a set NCHW_OFF bit means inactive. A null check counts as inactive.
int Is_CalcNchw_Active(const CalcNchw* check) { return check && !(check->head.type_word & NCHW_OFF) ? 1 : 0; }
// Returns the previous state as 1 or 0, so a caller can switch a check off for a while and restore
// it with the returned value.
int Set_CalcNchw_Active(CalcNchw* check, int active) {
    if (!check) return 0;
    const int was = Is_CalcNchw_Active(check);
    if (active)
        check->head.type_word &= ~NCHW_OFF;
    else
        check->head.type_word |= NCHW_OFF;
    return was;
}
// This and the next three return the masked flag bit itself, so compare the result with zero and
// not with 1. Extremisation rules use the same LKOM bits as collectives.
int CalcLkom_Has_Fixed_Kmod(const CalcLkom* l) { return l ? l->head.type_word & LKOM_ACCIDENTAL : 0; }
int CalcLkom_Skips_Kmod_Split(const CalcLkom* l) { return l ? l->head.type_word & LKOM_EARTHQUAKE : 0; }
int CalcExtr_Has_Fixed_Kmod(const CalcExtr* e) { return e ? e->head.type_word & LKOM_ACCIDENTAL : 0; }
int CalcExtr_Skips_Kmod_Split(const CalcExtr* e) { return e ? e->head.type_word & LKOM_EARTHQUAKE : 0; }

// ---------------------------------------------------------------- list operations

BRTH_OWNED_LIST_OPS(NchwCheckSet, CalcNchw, checks, Append_CalcNchw, Remove_CalcNchw_At, Count_CalcNchw, Index_Of_CalcNchw, Get_CalcNchw_At, Insert_CalcNchw, Swap_CalcNchw)
BRTH_OWNED_LIST_FINDS(NchwCheckSet, CalcNchw, checks, Find_CalcNchw_By_Id, Find_CalcNchw_By_Number, Find_CalcNchw_By_Name, Sort_CalcNchw_By_Id)
BRTH_OWNED_LIST_OPS(CalcNchw, CalcLkom, lkoms, Append_CalcNchw_Lkom, Remove_CalcNchw_Lkom_At, Count_CalcNchw_Lkom, Index_Of_CalcNchw_Lkom, Get_CalcNchw_Lkom, Insert_CalcNchw_Lkom, Swap_CalcNchw_Lkom)
BRTH_OWNED_LIST_FINDS(CalcNchw, CalcLkom, lkoms, Find_CalcNchw_Lkom_By_Id, Find_CalcNchw_Lkom_By_Number, Find_CalcNchw_Lkom_By_Name, Sort_CalcNchw_Lkom_By_Id)
BRTH_OWNED_LIST_OPS(CalcNchw, CalcExtr, extrs, Append_CalcNchw_Extr, Remove_CalcNchw_Extr_At, Count_CalcNchw_Extr, Index_Of_CalcNchw_Extr, Get_CalcNchw_Extr, Insert_CalcNchw_Extr, Swap_CalcNchw_Extr)
BRTH_OWNED_LIST_FINDS(CalcNchw, CalcExtr, extrs, Find_CalcNchw_Extr_By_Id, Find_CalcNchw_Extr_By_Number, Find_CalcNchw_Extr_By_Name, Sort_CalcNchw_Extr_By_Id)
BRTH_OWNED_LIST_OPS(CalcNchw, CalcLkomGen, gens, Append_CalcNchw_LkomGen, Remove_CalcNchw_LkomGen_At, Count_CalcNchw_LkomGen, Index_Of_CalcNchw_LkomGen, Get_CalcNchw_LkomGen, Insert_CalcNchw_LkomGen, Swap_CalcNchw_LkomGen)
BRTH_OWNED_LIST_FINDS(CalcNchw, CalcLkomGen, gens, Find_CalcNchw_LkomGen_By_Id, Find_CalcNchw_LkomGen_By_Number, Find_CalcNchw_LkomGen_By_Name, Sort_CalcNchw_LkomGen_By_Id)

void Sort_CalcNchw_By_Number(NchwCheckSet* set) {
    if (set) Sort_List_By_Number(&set->checks);
}

int Count_CalcLkom_Entries(const CalcLkom* l) { return l ? Count_List_Items(&l->entries) : 0; }
CalcLkomEntry* Get_CalcLkom_Entry(const CalcLkom* l, int i) { return l ? Get_List_Item(&l->entries, i) : nullptr; }
int Count_CalcExtr_Entries(const CalcExtr* e) { return e ? Count_List_Items(&e->entries) : 0; }
CalcExtrEntry* Get_CalcExtr_Entry(const CalcExtr* e, int i) { return e ? Get_List_Item(&e->entries, i) : nullptr; }

namespace {
template <class Entry>
void Erase_By_Ref(OwnedList<Entry>& entries, const HeadRecord* object) {
    // Runs backwards so that an erase does not shift entries still to be visited. Records are
    // compared by address, and repeated references all go: with entries A, B, A and object A,
    // indices 2 and 0 are erased and B remains.
    for (auto i = entries.size(); i-- > 0;)
        if (entries[i] && entries[i]->object == object) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
}
}  // namespace

void Delete_CalcLkom_Entry(CalcLkom* l, const CalcLkomEntry* e) {
    if (l && e) Delete_List_Item(l->entries, e);
}
void Delete_CalcExtr_Entry(CalcExtr* x, const CalcExtrEntry* e) {
    if (x && e) Delete_List_Item(x->entries, e);
}
// Clears the collective's own entries and leaves nested parts alone; Remove_Refs_In_Lkom is the
// one that descends into them.
void Delete_CalcLkom_Entry_By_Ref(CalcLkom* l, const HeadRecord* object) {
    if (l && object) Erase_By_Ref(l->entries, object);
}
void Delete_CalcExtr_Entry_By_Ref(CalcExtr* x, const HeadRecord* object) {
    if (x && object) Erase_By_Ref(x->entries, object);
}
// The part is taken over by value, so it is destroyed when l is null. The parent link set here is
// what Format_Lkom_Path climbs.
int Append_CalcLkom_Part(CalcLkom* l, std::unique_ptr<CalcLkom> part) {
    if (!l || !part) return 0;
    part->parent = l;
    l->parts.push_back(std::move(part));
    return 1;
}
int Count_CalcLkom_Parts(const CalcLkom* l) { return l ? Count_List_Items(&l->parts) : 0; }
CalcLkom* Get_CalcLkom_Part(const CalcLkom* l, int i) { return l ? Get_List_Item(&l->parts, i) : nullptr; }
void Delete_CalcLkom_Part(CalcLkom* l, const CalcLkom* part) {
    if (l && part) Delete_List_Item(l->parts, part);
}

void Delete_CalcNchw_Lkom(CalcNchw* c, const CalcLkom* l) {
    if (c && l) Delete_List_Item(c->lkoms, l);
}
void Delete_CalcNchw_Extr_By_Id(CalcNchw* c, const CalcExtr* x) {
    if (c && x) Delete_List_Item(c->extrs, x);
}
void Delete_CalcNchw_LkomGen(CalcNchw* c, const CalcLkomGen* r) {
    if (c && r) Delete_List_Item(c->gens, r);
}

// The callback steers the walk: 0 stops it and makes the result 0, −1 deletes the check just
// visited, and any other value goes on. Otherwise the result is the last callback value, or 0 when
// no check was visited.
int ForEach_CalcNchw(NchwCheckSet* set, const std::function<int(CalcNchw&, const int&)>& callback) {
    if (!set || !callback) return 0;
    int last = 0;
    int index = 0;
    // The size is read anew on each turn, because the list shrinks on −1 and the callback may
    // append checks.
    while (index < static_cast<int>(set->checks.size())) {
        CalcNchw* check = set->checks[static_cast<std::size_t>(index)].get();
        if (!check) {
            ++index;
            continue;
        }
        last = callback(*check, index);
        if (last == 0) return 0;
        // After a deletion the index stays, as the next check has moved into the gap: with A, B, C
        // and −1 for B at index 1, C is visited next, again with index 1. A callback must not
        // erase the check itself and return −1 as well, or a second check would go.
        if (last == -1)
            set->checks.erase(set->checks.begin() + index);
        else
            ++index;
    }
    return last;
}

// ---------------------------------------------------------------- reference removal

namespace {
// Every depth of nesting: a term naming a deleted record must not reach the
// superposition wherever it lies.
void Remove_Refs_In_Lkom(CalcLkom& l, const HeadRecord* object) {
    for (auto& part : l.parts)
        if (part) Remove_Refs_In_Lkom(*part, object);
    // Entries are removed, not their containers: a collective or part left without entries stays
    // in its list.
    Erase_By_Ref(l.entries, object);
}
}  // namespace

void Remove_Refs_In_CalcNchw(CalcNchw* check, const HeadRecord* object) {
    if (!check || !object) return;
    for (auto& l : check->lkoms)
        if (l) Remove_Refs_In_Lkom(*l, object);
    for (auto& x : check->extrs)
        if (x) Erase_By_Ref(x->entries, object);
    // What a generation rule refers to lies in its payload, which its descriptor knows how to
    // search, so the work is passed on. Null rules are caught by the callee.
    for (auto& r : check->gens) Remove_CalcLkomGen_Refs(r.get(), object);
}
void Remove_CalcNchw_Refs(CalcNchw* check, const HeadRecord* object) { Remove_Refs_In_CalcNchw(check, object); }
// Entries hold plain pointers, so this has to be called before a record they may name is
// destroyed; otherwise they would dangle.
void Remove_Lf_Refs_From_CalcNchw(NchwCheckSet* set, const HeadRecord* object) {
    if (!set || !object) return;
    for (auto& c : set->checks) Remove_Refs_In_CalcNchw(c.get(), object);
}
void Remove_CalcLkomGen_Refs(CalcLkomGen* rule, const HeadRecord* object) {
    if (rule && object && rule->type && rule->type->remove_refs) rule->type->remove_refs(*rule, object, *rule->type);
}

// ---------------------------------------------------------------- rule items and counts

int Run_NchwCheckSet_Type_Hook(const CalcLkomGen* rule) {
    // Counts the items of one generation rule through its descriptor. A null rule, a missing
    // descriptor and a missing count function all give 0, so the sums further down need no tests
    // of their own.
    return rule && rule->type && rule->type->count ? rule->type->count(*rule, *rule->type) : 0;
}
// Checks the index only against negative values; the upper end is left to the item function. The
// cast gives null when the item is not a CalcExtr.
CalcExtr* Call_NchwCheckSet_Type_Item(const CalcLkomGen* rule, int index) {
    if (!rule || index < 0 || !rule->type || !rule->type->item) return nullptr;
    return dynamic_cast<CalcExtr*>(rule->type->item(*rule, index, *rule->type));
}
CalcExtr* Find_CalcLkomGen_Item_By_Id(const CalcLkomGen* rule, int id) {
    if (!rule || !rule->type || !rule->type->item || !rule->type->count) return nullptr;
    // The count is taken once before the search. Null items are passed over, and with duplicate
    // ids the first one is returned.
    const int n = Run_NchwCheckSet_Type_Hook(rule);
    for (int i = 0; i < n; ++i)
        if (CalcExtr* x = Call_NchwCheckSet_Type_Item(rule, i); x && x->head.id == id) return x;
    return nullptr;
}
int Get_CalcLkomGen_Flags(const CalcLkomGen* rule) {
    return rule && rule->type && rule->type->flags ? rule->type->flags(*rule, *rule->type) : 0;
}

// Counts the parts beyond the first of each collective, at the top level of nesting only.
// Collectives with no part or one part add nothing; one with three parts adds 2.
int Count_CalcNchw_Lkom_Parts(const CalcNchw* check) {
    int n = 0;
    if (check)
        for (auto& l : check->lkoms)
            if (l) n += std::max(0, static_cast<int>(l->parts.size()) - 1);
    return n;
}
// The mask bits add up independently. With 0x1001, four collectives of which one has three parts
// give 4 + 2 = 6, so that the divided collective counts once for each part.
int Count_CalcNchw_Items(const CalcNchw* check, int mask) {
    if (!check) return 0;
    int n = 0;
    if (mask & 0x1) n += Count_CalcNchw_Lkom(check);
    if (mask & 0x2) n += Count_CalcNchw_Extr(check);
    if (mask & 0x4) n += Count_CalcNchw_LkomGen(check);
    if (mask & 0x1000) n += Count_CalcNchw_Lkom_Parts(check);
    return n;
}
int Count_NchwCheckSet_Items(const NchwCheckSet* set, int mask) {
    int n = 0;
    if (set)
        for (auto& c : set->checks) n += Count_CalcNchw_Items(c.get(), mask);
    return n;
}
// Sums the items inside the generation rules, whereas bit 0x4 of Count_CalcNchw_Items counts the
// rules themselves.
int Count_CalcNchw_LkomGen_Items(const CalcNchw* check) {
    int n = 0;
    if (check)
        for (auto& r : check->gens) n += Run_NchwCheckSet_Type_Hook(r.get());
    return n;
}
int Count_NchwCheckSet_LkomGen_Items(const NchwCheckSet* set) {
    int n = 0;
    if (set)
        for (auto& c : set->checks) n += Count_CalcNchw_LkomGen_Items(c.get());
    return n;
}

namespace {
constexpr unsigned LARGEST_ALLOCATION = 2147483640u;
}

// Divides the allocation limit by a size of 8·s + 4 that grows with a and b. Example with a = 2, b
// = 1 and flag bit 0 clear: s = 2·2·3 + 8 + 2 = 22, the divisor is 180 and the result 11930464.
// With the bit set and five items, s = 5·3 + 10 = 25 and the divisor is 204.
unsigned Max_LkomGen_Items(const CalcLkomGen* rule, int a, int b) {
    if (!rule) return LARGEST_ALLOCATION;
    // Widened before multiplying, since the squares would overflow int for large a or b.
    const long long la = a, lb = b;
    long long s = (Get_CalcLkomGen_Flags(rule) & 1) ? Run_NchwCheckSet_Type_Hook(rule) * (la + lb) : 2 * la * (la + lb);
    s += 2 * la * la + 2 * lb * lb;
    // A negative sum would turn into a huge unsigned divisor. Clamped to 0, the divisor is 4 and
    // the result 536870910.
    if (s < 0) s = 0;
    return static_cast<unsigned>(LARGEST_ALLOCATION / static_cast<unsigned long long>(8 * s + 4));
}
// The rule with the smallest limit decides for the whole check. Without rules the full limit is
// returned, which leaves the minimum taken over the set unaffected.
unsigned Max_CalcNchw_LkomGen_Items(const CalcNchw* check, int a, int b) {
    unsigned best = LARGEST_ALLOCATION;
    if (check)
        for (auto& r : check->gens)
            if (r) best = std::min(best, Max_LkomGen_Items(r.get(), a, b));
    return best;
}
unsigned Max_NchwCheckSet_LkomGen_Items(const NchwCheckSet* set, int a, int b) {
    unsigned best = LARGEST_ALLOCATION;
    if (set)
        for (auto& c : set->checks) best = std::min(best, Max_CalcNchw_LkomGen_Items(c.get(), a, b));
    return best;
}

std::string Format_Lkom_Path(const CalcLkom* lkom) {
    if (!lkom) return {};
    std::string path = std::to_string(lkom->head.id);
    // Climbs from the collective to the outermost one and puts each id in front, so the path reads
    // from outside to inside: collective 7 within 3 within 12 gives "12/3/7".
    for (const CalcLkom* p = lkom->parent; p; p = p->parent) path = std::to_string(p->head.id) + "/" + path;
    return path;
}
