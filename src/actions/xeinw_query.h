#pragma once
// Plain functions on the lists of the actions editor: the feed of the
// combination selection lists, the release of all records, lookups by
// identifier, number and position, counts, and the host-program support.
//
// Kinds of the lookups: 1 load cases, 2 imperfections.

#include <string>
#include <string_view>
#include <vector>

#include "actions/xeinw.h"

// Fills the combination selection lists from the editor's records; with flag
// 1 only load cases that hold load pictures are passed on. Returns 1.
int Fill_Comb_Lists_From_XEinw(int flag);

// Frees every record (with comments, extension data and rows) and resets the
// four lists, the current objects, the counts and the three last
// identifiers. Group names, view norm and options stay. The records' items
// of the editor's tree go first.
void Free_XEinw_All();

// Gives the folders their running numbers 1, 2, … in list order.
void Number_XEinwOrdner_List();

int Get_XEinw_Index_By_Id(int kind, int id);
int Get_XEinw_Id_By_Index(int kind, int index);
int Get_XEinw_Id_By_Number(int kind, int number);
int Get_XEinw_Number_By_Id(int kind, int id);
// The record (XEinwLf* for kind 1, XEinwImperf* for kind 2), null when absent.
void* Find_XEinw_Record_By_Id(int kind, int id);
XEinwLf* Find_XEinwLf_By_Id(int id);
XEinwExtension* Get_XEinwLf_Extension(int lf_id);
XEinwExtension* Get_XEinwImperf_Extension(int imperf_id);
void Get_XEinw_Counts(int* actions, int* load_cases, int* imperfections);
int Count_XEinw_Objects(int kind);
const std::string* Get_XEinw_Comment(int einw_id);
const std::string* Get_XEinwLf_Comment(int lf_id);
const std::string* Get_XEinwImperf_Comment(int imperf_id);
int Get_XEinwLf_Einw_Id(int lf_id);
int Get_XEinw_Info(int einw_id, int* number, int* category, int* psi_type);
// Text "%d: %s"; kind and group those of its folder when it lies in one
// (group = bridge type for a bridge-specific folder, else 0). 1 when found.
int Get_XEinwLf_Info(int lf_id, std::string* text, int* number, int* kind, int* group);
int Get_XEinwImperf_Info(int imperf_id, std::string* text, int* number, int* type);

struct XEinwLfDescription {
    int number = 0;
    int kind = 0;
    int group = 0;
    std::string name;
    int einw_number = 0;
    std::string einw_name;
    std::string category_text;
};
// 1 when found (all outputs 0 or empty otherwise).
int Describe_XEinwLf(int lf_id, XEinwLfDescription* out);

int Get_XEinwOrdner_Running_Number(const XEinwOrdner* folder);
XEinwOrdner* Find_XEinwOrdner_By_Running_Number(int running_number);
// Folder category codes of the bridge-specific folders: 101 + bridge type
// (types 0 to 26, "Eigengewicht G1" to "externe Vorspannung"); codes up to
// 100 and from 128 are general folders.
enum BRIDGE_FOLDER_TYPE : int { BRIDGE_FOLDER_FIRST = 101, BRIDGE_FOLDER_LAST = 127 };

// Kind code of a folder: its kind for 0 and 1, 101 + bridge type for a
// bridge-specific folder.
int XEinwOrdner_Kind_Code(const XEinwOrdner& folder);
int Count_XEinwOrdner_Of_Kind(int kind_code);
int Count_Lf_In_Folder_Kind(int kind_code);

// Host support.
void Set_XEinw_Picture_Count_Hook(int (*hook)(int lf_id));
void Refresh_XEinw_Picture_Counts();
int Add_XEinwLf_For_Host(int action_index, std::string_view name, int picture_count);
void Unmark_Or_Delete_XEinwLf(int lf_id, int mode);
void Mark_XEinwLf(int lf_id);

// String lists for property sheets: the numbers "%3d" of all load cases
// (kind 1) or imperfections (kind 2), with-new adding a red entry "neu";
// the entries "%d: %s"; both set the list's activity and return the count.
int Fill_XEinw_Number_List(int kind, int list, int activity, int with_new);
int Fill_XEinw_Name_List(int kind, int list, int activity);

// (colour, text) of all actions in list order, black, and with with-none a
// last red entry "(keine Zuordnung)".
struct XEinwChoice {
    int colour = 0;
    std::string text;
};
std::vector<XEinwChoice> Make_XEinw_Choice_List(int with_none);
