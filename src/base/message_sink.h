#pragma once
// The message sink of the engineering library: every report text goes
// through Output_Message, and the mode decides where it ends up:
//   0 (and any value other than 1–4)  the platform's notice (PrintMessage)
//   1  standard output
//   2  collected into the current message slot
//   3  dropped
//   4  drawn into the message window
// Texts are code page 850 bytes, formatted into at most 500 characters. A text
// may begin with style codes, each a caret and a letter or digit ("^b" bold,
// "^p" toggles the normal style, "^2" half line step); only mode 4 reads
// them, the others skip them.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int Max_Message_Chars = 500;
inline constexpr int Message_Slot_Total = 10;

struct MessageSlot {
    bool free = true;
    std::vector<std::string> lines;   // each the text and a newline, at most 500 bytes
    std::string title;                // at most 199 characters
    int symbol = -1;
};

// The message window of mode 4: its title, the size of its content, a
// horizontal slider where the content is wider than shown, and the check
// line under the lines.
struct MessageWindow {
    std::string title;
    int content_width = 0;
    int content_height = 0;
    bool horizontal_slider = false;
    bool check_line = false;
    std::string check_text;   // empty: "Diesen Hinweis nicht nochmal anzeigen"
    int background = -1;      // negative: RGB(255, 245, 220)
};

// The wait box's animation beside its text: started when the box opens, a
// frame on every status text, stopped before the box closes.
// Filled by ui at start-up (Install_Wait_Box_Animation): the animation is
// ui's, and base cannot link ui. Unset, the box shows its text alone.
struct MessageWindowHooks {
    std::function<void(int x, int y)> start_wait_animation;
    std::function<void()> tick_wait_animation;
    std::function<void()> stop_wait_animation;
};

// Module state of the sink.
struct MessageSinkState {
    int MESSAGE_MODE = 0;
    bool enabled = true;
    bool redirected = false;
    int x = 15, y = 20;              // drawing position of mode 4
    int current_slot = 0;
    int shown_slot = 0;              // the slot the message window draws
    std::array<MessageSlot, Message_Slot_Total> slots;
    int window_background = -1;
    bool offer_check = false;
    std::string check_text;
    int check_ticked = 0;            // the int the window's check box sets
    int window_width = 0;            // content width of the window on show
    std::string in_mode_buffer;      // kept between calls of Output_Message_In_Mode
    MessageWindowHooks hooks;
};
extern MessageSinkState Message_Sink;
// Tests: back to the start state (hooks, progress window and wait box
// included).
void Reset_Message_Sink();
void Reset_Message_Window();

// The central sink (printf format).
int Output_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a text that is already formatted (never read as a format).
void Output_Message_Text(std::string_view text);
void Set_Message_Mode(int mode);
// Sends the formatted text in the given mode and restores the previous one.
void Output_Message_In_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Collect_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "^bFEHLER: %s!", "^bWARNUNG: %s!", "^bHINWEIS: %s."; a negative mode uses
// the current one.
void Report_Error_In_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report_Warning_In_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report_Notice_In_Mode(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Report_Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report_Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report_Notice(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Disable_Messages();
void Enable_Messages();
// While set, a message in mode 0 or 4 switches the sink to mode 1 for good.
void Redirect_Messages(bool on);

// Slots 0–9.
int Open_Message_Slot();
int Select_Message_Slot(int slot);
int Set_Message_Slot_Title(int slot, std::string_view title);
int Set_Message_Slot_Symbol(int slot, int symbol);
int Message_Slot_Count(int slot);
int Current_Slot_Count();
// The current slot for reading, null while it is free.
const MessageSlot* Current_Message_Slot();
void Close_Message_Slot(int slot);
void Show_Message_Slot(int slot, int type);
void Show_Current_Slot(int type);
// Shows slot as type: 1 standard output, 4 message window, else message box.
// The sink stays in the mode of the type.
void Show_Slot_As(int slot, int type);
int Show_Current_Slot_Offer_Hide();
int Show_Current_Slot_With_Check(std::string_view text);
int Ask_Current_Slot_Yes();
int Ask_Current_Slot_No();
void Set_Message_Window_Background(int colour);

// The window that shows the slot: its title (at most 99 characters), 16
// pixels a line and 50 more (70 with the check line), as wide as its widest
// line and 40 more, at most 800 with the horizontal slider; the check line
// and the background as the sink holds them.
MessageWindow Message_Window_Of(const MessageSlot& slot);
// The message window's paint: every line of the shown slot in mode 4.
void Draw_Message_Window();
// Draws a text with inline codes between two bytes 0xCE ("C<index> text"
// coloured, "B<text>" marked) at (x, y).
void Draw_Coded_Text(int x, int y, std::string_view text);
// The text behind its leading style codes.
std::string_view Skip_Style_Codes(std::string_view text);

// ---- the message window on the platform's sheets and texts ---------------

// Mode 4's texts at (x, y) of the shown window's content (of the screen
// while none is shown), in the style and colour set (a negative colour:
// black); a marked text in the style's marked form. Each answers the width
// drawn.
void Set_Message_Text_Style(int style);
int Draw_Message_Text(int x, int y, std::string_view text, bool marked = false);
void Set_Message_Text_Colour(int colour);
int Message_Text_Colour();
int Message_Text_Width(std::string_view text, int style);
// Shows the window modally until OK or its close box; its paint is
// Draw_Message_Window.
void Show_Message_Window(const MessageWindow& window);
// The check box of the check line at (x, y) of the content, bound to
// `ticked`; its text grey (the standard text) or black (a caller's).
void Add_Message_Check_Box(int x, int y, std::string_view text, bool grey, int& ticked);

// ---- progress window ------------------------------------------------------

inline constexpr int Progress_Job_Total = 5;

struct ProgressSpec {
    std::string title;        // at most 99 characters
    std::string second_text;  // not shown
    int width = -1;           // -1: the default
    int job_count = 0;
    struct Job {
        std::string name;      // at most 199 characters
        int maximum = 0;
        bool upper_bound = false;  // "von maximal"
    };
    std::array<Job, Progress_Job_Total> jobs{};
};

// One job of the open window: its maximum, count and current text.
struct ProgressJob {
    int maximum = 0;
    int count = 0;
    std::string text;  // at most 99 characters
};

void Enable_Progress_Window();
void Disable_Progress_Window();
// 1 when a window is open and the window is switched on.
int Progress_Window_Open();
void Init_Progress_Spec(ProgressSpec& spec, int jobs);
void Open_Progress_Window(const ProgressSpec& spec);
void Close_Progress_Window();
// Jobs 0–4; other numbers do nothing (Get_Progress_Value answers -1).
void Set_Progress_Text(int job, std::string_view text);
void Set_Progress_Max(int job, int maximum);
void Step_Progress(int job);
void Step_Progress_Text(int job, std::string_view text);
void Set_Progress_Value(int job, int value);
int Get_Progress_Value(int job);
void Remove_Progress_Bar(int job);

// ---- wait box "Bitte etwas Geduld" -----------------------------------------

// Shows the status text (at most 255 characters), opening the box first.
void Wait_Box(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, only while the box is open.
void Update_Wait_Box(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Close_Wait_Box();
