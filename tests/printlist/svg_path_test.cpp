// The lines of a graphic become SVG paths: a curve of a diagram, drawn as
// short segments joined by the steps between the values of neighbouring
// segments, is one path, and a step between two equal values adds no point.

#include <gtest/gtest.h>

#include <string>

#include "printlist/kav_canvas.h"
#include "printlist/kav_reader.h"

namespace {

std::size_t count_parts(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

std::string svg_of(const std::string& records) {
    KavDocument doc;
    Kav_Read_Document_Text("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n-4 4 -4 4\n 6 0.1000\n" + records + "-1\n", {}, doc);
    EXPECT_EQ(doc.blocks.size(), 1u);
    return doc.blocks.empty() ? std::string() : Kav_Graphic_Svg(doc.blocks[0], 1.0);
}

TEST(SvgPaths, StepsBetweenEqualValuesAddNoPoint) {
    // Three segments of a curve and the steps between them: the first step
    // is between equal values, the second is a jump.
    const std::string svg = svg_of(
        " 1 0 0 1 1\n 1 1 1 1 1\n 1 1 1 2 1\n 1 2 1 2 3\n 1 2 3 3 3\n");
    EXPECT_EQ(count_parts(svg, "<path"), 1u) << svg;
    EXPECT_EQ(count_parts(svg, " M"), 0u) << svg;      // one subpath
    EXPECT_EQ(count_parts(svg, " L"), 4u) << svg;      // the jump stays, the empty step goes
}

TEST(SvgPaths, ALineOfNoLengthOnItsOwnIsKept) {
    const std::string svg = svg_of(" 1 0 0 1 1\n 1 3 3 3 3\n");
    EXPECT_EQ(count_parts(svg, " L"), 2u) << svg;
    EXPECT_EQ(count_parts(svg, " M"), 1u) << svg;
}

}  // namespace
