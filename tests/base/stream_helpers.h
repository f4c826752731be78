#pragma once
// Streams over byte strings for the reader and writer tests.

#include <cstdio>
#include <string>
#include <string_view>

#include "base/textfile.h"

// A stream holding the bytes, positioned at their start.
inline FilePtr Stream_With(std::string_view bytes) {
    FilePtr f(std::tmpfile());
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f.get());
        std::rewind(f.get());
    }
    return f;
}

inline FilePtr Empty_Stream() { return FilePtr(std::tmpfile()); }

// Everything the stream holds; the stream is left at its start.
inline std::string Contents(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    for (int c = std::getc(f); c != EOF; c = std::getc(f)) s.push_back(static_cast<char>(c));
    std::rewind(f);
    return s;
}

// The rest of the stream from its current position.
inline std::string Rest(std::FILE* f) {
    std::string s;
    for (int c = std::getc(f); c != EOF; c = std::getc(f)) s.push_back(static_cast<char>(c));
    return s;
}

// A quoted string of the file format around the bytes.
inline std::string Quoted(std::string_view s) { return "\xAE" + std::string(s) + "\xAF"; }
