#include "printlist/kav_stream.h"

#include <cstdio>

#include "platform/files.h"

namespace {

// Appends the formatted text to `out` and returns its length (0 when the
// format cannot be formed). A text of the usual length is formed once into a
// buffer on the stack; a longer one is formed again in its place in `out`.
size_t append_vformat(std::string& out, const char* format, std::va_list args) {
    char buffer[512];
    std::va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n <= 0) return 0;
    const size_t length = static_cast<size_t>(n);
    if (length < sizeof buffer) {
        out.append(buffer, length);
        return length;
    }
    const size_t start = out.size();
    out.resize(start + length + 1);
    std::vsnprintf(out.data() + start, length + 1, format, args);
    out.resize(start + length);
    return length;
}

}  // namespace

std::string Kav_VFormat(const char* format, std::va_list args) {
    std::string out;
    append_vformat(out, format, args);
    return out;
}

std::string Kav_Format_String(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string s = Kav_VFormat(format, args);
    va_end(args);
    return s;
}

int KavStream::VPrintf(const char* format, std::va_list args) {
    if (failing_) return -1;
    return static_cast<int>(append_vformat(text_, format, args));
}

int KavStream::Printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int r = VPrintf(format, args);
    va_end(args);
    return r;
}

int KavStream::Write(std::string_view bytes) {
    if (failing_) return -1;
    text_.append(bytes);
    return static_cast<int>(bytes.size());
}

bool KavStream::Save(const std::string& path) const {
    if (path.empty()) return false;
    return Kav_Save_File_Atomic(path, text_);
}

bool Kav_Save_File_Atomic(const std::string& path, std::string_view bytes) {
    return Write_File_Atomically(path, bytes);
}
