#pragma once
// Helpers of the fuzz targets whose readers take a stream: the input as an
// anonymous temporary file, and what a writer wrote as bytes.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

inline FilePtr Stream_Of(const std::string& bytes) {
    FilePtr f(std::tmpfile());
    if (!f) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    std::rewind(f.get());
    return f;
}

template <class W>
std::string Written(W write) {
    FilePtr f(std::tmpfile());
    if (!f) std::abort();
    write(f.get());
    std::string out;
    std::rewind(f.get());
    int c;
    while ((c = std::fgetc(f.get())) != EOF) out.push_back(static_cast<char>(c));
    return out;
}
