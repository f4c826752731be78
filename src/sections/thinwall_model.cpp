// The thin-walled section model: nodes on the walls' centre lines and wall
// lines (straight or circular arcs, thickness varying linearly) between two
// nodes.

#include "sections/thinwall_model.h"

#include "sections/thinwall_geometry.h"
#include "sections/thinwall_topology.h"
#include "sections/thinwall_triangulated.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Holds the one section model of the program and the functions that fill, summarise, search,
// measure and move it. A section begins with a reset, then come the nodes, then the lines, because
// a line looks up its end nodes at the moment it is added. Lines keep node indices, so nodes must
// not be reordered or removed while lines exist. The coordinate conversions and the extents also
// read `Dwqb_Section_Values`, so their answers depend on whether a calculation has filled that
// record.
int Dwqb_Exact_Wall_Strips = 0;
int Dwqb_Force_Triangulation = 0;

// The model is built on the first call, so it can be used from other static initialisers; every
// caller works on the same object.
DwqbModel& Dwqb_Model() {
    static DwqbModel model;
    return model;
}

void Dwqb_Reset_Model() {
    DwqbModel& m = Dwqb_Model();
    // clear() keeps the capacity: the records are reused by the next section
    m.nodes.clear();
    m.lines.clear();
    m.cache_number = 0;
    // The cache is matched by line number and index range alone, so a left-over entry could return
    // a wrong line of the next section that reuses the number.
    m.cache_line = -1;
    m.state = 0;
    m.cell_loops.clear();
    m.cell_flows.clear();
    m.n_cells = 0;
    m.path_cell = -1;
    m.path_loop = -1;
    m.path_cursor = 0;
    Dwqb_Reset_Tsg_State();
}

void Dwqb_Init_Definition() {
    Dwqb_Reset_Model();
    DwqbModel& m = Dwqb_Model();
    m.description = DwqbSectionDescription{};
    // With zeroed extents `Dwqb_Get_Section_Extents` measures the new model instead of returning
    // the box of the previous section.
    Dwqb_Section_Values = DwqbSectionValuesRecord{};
}

// Numbers are not checked for duplicates. Appending may move the vector, so pointers and
// references to nodes do not survive this call, while indices do.
int Dwqb_Add_Node(int number, double y, double z) {
    DwqbModel& m = Dwqb_Model();
    DwqbNode n;
    n.number = number;
    n.y = y;
    n.z = z;
    m.nodes.push_back(n);
    return static_cast<int>(m.nodes.size()) - 1;
}

// Resolves the two node numbers to indices and builds the geometry from the nodes' current
// coordinates. The line is stored even when a node is missing: that end stays -1, `has_geometry`
// stays false and the model state takes the error, so code that walks the lines must test the
// indices first.
void Dwqb_Add_Line(int number, int line_class, int start_node, int end_node, const DwqbLineInput* input) {
    DwqbModel& m = Dwqb_Model();
    DwqbLine L;
    L.number = number;
    L.line_class = line_class;
    // A null input means a straight line of zero thickness.
    const DwqbLineInput in = input ? *input : DwqbLineInput{};
    L.t1 = in.t1;
    L.t2 = in.t2;
    L.ends = {in.angle_start, in.angle_end, in.r_start_left, in.r_start_right, in.r_end_left, in.r_end_right};
    L.t = (in.t1 + in.t2) / 2;
    // The search runs through the whole list, so with duplicate node numbers the last match
    // becomes the end, and each match has its use count raised.
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        DwqbNode& n = m.nodes[i];
        if (n.number == start_node) {
            L.start = static_cast<int>(i);
            ++n.use_count;
        }
        // Tested separately from the start node: a line whose two ends are the same node counts
        // twice there.
        if (n.number == end_node) {
            L.end = static_cast<int>(i);
            ++n.use_count;
        }
    }
    if (L.start >= 0 && L.end >= 0) {
        const DwqbNode& a = m.nodes[static_cast<std::size_t>(L.start)];
        const DwqbNode& b = m.nodes[static_cast<std::size_t>(L.end)];
        Dwqb_Set_Line_Geometry(a.y, a.z, b.y, b.z, in.rise, in.t1, in.t2, 0.001, &L.geometry);
        L.has_geometry = true;
    } else {
        m.state = DWQB_ERR_UNKNOWN_NODE;
    }
    m.lines.push_back(L);
}

void Dwqb_Add_Line_Constant(int number, int start_node, int end_node, double t) {
    DwqbLineInput in;
    in.t1 = in.t2 = t;
    Dwqb_Add_Line(number, 0, start_node, end_node, &in);
}

// Copies the model into the fixed arrays of 100 entries, narrowing coordinates and thicknesses to
// float. With 101 nodes the first 100 are written but both counts stay 0, so readers must go by
// the counts; with 101 lines the first 100 are kept, `n_lines` is 100 and the result is 1.
int Dwqb_Fill_Description() {
    DwqbModel& m = Dwqb_Model();
    DwqbSectionDescription& d = m.description;
    d.overflow = false;
    d.n_nodes = 0;
    d.n_lines = 0;
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        // Set for every node, also beyond the limit, because analyses overwrite this field as a
        // mark and need it restored to the list position.
        m.nodes[i].index = static_cast<int>(i);
        if (i < 100) {
            d.node_number[i] = m.nodes[i].number;
            d.node_y[i] = static_cast<float>(m.nodes[i].y);
            d.node_z[i] = static_cast<float>(m.nodes[i].z);
        }
    }
    if (m.nodes.size() > 100) {
        // the line summary would refer to nodes beyond the arrays
        d.overflow = true;
        return 1;
    }
    d.n_nodes = static_cast<int>(m.nodes.size());
    const std::size_t n = std::min<std::size_t>(m.lines.size(), 100);
    for (std::size_t i = 0; i < n; ++i) {
        const DwqbLine& L = m.lines[i];
        d.line_number[i] = L.number;
        // These are indices into the node arrays, not the caller's node numbers; -1 stands for an
        // end that was not found.
        d.line_start[i] = L.start;
        d.line_end[i] = L.end;
        d.line_t[i] = static_cast<float>(L.t);
    }
    d.n_lines = static_cast<int>(n);
    if (m.lines.size() > 100) {
        d.overflow = true;
        return 1;
    }
    return 0;
}

int Dwqb_Get_Line_Class(const DwqbLine* line) { return line ? line->line_class : 0; }

// Only shifts, without turning: system 1 is measured from (ys, zs), system 2 from (yM, zM), system
// 0 is the input system. With ys = 50, y = 10 in system 1 gives 60. An unknown system returns 0,
// yet the outputs still receive the unchanged coordinates.
int Dwqb_To_Input_System(int system, double y, double z, double* out_y, double* out_z) {
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    int ok = 1;
    if (system == 1) {
        y += S.ys;
        z += S.zs;
    } else if (system == 2) {
        y += S.yM;
        z += S.zM;
    } else if (system != 0) {
        ok = 0;
    }
    if (out_y) *out_y = y;
    if (out_z) *out_z = z;
    return ok;
}

// System 1 counts from the principal axes, so alpha is added. Any system other than 0 and 1,
// including 2, returns 0 and passes the angle through unchanged.
int Dwqb_Angle_To_Input_System(int system, double angle, double* out) {
    int ok = 1;
    if (system == 1) angle += Dwqb_Section_Values.alpha;
    else if (system != 0) ok = 0;
    if (out) *out = angle;
    return ok;
}

// ------------------------------------------------------------------ requests

namespace {

template <class T>
int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The order is consistent but not numeric: the sign bit is the highest bit, so negative values
// come after positive ones, and 0.0 and -0.0 count as different.
int Compare_Floats(const float* a, const float* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // bitwise order of the values, so that a NaN equals itself
        std::uint32_t x, y;
        std::memcpy(&x, &a[i], 4);
        std::memcpy(&y, &b[i], 4);
        if (x != y) return Order(x, y);
    }
    return 0;
}

}  // namespace

// The first difference decides, in the order values, shape word, extension.
int Dwqb_Compare_Request(const SteelSectionRequest* a, const SteelSectionRequest* b) {
    if (!a && !b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    if (int c = Compare_Floats(a->values.data(), b->values.data(), a->values.size())) return c;
    if (int c = Order(a->shape_word, b->shape_word)) return c;
    return Compare_Floats(a->extension.data(), b->extension.data(), a->extension.size());
}

int Dwqb_Copy_Request(SteelSectionRequest* dst, const SteelSectionRequest* src) {
    if (!dst || !src) return 0;
    *dst = *src;
    return 1;
}

void Dwqb_Free_Request(SteelSectionRequest*) {}

// ------------------------------------------------------------------ lookups

DwqbLine* Dwqb_Find_Line(int number) {
    DwqbModel& m = Dwqb_Model();
    // A hit skips the search. The returned pointer is valid only until the next line is added,
    // since the vector may then move.
    if (m.cache_line >= 0 && m.cache_line < static_cast<int>(m.lines.size()) && m.cache_number == number)
        return &m.lines[static_cast<std::size_t>(m.cache_line)];
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
        if (m.lines[i].number == number) {
            m.cache_line = static_cast<int>(i);
            m.cache_number = number;
            return &m.lines[i];
        }
    }
    return nullptr;
}

const DwqbOutlineSegment* Dwqb_Find_Line_Outline(int number) {
    DwqbLine* L = Dwqb_Find_Line(number);
    return L ? L->outline.data() : nullptr;
}

namespace {

// Leaves the cache of `Dwqb_Find_Line` as it is, so these read-only queries do not displace its
// entry.
DwqbLine* Find_Uncached(int number) {
    for (DwqbLine& L : Dwqb_Model().lines)
        if (L.number == number) return &L;
    return nullptr;
}

}  // namespace

int Dwqb_Get_Line_Warping(int number, double* start, double* end) {
    const DwqbLine* L = Find_Uncached(number);
    if (!L) return 0;
    if (start) *start = L->omega_start;
    if (end) *end = L->omega_end;
    return 1;
}

// `start_free` receives `strand_first_flip` and `reversed` receives `strand_last_flip`. Any output
// may be null; for an unknown number nothing is written.
int Dwqb_Get_Line_Strand(int number, int* kind, int* first, int* start_free, double* start_reduction, int* last,
                         int* reversed, double* end_reduction, double* width, double* mean_thickness) {
    const DwqbLine* L = Find_Uncached(number);
    if (!L) return 0;
    if (kind) *kind = L->strand_kind;
    if (first) *first = L->strand_first;
    if (start_free) *start_free = L->strand_first_flip;
    if (start_reduction) *start_reduction = L->reduction_start;
    if (last) *last = L->strand_last;
    if (reversed) *reversed = L->strand_last_flip;
    if (end_reduction) *end_reduction = L->reduction_end;
    if (width) *width = L->strand_width;
    if (mean_thickness) *mean_thickness = L->strand_mean_thickness;
    return 1;
}

// Returns 0 when the stored extents are used and 1 when they are measured from the model. Measured
// extents are not stored, and an empty model gives four zeros.
int Dwqb_Get_Section_Extents(double* y_min, double* z_min, double* y_max, double* z_max) {
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    auto put = [&](double a, double b, double c, double d) {
        if (y_min) *y_min = a;
        if (z_min) *z_min = b;
        if (y_max) *y_max = c;
        if (z_max) *z_max = d;
    };
    if (S.ymin < S.ymax && S.zmin < S.zmax) {
        put(S.ymin, S.zmin, S.ymax, S.zmax);
        return 0;
    }
    DwqbModel& m = Dwqb_Model();
    double a = 0, b = 0, c = 0, d = 0;
    bool first = true;
    auto widen = [&](double y, double z) {
        // The first point sets all four limits; starting from the zeros would pull the origin into
        // the box.
        if (first) {
            a = c = y;
            b = d = z;
            first = false;
        }
        a = std::min(a, y);
        c = std::max(c, y);
        b = std::min(b, z);
        d = std::max(d, z);
    };
    if ((m.description.options & DWQB_OPT_OUTLINE) || Dwqb_Force_Triangulation) {
        // the points of the used outline segments
        Dwqb_Winged_Edge_Structure();
        Dwqb_Set_Line_Outlines();
        for (const DwqbLine& L : m.lines)
            for (const DwqbOutlineSegment& seg : L.outline) {
                if (!(seg.flags & SEG_DEFINED) || (seg.flags & SEG_UNSET)) continue;
                widen(seg.y1, seg.z1);
                widen(seg.y2, seg.z2);
                // The end points bound a straight segment, but an arc can bulge beyond them, so
                // interior points are sampled too. For n = 4 there are 8 steps and 7 interior
                // points, from -0.75 to 0.75; n = 0 gives none.
                if (!(seg.flags & SEG_ARC)) continue;
                const int steps = std::max(1, 2 * seg.n);
                for (int i = 1; i < steps; ++i) {
                    const double s_ = -1 + 2.0 * i / steps;
                    double y, z;
                    if (seg.parent >= 0) {
                        // a face of an arc wall: along the wall at the interpolated coordinates
                        const double f = (s_ + 1) / 2;
                        Dwqb_Geometry_Point(seg.u1 + f * (seg.u2 - seg.u1), seg.w1 + f * (seg.w2 - seg.w1),
                                            &m.lines[static_cast<std::size_t>(seg.parent)].geometry, &y, &z);
                    } else {
                        DwqbLineGeometry g;
                        Dwqb_Set_Line_Geometry(seg.y1, seg.z1, seg.y2, seg.z2, seg.rise, 0, 0, 0.001, &g);
                        Dwqb_Geometry_Point(s_, 0, &g, &y, &z);
                    }
                    widen(y, z);
                }
            }
        put(a, b, c, d);
        return 1;
    }
    for (const DwqbLine& L : m.lines) {
        if (L.start < 0 || L.end < 0) continue;
        const DwqbNode& p = m.nodes[static_cast<std::size_t>(L.start)];
        const DwqbNode& q = m.nodes[static_cast<std::size_t>(L.end)];
        // Half the mean thickness is laid off at right angles to the chord. For dy = 60, dz = 80
        // and t = 10 the offsets are oy = 4 and oz = 3. The rise of an arc does not enter here,
        // and a line of zero length is widened by h in both directions.
        const double dy = q.y - p.y, dz = q.z - p.z, len = std::hypot(dy, dz), h = L.t / 2;
        const double oy = len > 0 ? std::fabs(dz * h / len) : std::fabs(h);
        const double oz = len > 0 ? std::fabs(dy * h / len) : std::fabs(h);
        if (first) {
            a = c = p.y;
            b = d = p.z;
            first = false;
        }
        for (const DwqbNode* n : {&p, &q}) {
            a = std::min(a, n->y - oy);
            c = std::max(c, n->y + oy);
            b = std::min(b, n->z - oz);
            d = std::max(d, n->z + oz);
        }
    }
    put(a, b, c, d);
    return 1;
}

// Shifts first and then turns about the input origin by `shift[2]` in radians: (1, 0) with shift
// (1, 0) and a quarter turn ends at (0, 2). All nodes must be moved before the lines are rebuilt
// from them.
int Dwqb_Move_Section(const double shift[3]) {
    DwqbModel& m = Dwqb_Model();
    const double c = std::cos(shift[2]), s = std::sin(shift[2]);
    for (DwqbNode& n : m.nodes) {
        const double y = n.y + shift[0], z = n.z + shift[1];
        n.y = c * y - s * z;
        n.z = s * y + c * z;
    }
    for (DwqbLine& L : m.lines) {
        if (L.start < 0 || L.end < 0) continue;
        const DwqbNode& a = m.nodes[static_cast<std::size_t>(L.start)];
        const DwqbNode& b = m.nodes[static_cast<std::size_t>(L.end)];
        // A rigid motion leaves the rise unchanged, so it is carried over while the
        // position-dependent values are formed anew.
        Dwqb_Set_Line_Geometry(a.y, a.z, b.y, b.z, L.geometry.rise, L.t1, L.t2, 0.001, &L.geometry);
    }
    return 1;
}

// The coordinates are stored even when `given` is false, so `pole_given` must be tested before
// they are used.
void Dwqb_Set_First_Pass_Pole(bool given, double y, double z) {
    DwqbModel& m = Dwqb_Model();
    m.pole_given = given;
    m.pole_y = y;
    m.pole_z = z;
}
