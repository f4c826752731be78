#pragma once
// The line helpers of the check protocols (the timber section texts here and
// steel's section check texts): a printf line as a string, cut to 511 bytes
// as a protocol line is, and its writing to a stream that may be unset.

#include <cstdio>
#include <string>

std::string Text_Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the bytes as they are (also a NUL); nothing while f is null.
void Text_Put(std::FILE* f, const std::string& bytes);
