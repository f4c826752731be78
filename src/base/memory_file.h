#pragma once
// What a writer of the C stream kind puts into a file, kept in memory: for
// comparing a model's sections without touching the disk.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

// The bytes `writer` writes into a memory file; nullopt when it returns
// non-zero or the stream fails.
std::optional<std::string> Written_To_Memory(const std::function<int(std::FILE*)>& writer);
