#pragma once
// Named copies of the print or screen selection in key files: the sheet
// "SPEICHERN / LADEN" stores the current selection under a name in the
// component's key file (component-specific) or in the desk-wide key file of
// the program (RUDA folder), or loads one; the selection text travels through
// the temporary file "_PSL.TMP" beside the component. The desk-wide key file
// stays open for the run and also keeps the named property records.

#include "diagrams/output_catalogue.h"

// Remembered scope (1 component-specific, 2 desk-wide), sheet centre and the
// desk key file's handle.
struct PslArchiveState {
    int scope = 1;
    bool centre_set = false;
    int centre_x = 0, centre_y = 0;
    int desk_handle = -1;
};
PslArchiveState& Psl_Archive_State();
// Tests: forgets the state (closes the desk key file when open).
void Reset_Psl_Archive();

void Psl_Save_Load_Sheet(PslOutputList* list, int key);
// 1 when the selection text was stored as entry (key, name).
int Psl_Archive_To_Key_File(int handle, int key, const char* name, const PslOutputList* list, int desk);
// 1 when the entry was extracted and read; the list gets its defaults for
// what the text did not set.
int Psl_Extract_From_Key_File(int handle, int key, const char* name, PslOutputList* list, int desk);
// The desk-wide key file's handle, opened at the first call that finds RUDA
// set; negative when it cannot be opened.
int Open_Desk_Key_File();
// The desk key file's path ("%s\%s" with RUDA and the program name); empty
// without RUDA.
std::string Desk_Key_File_Path();
// The print-list preview: a tree of the entries that are on, their objects
// that are on and apply, and the items that are on ("DRUCKLISTENVORSCHAU").
// The program keeps it but offers no button for it.
class ViewTree;
void Psl_Build_Preview_Tree(const PslOutputList& list, ViewTree& tree);
void Psl_Preview_Sheet(const PslOutputList* list);

// Ascending order of single-precision values: −1, 0, 1; NaN sorts after
// every number and equals NaN.
int Compare_Floats(const void* a, const void* b);

// Trees of the catalogue and the lists for the preview's editing: one per
// object class (root: the class with its default item state, below it the
// class's items with their initial states), one per group of a list (root:
// the group, below it its object classes and below those the group's
// objects; classes without objects left out) and one of the whole list (the
// entries below their parent entry or their group, with their initial
// states; the group entry of a component-specific group stands for its
// group; groups without entries left out). States are shown as tree state
// bits: 2 as 4, 1 as 1.
std::vector<std::unique_ptr<ViewTree>> Psl_Build_Class_Trees(const PslCatalog& catalogue);
struct PslListTrees {
    std::vector<std::unique_ptr<ViewTree>> groups;  // in the list's group order
    std::unique_ptr<ViewTree> list;
};
PslListTrees Psl_Build_List_Tree(const PslOutputList& list);
