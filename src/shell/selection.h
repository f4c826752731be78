#pragma once
// The selected objects of the beam model (sections, supports, line loads,
// point loads) in the order of selection, with a count per kind, and the
// editing operations on the selection or on one object: edit sections or
// supports together, split a section, remove a support (joining its two
// sections), deselect everything, delete the selection.

#include <array>
#include <vector>

struct BeamBar;

struct SelectedObject {
    int type = 0;  // the pick class of the object's kind
    void* object = nullptr;
    // What the object is (a SELECTION_COUNT value; -1 unknown): pick classes
    // not registered yet would all read 0.
    int kind = -1;
};

// Selection_Counts: imperfection line loads, other line loads, point loads,
// supports, sections.
enum SELECTION_COUNT { SEL_IMPERFECTION = 0, SEL_LINE_LOADS = 1, SEL_POINT_LOADS = 2, SEL_SUPPORTS = 3, SEL_SECTIONS = 4 };
std::array<int, 5>& Selection_Counts();
int Selection_Total();

SelectedObject* Add_Selected_Object(int type, void* object);
int Remove_Selected_Object(SelectedObject* entry);
void Set_Selected_Object(SelectedObject* entry, void* object);
void* First_Selected_Object(int type);
void* Next_Selected_Object();
void* First_Selected_Entry(int* type);
void* Next_Selected_Entry(int* type);
int Selected_Object_Count();

// Selecting and deselecting the span or the support of a bar (the model
// record's entry and count follow).
void Select_Bar_Span(BeamBar* bar, bool on);
void Select_Bar_Support(BeamBar* bar, bool on);
// Selecting and deselecting a line or point load (model record; a display
// copy stands for its model). Line loads of imperfection load cases count
// apart from the others.
struct LineLoad;
struct PointLoad;
void Select_Line_Load(LineLoad* load, bool on);
void Select_Point_Load(PointLoad* load, bool on);
// The selection types of the loads: the pick-class ids of their bodies (0
// until the classes are registered).
struct LoadSelectionTypes {
    int line_load = 0;
    int point_load = 0;
    int line_label = 0, point_label = 0;  // the classes of their load-case labels
};
LoadSelectionTypes& Load_Selection_Types();
// The selected loads (model records) in selection order.
std::vector<LineLoad*> Selected_Line_Loads();
std::vector<PointLoad*> Selected_Point_Loads();
// Drops the selection entries a bar or a load still has (before it is freed).
void Forget_Selected_Bar(BeamBar* bar);
void Forget_Selected_Load(void* load, int type_id);

int Edit_Selected_Sections();
int Edit_Section(BeamBar* bar);
int Edit_Support(BeamBar* bar);
int Edit_Selected_Supports();
void Split_Section(BeamBar* bar, double length, const double* cuts, int n);
BeamBar* Split_Section_Once(BeamBar* bar, double length, double at);
// Removes the support at the bar's start node: at an inner node the two
// sections are joined, at an end node only the support data are cleared.
void Remove_Support(BeamBar* bar);
void Beam_Changed();
void Delete_Section(BeamBar* bar);
// Tells the hit callback of every pick class that is not ignored about each
// selected object of its class (with the position -1, -1) and asks the
// object tree to mark itself from the selection again.
void Notify_Selected_Objects();
void Deselect_All_Objects();
void Delete_Selected_Objects();

void Reset_Selection();
