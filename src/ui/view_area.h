#pragma once
// View areas: scrollable rectangles on the current property sheet whose
// content is a list of items (texts, lines, bitmaps, pictures, boxes drawn
// by the caller, check boxes, options, hot spots, number and text inputs,
// drop-down choices, bitmap buttons, multi-line text editors). Interactive
// items are bound to the caller's variables: the library reads them when it
// draws and writes them when the user acts.
//
// A fixed table of VIEW_AREA_SLOTS slots. A sheet defines an area (it gets a
// slot), fills it, calls Update_View_Area, and hands mouse and key events in
// it to Handle_View_Area_Event (1: a bound variable or target was written).
// Every call on a slot out of range or on a free slot does nothing.
//
// Coordinates of items are content pixels (origin at the content's top-left
// corner, y down; texts by the start of their baseline). The area rectangle
// is in sheet coordinates; screen = sheet displacement + these.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TreeImage;

enum VIEW_AREA_ITEM {
    VA_TEXT = 1,
    VA_LINE = 2,
    VA_BITMAP = 3,
    VA_DRAW_BOX = 4,
    VA_PICTURE = 5,
    VA_ROTATED_TEXT = 6,
    VA_CHECK_BOX = 7,
    VA_OPTION = 8,
    VA_VALUE_TEXT = 9,
    VA_NUMBER_INPUT = 10,
    VA_FILLED_RECT = 11,
    VA_HOT_SPOT = 12,
    VA_MARKER = 13,
    VA_TREE_IMAGE = 14,
    VA_TEXT_INPUT = 15,
    VA_LIST_CHOICE = 16,
    VA_BITMAP_LIST = 17,
    VA_BITMAP_BUTTON = 18,
    VA_TEXT_EDITOR = 19,
};

inline constexpr int VIEW_AREA_SLOTS = 20;
// Pixels a slider takes from the area's rectangle.
inline constexpr int VIEW_AREA_SLIDER = 17;
// Area id of a slot that is reserved but not yet created.
inline constexpr int VIEW_AREA_RESERVED = 9999;

// The platform's hand cursor, shown over hot spots that act as buttons.
inline constexpr int VA_HAND_CURSOR = 18;

// Style bits added to a platform font number by the text-bearing adders.
inline constexpr int VA_FONT_BOLD = 0x10000;
inline constexpr int VA_FONT_SHADED = 0x20000;
inline constexpr int VA_FONT_LIGHT_SHADED = 0x40000;

// Value and hot-spot targets are pointer-sized, so that a caller may store a
// row's address or index in them alike.
using ViewAreaValue = std::intptr_t;

// A one-bit picture (caller-owned, read when drawn): rows of (width + 15) / 16
// words, most significant bit leftmost.
struct ViewAreaPicture {
    int width = 0;
    int height = 0;
    int format = 2;
    const std::uint16_t* bits = nullptr;
};

// One entry of a list choice (caller-owned array, read when drawn).
struct ViewAreaListEntry {
    int colour = 0;
    const char* text = nullptr;
};

using ViewAreaDrawFct = void (*)(int x1, int y1, int x2, int y2, void* data);
using ViewAreaChangeFct = void (*)(int value);
using ViewAreaFloatChangeFct = void (*)(double* value);

// The editing state of a multi-line text editor item (see text_editor.h).
struct TextEditState {
    int line_capacity = 50;
    int caret_x = 0, caret_y = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int font = 4099;
    int background = 0;
    int text_colour = 0;
    int max_length = 0;
    int length = 0;
    int visible_lines = 0;
    int first_line = 0;
    // Offsets into the buffer: the start of every line, the last one at the
    // terminating zero.
    std::vector<int> lines;
    int caret = 0;
    char* buffer = nullptr;
    int sel_start = -1, sel_end = -1;  // [start, end); -1 = none
    struct ViewAreaItem* item = nullptr;
};

struct ViewAreaItem {
    int kind = 0;
    int colour = 0;
    int font = 0;
    int aux = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int aux2 = 0;
    int* variable = nullptr;
    int* active = nullptr;
    double* number = nullptr;
    std::string text;        // own copy: text, bitmap file, format, tip
    char* buffer = nullptr;  // the caller's buffer of text inputs and editors
    std::string text2;       // inactive text; tooltip of bitmap buttons
    bool has_text = true;    // false for a check box or option added without text
    bool has_text2 = false;
    ViewAreaDrawFct draw = nullptr;
    void* data = nullptr;
    ViewAreaChangeFct change = nullptr;
    ViewAreaFloatChangeFct float_change = nullptr;
    const ViewAreaPicture* picture = nullptr;
    const TreeImage* image_on = nullptr;  // check box, option: on; tree image: the image
    const TreeImage* image_off = nullptr;
    ViewAreaValue value = 0;
    ViewAreaValue* target = nullptr;
    const ViewAreaListEntry* entries = nullptr;
    std::unique_ptr<TextEditState> editor;

    bool is_active() const { return active == nullptr || *active != 0; }
};

struct ViewArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    int background = 0;
    int frame_flag = 1;
    int extent_w = 0, extent_h = 0;
    int scroll_x = 0, scroll_y = 0;
    int area_id = -1;
    int vslider = 0, hslider = 0;
    int drawing = 0;
    int key_return = 0;
    int right_click_return = 0;
    int* stop_flag = nullptr;
    int wait_rect = 0, wait_x1 = 0, wait_y1 = 0, wait_x2 = 0, wait_y2 = 0;
    int esc_value = 0;
    int* esc_target = nullptr;
    int ok_value = 0;
    int* ok_target = nullptr;
    int help_value = 0;
    int* help_target = nullptr;
    std::vector<std::unique_ptr<ViewAreaItem>> items;
};

// The slot table, all free at program start (area id −1); no growth.
extern std::array<ViewArea, VIEW_AREA_SLOTS> View_Areas;

// ---- definition and release --------------------------------------------------

int Define_View_Area(int left, int top, int right, int bottom, int horizontal_slider, int vertical_slider);
int Reserve_View_Area();
void Define_Reserved_View_Area(int slot, int left, int top, int right, int bottom, int horizontal_slider,
                               int vertical_slider);
void Undefine_View_Area(int slot);
void Clear_View_Area(int slot);
void Release_All_View_Areas();
// Screen coordinates.
void Reshape_View_Area(int slot, int left, int top, int right, int bottom);
void Update_View_Area(int slot);

// ---- settings ------------------------------------------------------------------

void Set_View_Area_Activity(int slot, int active);
void Set_View_Area_Frameflag(int slot, int flag);
void Set_View_Area_Background(int slot, int colour);
int Get_View_Area_Background(int slot);
void Set_View_Area_Key_Return(int slot, int flag);
void Set_View_Area_Right_Click_Return(int slot, int flag);
void Set_View_Area_Stop_Flag(int slot, int* flag);
void Set_View_Area_Wait_Rect(int slot, int x1, int y1, int x2, int y2);
void Set_View_Area_Break_Target(int slot, int value, int* target);
void Set_View_Area_Ok_Target(int slot, int value, int* target);
void Set_View_Area_Help_Target(int slot, int value, int* target);

// ---- adders --------------------------------------------------------------------

// Appends an empty item to the area's list (every adder makes its item so).
ViewAreaItem* New_View_Area_Item(ViewArea* area);

void Add_Text_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int align);
void Add_Rotated_Text_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int angle);
void Add_Line_to_View_Area(int slot, int x1, int y1, int x2, int y2, int colour);
void Add_Bitmap_to_View_Area(int slot, const char* file, int x1, int y1, int x2, int y2, int transparent_colour);
void Set_View_Area_Bitmap_Fixed(int slot);
void Add_Draw_Box_to_View_Area(int slot, int x1, int y1, int x2, int y2, void* data, ViewAreaDrawFct callback);
void Add_Picture_to_View_Area(int slot, int x, int y, const ViewAreaPicture* picture, int colour);
void Add_Tree_Image_to_View_Area(int slot, const TreeImage* image, int x1, int y1, int x2, int y2, int colour);
void Add_Filled_Rect_to_View_Area(int slot, int x1, int y1, int x2, int y2, int colour);
void Add_Logical_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int* variable,
                              int* active);
void Set_View_Area_Button_Images(int slot, const TreeImage* image_on, const TreeImage* image_off);
void Add_Choice_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int value,
                             int* variable, int* active);
void Add_Value_Text_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int align,
                                 int highlight_colour, ViewAreaValue value, ViewAreaValue* target);
void Add_Hot_Spot_to_View_Area(int slot, int x1, int y1, int x2, int y2, ViewAreaValue value,
                               ViewAreaValue* target);
void Set_View_Area_Hot_Spot_Cursor(int slot, int cursor);
void Set_View_Area_Hot_Spot_Tip(int slot, const char* text, int font, int colour, int flag);
void Add_Float_Input_to_View_Area(int slot, int x, int y, double* variable, const char* format, int font,
                                  int colour, int* active);
void Add_Text_Input_to_View_Area(int slot, int x, int y, char* buffer, int font, int colour, int* active);
void Set_View_Area_Text_Input_Width(int slot, int n);
void Set_View_Area_Inactive_Text(int slot, const char* text);
void Add_List_Choice_to_View_Area(int slot, int x, int y, const ViewAreaListEntry* entries, int font,
                                  int width_chars, int count, int* index, int* active);
void Add_Bitmap_List_to_View_Area(int slot, int x, int y, const char* file, int image_width, int image_height,
                                  int count, int reserved, int* index, int* active);
void Add_Bitmap_Button_to_View_Area(int slot, int x, int y, int width, int height, const char* file, int row_y,
                                    int transparent_colour, int cursor, const char* tooltip, int value,
                                    int* variable, int* active);
void Add_Text_Editor_to_View_Area(int slot, int x1, int y1, int x2, int y2, char* buffer, int max_length,
                                  int text_colour, int background_colour, int frame, int* active);
void Set_View_Area_Editor_Font(int slot, int font);
// The change callback of the last item: check box, option, list choice and
// bitmap list are told the int's new value, a number input its double.
void Set_View_Area_Change_Callback(int slot, ViewAreaChangeFct callback);
void Set_View_Area_Change_Callback(int slot, ViewAreaFloatChangeFct callback);
void Add_Marker_to_View_Area(int slot, int key);
void Clear_View_Area_From_Marker(int slot, int key);

// ---- extent, scrolling, geometry, drawing ----------------------------------------

void Set_View_Area_Scroll(int slot, double fraction_x, double fraction_y);
void Inquire_View_Area_Scroll(int slot, int* x, int* y);
void Save_View_Area_Scroll(int slot);
void Inquire_View_Area_Scroll_Fraction(int slot, double* fx, double* fy);
void Scroll_View_Area_By(int slot, int* dx, int* dy);
void Show_View_Area_Rect(int slot, int x1, int y1, int x2, int y2);
void Inquire_View_Area_Position(int slot, int* x, int* y);
void Inquire_View_Area_Size(int slot, int* w, int* h);
void Inquire_View_Area_Extent(int slot, int* w, int* h);
void Draw_View_Area(int scroll_x, int scroll_y, int left, int top, int right, int bottom, ViewArea* area);
int Text_Prefix_Width(const char* text, int n);

// ---- events ----------------------------------------------------------------------

int Handle_View_Area_Event(int slot);
void Wait_View_Area_Event(int slot);
int Pick_From_Text_List(int field_x, int field_y, ViewAreaItem* item);
int Pick_From_Bitmap_List(int area_top, int area_bottom, int field_x, int field_y, ViewAreaItem* item);
void Show_Tooltip(const char* text, int show);

// Geometry of a text drop-down for a field at (x, y) (screen): left, top,
// width, visible rows, and whether it needs a slider.
void Text_List_Geometry(int field_width, int count, int x, int y, int* left, int* top, int* width, int* rows,
                        bool* slider);
// Geometry of a bitmap drop-down for a field at (x, y) (screen) in an area
// whose screen top and bottom are given: left, top, width, visible rows, and
// whether it needs a slider.
void Bitmap_List_Geometry(int area_top, int area_bottom, int x, int y, int image_width, int image_height, int count,
                          int* left, int* top, int* width, int* rows, bool* slider);
// The tooltip's box for a text at the mouse position.
void Tooltip_Box(const char* text, int mouse_x, int mouse_y, int* x1, int* y1, int* x2, int* y2);
bool Tooltip_Shown();
// A one-pixel outline in the current colour.
void Draw_Outline_Rect(int x1, int y1, int x2, int y2);

// ---- inspection and tests ----------------------------------------------------------

// The slot's record, or null for a slot out of range or free.
ViewArea* View_Area_Record(int slot);
// The user short keys as read on the first definition (Escape, Enter, F1, jump).
struct ViewAreaShortKeys {
    int sheet_break = 0, sheet_ok = 0, sheet_help = 0, sheet_jump = 0;
    bool read = false;
};
ViewAreaShortKeys& View_Area_Short_Keys();
// Tests: every slot free, short keys and colours forgotten, no tooltip.
void Reset_View_Areas();
