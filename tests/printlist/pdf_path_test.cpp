// The lines of a graphic in the PDF: a curve drawn as short segments is one
// stroke and one polyline; straight runs are one segment; sharp turns (an
// arrow's head), dashed lines and separate lines keep subpaths of their own.

#include <cairo-script.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "printlist/kav_reader.h"
#include "printlist/kav_render.h"

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Drawn {
    int moves = 0, lines = 0, strokes = 0;
};

// What cairo is asked to draw for the records (a window of 8 by 8 cm).
Drawn drawn(const std::string& records) {
    KavDocument doc;
    Kav_Read_Document_Text("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n-4 4 -4 4\n 6 0.1000\n" + records + "-1\n", {}, doc);
    EXPECT_EQ(doc.blocks.size(), 1u);
    std::string script;
    cairo_device_t* device = cairo_script_create_for_stream(append, &script);
    cairo_surface_t* surface = cairo_script_surface_create(device, CAIRO_CONTENT_COLOR_ALPHA, 600, 600);
    cairo_t* cr = cairo_create(surface);
    if (!doc.blocks.empty()) Kav_Draw_Graphic_Cairo(doc.blocks[0], cr, 1, 1, 1.0);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    cairo_device_finish(device);
    cairo_device_destroy(device);
    Drawn d;
    std::istringstream words(script);
    for (std::string w; words >> w;) {
        if (w == "m") ++d.moves;
        if (w == "l") ++d.lines;
        if (w.rfind("stroke", 0) == 0) ++d.strokes;
    }
    return d;
}

TEST(PdfPaths, LinesOfAGraphicAsCairoIsAskedToDrawThem) {
    struct Case {
        const char* what;
        const char* records;
        int moves, lines, strokes;
    } cases[] = {
        // A curve bending a little at each point, with a step of no length.
        {"curve", " 1 0 0 1 0.1\n 1 1 0.1 2 0.3\n 1 2 0.3 2 0.3\n 1 2 0.3 3 0.6\n", 1, 3, 1},
        // Points on a straight run only move its end.
        {"straight run", " 1 0 0 1 0\n 1 1 0 2 0\n 1 2 0 3 0\n 1 3 0 3.5 0\n", 1, 1, 1},
        // An arrow: the shaft and the head's two strokes turn sharply.
        {"arrow", " 1 0 1.5 0 0\n 1 0 0 -0.25 0.4\n 1 0 0 0.25 0.4\n", 3, 3, 1},
        // A jump of a shear force: the step is a sharp turn.
        {"step", " 1 0 1 2 1\n 1 2 1 2 -1\n 1 2 -1 3 -1\n", 3, 3, 1},
        // Dashed segments each begin their pattern afresh.
        {"dashed", " 38 2 0.1 0.1\n 1 0 0 1 0\n 1 1 0 2 0.1\n", 2, 2, 1},
        // A line of no length on its own is kept.
        {"point", " 1 1 1 1 1\n", 1, 1, 1},
        // Lines apart, and a change of width: a stroke each.
        {"two widths", " 1 0 0 1 0\n 6 0.3\n 1 0 1 1 1\n", 2, 2, 2},
    };
    for (const Case& c : cases) {
        const Drawn d = drawn(c.records);
        EXPECT_EQ(d.moves, c.moves) << c.what;
        EXPECT_EQ(d.lines, c.lines) << c.what;
        EXPECT_EQ(d.strokes, c.strokes) << c.what;
    }
}

}  // namespace
