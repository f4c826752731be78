#pragma once
// Structural operations of the actions editor: renumbering in tree order,
// deleting the current object with everything that hangs on it, and handing
// a folder's action on to its sub-folders and load cases.

#include "actions/xeinw.h"

// The group "Lastfälle ohne Nachweis" of the tree is selected (no current record).
extern int XEinw_Unassigned_Selected;

// Called after a structural change so that the editor's sheet can rebuild
// its tree and show the pane of the current object. Set by the sheet while
// it is open; empty by design otherwise (no tree to rebuild).
extern void (*XEinw_After_Structure_Change)();

// Renumbers the chosen kinds in the order of the tree: actions in list
// order; the load cases of each action folder by folder (sub-folders before
// a folder's own load cases), then those without folder, then the load
// cases without action; imperfections in list order. Sorts the load cases
// by number afterwards.
void Renumber_XEinw_Objects(bool actions, bool load_cases, bool imperfections);

// Numbers the load cases in the folder's sub-folders and then those in the
// folder itself from the counter, which it advances.
void Number_XEinwOrdner_Lfs(const XEinwOrdner* folder, int& counter);

// Deletes every sub-folder (recursively) and every load case that lies in
// the folder or in one of them.
void Delete_XEinwOrdner_Content(const XEinwOrdner* folder);

// Gives every sub-folder (recursively) and every load case in these folders
// the folder's action.
void Propagate_XEinwOrdner_Einw(const XEinwOrdner* folder);

// Removal of one record without asking; the next record (else the previous)
// becomes the current one of its list. An action's load cases stay without
// action and folder; its folders go with their content.
void Remove_XEinw(XEinw* action);
void Remove_XEinwOrdner(XEinwOrdner* folder);
void Remove_XEinwLf(XEinwLf* load_case);
void Remove_XEinwImperf(XEinwImperf* imperfection);
// Removes every load case without action; returns how many.
int Remove_Unassigned_XEinwLfs();

// Asks whether the current load case may be deleted; 1 yes, 0 no.
int Confirm_XEinwLf_Delete();

// Deletes the current object after confirmation (the group of load cases
// without action, too, only after its own question). 1 when something was
// deleted.
int Delete_XEinw_Object();

// The action at a position of the action list for the current folder: the
// action passes to all its sub-folders and their load cases and the folder
// becomes a top-level folder.
void Set_XEinwOrdner_Einw(XEinwOrdner* folder, XEinw* action);
