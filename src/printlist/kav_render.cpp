// The print viewer and printer: a print file rendered to HTML (A4 pages, 17 cm
// text width, graphics as inline SVG, contents and bookmarks) and to PDF.

#include "printlist/kav_render.h"

#include <algorithm>
#include <cstdarg>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <tuple>

#include "geometry/geometric.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/window_backend.h"
#include "platform/process.h"
#include "printlist/kav_canvas.h"
#include "printlist/kav_numbers.h"
#include "printlist/kav_stream.h"
#include "printlist/pdf_writer.h"

namespace {

// Font sizes in points of the print fonts.
double font_points(int font) {
    switch (font) {
        case 3: return 7.5;
        case 4: return 9.5;
        case 5: return 11.0;
        default: return 9.0;
    }
}
bool font_bold(int font) { return font == 4 || font == 5; }

constexpr double kPointCm = 2.54 / 72.0;

constexpr double kTextWidth = 17.0;

// The left margin after a margins block: the first value of modes 1, 2,
// 257 and 65537 (mode 2 keeps a text column between its two margins, the
// second value being the right margin).
double left_margin_of(const KavBlock& b, double current) {
    double left = b.numbers[0];
    if (b.code != 1 && b.code != 2 && b.code != 257 && b.code != 65537) return current;
    return std::clamp(left, 0.0, kTextWidth - 1);
}

// The left margin as the margin blocks, the layout and the margin stack set it.
struct KavMargins {
    double left = 0;
    double right = kTextWidth;  // right edge of the text column
    std::vector<std::pair<double, double>> saved;
    void Apply(const KavBlock& b) {
        switch (b.kind) {
            case KavBlock::Margins:
                left = left_margin_of(b, left);
                if (b.code == 2 && b.numbers[1] > left + 1) right = std::min(b.numbers[1], kTextWidth);
                else if (b.code == 1 || b.code == 2 || b.code == 257 || b.code == 65537) right = kTextWidth;
                break;
            case KavBlock::Layout:
                if (b.code == 4115) {
                    left = 0;
                    right = kTextWidth;
                }
                break;
            case KavBlock::PushMargins:
                if (saved.size() < 100) saved.emplace_back(left, right);
                break;
            case KavBlock::PopMargins:
                if (!saved.empty()) {
                    std::tie(left, right) = saved.back();
                    saved.pop_back();
                }
                break;
            default: break;
        }
    }
};

// Space below a table block: the writers pull the next output up by 0.4 cm
// after a table, and by 0.8 cm after a title table without body.
double table_space_after(const KavBlock& b) {
    bool header_only = b.headings.empty() && b.units.empty() && b.rows.empty();
    return header_only ? 0.8 : 0.5;
}

KavReadOptions read_options(const std::string& kav_path) {
    KavReadOptions o;
    o.project_folder = Path_Folder(kav_path);
    const char* exec = VURGetEnv("EXEC");
    o.exec_folder = exec ? exec : "";
    const char* data = VURGetEnv("DATA");
    o.font_folder = data ? data : "";
    return o;
}

std::string plain_text(const KavTextLine& line) {
    std::string s;
    for (const auto& r : line.runs) s += (r.tab ? " " : "") + r.text;
    return s;
}

// Printed characters of a UTF-8 text.
size_t utf8_length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// ---- HTML ----

// printf-style text appended to `out` (short texts: margins, tab stops, colours).
void append_format(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append_format(std::string& out, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Num_Vappend(out, format, args);
    va_end(args);
}

// Writes the runs of one line (or of one table cell), each run in its
// style; a tab jumps to the next stop of `tabs` or of the regular spacing.
class HtmlRunWriter {
public:
    HtmlRunWriter(std::string& out, const std::vector<double>& tabs, double regular_tab, int font)
        : out_(out), tabs_(tabs), regular_tab_(regular_tab), char_cm_(font_points(font) * kPointCm * 0.55),
          counting_(!tabs.empty() || regular_tab > 0) {}
    void Run(const KavRunStyle& style, bool tab, std::string_view text) {
        if (tab) {
            // The text after a tab starts at the next stop: a span placed there.
            double here = static_cast<double>(chars_) * char_cm_, at = -1;
            while (tab_index_ < tabs_.size() && tabs_[tab_index_] <= here) ++tab_index_;
            if (tab_index_ < tabs_.size()) at = tabs_[tab_index_++];
            else if (regular_tab_ > 0) at = (std::floor(here / regular_tab_) + 1) * regular_tab_;
            if (at >= 0) {
                if (open_columns_ > 0) {
                    out_ += "</span>";
                    --open_columns_;
                }
                append_format(out_, "<span class=\"at\" style=\"left:%.3fcm\">", at);
                ++open_columns_;
                chars_ = Kav_Clamp_Size(at / char_cm_, SIZE_MAX);
            } else {
                out_ += "&#160;&#160;";
            }
        }
        using namespace std::string_view_literals;
        const std::string_view tag = style.subscript ? "sub"sv : style.superscript ? "sup"sv : "span"sv;
        out_ += '<';
        out_ += tag;
        if (style.bold || style.underline || style.emphasis || style.strike) {
            out_ += " class=\"";
            const size_t first = out_.size();
            for (const auto& [on, name] : {std::pair{style.bold, "b"}, std::pair{style.underline, "u"},
                                           std::pair{style.emphasis, "h"}, std::pair{style.strike, "s"}}) {
                if (!on) continue;
                if (out_.size() > first) out_ += ' ';
                out_ += name;
            }
            out_ += '"';
        }
        if (style.red >= 0) append_format(out_, " style=\"color:rgb(%d,%d,%d)\"", style.red, style.green, style.blue);
        out_ += '>';
        Kav_Html_Escape_To(out_, text);
        out_ += "</";
        out_ += tag;
        out_ += '>';
        // The characters written count only for a later tab's stop (table
        // cells have none).
        if (counting_) chars_ += utf8_length(text);
    }
    // Closes the open tab columns; the next run starts a line (or cell) anew.
    void End() {
        for (; open_columns_ > 0; --open_columns_) out_ += "</span>";
        tab_index_ = 0;
        chars_ = 0;
    }

private:
    std::string& out_;
    const std::vector<double>& tabs_;
    double regular_tab_, char_cm_;
    bool counting_;
    size_t tab_index_ = 0, chars_ = 0;
    int open_columns_ = 0;
};

const std::vector<double> kNoTabs;

void html_runs(std::string& out, const std::vector<KavRun>& runs, const std::vector<double>& tabs, double regular_tab,
               int font) {
    HtmlRunWriter w(out, tabs, regular_tab, font);
    for (const auto& r : runs) w.Run(r.style, r.tab, r.text);
    w.End();
}

// The cells of a table row cut at the boundaries (character positions),
// each as `tag` holding its pieces of the runs, one cell more than there
// are boundaries. A run cut by a boundary is a run in either cell, with
// the run's style and tab.
void html_cells(std::string& out, const KavTextLine& line, const std::vector<double>& bounds, const char* tag) {
    const auto boundary = [&](size_t c) { return c < bounds.size() ? Kav_Clamp_Size(bounds[c], SIZE_MAX) : SIZE_MAX; };
    const auto open = [&] {
        out += '<';
        out += tag;
        out += '>';
    };
    const auto close = [&](HtmlRunWriter& w) {
        w.End();
        out += "</";
        out += tag;
        out += '>';
    };
    size_t position = 0, cell = 0, next = boundary(0);
    open();
    HtmlRunWriter writer(out, kNoTabs, 0, 7);
    for (const auto& run : line.runs) {
        const std::string_view text = run.text;
        size_t piece = 0, i = 0;  // the run's text from `piece` up to `i` is in this cell
        while (i < text.size()) {
            while (position >= next && cell + 1 < 200) {
                if (i > piece) writer.Run(run.style, run.tab, text.substr(piece, i - piece));
                piece = i;
                close(writer);
                open();
                next = boundary(++cell);
            }
            // The characters up to the next boundary (or all, past the last cell).
            const size_t end = position < next && cell + 1 < 200 ? next : SIZE_MAX;
            for (; i < text.size() && position < end; ++position) {
                const unsigned char c = static_cast<unsigned char>(text[i]);
                i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            }
            i = std::min(i, text.size());
        }
        if (i > piece) writer.Run(run.style, run.tab, text.substr(piece, i - piece));
    }
    // A short line (an empty row, a heading that ends early) still has a
    // cell under every column, so that the columns of all rows stay aligned.
    for (; cell < bounds.size() && cell + 1 < 200; ++cell) {
        close(writer);
        open();
    }
    close(writer);
}

struct HtmlState {
    std::string body;
    std::string contents;
    int anchor = 0;
    int open_groups = 0;
    KavMargins margins;
    double pending_space = 0;
    // Stored positions: each opens a stack whose layers start at the same
    // place; a restore starts the next layer, so that what follows overlays
    // what was written since the store.
    std::vector<int> stacked_slots;

    void close_stacks() {
        for (size_t i = 0; i < stacked_slots.size(); ++i) body += "</div></div>\n";
        stacked_slots.clear();
    }
};

// `<div class="…"` with the style of the block's place, then ">\n".
void open_block(HtmlState& s, const char* cls) {
    s.body += "<div class=\"";
    s.body += cls;
    s.body += '"';
    if (s.margins.left != 0 || s.pending_space != 0) {
        s.body += " style=\"";
        if (s.margins.left != 0) append_format(s.body, "margin-left:%.3fcm;", s.margins.left);
        if (s.pending_space != 0) append_format(s.body, "margin-top:%.3fcm;", s.pending_space);
        s.body += '"';
    }
    s.pending_space = 0;
    s.body += ">\n";
}

// `<div class="…">`, the runs, "</div>\n".
void html_line(HtmlState& s, const char* cls, const KavTextLine& line, int font) {
    s.body += "<div class=\"";
    s.body += cls;
    s.body += "\">";
    html_runs(s.body, line.runs, kNoTabs, 0, font);
    s.body += "</div>\n";
}

void html_table(HtmlState& s, const KavBlock& b) {
    open_block(s, "table");
    for (const auto& l : b.header_highlight) html_line(s, "f5", l, 5);
    for (const auto& l : b.header_titles) html_line(s, "title", l, 7);
    for (const auto& l : b.header_small) html_line(s, "f3", l, 3);
    if (b.headings.empty() && b.units.empty() && b.rows.empty()) {
        s.body += "</div>\n";
        s.pending_space += table_space_after(b);
        return;
    }
    s.body += "<table class=\"kav\">\n";
    auto row = [&](const KavTextLine& line, const char* cell_tag, const char* row_class) {
        std::string cls = row_class;
        bool shaded = false;
        for (const auto& c : line.codes) {
            if (c.kind == 'L') cls += c.v[2] >= 0.75 ? " rule" : c.v[2] >= 0.25 ? " rule-thin" : " rule-top";
            if (c.kind == 'R') shaded = true;
        }
        if (!cls.empty() && cls[0] == ' ') cls.erase(0, 1);
        s.body += "<tr";
        if (!cls.empty()) {
            s.body += " class=\"";
            s.body += cls;
            s.body += '"';
        }
        if (shaded) s.body += " style=\"background:#e4e4e4\"";
        s.body += '>';
        html_cells(s.body, line, b.boundaries, cell_tag);
        s.body += "</tr>\n";
    };
    for (const auto& l : b.headings) row(l, "th", "");
    for (const auto& l : b.units) row(l, "th", "unit");
    for (const auto& l : b.rows) row(l, "td", "");
    s.body += "</table></div>\n";
    s.pending_space += table_space_after(b);
}

void html_block(HtmlState& s, const KavBlock& b) {
    switch (b.kind) {
        case KavBlock::Paragraph: {
            open_block(s, "para");
            for (const auto& pl : b.para) {
                s.body += "<div class=\"line f";
                s.body += std::to_string(pl.font);
                s.body += '"';
                if (pl.space_before != 0 || pl.left_indent != 0) {
                    s.body += " style=\"";
                    if (pl.space_before != 0) append_format(s.body, "margin-top:%.3fcm;", pl.space_before);
                    if (pl.left_indent != 0) append_format(s.body, "margin-left:%.3fcm;", pl.left_indent);
                    s.body += '"';
                }
                s.body += '>';
                html_runs(s.body, pl.line.runs, pl.tabs, pl.regular_tab, pl.font);
                s.body += "&#8203;</div>\n";
            }
            s.body += "</div>\n";
            if (b.space_after != 0) s.pending_space += b.space_after;
            break;
        }
        case KavBlock::Table: html_table(s, b); break;
        case KavBlock::Graphic: {
            double w = Kav_Graphic_Width(b);
            double scale = w > kTextWidth - s.margins.left && w > 0 ? (kTextWidth - s.margins.left) / w : 1.0;
            open_block(s, "graphic");
            for (const auto& l : b.titles) html_line(s, "gtitle", l, 7);
            std::vector<std::string> pictures = Kav_Picture_Only_Names(b);
            if (pictures.empty()) {
                Kav_Graphic_Svg_To(s.body, b, scale);
            } else {
                s.body += "<div class=\"f3\">";
                Kav_Html_Escape_To(s.body, Kav_Missing_Picture_Note(pictures));
                s.body += "</div>\n";
            }
            for (const auto& l : b.footers) html_line(s, "f3", l, 3);
            s.body += "</div>\n";
            break;
        }
        case KavBlock::Text: case KavBlock::Message:
            open_block(s, b.kind == KavBlock::Message ? "message" : "text");
            for (const auto& l : b.lines) html_line(s, "line f7", l, 7);
            s.body += "</div>\n";
            break;
        case KavBlock::Contents:
        case KavBlock::Bookmark: {
            std::string text = b.lines.empty() ? std::string() : plain_text(b.lines[0]);
            if (b.kind == KavBlock::Bookmark && b.code == 17) {
                if (s.open_groups > 0) {
                    s.contents += "</ul></li>\n";
                    --s.open_groups;
                }
                break;
            }
            if (text.empty()) break;
            const std::string id = std::to_string(++s.anchor);
            s.body += "<a id=\"k" + id + "\"></a>\n";
            s.contents += "<li><a href=\"#k" + id + "\">";
            Kav_Html_Escape_To(s.contents, text);
            s.contents += "</a>";
            if (b.kind == KavBlock::Bookmark && b.code == 16 && s.open_groups < 20) {
                s.contents += "<ul>\n";
                ++s.open_groups;
            } else {
                s.contents += "</li>\n";
            }
            break;
        }
        case KavBlock::NewPage:
            s.close_stacks();
            s.body += "<div class=\"newpage\"></div>\n";
            break;
        case KavBlock::StorePos:
            if (s.stacked_slots.size() < 50) {
                s.body += "<div class=\"stack\"><div class=\"layer\">\n";
                s.stacked_slots.push_back(b.code);
            }
            break;
        case KavBlock::RestorePos:
            if (!s.stacked_slots.empty() && s.stacked_slots.back() == b.code) {
                s.body += "</div><div class=\"layer\">\n";
                s.stacked_slots.back() = -1;  // a slot restores once
            }
            break;
        case KavBlock::YPos:
            if (b.code == 1) s.pending_space += std::clamp(b.numbers[0], -30.0, 30.0);
            break;
        case KavBlock::Margins: case KavBlock::Layout: case KavBlock::PushMargins: case KavBlock::PopMargins:
            s.margins.Apply(b);
            break;
        default: break;
    }
}

constexpr const char* kCss = R"(@page { size: A4; margin: 2cm 2cm 2cm 2cm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 9pt; margin: 0; background: #f0f0f0; }
.page { width: 17cm; margin: 1cm auto; padding: 2cm; background: white; min-height: 25.7cm; box-sizing: content-box; }
.newpage { break-before: page; page-break-before: always; }
.line { position: relative; white-space: pre-wrap; min-height: 1em; }
.f3 { font-size: 7.5pt; } .f4 { font-size: 9.5pt; font-weight: bold; } .f5 { font-size: 11pt; font-weight: bold; } .f7 { font-size: 9pt; }
.b { font-weight: bold; } .u { text-decoration: underline; } .h { font-weight: bold; } .s { text-decoration: line-through; }
.at { position: absolute; }
.stack { display: grid; } .stack > .layer { grid-area: 1 / 1; }
.table { margin: 0.1cm 0; }
.title { font-weight: bold; }
table.kav { border-collapse: collapse; font-family: "DejaVu Sans Mono", monospace; font-size: 7.5pt; }
table.kav td, table.kav th { white-space: pre; padding: 0 0.05cm; text-align: left; font-weight: normal; }
table.kav th { border-bottom: 0; } table.kav tr.unit th { border-bottom: 1px solid black; }
table.kav tr.rule td { border-bottom: 1px solid black; } table.kav tr.rule-thin td { border-bottom: 0.5px solid #888; }
table.kav tr.rule-top td { border-top: 1px solid black; }
.graphic { margin: 0.2cm 0; } .gtitle { font-weight: bold; }
.message { border: 1px solid #a00; padding: 0.1cm; }
nav.contents { font-size: 8pt; }
)";

}  // namespace

std::string Kav_Html_Of(const KavDocument& doc, std::string_view title) {
    HtmlState s;
    for (const auto& b : doc.blocks) html_block(s, b);
    s.close_stacks();
    while (s.open_groups-- > 0) s.contents += "</ul></li>\n";
    std::string out;
    out.reserve(s.body.size() + s.contents.size() + 4096);
    out += "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
    Kav_Html_Escape_To(out, title);
    out += "</title>\n<style>\n";
    out += kCss;
    out += "</style>\n</head>\n<body>\n";
    if (!s.contents.empty()) {
        out += "<nav class=\"contents page\">\n<ul>\n";
        out += s.contents;
        out += "</ul>\n</nav>\n";
    }
    out += "<div class=\"page\">\n";
    out += s.body;
    out += "</div>\n</body>\n</html>\n";
    return out;
}

bool Kav_Render_Html_Text(std::string_view kav_text, const std::string& folder, const std::string& html_path,
                          std::string_view title) {
    KavReadOptions o = read_options(Join_Path(folder, "x"));
    KavDocument doc;
    Kav_Read_Document_Text(kav_text, o, doc);
    return Kav_Save_File_Atomic(html_path, Kav_Html_Of(doc, title));
}

namespace {

// The print file read last for a report, with the files it was read from:
// the view (HTML) and the print (PDF) of one print list read it once. It
// is used again only while every one of those files holds what it held.
struct ReadDocument {
    KavReadOptions options;
    KavReadSources sources;
    KavDocument document;
};

const KavDocument* read_report_document(const std::string& kav_path) {
    static std::unique_ptr<ReadDocument> last;
    const KavReadOptions options = read_options(kav_path);
    if (last && last->options == options && !last->sources.files.empty() && last->sources.files[0].path == kav_path &&
        Kav_Sources_Unchanged(last->sources, options)) {
        Kav_Read_Pictures(options, last->document);
        return &last->document;
    }
    last.reset();
    auto read = std::make_unique<ReadDocument>();
    read->options = options;
    if (!Kav_Read_Document(kav_path, options, read->document, &read->sources)) return nullptr;
    last = std::move(read);
    return &last->document;
}

}  // namespace

bool Kav_Render_Html(const std::string& kav_path, const std::string& html_path) {
    const KavDocument* doc = read_report_document(kav_path);
    return doc && Kav_Save_File_Atomic(html_path, Kav_Html_Of(*doc, Path_File(kav_path)));
}

// ---- PDF ----

namespace {

constexpr double kCm = 72.0 / 2.54;  // points per cm
constexpr double kPageW = 21.0, kPageH = 29.7, kLeft = 2.0, kTop = 1.5, kBottom = 28.2;

// Line segments of one paint are gathered into one stroke: a diagram's
// curve drawn as hundreds of short segments is one drawing operation of the
// page instead of hundreds. A segment that starts where the last one ended
// and goes on in about its direction continues its subpath, so that a curve
// is one polyline; a segment of no length on such a polyline adds nothing
// and is left out. Others start a subpath of their own: a sharp turn (an
// arrow's head, the step of a shear force) keeps the butt ends of lines
// stroked alone instead of a joint, and every dashed segment begins its dash
// pattern afresh, as a line of its own does.
class PdfCanvas : public KavCanvas {
public:
    PdfCanvas(PdfDocument& pdf, double x0, double y0) : pdf_(pdf), x0_(x0), y0_(y0) {}
    ~PdfCanvas() override { Flush(); }
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;
    void Line(double x1, double y1, double x2, double y2, const KavPaint& p) override {
        if (!pending_ || !same_stroke(p)) {
            Flush();
            stroke_paint(p);
            paint_ = p;
            pending_ = true;
        }
        const Point a{(x0_ + x1) * kCm, (y0_ + y1) * kCm}, b{(x0_ + x2) * kCm, (y0_ + y2) * kCm};
        const bool joins = !subpath_.empty() && p.dashes.empty() && near(a, subpath_.back());
        const double dx = b.x - a.x, dy = b.y - a.y;
        if (joins && near(a, b)) return;
        // Within 20 degrees of the last segment's direction.
        const bool straight_on =
            joins && dx * dir_x_ + dy * dir_y_ >= 0.94 * length_of(dx, dy) * length_of(dir_x_, dir_y_);
        dir_x_ = dx;
        dir_y_ = dy;
        if (!straight_on) {
            end_subpath();
            subpath_.push_back(a);
            subpath_.push_back(b);
            start_run();
            return;
        }
        // Points on the straight run of the last ones (a shear force along
        // a span, the axis) only move its end.
        const double along = (b.x - subpath_.back().x) * run_x_ + (b.y - subpath_.back().y) * run_y_;
        const double off = std::fabs((b.x - run_from_.x) * run_y_ - (b.y - run_from_.y) * run_x_);
        if (along > 0 && off < kOnLine) {
            subpath_.back() = b;
        } else {
            subpath_.push_back(b);
            start_run();
        }
    }
    void Polygon(const std::vector<double>& xy, const KavPaint& p) override {
        Flush();
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            if (i == 0) pdf_.MoveTo((x0_ + xy[i]) * kCm, (y0_ + xy[i + 1]) * kCm);
            else pdf_.LineTo((x0_ + xy[i]) * kCm, (y0_ + xy[i + 1]) * kCm);
        }
        pdf_.ClosePath();
        if (p.filled) {
            pdf_.SetRgb(p.fill_rgb[0] / 255.0, p.fill_rgb[1] / 255.0, p.fill_rgb[2] / 255.0);
            if (p.line_width > 0) pdf_.FillPreserve();
            else pdf_.Fill();
        }
        if (p.line_width > 0) {
            stroke_paint(p);
            pdf_.Stroke();
        }
        pdf_.NewPath();
    }
    void Text(double x, double y, const std::string& t, const KavTextPaint& p) override {
        Flush();
        const PdfFace face = p.bold ? PdfFace::SansBold : PdfFace::Sans;
        const double size = std::max(p.height, 0.01) * kCm;
        // A text's advance is needed only to centre it or to end it at the point.
        double advance = 0;
        // A text ends at a zero byte, as a C string does.
        const std::string_view text = t.c_str();
        if (p.horizontal == 1 || p.horizontal == 2) advance = pdf_.TextAdvance(face, size, text);
        double dx = p.horizontal == 1 ? -advance / 2 : p.horizontal == 2 ? -advance : 0;
        double h = p.height * kCm * 0.72;
        double dy = p.vertical == 1 ? h / 2 : p.vertical == 2 ? h : 0;
        pdf_.ShowTextTurned(face, size, (x0_ + x) * kCm, (y0_ + y) * kCm, -p.angle * 3.141592653589793 / 180.0, dx, dy,
                            text, {p.rgb[0] / 255.0, p.rgb[1] / 255.0, p.rgb[2] / 255.0});
    }
    void Group(bool) override { Flush(); }
    // Strokes the gathered segments; the canvas's drawing is then complete.
    void Flush() {
        if (!pending_) return;
        end_subpath();
        pdf_.Stroke();
        pending_ = false;
    }

private:
    struct Point {
        double x, y;
    };
    // A thousandth of a point: far below what a line of the page shows.
    static constexpr double kOnLine = 1e-3;
    // Length of a vector of the page (points: far from the range where
    // the squares would overflow).
    static double length_of(double x, double y) { return std::sqrt(x * x + y * y); }
    // Points this close are the same point of a curve (the ends of
    // neighbouring segments come from the same values).
    static bool near(Point a, Point b) { return std::fabs(a.x - b.x) < kOnLine && std::fabs(a.y - b.y) < kOnLine; }
    // The straight run of the subpath starts with its last segment.
    void start_run() {
        const Point& from = subpath_[subpath_.size() - 2];
        const Point& to = subpath_.back();
        const double length = length_of(to.x - from.x, to.y - from.y);
        run_from_ = from;
        run_x_ = length > 0 ? (to.x - from.x) / length : 0;
        run_y_ = length > 0 ? (to.y - from.y) / length : 0;
    }
    // The gathered subpath to the path of the stroke.
    void end_subpath() {
        for (size_t i = 0; i < subpath_.size(); ++i) {
            if (i == 0) pdf_.MoveTo(subpath_[i].x, subpath_[i].y);
            else pdf_.LineTo(subpath_[i].x, subpath_[i].y);
        }
        subpath_.clear();
    }
    bool same_stroke(const KavPaint& p) const {
        return p.line_rgb[0] == paint_.line_rgb[0] && p.line_rgb[1] == paint_.line_rgb[1] &&
               p.line_rgb[2] == paint_.line_rgb[2] && p.line_width == paint_.line_width && p.dashes == paint_.dashes;
    }
    void stroke_paint(const KavPaint& p) {
        pdf_.SetRgb(p.line_rgb[0] / 255.0, p.line_rgb[1] / 255.0, p.line_rgb[2] / 255.0);
        pdf_.SetLineWidth(std::max(p.line_width, 0.005) * kCm);
        std::vector<double> d;
        for (double v : p.dashes) d.push_back(v * kCm);
        pdf_.SetDash(d);
    }
    PdfDocument& pdf_;
    double x0_, y0_;
    bool pending_ = false;
    KavPaint paint_;
    std::vector<Point> subpath_;    // the open subpath of the stroke
    double dir_x_ = 0, dir_y_ = 0;  // the direction of the last segment drawn
    Point run_from_{0, 0};          // start and unit direction of the subpath's straight run
    double run_x_ = 0, run_y_ = 0;
};

struct PdfState {
    PdfDocument* pdf = nullptr;
    double y = kTop;
    KavMargins margins;
    int page = 1;
    bool page_used = false;
    std::array<double, 10> slots{};
    std::array<double, 10> slot_floors{};
    std::array<int, 10> slot_pages{};
    std::vector<int> outline_parents{0};  // 0: the top level of the bookmarks
    // Bottom of the latest output of the current column: a move up never
    // goes above it, so that nothing is drawn over what stands there.
    double floor = kTop;
    // Bottom of the lowest output on the page: after columns side by side
    // the page goes on below the longest of them.
    double deepest = kTop;
    bool columns = false;           // a stored position was restored
    bool drawn_in_column = false;   // output since that restore
    // Right edge of the current block's column when a column beside it
    // starts further right (from the look-ahead over the restores).
    double column_right = kTextWidth;
    std::vector<KavPlacedBox>* placed = nullptr;
    // The font of the text drawn next (use_font).
    PdfFace face = PdfFace::Sans;
    double font_size = 0;

    void new_page() {
        pdf->ShowPage();
        ++page;
        y = kTop;
        floor = deepest = kTop;
        columns = drawn_in_column = false;
        page_used = false;
    }
    void ensure(double h) {
        if (y + h > kBottom && page_used) new_page();
    }
    // The columns end: output goes on below the longest one.
    void settle() {
        if (!columns) return;
        y = std::max(y, deepest);
        floor = std::max(floor, deepest);
        columns = drawn_in_column = false;
    }
    // Output drawn from `top` to `bottom` between `left` and `right`.
    void mark(double left, double top, double right, double bottom, const std::string& what) {
        floor = std::max(floor, bottom);
        deepest = std::max(deepest, bottom);
        if (columns) drawn_in_column = true;
        page_used = true;
        if (placed) placed->push_back({page, left, top, right, bottom, what});
    }
    double right() const { return std::min(margins.right, column_right); }
};

// The font of the text drawn next.
void use_font(PdfState& s, bool mono, bool bold, double points) {
    s.face = mono ? (bold ? PdfFace::MonoBold : PdfFace::Mono) : (bold ? PdfFace::SansBold : PdfFace::Sans);
    s.font_size = points;
}

void set_font(PdfState& s, int font, const KavRunStyle& style) {
    double pt = font_points(font);
    if (style.subscript || style.superscript) pt *= 0.7;
    use_font(s, false, font_bold(font) || style.bold, pt);
}

// Draws a line of runs with tab stops and word wrap; returns its height.
double pdf_runs(PdfState& s, const std::vector<KavRun>& runs, int font, double left, double width,
                const std::vector<double>& tabs, double regular_tab, bool draw_only_measure = false,
                double* used_width = nullptr, std::vector<double>* widths = nullptr) {
    // The advances of the texts measured: the measuring pass keeps them in
    // `widths`, the drawing pass over the same runs takes them from there.
    size_t next_width = 0;
    auto advance = [&](const char* text) {
        if (widths && !draw_only_measure && next_width < widths->size()) return (*widths)[next_width++];
        const double a = s.pdf->TextAdvance(s.face, s.font_size, text);
        if (widths && draw_only_measure) widths->push_back(a);
        return a;
    };
    double line_h = font_points(font) * kPointCm * 1.3;
    double x = 0, y = s.y, widest = 0;
    size_t tab_index = 0;
    double lines = 1;
    auto draw = [&](const KavRun& r, std::string_view text, double w) {
        double base = (y + line_h * 0.8) * kCm;
        if (r.style.subscript) base += font_points(font) * 0.25;
        if (r.style.superscript) base -= font_points(font) * 0.35;
        if (r.style.red >= 0) s.pdf->SetRgb(r.style.red / 255.0, r.style.green / 255.0, r.style.blue / 255.0);
        else s.pdf->SetRgb(0, 0, 0);
        s.pdf->ShowText(s.face, s.font_size, (kLeft + left + x) * kCm, base, text);
        if (r.style.underline) {
            s.pdf->SetLineWidth(0.5);
            s.pdf->MoveTo((kLeft + left + x) * kCm, base + 1.5);
            s.pdf->LineTo((kLeft + left + x + w) * kCm, base + 1.5);
            s.pdf->Stroke();
        }
    };
    for (const auto& r : runs) {
        if (r.tab) {
            while (tab_index < tabs.size() && tabs[tab_index] <= x) ++tab_index;
            if (tab_index < tabs.size()) x = tabs[tab_index++];
            else if (regular_tab > 0) x = (std::floor(x / regular_tab) + 1) * regular_tab;
            else x += 0.5;
        }
        set_font(s, font, r.style);
        if (r.text.empty()) continue;
        // A run that fits on the line as it stands is drawn at once; one
        // that does not is laid out word by word so that it wraps inside
        // the text width.
        const double whole = advance(r.text.c_str()) / kCm;
        if (x + whole <= width) {
            const double w = whole;
            if (!draw_only_measure) draw(r, r.text.c_str(), w);
            x += w;
            widest = std::max(widest, x);
            continue;
        }
        size_t i = 0;
        while (i < r.text.size()) {
            size_t sp = r.text.find(' ', i);
            size_t end = sp == std::string::npos ? r.text.size() : sp + 1;
            std::string word = r.text.substr(i, end - i);
            double w = advance(word.c_str()) / kCm;
            if (x + w > width && x > 0 && word != " ") {
                x = 0;
                y += line_h;
                lines += 1;
            }
            if (!draw_only_measure) draw(r, word.c_str(), w);
            x += w;
            widest = std::max(widest, x);
            i = end;
        }
    }
    if (used_width) *used_width = widest;
    return lines * line_h;
}

// Draws one line of runs at the current position, records its box and
// moves below it.
void pdf_line(PdfState& s, const std::vector<KavRun>& runs, int font, double left, double width,
              const std::vector<double>& tabs = {}, double regular_tab = 0) {
    std::vector<double> widths;
    double h = pdf_runs(s, runs, font, left, width, tabs, regular_tab, true, nullptr, &widths);
    s.ensure(h);
    double used = 0;
    double top = s.y;
    h = pdf_runs(s, runs, font, left, width, tabs, regular_tab, false, &used, &widths);
    s.y += h;
    // The line's text only for the boxes placed.
    std::string text;
    if (s.placed)
        for (const auto& r : runs) text += r.text;
    s.mark(left, top, left + used, s.y, text);
}

void pdf_rule(PdfState& s, double y, double width, double line_width) {
    s.pdf->SetRgb(0, 0, 0);
    s.pdf->SetLineWidth(line_width);
    s.pdf->SetDash({});
    s.pdf->MoveTo((kLeft + s.margins.left) * kCm, y * kCm);
    s.pdf->LineTo((kLeft + s.margins.left + width) * kCm, y * kCm);
    s.pdf->Stroke();
}

void pdf_table(PdfState& s, const KavBlock& b) {
    double avail = std::max(s.right() - s.margins.left, 1.0);
    for (const auto* group : {&b.header_highlight, &b.header_titles, &b.header_small}) {
        int font = group == &b.header_highlight ? 5 : group == &b.header_small ? 3 : 4;
        for (const auto& l : *group) pdf_line(s, l.runs, font, s.margins.left, avail);
    }
    size_t chars = 1;
    auto length = [](const KavTextLine& l) {
        size_t n = 0;
        for (const auto& r : l.runs) n += utf8_length(r.text);
        return n;
    };
    for (const auto* group : {&b.headings, &b.units, &b.rows})
        for (const auto& l : *group) chars = std::max(chars, length(l));
    double char_cm = std::min(0.16, avail / static_cast<double>(chars));
    double size_pt = char_cm / 0.602 * kCm;
    double row_h = size_pt * kPointCm * 1.25;
    auto draw_row = [&](const KavTextLine& l, bool bold_row) {
        s.ensure(row_h);
        const double top = s.y;
        std::string text;
        for (const auto& c : l.codes)
            if (c.kind == 'R') {
                s.pdf->SetRgb(0.88, 0.88, 0.88);
                s.pdf->Rectangle((kLeft + s.margins.left) * kCm, s.y * kCm, chars * char_cm * kCm, row_h * kCm);
                s.pdf->Fill();
            }
        double x = 0;
        for (const auto& r : l.runs) {
            use_font(s, true, r.style.bold || bold_row, size_pt * ((r.style.subscript || r.style.superscript) ? 0.7 : 1.0));
            double base = (s.y + row_h * 0.8) * kCm + (r.style.subscript ? 2 : r.style.superscript ? -2.5 : 0);
            s.pdf->SetRgb(0, 0, 0);
            s.pdf->ShowText(s.face, s.font_size, (kLeft + s.margins.left + x) * kCm, base, r.text.c_str());
            if (s.placed) text += r.text;
            double w = static_cast<double>(utf8_length(r.text)) * char_cm;
            if (r.style.underline) {
                s.pdf->SetLineWidth(0.5);
                s.pdf->MoveTo((kLeft + s.margins.left + x) * kCm, base + 1.5);
                s.pdf->LineTo((kLeft + s.margins.left + x + w) * kCm, base + 1.5);
                s.pdf->Stroke();
            }
            x += w;
        }
        // A rule lies at its fraction of the row height: 0 top, 1 bottom.
        for (const auto& c : l.codes)
            if (c.kind == 'L') pdf_rule(s, s.y + std::clamp(c.v[2], 0.0, 1.0) * row_h, chars * char_cm, 0.6);
        s.y += row_h;
        s.mark(s.margins.left, top, s.margins.left + x, s.y, text);
    };
    for (const auto& l : b.headings) draw_row(l, false);
    for (const auto& l : b.units) draw_row(l, false);
    if (!b.headings.empty() || !b.units.empty()) pdf_rule(s, s.y, chars * char_cm, 0.8);
    for (const auto& l : b.rows) draw_row(l, false);
    s.y += table_space_after(b);
}

void pdf_block(PdfState& s, const KavBlock& b) {
    double avail = std::max(s.right() - s.margins.left, 1.0);
    switch (b.kind) {
        case KavBlock::Paragraph:
            for (const auto& pl : b.para) {
                s.y += pl.space_before;
                double left = s.margins.left + pl.left_indent;
                double width = std::max(s.right() - left - pl.right_indent, 1.0);
                pdf_line(s, pl.line.runs, pl.font, left, width, pl.tabs, pl.regular_tab);
            }
            s.y += b.space_after;
            break;
        case KavBlock::Table: pdf_table(s, b); break;
        case KavBlock::Graphic: {
            for (const auto& l : b.titles) pdf_line(s, l.runs, 4, s.margins.left, avail);
            std::vector<std::string> pictures = Kav_Picture_Only_Names(b);
            if (!pictures.empty()) {
                KavRun note;
                note.text = Kav_Missing_Picture_Note(pictures);
                pdf_line(s, {note}, 3, s.margins.left, avail);
            } else {
                double w = Kav_Graphic_Width(b), h = Kav_Graphic_Height(b);
                double scale = w > avail && w > 0 ? avail / w : 1.0;
                if (h * scale > kBottom - kTop) scale = (kBottom - kTop) / h;
                s.ensure(h * scale);
                Kav_Draw_Graphic_Pdf(b, *s.pdf, kLeft + s.margins.left, s.y, scale);
                double top = s.y;
                s.y += h * scale;
                s.mark(s.margins.left, top, s.margins.left + w * scale, s.y, "");
            }
            for (const auto& l : b.footers) pdf_line(s, l.runs, 3, s.margins.left, avail);
            s.page_used = true;
            break;
        }
        case KavBlock::Text: case KavBlock::Message:
            for (const auto& l : b.lines) pdf_line(s, l.runs, 7, s.margins.left, avail);
            break;
        case KavBlock::Contents: case KavBlock::Bookmark: {
            if (b.kind == KavBlock::Bookmark && b.code == 17) {
                if (s.outline_parents.size() > 1) s.outline_parents.pop_back();
                break;
            }
            std::string text = b.lines.empty() ? std::string() : plain_text(b.lines[0]);
            if (text.empty()) break;
            // The place to a tenth of a point.
            int id = s.pdf->AddOutline(s.outline_parents.back(), text, std::round(kLeft * kCm * 10) / 10,
                                       std::round(s.y * kCm * 10) / 10);
            if (b.kind == KavBlock::Bookmark && b.code == 16 && s.outline_parents.size() < 20) s.outline_parents.push_back(id);
            break;
        }
        case KavBlock::NewPage:
            if (s.page_used) s.new_page();
            break;
        case KavBlock::YPos:
            // Moves up pull output into the space below the latest output, never onto it.
            if (b.code == 1) s.y = std::max(s.floor, s.y + std::clamp(b.numbers[0], -30.0, 30.0));
            if (b.code == 4) s.settle();
            break;
        case KavBlock::Margins: case KavBlock::Layout: case KavBlock::PushMargins: case KavBlock::PopMargins: {
            // Back to the left edge or to the full width after output in a
            // column beside another: the columns end.
            double before = s.margins.left;
            s.margins.Apply(b);
            bool full_width = b.kind == KavBlock::Layout && b.code == 4115;
            bool back_left = b.kind == KavBlock::Margins && s.margins.left == 0 && before > 0;
            if (s.drawn_in_column && (full_width || back_left)) s.settle();
            break;
        }
        case KavBlock::Reserve: s.ensure(std::clamp(b.numbers[0], 0.0, kBottom - kTop)); break;
        case KavBlock::StorePos:
            if (b.code >= 0 && b.code < 10) {
                s.settle();
                s.slots[static_cast<size_t>(b.code)] = s.y;
                s.slot_floors[static_cast<size_t>(b.code)] = s.floor;
                s.slot_pages[static_cast<size_t>(b.code)] = s.page;
            }
            break;
        case KavBlock::RestorePos:
            if (b.code >= 0 && b.code < 10 && s.slot_pages[static_cast<size_t>(b.code)] == s.page) {
                s.y = s.slots[static_cast<size_t>(b.code)];
                s.floor = s.slot_floors[static_cast<size_t>(b.code)];
                s.columns = true;
                s.drawn_in_column = false;
            }
            break;
        default: break;
    }
}

}  // namespace

namespace {

bool draws(const KavBlock& b) {
    return b.kind == KavBlock::Paragraph || b.kind == KavBlock::Table || b.kind == KavBlock::Graphic ||
           b.kind == KavBlock::Text || b.kind == KavBlock::Message;
}

// For each block, the right edge of its column: output written after a
// stored position that is restored later for a column further right ends
// where that column starts (less a small gap), so that a long title wraps
// instead of running into its neighbour.
std::vector<double> column_right_edges(const std::vector<KavBlock>& blocks) {
    constexpr double kGap = 0.2;
    std::vector<double> right(blocks.size(), kTextWidth);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const KavBlock& start = blocks[i];
        if (start.kind != KavBlock::StorePos && start.kind != KavBlock::RestorePos) continue;
        size_t j = i + 1;
        while (j < blocks.size() && blocks[j].kind != KavBlock::NewPage &&
               !((blocks[j].kind == KavBlock::StorePos || blocks[j].kind == KavBlock::RestorePos) &&
                 blocks[j].code == start.code))
            ++j;
        if (j >= blocks.size() || blocks[j].kind != KavBlock::RestorePos) continue;
        // The left margin of the next column: the first margins block after
        // the restore, before any output.
        double next_left = -1;
        for (size_t k = j + 1; k < blocks.size() && !draws(blocks[k]); ++k)
            if (blocks[k].kind == KavBlock::Margins) next_left = left_margin_of(blocks[k], 0);
        if (next_left <= 0) continue;
        for (size_t k = i + 1; k < j; ++k) right[k] = std::min(right[k], std::max(next_left - kGap, 1.0));
    }
    return right;
}

}  // namespace

void Kav_Draw_Graphic_Pdf(const KavBlock& block, PdfDocument& pdf, double x, double y, double scale) {
    PdfCanvas canvas(pdf, x, y);
    Kav_Draw_Graphic(block, canvas, scale);
    canvas.Flush();
}

bool Kav_Pdf_Of(const KavDocument& doc, const std::string& pdf_path) { return Kav_Pdf_Layout(doc, pdf_path, nullptr); }

bool Kav_Pdf_Layout(const KavDocument& doc, const std::string& pdf_path, std::vector<KavPlacedBox>* placed) {
    // Written through a new temporary file that replaces the PDF: a link at
    // either name is never followed.
    AtomicFileWriter out(pdf_path);
    if (!out.stream()) return false;
    PdfDocument pdf(kPageW * kCm, kPageH * kCm);
    PdfState s;
    s.pdf = &pdf;
    s.placed = placed;
    std::vector<double> right = column_right_edges(doc.blocks);
    for (size_t i = 0; i < doc.blocks.size(); ++i) {
        s.column_right = right[i];
        pdf_block(s, doc.blocks[i]);
    }
    pdf.ShowPage();
    return pdf.Write(out.stream()) && out.Commit();
}

bool Kav_Render_Pdf(const std::string& kav_path, const std::string& pdf_path) {
    const KavDocument* doc = read_report_document(kav_path);
    return doc && Kav_Pdf_Of(*doc, pdf_path);
}

std::string Kav_Output_Path(const std::string& kav_path, std::string_view extension) {
    std::string file = Path_File(kav_path);
    size_t dot = file.rfind('.');
    if (dot != std::string::npos) file.resize(dot);
    return Join_Path(Path_Folder(kav_path), file + std::string(extension));
}

namespace {

// The report (HTML or PDF) of a print file could not be written: said in a
// message, and the run fails.
void report_not_written(const std::string& output, const char* path) {
    PrintMessage("Der Bericht\n%s\nkonnte nicht geschrieben werden !!!", output.c_str());
    Note_Write_Failure(output + " (Druckliste " + path + ")");
}

// A print file whose includes could not all be read (missing, or above the
// size limit) gives a report without their chapters. The report is written
// all the same, so that what is there can be looked at, but it is said, the
// report is not announced as written and the run fails. true when whole.
bool report_whole(const std::string& output, const char* path) {
    const KavDocument* doc = read_report_document(path);
    if (!doc || doc->missing_includes.empty()) return true;
    std::string text = "Der Bericht\n" + output + Cp850("\nist unvollständig, nicht gelesen wurde:");
    for (const std::string& name : doc->missing_includes) text += "\n" + name;
    PrintMessage("%s", text.c_str());
    // The report was written, without those chapters: the log says so.
    Note_Run_Failure(EXIT_CANNOT_CREATE, output + " geschrieben, aber unvollst\xC3\xA4ndig (Druckliste " + path + ")");
    return false;
}

}  // namespace

void Quick_KAV_View(const char* /*identification*/, const char* path) {
    if (!path) return;
    std::string html = Kav_Output_Path(path, ".html");
    if (!Kav_Render_Html(path, html)) {
        report_not_written(html, path);
    } else if (report_whole(html, path)) {
        Platform_Log("Druckliste: " + html);
        // In the window the user is told where to look.
        if (Window_Backend_Active()) PrintMessage("Druckliste geschrieben:\n%s", Cp850(html).c_str());
    }
}

void Quick_KAV_Print(const char* /*identification*/, const char* path) {
    if (!path) return;
    std::string pdf = Kav_Output_Path(path, ".pdf");
    if (!Kav_Render_Pdf(path, pdf)) {
        report_not_written(pdf, path);
    } else if (report_whole(pdf, path)) {
        Platform_Log("Druckliste gedruckt: " + pdf);
        if (Window_Backend_Active()) PrintMessage("Druckliste gedruckt (PDF):\n%s", Cp850(pdf).c_str());
    }
}

std::unique_ptr<KavTable> readKAVTableFromFILE(const std::string& path) {
    auto table = std::make_unique<KavTable>();
    table->source_path = path;
    if (!Kav_Read_Document(path, read_options(path), table->document)) return nullptr;
    bool has_table = std::any_of(table->document.blocks.begin(), table->document.blocks.end(),
                                 [](const KavBlock& b) { return b.kind == KavBlock::Table; });
    return has_table ? std::move(table) : nullptr;
}

int KAVTablePropSheet(const char* title, int /*title_argument*/, const KavTable* table, std::span<const int>) {
    if (!table) return 0;
    std::string t = title ? To_Utf8(title, CodePage::CP850) : std::string();
    std::string html = Kav_Output_Path(table->source_path, ".html");
    if (Kav_Save_File_Atomic(html, Kav_Html_Of(table->document, t))) Platform_Log("Tabelle: " + t + " -> " + html);
    return 0;
}

int KAVTablePropSheetEx(const char* title, int title_argument, const KavTable* table, int /*sheet_argument_1*/,
                        int /*sheet_argument_2*/) {
    return KAVTablePropSheet(title, title_argument, table, {});
}

int KAVTablePropSheetEx(const char* title, int title_argument, const KavTable* table,
                        std::span<const int> sheet_position, int /*sheet_argument*/) {
    return KAVTablePropSheet(title, title_argument, table, sheet_position);
}

void deleteKAVTable(std::unique_ptr<KavTable>& table) { table.reset(); }

void Install_Geometric_Info_Viewer() {
    Geometric_Info_Table_Viewer = [](const std::string& path, const char* title, std::int32_t sheet_argument_1,
                                     std::int32_t sheet_argument_2) {
        std::unique_ptr<KavTable> table = readKAVTableFromFILE(path);
        if (!table) return;
        KAVTablePropSheetEx(title, 0, table.get(), sheet_argument_1, sheet_argument_2);
        deleteKAVTable(table);
    };
}
