#pragma once
// The traced wrappers of the runtime heap used by plain-record code, and the
// out-of-memory end of the session. The wrappers take the caller's source
// file, line and object name for tracing only; blocks are owned by a
// TracedBlock and given back to the heap when it goes.

#include <cstddef>
#include <cstdlib>
#include <memory>

struct HeapFree {
    void operator()(void* p) const noexcept { std::free(p); }
};
using TracedBlock = std::unique_ptr<unsigned char[], HeapFree>;
using TracedText = std::unique_ptr<char[], HeapFree>;

// malloc(size); an empty block when the heap has none to give.
TracedBlock Dbg_Malloc(const char* file, int line, const char* name, std::size_t size);
// calloc(count, size); an empty block when the heap has none or count × size
// does not fit.
TracedBlock Dbg_Calloc(const char* file, int line, const char* name, std::size_t count, std::size_t size);
// realloc of the block to size bytes (an empty block makes a new one). true
// on success; on failure the block is left as it was and false comes back.
bool Dbg_Realloc(const char* file, int line, const char* name, TracedBlock& block, std::size_t size);
// A heap copy of the text (with its terminator); empty for a null text or
// when the heap has none to give.
TracedText Dbg_Strdup(const char* file, int line, const char* name, const char* text);
// Gives the block back to the heap.
void Dbg_Free(const char* file, int line, const char* name, TracedBlock& block);
// The heap check of the original environment: always 1.
int Dbg_Check_Heap();

// Shows the out-of-memory message box and ends the process with exit code 0.
[[noreturn]] void Abort_Out_Of_Memory();

// Tests: the next `count` traced allocations fail as if the heap were empty.
void Fail_Next_Traced_Allocations(int count);
