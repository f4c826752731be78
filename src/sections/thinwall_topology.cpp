// Topology of the wall-line graph: the lines ordered round every node by their
// tangent angle (winged-edge links), connected parts, the faces with their kind
// (closed cell or outer boundary), the spanning tree and one cell loop per
// chord, and the walk that hands out the start of each path.

#include "sections/thinwall_topology.h"

#include "base/counted_alloc.h"
#include "sections/thinwall_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Works on the shared Dwqb_Model throughout. Dwqb_Winged_Edge_Structure links the lines round each
// node, labels the parts and walks the faces; Dwqb_Find_Cells separately builds a spanning tree
// and stores a loop of lines for each chord. The path functions then read that tree and those
// loops: Dwqb_Arm_Path_Walk goes before Dwqb_Next_Path_Start, and Dwqb_Set_Path before
// Dwqb_Next_Path_Line. Nodes, lines and cells are passed as indices into the model's vectors, with
// -1 for none. Two geometric helpers at the end trim outline corners and intersect a ray from a
// node with a line.
DwqbNode& N(int i) { return Dwqb_Model().nodes[static_cast<std::size_t>(i)]; }
DwqbLine& L(int i) { return Dwqb_Model().lines[static_cast<std::size_t>(i)]; }

}  // namespace

// Angle at which the line leaves the node, in [0, 2 pi). A straight line with direction 0 gives 0
// at its start and pi at its end; with geometry.phi = 0.5 the angles are 0.5 and pi - 0.5. Any
// node other than the start is treated as the end.
double Dwqb_Line_Tangent_Angle(const DwqbLine& line, int node) {
    const double two_pi = 2 * std::numbers::pi;
    const double phi = line.geometry.direction, beta = line.geometry.phi;
    double a = node == line.start ? phi + beta : phi + std::numbers::pi - beta;
    a = std::fmod(a, two_pi);
    if (a < 0) a += two_pi;
    // Adding 2 pi to a tiny negative angle can round to exactly 2 pi, which would sort the line
    // last instead of first.
    if (a >= two_pi) a = 0;
    return a;
}

namespace {

// Signed area term of a line's centre line from its start to its end.
double Area_Term(const DwqbLine& line) {
    const DwqbLineGeometry& g = line.geometry;
    // Signed area of the triangle with the origin: from (1, 0) to (0, 1) it is 0.5, and -0.5 the
    // other way. Summed round a closed loop, the origin drops out.
    auto term = [](double y1, double z1, double y2, double z2) { return 0.5 * (y1 * z2 - y2 * z1); };
    if (g.n_arc == 0) return term(g.y1, g.z1, g.y2, g.z2);
    double s = 0, ya = g.y1, za = g.z1;
    for (int i = 1; i <= g.n_arc; ++i) {
        // The last chord ends at the stored end point, so neighbouring lines meet without a
        // rounding gap. The points between come from the parameter range -1 to 1: with n_arc = 4
        // the first lies at -0.5.
        double yb = g.y2, zb = g.z2;
        if (i < g.n_arc) Dwqb_Geometry_Point(2.0 * i / g.n_arc - 1, 0, &g, &yb, &zb);
        s += term(ya, za, yb, zb);
        ya = yb;
        za = zb;
    }
    return s;
}

// One step of a face walk: the next line and state, or -1 on an error.
int Next_Winged_Outline_Line(int cur, int state, int* next_state) {
    const DwqbLine& l = L(cur);
    // The low four bits hold side and sense and change at each step; the bits above them tell
    // where the walk began and are carried along.
    const int keep = state & ~0xF;
    const bool left = state & FACE_LEFT;
    // A left side is walked from start to end and a right side from end to start, so this is the
    // node the walk arrives at.
    const int c = left ? l.end : l.start;
    int link;
    int ends_state, starts_state, back_state;
    // The sense decides which neighbour in angular order follows. A walk begun left with
    // FACE_SENSE_8 moves between that state and right with FACE_SENSE_4, taking the "prev" links
    // throughout; the other two states form the mirrored pair with the "next" links.
    if (left && (state & FACE_SENSE_8)) {
        link = l.end_prev;
        ends_state = FACE_RIGHT | FACE_SENSE_4;
        starts_state = FACE_LEFT | FACE_SENSE_8;
        back_state = FACE_RIGHT | FACE_SENSE_4;
    } else if (left && (state & FACE_SENSE_4)) {
        link = l.end_next;
        ends_state = FACE_RIGHT | FACE_SENSE_8;
        starts_state = FACE_LEFT | FACE_SENSE_4;
        back_state = FACE_RIGHT | FACE_SENSE_8;
    } else if (!left && (state & FACE_SENSE_4)) {
        link = l.start_prev;
        ends_state = FACE_RIGHT | FACE_SENSE_4;
        starts_state = FACE_LEFT | FACE_SENSE_8;
        back_state = FACE_LEFT | FACE_SENSE_8;
    } else if (!left && (state & FACE_SENSE_8)) {
        link = l.start_next;
        ends_state = FACE_RIGHT | FACE_SENSE_8;
        starts_state = FACE_LEFT | FACE_SENSE_4;
        back_state = FACE_LEFT | FACE_SENSE_4;
    } else {
        Print_Log("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", l.number, state);
        return -1;
    }
    // No neighbour means a free end: the walk turns round and comes back along the other side of
    // the same line.
    if (link < 0) {
        *next_state = keep | back_state;
        return cur;
    }
    const DwqbLine& q = L(link);
    // A line that touches the node with its end is entered from there and so walked on its right
    // side; one that touches with its start is walked on its left.
    if (q.end == c) {
        *next_state = keep | ends_state;
        return link;
    }
    if (q.start == c) {
        *next_state = keep | starts_state;
        return link;
    }
    Print_Log("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", l.number, state);
    return -1;
}

}  // namespace

// Walks one face from line F in state S until the same line and state come up again, and labels
// each side it passes with F. After an error the sides labelled so far stay labelled and no kind
// is set.
void Dwqb_Winged_Edge_Outline(int F, int S) {
    DwqbModel& m = Dwqb_Model();
    int cur = F, f = S, n = 0;
    double s = 0;
    // Each line has two sides, so a proper walk cannot take more steps than this; the limit stops
    // a walk that never gets back to its start.
    const std::size_t limit = 2 * m.lines.size() + 2;
    for (std::size_t step = 0;; ++step) {
        DwqbLine& l = L(cur);
        if (step > limit) {
            Print_Log("Fehler in _Winged_Edge_Outline: line %d\n", L(F).number);
            return;
        }
        if (f & FACE_LEFT) {
            // A side belongs to one face. Meeting a labelled side before the walk closes means the
            // links are inconsistent.
            if (l.left_face >= 0) {
                Print_Log("Fehler in _Winged_Edge_Outline: line %d\n", L(F).number);
                return;
            }
            l.left_flags = f;
            l.left_face = F;
            // n counts the lines that this face touches from one side: the second visit to a line
            // cancels the first. The bits 0x30 are compared too, because two faces begun on either
            // side of line F carry the same number.
            n += (l.right_face == F && (l.right_flags & 0x30) == (f & 0x30)) ? -1 : 1;
            s += Area_Term(l);
        } else if (f & FACE_RIGHT) {
            if (l.right_face >= 0) {
                Print_Log("Fehler in _Winged_Edge_Outline: line %d\n", L(F).number);
                return;
            }
            l.right_flags = f;
            l.right_face = F;
            n += (l.left_face == F && (l.left_flags & 0x30) == (f & 0x30)) ? -1 : 1;
            s -= Area_Term(l);
        } else {
            Print_Log("Fehler in _Winged_Edge_Outline: line %d\n", L(F).number);
            return;
        }
        int next_state = 0;
        const int next = Next_Winged_Outline_Line(cur, f, &next_state);
        if (next < 0) {
            Print_Log("Fehler in _Winged_Edge_Outline: line %d\n", L(F).number);
            return;
        }
        if (next == F && next_state == S) {
            DwqbLine& first = L(F);
            int& word = (next_state & FACE_LEFT) ? first.left_flags : first.right_flags;
            // A cell needs a net border and a non-negative area. For a unit square the inside walk
            // gives n = 4 and s = 1, the outside walk s = -1. A single free line gives n = 0 and
            // is outer. The kind is stored on the first line; Dwqb_Winged_Edge_Structure spreads
            // it.
            word |= (n != 0 && s >= 0) ? FACE_CELL : FACE_OUTER;
            return;
        }
        cur = next;
        f = next_state;
    }
}

// Answers the number of connected parts, or -1 when the counts of nodes, cells, lines and parts do
// not fit together.
int Dwqb_Winged_Edge_Structure() {
    DwqbModel& m = Dwqb_Model();
    const int n_lines = static_cast<int>(m.lines.size());
    for (DwqbLine& l : m.lines) {
        l.start_next = l.start_prev = l.end_prev = l.end_next = -1;
        l.left_face = l.right_face = -1;
        l.part_label = -1;
        l.left_flags = l.right_flags = 0;
    }
    const int n_nodes = static_cast<int>(m.nodes.size());
    std::vector<int> at;
    for (int k = 0; k < n_nodes; ++k) {
        // Lines at a free end keep their links at -1, which is the sign for the face walk to turn
        // round.
        if (N(k).use_count <= 1) continue;
        at.clear();
        for (int i = 0; i < n_lines && at.size() < 100; ++i)
            if (L(i).start == k || L(i).end == k) at.push_back(i);
        if (at.size() < 2) continue;
        // Lines with equal angles keep their model order, so the result does not depend on the
        // sort.
        std::stable_sort(at.begin(), at.end(), [k](int a, int b) {
            return Dwqb_Line_Tangent_Angle(L(a), k) < Dwqb_Line_Tangent_Angle(L(b), k);
        });
        const std::size_t c = at.size();
        for (std::size_t j = 0; j < c; ++j) {
            // Neighbours wrap round the node: of three lines the first has the third before it and
            // the second after it. With two lines each is both neighbours of the other.
            const int prev = at[(j + c - 1) % c], next = at[(j + 1) % c];
            DwqbLine& l = L(at[j]);
            bool any = false;
            if (l.start == k) {
                l.start_next = next;
                l.start_prev = prev;
                any = true;
            }
            if (l.end == k) {
                l.end_next = next;
                l.end_prev = prev;
                any = true;
            }
            if (!any) Print_Log("Fehler in _Winged_Edge_Structure: node %d, line %d\n", N(k).number, l.number);
        }
    }
    // connected parts, labelled by their first line
    int n_parts = 0;
    for (int i = 0; i < n_lines; ++i) {
        if (L(i).part_label >= 0) continue;
        L(i).part_label = i;
        ++n_parts;
        bool added = true;
        while (added) {
            added = false;
            for (int j = i + 1; j < n_lines; ++j) {
                if (L(j).part_label >= 0) continue;
                for (int k = 0; k < n_lines; ++k) {
                    if (L(k).part_label != i) continue;
                    const DwqbLine& a = L(j);
                    const DwqbLine& b = L(k);
                    if (a.start == b.start || a.start == b.end || a.end == b.start || a.end == b.end) {
                        L(j).part_label = i;
                        added = true;
                        break;
                    }
                }
            }
        }
    }
    // faces
    int n_cells = 0;
    // A walk starts only from a side without a face, so no face is walked twice and its number is
    // the line where it was first met.
    for (int i = 0; i < n_lines; ++i) {
        if (L(i).left_face < 0) {
            Dwqb_Winged_Edge_Outline(i, 0x29);
            if (L(i).left_flags & FACE_CELL) ++n_cells;
        }
        if (L(i).right_face < 0) {
            Dwqb_Winged_Edge_Outline(i, 0x16);
            if (L(i).right_flags & FACE_CELL) ++n_cells;
        }
    }
    // spread the kind of each face over its lines
    for (int i = 0; i < n_lines; ++i) {
        DwqbLine& l = L(i);
        if (l.right_face < 0) {
            Print_Log("_Winged_Edge_Structure: Line[%d,rechts] nicht verknuepft.\n", l.number);
        } else {
            const DwqbLine& f = L(l.right_face);
            // The face number names the line that holds the kind; FACE_STARTED_LEFT tells on which
            // side of it, as both sides may have started a face.
            const int word = (l.right_flags & FACE_STARTED_LEFT) ? f.left_flags : f.right_flags;
            l.right_flags |= word & (FACE_CELL | FACE_OUTER);
        }
        if (l.left_face < 0) {
            Print_Log("_Winged_Edge_Structure: Line[%d,links] nicht verknuepft.\n", l.number);
        } else {
            const DwqbLine& f = L(l.left_face);
            const int word = (l.left_flags & FACE_STARTED_LEFT) ? f.left_flags : f.right_flags;
            l.left_flags |= word & (FACE_CELL | FACE_OUTER);
        }
    }
    // Euler's relation for a plane graph: a square gives 4 + 1 - 4 - 1 = 0. A node without lines
    // adds 1 without adding a part, so it fails the check too.
    const int d = n_nodes + n_cells - n_lines - n_parts;
    if (d != 0) {
        Print_Log("_Winged_Edge_Structure: n_nodes + n_cells - n_lines - n_parts = %d + %d - %d - %d = %d != 0\n",
                  n_nodes, n_cells, n_lines, n_parts, d);
        return -1;
    }
    return n_parts;
}

// ------------------------------------------------------------------ cells

namespace {

// Stores the limit error in the model and answers -3, so that the caller can return the result
// directly.
int Fail_Topology(const char* what, int number) {
    Print_Log("Dwqb_Find_Cells: %s (Knoten %d)\n", what, number);
    DwqbModel& m = Dwqb_Model();
    m.state = DWQB_ERR_TOPOLOGY_LIMIT;
    m.n_cells = -3;
    return -3;
}

}  // namespace

// Grows a spanning tree from node 0, nearest nodes first. In a record links[0] is the parent and
// later links are chords. Answers the number of loops, -1 when some node cannot be reached from
// node 0, or -3 when a limit is exceeded.
int Dwqb_Find_Cells() {
    DwqbModel& m = Dwqb_Model();
    m.cell_loops.clear();
    m.cell_flows.clear();
    const int n = static_cast<int>(m.nodes.size());
    for (DwqbLine& l : m.lines) l.mark = 0;
    m.tree.assign(static_cast<std::size_t>(n), DwqbTreeRecord{});
    m.n_cells = 0;
    if (n == 0) return 0;
    std::vector<int> record_of(static_cast<std::size_t>(n), -1);
    auto rec = [&](int r) -> DwqbTreeRecord& { return m.tree[static_cast<std::size_t>(r)]; };
    rec(0).node = 0;
    record_of[0] = 0;
    int used = 1;
    auto parent = [&](int r) { return rec(r).links.empty() || r == 0 ? -1 : rec(r).links[0]; };
    auto is_self_or_ancestor = [&](int x, int r) {
        for (int a = r; a >= 0; a = parent(a))
            if (a == x) return true;
        return false;
    };
    for (int r = 0; r < n; ++r) {
        rec(r).children.clear();
        const int node = rec(r).node;
        // Records are filled in the order in which nodes are found. An empty one here means the
        // search ran dry before reaching all nodes.
        if (node < 0) {
            m.n_cells = -1;
            m.tree.clear();
            return -1;
        }
        for (std::size_t li = 0; li < m.lines.size(); ++li) {
            DwqbLine& l = m.lines[li];
            if (l.mark || (l.start != node && l.end != node)) continue;
            // Marked lines are not taken again from their other end. The marks stay set
            // afterwards, while Dwqb_Next_Path_Start accepts chords with mark 0, so they must be
            // cleared between the two.
            l.mark = 1;
            const int M = l.start == node ? l.end : l.start;
            if (M < 0) continue;
            const int T = record_of[static_cast<std::size_t>(M)];
            // M already has a record, so this line is a chord and closes a loop.
            if (T >= 0) {
                if (T == r || rec(T).links.empty()) continue;   // a line from a node to itself closes nothing
                // The latest link is the parent for the first chord at T and the previous chord's
                // partner for later ones. It must be read before r is appended.
                const int K = rec(T).links.back();
                rec(T).links.push_back(r);
                if (rec(T).links.size() > static_cast<std::size_t>(kDwqbMaxLinks))
                    return Fail_Topology("mehr als 50 Verbindungen", m.nodes[static_cast<std::size_t>(M)].number);
                if (static_cast<int>(m.cell_loops.size()) >= kDwqbMaxCells)
                    return Fail_Topology("mehr als 100 Zellen", m.nodes[static_cast<std::size_t>(node)].number);
                std::vector<DwqbCellEntry> loop;
                // Keeps the loop in walking order: an entry that ends where the loop begins goes
                // to the front, others to the back.
                auto add = [&](int a, int b) {
                    if (!loop.empty() && b == loop.front().a) loop.insert(loop.begin(), DwqbCellEntry{a, b, -1});
                    else loop.push_back(DwqbCellEntry{a, b, -1});
                };
                add(rec(K).node, M);
                int cur = K;
                // Climbs from K to the first record that is r itself or an ancestor of r, where
                // the two branches meet.
                while (!is_self_or_ancestor(cur, r)) {
                    const int p = parent(cur);
                    if (p < 0) break;
                    add(rec(p).node, rec(cur).node);
                    cur = p;
                }
                const int X = cur;
                add(M, node);
                // Climbs the other branch from r to the meeting point. For a square 0-1, 1-2, 2-3,
                // 3-0 the chord 2-3 gives 3-0, 0-1, 1-2, 2-3.
                for (int c = r; c != X && parent(c) >= 0; c = parent(c)) add(rec(c).node, rec(parent(c)).node);
                for (DwqbCellEntry& e : loop) {
                    // Loop entries are node pairs so far; each now gets the first line that joins
                    // its two nodes in either direction.
                    for (std::size_t j = 0; j < m.lines.size(); ++j) {
                        const DwqbLine& q = m.lines[j];
                        if ((q.start == e.a && q.end == e.b) || (q.start == e.b && q.end == e.a)) {
                            e.line = static_cast<int>(j);
                            break;
                        }
                    }
                    if (e.line < 0) Print_Log("Chaos: keine (Zell)-Linie gefunden!\n");
                }
                m.cell_loops.push_back(std::move(loop));
                rec(r).children.push_back(T);
            } else {
                const int t = used++;
                rec(t).node = M;
                rec(t).links = {r};
                record_of[static_cast<std::size_t>(M)] = t;
                rec(r).children.push_back(t);
            }
            if (rec(r).children.size() > static_cast<std::size_t>(kDwqbMaxLinks))
                return Fail_Topology("mehr als 50 Kinder", m.nodes[static_cast<std::size_t>(node)].number);
        }
    }
    m.n_cells = static_cast<int>(m.cell_loops.size());
    m.cell_flows.assign(m.cell_loops.size(), 0.0);
    return m.n_cells;
}

// Sets each counter to the number of links, which Dwqb_Next_Path_Start counts down to 1. Call it
// after Dwqb_Find_Cells and before the first start is asked for.
void Dwqb_Arm_Path_Walk() {
    for (DwqbTreeRecord& r : Dwqb_Model().tree) r.chord_counter = static_cast<int>(r.links.size());
}

// Nodes with counter 1 come first, with *line left at -1; then the chords, with their line. The
// node counters are not changed here, so the caller must lower them or the same node is answered
// again. -1 means no start is left.
int Dwqb_Next_Path_Start(int* line) {
    DwqbModel& m = Dwqb_Model();
    if (line) *line = -1;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].counter == 1) return static_cast<int>(i);
    for (DwqbTreeRecord& r : m.tree) {
        // Stops at 1 because links[0] is the tree parent and not a chord: with three links,
        // links[2] and links[1] are tried. The counter drops before the test, so a chord passed
        // over does not come up again.
        while (r.chord_counter > 1) {
            const int partner = r.links[static_cast<std::size_t>(r.chord_counter - 1)];
            --r.chord_counter;
            const int other = m.tree[static_cast<std::size_t>(partner)].node;
            for (std::size_t j = 0; j < m.lines.size(); ++j) {
                const DwqbLine& q = m.lines[j];
                // a chord already walked from a free end is passed over
                if (q.mark == 0 && ((q.start == r.node && q.end == other) || (q.start == other && q.end == r.node))) {
                    if (line) *line = static_cast<int>(j);
                    return r.node;
                }
            }
        }
    }
    return -1;
}

// Starts a walk along loop `path` from its first entry. A negative cell makes Dwqb_Next_Path_Line
// give the whole loop, otherwise the lines it shares with that cell.
void Dwqb_Set_Path(int path, int cell) {
    DwqbModel& m = Dwqb_Model();
    m.path_loop = path;
    m.path_cursor = 0;
    m.path_cell = cell;
}

int Dwqb_Next_Path_Line(int* sign) {
    DwqbModel& m = Dwqb_Model();
    if (sign) *sign = 0;
    if (m.path_loop < 0 || m.path_loop >= static_cast<int>(m.cell_loops.size())) return -1;
    const auto& path = m.cell_loops[static_cast<std::size_t>(m.path_loop)];
    if (m.path_cell < 0) {
        if (m.path_cursor >= path.size()) return -1;
        const DwqbCellEntry& e = path[m.path_cursor++];
        // Without a cell the sign compares the loop's direction with the line's own, from start to
        // end.
        if (sign) *sign = Dwqb_Cell_Entry_Sign(e);
        return e.line;
    }
    if (m.path_cell >= static_cast<int>(m.cell_loops.size())) return -1;
    const auto& cell = m.cell_loops[static_cast<std::size_t>(m.path_cell)];
    // Resumes after the last match. With a cell the sign compares the two loops: a shared line run
    // as 1-2 in one and 2-1 in the other gives -1.
    for (std::size_t i = m.path_cursor; i < path.size(); ++i) {
        for (const DwqbCellEntry& c : cell) {
            // Entries for which no line was found hold -1 and must not match each other.
            if (c.line < 0 || c.line != path[i].line) continue;
            m.path_cursor = i + 1;
            if (sign) *sign = path[i].a == c.a ? 1 : -1;
            return c.line;
        }
    }
    return -1;
}

int Dwqb_Cell_Entry_Sign(const DwqbCellEntry& e) {
    if (e.line < 0) return 0;
    return Dwqb_Model().lines[static_cast<std::size_t>(e.line)].start == e.a ? 1 : -1;
}

// Cleans up the corner where segment A runs into segment B, seen along the ray from (py, pz) to
// the start of B. At most one of the two segments is reduced to a point, and both then meet there.
void Dwqb_Trim_Outline_Corner(DwqbOutlineSegment& A, DwqbOutlineSegment& B, double py, double pz) {
    double dy = B.y1 - py, dz = B.z1 - pz;
    const double len = std::hypot(dy, dz);
    if (len > 0) {
        dy /= len;
        dz /= len;
    } else {
        // The start of B lies on the reference point, so there is no direction; any unit vector
        // keeps the tests defined.
        dy = 1;
        dz = 0;
    }
    auto cross = [](double uy, double uz, double vy, double vz) { return uy * vz - uz * vy; };
    // B starts behind the start of A. With the reference point (0, 0), B starting at (2, 0) and A
    // at (2, 1), the product is -1: A shrinks to (2, 1) and B starts there. The tolerance ignores
    // rounding.
    if (cross(dy, dz, B.y1 - A.y1, B.z1 - A.z1) < -1e-7) {
        B.y1 = A.y2 = A.y1;
        // B itself runs backwards, so it shrinks to its end point and A is drawn to that point.
        B.z1 = A.z2 = A.z1;
    } else if (cross(dy, dz, B.y2 - B.y1, B.z2 - B.z1) < -1e-7) {
        B.y1 = A.y2 = B.y2;
        B.z1 = A.z2 = B.z2;
    }
}

// Intersects a ray from the node with the line at offset w. On entry *v is the starting guess on
// the line; it is replaced only when the solution is found. Answers 1 when found, otherwise 0.
int Dwqb_Calc_Line_Node_Rot_Outline(int node, int line, double* v, double rho, double w) {
    DwqbModel& m = Dwqb_Model();
    if (node < 0 || line < 0 || !v) return 0;
    const DwqbNode& P = m.nodes[static_cast<std::size_t>(node)];
    const DwqbLine& l = m.lines[static_cast<std::size_t>(line)];
    const double len = l.geometry.length;
    DwqbIntersectionContext& c = Dwqb_Intersection_Context();
    // The ray is as long as the line and is turned by rho from the z axis: rho = 0 points along
    // +z, rho = pi/2 along -y. It is written into the shared intersection context, whose earlier
    // contents are lost.
    Dwqb_Set_Line_Geometry(P.y, P.z, P.y - len * std::sin(rho), P.z + len * std::cos(rho), 0, 0, 0, 0.001, &c.A);
    c.B = l.geometry;
    c.wA = 0;
    c.wB = w;
    c.tolerance = 1e-10;
    double u = 0, vv = *v;
    if (Dwqb_Solve_Outline_Intersection(&u, &vv, 0, *v)) {
        *v = vv;
        return 1;
    }
    Print_Log("_Calc_Line_Node_Rot_Outline: Schnittpunkt nicht gefunden: Knoten %d, Rot = %.3f, Linie %d\n", P.number,
              rho, l.number);
    return 0;
}
