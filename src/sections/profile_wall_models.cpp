// Profile wall models: a section as walls along centre lines, for drawing,
// outlining and handing rolled profiles to the steel section computation.

#include "sections/profile_wall_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

// Builds profile sections as nodes joined by walls, each wall having a thickness at both ends and,
// where needed, a rise that makes it an arc. Every shape function states its node and line counts
// to a Builder, which numbers both in call order, so lines refer to nodes by the order of the node
// calls. Profile_Model_From_Db chooses the shape by the record's family letter, while the other
// functions take plain dimensions. The two box shapes share Box_Model, and non-circular tubes
// share the four-arc ellipse. Negative counts are taken as 0, and the caller owns the returned
// model.
ProfileModelPtr Profile_Model_Create(int node_count, int line_count) {
    auto m = std::make_unique<ProfileModel>();
    m->nodes.resize(static_cast<std::size_t>(std::max(0, node_count)));
    m->lines.resize(static_cast<std::size_t>(std::max(0, line_count)));
    return m;
}

// Returns 1, or 0 for a null model or an index outside the size fixed at creation; nodes are never
// added here.
int Profile_Model_Set_Node(ProfileModel* m, int index, double x, double y) {
    if (!m || index < 0 || index >= m->node_count()) return 0;
    ProfileModelNode& n = m->nodes[static_cast<std::size_t>(index)];
    n.x = x;
    n.y = y;
    return 1;
}

// All indexes are checked before anything is written, so a refused line leaves the model
// unchanged. The use_count of both end nodes goes up and is not taken back when a line is set
// again, so each line should be set once.
int Profile_Model_Set_Line(ProfileModel* m, int index, int start, int end, double rise, double t1, double t2,
                           double angle_start, double angle_end, double r_start_left, double r_end_left,
                           double r_start_right, double r_end_right) {
    if (!m || index < 0 || index >= m->line_count()) return 0;
    if (start < 0 || start >= m->node_count() || end < 0 || end >= m->node_count()) return 0;
    ProfileModelLine& L = m->lines[static_cast<std::size_t>(index)];
    L = ProfileModelLine{};
    L.start = start;
    L.end = end;
    L.rise = rise;
    L.t1 = t1;
    L.t2 = t2;
    L.angle_start = angle_start;
    L.angle_end = angle_end;
    L.r_start_left = r_start_left;
    L.r_end_left = r_end_left;
    L.r_start_right = r_start_right;
    L.r_end_right = r_end_right;
    ++m->nodes[static_cast<std::size_t>(start)].use_count;
    ++m->nodes[static_cast<std::size_t>(end)].use_count;
    return 1;
}

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

// A model filled node by node and line by line in the order given.
struct Builder {
    ProfileModelPtr m;
    int next_node = 0, next_line = 0;
    // The counts must match the calls that follow: a node or line too many is dropped without
    // notice, and one too few leaves a default entry in the model.
    Builder(int nodes, int lines) : m(Profile_Model_Create(nodes, lines)) {}
    void node(double x, double y) { Profile_Model_Set_Node(m.get(), next_node++, x, y); }
    void line(int s, int e, double t) { line(s, e, t, t); }
    // The radii come in the order start left, end left, start right, end right. The rise stands
    // last here but directly after the end node in Profile_Model_Set_Line.
    void line(int s, int e, double t1, double t2, double angle_start = 0, double angle_end = 0, double sl = 0,
              double el = 0, double sr = 0, double er = 0, double rise = 0) {
        Profile_Model_Set_Line(m.get(), next_line++, s, e, rise, t1, t2, angle_start, angle_end, sl, el, sr, er);
    }
    void arc(int s, int e, double t, double rise) { line(s, e, t, t, 0, 0, 0, 0, 0, 0, rise); }
};

// Flange of a sloped-flange profile: centre-line heights and thicknesses at
// the tip and at the web, and the end angle (degrees) at the tip.
struct Flange {
    double y_tip, y_web, t_tip, t_web, alpha;
};

// The slope is in percent and w is the share of L, counted from the tip, at which the thickness is
// exactly t. The outer face stays at y = 0, so the centre line has half the slope angle. With t =
// 10, slope 8, L = 50 and w = 0.5 the centre line rises from about 4.00 to 6.00, the thickness
// grows from about 8.01 to 12.01 and alpha is about 2.29 degrees.
Flange Sloped_Flange(double t, double slope, double L, double w) {
    if (slope <= 0) return {t / 2, t / 2, t, t, 0};
    const double a = std::atan(slope / 100) / 2;
    if (L == 0) w = 0.5;
    const double y_tip = t / 2 - w * std::tan(a) * L;
    const double y_web = t / 2 + (1 - w) * std::tan(a) * L;
    return {y_tip, y_web, 2 * y_tip / std::cos(a), 2 * y_web / std::cos(a), a * kDeg};
}

// A NaN also gives 0, because the comparison is false for it.
double Positive(float v) { return v > 0 ? static_cast<double>(v) : 0.0; }

// The four-arc ellipse about (cx, cy) with semi-axes B (x) and A (y).
ProfileModelPtr Four_Arc_Model(double A, double B, double cx, double cy, double t) {
    double x, y, dx, dy;
    Four_Arc_Ellipse(A, B, &x, &y, &dx, &dy);
    Builder b(4, 4);
    // The nodes are the points where neighbouring arcs meet. They run one way round, so all four
    // rises have the same sign; their sizes are A - y and B - x, the heights of the arcs above
    // their chords.
    b.node(cx + x, cy + y);
    b.node(cx - x, cy + y);
    b.node(cx - x, cy - y);
    b.node(cx + x, cy - y);
    b.arc(0, 1, t, -dy);
    b.arc(1, 2, t, -dx);
    b.arc(2, 3, t, -dy);
    b.arc(3, 0, t, -dx);
    return std::move(b.m);
}

}  // namespace

// Finds the point (x, y) on the ellipse's first quadrant where an arc over the top and an arc
// round the side meet without a kink. The secant method solves for x. pdx and pdy return the arcs'
// heights, and any output may be null.
void Four_Arc_Ellipse(double A, double B, double* px, double* py, double* pdx, double* pdy) {
    auto y_of = [&](double x) { return B != 0 ? std::sqrt(std::max(0.0, B * B - x * x)) * A / B : 0.0; };
    auto f = [&](double x) {
        const double y = y_of(x);
        // The radius of an arc follows from its height s and half chord c as (s * s + c * c) / (2
        // * s).
        const double R1 = (A - y) != 0 ? ((A - y) * (A - y) + x * x) / (2 * (A - y)) : 0;
        const double R2 = (B - x) != 0 ? (y * y + (B - x) * (B - x)) / (2 * (B - x)) : 0;
        // Zero when both arc centres lie on one line with the meeting point, which gives the arcs
        // a common tangent there. For a circle it is zero at any x.
        return (R1 - (A - y)) * (R2 - (B - x)) - x * y;
    };
    // The residual has the dimension of an area: it counts as zero relative
    // to the ellipse's size; the secant steps are limited in number.
    const double tolerance = 1e-12 * std::max(1e-300, A * A + B * B);
    double x1 = 0.8 * B, f1 = f(x1);   // slot 1
    double x2 = 0.7 * B, f2 = f(x2);   // slot 2
    double x = x2;
    // For a circle the first residuals already vanish, and x stays at 0.7 * B. Equal residuals
    // would also make the secant step divide by zero.
    if (!(std::fabs(f2) <= tolerance || f2 == f1)) {
        for (int step = 0; step < 100; ++step) {
            if (f2 == f1) break;
            double xn = x2 - f2 * (x2 - x1) / (f2 - f1);
            // Keeps the estimate strictly between 0 and B, so that the root in y_of stays real and
            // neither arc height becomes zero.
            xn = std::clamp(xn, 1e-9 * B, B * (1 - 1e-9));
            const double fn = f(xn);
            // The new point replaces the old one whose residual is farther from its own, so the
            // next secant runs through the closer pair.
            const bool keep_2 = std::fabs(f2 - fn) <= std::fabs(f1 - fn);
            const double kept_x = keep_2 ? x2 : x1;
            if (keep_2) {
                x1 = xn;
                f1 = fn;
            } else {
                x2 = xn;
                f2 = fn;
            }
            x = xn;
            if (std::fabs(fn) <= tolerance || std::fabs(xn - kept_x) <= 1e-13 * B) break;
        }
    }
    // Taking y from the ellipse equation keeps the point on the ellipse even if the steps ran out
    // before the residual vanished.
    const double y = y_of(x);
    if (px) *px = x;
    if (py) *py = y;
    if (pdx) *pdx = B - x;
    if (pdy) *pdy = A - y;
}

// Returns null for a null record and for a family without a case below. The first four values are
// height, width, web thickness and flange thickness; not every family uses all of them.
ProfileModelPtr Profile_Model_From_Db(const ProfilDbRecord* r) {
    if (!r) return nullptr;
    const double h = r->values[0], b = r->values[1], s = r->values[2], t = r->values[3];
    const double r1 = Positive(r->values[26]), r2 = Positive(r->values[27]), r3 = Positive(r->values[28]);
    const double slope = r->values[37];
    switch (r->family) {
    case 'D': {
        // L is half the flange width and w is 0.5, so the thickness t holds midway between the tip
        // and the web's axis, b / 4 from the edge.
        const Flange F = Sloped_Flange(t, slope, b / 2, 0.5);
        Builder m(6, 5);
        m.node(b, F.y_tip);
        m.node(b / 2, F.y_web);
        m.node(0, F.y_tip);
        m.node(b, h - F.y_tip);
        m.node(b / 2, h - F.y_web);
        m.node(0, h - F.y_tip);
        // Left and right follow the direction of the wall. This one runs towards smaller x, so its
        // inner face is on the right; the next runs towards larger x and has the same radii on the
        // left and the opposite angle.
        m.line(0, 1, F.t_tip, F.t_web, F.alpha, 0, 0, 0, r2, r1);
        m.line(2, 1, F.t_tip, F.t_web, -F.alpha, 0, r2, r1, 0, 0);
        m.line(1, 4, s, s, 0, 0, r1, r1, r1, r1);
        m.line(3, 4, F.t_tip, F.t_web, -F.alpha, 0, r2, r1, 0, 0);
        m.line(5, 4, F.t_tip, F.t_web, F.alpha, 0, 0, 0, r2, r1);
        return std::move(m.m);
    }
    case 'T': {
        const Flange F = Sloped_Flange(t, slope, b / 2, 0.5);
        const double q = r->values[38];
        // The web tapers by q percent on each face, with s at mid-length. Over a length of 100 and
        // q = 2, delta is 2, so the thickness falls from s + 2 to s - 2.
        const double delta = q > 0 ? (h - F.y_web) * 0.01 * q : 0;
        Builder m(4, 3);
        m.node(b, F.y_tip);
        m.node(b / 2, F.y_web);
        m.node(0, F.y_tip);
        // A free end lies at the full height h; only where walls meet does a node lie on the
        // centre line.
        m.node(b / 2, h);
        m.line(0, 1, F.t_tip, F.t_web, F.alpha, 0, 0, 0, r2, r1);
        m.line(2, 1, F.t_tip, F.t_web, -F.alpha, 0, r2, r1, 0, 0);
        m.line(1, 3, s + delta, s - delta, 0, 0, r1, r3, r1, r3);
        return std::move(m.m);
    }
    case 'U': {
        const double L = b - s / 2;
        // The thickness t holds at half the flange width, measured from the tip at x = 0. As L
        // ends at the web's axis, b = 100 and s = 10 give w = 50 / 95, about 0.53.
        double w = L != 0 ? (b / 2) / L : 0.5;
        // For these series t is taken at the middle of L instead.
        if (r->series == 16 || ((r->series == 15 || r->series == 54) && h > 300)) w = 0.5;
        const Flange F = Sloped_Flange(t, slope, L, w);
        Builder m(4, 3);
        m.node(0, F.y_tip);
        m.node(b - s / 2, F.y_web);
        m.node(b - s / 2, h - F.y_web);
        m.node(0, h - F.y_tip);
        m.line(0, 1, F.t_tip, F.t_web, -F.alpha, 0, r2, r1, 0, 0);
        m.line(1, 2, s, s, 0, 0, r1, r1, 0, 0);
        // This flange runs from web to tip, so the thicknesses, radii and the angle change ends
        // compared with the first one.
        m.line(2, 3, F.t_web, F.t_tip, 0, F.alpha, r1, r2, 0, 0);
        return std::move(m.m);
    }
    case 'Z': {
        Builder m(4, 3);
        m.node(b, t / 2);
        m.node(b / 2, t / 2);
        m.node(b / 2, h - t / 2);
        m.node(0, h - t / 2);
        m.line(0, 1, t, t, 0, 0, 0, 0, r2, r1);
        // The flanges leave the web on opposite sides, so its fillets lie on the right at the
        // start and on the left at the end.
        m.line(1, 2, s, s, 0, 0, 0, r1, r1, 0);
        m.line(2, 3, t, t, 0, 0, r1, r2, 0, 0);
        return std::move(m.m);
    }
    case 'L': {
        // In this series the outer faces are rounded too, with r3 at the corner and r2 at the
        // ends; otherwise the outer radii are 0.
        const bool both = r->series == 60;
        Builder m(3, 2);
        m.node(b - s / 2, 0);
        m.node(b - s / 2, h - s / 2);
        m.node(0, h - s / 2);
        m.line(0, 1, s, s, 0, 0, r2, r1, both ? r2 : 0, both ? r3 : 0);
        m.line(1, 2, s, s, 0, 0, r1, r2, both ? r3 : 0, both ? r2 : 0);
        return std::move(m.m);
    }
    case 'R': {
        // r1 is the outer and r2 the inner corner radius
        Builder m(4, 4);
        m.node(b - s / 2, s / 2);
        m.node(s / 2, s / 2);
        m.node(b - s / 2, h - s / 2);
        m.node(s / 2, h - s / 2);
        m.line(1, 0, s, s, 0, 0, r2, r2, r1, r1);
        m.line(0, 2, s, s, 0, 0, r2, r2, r1, r1);
        // Here the outer face is on the left, because the wall goes up the side at small x. That
        // is why r1 and r2 change places against the two walls above.
        m.line(1, 3, s, s, 0, 0, r1, r1, r2, r2);
        m.line(3, 2, s, s, 0, 0, r1, r1, r2, r2);
        return std::move(m.m);
    }
    case 'K': {
        Builder m(2, 2);
        // Two half circles on the centre line: with h = 100 and s = 10 the nodes lie at x = 95 and
        // 5, and the rise of -45 is as large as the radius. The width is not used.
        m.node(h - s / 2, h / 2);
        m.node(s / 2, h / 2);
        m.arc(0, 1, s, -(h - s) / 2);
        m.arc(1, 0, s, -(h - s) / 2);
        return std::move(m.m);
    }
    // The semi-axes are those of the centre line, half a wall inside the outline. The wall
    // thickness is t here, not s.
    case 'E': return Four_Arc_Model((h - t) / 2, (b - t) / 2, b / 2, h / 2, t);
    case 'F': {
        Builder m(2, 1);
        m.node(0, h / 2);
        m.node(b, h / 2);
        // The wall runs along the width, so its thickness is the full height h.
        m.line(0, 1, h);
        return std::move(m.m);
    }
    default: return nullptr;
    }
}

// The wall stands upright over the height a with thickness b, whereas family 'F' lays it along the
// width; both cover the whole rectangle.
ProfileModelPtr Profile_Model_Flat(double a, double b) {
    Builder m(2, 1);
    m.node(b / 2, 0);
    m.node(b / 2, a);
    m.line(0, 1, b);
    return std::move(m.m);
}

// The horizontal leg has thickness c and the upright one d. They meet on their centre lines, while
// the free ends lie at the full outer size, y = 0 and x = 0.
ProfileModelPtr Profile_Model_Angle(double a, double b, double c, double d) {
    Builder m(3, 2);
    m.node(b - d / 2, 0);
    m.node(b - d / 2, a - c / 2);
    m.node(0, a - c / 2);
    m.line(0, 1, d);
    m.line(1, 2, c);
    return std::move(m.m);
}

ProfileModelPtr Profile_Model_Channel(double a, double b, double c, double d) {
    Builder m(4, 3);
    m.node(b - d / 2, c / 2);
    m.node(0, c / 2);
    m.node(b - d / 2, a - c / 2);
    m.node(0, a - c / 2);
    // The flanges go from the web to their free ends at x = 0, and the web joins nodes 0 and 2,
    // the ones on its axis.
    m.line(0, 1, c);
    m.line(0, 2, d);
    m.line(2, 3, c);
    return std::move(m.m);
}

// The flange is split at b / 2 because walls can join only at nodes, and the web needs one there.
ProfileModelPtr Profile_Model_T(double a, double b, double c, double d) {
    Builder m(4, 3);
    m.node(b, c / 2);
    m.node(b / 2, c / 2);
    m.node(0, c / 2);
    m.node(b / 2, a);
    m.line(0, 1, c);
    m.line(1, 2, c);
    m.line(1, 3, d);
    return std::move(m.m);
}

// The web stands at b / 2, so each flange reaches from its axis to the outer edge on its own side.
ProfileModelPtr Profile_Model_Z(double a, double b, double c, double d) {
    Builder m(4, 3);
    m.node(b, c / 2);
    m.node(b / 2, c / 2);
    m.node(b / 2, a - c / 2);
    m.node(0, a - c / 2);
    m.line(0, 1, c);
    m.line(1, 2, d);
    m.line(2, 3, c);
    return std::move(m.m);
}

// Walls along x have thickness c, upright ones d. The nodes are where the centre lines cross, so
// the outline measures a by b.
ProfileModelPtr Profile_Model_Rect_Hollow(double a, double b, double c, double d) {
    Builder m(4, 4);
    m.node(b - d / 2, c / 2);
    m.node(d / 2, c / 2);
    m.node(b - d / 2, a - c / 2);
    m.node(d / 2, a - c / 2);
    m.line(0, 1, c);
    m.line(0, 2, d);
    m.line(1, 3, d);
    m.line(2, 3, c);
    return std::move(m.m);
}

ProfileModelPtr Profile_Model_Tube(double a, double b, double c) {
    // A round tube needs only two half circles. With unequal sizes the arcs follow the ellipse of
    // the centre line, with a as the height and b as the width.
    if (a == b) {
        Builder m(2, 2);
        m.node(b - c / 2, a / 2);
        m.node(c / 2, a / 2);
        m.arc(0, 1, c, -(a - c) / 2);
        m.arc(1, 0, c, -(a - c) / 2);
        return std::move(m.m);
    }
    return Four_Arc_Model((a - c) / 2, (b - c) / 2, b / 2, a / 2, c);
}

ProfileModelPtr Profile_Model_I_Unequal(double a, double b, double c, double d, double e, double f) {
    // The web stands at half the wider flange, so that no x is negative. With b = 200 and c = 300
    // it stands at 150; the first flange covers 50 to 250 and the second 0 to 300.
    const double xw = std::max(b, c) / 2;
    Builder m(6, 5);
    m.node(xw + b / 2, d / 2);
    m.node(xw, d / 2);
    m.node(xw - b / 2, d / 2);
    m.node(xw + c / 2, a - e / 2);
    m.node(xw, a - e / 2);
    m.node(xw - c / 2, a - e / 2);
    m.line(0, 1, d);
    m.line(1, 2, d);
    m.line(1, 4, f);
    m.line(3, 4, e);
    m.line(4, 5, e);
    return std::move(m.m);
}

namespace {

// A closed box of two webs: the bottom flange's nodes at height y_bottom
// (x from right to left, the webs standing on the inner two), the top
// flange's nodes at y_top likewise, each flange a chain of lines; with
// y_ends the webs go on above the top flange to that height.
struct BoxLayout {
    // Each list must hold two or four positions from large to small x, because Box_Model takes the
    // webs to stand on the only two or on the middle two.
    std::vector<double> bottom_x, top_x;
    double y_bottom, y_top;
    double t_bottom, t_top, t_web;
    std::optional<double> y_ends;
};

ProfileModelPtr Box_Model(const BoxLayout& box) {
    const int nb = static_cast<int>(box.bottom_x.size()), nt = static_cast<int>(box.top_x.size());
    const int ends = box.y_ends ? 2 : 0;
    Builder m(nb + nt + ends, (nb - 1) + 2 + (nt - 1) + ends);
    for (double x : box.bottom_x) m.node(x, box.y_bottom);
    for (double x : box.top_x) m.node(x, box.y_top);
    // The bottom nodes are numbered first, then the top ones. With four bottom and two top nodes,
    // foot_r is 1 and head_r is 4, so the webs run from 1 to 4 and from 2 to 5.
    const int foot_r = nb > 2 ? 1 : 0, head_r = nb + (nt > 2 ? 1 : 0);
    if (box.y_ends) {
        m.node(box.top_x[static_cast<std::size_t>(head_r - nb)], *box.y_ends);
        m.node(box.top_x[static_cast<std::size_t>(head_r - nb + 1)], *box.y_ends);
    }
    for (int i = 0; i + 1 < nb; ++i) m.line(i, i + 1, box.t_bottom);
    m.line(foot_r, head_r, box.t_web);
    m.line(foot_r + 1, head_r + 1, box.t_web);
    for (int i = 0; i + 1 < nt; ++i) m.line(nb + i, nb + i + 1, box.t_top);
    if (box.y_ends) {
        // The extensions start at the web heads, so the nodes there join the web, its extension
        // and the top plate.
        m.line(head_r, nb + nt, box.t_web);
        m.line(head_r + 1, nb + nt + 1, box.t_web);
    }
    return std::move(m.m);
}

}  // namespace

ProfileModelPtr Profile_Model_Box_Overhang(double a, double b, double c, double d, double e) {
    // With e above d / 2 the web axes stand e in from each edge, and both flanges get four nodes
    // so that the webs have one to stand on.
    const std::vector<double> x = e <= d / 2 ? std::vector<double>{b, 0} : std::vector<double>{b, b - e, e, 0};
    return Box_Model({x, x, c / 2, a - c / 2, c, c, d, std::nullopt});
}

// The bottom plate passes the web axes by f if that is more than half a web; otherwise it ends at
// them. With g above d / 2 the top plate lies g below the height a and the webs go on to a: a =
// 500, d = 20 and g = 60 put it at 440.
ProfileModelPtr Profile_Model_Box_Plates(double a, double b, double c, double d, double e, double f, double g) {
    const bool ends = f > e / 2;
    const double xr = ends ? b - f : b - e / 2, xl = ends ? f : e / 2;
    const bool high = g > d / 2;
    const std::vector<double> bottom = ends ? std::vector<double>{b, xr, xl, 0} : std::vector<double>{xr, xl};
    return Box_Model({bottom, {xr, xl}, c / 2, high ? a - g : a - d / 2, c, d, e,
                      high ? std::optional<double>(a) : std::nullopt});
}

// A box open at the top: each web may carry its own top strip, and the two sides are never joined
// there. A strip may reach outward by g from the web axis, inward, or both ways.
ProfileModelPtr Profile_Model_Trough(double a, double b, double c, double d, double e, double f, double g, double h) {
    const bool ends = f > e / 2;
    const double xr = ends ? b - f : b - e / 2, xl = ends ? f : e / 2;
    const double yf = a - d / 2;
    const bool outward = g > e / 2;
    // With an outward part, h is the whole strip width from its outer end, so an inward part
    // remains only if h goes beyond the web's inner face.
    const bool inward = outward ? h > g + e / 2 : h > e;
    double in_r = 0, in_l = 0;
    if (outward) {
        in_r = xr + g - h;
        in_l = xl - g + h;
    } else if (ends) {
        in_r = xr - h;
        in_l = xl + h;
    } else {
        // With the web flush at the edge, h counts from the outer edge: b = 300, e = 10, f = 0, g
        // = 0 and h = 50 put the web axis at 295 and the strip's inner end at 250.
        in_r = b - h;
        in_l = h;
    }
    // With a strip the web ends on the strip's centre line; without one it goes up to the full
    // height a.
    const double head = outward || inward ? yf : a;
    struct P {
        double x, y;
    };
    std::vector<P> bottom, right, left;   // top nodes per side, right side from the outside inwards
    if (ends) bottom.push_back({b, c / 2});
    bottom.push_back({xr, c / 2});
    bottom.push_back({xl, c / 2});
    if (ends) bottom.push_back({0, c / 2});
    if (outward) right.push_back({xr + g, yf});
    right.push_back({xr, head});
    if (inward) right.push_back({in_r, yf});
    // The left side is listed from the inside outwards, so the top nodes of both sides run from
    // large to small x.
    if (inward) left.push_back({in_l, yf});
    left.push_back({xl, head});
    if (outward) left.push_back({xl - g, yf});
    const int nb = static_cast<int>(bottom.size()), nr = static_cast<int>(right.size()),
              nl = static_cast<int>(left.size());
    const int n_nodes = nb + nr + nl;
    const int n_lines = (nb - 1) + 2 + (nr - 1) + (nl - 1);
    Builder m(n_nodes, n_lines);
    for (const P& p : bottom) m.node(p.x, p.y);
    for (const P& p : right) m.node(p.x, p.y);
    for (const P& p : left) m.node(p.x, p.y);
    const int foot_r = ends ? 1 : 0, foot_l = foot_r + 1;
    // The web head comes after the outward node on the right but after the inward node on the
    // left. With two bottom nodes and both parts present, the right side is 2 to 4 with its head
    // at 3, the left 5 to 7 with its head at 6.
    const int head_r = nb + (outward ? 1 : 0);
    const int head_l = nb + nr + (inward ? 1 : 0);
    for (int i = 0; i + 1 < nb; ++i) m.line(i, i + 1, c);
    m.line(foot_r, head_r, e);
    m.line(foot_l, head_l, e);
    // A side without a strip has a single node, so its loop adds no line, in agreement with the nr
    // - 1 counted above.
    for (int i = 0; i + 1 < nr; ++i) m.line(nb + i, nb + i + 1, d);
    for (int i = 0; i + 1 < nl; ++i) m.line(nb + nr + i, nb + nr + i + 1, d);
    return std::move(m.m);
}
