// Small screen-drawing helpers over the world transform of the pixel graphics:
// dimension lines with their length texts, texts at world points, value bars,
// coloured and status texts, axis crosses, two small choice sheets of picture
// buttons, and the shading of a colour triple.

#include "diagrams/screen_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "base/textfile.h"
#include "diagrams/world_draw.h"
#include "geometry/point_array.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"

namespace {

// Gives one colour channel from p (lowest), q (highest) and the hue position t in turns. The value
// climbs from p to q over the first sixth, holds q up to a half and falls back to p by two thirds.
// One wrap is enough, because Shade_Rgb passes a hue in 0 … 1 shifted by at most a third.
double hueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

int byte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

// Splits a length into a main text and an optional half digit: 0.365 gives 36.5 hundredths, so
// "36" and "5"; 2.115 gives "2.11" and "5". Below 1 the main text counts hundredths, from 1 on it
// has two decimals.
std::optional<std::pair<std::string, std::string>> Length_Dimension_Texts(double length) {
    const double l = Round_To_Decimals(length, 3);
    // The negated test also turns away a NaN, which l < 0.01 would let through.
    if (!(l >= 0.01)) return std::nullopt;
    const double hundredths = l * 100.0;
    // The small addition keeps products such as 0.29 * 100 = 28.999999999999996 from being floored
    // to 28.
    long whole = static_cast<long>(std::floor(hundredths + 1e-9));
    const double fraction = hundredths - static_cast<double>(whole);
    std::string second;
    // With l rounded to three decimals the fraction comes in tenths: 0.3 to 0.7 become the half
    // digit, 0.8 and 0.9 round up, 0.1 and 0.2 are dropped.
    if (fraction >= 0.25 - 1e-9 && fraction < 0.75 - 1e-9)
        second = "5";
    else if (fraction >= 0.75 - 1e-9)
        ++whole;
    char buf[64];
    if (l < 1.0)
        std::snprintf(buf, sizeof buf, "%ld", whole);
    else
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(whole) / 100.0);
    return std::make_pair(std::string(buf), second);
}

// Draws three lines, one from each point out to the offset and the dimension line between them,
// then the texts at its middle. The offset is in world units, since it is added before the
// conversion to device coordinates. Either text may be null or empty.
void Px_Draw_Dimension(int mode, double x1, double y1, double x2, double y2, const char* text1, const char* text2,
                       double offset) {
    const double a = Line_Angle(x1, y1, x2, y2);
    // The line beside the points: to the left of the direction (mode 0) or
    // to its right (mode 1), at the offset.
    const double side = mode == 1 ? -1.0 : 1.0;
    // The unit normal of the line times the offset: for a line along +x with offset 0.5 this is
    // (0, 0.5) in mode 0 and (0, -0.5) in mode 1.
    const double nx = -std::sin(a) * side * offset, ny = std::cos(a) * side * offset;
    double p[4][2] = {{x1, y1}, {x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2, y2}};
    for (auto& q : p) World_To_Device(&q[0], &q[1]);
    auto r = [](double v) { return World_Round(v); };
    pxLine(r(p[0][0]), r(p[0][1]), r(p[1][0]), r(p[1][1]));
    pxLine(r(p[1][0]), r(p[1][1]), r(p[2][0]), r(p[2][1]));
    pxLine(r(p[2][0]), r(p[2][1]), r(p[3][0]), r(p[3][1]));
    const double mx = (p[1][0] + p[2][0]) / 2, my = (p[1][1] + p[2][1]) / 2;
    // The orientation is state of the drawing layer, so it is set back to 0 after the texts; an
    // early return in between would leave later texts turned.
    pxOrnt(std::numbers::pi - a);
    if (text1 && *text1) pxGBTt(r(mx), r(my), text1, 210, 0.7, 0.1, 12.0);
    if (text2 && *text2) {
        // Measured with the same size arguments the first text is drawn with; change both
        // together, or the half digit no longer sits beside it.
        const int w = text1 ? pxQGTX(text1, 0.7, 0.1, 12.0) : 0;
        pxGBTt(r(mx + w / 2.0 + 4), r(my - 3), text2, 210, 0.7, 0.1, 8.4);
    }
    pxOrnt(0);
}

// Measures the distance between the world points itself and draws nothing, not even the lines,
// when it rounds to less than 0.01.
void Px_Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2, double offset) {
    const auto texts = Length_Dimension_Texts(std::hypot(x2 - x1, y2 - y1));
    if (!texts) return;
    Px_Draw_Dimension(mode, x1, y1, x2, y2, texts->first.c_str(), texts->second.c_str(), offset);
}

// Pop_RFont comes before the drawing and Push_RFont after it, here and in the other text helpers.
// The null test stands ahead of the pair so that an early return leaves the font state untouched.
// Bold is the same text drawn again one pixel to the right.
void Px_World_Text(double x, double y, const char* text, int font, bool bold) {
    if (!text) return;
    World_To_Device(&x, &y);
    Pop_RFont(font);
    pxText(World_Round(x), World_Round(y), text, -1);
    if (bold) pxText(World_Round(x) + 1, World_Round(y), text, -1);
    Push_RFont();
}

void Px_World_Text_Bold(double x, double y, const char* text, int font) { Px_World_Text(x, y, text, font, true); }

void Px_World_Text_Right(double x, double y, const char* text, int font) {
    if (!text) return;
    // Moved left by the width of the text without its trailing blanks less
    // 2 pixels; a font flagged 0x10000 (drawn 2 pixels wider) 2 more.
    int extra = 0;
    // The flag is taken off first so that Pop_RFont gets the bare font number.
    if (font & FONT_BOLD_BIT) {
        font &= ~FONT_BOLD_BIT;
        extra = 2;
    }
    const std::string_view shown(text, static_cast<std::size_t>(Trimmed_Length(text)));
    World_To_Device(&x, &y);
    Pop_RFont(font);
    // The width has to be taken after Pop_RFont, as it depends on the chosen font. A width of 40
    // starts the text 38 pixels left of the point, or 40 with the flag.
    const int width = Text_Width(shown);
    pxText(World_Round(x) - (width - 2) - extra, World_Round(y), text, -1);
    Push_RFont();
}

// Each code is 200 plus 4, 2 or 1 for the column plus 0, 8 or 24 for the row: frame 4 with
// alignment 1 gives 212. Unlisted frames and alignments fall into the last row and column.
int World_Box_Text_Code(int frame, int alignment) {
    const int column = alignment == 1 ? 0 : alignment == 4 ? 1 : 2;
    static const int codes[3][3] = {{204, 202, 201}, {212, 210, 209}, {228, 226, 225}};
    const int row = frame == 0 ? 0 : frame == 4 ? 1 : 2;
    return codes[row][column];
}

void Px_World_Box_Text(double x, double y, const char* text, int font, int frame, int alignment) {
    if (!text) return;
    World_To_Device(&x, &y);
    const int px = World_Round(x), py = World_Round(y);
    Pop_RFont(font);
    pxBTxt(px - 5, py - 5, px + 5, py + 5, text, -1, World_Box_Text_Code(frame, alignment));
    Push_RFont();
}

// The bar is 8 pixels long per unit of value, so 1.25 ends 10 pixels right of x; a negative value
// extends it to the left. The foreground colour stays changed afterwards, which
// Px_Draw_Value_Bar_Env makes good by saving and restoring it.
void Px_Draw_Value_Bar(int x, int y, double value, int colour) {
    pxFgc(colour);
    const int right = x + static_cast<int>(std::lround(8 * value));
    const int xs[4] = {x - 1, right, right, x - 1};
    const int ys[4] = {y + 3, y + 3, y - 10, y - 10};
    pxFill(4, xs, ys);
}

void Px_Draw_Value_Bar_Env(int x, int y, double value) {
    const int saved = pxQFgc();
    Px_Draw_Value_Bar(x, y, value, GetVURColor(-1));
    pxFgc(saved);
}

void Px_Draw_Text_Coloured(int x, int y, const char* text, int font, int colour) {
    if (!text) return;
    const int saved = pxQFgc();
    Pop_RFont(font);
    pxFgc(colour);
    pxText(x, y, text, -1);
    Push_RFont();
    pxFgc(saved);
}

// Maps a state to the index GetVURColor is asked for: -1 to -6, 0 to -1 and every other state to
// -9.
int Status_Text_Colour(int state) { return state == -1 ? -6 : state != 0 ? -9 : -1; }

void Px_Draw_Status_Text(int x, int y, const char* text, int font, int state) {
    Px_Draw_Text_Coloured(x, y, text, font, GetVURColor(Status_Text_Colour(state)));
}

// Changes the lightness by a percentage of itself while hue and saturation stay. For (200, 100,
// 50) and +20, l goes from 125/255 to 150/255 with s = 0.6, giving q = 213/255, p = 87/255 and the
// result (213, 129, 87). Black stays black at any percentage, because the change is relative.
void Shade_Rgb(int& red, int& green, int& blue, double percentage) {
    const double r = std::clamp(red, 0, 255) / 255.0, g = std::clamp(green, 0, 255) / 255.0,
                 b = std::clamp(blue, 0, 255) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double l = (hi + lo) / 2;
    double h = 0, s = 0;
    if (l > 0 && hi != lo) {
        const double d = hi - lo;
        s = l <= 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
        // The exact comparison works because hi is a copy of one of the three channels. The 6
        // added when g < b keeps the hue from going negative.
        if (hi == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (hi == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // The new lightness stays within 0 … 1 (a lighter colour than white is white).
    const double l2 = std::clamp((1 + percentage / 100.0) * l, 0.0, 1.0);
    if (l2 <= 0) {
        red = green = blue = 0;
        return;
    }
    // Exactly 0 for greys, since s is only assigned when the channels differ; all three channels
    // then take the new lightness.
    if (s == 0) {
        red = green = blue = byte(l2);
        return;
    }
    const double q = l2 <= 0.5 ? l2 * (1 + s) : l2 + s - l2 * s;
    const double p = 2 * l2 - q;
    red = byte(hueChannel(p, q, h + 1.0 / 3));
    green = byte(hueChannel(p, q, h));
    blue = byte(hueChannel(p, q, h - 1.0 / 3));
}

// ---- axis crosses -------------------------------------------------------------------

namespace {

using TextWriter = void (*)(double x, double y, const char* text, int font);

// Adapts Px_World_Text, which takes a fifth parameter, to the TextWriter signature.
void plain_text(double x, double y, const char* text, int font) { Px_World_Text(x, y, text, font, false); }

// Draws two arrows from a common corner and writes text1 at the end of the x arrow and text2 at
// the end of the y arrow. Lengths and arrow heads are divided by the scale, so dx = 50 at scale
// 100 is 0.5 world units; a scale of 0 draws nothing.
void axis_cross(double x0, double y0, const char* text1, const char* text2, double dx, double dy, double angle,
                double scale, TextWriter write) {
    if (scale == 0) return;
    double xs[2] = {0, dx / scale}, ys[2] = {0, dy / scale};
    Transform_Points_To_Global(xs, ys, x0, y0, angle, 1.0);
    const double head = 10 / scale;
    Draw_World_Arrow(xs[0], ys[0], xs[1], ys[0], head, 0.8 * head, 1);
    Draw_World_Arrow(xs[0], ys[0], xs[0], ys[1], head, 0.8 * head, 1);
    const double gap = 0.6 * head;
    if (text2) write(xs[0] + gap, ys[1], text2, 0);
    if (text1) write(xs[1], ys[0] + gap, text1, 0);
}

}  // namespace

void Px_Draw_Axis_Cross(double x0, double y0, const char* text1, const char* text2, double dx, double dy,
                        double angle, double scale) {
    axis_cross(x0, y0, text1, text2, dx, dy, angle, scale, plain_text);
}

void Px_Draw_Axis_Cross_Rotated(double x0, double y0, const char* text1, const char* text2, double dx, double dy,
                                double angle, double scale) {
    axis_cross(x0, y0, text1, text2, dx, dy, angle, scale, Px_Rotated_World_Text);
}

// Does its own transform instead of calling World_To_Device: the offset from the world origin is
// turned by World_Angle, scaled per axis and added to the origin again. With origin (0, 0), a
// quarter turn and scales of 10, the point (2, 0) lands at (0, 20).
void Px_Rotated_World_Text(double x, double y, const char* text, int font) {
    if (!text) return;
    const WorldDrawState& s = World_Draw_State();
    const double c = std::cos(s.World_Angle), sn = std::sin(s.World_Angle);
    const double u = x - s.World_Origin_X, v = y - s.World_Origin_Y;
    const double px = s.World_Origin_X + s.World_Scale_X * (u * c - v * sn);
    const double py = s.World_Origin_Y + s.World_Scale_Y * (u * sn + v * c);
    Pop_RFont(font);
    pxText(World_Round(px), World_Round(py), text, -1);
    Push_RFont();
}

// ---- choice sheets of picture buttons -------------------------------------------

namespace {

constexpr int CHOICE_MARGIN = 10;
constexpr int CHOICE_TITLE_BAND = 28;
// Must stay above the number of buttons: the range test at the end of choose_from_buttons would
// otherwise take a click outside for a choice.
constexpr int CHOICE_OUTSIDE = 99;

// Keeps one blank raster per size for the life of the program. The rasters are held through
// unique_ptr so that pointers already handed out stay valid when the vector grows.
const Raster* clear_face(int w, int h) {
    static std::vector<std::unique_ptr<Raster>> faces;
    for (const auto& f : faces)
        if (f->width == w && f->height == h) return f.get();
    auto r = std::make_unique<Raster>();
    Init_Blank_Raster(r.get(), w, h);
    faces.push_back(std::move(r));
    return faces.back().get();
}

// Lays out n blank buttons under a title, puts one picture over all of them, runs the sheet and
// returns the chosen button from 1 to n, or -1. Three 40 by 30 buttons in a row under a short
// title give a sheet of 140 by 68.
int choose_from_buttons(bool row, int x, int y, const char* title, int w, int h, int n, const char* const* comments,
                        const char* picture) {
    if (n < 1 || w < 1 || h < 1) return -1;
    const std::string heading = title ? Cp850(title) : std::string();
    const int faces_w = row ? n * w : w, faces_h = row ? h : n * h;
    const int width = std::max(faces_w, Text_Width(heading)) + 2 * CHOICE_MARGIN;
    const int height = CHOICE_TITLE_BAND + faces_h + CHOICE_MARGIN;
    int x1 = x, y1 = y, x2 = x + width, y2 = y + height;
    // The frame corners are passed by address and can be changed here, so everything below is
    // placed from x1 and y1, not from x and y.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", n + 2, 0);
    Set_Windows_Break_Button(n + 1);
    Draw_Funny_Text_to_PS(x1 + CHOICE_MARGIN, y1 + 18, heading.c_str(), 0, 2);
    Draw_Funny_Text_to_PS(x1 + CHOICE_MARGIN + 1, y1 + 18, heading.c_str(), 0, 2);
    const int fx = x1 + CHOICE_MARGIN, fy = y1 + CHOICE_TITLE_BAND;
    std::vector<int> items;
    for (int i = 0; i < n; ++i) {
        const int bx = fx + (row ? i * w : 0), by = fy + (row ? 0 : i * h);
        // Numbered from 1, so the sheet's answer is the choice itself; n + 1 is left for the break
        // button and the escape area.
        const int item = Add_Single_Button_to_PS(bx, by, 1, i + 1, nullptr, clear_face(w - 2, h - 2), 0);
        Reset_Button_Frame(item);
        items.push_back(item);
    }
    if (picture) {
        SheetCustomArea area;
        area.x1 = fx;
        area.y1 = fy;
        area.x2 = fx + faces_w;
        area.y2 = fy + faces_h;
        const std::string file = picture;
        // Captures by value, because the callback is handed to the sheet and must not refer to the
        // locals of this block.
        area.draw = [file, fx, fy, faces_w, faces_h] {
            ScreenDrawGuard guard;
            pxDrawPartialTransparentDIB(file.c_str(), 0, 0, faces_w - 1, faces_h - 1, fx, fy, fx + faces_w - 1,
                                        fy + faces_h - 1, 210, 0, 192, 192, 192);
        };
        Sheet_Add_Custom_Area(std::move(area));
    }
    for (int item : items) Snap_Colored_Layout_of_Single_Button(item);
    Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, n + 1);
    Set_ClickOutsideEvent_to_PS(CHOICE_OUTSIDE);
    if (comments)
        for (int i = 0; i < n; ++i)
            if (comments[i]) Set_Comment_to_Button_PS(items[static_cast<std::size_t>(i)], Cp850(comments[i]).c_str());
    // The pointer position is kept relative to the sheet corner, so it carries over to a sheet
    // opened elsewhere. A negative x counts as unset and starts the pointer in the middle, which
    // also happens after the pointer was last left of the sheet.
    ChoiceSpot& spot = Button_Choice_Spot();
    if (spot.x < 0) spot = ChoiceSpot{(x2 - x1) / 2, (y2 - y1) / 2};
    msStCu(x1 + spot.x, y1 + spot.y);
    Activate_Prop_Sheet();
    const int answer = Edit_Prop_Sheet();
    int mx = 0, my = 0, buttons = 0;
    msStat(&mx, &my, &buttons);
    spot = ChoiceSpot{mx - x1, my - y1};
    // Escape, the close box and a click outside all leave without a choice.
    return answer >= 1 && answer <= n ? answer : -1;
}

}  // namespace

// One spot shared by the row and column sheets, returned by reference so that choose_from_buttons
// can update it in place.
ChoiceSpot& Button_Choice_Spot() {
    static ChoiceSpot spot;
    return spot;
}

void Reset_Screen_Labels() { Button_Choice_Spot() = ChoiceSpot{}; }

// Buttons are numbered along increasing x; the picture must hold the faces side by side in that
// order.
int Choose_From_Button_Row(int x, int y, const char* title, int width, int height, int n,
                           const char* const* comments, const char* picture) {
    return choose_from_buttons(true, x, y, title, width, height, n, comments, picture);
}

// Buttons are numbered along increasing y, with the faces in the picture stacked likewise.
int Choose_From_Button_Column(int x, int y, const char* title, int width, int height, int n,
                              const char* const* comments, const char* picture) {
    return choose_from_buttons(false, x, y, title, width, height, n, comments, picture);
}

// The face is built once and kept static, since the button is given its address and not a copy
// made here.
int Add_Visual_Check_Button(int x, int y, int number) {
    // A small eye-like face: a frame with a filled centre, drawn by the button.
    static Raster face = [] {
        Raster r;
        Init_Blank_Raster(&r, 16, 12);
        const int stride = (r.width + 7) / 8;
        for (int yy = 0; yy < r.height; ++yy)
            for (int xx = 0; xx < r.width; ++xx) {
                // Scales the pixel position to about -1 … 1 from the centre of the 16 by 12
                // raster. Pixels with d from 0.6 to 1 form the ring, those with d up to 0.25 the
                // centre.
                const double ex = (xx - 7.5) / 7.5, ey = (yy - 5.5) / 5.5;
                const double d = ex * ex + ey * ey;
                if ((d <= 1.0 && d >= 0.6) || (ex * ex * 4 + ey * ey * 4 <= 1.0))
                    r.bits[static_cast<std::size_t>(yy * stride + xx / 8)] |= static_cast<unsigned char>(0x80 >> (xx % 8));
            }
        return r;
    }();
    const int item = Add_Single_Button_to_PS(x, y, 1, number, nullptr, &face, 0);
    Set_Comment_to_Button_PS(item, "optische Kontrolle");
    return item;
}
