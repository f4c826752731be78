// Layered ordinate diagram: for a stack of depth intervals ("layers") one or
// two ordinate distributions per column, the columns side by side over one
// depth axis, written as one graphic block of the print file.

#include "concrete/layer_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/numeric.h"
#include "concrete/layer_diagram_ordinates.h"
#include "geometry/point_array.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "platform/codepage.h"
#include "platform/screen.h"

// Sizes and draws columns of ordinates against depth, and splits them into strips when one width
// cannot hold them. Draw_Layer_Diagram takes a LayerDiagramLayout through factors, extents and
// scales; only with a file and fitting columns does it go on to frame, columns, depth axis and
// closing record. A measuring call passes a null file and stops after the scales. Results beyond
// the return code travel through the globals below: the strip routine reads scale and break column
// straight after a call, so another draw in between would overwrite them.
int Layer_Diagram_Break_Column = -1;
int Layer_Diagram_Rows = 1;
double Layer_Diagram_HScale = 0;
// Set in Frame only, so a measuring call leaves the width of the last diagram drawn.
double Layer_Diagram_Width = 0;
// Cleared at the start of a draw and read in Finish, where it decides on the footnote and the
// position after the graphic.
int Min_Pressure_Mark_Used = 0;
void Reset_Layer_Diagram() {
    Layer_Diagram_Break_Column = -1;
    Layer_Diagram_Rows = 1;
    Layer_Diagram_HScale = 0;
    Layer_Diagram_Width = 0;
    Min_Pressure_Mark_Used = 0;
}

// Slots start at 0 except the few set here. The highest index written is 54, so slot must hold at
// least 55 values.
LayerDiagramLayer::LayerDiagramLayer() {
    slot.fill(0);
    slot[1] = -1.0;
    slot[18] = -1.0;
    slot[26] = 1.0;
    for (int i = 51; i <= 54; ++i) slot[static_cast<std::size_t>(i)] = 1.0;
}

void Init_Layer_Diagram_Style(LayerDiagramStyle& style) { style = LayerDiagramStyle{}; }

// Replaces the former contents with default layers; a negative count gives an empty array.
void Init_Diagram_Layers(int count, std::vector<LayerDiagramLayer>& layers) {
    layers.assign(static_cast<std::size_t>(std::max(count, 0)), LayerDiagramLayer{});
}

// The column is reset first because that assignment replaces both layer arrays too; sizing them
// before it would be undone.
void Init_Layer_Diagram_Column(LayerDiagramColumn& column, int count1, int count2) {
    column = LayerDiagramColumn{};
    Init_Diagram_Layers(count1, column.layers1);
    Init_Diagram_Layers(count2, column.layers2);
}

void Copy_Diagram_Layer(LayerDiagramLayer& target, const LayerDiagramLayer& source) { target = source; }

void Copy_Layer_Diagram_Column(LayerDiagramColumn& target, const LayerDiagramColumn& source) {
    if (&target != &source) target = source;
}

// Drops the texts only; the slot values stay as they are.
void Free_Diagram_Layer(LayerDiagramLayer& layer) {
    for (auto& t : layer.texts) t.reset();
}

void Free_Layer_Diagram_Column(LayerDiagramColumn& column) {
    column.layers1.clear();
    column.layers2.clear();
}

double Get_Layer_Diagram_HScale() { return Layer_Diagram_HScale; }
double Get_Layer_Diagram_Width() { return Layer_Diagram_Width; }

namespace layer_ordinates {

// The mode's primary ordinates (top, bottom) of a layer; a null ordinate
// stays null.
std::pair<double, double> primary_pair(const LayerDiagramLayer& l, int mode, double null_value) {
    // A pair constant is the slot of the top ordinate; the bottom ordinate sits in the slot right
    // after it.
    auto pair = [&](int s) { return std::pair{l.slot[static_cast<std::size_t>(s)], l.slot[static_cast<std::size_t>(s + 1)]}; };
    switch (mode) {
        case 2: return pair(LAYER_PAIR_B);
        case 4: return pair(LAYER_PAIR_C);
        case 6: return pair(LAYER_PAIR_D);
        // Mode 7 shows the difference A minus D: 30 and 12 give 18. If either side is null the
        // result is null, so the marker value never enters the subtraction.
        case 7: {
            auto [at, ab] = pair(LAYER_PAIR_A);
            auto [dt, db] = pair(LAYER_PAIR_D);
            const double t = at == null_value || dt == null_value ? null_value : at - dt;
            const double b = ab == null_value || db == null_value ? null_value : ab - db;
            return {t, b};
        }
        // Modes without a case of their own take pair A. Mode 5 is one of them, and
        // draws_second_pair adds pair B to it.
        default: return pair(LAYER_PAIR_A);
    }
}

// The comparison is exact, so a missing ordinate must hold the very null_value of its column.
double value_or_zero(double v, double null_value) { return v == null_value ? 0.0 : v; }

void set_black() { Plot_Set_Fill_Colour_Shaded(Plot_Make_RGB(0, 0, 0)); }

}  // namespace layer_ordinates

using layer_ordinates::primary_pair;
using layer_ordinates::set_black;
using layer_ordinates::value_or_zero;

namespace {

// Mode 5 implies the second pair even when the column's second_pair flag is 0.
bool draws_second_pair(const LayerDiagramColumn& c) { return c.second_pair != 0 || c.mode == 5; }


// Raw ordinates of an array that count for its extents (null as 0).
std::vector<double> array_values(const LayerDiagramColumn& c, const std::vector<LayerDiagramLayer>& layers) {
    std::vector<double> v;
    for (const auto& l : layers) {
        auto [t, b] = primary_pair(l, c.mode, c.null_value);
        v.push_back(value_or_zero(t, c.null_value));
        v.push_back(value_or_zero(b, c.null_value));
        // Pair B shares the factor and the zero line of the primary pair, so its values must widen
        // the same extents.
        if (draws_second_pair(c)) {
            v.push_back(value_or_zero(l.slot[LAYER_PAIR_B], c.null_value));
            v.push_back(value_or_zero(l.slot[LAYER_PAIR_B + 1], c.null_value));
        }
    }
    return v;
}

// Extents after scaling by f1 and f2, for the first and second layer array. Both searches start at
// 0, so lo <= 0 <= hi holds and the zero line lies inside the extent.
struct ColumnExtent {
    double lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
    double f1 = 1, f2 = 1;
    bool first = false, second = false;
};

// Character widths of the right-aligned second heading, in eighteenths of
// the digit width.
double char_width_18(unsigned char c) {
    switch (c) {
        case 'i': case 'j': case 'l': return 7.5;
        case ' ': case ',': case '/': case ':': case ';': case 'I': return 9;
        case 'f': case 't': return 9.5;
        case '-': return 11;
        case 'r': return 11.5;
        case '1': return 16;
        case 'J': return 16.5;
        case 'c': case 'k': case 's': case 'v': case 'x': case 'y': case 'z': return 17;
        case '+': return 19;
        case 'F': case 'Z': return 20;
        case 'A': case 'B': case 'E': case 'K': case 'P': case 'S': case 'V': case 'X': case 'Y': return 22;
        case 'N': return 23;
        case 'C': case 'D': case 'R': case 'U': case 'w': return 24;
        case 'H': return 24.5;
        case 'T': return 25;
        case 'G': return 25.5;
        case 'O': case 'Q': return 26;
        case 'm': return 27.5;
        case 'M': return 28;
        case 'W': return 31;
        // Characters not listed count as one full digit width.
        default: return 18;
    }
}

// Text width in digit widths: "x1" gives (17 + 16) / 18, about 1.83. The caller multiplies it by a
// paper width per digit.
double heading_width(const std::string& text) {
    double w = 0;
    for (unsigned char c : text) w += char_width_18(c) / 18.0;
    // Takes off one digit width for each byte that MT_String_Length does not count as a character.
    return w - (static_cast<double>(text.size()) - MT_String_Length(text));
}

std::string depth_label(const LayerDiagramStyle& s, double depth) {
    // Builds the number format first: 2 decimals give "%.2f %s", so depth 3.5 with offset 1 and
    // unit m reads "2.50 m". The clamp keeps the precision within 0 to 12.
    char format[32];
    std::snprintf(format, sizeof format, "%%.%df %%s", std::clamp(s.depth_decimals, 0, 12));
    char text[96];
    std::snprintf(text, sizeof text, format, depth - s.depth_label_offset, s.depth_unit.c_str());
    return text;
}


// One layout of the layer diagram: the style (reduced where the columns do
// not fit), the columns' factors and extents, the scales and the frame.
struct LayerDiagramLayout {
    LayerDiagramLayout(KavStream* file_, const LayerDiagramStyle& s_, const EarthPressureModel* model_, int count_,
                       std::vector<LayerDiagramColumn>& columns_)
        : file(file_), s(s_), model(model_), count(count_), columns(columns_) {}

    // Null when only measuring; the steps from Frame onwards need a real file.
    KavStream* file;
    // A private copy: Scales may shrink its margins, gap, label width and text height without
    // touching the caller's style.
    LayerDiagramStyle s;
    const EarthPressureModel* model;
    int count;
    // A reference, so the caller's columns must outlive the layout.
    std::vector<LayerDiagramColumn>& columns;

    std::vector<ColumnExtent> ext;
    double data_width = 0;
    // Numbers of used columns with layers in the first and in the second array; n is their sum and
    // counts label fields, not columns.
    int n_first = 0, n_second = 0;
    bool fits = true;
    int n = 0;
    int result = 0;
    // Paper length per ordinate unit (h) and per depth unit (v). Dividing a paper length by them
    // gives diagram coordinates.
    double h = 0, v = 0;
    // Label width and the side edges of the frame, in ordinate units.
    double lw = 0, x_left = 0, x_right = 0;
    double d = 1, y_head = 0, y1 = 0, y2 = 0;

    // Paper width left for the ordinates over the given rows. Width 16, margins 1 + 1, four label
    // fields of 1.2 and gaps of 0.5 leave 16 - 8.3 = 7.7 for one row and 23.7 for two, since
    // margins, labels and gaps are deducted once. Valid only after Column_Extents has set n.
    double margins(int rows) const {
        return s.width * rows - (s.margin_left + s.margin_right + n * s.label_width + (n - 1) * s.gap);
    }

    // Takes the factors given in the columns or, with auto_factors, chooses them so that columns
    // of very different magnitude get a similar width.
    void Column_Factors() {
        // Column factors and extents.
        ext = std::vector<ColumnExtent>(static_cast<std::size_t>(count));
        double width_sum = 0;
        std::vector<double> widths(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            const auto& c = columns[static_cast<std::size_t>(i)];
            auto& e = ext[static_cast<std::size_t>(i)];
            e.f1 = c.factor1;
            e.f2 = c.factor2;
            e.first = c.used && c.count1() > 0;
            e.second = c.used && c.count2() > 0;
            if (!c.used || !s.auto_factors) continue;
            const auto v1 = array_values(c, c.layers1), v2 = array_values(c, c.layers2);
            const double max1 = v1.empty() ? 0 : *std::max_element(v1.begin(), v1.end());
            const double min1 = v1.empty() ? 0 : *std::min_element(v1.begin(), v1.end());
            const double max2 = v2.empty() ? 0 : *std::max_element(v2.begin(), v2.end());
            const double min2 = v2.empty() ? 0 : *std::min_element(v2.begin(), v2.end());
            // The first array is drawn to the left of the zero line and the second to the right,
            // so negative values of one reach into the other's side.
            const double left = std::max(std::fabs(max1), std::fabs(min2));
            const double right = std::max(std::fabs(min1), std::fabs(max2));
            widths[static_cast<std::size_t>(i)] = left + right;
            width_sum += left + right;
        }
        if (s.auto_factors) {
            const double mean = width_sum / count;
            for (int i = 0; i < count; ++i) {
                if (!columns[static_cast<std::size_t>(i)].used) continue;
                const double w = widths[static_cast<std::size_t>(i)];
                // Widths 100 and 50 have the mean 75 and get factors 0.75 and 1.5, so both come
                // out 75 wide. A column with only zeros keeps factor 1, which avoids a division by
                // zero.
                const double f = w > 0 ? mean / w : 1.0;
                ext[static_cast<std::size_t>(i)].f1 = ext[static_cast<std::size_t>(i)].f2 = f;
            }
        }
    }

    // Each column's extents at its factors; where the horizontal scale is
    // fixed, the first column that no longer fits.
    void Column_Extents() {
        for (int i = 0; i < count; ++i) {
            const auto& c = columns[static_cast<std::size_t>(i)];
            auto& e = ext[static_cast<std::size_t>(i)];
            if (!c.used) continue;
            for (int a = 0; a < 2; ++a) {
                const auto values = array_values(c, a == 0 ? c.layers1 : c.layers2);
                const double f = a == 0 ? e.f1 : e.f2;
                double lo = 0, hi = 0;
                for (double v : values) {
                    lo = std::min(lo, v * f);
                    hi = std::max(hi, v * f);
                }
                (a == 0 ? e.lo1 : e.lo2) = lo;
                (a == 0 ? e.hi1 : e.hi2) = hi;
                data_width += hi - lo;
            }
            n_first += e.first ? 1 : 0;
            n_second += e.second ? 1 : 0;
            // A fixed horizontal scale: the columns that fit, the rest breaks.
            if (s.h_scale > 0 && s.width > 0) {
                const int k = n_first + n_second;
                // With h_scale 0.01, width 16, margins 1 + 1 and three label fields of 1 with gaps
                // of 0.5, 10 remains, so data_width may reach 1000. The sums include the current
                // column, which therefore is the first that may fail.
                if (s.h_scale * data_width >
                    s.width - (s.margin_left + s.margin_right + k * s.label_width + (k - 1) * s.gap)) {
                    // Index of the last column that still fits, or -1 if even the first is too
                    // wide. The fits flag keeps later columns from overwriting it.
                    if (fits) Layer_Diagram_Break_Column = i - 1;
                    fits = false;
                }
            }
        }
        n = n_first + n_second;
    }

    // The scales; the style shrinks or the diagram takes more rows where
    // the columns do not fit the width.
    void Scales() {
        result = fits ? 0 : 1;
        if (s.h_scale > 0) {
            h = s.h_scale;
        } else if (data_width <= 0.01) {
            // Practically no ordinates: a fixed scale avoids dividing by a width near zero.
            h = 10;
        } else {
            // Least paper width for the ordinates: min_width2 for each second array and 1 for each
            // first one.
            const double need = n_second * s.min_width2 + n_first;
            bool reduced = false;
            int rows = 1;
            if (margins(1) < need) {
                double f = 1.0;
                // Shrinks the style first and adds rows only when that is used up, or at once with
                // keep_size. The guard ends the loop if more rows never gain enough width, as with
                // a style width of 0.
                for (int guard = 0; guard < 10000; ++guard) {
                    if (!s.keep_size && rows == 1) {
                        // The reductions compound: the sizes go to 0.9, then 0.9 * 0.8 = 0.72,
                        // then 0.504 of their original values.
                        f -= 0.1;
                        if (f > 0.4) {
                            s.margin_left *= f;
                            s.margin_right *= f;
                            s.gap *= f;
                            s.label_width *= f;
                            s.text_height *= f;
                            reduced = true;
                            // Text stays at 0.15 or more. A height of 0.2 falls to 0.144 on the
                            // second pass and is raised to 0.15; the label width grows by the same
                            // ratio, so labels still suit their text.
                            if (s.text_height < 0.15) {
                                const double ratio = 0.15 / s.text_height;
                                s.text_height = 0.15;
                                s.label_width *= ratio;
                            }
                        } else {
                            f = 1.0;
                            // From here on rows are added with the style left at its shrunken
                            // sizes.
                            rows = 2;
                        }
                    } else {
                        ++rows;
                    }
                    if (margins(rows) >= need) break;
                }
            }
            Layer_Diagram_Rows = rows;
            // More than one row gives 1, and the caller draws nothing. A reduced style counts as
            // success when drawing, but a measuring call reports it as 255.
            if (rows > 1)
                result = 1;
            else if (reduced)
                result = file ? 0 : 255;
            // With more rows than one, the scale at which the diagram would fill
            // them: the strips are drawn at it.
            h = margins(rows) / data_width;
        }
        Layer_Diagram_HScale = h;
        // A given scale wins; otherwise the depth range fills the height left by bottom margin and
        // heading: (12 - 2) / 5 = 2 for a depth of 5. A range of 0.01 or less takes 10, to avoid
        // dividing by nearly zero.
        v = s.v_scale > 0 ? s.v_scale
                         : s.z_max - s.z_min > 0.01 ? (s.height - (s.margin_bottom + s.heading_space)) / (s.z_max - s.z_min)
                                                     : 10;
    }

    void Frame() {
        // Frame.
        lw = s.label_width / h;
        // With a model the depth axis stands one label width left of the origin, so the frame
        // starts that much earlier.
        x_left = -s.margin_left / h - (model ? lw : 0);
        // Packed columns end where Draw_Columns stops advancing x, so this sum must match the
        // steps taken there. Otherwise the frame has the style's width.
        x_right = s.pack_columns ? data_width + s.margin_right / h + n * lw + (n - 1) * s.gap / h
                                              : x_left + s.width / h + lw;
        if (s.depth_direction == 2) {
            d = 1;
            y_head = s.z_min;
            y1 = s.z_max + (s.heading_space + 0.5) / v;
            y2 = s.z_min - s.margin_bottom / v;
        } else {
            d = -1;
            y_head = s.z_min - (s.heading_space + 0.5) / v;
            y1 = y_head;
            y2 = s.z_max + s.margin_bottom / v;
        }
        Plot_Begin_Graphic(file, x_left, y1, x_right, y2, h, v, 0, nullptr);
        Layer_Diagram_Width = (x_right - x_left) * h;
        Plot_Record(" 13 %lf\n", s.text_height);
        Plot_Record(" 8 %d\n", 6);
        Plot_Record(" 38 %d %s %d\n", 0, " ", 0);
    }

    int Draw_Columns() {
        // x is the zero line of the current column, or its left edge while packing.
        double x = s.pack_columns ? 0 : s.first_column_x / h;
        int layer_result = 0;
        // A positive result from drawing the layers ends both loops; axis and closing records are
        // still written by the caller.
        for (int i = 0; i < count && layer_result <= 0; ++i) {
            auto& c = columns[static_cast<std::size_t>(i)];
            const auto& e = ext[static_cast<std::size_t>(i)];
            if (!c.used) continue;
            if (s.pack_columns) {
                // lo2 is zero or negative, so this moves right and leaves room for negative second
                // ordinates. With lw 20, hi1 50, lo1 -10, hi2 30 and lo2 0 the zero line lies 70
                // from the left edge, and the next column starts at 130 plus the gap.
                if (e.second) x -= e.lo2;
                if (e.first) x += lw + e.hi1;
            }
            set_black();
            if (c.count1() > 0) {
                Plot_Record(" 7 %d\n", 4);
                const double hx = x - e.hi1 - lw;
                Plot_Text_Aligned(hx, y_head - d * 0.06 / v, 2, 3, "%s", c.symbol1.c_str());
                Plot_Record(" 7 %d\n", 3);
                Plot_Text_Aligned(hx + MT_String_Length(c.symbol1) * 0.174 / h, y_head, 2, 3, "%s", c.subscript1.c_str());
            }
            if (c.count2() > 0) {
                const double xs = x + e.hi2 + lw;
                // This heading ends at the right edge, so the subscript is placed first and the
                // symbol moved left by the subscript's estimated width.
                Plot_Record(" 7 %d\n", 3);
                Plot_Text_Aligned(xs, y_head, 2, 1, "%s", c.subscript2.c_str());
                Plot_Record(" 7 %d\n", 4);
                Plot_Text_Aligned(xs - heading_width(c.subscript2) * 0.145 / h, y_head - d * 0.06 / v, 2, 1, "%s",
                                  c.symbol2.c_str());
            }
            Plot_Record(" 4 %d\n", 1);
            Plot_Record(" 7 %d\n", 4);
            for (int side = 0; side < 2 && layer_result <= 0; ++side) {
                const auto& layers = side == 0 ? c.layers1 : c.layers2;
                if (layers.empty()) continue;
                LayerDrawParams p;
                p.column = &c;
                p.layers = &layers;
                p.factor = side == 0 ? e.f1 : e.f2;
                p.decimals = side == 0 ? c.decimals1 : c.decimals2;
                p.line_pen = c.line_pen;
                p.band_pen = c.band_pen;
                p.colours_on = c.colours_on;
                p.null_value = c.null_value;
                p.mode = c.mode;
                p.second_pair = c.second_pair;
                p.side = side;
                p.x0 = x;
                p.extent = side == 0 ? e.hi1 : e.hi2;
                p.lw = lw;
                p.th = s.text_height / v;
                p.ux = 1 / h;
                p.uy = 1 / v;
                p.style = &s;
                // Ordinates and labels come from Draw_Diagram_Layers, which gets paper sizes
                // already converted to diagram units: th, ux and uy change with the scales.
                layer_result = Draw_Diagram_Layers(p);
            }
            set_black();
            Plot_Record(" 4 %d\n", 3);
            // The zero line is drawn after the layers, so it lies over their fills.
            Plot_Line(x, s.z_min, x, s.z_max);
            if (s.pack_columns) {
                if (e.second) x += lw + e.hi2;
                if (e.first) x -= e.lo1;
                x += s.gap / h;
            } else {
                x += s.column_pitch / h;
            }
        }
        return layer_result;
    }

    void Depth_Axis() {
        // Depth axis.
        if (model) {
            const double xa = -lw;
            set_black();
            Plot_Record(" 4 %d\n", 1);
            auto mark = [&](double depth) {
                Plot_Level_Mark(xa, depth, depth_label(s, depth), 0, 0.6);
                Plot_Line(xa, depth, 0, depth);
            };
            mark(s.z_min);
            // Levels are compared after rounding to 5 decimals, so that rounding noise in summed
            // thicknesses does not decide whether a mark appears.
            if (Round_To_Decimals(model->top_level - s.z_min, 5) >= 0) mark(model->top_level);
            double boundary = model->top_level;
            for (const auto& layer : model->layers) {
                boundary += layer.thickness;
                // Strictly between the ends, because z_min and z_max have marks of their own. Top
                // level 0 and thicknesses 2 and 3 over a range of 0 to 5 add a mark at 2 only; the
                // boundary at 5 is left to z_max.
                if (Round_To_Decimals(boundary - s.z_min, 5) > 0 && Round_To_Decimals(s.z_max - boundary, 5) > 0)
                    mark(boundary);
            }
            mark(s.z_max);
            // The first column's mode alone decides whether the water level is shown.
            const int mode0 = columns.empty() ? 0 : columns[0].mode;
            if ((mode0 == 1 || mode0 == 2 || mode0 == 4) && Round_To_Decimals(model->water_level - s.z_min, 5) >= 0 &&
                Round_To_Decimals(s.z_max - model->water_level, 5) >= 0)
                Plot_Ground_Level_Mark(0.5 * lw, model->water_level, depth_label(s, model->water_level), 0.6);
        }
    }

    int Finish(int layer_result) {
        if (Min_Pressure_Mark_Used) {
            set_black();
            Plot_Record(" 7 %d\n", 3);
            Plot_Text_Aligned(0, s.z_max + 0.3 / v, 2, 3, "%s - Mindesterddruck ma\xE1gebend", Min_Pressure_Mark_Text);
        }
        // Must stay the last record of the graphic; the position is set only after it.
        Plot_Record(" -1\n");
        KAV_setYPositionCM(file, 1, Min_Pressure_Mark_Used ? -0.2 : -0.5);
        return layer_result;
    }
};

}  // namespace

// Returns 0 when drawn, 1 when the columns do not fit and nothing was written, 255 when measuring
// found that the style must shrink, or a positive result from drawing the layers.
int Draw_Layer_Diagram(KavStream* file, LayerDiagramStyle s, const EarthPressureModel* model, int count,
                       std::vector<LayerDiagramColumn>& columns) {
    // The value -100 set by the strip routine is left standing; any other value from an earlier
    // call is cleared.
    if (Layer_Diagram_Break_Column != -100) Layer_Diagram_Break_Column = -1;
    count = std::min(count, static_cast<int>(columns.size()));
    if (count <= 0) return 0;
    Min_Pressure_Mark_Used = 0;
    Layer_Diagram_Rows = 1;
    LayerDiagramLayout g(file, s, model, count, columns);
    g.Column_Factors();
    g.Column_Extents();
    g.Scales();
    if (!file || g.result == 1) return g.result;
    g.Frame();
    const int layer_result = g.Draw_Columns();
    g.Depth_Axis();
    return g.Finish(layer_result);
}

// Runs the same factor, extent and scale steps as a real draw, so rows and scale agree with what
// drawing would use.
int Measure_Layer_Diagram(const LayerDiagramStyle& style, const EarthPressureModel* model, int count,
                          std::vector<LayerDiagramColumn>& columns, int* rows_out, double* scale_out) {
    const int r = Draw_Layer_Diagram(nullptr, style, model, count, columns);
    if (rows_out) *rows_out = Layer_Diagram_Rows;
    if (scale_out) *scale_out = Layer_Diagram_HScale;
    return r;
}

// Tries the whole diagram first. If it does not fit, the scale found there is fixed and the
// columns are spread over several graphics, so that ordinates stay comparable from strip to strip.
int Draw_Layer_Diagram_In_Strips(KavStream* file, LayerDiagramStyle style, const EarthPressureModel* model,
                                 int count, std::vector<LayerDiagramColumn>& columns) {
    int r = Draw_Layer_Diagram(file, style, model, count, columns);
    if (r <= 0 || style.width <= 0) return r;
    style.h_scale = Layer_Diagram_HScale;
    count = std::min(count, static_cast<int>(columns.size()));
    int start = 0;
    while (start < count) {
        std::vector<LayerDiagramColumn> rest(columns.begin() + start, columns.begin() + count);
        Layer_Diagram_Break_Column = -100;
        // Also serves as a probe: if the remaining columns do not fit, it writes nothing and
        // leaves the break column; if they fit, they are drawn as the last strip.
        r = Draw_Layer_Diagram(file, style, model, static_cast<int>(rest.size()), rest);
        if (r < 1) {
            if (file) KAV_setYPositionCM(file, 4, 0);
            return r;
        }
        const int j = Layer_Diagram_Break_Column;
        // Negative means that not even one column fits or that drawing the layers stopped.
        // Returning here also keeps the loop from repeating without progress.
        if (j < 0) return r;
        // Of five columns with three fitting, j is 2: columns 0 to 2 form this strip and start
        // moves to 3.
        std::vector<LayerDiagramColumn> part(rest.begin(), rest.begin() + j + 1);
        Layer_Diagram_Break_Column = -1;
        r = Draw_Layer_Diagram(file, style, model, j + 1, part);
        if (r >= 1) return r;
        if (file) KAV_setYPositionCM(file, 4, 0);
        start += j + 1;
    }
    return r;
}

// Lists symbol, subscript and description of the used columns, from their second set if second is
// nonzero. The symbol list is shared, so it is cleared first to drop earlier entries.
void Add_Layer_Diagram_Legend(KavStream* file, int second, int count, const std::vector<LayerDiagramColumn>& columns) {
    Kav_Clear_Symbols();
    count = std::min(count, static_cast<int>(columns.size()));
    for (int i = 0; i < count; ++i) {
        const auto& c = columns[static_cast<std::size_t>(i)];
        if (!c.used) continue;
        const std::string& sym = second ? c.symbol2 : c.symbol1;
        const std::string& sub = second ? c.subscript2 : c.subscript1;
        const std::string& desc = second ? c.description2 : c.description1;
        char symbol[160];
        // A symbol with subscript longer than the buffer is cut off, not written past its end.
        std::snprintf(symbol, sizeof symbol, "%s\xCE\\%s\xCEr", sym.c_str(), sub.c_str());
        Kav_Add_Symbol(symbol, "%s", desc.c_str());
    }
    Kav_Print_Symbol_Table(file);
}
