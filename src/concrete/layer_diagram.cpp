#include "concrete/layer_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/numeric.h"
#include "geometry/point_array.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "platform/codepage.h"
#include "platform/screen.h"

LayerDiagramState Layer_Diagram;
void Reset_Layer_Diagram() { Layer_Diagram = LayerDiagramState{}; }

LayerDiagramLayer::LayerDiagramLayer() {
    slot.fill(0);
    slot[1] = -1.0;
    slot[18] = -1.0;
    slot[26] = 1.0;
    for (int i = 51; i <= 54; ++i) slot[static_cast<std::size_t>(i)] = 1.0;
}

void Init_Layer_Diagram_Style(LayerDiagramStyle& style) { style = LayerDiagramStyle{}; }

void Init_Diagram_Layers(int count, std::vector<LayerDiagramLayer>& layers) {
    layers.assign(static_cast<std::size_t>(std::max(count, 0)), LayerDiagramLayer{});
}

void Init_Layer_Diagram_Column(LayerDiagramColumn& column, int count1, int count2) {
    column = LayerDiagramColumn{};
    Init_Diagram_Layers(count1, column.layers1);
    Init_Diagram_Layers(count2, column.layers2);
}

void Copy_Diagram_Layer(LayerDiagramLayer& target, const LayerDiagramLayer& source) { target = source; }

void Copy_Layer_Diagram_Column(LayerDiagramColumn& target, const LayerDiagramColumn& source) {
    if (&target != &source) target = source;
}

void Free_Diagram_Layer(LayerDiagramLayer& layer) {
    for (auto& t : layer.texts) t.reset();
}

void Free_Layer_Diagram_Column(LayerDiagramColumn& column) {
    column.layers1.clear();
    column.layers2.clear();
}

double Get_Layer_Diagram_HScale() { return Layer_Diagram.h_scale; }
double Get_Layer_Diagram_Width() { return Layer_Diagram.width; }

namespace {

constexpr double Pi = std::numbers::pi;

// The mode's primary ordinates (top, bottom) of a layer; a null ordinate
// stays null.
std::pair<double, double> primary_pair(const LayerDiagramLayer& l, int mode, double null_value) {
    auto pair = [&](int s) { return std::pair{l.slot[static_cast<std::size_t>(s)], l.slot[static_cast<std::size_t>(s + 1)]}; };
    switch (mode) {
        case 2: return pair(LAYER_PAIR_B);
        case 4: return pair(LAYER_PAIR_C);
        case 6: return pair(LAYER_PAIR_D);
        case 7: {
            auto [at, ab] = pair(LAYER_PAIR_A);
            auto [dt, db] = pair(LAYER_PAIR_D);
            const double t = at == null_value || dt == null_value ? null_value : at - dt;
            const double b = ab == null_value || db == null_value ? null_value : ab - db;
            return {t, b};
        }
        default: return pair(LAYER_PAIR_A);
    }
}

bool draws_second_pair(const LayerDiagramColumn& c) { return c.second_pair != 0 || c.mode == 5; }

double value_or_zero(double v, double null_value) { return v == null_value ? 0.0 : v; }

// Raw ordinates of an array that count for its extents (null as 0).
std::vector<double> array_values(const LayerDiagramColumn& c, const std::vector<LayerDiagramLayer>& layers) {
    std::vector<double> v;
    for (const auto& l : layers) {
        auto [t, b] = primary_pair(l, c.mode, c.null_value);
        v.push_back(value_or_zero(t, c.null_value));
        v.push_back(value_or_zero(b, c.null_value));
        if (draws_second_pair(c)) {
            v.push_back(value_or_zero(l.slot[LAYER_PAIR_B], c.null_value));
            v.push_back(value_or_zero(l.slot[LAYER_PAIR_B + 1], c.null_value));
        }
    }
    return v;
}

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
        default: return 18;
    }
}

double heading_width(const std::string& text) {
    double w = 0;
    for (unsigned char c : text) w += char_width_18(c) / 18.0;
    return w - (static_cast<double>(text.size()) - MT_String_Length(text));
}

std::string depth_label(const LayerDiagramStyle& s, double depth) {
    char format[32];
    std::snprintf(format, sizeof format, "%%.%df %%s", std::clamp(s.depth_decimals, 0, 12));
    char text[96];
    std::snprintf(text, sizeof text, format, depth - s.depth_label_offset, s.depth_unit.c_str());
    return text;
}

void set_black() { Plot_Set_Fill_Colour_Shaded(Plot_Make_RGB(0, 0, 0)); }

}  // namespace

int Draw_Layer_Diagram(KavStream* file, LayerDiagramStyle s, const EarthPressureModel* model, int count,
                       std::vector<LayerDiagramColumn>& columns) {
    auto& st = Layer_Diagram;
    if (st.break_column != -100) st.break_column = -1;
    count = std::min(count, static_cast<int>(columns.size()));
    if (count <= 0) return 0;
    st.min_mark_used = 0;
    st.rows = 1;

    // Column factors and extents.
    std::vector<ColumnExtent> ext(static_cast<std::size_t>(count));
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
            const double f = w > 0 ? mean / w : 1.0;
            ext[static_cast<std::size_t>(i)].f1 = ext[static_cast<std::size_t>(i)].f2 = f;
        }
    }
    double data_width = 0;
    int n_first = 0, n_second = 0;
    bool fits = true;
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
            if (s.h_scale * data_width >
                s.width - (s.margin_left + s.margin_right + k * s.label_width + (k - 1) * s.gap)) {
                if (fits) st.break_column = i - 1;
                fits = false;
            }
        }
    }
    const int n = n_first + n_second;
    auto margins = [&](int rows) {
        return s.width * rows - (s.margin_left + s.margin_right + n * s.label_width + (n - 1) * s.gap);
    };

    int result = fits ? 0 : 1;
    double h = 0;
    if (s.h_scale > 0) {
        h = s.h_scale;
    } else if (data_width <= 0.01) {
        h = 10;
    } else {
        const double need = n_second * s.min_width2 + n_first;
        bool reduced = false;
        int rows = 1;
        if (margins(1) < need) {
            double f = 1.0;
            for (int guard = 0; guard < 10000; ++guard) {
                if (!s.keep_size && rows == 1) {
                    f -= 0.1;
                    if (f > 0.4) {
                        s.margin_left *= f;
                        s.margin_right *= f;
                        s.gap *= f;
                        s.label_width *= f;
                        s.text_height *= f;
                        reduced = true;
                        if (s.text_height < 0.15) {
                            const double ratio = 0.15 / s.text_height;
                            s.text_height = 0.15;
                            s.label_width *= ratio;
                        }
                    } else {
                        f = 1.0;
                        rows = 2;
                    }
                } else {
                    ++rows;
                }
                if (margins(rows) >= need) break;
            }
        }
        st.rows = rows;
        if (rows > 1)
            result = 1;
        else if (reduced)
            result = file ? 0 : 255;
        // With more rows than one, the scale at which the diagram would fill
        // them: the strips are drawn at it.
        h = margins(rows) / data_width;
    }
    st.h_scale = h;
    const double v = s.v_scale > 0 ? s.v_scale
                     : s.z_max - s.z_min > 0.01 ? (s.height - (s.margin_bottom + s.heading_space)) / (s.z_max - s.z_min)
                                                 : 10;
    if (!file || result == 1) return result;

    // Frame.
    const double lw = s.label_width / h;
    double x_left = -s.margin_left / h - (model ? lw : 0);
    const double x_right = s.pack_columns ? data_width + s.margin_right / h + n * lw + (n - 1) * s.gap / h
                                          : x_left + s.width / h + lw;
    double d = 1, y_head = 0, y1 = 0, y2 = 0;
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
    st.width = (x_right - x_left) * h;
    Plot_Record(" 13 %lf\n", s.text_height);
    Plot_Record(" 8 %d\n", 6);
    Plot_Record(" 38 %d %s %d\n", 0, " ", 0);

    double x = s.pack_columns ? 0 : s.first_column_x / h;
    int layer_result = 0;
    for (int i = 0; i < count && layer_result <= 0; ++i) {
        auto& c = columns[static_cast<std::size_t>(i)];
        const auto& e = ext[static_cast<std::size_t>(i)];
        if (!c.used) continue;
        if (s.pack_columns) {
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
            layer_result = Draw_Diagram_Layers(p);
        }
        set_black();
        Plot_Record(" 4 %d\n", 3);
        Plot_Line(x, s.z_min, x, s.z_max);
        if (s.pack_columns) {
            if (e.second) x += lw + e.hi2;
            if (e.first) x -= e.lo1;
            x += s.gap / h;
        } else {
            x += s.column_pitch / h;
        }
    }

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
        if (Round_To_Decimals(model->top_level - s.z_min, 5) >= 0) mark(model->top_level);
        double boundary = model->top_level;
        for (const auto& layer : model->layers) {
            boundary += layer.thickness;
            if (Round_To_Decimals(boundary - s.z_min, 5) > 0 && Round_To_Decimals(s.z_max - boundary, 5) > 0)
                mark(boundary);
        }
        mark(s.z_max);
        const int mode0 = columns.empty() ? 0 : columns[0].mode;
        if ((mode0 == 1 || mode0 == 2 || mode0 == 4) && Round_To_Decimals(model->water_level - s.z_min, 5) >= 0 &&
            Round_To_Decimals(s.z_max - model->water_level, 5) >= 0)
            Plot_Ground_Level_Mark(0.5 * lw, model->water_level, depth_label(s, model->water_level), 0.6);
    }
    if (st.min_mark_used) {
        set_black();
        Plot_Record(" 7 %d\n", 3);
        Plot_Text_Aligned(0, s.z_max + 0.3 / v, 2, 3, "%s - Mindesterddruck ma\xE1gebend", Min_Pressure_Mark_Text);
    }
    Plot_Record(" -1\n");
    KAV_setYPositionCM(file, 1, st.min_mark_used ? -0.2 : -0.5);
    return layer_result;
}

int Measure_Layer_Diagram(const LayerDiagramStyle& style, const EarthPressureModel* model, int count,
                          std::vector<LayerDiagramColumn>& columns, int* rows_out, double* scale_out) {
    const int r = Draw_Layer_Diagram(nullptr, style, model, count, columns);
    if (rows_out) *rows_out = Layer_Diagram.rows;
    if (scale_out) *scale_out = Layer_Diagram.h_scale;
    return r;
}

int Draw_Layer_Diagram_In_Strips(KavStream* file, LayerDiagramStyle style, const EarthPressureModel* model,
                                 int count, std::vector<LayerDiagramColumn>& columns) {
    int r = Draw_Layer_Diagram(file, style, model, count, columns);
    if (r <= 0 || style.width <= 0) return r;
    style.h_scale = Layer_Diagram.h_scale;
    count = std::min(count, static_cast<int>(columns.size()));
    int start = 0;
    while (start < count) {
        std::vector<LayerDiagramColumn> rest(columns.begin() + start, columns.begin() + count);
        Layer_Diagram.break_column = -100;
        r = Draw_Layer_Diagram(file, style, model, static_cast<int>(rest.size()), rest);
        if (r < 1) {
            if (file) KAV_setYPositionCM(file, 4, 0);
            return r;
        }
        const int j = Layer_Diagram.break_column;
        if (j < 0) return r;
        std::vector<LayerDiagramColumn> part(rest.begin(), rest.begin() + j + 1);
        Layer_Diagram.break_column = -1;
        r = Draw_Layer_Diagram(file, style, model, j + 1, part);
        if (r >= 1) return r;
        if (file) KAV_setYPositionCM(file, 4, 0);
        start += j + 1;
    }
    return r;
}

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
        std::snprintf(symbol, sizeof symbol, "%s\xCE\\%s\xCEr", sym.c_str(), sub.c_str());
        Kav_Add_Symbol(symbol, "%s", desc.c_str());
    }
    Kav_Print_Symbol_Table(file);
}

// ---- one layer array ------------------------------------------------------------

void Plot_Bolt_Symbol(int side, double x, double y, double ux, double uy) {
    std::array<double, 7> px{0, 10, 5, 11, 5, 0, 4};
    std::array<double, 7> py{0, 11.5, 11.5, 20, 20, 9, 9};
    Transform_Points_To_Local(px, py, 0, 0, side == 1 ? Pi / 2 : -Pi / 2, 1.0);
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

struct Colours {
    int pos_line, pos_band, neg_line, neg_band;   // packed RGB
};

int packed_of_palette(int index) {
    int r = 0, g = 0, b = 0;
    pxQCR(index, &r, &g, &b);
    return Plot_Make_RGB(r, g, b);
}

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

void colour(int packed) {
    Plot_Set_Fill_Colour_Shaded(packed);
    Plot_Set_Line_Colour_Shaded(packed);
}

double r4(double x) { return Round_To_Decimals(x, 4); }
double r2(double x) { return Round_To_Decimals(x, 2); }

struct DrawnLayer {
    double zt, zb, ot, ob;   // scaled primary ordinates
};

struct Run {
    double height = 0, extreme = 0, pos = 0;
    int sign = 0;
};

// The part of an ordinate edge (top ot at zt, bottom ob at zb) on one side of
// zero as a polygon against the zero line x0; empty when that side has none.
void signed_polygon(double x0, double d, double zt, double zb, double ot, double ob, bool negative,
                    std::vector<double>& px, std::vector<double>& py) {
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
    const double z0 = std::fabs(ot - ob) > 0 ? zt + (zb - zt) * ot / (ot - ob) : zt;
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
    for (std::size_t i = 0; i < px.size(); ++i)
        if (px[i] != x0) off.push_back(i);
    if (off.size() == 2) Plot_Line(px[off[0]], py[off[0]], px[off[1]], py[off[1]]);
    if (off.size() == 1) {
        // A triangle: the edge runs from the ordinate to the zero point.
        const std::size_t k = off[0];
        const std::size_t zero = k == 1 ? 2 : 0;
        Plot_Line(px[k], py[k], px[zero], py[zero]);
    }
}

}  // namespace

int Draw_Diagram_Layers(const LayerDrawParams& p) {
    if (!p.column || !p.layers || !p.style) return 0;
    if (Round_To_Decimals(p.factor, 3) <= 0) return 0;
    const auto& layers = *p.layers;
    const auto& s = *p.style;
    const double d = p.side == 0 ? -1 : 1;
    const double x_label = p.x0 + d * (p.extent + p.lw);
    const double dy = p.uy / 15;
    const Colours col = scheme(p);
    const int line_pen = p.line_pen >= 0 ? p.line_pen : p.mode == 2 ? 12 : (p.mode == 0 || p.mode < 1 || p.mode > 7) ? 19 : 32;
    const int band_pen = p.band_pen >= 0 ? p.band_pen : (p.mode == 3 || p.mode == 5) ? 29 : 11;
    const bool distribution = p.mode == 0 || p.mode == 3 || p.mode == 5;
    const bool with_second = p.second_pair != 0 || p.mode == 5;
    const int vtop = s.depth_direction == 2 ? 0 : 2, vbottom = s.depth_direction == 2 ? 2 : 0;
    const int hcode = p.side == 0 ? 3 : 1;
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(p.decimals, 0, 12));
    auto label = [&](double y, int vcode, double scaled) {
        Plot_Text_Rotated_Aligned(x_label, y, vcode, hcode, format, scaled / p.factor);
    };
    auto leader = [&](double z) { Plot_Line(p.x0, z, x_label, z); };

    std::vector<Run> runs;
    std::vector<double> steps, labelled;
    struct Kink {
        double size, depth, value;
    };
    std::vector<Kink> kinks;
    std::vector<DrawnLayer> drawn;
    double first_top = layers.empty() ? 0 : layers.front().z_top();
    bool have_prev = false;
    DrawnLayer prev{};
    double prev_sb = 0;
    std::vector<double> px, py;

    auto run_add = [&](double height, double o, double z_of_o) {
        const int sign = r4(o) < 0 ? -1 : r4(o) > 0 ? 1 : 0;
        if (runs.empty() || (sign != 0 && runs.back().sign != 0 && sign != runs.back().sign)) runs.push_back({});
        Run& r = runs.back();
        if (r.sign == 0) r.sign = sign;
        r.height += height;
        if (std::fabs(o) > std::fabs(r.extreme)) {
            r.extreme = o;
            r.pos = z_of_o - first_top;
        }
    };

    for (std::size_t i = 0; i < layers.size(); ++i) {
        const auto& l = layers[i];
        auto [rt, rb] = primary_pair(l, p.mode, p.null_value);
        const bool is_null = rt == p.null_value || rb == p.null_value;
        double zt = l.z_top(), zb = l.z_bottom();
        double ot = is_null ? 0 : rt * p.factor, ob = is_null ? 0 : rb * p.factor;
        double st_ = with_second ? value_or_zero(l.slot[LAYER_PAIR_B], p.null_value) * p.factor : ot;
        double sb_ = with_second ? value_or_zero(l.slot[LAYER_PAIR_B + 1], p.null_value) * p.factor : ob;
        // Clipping to the drawn depth range.
        if (zb < s.z_min || zt > s.z_max) continue;
        // Both ends interpolated on the layer's own ordinates, so that a
        // layer cut at both range limits keeps its straight distribution.
        const double height0 = zb - zt;
        const double ot0 = ot, ob0 = ob, st0 = st_, sb0 = sb_;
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
        if (drawn.empty()) first_top = zt;
        const double height = zb - zt;
        if (is_null) {
            const int nb = std::max(1, static_cast<int>(std::lround(3 * height / p.uy)));
            for (int k = 0; k < nb; ++k) Plot_Bolt_Symbol(p.side, p.x0, zt + k * height / nb, p.ux, p.uy);
            Plot_Bolt_Symbol(p.side, p.x0, zb, p.ux, p.uy);
            continue;
        }
        // Runs of equal sign; a sign change inside the layer closes the run
        // at the interpolated zero depth.
        if (r4(ot) * r4(ob) < 0) {
            const double z0 = zt + height * ot / (ot - ob);
            run_add(z0 - zt, ot, zt);
            run_add(0, ob, zb);
            runs.back().height += zb - z0;
        } else {
            run_add(0, ot, zt);
            run_add(height, ob, zb);
        }
        // Areas.
        Plot_Open_Group();
        const double lo_t = std::min(ot, st_), lo_b = std::min(ob, sb_);
        const double hi_t = std::max(ot, st_), hi_b = std::max(ob, sb_);
        std::vector<double> last_x, last_y;
        signed_polygon(p.x0, d, zt, zb, lo_t, lo_b, true, px, py);
        if (!px.empty()) {
            Plot_Set_Pen(line_pen);
            colour(col.neg_line);
            Plot_Area_If_Enabled(static_cast<int>(px.size()), px, py);
            edge_of(px, py, p.x0);
            last_x = px;
            last_y = py;
            signed_polygon(p.x0, d, zt, zb, hi_t, hi_b, true, px, py);
            if (!px.empty() && with_second) {
                Plot_Set_Pen(band_pen);
                colour(col.neg_band);
                Plot_Area_If_Enabled(static_cast<int>(px.size()), px, py);
                colour(col.neg_line);
                edge_of(px, py, p.x0);
                last_x = px;
                last_y = py;
            }
        }
        signed_polygon(p.x0, d, zt, zb, hi_t, hi_b, false, px, py);
        if (!px.empty()) {
            Plot_Set_Pen(line_pen);
            colour(col.pos_line);
            Plot_Area_If_Enabled(static_cast<int>(px.size()), px, py);
            edge_of(px, py, p.x0);
            last_x = px;
            last_y = py;
            signed_polygon(p.x0, d, zt, zb, lo_t, lo_b, false, px, py);
            if (!px.empty() && with_second) {
                Plot_Set_Pen(band_pen);
                colour(col.pos_band);
                Plot_Area_If_Enabled(static_cast<int>(px.size()), px, py);
                colour(col.pos_line);
                edge_of(px, py, p.x0);
                last_x = px;
                last_y = py;
            }
        }
        Plot_Close_Group();
        if (l.min_governs && last_x.size() >= 3) {
            double cx = 0, cy = 0;
            if (Polygon_Centroid(last_x, last_y, cx, cy) == 0 && std::isfinite(cx) && std::isfinite(cy)) {
                set_black();
                Plot_Record(" 7 %d\n", 3);
                Plot_Text_Centred(cx, cy, Min_Pressure_Mark_Text);
                Layer_Diagram.min_mark_used = 1;
            }
        }
        // Decorations and end labels.
        const bool first_drawn = drawn.empty();
        if (!distribution || first_drawn) {
            colour(Plot_Make_RGB(0, 0, 0));
            leader(zt);
            const double tick = 0.1 * p.ux;
            if ((p.mode == 1 || p.mode == 4 || p.mode == 6 || p.mode == 7) && d * tick < ot && height > 0.1 * p.uy) {
                Plot_Line(p.x0, zt, p.x0 + d * tick, zt + 0.05 * p.uy);
                Plot_Line(p.x0, zt, p.x0 + d * tick, zt - 0.05 * p.uy);
            }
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
            const bool continues = r2(diff) == 0 || p.extent == 0 || std::fabs(diff) <= 0.05 * p.extent;
            if (!continues) {
                colour(Plot_Make_RGB(0, 0, 0));
                leader(zt);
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
                for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
                    if (r2(it->zt - zt) != 0) {
                        z_above = it->zt;
                        o_above = it->ot;
                        break;
                    }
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
                    const double before = ((ot - o_above) / p.ux) / ((zt - z_above) / p.uy);
                    const double after = ((o_below - ot) / p.ux) / ((z_below - zt) / p.uy);
                    const bool new_depth = kinks.empty() || r2(kinks.back().depth - zt) != 0;
                    if (std::fabs(ot) > 0.1 * std::fabs(p.extent / p.factor) && new_depth && after < before)
                        kinks.push_back({std::fabs(after - before), zt, ot});
                }
            }
        }
        // Joins to the previous layer.
        if (have_prev) {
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
        drawn.push_back({zt, zb, ot, ob});
        if (r4(height) > 0 || !have_prev) {
            prev = drawn.back();
            prev_sb = sb_;
            have_prev = true;
        }
    }
    if (drawn.empty()) return 0;

    // The last bottom.
    const DrawnLayer& last = drawn.back();
    colour(Plot_Make_RGB(0, 0, 0));
    leader(last.zb);
    if ((p.mode == 1 || p.mode == 7) && d * 0.1 * p.ux < last.ob) {
        Plot_Line(p.x0, last.zb, p.x0 + d * 0.1 * p.ux, last.zb + 0.05 * p.uy);
        Plot_Line(p.x0, last.zb, p.x0 + d * 0.1 * p.ux, last.zb - 0.05 * p.uy);
    }
    if (!distribution) return 0;
    if (drawn.size() > 1 || layers.size() > 1) {
        label(last.zb - dy, vbottom, last.ob);
        labelled.push_back(last.zb);
    }

    // Finishing labels: run extremes, sign symbols, kinks.
    std::vector<double> used{first_top, last.zb};
    used.insert(used.end(), steps.begin(), steps.end());
    auto ordinate_at = [&](double z) {
        for (const auto& dl : drawn)
            if (z >= dl.zt && z <= dl.zb)
                return dl.zb > dl.zt ? dl.ot + (dl.ob - dl.ot) * (z - dl.zt) / (dl.zb - dl.zt) : dl.ot;
        return 0.0;
    };
    double run_top = first_top;
    for (const Run& r : runs) {
        const double zr = first_top + r.pos;
        const bool already = std::any_of(labelled.begin(), labelled.end(),
                                         [zr](double z) { return Round_To_Decimals(z - zr, 1) == 0; });
        if (!already && r.sign != 0) {
            leader(zr);
            if (Round_To_Decimals(zr - first_top, 4) == 0)
                label(zr + dy, 0, r.extreme);
            else
                label(zr - dy, 2, r.extreme);
            used.push_back(zr);
        }
        if (p.colours_on != 0 && r.sign != 0) {
            if (p.colours_on != 2) {
                Plot_Begin_Colour_Only();
                Plot_Begin_Monochrome();
            }
            const double zm = run_top + r.height / 2;
            const double o = ordinate_at(zm);
            const double radius = p.ux * p.th / p.uy;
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
        const int examine = std::min(3, static_cast<int>(std::lround(0.33 * static_cast<double>(kinks.size()))));
        const double first_used = *std::min_element(used.begin(), used.end());
        for (int k = 0; k < examine; ++k) {
            const Kink& kk = kinks[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
            if (kk.size < 0.5) break;
            if (kk.depth - first_used < 2 * p.th + 2 * dy) continue;
            const bool close = std::any_of(used.begin(), used.end(),
                                           [&](double z) { return std::fabs(z - kk.depth) < 2 * dy + p.th; });
            if (close) continue;
            leader(kk.depth);
            label(kk.depth - dy, vbottom, kk.value);
            used.push_back(kk.depth);
        }
    }
    return 0;
}
