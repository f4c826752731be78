// The scripted backend: a text script, one entry per line, drives every
// blocking call of the platform (sheets, message boxes, mouse and key waits,
// in-place editors, menus).

#include "platform/script.h"
#include "platform/screen_pixels.h"
#include "platform/window_backend.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/sheet_texts.h"

namespace {

struct ScriptState {
    bool loaded = false;
    std::deque<ScriptEntry> entries;
    int idle = 0;
    long taken = 0;
    // Milliseconds of quiet time before the next entry.
    int quiet = 0;
    // The line "create": a component that does not exist may be made.
    bool create = false;
    // The lines that were not understood: number and text.
    std::vector<std::pair<int, std::string>> not_understood;
    // The texts that do not fit already written to the faults file: each once.
    std::set<std::string> noted_text_faults;
    // The screenshots of the script that were written.
    int screenshots_written = 0;
};

ScriptState& script_state() {
    static ScriptState s;
    return s;
}

std::optional<int> to_int(std::string_view s) {
    int v = 0;
    if (s.empty()) return std::nullopt;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
    return v;
}

std::string lower_text(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Keys by name: characters as themselves, extended keys 256 + scan code.
std::optional<int> key_code(std::string_view name) {
    if (auto n = to_int(name)) return *n;
    const std::string k = lower_text(name);
    struct Named { const char* name; int code; };
    static const Named table[] = {
        {"esc", 27},        {"escape", 27},     {"enter", 13},       {"return", 13},     {"tab", 9},
        {"backspace", 8},   {"space", 32},      {"f1", 315},         {"f2", 316},        {"f3", 317},
        {"f4", 318},        {"f5", 319},        {"f6", 320},         {"f7", 321},        {"f8", 322},
        {"f9", 323},        {"f10", 324},       {"home", 327},       {"up", 328},        {"pgup", 329},
        {"left", 331},      {"right", 333},     {"end", 335},        {"down", 336},      {"pgdn", 337},
        {"insert", 338},    {"delete", 339},    {"ctrl+end", 373},   {"ctrl+home", 375}, {"ctrl+a", 1},
        {"ctrl+c", 3},      {"ctrl+v", 22},     {"ctrl+x", 24},
    };
    for (const auto& n : table)
        if (k == n.name) return n.code;
    if (name.size() == 1) return static_cast<unsigned char>(name[0]);
    return std::nullopt;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The rest of the line after the first n words.
std::string_view rest_after(std::string_view line, int n) {
    std::size_t i = 0;
    for (int w = 0; w < n; ++w) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    if (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    return line.substr(std::min(i, line.size()));
}

void bad(int line, std::string_view text) {
    // Shown cut and with its control bytes escaped: a script of random bytes
    // must not garble the log.
    std::string shown;
    for (const char c : text.substr(0, 80)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            static const char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[b >> 4];
            shown += digits[b & 15];
        } else {
            shown += c;
        }
    }
    if (text.size() > 80) shown += "...";
    Platform_Log("[script] line " + std::to_string(line) + " not understood: " + shown);
    script_state().not_understood.emplace_back(line, std::move(shown));
}

// The longest wait of one line: an hour.
constexpr int kMaxWaitMs = 3600 * 1000;

void parse_line(int number, std::string_view raw, std::deque<ScriptEntry>& out) {
    std::string_view line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') return;
    const std::string cmd = lower_text(w[0]);
    ScriptEntry e;
    e.line = number;
    auto num = [&](std::size_t i) -> std::optional<int> { return i < w.size() ? to_int(w[i]) : std::nullopt; };
    auto point = [&]() { return num(1) && num(2); };
    auto button = [&](std::size_t i) { return (i < w.size() && lower_text(w[i]) == "right") ? 2 : 1; };

    if (cmd == "press" && num(1)) {
        e.kind = ScriptKind::Press;
        e.code = *num(1);
    } else if (cmd == "set" && w.size() >= 2) {
        e.kind = ScriptKind::Set;
        std::string_view target = w[1];
        if (target.front() == '#') {
            e.ordinal = true;
            target.remove_prefix(1);
        }
        const auto t = to_int(target);
        if (!t) return bad(number, line);
        e.code = *t;
        e.text = Cp850(rest_after(line, 2));
    } else if ((cmd == "click" || cmd == "down" || cmd == "up" || cmd == "move" || cmd == "dclick") && point()) {
        e.x = *num(1);
        e.y = *num(2);
        e.button = button(3);
        if (cmd == "click") {
            e.kind = ScriptKind::Down;
            out.push_back(e);
            e.kind = ScriptKind::Up;
            e.line = 0;
        } else if (cmd == "down") e.kind = ScriptKind::Down;
        else if (cmd == "up") e.kind = ScriptKind::Up;
        else if (cmd == "move") e.kind = ScriptKind::Move;
        else e.kind = ScriptKind::DoubleClick;
    } else if (cmd == "drag" && num(1) && num(2) && num(3) && num(4)) {
        e.kind = ScriptKind::Down;
        e.x = *num(1);
        e.y = *num(2);
        e.button = button(5);
        out.push_back(e);
        e.line = 0;
        e.kind = ScriptKind::Move;
        e.x = *num(3);
        e.y = *num(4);
        out.push_back(e);
        e.kind = ScriptKind::Up;
    } else if (cmd == "wheel" && point() && num(3)) {
        e.kind = ScriptKind::Wheel;
        e.x = *num(1);
        e.y = *num(2);
        e.steps = *num(3);
    } else if (cmd == "key" && w.size() >= 2) {
        const auto k = key_code(rest_after(line, 1));
        if (!k) return bad(number, line);
        e.kind = ScriptKind::Key;
        e.code = *k;
    } else if (cmd == "type") {
        e.kind = ScriptKind::Type;
        e.text = Cp850(rest_after(line, 1));
    } else if (cmd == "answer" && w.size() >= 2) {
        const std::string a = lower_text(w[1]);
        if (a != "yes" && a != "no" && a != "ja" && a != "nein") return bad(number, line);
        e.kind = ScriptKind::Answer;
        e.code = (a == "yes" || a == "ja") ? 1 : 0;
    } else if (cmd == "menu" && num(1)) {
        e.kind = ScriptKind::Menu;
        e.code = *num(1);
    } else if (cmd == "resize" && point()) {
        e.kind = ScriptKind::Resize;
        e.x = *num(1);
        e.y = *num(2);
    } else if (cmd == "wait" && num(1) && *num(1) > 0 && *num(1) <= kMaxWaitMs && w.size() == 2) {
        e.kind = ScriptKind::Wait;
        e.steps = *num(1);
    } else if (cmd == "create" && w.size() == 1) {
        // A directive of the whole run, not an entry that a call takes.
        script_state().create = true;
        return;
    } else if (cmd == "close") {
        e.kind = ScriptKind::Close;
    } else if (cmd == "screenshot" && w.size() >= 2) {
        // Kept as a Type entry with a marker: carried out when reached.
        e.kind = ScriptKind::Type;
        e.code = -1;
        e.text = std::string(rest_after(line, 1));
    } else {
        return bad(number, line);
    }
    out.push_back(std::move(e));
}

void ensure_loaded() {
    auto& s = script_state();
    if (s.loaded) return;
    s.loaded = true;
    const char* path = std::getenv("VUR_SCRIPT");
    // A script that was named but cannot be read is not taken for an empty
    // one: the run would end by its defaults and pass for the one asked for.
    if (path && *path && !Load_Script_File(path)) {
        const std::string text = std::string("Das Skript ") + path + " kann nicht gelesen werden !!!";
        Platform_Log(text);
        Process_Exit(EXIT_UNUSABLE_ENVIRONMENT);
    }
    // Nor is a script with a line that means nothing: the run would go on
    // without what the line was meant to do.
    if (path && *path && !s.not_understood.empty()) {
        const auto& [line, text] = s.not_understood.front();
        std::string message = std::string("Das Skript ") + path + ": Zeile " + std::to_string(line) +
                              " wird nicht verstanden: " + text;
        if (s.not_understood.size() > 1)
            message += " (und " + std::to_string(s.not_understood.size() - 1) + " weitere Zeilen)";
        Platform_Log(message + " !!!");
        Process_Exit(EXIT_UNUSABLE_ENVIRONMENT);
    }
}

}  // namespace

void Set_Script_Text(std::string_view utf8) {
    auto& s = script_state();
    s.loaded = true;
    s.entries.clear();
    s.idle = 0;
    s.create = false;
    s.not_understood.clear();
    s.screenshots_written = 0;
    int number = 0;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        ++number;
        parse_line(number, utf8.substr(start, end - start), s.entries);
        if (end >= utf8.size()) break;
        start = end + 1;
    }
}

bool Load_Script_File(const char* path) {
    // A script is a few thousand lines; a larger file is refused before it is read.
    constexpr std::size_t kMaxScriptBytes = 16u * 1024u * 1024u;
    std::string text;
    const BoundedRead read = Read_File_Bounded(path ? path : "", kMaxScriptBytes, text);
    if (read != BoundedRead::Ok) {
        Platform_Log(std::string(read == BoundedRead::TooLarge ? "[script] too large (more than 16 MiB): "
                                                               : "[script] cannot read ") +
                     (path ? path : ""));
        Set_Script_Text("");
        return false;
    }
    Set_Script_Text(text);
    return true;
}

void Reset_Script() {
    script_state() = ScriptState{};
}

void Note_Sheet_Faults() {
    const char* path = std::getenv("VUR_TEXT_FAULTS");
    if (!path || !*path) return;
    auto& noted = script_state().noted_text_faults;
    std::ofstream out(path, std::ios::app);
    for (const auto& faults : {Sheet_Text_Faults(), Sheet_Layout_Faults()})
        for (const std::string& fault : faults)
            if (noted.insert(fault).second) out << fault << "\n";
}

namespace {
void note_text_faults() { Note_Sheet_Faults(); }
}  // namespace

namespace {

// The next entry; in a window, with `within` > 0, the wait for one ends when
// the quiet time reaches that many milliseconds.
const ScriptEntry* peek(int within) {
    ensure_loaded();
    auto& s = script_state();
    for (;;) {
        while (!s.entries.empty()) {
            auto& e = s.entries.front();
            if (e.kind == ScriptKind::Type && e.code == -1) {
                note_text_faults();
                const int ok = Screen_Write_Png(e.text.c_str());
                Platform_Log("[screenshot] " + e.text + (ok ? "" : " (not written)"));
                if (ok) ++s.screenshots_written;
                s.entries.pop_front();
                continue;
            }
            if (e.kind == ScriptKind::Wait) {
                s.quiet = static_cast<int>(std::min<long long>(static_cast<long long>(s.quiet) + e.steps, kMaxWaitMs));
                s.entries.pop_front();
                continue;
            }
            return &e;
        }
        // The window backend: the next entry comes from the window. Before
        // the wait (and at a script's screenshot), the texts of the open
        // sheet that do not fit are noted in the file VUR_TEXT_FAULTS names
        // (tests read it), each once.
        if (!Window_Backend_Active()) return nullptr;
        note_text_faults();
        if (within > 0 && s.quiet >= within) return nullptr;
        if (!Window_Backend_Wait(s.entries, within > 0 ? within - s.quiet : -1)) return nullptr;
    }
}

}  // namespace

const ScriptEntry* Script_Peek() { return peek(0); }

const ScriptEntry* Script_Peek_Within(int ms) { return peek(std::max(ms, 0)); }

int Script_Quiet_Ms() { return script_state().quiet; }

void Script_Use_Quiet_Ms(int ms) { script_state().quiet = std::max(script_state().quiet - std::max(ms, 0), 0); }

void Script_End_Quiet() { script_state().quiet = 0; }

std::optional<ScriptEntry> Script_Take() {
    if (!Script_Peek()) return std::nullopt;
    auto& s = script_state();
    ScriptEntry e = std::move(s.entries.front());
    s.entries.pop_front();
    ++s.taken;
    s.quiet = 0;
    return e;
}

bool Script_Holds(const std::function<bool(const ScriptEntry&)>& test) {
    ensure_loaded();
    for (const ScriptEntry& e : script_state().entries)
        if (!(e.kind == ScriptKind::Type && e.code == -1) && e.kind != ScriptKind::Wait && test(e)) return true;
    return false;
}

long Script_Position() { return script_state().taken; }

bool Script_Exhausted() { return Script_Peek() == nullptr; }

bool Script_Allows_Create() {
    ensure_loaded();
    return script_state().create;
}

bool Script_Takes_Screenshots() {
    ensure_loaded();
    const auto& entries = script_state().entries;
    return std::any_of(entries.begin(), entries.end(),
                       [](const ScriptEntry& e) { return e.kind == ScriptKind::Type && e.code == -1; });
}

int Script_Screenshots_Written() { return script_state().screenshots_written; }

void Script_Reset_Idle() { script_state().idle = 0; }

void Script_Idle_Wait() {
    auto& s = script_state();
    if (++s.idle > SCRIPT_IDLE_LIMIT) {
        Platform_Log("[script] the program keeps waiting after the script ended; stopping the run");
        s.idle = 0;
        Process_Exit(1);
    }
}
