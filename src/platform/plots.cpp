// The simple XY plot of result curves, the ruler along a drawing, and the
// colour settings of picture and contour drawing.

#include "platform/plots.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/screen.h"

namespace {

// Settings shared by the XY plot and the ruler, held once behind P(). The Set_ functions only
// store values here; drawXYPlotSimpleFrame and Draw_Lineal read them when they draw, so settings
// must come before the drawing call. The zero viewport makes Draw_Lineal return at once until
// Set_Lineal_Viewport has run, and a negative ruler colour means the default white or black.
struct PlotState {
    XYPlotColours colours;
    bool colours_set = false;
    int lineal_type = 15;
    int lineal_bg = -1, lineal_fg = -1;
    int band = 17, vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    LinealToPixel x_to_pixel = nullptr, y_to_pixel = nullptr;
    LinealToWorld pixel_to_x = nullptr, pixel_to_y = nullptr;
    std::array<int, 7> rpc{};
};

PlotState& P() {
    static PlotState s;
    return s;
}

// Resolves the default colours at the first request rather than at program start, because
// Nearest_Color_Index needs the screen's palette and may set up the screen. The slots found are
// then kept.
const XYPlotColours& plot_colours() {
    auto& s = P();
    if (!s.colours_set) {
        s.colours.colours = {BLUE_CI, RED_CI, GREEN_CI, Nearest_Color_Index(255, 128, 0), Nearest_Color_Index(128, 0, 128),
                             BLACK_CI, DGREY_CI, Nearest_Color_Index(160, 160, 160)};
        s.colours_set = true;
    }
    return s.colours;
}

}  // namespace

// A frame more than 18 pixels high gets the inset of 3; a lower one gets 0, so that the insets do
// not eat up the room for the curves.
int XY_Plot_Inset(const XYPlotSimple& r) { return r.bottom - r.top > 6 * XY_PLOT_INSET ? XY_PLOT_INSET : 0; }

void drawXYPlotSimpleFrame(XYPlotSimple* r) {
    if (!r || r->right <= r->left || r->bottom <= r->top) return;
    const auto& c = plot_colours().colours;
    const int saved = pxQFgc();
    const double length = r->length > 0 ? r->length : 1.0;
    // Zero is always taken into the value range, so the zero line falls inside the frame. Limits
    // of 2 and 5 become 0 and 5.
    double vmin = std::min<double>(r->vmin, 0.0), vmax = std::max<double>(r->vmax, 0.0);
    // Written as a negated comparison so that NaN limits also end in the default range. It keeps
    // the division in py away from zero.
    if (!(vmax > vmin)) { vmin = -0.1; vmax = 0.1; }
    // With length 10 and a frame from 100 to 300, x = 2.5 lands on 100 + 50 = 150.
    auto px = [&](double x) { return r->left + static_cast<int>(std::lround((x / length) * (r->right - r->left))); };
    // Values grow upwards, from the inset above the bottom line to the
    // inset below the top line.
    const int inset = XY_Plot_Inset(*r), low = r->bottom - inset, high = r->top + inset;
    auto py = [&](double v) { return low - static_cast<int>(std::lround((v - vmin) / (vmax - vmin) * (low - high))); };
    pxFgc(c[5]);
    pxLine(r->left, r->top, r->right, r->top);
    pxLine(r->left, r->bottom, r->right, r->bottom);
    pxLine(r->left, r->top, r->left, r->bottom);
    pxLine(r->right, r->top, r->right, r->bottom);
    const int zero = py(0.0);
    pxFgc(c[6]);
    pxLine(r->left, zero, r->right, zero);
    // Without a callback the frame and zero line still appear; the colour is put back on this exit
    // as on the last one.
    if (!r->data) {
        pxFgc(saved);
        return;
    }
    const int segments = std::clamp(r->last, 0, 1000000);
    // At most five curves, since curve k takes colour k - 1 and the entries from index 5 on belong
    // to the frame, zero line and ticks.
    const int curves = std::clamp(r->curves, 0, 5);
    for (int i = 0; i < segments; ++i) {
        double x0 = 0, x1 = 0;
        r->data(0, i, r, &x0, &x1);
        if (r->flags & 0x20) {
            double n0 = -1, n1 = -1;
            r->data(-1, i, r, &n0, &n1);
            pxFgc(c[7]);
            // Only node numbers from 1 up get a tick, so the preset -1 stays unmarked if the
            // callback leaves it alone.
            if (n0 >= 1) pxLine(px(x0), zero - 3, px(x0), zero + 3);
            if (n1 >= 1) pxLine(px(x1), zero - 3, px(x1), zero + 3);
        }
        for (int k = 1; k <= curves; ++k) {
            double v0 = 0, v1 = 0;
            r->data(k, i, r, &v0, &v1);
            // A segment with a NaN or infinite end is left out, which shows as a gap; std::lround
            // has no usable result for such values.
            if (!std::isfinite(v0) || !std::isfinite(v1)) continue;
            pxFgc(c[static_cast<std::size_t>(k - 1)]);
            pxLine(px(x0), py(std::clamp(v0, vmin, vmax)), px(x1), py(std::clamp(v1, vmin, vmax)));
        }
    }
    pxFgc(saved);
}

void printXYPlotSimpleHeader(std::FILE*, XYPlotSimple*, int, int, float, float, int, int) {}
void printXYPlotSimpleFrame(std::FILE*, XYPlotSimple*, int) {}

void getXYPlotColours(XYPlotColours* colours) {
    if (colours) *colours = plot_colours();
}

void setXYPlotColours(const XYPlotColours* colours) {
    if (!colours) return;
    // Called for its side effect: it sets colours_set. Otherwise the first later read would fill
    // in the defaults over the caller's colours.
    plot_colours();
    P().colours = *colours;
}

void Set_Lineal_Type(int type) { P().lineal_type = type; }

void Set_Lineal_Color(int background, int marks, int) {
    P().lineal_bg = background;
    P().lineal_fg = marks;
}

void Set_Lineal_Viewport(int band, int x1, int y1, int x2, int y2) {
    auto& s = P();
    s.band = std::clamp(band, 8, 64);
    s.vx1 = std::min(x1, x2); s.vx2 = std::max(x1, x2);
    s.vy1 = std::min(y1, y2); s.vy2 = std::max(y1, y2);
}

void Set_Lineal_Transform(LinealToPixel x_to_pixel, LinealToPixel y_to_pixel, LinealToWorld pixel_to_x,
                          LinealToWorld pixel_to_y) {
    auto& s = P();
    s.x_to_pixel = x_to_pixel;
    s.y_to_pixel = y_to_pixel;
    s.pixel_to_x = pixel_to_x;
    s.pixel_to_y = pixel_to_y;
}

namespace {
// One ruler band along [p1, p2] (pixels) of one axis.
void ruler(bool horizontal, int p1, int p2, int band_lo, int band_hi, LinealToPixel to_pixel, LinealToWorld to_world,
           bool marks_at_high_edge) {
    const auto& s = P();
    pxFgc(s.lineal_bg >= 0 ? s.lineal_bg : WHITE_CI);
    if (horizontal) pxRect(p1, band_lo, p2, band_hi);
    else pxRect(band_lo, p1, band_hi, p2);
    if (!to_pixel || !to_world) return;
    double a = to_world(p1), b = to_world(p2);
    if (a > b) std::swap(a, b);
    // About one division for each 50 pixels: a band 400 pixels long asks for 8, a very short one
    // still for 1.
    const int divisions = std::max(1, std::abs(p2 - p1) / 50);
    const double step = calcNumberStep(a, b, divisions);
    if (!(step > 0)) return;
    char format[30];
    numberFormat(a, b, 0, 0, 3, 3, format, sizeof format);
    pxFgc(s.lineal_fg >= 0 ? s.lineal_fg : BLACK_CI);
    // The first multiple of step at or above a: with a = -3 and step = 2, ceil(-1.5) * 2 = -2.
    const double first = std::ceil(a / step) * step;
    for (int k = 0; k < 1000; ++k) {
        // Computed from k each time instead of adding step repeatedly, so rounding errors do not
        // pile up. The small tolerance in the next line keeps a last mark that rounding pushed
        // just past b.
        const double v = first + k * step;
        if (v > b + step * 1e-9) break;
        const int p = to_pixel(v);
        const int edge = marks_at_high_edge ? band_hi : band_lo;
        const int tip = marks_at_high_edge ? band_hi - 5 : band_lo + 5;
        if (horizontal) pxLine(p, edge, p, tip);
        else pxLine(edge, p, tip, p);
        // A value that should be zero but carries a rounding remainder is set to 0.0, so that no
        // tiny or negative zero is labelled.
        const char* label = formatNumberFormat(format, std::fabs(v) < step * 1e-9 ? 0.0 : v, 0);
        // Pop_RFont saves the current font and switches to the small one; Push_RFont below brings
        // the old one back. The two must stay paired.
        Pop_RFont(FONT_SMALL2);
        if (horizontal) pxBTxt(p, (band_lo + band_hi) / 2, p, (band_lo + band_hi) / 2, label, -1, 2 | 16);
        else pxBTxt((band_lo + band_hi) / 2, p, (band_lo + band_hi) / 2, p, label, -1, 2 | 16 | 256);
        Push_RFont();
    }
}
}  // namespace

void Draw_Lineal() {
    const auto& s = P();
    if (s.vx2 <= s.vx1 || s.vy2 <= s.vy1) return;
    const int saved = pxQFgc();
    const int w = s.band;
    // The bands lie just outside the viewport: with vy1 = 100 and a band of 17 the top ruler
    // covers rows 83 to 99. The last argument starts the marks at the edge that touches the
    // drawing.
    if (s.lineal_type & 1) ruler(true, s.vx1, s.vx2, s.vy1 - w, s.vy1 - 1, s.x_to_pixel, s.pixel_to_x, true);
    if (s.lineal_type & 4) ruler(true, s.vx1, s.vx2, s.vy2 + 1, s.vy2 + w, s.x_to_pixel, s.pixel_to_x, false);
    if (s.lineal_type & 2) ruler(false, s.vy1, s.vy2, s.vx1 - w, s.vx1 - 1, s.y_to_pixel, s.pixel_to_y, true);
    if (s.lineal_type & 8) ruler(false, s.vy1, s.vy2, s.vx2 + 1, s.vx2 + w, s.y_to_pixel, s.pixel_to_y, false);
    pxFgc(saved);
}

void Set_RPC_Color(int a, int b, int c, int d, int e, int f, int g) { P().rpc = {a, b, c, d, e, f, g}; }

void pxSCnt(int, int, const double*, int, const int*, int) {}
