// What a writer of the C stream kind puts into a file, kept in memory: for
// comparing a model's sections without touching the disk.

#include "base/memory_file.h"

#include <cstdlib>

std::optional<std::string> Written_To_Memory(const std::function<int(std::FILE*)>& writer) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* mem = open_memstream(&buffer, &size);
    if (!mem) return std::nullopt;
    const bool ok = writer(mem) == 0 && std::fflush(mem) == 0 && !std::ferror(mem);
    std::fclose(mem);
    std::string text(buffer ? buffer : "", size);
    std::free(buffer);
    if (!ok) return std::nullopt;
    return text;
}
