// Points on the wall outlines: the point of an outline segment, of a centre
// line and of the real wall at natural coordinates, the inverse mapping, the
// walks over a segment and over a line's outline clipped at a cut, and the
// unit-stress extremes over one line's outline points.

#include "sections/thinwall_geometry.h"
#include "sections/thinwall_parts.h"

#include <algorithm>
#include <cmath>

namespace {

// Maps natural coordinates to points on the walls and back, and walks outlines edge by edge. A
// segment parameter from -1 to 1 becomes a line coordinate u, and curved pieces are evaluated on
// their parent line when they have one. The clipped walk builds on the segment walk: an adapter
// feeds each edge to a small state machine that keeps the outline up to the cut and closes it
// through the centre line. The unit-stress extremes also read the stored whole-section values and
// shear centre.
const DwqbLine* Parent(const DwqbOutlineSegment& s) {
    const DwqbModel& m = Dwqb_Model();
    if (s.parent < 0 || s.parent >= static_cast<int>(m.lines.size())) return nullptr;
    return &m.lines[static_cast<std::size_t>(s.parent)];
}

// For u1 = 0.2 and u2 = 1 the middle, t = 0, maps to 0.6. u may also fall along a segment, as on
// the face that runs back to the start.
double Segment_U(const DwqbOutlineSegment& s, double t) { return ((s.u2 - s.u1) * t + s.u1 + s.u2) / 2; }

}  // namespace

// Straight pieces interpolate their end points. An arc with a parent line interpolates u and w and
// lets the parent's geometry bend them, so it follows the wall; any other arc is rebuilt from its
// ends and rise. A null segment gives 0, 0.
void Dwqb_Segment_Point(double s, const DwqbOutlineSegment* seg, double* y, double* z) {
    double yy = 0, zz = 0;
    if (seg) {
        if (!(seg->flags & SEG_ARC)) {
            yy = ((seg->y2 - seg->y1) * s + seg->y1 + seg->y2) / 2;
            zz = ((seg->z2 - seg->z1) * s + seg->z1 + seg->z2) / 2;
        } else if (const DwqbLine* p = Parent(*seg)) {
            const double u = Segment_U(*seg, s);
            const double w = ((seg->w2 - seg->w1) * s + seg->w1 + seg->w2) / 2;
            Dwqb_Geometry_Point(u, w, &p->geometry, &yy, &zz);
        } else {
            DwqbLineGeometry g;
            Dwqb_Set_Line_Geometry(seg->y1, seg->z1, seg->y2, seg->z2, seg->rise, 0, 0, 0.001, &g);
            Dwqb_Geometry_Point(s, 0, &g, &yy, &zz);
        }
    }
    if (y) *y = yy;
    if (z) *z = zz;
}

void Dwqb_Line_Centre_Point(const DwqbLine* line, double s, double* y, double* z) {
    double yy = 0, zz = 0;
    if (line) Dwqb_Geometry_Point(s, 0, &line->geometry, &yy, &zz);
    if (y) *y = yy;
    if (z) *z = zz;
}

// s runs along the line and w across it, with 1 being half the local thickness. Nothing is
// clamped, so a point beyond an end gives a magnitude of s above 1; w stays 0 where the thickness
// vanishes.
void Dwqb_Line_Local_Coordinates(const DwqbLine* line, double y, double z, double* s_out, double* w_out) {
    double s = 0, w = 0;
    if (line) {
        const DwqbLineGeometry& g = line->geometry;
        const double dy = y - g.My, dz = z - g.Mz;
        const double a = dy * g.cos + dz * g.sin;      // along the chord
        const double b = -dy * g.sin + dz * g.cos;     // along its left normal
        // Half the thickness at t: t1 = 8 and t2 = 12 give 4, 5 and 6 at t = -1, 0 and 1.
        auto h = [&](double t) { return (line->t1 + line->t2) / 4 + t * (line->t2 - line->t1) / 4; };
        if (g.n_arc == 0) {
            if (g.half_length > 0) {
                s = a / g.half_length;
                if (h(s) != 0) w = b / h(s);
            }
        } else {
            double aa = a, bb = b, r = std::hypot(dy, dz);
            // For a negative radius the offsets and r change sign together, which keeps the angle
            // measured from the arc's middle and lets r - g.R compare like signs.
            if (g.R < 0) {
                aa = -aa;
                bb = -bb;
                r = -r;
            }
            const double angle = (aa == 0 && bb == 0) ? 0 : std::atan2(aa, bb);
            s = g.phi != 0 ? angle / g.phi : 0;
            if (h(s) != 0) w = (r - g.R) / h(s);
        }
    }
    if (s_out) *s_out = s;
    if (w_out) *w_out = w;
}

void Dwqb_Face_Point(const DwqbLine* line, bool first_face, double t, double* y, double* z) {
    double yy = 0, zz = 0;
    if (line) {
        // The first face runs from the line's end to its start (slots 8, 7,
        // 6), the second from its start to its end (slots 1, 2, 3): the first
        // used segment whose range reaches t, else the last one.
        const auto& o = line->outline;
        const DwqbOutlineSegment* face = nullptr;
        if (first_face) {
            // Slots 8 and 7 run towards the start, so u1 is their upper end; the other face runs
            // the opposite way and tests u2.
            for (int k : {8, 7})
                if (!face && Dwqb_Segment_Used(o[static_cast<std::size_t>(k)]) && o[static_cast<std::size_t>(k)].u1 >= t)
                    face = &o[static_cast<std::size_t>(k)];
            if (!face) face = &o[6];
        } else {
            for (int k : {1, 2})
                if (!face && Dwqb_Segment_Used(o[static_cast<std::size_t>(k)]) && o[static_cast<std::size_t>(k)].u2 >= t)
                    face = &o[static_cast<std::size_t>(k)];
            if (!face) face = &o[3];
        }
        const double lo = std::min(face->u1, face->u2), hi = std::max(face->u1, face->u2);
        t = std::clamp(t, lo, hi);
        // Inverse of Segment_U: u1 = -0.8, u2 = 0.6 and t = 0.25 give (0.5 + 0.2) / 1.4 = 0.5. The
        // clamp before it keeps s within -1 to 1.
        const double s = face->u2 != face->u1 ? (2 * t - (face->u1 + face->u2)) / (face->u2 - face->u1) : 0;
        Dwqb_Segment_Point(s, face, &yy, &zz);
    }
    if (y) *y = yy;
    if (z) *z = zz;
}

// The size of w blends from the centre line at 0 to the face at 1, and its sign picks the face. u
// is stretched separately over the face and the centre line, because corners and fillets give them
// different ranges.
void Dwqb_Wall_Point(const DwqbLine* line, double u, double w, double* y, double* z) {
    double yy = 0, zz = 0;
    if (line) {
        const auto& o = line->outline;
        double t = 0, a = 0, b = 0;
        if (w <= 0) {
            t = (o[1].u1 + o[3].u2 + (o[3].u2 - o[1].u1) * u) / 2;
            a = o[0].u1;
            b = o[4].u2;
        } else {
            t = (o[8].u2 + o[6].u1 + (o[6].u1 - o[8].u2) * u) / 2;
            a = o[9].u2;
            b = o[5].u1;
        }
        double fy = 0, fz = 0, cy = 0, cz = 0;
        Dwqb_Face_Point(line, w > 0, t, &fy, &fz);
        Dwqb_Geometry_Point(((a + b) + (b - a) * u) / 2, 0, &line->geometry, &cy, &cz);
        yy = cy + std::fabs(w) * (fy - cy);
        zz = cz + std::fabs(w) * (fz - cz);
    }
    if (y) *y = yy;
    if (z) *z = zz;
}

// A negative m takes the segment's own count, and at least one edge is made. Each edge starts
// where the last one ended, and a zero from the callback ends the walk with 0.
int Dwqb_Walk_Segment(const DwqbOutlineSegment* seg, int m, DwqbEdgeCallback edge, void* user) {
    if (!seg || !edge) return 0;
    if (m < 0) m = seg->n;
    if (m < 1) m = 1;
    double ya = 0, za = 0;
    Dwqb_Segment_Point(-1, seg, &ya, &za);
    double ua = Segment_U(*seg, -1);
    for (int i = 1; i <= m; ++i) {
        const double s = i == m ? 1.0 : -1.0 + 2.0 * i / m;
        double yb = 0, zb = 0;
        Dwqb_Segment_Point(s, seg, &yb, &zb);
        const double ub = Segment_U(*seg, s);
        const int r = edge(ya, za, yb, zb, ua, ub, user);
        if (r == 0) return 0;
        ya = yb;
        za = zb;
        ua = ub;
    }
    return 1;
}

namespace {

// The walk of a line's outline clipped at an along-line coordinate, with the caller's edge callback.
struct ClipWalk {
    const DwqbLine* line;
    double cut;
    DwqbEdgeCallback edge;
    void* user;
    bool outside = false;   // the walk has left the kept region
    double cy = 0, cz = 0;  // centre-line point at the cut

    // One piece; false when the callback refused an edge.
    bool Piece(double ya, double za, double yb, double zb, double ua, double ub) {
        const bool a_in = ua <= cut, b_in = ub <= cut;
        if (a_in && b_in) {
            if (outside) {
                // came back at the start of this piece without a crossing
                if (!edge(cy, cz, ya, za, cut, ua, user)) return false;
                outside = false;
            }
            return edge(ya, za, yb, zb, ua, ub, user) != 0;
        }
        if (!a_in && !b_in) {
            outside = true;
            return true;
        }
        // Exactly one end is kept here, so ua and ub differ and the division cannot be by zero. ua
        // = -0.2, ub = 0.6 and cut = 0.2 give f = 0.5.
        const double f = (cut - ua) / (ub - ua);
        const double xy = ya + f * (yb - ya), xz = za + f * (zb - za);
        if (a_in) {
            // leaves the region
            if (outside) {
                if (!edge(cy, cz, ya, za, cut, ua, user)) return false;
                outside = false;
            }
            if (!edge(ya, za, xy, xz, ua, cut, user)) return false;
            outside = true;
            // Closes the kept region from the crossing to the centre line. The re-entry starts
            // from that same centre point, so the edges the callback sees stay connected.
            return edge(xy, xz, cy, cz, cut, cut, user) != 0;
        }
        // re-enters the region
        if (!edge(cy, cz, xy, xz, cut, cut, user)) return false;
        outside = false;
        return edge(xy, xz, yb, zb, cut, ub, user) != 0;
    }
};

struct SegmentPieces {
    ClipWalk* walk;
    bool refused = false;
};

// The refusal is stored in the struct because the caller weighs it differently for arcs and
// straight segments.
int Clip_Piece(double ya, double za, double yb, double zb, double ua, double ub, void* user) {
    SegmentPieces& p = *static_cast<SegmentPieces*>(user);
    if (!p.walk->Piece(ya, za, yb, zb, ua, ub)) {
        p.refused = true;
        return 0;
    }
    return 1;
}

}  // namespace

int Dwqb_Clip_Line_Outline(const DwqbLine* line, double cut, DwqbEdgeCallback edge, void* user) {
    if (!line || !edge) return 0;
    ClipWalk walk{line, cut, edge, user};
    // Only the centre point is clamped to the line. The cut itself is not, so a cut above 1 still
    // keeps outline that reaches past the line's end.
    Dwqb_Line_Centre_Point(line, std::clamp(cut, -1.0, 1.0), &walk.cy, &walk.cz);
    for (const DwqbOutlineSegment& s : line->outline) {
        if (!Dwqb_Segment_Used(s)) continue;
        SegmentPieces pieces{&walk};
        const bool arc = (s.flags & SEG_ARC) != 0;
        Dwqb_Walk_Segment(&s, arc ? std::max(1, 2 * s.n) : 1, Clip_Piece, &pieces);
        // a refused straight edge ends the walk; a refused arc piece only its segment
        if (pieces.refused && !arc) return 0;
    }
    return 1;
}

// Returns 1 on every path; auxiliary lines and numbers that are not found leave the ranges as they
// were.
int Dwqb_Line_Unit_Stress_Extremes(const DwqbLine* line, DwqbUnitLoadRequest* rq) {
    if (!line || !rq) return 1;
    const DwqbModel& m = Dwqb_Model();
    const std::ptrdiff_t index = line - m.lines.data();
    if (index >= 0 && index < static_cast<std::ptrdiff_t>(m.lines.size())) {
        const DwqbPartNode* rec = Dwqb_Line_Record(static_cast<int>(index));
        if (rec && rec->kind == DWQB_NODE_AUX_LINE) return 1;
    }
    const DwqbLine* L = Dwqb_Find_Line(line->number);
    if (!L) return 1;
    const DwqbSectionValues* V = Dwqb_Whole_Values();
    const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
    auto take = [&](double y, double z) {
        double val[3] = {0, 0, 0};
        if (V) {
            // Reduces the load point to offsets from the centroid: kind 2 counts from the shear
            // centre, 1 from the centroid, others from the coordinate origin. Kind 2 with ey = 1,
            // shear centre at -3 and yc = 2 gives -4.
            double ey = rq->ey, ez = rq->ez;
            if (rq->point_kind == 2) {
                ey += (S ? (*S)[0] : 0) - V->yc;
                ez += (S ? (*S)[1] : 0) - V->zc;
            } else if (rq->point_kind != 1) {
                ey -= V->yc;
                ez -= V->zc;
            }
            double dy = y - V->yc, dz = z - V->zc;
            if (V->alpha != 0) {
                const double c = std::cos(V->alpha), s = std::sin(V->alpha);
                const double e1 = c * ey + s * ez, e2 = -s * ey + c * ez;
                const double p1 = c * dy + s * dz, p2 = -s * dy + c * dz;
                ey = e1;
                ez = e2;
                dy = p1;
                dz = p2;
            }
            const double eta = dy, zeta = dz;
            double n = V->A != 0 ? 1 / V->A : 0;
            if (V->I_eta != 0) n -= ez * zeta / V->I_eta;
            if (V->I_zeta != 0) n -= ey * eta / V->I_zeta;
            double m1 = V->I_eta != 0 ? zeta / V->I_eta : 0;
            double m2 = V->I_zeta != 0 ? -eta / V->I_zeta : 0;
            // Kind 1 counts the angle from the principal axes, other kinds from the y axis, so
            // alpha is taken off. angle = alpha then needs no rotation.
            const double delta = rq->angle_kind == 1 ? rq->angle : rq->angle - V->alpha;
            if (delta != 0) {
                const double phi = -delta, c = std::cos(phi), s = std::sin(phi);
                const double a = m1 * c - m2 * s, b = m1 * s + m2 * c;
                m1 = a;
                m2 = b;
            }
            val[0] = n;
            val[1] = m1;
            val[2] = m2;
        }
        if (!rq->minimum || !rq->maximum) return;
        // The flag lives in the request, so the ranges grow over several calls; the caller has to
        // clear it before a new series.
        if (!rq->initialised) {
            for (int i = 0; i < 3; ++i) rq->minimum[i] = rq->maximum[i] = val[i];
            rq->initialised = 1;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            rq->minimum[i] = std::min(rq->minimum[i], val[i]);
            rq->maximum[i] = std::max(rq->maximum[i], val[i]);
        }
    };
    for (const DwqbOutlineSegment& s : L->outline) {
        if (!Dwqb_Segment_Used(s)) continue;
        const int n = (s.flags & SEG_ARC) ? std::max(1, s.n) : 1;
        for (int i = 0; i <= n; ++i) {
            double y = 0, z = 0;
            Dwqb_Segment_Point(i == n ? 1.0 : -1.0 + 2.0 * i / n, &s, &y, &z);
            take(y, z);
        }
    }
    return 1;
}
