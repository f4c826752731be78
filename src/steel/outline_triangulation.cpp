// Triangulation of the wall outlines of a thin-walled section: every wall line
// is meshed between the pieces of its outline (faces, fillets, end cuts), and
// every node is evaluated once by the thin-walled analysis, which gives its
// coordinates, its warping ordinate and eight unit-stress factors.

#include "steel/outline_triangulation.h"

#include "sections/thinwall_parts.h"
#include "sections/thinwall_unit_stresses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

// A point evaluated by the thin-walled analysis: its natural coordinates,
// warping ordinate and unit-stress factors.
int Evaluate_Point_Factors(int line_number, double y, double z, const OutlineEvaluation* e, OutlinePointValues* out) {
    // Both pointers are needed before the analysis is called; 0 makes the meshing treat the node
    // as failed. The result is written only after a successful calculation, so a failed point
    // leaves the caller's record as it was.
    if (!e || !out) return 0;
    DwqbPointFactors p;
    if (!Dwqb_Calc_Point_Factors(line_number, y, z, 0, e->reference_system, e->ey, e->ez, e->angle_kind, e->angle,
                                 e->pole_system, e->py, e->pz, &p))
        return 0;
    *out = OutlinePointValues{};
    out->y = p.y;
    out->z = p.z;
    out->along = p.u;
    out->across = p.w;
    out->omega = p.omega;
    // The order here must match the TRI_F_ enum, because the stress calculation reads the factors
    // by those indices. Note the names at the end: f_B fills the slot TRI_F_MW and f_Mw fills
    // TRI_F_TW.
    out->f = {p.f_N, p.f_My, p.f_Mz, p.f_Vy, p.f_Vz, p.f_T, p.f_B, p.f_Mw};
    return 1;
}

}  // namespace

// A changeable global table through which the meshing makes its calls to the analysis. The
// initialiser is positional, so it has to follow the field order of the struct: outline point,
// wall point, evaluator.
OutlineTriangulationServices Outline_Triangulation_Services{&Dwqb_Segment_Point, &Dwqb_Wall_Point, &Evaluate_Point_Factors};

namespace {

// Nodes and triangles reserve room in steps of this many records, so the capacity runs 0, 20, 40
// and so on.
constexpr int kGrowth = 20;
constexpr std::uint32_t kPieceInUse = SEG_DEFINED;

// Decides whether an outline piece takes part. A null pointer, a piece without the defined bit and
// a piece marked unset all count as absent, and the meshing then closes the gap with neighbouring
// nodes.
bool In_Use(const DwqbOutlineSegment* piece) {
    return piece && (piece->flags & kPieceInUse) && !(piece->flags & SEG_UNSET);
}

// A null `how` means the default evaluation settings of the struct, so callers need not build one.
// A table without an evaluator counts as a failed point and not as a crash.
bool Evaluate(int line_number, double y, double z, const OutlineEvaluation* how, OutlinePointValues* out) {
    const OutlineTriangulationServices& s = Outline_Triangulation_Services;
    static const OutlineEvaluation kDefault;
    if (!s.evaluate) return false;
    return s.evaluate(line_number, y, z, how ? how : &kDefault, out) != 0;
}

// Appends a node and answers its index. Count and vector size rise together, and only after
// push_back has succeeded, so the returned index is also the position in the vector; -1 means that
// memory ran out.
int Store_Node(OutlineTriangulation* t, int line_order, int line_number, const OutlinePointValues& v) {
    try {
        if (t->node_count >= t->node_capacity) {
            // Reserving may move the whole array, which makes every reference to a node invalid.
            // The capacity field is raised only afterwards, so it stays correct if reserve throws.
            t->nodes.reserve(static_cast<std::size_t>(t->node_capacity + kGrowth));
            t->node_capacity += kGrowth;
        }
        OutlineTriangulationNode n;
        n.index = t->node_count;
        n.line_order = line_order;
        n.line_number = line_number;
        n.y = v.y;
        n.z = v.z;
        n.omega = v.omega;
        n.along = v.along;
        // The node record promises a position from -1 to 1 across the wall, so a value such as
        // 1.0000001 is stored as 1.
        n.across = std::clamp(v.across, -1.0, 1.0);
        n.f = v.f;
        t->nodes.push_back(n);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return t->node_count++;
}

// Common end of both node makers: the point is evaluated first and stored only if that worked, so
// no node without factors gets into the array.
int Add_Point_Node(OutlineTriangulation* t, int line_order, int line_number, double y, double z,
                   const OutlineEvaluation* how) {
    if (!t) return -1;
    OutlinePointValues v;
    if (!Evaluate(line_number, y, z, how, &v)) return -1;
    return Store_Node(t, line_order, line_number, v);
}

// The reference points into the vector and holds only until the next node is added. Copy the
// values, or use the index again, across any call that adds nodes.
const OutlineTriangulationNode& Node(const OutlineTriangulation* t, int i) {
    return t->nodes[static_cast<std::size_t>(i)];
}

bool Valid_Node(const OutlineTriangulation* t, int i) { return i >= 0 && i < t->node_count; }

// The number of segments of a strip: its own count, raised on curved pieces
// to their point count up to the limit (the first piece lowers the limit).
int Strip_Segments(const DwqbOutlineSegment* first, const DwqbOutlineSegment* second, int o, int limit) {
    // With a count of 1 and a limit of 10, an arc of 6 points gives 6 segments and one of 30
    // points gives 10. The order of the pieces matters: 4 points and then 8 give 4, but 8 and then
    // 4 give 8, since the second limit can no longer lower the count.
    int n = std::max(1, o);
    for (const DwqbOutlineSegment* p : {first, second}) {
        if (In_Use(p) && (p->flags & SEG_ARC) && p->n > 1) {
            limit = std::min(limit, p->n);
            n = std::max(n, std::max(o, limit));
        }
    }
    return std::max(1, n);
}

// The triangle (corner b, node, corner c) of a line end, whose node is the
// line-side end of `piece` (start of slot 0, or start of slot 5); nothing
// when the piece takes no part or the three points lie on one line.
int Add_Cap(OutlineTriangulation* t, int line_order, int line_number, const DwqbOutlineSegment* piece, int b, int c,
            int refinement, const OutlineEvaluation* how) {
    // Answers 1 for a cap that is not needed, because the caller takes 0 as a failure of the whole
    // triangulation.
    if (!In_Use(piece) || !Valid_Node(t, b) || !Valid_Node(t, c) || b == c) return 1;
    if (!Outline_Triangulation_Services.segment_point) return 0;
    const OutlineTriangulationNode &B = Node(t, b), &C = Node(t, c);
    double y = 0, z = 0;
    Outline_Triangulation_Services.segment_point(-1, piece, &y, &z);
    // The cross product is the height of the triangle times the length b-c, and scale is that
    // length squared, so the test compares height with length. For corners 10 cm apart the cap is
    // dropped when the node lies within 1e-8 cm of their line. The <= also catches corners that
    // coincide, where both sides are zero.
    const double cross = (B.y - y) * (C.z - z) - (B.z - z) * (C.y - y);
    const double scale = (B.y - C.y) * (B.y - C.y) + (B.z - C.z) * (B.z - C.z);
    if (std::fabs(cross) <= 1e-9 * scale) return 1;
    // B and C must not be read after this call, as the new node may move the array; the triangle
    // below therefore gets indices.
    const int a = Add_Point_Node(t, line_order, line_number, y, z, how);
    if (a < 0) return 0;
    return Add_Refined_Triangle(t, line_order, line_number, b, a, c, refinement, how);
}

}  // namespace

// Puts the analysis' own functions back after a test has replaced them. Clearing the table first
// ensures that no replaced entry survives.
void Reset_Outline_Triangulation_Services() {
    Outline_Triangulation_Services = OutlineTriangulationServices{};
    Outline_Triangulation_Services.segment_point = &Dwqb_Segment_Point;
    Outline_Triangulation_Services.wall_point = &Dwqb_Wall_Point;
    Outline_Triangulation_Services.evaluate = &Evaluate_Point_Factors;
}

// Makes a node on an outline piece, with parameter -1 at its start and 1 at its end. The piece
// gives only the coordinates; the other node values come from evaluating that point on the given
// line.
int Add_Outline_Node(OutlineTriangulation* t, int line_order, int line_number, const DwqbOutlineSegment* piece,
                     double parameter, const OutlineEvaluation* how) {
    if (!t || !piece || !Outline_Triangulation_Services.segment_point) return -1;
    double y = 0, z = 0;
    Outline_Triangulation_Services.segment_point(parameter, piece, &y, &z);
    return Add_Point_Node(t, line_order, line_number, y, z, how);
}

// Counterpart of Add_Outline_Node for points inside the wall: the place is given along and across
// the line and turned into coordinates before the evaluation.
int Add_Line_Node(OutlineTriangulation* t, int line_order, int line_number, const DwqbLine* line, double along,
                  double across, const OutlineEvaluation* how) {
    if (!t || !line || !Outline_Triangulation_Services.wall_point) return -1;
    double y = 0, z = 0;
    Outline_Triangulation_Services.wall_point(line, along, across, &y, &z);
    return Add_Point_Node(t, line_order, line_number, y, z, how);
}

// Stores the three indices as given. Corners must already exist as nodes, but neither the area nor
// the sense of rotation is checked, so callers have to leave out collapsed triangles themselves.
int Add_Outline_Triangle(OutlineTriangulation* t, int line_order, int line_number, int a, int b, int c) {
    if (!t || !Valid_Node(t, a) || !Valid_Node(t, b) || !Valid_Node(t, c)) return 0;
    try {
        if (t->triangle_count >= t->triangle_capacity) {
            t->triangles.reserve(static_cast<std::size_t>(t->triangle_capacity + kGrowth));
            t->triangle_capacity += kGrowth;
        }
        OutlineTriangle tr;
        tr.index = t->triangle_count;
        tr.line_order = line_order;
        tr.line_number = line_number;
        tr.nodes = {a, b, c};
        t->triangles.push_back(tr);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    ++t->triangle_count;
    return 1;
}

// Splits a triangle into nine parts at level 3 and into four at any other level above 1. The parts
// use newly evaluated nodes throughout, even at the corners a, b and c, so the given nodes serve
// only as a source of coordinates here.
int Add_Refined_Triangle(OutlineTriangulation* t, int line_order, int line_number, int a, int b, int c, int level,
                         const OutlineEvaluation* how) {
    if (level <= 1 || !t || !Valid_Node(t, a) || !Valid_Node(t, b) || !Valid_Node(t, c))
        return Add_Outline_Triangle(t, line_order, line_number, a, b, c);
    struct Bary {
        double l1, l2;
    };
    // Each entry holds the weights of corners A and B; C gets the rest. So {0.5, 0.5} is the
    // middle of AB, {0.5, 0} the middle of AC and {0, 0} is C itself.
    static constexpr Bary kLevel2[] = {{1, 0}, {0.5, 0.5}, {0, 1}, {0.5, 0}, {0, 0.5}, {0, 0}};
    static constexpr int kTri2[][3] = {{0, 1, 3}, {1, 2, 4}, {1, 4, 3}, {3, 4, 5}};
    static constexpr double k13 = 1.0 / 3.0, k23 = 2.0 / 3.0;
    static constexpr Bary kLevel3[] = {{1, 0},   {k23, k13}, {k13, k23}, {0, 1},   {k23, 0},
                                       {k13, k13}, {0, k23},  {k13, 0},   {0, k13}, {0, 0}};
    // The indices refer to the ten points of kLevel3, where point 5 is the centroid. Every small
    // triangle keeps the sense of rotation of a, b, c, and so do those of kTri2.
    static constexpr int kTri3[][3] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {1, 5, 4}, {2, 6, 5},
                                       {4, 5, 7}, {5, 6, 8}, {5, 8, 7}, {7, 8, 9}};
    const bool three = level == 3;
    const Bary* points = three ? kLevel3 : kLevel2;
    const int n_points = three ? 10 : 6;
    const int n_tri = three ? 9 : 4;
    // copies: adding nodes may move the node array
    const OutlineTriangulationNode A = Node(t, a), B = Node(t, b), C = Node(t, c);
    std::array<int, 10> local{};
    for (int i = 0; i < n_points; ++i) {
        const double l1 = points[i].l1, l2 = points[i].l2, l3 = 1 - l1 - l2;
        const double y = l1 * A.y + l2 * B.y + l3 * C.y;
        const double z = l1 * A.z + l2 * B.z + l3 * C.z;
        // The new point is evaluated afresh by the analysis; its factors are not interpolated from
        // the corners.
        local[static_cast<std::size_t>(i)] = Add_Point_Node(t, line_order, line_number, y, z, how);
        // If a point cannot be evaluated, the triangle is stored unrefined on its original nodes.
        // Points added before the failure stay in the node array.
        if (local[static_cast<std::size_t>(i)] < 0) return Add_Outline_Triangle(t, line_order, line_number, a, b, c);
    }
    for (int k = 0; k < n_tri; ++k) {
        const int* s = three ? kTri3[k] : kTri2[k];
        if (!Add_Outline_Triangle(t, line_order, line_number, local[static_cast<std::size_t>(s[0])],
                                  local[static_cast<std::size_t>(s[1])], local[static_cast<std::size_t>(s[2])]))
            return Add_Outline_Triangle(t, line_order, line_number, a, b, c);
    }
    return 1;
}

// Walks along the strip in n steps. Each step joins a cross-section of three nodes (first piece,
// middle, second piece) to the next one by up to four triangles. Missing start nodes are made and
// written back to `start`; `end` is filled only on success.
int Mesh_Line_Strip(const DwqbLine* line, int line_order, int line_number, OutlineTriangulation* t,
                    const OutlineEvaluation* how, const DwqbOutlineSegment* first, const DwqbOutlineSegment* second,
                    StripEnds* start, StripEnds* end, int segments, int segment_limit, int refinement) {
    if (!line || !t || !start || !end) return 0;
    const bool use_first = In_Use(first), use_second = In_Use(second);
    // missing corner nodes on the pieces
    if (start->first < 0 && use_first) start->first = Add_Outline_Node(t, line_order, line_number, first, -1, how);
    // The outline runs round the wall, so the second piece is passed against its direction: the
    // strip begins at parameter 1 there and ends at -1.
    if (start->second < 0 && use_second) start->second = Add_Outline_Node(t, line_order, line_number, second, 1, how);
    // A piece that takes no part cannot supply a corner, so in that case the caller must have
    // given the start node.
    if (start->first < 0 || start->second < 0) return 0;
    if (!use_first && !use_second) {
        // a strip of no extent: its end is its start
        *end = *start;
        return 1;
    }
    // The middle lies halfway between two nodes in wall coordinates, not in y and z. Both
    // references are read before the new node is added, which is why they may be used here.
    auto middle_of = [&](int p, int q) {
        const OutlineTriangulationNode &P = Node(t, p), &Q = Node(t, q);
        return Add_Line_Node(t, line_order, line_number, line, (P.along + Q.along) / 2, (P.across + Q.across) / 2, how);
    };
    if (start->middle < 0) start->middle = middle_of(start->first, start->second);
    if (start->middle < 0) return 0;
    // end corners: given, or made on the pieces; a piece that takes no part
    // keeps its start node
    int end_first = end->first, end_second = end->second;
    if (end_first < 0) end_first = use_first ? Add_Outline_Node(t, line_order, line_number, first, 1, how) : start->first;
    if (end_second < 0)
        end_second = use_second ? Add_Outline_Node(t, line_order, line_number, second, -1, how) : start->second;
    if (end_first < 0 || end_second < 0) return 0;
    int end_middle = end->middle;
    if (end_middle < 0) end_middle = middle_of(end_first, end_second);
    if (end_middle < 0) return 0;

    // Both sides get the same number of segments, so every node on the first piece has a partner
    // on the second.
    const int n = Strip_Segments(first, second, segments, segment_limit);
    const double s0 = Node(t, start->middle).along, sn = Node(t, end_middle).along;
    int A = start->first, C = start->second, M = start->middle;
    for (int i = 1; i <= n; ++i) {
        const bool last = i == n;
        int B, D, Mn;
        // A piece that takes no part keeps its one node through all steps, and the strip narrows
        // to a fan on that side. Otherwise n = 4 places the nodes at -0.5, 0, 0.5 and 1.
        if (!use_first) B = A;
        else B = last ? end_first : Add_Outline_Node(t, line_order, line_number, first, 2.0 * i / n - 1, how);
        if (!use_second) D = C;
        else D = last ? end_second : Add_Outline_Node(t, line_order, line_number, second, 1 - 2.0 * i / n, how);
        if (B < 0 || D < 0) return 0;
        // The last step takes the end nodes prepared above instead of making new ones, so that the
        // next strip can start from exactly these indices.
        if (last) {
            Mn = end_middle;
        } else {
            const double across = (Node(t, B).across + Node(t, D).across) / 2;
            Mn = Add_Line_Node(t, line_order, line_number, line, s0 + i * (sn - s0) / n, across, how);
            if (Mn < 0) return 0;
        }
        // Equal indices mean that the edge along this side has no length; the triangle resting on
        // it would have no area and is left out.
        const bool same_first = A == B, same_second = C == D;
        std::array<std::array<int, 3>, 4> fan;
        std::array<bool, 4> keep{true, true, true, true};
        // The diagonals change direction from step to step. Odd steps run them from the old middle
        // node to the new side nodes, even steps from the old side nodes to the new middle node.
        if (i % 2 == 1) {
            fan = {{{A, B, M}, {B, Mn, M}, {Mn, D, M}, {D, C, M}}};
            keep[0] = !same_first;
            keep[3] = !same_second;
        } else {
            fan = {{{A, Mn, M}, {A, B, Mn}, {Mn, D, C}, {C, M, Mn}}};
            keep[1] = !same_first;
            keep[2] = !same_second;
        }
        for (std::size_t k = 0; k < 4; ++k)
            if (keep[k] && !Add_Refined_Triangle(t, line_order, line_number, fan[k][0], fan[k][1], fan[k][2], refinement, how))
                return 0;
        A = B;
        C = D;
        M = Mn;
    }
    end->first = end_first;
    end->second = end_second;
    end->middle = end_middle;
    return 1;
}

// Meshes the walls one after the other into a single node and triangle list. Any failed line, node
// or triangle gives null, so a caller never receives a mesh that covers only some of the walls.
std::unique_ptr<OutlineTriangulation> Build_Outline_Triangulation(const OutlineEvaluation* how,
                                                                  const TriangulationOptions* options) {
    if (!(Section_Outline.given_flags & DWQB_OPT_OUTLINE) && !Dwqb_Force_Triangulation) return nullptr;
    std::unique_ptr<OutlineTriangulation> t;
    try {
        t = std::make_unique<OutlineTriangulation>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    const TriangulationOptions& o = options ? *options : kDefaultTriangulationOptions;
    // Keeps the loop within the fixed array of wall numbers even if the stored count is out of
    // range.
    const int n_walls = std::clamp(Section_Outline.n_walls, 0, kMaxSectionWalls);
    for (int i = 0; i < n_walls; ++i) {
        const int number = Section_Outline.wall_number[static_cast<std::size_t>(i)];
        const DwqbLine* line = Dwqb_Find_Line(number);
        if (!line) return nullptr;
        if (Dwqb_Get_Line_Class(line) == 1 && !(o[5] & 1)) continue;
        const DwqbLine copy = *line;   // the lookups below may move the model's cache
        const auto& P = copy.outline;
        auto piece = [&](int k) { return &P[static_cast<std::size_t>(k)]; };
        // corners at the start: the right face corner ends slot 0, the left
        // one begins slot 9 (each replaced by its neighbour's end when unused)
        StripEnds ends;
        // Takes the corner from piece k, or from the touching end of its neighbour when k is not
        // in use. If neither takes part the answer is -1 and the build fails.
        auto corner = [&](int k, double s, int alt, double alt_s) {
            if (In_Use(piece(k))) return Add_Outline_Node(t.get(), i, number, piece(k), s, how);
            if (In_Use(piece(alt))) return Add_Outline_Node(t.get(), i, number, piece(alt), alt_s, how);
            return -1;
        };
        ends.first = corner(0, 1, 1, -1);
        ends.second = corner(9, -1, 8, 1);
        if (ends.first < 0 || ends.second < 0) return nullptr;
        // three strips along the line: fillets at the start (1, 8), faces
        // (2, 7), fillets at the end (3, 6)
        const StripEnds start = ends;
        // The first piece of each pair goes up through the slots and the second goes down, because
        // the two sides of the wall are passed in opposite directions.
        static constexpr int kStrips[3][2] = {{1, 8}, {2, 7}, {3, 6}};
        for (const auto& s : kStrips) {
            StripEnds next;
            if (!Mesh_Line_Strip(&copy, i, number, t.get(), how, piece(s[0]), piece(s[1]), &ends, &next, o[2], o[3], o[4]))
                return nullptr;
            // The three end nodes of this strip become the start nodes of the next. If both pieces
            // were unused, the start is handed on unchanged, with the middle possibly still -1,
            // and the next strip makes it.
            ends = next;
        }
        // the end caps between the two corners and the line's node, where
        // the node does not lie on the line between the corners
        if (!Add_Cap(t.get(), i, number, piece(0), start.first, start.second, o[4], how) ||
            !Add_Cap(t.get(), i, number, piece(5), ends.second, ends.first, o[4], how))
            return nullptr;
    }
    return t;
}

void Free_Outline_Triangulation(std::unique_ptr<OutlineTriangulation> triangulation) { triangulation.reset(); }

// The factors are stresses per unit force, so the stresses are plain sums of products and the mesh
// can be reused for any set of forces. The comparison stress follows as sqrt(sigma^2 + 3 tau^2):
// 10 and 5 give about 13.23.
int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const OutlineTriangulationNode* node, const NodeStressForces* forces,
                                                  std::array<double, 3>* out) {
    if (!node || !forces || !out) return 0;
    const auto& F = *forces;
    const auto& f = node->f;
    const double sigma = F[0] * f[TRI_F_N] + F[1] * f[TRI_F_MY] + F[2] * f[TRI_F_MZ] + F[6] * f[TRI_F_MW];
    const double tau = F[3] * f[TRI_F_VY] + F[4] * f[TRI_F_VZ] + F[5] * f[TRI_F_T] + F[7] * f[TRI_F_TW];
    *out = {sigma, tau, std::sqrt(sigma * sigma + 3 * tau * tau)};
    return 1;
}

void Print_Node_Stress_Error() { std::fputs("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses\n", stdout); }

namespace {

// Finds the extremes of the three stresses separately, so they may belong to different nodes.
// Nodes with (10, 0, 10) and (-5, 2, 6.08) give the minimum (-5, 0, 6.08) and the maximum (10, 2,
// 10).
template <class Match>
int Node_Extremes(const OutlineTriangulation* t, const NodeStressForces* forces, std::array<double, 3>* min,
                  std::array<double, 3>* max, Match match) {
    if (min) *min = {0, 0, 0};
    if (max) *max = {0, 0, 0};
    if (!t || !forces) return 0;
    bool first = true;
    std::array<double, 3> lo{}, hi{};
    for (int i = 0; i < t->node_count && i < static_cast<int>(t->nodes.size()); ++i) {
        const OutlineTriangulationNode& n = t->nodes[static_cast<std::size_t>(i)];
        if (!match(n)) continue;
        std::array<double, 3> s{};
        Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(&n, forces, &s);
        // The first matching node sets both extremes. Starting from zero would report a maximum of
        // 0 for a wall that is entirely in compression.
        if (first) {
            lo = hi = s;
            first = false;
        } else {
            for (std::size_t k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], s[k]);
                hi[k] = std::max(hi[k], s[k]);
            }
        }
    }
    // If no node matches, the extremes are zero and the answer is still 1; the return value does
    // not tell whether a line was found.
    if (min) *min = lo;
    if (max) *max = hi;
    return 1;
}

}  // namespace

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(const OutlineTriangulation* t, const NodeStressForces* forces,
                                                         std::array<double, 3>* min, std::array<double, 3>* max) {
    // A positive node count without stored nodes is reported as an error, with zeros as result.
    // Without this test Node_Extremes would answer 1 for it.
    if (t && forces && t->node_count > 0 && t->nodes.empty()) {
        if (min) *min = {0, 0, 0};
        if (max) *max = {0, 0, 0};
        Print_Node_Stress_Error();
        return 0;
    }
    return Node_Extremes(t, forces, min, max, [](const OutlineTriangulationNode&) { return true; });
}

// Selects by the position of the line in the outline's list, not by its number; the function below
// uses the number.
int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses_MinMax(const OutlineTriangulation* t, int line_order,
                                                         const NodeStressForces* forces, std::array<double, 3>* min,
                                                         std::array<double, 3>* max) {
    return Node_Extremes(t, forces, min, max,
                         [line_order](const OutlineTriangulationNode& n) { return n.line_order == line_order; });
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(const OutlineTriangulation* t, int line_number,
                                                            const NodeStressForces* forces, std::array<double, 3>* min,
                                                            std::array<double, 3>* max) {
    return Node_Extremes(t, forces, min, max,
                         [line_number](const OutlineTriangulationNode& n) { return n.line_number == line_number; });
}
