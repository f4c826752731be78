// Structural operations of the actions editor: renumbering in tree order,
// deleting the current object with everything that hangs on it, and handing a
// folder's action on to its sub-folders and load cases.

#include "actions/xeinw_edit.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "actions/xeinw_query.h"
#include "actions/xeinw_sheet.h"
#include "platform/codepage.h"
#include "platform/messages.h"

// Keeps the lists of actions, folders, load cases and imperfections consistent while objects are
// renumbered, removed or handed to another action. Records refer to each other by pointer (folder
// to parent and action, load case to folder and action), so a removal first detaches or deletes
// what points at a record and unlinks the record itself afterwards. Delete_XEinw_Object is the
// interactive way in: it picks the object from the current pointers, asks, removes and then calls
// the change hook. The Remove functions neither ask nor call the hook, so their callers must do
// both.
int XEinw_Unassigned_Selected = 0;
void (*XEinw_After_Structure_Change)() = nullptr;

namespace {

void Changed() {
    if (XEinw_After_Structure_Change) XEinw_After_Structure_Change();
}

int Ask(const char* title_utf8, bool symbol, std::initializer_list<const char*> lines) {
    Init_Message();
    if (title_utf8) Set_Message_Title(Cp850(title_utf8));
    if (symbol) Set_Message_Symbol(2, 1, 5, 5);
    for (const char* l : lines) Fill_Message(Cp850(l));
    return Answer_is_Yes(1);
}

// The record behind r in its list, else the one before it.
template <class T>
T* Neighbour(const XEinwList<T>& list, const T* r) {
    // Must run while r is still in the list, since the position is looked up here. For the last of
    // three records i is 2, at(3) yields nothing and at(1) is taken; a sole record gives null,
    // which callers store as "no current record".
    const int i = list.index_of(r);
    if (T* next = list.at(i + 1)) return next;
    return list.at(i - 1);
}

// Returns a separate vector in list order, so that callers may unlink folders while they walk
// through it.
std::vector<XEinwOrdner*> Children(const XEinwOrdner* folder) {
    std::vector<XEinwOrdner*> out;
    for (const auto& o : XEinw_Folders.items)
        if (o->parent == folder) out.push_back(o.get());
    return out;
}

}  // namespace

// Example: the counter is 4, one sub-folder holds two load cases and the folder itself one. The
// sub-folder's get 4 and 5, the folder's own gets 6, and the counter comes back as 7.
void Number_XEinwOrdner_Lfs(const XEinwOrdner* folder, int& counter) {
    for (XEinwOrdner* child : Children(folder)) Number_XEinwOrdner_Lfs(child, counter);
    for (auto& lf : XEinw_Load_Cases.items)
        if (lf->folder == folder) lf->number = counter++;
}

void Renumber_XEinw_Objects(bool actions, bool load_cases, bool imperfections) {
    // n_lf is not reset per action: load case numbers run on through the whole tree.
    int n_action = 1, n_lf = 1;
    for (auto& e : XEinw_Actions.items) {
        if (actions) e->number = n_action++;
        if (!load_cases) continue;
        // Recursion starts from top-level folders only; a sub-folder is reached through its parent
        // and would otherwise be numbered twice.
        for (auto& o : XEinw_Folders.items)
            if (o->action == e.get() && !o->parent) Number_XEinwOrdner_Lfs(o.get(), n_lf);
        for (auto& lf : XEinw_Load_Cases.items)
            if (lf->action == e.get() && !lf->folder) lf->number = n_lf++;
    }
    if (load_cases)
        for (auto& lf : XEinw_Load_Cases.items)
            if (!lf->action) lf->number = n_lf++;
    if (imperfections) {
        int n = 1;
        for (auto& im : XEinw_Imperfections.items) im->number = n++;
    }
    // Sorting comes last because the loops above take their order from the list as it stands.
    Sort_XEinwLf_By_Number();
}

void Delete_XEinwOrdner_Content(const XEinwOrdner* folder) {
    // The folder itself stays for the caller to unlink. Each child is emptied before it is
    // unlinked, because its content is found by comparing pointers with it.
    for (XEinwOrdner* child : Children(folder)) {
        Delete_XEinwOrdner_Content(child);
        XEinw_Folders.unlink(child);
    }
    // Collected first, since unlinking inside the loop would change the list being iterated.
    std::vector<const XEinwLf*> doomed;
    for (const auto& lf : XEinw_Load_Cases.items)
        if (lf->folder == folder) doomed.push_back(lf.get());
    for (const XEinwLf* lf : doomed) XEinw_Load_Cases.unlink(lf);
}

void Propagate_XEinwOrdner_Einw(const XEinwOrdner* folder) {
    for (XEinwOrdner* child : Children(folder)) {
        // Has to precede the recursion, which reads the action to pass on from the child.
        child->action = folder->action;
        Propagate_XEinwOrdner_Einw(child);
    }
    for (auto& lf : XEinw_Load_Cases.items)
        if (lf->folder == folder) lf->action = folder->action;
}

void Set_XEinwOrdner_Einw(XEinwOrdner* folder, XEinw* action) {
    if (!folder) return;
    // A null action is passed on like any other and leaves the folder's content without action.
    folder->action = action;
    folder->parent = nullptr;
    Propagate_XEinwOrdner_Einw(folder);
}

void Remove_XEinw(XEinw* action) {
    if (!action) return;
    XEinw* next = Neighbour(XEinw_Actions, action);
    for (auto& lf : XEinw_Load_Cases.items)
        if (lf->action == action) {
            lf->action = nullptr;
            // Clearing the folder also saves the load case: Delete_XEinwOrdner_Content below
            // deletes by folder pointer and would take it along.
            lf->folder = nullptr;
        }
    std::vector<XEinwOrdner*> own;
    for (const auto& o : XEinw_Folders.items)
        if (o->action == action && !o->parent) own.push_back(o.get());
    for (XEinwOrdner* o : own) {
        Delete_XEinwOrdner_Content(o);
        XEinw_Folders.unlink(o);
    }
    // Folders of the action below another action's folder cannot exist; any
    // that a block left behind go too, so that none keeps a dangling action.
    std::vector<const XEinwOrdner*> rest;
    for (const auto& o : XEinw_Folders.items)
        if (o->action == action) rest.push_back(o.get());
    for (const XEinwOrdner* o : rest) {
        Delete_XEinwOrdner_Content(o);
        XEinw_Folders.unlink(o);
    }
    XEinw_Actions.unlink(action);
    XEinw_Actions.current = next;
}

void Remove_XEinwOrdner(XEinwOrdner* folder) {
    if (!folder) return;
    // The content goes before the neighbour is chosen; otherwise next could be a sub-folder that
    // is about to be deleted.
    Delete_XEinwOrdner_Content(folder);
    XEinwOrdner* next = Neighbour(XEinw_Folders, folder);
    XEinw_Folders.unlink(folder);
    XEinw_Folders.current = next;
}

void Remove_XEinwLf(XEinwLf* lf) {
    if (!lf) return;
    XEinwLf* next = Neighbour(XEinw_Load_Cases, lf);
    XEinw_Load_Cases.unlink(lf);
    XEinw_Load_Cases.current = next;
}

void Remove_XEinwImperf(XEinwImperf* im) {
    if (!im) return;
    XEinwImperf* next = Neighbour(XEinw_Imperfections, im);
    XEinw_Imperfections.unlink(im);
    XEinw_Imperfections.current = next;
}

int Remove_Unassigned_XEinwLfs() {
    std::vector<const XEinwLf*> doomed;
    for (const auto& lf : XEinw_Load_Cases.items)
        if (!lf->action) doomed.push_back(lf.get());
    for (const XEinwLf* lf : doomed) XEinw_Load_Cases.unlink(lf);
    return static_cast<int>(doomed.size());
}

int Confirm_XEinwLf_Delete() {
    const XEinwLf* lf = XEinw_Load_Cases.current;
    // Only the host can count load pictures. Without its hook the general warning at the end is
    // asked instead of a question that fits the count.
    if (XEinw_Host_Hooks.picture_count && lf) {
        const int n = XEinw_Host_Hooks.picture_count(lf->id);
        if (n > 0) return Confirm_Load_Picture_Delete(n);
        return Ask("Nachfrage", false, {"aktuellen Lastfall löschen?"});
    }
    return Ask("Warnung", true,
               {"aktuellen Lastfall löschen?", " ", "Wenn diesem Lastfall bereits", "Lastbilder zugeordnet sind,",
                "werden diese automatisch", "mitgelöscht!"});
}

int Delete_XEinw_Object() {
    // The first list with a current record decides, in the order action, folder, load case,
    // imperfection; the group of unassigned load cases counts only when none of them has one.
    if (XEinw* e = XEinw_Actions.current) {
        if (!Ask(nullptr, false, {"aktuelle Einwirkung löschen?"})) return 0;
        Remove_XEinw(e);
    } else if (XEinwOrdner* o = XEinw_Folders.current) {
        if (!Ask(nullptr, true,
                 {"aktuellen Lastfallordner inklusive", "aller hierzu gehörenden Unterordner", "und Lastfälle löschen?"}))
            return 0;
        // Read before the removal, because o must not be used after it.
        XEinw* owner = o->action;
        Remove_XEinwOrdner(o);
        // No current folder here means that the folder list is empty, so the selection moves up to
        // the action that owned the folder.
        if (!XEinw_Folders.current) XEinw_Actions.current = owner;
    } else if (XEinwLf* lf = XEinw_Load_Cases.current) {
        if (!Confirm_XEinwLf_Delete()) return 0;
        XEinw* owner = lf->action;
        Remove_XEinwLf(lf);
        if (!XEinw_Load_Cases.current) XEinw_Actions.current = owner;
    } else if (XEinwImperf* im = XEinw_Imperfections.current) {
        if (!Ask(nullptr, false, {"aktuelle Imperfektion löschen?"})) return 0;
        Remove_XEinwImperf(im);
    } else if (XEinw_Unassigned_Selected) {
        // The group holds load cases that may carry load pictures: it goes
        // only after the same question as a single load case.
        if (!Ask("Warnung", true,
                 {"alle Lastfälle ohne Einwirkungszuordnung löschen?", " ", "Wenn diesen Lastfällen bereits",
                  "Lastbilder zugeordnet sind,", "werden diese automatisch", "mitgelöscht!"}))
            return 0;
        Remove_Unassigned_XEinwLfs();
        XEinw_Unassigned_Selected = 0;
    } else {
        return 0;
    }
    Changed();
    return 1;
}
