// Message boxes, questions, one-line notes and help.

#include "platform/messages.h"
#include "platform/window_backend.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <vector>

#include "platform/codepage.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets_internal.h"

namespace {

struct MessageBox {
    std::vector<std::string> lines;
    std::string title;
    int symbol = 0;
};

// The box drawn in the middle of the screen; the screen under it is kept
// until the box goes away. Its buttons' rectangles answer clicks.
struct ShownBox {
    ScreenSave under;
    bool shown = false;
    struct Button {
        int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
        bool hit(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    };
    Button yes, no;
    // What the box shows, to draw it again over a window drawn anew.
    MessageBox box;
    bool question = false, preset_yes = true;
};

// The messages' state: the box being filled, the box on the screen, the
// answers queued for questions, and the help files named.
struct MessageState {
    MessageBox box;
    ShownBox shown;
    std::deque<bool> answers;
    std::vector<std::string> help_files;
    // The window said once that help is not available here.
    bool help_told = false;
    // Where in the input a box last let the window's close request pass on.
    long close_passed_at = -1;
};

MessageState& messages() {
    static MessageState m;
    return m;
}

MessageBox& box() { return messages().box; }

std::deque<bool>& answers() { return messages().answers; }

std::string decode_cp850(std::string_view cp850) { return To_Utf8(cp850, CodePage::CP850); }

std::string render(const char* kind) {
    const auto& b = box();
    std::string text = std::string("[") + kind + "]";
    if (!b.title.empty()) text += " " + decode_cp850(b.title) + ":";
    for (const auto& line : b.lines) text += "\n  " + decode_cp850(line);
    return text;
}

ShownBox& shown_box() { return messages().shown; }

void hide_box() {
    auto& s = shown_box();
    if (s.shown) pxStRc(s.under);
    s.shown = false;
}

// The title bar of a notice the caller gave no title: what kind of box it
// is, by its symbol (a warning or error, else a notice).
std::string shown_title(const MessageBox& b, bool question) {
    if (!b.title.empty() || question) return b.title;
    return b.symbol == 3 ? "Warnung" : "Hinweis";
}

// The title of a question that was given none: the question itself, its
// last sentence with the lines' padding blanks taken out, so that the box
// says what it asks even where its lines begin with a statement.
std::string question_title(const std::vector<std::string>& lines) {
    auto trimmed = [](const std::string& l) {
        const std::size_t a = l.find_first_not_of(' ');
        if (a == std::string::npos) return std::string();
        return l.substr(a, l.find_last_not_of(' ') - a + 1);
    };
    std::vector<std::string> sentence;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const std::string t = trimmed(*it);
        if (t.empty()) {
            if (sentence.empty()) continue;
            break;
        }
        const char last = t.back();
        if (!sentence.empty() && (last == '.' || last == ':' || last == '!')) break;
        sentence.insert(sentence.begin(), t);
    }
    std::string title;
    for (const auto& t : sentence) title += (title.empty() ? "" : " ") + t;
    return title.empty() ? Cp850("Frage") : title;
}

void show_box(const MessageBox& given, bool question, bool preset_yes) {
    hide_box();
    MessageBox b = given;
    if (question && b.title.empty()) b.title = question_title(b.lines);
    ScreenDrawGuard guard;
    // The title is drawn bold: measured so.
    const std::string title = shown_title(b, question);
    Pop_RFont(FONT_NORMAL | FONT_BOLD_BIT);
    int width = Text_Width(title) + 40;
    Push_RFont();
    Pop_RFont(FONT_NORMAL);
    for (const auto& line : b.lines) width = std::max(width, Text_Width(line) + 80);
    width = std::clamp(width, 240, std::max(240, NPIXEL_X - 20));
    const int line_h = 18;
    const int height = 26 + static_cast<int>(b.lines.size()) * line_h + 50;
    const int x1 = (NPIXEL_X - width) / 2, y1 = std::max(0, (NPIXEL_Y - height) / 2);
    const int x2 = x1 + width - 1, y2 = y1 + height - 1;
    auto& s = shown_box();
    pxSvRc(x1, y1, x2 + 4, y2 + 4, &s.under);
    s.shown = true;
    s.box = given;
    s.question = question;
    s.preset_yes = preset_yes;
    s.yes = s.no = ShownBox::Button{};
    pxFgc(GetVURColor(-15));
    pxRect(x1 + 4, y1 + 4, x2 + 4, y2 + 4);
    Draw_3D_Box(x1, y1, x2, y2, true, GetVURColor(-1));
    pxFgc(GetVURColor(-8));
    pxRect(x1 + 1, y1 + 1, x2 - 1, y1 + 20);
    Pop_RFont(FONT_NORMAL | FONT_BOLD_BIT);
    pxFgc(GetVURColor(-10));
    pxText(x1 + 8, y1 + 16, title.c_str(), -1);
    Push_RFont();
    // The symbol: question, warning or error, notice.
    const char* sign = b.symbol == 2 ? "?" : (b.symbol == 3 ? "!" : (b.symbol == 4 ? "..." : "i"));
    pxFgc(b.symbol == 3 ? RED_CI : BLUE_CI);
    pxRect(x1 + 12, y1 + 32, x1 + 40, y1 + 60);
    pxFgc(WHITE_CI);
    Pop_RFont(FONT_NORMAL | FONT_BOLD_BIT);
    pxBTxt(x1 + 12, y1 + 32, x1 + 40, y1 + 60, sign, -1, 2 | 16);
    Push_RFont();
    pxFgc(BLACK_CI);
    int y = y1 + 26 + 14;
    for (const auto& line : b.lines) {
        pxText(x1 + 52, y, line.c_str(), -1);
        y += line_h;
    }
    const int by1 = y2 - 34, by2 = y2 - 10;
    auto button = [&](int bx1, const char* text, bool preset) {
        ShownBox::Button area{bx1, by1, bx1 + 69, by2};
        if (question) (text[0] == 'J' ? s.yes : s.no) = area;
        Draw_3D_Box(bx1, by1, bx1 + 69, by2, true, GetVURColor(-4));
        if (preset) {
            pxFgc(BLACK_CI);
            pxLine(bx1 - 1, by1 - 1, bx1 + 70, by1 - 1);
            pxLine(bx1 - 1, by2 + 1, bx1 + 70, by2 + 1);
        }
        pxFgc(BLACK_CI);
        pxBTxt(bx1, by1, bx1 + 69, by2, text, -1, 2 | 16);
    };
    const int cx = (x1 + x2) / 2;
    if (question) {
        button(cx - 80, "Ja", preset_yes);
        button(cx + 10, "Nein", !preset_yes);
    } else {
        button(cx - 35, "OK", true);
    }
    Push_RFont();
}

// The window resized while a box stands: it takes the new size, and where
// the program can draw it anew there, the box stands again in the middle of
// it (what lay under the box went with the old picture).
void resize_under_box(int width, int height) {
    const int old_w = NPIXEL_X, old_h = NPIXEL_Y;
    Frame_Resize(width, height);
    if ((NPIXEL_X == old_w && NPIXEL_Y == old_h) || !Frame_Repaint()) return;
    auto& s = shown_box();
    s.shown = false;
    const MessageBox again = s.box;
    show_box(again, s.question, s.preset_yes);
}

// In a window a message box stays until a key or a click confirms it. The
// click is the box's whole: its release (and the moves before it) and the
// second press of a double click reach no sheet under it. A close request
// of the window takes the box away and goes on to the window, so that
// closing always closes; a box shown at once after it (nothing else taken
// between) takes it itself.
void wait_for_confirmation() {
    if (!Window_Backend_Active()) return;
    for (int guard = 0; guard < 100000; ++guard) {
        if (Take_Click_After_Typing()) continue;
        const ScriptEntry* next = Script_Peek();
        if (!next) return;
        if (next->kind == ScriptKind::Close) {
            long& passed = messages().close_passed_at;
            if (passed != Script_Position()) {
                passed = Script_Position();
                return;
            }
            Script_Take();
            return;
        }
        const ScriptEntry e = *Script_Take();
        if (e.kind == ScriptKind::Resize) {
            resize_under_box(e.x, e.y);
            continue;
        }
        if (e.kind == ScriptKind::Key) return;
        if (e.kind == ScriptKind::Down || e.kind == ScriptKind::DoubleClick) {
            if (e.button == 1) Sheet_Press_Taken_Above();
            while (Script_Peek() && Script_Peek()->kind == ScriptKind::Move) Script_Take();
            if (Script_Peek() && Script_Peek()->kind == ScriptKind::Up) Script_Take();
            return;
        }
    }
}

}  // namespace

void Init_Message() { box() = MessageBox{}; }

void Fill_Message(std::string_view line) { box().lines.emplace_back(line); }

void Set_Message_Title(std::string_view title) { box().title = std::string(title); }

void Set_Message_Symbol(int symbol, int, int, int) { box().symbol = symbol; }

void Draw_Message() {
    Platform_Log(render("message"));
    show_box(box(), false, true);
    Script_Peek();  // a screenshot next in the script shows the box
    wait_for_confirmation();
    hide_box();
}

int Answer_is_Yes(int preset) {
    bool yes = preset != 0;
    bool scripted = false;
    show_box(box(), true, yes);
    if (!answers().empty()) {
        yes = answers().front();
        answers().pop_front();
        scripted = true;
    } else if (Window_Backend_Active()) {
        // In a window: a click on "Ja" or "Nein"; "j" or "y" yes, "n" or
        // Escape no, Enter the default. A click beside the buttons does
        // nothing.
        for (int guard = 0; guard < 100000; ++guard) {
            if (Take_Click_After_Typing()) continue;
            const ScriptEntry e = *Script_Take();
            if (e.kind == ScriptKind::Answer) {
                yes = e.code != 0;
                break;
            }
            if (e.kind == ScriptKind::Resize) resize_under_box(e.x, e.y);
            if ((e.kind == ScriptKind::Down || e.kind == ScriptKind::DoubleClick) && e.button == 1) {
                const ShownBox& s = shown_box();
                if (!s.yes.hit(e.x, e.y) && !s.no.hit(e.x, e.y)) continue;
                yes = s.yes.hit(e.x, e.y);
                // The release belongs to the click, not to the sheet below,
                // nor does the second press of a double click.
                Sheet_Press_Taken_Above();
                while (Script_Peek() && Script_Peek()->kind == ScriptKind::Move) Script_Take();
                if (Script_Peek() && Script_Peek()->kind == ScriptKind::Up) Script_Take();
                break;
            }
            if (e.kind != ScriptKind::Key) continue;
            const int k = e.code;
            if (k == 'j' || k == 'J' || k == 'y' || k == 'Y') yes = true;
            else if (k == 'n' || k == 'N' || k == 27) yes = false;
            else if (k != 13) continue;
            break;
        }
        scripted = true;
    } else if (const ScriptEntry* e = Script_Peek(); e && e->kind == ScriptKind::Answer) {
        yes = Script_Take()->code != 0;
        scripted = true;
    }
    hide_box();
    Platform_Log(render("question") + "\n  -> " + (yes ? "yes" : "no") + (scripted ? "" : " (default)"));
    return yes ? 1 : 0;
}

void Show_Message() {
    Platform_Log(render("notice"));
    show_box(box(), false, true);
}

void Quit_Message() { hide_box(); }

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
    Platform_Log("[note] " + decode_cp850(text));
    MessageBox note;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        note.lines.push_back(text.substr(start, end - start));
        if (end >= text.size()) break;
        start = end + 1;
    }
    show_box(note, false, true);
    Script_Peek();  // a screenshot next in the script shows the note
    wait_for_confirmation();
    hide_box();
}

void Helpview(const char* key) {
    Platform_Log(std::string("[help] ") + (key ? decode_cp850(key) : ""));
    // The help files are not shown here: the window says so, once a run.
    bool& told = messages().help_told;
    if (!told && Window_Backend_Active()) {
        told = true;
        PrintMessage("%s", Cp850("Die Hilfe ist in diesem Programm nicht verfügbar.").c_str());
    }
}

namespace {
std::vector<std::string>& help_files() { return messages().help_files; }
}  // namespace

void Init_Helpview(const char* folder, const char* file) {
    help_files().clear();
    if (file) help_files().push_back(folder ? std::string(folder) + "/" + file : std::string(file));
}

void Append_Helpfile(const char* file) {
    if (file && help_files().size() < 100) help_files().push_back(file);
}


void Queue_Answer(bool yes) { answers().push_back(yes); }

void Clear_Answers() { answers().clear(); }

const std::vector<std::string>& Current_Message_Lines() { return box().lines; }
