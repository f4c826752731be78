#pragma once
// Small helpers the input sheets share: sheet placement around a remembered
// centre, code page 850 texts from source literals, and the staleness and
// redraw requests of a confirmed change.

#include <string>
#include <string_view>

// Where a sheet opens: around its remembered centre (the screen centre the
// first time); after closing, the centre moves by the user's displacement.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
struct SheetRect {
    int x1, y1, x2, y2;
};
SheetRect Place_Sheet(SheetPlace& place, int width, int height);
void Remember_Sheet_Place(SheetPlace& place);

// A source literal (UTF-8) as the sheet's code page 850 bytes; the font's
// inline code byte 0xCE (subscripts, bold) is kept.
std::string T(std::string_view utf8);

// Adds a static text at (x, y) in the normal sheet font.
void Sheet_Text(int x, int y, std::string_view utf8);

// After a confirmed change: the staleness bits and a redraw of everything.
void Mark_Changed(int bits);

// Module state of the sheets' remembered places (tests reset it).
void Reset_Sheet_Places();
