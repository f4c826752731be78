#pragma once
// Two kinds of text button placed into a view area: the bitmap button
// "Button300" (a 300-pixel picture cut to the width) and the flat button of
// filled rectangles. An active button carries a hot spot that stores its
// value into the target; an inactive one is drawn grey and takes no click.
// Both cover (x, y - 13) to (x + width, y + 6); y is the text's base line.

#include "ui/view_area.h"

// Picture files of the bitmap button (300 x 20), found in the program
// folder; a narrower button shows the picture's left part.
inline constexpr const char* BUTTON_300_ACTIVE = "Button300.bmp";
inline constexpr const char* BUTTON_300_INACTIVE = "Button300i.bmp";

void Draw_Button_300(int slot, int x, int y, int width, const char* text, int font, int colour, int state,
                     ViewAreaValue value, ViewAreaValue* target);
// A negative fill takes the standard colour of its state.
void Draw_Flat_Button(int slot, int x, int y, int width, int active_fill, int inactive_fill, const char* text,
                      int font, int frame_colour, int state, ViewAreaValue value, ViewAreaValue* target);
