#pragma once
// A picture of the program folder drawn with the current sheet, over its
// buttons: the buttons beneath keep their places and events while the
// picture shows their glyphs. It moves with the sheet.

#include <functional>

// The picture file over (x1, y1)–(x2, y2) (−1: natural size), with the
// colour (r, g, b) transparent. 0 without a sheet.
// With a `visible` test the picture shows only while it answers true.
int Add_Sheet_Picture(const char* file, int x1, int y1, int x2, int y2, int r = 192, int g = 192, int b = 192,
                      std::function<bool()> visible = {});
