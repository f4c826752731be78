// Drawing in world coordinates over the platform's pixel graphics: one module-
// wide transform (origin, rotation angle, x and y scale) maps world points
// (doubles) to device pixels; dots, lines with pen width and line style,
// rectangles, bands, circles, polygons and arrows; three user fill patterns, a
// rubber-band animation, a blank button raster and label widths.

#include "diagrams/world_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "geometry/point_array.h"
#include "platform/environment.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Drawing calls take world points, map them with World_To_Device, round them and hand integers to
// the px functions. Polygon, circle, arrow and rectangle outlines are broken into Draw_World_Line
// calls, so pen width and line style take effect there; filled shapes collect their corners in
// fill_device. Transform, pen width and line style sit in one shared record read at the moment of
// each call, so they must be set before drawing. Colour, fill pattern and drawing mode are held by
// the platform instead. Animate_Rect_Zoom bypasses the transform and works in pixels.
WorldDrawState& S() { return World_Draw_State(); }

struct DevicePoint {
    int x, y;
};

DevicePoint device(double x, double y) {
    World_To_Device(&x, &y);
    return {World_Round(x), World_Round(y)};
}

// Lists of unequal length are cut to the shorter one. Each corner is rounded on its own before the
// fill.
void fill_device(const std::vector<double>& xs, const std::vector<double>& ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    std::vector<int> ix(n), iy(n);
    for (std::size_t k = 0; k < n; ++k) {
        const DevicePoint p = device(xs[k], ys[k]);
        ix[k] = p.x;
        iy[k] = p.y;
    }
    pxFill(static_cast<int>(n), ix.data(), iy.data());
}

void pattern(const std::array<std::uint16_t, 16>& rows) {
    pxSUFA(std::span<const std::uint16_t, 16>(rows));
}

// Steps of 5 degrees from 0 to 355: k = 18 gives 90 degrees, the point (cx, cy + r). The first
// point is not repeated at the end, so an outline has to be closed by the caller.
void circle_points(double cx, double cy, double r, std::vector<double>& xs, std::vector<double>& ys) {
    xs.resize(72);
    ys.resize(72);
    for (int k = 0; k < 72; ++k) {
        const double phi = k * 5.0 * std::numbers::pi / 180.0;
        xs[static_cast<std::size_t>(k)] = cx + r * std::cos(phi);
        ys[static_cast<std::size_t>(k)] = cy + r * std::sin(phi);
    }
}

}  // namespace

WorldDrawState& World_Draw_State() {
    static WorldDrawState s;
    return s;
}

// Resets the record only; no px call is made, so the platform's own settings stay as they are.
void Reset_World_Draw() { World_Draw_State() = WorldDrawState{}; }

// The half is added away from zero and the rest cut off: 2.5 becomes 3 and -2.5 becomes -3. The
// result must fit an int.
int World_Round(double v) { return static_cast<int>(v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5)); }

void Set_World_Transform(double ox, double oy, double angle, double sx, double sy) {
    WorldDrawState& s = S();
    s.World_Origin_X = ox;
    s.World_Origin_Y = oy;
    s.World_Angle = angle;
    s.World_Scale_X = sx;
    s.World_Scale_Y = sy;
}

double Get_World_Scale_X() { return S().World_Scale_X; }
double Get_World_Scale_Y() { return S().World_Scale_Y; }

// Shifts to the origin, turns by minus the angle, then scales. With origin (10, 0), a quarter turn
// and scales of 2, (10, 5) gives dx = 0, dy = 5 and so (10, 0). If either pointer is null, neither
// value changes.
void World_To_Device(double* x, double* y) {
    if (!x || !y) return;
    const WorldDrawState& s = S();
    const double c = std::cos(s.World_Angle), sn = std::sin(s.World_Angle);
    // Both differences are taken before *x is overwritten, because the y result needs the old x
    // too.
    const double dx = *x - s.World_Origin_X, dy = *y - s.World_Origin_Y;
    *x = s.World_Scale_X * (dx * c + dy * sn);
    *y = s.World_Scale_Y * (dy * c - dx * sn);
}

void World_To_Device_Optional(double* x, double* y) {
    if (x && y) {
        World_To_Device(x, y);
        return;
    }
    if (x) *x *= S().World_Scale_X;
    if (y) *y *= S().World_Scale_Y;
}

// The inverse of World_To_Device, with the steps in reverse order: unscale, turn back, add the
// origin. Both scales must be non-zero.
void Device_To_World(double* x, double* y) {
    if (!x || !y) return;
    const WorldDrawState& s = S();
    const double c = std::cos(s.World_Angle), sn = std::sin(s.World_Angle);
    const double u = *x / s.World_Scale_X, v = *y / s.World_Scale_Y;
    *x = s.World_Origin_X + u * c - v * sn;
    *y = s.World_Origin_Y + u * sn + v * c;
}

// Measures in unrounded pixels; the by-value parameters serve as working copies.
double Device_Distance(double x1, double y1, double x2, double y2) {
    World_To_Device(&x1, &y1);
    World_To_Device(&x2, &y2);
    return std::hypot(x2 - x1, y2 - y1);
}

// Negative widths become 0, at which lines are not drawn at all while Draw_World_Dot still sets
// one pixel.
void Set_Pen_Width(int pixels) { S().Pen_Width = std::max(pixels, 0); }

void Set_Line_Style(int style) {
    S().Line_Style = style;
    pxSLn(style);
}

int Get_Line_Style() { return S().Line_Style; }

void Set_Fill_Pattern_Dots() {
    std::array<std::uint16_t, 16> rows{};
    // Every second bit in every second row: a quarter of the pattern's bits are set.
    for (std::size_t k = 0; k < 16; ++k) rows[k] = (k & 1) ? 0x0000 : 0x5555;
    pattern(rows);
}

void Set_Fill_Pattern_Hatch() {
    std::array<std::uint16_t, 16> rows{};
    const std::uint16_t cycle[] = {0x0810, 0x0660, 0x9189, 0x6006};
    for (std::size_t k = 0; k < 16; ++k) rows[k] = cycle[k % 4];
    pattern(rows);
}

void Set_Fill_Pattern_Lines() {
    std::array<std::uint16_t, 16> rows{};
    rows.fill(0x1111);
    pattern(rows);
}

void Draw_World_Line(double x1, double y1, double x2, double y2) {
    const DevicePoint a = device(x1, y1), b = device(x2, y2);
    const int w = S().Pen_Width;
    if (w == 0) return;
    if (w == 1) {
        pxLine(a.x, a.y, b.x, b.y);
        return;
    }
    // Only widths 2 and 3 with a non-zero style go on to the parallel one-pixel lines below.
    if (w > 3 || S().Line_Style == 0) {
        pxTkLn(a.x, a.y, b.x, b.y, w);
        return;
    }
    const int style = S().Line_Style;
    // The copies are shifted across the line's main direction: in y for a flat line, in x for a
    // steep one or one at exactly 45 degrees.
    const bool flat = std::abs(b.x - a.x) > std::abs(b.y - a.y);
    // Width 2 uses offsets 1 and 0, width 3 uses 1, 0 and -1.
    for (int k = 1; k >= (w == 2 ? 0 : -1); --k) {
        Set_Line_Style(style);
        if (flat) pxLine(a.x, a.y + k, b.x, b.y + k);
        else pxLine(a.x + k, a.y, b.x + k, b.y);
    }
}

void Draw_World_Dot(double x, double y) {
    // Widths 0 to 2 give a radius of at most 1 and end as a single pixel; width 3 gives trunc(2.0)
    // = 2 and a disc.
    const int r = static_cast<int>(std::trunc(S().Pen_Width / 2.0 + 0.5));
    World_To_Device(&x, &y);
    if (r <= 1) {
        pxDot(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
        return;
    }
    // The centre is already in device pixels and the radius is added there, so the disc stays
    // round whatever the world scales are.
    std::vector<int> ix(72), iy(72);
    for (int k = 0; k < 72; ++k) {
        const double phi = k * 5.0 * std::numbers::pi / 180.0;
        ix[static_cast<std::size_t>(k)] = World_Round(x + r * std::cos(phi));
        iy[static_cast<std::size_t>(k)] = World_Round(y + r * std::sin(phi));
    }
    pxFill(72, ix.data(), iy.data());
}

void Draw_World_Polygon(int n, const double* xs, const double* ys) {
    if (n <= 0 || !xs || !ys) return;
    for (int k = 0; k + 1 < n; ++k) Draw_World_Line(xs[k], ys[k], xs[k + 1], ys[k + 1]);
    // Closes the outline; with n = 1 this is the only line, from the point to itself.
    Draw_World_Line(xs[n - 1], ys[n - 1], xs[0], ys[0]);
}

void Fill_World_Polygon(int n, const double* xs, const double* ys) {
    if (n <= 0 || !xs || !ys) {
        pxFill(n, nullptr, nullptr);
        return;
    }
    fill_device(std::vector<double>(xs, xs + n), std::vector<double>(ys, ys + n));
}

void Draw_World_Rect_Outline(double x1, double y1, double x2, double y2) {
    Draw_World_Line(x1, y1, x2, y1);
    Draw_World_Line(x2, y1, x2, y2);
    Draw_World_Line(x2, y2, x1, y2);
    Draw_World_Line(x1, y2, x1, y1);
}

void Draw_World_Rect_Outline_Centred(double cx, double cy, double width, double height) {
    const double x1 = cx - width / 2, y1 = cy - height / 2;
    Draw_World_Rect_Outline(x1, y1, x1 + width, y1 + height);
}

// Only two opposite corners are transformed, so a rotation does not tilt this rectangle, whereas
// Draw_World_Rect_Outline transforms the ends of every edge.
void Draw_World_Rect(double x1, double y1, double x2, double y2) {
    const DevicePoint a = device(x1, y1), b = device(x2, y2);
    pxRect(a.x, a.y, b.x, b.y);
}

void Draw_World_Rect_Centred(double cx, double cy, double width, double height) {
    const double x1 = cx - width / 2, y1 = cy - height / 2;
    Draw_World_Rect(x1, y1, x1 + width, y1 + height);
}

void Draw_World_Rect_Special_Colour(double x1, double y1, double x2, double y2) {
    const int colour = pxQFgc();
    pxFgc(GetVURColor(-1));
    Draw_World_Rect(x1, y1, x2, y2);
    pxFgc(colour);
}

void Fill_World_Band(double x1, double y1, double x2, double y2, double width, const unsigned short* pat) {
    // Sine and cosine of a right angle, kept for a vertical band, where the slope below would
    // divide by almost zero.
    double sn = 1, cs = 6.123233995736766e-17;
    if (std::fabs(x2 - x1) >= 1e-5) {
        const double t = std::atan((y2 - y1) / (x2 - x1));
        sn = std::sin(t);
        cs = std::cos(t);
    }
    // Half the width, at right angles to the axis. From (0, 0) to (10, 0) with width 4, ox = 0 and
    // oy = 2, so the corners lie at y = 2 and y = -2.
    const double ox = width / 2 * sn, oy = width / 2 * cs;
    if (pat) {
        std::array<std::uint16_t, 16> rows{};
        // A given pattern must hold 16 rows.
        std::copy(pat, pat + 16, rows.begin());
        pattern(rows);
        pxSFA(1);
    }
    fill_device({x1 - ox, x2 - ox, x2 + ox, x1 + ox}, {y1 + oy, y2 + oy, y2 - oy, y1 - oy});
    if (pat) pxSFA(0);
}

void Draw_World_Circle(double cx, double cy, double radius) {
    std::vector<double> xs, ys;
    circle_points(cx, cy, radius, xs, ys);
    Draw_World_Polygon(72, xs.data(), ys.data());
}

void Fill_World_Circle(double cx, double cy, double radius) {
    std::vector<double> xs, ys;
    circle_points(cx, cy, radius, xs, ys);
    fill_device(xs, ys);
}

void Draw_World_Arrow(double x1, double y1, double x2, double y2, double head_length, double head_width, int filled) {
    const double L = std::hypot(x2 - x1, y2 - y1);
    // The head is never longer than the arrow nor wider than it is long: length 5 with a head of 8
    // by 6 gives h = 5 and b = 5.
    const double h = std::min(L, head_length);
    const double b = std::min(head_width, h);
    const double phi = Line_Angle(x1, y1, x2, y2);
    std::array<double, 4> xs = {x1, x2, x2, x2}, ys = {y1, y2, y2, y2};
    // Turned by phi, the shaft lies along the x axis and the head corners are plain offsets from
    // the tip; the call with -phi turns everything back. Slots 2 and 3 hold the tip only until
    // they are overwritten.
    Transform_Points_To_Local(xs, ys, 0, 0, phi, 1);
    xs[2] = xs[1] - h;
    ys[2] = ys[1] - b / 2;
    xs[3] = xs[1] - h;
    ys[3] = ys[1] + b / 2;
    Transform_Points_To_Local(xs, ys, 0, 0, -phi, 1);
    Draw_World_Line(xs[0], ys[0], xs[1], ys[1]);
    if (filled == 1) {
        fill_device({xs[1], xs[2], xs[3]}, {ys[1], ys[2], ys[3]});
    } else {
        Draw_World_Line(xs[2], ys[2], xs[1], ys[1]);
        Draw_World_Line(xs[3], ys[3], xs[1], ys[1]);
    }
}

void Animate_Rect_Zoom(int sx0, int sy0, int sx1, int sy1, int ex0, int ey0, int ex1, int ey1) {
    const int colour = pxQFgc();
    pxFgc(1);
    pxSBop(3);
    // Six steps, thus seven frames including start and end. Each corner coordinate moves by
    // itself: from 0 to 9 the step is 1.5, and frame 1 is cut to 1.
    const float d[4] = {(ex0 - sx0) / 6.0f, (ey0 - sy0) / 6.0f, (ex1 - sx1) / 6.0f, (ey1 - sy1) / 6.0f};
    auto frame = [](int x0, int y0, int x1, int y1) {
        pxLine(x0, y0, x1, y0);
        pxLine(x1, y0, x1, y1);
        pxLine(x1, y1, x0, y1);
        pxLine(x0, y1, x0, y0);
    };
    for (int i = 0; i <= 6; ++i) {
        const int x0 = static_cast<int>(sx0 + i * d[0]), y0 = static_cast<int>(sy0 + i * d[1]);
        const int x1 = static_cast<int>(sx1 + i * d[2]), y1 = static_cast<int>(sy1 + i * d[3]);
        frame(x0, y0, x1, y1);
        // Flushed before the pause so that the frame is out while waiting; the second pass must
        // repeat the same coordinates.
        pxFlsh();
        VURSleep(10);
        frame(x0, y0, x1, y1);
    }
    pxFgc(colour);
    pxSBop(0);
}

void Init_Blank_Raster(Raster* raster, int width, int height) {
    if (!raster) return;
    raster->width = width;
    raster->height = height;
    raster->colour = 0;
    raster->symbol = 0;
    // Rows are rounded up to whole bytes: 10 by 3 pixels need 2 * 3 = 6 bytes. Negative sizes give
    // an empty buffer.
    raster->bits.assign(static_cast<std::size_t>(std::max((width + 7) / 8, 0)) * std::max(height, 0), 0);
}

int Label_Width_In_Font(std::string_view text, int font) {
    int extra = 0;
    // Bit 0x10000 is no part of the font number: it is stripped before use and adds 2 to the
    // width, so text 40 wide gives 45 instead of 43.
    if (font & 0x10000) {
        font &= ~0x10000;
        extra = 2;
    }
    // Text_Width takes no font, so the measurement has to stay between these two font calls.
    Pop_RFont(font);
    const int w = Text_Width(text);
    Push_RFont();
    return w + 3 + extra;
}
