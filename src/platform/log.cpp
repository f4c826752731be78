// The platform's log: every message box, question, help request and tool start
// is written here as UTF-8, one entry per line.

#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};

struct LogState {
    std::vector<std::string> entries;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool opened = false;
};

LogState& log_state() {
    static LogState s;
    return s;
}

std::FILE* sink() {
    auto& s = log_state();
    if (!s.opened) {
        s.opened = true;
        const char* name = std::getenv("VUR_LOG");
        if (name && *name) s.file.reset(std::fopen(name, "a"));
    }
    return s.file ? s.file.get() : stderr;
}

}  // namespace

void Platform_Log(std::string_view utf8) {
    auto& s = log_state();
    s.entries.emplace_back(utf8);
    std::FILE* out = sink();
    std::fwrite(utf8.data(), 1, utf8.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

const std::vector<std::string>& Platform_Log_Entries() { return log_state().entries; }

void Platform_Log_Clear() { log_state().entries.clear(); }
