#pragma once
// Pictures and buttons of the sheet toolkit that react to the mouse: bitmap
// links, options and check boxes drawn as pictures, framed and textured text
// buttons with a hover look, tooltips over any input item, and ready-made
// import buttons. One mouse handler, the platform's always-called function
// while a sheet window is registered, draws the hover looks and tooltips on
// the screen and restores what was under them.

#include <array>
#include <string>
#include <vector>

#include "platform/screen.h"

struct HoverButton {
    int escape_area = -1;
    std::string picture, hover_picture;   // empty: none
    int left = 0, right = 0, top = 0, bottom = 0;
    int transparent = 0;
    std::string text;
    bool has_text = false;
    int text_flags = 0, text_x = 0, text_y = 0, text_colour = 0;
};

struct SheetTooltip {
    int escape_area = -1;
    int left = 0, right = 0, top = 0, bottom = 0;
    std::vector<std::string> lines;   // 1..5 lines of at most 99 characters
    int width = 0, height = 0;
    int below = 0;
    int mode = 0;   // 3: the box extends to the left of the item's middle
};

inline constexpr int Sheet_Hover_Capacity = 100;
inline constexpr int Sheet_Tooltip_Capacity = 100;

// 1 while the mouse handler is installed by a window registration; hover
// buttons and tooltips are recorded only then (at most 100 of each).
extern int Sheet_Mouse_Installed;
extern std::vector<HoverButton> Sheet_Hover_Buttons;
extern std::vector<SheetTooltip> Sheet_Tooltips;

// What the mouse handler has drawn over the sheet.
struct SheetHoverState {
    bool tooltip_shown = false;
    ScreenSave tooltip_save;
    bool look_shown = false;
    ScreenSave look_save;
    int look_entry = -1;
};
extern SheetHoverState Sheet_Hover;
void Reset_Sheet_Hover();
void Clear_Sheet_Hover_Lists();


void Register_Sheet_Window(int escape_area, int view_area, int left, int top, int right, int bottom,
                           int* displacement_x, int* displacement_y);
void Unregister_Sheet_Window();
void Set_Sheet_Mouse_Activity(int flag);
void Sheet_Mouse_Move();

int Add_Bitmap_Link(int view_area, int x, int y, int width, int height, int vertical, int horizontal,
                    const char* picture, const char* inactive_picture, int transparent, int data, int* result,
                    int* active);
int Add_Hover_Bitmap_Button(int view_area, int x, int y, int width, int height, int vertical, int horizontal,
                            const char* picture, const char* inactive_picture, const char* hover_picture,
                            const char* inactive_hover_picture, int transparent, int data, int* result, int* active);
int Add_Hover_Frame_Button(int view_area, int x, int y, int width, int vertical, int horizontal, int text_colour,
                           int frame_colour, const char* text, int data, int* result, int* active);
int Add_Text_Button(int view_area, int x, int y, int width, int vertical, int horizontal, const char* text, int data,
                    int* result, int* active);
int Add_Bitmap_Option(int view_area, int x, int y, int value, int* variable, const std::array<const char*, 4>& pictures,
                      int* active);
int Add_Bitmap_Check_Box(int view_area, int x, int y, int* variable, const std::array<const char*, 4>& pictures,
                         int* active);
void Attach_Tooltip(const char* text, int below, int mode);
int Add_Component_Import_Button(int x, int y, const char* label, int value, int* variable, int* active);
int Add_File_Import_Button(int x, int y, const char* label, int value, int* variable, int* active);
int Add_Delete_Collectives_Button(int x, int y, const char* tooltip, int value, int* variable, int* active);
int Add_Explorer_Button(int x, int y, int value, int* variable, int* active);
