// How far the design checks are used up: utilisation curves along the beam (the
// largest utilisation of all checks, and that of the main beam and each
// reinforcement), the modification factor kmod of the governing load
// collective, and utilisation and kmod bars at the fasteners and supports, on
// the fixed scale of 65 pixels per unit of utilisation.

#include "diagrams/utilisation_diagrams.h"

#include <algorithm>
#include <array>

#include "calc/result_views.h"
#include "checks/result_buffers.h"
#include "diagrams/bar_diagrams.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_sources.h"
#include "diagrams/result_menus.h"
#include "model/norm.h"

namespace {

struct UtilisationCurve {
    const char* title;
    int slot;
    int condition;  // kind; 0 always; -1 kind 1 or 2 (availability only)
};

const std::array<UtilisationCurve, UTILISATION_CURVE_COUNT>& utilisation_curves() {
    static const std::array<UtilisationCurve, UTILISATION_CURVE_COUNT> c = {{
        {"Max. AUSNUTZUNG", MAX_BEAM, 0},
        {"AUSNUTZUNG (Hauptträger)", 73, -1},
        {"AUSNUTZUNG (Holzverstärkung links)", 63, 5},
        {"AUSNUTZUNG (Holzverstärkung rechts)", 83, 6},
        {"AUSNUTZUNG (Stahlverstärkung links)", 93, 7},
        {"AUSNUTZUNG (Stahlverstärkung rechts)", 103, 8},
        {"Zug. MODIFIKATIONSBEIWERT (Hauptträger)", 64, 0},
        {"Zug. MODIFIKATIONSBEIWERT (Holzverstärkung links)", 54, 5},
        {"Zug. MODIFIKATIONSBEIWERT (Holzverstärkung rechts)", 74, 6},
    }};
    return c;
}

struct Bars {
    const char* title;
    int slot;
    int condition;  // kind; 0 none; -1 kind 1 or 2
    bool support;  // at the support points (three decimals), else the condition points (two)
};

const std::array<Bars, UTILISATION_BARS_COUNT>& bars() {
    // The largest fastener utilisation of a check view only where both sides
    // are reinforced: with one side it would repeat that side's own bars.
    static const std::array<Bars, UTILISATION_BARS_COUNT> b = {{
        {"Max. VERBINDUNGSMITTELAUSNUTZUNG", MAX_CONDITION, 4, false},
        {"VERBINDUNGSMITTELAUSNUTZUNG (Verstärkung links)", 107, 1, false},
        {"VERBINDUNGSMITTELAUSNUTZUNG (Verstärkung rechts)", 111, 2, false},
        {"Max. LAGERAUSNUTZUNG", SUPPORT_UTILISATION, 0, true},
        {"Zug. MODIFIKATIONSBEIWERT (Verstärkung links)", 104, 1, false},
        {"Zug. MODIFIKATIONSBEIWERT (Verstärkung rechts)", 108, 2, false},
    }};
    return b;
}

bool holds(int condition) {
    if (condition == 0) return true;
    if (condition == -1) return Is_Result_Available(1) || Is_Result_Available(2);
    return Is_Result_Available(condition) != 0;
}

std::array<BarDiagram, UTILISATION_BARS_COUNT>& utilisation_bar_records() {
    static std::array<BarDiagram, UTILISATION_BARS_COUNT> r;
    return r;
}

void draw_curve(const char* title, int n, const double* x, const double* values, int x0, int y0, int x1, int y1) {
    double lo = 0, hi = 0;
    Utilisation_Range(values ? n : 0, values, &lo, &hi);
    // A curve at the top of the range would be drawn on the frame's edge and
    // the diagram would look empty (a floor whose vibration check governs
    // everywhere at 0.99): such a curve gets a margin of a tenth of the
    // range above it.
    double bottom = 0, top = 0;
    Get_Array_Curves_Range(values ? 1 : 0, values ? n : 0, &values, nullptr, nullptr, 1.0, &bottom, &top);
    const double margin = 0.1 * (hi - lo);
    if (values && top > hi - margin) hi = top + margin;
    Draw_Array_Curves(x0, y0, x1, y1, 34, title, nullptr, values ? 1 : 0, n, x, &values, nullptr, nullptr, 1.0, lo,
                      hi);
}

}  // namespace

const char* Utilisation_Curve_Title(int member) {
    return Cp850_Text(utilisation_curves().at(static_cast<std::size_t>(member)).title);
}
int Utilisation_Curve_Condition(int member) {
    return utilisation_curves().at(static_cast<std::size_t>(member)).condition;
}
const char* Utilisation_Bars_Title(int member) { return Cp850_Text(bars().at(static_cast<std::size_t>(member)).title); }
BarDiagram& Utilisation_Bar_Record(int member) {
    return utilisation_bar_records().at(static_cast<std::size_t>(member));
}

void Utilisation_Range(int points, const double* values, double* lo, double* hi) {
    double a = 0, b = 0;
    Get_Array_Curves_Range(values ? 1 : 0, points, &values, nullptr, nullptr, 1.0, &a, &b);
    *lo = std::min(a, 0.0);
    *hi = std::max(b, 1.0);
}

void Draw_Empty_Utilisation_Curve(const char* title, int x0, int y0, int x1, int y1) {
    const App71Buffer& h = HHZ_Results();
    draw_curve(title, h.n_b, h.x_beam.data(), nullptr, x0, y0, x1, y1);
}

void Draw_Utilisation_Curve(int code, int member, int x0, int y0, int x1, int y1) {
    const UtilisationCurve& c = utilisation_curves().at(static_cast<std::size_t>(member));
    const char* title = Cp850_Text(c.title);
    if (code == 0) {
        const ResultBuffer* b = Utilisation_Buffer();
        if (!b) {
            Draw_Empty_Utilisation_Curve(title, x0, y0, x1, y1);
            return;
        }
        const double* v = b->total_beam.size() >= static_cast<std::size_t>(b->n_b) && b->n_b > 0
                              ? b->total_beam.data() : nullptr;
        draw_curve(title, b->n_b, b->x_beam.data(), v, x0, y0, x1, y1);
        return;
    }
    const CheckRun run = Current_Check_Run(code, member == UC_MAX ? RUNS_ALL : RUNS_CAPACITY);
    if (!run.buffer) return;
    if (c.condition > 0 && !holds(c.condition)) return;
    const int n = run.buffer->n_b;
    const double* v = member == UC_MAX && run.deflection ? Block_Array(run.block, run.block->Max_Beam(), n)
                                                         : Check_Run_Slot(run, c.slot, n);
    draw_curve(title, n, run.buffer->x_beam.data(), v, x0, y0, x1, y1);
}

int Layout_Utilisation_Bars(int code, int member) {
    const Bars& d = bars().at(static_cast<std::size_t>(member));
    BarDiagram& r = Utilisation_Bar_Record(member);
    r = BarDiagram{};
    const double* values = nullptr;
    const ResultBuffer* buffer = nullptr;
    if (code == 0) {
        buffer = Utilisation_Buffer();
        if (!buffer) return 0;
        if (buffer->total_condition.size() >= static_cast<std::size_t>(buffer->n_c) && buffer->n_c > 0)
            values = buffer->total_condition.data();
    } else {
        if (!holds(d.condition)) return 0;
        const CheckRun run = Current_Check_Run(code, RUNS_CAPACITY);
        if (!run.buffer) return 0;
        buffer = run.buffer;
        values = Check_Run_Slot(run, d.slot, d.support ? buffer->n_s : buffer->n_c);
    }
    return d.support ? Setup_Support_Utilisation_Bars(r, *buffer, values)
                     : Setup_Fastener_Utilisation_Bars(r, *buffer, values);
}

void Draw_Utilisation_Bars(int member, int x0, int y0, int x1, int y1) {
    BarDiagram& r = Utilisation_Bar_Record(member);
    r.title = Utilisation_Bars_Title(member);
    r.subtitle = nullptr;
    Draw_Bar_Diagram(x0, y0, x1, y1, &r, r.baseline, r.scale);
}
