// Two kinds of text button placed into a view area: the bitmap button
// "Button300" (a 300-pixel picture cut to the width) and the flat button of
// filled rectangles.

#include "ui/flat_buttons.h"

#include <string_view>

#include "base/text_tools.h"
#include "platform/screen.h"

namespace {

int rgb(int r, int g, int b) { return Nearest_RGB_Color(r, g, b); }

// The text's left edge: centred in the button, measured in the font without
// its bold bit.
int text_left(int x, int width, std::string_view text, int font) {
    const int w = Text_Width_In_Font(text, font) - 3;
    return (width - w - 3) / 2 + x - 1;
}

// The button picture cut (not scaled) to the box; white is transparent.
void draw_cut_picture(int x1, int y1, int x2, int y2, void* file) {
    pxDrawPartialTransparentDIB(static_cast<const char*>(file), 0, 0, x2 - x1, y2 - y1, x1, y1, x2, y2, 201, -1, 255,
                                255, 255);
}

void hot_spot(int slot, int x1, int y1, int x2, int y2, ViewAreaValue value, ViewAreaValue* target) {
    Add_Hot_Spot_to_View_Area(slot, x1, y1, x2, y2, value, target);
    Set_View_Area_Hot_Spot_Cursor(slot, VA_HAND_CURSOR);
}

}  // namespace

void Draw_Button_300(int slot, int x, int y, int width, const char* text, int font, int colour, int state,
                     ViewAreaValue value, ViewAreaValue* target) {
    const std::string_view t = text ? text : "";
    int text_colour = rgb(170, 170, 170);
    int frame = rgb(206, 206, 206);
    const int corner = rgb(240, 247, 240);
    const char* bitmap = BUTTON_300_INACTIVE;
    if (state == 1) {
        frame = rgb(176, 176, 176);
        hot_spot(slot, x, y - 13, x + width, y + 6, value, target);
        text_colour = colour;
        bitmap = BUTTON_300_ACTIVE;
    }
    Add_Draw_Box_to_View_Area(slot, x, y - 13, x + width, y + 6, const_cast<char*>(bitmap), draw_cut_picture);
    if (width < 300) {
        // The picture is cut: its right edge is drawn again.
        Add_Line_to_View_Area(slot, x + width, y - 13, x + width, y + 5, frame);
        Add_Line_to_View_Area(slot, x + width, y + 5, x + width, y + 5, corner);
    }
    Add_Text_to_View_Area(slot, (width - Text_Width_In_Font(t, font) - 3) / 2 + x - 1, y, std::string(t).c_str(), font,
                          text_colour, 0);
}

void Draw_Flat_Button(int slot, int x, int y, int width, int active_fill, int inactive_fill, const char* text,
                      int font, int frame_colour, int state, ViewAreaValue value, ViewAreaValue* target) {
    const std::string_view t = text ? text : "";
    const int x1 = x, y1 = y - 13, x2 = x + width, y2 = y + 6;
    int edge = 0, text_colour = 0;
    if (state == 1) {
        hot_spot(slot, x1, y1, x2, y2, value, target);
        Add_Filled_Rect_to_View_Area(slot, x1, y1, x2, y2, active_fill < 0 ? rgb(212, 210, 204) : active_fill);
        edge = text_colour = frame_colour;
    } else {
        Add_Filled_Rect_to_View_Area(slot, x1, y1, x2, y2, inactive_fill < 0 ? rgb(230, 228, 222) : inactive_fill);
        edge = rgb(188, 186, 180);
        text_colour = rgb(170, 170, 170);
    }
    Add_Line_to_View_Area(slot, x2, y1, x2, y2, edge);
    Add_Line_to_View_Area(slot, x1, y1, x1, y2, edge);
    Add_Line_to_View_Area(slot, x1, y1, x2, y1, edge);
    Add_Line_to_View_Area(slot, x1, y2, x2, y2, edge);
    // A white inner frame.
    Add_Line_to_View_Area(slot, x2 - 1, y - 12, x2 - 1, y + 5, WHITE_CI);
    Add_Line_to_View_Area(slot, x + 1, y - 12, x + 1, y + 5, WHITE_CI);
    Add_Line_to_View_Area(slot, x + 1, y - 12, x2 - 1, y - 12, WHITE_CI);
    Add_Line_to_View_Area(slot, x + 1, y + 5, x2 - 1, y + 5, WHITE_CI);
    Add_Text_to_View_Area(slot, text_left(x, width, t, font), y, std::string(t).c_str(), font, text_colour, 0);
}
