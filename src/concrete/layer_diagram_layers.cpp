// The layer diagram's drawing of one layer array: the ordinates of a
// column's layers on one side of its zero line as areas, with their labels,
// the runs of equal sign, the steps and kinks, and bolts for layers without
// values.
#include "concrete/layer_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/numeric.h"
#include "concrete/layer_diagram_ordinates.h"
#include "geometry/point_array.h"
#include "printlist/kav_plot.h"
#include "platform/screen.h"

using layer_ordinates::primary_pair;
using layer_ordinates::set_black;
using layer_ordinates::value_or_zero;

// Plots the bolt outline with its first point, the local origin, at (x, y). The two sides get
// opposite quarter turns, so the symbols mirror each other across the zero line.
void Plot_Bolt_Symbol(int side, double x, double y, double ux, double uy) {
    std::array<double, 7> px{0, 10, 5, 11, 5, 0, 4};
    std::array<double, 7> py{0, 11.5, 11.5, 20, 20, 9, 9};
    // The turn comes before the scaling because ux and uy may differ; turning already scaled
    // points would distort the shape. A local length of 20 ends up as 20 * 0.02 = 0.4 of a ux or
    // uy.
    Transform_Points_To_Local(px, py, 0, 0, side == 1 ? std::numbers::pi / 2 : -std::numbers::pi / 2, 1.0);
    for (std::size_t i = 0; i < px.size(); ++i) {
        px[i] = x + px[i] * 0.02 * ux;
        py[i] = y + py[i] * 0.02 * uy;
    }
    Plot_Open_Group();
    Plot_Set_Pen(0);
    Plot_Area_If_Enabled(7, px, py);
    Plot_Polyline(7, px, py);
    Plot_Close_Group();
}

namespace {

// One line colour and one band colour for each sign of the ordinate; the band colour is used only
// where a second pair is drawn.
struct Colours {
    int pos_line, pos_band, neg_line, neg_band;   // packed RGB
};

int packed_of_palette(int index) {
    int r = 0, g = 0, b = 0;
    pxQCR(index, &r, &g, &b);
    return Plot_Make_RGB(r, g, b);
}

// Picks the colours in three steps. The brown modes win over colours_on, then colours_on chooses
// between black and blue/red, and last any palette index of the column that is not negative
// replaces its single entry. These replacements therefore also apply to brown and black diagrams.
Colours scheme(const LayerDrawParams& p) {
    const bool brown = p.mode == 1 || p.mode == 2 || p.mode == 6 || p.mode == 7;
    Colours c{};
    if (brown) {
        c = {Plot_Make_RGB(200, 80, 40), Plot_Make_RGB(200, 80, 40), Plot_Make_RGB(166, 117, 68),
             Plot_Make_RGB(166, 117, 68)};
    } else if (p.colours_on == 0) {
        const int black = Plot_Make_RGB(0, 0, 0);
        c = {black, black, black, black};
    } else {
        c = {Plot_Make_RGB(0, 0, 255), Plot_Make_RGB(100, 100, 255), Plot_Make_RGB(255, 0, 0),
             Plot_Make_RGB(255, 100, 100)};
    }
    const auto& col = *p.column;
    if (col.colour_pos_line >= 0) c.pos_line = packed_of_palette(col.colour_pos_line);
    if (col.colour_neg_line >= 0) c.neg_line = packed_of_palette(col.colour_neg_line);
    if (col.colour_pos_band >= 0) c.pos_band = packed_of_palette(col.colour_pos_band);
    if (col.colour_neg_band >= 0) c.neg_band = packed_of_palette(col.colour_neg_band);
    return c;
}

// Sets fill and line together, because an area and the edge drawn along it are meant to share one
// colour.
void colour(int packed) {
    Plot_Set_Fill_Colour_Shaded(packed);
    Plot_Set_Line_Colour_Shaded(packed);
}

// Four decimals decide the sign of an ordinate, so 0.00004 counts as zero and opens neither an
// area nor a run. The coarser r2 decides whether two depths or two ordinates are the same.
double r4(double x) { return Round_To_Decimals(x, 4); }
double r2(double x) { return Round_To_Decimals(x, 2); }

// Depths are those after clipping, and the ordinates already carry the column's factor; label()
// divides it out again.
struct DrawnLayer {
    double zt, zb, ot, ob;   // scaled primary ordinates
};

// A stretch of depth over which the ordinate keeps its sign. The extreme is a scaled ordinate, pos
// is its depth below first_top, and sign stays 0 until the first ordinate that does not round to
// zero.
struct Run {
    double height = 0, extreme = 0, pos = 0;
    int sign = 0;
};

// The part of an ordinate edge (top ot at zt, bottom ob at zb) on one side of
// zero as a polygon against the zero line x0; empty when that side has none.
void signed_polygon(double x0, double d, double zt, double zb, double ot, double ob, bool negative,
                    std::vector<double>& px, std::vector<double>& py) {
    // The caller's vectors are reused from call to call, so they are emptied first; an empty
    // result is how callers learn that this side has no area.
    px.clear();
    py.clear();
    auto in = [negative](double o) { return negative ? r4(o) < 0 : r4(o) > 0; };
    const bool t_in = in(ot), b_in = in(ob);
    if (!t_in && !b_in) return;
    if (t_in && b_in) {
        px = {x0, x0 + d * ot, x0 + d * ob, x0};
        py = {zt, zt, zb, zb};
        return;
    }
    // Zero crossing by straight interpolation. With ot = 3 at depth 0 and ob = -1 at depth 4, z0 =
    // 0 + 4 * 3 / 4 = 3, so the positive triangle covers 0 to 3 and the negative one 3 to 4.
    const double z0 = std::fabs(ot - ob) > 0 ? zt + (zb - zt) * ot / (ot - ob) : zt;
    // The order of the points matters to edge_of: the ordinate has index 1 in the upper triangle
    // and index 2 in the lower one, and the crossing is then at index 2 or 0.
    if (t_in) {
        px = {x0, x0 + d * ot, x0};
        py = {zt, zt, z0};
    } else {
        px = {x0, x0, x0 + d * ob};
        py = {z0, zb, zb};
    }
}

void edge_of(const std::vector<double>& px, const std::vector<double>& py, double x0) {
    // The ordinate edge: the points of the polygon off the zero line.
    std::vector<std::size_t> off;
    // The exact comparison works because signed_polygon stores x0 itself in the points on the zero
    // line, without calculating with it.
    for (std::size_t i = 0; i < px.size(); ++i)
        if (px[i] != x0) off.push_back(i);
    if (off.size() == 2) Plot_Line(px[off[0]], py[off[0]], px[off[1]], py[off[1]]);
    if (off.size() == 1) {
        // A triangle: the edge runs from the ordinate to the zero point.
        const std::size_t k = off[0];
        // Chooses the crossing point and not the corner at the layer's boundary, so that the line
        // follows the sloping edge of the triangle.
        const std::size_t zero = k == 1 ? 2 : 0;
        Plot_Line(px[k], py[k], px[zero], py[zero]);
    }
}

// The drawing of one layer array: the column's layers on one side of the
// zero line, with the runs of equal sign, the steps and kinks it labels, and
// the layer drawn before the current one.
class LayerArrayDrawing {
  public:
    // Keeps references to p and to the layers and style it points to, so they must be non-null and
    // outlive this object. The members are initialised in the order of their declaration, and the
    // later ones read p, s and d, so those have to stay declared first.
    explicit LayerArrayDrawing(const LayerDrawParams& p_)
        : p(p_), layers(*p_.layers), s(*p_.style), d(p_.side == 0 ? -1 : 1), x_label(p_.x0 + d * (p_.extent + p_.lw)),
          dy(p_.uy / 15), col(scheme(p_)),
          line_pen(p.line_pen >= 0 ? p.line_pen : p.mode == 2 ? 12 : (p.mode == 0 || p.mode < 1 || p.mode > 7) ? 19 : 32),
          band_pen(p.band_pen >= 0 ? p.band_pen : (p.mode == 3 || p.mode == 5) ? 29 : 11),
          distribution(p.mode == 0 || p.mode == 3 || p.mode == 5), with_second(p.second_pair != 0 || p.mode == 5),
          vtop(s.depth_direction == 2 ? 0 : 2), vbottom(s.depth_direction == 2 ? 2 : 0), hcode(p.side == 0 ? 3 : 1),
          first_top(layers.empty() ? 0 : layers.front().z_top()) {
        // Builds the number format once, for example "%.1f" for one decimal. The clamp keeps the
        // text within the array and the precision from going negative.
        std::snprintf(format, sizeof format, "%%.%df", std::clamp(p.decimals, 0, 12));
    }

    // Takes the layers from top to bottom. Remember_Layer has to come last, since the labels and
    // joins compare the current layer with the previous one, and Label_Layer recognises the first
    // layer by drawn still being empty. Layers without values get bolts and are not remembered, so
    // the next layer with values is compared with the last one that had some.
    int Draw() {
        for (std::size_t k = 0; k < layers.size(); ++k) {
            if (!Take_Layer(k)) continue;
            if (is_null) {
                Draw_Bolts();
                continue;
            }
            Add_To_Runs();
            Draw_Areas();
            Label_Layer();
            Join_Previous();
            Remember_Layer();
        }
        if (drawn.empty()) return 0;
        if (!Last_Bottom()) return 0;
        Finishing_Labels();
        return 0;
    }

  private:
    // A bend in the distribution: the change of slope in drawn proportions, its depth and the
    // scaled ordinate there.
    struct Kink {
        double size, depth, value;
    };

    const LayerDrawParams& p;
    const std::vector<LayerDiagramLayer>& layers;
    const LayerDiagramStyle& s;
    const double d;
    const double x_label;
    const double dy;
    const Colours col;
    const int line_pen;
    const int band_pen;
    const bool distribution;
    const bool with_second;
    const int vtop, vbottom;
    const int hcode;
    char format[16];

    std::vector<Run> runs;
    // Depths that already carry labels. The list labelled stops a run's extreme from being written
    // twice, while steps goes into the spacing check for kinks.
    std::vector<double> steps, labelled;
    std::vector<Kink> kinks;
    std::vector<DrawnLayer> drawn;
    double first_top;
    bool have_prev = false;
    // The layer above for steps and joins. It can differ from drawn.back(), because a layer of
    // zero height does not replace it.
    DrawnLayer prev{};
    double prev_sb = 0;
    // Working polygon, overwritten by each signed_polygon call; Draw_Areas copies what it needs
    // later.
    std::vector<double> px, py;

    // The current layer: its index, depths and scaled ordinates of both
    // pairs, clipped to the drawn depth range.
    std::size_t i = 0;
    bool is_null = false;
    double zt = 0, zb = 0, ot = 0, ob = 0, st_ = 0, sb_ = 0;
    double height = 0;

    // Divides by the factor so that the text shows the column's own value and not the drawn
    // length.
    void label(double y, int vcode, double scaled) {
        Plot_Text_Rotated_Aligned(x_label, y, vcode, hcode, format, scaled / p.factor);
    }
    void leader(double z) { Plot_Line(p.x0, z, x_label, z); }

    void run_add(double height, double o, double z_of_o) {
        const int sign = r4(o) < 0 ? -1 : r4(o) > 0 ? 1 : 0;
        // A new run opens only between two ordinates of opposite, non-zero sign; a zero joins the
        // current run. The sequence 5, 0, -3 gives one run with 5 and 0 and a second one with -3.
        if (runs.empty() || (sign != 0 && runs.back().sign != 0 && sign != runs.back().sign)) runs.push_back({});
        Run& r = runs.back();
        // A run that began with zeros takes the sign of the first ordinate that has one.
        if (r.sign == 0) r.sign = sign;
        r.height += height;
        // The strict comparison keeps the uppermost of several equally large ordinates, so a
        // constant stretch is labelled at its top.
        if (std::fabs(o) > std::fabs(r.extreme)) {
            r.extreme = o;
            r.pos = z_of_o - first_top;
        }
    }

    // The layer's values; false when it lies outside the drawn depth range.
    bool Take_Layer(std::size_t index) {
        // Loads one layer into the members that the other steps read, so it has to run before
        // them. It also returns true for a layer without values, with is_null set and its depths
        // clipped, since the bolts need those depths.
        i = index;
        const auto& l = layers[i];
        auto [rt, rb] = primary_pair(l, p.mode, p.null_value);
        // Tested on the raw values, because multiplying by the factor would make the null value
        // unrecognisable.
        is_null = rt == p.null_value || rb == p.null_value;
        zt = l.z_top();
        zb = l.z_bottom();
        ot = is_null ? 0 : rt * p.factor;
        ob = is_null ? 0 : rb * p.factor;
        // Without a second pair these copy the primary ordinates, so the minimum and maximum in
        // Draw_Areas coincide.
        st_ = with_second ? value_or_zero(l.slot[LAYER_PAIR_B], p.null_value) * p.factor : ot;
        sb_ = with_second ? value_or_zero(l.slot[LAYER_PAIR_B + 1], p.null_value) * p.factor : ob;
        // Clipping to the drawn depth range.
        if (zb < s.z_min || zt > s.z_max) return false;
        // Both ends interpolated on the layer's own ordinates, so that a
        // layer cut at both range limits keeps its straight distribution.
        const double height0 = zb - zt;
        const double ot0 = ot, ob0 = ob, st0 = st_, sb0 = sb_;
        // Measures from the layer's own top, as zt may already have been moved. For a layer from 0
        // to 4 with ordinates 0 to 8 and a range of 1 to 3, the clipped ordinates are 2 and 6;
        // using the changed top ordinate 2 for the lower end would give 2 + 6 * 3 / 4 = 6.5.
        auto at = [&](double z, double a, double b) { return height0 > 0 ? a + (b - a) * (z - l.z_top()) / height0 : a; };
        if (zt < s.z_min) {
            ot = at(s.z_min, ot0, ob0);
            st_ = at(s.z_min, st0, sb0);
            zt = s.z_min;
        }
        if (zb > s.z_max) {
            ob = at(s.z_max, ot0, ob0);
            sb_ = at(s.z_max, st0, sb0);
            zb = s.z_max;
        }
        // Overwritten until a layer with values has been drawn, so it ends up as the clipped top
        // of that layer, from which the positions of the runs are measured.
        if (drawn.empty()) first_top = zt;
        height = zb - zt;
        return true;
    }

    // A layer without values: bolts along its height.
    void Draw_Bolts() {
        // About three symbols per uy of height and at least one, plus the closing one at the
        // bottom: a height of 2 * uy gives 6 + 1 = 7.
        const int nb = std::max(1, static_cast<int>(std::lround(3 * height / p.uy)));
        for (int k = 0; k < nb; ++k) Plot_Bolt_Symbol(p.side, p.x0, zt + k * height / nb, p.ux, p.uy);
        Plot_Bolt_Symbol(p.side, p.x0, zb, p.ux, p.uy);
    }

    void Add_To_Runs() {
        // Runs of equal sign; a sign change inside the layer closes the run
        // at the interpolated zero depth.
        if (r4(ot) * r4(ob) < 0) {
            // With ot = 3, ob = -1, zt = 0 and a height of 4, the crossing lies at 3: the first
            // run gains 3 and the second gets the remaining 1.
            const double z0 = zt + height * ot / (ot - ob);
            run_add(z0 - zt, ot, zt);
            // The opposite sign makes this call open a new run, so runs.back() in the next line is
            // already the lower one.
            run_add(0, ob, zb);
            runs.back().height += zb - z0;
        } else {
            // The top is entered without height, so that a change of sign between two layers opens
            // its run there. If the top is zero it stays with the run above, and the bottom then
            // opens a new run with the full height.
            run_add(0, ot, zt);
            run_add(height, ob, zb);
        }
    }

    // The layer's areas on either side of zero, and the mark of the minimum
    // pressure in the last of them where the minimum governs.
    void Draw_Areas() {
        const auto& l = layers[i];
        // Areas.
        Plot_Open_Group();
        // Sorting the two pairs at each end makes the drawing independent of which of them is
        // larger.
        const double lo_t = std::min(ot, st_), lo_b = std::min(ob, sb_);
        const double hi_t = std::max(ot, st_), hi_b = std::max(ob, sb_);
        std::vector<double> last_x, last_y;
        // One side of zero: the area out to the first bounds in the line's
        // colour, then, with the second pair, the band out to the second.
        auto side = [&](double t1, double b1, double t2, double b2, bool negative, int line_colour, int band_colour) {
            signed_polygon(p.x0, d, zt, zb, t1, b1, negative, px, py);
            if (px.empty()) return;
            Plot_Set_Pen(line_pen);
            colour(line_colour);
            Plot_Area_If_Enabled(static_cast<int>(px.size()), px, py);
            edge_of(px, py, p.x0);
            last_x = px;
            last_y = py;
            signed_polygon(p.x0, d, zt, zb, t2, b2, negative, px, py);
            // Returning here leaves last_x and last_y on the first area, so the minimum mark still
            // finds a polygon.
            if (px.empty() || !with_second) return;
            Plot_Set_Pen(band_pen);
            colour(band_colour);
            Plot_Area_If_Enabled(static_cast<int>(px.size()), px, py);
            colour(line_colour);
            edge_of(px, py, p.x0);
            last_x = px;
            last_y = py;
        };
        // The ordinate farther from zero goes first on both sides, since the band is painted over
        // the part of the area nearer the zero line. With -5 and -2 the area reaches to -5 and the
        // band to -2; in reverse order the area would cover the band.
        side(lo_t, lo_b, hi_t, hi_b, true, col.neg_line, col.neg_band);
        side(hi_t, hi_b, lo_t, lo_b, false, col.pos_line, col.pos_band);
        Plot_Close_Group();
        if (l.min_governs && last_x.size() >= 3) {
            double cx = 0, cy = 0;
            // The mark is left out when no usable centroid comes back, so a degenerate polygon
            // puts no invalid position into the print.
            if (Polygon_Centroid(last_x, last_y, cx, cy) == 0 && std::isfinite(cx) && std::isfinite(cy)) {
                set_black();
                Plot_Record(" 7 %d\n", 3);
                Plot_Text_Centred(cx, cy, Min_Pressure_Mark_Text);
                Min_Pressure_Mark_Used = 1;
            }
        }
    }

    void Label_Layer() {
        // Decorations and end labels.
        const bool first_drawn = drawn.empty();
        // In the modes that are no distribution each layer is labelled on its own. In a
        // distribution only the first drawn layer is labelled here; later ones get text only at a
        // step or within a layer of no height, and kinks are merely collected.
        if (!distribution || first_drawn) {
            colour(Plot_Make_RGB(0, 0, 0));
            leader(zt);
            const double tick = 0.1 * p.ux;
            if ((p.mode == 1 || p.mode == 4 || p.mode == 6 || p.mode == 7) && d * tick < ot && height > 0.1 * p.uy) {
                Plot_Line(p.x0, zt, p.x0 + d * tick, zt + 0.05 * p.uy);
                Plot_Line(p.x0, zt, p.x0 + d * tick, zt - 0.05 * p.uy);
            }
            // The arrow keeps 0.05 * uy clear of both layer ends, so the minimum height leaves a
            // shaft of at least 0.1 * uy. Its tip is at the upper end for a negative bottom
            // ordinate and otherwise at the lower end; back leads from the tip into the shaft.
            if (p.mode == 2 && height > 0.2 * p.uy) {
                const double xv = p.x0 + d * 0.1 * p.ux;
                const double za = zt + 0.05 * p.uy, zb2 = zb - 0.05 * p.uy;
                Plot_Line(xv, za, xv, zb2);
                const double tip = ob < 0 ? za : zb2, back = ob < 0 ? 0.1 * p.uy : -0.1 * p.uy;
                Plot_Line(xv, tip, xv - 0.05 * p.ux, tip + back);
                Plot_Line(xv, tip, xv + 0.05 * p.ux, tip + back);
            }
            if (distribution) {
                label(zt + dy, vtop, ot);
                labelled.push_back(zt);
                // With a single layer Last_Bottom writes no label, so the bottom value is written
                // here.
                if (layers.size() == 1) {
                    label(zb - dy, vbottom, ob);
                    labelled.push_back(zb);
                }
            } else if (height > p.th + 2 * dy) {
                const bool tall = height > 2 * p.th + 2 * dy;
                if (tall || std::fabs(ob) < std::fabs(ot)) label(zt + dy, 0, ot);
                if (tall || std::fabs(ot) < std::fabs(ob)) label(zb - dy, 2, ob);
            }
        }
        if (distribution && !first_drawn) {
            const double diff = ot - prev.ob;
            // Jumps of up to 5 percent of the extent pass as continuous, so with an extent of 5 a
            // jump of 0.25 gets no pair of labels.
            const bool continues = r2(diff) == 0 || p.extent == 0 || std::fabs(diff) <= 0.05 * p.extent;
            if (!continues) {
                colour(Plot_Make_RGB(0, 0, 0));
                leader(zt);
                // The value ending at this depth stands above the leader, the one starting there
                // below it.
                label(zt - dy, 2, prev.ob);
                label(zt + dy, 0, ot);
                steps.push_back(zt);
                labelled.push_back(zt);
            } else if (r4(height) == 0 && std::fabs(ob - ot) > 0.05 * p.extent && r2(ob - ot) != 0) {
                colour(Plot_Make_RGB(0, 0, 0));
                leader(zt);
                label(zt - (dy / 2 + p.th), 2, ot);
                label(zt + (dy / 2 + p.th), 0, ob);
                labelled.push_back(zt);
            } else {
                // Kink test at the top of this layer on pair A.
                double z_above = zt, o_above = ot, z_below = zt, o_below = ot;
                // A slope needs a second point at another depth, so layers starting at this same
                // depth are passed over.
                for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
                    if (r2(it->zt - zt) != 0) {
                        z_above = it->zt;
                        o_above = it->ot;
                        break;
                    }
                // Starts with the current layer, whose bottom normally serves; only if it has no
                // height does the search go on downwards. These ordinates come straight from the
                // layers, hence the factor and the replacement of null values here.
                for (std::size_t k = i; k < layers.size(); ++k) {
                    const double zbk = layers[k].z_bottom();
                    if (r2(zbk - zt) != 0) {
                        z_below = zbk;
                        o_below = value_or_zero(primary_pair(layers[k], p.mode, p.null_value).second, p.null_value) *
                                  p.factor;
                        break;
                    }
                }
                if (z_above != zt && z_below != zt) {
                    // Dividing by ux and uy gives slopes as they look on paper, so the limit on
                    // the kink size does not depend on the scales.
                    const double before = ((ot - o_above) / p.ux) / ((zt - z_above) / p.uy);
                    const double after = ((o_below - ot) / p.ux) / ((z_below - zt) / p.uy);
                    const bool new_depth = kinks.empty() || r2(kinks.back().depth - zt) != 0;
                    // Only bends where the ordinate grows more slowly below than above are kept,
                    // once per depth. A slope of 2 above and 0.5 below gives a kink of size 1.5.
                    if (std::fabs(ot) > 0.1 * std::fabs(p.extent / p.factor) && new_depth && after < before)
                        kinks.push_back({std::fabs(after - before), zt, ot});
                }
            }
        }
    }

    void Join_Previous() {
        // Joins to the previous layer.
        if (have_prev) {
            // Draws the horizontal line at the layer boundary from ordinate a to ordinate b. When
            // they lie on opposite sides it is split at the zero line, so that each part has the
            // colour of its own sign.
            auto join = [&](double a, double b) {
                if (r4(b) <= 0) {
                    if (r4(a) < 0) {
                        colour(col.neg_line);
                        Plot_Line(p.x0 + d * a, zt, p.x0 + d * b, zt);
                    } else {
                        colour(col.neg_line);
                        Plot_Line(p.x0, zt, p.x0 + d * b, zt);
                        colour(col.pos_line);
                        Plot_Line(p.x0 + d * a, zt, p.x0, zt);
                    }
                } else {
                    if (r4(a) > 0) {
                        colour(col.pos_line);
                        Plot_Line(p.x0 + d * a, zt, p.x0 + d * b, zt);
                    } else {
                        colour(col.pos_line);
                        Plot_Line(p.x0, zt, p.x0 + d * b, zt);
                        colour(col.neg_line);
                        Plot_Line(p.x0 + d * a, zt, p.x0, zt);
                    }
                }
            };
            join(prev.ob, ot);
            if (with_second) {
                // The second pair is joined only when both ordinates lie on the same side; zero
                // counts for either.
                if (r4(prev_sb) <= 0 && r4(st_) <= 0) {
                    colour(col.neg_line);
                    Plot_Line(p.x0 + d * prev_sb, zt, p.x0 + d * st_, zt);
                } else if (r4(prev_sb) >= 0 && r4(st_) >= 0) {
                    colour(col.pos_line);
                    Plot_Line(p.x0 + d * prev_sb, zt, p.x0 + d * st_, zt);
                }
            }
            colour(Plot_Make_RGB(0, 0, 0));
        }
    }

    void Remember_Layer() {
        drawn.push_back({zt, zb, ot, ob});
        // A layer of zero height is not taken as the previous one. For layers 0 to 2, 2 to 2 and 2
        // to 5, the third is therefore compared with and joined to the first.
        if (r4(height) > 0 || !have_prev) {
            prev = drawn.back();
            prev_sb = sb_;
            have_prev = true;
        }
    }

    // The last layer's bottom; false when the column has no more labels.
    bool Last_Bottom() {
        // The last bottom.
        const DrawnLayer& last = drawn.back();
        colour(Plot_Make_RGB(0, 0, 0));
        leader(last.zb);
        if ((p.mode == 1 || p.mode == 7) && d * 0.1 * p.ux < last.ob) {
            Plot_Line(p.x0, last.zb, p.x0 + d * 0.1 * p.ux, last.zb + 0.05 * p.uy);
            Plot_Line(p.x0, last.zb, p.x0 + d * 0.1 * p.ux, last.zb - 0.05 * p.uy);
        }
        // The other modes have labelled each layer already, so Draw skips the finishing labels for
        // them.
        if (!distribution) return false;
        if (drawn.size() > 1 || layers.size() > 1) {
            label(last.zb - dy, vbottom, last.ob);
            labelled.push_back(last.zb);
        }
        return true;
    }

    void Finishing_Labels() {
        const DrawnLayer& last = drawn.back();
        // Finishing labels: run extremes, sign symbols, kinks.
        std::vector<double> used{first_top, last.zb};
        used.insert(used.end(), steps.begin(), steps.end());
        // Ordinate of the drawn distribution at a depth. At a shared boundary the upper layer
        // answers, and a depth that no drawn layer covers gives 0.
        auto ordinate_at = [&](double z) {
            for (const auto& dl : drawn)
                if (z >= dl.zt && z <= dl.zb)
                    return dl.zb > dl.zt ? dl.ot + (dl.ob - dl.ot) * (z - dl.zt) / (dl.zb - dl.zt) : dl.ot;
            return 0.0;
        };
        double run_top = first_top;
        for (const Run& r : runs) {
            const double zr = first_top + r.pos;
            // Depths that differ by less than about 0.05 count as the same, which prevents a
            // second label almost on top of the first.
            const bool already = std::any_of(labelled.begin(), labelled.end(),
                                             [zr](double z) { return Round_To_Decimals(z - zr, 1) == 0; });
            if (!already && r.sign != 0) {
                leader(zr);
                // An extreme at the very top is written below its leader, all others above theirs.
                if (Round_To_Decimals(zr - first_top, 4) == 0)
                    label(zr + dy, 0, r.extreme);
                else
                    label(zr - dy, 2, r.extreme);
                used.push_back(zr);
            }
            if (p.colours_on != 0 && r.sign != 0) {
                if (p.colours_on != 2) {
                    // Opened before the size test below and closed after it, so the pair stays
                    // balanced even when no symbol is plotted.
                    Plot_Begin_Colour_Only();
                    Plot_Begin_Monochrome();
                }
                const double zm = run_top + r.height / 2;
                const double o = ordinate_at(zm);
                const double radius = p.ux * p.th / p.uy;
                // The symbol sits midway between zero line and ordinate, so it is left out where
                // the ordinate at the run's mid-height is too short for it.
                if (std::fabs(o) > radius) {
                    const double xc = p.x0 + d * o / 2;
                    Plot_Open_Group();
                    Plot_Set_Pen(0);
                    Plot_Filled_Circle(xc, zm, 2 * radius);
                    Plot_Arc(xc, zm, 2 * radius, 0, 360);
                    Plot_Close_Group();
                    Plot_Text_Rotated_Centred(xc, zm, r.extreme > 0 ? "+" : "-");
                }
                if (p.colours_on != 2) Plot_End_Colour_Alternative();
            }
            run_top += r.height;
        }
        if (!kinks.empty()) {
            std::vector<double> sizes;
            for (const auto& k : kinks) sizes.push_back(k.size);
            std::vector<int> order(kinks.size());
            Sort_Index_By_Value(sizes, order, false);
            // At most a third of the kinks, rounded, and no more than three are tried: one kink
            // gives 0, two or four give 1, nine or more give 3.
            const int examine = std::min(3, static_cast<int>(std::lround(0.33 * static_cast<double>(kinks.size()))));
            const double first_used = *std::min_element(used.begin(), used.end());
            for (int k = 0; k < examine; ++k) {
                const Kink& kk = kinks[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
                // The break relies on the kinks being sorted from the largest down, so that all
                // remaining ones are too small as well.
                if (kk.size < 0.5) break;
                if (kk.depth - first_used < 2 * p.th + 2 * dy) continue;
                // A kink needs at least 2 * dy plus the text height to every depth in use.
                // Accepted kinks join the list, so the larger ones claim their place first.
                const bool close = std::any_of(used.begin(), used.end(),
                                               [&](double z) { return std::fabs(z - kk.depth) < 2 * dy + p.th; });
                if (close) continue;
                leader(kk.depth);
                label(kk.depth - dy, vbottom, kk.value);
                used.push_back(kk.depth);
            }
        }
    }
};

}  // namespace

int Draw_Diagram_Layers(const LayerDrawParams& p) {
    // The constructor dereferences the layers and the style and reads the column's colours, so
    // missing ones must be turned away here.
    if (!p.column || !p.layers || !p.style) return 0;
    // Also rejects factors that round to zero at three decimals, such as 0.0004; labels divide by
    // the factor, and runs take their signs from scaled ordinates.
    if (Round_To_Decimals(p.factor, 3) <= 0) return 0;
    return LayerArrayDrawing(p).Draw();
}
