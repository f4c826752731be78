#pragma once
// The environment's shared request block "Windows_Global_Data_Storage",
// reached through the Windows calls the program makes, and the process clock.
// (Temporary files and file copies are in files.h.)

#include <cstddef>
#include <span>

// The shared request block of the environment, 2620 bytes. Here the platform
// plays the environment's part: it holds the block, and when a request is
// flushed (owner non-zero, status 0) it answers at once through the status
// word: command 1 (new component under a name) done with a new object id,
// command 2 (after-save notice) done, command 3 failed. The answers are
// logged.
constexpr std::size_t SHARED_BLOCK_SIZE = 2620;
constexpr int SHARED_OWNER = 1168, SHARED_COMMAND = 1172, SHARED_STATUS = 1176, SHARED_OBJECT_ID = 1180;
constexpr int SHARED_PATH = 1340, SHARED_TEXT1 = 1596, SHARED_TEXT2 = 1852, SHARED_TEXT3 = 2108;

// Handle of the block by its name ("Windows_Global_Data_Storage"); 0 when
// there is none.
int OpenFileMappingA(int access, int inherit, const char* name);
// The whole block (length 0 or at most its size); empty on failure.
std::span<unsigned char> MapViewOfFile(int handle, int access, int offset_high, int offset_low, std::size_t length);
int FlushViewOfFile(std::span<unsigned char> view, std::size_t bytes);
int UnmapViewOfFile(std::span<unsigned char> view);

// Reads and writes a little-endian int32 of the block.
int Shared_Block_Int(std::span<const unsigned char> view, int offset);
void Set_Shared_Block_Int(std::span<unsigned char> view, int offset, int value);

// The process clock in milliseconds.

// Tests: a fresh block.
void Reset_Shared_Block();
