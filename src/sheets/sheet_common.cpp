// Small helpers the input sheets share: sheet placement around a remembered
// centre, code page 850 texts from source literals, and the staleness and
// redraw requests of a confirmed change.

#include "sheets/sheet_common.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/load_editing.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/window_backend.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Addresses of the places that Place_Sheet has set up, one entry per place. Since only pointers
// are kept, a registered place must live as long as this list; a function's static place does, a
// local one would not.
std::vector<SheetPlace*>& Places() {
    static std::vector<SheetPlace*> places;
    return places;
}

}  // namespace

bool Discard_Sheet_Changes() {
    Init_Message();
    Set_Message_Title(Cp850("Änderungen verwerfen"));
    Fill_Message(Cp850("Die Änderungen dieses Blatts"));
    Fill_Message("werden verworfen?");
    Set_Message_Symbol(2, 1, 5, 5);
    return Answer_is_Yes(Window_Backend_Active() ? 0 : 1) != 0;
}

// The frame is built from the centre: centre (640, 480) with 400 x 330 gives x1 = 440, y1 = 315,
// x2 = 840, y2 = 645. The frame check may shift these corners, but the remembered centre is left
// alone here.
SheetRect Place_Sheet(SheetPlace& place, int width, int height) {
    if (!place.placed) {
        place.placed = true;
        place.cx = NPIXEL_X / 2;
        place.cy = NPIXEL_Y / 2;
        // Registered only while the placed flag is unset, so a place enters the list once until
        // Reset_Sheet_Places clears both the flag and the list.
        Places().push_back(&place);
    }
    SheetRect r{place.cx - width / 2, place.cy - height / 2, 0, 0};
    r.x2 = r.x1 + width;
    r.y2 = r.y1 + height;
    Check_Prop_Sheet_Frames(&r.x1, &r.y1, &r.x2, &r.y2);
    return r;
}

// Adds the user's displacement to the centre rather than storing the frame, so sheets of different
// sizes can share one place.
void Remember_Sheet_Place(SheetPlace& place) {
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    place.cx += dx;
    place.cy += dy;
}

std::string T(std::string_view utf8) {
    // The inline code byte 0xCE of the sheet font (never the lead byte of a
    // UTF-8 character here: it is followed by '\\', 'r', 'b' …) passes as it is.
    if (utf8.find('\xCE') == std::string_view::npos) return Cp850(utf8);
    std::string out, run;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        // A byte 0xCE before a continuation byte (0x80 to 0xBF) starts a Greek letter, as in CE B1
        // for alpha, and stays in the run to be converted. Before anything else, or at the end of
        // the text where next is 0, it is a font code: the run so far is converted first to keep
        // the order, then the byte goes out unconverted.
        if (utf8[i] == '\xCE' && (next < 0x80 || next > 0xBF)) {
            out += Cp850(run);
            run.clear();
            out += '\xCE';
        } else {
            run += utf8[i];
        }
    }
    return out + Cp850(run);
}

void Sheet_Text(int x, int y, std::string_view utf8) {
    const std::string text = T(utf8);
    Draw_Funny_Text_to_PS(x, y, text.c_str(), 0x1000, 0);
}

void Sheet_Text(int x, int y, std::string_view utf8, int colour) {
    const std::string text = T(utf8);
    Draw_Coloured_Text_to_PS(x, y, text.c_str(), 0x1000, 0, colour);
}

int Sheet_Grey() { return Nearest_RGB_Color(190, 190, 190); }
int Sheet_Red() { return Nearest_RGB_Color(255, 0, 0); }
int Sheet_Band_Colour() { return Nearest_RGB_Color(126, 89, 1); }
int Sheet_Error_Colour() { return Nearest_RGB_Color(180, 20, 20); }
int Sheet_White() { return Nearest_RGB_Color(255, 255, 255); }

void Caption(int x, int y, std::string_view utf8, bool active) {
    Sheet_Text(x, y, utf8, active ? BLACK_CI : Sheet_Grey());
}

// Greedy wrapping: words join the current line while the measured width stays below the limit, and
// a width equal to the limit no longer fits. An empty or all-blank text gives no lines.
std::vector<std::string> Wrap_Sheet_Text(std::string_view text, int limit, int style) {
    std::vector<std::string> lines;
    auto fits = [&](std::string_view s) { return Prop_Sheet_Text_Width(s, style) < limit; };
    // Characters of a word: an inline code byte 0xCE goes with the byte after it.
    auto next_char = [](std::string_view s, std::size_t k) {
        return k + (static_cast<unsigned char>(s[k]) == 0xCE && k + 1 < s.size() ? 2 : 1);
    };
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t start = i;
        while (start < text.size() && text[start] == ' ') ++start;
        if (start >= text.size()) break;
        std::size_t end = start;
        while (end < text.size() && text[end] != ' ') end = next_char(text, end);
        end = std::min(end, text.size());
        const std::string_view word = text.substr(start, end - start);
        i = end;
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (fits(candidate)) {
            line = std::move(candidate);
            continue;
        }
        // The exchange also empties the line, so the word that did not fit starts afresh below.
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        // A word too wide for a line of its own is cut where the line is full
        // (at least one character per line).
        std::string_view rest = word;
        while (!fits(rest)) {
            // Taking the first character without measuring it guarantees progress even when the
            // limit is narrower than one character.
            std::size_t k = next_char(rest, 0);
            while (k < rest.size() && fits(rest.substr(0, next_char(rest, k)))) k = next_char(rest, k);
            if (k >= rest.size()) break;
            lines.emplace_back(rest.substr(0, k));
            rest.remove_prefix(k);
        }
        // The tail of a cut word stays the open line, so the next word may still join it.
        line = std::string(rest);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// With y = 100, step 14 and y_bottom = 125, lines are drawn at 100 and 114 and 128 is returned;
// further lines are dropped without notice. A text without lines returns y unchanged.
int Draw_Wrapped_Sheet_Text(int x, int y, int step, int limit, int y_bottom, int colour, std::string_view cp850) {
    for (const std::string& line : Wrap_Sheet_Text(cp850, limit)) {
        if (y > y_bottom) break;
        Draw_Coloured_Text_to_PS(x, y, line.c_str(), 0x1000, 0, colour);
        y += step;
    }
    return y;
}

int Input_Width(int chars, bool stepped) { return 8 * chars + 8 + (stepped ? 14 : 0); }

std::string Pad_Sheet_Text(std::string cp850, int pixels, int style) {
    // A blank is at least one pixel wide, so this ends after `pixels` blanks.
    for (int n = 0; n < pixels && Prop_Sheet_Text_Width(cp850, style) < pixels; ++n) cp850 += ' ';
    return cp850;
}

std::vector<int> Add_Fitted_Tabs(int reg, int x1, int x2, int y1, int y2, const std::vector<std::string>& labels,
                                 int first_code, const std::vector<int>& active) {
    std::vector<int> members;
    if (labels.empty()) return members;
    int texts = 0;
    for (const std::string& label : labels) texts += Prop_Sheet_Text_Width(label, 0x1000);
    const int count = static_cast<int>(labels.size());
    // The division is by whole pixels: 300 pixels of room and texts of 210 give three tabs 30
    // extra pixels each, while a remainder stays free at the right end. Texts wider than the room
    // give 0, and the tabs then run past x2.
    const int spare = std::max((x2 - x1 + 1 - texts) / count, 0);
    int x = x1;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const int width = Prop_Sheet_Text_Width(labels[k], 0x1000) + spare;
        const int activity = k < active.size() ? active[k] : 1;
        members.push_back(Add_Member_to_Register(reg, x, y1, x + width - 1, y2, activity,
                                                 first_code + static_cast<int>(k), labels[k].c_str()));
        x += width;
    }
    return members;
}

// Both hooks are optional; where one is not set, its request is simply skipped.
void Mark_Changed(int bits) {
    const ModelEditHooks& h = Model_Edit_Hooks();
    if (h.mark_stale) h.mark_stale(bits);
    if (h.request_redraw) h.request_redraw(-1);
}

// Resetting a place also clears its placed flag, so the next Place_Sheet takes the screen centre
// again and registers it anew.
void Reset_Sheet_Places() {
    for (SheetPlace* p : Places()) *p = SheetPlace{};
    Places().clear();
}
