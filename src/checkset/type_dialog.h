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

// Fills view area `area` with the tree: the title, then one row per shown
// node (bar, label, symbol, a group's open or closed box, and a hot spot
// that picks the node); ends with the area's update (extent and slider).
void Draw_Nchw_Type_Tree(int area);
// The rows of the node `first` and its siblings, the children of open nodes
// after their parent; x is the label's x of that level (34 + 14 per level),
// y the first baseline and then the next free one.
void Draw_Nchw_Type_Subtree(int area, int x, int& y, NchwStructNode* first);
// Font flags of line `index` of the description: 4098 for the captions,
// the type's description and its internal number, 4096 for the values.
int Nchw_Type_Description_Font(const std::string& line, std::size_t index);
// The chosen type, or null (cancelled, or confirmed without a type).
const NchwType* Select_Nchw_Type_Dialog();
void Reset_Nchw_Type_Dialog();
