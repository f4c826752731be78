#pragma once
// The window backend: the framebuffer shown in a real X11 window, and the
// window's presses, moves, wheel, keys, resizes and close requests turned
// into the same entries the scripted backend reads from its script, so that
// every blocking call works unchanged. Chosen only with VUR_BACKEND=window;
// nothing else ever waits for a person.
//
// Each time the program is about to block for input with every event
// taken, the backend shows the framebuffer and, when VUR_READY_PIPE names a
// file or pipe, writes one line "ready <n> <inputs> <x1> <y1> <x2> <y2>\n" to
// it: n counts these waits, inputs the presses, releases, moves, keys,
// resizes and close requests taken so far, and x1 ... y2 the rectangle of
// the window drawn since the last such line (-1 -1 -1 -1 for none: the
// window is sent only what changed in the framebuffer). With VUR_READY_PNG set (a path, "%d" replaced by
// n) the framebuffer is first written there as a PNG. A test drives the
// window with real X events and blocks on that pipe, with no sleeps.

#include <deque>

struct ScriptEntry;

// True when VUR_BACKEND=window and the display could be opened (the first
// call opens it; a failure is logged once and the scripted backend stays).
bool Window_Backend_Active();
// The program's start, before anything is laid out: opens the window (as
// Window_Backend_Active; the same answer) and gives NPIXEL_X and NPIXEL_Y
// the size it opens at: within the screen's work area and, where the window
// manager tells the frame it puts round the window before the window is
// shown, with that frame inside the work area too. The first frame drawn
// then fits the screen, and no resize follows at the first wait.
bool Window_Backend_Open_Before_Layout();
// True when VUR_BACKEND=window asks for the window, opened or not (the
// display is not touched).
bool Window_Backend_Chosen();
// Shows the framebuffer, reports the wait, then blocks until the window
// delivers at least one entry and appends it. False when the display is gone.
// With a time-out (ms > 0) the block ends after that time with a "wait"
// entry of that many milliseconds when no event came; timed waits that follow
// such a one are not reported again until an event comes.
bool Window_Backend_Wait(std::deque<ScriptEntry>& entries, int timeout_ms = -1);
// Shows what changed in the framebuffer now (pxFlsh).
void Window_Backend_Flush();
// Tests: the key code of an X key symbol with its modifier state as the
// program's getkey answers it (characters as code page 850, extended keys as
// 256 + scan code, Shift+Tab 271); -1 for keys the program does not use.
int Window_Key_Code(unsigned long keysym, unsigned int state, const char* utf8);
// Double clicks: a second press within this time (ms, on the platform's
// steady clock) and 4 pixels of the first.
inline constexpr int WINDOW_DOUBLE_CLICK_MS = 400;
