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
    const std::array<quick_printf::Arg, sizeof...(Args)> list{quick_printf::make_arg(args)...};
    int n = quick_printf::form(format, list.data(), list.size(), buffer.data(), buffer.size());
    if (n < 0) {
        n = Quick_Snprintf(buffer.data(), buffer.size(), format, args...);
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return file->Printf(format, args...);
    }
    return file->Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}
