#pragma once
// What the tree views and message boxes need of the sheets.

#include <functional>

// An area of the current sheet drawn and hit-tested by another module (a tree
// view). hit(x, y, double_click) answers an event code or 0; owns(code) tells
// whether a pressed code is the area's; draw() paints it.
struct SheetCustomArea {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::function<int(int x, int y, bool double_click)> hit;
    std::function<bool(int code)> owns;
    std::function<void()> draw;
    std::function<void(int dx, int dy)> moved;
    // The mouse wheel over the area (`steps` notches, up positive); true
    // when the area took it.
    std::function<bool(int x, int y, int steps)> wheel;
};
// Adds the area to the current sheet; answers a handle (0 without a sheet).
int Sheet_Add_Custom_Area(SheetCustomArea area);
void Sheet_Remove_Custom_Area(int handle);
// Handle of the current sheet, 0 when none.
// Draws the outline of a rectangle in one colour (current drawing state).
void Draw_Outline(int x1, int y1, int x2, int y2, int colour);
// Draws a raised or sunken 3-D box.
void Draw_3D_Box(int x1, int y1, int x2, int y2, bool raised, int face);
// Number of sheets defined so far: a caller that compares it before and
// after an event knows whether a sheet was opened (and closed) meanwhile.
int Prop_Sheets_Defined();
// A box over every open sheet (a message) took the last press of the left
// button: the second press of a double click reaches none of them.
void Sheet_Press_Taken_Above();
// Whether the next event is the click that ended typing into a field and
// is still queued: a message the typed value brought up is not confirmed
// by it (the user never saw the message). The click is then taken with
// its moves and release, for no one.
bool Take_Click_After_Typing();
