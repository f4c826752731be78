#pragma once
// The main sheet of the program as far as it exists yet: a full-screen sheet
// with the save button (event 16) and the end button (event 9). Closing the
// window asks the close question; a resize lays the sheet out again.

inline constexpr int EVENT_RELAYOUT = 0;
inline constexpr int EVENT_PRINT = 6;
inline constexpr int EVENT_END = 9;
inline constexpr int EVENT_SAVE = 16;

void Layout_Main_Sheet();
// Runs until a relayout is requested; ends the process on event 9 (unless
// the end dialog is cancelled).
void Run_Main_Sheet();
// One event as the main loop handles it; false when the sheet must be laid
// out again.
bool Handle_Main_Event(int event);
