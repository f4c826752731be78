#pragma once
// Text drawing of the sheet toolkit: one current text style (target view
// area, font flags, text and background colours, the geometry of the window
// the target lies in) and texts added as items of the target view area; each
// drawing call answers the width the text takes, so that the caller can
// place the next item behind it. Also the registered sheet windows, the last
// input item and a small level layout with two colour ramps.

#include <array>
#include <string>
#include <string_view>

inline constexpr int SHEET_FONT_NORMAL = 0x1000;
inline constexpr int SHEET_FONT_SMALL = 0x2;
inline constexpr int SHEET_FONT_EMPHASIS = 0x70000;

struct SheetTextStyle {
    int target = -1;
    int flags = SHEET_FONT_NORMAL;
    int text_colour = 0;
    int background = 0;
    int escape_area = -1;
    int origin_x = -1000, origin_y = -1000;
    int* displacement_x = nullptr;
    int* displacement_y = nullptr;
};
extern SheetTextStyle Sheet_Text_Style;

struct SheetWindow {
    int escape_area = -1;
    int view_area = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
    int* displacement_x = nullptr;
    int* displacement_y = nullptr;
};
inline constexpr int Sheet_Window_Capacity = 20;
struct SheetWindows {
    std::array<SheetWindow, Sheet_Window_Capacity> entries{};
    int count = 0;
};
extern SheetWindows Sheet_Windows;

struct LastSheetItem {
    int left = 0, right = 0, top = 0, bottom = 0;
    int* active = nullptr;
};
extern LastSheetItem Last_Sheet_Item;

// Tests: the style, windows, last item and level layout back to the start.
void Reset_Sheet_Text();

void Set_Sheet_Text_Flags(int flags);
int Get_Sheet_Text_Flags();
int Set_Sheet_Text_Color(int colour);
int Get_Sheet_Text_Color();
void Set_Sheet_Text_Background(int colour);
int Get_Sheet_Text_Background();
int Get_Sheet_Text_Target();
void Select_Sheet_Text_Style(int view_area);
// The grey of inactive items.
int Sheet_Inactive_Colour();

int Text_Width_With_Codes(std::string_view text);
int Sheet_Text_Width(std::string_view text, int flags);

int Draw_Sheet_Text(int x, int y, std::string_view text, const int* active);
int Draw_Sheet_Text_By_Flag(int x, int y, std::string_view text, int active);
int Draw_Sheet_Text_Format(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
int Draw_Sheet_Text_Bold(int x, int y, std::string_view text, const int* active);
int Draw_Sheet_Text_Bold_Format(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
int Draw_Sheet_Text_Small(int x, int y, std::string_view text, const int* active);
int Draw_Sheet_Text_Small_Bold(int x, int y, std::string_view text, const int* active);
int Draw_Sheet_Text_Centred(int x, int y, std::string_view text, const int* active);
int Draw_Sheet_Text_Window_Centred(int y, std::string_view text, const int* active);
int Centre_Sheet_Text_In_Window(int y, std::string_view text, const int* active);
int Draw_Sheet_Text_Aligned(int x, int y, std::string_view text, int vertical, int horizontal, const int* active);
int Draw_Sheet_Link_Text(int x, int y, std::string_view text, long data, long* result, const int* active);
int Draw_Sheet_Link_Text_Unchecked(int x, int y, std::string_view text, long data, long* result, const int* active);
int Draw_Sheet_Symbol(int x, int y, std::string_view symbol, std::string_view index, const int* active);
int Draw_Sheet_Symbol_Unchecked(int x, int y, std::string_view symbol, std::string_view index, const int* active);
int Draw_Sheet_Symbol_Bold(int x, int y, std::string_view symbol, std::string_view index, const int* active);
int Draw_Sheet_Symbol_With_Exponent(int x, int y, std::string_view symbol, std::string_view index,
                                    std::string_view exponent, const int* active);
int Draw_Sheet_Symbol_Aligned(int x, int y, std::string_view symbol, std::string_view index, int vertical,
                              int horizontal, const int* active);
int Draw_Sheet_Symbol_Aligned_Unchecked(int x, int y, std::string_view symbol, std::string_view index, int vertical,
                                        int horizontal, const int* active);

// Level layout.
void Reset_Level_Layout();
void Set_Level_Offset(double offset);
void Set_Level_Step(double step);
int Level_Position(int level);
void Init_Level_Colours();
void Set_Level_Colour_A(int index, int colour);
void Set_Level_Colour_B(int index, int colour);
int Level_Colour_A(int position);
int Level_Colour_B(int position);
