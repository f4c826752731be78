#pragma once
// Shared by the view-area sources: colours, masks, measuring and redrawing.

#include <string>

#include "ui/view_area.h"

struct Colours {
    int grey = 0, black = 0, white = 0;
};
const Colours& VA_Colours();

enum class VA_MASK { CheckOn, CheckOff, OptionOn, OptionOff, DropDown, ArrowUp, OpenMarker };
// Draws one of the 13 x 13 or 12 x 12 marks in the current colour.
void VA_Draw_Mask(VA_MASK mask, int x1, int y1, int x2, int y2);
void VA_Dotted_Frame(int x1, int y1, int x2, int y2, int colour);
int VA_Even(int w);

// Pixel width of a text in a font (the font stack is left as it was).
int Font_Text_Width(const std::string& text, int font);
// A double through the caller's one-number printf format (%g otherwise).
std::string Format_View_Area_Number(const std::string& format, double value);
// Width of the shown value of a number or text input, rounded up to even.
int VA_Input_Shown_Width(const ViewAreaItem& item, std::string* shown);

bool VA_Short_Key_On();
void VA_Set_Slider_Activity(ViewArea& area);
// Draws the area now with the platform's origin, if its drawing flag is 1.
void VA_Redraw(ViewArea& area);
