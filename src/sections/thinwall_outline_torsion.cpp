// St Venant torsion constant of one wall line in the outline mode: the
// tapered wall strip plus a correction for each corner zone where the line
// meets a neighbour and its outline runs through a fillet.

#include "sections/thinwall_parts.h"

#include <algorithm>
#include <cmath>

namespace {

struct TorsionPoint {
    double y = 0, z = 0;
};
double Dist(TorsionPoint a, TorsionPoint b) { return std::hypot(a.y - b.y, a.z - b.z); }

// The end of a segment at the node (outer) and at the wall (inner).
TorsionPoint Outer(const DwqbOutlineSegment& s, bool inner_is_end) {
    TorsionPoint p;
    Dwqb_Segment_Point(inner_is_end ? -1.0 : 1.0, &s, &p.y, &p.z);
    return p;
}

double Segment_Chord_Length(const DwqbOutlineSegment& s) {
    if (!(s.flags & SEG_ARC)) return std::hypot(s.y2 - s.y1, s.z2 - s.z1);
    const int m = std::max(1, 2 * s.n);
    TorsionPoint a;
    Dwqb_Segment_Point(-1, &s, &a.y, &a.z);
    double len = 0;
    for (int i = 1; i <= m; ++i) {
        TorsionPoint b;
        Dwqb_Segment_Point(i == m ? 1.0 : -1.0 + 2.0 * i / m, &s, &b.y, &b.z);
        len += Dist(a, b);
        a = b;
    }
    return len;
}

}  // namespace

void Dwqb_Line_Torsion_Constant(const DwqbLine* line, double* value) {
    if (!value) return;
    *value = 0;
    if (!line) return;
    const DwqbLineGeometry& g = line->geometry;
    const double tm = (line->t1 + line->t2) / 2, dt = line->t2 - line->t1;
    double I = g.length * tm * (tm * tm + dt * dt / 4) / 3;
    const TorsionPoint Ps{g.y1, g.z1}, Pe{g.y2, g.z2};
    const bool start_joined = line->start_next >= 0 || line->start_prev >= 0;
    const bool end_joined = line->end_prev >= 0 || line->end_next >= 0;
    struct Zone {
        int slot, partner;
        bool at_start;
        bool inner_is_end;   // the inner end is the segment's end point (u2)
    };
    static constexpr Zone zones[4] = {{1, 8, true, true}, {8, 1, true, false}, {3, 6, false, false}, {6, 3, false, true}};
    for (const Zone& z : zones) {
        if (z.at_start ? !start_joined : !end_joined) continue;
        const DwqbOutlineSegment& s = line->outline[static_cast<std::size_t>(z.slot)];
        if (!Dwqb_Segment_Used(s)) continue;
        const DwqbOutlineSegment& p = line->outline[static_cast<std::size_t>(z.partner)];
        const double u = z.inner_is_end ? s.u2 : s.u1;
        TorsionPoint in;
        Dwqb_Segment_Point(z.inner_is_end ? 1.0 : -1.0, &s, &in.y, &in.z);
        const TorsionPoint out = Outer(s, z.inner_is_end);
        const TorsionPoint partner_out = Outer(p, !z.inner_is_end);
        const TorsionPoint node = z.at_start ? Ps : Pe;
        const double Lc = std::fabs(z.at_start ? u + 1 : u - 1) * line->length / 2;
        const TorsionPoint C{((1 - u) * Ps.y + (1 + u) * Pe.y) / 2, ((1 - u) * Ps.z + (1 + u) * Pe.z) / 2};
        const double w_in = 2 * Dist(in, C);
        const double w_out = std::min(2 * Dist(out, node), Dist(out, partner_out));
        const double La = Segment_Chord_Length(s);
        const double tz = (w_out + w_in) / 2;
        I += (La + Lc) / 12 * (tz * tz + (w_in - w_out) * (w_in - w_out) / 4) * tz;
        // The wall strip under the corner zones is counted by the line and
        // again by the zones: every zone takes away a quarter of that strip
        // (tapered from the thickness at the node to w_in), so that the two
        // zones of a joined end remove it once and the sum does not depend
        // on the direction the line is defined in.
        const double t_node = z.at_start ? line->t1 : line->t2;
        const double ta = (t_node + w_in) / 2;
        I -= Lc / 12 * ta * (ta * ta + (w_in - t_node) * (w_in - t_node) / 4);
    }
    *value = I;
}
