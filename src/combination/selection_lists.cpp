// Selection lists of the combination: a flat copy of the load structure of the
// component (actions, load-case folders, load cases, imperfections) with what
// the combination rules need of each entry and a selection mark.

#include "combination/selection_lists.h"

#include <algorithm>
#include <cstdio>

#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/screen.h"

namespace {

// The one state behind every function of this file, created at the first call. Pointers and
// positions handed out refer to it.
CombListState& comb_list_state() {
    static CombListState s;
    return s;
}

// Width of a display text in the list font.
int List_Text_Width(const std::string& text) {
    // The text is measured between the two font calls, so nothing may return between them.
    Pop_RFont(4096);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

// The limit of 30 covers the number and the separator as well: number 12 uses four characters for
// "12: " and leaves 26 for the name.
std::string Numbered_Text(int number, std::string_view name) {
    std::string text = std::to_string(number) + ": " + Trim_To_Buffer(name);
    if (text.size() > 30) text.resize(30);
    return text;
}

// Sets how many entries the Add functions accept until the next clearing; a negative n counts as
// 0. As the memory is reserved here and they stop at the capacity, adding does not move entries,
// and pointers from the Find functions hold until the list is cleared.
template <class T>
void Clear_List(CombList<T>& list, int n) {
    list.entries.clear();
    list.entries.shrink_to_fit();
    list.capacity = std::max(n, 0);
    if (list.capacity > 0) list.entries.reserve(static_cast<std::size_t>(list.capacity));
}

}  // namespace

CombListState& Comb_List_State() { return comb_list_state(); }
// Also sets the capacities back to 0, so the Add functions drop everything until the lists are
// cleared with a size again. The group count returns to 10 and the snow option to 0.
void Reset_Comb_List_State() { comb_list_state() = CombListState{}; }

bool Is_Alternative_Bridge_Folder(int kind) {
    switch (kind) {
    case 110: case 111: case 115: case 118: case 119: case 120: case 121: return true;
    default: return false;
    }
}

// Folders and load cases store positions in this list, so clearing it alone leaves those positions
// out of date.
void Clear_Comb_Einw_List(int n) {
    Clear_List(comb_list_state().Comb_Einw_List, n);
    comb_list_state().einw_width = 0;
    comb_list_state().Comb_Einw_Variable_Count = 0;
}

void Clear_Comb_LfOrdner_List(int n) {
    Clear_List(comb_list_state().Comb_LfOrdner_List, n);
    comb_list_state().ordner_width = 0;
}

void Clear_Comb_Lf_List(int n) {
    Clear_List(comb_list_state().Comb_Lf_List, n);
    comb_list_state().lf_width = 0;
}

void Clear_Comb_Imperf_List(int n) {
    Clear_List(comb_list_state().Comb_Imperf_List, n);
    // Load cases and imperfections share one width, which is widened here and not reset.
    // Clear_Comb_Lf_List has to run before this, because it sets the width to 0 and would drop the
    // share of the heading.
    comb_list_state().lf_width = std::max(comb_list_state().lf_width, List_Text_Width(Cp850("Imperfektionen")));
}

void Add_Comb_Einw(int number, std::string_view name, int category, int psi_type, int fatigue, int duration_class,
                   int auto_duration) {
    CombListState& s = comb_list_state();
    // A full list drops the entry without a message, as in the other Add functions.
    if (!s.Comb_Einw_List.has_room()) return;
    CombEinw e;
    e.index = s.Comb_Einw_List.count();
    e.number = number;
    e.text = Numbered_Text(number, name);
    e.category = category;
    e.psi_type = psi_type;
    e.fatigue = fatigue;
    e.duration_class = duration_class;
    e.auto_duration = auto_duration;
    s.einw_width = std::max(s.einw_width, List_Text_Width(e.text));
    // Counts categories 2 to 5 and also the codes 99 and 100; unclassified and permanent actions
    // stay out.
    if (category > 1) ++s.Comb_Einw_Variable_Count;
    s.Comb_Einw_List.entries.push_back(std::move(e));
}

void Add_Comb_LfOrdner(std::string_view name, int action_index, int parent_index, int kind, int index) {
    CombListState& s = comb_list_state();
    if (!s.Comb_LfOrdner_List.has_room()) return;
    // The action must already be in its list, so actions are added before folders and load cases.
    // An entry with an unknown position is dropped.
    if (action_index < 0 || action_index >= s.Comb_Einw_List.count()) return;
    CombLfOrdner o;
    o.kind = kind;
    o.index = index;
    // Still the running index of the parent, which may be added later. Finish_Comb_Lists turns it
    // into a position.
    o.parent = parent_index;
    o.text = Trim_To_Buffer(name);
    if (o.text.size() > 31) o.text.resize(31);
    o.action = action_index;
    s.ordner_width = std::max(s.ordner_width, List_Text_Width(o.text));
    s.Comb_LfOrdner_List.entries.push_back(std::move(o));
}

void Add_Comb_Lf(int number, std::string_view name, int action_index, int group) {
    CombListState& s = comb_list_state();
    if (!s.Comb_Lf_List.has_room()) return;
    if (action_index < 0 || action_index >= s.Comb_Einw_List.count()) return;
    CombLf lf;
    lf.number = number;
    lf.text = Numbered_Text(number, name);
    lf.action = action_index;
    lf.group = group;
    // Group −3 gives wanted = 2, the index of the folder with running number 3. Folders therefore
    // come before load cases; if none matches, the load case stays without a folder and in group
    // 0.
    if (group < 0) {
        lf.group = 0;
        const int wanted = -group - 1;
        const auto& folders = s.Comb_LfOrdner_List.entries;
        for (std::size_t i = 0; i < folders.size(); ++i) {
            if (folders[i].index == wanted) {
                lf.folder = static_cast<int>(i);
                break;
            }
        }
    }
    s.lf_width = std::max(s.lf_width, List_Text_Width(lf.text));
    s.Comb_Lf_List.entries.push_back(std::move(lf));
}

void Add_Comb_Imperf(int number, std::string_view name) {
    CombListState& s = comb_list_state();
    if (!s.Comb_Imperf_List.has_room()) return;
    CombImperf im;
    im.number = number;
    // Just the text shows the negated number: imperfection 2 reads "-2: ..." but is found under 2.
    im.text = Numbered_Text(-number, name);
    s.lf_width = std::max(s.lf_width, List_Text_Width(im.text));
    s.Comb_Imperf_List.entries.push_back(std::move(im));
}

namespace {
template <class T>
T* Find_By_Number(CombList<T>& list, int number) {
    // Linear search; of entries with the same number the first one added wins.
    for (T& e : list.entries)
        if (e.number == number) return &e;
    return nullptr;
}
}  // namespace

CombEinw* Find_Comb_Einw(int number) { return Find_By_Number(comb_list_state().Comb_Einw_List, number); }
CombLf* Find_Comb_Lf(int number) { return Find_By_Number(comb_list_state().Comb_Lf_List, number); }
CombImperf* Find_Comb_Imperf(int number) { return Find_By_Number(comb_list_state().Comb_Imperf_List, number); }

CombEinw* Comb_Lf_Action(const CombLf& lf) {
    auto& actions = comb_list_state().Comb_Einw_List.entries;
    if (lf.action < 0 || lf.action >= static_cast<int>(actions.size())) return nullptr;
    return &actions[static_cast<std::size_t>(lf.action)];
}

CombLfOrdner* Comb_Lf_Folder(const CombLf& lf) {
    auto& folders = comb_list_state().Comb_LfOrdner_List.entries;
    if (lf.folder < 0 || lf.folder >= static_cast<int>(folders.size())) return nullptr;
    return &folders[static_cast<std::size_t>(lf.folder)];
}

// Call this once per filling, after all folders and load cases are added. The last step overwrites
// `parent` with a group number, so a second run would look for parents under wrong indices.
void Finish_Comb_Lists() {
    CombListState& s = comb_list_state();
    auto& folders = s.Comb_LfOrdner_List.entries;
    // 1. parents
    for (std::size_t i = 0; i < folders.size(); ++i) {
        folders[i].parent_folder = -1;
        if (folders[i].parent < 0) continue;
        for (std::size_t j = 0; j < folders.size(); ++j) {
            // A folder naming itself as parent is not linked, and one whose parent is not found
            // stays at −1 like a top-level folder.
            if (j != i && folders[j].index == folders[i].parent) {
                folders[i].parent_folder = static_cast<int>(j);
                break;
            }
        }
    }
    // 2. and 3. every alternative folder forms a group of its own from 11 on
    int counter = 11;
    // Folders of kinds 1, 0 and 110 get groups 11, 0 and 12, since additive folders use up no
    // number.
    for (CombLfOrdner& o : folders) {
        if (o.kind == 1 || Is_Alternative_Bridge_Folder(o.kind))
            o.group = counter++;
        else
            o.group = 0;
    }
    // The highest group number in use: 12 in that case, and 10 when there is no alternative
    // folder.
    s.Comb_Group_Count = counter - 1;
    // 4. load cases take the group of their folder
    for (CombLf& lf : s.Comb_Lf_List.entries)
        if (const CombLfOrdner* o = Comb_Lf_Folder(lf)) lf.group = o->group;
    // 5. a folder's group becomes that of the folder enclosing it
    std::vector<int> own(folders.size());
    // The loop below overwrites the groups it reads, so it works from a copy. With folder 11
    // enclosing folder 12, the inner one becomes 11 and the outer one 0; read directly, the inner
    // one would get the outer's new 0. The load cases took their groups before this and keep 11
    // and 12.
    for (std::size_t i = 0; i < folders.size(); ++i) own[i] = folders[i].group;
    for (CombLfOrdner& o : folders) {
        const int g = o.parent_folder >= 0 ? own[static_cast<std::size_t>(o.parent_folder)] : 0;
        o.group = g;
        o.parent = g;
    }
}
