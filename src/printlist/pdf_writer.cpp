// A PDF document written page by page: lines, filled shapes and text in the
// report's TrueType faces, with bookmarks.

#include "printlist/pdf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <libdeflate.h>

#include <memory>
#include <new>

#include "platform/number_format.h"

namespace {

// A stream as /FlateDecode reads it: zlib's format (header, deflate data,
// Adler-32), at libdeflate's fastest level. One compressor per thread.
std::string deflated(std::string_view data) {
    struct Free {
        void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    thread_local const std::unique_ptr<libdeflate_compressor, Free> compressor(libdeflate_alloc_compressor(1));
    if (!compressor) throw std::bad_alloc();
    std::string out(libdeflate_zlib_compress_bound(compressor.get(), data.size()), '\0');
    out.resize(libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), out.data(), out.size()));
    return out;
}

// v with `decimals` decimals (at most 17), its trailing zeros and a bare
// point left out and a zero without its sign, into `out` (room for 48
// bytes); the end. Values beyond 1e12 in size and NaN are written as 0.
char* short_number(double v, int decimals, char* out) {
    if (!(std::fabs(v) < 1e12)) v = 0;
    char* end = Num_Fixed(out, out + 48, v, decimals);
    if (std::find(out, end, '.') != end) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    if (end - out == 2 && out[0] == '-' && out[1] == '0') {
        out[0] = '0';
        end = out + 1;
    }
    return end;
}

// v with at most `decimals` decimals, 0 to 6.
void append_number(std::string& s, double v, int decimals) {
    char buffer[48];
    s.append(buffer, short_number(v, std::clamp(decimals, 0, 6), buffer));
}

// Six decimals, and six significant digits below 0.1, trailing zeros left
// out: the form a drawing library writes text places in.
void append_fine(std::string& s, double v) {
    if (v == 0 || std::fabs(v) >= 0.1 || !(std::fabs(v) < 1)) {
        append_number(s, v, 6);
        return;
    }
    const int zeros = static_cast<int>(std::floor(-std::log10(std::fabs(v))));
    char buffer[48];
    s.append(buffer, short_number(v, std::min(zeros + 6, 17), buffer));
}

constexpr int kCoord = 3;  // decimals of path coordinates: a thousandth of a point
constexpr int kFine = 6;   // of text places, sizes, widths and colours

// Places on the page are kept to 1/256 point, as a drawing library's fixed
// point numbers keep them: a text starts where such a library would start it.
double on_grid(double v) { return std::nearbyint(v * 256.0) / 256.0; }

const char* const kHex = "0123456789ABCDEF";

void append_hex16(std::string& s, std::uint32_t v) {
    for (int shift = 12; shift >= 0; shift -= 4) s.push_back(kHex[(v >> shift) & 0xF]);
}

// The next character of UTF-8 text; a byte that starts no valid sequence
// is read as U+FFFD.
char32_t next_char(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int more = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    if (more < 0) return 0xFFFD;
    char32_t v = c & (0x3F >> more);
    size_t j = i;
    for (int k = 0; k < more; ++k, ++j) {
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) return 0xFFFD;
        v = (v << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    if ((more == 2 && (v < 0x800 || (v >= 0xD800 && v < 0xE000))) || (more == 3 && (v < 0x10000 || v > 0x10FFFF)))
        return 0xFFFD;
    i = j;
    return v;
}

// A text string of the document: literal when ASCII, UTF-16BE with its
// byte order mark otherwise.
std::string text_string(std::string_view utf8) {
    bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 32 && u < 127;
    });
    std::string s;
    if (ascii) {
        s = "(";
        for (char c : utf8) {
            if (c == '(' || c == ')' || c == '\\') s.push_back('\\');
            s.push_back(c);
        }
        return s + ")";
    }
    s = "<FEFF";
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = next_char(utf8, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            append_hex16(s, 0xD800 + (c >> 10));
            append_hex16(s, 0xDC00 + (c & 0x3FF));
        } else {
            append_hex16(s, c);
        }
    }
    return s + ">";
}

}  // namespace

// The inverse as a drawing library computes it: scales and moves alone
// directly, others through the adjoint.
PdfDocument::TextMatrix PdfDocument::TextMatrix::Inverse() const {
    TextMatrix m = *this;
    if (m.xy == 0. && m.yx == 0.) {
        m.x0 = -m.x0;
        m.y0 = -m.y0;
        if (m.xx != 1.) {
            m.xx = 1. / m.xx;
            m.x0 *= m.xx;
        }
        if (m.yy != 1.) {
            m.yy = 1. / m.yy;
            m.y0 *= m.yy;
        }
        return m;
    }
    const double det = xx * yy - yx * xy, f = 1 / det;
    return {yy * f, -yx * f, -xy * f, xx * f, (xy * y0 - yy * x0) * f, (yx * x0 - xx * y0) * f};
}

PdfDocument::PdfDocument(double width, double height) : width_(width), height_(height) {
    content_.reserve(1 << 16);
    content_ = "1 0 0 -1 0 ";
    append_number(content_, height_, 6);
    content_ += " cm\n";
}

void PdfDocument::SetRgb(double r, double g, double b) { rgb_ = {r, g, b}; }
void PdfDocument::SetLineWidth(double width) { line_width_ = width; }
void PdfDocument::SetDash(std::span<const double> dashes) { dashes_.assign(dashes.begin(), dashes.end()); }

void PdfDocument::point(double x, double y, char op) {
    flush_fill();
    x = on_grid(x);
    y = on_grid(y);
    // A path of four corners may be a box.
    if (op == 'm' && path_.empty()) {
        box_corners_ = 0;
        box_closed_ = false;
    }
    if (box_corners_ >= 0 && !box_closed_ && box_corners_ < 4 && (op == 'l') == (box_corners_ > 0)) {
        box_[static_cast<size_t>(box_corners_)] = {x, y};
        ++box_corners_;
    } else {
        box_corners_ = -1;
    }
    char buffer[112];
    char* end = short_number(x, kCoord, buffer);
    *end++ = ' ';
    end = short_number(y, kCoord, end);
    *end++ = ' ';
    *end++ = op;
    *end++ = '\n';
    path_.append(buffer, end);
}

void PdfDocument::MoveTo(double x, double y) { point(x, y, 'm'); }
void PdfDocument::LineTo(double x, double y) { point(x, y, 'l'); }
void PdfDocument::ClosePath() {
    flush_fill();
    if (path_.empty()) return;
    path_ += "h\n";
    if (box_corners_ == 4 && !box_closed_) box_closed_ = true;
    else box_corners_ = -1;
}
void PdfDocument::Rectangle(double x, double y, double width, double height) {
    flush_fill();
    box_corners_ = -1;
    for (double v : {x, y, width, height}) {
        append_number(path_, on_grid(v), kCoord);
        path_.push_back(' ');
    }
    path_ += "re\n";
}
void PdfDocument::NewPath() {
    flush_fill();
    path_.clear();
}

// A closed path of four corners along the axes is written as a rectangle
// from its least corner, as a drawing library writes such paths (readers
// fill the two forms a little differently at their edges).
void PdfDocument::box_as_rectangle() {
    if (box_corners_ != 4 || !box_closed_) return;
    const auto& b = box_;
    const bool box = (b[0][1] == b[1][1] && b[1][0] == b[2][0] && b[2][1] == b[3][1] && b[3][0] == b[0][0]) ||
                     (b[0][0] == b[1][0] && b[1][1] == b[2][1] && b[2][0] == b[3][0] && b[3][1] == b[0][1]);
    if (!box) return;
    const double x0 = std::min(b[0][0], b[2][0]), x1 = std::max(b[0][0], b[2][0]);
    const double y0 = std::min(b[0][1], b[2][1]), y1 = std::max(b[0][1], b[2][1]);
    path_.clear();
    for (double v : {x0, y0, x1 - x0, y1 - y0}) {
        append_number(path_, v, kCoord);
        path_.push_back(' ');
    }
    path_ += "re\n";
    box_corners_ = -1;
}

void PdfDocument::end_text() {
    if (!in_text_) return;
    flush_glyphs();
    content_ += "ET\n";
    in_text_ = false;
}
void PdfDocument::begin_text() {
    if (in_text_) return;
    content_ += "BT\n";
    in_text_ = true;
}

void PdfDocument::set_fill(const std::array<double, 3>& rgb) {
    if (rgb == written_.fill) return;
    for (double v : rgb) {
        append_number(content_, v, kFine);
        content_.push_back(' ');
    }
    content_ += "rg\n";
    written_.fill = rgb;
}

void PdfDocument::set_stroke() {
    if (rgb_ != written_.stroke) {
        for (double v : rgb_) {
            append_number(content_, v, kFine);
            content_.push_back(' ');
        }
        content_ += "RG\n";
        written_.stroke = rgb_;
    }
    if (line_width_ != written_.line_width) {
        append_number(content_, line_width_, kFine);
        content_ += " w\n";
        written_.line_width = line_width_;
    }
    if (dashes_ != written_.dashes) {
        content_.push_back('[');
        for (size_t i = 0; i < dashes_.size(); ++i) {
            if (i) content_.push_back(' ');
            append_number(content_, dashes_[i], kFine);
        }
        content_ += "] 0 d\n";
        written_.dashes = dashes_;
    }
}

void PdfDocument::flush_fill() {
    if (!fill_pending_) return;
    fill_pending_ = false;
    box_as_rectangle();
    end_text();
    set_fill(fill_pending_rgb_);
    content_ += path_;
    content_ += "f\n";
}

void PdfDocument::Fill() {
    flush_fill();
    if (path_.empty()) return;
    box_as_rectangle();
    end_text();
    set_fill(rgb_);
    content_ += path_;
    content_ += "f\n";
    path_.clear();
}

void PdfDocument::FillPreserve() {
    flush_fill();
    if (path_.empty()) return;
    fill_pending_ = true;
    fill_pending_rgb_ = rgb_;
}

void PdfDocument::Stroke() {
    if (path_.empty()) return;
    box_as_rectangle();
    end_text();
    const char* op = "S\n";
    if (fill_pending_) {
        set_fill(fill_pending_rgb_);
        fill_pending_ = false;
        op = "B\n";
    }
    set_stroke();
    content_ += path_;
    content_ += op;
    path_.clear();
}

// Text is written as a drawing library writes it, so that every glyph
// stands where it stood in the files that library wrote. The text matrix
// holds the size (the font is set at size 1); texts of one matrix on one
// baseline follow each other in one text object: a glyph within 10 em of
// where the last one ended continues the string, moved by the difference
// (in thousandths of the em, rounded; less than 3 is let go) from the place
// the exact advances give; one further away or on another baseline starts
// a new line of text at its place. A reader sets the glyphs by the font's
// widths in whole thousandths of the em.
void PdfDocument::show_glyphs(PdfFace face, const std::array<double, 4>& matrix, double x, double y, double dx,
                              double dy, std::string_view utf8) {
    const PdfFont* font = Pdf_Font(face);
    if (!font) {
        missing_font_ = true;
        return;
    }
    FaceUse& use = faces_[static_cast<size_t>(face)];
    if (!use.used) {
        use.used = true;
        use.glyphs.assign(static_cast<size_t>(font->GlyphCount()), 0);
        use.unicode.assign(static_cast<size_t>(font->GlyphCount()), 0);
    }
    flush_fill();
    if (in_text_ && rgb_ != written_.fill) end_text();
    set_fill(rgb_);
    bool fresh = !in_text_;
    begin_text();
    const TextMatrix m{matrix[0], matrix[1], matrix[2], matrix[3], x, y};
    if (fresh || matrix[0] != text_matrix_.xx || matrix[1] != text_matrix_.yx || matrix[2] != text_matrix_.xy ||
        matrix[3] != text_matrix_.yy) {
        flush_glyphs();
        text_matrix_ = m;
        to_text_ = m.Inverse();
        current_x_ = current_y_ = string_x_ = 0;
        for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}) {
            append_fine(content_, v);
            content_.push_back(' ');
        }
        content_ += "Tm\n";
    }
    if (fresh) text_face_ = -1;
    if (static_cast<int>(face) != text_face_) {
        flush_glyphs();
        content_ += "/F";
        content_.push_back(static_cast<char>('0' + static_cast<int>(face)));
        content_ += " 1 Tf\n";
        text_face_ = static_cast<int>(face);
    }
    const double em = font->UnitsPerEm();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    std::uint8_t* const marks = use.glyphs.data();
    const size_t glyph_count = use.glyphs.size();
    // The glyphs' places on the page, advancing along the baseline, and
    // the way to text space (held here while the line goes on).
    double gx = x, gy = y;
    TextMatrix to_text = to_text_;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = bytes[i] < 0x80 ? bytes[i++] : next_char(utf8, i);
        const std::uint16_t g = font->Glyph(c);
        if (g < glyph_count && !marks[g]) {
            marks[g] = 1;
            use.unicode[g] = c;
        }
        double tx = to_text.xx * gx + to_text.xy * gy + to_text.x0;
        const double ty = to_text.yx * gx + to_text.yy * gy + to_text.y0;
        if (std::fabs(tx - string_x_) > 10 || std::fabs(ty - current_y_) > 1e-3) {
            // A new line of text, placed from the start of the last.
            flush_glyphs();
            const TextMatrix inverse = text_matrix_.Inverse();
            text_matrix_.x0 = gx;
            text_matrix_.y0 = gy;
            append_fine(content_, gx * inverse.xx + gy * inverse.xy + inverse.x0);
            content_.push_back(' ');
            append_fine(content_, gx * inverse.yx + gy * inverse.yy + inverse.y0);
            content_ += " Td\n";
            to_text_ = to_text = text_matrix_.Inverse();
            current_x_ = current_y_ = string_x_ = 0;
            tx = 0;
        }
        const double advance = font->Advance(g) / em;
        // Off the place the advances give: the string needs moves.
        if (std::fabs(tx - string_x_) > 1e-3) glyph_moves_ = true;
        glyphs_.push_back({g, tx, advance});
        string_x_ += advance;
        gx += advance * dx;
        gy += advance * dy;
        if (glyphs_.size() == 200) flush_glyphs();
    }
}

namespace {

// Writes a glyph number as two bytes of a literal string at `out`: the
// delimiters and the backslash escaped, a carriage return too (a reader
// would take it for a line end). Answers the end.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> e{};
    for (unsigned char c : {'(', ')', '\\', '\r'}) e[c] = true;
    return e;
}();

char* put_glyph(std::uint16_t g, char* out) {
    const int high = g >> 8, low = g & 0xFF;
    // Most glyphs: no byte to escape.
    if (!kEscaped[static_cast<size_t>(high)] && !kEscaped[static_cast<size_t>(low)]) {
        out[0] = static_cast<char>(high);
        out[1] = static_cast<char>(low);
        return out + 2;
    }
    for (int byte : {high, low}) {
        if (byte == '(' || byte == ')' || byte == '\\') {
            *out++ = '\\';
            *out++ = static_cast<char>(byte);
        } else if (byte == '\r') {
            *out++ = '\\';
            *out++ = 'r';
        } else {
            *out++ = static_cast<char>(byte);
        }
    }
    return out;
}

}  // namespace

void PdfDocument::flush_glyphs() {
    if (glyphs_.empty()) return;
    // Placed by the advances alone, or with moves between the glyphs (as
    // show_glyphs found them while gathering).
    const bool moves = glyph_moves_;
    glyph_moves_ = false;
    if (!moves) {
        // Room for every glyph escaped, written in place.
        const size_t at = content_.size();
        content_.resize(at + 4 * glyphs_.size() + 8);
        char* out = content_.data() + at;
        *out++ = '(';
        for (const auto& g : glyphs_) {
            const unsigned high = g.glyph >> 8, low = g.glyph & 0xFFu;
            if (!kEscaped[high] && !kEscaped[low]) {
                out[0] = static_cast<char>(high);
                out[1] = static_cast<char>(low);
                out += 2;
            } else {
                out = put_glyph(g.glyph, out);
            }
        }
        // The advances added as show_glyphs added them from the same start.
        current_x_ = string_x_;
        for (char c : {')', 'T', 'j', '\n'}) *out++ = c;
        content_.resize(static_cast<size_t>(out - content_.data()));
    } else {
        content_ += "[(";
        for (const auto& g : glyphs_) {
            if (g.x != current_x_) {
                long move = static_cast<long>(std::floor(-1000.0 * (g.x - current_x_) + 0.5));
                if (std::labs(move) < 3) move = 0;
                if (move != 0) {
                    content_ += ")";
                    content_ += std::to_string(move);
                    content_ += "(";
                }
                current_x_ += static_cast<double>(move) / -1000.0;
            }
            char bytes[4];
            content_.append(bytes, put_glyph(g.glyph, bytes));
            current_x_ += g.advance;
        }
        content_ += ")]TJ\n";
    }
    glyphs_.clear();
    string_x_ = current_x_;
}

void PdfDocument::ShowText(PdfFace face, double size, double x, double y, std::string_view utf8) {
    if (utf8.empty()) return;
    show_glyphs(face, {size, 0, 0, -size}, on_grid(x), on_grid(y), size, 0, utf8);
}

void PdfDocument::ShowTextTurned(PdfFace face, double size, double origin_x, double origin_y, double angle, double x,
                                 double y, std::string_view utf8, std::array<double, 3> rgb) {
    if (utf8.empty()) return;
    const double c = std::cos(angle), s = std::sin(angle);
    const std::array<double, 3> kept = rgb_;
    rgb_ = rgb;
    show_glyphs(face, {size * c, size * s, size * s, -size * c}, on_grid(origin_x + c * x - s * y),
                on_grid(origin_y + s * x + c * y), size * c, size * s, utf8);
    rgb_ = kept;
}

double PdfDocument::TextAdvance(PdfFace face, double size, std::string_view utf8) const {
    const PdfFont* font = Pdf_Font(face);
    if (!font) return 0;
    // Glyph by glyph, each advance scaled from the em to the size.
    const double em = font->UnitsPerEm();
    double x = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = bytes[i] < 0x80 ? bytes[i++] : next_char(utf8, i);
        x += font->Advance(font->Glyph(c)) / em * size;
    }
    return x;
}

void PdfDocument::ShowPage() {
    flush_fill();
    end_text();
    pages_.push_back(deflated(content_));
    content_ = "1 0 0 -1 0 ";
    append_number(content_, height_, 6);
    content_ += " cm\n";
    written_ = GraphicsState{};
}

int PdfDocument::AddOutline(int parent, std::string_view utf8_title, double x, double y) {
    if (parent < 0 || parent > static_cast<int>(outlines_.size())) parent = 0;
    outlines_.push_back({parent, std::string(utf8_title), Page(), x, y});
    return static_cast<int>(outlines_.size());
}

bool PdfDocument::Write(std::FILE* file) {
    if (!file || missing_font_) return false;
    if (pages_.empty()) ShowPage();  // a document has a page
    std::string out = "%PDF-1.5\n%\xB5\xED\xAE\xFB\n";
    std::vector<std::size_t> offsets(1, 0);
    // Objects: 1 catalog, 2 pages, 3 resources, 4 info, then the
    // bookmarks, the pages with their contents, and five per font.
    const int outline_root = outlines_.empty() ? 0 : 5;
    const int first_page = 5 + (outlines_.empty() ? 0 : 1 + static_cast<int>(outlines_.size()));
    const int page_count = static_cast<int>(pages_.size());
    int next = first_page + 2 * page_count;
    std::array<int, kPdfFaceCount> font_object{};
    for (size_t f = 0; f < faces_.size(); ++f)
        if (faces_[f].used) {
            font_object[f] = next;
            next += 5;
        }
    const int object_count = next;
    auto begin = [&](int number) {
        offsets.resize(static_cast<size_t>(std::max(number + 1, static_cast<int>(offsets.size()))), 0);
        offsets[static_cast<size_t>(number)] = out.size();
        out += std::to_string(number) + " 0 obj\n";
    };
    auto ref = [](int number) { return std::to_string(number) + " 0 R"; };
    auto stream = [&](int number, std::string_view dict, std::string_view data) {
        begin(number);
        out += "<< /Length " + std::to_string(data.size());
        out += dict;
        out += " >>\nstream\n";
        out += data;
        out += "\nendstream\nendobj\n";
    };
    auto num = [](double v, int decimals) {
        std::string s;
        append_number(s, v, decimals);
        return s;
    };

    begin(1);
    out += "<< /Type /Catalog /Pages 2 0 R";
    if (outline_root) out += " /Outlines " + ref(outline_root);
    out += " >>\nendobj\n";
    begin(2);
    out += "<< /Type /Pages /Count " + std::to_string(page_count) + " /Kids [";
    for (int p = 0; p < page_count; ++p) out += (p ? " " : "") + ref(first_page + 2 * p);
    out += "] >>\nendobj\n";
    begin(3);
    out += "<< /Font <<";
    for (size_t f = 0; f < faces_.size(); ++f)
        if (font_object[f]) out += " /F" + std::to_string(f) + " " + ref(font_object[f]);
    out += " >> >>\nendobj\n";
    begin(4);
    out += "<< /Producer (brth) >>\nendobj\n";

    if (outline_root) {
        // Children of each bookmark (0: the root) in their order.
        const size_t n = outlines_.size();
        std::vector<std::vector<int>> children(n + 1);
        for (size_t i = 0; i < n; ++i) children[static_cast<size_t>(outlines_[i].parent)].push_back(static_cast<int>(i + 1));
        // Every bookmark is open: its count is that of all below it.
        std::vector<int> below(n + 1, 0);
        for (size_t i = n; i-- > 0;) {
            const auto parent = static_cast<size_t>(outlines_[i].parent);
            below[parent] += 1 + below[i + 1];
        }
        auto object = [&](int id) { return id == 0 ? outline_root : outline_root + id; };
        begin(outline_root);
        out += "<< /Type /Outlines /First " + ref(object(children[0].front())) + " /Last " +
               ref(object(children[0].back())) + " /Count " + std::to_string(below[0]) + " >>\nendobj\n";
        for (size_t i = 0; i < n; ++i) {
            const Outline& o = outlines_[i];
            const auto& siblings = children[static_cast<size_t>(o.parent)];
            const auto at = std::find(siblings.begin(), siblings.end(), static_cast<int>(i + 1)) - siblings.begin();
            begin(object(static_cast<int>(i + 1)));
            out += "<< /Title " + text_string(o.title) + "\n/Parent " + ref(object(o.parent));
            if (at > 0) out += " /Prev " + ref(object(siblings[static_cast<size_t>(at - 1)]));
            if (static_cast<size_t>(at) + 1 < siblings.size()) out += " /Next " + ref(object(siblings[static_cast<size_t>(at + 1)]));
            if (!children[i + 1].empty())
                out += " /First " + ref(object(children[i + 1].front())) + " /Last " + ref(object(children[i + 1].back())) +
                       " /Count " + std::to_string(below[i + 1]);
            const int page = std::clamp(o.page, 1, std::max(page_count, 1));
            out += "\n/Dest [" + ref(first_page + 2 * (page - 1)) + " /XYZ " + num(o.x, kCoord) + " " +
                   num(height_ - o.y, kCoord) + " null] >>\nendobj\n";
        }
    }

    for (int p = 0; p < page_count; ++p) {
        const int page = first_page + 2 * p;
        begin(page);
        out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(width_, 6) + " " + num(height_, 6) +
               "] /Resources 3 0 R /Contents " + ref(page + 1) + " >>\nendobj\n";
        stream(page + 1, " /Filter /FlateDecode", pages_[static_cast<size_t>(p)]);
    }

    for (size_t f = 0; f < faces_.size(); ++f) {
        if (!font_object[f]) continue;
        const PdfFont* font = Pdf_Font(static_cast<PdfFace>(f));
        const FaceUse& use = faces_[f];
        if (!font) return false;
        const int o = font_object[f];
        const double scale = 1000.0 / font->UnitsPerEm();
        // The subset's tag: six capitals from the face and its glyphs.
        std::uint32_t hash = 2166136261u ^ static_cast<std::uint32_t>(f);
        for (size_t g = 0; g < use.glyphs.size(); ++g)
            if (use.glyphs[g]) hash = (hash ^ static_cast<std::uint32_t>(g)) * 16777619u;
        std::string name;
        for (int k = 0; k < 6; ++k, hash /= 26) name.push_back(static_cast<char>('A' + hash % 26));
        name += "+" + font->PostScriptName();

        begin(o);
        out += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
               ref(o + 1) + "] /ToUnicode " + ref(o + 4) + " >>\nendobj\n";
        begin(o + 1);
        out += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
               "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>\n/FontDescriptor " +
               ref(o + 2) + " /CIDToGIDMap /Identity\n/W [";
        for (size_t g = 0; g < use.glyphs.size();) {
            if (!use.glyphs[g]) {
                ++g;
                continue;
            }
            out += std::to_string(g) + " [";
            // Whole thousandths of the em, cut towards zero as a drawing
            // library writes them: the glyphs of a text stand where they
            // stood in its files.
            for (const size_t first = g; g < use.glyphs.size() && use.glyphs[g]; ++g)
                out += (g == first ? "" : " ") + std::to_string(static_cast<long>(font->Advance(static_cast<std::uint16_t>(g)) * scale));
            out += "]\n";
        }
        out += "] >>\nendobj\n";
        // Sizes in thousandths of the em, cut to whole numbers towards zero;
        // the cap height is the top of the bounding box.
        const auto box = font->BoundingBox();
        auto whole = [&](int units) { return std::to_string(static_cast<long>(units * scale)); };
        begin(o + 2);
        out += "<< /Type /FontDescriptor /FontName /" + name + " /Flags 32\n/FontBBox [" + whole(box[0]) + " " +
               whole(box[1]) + " " + whole(box[2]) + " " + whole(box[3]) + "] /ItalicAngle 0 /Ascent " +
               whole(font->Ascent()) + " /Descent " + whole(font->Descent()) + " /CapHeight " + whole(box[3]) +
               " /StemV 80 /FontFile2 " + ref(o + 3) + " >>\nendobj\n";
        const std::string subset = font->Subset(use.glyphs);
        if (subset.empty()) return false;  // the text could not be drawn
        const std::string packed = deflated(subset);
        stream(o + 3, " /Length1 " + std::to_string(subset.size()) + " /Filter /FlateDecode", packed);

        // Glyph to text: the character each glyph was first drawn for.
        std::vector<std::string> entries;
        for (size_t g = 0; g < use.unicode.size(); ++g) {
            char32_t c = use.unicode[g];
            if (!c || !use.glyphs[g]) continue;
            std::string e = "<";
            append_hex16(e, static_cast<std::uint32_t>(g));
            e += "> <";
            if (c >= 0x10000) {
                c -= 0x10000;
                append_hex16(e, 0xD800 + (c >> 10));
                append_hex16(e, 0xDC00 + (c & 0x3FF));
            } else {
                append_hex16(e, c);
            }
            entries.push_back(e + ">\n");
        }
        std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        for (size_t i = 0; i < entries.size(); i += 100) {
            const size_t m = std::min<size_t>(100, entries.size() - i);
            cmap += std::to_string(m) + " beginbfchar\n";
            for (size_t k = i; k < i + m; ++k) cmap += entries[k];
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        stream(o + 4, " /Filter /FlateDecode", deflated(cmap));
    }

    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(object_count) + "\n0000000000 65535 f \n";
    offsets.resize(static_cast<size_t>(object_count), 0);
    for (int i = 1; i < object_count; ++i) {
        char line[24];
        Num_Snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[static_cast<size_t>(i)]);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(object_count) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return std::fwrite(out.data(), 1, out.size(), file) == out.size();
}
