#pragma once
// Topology of the wall-line graph: the lines ordered round every node by
// their tangent angle (winged-edge links), connected parts, the faces with
// their kind (closed cell or outer boundary), the spanning tree and one cell
// loop per chord, and the walk that hands out the start of each path.

#include "sections/thinwall_model.h"

inline constexpr int FACE_LEFT = 0x1;
inline constexpr int FACE_RIGHT = 0x2;
inline constexpr int FACE_SENSE_4 = 0x4;
inline constexpr int FACE_SENSE_8 = 0x8;
inline constexpr int FACE_STARTED_RIGHT = 0x10;
inline constexpr int FACE_STARTED_LEFT = 0x20;
inline constexpr int FACE_CELL = 0x10000;
inline constexpr int FACE_OUTER = 0x20000;

// Tangent angle of a line at one of its nodes, in [0, 2 pi).
double Dwqb_Line_Tangent_Angle(const DwqbLine& line, int node);
// Builds links, part labels and faces; returns the number of parts. Logs
// (and returns -1) when Euler's relation does not hold.
int Dwqb_Winged_Edge_Structure();
// Walks one face from its first line with the start state 0x29 (left side)
// or 0x16 (right side).
void Dwqb_Winged_Edge_Outline(int first_line, int start_state);
// Spanning tree and cell loops; the number of cells (-1 not connected). A
// node with more than 50 links or children, or more than 100 cells, is
// reported, sets the model state DWQB_ERR_TOPOLOGY_LIMIT and returns -3.
int Dwqb_Find_Cells();
// Re-arms the chord counters of the tree for a new walk.
void Dwqb_Arm_Path_Walk();
// The start node of the next path (index, -1 when nothing is left) and, for a
// start on a closed loop, the chord line to begin with (-1 otherwise). Nodes
// whose counter of unwalked line ends is 1 come first.
int Dwqb_Next_Path_Start(int* line);
// Sign of a line in a cell loop entry: +1 when the entry runs from the
// line's start node to its end node.
int Dwqb_Cell_Entry_Sign(const DwqbCellEntry& e);
// Trims two outline segments meeting at a corner (A ends there, B starts).
void Dwqb_Trim_Outline_Corner(DwqbOutlineSegment& A, DwqbOutlineSegment& B, double py, double pz);
// Where a ray from node P under the rotation rho meets face w of line L;
// v in/out is the coordinate on L. 1 found, 0 not.
int Dwqb_Calc_Line_Node_Rot_Outline(int node, int line, double* v, double rho, double w);
