#pragma once
// A PDF document written page by page: lines, filled shapes and text in
// the report's TrueType faces, with bookmarks. Coordinates are points with
// the origin at the upper left corner of the page and y growing downwards.
// Colour, line width and dashes are a state kept between calls, one colour
// serving lines, fills and text; a path is built with MoveTo/LineTo/… and
// then stroked or filled. Each page's content is compressed when the page
// ends; the fonts hold the glyphs the document used.

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printlist/pdf_faces.h"

class PdfDocument {
public:
    PdfDocument(double width, double height);

    // Drawing state.
    void SetRgb(double r, double g, double b);
    void SetLineWidth(double width);
    void SetDash(std::span<const double> dashes);  // empty: solid lines

    // The path.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void ClosePath();
    void Rectangle(double x, double y, double width, double height);
    void NewPath();
    void Stroke();
    void Fill();
    void FillPreserve();  // fills and keeps the path for a stroke

    // Text (UTF-8) in a face and size (points), its baseline starting at
    // (x, y). The rotated form draws it in a frame moved to (origin_x,
    // origin_y) and turned by `angle` (radians, clockwise on the page as y
    // grows downwards), in colour rgb, leaving the colour of the state as
    // it was.
    void ShowText(PdfFace face, double size, double x, double y, std::string_view utf8);
    void ShowTextTurned(PdfFace face, double size, double origin_x, double origin_y, double angle, double x, double y,
                        std::string_view utf8, std::array<double, 3> rgb);
    // The advance of a text in points; false faces (no font file) give 0.
    double TextAdvance(PdfFace face, double size, std::string_view utf8) const;

    // Ends the page; the next drawing goes on a new one.
    void ShowPage();
    int Page() const { return static_cast<int>(pages_.size()) + 1; }

    // A bookmark to (x, y) of the current page below `parent` (0: the top
    // level); answers its id for the bookmarks under it. Bookmarks are open.
    int AddOutline(int parent, std::string_view utf8_title, double x, double y);

    // The content of the current page so far, as written before compression.
    const std::string& PageContent() const { return content_; }

    // Writes the document; false when a font of its text is missing or
    // cannot be subset, or the file cannot be written. Drawing after the
    // last ShowPage is left out
    // (a document without any ends its first page).
    bool Write(std::FILE* file);

private:
    struct GraphicsState {
        std::array<double, 3> fill{0, 0, 0}, stroke{0, 0, 0};
        double line_width = 1;
        std::vector<double> dashes;
    };
    // A glyph of the string being written: its place and advance in text
    // space (em).
    struct PlacedGlyph {
        std::uint16_t glyph;
        double x, advance;
    };
    struct Outline {
        int parent = 0;
        std::string title;
        int page = 1;
        double x = 0, y = 0;
    };
    struct FaceUse {
        bool used = false;
        std::vector<std::uint8_t> glyphs;  // 1: used
        std::vector<char32_t> unicode;  // the first character drawn with each glyph
    };

    void end_text();
    void begin_text();
    void set_fill(const std::array<double, 3>& rgb);
    void set_stroke();
    void paint(const char* op);
    void flush_fill();
    void point(double x, double y, char op);
    void box_as_rectangle();
    void show_glyphs(PdfFace face, const std::array<double, 4>& matrix, double x, double y, double dx, double dy,
                     std::string_view utf8);
    void flush_glyphs();

    double width_, height_;
    std::string content_;
    std::vector<std::string> pages_;  // compressed
    std::string path_;
    // The corners of the path while it may be a box (-1: it is none).
    std::array<std::array<double, 2>, 4> box_{};
    int box_corners_ = -1;
    bool box_closed_ = false;
    bool fill_pending_ = false;
    std::array<double, 3> fill_pending_rgb_{};
    // The state the caller set, and the one the content has set.
    std::array<double, 3> rgb_{0, 0, 0};
    double line_width_ = 2.0;
    std::vector<double> dashes_;
    GraphicsState written_;
    bool in_text_ = false;
    // The text object: its matrix (placed at the start of the line) and
    // the inverse, the face set, where the written glyphs end (text space,
    // by the exact advances and the moves written), the baseline, and where
    // the gathered ones end.
    struct TextMatrix {
        double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
        TextMatrix Inverse() const;
    };
    TextMatrix text_matrix_, to_text_;
    double current_x_ = 0, current_y_ = 0, string_x_ = 0;
    int text_face_ = -1;
    std::vector<PlacedGlyph> glyphs_;
    // A gathered glyph stands off the place the advances before it give.
    bool glyph_moves_ = false;
    std::array<FaceUse, kPdfFaceCount> faces_;
    bool missing_font_ = false;
    std::vector<Outline> outlines_;
};
