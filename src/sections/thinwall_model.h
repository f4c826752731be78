#pragma once
// The thin-walled section model: nodes on the walls' centre lines and wall
// lines (straight or circular arcs, thickness varying linearly) between two
// nodes. One model at a time, held in `Dwqb_Model()`; its records are kept in
// pooled vectors that keep their capacity from one section to the next, and
// lines refer to nodes and to each other by index (-1 = none).
//
// The analysis on this model (topology and cells, section values, shear
// flows, torsion, warping, plastic axes, stress points) lives in the other
// thinwall_*.h headers; its results go to `Dwqb_Section_Values`.

#include "sections/steel_section_records.h"
#include "sections/steel_section_shared.h"

#include <array>
#include <cstdint>
#include <vector>

// ------------------------------------------------------------------ options

inline constexpr int DWQB_OPT_EXACT_WALLS = 0x1;
inline constexpr int DWQB_OPT_GIVEN_AREA = 0x2;
inline constexpr int DWQB_OPT_GIVEN_IT = 0x4;
inline constexpr int DWQB_OPT_GIVEN_IW = 0x8;
inline constexpr int DWQB_OPT_GIVEN_WPL = 0x10;
inline constexpr int DWQB_OPT_GIVEN_SHEAR_CENTRE = 0x20;
inline constexpr int DWQB_OPT_OUTLINE = 0x1000;

// Error codes of the model state and the calculation.
inline constexpr int DWQB_ERR_EMPTY = 1;            // no node or no wall line
inline constexpr int DWQB_ERR_POINT_LINE = 2;       // a wall line whose two nodes coincide
inline constexpr int DWQB_ERR_THICKNESS = 3;        // a mean thickness not greater than 0
inline constexpr int DWQB_ERR_NOT_CONNECTED = 4;    // a node not reached from the first node
inline constexpr int DWQB_ERR_DEGENERATE = 5;       // a principal second moment below 1e-4
inline constexpr int DWQB_ERR_UNKNOWN_NODE = 6;     // a wall line refers to a node that does not exist
inline constexpr int DWQB_ERR_TOPOLOGY_LIMIT = 7;   // more than 50 links or children at a node, or 100 cells
inline constexpr int DWQB_ERR_CELL_BUFFER = 8;      // the cell equations could not be stored
inline constexpr int DWQB_ERR_TOO_LARGE = 9;        // more than 100 nodes or lines for the summary
inline constexpr int DWQB_ERR_LINE_MISSING = 10;    // a summary line is not in the model (stress points)
inline constexpr int DWQB_ERR_STRAND_LINE_MISSING = 11;

inline constexpr int kDwqbMaxCells = 100;
inline constexpr int kDwqbMaxLinks = 50;
inline constexpr int kDwqbPoints = 11;   // values along a line at xi = 0, 0.1 ... 1

// ------------------------------------------------------------------ records

// Geometry of a wall line (straight or circular arc).
struct DwqbLineGeometry {
    double y1 = 0, z1 = 0, y2 = 0, z2 = 0;
    double rise = 0;
    double h0 = 0, h1 = 0;        // half thickness at u: h0 + h1 u
    double length = 0;
    double half_length = 0;       // straight lines only
    double My = 0, Mz = 0;        // chord midpoint, or the arc's centre
    double R = 0;                 // signed radius (0 straight; an offset of the line when moved)
    double direction = 0;
    double phi = 0;               // signed half opening angle (0 straight)
    double cos = 1, sin = 0;
    double tolerance = 0.001;
    int n_arc = 0;
};

inline constexpr std::uint32_t SEG_UNSET = 0x80000000u;
inline constexpr std::uint32_t SEG_TOUCHES_NODE = 0x40000000u;
inline constexpr std::uint32_t SEG_ARC = 0x20000000u;
inline constexpr std::uint32_t SEG_DEFINED = 0x10000000u;

struct DwqbOutlineSegment {
    std::uint32_t flags = SEG_UNSET;
    int n = 0;
    double y1 = 0, z1 = 0, y2 = 0, z2 = 0;
    double rise = 0;
    double u1 = -1, u2 = 1;
    double w1 = -1, w2 = -1;
    int parent = -1;   // line index of a face segment
};

// The caller's definition of a wall line.
struct DwqbLineInput {
    double t1 = 0, t2 = 0, rise = 0;
    double angle_start = 0, angle_end = 0;
    double r_start_left = 0, r_start_right = 0, r_end_left = 0, r_end_right = 0;
};

struct DwqbNode {
    int number = 0;
    int use_count = 0;
    int index = 0;             // position in the list; the analyses use it as a mark
    double y = 0, z = 0;
    double eta = 0, zeta = 0;  // principal coordinates about the centroid
    double omega = 0;
    double yc = 0, zc = 0;     // relative to the centroid
    int counter = 0;           // unprocessed line ends of a walk
    std::array<double, 3> S{}; // first moments S_y, S_z, S_omega accumulated by a walk
    int flags = 0;
    double part_omega = 0;
};

struct DwqbLine {
    int number = 0;
    int start = -1, end = -1;  // node indices
    int line_class = 0;        // 1: auxiliary line
    double t1 = 0, t2 = 0;
    std::array<double, 6> ends{};  // angle start, angle end, r start-left, start-right, end-left, end-right
    double t = 0;              // mean thickness
    // analysis
    int mark = 0;
    double length = 0, area = 0;
    double omega_start = 0, omega_end = 0;
    double cell_rate = 0;
    std::array<double, kDwqbPoints> S_y{}, S_z{}, S_omega{}, q_y{}, q_z{}, q_omega{};
    // plate strand
    int strand_first_flip = 0, strand_last_flip = 0;
    int strand_first = -1, strand_last = -1;
    int strand_kind = 0;
    double strand_mean_thickness = 0, strand_width = 0;
    double reduction_start = 0, reduction_end = 0;
    // winged edge
    int left_flags = 0, right_flags = 0;
    int start_next = -1, start_prev = -1, end_prev = -1, end_next = -1;
    int left_face = -1, right_face = -1;
    int part_label = -1;
    bool has_geometry = false;
    DwqbLineGeometry geometry;
    std::array<DwqbOutlineSegment, 10> outline{};
};

// The summary of the model that the steel section computation reads.
struct DwqbSectionDescription {
    int format = 32;
    std::array<int, 3> selectors{-1, -1, -1};
    int options = 0;
    int n_lines = 0, n_nodes = 0;
    std::array<int, 100> node_number{}, line_number{}, line_start{}, line_end{};
    std::array<float, 100> node_y{}, node_z{}, line_t{};
    bool overflow = false;     // the model held more than 100 nodes or lines
};

struct DwqbCellEntry {
    int a = -1, b = -1;   // node indices
    int line = -1;        // line joining them, -1 when none was found
};

struct DwqbTreeRecord {
    int node = -1;
    std::vector<int> links;     // parent first, then chord partners (record indices)
    std::vector<int> children;
    int chord_counter = 0;
};

// The one model and everything that lives with it.
struct DwqbModel {
    std::vector<DwqbNode> nodes;
    std::vector<DwqbLine> lines;
    int state = 0;                  // error code, sticky until the next reset
    int cache_number = 0, cache_line = -1;
    DwqbSectionDescription description;
    // topology
    std::vector<DwqbTreeRecord> tree;
    std::vector<std::vector<DwqbCellEntry>> cell_loops;
    std::vector<double> cell_flows;
    int n_cells = 0;
    // walks
    int path_cell = -1;
    // run flags
    bool exact_walls = false;
    int run_options = 0;
    // first-pass pole of the warping ordinates; the centroid unless set
    bool pole_given = false;
    double pole_y = 0, pole_z = 0;
    // scratch of the line approximation
    double Iy_line = 0, Iz_line = 0, Iyz_line = 0, Iw_scratch = 0;
    std::array<double, 20> given{};
};
DwqbModel& Dwqb_Model();

// The switch of exact wall strips: the calculation run sets it; while set the
// second moments take every wall as a rectangle of its thickness.
extern int Dwqb_Exact_Wall_Strips;
// The switch of the outline mode (and of the plastic methods on the
// triangulated section); nothing in the program sets it.
extern int Dwqb_Force_Triangulation;

// ------------------------------------------------------------------ interface

void Dwqb_Reset_Model();
// Reset, the description initialised and Dwqb_Section_Values zeroed (t_max
// included).
void Dwqb_Init_Definition();
int Dwqb_Add_Node(int number, double y, double z);   // the new node's index
void Dwqb_Add_Line(int number, int line_class, int start_node, int end_node, const DwqbLineInput* input);
void Dwqb_Add_Line_Constant(int number, int start_node, int end_node, double t);
// Writes the summary; 1 when the model holds more than 100 nodes or lines
// (then nothing of the overflowing list is stored).
int Dwqb_Fill_Description();
int Dwqb_Get_Line_Class(const DwqbLine* line);
int Dwqb_To_Input_System(int system, double y, double z, double* out_y, double* out_z);
int Dwqb_Angle_To_Input_System(int system, double angle, double* out);

// The request of the steel section computation: compared field by field
// (no padding bytes); two nulls are equal, a null orders first.
int Dwqb_Compare_Request(const SteelSectionRequest* a, const SteelSectionRequest* b);
int Dwqb_Copy_Request(SteelSectionRequest* dst, const SteelSectionRequest* src);
void Dwqb_Free_Request(SteelSectionRequest* r);

// Lookups, extents and moving.
DwqbLine* Dwqb_Find_Line(int number);
const DwqbOutlineSegment* Dwqb_Find_Line_Outline(int number);
int Dwqb_Get_Line_Warping(int number, double* start, double* end);
int Dwqb_Get_Line_Strand(int number, int* kind, int* first, int* start_free, double* start_reduction, int* last,
                         int* reversed, double* end_reduction, double* width, double* mean_thickness);
int Dwqb_Get_Section_Extents(double* y_min, double* z_min, double* y_max, double* z_max);
int Dwqb_Move_Section(const double shift[3]);

// Sets (or clears) the pole of the first warping pass; the results do not
// depend on it.
void Dwqb_Set_First_Pass_Pole(bool given, double y, double z);
