#pragma once
// Icon bars: rows of picture buttons cut from one bitmap, drawn directly on
// the screen, with a highlight under the mouse, a pressed look, tips after a
// rest and drop-down sub-bars that open while the mouse rests on their
// button. Run_Icon_Bar runs a bar while the mouse is on it and answers the
// value of the clicked button (0: none).

#include <cstdint>
#include <string>
#include <vector>

struct IconBar;

struct IconButton {
    int width = 0, height = 0;
    int normal_x = 0, normal_y = 0;
    int highlighted_x = 0, highlighted_y = 0;
    int inactive_x = 0, inactive_y = 0;
    int pressed_x = 0, pressed_y = 0;
    int dx = 0, dy = 0;
    int activity = 1;
    int value = 0;
    std::string tip;  // lines separated by '\n'; empty: none
    IconBar* sub_bar = nullptr;
};

struct IconBar {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string bitmap;
    std::vector<IconButton> buttons;
    int count() const { return static_cast<int>(buttons.size()); }
};

enum ICON_STATE { ICON_NORMAL = 1, ICON_HIGHLIGHTED = 2, ICON_INACTIVE = 3, ICON_PRESSED = 4 };

void Draw_Icon_Bar(const IconBar* bar);
void Draw_Icon_Button(int bar_left, int bar_top, const IconButton* button, const IconBar* bar, int state);
void Draw_Icon_Button_Normal(int bar_left, int bar_top, const IconButton* button, const IconBar* bar);
// When set, every button drawing first fills the button's rectangle with the
// environment's background colour. Nothing in this program sets it.
extern std::intptr_t Icon_Bar_Background;
void Set_Icon_Bar_Background(std::intptr_t flag);
int Run_Icon_Bar(IconBar* bar);

// The tip box for a text at the mouse position (ends 5 pixels before the
// screen's right and bottom edges when it would come closer than 4).
void Icon_Tip_Box(const char* text, int mouse_x, int mouse_y, int* x1, int* y1, int* x2, int* y2);
// Tests: which drawing happened last per button value, and whether a sub-bar
// is open.
int Icon_Button_Last_State(int value);
bool Icon_Sub_Bar_Open();
void Reset_Icon_Bars();
