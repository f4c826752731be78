#pragma once
// The text buffers of the print-list text writer: buffers 0 to 10, each up
// to 100 lines of at most 300 characters, written into the print file as one
// framed text block. They are the writer's message lists seen from the
// application side; the base library's message sink prints its collected
// slot through buffer 4.

#include "printlist/kav_stream.h"

inline constexpr int Print_Text_Buffer_Total = 11;

// Empties buffer `buffer` (0 to 10; other numbers do nothing) and marks it in
// use.
void Begin_Print_Text(int buffer);
// Formats one line into the buffer, cut to its 300-byte line (299
// characters and the end). Lines past the 100th, and lines for a buffer not
// in use, are ignored.
void Add_Print_Text_Line(int buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the buffer's lines as one framed text block: the block's height is
// reserved, a vertical position is stored and restored around the frame and
// the left margin is widened by 0.3 cm while the lines are written. A
// negative width gives 0.18 cm per printed character of the longest line.
// The buffer is out of use afterwards.
void Write_Print_Text(KavStream* stream, int buffer, double width_cm);

// The message sink's current slot printed through buffer 4: every line
// bold, without its newline.
void Print_Current_Slot(KavStream* stream);
