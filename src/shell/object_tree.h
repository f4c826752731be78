#pragma once
// The object tree: sections, supports, actions with their load-case folders,
// load cases and loads, and imperfections as a tree view with check boxes at
// the left of the main sheet and, full-screen, in the dialog "Objekte
// bearbeiten". Check marks select objects (and follow the selection), a
// double click opens the object's editor. The tree view itself is the
// platform's; this module builds the items, labels them, interprets the
// events and keeps model, selection and tree in step.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tree_view.h"

struct BeamBar;
struct CalcExtr;
struct CalcExtrEntry;
struct CalcLkom;
struct CalcLkomEntry;
struct CalcLkomGen;
struct CalcNchw;
struct HeadRecord;
struct Einwirkung;
struct Lastfallordner;
struct Lastfall;
struct Lastbild;
struct LoadModel;

enum TREE_ITEM_KIND {
    TI_ROOT = 0,
    TI_SECTIONS = 1,
    TI_SECTION = 2,
    TI_SUPPORTS = 3,
    TI_SUPPORT = 4,
    TI_ACTIONS = 5,
    TI_ACTION = 6,
    TI_FOLDER = 7,
    TI_LOAD_CASE = 8,
    TI_POINT_LOAD = 9,
    TI_LINE_LOAD = 10,
    TI_CHECKS = 11,
    TI_CHECK = 12,
    TI_EXTREMISATION = 13,
    TI_COLLECTIVE = 14,
    TI_GENERATION_RULE = 15,
    TI_EXTREMISATION_ENTRY = 16,
    TI_COLLECTIVE_ENTRY = 17,
    TI_IMPERFECTION_LOAD_CASE = 18,
    TI_IMPERFECTION_LINE_LOAD = 19,
    TI_OTHER_PICTURE = -1,
    TI_SPACER = 0x8000,
    TI_APPLICATION = 20
};

// State words of new items.
inline constexpr int TREE_STATE_HEADING = 0x8002;
inline constexpr int TREE_STATE_OBJECT = 0x8010;
inline constexpr int TREE_STATE_SPACER = 0x8018;
// A check switched off; the lists of a check (extremisations, collectives,
// generation rules).
inline constexpr int TREE_STATE_CHECK_OFF = 0x8020;
inline constexpr int TREE_STATE_LIST = 0x8000;

// Label buffers: tree items and their inner parts.
inline constexpr int TREE_LABEL_SIZE = 200;
inline constexpr int TREE_PART_SIZE = 100;

struct ObjectTreeState {
    TreeView* Object_Tree = nullptr;
    TreeLayout Main_Tree_Layout;
    TreeLayout Edit_Tree_Layout;
    bool edit_layout_done = false;
    // The dialog's remembered centre (x < 0: the screen centre) and cursor.
    int edit_centre_x = -1, edit_centre_y = -1;
    int edit_cursor_x = -1, edit_cursor_y = -1;
};
ObjectTreeState& Object_Tree_State();
TreeLayout& Main_Tree_Layout();
void Reset_Object_Tree();

// ---- items
TreeItem New_Tree_Item(const std::string& text, int state, int kind, const void* object);
int Tree_Item_Kind(const TreeItem& item);
void* Tree_Item_Object(const TreeItem& item);
void Set_Tree_Item_Object(TreeItem& item, void* object);
// 0 when both items stand for the same object in the same kind.
int Compare_Tree_Items(const TreeItem* a, const TreeItem* b);

// ---- building
TreeView* Build_Object_Tree();
int Rebuild_Object_Tree();
int Add_Einw_Subtree(TreeView* tree, TreeElement* parent, LoadModel* model);
int Add_Imperfection_Subtree(TreeView* tree, TreeElement* parent, LoadModel* model);
// The heading "Nachweise" with the checks of the check set that the check
// library's filter accepts, each with its extremisations, load collectives
// (with their entries) and generation rules; 1 also without a check set.
// The trees of this program leave the checks out.
int Add_Nchw_Subtree(TreeView* tree, TreeElement* parent);
// The main tree's rectangle (left, top, right, bottom) from the tree panel.
void Set_Main_Tree_Frame(int x1, int y1, int x2, int y2);

// ---- selection
int Sync_Selection_From_Tree(TreeView* tree);
int Mark_Tree_From_Selection(TreeView* tree);
// The main sheet's tree (the object tree in its panel): marks from the
// selection, redraw, activation in the panel's frame (built first when
// there is none) and deactivation, the width its labels need, a code of
// its own controls (non-zero when it did anything) and the selection taken
// from it (non-zero when the selection changed).
void Mark_Main_Tree_From_Selection();
void Redraw_Main_Tree();
void Activate_Main_Tree(int x1, int y1, int x2, int y2);
void Deactivate_Main_Tree();
int Main_Tree_Width();
int Update_Main_Tree(int code);
int Sync_Selection_From_Main_Tree();

// ---- events, deletion, the dialog
int Object_Tree_Event(TreeView* tree, TreeElement* item, int event, int extra);
// Deletes the objects of the checked items of a tree (the dialog's delete).
void Delete_Checked_Objects(TreeView* tree);
// A line or point load about to be freed: its item of the main tree forgets it.
int Detach_Tree_Item(const void* object);
// The action and load case of the tree's selected item (an action, a folder,
// a load case or a load; the load case null for an action or a folder), as
// far as they are still in the model; false for any other item or none.
bool Tree_Selected_Load_Case(Einwirkung*& action, Lastfall*& load_case);
// A bar about to be freed, or one that will stand for another span and
// support (the end node a rebuilt chain keeps): its selection entries go and
// the items of every tree (the main window's, the assistant's) forget it.
void Forget_Bar_References(BeamBar* bar);
void Edit_Objects_Dialog();

// ---- labels (code page 850 with the display font's inline codes; each cut
// to size - 1 bytes; non-zero when something was written)
int Format_Section_Label(const BeamBar* bar, std::string& out, int size);
int Format_Support_Label(const BeamBar* bar, std::string& out, int size);
int Format_Einw_Label(const Einwirkung* action, std::string& out, int size);
int Format_Einw_Label_Numbered(const Einwirkung* action, std::string& out, int size);
int Format_LfOrdner_Label(const Lastfallordner* folder, std::string& out, int size);
int Format_Lf_Label(const Lastfall* load_case, std::string& out, int size);
int Format_Lf_Label_Numbered(const Lastfall* load_case, std::string& out, int size);
int Format_Imperfection_Label(const Lastfall* load_case, std::string& out, int size);
int Format_Name_Label(const std::string& name, std::string& out, int size);
// The text of a load picture ("unbekanntes Lastbild" for anything unknown).
std::string Describe_Load_Picture(const Lastbild* picture);
// An entry of a load collective numbered from 1: its target ("Einwirkung
// %d", "Lastfall %d" or "Imperfektion %d" with ": " and the name when it is
// not blank) and the factors that differ from 1, psi and gamma_F in the
// print font's symbols.
int Format_Lkom_Entry_Label(int number, const CalcExtrEntry* entry, std::string& out, int size);
// The target of a combination entry: "Einwirkung %d", "Lastfall %d" or
// "Imperfektion %d", then ": " and the name when it is not blank. The
// action's kind word goes to `action_kind` when given (-1 for load cases).
std::string Format_Entry_Target(int kind, const HeadRecord* object, int* action_kind);
// An entry of an extremisation numbered from 1: its target and the factors
// that say something (psi dominant and subordinate, gamma_F sup and inf as
// the kind of the action asks).
int Format_Extr_Entry_Label(int number, const CalcLkomEntry* entry, std::string& out, int size);
// "Nachweis %d: %s", "Extremierung %d: %s", "Lastkollektiv %d: %s" and
// "Lastkollektiv-Generierung %d (%d Lk): %s" (with the rule's collective count).
int Format_Nchw_Label(const CalcNchw* check, std::string& out, int size);
int Format_Extr_Label(const CalcLkom* item, std::string& out, int size);
int Format_Lkom_Label(const CalcExtr* item, std::string& out, int size);
int Format_LkomGen_Label(const CalcLkomGen* rule, std::string& out, int size);
const char* Tree_Subscript_Label(int index);
// The letter of a node of the bar list, as the anchor lists show it (A ... Z,
// then the record number).
std::string Node_Letter(int index);

// Fills the main sheet's tree hooks and the model's load description.
void Install_Object_Tree();
