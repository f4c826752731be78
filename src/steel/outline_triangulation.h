#pragma once
// Triangulation of the wall outlines of a thin-walled section: every wall
// line is meshed between the pieces of its outline (faces, fillets, end
// cuts), and every node is evaluated once by the thin-walled analysis, which
// gives its coordinates, its warping ordinate and eight unit-stress factors.
// Elastic node stresses and their extremes follow from these factors.
//
// Units: cm for coordinates, cm2 for warping ordinates; stresses in the units
// of the forces and factors given.

#include "sections/thinwall_model.h"

#include <array>
#include <memory>
#include <vector>

// Factor order: normal stress per N, My, Mz; shear stress per Vy, Vz, T;
// normal stress per Mw (bimoment); shear stress per Tw (secondary torsion).
enum { TRI_F_N = 0, TRI_F_MY, TRI_F_MZ, TRI_F_VY, TRI_F_VZ, TRI_F_T, TRI_F_MW, TRI_F_TW };

struct OutlineTriangulationNode {
    int index = 0;        // position in the node array
    int line_order = 0;   // position of its line in the outline's line list
    int line_number = 0;
    double y = 0, z = 0;
    double omega = 0;     // warping ordinate
    double along = 0;     // position along the wall line
    double across = 0;    // position across the wall, -1 ... 1
    std::array<double, 8> f{};
};

struct OutlineTriangle {
    int index = 0;
    int line_order = 0;
    int line_number = 0;
    std::array<int, 3> nodes{};
};

struct OutlineTriangulation {
    int node_count = 0, triangle_count = 0;
    std::vector<OutlineTriangulationNode> nodes;   // capacity grows by 20 records
    std::vector<OutlineTriangle> triangles;
    int node_capacity = 0, triangle_capacity = 0;
};

// [0], [1] not read by the meshing; [2] segments per strip; [3] upper limit
// of segments along a curved outline piece; [4] refinement level (1 = none);
// [5] bit 0: mesh also the auxiliary lines (type value 1).
using TriangulationOptions = std::array<int, 6>;
inline constexpr TriangulationOptions kDefaultTriangulationOptions{10, 20, 1, 10, 1, 0};

// N, My, Mz, Vy, Vz, T, Mw (bimoment), Tw (secondary torsion).
using NodeStressForces = std::array<double, 8>;

// How a node is evaluated: the reference point system and point of the
// normal force, the kind and value of the angle of the moment axes, and the
// pole system and pole of the warping ordinates.
struct OutlineEvaluation {
    int reference_system = 1;
    double ey = 0, ez = 0;
    int angle_kind = 1;
    double angle = 0;
    int pole_system = 2;
    double py = 0, pz = 0;
};

// The values of one evaluated point.
struct OutlinePointValues {
    double y = 0, z = 0, along = 0, across = 0, omega = 0;
    std::array<double, 8> f{};
};

// The services of the thin-walled analysis that the meshing uses: the point
// of an outline piece at a parameter -1 ... 1, the point of a wall at a
// position along and across, and the evaluation of a point on a line (1 on
// success). Filled with the analysis' own; tests put a plain evaluator in, to check the meshing on its own.
struct OutlineTriangulationServices {
    void (*segment_point)(double s, const DwqbOutlineSegment* piece, double* y, double* z) = nullptr;
    void (*wall_point)(const DwqbLine* line, double along, double across, double* y, double* z) = nullptr;
    int (*evaluate)(int line_number, double y, double z, const OutlineEvaluation* how, OutlinePointValues* out) = nullptr;
};
extern OutlineTriangulationServices Outline_Triangulation_Services;
void Reset_Outline_Triangulation_Services();

// Null unless the triangulation switch is on (bit 0x1000 of the outline's
// given-value flags, or Dwqb_Force_Triangulation), or on any failure.
std::unique_ptr<OutlineTriangulation> Build_Outline_Triangulation(const OutlineEvaluation* how,
                                                                  const TriangulationOptions* options);
void Free_Outline_Triangulation(std::unique_ptr<OutlineTriangulation> triangulation);

// Building blocks; node functions answer the node index or -1.
int Add_Outline_Node(OutlineTriangulation* t, int line_order, int line_number, const DwqbOutlineSegment* piece,
                     double parameter, const OutlineEvaluation* how);
int Add_Line_Node(OutlineTriangulation* t, int line_order, int line_number, const DwqbLine* line, double along,
                  double across, const OutlineEvaluation* how);
int Add_Outline_Triangle(OutlineTriangulation* t, int line_order, int line_number, int a, int b, int c);
int Add_Refined_Triangle(OutlineTriangulation* t, int line_order, int line_number, int a, int b, int c, int level,
                         const OutlineEvaluation* how);

// End nodes of a strip: corner on the first piece, corner on the second
// piece, middle node (-1 = not yet made).
struct StripEnds {
    int first = -1, second = -1, middle = -1;
};
// Meshes the strip between two outline pieces (either may be null for a
// piece that takes no part); `start` holds the start nodes (made when
// missing), `end` receives the end nodes. 1, or 0 on a failed node or
// triangle.
int Mesh_Line_Strip(const DwqbLine* line, int line_order, int line_number, OutlineTriangulation* t,
                    const OutlineEvaluation* how, const DwqbOutlineSegment* first, const DwqbOutlineSegment* second,
                    StripEnds* start, StripEnds* end, int segments, int segment_limit, int refinement);

// (sigma, tau, sigma_v) of a node.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const OutlineTriangulationNode* node, const NodeStressForces* forces,
                                                  std::array<double, 3>* out);
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(const OutlineTriangulation* t, const NodeStressForces* forces,
                                                         std::array<double, 3>* min, std::array<double, 3>* max);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses_MinMax(const OutlineTriangulation* t, int line_order,
                                                         const NodeStressForces* forces, std::array<double, 3>* min,
                                                         std::array<double, 3>* max);
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(const OutlineTriangulation* t, int line_number,
                                                            const NodeStressForces* forces, std::array<double, 3>* min,
                                                            std::array<double, 3>* max);
void Print_Node_Stress_Error();
