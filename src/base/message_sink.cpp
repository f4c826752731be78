// The message sink of the engineering library: every report text goes through
// Output_Message, and the mode decides whether it becomes the platform's
// notice, goes to standard output, is collected into the current message slot,
// is dropped or is drawn into the message window.

#include "base/message_sink.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "base/counted_alloc.h"
#include "platform/codepage.h"
#include "platform/messages.h"

// Turns message texts into output according to a mode held in one global state. The formatting
// functions build a text of limited length and pass it to Output_Message_Text, which picks the
// destination. Collected texts gather in the current slot, which must be open, and can later be
// printed, put into a message box or shown in a window. For the window, the shown slot and its
// width are stored first, and Draw_Message_Window then sends the stored lines through the same
// output path in mode 4. Style codes stay in the stored lines and are interpreted or stripped on
// the way out.
MessageSinkState Message_Sink;

void Reset_Message_Sink() {
    Message_Sink = MessageSinkState{};
    Reset_Message_Window();
}

namespace {

constexpr int Style_Normal = 0x1000;
constexpr int Style_Bold = 0x10000;
constexpr const char* Default_Check_Text = "Diesen Hinweis nicht nochmal anzeigen";

// Formats into a counted block of 501 bytes (at most 500 characters), which
// is released again before the text goes out.
std::string vformat(const char* format, va_list args) {
    if (!format) return {};
    CountedBlock block;
    char* buffer = reinterpret_cast<char*>(Realloc_Counted(block, Max_Message_Chars + 1, false));
    // vsnprintf returns the length the full text would have had, not what it stored: for a text of
    // 620 characters n is 620 and 500 are taken. A negative result gives an empty text.
    const int n = std::vsnprintf(buffer, Max_Message_Chars + 1, format, args);
    std::string text;
    if (n >= 0) text.assign(buffer, static_cast<std::size_t>(std::min(n, Max_Message_Chars)));
    Free_Counted(block);
    return text;
}

std::string cap(std::string text) {
    if (text.size() > static_cast<std::size_t>(Max_Message_Chars)) text.resize(Max_Message_Chars);
    return text;
}

// Gives null both for a number out of range and for a closed slot; callers that report the two
// differently test the range first.
MessageSlot* open_slot(int slot) {
    if (slot < 0 || slot >= Message_Slot_Total) return nullptr;
    MessageSlot& s = Message_Sink.slots[static_cast<std::size_t>(slot)];
    return s.free ? nullptr : &s;
}

std::string_view without_newline(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return line;
}

void reset_position() {
    Message_Sink.x = 15;
    Message_Sink.y = 20;
}

void collect(std::string_view text) {
    // Without an open current slot the text is dropped silently.
    MessageSlot* slot = open_slot(Message_Sink.current_slot);
    if (!slot) return;
    // A line holds the text and its newline in 500 bytes.
    const std::string line = std::string(text.substr(0, Max_Message_Chars - 1)) + "\n";
    // A text of more than two characters that a stored line begins with is
    // dropped: it is the same message again, or the start of one stored.
    const std::string_view kept = std::string_view(line).substr(0, line.size() - 1);
    // With "Datei fehlt" stored, a new "Datei" is dropped; in the opposite order both are kept.
    // Texts of one or two characters skip the test, so short separator lines may repeat.
    if (text.size() > 2)
        for (const auto& stored : slot->lines)
            if (stored.compare(0, kept.size(), kept) == 0) return;
    slot->lines.push_back(line);
}

// Style and step start afresh for each text, so a code affects its own line only. "^b^2Text" draws
// "Text" with style 0x11000 and moves y on by 8 instead of 16.
void draw(std::string_view text) {
    auto& s = Message_Sink;
    text = without_newline(text);
    int style = Style_Normal;
    int step = 16;
    while (text.size() >= 2 && text[0] == '^' && std::isalnum(static_cast<unsigned char>(text[1]))) {
        switch (text[1]) {
            case 'b': style |= Style_Bold; break;
            // Toggles rather than clears, so a second ^p in the same text brings the normal style
            // back.
            case 'p': style ^= Style_Normal; break;
            case '2': step = 8; break;
            // An unknown code changes nothing but is still removed, in step with Skip_Style_Codes.
            default: break;
        }
        text.remove_prefix(2);
    }
    Set_Message_Text_Style(style);
    Draw_Coded_Text(s.x, s.y, text);
    s.y += step;
}

}  // namespace

std::string_view Skip_Style_Codes(std::string_view text) {
    // The cast matters: isalnum is undefined for negative values, which a plain char above 127 can
    // have. "^bText" becomes "Text", while "^ x" stays as it is because a space is no code.
    while (text.size() >= 2 && text[0] == '^' && std::isalnum(static_cast<unsigned char>(text[1])))
        text.remove_prefix(2);
    return text;
}

void Output_Message_Text(std::string_view raw) {
    auto& s = Message_Sink;
    if (!s.enabled || raw.empty()) return;
    const std::string text = cap(std::string(raw));
    // Modes that need the screen turn into standard output; collecting and dropping go on as
    // before. The new mode is stored, so it lasts beyond this text until the mode is set again.
    if (s.redirected && (s.MESSAGE_MODE == 0 || s.MESSAGE_MODE == 4)) s.MESSAGE_MODE = 1;
    switch (s.MESSAGE_MODE) {
        case 1: {
            const std::string_view rest = Skip_Style_Codes(text);
            std::fwrite(rest.data(), 1, rest.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            break;
        }
        // Stored with its style codes, which the window needs when it draws the line later.
        case 2: collect(text); break;
        case 3: break;
        case 4: draw(text); break;
        default: {
            const std::string rest(Skip_Style_Codes(text));
            // Passed as an argument, not as the format, so a percent sign in the text is printed
            // as it stands.
            PrintMessage("%s", rest.c_str());
            break;
        }
    }
}

int Output_Message(const char* format, ...) {
    // Tested before formatting, so disabled messages cost no counted block. The result is 0 on
    // every path and says nothing about whether a text went out.
    if (!Message_Sink.enabled || !format || !*format) return 0;
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    Output_Message_Text(text);
    return 0;
}

void Set_Message_Mode(int mode) {
    Message_Sink.MESSAGE_MODE = mode;
    // A switch to mode 4 starts drawing at the top again, even if the mode was already 4.
    if (mode == 4) reset_position();
}

namespace {

void send_in_mode(int mode, const std::string& text) {
    auto& s = Message_Sink;
    s.in_mode_buffer = text;
    // Saved and put back around a single text, so the caller's mode survives. If that mode is 4,
    // putting it back also returns the drawing position to the top.
    const int previous = s.MESSAGE_MODE;
    Set_Message_Mode(mode);
    Output_Message_Text(s.in_mode_buffer);
    Set_Message_Mode(previous);
}

// A negative mode means the mode now set; otherwise the given mode holds for this one text. The
// argument list is started and ended by the caller.
void report(int mode, const char* form, const char* format, va_list args) {
    const std::string text = vformat(format, args);
    // Room for 499 characters and the terminator. The error form adds 11 of its own, so a text of
    // up to 488 characters keeps its closing "!" and a longer one is cut at the end.
    char composed[Max_Message_Chars];
    std::snprintf(composed, sizeof composed, form, text.c_str());
    if (mode < 0)
        Output_Message_Text(composed);
    else
        send_in_mode(mode, composed);
}

}  // namespace

void Output_Message_In_Mode(int mode, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    send_in_mode(mode, text);
}

void Collect_Message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    send_in_mode(2, text);
}

namespace {

// The leading ^b makes the line bold in the window; the box and standard output strip it. Each
// form takes exactly one text, put in by report.
constexpr const char* Error_Form = "^bFEHLER: %s!";
constexpr const char* Warning_Form = "^bWARNUNG: %s!";
constexpr const char* Notice_Form = "^bHINWEIS: %s.";

}  // namespace

void Report_Error_In_Mode(int mode, const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(mode, Error_Form, format, args);
    va_end(args);
}

void Report_Error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(-1, Error_Form, format, args);
    va_end(args);
}

void Report_Warning_In_Mode(int mode, const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(mode, Warning_Form, format, args);
    va_end(args);
}

void Report_Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(-1, Warning_Form, format, args);
    va_end(args);
}

void Report_Notice_In_Mode(int mode, const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(mode, Notice_Form, format, args);
    va_end(args);
}

void Report_Notice(const char* format, ...) {
    va_list args;
    va_start(args, format);
    report(-1, Notice_Form, format, args);
    va_end(args);
}

void Disable_Messages() { Message_Sink.enabled = false; }
void Enable_Messages() { Message_Sink.enabled = true; }
void Redirect_Messages(bool on) { Message_Sink.redirected = on; }

int Open_Message_Slot() {
    auto& s = Message_Sink;
    for (int i = 0; i < Message_Slot_Total; ++i) {
        MessageSlot& slot = s.slots[static_cast<std::size_t>(i)];
        if (!slot.free) continue;
        // Clears what an earlier user left behind. It has to come before the flag is set, since it
        // overwrites the whole slot, flag included.
        slot = MessageSlot{};
        slot.free = false;
        s.current_slot = i;
        return i;
    }
    // With no free slot the current slot stays selected, so later texts still go there.
    return -1;
}

// Returns 2 for a number out of range, 1 for a closed slot and 0 on success, as the title and
// symbol setters do. On failure the selection does not change.
int Select_Message_Slot(int slot) {
    if (slot < 0 || slot >= Message_Slot_Total) return 2;
    if (!open_slot(slot)) return 1;
    Message_Sink.current_slot = slot;
    return 0;
}

int Set_Message_Slot_Title(int slot, std::string_view title) {
    if (slot < 0 || slot >= Message_Slot_Total) return 2;
    MessageSlot* s = open_slot(slot);
    if (!s) return 1;
    s->title = std::string(title.substr(0, 199));
    return 0;
}

int Set_Message_Slot_Symbol(int slot, int symbol) {
    if (slot < 0 || slot >= Message_Slot_Total) return 2;
    MessageSlot* s = open_slot(slot);
    if (!s) return 1;
    s->symbol = symbol;
    return 0;
}

int Message_Slot_Count(int slot) {
    const MessageSlot* s = open_slot(slot);
    // A closed slot and an open one without lines both give 0.
    return s ? static_cast<int>(s->lines.size()) : 0;
}

int Current_Slot_Count() { return Message_Slot_Count(Message_Sink.current_slot); }

const MessageSlot* Current_Message_Slot() { return open_slot(Message_Sink.current_slot); }

void Close_Message_Slot(int slot) {
    if (slot < 0 || slot >= Message_Slot_Total) return;
    // current_slot is not changed, even when it names this slot; another one has to be opened or
    // selected before collecting goes on.
    Message_Sink.slots[static_cast<std::size_t>(slot)] = MessageSlot{};
}

namespace {

void fill_box(const MessageSlot& slot) {
    Init_Message();
    for (const auto& line : slot.lines) Fill_Message(Skip_Style_Codes(without_newline(line)));
}

void show_box(const MessageSlot& slot) {
    fill_box(slot);
    if (slot.symbol > 0) Set_Message_Symbol(slot.symbol, 1, 0, 0);
    Draw_Message();
}

void show_window(int slot_index, const MessageSlot& slot) {
    auto& s = Message_Sink;
    reset_position();
    // Stored before the window is shown, because Draw_Message_Window finds its slot and centres
    // its check box from these values.
    s.shown_slot = slot_index;
    const MessageWindow window = Message_Window_Of(slot);
    s.window_width = window.content_width;
    Show_Message_Window(window);
}

}  // namespace

MessageWindow Message_Window_Of(const MessageSlot& slot) {
    const auto& s = Message_Sink;
    MessageWindow window;
    window.title = slot.title.substr(0, 99);
    const int lines = static_cast<int>(slot.lines.size());
    // 16 per line is the normal step of draw: 3 lines need 98, or 118 with the check line. A ^2
    // line counts in full although it advances by only 8.
    window.content_height = 16 * lines + (s.offer_check ? 70 : 50);
    int widest = 0;
    for (const auto& line : slot.lines)
        widest = std::max(widest, Message_Text_Width(Skip_Style_Codes(without_newline(line)), Style_Normal));
    window.content_width = widest + 40;
    // A widest line of 300 gives 340. One of 780 would give 820, so the width stops at 800 and the
    // slider is switched on.
    if (window.content_width > 800) {
        window.content_width = 800;
        window.horizontal_slider = true;
    }
    window.check_line = s.offer_check;
    window.check_text = s.check_text;
    window.background = s.window_background;
    return window;
}

void Show_Slot_As(int slot_index, int type) {
    MessageSlot* slot = open_slot(slot_index);
    if (!slot) return;
    // The mode stays at type after the call. Setting it first also matters for type 1: in mode 2
    // the texts would be collected into the very list being walked through.
    Set_Message_Mode(type);
    if (type == 1) {
        // The stored lines are texts, never formats.
        for (const auto& line : slot->lines) Output_Message_Text(without_newline(line));
    } else if (type == 4) {
        show_window(slot_index, *slot);
    } else {
        // Any type other than 1 and 4 ends up in the message box.
        show_box(*slot);
    }
}

void Show_Message_Slot(int slot, int type) {
    if (Message_Sink.enabled && open_slot(slot)) Show_Slot_As(slot, type);
}

void Show_Current_Slot(int type) { Show_Message_Slot(Message_Sink.current_slot, type); }

int Show_Current_Slot_Offer_Hide() {
    auto& s = Message_Sink;
    if (!s.enabled || !open_slot(s.current_slot)) return 1;
    s.offer_check = true;
    // An empty text selects the default wording in Draw_Message_Window.
    s.check_text.clear();
    s.check_ticked = 0;
    Show_Slot_As(s.current_slot, 4);
    s.offer_check = false;
    // 0 means the box was ticked; 1 means it was not, or that nothing could be shown.
    // Show_Current_Slot_With_Check answers the other way round, with 1 for ticked.
    return s.check_ticked ? 0 : 1;
}

int Show_Current_Slot_With_Check(std::string_view text) {
    auto& s = Message_Sink;
    if (!s.enabled || !open_slot(s.current_slot)) return 0;
    s.offer_check = true;
    s.check_text = std::string(text);
    s.check_ticked = 0;
    Show_Slot_As(s.current_slot, 4);
    // Taken back at once, or the next window would be sized and drawn with a check line nobody
    // asked for.
    s.offer_check = false;
    s.check_text.clear();
    return s.check_ticked ? 1 : 0;
}

namespace {
int Ask_Current_Slot(int yes) {
    auto& s = Message_Sink;
    const MessageSlot* slot = open_slot(s.current_slot);
    // With messages disabled, no open slot or output going to standard output, no question is put
    // and the answer is 0.
    if (!s.enabled || !slot || s.MESSAGE_MODE == 1) return 0;
    fill_box(*slot);
    Set_Message_Symbol(0, 1, 0, 0);
    return Answer_is_Yes(yes);
}
}  // namespace

int Ask_Current_Slot_Yes() { return Ask_Current_Slot(1); }
int Ask_Current_Slot_No() { return Ask_Current_Slot(0); }

void Set_Message_Window_Background(int colour) { Message_Sink.window_background = colour; }

void Draw_Message_Window() {
    auto& s = Message_Sink;
    reset_position();
    const MessageSlot* slot = open_slot(s.shown_slot);
    if (!slot) return;
    const int previous = s.MESSAGE_MODE;
    // Set directly and not through Set_Message_Mode: restoring a previous mode 4 that way would
    // move y back to the top, and the check box below needs the y reached after the last line.
    s.MESSAGE_MODE = 4;
    for (const auto& line : slot->lines) Output_Message_Text(line);
    s.MESSAGE_MODE = previous;
    if (s.offer_check) {
        const int y = s.y + 25;
        // Centres a width of 245 in the window: with a content width of 340, 95 / 2 = 47.5 is
        // rounded to 48.
        const int x = static_cast<int>(std::lround((s.window_width - 245) / 2.0));
        const bool standard = s.check_text.empty();
        Add_Message_Check_Box(x, y, standard ? std::string_view(Default_Check_Text) : std::string_view(s.check_text),
                              standard, s.check_ticked);
    }
}

// Draws text with embedded sections made of a mark, a code letter, an argument and a closing mark.
// Writing # for the mark, "a#C12 rot#!" draws "a", then "rot" in colour 12, then "!" in the colour
// used before. x moves on by the width of each drawn part, so the parts join up on one line.
void Draw_Coded_Text(int x, int y, std::string_view text) {
    auto plain = [&](std::string_view part) {
        if (!part.empty()) x += Draw_Message_Text(x, y, part);
    };
    constexpr char Mark = '\xCE';
    for (;;) {
        const auto open = text.find(Mark);
        plain(text.substr(0, open));
        // Ends when no mark is left or the mark is the last character; past this point a code
        // letter exists, so the positions taken from open + 2 stay within the text.
        if (open == std::string_view::npos || open + 1 >= text.size()) return;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[open + 1])));
        const auto close = text.find(Mark, open + 2);
        const std::string_view argument =
            text.substr(open + 2, close == std::string_view::npos ? std::string_view::npos : close - open - 2);
        if (code == 'C') {
            std::size_t digits = 0;
            if (digits < argument.size() && (argument[0] == '-' || argument[0] == '+')) ++digits;
            while (digits < argument.size() && std::isdigit(static_cast<unsigned char>(argument[digits]))) ++digits;
            // Rejects an argument without a number, such as a lone sign; that section is skipped
            // without drawing anything.
            if (digits > 0 && std::isdigit(static_cast<unsigned char>(argument[digits - 1]))) {
                const int colour = std::atoi(std::string(argument.substr(0, digits)).c_str());
                const int previous = Message_Text_Colour();
                Set_Message_Text_Colour(colour);
                std::string_view coloured = argument.substr(digits);
                // One space separates the number from the text and is not drawn; further spaces
                // are.
                if (!coloured.empty() && coloured.front() == ' ') coloured.remove_prefix(1);
                if (coloured.size() >= 2) plain(coloured);
                Set_Message_Text_Colour(previous);
            }
        } else if (code == 'B') {
            if (!argument.empty()) x += Draw_Message_Text(x, y, argument, true);
        }
        // The text after the closing mark is drawn whatever its length: a
        // single character there (the "!" of a message) is part of the text.
        if (close == std::string_view::npos) return;
        // Continues behind the closing mark, so that mark is not taken for the start of another
        // section.
        text.remove_prefix(close + 1);
    }
}
