#pragma once
// Lines of a print file formed as printf forms them, by the quick forms of
// base/quick_format.h.

#include <array>
#include <cstdio>
#include <string_view>

#include "base/quick_format.h"
#include "printlist/kav_stream.h"

// Writes what file->Printf(format, args...) writes.
template <class... Args>
int Quick_Printf(KavStream* file, const char* format, Args... args) {
    std::array<char, 1024> buffer;
    const int n = Quick_Snprintf(buffer.data(), buffer.size(), format, args...);
    if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return file->Printf(format, args...);
    return file->Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}
