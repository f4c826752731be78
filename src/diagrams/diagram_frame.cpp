// The drawing layer under every result diagram: curve diagrams of up to five
// curves along the beam, handed to the platform's simple XY-plot frame with a
// data callback, and bar diagrams of one narrow bar per support or fastener,
// laid out, scaled and drawn here.

#include "diagrams/diagram_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/text_tools.h"
#include "calc/result_views.h"
#include "diagrams/result_area.h"
#include "model/bars.h"
#include "model/scale_settings.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace {

// Further curves are dropped without notice. The per-curve fields of the plot record are filled by
// index, so every list is cut to this size before it is copied there.
constexpr int kMaxCurves = 5;
// A point at 4.0004 still counts as lying on a bar end at 4.0.
constexpr double kNodeTolerance = 0.001;  // m

// Looks the palette indices up once and keeps them in the shared state; they stay as they are
// while colours_ready is set.
void ensure_colours() {
    DiagramFrameState& s = Diagram_Frame_State();
    if (s.colours_ready) return;
    s.blue = Nearest_Color_Index(0, 0, 255);
    s.red = Nearest_Color_Index(255, 0, 0);
    s.type3 = Nearest_Color_Index(100, 100, 85);
    s.white = Nearest_Color_Index(255, 255, 255);
    s.black = Nearest_Color_Index(0, 0, 0);
    s.yellow = Nearest_Color_Index(255, 255, 0);
    s.colours_ready = true;
}

// A borrowed view of one curve: value j is data[j * stride]. It owns nothing, so the array must
// outlive the drawing or range call. Stride 0 repeats the first value and gives a level line.
struct CurveSpec {
    const double* data = nullptr;
    int stride = 1;
};

// The curves of the current view: a given array replaces the view's block
// for its curve. Curves whose values would lie outside their data are left
// out.
std::vector<CurveSpec> view_curves(int count, const double* const* arrays, const int* offsets, const int* strides,
                                   ViewResultBlock& block, bool& have_block) {
    std::vector<CurveSpec> out;
    have_block = Get_View_Result_Block(block);
    count = std::clamp(count, 0, kMaxCurves);
    for (int k = 0; k < count; ++k) {
        const int offset = offsets ? offsets[k] : 0;
        if (arrays && arrays[k]) {
            // A given array is taken as densely packed unless a stride is passed, and a negative
            // offset or stride is raised to 0. Its offset is not compared with the block's stride,
            // since it does not read the block.
            out.push_back({arrays[k] + std::max(offset, 0), strides ? std::max(strides[k], 0) : 1});
            continue;
        }
        // Here the offset selects one value within a point. With 6 values per point, offset 6
        // would already be the next point's first value and would run past the data at the last
        // point.
        if (!have_block || offset < 0 || offset >= block.stride) continue;
        out.push_back({block.data + offset, block.stride});
    }
    return out;
}

// Null arrays are skipped and later curves move up: of {null, A}, A becomes the first curve. There
// is no cut to five here; draw_curves and make_record do that, while a range query covers every
// curve given.
std::vector<CurveSpec> array_curves(int count, const double* const* arrays, const int* offsets, const int* strides) {
    std::vector<CurveSpec> out;
    if (!arrays) return out;
    count = std::max(count, 0);
    for (int k = 0; k < count; ++k) {
        if (!arrays[k]) continue;
        const int offset = offsets ? std::max(offsets[k], 0) : 0;
        out.push_back({arrays[k] + offset, strides ? std::max(strides[k], 0) : 1});
    }
    return out;
}

// The range starts at zero and so contains it: values from 2 to 5 give 0 to 5. No curves or no
// points give 0 to 0.
void curves_range(const std::vector<CurveSpec>& curves, int points, double factor, double* minimum,
                  double* maximum) {
    double lo = 0, hi = 0;
    for (const CurveSpec& c : curves)
        for (int j = 0; j < points; ++j) {
            const double v = c.data[static_cast<std::ptrdiff_t>(j) * c.stride] * factor;
            // A single infinite value would otherwise stretch the range until the rest of the
            // curve is flat.
            if (!std::isfinite(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (minimum) *minimum = lo;
    if (maximum) *maximum = hi;
}

// The extremes of the curves beside the frame's left edge, each at its own
// level, so that the curves can be read: the largest value drawn (0 when
// none is above 0) and the smallest (0 when none is below). A margin that
// the range keeps above or below a curve carries no number: a label at the
// end of the axis would read as a value the curve reaches.
void scale_labels(const XYPlotSimple& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    double lo = 0, hi = 0;
    // last is the index of the last point, not their number. An empty record also has last 0, but
    // then its curve count is 0 and the loop reads nothing.
    const int points = r.last + 1;
    for (int k = 0; k < std::min(r.curves, kMaxCurves); ++k) {
        const double* d = r.curve[static_cast<std::size_t>(k)];
        if (!d) continue;
        const std::ptrdiff_t stride = r.stride[static_cast<std::size_t>(k)];
        for (int j = 0; j < points; ++j) {
            const double v = d[j * stride] * r.factor;
            if (!std::isfinite(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // Round-off next to zero (1e-14 of a deflection at a support) is 0.
    const double size = std::max(std::fabs(lo), std::fabs(hi));
    if (std::fabs(lo) <= 1e-9 * size) lo = 0;
    if (std::fabs(hi) <= 1e-9 * size) hi = 0;
    // The plot's own mapping of values to rows (see drawXYPlotSimpleFrame).
    const double vmin = std::min<double>(r.vmin, 0.0), vmax = std::max<double>(r.vmax, 0.0);
    // The mapping below divides by this difference; written as a negation, the test also turns
    // away NaN.
    if (!(vmax > vmin)) return;
    const int inset = XY_Plot_Inset(r), low = r.bottom - inset, high = r.top + inset;
    // Maps a value linearly to a pixel row, counted downwards. For a range of -10 to 30 between
    // low 100 and high 20, value 0 lies 10/40 of 80 rows above low, at row 80. Clamping keeps
    // labels inside the frame.
    auto row = [&](double v) {
        return low - static_cast<int>(std::lround((std::clamp(v, vmin, vmax) - vmin) / (vmax - vmin) * (low - high)));
    };
    // Pop_RFont and the Push_RFont at the end form a pair around the text calls; the early returns
    // stand before it so that the pair stays balanced.
    Pop_RFont(FONT_SMALL2);
    pxFgc(BLACK_CI);
    TextBox box;
    // The height of one digit serves as the room a label needs in the spacing tests below.
    pxQTxX("0", -1, &box);
    const int text = box.bottom - box.top;
    // Alignment bit 4 makes the text end at the given x, two pixels left of the frame. Three
    // significant digits are shown, so 12.345 becomes 12.3.
    auto label = [&](double v, int y, int alignment) {
        char number[32];
        std::snprintf(number, sizeof number, "%.3g", v);
        pxBTxt(r.left - 2, y, r.left - 2, y, number, -1, alignment);
        DiagramTrace& t = Diagram_Trace();
        // The rows the text covers: hanging from y (8), standing on it (32)
        // or centred on it.
        const int top = (alignment & 8) ? y : (alignment & 32) ? y - text : y - text / 2;
        if (t.on) t.scale_labels.push_back({number, y, top, top + text});
    };
    // The largest value hangs from its level, the smallest stands on its;
    // zero is labelled where it is an end of the curves and leaves the
    // other label room (a small value far below the range's top). Levels
    // too close for two labels between them (a small curve) turn them
    // outwards: the largest stands on its level, the smallest hangs.
    // Levels on the same row (a curve of a few hundredths in a range of
    // tens) put the hanging label one row lower, so the two share no row.
    const bool close = hi > 0 && lo < 0 && row(lo) - row(hi) <= 2 * text;
    // With text 8 rows high, levels at rows 40 and 60 are far enough apart: the labels cover 40 to
    // 48 and 52 to 60. Levels at 50 and 60 are close, so the labels turn outwards to 42 to 50 and
    // 60 to 68.
    if (hi > 0) label(hi, row(hi), 4 | (close ? 32 : 8));
    if (lo < 0) label(lo, close ? std::max(row(lo), row(hi) + 1) : row(lo), 4 | (close ? 8 : 32));
    if (hi > 0 && lo == 0) {
        // Zero needs two text heights of distance, one for each label; nearer than that it is left
        // out in favour of the extreme.
        if (row(0.0) - row(hi) >= 2 * text) label(0.0, row(0.0), 4 | 32);
    } else if (lo < 0 && hi == 0) {
        if (row(lo) - row(0.0) >= 2 * text) label(0.0, row(0.0), 4 | 8);
    } else if (lo == 0 && hi == 0) {
        // A level zero curve, or a frame without curves, gets a single 0 centred on its level.
        label(0.0, row(0.0), 4 | 16);
    }
    Push_RFont();
}

// The plot record of a frame: the data callback, the beam length, the
// curves (at most five) and the range of their values (from -0.1 … 0.1,
// widened by the extra range).
XYPlotSimple make_record(int left, int top, int right, int bottom, int flags, std::vector<CurveSpec> curves,
                         int points, const double* x, double factor, double extra_min, double extra_max) {
    if (curves.size() > kMaxCurves) curves.resize(kMaxCurves);
    // Positions and values are read with the same index, so without x there is nothing that could
    // be plotted.
    if (!x) points = 0;
    points = std::max(points, 0);
    // The node table is shared state and belongs to the record made last. A record has to be drawn
    // or printed before the next one is made, or the callback hands out node numbers for other
    // points.
    Update_Node_Index_Table(x, points);
    XYPlotSimple r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    r.last = std::max(points - 1, 0);
    // A curve is drawn in segments from point i to i + 1, so a single point gives no curve.
    r.curves = points > 1 ? static_cast<int>(curves.size()) : 0;
    r.data = Result_Diagram_Point;
    r.length = static_cast<float>(Diagram_Beam_Length());
    r.vmin = -0.1f;
    r.vmax = 0.1f;
    r.flags = flags;
    r.x = x;
    r.factor = factor;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        r.curve[k] = curves[k].data;
        r.stride[k] = curves[k].stride;
        for (int j = 0; j < points; ++j) {
            const float v = static_cast<float>(curves[k].data[static_cast<std::ptrdiff_t>(j) * curves[k].stride] * factor);
            if (!std::isfinite(v)) continue;
            // The else is sound because vmin stays below vmax from the start: a value under vmin
            // cannot also lie above vmax.
            if (r.vmin > v) r.vmin = v;
            else if (v > r.vmax) r.vmax = v;
        }
    }
    // The extra range can widen but not shrink the frame, so passing 0 and 0 leaves the curves'
    // own range as it is.
    if (extra_min < r.vmin) r.vmin = static_cast<float>(extra_min);
    if (extra_max > r.vmax) r.vmax = static_cast<float>(extra_max);
    return r;
}

// Shared path of the screen curve diagrams: it stores the band, builds the record, draws the
// frame, then puts the scale labels and the title on top. Without points the frame and its texts
// still appear.
int draw_curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                std::vector<CurveSpec> curves, int points, const double* x, double factor, double extra_min,
                double extra_max) {
    char unit_text[64] = "";
    if (unit) std::snprintf(unit_text, sizeof unit_text, "in %s", unit);
    // The band is stored before the rotation below, because Diagram_X_To_Pixel works in unrotated
    // coordinates.
    Set_Diagram_Band(x0, x1);
    // pxInvRotateRect changes the corners in place; this copy keeps the original ones for the
    // title at the end.
    const int band[4] = {x0, y0, x1, y1};
    pxInvRotateRect(&x0, &y0, &x1, &y1);
    if (curves.size() > kMaxCurves) curves.resize(kMaxCurves);
    if (!x) points = 0;
    points = std::max(points, 0);
    DiagramFrameState& s = Diagram_Frame_State();
    // The frame leaves 3 pixels above and 12 below, the latter for the title line. Bit 0x1000000
    // is set for the screen and cleared by the print functions.
    XYPlotSimple r = make_record(x0 + s.Diagram_Left_Margin, y0 + 3, x1 - s.Diagram_Right_Margin, y1 - 12,
                                 flags | 0x1000000, curves, points, x, factor, extra_min, extra_max);
    // The record carries its own address, so this is set only once it stands in its final
    // variable.
    r.argument = &r;
    DiagramTrace& t = Diagram_Trace();
    if (t.on) {
        t.plots.push_back(r);
        std::vector<std::vector<double>> values;
        for (const CurveSpec& c : curves) {
            std::vector<double> v;
            // The trace stores the scaled values themselves, so it can be read after the callers'
            // arrays have changed.
            for (int j = 0; j < points; ++j) v.push_back(c.data[static_cast<std::ptrdiff_t>(j) * c.stride] * factor);
            values.push_back(std::move(v));
        }
        t.curves.push_back(std::move(values));
    }
    drawXYPlotSimpleFrame(&r);
    // The labels come after the frame so that the frame does not paint over them.
    scale_labels(r);
    // The title and the unit at the band's ends, over the frame's bottom.
    Draw_Bar_End_Labels(band[0], band[1], band[2], band[3], title, unit ? unit_text : nullptr);
    s.Last_Plot = r;
    // The record dies with this call, so the kept copy must not hold its address; the callback is
    // cleared along with it.
    s.Last_Plot.argument = nullptr;
    s.Last_Plot.data = nullptr;
    return 1;
}

// The curves of one row of a result record: every curve reads the row with
// the record's values per point as stride.
std::vector<CurveSpec> result_set_curves(const ResultSetCurves* set, int row, int count, const int* offsets) {
    std::vector<CurveSpec> out;
    // Only a negative row is turned away here. The caller must keep row below the number of rows
    // in the record.
    if (!set || !set->data || row < 0 || set->values_per_point <= 0) return out;
    count = std::clamp(count, 0, kMaxCurves);
    // For row 2 with 60 values per row and 6 per point, curve offset 1 reads elements 121, 127,
    // 133 and so on.
    const double* block = set->data + static_cast<std::ptrdiff_t>(row) * set->values_per_row;
    for (int k = 0; k < count; ++k) {
        const int offset = offsets ? offsets[k] : 0;
        if (offset < 0 || offset >= set->values_per_point) continue;
        out.push_back({block + offset, set->values_per_point});
    }
    return out;
}

// The print form's frame: 600 x 100 units with the screen's margins.
constexpr int PRINT_WIDTH = 600, PRINT_HEIGHT = 100;

// Builds the same kind of record as the screen path, but in the fixed print units, without
// rotation and without touching the stored band. The frame runs from row 3 to row 88.
void print_frame(std::FILE* target, int flags, int caller, std::vector<CurveSpec> curves, int points,
                 const double* x, double factor, double extra_min, double extra_max) {
    const DiagramFrameState& s = Diagram_Frame_State();
    XYPlotSimple r = make_record(s.Diagram_Left_Margin, 3, PRINT_WIDTH - s.Diagram_Right_Margin, PRINT_HEIGHT - 12,
                                 flags & ~0x1000000, std::move(curves), points, x, factor, extra_min, extra_max);
    r.argument = &r;
    if (Diagram_Trace().on) Diagram_Trace().printed.push_back(r);
    printXYPlotSimpleFrame(target, &r, caller);
}

// The header needs the positions and the frame but no curves, so its value range stays at -0.1 to
// 0.1. Its bottom of 88 equals the PRINT_HEIGHT - 12 of print_frame, which keeps both aligned.
void print_header(std::FILE* target, int flags, int points, const double* x, int a, int b) {
    const DiagramFrameState& s = Diagram_Frame_State();
    XYPlotSimple r = make_record(s.Diagram_Left_Margin, 3, PRINT_WIDTH - s.Diagram_Right_Margin, 88,
                                 flags & ~0x1000000, {}, points, x, 1.0, 0, 0);
    r.argument = &r;
    if (Diagram_Trace().on) Diagram_Trace().printed.push_back(r);
    printXYPlotSimpleHeader(target, &r, 0, 0, 14.5f, 2.5f, a, b);
}

}  // namespace

// One state for all diagrams, created on first use: margins, band, colours, node table and last
// plot are shared, and each drawing call overwrites what the one before it left there.
DiagramFrameState& Diagram_Frame_State() {
    static DiagramFrameState s;
    return s;
}

void Reset_Diagram_Frame() { Diagram_Frame_State() = DiagramFrameState{}; }

DiagramTrace& Diagram_Trace() {
    static DiagramTrace t;
    return t;
}

// The three lists grow together, so one index gives the text, its colour and its position.
void Trace_Text(int x, int y, int colour, const std::string& text) {
    DiagramTrace& t = Diagram_Trace();
    if (!t.on) return;
    t.texts.push_back(text);
    t.text_colours.push_back(colour);
    t.text_positions.push_back({x, y});
}

// Falls back to the farthest bar end when no total length is set: bars at 0 with length 4 and at 4
// with length 3 give 7. Without bars the result is 0, which callers must test before dividing.
double Diagram_Beam_Length() {
    const BarListState& b = Bar_List_State();
    if (b.Beam_Total_Length > 0) return b.Beam_Total_Length;
    double total = 0;
    for (const auto& bar : b.Beam_Bar_List) total = std::max(total, bar->start_x + bar->length);
    return total;
}

// Has to run before Diagram_X_To_Pixel or Diagram_Length_To_Pixels, which take their width from
// this band.
void Set_Diagram_Band(int x0, int x1) {
    DiagramFrameState& s = Diagram_Frame_State();
    s.band_x0 = x0;
    s.band_x1 = x1;
}

namespace {
int drawing_width() {
    const DiagramFrameState& s = Diagram_Frame_State();
    // At least one pixel, so a band narrower than its margins cannot turn the scale negative.
    return std::max(s.band_x1 - s.band_x0 - s.Diagram_Left_Margin - s.Diagram_Right_Margin, 1);
}
}  // namespace

// With a band from 0 to 500, margins of 40 and 10 and a 9 m beam, x = 3 gives 40 + 450 * 3 / 9 =
// 190. Fractions are cut off. Without a beam length every x falls on the left edge.
int Diagram_X_To_Pixel(double x) {
    const DiagramFrameState& s = Diagram_Frame_State();
    const double total = Diagram_Beam_Length();
    const int origin = s.band_x0 + s.Diagram_Left_Margin;
    if (!(total > 0)) return origin;
    return origin + static_cast<int>(drawing_width() * x / total);
}

int Diagram_Length_To_Pixels(double length) {
    const double total = Diagram_Beam_Length();
    if (!(total > 0)) return 0;
    // A length is rounded and loses its sign, whereas a position is truncated; the distance
    // between two converted positions can therefore differ from this by a pixel.
    return static_cast<int>(std::lround(std::fabs(drawing_width() * length / total)));
}

void Draw_Bar_End_Labels(int x0, int y0, int x1, int y1, const char* title, const char* second) {
    (void)y0;
    // In the small font, black, its baseline 4 pixels above the band's
    // bottom: the title from the left end, the second text up to the right
    // end; the capitals fill the 8 pixels under a curve frame's bottom line.
    // Each on a field of paper from that line down.
    const int paper = Diagram_Host_Hooks().paper_colour ? Diagram_Host_Hooks().paper_colour() : WHITE_CI;
    Pop_RFont(FONT_SMALL);
    auto label = [&](int x, const char* text, int alignment) {
        if (!text || !*text) return;
        TextBox box;
        pxQTxX(text, -1, &box);
        const int w = box.right - box.left;
        // With alignment bit 4 the text ends at x, so the paper field has to begin one text width
        // further left.
        const int left = (alignment & 4) ? x - w : x;
        const int below = box.bottom;  // the descent: the baseline stays at y1 - 4
        pxFgc(paper);
        // The field is painted before the text and clears whatever the frame left there, with one
        // pixel to spare on either side.
        pxRect(left - 1, y1 - 12, left + w + 1, y1 - 4 + below);
        pxFgc(BLACK_CI);
        pxBTxt(x, y1 - 4 + below, x, y1 - 4 + below, text, -1, alignment);
        Trace_Text(x, y1 - 4, BLACK_CI, text);
    };
    // 225 lacks bit 4 and 228 has it: the title runs rightwards from the left end, the second text
    // ends at the right one. A null or empty text is skipped together with its field.
    label(x0 + 5, title, 225);
    label(x1 - 5, second, 228);
    Push_RFont();
}

// Without a host hook the scale is neutral, so bar layouts then depend on the scale factor setting
// alone.
double Get_Load_Drawing_Scale() {
    const auto& host = Diagram_Host_Hooks();
    return host.load_drawing_scale ? host.load_drawing_scale() : 1.0;
}

void Draw_Load_Diagram(int y, int mode, int style) {
    const auto& host = Diagram_Host_Hooks();
    if (host.draw_load_diagram) host.draw_load_diagram(y, mode, style);
}

// Finds the values behind the current view: envelopes for system, check and action views, plain
// solver results for the others. out is cleared first, so a failure leaves an empty block. On
// success it only points into the results and must not be kept beyond their next change.
bool Get_View_Result_Block(ViewResultBlock& out) {
    out = ViewResultBlock{};
    const int kind = Get_Current_View_Kind(), index = Get_Current_View_Index();
    if (index < 0) return false;
    if (kind == VIEW_SYSTEM || kind == VIEW_CHECK || kind == VIEW_ACTION) {
        const EnvelopeView v = kind == VIEW_ACTION ? Get_Beam_Envelopes() : Get_Beam_Combination_Envelope();
        if (v.points <= 0 || v.stride <= 0 || index >= v.count) return false;
        // Blocks lie one after another: index 2 with 50 points of 6 values starts at 600 and needs
        // at least 900 values. The cast comes first so that the product is formed in size_t.
        const std::size_t start = static_cast<std::size_t>(index) * v.points * v.stride;
        // The view index and the results are separate state, so the sizes are checked before any
        // pointer is formed.
        if (start + static_cast<std::size_t>(v.points) * v.stride > v.envelopes.size() ||
            v.x.size() < static_cast<std::size_t>(v.points))
            return false;
        out = {v.x.data(), v.envelopes.data() + start, v.points, v.stride};
        return true;
    }
    // Same layout as the envelopes, with count points of vpp values for each of the n results.
    const SolverResultSet& r = Get_Beam_Results();
    if (r.count <= 0 || r.vpp <= 0 || index >= r.n) return false;
    const std::size_t start = static_cast<std::size_t>(index) * r.count * r.vpp;
    if (start + static_cast<std::size_t>(r.count) * r.vpp > r.values.size() ||
        r.x.size() < static_cast<std::size_t>(r.count))
        return false;
    out = {r.x.data(), r.values.data() + start, r.count, r.vpp};
    return true;
}

// Point count and positions come from the view's block even if every curve has its own array, so
// such an array must hold a value for each of the block's points. Without a block the frame stays
// empty.
int Draw_View_Result_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                            int curve_count, const double* const* arrays, const int* offsets, const int* strides,
                            double factor, double extra_min, double extra_max) {
    ViewResultBlock block;
    bool have = false;
    auto curves = view_curves(curve_count, arrays, offsets, strides, block, have);
    return draw_curves(x0, y0, x1, y1, flags, title, unit, std::move(curves), have ? block.points : 0,
                       have ? block.x : nullptr, factor, extra_min, extra_max);
}

int Draw_Array_Curves(int x0, int y0, int x1, int y1, int flags, const char* title, const char* unit,
                      int curve_count, int point_count, const double* x, const double* const* arrays,
                      const int* offsets, const int* strides, double factor, double extra_min, double extra_max) {
    return draw_curves(x0, y0, x1, y1, flags, title, unit, array_curves(curve_count, arrays, offsets, strides),
                       point_count, x, factor, extra_min, extra_max);
}

// Selects the curves exactly as Draw_View_Result_Curves does, so the range fits what is drawn for
// the same arguments.
void Get_View_Result_Curves_Range(int curve_count, const double* const* arrays, const int* offsets,
                                  const int* strides, double factor, double* minimum, double* maximum) {
    ViewResultBlock block;
    bool have = false;
    const auto curves = view_curves(curve_count, arrays, offsets, strides, block, have);
    curves_range(curves, have ? block.points : 0, factor, minimum, maximum);
}

void Get_Array_Curves_Range(int curve_count, int point_count, const double* const* arrays, const int* offsets,
                            const int* strides, double factor, double* minimum, double* maximum) {
    curves_range(array_curves(curve_count, arrays, offsets, strides), std::max(point_count, 0), factor, minimum,
                 maximum);
}

// The plot's data callback. It returns the two ends of segment i: for i = 3 the values at points 3
// and 4. Row -1 gives node numbers, row 0 positions, rows 1 and up the scaled curves. A request
// outside these yields zeros, still with return value 1.
int Result_Diagram_Point(int row, int i, XYPlotSimple* r, double* first, double* second) {
    double a = 0, b = 0;
    // i must stay below last because i + 1 is read as well.
    if (r && i >= 0 && i < r->last) {
        if (row == -1) {
            // -1 stands for "no node" and remains when flag 0x20 is missing or the table is too
            // short.
            a = b = -1;
            const auto& table = Diagram_Frame_State().Node_Index_Table;
            if ((r->flags & 0x20) && static_cast<std::size_t>(i + 1) < table.size()) {
                a = table[static_cast<std::size_t>(i)];
                b = table[static_cast<std::size_t>(i + 1)];
            }
        } else if (row == 0 && r->x) {
            a = r->x[i];
            b = r->x[i + 1];
        } else if (row >= 1 && row <= std::min(r->curves, kMaxCurves) && r->curve[static_cast<std::size_t>(row - 1)]) {
            const double* d = r->curve[static_cast<std::size_t>(row - 1)];
            const std::ptrdiff_t s = r->stride[static_cast<std::size_t>(row - 1)];
            a = d[i * s] * r->factor;
            b = d[(i + 1) * s] * r->factor;
        }
    }
    if (first) *first = a;
    if (second) *second = b;
    return 1;
}

void Update_Node_Index_Table(const double* x, int point_count) {
    // Recomputed on every diagram: a table is never kept for other points.
    auto& table = Diagram_Frame_State().Node_Index_Table;
    // Points that match no bar end keep -1.
    table.assign(static_cast<std::size_t>(std::max(point_count, 0)), -1);
    if (!x) return;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    for (int p = 0; p < point_count; ++p) {
        const double v = x[p];
        // e counts the bars passed, so a bar's start is node e + 1 and its end e + 2. With bars 0
        // to 4 and 4 to 7, x = 0 gives node 1, x = 4 node 2 and x = 7 node 3, while x = 2 stays
        // -1.
        int e = 0;
        for (const auto& bar : bars) {
            const double start = bar->start_x, end = bar->start_x + bar->length;
            if (v - kNodeTolerance > end) {
                ++e;
                continue;
            }
            // Stopping here relies on the bars being listed by ascending start; in another order
            // later matches would be missed.
            if (start > v + kNodeTolerance) break;
            if (std::fabs(v - start) < kNodeTolerance) {
                table[static_cast<std::size_t>(p)] = e + 1;
                break;
            }
            if (std::fabs(v - end) < kNodeTolerance) {
                table[static_cast<std::size_t>(p)] = e + 2;
                break;
            }
            ++e;
        }
    }
}

// ---------------------------------------------------------------- bars

namespace {
// Callers divide nothing and call no accessor before this test, so an empty or unfinished record
// ends in a plain return.
bool bar_usable(const BarDiagram* r) {
    return r && r->accessor && r->point_count > 0 && r->values_per_point > 0;
}
}  // namespace

// Measures the diagram before it is drawn: the returned height reserves the space, and baseline
// and scale are meant for Draw_Bar_Diagram. An unusable record gives height 0, baseline 0 and
// scale 1.
int Layout_Bar_Diagram(BarDiagram* r, int* baseline, double* scale) {
    if (!bar_usable(r)) {
        if (baseline) *baseline = 0;
        if (scale) *scale = 1.0;
        return 0;
    }
    // The low 12 bits hold the bar type, the higher ones the option flags.
    const int type = r->flags & 0xfff;
    double lo = 0, hi = 0;
    // Both limits start at 0, so the baseline lies within the range. Only a minimum/maximum bar
    // takes its top from the second value.
    auto enter = [&](double v0, double v1) {
        lo = std::min(lo, v0);
        hi = std::max(hi, type == BAR_MINMAX ? v1 : v0);
    };
    for (int i = 0; i < r->point_count; ++i) {
        // Stacked values are drawn as one bar per point, so their sums have to be measured, not
        // the single values.
        if (r->flags & BAR_STACK) {
            double s0 = 0, s1 = 0;
            for (int j = 0; j < r->values_per_point; ++j) {
                double x = 0, v[2] = {0, 0};
                if (r->accessor(i, j, r, &x, v)) {
                    s0 += v[0];
                    s1 += v[1];
                }
            }
            enter(s0, s1);
        } else {
            for (int j = 0; j < r->values_per_point; ++j) {
                double x = 0, v[2] = {0, 0};
                if (r->accessor(i, j, r, &x, v)) enter(v[0], v[1]);
            }
        }
    }
    double s = 0;
    // With BAR_FIXED_SCALE a positive *scale is an input and is kept, which lets several diagrams
    // share one scale; otherwise it is overwritten.
    if ((r->flags & BAR_FIXED_SCALE) && scale && *scale > 0) {
        s = *scale;
    } else {
        s = Get_Load_Drawing_Scale() * Get_Scale_Factor(3);
        // Limits the bars to 100 pixels in all: scale 2 over a range of 80 would need 160, so it
        // drops to 100 / 80 = 1.25.
        if (hi > lo && std::trunc(s * (hi - lo)) > 100) s = 100.0 / (hi - lo);
    }
    // 25 pixels stay free above the highest bar and 33 below the lowest. For hi 60, lo -20 and
    // scale 1.25 the baseline is 75 + 25 = 100 and the height 33 + 25 + 100 = 158.
    const int base = static_cast<int>(std::trunc(hi * s + 25));
    const int height = static_cast<int>(std::trunc(33 - lo * s + base));
    if (baseline) *baseline = base;
    if (scale) *scale = s;
    r->baseline = base;
    r->scale = s;
    return height;
}

// Draws one bar from baseline y to its value, with outline and label. v must hold two values even
// for types that draw only the first, as the trace records both.
void Draw_Value_Bar(int type, int x, int y, const double* v, double scale, int decimals) {
    ensure_colours();
    const DiagramFrameState& s = Diagram_Frame_State();
    DiagramTrace& t = Diagram_Trace();
    DiagramTraceBar* trace = nullptr;
    if (t.on) {
        t.bars.push_back({type, x, y, v[0], v[1], scale, decimals, {}, {}});
        // The pointer stays valid because nothing else is added to the bar list during this call.
        trace = &t.bars.back();
    }
    // Rows count downwards, so positive values go up: y 100, scale 2 and value 10 end at row 80.
    auto end_of = [&](double value) { return static_cast<int>(std::trunc(y - scale * value)); };
    auto bar = [&](double value, int fill, bool pattern) {
        const int e = end_of(value);
        if (trace) trace->ends.push_back(e);
        pxFgc(fill);
        if (pattern) {
            static const std::array<std::uint32_t, 16> halftone = [] {
                // Neighbouring rows have their bits shifted by one, which gives a checkerboard; it
                // is built on the first patterned bar and reused.
                std::array<std::uint32_t, 16> p{};
                for (std::size_t k = 0; k < 16; ++k) p[k] = (k & 1) ? 0xAAAAAAAAu : 0x55555555u;
                return p;
            }();
            pxSUFA(std::span<const std::uint32_t, 16>(halftone));
            pxSFA(1);
        }
        // A negative value ends below the baseline, so the two rows are put in order for the
        // rectangle.
        pxRotRect(x - 4, std::min(y, e), x + 4, std::max(y, e));
        // The pattern is switched off again at once, or later fills would be patterned too.
        if (pattern) pxSFA(0);
        pxFgc(s.black);
        pxRotLine(x - 4, y, x + 4, y);
        pxRotLine(x + 4, y, x + 4, e);
        pxRotLine(x + 4, e, x - 4, e);
        pxRotLine(x - 4, e, x - 4, y);
    };
    auto label = [&](double value) {
        if (trace) trace->labels.push_back(value);
        int lx = x, ly = end_of(value);
        pxRotate(&lx, &ly);
        // Alignment 226 makes the number stand on a positive bar's end, 202 makes it hang below a
        // negative one. Position and alignment are turned together to suit a rotated view.
        const int align = pxRotTextAlign(value >= 0 ? 226 : 202, 1);
        Draw_Aligned_Float(lx, ly, value, 864, 8, decimals, decimals, s.black, s.yellow, align);
    };
    if (type == BAR_MINMAX) {
        const double m = v[0], M = v[1];
        // Order matters: with 4 and 10 the blue bar covers 0 to 10, then the patterned one covers
        // 0 to 4, leaving the span between minimum and maximum in colour. The minimum gets no
        // label here.
        if (m >= 0) {
            bar(M, s.blue, false);
            if (M > 0.005) label(M);
            bar(m, s.white, true);
        } else {
            // For -10 and -4 the red bar runs down to -10 and the pattern then covers it as far as
            // -4. For -10 and 6 the two bars lie on opposite sides of the baseline, so both stay
            // coloured and labelled.
            bar(m, s.red, false);
            if (m < -0.005) label(m);
            bar(M, M < 0 ? s.white : s.blue, M < 0);
            if (M > 0.005) label(M);
        }
        return;
    }
    const double value = v[0];
    bar(value, type == BAR_UTILISATION ? s.type3 : (value >= 0 ? s.blue : s.red), false);
    // Values up to 0.005 in size get their bar but no number.
    if (std::fabs(value) > 0.005) label(value);
}

// Expects the baseline and scale from Layout_Bar_Diagram for the same record; it does not read the
// copies stored there.
void Draw_Bar_Diagram(int x0, int y0, int x1, int y1, BarDiagram* r, int baseline, double scale) {
    if (!(Diagram_Beam_Length() > 0) || !bar_usable(r)) return;
    // Band and end labels use the unrotated corners, so both come before the rotation.
    Set_Diagram_Band(x0, x1);
    Draw_Bar_End_Labels(x0, y0, x1, y1, r->title, r->subtitle);
    pxInvRotateRect(&x0, &y0, &x1, &y1);
    const int y = y0 + baseline;
    const int type = r->flags & 0xfff;
    Pop_RFont(FONT_SMALL2);
    const int decimals = (r->flags & BAR_OWN_DECIMALS) ? r->decimals : 3;
    double v[2] = {0, 0};
    for (int i = 0; i < r->point_count; ++i) {
        if (r->flags & BAR_STACK) {
            double s0 = 0, s1 = 0, x = 0, at = 0;
            bool any = false;
            for (int j = 0; j < r->values_per_point; ++j) {
                double w[2] = {0, 0};
                if (r->accessor(i, j, r, &x, w)) {
                    s0 += w[0];
                    s1 += w[1];
                    at = x;
                    any = true;
                }
            }
            // A point whose sums are both 0, or for which the accessor accepted nothing, gets no
            // bar. The bar stands at the position of the last accepted value.
            if (any && (s0 != 0 || s1 != 0)) {
                const double sums[2] = {s0, s1};
                Draw_Value_Bar(type, Diagram_X_To_Pixel(at), y, sums, scale, decimals);
            }
            continue;
        }
        for (int j = 0; j < r->values_per_point; ++j) {
            double x = 0;
            if (r->accessor(i, j, r, &x, v) && (v[0] != 0 || v[1] != 0))
                Draw_Value_Bar(type, Diagram_X_To_Pixel(x), y, v, scale, decimals);
        }
    }
    Push_RFont();
    pxFgc(BLACK_CI);
    // The beam's line and the ticks at the bar starts come last, so the value bars do not cover
    // them.
    const auto& bars = Bar_List_State().Beam_Bar_List;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const BeamBar* b = bars[k].get();
        const int xa = Diagram_X_To_Pixel(b->start_x);
        if (k + 1 < bars.size()) pxRotLine(xa, y, Diagram_X_To_Pixel(b->start_x + b->length), y);
        pxRotLine(xa, y - 2, xa, y + 2);
    }
}

// Adds up what the diagram shows over its points: for column j alone, or with BAR_STACK over all
// columns, where j is ignored. The second sum stays 0 unless the type is BAR_MINMAX.
void Sum_Bar_Diagram(const BarDiagram* r, int j, double* sums) {
    if (!r || !sums) return;
    sums[0] = sums[1] = 0;
    if (!r->accessor) return;
    const int type = r->flags & 0xfff;
    // The accessor takes a non-const record; the cast holds as long as accessors leave it
    // unchanged.
    auto* rec = const_cast<BarDiagram*>(r);
    for (int i = 0; i < r->point_count; ++i) {
        const int from = (r->flags & BAR_STACK) ? 0 : j;
        const int to = (r->flags & BAR_STACK) ? r->values_per_point : j + 1;
        for (int k = from; k < to; ++k) {
            double x = 0, v[2] = {0, 0};
            if (!r->accessor(i, k, rec, &x, v)) continue;
            sums[0] += v[0];
            if (type == BAR_MINMAX) sums[1] += v[1];
        }
    }
}

// ---- curves of a result record, strided ranges and the print form --------------------

int Draw_Result_Set_Curves(const ResultSetCurves* set, int row, int x0, int y0, int x1, int y1, int flags,
                           const char* title, const char* unit, int curve_count, const int* offsets, double factor,
                           double extra_min, double extra_max) {
    auto curves = result_set_curves(set, row, curve_count, offsets);
    // A record that has positions but no matching curve still passes its points on, so that the
    // frame gets its node numbers.
    const bool usable = !curves.empty() || (set && set->x);
    return draw_curves(x0, y0, x1, y1, flags, title, unit, std::move(curves), usable && set ? set->points : 0,
                       set ? set->x : nullptr, factor, extra_min, extra_max);
}

// Uses the same curve selection as Draw_Result_Set_Curves; a null record gives 0 to 0.
void Get_Result_Set_Curves_Range(const ResultSetCurves* set, int row, int curve_count, const int* offsets,
                                 double factor, double* minimum, double* maximum) {
    curves_range(result_set_curves(set, row, curve_count, offsets), set ? std::max(set->points, 0) : 0, factor,
                 minimum, maximum);
}

// Treats offsets, strides and null arrays as array_curves does, but takes strides and offsets
// ahead of the arrays, so arguments cannot be copied over from Get_Array_Curves_Range.
void Get_Strided_Curves_Range(int curve_count, int point_count, const int* strides, const int* offsets,
                              const double* const* arrays, double factor, double* minimum, double* maximum) {
    std::vector<CurveSpec> curves;
    if (arrays)
        for (int k = 0; k < std::max(curve_count, 0); ++k)
            if (arrays[k])
                curves.push_back({arrays[k] + (offsets ? std::max(offsets[k], 0) : 0),
                                  strides ? std::max(strides[k], 0) : 1});
    curves_range(curves, std::max(point_count, 0), factor, minimum, maximum);
}

void Print_Array_Plot_Header(std::FILE* target, int flags, int point_count, const double* x, int a, int b) {
    print_header(target, flags, point_count, x, a, b);
}

// Passes 0 and 0 as extra range, so each plot is scaled by its own curves;
// Print_Array_Curves_Ranged is the form for plots that must share a scale.
void Print_Array_Curves(std::FILE* target, int flags, int caller, int curve_count, int point_count, const double* x,
                        const double* const* arrays, const int* offsets, const int* strides, double factor) {
    print_frame(target, flags, caller, array_curves(curve_count, arrays, offsets, strides), point_count, x, factor, 0,
                0);
}

void Print_Array_Curves_Ranged(std::FILE* target, int flags, int caller, int curve_count, int point_count,
                               const double* x, const double* const* arrays, const int* offsets, const int* strides,
                               double factor, double extra_min, double extra_max) {
    print_frame(target, flags, caller, array_curves(curve_count, arrays, offsets, strides), point_count, x, factor,
                extra_min, extra_max);
}

// Takes the positions from the same block as Print_View_Result_Curves, so header and curves agree
// as long as the view does not change between the two calls.
void Print_View_Plot_Header(std::FILE* target, int flags, int a, int b) {
    ViewResultBlock block;
    const bool have = Get_View_Result_Block(block);
    print_header(target, flags, have ? block.points : 0, have ? block.x : nullptr, a, b);
}

// Print counterpart of Draw_View_Result_Curves: arrays passed in must cover the block's points,
// and without a block an empty frame is printed.
void Print_View_Result_Curves(std::FILE* target, int flags, int caller, int curve_count, const double* const* arrays,
                              const int* offsets, const int* strides, double factor, double extra_min,
                              double extra_max) {
    ViewResultBlock block;
    bool have = false;
    auto curves = view_curves(curve_count, arrays, offsets, strides, block, have);
    print_frame(target, flags, caller, std::move(curves), have ? block.points : 0, have ? block.x : nullptr, factor,
                extra_min, extra_max);
}
