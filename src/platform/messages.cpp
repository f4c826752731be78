#include "platform/messages.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/codepage.h"
#include "platform/log.h"

namespace {

struct MessageBox {
    std::vector<std::string> lines;
    std::string title;
    int symbol = 0;
};

MessageBox& box() {
    static MessageBox b;
    return b;
}

std::deque<bool>& answers() {
    static std::deque<bool> a;
    return a;
}

std::string decode(std::string_view cp850) { return To_Utf8(cp850, CodePage::CP850); }

std::string render(const char* kind) {
    const auto& b = box();
    std::string text = std::string("[") + kind + "]";
    if (!b.title.empty()) text += " " + decode(b.title) + ":";
    for (const auto& line : b.lines) text += "\n  " + decode(line);
    return text;
}

}  // namespace

void Init_Message() { box() = MessageBox{}; }

void Fill_Message(std::string_view line) { box().lines.emplace_back(line); }

void Set_Message_Title(std::string_view title) { box().title = std::string(title); }

void Set_Message_Symbol(int symbol, int, int, int) { box().symbol = symbol; }

void Draw_Message() { Platform_Log(render("message")); }

int Answer_is_Yes(int preset) {
    bool yes = preset != 0;
    bool scripted = false;
    if (!answers().empty()) {
        yes = answers().front();
        answers().pop_front();
        scripted = true;
    }
    Platform_Log(render("question") + "\n  -> " + (yes ? "yes" : "no") + (scripted ? "" : " (default)"));
    return yes ? 1 : 0;
}

void Show_Message() { Platform_Log(render("notice")); }

void Quit_Message() {}

void PrintMessage(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    Platform_Log("[note] " + decode(text));
}

void Helpview(const char* key) { Platform_Log(std::string("[help] ") + (key ? key : "")); }

void Queue_Answer(bool yes) { answers().push_back(yes); }

void Clear_Answers() { answers().clear(); }

const std::vector<std::string>& Current_Message_Lines() { return box().lines; }
