// The lines of a graphic in the PDF: a curve drawn as short segments is one
// stroke and one polyline; straight runs are one segment; sharp turns (an
// arrow's head), dashed lines and separate lines keep subpaths of their own.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "printlist/kav_reader.h"
#include "printlist/kav_render.h"
#include "printlist/pdf_writer.h"

namespace {

struct Drawn {
    int moves = 0, lines = 0, strokes = 0;
};

// The path operators the page gets for the records (a window of 8 by 8 cm).
Drawn drawn(const std::string& records) {
    KavDocument doc;
    Kav_Read_Document_Text("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n-4 4 -4 4\n 6 0.1000\n" + records + "-1\n", {}, doc);
    EXPECT_EQ(doc.blocks.size(), 1u);
    PdfDocument pdf(600, 600);
    if (!doc.blocks.empty()) Kav_Draw_Graphic_Pdf(doc.blocks[0], pdf, 1, 1, 1.0);
    Drawn d;
    std::istringstream words(pdf.PageContent());
    for (std::string w; words >> w;) {
        if (w == "m") ++d.moves;
        if (w == "l") ++d.lines;
        if (w == "S" || w == "B") ++d.strokes;
    }
    return d;
}

TEST(PdfPaths, LinesOfAGraphicAsThePageDrawsThem) {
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
