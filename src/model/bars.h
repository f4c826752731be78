#pragma once
// The beam as one ordered chain of bar records along its axis. Each record is
// the node at its start (with the support and hinge held in its timber
// element) and the span from there to the next record; the last record is the
// right end node only, with length 0. A beam of n spans has n + 1 records.
//
// Besides the model chain there is the display chain of the system graphic:
// copies that share number, geometry and element of their model record and
// point back to it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/timber_element.h"

struct PickRect;
struct SelectedObject;

// Handle of a mouse-layout area of the environment; 0 is none.
using AreaHandle = long;

struct BeamBar {
    int number = -1;
    double start_x = 0;  // m
    double length = 0;   // m
    std::shared_ptr<TimberElement> element;  // owned by the model record, shared by display copies
    int start_px = 0, end_px = 0;
    int axis_y = 0, mirror = 0;
    int panel = -1;
    PickRect* span_pick = nullptr;
    PickRect* support_pick = nullptr;
    SelectedObject* span_selection = nullptr;
    SelectedObject* support_selection = nullptr;
    AreaHandle span_area = 0, support_area = 0;
    BeamBar* model = nullptr;  // null in model records
};

// Module state of the bar list.
struct BarListState {
    std::vector<std::unique_ptr<BeamBar>> Beam_Bar_List;     // model chain in order
    std::vector<std::unique_ptr<BeamBar>> Display_Bar_List;  // display chain in order
    double Beam_Total_Length = 0;
    double Beam_Length_Inverse = 0;
    double Beam_Pixels_Per_Metre = 0;
    int Drawing_Width = 0;  // drawing width of the system graphic (pixels)
    std::vector<AreaHandle> Pending_Pick_Areas;
    int Pick_Class_Section = 0, Pick_Class_Support = 0, Pick_Class_Action = 0;
    bool Classes_Registered = false;
    bool Relayout_Flag = false;
    // Frees one area through the environment; none in tests.
    std::function<void(AreaHandle)> Free_Area;
};
BarListState& Bar_List_State();
void Reset_Bar_List();

// ---- chain
BeamBar* Insert_Bar(BeamBar* after);
BeamBar* Insert_Bar_Record(BeamBar* after, BeamBar* model, int panel);
void Delete_Bar(BeamBar* bar);
void Renumber_Bars();
double Bar_Offset_To_X(int index, double offset);
int Is_Model_Bar(const BeamBar* bar);
BeamBar* Bar_At_Index(int index);
int Index_Of_Bar(const BeamBar* bar);
int Count_Bars();
BeamBar* Next_Bar(const BeamBar* bar);
BeamBar* Previous_Bar(const BeamBar* bar);
// Calls callback(bar, index, user) in chain order until it returns 0; with
// skip_last the end node is not visited. Returns 0.
int ForEach_Bar(const std::function<int(BeamBar*, int, void*)>& callback, void* user, int skip_last);
void Fill_Bar_Letter_List(std::vector<std::string>& list);
const std::string& Bar_Letter(int index);
// The label of the support at the start of bar n (from 1): A .. Z, then
// AA, AB ... so that every node has letters of its own.
std::string Support_Label(int bar_number);

// ---- deferred release of mouse-layout areas
void Queue_Pick_Area(AreaHandle area);
void Free_Pending_Pick_Areas();
void Release_Bar_Graphics(BeamBar* bar);

// ---- abscissa queries (result points back to bars)
inline constexpr double BAR_TOLERANCE = 1e-5;
// An element of the solver chain as the queries see it.
struct ElementSpan {
    double xa = 0, xe = 0;
};
BeamBar* Find_Bar_Of_Element(const ElementSpan* element, double x, double* out_x, double* out_relative,
                             int* out_index);
int Find_Result_Point_In_Bar(const BeamBar* bar, double x, const std::vector<double>& xs,
                             const std::vector<ElementSpan>& elements, double* out_x, double* out_relative);

// ---- one-time registration of the pick classes of the beam model
void Init_Beam_Model_Classes();

// What the beam model's pick callbacks do with a hit beyond remembering it.
// Filled by shell at start-up (`Install_Load_Picking`, from
// `Install_Main_Window`): the selection and the editors are the shell's, and
// model cannot link shell.
struct BeamPickActions {
    void (*toggle_span)(BeamBar* bar) = nullptr;
    void (*toggle_support)(BeamBar* bar) = nullptr;
    void (*action_hit)(void* action_graphic) = nullptr;
    // Registration of the pick classes of point loads and of line loads.
    void (*register_point_load_classes)() = nullptr;
    void (*register_line_load_classes)() = nullptr;
};
BeamPickActions& Beam_Pick_Actions();
int Pick_Bar_Span(void* bar, int x, int y);
int Pick_Bar_Support(void* bar, int x, int y);
int Pick_Action(void* action_graphic, int x, int y);

// ---- the same against the solver's result sets (beam, supports, point conditions)
BeamBar* Find_Bar_Of_Beam_Result(int i, double* out_x, double* out_relative, int* out_index);
BeamBar* Find_Bar_Of_Support_Result(int i, double* out_x, double* out_relative, int* out_index);
BeamBar* Find_Bar_Of_Condition_Result(int i, double* out_x, double* out_relative, int* out_index);
int Find_Beam_Result_In_Bar(const BeamBar* bar, double x, double* out_x, double* out_relative);
int Find_Support_Result_In_Bar(const BeamBar* bar, double x, double* out_x, double* out_relative);
int Find_Condition_Result_In_Bar(const BeamBar* bar, double x, double* out_x, double* out_relative);
