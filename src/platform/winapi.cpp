// The environment's shared request block "Windows_Global_Data_Storage", reached
// through the Windows calls the program makes, and the process clock.

#include "platform/winapi.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

// Requests travel through one process-wide byte array: a caller opens the handle, maps the view,
// writes the request at fixed offsets and flushes. The flush computes the answer before it
// returns, so status and object id can then be read from the same view. Unmapping changes nothing;
// contents and the id counter last until the reset.
struct SharedBlock {
    std::array<unsigned char, SHARED_BLOCK_SIZE> bytes{};
    int next_id = 1;
};

SharedBlock& block() {
    static SharedBlock b;
    return b;
}

std::string text_at(std::span<const unsigned char> v, int offset) {
    std::string s;
    // Stops at a zero byte, after 256 bytes or at the view's end: an unterminated path at 1340
    // ends before 1596, where the next text starts.
    for (int i = offset; i < offset + 256 && i < static_cast<int>(v.size()) && v[static_cast<std::size_t>(i)]; ++i)
        s.push_back(static_cast<char>(v[static_cast<std::size_t>(i)]));
    return s;
}

// The environment's side: answers a request that was posted.
void answer(std::span<unsigned char> v) {
    // Without an owner the old status is cleared; left at 2, it would make the check below skip
    // the next request.
    if (Shared_Block_Int(v, SHARED_OWNER) == 0) {
        Set_Shared_Block_Int(v, SHARED_STATUS, 0);
        return;
    }
    // An already answered request is left alone, so flushing twice uses up no second id.
    if (Shared_Block_Int(v, SHARED_STATUS) != 0) return;
    const int command = Shared_Block_Int(v, SHARED_COMMAND);
    const std::string path = To_Utf8(text_at(v, SHARED_PATH), CodePage::CP850);
    if (command == 1) {
        const int id = block().next_id++;
        Set_Shared_Block_Int(v, SHARED_OBJECT_ID, id);
        Set_Shared_Block_Int(v, SHARED_STATUS, 2);
        Platform_Log("[environment] new component \"" + To_Utf8(text_at(v, SHARED_TEXT1), CodePage::CP850) +
                     "\" for " + path + ": object id " + std::to_string(id));
    } else if (command == 2) {
        Set_Shared_Block_Int(v, SHARED_STATUS, 2);
        Platform_Log("[environment] saved: " + path);
    } else {
        Set_Shared_Block_Int(v, SHARED_STATUS, 3);
        Platform_Log("[environment] request " + std::to_string(command) + " not available here");
    }
}

}  // namespace

int OpenFileMappingA(int, int, const char* name) {
    return (name && std::string(name) == "Windows_Global_Data_Storage") ? 1 : 0;
}

std::span<unsigned char> MapViewOfFile(int handle, int, int offset_high, int offset_low, std::size_t length) {
    // The length is only checked; the view returned spans the whole block even for 0.
    if (handle != 1 || offset_high != 0 || offset_low != 0 || length > SHARED_BLOCK_SIZE) return {};
    return std::span<unsigned char>(block().bytes);
}

int FlushViewOfFile(std::span<unsigned char> view, std::size_t) {
    if (view.data() != block().bytes.data()) return 0;
    answer(view);
    return 1;
}

int UnmapViewOfFile(std::span<unsigned char> view) { return view.data() == block().bytes.data() ? 1 : 0; }

int Shared_Block_Int(std::span<const unsigned char> v, int offset) {
    // In the full block the last readable offset is 2616; beyond it the result 0 looks like a
    // stored zero.
    if (offset < 0 || static_cast<std::size_t>(offset) + 4 > v.size()) return 0;
    const auto o = static_cast<std::size_t>(offset);
    const std::uint32_t u = v[o] | (v[o + 1] << 8) | (v[o + 2] << 16) | (static_cast<std::uint32_t>(v[o + 3]) << 24);
    return static_cast<int>(u);
}

void Set_Shared_Block_Int(std::span<unsigned char> v, int offset, int value) {
    if (offset < 0 || static_cast<std::size_t>(offset) + 4 > v.size()) return;
    const auto o = static_cast<std::size_t>(offset);
    const auto u = static_cast<std::uint32_t>(value);
    // Lowest byte first: 271 is stored as 15, 1, 0, 0.
    for (int k = 0; k < 4; ++k) v[o + static_cast<std::size_t>(k)] = static_cast<unsigned char>((u >> (8 * k)) & 255u);
}

// Assigns in place, so views mapped earlier stay valid and see zeros; ids restart at 1.
void Reset_Shared_Block() { block() = SharedBlock{}; }
