#pragma once
// The sheets' own model, shared by the files that define, draw and run
// them: the controls and sheets, the stack of open sheets, and the helpers
// those files call of one another.

#include "platform/sheets.h"
#include "platform/sheet_texts.h"
#include <algorithm>
#include <functional>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include "platform/codepage.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/window_backend.h"
#include "platform/sheets_internal.h"

namespace sheet_impl {

constexpr int kTitleHeight = 20;
constexpr int kRowHeight = 18;
// Lines a notch of the mouse wheel scrolls an area by.
constexpr int kWheelLines = 3;
constexpr int kSliderWidth = 17;
constexpr int kStepWidth = 14;
constexpr int kCharWidth = 8;

inline const Raster kOk{40, 26, -1, {}, 1};
inline const Raster kBreak{40, 26, -1, {}, 2};
inline const Raster kCopy{40, 26, -1, {}, 3};
inline const Raster kMore{40, 26, -1, {}, 4};
inline const Raster kYes{15, 15, -1, {}, 5};
inline const Raster kNo{15, 15, -1, {}, 6};
inline const Raster kCheckBox{15, 15, -1, {}, 7};
inline const Raster kRadio{15, 15, -1, {}, 8};

enum class Kind {
    Button, Logical, Alternativ, Text, Float, List, Escape, Scroll, VSlider, HSlider,
    Register, Member, Help, Slide, Table, Column,
};

struct Item {
    int handle = 0;
    Kind kind = Kind::Button;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int activity = 1;
    int code = 0;
    int page = 0;  // member handle of the register page the control belongs to; 0 = every page
    std::string text;
    std::string label;
    int label_x = 0, label_y = 0, label_font = FONT_NORMAL, label_colour = -1;
    bool label_at = false;
    std::string comment;
    const Raster* picture = nullptr;
    const Raster* picture_no = nullptr;
    bool framed = true;
    int fg = -1, bg = -1;
    int* ivar = nullptr;
    int value = 0, group = 0;
    double* dvar = nullptr;
    std::string format;
    bool stepped = false;
    double smin = 0, sstep = 1, smax = 0;
    char* buffer = nullptr;
    int length = 0;
    std::vector<std::pair<int, std::string>> entries;
    int visible = 1;
    int capacity = 0;
    int font = FONT_NORMAL;
    bool mouse_move = false;
    // scrollable area
    int content_w = 0, content_h = 0, ox = 0, oy = 0;
    ScrollPaintFct paint = nullptr;
    void* datum = nullptr;
    int vslider = 0, hslider = 0, owner = 0;
    double speed = 0.1;
    // register
    int reg = 0, selected = 0;
    std::string help_key;
    double dmin = 0, dmax = 1;
    // table and columns
    int table = 0, rows = 0, scroll = 0;
    std::vector<int> columns;
    bool count_column = false, text_column = false;
    std::vector<double> dcells;
    std::vector<std::string> tcells;
    double default_value = 0;
    int deact_colour = -1;
    std::vector<std::string> menu;
};

struct Static {
    enum { Text, Line, Area, Fill } kind;
    int x1, y1, x2, y2;
    int style, mode;
    std::string text;
    int colour;  // texts and filled areas
};

// The rows of an open drop-down list as placed when it opened: below the
// list's box, or above it when only there is room for them; as many rows as
// the screen has room for, the rest reached by scrolling (wheel, cursor keys
// or the bar at the right). `first` is the entry in the top row, `hot` the
// entry the cursor keys have reached (-1: none).
struct DropDown {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    int first = 0, count = 0, hot = -1;
    bool scrolls = false;
};
// Width of the bar that shows and moves the part of a scrolling drop-down.
constexpr int kDropBarWidth = 10;

struct Sheet {
    int id = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string title;
    bool framed = true;
    bool active = false;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<Static> statics;
    std::vector<std::pair<int, SheetCustomArea>> custom;
    int* disp_x = nullptr;
    int* disp_y = nullptr;
    int moved_x = 0, moved_y = 0;
    int break_code = 0, move_code = 0, key_code = 0, ok_code = 0, outside_code = 0, forced = 0;
    ScreenSave under;
    bool saved = false;
    int focus = 0;
    int focus_row = -1;  // the row of a table column that has the focus
    // The input that Tab or Shift+Tab went on to, edited at the next wait.
    int tab_next = 0, tab_row = -1;
    int open_list = 0;
    DropDown drop;
    const MenuHeader* menu = nullptr;
    bool dragging = false;
    int drag_x = 0, drag_y = 0;
    int slider_drag = 0;
    bool tooltip = false;
    int tip_x1 = 0, tip_y1 = 0, tip_x2 = 0, tip_y2 = 0;
    // The value each control showed when the program last got an event of
    // the sheet (handle, bound value).
    std::vector<std::pair<int, std::string>> shown_values;
};

struct SheetsState {
    std::vector<std::unique_ptr<Sheet>> stack;
    int next_handle = 1;
    int next_sheet = 1;
    int* return_flag = nullptr;
    // Events that changed a value bound to a control of a sheet.
    int inputs = 0;
    // The sheet that took the last press of the left button: the second
    // press of a double click never reaches a sheet older than it.
    int pressed_sheet = 0;
    bool no_frame_next = false;
    int base_x1 = 0, base_y1 = 0, base_x2 = -1, base_y2 = -1;
    int shadow_dx = 4, shadow_dy = 4, shadow_colour = -15;
    void (*sometimes)() = nullptr;
    void (*always)() = nullptr;
    bool always_on = false;
    int short_edit_limit = 0;
    // The key that ended the last in-place edit (0: none did).
    int short_edit_key = 0;
    // The script position of the click that ended the last in-place edit
    // (it stays queued, to be handled as itself; -1 none).
    long click_after_typing = -1;
    std::vector<std::vector<std::string>> select_menus;
    int mouse_areas = 0;
    // Sheets closed with their default for a script that holds nothing for
    // them, at the script position where it happened.
    long unanswered_at = -1;
    int unanswered_closes = 0;
    // Where Tab went last (the sheet's id and title, the input's place
    // among the sheet's inputs; -1 none), for a sheet built anew after it.
    int tab_sheet = 0, tab_ordinal = -1;
    std::string tab_title;
    MenuLook menu_look;
};

struct Found {
    Sheet* sheet = nullptr;
    Item* item = nullptr;
};

// The inputs of a sheet in the order they were added, as Tab walks them:
// number and text fields, and each shown row of a table's number or text
// column (row -1 for a field).
struct Stop {
    int handle = 0;
    int row = -1;
};

// The key codes of Tab and Shift+Tab (256 + the scan code 15).
constexpr int kTab = 9, kBackTab = 271;
// The cursor keys up and down (getkey: 256 + scan code).
constexpr int kKeyUp = 328, kKeyDown = 336;

// The stack of open sheets and what the sheets keep between calls.
SheetsState& St();
Sheet* current();
Found find(int handle);
Item* find_item(int handle);
std::string decode(std::string_view cp850);
std::optional<double> parse_number(std::string_view text);
std::optional<int> parse_int(std::string_view text);
void script_note(int line, const std::string& what);
bool page_visible(const Sheet& sheet, const Item& item);
bool shown(const Sheet& sheet, const Item& item);
bool usable(const Sheet& sheet, const Item& item);

// Drawing.
int face_colour();
void fill(int x1, int y1, int x2, int y2, int colour);
void frame_lines(int x1, int y1, int x2, int y2, int tl, int br);
void text_at(int x, int baseline, std::string_view text, int colour, int font = FONT_NORMAL);
void text_centred(int x1, int y1, int x2, int y2, std::string_view text, int colour, int font = FONT_NORMAL);
int text_colour(const Item& item);
void draw_symbol(const Raster& r, int x1, int y1, int x2, int y2, int colour);
void draw_raster(const Raster& r, int x, int y, int colour);
std::string list_text(const Item& list);
std::string input_text(const Item& item);
std::string fitted_number(const std::string& format, double value, int room);
void draw_label(const Item& item);
void draw_item(Sheet& sheet, Item& item);
void scroll_view(const Item& area, int& x1, int& y1, int& x2, int& y2);
void clamp_origin(Item& area);
void draw_scroll(Sheet& sheet, Item& area, int flag);
void draw_sheet(Sheet& sheet);
int outer_top(const Sheet& s);
void save_under(Sheet& sheet);
void restore_under(Sheet& sheet);
Item& add(Kind kind, int x1, int y1, int x2, int y2, int activity, int code);
void redraw(int handle);

// Events.

// How typing into a field edited in a window ended: Escape, no more events
// or an event other than a click (the old value kept), Return, Tab,
// Shift+Tab, a click elsewhere, or the cursor keys up and down.
enum class Typed { Kept, Return, Tab, BackTab, Click, Up, Down };
// Where the typed text is drawn: a box of its own with a black frame over
// what lies below it, or the inside of a field's own frame.
struct TypingBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool framed = false;
    // The value the input holds, shown marked until the first key: a typed
    // character replaces it, backspace clears it, Return or Tab keep it.
    std::string shown;
    // The most characters the input keeps: one more is refused, and the
    // first refused says how many it keeps.
    std::size_t limit = 255;
};
// Reads the window's keys into `text` (code page 850; backspace takes one
// back) until Escape, Return, Tab or, when `back_tab_ends`, Shift+Tab, or
// an event that is no key; with `arrows_end` also the cursor keys up and
// down. Return, the tabs and the arrows end it only when `takes` accepts the
// text (or it is empty): a text it refuses is reported as no number and
// stays open. Pointer moves and releases meanwhile are applied.
Typed type_into(const TypingBox& box, std::string& text, bool back_tab_ends,
                const std::function<bool(const std::string&)>& takes, bool arrows_end = false);
void select_member(Sheet& sheet, Item& reg, int member);
std::vector<Stop> tab_stops(Sheet& sheet);
int edit_tab_next(Sheet& sheet);
// Where the drop-down of a list goes on the current screen.
DropDown place_dropdown(const Item& list);
void open_dropdown(Sheet& sheet, Item& list);
void close_dropdown(Sheet& sheet);
// A click in the open drop-down: the entry chosen, or -1.
int dropdown_pick(const Sheet& sheet, const Item& list, int x, int y);
// A key while a drop-down is open: whether the list took it; `code` gets the
// code that ends the wait (the list's own when an entry was chosen).
bool dropdown_key(Sheet& sheet, int key, int& code);
// The open drop-down scrolled by `rows` (negative: towards the first entry).
void scroll_dropdown(Sheet& sheet, int rows);
int mouse_down(Sheet& sheet, const ScriptEntry& e);
void hide_tooltip(Sheet& sheet);
int wheel(Sheet& sheet, const ScriptEntry& e);
int unanswered_default(Sheet& sheet);
int close_event(Sheet& sheet);
int handle_entry(Sheet& sheet, const ScriptEntry& e);

}  // namespace sheet_impl
