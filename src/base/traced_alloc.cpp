// The traced wrappers of the runtime heap used by plain-record code, and the
// out-of-memory end of the session.

#include "base/traced_alloc.h"

#include <cstring>
#include <limits>

#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/process.h"

namespace {

// The wrappers put memory from the runtime heap into owning blocks, so a failed request shows up
// as an empty block or as false. Before using the heap they ask injected_failure(), which spends
// one unit of a shared counter that tests set.
int& pending_failures() {
    static int count = 0;
    return count;
}

// true when a test asked this allocation to fail.
bool injected_failure() {
    int& n = pending_failures();
    if (n <= 0) return false;
    --n;
    return true;
}

}  // namespace

void Fail_Next_Traced_Allocations(int count) { pending_failures() = count > 0 ? count : 0; }

TracedBlock Dbg_Malloc(const char*, int, const char*, std::size_t size) {
    if (injected_failure()) return {};
    return TracedBlock(static_cast<unsigned char*>(std::malloc(size)));
}

TracedBlock Dbg_Calloc(const char*, int, const char*, std::size_t count, std::size_t size) {
    if (injected_failure()) return {};
    // Refuses a product that would overflow: with size 8, a count above max / 8 gives an empty
    // block. Size 0 is left out because it would divide by zero.
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return {};
    return TracedBlock(static_cast<unsigned char*>(std::calloc(count, size)));
}

bool Dbg_Realloc(const char*, int, const char*, TracedBlock& block, std::size_t size) {
    if (injected_failure()) return false;
    // Zero is raised to 1, since realloc with size 0 may free the block and return null.
    void* grown = std::realloc(block.get(), size == 0 ? 1 : size);
    if (!grown) return false;
    (void)block.release();
    // realloc has already disposed of the old pointer, so it was released first; a plain reset
    // would free it again.
    block.reset(static_cast<unsigned char*>(grown));
    return true;
}

TracedText Dbg_Strdup(const char*, int, const char*, const char* text) {
    if (!text || injected_failure()) return {};
    const std::size_t n = std::strlen(text) + 1;
    TracedText copy(static_cast<char*>(std::malloc(n)));
    if (copy) std::memcpy(copy.get(), text, n);
    return copy;
}

void Dbg_Free(const char*, int, const char*, TracedBlock& block) { block.reset(); }

int Dbg_Check_Heap() { return 1; }

void Abort_Out_Of_Memory() {
    Init_Message();
    Fill_Message(Cp850("Die Aktion erfordert eine Speicherkapazität, die"));
    Fill_Message(Cp850("vom Rechner zur Zeit nicht zur Verfügung gestellt"));
    Fill_Message(Cp850("wird. Die Sitzung muß leider abgebrochen werden."));
    Draw_Message();
    // A run cut short is no success.
    Process_Exit(EXIT_OUT_OF_MEMORY);
}
