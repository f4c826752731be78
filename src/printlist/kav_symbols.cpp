// Small standard symbols of engineering drawings built from the primitives:
// level marks, supports, axes, measuring lines and reinforcement labels.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "printlist/kav_geometry.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"

namespace {

// Each call fetches the current plot state, so a symbol follows the scales, direction and
// mirroring in force while it is being drawn.
const KavPlotState& st() { return Kav_Plot_State(); }
// Signs that keep symbols upright in windows running backwards.
double sxp() { return st().x_direction == 1 ? 1.0 : -1.0; }
// Offsets multiplied by these signs turn round with the axis, so a part meant to stand above the
// point stays above it on paper when y runs backwards.
double syp() { return st().y_mirror == 0 ? 1.0 : -1.0; }


// Local points turned by `angle` (radians, counter-clockwise) and moved to (x, y).
void to_global(std::vector<double>& px, std::vector<double>& py, double x, double y, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    for (size_t i = 0; i < px.size(); ++i) {
        // Both new coordinates are worked out before either is stored, because gy still needs the
        // old px[i].
        double gx = px[i] * c - py[i] * s, gy = px[i] * s + py[i] * c;
        px[i] = x + gx;
        py[i] = y + gy;
    }
}

// The tip stands on (x, y) and the flat side lies 0.22 s above it. Sizes are divided by the window
// scale so that they come out in drawing units: with s = 1 and scale_x = 2 the corners lie 0.08 to
// either side. The outline is drawn in both branches, while the filling also needs
// fill_pen_switch.
void triangle_mark(double x, double y, double s, bool fill, int pen) {
    std::vector<double> tx = {x, x + 0.16 * s * sxp() / st().scale_x, x - 0.16 * s * sxp() / st().scale_x};
    std::vector<double> ty = {y, y + 0.22 * s * syp() / st().scale_y, y + 0.22 * s * syp() / st().scale_y};
    if (st().fill_pen_switch) {
        Plot_Record(" 20  %d\n", pen);
        if (fill) Plot_Triangle(tx, ty);
    } else {
        Plot_Record(" 20  0\n");
    }
    Plot_Polyline(3, tx, ty);
}

}  // namespace

// `filled` merely picks pen 64 or pen 0, as the triangle is requested with filling either way. The
// text starts 0.33 s above the tip, which is 0.11 s above the flat side of the triangle.
void Plot_Level_Mark(double x, double y, std::string_view text, int filled, double s) {
    Plot_Open_Group();
    triangle_mark(x, y, s, true, filled ? 64 : 0);
    Plot_Record(" 13 %lf\n", 0.24 * s);
    Plot_Set_Text_Angle(0);
    Plot_Text_Rotated(x - 0.14 * s * sxp() / st().scale_x, y + 0.33 * s * syp() / st().scale_y, text);
    Plot_Close_Group();
}

// Reuses the filled level mark, whose own group nests inside this one, and adds two ground lines
// below the tip. They get shorter downwards: half-lengths 0.16 s and 0.1 s at depths 0.08 s and
// 0.16 s.
void Plot_Ground_Level_Mark(double x, double y, std::string_view text, double s) {
    Plot_Open_Group();
    Plot_Level_Mark(x, y, text, 1, s);
    double ux = s * sxp() / st().scale_x, uy = s * syp() / st().scale_y;
    Plot_Line(x - 0.16 * ux, y - 0.08 * uy, x + 0.16 * ux, y - 0.08 * uy);
    Plot_Line(x - 0.1 * ux, y - 0.16 * uy, x + 0.1 * ux, y - 0.16 * uy);
    Plot_Close_Group();
}

void Plot_Level_Mark_Labelled(double x, double y, double length_factor, std::string_view value_text,
                              std::string_view second_text, int fill_pen, double s) {
    Plot_Open_Group();
    Plot_Record(" 6 %lf\n", 0.035 * s);
    double ux = s * sxp() / st().scale_x, uy = s * syp() / st().scale_y;
    triangle_mark(x, y, s, true, fill_pen);
    // The level line passes through the tip, from 0.17 s on one side to length_factor times s on
    // the other, so length_factor counts in symbol sizes and not in window units.
    Plot_Line(x - 0.17 * ux, y, x + length_factor * ux, y);
    Plot_Record(" 13 %lf\n", 0.24 * s);
    Plot_Set_Text_Angle(0);
    Plot_Text_Rotated(x - 0.14 * ux, y + 0.33 * uy, value_text);
    // These records change the settings for what follows, so they must stay after value_text and
    // before second_text, which is written with 0.2 s instead of 0.24 s.
    Plot_Record(" 13 %lf\n", 0.2 * s);
    Plot_Record(" 8 %d\n", 0);
    Plot_Record(" 6 %lf\n", 0.02 * s);
    Plot_Record(" 16 %lf\n", 0.05 * s / st().scale_x);
    Plot_Text_Rotated(x + 0.25 * ux, y + 0.1 * uy, second_text);
    Plot_Close_Group();
}

void Plot_Pinned_Support(double x, double y, double angle, int fill_pen, int hinge, int base, double s) {
    Plot_Open_Group();
    double a = 0.08 * s * sxp() / st().scale_x, b = 0.15 * s * syp() / st().scale_y, c = 0.04 * s / st().scale_y;
    // Point 0 is the apex, 1 and 2 are the foot of the triangle, and 3 and 4 are the ends of the
    // separate base line. The code below picks them by these indexes.
    std::vector<double> px = {0, a, -a, a, -a}, py = {0, -b, -b, -b - c, -b - c};
    // `angle` comes in degrees and turns clockwise, hence the minus sign and the conversion for
    // to_global, which turns counter-clockwise in radians.
    to_global(px, py, x, y, -angle * std::numbers::pi / 180.0);
    std::vector<double> tx = {px[0], px[1], px[2]}, ty = {py[0], py[1], py[2]};
    Plot_Set_Pen(fill_pen);
    if (st().fill_pen_switch) Plot_Triangle(tx, ty);
    Plot_Record(" 6 %lf\n", 0.015 * s);
    Plot_Polyline(3, tx, ty);
    if (base) Plot_Line(px[3], py[3], px[4], py[4]);
    // The hinge is centred on the apex and drawn after the triangle, since drawn earlier it would
    // be covered by the filling.
    if (hinge) {
        // The white disc first, then its outline, so that the hinge shows.
        double d = 0.065 * s / st().scale_x;
        Plot_Set_Pen(0);
        Plot_Filled_Circle(x, y, d);
        Plot_Arc(x, y, d, 0, 360);
    }
    Plot_Close_Group();
}

void Plot_Fixed_Support_Hatch(double x, double y, double angle, double s) {
    Plot_Open_Group();
    double c = 0.15 * s / st().scale_x, d = 0.1 * s / st().scale_y;
    std::vector<double> px = {0, c, c, -c, -c}, py = {0, 0, d, d, 0};
    to_global(px, py, x, y, -angle * std::numbers::pi / 180.0);
    Plot_Record(" 6 %lf\n", 0.015 * s);
    Plot_Line(px[1], py[1], px[4], py[4]);
    Plot_Record(" 4 %d\n", 1);
    // The step is taken from the points already turned, so the strokes follow the support at
    // whatever angle it has.
    double stx = (px[1] - px[4]) / 6, sty = (py[1] - py[4]) / 6;
    // Each stroke starts one step further along the base line than it ends on the far side, which
    // gives the slant. With s = 1, scales of 1 and angle 0 the step is 0.05, and the first stroke
    // runs from (-0.10, 0) to (-0.15, 0.10).
    for (int k = 1; k <= 6; ++k)
        Plot_Line(px[4] + k * stx, py[4] + k * sty, px[3] + (k - 1) * stx, py[3] + (k - 1) * sty);
    Plot_Close_Group();
}

namespace {
// Common settings of both axis symbols. It has to run after the group is opened and before the
// first line or label.
void axis_setup(double text_height) {
    Plot_Record(" 4 %d\n", 4);
    Plot_Set_Line_Type(0);
    Plot_Set_Pen(55);
    Plot_Record(" 13 %lf\n", text_height);
    Plot_Record(" 8 %d\n", 6);
}

void local_line(double x, double y, double angle, double ax, double ay, double bx, double by) {
    std::vector<double> px = {ax, bx}, py = {ay, by};
    to_global(px, py, x, y, angle);
    Plot_Line(px[0], py[0], px[1], py[1]);
}

// The points are taken by value because to_global overwrites them. Without fill_pen_switch no head
// is drawn and the axis is left as a plain line.
void local_head(double x, double y, double angle, std::vector<double> px, std::vector<double> py) {
    if (!st().fill_pen_switch) return;
    to_global(px, py, x, y, angle);
    Plot_Triangle(px, py);
}

// px and py go in as local coordinates and come back as window coordinates, ready for placing a
// label.
void local_point(double x, double y, double angle, double& px, double& py) {
    std::vector<double> vx = {px}, vy = {py};
    to_global(vx, vy, x, y, angle);
    px = vx[0];
    py = vy[0];
}
}  // namespace

void Plot_Axis_Cross(double x, double y, std::string_view first_label, std::string_view second_label, double s,
                     double angle) {
    Plot_Open_Group();
    // 0.1875 is 0.25 * 0.75, so the text height stops shrinking at s = 0.75 without a jump and
    // stays readable on small crosses.
    axis_setup(s > 0.75 ? s * 0.25 : 0.1875);
    double scale_max = st().scale_max != 0.0 ? st().scale_max : 1.0;
    // One common scale serves both arms, so they are equally long in window units. With s = 1 and
    // scale_max = 2, f is 0.5, the head is 0.1 long and the shaft ends at 0.45, halfway inside the
    // head. `angle` is in radians here.
    double f = s / scale_max, g = 0.2 * f, h = g / 2;
    local_line(x, y, angle, 0, 0, f - h, 0);
    local_head(x, y, angle, {f, f - g, f - g}, {0, h, -h});
    double lx = f, ly = -1.5 * g;
    local_point(x, y, angle, lx, ly);
    Plot_Text_Centred(lx, ly, first_label);
    local_line(x, y, angle, 0, 0, 0, f - h);
    local_head(x, y, angle, {0, -h, h}, {f, f - g, f - g});
    lx = -1.5 * g;
    ly = f;
    local_point(x, y, angle, lx, ly);
    Plot_Text_Centred(lx, ly, second_label);
    Plot_Close_Group();
}

void Plot_Axis_Arrow(double x, double y, std::string_view label, double angle, double s) {
    Plot_Open_Group();
    axis_setup(0.25 * s);
    double a = Round_To_Decimals(angle, 4);
    double l;
    // The length is divided by the scale of the axis the arrow runs along. Rounding to four
    // decimals lets an angle such as 1.5708 count as a right angle. Directions other than 0, 90,
    // 180 and 270 degrees use scale_max, or 1 when that is zero.
    if (a == Round_To_Decimals(0, 4) || a == Round_To_Decimals(std::numbers::pi, 4)) l = s / st().scale_x;
    else if (a == Round_To_Decimals(std::numbers::pi / 2, 4) || a == Round_To_Decimals(3 * std::numbers::pi / 2, 4)) l = s / st().scale_y;
    else l = s / (st().scale_max != 0.0 ? st().scale_max : 1.0);
    double h = 0.2 * s / st().scale_x, hw = 0.2 * s / st().scale_y;
    local_line(x, y, angle, 0, 0, l - h / 2, 0);
    local_head(x, y, angle, {l, l - h, l - h}, {0, hw / 2, -hw / 2});
    double lx = l + h, ly = 0;
    local_point(x, y, angle, lx, ly);
    Plot_Text_Rotated_Centred(lx, ly, label);
    // A short tick of length h across the arrow marks its starting point.
    local_line(x, y, angle + std::numbers::pi / 2, -h / 2, 0, h / 2, 0);
    Plot_Close_Group();
}

void Plot_Measure_Arrow_Line(double x1, double y1, double x2, double y2, const char* upper_text,
                             const char* lower_text) {
    Plot_Open_Group();
    Plot_Record(" 6 %lf\n", 0.017);
    double a = Line_Angle(x1, y1, x2, y2);
    double c = std::cos(a), s = std::sin(a);
    bool upper = upper_text && *upper_text;
    std::string lower = lower_text ? lower_text : "";
    // m is half the gap left in the line for the lower text, needed only when that text sits on
    // the line itself. Eight printed characters at scale_x = 1 give 0.5 on either side of the
    // middle. With an upper text the two halves meet.
    double m = upper ? 0.0 : MT_String_Length(lower) * 0.0625 / st().scale_x;
    double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    Plot_Line(x1, y1, mx - m * c, my - m * s);
    Plot_Line(mx + m * c, my + m * s, x2, y2);
    double len = 0.35 / st().scale_x;
    // Open arrowheads with barbs 18 degrees to either side of the line. The second end subtracts
    // the offset because its barbs point back towards the first.
    for (double turn : {std::numbers::pi / 10, -std::numbers::pi / 10}) {
        Plot_Line(x1, y1, x1 + len * std::cos(a + turn), y1 + len * std::sin(a + turn));
        Plot_Line(x2, y2, x2 - len * std::cos(a + turn), y2 - len * std::sin(a + turn));
    }
    Plot_Set_Text_Angle(a);
    Plot_Record(" 13 %lf\n", 0.25);
    double off = 0.2 / st().scale_y;
    if (upper) {
        // (-s, c) is the normal to the line, so the two texts lie at equal distances on opposite
        // sides whatever the direction.
        Plot_Text_Rotated_Centred(mx - s * off, my + c * off, upper_text);
        Plot_Text_Rotated_Centred(mx + s * off, my - c * off, lower);
    } else {
        Plot_Text_Rotated_Centred(mx, my, lower);
    }
    Plot_Close_Group();
}

void Plot_Rebar_Label(double x1, double y1, double x2, double y2, double h, int grade_index, int diameter_index,
                      double spacing, double area, double cover, double second_value, int position_number) {
    // Lines shorter than 5 units get no label. The test comes before the group is opened, so this
    // return leaves no group unclosed.
    if ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) < 25) return;
    static const int kDiameters[10] = {6, 8, 12, 14, 16, 18, 20, 22, 25, 28};
    static const char* const kGrades[3] = {"BSt 220/340", "BSt 420S", "BSt 500S"};
    Plot_Open_Group();
    Plot_Record(" 4 %d\n", 1);
    Plot_Set_Line_Type(0);
    double a = Line_Angle(x1, y1, x2, y2);
    double c = std::cos(a), s = std::sin(a);
    double sx = st().scale_x, sy = st().scale_y;
    Plot_Line(x1 - h * c / sx, y1 - h * s / sy, x2 + h * c / sx, y2 + h * s / sy);
    // Normal to the line, scaled per axis, so that multiples of h * (ex, ey) give distances across
    // the line.
    double ex = -s / sx, ey = c / sy;
    for (double px : {x1, x2}) {
        double py = px == x1 ? y1 : y2;
        Plot_Line(px + 6 * h * ex, py + 6 * h * ey, px - 4.4 * h * ex, py - 4.4 * h * ey);
        // Half of a slash at 45 degrees to the line. For a horizontal line sqrt(2) * cos(45°) is
        // 1, so u is 0.6 h / sx and v is 0.6 h / sy.
        double u = 0.6 * std::sqrt(2.0) * h * std::cos(a + std::numbers::pi / 4) / sx;
        double v = 0.6 * std::sqrt(2.0) * h * std::sin(a + std::numbers::pi / 4) / sy;
        Plot_Line(px - u, py - v, px + u, py + v);
    }
    Plot_Set_Text_Angle(a);
    Plot_Record(" 13 %lf\n", 2.1 * h);
    Plot_Record(" 8 %d\n", 6);
    // Texts along the line: area and bars above, cover and grade below.
    auto at = [&](double along, double across, std::string_view text) {
        double px = x1 + (x2 - x1) * along + ex * across * h, py = y1 + (y2 - y1) * along + ey * across * h;
        Plot_Text_Rotated_Centred(px, py, text);
    };
    at(0.25, 2.0, Kav_Format_String("%5.2f cm\xFD", area));
    // Same formula as in `at`, for 0.5 along and 2.0 across, repeated because the symbol record
    // needs the coordinates multiplied by the scales.
    double px = x1 + (x2 - x1) * 0.5 + ex * 2.0 * h, py = y1 + (y2 - y1) * 0.5 + ey * 2.0 * h;
    Plot_Record(" 27 %.1f %.1f %%FONT%%\\%s\n", px * sx, py * sy, "DURCHM.OCM");
    // Indexes outside the table are pulled to its ends, so 12 prints the last diameter, 28.
    at(0.55, 2.0, Kav_Format_String("   %d/%4.1f", kDiameters[std::clamp(diameter_index, 0, 9)], spacing));
    at(0.3, -2.0, Kav_Format_String("C=%.0fcm V=%.0f", cover * 100, second_value));
    const char* grade = kGrades[std::clamp(grade_index, 0, 2)];
    // A position number below 1 means there is none, and the grade then stands alone.
    at(0.75, -2.0, position_number >= 1 ? Kav_Format_String("%s Nr. %i", grade, position_number)
                                         : std::string(grade));
    Plot_Close_Group();
}
