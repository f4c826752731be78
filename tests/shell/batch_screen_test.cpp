// A run without a window draws its screen only when the script takes a
// screenshot: the screenshot of the reference component shows the drawn
// main window, not the empty background.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <set>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace batch_screen_tests {
namespace {

// Number of distinct colours of a PNG; -1 when it cannot be read.
int png_colours(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return -1;
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            colours.insert(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] &
                           0xFFFFFFu);
    cairo_surface_destroy(s);
    return static_cast<int>(colours.size());
}

TEST(BatchScreen, AScreenshotOfAScriptedRunShowsTheDrawnWindow) {
    TestFolder work;
    Write_All(work / "beam-.INP", Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/two-span/beam-.INP"));
    RunOptions o;
    o.args = {work / "beam"};
    const std::string shot = work / "main.png";
    o.script = "press 11\nscreenshot " + shot + "\n";
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.log;
    EXPECT_NE(r.log.find("[screenshot] " + shot), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("not written"), std::string::npos) << r.log;
    // The main sheet, its button bars, tree, system graphic and texts: many
    // colours (antialiased text among them), where an undrawn screen has one.
    EXPECT_GT(png_colours(shot), 20);
}

}  // namespace
}  // namespace batch_screen_tests
