// Figures of the plot writer for drawings of members and diagrams: the ordinate
// diagram of a quantity along a straight member, an XY diagram frame with its
// ticks, value profiles and point-list dimension chains.

#include "report/plot_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "geometry/point_array.h"
#include "platform/number_format.h"
#include "printlist/kav_plot.h"
#include "printlist/plot_file.h"
#include "printlist/kav_stream.h"

// Resets all fields to their defaults, then sizes both arrays to n zeros. For n below 1 the arrays
// stay empty while count still takes n.
void Init_Member_Diagram(MemberDiagram& d, int n) {
    d = MemberDiagram{};
    d.count = n;
    if (n >= 1) {
        d.positions.assign(static_cast<std::size_t>(n), 0.0);
        d.values.assign(static_cast<std::size_t>(n), 0.0);
    }
}

// Cuts the name to 11 characters in the copy; the source is unchanged. A source with a count below
// 1 gives empty arrays even if its own still hold data.
void Copy_Member_Diagram(MemberDiagram& target, const MemberDiagram& source) {
    target = source;
    if (target.name.size() > 11) target.name.resize(11);
    if (source.count < 1) {
        target.positions.clear();
        target.values.clear();
    }
}

// Leaves count as it is. Plot_Member_Diagram takes the smallest of count and both array sizes, so
// a diagram emptied here draws nothing.
void Free_Member_Diagram(MemberDiagram& d) {
    d.positions.clear();
    d.values.clear();
}

// Compares the slope after each point with the slope before it and reports a change of sign. {0,
// 2, 3, 1} has the slopes 2, 1, -2 and gives index 2. A slope of 0 counts as rising, so both ends
// of a level stretch within a falling curve are reported. The slope before the first point is
// taken as 0, so a curve that starts by falling reports index 0; the last point is never reported.
std::vector<int> Member_Diagram_Turning_Points(const std::vector<double>& v) {
    std::vector<int> out;
    const int n = static_cast<int>(v.size());
    double previous = 0;
    for (int i = 0; i < n; ++i) {
        double slope = 0;
        if (i + 1 < n) slope = v[static_cast<std::size_t>(i + 1)] - v[static_cast<std::size_t>(i)];
        else if (i > 0) slope = v[static_cast<std::size_t>(i)] - v[static_cast<std::size_t>(i - 1)];
        const bool last = i == n - 1;
        if (!last && ((previous >= 0 && slope < 0) || (previous < 0 && slope >= 0))) out.push_back(i);
        previous = slope;
    }
    return out;
}

// Builds the diagram in a frame turned by the member's angle, where the member runs parallel to
// the x axis and values are plain y offsets, then turns all points back. Drawing goes from filling
// to outline, ordinates and labels, with the member's own line after them.
void Plot_Member_Diagram(const MemberDiagram& d) {
    const KavPlotState& ps = Kav_Plot_State();
    const double L = std::hypot(d.x2 - d.x1, d.y2 - d.y1);
    // A count larger than either array must not lead to reads past its end.
    const int n = std::min({d.count, static_cast<int>(d.positions.size()), static_cast<int>(d.values.size())});
    if (L * ps.scale_y < 0.1 || n <= 0) return;
    const auto N = static_cast<std::size_t>(n);
    // The two extra entries are the member's end and start. After the value points the outline
    // runs on to the end and back along the member to the start, which encloses the area.
    std::vector<double> px(N + 2), py(N + 2), bx(N), by(N), lx(N), ly(N);
    const double a = Line_Angle(d.x1, d.y1, d.x2, d.y2);
    px[N] = d.x2;
    py[N] = d.y2;
    px[N + 1] = d.x1;
    py[N + 1] = d.y1;
    {
        std::vector<double> ex{px[N], px[N + 1]}, ey{py[N], py[N + 1]};
        Transform_Points_To_Local(ex, ey, 0, 0, a, 1);
        px[N] = ex[0];
        py[N] = ey[0];
        px[N + 1] = ex[1];
        py[N + 1] = ey[1];
    }
    // After the turn both member ends have the same local y, so the start alone gives the base
    // line w.
    const double u1 = px[N + 1], w = py[N + 1];
    const double s = d.negative_side ? -1.0 : 1.0;
    const double off = d.label_offset / ps.scale_y;
    for (std::size_t i = 0; i < N; ++i) {
        // A position slightly beyond the member through rounding is held at its end: 5.02 on a
        // length of 5 is drawn at 5.
        const double u = u1 + std::min(d.positions[i], L);
        bx[i] = u;
        by[i] = w;
        px[i] = u;
        py[i] = w + s * d.value_scale * d.values[i];
        lx[i] = u;
        // Moves the label away from the member, beyond the tip of the ordinate. The offset was
        // divided by the scale, so it keeps its size on paper. A value of 0 takes the branch of
        // the negative ones.
        ly[i] = py[i] + (d.values[i] > 0 ? s * off : -s * off);
    }
    Transform_Points_To_Global(px, py, 0, 0, a, 1);
    Transform_Points_To_Global(bx, by, 0, 0, a, 1);
    Transform_Points_To_Global(lx, ly, 0, 0, a, 1);
    Plot_Set_Line_Type(0);
    Plot_Record(" 4 %d\n", 1);
    if (d.pen >= 0) Plot_Set_Pen(d.pen);
    const int points = n + 2;
    // Filled first, so that the outline, the ordinates and the labels remain visible on top.
    if (ps.fill_pen_switch) Plot_Polygon(points, px, py);
    Plot_Polyline(points, px, py);
    // Passes the n values drawn, not the whole array, so that the indices found fit the loop below
    // and the last drawn point counts as the last.
    const std::vector<int> turning = Member_Diagram_Turning_Points(std::vector<double>(d.values.begin(), d.values.begin() + n));
    const std::string format = "%." + std::to_string(d.decimals) + "f";
    // Each point gets its ordinate line; numbers stand only at the first, the last and the turning
    // points, which keeps dense diagrams readable.
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Plot_Line(bx[k], by[k], px[k], py[k]);
        const bool turn = std::find(turning.begin(), turning.end(), i) != turning.end();
        if (i == 0 || i == n - 1 || turn) Plot_Text_Aligned(lx[k], ly[k], 4, 4, format.c_str(), d.values[k]);
        if (turn) {
            // The sign stands in a circle halfway along the ordinate. The filled circle covers the
            // ordinate line first, then its rim and the sign are drawn over it.
            const double mx = (bx[k] + px[k]) / 2, my = (by[k] + py[k]) / 2;
            Plot_Record(" 20  %d\n", 0);
            Plot_Filled_Circle(mx, my, 0.25 / ps.scale_y);
            Plot_Record(" 4 %d\n", 1);
            Plot_Arc(mx, my, 0.25 / ps.scale_y, 0, 360);
            Plot_Text_Aligned(mx, my, 4, 4, "%c", d.values[k] >= 0 ? '+' : '-');
        }
    }
    Plot_Set_Line_Type(0);
    Plot_Record(" 4 %d\n", 3);
    Plot_Line(d.x1, d.y1, d.x2, d.y2);
    if (d.draw_fibre) {
        Plot_Record(" 4 %d\n", 1);
        Plot_Set_Line_Type(1);
        // A distance of 0.1 on paper, converted to drawing units. For a horizontal member drawn
        // from left to right the angle is 0 and the line lies at y - dd.
        const double dd = 0.1 / ps.scale_y;
        // To the right seen from the start: the local -y side.
        const double nx = std::sin(a) * dd, ny = -std::cos(a) * dd;
        Plot_Line(d.x1 + nx, d.y1 + ny, d.x2 + nx, d.y2 + ny);
    }
}

namespace {
// Set by Plot_Begin_Xy_Diagram and read by Plot_End_Xy_Diagram and Plot_Quick_Xy_Graphic. It
// starts as true, so the quick graphic works without a diagram begun before; after a rejected
// frame both do nothing until a later begin succeeds.
bool xy_diagram_valid = true;

void triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    if (!Kav_Plot_State().fill_pen_switch) return;
    std::array<double, 3> x{ax, bx, cx}, y{ay, by, cy};
    Plot_Triangle(x, y);
}
}  // namespace

void Init_Xy_Diagram_Frame(XyDiagramFrame& f) { f = XyDiagramFrame{}; }

// Rounding before the comparison keeps a step such as 0.0999999 from counting as less than 0.1.
// Steps of 0.05, 0.5 and 5 give 2, 1 and 0 decimals.
int Xy_Tick_Decimals(double step) {
    if (Round_To_Decimals(step - 0.1, 2) < 0) return 2;
    if (Round_To_Decimals(step - 1.0, 1) < 0) return 1;
    return 0;
}

// Walks from 0 outwards, first down and then up, leaving out 0 itself and both limits: -2 to 3
// with step 1 gives -1, 1, 2. The cap on the count ends the loops when the step is tiny against
// the range.
std::vector<double> Xy_Tick_Values(double min, double max, double step) {
    std::vector<double> out;
    // Written as a negation so that a NaN step is refused along with 0 and negative ones.
    if (!(step > 0)) return out;
    for (double v = -step; v > min && out.size() < 100000; v -= step) out.push_back(v);
    for (double v = step; v < max && out.size() < 100000; v += step) out.push_back(v);
    return out;
}

// Checks the ranges, derives the scales and the window, then draws the axes with arrowheads,
// titles, ticks and grid. On success the graphic stays open for the caller's curves until
// Plot_End_Xy_Diagram; on failure it returns 1 before anything is written.
int Plot_Begin_Xy_Diagram(KavStream* stream, const XyDiagramFrame& f) {
    xy_diagram_valid = true;
    // Rounded to three decimals, a range of 0.0004 counts as empty, which keeps the divisions
    // below from giving huge scales. The negated form also refuses NaN.
    if (!(Round_To_Decimals(f.x_max - f.x_min, 3) > 0) || !(Round_To_Decimals(f.y_max - f.y_min, 3) > 0)) {
        xy_diagram_valid = false;
        return 1;
    }
    // Paper size per unit of the quantity, after the margins: width 12, margins of 1 on both sides
    // and x from 0 to 5 give sx = 2.
    const double sx = (f.width - (f.margin_left + f.margin_right)) / (f.x_max - f.x_min);
    const double sy = (f.height - (f.margin_top + f.margin_bottom)) / (f.y_max - f.y_min);
    double wx1, wx2, wy1, wy2;
    // Widens the window by the margins in diagram units; in the example above it runs from -0.5 to
    // 5.5. For other directions it starts at the maximum, so the axis runs the opposite way.
    if (f.x_direction == 1) wx1 = f.x_min - f.margin_left / sx, wx2 = f.x_max + f.margin_right / sx;
    else wx1 = f.x_max + f.margin_left / sx, wx2 = f.x_min - f.margin_right / sx;
    if (f.y_direction == 0) wy1 = f.y_min - f.margin_bottom / sy, wy2 = f.y_max + f.margin_top / sy;
    else wy1 = f.y_max + f.margin_bottom / sy, wy2 = f.y_min - f.margin_top / sy;
    Plot_Begin_Graphic(stream, wx1, wy1, wx2, wy2, sx, sy, 0.0, nullptr);
    // A length of 0.1 on paper in the units of each axis; arrowheads, tick strokes and label
    // distances are multiples of it and keep their size at any scale.
    const double tx = 0.1 / sx, ty = 0.1 / sy;
    Plot_Record(" 13 %lf\n", 0.25);
    Plot_Record(" 16 %lf\n", 2.0);
    Plot_Set_Line_Type(0);
    Plot_Line(f.x_min, 0, f.x_max, 0);
    triangle(f.x_max + 2 * tx, 0, f.x_max, -ty, f.x_max, ty);
    Plot_Text_Rotated_Aligned(f.x_max + 3 * tx, 0, 4, f.x_direction == 3 ? 1 : 3, "%s", f.x_title.c_str());
    if (f.x_step > 0) {
        const std::string format = "%." + std::to_string(Xy_Tick_Decimals(f.x_step)) + "f";
        Plot_Record(" 13 %lf\n", 0.2);
        for (double v : Xy_Tick_Values(f.x_min, f.x_max, f.x_step)) {
            if (f.y_direction == 0) Plot_Text_Rotated_Aligned(v, -2 * ty, v < 0 ? 2 : 0, 4, format.c_str(), v);
            else Plot_Text_Rotated_Aligned(v, v < 0 ? 1.5 * ty : -1.5 * ty, v < 0 ? 0 : 2, 4, format.c_str(), v);
            // Set again for each tick because the grid line of the previous one leaves another pen
            // and line type behind.
            Plot_Record(" 4 %d\n", 2);
            Plot_Set_Line_Type(0);
            Plot_Line(v, -ty, v, ty);
            if (f.grid) {
                Plot_Record(" 4 %d\n", 1);
                Plot_Set_Line_Type(2);
                Plot_Line(v, f.y_min, v, f.y_max);
            }
        }
    }
    // Restores pen, text size and line type, which the x ticks and their grid lines have changed,
    // before the y axis is drawn.
    Plot_Record(" 4 %d\n", 2);
    Plot_Record(" 13 %lf\n", 0.25);
    Plot_Set_Line_Type(0);
    Plot_Line(0, f.y_min, 0, f.y_max);
    triangle(0, f.y_max + 2 * ty, -tx, f.y_max, tx, f.y_max);
    Plot_Text_Rotated_Aligned(0, f.y_max + 2.5 * ty, f.y_direction == 2 ? 0 : 2, 4, "%s", f.y_title.c_str());
    if (f.y_step > 0) {
        const std::string format = "%." + std::to_string(Xy_Tick_Decimals(f.y_step)) + "f";
        Plot_Record(" 13 %lf\n", 0.2);
        for (double v : Xy_Tick_Values(f.y_min, f.y_max, f.y_step)) {
            if (f.x_direction == 1) Plot_Text_Rotated_Aligned(-1.5 * tx, v, 4, 1, format.c_str(), v);
            else Plot_Text_Rotated_Aligned(1.5 * tx, v, 4, 3, format.c_str(), v);
            Plot_Record(" 4 %d\n", 2);
            Plot_Set_Line_Type(0);
            Plot_Line(-tx, v, tx, v);
            if (f.grid) {
                Plot_Record(" 4 %d\n", 1);
                Plot_Set_Line_Type(2);
                Plot_Line(f.x_min, v, f.x_max, v);
            }
        }
    }
    return 0;
}

// Writes the end mark only if the begin wrote a graphic, so callers may call it after a rejected
// frame too.
void Plot_End_Xy_Diagram() {
    if (xy_diagram_valid) Plot_Record(" -1\n");
}

// Writes a complete graphic of its own, from the header to the end mark, and sets the shared plot
// state itself instead of calling Plot_Begin_Graphic. The scale, stream and angles set here stay
// in force afterwards. A single point draws just the two axes.
void Plot_Quick_Xy_Graphic(KavStream* stream, int n, const double* xs, const double* ys, int x_flag, int y_flag,
                           double width, double height) {
    if (!xy_diagram_valid || !stream || n < 1 || !xs || !ys) return;
    // The extremes start at 0, so the ranges include the origin and both axes lie inside the
    // window: x values from 5 to 10 give the range 0 to 10.
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    for (int i = 0; i < n; ++i) {
        x_min = std::min(x_min, xs[i]);
        x_max = std::max(x_max, xs[i]);
        y_min = std::min(y_min, ys[i]);
        y_max = std::max(y_max, ys[i]);
    }
    // An empty range (all values 0) takes a unit range so that the scale stays finite.
    if (!(x_max - x_min > 0)) x_max = x_min + 1;
    if (!(y_max - y_min > 0)) y_max = y_min + 1;
    KavPlotState& ps = Kav_Plot_State();
    ps.stream = stream;
    ps.scale_x = width / (x_max - x_min);
    ps.scale_y = height / (y_max - y_min);
    ps.scale_max = std::max(ps.scale_x, ps.scale_y);
    ps.rotation = 0;
    ps.text_angle = 0;
    ps.text_angle_sign = 1;
    ps.stagger_toggle = 0;
    stream->Write("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    stream->Printf("%d\n", -1);
    // The window is given in paper units, data times scale, with a margin of 1 on each side. The
    // flags swap its ends and thereby the direction of each axis.
    const double ax = x_min * ps.scale_x - 1, bx = x_max * ps.scale_x + 1;
    const double ay = y_min * ps.scale_y - 1, by = y_max * ps.scale_y + 1;
    stream->Printf("%lf %lf %lf %lf\n", x_flag == 1 ? ax : bx, x_flag == 1 ? bx : ax, y_flag == 0 ? ay : by,
                   y_flag == 0 ? by : ay);
    Plot_Line(x_min, 0, x_max, 0);
    Plot_Line(0, y_min, 0, y_max);
    for (int i = 0; i + 1 < n; ++i) Plot_Line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    stream->Write(" -1\n");
}

// Takes about half the range, cut down to a round number, as the tick step. R = 10 gives 5; R =
// 0.05 gives 0.02 with 2 decimals; R = 50 gives 20; R = 1000 gives 500. A range of practically 0
// gives step 0, for which the caller draws no ticks. The added 0.0001 keeps a value just below a
// whole number from being cut to the next lower one.
ProfileStep Value_Profile_Step(double R) {
    ProfileStep out;
    const double half = R / 2;
    if (R <= 2e-7 || (R >= 2 && R <= 20)) {
        out.step = std::trunc(half + 0.0001);
    } else if (R < 2) {
        int d = 1;
        while (d < 1000 && half * std::pow(10.0, d - 1) < 0.1) ++d;
        out.step = std::trunc(half * std::pow(10.0, d) + 0.0001) / std::pow(10.0, d);
        out.decimals = d;
    } else {
        int e = 1;
        while (e < 10000 && half / std::pow(10.0, e - 1) > 100) ++e;
        out.step = std::pow(10.0, e) * std::trunc(half / std::pow(10.0, e) + 0.0001);
    }
    return out;
}

namespace {

// One value profile. With positions the values stand at position · k + y0;
// without (the equidistant form) they run evenly from y0 to y1, the range
// p_start .. p_end only deciding whether anything is drawn, and the title
// stands as a vertical text in the tick labels' height.
int value_profile(double x0, double y0, double x1, double y1, const std::vector<double>* positions,
                  double p_start, double p_end, std::vector<double>& values, int n, const std::string& title,
                  const std::string& caption, double h) {
    // Must precede the searches for the extremes, which dereference their result and read n
    // elements.
    if (n < 1 || n > static_cast<int>(values.size())) return 0;
    if (positions && n > static_cast<int>(positions->size())) return 0;
    const auto N = static_cast<std::size_t>(n);
    const double p_min = positions ? *std::min_element(positions->begin(), positions->begin() + n) : p_start;
    const double p_max = positions ? *std::max_element(positions->begin(), positions->begin() + n) : p_end;
    // Makes room for the caption at the y0 end; the profile is squeezed into the rest.
    if (!caption.empty()) y0 += 1.3 * h;
    // This is x1 minus the left edge x0 + h - 0.04 used below, so the largest value lands exactly
    // on x1. The h in it is the strip kept for the title.
    const double W = (x1 + 0.04) - (x0 + h);
    // Leaves before the group is opened, so a refused profile writes nothing. The lower limits
    // also keep the divisions by the position range and by n - 1 finite.
    if (p_max - p_min < 0.1 || W < 0.1 || y1 - y0 < 0.1 || n < 2 || n > 100) return 0;
    Plot_Open_Group();
    const double k = (y1 - y0) / (p_max - p_min);
    auto y_of = [&](std::size_t i) {
        // Without positions, five values between 0 and 8 stand at 0, 2, 4, 6 and 8.
        return positions ? (*positions)[i] * k + y0 : y0 + static_cast<double>(i) * (y1 - y0) / (n - 1);
    };
    double v_min = *std::min_element(values.begin(), values.begin() + n);
    double v_max = *std::max_element(values.begin(), values.begin() + n);
    double R = v_max - v_min;
    // A constant profile has no range to scale by. Its range is therefore extended to 0: a
    // constant 5 gets v_min = 0 and R = 5. The first and last value are set to 0 in the caller's
    // vector, which stays changed after the call. If all values are 0, R stays near 0 and neither
    // outline nor ticks are drawn.
    if (std::fabs(R) < 1e-5) {
        values[0] = 0;
        values[N - 1] = 0;
        if (v_max <= 0 && v_min < 0) R = -v_min, v_max = 0;
        else if (v_max > 0) R = v_max, v_min = 0;
    }
    const bool negative = v_max <= 0 && v_min < 0, mixed = v_min < 0 && v_max > 0;
    double kx = 1, axis = R;
    if (R >= 1e-5) kx = W / R, axis = W;
    Plot_Set_Pen(11);
    Plot_Record(" 6 %lf\n", 0.015);
    std::vector<double> px(N + 2), py(N + 2);
    const double left = x0 + h - 0.04;
    // The edge the area is closed against: the zero line for mixed signs, the right edge if no
    // value is positive, else the left edge. From -4 to 6 with W = 10 the factor is 1 and zero
    // lies 4 right of the left edge. For 2 to 6 the left edge stands for 2, not for 0.
    const double base = mixed ? left - kx * v_min : (v_max <= 0 ? x1 : left);
    for (std::size_t i = 0; i < N; ++i) {
        px[i + 1] = (values[i] - v_min) * kx + left;
        py[i + 1] = y_of(i);
    }
    // The first and last entries lie on the base at the height of the first and last value,
    // closing the area at both ends.
    px[0] = base;
    py[0] = py[1];
    px[N + 1] = base;
    py[N + 1] = py[N];
    const double x_lo = *std::min_element(px.begin(), px.end()), x_hi = *std::max_element(px.begin(), px.end());
    const double y_lo = *std::min_element(py.begin(), py.end()), y_hi = *std::max_element(py.begin(), py.end());
    const int points = n + 2;
    if (R > 1e-5) {
        if (Kav_Plot_State().fill_pen_switch) Plot_Polygon(points, px, py);
        Plot_Polyline(points, px, py);
    }
    Plot_Record(" 6 %lf\n", 0.04);
    const double zero = left - kx * v_min;
    const double base_x = mixed ? zero : negative ? x_hi : x_lo;
    Plot_Line(base_x, y_lo, base_x, y_hi);
    Plot_Line(x_lo, y_hi, x_lo + axis, y_hi);
    Plot_Record(" 6 %lf\n", 0.01);
    const ProfileStep st = Value_Profile_Step(R);
    const std::string format = "%." + std::to_string(st.decimals) + "lf";
    Plot_Set_Text_Angle(0);
    Plot_Record(" 8 %d\n", 6);
    Plot_Record(" 13 %lf\n", 0.8 * h);
    // Draws one stroke across the axis at the place of v, with the number beyond it; it uses the
    // same mapping as the outline, so ticks and curve agree.
    auto tick = [&](double v) {
        const double x = (v - v_min) * kx + left;
        Plot_Line(x, y_hi - 0.06, x, y_hi + 0.06);
        char text[64];
        Num_Snprintf(text, sizeof text, format.c_str(), v);
        Plot_Text_Rotated_Centred(x, y_hi + 0.06 + 0.4 * h + 0.02, text);
    };
    if (R > 1e-5 && st.step > 0) {
        // Ticks are multiples of the step counted from 0, not from the smallest value; the 1e-9
        // lets a tick on the limit survive rounding. For 2 to 6 the step is 2: the tick at 2 is
        // left out because it coincides with the base line, 4 and 6 are drawn.
        if (mixed) {
            Plot_Text_Rotated_Centred(zero, y_hi + 0.06 + 0.4 * h + 0.02, "0");
            for (double v = -st.step; v >= v_min - 1e-9; v -= st.step) tick(v);
            for (double v = st.step; v <= v_max + 1e-9; v += st.step) tick(v);
        } else if (negative) {
            for (double v = -st.step; v >= v_min - 1e-9; v -= st.step) tick(v);
        } else if (v_max >= st.step) {
            for (double v = st.step; v <= v_max + 1e-9; v += st.step)
                if (v > v_min) tick(v);
        }
    }
    Plot_Record(" 7 %d\n", 7);
    Plot_Record(" 20  %d\n", 0);
    Plot_Record(" 23 %d %d\n", 1, 0);
    // The title stands beside the base line on the side away from the area: right of it for
    // negative profiles, left of it otherwise.
    const double tx = mixed ? zero - 0.8 * h - 0.04 : negative ? x_hi + 0.04 + 0.8 * h : x_lo - 0.04 - 0.8 * h;
    if (positions) {
        Plot_Record(" 13 %lf\n", h);
        Plot_Set_Text_Angle(M_PI / 2 * Kav_Plot_State().text_angle_sign);
        Plot_Text_Rotated_Centred(tx, (y_lo + y_hi) / 2, title);
    } else {
        Plot_Text_Vertical_Centred(tx, (y_lo + y_hi) / 2, title);
    }
    Plot_Set_Text_Angle(0);
    if (!caption.empty()) {
        if (positions) Plot_Text_Rotated_Centred((x_lo + x_hi) / 2, y_lo - 0.95 * h, caption);
        else Plot_Text_Centred((x_lo + x_hi) / 2, y_lo - 0.95 * h, caption);
    }
    Plot_Close_Group();
    return 1;
}

}  // namespace

int Plot_Value_Profile(double x0, double y0, double x1, double y1, std::vector<double> positions,
                       std::vector<double>& values, int n, const std::string& title, const std::string& caption,
                       double h) {
    // The positions are this function's own copy, but values is the caller's vector, and a
    // constant profile changes it.
    return value_profile(x0, y0, x1, y1, &positions, 0, 0, values, n, title, caption, h);
}

int Plot_Value_Profile_Equidistant(double x0, double y0, double x1, double y1, double p_start, double p_end,
                                   std::vector<double>& values, int n, const std::string& title,
                                   const std::string& caption, double h) {
    // The null pointer selects the even spacing; p_start and p_end then serve just the check for a
    // sufficient range.
    return value_profile(x0, y0, x1, y1, nullptr, p_start, p_end, values, n, title, caption, h);
}

int Add_Plot_Point(PlotPointList& list, double x, double y) {
    list.push_back({x, y});
    return 1;
}

namespace {

// Draws one dimension and returns what the plot function reports for it. For "cm" a u of
// practically 0 draws nothing and returns 0. Any unit other than "cm" and "mm", a null pointer
// included, falls to metres, where u and placement have no effect.
double dimension(const char* unit, const PlotPoint& a, const PlotPoint& b, double h, double u, int placement) {
    const std::string un = unit ? unit : "";
    if (un == "cm") return std::fabs(u) < 1e-5 ? 0.0 : Plot_Dimension_Length(placement, a.x, a.y, b.x, b.y, h, u);
    if (un == "mm") return Plot_Dimension_Decimal(a.x, a.y, b.x, b.y, h, placement);
    return Plot_Dimension_Metres(a.x, a.y, b.x, b.y, h);
}

}  // namespace

// Besides returning the largest extent it draws the chain: the points are moved onto the line
// through (x0, y0) at the given angle, sorted by x, and each neighbouring pair is dimensioned. The
// list is emptied at the end, ready for the next chain; with fewer than two points it is left as
// it is.
double Plot_Max_Label_Extent(PlotPointList& list, const char* unit, double x0, double y0, double angle, double h,
                             double u, int placement) {
    if (list.size() < 2) return 0;
    std::vector<double> ox{x0}, oy{y0};
    Transform_Points_To_Local(ox, oy, 0, 0, angle, 1);
    const double w = oy[0];
    for (PlotPoint& p : list) {
        // Replacing the local y by that of the line projects the point at a right angle: at angle
        // 0 and y0 = 2, the point (3, 7) becomes (3, 2).
        std::vector<double> px{p.x}, py{p.y};
        Transform_Points_To_Local(px, py, 0, 0, angle, 1);
        py[0] = w;
        Transform_Points_To_Global(px, py, 0, 0, angle, 1);
        p = {px[0], py[0]};
    }
    std::stable_sort(list.begin(), list.end(), [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
    double largest = 0;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        largest = std::max(largest, dimension(unit, list[i], list[i + 1], h, u, placement));
    list.clear();
    return largest;
}

// Orders 0 and 2 run along x, 1 and 3 along y; 0 and 1 descend, 2 and 3 ascend. Each pair is set
// to the common coordinate c across the chain. Order 2 with x = 0, 3, 3, 5 and c = -1 gives (0,
// -1) to (3, -1) and (3, -1) to (5, -1). The list is a copy, so the caller's order stays.
std::vector<std::pair<PlotPoint, PlotPoint>> Axis_Dimension_Pairs(PlotPointList list, int order, double c) {
    std::vector<std::pair<PlotPoint, PlotPoint>> out;
    if (list.size() < 2 || order < 0 || order > 3) return out;
    const bool along_x = order == 0 || order == 2;
    const bool descending = order == 0 || order == 1;
    std::stable_sort(list.begin(), list.end(), [&](const PlotPoint& a, const PlotPoint& b) {
        const double ka = along_x ? a.x : a.y, kb = along_x ? b.x : b.y;
        return descending ? ka > kb : ka < kb;
    });
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        PlotPoint a = list[i], b = list[i + 1];
        const double da = along_x ? a.x : a.y, db = along_x ? b.x : b.y;
        // Points at the same place along the axis would give a dimension of length 0.
        if (std::fabs(da - db) < 1e-5) continue;
        if (along_x) a.y = b.y = c;
        else a.x = b.x = c;
        out.emplace_back(a, b);
    }
    return out;
}

// Draws the pairs of Axis_Dimension_Pairs and empties the list afterwards. If the order is invalid
// or there are fewer than two points, it returns 0 and the list keeps its points.
double Plot_Axis_Dimension_Chain(PlotPointList& list, const char* unit, int order, double c, double h, double u,
                                 int placement) {
    if (list.size() < 2 || order < 0 || order > 3) return 0;
    double largest = 0;
    for (const auto& [a, b] : Axis_Dimension_Pairs(list, order, c))
        largest = std::max(largest, dimension(unit, a, b, h, u, placement));
    list.clear();
    return largest;
}

// Imitates bold type by printing the text four times, shifted by 0.01 on paper in x, in y and in
// both. The shifts are divided by the scales so that the weight does not depend on the scale.
void Plot_Text_Bold(double x, double y, const std::string& text) {
    const KavPlotState& ps = Kav_Plot_State();
    const double dx = 0.01 / ps.scale_x, dy = 0.01 / ps.scale_y;
    // In the CAD drawing the four overprinted texts stay one group.
    if (KavStream* cad = Plot_State().output) cad->Write("-opengroup\n");
    Plot_Text(x, y, text);
    Plot_Text(x + dx, y, text);
    Plot_Text(x, y + dy, text);
    Plot_Text(x + dx, y + dy, text);
    if (KavStream* cad = Plot_State().output) cad->Write("-closegroup\n");
}

namespace {

constexpr double kPi = 3.14159265358979323846;

void solid() { Plot_Set_Line_Type(0); }
void line_pen(int n) { Plot_Record(" 4 %d\n", n); }

void filled_triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    if (!Kav_Plot_State().fill_pen_switch) return;
    std::array<double, 3> x{ax, bx, cx}, y{ay, by, cy};
    Plot_Triangle(x, y);
}

struct ArrowPoints {
    std::array<double, 6> x{}, y{};  // tip, head 1, head 2, tail, head base, text point
};

// Sets the arrow up with its tip at the origin and pointing along +x, turns it about the tip, then
// shifts it to (x, y); turning after the shift would swing it about the origin. With angle 0, L =
// 10, hl = 2 and hw = 1 the head corners lie at (-2, -0.5) and (-2, 0.5), the tail at (-10, 0) and
// the text point at (-11, 0), relative to the tip.
ArrowPoints arrow_points(double x, double y, double angle, double L, double hl, double hw) {
    ArrowPoints p;
    p.x = {0, -hl, -hl, -L, -hl, -L - hw};
    p.y = {0, -hw / 2, hw / 2, 0, 0, 0};
    Transform_Points_To_Global(p.x, p.y, 0, 0, angle, 1);
    Transform_Points_To_Global(p.x, p.y, x, y, 0, 1);
    return p;
}

// Style 0 is a shaft with two head strokes, 1 an outlined head, 2 a filled one; other styles draw
// nothing. In 1 and 2 the shaft ends at the base of the head, so it does not show inside it. With
// the filling switched off, style 2 leaves the shaft alone.
void draw_arrow(const ArrowPoints& p, int style) {
    if (style == 0) {
        Plot_Line(p.x[0], p.y[0], p.x[3], p.y[3]);
        Plot_Line(p.x[0], p.y[0], p.x[1], p.y[1]);
        Plot_Line(p.x[0], p.y[0], p.x[2], p.y[2]);
    } else if (style == 1) {
        Plot_Line(p.x[4], p.y[4], p.x[3], p.y[3]);
        std::array<double, 3> x{p.x[0], p.x[1], p.x[2]}, y{p.y[0], p.y[1], p.y[2]};
        Plot_Polyline(3, x, y);
    } else if (style == 2) {
        Plot_Set_Pen(55);
        Plot_Line(p.x[4], p.y[4], p.x[3], p.y[3]);
        filled_triangle(p.x[0], p.y[0], p.x[1], p.y[1], p.x[2], p.y[2]);
    }
}

}  // namespace

// Picks the alignment pair for Plot_Text_Rotated_Aligned by the quarter turn, centred on an axis,
// into which the arrow's direction falls. A negative angle gets one full turn added: -π/2 becomes
// 3π/2 and gives {0, 4}. Just one turn is added, so the angle should lie between -2π and 2π.
std::pair<int, int> Arrow_Label_Anchor(double a) {
    if (a < 0) a += 2 * kPi;
    if (a < kPi / 4) return {4, 1};
    if (a < 3 * kPi / 4) return {2, 4};
    if (a < 5 * kPi / 4) return {4, 3};
    if (a < 7 * kPi / 4) return {0, 4};
    return {4, 1};
}

// (x, y) is the tip and angle the direction the arrow points in; the shaft extends backwards from
// there.
void Plot_Arrow(double x, double y, double angle, double L, double hl, double hw, int style) {
    Plot_Open_Group();
    draw_arrow(arrow_points(x, y, angle, L, hl, hw), style);
    Plot_Close_Group();
}

void Plot_Arrow_Labelled(double x, double y, double angle, double L, double hl, double hw, int style, double th,
                         const std::string& text) {
    if (angle < 0) angle += 2 * kPi;
    Plot_Open_Group();
    const ArrowPoints p = arrow_points(x, y, angle, L, hl, hw);
    draw_arrow(p, style);
    Plot_Record(" 13 %lf\n", th);
    Plot_Record(" 8 %d\n", 6);
    // The text stays horizontal whatever the arrow's direction; only its anchor follows the angle.
    Plot_Set_Text_Angle(0);
    const auto [v, h] = Arrow_Label_Anchor(angle);
    Plot_Text_Rotated_Aligned(p.x[5], p.y[5], v, h, "%s", text.c_str());
    Plot_Close_Group();
}

// The tip is at (x1, y1) and the tail at (x2, y2). The half turn added to the direction from the
// first to the second point makes the arrow point back at the first.
void Plot_Arrow_Between(double x1, double y1, double x2, double y2, double hl, double hw, int style) {
    Plot_Arrow(x1, y1, std::atan2(y2 - y1, x2 - x1) + kPi, std::hypot(x2 - x1, y2 - y1), hl, hw, style);
}

// The angles come in radians and the arc takes degrees, hence the factor 180/π. The arrow at the
// end of the arc has length and head length both lh, so it is a head without a shaft. Its tip lies
// lh beyond the arc's end along the tangent a2 + π/2, which puts its base on the arc.
void Plot_Moment_Arrow(double x, double y, double r, double a1, double a2, double lh, double hw, int style, double th,
                       const std::string& text) {
    Plot_Open_Group();
    Plot_Arc(x, y, 2 * std::fabs(r), a1 * 57.29577951308232, (a2 - a1) * 57.29577951308232);
    Plot_Arrow_Labelled(x + r * std::cos(a2) + lh * std::cos(a2 + kPi / 2), y + r * std::sin(a2) + lh * std::sin(a2 + kPi / 2),
                        a2 + kPi / 2, lh, lh, hw, style, th, text);
    Plot_Close_Group();
}

void Plot_Force_Arrow_Vertical(double x, double y, double L, const std::string& text) {
    // On a mirrored plot the y axis runs the other way; the negated length keeps the arrow on the
    // same side on paper.
    if (Kav_Plot_State().y_mirror == 2) L = -L;
    // The head is 0.15 of the length and takes the sign of L with it, so head, shaft and text turn
    // over together. For L = 2 the head reaches 0.3 from the tip and the text stands at 2.45.
    const double hl = 0.15 * L;
    Plot_Open_Group();
    line_pen(2);
    solid();
    Plot_Set_Pen(55);
    Plot_Line(x, y + hl, x, y + L);
    filled_triangle(x, y, x + hl / 2, y + hl, x - hl / 2, y + hl);
    Plot_Record(" 13 %lf\n", 0.22);
    Plot_Record(" 8 %d\n", 6);
    Plot_Text_Rotated_Aligned(x, y + L + 1.5 * hl, 4, 4, "%s", text.c_str());
    Plot_Close_Group();
}

void Plot_Force_Arrow_Horizontal(double x, double y, double L, const std::string& text) {
    if (Kav_Plot_State().y_mirror == 2) L = -L;
    const double hl = 0.15 * L;
    Plot_Open_Group();
    line_pen(2);
    solid();
    Plot_Set_Pen(55);
    // The tip is at (x, y) and the shaft begins at the base of the head; for a positive L the tail
    // and the text lie at larger x.
    Plot_Line(x + hl, y, x + L, y);
    filled_triangle(x, y, x + hl, y + hl / 2, x + hl, y - hl / 2);
    Plot_Record(" 13 %lf\n", 0.22);
    Plot_Record(" 8 %d\n", 6);
    Plot_Text_Rotated_Aligned(x + L + 1.5 * hl, y, 2, 4, "%s", text.c_str());
    Plot_Close_Group();
}

// Five arrow spacings per unit of paper length, at least two: dx = 4 at a scale of 0.5 gives 10.
// The 0.0001 keeps 9.99999 from being cut to 9. A negative dx gives the minimum of 2.
int Uniform_Load_Steps(double dx, double scale_max) {
    return std::max(2, static_cast<int>(dx * scale_max * 5.0 + 0.0001));
}

namespace {

void label_box(double x1, double y1, double x2, double y2, double q, double th, const std::string& text) {
    const double sm = Kav_Plot_State().scale_max;
    Plot_Record(" 20  %d\n", 0);
    const double w = static_cast<double>(text.size()) * th / sm * 0.75, b = 1.3 * th / sm;
    const double lx = ((x1 + x2) - w) / 2, ly = ((y1 + y2 + q) - b) / 2;
    Plot_Filled_Rectangle(lx, ly, lx + w, ly + b);
    Plot_Set_Text_Angle(0);
    Plot_Text_Rotated_Centred((x1 + x2) / 2, (y1 + y2 + q) / 2, text);
}

}  // namespace

void Plot_Uniform_Load_Block(double x1, double y1, double x2, double y2, double q, double th, const std::string& text) {
    const double dx = x2 - x1;
    // Steps are counted along x, so a load on a vertical line draws nothing.
    if (std::fabs(dx) < 1e-5) return;
    const int n = Uniform_Load_Steps(dx, Kav_Plot_State().scale_max);
    Plot_Open_Group();
    line_pen(2);
    solid();
    Plot_Set_Pen(55);
    Plot_Record(" 13 %lf\n", th);
    Plot_Record(" 8 %d\n", 6);
    // One arrow more than there are spacings, so both ends get one. The angle -π/2 puts the tips
    // on the base line and the tails q above it. The arrows carry no text; the label follows once,
    // after both lines, so that its box covers them.
    for (int k = 0; k <= n; ++k)
        Plot_Arrow_Labelled(x1 + k * dx / n, y1 + k * (y2 - y1) / n, -kPi / 2, q, 0.15 * q, 0.15 * q, 2, th, "");
    Plot_Line(x1, y1, x2, y2);
    Plot_Line(x1, y1 + q, x2, y2 + q);
    label_box(x1, y1, x2, y2, q, th, text);
    Plot_Close_Group();
}

void Plot_Linear_Load_Block(double x1, double y1, double x2, double y2, double q1, double q2, double th,
                            const std::string& text) {
    const double dx = x2 - x1;
    if (std::fabs(dx) < 1e-5) return;
    const int n = std::max(2, static_cast<int>(std::fabs(dx) * Kav_Plot_State().scale_max * 0.5 + 0.0001));
    Plot_Open_Group();
    line_pen(2);
    solid();
    Plot_Set_Pen(55);
    Plot_Record(" 13 %lf\n", th);
    Plot_Record(" 8 %d\n", 6);
    // The arrows stand on the line from (x1, y1) to (x2, y2) with their
    // tails on the load line; base, top and label follow the same frame.
    for (int k = 0; k <= n; ++k) {
        // Linear from q1 to q2: 2 to 6 in four steps gives 2, 3, 4, 5, 6. A negative value turns
        // its arrow over, as the head sizes are taken from the same signed value.
        const double qk = q1 + k * (q2 - q1) / n;
        const ArrowPoints p = arrow_points(x1 + k * dx / n, y1 + k * (y2 - y1) / n, -kPi / 2, qk, 0.15 * qk, 0.15 * qk);
        Plot_Open_Group();
        draw_arrow(p, 2);
        Plot_Close_Group();
    }
    Plot_Line(x1, y1, x2, y2);
    Plot_Line(x1, y1 + q1, x2, y2 + q2);
    // The mean load puts the label box at half the height of the trapezium in the middle of the
    // span.
    label_box(x1, y1, x2, y2, (q1 + q2) / 2, th, text);
    Plot_Close_Group();
}

namespace {

// A member's length L, cosine c and sine s of its direction, and its division into n steps of
// length step.
struct MemberFrame {
    double L, c, s;
    int n;
    double step;
};

MemberFrame member_frame(double x1, double y1, double x2, double y2, bool axial) {
    MemberFrame f;
    f.L = std::hypot(x2 - x1, y2 - y1);
    const double a = std::atan2(y2 - y1, x2 - x1);
    f.c = std::cos(a);
    f.s = std::sin(a);
    // One division per 300 length units for axial loads, per 200 otherwise: a length of 900 gives
    // 3 or 4. At least one division keeps the step finite for short members.
    f.n = std::max(1, static_cast<int>(axial ? f.L / 300 : 0.005 * f.L));
    f.step = f.L / f.n;
    return f;
}

}  // namespace

// Draws one arrow per division along the member itself, so n arrows and not n + 1. The sign of the
// load at the start of a division decides in which order its two ends are passed, which reverses
// the arrow.
void Plot_Member_Load_Axial(double x1, double y1, double x2, double y2, double q1, double q2) {
    const MemberFrame f = member_frame(x1, y1, x2, y2, true);
    Plot_Line(x1, y1, x2, y2);
    for (int k = 0; k < f.n; ++k) {
        const double qk = q1 - k * (q1 - q2) / f.n;
        // With no load left and none at the end, the remaining divisions have nothing to show.
        if (std::fabs(qk) <= 1e-6 && q2 == 0) break;
        const double ax = x1 + k * f.step * f.c, ay = y1 + k * f.step * f.s;
        const double bx = x1 + (k + 1) * f.step * f.c, by = y1 + (k + 1) * f.step * f.s;
        if (qk > 0) Plot_Arrow_Line(bx, by, ax, ay, std::fabs(0.35 * f.step), std::fabs(0.22 * f.step));
        else Plot_Arrow_Line(ax, ay, bx, by, std::fabs(0.35 * f.step), std::fabs(0.22 * f.step));
    }
}

void Plot_Member_Load_X(double x1, double y1, double x2, double y2, double q1, double q2) {
    const MemberFrame f = member_frame(x1, y1, x2, y2, false);
    Plot_Line(x1, y1, x2, y2);
    // The load line is offset against the x direction, whatever the member's slope. The loads are
    // used directly as lengths in drawing units, so the caller has to scale them.
    Plot_Line(x1 - q1, y1, x2 - q2, y2);
    for (int k = 0; k <= f.n; ++k) {
        // With q1 = 4, q2 = 0 and four divisions the arrows have the lengths 4, 3, 2, 1 and 0,
        // ending on the load line drawn above.
        const double qk = q1 - k * (q1 - q2) / f.n;
        const double px = x1 + k * f.step * f.c, py = y1 + k * f.step * f.s;
        Plot_Arrow_Line(px, py, px - qk, py, std::fabs(0.35 * qk), 0.2 * f.step);
    }
}

void Plot_Member_Load_Y(double x1, double y1, double x2, double y2, double q1, double q2) {
    const MemberFrame f = member_frame(x1, y1, x2, y2, false);
    Plot_Line(x1, y1, x2, y2);
    // The same scheme with the ordinates along +y, again independent of the slope.
    Plot_Line(x1, y1 + q1, x2, y2 + q2);
    for (int k = 0; k <= f.n; ++k) {
        const double qk = q1 - k * (q1 - q2) / f.n;
        const double px = x1 + k * f.step * f.c, py = y1 + k * f.step * f.s;
        Plot_Arrow_Line(px, py, px, py + qk, std::fabs(qk) * 0.35, 0.2 * f.step);
    }
}

void Plot_Member_Load_Normal(double x1, double y1, double x2, double y2, double q1, double q2) {
    const MemberFrame f = member_frame(x1, y1, x2, y2, false);
    Plot_Line(x1, y1, x2, y2);
    // (-s, c) is the unit normal to the left of the direction from start to end. For a horizontal
    // member drawn to the right it is (0, 1), and the load lies where Plot_Member_Load_Y would put
    // it.
    Plot_Line(x1 - f.s * q1, y1 + f.c * q1, x2 - f.s * q2, y2 + f.c * q2);
    for (int k = 0; k <= f.n; ++k) {
        const double qk = q1 - k * (q1 - q2) / f.n;
        const double px = x1 + k * f.step * f.c, py = y1 + k * f.step * f.s;
        Plot_Arrow_Line(px, py, px - qk * f.s, py + qk * f.c, std::fabs(0.35 * qk), std::fabs(0.22 * f.step));
    }
}

void Plot_Section_Line(double x1, double y1, double x2, double y2, double t, const char* text1, const char* text2) {
    const KavPlotState& ps = Kav_Plot_State();
    Plot_Open_Group();
    Plot_Record(" 6 %lf\n", 0.025);
    Plot_Record(" 38 %d %s %d\n", 4, "0.2 0.07 0.008 0.07", 0);
    const double a = Line_Angle(x1, y1, x2, y2);
    // The end strokes stand at right angles to the line with a paper length of 2t; a positive t
    // puts them to the left of its direction, a negative one to the right.
    const double a1x = x1 - 2 * t * std::sin(a) / ps.scale_x, a1y = y1 + 2 * t * std::cos(a) / ps.scale_y;
    const double a2x = x2 - 2 * t * std::sin(a) / ps.scale_x, a2y = y2 + 2 * t * std::cos(a) / ps.scale_y;
    // A null text drops the stroke, the arrowhead and the label of that end; an empty one drops
    // just the label.
    if (text1) Plot_Line(a1x, a1y, x1, y1);
    Plot_Line(x1, y1, x2, y2);
    if (text2) Plot_Line(x2, y2, a2x, a2y);
    double e = 0.26 / ps.scale_max;
    // The sign sets the base of each arrowhead back towards the section line, so the heads point
    // away from it on either side. At angle 0 and positive t the base lies 0.225 on paper below
    // the tip, with its corners 0.13 to both sides.
    if (t > 0) e = -e;
    Plot_Set_Pen(64);
    solid();
    const double d60 = kPi / 3, d120 = 2 * kPi / 3;
    if (text1)
        filled_triangle(a1x, a1y, a1x + e * std::cos(a + d120), a1y + e * std::sin(a + d120), a1x + e * std::cos(a + d60),
                        a1y + e * std::sin(a + d60));
    if (text2)
        filled_triangle(a2x, a2y, a2x - e * std::cos(a - d60), a2y - e * std::sin(a - d60), a2x - e * std::cos(a - d120),
                        a2y - e * std::sin(a - d120));
    Plot_Record(" 13 %lf\n", 0.25);
    Plot_Record(" 8 %d\n", 6);
    auto label = [&](const char* text, double ax, double ay) {
        if (!text || !*text) return;
        // The distance from the arrow tip grows with the length of the text and follows the sign
        // of t, so the label stays beyond the head.
        double f = (static_cast<double>(std::string(text).size()) + 0.5) * 0.09259259259259259 / ps.scale_x;
        if (t < 0) f = -f;
        Plot_Text_Rotated_Centred(ax - f * std::sin(a), ay + f * std::cos(a), text);
    };
    label(text1, a1x, a1y);
    label(text2, a2x, a2y);
    Plot_Close_Group();
}

// Draws a strip of depth d along the line. kind picks the side through the offset (ox, oy) and the
// slant of the hatch through (hx, hy); at angle 0, kind 0 offsets by (0, -d) and kind 1 by (0, d).
// The CAD output gets single hatch lines, the print plot a quadrilateral with a hatch line type.
void Plot_Hatched_Strip(double x1, double y1, double x2, double y2, double d, int kind) {
    const KavPlotState& ps = Kav_Plot_State();
    const double a = Line_Angle(x1, y1, x2, y2);
    const double sa = std::sin(a), ca = std::cos(a), q = kPi / 4;
    double ox = 0, oy = 0, hx = 0, hy = 0;
    // 1.41 d is the diagonal of a square of side d, so a hatch line at 45 degrees just crosses the
    // strip. Another kind leaves all offsets at 0.
    switch (kind) {
    case 0: ox = -d * sa, oy = -d * ca, hx = 1.41 * d * std::sin(a - q), hy = -1.41 * d * std::cos(a - q); break;
    case 1: ox = d * sa, oy = d * ca, hx = 1.41 * d * std::sin(a - q), hy = 1.41 * d * std::cos(a - q); break;
    case 2: ox = d * sa, oy = -d * ca, hx = 1.41 * d * std::sin(a + q), hy = 1.41 * d * std::cos(a + q); break;
    case 3: ox = -d * sa, oy = d * ca, hx = 1.41 * d * std::sin(a - q), hy = 1.41 * d * std::cos(a - q); break;
    default: break;
    }
    Plot_Open_Group();
    Plot_Record(" 6 %lf\n", 0.0);
    Plot_Record(" 38 %d %s %d\n", 2, "0.01 0.55", 0);
    Plot_Set_Pen(45);
    // First end: the larger x and the larger y (the smaller y when mirrored).
    double fx = std::max(x1, x2), sx = std::min(x1, x2);
    double fy = ps.y_mirror == 2 ? std::min(y1, y2) : std::max(y1, y2), sy = ps.y_mirror == 2 ? std::max(y1, y2) : std::min(y1, y2);
    PlotFileState& cad = Plot_State();
    if (cad.output) {
        cad.line_type = 0;
        cad.pen = 0;
        // The hatch lines are written straight to the CAD stream, so the mirroring has to be
        // applied here.
        auto Y = [&](double y) { return ps.y_mirror == 2 ? ps.y_reference - y : y; };
        const double ex = fx + ox, ey = fy + oy;
        const double x_lo = std::min(sx, ex), x_hi = std::max(sx, ex);
        const double y_lo = std::min(Y(sy), Y(ey)), y_hi = std::max(Y(sy), Y(ey));
        const double step_x = std::fabs(d * ca), step_y = std::fabs(d * sa);
        // A step of zero would never leave the box: the hatch ends at once.
        if (fx >= x_lo && Y(fy) >= y_lo && (step_x > 0 || step_y > 0)) {
            double px = x_lo, py = y_lo;
            // Starts at the lower left corner and steps along the strip; the guard limits the
            // count when the step is very small.
            for (int guard = 0; px <= fx && py <= Y(fy) && guard < 100000; ++guard) {
                // A hatch line whose end would leave the box is skipped, while the stepping goes
                // on.
                if (px + hx < x_hi && py + hy < y_hi) {
                    const int e = Plot_Entity_Counters().element, p = Plot_Entity_Counters().point;
                    cad.output->Printf("-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", e, p, px, py, p + 1, 0, 0);
                    // Each line uses one element number and two point numbers, p inside the line
                    // record and p + 1 here. The counters must advance by the same amounts, or
                    // later entities would reuse the numbers.
                    cad.output->Printf("-point @%d %lf %lf\n", p + 1, px + hx, py + hy);
                    Plot_Entity_Counters().element += 1;
                    Plot_Entity_Counters().point += 2;
                }
                px += step_x;
                py += step_y;
            }
        }
    }
    KavStream* saved = cad.output;
    // Keeps the quadrilateral out of the CAD drawing, which already has the hatch lines. The
    // stream must be put back before the group is closed.
    cad.output = nullptr;
    if (ps.fill_pen_switch) {
        std::array<double, 4> qx{sx, fx, fx + ox, sx + ox}, qy{sy, fy, fy + oy, sy + oy};
        Plot_Quadrilateral(qx, qy);
    }
    cad.output = saved;
    Plot_Close_Group();
}

void Plot_Detail_Symbol(int, int kind, double s, double x, double y, double l) {
    const KavPlotState& ps = Kav_Plot_State();
    const bool mirrored = ps.y_mirror == 2;
    Plot_Open_Group();
    Plot_Record(" 6 %lf\n", 0.02);
    // Line type, pen and filling of the CAD drawing, set only while it is open.
    const bool cad = Plot_State().output != nullptr;
    auto cad_area = [&](int filling) {
        if (!cad) return;
        Set_Plot_Linetype(0);
        Set_Plot_Pen(1);
        Set_Plot_Filling(filling);
    };
    auto cad_lines = [&] {
        if (!cad) return;
        Set_Plot_Pen(3);
        Set_Plot_Linetype(0);
    };
    // Pen and CAD filling are set even when the filling is switched off; just the quadrilateral
    // itself is left out then.
    auto quad = [&](double xa, double xb, double ya, double yb, int pen, int filling) {
        Plot_Set_Pen(pen);
        cad_area(filling);
        if (!ps.fill_pen_switch) return;
        std::array<double, 4> qx{xa, xb, xb, xa}, qy{ya, ya, yb, yb};
        Plot_Quadrilateral(qx, qy);
    };
    // A regular hexagon with the corner distance r and corners at the top and bottom; 0.866 is the
    // cosine of 30 degrees.
    auto hexagon = [&](double r) {
        std::array<double, 6> hx{x + 0.866 * r, x, x - 0.866 * r, x - 0.866 * r, x, x + 0.866 * r};
        std::array<double, 6> hy{y + 0.5 * r, y + r, y + 0.5 * r, y - 0.5 * r, y - r, y - 0.5 * r};
        if (ps.fill_pen_switch) Plot_Polygon(6, hx, hy);
    };
    const double m = mirrored ? -1 : 1;
    switch (kind) {
    case 0:
    case 1: {
        // Kinds 0 and 1 are the same figure built to the left or the right of x. For x = 0, s = 20
        // and kind 0 the plate runs from 0 to -4 and the head from -4 to -14.
        const double dir = kind == 0 ? -1 : 1;
        const double p0 = x, p1 = x + dir * 4, b1 = p1 + dir * s / 2;
        quad(std::min(p0, p1), std::max(p0, p1), y - s / 2 - 4, y + s / 2 + 4, 1, 4);
        // The head consists of three strips, s/4, s/2 and s/4 high. The outer two swap pen and
        // filling on a mirrored plot, so that the shading stays on the same side on paper.
        quad(std::min(p1, b1), std::max(p1, b1), y - s / 2, y - s / 4, mirrored ? 1 : 19, mirrored ? 4 : 1);
        quad(std::min(p1, b1), std::max(p1, b1), y - s / 4, y + s / 4, 11, 3);
        quad(std::min(p1, b1), std::max(p1, b1), y + s / 4, y + s / 2, mirrored ? 19 : 1, mirrored ? 1 : 4);
        // Kind 1 adds a stub 5 long beyond the head, 0.68 s high.
        if (kind == 1) quad(b1, b1 + 5, y - s / 2 + 0.16 * s, y + s / 2 - 0.16 * s, 20, 3);
        Plot_Record(" 6 %lf\n", 0.015);
        Plot_Set_Line_Type(3);
        if (cad) Set_Plot_Linetype(2);
        if (kind == 0) Plot_Line(x - 4 - 1.5 * s, y, x - 4 + s, y);
        else Plot_Line(x + 4 - s, y, x + 4 + 1.5 * s, y);
        break;
    }
    case 2:
    case 3:
        Plot_Set_Pen(43);
        cad_area(3);
        hexagon(s / 2);
        // The smaller hexagon comes second because it lies on top of the first; the axis cross is
        // drawn over both.
        if (kind == 3) {
            Plot_Set_Pen(1);
            cad_area(4);
            hexagon(s / 4);
        }
        Plot_Record(" 6 %lf\n", 0.015);
        solid();
        Plot_Line(x - 0.8 * s, y, x + 0.8 * s, y);
        Plot_Line(x, y - 0.8 * s, x, y + 0.8 * s);
        break;
    case 4:
    case 5:
        Plot_Record(" 6 %lf\n", 0.035);
        solid();
        cad_lines();
        // The line overhangs the length l by s/2 at each end, with a cross stroke at s/4 beyond
        // each end.
        Plot_Line(x - s / 2, y, x + l + s / 2, y);
        Plot_Line(x - s / 4, y - s / 4, x - s / 4, y + s / 4);
        Plot_Line(x + l + s / 4, y - s / 4, x + l + s / 4, y + s / 4);
        // Kind 4 adds a hook at the far end; m turns it over on a mirrored plot so that it looks
        // the same on paper.
        if (kind == 4) {
            Plot_Line(x + l + s / 4, y + m * s / 4, x + l + s / 2, y + m * s / 2);
            Plot_Line(x + l + s / 2, y + m * s / 2, x + l + 0.62 * s, y + m * 0.38 * s);
        }
        break;
    case 6:
    case 7:
        Plot_Record(" 6 %lf\n", 0.035);
        solid();
        cad_lines();
        Plot_Line(x, y - 0.6 * s, x, y + 0.6 * s);
        Plot_Line(x - 0.6 * s, y, x + 0.6 * s, y);
        Plot_Set_Pen(64);
        if (cad) Set_Plot_Filling(0);
        Plot_Filled_Circle(x, y, 0.2 * s);
        // Kind 6 is kind 7 plus a hook starting at the centre, turned over by m in the same way.
        if (kind == 6) {
            Plot_Line(x, y, x + 0.426 * s, y + m * 0.426 * s);
            Plot_Line(x + 0.426 * s, y + m * 0.426 * s, x + 0.546 * s, y + m * (0.426 - 0.18) * s);
        }
        break;
    default: break;
    }
    Plot_Close_Group();
}

namespace {

// Formats the text, a null format counting as empty, and cuts it to 255 characters. The trailing
// blanks go after the cut, as they would lengthen the underline, which is sized by the character
// count.
std::string leader_text(const char* format, std::va_list args) {
    std::string t = Kav_VFormat(format ? format : "", args);
    if (t.size() > 255) t.resize(255);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The leader meets the nearer end of the underline.
bool leader_to_end(double x1, double y1, double x2, double y2, double xe) {
    // Squared distances suffice for the comparison. From (10, 0) to an underline from 0 to 4 at
    // height 2 they are 40 to the end and 104 to the start, so the leader meets the end.
    const double d_end = (xe - x1) * (xe - x1) + (y2 - y1) * (y2 - y1);
    const double d_start = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    return d_end < d_start;
}

}  // namespace

// Draws a leader from (x1, y1) to an underline beginning at (x2, y2), with the text above it. h
// sizes the underline and the gaps, but no text height is written here, so the caller has to set
// it beforehand.
void Plot_Leader_Label(double x1, double y1, double x2, double y2, double h, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = leader_text(format, args);
    va_end(args);
    const KavPlotState& ps = Kav_Plot_State();
    const double n = static_cast<double>(text.size());
    Plot_Open_Group();
    Plot_Record(" 4 %d\n", 1);
    Plot_Set_Line_Type(0);
    // One character height per character plus one: 9 characters at h = 0.25 and scale 1 give an
    // underline of 2.5.
    const double xe = x2 + (n + 1) * h / ps.scale_y;
    if (Plot_State().output) {
        Plot_State().line_type = 0;
        Plot_State().pen = 0;
        Plot_State().filling = 5;
        Plot_State().font = 4;
    }
    const bool to_end = leader_to_end(x1, y1, x2, y2, xe);
    Plot_Line(x1, y1, to_end ? xe : x2, y2);
    Plot_Line(x2, y2, xe, y2);
    // Places the text 0.2 h above the underline on paper; where y runs downwards, above means a
    // smaller y.
    const double ty = ps.y_down == 1 ? y2 - 0.2 * h / ps.scale_y : y2 + 0.2 * h / ps.scale_y;
    // The text is anchored at the end the leader meets, set in by 0.6 h from there.
    if (to_end) Plot_Text_Rotated_Aligned(xe - 0.6 * h / ps.scale_y, ty, 2, 1, "%s", text.c_str());
    else Plot_Text_Rotated_Aligned(x2 + 0.6 * h / ps.scale_y, ty, 2, 3, "%s", text.c_str());
    Plot_Close_Group();
}

// Like Plot_Leader_Label, but it writes the text height itself, anchors the text at the start of
// the underline whichever end the leader meets, and can add a triangle behind the text.
void Plot_Leader_Label_Marked(double x1, double y1, double x2, double y2, int no_marker, double h, const char* format,
                              ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = leader_text(format, args);
    va_end(args);
    const KavPlotState& ps = Kav_Plot_State();
    const double n = static_cast<double>(text.size());
    Plot_Open_Group();
    Plot_Record(" 4 %d\n", 1);
    Plot_Set_Line_Type(0);
    Plot_Record(" 13 %lf\n", h);
    const double xe = x2 + 0.82 * h * (n + 2) / ps.scale_y;
    Plot_Line(x1, y1, leader_to_end(x1, y1, x2, y2, xe) ? xe : x2, y2);
    Plot_Line(x2, y2, xe, y2);
    // Carries the upward direction on paper as its sign, so the text gap and the triangle turn
    // over together.
    const double hh = ps.y_down == 1 ? -h : h;
    const double ty = y2 + 0.2 * hh / ps.scale_y;
    Plot_Text_Rotated_Aligned(x2 + 0.1 * h / ps.scale_y, ty, 2, 3, "%s", text.c_str());
    Plot_Set_Pen(1);
    if (!no_marker) {
        // Placed behind the estimated text width of 0.96 h per character: 5 characters at h = 0.25
        // and scale 1 put the triangle 1.2 from the start.
        const double xa = x2 + 0.96 * n * h / ps.scale_y;
        if (Plot_State().output) Plot_State().filling = 0;
        filled_triangle(xa, ty, xa + h / ps.scale_y, ty, xa, ty + hh / ps.scale_y);
        Plot_Record(" 4 %d\n", 2);
        // The outline is drawn separately after the filling, so the triangle still shows when the
        // filling is switched off.
        Plot_Line(xa, ty, xa + h / ps.scale_y, ty);
        Plot_Line(xa + h / ps.scale_y, ty, xa, ty + hh / ps.scale_y);
        Plot_Line(xa, ty + hh / ps.scale_y, xa, ty);
    }
    Plot_Close_Group();
}
