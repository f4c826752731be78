// The plot writer of the print list: drawing operations that write figures as
// numbered graphic records into a "#SHOWGRAFIC" block, through a window with
// two scales and a rotation.

#include "printlist/kav_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <numbers>

#include "base/message_sink.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "printlist/kav_geometry.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_render.h"
#include "printlist/kav_writer.h"

namespace {

// Turns drawing calls into numbered records of a #SHOWGRAFIC block and, while a CAD output is set,
// into entities of a second text dialect. Plot_Begin_Graphic comes first: it sets the stream,
// scales, rotation and window direction that later calls read from g_plot. Line and area calls
// widen the extent with the coordinates as given, then rotate them and scale them to paper, while
// the CAD entities get unscaled coordinates. The state lives in file-wide variables, so one figure
// is built at a time, with groups saving and restoring angles and pen settings.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegree = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

KavPlotState g_plot;
PlotFileState g_cad;
// Running numbers of the CAD elements and points. Entities refer to points by number, so each
// writer has to advance both counters by exactly what it wrote, or later references hit the wrong
// point.
PlotEntityCounters g_entities;

// An entity line of the CAD-exchange dialect while its output is open.
void cad(const char* format, ...) __attribute__((format(printf, 1, 2)));
void cad(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    if (g_cad.output) g_cad.output->VPrintf(format, args);
    va_end(args);
}

bool cad_open() { return g_cad.output != nullptr; }

// Takes drawing coordinates before rotation and scaling, so the extent is in the caller's units.
void widen(double x, double y) {
    auto& e = g_plot.extent;
    e[0] = std::min(e[0], x);
    e[1] = std::min(e[1], y);
    e[2] = std::max(e[2], x);
    e[3] = std::max(e[3], y);
}

// Circles, rings and sectors widen the extent by the centre and the diameter.
void widen_round(double xc, double yc, double diameter) {
    widen(xc - diameter, yc - diameter);
    widen(xc + diameter, yc + diameter);
}

// Rotation about the origin by -rotation.
void rotate(double& x, double& y) { Kav_Rotate_Back(x, y, g_plot.rotation); }

// Mirrors y within the window when the window runs downwards. For a window from 10 to 2 the
// reference is 12, so y = 10 becomes 2 and y = 2 becomes 10.
double cad_y(double y) { return g_plot.y_mirror == 2 ? g_plot.y_reference - y : y; }

std::string quotable(std::string_view text) { return Quotable_Text(text, -1); }

// Expects rotated but unscaled coordinates. The line names its end point as p + 1 before the
// -point entry defines it, which is why two point numbers are used up for one element.
void cad_line(double x1, double y1, double x2, double y2) {
    if (!cad_open()) return;
    int e = g_entities.element, p = g_entities.point;
    cad("-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", e, p, x1, cad_y(y1), p + 1, g_cad.pen, g_cad.line_type);
    cad("-point @%d %lf %lf\n", p + 1, x2, cad_y(y2));
    g_entities.element += 1;
    g_entities.point += 2;
}

// Vertex lines of a CAD area, closing back to the first vertex.
void cad_vertices(std::span<const double> x, std::span<const double> y, int kind, size_t four_decimal_last = 0) {
    size_t n = std::min(x.size(), y.size());
    // Remembered because each vertex names its successor and the last one has to name the first
    // again to close the area. Four vertices starting at point 7 refer to 8, 9, 10 and 7.
    int first = g_entities.point;
    for (size_t i = 0; i < n; ++i) {
        int e = g_entities.element, p = g_entities.point;
        int next = i + 1 < n ? p + 1 : first;
        // With four_decimal_last set, the last vertex is written with four decimals instead of
        // six. Plot_Filled_Rectangle asks for this.
        if (four_decimal_last && i + 1 == n)
            cad(" 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 %d 0.0 )\n", e, p, x[i], cad_y(y[i]), next, g_cad.pen, kind);
        else
            cad(" 0 ( @%d ( @%d %lf %lf ) #%d %d 0 %d 0.0 )\n", e, p, x[i], cad_y(y[i]), next, g_cad.pen, kind);
        g_entities.element += 1;
        g_entities.point += 1;
    }
}

// The two half-circle vertices of a circle in the CAD dialect.
void cad_circle_vertices(double xc, double yc, double r) {
    // A circle is two vertices, at yc + r and yc - r, each carrying the radius as its last value.
    // The second refers back to the first, so two half circles close the figure.
    int first = g_entities.point;
    for (int i = 0; i < 2; ++i) {
        int e = g_entities.element, p = g_entities.point;
        int next = i == 0 ? p + 1 : first;
        double y = i == 0 ? yc + r : yc - r;
        cad(" 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", e, p, xc, cad_y(y), next, g_cad.pen, r);
        g_entities.element += 1;
        g_entities.point += 1;
    }
}

// The angle is written literally when angle_field is given and as a number otherwise. The length
// field is one more than the bytes of the text, so "abc" is announced as 4.
void cad_text(double x, double y, std::string_view text, int anchor, const char* angle_field, double angle) {
    if (!cad_open()) return;
    int len = static_cast<int>(text.size()) + 1;
    if (angle_field)
        cad("-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n", len, g_cad.font, anchor, x, cad_y(y), angle_field);
    else
        cad("-text / 1 %d %d 2 1 %d %lf %lf %lf 1.2 0. 0.\n", len, g_cad.font, anchor, x, cad_y(y), angle);
    cad("    %c%s%c\n", QUOTE_OPEN, quotable(text).c_str(), QUOTE_CLOSE);
}

// Writes one line to both outputs without touching the extent; Plot_Line widens it beforehand. The
// print record gets rotated and scaled values, the CAD line rotated ones alone.
void raw_line(double x1, double y1, double x2, double y2) {
    rotate(x1, y1);
    rotate(x2, y2);
    Plot_Record(" 1  %lf %lf %lf %lf\n", x1 * g_plot.scale_x, y1 * g_plot.scale_y, x2 * g_plot.scale_x,
         y2 * g_plot.scale_y);
    cad_line(x1, y1, x2, y2);
}

std::string plot_vformat(const char* format, std::va_list args) {
    std::string s = Kav_VFormat(format, args);
    if (s.size() > 255) s.resize(255);
    return s;
}

// Points of a polygon written as one " 18" record; the arrays are rotated
// for the record and given back as they came.
void polygon_record(std::span<const double> x, std::span<const double> y, const char* end) {
    size_t n = std::min(x.size(), y.size());
    Plot_Record(" 18 %d", static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
        double px = x[i], py = y[i];
        rotate(px, py);
        Plot_Record(" %lf %lf", px * g_plot.scale_x, py * g_plot.scale_y);
    }
    Plot_Record("%s", end);
}

// Appends points 11.25 degrees apart. A count of 32 goes round once without repeating the start,
// 33 returns to it. With `round` the x scale serves both axes, so the circle stays round on paper:
// for scales 0.1 and 0.2 and r = 5 it reaches 0.5 both ways, otherwise 0.5 by 1.0.
void circle_points(double xc, double yc, double r, bool round, std::vector<double>& px, std::vector<double>& py,
                   int count) {
    // Paper coordinates of the circle around the rotated centre.
    double cx = xc, cy = yc;
    rotate(cx, cy);
    for (int k = 0; k < count; ++k) {
        double a = k * std::numbers::pi / 16.0;
        px.push_back((cx + r * std::cos(a)) * g_plot.scale_x);
        if (round)
            py.push_back(cy * g_plot.scale_y + r * g_plot.scale_x * std::sin(a));
        else
            py.push_back((cy + r * std::sin(a)) * g_plot.scale_y);
    }
}

// The points are already rotated and scaled, so they are written as they are; polygon_record is
// the counterpart for drawing coordinates.
void emit_paper_polygon(const std::vector<double>& px, const std::vector<double>& py) {
    Plot_Record(" 18 %d", static_cast<int>(px.size()));
    for (size_t i = 0; i < px.size(); ++i) Plot_Record(" %lf %lf", px[i], py[i]);
    Plot_Record("\n");
}

void filled_circle(double xc, double yc, double diameter, bool round) {
    double r = diameter / 2.0;
    widen_round(xc, yc, diameter);
    std::vector<double> px, py;
    circle_points(xc, yc, r, round, px, py, 32);
    emit_paper_polygon(px, py);
    if (cad_open()) {
        double cx = xc, cy = yc;
        rotate(cx, cy);
        cad("-opengroup\n");
        // A negative filling means no area. The group lines are still written, around nothing.
        if (g_cad.filling >= 0) {
            cad("-area / 0 %d\n %d", g_cad.filling, 2);
            cad_circle_vertices(cx, cy, r);
        }
        cad("-closegroup\n");
    }
}

// Keeps NaN and infinity out of the arc and sector calculations, where they would spoil angles and
// loop limits.
bool finite_all(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

KavPlotState& Kav_Plot_State() { return g_plot; }
PlotFileState& Plot_State() { return g_cad; }
PlotEntityCounters& Plot_Entity_Counters() { return g_entities; }
int& Plot_Colour_Count() { return g_cad.colour_count; }

void Plot_Reset_State() {
    g_plot = KavPlotState{};
    g_cad = PlotFileState{};
    g_entities = PlotEntityCounters{};
}

// To be called before a stream goes away. It clears each of the three places that may still point
// to it; records written afterwards are dropped, because Plot_Record and cad test for null.
void Plot_Forget_Stream(const KavStream* stream) {
    if (g_plot.stream == stream) g_plot.stream = nullptr;
    if (g_plot.saved_stream == stream) g_plot.saved_stream = nullptr;
    if (g_cad.output == stream) g_cad.output = nullptr;
}

void Plot_Record(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    if (g_plot.stream) g_plot.stream->VPrintf(format, args);
    va_end(args);
}

// Sets up the window and writes the block header. The order of the corners carries meaning: x1
// above x2 or y1 above y2 describes a window that runs the other way.
void Plot_Begin_Graphic(KavStream* stream, double x1, double y1, double x2, double y2, double scale_x,
                        double scale_y, double angle, const KavPlotTitles* titles) {
    auto& p = g_plot;
    p.stream = stream;
    p.stagger_toggle = 0;
    p.scale_x = scale_x;
    p.scale_y = scale_y;
    p.scale_max = std::max(scale_x, scale_y);
    p.rotation = angle;
    p.text_angle = 0.0;
    // A rotated window is replaced by the box around its four turned corners. A window from (0, 0)
    // to (4, 2) at 90 degrees becomes (0, -4) to (2, 0). Angles that round to 0 at three decimals
    // leave the window as it is.
    if (Round_To_Decimals(std::fabs(angle), 3) != 0.0) {
        double cx[4] = {x1, x1, x2, x2}, cy[4] = {y1, y2, y1, y2};
        for (int i = 0; i < 4; ++i) rotate(cx[i], cy[i]);
        double xmin = *std::min_element(cx, cx + 4), xmax = *std::max_element(cx, cx + 4);
        double ymin = *std::min_element(cy, cy + 4), ymax = *std::max_element(cy, cy + 4);
        // The direction of each axis is noted before the corners are overwritten, so a reversed
        // window stays reversed after the box is formed.
        bool x_forward = x2 > x1, y_forward = y2 > y1;
        x1 = x_forward ? xmin : xmax;
        x2 = x_forward ? xmax : xmin;
        y1 = y_forward ? ymin : ymax;
        y2 = y_forward ? ymax : ymin;
    }
    p.y_reference = y1 + y2;
    p.y_mirror = y1 >= y2 ? 2 : 0;
    // The sign for text angles turns negative when exactly one axis is reversed, because that
    // flips the sense of rotation; two reversed axes cancel out. Equal ends count as reversed.
    if (x2 > x1) {
        p.x_direction = 1;
        p.text_angle_sign = 1.0;
        p.y_down = 0;
        if (!(y2 > y1)) {
            p.y_down = 1;
            p.text_angle_sign = -1.0;
        }
    } else {
        p.x_direction = 3;
        p.text_angle_sign = 1.0;
        p.y_down = 0;
        if (y1 < y2) p.text_angle_sign = -1.0;
        else p.y_down = 1;
    }
    if (titles) {
        // Two groups of three titles, each led by a line of flags. An empty title writes flag 0
        // and no text line, so the flags have to match the lines that follow.
        int t[6];
        for (int i = 0; i < 6; ++i) t[i] = titles->lines[static_cast<size_t>(i)].empty() ? 0 : 1;
        Plot_Record("#SHOWGRAFIC\n %d %d %d\n", t[0], t[1], t[2]);
        for (int i = 0; i < 3; ++i)
            if (t[i]) Plot_Record(" %s\n", titles->lines[static_cast<size_t>(i)].c_str());
        Plot_Record(" %d %d %d\n", t[3], t[4], t[5]);
        for (int i = 3; i < 6; ++i)
            if (t[i]) Plot_Record(" %s\n", titles->lines[static_cast<size_t>(i)].c_str());
    } else {
        Plot_Record("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    }
    Plot_Record("%d\n", -1);
    // The window goes out as both x values and then both y values, not corner by corner.
    Plot_Record("%lf %lf %lf %lf\n", x1 * scale_x, x2 * scale_x, y1 * scale_y, y2 * scale_y);
}

void Plot_Begin_Graphic_Uniform(KavStream* stream, double x1, double y1, double x2, double y2, double scale,
                                double angle, const KavPlotTitles* titles) {
    Plot_Begin_Graphic(stream, x1, y1, x2, y2, scale, scale, angle, titles);
}

// Holds a single level: a second push before the pop overwrites the saved stream, and the first
// target is lost.
void Plot_Push_Stream(KavStream* stream) {
    g_plot.saved_stream = g_plot.stream;
    g_plot.stream = stream;
}

void Plot_Pop_Stream() {
    g_plot.stream = g_plot.saved_stream;
    g_plot.saved_stream = nullptr;
}

namespace {
// The plot-file writer's settings from one record to another.
template <class To, class From>
void copy_plot_file_settings(To& to, const From& from) {
    to.font = from.font;
    to.line_type = from.line_type;
    to.filling = from.filling;
    to.pen = from.pen;
}
}  // namespace

// Saves text angle and rotation, plus font, line type, filling and pen while a CAD output is open.
// Scales and window are not saved, so they should not change inside a group. Groups can be nested.
void Plot_Open_Group() {
    Plot_Record(" 30\n");
    if (g_plot.colour_switch) Plot_Record(" 52\n");
    KavPlotGroupSave save;
    save.text_angle = g_plot.text_angle;
    save.rotation = g_plot.rotation;
    if (cad_open()) copy_plot_file_settings(save, g_cad);
    g_plot.group_save.push_back(save);
}

void Plot_Close_Group() {
    Plot_Record(" 31\n");
    if (g_plot.colour_switch) Plot_Record(" 53\n");
    // Without a matching open the closing records are still written, but there is nothing to
    // restore.
    if (g_plot.group_save.empty()) return;
    KavPlotGroupSave save = g_plot.group_save.back();
    g_plot.group_save.pop_back();
    g_plot.text_angle = save.text_angle;
    g_plot.rotation = save.rotation;
    if (cad_open()) copy_plot_file_settings(g_cad, save);
}

void Plot_Enable_Colour(int on) { g_plot.colour_switch = on; }
int Plot_Colour_Enabled() { return g_plot.colour_switch; }
void Plot_Enable_Fill_Pens(int on) { g_plot.fill_pen_switch = on; }
void Plot_Set_Protocol_Level(int level) { g_plot.protocol_level = level; }
int Plot_Get_Protocol_Level() { return g_plot.protocol_level; }

// The angle is stored with the sign of the window, so Plot_Get_Text_Angle can return the negative
// of what was set. Values above a full turn are reduced, and an exact multiple stays at one full
// turn: 4 pi becomes 2 pi, not 0. Angles that are not finite become 0; negative ones are not
// reduced.
void Plot_Set_Text_Angle(double radians) {
    double t = radians * g_plot.text_angle_sign;
    if (!std::isfinite(t)) t = 0.0;
    if (t > kTwoPi) {
        t = std::fmod(t, kTwoPi);
        if (t == 0.0) t = kTwoPi;
    }
    g_plot.text_angle = t;
}

double Plot_Get_Text_Angle() { return g_plot.text_angle; }

// Divides by the scales of the current graphic, so Plot_Begin_Graphic must have set them to
// nonzero values. The rotation plays no part, as these are lengths and not points.
void Plot_Cm_To_Drawing(double cm, double* x, double* y) {
    if (x) *x = cm / g_plot.scale_x;
    if (y) *y = cm / g_plot.scale_y;
}

void Plot_Drawing_To_Paper(double x, double y, double* px, double* py) {
    rotate(x, y);
    if (px) *px = x * g_plot.scale_x;
    if (py) *py = y * g_plot.scale_y;
}

// Returns the index of the first denominator at which the drawing fits, so the list should rise to
// give the largest picture. A drawing of 300 by 200 on paper of 18 by 25 fits up to min(0.06,
// 0.125) = 0.06. With denominators 10 and 20, 1/10 is too large and 1/20 = 0.05 fits, which gives
// index 1. Failing that, a message is shown and -1 returned.
int Plot_Select_Scale(double paper_width, double paper_height, double drawing_width, double drawing_height,
                      std::span<const double> denominators) {
    drawing_width = std::fabs(drawing_width);
    drawing_height = std::fabs(drawing_height);
    // A side of no length fits at any scale.
    double fit_w = drawing_width > 0.0 ? paper_width / drawing_width : HUGE_VAL;
    double fit_h = drawing_height > 0.0 ? paper_height / drawing_height : HUGE_VAL;
    double fit = std::min(fit_w, fit_h);
    if (std::isfinite(paper_width) && std::isfinite(paper_height) && !std::isnan(fit)) {
        for (size_t i = 0; i < denominators.size(); ++i) {
            double d = denominators[i];
            if (!(d > 0.0) || !std::isfinite(d)) continue;
            // The comparison is strict, so a drawing that would fill the paper exactly moves on to
            // the next denominator.
            if (fit > 1.0 / d) return static_cast<int>(i);
        }
    }
    Set_Message_Mode(0);
    Output_Message_Text(Cp850("Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
                             "  -> Geometriedaten überprüfen und korrigieren."));
    return -1;
}

// Starts with the limits swapped, so the first point widened sets both ends. Until then
// Plot_Get_Extent returns a minimum above the maximum.
void Plot_Reset_Extent() { g_plot.extent = {1e100, 1e100, -1e100, -1e100}; }

void Plot_Get_Extent(double* x_min, double* y_min, double* x_max, double* y_max) {
    if (x_min) *x_min = g_plot.extent[0];
    if (y_min) *y_min = g_plot.extent[1];
    if (x_max) *x_max = g_plot.extent[2];
    if (y_max) *y_max = g_plot.extent[3];
}

// ---- Lines and outlines ----

void Plot_Line(double x1, double y1, double x2, double y2) {
    widen(x1, y1);
    widen(x2, y2);
    raw_line(x1, y1, x2, y2);
}

// The offset is added before the rotation, so it counts in drawing units along the unrotated axes.
void Plot_Line_Offset(double x1, double y1, double x2, double y2, double dx, double dy) {
    x1 += dx;
    y1 += dy;
    x2 += dx;
    y2 += dy;
    widen(x1, y1);
    widen(x2, y2);
    rotate(x1, y1);
    rotate(x2, y2);
    Plot_Record(" 1  %lf %lf %lf %lf\n", x1 * g_plot.scale_x, y1 * g_plot.scale_y, x2 * g_plot.scale_x,
         y2 * g_plot.scale_y);
}

// The sign of n chooses the form: 4 draws four lines and closes the figure, -4 draws three and
// leaves it open. The count is held to the shorter array, and fewer than two points draw nothing.
void Plot_Polyline(int n, std::span<const double> x, std::span<const double> y) {
    int count = std::abs(n);
    count = std::min<int>(count, static_cast<int>(std::min(x.size(), y.size())));
    if (count < 2) return;
    for (int i = 0; i + 1 < count; ++i) Plot_Line(x[i], y[i], x[i + 1], y[i + 1]);
    if (n > 0) Plot_Line(x[0], y[0], x[count - 1], y[count - 1]);
}

void Plot_Rectangle_Outline(double x1, double y1, double x2, double y2) {
    Plot_Line(x1, y1, x1, y2);
    Plot_Line(x1, y2, x2, y2);
    Plot_Line(x2, y2, x2, y1);
    Plot_Line(x2, y1, x1, y1);
}

void Plot_Centred_Rectangle_Outline(double xc, double yc, double width, double height) {
    Plot_Rectangle_Outline(xc - width / 2, yc - height / 2, xc + width / 2, yc + height / 2);
}

// The head is two strokes from the tip to points head_length back along the line and half of
// head_width to each side. With the tip at (0, 0), the end at (10, 0) and a head of 2 by 1 they
// end at (2, 0.5) and (2, -0.5).
void Plot_Arrow_Line(double tip_x, double tip_y, double end_x, double end_y, double head_length, double head_width) {
    Plot_Open_Group();
    Plot_Line(tip_x, tip_y, end_x, end_y);
    double dx = end_x - tip_x, dy = end_y - tip_y;
    double len = std::hypot(dx, dy);
    // A line of no length has no direction; the head is left out rather than dividing by zero.
    if (len > 0.0) {
        double ux = dx / len, uy = dy / len;
        double bx = tip_x + ux * head_length, by = tip_y + uy * head_length;
        double nx = -uy * head_width / 2, ny = ux * head_width / 2;
        Plot_Line(tip_x, tip_y, bx + nx, by + ny);
        Plot_Line(tip_x, tip_y, bx - nx, by - ny);
    }
    Plot_Close_Group();
}

namespace {

// Points of an arc: the start, the whole multiples of the step between
// start and end, and the end. Every loop is bounded.
std::vector<std::pair<double, double>> arc_points(double xc, double yc, double diameter, double start_deg,
                                                  double sweep_deg) {
    std::vector<std::pair<double, double>> pts;
    if (!finite_all({xc, yc, diameter, start_deg, sweep_deg})) return pts;
    double r = diameter / 2.0;
    double a0 = start_deg * kDegree;
    double a1 = a0 + sweep_deg * kDegree;
    // Arcs up to a half circle use steps of 5.625 degrees, longer ones 11.25.
    double step = sweep_deg <= 180.0 ? std::numbers::pi / 32.0 : std::numbers::pi / 16.0;
    // The loop below counts multiples of the step upwards from 0, so a negative start is raised by
    // whole turns and the end is then raised past it. Start -90 with sweep 45 becomes 270 to 315
    // degrees.
    if (a0 < 0.0) {
        double turns = std::ceil(-a0 / kTwoPi);
        a0 += turns * kTwoPi;
        if (a0 < 0.0) a0 += kTwoPi;
    }
    if (a1 < a0) {
        double turns = std::ceil((a0 - a1) / kTwoPi);
        a1 += turns * kTwoPi;
        if (a1 < a0) a1 += kTwoPi;
    }
    pts.emplace_back(xc + r * std::cos(a0), yc + r * std::sin(a0));
    for (int k = 0; k < 256; ++k) {
        double t = k * step;
        // Stops as soon as a multiple reaches the end within five decimals. The end point is added
        // after the loop, and without the rounding it could appear twice, as a line of almost no
        // length.
        if (!(t < 4 * std::numbers::pi) || !(Round_To_Decimals(t - a1, 5) < 0.0)) break;
        if (a0 < t && t <= a1) pts.emplace_back(xc + r * std::cos(t), yc + r * std::sin(t));
    }
    pts.emplace_back(xc + r * std::cos(a1), yc + r * std::sin(a1));
    return pts;
}

}  // namespace

void Plot_Arc(double xc, double yc, double diameter, double start_deg, double sweep_deg) {
    // The list is empty for input that is not finite, and the loop test i + 1 < size then draws
    // nothing without wrapping below zero. The group holds the pieces together as one CAD figure.
    auto pts = arc_points(xc, yc, diameter, start_deg, sweep_deg);
    cad("-opengroup\n");
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        Plot_Line(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second);
    cad("-closegroup\n");
}

void Plot_Arc_Offset(double xc, double yc, double diameter, double start_deg, double sweep_deg) {
    // The arc is computed around the origin and its centre is passed on as the offset of each
    // piece.
    auto pts = arc_points(0.0, 0.0, diameter, start_deg, sweep_deg);
    cad("-opengroup\n");
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        Plot_Line_Offset(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, xc, yc);
    cad("-closegroup\n");
}

namespace {

// Outline of an oblong hole as a closed point list: the straight sides
// along the longer direction, half circles of the shorter length.
void slot_points(double xc, double yc, double lx, double ly, std::vector<double>& x, std::vector<double>& y) {
    bool along_x = lx >= ly;
    // The shorter side gives the radius, and what remains of the longer one gives the distance of
    // the half-circle centres from the middle. A slot of 30 by 10 has r = 5 and centres at +10 and
    // -10, so it reaches 15 each way.
    double r = (along_x ? ly : lx) / 2.0;
    double half = (along_x ? lx : ly) / 2.0 - r;
    if (half < 0) half = 0;
    // Centres of the two half circles and the angles they start at.
    for (int end = 0; end < 2; ++end) {
        double cx = xc, cy = yc;
        double start;
        if (along_x) {
            cx += end == 0 ? half : -half;
            start = end == 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
        } else {
            cy += end == 0 ? half : -half;
            start = end == 0 ? 0.0 : std::numbers::pi;
        }
        // Seventeen points cover a half circle with both ends. The straight sides need no points
        // of their own: the start angles are chosen so that the last point of one half circle lies
        // opposite the first point of the other, and joining them draws the side.
        for (int k = 0; k <= 16; ++k) {
            double a = start + k * std::numbers::pi / 16.0;
            x.push_back(cx + r * std::cos(a));
            y.push_back(cy + r * std::sin(a));
        }
    }
}

}  // namespace

void Plot_Slot_Outline(double xc, double yc, double length_x, double length_y) {
    std::vector<double> x, y;
    slot_points(xc, yc, length_x, length_y, x, y);
    Plot_Polyline(static_cast<int>(x.size()), x, y);
}

void Plot_Filled_Slot(double xc, double yc, double length_x, double length_y) {
    std::vector<double> x, y;
    slot_points(xc, yc, length_x, length_y, x, y);
    // polygon_record does not touch the extent, so the points are widened here.
    for (size_t i = 0; i < x.size(); ++i) widen(x[i], y[i]);
    polygon_record(x, y, " \n");
}

namespace {
}  // namespace

// Offsets both ends by half the width at right angles to the line. From (0, 0) to (10, 0) with
// width 2 the corners are (0, 1), (10, 1), (10, -1) and (0, -1). With the fill switch off and no
// outline asked for, nothing is drawn.
void Plot_Thick_Line(double x1, double y1, double x2, double y2, double width, int outline) {
    double a = Line_Direction_Angle(x1, y1, x2, y2);
    double nx = -std::sin(a) * width / 2, ny = std::cos(a) * width / 2;
    std::vector<double> x = {x1 + nx, x2 + nx, x2 - nx, x1 - nx};
    std::vector<double> y = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    if (g_plot.fill_pen_switch) Plot_Quadrilateral(x, y);
    if (outline) Plot_Polyline(4, x, y);
}

// ---- Areas ----

void Plot_Polygon(int n, std::span<double> x, std::span<double> y) {
    size_t count = n > 0 ? std::min<size_t>(static_cast<size_t>(n), std::min(x.size(), y.size())) : 0;
    for (size_t i = 0; i < count; ++i) widen(x[i], y[i]);
    // A positive n is replaced by the number of points really present, so the record matches its
    // coordinates. An n of 0 or below is written as passed, with no points after it.
    Plot_Record(" 18 %d", n > 0 ? static_cast<int>(count) : n);
    // Rotated but unscaled copies, kept for the CAD area further down.
    std::vector<double> rx, ry;
    for (size_t i = 0; i < count; ++i) {
        double px = x[i], py = y[i];
        rotate(px, py);
        rx.push_back(px);
        ry.push_back(py);
        Plot_Record(" %lf %lf", px * g_plot.scale_x, py * g_plot.scale_y);
    }
    Plot_Record(" \n");
    if (cad_open() && g_cad.filling >= 0 && count > 0) {
        cad("-area / 0 %d\n %d", g_cad.filling, static_cast<int>(count));
        int first = g_entities.point;
        for (size_t i = 0; i < count; ++i) {
            int e = g_entities.element, p = g_entities.point;
            int next = i + 1 < count ? p + 1 : first;
            cad(" 0 ( @%d ( @%d %lf %lf ) #%d %d 0 1 0.0 )\n", e, p, rx[i], cad_y(ry[i]), next, g_cad.pen);
            g_entities.element += 1;
            g_entities.point += 1;
        }
    }
}

void Plot_Triangle(std::span<double> x, std::span<double> y) { Plot_Polygon(3, x, y); }
void Plot_Quadrilateral(std::span<double> x, std::span<double> y) { Plot_Polygon(4, x, y); }

void Plot_Area_If_Enabled(int n, std::span<double> x, std::span<double> y) {
    if (g_plot.fill_pen_switch) Plot_Polygon(n, x, y);
}

namespace {
struct PaperRect {
    double x1, y1, x2, y2;  // rotated drawing units, ordered by the window
};

// Orders the corners the way the window runs: in a window with y from 10 to 0, the values 2 and 6
// come back as 6 and 2. Just two opposite corners are rotated, so the result lies parallel to the
// paper axes at any angle.
PaperRect ordered_rect(double x1, double y1, double x2, double y2) {
    rotate(x1, y1);
    rotate(x2, y2);
    if ((x1 > x2 && g_plot.x_direction == 1) || (x1 < x2 && g_plot.x_direction == 3)) std::swap(x1, x2);
    if ((y1 > y2 && g_plot.y_mirror == 0) || (y1 < y2 && g_plot.y_mirror == 2)) std::swap(y1, y2);
    return {x1, y1, x2, y2};
}

void emit_rect(const PaperRect& r) {
    Plot_Record(" 24  %lf %lf %lf %lf\n", r.x1 * g_plot.scale_x, r.y1 * g_plot.scale_y, r.x2 * g_plot.scale_x,
         r.y2 * g_plot.scale_y);
}
}  // namespace

void Plot_Filled_Rectangle(double x1, double y1, double x2, double y2) {
    widen(x1, y1);
    widen(x2, y2);
    PaperRect r = ordered_rect(x1, y1, x2, y2);
    emit_rect(r);
    if (cad_open() && g_cad.filling >= 0) {
        cad("-area / 0 %d\n %d", g_cad.filling, 4);
        double xs[4] = {r.x1, r.x1, r.x2, r.x2}, ys[4] = {r.y1, r.y2, r.y2, r.y1};
        cad_vertices(xs, ys, 0, 1);
    }
}

void Plot_Centred_Filled_Rectangle(double xc, double yc, double width, double height) {
    Plot_Filled_Rectangle(xc - width / 2, yc - height / 2, xc + width / 2, yc + height / 2);
}

void Plot_Filled_Rectangle_With_Hole(double ox1, double oy1, double ox2, double oy2, double ix1, double iy1,
                                     double ix2, double iy2) {
    widen(ox1, oy1);
    widen(ox2, oy2);
    PaperRect outer = ordered_rect(ox1, oy1, ox2, oy2);
    emit_rect(outer);
    // Pen 0 is for the inner rectangle, drawn over the filled outer one. It stays selected after
    // the call, so a caller that goes on filling has to set its pen again.
    Plot_Set_Pen(0);
    rotate(ix1, iy1);
    rotate(ix2, iy2);
    PaperRect inner{std::min(ix1, ix2), std::min(iy1, iy2), std::max(ix1, ix2), std::max(iy1, iy2)};
    bool hole = inner.x1 > outer.x1 && inner.x2 < outer.x2 && inner.y1 > outer.y1 && inner.y2 < outer.y2;
    if (hole) emit_rect(inner);
    if (cad_open() && g_cad.filling >= 0) {
        // The first number tells how many holes follow the outline; each hole then brings its own
        // vertex count and closes on its own first point.
        cad("-area / %d %d\n %d", hole ? 1 : 0, g_cad.filling, 4);
        double xs[4] = {outer.x1, outer.x1, outer.x2, outer.x2}, ys[4] = {outer.y1, outer.y2, outer.y2, outer.y1};
        cad_vertices(xs, ys, 0);
        if (hole) {
            cad(" %d", 4);
            double hx[4] = {inner.x1, inner.x1, inner.x2, inner.x2}, hy[4] = {inner.y1, inner.y2, inner.y2, inner.y1};
            cad_vertices(hx, hy, 0);
        }
    }
}

void Plot_Sector(double xc, double yc, double diameter, double start_deg, double sweep_deg) {
    if (!finite_all({xc, yc, diameter, start_deg, sweep_deg})) return;
    double r = diameter / 2.0;
    // The sweep is held to one full turn either way. A negative sweep swaps the two angles, so the
    // points below run upwards in either case.
    double a0 = start_deg * kDegree, a1 = (start_deg + std::clamp(sweep_deg, -360.0, 360.0)) * kDegree;
    if (a1 < a0) std::swap(a0, a1);
    std::vector<double> x = {xc, xc + r * std::cos(a0)}, y = {yc, yc + r * std::sin(a0)};
    double step = std::numbers::pi / 16.0;
    // Starts at the first multiple of 11.25 degrees beyond the start angle. From 0 to 40 degrees
    // this adds 11.25, 22.5 and 33.75, and with the centre and both ends the outline has six
    // points.
    for (double k = std::floor(a0 / step) + 1; k * step < a1 && x.size() < 80; k += 1) {
        x.push_back(xc + r * std::cos(k * step));
        y.push_back(yc + r * std::sin(k * step));
    }
    x.push_back(xc + r * std::cos(a1));
    y.push_back(yc + r * std::sin(a1));
    widen_round(xc, yc, diameter);
    polygon_record(x, y, " \n");
    cad("-opengroup\n");
    cad("-closegroup\n");
}

void Plot_Filled_Circle(double xc, double yc, double diameter) { filled_circle(xc, yc, diameter, false); }
void Plot_Filled_Round_Circle(double xc, double yc, double diameter) { filled_circle(xc, yc, diameter, true); }

void Plot_Filled_Ring(double xc, double yc, double outer_diameter, double inner_diameter) {
    widen_round(xc, yc, outer_diameter);
    std::vector<double> px, py;
    // The 33 points bring each circle back to its own start before the path goes on, so outer and
    // inner circle form one polygon record joined along a single radius.
    circle_points(xc, yc, outer_diameter / 2, false, px, py, 33);
    circle_points(xc, yc, inner_diameter / 2, false, px, py, 33);
    emit_paper_polygon(px, py);
    if (cad_open()) {
        double cx = xc, cy = yc;
        rotate(cx, cy);
        cad("-opengroup\n");
        if (g_cad.filling >= 0) {
            cad("-area / 1 %d\n", g_cad.filling);
            cad(" %d", 2);
            cad_circle_vertices(cx, cy, outer_diameter / 2);
            cad(" %d", 2);
            cad_circle_vertices(cx, cy, inner_diameter / 2);
        }
        cad("-closegroup\n");
    }
}

void Plot_Polygon_With_Holes(int n, std::span<double> x, std::span<double> y, std::span<const int> hole_counts,
                             std::span<double> hole_x, std::span<double> hole_y, std::span<const double> circle_x,
                             std::span<const double> circle_y, std::span<const double> circle_area) {
    // The CAD area is written once for the whole figure, after the print records.
    auto saved_output = g_cad.output;
    // Switched off so that the polygon and circle calls below write print records alone. It has to
    // be restored before the CAD part, and an early return in between would leave the CAD output
    // off.
    g_cad.output = nullptr;
    Plot_Polygon(n, x, y);
    Plot_Set_Pen(0);
    size_t offset = 0;
    size_t available = std::min(hole_x.size(), hole_y.size());
    std::vector<std::pair<size_t, size_t>> holes;
    for (int count : hole_counts) {
        // The holes lie one after the other in the arrays: counts 4 and 3 start at offsets 0 and
        // 4. A count that is not positive or runs past the points ends the list, since the offsets
        // after it could not be relied on.
        if (count <= 0 || offset + static_cast<size_t>(count) > available) break;
        Plot_Polygon(count, hole_x.subspan(offset, static_cast<size_t>(count)),
                     hole_y.subspan(offset, static_cast<size_t>(count)));
        holes.emplace_back(offset, static_cast<size_t>(count));
        offset += static_cast<size_t>(count);
    }
    size_t circles = std::min({circle_x.size(), circle_y.size(), circle_area.size()});
    for (size_t i = 0; i < circles; ++i) {
        // Circles come as areas. An area of 78.54 gives a diameter of 2 * sqrt(78.54 / pi) = 10; a
        // negative one is drawn as 0.
        double area = circle_area[i] > 0 ? circle_area[i] : 0.0;
        Plot_Filled_Circle(circle_x[i], circle_y[i], 2.0 * std::sqrt(area / std::numbers::pi));
    }
    g_cad.output = saved_output;
    if (cad_open() && g_cad.filling >= 0 && n > 0) {
        size_t count = std::min<size_t>(static_cast<size_t>(n), std::min(x.size(), y.size()));
        auto rotated = [](std::span<const double> xs, std::span<const double> ys, std::vector<double>& rx,
                          std::vector<double>& ry) {
            for (size_t i = 0; i < xs.size(); ++i) {
                double px = xs[i], py = ys[i];
                rotate(px, py);
                rx.push_back(px);
                ry.push_back(py);
            }
        };
        // Polygon holes and circles share one hole count, so both have to follow in full, the
        // polygons first.
        cad("-area / %d %d\n %d", static_cast<int>(holes.size() + circles), g_cad.filling, static_cast<int>(count));
        std::vector<double> rx, ry;
        rotated(x.first(count), y.first(count), rx, ry);
        cad_vertices(rx, ry, 0);
        for (auto [off, cnt] : holes) {
            cad(" %d", static_cast<int>(cnt));
            std::vector<double> hx, hy;
            rotated(hole_x.subspan(off, cnt), hole_y.subspan(off, cnt), hx, hy);
            cad_vertices(hx, hy, 0);
        }
        for (size_t i = 0; i < circles; ++i) {
            double cx = circle_x[i], cy = circle_y[i];
            rotate(cx, cy);
            cad(" 2");
            cad_circle_vertices(cx, cy, std::sqrt(std::max(circle_area[i], 0.0) / std::numbers::pi));
        }
    }
}

// ---- Texts ----

int Plot_Anchor_Code(int vertical, int horizontal) {
    // The code is 200 plus one part for each direction. Vertical 4 and horizontal 4 give 200 + 2 +
    // 8 = 210, the code the centred texts use; horizontal 1 gives 212 instead.
    int h = horizontal == 4 ? 2 : horizontal == 1 ? 4 : 1;
    int v = vertical == 0 ? 0 : vertical == 4 ? 8 : 24;
    return 200 + h + v;
}

// Numbers the nine anchors row by row from the bottom left: middle centre is 1 * 3 + 1 + 1 = 5,
// middle right 6 and top centre 8. The fixed texts below pass these same numbers directly.
int Plot_Cad_Anchor(int vertical, int horizontal) {
    int row = vertical == 0 ? 0 : vertical == 4 ? 1 : 2;  // bottom, middle, top
    int col = horizontal == 4 ? 1 : horizontal == 1 ? 2 : 0;  // left, centre, right
    return row * 3 + col + 1;
}

namespace {

void text_plain(double x, double y, std::string_view text) {
    Plot_Record(" 2 %lf %lf %c%s%c\n", x * g_plot.scale_x, y * g_plot.scale_y, QUOTE_OPEN, quotable(text).c_str(),
         QUOTE_CLOSE);
}

void text_anchored(int record, double x, double y, int code, std::string_view text) {
    double px = x * g_plot.scale_x, py = y * g_plot.scale_y;
    Plot_Record(" %d %lf %lf %lf %lf %d %c%s%c\n", record, px, py, px, py, code, QUOTE_OPEN, quotable(text).c_str(),
         QUOTE_CLOSE);
}

// Belongs directly before a text of record 3 or 10. The points are turned back by the rotation, so
// the text angle is reduced by it too: 90 degrees in a window rotated by 30 is written as 60.
void angle_record() { Plot_Record(" 14 %lf 0\n", (g_plot.text_angle - g_plot.rotation) * kRadToDeg); }

// The unrotated texts of record 9 and their CAD twin at a fixed angle.
void fixed_text(double x, double y, int code, int cad_anchor, const char* cad_angle_text, std::string_view text) {
    text_anchored(9, x, y, code, text);
    cad_text(x, y, text, cad_anchor, cad_angle_text, 0);
}

double cad_angle() { return (g_plot.rotation + g_plot.text_angle) * kRadToDeg; }

// The point is rotated once here for both outputs; text_anchored and cad_text must therefore
// receive the turned values and not rotate again.
void rotated_anchored(double x, double y, int code, int cad_anchor, std::string_view text) {
    rotate(x, y);
    angle_record();
    text_anchored(10, x, y, code, text);
    cad_text(x, y, text, cad_anchor, nullptr, cad_angle());
}

}  // namespace

// The point is scaled but not rotated, unlike in Plot_Text_Rotated, so in a rotated window the
// same coordinates land elsewhere.
void Plot_Text(double x, double y, std::string_view text) {
    text_plain(x, y, text);
    cad_text(x, y, text, 7, "0.", 0);
}

void Plot_Text_Rotated(double x, double y, std::string_view text) {
    rotate(x, y);
    angle_record();
    Plot_Record(" 3 %lf %lf %c%s%c\n", x * g_plot.scale_x, y * g_plot.scale_y, QUOTE_OPEN, quotable(text).c_str(),
         QUOTE_CLOSE);
    cad_text(x, y, text, 7, nullptr, cad_angle());
}

void Plot_Text_Rotated_Centred(double x, double y, std::string_view text) { rotated_anchored(x, y, 210, 5, text); }

void Plot_Text_Rotated_Aligned(double x, double y, int vertical, int horizontal, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = plot_vformat(format, args);
    va_end(args);
    rotated_anchored(x, y, Plot_Anchor_Code(vertical, horizontal), Plot_Cad_Anchor(vertical, horizontal), text);
}

void Plot_Text_Aligned(double x, double y, int vertical, int horizontal, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = plot_vformat(format, args);
    va_end(args);
    text_anchored(9, x, y, Plot_Anchor_Code(vertical, horizontal), text);
    cad_text(x, y, text, Plot_Cad_Anchor(vertical, horizontal), nullptr, cad_angle());
}

void Plot_Text_Right_Middle(double x, double y, std::string_view text) { fixed_text(x, y, 212, 6, "0.", text); }

void Plot_Text_Centred(double x, double y, std::string_view text) { fixed_text(x, y, 210, 5, "0.", text); }

// Code 466 is the centred code 210 plus 256, and the CAD text gets its quarter turn through the
// literal angle.
void Plot_Text_Vertical_Centred(double x, double y, std::string_view text) { fixed_text(x, y, 466, 5, "90.", text); }

void Plot_Text_Centre_Top(double x, double y, std::string_view text) { fixed_text(x, y, 226, 8, "0.", text); }

void Plot_Text_Centre_Bottom(double x, double y, std::string_view text) { fixed_text(x, y, 202, 2, "0.", text); }

// ---- Pens and line types ----

void Plot_Set_Pen(int pen) { Plot_Record(" 20  %d\n", g_plot.fill_pen_switch ? pen : 0); }

// The first number of the record counts the lengths in the pattern, so the two have to be changed
// together. Unlisted types write a count of 0 and with it no pattern.
void Plot_Set_Line_Type(int type) {
    switch (type) {
        case 1: Plot_Record(" 38 %d %s %d\n", 2, "0.1 0.1", 0); break;
        case 2: Plot_Record(" 38 %d %s %d\n", 2, "0.03 0.05", 0); break;
        case 3: Plot_Record(" 38 %d %s %d\n", 4, "0.28 0.05 0.04 0.05", 0); break;
        case 4: Plot_Record(" 38 %d %s %d\n", 2, "0.01 0.28", 0); break;
        default: Plot_Record(" 38 %d %s %d\n", 0, " ", 0); break;
    }
}
