// Plain functions on the lists of the actions editor: the feed of the
// combination selection lists, the release of all records, lookups by
// identifier, number and position, counts, and the host-program support.

#include "actions/xeinw_query.h"
#include "actions/xeinw_sheet.h"

#include "actions/xeinw_classify.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "actions/xeinw_describe.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/sheets.h"


namespace {

// A linear search in list order whose result is a borrowed pointer: the list keeps the record, so
// the pointer is good until the record leaves the list. Null means that no record has the
// identifier, which the callers must test.
template <class T>
T* By_Id(const XEinwList<T>& list, int id) {
    for (const auto& r : list.items)
        if (r->id == id) return r.get();
    return nullptr;
}

std::string Numbered_Trimmed(int number, std::string_view name) {
    return std::to_string(number) + ": " + XEinw_Trimmed(name);
}

}  // namespace

// The numbers follow the list positions at this moment and go stale with the next insertion or
// removal. The folder lists of the main sheet write their own places into the same field, so
// number again before relying on list order.
void Number_XEinwOrdner_List() {
    int n = 0;
    for (auto& o : XEinw_Folders.items) o->running_number = ++n;
}

// Bridge type 0 gives 101 and type 26 gives 127, the last bridge code.
int XEinwOrdner_Kind_Code(const XEinwOrdner& o) {
    return o.kind == XEINW_FOLDER_BRIDGE ? BRIDGE_FOLDER_FIRST + o.bridge_type : o.kind;
}

// The counts are refreshed first because the filter by flag reads them. Actions, folders, load
// cases and imperfections follow in turn, each list cleared with the size to come.
int Fill_Comb_Lists_From_XEinw(int flag) {
    Refresh_XEinw_Picture_Counts();
    Clear_Comb_Einw_List(XEinw_Actions.count());
    for (const auto& e : XEinw_Actions.items) {
        int code = e->category;
        if (code == EINW_ACCIDENTAL) code = COMB_CATEGORY_ACCIDENTAL;
        else if (code >= EINW_EARTHQUAKE) code = COMB_CATEGORY_EARTHQUAKE;
        // The ψ type counts from 1 here and from 0 in the combination lists: type 7 goes over as
        // 6.
        Add_Comb_Einw(e->number, e->name, code, e->psi_type - 1, e->vibrations, Effective_Duration_Class(*e),
                      e->auto_duration);
    }
    // Needed before the loop, not within it: a child may stand before its parent in the list and
    // still needs the parent's number.
    Number_XEinwOrdner_List();
    Clear_Comb_LfOrdner_List(XEinw_Folders.count());
    // Parents are passed as positions from 0: a parent with running number 3 is passed as 2, a
    // top-level folder has -1.
    for (const auto& o : XEinw_Folders.items)
        Add_Comb_LfOrdner(o->name, XEinw_Actions.index_of(o->action), o->parent ? o->parent->running_number - 1 : -1,
                          XEinwOrdner_Kind_Code(*o), o->running_number - 1);
    // An upper bound, as the loop leaves out unassigned load cases and, with flag 1, those without
    // pictures.
    Clear_Comb_Lf_List(XEinw_Load_Cases.count());
    for (const auto& lf : XEinw_Load_Cases.items) {
        if (!lf->action) continue;
        if (flag == 1 && lf->picture_count == 0) continue;
        // One number carries three cases: 0 is additive, a positive value is the load case's own
        // group, a negative value its folder. In the folder with running number 3 it is -3, and
        // the load case's own kind and group do not count.
        int grouping = 0;
        if (lf->folder) {
            grouping = -lf->folder->running_number;
        } else if (lf->kind == XEINW_LF_ALTERNATIVE) {
            // Groups from 11 on belong to the alternative folders of the
            // combination lists: a load case's own group stays within A to J.
            grouping = std::min(lf->group, XEINW_GROUP_COUNT);
        }
        Add_Comb_Lf(lf->number, lf->name, XEinw_Actions.index_of(lf->action), grouping);
    }
    Clear_Comb_Imperf_List(XEinw_Imperfections.count());
    for (const auto& im : XEinw_Imperfections.items) Add_Comb_Imperf(im->number, im->name);
    Finish_Comb_Lists();
    return 1;
}

void Free_XEinw_All() {
    Remove_XEinw_Tree_Items(0);
    // Load cases and folders refer to actions and folders: free them first.
    XEinw_Load_Cases.clear();
    XEinw_Imperfections.clear();
    XEinw_Folders.clear();
    XEinw_Actions.clear();
}

int Get_XEinw_Index_By_Id(int kind, int id) {
    if (kind == 1) return XEinw_Load_Cases.index_of(By_Id(XEinw_Load_Cases, id));
    if (kind == 2) return XEinw_Imperfections.index_of(By_Id(XEinw_Imperfections, id));
    return -1;
}

// No match gives -1 here, while the two lookups by number and for the number below give 0.
int Get_XEinw_Id_By_Index(int kind, int index) {
    if (kind == 1) {
        const XEinwLf* lf = XEinw_Load_Cases.at(index);
        return lf ? lf->id : -1;
    }
    if (kind == 2) {
        const XEinwImperf* im = XEinw_Imperfections.at(index);
        return im ? im->id : -1;
    }
    return -1;
}

int Get_XEinw_Id_By_Number(int kind, int number) {
    if (kind == 1) {
        for (const auto& r : XEinw_Load_Cases.items)
            if (r->number == number) return r->id;
    } else if (kind == 2) {
        for (const auto& r : XEinw_Imperfections.items)
            if (r->number == number) return r->id;
    }
    return 0;
}

int Get_XEinw_Number_By_Id(int kind, int id) {
    if (kind == 1) {
        const XEinwLf* r = By_Id(XEinw_Load_Cases, id);
        return r ? r->number : 0;
    }
    if (kind == 2) {
        const XEinwImperf* r = By_Id(XEinw_Imperfections, id);
        return r ? r->number : 0;
    }
    return 0;
}

void* Find_XEinw_Record_By_Id(int kind, int id) {
    if (kind == 1) return By_Id(XEinw_Load_Cases, id);
    if (kind == 2) return By_Id(XEinw_Imperfections, id);
    return nullptr;
}

XEinwLf* Find_XEinwLf_By_Id(int id) { return By_Id(XEinw_Load_Cases, id); }

// Null covers two cases, an unknown load case and one without extension data. The record keeps
// ownership.
XEinwExtension* Get_XEinwLf_Extension(int lf_id) {
    const XEinwLf* r = By_Id(XEinw_Load_Cases, lf_id);
    return r ? r->extension.get() : nullptr;
}

XEinwExtension* Get_XEinwImperf_Extension(int imperf_id) {
    const XEinwImperf* r = By_Id(XEinw_Imperfections, imperf_id);
    return r ? r->extension.get() : nullptr;
}

void Get_XEinw_Counts(int* actions, int* load_cases, int* imperfections) {
    if (actions) *actions = XEinw_Actions.count();
    if (load_cases) *load_cases = XEinw_Load_Cases.count();
    if (imperfections) *imperfections = XEinw_Imperfections.count();
}

int Count_XEinw_Objects(int kind) {
    return kind == 1 ? XEinw_Load_Cases.count() : kind == 2 ? XEinw_Imperfections.count() : 0;
}

// Points into the record's own text, so it must not be kept beyond a change of the comment or the
// removal of the record.
const std::string* Get_XEinw_Comment(int id) {
    const XEinw* r = By_Id(XEinw_Actions, id);
    return r && r->comment ? &*r->comment : nullptr;
}
const std::string* Get_XEinwLf_Comment(int id) {
    const XEinwLf* r = By_Id(XEinw_Load_Cases, id);
    return r && r->comment ? &*r->comment : nullptr;
}
const std::string* Get_XEinwImperf_Comment(int id) {
    const XEinwImperf* r = By_Id(XEinw_Imperfections, id);
    return r && r->comment ? &*r->comment : nullptr;
}

int Get_XEinwLf_Einw_Id(int lf_id) {
    const XEinwLf* r = By_Id(XEinw_Load_Cases, lf_id);
    return r && r->action ? r->action->id : 0;
}

// When nothing is found the outputs keep their old values, unlike those of Get_XEinwImperf_Info;
// any output pointer may be null.
int Get_XEinw_Info(int id, int* number, int* category, int* psi_type) {
    const XEinw* e = By_Id(XEinw_Actions, id);
    if (!e) return 0;
    if (number) *number = e->number;
    if (category) *category = e->category;
    if (psi_type) *psi_type = e->psi_type;
    return 1;
}

int Get_XEinwLf_Info(int lf_id, std::string* text, int* number, int* kind, int* group) {
    const XEinwLf* lf = By_Id(XEinw_Load_Cases, lf_id);
    if (!lf) return 0;
    if (text) *text = Numbered_Trimmed(lf->number, lf->name);
    if (number) *number = lf->number;
    int k = lf->kind, g = lf->group;
    // The folder's raw code replaces the load case's kind: an additive folder gives 0 here, while
    // an additive load case of its own gives 1.
    if (lf->folder) {
        k = lf->folder->kind;
        g = lf->folder->kind == XEINW_FOLDER_BRIDGE ? lf->folder->bridge_type : 0;
    }
    if (kind) *kind = k;
    if (group) *group = g;
    return 1;
}

int Get_XEinwImperf_Info(int imperf_id, std::string* text, int* number, int* type) {
    const XEinwImperf* im = By_Id(XEinw_Imperfections, imperf_id);
    if (!im) {
        if (text) *text = " ??? ";
        if (number) *number = 0;
        if (type) *type = 0;
        return 0;
    }
    if (text) *text = Numbered_Trimmed(im->number, im->name);
    if (number) *number = im->number;
    if (type) *type = im->type;
    return 1;
}

int Describe_XEinwLf(int lf_id, XEinwLfDescription* out) {
    if (!out) return 0;
    *out = XEinwLfDescription{};
    const XEinwLf* lf = By_Id(XEinw_Load_Cases, lf_id);
    if (!lf) return 0;
    out->number = lf->number;
    out->name = lf->name;
    if (lf->folder) {
        // Folder kinds count from 0 and load-case kinds from 1, so the shift brings both to one
        // scale: alternative is 1 + 1 = 2. The 99 takes the place of a group, since a load case in
        // a folder has none of its own in use.
        out->kind = lf->folder->kind + 1;
        out->group = 99;
    } else {
        out->kind = lf->kind;
        out->group = lf->group;
    }
    if (!lf->action) {
        // An unassigned load case still counts as found and gets a text that says it is left out
        // of the checks.
        out->einw_number = 0;
        out->einw_name = "keine Zuordnung";
        out->category_text = Cp850("wird bei den Nachweisen nicht berücksichtigt");
    } else {
        out->einw_number = lf->action->number;
        out->einw_name = lf->action->name;
        out->category_text = Describe_XEinw_Category(lf->action->category, lf->action->psi_type);
    }
    return 1;
}

int Get_XEinwOrdner_Running_Number(const XEinwOrdner* folder) { return folder ? folder->running_number : 0; }

XEinwOrdner* Find_XEinwOrdner_By_Running_Number(int n) {
    // Fill_LfOrdner_Choice gives 0 to each folder that is not in its list. Without this test, a
    // search for 0 would return such a folder instead of none.
    if (n <= 0) return nullptr;
    for (const auto& o : XEinw_Folders.items)
        if (o->running_number == n) return o.get();
    return nullptr;
}

int Count_XEinwOrdner_Of_Kind(int kind_code) {
    return static_cast<int>(std::count_if(XEinw_Folders.items.begin(), XEinw_Folders.items.end(),
                                          [&](const auto& o) { return XEinwOrdner_Kind_Code(*o) == kind_code; }));
}

// Looks at the folder that holds the load case directly, not at the folders above it.
int Count_Lf_In_Folder_Kind(int kind_code) {
    return static_cast<int>(std::count_if(XEinw_Load_Cases.items.begin(), XEinw_Load_Cases.items.end(),
                                          [&](const auto& lf) {
                                              return lf->folder && XEinwOrdner_Kind_Code(*lf->folder) == kind_code;
                                          }));
}

void Set_XEinw_Picture_Count_Hook(int (*hook)(int)) { XEinw_Host_Hooks.picture_count = hook; }

void Refresh_XEinw_Picture_Counts() {
    if (!XEinw_Host_Hooks.picture_count) return;
    for (auto& lf : XEinw_Load_Cases.items) lf->picture_count = XEinw_Host_Hooks.picture_count(lf->id);
}

// The new number is one above the largest, so gaps stay open: 1, 2, 7 are followed by 8. The
// result is the new identifier, or 0 when no record could be created.
int Add_XEinwLf_For_Host(int action_index, std::string_view name, int picture_count) {
    int largest = 0;
    for (const auto& lf : XEinw_Load_Cases.items) largest = std::max(largest, lf->number);
    XEinwLf* lf = Create_XEinwLf();
    if (!lf) return 0;
    lf->id = ++XEinw_Load_Cases.last_id;
    lf->number = largest + 1;
    lf->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
    lf->kind = XEINW_LF_ADDITIVE;
    lf->group = 1;
    lf->mark = 1;
    lf->picture_count = picture_count;
    lf->action = XEinw_Actions.at(action_index);
    return lf->id;
}

void Unmark_Or_Delete_XEinwLf(int lf_id, int mode) {
    XEinwLf* lf = By_Id(XEinw_Load_Cases, lf_id);
    if (!lf) return;
    // Mode 1 keeps the record and clears its mark; every other mode takes it out of the list.
    if (mode == 1)
        lf->mark = 0;
    else
        XEinw_Load_Cases.unlink(lf);
}

void Mark_XEinwLf(int lf_id) {
    if (XEinwLf* lf = By_Id(XEinw_Load_Cases, lf_id)) lf->mark = 1;
}

namespace {

template <class T>
std::vector<std::pair<int, std::string>> Numbers_Of(const XEinwList<T>& list) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& r : list.items) out.emplace_back(r->number, XEinw_Trimmed(r->name));
    return out;
}

// An unknown kind yields an empty list, so the callers below still empty their string list and
// return 0.
std::vector<std::pair<int, std::string>> Objects_Of(int kind) {
    if (kind == 1) return Numbers_Of(XEinw_Load_Cases);
    if (kind == 2) return Numbers_Of(XEinw_Imperfections);
    return {};
}

}  // namespace

int Fill_XEinw_Number_List(int kind, int list, int activity, int with_new) {
    const auto objects = Objects_Of(kind);
    Truncate_Stringlist_of_PS(list, 0, 0);
    Resize_Stringlist_of_PS(list, static_cast<int>(objects.size()) + 1);
    for (const auto& [number, name] : objects) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%3d", number);
        Fill_Stringlist_of_PS(list, BLACK_CI, buf);
    }
    if (with_new) Fill_Stringlist_of_PS(list, RED_CI, "neu");
    Change_Activity_PS(list, activity);
    return static_cast<int>(objects.size());
}

int Fill_XEinw_Name_List(int kind, int list, int activity) {
    const auto objects = Objects_Of(kind);
    Truncate_Stringlist_of_PS(list, 0, 0);
    Resize_Stringlist_of_PS(list, static_cast<int>(objects.size()));
    for (const auto& [number, name] : objects) Fill_Stringlist_of_PS(list, BLACK_CI, Numbered_Trimmed(number, name).c_str());
    Change_Activity_PS(list, activity);
    return static_cast<int>(objects.size());
}

// The position of an entry is the position of its action in the list; with three actions the entry
// for none has position 3.
std::vector<XEinwChoice> Make_XEinw_Choice_List(int with_none) {
    std::vector<XEinwChoice> out;
    for (const auto& e : XEinw_Actions.items) out.push_back({BLACK_CI, Numbered_Trimmed(e->number, e->name)});
    if (with_none) out.push_back({Nearest_Color_Index(200, 0, 0), "(keine Zuordnung)"});
    return out;
}
