// Records, type hooks, creators and accessors of the load-case library.

#include "loads/loadmodel.h"
#include "loads/list_ops.h"

#include <algorithm>
#include <utility>

void Free_Payload(const TypeOps* type, PayloadPtr data) {
    if (!data) return;
    if (type && type->free)
        type->free(std::move(data), *type);
    else
        data.reset();
}

Einwirkung::~Einwirkung() {
    load_cases.clear();
    folders.clear();
    Free_Payload(type, std::move(data));
}
Lastfallordner::~Lastfallordner() { Free_Payload(type, std::move(data)); }
Lastfall::~Lastfall() {
    helper.reset();
    pictures.clear();
    Free_Payload(type, std::move(data));
}
Lastbild::~Lastbild() { Free_Payload(type, std::move(data)); }

// ---------------------------------------------------------------- hooks

LoadsState& Loads_State() {
    static LoadsState state;
    return state;
}

std::unique_ptr<LoadModel>& Einw_Action_List() { return Loads_State().Einw_Action_List; }

namespace {
const LoadTypeHooks Default_Type_Hooks{Get_Default_Einw_Type, Get_Default_LfOrdner_Type, Get_Default_Lf_Type,
                                       Get_Default_Lastbild_Type};
const TypeOps Empty_Folder_Type{};
}  // namespace

void Reset_Loads_State() {
    LoadsState& s = Loads_State();
    s.Einw_Action_List.reset();
    s.Load_Type_Hooks = nullptr;
    s.Write_Type_Hooks = nullptr;
    s.Type_Hook_Table = Default_Type_Hooks;
    s.Superpos_Kind_Hook = nullptr;
    s.Beam_Types = {};
}

void Set_Beam_Load_Types(const BeamLoadTypes& types) { Loads_State().Beam_Types = types; }

const TypeOps* Get_Default_Einw_Type(int) { return Loads_State().Beam_Types.action; }
const TypeOps* Get_Default_LfOrdner_Type(int) { return &Empty_Folder_Type; }
const TypeOps* Get_Default_Lf_Type(int) { return Loads_State().Beam_Types.load_case; }
const TypeOps* Get_Default_Lastbild_Type(int type_id) {
    if (type_id == 1) return Loads_State().Beam_Types.point_load;
    if (type_id == 2) return Loads_State().Beam_Types.line_load;
    return nullptr;
}

void Get_Type_Hook_Table(LoadTypeHooks& out) {
    LoadsState& s = Loads_State();
    if (!s.Type_Hook_Table.action) s.Type_Hook_Table = Default_Type_Hooks;
    out = s.Type_Hook_Table;
}
void Set_Type_Hook_Table(const LoadTypeHooks* table) {
    Loads_State().Type_Hook_Table = table ? *table : Default_Type_Hooks;
}

SuperposKindHook Set_Superpos_Kind_Hook(SuperposKindHook hook) {
    return std::exchange(Loads_State().Superpos_Kind_Hook, hook);
}
SuperposKindHook Get_Superpos_Kind_Hook() { return Loads_State().Superpos_Kind_Hook; }

namespace {
const TypeOps* Find_Type(TypeGetter LoadTypeHooks::*slot, int type_id) {
    return Find_Hooked_Type(Loads_State().Load_Type_Hooks, Default_Type_Hooks, slot, type_id);
}
}  // namespace

const TypeOps* Find_Einw_Type(int type_id) { return Find_Type(&LoadTypeHooks::action, type_id); }
const TypeOps* Find_LfOrdner_Type(int type_id) { return Find_Type(&LoadTypeHooks::folder, type_id); }
const TypeOps* Find_Lf_Type(int type_id) { return Find_Type(&LoadTypeHooks::load_case, type_id); }
const TypeOps* Find_Lastbild_Type(int type_id) { return Find_Type(&LoadTypeHooks::picture, type_id); }

// ---------------------------------------------------------------- creators

namespace {
// Stores the given payload, or makes one with the type's create.
void Attach_Payload(LibRecord& owner, const TypeOps* type, PayloadPtr& slot, PayloadPtr data) {
    if (!type) return;  // a record without type has no payload
    if (data)
        slot = std::move(data);
    else if (type->create)
        slot = type->create(owner);
}
}  // namespace

std::unique_ptr<LoadModel> Create_LoadModel() { return std::make_unique<LoadModel>(); }

std::unique_ptr<Einwirkung> Create_Einw(int kind, int category, int psi_type, int id, int number,
                                        std::string_view name, int type_id, PayloadPtr data) {
    auto a = std::make_unique<Einwirkung>();
    Set_VURParam_Head(kind, id, number, name, a->head);
    a->flags = EINW_HAS_FOLDERS;
    a->category = category;
    a->psi_type = psi_type;
    a->type = Find_Einw_Type(type_id);
    Attach_Payload(*a, a->type, a->data, std::move(data));
    return a;
}

std::unique_ptr<Lastfallordner> Create_LfOrdner(int kind, int data_word, int id, int number, std::string_view name,
                                                int type_id, PayloadPtr data, Einwirkung* action,
                                                Lastfallordner* parent) {
    auto o = std::make_unique<Lastfallordner>();
    Set_VURParam_Head(kind, id, number, name, o->head);
    o->data_word = data_word;
    o->action = action;
    o->parent = parent;
    o->type = Find_LfOrdner_Type(type_id);
    Attach_Payload(*o, o->type, o->data, std::move(data));
    return o;
}

std::unique_ptr<Lastfall> Create_Lf(int kind, int id, int number, std::string_view name, int type_id,
                                    PayloadPtr data, Einwirkung* action, Lastfallordner* folder) {
    auto lf = std::make_unique<Lastfall>();
    Set_VURParam_Head(kind, id, number, name, lf->head);
    lf->action = action;
    lf->folder = folder;
    lf->type = Find_Lf_Type(type_id);
    Attach_Payload(*lf, lf->type, lf->data, std::move(data));
    return lf;
}

std::unique_ptr<Lastbild> Create_Lastbild(int type_id, PayloadPtr data, Lastfall* owner) {
    auto p = std::make_unique<Lastbild>();
    p->owner = owner;
    p->type = Find_Lastbild_Type(type_id);
    Attach_Payload(*p, p->type, p->data, std::move(data));
    return p;
}

int Set_Lf_Param_Block(Lastfall& load_case, int extra_kind, const VURParamData* block) {
    load_case.extra_kind = extra_kind;
    if (!block) {
        load_case.params.reset();
        return 1;
    }
    auto copy = std::make_unique<VURParamData>();
    if (!Copy_VURParam_Data(*copy, *block)) return 0;
    load_case.params = std::move(copy);
    return 1;
}

void Free_Lastbild(std::unique_ptr<Lastbild>) {}
void Free_LfOrdner(std::unique_ptr<Lastfallordner>) {}
void Free_Lf(std::unique_ptr<Lastfall>) {}
void Free_Einw(std::unique_ptr<Einwirkung>) {}
void Free_LoadModel(std::unique_ptr<LoadModel>) {}

// ---------------------------------------------------------------- comparisons

int Compare_Head_Id(const HeadRecord* a, const HeadRecord* b) {
    if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
    return a->head.id < b->head.id ? -1 : a->head.id > b->head.id ? 1 : 0;
}
int Compare_Head_Number(const HeadRecord* a, const HeadRecord* b) {
    if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
    return a->head.value < b->head.value ? -1 : a->head.value > b->head.value ? 1 : 0;
}

// ---------------------------------------------------------------- typed list operations

BRTH_OWNED_LIST_OPS(LoadModel, Einwirkung, actions, Append_Einw, Remove_Einw_At, Count_Einw, Index_Of_Einw, Get_Einw_At,
              Insert_Einw_At, Swap_Einw)
BRTH_OWNED_LIST_OPS(Einwirkung, Lastfall, load_cases, Append_Lf, Remove_Lf_At, Count_Lf, Index_Of_Lf_In_Einw,
              Get_Lf_At_Index, Insert_Lf_At, Swap_Lf)
BRTH_OWNED_LIST_OPS(Einwirkung, Lastfallordner, folders, Append_LfOrdner, Remove_LfOrdner_At, Count_LfOrdner,
              Index_Of_LfOrdner_In_Einw, Get_LfOrdner_At_Index, Insert_LfOrdner_At, Swap_LfOrdner)
BRTH_OWNED_LIST_OPS(Lastfall, Lastbild, pictures, Append_Lastbild, Remove_Lastbild_At, Count_Lastbild, Index_Of_Lastbild,
              Get_Lastbild_At, Insert_Lastbild_At, Swap_Lastbild)

int Index_Of_LfOrdner(const Einwirkung* a, const Lastfallordner* f) { return Index_Of_LfOrdner_In_Einw(a, f); }
Lastfallordner* Get_LfOrdner_At(const Einwirkung* a, int i) { return Get_LfOrdner_At_Index(a, i); }

BRTH_OWNED_LIST_FINDS(LoadModel, Einwirkung, actions, Find_Einw_By_Id, Find_Einw_By_Number, Find_Einw_By_Name,
                      Sort_Einw_By_Id)
BRTH_OWNED_LIST_FINDS(Einwirkung, Lastfall, load_cases, Find_Lf_In_Einw_By_Id, Find_Lf_In_Einw_By_Number,
                      Find_Lf_In_Einw_By_Name, Sort_Lf_By_Id)
BRTH_OWNED_LIST_FINDS(Einwirkung, Lastfallordner, folders, Find_LfOrdner_In_Einw_By_Id,
                      Find_LfOrdner_In_Einw_By_Number, Find_LfOrdner_In_Einw_By_Name, Sort_LfOrdner_By_Id)
Lastfallordner* Find_LfOrdner_By_Id(const Einwirkung* a, int id) { return Find_LfOrdner_In_Einw_By_Id(a, id); }
Lastfallordner* Find_LfOrdner_By_Number(const Einwirkung* a, int n) { return Find_LfOrdner_In_Einw_By_Number(a, n); }

// ---------------------------------------------------------------- look-ups across a model

Lastfall* Find_Lf_By_Id(const LoadModel* m, int id) {
    if (m)
        for (auto& a : m->actions)
            if (Lastfall* lf = Find_Lf_In_Einw_By_Id(a.get(), id)) return lf;
    return nullptr;
}
Lastfall* Find_Lf_By_Number(const LoadModel* m, int number) {
    if (m)
        for (auto& a : m->actions)
            if (Lastfall* lf = Find_Lf_In_Einw_By_Number(a.get(), number)) return lf;
    return nullptr;
}
int Count_All_Lf(const LoadModel* m) {
    int n = 0;
    if (m)
        for (auto& a : m->actions) n += Count_Lf(a.get());
    return n;
}
Lastfall* Get_Lf_At(const LoadModel* m, int index) {
    if (!m || index < 0) return nullptr;
    for (auto& a : m->actions) {
        const int n = Count_Lf(a.get());
        if (index < n) return Get_Lf_At_Index(a.get(), index);
        index -= n;
    }
    return nullptr;
}
int Index_Of_Lf(const LoadModel* m, const Lastfall* lf) {
    if (!m || !lf) return -1;
    int base = 0;
    for (auto& a : m->actions) {
        const int i = Index_Of_Lf_In_Einw(a.get(), lf);
        if (i >= 0) return base + i;
        base += Count_Lf(a.get());
    }
    return -1;
}
bool Is_Imperfection_Load_Case(const Lastfall* lf) { return lf && lf->head.id > IMPERFECTION_ID_BASE; }

int Get_Imperfection_Number(const Lastfall* lf) {
    return Is_Imperfection_Load_Case(lf) ? lf->head.id - IMPERFECTION_ID_BASE : -1;
}

int Get_Imperfection_Number_Of_Value(const Lastfall* lf) {
    return Is_Imperfection_Load_Case(lf) ? lf->head.value - IMPERFECTION_ID_BASE : -1;
}

int Max_Lf_Id_In_Einw(const Einwirkung* a) {
    int best = 0;
    if (a)
        for (auto& lf : a->load_cases)
            if (lf && !Is_Imperfection_Load_Case(lf.get())) best = std::max(best, lf->head.id);
    return best;
}
int Max_Lf_Number_In_Einw(const Einwirkung* a) {
    int best = 0;
    if (a)
        for (auto& lf : a->load_cases)
            if (lf && !Is_Imperfection_Load_Case(lf.get())) best = std::max(best, lf->head.value);
    return best;
}
int Max_Lf_Id(const LoadModel* m) {
    int best = 0;
    if (m)
        for (auto& a : m->actions) best = std::max(best, Max_Lf_Id_In_Einw(a.get()));
    return best;
}
int Max_Lf_Number(const LoadModel* m) {
    int best = 0;
    if (m)
        for (auto& a : m->actions)
            if (a && !(a->flags & EINW_IMPERFECTIONS)) best = std::max(best, Max_Lf_Number_In_Einw(a.get()));
    return best;
}
int Max_Einw_Id(const LoadModel* m) {
    int best = 0;
    if (m)
        for (auto& a : m->actions)
            if (a && !(a->flags & EINW_IMPERFECTIONS)) best = std::max(best, a->head.id);
    return best;
}
int Max_Einw_Number(const LoadModel* m) {
    int best = 0;
    if (m)
        for (auto& a : m->actions)
            if (a && !(a->flags & EINW_IMPERFECTIONS)) best = std::max(best, a->head.value);
    return best;
}
int Get_Duration_Class(const int* duration_word) { return duration_word ? (*duration_word & DURATION_CLASS_MASK) : 0; }

// ---------------------------------------------------------------- create and append

Einwirkung* Add_Einw_To_List(LoadModel* m, int kind, int category, int psi_type, int id, int number,
                             std::string_view name, int type_id, PayloadPtr data) {
    if (!m) return nullptr;
    auto a = Create_Einw(kind, category, psi_type, id, number, name, type_id, std::move(data));
    Einwirkung* raw = a.get();
    return Append_Einw(m, std::move(a)) ? raw : nullptr;
}
Lastfallordner* Add_LfOrdner_To_Einw(Einwirkung* a, int kind, int data_word, int id, int number,
                                     std::string_view name, int type_id, PayloadPtr data, Lastfallordner* parent) {
    if (!a) return nullptr;
    auto o = Create_LfOrdner(kind, data_word, id, number, name, type_id, std::move(data), a, parent);
    Lastfallordner* raw = o.get();
    return Append_LfOrdner(a, std::move(o)) ? raw : nullptr;
}
Lastfall* Add_Lf_To_Einw(Einwirkung* a, int kind, int id, int number, std::string_view name, int type_id,
                         PayloadPtr data, Lastfallordner* folder) {
    if (!a) return nullptr;
    auto lf = Create_Lf(kind, id, number, name, type_id, std::move(data), a, folder);
    Lastfall* raw = lf.get();
    return Append_Lf(a, std::move(lf)) ? raw : nullptr;
}
Lastbild* Add_Lastbild_To_Lf(Lastfall* lf, int type_id, PayloadPtr data) {
    if (!lf) return nullptr;
    auto p = Create_Lastbild(type_id, std::move(data), lf);
    Lastbild* raw = p.get();
    return Append_Lastbild(lf, std::move(p)) ? raw : nullptr;
}

// ---------------------------------------------------------------- copy under other types

PayloadPtr Return_Zero_Callback(const TypePayload*, const TypeOps*, const TypeOps*) { return nullptr; }

namespace {
PayloadPtr Convert(PayloadConverter conv, const TypePayload* data, const TypeOps* old_type, TypeGetter getter) {
    const TypeOps* new_type = old_type && getter ? getter(old_type->type_id) : nullptr;
    return (conv ? conv : Return_Zero_Callback)(data, old_type, new_type);
}

bool Copy_Pictures(const Lastfall& from, Lastfall& to, const PayloadConverters& conv, TypeGetter getter) {
    for (auto& p : from.pictures) {
        if (!p) continue;
        const int type_id = p->type ? p->type->type_id : 0;
        if (!Add_Lastbild_To_Lf(&to, type_id, Convert(conv.picture, p->data.get(), p->type, getter))) return false;
    }
    return true;
}

std::unique_ptr<Einwirkung> Copy_Action(const Einwirkung& src, const LoadTypeHooks* hooks,
                                        const PayloadConverters& conv, int flags) {
    const TypeGetter g_action = hooks ? hooks->action : nullptr;
    const TypeGetter g_folder = hooks ? hooks->folder : nullptr;
    const TypeGetter g_lf = hooks ? hooks->load_case : nullptr;
    const TypeGetter g_pict = hooks ? hooks->picture : nullptr;
    auto a = Create_Einw(src.head.type_word, src.category, src.psi_type, src.head.id, src.head.value, src.head.name,
                         src.type ? src.type->type_id : 0, Convert(conv.action, src.data.get(), src.type, g_action));
    a->duration = src.duration;
    a->flags = src.flags;
    if (!(flags & COPY_NO_FOLDERS)) {
        for (auto& o : src.folders) {
            if (!o) continue;
            if (!Add_LfOrdner_To_Einw(a.get(), o->head.type_word, o->data_word, o->head.id, o->head.value,
                                      o->head.name, o->type ? o->type->type_id : 0,
                                      Convert(conv.folder, o->data.get(), o->type, g_folder), nullptr))
                return nullptr;
        }
        for (std::size_t i = 0; i < src.folders.size(); ++i) {
            const Lastfallordner* so = src.folders[i].get();
            if (so && so->parent)
                a->folders[i]->parent = Find_LfOrdner_By_Number(a.get(), so->parent->head.value);
        }
    }
    if (flags & COPY_NO_LOAD_CASES) return a;
    for (auto& lf : src.load_cases) {
        if (!lf) continue;
        if ((flags & COPY_NO_IMPERFECTIONS) && Is_Imperfection_Load_Case(lf.get())) continue;
        Lastfall* n = Add_Lf_To_Einw(a.get(), lf->head.type_word, lf->head.id, lf->head.value, lf->head.name,
                                     lf->type ? lf->type->type_id : 0,
                                     Convert(conv.load_case, lf->data.get(), lf->type, g_lf), nullptr);
        if (!n || !Set_Lf_Param_Block(*n, lf->extra_kind, lf->params.get())) return nullptr;
        if (!(flags & COPY_NO_FOLDERS) && lf->folder)
            n->folder = Find_LfOrdner_By_Number(a.get(), lf->folder->head.value);
        if (flags & COPY_NO_PICTURES) continue;
        if (flags & COPY_HELPER_PICTURES) {
            if (lf->helper)
                for (auto& sub : lf->helper->load_cases)
                    if (sub && !Copy_Pictures(*sub, *n, conv, g_pict)) return nullptr;
            if ((flags & COPY_OWN_PICTURES_TOO) && !Copy_Pictures(*lf, *n, conv, g_pict)) return nullptr;
        } else if (!Copy_Pictures(*lf, *n, conv, g_pict)) {
            return nullptr;
        }
    }
    return a;
}
}  // namespace

std::unique_ptr<LoadModel> Copy_LoadModel(const LoadModel* source, const LoadTypeHooks* hooks,
                                          const PayloadConverters* converters, int flags) {
    if (!source) return nullptr;
    Scoped_Override in_force(Loads_State().Load_Type_Hooks, hooks, hooks != nullptr);
    const PayloadConverters conv = converters ? *converters : PayloadConverters{};
    auto model = Create_LoadModel();
    if (flags & COPY_NO_ACTIONS) return model;
    const bool with_sum = (flags & COPY_PERMANENT_SUM) && source->permanent_sum;
    if (with_sum) {
        model->permanent_sum = Copy_Action(*source->permanent_sum, hooks, conv, flags);
        if (!model->permanent_sum) return nullptr;
    }
    for (auto& a : source->actions) {
        if (!a) continue;
        if (with_sum && !(flags & COPY_KEEP_PERMANENT) && a->head.type_word == 0) continue;
        if ((flags & COPY_NO_IMPERFECTIONS) && (a->flags & EINW_IMPERFECTIONS)) continue;
        auto copy = Copy_Action(*a, hooks, conv, flags);
        if (!copy) return nullptr;
        model->actions.push_back(std::move(copy));
    }
    return model;
}

std::unique_ptr<LoadModel> Read_LoadModel_With_Hooks(std::FILE* f, const LoadTypeHooks* hooks) {
    Scoped_Override in_force(Loads_State().Load_Type_Hooks, hooks, hooks != nullptr);
    return Read_LoadModel(f);
}

int Write_LoadModel_With_Hooks(std::FILE* f, const LoadModel* model, const LoadTypeHooks* write_hooks) {
    Scoped_Override in_force(Loads_State().Write_Type_Hooks, write_hooks);
    return Write_LoadModel(f, model);
}

// ---------------------------------------------------------------- callbacks

int Match_Same_Item(const void* item, const void* key) { return item == key ? 1 : 0; }
int Match_Head_Id(const HeadRecord* item, const int& id) { return item && item->head.id == id ? 1 : 0; }
int Match_Head_Number(const HeadRecord* item, const int& number) {
    return item && item->head.value == number ? 1 : 0;
}
int Match_Head_Name(const HeadRecord* item, const char* name) { return item && name && item->head.name == name ? 1 : 0; }
int Delete_First_Match_Callback(const void* item, DeleteFirstMatch& context) {
    if (context.done) return 0;
    if (item == context.item) {
        context.done = true;
        return -1;
    }
    return 1;
}
int Drop_Empty_Picture_Callback(Lastbild& picture, std::span<const int>) { return picture.data ? 1 : -1; }
