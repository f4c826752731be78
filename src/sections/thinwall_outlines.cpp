// Outlines of the walls of a thin-walled section: the line pieces, fillets and
// end codes from which the drawn outline of a steel section is built.

#include "base/counted_alloc.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_topology.h"

#include <cmath>

namespace {

// Builds ten outline segments round a wall line: from the start node along the right face to the
// end node, then back along the left face. At a node the faces of two neighbouring walls are
// intersected, with a fillet where a radius is set, and one call fills the slots of both; a wall
// without a neighbour gets a free end. The main routine clears the outlines, skips slots a
// neighbour has already filled and joins the corners by face segments. Flags and corner trimming
// follow once the corners are done.
DwqbLine& Outline_Line(int i) { return Dwqb_Model().lines[static_cast<std::size_t>(i)]; }
const DwqbNode& Outline_Node(int i) { return Dwqb_Model().nodes[static_cast<std::size_t>(i)]; }

// One face of one wall at one node. The outline runs into the node along A and out of it along B.
struct End {
    int line = -1;
    int code = 0;
    bool is_A = true;
    double u = 0, w = 0;   // natural coordinates of the node end on the face
    int s1 = 0, s2 = 0;    // the two slots
    double radius = 0;
};

// Right is the face at w = -1, followed from start to end; left is at w = 1, followed back. A
// therefore stands at u = 1 with slots 3 and 4 for the right code, and at u = -1 with slots 8 and
// 9 for the left; B takes the other two corners.
End Make_End(int line, int code, bool is_A) {
    End e;
    e.line = line;
    e.code = code;
    e.is_A = is_A;
    const DwqbLine& L = Outline_Line(line);
    if (is_A) {
        e.u = code == JOINT_CODE_RIGHT ? 1 : -1;
        e.w = code == JOINT_CODE_RIGHT ? -1 : 1;
        e.s1 = code == JOINT_CODE_RIGHT ? 3 : 8;
        e.s2 = code == JOINT_CODE_RIGHT ? 4 : 9;
        e.radius = code == JOINT_CODE_RIGHT ? L.ends[5] : L.ends[2];
    } else {
        e.u = code == JOINT_CODE_RIGHT ? -1 : 1;
        e.w = code == JOINT_CODE_RIGHT ? -1 : 1;
        e.s1 = code == JOINT_CODE_RIGHT ? 0 : 5;
        e.s2 = code == JOINT_CODE_RIGHT ? 1 : 6;
        e.radius = code == JOINT_CODE_RIGHT ? L.ends[3] : L.ends[4];
    }
    return e;
}

DwqbOutlineSegment Straight(double y1, double z1, double u1, double w1, double y2, double z2, double u2, double w2) {
    DwqbOutlineSegment s;
    s.flags = SEG_DEFINED;
    s.y1 = y1;
    s.z1 = z1;
    s.y2 = y2;
    s.z2 = z2;
    s.u1 = u1;
    s.w1 = w1;
    s.u2 = u2;
    s.w2 = w2;
    return s;
}

// A segment without length that still counts as defined: the completeness checks accept it, and
// Face_Segment reads its coordinates as the limit of the face.
DwqbOutlineSegment Empty(double y, double z, double u, double w) {
    DwqbOutlineSegment s = Straight(y, z, u, w, y, z, u, w);
    s.flags = SEG_UNSET | SEG_DEFINED;
    return s;
}

// Rise of a fillet piece of radius r over the chord q (negated for r > 0).
double Fillet_Rise(double r, double q) {
    // r = 5 and q = 6 give d = 16 and f = 1, returned as -1. No arc of radius r spans a chord
    // longer than twice its size, so the rise is then held at the size of r.
    const double d = r * r - q * q / 4;
    double f = d >= 0 ? std::fabs(r) - std::sqrt(d) : std::fabs(r);
    return r > 0 ? -f : f;
}

DwqbOutlineSegment Arc_Piece(double y1, double z1, double u1, double w1, double y2, double z2, double u2, double w2,
                             double r) {
    DwqbOutlineSegment s = Straight(y1, z1, u1, w1, y2, z2, u2, w2);
    s.flags = SEG_DEFINED | SEG_ARC;
    const double q = std::hypot(y2 - y1, z2 - z1);
    s.rise = Fillet_Rise(r, q);
    // An arc this flat gets n = 0, which the outline walks treat as a single chord.
    if (std::fabs(s.rise) <= 0.001 * q) {
        s.n = 0;
    } else {
        // c is the cosine of half the opening angle, since tan(phi / 2) = 2 * |rise| / q. For q =
        // 6 and a rise of 1, c = 32 / 40 = 0.8 and phi = 0.6435, so k = 4 and n is raised to 20.
        const double c = (q * q - 4 * s.rise * s.rise) / (q * q + 4 * s.rise * s.rise);
        const double phi = std::atan2(std::sqrt(std::max(0.0, 1 - c * c)), c);
        const int k = static_cast<int>(phi * 6.454972243679028);
        s.n = 2 * k < 20 ? 20 : 2 * k;
    }
    return s;
}

void Point(const End& e, double u, double w, double* y, double* z) {
    Dwqb_Geometry_Point(u, w, &Outline_Line(e.line).geometry, y, z);
}

void Put(const End& e, const DwqbOutlineSegment& first, const DwqbOutlineSegment& second) {
    DwqbLine& L = Outline_Line(e.line);
    L.outline[static_cast<std::size_t>(e.s1)] = first;
    L.outline[static_cast<std::size_t>(e.s2)] = second;
}

// Sharp corner at C = the face point (u) of the end: for A the empty slot
// first, then C to the node; for B the node to C, then the empty slot.
void Sharp(const End& e, int node, double u) {
    double y, z;
    Point(e, u, e.w, &y, &z);
    const DwqbNode& n = Outline_Node(node);
    if (e.is_A)
        Put(e, Empty(y, z, u, e.w), Straight(y, z, u, e.w, n.y, n.z, e.u, 0));
    else
        Put(e, Straight(n.y, n.z, e.u, 0, y, z, u, e.w), Empty(y, z, u, e.w));
}

bool Solve(const DwqbLineGeometry& A, double wA, const DwqbLineGeometry& B, double wB, double* u, double* v, double u0,
           double v0) {
    // The context is shared, so one solve has to finish before the next is set up. u0 and v0 are
    // the starting values, u and v receive the result.
    DwqbIntersectionContext& c = Dwqb_Intersection_Context();
    c.A = A;
    c.B = B;
    c.wA = wA;
    c.wB = wB;
    c.tolerance = 1e-10;
    return Dwqb_Solve_Outline_Intersection(u, v, u0, v0) != 0;
}

void Tangent_Into_Node(const End& e, bool towards_node, double& ty, double& tz) {
    const DwqbLine& L = Outline_Line(e.line);
    Dwqb_Geometry_Tangent(e.u, e.w, &L.geometry, &ty, &tz);
    // Scaling by the length lets the cross product at the joint measure the angle and not the size
    // of the walls. A line without length yields a zero vector and is treated as in line.
    const double f = L.geometry.length > 0 ? 1 / L.geometry.length : 0;
    ty *= f;
    tz *= f;
    // A's tangent into the node, B's away from it: code 10 runs the other way
    if (e.code == JOINT_CODE_LEFT) {
        ty = -ty;
        tz = -tz;
    }
    (void)towards_node;
}

// A free end: cut under the line's end angle, with an optional fillet.
void Free_End(int node, const End& e, bool square) {
    const DwqbLine& L = Outline_Line(e.line);
    const DwqbLineGeometry& g = L.geometry;
    double u = e.u;
    const bool at_start = L.start == node && (e.u < 0);
    const double alpha = square ? 0 : (at_start ? L.ends[0] : L.ends[1]);
    if (std::fabs(alpha) > 1e-6) {
        // The end angle is relative to the line's direction at that end, which on an arc differs
        // from g.direction by phi at the start and by -phi at the end. If no intersection is
        // found, u stays at the line's end.
        const double rho = at_start ? alpha + g.direction + g.phi : alpha + g.direction - g.phi;
        double v = e.u;
        if (Dwqb_Calc_Line_Node_Rot_Outline(node, e.line, &v, rho, e.w)) u = v;
        else Print_Log("_Line_Node_Outline: Schnittpunkt nicht gefunden: Linie %d\n", L.number);
    }
    const double r = square ? 0 : e.radius;
    if (r > 1e-6) {
        double cy, cz;
        Point(e, u, e.w, &cy, &cz);
        const DwqbNode& n = Outline_Node(node);
        DwqbLineGeometry cap, moved = g;
        if (e.is_A) Dwqb_Set_Line_Geometry(cy, cz, n.y, n.z, 0, 0, 0, 0.001, &cap);
        else Dwqb_Set_Line_Geometry(n.y, n.z, cy, cz, 0, 0, 0, 0.001, &cap);
        DwqbLineGeometry cap_moved = cap;
        // The fillet centre is r away from both cap and face, so both are moved by r and
        // intersected. The solution gives the parameters of the touching points, which are then
        // evaluated on the unmoved geometries.
        cap_moved.R += r;
        moved.R += e.code == JOINT_CODE_RIGHT ? r : -r;
        double uc = 0, ux = 0;
        if (Solve(cap_moved, 0, moved, e.w, &uc, &ux, e.is_A ? -1 : 1, u)) {
            double fy, fz, gy, gz;
            Dwqb_Geometry_Point(ux, e.w, &g, &fy, &fz);
            Dwqb_Geometry_Point(uc, 0, &cap, &gy, &gz);
            if (e.is_A)
                Put(e, Arc_Piece(fy, fz, ux, e.w, gy, gz, u, e.w / 2, r), Straight(gy, gz, u, e.w / 2, n.y, n.z, e.u, 0));
            else
                Put(e, Straight(n.y, n.z, e.u, 0, gy, gz, u, e.w / 2), Arc_Piece(gy, gz, u, e.w / 2, fy, fz, ux, e.w, r));
            return;
        }
        if (e.is_A)
            Print_Log("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Linie %d, Knoten %d\n", L.number, n.number);
        else
            Print_Log("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linie %d\n", n.number, L.number);
    }
    // Also reached when the fillet found no intersection, so both slots are filled in either case.
    Sharp(e, node, u);
}

}  // namespace

// A negative index stands for no line. Two real walls are joined; a pair with an auxiliary line is
// handled as two separate ends, the auxiliary one cut square and without fillet.
void Dwqb_Line_Outline(int node, int A, int code_A, int B, int code_B) {
    const bool has_A = A >= 0, has_B = B >= 0;
    if (!has_A && !has_B) return;
    const bool class_A = has_A && Outline_Line(A).line_class == 1, class_B = has_B && Outline_Line(B).line_class == 1;
    if (has_A && has_B && !class_A && !class_B) {
        const End a = Make_End(A, code_A, true), b = Make_End(B, code_B, false);
        const DwqbNode& n = Outline_Node(node);
        double ta_y, ta_z, tb_y, tb_z;
        Tangent_Into_Node(a, true, ta_y, ta_z);
        Tangent_Into_Node(b, false, tb_y, tb_z);
        // The size of this cross product tells how far the walls are from being in line, its sign
        // which way the outline turns.
        const double c = ta_y * tb_z - ta_z * tb_y;
        double uA = a.u, uB = b.u;
        auto in_line = [&]() {
            // Faces nearly in line have no dependable intersection, so both are cut using the mean
            // direction at the node. When the tangents cancel, as with a wall folded back, there
            // is no such direction and the corners stay at the line ends.
            if (std::fabs(ta_y + tb_y) + std::fabs(ta_z + tb_z) > 1e-6) {
                const double rho = std::atan2(ta_z + tb_z, ta_y + tb_y);
                double v = a.u;
                if (Dwqb_Calc_Line_Node_Rot_Outline(node, A, &v, rho, a.w)) uA = v;
                v = b.u;
                if (Dwqb_Calc_Line_Node_Rot_Outline(node, B, &v, rho, b.w)) uB = v;
            }
            Sharp(a, node, uA);
            Sharp(b, node, uB);
        };
        if (std::fabs(c) <= 0.01) {
            in_line();
            return;
        }
        if (!Solve(Outline_Line(A).geometry, a.w, Outline_Line(B).geometry, b.w, &uA, &uB, a.u, b.u)) {
            Print_Log("_Line_Outline: Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n", n.number,
                      Outline_Line(A).number, Outline_Line(B).number);
            // A failed solve may have left other values in uA and uB, so the starting values are
            // restored first.
            uA = a.u;
            uB = b.u;
            in_line();
            return;
        }
        double r = b.radius;
        if (std::fabs(b.radius - a.radius) > 1e-6) {
            Print_Log("_Line_Outline(%d->%d): rad_l = %.3f != rad_r = %.3f\n", Outline_Line(A).number, Outline_Line(B).number, a.radius,
                      b.radius);
            r = (a.radius + b.radius) / 2;
        }
        if (r > 1e-6) {
            // The sign of r follows the turn, so that both faces move towards the fillet centre.
            // The left face runs against its line, hence the opposite sign for that code.
            r = c < 0 ? -r : r;
            DwqbLineGeometry ga = Outline_Line(A).geometry, gb = Outline_Line(B).geometry;
            ga.R += code_A == JOINT_CODE_LEFT ? -r : r;
            gb.R += code_B == JOINT_CODE_LEFT ? -r : r;
            double ua = 0, ub = 0;
            if (Solve(ga, a.w, gb, b.w, &ua, &ub, uA, uB)) {
                double fay, faz, fby, fbz;
                // ua and ub were solved on moved copies but are evaluated on the original faces.
                // The arc is then split at its middle, A taking the first half and B the second,
                // and each half is tied to the node by a straight segment.
                Dwqb_Geometry_Point(ua, a.w, &Outline_Line(A).geometry, &fay, &faz);
                Dwqb_Geometry_Point(ub, b.w, &Outline_Line(B).geometry, &fby, &fbz);
                DwqbLineGeometry arc;
                Dwqb_Set_Line_Geometry(fay, faz, fby, fbz, Fillet_Rise(r, std::hypot(fby - fay, fbz - faz)), 0, 0, 0.001,
                                       &arc);
                double py, pz;
                Dwqb_Geometry_Point(0, 0, &arc, &py, &pz);
                Put(a, Arc_Piece(fay, faz, ua, a.w, py, pz, uA, a.w / 2, r), Straight(py, pz, uA, a.w / 2, n.y, n.z, a.u, 0));
                Put(b, Straight(n.y, n.z, b.u, 0, py, pz, uB, b.w / 2), Arc_Piece(py, pz, uB, b.w / 2, fby, fbz, ub, b.w, r));
                return;
            }
            Print_Log("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n", n.number,
                      Outline_Line(A).number, Outline_Line(B).number);
        }
        Sharp(a, node, uA);
        Sharp(b, node, uB);
        return;
    }
    // a free end (or an auxiliary line's square end), each line on its own
    if (has_A) Free_End(node, Make_End(A, code_A, true), class_A);
    if (has_B) Free_End(node, Make_End(B, code_B, false), class_B);
}

namespace {

bool Defined(const DwqbLine& L, int slot) { return L.outline[static_cast<std::size_t>(slot)].flags & SEG_DEFINED; }

// The neighbour round a node from `link`, passing auxiliary lines by their
// own link of the same kind; -1 for a free end, -2 for an error.
int Neighbour(int self, int node, int link, bool prev) {
    const bool aux_self = Outline_Line(self).line_class == 1;
    if (aux_self) return -1;
    // The guard ends the search if auxiliary lines link in a ring. Coming back to self means there
    // is no real neighbour, and -2 reports a linked line that does not touch the node.
    for (std::size_t guard = 0; guard <= Dwqb_Model().lines.size() && link >= 0 && link != self; ++guard) {
        const DwqbLine& N = Outline_Line(link);
        if (N.start != node && N.end != node) return -2;
        if (N.line_class != 1) return link;
        if (N.end == node) link = prev ? N.end_prev : N.end_next;
        else link = prev ? N.start_prev : N.start_next;
    }
    return -1;
}

void Face_Segment(int li, int slot, int before, int after) {
    DwqbLine& L = Outline_Line(li);
    const DwqbOutlineSegment& a = L.outline[static_cast<std::size_t>(before)];
    const DwqbOutlineSegment& b = L.outline[static_cast<std::size_t>(after)];
    // Spans from the end of one corner to the start of the next, so both corners must be filled
    // first. The parent index lets a curved face follow the wall's own geometry.
    DwqbOutlineSegment s = Straight(a.y2, a.z2, a.u2, a.w2, b.y1, b.z1, b.u1, b.w1);
    s.parent = li;
    if (L.geometry.n_arc > 0) {
        s.n = L.geometry.n_arc;
        s.flags = SEG_DEFINED | SEG_ARC;
    }
    L.outline[static_cast<std::size_t>(slot)] = s;
}

}  // namespace

void Dwqb_Set_Line_Outlines() {
    DwqbModel& m = Dwqb_Model();
    // Clearing comes before any joint is built, because a joint also fills slots of lines later in
    // the list and the Defined tests rely on those.
    for (DwqbLine& L : m.lines) L.outline.fill(DwqbOutlineSegment{});
    const int n = static_cast<int>(m.lines.size());
    auto error = [&](int li) { Print_Log("Fehler in _Set_Line_Outlines: line %d\n", Outline_Line(li).number); };
    for (int li = 0; li < n; ++li) {
        DwqbLine& L = Outline_Line(li);
        if (L.start < 0 || L.end < 0) continue;
        // start node, right face: L plays B with code 5
        if (!Defined(L, 0) || !Defined(L, 1)) {
            // The neighbour's code depends on its direction: as A it enters the node along its
            // right face if it ends there, along its left face if it starts there. As B the rule
            // is reversed.
            const int N = Neighbour(li, L.start, L.start_prev, true);
            if (N == -2) error(li);
            else if (N < 0) Dwqb_Line_Outline(L.start, -1, 0, li, JOINT_CODE_RIGHT);
            else Dwqb_Line_Outline(L.start, N, Outline_Line(N).end == L.start ? JOINT_CODE_RIGHT : JOINT_CODE_LEFT, li, JOINT_CODE_RIGHT);
        }
        // end node, right face: L plays A with code 5
        if (!Defined(L, 3) || !Defined(L, 4)) {
            const int N = Neighbour(li, L.end, L.end_next, false);
            if (N == -2) error(li);
            else if (N < 0) Dwqb_Line_Outline(L.end, li, JOINT_CODE_RIGHT, -1, 0);
            else Dwqb_Line_Outline(L.end, li, JOINT_CODE_RIGHT, N, Outline_Line(N).start == L.end ? JOINT_CODE_RIGHT : JOINT_CODE_LEFT);
        }
        if (Defined(L, 0) && Defined(L, 1) && Defined(L, 3) && Defined(L, 4)) Face_Segment(li, 2, 1, 3);
        else error(li);
        // end node, left face: L plays B with code 10
        if (!Defined(L, 5) || !Defined(L, 6)) {
            const int N = Neighbour(li, L.end, L.end_prev, true);
            if (N == -2) error(li);
            else if (N < 0) Dwqb_Line_Outline(L.end, -1, 0, li, JOINT_CODE_LEFT);
            else Dwqb_Line_Outline(L.end, N, Outline_Line(N).end == L.end ? JOINT_CODE_RIGHT : JOINT_CODE_LEFT, li, JOINT_CODE_LEFT);
        }
        // start node, left face: L plays A with code 10
        if (!Defined(L, 8) || !Defined(L, 9)) {
            const int N = Neighbour(li, L.start, L.start_next, false);
            if (N == -2) error(li);
            else if (N < 0) Dwqb_Line_Outline(L.start, li, JOINT_CODE_LEFT, -1, 0);
            else Dwqb_Line_Outline(L.start, li, JOINT_CODE_LEFT, N, Outline_Line(N).start == L.start ? JOINT_CODE_RIGHT : JOINT_CODE_LEFT);
        }
        if (Defined(L, 5) && Defined(L, 6) && Defined(L, 8) && Defined(L, 9)) Face_Segment(li, 7, 6, 8);
        else error(li);
    }
    for (DwqbLine& L : m.lines) {
        // The low four bits are overwritten with the slot number, while the higher flag bits stay.
        for (std::size_t k = 0; k < 10; ++k) L.outline[k].flags = (L.outline[k].flags & ~0xFu) | static_cast<std::uint32_t>(k);
        if (L.start_next >= 0 || L.start_prev >= 0) {
            L.outline[0].flags |= SEG_TOUCHES_NODE;
            L.outline[9].flags |= SEG_TOUCHES_NODE;
        }
        if (L.end_prev >= 0 || L.end_next >= 0) {
            L.outline[4].flags |= SEG_TOUCHES_NODE;
            L.outline[5].flags |= SEG_TOUCHES_NODE;
        }
    }
    for (DwqbLine& L : m.lines) {
        if (L.start < 0 || L.end < 0) continue;
        // Slots 9 and 0 meet at the start, 4 and 5 at the end, and a pair is trimmed only if both
        // were built. This waits for the main loop to finish, since joints there also write into
        // neighbours' slots.
        if (Defined(L, 9) && Defined(L, 0)) {
            const DwqbNode& p = Outline_Node(L.end);
            Dwqb_Trim_Outline_Corner(L.outline[9], L.outline[0], p.y, p.z);
        }
        if (Defined(L, 4) && Defined(L, 5)) {
            const DwqbNode& p = Outline_Node(L.start);
            Dwqb_Trim_Outline_Corner(L.outline[4], L.outline[5], p.y, p.z);
        }
    }
}
