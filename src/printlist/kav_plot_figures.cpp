// Colours, labels, the fill-pen sample and the dimension figures of the
// plot writer.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/component_files.h"
#include "platform/environment.h"
#include "printlist/kav_geometry.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_render.h"
#include "printlist/kav_writer.h"

namespace {

// Halves go away from zero, so 127.5 becomes 128.
int round_half_away(double v) { return static_cast<int>(std::lround(v)); }

// The percentage is signed: 20 gives the factor 1.2, -100 the factor 0. Exactly 0 bypasses
// Plot_Shade_RGB, so an unshaded colour is written without a trip through hue and lightness. The
// format has to take three integers.
void shaded_record(const char* format, int r, int g, int b, double percent) {
    if (!Kav_Plot_State().colour_switch) return;
    std::array<int, 3> c = {r, g, b};
    if (percent != 0.0) c = Plot_Shade_RGB(r, g, b, 1.0 + percent / 100.0);
    Plot_Record(format, c[0], c[1], c[2]);
}

}  // namespace

// ---- Colours ----

std::array<int, 3> Plot_Shade_RGB(int red, int green, int blue, double factor) {
    // Works in hue, lightness and saturation: the lightness is multiplied by the factor and the
    // colour rebuilt with its old hue and saturation. Red (255, 0, 0) with factor 1.5 has L 0.5,
    // raised to 0.75, which gives v = 1 and m = 0.5 and so (255, 128, 128). With factor 0.5 it
    // becomes (128, 0, 0).
    double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double L = (mx + mn) / 2.0;
    double H = 0.0, S = 0.0;
    // Greys and black keep hue and saturation 0; they have no spread d, by which the branch
    // divides.
    if (!(L <= 0.0) && mx != mn) {
        double d = mx - mn;
        S = (mx + mn <= 1.0) ? d / (mx + mn) : d / (2.0 - mx - mn);
        // Distance of a channel from the largest one in units of the spread: 0 for the largest, 1
        // for the smallest.
        double rc = (mx - r) / d, gc = (mx - g) / d, bc = (mx - b) / d;
        // The exact comparisons work because mx and mn are copies of the channels. The hue comes
        // out in sixths of a turn; pure red gives 5 + 1 = 6, a full turn that is folded back to 0
        // below.
        if (r == mx) H = g == mn ? 5.0 + bc : 1.0 - gc;
        else if (g == mx) H = b == mn ? 1.0 + rc : 3.0 - bc;
        else H = r == mn ? 3.0 + gc : 5.0 - rc;
        H /= 6.0;
    }
    double Lp = L * factor;
    double v = Lp <= 0.5 ? Lp * (1.0 + S) : Lp + S - Lp * S;
    // Catches black, and a factor of zero or less as from darkening by over 100 percent, before
    // the division by v.
    if (v <= 0.0) return {0, 0, 0};
    double m = 2.0 * Lp - v;
    double s = (v - m) / v;
    double h6 = H * 6.0;
    if (h6 >= 6.0 || h6 < 0.0) h6 = 0.0;  // a full turn is hue 0
    int sextant = static_cast<int>(std::floor(h6));
    double f = h6 - sextant;
    // Within a sextant one channel stays at v, one at m, and the third moves between them: mid1
    // rises with f, mid2 falls.
    double w = v * s * f;
    double mid1 = m + w, mid2 = v - w;
    double c[3];
    switch (sextant) {
        case 0: c[0] = v; c[1] = mid1; c[2] = m; break;
        case 1: c[0] = mid2; c[1] = v; c[2] = m; break;
        case 2: c[0] = m; c[1] = v; c[2] = mid1; break;
        case 3: c[0] = m; c[1] = mid2; c[2] = v; break;
        case 4: c[0] = mid1; c[1] = m; c[2] = v; break;
        default: c[0] = v; c[1] = m; c[2] = mid2; break;
    }
    return {round_half_away(c[0] * 255.0), round_half_away(c[1] * 255.0), round_half_away(c[2] * 255.0)};
}

// The colour passes through unchanged; the lightening and darkening functions send their results
// through here.
int Plot_Nearest_Colour(int packed) { return packed; }

int Plot_Make_RGB(int red, int green, int blue) {
    // Shading can exceed the range: white with factor 1.2 comes back as 306 per channel.
    // Unclamped, the excess would carry into the next byte of the packed value.
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    // Red is the lowest byte: (255, 128, 0) packs to 255 + 32768 = 33023.
    return red + 256 * green + 65536 * blue;
}

// A null pointer skips its channel, and bits above the lower 24 are ignored.
void Plot_Split_RGB(int packed, int* red, int* green, int* blue) {
    if (red) *red = packed & 0xFF;
    if (green) *green = (packed >> 8) & 0xFF;
    if (blue) *blue = (packed >> 16) & 0xFF;
}

// The percentage is relative to the present lightness, not to the distance from white, so black
// stays black however much it is lightened.
int Plot_Lighten_Colour(int packed, double percent) {
    int r, g, b;
    Plot_Split_RGB(packed, &r, &g, &b);
    auto c = Plot_Shade_RGB(r, g, b, 1.0 + percent / 100.0);
    return Plot_Nearest_Colour(Plot_Make_RGB(c[0], c[1], c[2]));
}

// At 100 percent or more the result is black.
int Plot_Darken_Colour(int packed, double percent) {
    int r, g, b;
    Plot_Split_RGB(packed, &r, &g, &b);
    auto c = Plot_Shade_RGB(r, g, b, 1.0 - percent / 100.0);
    return Plot_Nearest_Colour(Plot_Make_RGB(c[0], c[1], c[2]));
}

namespace {
// Stores a colour unshaded and writes its record shaded.
void set_colour(int& r, int& g, int& b, int red, int green, int blue, double shading, const char* format) {
    // The base colour is kept even when the colour switch suppresses the record. Storing the
    // shaded values instead would compound the shading whenever it is set again.
    r = red;
    g = green;
    b = blue;
    shaded_record(format, red, green, blue, shading);
}
}  // namespace

void Plot_Set_Fill_RGB(int red, int green, int blue) {
    auto& p = Kav_Plot_State();
    set_colour(p.fill_red, p.fill_green, p.fill_blue, red, green, blue, p.fill_shading, "50 %d %d %d\n");
}

void Plot_Set_Fill_Colour_Shaded(int packed) {
    int r, g, b;
    Plot_Split_RGB(packed, &r, &g, &b);
    Plot_Set_Fill_RGB(r, g, b);
}

// Sets the stored base colour again, so that the new shading reaches the output at once and not
// with the next colour change.
void Plot_Set_Fill_Shading(double percent) {
    auto& p = Kav_Plot_State();
    p.fill_shading = percent;
    Plot_Set_Fill_RGB(p.fill_red, p.fill_green, p.fill_blue);
}

void Plot_Set_Line_RGB(int red, int green, int blue) {
    auto& p = Kav_Plot_State();
    set_colour(p.line_red, p.line_green, p.line_blue, red, green, blue, p.line_shading, "51 %d %d %d\n");
}

void Plot_Set_Line_Colour_Shaded(int packed) {
    int r, g, b;
    Plot_Split_RGB(packed, &r, &g, &b);
    Plot_Set_Line_RGB(r, g, b);
}

// Works as for the fill: the line colour is written again under the new shading.
void Plot_Set_Line_Shading(double percent) {
    auto& p = Kav_Plot_State();
    p.line_shading = percent;
    Plot_Set_Line_RGB(p.line_red, p.line_green, p.line_blue);
}

// Opens the colour branch of an alternative. The order is 61, the colour records, 59, the
// monochrome records, 60, as Plot_Set_Colour_Index_Or_Pen writes it.
void Plot_Begin_Colour_Only() {
    if (Kav_Plot_State().colour_switch) Plot_Record("61\n");
}
void Plot_Begin_Monochrome() {
    if (Kav_Plot_State().colour_switch) Plot_Record("59\n");
}
void Plot_End_Colour_Alternative() {
    if (Kav_Plot_State().colour_switch) Plot_Record("60\n");
}

void Plot_Set_Colour_Index_Or_Pen(int colour_index, int pen) {
    auto& p = Kav_Plot_State();
    if (!p.colour_switch) return;
    // Without the fill pen switch both arguments are ignored and pen 0 is written.
    if (!p.fill_pen_switch) {
        Plot_Record("20 0\n");
        return;
    }
    Plot_Record("61\n");
    Plot_Record("62 %d\n", colour_index);
    Plot_Record("59\n");
    Plot_Record(" 20  %d\n", pen);
    Plot_Record("60\n");
}

// ---- Labels ----

void Plot_Framed_Label(std::string_view text, double x, double y, double text_height, double divisor) {
    Plot_Open_Group();
    // The divisor turns text height into drawing units; zero, infinity or NaN would spoil the box,
    // so 1 takes its place.
    if (divisor == 0.0 || !std::isfinite(divisor)) divisor = 1.0;
    double e = 0.8 * text_height / divisor;
    int n = MT_String_Length(text);
    // One character or an empty text gets a square box. For height 0.5 and divisor 1, e is 0.4,
    // and three characters give a half width of 3 * 0.8 * 0.4 = 0.96.
    double half_width = n < 2 ? std::max(n, 1) * e : n * 0.8 * e;
    Plot_Set_Pen(0);
    // The filled box goes first, as it would otherwise cover the outline and the text.
    Plot_Filled_Rectangle(x - half_width, y - e, x + half_width, y + e);
    Plot_Rectangle_Outline(x - half_width, y - e, x + half_width, y + e);
    Plot_Text_Rotated_Centred(x, y, text);
    Plot_Close_Group();
}

void Plot_Framed_Label_Pen2(double x, double y, double text_height, double divisor, std::string_view text) {
    Plot_Record(" 4 %d\n", 2);
    Plot_Framed_Label(text, x, y, text_height, divisor);
}

// The height record precedes the label because Plot_Framed_Label uses the height for the box alone
// and writes no text size itself.
void Plot_Framed_Label_Sized(double x, double y, double text_height, std::string_view text) {
    Plot_Record(" 13 %lf\n", text_height);
    Plot_Framed_Label(text, x, y, text_height, Kav_Plot_State().scale_y);
}

void Plot_Framed_Number(double x, double y, double text_height, int number) {
    Plot_Framed_Label_Sized(x, y, text_height, std::to_string(number));
}

void Plot_Circled_Label(double x, double y, double text_height, double divisor, std::string_view text) {
    Plot_Open_Group();
    if (divisor == 0.0 || !std::isfinite(divisor)) divisor = 1.0;
    Plot_Record(" 38 %d %s %d\n", 0, " ", 0);
    Plot_Set_Pen(0);
    Plot_Record(" 4 %d\n", 2);
    int n = MT_String_Length(text);
    // The size grows with the number of characters. For height 0.5 and divisor 1, two characters
    // give 1.52; a single one gives 0.76, widened to 1.14 by the next line.
    double d = n * 1.52 * text_height / divisor;
    if (n == 1) d *= 1.5;
    Plot_Filled_Circle(x, y, d);
    Plot_Arc(x, y, d, 0.0, 360.0);
    Plot_Text_Rotated_Centred(x, y, text);
    Plot_Close_Group();
}

void Plot_Circled_Number(double x, double y, double text_height, double divisor, int number) {
    Plot_Circled_Label(x, y, text_height, divisor, std::to_string(number));
}

void Plot_Write_Fill_Pattern_Sample(KavStream* stream) {
    if (!stream) return;
    // The literal is split after the control byte because the letter b is a hex digit and would be
    // taken into the escape. Byte 0xCE followed by b is the code that Kav_Parse_Text_Line reads as
    // bold.
    Kav_Text(stream, "%s", "\xCE" "bAuswahl an F\x81llmustern zur Schichtdarstelllung im Ausdruck:");
    Plot_Begin_Graphic(stream, 0, 26, 15, 0, 1, 1, 0, nullptr);
    double x = 0, y = 0;
    // The 65 pens stand six to a row, which makes eleven rows, the last with five, on an area 15
    // wide and 22 high.
    for (int i = 0; i <= 64; ++i) {
        Plot_Set_Pen(i);
        Plot_Filled_Rectangle(x, y, x + 2.5, y + 2);
        Plot_Rectangle_Outline(x, y, x + 2.5, y + 2);
        // A small field in pen 0 keeps the number legible on the pattern.
        Plot_Set_Pen(0);
        Plot_Filled_Rectangle(x + 1, y + 0.75, x + 1.5, y + 1.25);
        Plot_Text_Centred(x + 1.25, y + 1, std::to_string(i));
        // Multiples of 2.5 are exact in a double, so the comparison hits the sixth column
        // reliably.
        if (x >= 12.5) {
            x = 0;
            y += 2;
        } else {
            x += 2.5;
        }
    }
    // The number -1 ends the records of a graphic; read_records stops there.
    Plot_Record(" -1\n");
}

void Plot_Show_Fill_Pattern_Sample() {
    std::optional<std::string> name = Component_Filename(".TMP");
    if (!name) return;
    KavStream stream(*name);
    // The plot state must not keep pointing at the local stream after this function ends, so the
    // former stream is put back before the first return that follows.
    KavStream* saved = Kav_Plot_State().stream;
    Plot_Write_Fill_Pattern_Sample(&stream);
    Kav_Plot_State().stream = saved;
    if (!stream.Save()) return;
    Quick_KAV_View(CurOb_Identification(), name->c_str());
}

// ---- Dimensions ----

void Plot_Set_Dimension_Options(int options) { Kav_Plot_State().dimension_options = options; }
void Plot_Enable_Dimension_Stagger() { Kav_Plot_State().dimension_stagger = 1; }
void Plot_Disable_Dimension_Stagger() { Kav_Plot_State().dimension_stagger = 0; }

namespace {



// The small addition rescues products just below a whole number: 0.29 * 100 is 28.999999999999996
// in a double and would otherwise be cut to 28.
double whole(double v) { return std::trunc(v + 0.0001); }

// Placement and minimum length of a length text (counted units).
void length_placement(int& placement, double& min_length, double t, double w, double unit_abs) {
    // Placements -2 and 2 move the text outside just when it is longer than the dimension: with t
    // = 4, w = 3 turns 2 into 1, while w = 5 turns it into 0. The sign selects the end.
    if ((placement == -2 || placement == 2) && t > w) {
        placement = placement < 0 ? -1 : 1;
        min_length = 0.0;
    } else if (placement == -2 || placement == 2) {
        placement = 0;
        min_length = 0.0;
    } else if (placement == -1 || placement == 1) {
        min_length = unit_abs * t;
    } else {
        placement = 0;
        // For placement 0 this is the length below which Plot_Dimension raises the text; the
        // factor turns counted units back into drawing units.
        min_length = unit_abs * t;
    }
}

}  // namespace

// Returns how far the text was raised beyond its normal level, as a factor of 2h: 0, 2.0 or 3.2. A
// dimension shorter than 0.01 draws nothing and returns 0.
double Plot_Dimension(double x1, double y1, double x2, double y2, double h, std::string_view text,
                      std::string_view index, double min_length, int placement) {
    auto& p = Kav_Plot_State();
    auto& cad = Plot_State();
    Plot_Open_Group();
    Kav_Rotate_Back(x1, y1, p.rotation);
    Kav_Rotate_Back(x2, y2, p.rotation);
    // The rotation is cleared here for good, also for the early return; it is not restored at the
    // end.
    p.rotation = 0.0;
    double L = Round_To_Decimals(std::hypot(x2 - x1, y2 - y1), 2);
    // Written as a negation so that NaN is caught too. The group is already open and has to be
    // closed on this path.
    if (!(L >= 0.01)) {
        Plot_Close_Group();
        return 0.0;
    }
    Plot_Record(" 4 %d\n", 1);
    // The CAD state follows the written records while its output is on.
    if (cad.output) cad.pen = 1;
    Plot_Record(" 38 %d %s %d\n", 0, " ", 0);
    if (cad.output) cad.line_type = 0;
    double a = Line_Angle(x1, y1, x2, y2);
    double c = std::cos(a), s = std::sin(a);
    double sx = p.scale_x, sy = p.scale_y;
    Plot_Line(x1 - h * c / sx, y1 - h * s / sy, x2 + h * c / sx, y2 + h * s / sy);
    const int opt = p.dimension_options;
    // A step across the dimension line, with each axis divided by its own scale.
    double ex = -s / sx, ey = c / sy;
    for (int end = 0; end < 2; ++end) {
        // Option bit 1 leaves out the marks of the first end, bit 2 those of the second.
        if (opt & (end == 0 ? 1 : 2)) continue;
        double px = end == 0 ? x1 : x2, py = end == 0 ? y1 : y2;
        Plot_Line(px + 4 * h * ex, py + 4 * h * ey, px - 2 * h * ex, py - 2 * h * ey);
    }
    for (int end = 0; end < 2; ++end) {
        if (opt & (end == 0 ? 1 : 2)) continue;
        double px = end == 0 ? x1 : x2, py = end == 0 ? y1 : y2;
        if (opt & 8) {
            Plot_Set_Pen(0);
            Plot_Filled_Circle(px, py, 0.075 / sx);
            Plot_Arc(px, py, 0.075 / sx, 0.0, 360.0);
        } else {
            // A tick at 45 degrees to the line; for a horizontal one it reaches 0.6h to either
            // side in both directions.
            double u = 1.5 * 0.4 * std::sqrt(2.0) * h * std::cos(a + std::numbers::pi / 4) / sx;
            double v = 1.5 * 0.4 * std::sqrt(2.0) * h * std::sin(a + std::numbers::pi / 4) / sy;
            if (p.y_down == 1) v = -v;
            Plot_Line(px - u, py - v, px + u, py + v);
        }
    }
    Plot_Set_Text_Angle(a + (p.y_down == 1 ? std::numbers::pi : 0.0));
    if (cad.output) cad.font = 2;
    Plot_Record(" 13 %lf\n", 2.1 * h);
    Plot_Record(" 8 %d\n", 6);
    int chars = MT_String_Length(text);
    double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    double tx, ty, r;
    if (L >= min_length || placement != 0) {
        // A text at the normal level resets the alternation, so the next raised text starts on the
        // lower step.
        p.stagger_toggle = 0;
        double off = 2 * h * 0.8 / sy;
        tx = mx;
        ty = my;
        if (placement == -1) {
            tx = x1 - c * chars * h;
            ty = y1 - s * chars * h;
        } else if (placement == 1) {
            tx = x2 + c * chars * h;
            ty = y2 + s * chars * h;
        }
        tx += -s * off;
        ty += c * off;
        r = 0.0;
    } else {
        double k;
        // With staggering on, successive short dimensions alternate between 5.6h and 8h so that
        // their texts do not collide; without it they stay at 5.6h. The returned r is k less the
        // normal 0.8.
        if (!p.dimension_stagger || p.stagger_toggle == 0) {
            k = 2.8;
            r = 2.0;
            p.stagger_toggle = 1;
        } else {
            k = 4.0;
            r = 3.2;
            p.stagger_toggle = 0;
        }
        double off = 2 * h * k / sy;
        tx = mx - s * off;
        ty = my + c * off;
    }
    Plot_Text_Rotated_Centred(tx, ty, text);
    if (!index.empty()) {
        Plot_Record(" 13 %lf\n", 0.75 * 2.1 * h);
        // Half the width of the main text, at 0.8 of the text height per character, puts the index
        // at its end.
        double along = p.text_angle_sign * 0.4 * chars * 2.1 * h / sx;
        double across = 0.25 * 2.1 * h / sy;
        Plot_Text_Rotated(tx + c * along - s * across, ty + s * along + c * across, index);
    }
    Plot_Close_Group();
    return r;
}

double Plot_Dimension_Length(int placement, double x1, double y1, double x2, double y2, double h, double unit) {
    // The negated comparison rejects NaN along with units too small to divide by.
    if (!(std::fabs(unit) >= 1e-12) || !std::isfinite(unit)) return 0.0;
    const auto& p = Kav_Plot_State();
    double L = std::hypot(x2 - x1, y2 - y1);
    double g = Round_To_Decimals(L / unit, 1);
    double w = whole(g);
    std::string index;
    if (unit < 0) {
        index = Kav_Format_String("%.0lf", (g - w) * 10);
    } else if (g - w < 0.25) {
    } else if (g - w < 0.74999) {
        // Fractions are shown in halves: 3.2 units print as 3, 3.5 as 3 with a raised 5, and 3.8
        // as 4.
        index = "5";
    } else {
        w = Round_To_Decimals(g, 0);
    }
    // From 100 units on the text is in hundredths, so 250 prints as 2.50, unless option 0x10 keeps
    // the plain count.
    std::string text = (w < 100 || (p.dimension_options & 0x10)) ? Kav_Format_String("%.0f", w)
                                                                 : Kav_Format_String("%.2f", w * 0.01);
    double scale_max = p.scale_max != 0.0 ? p.scale_max : 1.0;
    // The text length in counted units, comparable with w. Four characters with h 0.25, unit 0.01
    // and scale 1 need 200 units, so 250 holds its text and 150 does not.
    double t = static_cast<double>(text.size()) * 2 * h / (std::fabs(unit) * scale_max);
    double min_length = 0.0;
    length_placement(placement, min_length, t, w, std::fabs(unit));
    return Plot_Dimension(x1, y1, x2, y2, h, text, index, min_length, placement);
}

double Plot_Dimension_Length_If_Unit(double x1, double y1, double x2, double y2, double h, double unit,
                                     int placement) {
    // Stricter than the limit in Plot_Dimension_Length, which accepts units down to 1e-12.
    if (std::fabs(unit) < 0.00001) return 0.0;
    return Plot_Dimension_Length(placement, x1, y1, x2, y2, h, unit);
}

double Plot_Dimension_Metres(double x1, double y1, double x2, double y2, double h) {
    const auto& p = Kav_Plot_State();
    double g = Round_To_Decimals(std::hypot(x2 - x1, y2 - y1), 3);
    if (!(g >= 0.01)) return 0.0;
    // Continues in centimetres, whose fraction is shown in halves: 0.365 m becomes 36 with a
    // raised 5.
    double c = 100.0 * g;
    double w = whole(c);
    double f = Round_To_Decimals(c - w, 2);
    bool half = f >= 0.25 && f < 0.74999;
    std::string text, index;
    if (g < 1 && !(p.dimension_options & 0x10)) {
        text = Kav_Format_String("%.0f", c);
        if (half) {
            index = "5";
            text = Kav_Format_String("%d", static_cast<int>(w));
        }
    } else {
        // From three quarters on the centimetre is rounded up: 2.478 m gives 2.48, while 2.365 m
        // stays 2.36 with a raised 5.
        if (Round_To_Decimals(c - 0.75 - w, 2) >= 0) w += 1;
        text = Kav_Format_String("%.2f", w * 0.01);
        if (half) {
            index = "5";
            if (g < 1) text = Kav_Format_String("%d", static_cast<int>(whole(w * 0.01)));
        }
    }
    // The factor 1.68 is 0.8 of the text height 2.1h that Plot_Dimension writes.
    double min_length = static_cast<double>(text.size()) * 1.68 * h / p.scale_x;
    return Plot_Dimension(x1, y1, x2, y2, h, text, index, min_length, 0);
}

double Plot_Dimension_Decimal(double x1, double y1, double x2, double y2, double h, int placement) {
    const auto& p = Kav_Plot_State();
    double g = Round_To_Decimals(std::hypot(x2 - x1, y2 - y1), 1);
    double w = whole(g);
    // The index carries the tenths, so 3.4 prints as 3 with a raised 4. Whole lengths get a blank,
    // which is not empty and still yields an index text.
    std::string index = g - w < 0.05 ? std::string(" ") : Kav_Format_String("%.0lf", (g - w) * 10);
    std::string text = Kav_Format_String("%.0f", w);
    double scale_max = p.scale_max != 0.0 ? p.scale_max : 1.0;
    double t = static_cast<double>(text.size()) * 2 * h / scale_max;
    double min_length = 0.0;
    length_placement(placement, min_length, t, w, 1.0);
    return Plot_Dimension(x1, y1, x2, y2, h, text, index, min_length, placement);
}

double Plot_Dimension_Decimal_Offset(double x1, double y1, double x2, double y2, double distance, double h,
                                     int placement) {
    double th = std::atan2(y2 - y1, x2 - x1);
    // Shifts to the left of the direction from the first point to the second: along positive x, a
    // distance of 2 adds 2 to y. A negative distance goes to the other side.
    double dx = -std::sin(th) * distance, dy = std::cos(th) * distance;
    return Plot_Dimension_Decimal(x1 + dx, y1 + dy, x2 + dx, y2 + dy, h, placement);
}

void Plot_Dimension_Chain(std::span<const double> x, std::span<const double> y, double x1, double y1, double x2,
                          double y2, double h) {
    size_t n = std::min(x.size(), y.size());
    std::vector<std::pair<double, double>> pts;
    double dx = x2 - x1, dy = y2 - y1;
    double len2 = dx * dx + dy * dy;
    for (size_t i = 0; i < n; ++i) {
        double px = x[i], py = y[i];
        if (len2 > 0.0) {
            // The foot of the perpendicular on the line; t is not limited, so points beyond the
            // two ends stay in the chain.
            double t = ((px - x1) * dx + (py - y1) * dy) / len2;
            px = x1 + t * dx;
            py = y1 + t * dy;
        }
        pts.emplace_back(px, py);
    }
    // Sorts by x in the direction of the line, and by y when the line is vertical to five
    // decimals.
    if (Round_To_Decimals(std::fabs(dx), 5) != 0.0) {
        bool forward = x2 > x1;
        std::stable_sort(pts.begin(), pts.end(),
                         [forward](auto& a, auto& b) { return forward ? a.first < b.first : a.first > b.first; });
    } else {
        bool forward = y2 > y1;
        std::stable_sort(pts.begin(), pts.end(),
                         [forward](auto& a, auto& b) { return forward ? a.second < b.second : a.second > b.second; });
    }
    // Neighbours closer than 0.01 draw nothing, which takes care of repeated points.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        Plot_Dimension_Metres(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, h);
}
