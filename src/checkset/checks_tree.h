#pragma once
// The tree of checks in the checks manager: a root "Nachweise", one item per
// check and under it the check's extremisation rules, load collectives and
// generation rules. The tree is rebuilt after every change of the model and
// selects again the objects whose numbers the panels remembered.

#include <array>

#include "platform/tree_view.h"

struct Nchw;

// Item kinds (also the icon index).
inline constexpr int NCHW_TREE_CHECK = 0;
inline constexpr int NCHW_TREE_EXTR = 1;
inline constexpr int NCHW_TREE_LKOM = 2;
inline constexpr int NCHW_TREE_GEN = 3;

struct NchwTreeState {
    TreeView* Nchw_Tree = nullptr;
    TreeElement* root = nullptr;
    int Nchw_Tree_Exists = 0;
    // Numbers of check, extremisation rule, collective and generation rule
    // to select after the next build; −1 none.
    std::array<int, 4> Nchw_Tree_Selection{-1, -1, -1, -1};
    // The element the last build showed (null: none).
    TreeElement* shown = nullptr;
    // Only checks whose type id the filter accepts are shown (null: all).
    int (*Nchw_Type_Filter)(int type_id) = nullptr;
};
NchwTreeState& Nchw_Tree_State();
// Tests: deletes the tree and forgets the selection and the filter.
void Reset_Nchw_Tree_State();

// Builds the items of the current model; with `rebuild` non-zero the tree view
// is first replaced by a new one. Nothing while the manager shows no tree.
void Build_Nchw_Tree(int rebuild);
// Removes the items of the checks and their rules; redraws when asked.
void Clear_Nchw_Tree(int redraw);
// Deletes the tree view (the manager closes).
void Delete_Nchw_Tree();

// The record of a tree element: its kind and object (null for the root).
struct NchwTreeObject {
    int kind = -1;
    void* object = nullptr;
};
NchwTreeObject Nchw_Tree_Object(const TreeElement* element);

// The palettes of the rule, collective and generation-rule icons, made
// each time they are called (the tree and the Ensure_ calls below call them
// once, while a palette is not yet made).
void Init_Extr_Icon_Palette();
void Init_Lkom_Icon_Palette();
void Init_Gen_Icon_Palette();
// Palettes of the icons (made once; each returns its set-flag, 1).
int Init_Check_Icon_Palette();
int Ensure_Extr_Icon_Palette();
int Ensure_Lkom_Icon_Palette();
int Ensure_Gen_Icon_Palette();
int Init_Yellow_Icon_Palette();
int Init_Silver_Icon_Palette();
int Init_Blue_Icon_Palette();
int Init_Red_Icon_Palette();
// The icon of an item kind (0–3) with its palette made.
const TreeImage* Nchw_Tree_Icon(int kind);
const TreeImage* Get_Lkom_Icon();
// The image tables handed to a tree layout.
void Set_Nchw_Tree_Images(TreeLayout* layout);
