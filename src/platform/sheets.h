#pragma once
// Property sheets: modal windows with controls bound to the caller's
// variables. A sheet is defined, filled with controls, activated, then
// Edit_Prop_Sheet waits for one event and returns its code; callers loop on
// it and finally undefine the sheet. Sheets nest: the innermost one is the
// current sheet, and every call below works on it.
//
// Controls are placed in screen coordinates and answered by an int handle
// (0 = not added). Handles of a closed sheet are simply no longer found.
// Bound controls write their variables themselves before the wait returns;
// a control with event code 0 changes its variable without ending the wait.
//
// Activity: 1 active, -1 (and -2, -3) inactive (greyed, still shown),
// 0 neutral (hidden).
//
// Texts are code page 850 bytes in the display font (see screen.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- pictures ----------------------------------------------------------------

// A one-bit button picture: rows top-down, (width + 7) / 8 bytes per row, the
// most significant bit leftmost; set bits in `colour` (palette index, -1 =
// black). The built-in pictures carry a symbol number instead of bits.
struct Raster {
    int width = 0;
    int height = 0;
    int colour = -1;
    std::vector<std::uint8_t> bits;
    int symbol = 0;  // built-in: 1 OK, 2 cancel, 3 copy, 4 more, 5 yes, 6 no, 7 check box, 8 radio
};

extern const Raster* const SYMBOLIC_OK_RASTER;
extern const Raster* const SYMBOLIC_BREAK_RASTER;
extern const Raster* const SYMBOLIC_COPY_RASTER;
extern const Raster* const SYMBOLIC_MORE_RASTER;
extern const Raster* const SYMBOLIC_YES_RASTER;
extern const Raster* const SYMBOLIC_NO_RASTER;
extern const Raster* const CHBOX_BUTTON_LAYOUT;
extern const Raster* const RADIO_BUTTON_LAYOUT;

// Entry text shown as a separator line in a string list.
extern const char* const STRING_LIST_SEPARATOR;

// ---- set-up and life cycle ----------------------------------------------------

void Init_Prop_Sheets();
void Exit_Prop_Sheets();
void Set_Prop_Sheet_Colours(int menu, int sun, int line, int button, int line2, int shadow, int black, int face,
                            int line3, int button2, int shadow2, int black2, int black3, int black4);
void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int pattern);
void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
void Set_NoFrameFlag_to_Next_PropSheet();
// Moves the rectangle (same size) so that it lies within the screen base,
// title bar included.
void Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2);

// Opens a sheet over the rectangle; a non-empty title gets a title bar above
// it (unless the no-frame flag was set). Answers non-zero.
int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int flag_a, int flag_b, const char* title, int capacity,
                      int flag_c);
void Activate_Prop_Sheet();
// Waits for one event of the current sheet and answers its code (0 while the
// word given to Set_Prop_Sheet_ReturnFlag is non-zero).
int Edit_Prop_Sheet();
// A pop-up sheet of one string list: negative when cancelled, else the bound
// index holds the choice.
int Quick_Edit_Prop_Sheet(int list);
// Lets the sheet handle the click or wheel message just read (mouse globals).
void Quick_Check_Prop_Sheet();
void Undefine_Prop_Sheet();
// Number of sheets open (tests).
int Prop_Sheet_Depth();

void Set_Prop_Sheet_ReturnFlag(int* word);
// Counts the events of all sheets that changed a value bound to a control
// (typed, chosen, ticked, stepped): a sheet that compares the count at its
// opening with the count at OK knows whether the user changed anything.
int Prop_Sheet_Input_Count();
// Two ints the platform keeps equal to how far the user has moved the current
// sheet since it was defined.
void Prop_Sheet_Displacement(int* dx, int* dy);
void Inquire_Prop_Sheet_Displacement(int* dx, int* dy);

// Special events of the current sheet.
void Set_Windows_Break_Button(int code);      // the close box
void Set_MoveButton_ReturnCode(int code);     // after the sheet was moved
void Set_KeyboardBreakEvent_to_PS(int code);  // any key (read it with getkey)
void Set_ShortKeyOK_Returnvalue(int code);    // Enter
void Set_ClickOutsideEvent_to_PS(int code);   // a click outside the sheet
void Set_Forced_Next_Event_to_Prop_Sheet(int code);
void Quick_Mark_Next_WinTextBuffer(int item);
void Set_CallSometimesFunc_to_PS(void (*fct)());
void Set_Prop_Sheet_Edit_Float_Auto_Mode();
// A sheet-looking box drawn directly on the screen.
void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2);

// ---- static texts, lines, frames ------------------------------------------------

// Text at baseline (x, y); style 0x1000 normal, 0x1002 small, 0x11000 bold, 0 fixed.
void Draw_Funny_Text_to_PS(int x, int y, const char* text, int style, int mode);
// The same in a colour (palette index, or an environment colour -1 ... -15).
void Draw_Coloured_Text_to_PS(int x, int y, const char* text, int style, int mode, int colour);
// Width in pixels of a text in the sheet font of `style` (inline codes count
// as they are drawn).
int Prop_Sheet_Text_Width(std::string_view text, int style);
void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int width);
// Sunken or etched frame: styles 1, 2 (1 px) and 3 ... (2 px).
void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int flag);
// A filled rectangle in a colour (palette index), under the texts and
// controls added after it: bands and panels behind sheet texts.
void Draw_Coloured_Area_to_PS(int x1, int y1, int x2, int y2, int colour);

// ---- buttons ---------------------------------------------------------------------

int Add_Single_Button_to_PS(int x, int y, int activity, int code, const char* text, const Raster* picture, int flag);
int Add_Copy_Button_to_PS(int x, int y, int activity, int code, int flag);
// Check box toggling *var between 0 and 1.
int Add_Logical_Button_to_PS(int x, int y, int activity, int code, int* var, int a, int b, const Raster* yes,
                             const Raster* no);
// Option button setting *var to value.
int Add_Alternativ_Button_to_PS(int x, int y, int activity, int code, int* var, int value, int group,
                                const Raster* layout);
void Add_Connected_Text_to_Button_of_PS(int button, const char* text, int flag = 0);
void Add_Aligned_Connected_Text_to_Button_of_PS(int button, const char* text, int font, int colour, int align = 0);
void Add_Funny_Text_to_Button_of_PS(int button, int x, int y, const char* text, int font, int mode);
void Reset_Button_Frame(int button);
void Change_Action_State_PS(int button, int state);
void Snap_Colored_Layout_of_Single_Button(int button);
int ActivState_of_Button_PS(int item);
void Set_Comment_to_Button_PS(int button, const char* text);
// Text and background colour of a text button; on a text or number input,
// the colour of its value while it is active.
void Set_TextStyle_of_Button_PS(int button, int a, int b, int text_colour, int background_colour);
void Move_Mouse_Cursor_to_Button_of_PS(int button);
// Help button: pressing it opens the help at the key (Helpview) and, with a
// non-zero code, also ends the wait with it.
int Add_Help_to_PS(int x, int y, int activity, int code, const char* label, const char* key);

// Register (tab strip). Controls added after a member was selected belong to
// that member's page and are shown only while it is the selected one.
int Add_Register_to_PS(int x1, int y1, int x2, int y2, int activity);
int Add_Member_to_Register(int reg, int x1, int y1, int x2, int y2, int activity, int code, const char* text);
// member: a member handle, its code or its place (0-based).
void Set_Selected_Register_Member(int reg, int member);

int Add_Slide_Control_to_PS(int x1, int y1, int x2, int y2, double* var, double min, double max, int code);
void Change_Activity_PS(int item, int activity);
int Activity_of_PS_Item(int item);

// ---- inputs and string lists -------------------------------------------------------

// Text input on a buffer of at least length + 1 bytes.
int Add_Text_to_PS(int x, int y, int length, int activity, int code, char* buffer);
// Number input on a double, shown with a printf format such as "%9.3f" (a
// format that is not one plain number conversion shows "%g").
int Add_Float_to_PS(int x, int y, int width, const char* format, int activity, int code, double* var);
void Add_SingleStep_to_Float(int field, double minimum, double step, double maximum);
// Drop-down list bound to an index.
int Add_Stringlist_to_PS(int x, int y, int activity, int code, int width, int visible, int capacity, int* index);
void Fill_Stringlist_of_PS(int list, int colour, const char* text);
void Truncate_Stringlist_of_PS(int list, int from, int visible);
void Resize_Stringlist_of_PS(int list, int count);
void Add_SingleStep_to_Stringlist(int list);
void Set_Stringlist_Font_of_PS(int list, int font);
int Stringlist_Count(int list);

// ---- tables ------------------------------------------------------------------------

int Add_Tabel_to_PS(int flag, int rows, int mode);
int Add_Count_Column_to_Tabel(int x, int y, int width, int table);
int Add_Doub_Column_to_Tabel(int x, int y, int activity, int table, int width, const char* format,
                             double default_value);
int Add_Text_Column_to_Tabel(int x, int y, int activity, int table, int width);
void Fill_Doub_Column_of_Tabel(int column, double value);
void Fill_Text_Column_of_Tabel(int column, const char* text);
double Get_Doub_Column_of_Tabel(int column, int row);
const char* Get_Text_Column_of_Tabel(int column, int row);
void ReSet_Doub_Column_of_Tabel(int column, int row, double value);
int Inquire_Tabel_Length(int table);
int Inquire_Tabel_Scroll(int table);
void Set_Tabel_Column_ReturnCode(int column, int code);
void Set_Column_Deactiv_Color(int column, int colour);
// A text column whose cells are chosen from the given texts.
int Connect_SelectMenue_to_TabelColumn(int column, const std::vector<std::string>& texts);
int SelectMenue_Text_Index(int menu, const char* text);

// ---- escape areas ----------------------------------------------------------------------

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int code);
void Set_Escape_Area_to_MouseMoveEvent(int area, int on);
void Resize_Escape_Area_of_PS(int area, int x1, int y1, int x2, int y2);

// ---- scrollable areas and sliders --------------------------------------------------------

// What a paint callback is told: the area, why it is painted (0 full paint,
// 1 after scrolling), the origin of the visible window in the content, the
// visible screen rectangle (the clip is set to it) and the user datum.
struct ScrollPaint {
    int area = 0;
    int flag = 0;
    int origin_x = 0, origin_y = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void* datum = nullptr;
};
using ScrollPaintFct = int (*)(const ScrollPaint& paint);

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int flag, int content_w,
                              int content_h, ScrollPaintFct paint, void* datum, int flag2);
void Inquire_Scrollable_Area_PS(int area, int* x, int* y);
void Set_Scrollable_Area_PS(int area, int x, int y);
void Resize_Origin_of_Scrollable_Area_PS(int area, int content_w, int content_h);
void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int a, int b, int c, int d);
void Refresh_Scrollable_Area_PS(int area);
void Set_Scrollable_Area_PS_Frameflag(int area, int flag);
int Add_VSlider_to_Scrollable_Area(int area, int a, int b, int activity, int flag);
int Add_HSlider_to_Scrollable_Area(int area, int a, int b, int activity, int flag);
void Set_VSlider_Speed(int slider, double speed, double extra);
void Set_HSlider_Speed(int slider, double speed, double extra);

// ---- in-place editors, menus, mouse areas --------------------------------------------------

// Edits a value in place at (x, y) from the script's next "type" (or "set"
// with any target); non-zero when the edit ended with Enter or Tab (go to the
// next field), 0 when it was left unchanged or ended with a cursor key: a
// "key Up" or "key Down" right after the typed value (or in place of one)
// ends the edit with that key. In a real window the value is typed into a box
// there: Return takes it (0), Tab takes it and goes on (1), Up and Down take
// it and end the edit (0), Escape keeps the old one (0).
int Short_Edit_Float(int x, int y, const char* format, double* value);
// The buffer holds 512 bytes (or the scroll-mode length + 1 when that was set).
int Short_Edit_Text(int x, int y, char* buffer, int width, int flag);
void Set_Short_Edit_Text_Scrollmode(int max_length);
// The key that ended the last in-place edit, as getkey gives it: 13 Return
// (a scripted value alone), 9 Tab, 328 Up, 336 Down; 0 when no key ended it
// (Escape, a click elsewhere, no input) or after the clear.
int Short_Edit_Last_Key();
void Clear_Short_Edit_Last_Key();

struct MenuHeader;
using MenuHandlerFct = int (*)(int value);
struct MEN_TEXT_t {
    const char* text = nullptr;
    int activity = 1;
    const MenuHeader* submenu = nullptr;
    const char* text2 = nullptr;
    int value = 0;
    MenuHandlerFct handler = nullptr;
};
struct MenuHeader {
    int entry_count = 0;
    int longest_text = 0;
    int is_submenu = 0;
    int has_submenus = 0;
    int value = 0;
    const MEN_TEXT_t* entries = nullptr;
};
// Shows the menu at the pointer and takes the script's "menu <n>" (1-based
// entry; into a sub-menu with a further "menu" entry). Calls the chosen
// entry's handler with its value and answers the handler's answer (the value
// without a handler); -1 when nothing was chosen.
int Menue_Manager(const MenuHeader* menu);
void Connect_Menue_to_Property_Sheet(const MenuHeader* menu);
// The look of the pop-up menus, set once at start-up: the palette slots of
// the menu face, its shadow, its lit and dark edges, the text and the
// buttons; the shadow's offsets, colour and pattern; the four margins and
// the line spacing; the font (all 0 until start-up sets them). Menus are
// answered from the script and not drawn here; the look is kept for
// Menue_Look().
struct MenuLook {
    int menu = 0, shadow = 0, sun = 0, line = 0, black = 0, button = 0;
    int shadow_dx = 0, shadow_dy = 0, shadow_colour = 0, shadow_pattern = 0;
    int spaces[4] = {0, 0, 0, 0};
    int spacing = 0;
    int font = 0;
};
void Set_Menue_Colours(int menu, int shadow, int sun, int line, int black, int button);
void Set_Menue_Shadow(int dx, int dy, int colour, int pattern);
void Set_Menue_Spaces(int a, int b, int c, int d, int spacing);
void Set_Menue_Font(int font);
const MenuLook& Menue_Look();
// The script's next typed character; negative = none.
int Get_UserSelected_SpecialCharacter();

int Create_SpecMouseLayout_Area_PS(int x1, int y1, int x2, int y2, int shape, int flag);
void Free_All_SpecMouseLayout_Area_PS();
void Define_Call_Allways_Function(void (*fct)());
void Activate_Call_Allways_Function(int on);

// Tests: closes every sheet and forgets all settings.
void Reset_Prop_Sheets();
