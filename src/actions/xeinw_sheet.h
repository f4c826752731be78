#pragma once
// The sheets of the actions editor on the platform layer: the main sheet
// "Verwaltung der Einwirkungen" with its tree of the load structure and the
// property panes of actions, folders, load cases and imperfections, and the
// small sheets it opens (overview, view options, group names, renumbering,
// state check, load-scheme library, load-structuring assistant).

#include "actions/xeinw.h"
#include "actions/xeinw_block.h"

#include <string>
#include <vector>

class TreeView;
class TreeElement;

// ---------------------------------------------------------------- main sheet

// Runs the sheet; 1 when the user finishes, 0 when he cancels. On finishing
// with a request record, its preselection identifiers receive the action,
// load case and imperfection selected at the end (−1 where none).
int XEinw_Main_Sheet(XEinwArgs* request);
int Run_XEinw_Main_Sheet();

// The offer list of view norms of the current request.
const std::vector<int>& XEinw_Offered_Norms();

// The title of the comment dialog for the current object: "Anmerkungen zur
// Einwirkung %d: %s", "… zum Lastfallordner %s", "… zum Lastfall %d: %s" or
// "… zur Imperfektion %d: %s" with number and name (empty without one).
std::string XEinw_Comment_Title();

// Fresh-process state of the sheets (tests).
void Reset_XEinw_Sheets();

// ---------------------------------------------------------------- tree

// Picture indexes of the tree items.
enum : int {
    XEINW_IMG_ACTION = 0,
    XEINW_IMG_LF = 1,
    XEINW_IMG_IMPERF = 2,
    XEINW_IMG_ROOT = 3,
    XEINW_IMG_LF_UNASSIGNED = 4,
    XEINW_IMG_FOLDER = 5,
    XEINW_IMG_GROUP_IMPERF = 7,
    XEINW_IMG_GROUP_UNASSIGNED = 8,
    XEINW_IMG_LF_MARKED = 9,
};

// Builds the tree from the editor lists and selects the remembered object.
// Returns the result of showing the selected item, 0 when none matched.
int Build_XEinw_Tree(int recreate);
void Clear_XEinw_Tree();
void Remove_XEinw_Tree_Items(int redraw);
TreeElement* Add_XEinwOrdner_Subtree(TreeView* tree, TreeElement* parent, XEinwOrdner* folder);
int XEinw_Tree_Event(TreeView* tree, TreeElement* item, int event, int extra);
void Report_Tree_Root_Failure();
TreeView* XEinw_Tree();

int Set_XEinw_Selected_Einw(int id);
int Set_XEinw_Selected_Lf(int id);
int Set_XEinw_Selected_Imperf(int id);
int Get_XEinw_Selected_Einw();
int Get_XEinw_Selected_Lf();
int Get_XEinw_Selected_Imperf();

// The ten item pictures handed to the tree view, and the button strip.
struct TreeLayout;
struct TreeImage;
void Install_XEinw_Tree_Images(TreeLayout& layout);
const TreeImage* Get_XEinw_Tree_Images_Main();
const TreeImage* Get_XEinw_Tree_Images_Folder();
// Forgets the images built from "Einwtree.bmp": the next use reads it again.
void Reset_XEinw_Tree_Images();
const TreeImage* Get_XEinw_Tree_Image(int index);

// ---------------------------------------------------------------- panes

int Show_XEinw_Pane(XEinw* action);
int Show_XEinwOrdner_Pane(XEinwOrdner* folder);
int Show_XEinwLf_Pane(XEinwLf* load_case);
int Show_XEinwImperf_Pane(XEinwImperf* imperfection);
int Show_Unassigned_Lf_Pane();
int Show_XEinw_Hint_Pane();
void Hide_XEinw_Pane();
void Hide_XEinwOrdner_Pane();
void Hide_XEinwLf_Pane();
void Hide_XEinwImperf_Pane();
// Gives the category and ψ-type buttons of the action pane their labels
// under the current view norm (with `draw` set; one blank where the norm
// offers no such option).
void Set_XEinw_Category_Labels(int draw);

// ---------------------------------------------------------------- small sheets

void Show_XEinwLf_Overview();
void Edit_XEinw_View_Options();
void Edit_XEinw_Group_Names();
void Renumber_XEinw();
void Check_XEinw_State();
// The warning before a load case that holds load pictures is deleted: the
// picture "del_lpic.bmp", the count of pictures and that they go with it,
// cancel (code 1) and delete (code 2). Answers 1 for delete. The sheet is
// built by Define_Load_Picture_Warning and left open (tests look at it).
int Confirm_Load_Picture_Delete(int pictures);
void Define_Load_Picture_Warning(int pictures);
void XEinw_Library_Dialog();
void Load_Structure_Wizard();

// The label "A: name" shortened from its end until it is at most 250 pixels
// wide in the sheet font; returns the name part.
std::string Fit_XEinw_Group_Name(int index, const std::string& name);
