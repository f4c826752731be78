// Outline mode of the thin-walled analysis: the section organised as a tree of
// parts (connected groups of wall lines) and line records, the shear chains
// that order every part's lines node to node, the visitors through which the
// later stages reach them, the point services on the wall outlines, the torsion
// constant of a wall line with its corner zones, the section values from area
// integrals, the warping integrals and their normalisation per part, and the
// final section values with the caller's given values.

#include "sections/thinwall_parts.h"

#include "base/counted_alloc.h"
#include "sections/thinwall_geometry.h"
#include "sections/thinwall_integrals.h"
#include "sections/thinwall_topology.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The one result buffer behind the free functions below. Its spans and raw pointers refer to its
// own vectors, so resizing one of these after a build leaves the tree pointing at released memory.
DwqbResultBuffer g_buffer;

// Takes the index into the model's line vector, not the `number` shown to the user, and does no
// range check.
DwqbLine& Part_Line(int i) { return Dwqb_Model().lines[static_cast<std::size_t>(i)]; }
DwqbNode& Part_Node(int i) { return Dwqb_Model().nodes[static_cast<std::size_t>(i)]; }


void Add_Range(std::array<double, dwqb_v::COUNT>& to, const std::array<double, dwqb_v::COUNT>& from, int first,
               int count) {
    for (int i = first; i < first + count; ++i) to[static_cast<std::size_t>(i)] += from[static_cast<std::size_t>(i)];
}

// ------------------------------------------------------------------ shear chains

struct ChainBuilder {
    // Slots are appended to the shared buffer, so the chains of successive parts lie one after the
    // other in `slots`.
    DwqbResultBuffer& b;
    std::span<DwqbPartNode*> lines;   // the part's line records in child order
    std::size_t first_slot = 0;
    std::vector<char> placed;         // by position in `lines`
    // Set by the first line that cannot be placed. It ends the loop in Build, and slots written up
    // to then stay.
    bool failed = false;

    int Line_At(std::size_t k) const { return lines[k]->line; }

    // A side counts only when it has a face index and that face is flagged as a cell; a face
    // without the flag is treated like no face.
    bool Has_Cell_Face(const DwqbLine& L, bool left) const {
        return left ? (L.left_face >= 0 && (L.left_flags & FACE_CELL)) : (L.right_face >= 0 && (L.right_flags & FACE_CELL));
    }
    // Identity of a cell as seen from a line: face index plus the 0x30 bits of that side's flags.
    // Two lines border the same cell only if both values agree.
    struct Face {
        int first = -1;
        int side = 0;
        bool operator==(const Face&) const = default;
    };
    // The closed-cell faces of a line (0, 1 or 2).
    std::vector<Face> Cell_Faces(const DwqbLine& L) const {
        std::vector<Face> f;
        if (Has_Cell_Face(L, true)) f.push_back({L.left_face, L.left_flags & 0x30});
        if (Has_Cell_Face(L, false)) f.push_back({L.right_face, L.right_flags & 0x30});
        return f;
    }
    static bool Shares(const std::vector<Face>& a, const std::vector<Face>& b) {
        for (const Face& x : a)
            for (const Face& y : b)
                if (x == y) return true;
        return false;
    }

    // Rates an unplaced line as a chain start when no node with a single open line end is
    // available; Build takes the lowest score. A line without cell faces gets 10000001, which puts
    // it behind lines that border cells. For the others k counts their own cell faces plus the
    // two-cell lines that share one of them.
    long Score(std::size_t cand) const {
        const DwqbLine& C = Part_Line(Line_At(cand));
        const std::vector<Face> cf = Cell_Faces(C);
        if (cf.empty()) return 10000001;
        long k = static_cast<long>(cf.size());
        for (std::size_t x = 0; x < lines.size(); ++x) {
            if (x == cand) continue;
            const std::vector<Face> xf = Cell_Faces(Part_Line(Line_At(x)));
            if (xf.size() != 2 || !Shares(xf, cf)) continue;
            // A two-cell line is not counted if an earlier two-cell line already shares a face
            // with both it and the candidate, so a run of walls between the same cells counts
            // once.
            bool shadowed = false;
            for (std::size_t e = 0; e < x && !shadowed; ++e) {
                if (e == cand) continue;
                const std::vector<Face> ef = Cell_Faces(Part_Line(Line_At(e)));
                shadowed = ef.size() == 2 && Shares(ef, xf) && Shares(ef, cf);
            }
            if (!shadowed) ++k;
        }
        // Example: one cell face and one two-cell neighbour give k = 2 and a score of 21. Once a
        // placed line borders that face the score is 1000021, so cells not yet touched by a chain
        // are started first.
        long score = 10 * k + 1;
        for (const Face& f : cf) {
            bool in_chain = false;
            for (std::size_t x = 0; x < lines.size() && !in_chain; ++x)
                if (placed[x]) {
                    const std::vector<Face> xf = Cell_Faces(Part_Line(Line_At(x)));
                    in_chain = std::find(xf.begin(), xf.end(), f) != xf.end();
                }
            if (in_chain) score += 1000000;
        }
        return score;
    }

    // Appends one slot; false when the line cannot be placed.
    bool Place(std::size_t k, int from_node, int flags) {
        DwqbLine& L = Part_Line(Line_At(k));
        // The walk enters the line at `from_node`; if that is not its start node, the slot is
        // marked as run backwards.
        const bool forward = L.start == from_node;
        DwqbNode& a = Part_Node(L.start);
        DwqbNode& e = Part_Node(L.end);
        // Checked before anything is changed, so a refused line leaves counters and slots as they
        // were. A node's counter is the number of line ends there that no chain has used yet.
        if (a.counter < 1 || e.counter < 1 || b.slots_used >= static_cast<int>(b.slots.size())) return false;
        --a.counter;
        --e.counter;
        DwqbShearSlot& s = b.slots[static_cast<std::size_t>(b.slots_used)];
        s.flags = flags | (forward ? DWQB_CHAIN_FORWARD : DWQB_CHAIN_BACKWARD);
        s.line = Line_At(k);
        // The line record points straight at its slot, so a flag added to the slot later, such as
        // the chain end, is seen through the record too.
        lines[k]->members = std::span<DwqbShearSlot>(&s, 1);
        ++b.slots_used;
        placed[k] = 1;
        return true;
    }

    void Fail(std::size_t k) {
        Print_Log("_Init_Result_Buffer: Linie %d kann nicht in Schub-Gruppe eingefuegt werden\n", Part_Line(Line_At(k)).number);
        failed = true;
    }

    // Follows lines from `node` for as long as the node reached has exactly one open line end. For
    // three lines in a row the counters 1, 2, 2, 1 fall to 0, 1, 2, 1 after the first line, so the
    // walk goes on through the second and third and gives one chain of three slots.
    void Walk(std::size_t k, int node, int start_flags) {
        int flags = start_flags;
        for (;;) {
            if (!Place(k, node, flags)) {
                Fail(k);
                return;
            }
            // The start and junction flags belong to the first slot of a chain only.
            flags = 0;
            const DwqbLine& L = Part_Line(Line_At(k));
            const int reached = L.start == node ? L.end : L.start;
            std::size_t next = lines.size();
            // Read after Place has used up the current line's end here. A count of 0 means a free
            // end or a closed ring; 2 or more means a branch, whose remaining lines are left to
            // later chains.
            if (Part_Node(reached).counter == 1) {
                for (std::size_t x = 0; x < lines.size(); ++x) {
                    const DwqbLine& X = Part_Line(Line_At(x));
                    if (!placed[x] && (X.start == reached || X.end == reached)) {
                        next = x;
                        break;
                    }
                }
            }
            if (next == lines.size()) break;
            k = next;
            node = reached;
        }
        // At least one slot was placed when this is reached, so the index is valid. A chain of one
        // line carries both the start and the end flag.
        b.slots[static_cast<std::size_t>(b.slots_used - 1)].flags |= DWQB_CHAIN_END;
    }

    // Adds chains until each line of the part has a slot. For three lines meeting in one node, the
    // first chain runs from an outer end to the centre and stops, since two ends remain open
    // there. The second starts at another outer end, finds one open end at the centre and
    // continues through the third line.
    void Build() {
        placed.assign(lines.size(), 0);
        while (!failed) {
            std::size_t start = lines.size();
            int node = -1, flags = DWQB_CHAIN_START;
            for (std::size_t k = 0; k < lines.size() && start == lines.size(); ++k) {
                if (placed[k]) continue;
                const DwqbLine& L = Part_Line(Line_At(k));
                // A count of 1 is a free end or a junction whose other lines are already walked.
                // Such starts come before scoring, in child order, and the line's start node is
                // tried first.
                if (Part_Node(L.start).counter == 1) node = L.start;
                else if (Part_Node(L.end).counter == 1) node = L.end;
                if (node >= 0) start = k;
            }
            if (start == lines.size()) {
                long best = 0;
                int best_counter = 0;
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    if (placed[k]) continue;
                    const long sc = Score(k);
                    const DwqbLine& L = Part_Line(Line_At(k));
                    for (int n : {L.start, L.end}) {
                        const int c = Part_Node(n).counter;
                        if (c < 1) continue;
                        // The lowest score wins, then the node with fewer open ends. Both
                        // comparisons are strict, so on a full tie the earlier line, and its start
                        // node before its end node, is kept and the order is reproducible.
                        if (start == lines.size() || sc < best || (sc == best && c < best_counter)) {
                            start = k;
                            node = n;
                            best = sc;
                            best_counter = c;
                        }
                    }
                }
                if (start == lines.size()) {
                    // Lines left whose nodes have no unwalked line end: they
                    // cannot be placed.
                    for (std::size_t k = 0; k < lines.size(); ++k)
                        if (!placed[k]) {
                            Fail(k);
                            break;
                        }
                    return;
                }
                // The counter was read before the walk uses up an end. A plain closed ring has two
                // open ends at its start node, so it gets this flag as well.
                if (best_counter >= 2) flags |= DWQB_CHAIN_JUNCTION;
            }
            Walk(start, node, flags);
            if (std::find(placed.begin(), placed.end(), 0) == placed.end()) return;
        }
    }
};

// ------------------------------------------------------------------ line integration

void Edge_To_Record(DwqbOutlineIntegrals& r, bool& first, double y1, double z1, double y2, double z2) {
    Dwqb_Add_Outline_Edge(r, first, y1, z1, y2, z2);
}

// Length of a segment: its chord, or the chords of its 2n pieces.
double Segment_Length(const DwqbOutlineSegment& s, DwqbOutlineIntegrals* r, bool* first) {
    // A straight segment is one chord, an arc 2n chords but at least one. With n = 2 there are
    // four pieces, ending at t = -0.5, 0, 0.5 and 1.
    const int m = (s.flags & SEG_ARC) ? std::max(1, 2 * s.n) : 1;
    double ya = 0, za = 0, len = 0;
    Dwqb_Segment_Point(-1, &s, &ya, &za);
    for (int i = 1; i <= m; ++i) {
        double yb = 0, zb = 0;
        const double t = i == m ? 1.0 : -1.0 + 2.0 * i / m;
        if (m == 1) {
            yb = s.y2;
            zb = s.z2;
            if (s.flags & SEG_ARC) Dwqb_Segment_Point(1, &s, &yb, &zb);
        } else {
            Dwqb_Segment_Point(t, &s, &yb, &zb);
        }
        // Each edge begins at the exact point where the previous one ended, so the pieces of an
        // arc leave no gap in the outline integrals. With `r` null only the length is formed.
        if (r) Edge_To_Record(*r, *first, ya, za, yb, zb);
        len += std::hypot(yb - ya, zb - za);
        ya = yb;
        za = zb;
    }
    return len;
}

}  // namespace

DwqbResultBuffer& Dwqb_Result_Buffer() { return g_buffer; }

// Puts each field back to its default, `capacity_limit` included, and invalidates the record and
// slot pointers handed out before.
void Reset_Dwqb_Result_Buffer() { g_buffer = DwqbResultBuffer{}; }

// Null until a build has got past its capacity check. After a failed chain build the root is still
// returned, with the parts reached so far.
DwqbPartNode* Dwqb_Part_Tree_Root() { return g_buffer.tree && !g_buffer.nodes.empty() ? &g_buffer.nodes[0] : nullptr; }

DwqbPartNode* Dwqb_All_Lines_Group() {
    return g_buffer.tree && g_buffer.nodes.size() > 1 ? &g_buffer.nodes[1] : nullptr;
}

// Expects the model's line index. The result is null without a tree, for an index outside the last
// build, and for a line that a failed build did not reach.
DwqbPartNode* Dwqb_Line_Record(int line) {
    if (!g_buffer.tree || line < 0 || line >= static_cast<int>(g_buffer.record_of_line.size())) return nullptr;
    return g_buffer.record_of_line[static_cast<std::size_t>(line)];
}

void Dwqb_Integrate_Line_Record(DwqbPartNode& rec) {
    namespace V = dwqb_v;
    // Clears the warping integrals along with the rest, so this has to run before warping values
    // are stored in the record. A record with an invalid line index ends up all zero.
    rec.v.fill(0.0);
    if (rec.line < 0 || rec.line >= static_cast<int>(Dwqb_Model().lines.size())) return;
    const DwqbLine& L = Part_Line(rec.line);
    const DwqbLineGeometry& g = L.geometry;
    // outline integrals and face lengths
    DwqbOutlineIntegrals r{};
    bool first = true;
    const bool start_joined = L.start_next >= 0 || L.start_prev >= 0;
    const bool end_joined = L.end_prev >= 0 || L.end_next >= 0;
    const bool right_cell = L.right_face >= 0 && (L.right_flags & FACE_CELL);
    const bool left_cell = L.left_face >= 0 && (L.left_flags & FACE_CELL);
    for (const DwqbOutlineSegment& s : L.outline) {
        if (!Dwqb_Segment_Used(s)) continue;
        const double len = Segment_Length(s, &r, &first);
        // Auxiliary lines still add their edges to the outline integrals, because the length call
        // comes first; only the face lengths are left out.
        if (rec.kind != DWQB_NODE_LINE) continue;
        const int slot = static_cast<int>(s.flags & 0xFFFFu);
        int face = 0;   // 1 right, 2 left
        // Slots 0 and 9 depend on the start joint, 4 and 5 on the end joint. At a joined end they
        // count for no face; at a free end the start pieces go to the right face and the end
        // pieces to the left. A free-start slot 9 of length 3 with no cell on the right adds 3 to
        // the open face length.
        if (slot == 0 || slot == 9) face = start_joined ? 0 : 1;
        else if (slot >= 1 && slot <= 3) face = 1;
        else if (slot == 4 || slot == 5) face = end_joined ? 0 : 2;
        else if (slot >= 6 && slot <= 8) face = 2;
        if (face == 0) continue;
        const bool cell = face == 1 ? right_cell : left_cell;
        rec.v[cell ? V::CELL_FACE_LENGTH : V::OPEN_FACE_LENGTH] += len;
    }
    // Copied by position, so the first 14 entries of `dwqb_v` must keep the order of the outline
    // integral record.
    for (int i = 0; i < 14; ++i) rec.v[static_cast<std::size_t>(i)] = r[static_cast<std::size_t>(i)];
    rec.v[V::T_MIN] = std::min(L.t1, L.t2);
    rec.v[V::T_MAX] = std::max(L.t1, L.t2);
    // centre-line integrals of the whole line
    double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0, Iyz = 0;
    Dwqb_Line_Centre_Integrals(&L, &A, &Sy, 1.0, &Sz, &Iyy, &Izz, &Iyz);
    rec.v[V::A2] = A;
    rec.v[V::Y2] = Sy;
    rec.v[V::Z2] = Sz;
    rec.v[V::YY2] = Iyy;
    rec.v[V::YZ2] = Iyz;
    rec.v[V::ZZ2] = Izz;
    // third-order wall integrals with the linear thickness
    const int pieces = g.n_arc == 0 ? 1 : std::clamp(g.n_arc, 1, 4);
    double yyy = 0, yyz = 0, yzz = 0, zzz = 0;
    for (int k = 1; k <= pieces; ++k)
        for (int j = 0; j < 5; ++j) {
            // Maps the Gauss point into piece k of the range -1 to 1. With two pieces the centres
            // are -0.5 and 0.5 and the offsets are halved.
            const double u = (2.0 * k - 1) / pieces - 1 + DWQB_GAUSS5_X[j] / pieces;
            double y = 0, z = 0;
            Dwqb_Geometry_Point(u, 0, &g, &y, &z);
            const double f = DWQB_GAUSS5_W[j] / pieces * 2 * (g.h0 + g.h1 * u) * g.length;
            yyy += f * y * y * y;
            yyz += f * y * y * z;
            yzz += f * y * z * z;
            zzz += f * z * z * z;
        }
    rec.v[V::YYY2] = yyy;
    rec.v[V::YYZ2] = yyz;
    rec.v[V::YZZ2] = yzz;
    rec.v[V::ZZZ2] = zzz;
    // torsion terms
    const double tm = (L.t1 + L.t2) / 2, dt = L.t2 - L.t1;
    // Exact integral of t³/3 for a thickness that varies linearly. With t1 = 1, t2 = 3 and length
    // 6, tm and dt are both 2, giving 6 · 2 · (4 + 1) / 3 = 20; the mean thickness alone would
    // give 16.
    rec.v[V::OPEN_TORSION] = g.length * tm * (tm * tm + dt * dt / 4) / 3;
    Dwqb_Line_Torsion_Constant(&L, &rec.v[V::ZONE_TORSION]);
}

// Rebuilds the tree from the model: one group per part, one record per line, the shear chains,
// then the line integrals. Node counters, part labels and line geometry of the model must be up to
// date before the call.
int Dwqb_Init_Result_Buffer() {
    DwqbResultBuffer& b = g_buffer;
    DwqbModel& m = Dwqb_Model();
    b.tree = false;
    b.error = 0;
    b.parts = b.lines = b.slots_used = 0;
    const int L = static_cast<int>(m.lines.size());
    std::vector<int> reps;
    for (int i = 0; i < L; ++i)
        if (m.lines[static_cast<std::size_t>(i)].part_label == i) reps.push_back(i);
    const int P = static_cast<int>(reps.size());
    // Layout: root, all-lines group, parts, lines. Two parts and five lines take 9 records, with
    // the parts at 2 and 3 and the lines from 4 to 8.
    const std::size_t records = 2 + static_cast<std::size_t>(P) + static_cast<std::size_t>(L);
    // A negative limit means no limit. On this return `tree` is already false, so the accessors
    // give null rather than the previous tree.
    if (b.capacity_limit >= 0 && records > static_cast<std::size_t>(b.capacity_limit)) {
        b.error = DWQB_ERR_RESULT_BUFFER;
        return b.error;
    }
    // The records only grow; pointers into them are rebuilt below.
    if (b.nodes.size() < records) b.nodes.resize(records);
    if (b.pointers.size() < static_cast<std::size_t>(P + L)) b.pointers.resize(static_cast<std::size_t>(P + L));
    if (b.slots.size() < static_cast<std::size_t>(L)) b.slots.resize(static_cast<std::size_t>(L));
    b.record_of_line.assign(static_cast<std::size_t>(L), nullptr);
    for (std::size_t i = 0; i < records; ++i) b.nodes[i] = DwqbPartNode{};
    std::fill(b.pointers.begin(), b.pointers.end(), nullptr);
    std::fill(b.slots.begin(), b.slots.end(), DwqbShearSlot{});
    // The chain builder counts these down, so each build must start again from the full use
    // counts.
    for (DwqbNode& n : m.nodes) n.counter = n.use_count;

    DwqbPartNode& root = b.nodes[0];
    DwqbPartNode& all = b.nodes[1];
    root.kind = all.kind = DWQB_NODE_GROUP;
    DwqbPartNode** part_ptrs = b.pointers.data();
    DwqbPartNode** line_ptrs = b.pointers.data() + P;
    root.children = std::span<DwqbPartNode*>(part_ptrs, 0);
    b.tree = true;
    bool failed = false;
    for (int rep : reps) {
        if (b.parts >= P) {
            failed = true;
            break;
        }
        DwqbPartNode& part = b.nodes[2 + static_cast<std::size_t>(b.parts)];
        part.kind = DWQB_NODE_GROUP;
        part_ptrs[b.parts++] = &part;
        const int first_line = b.lines;
        for (int i = 0; i < L && !failed; ++i) {
            if (m.lines[static_cast<std::size_t>(i)].part_label != rep) continue;
            if (b.lines >= L) {
                failed = true;
                break;
            }
            DwqbPartNode& rec = b.nodes[2 + static_cast<std::size_t>(P) + static_cast<std::size_t>(b.lines)];
            rec.kind = Dwqb_Get_Line_Class(&m.lines[static_cast<std::size_t>(i)]) == 1 ? DWQB_NODE_AUX_LINE : DWQB_NODE_LINE;
            rec.included = 1;
            rec.line = i;
            // Line pointers are stored part by part, which makes each part's children one
            // contiguous span and lets the all-lines group cover them all with a single span.
            line_ptrs[b.lines++] = &rec;
            b.record_of_line[static_cast<std::size_t>(i)] = &rec;
        }
        part.children = std::span<DwqbPartNode*>(line_ptrs + first_line, static_cast<std::size_t>(b.lines - first_line));
        const int first_slot = b.slots_used;
        ChainBuilder chains{b, part.children, 0, {}, false};
        if (!failed) chains.Build();
        part.members = std::span<DwqbShearSlot>(b.slots.data() + first_slot, static_cast<std::size_t>(b.slots_used - first_slot));
        if (failed || chains.failed) {
            failed = true;
            break;
        }
    }
    root.children = std::span<DwqbPartNode*>(part_ptrs, static_cast<std::size_t>(b.parts));
    if (failed) {
        // The part tree stays as far as it was built; no line is integrated.
        all.children = {};
        all.members = {};
        b.error = DWQB_ERR_SHEAR_CHAIN;
        return b.error;
    }
    all.children = std::span<DwqbPartNode*>(line_ptrs, static_cast<std::size_t>(b.lines));
    all.members = std::span<DwqbShearSlot>(b.slots.data(), static_cast<std::size_t>(b.slots_used));
    // Unlike a failed chain, a count mismatch keeps the tree, and the lines that were recorded are
    // still integrated; the caller sees it through the error code.
    if (b.parts != P || b.lines != L || b.slots_used != L) {
        Print_Log("_Init_Result_Buffer: (%d Teile, %d Linien, %d Schub-Linien) != (%d Teile, %d Linien, %d Schub-Linien)\n",
                  b.parts, b.lines, b.slots_used, P, L, L);
        b.error = DWQB_ERR_SHEAR_CHAIN;
    }
    for (DwqbPartNode* rec : all.children)
        if (rec && rec->included == 1 && rec->is_line()) Dwqb_Integrate_Line_Record(*rec);
    return b.error;
}

// ------------------------------------------------------------------ walkers

int Visit_Section_Part_Tree(DwqbPartNode* group, const DwqbPartVisitor& v) {
    // Runs group_pre, the children, the shear slots, then group_post. A callback that returns 0
    // ends the visit at once, without group_post, and the 0 is passed up. Both group callbacks
    // receive `user2`.
    if (!group || !group->is_group()) return 0;
    if (v.group_pre && !v.group_pre(group, v.user2)) return 0;
    if (v.child)
        for (DwqbPartNode* c : group->children)
            if (c && !v.child(c, c->kind, v.user3)) return 0;
    if (v.member)
        for (DwqbShearSlot& s : group->members)
            if (!v.member(&s, v.user4)) return 0;
    return v.group_post ? v.group_post(group, v.user2) : 1;
}

// Visits the parts under the root, not the all-lines group, so a line is not met twice. A 0 can
// mean that there is no tree or that a callback stopped the walk, and root_post is skipped in both
// cases.
int Dwqb_Visit_Part_Tree(const DwqbPartVisitor& v) {
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    if (!root) return 0;
    if (v.root_pre && !v.root_pre(root, v.user1)) return 0;
    if (v.group_pre || v.child || v.member || v.group_post) {
        for (DwqbPartNode* part : root->children) {
            if (!part) continue;
            if (!part->is_group()) return 0;
            if (!Visit_Section_Part_Tree(part, v)) return 0;
        }
    }
    return v.root_post ? v.root_post(root, v.user1) : 1;
}

void Dwqb_Sum_Group_Integrals(DwqbPartNode* group) {
    namespace V = dwqb_v;
    if (!group || !group->is_group()) return;
    // Starting from zero makes the sum repeatable, but it also wipes the group's warping sums, so
    // those have to be added afterwards.
    group->v.fill(0.0);
    bool first = true;
    for (DwqbPartNode* c : group->children) {
        if (!c) continue;
        if (c->is_group()) Dwqb_Sum_Group_Integrals(c);
        // Auxiliary lines have no share in the outline integrals and the extents; the centre-line
        // and torsion sums below do include them.
        if (c->kind != DWQB_NODE_AUX_LINE) {
            Add_Range(group->v, c->v, V::A, 10);
            // The first child is copied because the cleared zeros would take part in the
            // comparison: children with Y_MIN 20 and 35 would otherwise give 0 instead of 20.
            if (first) {
                for (int i = V::Y_MIN; i <= V::T_MAX; ++i) group->v[static_cast<std::size_t>(i)] = c->v[static_cast<std::size_t>(i)];
                first = false;
            } else {
                group->v[V::Y_MIN] = std::min(group->v[V::Y_MIN], c->v[V::Y_MIN]);
                group->v[V::Z_MIN] = std::min(group->v[V::Z_MIN], c->v[V::Z_MIN]);
                group->v[V::T_MIN] = std::min(group->v[V::T_MIN], c->v[V::T_MIN]);
                group->v[V::Y_MAX] = std::max(group->v[V::Y_MAX], c->v[V::Y_MAX]);
                group->v[V::Z_MAX] = std::max(group->v[V::Z_MAX], c->v[V::Z_MAX]);
                group->v[V::T_MAX] = std::max(group->v[V::T_MAX], c->v[V::T_MAX]);
            }
        }
        Add_Range(group->v, c->v, V::A2, 10);
        Add_Range(group->v, c->v, V::OPEN_TORSION, 1);
        Add_Range(group->v, c->v, V::ZONE_TORSION, 3);
    }
}

// Adds to what the group already holds, so the range from W on must be zero beforehand, as
// Dwqb_Sum_Group_Integrals leaves it. A second call without that doubles the sums.
void Dwqb_Sum_Group_Warping(DwqbPartNode* group) {
    if (!group || !group->is_group()) return;
    for (DwqbPartNode* c : group->children) {
        if (!c) continue;
        if (c->is_group()) Dwqb_Sum_Group_Warping(c);
        Add_Range(group->v, c->v, dwqb_v::W, 7);
    }
}

int Dwqb_Count_Line_Members(DwqbShearSlot* member, void* counter) {
    if (member && counter && member->line >= 0) ++*static_cast<int*>(counter);
    return 1;
}

// Member callback that counts slots until it meets the queried line, then returns 0 to stop the
// walk.
int Dwqb_Member_Code(DwqbShearSlot* member, void* query) {
    if (!member || !query) return 1;
    DwqbMemberQuery& q = *static_cast<DwqbMemberQuery*>(query);
    if (member->line != q.line) {
        ++q.position;
        return 1;
    }
    const int f = member->flags;
    q.sign = (f & DWQB_CHAIN_BACKWARD) ? -1 : 1;
    // Position counted from 1, plus the value of bits 17 and 18 in the thousands, plus 10000 at a
    // junction start, negative when run backwards. With four slots passed, bit value 1, a junction
    // and a backward run, the code is -11005.
    int code = q.position + 1 + 1000 * ((f >> 17) & 3);
    if (f & DWQB_CHAIN_JUNCTION) code += 10000;
    q.code = (f & DWQB_CHAIN_BACKWARD) ? -code : code;
    return 0;
}

// For an unknown number both the result and `side` are 0. If the line exists but has no slot, the
// result is the number of slots passed and `side` is 1.
int Dwqb_Line_Member_Code(int number, int* side) {
    if (side) *side = 0;
    const DwqbLine* line = Dwqb_Find_Line(number);
    if (!line) return 0;
    DwqbMemberQuery query;
    query.line = static_cast<int>(line - Dwqb_Model().lines.data());
    DwqbPartVisitor visitor;
    visitor.member = Dwqb_Member_Code;
    visitor.user4 = &query;
    // The return value is of no use here, since finding the line also ends the walk with 0.
    Dwqb_Visit_Part_Tree(visitor);
    // The member step leaves a sign only on the member of this line.
    const bool met = query.sign != 0;
    if (side) *side = met ? query.sign : 1;
    return met ? query.code : query.position;
}

int Dwqb_Compare_Int(const void* a, const void* b) {
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    // Comparing instead of subtracting avoids overflow for values far apart.
    return (x > y) - (x < y);
}

void Dwqb_Add_Weighted_To_Tree(DwqbWeightedRecord& record, const double given[4]) {
    if (!given) return;
    // Each record uses its own weight; weights are not multiplied down the tree. With given[0] =
    // 10, a record of weight 2 gains 20 and its sub-record of weight 3 gains 30.
    for (std::size_t i = 0; i < 4; ++i) record.r[i] += record.weight * given[i];
    for (DwqbWeightedRecord& s : record.sub) Dwqb_Add_Weighted_To_Tree(s, given);
}

// Adds the leaves' values to `target`, with the moments taken about (y0, z0). The caller must
// clear `target` and `out` first.
void Dwqb_Sum_Tree_About(double target[12], double* out, const DwqbWeightedRecord& record, double y0, double z0) {
    if (!target) return;
    // A record with sub-records passes on only their values; its own are not added, which would
    // count them twice.
    if (!record.sub.empty()) {
        for (const DwqbWeightedRecord& s : record.sub) Dwqb_Sum_Tree_About(target, out, s, y0, z0);
        return;
    }
    const auto& r = record.r;   // r[0] = r1 ... r[11] = r12
    const double dy = r[0] - y0, dz = r[1] - z0;
    const int plain[8] = {2, 3, 4, 5, 6, 7, 9, 10};
    for (int i = 0; i < 8; ++i) target[i] += r[static_cast<std::size_t>(plain[i])];
    // Transfer from the leaf's point (r[0], r[1]) to (y0, z0). With the point (4, 3) and the
    // reference (1, 2), dy = 3 and dz = 1, so r[4] = 10 and r[2] = 6 add 24.
    target[8] += dy * r[4] - dz * r[2];
    target[9] += dy * r[5] - dz * r[3];
    target[10] += dy * r[7] - dz * r[6];
    target[11] += r[8] + dy * r[10] - dz * r[9];
    if (out) *out += r[11];
}

// Member callback that subtracts the constant `a` from a line's warping ordinate and updates the
// integrals without integrating again. Each call shifts once more, and group sums are not touched,
// so they must be formed anew afterwards.
int Dwqb_Shift_Line_Warping(DwqbShearSlot* member, void* context) {
    namespace V = dwqb_v;
    if (!member || !context) return 1;
    DwqbPartNode* R = Dwqb_Line_Record(member->line);
    if (!R) return 1;
    const DwqbWarpShift& c = *static_cast<const DwqbWarpShift*>(context);
    const double a = c.a;
    R->samples.warp_start -= a;
    R->samples.warp_end -= a;
    R->samples.pole_u = c.u;
    R->samples.pole_v = c.v;
    auto& v = R->v;
    // Must come before W is changed, as it needs the old value. With A2 = 2, W = 6, WW = 20 and a
    // = 3, WW becomes 20 + 3 · (6 - 12) = 2 and W then becomes 0.
    v[V::WW] += a * (a * v[V::A2] - 2 * v[V::W]);
    v[V::W] -= a * v[V::A2];
    v[V::WY] -= a * v[V::Y2];
    v[V::WZ] -= a * v[V::Z2];
    v[V::WYY] -= a * v[V::YY2];
    v[V::WYZ] -= a * v[V::YZ2];
    v[V::WZZ] -= a * v[V::ZZ2];
    return 1;
}
