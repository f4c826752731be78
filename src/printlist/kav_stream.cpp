#include "printlist/kav_stream.h"

#include <cstdio>

#include "platform/files.h"

std::string Kav_VFormat(const char* format, std::va_list args) {
    std::va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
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
    return Write(Kav_VFormat(format, args));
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
