#pragma once
// The choice of a check type for a new check: the dialog "einen neuen
// Nachweis hinzufügen" with the tree of groups and types of the definition
// file on the left and the description of the selected type on the right.

#include <string>
#include <vector>

struct NchwType;
struct NchwStructNode;

// One shown row of the tree: its node, level and baseline.
struct NchwTypeTreeRow {
    NchwStructNode* node = nullptr;
    int level = 0;
    int y = 0;
};
// The rows as the tree shows them (open groups with their children).
std::vector<NchwTypeTreeRow> Nchw_Type_Tree_Rows();
// The row hit at a y of the tree area (rows 14 pixels apart from 43), or null.
NchwStructNode* Nchw_Type_Tree_Hit(int y);
// A click on the node: selects it; a group opens or closes.
void Select_Nchw_Type_Node(NchwStructNode* node);

// The description panel's lines (captions and values, code page 850).
// Material values outside the table become 63, combinations outside it 7,
// kinds of check outside it 0, in the type.
std::vector<std::string> Describe_Nchw_Type(NchwType& type);

void Draw_Nchw_Type_Tree(int x, int y, int x2, int y2);
// The chosen type, or null (cancelled, or confirmed without a type).
const NchwType* Select_Nchw_Type_Dialog();
void Reset_Nchw_Type_Dialog();
