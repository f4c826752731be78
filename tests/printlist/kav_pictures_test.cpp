// The pictures that print files place from the font folder (record 27):
// every one the print list names is shipped, reads as a picture, and the
// sign-convention picture shows on paper where it was placed, in the HTML
// (its SVG rasterised) and in the PDF (the page rasterised).

#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "printlist/kav_canvas.h"
#include "printlist/kav_reader.h"
#include "printlist/kav_render.h"
#include "support/test_folder.h"

namespace {

const char* const kNames[] = {"LOADDEF.OCM",    "LOADPIC.OCM",  "DURCHM.OCM",     "EINWIRKUNG.OCM",     "LCSEFOLDER.OCM",
                              "LOADCASE.OCM",   "IMPRFOLDER.OCM", "IMPERFEKTION.OCM", "UserCommentLogo.ocm"};

KavReadOptions shipped() {
    KavReadOptions o;
    o.font_folder = BRTH_DATA_DIR;
    return o;
}

// The block of the sign-convention picture as the material chapter writes it.
const char* const kLoadDefBlock = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 5.0 0 2.5\n27 0 2.5 %FONT%\\LOADDEF.OCM\n-1\n";

struct Png {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr, cairo_surface_destroy};
    explicit Png(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy) {}
    bool ok() const { return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }
    // Mean grey (0 black .. 255 white) of the 5 x 5 pixels around (x, y);
    // transparent pixels count as white paper.
    double grey(int x, int y) const {
        cairo_surface_flush(surface.get());
        const int w = cairo_image_surface_get_width(surface.get()), h = cairo_image_surface_get_height(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        const unsigned char* d = cairo_image_surface_get_data(surface.get());
        double sum = 0;
        int n = 0;
        for (int yy = y - 2; yy <= y + 2; ++yy)
            for (int xx = x - 2; xx <= x + 2; ++xx) {
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                uint32_t px;
                std::memcpy(&px, d + yy * stride + xx * 4, 4);
                const double a = ((px >> 24) & 0xFF) / 255.0;
                const double g = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3.0;
                sum += g + (1 - a) * 255.0;  // premultiplied
                ++n;
            }
        return n ? sum / n : 255.0;
    }
};

int run(const std::string& command) { return std::system(command.c_str()); }

// Checks the picture at 100 pixels per cm with its window's upper left
// corner at (x0, y0) pixels: the shaft of the support-force arrow (x 4.55 cm,
// 1.0 to 1.95 cm above the window's bottom), the grey beam piece between
// its cut faces (x 1.5 to 3.3 cm, 1.1 to 1.5 cm up) and blank paper above it.
void expect_sign_picture(const Png& png, int x0, int y0) {
    auto at = [&](double x_cm, double y_up_cm) { return png.grey(x0 + int(x_cm * 100), y0 + int((2.5 - y_up_cm) * 100)); };
    // The arrow shaft is 0.02 cm wide: two pixels of the 5 x 5 window.
    EXPECT_LT(at(4.55, 1.5), 200) << "support-force arrow";
    EXPECT_NEAR(at(2.4, 1.3), 225, 12) << "beam piece";
    EXPECT_GT(at(2.4, 2.2), 250) << "paper above the piece";
    EXPECT_GT(at(4.0, 0.3), 250) << "paper beside the caption";
}

TEST(KavPictures, EveryPictureThePrintListNamesIsShippedAndReads) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        KavDocument doc;
        Kav_Read_Document_Text(std::string("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 5 0 5\n27 0 5 %FONT%\\") + name + "\n-1\n",
                               shipped(), doc);
        ASSERT_EQ(doc.blocks.size(), 1u);
        ASSERT_EQ(doc.blocks[0].records.size(), 1u);
        const auto& picture = doc.blocks[0].records[0].picture;
        ASSERT_TRUE(picture);
        EXPECT_TRUE(Kav_Graphic_Extent_Valid(*picture));
        EXPECT_GT(picture->records.size(), 3u);
        EXPECT_TRUE(Kav_Picture_Only_Names(doc.blocks[0]).empty());
    }
    // A missing picture keeps its note.
    KavDocument doc;
    Kav_Read_Document_Text("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 5 0 5\n27 0 5 %FONT%\\NOSUCH.OCM\n-1\n", shipped(), doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    EXPECT_EQ(Kav_Missing_Picture_Note(Kav_Picture_Only_Names(doc.blocks[0])), "Bild nicht vorhanden: NOSUCH.OCM");
}

TEST(KavPictures, SignConventionPictureShowsInHtmlAndPdf) {
    if (run("command -v rsvg-convert >/dev/null && command -v pdftoppm >/dev/null") != 0)
        GTEST_FAIL() << "rsvg-convert (librsvg2-bin) and pdftoppm (poppler-utils) are needed";
    TestFolder dir;
    KavDocument doc;
    Kav_Read_Document_Text(kLoadDefBlock, shipped(), doc);
    ASSERT_EQ(doc.blocks.size(), 1u);

    // HTML: the block's SVG, 5 cm x 2.5 cm, at 254 dpi.
    const std::string svg = Kav_Graphic_Svg(doc.blocks[0], 1.0);
    EXPECT_EQ(Kav_Html_Of(doc, "t").find("Bild nicht vorhanden"), std::string::npos);
    {
        std::ofstream(dir / "p.svg") << svg;
    }
    ASSERT_EQ(run("rsvg-convert -d 254 -p 254 -o '" + (dir / "html.png") + "' '" + (dir / "p.svg") + "'"), 0);
    Png html(dir / "html.png");
    ASSERT_TRUE(html.ok());
    EXPECT_EQ(cairo_image_surface_get_width(html.surface.get()), 500);
    expect_sign_picture(html, 0, 0);

    // PDF: the page at 254 dpi, the window where the layout placed it.
    std::vector<KavPlacedBox> boxes;
    ASSERT_TRUE(Kav_Pdf_Layout(doc, dir / "p.pdf", &boxes));
    const KavPlacedBox* box = nullptr;
    for (const auto& b : boxes)
        if (b.text.empty()) box = &b;
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->right - box->left, 5.0, 1e-9);
    ASSERT_EQ(run("pdftoppm -r 254 -f 1 -l 1 -png -singlefile '" + (dir / "p.pdf") + "' '" + (dir / "pdf") + "'"), 0);
    Png pdf(dir / "pdf.png");
    ASSERT_TRUE(pdf.ok());
    // The left page margin is 2.0 cm; the layout's y is from the page's top.
    expect_sign_picture(pdf, int((2.0 + box->left) * 100 + 0.5), int(box->top * 100 + 0.5));
}

}  // namespace

namespace {

// Support symbols of the system graphic: a pinned bearing ("FLAGER") and a
// sliding one ("ZLAGER") stand on a triangle, a clamped end ("MLAGER") is a
// wall on the outside of the beam, whatever side the beam ends on.
TEST(KavSupportSymbols, PinnedStandsOnATriangleAndAClampIsAWallOutside) {
    auto svg_of = [](const char* record) {
        KavDocument doc;
        Kav_Read_Document_Text(std::string("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n-2 2 -2 2\n") + record + "\n-1\n", {}, doc);
        return doc.blocks.empty() ? std::string() : Kav_Graphic_Svg(doc.blocks[0], 1.0);
    };
    for (const char* name : {"FLAGER", "ZLAGER"}) {
        SCOPED_TRACE(name);
        const std::string svg = svg_of((std::string("35 0 0 1 0 ") + name).c_str());
        EXPECT_NE(svg.find("<polygon"), std::string::npos) << svg;
    }
    // The node is at x = 2 cm of the window; the wall's hatching lies left of
    // it at 0 degrees (the beam starts there) and right of it at 180.
    for (double angle : {0.0, 180.0}) {
        SCOPED_TRACE(angle);
        char record[64];
        std::snprintf(record, sizeof record, "35 0 0 1 %.0f MLAGER", angle);
        const std::string svg = svg_of(record);
        EXPECT_EQ(svg.find("<polygon"), std::string::npos) << svg;
        double min_x = 1e9, max_x = -1e9;
        for (std::size_t at = svg.find("x2=\""); at != std::string::npos; at = svg.find("x2=\"", at + 1)) {
            const double x = std::atof(svg.c_str() + at + 4);
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
        }
        if (angle == 0.0) {
            EXPECT_LT(min_x, 2.0 - 0.2);
            EXPECT_LE(max_x, 2.0 + 1e-9);
        } else {
            EXPECT_GT(max_x, 2.0 + 0.2);
            EXPECT_GE(min_x, 2.0 - 1e-9);
        }
    }
}

}  // namespace

namespace {

// An XY plot of a constant curve (a utilisation of 0.90 along the beam) is
// scaled from zero to its value, not from value - 1 to value + 1.
TEST(KavXyPlot, ConstantCurveIsScaledFromZeroToItsValue) {
    for (double value : {0.9, -2.5, 0.0}) {
        SCOPED_TRACE(value);
        char text[512];
        std::string plot = "#SHOWXYPLOT\n0 0 0\n1 8.00 4.00 0.00\n3 0 1\n0 0 0 2\n1 2 0 4\n2 4 0 6\n0x0 1\n0 0 0\n0x0 1\n0 1\n0 0 0\n0x0\n";
        std::snprintf(text, sizeof text, "%.6g %.6g\n%.6g %.6g\n%.6g %.6g\n", value, value, value, value, value, value);
        plot += text;
        KavDocument doc;
        Kav_Read_Document_Text(plot, {}, doc);
        ASSERT_EQ(doc.blocks.size(), 1u);
        std::string bottom, top;
        for (const auto& r : doc.blocks[0].records) {
            if (r.number != 9 || r.values.size() < 5) continue;
            if (r.values[4] == 204) bottom = r.text;
            if (r.values[4] == 228) top = r.text;
        }
        const double low = std::min(value, 0.0), high = value > 0 ? value : value < 0 ? 0.0 : 1.0;
        char expect_low[32], expect_high[32];
        std::snprintf(expect_low, sizeof expect_low, "%.4g", low);
        std::snprintf(expect_high, sizeof expect_high, "%.4g", high);
        EXPECT_EQ(bottom, expect_low);
        EXPECT_EQ(top, expect_high);
    }
}

}  // namespace

namespace {

// The dowels of a reinforcement ("DÜBEL", code page 850 0x9A) are drawn as
// dowels (a ring with its pin), not as the framed box of an unknown macro.
TEST(KavSupportSymbols, DowelIsARingWithItsPin) {
    KavDocument doc;
    Kav_Read_Document_Text("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n-2 2 -2 2\n35 0 0 1 0 D\x9A" "BEL\n-1\n", {}, doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    const std::string svg = Kav_Graphic_Svg(doc.blocks[0], 1.0);
    // The ring: one polygon of 24 points around the node (2, 2).
    const std::size_t ring = svg.find("<polygon points=\"");
    ASSERT_NE(ring, std::string::npos) << svg;
    const std::string points = svg.substr(ring, svg.find('"', ring + 17) - ring);
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 24);
    // The pin crosses the ring: a vertical line longer than its diameter.
    EXPECT_NE(svg.find("x1=\"2\" y1=\"1.4\" x2=\"2\" y2=\"2.6\""), std::string::npos) << svg;
}

}  // namespace
