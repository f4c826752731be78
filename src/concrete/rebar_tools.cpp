// Reinforcing-bar tools: the standard bar diameters, bar counts for a required
// steel area, bar spacings, bars in a width or on a circle, and the small bar-
// area sheet.

#include "concrete/rebar_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/numeric.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Takes the floating-point noise off areas and spacings, so that a bar choice which exactly meets
// a requirement is not refused.
double round6(double x) { return Round_To_Decimals(x, 6); }

// Whole number of a quotient, guarded: no answer for a non-finite value.
int truncated(double x) {
    // Converting a double outside the range of int is undefined in C++, so such values are capped
    // at two thousand million and non-finite ones become 0.
    if (!std::isfinite(x)) return 0;
    if (x > 2e9) return 2000000000;
    if (x < -2e9) return -2000000000;
    return static_cast<int>(x);
}
int ceiled(double x) {
    if (!std::isfinite(x)) return 0;
    return truncated(std::ceil(x));
}
}  // namespace

std::string Format_Area_cm2(double area_cm2) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%6.2f cm\xFD", area_cm2);
    return buffer;
}

// Strictly smaller: a standard diameter gives the one below it, and a value above the largest
// gives the largest. The result is -1 if nothing smaller exists. The last match wins, which relies
// on the table rising.
double Next_Smaller_Bar_Diameter(double d) {
    if (d > Bar_Diameters.back()) return Bar_Diameters.back();
    double best = -1;
    for (double t : Bar_Diameters)
        if (t < d - 1e-12) best = t;
    return best;
}

double Bar_Axis_Distance(double cover, double link_diameter, int layers, double bar_diameter) {
    return cover + link_diameter + (layers < 2 ? bar_diameter / 2 : bar_diameter);
}

int Bars_For_Area(double area, double diameter) {
    if (diameter <= 0) return 0;
    // The small deduction keeps rounding noise from adding a bar when the area is an exact
    // multiple. An area of 0.001 with diameter 0.02 gives 3.18 and so 4 bars.
    return ceiled(4 * area / (std::numbers::pi * diameter * diameter) - 1e-9);
}

int Bars_For_Area_Net(double area, double diameter, int n, double existing_area) {
    if (diameter <= 0 || n == 0) return 0;
    // Only the area not yet covered is shared out over the |n| groups. If the existing area
    // exceeds the requirement, the result is zero or negative.
    return ceiled(4 * (area - existing_area) / (std::numbers::pi * diameter * diameter * std::abs(n)));
}

double Bar_Spacing_For_Area(double area_per_metre, double diameter) {
    if (std::fabs(area_per_metre) < 1e-8) return 0;
    // Spacing in centimetres, rounded down to a whole or half one so that the steel area is not
    // undercut. Diameter 0.01 and 0.0005 per metre give 15.71, then 15.5, returned as 0.155. The
    // limit 0.4999 still accepts a half that rounding has just missed.
    const double cm = std::numbers::pi * diameter * diameter / 4 / area_per_metre * 100;
    double whole = std::floor(cm);
    const double fraction = cm - whole;
    if (fraction > 0.4999) whole += 0.5;
    return whole / 100;
}

double Spacing_For_Area_Exact(double area_per_metre, double diameter) {
    if (std::fabs(area_per_metre) < 1e-8) return 0;
    return round6(std::numbers::pi * diameter * diameter / 4 / area_per_metre);
}

// Returns an index into Bar_Diameters, not a diameter, and -1 if even the last one is too small.
// The first match is the smallest bar because the table rises.
int Smallest_Bar_Diameter_For_Area(double required_area, double n, double m) {
    for (std::size_t i = 0; i < Bar_Diameters.size(); ++i) {
        const double d = Bar_Diameters[i];
        if (round6(round6(n * std::numbers::pi / 4 * d * d) * m - required_area) >= 0) return static_cast<int>(i);
    }
    return -1;
}

// Tries the counts in the outer loop, so fewer bars win over thinner ones; within one count the
// first sufficient diameter of the index range is taken. When it returns 1, count and index are
// unchanged.
int Bars_And_Diameter_For_Area(double required_area, int first_count, int first_index, int last_index, double m,
                               int& count, int& index) {
    const int size = static_cast<int>(Bar_Diameters.size());
    // Written as negated comparisons so that NaN is rejected too.
    if (!(required_area > 0) || !(m > 0) || first_index < 0 || last_index >= size || first_index > last_index)
        return 1;
    // The largest bar of the range bounds the count that is ever needed.
    const double largest = std::numbers::pi / 4 * Bar_Diameters[static_cast<std::size_t>(last_index)] *
                           Bar_Diameters[static_cast<std::size_t>(last_index)];
    // With the largest bar of the range the rounded-up quotient is enough; one more allows for the
    // rounding of the areas.
    const int limit = std::max(first_count, 1) + ceiled(required_area / (m * largest)) + 1;
    for (int c = std::max(first_count, 1); c <= limit; ++c)
        for (int i = first_index; i <= last_index; ++i) {
            const double d = Bar_Diameters[static_cast<std::size_t>(i)];
            if (required_area <= m * round6(c * std::numbers::pi / 4 * d * d)) {
                count = c;
                index = i;
                return 0;
            }
        }
    return 1;
}

// Six decimals in square metres are 0.01 cm², the same resolution that Format_Area_cm2 prints.
double Bars_Area(double n, double d) { return round6(n * std::numbers::pi / 4 * d * d); }

// The factor k applies to the area, hence its root on the diameter: k = 0.5 halves the result. A
// negative k would have no real root and gives 0.
double Bars_Area_Scaled(double n, double k, double d) {
    if (k < 0) return 0;
    const double ds = std::sqrt(k) * d;
    return std::max(0.0, n * std::numbers::pi / 4 * ds * ds);
}

int Bar_Count_For_Length(double length, double spacing) {
    if (!(spacing > 0)) return 2;
    // One bar more than there are whole spacings, and at least the two end bars: 1.1 at 0.2 has 5
    // spacings and 6 bars.
    return std::max(2, truncated(length / spacing) + 1);
}

int Bars_In_Width(double width, double cover, double clear_spacing, double diameter) {
    const double room = width - diameter - 2 * cover;
    if (diameter + clear_spacing > room || !(diameter + clear_spacing > 0)) return 0;
    return truncated(room / (diameter + clear_spacing));
}

// Straight distance between neighbouring bars on a circle; six bars stand one radius apart.
// Without bars the huge value stands for an unlimited spacing.
double Chord_Spacing(int n, double radius) { return n < 1 ? 1e100 : 2 * radius * std::sin(std::numbers::pi / n); }

double Spacing_Along_Length(int n, double length) { return n < 2 ? 1e100 : length / (n - 1); }

int Bars_On_Circle(double spacing, double radius) {
    if (!(radius > 0) || !(spacing > 0)) return 0;
    const double s = spacing / (2 * radius);
    if (s > 1) return 0;
    return truncated(std::numbers::pi / std::asin(s));
}

// ---- the bar-area sheet ---------------------------------------------------------


RebarSheetState Rebar_Sheet;
void Reset_Rebar_Sheet() { Rebar_Sheet = RebarSheetState{}; }

namespace {

constexpr int Sheet_Width = 218, Sheet_Height = 330;
constexpr int Event_Cancel = 1, Event_Confirm = 2;
constexpr int First_Count_Code = 10;   // the count inputs answer 10 … 18

// An area value drawn over a cleared field of 11 characters.
void draw_area(int x, int y, double area_m2) {
    const std::string text = Format_Area_cm2(area_m2 * 10000);
    const int w = Text_Width("00000000000");
    ScreenDrawGuard guard;
    pxFgc(GetVURColor(-1));
    pxRect(x, y - 13, x + w, y + 3);
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    pxText(x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// Returns the chosen steel area in square metres, or -1 after a cancel. The inputs write straight
// into Rebar_Sheet, so the counts stay for the next call even when cancelled.
double Rebar_Area_Sheet() {
    auto& st = Rebar_Sheet;
    // A negative centre means that no position is stored yet, so the sheet starts in the middle of
    // the screen.
    if (st.centre_x < 0) {
        st.centre_x = NPIXEL_X / 2;
        st.centre_y = NPIXEL_Y / 2;
    }
    int x1 = st.centre_x - Sheet_Width / 2, y1 = st.centre_y - Sheet_Height / 2;
    int x2 = x1 + Sheet_Width, y2 = y1 + Sheet_Height;
    // Receives the corners by address and may move them, so it comes before everything that is
    // placed relative to x1 and y1.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, Cp850("Bew.fläche Stabstahl").c_str(), 40, 1);
    Set_Windows_Break_Button(Event_Cancel);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    for (int i = 0; i < 9; ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "\x8C%2d =", static_cast<int>(std::lround(Bar_Diameters[static_cast<std::size_t>(i)] * 1000)));
        Draw_Funny_Text_to_PS(x1 + 68, y1 + 54 + 25 * i, label, 0, 0);
        const int field = Add_Float_to_PS(x1 + 13, y1 + 42 + 25 * i, 2, "%2.0f", 1, First_Count_Code + i,
                                          &st.counts[static_cast<std::size_t>(i)]);
        Add_SingleStep_to_Float(field, 0, 1, 99);
    }
    Draw_Funny_Line_to_PS(x1 + 80, y1 + 264, x1 + 203, y1 + 264, 1);
    Draw_Funny_Text_to_PS(x1 + 91, y1 + 283, "\xB2 =", 0, 0);
    const int cancel = Add_Single_Button_to_PS(x1 + 12, y1 + 301, 1, Event_Cancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    const int ok = Add_Single_Button_to_PS(x1 + 179, y1 + 302, 1, Event_Confirm, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, Cp850("übernehmen").c_str());
    Activate_Prop_Sheet();
    Move_Mouse_Cursor_to_Button_of_PS(cancel);

    double result = -1;
    for (;;) {
        // The areas are drawn directly on the screen, so the shift has to be added to their
        // positions on every pass.
        int mx = 0, my = 0;   // how far the user has moved the sheet
        Inquire_Prop_Sheet_Displacement(&mx, &my);
        double total = 0;
        for (int i = 0; i < 9; ++i) {
            auto& c = st.counts[static_cast<std::size_t>(i)];
            // The fields edit doubles; NaN or infinity becomes 0, and the rest is cut to a whole
            // count from 0 to 99 before areas are formed.
            c = std::clamp(std::isfinite(c) ? std::trunc(c) : 0.0, 0.0, 99.0);
            const double area = Bars_Area(c, Bar_Diameters[static_cast<std::size_t>(i)]);
            total += area;
            draw_area(x1 + mx + 123, y1 + my + 54 + 25 * i, area);
        }
        draw_area(x1 + mx + 123, y1 + my + 283, total);
        const int event = Edit_Prop_Sheet();
        if (event == Event_Cancel) break;
        if (event == Event_Confirm) {
            // Summed again because the counts may have changed in Edit_Prop_Sheet after the total
            // above was formed.
            total = 0;
            for (int i = 0; i < 9; ++i)
                total += Bars_Area(std::trunc(st.counts[static_cast<std::size_t>(i)]), Bar_Diameters[static_cast<std::size_t>(i)]);
            result = total;
            break;
        }
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // Remembers where the user left the sheet, so that the next call opens it there. The shift is
    // read before the sheet is removed.
    st.centre_x = (x1 + x2) / 2 + dx;
    st.centre_y = (y1 + y2) / 2 + dy;
    Undefine_Prop_Sheet();
    return result;
}
