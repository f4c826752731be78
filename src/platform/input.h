#pragma once
// Mouse and keyboard input. The scripted backend (script.h) supplies the
// events; the mouse globals are current after every blocking call that took
// a mouse event, and when a sheet returns the code of an escape area.

#include <array>
#include <functional>

extern int M_LEFT, M_RIGHT;   // button held (1) or not (0)
extern int M_XPOS, M_YPOS;    // pointer position in screen pixels
extern int M_SCROLL;          // wheel steps of the last message; negative = down

// Message masks of GetVURMessage (as the program passes them).
constexpr int VUR_MSG_TIMEOUT = 0x40000000;
constexpr int VUR_MSG_KEYS = 0x10000;

// Kinds of message (GetVURMessage's answer and the record's word 0).
constexpr int VUR_MSG_KIND_NONE = 0;
constexpr int VUR_MSG_KIND_MOUSE = 1;
constexpr int VUR_MSG_KIND_KEY = 2;
constexpr int VUR_MSG_KIND_TIMEOUT = 3;

// A message record: word 0 kind (VUR_MSG_KIND_...), 1 x, 2 y, 3 buttons
// (1 left, 2 right), 4 key, 5 wheel, 6 time-out in ms.
struct VURMessage {
    std::array<int, 8> words{};
};
void InitVURMessage(VURMessage* record);
// Waits for the next mouse (or, with VUR_MSG_KEYS in the mask, key) message
// and updates the mouse globals. When the script's next entry is of another
// kind or the script has ended, answers "no message" with the buttons
// released, leaving the entry for the next sheet. Returns the kind.
//
// With VUR_MSG_TIMEOUT in the mask and a time-out in the record's word 6
// (ms), a wait in which that much time passes with no input ends with a
// time-out message: the buttons and the pointer stay as they are (a button
// held stays held). A script lets time pass with "wait <ms>": 350 ms give a
// caller with a time-out of 100 ms three time-out messages before the next
// entry. A wait without a time-out lets the quiet time pass unseen.
int GetVURMessage(int mask, VURMessage* record);
// Run at every poll of GetVURMessage before a message is taken: what moves
// while the program waits (the wait box's animation) draws its next frame
// here. Null removes it.
void Set_Input_Wait_Tick(std::function<void()> tick);
// Waits for the next mouse event (see GetVURMessage).
void Get_Mouse_Event();
int VURSetTimer(int on);
void Set_MouseWheel_Activity(int on);

// Next key: characters as themselves, extended keys as 256 + scan code
// (F1 315, Home 327, Up 328, PgUp 329, Left 331, Right 333, End 335, Down 336,
// PgDn 337, Delete 339, Ctrl+End 373, Ctrl+Home 375). With no key in the
// script: Escape (27).
int getkey();
// The next key without taking it; -1 when none.
int hitkey();
// Key-mask state (shift keys); the script has none: 0.
int getkeymask();
// Forgets the keys already read and not yet taken (the script's entries stay).
void Flush_Key_Queue();
// Puts keys before the script's (sheets hand on keys they do not use).
void Push_Key(int key);

// Pointer position, visibility, shape and confinement.
void msStCu(int x, int y);
void msStat(int* x, int* y, int* buttons);
int msVisi(int state);
void msShCu();
void msHdCu();
void setMouseCursor(int shape);
int Mouse_Cursor_Shape();
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Push_Mouse_Move_Restriction();

// A click of the left button at (x, y) that the program makes itself: the
// button counts as held there now, and the next message is its release at
// the same place (a wait for the release does not wait for input).
void Simulate_Mouse_Click(int x, int y);

struct ScriptEntry;
// Makes a mouse entry of the script current: position (within the
// confinement), buttons and wheel.
void Apply_Mouse_Entry(const ScriptEntry& entry);
// Tests: buttons released, pointer at (0, 0), no pending keys.
void Reset_Input();
