#pragma once
// The program's frame window: size and close callbacks, title, size limits.
// The callbacks run on the program's thread inside the blocking calls (a
// scripted "resize" or "close", or the close event after the script ended).

#include <string>

using VURSizeFct = int (*)(int width, int height);
using VURCloseFct = int (*)();
// Draws the window's content anew at the screen's present size while a
// message box or question stands over it; true when it drew.
using VURRepaintFct = bool (*)();

// Answer of the close callback that ends the program without saving.
constexpr int VUR_CLOSE_END = 0x8000;

void VURSetSizeFct(VURSizeFct fct);
void VURSetCloseFct(VURCloseFct fct);
void VURSetRepaintFct(VURRepaintFct fct);
void VURSetFrameTitle(const char* title);
const std::string& VUR_Frame_Title();
// (min w, min h, max w, max h); -1 = no maximum.
void VURSetMinMaxSize(int min_w, int min_h, int max_w, int max_h);
int VURFrameHandle();

// The busy hook of the table writers (called after each row when set).
extern void (*IsBusyFct)();

// The window was resized to (width, height): the screen takes that size
// within the limits, then the size callback is called. A size the limits
// hold back at the present size changes nothing yet (see below).
void Frame_Resize(int width, int height);
// The window was given a size while the limits held it at its present size
// (frozen while the program handles an event): when the limits now let that
// size, the screen takes it and the size callback is called; true then.
bool Frame_Take_Pending_Resize();
// The limits last set by VURSetMinMaxSize.
void VUR_Frame_Limits(int* min_w, int* min_h, int* max_w, int* max_h);
// A box standing over the window after a resize: the repaint callback
// draws the window below it at the new size; true when it drew (the box is
// then drawn again over it).
bool Frame_Repaint();
// The window is closed from outside: asks the close callback; its answer
// VUR_CLOSE_END (or no callback) ends the process with exit code 0. Returns
// the callback's answer when the program goes on.
int Frame_Close();

// Tests: no callbacks, no title, no limits.
void Reset_Frame();
