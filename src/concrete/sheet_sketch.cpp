// Small drawings in sheet pages (lines, rectangles, circles, arcs, polygons,
// filled shapes, dimension lines) given in drawing coordinates and turned into
// sheet pixels by one sketch transform; underlined and boxed texts; and the
// heading row and legend of a table of factor columns.

#include "concrete/sheet_sketch.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "concrete/sheet_text.h"
#include "geometry/point_array.h"
#include "platform/screen.h"
#include "ui/view_area.h"

namespace {

// Shapes given in drawing coordinates pass through World_To_Sheet and end as lines, filled
// rectangles or draw boxes in the view area named by Sheet_Text_Style.target; a negative target
// adds nothing. The shapes share one SketchState, so the transform has to be set before the shapes
// that rely on it. Outlines go through Sketch_Line and sheet_line, which draw only while the line
// switch is 1; filled shapes ignore that switch. The factor columns work in plain sheet pixels:
// columns are laid out first, then the heading reads their positions and the legend their names,
// both borrowing the text style and putting it back.
struct SketchState {
    double x0 = 0, y0 = 0, angle = 0, scale = 1;
    int lines = 1;
    // Draw boxes hold pointers to these elements. A deque leaves its elements in place on
    // push_back, where a vector could move them. Reset_Sketch empties it, so it may run only when
    // no draw box will paint its polygon any more.
    std::deque<std::vector<int>> polygons;   // kept for the draw boxes: x, y pairs in sheet pixels
};
SketchState sketch;

int px(double v) { return static_cast<int>(std::lround(v)); }
int sketch_target() { return Sheet_Text_Style.target; }

// Takes sheet pixels that are already transformed; Sketch_Dimension_Line relies on this to mix
// both kinds of point.
void sheet_line(double x1, double y1, double x2, double y2) {
    if (sketch_target() < 0 || sketch.lines != 1) return;
    Add_Line_to_View_Area(sketch_target(), px(x1), px(y1), px(x2), px(y2), Sheet_Text_Style.text_colour);
}

void filled(double x1, double y1, double x2, double y2) {
    if (sketch_target() < 0) return;
    Add_Filled_Rect_to_View_Area(sketch_target(), px(std::min(x1, x2)), px(std::min(y1, y2)), px(std::max(x1, x2)),
                                 px(std::max(y1, y2)), Sheet_Text_Style.background);
}

// Fills the stored polygon at the box's screen position.
void Fill_Sketch_Polygon(int x1, int y1, int, int, void* data) {
    const auto* poly = static_cast<const std::vector<int>*>(data);
    if (!poly || poly->size() < 6) return;
    std::vector<int> xs, ys;
    // Taking off the smallest x and y leaves offsets within the box, which then move to the box's
    // screen corner. Points (10, 20), (30, 20), (20, 40) in a box painted at (110, 220) become
    // (110, 220), (130, 220), (120, 240).
    int min_x = poly->at(0), min_y = poly->at(1);
    for (std::size_t i = 0; i + 1 < poly->size(); i += 2) {
        min_x = std::min(min_x, (*poly)[i]);
        min_y = std::min(min_y, (*poly)[i + 1]);
    }
    for (std::size_t i = 0; i + 1 < poly->size(); i += 2) {
        xs.push_back(x1 + (*poly)[i] - min_x);
        ys.push_back(y1 + (*poly)[i + 1] - min_y);
    }
    ScreenDrawGuard guard;
    pxFgc(Sheet_Text_Style.background);
    pxFill(static_cast<int>(xs.size()), xs.data(), ys.data());
}

}  // namespace

void Reset_Sketch() { sketch = SketchState{}; }

void Set_Sketch_Transform(double x0, double y0, double angle, double scale) {
    sketch.x0 = x0;
    sketch.y0 = y0;
    sketch.angle = angle;
    sketch.scale = scale;
}
double Get_Sketch_Scale() { return sketch.scale; }
void Set_Sketch_Lines(int on) { sketch.lines = on; }

void World_To_Sheet(double& x, double& y) {
    // Scaling comes before the origin is taken off, so x0 and y0 count in sheet pixels. With scale
    // 2, x0 10, y0 0 and angle 0 the point (20, 5) lands on (30, 10). The turn, in radians, comes
    // last.
    const double X = sketch.scale * x - sketch.x0, Y = sketch.scale * y - sketch.y0;
    const double c = std::cos(sketch.angle), s = std::sin(sketch.angle);
    x = X * c + Y * s;
    y = Y * c - X * s;
}

// Undoes World_To_Sheet in reverse order: turn back, add the origin, divide by the scale. A scale
// of 0 cannot be undone and yields 0 for both coordinates.
void Sheet_To_World(double& x, double& y) {
    const double c = std::cos(sketch.angle), s = std::sin(sketch.angle);
    const double X = x * c - y * s, Y = x * s + y * c;
    x = sketch.scale != 0 ? (X + sketch.x0) / sketch.scale : 0;
    y = sketch.scale != 0 ? (Y + sketch.y0) / sketch.scale : 0;
}

// The parameters are copies, so transforming them in place leaves the caller's values alone. The
// result is in sheet pixels; origin and angle cancel out and only the scale counts.
double Sketch_Distance(double x1, double y1, double x2, double y2) {
    World_To_Sheet(x1, y1);
    World_To_Sheet(x2, y2);
    return std::hypot(x2 - x1, y2 - y1);
}

void Sketch_Line(double x1, double y1, double x2, double y2) {
    if (sketch.lines != 1) return;
    World_To_Sheet(x1, y1);
    World_To_Sheet(x2, y2);
    sheet_line(x1, y1, x2, y2);
}

void Sketch_Rectangle(double x1, double y1, double x2, double y2) {
    Sketch_Line(x1, y1, x2, y1);
    Sketch_Line(x2, y1, x2, y2);
    Sketch_Line(x2, y2, x1, y2);
    Sketch_Line(x1, y2, x1, y1);
}

void Sketch_Filled_Rectangle(double x1, double y1, double x2, double y2) {
    World_To_Sheet(x1, y1);
    World_To_Sheet(x2, y2);
    filled(x1, y1, x2, y2);
}

void Sketch_Circle(double xc, double yc, double r) {
    for (int k = 0; k < 72; ++k) {
        const double a = k * 5 * std::numbers::pi / 180, b = (k + 1) * 5 * std::numbers::pi / 180;
        Sketch_Line(xc + r * std::cos(a), yc + r * std::sin(a), xc + r * std::cos(b), yc + r * std::sin(b));
    }
}

void Sketch_Arc(double xc, double yc, double r, double start_deg, double end_deg) {
    // The negated test also rejects a NaN angle.
    if (!(end_deg > start_deg)) return;
    // At most a full turn of 5° steps.
    end_deg = std::min(end_deg, start_deg + 360);
    double a = start_deg;
    while (a + 5 < end_deg) {
        const double p = a * std::numbers::pi / 180, q = (a + 5) * std::numbers::pi / 180;
        Sketch_Line(xc + r * std::cos(p), yc + r * std::sin(p), xc + r * std::cos(q), yc + r * std::sin(q));
        a += 5;
    }
}

void Sketch_Polyline(int n, const double* x, const double* y) {
    if (sketch.lines != 1 || !x || !y) return;
    // n points give n - 1 segments; the last point is not joined to the first.
    for (int i = 0; i + 1 < n; ++i) Sketch_Line(x[i], y[i], x[i + 1], y[i + 1]);
}

void Sketch_Filled_Disc(double xc, double yc, double r) {
    // Larger radii, judged in drawing units before scaling, get finer steps: about 16, 32 or 64
    // rectangles.
    const double step = r < 10 ? std::numbers::pi / 32 : r < 100 ? std::numbers::pi / 64 : std::numbers::pi / 128;
    // Builds the disc from centred rectangles with corners on the circle, from tall and thin to
    // wide and flat. For r = 10 at 45° both half sides are about 7.07.
    for (double t = 0; t < std::numbers::pi / 2; t += step)
        Sketch_Filled_Rectangle(xc + r * std::sin(t), yc + r * std::cos(t), xc - r * std::sin(t), yc - r * std::cos(t));
}

void Sketch_Filled_Polygon(int n, const double* x, const double* y) {
    if (sketch_target() < 0 || n < 3 || !x || !y) return;
    std::vector<int> poly;
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
    for (int i = 0; i < n; ++i) {
        double a = x[i], b = y[i];
        World_To_Sheet(a, b);
        poly.push_back(px(a));
        poly.push_back(px(b));
        x1 = std::min(x1, px(a));
        y1 = std::min(y1, px(b));
        x2 = std::max(x2, px(a));
        y2 = std::max(y2, px(b));
    }
    sketch.polygons.push_back(std::move(poly));
    // The box has to be the exact bounding box of the points, because Fill_Sketch_Polygon puts
    // their smallest x and y on its corner.
    Add_Draw_Box_to_View_Area(sketch_target(), x1, y1, x2, y2, &sketch.polygons.back(), Fill_Sketch_Polygon);
}

void Sketch_Dimension_Line(int mode, double x1, double y1, double x2, double y2, double extension) {
    // Mode 0: both points in drawing coordinates; 1: the first in sheet
    // pixels; 3: both in sheet pixels.
    if (mode != 1 && mode != 3) World_To_Sheet(x1, y1);
    if (mode != 3) World_To_Sheet(x2, y2);
    const double length = std::hypot(x2 - x1, y2 - y1);
    // Equal points give no direction, and the next line would divide by zero.
    if (length <= 0) return;
    const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;   // along
    const double nx = -uy, ny = ux;                                    // across
    // The 5 is in sheet pixels whatever the scale. From (0, 0) to (100, 0) with extension 20 the
    // main line runs from x = -5 to 105, and the cross lines at x = 0 and 100 run from y = -5 to
    // 20.
    sheet_line(x1 - 5 * ux, y1 - 5 * uy, x2 + 5 * ux, y2 + 5 * uy);
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
        sheet_line(x - 5 * nx, y - 5 * ny, x + extension * nx, y + extension * ny);
}

// ---- decorated texts ------------------------------------------------------------

namespace {
int emphasis() { return (Sheet_Text_Style.flags & SHEET_FONT_EMPHASIS) ? 2 : 0; }
}  // namespace

// Answers the text width plus 4, the line's overhang of 2 on each side. A text measured at 40 has
// width 43 without emphasis, so w is 40 and the answer 40 + 9 - 2 = 47; with emphasis the width is
// 45 and the answer 49. Without a target the 4 alone comes back.
int Draw_Sheet_Text_Underlined(int x, int y, const char* text, const int* active) {
    const std::string t = text ? text : "";
    const int width = Sheet_Text_Width(t, Sheet_Text_Style.flags);
    Sketch_Line(x - 2, y + 3, x + 2 + width, y + 3);
    if (sketch_target() < 0) return 4;
    Draw_Sheet_Text(x, y, t, active);
    const int w = width == 0 ? 0 : width - 3 - emphasis();
    return (t.empty() || w == 0 ? 6 : w + 9) - (emphasis() ? 0 : 2);
}

// Calculates like Draw_Sheet_Text_Underlined, but with a margin of 3 on each side, so the answer
// is the text width plus 6.
int Draw_Sheet_Text_Boxed(int x, int y, const char* text, const int* active) {
    const std::string t = text ? text : "";
    const int width = Sheet_Text_Width(t, Sheet_Text_Style.flags);
    Sketch_Filled_Rectangle(x - 3, y + 5, x + 3 + width, y - 12);
    if (sketch_target() < 0) return 6;
    Draw_Sheet_Text(x, y, t, active);
    const int w = width == 0 ? 0 : width - 3 - emphasis();
    return (t.empty() || w == 0 ? 8 : w + 11) - (emphasis() ? 0 : 2);
}

int Draw_Sheet_Text_Bold_Boxed(int x, int y, const char* text, const int* active) {
    const std::string t = text ? text : "";
    const int width = Sheet_Text_Width(t, Sheet_Text_Style.flags);
    Sketch_Filled_Rectangle(x - 3, y + 5, x + 3 + width, y - 12);
    return Draw_Sheet_Text_Bold(x, y, t, active) + 6;
}

// ---- factor columns -------------------------------------------------------------

void Init_Factor_Table(FactorTable& table, int n) {
    table = FactorTable{};
    // Only reserves room; count stays 0 until Add_Factor_Column runs.
    table.columns.reserve(static_cast<std::size_t>(std::max(n, 0)));
}

void Init_Factor_Columns(FactorTable& table, int n, std::vector<FactorColumn>& columns) {
    Init_Factor_Table(table, n);
    columns.assign(static_cast<std::size_t>(std::max(n, 0)), FactorColumn{});
    // 68 is the default column width 63 plus the gap 5, so columns start at 0, 68, 136 and so on.
    for (int i = 0; i < n; ++i) columns[static_cast<std::size_t>(i)].x = 68 * i;
}

void Clear_Factor_Table(FactorTable& table) {
    table.count = 0;
    table.columns.clear();
}

int Factor_Table_Width(const FactorTable& table) {
    int w = table.left + 8;
    for (const auto& c : table.columns) w += c.width + c.gap;
    return w;
}

// A null name, symbol or unit keeps the default text of FactorColumn; a null index becomes empty.
void Add_Factor_Column(FactorTable& table, const char* name, const char* symbol, const char* index, const char* unit,
                       int reserved, int width, int gap) {
    FactorColumn c;
    if (name) c.name = name;
    if (symbol) c.symbol = symbol;
    c.index = index ? index : "";
    if (unit) c.unit = unit;
    c.reserved = reserved;
    c.width = width;
    c.gap = gap;
    // Has to be read before the push_back, as the width so far is where the new column starts.
    // With left 0 and two columns of 63 + 5 the positions are 8 and 76, and the table is then 144
    // wide.
    c.x = Factor_Table_Width(table);
    table.columns.push_back(std::move(c));
    table.count = static_cast<int>(table.columns.size());
}

namespace {
// Overwrites the shared text style and restores it at the end, so no return may come in between.
// Symbols sit 31 above y when a unit row follows beneath them, otherwise 16.
void heading(int x, int y, const std::vector<FactorColumn>& columns, int n, bool unit_row, int line_end) {
    if (sketch_target() < 0) return;
    const int flags = Sheet_Text_Style.flags, colour = Sheet_Text_Style.text_colour;
    n = std::min(n, static_cast<int>(columns.size()));
    Sheet_Text_Style.flags = 0x11000;
    Sheet_Text_Style.text_colour = Nearest_RGB_Color(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const auto& c = columns[static_cast<std::size_t>(i)];
        Draw_Sheet_Symbol_Aligned_Unchecked(x + c.x + c.width / 2, y - (unit_row ? 31 : 16), c.symbol, c.index, 3, 4,
                                            nullptr);
    }
    if (unit_row) {
        Sheet_Text_Style.flags = 0x1000;
        Sheet_Text_Style.text_colour = Nearest_RGB_Color(160, 160, 164);
        for (int i = 0; i < n; ++i) {
            const auto& c = columns[static_cast<std::size_t>(i)];
            Draw_Sheet_Text_Aligned(x + c.x + c.width / 2, y - 15, c.unit, 3, 4, nullptr);
        }
    }
    int end = x;
    for (int i = 0; i < n; ++i) {
        const auto& c = columns[static_cast<std::size_t>(i)];
        end = std::max(end, x + c.x + c.width + c.gap);
    }
    // line_end is an x on the sheet, not a length. It can lengthen the line past the last column
    // but not shorten it.
    end = std::max(end, line_end);
    Add_Line_to_View_Area(sketch_target(), x, y - 9, end, y - 9, Nearest_RGB_Color(0, 0, 0));
    Sheet_Text_Style.flags = flags;
    Sheet_Text_Style.text_colour = colour;
}
}  // namespace

void Draw_Factor_Columns_Heading(int x, int y, int n, const std::vector<FactorColumn>& columns) {
    heading(x, y, columns, n, true, -1);
}

void Draw_Factor_Table_Heading(int x, int y, const FactorTable& table) {
    // One non-empty unit is enough for the unit row. A null unit keeps its default text and counts
    // as well, so a column without a unit needs an empty string.
    const bool units = std::any_of(table.columns.begin(), table.columns.end(),
                                   [](const FactorColumn& c) { return !c.unit.empty(); });
    heading(x, y, table.columns, table.count, units, table.line_end);
}

void Draw_Factor_Legend(int x, int y, int n, const std::vector<FactorColumn>& columns) {
    if (sketch_target() < 0) return;
    n = std::min(n, static_cast<int>(columns.size()));
    int legend = 50;
    for (int i = 0; i < n; ++i) {
        const auto& c = columns[static_cast<std::size_t>(i)];
        // Estimates the room for the symbols from their lengths so that all names start at one x:
        // five characters with a one-character index give 40 + 6 + 5 = 51.
        legend = std::max(legend, 8 * static_cast<int>(c.symbol.size()) + 6 * static_cast<int>(c.index.size()) + 5);
    }
    const int flags = Sheet_Text_Style.flags, colour = Sheet_Text_Style.text_colour;
    Sheet_Text_Style.flags = 0x1000;
    Sheet_Text_Style.text_colour = Nearest_RGB_Color(128, 128, 128);
    int row = 0;
    for (int i = 0; i < n; ++i) {
        const auto& c = columns[static_cast<std::size_t>(i)];
        // A column without a name leaves no blank row, hence the separate row counter.
        if (c.name.empty()) continue;
        Draw_Sheet_Symbol_Unchecked(x, y + 18 * row, c.symbol, c.index, nullptr);
        Draw_Sheet_Text(x + legend, y + 18 * row, c.name, nullptr);
        ++row;
    }
    Sheet_Text_Style.flags = flags;
    Sheet_Text_Style.text_colour = colour;
}
