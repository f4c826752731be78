// The screen side of the message sink: the message window drawn with the
// platform's sheets and texts, the progress window and the wait box.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/message_sink.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Puts up three kinds of window and keeps what they need in the one object Windows.
// Show_Message_Window is modal: it builds a sheet whose scrollable area calls
// Paint_Message_Window, which sets the text origin and calls Draw_Message_Window, whose texts go
// through Draw_Message_Text. The progress window stays open between calls: its setters change a
// job in Windows and ask for a refresh, and Draw_Progress_Window paints everything from that
// state. The wait box opens itself on its first text and is drawn straight onto the middle of the
// screen until Close_Wait_Box.
constexpr int Window_Ok_Code = 1;
constexpr int Window_Close_Code = 2;

// Where the message window's texts go: the content origin of the visible
// area on the screen, the current style and colour.
struct WindowText {
    // Screen position of the content's point (0, 0). At zero, content coordinates are screen
    // coordinates, which is what texts drawn without a window rely on.
    int origin_x = 0, origin_y = 0;
    int style = FONT_NORMAL;
    int colour = -1;  // -1: black
    int background = -1;
    // Set by the first Add_Message_Check_Box of a window and cleared when Show_Message_Window
    // replaces the whole struct.
    bool check_added = false;
};

// The progress window: its jobs and where it stands.
struct ProgressWindow {
    bool enabled = true;
    bool open = false;
    ProgressSpec spec;
    std::array<ProgressJob, Progress_Job_Total> jobs{};
    // Negative until the first opening. Only centre_x is tested, so both must be set together.
    int centre_x = -1, centre_y = -1;  // kept across openings
    // The scrollable area to refresh, meaningful only while open is true.
    int area = 0;
};

// The message windows' state: the message window's texts, the progress
// window, and whether the wait box is open.
struct MessageWindowState {
    WindowText text;
    ProgressWindow progress;
    bool wait_box_open = false;
};
MessageWindowState Windows;

// Negative is resolved on reading, so the field itself may keep -1.
int Text_Colour() { return Windows.text.colour < 0 ? BLACK_CI : Windows.text.colour; }

// Runs on every paint, scrolling included. The origin has to be set before Draw_Message_Window,
// which draws in content coordinates: with x1 = 110 and origin_x = 40 the text origin is 70, so
// content x 50 lands on screen x 120.
int Paint_Message_Window(const ScrollPaint& paint) {
    Windows.text.origin_x = paint.x1 - paint.origin_x;
    Windows.text.origin_y = paint.y1 - paint.origin_y;
    const int background = Windows.text.background < 0 ? Nearest_RGB_Color(255, 245, 220) : Windows.text.background;
    pxFgc(background);
    pxRect(paint.x1, paint.y1, paint.x2, paint.y2);
    // Starts each paint in black, so that a colour left by the last line of the previous paint
    // does not carry over. The style is not reset here.
    Windows.text.colour = BLACK_CI;
    Draw_Message_Window();
    return 0;
}

}  // namespace

void Set_Message_Text_Style(int style) { Windows.text.style = style; }

// The copy gives pxText a terminated string, which a string_view need not be. The width is
// measured before Push_RFont, while the font of the drawing still applies.
int Draw_Message_Text(int x, int y, std::string_view text, bool marked) {
    const std::string copy(text);
    Pop_RFont(marked ? Windows.text.style | 0x20000 : Windows.text.style);
    pxFgc(Text_Colour());
    pxText(Windows.text.origin_x + x, Windows.text.origin_y + y, copy.c_str(), -1);
    const int width = Text_Width(copy);
    Push_RFont();
    return width;
}

void Set_Message_Text_Colour(int colour) { Windows.text.colour = colour; }
int Message_Text_Colour() { return Text_Colour(); }

// Measures in the style passed in and leaves the current style of the window alone.
int Message_Text_Width(std::string_view text, int style) {
    Pop_RFont(style);
    const int width = Text_Width(text);
    Push_RFont();
    return width;
}

void Show_Message_Window(const MessageWindow& window) {
    // Must come before the background is stored, as it clears everything, including the mark that
    // a check box has been added.
    Windows.text = WindowText{};
    Windows.text.background = window.background;
    // The window shows the content up to 800 pixels wide and as high as the
    // screen allows; the sliders show the rest.
    const int slider = 16;
    // Content 1000 wide gives 800 + 16 = 816.
    const int width = std::min(window.content_width, 800) + slider;
    // The inner max keeps the upper bound of the clamp at 40 or more on a very low screen, since
    // clamp needs its bounds in order. On a screen 1080 high, content of 300 stays 300 and content
    // of 2000 becomes 880.
    const int height = std::clamp(window.content_height, 40, std::max(NPIXEL_Y - 200, 40)) +
                       (window.horizontal_slider ? slider : 0);
    // The sheet is 20 wider and 60 higher than the area, and half of each is taken off the start
    // to keep it centred: width 416 on a screen of 1920 gives x1 = 752 - 10 = 742 and x2 = 1178,
    // with the middle at 960.
    int x1 = (NPIXEL_X - width) / 2 - 10, y1 = (NPIXEL_Y - height) / 2 - 30;
    int x2 = x1 + width + 20, y2 = y1 + height + 60;
    // Takes the corners by pointer and may move them, so the area and the button are placed from
    // the corners only after this call.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The click that asked for the window must not reach it.
    while (M_LEFT) Get_Mouse_Event();
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, window.title.c_str(), 10, 1);
    Set_Windows_Break_Button(Window_Close_Code);
    // The area starts 10 below the top edge and is exactly height rows high; the 50 rows left
    // beneath it hold the OK button.
    const int area = Add_Scrollable_Area_to_PS(x1 + 10, y1 + 10, x2 - 10, y1 + 10 + height - 1, 1, 0,
                                               window.content_width, window.content_height, Paint_Message_Window,
                                               nullptr, 0);
    Set_Scrollable_Area_PS_Frameflag(area, 0);
    Add_VSlider_to_Scrollable_Area(area, 0, 0, 1, 0);
    if (window.horizontal_slider) Add_HSlider_to_Scrollable_Area(area, 0, 0, 1, 0);
    Add_Single_Button_to_PS((x1 + x2) / 2 - 20, y2 - 35, 1, Window_Ok_Code, "OK", SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    // Codes other than these two, such as 0, keep the window up.
    for (int code = 0; code != Window_Ok_Code && code != Window_Close_Code;) code = Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
    // Puts the origin back to zero, so later texts use screen coordinates again.
    Windows.text = WindowText{};
}

// The button gets the address of ticked, so that variable must outlive the sheet. Only the first
// call for a window counts; position and text of later calls are ignored.
void Add_Message_Check_Box(int x, int y, std::string_view text, bool grey, int& ticked) {
    // The window paints again on scrolling; the box is added once.
    if (Windows.text.check_added) return;
    Windows.text.check_added = true;
    const int box = Add_Logical_Button_to_PS(Windows.text.origin_x + x, Windows.text.origin_y + y - 12, 1, 0, &ticked,
                                             0, 0, CHBOX_BUTTON_LAYOUT, nullptr);
    const std::string label(text);
    Add_Aligned_Connected_Text_to_Button_of_PS(box, label.c_str(), FONT_NORMAL,
                                               grey ? Nearest_RGB_Color(130, 130, 130) : BLACK_CI);
}

// ---------------------------------------------------------------------------
// Progress window

namespace {


// Paints the whole content from Windows.progress and changes nothing there. Job i has its text
// line at 30 + 47 * i, so at 30, 77, 124 and so on, with the bar 7 below it. A job whose maximum
// is not above 0 shows a grey name and an empty bar, without text or count.
int Draw_Progress_Window(const ScrollPaint& paint) {
    const int ox = paint.x1 - paint.origin_x, oy = paint.y1 - paint.origin_y;
    const int width = Windows.progress.spec.width;
    const int bar_colour = Nearest_RGB_Color(0, 88, 176);
    pxFgc(Nearest_RGB_Color(233, 240, 245));
    pxRect(paint.x1, paint.y1, paint.x2, paint.y2);
    auto frame = [&](int x1, int y1, int x2, int y2) {
        pxLine(ox + x1, oy + y1, ox + x2, oy + y1);
        pxLine(ox + x2, oy + y1, ox + x2, oy + y2);
        pxLine(ox + x2, oy + y2, ox + x1, oy + y2);
        pxLine(ox + x1, oy + y2, ox + x1, oy + y1);
    };
    const int jobs = std::clamp(Windows.progress.spec.job_count, 0, Progress_Job_Total);
    for (int i = 0; i < jobs; ++i) {
        const ProgressJob& job = Windows.progress.jobs[static_cast<std::size_t>(i)];
        const std::string& name = Windows.progress.spec.jobs[static_cast<std::size_t>(i)].name;
        const int y = 30 + 47 * i;
        const bool counted = job.maximum > 0;
        Pop_RFont(FONT_NORMAL);
        pxFgc(counted ? BLACK_CI : Nearest_RGB_Color(120, 120, 120));
        pxText(ox + 20, oy + y, name.c_str(), -1);
        Push_RFont();
        if (counted) {
            Pop_RFont(FONT_SMALL);
            pxFgc(BLACK_CI);
            // Middle of the bar, which runs from 20 to width - 40: for width 400 that is 190,
            // halfway between 20 and 360.
            const int centre = (width - 60) / 2 + 20;
            pxBTxt(ox + centre, oy + y, ox + centre, oy + y, job.text.c_str(), -1, 2 | 32);
            char count[64];
            std::snprintf(count, sizeof count,
                          Windows.progress.spec.jobs[static_cast<std::size_t>(i)].upper_bound ? "%d von maximal %d" : "%d von %d",
                          job.count, job.maximum);
            pxBTxt(ox + width - 40, oy + y, ox + width - 40, oy + y, count, -1, 4 | 32);
            Push_RFont();
            pxFgc(Nearest_RGB_Color(255, 255, 225));
            pxRect(ox + 20, oy + y + 7, ox + width - 40, oy + y + 22);
            pxFgc(BLACK_CI);
            frame(20, y + 7, width - 40, y + 22);
            // The cast avoids an integer division, which would give 0 until the job is complete.
            // The clamp is needed because a count may pass its maximum or be negative. A count of
            // 3 of 12 at width 400 gives 0.25 * 336 = 84 filled pixels.
            const double share = std::clamp(static_cast<double>(job.count) / job.maximum, 0.0, 1.0);
            const int filled = static_cast<int>(std::lround(share * (width - 64)));
            // With nothing filled the right edge of the strips would lie left of their left edge.
            if (filled > 0) {
                // Seven strips from the top down, the bar colour lightened
                // by 10 % in the first up to 70 % in the last.
                constexpr int Strips = 7, Rows = 12;
                for (int k = 0; k < Strips; ++k) {
                    // Integer division spreads 12 rows over 7 strips without gap or overlap: the
                    // strips are 1, 2, 2, 1, 2, 2 and 2 rows high.
                    const int top = y + 9 + k * Rows / Strips, bottom = y + 9 + (k + 1) * Rows / Strips - 1;
                    pxFgc(Px_Shade_Colour(bar_colour, 10 * (k + 1)));
                    pxRect(ox + 22, oy + top, ox + 22 + filled - 1, oy + bottom);
                }
            }
        } else {
            pxFgc(Nearest_RGB_Color(225, 225, 225));
            pxRect(ox + 22, oy + y + 9, ox + width - 42, oy + y + 20);
            pxFgc(Nearest_RGB_Color(80, 80, 80));
            frame(20, y + 7, width - 40, y + 22);
        }
    }
    return 0;
}

// Skips the refresh while the window is closed or switched off; the setters have stored their
// change by then all the same.
void Redraw_Progress() {
    if (Progress_Window_Open()) Refresh_Scrollable_Area_PS(Windows.progress.area);
}

// The range check for the functions that take a job number: null means no such job. All five jobs
// are reachable, even those beyond job_count, which are stored but not drawn.
ProgressJob* Job(int i) {
    if (i < 0 || i >= Progress_Job_Total) return nullptr;
    return &Windows.progress.jobs[static_cast<std::size_t>(i)];
}

// A text shorter than length is taken whole. The length counts bytes.
std::string Cut(std::string_view text, std::size_t length) { return std::string(text.substr(0, length)); }

}  // namespace


void Enable_Progress_Window() { Windows.progress.enabled = true; }
// Does not take down a window that is open: it only stops refreshing, and Close_Progress_Window
// still works.
void Disable_Progress_Window() { Windows.progress.enabled = false; }
int Progress_Window_Open() { return Windows.progress.open && Windows.progress.enabled ? 1 : 0; }

// Stores jobs as given; the limit to 0–5 is applied on opening.
void Init_Progress_Spec(ProgressSpec& spec, int jobs) {
    spec = ProgressSpec{};
    spec.job_count = jobs;
}

// Only one progress window exists at a time. While one is open a further call is ignored and the
// first spec stays in force.
void Open_Progress_Window(const ProgressSpec& spec) {
    if (!Windows.progress.enabled || Windows.progress.open) return;
    Windows.progress.spec = spec;
    Windows.progress.spec.job_count = std::clamp(spec.job_count, 0, Progress_Job_Total);
    // Every job is reset, also those beyond job_count, so texts and counts set before the opening
    // are lost.
    for (int i = 0; i < Progress_Job_Total; ++i) {
        ProgressJob& job = Windows.progress.jobs[static_cast<std::size_t>(i)];
        job = ProgressJob{};
        job.maximum = spec.jobs[static_cast<std::size_t>(i)].maximum;
    }
    if (Windows.progress.centre_x < 0) {
        Windows.progress.centre_x = NPIXEL_X / 2;
        Windows.progress.centre_y = NPIXEL_Y / 2;
    }
    // The screen limit is applied last and so wins over the minimum of 200. The default of -1
    // becomes 200; two jobs give a height of 48 * 2 + 31 = 127.
    const int width = std::min(std::max(spec.width, 200), NPIXEL_X - 44);
    const int height = std::min(48 * Windows.progress.spec.job_count + 31, NPIXEL_Y - 87);
    // Draw_Progress_Window lays out its bars by spec.width, so the width really used is written
    // back.
    Windows.progress.spec.width = width;
    int left = Windows.progress.centre_x - (width + 14) / 2, right = left + width + 13;
    int top = Windows.progress.centre_y - (height + 42) / 2, bottom = top + height + 41;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    // Takes over a position that the frame check has changed, for the next opening too. The + 1
    // prevents a drift: width 400 around 960 gives left 753 and right 1166, and (753 + 1166 + 1) /
    // 2 is 960 again, where without it each opening would move one pixel left.
    Windows.progress.centre_x = (left + right + 1) / 2;
    Windows.progress.centre_y = (top + bottom + 1) / 2;
    Define_Prop_Sheet(left, top, right, bottom, 1, 0, spec.title.c_str(), 40, 1);
    Windows.progress.area = Add_Scrollable_Area_to_PS(left + 14, top + 42, right - 14, bottom - 14, 1, 0, width, height,
                                              Draw_Progress_Window, nullptr, 0);
    Set_Scrollable_Area_PS_Frameflag(Windows.progress.area, 0);
    Windows.progress.open = true;
    Activate_Prop_Sheet();
}

// Tests open alone, so a window switched off in the meantime is still removed.
void Close_Progress_Window() {
    if (!Windows.progress.open) return;
    Undefine_Prop_Sheet();
    Windows.progress.open = false;
    Windows.progress.area = 0;
}

void Set_Progress_Text(int i, std::string_view text) {
    if (ProgressJob* job = Job(i)) {
        job->text = Cut(text, 99);
        Redraw_Progress();
    }
}

// Starts a new count from 0 but keeps the text. A maximum of 0 or less turns the job grey and
// makes it ignore steps.
void Set_Progress_Max(int i, int maximum) {
    if (ProgressJob* job = Job(i)) {
        job->maximum = maximum;
        job->count = 0;
        Redraw_Progress();
    }
}

// Does not stop at the maximum: one step past 12 shows "13 von 12" with a full bar.
void Step_Progress(int i) {
    ProgressJob* job = Job(i);
    if (job && job->maximum > 0) {
        ++job->count;
        Redraw_Progress();
    }
}

// A job without a maximum takes the text but not the step.
void Step_Progress_Text(int i, std::string_view text) {
    Set_Progress_Text(i, text);
    Step_Progress(i);
}

// The value is stored unchecked; only the length of the bar is limited when drawn.
void Set_Progress_Value(int i, int value) {
    ProgressJob* job = Job(i);
    if (job && job->maximum > 0) {
        job->count = value;
        Redraw_Progress();
    }
}

int Get_Progress_Value(int i) {
    const ProgressJob* job = Job(i);
    return job ? job->count : -1;
}

// The maximum of -1 is what greys the job and makes steps and values bounce off, until
// Set_Progress_Max gives it a new one. Its name stays visible.
void Remove_Progress_Bar(int i) {
    if (ProgressJob* job = Job(i)) {
        job->count = 0;
        job->maximum = -1;
        Redraw_Progress();
    }
}

// ---------------------------------------------------------------------------
// Wait box

namespace {

// Longer texts are cut to 255 characters by vsnprintf. A null format or a formatting error gives
// an empty text, which later just clears the status strip.
std::string Format_Status(const char* format, va_list args) {
    if (!format) return {};
    char buffer[256];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    return n < 0 ? std::string() : std::string(buffer);
}

// The first call builds the box and starts the animation; later calls advance it by one frame.
// Both then draw the status text.
void Show_Wait_Text(const std::string& text) {
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    if (!Windows.wait_box_open) {
        Init_Message();
        for (int i = 0; i < 6; ++i) Fill_Message(" ");
        Fill_Message("................... Bitte etwas Geduld ...................");
        Fill_Message(" ");
        Show_Message();
        Windows.wait_box_open = true;
        // Each hook is tested first, because calling an empty std::function throws.
        if (Message_Sink.hooks.start_wait_animation) Message_Sink.hooks.start_wait_animation(cx - 48, cy - 62);
    } else if (Message_Sink.hooks.tick_wait_animation) {
        Message_Sink.hooks.tick_wait_animation();
    }
    // Blanks the strip around the text's line at cy + 53 first, since a shorter text would
    // otherwise leave the ends of the previous one standing.
    pxFgc(GetVURColor(-1));
    pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
    pxFgc(BLACK_CI);
    // The font in use before is kept and set again after the text.
    const int font = pxSFnt(FONT_SMALL);
    pxBTxt(cx, cy + 53, cx, cy + 53, text.c_str(), -1, 210);
    pxSFnt(font);
    pxFlsh();
}

}  // namespace

void Wait_Box(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Format_Status(format, args);
    va_end(args);
    Show_Wait_Text(text);
}

// Returns before formatting, so a late status text cannot open the box again after it was closed.
void Update_Wait_Box(const char* format, ...) {
    if (!Windows.wait_box_open) return;
    va_list args;
    va_start(args, format);
    const std::string text = Format_Status(format, args);
    va_end(args);
    Show_Wait_Text(text);
}

void Close_Wait_Box() {
    if (!Windows.wait_box_open) return;
    if (Message_Sink.hooks.stop_wait_animation) Message_Sink.hooks.stop_wait_animation();
    Quit_Message();
    Windows.wait_box_open = false;
}

// Only forgets the state, including the kept position of the progress window; a sheet or box still
// on the screen is not taken down.
void Reset_Message_Window() {
    Windows = MessageWindowState{};
}
