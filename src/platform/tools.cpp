// The environment's sibling programs and its clipboard.

#include "platform/tools.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

// Refuses requests to start or find sibling programs with fixed answers, and keeps the clipboard
// as one string in the process. Setting and getting meet in this accessor, whose static string
// starts empty and lasts until the process ends.
std::string& clipboard() {
    static std::string c;
    return c;
}

}  // namespace

int VURSpawnv(int mode, const char* program, const char* const* argv) {
    std::string line = "[tool] not available here: ";
    line += program ? To_Utf8(program, CodePage::CP850) : "(none)";
    // The list starts at argv[1] because the program is named already; the bound of 64 ends the
    // loop should the closing null be missing.
    if (argv && argv[0]) {
        line += " (";
        for (int i = 1; i < 64 && argv[i]; ++i) {
            if (i > 1) line += ", ";
            line += To_Utf8(argv[i], CodePage::CP850);
        }
        line += ")";
    }
    line += " mode " + std::to_string(mode);
    Platform_Log(line);
    return -1;
}

int FindVURWindow(const char*, int) { return 0; }
int CheckVURProcess(int, char*) { return 1; }
void ShowVURProcessWindow(int, int) {}

char* VURGetClipboardText(char* buffer, int size) {
    if (!buffer || size <= 0) return buffer;
    std::string text = clipboard();
    // CRs go before the cut to size: "a\r\nb" with size 3 gives "a\n".
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return buffer;
}

void VURSetClipboardText(const char* text) { clipboard() = text ? text : ""; }

void VURRemoveFile(const char* path) {
    if (!path) return;
    // With the error code argument a failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove(Normalize_Separators(path), ec);
}

