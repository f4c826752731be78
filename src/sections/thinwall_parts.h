#pragma once
// Outline mode of the thin-walled analysis: the section organised as a tree
// of parts (connected groups of wall lines) and line records, the shear
// chains that order every part's lines node to node, the visitors through
// which the later stages reach them, the point services on the wall
// outlines, the torsion constant of a wall line with its corner zones, the
// section values from area integrals, the warping integrals and their
// normalisation per part, and the final section values with the caller's
// given values.
//
// Everything lives in one result buffer (`Dwqb_Result_Buffer()`) that grows
// to the largest section seen and is kept from one computation to the next.
// Lines are referred to by their index in `Dwqb_Model().lines`.

#include "sections/thinwall_integrals.h"
#include "sections/thinwall_model.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Error codes of the outline mode (after those of thinwall_model.h and
// DWQB_ERR_OUTLINE_MODE of thinwall_analysis.h).
inline constexpr int DWQB_ERR_RESULT_BUFFER = 13;   // the result buffer could not be allocated
inline constexpr int DWQB_ERR_SHEAR_CHAIN = 14;     // a line could not be placed in a shear chain

// ------------------------------------------------------------------ part tree records

inline constexpr int DWQB_NODE_LINE = 1;        // wall line
inline constexpr int DWQB_NODE_AUX_LINE = 2;    // wall line of class 1 (auxiliary)
inline constexpr int DWQB_NODE_GROUP = 3;

// Flags of a shear slot (member entry of a group).
inline constexpr int DWQB_CHAIN_FORWARD = 0x1;      // walked from the start node to the end node
inline constexpr int DWQB_CHAIN_BACKWARD = 0x2;     // walked from the end node to the start node
inline constexpr int DWQB_CHAIN_JUNCTION = 0x10000; // the chain starts at a node with further unwalked lines
inline constexpr int DWQB_CHAIN_START = 0x20000;
inline constexpr int DWQB_CHAIN_END = 0x40000;

struct DwqbShearSlot {
    int flags = 0;
    int line = -1;   // index of the line in the model
};

// Positions in the fifty values of a part-tree node.
namespace dwqb_v {
// first integral set: area integrals of the outline about the input origin
inline constexpr int A = 0, Y = 1, Z = 2, YY = 3, YZ = 4, ZZ = 5, YYY = 6, YYZ = 7, YZZ = 8, ZZZ = 9;
// extents of the outline and of the wall thickness
inline constexpr int Y_MIN = 10, Y_MAX = 11, Z_MIN = 12, Z_MAX = 13, T_MIN = 14, T_MAX = 15;
// smallest and largest warping ordinate about the shear centre
inline constexpr int OMEGA_MIN = 16, OMEGA_MAX = 17;
// second integral set: centre-line wall integrals (t ds)
inline constexpr int A2 = 18, Y2 = 19, Z2 = 20, YY2 = 21, YZ2 = 22, ZZ2 = 23, YYY2 = 24, YYZ2 = 25, YZZ2 = 26,
                     ZZZ2 = 27;
// warping integrals (t ds): w, w y, w z, w^2, w y^2, w y z, w z^2
inline constexpr int W = 28, WY = 29, WZ = 30, WW = 31, WYY = 32, WYZ = 33, WZZ = 34;
// ten values of the shear-flow stages: int q_y/t ds, int q_z/t ds, int ds/t,
// the resultants R1 = int q_y dy, R2 = int q_z dy, R3 = int q_y dz,
// R4 = int q_z dz, and the shear-deformation values A' int q_y^2/t ds,
// A' int q_y q_z/t ds, A' int q_z^2/t ds
inline constexpr int LATER = 35;
inline constexpr int QY_T = 35, QZ_T = 36, INV_T = 37, R1 = 38, R2 = 39, R3 = 40, R4 = 41, K_YY = 42, K_YZ = 43,
                     K_ZZ = 44;
// open-wall torsion term int t^3 ds / 3, the value after it: the torsion of
// the closed cells, int q_t (y dz - z dy)
inline constexpr int OPEN_TORSION = 45, AFTER_TORSION = 46, CELL_TORSION = 46;
// torsion constant of the open walls with their corner zones (includes the
// wall strips); the node's torsion constant is this plus CELL_TORSION
inline constexpr int ZONE_TORSION = 47;
// outline length along faces that are not closed-cell faces, along closed-cell faces
inline constexpr int OPEN_FACE_LENGTH = 48, CELL_FACE_LENGTH = 49;
inline constexpr int COUNT = 50;
}  // namespace dwqb_v

// Values along a line kept by the flow stages: per quantity the value at the
// start, at the end and the deviations from the straight line between them
// at u = -0.6, -0.2, 0.2, 0.6 (in this order).
struct DwqbLineSamples {
    double warp_start = 0, warp_end = 0;   // warping ordinate at the two ends
    double pole_u = 0, pole_v = 0;         // pole the ordinates refer to
    std::array<std::array<double, 2>, 6> q_yz{};   // first moments, then unit shear flows (q_y, q_z)
    std::array<double, 6> q_w{};                   // sectorial first moments, then warping shear flow
    std::array<double, 2> q_t{};                   // closed-cell torsion flow at start and end
    double cell_term = 0;                          // circulation term of the cells the line bounds
    std::array<double, 8> extra{};                 // further values of the flow stages
};

// A group (part, root, all lines) or a line record of the part tree.
struct DwqbPartNode {
    int kind = 0;                  // DWQB_NODE_*
    int included = 0;              // line record: 1 takes part in the integration
    int cells = 0;                 // part: its number of closed cells
    std::span<DwqbPartNode*> children;   // group
    std::span<DwqbShearSlot> members;    // group: its shear slots; line record: the slot holding it
    int line = -1;                 // line record: index of its line
    std::array<double, dwqb_v::COUNT> v{};
    DwqbLineSamples samples;       // line records only

    int child_count() const { return static_cast<int>(children.size()); }
    int member_count() const { return static_cast<int>(members.size()); }
    bool is_group() const { return kind == DWQB_NODE_GROUP; }
    bool is_line() const { return kind == DWQB_NODE_LINE || kind == DWQB_NODE_AUX_LINE; }
    // The raw integral record: first integral set and extents.
    std::span<const double, 16> raw() const { return std::span<const double, 16>(v.data(), 16); }
};

// The result buffer: root group, all-lines group, the part groups and the
// line records, the children pointers and the shear slots.
struct DwqbResultBuffer {
    std::vector<DwqbPartNode> nodes;            // [0] root, [1] all lines, parts, line records
    std::vector<DwqbPartNode*> pointers;        // P children of the root, then the L line records
    std::vector<DwqbShearSlot> slots;
    std::vector<DwqbPartNode*> record_of_line;  // by line index
    int parts = 0, lines = 0, slots_used = 0;
    bool tree = false;          // a part tree exists
    int error = 0;              // 0, DWQB_ERR_RESULT_BUFFER or DWQB_ERR_SHEAR_CHAIN of the last build
    // Largest number of records the buffer may hold (tests lower it to see a
    // failed growth); negative = no limit.
    int capacity_limit = -1;
};
DwqbResultBuffer& Dwqb_Result_Buffer();
void Reset_Dwqb_Result_Buffer();

// Root of the part tree and the all-lines group; null when no tree exists.
DwqbPartNode* Dwqb_Part_Tree_Root();
DwqbPartNode* Dwqb_All_Lines_Group();
// The line record of a line (by index); null when none.
DwqbPartNode* Dwqb_Line_Record(int line);

// Builds the result buffer from the model (after the winged-edge structure
// and the outlines): parts, line records, shear chains, and integrates every
// line. Returns 0, or DWQB_ERR_RESULT_BUFFER / DWQB_ERR_SHEAR_CHAIN (also
// kept in the buffer's `error`); on a failed chain no line is integrated.
// The node counters of unwalked lines are set from the use counts here.
int Dwqb_Init_Result_Buffer();
// Integrates one line into its record (outline integrals and lengths,
// thicknesses, centre-line and wall integrals, torsion terms).
void Dwqb_Integrate_Line_Record(DwqbPartNode& record);

// ------------------------------------------------------------------ walkers
// Filled by the caller of a walk (the flows, the triangulated section): what to do at each part is its own.
struct DwqbPartVisitor {
    int (*root_pre)(DwqbPartNode* root, void* user) = nullptr;          // user1
    int (*group_pre)(DwqbPartNode* group, void* user) = nullptr;        // user2
    int (*child)(DwqbPartNode* child, int kind, void* user) = nullptr;  // user3
    int (*member)(DwqbShearSlot* member, void* user) = nullptr;         // user4
    int (*group_post)(DwqbPartNode* group, void* user) = nullptr;       // user2
    int (*root_post)(DwqbPartNode* root, void* user) = nullptr;         // user1
    void* user1 = nullptr;
    void* user2 = nullptr;
    void* user3 = nullptr;
    void* user4 = nullptr;
};

// One level: group pre-step, every non-null child, every member, group
// post-step (its result). 0 when stopped or not a group.
int Visit_Section_Part_Tree(DwqbPartNode* group, const DwqbPartVisitor& visitor);
// The whole tree from the root: root pre-step, every part one level deep
// (when a group-level callback is set), root post-step. 0 when stopped, when
// a child of the root is no group, or when there is no tree.
int Dwqb_Visit_Part_Tree(const DwqbPartVisitor& visitor);

// Sums the integrals of the children into the group (recursively): first
// set and extents of lines of kind 1 and groups, second set, both torsion
// terms and the outline lengths of all. The group's fifty values are
// cleared first.
void Dwqb_Sum_Group_Integrals(DwqbPartNode* group);
// Adds the seven warping integrals of the children into the group
// (recursively); the group is not cleared first.
void Dwqb_Sum_Group_Warping(DwqbPartNode* group);

// Member callbacks.
int Dwqb_Count_Line_Members(DwqbShearSlot* member, void* counter /* int* */);
struct DwqbMemberQuery {
    int line = -1;      // the line looked for
    int position = 0;   // members passed so far
    int sign = 0;
    int code = 0;
};
// 0 (stop) at the query's line with its code and sign, else 1.
int Dwqb_Member_Code(DwqbShearSlot* member, void* query /* DwqbMemberQuery* */);
// The member code of a line by its number: its position among the members
// of the part tree (from 1), plus 1000 times its chain-end bits (start 1,
// end 2) and 10000 at a junction, negated when the chain walks the line from
// its end node; side receives -1 then, else +1. An unknown line gives 0 with
// side 0; a line no member stands for gives the count of members with
// side +1.
int Dwqb_Line_Member_Code(int number, int* side);
int Dwqb_Compare_Int(const void* a, const void* b);

// Records of the triangulated-section table that carry a sub-list of
// records, a weight and twelve leading values (position y, z, then values).
struct DwqbWeightedRecord {
    std::array<double, 12> r{};
    double weight = 0;
    std::vector<DwqbWeightedRecord> sub;
};
// Each record's first four values grow by weight times the given values,
// recursively through the sub-lists.
void Dwqb_Add_Weighted_To_Tree(DwqbWeightedRecord& record, const double given[4]);
// Sums the leaves into target[12] with the moments moved to (y0, z0); out
// receives r12.
void Dwqb_Sum_Tree_About(double target[12], double* out, const DwqbWeightedRecord& record, double y0, double z0);

// Shift of one line's warping ordinates by a constant (member step).
struct DwqbWarpShift {
    double a = 0;          // the shift
    double u = 0, v = 0;   // pole coordinates written to the line record
};
int Dwqb_Shift_Line_Warping(DwqbShearSlot* member, void* context /* DwqbWarpShift* */);

// ------------------------------------------------------------------ outline points

// The point of a segment at s in [-1, 1]; null segment: (0, 0). Null outputs allowed.
void Dwqb_Segment_Point(double s, const DwqbOutlineSegment* segment, double* y, double* z);
// The point of the line's centre line at s; null line: (0, 0).
void Dwqb_Line_Centre_Point(const DwqbLine* line, double s, double* y, double* z);
// Natural coordinates (s along, w across) of a point against the line.
void Dwqb_Line_Local_Coordinates(const DwqbLine* line, double y, double z, double* s, double* w);
// The point of a face of the real wall at along-line t: the first face (at
// the left normal of the line) or the second.
void Dwqb_Face_Point(const DwqbLine* line, bool first_face, double t, double* y, double* z);
// The point of the real wall (with its fillets) at along-line u and across-wall w.
void Dwqb_Wall_Point(const DwqbLine* line, double u, double w, double* y, double* z);

// Edge callback (ya, za, yb, zb, ua, ub, user): non-zero to go on.
using DwqbEdgeCallback = int (*)(double, double, double, double, double, double, void*);
// Walks one segment in m pieces (m < 0: the segment's own n; at least 1);
// stops at the first callback that returns 0 and returns that; null
// segment or callback: 0.
int Dwqb_Walk_Segment(const DwqbOutlineSegment* segment, int m, DwqbEdgeCallback edge, void* user);
// Walks the line's outline keeping what lies at or before the along-line
// coordinate cut, closing it through the centre-line point at the cut.
int Dwqb_Clip_Line_Outline(const DwqbLine* line, double cut, DwqbEdgeCallback edge, void* user);

// Unit-load request of the unit-stress extremes of a line.
struct DwqbUnitLoadRequest {
    int initialised = 0;
    int point_kind = 0;   // 1 centroid, 2 shear centre, else input system
    int angle_kind = 0;   // 1 from the principal axes, else from the y axis
    double ey = 0, ez = 0;
    double angle = 0;
    double* minimum = nullptr;   // three values
    double* maximum = nullptr;
};
// Widens the request's minimum and maximum over the outline points of the
// line; always 1.
int Dwqb_Line_Unit_Stress_Extremes(const DwqbLine* line, DwqbUnitLoadRequest* request);

// ------------------------------------------------------------------ torsion of a line

// One line's share of the torsion constant: the tapered wall strip and its
// corner zones. A null line writes 0.
void Dwqb_Line_Torsion_Constant(const DwqbLine* line, double* value);

// ------------------------------------------------------------------ section values

struct DwqbSectionValues {
    double A = 0;
    double yc = 0, zc = 0;
    double Sy = 0, Sz = 0;                  // int y dA, int z dA
    double Izz0 = 0, Iyy0 = 0, Iyz0 = 0;    // int z^2, int y^2, int yz dA about the origin
    double Iy = 0, Iz = 0, Iyz = 0;         // centroidal
    double alpha = 0;                       // principal angle within [-pi/4, pi/4]
    double I_eta = 0, I_zeta = 0;
    double r_eta = 0, r_zeta = 0;
    double dy_min = 0, dy_max = 0, dz_min = 0, dz_max = 0;   // extents relative to the centroid
    double t_min = 0, t_max = 0;
    double Wy_min = 0, Wy_max = 0;          // Iy / dz_min, Iy / dz_max
    double Wz_min = 0, Wz_max = 0;          // Iz / dy_min, Iz / dy_max
    double My_min = 0, My_max = 0;          // reciprocals of the extreme unit stresses of My
    double Mz_min = 0, Mz_max = 0;          // and of Mz
    double eta_min = 0, eta_max = 0, zeta_min = 0, zeta_max = 0;
    double W_eta_min = 0, W_eta_max = 0;    // I_eta / zeta_min, I_eta / zeta_max
    double W_zeta_min = 0, W_zeta_max = 0;  // I_zeta / eta_min, I_zeta / eta_max
};

// Torsion constant of a node: the open walls with their corner zones and the
// closed cells.
inline double Dwqb_Node_Torsion_Constant(const DwqbPartNode& n) {
    return n.v[dwqb_v::ZONE_TORSION] + n.v[dwqb_v::CELL_TORSION];
}

// Section values of raw integrals (first set and extents, 16 values); with
// a node, the outline walk under it gives the extreme fibres.
void Dwqb_Calc_Section_Values(const DwqbPartNode* node, std::span<const double, 16> raw, DwqbSectionValues* values);

// Module state of the outline mode.
struct DwqbOutlineState {
    bool whole_set = false;
    DwqbSectionValues whole;
    bool shear_centre_set = false;
    DwqbShearCentreRecord shear_centre{};
    DwqbPrincipalRecord principal{};
};
DwqbOutlineState& Dwqb_Outline_State();
void Reset_Dwqb_Outline_State();
// The whole section's values and shear-centre record; null when not formed.
const DwqbSectionValues* Dwqb_Whole_Values();
const DwqbShearCentreRecord* Dwqb_Shear_Centre_Values();

// ------------------------------------------------------------------ warping integrals

// Integrals of a part needed by the shear centre: second set, warping
// integrals, both torsion terms.
DwqbShearIntegrals Dwqb_Node_Shear_Integrals(const DwqbPartNode& node);

// Seven warping integrals of one line record from its end ordinates.
void Dwqb_Line_Warping_Integrals(DwqbPartNode& record);
// Line integrals, sums, normalisation per part, common pole of several
// parts, shear centre of the whole section; 1.
int Dwqb_Calc_Warping_Integrals();

struct DwqbNormaliseContext {
    DwqbPartNode* parent = nullptr;   // its warping sums change with the part's
    double mean = 0;
    double yc = 0, zc = 0;
    std::array<double, 14> sums{};
    double Py = 0, Pz = 0;
    int mode = 0;
    int parts = 0;
};
void Dwqb_Normalise_Part_Warping(DwqbPartNode* node, DwqbNormaliseContext* context);
int Dwqb_Normalise_Part_Warping_Visit(DwqbPartNode* node, void* context /* DwqbNormaliseContext* */);

// ------------------------------------------------------------------ final values

// Writes Dwqb_Section_Values from the whole section's values, the part tree
// and the shear-centre record, with the given values as the options ask.
void Dwqb_Finish_Section_Values();

// ---- helpers of the outline-mode source files

// A segment that is defined and not unset belongs to the outline.
inline bool Dwqb_Segment_Used(const DwqbOutlineSegment& s) { return (s.flags & SEG_DEFINED) && !(s.flags & SEG_UNSET); }
// a / b, and 0 where b is 0.
inline double Quotient_Or_Zero(double a, double b) { return b != 0 ? a / b : 0; }
// Five-point Gauss-Legendre rule with halved weights (the mean over [-1, 1]).
inline constexpr double DWQB_GAUSS5_X[5] = {-0.906179845938664, -0.538469310105683, 0.0, 0.538469310105683,
                                            0.906179845938664};
inline constexpr double DWQB_GAUSS5_W[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445,
                                            0.239314335249683, 0.1184634425280945};
