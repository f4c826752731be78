#pragma once
// The environment's sibling programs, its clipboard and directory search.
//
// None of the environment's tools is part of this program: a start is logged
// and answered as failed, and nothing is changed.

#include <memory>
#include <string>
#include <vector>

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

// Copies a file (through a temporary file renamed over the target); non-zero
// on success. flag 0 overwrites.
int VURCopyFile(const char* source, const char* target, int flag);
void VURRemoveFile(const char* path);

// Directory search: the record's first member is the found name. A pattern
// is a folder and a file name with '*' and '?' (case ignored). 0 = found.
struct DOSFindRecord {
    std::string name;              // the found file or folder name
    std::vector<std::string> rest; // further matches
};
int DOSFindFirstFile(const char* pattern, DOSFindRecord* record);
int DOSFindFirstDirectory(const char* pattern, DOSFindRecord* record);
int DOSFindNext(DOSFindRecord* record);
void DOSFindClose(DOSFindRecord* record);

// Tests: forget the clipboard.
void Reset_Tools();
