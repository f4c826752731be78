#pragma once
// The calculation-side load-case library: actions ("Einwirkungen") holding
// load-case folders and load cases, load cases holding load pictures (one
// load each). The library knows names, numbers and grouping; everything that
// is specific to the beam is a typed payload that it creates, frees, reads
// and writes through an operation table (`TypeOps`) chosen by a type id.
//
// Every list owns its items; the back references (owner of a picture,
// action and folder of a load case, action and parent of a folder) are plain
// observers that the creators' callers, the readers and the purge keep right.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/paramblock.h"

// ---------------------------------------------------------------- payloads and type descriptors

struct LoadModel;
struct Einwirkung;
struct Lastfallordner;
struct Lastfall;
struct Lastbild;

// A typed payload. Its first word is the type id of the descriptor that made
// it; descriptors check it before they free or write.
struct TypePayload {
    virtual ~TypePayload() = default;
    int type_id = 0;
};
using PayloadPtr = std::unique_ptr<TypePayload>;

// Any record that can carry a payload (the owner handed to create and read).
struct LibRecord {
    LibRecord() = default;
    LibRecord(const LibRecord&) = delete;
    LibRecord& operator=(const LibRecord&) = delete;
    virtual ~LibRecord() = default;
};

// A record that begins with a parameter head: type word, id, number, name,
// comment text.
struct HeadRecord : LibRecord {
    VURParamHead head;
};

// The operation table of one payload type. Absent slots are null and skipped.
// One constant table per payload type, defined by the owner of the type; no
// start-up fills it.
struct TypeOps {
    int type_id = 0;
    // A new payload for the owner record (may be null: no payload).
    PayloadPtr (*create)(LibRecord& owner) = nullptr;
    // Releases a payload; without this slot the payload is simply destroyed.
    void (*free)(PayloadPtr data, const TypeOps& type) = nullptr;
    // Reads the payload's text: 1 with the payload (or null) in `out`, 0 on a
    // read error. `model` is the load model references resolve against.
    int (*read)(std::FILE* f, LibRecord& owner, const LoadModel* model, PayloadPtr& out) = nullptr;
    // Writes the payload's text; non-zero on success.
    int (*write)(std::FILE* f, const LibRecord& owner, const TypePayload* data, const TypeOps& type) = nullptr;
    // Extra operation of an action type: adds a copy of the picture's payload
    // to the target load case; non-zero on success.
    int (*copy_picture)(const Lastbild& picture, Lastfall& target) = nullptr;
    // Extra operation of a load-case type: builds the load case's helper action.
    int (*expand)(Lastfall& load_case) = nullptr;
    // Optional slots of payloads of generation rules of the check set.
    int (*remove_refs)(LibRecord& rule, const HeadRecord* object, const TypeOps& type) = nullptr;
    int (*count)(const LibRecord& rule, const TypeOps& type) = nullptr;
    HeadRecord* (*item)(const LibRecord& rule, int index, const TypeOps& type) = nullptr;
    int (*flags)(const LibRecord& rule, const TypeOps& type) = nullptr;
};

// Frees a payload through its type (the free slot when there is one).
void Free_Payload(const TypeOps* type, PayloadPtr data);

// ---------------------------------------------------------------- records

template <class T>
using OwnedList = std::vector<std::unique_ptr<T>>;

// Superposition kind: the values of a load case's type word (1..29 are
// additive, 30..55 the alternative groups A..Z).
enum LF_SUPERPOS_KIND : int {
    LF_SPLIT = 0,
    LF_ADDITIVE = 1,
    LF_GROUP_FIRST = 30,  // alternative group A
    LF_GROUP_LAST = 55,   // alternative group Z
    LF_IN_ALTERNATIVE_FOLDER = 56,
    LF_PERMANENT_SUM = 98,
    LF_SUB_LOAD_CASE = 99
};
// Folder kinds.
inline constexpr int FOLDER_SPLIT = 0;
inline constexpr int FOLDER_ALTERNATIVE = 30;
// Load cases with ids above this are imperfection load cases.
inline constexpr int IMPERFECTION_ID_BASE = 50000;

// Action flags.
inline constexpr int EINW_HAS_FOLDERS = 0x1;
inline constexpr int EINW_IMPERFECTIONS = 0x2;
inline constexpr int EINW_VIBRATIONS = 0x10000;
// Duration word: class in bits 0-3, automatic choice in bit 24.
inline constexpr int DURATION_CLASS_MASK = 0xF;
inline constexpr int DURATION_AUTOMATIC = 0x1000000;

struct Einwirkung : HeadRecord {  // head type word: 0 permanent, other variable
    int flags = 0;
    int category = 0;
    int psi_type = 0;
    int duration = 0;
    OwnedList<Lastfall> load_cases;
    const TypeOps* type = nullptr;
    PayloadPtr data;
    OwnedList<Lastfallordner> folders;
    ~Einwirkung() override;
};

struct Lastfallordner : HeadRecord {  // head type word: folder kind
    int data_word = 0;
    Einwirkung* action = nullptr;
    Lastfallordner* parent = nullptr;
    const TypeOps* type = nullptr;
    PayloadPtr data;
    ~Lastfallordner() override;
};

struct Lastfall : HeadRecord {  // head type word: superposition kind
    Einwirkung* action = nullptr;
    Lastfallordner* folder = nullptr;
    std::unique_ptr<Einwirkung> helper;
    OwnedList<Lastbild> pictures;
    const TypeOps* type = nullptr;
    PayloadPtr data;
    int extra_kind = 0;
    std::unique_ptr<VURParamData> params;
    ~Lastfall() override;
};

struct Lastbild : LibRecord {
    Lastfall* owner = nullptr;
    const TypeOps* type = nullptr;  // type id 1 point load, 2 line load
    PayloadPtr data;
    ~Lastbild() override;
};

struct LoadModel {
    OwnedList<Einwirkung> actions;
    std::unique_ptr<Einwirkung> permanent_sum;
};

// ---------------------------------------------------------------- hooks

using TypeGetter = const TypeOps* (*)(int type_id);

// Action, folder, load-case and picture type getters, in this order.
// Default getters of this library; a reader or writer is handed another table
// as a parameter.
struct LoadTypeHooks {
    TypeGetter action = nullptr;
    TypeGetter folder = nullptr;
    TypeGetter load_case = nullptr;
    TypeGetter picture = nullptr;
};

// The type for an id through the getter of a hook table in force (null: none
// in force), falling back to the default getter where the slot is null.
template <class Hooks>
const TypeOps* Find_Hooked_Type(const Hooks* in_force, const Hooks& defaults, TypeGetter Hooks::*slot, int id) {
    TypeGetter getter = in_force ? in_force->*slot : nullptr;
    if (!getter) getter = defaults.*slot;
    return getter ? getter(id) : nullptr;
}

// The beam model's payload types, handed in at start-up; the default getters
// answer with them.
struct BeamLoadTypes {
    const TypeOps* action = nullptr;
    const TypeOps* load_case = nullptr;
    const TypeOps* point_load = nullptr;
    const TypeOps* line_load = nullptr;
};
void Set_Beam_Load_Types(const BeamLoadTypes& types);

const TypeOps* Get_Default_Einw_Type(int type_id);
const TypeOps* Get_Default_LfOrdner_Type(int type_id);
const TypeOps* Get_Default_Lf_Type(int type_id);
const TypeOps* Get_Default_Lastbild_Type(int type_id);

// Copy-out and copy-in of the modifiable getter table (none restores the
// defaults).
void Get_Type_Hook_Table(LoadTypeHooks& out);
void Set_Type_Hook_Table(const LoadTypeHooks* table);

// Folder → folder kind, making superposition kinds depend on a context.
using SuperposKindHook = int (*)(const Lastfallordner* folder, const void* context);
SuperposKindHook Set_Superpos_Kind_Hook(SuperposKindHook hook);
SuperposKindHook Get_Superpos_Kind_Hook();

// Puts a value in force for one scope (when one is given) and the previous
// one back on every return.
template <class T>
class Scoped_Override {
public:
    Scoped_Override(T& slot, T value, bool active = true) : slot_(slot), saved_(slot), active_(active) {
        if (active_) slot_ = value;
    }
    ~Scoped_Override() {
        if (active_) slot_ = saved_;
    }
    Scoped_Override(const Scoped_Override&) = delete;
    Scoped_Override& operator=(const Scoped_Override&) = delete;

private:
    T& slot_;
    T saved_;
    bool active_;
};

// Module state of the load-case library; its superposition-kind hook is empty by design (nothing installs one).
struct LoadsState {
    std::unique_ptr<LoadModel> Einw_Action_List;
    const LoadTypeHooks* Load_Type_Hooks = nullptr;   // null: the defaults
    const LoadTypeHooks* Write_Type_Hooks = nullptr;  // set while writing with replaced types
    LoadTypeHooks Type_Hook_Table;
    SuperposKindHook Superpos_Kind_Hook = nullptr;
    BeamLoadTypes Beam_Types;
};
LoadsState& Loads_State();
// The component's load model (null while no component is loaded).
std::unique_ptr<LoadModel>& Einw_Action_List();
void Reset_Loads_State();

// The type through the getter in force for that list (defaults where null).
const TypeOps* Find_Einw_Type(int type_id);
const TypeOps* Find_LfOrdner_Type(int type_id);
const TypeOps* Find_Lf_Type(int type_id);
const TypeOps* Find_Lastbild_Type(int type_id);

// ---------------------------------------------------------------- creators

std::unique_ptr<LoadModel> Create_LoadModel();
std::unique_ptr<Einwirkung> Create_Einw(int kind, int category, int psi_type, int id, int number, std::string_view name,
                                        int type_id, PayloadPtr data);
std::unique_ptr<Lastfallordner> Create_LfOrdner(int kind, int data_word, int id, int number, std::string_view name,
                                                int type_id, PayloadPtr data, Einwirkung* action,
                                                Lastfallordner* parent);
std::unique_ptr<Lastfall> Create_Lf(int kind, int id, int number, std::string_view name, int type_id,
                                    PayloadPtr data, Einwirkung* action, Lastfallordner* folder);
std::unique_ptr<Lastbild> Create_Lastbild(int type_id, PayloadPtr data, Lastfall* owner);
// Stores the extra-data kind and a copy of the block (none frees the held one).
int Set_Lf_Param_Block(Lastfall& load_case, int extra_kind, const VURParamData* block);

// Freeing is the destruction of the owning pointer; these name it.
void Free_Lastbild(std::unique_ptr<Lastbild> picture);
void Free_LfOrdner(std::unique_ptr<Lastfallordner> folder);
void Free_Lf(std::unique_ptr<Lastfall> load_case);
void Free_Einw(std::unique_ptr<Einwirkung> action);
void Free_LoadModel(std::unique_ptr<LoadModel> model);

// ---------------------------------------------------------------- generic list operations

template <class T>
int Append_List_Item(OwnedList<T>* list, std::unique_ptr<T> item) {
    if (!list || !item) return 0;
    list->push_back(std::move(item));
    return 1;
}
template <class T>
std::unique_ptr<T> Remove_List_Item(OwnedList<T>* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    auto item = std::move((*list)[static_cast<std::size_t>(index)]);
    list->erase(list->begin() + index);
    return item;
}
template <class T>
int Count_List_Items(const OwnedList<T>* list) {
    return list ? static_cast<int>(list->size()) : 0;
}
template <class T>
int Index_Of_List_Item(const OwnedList<T>* list, const T* item) {
    if (!list || !item) return -1;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == item) return static_cast<int>(i);
    return -1;
}
template <class T>
T* Get_List_Item(const OwnedList<T>* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}
template <class T>
T* Find_List_Item_By_Id(const OwnedList<T>* list, int id) {
    if (list)
        for (auto& p : *list)
            if (p && p->head.id == id) return p.get();
    return nullptr;
}
template <class T>
T* Find_List_Item_By_Number(const OwnedList<T>* list, int number) {
    if (list)
        for (auto& p : *list)
            if (p && p->head.value == number) return p.get();
    return nullptr;
}
template <class T>
T* Find_List_Item_By_Name(const OwnedList<T>* list, const char* name) {
    if (list && name)
        for (auto& p : *list)
            if (p && p->head.name == name) return p.get();
    return nullptr;
}
// Head-field comparisons: a null item is greater than any other.
int Compare_Head_Id(const HeadRecord* a, const HeadRecord* b);
int Compare_Head_Number(const HeadRecord* a, const HeadRecord* b);
template <class T>
void Sort_List_By_Id(OwnedList<T>* list) {
    if (list)
        std::stable_sort(list->begin(), list->end(),
                         [](const auto& a, const auto& b) { return Compare_Head_Id(a.get(), b.get()) < 0; });
}
template <class T>
void Sort_List_By_Number(OwnedList<T>* list) {
    if (list)
        std::stable_sort(list->begin(), list->end(),
                         [](const auto& a, const auto& b) { return Compare_Head_Number(a.get(), b.get()) < 0; });
}
template <class T>
int Insert_List_Item(OwnedList<T>* list, int index, std::unique_ptr<T> item) {
    if (!list || !item || index < 0 || index > static_cast<int>(list->size())) return 0;
    list->insert(list->begin() + index, std::move(item));
    return 1;
}
// Removes and frees the item (found by identity); false when not listed.
template <class T>
bool Delete_List_Item(OwnedList<T>& list, const T* item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == item) {
            list.erase(it);
            return true;
        }
    return false;
}
template <class T>
int Swap_List_Items(OwnedList<T>* list, int i, int j) {
    const int n = Count_List_Items(list);
    if (!list || i < 0 || j < 0 || i >= n || j >= n) return 0;
    std::swap((*list)[static_cast<std::size_t>(i)], (*list)[static_cast<std::size_t>(j)]);
    return 1;
}

// ---------------------------------------------------------------- typed list operations

int Append_Einw(LoadModel* model, std::unique_ptr<Einwirkung> action);
std::unique_ptr<Einwirkung> Remove_Einw_At(LoadModel* model, int index);
int Count_Einw(const LoadModel* model);
int Index_Of_Einw(const LoadModel* model, const Einwirkung* action);
Einwirkung* Get_Einw_At(const LoadModel* model, int index);
int Insert_Einw_At(LoadModel* model, int index, std::unique_ptr<Einwirkung> action);
int Swap_Einw(LoadModel* model, int i, int j);
Einwirkung* Find_Einw_By_Id(const LoadModel* model, int id);
Einwirkung* Find_Einw_By_Number(const LoadModel* model, int number);
Einwirkung* Find_Einw_By_Name(const LoadModel* model, const char* name);
void Sort_Einw_By_Id(LoadModel* model);

int Append_Lf(Einwirkung* action, std::unique_ptr<Lastfall> load_case);
std::unique_ptr<Lastfall> Remove_Lf_At(Einwirkung* action, int index);
int Count_Lf(const Einwirkung* action);
int Index_Of_Lf_In_Einw(const Einwirkung* action, const Lastfall* load_case);
Lastfall* Get_Lf_At_Index(const Einwirkung* action, int index);
int Insert_Lf_At(Einwirkung* action, int index, std::unique_ptr<Lastfall> load_case);
int Swap_Lf(Einwirkung* action, int i, int j);
Lastfall* Find_Lf_In_Einw_By_Id(const Einwirkung* action, int id);
Lastfall* Find_Lf_In_Einw_By_Number(const Einwirkung* action, int number);
Lastfall* Find_Lf_In_Einw_By_Name(const Einwirkung* action, const char* name);
void Sort_Lf_By_Id(Einwirkung* action);

int Append_LfOrdner(Einwirkung* action, std::unique_ptr<Lastfallordner> folder);
std::unique_ptr<Lastfallordner> Remove_LfOrdner_At(Einwirkung* action, int index);
int Count_LfOrdner(const Einwirkung* action);
int Index_Of_LfOrdner_In_Einw(const Einwirkung* action, const Lastfallordner* folder);
int Index_Of_LfOrdner(const Einwirkung* action, const Lastfallordner* folder);
Lastfallordner* Get_LfOrdner_At_Index(const Einwirkung* action, int index);
Lastfallordner* Get_LfOrdner_At(const Einwirkung* action, int index);
int Insert_LfOrdner_At(Einwirkung* action, int index, std::unique_ptr<Lastfallordner> folder);
int Swap_LfOrdner(Einwirkung* action, int i, int j);
Lastfallordner* Find_LfOrdner_In_Einw_By_Id(const Einwirkung* action, int id);
Lastfallordner* Find_LfOrdner_By_Id(const Einwirkung* action, int id);
Lastfallordner* Find_LfOrdner_In_Einw_By_Number(const Einwirkung* action, int number);
Lastfallordner* Find_LfOrdner_By_Number(const Einwirkung* action, int number);
Lastfallordner* Find_LfOrdner_In_Einw_By_Name(const Einwirkung* action, const char* name);
void Sort_LfOrdner_By_Id(Einwirkung* action);

int Append_Lastbild(Lastfall* load_case, std::unique_ptr<Lastbild> picture);
std::unique_ptr<Lastbild> Remove_Lastbild_At(Lastfall* load_case, int index);
int Count_Lastbild(const Lastfall* load_case);
int Index_Of_Lastbild(const Lastfall* load_case, const Lastbild* picture);
Lastbild* Get_Lastbild_At(const Lastfall* load_case, int index);
int Insert_Lastbild_At(Lastfall* load_case, int index, std::unique_ptr<Lastbild> picture);
int Swap_Lastbild(Lastfall* load_case, int i, int j);

// ---------------------------------------------------------------- look-ups across a model

Lastfall* Find_Lf_By_Id(const LoadModel* model, int id);
Lastfall* Find_Lf_By_Number(const LoadModel* model, int number);
int Count_All_Lf(const LoadModel* model);
Lastfall* Get_Lf_At(const LoadModel* model, int running_index);
int Index_Of_Lf(const LoadModel* model, const Lastfall* load_case);
bool Is_Imperfection_Load_Case(const Lastfall* load_case);
// Number of an imperfection load case: id - 50000; -1 for any other load
// case and for none.
int Get_Imperfection_Number(const Lastfall* load_case);
// The same from the load case's number: number - 50000 when its id marks an
// imperfection, else -1.
int Get_Imperfection_Number_Of_Value(const Lastfall* load_case);
int Max_Lf_Id_In_Einw(const Einwirkung* action);
int Max_Lf_Number_In_Einw(const Einwirkung* action);
int Max_Lf_Id(const LoadModel* model);
int Max_Lf_Number(const LoadModel* model);
int Max_Einw_Id(const LoadModel* model);
int Max_Einw_Number(const LoadModel* model);
int Get_Duration_Class(const int* duration_word);

// ---------------------------------------------------------------- create and append

Einwirkung* Add_Einw_To_List(LoadModel* model, int kind, int category, int psi_type, int id, int number,
                             std::string_view name, int type_id, PayloadPtr data);
Lastfallordner* Add_LfOrdner_To_Einw(Einwirkung* action, int kind, int data_word, int id, int number,
                                     std::string_view name, int type_id, PayloadPtr data, Lastfallordner* parent);
Lastfall* Add_Lf_To_Einw(Einwirkung* action, int kind, int id, int number, std::string_view name, int type_id,
                         PayloadPtr data, Lastfallordner* folder);
Lastbild* Add_Lastbild_To_Lf(Lastfall* load_case, int type_id, PayloadPtr data);

// ---------------------------------------------------------------- text form (section "Einwirkungen")

int Write_LoadModel(std::FILE* f, const LoadModel* model);
// A new model, or null on any failure (nothing read is kept).
std::unique_ptr<LoadModel> Read_LoadModel(std::FILE* f);
int Write_LfOrdner(std::FILE* f, const Lastfallordner& folder);
std::unique_ptr<Lastfallordner> Read_LfOrdner(std::FILE* f, Einwirkung& action, int& parent_number);

std::unique_ptr<LoadModel> Read_LoadModel_With_Hooks(std::FILE* f, const LoadTypeHooks* hooks);
int Write_LoadModel_With_Hooks(std::FILE* f, const LoadModel* model, const LoadTypeHooks* write_hooks);

// Payload converters (old payload, old type, new type → new payload), handed in by the caller of Copy_LoadModel.
using PayloadConverter = PayloadPtr (*)(const TypePayload* data, const TypeOps* old_type, const TypeOps* new_type);
struct PayloadConverters {
    PayloadConverter action = nullptr;
    PayloadConverter folder = nullptr;
    PayloadConverter load_case = nullptr;
    PayloadConverter picture = nullptr;
};
PayloadPtr Return_Zero_Callback(const TypePayload*, const TypeOps*, const TypeOps*);

// Copy flags.
inline constexpr int COPY_NO_ACTIONS = 0x1;
inline constexpr int COPY_NO_FOLDERS = 0x2;
inline constexpr int COPY_NO_LOAD_CASES = 0x4;
inline constexpr int COPY_NO_PICTURES = 0x8;
inline constexpr int COPY_OWN_PICTURES_TOO = 0x10;
inline constexpr int COPY_HELPER_PICTURES = 0x20;
inline constexpr int COPY_KEEP_PERMANENT = 0x40;
inline constexpr int COPY_PERMANENT_SUM = 0x80;
inline constexpr int COPY_NO_IMPERFECTIONS = 0x100;
std::unique_ptr<LoadModel> Copy_LoadModel(const LoadModel* source, const LoadTypeHooks* hooks,
                                          const PayloadConverters* converters, int flags);

// ---------------------------------------------------------------- iteration

// Callback protocol: 0 stops at once, −1 removes and frees the current item
// (the iteration goes on with the item that moved into its place), any other
// value goes on. The position holds the indexes of the item.
template <class T>
using LoadCallback = std::function<int(T& item, std::span<const int> position)>;

int ForEach_Einw(LoadModel* model, const LoadCallback<Einwirkung>& callback);
int ForEach_LfOrdner(LoadModel* model, const LoadCallback<Lastfallordner>& callback);
int ForEach_Lf(LoadModel* model, const LoadCallback<Lastfall>& callback);

// ForEach_Lastbild flags.
inline constexpr int PICT_OWN_WITH_HELPER = 0x1;
inline constexpr int PICT_HELPER = 0x2;
inline constexpr int PICT_ALL_ACTIONS = 0x4;
inline constexpr int PICT_PERMANENT_SUM = 0x8;
// Position: action index (−1 for the permanent sum), load-case index,
// picture index (−1 while a helper action's pictures are visited), load-case
// index in the helper action, picture index in it.
int ForEach_Lastbild(LoadModel* model, const LoadCallback<Lastbild>& callback, int flags);

// ---------------------------------------------------------------- deletion, sum, kinds, expansion, purge

int Delete_Einw(LoadModel* model, const Einwirkung* action);
int Delete_LfOrdner(LoadModel* model, const Lastfallordner* folder);
int Delete_Lf(LoadModel* model, const Lastfall* load_case);
void Remove_Lastbild(const Lastbild* picture);
int Delete_Lf_Pictures(LoadModel* model, const Lastfall* load_case, int flags);
int Delete_Einw_Pictures(LoadModel* model, const Einwirkung* action, int flags);
int Delete_All_Pictures(LoadModel* model, int flags);

int Build_Permanent_Sum(LoadModel* model);
void Drop_Permanent_Sum(LoadModel* model);

int Get_Lf_Superpos_Kind(const Lastfall* load_case);
int Get_LfOrdner_Superpos_Kind(const Lastfallordner* folder);
int Get_Lf_Superpos_Kind_Ex(const Lastfall* load_case, const void* context);
int Get_LfOrdner_Superpos_Kind_Ex(const Lastfallordner* folder, const void* context);

int Expand_Lf(Lastfall& load_case);

int Purge_Lf_Pictures(Lastfall* load_case);
// Flag bit 2 of Purge_Einw_Lf: drop load cases without pictures; bit 1 of
// Purge_LoadModel: drop actions without load cases.
int Purge_Einw_Lf(Einwirkung* action, int flags);
int Purge_LoadModel(LoadModel* model, int flags);

// ---------------------------------------------------------------- callbacks of the library

int Match_Same_Item(const void* item, const void* key);
int Match_Head_Id(const HeadRecord* item, const int& id);
int Match_Head_Number(const HeadRecord* item, const int& number);
int Match_Head_Name(const HeadRecord* item, const char* name);
// Removes the first item equal to the context's item from an iteration: 0
// once done, −1 for that item (and done is set), else 1.
struct DeleteFirstMatch {
    const void* item = nullptr;
    bool done = false;
};
int Delete_First_Match_Callback(const void* item, DeleteFirstMatch& context);
// −1 for a picture without payload, else 1.
int Drop_Empty_Picture_Callback(Lastbild& picture, std::span<const int> position);

// ---------------------------------------------------------------- parameter blocks under the library's names

inline int Init_Param_Head(VURParamHead& head) { return Init_VURParam_Head(head); }
inline int Set_Param_Head(int type_word, int id, int number, std::string_view name, VURParamHead& head) {
    return Set_VURParam_Head(type_word, id, number, name, head);
}
inline void Free_Param_Head(VURParamHead& head) { Free_VURParam_Head(head); }
inline int Read_Param_Head(std::FILE* f, VURParamHead& head) { return Read_VURParam_Head(f, head); }
inline int Write_Param_Head(std::FILE* f, const VURParamHead& head) { return Write_VURParam_Head(f, head); }
inline int Set_Param_Head_Text(std::optional<std::string> text, VURParamHead& head) {
    return Set_VURParam_Text(std::move(text), head);
}
inline int Init_Param_Data(VURParamData& data) { return Init_VURParam_Data(data); }
inline int Resize_Param_Data(VURParamData& data, int ints, int doubles, int strings) {
    return Resize_VURParam_Data(data, ints, doubles, strings);
}
inline void Free_Param_Data(VURParamData& data) { Free_VURParam_Data(data); }
// The block keeps the given sizes; values beyond them are read and dropped.
inline int Read_Param_Data(std::FILE* f, int ints, int doubles, int strings, VURParamData& data) {
    return Read_VURParam_Data(f, ints, doubles, strings, data, 0);
}
inline int Write_Param_Data(std::FILE* f, const VURParamData& data) { return Write_VURParam_Data(f, data); }
inline int Has_Param_Data_Values(const VURParamData* data) { return data ? VURParam_Data_Has_Values(*data) : 0; }
inline int Copy_Param_Data(VURParamData& dest, const VURParamData& source) { return Copy_VURParam_Data(dest, source); }
inline int Set_Param_Data_Arrays(VURParamData& data, std::span<const int> ints, std::span<const double> doubles,
                                 std::span<const std::string* const> strings) {
    return Set_VURParam_Values(data, ints, {}, static_cast<int>(ints.size()), {}, doubles, {},
                               static_cast<int>(doubles.size()), {}, strings, {}, static_cast<int>(strings.size()),
                               {});
}
