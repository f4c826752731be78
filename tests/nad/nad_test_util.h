#pragma once
// Small helpers of the national-annex tests: block texts in memory streams.

#include <cstdio>
#include <functional>
#include <string>

#include "platform/files.h"

// A readable stream holding the text (a temporary file, so that the readers
// may seek in it).
inline FilePtr Stream_Of(const std::string& text) {
    FilePtr f(std::tmpfile());
    if (f) {
        std::fwrite(text.data(), 1, text.size(), f.get());
        std::rewind(f.get());
    }
    return f;
}

// What a writer puts into a stream.
inline std::string Written_By(const std::function<void(std::FILE*)>& write) {
    FilePtr f(std::tmpfile());
    if (!f) return {};
    write(f.get());
    std::fflush(f.get());
    std::string text;
    std::rewind(f.get());
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) text.append(buffer, n);
    return text;
}

// The whole content of a file; empty when it cannot be read.
inline std::string Read_Text_File(const std::string& path) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return {};
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) text.append(buffer, n);
    return text;
}

inline void Write_Text_File(const std::string& path, const std::string& text) {
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (f) std::fwrite(text.data(), 1, text.size(), f.get());
}
