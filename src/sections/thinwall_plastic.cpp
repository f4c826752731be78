// Plastic section values of a thin-walled section: the equal-area axes, the
// plastic moduli and the strands of its plates.

#include "sections/thinwall_analysis.h"

#include <algorithm>
#include <cmath>

namespace {

// Area on the positive and the negative side of the axis coordinate = p,
// with the coordinate of a node taken by `coord`.
template <class C>
void Split_Areas(double p, C coord, double& pos, double& neg) {
    const DwqbModel& m = Dwqb_Model();
    pos = neg = 0;
    for (const DwqbLine& L : m.lines) {
        const double a = coord(L.start), b = coord(L.end), h = L.t / 2;
        // Both ends closer to the axis than half the thickness: the wall lies along the axis and
        // is split across its thickness instead of its length. With t = 10 and mid 2 above p, h is
        // 5, so 3 * length goes to neg and 7 * length to pos, together t * length.
        if (std::fabs(a - p) < h && std::fabs(b - p) < h) {
            const double mid = (a + b) / 2;
            neg += (h + p - mid) * L.length;
            pos += (h - p + mid) * L.length;
        } else if (a >= p && b >= p) {
            pos += L.area;
        } else if (a <= p && b <= p) {
            neg += L.area;
        } else {
            // The ends lie strictly on opposite sides here, so b - a cannot be 0. With a = -2, b =
            // 6 and p = 0, f is 0.25 and a quarter of the area falls on the start's side.
            const double f = (p - a) / (b - a);   // fraction of the line from its start to the axis
            const double first = f * L.area, second = (1 - f) * L.area;
            if (a < p) {
                neg += first;
                pos += second;
            } else {
                pos += first;
                neg += second;
            }
        }
    }
}

// Closes a bracket lo..hi around the axis: the sign of pos - neg tells which end moves to the
// tested p. The bracket starts at the extreme node coordinates, so the model must have at least
// one node.
template <class C>
double Equal_Area_Axis(double A, double start, C coord) {
    const DwqbModel& m = Dwqb_Model();
    double lo = coord(0), hi = lo;
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        lo = std::min(lo, coord(static_cast<int>(i)));
        hi = std::max(hi, coord(static_cast<int>(i)));
    }
    // With the axis at the lowest node all area is taken as positive, at the highest as negative,
    // which gives the end balances A and -A without a split. The first trial is the caller's start
    // value, not a point derived from the bracket.
    double f_lo = A, f_hi = -A, p = start;
    for (int updates = 0;;) {
        double pos, neg;
        Split_Areas(p, coord, pos, neg);
        const double f = pos - neg;
        if (std::fabs(f) < 1e-4 * A) break;
        ++updates;
        // Second way out, for a balance that does not come within 1e-4 A: a bracket narrower than
        // 0.001 or the 49th trial. The p just tested is returned.
        if (std::fabs(hi - lo) < 0.001 || updates >= 49) break;
        if (pos > neg) {
            lo = p;
            f_lo = f;
        } else {
            hi = p;
            f_hi = f;
        }
        // Half the secant fraction plus a quarter keeps the new p between 0.25 and 0.75 of the
        // bracket, so each step cuts off at least a quarter of it. With f_lo = 0.2 A and f_hi =
        // -0.6 A the secant fraction is 0.25 and p lands at 0.375.
        p = lo + (hi - lo) * (0.5 * f_lo / (f_lo - f_hi) + 0.25);
    }
    return p;
}

// sum of |first moments| of the line pieces on both sides of the axis
template <class C>
double Plastic_Modulus(double p, C coord) {
    double W = 0;
    for (const DwqbLine& L : Dwqb_Model().lines) {
        const double a = coord(L.start) - p, b = coord(L.end) - p;
        if ((a < 0 && b > 0) || (a > 0 && b < 0)) {
            // Each piece acts at its own middle. With a = -2, b = 6 and area 8, f is 0.25: pieces
            // of 2 and 6 with arms 1 and 3 add 20.
            const double f = a / (a - b);
            W += f * L.area * std::fabs(a / 2) + (1 - f) * L.area * std::fabs(b / 2);
        } else {
            W += L.area * std::fabs((a + b) / 2);
        }
    }
    return W;
}

}  // namespace

void Dwqb_Calc_Plastic_Axes(double A, double y0, double z0) {
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    const DwqbModel& m = Dwqb_Model();
    if (m.lines.empty() || m.nodes.empty()) {
        S.y_pl = y0;
        S.z_pl = z0;
        S.Wpl_y = S.Wpl_z = 0;
        return;
    }
    auto cy = [&](int i) { return m.nodes[static_cast<std::size_t>(i)].y; };
    auto cz = [&](int i) { return m.nodes[static_cast<std::size_t>(i)].z; };
    S.y_pl = Equal_Area_Axis(A, y0, cy);
    S.z_pl = Equal_Area_Axis(A, z0, cz);
    // Distances from the axis y = y_pl are measured in y, so they give the modulus for bending
    // about z; z_pl gives Wpl_y in the same way.
    S.Wpl_z = Plastic_Modulus(S.y_pl, cy);
    S.Wpl_y = Plastic_Modulus(S.z_pl, cz);
}

// ------------------------------------------------------------------ strands

int Dwqb_Next_Collinear_Line(int reference, int current, int node) {
    const DwqbModel& m = Dwqb_Model();
    if (reference < 0 || node < 0) return -1;
    const DwqbLine& R = m.lines[static_cast<std::size_t>(reference)];
    auto folded = [&](const DwqbLine& L) {
        const DwqbNode& a = m.nodes[static_cast<std::size_t>(L.start)];
        const DwqbNode& b = m.nodes[static_cast<std::size_t>(L.end)];
        // Folding the direction into half a turn makes a line drawn from right to left equal to
        // one drawn from left to right.
        double d = std::atan2(b.z - a.z, b.y - a.y);
        if (d <= 0) d += 3.14159265358979323846;
        return d;
    };
    const double aR = folded(R);
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
        const DwqbLine& L = m.lines[i];
        if (static_cast<int>(i) == current || (L.start != node && L.end != node)) continue;
        // Drops the reference itself and any line joining the same two nodes, which would lead the
        // walk straight back.
        if ((L.start == R.start && L.end == R.end) || (L.start == R.end && L.end == R.start)) continue;
        const double d = std::fabs(aR - folded(L));
        // The second test catches directions on both sides of the fold: 0.02 and 3.13 differ by
        // 3.11, yet the lines are only 0.03 rad apart. The lowest matching index wins.
        if (d < 0.1 || std::fabs(d - 3.14159265358979323846) < 0.1) return static_cast<int>(i);
    }
    return -1;
}

// Groups the lines into straight strands numbered from 1 and returns their count. A line's mark
// holds its strand number, with 0 for not yet visited, so the marks must be cleared first.
int Dwqb_Find_Plate_Strands(bool outline, int mode) {
    DwqbModel& m = Dwqb_Model();
    for (DwqbLine& L : m.lines) L.mark = 0;
    int k = 1;
    const int n = static_cast<int>(m.lines.size());
    auto line = [&](int i) -> DwqbLine& { return m.lines[static_cast<std::size_t>(i)]; };
    auto uses = [&](int node) { return node >= 0 ? m.nodes[static_cast<std::size_t>(node)].use_count : 0; };
    for (int i = 0; i < n; ++i) {
        DwqbLine& L = line(i);
        if (L.mark != 0) continue;
        if (outline && L.line_class == 1) {
            // The mark of -1 identifies these lines; the kind alone does not, since a later member
            // of a strand of kind 2 also gets -2.
            L.strand_kind = -2;
            L.mark = -1;
            continue;
        }
        std::vector<int> members{i};
        L.mark = k;
        double lambda = L.length, area = L.length * L.t;
        // Walks outwards from line i through nodes used by exactly two lines, so a junction or a
        // free end stops it. Directions are compared with line i, not with the previous line,
        // which keeps small bends from adding up.
        auto extend = [&](int node, int& end_node, int& end_line) {
            int cur = i;
            end_node = node;
            end_line = i;
            for (std::size_t guard = 0; guard < m.lines.size(); ++guard) {
                if (uses(node) != 2) break;
                const int next = Dwqb_Next_Collinear_Line(i, cur, node);
                if (next < 0 || line(next).mark != 0) break;
                DwqbLine& q = line(next);
                q.mark = k;
                members.push_back(next);
                lambda += q.length;
                area += q.length * q.t;
                node = q.start == node ? q.end : q.start;
                cur = next;
                end_node = node;
                end_line = next;
            }
        };
        int first_node, first_line, last_node, last_line;
        extend(L.start, first_node, first_line);
        extend(L.end, last_node, last_line);
        int kind = 0;
        if (uses(first_node) >= 2) kind |= 1;
        if (uses(last_node) >= 2) kind |= 2;
        double red_start = 0, red_end = 0;
        if (outline && lambda > 0) {
            // fillet zones of the outline at the supported ends
            auto fraction = [&](int end_line, int end_node) {
                const DwqbLine& E = line(end_line);
                double P = 0;
                bool any = false;
                for (int slot : {2, 7}) {
                    const DwqbOutlineSegment& s = E.outline[static_cast<std::size_t>(slot)];
                    if (!(s.flags & SEG_DEFINED) || (s.flags & SEG_UNSET)) continue;
                    double S;
                    if (E.start == end_node) S = ((slot == 2 ? s.u1 : s.u2) + 1) / 2;
                    else S = (1 - (slot == 2 ? s.u2 : s.u1)) / 2;
                    P = any ? (mode == 0 ? std::max(P, S) : std::min(P, S)) : (mode == 0 ? std::max(0.0, S) : std::min(0.0, S));
                    any = true;
                }
                return P;
            };
            auto reduce = [&](int end_line, int end_node, double& red) {
                const double P = fraction(end_line, end_node);
                if (P == 0) return;
                const double len = L.length;
                const bool starts = line(end_line).start == end_node;
                const double te = starts ? L.t1 : L.t2, to = starts ? L.t2 : L.t1;
                red = P * len / lambda;
                lambda -= P * len;
                // The thickness varies linearly, so the cut piece has the mean of te and te + P *
                // (to - te). With te = 10, to = 6 and P = 0.5 that is the mean of 10 and 8, or 9.
                area -= P * len * ((2 - P) * te + P * to) / 2;
            };
            if (kind & 1) reduce(first_line, first_node, red_start);
            if (kind & 2) reduce(last_line, last_node, red_end);
        }
        const double width = std::max(0.0, lambda);
        double tm = lambda > 0 ? area / lambda : 0;
        if (tm < 1e-6) tm = 1e-6;
        // A flip of 1 means that the end line has its end node, not its start node, at the
        // strand's end. A strand of one line has first flip 0 and last flip 1.
        const int first_flip = line(first_line).start == first_node ? 0 : 1;
        const int last_flip = line(last_line).start == last_node ? 0 : 1;
        std::sort(members.begin(), members.end());
        for (int j : members) {
            DwqbLine& q = line(j);
            // The lowest index carries the positive kind and the others its negative, so a strand
            // can be picked up once. For kind 0 the sign tells nothing.
            q.strand_kind = j == members.front() ? kind : -kind;
            q.strand_width = width;
            q.strand_mean_thickness = tm;
            q.strand_first = first_line;
            q.strand_last = last_line;
            q.strand_first_flip = first_flip;
            q.strand_last_flip = last_flip;
            q.reduction_start = red_start;
            q.reduction_end = red_end;
        }
        ++k;
    }
    return k - 1;
}
