// The utilisation overview of the "Ausnutzung" views: one horizontal bar per
// group of design checks that was run, with its largest utilisation in percent,
// green up to 100 %, red above.

#include "diagrams/overview_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "calc/calc_protocol.h"
#include "checks/bearing_check.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/din_builtup_check.h"
#include "checks/point_records.h"
#include "checks/result_buffers.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_sources.h"
#include "diagrams/result_menus.h"
#include "diagrams/world_draw.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/screen.h"

namespace {

struct ChartColours {
    int background = 0, frame = 0, red = 0;
    std::array<int, 10> greens{};
};

// The palette slots of the chart's colours, taken from the palette as it
// stands at each drawing: a slot kept from an earlier drawing may hold
// another colour once the palette was set up again.
ChartColours chart_colours() {
    ChartColours c;
    c.background = Nearest_RGB_Color(220, 220, 220);
    c.frame = Nearest_RGB_Color(120, 120, 120);
    c.red = Nearest_RGB_Color(255, 0, 0);
    const int g[10] = {89, 108, 128, 164, 187, 230, 187, 164, 128, 108};
    for (std::size_t i = 0; i < 10; ++i) c.greens[i] = Nearest_RGB_Color(0, g[i], 0);
    return c;
}

double array_max(std::span<const double> a, int n) {
    double m = 0;
    for (int i = 0; i < n && static_cast<std::size_t>(i) < a.size(); ++i)
        if (std::isfinite(a[static_cast<std::size_t>(i)])) m = std::max(m, a[static_cast<std::size_t>(i)]);
    return m;
}

double block_max(const ResultBuffer& b, int type, bool condition, bool overall) {
    const ResultBlock* blk = b.Block(type);
    if (!blk) return 0;
    const int array = overall ? (condition ? blk->Max_Condition() : blk->Max_Beam())
                              : (condition ? MAX_CONDITION : MAX_BEAM);
    if (array >= blk->Count()) return 0;
    return array_max((*blk)[array], condition ? b.n_c : b.n_b);
}

// The percentages' column: right-aligned, ending 4 pixels before the bars,
// which start 220 pixels after the labels' column or further right when a
// label and its percentage need more.
constexpr int kBarOffset = 220, kPercentGap = 4, kLabelGap = 8;
std::string percent_text(double u) {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%3.0f%%", u * 100);
    return percent;
}

// What the percentages' column shows for a bar.
std::string shown_value(const OverviewBar& b) { return b.verdict.empty() ? percent_text(b.utilisation) : b.verdict; }

// How the notes of the check run judge a group: a check that could not be
// made outweighs one that failed.
enum class Noted { Nothing, Failed, Undetermined };
Noted noted(const std::function<bool(const CheckNote&)>& of_group) {
    Noted n = Noted::Nothing;
    for (const CheckNote& c : Check_Notes().notes) {
        if (!of_group(c)) continue;
        if (c.kind == CheckNoteKind::Undetermined) return Noted::Undetermined;
        n = Noted::Failed;
    }
    return n;
}

// The verdict a bar shows instead of its utilisation, as the report's
// verdict judges the group: none for a value the check computed;
// "nicht bestimmbar" for a group with a check that could not be made, or
// whose largest value is the stand-in of a check not made; "nicht erfüllt"
// for a group with a check that failed (noted with its reason, or a
// connection reported in the error messages), whatever its largest value.
// A group whose notes only leave checks undetermined shows a failure its
// other checks computed with its value (the notes are said below the bars).
void judge(OverviewBar& b, Noted n, const CheckGroup* group = nullptr) {
    if (n == Noted::Nothing && b.utilisation != FAILED_UTILISATION) return;
    if (n == Noted::Undetermined && group &&
        Computed_Failure_Beside_Notes(*group, b.utilisation, Check_Notes().notes))
        return;
    b.failed = n == Noted::Failed;
    b.verdict = Cp850_Text(b.failed ? "nicht erfüllt" : "nicht bestimmbar");
}

// The report's threshold of a met utilisation.
constexpr double kMetLimit = 1.0001;

void bar(int xl, int xb, int xr, int y, const OverviewBar& b) {
    const ChartColours c = chart_colours();
    const int w = xr - xb - 2;
    const double xs[4] = {double(xb), double(xb + w), double(xb + w), double(xb)};
    const double ys[4] = {double(y - 9), double(y - 9), double(y), double(y)};
    pxFgc(c.background);
    Fill_World_Polygon(4, xs, ys);
    Draw_World_Polygon(4, xs, ys);
    pxFgc(c.frame);
    pxLine(xb, y - 9, xb + w, y - 9);
    pxLine(xb, y, xb + w, y);
    pxLine(xb + w + 1, y - 9, xb + w + 1, y);
    pxLine(xb - 1, y - 9, xb - 1, y);
    pxFgc(BLACK_CI);
    pxText(xl, y - 2, b.label.c_str(), -1);
    Trace_Text(xl, y - 2, BLACK_CI, b.label);
    const std::string percent = shown_value(b);
    const int px = xb - 1 - kPercentGap - Text_Width(percent);
    pxText(px, y - 2, percent.c_str(), -1);
    Trace_Text(px, y - 2, BLACK_CI, percent);
    DiagramTrace& t = Diagram_Trace();
    // A check not made leaves its bar empty; one that failed without a
    // value fills it red.
    if (!b.verdict.empty() && !b.failed) {
        if (t.on) t.bars.push_back({BAR_UTILISATION, xb, y, b.utilisation, 0, double(w), 0, {}, {0}});
        return;
    }
    // Red exactly where the report's verdict fails the value.
    const int L = b.failed || b.utilisation > kMetLimit ? w + 1 : std::min(w, static_cast<int>(std::trunc(w * b.utilisation)));
    if (L > w) {
        const double rx[4] = {double(xb), double(xb + w), double(xb + w), double(xb)};
        const double ry[4] = {double(y - 8), double(y - 8), double(y - 1), double(y - 1)};
        pxFgc(c.red);
        Fill_World_Polygon(4, rx, ry);
        Draw_World_Polygon(4, rx, ry);
        if (t.on) t.bars.push_back({BAR_UTILISATION, xb, y, b.utilisation, 0, double(w), 0, {}, {-1}});
        return;
    }
    for (int i = 0; i < 10; ++i) {
        pxFgc(c.greens[static_cast<std::size_t>(i)]);
        pxLine(xb, y - 9 + i, xb + L, y - 9 + i);
    }
    if (t.on) t.bars.push_back({BAR_UTILISATION, xb, y, b.utilisation, 0, double(w), 0, {}, {L}});
}

}  // namespace

std::vector<OverviewBar> Overview_Bars() {
    std::vector<OverviewBar> out;
    if (Design_Checks_Off()) return out;
    const ComponentSettings& s = Component_Settings();
    const int variant = s.Component_Variant;
    const bool ec5 = Design_Code_Is_EC5();
    const ResultBuffer& b = ec5 ? Check_Run_State().EC5_Results : Check_Run_State().Din1052_Results;
    const int uls = ec5 ? CHECK_TYPE_EC5_ULS : CHECK_TYPE_DIN_ULS;
    const int fire = ec5 ? CHECK_TYPE_EC5_FIRE : CHECK_TYPE_DIN_FIRE;
    const int deflection = ec5 ? CHECK_TYPE_EC5_DEFLECTION : CHECK_TYPE_DIN_RARE;
    // The notes of a group, or of none (a value's stand-in alone judges).
    auto group = [](CheckGroup g) {
        return noted([g](const CheckNote& c) { return c.group == g; });
    };
    const Noted none = Noted::Nothing;
    // The joints of a built-up section: their notes stand in the groups of
    // the load-bearing and the fire pass.
    const std::string no_capacity = Cp850_Text(kNoJointCapacity), no_glue = Cp850_Text(kNoGlueStrength);
    const Noted joints =
        noted([&](const CheckNote& c) { return c.reason.rfind(no_capacity, 0) == 0 || c.reason.rfind(no_glue, 0) == 0; });
    // A message of the connections' register fails their check, as the
    // report says ("Nachweis der Verbindungsmittel nicht erfüllt: siehe
    // Fehlermeldungen!"), whatever the utilisation of the others.
    const bool connection_messages = !Conn_Message_Register().entries.empty();
    auto with_messages = [&](Noted n) { return connection_messages && n == Noted::Nothing ? Noted::Failed : n; };
    // Errors of the calculation, and notes on the checks as a whole, leave
    // every check the report does not fail otherwise undetermined
    // ("Nachweise nicht bestimmbar: die Berechnung meldete Fehler") or
    // failed as the note says.
    Noted all = group(CheckGroup::General);
    if ((Calc_Protocol_Classes() & 4) != 0) all = Noted::Undetermined;
    auto add = [&](const char* utf8, double u, bool allowed, Noted n, std::optional<CheckGroup> g = std::nullopt) {
        if (!allowed || (u <= 0 && n == Noted::Nothing)) return;
        OverviewBar bar{Cp850_Text(utf8), u, {}, false};
        judge(bar, n, g ? &*g : nullptr);
        if (all != Noted::Nothing && bar.verdict.empty() && !(u > kMetLimit)) judge(bar, all);
        out.push_back(bar);
    };
    add("Tragfähigkeit", block_max(b, uls, false, false), true, group(CheckGroup::LoadBearing), CheckGroup::LoadBearing);
    const Noted deflections = group(CheckGroup::Deflection);
    add(ec5 ? "Verformungen" : "Verformungen selten", block_max(b, deflection, false, true), true, deflections,
        CheckGroup::Deflection);
    add("Verformungen quasiständig", ec5 ? 0.0 : block_max(b, CHECK_TYPE_DIN_QUASI, false, true), !ec5, deflections,
        CheckGroup::Deflection);
    const double bearing = Max_Bearing_Utilisation();
    if (variant != 1) add("Lagerpressung", bearing, s.bearing_check != 0, none);
    double dowels = std::max(block_max(b, uls, true, false), block_max(b, fire, true, false));
    dowels = std::max(dowels, block_max(b, deflection, true, true));
    if (!ec5) dowels = std::max(dowels, block_max(b, CHECK_TYPE_DIN_QUASI, true, true));
    add("Dübel", dowels, variant == 0, with_messages(group(CheckGroup::Fasteners)), CheckGroup::Fasteners);
    add("Brandschutz", block_max(b, fire, false, false), variant == 0 || variant == 2, group(CheckGroup::Fire),
        CheckGroup::Fire);
    add("Schwingungsnachweis", ec5 ? b.vibration[7] : 0.0, variant == 2 && ec5, group(CheckGroup::Vibration),
        CheckGroup::Vibration);
    add("Verbindungsmittel", Max_Connection_Utilisation(), variant == 1, with_messages(joints));
    add("Stegbeulen", Max_Web_Buckling_Utilisation(), variant == 1 && s.web_buckling_check != 0, none);
    if (variant == 1) add("Lagerpressung", bearing, s.bearing_check != 0, none);
    return out;
}

namespace {

// The notes' lines are parted to the width the chart was last drawn at
// (the layout asks for the height before the drawing knows the width).
int& notes_width() {
    static int w = 0;
    // Before the first drawing: the result area of a window of the screen's
    // width beside the object tree.
    if (w <= 0) w = std::max(200, NPIXEL_X - 420);
    return w;
}
constexpr int kNoteLineHeight = 15;

// A note's text in lines no wider than `width` pixels, parted at blanks.
std::vector<std::string> parted(const std::string& text, int width) {
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        if (!lines.back().empty() && width > 0 && Text_Width(lines.back() + " " + word) > width)
            lines.push_back(word);
        else
            lines.back() += (lines.back().empty() ? "" : " ") + word;
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> note_rows(int width) {
    std::vector<std::string> out;
    for (const std::string& note : Overview_Note_Lines())
        for (std::string& line : parted(note, width)) out.push_back(std::move(line));
    return out;
}

}  // namespace

std::vector<std::string> Overview_Note_Lines() {
    std::vector<std::string> out;
    if (Design_Checks_Off()) return out;
    for (const CheckNote& n : Check_Notes().notes) {
        // The screen font knows the raised and lowered positions (a unit's
        // "mm²"), not the print list's bold: its codes go.
        std::string line = Check_Note_Line(n);
        for (std::size_t at = line.find("\xCE" "b"); at != std::string::npos; at = line.find("\xCE" "b", at)) line.erase(at, 2);
        out.push_back(std::move(line));
    }
    return out;
}

int Layout_Overview_Chart() {
    if (Design_Checks_Off()) return 0;
    // As high as the bars and the notes' lines that will be drawn: none is
    // left outside its band.
    const int rows = static_cast<int>(note_rows(notes_width()).size());
    return 20 * static_cast<int>(Overview_Bars().size()) + 30 + kNoteLineHeight * (Overview_Note_Lines().empty() ? 0 : rows);
}

void Draw_Overview_Chart(int x0, int y0, int x1, int y1) {
    const char* title = Cp850_Text("Max. AUSNUTZUNGEN aller geführten Nachweise");
    pxFgc(BLACK_CI);
    pxText(x0 + 5, y1 - 10, title, 43);
    Trace_Text(x0 + 5, y1 - 10, BLACK_CI, title);
    const auto bars = Overview_Bars();
    int need = 0;
    for (const OverviewBar& b : bars)
        need = std::max(need, Text_Width(b.label) + kLabelGap + Text_Width(shown_value(b)) + kPercentGap + 1);
    const int xl = x0 + 30;
    const int xb = xl + std::max(kBarOffset, need);
    for (std::size_t k = 0; k < bars.size(); ++k) bar(xl, xb, x1 - 30, y0 + 20 + 20 * static_cast<int>(k), bars[k]);
    // Why a check could not be made, or failed without a value: the
    // report's lines, below the bars and above the title.
    notes_width() = x1 - 30 - xl;
    int y = y0 + 20 + 20 * static_cast<int>(bars.size()) - 3;
    pxFgc(BLACK_CI);
    for (const std::string& line : note_rows(notes_width())) {
        if (y > y1 - 10 - kNoteLineHeight + 3) break;  // a band laid out for fewer lines
        pxText(xl, y, line.c_str(), -1);
        Trace_Text(xl, y, BLACK_CI, line);
        y += kNoteLineHeight;
    }
}
