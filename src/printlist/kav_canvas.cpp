// Drawing of graphic blocks: the records of a block interpreted once and drawn
// on a canvas, as SVG for the HTML view or as PDF page content.

#include "printlist/kav_canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/number_format.h"
#include "printlist/kav_numbers.h"

namespace {

struct Mapper {
    double x0, x1, y0, y1, scale;
    double X(double x) const { return (x1 >= x0 ? x - x0 : x0 - x) * scale; }
    double Y(double y) const { return (y0 < y1 ? y1 - y : y - y1) * scale; }
    bool y_up() const { return y0 < y1; }
};

std::array<int, 3> grey_of_pen(int pen) {
    if (pen <= 0) return {255, 255, 255};
    int g = std::clamp(235 - (pen % 65) * 3, 40, 235);
    return {g, g, g};
}

// Symbols of the macro and mask libraries, drawn from simple shapes.
void draw_symbol(const std::string& name, double x, double y, double size, double angle, const Mapper& m, KavCanvas& c,
                 KavPaint paint) {
    double s = size > 0 ? size * m.scale : 0.3 * m.scale;
    double X = m.X(x), Y = m.Y(y);
    paint.filled = false;
    auto line = [&](double ax, double ay, double bx, double by) { c.Line(X + ax * s, Y + ay * s, X + bx * s, Y + by * s, paint); };
    auto triangle = [&](bool fill) {
        KavPaint p = paint;
        p.filled = fill;
        p.fill_rgb = {255, 255, 255};
        c.Polygon({X, Y, X - 0.5 * s, Y + 0.8 * s, X + 0.5 * s, Y + 0.8 * s}, p);
    };
    auto circle = [&](double r, bool fill) {
        std::vector<double> pts;
        for (int k = 0; k < 24; ++k) {
            pts.push_back(X + r * s * std::cos(k * std::numbers::pi / 12));
            pts.push_back(Y + r * s * std::sin(k * std::numbers::pi / 12));
        }
        KavPaint p = paint;
        p.filled = true;
        p.fill_rgb = fill ? paint.line_rgb : std::array<int, 3>{255, 255, 255};
        c.Polygon(pts, p);
    };
    if (name == "PPFEIL" || name == "NPFEIL") {
        double d = name == "PPFEIL" ? 1 : -1;
        line(0, -d * 1.5, 0, 0);
        line(0, 0, -0.25, -d * 0.4);
        line(0, 0, 0.25, -d * 0.4);
    } else if (name == "PMOMENT" || name == "NMOMENT") {
        for (int k = 0; k < 8; ++k) {
            double a0 = std::numbers::pi * (0.2 + 1.4 * k / 8), a1 = std::numbers::pi * (0.2 + 1.4 * (k + 1) / 8);
            line(0.6 * std::cos(a0), -0.6 * std::sin(a0), 0.6 * std::cos(a1), -0.6 * std::sin(a1));
        }
        double a = name == "PMOMENT" ? std::numbers::pi * 1.6 : std::numbers::pi * 0.2;
        double tx = 0.6 * std::cos(a), ty = -0.6 * std::sin(a);
        line(tx, ty, tx - 0.2, ty - 0.2);
        line(tx, ty, tx + 0.2, ty - 0.2);
    } else if (name == "ZLAGER") {
        // Bearing free to slide: the triangle over a gap and its ground line.
        triangle(false);
        line(-0.7, 0.8, 0.7, 0.8);
        line(-0.7, 1.0, 0.7, 1.0);
    } else if (name == "FLAGER") {
        // Pinned bearing: the triangle on hatched ground.
        triangle(false);
        line(-0.7, 0.8, 0.7, 0.8);
        for (int k = 0; k < 5; ++k) line(-0.6 + 0.3 * k, 0.8, -0.8 + 0.3 * k, 1.1);
    } else if (name == "MLAGER") {
        // Clamped end: a hatched wall across the axis, outside the beam (left
        // of the node at 0 degrees, right of it at 180 degrees).
        const double out = std::cos(angle * std::numbers::pi / 180.0) < 0 ? 1.0 : -1.0;
        line(0, -0.8, 0, 0.8);
        for (int k = 0; k < 6; ++k) line(0, -0.7 + 0.3 * k, 0.3 * out, -0.5 + 0.3 * k);
    } else if (name == "D\xC3\x9C" "BEL") {
        // A dowel through the plate: a ring with a cross, its pin reaching
        // across the plate's line.
        circle(0.3, false);
        line(0, -0.6, 0, 0.6);
        line(-0.3, 0, 0.3, 0);
    } else if (name == "GELENK") {
        circle(0.2, false);
    } else if (name == "MASSPUNKT") {
        circle(0.2, true);
    } else if (name == "S-Feder" || name == "M-Feder") {
        double py = 0;
        for (int k = 0; k < 6; ++k) {
            double ny = 0.2 * (k + 1);
            line(k % 2 ? 0.25 : -0.25, py, k % 2 ? -0.25 : 0.25, ny);
            py = ny;
        }
    } else {
        // Masks and other macros: a small framed box.
        line(-0.3, -0.3, 0.3, -0.3);
        line(0.3, -0.3, 0.3, 0.3);
        line(0.3, 0.3, -0.3, 0.3);
        line(-0.3, 0.3, -0.3, -0.3);
        if (name == "Okay_Box") {
            line(-0.2, 0, -0.05, 0.2);
            line(-0.05, 0.2, 0.25, -0.2);
        }
    }
}

// Draws onto another canvas moved by (dx, dy) cm.
class OffsetCanvas : public KavCanvas {
public:
    OffsetCanvas(KavCanvas& target, double dx, double dy) : target_(target), dx_(dx), dy_(dy) {}
    void Line(double x1, double y1, double x2, double y2, const KavPaint& p) override {
        target_.Line(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, p);
    }
    void Polygon(const std::vector<double>& xy, const KavPaint& p) override {
        std::vector<double> moved(xy);
        for (size_t i = 0; i + 1 < moved.size(); i += 2) {
            moved[i] += dx_;
            moved[i + 1] += dy_;
        }
        target_.Polygon(moved, p);
    }
    void Text(double x, double y, const std::string& t, const KavTextPaint& p) override { target_.Text(x + dx_, y + dy_, t, p); }
    void Group(bool open) override { target_.Group(open); }

private:
    KavCanvas& target_;
    double dx_, dy_;
};

}  // namespace

std::vector<std::string> Kav_Picture_Only_Names(const KavBlock& b) {
    std::vector<std::string> names;
    for (const auto& r : b.records) {
        if (r.number != 27 && r.number != 75) return {};
        if (r.picture) return {};
        std::string name = r.text;
        size_t slash = name.find_last_of("\\/");
        if (slash != std::string::npos) name = name.substr(slash + 1);
        names.push_back(name);
    }
    return names;
}

std::string Kav_Missing_Picture_Note(const std::vector<std::string>& names) {
    std::string note = names.size() == 1 ? "Bild nicht vorhanden: " : "Bilder nicht vorhanden: ";
    for (size_t i = 0; i < names.size(); ++i) note += (i ? ", " : "") + names[i];
    return note;
}

double Kav_Graphic_Width(const KavBlock& b) { return std::fabs(b.extent[1] - b.extent[0]); }
double Kav_Graphic_Height(const KavBlock& b) { return std::fabs(b.extent[3] - b.extent[2]); }

void Kav_Draw_Graphic(const KavBlock& block, KavCanvas& c, double scale) {
    Mapper m{block.extent[0], block.extent[1], block.extent[2], block.extent[3], scale};
    KavPaint paint;
    KavTextPaint text;
    int pen = 0;
    bool fill_colour_set = false;
    std::array<int, 3> fill_colour{255, 255, 255};
    double angle = 0;
    // Texts without a height record keep the print font's paper size when a
    // graphic is shrunk to the text width.
    bool height_set = false;
    bool skip = false;  // inside the monochrome part of a colour alternative
    auto fill_paint = [&] {
        KavPaint p = paint;
        p.filled = true;
        p.fill_rgb = fill_colour_set ? fill_colour : grey_of_pen(pen);
        p.line_width = 0;
        return p;
    };
    auto v = [](const KavGraphicRecord& r, size_t i) { return i < r.values.size() ? r.values[i] : 0.0; };
    for (const auto& r : block.records) {
        if (r.number == 59) { skip = true; continue; }
        if (r.number == 60) { skip = false; continue; }
        if (skip) continue;
        switch (r.number) {
            case 1:
                if (r.values.size() >= 4) c.Line(m.X(r.values[0]), m.Y(r.values[1]), m.X(r.values[2]), m.Y(r.values[3]), paint);
                break;
            case 2: case 3: case 9: case 10: {
                KavTextPaint t = text;
                t.angle = (r.number == 3 || r.number == 10) ? angle : 0.0;
                if (!m.y_up()) t.angle = -t.angle;
                t.height = height_set ? text.height * scale : text.height;
                if (r.number == 9 || r.number == 10) {
                    int code = Kav_Clamp_Int(v(r, 4), INT_MIN + 200, INT_MAX) - 200;
                    if (code >= 65536) code -= 65536;
                    if (code >= 256) {
                        code -= 256;
                        t.angle += 90;
                    }
                    int h = code & 7, vert = code & 24;
                    t.horizontal = h == 2 ? 1 : h == 4 ? 2 : 0;
                    t.vertical = vert == 8 ? 1 : vert == 24 ? 2 : 0;
                }
                c.Text(m.X(v(r, 0)), m.Y(v(r, 1)), r.text, t);
                break;
            }
            case 4: {
                static const double kWidths[5] = {0.02, 0.02, 0.035, 0.05, 0.012};
                paint.line_width = kWidths[Kav_Clamp_Int(v(r, 0), 0, 4)];
                break;
            }
            case 6: paint.line_width = std::clamp(v(r, 0), 0.0, 1.0); break;
            case 7: text.bold = v(r, 0) >= 5 && v(r, 0) < 6; break;
            case 13:
                text.height = std::clamp(v(r, 0), 0.01, 10.0);
                height_set = true;
                break;
            case 14: angle = v(r, 0); break;
            case 18: {
                std::vector<double> pts;
                for (size_t i = 0; i + 1 < r.values.size(); i += 2) {
                    pts.push_back(m.X(r.values[i]));
                    pts.push_back(m.Y(r.values[i + 1]));
                }
                if (pts.size() >= 6) c.Polygon(pts, fill_paint());
                break;
            }
            case 19: {
                // Arc from the first to the second point with the radius: drawn
                // counter-clockwise on paper in short chords.
                double x1 = v(r, 0), y1 = v(r, 1), x2 = v(r, 2), y2 = v(r, 3), rad = std::fabs(v(r, 4));
                double d = std::hypot(x2 - x1, y2 - y1);
                if (rad <= 0 || d > 2 * rad + 1e-9 || d == 0) break;
                double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
                double hh = std::sqrt(std::max(rad * rad - d * d / 4, 0.0));
                double cx = mx - hh * (y2 - y1) / d, cy = my + hh * (x2 - x1) / d;
                double a0 = std::atan2(y1 - cy, x1 - cx), a1 = std::atan2(y2 - cy, x2 - cx);
                while (a1 <= a0) a1 += 2 * std::numbers::pi;
                int steps = Kav_Clamp_Int((a1 - a0) / (std::numbers::pi / 32) + 1, 1, 128);
                double px = x1, py = y1;
                for (int k = 1; k <= steps; ++k) {
                    double a = a0 + (a1 - a0) * k / steps;
                    double qx = cx + rad * std::cos(a), qy = cy + rad * std::sin(a);
                    c.Line(m.X(px), m.Y(py), m.X(qx), m.Y(qy), paint);
                    px = qx;
                    py = qy;
                }
                break;
            }
            case 20: pen = Kav_Clamp_Int(v(r, 0), INT_MIN, INT_MAX); fill_colour_set = false; break;
            case 24: {
                double ax = m.X(v(r, 0)), ay = m.Y(v(r, 1)), bx = m.X(v(r, 2)), by = m.Y(v(r, 3));
                c.Polygon({ax, ay, bx, ay, bx, by, ax, by}, fill_paint());
                break;
            }
            case 27: case 75: {
                double x = m.X(v(r, 0)), y = m.Y(v(r, 1));
                if (r.number == 27 && r.picture) {
                    // The picture at its size on paper with its upper left
                    // corner at the point, shrunk only to fit the window.
                    const double pw = Kav_Graphic_Width(*r.picture);
                    const double room = Kav_Graphic_Width(block) * scale - x;
                    const double ps = pw > 0 ? std::clamp(room / pw, 0.05, 1.0) : 1.0;
                    OffsetCanvas placed(c, x, y);
                    c.Group(true);
                    Kav_Draw_Graphic(*r.picture, placed, ps);
                    c.Group(false);
                    break;
                }
                // A picture whose file is missing: a frame with the name.
                KavPaint p = paint;
                p.dashes = {0.1, 0.1};
                double w = std::max(Kav_Graphic_Width(block) * scale - x, 0.5), h = std::max(Kav_Graphic_Height(block) * scale - y, 0.5);
                if (r.number == 75) { w = v(r, 1) * scale; h = v(r, 2) * scale; }
                c.Line(x, y, x + w, y, p);
                c.Line(x + w, y, x + w, y + h, p);
                c.Line(x + w, y + h, x, y + h, p);
                c.Line(x, y + h, x, y, p);
                KavTextPaint t;
                t.height = 0.25 * scale;
                t.vertical = 2;
                std::string name = r.text;
                size_t slash = name.find_last_of("\\/");
                if (slash != std::string::npos) name = name.substr(slash + 1);
                c.Text(x + 0.1 * scale, y + 0.1 * scale, name, t);
                break;
            }
            case 30: case 52: c.Group(true); break;
            case 31: case 53: c.Group(false); break;
            case 34: draw_symbol(r.text, v(r, 0), v(r, 1), 0.3, 0.0, m, c, paint); break;
            case 35: draw_symbol(r.text, v(r, 0), v(r, 1), v(r, 2), v(r, 3), m, c, paint); break;
            case 38: {
                paint.dashes.clear();
                int n = Kav_Clamp_Int(v(r, 0), 0, 1000);
                for (int i = 0; i < n && static_cast<size_t>(i + 1) < r.values.size(); ++i)
                    paint.dashes.push_back(std::max(r.values[static_cast<size_t>(i + 1)], 0.005) * scale);
                break;
            }
            case 50:
                fill_colour = {Kav_Clamp_Int(v(r, 0), 0, 255), Kav_Clamp_Int(v(r, 1), 0, 255), Kav_Clamp_Int(v(r, 2), 0, 255)};
                fill_colour_set = true;
                break;
            case 51:
                paint.line_rgb = {Kav_Clamp_Int(v(r, 0), 0, 255), Kav_Clamp_Int(v(r, 1), 0, 255), Kav_Clamp_Int(v(r, 2), 0, 255)};
                text.rgb = paint.line_rgb;
                break;
            default: break;
        }
    }
}

void Kav_Html_Escape_To(std::string& out, std::string_view s) {
    // The bytes that are written as entities, looked up in one step.
    static constexpr std::array<bool, 256> kEntity = [] {
        std::array<bool, 256> t{};
        for (unsigned char c : {'&', '<', '>', '"'}) t[c] = true;
        return t;
    }();
    size_t plain = 0;  // start of the bytes not yet written
    for (size_t i = 0; i < s.size(); ++i) {
        if (!kEntity[static_cast<unsigned char>(s[i])]) continue;
        const char* entity;
        switch (s[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            default: continue;
        }
        out.append(s, plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out.append(s, plain);
}

namespace {

void append_rgb(std::string& out, const std::array<int, 3>& c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    // Two hex digits of each part, as "%02x" writes them for 0 to 255.
    for (int part : c) {
        const unsigned u = static_cast<unsigned>(part);
        if (u > 255) {
            char b[16];
            Num_Snprintf(b, sizeof b, "%02x", part);
            out += b;
            continue;
        }
        out += kHex[u >> 4];
        out += kHex[u & 15];
    }
}

// "%.4g" in the C locale.
void append_num(std::string& out, double v) {
    char b[32];
    out.append(b, Num_General(b, b + sizeof b, v, 4));
}

// Line segments of one stroke style are gathered into one path: a curve of a
// diagram, drawn as hundreds of short segments, becomes a single element.
// Segments that continue the last one join it; others start a subpath of
// their own. Dashed segments always start their own subpath, so that each
// begins its dash pattern afresh, as a line of its own does.
class SvgCanvas : public KavCanvas {
public:
    explicit SvgCanvas(std::string& target) : out(target) {}
    std::string& out;
    int depth = 0;
    void Line(double x1, double y1, double x2, double y2, const KavPaint& p) override {
        // The style text is formed anew only when the paint changes.
        if (!style_known_ || p.line_rgb[0] != style_paint_.line_rgb[0] || p.line_rgb[1] != style_paint_.line_rgb[1] ||
            p.line_rgb[2] != style_paint_.line_rgb[2] || p.line_width != style_paint_.line_width ||
            p.dashes != style_paint_.dashes) {
            std::string style = "stroke=\"";
            append_rgb(style, p.line_rgb);
            style += "\" stroke-width=\"";
            append_num(style, p.line_width);
            style += '"';
            append_dash(style, p);
            style_paint_ = p;
            style_known_ = true;
            if (style != path_style_) {
                Flush();
                path_style_ = std::move(style);
            }
        }
        // A segment that starts at the very point the last one ended has
        // that point's text, the end of the path's text.
        char from_text[64], to_text[64];
        const bool at_end = end_known_ && x1 == end_x_ && y1 == end_y_;
        // A step of a curve between two equal values is a segment of no
        // length on the path: it adds nothing to the drawing. One that ends
        // at the very point the path ends at is known without its text.
        if (at_end && !path_data_.empty() && p.dashes.empty() && same_bits(x2, end_x_) && same_bits(y2, end_y_)) return;
        const std::string_view path_end = std::string_view(path_data_).substr(path_data_.size() - end_size_);
        const std::string_view from = at_end ? path_end : point_text(x1, y1, from_text);
        // " L" and the end point.
        to_text[0] = ' ';
        to_text[1] = 'L';
        const std::string_view to = point_text(x2, y2, to_text + 2);
        const bool continues = !path_data_.empty() && p.dashes.empty() && (at_end || from == path_end);
        // A step of a curve between two equal values is a segment of no
        // length on the path: it adds nothing to the drawing.
        if (continues && to == from) return;
        if (!continues) {
            // "M" and the start point (copied first: it may be the path's end).
            char move[72];
            size_t n = 0;
            if (!path_data_.empty()) move[n++] = ' ';
            move[n++] = 'M';
            std::memcpy(move + n, from.data(), from.size());
            path_data_.append(move, n + from.size());
        }
        path_data_.append(to_text, to.size() + 2);
        end_size_ = to.size();
        end_known_ = true;
        end_x_ = x2;
        end_y_ = y2;
    }
    void Polygon(const std::vector<double>& xy, const KavPaint& p) override {
        Flush();
        out += "<polygon points=\"";
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            if (i) out += ' ';
            append_num(out, xy[i]);
            out += ',';
            append_num(out, xy[i + 1]);
        }
        out += "\" fill=\"";
        if (p.filled) append_rgb(out, p.fill_rgb);
        else out += "none";
        out += '"';
        if (p.line_width > 0) {
            out += " stroke=\"";
            append_rgb(out, p.line_rgb);
            out += "\" stroke-width=\"";
            append_num(out, p.line_width);
            out += '"';
        }
        out += "/>\n";
    }
    void Text(double x, double y, const std::string& t, const KavTextPaint& p) override {
        Flush();
        const char* anchor = p.horizontal == 1 ? "middle" : p.horizontal == 2 ? "end" : "start";
        const char* baseline = p.vertical == 1 ? "central" : p.vertical == 2 ? "hanging" : "alphabetic";
        out += "<text x=\"";
        append_num(out, x);
        out += "\" y=\"";
        append_num(out, y);
        out += "\" font-size=\"";
        append_num(out, p.height);
        out += "\" text-anchor=\"";
        out += anchor;
        out += "\" dominant-baseline=\"";
        out += baseline;
        out += "\" fill=\"";
        append_rgb(out, p.rgb);
        out += '"';
        if (p.bold) out += " font-weight=\"bold\"";
        if (p.angle != 0) {
            out += " transform=\"rotate(";
            append_num(out, -p.angle);
            out += ' ';
            append_num(out, x);
            out += ' ';
            append_num(out, y);
            out += ")\"";
        }
        out += '>';
        Kav_Html_Escape_To(out, t);
        out += "</text>\n";
    }
    void Group(bool open) override {
        Flush();
        if (open) {
            if (depth < 200) out += "<g>\n";
            ++depth;
        } else if (depth > 0) {
            --depth;
            if (depth < 200) out += "</g>\n";
        }
    }
    // Writes the gathered segments; called before every other element so
    // that the drawing order stays as drawn.
    void Flush() {
        if (!path_data_.empty()) {
            out += "<path d=\"";
            out += path_data_;
            out += "\" fill=\"none\" ";
            out += path_style_;
            out += "/>\n";
        }
        path_data_.clear();
        end_size_ = 0;
        end_known_ = false;
    }
    static void append_dash(std::string& s, const KavPaint& p) {
        if (p.dashes.empty()) return;
        s += " stroke-dasharray=\"";
        for (size_t i = 0; i < p.dashes.size(); ++i) {
            if (i) s += ' ';
            append_num(s, p.dashes[i]);
        }
        s += '"';
    }

private:
    static bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
    // "x y" of a point into `text` (60 bytes; a number takes at most 11).
    static std::string_view point_text(double x, double y, char* text) {
        char* end = Num_General(text, text + 29, x, 4);
        *end++ = ' ';
        end = Num_General(end, text + 60, y, 4);
        return {text, static_cast<size_t>(end - text)};
    }
    std::string path_style_, path_data_;
    // The size of the text of the path's end point, and the point it was
    // formed from.
    size_t end_size_ = 0;
    bool end_known_ = false;
    double end_x_ = 0, end_y_ = 0;
    // The paint path_style_ was formed from.
    KavPaint style_paint_;
    bool style_known_ = false;
};

}  // namespace

void Kav_Graphic_Svg_To(std::string& s, const KavBlock& block, double scale) {
    double w = std::max(Kav_Graphic_Width(block) * scale, 0.01), h = std::max(Kav_Graphic_Height(block) * scale, 0.01);
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"graphic\" width=\"";
    append_num(s, w);
    s += "cm\" height=\"";
    append_num(s, h);
    s += "cm\" viewBox=\"0 0 ";
    append_num(s, w);
    s += ' ';
    append_num(s, h);
    s += "\" font-family=\"DejaVu Sans, sans-serif\">\n";
    SvgCanvas canvas(s);
    Kav_Draw_Graphic(block, canvas, scale);
    canvas.Flush();
    while (canvas.depth > 0) canvas.Group(false);
    s += "</svg>\n";
}

std::string Kav_Graphic_Svg(const KavBlock& block, double scale) {
    std::string s;
    Kav_Graphic_Svg_To(s, block, scale);
    return s;
}
