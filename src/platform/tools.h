#pragma once
// The environment's sibling programs and its clipboard.
//
// None of the environment's tools is part of this program: a start is logged
// and answered as failed, and nothing is changed.


// Starts a tool: mode 0 waits for its end, 1 returns at once, 2 returns a
// process handle. argv is null-terminated, argv[0] the program. Here: logs
// "tool not available" and answers -1 (no process), changing nothing.
int VURSpawnv(int mode, const char* program, const char* const* argv);
// Non-zero when a top-level window with that title exists: never here.
int FindVURWindow(const char* title, int length);
// 1 when the process is no longer running (always, here).
int CheckVURProcess(int handle, char* buffer);
void ShowVURProcessWindow(int handle, int how);

// The clipboard (kept in the process). Get copies at most size - 1 bytes and
// answers the buffer; CR becomes LF.
char* VURGetClipboardText(char* buffer, int size);
void VURSetClipboardText(const char* text);

// Removes a file (a missing file is no error).
void VURRemoveFile(const char* path);

// File copies and the directory search are in files.h.

