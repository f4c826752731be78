#pragma once
// Modal property-sheet frames of the sheet toolkit: one page or several
// pages under tabs, each page a scrollable view area (and optionally a row
// table) built anew on every pass by the caller's content builder; buttons
// in a bottom row; on closing the shown values of the input items are
// written back and the answer says whether the user confirmed. Frames nest;
// each open frame is one sheet level (at most five).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/row_table.h"

inline constexpr int SHEET_FRAME_CANCEL = 100;
inline constexpr int SHEET_FRAME_CONFIRM = 200;
inline constexpr int SHEET_FRAME_TAB = 1000;
inline constexpr int SHEET_FRAME_PAGE = 2000;

// Placement and bottom-row buttons of a frame.
enum SHEET_FRAME_KIND : int {
    SHEET_FRAME_KIND_CANCEL_HELP_CONFIRM = 0,   // centred; cancel is the default button
    SHEET_FRAME_KIND_NEXT_CANCEL = 1,           // centred; "Weiter" with event 100
    SHEET_FRAME_KIND_NO_BOTTOM_ROW = 2,         // centred, no buttons
    SHEET_FRAME_KIND_NEXT_CONFIRM = 3,          // centred; "Weiter" with event 200
    SHEET_FRAME_KIND_WHOLE_SCREEN = 4,          // no frame, title or bottom row
    SHEET_FRAME_KIND_CONFIRM_DEFAULT = 5,       // as 0, confirm is the default button
    SHEET_FRAME_KIND_CONFIRM_SYMBOL = 6,        // centred; confirm symbol at the right
    SHEET_FRAME_KIND_CANCEL_HELP = 7,           // as 0 without confirm
    SHEET_FRAME_KIND_WHOLE_SCREEN_NEXT = 8,     // whole screen cleared; "Weiter" with event 200
    SHEET_FRAME_KIND_HELP_CONFIRM = 9,          // help and confirm; confirm is the default button
};
// Filled by the caller of Run_Sheet_Frame (the grade pages): the frame's checks and decorations are its sheet's own.
struct SheetFrame {
    int kind = SHEET_FRAME_KIND_CANCEL_HELP_CONFIRM;
    int style = 40;
    std::string title;        // at most 100 characters
    int height = 150, width = 200;
    int top_margin = 8, bottom_margin = 8, left_margin = 8, right_margin = 8;
    int tab_height = 0;
    int tab_width = 0;
    std::string tab_picture;
    std::string help_topic;   // at most 52 characters
    std::function<void(std::string& status)> status;
    std::function<void(int x1, int y1, int x2, int y2)> decoration;
    std::function<int(int event)> event;
    std::function<int()> confirm_check;
    std::function<int()> cancel_check;
    std::function<int(int old_page, int new_page)> page_change_check;
    std::function<void(int page)> page_shown;
    std::function<void()> close;
    int last_page = -1;
    int preset_event = -1;
};
// Filled by the caller of Run_Sheet_Frame, one per page: the page's content and checks are its sheet's own.
struct SheetPage {
    int kind = 1;                 // -2: no tab, no content
    std::string small_tab_line;   // at most 50 characters
    std::string tab_label;        // at most 50 characters
    int reserved_a = -9, reserved_b = -6;
    int content_x = -1, content_y = -1;
    int content_width = -1, content_height = -1;
    int horizontal_slider = 0, vertical_slider = 0;
    double scroll_x = -1, scroll_y = -1;
    int row_size = 0;
    int table_width = -1;
    int table_top = 30, table_left = 10;
    RowTableRowFct row_callback = nullptr;
    std::function<void(int row_table)> table_created;
    std::function<void(int target, int view_area, int row_table)> content;
    std::function<int(int view_area)> close_check;
};

void Init_Sheet_Frame(SheetFrame& frame);
void Init_Sheet_Pages(int count, std::vector<SheetPage>& pages);
int Run_Sheet_Frame(SheetFrame& frame, SheetPage& page);
int Run_Tabbed_Sheet_Frame(SheetFrame& frame, int count, std::vector<SheetPage>& pages);
int Run_Simple_Tabbed_Sheet(int height, int width, const char* title, int count, std::vector<SheetPage>& pages,
                            const char* help_topic);

void Set_Sheet_Page_Kind(int page, int kind);
int Get_Sheet_Page_Kind(int page);
void Select_Sheet_Page(int page);
int Current_Sheet_Page();
void Set_Sheet_Page_Table_Shown(int page, int flag);
void Get_Sheet_Frame_Origin(int* x1, int* y1);
void Request_Sheet_Leave();
void Request_Sheet_Confirm();
void Request_Sheet_Rebuild();
// Where the next frame is centred (the screen centre until a frame has been
// shown; afterwards where the last one was left), and whether a frame moves
// the mouse to its default button (1 at start).
struct SheetFrameCentre {
    int x = -1, y = -1;
};
extern SheetFrameCentre Sheet_Frame_Centre;
extern int Mouse_To_Default_Button;
void Set_Mouse_To_Default_Button(int flag);
void Enable_Mouse_To_Default_Button();
void Disable_Mouse_To_Default_Button();
int Commit_Sheet_Level(int level);
int Commit_All_Sheet_Levels();
int Current_Sheet_Level();

// Placement of a centred frame (sheet rectangle and content rectangle).
struct SheetFrameGeometry {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int content_left = 0, content_top = 0, content_right = 0, content_bottom = 0;
};
SheetFrameGeometry Sheet_Frame_Geometry(const SheetFrame& frame, int pages_shown, const SheetPage& page);
void Reset_Sheet_Frames();
