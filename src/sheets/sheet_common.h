#pragma once
// Small helpers the input sheets share: sheet placement around a remembered
// centre, code page 850 texts from source literals, and the staleness and
// redraw requests of a confirmed change.

#include <string>
#include <string_view>
#include <vector>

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

// The same in a colour (palette index).
void Sheet_Text(int x, int y, std::string_view utf8, int colour);

// Colours of the input pages' texts: the grey of inactive labels
// (190, 190, 190) and the red of messages.
int Sheet_Grey();
int Sheet_Red();

// Colours of the global settings sheet: the group bands (126, 89, 1), which
// carry white titles and colour the hints; the error colour (180, 20, 20) of
// warnings and of the fire band.
int Sheet_Band_Colour();
int Sheet_Error_Colour();
int Sheet_White();

// A text in black while `active`, else in the inactive grey.
void Caption(int x, int y, std::string_view utf8, bool active);

// Splits a code page 850 text at blanks into lines narrower than `limit`
// pixels in the sheet font `style`; a word wider than a line alone is cut
// where the line is full. Blanks at a line's start and end are dropped.
std::vector<std::string> Wrap_Sheet_Text(std::string_view cp850, int limit, int style = 0x1000);

// Draws a code page 850 text wrapped to `limit` pixels, the first baseline
// at (x, y), the next `step` pixels apart, as long as a line's baseline lies
// no lower than y_bottom. Returns the baseline below the last line drawn.
int Draw_Wrapped_Sheet_Text(int x, int y, int step, int limit, int y_bottom, int colour, std::string_view cp850);

// Width in pixels of a number input of `chars` characters (the platform's
// inputs are 8 pixels per character and 8 more; a stepper adds 14).
int Input_Width(int chars, bool stepped = false);

// Appends blanks to a code page 850 text until it is at least `pixels` wide
// in the sheet font: a caption and its unit in one text, the unit placed
// right of the input between them.
std::string Pad_Sheet_Text(std::string cp850, int pixels, int style = 0x1000);

// Tabs of a register from x1 to x2 (rows y1 to y2), one per code page 850
// label with the codes from `first_code` on: each as wide as its text with
// an even share of the room left over, so that no text is cut. An empty
// `active` makes every tab active, else it holds each tab's activity. The
// members' handles.
std::vector<int> Add_Fitted_Tabs(int reg, int x1, int x2, int y1, int y2, const std::vector<std::string>& labels,
                                 int first_code, const std::vector<int>& active = {});

// Cancelling a sheet whose values the user changed: asks whether the
// changes are to be thrown away (in a window "Nein" is preset, so that a
// slip of the hand loses nothing; a script's run discards). True to close.
bool Discard_Sheet_Changes();

// After a confirmed change: the staleness bits and a redraw of everything.
void Mark_Changed(int bits);

// Module state of the sheets' remembered places (tests reset it).
void Reset_Sheet_Places();
