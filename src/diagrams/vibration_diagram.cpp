// The floor-vibration verdict of the check view "Schwingnachweis": no curve but
// coloured text lines, first the frequency criterion, then the further criteria
// the check method requires (deflection under a point load, unit impulse
// velocity, heel impact, acceleration at resonance), last the overall verdict.

#include "diagrams/vibration_diagram.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "checks/vibration_check.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/result_menus.h"
#include "model/settings.h"
#include "platform/screen.h"

namespace {

void put(int x, int y, int colour, const std::string& text) {
    pxText(x, y, text.c_str(), -1);
    Trace_Text(x, y, colour, text);
}

// A criterion's line within the pane's width as it stands (a narrow window
// leaves the pane no room for the long lines): in the screen font where it
// fits, else in the small font, else in the small font in two rows, the
// conclusion after the arrow in the second; the 25 rows of a criterion hold
// both.
// The right edge of the band being drawn (its frame): the lines end short
// of it, as of the pane's.
int& band_right() {
    static int right = 1 << 20;
    return right;
}

void line(int x, int y, int colour, const char* text) {
    const std::string t(text);
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    const int room = std::min(vx2 - 4, band_right() - 8) - x;
    pxFgc(colour);
    if (Text_Width(t) <= room) {
        put(x, y, colour, t);
        return;
    }
    Pop_RFont(FONT_SMALL);
    const std::size_t arrow = t.find('\x88');
    if (Text_Width(t) <= room || arrow == std::string::npos || arrow == 0) {
        put(x, y, colour, t);
    } else {
        std::string first = t.substr(0, arrow);
        first.erase(first.find_last_not_of(' ') + 1);
        put(x, y - 6, colour, first);
        put(x + 20, y + 6, colour, t.substr(arrow));
    }
    Push_RFont();
}

void line(int x, int y, int colour, const char* format, double a, double b) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b);
    line(x, y, colour, static_cast<const char*>(text));
}

const FloorVibrationState& V() { return Floor_Vibration_State(); }

int method() { return Component_Settings().vibration_method; }

// Whether the detailed form's band is laid out and lies in the strip being
// drawn: then it is drawn in this pass, and the short form stays empty.
bool detailed_in_this_pass(int y0_short) {
    const ResultMenu& m = Result_Menu(MENU_VIBRATION_EC5);
    if (m.items.size() < 2) return false;
    const ResultMenuItem& d = m.items[0];
    const ResultMenuItem& s = m.items[1];
    if (d.state == 0 || d.size <= 0) return false;
    const int offset = y0_short - s.top;
    const int top = d.top + offset, bottom = d.bottom + offset;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    return bottom >= cy1 && top <= cy2;
}

}  // namespace

// The detailed form holds every line of the short one: while the detailed
// form's band is laid out in the view, the short form takes none (no empty
// frame under the criteria).
int Vibration_Short_Size() {
    const ResultMenu& m = Result_Menu(MENU_VIBRATION_EC5);
    const bool detailed = !m.items.empty() && m.items[0].state != 0 && m.items[0].size > 0;
    return detailed ? 0 : 130;
}

VibrationState& Vibration_Diagram_State() {
    static VibrationState s;
    return s;
}

int Draw_Stiffness_Criterion(int x, int* y) {
    const double w = V().results.deflection, limit = V().work.stiffness_limit;
    const bool met = limit >= w;
    const char* label = method() == 1 ? "w(2kN)" : "w(1kN)";
    char format[160];
    if (met) std::snprintf(format, sizeof format, "%s = %%.3lf mm \xF3 %%.3lf mm \x88 Kriterium erf\x81llt", label);
    else std::snprintf(format, sizeof format, "%s = %%.3lf mm > %%.3lf mm \x88 Kriterium nicht erf\x81llt", label);
    line(x + 20, *y, met ? GREEN_CI : RED_CI, format, w, limit);
    *y += 25;
    return met ? 1 : 0;
}

int Draw_Unit_Impulse_Criterion(int x, int* y) {
    const double v = V().results.velocity, limit = V().results.velocity_limit;
    const bool met = limit >= v;
    if (met)
        line(x + 20, *y, GREEN_CI, "Einheitsimpulsgeschwindigkeit v = %.3lf mm/s \xF3 %.3lf mm/s \x88 Kriterium erf\x81llt",
             v * 1000, limit * 1000);
    else
        line(x + 20, *y, RED_CI,
             "Einheitsimpulsgeschwindigkeit v = %.3lf mm/s \xF2 %.3lf mm/s \x88 Kriterium nicht erf\x81llt", v * 1000,
             limit * 1000);
    *y += 25;
    return met ? 1 : 0;
}

int Draw_Heel_Impact_Criterion(int x, int* y) {
    const double v = V().results.heel_velocity, limit = V().results.heel_velocity_limit;
    const bool met = limit >= v;
    if (met)
        line(x + 20, *y, GREEN_CI, "Fersenauftritt v = %.3lf mm/s \xF3 %.3lf mm/s \x88 Kriterium erf\x81llt", v * 1000,
             limit * 1000);
    else
        line(x + 20, *y, RED_CI, "Fersenauftritt v = %.3lf mm/s \xF2 %.3lf mm/s \x88 Kriterium nicht erf\x81llt",
             v * 1000, limit * 1000);
    *y += 25;
    return met ? 1 : 0;
}

int Draw_Acceleration_Criterion(int x, int* y) {
    const double a = V().results.acceleration, limit = V().work.accel_limit;
    const bool met = limit >= a;
    if (met && a <= 0.3)
        line(x + 20, *y, GREEN_CI,
             "Beschleunigung/Resonanz a = %.3lf m/s\xFD \xF3 %.3lf m/s\xFD \x88 (a \xF3 0.3 m/s\xFD \x88 Wohlbefinden)", a,
             limit);
    else if (met)
        line(x + 20, *y, GREEN_CI,
             "Beschleunigung/Resonanz a = %.3lf m/s\xFD \xF3 %.3lf m/s\xFD \x88 (a > 0.3 m/s\xFD \x88 Sp\x81rbar, nicht "
             "st\x94rend)",
             a, limit);
    else
        line(x + 20, *y, RED_CI,
             "Beschleunigung/Resonanz a = %.3lf m/s\xFD \xF2 %.3lf m/s\xFD \x88 Kriterium nicht erf\x81llt", a, limit);
    *y += 25;
    return met ? 1 : 0;
}

int Draw_Frequency_Criterion(int x0, int y0, int x1, int y1, int detail) {
    band_right() = x1;
    const double f = V().results.frequency, f_lim = V().work.min_frequency;
    const int x = x0 + 20;
    int y = y0 + 45;
    int verdict = -1;
    const int m = method();
    if (m == 0) {
        if (f >= f_lim) {
            line(x, y0 + 20, GREEN_CI, "Eigenfrequenz f = %.3lf Hz \xF2 %.3lf Hz \x88 Kriterium erf\x81llt", f, f_lim);
            if (Draw_Stiffness_Criterion(x0, &y)) {
                verdict = Draw_Unit_Impulse_Criterion(x0, &y);
                if (detail) {
                    Draw_Heel_Impact_Criterion(x0, &y);
                    Draw_Acceleration_Criterion(x0, &y);
                }
            } else {
                if (detail) {
                    Draw_Unit_Impulse_Criterion(x0, &y);
                    Draw_Heel_Impact_Criterion(x0, &y);
                    Draw_Acceleration_Criterion(x0, &y);
                }
                verdict = 0;
            }
        } else {
            line(x, y0 + 20, RED_CI, "Eigenfrequenz f = %.3lf Hz < %.3lf Hz \x88 Besondere Untersuchung erforderlich", f,
                 f_lim);
            if (detail) {
                Draw_Stiffness_Criterion(x0, &y);
                Draw_Unit_Impulse_Criterion(x0, &y);
            }
            if (Draw_Heel_Impact_Criterion(x0, &y)) {
                if (detail) Draw_Acceleration_Criterion(x0, &y);
                verdict = 1;
            } else {
                verdict = Draw_Acceleration_Criterion(x0, &y);
            }
        }
    } else if (m == 1) {
        if (f >= f_lim) {
            line(x, y0 + 20, GREEN_CI, "Eigenfrequenz f = %.3lf Hz \xF2 %.3lf Hz und  \x88 Kriterium erf\x81llt", f, f_lim);
            verdict = Draw_Stiffness_Criterion(x0, &y);
        } else {
            line(x, y0 + 20, RED_CI, "Eigenfrequenz f = %.3lf Hz < %.3lf Hz \x88 Kriterium nicht erf\x81llt", f, f_lim);
            if (f >= 4.5) {
                line(x, y0 + 45, GREEN_CI,
                     "Mindestfrequenz = 4,5 Hz \x81"
                     "berschritten \x88 Beschleunigungskriterium muss untersucht werden");
                y = y0 + 70;
                verdict = Draw_Acceleration_Criterion(x0, &y) ? Draw_Stiffness_Criterion(x0, &y) : 0;
            } else {
                line(x, y0 + 45, RED_CI, "Mindestfrequenz = 4,5 Hz unterschritten \x88 Kriterium nicht erf\x81llt");
                line(x, y0 + 70, RED_CI, "Nachweis nicht erf\x81llt");
                return 0;
            }
        }
    } else {
        Draw_Bar_End_Labels(x0, y0 + 20, x1, y1, "Schwingnachweis", nullptr);
        return -1;
    }
    if (verdict == 1) line(x, y, GREEN_CI, "Nachweis erf\x81llt");
    else line(x, y, RED_CI, "Nachweis nicht erf\x81llt");
    return verdict;
}

void Draw_Vibration_Detailed(int x0, int y0, int x1, int y1) {
    Vibration_Diagram_State().Vibration_Detail_Drawn = 1;
    Draw_Frequency_Criterion(x0, y0, x1, y1, 1);
}

void Draw_Vibration_Short(int x0, int y0, int x1, int y1) {
    // Empty only while the detailed form is drawn in the same pass; a pass
    // that uncovers the short form alone draws it.
    if (!detailed_in_this_pass(y0)) Draw_Frequency_Criterion(x0, y0, x1, y1, 0);
    Vibration_Diagram_State().Vibration_Detail_Drawn = 0;
}
