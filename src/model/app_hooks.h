#pragma once
// The application's part in the beam model: what this program answers when
// the calculation driver, the object tree, the checks reader, the system
// graphics and the result-view list ask the model's fixed hooks.

#include <array>
#include <string>

#include "model/bars.h"
#include "solver/solver.h"

struct LineLoad;
struct PointLoad;
struct StdSectionInput;

// The routines of the calculation side that fill the solver's definitions
// from a bar; the calculation driver fills them at start-up.
// Filled by calc and shell at start-up: model cannot link them.
struct SolverDefinitionHooks {
    // Section definition of the bar's span from its element.
    void (*fill_section)(const BeamBar& bar, StdSectionInput& out) = nullptr;
    // Hinge and spring conditions at the bar's start.
    void (*define_start_conditions)(const BeamBar& bar) = nullptr;
    // Boundary values of the bar's start node; 0 when it has no support.
    int (*fill_support)(const BeamBar& bar, std::array<double, RC_COUNT>& out) = nullptr;
    // Load sheets (results -1, 0, 1) and the load description of the tree.
    int (*line_load_sheet)(LineLoad* load, int mode) = nullptr;
    int (*point_load_sheet)(PointLoad* load, int mode) = nullptr;
    std::string (*describe_picture)(const void* picture) = nullptr;
};
SolverDefinitionHooks& Solver_Definition_Hooks();

void Define_Bar_Section_On_Solver(const BeamBar* bar);
void Define_Bar_Support_On_Solver(const BeamBar* bar);
int Solve_Beam_System(int subdivisions, double spacing);
int Template_Suppress_Hook();
int Run_Line_Load_Sheet(LineLoad* load, int mode);
int Run_Point_Load_Sheet(PointLoad* load, int mode);
// The load description written into a buffer of `size` bytes (cut to size − 1).
void Describe_Lastbild(const void* picture, std::string& buffer, int size);

// Hooks of the system graphics and the result-view list that this program
// leaves without effect.
void Bar_Display_Copy_Made(BeamBar* copy);
void Bar_Display_Copy_Deleting(BeamBar* copy);
int Load_Display_Copy_Enters_Panel(const void* copy);
void* Load_Display_Copy_Deleting(void* copy);

// The records the system graphic starts each drawing from: one heading
// record per panel (the system row) and one row record per load target
// row.
enum GRAPHIC_RECORD_FLAGS {
    GRAPHIC_SECTION_BAND = 0x100,   // draw a section band
    GRAPHIC_ROW_MIRRORED = 0x1000,  // the row drawn upside down
    GRAPHIC_ROW_TURNED = 0x2000,    // moment arcs turn the other way
};
struct GraphicRecord {
    int flags = 0;
    int top_space = 0;     // pixels above the content
    int bottom_space = 0;  // pixels below the content
    int minimum_height = 0;  // the content is centred in it when smaller
    // A coordinate-axis symbol in a corner of the row; type 0 draws none.
    int symbol_type = 0, symbol_corner = 0, symbol_size = 0, symbol_dx = 0, symbol_dy = 0;
    int axis_flags = 0;  // what the beam axis of the row shows
    std::string title;   // written at the row's left
    int panel = -1;      // panel whose band heights a section band uses
};

int Result_View_Caption_Hook(std::string* buffer, int size);
